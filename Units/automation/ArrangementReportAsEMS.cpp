#include "Units/automation/ArrangementReportAsEMS.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/GUITL.h"
#include "Units/dataclasses/UISettingFX.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QScopeGuard>
#include <QStringList>
#include <array>
#include <utility>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The exported columns, in file order.
const char* const ExportedColumns = "ArrangementLineNumber,ReferenceNumber,GuestNumber,Time,DepartureTime,Pieces,WareText,HallNumber,"
                                    "HallName,Status,ArrName,ShownName,ManualPrice,ManualTotalPrice,ExDepartment,TotalPrice,Priority,"
                                    "PlaceText,Note,Note1,Note2,Note3,Date";

// The window's own section, and the keys of a control's saved state in the control's section
// ("ArrangementReports.<control>"): a check box's state, a radio button's choice, an edit's text.
const char* const WindowSection = "ArrangementReports";
const char* const StateKey = "State";
const char* const CheckedKey = "Checked";
const char* const TextKey = "Text";

const char* const KeyFromTime = "FromTime";
const char* const KeyToTime = "ToTime";
const char* const KeyWareTypeCSV = "WareTypeCSV";
const char* const KeyDepartmentsSelected = "DepartmentsSelected";
const char* const KeyWareGroupsSelected = "WareGroupsSelected";
const char* const KeyWare = "Ware";
// A saved time of nothing chosen.
const char* const NoTime = "00:00";
// The status text starts with a status no booking has, so that no status set selects nothing.
const char* const StatusTextStart = "-1, ";

// The reservation-type boxes, as the window names them, with their kinds.
const std::array<std::pair<const char*, TReservationType>, 8> TypeBoxes{{
    {"cbSingle", TReservationType::rtSingle},
    {"cbGroups", TReservationType::rtGroup},
    {"cbWalkIn", TReservationType::rtWalkIn},
    {"cbConference", TReservationType::rtConference},
    {"cbMeetings", TReservationType::rtMeeting},
    {"cbDayRoom", TReservationType::rtDayRoom},
    {"cbOther1", TReservationType::rtOther1},
    {"cbOther2", TReservationType::rtOther2},
}};

// The status boxes in the order their numbers go into the status text.
const std::array<std::pair<const char*, TReservationStatus>, 9> StatusBoxes{{
    {"cbConfirmed", TReservationStatus::rsConfirmed},
    {"cbTentativ", TReservationStatus::rsTentative},
    {"cbProvisional", TReservationStatus::rsProvisional},
    {"cbGuaranteed", TReservationStatus::rsGuaranteed},
    {"cbWaitingList", TReservationStatus::rsWaitinglist},
    {"cbInHouse", TReservationStatus::rsInhouse},
    {"cbOutOfHouse", TReservationStatus::rsOutOfHouse},
    {"cbXCancelled", TReservationStatus::rsCancelled},
    {"cbNoShow", TReservationStatus::rsNoShow},
}};

QString ControlSection(const char* AControl) { return S(WindowSection) + QLatin1Char('.') + S(AControl); }

}   // namespace

const QString TArrangementReportAsEMS::SettingName = QStringLiteral("ReportsArrangementArrTime");

TArrangementReportAsEMS::TArrangementReportAsEMS() : FFieldListCSV(S(ExportedColumns)) {}

TArrangementReportAsEMS::~TArrangementReportAsEMS() = default;

bool TArrangementReportAsEMS::LoadSettings(int AUserIdNumber)
{
    FIniFile.Clear();
    TUISettingFX fx;
    fx.Properties->SetUserIdNumber(AUserIdNumber);
    fx.Properties->SetName(SettingName);
    TBasicClient* rows = fx.Client();
    rows->Open();
    if (rows->IsEmpty())
        return false;
    rows->First();
    FIniFile.LoadFromBytes(fx.SettingBytes());
    return true;
}

bool TArrangementReportAsEMS::Saved(const char* AControl, bool ADefault) const
{
    return FIniFile.ReadBool(ControlSection(AControl), S(StateKey), ADefault);
}

bool TArrangementReportAsEMS::SavedChoice(const char* AControl) const
{
    return FIniFile.ReadBool(ControlSection(AControl), S(CheckedKey), false);
}

QString TArrangementReportAsEMS::SavedText(const char* AKey) const { return FIniFile.ReadString(S(WindowSection), S(AKey), QString()); }

