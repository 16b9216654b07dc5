#include "Platform/reporting/LayoutCheck.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"

#include <algorithm>

namespace {

// What a text may pass its box or the printable area by (mm): less than a glyph's side
// bearing, which carries no ink.
constexpr double kTolerance = 0.1;
// Two texts' ink overlapping by less than this much in either direction (mm) touches
// rather than prints over.
constexpr double kOverlap = 0.1;
// Texts whose ink rows share at least this part of the lower one's height stand on one line.
constexpr double kSameLine = 0.5;
// Two texts on one line closer than this part of a blank read as one word.
constexpr double kGapOfBlank = 0.5;

struct TInk {
    const TppTextRun* Run = nullptr;
    QRectF Ink;        // where its glyphs print, clipped to its box as the devices clip it
    double Left = 0, Right = 0;   // its glyphs' extent before the clip
    double Blank = 0;  // the width of a blank in its font
};

QString NameOf(const TppTextRun& ARun)
{
    return ARun.Source ? ARun.Source->Name() : QString();
}

bool ClipsOnPurpose(const TppTextRun& ARun)
{
    const auto* text = dynamic_cast<const TppTextComponent*>(ARun.Source);
    return text && text->ClipsText();
}

TInk InkOf(const TppTextRun& ARun)
{
    const QString& text = ARun.Text;
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first).isSpace())
        ++first;
    while (last > first && text.at(last - 1).isSpace())
        --last;
    const double full = ppTextWidth(text, ARun.Font);
    const double lead = first > 0 ? ppTextWidth(text.left(first), ARun.Font) : 0;
    const double inked = ppTextWidth(text.mid(first, last - first), ARun.Font);
    const QRectF& box = ARun.Box;
    const double start = ARun.Alignment == TppTextAlignment::taRightJustified ? box.right() - full
                         : ARun.Alignment == TppTextAlignment::taCentered    ? box.left() + (box.width() - full) / 2
                                                                              : box.left();
    const TppInkRows rows = ppInkRows(ARun.Font);
    TInk ink;
    ink.Run = &ARun;
    ink.Left = start + lead;
    ink.Right = ink.Left + inked;
    ink.Blank = ppTextWidth(QStringLiteral(" "), ARun.Font);
    const double left = full > box.width() ? std::max(ink.Left, box.left()) : ink.Left;
    const double right = full > box.width() ? std::min(ink.Right, box.right()) : ink.Right;
    ink.Ink = QRectF(left, box.top() + rows.Top, std::max(0.0, right - left), rows.Bottom - rows.Top);
    return ink;
}

QString Mm(double AValue) { return QString::number(AValue, 'f', 1); }

TppLayoutFault Fault(TppLayoutFaultKind AKind, int APage, std::initializer_list<const TppTextRun*> ARuns, const QString& ADetail)
{
    TppLayoutFault f;
    f.Kind = AKind;
    f.Page = APage;
    for (const TppTextRun* r : ARuns) {
        f.Components << NameOf(*r);
        f.Texts << r->Text;
    }
    f.Detail = ADetail;
    return f;
}

bool InBody(const TppTextRun& ARun)
{
    return ARun.Band >= 0 && ARun.Band != int(TppBandType::btFooter);
}

} // namespace

QString TppLayoutFault::Text() const
{
    static const char* const kinds[] = {"cut", "outside the printable area", "printed over each other",
                                        "run together", "under the page footer"};
    QStringList texts;
    for (qsizetype i = 0; i < Texts.size(); ++i)
        texts << QStringLiteral("%1 \"%2\"").arg(Components.value(i).isEmpty() ? QStringLiteral("(unnamed)") : Components.value(i),
                                                Texts.at(i));
    return QStringLiteral("page %1: %2: %3 (%4)")
        .arg(Page)
        .arg(QLatin1String(kinds[int(Kind)]))
        .arg(texts.join(QStringLiteral(" and ")), Detail);
}

