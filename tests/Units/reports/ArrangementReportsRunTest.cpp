// The arrangement report window's run over the small demo hotel, opened through its catalogue
// actions on the offscreen platform: the orders of the lines for each kind and sort toggle,
// the reference splits of the firm/day and the list kinds, the time span's end, the firms of
// a firm/day run (their orders, the main-course filter, a reference with a guest part), and
// the message of a run that finds nothing.
#include "tests/Units/reports/ReportActionTestSupport.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
using K = TSubReportType;

class ArrangementReportsRunTest : public TReportActionTest {
protected:
    TArrangementReports* Open(const char* AAction) { return OpenThroughAction<TArrangementReports>(AAction); }
    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }
    static void SetPeriod(TArrangementReports& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetToDate(ATo);
        AForm.SetFromDate(AFrom);
    }
    // A run as an output starts it; false when it told the user there is nothing.
    bool Run(TArrangementReports& AForm)
    {
        Messages.clear();
        AnswerMessage(Messages);
        AForm.PrepareNew();
        QCoreApplication::processEvents();
        return Messages.isEmpty();
    }
};

TEST_F(ArrangementReportsRunTest, TheLinesAreOrderedByTheKindAndItsSortToggles)
{
    SetSetting(TSetting::hsArrangementPriorityEnabled, S("1"));
    struct TCase {
        const char* Action;
        std::function<void(TArrangementReports&)> Set;
        const char* Index;
    };
    const auto radio = [](QRadioButton* TArrangementReports::*AButton) {
        return [AButton](TArrangementReports& f) { (f.*AButton)->setChecked(true); };
    };
    const auto priority = [](QRadioButton* TArrangementReports::*AButton) {
        return [AButton](TArrangementReports& f) {
            (f.*AButton)->setChecked(true);
            f.cbArrLinesSortByPriority->setChecked(true);
        };
    };
    const auto lines = [](QRadioButton* TArrangementReports::*AMain, QRadioButton* TArrangementReports::*ALines) {
        return [AMain, ALines](TArrangementReports& f) {
            (f.*AMain)->setChecked(true);
            (f.*ALines)->setChecked(true);
        };
    };
    using F = TArrangementReports;
    const char* ware = "aArrangementReportsWareTime";
    const char* arr = "aArrangementReportsArrTime";
    const char* res = "aArrangementReportsResFirmTime";
    const char* firm = "aArrangementReportsFirmday";
    const TCase cases[] = {
        {firm, radio(&F::rbArrLinesSortByTime), "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber"},
        {firm, radio(&F::rbArrLinesWareGrpNumber), "Date;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareNumber"},
        {firm, priority(&F::rbArrLinesWareGrpNumber), "Date;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber"},
        {ware, radio(&F::rbSortNumber), "Date;WareGroupSortNumber;WareSortNumber;OrderCol;WareText;Time;ShownName;ReferenceNumber"},
        {ware, priority(&F::rbSortNumber), "Date;WareGroupSortNumber;WareSortNumber;OrderCol;WareText;Priority;Time;ShownName;ReferenceNumber"},
        {ware, radio(&F::rbSortAlpha), "Date;WareGroupSortNumber;WareText;OrderCol;Time;ShownName;ReferenceNumber"},
        {ware, priority(&F::rbSortAlpha), "Date;WareGroupSortNumber;WareText;OrderCol;Priority;Time;ShownName;ReferenceNumber"},
        {ware, radio(&F::rbSortTime), "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber;ShownName;ReferenceNumber"},
        {ware, priority(&F::rbSortTime), "Date;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber;ShownName;ReferenceNumber"},
        {ware, radio(&F::rbSortTimeWareNumber), "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber;WareText;ShownName;ReferenceNumber"},
        {ware, priority(&F::rbSortTimeWareNumber),
         "Date;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber;WareText;ShownName;ReferenceNumber"},
        {ware,
         [](F& f) {
             f.rbSortTimeWareNumber->setChecked(true);
             f.cbIncludeWaregroups->setChecked(false);
             f.rbLastName->setChecked(true);
         },
         "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber;LastName;FirstName;ReferenceNumber"},
        {arr, radio(&F::rbArrTimeTime), "Date;OrderCol;Time;WareText;ShownName;ReferenceNumber"},
        {arr, priority(&F::rbArrTimeTime), "Date;OrderCol;Priority;Time;WareText;ShownName;ReferenceNumber"},
        {arr, lines(&F::rbArrTimeTime, &F::rbArrLinesWareGrpNumber),
         "Date;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName;ReferenceNumber"},
        {arr, lines(&F::rbArrTimeTime, &F::rbLastNameArrtime),
         "Date;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;WareText;ReferenceNumber"},
        {arr, radio(&F::cbTimeRef), "Date;OrderCol;Time;ReferenceNumber;WareText;ShownName"},
        {arr, radio(&F::cbStaffTime), "Date;StaffHall;OrderCol;Time;ReferenceNumber;WareText;ShownName"},
        {arr, lines(&F::cbStaffTime, &F::rbLastNameArrtime),
         "Date;StaffHall;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName"},
        {arr, radio(&F::rbArrTimeSortByRef), "ReferenceNumber;Date;OrderCol;Time;WareText;ShownName"},
        {arr, priority(&F::rbArrTimeSortByRef), "ReferenceNumber;Date;OrderCol;Priority;Time;WareText;ShownName"},
        {arr, radio(&F::rbArrTimeHallDateTime), "Date;HallNumber;OrderCol;Time;WareText;ShownName;ReferenceNumber"},
        {arr,
         [](F& f) {
             f.rbArrTimeHallDateTime->setChecked(true);
             f.cbShowHallName->setChecked(true);
         },
         "Date;HallName;OrderCol;Time;WareText;ShownName;ReferenceNumber"},
        {arr, radio(&F::rbArrTimeHallTime), "Date;HallNumber;OrderCol;Time;WareText;ShownName;ReferenceNumber"},
        {arr, lines(&F::rbArrTimeHallTime, &F::rbArrLinesWareGrpNumber),
         "Date;HallNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName;ReferenceNumber"},
        {arr, radio(&F::rbMainCourseRef), "Date;ReferenceNumber;OrderCol;Time;WareText;ShownName"},
        {arr, priority(&F::rbMainCourseRefTime), "Date;OrderCol;ReferenceNumber;Priority;Time;WareText;ShownName"},
        {res, radio(&F::rbAlphabetical), "Date;ShownName;ReferenceNumber;OrderCol;Time;WareGroupSortNumber;WareSortNumber"},
        {res, priority(&F::rbAlphabetical), "Date;ShownName;ReferenceNumber;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber"},
        {res, lines(&F::rbAlphabetical, &F::rbArrLinesWareGrpNumber),
         "Date;ShownName;ReferenceNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareGroupSortNumber;WareSortNumber"},
        {res, radio(&F::rbSortByStaff),
         "Date;UserIdCode;ShownName;ReferenceNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareGroupSortNumber;WareSortNumber"},
        {res, priority(&F::rbResFirmTimeArrDateSort),
         "Date;FirstArrlineTime;ShownName;ReferenceNumber;OrderCol;Time;WareGroupSortNumber;WareSortNumber"},
        {res, radio(&F::rbHallnumber), "HallNumber;Date;Time;WareGroupSortNumber;WareSortNumber;WareText"},
        {res, priority(&F::rbResFirmTimeSortByMainCourse), "HallNumber;Date;Priority;Time;WareGroupSortNumber;WareSortNumber;WareText"},
        {res, lines(&F::rbHallnumber, &F::rbArrLinesWareGrpNumber),
         "HallNumber;Date;WareGroupSortNumber;WareSortNumber;Time;WareGroupSortNumber;WareSortNumber;WareText"},
    };
    const char* opened = nullptr;
    TArrangementReports* form = nullptr;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Index);
        if (!opened || qstrcmp(opened, c.Action) != 0) {
            form = Open(c.Action);
            opened = c.Action;
        }
        ASSERT_NE(form, nullptr);
        form->cbArrLinesSortByPriority->setChecked(false);
        form->rbArrLinesSortByTime->setChecked(true);
        form->cbIncludeWaregroups->setChecked(true);
        form->cbShowHallName->setChecked(false);
        form->rbFirstName->setChecked(true);
        c.Set(*form);
        EXPECT_EQ(form->ArrLinesIndex(), S(c.Index));
        // Without the priority combo the priority toggle orders nothing.
        if (form->cbArrLinesSortByPriority->isChecked()) {
            form->cbPriority->hide();
            EXPECT_FALSE(form->ArrLinesIndex().contains(S("Priority"))) << form->ArrLinesIndex().toStdString();
            form->cbPriority->show();
        }
    }
}

