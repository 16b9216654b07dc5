#include "Platform/dataset/Filter.h"

#include "Platform/rtl/NestingGuard.h"
#include "Platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A value met while evaluating: Null, a number (numbers, money, dates), a text or a truth value.
struct TVal {
    enum Kind : uint8_t { Null, Num, Str, Bool } K = Null;
    double N = 0;
    bool B = false;
    QString S;
};

enum class TOp { Or, And, Not, Eq, Ne, Lt, Gt, Le, Ge, IsNull, IsNotNull, Field, Literal };

struct TNode {
    TOp Op = TOp::Literal;
    const TField* Field = nullptr;
    TVal Lit;
    bool Partial = false;   // text literal ending in '*': compare the start only
    std::unique_ptr<TNode> A, B;
    std::vector<std::unique_ptr<TNode>> Items;   // the operands of Or and And, kept flat so that long chains need no deep tree
};

TVal FieldValue(const TField* f)
{
    const TFieldData& d = f->Data();
    TVal v;
    if (std::holds_alternative<std::monostate>(d))
        return v;
    switch (f->StorageKind()) {
    case TStorageKind::skInteger:
        v.K = TVal::Num; v.N = double(std::get<int64_t>(d)); break;
    case TStorageKind::skBoolean:
        v.K = TVal::Bool; v.B = std::get<int64_t>(d) != 0; break;
    case TStorageKind::skCurrency:
        v.K = TVal::Num; v.N = double(std::get<int64_t>(d)) / double(Currency::Scale); break;
    case TStorageKind::skFloat:
    case TStorageKind::skDateTime:
        v.K = TVal::Num; v.N = std::get<double>(d); break;
    case TStorageKind::skString:
        v.K = TVal::Str; v.S = std::get<QString>(d); break;
    case TStorageKind::skBytes:
        v.K = TVal::Str; v.S = QString::fromLatin1(std::get<QByteArray>(d)); break;
    }
    return v;
}

class TCompiled : public TFilterExpr {
public:
    TCompiled(std::unique_ptr<TNode> root, bool caseInsensitive) : FRoot(std::move(root)), FCaseInsensitive(caseInsensitive) {}
    bool Evaluate() const override { return Truth(*FRoot); }

private:
    TVal Value(const TNode& n) const
    {
        if (n.Op == TOp::Field)
            return FieldValue(n.Field);
        if (n.Op == TOp::Literal)
            return n.Lit;
        TVal v;
        v.K = TVal::Bool;
        v.B = Truth(n);
        return v;
    }

    bool Truth(const TNode& n) const
    {
        switch (n.Op) {
        case TOp::Or:
            return std::any_of(n.Items.begin(), n.Items.end(), [this](const auto& item) { return Truth(*item); });
        case TOp::And:
            return std::all_of(n.Items.begin(), n.Items.end(), [this](const auto& item) { return Truth(*item); });
        case TOp::Not: return !Truth(*n.A);
        case TOp::IsNull: return Value(*n.A).K == TVal::Null;
        case TOp::IsNotNull: return Value(*n.A).K != TVal::Null;
        case TOp::Field:
        case TOp::Literal: {
            const TVal v = Value(n);
            return v.K == TVal::Bool ? v.B : (v.K == TVal::Num && v.N != 0);
        }
        default:
            break;
        }
        const TVal a = Value(*n.A);
        const TVal b = Value(*n.B);
        if (a.K == TVal::Null || b.K == TVal::Null)
            return false;
        int c = 0;
        if (a.K == TVal::Str && b.K == TVal::Str) {
            const Qt::CaseSensitivity cs = FCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (n.B->Partial && (n.Op == TOp::Eq || n.Op == TOp::Ne)) {
                const bool starts = a.S.startsWith(n.B->Lit.S, cs);
                return n.Op == TOp::Eq ? starts : !starts;
            }
            c = a.S.compare(b.S, cs);
        } else {
            double x = 0, y = 0;
            if (!AsNumber(a, x) || !AsNumber(b, y))
                return false;
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        switch (n.Op) {
        case TOp::Eq: return c == 0;
        case TOp::Ne: return c != 0;
        case TOp::Lt: return c < 0;
        case TOp::Gt: return c > 0;
        case TOp::Le: return c <= 0;
        case TOp::Ge: return c >= 0;
        default: return false;
        }
    }

    static bool AsNumber(const TVal& v, double& out)
    {
        switch (v.K) {
        case TVal::Num: out = v.N; return true;
        case TVal::Bool: out = v.B ? 1 : 0; return true;
        case TVal::Str: {
            if (TryStrToFloat(v.S, out))
                return true;
            TDateTime dt;
            if (TryStrToDateTime(v.S, dt)) {
                out = dt.Value();
                return true;
            }
            return false;
        }
        default: return false;
        }
    }

    std::unique_ptr<TNode> FRoot;
    bool FCaseInsensitive;
};

class TParser {
public:
    TParser(const QString& text, const TDataSet& ds, TFilterOptions options) : FText(text), FDataSet(ds), FOptions(options) {}

