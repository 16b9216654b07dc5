#include "Units/reports/management/OfficeManager_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/conference/HallFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/statistics/OfficeManagerRoutines.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString KeySegment = QStringLiteral("Segment");
constexpr int BuildSteps = 6;
constexpr int TextSize = 50;
constexpr int SegmentNameSize = 100;
constexpr double Percent = 100;

const QString MonthNumber = QStringLiteral("MonthNumber");
const QString SegmentNumber = QStringLiteral("SegmentNumber");
const QString SegmentNameField = QStringLiteral("SegmentName");
const QString OrderId = QStringLiteral("OrderId");
const QString TextField = QStringLiteral("Text");
const QString TotalRevenue = QStringLiteral("TotalRevenue");
const QString OccupiedWorkStations = QStringLiteral("OccupiedWorkStations");
const QString OccupiedOffice = QStringLiteral("OccupiedOffice");
const QString TotalWorkstationsUnoccupied = QStringLiteral("TotalWorkstationsUnoccupied");
const QString AveragePricePerOffice = QStringLiteral("AveragePricePerOffice");
const QString AveragePricePerWorkstation = QStringLiteral("AveragePricePerWorkstation");
const QString WorkStationOccupency = QStringLiteral("WorkStationOccupency");
const QString OfficeOccupency = QStringLiteral("OfficeOccupency");
QString MonthField(int AMonth) { return QStringLiteral("Month%1").arg(AMonth); }

using TMeasure = TOfficeManagerReport::TMeasure;
// The measures in row order with their captions.
struct TMeasureDef {
    TMeasure Id;
    const char* Text;
};
constexpr TMeasureDef Measures[TOfficeManagerReport::MeasureCount] = {
    {TOfficeManagerReport::omMISTurnover, "MIS (Daymeeting+Halls)"},
    {TOfficeManagerReport::omMaxPaxAvailable, "Total MaxPax Available"},
    {TOfficeManagerReport::omMaxPaxFree, "Total MaxPax Free"},
    {TOfficeManagerReport::omPaxBooked, "Total Pax Booked"},
    {TOfficeManagerReport::omOccupiedHalls, "Total Occupied Halls"},
    {TOfficeManagerReport::omAveragePerHall, "Average Price per Hall"},
    {TOfficeManagerReport::omAveragePerMaxPax, "Average Price per MaxPax"},
    {TOfficeManagerReport::omPersonOccupancy, "Person Occupency"},
    {TOfficeManagerReport::omHallOccupancy, "Hall Occupency"},
};

// Prices and percentages carry four decimals.
double FourDecimals(double AValue) { return std::round(AValue * 10000.0) / 10000.0; }
// The average prices print as whole numbers, a half to the even one (the default rounding mode).
double HalfToEven(double AValue) { return std::nearbyint(AValue); }

}   // namespace

void TOfficeManagerReport::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    c->MenuButton(TUsageType::utStatus)->hide();
    c->StatusPanel()->hide();

    // Filter: the hotels and the segments.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { btnHotelsAllClick(true); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { btnHotelsAllClick(false); });
    const ReportFormParts::TCodeCheckList segments = ReportFormParts::AddCodeCheckListParts(filters, f, "pnlSegment", "cbSegment");
    pnlSegment = segments.Panel;
    lblSegment = segments.Label;
    btnSegmentAll = segments.All;
    btnSegmentNone = segments.None;
    cbSegment = segments.List;
    f->addStretch();

    // Display: what the turnover includes.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbVat = AddCriteriaCheckBox(display, d, "cbVat", tr("Include VAT"));
    cbPackage = AddCriteriaCheckBox(display, d, "cbPackage", tr("Include Package"));
    cbOOO = AddCriteriaCheckBox(display, d, "cbOOO", tr("Include OutOfOrder"));
    cbIncludeProvision = AddCriteriaCheckBox(display, d, "cbIncludeProvision", tr("Include provision"));
    d->addStretch();

    // Sort by: totals or per segment.
    QWidget* sortBy = c->SortByPanel()->widget();
    QVBoxLayout* s = c->Contents(TUsageType::utSortBy);
    rbNoGrouping = AddCriteriaRadioButton(sortBy, s, "rbNoGrouping", tr("Totals"));
    rbGroupBySegment = AddCriteriaRadioButton(sortBy, s, "rbGroupBySegment", tr("Segments"));
    rbNoGrouping->setChecked(true);
    s->addStretch();

    // Period: the year alone.
    QLabel* caption = nullptr;
    QLabel* unused = nullptr;
    AddPeriodLabels(tr("Selected year"), QString(), caption, unused);
    lblYear = caption;
    lblYear->setObjectName(QStringLiteral("lblYear"));
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TOfficeManagerReport::Creating()
{
    TStandardReportModulForm_W10::Creating();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    lblSegment->setText(THeader::GetSegmentHeader(false));
    FillSegments();
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
}

