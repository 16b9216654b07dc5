// The ware manager on the demo chain of two hotels: the key-text writers of every link table
// (a text of numbers with a part that is none, an empty text, equal texts that touch
// nothing, week-day digits), the stock-unit and gift-token writes, the discount grid loaded
// against a plain select and written back (an amount of 0 deletes, unchanged cells touch
// nothing, a category without a column stays), and the questions whether a ware is in use.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/CategoryFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/productcore/WareMX.h"

#include <QStringList>
#include <cmath>
#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TWareMXTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::ProductCore; }
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 8};
        FDemo = std::make_unique<TDemoFixture>(options);
    }
    int WareNamed(const char* AName) const
    {
        return Count(S("SELECT WareNumber FROM Ware WHERE WareName = '%1'").arg(S(AName)));
    }
    // Edits the set-up rows of the ware's group on a state that commits, then runs AWrite.
    // AEdit sets the columns of the ware's row.
    void EditSetup(int AWareNumber, const std::function<void(TDataSet&)>& AEdit, const std::function<void(TWareFX&)>& AWrite,
                   bool AOnline = false)
    {
        const int group = Count(S("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(AWareNumber));
        Committed([&](TDbState* AState) {
            TWareFX setup(nullptr, AState);
            if (AOnline)
                setup.SetupForOnlineFields(group, nullptr, nullptr);
            else
                setup.SetupForAdvancedFields(group, false, false);
            setup.Client()->Open();
            ASSERT_TRUE(setup.Client()->Locate(S("WareNumber"), Variant(AWareNumber)));
            setup.Client()->Edit();
            AEdit(*setup.Client());
            setup.Client()->Post();
            AWrite(setup);
        });
    }
};

TEST_F(TWareMXTest, KeyTextsReplaceTheLinksOfWaresWhoseTextChanged)
{
    const struct {
        const char* What;
        const char* Ware;
        const char* Edited;
        const char* Saved;
        std::function<void(TWareFX&)> Write;
        const char* Table;
        const char* WareColumn;
        const char* LinkColumn;
        const char* Condition;
        bool Online;
    } writers[] = {
        {"halls", "Projector", "WareHallKeys", "WareHallSaveKeys", &TWareMX::UpdateHallNumbers, "WareHallXTab", "FK_WareNumber",
         "FK_HallNumber", "", false},
        {"rooms", "Extra bed", "WareRoomKeys", "WareRoomSaveKeys", &TWareMX::UpdateRoomNumbers, "WareRoomXTab", "FK_WareNumber",
         "FK_RoomNumber", "", false},
        {"room types", "Water, m3", "WareRoomTypeKeys", "WareRoomTypeSaveKeys", &TWareMX::UpdateRoomTypeNumbers, "WareRoomTypeXTab",
         "FK_WareNumber", "FK_RoomTypeNumber", "", false},
        {"table departments", "Three-course menu", "TableDepartmentKeys", "TableDepartmentSaveKeys", &TWareMX::UpdateTableDepartments,
         "WareDepartmentsXtab", "WareNumber", "FK_Department", "AND Type = 3", false},
        {"online booking types", "Flowers in the room", "OnlineTypeKeys", "OnlineTypeSaveKeys", &TWareMX::UpdateOnlineBookingTypes,
         "OnlineBookTypeWareXTab", "WareNumber", "OnlineBookTypeNumber", "", true},
    };
    const struct {
        const char* What;
        const char* Edited;
        const char* Saved;   // nullptr: the text read from the database
        const char* Links;   // nullptr: the links as they were
    } texts[] = {
        {"a part that is no number", "3,x,5", nullptr, "3,5"},
        {"negative and blank parts", " 7 ,-2,,4", nullptr, "4,7"},
        {"an empty text", "", nullptr, ""},
        {"equal texts in another order than the rows", "5,3", "5,3", nullptr},
    };
    // The online set-up reads back only the booking types that exist.
    for (const int type : {3, 4, 5, 7})
        Execute(S("INSERT INTO OnlineBookType (OnLineBookTypeNumber, Number, Name) VALUES (%1, %1, 'Type %1')").arg(type));
    for (const auto& w : writers) {
        const int ware = WareNamed(w.Ware);
        const QString links = S("SELECT %1 FROM %2 WHERE %3 = %4 %5 ORDER BY %1").arg(S(w.LinkColumn), S(w.Table), S(w.WareColumn)).arg(ware).arg(S(w.Condition));
        const QString others = S("SELECT COUNT(*) FROM %1 WHERE NOT (%2 = %3 %4)").arg(S(w.Table), S(w.WareColumn)).arg(ware).arg(S(w.Condition));
        for (const auto& t : texts) {
            const QString before = Values(links);
            const int otherRows = Count(others);
            ASSERT_FALSE(before.isEmpty()) << w.What;
            EditSetup(
                ware,
                [&](TDataSet& ARow) {
                    ARow.FieldByName(S(w.Edited))->SetAsString(S(t.Edited));
                    if (t.Saved)
                        ARow.FieldByName(S(w.Saved))->SetAsString(S(t.Saved));
                },
                w.Write, w.Online);
            EXPECT_EQ(Values(links), t.Links ? S(t.Links) : before) << w.What << ": " << t.What;
            EXPECT_EQ(Count(others), otherRows) << w.What << ": " << t.What;
            // The next case starts from links of its own.
            if (Values(links).isEmpty())
                Execute(S("INSERT INTO %1 (%2, %3%4) VALUES (%5, 1%6)")
                        .arg(S(w.Table), S(w.WareColumn), S(w.LinkColumn), *w.Condition ? S(", Type") : QString())
                        .arg(ware)
                        .arg(*w.Condition ? S(", 3") : QString()));
        }
    }
}

TEST_F(TWareMXTest, WeekDayDigitsBelowSevenWriteDays)
{
    const int ware = WareNamed("Breakfast in the room");
    const QString days = S("SELECT WeekDayNumber FROM wareweekdayxtab WHERE FK_WareNumber = %1 ORDER BY 1").arg(ware);
    ASSERT_EQ(Values(days), S("0,1,3,4,5,6"));
    const struct {
        const char* What;
        const char* Edited;
        const char* Days;
    } cases[] = {{"three digits", "024", "0,2,4"}, {"a digit of 7", "7", ""}, {"digits above 6 are left out", "1897", "1"}};
    for (const auto& c : cases) {
        EditSetup(ware, [&](TDataSet& ARow) { ARow.FieldByName(S("WeekDays"))->SetAsString(S(c.Edited)); }, &TWareMX::UpdateWeekDays);
        EXPECT_EQ(Values(days), S(c.Days)) << c.What;
    }
}

TEST_F(TWareMXTest, StockUnitsAndGiftTokensAreWrittenIntoTheWares)
{
    const int beer = WareNamed("Draught beer");
    const int group = Count(S("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(beer));
    const QString column = S("SELECT %1 FROM Ware WHERE WareGroupNumber = %2 AND WareNumber <> %3 ORDER BY WareNumber");
    const QString othersStock = Values(column.arg(S("FK_StockUnitId")).arg(group).arg(beer));
    const QString othersGift = Values(column.arg(S("FK_GiftTokenTypeId")).arg(group).arg(beer));
    EditSetup(
        beer,
        [](TDataSet& ARow) {
            ARow.FieldByName(S("StockUnitId"))->SetAsInteger(2);
            ARow.FieldByName(S("GiftTokenTypeId"))->SetAsInteger(2);
        },
        [](TWareFX& ASetup) {
            TWareMX::UpdateStockUnit(ASetup);
            TWareMX::UpdateGiftCertificate(ASetup);
        });
    EXPECT_EQ(Count(S("SELECT FK_StockUnitId FROM Ware WHERE WareNumber = %1").arg(beer)), 2);
    EXPECT_EQ(Count(S("SELECT FK_GiftTokenTypeId FROM Ware WHERE WareNumber = %1").arg(beer)), 2);
    EXPECT_EQ(Values(column.arg(S("FK_StockUnitId")).arg(group).arg(beer)), othersStock);
    EXPECT_EQ(Values(column.arg(S("FK_GiftTokenTypeId")).arg(group).arg(beer)), othersGift);
}

TEST_F(TWareMXTest, DiscountGridShowsTheLinkRowsAndWritesOnlyWhatChanged)
{
    const QString discountCategories = S("SELECT DISTINCT C.CategoryNumber FROM Category C JOIN CategoryXTabCategoryGroup X "
                                         "ON X.CategoryNumber = C.CategoryNumber JOIN CategoryGroup G ON G.GroupNumber = X.GroupNumber "
                                         "WHERE G.Type = 18 AND ISNULL(C.MarkAsDeleted, 0) = 0");
    const QString gridWares = S("SELECT COUNT(*) FROM Ware W JOIN Waregroups G ON G.WareGroupNumber = W.WareGroupNumber "
                                "WHERE G.Payment = 0 AND ISNULL(W.MarkAsDeleted, 0) <= 0");
    const QString links = S("SELECT WareNumber, CategoryNumber, ROUND(Discount, 4), RuleSet FROM WareCategoryDiscountXTab "
                            "ORDER BY WareNumber, CategoryNumber");
    const auto shown = [&](TWareMX& AManager) {
        QStringList rows;
        TBasicClient* grid = AManager.DetailDataset();
        const QStringList categories = Values(discountCategories + S(" ORDER BY 1")).split(u',');
        for (grid->First(); !grid->Eof(); grid->Next())
            for (const QString& category : categories) {
                TField* amount = grid->FieldByName(TWareMX::AmountColumn(category.toInt()));
                if (!amount->IsNull() && amount->AsFloat() > 0)
                    rows << S("%1/%2/%3/%4")
                                .arg(grid->FieldByName(S("WareNumber"))->AsInteger())
                                .arg(category)
                                .arg(amount->AsFloat())
                                .arg(grid->FieldByName(TWareMX::RuleColumn(category.toInt()))->AsInteger());
            }
        rows.sort();
        return rows.join(u';');
    };
    const auto stored = [&] {
        QStringList rows;
        for (const QList<TDbValue>& row : Query(links + S("")).Rows)
            if (Values(discountCategories).split(u',').contains(row.at(1).AsString()))
                rows << S("%1/%2/%3/%4").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsFloat()).arg(row.at(3).AsInteger());
        rows.sort();
        return rows.join(u';');
    };
    const int beer = WareNamed("Draught beer");
    const int coffee = WareNamed("Coffee");
    const int wine = WareNamed("Wine, glass");
    const int corporate = Count(S("SELECT CategoryNumber FROM Category WHERE Text = 'Corporate'"));
    const int agency = Count(S("SELECT CategoryNumber FROM Category WHERE Text = 'Travel agency'"));
    const int vip = Count(S("SELECT CategoryNumber FROM Category WHERE Text = 'VIP guest'"));
    const QString vipRow = S("SELECT Discount, RuleSet FROM WareCategoryDiscountXTab WHERE CategoryNumber = %1").arg(vip);
    const QString vipBefore = Values(vipRow);
    ASSERT_FALSE(vipBefore.isEmpty());

    QString shownAfter;
    Committed([&](TDbState* AState) {
        TWareMX manager;
        manager.SetState(AState);
        EXPECT_FALSE(manager.RefreshData()) << "lsWare has no grid";
        EXPECT_EQ(manager.DetailDataset(), nullptr);
        manager.SetLogicState(TLogicState::lsDiscount);
        ASSERT_TRUE(manager.RefreshData());
        TBasicClient* grid = manager.DetailDataset();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(manager.MasterDataset(), nullptr);
        EXPECT_EQ(grid->RecordCount(), Count(gridWares));
        EXPECT_EQ(grid->FieldByName(TWareMX::AmountColumn(corporate))->DisplayLabel(), S("Corporate"));
        EXPECT_EQ(grid->FieldByName(TWareMX::RuleColumn(corporate))->DisplayLabel(), S("Corporate Rule"));
        EXPECT_EQ(grid->FindField(TWareMX::AmountColumn(vip)), nullptr);
        EXPECT_EQ(shown(manager), stored());
        EXPECT_FALSE(grid->UpdatesPending()) << "the load is no change";

        // Nothing changed: nothing is written.
        EXPECT_FALSE(manager.ApplyData());

        const auto set = [&](int AWare, int ACategory, double AAmount, int ARule) {
            ASSERT_TRUE(grid->Locate(S("WareNumber"), Variant(AWare)));
            grid->Edit();
            grid->FieldByName(TWareMX::AmountColumn(ACategory))->SetAsFloat(AAmount);
            grid->FieldByName(TWareMX::RuleColumn(ACategory))->SetAsInteger(ARule);
            grid->Post();
        };
        set(beer, corporate, 0, 1);      // deletes
        set(beer, agency, 5.5, 3);       // a new rule set
        set(coffee, corporate, 1.25, 0); // a new link
        EXPECT_TRUE(manager.ApplyData());
        EXPECT_EQ(grid->RecNo(), 1) << "the grid is back on its first row";
        shownAfter = shown(manager);
    });
    EXPECT_EQ(shownAfter, stored());
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM WareCategoryDiscountXTab WHERE WareNumber = %1 AND CategoryNumber = %2").arg(beer).arg(corporate)), 0);
    EXPECT_EQ(Values(S("SELECT RuleSet FROM WareCategoryDiscountXTab WHERE WareNumber = %1 AND CategoryNumber = %2").arg(beer).arg(agency)), S("3"));
    EXPECT_EQ(Values(S("SELECT Discount FROM WareCategoryDiscountXTab WHERE WareNumber = %1 AND CategoryNumber = %2").arg(coffee).arg(corporate)), S("1.25"));
    EXPECT_EQ(Values(vipRow), vipBefore) << "a category without a column is left alone";
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM WareCategoryDiscountXTab WHERE WareNumber = %1").arg(wine)), 2);
}

TEST_F(TWareMXTest, WaresInUseAreNamed)
{
    const int coffee = WareNamed("Coffee");
    const int beer = WareNamed("Draught beer");
    // A menu whose ware is deleted holds the coffee too.
    Execute(S("INSERT INTO MenuWareXtab (MenuNumber, WareNumber, Addon, Discount, Procentage) VALUES (%1, %2, 0, 0, 0)")
                .arg(WareNamed("Old cocktail"))
                .arg(coffee));
    QString menus;
    EXPECT_TRUE(TWareMX::WareIsUsedInMenuWare(coffee, menus));
    EXPECT_EQ(menus, S("Three-course menu\r\n"));
    menus.clear();
    EXPECT_FALSE(TWareMX::WareIsUsedInMenuWare(beer, menus));
    EXPECT_TRUE(menus.isEmpty());

    const QString used = S("SELECT DISTINCT CAST(ARX.ReferenceNumber AS VARCHAR(12)) + '/' + CAST(ARX.GuestNumber AS VARCHAR(12)) FROM ArrangementReservationsXtab ARX "
                           "JOIN ArrangementLines AL ON AL.ArrangementLineNumber = ARX.ArrangementLineNumber "
                           "JOIN Reservations R ON R.ReferenceNumber = ARX.ReferenceNumber AND R.GuestNumber = ARX.GuestNumber "
                           "WHERE R.Status <= 5 AND AL.WareNumber = %1");
    const int bookedWare = Count(S("SELECT AL.WareNumber FROM ArrangementLines AL JOIN ArrangementReservationsXtab ARX "
                                   "ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber JOIN Reservations R "
                                   "ON R.ReferenceNumber = ARX.ReferenceNumber AND R.GuestNumber = ARX.GuestNumber WHERE R.Status <= 5 "
                                   "GROUP BY AL.WareNumber ORDER BY COUNT(*), AL.WareNumber"));
    ASSERT_GT(bookedWare, 0);
    const int unused = WareNamed("Postcard");
    ASSERT_TRUE(Values(used.arg(unused)).isEmpty());
    // Asked in turn, so that the kept statement runs with each ware.
    for (const int ware : {bookedWare, unused, bookedWare}) {
        int reference = -1;
        int guest = -7;
        const bool inUse = TWareMX::WareIsUsedInFutureArrangement(ware, reference, guest);
        EXPECT_EQ(inUse, ware == bookedWare) << ware;
        if (inUse)
            EXPECT_TRUE(Values(used.arg(ware)).split(u',').contains(S("%1/%2").arg(reference).arg(guest))) << ware;
        else
            EXPECT_EQ(reference, 0);
        if (!inUse)
            EXPECT_EQ(guest, -7);
    }

    const QString hotels = S("SELECT DISTINCT D.HotelNumber FROM WareDepartmentsXtab X JOIN Departments D ON D.PK_Department = X.FK_Department "
                             "WHERE X.Type = 1 AND X.WareNumber = %1 ORDER BY 1");
    for (const char* name : {"Draught beer", "Wine, glass", "Postcard", "Old voucher"})
        EXPECT_EQ(TWareMX::GetWareHotelList(WareNamed(name)), Values(hotels.arg(WareNamed(name)))) << name;

    const QString patterned = S("SELECT COUNT(*) FROM RecurringPatternWareXTab WHERE FK_WareNumber = %1");
    const QString linkRule = S("SELECT COUNT(*) FROM Ware W JOIN WareLinkGroup G ON G.Id = W.WareLinkNumber "
                               "JOIN RecurringPattern P ON P.Id = G.FK_RecurringPatternId WHERE W.WareNumber = %1");
    const int sauna = Count(S("SELECT MIN(FK_WareNumber) FROM RecurringPatternWareXTab"));
    const int linked = Count(S("SELECT MIN(W.WareNumber) FROM Ware W JOIN WareLinkGroup G ON G.Id = W.WareLinkNumber "
                               "JOIN RecurringPattern P ON P.Id = G.FK_RecurringPatternId"));
    ASSERT_GT(sauna, 0);
    ASSERT_GT(linked, 0);
    for (const int ware : {sauna, linked, coffee}) {
        EXPECT_EQ(TWareMX::WareHasRecurringRule(ware), Count(patterned.arg(ware)) > 0) << ware;
        EXPECT_EQ(TWareMX::WareHasWareLinkRule(ware), Count(linkRule.arg(ware)) > 0) << ware;
    }
}

}   // namespace
