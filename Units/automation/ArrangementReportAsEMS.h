#pragma once
// TArrangementReportAsEMS: the arrangement-list data export of report automation. It reads
// the criteria the job's user last saved in the arrangement window's "Arr/Time" kind (the
// window's ini document in table UISetting, read in memory), runs the arrangement-line query
// with them over the job's hotels and period, copies the lines into the dataset the caller
// made with the query's columns, and names the columns that go into the file. A user who
// never saved that window's settings gets no rows and the dataset is left as it was.
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QString>
#include <memory>

class TArrangementQuery;
class TClientDataSet;

class TArrangementReportAsEMS {
public:
    // The window settings' name the criteria are read under.
    static const QString SettingName;   // "ReportsArrangementArrTime"

    TArrangementReportAsEMS();
    ~TArrangementReportAsEMS();

    // The exported columns, comma-separated, in file order.
    QString FieldsListCSV() const { return FFieldListCSV; }
    // The arrangement report kind the query builds; the report generator sets artArr_Time.
    TSubReportType SubReportType() const { return FSubReportType; }
    void SetSubReportType(TSubReportType Value) { FSubReportType = Value; }

    // Loads AUserIdNumber's saved settings and, when there are any, empties AExtQuery and
    // fills it with the query's lines, field by field by position (AExtQuery must hold at
    // least the query's columns, in its order). An error of the query or the copy passes
    // on; a criterion that is no whole-number list or time raises before any statement.
    void GetArrangementDataSet(TClientDataSet* AExtQuery, const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate,
                               int AUserIdNumber);

    // --- the steps, open to their tests; they read the settings last loaded.
    // The saved document of the user; false, and the document empty, without one.
    bool LoadSettings(int AUserIdNumber);
    // 1 unless the VAT-factor box was saved set; then the hotel's VAT factor.
    Currency VATFactor() const;
    // The kinds of reservation whose boxes were saved set.
    TReservationTypeSet ReservationTypes() const;
    // "-1, " and the set statuses in the window's order, comma-separated; "-1" alone for none.
    QString StatusText() const;
    // The query given every saved criterion and the fixed choices of the export.
    void SetQueryCriteria(TArrangementQuery& AQuery, const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate) const;

private:
    // A check box's saved state, and whether a radio button was the saved choice.
    bool Saved(const char* AControl, bool ADefault) const;
    bool SavedChoice(const char* AControl) const;
    QString SavedText(const char* AKey) const;

    QString FFieldListCSV;
    TPropSaveFile FIniFile;
    TSubReportType FSubReportType = TSubReportType::artNoReport;
};
