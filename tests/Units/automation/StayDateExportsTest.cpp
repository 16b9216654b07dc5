// The partner exports per stay date over the small demo hotel for a past month, the system
// date and a stretch ahead: ZORP's room revenue against ProductPricesDay called here (one
// product, a second product from the third night, a hand-set price for two rooms) and its
// extras against a plain select of the guest's arrangement lines per date; Tavelo's rate
// codes and six figures against a plain MISTableView select per booking and day; the field
// lists; and a data class of another kind refused.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/automation/StayDateExports.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/BaseX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/statistics/MISTableFX.h"

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TStayDateExportsTest : public TStatisticsTest {
protected:
    // ProductPricesDay's Addon plus CalcPriceDay for one night of a product's span.
    Currency DayPrice(TDateTime AFrom, TDateTime ATo, TDateTime ADate, int ARooms, int AProduct, int ARoomType, int AAdults, int AChildren1,
                      int AChildren2) const
    {
        TExtStoredProc sp(nullptr, S("ProductPricesDay"), TXState::GetDefaultState());
        sp.ParamByName(S("ArrivalDate")).SetAsSQLTimeStamp(AFrom);
        sp.ParamByName(S("DepartureDate")).SetAsSQLTimeStamp(ATo);
        sp.ParamByName(S("PriceDate")).SetAsSQLTimeStamp(ADate);
        sp.ParamByName(S("NumberOfRooms")).SetAsInteger(ARooms);
        sp.ParamByName(S("OldProductNumber")).SetAsInteger(AProduct);
        sp.ParamByName(S("OldRoomTypeNumber")).SetAsInteger(ARoomType);
        sp.ParamByName(S("AdultPax")).SetAsInteger(AAdults);
        sp.ParamByName(S("Child1Pax")).SetAsInteger(AChildren1);
        sp.ParamByName(S("Child2Pax")).SetAsInteger(AChildren2);
        sp.ParamByName(S("AGetPackage")).SetAsBoolean(false);
        sp.ExecProc();
        return GetParamAsCurrency(sp.ParamByName(S("Addon"))) + GetParamAsCurrency(sp.ParamByName(S("CalcPriceDay")));
    }

    // The guest's extras of a date ("yyyymmdd"), summed: priced lines of an extra department
    // that belong to no room line.
    double Extras(int ABooking, int AGuest, const QDate& ADay) const
    {
        const TDbResultSet rs = Query(S("SELECT SUM(al.TotalPrice) FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON "
                                        "x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = :R AND "
                                        "x.GuestNumber = :G AND al.Date = :D AND ISNULL(al.FK_ExDepartment, 0) > 0 AND ISNULL(al.Price, 0) <> 0 "
                                        "AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab r WHERE r.ArrangementLineNumber = al.ArrangementLineNumber)"),
                                      {{S("R"), ABooking}, {S("G"), AGuest}, {S("D"), Date8(ADay)}});
        return rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsFloat();
    }

    double MIS(int ABooking, int AGuest, const QDate& ADay, int AValueType, bool AInclPackage) const
    {
        const QString amount = AInclPackage ? S("PriceInclPackageExVat") : S("PriceExPackageExVat");
        const TDbResultSet rs =
            Query(S("SELECT SUM(ISNULL(Actual%1, 0) + ISNULL(Booked%1, 0)) FROM MISTableView WHERE HotelCustomerNumber = :H AND "
                    "ReferenceNumber = :R AND GuestNumber = :G AND DateStamp = :D AND ValueType = :V AND "
                    "ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)")
                      .arg(amount),
                  {{S("H"), HotelCustomer()}, {S("R"), ABooking}, {S("G"), AGuest}, {S("D"), Date8(ADay)}, {S("V"), AValueType}});
        return rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsFloat();
    }

    // The first room line of a guest row staying on the system date, with nights enough.
    int LineOfAStay(int AMinNights, int AExceptLine = 0) const
    {
        const TDbResultSet rs = Query(S("SELECT l.LineNumber, l.ArrivalDate, l.DepartureDate FROM ReservationRoomLine l JOIN "
                                        "ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber JOIN Reservations r ON "
                                        "r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber WHERE r.Status <> 7 AND "
                                        "r.Status <> 8 AND r.ReferenceNumber > 0 ORDER BY l.LineNumber"));
        for (int i = 0; i < rs.RowCount(); ++i) {
            const QDate arrival = QDate::fromString(rs.Value(i, 1).AsString(), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(rs.Value(i, 2).AsString(), S("yyyyMMdd"));
            const int line = int(rs.Value(i, 0).AsInteger());
            if (line != AExceptLine && arrival <= Today() && departure > Today() && arrival.daysTo(departure) >= AMinNights)
                return line;
        }
        return 0;
    }
};

TEST_F(TStayDateExportsTest, ZORPPricesEveryNightByItsProductAndAddsTheExtrasOfTheDate)
{
    // A second product from the third night on one stay, a hand-set 100 for two rooms on another.
    const int split = LineOfAStay(4);
    const int handSet = LineOfAStay(2, split);
    ASSERT_GT(split, 0);
    ASSERT_GT(handSet, 0);
    const int second = Count(S("SELECT MAX(ProductNumber) FROM Products WHERE ISNULL(DayProduct, 0) = 0"));
    Execute(S("UPDATE ReservationRoomLine SET Day2 = 3, Day3 = 0, Day4 = 0, ProductNumber2 = :P, PriceOverwritten = 0, "
              "PriceOverwritten2 = 0 WHERE LineNumber = :L"),
            {{S("P"), second}, {S("L"), split}});
    Execute(S("UPDATE ReservationRoomLine SET Day2 = 0, Day3 = 0, Day4 = 0, PriceOverwritten = 1, Price = 100, NumberOfRooms = 2 "
              "WHERE LineNumber = :L"),
            {{S("L"), handSet}});

    int onePriced = 0, splitSeen = 0, handSeen = 0, extrasSeen = 0;
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        TReservationFX fx;
        TZORP zorp;
        zorp.GetZORPDataSet(&fx, HotelCustomer(), Day(period.From), Day(period.To));
        TBasicClient* rows = fx.Client();
        ASSERT_GT(rows->RecordCount(), 0);
        // The head, then only the per-night columns; the totals and the marker left out.
        const QStringList fields = zorp.FieldsListCSV().split(QLatin1Char(','));
        const int num = fields.indexOf(S("StayDate1"));
        ASSERT_GT(num, 0);
        EXPECT_EQ(fields.first(), S("BookingCode"));
        EXPECT_FALSE(fields.contains(S("num")));
        EXPECT_FALSE(fields.contains(S("TotalRoomRevenue")));
        EXPECT_TRUE(fields.contains(S("GuestName")));
        for (int i = num; i < fields.size(); ++i)
            EXPECT_TRUE(fields[i].startsWith(S("StayDate")) || fields[i].startsWith(S("RoomRevenue")) ||
                        fields[i].startsWith(S("AdditionalRevenue")))
                << fields[i].toStdString();

        for (rows->First(); !rows->Eof(); rows->Next()) {
            const auto integer = [&](const char* AName) { return rows->FieldByName(S(AName))->AsInteger(); };
            const int booking = integer("BookingCode"), guest = integer("GuestNumber");
            const TDateTime arrival = DateOf(rows->FieldByName(S("ArrivalDate"))->AsDateTime());
            const TDateTime departure = DateOf(rows->FieldByName(S("DepartureDate"))->AsDateTime());
            const int nights = int(departure.Value() - arrival.Value());
            const bool isSplit = integer("Day2") == 3 && integer("ProductNumber2") == second;
            const bool isHandSet = rows->FieldByName(S("PriceOverwritten"))->AsBoolean() && integer("Day2") + integer("Day3") + integer("Day4") == 0;
            const bool isOne = !rows->FieldByName(S("PriceOverwritten"))->AsBoolean() && integer("Day2") + integer("Day3") + integer("Day4") == 0;
            Currency rooms, extras;
            for (int n = 1; n <= nights; ++n) {
                const TDateTime night = IncDay(arrival, n - 1);
                EXPECT_EQ(rows->FieldByName(S("StayDate%1").arg(n))->AsDateTime().Value(), night.Value());
                const Currency room = rows->FieldByName(S("RoomRevenue%1").arg(n))->AsCurrency();
                const auto price = [&](TDateTime AFrom, TDateTime ATo, int AProduct) {
                    return DayPrice(AFrom, ATo, night, integer("NumberOfRooms"), AProduct, integer("BookedTypeNumber"), integer("Adults"),
                                    integer("Children1"), integer("Children2"));
                };
                if (isOne) {
                    EXPECT_EQ(room, price(arrival, departure, integer("ProductNumber"))) << booking << "/" << guest << " night " << n;
                    onePriced += room != Currency();
                } else if (isSplit) {
                    const TDateTime third = IncDay(arrival, 2);
                    EXPECT_EQ(room, n <= 2 ? price(arrival, third, integer("ProductNumber")) : price(third, departure, second)) << "night " << n;
                    ++splitSeen;
                } else if (isHandSet) {
                    EXPECT_EQ(room, rows->FieldByName(S("Price"))->AsCurrency() * integer("NumberOfRooms"));
                    handSeen += room == Currency(200);
                }
                rooms += room;
                const Currency extra = rows->FieldByName(S("AdditionalRevenue%1").arg(n))->AsCurrency();
                EXPECT_NEAR(extra.ToDouble(), Extras(booking, guest, QDateFromDateTime(night)), 0.00005) << booking << "/" << guest << " " << n;
                extrasSeen += extra != Currency();
                extras += extra;
            }
            EXPECT_EQ(rows->FieldByName(S("TotalRoomRevenue"))->AsCurrency(), rooms);
            EXPECT_EQ(rows->FieldByName(S("TotalAdditionalRevenue"))->AsCurrency(), extras);
        }
        // Edited in the client alone: nothing waits to be applied.
        EXPECT_EQ(rows->ChangeCount(), 0);
    }
    EXPECT_GT(onePriced, 0);
    EXPECT_GT(splitSeen, 2);
    EXPECT_GT(handSeen, 0);
    EXPECT_GT(extrasSeen, 0);
}