TEST_F(ArrangementReportsRunTest, ReferencesSplitAtTheFirstSlash)
{
    const struct {
        const char* Text;
        bool FirmDay;
        int Reference, Guest;
    } cases[] = {
        {"4711", true, 4711, 0},         {"4711/2", true, 4711, 2},   {"4711/x", true, 4711, 0}, {"abc", true, 0, 0},
        {"4711/2/3", true, 4711, 0},     {"", true, 0, 0},            {"4711", false, 4711, -1}, {"4711/2", false, 4711, 2},
        {"", false, -1, 0},              {"  ", false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(S(c.Text)).arg(c.FirmDay).toStdString());
        const TArrangementReports::TReference r = TArrangementReports::SplitReference(S(c.Text), c.FirmDay);
        EXPECT_EQ(r.Reference, c.Reference);
        EXPECT_EQ(r.Guest, c.Guest);
    }
}

TEST_F(ArrangementReportsRunTest, ARunHandsTheQueryItsCriteriaAndTellsWhenNothingMatches)
{
    SetSetting(TSetting::hsUseDepTimeInArrangement, S("1"));
    TArrangementReports* form = Open("aArrangementReportsArrTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-7), Day(7));
    form->teFromTime->setTime(QTime(6, 0));
    form->cbCalcWithVATFactor->setChecked(true);
    form->ReferenceNumber_Mask->setText(S("4711"));
    Run(*form);
    ASSERT_NE(form->ArrTable, nullptr);
    EXPECT_EQ(form->ArrTable->ToTime(), S("23:59"));
    EXPECT_EQ(form->ArrTable->FromTime(), S("06:00"));
    EXPECT_EQ(form->ArrTable->ReferenceNumber, 4711);
    EXPECT_EQ(form->ArrTable->GuestNumber, -1);
    EXPECT_EQ(double(form->ArrTable->VATFactor), TArrangementReports::VATFactor());
    EXPECT_EQ(form->ArrTable->ReportType, K::artArr_Time);
    form->ReferenceNumber_Mask->clear();
    form->cbCalcWithVATFactor->setChecked(false);
    Run(*form);
    EXPECT_EQ(form->ArrTable->ReferenceNumber, -1);
    EXPECT_EQ(form->ArrTable->GuestNumber, 0);
    EXPECT_EQ(double(form->ArrTable->VATFactor), 1.0);
    // Years ahead nothing is booked.
    SetPeriod(*form, Day(3000), Day(3002));
    EXPECT_FALSE(Run(*form));
    EXPECT_EQ(Messages, QStringList{S("There are no arrangements in selected criteria.")});
    EXPECT_TRUE(form->DepositList.empty());
}

TEST_F(ArrangementReportsRunTest, AFirmDayRunListsItsFirmsInTheChosenOrderAndAGuestReferenceReadsThatGuest)
{
    TArrangementReports* form = Open("aArrangementReportsFirmday");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-3), Day(3));
    const struct {
        QRadioButton* TArrangementReports::*Sort;
        const char* Index;
    } orders[] = {{&TArrangementReports::rbSortByFirmDay, "LastName;ArrivalDateTime"},
                  {&TArrangementReports::rbSortByFirmDayDate, "ArrivalDateTime;LastName"},
                  {&TArrangementReports::rbSortByDayFirm, "Date;LastName;ArrivalDateTime"}};
    int reference = 0;
    for (const auto& o : orders) {
        SCOPED_TRACE(o.Index);
        (form->*o.Sort)->click();
        Run(*form);
        ASSERT_NE(form->FirmList, nullptr);
        EXPECT_EQ(form->FirmList->IndexFieldNames(), S(o.Index));
        ASSERT_GT(form->FirmList->RecordCount(), 0);
        EXPECT_TRUE(form->showPreview);
        EXPECT_EQ(form->ChosenLayoutName(), o.Sort == &TArrangementReports::rbSortByDayFirm ? S("ppDayFirm") : S("ppFirmDayReport"));
        ASSERT_NE(form->RoomList, nullptr);
        ASSERT_NE(form->HallList, nullptr);
        reference = form->FirmList->FieldByName(S("ReferenceNumber"))->AsInteger();
    }
    // The main-course filter keeps the flagged firms only.
    form->rbFirmDayShowMainCourse->setChecked(true);
    Run(*form);
    ASSERT_NE(form->FirmList, nullptr);
    EXPECT_EQ(form->FirmList->Filter(), S("IsMainCourse = 1"));
    EXPECT_TRUE(form->FirmList->Filtered());
    for (form->FirmList->First(); !form->FirmList->Eof(); form->FirmList->Next())
        EXPECT_EQ(form->FirmList->FieldByName(S("IsMainCourse"))->AsInteger(), 1);
    // One reservation, and then one of its guests.
    form->rbSortByFirmDay->click();
    form->ReferenceNumber_Mask->setText(QString::number(reference));
    Run(*form);
    EXPECT_EQ(form->FReferencenumber, reference);
    EXPECT_EQ(form->FGuestNumber, 0);
    ASSERT_EQ(form->FirmList->RecordCount(), 1);
    EXPECT_EQ(form->FirmList->FieldByName(S("ReferenceNumber"))->AsInteger(), reference);
    EXPECT_EQ(form->ArrTable->UsedReferenceNumber(), reference);
    form->ReferenceNumber_Mask->setText(QStringLiteral("%1/1").arg(reference));
    Run(*form);
    EXPECT_EQ(form->FReferencenumber, reference);
    EXPECT_EQ(form->FGuestNumber, 1);
    form->rblandscape->setChecked(true);
    form->sbPPDay->setChecked(true);
    EXPECT_EQ(form->ChosenLayoutName(), S("ppFirmDayReportPPDLand"));
}

}   // namespace
