#include "Units/reservations/ProductPriceRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reservations/ReservationRoutines.h"

namespace {

int IntegerParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return v.IsNull() ? 0 : v.AsInteger();
}

TDateTime DateParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return v.IsNull() ? TDateTime() : v.AsDateTime();
}

// Whole days between two moments, the times cut off.
int NightsBetween(TDateTime AFrom, TDateTime ATo)
{
    return int(double(DateOf(ATo)) - double(DateOf(AFrom)));
}

void ProductPrices(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int product = IntegerParam(ACall, QStringLiteral("OldProductNumber"));
    const TDateTime start = DateParam(ACall, QStringLiteral("StartDate"));
    const TDateTime end = DateParam(ACall, QStringLiteral("EndDate"));
    const ReservationRoutines::TStayPrice stay = ReservationRoutines::StayPrice(
        session, product, IntegerParam(ACall, QStringLiteral("OldRoomTypeNumber")), start, end, start,
        NightsBetween(start, end), IntegerParam(ACall, QStringLiteral("NumberOfRooms")),
        {IntegerParam(ACall, QStringLiteral("AdultPax")), IntegerParam(ACall, QStringLiteral("Child1Pax")),
         IntegerParam(ACall, QStringLiteral("Child2Pax"))});
    const TDbResultSet extended =
        session.Query(QStringLiteral("SELECT ISNULL(AlwaysSetPriceOverride, 0) FROM ProductExtended WITH (NOLOCK) "
                                     "WHERE FK_ProductNumber = :Product"),
                      {{QStringLiteral("Product"), TDbValue(product)}});
    const bool force = extended.RowCount() > 0 && !extended.Value(0, 0).IsNull() && extended.Value(0, 0).AsInteger() != 0;
    ACall.SetOutput(QStringLiteral("CalcArrivalPrice"), TDbValue(stay.First));
    ACall.SetOutput(QStringLiteral("CalcTotalPrice"), TDbValue(stay.Total));
    ACall.SetOutput(QStringLiteral("AForcepriceoverwrite"), TDbValue(force));
    ACall.SetOutput(QStringLiteral("AddonAmount"), TDbValue(stay.Addons));
}

void CalcAddonPrice(TDbCallContext& ACall)
{
    const TDateTime start = DateParam(ACall, QStringLiteral("AStartDate"));
    const int days = IntegerParam(ACall, QStringLiteral("ANumberOfDays"));
    const ReservationRoutines::TStayPrice stay = ReservationRoutines::StayPrice(
        ACall.Session(), IntegerParam(ACall, QStringLiteral("AProductNumber")),
        IntegerParam(ACall, QStringLiteral("ARoomTypeNumber")), start, IncDay(DateOf(start), days), start, days, 1,
        {IntegerParam(ACall, QStringLiteral("AdultPax")), IntegerParam(ACall, QStringLiteral("Child1Pax")),
         IntegerParam(ACall, QStringLiteral("Child2Pax"))});
    ACall.SetOutput(QStringLiteral("TotalPrice"), TDbValue(stay.Addons));
}

}   // namespace

namespace ProductPriceRoutines {

void Register()
{
    DbRegisterProcedure({QStringLiteral("ProductPrices"),
                         {DbIn(QStringLiteral("PlusProduct"), TDbDataType::dtBoolean, TDbValue(false)),
                          DbIn(QStringLiteral("OldProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("StartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("EndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("OldRoomTypeNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("NumberOfRooms"), TDbDataType::dtInteger, TDbValue(1)),
                          DbIn(QStringLiteral("AdultPax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child1Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child2Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ACustomerNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ARateCap"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbIn(QStringLiteral("AFlatDiscount"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbOut(QStringLiteral("CalcArrivalPrice"), TDbDataType::dtCurrency),
                          DbOut(QStringLiteral("CalcTotalPrice"), TDbDataType::dtCurrency),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger, TDbValue(-1)),
                          DbOut(QStringLiteral("AForcepriceoverwrite"), TDbDataType::dtBoolean),
                          DbOut(QStringLiteral("AddonAmount"), TDbDataType::dtCurrency)},
                         &ProductPrices});
    DbRegisterProcedure({QStringLiteral("CalcAddonPrice"),
                         {DbIn(QStringLiteral("AFirstDayPrice"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbIn(QStringLiteral("AProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AStartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("ANumberOfDays"), TDbDataType::dtInteger, TDbValue(1)),
                          DbIn(QStringLiteral("ARoomTypeNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("AdultPax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child1Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child2Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("TotalPrice"), TDbDataType::dtCurrency)},
                         &CalcAddonPrice});
}

}   // namespace ProductPriceRoutines
