#include "Platform/database/TsqlTranslator.h"

#include "Platform/database/DbError.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlStatementParser.h"

#include <QCryptographicHash>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using TsqlDetail::Literal;

void AppendText(const std::vector<TTsqlNode>& nodes, int indent, QString& out)
{
    const QString pad(indent * 2, u' ');
    for (const TTsqlNode& n : nodes) {
        switch (n.Kind) {
        case TTsqlNodeKind::nkSql:
            out += pad + n.Sql + u';';
            if (!n.Targets.isEmpty())
                out += QStringLiteral(" -- into @") + n.Targets.join(QStringLiteral(", @"));
            out += u'\n';
            break;
        case TTsqlNodeKind::nkTempIndex: out += pad + n.Sql + QStringLiteral(";\n"); break;
        case TTsqlNodeKind::nkDeclare:
            out += pad + QStringLiteral("-- DECLARE @") + n.Targets.value(0) + (n.Sql.isEmpty() ? QString() : QStringLiteral(" = ") + n.Sql) + u'\n';
            break;
        case TTsqlNodeKind::nkSet:
            out += pad + QStringLiteral("-- SET @") + n.Targets.value(0) + QStringLiteral(" = ") + n.Sql + u'\n';
            break;
        case TTsqlNodeKind::nkIf:
        case TTsqlNodeKind::nkWhile:
            out += pad + (n.Kind == TTsqlNodeKind::nkIf ? QStringLiteral("-- IF ") : QStringLiteral("-- WHILE ")) + n.Sql + u'\n';
            AppendText(n.Then, indent + 1, out);
            if (!n.Else.empty()) {
                out += pad + QStringLiteral("-- ELSE\n");
                AppendText(n.Else, indent + 1, out);
            }
            break;
        case TTsqlNodeKind::nkBlock:
            AppendText(n.Then, indent, out);
            break;
        case TTsqlNodeKind::nkBeginTran: out += pad + QStringLiteral("-- BEGIN TRANSACTION ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkCommit: out += pad + QStringLiteral("-- COMMIT\n"); break;
        case TTsqlNodeKind::nkRollback: out += pad + QStringLiteral("-- ROLLBACK ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkSave: out += pad + QStringLiteral("-- SAVE TRANSACTION ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkRelease: out += pad + QStringLiteral("-- RELEASE ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkLockTimeOut:
            out += pad + QStringLiteral("-- SET LOCK_TIMEOUT ") + (n.Sql.isEmpty() ? QString::number(n.Number) : n.Sql) + u'\n';
            break;
        case TTsqlNodeKind::nkExec: {
            QStringList args;
            for (const TTsqlExecArg& a : n.Args) {
                QString text = a.Name.isEmpty() ? QString() : u'@' + a.Name + QStringLiteral(" = ");
                switch (a.Kind) {
                case TTsqlExecArg::akValue: text += a.Value.IsNull() ? QStringLiteral("NULL") : a.Value.AsString(); break;
                case TTsqlExecArg::akParam: text += u':' + a.Ref; break;
                case TTsqlExecArg::akVariable: text += u'@' + a.Ref; break;
                case TTsqlExecArg::akExpression: text += a.Ref; break;
                case TTsqlExecArg::akDefault: text += QStringLiteral("DEFAULT"); break;
                }
                if (a.Output)
                    text += QStringLiteral(" OUTPUT");
                args << text;
            }
            out += pad + QStringLiteral("-- EXEC ") + (n.ReturnTarget.isEmpty() ? QString() : u'@' + n.ReturnTarget + QStringLiteral(" = ")) +
                   n.Name + u' ' + args.join(QStringLiteral(", ")) +
                   (n.InsertTarget.isEmpty() ? QString() : QStringLiteral(" -- rows into ") + n.InsertTarget) + u'\n';
            break;
        }
        case TTsqlNodeKind::nkInputBuffer: out += pad + QStringLiteral("-- DBCC INPUTBUFFER(%1)\n").arg(n.Number); break;
        case TTsqlNodeKind::nkReturn: out += pad + QStringLiteral("-- RETURN\n"); break;
        case TTsqlNodeKind::nkRaiseError: out += pad + QStringLiteral("-- RAISERROR ") + n.Sql + u'\n'; break;
        case TTsqlNodeKind::nkNoOp: break;
        case TTsqlNodeKind::nkGo: out += pad + QStringLiteral("-- GO\n"); break;
        case TTsqlNodeKind::nkDateFirst:
            out += pad + QStringLiteral("-- SET DATEFIRST ") + (n.Sql.isEmpty() ? QString::number(n.Number) : n.Sql) + u'\n';
            break;
        case TTsqlNodeKind::nkDeclareCursor:
            out += pad + QStringLiteral("-- DECLARE CURSOR %1%2%3 FOR ")
                             .arg(n.Name, n.Number & cfLocal ? QStringLiteral(" LOCAL") : QString(),
                                  n.Number & cfScroll ? QStringLiteral(" SCROLL") : QString()) +
                   n.Sql + u'\n';
            break;
        case TTsqlNodeKind::nkOpenCursor: out += pad + QStringLiteral("-- OPEN ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkFetch: {
            static const char* const directions[] = {"NEXT", "PRIOR", "FIRST", "LAST", "ABSOLUTE", "RELATIVE"};
            out += pad + QStringLiteral("-- FETCH %1%2 FROM %3").arg(QLatin1String(directions[n.Number]),
                                                                     n.Sql.isEmpty() ? QString() : QStringLiteral(" (") + n.Sql + u')', n.Name);
            if (!n.Targets.isEmpty())
                out += QStringLiteral(" INTO @") + n.Targets.join(QStringLiteral(", @")) + QStringLiteral(" AS ") + n.Convert;
            out += u'\n';
            break;
        }
        case TTsqlNodeKind::nkCloseCursor: out += pad + QStringLiteral("-- CLOSE ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkDeallocateCursor: out += pad + QStringLiteral("-- DEALLOCATE ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkExecSql: {
            QStringList args;
            for (const TTsqlExecArg& a : n.Args)
                args << (a.Name.isEmpty() ? QString() : u'@' + a.Name + QStringLiteral(" = ")) +
                            (a.Kind == TTsqlExecArg::akValue ? Literal(a.Value.AsString()) : a.Kind == TTsqlExecArg::akVariable ? u'@' + a.Ref
                             : a.Kind == TTsqlExecArg::akParam ? u':' + a.Ref : a.Ref) +
                            (a.Output ? QStringLiteral(" OUTPUT") : QString());
            out += pad + QStringLiteral("-- EXEC dynamic SQL ") + args.join(QStringLiteral(", ")) + u'\n';
            break;
        }
        }
    }
}

}   // namespace

QString TsqlUnknownServerText(const QString& server)
{
    return QStringLiteral("Could not find server '%1' in sys.servers. Verify that the correct server name was specified. If "
                          "necessary, execute the stored procedure sp_addlinkedserver to add the server to sys.servers.")
        .arg(server);
}

QString TsqlLinkedSchema(const QString& server, const QString& database)
{
    const QByteArray key = (server.toLower() + u'\n' + database.toLower()).toUtf8();
    return QStringLiteral("linked_") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

std::shared_ptr<const TTsqlBatch> TsqlTranslate(const QString& sql, ITsqlCatalog* catalog)
{
    TsqlDetail::TTsqlStatementParser parser(sql, catalog);
    return parser.ParseBatch();
}

QList<TTsqlParameterDef> TsqlParameterDefinitions(const QString& text)
{
    const QList<TTsqlToken> tokens = TsqlTokenize(text);
    QList<TTsqlParameterDef> defs;
    int i = 0;
    auto fail = [&] { TsqlRaise(dbeSyntaxError, QStringLiteral("Incorrect syntax near '%1'").arg(tokens[i].Text), tokens[i], QString()); };
    while (tokens[i].Kind != TTsqlTokenKind::tkEnd) {
        if (tokens[i].Kind != TTsqlTokenKind::tkVariable)
            fail();
        TTsqlParameterDef def;
        def.Name = tokens[i++].Text;
        if (tokens[i].IsWord(u"AS"))
            ++i;
        if (tokens[i].Kind != TTsqlTokenKind::tkWord)
            fail();
        def.Type = tokens[i++].Text.toUpper();
        if (tokens[i].IsSymbol(u"(")) {
            while (tokens[i].Kind != TTsqlTokenKind::tkEnd && !tokens[i].IsSymbol(u")"))
                def.Type += tokens[i++].Text.toUpper();
            if (tokens[i].Kind == TTsqlTokenKind::tkEnd)
                fail();
            def.Type += tokens[i++].Text;
        }
        if (tokens[i].IsWord(u"OUTPUT") || tokens[i].IsWord(u"OUT")) {
            def.Output = true;
            ++i;
        }
        defs << def;
        if (tokens[i].IsSymbol(u","))
            ++i;
        else if (tokens[i].Kind != TTsqlTokenKind::tkEnd)
            fail();
    }
    return defs;
}

QString TsqlBatchText(const TTsqlBatch& batch)
{
    QString out;
    AppendText(batch.Nodes, 0, out);
    return out;
}

QStringList TsqlSplitScript(const QString& script)
{
    QStringList batches;
    QString current;
    const QStringList lines = script.split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        const bool go = trimmed.compare(u"GO", Qt::CaseInsensitive) == 0 ||
                        (trimmed.startsWith(u"GO ", Qt::CaseInsensitive) && trimmed.mid(3).trimmed().toInt() > 0);
        if (go) {
            if (!current.trimmed().isEmpty())
                batches << current;
            current.clear();
            continue;
        }
        current += line + u'\n';
    }
    if (!current.trimmed().isEmpty())
        batches << current;
    return batches;
}

// ---------------------------------------------------------------------------------------
// Cache

std::shared_ptr<const TTsqlBatch> TTsqlCache::Cached(const QString& sql)
{
    std::lock_guard lock(FLock);
    const auto it = FIndex.constFind(sql);
    if (it == FIndex.constEnd())
        return nullptr;
    FOrder.splice(FOrder.begin(), FOrder, *it);
    ++FHits;
    return (*it)->second;
}

std::shared_ptr<const TTsqlBatch> TTsqlCache::Get(const QString& sql, ITsqlCatalog* catalog)
{
    if (std::shared_ptr<const TTsqlBatch> cached = Cached(sql))
        return cached;
    // Translated outside the lock; two threads may translate one text at once, and the
    // second result replaces the first.
    std::shared_ptr<const TTsqlBatch> batch = TsqlTranslate(sql, catalog);
    std::lock_guard lock(FLock);
    ++FTranslations;
    const auto it = FIndex.constFind(sql);
    if (it != FIndex.constEnd()) {
        FOrder.erase(*it);
        FIndex.remove(sql);
    }
    FOrder.emplace_front(sql, batch);
    FIndex.insert(sql, FOrder.begin());
    while (int(FOrder.size()) > FCapacity) {
        FIndex.remove(FOrder.back().first);
        FOrder.pop_back();
    }
    return batch;
}

void TTsqlCache::Clear()
{
    std::lock_guard lock(FLock);
    FOrder.clear();
    FIndex.clear();
    FShapes.clear();
    FRefusedShapes.clear();
    FSharedTexts.clear();
}

int TTsqlCache::Count() const
{
    std::lock_guard lock(FLock);
    return int(FOrder.size());
}

int64_t TTsqlCache::Translations() const
{
    std::lock_guard lock(FLock);
    return FTranslations;
}

int64_t TTsqlCache::Hits() const
{
    std::lock_guard lock(FLock);
    return FHits;
}

int64_t TTsqlCache::ParameterisedHits() const
{
    std::lock_guard lock(FLock);
    return FParameterisedHits;
}

// ---------------------------------------------------------------------------------------
// Selects that differ only in their literals

namespace {

// The program's name of the parameter standing for a select's literal number index.
QString LiteralParameter(int index)
{
    return QStringLiteral("__literal%1").arg(index + 1);
}

// A literal of a select that a parameter may stand for: a whole number or a text compared
// with (right after a comparison operator) or listed in an IN list of values.
struct TValueLiteral {
    int Begin = 0;
    int End = 0;
    bool Text = false;
    QString Value;   // the number as written, the text without its quotes
};

// Where the text literal that starts at pos ends (its closing quote included).
int TextLiteralEnd(const QString& sql, int pos)
{
    int i = pos + (sql[pos] == u'\'' ? 1 : 2);
    while (i < sql.size()) {
        if (sql[i] == u'\'') {
            if (i + 1 < sql.size() && sql[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return int(sql.size());
}

bool IsComparisonOperator(const TTsqlToken& t)
{
    static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                                       QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!<"),
                                       QStringLiteral("!>")};
    return t.Kind == TTsqlTokenKind::tkSymbol && operators.contains(t.Text);
}

// The literals of a lone SELECT that parameters may stand for; none for any other text, or
// one with parameters or variables of its own.
// Whether the text's first word, after blanks and comments, is SELECT: looked at before
// the text is split into tokens, so that other statements cost nothing more.
bool BeginsWithSelect(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (QStringView(sql).mid(i).startsWith(u"--")) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (QStringView(sql).mid(i).startsWith(u"/*")) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else {
            break;
        }
    }
    return QStringView(sql).mid(i, 6).compare(u"SELECT", Qt::CaseInsensitive) == 0;
}

QList<TValueLiteral> ValueLiterals(const QString& sql)
{
    using K = TTsqlTokenKind;
    if (sql.contains(QChar(1)) || !BeginsWithSelect(sql))
        return {};
    QList<TTsqlToken> tokens;
    try {
        tokens = TsqlTokenize(sql);
    } catch (const EDatabaseError&) {
        return {};   // the translation reports it
    }
    if (tokens.isEmpty() || !tokens.first().IsWord(u"SELECT"))
        return {};
    QList<TValueLiteral> literals;
    std::vector<bool> valueLists;   // per open parenthesis: whether it holds an IN list of values
    for (int i = 1; i < tokens.size(); ++i) {
        const TTsqlToken& t = tokens[i];
        const TTsqlToken& before = tokens[i - 1];
        switch (t.Kind) {
        case K::tkParam:
        case K::tkVariable:
            return {};
        case K::tkSymbol:
            if (t.Text == u";")
                return {};
            if (t.Text == u"(")
                valueLists.push_back(before.IsWord(u"IN") && !tokens[i + 1].IsWord(u"SELECT") && !tokens[i + 1].IsWord(u"WITH"));
            else if (t.Text == u")" && !valueLists.empty())
                valueLists.pop_back();
            break;
        case K::tkNumber:
        case K::tkString: {
            const bool listed = !valueLists.empty() && valueLists.back() && (before.IsSymbol(u"(") || before.IsSymbol(u","));
            if (!listed && !IsComparisonOperator(before))
                break;
            TValueLiteral literal;
            literal.Begin = t.Pos;
            literal.Text = t.Kind == K::tkString;
            literal.Value = t.Text;
            if (literal.Text) {
                literal.End = TextLiteralEnd(sql, t.Pos);
            } else {
                // Whole numbers of up to 18 digits only: the library reads them as 64-bit
                // integers, as they are bound.
                if (t.Text.size() > 18 || std::any_of(t.Text.begin(), t.Text.end(), [](QChar c) { return !c.isDigit(); }))
                    break;
                literal.End = t.Pos + int(t.Text.size());
            }
            literals << literal;
            break;
        }
        default:
            break;
        }
    }
    return literals;
}

// The text with each literal replaced by what piece gives for it.
QString WithLiterals(const QString& sql, const QList<TValueLiteral>& literals, const std::function<QString(int)>& piece)
{
    QString out;
    int from = 0;
    for (int i = 0; i < literals.size(); ++i) {
        out += QStringView(sql).mid(from, literals[i].Begin - from);
        out += piece(i);
        from = literals[i].End;
    }
    out += QStringView(sql).mid(from);
    return out;
}

// The stand-in of literal index while the shared translation is made: a literal of the
// same kind found nowhere else in the translation. Numbers are a fixed prefix and a
// five-digit index, texts the index between two section signs.
constexpr int MaxSharedLiterals = 99999;
const QString NumberStandInPrefix = QStringLiteral("7309146258");
QString StandIn(const TValueLiteral& literal, int index)
{
    return literal.Text ? Literal(QStringLiteral("\u00a7%1\u00a7").arg(index))
                        : NumberStandInPrefix + QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0'));
}

// A stand-in found in a translated text: where, how long, and whose.
struct TStandInAt {
    int Pos, Length, Literal;
};

// Every stand-in of the translated text in one pass, a number only where no digit, letter or
// point is next to it; empty when something that looks like one is none of them.
std::optional<std::vector<TStandInAt>> StandInsIn(const QString& sql, const QList<TValueLiteral>& literals)
{
    const auto joins = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
    std::vector<TStandInAt> found;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        if (sql[i] == u'\'' && i + 1 < n && sql[i + 1] == QChar(0xa7)) {
            int j = i + 2;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j == i + 2 || j + 1 >= n || sql[j] != QChar(0xa7) || sql[j + 1] != u'\'')
                continue;
            const int index = QStringView(sql).mid(i + 2, j - i - 2).toInt();
            if (index >= literals.size() || !literals[index].Text)
                return std::nullopt;
            found.push_back({i, j + 2 - i, index});
            i = j + 1;
        } else if (sql[i] == NumberStandInPrefix[0] && QStringView(sql).mid(i).startsWith(NumberStandInPrefix) && (i == 0 || !joins(sql[i - 1]))) {
            const int digits = int(NumberStandInPrefix.size()) + 5;
            if (i + digits > n || (i + digits < n && joins(sql[i + digits])))
                continue;
            bool ok = false;
            const int index = QStringView(sql).mid(i + int(NumberStandInPrefix.size()), 5).toInt(&ok);
            if (!ok || index >= literals.size() || literals[index].Text)
                return std::nullopt;
            found.push_back({i, digits, index});
            i += digits - 1;
        }
    }
    return found;
}

}   // namespace

std::shared_ptr<const TTsqlBatch> TTsqlCache::GetParameterised(const QString& sql, ITsqlCatalog* catalog, TDbParams& literals)
{
    literals.Clear();
    if (std::shared_ptr<const TTsqlBatch> cached = Cached(sql))
        return cached;
    {
        // A text sent again that a shared translation served: its literals as they were.
        std::lock_guard lock(FLock);
        const auto it = FSharedTexts.constFind(sql);
        if (it != FSharedTexts.constEnd()) {
            ++FParameterisedHits;
            literals = it->Parameters;
            return it->Batch;
        }
    }
    const QList<TValueLiteral> found = ValueLiterals(sql);
    if (found.isEmpty() || found.size() > MaxSharedLiterals)
        return Get(sql, catalog);
    const QString key = WithLiterals(sql, found, [&](int i) { return found[i].Text ? QStringLiteral("\x01s") : QStringLiteral("\x01n"); });
    // The literals by position, into a copy of the shape's list of their names.
    // The caller holds the lock.
    const auto bind = [&](const TShared& AShared) {
        literals = AShared.Parameters;
        for (int i = 0; i < found.size(); ++i)
            literals.ValueAt(i) = found[i].Text ? TDbValue(found[i].Value) : TDbValue::Int64(found[i].Value.toLongLong());
        if (FSharedTexts.size() >= FCapacity)
            FSharedTexts.clear();
        FSharedTexts.insert(sql, TShared{AShared.Batch, literals});
    };
    bool first = false;
    {
        std::lock_guard lock(FLock);
        const auto it = FShapes.constFind(key);
        if (it == FShapes.constEnd()) {
            // The first text of its kind: translated as it stands. Many texts are never sent
            // again with other values.
            if (FShapes.size() >= FCapacity) {
                FShapes.clear();
                FRefusedShapes.clear();
                FSharedTexts.clear();
            }
            FShapes.insert(key, TShared{});
            first = true;
        } else if (it->Batch) {
            ++FParameterisedHits;
            const TShared shared = *it;
            bind(shared);
            return shared.Batch;
        }
    }
    if (first)
        return Get(sql, catalog);
    const std::shared_ptr<const TTsqlBatch> own = Get(sql, catalog);
    {
        std::lock_guard lock(FLock);
        const auto it = FShapes.constFind(key);
        if (it == FShapes.constEnd() || it->Batch || FRefusedShapes.contains(key))
            return own;
        // The second: the shared translation is made once and checked against this text's.
        FRefusedShapes.insert(key);
    }
    TShared shared;
    try {
        const QString standIns = WithLiterals(sql, found, [&](int i) { return StandIn(found[i], i); });
        const std::shared_ptr<const TTsqlBatch> made = TsqlTranslate(standIns, catalog);
        if (made->Nodes.size() != 1 || own->Nodes.size() != 1 || !made->Linked.isEmpty() || !made->TableVariables.isEmpty())
            return own;
        const TTsqlNode& node = made->Nodes.front();
        const TTsqlNode& mine = own->Nodes.front();
        // The literals become the parameters ?1, ?2 ...: a text with a parameter of its own
        // (or a question mark anywhere) is left alone.
        if (node.Kind != TTsqlNodeKind::nkSql || !node.Targets.isEmpty() || !node.Then.empty() || !node.Else.empty()
            || !node.Sql.startsWith(u"SELECT", Qt::CaseInsensitive) || node.Sql.contains(u'?') || node.ColumnKinds != mine.ColumnKinds
            || node.WriteLock != mine.WriteLock || made->Tag != own->Tag)
            return own;
        // Every literal stands in the translation as written (or as its quoted text), and
        // nowhere else: the translation does not depend on the literals' values.
        const std::optional<std::vector<TStandInAt>> places = StandInsIn(node.Sql, found);
        if (!places)
            return own;
        std::vector<bool> placed(size_t(found.size()), false);
        QString same, parameterised;
        int from = 0;
        for (const TStandInAt& a : *places) {
            const QStringView between = QStringView(node.Sql).mid(from, a.Pos - from);
            same += between;
            parameterised += between;
            const TValueLiteral& literal = found[a.Literal];
            same += literal.Text ? Literal(literal.Value) : literal.Value;
            parameterised += u'?' + QString::number(a.Literal + 1);
            placed[size_t(a.Literal)] = true;
            from = a.Pos + a.Length;
        }
        same += QStringView(node.Sql).mid(from);
        parameterised += QStringView(node.Sql).mid(from);
        if (same != mine.Sql || std::find(placed.begin(), placed.end(), false) != placed.end())
            return own;
        auto batch = std::make_shared<TTsqlBatch>(*made);
        batch->Nodes.front().Sql = parameterised;
        shared.Batch = std::move(batch);
        for (int i = 0; i < found.size(); ++i)
            shared.Parameters.Set(LiteralParameter(i), TDbValue::Null());
    } catch (const EDatabaseError&) {
        return own;
    }
    std::lock_guard lock(FLock);
    FRefusedShapes.remove(key);
    FShapes.insert(key, shared);
    ++FParameterisedHits;
    bind(shared);
    return shared.Batch;
}
