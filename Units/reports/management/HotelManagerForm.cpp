#include "Units/reports/management/HotelManagerForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/economy/CurrencyCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/HotelManagerAdditionalFX.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using namespace HotelManagerFigures;

namespace {

const QString KeySections = QStringLiteral("RoomTypeSection");
const QString KeyOwnerState = QStringLiteral("OwnerReservationState");
const QString DayText = QStringLiteral("yyyymmdd");
constexpr int RoomTypeNameSize = 100;

QString Day8(TDateTime ADay) { return FormatDateTime(DayText, ADay); }

// The section fields, in the order the datasets hold them.
const QString FieldName = QStringLiteral("RoomTypeName");
const QString FieldType = QStringLiteral("RoomTypeNumber");
const QString FieldSort = QStringLiteral("SortNumber");
// The count field of each period, in the order of THotelManagerPeriod.
const std::array<QString, HotelManagerPeriods> PeriodFields{
    QStringLiteral("DayNumberOfRooms"), QStringLiteral("MonthNumberOfRooms"), QStringLiteral("YearNumberOfRooms"),
    QStringLiteral("RemainingMonthNumberOfRooms"), QStringLiteral("RemainingYearNumberOfRooms")};

// The columns of the segment lines that ShowOccupied lines take the occupied units into,
// with the price and average price of the period.
struct TSegmentPeriod {
    const char *Rooms, *Price, *Average;
};
constexpr TSegmentPeriod SegmentPeriods[HotelManagerPeriods] = {
    {"todayNumberOfRooms", "TodayPrice", "todayavgprice"},
    {"MonthNumberOfRooms", "MonthPrice", "Monthavgprice"},
    {"YearNumberOfRooms", "YearPrice", "Yearavgprice"},
    {"monthbudgetnumberofrooms", "monthbudgetprice", "monthbudgetavgprice"},
    {"Yearbudgetnumberofrooms", "yearbudgetprice", "yearbudgetavgprice"},
};

// The revenue and out-of-order columns behind each RevPar caption.
constexpr const char* RevenueColumns[HotelManagerPeriods] = {"TodayRevPar", "MonthRevPar", "YearRevPar", "MonthBudgetRevPar",
                                                             "YearBudgetRevPar"};
constexpr const char* OutOfOrderColumns[HotelManagerPeriods] = {"TodayOutOfOrder", "MonthOutOfOrder", "YearOutOfOrder",
                                                                "RemainingMonthOutOfOrder", "RemainingYearOutOfOrder"};

QString F(const char* AName) { return QString::fromLatin1(AName); }

}   // namespace

// The seven columns one availability period writes (all units; rooms; beds).
struct THotelManagerForm::TPeriodColumns {
    int Period;
    const char *Percent, *OutOfOrder, *PercentRooms, *OutOfOrderRooms, *RoomsRooms, *PercentBeds, *OutOfOrderBeds;
};


QString THotelManagerForm::SectionHeading(int AKind)
{
    switch (AKind) {
    case skArriving: return tr("Number of Arriving");
    case skWalkin: return tr("Number of Walkin");
    case skNoShow: return tr("Number of Noshow");
    case skRoomsDay: return tr("Number of Dayrooms");
    case skUpgraded: return tr("Number of Upgraded");
    case skEarlyDep: return tr("Number of Early Departure");
    default: return QString();
    }
}

