#include "Units/reports/frontoffice_lists/OfficeReports_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

using TKind = TOfficeReportForm::TKind;

// The table of differences, one row per window in the order of TKind.
#define OFFICE_TEXT(AText) QT_TRANSLATE_NOOP("TOfficeReportForm", AText)
const TOfficeReportForm::TDesign Designs[] = {
    {.QueryType = TQueryType::qtArrivalDate,
     .Caption = OFFICE_TEXT("Arrivals - Meetings"),
     .OneDayTitle = OFFICE_TEXT("Meeting arr. on: %1"),
     .PeriodTitleWord = OFFICE_TEXT("Meeting arr."),
     .OneDaySubject = OFFICE_TEXT("Meeting arr on : "),
     .PeriodSubject = OFFICE_TEXT("Meeting arr on : %1 to %2"),
     .ProgressWord = OFFICE_TEXT("Arrival"),
     .DateSort = "ShownArrivalDate;SortTime;ReferenceNumber;GuestNumber",
     .Arrival = true,
     .LaterInHouse = false,
     .EarlierInHouseOnly = false,
     .EarlierOutOfHouseOnly = false,
     .DefaultInHouseOnly = false,
     .DefaultsClearVATFactor = true,
     .ReportName = "ppArrivalOfficeReport"},
    {.QueryType = TQueryType::qtInHouse,
     .Caption = OFFICE_TEXT("Inhouse - Meetings"),
     .OneDayTitle = OFFICE_TEXT("Meetings Inhouse on: %1"),
     .PeriodTitleWord = OFFICE_TEXT("Meetings Inhouse"),
     .OneDaySubject = OFFICE_TEXT("Meetings Inhouse on : "),
     .PeriodSubject = OFFICE_TEXT("Meetings Inhouse on : %1 to %2"),
     .ProgressWord = OFFICE_TEXT("Inhouse"),
     .DateSort = "ArrivalDate;ArrivalTime;ReferenceNumber;GuestNumber",
     .Arrival = false,
     .LaterInHouse = true,
     .EarlierInHouseOnly = true,
     .EarlierOutOfHouseOnly = false,
     .DefaultInHouseOnly = true,
     .DefaultsClearVATFactor = false,
     .ReportName = "ppInhouseOfficeReport"},
    {.QueryType = TQueryType::qtDepartureDate,
     .Caption = OFFICE_TEXT("Departure - Meetings"),
     .OneDayTitle = OFFICE_TEXT("Meetings dep. on: %1"),
     .PeriodTitleWord = OFFICE_TEXT("Meetings dep."),
     .OneDaySubject = OFFICE_TEXT("Meetings Dep. on : "),
     .PeriodSubject = OFFICE_TEXT("Meetings Dep. on : %1 to %2"),
     .ProgressWord = OFFICE_TEXT("Departure"),
     .DateSort = "ShownDepartureDate;SortTime;ReferenceNumber;GuestNumber",
     .Arrival = false,
     .LaterInHouse = true,
     .EarlierInHouseOnly = false,
     .EarlierOutOfHouseOnly = true,
     .DefaultInHouseOnly = true,
     .DefaultsClearVATFactor = true,
     .ReportName = "ppDepartureOfficeReport"},
};
#undef OFFICE_TEXT

}   // namespace

const TOfficeReportForm::TDesign& TOfficeReportForm::DesignOf(TKind AKind) { return Designs[int(AKind)]; }

TOfficeReportForm::TOfficeReportForm(QWidget* AOwner, const QString& AReportName, TKind AKind)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FKind(AKind)
{
    const TDesign& design = Design();
    setWindowTitle(tr(design.Caption));
    TReportCriteriaPanels* c = Criteria();
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbEmptyHalls = AddCriteriaCheckBox(display, d, "cbEmptyHalls", tr("Include empty halls"));
    d->removeWidget(cbEmptyHalls);
    d->insertWidget(d->indexOf(cbCalcWithVATFactor) + 1, cbEmptyHalls);
    // No note reaches this list; the arrivals-before time is not shown (the stored one is
    // passed in the arrival list).
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes})
        w->hide();
    HideArrivalsBefore();
    if (!design.Arrival)
        sbPagePerDay->hide();

    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.QueryType = design.QueryType;
    FList->Criteria.BookingType = TBookingType::btHalls;
    FList->Criteria.PagePerDay = false;
    FList->RoomCriteria.IncludeGroupSeperator = false;
    FList->RoomCriteria.GroupList = false;
    FList->HallCriteria.IncludeHallNameList = false;
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, S("pplMemQueryTable"));
    FPipeline->SetDataSet(FList.get());
    BuildLayout();
}

TOfficeReportForm::~TOfficeReportForm() = default;

void TOfficeReportForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    // The whole year of the system date.
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    SetFromDate(EncodeDate(today.year(), 1, 1));
    SetToDate(EncodeDateTime(today.year(), 12, 31, 23, 59, 59, 999));
}

void TOfficeReportForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    cbEmptyHalls->setChecked(false);
    if (Design().DefaultsClearVATFactor)
        cbCalcWithVATFactor->setChecked(false);
}

