#include "Units/reports/management/WeeklyStat_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/RoomTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int ProgressMaximum = 100;
constexpr int MonthsBack = -12;
constexpr int TextSize = 100;
const QString RecordType = QStringLiteral("RecordType");
const QString RecordTypeText = QStringLiteral("RecordTypeText");
// The value columns: the four periods with a variance after each pair.
const char* const PeriodFields[TfrmWeeklyStat::PeriodCount] = {"MonthToDate", "SameMonthLastYear", "YearToDate", "LastYear"};
const QString MonthVariance = QStringLiteral("MonthVariance");
const QString YearVariance = QStringLiteral("YearVariance");
constexpr int RoomsValueType = static_cast<int>(TMISValueType::mvtRooms);

// Turnover and room nights of one call of the key-figure procedure.
struct TTurnover {
    Currency All, Rooms;
    int RoomNights = 0;
};

TTurnover ReadTurnover(TDateTime AFrom, TDateTime ATo, const QString& AHotels, bool AVat, bool APackage, bool AProvision, bool ACorrections,
                       bool ABudget)
{
    TMISTableFX mis;
    mis.SelectForWeeklyReport(AFrom, ATo, AHotels, AVat, APackage, AProvision, ACorrections, ABudget);
    TBasicClient& rows = *mis.Client();
    rows.Open();
    TTurnover t;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Currency turnover = rows.FieldByName(QStringLiteral("Turnover"))->AsCurrency();
        t.All += turnover;
        if (rows.FieldByName(QStringLiteral("ValueType"))->AsInteger() == RoomsValueType) {
            t.Rooms += turnover;
            t.RoomNights += rows.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger();
        }
    }
    rows.Close();
    return t;
}

}   // namespace

void TfrmWeeklyStat::CreateControls()
{
    TReportCriteriaPanels* c = Criteria();
    for (const TUsageType page : {TUsageType::utStatus, TUsageType::utSortBy})
        c->MenuButton(page)->hide();
    c->StatusPanel()->hide();
    c->SortByPanel()->hide();

    // Filter: the hotels and the complimentary products.
    QWidget* filters = c->FilterPanel()->widget();
    QVBoxLayout* f = c->Contents(TUsageType::utFilters);
    AddHotelCriteria(filters, f).Into(HotelPanel, rcblHotel, btnHotelsAll, btnHotelsNone);
    f->addWidget(new QLabel(tr("Complimentary Product (a,b,c)"), filters));
    auto* products = new QHBoxLayout;
    f->addLayout(products);
    edProductNames = new QLineEdit(filters);
    edProductNames->setObjectName(QStringLiteral("edProductNames"));
    products->addWidget(edProductNames);
    sbbtnProdSearch = AddCriteriaButton(filters, products, "sbbtnProdSearch", tr("Search"));
    connect(sbbtnProdSearch, &QPushButton::clicked, this, [this] { SearchForProduct(); });
    f->addStretch();

    // Display: what the turnover includes.
    QWidget* display = c->DisplayPanel()->widget();
    QVBoxLayout* d = c->Contents(TUsageType::utDisplay);
    cbVat = AddCriteriaCheckBox(display, d, "cbVat", tr("Inclusive vat'"));
    cbPackage = AddCriteriaCheckBox(display, d, "cbPackage", tr("Inclusive package"));
    cbIncludeProvision = AddCriteriaCheckBox(display, d, "cbIncludeProvision", tr("Include provision"));
    cbIncludeCorrections = AddCriteriaCheckBox(display, d, "cbIncludeCorrections", tr("Inclusive corrections"));
    cbBudget = AddCriteriaCheckBox(display, d, "cbBudget", tr("Management Budget"));
    cbVat->setChecked(true);
    cbPackage->setChecked(true);
    connect(cbBudget, &QCheckBox::toggled, this, [this] { cbBudgetClick(); });
    d->addStretch();

    // Period.
    QFormLayout* p = AddPeriodLabels(tr("Selected from date"), tr("Selected to date"), lblFrom, lblTo);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblTo->setObjectName(QStringLiteral("lblTo"));
    auto* days = new QHBoxLayout;
    QWidget* period = c->PeriodPanel()->widget();
    btnToday = AddCriteriaButton(period, days, "btnToday", tr("Today"));
    btnTomorrow = AddCriteriaButton(period, days, "btnTomorrow", tr("Tomorrow"));
    connect(btnToday, &QPushButton::clicked, this, [this] { btnTodayClick(0); });
    connect(btnTomorrow, &QPushButton::clicked, this, [this] { btnTodayClick(1); });
    p->addRow(days);
    c->Contents(TUsageType::utPeriod)->addStretch();
}

