// The ware report, set-up and channel statements on the demo chain of two hotels: report
// rows against plain selects for each hotel list, department list and kind flag, the set-up
// statement's link keys against the link tables for every demo ware, the online set-up with
// its look-ups, the channel statements, and caller text that would change a statement.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/dataclasses/WareFX.h"

#include <QSet>
#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TWareReportsTest : public TWareDemoTest {
protected:
    // The first column of every row, in rising order, joined by ",".
    QString Keys(const QString& ASql) const
    {
        QStringList items;
        for (const QList<TDbValue>& row : Query(ASql).Rows)
            items << row.at(0).AsString();
        return Sorted(items.join(u','));
    }
    static QString Sorted(const QString& ACSV)
    {
        QList<int> keys;
        for (const QString& item : ACSV.split(u',', Qt::SkipEmptyParts))
            keys << item.toInt();
        std::sort(keys.begin(), keys.end());
        QStringList items;
        for (int k : keys)
            items << QString::number(k);
        return items.join(u',');
    }
    static int Rows(TExtQuery& AQuery)
    {
        AQuery.Open();
        return AQuery.RecordCount();
    }
    static QString Text(TExtQuery& AQuery) { return AQuery.SelectSQL().Text(); }
};

// Wares with a cashier department in the listed hotels, active.
QString HotelWares(const char* AHotels)
{
    return S("SELECT COUNT(DISTINCT W.WareNumber) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber "
             "JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
             "JOIN Departments D ON D.PK_Department = X.FK_Department AND D.HotelNumber IN (%1) WHERE ISNULL(W.MarkAsDeleted, 0) <= 0")
        .arg(S(AHotels));
}

