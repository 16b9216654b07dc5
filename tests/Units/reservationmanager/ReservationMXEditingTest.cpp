// Editing a loaded reservation of the cases through the manager: persons, departure, room
// type and products priced again where the price depends on them, the allotment marked as
// touched, the reads of the loaded rows, and the edits written by ApplyData as they were made.
#include "tests/Units/reservationmanager/ReservationMXCaseSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"

#include <functional>

namespace {

TDateTime At(const QString& AYmd, int AHour, int AMinute = 0)
{
    return TDateTime(double(DateTimeFromQDate(QDate::fromString(AYmd, QStringLiteral("yyyyMMdd")))) +
                     (AHour * 60 + AMinute) / (24.0 * 60));
}

QString Stamp(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), AValue);
}

class TReservationMXEditingTest : public TReservationMXCaseTest {};

TEST_F(TReservationMXEditingTest, EditingAdultsPricesTheRowAgainPerPersonUnlessOnePersonPaysForAll)
{
    PriceTheStay();
    for (const bool onePaysForAll : {false, true}) {
        SCOPED_TRACE(onePaysForAll);
        SetSetting(TSetting::hsOnePersonPaysForAll, onePaysForAll ? QStringLiteral("1") : QStringLiteral("0"));
        TReservationMX mx;
        Load(mx);
        // Three nights of a hand-set 100 for three adults: on the guest row of one room and
        // on the main row's line of two.
        EditGuest(mx, 1, {{QStringLiteral("PriceOverwritten"), Variant(true)}, {QStringLiteral("Price"), Variant(Currency(100))}});
        EditLine(mx, MainLine, {{QStringLiteral("PriceOverwritten"), Variant(true)}, {QStringLiteral("Price"), Variant(Currency(100))}});
        EXPECT_TRUE(mx.SetAdults(GuestRecNo(mx, 1), 1, 3));
        EXPECT_TRUE(mx.ModifyAllotment());
        EXPECT_TRUE(mx.SetAdults(LineRecNo(mx, MainLine), 0, 3));
        EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), onePaysForAll ? 300 : 900);
        EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("TotalPrice")).toDouble(), onePaysForAll ? 600 : 1800);
        TXState::Drop(State, false);
        State = nullptr;
    }

    // From the day prices: two adults cost the price of two.
    TReservationMX mx;
    Load(mx);
    EXPECT_TRUE(mx.SetAdults(GuestRecNo(mx, 1), 1, 2));
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 2000);
    // The same adults again change nothing, not even the allotment mark, and answer true.
    mx.SetModifyAllotment(false);
    EditGuest(mx, 1, {{QStringLiteral("TotalPrice"), Variant(Currency(1))}});
    EXPECT_TRUE(mx.SetAdults(GuestRecNo(mx, 1), 1, 2));
    EXPECT_FALSE(mx.ModifyAllotment());
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 1);
}

TEST_F(TReservationMXEditingTest, AdultsWithoutChildrenResetARoomLinesChildrenEvenWhenTheAdultsStay)
{
    TReservationMX mx;
    Load(mx);
    EditLine(mx, MainLine, {{QStringLiteral("Children1"), Variant(1)}, {QStringLiteral("Children2"), Variant(2)}});
    EditGuest(mx, 1, {{QStringLiteral("Children1"), Variant(1)}});
    EXPECT_TRUE(mx.SetPaxOnAdults(LineRecNo(mx, MainLine), 0, 1));
    EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("Children1")) + LineValue(mx, MainLine, QStringLiteral("Children2")),
              QStringLiteral("00"));
    EXPECT_TRUE(mx.ModifyAllotment());
    mx.SetModifyAllotment(false);
    EXPECT_TRUE(mx.SetPaxOnAdults(GuestRecNo(mx, 1), 1, 1));
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Children1")), QStringLiteral("1"));
    EXPECT_FALSE(mx.ModifyAllotment());
    EXPECT_TRUE(mx.SetPaxOnAdults(GuestRecNo(mx, 1), 1, 2));
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("Adults")) + GuestValue(mx, 1, QStringLiteral("Children1")), QStringLiteral("20"));
    EXPECT_TRUE(mx.ModifyAllotment());
}

