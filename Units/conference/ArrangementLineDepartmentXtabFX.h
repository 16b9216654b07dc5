#pragma once
// TArrangementLineDepartmentXtabFX: the departments an arrangement line is meant for (table
// ArrangementLineDepartmentXTab). The line editor ticks departments in a list; the engine
// keeps a line's departments as a comma list of department keys, and shows them as the
// one-character department codes run together ("BK").
#include "Units/tables/BaseArrangementLineDepartmentXTabFX.h"

#include <QList>
#include <QString>

class TClientDataSet;
class TDataSet;
class TDbState;

class TArrangementLineDepartmentXtabFX : public TBaseArrangementLineDepartmentXTabFX {
public:
    using TBaseArrangementLineDepartmentXTabFX::TBaseArrangementLineDepartmentXTabFX;

    static void Add(TDbState* AState, int AArrangementLineNumber, int APK_DepartmentNumber);
    static bool Exists(TDbState* AState, int AArrangementLineNumber, int APK_DepartmentNumber);
    // Deletes the row of the pair; without a dataset the caller has nothing to remove from,
    // and nothing is done.
    static void Remove(TDbState* AState, int AArrangementlineNumber, int APK_DepartmentNumber, TClientDataSet* cdsDataset);
    // Every department row of the line.
    static void DeleteRecords(TDbState* aXState, int aLineNumber);
    // Every department row of each of the lines, many lines to a statement; the rows left are
    // those of DeleteRecords line by line, as no trigger or cascade follows a delete here.
    static void DeleteRecordsOf(TDbState* aXState, const QList<int>& aLineNumbers);
    // The line's departments in code order: the codes run together, and the keys as a comma
    // list; both empty without rows.
    static void GetDepartments(int aArrangementLineNumber, QString& aDepartmentString, QString& aPKDepartmentString);
    // Makes the line's rows those of the comma list of department keys: rows not in it go,
    // missing ones are added once; tokens that are no number, and keys below 1, are passed over.
    static void SaveDepartments(TDbState* aXState, int aId, const QString& aPKDepartmentString);

    // Brings the open client rows (one line's, applied by the caller) in line with the rows
    // of aDepartmentDS: a ticked department gets its row (FKFieldValue as the line) and adds
    // its ResultFieldName text to the result, an unticked one loses its row.
    QString UpdateByDepartmentList(TDataSet& aDepartmentDS, const QString& BoolOptionFieldName, const QString& PK_FieldName,
                                   const QString& ResultFieldName, int FKFieldValue);

    // The department rows of one line.
    void SelectArrangementLineDepartments(int aArrangementLineNumber);
    // The department rows of the reservation's packet lines with their codes and line
    // columns, by line. The whole reservation: the guest does not narrow it.
    void SelectForRecreateArrangement(int AReferenceNumber, int AGuestNumber);
    // The reservation's department rows by department code, the reservation bound.
    void SelectForReservation(int aReferenceNumber);
    // Department rows with their code, by code; the caller's filters apply.
    void SelectWithDepartmentSortNumber();
};
