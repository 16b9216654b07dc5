#include "Platform/database/TsqlLexer.h"

#include "Platform/database/DbError.h"

#include <QHash>
#include <QList>

#include <array>

void TsqlRaise(int number, const QString& what, const TTsqlToken& at, const QString& tag)
{
    QString msg = QStringLiteral("%1 at line %2, column %3").arg(what).arg(at.Line).arg(at.Column);
    if (!tag.isEmpty())
        msg += QStringLiteral(" in statement %1").arg(tag);
    throw EDatabaseError(number, msg);
}

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// The keywords a word can be, looked up once when the word is read: by its first letter
// and its length, without making an upper-case copy of every name.
quint8 KeywordOf(QStringView word)
{
    struct TKeyword {
        QString Text;
        quint8 Kinds;
    };
    static const std::array<QList<TKeyword>, 26> byLetter = [] {
        QHash<QString, quint8> k;
        auto add = [&](TTsqlKeyword kind, std::initializer_list<const char*> words) {
            for (const char* w : words)
                k[QString::fromLatin1(w)] |= kind;
        };
        add(kwReserved,
            {"SELECT", "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "INNER", "LEFT", "RIGHT",
             "FULL", "OUTER", "CROSS", "JOIN", "ON", "WITH", "OPTION", "SET", "INSERT", "UPDATE", "DELETE", "VALUES", "EXEC",
             "EXECUTE", "DECLARE", "IF", "ELSE", "BEGIN", "END", "COMMIT", "ROLLBACK", "SAVE", "RETURN", "WHILE", "GO", "INTO",
             "FOR", "PIVOT", "UNPIVOT", "APPLY", "OUTPUT", "WHEN", "THEN", "AND", "OR", "NOT", "AS", "PRINT", "TRUNCATE",
             "CREATE", "DROP", "ALTER", "USING", "MERGE", "OPEN", "CLOSE", "FETCH", "DEALLOCATE", "BREAK", "CONTINUE", "RAISERROR",
             "DBCC", "IS", "IN", "LIKE", "BETWEEN", "CASE", "DISTINCT", "TOP", "BY", "ASC", "DESC", "NULL", "EXISTS", "ALL",
             "PRAGMA", "SAVEPOINT", "RELEASE", "USE", "WAITFOR", "GOTO", "TRY", "CATCH", "THROW", "COLLATE", "ESCAPE", "OVER"});
        add(kwStatementStart,
            {"SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "EXEC", "EXECUTE", "BEGIN", "COMMIT", "ROLLBACK",
             "SAVE", "SET", "IF", "ELSE", "DECLARE", "WITH", "END", "RETURN", "PRINT", "GO", "WHILE", "TRUNCATE", "MERGE", "DBCC",
             "PRAGMA", "SAVEPOINT", "RELEASE", "OPEN", "CLOSE", "FETCH", "DEALLOCATE", "RAISERROR", "BREAK", "CONTINUE", "USE",
             "WAITFOR", "REPLACE", "VACUUM", "ANALYZE", "REINDEX", "THROW", "GOTO"});
        add(kwTableHint, {"NOLOCK", "UPDLOCK", "ROWLOCK", "READPAST", "READCOMMITTED", "READUNCOMMITTED", "TABLOCK", "TABLOCKX",
                          "HOLDLOCK", "NOWAIT", "PAGLOCK", "XLOCK", "SERIALIZABLE", "REPEATABLEREAD", "INDEX", "FORCESEEK",
                          "FORCESCAN", "NOEXPAND", "READCOMMITTEDLOCK", "SNAPSHOT"});
        add(kwWriteLockHint, {"UPDLOCK", "XLOCK", "TABLOCKX"});
        std::array<QList<TKeyword>, 26> table;
        for (auto it = k.cbegin(); it != k.cend(); ++it)
            table[it.key()[0].unicode() - u'A'].append({it.key(), it.value()});
        return table;
    }();
    const char16_t first = word.isEmpty() ? 0 : QChar::toUpper(word[0].unicode());
    if (first < u'A' || first > u'Z')
        return 0;
    for (const TKeyword& k : byLetter[first - u'A'])
        if (k.Text.size() == word.size() && word.compare(k.Text, Qt::CaseInsensitive) == 0)
            return k.Kinds;
    return 0;
}

}   // namespace

