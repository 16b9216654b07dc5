// The arrangement report window over the small demo hotel, opened through its four catalogue
// actions on the offscreen platform: the controls and the stacking of each kind's criteria
// (screenshots of each), the hotel, department, ware-group, ware and staff lists against
// plain selects (two hotels where a second one matters), the click handlers as a table, the
// firm/day hand-over of a reference by the main window, and the stored criteria: the keys in
// their order, their return for each kind, the reset, and the stored orders and priorities.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/CommunicationRecord.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
using K = TSubReportType;

// The demo's group of resource and person wares only, and the second hotel's own group.
constexpr int ConferenceStaffGroup = 20;
constexpr int SecondHotelGroup = 15;
const QString Section = S("ArrangementReports");

std::set<int> Objects(const TCheckListBox& AList, bool AOnlyChecked = false)
{
    std::set<int> objects;
    for (int i = 0; i < AList.Count(); ++i)
        if (!AOnlyChecked || AList.Checked(i))
            objects.insert(AList.Objects(i));
    return objects;
}

// Clicks an item's check as the user does: the list's check handler runs.
void ClickItem(TCheckListBox& AList, int AObject, bool AChecked)
{
    const int index = AList.IndexOfObject(AObject);
    ASSERT_GE(index, 0) << AObject;
    AList.item(index)->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
}

class ArrangementReportsWindowTest : public TReportActionTest {
protected:
    TArrangementReports* Open(const char* AAction) { return OpenThroughAction<TArrangementReports>(AAction); }

    std::set<int> Ints(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        std::set<int> values;
        for (const auto& row : Query(ASQL, AParams).Rows)
            values.insert(int(row.at(0).AsInteger()));
        return values;
    }

    // The sales wares of the groups, by plain select.
    std::set<int> WaresOfGroups(const std::set<int>& AGroups) const
    {
        QStringList groups;
        for (int g : AGroups)
            groups << QString::number(g);
        if (groups.isEmpty())
            return {};
        return Ints(S("SELECT WareNumber FROM Ware WHERE Payment = 0 AND IsNull(MarkAsDeleted, '') = '' AND WareGroupNumber IN (%1)")
                        .arg(groups.join(u',')));
    }
};

// --- the kinds

struct TKindCase {
    const char* Action;
    TSubReportType Kind;
    const char* Caption;
    const char* Key;
    int Automation;
    // The display toggles from the top; "|" where a bar stands between them.
    const char* Stack;
    QStringList Shown;
    QStringList Hidden;
};

