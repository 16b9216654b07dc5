#include "Units/reports/conference/HallsArrArrivalsUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

int WholeDay(TDateTime ADate) { return RoomListReportParts::DayNumber(ADate); }
int DayOfText(const QString& ADate) { return WholeDay(TString::ToDateTime(ADate.trimmed().left(8))); }

// The grid's field sizes.
constexpr int TimeSize = 5, NameSize = 50, CellTimeSize = 25, HallNameSize = 25;
// The end of a day as the period's end: 23:59:59.999.
constexpr double LastMillisecond = 1.0 - 1.0 / (24.0 * 60 * 60 * 1000);
// A typed hall entry that is no number.
constexpr int NoHall = -1;

const QString FSortTime = S("SortTime");
const QString FSortTimeNew = S("SortTimeNew");
const QString FTime = S("Time");
const QString FHallName = S("HallName");
const QString FHallNumber = S("HallNumber");
// The seven fields of one cell, each followed by the hall number or the weekday.
const char* const CellFields[] = {"ReferenceNumber", "NameToPrint", "ArrivalTime", "DepartureTime", "Pax", "TableSetupNote", "ArrivalTimex"};

QString KindText(TSubReportType AKind)
{
    switch (AKind) {
    case TSubReportType::srtHallInhouse: return THallsArrArrivalForm::tr("Inhouse");
    case TSubReportType::srtHallDeparture: return THallsArrArrivalForm::tr("Depature");
    default: return THallsArrArrivalForm::tr("Arrival");
    }
}

// Hall numbers and ranges as typed, in order: an entry that is no number counts as -1,
// which names no hall, so that a mistyped entry leaves the others standing (a number list
// with a letter in it would be empty as a whole).
QList<int> TypedHallNumbers(const QString& AText)
{
    QList<int> numbers;
    for (const QString& entry : AText.split(QLatin1Char(','))) {
        if (entry.trimmed().isEmpty())
            break;   // an empty entry ends the list, as in a number list
        const std::unique_ptr<TStringList> expanded = TTStrings::GetNumbersStringList(entry, QLatin1Char(','), QLatin1Char('-'));
        if (!expanded || expanded->Count() == 0) {
            numbers << NoHall;
            continue;
        }
        for (int i = 0; i < expanded->Count(); ++i)
            numbers << expanded->Strings(i).toInt();
    }
    return numbers;
}

// The typed numbers that can name a hall, as the list's filter.
QStringList NamedHalls(const QString& AText)
{
    QStringList halls;
    for (const int number : TypedHallNumbers(AText))
        if (number != NoHall)
            halls << QString::number(number);
    return halls;
}

}   // namespace

THallsArrArrivalForm::THallsArrArrivalForm(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName), FReportType(AReportType), fRepText(KindText(AReportType))
{
    TReportCriteriaPanels* c = Criteria();

    // Filters: the hall panel, customers and products.
    const TProductCustomerEdits edits = AddProductAndCustomerEdits(tr("Product name"), tr("Customer nr"));
    ProductNames = edits.ProductNames;
    sbbtnProdSearch = edits.Search;
    CustomerNumbers = edits.CustomerNumbers;

    // Display: the two listings and their options.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    int shown = d->indexOf(CheckBoxOwnerReservation1);
    const auto place = [&](QWidget* AWidget) {
        d->removeWidget(AWidget);
        d->insertWidget(shown++, AWidget);
    };
    auto* listings = new QButtonGroup(this);
    rbListByHall = AddCriteriaRadioButton(display, d, "rbListByHall", tr("List by hall (max 8 halls)"));
    rbListByDates = AddCriteriaRadioButton(display, d, "rbListByDates", tr("List by day (7 days)"));
    cbShowVirtualHall = AddCriteriaCheckBox(display, d, "cbShowVirtualHall", tr("Linked halls"));
    cbEmptyDays = AddCriteriaCheckBox(display, d, "cbEmptyDays", tr("Days with no reservations"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbListByHall, rbListByDates, cbShowVirtualHall, cbEmptyDays})
        place(w);
    listings->addButton(rbListByHall);
    listings->addButton(rbListByDates);
    rbListByHall->setChecked(true);
    for (QRadioButton* r : {rbListByHall, rbListByDates})
        connect(r, &QRadioButton::clicked, this, [this] { rbListByHallClick(); });

    // What the grid does not read of the base's criteria.
    for (QWidget* w : std::initializer_list<QWidget*>{cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbCalcWithVATFactor,
                                                      rbtn_Sort_Alfa, rbtn_Sort_GrpAlpha, rbtn_Sort_Date, rbtn_Sort_Ref,
                                                      rbtn_Sort_RoomNumber})
        w->hide();
    pplReservations = std::make_unique<TppDBPipeline>(nullptr, S("pplReservations"));
    BuildLayouts();
}

