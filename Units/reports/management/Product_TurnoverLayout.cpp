// The product turnover layout, built once per window: an A4 landscape list of the products
// with their counts, averages and turnover, a footer per group product and, when grouping by
// hotel, per hotel, and the grand totals with the notes in the summary. The sums of the
// footers are taken from the dataset before the run, so that their averages use the same sums.
#include "Units/reports/management/Product_TurnoverFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/MiscSMX.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QHash>
#include <QRadioButton>
#include <array>

namespace {

constexpr double Margin = 5;
constexpr double FontSize = 7;
constexpr double HeaderHeight = 30;
constexpr double RowHeight = 3.8;
constexpr double TitleWidth = 170;
constexpr double HotelWidth = 100;
constexpr double CriteriaTop = 9;
constexpr double CriteriaStep = 3.4;
constexpr double HeadingTop = 25;
constexpr double FooterHeight = 6;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString CountFormat = QStringLiteral("###,###");
const QString NightsFormat = QStringLiteral("###,##0.00");

// The summed columns in print order and their places.
enum TColumn { cAdults, cChildren1, cChildren2, cPax, cDayRooms, cNightRooms, cRooms, cStays, CountColumns };
struct TColumnDef {
    const char* Field;
    const char* Caption;
    double Left;
};
constexpr double NameLeft = 0, NameWidth = 60, DescriptionLeft = 61, DescriptionWidth = 38, CountWidth = 16;
constexpr TColumnDef Columns[CountColumns] = {
    {"Adults", "Adults", 100}, {"Children1", "Child1", 116},  {"Children2", "Child2", 132},   {"Pax", "Pax", 148},
    {"DayRooms", "Dayroom", 164}, {"NightRooms", "Nights", 180}, {"Rooms", "Rooms", 196}, {"Stays", "No. Res", 212},
};
constexpr double NightsPerStayLeft = 228, AverageLeft = 244, TotalLeft = 264, MoneyWidth = 22;

// What a footer sums.
struct TSums {
    std::array<int, CountColumns> Counts{};
    Currency Total;
    void Add(const TClientDataSet& ARow)
    {
        for (int c = 0; c < CountColumns; ++c)
            Counts[std::size_t(c)] += ARow.FieldByName(QString::fromLatin1(Columns[c].Field))->AsInteger();
        Total += Currency(ARow.FieldByName(QStringLiteral("TotalPrice"))->AsFloat());
    }
};

QString CountText(int AValue) { return AValue == 0 ? QString() : FormatFloat(CountFormat, AValue); }

}   // namespace

struct TProduct_Turnover::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    TppGroup *Hotel = nullptr, *Group = nullptr;
    // Per hotel and group product, per hotel, and of the report.
    QHash<QString, TSums> PerGroup, PerHotel;
    TSums Grand;
    std::vector<TppComponent*> RoomColumns, ReservationColumns, ReservationNotes;
    TppLabel *Nights = nullptr, *Rooms = nullptr, *Average = nullptr, *Criteria2 = nullptr, *Criteria3 = nullptr;
};

TProduct_Turnover::TProduct_Turnover(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Statistics - Product"));
    CreateControls();
    CreateLayout();
}

TProduct_Turnover::~TProduct_Turnover() = default;

TppReport* TProduct_Turnover::ppReportProductTurnover() const { return FLayout->Report.get(); }

void TProduct_Turnover::AdjustLayout()
{
    TLayout& l = *FLayout;
    const bool overnight = cbOvernightProducts->isChecked();
    const bool folios = cbIncludeNonReservationFolio->isChecked();
    for (TppComponent* c : l.RoomColumns)
        c->SetVisible(overnight && !folios);
    for (TppComponent* c : l.ReservationColumns)
        c->SetVisible(!folios);
    for (TppComponent* c : l.ReservationNotes)
        c->SetVisible(!folios);
    l.Nights->SetCaption(overnight ? tr("Nights") : tr("Days"));
    l.Rooms->SetCaption(overnight ? tr("Rooms") : tr("Halls"));
    l.Criteria2->SetVisible(!folios);
    l.Criteria3->SetVisible(!folios || AmountIn1000());
    const bool byHotel = GroupByHotel();
    l.Hotel->Header().SetVisible(byHotel);
    l.Hotel->Footer().SetVisible(byHotel);
    // The footers' sums, of the rows as they print.
    l.PerGroup.clear();
    l.PerHotel.clear();
    l.Grand = TSums();
    for (cds->First(); !cds->Eof(); cds->Next()) {
        const QString hotel = cds->FieldByName(QStringLiteral("HotelName"))->AsString();
        l.PerGroup[hotel + QLatin1Char('\n') + cds->FieldByName(QStringLiteral("GroupProductNumber"))->AsString()].Add(*cds);
        l.PerHotel[hotel].Add(*cds);
        l.Grand.Add(*cds);
    }
    l.Pipeline->SetDataSet(cds.get());
}