const TKindCase KindCases[] = {
    {"aArrangementReportsWareTime", K::artWareGrp_Time, "Arrangement - Ware/Time", "ReportsArrangementWareGrpTime", 20,
     "cbIncludeWaregroups cbIncludeNotes cbShowResNotes cbShowArrangementNotes cbShowSalesNote | cbShowPrice cbShowPLU cbShowDeposit | "
     "cbIncludeWithOutDepartment cbShowHallName cbShowNameListRes cbCalcWithVATFactor",
     {S("pnlWareGrpTimeSort"), S("SpinEditExtraLines"), S("sbPagePerDay"), S("rbSortTime"), S("rbSortAlpha"), S("rbSortNumber"),
      S("rbSortTimeWareNumber"), S("PanelDepartment"), S("pnlWareGroup")},
     {S("pnlArrLinesSort"), S("pnlArrTime"), S("sbPPDay"), S("FirmDaySortPanerl"), S("pnlResFirmTime"), S("editHallNumber"),
      S("lblHallNumber"), S("ReferenceNumber_Mask"), S("pnlPrintOrientation"), S("gbDataType2"), S("sbAllArrangement"), S("spedMinPax"),
      S("lblSize"), S("cxcbHallRessourceType"), S("PanelUser"), S("sbPagePer")}},
    {"aArrangementReportsArrTime", K::artArr_Time, "Arrangement - Arr/Time", "ReportsArrangementArrTime", 21,
     "cbIncludeNotes cbShowSalesRecepNote cbShowResNotes cbShowArrangementNotes cbShowSalesNote | cbIncludeWithOutDepartment "
     "cbShowNameListRes cbShowHallName cbShowPrice cbShowPLU cbCalcWithVATFactor | cbArrTimeTechnic cbShowArrangementName "
     "cbReduceNumberOfFields",
     {S("ReferenceNumber_Mask"), S("lblReferenceNumber"), S("pnlArrTime"), S("sbPagePerDay"), S("editHallNumber"), S("rbLastNameArrtime"),
      S("SpinEditExtraLines"), S("pnlPrintOrientation"), S("rbArrTimeSortByRef")},
     {S("sbPPDay"), S("FirmDaySortPanerl"), S("pnlResFirmTime"), S("pnlWareGrpTimeSort"), S("gbDataType2"), S("sbAllArrangement"),
      S("spedMinPax"), S("sbPagePer"), S("cbStaffTime"), S("rbMainCourseRef"), S("cxcbHallRessourceType")}},
    {"aArrangementReportsResFirmTime", K::artRes_Firm_Time, "Arrangement - Res/Firm/Time", "ReportsArrangementResFirmTime", 22,
     "cbIncludeWaregroups cbShowArrivalDeparture | cbShowResNotes cbShowArrangementNotes cbShowSalesNote cbIncludeNotes | cbShowPrice "
     "cbExtendedNameInfo cbShowPLU cbIncludeWithOutDepartment cbShowHallName cbShowNameListRes cbShowTableSetup cbRoomCountAndTurnover "
     "cbCalcWithVATFactor",
     {S("sbPagePerDay"), S("editHallNumber"), S("pnlResFirmTime"), S("rzclUser"), S("pnlPrintOrientation")},
     {S("pnlArrTime"), S("sbPPDay"), S("rbSortTime"), S("rbSortNumber"), S("FirmDaySortPanerl"), S("ReferenceNumber_Mask"),
      S("gbDataType2"), S("sbAllArrangement"), S("spedMinPax"), S("pnlWareGrpTimeSort"), S("rbResFirmTimeSortByMainCourse"),
      S("cxcbHallRessourceType")}},
    {"aArrangementReportsFirmday", K::artFirm_Day, "Arrangement - Firm/Day", "ReportsArrangementFirmDay", 23,
     "cbShowRoom cbShowHall cbShowHallNumber cbShowPlaceText cbShowHallName1 | cbShowResNotes cbShowArrangementNotes cbShowSalesNote "
     "cbIncludeNotes cbIncludeTableNote | cbShowPrice cbShowPLU cbIncludeWithOutDepartment cbIncludeResType cbCalcWithVATFactor "
     "cbIncludePaxAndRooms",
     {S("sbPPDay"), S("ReferenceNumber_Mask"), S("FirmDaySortPanerl"), S("editHallNumber"), S("pnlWareGroup"), S("pnlWare"),
      S("gbDataType2"), S("lblSize"), S("spedMinPax"), S("spedMaxPax"), S("sbAllArrangement"), S("pnlPrintOrientation"),
      S("cxcbHallRessourceType"), S("lblHallresource")},
     {S("rbSortTime"), S("rbSortNumber"), S("pnlArrTime"), S("sbPagePerDay"), S("PanelDepartment"), S("pnlResFirmTime"),
      S("pnlWareGrpTimeSort"), S("rbFirmDayShowMainCourse"), S("PanelUser")}},
};

TEST_F(ArrangementReportsWindowTest, EachActionOpensItsKindWithItsControlsAndStackedToggles)
{
    // The demo's hall types book halls and other resources: the kind 5 combo has a choice.
    ASSERT_GT(QueryInt(S("SELECT COUNT(DISTINCT ResourceType) FROM ConferenceRoomTypes")), 1);
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Action);
        TArrangementReports* form = Open(c.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), S(c.Caption));
        EXPECT_EQ(form->ReportType(), c.Kind);
        EXPECT_EQ(form->ReportName(), S(c.Key));
        EXPECT_EQ(form->ReportAutomationReportType(), c.Automation);
        for (const QString& name : c.Shown) {
            auto* w = form->findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_FALSE(w->isHidden()) << name.toStdString();
        }
        for (const QString& name : c.Hidden) {
            auto* w = form->findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_TRUE(w->isHidden()) << name.toStdString();
        }
        // The stack: each toggle 4 pixels under the one above, 20 at a bar; exactly these shown.
        int expectedTop = TArrangementReports::StackTop;
        int lastBottom = -1;
        bool bar = false;
        QStringList stacked;
        for (const QString& part : S(c.Stack).split(u' ', Qt::SkipEmptyParts)) {
            if (part == u"|") {
                bar = true;
                continue;
            }
            auto* t = form->findChild<QCheckBox*>(part);
            ASSERT_NE(t, nullptr) << part.toStdString();
            if (lastBottom >= 0)
                expectedTop = lastBottom + (bar ? 20 : 4);
            bar = false;
            EXPECT_EQ(t->geometry().top(), expectedTop) << part.toStdString();
            EXPECT_FALSE(t->isHidden()) << part.toStdString();
            lastBottom = t->geometry().top() + t->height();
            stacked << part;
        }
        QStringList shown;
        for (QCheckBox* t : form->pnlDisplayToggles->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly))
            if (!t->isHidden())
                shown << t->objectName();
        stacked.sort();
        shown.sort();
        EXPECT_EQ(shown, stacked);
        // The panels follow 8 pixels apart: the data-type box of kind 5 first.
        QWidget* above = nullptr;
        int bottom = lastBottom;
        for (QWidget* panel : {static_cast<QWidget*>(form->gbDataType2), form->pnlPagePer, form->pnlPrintOrientation}) {
            if (panel->isHidden())
                continue;
            EXPECT_EQ(panel->geometry().top(), bottom + 8) << panel->objectName().toStdString() << " under "
                                                              << (above ? above->objectName().toStdString() : "the toggles");
            bottom = panel->geometry().bottom() + 1;
            above = panel;
        }
        // The pax size and the data-type box belong to kind 5 alone.
        EXPECT_EQ(!form->spedMinPax->isHidden(), c.Kind == K::artFirm_Day);
        EXPECT_EQ(!form->gbDataType2->isHidden(), c.Kind == K::artFirm_Day);
        EXPECT_EQ(!form->cxcbHallRessourceType->isHidden(), c.Kind == K::artFirm_Day);
        if (c.Kind == K::artFirm_Day) {
            EXPECT_EQ(form->cxcbHallRessourceType->Count(), 27);
            EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S("1"));
            EXPECT_EQ(form->cbIncludeNotes->text(), S("Arrangement notes"));
            EXPECT_EQ(form->focusWidget(), form->ReferenceNumber_Mask);
        }
        SaveScreenshot(MainPicture(), S("arrangement_kind_%1").arg(int(c.Kind)));
        form->Criteria()->MenuButtonClick(TUsageType::utDisplay);
        SaveScreenshot(MainPicture(), S("arrangement_kind_%1_display").arg(int(c.Kind)));
        form->Criteria()->MenuButtonClick(TUsageType::utFilters);
        SaveScreenshot(MainPicture(), S("arrangement_kind_%1_filters").arg(int(c.Kind)));
    }
}

