#pragma once
// TDepartmentMX: the manager of the sales departments (the tills and service points of a
// hotel). It loads the current hotel's departments for the department set-up, proposes the
// one-character code of a new department and keeps the sort numbers without gaps, records
// rows without code or name, keeps the payment wares a department may take as its default
// payment, reduces department check lists for other windows, and answers which department a
// ware is charged to automatically. Report windows make one to fill their department
// criteria.
//
// A department character list is a text of department codes, one character each; a PK list
// is a comma-separated list of PK_Department numbers.
#include "Units/data/BaseMX.h"

#include <QString>
#include <functional>

class TClientDataSet;
class TDataSet;
class TDepartmentFX;
class TWareFX;

// The validation errors of a department row, recorded by code.
inline constexpr int depErrDepartmentNumberEmpty = 9001;
inline constexpr int depErrNameEmpty = 9002;

class TDepartmentMX : public TBaseMX {
public:
    explicit TDepartmentMX(TComponent* AOwner = nullptr);
    ~TDepartmentMX() override;

    // The departments' client dataset; the first read makes the data class and loads the
    // departments of every hotel the login allows.
    TClientDataSet* Department();
    // The codes of the rows whose Checked is true, in row order, with no separator.
    QString SelectedDepartments();
    // Their PK_Department numbers joined by ",".
    QString SelectedPK_DepartmentCSV();
    QString HotelNumberStr() const { return FHotelNumberStr; }
    // A different value closes the department clone.
    void SetHotelNumberStr(const QString& Value);
    // The payment wares a department may choose as default payment; nullptr before the
    // first refresh.
    TWareFX* PaymentList() const { return FPaymentList; }

    // Cancels the current edit or insert of the departments.
    void DiscardData() override;
    bool ApplyData() override;
    TBasicClient* GetMasterDataset() override { return nullptr; }
    TBasicClient* GetDetailDataset() override;
    // Loads the departments of HotelNumberStr for editing, with the payment list. True.
    bool RefreshData() override;
    // Records 9001 for an empty code and 9002 for an empty name of the department row.
    void ValidateRowData(TDataSet& DataSet) override;
    bool ValidateData() override;

    // Loads the departments of AHotelNumberStr with a Checked column; a user signed in
    // below the supervisors sees the login hotel's only, unless IgnoreLogin. True.
    bool SetupForHotel(const QString& AHotelNumberStr, bool IgnoreLogin);
    // Cancels every pending change of the departments.
    void Unprepare();
    // Filters the open payment list to one department's wares.
    void ApplyFilter2PaymentListByDepartment(int APkDepartment);
    // The length of DepartmentCharList minus the rows of ADataSet whose boolean field is true.
    int CompareChecked(TDataSet& ADataSet, const QString& ABooleanFieldName, const QString& DepartmentCharList);
    // Checks the row of every code of the list; False at the first code that has no row or
    // more than one.
    bool Validate(TDataSet& ADataSet, const QString& AFieldName, const QString& ADepartmentCharList);
    // The free codes into ValidDepartmentList; False with an empty ADepartmentChar when
    // none is free, else whether ADepartmentChar is free (when not, it becomes the lowest
    // free code).
    bool ValidateDepartmentNumber(QString& ADepartmentChar, QString& ValidDepartmentList);
    // Keep of the loaded departments those of AHotelCSV (any hotel when empty) that AHelper
    // holds in AHelperFieldName, and check them: by the PK list, by the character list, or
    // by AMain's rows. Nothing is applied.
    void Prepare(TDataSet& AHelper, const QString& APK_DepartmentCharList, const QString& AHelperFieldName,
                 const QString& AHotelCSV);
    void Prepare(const QString& DepartmentCharList, TDataSet& AHelper, const QString& AHelperFieldName, const QString& AHotelCSV);
    void Prepare(TDataSet& AMain, TDataSet& AHelper, const QString& AMainFieldName, const QString& AHelperFieldName,
                 const QString& AHotelCSV);

    // The active departments of every hotel, opened on first use and kept for the run.
    static TDepartmentFX* Shared();
    // The key of the department with this code. The last code asked and its answer are kept
    // for the run, so asking again runs no statement. False for a code that is not one
    // character.
    static bool GetPK_Department(const QString& ADepartmentNumber, int& APK_Department);
    // The key of the department with this code in the hotel; 0 and False when none.
    static bool GetPK_Department(const QString& ADepartmentNumber, int AHotelNumber, int& APK_Department);
    // The code of the department the ware is charged to automatically: its one auto-charge
    // link, else (without links) the first auto-charge department that is not deleted;
    // empty for several links. The hotel counts only in a database of several hotels.
    static QString GetWareDefaultAutoChargeDepartment(int AWareNumber, int AHotelNumber);
    // The same as a PK_Department: the first link's, else the first auto-charge department,
    // deleted ones too.
    static QString GetWareDefaultAutoChargeDepartmentPK(int AWareNumber, int AHotelNumber);
    // The department code of the single transfer-ware link; empty when there are none or
    // several.
    static QString GetTransferWares();
    // Deletes every auto-charge link of the department on AState. False without a state or
    // for a number below 0.
    static bool DeleteAutoChargeDepartments(TDbState* AState, int ADepartmentNumber);
    // One line per department of the PK list: code, ". ", name, " ", its hotel's name and,
    // for a deleted one, " Not active"; lines end with CR alone. Items that are no
    // department or whose hotel is not known are skipped.
    static QString SelectedDepartmentsWithHotelInfo(const QString& APKDepartmentCSV);

private:
    TDepartmentFX& Departments();
    void SetUpOnce();
    void ReloadPaymentList();
    void BeforeInsert();
    void NewRecord();
    // The rows' codes whose Checked is true, or their keys.
    QString Checked(const QString& AFieldName, const QString& ASeparator);
    // The common walk of the three Prepare forms.
    void Prepare(TDataSet& AHelper, const QString& AHelperFieldName, const QString& AHotelCSV,
                 const std::function<bool(TDataSet&)>& AIsChecked);
    int HotelNumberOfStr() const;

    TDepartmentFX* FDepartmentFX = nullptr;   // owned by the manager
    TWareFX* FPaymentList = nullptr;          // owned by the manager
    QString FHotelNumberStr;
    bool FOnlyActive = true;
    // The codes in use, collected before each insert.
    QString FUsedCodes;
};

namespace DepartmentMX {
class TUnitController {
public:
    // Clears the shared list and the code cache.
    static void Initialization();
    static void Finalization();
};
}   // namespace DepartmentMX