THallsArrArrivalForm::~THallsArrArrivalForm()
{
    FreeReportObj();
}

void THallsArrArrivalForm::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    mqtReservations = std::make_unique<TMemQueryTable>();
    TMemQueryTable& list = *mqtReservations;
    list.Criteria.BookingType = TBookingType::btHalls;
    list.Criteria.PagePerDay = false;
    list.RoomCriteria.IncludeGroupSeperator = false;
    list.RoomCriteria.GroupList = false;
    pnlHallCriteria->show();
    setWindowTitle(tr("%1 - Halls overview").arg(fRepText));
}

int THallsArrArrivalForm::ReportAutomationReportType() const
{
    switch (FReportType) {
    case TSubReportType::srtHallInhouse: return int(TReportAutomationReportType::rartInhouseHallBox);
    case TSubReportType::srtHallDeparture: return int(TReportAutomationReportType::rartDepartureHallBox);
    default: return int(TReportAutomationReportType::rartArrivalHallBox);
    }
}

void THallsArrArrivalForm::showEvent(QShowEvent* AEvent)
{
    TADIListsStandardMDIForm_W10::showEvent(AEvent);
    if (rbListByDates->isChecked())
        WeekSnap();
}

void THallsArrArrivalForm::WeekSnap()
{
    const int from = WholeDay(FromDate());
    const int monday = from - (DayOfTheWeek(TDateTime(from)) - 1);
    TqxhReportMDIForm_W10::SetFromDate(TDateTime(monday));
    TqxhReportMDIForm_W10::SetToDate(TDateTime(monday + DaysInWeek - 1 + LastMillisecond));
    UpdatePeriodCaptions();
    if (OnUpdateFromDate)
        OnUpdateFromDate(nullptr, FromDate());
    if (OnUpdateToDate)
        OnUpdateToDate(nullptr, ToDate());
    if (OnUpdateDateText)
        OnUpdateDateText(this);
}

void THallsArrArrivalForm::rbListByHallClick()
{
    const bool byHall = rbListByHall->isChecked();
    for (QCheckBox* c : {cbEmptyDays, cbShowVirtualHall}) {
        c->setEnabled(byHall);
        if (!byHall)
            c->setChecked(false);
    }
    if (!byHall)
        WeekSnap();
}

void THallsArrArrivalForm::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    ProductNames->clear();
    CustomerNumbers->clear();
    rbListByHall->setChecked(true);
    rbListByHallClick();
}

void THallsArrArrivalForm::SetProductNames(const QString& AValue) { ProductNames->setText(AValue); }

void THallsArrArrivalForm::bbtnDefaultStatusClick()
{
    TADIListsStandardMDIForm_W10::bbtnDefaultStatusClick();
    cbInHouse->setChecked(FReportType != TSubReportType::srtHallArrival);
}

void THallsArrArrivalForm::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    if (rbListByDates->isChecked())
        WeekSnap();
    lblFrom->setText(DateToStr(FromDate()));
    ApplyPeriodStatuses();
}

void THallsArrArrivalForm::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    if (rbListByDates->isChecked()) {
        const int from = WholeDay(FromDate());
        TqxhReportMDIForm_W10::SetToDate(TDateTime(from + (DaysInWeek - DayOfTheWeek(TDateTime(from))) + LastMillisecond));
    }
    lblTo->setText(DateToStr(ToDate()));
    if (rbListByDates->isChecked()) {
        if (OnUpdateToDate)
            OnUpdateToDate(nullptr, ToDate());
        if (OnUpdateDateText)
            OnUpdateDateText(this);
    }
}

