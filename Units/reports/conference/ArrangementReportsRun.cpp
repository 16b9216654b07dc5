// The arrangement report window's run: the criteria into the line query, the firms, rooms
// and halls of a firm/day run, the orders of the datasets and the layout the kind chooses.
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }
using K = TSubReportType;

// The longest guest part of a reference that is read.
constexpr int GuestPartLength = 255;
// The progress position of a firm/day run for one reservation.
constexpr int ProgressFull = 100;

int NumberOrZero(const QString& AText)
{
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The arrival-time orders: a row per main sort, its variants with priority, by ware
// group and number, by last name, and otherwise.
struct TArrTimeRow {
    const char* P;
    const char* W;
    const char* L;
    const char* Other;
};
const TArrTimeRow ArrTimeTime{"Date;OrderCol;Priority;Time;WareText;ShownName;ReferenceNumber",
                              "Date;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName;ReferenceNumber",
                              "Date;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;WareText;ReferenceNumber",
                              "Date;OrderCol;Time;WareText;ShownName;ReferenceNumber"};
const TArrTimeRow TimeRef{"Date;OrderCol;Priority;Time;ReferenceNumber;WareText;ShownName",
                          "Date;OrderCol;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName",
                          "Date;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName",
                          "Date;OrderCol;Time;ReferenceNumber;WareText;ShownName"};
const TArrTimeRow StaffTime{"Date;StaffHall;OrderCol;Priority;Time;ReferenceNumber;WareText;ShownName",
                            "Date;StaffHall;OrderCol;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName",
                            "Date;StaffHall;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName",
                            "Date;StaffHall;OrderCol;Time;ReferenceNumber;WareText;ShownName"};
const TArrTimeRow SortByRef{"ReferenceNumber;Date;OrderCol;Priority;Time;WareText;ShownName",
                            "ReferenceNumber;Date;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName",
                            "ReferenceNumber;Date;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName",
                            "ReferenceNumber;Date;OrderCol;Time;WareText;ShownName"};
const TArrTimeRow HallName{"Date;HallName;OrderCol;Priority;Time;WareText;ShownName;ReferenceNumber",
                           "Date;HallName;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName;ReferenceNumber",
                           "Date;HallName;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName",
                           "Date;HallName;OrderCol;Time;WareText;ShownName;ReferenceNumber"};
const TArrTimeRow HallNumber{"Date;HallNumber;OrderCol;Priority;Time;WareText;ShownName;ReferenceNumber",
                             "Date;HallNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName;ReferenceNumber",
                             "Date;HallNumber;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;ReferenceNumber;WareText;ShownName",
                             "Date;HallNumber;OrderCol;Time;WareText;ShownName;ReferenceNumber"};
const TArrTimeRow MainCourseRef{"Date;ReferenceNumber;OrderCol;Priority;Time;WareText;ShownName",
                                "Date;ReferenceNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName",
                                "Date;ReferenceNumber;OrderCol;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName",
                                "Date;ReferenceNumber;OrderCol;Time;WareText;ShownName"};
const TArrTimeRow MainCourseRefTime{"Date;OrderCol;ReferenceNumber;Priority;Time;WareText;ShownName",
                                    "Date;OrderCol;ReferenceNumber;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName",
                                    "Date;OrderCol;ReferenceNumber;LastName;FirstName;WareGroupSortNumber;WareSortNumber;Time;WareText;ShownName",
                                    "Date;OrderCol;ReferenceNumber;Time;WareText;ShownName"};

}   // namespace

TArrangementReports::TReference TArrangementReports::SplitReference(const QString& AText, bool AFirmDay)
{
    TReference r;
    const QString text = AText.trimmed();
    if (!AFirmDay && text.isEmpty()) {
        r.Reference = -1;
        r.Guest = 0;
        return r;
    }
    const int slash = int(text.indexOf(QLatin1Char('/')));
    if (slash < 0) {
        r.Reference = NumberOrZero(text);
        r.Guest = AFirmDay ? 0 : -1;
        return r;
    }
    r.Reference = NumberOrZero(text.left(slash));
    r.Guest = NumberOrZero(text.mid(slash + 1, GuestPartLength));
    return r;
}

double TArrangementReports::RunVATFactor() const { return cbCalcWithVATFactor->isChecked() ? VATFactor() : 1.0; }

