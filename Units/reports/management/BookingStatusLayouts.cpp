// The booking status's three layouts, built once per window: the landscape booking status
// with its allotment block and a column per room type, the portrait list of dates, and the
// landscape occupancy percent beside last year's. The room-type, out-of-order and
// out-for-service columns are made for each build and freed at the start of the next.
#include "Units/reports/management/BookingStatusForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr double Margin = 5;
constexpr double FontSize = 7;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 34;
constexpr double CaptionTop = 24;
// A type's room count stands above its code, so that the code captions the column.
constexpr double RoomCountTop = 19.5;
constexpr double TitleWidth = 170;
constexpr double HotelWidth = 100;
constexpr double DateWidth = 18;
constexpr double PercentWidth = 12;
constexpr double NumberWidth = 10;
// The run-time columns start right of the fixed ones.
constexpr double RoomTypesLeft = 115;
constexpr double RoomTypeWidth = 9;
constexpr double OccupancyTypesLeft = 68;
constexpr double OccupancyTypeWidth = 22;
const QString Percent = QStringLiteral("0.00");
const QString Whole = QStringLiteral("0");

constexpr auto Rt = TppTextAlignment::taRightJustified;

// The sums a group percentage needs travel in one calculated value, as numbers joined by ";".
QString Encode(const TBookingStatusForm::TSums& s)
{
    QStringList parts;
    for (const double v : {s.SoldExcl, s.VacantExcl, s.Sold, s.Vacant, s.Allotment, s.OutOfOrder, s.OutForService,
                           s.SoldLastYear, s.VacantLastYear, s.OutOfOrderLastYear, s.OutForServiceLastYear})
        parts << QString::number(v, 'g', 15);
    return parts.join(QLatin1Char(';'));
}

TBookingStatusForm::TSums Decode(const QString& AText)
{
    TBookingStatusForm::TSums s;
    const QStringList parts = AText.split(QLatin1Char(';'));
    double* fields[] = {&s.SoldExcl, &s.VacantExcl, &s.Sold, &s.Vacant, &s.Allotment, &s.OutOfOrder, &s.OutForService,
                        &s.SoldLastYear, &s.VacantLastYear, &s.OutOfOrderLastYear, &s.OutForServiceLastYear};
    for (int i = 0; i < parts.size() && i < int(std::size(fields)); ++i)
        *fields[i] = parts[i].toDouble();
    return s;
}

double Number(TDataSet& ATable, const char* AField) { return ATable.FieldByName(QString::fromLatin1(AField))->AsFloat(); }

TppLabel& Caption(TppBand& ABand, const QString& AText, double ALeft, double ATop, double AWidth,
                  TppTextAlignment AAlignment = Rt)
{
    TppLabel& label = ABand.AddLabel(AText, ALeft, ATop, AWidth, AAlignment);
    label.Font().Bold = true;
    return label;
}

}   // namespace

struct TBookingStatusForm::TLayouts {
    std::unique_ptr<TppReport> Landscape, OnlyDates, Occupancy;
    TppGroup *LandscapeGroup = nullptr, *OnlyDatesGroup = nullptr, *OccupancyGroup = nullptr;
    std::vector<TppComponent*> AllotmentBlock, LandscapeVacant, OccupancyVacant;
    TppLabel *CurYear = nullptr, *LastYear = nullptr;
    // Where each run-time component lives, so that the next build can free it.
    std::vector<std::pair<TppContainer*, TppComponent*>> RunTime;
};

TBookingStatusForm::TBookingStatusForm(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName), fSubReportType(AReportType)
{
    setWindowTitle(tr("Statistics - Booking status"));
    CreateControls();
}

TBookingStatusForm::~TBookingStatusForm() = default;

TppReport* TBookingStatusForm::Layout(const QString& AName) const
{
    for (TppReport* r : {FLayouts->Landscape.get(), FLayouts->OnlyDates.get(), FLayouts->Occupancy.get()})
        if (r->Name() == AName)
            return r;
    return nullptr;
}

void TBookingStatusForm::CreateLayouts()
{
    ppDBPipelineBookingStatus = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipelineBookingStatus"));
    FLayouts = std::make_unique<TLayouts>();
    CreateLandscapeLayout();
    CreateOnlyDatesLayout();
    CreateOccupancyLayout();
}

namespace {

void SetUp(TppReport& AReport, const QString& AName, TppDBPipeline* APipeline, TppOrientation AOrientation)
{
    ListLayoutParts::SetUpListReport(AReport, AName, APipeline, Margin, FontSize);
    AReport.SetOrientation(AOrientation);
}

}   // namespace

