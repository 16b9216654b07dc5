// The cancellation-value layout, built once per window: an A4 landscape list of the
// reservation guests with their dates, names and five turnovers; a group per reservation (or
// per turn-away note or reason, whose text then heads the group) with its totals, the
// turn-away note under a line when asked, and the grand totals in the summary.
#include "Units/reports/management/MISDeleted_W10.h"

#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/data/BasicClient.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QRadioButton>
#include <array>

namespace {

constexpr double Margin = 8;
constexpr double FontSize = 7;
constexpr double HeaderHeight = 31.485;
constexpr double RowHeight = 3.8;
constexpr double TitleWidth = 170, HotelWidth = 90;
constexpr double CriteriaTop = 9, CriteriaStep = 3.4;
constexpr double TurnoverCaptionTop = 22, CaptionTop = 26.5;
constexpr double FooterHeight = 6;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString AmountFormat = QStringLiteral("###,###");

constexpr double ReferenceLeft = 0, ReferenceWidth = 22, NameLeft = 23, NameWidth = 45, FirmLeft = 69, FirmWidth = 45;
constexpr double DateWidth = 18, ArrivalLeft = 115, DepartureLeft = 134, CancelLeft = 153;
constexpr double TurnoverLeft = 172, TurnoverWidth = 20, TurnoverStep = 21;
constexpr double NoteIndent = NameLeft;

struct TTurnoverColumn {
    const char* Field;
    const char* Caption;
};
constexpr std::array<TTurnoverColumn, 5> Turnovers = {{{"TurnoverRoom", "Room"},
                                                       {"TurnoverDaymeeting", "Daymeeting"},
                                                       {"TurnoverHalls", "Halls"},
                                                       {"TurnoverRestaurant", "Restaurant"},
                                                       {"TurnoverOther", "Other"}}};
constexpr double TurnoverColumnLeft(std::size_t AColumn) { return TurnoverLeft + TurnoverStep * double(AColumn); }

}   // namespace

struct TMISDeleted::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    TppGroup* Group = nullptr;
    TppDBText* Name = nullptr;
    TppDBText* GroupText = nullptr;
    TppRegion* Note = nullptr;
};

TMISDeleted::TMISDeleted(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Raderivize Vor - CXL Value"));
    CreateControls();
    CreateLayout();
}

TMISDeleted::~TMISDeleted() = default;

TppReport* TMISDeleted::ppReportMISDeleted() const { return FLayout->Report.get(); }