TEST_F(ArrangementReportsWindowTest, TheTimeSettingShowsTheTimesAndTheWareTypesAndResourceAddsItsGroups)
{
    SetSetting(TSetting::hsUseDepTimeInArrangement, S("1"));
    TArrangementReports* form = Open("aArrangementReportsWareTime");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->UseTime());
    EXPECT_FALSE(form->pnlTime->isHidden());
    EXPECT_FALSE(form->cxcbWareType->isHidden());
    EXPECT_EQ(form->lblHallNumber->text(), S("Hall/stf."));
    // The reset's three ware types, Ware alone checked.
    EXPECT_EQ(form->cxcbWareType->Items(), (QStringList{S("Ware"), S("Resource"), S("Person")}));
    EXPECT_EQ(form->teToTime->text(), S("00:00"));
    form->LoadWareGroups(1, -1);
    EXPECT_EQ(form->FWareTypes, S("0"));
    EXPECT_EQ(Objects(*form->clWareGroup).count(ConferenceStaffGroup), 0u);
    // Ticking Resource as the user does.
    form->cxcbWareType->CheckListBox()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->FWareTypes, S("0,2"));
    const std::set<int> groups = Objects(*form->clWareGroup);
    EXPECT_EQ(groups.count(ConferenceStaffGroup), 1u);
    EXPECT_EQ(Objects(*form->clWareGroup, true), groups);
    // Person alone: only the groups holding person wares.
    form->cxcbWareType->CheckListBox()->item(0)->setCheckState(Qt::Unchecked);
    form->cxcbWareType->CheckListBox()->item(1)->setCheckState(Qt::Unchecked);
    form->cxcbWareType->CheckListBox()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(form->FWareTypes, S("3"));
    EXPECT_EQ(Objects(*form->clWareGroup), (std::set<int>{ConferenceStaffGroup}));
    form->LoadWares();
    EXPECT_EQ(Objects(*form->clWare), Ints(S("SELECT WareNumber FROM Ware WHERE Type = 3 AND WareGroupNumber = 20")));
}

TEST_F(ArrangementReportsWindowTest, NoCheckedGroupLeavesNoWaresAndDelAddsTheDeactivatedStaff)
{
    const int inactive = UserId(S(Sales));
    Execute(S("UPDATE Personel SET ActivePerson = 0 WHERE UserIDNumber = :U"), {{S("U"), inactive}});
    TArrangementReports* form = Open("aArrangementReportsResFirmTime");
    ASSERT_NE(form, nullptr);
    // The groups of the hotel's departments, no payment group among them; all checked, their wares.
    const std::set<int> groups = Objects(*form->clWareGroup);
    ASSERT_FALSE(groups.empty());
    for (int payment : Ints(S("SELECT WareGroupNumber FROM Waregroups WHERE Payment = 1")))
        EXPECT_EQ(groups.count(payment), 0u) << payment;
    EXPECT_EQ(Objects(*form->clWareGroup, true), groups);
    form->LoadWares();
    EXPECT_EQ(Objects(*form->clWare), WaresOfGroups(groups));
    form->btnWareGroupsNone->click();
    EXPECT_EQ(form->GetCheckedObjectsOrNone(), S(" -1"));
    EXPECT_EQ(form->clWare->Count(), 0);
    // One group ticked: its wares alone.
    const int bar = 11;
    ClickItem(*form->clWareGroup, bar, true);
    EXPECT_EQ(Objects(*form->clWare), WaresOfGroups({bar}));
    EXPECT_FALSE(Objects(*form->clWare).empty());

    // The reset reloads the staff with "Del" down: the deactivated member is there.
    EXPECT_TRUE(form->spedIncludeDeletedUser->isChecked());
    EXPECT_EQ(Objects(*form->rzclUser).count(inactive), 1u);
    form->spedIncludeDeletedUser->click();
    EXPECT_FALSE(form->spedIncludeDeletedUser->isChecked());
    const std::set<int> active = Objects(*form->rzclUser);
    EXPECT_EQ(active.count(inactive), 0u);
    EXPECT_EQ(active, Ints(S("SELECT UserIDNumber FROM Personel WHERE IsNull(ActivePerson, 1) = 1 AND IsNull(MarkAsDeleted, 0) = 0")));
    form->spedIncludeDeletedUser->click();
    EXPECT_EQ(Objects(*form->rzclUser, true), Ints(S("SELECT UserIDNumber FROM Personel")));
}