void TBookingStatusForm::CreateLandscapeLayout()
{
    TLayouts& l = *FLayouts;
    l.Landscape = std::make_unique<TppReport>();
    TppReport& r = *l.Landscape;
    SetUp(r, QStringLiteral("ppReportBookingStatusLandscape"), ppDBPipelineBookingStatus.get(), TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    // Header.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppLabelHotelName"),
                                    QStringLiteral("ppLabelSystemInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const auto line = [&header](const char* AName, double ALeft, double ATop, double AWidth, std::function<QString()> AText) {
        TppLabel& label = header.AddLabel(QString(), ALeft, ATop, AWidth);
        label.SetName(QString::fromLatin1(AName));
        label.OnGetText = [text = std::move(AText)](QString& AText) { AText = text(); };
        return &label;
    };
    line("Criteria2", 0, 8, 150, [this] { return Criteria2Text(); })->SetWordWrap(true);
    line("Criteria1", 150, 8, 40, [this] { return Criteria1Text(); })->SetWordWrap(true);
    line("pplblCriteria3", 0, 12.5, 70, [this] { return OwnerCriteriaText(); });
    line("pplblCriteria4", 70, 12.5, 70, [this] { return RoomInRoomCriteriaText(); });
    line("pplblDaysMarked", 140, 12.5, 70, [this] { return DaysMarkedText(); });
    line("pplblDaysExcluded", 210, 12.5, 77, [this] { return DaysExcludedText(); });
    TppDBText& groupBy = header.AddDBText(QStringLiteral("GroupBy"), 0, 17, 10);
    groupBy.SetName(QStringLiteral("ppDBTextGroupBy"));
    groupBy.SetVisible(false);
    Caption(header, tr("Date"), 0, CaptionTop, DateWidth, TppTextAlignment::taLeftJustified);
    TppLabel& excl = Caption(header, tr("Exclusive Allotment"), 19, 19.5, 34, TppTextAlignment::taCentered);
    TppLabel& incl = Caption(header, tr("Inclusive Allotment"), 55, 19.5, 58, TppTextAlignment::taCentered);
    TppLabel& exclOcc = Caption(header, tr("Occ. %"), 19, CaptionTop, PercentWidth);
    TppLabel& exclVacant = Caption(header, tr("Vacant"), 32, CaptionTop, NumberWidth);
    TppLabel& exclSold = Caption(header, tr("Sold"), 43, CaptionTop, NumberWidth);
    TppLabel& inclOcc = Caption(header, tr("Occ. %"), 55, CaptionTop, PercentWidth);
    TppLabel& inclSold = Caption(header, tr("Sold"), 68, CaptionTop, NumberWidth);
    TppLabel& inclVacant = Caption(header, tr("Vacant"), 79, CaptionTop, NumberWidth);
    TppLabel& allotment = Caption(header, tr("Allotment"), 90, CaptionTop, PercentWidth);
    TppLabel& pax = Caption(header, tr("Pax"), 103, CaptionTop, NumberWidth);
    header.AddHLine(0, HeaderHeight - 1, width);
    header.BeforePrint = [this, &r] { HeaderBeforePrint(r, false); };
    l.AllotmentBlock = {&excl, &incl, &exclOcc, &exclSold, &inclOcc, &inclSold, &allotment, &pax};
    l.LandscapeVacant = {&exclVacant, &inclVacant};

    // Detail.
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(QStringLiteral("DateStamp"), 0, 0, DateWidth).SetName(QStringLiteral("ppDBText3"));
    TppDBText& dayOccExcl = detail.AddDBText(QStringLiteral("TotalSoldRoomsExclAllotment"), 19, 0, PercentWidth, Rt);
    dayOccExcl.SetName(QStringLiteral("ppDBTextOCCPercent"));
    dayOccExcl.OnGetText = [this](QString& AText) { AText = DayPercentExclAllotment(); };
    TppDBText& vacantExcl = detail.AddDBText(QStringLiteral("TotalVacantRoomsExclAllotment"), 32, 0, NumberWidth, Rt);
    TppDBText& soldExcl = detail.AddDBText(QStringLiteral("TotalSoldRoomsExclAllotment"), 43, 0, NumberWidth, Rt);
    TppDBText& dayOccIncl = detail.AddDBText(QStringLiteral("TotalSoldRooms"), 55, 0, PercentWidth, Rt);
    dayOccIncl.SetName(QStringLiteral("ppDBTextOccPercentInclAllotment"));
    dayOccIncl.OnGetText = [this](QString& AText) { AText = DayPercentInclAllotment(); };
    TppDBText& soldIncl = detail.AddDBText(QStringLiteral("TotalSoldRooms"), 68, 0, NumberWidth, Rt);
    TppDBText& vacantIncl = detail.AddDBText(QStringLiteral("TotalVacantRooms"), 79, 0, NumberWidth, Rt);
    TppDBText& allotmentDay = detail.AddDBText(QStringLiteral("TotalAllotment"), 90, 0, PercentWidth, Rt);
    TppDBText& paxDay = detail.AddDBText(QStringLiteral("TotalPax"), 103, 0, NumberWidth, Rt);
    detail.BeforePrint = [this, &detail] {
        const bool bold = DayMarked();
        for (int i = 0; i < detail.ComponentCount(); ++i)
            if (auto* text = dynamic_cast<TppTextComponent*>(detail.Components(i)))
                text->Font().Bold = bold;
    };
    l.AllotmentBlock.insert(l.AllotmentBlock.end(), {&dayOccExcl, &soldExcl, &dayOccIncl, &soldIncl, &allotmentDay, &paxDay});
    l.LandscapeVacant.insert(l.LandscapeVacant.end(), {&vacantExcl, &vacantIncl});

    // The group: its text above, "Avg" and "Total" below.
    TppGroup& group = r.AddGroup(QStringLiteral("GroupBy"));
    group.SetKeepTogether(true);
    l.LandscapeGroup = &group;
    TppBand& gh = group.Header();
    gh.SetHeight(5);
    TppDBText& groupText = gh.AddDBText(QStringLiteral("GroupBy"), 0, 0.5, 60);
    groupText.SetName(QStringLiteral("ppDBTextGroupByField"));
    groupText.Font().Bold = true;
    groupText.OnGetText = [this](QString& AText) { AText = GroupText(AText); };
    TppBand& gf = group.Footer();
    gf.SetHeight(2 * RowHeight + 1.5);
    gf.AddHLine(0, 0.25, width, 0.5);
    Caption(gf, tr("Avg"), 0, 0.75, DateWidth, TppTextAlignment::taLeftJustified);
    Caption(gf, tr("Total"), 0, 0.75 + RowHeight, DateWidth, TppTextAlignment::taLeftJustified);
    const auto sums = [this](TppBand& ABand, const char* AName, double ALeft, double ATop, TppGroup* AGroup,
                             std::function<QString(const TSums&)> AText) {
        TppVariable& v = ABand.AddVariable(ALeft, ATop, PercentWidth);
        v.SetName(QString::fromLatin1(AName));
        v.SetInitialValue(Variant(QString()));
        if (AGroup)
            v.SetResetGroup(AGroup);
        v.OnCalc = [this](Variant& AValue) {
            TSums s = Decode(AValue.AsString());
            TDataSet& t = *ClientDataSet;
            s.SoldExcl += Number(t, "TotalSoldRoomsExclAllotment");
            s.VacantExcl += Number(t, "TotalVacantRoomsExclAllotment");
            s.Sold += Number(t, "TotalSoldRooms");
            s.Vacant += Number(t, "TotalVacantRooms");
            s.Allotment += Number(t, "TotalAllotment");
            s.OutOfOrder += Number(t, "OutOfOrder");
            s.OutForService += Number(t, "OutForService");
            s.SoldLastYear += Number(t, "TotalSoldRoomsLastYear");
            s.VacantLastYear += Number(t, "TotalVacantRoomsLastYear");
            s.OutOfOrderLastYear += Number(t, "OutOfOrderLastYear");
            s.OutForServiceLastYear += Number(t, "OutForServiceLastYear");
            AValue = Variant(Encode(s));
        };
        v.OnGetText = [text = std::move(AText)](QString& AText) { AText = text(Decode(AText)); };
        return &v;
    };
    TppComponent* groupOccExcl = sums(gf, "ppDBCalcOccAvgExclAllotment", 19, 0.75, &group,
                                      [this](const TSums& s) { return GroupPercent(s, false); });
    TppComponent* groupOccIncl = sums(gf, "ppDBCalcOccAvgInclAllotment", 55, 0.75, &group,
                                      [this](const TSums& s) { return GroupPercent(s, true); });
    l.AllotmentBlock.insert(l.AllotmentBlock.end(), {groupOccExcl, groupOccIncl});
    const struct {
        const char* Field;
        double Left;
        bool Vacant;
    } calcs[] = {{"TotalVacantRoomsExclAllotment", 32, true}, {"TotalSoldRoomsExclAllotment", 43, false},
                 {"TotalSoldRooms", 68, false},               {"TotalVacantRooms", 79, true},
                 {"TotalAllotment", 90, false},               {"TotalPax", 103, false}};
    for (const auto& c : calcs) {
        for (const auto& [type, top] : {std::pair{TppCalcType::dcAverage, 0.75}, std::pair{TppCalcType::dcSum, 0.75 + RowHeight}}) {
            TppDBCalc& calc = gf.AddDBCalc(QString::fromLatin1(c.Field), c.Left, top, c.Left == 90 ? PercentWidth : NumberWidth, type);
            calc.SetResetGroup(&group);
            calc.SetDisplayFormat(Whole);
            (c.Vacant ? l.LandscapeVacant : l.AllotmentBlock).push_back(&calc);
        }
    }
    for (const char* field : {"OutOfOrder", "OutForService"}) {
        TppDBCalc& hidden = gf.AddDBCalc(QString::fromLatin1(field), 0, 0.75, NumberWidth);
        hidden.SetResetGroup(&group);
        hidden.SetVisible(false);
    }

    // Footer: page line and the explanation of the percentage.
    TppBand& footer = r.Footer();
    footer.SetHeight(9);
    footer.SetVisible(false);
    TppLabel& explain = footer.AddLabel(QString(), 0, 4, 200);
    explain.SetName(QStringLiteral("pplblExplainOccPercent"));
    explain.OnGetText = [this](QString& AText) { AText = ExplainOccPercentText(); };
    TppLabel& page = footer.AddLabel(QString(), width - 60, 4, 60, Rt);
    page.SetName(QStringLiteral("ppLabelPageNo"));
    page.OnGetText = [&r](QString& AText) { AText = tr("Page %1 of %2").arg(r.PageNo()).arg(r.PageCount()); };

    // Summary: the grand totals.
    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 2);
    summary.AddHLine(0, 0.25, width);
    Caption(summary, tr("Grand Total"), 0, 1, DateWidth + 1, TppTextAlignment::taLeftJustified);
    l.AllotmentBlock.push_back(sums(summary, "ppDBCalcOccGrandTotalExclAllotment", 19, 1, nullptr,
                                    [this](const TSums& s) { return GroupPercent(s, false); }));
    l.AllotmentBlock.push_back(sums(summary, "ppDBCalc4", 55, 1, nullptr, [this](const TSums& s) { return GroupPercent(s, true); }));
    const std::pair<const char*, double> grand[] = {{"TotalVacantRoomsExclAllotment", 32}, {"TotalSoldRoomsExclAllotment", 43},
                                                    {"TotalSoldRooms", 68},                {"TotalVacantRooms", 79},
                                                    {"TotalAllotment", 90},                {"TotalPax", 103}};
    for (const auto& [field, left] : grand) {
        TppDBCalc& calc = summary.AddDBCalc(QString::fromLatin1(field), left, 1, left == 90 ? PercentWidth : NumberWidth);
        calc.SetDisplayFormat(Whole);
        const bool vacant = QByteArray(field).contains("Vacant");
        (vacant ? l.LandscapeVacant : l.AllotmentBlock).push_back(&calc);
    }
    for (const char* field : {"OutOfOrder", "OutForService"})
        summary.AddDBCalc(QString::fromLatin1(field), 0, 1, NumberWidth).SetVisible(false);
}

