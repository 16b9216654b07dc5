#include "Units/data/SQLBuilder.h"

#include "Platform/dataset/QueryDataSet.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

// An attribute value that takes part in a statement: neither Null nor unassigned.
bool HasValue(const Variant& v)
{
    return !v.IsNull() && !v.IsEmpty();
}

QString OperatorSQL(TOperatorInWhereSet AOperators, const QString& AParam)
{
    using enum TOperatorInWhere;
    if (AOperators.Contains(oiwNotEquals))
        return QStringLiteral(" <> ") + AParam;
    if (AOperators.Contains(oiwLIKE))
        return QStringLiteral(" LIKE ") + AParam;
    if (AOperators.Contains(oiwIN))
        return QStringLiteral(" IN (") + AParam + QLatin1Char(')');
    if (AOperators.Contains(oiwNotIN))
        return QStringLiteral(" NOT IN (") + AParam + QLatin1Char(')');
    QString op;
    if (AOperators.Contains(oiwGreaterThan))
        op = QStringLiteral(">");
    else if (AOperators.Contains(oiwLessThan))
        op = QStringLiteral("<");
    if (AOperators.Contains(oiwEquals))
        op += QLatin1Char('=');
    return op + AParam;
}

// The attributes with a non-zero number of the kind, by its absolute value (equal ones in
// definition order).
std::vector<const TAttribute*> SortedBy(const TTableDef& ADef, int TAttribute::*ANumber, bool ANonZeroOnly)
{
    std::vector<const TAttribute*> sorted;
    for (int i = 0; i < ADef.Count(); ++i)
        if (!ANonZeroOnly || ADef.Items(i)->*ANumber != 0)
            sorted.push_back(ADef.Items(i));
    std::stable_sort(sorted.begin(), sorted.end(), [ANumber](const TAttribute* a, const TAttribute* b) {
        return std::abs(a->*ANumber) < std::abs(b->*ANumber);
    });
    return sorted;
}

}   // namespace

// The working state of one build: the lines so far (the statement as the conditions see
// it), and the conditions' flags.
struct TSQLBuilder::TBuild {
    const TSQLBuildSettings& Settings;
    TSQLBuildResult Result;
    bool Where = false;
    bool Assign = true;
    int Count = 0;

    QString Text() const { return Result.Lines.join(QLatin1Char('\n')); }
    void Add(const QString& ALine) { Result.Lines << ALine; }
};

QString TSQLBuilder::TableHintSQL(TSQLTableHintSet AHints)
{
    using enum TSQLTableHint;
    QStringList items;
    const bool rowLock = AHints.Contains(sthRowLock) || AHints.Contains(sthLock);
    if (AHints.Contains(sthReadCommitted)) {
        if (AHints.Contains(sthNoLock) || AHints.Contains(sthReadPast))
            items << QStringLiteral("READPAST");
        items << QStringLiteral("READCOMMITTED");
        if (rowLock)
            items << QStringLiteral("UPDLOCK,ROWLOCK");
    } else {
        items << (rowLock ? QStringLiteral("UPDLOCK,ROWLOCK") : QStringLiteral("NOLOCK"));
    }
    return QStringLiteral(" WITH (") + items.join(QLatin1Char(',')) + QStringLiteral(") ");
}

QString TSQLBuilder::QualifiedFieldName(const TAttribute& AAttribute) const
{
    if (!AAttribute.FieldNamePrefix.isEmpty())
        return AAttribute.FieldNamePrefix + QLatin1Char('.') + AAttribute.FieldName;
    if (AAttribute.Original && FTableDef)
        return QStringLiteral("dbo.") + FTableDef->TableName() + QLatin1Char('.') + AAttribute.FieldName;
    return AAttribute.FieldName;
}

QString TSQLBuilder::IntegerListText(const QString& AClassName, const QString& AFieldName, const QString& AText)
{
    TIntegerList list;
    try {
        list = TIntegerList::Parse(AText);
    } catch (const EConvertError&) {
        list = TIntegerList();
    }
    // An IN list needs one number at least.
    if (list.IsEmpty())
        throw EVelkadoException(AClassName, QStringLiteral("AsCSV"),
                                QStringLiteral("Column %1: \"%2\" is not a list of whole numbers").arg(AFieldName, AText));
    return list.CSV();
}

