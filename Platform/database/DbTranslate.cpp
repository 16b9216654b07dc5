#include "Platform/database/DbTranslate.h"

#include <QStringList>

namespace {

bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$';
}

// Copies a literal, quoted name or comment starting at i into out; false when none
// starts there.
bool CopyOpaque(const QString& s, int& i, QString& out)
{
    const QChar c = s[i];
    const int n = s.size();
    auto copyUntil = [&](QChar close, bool doubled) {
        int j = i + 1;
        while (j < n) {
            if (s[j] == close) {
                if (doubled && j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                ++j;
                break;
            }
            ++j;
        }
        out += QStringView(s).mid(i, j - i);
        i = j;
    };
    if (c == u'\'') {
        copyUntil(u'\'', true);
        return true;
    }
    if (c == u'"') {
        copyUntil(u'"', true);
        return true;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        int j = s.indexOf(u'\n', i);
        j = j < 0 ? n : j;
        out += QStringView(s).mid(i, j - i);
        i = j;
        return true;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        int j = s.indexOf(u"*/", i + 2);
        j = j < 0 ? n : j + 2;
        out += QStringView(s).mid(i, j - i);
        i = j;
        return true;
    }
    return false;
}

// One part of a dotted name: a bracketed or plain identifier, or empty (as in "master..x").
QString ReadPart(const QString& s, int& i)
{
    const int n = s.size();
    if (i < n && s[i] == u'[') {
        const int j = s.indexOf(u']', i);
        const int end = j < 0 ? n : j + 1;
        const QString part = s.mid(i, end - i);
        i = end;
        return part;
    }
    const int start = i;
    while (i < n && IsIdentChar(s[i]))
        ++i;
    return s.mid(start, i - start);
}

QString Unbracket(const QString& part)
{
    if (part.size() >= 2 && part.front() == u'[' && part.back() == u']')
        return part.mid(1, part.size() - 2);
    return part;
}

bool PartIs(const QString& part, const char16_t* name)
{
    return Unbracket(part).compare(QStringView(name), Qt::CaseInsensitive) == 0;
}

QString RewriteName(QStringList parts)
{
    // master..x, master.dbo.x
    if (parts.size() >= 3 && PartIs(parts[0], u"master") && (parts[1].isEmpty() || PartIs(parts[1], u"dbo")))
        parts = parts.mid(2);
    if (parts.size() >= 2 && PartIs(parts[0], u"INFORMATION_SCHEMA")) {
        const QString rest = Unbracket(parts[1]).toUpper();
        parts = QStringList{QStringLiteral("INFORMATION_SCHEMA_") + rest} + parts.mid(2);
    }
    if (parts.size() >= 2 && PartIs(parts[0], u"dbo"))
        parts = parts.mid(1);
    return parts.join(u'.');
}

}   // namespace

QString TranslateStatement(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (CopyOpaque(sql, i, out))
            continue;
        if (c == u'@' && i + 2 < n && sql[i + 1] == u'@' && IsIdentStart(sql[i + 2])) {
            int j = i + 2;
            while (j < n && IsIdentChar(sql[j]))
                ++j;
            out += QStringLiteral("ServerVariable('") + sql.mid(i + 2, j - i - 2).toUpper() + QStringLiteral("')");
            i = j;
            continue;
        }
        if (c == u'@' || c == u':' || c == u'$') {
            // a parameter or variable name is not an object name
            int j = i + 1;
            while (j < n && IsIdentChar(sql[j]))
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (IsIdentStart(c) || c == u'[') {
            if (i > 0 && (IsIdentChar(sql[i - 1]) || sql[i - 1] == u'.')) {
                out += c;
                ++i;
                continue;
            }
            QStringList parts;
            int j = i;
            parts << ReadPart(sql, j);
            while (j < n && sql[j] == u'.') {
                ++j;
                parts << ReadPart(sql, j);
            }
            const bool dotted = parts.size() > 1;
            out += dotted ? RewriteName(parts) : parts.front();
            i = j;
            continue;
        }
        if (c.isDigit()) {
            // numbers such as 1.5e3 are no names
            int j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'.'))
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString StatementTag(const QString& sql)
{
    int i = 0;
    const int n = sql.size();
    while (i < n && sql[i].isSpace())
        ++i;
    if (i + 1 >= n || sql[i] != u'/' || sql[i + 1] != u'*')
        return {};
    const int end = sql.indexOf(u"*/", i + 2);
    if (end < 0)
        return {};
    return sql.mid(i + 2, end - i - 2).trimmed();
}