void TfrmWeeklyStat::Creating()
{
    TStandardReportModulForm_W10::Creating();
    const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
    SetFromDate(today);
    SetToDate(today);
    SetHotelList(rcblHotel);
    TickHandedHotelsIn(rcblHotel);
    HotelPanel->setVisible(!rcblHotel->isHidden());
}

void TfrmWeeklyStat::SetFormComponents()
{
    TStandardReportModulForm_W10::SetFormComponents();
    edProductNames->clear();
    cbVat->setChecked(true);
    cbPackage->setChecked(true);
    cbBudget->setChecked(false);
    cbIncludeProvision->setChecked(THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS, 0));
    cbIncludeCorrections->setChecked(false);
    cbBudgetClick();
}

void TfrmWeeklyStat::SetFromDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(GetFromDate()));
    DerivePeriods();
}

void TfrmWeeklyStat::SetToDate(TDateTime AValue)
{
    TStandardReportModulForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(GetToDate()));
    DerivePeriods();
}

void TfrmWeeklyStat::DerivePeriods()
{
    const TDateTime from = DateOf(GetFromDate()), to = DateOf(GetToDate());
    const QDate fromDay = QDateFromDateTime(from);
    FFrom[pMonthToDate] = from;
    FTo[pMonthToDate] = to;
    FFrom[pSameMonthLastYear] = IncMonth(from, MonthsBack);
    FTo[pSameMonthLastYear] = IncMonth(to, MonthsBack);
    FFrom[pYearToDate] = DateTimeFromQDate(QDate(fromDay.year(), 1, 1));
    FTo[pYearToDate] = to;
    FFrom[pLastYear] = DateTimeFromQDate(QDate(QDateFromDateTime(IncMonth(from, MonthsBack)).year(), 1, 1));
    FTo[pLastYear] = IncMonth(to, MonthsBack);
}

TDateTime TfrmWeeklyStat::PeriodFrom(TPeriod APeriod) const { return FFrom[APeriod]; }
TDateTime TfrmWeeklyStat::PeriodTo(TPeriod APeriod) const { return FTo[APeriod]; }

void TfrmWeeklyStat::SetHotelNumberCSV(const QString& AValue)
{
    TStandardReportModulForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.trimmed().isEmpty())
        rcblHotel->Controller()->SetHotelNumbersSelected(AValue);
}

void TfrmWeeklyStat::SetProductNames(const QString& AValue) { edProductNames->setText(AValue); }

void TfrmWeeklyStat::btnTodayClick(int ADays) { TodayPlus(ADays); }

void TfrmWeeklyStat::cbBudgetClick()
{
    const bool actual = !cbBudget->isChecked();
    for (QCheckBox* toggle : {cbPackage, cbIncludeCorrections, cbIncludeProvision})
        toggle->setEnabled(actual);
}

// --- the build

void TfrmWeeklyStat::ShowProgress()
{
    TVelkadoSplash* splash = Splash();
    if (!splash)
        return;
    splash->SetShowGauge(true);
    splash->SetCurrentPosition(0);
    splash->SetCaption(Format(tr("Building %s report..."), {tr("Key Figure Report")}));
    splash->SetCurrentItem(tr("Drawing report.... Please wait"));
    splash->SetCenterOver(this);
    splash->SetMaxPosition(ProgressMaximum);
    splash->show();
    splash->repaint();
}

