#include "Platform/rtl/DatePattern.h"

namespace {

// A run of one letter as Qt writes it: at most four of a day or month letter, two or four
// of a year letter.
QString QtRun(QChar ALetter, qsizetype ACount)
{
    const QChar lower = ALetter.toLower();
    if (lower == QLatin1Char('y'))
        return QString(ACount <= 2 ? 2 : 4, QLatin1Char('y'));
    const qsizetype count = std::min<qsizetype>(ACount, 4);
    if (lower == QLatin1Char('m'))
        return QString(count, QLatin1Char('M'));
    return QString(count, QLatin1Char('d'));
}

}   // namespace

QString QtDatePattern(const QString& APattern, const TFormatSettings& AFormat)
{
    QString out;
    for (qsizetype i = 0; i < APattern.size(); ++i) {
        const QChar c = APattern.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = APattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? APattern.size() : end;
            const QString text = APattern.mid(i + 1, stop - i - 1);
            out += text.isEmpty() ? QStringLiteral("''") : QLatin1Char('\'') + text + QLatin1Char('\'');
            i = stop;
            continue;
        }
        const QChar lower = c.toLower();
        if (lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < APattern.size() && APattern.at(i + run).toLower() == lower)
                ++run;
            out += QtRun(c, run);
            i += run - 1;
            continue;
        }
        const QChar literal = c == QLatin1Char('/') ? AFormat.DateSeparator : c;
        // A letter that is no date letter would be read as one by Qt: it is quoted.
        out += literal.isLetter() ? QLatin1Char('\'') + QString(literal) + QLatin1Char('\'') : QString(literal);
    }
    return out;
}

QString QtShortDatePattern()
{
    return QtDatePattern(FormatSettings().ShortDateFormat, FormatSettings());
}
