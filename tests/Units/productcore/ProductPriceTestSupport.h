#pragma once
// The demo hotel, whose units up to the reservations hold the products core, for the tests of product prices: days
// written as "yyyymmdd" and price rows of one adult written for the few days a case needs.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Units/productcore/ProductCoreFX.h"

class TProductPriceTest : public TDemoHotelTest {
protected:
    static constexpr int CaseRoomType = 1;

    static TDateTime Day(const char* AYmd)
    {
        return DateTimeFromQDate(QDate::fromString(QString::fromLatin1(AYmd), QStringLiteral("yyyyMMdd")));
    }
    // A stay's price request of the product: ANights from AArrival, in ARooms rooms of AAdults.
    static TProductCalcPriceRecord StayRequest(int AProduct, int ARoomType, TDateTime AArrival, int ANights, int ARooms,
                                               int AAdults)
    {
        TProductCalcPriceRecord request;
        request.ArrivalDate = AArrival;
        request.NumberOfDays = std::uint16_t(ANights);
        request.RoomTypeNumber = ARoomType;
        request.NumberOfRooms = ARooms;
        request.AdultPax = AAdults;
        request.ExternalProductNumber = AProduct;
        return request;
    }
    // The price of one adult on a day, and its arrival, stay and departure add-ons.
    void AddPrice(int AProduct, const QString& ADay, int APrice, int AArrival = 0, int AStay = 0, int ADeparture = 0,
                  int ARoomType = CaseRoomType) const
    {
        Insert(QStringLiteral("ProductPrice"),
               {{QStringLiteral("ProductNumber"), AProduct}, {QStringLiteral("RoomTypeNumber"), ARoomType},
                {QStringLiteral("DateStamp"), ADay}, {QStringLiteral("AdultPrice1"), Currency(APrice)},
                {QStringLiteral("AdultArrivalAddon"), Currency(AArrival)}, {QStringLiteral("AdultStayAddon"), Currency(AStay)},
                {QStringLiteral("AdultDepartureAddon"), Currency(ADeparture)}});
    }
};