TEST_F(TWareReportsTest, WareReportsFollowTheirListsAndKindFlags)
{
    const QString activeWares =
        S("SELECT COUNT(*) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber WHERE ISNULL(W.MarkAsDeleted, 0) <= 0");
    const int restaurant1 = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 AND Name = 'Restaurant'"));
    const struct {
        const char* What;
        std::function<void(TWareFX&)> Prepare;
        QString Sql;
    } cases[] = {
        {"one hotel", [](TWareFX& w) { w.SelectForWareReport(QString(), QString(), true, false, false, QString(), S("1")); }, HotelWares("1")},
        {"two hotels", [](TWareFX& w) { w.SelectForWareReport(QString(), QString(), true, false, false, QString(), S("1,2")); },
         HotelWares("1,2")},
        {"-1 departments add no join", [](TWareFX& w) { w.SelectForWareReport(S("-1"), QString(), true, false, false, QString(), QString()); },
         activeWares},
        {"all types ignore the flags", [](TWareFX& w) { w.SelectForWareReport(QString(), QString(), true, true, true, QString(), QString()); },
         activeWares},
        {"payment and arrangement", [](TWareFX& w) { w.SelectForWareReport(QString(), QString(), false, true, true, QString(), QString()); },
         activeWares + S(" AND (W.Payment = 1 OR W.Arrangement = 1)")},
        {"arrangement only", [](TWareFX& w) { w.SelectForWareReport(QString(), QString(), false, false, true, QString(), QString()); },
         activeWares + S(" AND W.Arrangement = 1")},
        {"excluded groups", [](TWareFX& w) { w.SelectForWareReport(QString(), S("11, 12"), true, false, false, QString(), QString()); },
         activeWares + S(" AND W.WareGroupNumber NOT IN (11, 12)")},
        {"a cashier department",
         [restaurant1](TWareFX& w) {
             w.SelectForWareReport(QString::number(restaurant1), QString(), true, false, false, S("ORDER BY WareName DESC"), QString());
         },
         S("SELECT COUNT(DISTINCT W.WareNumber) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
           "AND X.FK_Department = %1 WHERE ISNULL(W.MarkAsDeleted, 0) <= 0").arg(restaurant1)},
        {"detail: -1 is a department list",
         [](TWareFX& w) { w.SelectForWareDetailReport(QString(), S("-1"), QString(), true, false, false, QString(), QString()); }, S("SELECT 0")},
        {"detail: all types, live groups, deleted wares too",
         [](TWareFX& w) { w.SelectForWareDetailReport(QString(), QString(), QString(), true, true, false, QString(), QString()); },
         S("SELECT COUNT(*) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber "
           "WHERE G.MarkAsDeleted <= '0' OR G.MarkAsDeleted IS NULL")},
        {"detail: service departments of the first hotel",
         [restaurant1](TWareFX& w) {
             w.SelectForWareDetailReport(QString::number(restaurant1), QString(), QString(), true, false, false,
                                         S("ORDER BY WAREGROUPS.Text, Ware.SortNumber ASC"), S("1"));
         },
         S("SELECT COUNT(DISTINCT W.WareNumber) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber "
           "JOIN WareDepartmentsXtab S ON S.WareNumber = W.WareNumber AND S.Type = 2 AND S.FK_Department = %1 "
           "JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
           "JOIN Departments D ON D.PK_Department = X.FK_Department AND D.HotelNumber = 1 "
           "WHERE G.MarkAsDeleted <= '0' OR G.MarkAsDeleted IS NULL").arg(restaurant1)},
    };
    for (const auto& c : cases) {
        TWareFX wares;
        c.Prepare(wares);
        EXPECT_EQ(Rows(wares), Int(c.Sql)) << c.What;
    }

    // The department texts: of the one hotel named, else of every hotel.
    const int beer = WareNamed("Draught beer");
    const QString beerDepartments = S("SELECT D.Name FROM WareDepartmentsXtab X JOIN Departments D ON D.PK_Department = X.FK_Department "
                                      "WHERE X.WareNumber = %1 AND X.Type = 1 %2 ORDER BY X.SortNumber, D.DepartmentNumber, D.PK_Department");
    const auto names = [this](const QString& ASql) {
        QStringList items;
        for (const QList<TDbValue>& row : Query(ASql).Rows)
            items << row.at(0).AsString();
        return items.join(S(", "));
    };
    for (const auto& [hotels, condition] : {std::pair{"2", "AND D.HotelNumber = 2"}, std::pair{"1,2", ""}}) {
        TWareFX wares;
        wares.SelectForWareReport(QString(), QString(), true, false, false, QString(), S(hotels));
        EXPECT_EQ(Text(wares).contains(S("(Ware.WareNumber, 1, 0, 0, %1)").arg(QString(S(hotels)).contains(u',') ? S("-1") : S(hotels))), true)
            << hotels;
        wares.Open();
        ASSERT_TRUE(wares.ActiveDataset()->Locate(S("WareNumber"), Variant(beer))) << hotels;
        EXPECT_EQ(wares.ActiveDataset()->FieldByName(S("Department"))->AsString(), names(beerDepartments.arg(beer).arg(S(condition)))) << hotels;
        EXPECT_TRUE(Text(wares).contains(S("AND d.HotelNumber IN (%1)").arg(S(hotels)))) << "still restricted to the hotels";
    }
    TWareFX noJoin;
    noJoin.SelectForWareReport(S("-1"), QString(), true, false, false, QString(), QString());
    EXPECT_FALSE(Text(noJoin).contains(S("wdCashier")));
}

TEST_F(TWareReportsTest, TransactionAndManagementListsKeepToTheirKinds)
{
    const QString base = S("SELECT COUNT(*) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber WHERE 1 = 1");
    const struct {
        const char* What;
        const char* Groups;
        bool Settlement, Turnover, TransferAsWare, Deleted;
        const char* Condition;
    } cases[] = {
        {"settlement wins over turnover", "", true, true, false, false, " AND W.MarkAsDeleted IS NULL AND W.Payment > 0"},
        {"settlement with transfers", "", true, false, true, false, " AND W.MarkAsDeleted IS NULL AND (W.Payment > 0 OR W.Type = 4)"},
        {"turnover without transfers", "", false, true, false, false, " AND W.MarkAsDeleted IS NULL AND W.Payment = 0 AND W.Type <> 4"},
        {"turnover with transfers", "", false, true, true, false, " AND W.MarkAsDeleted IS NULL AND W.Payment = 0"},
        {"neither, deleted too, two groups", "11,12", false, false, false, true, " AND W.WareGroupNumber IN (11, 12)"},
    };
    for (const auto& c : cases) {
        TWareFX wares;
        wares.SelectForTransReport(S(c.Groups), c.Settlement, c.Turnover, c.TransferAsWare, c.Deleted);
        EXPECT_EQ(Rows(wares), Int(base + S(c.Condition))) << c.What;
    }

    const int posted = Int(S("SELECT MIN(W.WareGroupNumber) FROM Ware W JOIN Transactions T ON T.WareNumber = W.WareNumber"));
    for (const int group : {posted, 19}) {
        TWareFX postings;
        postings.SelectForTransactions(group);
        EXPECT_EQ(Rows(postings), Int(S("SELECT COUNT(*) FROM Transactions T JOIN Ware W ON W.WareNumber = T.WareNumber "
                                        "WHERE W.WareGroupNumber = %1").arg(group)))
            << group;
    }

    TWareFX mis;
    mis.SelectWaresForMIS(QString());
    EXPECT_EQ(Rows(mis), Int(S("SELECT COUNT(*) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber "
                               "WHERE G.Payment <> 1 AND ISNULL(W.MarkAsDeleted, 0) <= 0")))
        << "every group but payment groups";
    EXPECT_GT(Int(S("SELECT COUNT(*) FROM Ware W JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber WHERE G.Payment = 4")), 0)
        << "fee groups are among them";
    TWareFX bar;
    bar.SelectWaresForMIS(S("11"));
    bar.Open();
    ASSERT_TRUE(bar.ActiveDataset()->Locate(S("WareNumber"), Variant(WareNamed("Coffee"))));
    EXPECT_EQ(bar.ActiveDataset()->FieldByName(S("WareName"))->AsString(), S("  11 Coffee"));
}