void TOfficeManagerReport::FillSegments()
{
    // The list is sorted by the segments' texts, all unchecked.
    ReportFormParts::FillCodeCheckList(*cbSegment, *TSegmentFX::Shared()->Client(), QStringLiteral("Number"), QStringLiteral("Text"), true);
}

void TOfficeManagerReport::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    for (QCheckBox* toggle : {cbVat, cbPackage, cbOOO})
        toggle->setChecked(false);
    rbNoGrouping->setChecked(true);
    btnSegmentAllClick(false);
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
}

void TOfficeManagerReport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeySegment, ReportFormParts::ObjectsCSV(*cbSegment));
}

void TOfficeManagerReport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    const TIntegerList segments = TIntegerList::Parse(AFile.ReadString(AKey, KeySegment, QString()));
    for (int i = 0; i < cbSegment->Count(); ++i)
        cbSegment->SetChecked(i, segments.Contains(cbSegment->Objects(i)));
}

void TOfficeManagerReport::SetFromDate(TDateTime AValue)
{
    // The period is always a whole calendar year; the base's setter is not used.
    const int year = QDateFromDateTime(AValue).year();
    FYear = year;
    lblYear->setText(QString::number(year));
    const TDateTime first = DateTimeFromQDate(QDate(year, 1, 1));
    FPeriodFrom = first;
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, first);
}

void TOfficeManagerReport::SetToDate(TDateTime AValue)
{
    const int year = QDateFromDateTime(AValue).year();
    const TDateTime last = EndOfTheDay(DateTimeFromQDate(QDate(year, Months, 31)));
    FPeriodTo = last;
    if (OnUpdateToDate)
        OnUpdateToDate(this, last);
}

void TOfficeManagerReport::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

void TOfficeManagerReport::btnHotelsAllClick(bool AAll)
{
    if (AAll)
        rcblHotel->Controller()->SetAllHotelsChecked(true);
    else
        rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
}

void TOfficeManagerReport::btnSegmentAllClick(bool AAll) { ReportFormParts::CheckAll(*cbSegment, AAll); }

// --- the build

void TOfficeManagerReport::StepProgress()
{
    if (TVelkadoSplash* splash = Splash())
        splash->StepIt(1);
}

TppReport* TOfficeManagerReport::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    if (TVelkadoSplash* splash = Splash()) {
        splash->SetCaption(Format(tr("Building %s report..."), {tr("Meeting Hotelmanager")}));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetCenterOver(this);
        splash->SetShowGauge(true);
        splash->SetMaxPosition(BuildSteps);
        splash->show();
    }
    CreateTables();
    StepProgress();
    BuildMeetingManagerTable();
    StepProgress();
    TppReport& r = *ppOfficeManagerReport();
    r.Footer().SetVisible(!(IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0)));
    SetGroupHeaderVisible(rbGroupBySegment->isChecked());
    r.OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    GetEmailInfo()->Subject = tr("Meeting Hotelmanager");
    TReportBuilderComponent::SetExcelColSpacing(20000);
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    return &r;
}

void TOfficeManagerReport::CreateTables()
{
    if (!ftmpcds) {
        ftmpcds = std::make_unique<TClientDataSet>();
        TFieldDefs& m = ftmpcds->FieldDefs();
        m.Add(MonthNumber, TFieldType::ftInteger);
        m.Add(SegmentNumber, TFieldType::ftInteger);
        m.Add(TotalRevenue, TFieldType::ftFloat);
        m.Add(OccupiedWorkStations, TFieldType::ftInteger);
        m.Add(OccupiedOffice, TFieldType::ftInteger);
        m.Add(TotalWorkstationsUnoccupied, TFieldType::ftInteger);
        for (const QString& name : {AveragePricePerOffice, AveragePricePerWorkstation, WorkStationOccupency, OfficeOccupency})
            m.Add(name, TFieldType::ftFloat);
        ftmpcds->CreateDataSet();
        cds = std::make_unique<TClientDataSet>();
        TFieldDefs& r = cds->FieldDefs();
        r.Add(TextField, TFieldType::ftString, TextSize);
        r.Add(OrderId, TFieldType::ftInteger);
        for (int i = 1; i <= Months; ++i)
            r.Add(MonthField(i), TFieldType::ftFloat);
        r.Add(SegmentNumber, TFieldType::ftInteger);
        r.Add(SegmentNameField, TFieldType::ftString, SegmentNameSize);
        cds->CreateDataSet();
        BindReportTable();
    } else {
        for (TClientDataSet* set : {ftmpcds.get(), cds.get()}) {
            set->SetIndexFieldNames(QString());
            set->EmptyDataSet();
        }
    }
}