// --- the handlers

TEST_F(ArrangementReportsWindowTest, TheClickHandlersKeepTheTogglesConsistent)
{
    SetSetting(TSetting::hsIncludeTentativeInArrReports, S("1"));
    struct TCase {
        const char* Name;
        const char* Action;
        std::function<void(TArrangementReports&)> Do;
        std::function<void(TArrangementReports&)> Check;
    };
    const TCase cases[] = {
        {"price off unchecks and disables the VAT factor", "aArrangementReportsWareTime",
         [](TArrangementReports& f) {
             f.cbCalcWithVATFactor->setChecked(true);
             f.cbShowPrice->click();
         },
         [](TArrangementReports& f) {
             EXPECT_FALSE(f.cbShowPrice->isChecked());
             EXPECT_FALSE(f.cbCalcWithVATFactor->isChecked());
             EXPECT_FALSE(f.cbCalcWithVATFactor->isEnabled());
             f.cbShowPrice->click();
             EXPECT_TRUE(f.cbCalcWithVATFactor->isEnabled());
         }},
        {"deposit on unchecks and disables the price", "aArrangementReportsWareTime", [](TArrangementReports& f) { f.cbShowDeposit->click(); },
         [](TArrangementReports& f) {
             EXPECT_FALSE(f.cbShowPrice->isChecked());
             EXPECT_FALSE(f.cbShowPrice->isEnabled());
             f.cbShowDeposit->click();
             EXPECT_TRUE(f.cbShowPrice->isChecked());
             EXPECT_TRUE(f.cbShowPrice->isEnabled());
         }},
        {"reduce fields hides the orientation and forces portrait", "aArrangementReportsArrTime",
         [](TArrangementReports& f) {
             f.rblandscape->setChecked(true);
             f.cbReduceNumberOfFields->click();
         },
         [](TArrangementReports& f) {
             EXPECT_TRUE(f.pnlPrintOrientation->isHidden());
             EXPECT_TRUE(f.rbPortrait->isChecked());
             EXPECT_FALSE(f.cbShowPrice->isChecked());
             EXPECT_FALSE(f.cbShowPrice->isEnabled());
             f.cbReduceNumberOfFields->click();
             EXPECT_FALSE(f.pnlPrintOrientation->isHidden());
             EXPECT_TRUE(f.cbShowPrice->isEnabled());
         }},
        {"cancelled between checks X-Cancelled and No-Show, off gives the default statuses", "aArrangementReportsFirmday",
         [](TArrangementReports& f) { f.cbCancelledAfterDate->click(); },
         [](TArrangementReports& f) {
             EXPECT_TRUE(f.cbXCancelled->isChecked());
             EXPECT_TRUE(f.cbNoShow->isChecked());
             f.cbCancelledAfterDate->click();
             EXPECT_EQ(f.GetStatusCSV(), S("0,1,2,4,5"));   // Tentativ with the setting on
         }},
        {"day/firm releases and disables arrangement per day", "aArrangementReportsFirmday",
         [](TArrangementReports& f) {
             f.sbPPDay->click();
             f.rbSortByDayFirm->click();
         },
         [](TArrangementReports& f) {
             EXPECT_FALSE(f.sbPPDay->isChecked());
             EXPECT_FALSE(f.sbPPDay->isEnabled());
             f.rbSortByFirmDayDate->click();
             EXPECT_TRUE(f.sbPPDay->isEnabled());
         }},
        {"pax and rooms in the header only with arrangement per day", "aArrangementReportsFirmday",
         [](TArrangementReports& f) {
             f.sbPPDay->click();
             f.cbIncludePaxAndRooms->setChecked(true);
             f.sbPPDay->click();
         },
         [](TArrangementReports& f) {
             EXPECT_FALSE(f.cbIncludePaxAndRooms->isChecked());
             EXPECT_FALSE(f.cbIncludePaxAndRooms->isEnabled());
         }},
        {"PLU on disables place and hall name", "aArrangementReportsFirmday",
         [](TArrangementReports& f) {
             f.cbShowPLU->setChecked(false);
             f.cbShowPLU->click();
         },
         [](TArrangementReports& f) {
             EXPECT_FALSE(f.cbShowPlaceText->isEnabled());
             EXPECT_FALSE(f.cbShowHallName1->isEnabled());
         }},
        {"page-button captions follow the sort", "aArrangementReportsResFirmTime", [](TArrangementReports& f) { f.rbSortByStaff->click(); },
         [](TArrangementReports& f) {
             EXPECT_EQ(f.sbPagePerDay->text(), S("Page per Staff"));
             f.rbHallnumber->click();
             EXPECT_EQ(f.sbPagePerDay->text(), S("Page per Hall"));
             f.rbAlphabetical->click();
             EXPECT_EQ(f.sbPagePerDay->text(), S("Page per day"));
         }},
        {"arrival-time sorts name their page button", "aArrangementReportsArrTime", [](TArrangementReports& f) { f.rbArrTimeSortByRef->click(); },
         [](TArrangementReports& f) {
             EXPECT_EQ(f.sbPagePerDay->text(), S("Page per Ref."));
             f.rbArrTimeHallDateTime->click();
             EXPECT_EQ(f.sbPagePerDay->text(), S("Page per Hall"));
         }},
        {"ware groups off releases and hides page per ware group", "aArrangementReportsWareTime",
         [](TArrangementReports& f) {
             f.sbPagePer->setChecked(true);
             f.cbIncludeWaregroups->click();
         },
         [](TArrangementReports& f) {
             EXPECT_FALSE(f.sbPagePer->isChecked());
             EXPECT_TRUE(f.sbPagePer->isHidden());
         }},
        {"the default statuses", "aArrangementReportsWareTime",
         [](TArrangementReports& f) {
             f.bbtnSelectAllStatus->click();
             f.bbtnDefaultStatus->click();
         },
         [](TArrangementReports& f) {
             EXPECT_EQ(f.GetStatusCSV(), S("0,1,2,4,5"));
             EXPECT_TRUE(f.GetStatusCriteriaText().startsWith(S("Status criteria: Confirmed, Tentativ, Provisional, Guaranteed, In-House")));
             f.bbtnDeselectAllStatus->click();
             EXPECT_EQ(f.GetStatusCSV(), QString());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TArrangementReports* form = Open(c.Action);
        ASSERT_NE(form, nullptr);
        c.Do(*form);
        c.Check(*form);
    }
}

TEST_F(ArrangementReportsWindowTest, TomorrowSetsThePeriodAndCallsEachCallbackOnce)
{
    TArrangementReports* form = Open("aArrangementReportsArrTime");
    ASSERT_NE(form, nullptr);
    int from = 0, to = 0, text = 0;
    TDateTime fromDate, toDate;
    form->OnUpdateFromDate = [&](QObject*, TDateTime d) { ++from; fromDate = d; };
    form->OnUpdateToDate = [&](QObject*, TDateTime d) { ++to; toDate = d; };
    form->OnUpdateDateText = [&](QObject*) { ++text; };
    form->bbtnTomorrow->click();
    const TDateTime tomorrow = IncDay(THotelSetupTX::SystemDateGet(), 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_EQ(text, 1);
    EXPECT_EQ(double(fromDate), double(tomorrow));
    EXPECT_EQ(double(toDate), double(tomorrow));
    EXPECT_EQ(form->lblFromDate->text(), DateToStr(tomorrow));
    EXPECT_EQ(form->lblToDate->text(), DateToStr(tomorrow));
    EXPECT_EQ(double(form->GetFromDate()), double(tomorrow));
}

TEST_F(ArrangementReportsWindowTest, TheReferenceFieldTakesDigitsAndItsNextKeyShowsAllArrangements)
{
    TArrangementReports* form = Open("aArrangementReportsFirmday");
    ASSERT_NE(form, nullptr);
    form->ReferenceNumber_Mask->setFocus();
    // The first digit into an empty field switches nothing; letters, slash and comma do not pass.
    QTest::keyClicks(form->ReferenceNumber_Mask, S("1"));
    EXPECT_FALSE(form->sbAllArrangement->isChecked());
    QTest::keyClicks(form->ReferenceNumber_Mask, S("a/,2"));
    EXPECT_EQ(form->ReferenceNumber_Mask->text(), S("12"));
    EXPECT_TRUE(form->sbAllArrangement->isChecked());
    EXPECT_TRUE(form->rbSortByFirmDay->isChecked());
}

TEST_F(ArrangementReportsWindowTest, AReferenceFromTheMainWindowFillsTheFieldAndShowsAllArrangements)
{
    SetSetting(TSetting::hsShowSplashForArrReports, S("0"));
    TArrangementReports* plain = Open("aArrangementReportsFirmday");
    ASSERT_NE(plain, nullptr);
    TCommunicationRecord record;
    record.Action = TCommunicationAction::caReportFirmDay;
    record.ReferenceNumberStr = S("4711");
    record.CustomerNumber = -1;
    Main->WMCopyData(record.Serialize());
    QTRY_VERIFY(qobject_cast<TArrangementReports*>(Main->ActiveChild()) && Main->ActiveChild() != plain);
    auto* requested = qobject_cast<TArrangementReports*>(Main->ActiveChild());
    EXPECT_EQ(requested->ReferenceNumber_Mask->text(), S("4711"));
    EXPECT_TRUE(requested->sbAllArrangement->isChecked());
    EXPECT_TRUE(requested->rbSortByFirmDay->isChecked());
    EXPECT_EQ(requested->focusWidget(), requested->ReferenceNumber_Mask);
}

// --- the stored criteria

TEST_F(ArrangementReportsWindowTest, WritingAndReadingRestoresEveryKeyForEachKind)
{
    SetSetting(TSetting::hsUseDepTimeInArrangement, S("1"));
    SetSetting(TSetting::hsArrangementPriorityEnabled, S("1"));
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Action);
        TArrangementReports* form = Open(c.Action);
        ASSERT_NE(form, nullptr);
        // Away from the defaults, as the user gets there: the groups of the shown ware types,
        // one group unticked (its wares go), one ware unticked.
        form->LoadWareGroups(1, -1);
        ASSERT_GT(form->clWareGroup->Count(), 1);
        ClickItem(*form->clWareGroup, form->clWareGroup->Objects(form->clWareGroup->Count() - 1), false);
        ASSERT_GT(form->clWare->Count(), 1);
        ASSERT_GT(form->clDepartment->Count(), 1);
        form->clDepartment->SetChecked(0, false);
        form->clWare->SetChecked(0, false);
        TCheckListBoxCL::SetAllChecked(form->rzclUser, false);
        form->rzclUser->SetChecked(1, true);
        form->cbPriority->SetChecked(1, false);
        if (!form->cxcbHallRessourceType->isHidden())
            RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("1,3"));
        form->teFromTime->setTime(QTime(8, 30));
        form->teToTime->setTime(QTime(17, 0));
        form->SpinEditExtraLines->setValue(3);
        form->sbPagePerDay->setChecked(true);
        form->sbAllArrangement->setChecked(true);
        form->dtpCreateModDateFrom->setDate(QDate(2025, 1, 2));
        const auto state = [form] {
            QStringList s{TCheckListBoxCL::GetCheckedObjects(form->clDepartment, false),
                          TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, false),
                          TCheckListBoxCL::GetCheckedObjects(form->clWare, false),
                          TCheckListBoxCL::GetCheckedObjects(form->rzclUser, true),
                          RoomListReportParts::CheckedIndexesCSV(*form->cbPriority),
                          RoomListReportParts::CheckedIndexesCSV(*form->cxcbWareType),
                          form->teFromTime->text(),
                          form->teToTime->text(),
                          QString::number(form->SpinEditExtraLines->value()),
                          QString::number(form->sbPagePerDay->isChecked()),
                          QString::number(form->sbAllArrangement->isChecked()),
                          form->dtpCreateModDateFrom->date().toString(Qt::ISODate),
                          form->dtpCreateModDateTo->date().toString(Qt::ISODate)};
            if (!form->cxcbHallRessourceType->isHidden())
                s << RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType);
            return s;
        };
        const QStringList before = state();
        TPropSaveFile& file = *form->PropSaveFile();
        form->PropSaveMain()->SaveProperties();
        // The keys in their order; the "Selected" keys and the ware-type codes for automation.
        QStringList keys;
        if (c.Kind == K::artFirm_Day)
            keys << S("HallRessourceType");
        keys << S("PriorityItems") << S("FromTime") << S("ToTime") << S("WareType") << S("WareTypeCSV") << S("Departments")
             << S("DepartmentsSelected") << S("WareGroupsABC") << S("WareGroupsNO") << S("WareGroups") << S("WareGroupsSelected")
             << S("WareABC") << S("WareNo") << S("Ware") << S("WareSelected") << S("PagePerDay") << S("PPDay") << S("AllArrangement")
             << S("User") << S("ExtraLines") << S("CreateModDateFrom") << S("CreateModDateTo");
        EXPECT_EQ(file.Keys(Section), keys);
        EXPECT_EQ(file.ReadString(Section, S("WareTypeCSV"), {}), S("0"));
        EXPECT_EQ(file.ReadString(Section, S("WareType"), {}), S("Ware"));
        EXPECT_EQ(file.ReadString(Section, S("PriorityItems"), {}), S("1"));
        EXPECT_EQ(file.ReadString(Section, S("DepartmentsSelected"), {}), TCheckListBoxCL::GetCheckedObjects(form->clDepartment, true));
        EXPECT_EQ(file.ReadString(Section, S("WareGroupsSelected"), {}), TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true));
        EXPECT_EQ(file.ReadString(Section, S("WareSelected"), {}), TCheckListBoxCL::GetCheckedObjects(form->clWare, true));
        EXPECT_EQ(file.ReadInteger(Section, S("CreateModDateFrom"), 0), RoomListReportParts::DayNumber(DateTimeFromQDate(QDate(2025, 1, 2))));
        // The defaults, then the stored criteria back.
        form->RestoreSettings();
        form->cxcbWareType->SetUnCheckedAll();
        form->SpinEditExtraLines->setValue(0);
        ASSERT_NE(state(), before);
        form->PropSaveMain()->ReadProperties();
        EXPECT_EQ(state(), before);
    }
}