QString TArrangementReports::ArrLinesIndex() const
{
    const bool p = !cbPriority->isHidden() && cbArrLinesSortByPriority->isChecked();
    const bool w = rbArrLinesWareGrpNumber->isChecked();
    const bool l = rbLastNameArrtime->isChecked();
    switch (FReportType) {
    case K::artFirm_Day:
    case K::artFirm_Day_Single:
        return S(p   ? "Date;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber"
                 : w ? "Date;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareNumber"
                     : "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber");
    case K::artWareGrp_Time: {
        const char* order = nullptr;
        const bool groups = cbIncludeWaregroups->isChecked();
        if (rbSortNumber->isChecked())
            order = p ? "Date;WareGroupSortNumber;WareSortNumber;OrderCol;WareText;Priority;Time;"
                      : "Date;WareGroupSortNumber;WareSortNumber;OrderCol;WareText;Time;";
        else if (rbSortAlpha->isChecked())
            order = p ? "Date;WareGroupSortNumber;WareText;OrderCol;Priority;Time;" : "Date;WareGroupSortNumber;WareText;OrderCol;Time;";
        else if (rbSortTime->isChecked() || !groups)
            order = p ? "Date;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber;" : "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber;";
        else
            order = p ? "Date;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber;WareText;"
                      : "Date;OrderCol;Time;WareGroupSortNumber;WareSortNumber;WareText;";
        return S(order) + (rbFirstName->isChecked() ? S("ShownName;") : S("LastName;FirstName;")) + S("ReferenceNumber");
    }
    case K::artArr_Time: {
        const TArrTimeRow* row = &HallNumber;
        if (rbArrTimeTime->isChecked())
            row = &ArrTimeTime;
        else if (cbTimeRef->isChecked())
            row = &TimeRef;
        else if (cbStaffTime->isChecked())
            row = &StaffTime;
        else if (rbArrTimeSortByRef->isChecked())
            row = &SortByRef;
        else if (rbArrTimeHallDateTime->isChecked())
            row = cbShowHallName->isChecked() || FUseTime ? &HallName : &HallNumber;
        else if (rbMainCourseRef->isChecked())
            row = &MainCourseRef;
        else if (rbMainCourseRefTime->isChecked())
            row = &MainCourseRefTime;
        return S(p ? row->P : w ? row->W : l ? row->L : row->Other);
    }
    case K::artRes_Firm_Time:
        if (rbAlphabetical->isChecked() || rbSortByStaff->isChecked() || rbResFirmTimeArrDateSort->isChecked()) {
            if (rbResFirmTimeArrDateSort->isChecked())
                return S("Date;FirstArrlineTime;ShownName;ReferenceNumber;OrderCol;Time;WareGroupSortNumber;WareSortNumber");
            if (p)
                return S("Date;ShownName;ReferenceNumber;OrderCol;Priority;Time;WareGroupSortNumber;WareSortNumber");
            if (w)
                return S("Date;ShownName;ReferenceNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareGroupSortNumber;WareSortNumber");
            if (rbSortByStaff->isChecked())
                return S("Date;UserIdCode;ShownName;ReferenceNumber;OrderCol;WareGroupSortNumber;WareSortNumber;Time;WareGroupSortNumber;"
                         "WareSortNumber");
            return S("Date;ShownName;ReferenceNumber;OrderCol;Time;WareGroupSortNumber;WareSortNumber");
        }
        return S(p   ? "HallNumber;Date;Priority;Time;WareGroupSortNumber;WareSortNumber;WareText"
                 : w ? "HallNumber;Date;WareGroupSortNumber;WareSortNumber;Time;WareGroupSortNumber;WareSortNumber;WareText"
                     : "HallNumber;Date;Time;WareGroupSortNumber;WareSortNumber;WareText");
    default:
        return QString();
    }
}

QString TArrangementReports::FirmListIndex() const
{
    if (rbSortByFirmDay->isChecked())
        return S("LastName;ArrivalDateTime");
    if (rbSortByFirmDayDate->isChecked())
        return S("ArrivalDateTime;LastName");
    return S("Date;ArrivalDateTime;LastName");
}