TEST_F(TReservationMXEditingTest, ADepartureNoLaterInItsDayThanTheArrivalTimeLeavesAMinuteAfterIt)
{
    TReservationMX mx;
    Load(mx);
    EditGuest(mx, 1, {{QStringLiteral("ArrivalTime"), Variant(QStringLiteral("14:00"))}});
    EditLine(mx, MainLine, {{QStringLiteral("ArrivalTime"), Variant(QStringLiteral("14:00"))}});
    struct Case {
        TDateTime Departure;
        const char* Stored;
    };
    const Case cases[] = {
        {At(QStringLiteral("20270105"), 9), "20270105 14:01"},
        {At(QStringLiteral("20270105"), 14), "20270105 14:01"},
        {At(QStringLiteral("20270106"), 14, 1), "20270106 14:01"},
        {At(QStringLiteral("20270106"), 18, 30), "20270106 18:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Stamp(c.Departure).toStdString());
        EXPECT_TRUE(mx.SetDepartureDate(GuestRecNo(mx, 1), 1, c.Departure));
        EXPECT_EQ(Stamp(mx.ReservationDataSet()->Departure()), QString::fromLatin1(c.Stored));
        EXPECT_TRUE(mx.SetDepartureDate(LineRecNo(mx, MainLine), 0, c.Departure));
        EXPECT_EQ(Stamp(mx.ReservationRoomLineDataSet()->Departure()), QString::fromLatin1(c.Stored));
    }
    EXPECT_TRUE(mx.ModifyAllotment());
    // The departure it has already is no change.
    mx.SetModifyAllotment(false);
    EXPECT_TRUE(mx.SetDepartureDate(GuestRecNo(mx, 1), 1, At(QStringLiteral("20270106"), 18, 30)));
    EXPECT_FALSE(mx.ModifyAllotment());
}

TEST_F(TReservationMXEditingTest, AnEditThatCannotBePricedRaisesAndLeavesTheRowAsItWas)
{
    TReservationMX mx;
    Load(mx);
    // Without their room-line links neither a guest row nor a room line can be priced.
    TBasicClient& links = *mx.ReservationRoomLineXTabDataSet()->Client();
    while (!links.IsEmpty()) {
        links.First();
        links.Delete();
    }
    const QString guestAdults = GuestValue(mx, 1, QStringLiteral("Adults"));
    const QString guestProduct = GuestValue(mx, 1, QStringLiteral("ProductNumber"));
    const QString lineAdults = LineValue(mx, MainLine, QStringLiteral("Adults"));
    const QString lineDeparture = LineValue(mx, MainLine, QStringLiteral("DepartureDate"));
    struct Case {
        const char* Edit;
        std::function<bool()> Run;
        std::function<QString()> Value;
        QString Before;
    } const cases[] = {
        {"guest adults", [&] { return mx.SetAdults(GuestRecNo(mx, 1), 1, 3); },
         [&] { return GuestValue(mx, 1, QStringLiteral("Adults")); }, guestAdults},
        {"guest product", [&] { return mx.SetProductNumber(GuestRecNo(mx, 1), 1, OtherProduct, QString()); },
         [&] { return GuestValue(mx, 1, QStringLiteral("ProductNumber")); }, guestProduct},
        {"line persons", [&] { return mx.SetPaxOnAdults(LineRecNo(mx, MainLine), 0, 3); },
         [&] { return LineValue(mx, MainLine, QStringLiteral("Adults")); }, lineAdults},
        {"line departure", [&] { return mx.SetDepartureDate(LineRecNo(mx, MainLine), 0, At(QStringLiteral("20270106"), 10)); },
         [&] { return LineValue(mx, MainLine, QStringLiteral("DepartureDate")); }, lineDeparture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edit);
        EXPECT_THROW(c.Run(), Exception);
        // Moving to the row again would post a change still pending.
        EXPECT_EQ(c.Value(), c.Before);
    }
    EXPECT_FALSE(mx.ModifyAllotment());
    EXPECT_FALSE(mx.ReservationDataSet()->Client()->UpdatesPending());
    EXPECT_FALSE(mx.ReservationRoomLineDataSet()->Client()->UpdatesPending());
}

TEST_F(TReservationMXEditingTest, AProductChangeKeepsOrClearsThePeriodsHandSetFlagByTheProduct)
{
    constexpr int HandSetProduct = 9106, Missing = 9999;
    PriceTheStay();
    AddProduct(HandSetProduct, {{QStringLiteral("PriceOverWrite"), true}});
    TReservationMX mx;
    Load(mx);
    struct Case {
        const char* Column;
        int Product;
        const char* Written;   // the column written, its value and the period's flag
    };
    const Case cases[] = {
        {"ProductNumber2", 0, "ProductNumber2=/-1"},
        {"ProductNumber2", OtherProduct, "ProductNumber2=9102/0"},
        {"ProductNumber3", HandSetProduct, "ProductNumber3=9106/-1"},
        {"", OtherProduct, "ProductNumber=9102/0"},
        {"Price", HandSetProduct, "ProductNumber=9106/0"},
    };
    const auto flagOf = [](const QString& AColumn) {
        return AColumn == QStringLiteral("ProductNumber") ? QStringLiteral("PriceOverwritten")
                                                          : QStringLiteral("PriceOverwritten") + AColumn.right(1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        const QString written = QString::fromLatin1(c.Written).section(u'=', 0, 0);
        EditGuest(mx, 1, {{QStringLiteral("ProductNumber2"), Variant(CaseProduct)}, {QStringLiteral("ProductNumber3"), Variant(CaseProduct)},
                          {QStringLiteral("PriceOverwritten2"), Variant(true)}, {QStringLiteral("PriceOverwritten3"), Variant(true)}});
        EXPECT_TRUE(mx.SetProductNumber(GuestRecNo(mx, 1), 1, c.Product, QString::fromLatin1(c.Column)));
        TBasicClient& rows = *mx.ReservationDataSet()->Client();
        EXPECT_EQ(written + u'=' + rows.FieldByName(written)->AsString() + u'/' +
                      QString::number(rows.FieldByName(flagOf(written))->AsBoolean() ? -1 : 0),
                  QString::fromLatin1(c.Written));
    }
    EXPECT_FALSE(mx.ModifyAllotment());
    // The row is priced again: the other product has no day prices.
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 0);
    EXPECT_TRUE(mx.SetProductNumber(GuestRecNo(mx, 1), 1, CaseProduct, {}));
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("TotalPrice")).toDouble(), 1000);
    try {
        mx.SetProductNumber(LineRecNo(mx, MainLine), 0, Missing, {});
        ADD_FAILURE() << "an unknown product was set";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TReservationMX.SetProductNumber.SetValue: ProductNumber 9999 not found in "
                                              "TProductFX.Shared!"));
    }
}