void THotelManagerForm::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    for (const TUsageType page : {TUsageType::utStatus, TUsageType::utSortBy}) {
        c->MenuButton(page)->hide();
    }
    c->StatusPanel()->hide();
    c->SortByPanel()->hide();

    // Filters: hotels and the room-type sections.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    connect(btnHotelsAll, &QPushButton::clicked, this, [this] { HotelsAllOrNone(true); });
    connect(btnHotelsNone, &QPushButton::clicked, this, [this] { HotelsAllOrNone(false); });
    pnlRoomTypes = new QWidget(filters);
    pnlRoomTypes->setObjectName(QStringLiteral("pnlRoomTypes"));
    auto* sections = new QVBoxLayout(pnlRoomTypes);
    sections->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    sections->addLayout(head);
    head->addWidget(new QLabel(tr("Add section per Room type for"), pnlRoomTypes));
    btnSectionsAll = AddCriteriaButton(pnlRoomTypes, head, "btnSectionsAll", tr("All"));
    btnSectionsNone = AddCriteriaButton(pnlRoomTypes, head, "btnSectionsNone", tr("None"));
    connect(btnSectionsAll, &QPushButton::clicked, this, [this] { SectionsAllOrNone(true); });
    connect(btnSectionsNone, &QPushButton::clicked, this, [this] { SectionsAllOrNone(false); });
    cbIncludeRoomPerTypeType = new TCheckListBox(pnlRoomTypes);
    cbIncludeRoomPerTypeType->setObjectName(QStringLiteral("cbIncludeRoomPerTypeType"));
    cbIncludeRoomPerTypeType->setMinimumHeight(110);
    sections->addWidget(cbIncludeRoomPerTypeType);
    f->addWidget(pnlRoomTypes);
    f->addStretch();

    // Display: the procedures' toggles and the additions.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    CheckBoxOwnerReservation1 = AddCriteriaCheckBox(display, d, "CheckBoxOwnerReservation1", QString());
    ReportOwnerToggle::Setup(*CheckBoxOwnerReservation1);
    connect(CheckBoxOwnerReservation1, &QCheckBox::stateChanged, this,
            [this] { ReportOwnerToggle::UpdateOwnerCaption(*CheckBoxOwnerReservation1); });
    cbVat = AddCriteriaCheckBox(display, d, "cbVat", tr("Inclusive VAT"));
    cbPackage = AddCriteriaCheckBox(display, d, "cbPackage", tr("Inclusive package"));
    cbKredit = AddCriteriaCheckBox(display, d, "cbKredit", tr("Inclusive credit"));
    cbKredit->setEnabled(false);
    cbOOO = AddCriteriaCheckBox(display, d, "cbOOO", tr("Inclusive OutOfOrder"));
    cbInclNUL = AddCriteriaCheckBox(display, d, "cbInclNUL", tr("Inclusive NUL product"));
    cbInclEmpty = AddCriteriaCheckBox(display, d, "cbInclEmpty", tr("Inclusive Empty product"));
    cbPerRoomBed = AddCriteriaCheckBox(display, d, "cbPerRoomBed", tr("Group by Room/Bed"));
    gbAdditional = new QGroupBox(tr("Additional"), display);
    gbAdditional->setObjectName(QStringLiteral("gbAdditional"));
    auto* additions = new QFormLayout(gbAdditional);
    edTurnover = new QLineEdit(gbAdditional);
    edTurnover->setObjectName(QStringLiteral("edTurnover"));
    edTurnover->setReadOnly(true);
    edWorkHours = new QLineEdit(gbAdditional);
    edWorkHours->setObjectName(QStringLiteral("edWorkHours"));
    edWorkHours->setReadOnly(true);
    additions->addRow(tr("Turnover"), edTurnover);
    additions->addRow(tr("Work hour"), edWorkHours);
    d->addWidget(gbAdditional);
    cbIncludeProvision = AddCriteriaCheckBox(display, d, "cbIncludeProvision", tr("Include provision"));
    d->addStretch();

    // Period: the run date.
    QFormLayout* p = AddPeriodLabels(tr("Run for date"), QString(), lblSelectedFrom, lblRunDate);
    Q_UNUSED(p);
    lblSelectedFrom->setObjectName(QStringLiteral("lblSelectedFrom"));
    lblRunDate->setObjectName(QStringLiteral("lblRunDate"));
    lblMISNote = new QLabel(c->PeriodPanel()->widget());
    lblMISNote->setObjectName(QStringLiteral("lblMISNote"));
    lblMISNote->setTextFormat(Qt::RichText);
    lblMISNote->setWordWrap(true);
    lblMISNote->setText(
        tr("Please note that MIS is calculated once a day in the Night Audit. Reservations created today is not included in "
           "report.<br>Reservations that is cancelled today is included.<br>If a reservation is modified today, then the "
           "change is not included.<br><br>You can recalculate MIS in the Marketing module by pressing the Recalculate "
           "button, select \"Recalculate MIS\" and then select \"Only changed\"."));
    lblMISNote->hide();
    c->Contents(TUsageType::utPeriod)->addWidget(lblMISNote);
    c->Contents(TUsageType::utPeriod)->addStretch();
    // The panels' own buttons show the pages; the note follows them.
    for (const TUsageType page : {TUsageType::utAll, TUsageType::utFilters, TUsageType::utStatus, TUsageType::utDisplay,
                                  TUsageType::utSortBy, TUsageType::utPeriod})
        connect(c->MenuButton(page), &QPushButton::clicked, this, [this, page] { lblMISNote->setVisible(page == TUsageType::utPeriod); });
}