QString TArrangementReports::ChosenLayoutName() const
{
    const bool land = rblandscape->isChecked();
    switch (FReportType) {
    case K::artWareGrp_Time:
        return S("ppWareGrpTimeReport");
    case K::artArr_Time:
        return land ? S("ppLArrTime") : S("ppArrTimeReport");
    case K::artRes_Firm_Time:
        return land ? S("ppLFirmResTimeReport") : S("ppFirmResTimeReport");
    case K::artFirm_Day:
        if (rbSortByDayFirm->isChecked())
            return land ? S("ppDayFirmLand") : S("ppDayFirm");
        if (sbPPDay->isChecked())
            return land ? S("ppFirmDayReportPPDLand") : S("ppFirmDayReportPPD");
        return land ? S("ppFirmDayReportLand") : S("ppFirmDayReport");
    default:
        return QString();
    }
}

void TArrangementReports::SetTimeCriteria(TArrangementQuery& AQuery) const
{
    if (!FUseTime)
        return;
    AQuery.WareTypes = FWareTypes;
    // The query stores "00:00" as "23:59".
    AQuery.SetToTime(teToTime->text());
    AQuery.SetFromTime(teFromTime->text());
}

void TArrangementReports::SetQueryCriteria(TArrangementQuery& AQuery) const
{
    AQuery.DepartmentList = PanelDepartment->isHidden() ? QString() : TCheckListBoxCL::GetCheckedObjects(clDepartment, true);
    AQuery.SetWareGroupStr(TCheckListBoxCL::GetCheckedObjects(clWareGroup, true));
    AQuery.SetWareStr(TCheckListBoxCL::GetCheckedObjects(clWare, false));
    AQuery.ReservationTypes = GetReservationTypeSet();
    // The query expands the shown numbers to the halls' keys.
    AQuery.SetHallNumbers(!editHallNumber->isHidden() && FReportType != K::artFirm_Day
                              ? TTStrings::GetNumbers(editHallNumber->text(), QLatin1Char(','), QLatin1Char('-'))
                              : QString());
    AQuery.IncludeReservationStatusCSV = GetStatusCSV();
    AQuery.IncludeLinesWithOutDepartment = cbIncludeWithOutDepartment->isChecked();
}

void TArrangementReports::CreateRoomAndHallLists(int AReference)
{
    RoomList = std::make_unique<TArrangementRoomsList>();
    RoomList->FromDate = GetFromDate();
    RoomList->ToDate = GetToDate();
    RoomList->HotelNumbers = CheckedHotels();
    RoomList->IncludeReservationStatusCSV = GetStatusCSV();
    RoomList->SortByMainCourseRef = rbFirmDayShowMainCourse->isChecked();
    RoomList->GetList(AReference);
    RoomList->SetIndexFieldNames(S("ArrivalDate"));
    HallList = std::make_unique<TArrangementHallsList>();
    HallList->VATFactor = Currency(RunVATFactor());
    HallList->FromDate = GetFromDate();
    HallList->ToDate = GetToDate();
    HallList->IncludeReservationStatusCSV = GetStatusCSV();
    HallList->HotelNumbers = CheckedHotels();
    HallList->IncludeTableSetupNote = cbIncludeTableNote->isChecked();
    if (!cxcbHallRessourceType->isHidden())
        HallList->HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    HallList->GetList(AReference, false);
}