TEST_F(TReservationMXEditingTest, ThePeriodOfAProductColumnRunsFromItsStartDayToTheNextPeriodsOrTheDeparture)
{
    TReservationMX mx;
    Load(mx);
    EditGuest(mx, 1, {{QStringLiteral("DepartureDate"), Variant(QStringLiteral("20270110"))},
                      {QStringLiteral("Day2"), Variant(3)},
                      {QStringLiteral("Day3"), Variant(0)},
                      {QStringLiteral("Day4"), Variant(0)}});
    struct Case {
        int Day3;
        const char* Column;
        const char* Period;
    };
    const Case cases[] = {
        {0, "ProductNumber", "20270101 15:00-20270103 15:00"},
        {0, "ProductNumber2", "20270103 15:00-20270110 11:00"},
        {5, "ProductNumber2", "20270103 15:00-20270105 15:00"},
        {5, "ProductNumber3", "20270105 15:00-20270110 11:00"},
        {5, "", "20270101 15:00-20270110 11:00"},
        {5, "Price", "20270101 15:00-20270110 11:00"},
    };
    const int recNo = GuestRecNo(mx, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Day3).arg(QString::fromLatin1(c.Column)).toStdString());
        EditGuest(mx, 1, {{QStringLiteral("Day3"), Variant(c.Day3)}});
        TDateTime arrival, departure;
        EXPECT_TRUE(mx.GetArrivalAndDeparture(recNo, 1, arrival, departure, QString::fromLatin1(c.Column)));
        EXPECT_EQ(Stamp(arrival) + u'-' + Stamp(departure), QString::fromLatin1(c.Period));
    }
    TDateTime arrival(1), departure(1);
    EXPECT_FALSE(mx.GetArrivalAndDeparture(recNo, -1, arrival, departure, {}));
    EXPECT_EQ(double(arrival) + double(departure), 0);
    EXPECT_FALSE(mx.GetArrivalAndDeparture(99, 1, arrival, departure, {}));
    // The room line's own stay.
    EXPECT_TRUE(mx.GetArrivalAndDeparture(LineRecNo(mx, MainLine), 0, arrival, departure, {}));
    EXPECT_EQ(Stamp(arrival) + u'-' + Stamp(departure), QStringLiteral("20270101 15:00-20270104 11:00"));
}