void THotelManagerForm::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    TStandardReportModulForm_W10::ShowPanelsForMenuButton(AUsage, AImage);
    lblMISNote->setVisible(AUsage == TUsageType::utPeriod);
}

void THotelManagerForm::Creating()
{
    TStandardReportModulForm_W10::Creating();
    FResFX = std::make_unique<TReservationFX>();
    FMISFX = std::make_unique<TMISTableFX>();
    QList<std::pair<QString, int>> kinds;
    for (int kind = skArriving; kind <= skEarlyDep; ++kind)
        kinds.append({SectionHeading(kind), kind});
    std::sort(kinds.begin(), kinds.end());
    cbIncludeRoomPerTypeType->Clear();
    for (const auto& [text, kind] : kinds)
        cbIncludeRoomPerTypeType->AddItem(text, kind);
    CheckBoxOwnerReservation1->setVisible(TRoomFX::GetAnyOwnerRooms(-1));
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { rcblHotelClickCheck(); };
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    cbPerRoomBed->setVisible(FEnableRoomInRoom);
    cbPerRoomBed->setChecked(FEnableRoomInRoom);
    // Until the period is handed over, the run date is the day before the system date.
    SetFromDate(IncDay(DateOf(THotelSetupTX::SystemDateGet()), -1));
}

void THotelManagerForm::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    for (QCheckBox* toggle : {cbVat, cbPackage, cbKredit, cbOOO})
        toggle->setChecked(false);
    SectionsAllOrNone(false);
    ReportOwnerToggle::SetOwnerState(*CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    cbInclNUL->setChecked(true);
    cbInclEmpty->setChecked(true);
    cbPerRoomBed->setChecked(FEnableRoomInRoom);
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
}

void THotelManagerForm::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    AFile.WriteString(AKey, KeySections, ReportFormParts::ObjectsCSV(*cbIncludeRoomPerTypeType));
    AFile.WriteInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateValue(*CheckBoxOwnerReservation1));
}

void THotelManagerForm::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    const TIntegerList kinds = TIntegerList::Parse(AFile.ReadString(AKey, KeySections, QString()));
    for (int i = 0; i < cbIncludeRoomPerTypeType->Count(); ++i)
        cbIncludeRoomPerTypeType->SetChecked(i, kinds.Contains(cbIncludeRoomPerTypeType->Objects(i)));
    ReportOwnerToggle::SetOwnerStateValue(*CheckBoxOwnerReservation1,
                                          AFile.ReadInteger(AKey, KeyOwnerState, ReportOwnerToggle::OwnerStateIncludedValue));
}

void THotelManagerForm::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    FRunDate = DateOf(AValue);
    lblRunDate->setText(DateToStr(FRunDate));
    LoadAdditions();
}

void THotelManagerForm::SetToDate(TDateTime AValue)
{
    // The build reads the run date alone.
    TStandardReportModulForm_W10::SetToDate(AValue);
}

void THotelManagerForm::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
    rcblHotelClickCheck();
}

void THotelManagerForm::HotelsAllOrNone(bool AAll)
{
    if (AAll)
        rcblHotel->Controller()->SetAllHotelsChecked(true);
    else
        rcblHotel->Controller()->SetHotelNumbersSelected(QString::number(GetLoginSMX().HotelNumber()));
    rcblHotelClickCheck();
}

void THotelManagerForm::SectionsAllOrNone(bool AAll)
{
    ReportFormParts::CheckAll(*cbIncludeRoomPerTypeType, AAll);
}