void TMISDeleted::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportMISDeleted"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    // Header: title, hotels, criteria and the column captions.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    ListLayoutParts::AddTextLines(header, CriteriaTop, width / 2, CriteriaStep,
                                  {{"ppCriteria1", [this] { return Criteria1Text(); }},
                                   {"ppCriteria2", [this] { return Criteria2Text(); }},
                                   {"pplblCriteria3", [this] { return Criteria3Text(); }}});
    const auto caption = [&header](const QString& AText, double ALeft, double ATop, double AWidth, TppTextAlignment AAlign) {
        header.AddLabel(AText, ALeft, ATop, AWidth, AAlign).Font().Bold = true;
    };
    const auto left = TppTextAlignment::taLeftJustified;
    caption(tr("Reference"), ReferenceLeft, CaptionTop, ReferenceWidth, left);
    caption(tr("Name"), NameLeft, CaptionTop, NameWidth, left);
    caption(tr("Agent, Agency, Company"), FirmLeft, CaptionTop, FirmWidth, left);
    caption(tr("Arrival"), ArrivalLeft, CaptionTop, DateWidth, left);
    caption(tr("Departure"), DepartureLeft, CaptionTop, DateWidth, left);
    caption(tr("Cancel date"), CancelLeft, CaptionTop, DateWidth, left);
    caption(tr("Turnover"), TurnoverColumnLeft(0), TurnoverCaptionTop, TurnoverStep * double(Turnovers.size()), TppTextAlignment::taCentered);
    for (std::size_t c = 0; c < Turnovers.size(); ++c)
        caption(tr(Turnovers[c].Caption), TurnoverColumnLeft(c), CaptionTop, TurnoverWidth, Rt);
    header.AddHLine(0, HeaderHeight - 0.5, width);
    header.BeforePrint = [this, &r, &header] {
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0) && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };

    // The group: by reservation, or by turn-away note or reason, whose text then heads it.
    TppGroup& group = r.AddGroup(QStringLiteral("ReferenceNumber"));
    group.SetKeepTogether(true);
    group.Header().SetHeight(RowHeight + 1);
    l.GroupText = &group.Header().AddDBText(QStringLiteral("TurnAwayNote"), 0, 0.5, width);
    l.GroupText->SetName(QStringLiteral("ppGroupText"));
    l.GroupText->Font().Bold = true;
    group.Header().SetVisible(false);
    group.Footer().SetHeight(RowHeight + 2);
    group.Footer().AddHLine(TurnoverColumnLeft(0), 0.3, width - TurnoverColumnLeft(0));
    // Right of the dates, beside the sums it names.
    group.Footer().AddLabel(tr("Reservation total"), ArrivalLeft, 1, TurnoverLeft - ArrivalLeft - 2, Rt).Font().Bold = true;
    for (std::size_t c = 0; c < Turnovers.size(); ++c) {
        TppDBCalc& sum = group.Footer().AddDBCalc(QString::fromLatin1(Turnovers[c].Field), TurnoverColumnLeft(c), 1, TurnoverWidth);
        sum.SetName(QStringLiteral("ppGroupSum") + QString::fromLatin1(Turnovers[c].Field));
        sum.SetResetGroup(&group);
        sum.SetDisplayFormat(AmountFormat);
        sum.Font().Bold = true;
    }
    l.Group = &group;

    // Detail.
    TppBand& d = r.Detail();
    // The line and the note under it; a hidden note gives its height back.
    d.SetHeight(2 * RowHeight);
    TppDBText& reference = d.AddDBText(QStringLiteral("ReferenceNumber"), ReferenceLeft, 0, ReferenceWidth);
    reference.SetName(QStringLiteral("ppdbtReferenceNumber"));
    reference.OnGetText = [this](QString& AText) {
        if (TBasicClient* rows = Rows())
            AText = ReferenceText(rows->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(),
                                  rows->FieldByName(QStringLiteral("GuestNumber"))->AsInteger());
    };
    l.Name = &d.AddDBText(QStringLiteral("LastFirstName"), NameLeft, 0, NameWidth);
    l.Name->SetName(QStringLiteral("ppdbtName"));
    TppDBText& firm = d.AddDBText(QStringLiteral("CompanyName"), FirmLeft, 0, FirmWidth);
    firm.SetName(QStringLiteral("ppdbtAdditionalName"));
    firm.OnGetText = [this](QString& AText) { AText = AdditionalNameText(); };
    const std::pair<const char*, double> dates[] = {{"ArrivalDate", ArrivalLeft}, {"DepartureDate", DepartureLeft}, {"CancellationDate", CancelLeft}};
    for (const auto& [field, at] : dates) {
        TppDBText& date = d.AddDBText(QString::fromLatin1(field), at, 0, DateWidth);
        date.OnGetText = [this, name = QString::fromLatin1(field)](QString& AText) { AText = DateText(name); };
    }
    for (std::size_t c = 0; c < Turnovers.size(); ++c) {
        TppDBText& amount = d.AddDBText(QString::fromLatin1(Turnovers[c].Field), TurnoverColumnLeft(c), 0, TurnoverWidth, Rt);
        amount.SetName(QStringLiteral("ppdbt") + QString::fromLatin1(Turnovers[c].Field));
        amount.SetDisplayFormat(AmountFormat);
    }
    l.Note = &d.AddRegion(NoteIndent, RowHeight, width - NoteIndent, RowHeight);
    TppDBMemo& note = l.Note->AddDBMemo(QStringLiteral("TurnAwayNote"), 0, 0, width - NoteIndent, RowHeight);
    note.SetName(QStringLiteral("ppdbmTurnawayNote"));
    d.BeforePrint = [this] {
        TBasicClient* rows = Rows();
        FLayout->Note->SetVisible(cbTurnawayNote->isChecked() && rows &&
                                  !rows->FieldByName(QStringLiteral("TurnAwayNote"))->AsString().trimmed().isEmpty());
    };

    // Summary: the grand totals.
    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 2);
    summary.AddHLine(0, 0.3, width);
    summary.AddLabel(tr("Grand total"), ArrivalLeft, 1, TurnoverLeft - ArrivalLeft - 2, Rt).Font().Bold = true;
    for (std::size_t c = 0; c < Turnovers.size(); ++c) {
        TppDBCalc& sum = summary.AddDBCalc(QString::fromLatin1(Turnovers[c].Field), TurnoverColumnLeft(c), 1, TurnoverWidth);
        sum.SetName(QStringLiteral("ppGrandSum") + QString::fromLatin1(Turnovers[c].Field));
        sum.SetDisplayFormat(AmountFormat);
        sum.Font().Bold = true;
    }

    // Footer.
    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5).SetName(QStringLiteral("pplblPageInfo"));
}

void TMISDeleted::BindLayout()
{
    TLayout& l = *FLayout;
    const bool byNote = rbSortByTurnawayNote->isChecked();
    const bool byReason = rbSortByTurnawayReason->isChecked();
    l.Group->SetBreakName(byNote ? QStringLiteral("TurnAwayNote") : byReason ? QStringLiteral("TurnAwayReasonNumber")
                                                                            : QStringLiteral("ReferenceNumber"));
    l.Group->Header().SetVisible(byNote || byReason);
    l.GroupText->SetDataField(byReason ? QStringLiteral("TurnawayReason") : QStringLiteral("TurnAwayNote"));
    l.Group->Footer().SetVisible(cbShowTotals->isChecked());
    l.Name->SetDataField(rbSortByFirstName->isChecked() ? QStringLiteral("FirstLastName") : QStringLiteral("LastFirstName"));
    l.Pipeline->SetDataSet(Rows());
}