TEST_F(TReservationMXEditingTest, ARoomTypeIsBookedOnlyWhenItChangesAndMapsThroughItsChainType)
{
    constexpr int OtherHotel = 2, OtherHotelType = 9201, ChainType = 9301;
    PriceTheStay();
    AddPrice(CaseProduct, QStringLiteral("20270101"), 1000, 2);
    Execute(QStringLiteral("UPDATE RoomTypes SET ChainRoomTypeNumber = %1 WHERE RoomTypeNumber = %2").arg(ChainType).arg(CaseRoomType));
    Insert(QStringLiteral("RoomTypes"), {{QStringLiteral("RoomTypeNumber"), OtherHotelType}, {QStringLiteral("HotelNumber"), OtherHotel},
                                         {QStringLiteral("ChainRoomTypeNumber"), ChainType}, {QStringLiteral("Type"), QStringLiteral("CASE")}});
    RoomTypeFX::TUnitController::Finalization();
    RoomTypeFX::TUnitController::Initialization();
    TReservationMX mx;
    Load(mx);
    const int mainLine = LineRecNo(mx, MainLine);
    // The head's own hotel maps the type to itself: nothing changes.
    EXPECT_EQ(mx.MapRoomType(mainLine, true), CaseRoomType);
    EXPECT_FALSE(mx.ModifyAllotment());
    EXPECT_FALSE(mx.Modified());
    EXPECT_FALSE(mx.SetBookedTypeNumber(mainLine, 0, true));
    EXPECT_FALSE(mx.SetBookedTypeNumber(99, 2, true));
    // Another type, priced again only when asked.
    EXPECT_TRUE(mx.SetBookedTypeNumber(mainLine, 2, false));
    EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("TotalPrice")).toDouble(), 0);
    EXPECT_TRUE(mx.ModifyAllotment());
    EXPECT_TRUE(mx.SetBookedTypeNumber(mainLine, CaseRoomType, true));
    EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("TotalPrice")).toDouble(), 2000);
    EXPECT_TRUE(mx.SetBookedTypeNumber(mainLine, 2, true));
    EXPECT_EQ(LineValue(mx, MainLine, QStringLiteral("TotalPrice")).toDouble(), 2000) << "one night of 1000 for two rooms";
    // A head of the other hotel books the line as that hotel's type of the chain.
    TBasicClient& head = *mx.ReservationMainDataSet()->Client();
    head.Edit();
    head.FieldByName(QStringLiteral("HOTELNUMBER"))->SetAsInteger(OtherHotel);
    head.Post();
    ASSERT_TRUE(mx.SetBookedTypeNumber(mainLine, CaseRoomType, false));
    EXPECT_EQ(mx.MapRoomType(mainLine, false), OtherHotelType);
    EXPECT_EQ(mx.GetRoomTypeNumberFromRL(mainLine), OtherHotelType);
    // A type without a chain type maps to none.
    ASSERT_TRUE(mx.SetBookedTypeNumber(mainLine, 2, false));
    EXPECT_EQ(mx.MapRoomType(mainLine, false), 0);
    EXPECT_EQ(mx.GetRoomTypeNumberFromRL(mainLine), 2);
}

