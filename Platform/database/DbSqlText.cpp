#include "Platform/database/DbSqlText.h"

#include "Platform/database/DbError.h"

namespace {

[[noreturn]] void Unterminated(const QString& AText)
{
    throw EDatabaseError(dbeGeneral, QStringLiteral("Unterminated text in: %1").arg(AText.left(200)));
}

}   // namespace

TSqlTextReader::TSqlTextReader(const QString& AText) : FText(AText)
{
    const int n = int(AText.size());
    int i = 0;
    while (i < n) {
        const QChar c = AText.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        TSqlTextToken t;
        t.Begin = i;
        if (c == u'-' && i + 1 < n && AText.at(i + 1) == u'-') {
            int end = AText.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            t.Kind = TSqlTextToken::tkComment;
            t.Value = AText.mid(i + 2, end - i - 2);
            i = end;
        } else if (c == u'/' && i + 1 < n && AText.at(i + 1) == u'*') {
            const int end = AText.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                Unterminated(AText);
            t.Kind = TSqlTextToken::tkComment;
            t.Value = AText.mid(i + 2, end - i - 2);
            i = end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString value;
            int j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    Unterminated(AText);
                if (AText.at(j) == close) {
                    // A doubled quote stands for one (not inside brackets).
                    if (close != u']' && j + 1 < n && AText.at(j + 1) == close) {
                        value += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += AText.at(j);
            }
            t.Kind = c == u'\'' ? TSqlTextToken::tkString : TSqlTextToken::tkName;
            t.Value = value;
            i = j + 1;
        } else if (c.isLetter() || c == u'_' || c == u'@' || c == u'#' || c == u'$') {
            int j = i + 1;
            while (j < n && (AText.at(j).isLetterOrNumber() || AText.at(j) == u'_' || AText.at(j) == u'$' ||
                             AText.at(j) == u'#' || AText.at(j) == u'@'))
                ++j;
            t.Kind = TSqlTextToken::tkWord;
            t.Value = AText.mid(i, j - i);
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && AText.at(i + 1).isDigit())) {
            int j = i + 1;
            while (j < n && (AText.at(j).isLetterOrNumber() || AText.at(j) == u'.'))
                ++j;
            t.Kind = TSqlTextToken::tkNumber;
            t.Value = AText.mid(i, j - i);
            i = j;
        } else {
            t.Kind = TSqlTextToken::tkSymbol;
            t.Value = QString(c);
            ++i;
        }
        t.End = i;
        FTokens.append(t);
    }
    TSqlTextToken end;
    end.Begin = end.End = n;
    FTokens.append(end);
}

const TSqlTextToken& TSqlTextReader::Token(int AIndex) const
{
    return FTokens.at(qBound(0, AIndex, int(FTokens.size()) - 1));
}

QString TSqlTextReader::Text(int ABegin, int AEnd) const
{
    if (AEnd <= ABegin)
        return {};
    const int from = Token(ABegin).Begin;
    const int to = Token(AEnd - 1).End;
    return FText.mid(from, to - from);
}

int TSqlTextReader::Closing(int AOpen) const
{
    int depth = 0;
    for (int i = AOpen; i < Count(); ++i) {
        if (FTokens[i].IsSymbol(u'('))
            ++depth;
        else if (FTokens[i].IsSymbol(u')') && --depth == 0)
            return i;
    }
    throw EDatabaseError(dbeGeneral, QStringLiteral("Missing closing parenthesis in: %1").arg(FText.left(200)));
}

QList<QPair<int, int>> TSqlTextReader::Items(int AOpen, int AClose) const
{
    QList<QPair<int, int>> items;
    int begin = AOpen + 1;
    int depth = 0;
    for (int i = AOpen + 1; i < AClose; ++i) {
        if (FTokens[i].IsSymbol(u'('))
            ++depth;
        else if (FTokens[i].IsSymbol(u')'))
            --depth;
        else if (depth == 0 && FTokens[i].IsSymbol(u',')) {
            items.append({begin, i});
            begin = i + 1;
        }
    }
    if (begin < AClose)
        items.append({begin, AClose});
    return items;
}

QStringList TSqlTextReader::ColumnNames(int AOpen, int AClose) const
{
    QStringList names;
    for (const auto& [begin, end] : Items(AOpen, AClose)) {
        int at = begin;
        while (at < end && FTokens[at].Kind == TSqlTextToken::tkComment)
            ++at;
        if (at < end)
            names << FTokens[at].Value;
    }
    return names;
}

QString TSqlTextReader::Name(int& AAt) const
{
    QString name = Token(AAt).Value;
    ++AAt;
    while (Token(AAt).IsSymbol(u'.') && Token(AAt + 1).IsName()) {
        name = Token(AAt + 1).Value;
        AAt += 2;
    }
    return name;
}
