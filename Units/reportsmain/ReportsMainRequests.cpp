// Requests of the suite's other modules: a report to open, with reference or guest numbers
// and a period. A request is kept when it arrives and served when the program is next idle;
// only the latest one is served.
#include "Units/shell/CommunicationRecord.h"
#include "Units/reportsmain/ReportsMainWindow.h"

#include "Units/shell/HolidayCalendar.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTimer>

namespace {

struct TRequestRoute {
    TCommunicationAction Action;
    TMenuButtonPressed Group;
    const char* ReportAction;
    bool SetsPeriod;
    bool MainCourseSearch;
};

constexpr TRequestRoute Routes[] = {
    {TCommunicationAction::caReportRoomsPrice, TMenuButtonPressed::MenuBtn5, "aNamelistReportWithPrice", false, false},
    {TCommunicationAction::caReportRooms, TMenuButtonPressed::MenuBtn5, "aNameListStandard", false, false},
    {TCommunicationAction::caReportLabels, TMenuButtonPressed::MenuBtn5, "aLabels", false, false},
    {TCommunicationAction::caReportNameTags, TMenuButtonPressed::MenuBtn5, "aNameListNametags", false, false},
    {TCommunicationAction::caReportRegistrationCard, TMenuButtonPressed::MenuBtn5, "ARegCardReport", false, false},
    {TCommunicationAction::caReportGroup, TMenuButtonPressed::MenuBtn5, "aNamelistReportWithPrice", true, false},
    {TCommunicationAction::caReportFirmDay, TMenuButtonPressed::MenuBtn4, "aArrangementReportsFirmday", false, false},
    {TCommunicationAction::caReportArrival, TMenuButtonPressed::MenuBtn1, "aFormRoomsArrivalSpecified", true, false},
    {TCommunicationAction::caReportInhouse, TMenuButtonPressed::MenuBtn2, "aRoomInhouse", true, false},
    {TCommunicationAction::caReportDeparture, TMenuButtonPressed::MenuBtn3, "aFormRoomsDepartureSpecified", true, false},
    {TCommunicationAction::caReportBookingStatus, TMenuButtonPressed::MenuBtn11, "aBookingStatus", true, false},
    {TCommunicationAction::caReportOccupancy, TMenuButtonPressed::MenuBtn11, "aOccupencyReport", true, false},
    {TCommunicationAction::caReportWareplan, TMenuButtonPressed::MenuBtn4, "aWareOverview", true, false},
    {TCommunicationAction::caReportWareplanMainCourseRefSearch, TMenuButtonPressed::MenuBtn4, "aWareOverview", true, true},
    {TCommunicationAction::caReportHall, TMenuButtonPressed::MenuBtn2, "aConferenceInHouse", true, false},
    {TCommunicationAction::caReportCleaningList, TMenuButtonPressed::MenuBtn6, "aCleaningListRooms", true, false},
    {TCommunicationAction::caReportCourseReport, TMenuButtonPressed::MenuBtn1, "aArrivalCourse", true, false},
};

// The far day the calendar passes through, so that the request's dates are taken as new.
constexpr int FarDay = 50000;

}   // namespace

void TReportsMain::WMCopyData(const QByteArray& AData)
{
    if (AData.size() != TCommunicationRecord::Size)
        return;
    FPendingRequest = AData;
    FRequestTimer->start();
}

void TReportsMain::ActionMainFormUpdate()
{
    if (FPendingRequest.isEmpty())
        return;
    const std::optional<TCommunicationRecord> record = TCommunicationRecord::Parse(FPendingRequest);
    FPendingRequest.clear();
    if (!record)
        return;
    const TRequestRoute* route = nullptr;
    for (const TRequestRoute& r : Routes)
        if (r.Action == record->Action)
            route = &r;
    if (!route)
        return;
    // Guest numbers reach a search criterion: only a list of whole numbers is taken.
    const std::optional<QString> guests = CommunicationRecord::ParseNumberList(record->GuestNumberCSV);
    if (!guests)
        return;
    FGuestNumberCSV = *guests;
    FShowDepartInt = record->CustomerNumber;
    FReferenceNumberStr = CommunicationRecord::FilterReferenceNumbers(record->ReferenceNumberStr);
    FWarePlanMainCourseSearch = route->MainCourseSearch;
    struct TClear {
        TReportsMain* Main;
        ~TClear()
        {
            Main->FReferenceNumberStr.clear();
            Main->FShowDepartInt = -1;
        }
    } clear {this};
    if (QAction* group = GroupAction(route->Group))
        group->trigger();
    if (const TReportAction* row = ReportCatalogue::Find(QString::fromLatin1(route->ReportAction)))
        ExecuteReportAction(*row);
    if (route->SetsPeriod)
        ApplyRequestPeriod(record->StartDate, record->EndDate);
}

void TReportsMain::ApplyRequestPeriod(TDateTime AStart, TDateTime AEnd)
{
    FCalendar->SetEndDate(TDateTime(FarDay));
    FCalendar->SetDate(TDateTime(FarDay));
    const bool range = FCalendar->MultiSelect();
    FCalendar->SetMultiSelect(true);
    FCalendar->SetDate(AStart);
    FCalendar->SetEndDate(AEnd);
    SetDateText();
    FCalendar->SetMultiSelect(range);
    MonthCalendar1Click();
}

void TReportsMain::ApplyRequestToWindow(const TReportAction& ARow, QWidget* AWindow, bool ABroughtForward)
{
    if (!AWindow)
        return;
    const auto setText = [AWindow](const char* AField, const QString& AText) {
        if (auto* edit = AWindow->findChild<QLineEdit*>(QString::fromLatin1(AField)))
            edit->setText(AText);
    };
    if ((ARow.Flags & TActionFlag::RequestReference) && !FReferenceNumberStr.isEmpty() &&
        (!ABroughtForward || AWindow->property("ReportClass").toString() == QLatin1String(ARow.WindowClass)))
        setText("ReferenceNumber_Mask", FReferenceNumberStr);
    if (ABroughtForward)
        return;
    if ((ARow.Flags & TActionFlag::RequestGuestNumbers) && !FGuestNumberCSV.isEmpty())
        setText("maskedGuest", FGuestNumberCSV);
    if ((ARow.Flags & TActionFlag::RequestShowDepart) && (FShowDepartInt == 0 || FShowDepartInt == 1))
        if (auto* toggle = AWindow->findChild<QAbstractButton*>(QStringLiteral("cbIncludeDepartures")))
            toggle->setChecked(FShowDepartInt == 1);
    if (ARow.Flags & TActionFlag::RequestMainCourse && FWarePlanMainCourseSearch)
        if (QObject* search = AWindow->findChild<QObject*>(QStringLiteral("rgRefSearchType")))
            search->setProperty("ItemIndex", 1);
}