TSQLBuildResult TSQLBuilder::Build(const TSQLBuildSettings& ASettings, const QStringList& ACurrentLines) const
{
    TBuild build{ASettings, {}};
    build.Result.OrderBySQL = ASettings.OrderBySQL;
    if (!ASettings.SelectSQL.isEmpty())
        build.Result.Lines = ASettings.SelectSQL;
    else if (FTableDef && ASettings.ExecSQLMode == TExecSQLMode::esqlNone)
        build.Add(QStringLiteral("/*") + FClassName + QStringLiteral(".CreateSQL*/ SELECT * FROM dbo.") +
                  FTableDef->TableName() + TableHintSQL(ASettings.TableHintSet));
    else
        build.Result.Lines = ACurrentLines;
    CreateWhereSQL(build);
    if (ASettings.SelectMode.Contains(TSelectMode::smNone))
        return build.Result;
    AddWhereSQL(build);
    if (ASettings.ExecSQLMode != TExecSQLMode::esqlUpdate) {
        if (!ASettings.CustomOrderBy) {
            const QString orderBy = BuildOrderBy();
            if (!orderBy.isEmpty())
                build.Result.OrderBySQL = orderBy;
        }
        if (!build.Result.OrderBySQL.isEmpty())
            build.Add(build.Result.OrderBySQL);
        QString having = ASettings.HavingSQL;
        if (!ASettings.CustomHaving && ASettings.GroupBy) {
            const QString groupBy = BuildGroupBy();
            having = having.isEmpty() ? groupBy : groupBy + QLatin1Char(' ') + having;
        }
        if (!having.isEmpty())
            build.Add(having);
    }
    if (ASettings.OptionFast > 0)
        build.Add(QStringLiteral("OPTION (FAST %1)").arg(ASettings.OptionFast));
    else if (!ASettings.OptionSQL.isEmpty())
        build.Add(ASettings.OptionSQL);
    return build.Result;
}

void TSQLBuilder::CreateWhereSQL(TBuild& ABuild) const
{
    // An exec-mode statement names every column with a value as a parameter already.
    if (ABuild.Settings.ExecSQLMode == TExecSQLMode::esqlValues) {
        if (FTableDef)
            for (int i = 0; i < FTableDef->Count(); ++i) {
                const TAttribute* a = FTableDef->Items(i);
                if (HasValue(a->FieldValue))
                    ABuild.Result.Params.append({a->FieldName, a->DataType, a->FieldValue});
            }
        return;
    }
    if (ABuild.Settings.SelectMode.Contains(TSelectMode::smNone)) {
        ABuild.Add(QStringLiteral("WHERE 1=2"));
        return;
    }
    if (!ABuild.Settings.SelectMode.Contains(TSelectMode::smParam) || !FTableDef)
        return;
    for (int i = 0; i < FTableDef->Count(); ++i) {
        const TAttribute* a = FTableDef->Items(i);
        const bool valueOrNullTest =
            a->DataType != TFieldType::ftUnknown && (HasValue(a->FieldValue) || a->FieldNull != TNullInWhere::niwNone);
        if (valueOrNullTest || (a->FieldValues && a->FieldValues->Count() > 0))
            AddCondition(ABuild, *a);
    }
}

void TSQLBuilder::AddCondition(TBuild& ABuild, const TAttribute& AAttribute) const
{
    if (!ABuild.Where) {
        if (ABuild.Count > 0) {
            ABuild.Where = true;
        } else {
            const QString text = ABuild.Text().toUpper();
            ABuild.Where = text.contains(QLatin1String("WHERE ")) &&
                           text.lastIndexOf(QLatin1String("FROM")) < text.lastIndexOf(QLatin1String("WHERE"));
        }
    }
    const QString prefix = ABuild.Where ? QStringLiteral("AND ") : QStringLiteral("WHERE ");
    const bool hasList = AAttribute.FieldValues && AAttribute.FieldValues->Count() > 0;
    if (hasList) {
        QStringList numbers;
        for (int i = 0; i < AAttribute.FieldValues->Count(); ++i)
            numbers << QString::number(TTStrings::ObjectToInt(AAttribute.FieldValues->Objects(i)));
        ABuild.Add(prefix + QualifiedFieldName(AAttribute) + QStringLiteral(" in (") + numbers.join(QLatin1Char(',')) +
                   QLatin1Char(')'));
    } else {
        AddValueCondition(ABuild, prefix, AAttribute);
    }
    ++ABuild.Count;
    // A value whose condition names no parameter (the AND-null form) has nothing to assign.
    if (!hasList && ABuild.Assign && !AAttribute.FieldOperator.Contains(TOperatorInWhere::oiwIN)) {
        if (ParseParamNames(ABuild.Text()).contains(AAttribute.FieldName, Qt::CaseInsensitive))
            ABuild.Result.Params.append({AAttribute.FieldName, AAttribute.DataType, AAttribute.FieldValue});
    } else if (!ABuild.Assign) {
        ABuild.Assign = true;
    }
}

