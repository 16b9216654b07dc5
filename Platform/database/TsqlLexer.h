#pragma once
// Tokens of a T-SQL text, as the server's parser reads them.
#include <QList>
#include <QString>

enum class TTsqlTokenKind {
    tkEnd,          // past the last token
    tkWord,         // a plain word: keyword or name, as written
    tkQuotedName,   // [name] or "name"; Text is the name without quotes
    tkString,       // '...' or N'...'; Text is the value, quotes undoubled
    tkNumber,       // 12, 1.5, .5, 1e3; Text as written
    tkBinary,       // 0x1F; Text is the hexadecimal digits
    tkParam,        // :Name; Text is the name without ':'
    tkVariable,     // @name; Text is the name without '@'
    tkGlobal,       // @@NAME; Text is the name without '@@'
    tkSymbol        // operators and punctuation: ( ) , . ; = <> != <= >= !< !> + - * / % & | ^ ~ ||
};

// What a plain word is to the parser; a word can be several of them.
enum TTsqlKeyword : quint8 {
    kwReserved = 1,          // ends a clause or begins a statement: never an alias
    kwStatementStart = 2,    // begins a statement
    kwTableHint = 4,         // a table hint (NOLOCK, UPDLOCK ...)
    kwWriteLockHint = 8      // a hint that asks for an update or exclusive lock
};

struct TTsqlToken {
    TTsqlTokenKind Kind = TTsqlTokenKind::tkEnd;
    QString Text;
    int Pos = 0;                 // offset in the text
    int Line = 1;                // 1-based
    int Column = 1;              // 1-based
    bool National = false;       // N'...'
    bool LineBreakBefore = false;   // a line break (or a -- comment, which ends at one) precedes it
    quint8 Keyword = 0;          // TTsqlKeyword bits of a plain word

    bool Is(TTsqlTokenKind kind, QStringView text) const
    {
        return Kind == kind && Text.size() == text.size() && Text.compare(text, Qt::CaseInsensitive) == 0;
    }
    // A plain word equal to w without regard to case.
    bool IsWord(QStringView w) const { return Is(TTsqlTokenKind::tkWord, w); }
    bool IsSymbol(QStringView s) const { return Kind == TTsqlTokenKind::tkSymbol && Text == s; }
    bool Is(TTsqlKeyword keyword) const { return Keyword & keyword; }
};

// Error numbers of the translation: the server's "Incorrect syntax near" and "nested too
// deeply", and the engine's own for a construct the embedded engine cannot run.
constexpr int dbeSyntaxError = 102;
constexpr int dbeNestedTooDeeply = 191;   // "Some part of your SQL statement is nested too deeply"
constexpr int dbeUnsupportedConstruct = 50002;

// Raises EDatabaseError: "<what> at line l, column c in statement <tag>" (the tag part
// only when the statement has one).
[[noreturn]] void TsqlRaise(int number, const QString& what, const TTsqlToken& at, const QString& tag);

// Splits a text into tokens; comments are dropped, their line breaks kept as
// LineBreakBefore. The list ends with a tkEnd token. An unterminated literal, quoted name
// or comment raises a syntax error naming the statement's tag.
QList<TTsqlToken> TsqlTokenize(const QString& text, const QString& tag = {});