void TBookingStatusForm::CreateOnlyDatesLayout()
{
    TLayouts& l = *FLayouts;
    l.OnlyDates = std::make_unique<TppReport>();
    TppReport& r = *l.OnlyDates;
    SetUp(r, QStringLiteral("ppReportBookingStatusOnlyDates"), ppDBPipelineBookingStatus.get(), TppOrientation::poPortrait);
    const double width = r.PrintableWidth();
    TppBand& header = r.Header();
    header.SetHeight(24);
    ListLayoutParts::AddListHeader(header, width,
                                   {110, 80, QStringLiteral("ppLblTitleOnlyDates"), QStringLiteral("ppLabelHotelNameOnlyDates"),
                                    QStringLiteral("ppLabelSystemInfoOnlyDates")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const std::pair<const char*, QString (TBookingStatusForm::*)() const> lines[] = {
        {"ppLabelCriteriaOnlyDates", &TBookingStatusForm::OnlyDatesCriteriaText},
        {"pplblDaysMarkedOnlyDates", &TBookingStatusForm::DaysMarkedText},
        {"pplblDaysExcludedOnlyDates", &TBookingStatusForm::DaysExcludedText}};
    double top = 8;
    for (const auto& [name, text] : lines) {
        TppLabel& label = header.AddLabel(QString(), 0, top, 150);
        label.SetName(QString::fromLatin1(name));
        label.OnGetText = [this, text = text](QString& AText) { AText = (this->*text)(); };
        top += 4;
    }
    Caption(header, tr("Date"), 0, 19, DateWidth + 10, TppTextAlignment::taLeftJustified);
    header.AddHLine(0, 23.5, width);
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    TppDBText& day = detail.AddDBText(QStringLiteral("DateStamp"), 0, 0, DateWidth + 10);
    detail.BeforePrint = [this, &day] { day.Font().Bold = DayMarked(); };
    TppGroup& group = r.AddGroup(QStringLiteral("GroupBy"));
    group.Header().SetVisible(false);
    group.Footer().SetVisible(false);
    l.OnlyDatesGroup = &group;
    TppBand& footer = r.Footer();
    footer.SetHeight(8);
    footer.SetVisible(false);
    TppLabel& page = footer.AddLabel(QString(), width - 60, 3, 60, Rt);
    page.SetName(QStringLiteral("ppLabelPageNoOnlyDates"));
    page.OnGetText = [&r](QString& AText) { AText = tr("Page %1 of %2").arg(r.PageNo()).arg(r.PageCount()); };
}

void TBookingStatusForm::CreateOccupancyLayout()
{
    TLayouts& l = *FLayouts;
    l.Occupancy = std::make_unique<TppReport>();
    TppReport& r = *l.Occupancy;
    SetUp(r, QStringLiteral("ppReportOccupancyPercent"), ppDBPipelineBookingStatus.get(), TppOrientation::poLandscape);
    const double width = r.PrintableWidth();
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitleOccupancy"),
                                    QStringLiteral("ppLabelHotelNameOccupancy"), QStringLiteral("ppLabelSystemInfoOccupancy")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& criteria = header.AddLabel(tr("Allotment reduces free rooms."), 0, 8, 100);
    criteria.SetName(QStringLiteral("ppLabelCriteria1"));
    criteria.SetWordWrap(true);
    criteria.OnGetText = [this](QString& AText) {
        if (!cbAllotmentReduceVacant->isChecked())
            AText.clear();
    };
    const std::pair<const char*, QString (TBookingStatusForm::*)() const> lines[] = {
        {"pplblCriteria3Occupancy", &TBookingStatusForm::OwnerCriteriaText},
        {"pplblCriteria4Occupancy", &TBookingStatusForm::RoomInRoomCriteriaText},
        {"pplblDaysMarkedOccupancy", &TBookingStatusForm::DaysMarkedText},
        {"pplblDaysExcludedOccupancy", &TBookingStatusForm::DaysExcludedText}};
    double left = 0;
    for (const auto& [name, text] : lines) {
        TppLabel& label = header.AddLabel(QString(), left, 12.5, 70);
        label.SetName(QString::fromLatin1(name));
        label.OnGetText = [this, text = text](QString& AText) { AText = (this->*text)(); };
        left += 70;
    }
    TppDBText& groupBy = header.AddDBText(QStringLiteral("GroupBy"), 0, 17, 10);
    groupBy.SetVisible(false);
    l.CurYear = &Caption(header, QString(), 19, 19.5, PercentWidth);
    l.CurYear->SetName(QStringLiteral("ppLabelCurYearHeader"));
    l.LastYear = &Caption(header, QString(), 54, 19.5, PercentWidth);
    l.LastYear->SetName(QStringLiteral("ppLabelLastYearHeader"));
    Caption(header, tr("Date"), 0, CaptionTop, DateWidth, TppTextAlignment::taLeftJustified);
    Caption(header, tr("Occ. %"), 19, CaptionTop, PercentWidth);
    Caption(header, tr("Sold"), 32, CaptionTop, NumberWidth);
    TppLabel& vacantCaption = Caption(header, tr("Vacant"), 43, CaptionTop, NumberWidth);
    Caption(header, tr("Occ. %"), 54, CaptionTop, PercentWidth);
    header.AddHLine(0, HeaderHeight - 1, width);
    header.BeforePrint = [this, &r] { HeaderBeforePrint(r, true); };

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(QStringLiteral("DateStamp"), 0, 0, DateWidth);
    TppDBText& current = detail.AddDBText(QStringLiteral("TotalSoldRooms"), 19, 0, PercentWidth, Rt);
    current.SetName(QStringLiteral("ppDBTextOccPercentCurrentYear"));
    current.OnGetText = [this](QString& AText) { AText = DayPercentInclAllotment(); };
    detail.AddDBText(QStringLiteral("TotalSoldRooms"), 32, 0, NumberWidth, Rt);
    TppDBText& vacant = detail.AddDBText(QStringLiteral("TotalVacantRooms"), 43, 0, NumberWidth, Rt);
    TppDBText& last = detail.AddDBText(QStringLiteral("TotalSoldRoomsLastYear"), 54, 0, PercentWidth, Rt);
    last.SetName(QStringLiteral("ppDBTextOccPercentLastYear"));
    last.OnGetText = [this](QString& AText) { AText = DayPercentLastYear(); };
    detail.BeforePrint = [this, &detail] {
        const bool bold = DayMarked();
        for (int i = 0; i < detail.ComponentCount(); ++i)
            if (auto* text = dynamic_cast<TppTextComponent*>(detail.Components(i)))
                text->Font().Bold = bold;
    };
    l.OccupancyVacant = {&vacantCaption, &vacant};

    TppGroup& group = r.AddGroup(QStringLiteral("GroupBy"));
    l.OccupancyGroup = &group;
    TppBand& gh = group.Header();
    gh.SetHeight(5);
    TppDBText& groupText = gh.AddDBText(QStringLiteral("GroupBy"), 0, 0.5, 60);
    groupText.Font().Bold = true;
    groupText.OnGetText = [this](QString& AText) { AText = GroupText(AText); };
    TppBand& gf = group.Footer();
    gf.SetHeight(2 * RowHeight + 1.5);
    gf.AddHLine(0, 0.25, width, 0.5);
    Caption(gf, tr("Avg"), 0, 0.75, DateWidth, TppTextAlignment::taLeftJustified);
    Caption(gf, tr("Total"), 0, 0.75 + RowHeight, DateWidth, TppTextAlignment::taLeftJustified);
    for (const auto& [name, lastYear, left] : {std::tuple{"ppDBCalcOccPercentCurrentYear", false, 19.0},
                                               std::tuple{"ppDBCalcOccPercentLastYear", true, 54.0}}) {
        TppVariable& v = gf.AddVariable(left, 0.75, PercentWidth);
        v.SetName(QString::fromLatin1(name));
        v.SetInitialValue(Variant(QString()));
        v.SetResetGroup(&group);
        v.OnCalc = [this](Variant& AValue) {
            TSums s = Decode(AValue.AsString());
            TDataSet& t = *ClientDataSet;
            s.Sold += Number(t, "TotalSoldRooms");
            s.Vacant += Number(t, "TotalVacantRooms");
            s.OutOfOrder += Number(t, "OutOfOrder");
            s.OutForService += Number(t, "OutForService");
            s.SoldLastYear += Number(t, "TotalSoldRoomsLastYear");
            s.VacantLastYear += Number(t, "TotalVacantRoomsLastYear");
            s.OutOfOrderLastYear += Number(t, "OutOfOrderLastYear");
            s.OutForServiceLastYear += Number(t, "OutForServiceLastYear");
            AValue = Variant(Encode(s));
        };
        v.OnGetText = [this, lastYear = lastYear](QString& AText) { AText = OccupancyGroupPercent(Decode(AText), lastYear); };
    }
    for (const auto& [field, left] : {std::pair{"TotalSoldRooms", 32.0}, std::pair{"TotalVacantRooms", 43.0}}) {
        for (const auto& [type, top] : {std::pair{TppCalcType::dcAverage, 0.75}, std::pair{TppCalcType::dcSum, 0.75 + RowHeight}}) {
            TppDBCalc& calc = gf.AddDBCalc(QString::fromLatin1(field), left, top, NumberWidth, type);
            calc.SetResetGroup(&group);
            calc.SetDisplayFormat(Whole);
            if (QByteArray(field).contains("Vacant"))
                l.OccupancyVacant.push_back(&calc);
        }
    }
    for (const char* field : {"TotalSoldRoomsLastYear", "TotalVacantRoomsLastYear", "TotalAllotment", "PossibleRooms", "OutOfOrder",
                              "OutForService", "OutOfOrderLastYear", "OutForServiceLastYear"}) {
        TppDBCalc& hidden = gf.AddDBCalc(QString::fromLatin1(field), 0, 0.75, NumberWidth);
        hidden.SetResetGroup(&group);
        hidden.SetVisible(false);
    }
    TppBand& footer = r.Footer();
    footer.SetHeight(8);
    footer.SetVisible(false);
    TppLabel& page = footer.AddLabel(QString(), width - 60, 3, 60, Rt);
    page.SetName(QStringLiteral("ppLabelPageNoOccupancy"));
    page.OnGetText = [&r](QString& AText) { AText = tr("Page %1 of %2").arg(r.PageNo()).arg(r.PageCount()); };
}

void TBookingStatusForm::HeaderBeforePrint(TppReport& AReport, bool AOccupancy)
{
    if (AOccupancy) {
        const int year = QDateFromDateTime(FromDate()).year();
        FLayouts->CurYear->SetCaption(QString::number(year));
        FLayouts->LastYear->SetCaption(QString::number(year - 1));
    }
    const bool hidden = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0) && IsExcelFormat() &&
                        AReport.AbsolutePageNo() >= 2;
    AReport.Header().SetVisible(!hidden);
}

void TBookingStatusForm::FreeRunTimeComponents()
{
    for (const auto& [owner, component] : FLayouts->RunTime)
        owner->RemoveComponent(component);
    FLayouts->RunTime.clear();
    ReportObj.clear();
}

void TBookingStatusForm::AddRoomTypeColumns(int ARoomTypeNumber, const QString& AText, int APosition)
{
    TLayouts& l = *FLayouts;
    const QString n = QString::number(ARoomTypeNumber);
    const auto keep = [this, &l](TppContainer& AOwner, TppComponent& AComponent, const QString& AName) {
        AComponent.SetName(AName);
        l.RunTime.emplace_back(&AOwner, &AComponent);
        ReportObj.push_back(&AComponent);
    };
    if (IsBookingStatus()) {
        TppReport& r = *l.Landscape;
        const double left = RoomTypesLeft + APosition * RoomTypeWidth;
        TppLabel& caption = Caption(r.Header(), AText, left, CaptionTop, RoomTypeWidth);
        keep(r.Header(), caption, QStringLiteral("ppLabelRoomTypeNumber") + n);
        TppLabel& rooms = r.Header().AddLabel(QString::number(TRoomFX::NumberOfRoomsByRoomType(n, QString(), TShowRoomOption::sroBoth)),
                                              left, RoomCountTop, RoomTypeWidth, Rt);
        keep(r.Header(), rooms, QStringLiteral("ppLabelRoomNumberOfRooms") + n);
        TppDBText& text = r.Detail().AddDBText(QStringLiteral("SoldRooms") + n, left, 0, RoomTypeWidth, Rt);
        keep(r.Detail(), text, QStringLiteral("ppDBTextRoomTypeNumber") + n);
        TppBand& gf = l.LandscapeGroup->Footer();
        for (const auto& [type, top, name] : {std::tuple{TppCalcType::dcAverage, 0.75, "ppDBCalcRoomTypeNumberAvg"},
                                              std::tuple{TppCalcType::dcSum, 0.75 + RowHeight, "ppDBCalcRoomTypeNumberTotal"}}) {
            TppDBCalc& calc = gf.AddDBCalc(QStringLiteral("SoldRooms") + n, left, top, RoomTypeWidth, type);
            calc.SetResetGroup(l.LandscapeGroup);
            calc.SetDisplayFormat(Whole);
            keep(gf, calc, QString::fromLatin1(name) + n);
        }
        return;
    }
    TppReport& r = *l.Occupancy;
    const double left = OccupancyTypesLeft + APosition * OccupancyTypeWidth;
    const double half = OccupancyTypeWidth / 2;
    TppLabel& caption = Caption(r.Header(), AText, left, 15, OccupancyTypeWidth, TppTextAlignment::taCentered);
    keep(r.Header(), caption, QStringLiteral("ppLabelRoomTypeNumber") + n);
    TppLabel& cur = Caption(r.Header(), QString(), left, CaptionTop, half);
    keep(r.Header(), cur, QStringLiteral("ppLabelCurYear") + n);
    TppLabel& last = Caption(r.Header(), QString(), left + half, CaptionTop, half);
    keep(r.Header(), last, QStringLiteral("ppLabelLastYear") + n);
    const int year = QDateFromDateTime(FromDate()).year();
    cur.SetCaption(QString::number(year));
    last.SetCaption(QString::number(year - 1));
    TppDBText& curText = r.Detail().AddDBText(QStringLiteral("OccCurYear") + n, left, 0, half, Rt);
    keep(r.Detail(), curText, QStringLiteral("ppDBTextOccCurYear") + n);
    TppDBText& lastText = r.Detail().AddDBText(QStringLiteral("OccLastYear") + n, left + half, 0, half, Rt);
    keep(r.Detail(), lastText, QStringLiteral("ppDBTextOccLastYear") + n);
}

void TBookingStatusForm::AddOutOfOrderColumns(int APosition)
{
    TLayouts& l = *FLayouts;
    TppReport& r = *l.Landscape;
    const auto keep = [this, &l](TppContainer& AOwner, TppComponent& AComponent, const QString& AName) {
        AComponent.SetName(AName);
        l.RunTime.emplace_back(&AOwner, &AComponent);
        ReportObj.push_back(&AComponent);
    };
    const double left = RoomTypesLeft + APosition * RoomTypeWidth;
    keep(r.Header(), Caption(r.Header(), tr("Out Order"), left, CaptionTop, 2 * RoomTypeWidth), QStringLiteral("ppLabelRoomTypeNumberOOO"));
    keep(r.Detail(), r.Detail().AddDBText(QStringLiteral("OutOfOrder"), left, 0, 2 * RoomTypeWidth, Rt),
         QStringLiteral("ppDBTextRoomTypeNumberOOO"));
    TppBand& gf = l.LandscapeGroup->Footer();
    for (const auto& [type, top, name] : {std::tuple{TppCalcType::dcAverage, 0.75, "ppDBCalcOOOAvg"},
                                          std::tuple{TppCalcType::dcSum, 0.75 + RowHeight, "ppDBCalcOOOTotal"}}) {
        TppDBCalc& calc = gf.AddDBCalc(QStringLiteral("OutOfOrder"), left, top, 2 * RoomTypeWidth, type);
        calc.SetResetGroup(l.LandscapeGroup);
        calc.SetDisplayFormat(Whole);
        keep(gf, calc, QString::fromLatin1(name));
    }
    if (IsBookingStatus() && THotelSetupTX::SettingBool(TSetting::hsOutForServiceEnabled, 0)) {
        const double oos = RoomTypesLeft + (APosition + 2) * RoomTypeWidth;
        keep(r.Header(), Caption(r.Header(), tr("Out Serv."), oos, CaptionTop, 2 * RoomTypeWidth),
             QStringLiteral("ppLabelRoomTypeNumberOFS"));
        keep(r.Detail(), r.Detail().AddDBText(QStringLiteral("OutForService"), oos, 0, 2 * RoomTypeWidth, Rt),
             QStringLiteral("ppDBTextRoomTypeNumberOFS"));
    }
}

void TBookingStatusForm::ApplyLayoutVisibility()
{
    TLayouts& l = *FLayouts;
    const bool allotment = rbShowAllotmentPart->isChecked();
    for (TppComponent* c : l.AllotmentBlock)
        c->SetVisible(allotment);
    const bool specified = rbSpecifiedPerMonth->isChecked() || rbSpecifiedPerWeek->isChecked();
    const bool totals = rbTotalMonth->isChecked() || rbTotalWeek->isChecked();
    const bool pagePer = spbtnPagePer->isChecked();
    for (auto [report, group] : {std::pair{l.Landscape.get(), l.LandscapeGroup}, std::pair{l.Occupancy.get(), l.OccupancyGroup}}) {
        group->SetNewPage(pagePer);
        report->Detail().SetVisible(specified);
        group->Header().SetVisible(pagePer || totals);
    }
    const bool vacant = VacantColumnsShown();
    for (TppComponent* c : l.LandscapeVacant)
        c->SetVisible(vacant);
    for (TppComponent* c : l.OccupancyVacant)
        c->SetVisible(vacant);
}

// --- percentages

QString TBookingStatusForm::DayPercentExclAllotment() const
{
    TDataSet& t = *ClientDataSet;
    const TField* possible = t.FieldByName(QStringLiteral("PossibleRooms"));
    const TField* soldExcl = t.FieldByName(QStringLiteral("TotalSoldRoomsExclAllotment"));
    if (!rbShowAllotmentPart->isChecked() || possible->IsNull() || soldExcl->IsNull())
        return {};
    double base = possible->AsInteger();
    if (FOccPercentDependsOnOOO)
        base -= t.FieldByName(QStringLiteral("OutOfOrder"))->AsInteger();
    if (FOccPercentDependsOnOFS)
        base -= t.FieldByName(QStringLiteral("OutForService"))->AsInteger();
    return base >= 1 ? FormatFloat(Percent, soldExcl->AsInteger() / base * 100) : QString();
}

QString TBookingStatusForm::DayPercentInclAllotment() const
{
    TDataSet& t = *ClientDataSet;
    const TField* possible = t.FieldByName(QStringLiteral("PossibleRooms"));
    const TField* sold = t.FieldByName(QStringLiteral("TotalSoldRooms"));
    const bool allotment = IsBookingStatus() ? rbShowAllotmentPart->isChecked() : true;
    if (!allotment || (possible->IsNull() && sold->IsNull()))
        return {};
    if (t.FieldByName(QStringLiteral("TotalVacantRooms"))->AsInteger() + sold->AsInteger() == 0)
        return {};
    double base = possible->AsInteger();
    if (FOccPercentDependsOnOOO)
        base -= t.FieldByName(QStringLiteral("OutOfOrder"))->AsInteger();
    if (FOccPercentDependsOnOFS)
        base -= t.FieldByName(QStringLiteral("OutForService"))->AsInteger();
    return base >= 1 ? FormatFloat(Percent, sold->AsInteger() / base * 100) : QString();
}

QString TBookingStatusForm::DayPercentLastYear() const
{
    TDataSet& t = *ClientDataSet;
    const TField* sold = t.FieldByName(QStringLiteral("TotalSoldRoomsLastYear"));
    if (sold->IsNull())
        return {};
    double base = t.FieldByName(QStringLiteral("PossibleRooms"))->AsInteger();
    const TField* ooo = t.FieldByName(QStringLiteral("OutOfOrderLastYear"));
    const TField* ofs = t.FieldByName(QStringLiteral("OutForServiceLastYear"));
    if (FOccPercentDependsOnOOO && !ooo->IsNull())
        base -= ooo->AsInteger();
    if (FOccPercentDependsOnOFS && !ofs->IsNull())
        base -= ofs->AsInteger();
    return base > 0 ? FormatFloat(Percent, sold->AsInteger() / base * 100) : QString();
}

QString TBookingStatusForm::GroupPercent(const TSums& ASums, bool AInclAllotment) const
{
    if (!rbShowAllotmentPart->isChecked() || ASums.SoldExcl + ASums.VacantExcl <= 0)
        return {};
    double d = ASums.SoldExcl + ASums.VacantExcl;
    if (!FOccPercentDependsOnOOO)
        d += ASums.OutOfOrder;
    if (!FOccPercentDependsOnOFS)
        d += ASums.OutForService;
    const double sold = AInclAllotment ? ASums.Sold : ASums.Sold - ASums.Allotment;
    return FormatFloat(Percent, sold / d * 100);
}

QString TBookingStatusForm::OccupancyGroupPercent(const TSums& ASums, bool ALastYear) const
{
    const double sold = ALastYear ? ASums.SoldLastYear : ASums.Sold;
    const double vacant = ALastYear ? ASums.VacantLastYear : ASums.Vacant;
    if (sold == 0)
        return FormatFloat(Percent, 0);
    if (sold + vacant <= 0)
        return {};
    double d = sold + vacant;
    if (!FOccPercentDependsOnOOO)
        d += ALastYear ? ASums.OutOfOrderLastYear : ASums.OutOfOrder;
    if (!FOccPercentDependsOnOFS)
        d += ALastYear ? ASums.OutForServiceLastYear : ASums.OutForService;
    return sold > 0 ? FormatFloat(Percent, sold / d * 100) : QString();
}