void TArrangementReports::PrepareFirmDayReference()
{
    FirmList = std::make_unique<TArrangementFirms>();
    const TReference reference = SplitReference(ReferenceNumber_Mask->text(), true);
    FReferencenumber = reference.Reference;
    FGuestNumber = reference.Guest;
    FirmList->ReferenceNumber = FReferencenumber;
    FirmList->ReservationTypeSet = GetReservationTypeSet();
    FirmList->IncludeReservationStatusCSV = GetStatusCSV();
    FirmList->HotelNumbers = CheckedHotels();
    FirmList->FromDate = GetFromDate();
    FirmList->ToDate = GetToDate();
    FirmList->SetAllArrangement(sbAllArrangement->isChecked());
    FirmList->PagePerDay = rbSortByDayFirm->isChecked();
    FirmList->SetWareGroupStr(TCheckListBoxCL::GetCheckedObjects(clWareGroup, true));
    FirmList->SetWareStr(TCheckListBoxCL::GetCheckedObjects(clWare, false));
    FirmList->IncludeHallNumberCSV = editHallNumber->text();
    FirmList->SortByMainCourseRef = rbFirmDayShowMainCourse->isChecked();
    FirmList->GetList();
    FirmList->SetIndexFieldNames(FirmListIndex());
    FirmList->First();
    FRowCount = FirmList->RecordCount();
    TVelkadoSplash* splash = Splash();
    if (splash)
        splash->SetMaxPosition(FRowCount);
    if (FirmList->RecordCount() > 0) {
        if (splash) {
            splash->SetCurrentItem(tr("Filling in page %1").arg(1));
            splash->SetCurrentPosition(ProgressFull);
        }
        CreateRoomAndHallLists(FReferencenumber);
    }
    ArrTable->SplashScreen = splash;
    ArrTable->ArrDayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    ArrTable->ReportType = FReportType;
    ArrTable->LimitBetweenDays = !sbAllArrangement->isChecked();
    ArrTable->SetFromDate(GetFromDate());
    ArrTable->SetToDate(GetToDate());
    SetTimeCriteria(*ArrTable);
    ArrTable->IncludeReservationStatusCSV = GetStatusCSV();
    ArrTable->Priority = PriorityStr;
    SetQueryCriteria(*ArrTable);
    ArrTable->SetHallNumbers(QString());
    ArrTable->SortByMainCourseRef = rbFirmDayShowMainCourse->isChecked();
    ArrTable->DoItRef(FReferencenumber, FGuestNumber);
    if (ArrTable->RecordCount() == 0)
        showPreview = false;
    ArrTable->SetIndexFieldNames(ArrLinesIndex());
    ArrTable->First();
}

void TArrangementReports::PrepareFirmDayPeriod()
{
    FirmList = std::make_unique<TArrangementFirms>();
    FirmList->FromDate = GetFromDate();
    FirmList->ToDate = GetToDate();
    FirmList->HotelNumbers = CheckedHotels();
    FirmList->ReservationTypeSet = GetReservationTypeSet();
    FirmList->PagePerDay = rbSortByDayFirm->isChecked();
    FirmList->IncludeReservationStatusCSV = GetStatusCSV();
    FirmList->SetWareGroupStr(TCheckListBoxCL::GetCheckedObjects(clWareGroup, true));
    FirmList->SetWareStr(TCheckListBoxCL::GetCheckedObjects(clWare, false));
    FirmList->IncludeHallNumberCSV = editHallNumber->text();
    FirmList->SortByMainCourseRef = rbFirmDayShowMainCourse->isChecked();
    FirmList->CreatedAfter = cbCreatedAfterDate->isChecked();
    FirmList->ModifiedAfter = cbModifiedAfterDate->isChecked();
    FirmList->CancelledAfter = cbCancelledAfterDate->isChecked();
    FirmList->CreateModAfterDateFrom = DateTimeFromQDate(dtpCreateModDateFrom->date());
    FirmList->CreateModAfterDateTo = DateTimeFromQDate(dtpCreateModDateTo->date());
    FirmList->MinPax = spedMinPax->value();
    FirmList->MaxPax = spedMaxPax->value();
    FirmList->GetList();
    ReportProgress::CheckCancel(*this);
    if (FirmList->RecordCount() == 0)
        showPreview = false;
    ArrTable->SetFromDate(GetFromDate());
    ArrTable->SetToDate(GetToDate());
    SetTimeCriteria(*ArrTable);
    ArrTable->SetHotelNumbers(CheckedHotels());
    ArrTable->SplashScreen = Splash();
    SetQueryCriteria(*ArrTable);
    ArrTable->ArrDayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    ArrTable->LimitBetweenDays = !sbAllArrangement->isChecked();
    ArrTable->ReportType = FReportType;
    ArrTable->Priority = PriorityStr;
    ArrTable->SortByMainCourseRef = rbFirmDayShowMainCourse->isChecked();
    if (rbSortByDayFirm->isChecked()) {
        FirmList->SetIndexFieldNames(S("Date;LastName;ArrivalDateTime"));
        FirmList->First();
        ArrTable->SpecialSeriesOfReferenceNumbers.clear();
        ArrTable->DoItRef(-1, 0);
        showPreview = true;
    } else {
        FirmList->SetIndexFieldNames(FirmListIndex());
        QStringList references;
        for (FirmList->First(); !FirmList->Eof(); FirmList->Next())
            references << FirmList->FieldByName(S("ReferenceNumber"))->AsString();
        FirmList->First();
        FRowCount = FirmList->RecordCount();
        ArrTable->SpecialSeriesOfReferenceNumbers = references.join(QLatin1Char(','));
        ArrTable->DoIt(true);
    }
    ArrTable->SetIndexFieldNames(ArrLinesIndex());
    CreateRoomAndHallLists(0);
    if (rbFirmDayShowMainCourse->isChecked()) {
        FirmList->SetFilter(S("IsMainCourse = 1"));
        FirmList->SetFiltered(true);
    }
}