TEST_F(ArrangementReportsWindowTest, TheResetTurnsTheArrivalTimeNotesOffAndTheOtherKindsOn)
{
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Action);
        TArrangementReports* form = Open(c.Action);
        ASSERT_NE(form, nullptr);
        const bool on = c.Kind != K::artArr_Time;
        for (QCheckBox* t : {form->cbShowResNotes, form->cbShowArrangementNotes, form->cbShowSalesNote})
            EXPECT_EQ(t->isChecked(), on) << t->objectName().toStdString();
        EXPECT_TRUE(form->cbIncludeNotes->isChecked());
        EXPECT_TRUE(form->cbShowPrice->isChecked());
        EXPECT_TRUE(form->spdbtnWareGroupsNo->isChecked());
        EXPECT_TRUE(form->rbArrTimeHallTime->isChecked());
        EXPECT_TRUE(form->rbAlphabetical->isChecked());
        EXPECT_EQ(Objects(*form->rzclUser, true), Objects(*form->rzclUser));
    }
}

TEST_F(ArrangementReportsWindowTest, StoredListsKeepLaterItemsCheckedAndNoUserKeyChecksNobody)
{
    TArrangementReports* form = Open("aArrangementReportsWareTime");
    ASSERT_NE(form, nullptr);
    TPropSaveFile& file = *form->PropSaveFile();
    form->PropSaveMain()->SaveProperties();
    file.DeleteKey(Section, S("User"));
    // A department made after the settings were written.
    const int department = QueryInt(S("SELECT MAX(PK_Department) FROM Departments")) + 1;
    Execute(S("INSERT INTO Departments (PK_Department, DepartmentNumber, Name, HotelNumber) VALUES (:P, 99, 'Pop-up bar', 1)"),
            {{S("P"), department}});
    form->HotelsChanged();
    form->clDepartment->SetChecked(form->clDepartment->IndexOfObject(department), false);
    form->PropSaveMain()->ReadProperties();
    EXPECT_EQ(Objects(*form->clDepartment, true).count(department), 1u);
    EXPECT_EQ(Objects(*form->clDepartment, true), Objects(*form->clDepartment));
    ASSERT_GT(form->rzclUser->Count(), 0);
    EXPECT_TRUE(Objects(*form->rzclUser, true).empty());
}