void TfrmWeeklyStat::PrepareDataSet()
{
    if (!FData) {
        FData = std::make_unique<TClientDataSet>();
        TFieldDefs& f = FData->FieldDefs();
        f.Add(RecordType, TFieldType::ftInteger);
        f.Add(RecordTypeText, TFieldType::ftString, TextSize);
        for (const char* name : PeriodFields)
            f.Add(QString::fromLatin1(name), TFieldType::ftCurrency);
        f.Add(MonthVariance, TFieldType::ftCurrency);
        f.Add(YearVariance, TFieldType::ftCurrency);
        FData->CreateDataSet();
        FData->SetLogChanges(false);
    } else {
        FData->SetIndexFieldNames(QString());
        FData->EmptyDataSet();
    }
}

void TfrmWeeklyStat::AddRow(TRecordType AType, const QString& AText, const TValues& AValues)
{
    FData->Append();
    FData->FieldByName(RecordType)->SetAsInteger(AType);
    FData->FieldByName(RecordTypeText)->SetAsString(AText);
    for (int p = 0; p < PeriodCount; ++p)
        FData->FieldByName(QString::fromLatin1(PeriodFields[p]))->SetAsCurrency(Currency(AValues[std::size_t(p)]));
    // The variances of the figures as they stand, so that a printed variance is their difference.
    const auto figure = [&AValues](int APeriod) { return Currency(AValues[std::size_t(APeriod)]); };
    FData->FieldByName(MonthVariance)->SetAsCurrency(figure(pMonthToDate) - figure(pSameMonthLastYear));
    FData->FieldByName(YearVariance)->SetAsCurrency(figure(pYearToDate) - figure(pLastYear));
    FData->Post();
}

void TfrmWeeklyStat::BuildData()
{
    PrepareDataSet();
    FHotelNumberCSV = rcblHotel->Controller()->HotelNumbersSelected();
    FHotelCustomerNumberCSV = TCustomerFX::GetCustomerNumbersFromHotelNumbers(FHotelNumberCSV);
    FProductNumberCSV = TProductFX::GetProductNumbers(edProductNames->text());
    FNumberOfRooms = TRoomFX::NumberOfRooms(FHotelNumberCSV, TShowRoomOption::sroBoth);

    // Occupancy and out-of-order rooms: one engine asked once per period.
    TValues occupancy{}, outOfOrder{};
    {
        TAvailabilityComponent engine(TCalledFrom::cfHotelManager);
        for (int p = 0; p < PeriodCount; ++p) {
            TCalculateAvailabilityRec request;
            request.Clear();
            request.StartDate = FFrom[std::size_t(p)];
            request.EndDate = FTo[std::size_t(p)];
            request.HotelNumberCSV = FHotelNumberCSV;
            request.OccFrequence = TOccupancyFrequence::ocAll;
            request.InclAllotment = THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, 0);
            request.InclMainCourse = true;
            engine.CalculateAvailability(request, false);
            TOccupancyPercentClient& percent = engine.OccupancyPercent();
            occupancy[std::size_t(p)] = double(percent.PercentWholePeriod);
            outOfOrder[std::size_t(p)] = percent.IsEmpty() ? 0 : percent.NumberOfOutOfOrder();
            if (TVelkadoSplash* splash = Splash())
                splash->StepIt(10);
        }
    }

    // Complimentary rooms: the room lines of the products arriving in each period.
    TValues complimentary{};
    if (!FProductNumberCSV.isEmpty())
        for (int p = 0; p < PeriodCount; ++p)
            complimentary[std::size_t(p)] =
                TReservationFX::GetNumberOfRooms(FFrom[std::size_t(p)], FTo[std::size_t(p)], FHotelNumberCSV, FProductNumberCSV);

    // Turnover as the choices ask, and the room turnover without VAT, package and provision.
    const bool budget = cbBudget->isChecked();
    const auto on = [](const QCheckBox* AToggle) { return AToggle->isChecked() && AToggle->isEnabled(); };
    TValues revenue{}, adr{}, revPar{};
    for (int p = 0; p < PeriodCount; ++p) {
        const TDateTime from = FFrom[std::size_t(p)], to = FTo[std::size_t(p)];
        const TTurnover main = ReadTurnover(from, to, FHotelCustomerNumberCSV, cbVat->isChecked(), on(cbPackage), on(cbIncludeProvision),
                                            on(cbIncludeCorrections), budget);
        const TTurnover rooms = ReadTurnover(from, to, FHotelCustomerNumberCSV, false, false, false, true, false);
        const int capacity = (int(DaysBetween(DateOf(to), DateOf(from))) + 1) * FNumberOfRooms;
        revenue[std::size_t(p)] = double(main.All);
        adr[std::size_t(p)] = main.RoomNights < 1 ? 0 : double(rooms.Rooms) / main.RoomNights;
        const double divisor = capacity - outOfOrder[std::size_t(p)];
        revPar[std::size_t(p)] = divisor < 1 ? 0 : double(rooms.Rooms) / divisor;
        if (TVelkadoSplash* splash = Splash())
            splash->StepIt(10);
    }
    AddRow(krOccupancy, tr("Occupancy %"), occupancy);
    AddRow(krADR, tr("ADR"), adr);
    AddRow(krRevPar, tr("Rev Par"), revPar);
    AddRow(krComplimentaryRooms, tr("Complimentary Rooms"), complimentary);
    AddRow(krComplimentaryFB, tr("Complimentary F&B"), {});
    AddRow(krOutOfOrder, tr("Rooms out of Order"), outOfOrder);
    AddRow(krAdvertising, tr("Advertising"), {});
    AddRow(krTotalRevenue, tr("Total Revenue"), revenue);
    FData->SetIndexFieldNames(RecordType);
    FData->First();
}