void TArrangementReports::PrepareLists()
{
    TArrangementQuery& q = *ArrTable;
    q.SetFromDate(GetFromDate());
    q.SetToDate(GetToDate());
    SetTimeCriteria(q);
    q.SetHotelNumbers(CheckedHotels());
    SetQueryCriteria(q);
    q.ArrDayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    q.LimitBetweenDays = !sbAllArrangement->isChecked();
    q.ShowExtendedNameInfo = cbExtendedNameInfo->isChecked();
    q.HallAsShownName = rbHallnumber->isChecked();
    q.Priority = PriorityStr;
    q.IncludeNotes = cbIncludeNotes->isChecked();
    q.SortByLastName = rbLastName->isChecked();
    q.ShowAdultsFromConf = !cbShowDeposit->isHidden() && cbShowDeposit->isChecked();
    q.IncludeNameListRes = cbShowNameListRes->isChecked();
    q.UserIdNumberCSV = TCheckListBoxCL::GetCheckedObjects(rzclUser, true);
    q.WareTextFromWare = FReportType == K::artWareGrp_Time && (rbSortNumber->isChecked() || rbSortTimeWareNumber->isChecked());
    q.SortByMainCourseRef = FReportType == K::artWareGrp_Time   ? rbWareGrpTimeCourse->isChecked()
                            : FReportType == K::artRes_Firm_Time ? rbResFirmTimeSortByMainCourse->isChecked()
                                                                 : rbMainCourseRef->isChecked() || rbMainCourseRefTime->isChecked();
    const TReference reference =
        ReferenceNumber_Mask->isHidden() ? TReference{-1, 0} : SplitReference(ReferenceNumber_Mask->text(), false);
    q.ReferenceNumber = reference.Reference;
    q.GuestNumber = reference.Guest;
    q.DoIt(false);
    FRowCount = q.RecordCount();
    q.SetIndexFieldNames(ArrLinesIndex());
}

void TArrangementReports::PrepareOutput()
{
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("arrangement")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->SetCenterOver(this);
        splash->show();
        splash->repaint();
    }
    PriorityStr.clear();
    if (!cbPriority->isHidden()) {
        QStringList unchecked;
        for (int i = 0; i < cbPriority->Count(); ++i)
            if (!cbPriority->IsChecked(i))
                unchecked << cbPriority->Items().value(i);
        PriorityStr = unchecked.join(QLatin1Char(','));
    }
    FReferencenumber = 0;
    // A period run after a guest's run prints no guest.
    FGuestNumber = 0;
    FRowCount = 0;
    FirmList.reset();
    if (FReportType == K::artFirm_Day && !ReferenceNumber_Mask->text().isEmpty())
        PrepareFirmDayReference();
    else if (FReportType == K::artFirm_Day)
        PrepareFirmDayPeriod();
    else if (FReportType == K::artWareGrp_Time || FReportType == K::artArr_Time || FReportType == K::artRes_Firm_Time)
        PrepareLists();
    if (FirmList && rbSortByDayFirm->isChecked()) {
        FRowCount = FirmList->RecordCount();
        showPreview = showPreview && FRowCount > 0;
    }
    if (FRowCount > 0 && (FReportType == K::artWareGrp_Time || FReportType == K::artArr_Time || FReportType == K::artRes_Firm_Time))
        ConfigureListLayout(ChosenLayoutName());
    // Every header of the list prints its reservation's data.
    if (FRowCount > 0 && FReportType == K::artRes_Firm_Time)
        ReadHeadData();
    if (FRowCount > 0 && FReportType == K::artFirm_Day) {
        showPreview = showPreview && FirmList && FirmList->RecordCount() > 0;
        if (FirmList)
            FirmList->First();
        if (Layout(ChosenLayoutName()))
            ConfigureFirmDayLayout(ChosenLayoutName());
        // Every firm's header reads its booking's data: once per firm in a run.
        ReadFirmHeadData();
    }
}
