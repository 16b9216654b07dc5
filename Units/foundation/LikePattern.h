#pragma once
// LIKE patterns of texts the user or a caller gives: the server's pattern characters in the
// text match themselves, so that a typed "_" or "%" finds only names that hold it. The
// pattern is bound as a parameter, never written into a statement.
#include <QString>

namespace LikePattern {

// AText matched as it stands.
inline QString Literal(const QString& AText)
{
    QString pattern;
    for (const QChar c : AText) {
        if (c == u'%' || c == u'_' || c == u'[')
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

// A text that begins with AText.
inline QString Prefix(const QString& AText)
{
    return Literal(AText) + QLatin1Char('%');
}

// A text that ends with AText.
inline QString Suffix(const QString& AText)
{
    return QLatin1Char('%') + Literal(AText);
}

// A text that holds AText anywhere.
inline QString Containing(const QString& AText)
{
    return QLatin1Char('%') + Literal(AText) + QLatin1Char('%');
}

}   // namespace LikePattern