TEST_F(TWareReportsTest, SetupKeysEqualTheLinkTablesForEveryWare)
{
    const TDbResultSet groups = Query(S("SELECT DISTINCT WareGroupNumber FROM Ware ORDER BY WareGroupNumber"));
    int seen = 0;
    for (const QList<TDbValue>& g : groups.Rows) {
        TWareFX wares;
        wares.SetupForAdvancedFields(g.at(0).AsInteger(), true, true);
        EXPECT_EQ(Rows(wares), Int(S("SELECT COUNT(*) FROM Ware WHERE WareGroupNumber = %1").arg(g.at(0).AsInteger())))
            << "deleted wares too, group " << g.at(0).AsInteger();
        for (wares.First(); !wares.Eof(); wares.Next()) {
            ++seen;
            const int w = wares.FieldByName(S("WareNumber"))->AsInteger();
            const struct {
                const char* Keys;
                const char* Save;
                QString Sql;
            } links[] = {
                {"TableDepartmentKeys", "TableDepartmentSaveKeys", S("SELECT FK_Department FROM WareDepartmentsXtab WHERE Type = 3 AND WareNumber = %1")},
                {"WareHallKeys", "WareHallSaveKeys", S("SELECT FK_HallNumber FROM WareHallXTab WHERE FK_WareNumber = %1")},
                {"WareRoomKeys", "WareRoomSaveKeys", S("SELECT FK_RoomNumber FROM WareRoomXTab WHERE FK_WareNumber = %1")},
                {"WareRoomTypeKeys", "WareRoomTypeSaveKeys", S("SELECT FK_RoomTypeNumber FROM WareRoomTypeXTab WHERE FK_WareNumber = %1")},
                {"WareKeycardAddons", "WareKeycardAddons", S("SELECT FK_IntKeyCardAddons FROM WareIntKeyCardAddonsXtab WHERE FK_WareNumber = %1")},
                {"WeekDays", "SaveWeekDays", S("SELECT WeekDayNumber FROM wareweekdayxtab WHERE FK_WareNumber = %1")},
            };
            for (const auto& l : links) {
                const QString keys = wares.FieldByName(S(l.Keys))->AsString();
                const QString expected = Keys(l.Sql.arg(w));
                if (qstrcmp(l.Keys, "WeekDays") == 0)
                    EXPECT_EQ(keys, QString(expected).remove(u',')) << "the day digits run together, of " << w;
                else
                    EXPECT_EQ(Sorted(keys), expected) << l.Keys << " of " << w;
                EXPECT_EQ(wares.FieldByName(S(l.Save))->AsString(), keys) << l.Save << " of " << w;
            }
        }
    }
    EXPECT_EQ(seen, Int(S("SELECT COUNT(*) FROM Ware")));

    // The texts beside the keys, for the wares the demo links.
    TWareFX bar;
    bar.SetupForAdvancedFields(11, false, false);
    bar.Open();
    ASSERT_TRUE(bar.ActiveDataset()->Locate(S("WareNumber"), Variant(WareNamed("Electricity, kWh"))));
    EXPECT_EQ(bar.FieldByName(S("WareRoomTypes"))->AsString(),
              Query(S("SELECT T.Type FROM RoomTypes T JOIN WareRoomTypeXTab X ON X.FK_RoomTypeNumber = T.RoomTypeNumber "
                      "WHERE X.FK_WareNumber = %1").arg(WareNamed("Electricity, kWh"))).Value(0, 0).AsString());
    EXPECT_EQ(bar.FieldByName(S("StockUnitName"))->AsString(), S("Bar stock"));
    EXPECT_EQ(bar.FindField(S("BonusPointsPlus")), nullptr) << "without the bonus set-up";
    TWareFX rooms;
    rooms.SetupForAdvancedFields(16, false, false);
    rooms.Open();
    ASSERT_TRUE(rooms.ActiveDataset()->Locate(S("WareNumber"), Variant(WareNamed("Extra bed"))));
    const TDbResultSet shown = Query(S("SELECT R.Number FROM Rooms R JOIN WareRoomXTab X ON X.FK_RoomNumber = R.RoomNumber "
                                       "WHERE X.FK_WareNumber = %1 ORDER BY R.Number").arg(WareNamed("Extra bed")));
    ASSERT_EQ(shown.Rows.size(), 2);
    EXPECT_EQ(rooms.FieldByName(S("WareRooms"))->AsString(), shown.Value(0, 0).AsString() + S(", ") + shown.Value(1, 0).AsString());

    // Without the stock-unit table: the same rows, no stock-unit columns.
    const int rowsWith = Rows(bar);
    Execute(S("DROP TABLE StockUnit"));
    TWareFX without;
    without.SetupForAdvancedFields(11, false, false);
    EXPECT_EQ(Rows(without), rowsWith);
    EXPECT_EQ(without.FindField(S("StockUnitName")), nullptr);
    EXPECT_EQ(without.FindField(S("StockUnitId")), nullptr);
}

