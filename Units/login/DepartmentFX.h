#pragma once
// TDepartmentFX: the data class of table Departments. A department has two identities: its
// key PK_Department, which every other table uses, and its department number, one
// character of the department alphabet (DepartmentStr) that users see and that names the
// department within its hotel. A department without a hotel number belongs to every hotel.
// Staff sign in to a department; the login manager reads the signed-in department's name
// and settings from the shared list, and report windows list departments per hotel.
//
// Lists of hotel numbers are comma-separated texts (TIntegerList): anything but whole
// numbers raises before it reaches a statement.
#include "Units/foundation/FolioTL.h"
#include "Units/tables/BaseDepartmentsFX.h"

#include <QChar>
#include <QString>
#include <memory>

class TClientDataSet;
class TDataSet;

class TDepartmentFX : public TBaseDepartmentsFX {
public:
    explicit TDepartmentFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TDepartmentFX() override;

    static const QString SharedName;               // "TDepartmentFX_Shared"
    static const QString SharedInclDisabledName;   // "TDepartmentFX_SharedInclDisabled"
    // The not deleted departments of every hotel, and every department; owned by the
    // nexus, opened on first use and not refreshed.
    static TDepartmentFX* Shared();
    static TDepartmentFX* SharedInclDisabled();

    // --- selects; the caller opens
    void SelectOnlyActive();
    // An empty list adds no condition.
    void SelectForHotel(const QString& AHotelNumberCSV);
    // The departments with their hotel's CustomerNumber and HotelName and a Checked column,
    // ordered by hotel and department number; the list "-1" orders by hotel without a
    // hotel condition.
    void SelectWithHotels(const QString& AHotelNumberList, bool AOnlyActive);
    // As SelectWithHotels, only departments to which an ordinary user is linked.
    void Select4Selector(const QString& AhotelNumberList, bool AOnlyActive);
    // A pick list (Selected, PK_Department, DepartmentNumber, Name, HotelName) of the
    // departments of hotel rows.
    void SelectWithChecked(const QString& AHotelCSV);
    void SelectEdit();
    // The department with the highest department number.
    void SelectLast();
    // PK_Department, Name and HotelNumber of the not deleted departments.
    void SelectLoginDepartments();
    void SelectUserRelated(int AUserNumber);
    void SelectWithUserIdNumber(int APK_UserIdNumber);
    void SelectWithWareDepartments(int AWareNumber);
    void OrderByDepartmentNumber(bool Value);
    void ClearWhereSQL();

    // Whenever the data class opens while this list is set, "And HotelNumber in (...)" leads
    // its where lines. Raises for a text that is not a list of whole numbers.
    QString HotelNumbers() const { return FHotelNumbers; }
    void SetHotelNumbers(const QString& Value);
    void SetActive(bool Value) override;
    // A closed client drops Clone: its rows are gone.
    void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;

    // --- the current row
    // The first character of DepartmentNumber; QChar() when it is empty or blank.
    QChar DepartmentNumber();
    void SetDepartmentNumber(QChar Value);
    // The department numbers of all rows in row order, upper case; computed once.
    QString All();
    // A second cursor over the client dataset's rows, made on first use.
    TClientDataSet& Clone();
    // Settings of the current row; the value when the rows do not carry the column is
    // given with each.
    int BarPaymentWidth();                        // -1
    bool BarWareColorBg();                        // false
    int BarWareWidth();                           // -1; 1 when null
    TFolioTypeSet BillPrintCorrOnlyTypeSet();     // empty; the listed folio types 1 to 7
    bool EnterGuestCountAtCheckin();              // false
    bool LoginByPin();                            // false (PinpadLogin)
    bool ForceUponOperator();
    bool OneClickPosting();
    int TransferWareID();
    bool QuickLogin(bool IsTablet);
    bool QuickUserChange(bool IsTablet);
    bool QuickUserChangeSelector(bool IsTablet);

    // --- finding rows of the open client dataset
    // By name and by department number without regard to case; the others exactly.
    bool FindName(const QString& Value);
    bool FindDepartmentNumber(QChar Value);
    bool FindPKDepartmentNumber(int Value);
    // False when no client dataset is open.
    bool FindByHotel(int AHotelNumber, int APkDepartment);
    // Filters Clone to the rows whose column equals the value and counts them; the filter
    // stays on Clone.
    int MatchCount(const QString& FieldName, int KeyValue);
    // A column of the department with this key; empty when nothing is open or not found.
    Variant GetFieldValue(int ADepartmentId, const QString& AFieldName);
    bool GetDefaultPayment(int& ADefaultPayment);
    bool GetDefaultPaymentById(int ADepartmentId, int& ADefaultPayment);
    // The department numbers of all rows in row order; the current row stays current.
    QString GetDepartmentList();
    // Opens the departments with this number and reads the first one's key; closed again.
    bool GetPK_Department(QChar ADepartmentNumber, int& APK_Department);
    // The department number after the last one of the hotel (the current row's, or
    // LastHotelNumber while a new row without a hotel is edited): "1" for a hotel without
    // departments, "0" after "Z" or after a number outside the alphabet.
    QChar GetNextValid(int LastHotelNumber);
    // Renumbers SortNumber per hotel (1, 2, ... in the clone's order) in the loaded rows,
    // for the hotels of the dataset's HotelNumber column; the caller applies.
    void RefreshOrder(TDataSet& SharedHotelsDataset);

    // --- the shared list and conversions
    // QChar() when not found.
    static QChar DepartmentNumberById(int ADepartmentId);
    // In this hotel when AHotelNumber is 0 or more, else the first of that number or key in
    // the shared list's order; 0 and empty when not found.
    static int DepartmentNumberToPK_Department(const QString& ADepartmentNumber, int AHotelNumber);
    static QString PK_DepartmentToDepartmentNumber(int APK_Department, int AHotelNumber);
    // A department of that number in the hotel or of every hotel.
    static bool IsDepartmentInHotel(const QString& ADepartmentNumber, int AHotelNumber);
    // The keys of the departments whose numbers are the characters of ADepartments, joined
    // by ","; per listed hotel with AHotelCSV. A number without a department adds nothing.
    static QString PKDepartmentStrList(const QString& ADepartments);
    static QString PKDepartmentStrList(const QString& ADepartments, const QString& AHotelCSV);
    // "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ".
    static QString DepartmentStr();
    // The characters at the listed positions (1 to 35) of the alphabet; others add nothing.
    static QString DepartmentStrList(const QString& APK_Departments);
    // One character of AValidDepartments, or of the alphabet when that is empty (with
    // regard to case).
    static bool Validate(const QString& AValue, const QString& AValidDepartments);
    // Drops the characters that are not valid (upper-casing the text): the status of the
    // last character looked at: 0 kept, 1 invalid, 2 not among AValidDepartments; -1 for
    // an empty text.
    static int ValidateStr(QString& Departments, const QString& AValidDepartments);
    // The key of the hotel's first automatic-charge department, -1 when none; for the hotel
    // -1 the lowest hotel's, whose number then goes into AHotelNumber.
    static int GetDefaultAutoChargeDepartment(int& AHotelNumber);

private:
    static TDepartmentFX* SharedInstance(const QString& AName, bool AOnlyActive);
    bool Carries(const QString& AFieldName) { return FieldExist(AFieldName); }

    std::unique_ptr<TClientDataSet> FClone;
    QString FAll;
    QString FHotelNumbers;
    QString FHotelNumbersLine;   // the where line SetActive put first
};
