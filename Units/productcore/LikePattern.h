#pragma once
// The LIKE pattern of a name beginning: the server's pattern characters in the text match
// themselves, so that a typed "_" or "%" finds only names that hold it.
#include <QString>

namespace LikePattern {

inline QString Prefix(const QString& AText)
{
    QString pattern;
    for (const QChar c : AText) {
        if (c == u'%' || c == u'_' || c == u'[')
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

}   // namespace LikePattern