TEST_F(TWareReportsTest, OnlineSetupShowsDeliveryThroughItsLookups)
{
    TBaseQuery kinds(nullptr, TXState::GetDefaultState());
    kinds.SQL().SetText(S("SELECT 1 AS Number, 'To the room' AS Name UNION SELECT 2, 'At the reception'"));
    TBaseQuery pieces(nullptr, TXState::GetDefaultState());
    pieces.SQL().SetText(S("SELECT 1 AS Number, 'Per person' AS Name UNION SELECT 2, 'Per room'"));
    TWareFX online;
    online.SetupForOnlineFields(16, &kinds, &pieces);
    EXPECT_TRUE(kinds.Active()) << "opened for its column size";
    EXPECT_EQ(Rows(online), Int(S("SELECT COUNT(*) FROM Ware WHERE WareGroupNumber = 16 AND AllowFilterVelkadoOnline = 1 "
                                  "AND ISNULL(MarkAsDeleted, 0) <= 0")));
    const int bed = WareNamed("Extra bed");
    TDataSet& row = *online.Client();   // the look-ups are the client's fields
    row.Open();
    ASSERT_TRUE(row.Locate(S("WareNumber"), Variant(bed)));
    EXPECT_EQ(row.FieldByName(S("ConvertedDeliveryType"))->AsString(), S("To the room"));
    EXPECT_EQ(row.FieldByName(S("ConvertedDeliveryChargeType"))->AsString(), S("At the reception")) << "charge kind 2";
    EXPECT_EQ(row.FieldByName(S("ConvertedDeliveryPcsType"))->AsString(), S("Per room"));
    EXPECT_EQ(row.FieldByName(S("MaxPieces"))->AsInteger(), 1);
    EXPECT_EQ(row.FieldByName(S("OnlineTypeKeys"))->AsString(),
              Keys(S("SELECT OnlineBookTypeNumber FROM OnlineBookTypeWareXTab WHERE WareNumber = %1").arg(bed)));
    EXPECT_EQ(row.FieldByName(S("OnlineTypes"))->AsString(), S("Room extras"));
    EXPECT_EQ(row.FieldByName(S("OnlineTypeSaveKeys"))->AsString(), row.FieldByName(S("OnlineTypeKeys"))->AsString());
}