void TProduct_Turnover::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportProductTurnover"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();

    // Header.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const std::pair<const char*, QString (TProduct_Turnover::*)() const> criteria[] = {
        {"ppCriteria1", &TProduct_Turnover::Criteria1Text},
        {"ppCriteria2", &TProduct_Turnover::Criteria2Text},
        {"ppCriteria3", &TProduct_Turnover::Criteria3Text}};
    double y = CriteriaTop;
    std::vector<TppLabel*> criteriaLabels;
    for (const auto& [name, text] : criteria) {
        TppLabel& label = header.AddLabel(QString(), 0, y, width / 2);
        label.SetName(QString::fromLatin1(name));
        label.OnGetText = [this, get = text](QString& AText) { AText = (this->*get)(); };
        criteriaLabels.push_back(&label);
        y += CriteriaStep;
    }
    l.Criteria2 = criteriaLabels[1];
    l.Criteria3 = criteriaLabels[2];
    const auto heading = [&header](const QString& ACaption, double ALeft, double AWidth, TppTextAlignment AAlign) -> TppLabel& {
        TppLabel& h = header.AddLabel(ACaption, ALeft, HeadingTop, AWidth, AAlign);
        h.Font().Bold = true;
        return h;
    };
    heading(tr("Product name"), NameLeft, NameWidth, TppTextAlignment::taLeftJustified);
    heading(tr("Description"), DescriptionLeft, DescriptionWidth, TppTextAlignment::taLeftJustified);
    std::array<TppLabel*, CountColumns> headings{};
    for (int c = 0; c < CountColumns; ++c)
        headings[std::size_t(c)] = &heading(tr(Columns[c].Caption), Columns[c].Left, CountWidth, Rt);
    l.Nights = headings[cNightRooms];
    l.Rooms = headings[cRooms];
    TppLabel& perStay = heading(tr("Ngt. pr stay"), NightsPerStayLeft, CountWidth, Rt);
    l.Average = &heading(tr("Avg. pr room"), AverageLeft, MoneyWidth - 2, Rt);
    heading(tr("Total price"), TotalLeft, MoneyWidth, Rt);
    header.AddHLine(0, HeaderHeight - 0.5, width);
    header.BeforePrint = [this, &r, &header] {
        FLayout->Average->SetCaption(AverageCaption());
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0) && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };
    l.RoomColumns = {headings[cDayRooms], headings[cRooms]};
    l.ReservationColumns = {headings[cStays], headings[cNightRooms], &perStay, l.Average};

    // The figures of one line of sums: counts, nights per stay, average and total.
    const auto sumsLine = [this, &l, priceFormat](TppBand& ABand, double ATop, std::function<TSums()> ASums) {
        std::array<TppLabel*, CountColumns> cells{};
        for (int c = 0; c < CountColumns; ++c) {
            TppLabel& cell = ABand.AddLabel(QString(), Columns[c].Left, ATop, CountWidth, Rt);
            cell.OnGetText = [ASums, c](QString& AText) { AText = CountText(ASums().Counts[std::size_t(c)]); };
            cells[std::size_t(c)] = &cell;
        }
        TppLabel& perStay = ABand.AddLabel(QString(), NightsPerStayLeft, ATop, CountWidth, Rt);
        perStay.OnGetText = [ASums](QString& AText) {
            const TSums s = ASums();
            const double v = NightsPerStay(s.Counts[cRooms], s.Counts[cStays]);
            AText = v == 0 ? QString() : FormatFloat(NightsFormat, v);
        };
        TppLabel& average = ABand.AddLabel(QString(), AverageLeft, ATop, MoneyWidth - 2, Rt);
        average.OnGetText = [this, ASums, priceFormat](QString& AText) {
            const TSums s = ASums();
            const Currency v = Average(s.Total, s.Counts[cRooms], s.Counts[cPax], s.Counts[cStays]);
            AText = v == Currency(0) ? QString() : FormatFloat(priceFormat, double(v));
        };
        TppLabel& total = ABand.AddLabel(QString(), TotalLeft, ATop, MoneyWidth, Rt);
        total.OnGetText = [ASums, priceFormat](QString& AText) { AText = FormatFloat(priceFormat, double(ASums().Total)); };
        l.RoomColumns.insert(l.RoomColumns.end(), {cells[cDayRooms], cells[cRooms]});
        l.ReservationColumns.insert(l.ReservationColumns.end(), {cells[cStays], cells[cNightRooms], &perStay, &average});
        return &total;
    };

    // The hotel group (outer) and the group product (inner).
    TppGroup& hotel = r.AddGroup(QStringLiteral("HotelName"));
    // ppGroup2, on the hidden hotel name.
    hotel.Header().SetHeight(RowHeight + 1);
    TppDBText& hotelName = hotel.Header().AddDBText(QStringLiteral("HotelName"), 0, 0.5, NameWidth + DescriptionWidth);
    hotelName.SetName(QStringLiteral("ppdbtHotelName"));
    hotelName.Font().Bold = true;
    hotel.Footer().SetHeight(RowHeight + 1);
    hotel.Footer().AddLabel(tr("Total"), 0, 0.5, NameWidth).Font().Bold = true;
    sumsLine(hotel.Footer(), 0.5, [&l] { return l.PerHotel.value(l.Hotel->BreakValue()); });
    l.Hotel = &hotel;

    TppGroup& group = r.AddGroup(QStringLiteral("GroupProductNumber"));
    // ppGroup1, on the hidden group product number.
    group.Header().SetHeight(0);
    group.Footer().SetHeight(RowHeight + 2);
    group.Footer().AddHLine(Columns[0].Left, 0.3, width - Columns[0].Left);
    TppLabel& groupText = group.Footer().AddLabel(QString(), 0, 1, NameWidth + DescriptionWidth);
    groupText.SetName(QStringLiteral("ppLblGroupTotal"));
    groupText.Font().Bold = true;
    groupText.OnGetText = [this](QString& AText) {
        AText = tr("Total") + QStringLiteral("  ") + cds->FieldByName(QStringLiteral("GroupProductName"))->AsString();
    };
    sumsLine(group.Footer(), 1, [&l] { return l.PerGroup.value(l.Hotel->BreakValue() + QLatin1Char('\n') + l.Group->BreakValue()); });
    l.Group = &group;

    // Detail.
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    TppDBText& name = d.AddDBText(QStringLiteral("ProductName"), NameLeft, 0, NameWidth);
    name.SetName(QStringLiteral("ppDBText1"));
    name.OnGetText = [this](QString& AText) { AText = ProductNameText(cds->FieldByName(QStringLiteral("ProductNumber"))->AsInteger(), AText); };
    d.AddDBText(QStringLiteral("Description"), DescriptionLeft, 0, DescriptionWidth);
    // The counts and the turnover are the row's fields (a data export takes their values).
    std::array<TppDBText*, CountColumns> fields{};
    for (int c = 0; c < CountColumns; ++c) {
        TppDBText& field = d.AddDBText(QString::fromLatin1(Columns[c].Field), Columns[c].Left, 0, CountWidth, Rt);
        field.SetDisplayFormat(CountFormat);
        field.SetBlankWhenZero(true);
        fields[std::size_t(c)] = &field;
    }
    const auto rowSums = [this] {
        TSums s;
        s.Add(*cds);
        return s;
    };
    TppLabel& rowPerStay = d.AddLabel(QString(), NightsPerStayLeft, 0, CountWidth, Rt);
    rowPerStay.OnGetText = [rowSums](QString& AText) {
        const TSums s = rowSums();
        const double v = NightsPerStay(s.Counts[cRooms], s.Counts[cStays]);
        AText = v == 0 ? QString() : FormatFloat(NightsFormat, v);
    };
    TppLabel& rowAverage = d.AddLabel(QString(), AverageLeft, 0, MoneyWidth - 2, Rt);
    rowAverage.OnGetText = [this, rowSums, priceFormat](QString& AText) {
        const TSums s = rowSums();
        const Currency v = Average(s.Total, s.Counts[cRooms], s.Counts[cPax], s.Counts[cStays]);
        AText = v == Currency(0) ? QString() : FormatFloat(priceFormat, double(v));
    };
    TppDBText& rowTotal = d.AddDBText(QStringLiteral("TotalPrice"), TotalLeft, 0, MoneyWidth, Rt);
    rowTotal.SetName(QStringLiteral("ppdbtTotalPrice"));
    rowTotal.SetDisplayFormat(priceFormat);
    l.RoomColumns.insert(l.RoomColumns.end(), {fields[cDayRooms], fields[cRooms]});
    l.ReservationColumns.insert(l.ReservationColumns.end(), {fields[cStays], fields[cNightRooms], &rowPerStay, &rowAverage});

    // Summary: grand totals, the notes and the VAT text.
    TppBand& summary = r.Summary();
    summary.SetHeight(6 * RowHeight);
    summary.AddHLine(0, 0.3, width);
    summary.AddLabel(tr("Grand Total"), 0, 1, NameWidth).Font().Bold = true;
    sumsLine(summary, 1, [&l] { return l.Grand; });
    TppLabel& note1 = summary.AddLabel(tr("NB: List only contains products from reservations or folios related to reservations."), 0,
                                       1 + 1.5 * RowHeight, width);
    TppLabel& note2 = summary.AddLabel(tr("  List does not contain products moved to folios, sales or invoices not related to a reservation."),
                                       0, 1 + 2.5 * RowHeight, width);
    summary.AddLabel(tr("  Moved products are included on the date they are moved."), 0, 1 + 3.5 * RowHeight, width);
    TppLabel& vat = summary.AddLabel(QString(), 0, 1 + 4.5 * RowHeight, width);
    vat.SetName(QStringLiteral("pplblVATFactor"));
    vat.OnGetText = [this](QString& AText) { AText = VATFactorText(); };
    l.ReservationNotes = {&note1, &note2};

    // Footer.
    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5).SetName(QStringLiteral("lblPageID"));
}
