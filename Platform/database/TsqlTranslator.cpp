#include "Platform/database/TsqlTranslator.h"

#include "Platform/database/DbError.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlStatementParser.h"

#include <QCryptographicHash>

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

std::shared_ptr<const TTsqlBatch> TTsqlCache::Get(const QString& sql, ITsqlCatalog* catalog)
{
    {
        std::lock_guard lock(FLock);
        const auto it = FIndex.constFind(sql);
        if (it != FIndex.constEnd()) {
            FOrder.splice(FOrder.begin(), FOrder, *it);
            ++FHits;
            return (*it)->second;
        }
    }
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