void TOfficeManagerReport::BuildMeetingManagerTable()
{
    FHotelNumberStr = rcblHotel->Controller()->HotelNumbersSelected();
    FSegmentCSV = ReportFormParts::ObjectsCSV(*cbSegment);
    FNoOfHalls = THallFX::NumberOfHalls(FHotelNumberStr);
    FNoOfWorkStations = THallFX::NumberOfWorkStations(FHotelNumberStr);
    AddMeasureRows();
    StepProgress();
    AddMISTurnover();
    StepProgress();
    AddHallLines();
    StepProgress();
    FillMonthColumns();
    StepProgress();
    cds->SetIndexFieldNames(SegmentNumber + QLatin1Char(';') + OrderId);
    cds->First();
}

QString TOfficeManagerReport::SegmentName(int ASegment)
{
    TBasicClient& shared = *TSegmentFX::Shared()->Client();
    return shared.Locate(QStringLiteral("Number"), Variant(ASegment)) ? shared.FieldByName(QStringLiteral("Text"))->AsString() : tr("None");
}

void TOfficeManagerReport::AddMeasureRows()
{
    QList<std::pair<int, QString>> groups;
    if (!rbGroupBySegment->isChecked()) {
        groups.append({OfficeManagerRoutines::NoSegment, tr("None")});
    } else if (!FSegmentCSV.isEmpty()) {
        for (int i = 0; i < cbSegment->Count(); ++i)
            if (cbSegment->Checked(i))
                groups.append({cbSegment->Objects(i), SegmentName(cbSegment->Objects(i))});
    } else {
        TBasicClient& shared = *TSegmentFX::Shared()->Client();
        for (shared.First(); !shared.Eof(); shared.Next())
            groups.append({shared.FieldByName(QStringLiteral("Number"))->AsInteger(), shared.FieldByName(QStringLiteral("Text"))->AsString()});
    }
    for (const auto& [segment, name] : groups)
        for (const TMeasureDef& measure : Measures) {
            cds->Append();
            cds->FieldByName(TextField)->SetAsString(tr(measure.Text));
            cds->FieldByName(OrderId)->SetAsInteger(measure.Id);
            for (int i = 1; i <= Months; ++i)
                cds->FieldByName(MonthField(i))->SetAsFloat(measure.Id == omMaxPaxAvailable ? FNoOfWorkStations : 0);
            cds->FieldByName(SegmentNumber)->SetAsInteger(segment);
            cds->FieldByName(SegmentNameField)->SetAsString(name);
            cds->Post();
        }
}

void TOfficeManagerReport::EditMonthRow(int AMonth, int ASegment)
{
    if (ftmpcds->Locate(MonthNumber + QLatin1Char(';') + SegmentNumber, QList<Variant>{Variant(AMonth), Variant(ASegment)})) {
        ftmpcds->Edit();
        return;
    }
    ftmpcds->Append();
    ftmpcds->FieldByName(MonthNumber)->SetAsInteger(AMonth);
    ftmpcds->FieldByName(SegmentNumber)->SetAsInteger(ASegment);
    for (const QString& name : {TotalRevenue, AveragePricePerOffice, AveragePricePerWorkstation, WorkStationOccupency, OfficeOccupency})
        ftmpcds->FieldByName(name)->SetAsFloat(0);
    for (const QString& name : {OccupiedWorkStations, OccupiedOffice, TotalWorkstationsUnoccupied})
        ftmpcds->FieldByName(name)->SetAsInteger(0);
}

void TOfficeManagerReport::AddMISTurnover()
{
    TMISTableFX mis;
    mis.SelectOfficeHotelManager(FYear, FHotelNumberStr, cbVat->isChecked(), cbPackage->isChecked(), rbGroupBySegment->isChecked(),
                                 FSegmentCSV, cbIncludeProvision->isChecked());
    TBasicClient& rows = *mis.Client();
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        EditMonthRow(rows.FieldByName(MonthNumber)->AsInteger(), rows.FieldByName(SegmentNumber)->AsInteger());
        ftmpcds->FieldByName(TotalRevenue)->SetAsFloat(double(rows.FieldByName(QStringLiteral("Price"))->AsCurrency()));
        ftmpcds->Post();
    }
    rows.Close();
}

