// The payment-authorisation list: A4 portrait; the type and status criteria at the top left,
// the hotels and the system information at the right, the centred title between two rules
// and the column captions ("Room" over "no." and "Type", the two available amounts under
// "Available for"); one line per reservation row with its reference, name and the four
// amounts, the three note regions and the blank lines under it; the sums in the summary and
// the page count in the footer.
#include "Units/reports/economy/PaymentAuthorize.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>

#include <vector>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 3.8;
constexpr double HotelWidth = 80, CriteriaWidth = 105;
constexpr double TitleTop = 10, TitleHeight = 5.5;
constexpr double CaptionTop = 18.5;
// Printed on every page, or in a spreadsheet on the first page only.
constexpr double HeaderHeight = 27.517;
constexpr double NoteLeft = 40, NoteWidth = 120, NoteMark = 2;
// The amounts' format.
const QString AmountFormat = QStringLiteral("###,##0.00");

struct TColumn {
    const char* Name;
    const char* Caption;
    double Left, Width;
    A Alignment;
};
const TColumn TextColumns[] = {
    {"RoomNumber", "no.", 0, 10, A::taLeftJustified},
    {"RoomType", "Type", 10.5, 10, A::taLeftJustified},
    {"ReferenceNumber", "Ref.no.", 21, 18, A::taLeftJustified},
    {"FullName", "Guestname", 40, 60, A::taLeftJustified},
};
const TColumn AmountColumns[] = {
    {"TotalAuthorizedAmount", "Authorized", 101, 22, A::taRightJustified},
    {"TotalCapturedAmount", "Captured", 124, 22, A::taRightJustified},
    {"AvailableAmountForCapture", "Capture", 147, 21, A::taRightJustified},
    {"AvailableAmountForRefunding", "Refunding", 169, 21, A::taRightJustified},
};

}   // namespace

void TPaymentAuthorizeRep::BuildLayout()
{
    // The rows exist from the first run on; the pipeline is bound to them then.
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppPaymentAuthorize"), FPipeline.get(), LayoutMargin, FontSize);
    const double width = r.PrintableWidth();
    const auto field = [this](const char* AName) { return FRows->FieldByName(QString::fromLatin1(AName)); };

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, 0, CriteriaWidth, RowHeight,
                                  {{"ppCriteria1", [this] { return GetTypeText(); }},
                                   {"ppCriteria2", [this] { return GetStatusText(); }}});
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const auto caption = [&header](const QString& AText, const QString& AName, double ALeft, double ATop, double AWidth,
                                   A AAlign) {
        TppLabel& l = header.AddLabel(AText, ALeft, ATop, AWidth, AAlign);
        l.SetName(AName);
        l.Font().Bold = true;
    };
    const double second = CaptionTop + RowHeight;
    caption(tr("Room"), QStringLiteral("lblRoom"), TextColumns[0].Left, CaptionTop, TextColumns[0].Width, A::taLeftJustified);
    caption(tr("Available for"), QStringLiteral("lblAvailableFor"), AmountColumns[2].Left, CaptionTop,
            AmountColumns[3].Left + AmountColumns[3].Width - AmountColumns[2].Left, A::taCentered);

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    for (const TColumn& c : TextColumns) {
        caption(tr(c.Caption), QStringLiteral("lbl") + QString::fromLatin1(c.Name), c.Left, second, c.Width, c.Alignment);
        TppDBText& text = d.AddDBText(QString::fromLatin1(c.Name), c.Left, 0, c.Width, c.Alignment);
        text.SetName(QString::fromLatin1(c.Name));
        // A room's name (shown for its number) or a long guest name wraps within its column.
        text.SetWordWrap(true);
    }
    for (const TColumn& c : AmountColumns) {
        caption(tr(c.Caption), QStringLiteral("lbl") + QString::fromLatin1(c.Name), c.Left, second, c.Width, c.Alignment);
        TppDBText& amount = d.AddDBText(QString::fromLatin1(c.Name), c.Left, 0, c.Width, c.Alignment);
        amount.SetName(QString::fromLatin1(c.Name));
        amount.SetDisplayFormat(AmountFormat);
        amount.SetBlankWhenZero(true);
    }
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));
    RoomListReportParts::Find<TppDBText>(d, QStringLiteral("ReferenceNumber")).OnGetText = [field](QString& t) {
        t = RoomListReportParts::ReferenceText(field("ReferenceNumber")->AsInteger(), field("GuestNumber")->AsInteger());
    };

    // The notes under the name, each marked by a circle; a hidden one takes no height.
    const std::pair<const QCheckBox*, const char*> notes[] = {
        {cbReceptionNote, "ReceptionNote"}, {cbArrangementNotes, "ArrangementNote"}, {cbSalesNotes, "SalesNote"}};
    std::vector<std::pair<TppRegion*, std::pair<const QCheckBox*, const char*>>> regions;
    double top = RowHeight;
    for (const auto& note : notes) {
        TppRegion& region = d.AddRegion(NoteLeft - NoteMark - 1, top, NoteWidth, RowHeight);
        region.SetName(QStringLiteral("rg") + QString::fromLatin1(note.second));
        region.SetStretch(true);
        region.AddShape(0, 0.75, NoteMark, NoteMark, TppShapeType::stEllipse);
        TppDBMemo& memo = region.AddDBMemo(QString::fromLatin1(note.second), NoteMark + 1, 0, NoteWidth - NoteMark - 1, RowHeight);
        memo.SetName(QStringLiteral("mm") + QString::fromLatin1(note.second));
        memo.SetStretch(true);
        regions.push_back({&region, note});
        top += RowHeight;
    }
    FExtraLines = &d.AddMemo({}, NoteLeft, top, 100, 0);
    // The band's full height: the hidden regions give theirs back as it prints.
    d.SetHeight(top);
    FExtraLines->SetName(QStringLiteral("ppMemoExtraLines"));
    d.BeforePrint = [regions, field] {
        for (const auto& [region, note] : regions)
            region->SetVisible(note.first->isChecked() && !field(note.second)->AsString().trimmed().isEmpty());
    };

    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 1.5);
    summary.AddHLine(0, 0.3, width).SetName(QStringLiteral("lnSummary"));
    summary.AddLabel(tr("Total"), TextColumns[3].Left, 0.8, TextColumns[3].Width).SetName(QStringLiteral("lblTotal"));
    for (const TColumn& c : AmountColumns) {
        TppDBCalc& sum = summary.AddDBCalc(QString::fromLatin1(c.Name), c.Left, 0.8, c.Width);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(c.Name));
        sum.SetDisplayFormat(AmountFormat);
    }

    AddPageFooter(r, RowHeight, true);

    header.BeforePrint = [this, &r, &header] {
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };
}
