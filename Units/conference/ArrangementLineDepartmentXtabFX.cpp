#include "Units/conference/ArrangementLineDepartmentXtabFX.h"

#include "Platform/database/DbError.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString DepartmentColumn = QStringLiteral("FK_DepartmentNumber");
const QString LineColumn = QStringLiteral("FK_ArrangementLineNumber");
// Lines whose departments one delete takes.
constexpr qsizetype LinesPerDelete = 64;

void Apply(TBasicClient& ARows, int ALine)
{
    if (!ARows.ExtApplyUpdates())
        throw EDatabaseError(dbeGeneral, QStringLiteral("TArrangementLineDepartmentXtabFX.SaveDepartments: the departments of line %1 "
                                                        "could not be saved")
                                             .arg(ALine));
}

}   // namespace

void TArrangementLineDepartmentXtabFX::Add(TDbState* AState, int AArrangementLineNumber, int APK_DepartmentNumber)
{
    TArrangementLineDepartmentXtabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_ArrangementLineNumber(AArrangementLineNumber);
    fx.Properties->SetFK_DepartmentNumber(APK_DepartmentNumber);
    fx.ExecSQL();
}

bool TArrangementLineDepartmentXtabFX::Exists(TDbState* AState, int AArrangementLineNumber, int APK_DepartmentNumber)
{
    TArrangementLineDepartmentXtabFX fx(nullptr, AState);
    fx.Properties->SetFK_ArrangementLineNumber(AArrangementLineNumber);
    fx.Properties->SetFK_DepartmentNumber(APK_DepartmentNumber);
    fx.Open();
    return !fx.IsEmpty();
}

void TArrangementLineDepartmentXtabFX::Remove(TDbState* AState, int AArrangementlineNumber, int APK_DepartmentNumber, TClientDataSet* cdsDataset)
{
    if (!cdsDataset)
        return;
    TArrangementLineDepartmentXtabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetFK_ArrangementLineNumber(AArrangementlineNumber);
    fx.Properties->SetFK_DepartmentNumber(APK_DepartmentNumber);
    fx.ExecSQL();
}

void TArrangementLineDepartmentXtabFX::DeleteRecords(TDbState* aXState, int aLineNumber)
{
    TArrangementLineDepartmentXtabFX fx(nullptr, aXState);
    fx.Delete();
    fx.Properties->SetFK_ArrangementLineNumber(aLineNumber);
    fx.ExecSQL();
}

void TArrangementLineDepartmentXtabFX::DeleteRecordsOf(TDbState* aXState, const QList<int>& aLineNumbers)
{
    if (aLineNumbers.isEmpty())
        return;
    QStringList marks;
    for (int i = 0; i < LinesPerDelete; ++i)
        marks << QStringLiteral(":L%1").arg(i);
    TExtSQLQuery rows(nullptr, aXState);
    rows.SQL().Add(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber IN (") + marks.join(QStringLiteral(", ")) +
                   QLatin1Char(')'));
    for (qsizetype first = 0; first < aLineNumbers.size(); first += LinesPerDelete) {
        const qsizetype last = std::min(first + LinesPerDelete, aLineNumbers.size()) - 1;
        // The last share repeats its last line.
        for (int i = 0; i < LinesPerDelete; ++i)
            rows.ParamByName(QStringLiteral("L%1").arg(i)).SetAsInteger(aLineNumbers.at(std::min(first + i, last)));
        rows.ExecSQL();
    }
}

void TArrangementLineDepartmentXtabFX::GetDepartments(int aArrangementLineNumber, QString& aDepartmentString, QString& aPKDepartmentString)
{
    aDepartmentString.clear();
    aPKDepartmentString.clear();
    TArrangementLineDepartmentXtabFX fx;
    fx.SelectWithDepartmentSortNumber();
    fx.Properties->SetFK_ArrangementLineNumber(aArrangementLineNumber);
    fx.Open();
    QStringList keys;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        keys << QString::number(fx.Properties->FK_DepartmentNumber());
        aDepartmentString += fx.FieldByName(QStringLiteral("DepartmentNumber"))->AsString();
    }
    aPKDepartmentString = keys.join(QLatin1Char(','));
}