    std::unique_ptr<TNode> Parse()
    {
        Next();
        auto n = ParseOr();
        if (FTok != TTok::End)
            Fail(QStringLiteral("unexpected \"%1\"").arg(FTokText));
        return n;
    }

private:
    enum class TTok { End, Name, Str, Num, Op, LParen, RParen };

    [[noreturn]] void Fail(const QString& why) const
    {
        throw EDataSetError(QStringLiteral("Invalid filter \"%1\": %2").arg(FText, why));
    }

    void Next()
    {
        const int n = int(FText.size());
        while (FPos < n && FText[FPos].isSpace())
            ++FPos;
        FTokText.clear();
        if (FPos >= n) {
            FTok = TTok::End;
            return;
        }
        const QChar c = FText[FPos];
        if (c == u'(' || c == u')') {
            FTok = c == u'(' ? TTok::LParen : TTok::RParen;
            FTokText = c;
            ++FPos;
        } else if (c == u'\'') {
            // Quoted text; a doubled quote stands for one.
            ++FPos;
            for (;;) {
                if (FPos >= n)
                    Fail(QStringLiteral("unterminated text"));
                if (FText[FPos] == u'\'') {
                    if (FPos + 1 < n && FText[FPos + 1] == u'\'') {
                        FTokText += u'\'';
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                FTokText += FText[FPos++];
            }
            FTok = TTok::Str;
        } else if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? QChar(u']') : QChar(u'"');
            const int end = int(FText.indexOf(close, FPos + 1));
            if (end < 0)
                Fail(QStringLiteral("unterminated field name"));
            FTokText = FText.mid(FPos + 1, end - FPos - 1);
            FPos = end + 1;
            FTok = TTok::Name;
        } else if (c.isDigit() || (c == u'.' && FPos + 1 < n && FText[FPos + 1].isDigit())) {
            const int start = FPos;
            while (FPos < n && (FText[FPos].isDigit() || FText[FPos] == u'.'))
                ++FPos;
            if (FPos < n && (FText[FPos] == u'e' || FText[FPos] == u'E')) {
                ++FPos;
                if (FPos < n && (FText[FPos] == u'+' || FText[FPos] == u'-'))
                    ++FPos;
                while (FPos < n && FText[FPos].isDigit())
                    ++FPos;
            }
            FTokText = FText.mid(start, FPos - start);
            FTok = TTok::Num;
        } else if (c == u'-' && FPos + 1 < n && (FText[FPos + 1].isDigit() || FText[FPos + 1] == u'.')) {
            ++FPos;
            Next();
            if (FTok != TTok::Num)
                Fail(QStringLiteral("a number must follow \"-\""));
            FTokText.prepend(u'-');
        } else if (c.isLetter() || c == u'_') {
            const int start = FPos;
            while (FPos < n && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_' || FText[FPos] == u'.'))
                ++FPos;
            FTokText = FText.mid(start, FPos - start);
            FTok = TTok::Name;
        } else if (c == u'<' || c == u'>' || c == u'=') {
            FTokText = c;
            ++FPos;
            if (FPos < n && (FText[FPos] == u'=' || (c == u'<' && FText[FPos] == u'>'))) {
                FTokText += FText[FPos];
                ++FPos;
            }
            FTok = TTok::Op;
        } else {
            Fail(QStringLiteral("unexpected \"%1\"").arg(c));
        }
    }

    bool IsWord(const char* w) const
    {
        return FTok == TTok::Name && FTokText.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    static std::unique_ptr<TNode> Make(TOp op, std::unique_ptr<TNode> a, std::unique_ptr<TNode> b = {})
    {
        auto n = std::make_unique<TNode>();
        n->Op = op;
        n->A = std::move(a);
        n->B = std::move(b);
        return n;
    }

    // Parentheses and NOT nest by recursion, which is bounded so that a hostile text gives
    // the filter's error instead of overflowing the stack.
    static constexpr int MaxNesting = 128;
    TNestingGuard Nesting()
    {
        return TNestingGuard(FDepth, MaxNesting, [this] { Fail(QStringLiteral("nested too deeply")); });
    }

    std::unique_ptr<TNode> ParseChain(const char* word, TOp op, std::unique_ptr<TNode> (TParser::*operand)())
    {
        auto first = (this->*operand)();
        if (!IsWord(word))
            return first;
        auto n = Make(op, nullptr);
        n->Items.push_back(std::move(first));
        while (IsWord(word)) {
            Next();
            n->Items.push_back((this->*operand)());
        }
        return n;
    }

    std::unique_ptr<TNode> ParseOr() { return ParseChain("or", TOp::Or, &TParser::ParseAnd); }
    std::unique_ptr<TNode> ParseAnd() { return ParseChain("and", TOp::And, &TParser::ParseNot); }

    std::unique_ptr<TNode> ParseNot()
    {
        if (IsWord("not")) {
            Next();
            const TNestingGuard nesting = Nesting();
            return Make(TOp::Not, ParseNot());
        }
        return ParseComparison();
    }

    std::unique_ptr<TNode> ParseComparison()
    {
        auto left = ParseOperand();
        if (IsWord("is")) {
            Next();
            bool negate = false;
            if (IsWord("not")) {
                negate = true;
                Next();
            }
            if (!IsWord("null"))
                Fail(QStringLiteral("NULL expected after IS"));
            Next();
            return Make(negate ? TOp::IsNotNull : TOp::IsNull, std::move(left));
        }
        if (FTok != TTok::Op)
            return left;
        TOp op = TOp::Eq;
        if (FTokText == u"=") op = TOp::Eq;
        else if (FTokText == u"<>") op = TOp::Ne;
        else if (FTokText == u"<") op = TOp::Lt;
        else if (FTokText == u">") op = TOp::Gt;
        else if (FTokText == u"<=") op = TOp::Le;
        else if (FTokText == u">=") op = TOp::Ge;
        else Fail(QStringLiteral("unknown operator \"%1\"").arg(FTokText));
        Next();
        auto right = ParseOperand();
        // Comparing with Null is never true; an explicit "= NULL" reads as IS NULL.
        if (right->Op == TOp::Literal && right->Lit.K == TVal::Null && (op == TOp::Eq || op == TOp::Ne))
            return Make(op == TOp::Eq ? TOp::IsNull : TOp::IsNotNull, std::move(left));
        if (left->Op == TOp::Literal && right->Op == TOp::Field)
            std::swap(left, right), op = Mirror(op);
        Prepare(*left, *right, op);
        return Make(op, std::move(left), std::move(right));
    }

    static TOp Mirror(TOp op)
    {
        switch (op) {
        case TOp::Lt: return TOp::Gt;
        case TOp::Gt: return TOp::Lt;
        case TOp::Le: return TOp::Ge;
        case TOp::Ge: return TOp::Le;
        default: return op;
        }
    }

    // A text literal compared with a number or date field is converted once, here.
    void Prepare(const TNode& left, TNode& right, TOp op)
    {
        if (right.Op != TOp::Literal || right.Lit.K != TVal::Str)
            return;
        if (left.Op != TOp::Field) {
            right.Partial = false;
            return;
        }
        const TStorageKind k = left.Field->StorageKind();
        if (k == TStorageKind::skString || k == TStorageKind::skBytes) {
            if (right.Lit.S.endsWith(u'*') && !FOptions.Contains(TFilterOption::foNoPartialCompare)
                && (op == TOp::Eq || op == TOp::Ne)) {
                right.Partial = true;
                right.Lit.S.chop(1);
            }
            return;
        }
        if (k == TStorageKind::skBoolean) {
            bool b = false;
            if (!TryStrToBool(right.Lit.S, b))
                Fail(QStringLiteral("'%1' is not a valid boolean value").arg(right.Lit.S));
            right.Lit.K = TVal::Bool;
            right.Lit.B = b;
            return;
        }
        double x = 0;
        TDateTime dt;
        if (k == TStorageKind::skDateTime && TryStrToDateTime(right.Lit.S, dt))
            x = dt.Value();
        else if (!TryStrToFloat(right.Lit.S, x))
            Fail(QStringLiteral("'%1' does not match the type of field '%2'").arg(right.Lit.S, left.Field->FieldName()));
        right.Lit.K = TVal::Num;
        right.Lit.N = x;
    }

    std::unique_ptr<TNode> ParseOperand()
    {
        auto n = std::make_unique<TNode>();
        switch (FTok) {
        case TTok::LParen: {
            Next();
            const TNestingGuard nesting = Nesting();
            n = ParseOr();
            if (FTok != TTok::RParen)
                Fail(QStringLiteral("\")\" expected"));
            Next();
            return n;
        }
        case TTok::Str:
            n->Lit.K = TVal::Str;
            n->Lit.S = FTokText;
            break;
        case TTok::Num: {
            bool ok = false;
            n->Lit.N = FTokText.toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("'%1' is not a valid number").arg(FTokText));
            n->Lit.K = TVal::Num;
            break;
        }
        case TTok::Name:
            if (IsWord("null")) {
                n->Lit.K = TVal::Null;
            } else if (IsWord("true") || IsWord("false")) {
                n->Lit.K = TVal::Bool;
                n->Lit.B = IsWord("true");
            } else {
                n->Op = TOp::Field;
                n->Field = FDataSet.FindField(FTokText);
                if (!n->Field)
                    Fail(QStringLiteral("Field '%1' not found").arg(FTokText));
            }
            break;
        case TTok::End:
            Fail(QStringLiteral("unexpected end"));
        default:
            Fail(QStringLiteral("unexpected \"%1\"").arg(FTokText));
        }
        Next();
        return n;
    }

    QString FText;
    const TDataSet& FDataSet;
    TFilterOptions FOptions;
    int FPos = 0;
    int FDepth = 0;
    TTok FTok = TTok::End;
    QString FTokText;
};

} // namespace

std::shared_ptr<TFilterExpr> CompileFilter(const QString& text, const TDataSet& dataSet, TFilterOptions options)
{
    if (Trim(text).isEmpty())
        return {};
    TParser parser(text, dataSet, options);
    auto root = parser.Parse();
    return std::make_shared<TCompiled>(std::move(root), options.Contains(TFilterOption::foCaseInsensitive));
}
