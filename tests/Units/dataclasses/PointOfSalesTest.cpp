// Points of sale on the demo hotel: the not-deleted rule with an unset mark, the counts and
// look-ups, the drop-down selects over segment and product links, and the merge of one
// point of sale into another through the database's procedure.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TPointOfSalesTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        SetUpDemoPool();
        // Beside the demo's points of sale: one without a mark at all, one deleted.
        Execute(QStringLiteral("INSERT INTO PointOfSales (Text, SortNumber, MarkAsDeleted) VALUES ('Unmarked', 90, NULL)"));
        Execute(QStringLiteral("INSERT INTO PointOfSales (Text, SortNumber, MarkAsDeleted) VALUES ('Closed kiosk', 91, 1)"));
        Unmarked = Int(QStringLiteral("SELECT Number FROM PointOfSales WHERE Text = 'Unmarked'"));
        Closed = Int(QStringLiteral("SELECT Number FROM PointOfSales WHERE Text = 'Closed kiosk'"));
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDemoDatabaseTest::TearDown();
    }

    int Int(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsInteger();
    }
    // The numbers a plain select gives, joined by ",".
    QString Numbers(const QString& ASQL) const
    {
        QStringList numbers;
        for (const auto& row : Query(ASQL).Rows)
            numbers << row.at(0).AsString();
        return numbers.join(QLatin1Char(','));
    }
    static QString Opened(TPointOfSalesFX& AFx)
    {
        AFx.Open();
        return ColumnValues(*AFx.ActiveDataset(), QStringLiteral("Number"));
    }

    int Unmarked = 0;
    int Closed = 0;
};

TEST_F(TPointOfSalesTest, AnUnsetMarkIsLiveAndADeletedOneIsLeftOutOfLookUps)
{
    const QString active = QStringLiteral("SELECT COUNT(*) FROM PointOfSales WHERE ISNULL(MarkAsDeleted, 0) = 0");
    ASSERT_GT(Int(active), 1);
    EXPECT_EQ(TPointOfSalesFX::RecordCount(false), Int(active));
    EXPECT_EQ(TPointOfSalesFX::RecordCount(true), Int(QStringLiteral("SELECT COUNT(*) FROM PointOfSales")));

    const struct {
        int Number;
        const char* Text;
        bool Live;
    } cases[] = {{0, "Unmarked", true}, {0, "Closed kiosk", false}, {32000, "", false}};
    for (auto c : cases) {
        const QString text = QString::fromLatin1(c.Text);
        if (c.Number == 0)
            c.Number = text == u"Unmarked" ? Unmarked : Closed;
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(TPointOfSalesFX::IsPOS(c.Number), c.Live);
        EXPECT_EQ(TPointOfSalesFX::PointOfSalesText(c.Number), c.Live ? text : QString());
        if (!text.isEmpty())
            EXPECT_EQ(TPointOfSalesFX::GetNumberFromText(text), c.Live ? c.Number : -1);
    }

    // The set-up select shows every row, an unset mark as false.
    TPointOfSalesFX setup;
    setup.SelectForSetup();
    setup.Open();
    TDataSet& rows = *setup.ActiveDataset();
    EXPECT_EQ(rows.RecordCount(), Int(QStringLiteral("SELECT COUNT(*) FROM PointOfSales")));
    ASSERT_TRUE(rows.Locate(QStringLiteral("Number"), Variant(Unmarked)));
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("MarkAsDeleted"))->IsNull());
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("MarkAsDeleted"))->AsBoolean());
    ASSERT_TRUE(rows.Locate(QStringLiteral("Number"), Variant(Closed)));
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("MarkAsDeleted"))->AsBoolean());

    // SelectAll by sort number, deleted ones too; SelectOnlyActive narrows it again.
    const QString byOrder = QStringLiteral("SELECT Number FROM PointOfSales ORDER BY SortNumber, Number");
    TPointOfSalesFX all;
    all.SelectAll();
    EXPECT_EQ(Opened(all).split(u',').size(), Numbers(byOrder).split(u',').size());
    TPointOfSalesFX live;
    live.SelectAll();
    live.SelectOnlyActive();
    EXPECT_EQ(Opened(live).split(u',').size(), Int(active));

    // The shared list that report criteria offer: the live ones by sort number, the closed
    // kiosk not among them.
    const QString shared = ColumnValues(*TPointOfSalesFX::Shared()->ActiveDataset(), QStringLiteral("Number"));
    EXPECT_EQ(shared, Numbers(QStringLiteral("SELECT Number FROM PointOfSales WHERE ISNULL(MarkAsDeleted, 0) = 0 ORDER BY SortNumber, Number")));
    EXPECT_FALSE(shared.split(u',').contains(QString::number(Closed)));
    EXPECT_TRUE(shared.split(u',').contains(QString::number(Unmarked)));

    Execute(QStringLiteral("UPDATE PointOfSales SET MarkAsDeleted = 1"));
    EXPECT_EQ(TPointOfSalesFX::RecordCount(false), 0);
    EXPECT_EQ(TPointOfSalesFX::RecordCount(true), Int(QStringLiteral("SELECT COUNT(*) FROM PointOfSales")));
}

