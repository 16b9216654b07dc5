#pragma once
// TSQLBuilder: the statement text of a data class, built from its table definition (the
// values, operators and sort numbers set on the attributes) and its settings (hand-written
// select and condition lines, order, grouping, hints, options, select mode). It knows no
// dataset and no connection: TExtQuery hands it what it holds and takes back the lines,
// the parameters to fill and the ORDER BY it built, so that the rules of the text can be
// read, changed and tested on their own.
//
//     TSQLBuildSettings settings;
//     const TSQLBuildResult r = TSQLBuilder(QStringLiteral("TCustomerFX"), def).Build(settings, {});
//     // r.Lines: "/*TCustomerFX.CreateSQL*/ SELECT * FROM dbo.Customer WITH (NOLOCK) ",
//     //          "WHERE dbo.Customer.CustomerNumber=:CustomerNumber"
//     // r.Params: CustomerNumber, ftInteger, 7
#include "Platform/dataset/FieldType.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/Variant.h"
#include "Units/schema/DataClasses.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class TSelectMode { smParam, smNone, smAuto, smCustom, smAllRelated, smNoIndex, smAutoFlex };
using TSelectModeSet = Set<TSelectMode>;
enum class TSQLTableHint { sthNone, sthNoLock, sthRowLock, sthReadCommitted, sthReadPast, sthLock };
using TSQLTableHintSet = Set<TSQLTableHint>;
enum class TExecSQLMode { esqlNone, esqlInsert, esqlUpdate, esqlDelete, esqlValues };

// What the text is built from besides the table definition.
struct TSQLBuildSettings {
    TSelectModeSet SelectMode{TSelectMode::smParam};
    TSQLTableHintSet TableHintSet{TSQLTableHint::sthNoLock};
    TExecSQLMode ExecSQLMode = TExecSQLMode::esqlNone;
    QStringList SelectSQL;   // a hand-written select, in place of the generated one
    QStringList WhereSQL;    // extra condition lines
    QString OrderBySQL;
    bool CustomOrderBy = false;   // OrderBySQL is the caller's: sort numbers do not replace it
    QString HavingSQL;
    bool CustomHaving = false;
    bool GroupBy = false;
    int OptionFast = 0;
    QString OptionSQL;
};

// A parameter of the text and the attribute value that fills it.
struct TSQLParamValue {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    Variant Value;
};

struct TSQLBuildResult {
    QStringList Lines;
    QList<TSQLParamValue> Params;   // in the order they were met
    QString OrderBySQL;             // built from the sort numbers, or the one given
};

class TSQLBuilder {
public:
    // AClassName names the data class in the statement's comment and in errors.
    TSQLBuilder(const QString& AClassName, const TTableDef* ATableDef) : FClassName(AClassName), FTableDef(ATableDef) {}

    // The lines of the statement. ACurrentLines is the data class's text as it stands: it
    // is kept when there is no select text to start from (exec mode builds around it).
    TSQLBuildResult Build(const TSQLBuildSettings& ASettings, const QStringList& ACurrentLines) const;

    // " WITH (NOLOCK) " for the default hints.
    static QString TableHintSQL(TSQLTableHintSet AHints);
    // How a condition names the attribute's column.
    QString QualifiedFieldName(const TAttribute& AAttribute) const;
    // The text of an IN list from a caller's value: whole numbers only, as the list goes
    // into the statement itself; anything else raises.
    static QString IntegerListText(const QString& AClassName, const QString& AFieldName, const QString& AText);

private:
    struct TBuild;
    void CreateWhereSQL(TBuild& ABuild) const;
    void AddCondition(TBuild& ABuild, const TAttribute& AAttribute) const;
    void AddValueCondition(TBuild& ABuild, const QString& APrefix, const TAttribute& AAttribute) const;
    void AddWhereSQL(TBuild& ABuild) const;
    QString BuildOrderBy() const;
    QString BuildGroupBy() const;

    QString FClassName;
    const TTableDef* FTableDef;
};