void THotelManagerForm::rcblHotelClickCheck()
{
    FEnableRoomInRoom = rcblHotel->Controller()->RoomInRoomEnabled();
    cbPerRoomBed->setVisible(FEnableRoomInRoom);
    LoadAdditions();
}

TReportOwnerReservation THotelManagerForm::OwnerState() const
{
    return CheckBoxOwnerReservation1->isHidden() ? TReportOwnerReservation::rorIncluded
                                                 : ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
}

TClientDataSet* THotelManagerForm::SectionSet(int AKind) const
{
    return AKind >= skArriving && AKind <= skEarlyDep ? FSections[std::size_t(AKind - skArriving)].get() : nullptr;
}

int THotelManagerForm::PeriodDays(int APeriod) const
{
    switch (APeriod) {
    case hmpMonthToDate: return FMonthToDay;
    case hmpYearToDate: return FYearToDay;
    case hmpRemainingMonth: return FDaysLeftInMonth;
    case hmpRemainingYear: return FDaysLeftInYear;
    default: return 1;
    }
}

void THotelManagerForm::Step()
{
    if (OnProgressStep)
        OnProgressStep();
}

// --- the additions

void THotelManagerForm::LoadAdditions()
{
    if (!rcblHotel || !rcblHotel->Controller()->CheckedHotelsAssigned())
        return;
    const TIntegerList hotels = TIntegerList::Parse(rcblHotel->Controller()->HotelNumbersSelected());
    const bool one = hotels.Count() == 1;
    gbAdditional->setVisible(one);
    FTurnover = Currency(0);
    FWorkHours = 0;
    if (one) {
        int customer = -1;
        if (TCustomerFX::GetCustomerNumberFromHotelNumber(int(hotels.Items().first()), customer) && customer >= 0) {
            THotelManagerAdditionalFX additions;
            additions.Properties->SetFK_HotelCustomerNumber(customer);
            additions.Properties->SetDatestamp(DateOf(FRunDate));
            additions.Open();
            if (!additions.IsEmpty()) {
                additions.First();
                FTurnover = additions.Properties->Turnover();
                FWorkHours = additions.Properties->WorkHours();
            }
        }
        gbAdditional->setVisible(FTurnover != Currency(0) || FWorkHours != 0);
    }
    edTurnover->setText(TCurrency::BlankCurrToStr(FTurnover));
    edWorkHours->setText(QString::number(FWorkHours));
}

// --- the build

void THotelManagerForm::CollectFigures()
{
    FHotelNumberStr = rcblHotel->Controller()->HotelNumbersSelected();
    const QDate run = QDateFromDateTime(FRunDate);
    FFirstOfMonth = DateTimeFromQDate(QDate(run.year(), run.month(), 1));
    FFirstOfYear = DateTimeFromQDate(QDate(run.year(), 1, 1));
    const TReportOwnerReservation owner = OwnerState();
    const QString runDate = Day8(FRunDate);

    // The client datasets hold the rows the window edits: closed before the statement
    // changes and opened through their query.
    FMISFX->Client()->Close();
    FMISFX->Close();
    FMISFX->SelectHotelManagerSegments(runDate, FHotelNumberStr, cbOOO->isChecked(), false, cbVat->isChecked(),
                                       cbPackage->isChecked(), cbKredit->isChecked(), owner, cbInclNUL->isChecked(),
                                       cbInclEmpty->isChecked(), cbIncludeProvision->isChecked());
    FMISFX->Client()->Open();
    Step();

    FResFX->Client()->Close();
    FResFX->Close();
    FResFX->SelectHotelManagerReservations(runDate, FHotelNumberStr, false, cbVat->isChecked(), cbPackage->isChecked(), owner,
                                           cbInclNUL->isChecked(), cbInclEmpty->isChecked(), FTurnover, FWorkHours,
                                           !cbPerRoomBed->isHidden() && cbPerRoomBed->isChecked(),
                                           cbIncludeProvision->isChecked());
    FResFX->Client()->Open();
    Step();

    ApplyAvailabilityFigures();
    CreateRoomTypeSectionSets();
    for (int i = 0; i < cbIncludeRoomPerTypeType->Count(); ++i)
        if (cbIncludeRoomPerTypeType->Checked(i)) {
            FillSection(cbIncludeRoomPerTypeType->Objects(i));
            Step();
        }

    Step();
    FNumberOfUnits = TRoomFX::NumberOfRooms(FHotelNumberStr, TShowRoomOption::sroBoth);
    FNumberOfRooms = TRoomFX::NumberOfRooms(FHotelNumberStr, TShowRoomOption::sroRooms);
    FNumberOfBeds = TRoomFX::NumberOfRooms(FHotelNumberStr, TShowRoomOption::sroBeds);

    const QDate lastOfMonth = QDate(run.year(), run.month(), 1).addMonths(1).addDays(-1);
    FDaysLeftInMonth = std::max(1, int(run.daysTo(lastOfMonth)));
    FDaysLeftInYear = std::max(1, int(run.daysTo(QDate(run.year(), 12, 31))));
    FMonthToDay = run.day();
    FYearToDay = run.dayOfYear();
    MakeCaptions();
    FTotals = SumSegments(*FMISFX->Client());
    FMISFX->Client()->First();
    SetDisplayFormats();
}