TEST_F(TPointOfSalesTest, DropDownsFollowTheSegmentAndProductLinks)
{
    const int first = Int(QStringLiteral("SELECT MIN(Number) FROM PointOfSales WHERE ISNULL(MarkAsDeleted, 0) = 0"));
    ASSERT_NE(first, Unmarked);
    const int productA = 9001, productB = 9002;
    Execute(QStringLiteral("DELETE FROM ProductPOSXtab WHERE ProductNumber IN (9001, 9002)"));
    for (const auto& [product, pos] : {std::pair{productA, first}, {productA, Unmarked}, {productB, Unmarked}, {productB, Closed}})
        Execute(QStringLiteral("INSERT INTO ProductPOSXtab (ProductNumber, PointOfSaleNumber) VALUES (%1, %2)").arg(product).arg(pos));
    const int segment1 = 901, segment2 = 902;
    for (const auto& [segment, pos] : {std::pair{segment1, Unmarked}, {segment1, Closed}, {segment2, Unmarked}})
        Execute(QStringLiteral("INSERT INTO SegmentPointOfSaleXTab (SegmentNumber, PointOfSaleNumber) VALUES (%1, %2)").arg(segment).arg(pos));

    const QString everyOne = Numbers(QStringLiteral("SELECT Number FROM PointOfSales ORDER BY SortNumber, Number"));
    const auto joined = [](std::initializer_list<int> AList) {
        QStringList s;
        for (int n : AList)
            s << QString::number(n);
        return s.join(u',');
    };
    const auto sorted = [&](const QString& ANumbers) {
        QStringList list = ANumbers.split(u',', Qt::SkipEmptyParts);
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return list.join(u',');
    };
    const struct {
        const char* Products;
        int Segment;
        bool OnePos, FilterOnSegment;
        QString Expected;
    } reception[] = {
        {"9001", 0, true, false, sorted(joined({first, Unmarked}))},
        {"9001,9002", 0, true, false, joined({Unmarked})},
        {"9001,9002", 0, false, false, sorted(everyOne)},
        {"", 0, true, true, sorted(everyOne)},
        {"9002", 901, true, true, sorted(joined({Unmarked, Closed}))},
        {"9002", 901, true, false, sorted(joined({Unmarked, Closed}))},
        {"", 902, false, true, joined({Unmarked})},
    };
    for (const auto& c : reception) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(c.Products)).arg(c.Segment).arg(c.OnePos).arg(c.FilterOnSegment).toStdString());
        TPointOfSalesFX fx;
        fx.SelectForReceptionDropDown(QString::fromLatin1(c.Products), c.Segment, c.OnePos, c.FilterOnSegment);
        EXPECT_EQ(sorted(Opened(fx)), c.Expected);
    }

    // The rates plan lists a point of sale once per listed segment.
    TPointOfSalesFX rates;
    rates.SelectForRatesPlanDropDown(QStringLiteral("901, 902"), true);
    EXPECT_EQ(sorted(Opened(rates)), sorted(joined({Unmarked, Unmarked, Closed})));
    TPointOfSalesFX unfiltered;
    unfiltered.SelectForRatesPlanDropDown(QStringLiteral("901"), false);
    EXPECT_EQ(sorted(Opened(unfiltered)), sorted(everyOne));

    // The lists go into the text: anything but numbers raises before a statement is made.
    TPointOfSalesFX bad;
    EXPECT_THROW(bad.SelectForRatesPlanDropDown(QStringLiteral("1) OR (1=1"), true), EConvertError);
    EXPECT_THROW(bad.SelectForReceptionDropDown(QStringLiteral("1,x"), 0, true, false), EConvertError);
}