void TSQLBuilder::AddValueCondition(TBuild& ABuild, const QString& APrefix, const TAttribute& AAttribute) const
{
    using enum TNullInWhere;
    const QString column = QualifiedFieldName(AAttribute);
    const QString param = QLatin1Char(':') + AAttribute.FieldName;
    const bool hasValue = HasValue(AAttribute.FieldValue);
    if (hasValue && AAttribute.FieldOperator.Contains(TOperatorInWhere::oiwIN)) {
        ABuild.Add(APrefix + column + QStringLiteral(" in (") +
                   IntegerListText(FClassName, AAttribute.FieldName, AAttribute.FieldValue.AsString()) + QLatin1Char(')'));
        return;
    }
    if (hasValue && !ABuild.Text().contains(param)) {
        switch (AAttribute.FieldNull) {
        case niwNone: ABuild.Add(APrefix + column + OperatorSQL(AAttribute.FieldOperator, param)); break;
        case niwOR: ABuild.Add(APrefix + QStringLiteral("IsNull(") + column + QStringLiteral(", ") + param + QStringLiteral(") = ") + param); break;
        case niwNOR: ABuild.Add(APrefix + QStringLiteral("IsNull(") + column + QStringLiteral(", ") + param + QStringLiteral(") <> ") + param); break;
        case niwNAND: ABuild.Add(APrefix + column + QLatin1Char('=') + param); break;
        case niwAND: break;
        }
        return;
    }
    if (AAttribute.FieldNull == niwNone)
        return;
    ABuild.Assign = false;
    // After another condition a Null test extends it; as the first it opens the clause.
    if (APrefix != QLatin1String("WHERE ")) {
        switch (AAttribute.FieldNull) {
        case niwOR: ABuild.Add(QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL")); break;
        case niwNAND: ABuild.Add(QStringLiteral(" AND NOT ") + column + QStringLiteral(" IS NULL")); break;
        case niwAND: ABuild.Add(QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL")); break;
        default: break;
        }
    } else {
        switch (AAttribute.FieldNull) {
        case niwOR: ABuild.Add(APrefix + column + QStringLiteral(" IS NULL")); break;
        case niwNAND: ABuild.Add(APrefix + QStringLiteral(" NOT ") + column + QStringLiteral(" IS NULL")); break;
        case niwAND: ABuild.Add(APrefix + QLatin1Char(' ') + column + QStringLiteral(" IS NULL")); break;
        default: break;
        }
    }
}

void TSQLBuilder::AddWhereSQL(TBuild& ABuild) const
{
    QStringList lines = ABuild.Settings.WhereSQL;
    if (lines.isEmpty())
        return;
    const QString text = ABuild.Text().toUpper();
    const int lastWhere = text.lastIndexOf(QLatin1String("WHERE"));
    const int lastFromOrJoin = std::max(text.lastIndexOf(QLatin1String("JOIN")), text.lastIndexOf(QLatin1String("FROM")));
    const bool where = text.contains(QLatin1String("WHERE ")) && lastFromOrJoin < lastWhere;
    // The first extra line opens the clause when the text has none yet: its leading AND
    // becomes WHERE, and a line that does not begin with AND ("DateStamp BETWEEN 'a' AND
    // 'b'") is put after a WHERE whole.
    if (!lines.first().trimmed().toUpper().startsWith(QLatin1String("WHERE")) && !where) {
        static const QRegularExpression leadingAnd(QStringLiteral("^(\\s*)AND\\b"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = leadingAnd.match(lines.first());
        if (m.hasMatch())
            lines.first() = m.captured(1) + QStringLiteral("WHERE") + lines.first().mid(m.capturedEnd());
        else
            lines.first() = QStringLiteral("WHERE ") + lines.first();
    }
    ABuild.Result.Lines << lines;
}

QString TSQLBuilder::BuildOrderBy() const
{
    if (!FTableDef)
        return {};
    const std::vector<const TAttribute*> sorted = SortedBy(*FTableDef, &TAttribute::SortNumber, true);
    if (sorted.empty())
        return {};
    QStringList items;
    for (const TAttribute* a : sorted)
        items << QualifiedFieldName(*a) + (a->SortNumber < 0 ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("ORDER BY ") + items.join(QLatin1Char(','));
}

QString TSQLBuilder::BuildGroupBy() const
{
    if (!FTableDef)
        return {};
    QStringList names;
    for (const TAttribute* a : SortedBy(*FTableDef, &TAttribute::GroupNumber, false))
        names << a->FieldName;
    return QStringLiteral("GROUP BY ") + names.join(QStringLiteral(", "));
}