void THotelManagerForm::ApplyAvailabilityFigures()
{
    TBasicClient& line = *FResFX->Client();
    line.First();
    line.Edit();
    static const TPeriodColumns Today{hmpToday, "toDayOccPercent", "TodayOutOfOrder", "toDayOccPercentRooms", "TodayOutOfOrderRooms",
                                      "todaynumberofroomsRooms", "toDayOccPercentBeds", "TodayOutOfOrderBeds"};
    static const TPeriodColumns MonthToDate{hmpMonthToDate, "MonthOccPercent", "MonthOutOfOrder", "MonthOccPercentRooms",
                                            "MonthOutOfOrderRooms", "MonthNumberofroomsRooms", "MonthOccPercentBeds",
                                            "MonthOutOfOrderBeds"};
    static const TPeriodColumns YearToDate{hmpYearToDate, "YearOccPercent", "YearOutOfOrder", "YearOccPercentRooms",
                                           "YearOutOfOrderRooms", "YearnumberofroomsRooms", "YearOccPercentBeds",
                                           "YearOutOfOrderBeds"};
    static const TPeriodColumns RemainingMonth{hmpRemainingMonth, "RemainingMonthOccPercent", "RemainingMonthOutOfOrder",
                                               "RemainingMonthOccPercentRooms", "RemainingMonthOutOfOrderRooms",
                                               "monthbudgetnumberofroomsRooms", "RemainingMonthOccPercentBeds",
                                               "RemainingMonthOutOfOrderBeds"};
    static const TPeriodColumns RemainingYear{hmpRemainingYear, "RemainingYearOccPercent", "RemainingYearOutOfOrder",
                                              "RemainingYearOccPercentRooms", "RemainingYearOutOfOrderRooms",
                                              "YearbudgetnumberofroomsRooms", "RemainingYearOccPercentBeds",
                                              "RemainingYearOutOfOrderBeds"};
    {
        TAvailabilityComponent engine(TCalledFrom::cfHotelManager);
        const TDateTime next = IncDay(FRunDate, 1);
        const QDate run = QDateFromDateTime(FRunDate);
        const TDateTime lastOfMonth = DateTimeFromQDate(QDate(run.year(), run.month(), 1).addMonths(1).addDays(-1));
        const TDateTime lastOfYear = DateTimeFromQDate(QDate(run.year(), 12, 31));
        CalcPeriod(engine, Today, FRunDate, FRunDate, true, true);
        CalcPeriod(engine, MonthToDate, FFirstOfMonth, FRunDate, true, false);
        CalcPeriod(engine, YearToDate, FFirstOfYear, FRunDate, true, false);
        // A remaining period of one day or none counts as empty.
        CalcPeriod(engine, RemainingMonth, next, lastOfMonth, double(next) < double(lastOfMonth), false);
        CalcPeriod(engine, RemainingYear, next, lastOfYear, double(next) < double(lastOfYear), false);
    }
    line.Post();
    ApplyOccupiedToSegments();
}

