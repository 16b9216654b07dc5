#pragma once
// Reading SQL texts of the library's dialect (and the translator's pass-through of the
// server's DDL) token by token, with each token's place in the text, so that parts of a
// definition can be taken over as they were written. Comments are tokens too: the engine
// keeps marks in them (DbSchema.h). Inner workings of the engine's schema changes.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TSqlTextToken {
    enum TKind { tkWord, tkName, tkString, tkNumber, tkSymbol, tkComment, tkEnd };
    TKind Kind = tkEnd;
    QString Value;   // a word as written, a quoted name or string without its quotes, a comment's inside
    int Begin = 0;   // place in the text
    int End = 0;

    bool IsWord(QStringView w) const { return Kind == tkWord && Value.compare(w, Qt::CaseInsensitive) == 0; }
    bool IsSymbol(QChar s) const { return Kind == tkSymbol && Value.size() == 1 && Value.at(0) == s; }
    // A word or a quoted name: something that names a table, column or constraint.
    bool IsName() const { return Kind == tkWord || Kind == tkName; }
};

class TSqlTextReader {
public:
    // An unterminated string, name or comment raises EDatabaseError.
    explicit TSqlTextReader(const QString& AText);

    int Count() const { return int(FTokens.size()) - 1; }
    // Past the end: the end token.
    const TSqlTextToken& Token(int AIndex) const;
    const QString& Source() const { return FText; }
    // The text from token ABegin up to (without) token AEnd, as written.
    QString Text(int ABegin, int AEnd) const;
    // The index of the parenthesis that closes the one at AOpen.
    int Closing(int AOpen) const;
    // The comma-separated parts between the parentheses at AOpen and AClose.
    QList<QPair<int, int>> Items(int AOpen, int AClose) const;
    // The first name of each part between the parentheses (a key's columns).
    QStringList ColumnNames(int AOpen, int AClose) const;
    // A name that may be qualified ("dbo.Guest", "main"."Guest"): its last part. AAt
    // moves past it.
    QString Name(int& AAt) const;

private:
    QString FText;
    QList<TSqlTextToken> FTokens;
};