TEST_F(TPointOfSalesTest, ExistsLeavesTheCurrentRow)
{
    TPointOfSalesFX fx;
    fx.SelectAll();
    fx.Open();
    TDataSet& rows = *fx.ActiveDataset();
    ASSERT_TRUE(rows.Locate(QStringLiteral("Number"), Variant(Closed)));
    for (const auto& [number, found] : {std::pair{Unmarked, true}, {Closed, true}, {32000, false}}) {
        EXPECT_EQ(fx.Exists(number), found) << number;
        EXPECT_EQ(fx.Properties->Number(), Closed);
    }
}

TEST_F(TPointOfSalesTest, InactivateMovesEveryReferenceOnlyWhenTheProcedureExists)
{
    const int old = Int(QStringLiteral("SELECT MIN(Number) FROM PointOfSales WHERE ISNULL(MarkAsDeleted, 0) = 0"));
    ASSERT_GT(old, 0);
    const int target = Unmarked;
    // References in every table, one link the target already has.
    Execute(QStringLiteral("UPDATE Customer SET PointOfSaleNumber = %1 WHERE CustomerNumber IN "
                           "(SELECT TOP 3 CustomerNumber FROM Customer ORDER BY CustomerNumber DESC)").arg(old));
    Execute(QStringLiteral("UPDATE ProductTypes SET PointOfSaleNumber = %1 WHERE ProductTypeNumber IN "
                           "(SELECT MIN(ProductTypeNumber) FROM ProductTypes)").arg(old));
    Execute(QStringLiteral("UPDATE Reservations SET POINTOFSALE = %1 WHERE ReferenceNumber IN "
                           "(SELECT MIN(ReferenceNumber) FROM Reservations)").arg(old));
    Execute(QStringLiteral("INSERT INTO SegmentPointOfSaleXTab (SegmentNumber, PointOfSaleNumber) VALUES (901, %1), (901, %2), (902, %1)")
                .arg(old).arg(target));
    Execute(QStringLiteral("INSERT INTO CategoryPosXTab (FkCategory, FkPos) VALUES (801, %1)").arg(old));
    Execute(QStringLiteral("INSERT INTO ProductPOSXtab (ProductNumber, PointOfSaleNumber) VALUES (9001, %1)").arg(old));

    const QStringList references = {QStringLiteral("Customer WHERE PointOfSaleNumber"), QStringLiteral("ProductTypes WHERE PointOfSaleNumber"),
                                    QStringLiteral("Reservations WHERE POINTOFSALE"), QStringLiteral("SegmentPointOfSaleXTab WHERE PointOfSaleNumber"),
                                    QStringLiteral("CategoryPosXTab WHERE FkPos"), QStringLiteral("ProductPOSXtab WHERE PointOfSaleNumber")};
    const auto counts = [&](int APos) {
        QStringList c;
        for (const QString& ref : references)
            c << QString::number(Int(QStringLiteral("SELECT COUNT(*) FROM %1 = %2").arg(ref).arg(APos)));
        return c;
    };
    const QStringList oldBefore = counts(old), targetBefore = counts(target);
    for (const QString& n : oldBefore)
        ASSERT_GT(n.toInt(), 0) << oldBefore.join(u' ').toStdString();

    // Without the procedure nothing changes and nothing raises.
    const std::optional<TDbProcedureDef> procedure = DbUnregisterProcedure(QStringLiteral("InactivatePOS"));
    ASSERT_TRUE(procedure.has_value());
    EXPECT_NO_THROW(TPointOfSalesFX::Inactivate(nullptr, old, target));
    DbRegisterProcedure(*procedure);
    EXPECT_EQ(counts(old), oldBefore);
    EXPECT_TRUE(TPointOfSalesFX::IsPOS(old));

    // In the caller's transaction, rolled back: nothing stays.
    TDbState* state = TXState::Get(QStringLiteral("PointOfSales"), nullptr, true);
    TPointOfSalesFX::Inactivate(state, old, target);
    TXState::Drop(state, false);
    EXPECT_EQ(counts(old), oldBefore);

    // On its own state, committed: every reference points to the target, the doubled
    // segment link once.
    TPointOfSalesFX::Inactivate(nullptr, old, target);
    const QStringList after = counts(target);
    for (int i = 0; i < references.size(); ++i) {
        SCOPED_TRACE(references.at(i).toStdString());
        EXPECT_EQ(counts(old).at(i).toInt(), 0);
        const int doubled = references.at(i).startsWith(u"SegmentPointOfSaleXTab") ? 1 : 0;
        EXPECT_EQ(after.at(i).toInt(), targetBefore.at(i).toInt() + oldBefore.at(i).toInt() - doubled);
    }
    EXPECT_FALSE(TPointOfSalesFX::IsPOS(old));
}

}   // namespace