void THotelManagerForm::CalcPeriod(TAvailabilityComponent& AEngine, const TPeriodColumns& AColumns, TDateTime AFrom, TDateTime ATo,
                                   bool ACalculate, bool AToday)
{
    TBasicClient& line = *FResFX->Client();
    const auto set = [&line](const char* AName, const Variant& AValue) { line.FieldByName(F(AName))->SetValue(AValue); };
    FOccupied[std::size_t(AColumns.Period)] = 0;
    if (!ACalculate) {
        for (const char* name : {AColumns.Percent, AColumns.PercentRooms, AColumns.PercentBeds})
            set(name, Variant(0.0));
        for (const char* name : {AColumns.OutOfOrder, AColumns.OutOfOrderRooms, AColumns.RoomsRooms, AColumns.OutOfOrderBeds})
            set(name, Variant(0));
        return;
    }
    TCalculateAvailabilityRec request;
    request.Clear();
    request.StartDate = AFrom;
    request.EndDate = ATo;
    request.HotelNumberCSV = FHotelNumberStr;
    request.RoomTypeCSV.clear();
    request.OccFrequence = TOccupancyFrequence::ocAll;
    request.InclAllotment = THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0);
    request.InclMainCourse = true;
    AEngine.CalculateAvailability(request, false);

    AEngine.ClearFilter();
    TOccupancyPercentClient* percent = &AEngine.OccupancyPercent();
    set(AColumns.Percent, Variant(double(percent->PercentWholePeriod)));
    set(AColumns.OutOfOrder, Variant(percent->IsEmpty() ? 0 : percent->NumberOfOutOfOrder()));
    if (AToday)
        FFormulaTotal = percent->Formula;

    AEngine.FilterOnRooms();
    percent = &AEngine.OccupancyPercent();
    set(AColumns.PercentRooms, Variant(double(percent->PercentWholePeriod)));
    set(AColumns.OutOfOrderRooms, Variant(percent->IsEmpty() ? 0 : percent->NumberOfOutOfOrder()));
    set(AColumns.RoomsRooms, Variant(percent->IsEmpty() ? 0 : percent->NumberOfSoldAndOccupied()));
    if (AToday)
        FFormulaRooms = percent->Formula;
    FOccupied[std::size_t(AColumns.Period)] = SumOccupiedUnits(AEngine);

    AEngine.FilterOnBeds();
    percent = &AEngine.OccupancyPercent();
    set(AColumns.PercentBeds, Variant(double(percent->PercentWholePeriod)));
    set(AColumns.OutOfOrderBeds, Variant(percent->IsEmpty() ? 0 : percent->NumberOfOutOfOrder()));
    if (AToday)
        FFormulaBeds = percent->Formula;
    AEngine.ClearFilter();
}

int THotelManagerForm::SumOccupiedUnits(TAvailabilityComponent& AEngine) const
{
    if (!THotelSetupTX::SettingBool(TSetting::hsIsHostrava, GetLoginSMX().HotelCustomerNumber()))
        return 0;
    TBasicClient& rows = *AEngine.VacantRooms().Client();
    int occupied = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        occupied += rows.FieldByName(QStringLiteral("Occupied"))->AsInteger();
    return occupied;
}

void THotelManagerForm::ApplyOccupiedToSegments()
{
    TBasicClient& segments = *FMISFX->Client();
    for (segments.First(); !segments.Eof(); segments.Next()) {
        if (!segments.FieldByName(QStringLiteral("ShowOccupied"))->AsBoolean())
            continue;
        segments.Edit();
        for (int p = 0; p < HotelManagerPeriods; ++p) {
            const TSegmentPeriod& columns = SegmentPeriods[p];
            const int occupied = FOccupied[std::size_t(p)];
            segments.FieldByName(F(columns.Rooms))->SetAsInteger(occupied);
            if (occupied > 0)
                segments.FieldByName(F(columns.Average))
                    ->SetAsCurrency(DivideHalfEven(segments.FieldByName(F(columns.Price))->AsCurrency(), occupied));
        }
        segments.Post();
    }
    segments.First();
}