void THallsArrArrivalForm::ApplyPeriodStatuses()
{
    const int today = WholeDay(THotelSetupTX::SystemDateGet());
    if (WholeDay(FromDate()) >= today) {
        bbtnDefaultStatusClick();
        return;
    }
    const bool due = WholeDay(ToDate()) >= today;
    for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
        c->setChecked(true);
    for (QCheckBox* c : {cbConfirmed, cbProvisional, cbGuaranteed, cbWaitingList, cbTentativ})
        c->setChecked(due);
    cbInHouse->setChecked(FReportType == TSubReportType::srtHallDeparture || due);
}

// --- the run ------------------------------------------------------------------------------

TppReport* THallsArrArrivalForm::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("hall"), tr("Drawing report.... Please wait"));
    const RoomListReportParts::TListProgress progress(*mqtReservations, *this);
    const bool byHall = rbListByHall->isChecked();
    if (byHall)
        BuildHallColumns();
    else
        SetDayCaptions();
    CreateGrid();
    SetListCriteria();
    // Hall numbers typed of which none is a number name no hall: there is nothing to list.
    const bool hallsNamed = editHallNumber->text().trimmed().isEmpty() || !NamedHalls(editHallNumber->text()).isEmpty();
    if (hallsNamed)
        mqtReservations->DoIt();
    const bool any = hallsNamed && mqtReservations->AnyData();
    if (any) {
        if (byHall)
            FillGridByHall();
        else
            FillGridByDay();
        pplReservations->SetDataSet(FHallsDataSet.get());
    }
    TppReport* report = byHall ? ReportHallsArrArrival() : ppReportHallsArrArrivalDT();
    ReportHallsArrArrival()->SetDeviceType(S("Screen"));
    if (!any || FHallsDataSet->IsEmpty()) {
        ShowNoReservations();
        return result;
    }
    CloseProgress();
    GetEmailInfo()->Subject = SubjectText();
    report->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
    report->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    return report;
}

void THallsArrArrivalForm::SetListCriteria()
{
    TMemQueryTable& list = *mqtReservations;
    TListCriteria& c = list.Criteria;
    THallListCriteria& h = list.HallCriteria;
    list.Close();
    c.QueryType = FReportType == TSubReportType::srtHallInhouse     ? TQueryType::qtInHouse
                  : FReportType == TSubReportType::srtHallDeparture ? TQueryType::qtDepartureDate
                                                                    : TQueryType::qtArrivalDate;
    c.BookingType = TBookingType::btHalls;
    ReportFormParts::HallListFilters(*this, *CustomerNumbers, *ProductNames, c, h);
    // The halls as typed: text that is no number names no hall and keeps the others.
    h.SetFilterHallNumbers(NamedHalls(editHallNumber->text()).join(QLatin1Char(',')));
    c.PagePerDay = sbPagePerDay->isChecked();
    h.IncludeEmptyHalls = false;
    h.IncludeTableSetupNote = false;
    list.RoomCriteria.ShowPrices = false;
    h.IncludeHallNameList = false;
    h.IncludeScreenHallNumber = true;
}

void THallsArrArrivalForm::CreateGrid()
{
    pplReservations->SetDataSet(nullptr);
    FHallsDataSet = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FHallsDataSet->FieldDefs();
    QStringList suffixes;
    if (rbListByHall->isChecked()) {
        suffixes = FHallColumns;
    } else {
        defs.Add(FHallName, TFieldType::ftString, HallNameSize);
        defs.Add(FHallNumber, TFieldType::ftInteger);
        for (int day = 1; day <= DaysInWeek; ++day)
            suffixes << QString::number(day);
    }
    defs.Add(FSortTime, TFieldType::ftInteger);
    defs.Add(FSortTimeNew, TFieldType::ftInteger);
    defs.Add(FTime, TFieldType::ftString, TimeSize);
    for (const QString& n : suffixes) {
        defs.Add(S("ReferenceNumber") + n, TFieldType::ftInteger);
        defs.Add(S("NameToPrint") + n, TFieldType::ftString, NameSize);
        defs.Add(S("ArrivalTime") + n, TFieldType::ftString, CellTimeSize);
        defs.Add(S("DepartureTime") + n, TFieldType::ftString, CellTimeSize);
        defs.Add(S("Pax") + n, TFieldType::ftInteger);
        defs.Add(S("TableSetupNote") + n, TFieldType::ftString, NameSize);
        defs.Add(S("ArrivalTimex") + n, TFieldType::ftString, CellTimeSize);
    }
    FHallsDataSet->CreateDataSet();
}

