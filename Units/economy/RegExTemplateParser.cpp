#include "Units/economy/RegExTemplateParser.h"

#include "Platform/rtl/Exception.h"

#include <QRegularExpression>

namespace {

const QString FullMatchName = QStringLiteral("Full Match");
// The modifiers of a template without a header, and of a header without flags.
const QString PlainModifiers = QStringLiteral("imsg-r");
const QString HeaderModifiers = QStringLiteral("ims-g-r");

// The options of a modifier text: letters after "-" are switched off, after "+" on again.
// What a text does not name keeps the engine's default: case-sensitive, single-line
// anchors, dot matching line breaks, plain syntax, greedy repetition. Letter r (the
// Cyrillic ranges of another engine) has no counterpart here and changes nothing.
QRegularExpression::PatternOptions OptionsOf(const QString& AModifiers)
{
    bool ignoreCase = false, multiLine = false, dotAll = true, extended = false, greedy = true;
    bool on = true;
    for (const QChar c : AModifiers) {
        switch (c.toLower().unicode()) {
        case '-': on = false; break;
        case '+': on = true; break;
        case 'i': ignoreCase = on; break;
        case 'm': multiLine = on; break;
        case 's': dotAll = on; break;
        case 'x': extended = on; break;
        case 'g': greedy = on; break;
        default: break;
        }
    }
    QRegularExpression::PatternOptions options;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (multiLine)
        options |= QRegularExpression::MultilineOption;
    if (dotAll)
        options |= QRegularExpression::DotMatchesEverythingOption;
    if (extended)
        options |= QRegularExpression::ExtendedPatternSyntaxOption;
    if (!greedy)
        options |= QRegularExpression::InvertedGreedinessOption;
    return options;
}

QRegularExpressionMatch MatchOf(const QString& AExpression, const QString& AModifiers, const QString& ASubject)
{
    const QRegularExpression expression(AExpression, OptionsOf(AModifiers));
    if (!expression.isValid())
        throw EConvertError(QStringLiteral("%1 at offset %2 of the card template")
                                .arg(expression.errorString())
                                .arg(expression.patternErrorOffset()));
    return expression.match(ASubject);
}

}   // namespace

int TTemplateParser::Parse(const QString& ASubject, const QString& ATemplate)
{
    FTemplate = ATemplate;
    return Parse(ASubject);
}

int TTemplateParser::Parse(const QString& ASubject)
{
    Tags.clear();
    static const QRegularExpression header(QStringLiteral("^<<template( flags=(([-+]?[imsxgr])*))?>>"),
                                           OptionsOf(PlainModifiers));
    const QRegularExpressionMatch headerMatch = header.match(FTemplate);
    if (!headerMatch.hasMatch()) {
        FParsedRegEx = FTemplate;
        const QRegularExpressionMatch match = MatchOf(FParsedRegEx, PlainModifiers, ASubject);
        if (match.hasMatch())
            Tags.append({0, FullMatchName, match.captured(0)});
        return GetCount();
    }

    const QString flags = headerMatch.captured(2);
    const QString modifiers = flags.isEmpty() ? HeaderModifiers : flags;
    QString expression = FTemplate;
    expression.remove(header);

    // Every "(" is a tag; "<<Name>>(" names it. The names leave the expression.
    static const QRegularExpression tagOpen(QStringLiteral("(<<([^>]+)>>)?\\("));
    TTemplateTagArray tags;
    QString plain;
    int from = 0;
    for (QRegularExpressionMatchIterator it = tagOpen.globalMatch(expression); it.hasNext();) {
        const QRegularExpressionMatch open = it.next();
        if (tags.isEmpty())
            tags.append({0, FullMatchName, {}});
        const int number = int(tags.size());
        const QString name = open.captured(2);
        tags.append({number, name.isEmpty() ? QString::number(number) : name, {}});
        plain += expression.mid(from, open.capturedStart() - from) + QLatin1Char('(');
        from = int(open.capturedEnd());
    }
    plain += expression.mid(from);
    FParsedRegEx = plain;

    const QRegularExpressionMatch match = MatchOf(FParsedRegEx, modifiers, ASubject);
    if (!match.hasMatch())
        return GetCount();
    for (TTemplateTag& tag : tags)
        tag.Value = tag.Number <= match.lastCapturedIndex() ? match.captured(tag.Number) : QString();
    Tags = tags;
    return GetCount();
}

TTemplateTag TTemplateParser::GetTag(int Index) const
{
    if (Index < 0 || Index >= Tags.size())
        return {};
    return Tags.at(Index);
}

TTemplateTag TTemplateParser::GetTagByName(const QString& Name) const
{
    for (const TTemplateTag& tag : Tags)
        if (tag.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return tag;
    return {};
}