QList<TTsqlToken> TsqlTokenize(const QString& s, const QString& tag)
{
    QList<TTsqlToken> tokens;
    const int n = s.size();
    int i = 0;
    int line = 1;
    int lineStart = 0;
    bool lineBreak = false;
    auto fail = [&](const QString& what, int pos, int number = dbeSyntaxError) {
        TTsqlToken at;
        at.Pos = pos;
        at.Line = line;
        at.Column = pos - lineStart + 1;
        TsqlRaise(number, what, at, tag);
    };
    // Counts the line breaks in [from, to) so that positions stay right.
    auto advanceLines = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            if (s[k] == u'\n') {
                ++line;
                lineStart = k + 1;
                lineBreak = true;
            }
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            advanceLines(i, i + 1);
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            const int j = s.indexOf(u'\n', i);
            i = j < 0 ? n : j;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // comments nest on the server
            int depth = 1;
            int j = i + 2;
            while (j < n && depth > 0) {
                if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') {
                    ++depth;
                    j += 2;
                } else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            if (depth > 0)
                fail(QStringLiteral("Missing end comment mark '*/'"), i);
            advanceLines(i, j);
            i = j;
            continue;
        }
        TTsqlToken t;
        t.Pos = i;
        t.Line = line;
        t.Column = i - lineStart + 1;
        t.LineBreakBefore = lineBreak;
        lineBreak = false;
        auto quoted = [&](int open, QChar close) {
            QString value;
            int j = open + 1;
            for (;; ++j) {
                if (j >= n)
                    fail(close == u'\'' ? QStringLiteral("Unclosed quotation mark after the character string")
                                        : QStringLiteral("Unclosed quoted name"),
                         open);
                if (s[j].isNull()) {
                    // The library would end the statement there: refused, never cut short.
                    advanceLines(open, j);
                    fail(QStringLiteral("A character 0 in a text or name is not supported by the embedded database engine"), j,
                         dbeUnsupportedConstruct);
                }
                if (s[j] == close) {
                    if (j + 1 < n && s[j + 1] == close) {
                        value += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += s[j];
            }
            advanceLines(open, j);
            i = j + 1;
            return value;
        };
        if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')) {
            t.Kind = TTsqlTokenKind::tkString;
            t.National = c != u'\'';
            t.Text = quoted(t.National ? i + 1 : i, u'\'');
        } else if (c == u'[') {
            t.Kind = TTsqlTokenKind::tkQuotedName;
            t.Text = quoted(i, u']');
        } else if (c == u'"') {
            t.Kind = TTsqlTokenKind::tkQuotedName;
            t.Text = quoted(i, u'"');
        } else if (c == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
            int j = i + 2;
            while (j < n && (s[j].isDigit() || QStringView(u"abcdefABCDEF").contains(s[j])))
                ++j;
            t.Kind = TTsqlTokenKind::tkBinary;
            t.Text = s.mid(i + 2, j - i - 2);
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            t.Kind = TTsqlTokenKind::tkNumber;
            t.Text = s.mid(i, j - i);
            i = j;
        } else if ((c == u':' || c == u'@') && i + 1 < n && (IsNameStart(s[i + 1]) || s[i + 1].isDigit() || (c == u'@' && s[i + 1] == u'@'))) {
            int start = i + 1;
            t.Kind = c == u':' ? TTsqlTokenKind::tkParam : TTsqlTokenKind::tkVariable;
            if (c == u'@' && s[i + 1] == u'@') {
                t.Kind = TTsqlTokenKind::tkGlobal;
                start = i + 2;
            }
            int j = start;
            while (j < n && (IsNameChar(s[j]) && s[j] != u'@'))
                ++j;
            t.Text = s.mid(start, j - start);
            i = j;
        } else if (IsNameStart(c)) {
            int j = i + 1;
            while (j < n && IsNameChar(s[j]) && s[j] != u'@')
                ++j;
            t.Kind = TTsqlTokenKind::tkWord;
            t.Text = s.mid(i, j - i);
            t.Keyword = KeywordOf(t.Text);
            i = j;
        } else {
            static const char16_t* const two[] = {u"<>", u"!=", u"<=", u">=", u"!<", u"!>", u"||", u"+=", u"-=", u"*=", u"/=", u"::"};
            t.Kind = TTsqlTokenKind::tkSymbol;
            t.Text = c;
            for (const char16_t* op : two)
                if (i + 1 < n && c == QChar(op[0]) && s[i + 1] == QChar(op[1])) {
                    t.Text = QString::fromUtf16(op, 2);
                    break;
                }
            if (!QStringView(u"(),.;=<>!+-*/%&|^~:").contains(c))
                fail(QStringLiteral("Incorrect syntax near '%1'").arg(c), i);
            i += int(t.Text.size());
        }
        tokens.append(t);
    }
    TTsqlToken end;
    end.Pos = n;
    end.Line = line;
    end.Column = n - lineStart + 1;
    end.LineBreakBefore = lineBreak;
    tokens.append(end);
    return tokens;
}