void THallsArrArrivalForm::ChooseHalls()
{
    FColumns.clear();
    FHallColumns.clear();
    const auto isVirtual = [](THallFX& AHalls) { return AHalls.FieldByName(S("IsVirtual"))->AsBoolean(); };
    const auto add = [this](THallFX& AHalls) {
        FColumns.push_back({AHalls.FieldByName(S("Number"))->AsString(), AHalls.FieldByName(S("Name"))->AsString()});
        FHallColumns << FColumns.back().Number;
    };
    // Six-digit numbers, so that the sorted list is in ascending number order.
    QStringList chosen;
    const auto choose = [&chosen](int ANumber) {
        const QString key = TString::FormatReferenceNumber(ANumber);
        if (!chosen.contains(key))
            chosen << key;
    };
    const QString hallTypes = editHallType->text().trimmed();
    if (!editHallNumber->text().trimmed().isEmpty()) {
        for (const int number : TypedHallNumbers(editHallNumber->text()))
            if (chosen.size() < MaxHallColumns)
                choose(number);
    } else if (!hallTypes.isEmpty()) {
        const QString types = THallTypeFX::CreateHallTypeNumberList(hallTypes, -1);
        if (!types.isEmpty()) {
            THallFX halls;
            halls.OpenHallsByHallType(types, -1);
            halls.Open();
            for (halls.First(); !halls.Eof() && chosen.size() < MaxHallColumns; halls.Next())
                if (cbShowVirtualHall->isChecked() || !isVirtual(halls))
                    choose(halls.FieldByName(S("Number"))->AsInteger());
        }
    } else {
        THallFX halls;
        halls.OpenHallsByHotelNumberStr(CheckedHotelNumbersWithDummy());
        halls.Open();
        for (halls.First(); !halls.Eof() && int(FColumns.size()) < MaxHallColumns; halls.Next())
            if (cbShowVirtualHall->isChecked() || !isVirtual(halls))
                add(halls);
        return;
    }
    chosen.sort();
    THallFX all;
    all.OpenHalls(-1, 0, QString());
    all.Open();
    for (const QString& key : chosen) {
        if (int(FColumns.size()) >= MaxHallColumns)
            break;
        const int number = key.toInt();
        if (number >= 0 && all.Locate(S("Number"), Variant(number)))
            add(all);
    }
}

void THallsArrArrivalForm::FillCell(const QString& ASuffix, int ADay)
{
    TMemQueryTable& list = *mqtReservations;
    TClientDataSet& grid = *FHallsDataSet;
    const QString arrivalTime = list.FieldByName(S("ArrivalTime"))->AsString();
    const QString departureTime = list.FieldByName(S("DepartureTime"))->AsString();
    const int arrival = DayOfText(list.FieldByName(S("ArrivalDate"))->AsString());
    const int departure = DayOfText(list.FieldByName(S("DepartureDate"))->AsString());
    const auto cell = [&grid, &ASuffix](const char* AField) { return grid.FieldByName(S(AField) + ASuffix); };
    cell("ReferenceNumber")->SetAsInteger(list.FieldByName(S("ReferenceNumber"))->AsInteger());
    cell("NameToPrint")->SetAsString(list.FieldByName(S("NameToPrint"))->AsString());
    cell("Pax")->SetAsInteger(list.FieldByName(S("Pax"))->AsInteger());
    cell("ArrivalTimex")->SetAsString(arrivalTime);
    cell("ArrivalTime")->SetAsString(arrival >= ADay ? arrivalTime : S("<"));
    cell("DepartureTime")->SetAsString(departure > ADay ? S(">") : departureTime);
    cell("TableSetupNote")->SetAsString(list.FieldByName(S("TableSetup"))->AsString());
}