void TOfficeReportForm::bbtnDefaultStatusClick()
{
    if (!Design().DefaultInHouseOnly) {
        TADIListsStandardMDIForm_W10::bbtnDefaultStatusClick();
        return;
    }
    for (QCheckBox* c : {cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse, cbXCancelled, cbNoShow,
                         cbWaitingList})
        c->setChecked(c == cbInHouse);
}

void TOfficeReportForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    const TDesign& d = Design();
    ListStatusModes::Apply(*this,
                           {.LaterInHouse = d.LaterInHouse, .EarlierInHouseOnly = d.EarlierInHouseOnly,
                            .EarlierOutOfHouseOnly = d.EarlierOutOfHouseOnly},
                           FLastMode, FOverrideAttr);
    lblFrom->setText(DateToStr(AValue));
}

void TOfficeReportForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

bool TOfficeReportForm::OneDay() const
{
    return RoomListReportParts::DayNumber(FromDate()) == RoomListReportParts::DayNumber(ToDate());
}

QString TOfficeReportForm::TitleText() const
{
    const TDesign& d = Design();
    if (OneDay())
        return tr(d.OneDayTitle).arg(DateToStr(FromDate()));
    return tr("%1 on period: %2 to %3").arg(tr(d.PeriodTitleWord), DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TOfficeReportForm::SubjectText() const
{
    const TDesign& d = Design();
    if (OneDay())
        return tr(d.OneDaySubject) + DateToStr(FromDate());
    return tr(d.PeriodSubject).arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TOfficeReportForm::ThousandsText() const { return AmountIn1000() ? tr("Amount in 1.000") : QString(); }

QString TOfficeReportForm::PeriodDays(const QString& AArrival, const QString& ADeparture)
{
    const QDate arrival = QDate::fromString(AArrival.trimmed().left(8), S("yyyyMMdd"));
    const QDate departure = QDate::fromString(ADeparture.trimmed().left(8), S("yyyyMMdd"));
    if (!arrival.isValid() || !departure.isValid())
        return QString();
    return QString::number(std::abs(arrival.daysTo(departure)) + 1);
}

QString TOfficeReportForm::SortIndex() const
{
    if (rbtn_Sort_Alfa->isChecked())
        return S("NameToPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_GrpAlpha->isChecked())
        return S("Company;NameToPrint;ReferenceNumber;GuestNumber");
    if (rbtn_Sort_Date->isChecked())
        return S(Design().DateSort);
    if (rbtn_Sort_Ref->isChecked())
        return S("ReferenceNumber;GuestNumber;NameToPrint");
    if (rbtn_Sort_RoomNumber->isChecked())
        return S("ConferenceRoomNumber;ReferenceNumber;GuestNumber");
    return QString();
}

QString TOfficeReportForm::Field(const char* AName) const
{
    const TField* field = FList->FindField(S(AName));
    return field && !field->IsNull() ? field->AsString() : QString();
}

TppReport* TOfficeReportForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    PrepareOutput();
    FReport->SetDeviceType(ppScreenDevice);
    if (!FList->AnyData())
        return result;
    FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
    GetEmailInfo()->Subject = SubjectText();
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    CloseProgress();
    return FReport.get();
}

void TOfficeReportForm::PrepareOutput()
{
    // The progress box is the base's: ShowProgress shows it, and the list reports to it.
    ShowProgress(tr(Design().ProgressWord), tr("Drawing report.... Please wait"));
    RunList();
    FExtraLines->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    FExtraLines->SetVisible(SpinEditExtraLines->value() > 0);
}

void TOfficeReportForm::RunList()
{
    SetListCriteria();
    FList->DoIt();
    if (!FList->AnyData()) {
        ShowNoReservations();
        return;
    }
    FList->SetIndexFieldNames(SortIndex());
    FList->First();
}

void TOfficeReportForm::SetListCriteria()
{
    const TDesign& d = Design();
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    FSeparator->SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports));
    list.Close();
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
    c.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
    h.FilterHallTypes = editHallType->text().trimmed();
    h.SetFilterHallNumbers(editHallNumber->text().trimmed());
    c.CustomerNumbers.clear();
    c.Products.clear();
    if (d.Arrival)
        c.SetArrivalTime(meArrivalsBefore->text());
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = false;
    ReportFormParts::StatusIntoCriteria(*this, c);
    if (d.Arrival)
        c.PagePerDay = sbPagePerDay->isChecked();
    h.IncludeEmptyHalls = cbEmptyHalls->isChecked();
    h.IncludeTableSetupNote = false;
    if (!d.Arrival)
        h.IncludeTables = false;
    h.IncludeOfficeHotelInfo = true;
    c.VATFactor = cbCalcWithVATFactor->isChecked() ? VATFactor() : 1;
    list.RoomCriteria.ShowPrices = true;
}

TArrivalOfficeReportForm::TArrivalOfficeReportForm(QWidget* AOwner, const QString& AReportName)
    : TOfficeReportForm(AOwner, AReportName, TKind::Arrival)
{
}

TInhouseOfficeReportForm::TInhouseOfficeReportForm(QWidget* AOwner, const QString& AReportName)
    : TOfficeReportForm(AOwner, AReportName, TKind::InHouse)
{
}

TDepartureOfficeReportForm::TDepartureOfficeReportForm(QWidget* AOwner, const QString& AReportName)
    : TOfficeReportForm(AOwner, AReportName, TKind::Departure)
{
}
