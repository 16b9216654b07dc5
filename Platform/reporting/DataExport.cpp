#include "Platform/reporting/DataExport.h"

#include "Platform/reporting/Report.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

bool IsCaptionBand(int band)
{
    return band == int(TppBandType::btColumnHeader) || band == int(TppBandType::btHeader)
           || band == int(TppBandType::btGroupHeader);
}

// How much of a's width b covers.
double Overlap(const QRectF& a, const QRectF& b)
{
    return std::max(0.0, std::min(a.right(), b.right()) - std::max(a.left(), b.left()));
}

// A caption belongs to a column when it covers at least half of the narrower of the two.
bool Covers(const QRectF& caption, const QRectF& column)
{
    const double narrower = std::min(caption.width(), column.width());
    return narrower > 0 && Overlap(caption, column) >= narrower / 2;
}

} // namespace

TppRecords ppCollectRecords(const TppPages& pages)
{
    TppRecords out;
    std::set<const TppComponent*> seen;
    for (const TppPage& page : pages) {
        std::vector<TppCaption> captions;
        bool firstRecordHere = false;
        for (const TppTextRun* t : page.SortedTexts()) {
            if (out.Order.empty() && IsCaptionBand(t->Band) && t->Source && !t->Source->Export().Data)
                captions.push_back({t->Box, t->Text, t->Band});
            if (t->Record <= 0 || !t->Source)
                continue;
            auto rec = out.Texts.find(t->Record);
            if (rec == out.Texts.end()) {
                firstRecordHere = firstRecordHere || out.Order.empty();
                out.Order.push_back(t->Record);
                rec = out.Texts.emplace(t->Record, std::map<const TppComponent*, TppRecordText>()).first;
            }
            TppRecordText& text = rec->second[t->Source];
            if (text.Lines.isEmpty()) {
                text.Left = t->Box.left();
                text.Alignment = t->Alignment;
                text.Value = t->Value;
            }
            text.Lines << t->Text;
            if (seen.insert(t->Source).second) {
                out.Sources.push_back(t->Source);
                out.FirstBox[t->Source] = t->Box;
            }
        }
        if (firstRecordHere)
            out.Captions = std::move(captions);
    }
    return out;
}

bool ppIsNumber(const Variant& v)
{
    const Variant& d = v.Deref();
    return VarIsNumeric(d) && (d.VarType() & varTypeMask) != varBoolean;
}

bool ppIsDate(const Variant& v)
{
    return (v.Deref().VarType() & varTypeMask) == varDate;
}

QString ppPlainNumber(double value, const QString& displayFormat)
{
    // At least the zeros after the point of the mask's first section, as a printed amount
    // has them; never fewer decimals than the value has.
    int least = 0;
    QChar quote;
    bool afterPoint = false;
    for (QChar ch : displayFormat) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            quote = ch;
        } else if (ch == QLatin1Char(';') || ch == QLatin1Char('E') || ch == QLatin1Char('e')) {
            break;
        } else if (ch == QLatin1Char('.')) {
            afterPoint = true;
        } else if (afterPoint && ch == QLatin1Char('0')) {
            ++least;
        }
    }
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (value == 0)
        s = QStringLiteral("0");   // not "-0"
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    const qsizetype decimals = point < 0 ? 0 : s.size() - point - 1;
    if (decimals < least) {
        if (point < 0)
            s += QLatin1Char('.');
        s += QString(least - decimals, QLatin1Char('0'));
    }
    return s;
}

QString ppExportText(const TppComponent& source, const TppRecordText& text)
{
    const TppComponent::TExport e = source.Export();
    if (ppIsNumber(text.Value))
        return ppPlainNumber(text.Value.AsDouble(), e.DisplayFormat);
    if (e.Lines && VarIsStr(text.Value))
        return text.Value.AsString();
    return text.Lines.join(QLatin1Char('\n'));
}

QString ppColumnCaption(const TppRecords& records, const QRectF& column, const std::vector<QRectF>& others)
{
    const TppCaption* best = nullptr;
    auto rank = [](int band) {
        return band == int(TppBandType::btColumnHeader) ? 0 : band == int(TppBandType::btGroupHeader) ? 1 : 2;
    };
    for (const TppCaption& c : records.Captions) {
        if (!Covers(c.Box, column))
            continue;
        // A title over several columns is no column's caption.
        if (std::any_of(others.begin(), others.end(), [&c](const QRectF& o) { return Covers(c.Box, o); }))
            continue;
        // The column header first; within a band the caption nearest above the records.
        if (!best || rank(c.Band) < rank(best->Band) || (rank(c.Band) == rank(best->Band) && c.Box.top() > best->Box.top()))
            best = &c;
    }
    return best ? best->Text : QString();
}

bool ppDelimitedFieldNeedsQuotes(QStringView text, const QString& delimiter, QChar quote)
{
    // A one-character delimiter (the usual) is looked for in the same pass as the others.
    if (delimiter.size() != 1)
        return (!delimiter.isEmpty() && text.contains(delimiter)) || text.contains(quote) || text.contains(QLatin1Char('\n'))
               || text.contains(QLatin1Char('\r'));
    const QChar d = delimiter.front();
    for (const QChar c : text)
        if (c == d || c == quote || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

void ppAppendQuoted(QString& out, QStringView text, QChar quote)
{
    out += quote;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(quote); at >= 0; at = text.indexOf(quote, from)) {
        out += text.mid(from, at + 1 - from);
        out += quote;
        from = at + 1;
    }
    out += text.mid(from);
    out += quote;
}

QString ppDelimitedField(const QString& text, const QString& delimiter, QChar quote)
{
    if (!ppDelimitedFieldNeedsQuotes(text, delimiter, quote))
        return text;
    QString q;
    q.reserve(text.size() + 2);
    ppAppendQuoted(q, text, quote);
    return q;
}