TEST_F(TReservationMXEditingTest, AllotmentPaymentAndTheReadsOfTheLoadedRows)
{
    const int ware = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware"));
    ASSERT_GT(ware, 0);
    Execute(QStringLiteral("UPDATE Reservations SET MARKETSEGMENT = 3, POINTOFSALE = 4 WHERE ReferenceNumber = %1 AND GuestNumber = 1")
                .arg(CaseReference));
    TReservationMX notLoaded;
    int segment = -1, pos = -1;
    EXPECT_FALSE(notLoaded.SetAdults(1, 1, 2));
    EXPECT_FALSE(notLoaded.SetAllotmentNumber(1, 5));
    EXPECT_EQ(notLoaded.GetPAXFromRL(1), 0);
    EXPECT_FALSE(notLoaded.GetSegmentAndPointOfSale(CaseReference, 1, segment, pos));

    TReservationMX mx;
    Load(mx);
    EXPECT_TRUE(mx.SetAllotmentNumber(1, 5));
    EXPECT_EQ(mx.ReservationMainDataSet()->Properties->AllotmentNumber(), 5);
    EXPECT_TRUE(mx.ModifyAllotment());
    EXPECT_TRUE(mx.SetAllotmentNumber(1, 0));
    EXPECT_TRUE(mx.ReservationMainDataSet()->Client()->FieldByName(QStringLiteral("AllotmentNumber"))->IsNull());
    EXPECT_FALSE(mx.SetAllotmentNumber(2, 5));
    const int guestRow = GuestRecNo(mx, 1);
    EXPECT_TRUE(mx.SetMethodOfPayment(guestRow, ware));
    EXPECT_EQ(GuestValue(mx, 1, QStringLiteral("METHODOFPAYMENT")).toInt(), ware);
    EXPECT_TRUE(mx.SetMethodOfPayment(guestRow, -1));
    EXPECT_TRUE(GuestValue(mx, 1, QStringLiteral("METHODOFPAYMENT")).isEmpty());

    EXPECT_EQ(mx.GetGuestNumber(guestRow), 1);
    EXPECT_EQ(mx.GetGuestNumber(99), 0);
    EditLine(mx, MainLine, {{QStringLiteral("Adults"), Variant(2)}, {QStringLiteral("Children2"), Variant(1)}});
    EXPECT_EQ(mx.GetPAXFromRL(LineRecNo(mx, MainLine)), 3);
    EXPECT_EQ(mx.GetRoomTypeNumberFromRL(LineRecNo(mx, MainLine)), CaseRoomType);
    EXPECT_EQ(mx.GetRoomTypeNumberFromRL(99), 0);
    EditGuest(mx, 1, {{QStringLiteral("ProductNumber4"), Variant(OtherProduct)}});
    EXPECT_EQ(mx.GetProductNumber(guestRow, 1, QStringLiteral("ProductNumber4")), OtherProduct);
    EXPECT_EQ(mx.GetProductNumber(guestRow, 1, QStringLiteral("Anything")), CaseProduct);
    EXPECT_EQ(mx.GetProductNumber(guestRow, -1, {}), 0);
    int guest = -2;
    EXPECT_TRUE(mx.GetGuestNumberFromLineNumber(GuestLine, guest));
    EXPECT_EQ(guest, 1);
    EXPECT_TRUE(mx.GetSegmentAndPointOfSale(CaseReference, 1, segment, pos));
    EXPECT_EQ(QStringLiteral("%1/%2").arg(segment).arg(pos), QStringLiteral("3/4"));
    EXPECT_FALSE(mx.GetSegmentAndPointOfSale(CaseReference, 7, segment, pos));
    EXPECT_EQ(segment + pos, 0);
}

TEST_F(TReservationMXEditingTest, ApplyDataWritesTheRowsAsTheEditsLeftThem)
{
    PriceTheStay();
    const int ware = Count(QStringLiteral("SELECT MIN(WareNumber) FROM Ware"));
    TReservationMX mx;
    Load(mx);
    ASSERT_TRUE(mx.SetAdults(GuestRecNo(mx, 1), 1, 2));
    ASSERT_TRUE(mx.SetDepartureDate(GuestRecNo(mx, 1), 1, At(QStringLiteral("20270103"), 10)));
    ASSERT_TRUE(mx.SetPaxOnAdults(LineRecNo(mx, MainLine), 0, 1));
    ASSERT_TRUE(mx.SetProductNumber(LineRecNo(mx, MainLine), 0, OtherProduct, QStringLiteral("ProductNumber")));
    ASSERT_TRUE(mx.SetMethodOfPayment(GuestRecNo(mx, 1), ware));
    ASSERT_TRUE(mx.ApplyData(true));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Adults, DepartureDate, DepartureTime, TotalPrice, METHODOFPAYMENT FROM Reservations "
                                  "WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(CaseReference)),
              QStringLiteral("2/20270103/15:01/1200/%1").arg(ware));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Adults, Children1, ProductNumber, TotalPrice FROM ReservationRoomline "
                                  "WHERE LINENUMBER = %1").arg(MainLine)),
              QStringLiteral("1/0/%1/0").arg(OtherProduct));
}

}   // namespace
