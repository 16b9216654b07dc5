// The hall lists' restricting operations and the hall statistics on the demo hotel: what they
// keep equals a plain select on the same rows, and a list that is not whole numbers raises.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/conference/HallFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/startup/UnitTable.h"

#include <functional>

namespace {

class THallSelectsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    // The keys the opened data class keeps, in its order.
    static QString Keys(THallFX& AHalls)
    {
        AHalls.Open();
        QStringList keys;
        for (AHalls.First(); !AHalls.Eof(); AHalls.Next())
            keys << AHalls.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsString();
        AHalls.Close();
        return keys.join(QLatin1Char(','));
    }
    QString Sorted(const QString& AKeys) const
    {
        QStringList keys = AKeys.split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::sort(keys.begin(), keys.end(), [](const QString& A, const QString& B) { return A.toInt() < B.toInt(); });
        return keys.join(QLatin1Char(','));
    }
    QString Plain(const QString& AWhere) const
    {
        return Values(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE %1 ORDER BY ConferenceRoomNumber").arg(AWhere));
    }
    static QString Date8(int ADays) { return ReservationSQL::Date8(TDateTime(double(Today()) + ADays)); }
};

TEST_F(THallSelectsTest, HallsWithDateGiveTheDatesTablesAndWithCheckHallsTheHotelsHalls)
{
    const int ware = Count(QStringLiteral("SELECT MIN(x.FK_WareNumber) FROM WareHallXTab x JOIN ConferenceRooms c ON "
                                          "c.ConferenceRoomNumber = x.FK_HallNumber WHERE ISNULL(c.IsTable, 0) = 0"));
    ASSERT_GT(ware, 0);
    const QString tables = QStringLiteral("IsTable = 1 AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(Date8(0));
    const QString halls = QStringLiteral("ISNULL(IsTable, 0) = 0 AND HotelNumber IN (%1)").arg(DemoHotel);
    const QString linked = QStringLiteral(" AND ConferenceRoomNumber IN (SELECT FK_HallNumber FROM WareHallXTab WHERE FK_WareNumber = %1)").arg(ware);
    const struct {
        bool CheckHalls;
        QString Hotels;
        int Ware;
        QString Where;
    } cases[] = {
        {false, QString::number(DemoHotel), 0, tables + QStringLiteral(" AND HotelNumber = %1").arg(DemoHotel)},
        {false, QStringLiteral("-1"), 0, tables},
        {false, QString::number(DemoHotel + 1), 0, tables + QStringLiteral(" AND HotelNumber = %1").arg(DemoHotel + 1)},
        {true, QString::number(DemoHotel), 0, QStringLiteral("(%1 AND HotelNumber = %2) OR (%3)").arg(tables).arg(DemoHotel).arg(halls)},
        {true, QString::number(DemoHotel), ware, QStringLiteral("(%1 AND HotelNumber = %2) OR (%3%4)").arg(tables).arg(DemoHotel).arg(halls, linked)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where.toStdString());
        THallFX fx;
        fx.OpenHallsWithDate(Today(), c.CheckHalls, QString(), c.Hotels, c.Ware);
        const QString kept = Keys(fx);
        EXPECT_EQ(Sorted(kept), Plain(c.Where));
    }
    // The cases only tell apart when the hotel has both, and the ware leaves some halls out.
    EXPECT_NE(Plain(tables + QStringLiteral(" AND HotelNumber = %1").arg(DemoHotel)), QString());
    EXPECT_NE(Plain(halls), Plain(halls + linked));
}

TEST_F(THallSelectsTest, EveryRestrictionOpensAndEqualsItsPlainSelect)
{
    const int type = Count(QStringLiteral("SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0"));
    const int deleted = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0 "
                                             "AND ConferenceRoomTypeNumber = %1").arg(type));
    Execute(QStringLiteral("UPDATE ConferenceRooms SET MarkAsDeleted = 1 WHERE ConferenceRoomNumber = %1").arg(deleted));
    const QString live = QStringLiteral("ISNULL(IsTable, 0) = 0 AND ISNULL(MarkAsDeleted, 0) = 0");
    const QString ofType = QStringLiteral(" AND ConferenceRoomTypeNumber = %1").arg(type);
    const QString ofHotel = QStringLiteral(" AND (HotelNumber IS NULL OR HotelNumber = %1)").arg(DemoHotel);
    const QString tables = QStringLiteral("IsTable = 1 AND CONVERT(VARCHAR(8), TableDate, 112) BETWEEN '%1' AND '%2'").arg(Date8(0), Date8(1));
    const struct {
        const char* Name;
        std::function<void(THallFX&)> Restrict;
        QString Where;
    } cases[] = {
        {"by type", [&](THallFX& F) { F.OpenHallsByHallType(QString::number(type), DemoHotel); }, live + ofType + ofHotel},
        {"by type, text", [&](THallFX& F) { F.OpenHallsByHallType(QString::number(type), QString::number(DemoHotel)); },
         QStringLiteral("ISNULL(IsTable, 0) = 0") + ofType + ofHotel},
        {"by type, no hotel", [&](THallFX& F) { F.OpenHallsByHallType(QString::number(type), QString()); }, QStringLiteral("ISNULL(IsTable, 0) = 0") + ofType},
        {"by hotels", [&](THallFX& F) { F.OpenHallsByHotelNumberStr(QStringLiteral("0, %1").arg(DemoHotel)); },
         live + QStringLiteral(" AND ISNULL(HotelNumber, 0) IN (0, %1)").arg(DemoHotel)},
        {"tables between", [&](THallFX& F) { F.OpenTablesBetweenDates(Today(), TDateTime(double(Today()) + 1), DemoHotel); }, tables + ofHotel},
        {"halls", [&](THallFX& F) { F.SelectHalls(DemoHotel); }, live + ofHotel},
        {"active", [&](THallFX& F) { F.SelectOnlyActive(); }, QStringLiteral("ISNULL(MarkAsDeleted, 0) = 0")},
        {"staff", [&](THallFX& F) { F.SelectStaff(); }, QStringLiteral("IsStaff = 1")},
        {"tables", [&](THallFX& F) { F.SelectTables(Today(), -1); },
         QStringLiteral("IsTable = 1 AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(Date8(0))},
        {"tables, any date", [&](THallFX& F) { F.SelectTables(TDateTime(0.0), DemoHotel); }, QStringLiteral("IsTable = 1") + ofHotel},
        {"tables adv", [&](THallFX& F) { F.SelectTablesADV(Today(), DemoHotel); },
         QStringLiteral("IsTable = 1 AND CONVERT(VARCHAR(8), TableDate, 112) = '%1'").arg(Date8(0)) + ofHotel},
        {"resource types", [&](THallFX& F) { F.SelectResourceType(THallTypeResourceTypeSet{THallTypeResourceType::htrtHall, THallTypeResourceType::htrtTable}); },
         QStringLiteral("ConferenceRoomTypeNumber IN (SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WHERE ResourceType IN (1, 2))")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THallFX fx;
        c.Restrict(fx);
        EXPECT_EQ(Sorted(Keys(fx)), Plain(c.Where));
    }
    // The deleted hall is what tells the two forms of the type list apart.
    EXPECT_NE(Plain(live + ofType + ofHotel), Plain(QStringLiteral("ISNULL(IsTable, 0) = 0") + ofType + ofHotel));
    THallFX ordered;
    ordered.SelectTablesADV(Today(), -1);
    ordered.Open();
    EXPECT_EQ(ordered.FieldByName(QStringLiteral("RIndex"))->AsInteger(), 0);
}

TEST_F(THallSelectsTest, ListsThatAreNotWholeNumbersRaise)
{
    const QString bad = QStringLiteral("1) OR (1=1");
    const std::function<void(THallFX&)> cases[] = {
        [&](THallFX& F) { F.OpenHallsByHallType(bad, DemoHotel); },
        [&](THallFX& F) { F.OpenHallsByHallType(QStringLiteral("1"), bad); },
        [&](THallFX& F) { F.OpenHallsByHallType(QStringLiteral("1"), QStringLiteral("1,2")); },
        [&](THallFX& F) { F.OpenHallsByHotelNumberStr(bad); },
        [&](THallFX& F) { F.OpenHallsWithDate(Today(), true, bad, QStringLiteral("1"), 0); },
        [&](THallFX& F) { F.OpenHallsWithDate(Today(), true, QString(), bad, 0); },
        [&](THallFX&) { THallFX::NumberOfHalls(bad); },
        [&](THallFX&) { THallFX::NumberOfSqM(bad); },
        [&](THallFX&) { THallFX::NumberOfWorkStations(bad); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        THallFX fx;
        EXPECT_THROW(cases[i](fx), EConvertError) << i;
    }
}

TEST_F(THallSelectsTest, StatisticsReadFloorAreaFirstSetUpsAndDeletedHalls)
{
    const QString halls = Values(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0 "
                                                "AND HotelNumber = %1 ORDER BY ConferenceRoomNumber").arg(DemoHotel));
    const QStringList keys = halls.split(QLatin1Char(','));
    ASSERT_GE(keys.size(), 4);
    Execute(QStringLiteral("UPDATE ConferenceRooms SET Description = NULL WHERE HotelNumber = %1").arg(DemoHotel));
    const struct {
        QString Description;
    } descriptions[] = {{QStringLiteral("120")}, {QString()}, {QStringLiteral("12a")}, {QStringLiteral("30")}};
    for (int i = 0; i < 4; ++i)
        Execute(QStringLiteral("UPDATE ConferenceRooms SET Description = :D WHERE ConferenceRoomNumber = %1").arg(keys.at(i)),
                {{QStringLiteral("D"), descriptions[i].Description}});
    // A deleted hall still counts, as does its floor area.
    Execute(QStringLiteral("UPDATE ConferenceRooms SET MarkAsDeleted = 1 WHERE ConferenceRoomNumber = %1").arg(keys.at(3)));
    EXPECT_EQ(THallFX::NumberOfSqM(DemoHotel), 150);
    EXPECT_EQ(THallFX::NumberOfHalls(DemoHotel), keys.size());
    EXPECT_EQ(THallFX::NumberOfHalls(QString()),
              Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE ISNULL(IsTable, 0) = 0")));

    Execute(QStringLiteral("DELETE FROM ConferenceRoomSetup"));
    Execute(QStringLiteral("INSERT INTO ConferenceRoomSetup (ConferenceRoomSetupNumber, ConferenceRoomNumber, ConferenceRoomTableNumber, MaxPax) "
                           "VALUES (901, %1, 1, 40), (902, %1, 1, 99), (903, %2, 1, 25)").arg(keys.at(0), keys.at(1)));
    EXPECT_EQ(THallFX::NumberOfWorkStations(DemoHotel), 65);
    EXPECT_EQ(THallFX::NumberOfWorkStations(DemoHotel + 1), 0);
}

}   // namespace