void TArrangementLineDepartmentXtabFX::SaveDepartments(TDbState* aXState, int aId, const QString& aPKDepartmentString)
{
    const QString wrapped = QLatin1Char(',') + aPKDepartmentString + QLatin1Char(',');
    TArrangementLineDepartmentXtabFX fx(nullptr, aXState);
    fx.Properties->SetFK_ArrangementLineNumber(aId);
    TBasicClient& rows = *fx.Client();
    rows.Open();
    rows.First();
    while (!rows.Eof()) {
        const QString key = QLatin1Char(',') + QString::number(rows.FieldByName(DepartmentColumn)->AsInteger()) + QLatin1Char(',');
        if (wrapped.contains(key))
            rows.Next();
        else
            rows.Delete();
    }
    Apply(rows, aId);
    for (const QString& token : aPKDepartmentString.split(QLatin1Char(','))) {
        bool number = false;
        const int department = token.trimmed().toInt(&number);
        if (!number || department < 1 || rows.Locate(DepartmentColumn, department))
            continue;
        rows.Append();
        rows.FieldByName(LineColumn)->SetAsInteger(aId);
        rows.FieldByName(DepartmentColumn)->SetAsInteger(department);
        rows.Post();
    }
    Apply(rows, aId);
}

QString TArrangementLineDepartmentXtabFX::UpdateByDepartmentList(TDataSet& aDepartmentDS, const QString& BoolOptionFieldName,
                                                                 const QString& PK_FieldName, const QString& ResultFieldName, int FKFieldValue)
{
    TBasicClient& rows = *Client();
    QString result;
    for (aDepartmentDS.First(); !aDepartmentDS.Eof(); aDepartmentDS.Next()) {
        const int department = aDepartmentDS.FieldByName(PK_FieldName)->AsInteger();
        const bool linked = rows.Locate(DepartmentColumn, department);
        if (aDepartmentDS.FieldByName(BoolOptionFieldName)->AsBoolean()) {
            if (!linked) {
                rows.Append();
                rows.FieldByName(LineColumn)->SetAsInteger(FKFieldValue);
                rows.FieldByName(DepartmentColumn)->SetAsInteger(department);
                rows.Post();
            }
            result += aDepartmentDS.FieldByName(ResultFieldName)->AsString();
        } else if (linked) {
            rows.Delete();
        }
    }
    return result;
}

void TArrangementLineDepartmentXtabFX::SelectArrangementLineDepartments(int aArrangementLineNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM ArrangementLineDepartmentXtab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE FK_ArrangementLineNumber = ") + QString::number(aArrangementLineNumber));
    SelectSQL().EndUpdate();
}

void TArrangementLineDepartmentXtabFX::SelectForRecreateArrangement(int AReferenceNumber, int AGuestNumber)
{
    Q_UNUSED(AGuestNumber);
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT ArrangementLineDepartmentXTab.*, DEPARTMENTS.DepartmentNumber, ArrangementLines.* "
                                   "FROM ArrangementLineDepartmentXTab  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                                   "ArrangementLineDepartmentXTab.FK_ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN DEPARTMENTS WITH (NOLOCK) ON DEPARTMENTS.PK_Department = ArrangementLineDepartmentXTab.FK_DepartmentNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                                   "ArrangementLineDepartmentXTab.FK_ArrangementLineNumber AND ISNULL(ArrangementLines.PacketItemNumber, 0) > 0"));
    SelectSQL().Add(QStringLiteral("WHERE ArrangementReservationsXtab.ReferenceNumber = ") + QString::number(AReferenceNumber));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY FK_ArrangementLineNumber"));
}

void TArrangementLineDepartmentXtabFX::SelectForReservation(int aReferenceNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TArrangementLineDepartmentXtabFX.SelectForReservation*/SELECT ALDX.*"));
    SelectSQL().Add(QStringLiteral("FROM ArrangementLineDepartmentXtab AS ALDX  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementLines AS AL WITH (NOLOCK) ON ALDX.FK_ArrangementLineNumber = AL.ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab AS ARX WITH (NOLOCK) ON AL.ArrangementLineNumber = ARX.ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Departments AS D WITH (NOLOCK) ON D.PK_Department = ALDX.FK_DepartmentNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ARX.ReferenceNumber = :ReferenceNumber"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY D.DepartmentNumber"));
    CreateSQL();
    PrepareStatement();
    ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
}

void TArrangementLineDepartmentXtabFX::SelectWithDepartmentSortNumber()
{
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT ArrangementLineDepartmentXtab.*, Departments.DepartmentNumber FROM ArrangementLineDepartmentXtab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Departments  WITH (NOLOCK) ON Departments.PK_Department = ArrangementLineDepartmentXtab.FK_DepartmentNumber"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Departments.DepartmentNumber"));
}