TEST_F(TWareReportsTest, ChannelStatementsServeTheOtaCodeAndThePortal)
{
    TWareFX meals;
    meals.SelectByOtaWareCategory();
    meals.ParamByName(TWareFX::OTACodeParam).SetAsString(S("MEALS"));
    EXPECT_EQ(Rows(meals), Int(S("SELECT COUNT(*) FROM Ware W JOIN WareCategory C ON C.Id = W.FK_WareCategoryId AND C.OTAType >= 0 "
                                 "AND C.OTACode = 'MEALS' JOIN Accounts A ON A.AccountNumber = W.ResultAccountNumber")));
    ASSERT_TRUE(meals.ActiveDataset()->Locate(S("WareNumber"), Variant(WareNamed("Three-course menu"))));
    EXPECT_EQ(meals.ActiveDataset()->FieldByName(S("OTAType"))->AsInteger(), 2);
    EXPECT_FALSE(meals.ActiveDataset()->Locate(S("WareNumber"), Variant(WareNamed("Extra bed")))) << "a category without an OTA type";

    TWareFX portal;
    portal.SelectForSummerHousePortalOTA(900);
    EXPECT_EQ(Rows(portal), Int(S("SELECT COUNT(*) FROM OTAAliases WHERE Kind = 11 AND FK_RequestorID = 900")));

    const int translated = Int(S("SELECT MIN(ObjectNumber) FROM Translation WHERE Type = 1"));
    ASSERT_GT(translated, 0);
    for (const int ware : {translated, WareNamed("Extra bed")}) {
        TWareFX names;
        names.SelectNameForSummerHousePortalOTA(ware);
        EXPECT_EQ(Rows(names), Int(S("SELECT COUNT(*) FROM Translation WHERE Type = 1 AND ObjectNumber = %1").arg(ware))) << ware;
    }

    const TDbResultSet rooms = Query(S("SELECT RoomNumber FROM Rooms WHERE HotelNumber = 1 ORDER BY RoomNumber"));
    for (int i = 0; i < 3; ++i) {
        const int room = rooms.Value(i, 0).AsInteger();
        TWareFX aliased;
        aliased.SelectRoomForSummerHousePortalOTA(room);
        EXPECT_EQ(Rows(aliased), Int(S("SELECT COUNT(*) FROM WareRoomXTab X JOIN OTAAliases A ON A.FK_LookupId = X.FK_WareNumber "
                                       "AND A.Kind = 11 WHERE X.FK_RoomNumber = %1").arg(room)))
            << room;
    }
}

TEST_F(TWareReportsTest, CallerTextThatWouldChangeAStatementRaises)
{
    const QString hostile = S("1) OR (1=1");
    const QString order = S("ORDER BY 1; DELETE FROM Ware");
    const int wares = Int(S("SELECT COUNT(*) FROM Ware"));
    const struct {
        const char* What;
        std::function<void(TWareFX&)> Prepare;
    } cases[] = {
        {"cashier departments", [&](TWareFX& w) { w.SelectForWareReport(hostile, QString(), true, false, false, QString(), QString()); }},
        {"excluded groups", [&](TWareFX& w) { w.SelectForWareReport(QString(), hostile, true, false, false, QString(), QString()); }},
        {"hotels", [&](TWareFX& w) { w.SelectForWareReport(QString(), QString(), true, false, false, QString(), hostile); }},
        {"order", [&](TWareFX& w) { w.SelectForWareReport(QString(), QString(), true, false, false, order, QString()); }},
        {"a column outside the select list",
         [&](TWareFX& w) { w.SelectForWareReport(QString(), QString(), true, false, false, S("ORDER BY Note"), QString()); }},
        {"detail: service departments",
         [&](TWareFX& w) { w.SelectForWareDetailReport(hostile, QString(), QString(), true, false, false, QString(), QString()); }},
        {"detail: order", [&](TWareFX& w) { w.SelectForWareDetailReport(QString(), QString(), QString(), true, false, false, order, QString()); }},
        {"transaction groups", [&](TWareFX& w) { w.SelectForTransReport(hostile, true, false, false, false); }},
        {"management groups", [&](TWareFX& w) { w.SelectWaresForMIS(hostile); }},
    };
    for (const auto& c : cases) {
        TWareFX w;
        EXPECT_THROW(c.Prepare(w), Exception) << c.What;
        EXPECT_TRUE(w.SelectSQL().Text().isEmpty()) << c.What << ": nothing changed";
    }
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM Ware")), wares);
}

}   // namespace