std::vector<TppLayoutFault> ppCheckLayout(const TppPage& APage)
{
    std::vector<TppLayoutFault> faults;
    std::vector<TInk> inks;
    for (const TppTextRun* r : APage.ItemsOf<TppTextRun>())
        if (!r->Text.trimmed().isEmpty())
            inks.push_back(InkOf(*r));
    const QRectF area = APage.PrintArea.isEmpty() ? QRectF(0, 0, APage.Width, APage.Height) : APage.PrintArea;
    // A page footer stands between the body's bottom and the bottom margin.
    const bool footer = APage.BodyBottom > 0 && APage.BodyBottom < area.bottom() - kTolerance;
    const int page = APage.AbsolutePageNo;
    for (const TInk& i : inks) {
        const TppTextRun& r = *i.Run;
        if ((i.Left < r.Box.left() - kTolerance || i.Right > r.Box.right() + kTolerance) && !ClipsOnPurpose(r))
            faults.push_back(Fault(TppLayoutFaultKind::lfCut, page, {&r},
                                   QStringLiteral("%1 mm of text in a box of %2 mm").arg(Mm(i.Right - i.Left), Mm(r.Box.width()))));
        const QRectF& ink = i.Ink;
        if (ink.left() < area.left() - kTolerance || ink.right() > area.right() + kTolerance ||
            ink.top() < area.top() - kTolerance || ink.bottom() > area.bottom() + kTolerance)
            faults.push_back(Fault(TppLayoutFaultKind::lfOutsidePage, page, {&r},
                                   QStringLiteral("ink from %1,%2 to %3,%4 mm, printable %5,%6 to %7,%8 mm")
                                       .arg(Mm(ink.left()), Mm(ink.top()), Mm(ink.right()), Mm(ink.bottom()), Mm(area.left()),
                                            Mm(area.top()), Mm(area.right()), Mm(area.bottom()))));
        if (footer && InBody(r) && ink.bottom() > APage.BodyBottom + kTolerance)
            faults.push_back(Fault(TppLayoutFaultKind::lfUnderFooter, page, {&r},
                                   QStringLiteral("ink down to %1 mm, the footer from %2 mm").arg(Mm(ink.bottom()), Mm(APage.BodyBottom))));
    }
    // Pairs of texts, swept from the top: only those whose rows meet are compared.
    std::vector<const TInk*> byTop;
    byTop.reserve(inks.size());
    for (const TInk& i : inks)
        byTop.push_back(&i);
    std::stable_sort(byTop.begin(), byTop.end(), [](const TInk* a, const TInk* b) { return a->Ink.top() < b->Ink.top(); });
    for (size_t a = 0; a < byTop.size(); ++a) {
        const TInk& upper = *byTop[a];
        for (size_t b = a + 1; b < byTop.size() && byTop[b]->Ink.top() < upper.Ink.bottom(); ++b) {
            const TInk& lower = *byTop[b];
            const double rows = std::min(upper.Ink.bottom(), lower.Ink.bottom()) - lower.Ink.top();
            const double across = std::min(upper.Ink.right(), lower.Ink.right()) - std::max(upper.Ink.left(), lower.Ink.left());
            const TInk& left = upper.Ink.left() <= lower.Ink.left() ? upper : lower;
            const TInk& right = &left == &upper ? lower : upper;
            if (rows > kOverlap && across > kOverlap) {
                faults.push_back(Fault(TppLayoutFaultKind::lfOverlap, page, {left.Run, right.Run},
                                       QStringLiteral("%1 mm across, %2 mm down").arg(Mm(across), Mm(rows))));
            } else if (rows >= kSameLine * std::min(upper.Ink.height(), lower.Ink.height()) &&
                       -across < kGapOfBlank * std::min(upper.Blank, lower.Blank)) {
                faults.push_back(Fault(TppLayoutFaultKind::lfRunTogether, page, {left.Run, right.Run},
                                       QStringLiteral("%1 mm apart").arg(Mm(std::max(0.0, -across)))));
            }
        }
    }
    return faults;
}

std::vector<TppLayoutFault> ppCheckLayout(const TppPages& APages)
{
    std::vector<TppLayoutFault> faults;
    for (const TppPage& page : APages) {
        std::vector<TppLayoutFault> found = ppCheckLayout(page);
        faults.insert(faults.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return faults;
}

QString ppLayoutFaultsText(const std::vector<TppLayoutFault>& AFaults)
{
    QStringList lines;
    for (const TppLayoutFault& f : AFaults)
        lines << f.Text();
    return lines.join(QLatin1Char('\n'));
}