TEST_F(ArrangementReportsWindowTest, KindFourWritesNeitherWareNorDepartmentKeys)
{
    TArrangementReports* form = Open("aArrangementReportsFirmday");
    ASSERT_NE(form, nullptr);
    std::unique_ptr<TArrangementReports> single(TFormVelkado::Create<TArrangementReports>(nullptr, K::artFirm_Day_Single, S("ReportsX")));
    single->SetReportType(K::artFirm_Day_Single);
    EXPECT_FALSE(single->sbAllArrangement->isHidden());
    EXPECT_EQ(single->ReportAutomationReportType(), 0);
    single->PropSaveMain()->SaveProperties();
    const QStringList keys = single->PropSaveFile()->Keys(Section);
    EXPECT_EQ(keys, (QStringList{S("User"), S("ExtraLines"), S("CreateModDateFrom"), S("CreateModDateTo")}));
}

TEST_F(ArrangementReportsWindowTest, AStoredAbcOrderKeepsTheUncheckedGroupsAndWares)
{
    TArrangementReports* form = Open("aArrangementReportsWareTime");
    ASSERT_NE(form, nullptr);
    form->LoadWares();
    ASSERT_GT(form->clWareGroup->Count(), 1);
    const int group = form->clWareGroup->Objects(0);
    // Another group's ware stays listed when the first is unchecked.
    ClickItem(*form->clWareGroup, group, false);
    ASSERT_GT(form->clWare->Count(), 0);
    const int ware = form->clWare->Objects(0);
    form->clWare->SetChecked(0, false);
    form->spdbtnWareGroupsABC->click();
    ASSERT_TRUE(form->spdbtnWareGroupsABC->isChecked());
    ASSERT_FALSE(form->spdbtnWareGroupsNo->isChecked());
    ClickItem(*form->clWareGroup, group, false);
    form->clWare->SetChecked(form->clWare->IndexOfObject(ware), false);
    form->PropSaveMain()->SaveProperties();
    EXPECT_TRUE(form->PropSaveFile()->ReadBool(Section, S("WareGroupsABC"), false));
    // The defaults ("No." down), then the stored Abc order.
    form->RestoreSettings();
    ASSERT_TRUE(form->spdbtnWareGroupsNo->isChecked());
    form->PropSaveMain()->ReadProperties();
    EXPECT_TRUE(form->spdbtnWareGroupsABC->isChecked());
    EXPECT_FALSE(form->spdbtnWareGroupsNo->isChecked());
    EXPECT_FALSE(form->clWareGroup->Checked(form->clWareGroup->IndexOfObject(group)));
    EXPECT_EQ(Objects(*form->clWareGroup, true).size() + 1, Objects(*form->clWareGroup).size());
    // Text order.
    QStringList texts;
    for (int i = 0; i < form->clWareGroup->Count(); ++i)
        texts << form->clWareGroup->Items(i);
    QStringList sorted = texts;
    sorted.sort();
    EXPECT_EQ(texts, sorted);
    const int index = form->clWare->IndexOfObject(ware);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(form->clWare->Checked(index));
}