void THotelManagerForm::CreateRoomTypeSectionSets()
{
    for (std::unique_ptr<TClientDataSet>& section : FSections) {
        section = std::make_unique<TClientDataSet>();
        section->FieldDefs().Add(FieldName, TFieldType::ftString, RoomTypeNameSize);
        section->FieldDefs().Add(FieldType, TFieldType::ftInteger);
        section->FieldDefs().Add(FieldSort, TFieldType::ftInteger);
        for (const QString& field : PeriodFields)
            section->FieldDefs().Add(field, TFieldType::ftInteger);
        section->CreateDataSet();
    }
}

void THotelManagerForm::FillSection(int AKind)
{
    TClientDataSet* section = SectionSet(AKind);
    if (!section)
        return;
    const QDate run = QDateFromDateTime(FRunDate);
    const QString year = QString::number(run.year()).rightJustified(4, QLatin1Char('0'));
    const QString month = QString::number(run.month()).rightJustified(2, QLatin1Char('0'));
    struct TQuery {
        int Period;
        QString Year, Month;
        bool Remaining;
    };
    QList<TQuery> queries{{hmpToday, QString(), QString(), false},
                          {hmpMonthToDate, year, month, false},
                          {hmpYearToDate, year, QString(), false}};
    if (AKind == skArriving || AKind == skRoomsDay)
        queries << TQuery{hmpRemainingMonth, year, month, true} << TQuery{hmpRemainingYear, year, QString(), true};
    const TReportOwnerReservation owner = OwnerState();
    for (const TQuery& q : queries) {
        TReservationFX rooms;
        rooms.SelectHotelManagerNumberOfRooms(Day8(FRunDate), q.Year, q.Month, FHotelNumberStr, AKind, false, q.Remaining, owner,
                                              cbInclNUL->isChecked(), cbInclEmpty->isChecked());
        TBasicClient& rows = *rooms.Client();
        rows.Open();
        const QString& field = PeriodFields[std::size_t(q.Period)];
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int type = rows.FieldByName(QStringLiteral("BookedTypeNumber"))->AsInteger();
            const int count = rows.FieldByName(QStringLiteral("cnt"))->AsInteger();
            if (section->Locate(FieldType, Variant(type))) {
                section->Edit();
                section->FieldByName(field)->SetAsInteger(section->FieldByName(field)->AsInteger() + count);
            } else {
                section->Append();
                section->FieldByName(FieldType)->SetAsInteger(type);
                section->FieldByName(field)->SetAsInteger(count);
            }
            section->Post();
        }
    }
    TRoomTypeFX* types = TRoomTypeFX::Shared();
    TBasicClient& shared = *types->Client();
    for (section->First(); !section->Eof(); section->Next()) {
        if (!shared.Locate(QStringLiteral("RoomTypeNumber"), Variant(section->FieldByName(FieldType)->AsInteger())))
            continue;
        section->Edit();
        section->FieldByName(FieldName)->SetAsString(shared.FieldByName(QStringLiteral("Type"))->AsString());
        section->FieldByName(FieldSort)->SetAsInteger(shared.FieldByName(QStringLiteral("SortNumber"))->AsInteger());
        section->Post();
    }
    section->SetIndexFieldNames(FieldSort);
    section->First();
}

void THotelManagerForm::MakeCaptions()
{
    TBasicClient& line = *FResFX->Client();
    line.First();
    const bool any = !line.IsEmpty();
    for (int p = 0; p < HotelManagerPeriods; ++p) {
        const Currency revenue = any ? line.FieldByName(F(RevenueColumns[p]))->AsCurrency() : Currency(0);
        const int outOfOrder = any ? line.FieldByName(F(OutOfOrderColumns[p]))->AsInteger() : 0;
        FRevParCaptions[std::size_t(p)] = HotelManagerFigures::RevParCaption(revenue, RevParDivisor(PeriodDays(p), FNumberOfUnits, outOfOrder));
    }
    FTurnoverPerHourCaption = HotelManagerFigures::TurnoverPerHourCaption(
        any ? line.FieldByName(QStringLiteral("TodayTurnoverperHour"))->AsCurrency() : Currency(0));
}