void TOfficeManagerReport::AddHallLines()
{
    THallLineFX lines;
    const QString year = QString::number(FYear);
    lines.OfficeHotelManagerReservation(year + QStringLiteral("0101"), year + QStringLiteral("1231"), FHotelNumberStr,
                                        rbGroupBySegment->isChecked(), FSegmentCSV);
    TBasicClient& rows = *lines.Client();
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        EditMonthRow(rows.FieldByName(MonthNumber)->AsInteger(), rows.FieldByName(SegmentNumber)->AsInteger());
        TField* seats = ftmpcds->FieldByName(OccupiedWorkStations);
        TField* halls = ftmpcds->FieldByName(OccupiedOffice);
        seats->SetAsInteger(seats->AsInteger() + rows.FieldByName(QStringLiteral("Pax"))->AsInteger());
        halls->SetAsInteger(halls->AsInteger() + rows.FieldByName(QStringLiteral("Pieces"))->AsInteger());
        const int booked = seats->AsInteger(), occupied = halls->AsInteger();
        const double revenue = ftmpcds->FieldByName(TotalRevenue)->AsFloat();
        ftmpcds->FieldByName(TotalWorkstationsUnoccupied)->SetAsInteger(FNoOfWorkStations - booked);
        ftmpcds->FieldByName(AveragePricePerOffice)->SetAsFloat(occupied != 0 ? FourDecimals(revenue / occupied) : 0);
        ftmpcds->FieldByName(AveragePricePerWorkstation)->SetAsFloat(booked >= 1 ? FourDecimals(revenue / booked) : 0);
        ftmpcds->FieldByName(WorkStationOccupency)
            ->SetAsFloat(FNoOfWorkStations >= 1 ? FourDecimals(double(booked) / FNoOfWorkStations * Percent) : 0);
        ftmpcds->FieldByName(OfficeOccupency)->SetAsFloat(FNoOfHalls >= 1 ? FourDecimals(double(occupied) / FNoOfHalls * Percent) : 0);
        ftmpcds->Post();
    }
    rows.Close();
}

void TOfficeManagerReport::EditReportRow(TMeasure AMeasure, int ASegment)
{
    if (cds->Locate(OrderId + QLatin1Char(';') + SegmentNumber, QList<Variant>{Variant(int(AMeasure)), Variant(ASegment)})) {
        cds->Edit();
        return;
    }
    cds->Append();
    for (const TMeasureDef& measure : Measures)
        if (measure.Id == AMeasure)
            cds->FieldByName(TextField)->SetAsString(tr(measure.Text));
    cds->FieldByName(OrderId)->SetAsInteger(AMeasure);
    cds->FieldByName(SegmentNumber)->SetAsInteger(ASegment);
    cds->FieldByName(SegmentNameField)->SetAsString(SegmentName(ASegment));
}

void TOfficeManagerReport::FillMonthColumns()
{
    for (ftmpcds->First(); !ftmpcds->Eof(); ftmpcds->Next()) {
        const int month = ftmpcds->FieldByName(MonthNumber)->AsInteger();
        if (month < 1 || month > Months)
            continue;
        const int segment = ftmpcds->FieldByName(SegmentNumber)->AsInteger();
        const int free = ftmpcds->FieldByName(TotalWorkstationsUnoccupied)->AsInteger();
        const double values[] = {
            ftmpcds->FieldByName(TotalRevenue)->AsFloat(),
            0,
            double(free),
            double(FNoOfWorkStations - free),
            double(ftmpcds->FieldByName(OccupiedOffice)->AsInteger()),
            HalfToEven(ftmpcds->FieldByName(AveragePricePerOffice)->AsFloat()),
            HalfToEven(ftmpcds->FieldByName(AveragePricePerWorkstation)->AsFloat()),
            ftmpcds->FieldByName(WorkStationOccupency)->AsFloat(),
            ftmpcds->FieldByName(OfficeOccupency)->AsFloat(),
        };
        // The available seats stand in every month from the skeleton already.
        for (int k = 0; k < MeasureCount; ++k) {
            if (Measures[k].Id == omMaxPaxAvailable)
                continue;
            EditReportRow(Measures[k].Id, segment);
            cds->FieldByName(MonthField(month))->SetAsFloat(values[k]);
            cds->Post();
        }
    }
}

// --- texts

QString TOfficeManagerReport::TitleText() const { return tr("Meeting Manager report") + tr(" for ") + QString::number(FYear); }

QString TOfficeManagerReport::Criteria1Text() const
{
    return Format(tr("Choices: %0:s, %1:s, %2:s."),
                  {cbVat->isChecked() ? tr("incl. VAT") : tr("excl. VAT"), cbPackage->isChecked() ? tr("incl. Package") : tr("excl. Package"),
                   cbOOO->isChecked() ? tr("incl. Out of order") : tr("excl. Out of order")});
}

QString TOfficeManagerReport::Criteria2Text() const
{
    return Format(tr("Comparable to MIS (Daymeeting + Halls): %s"), {cbPackage->isChecked() ? tr("MIS period") : tr("Price excl. package")});
}