TEST_F(TStayDateExportsTest, TaveloFillsEveryDayOfTheStayFromTheFiguresOfThePeriod)
{
    std::map<int, QString> products;
    const TDbResultSet names = Query(S("SELECT ProductNumber, ProductName FROM Products"));
    for (int i = 0; i < names.RowCount(); ++i)
        products[int(names.Value(i, 0).AsInteger())] = names.Value(i, 1).AsString();
    // A halls row on the system date for a guest staying then: without and with its package.
    const TDbResultSet stay = Query(S("SELECT ReferenceNumber, GuestNumber FROM ReservationRoomLineXTab WHERE LineNumber = %1").arg(LineOfAStay(1)));
    ASSERT_EQ(stay.RowCount(), 1);
    const int hallBooking = int(stay.Value(0, 0).AsInteger()), hallGuest = int(stay.Value(0, 1).AsInteger());
    Execute(S("INSERT INTO MISTable (DateStamp, HotelCustomerNumber, ValueType, SegmentNumber, PointOfSaleNumber, RoomTypeNumber, ReferenceNumber, "
              "GuestNumber, ActualPrice, ActualPackage) "
              "VALUES (:D, :H, 2, 1, 1, 1, :R, :G, 1000, 200)"),
            {{S("D"), Date8(Today())}, {S("H"), HotelCustomer()}, {S("R"), hallBooking}, {S("G"), hallGuest}});
    int figures = 0, outside = 0, halls = 0;
    for (const TPeriod& period : Periods()) {
        SCOPED_TRACE(period.Name);
        TReservationFX fx;
        TTavelo tavelo;
        tavelo.GetTaveloDataSet(&fx, HotelCustomer(), Day(period.From), Day(period.To));
        TBasicClient* rows = fx.Client();
        ASSERT_GT(rows->RecordCount(), 0);
        const QStringList fields = tavelo.FieldsListCSV().split(QLatin1Char(','));
        EXPECT_TRUE(fields.contains(S("BookingCode2")));
        EXPECT_TRUE(fields.contains(S("RevenueHallsInclPackage1")));
        EXPECT_FALSE(fields.contains(S("num")));
        EXPECT_FALSE(fields.contains(S("TotalRevenueRoom")));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const auto integer = [&](const QString& AName) { return rows->FieldByName(AName)->AsInteger(); };
            const int booking = integer(S("BookingCode")), guest = integer(S("BookingCode2"));
            const QDate arrival = QDateFromDateTime(rows->FieldByName(S("ArrivalDate"))->AsDateTime());
            const QDate departure = QDateFromDateTime(rows->FieldByName(S("DepartureDate"))->AsDateTime());
            double room = 0;
            for (int j = 1; j <= arrival.daysTo(departure) + 1; ++j) {
                const QDate day = arrival.addDays(j - 1);
                const auto at = [&](const char* AName) { return rows->FieldByName(S("%1%2").arg(S(AName)).arg(j)); };
                EXPECT_EQ(QDateFromDateTime(at("StayDate")->AsDateTime()), day);
                // The day's product by its own reckoning: the second from night Day2 on, and so on.
                const int d2 = integer(S("Day2")), d3 = integer(S("Day3")), d4 = integer(S("Day4"));
                const int night = int(arrival.daysTo(day)) + 1;
                int which = 1;
                if (d2 + d3 + d4 >= 1 && !(d2 > 0 && night < d2))
                    which = (d3 == 0 || night < d3) ? 2 : (d4 == 0 || night < d4) ? 3 : 4;
                const int product = integer(which == 1 ? S("ProductNumber") : S("ProductNumber%1").arg(which));
                EXPECT_EQ(at("RateCode")->AsString(), product > 0 && products.contains(product) ? products[product] : QString());
                const bool inPeriod = day >= period.From && day <= period.To;
                const struct {
                    const char* Column;
                    int ValueType;
                    bool InclPackage;
                } checks[] = {{"RevenueRoom", 1, false},       {"RevenueHalls", 2, false},      {"RevenueHallsInclPackage", 2, true},
                              {"RevenueDaymeeting", 3, false}, {"RevenueRestaurant", 4, false}, {"RevenueOther", 5, false}};
                for (const auto& check : checks) {
                    const double plain = MIS(booking, guest, day, check.ValueType, check.InclPackage);
                    EXPECT_NEAR(at(check.Column)->AsFloat(), inPeriod ? plain : 0, 0.00005) << booking << "/" << guest << " " << check.Column << j;
                    figures += inPeriod && plain != 0;
                    outside += !inPeriod && plain != 0;
                }
                if (booking == hallBooking && guest == hallGuest && day == Today()) {
                    EXPECT_GE(at("RevenueHalls")->AsFloat(), 1000);
                    EXPECT_NEAR(at("RevenueHallsInclPackage")->AsFloat() - at("RevenueHalls")->AsFloat(), 200, 0.00005);
                    ++halls;
                }
                room += at("RevenueRoom")->AsFloat();
            }
            EXPECT_NEAR(rows->FieldByName(S("TotalRevenueRoom"))->AsFloat(), room, 0.00005);
        }
    }
    EXPECT_GT(figures, 0);
    EXPECT_GT(outside, 0);
    EXPECT_GT(halls, 0);
}

TEST_F(TStayDateExportsTest, TheSecondTaveloExportsTheProceduresColumnsAndAnotherDataClassIsRefused)
{
    TReservationFX fx;
    TTavelo tavelo;
    tavelo.GetTaveloDataSet2(&fx, HotelCustomer(), Day(Today()), Day(Today()));
    EXPECT_TRUE(tavelo.FieldsListCSV().isEmpty());
    EXPECT_GT(fx.Client()->RecordCount(), 0);
    EXPECT_NE(fx.Client()->FindField(S("RevenueRoom1")), nullptr);

    TMISTableFX other;
    TZORP zorp;
    EXPECT_THROW(zorp.GetZORPDataSet(&other, HotelCustomer(), Day(Today()), Day(Today())), EInvalidCast);
    EXPECT_THROW(tavelo.GetTaveloDataSet(&other, HotelCustomer(), Day(Today()), Day(Today())), EInvalidCast);
    EXPECT_TRUE(zorp.FieldsListCSV().isEmpty());
}

}   // namespace