void THallsArrArrivalForm::FillGridByHall()
{
    TMemQueryTable& list = *mqtReservations;
    TClientDataSet& grid = *FHallsDataSet;
    const int from = WholeDay(FromDate()), to = WholeDay(ToDate());
    if (cbEmptyDays->isChecked())
        for (int day = from; day <= to; ++day) {
            grid.Append();
            grid.FieldByName(FSortTime)->SetAsInteger(day);
            grid.Post();
        }
    list.SetIndexFieldNames(S("ConferenceRoomNumber;SortTime"));
    int position = 0;
    for (list.First(); !list.Eof(); list.Next(), ++position) {
        const QString n = list.FieldByName(S("ConferenceRoomNumber"))->AsString();
        const QString reference = S("ReferenceNumber") + n;
        if (!grid.FindField(reference))
            continue;
        const QString arrivalTime = list.FieldByName(S("ArrivalTime"))->AsString();
        const int first = std::max(from, DayOfText(list.FieldByName(S("ArrivalDate"))->AsString()));
        const int last = std::min(to, DayOfText(list.FieldByName(S("DepartureDate"))->AsString()));
        for (int day = first; day <= last; ++day) {
            // The day's first row, by this hall's arrival times, whose cell is free.
            grid.SetIndexFieldNames(FSortTime + S(";ArrivalTimex") + n);
            bool found = false;
            for (grid.First(); !grid.Eof(); grid.Next())
                if (grid.FieldByName(FSortTime)->AsInteger() == day && grid.FieldByName(reference)->AsInteger() == 0) {
                    found = true;
                    break;
                }
            if (found) {
                grid.Edit();
                const QString time = grid.FieldByName(FTime)->AsString();
                if (time > arrivalTime)
                    grid.FieldByName(FTime)->SetAsString(arrivalTime);
            } else {
                grid.Append();
                grid.FieldByName(FSortTime)->SetAsInteger(day);
                grid.FieldByName(FSortTimeNew)->SetAsInteger(position);
                grid.FieldByName(FTime)->SetAsString(arrivalTime);
            }
            FillCell(n, day);
            grid.Post();
        }
    }
    grid.SetIndexFieldNames(FSortTime + S(";") + FSortTimeNew);
    grid.First();
}

void THallsArrArrivalForm::FillGridByDay()
{
    TMemQueryTable& list = *mqtReservations;
    TClientDataSet& grid = *FHallsDataSet;
    const int from = WholeDay(FromDate()), to = WholeDay(ToDate());
    list.SetIndexFieldNames(S("ConferenceRoomNumber;SortTime"));
    grid.SetIndexFieldNames(FHallNumber + S(";") + FSortTimeNew);
    int position = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        const int hall = list.FieldByName(S("ConferenceRoomNumber"))->AsInteger();
        if (hall <= 0)
            continue;
        const int first = std::max(from, DayOfText(list.FieldByName(S("ArrivalDate"))->AsString()));
        const int last = std::min(to, DayOfText(list.FieldByName(S("DepartureDate"))->AsString()));
        if (first > last)
            continue;
        // A row takes the booking only when every weekday it covers is free there, so that
        // no booking overwrites another.
        bool found = false;
        for (grid.First(); !grid.Eof(); grid.Next()) {
            if (grid.FieldByName(FHallNumber)->AsInteger() != hall)
                continue;
            bool free = true;
            for (int day = first; day <= last && free; ++day)
                free = grid.FieldByName(S("ReferenceNumber") + QString::number(DayOfTheWeek(TDateTime(day))))->AsInteger() == 0;
            if (free) {
                found = true;
                break;
            }
        }
        if (found) {
            grid.Edit();
        } else {
            grid.Append();
            grid.FieldByName(FHallNumber)->SetAsInteger(hall);
            grid.FieldByName(FHallName)->SetAsString(list.FieldByName(S("ConferenceRoomNameScreen"))->AsString());
            grid.FieldByName(FSortTimeNew)->SetAsInteger(position);
            grid.FieldByName(FTime)->SetAsString(list.FieldByName(S("ArrivalTime"))->AsString());
        }
        for (int day = first; day <= last; ++day)
            FillCell(QString::number(DayOfTheWeek(TDateTime(day))), day);
        grid.Post();
        ++position;
    }
    grid.SetIndexFieldNames(FHallNumber + S(";") + FSortTimeNew);
    grid.First();
}