TEST_F(ArrangementReportsWindowTest, StoredPrioritiesComeBackOnALaterLoadNotInTheCreation)
{
    SetSetting(TSetting::hsArrangementPriorityEnabled, S("1"));
    TArrangementReports* form = Open("aArrangementReportsArrTime");
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbPriority->isHidden());
    form->cbPriority->SetChecked(2, false);
    form->SaveSettings();
    TArrangementReports* again = Open("aArrangementReportsArrTime");
    ASSERT_NE(again, nullptr);
    // The read inside the creation met a hidden combo.
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*again->cbPriority), S("0,1,2"));
    again->LoadSettings();
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*again->cbPriority), S("0,1"));
}

// --- two hotels

class ArrangementReportsTwoHotelsTest : public ArrangementReportsWindowTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }
};

TEST_F(ArrangementReportsTwoHotelsTest, ASecondHotelReloadsDepartmentsGroupsAndWares)
{
    for (const char* separate : {"0", "1"}) {
        SCOPED_TRACE(separate);
        SetSetting(TSetting::hsSeparateEconomyByStaffDep, S(separate));
        THotelSetupTX::CacheClear(false);
        TArrangementReports* form = Open("aArrangementReportsWareTime");
        ASSERT_NE(form, nullptr);
        ASSERT_FALSE(form->HotelPanel->isHidden());
        ASSERT_EQ(form->CheckedHotels(), S("1"));
        // The signed-in hotel's groups: the second hotel's own group is not among them.
        form->btnHotelsNone->click();
        EXPECT_EQ(Objects(*form->clWareGroup).count(SecondHotelGroup), 0u);
        ClickItem(*form->clHotelList, 2, true);
        EXPECT_EQ(form->CheckedHotels(), S("1,2"));
        const std::set<int> departments =
            *separate == '1' ? Ints(S("SELECT FK_Department FROM PersonelDepartmentsXtab WHERE UserIDNumber = :U"), {{S("U"), UserId(S(Manager))}})
                             : Ints(S("SELECT PK_Department FROM Departments WHERE HotelNumber IN (1, 2)"));
        EXPECT_EQ(Objects(*form->clDepartment), departments);
        EXPECT_EQ(Objects(*form->clDepartment, true), departments);
        const std::set<int> groups = Objects(*form->clWareGroup);
        EXPECT_EQ(groups.count(SecondHotelGroup), 1u);
        for (int payment : Ints(S("SELECT WareGroupNumber FROM Waregroups WHERE Payment = 1")))
            EXPECT_EQ(groups.count(payment), 0u) << payment;
        EXPECT_EQ(Objects(*form->clWare), WaresOfGroups(groups));
        // "None" keeps the signed-in hotel.
        form->btnHotelsNone->click();
        EXPECT_EQ(form->CheckedHotels(), S("1"));
        EXPECT_EQ(Objects(*form->clWareGroup).count(SecondHotelGroup), 0u);
        form->btnHotelsAll->click();
        EXPECT_EQ(form->CheckedHotels(), S("1,2"));
        // The hotels handed in are ticked exactly.
        form->SetHotelNumberCSV(S("2"));
        EXPECT_EQ(form->CheckedHotels(), S("2"));
    }
}

}   // namespace