TppReport* TfrmWeeklyStat::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    ShowProgress();
    BuildData();
    TVelkadoSplash* splash = Splash();
    if (FData->IsEmpty()) {
        if (splash)
            splash->close();
        TDialog::MessageDLGCenter(this, tr("No items meet selected criteria"), TMsgDlgType::mtInformation,
                                  TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return nullptr;
    }
    BindLayout();
    GetEmailInfo()->Subject = tr("Key Figure Report");
    ppReportWeeklyStat()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    if (splash)
        splash->close();
    return ppReportWeeklyStat();
}

// --- texts

QString TfrmWeeklyStat::Criteria1Text() const
{
    const QString vat = cbVat->isChecked() ? tr("incl. VAT") : tr("excl. VAT");
    if (cbBudget->isChecked())
        return tr("Management Budget ") + QLatin1Char(' ') + vat;
    return Format(tr("Choices: %0:s, %1:s, %2:s."), {vat, cbPackage->isChecked() ? tr("incl. Package") : tr("excl. Package"),
                                                    cbIncludeCorrections->isChecked() ? tr("incl. Correction") : tr("excl. Correction")});
}

QString TfrmWeeklyStat::Criteria2Text() const
{
    return tr("Month to date: ") + DateToStr(FFrom[pMonthToDate]) + QStringLiteral(" - ") + DateToStr(FTo[pMonthToDate]) +
           QStringLiteral(".    ") + tr("Same Month last year: ") + DateToStr(FFrom[pSameMonthLastYear]) + QStringLiteral(" - ") +
           DateToStr(FTo[pSameMonthLastYear]);
}

QString TfrmWeeklyStat::Criteria3Text() const
{
    return tr("Year to date: ") + DateToStr(FFrom[pYearToDate]) + QStringLiteral(" - ") + DateToStr(FTo[pYearToDate]) +
           QStringLiteral(".    ") + tr("Last year: ") + DateToStr(FFrom[pLastYear]) + QStringLiteral(" - ") + DateToStr(FTo[pLastYear]);
}

QString TfrmWeeklyStat::Criteria4Text() const { return tr("Complimentary Product: ") + edProductNames->text(); }

QString TfrmWeeklyStat::CellText(double AValue) const
{
    if (!FData || AValue == 0)
        return QString();
    const bool percent = FData->FieldByName(RecordType)->AsInteger() == krOccupancy;
    const QString text = percent ? FormatFloat(QStringLiteral("0.00"), AValue) + QLatin1Char('%') : FormatFloat(QStringLiteral("###,###"), AValue);
    return text == QStringLiteral("0") ? QString() : text;
}