Currency TArrangementReportAsEMS::VATFactor() const
{
    return Saved("cbCalcWithVATFactor", false) ? Currency(TqxhReportMDIForm_W10::VATFactor()) : Currency(1);
}

TReservationTypeSet TArrangementReportAsEMS::ReservationTypes() const
{
    TReservationTypeSet types;
    for (const auto& [box, type] : TypeBoxes)
        if (Saved(box, true))
            types.Include(type);
    return types;
}

QString TArrangementReportAsEMS::StatusText() const
{
    QString text = S(StatusTextStart);
    for (const auto& [box, status] : StatusBoxes)
        if (Saved(box, true))
            text += QString::number(int(status)) + QLatin1Char(',');
    // The last comma goes: after no status it is the start's own, and its blank goes too.
    text.remove(text.lastIndexOf(QLatin1Char(',')), 1);
    return text.trimmed();
}

void TArrangementReportAsEMS::SetQueryCriteria(TArrangementQuery& AQuery, const QString& AHotelNumberCSV, TDateTime AFromDate,
                                               TDateTime AToDate) const
{
    AQuery.VATFactor = VATFactor();
    AQuery.ReportType = FSubReportType;
    AQuery.SetFromDate(AFromDate);
    AQuery.SetToDate(AToDate);
    if (THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement)) {
        AQuery.WareTypes = SavedText(KeyWareTypeCSV);
        // The query keeps "00:00" as "23:59", the end of the day.
        AQuery.SetToTime(FIniFile.ReadString(S(WindowSection), S(KeyToTime), S(NoTime)));
        AQuery.SetFromTime(FIniFile.ReadString(S(WindowSection), S(KeyFromTime), S(NoTime)));
    }
    AQuery.SetHotelNumbers(AHotelNumberCSV);
    AQuery.DepartmentList = SavedText(KeyDepartmentsSelected);
    AQuery.SetWareGroupStr(SavedText(KeyWareGroupsSelected));
    AQuery.SetWareStr(SavedText(KeyWare));
    AQuery.ReservationTypes = ReservationTypes();
    AQuery.SetHallNumbers(FIniFile.ReadString(ControlSection("editHallNumber"), S(TextKey), QString()));
    AQuery.IncludeReservationStatusCSV = StatusText();
    AQuery.IncludeLinesWithOutDepartment = Saved("cbIncludeWithOutDepartment", true);
    AQuery.ArrDayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    AQuery.LimitBetweenDays = true;
    AQuery.ShowExtendedNameInfo = false;
    AQuery.HallAsShownName = SavedChoice("rbHallnumber");
    AQuery.IncludeNotes = true;
    AQuery.SortByLastName = false;
    AQuery.ShowAdultsFromConf = false;
    AQuery.IncludeNameListRes = Saved("cbShowNameListRes", false);
    AQuery.SortByMainCourseRef = SavedChoice("rbMainCourseRef") || SavedChoice("rbMainCourseRefTime");
}

void TArrangementReportAsEMS::GetArrangementDataSet(TClientDataSet* AExtQuery, const QString& AHotelNumberCSV, TDateTime AFromDate,
                                                    TDateTime AToDate, int AUserIdNumber)
{
    if (!LoadSettings(AUserIdNumber))
        return;
    // Freed on every way out, an error of the run or the copy too.
    TArrangementQuery query;
    SetQueryCriteria(query, AHotelNumberCSV, AFromDate, AToDate);
    query.DoIt(false);
    const int columns = query.FieldCount();
    if (AExtQuery->FieldCount() < columns)
        throw EDataSetError(QStringLiteral("The arrangement list's dataset has %1 columns; the arrangement lines have %2.")
                                 .arg(AExtQuery->FieldCount())
                                 .arg(columns));
    // The lines as the query wrote them, without an order of its own.
    query.SetIndexFieldNames(QString());
    AExtQuery->DisableControls();
    const auto enabled = qScopeGuard([AExtQuery] { AExtQuery->EnableControls(); });
    try {
        AExtQuery->EmptyDataSet();
        for (query.First(); !query.Eof(); query.Next()) {
            AExtQuery->Append();
            for (int i = 0; i < columns; ++i)
                AExtQuery->Fields(i)->SetValue(query.Fields(i)->Value());
            AExtQuery->Post();
        }
    } catch (...) {
        // A row that could not be posted goes; the rows before it stay posted.
        if (AExtQuery->State() == TDataSetState::dsInsert)
            AExtQuery->Cancel();
        throw;
    }
    AExtQuery->First();
}
