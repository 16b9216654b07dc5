#pragma once
// TfrmPersonnelSalesStat: "Statistics - Staff Sales Stat", the staff sales statistic. For
// one year it shows the turnover that the database's sales routine (PersonnelSalesReport
// through TReservationFX::SelectForPersonnelSalesReport) gives each staff member, split
// into room, day-meeting, hall, table and extra turnover over the twelve months, alone or
// grouped by point of sale, segment, guest type, purpose code, reservation type or status,
// product or customer. The criteria, their stored keys and the select stand in
// PersonnelSalesStat_W10.cpp, the in-memory statistic in PersonnelSalesStatBuild.cpp and
// the layout, built in code, in PersonnelSalesStatLayout.cpp.
#include "Platform/rtl/Currency.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TCheckedComboBox;
class TDepartmentsCheckListBox;
class TClientDataSet;
class TDataSet;
class TField;
class TppDBPipeline;
class TppDBText;
class TppGroup;
class TppLabel;
class TppLine;
class TppRegion;
class TppReport;
class TReservationFX;

class TfrmPersonnelSalesStat : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    static constexpr const char* ClassName = "TfrmPersonnelSalesStat";
    // The room maximum a select takes when "Size (rooms)" leaves the upper bound at 0.
    static constexpr int NoRoomMaximum = 99999999;
    // The spreadsheet column spacing of the layout.
    static constexpr int ExcelColSpacing = 20400;

    // The 18 groupings of the sort page, in the order of their toggles.
    enum class TGrouping {
        Staff,
        POSStaff, SegmentStaff, GuestTypeStaff, PurposeStaff, TypeStaff, StatusStaff, ProductStaff, CustomerStaff,
        Customer,
        StaffPOS, StaffSegment, StaffGuestType, StaffPurpose, StaffType, StaffStatus, StaffProduct, StaffCustomer
    };
    static constexpr int GroupingCount = 18;

    // The five turnover kinds, in the order of the routine's columns and the statistic's fields.
    enum class TTurnoverKind { Room, Daymeeting, Hall, Table, Extra };
    static constexpr int TurnoverKinds = 5;
    static constexpr const char* TurnoverFields[TurnoverKinds] = {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHall",
                                                                  "TurnoverTable", "TurnoverExtra"};
    // "TurnoverHall7", "TurnoverHallTotal".
    static QString MonthField(TTurnoverKind AKind, int AMonth);
    static QString TotalField(TTurnoverKind AKind);
    // The routine's column that keys a grouping's groups; empty for "Staff".
    static QString KeyColumn(TGrouping AGrouping);

    // What SelectSales hands the routine, in its order.
    struct TSalesParameters {
        QString FromDate, ToDate, HotelNumberCSV, ReservationTypeCSV, ReservationStatusCSV, UserIdNumberCSV;
        bool PerArrivalDate = true;
        Currency VATFactor = Currency(1);
        QString CampaignCodeCSV, AddressTypeCSV;
        int MinRooms = 0, MaxRooms = NoRoomMaximum;
        QString CustomerNumberCSV;
    };

    TfrmPersonnelSalesStat(QWidget* AOwner, const QString& AReportName);
    ~TfrmPersonnelSalesStat() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;

    // --- what the criteria give
    int Year() const { return FYear; }
    TSalesParameters SalesParameters() const;
    // The checked toggles among the five turnover kinds (0 to 5).
    int TurnoverKindCount() const;
    TGrouping Grouping() const;
    QRadioButton* GroupingToggle(TGrouping AGrouping) const { return FGroupings[size_t(AGrouping)]; }
    // The VAT factor a select takes: the window's with "Correct w. VAT Factor", else 1.
    Currency RunVATFactor() const;
    bool IsKindOn(TTurnoverKind AKind) const;
    // Whether the owner toggle lets a sales row with this room owner (link) and customer in.
    bool OwnerReservationAccepted(int ALink, int ACustomer) const;
    // "Grouped by" and the checked grouping, as the header prints it.
    QString GroupedByText() const;

    // --- the statistic and its layout (the steps of a preparation)
    TClientDataSet* Statistic() const { return clDataSet.get(); }
    TppReport* ppReportPersonnelSalesStat() const { return FReport.get(); }
    void PrepareDataSet();
    void BuildStatistic(TDataSet& ASales);
    // Every amount rounded to whole thousands (halves to even) and given in thousands.
    void RoundToThousands();
    void SetupLayout();

    // --- handlers
    void FillDepartments();
    void FillStaff(bool AWithDepartments);
    void clDepartmentClickCheck();
    void btnDepartmentsAllClick(bool AAll);
    void ccbCustomerTypePropertiesClickCheck(int AIndex);
    void bbtnCustomerTypeNoneCheckedClick();
    void cbTurnoverRoomsClick();
    void rbNoGroupingClick();
    void SetDefaultCriteria() { SetFormComponents(); }

    // --- criteria controls
    TDepartmentsCheckListBox* clDepartment;
    TCheckListBox* rzclUser;
    QPushButton *btnDepartmentsAll, *btnDepartmentsNone, *bbtnUserAllChecked, *bbtnUserNoneChecked, *spedIncludeDeletedUser;
    TCheckedComboBox *ccbCustomerType, *clbCampaignType;
    QLineEdit* edCustomerNumber;
    QCheckBox* cbUseContactPerson;
    QSpinBox *meRoomsFrom, *meRoomsTo;
    QCheckBox *cbTurnoverRooms, *cbTurnoverDaymeeting, *cbTurnoverTable, *cbTurnoverHalls, *cbTurnoverExtra, *cbShowOnlyTotal;
    QRadioButton *rbShowPerCreateDate, *rbShowPerArrivalDate;
    QRadioButton *rbNoGrouping, *rbSortByPOS, *rbSortBySegment, *rbSortByGuestType, *rbSortByPurposeCode, *rbSortByReservationType,
        *rbSortByReservationStatus, *rbSortByProduct, *rbSortByCustomer, *rbSortByTotalCustomer, *rbStaffPOS, *rbStaffSegment,
        *rbStaffGuestType, *rbStaffPurposeCode, *rbStaffReservationType, *rbStaffReservationStatus, *rbStaffProduct,
        *rbStaffCustomer;

    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // The components SetupLayout sets.
    struct TLayout {
        TppGroup* Outer = nullptr;
        TppGroup* Inner = nullptr;
        TppDBText* GroupField = nullptr;       // ppDBTextGroupField (the outer break)
        TppDBText* GroupFieldName = nullptr;   // ppDBTextGroupFieldName
        TppDBText* UserIdNumber = nullptr;     // ppDBTextUserIdNumber (the inner break)
        TppDBText* UserIdCode = nullptr;       // ppDBTextUserIdCode
        TppDBText* TotalForGroup = nullptr;    // pplblTotalForGroup
        TppDBText* TotalForUser = nullptr;     // ppLabelTotalForUser
        TppLine* InnerLine = nullptr;          // ppLine5
        TppLabel* Months[12] = {};
        TppRegion* Regions[TurnoverKinds] = {};
        // Per kind the twelve months and the total.
        TppDBText* Amounts[TurnoverKinds][13] = {};
    };

    void SelectSales();
    QString CheckedStaffCSV() const;
    // The numbers of a customer group's first sales row that name it.
    struct TCustomerRow {
        int Customer = 0, Reference = 0, Guest = 0, Contact = 0;
    };
    class TAddressNames;
    // The group's name: the booking row's first address of the checked customer type, or with
    // "Use contact person" the contact's register row; empty without either.
    QString CustomerName(const TCustomerRow& ARow, TAddressNames* AAddresses) const;
    void BuildLayout();

    std::unique_ptr<TReservationFX> ResFX;
    std::unique_ptr<TClientDataSet> clDataSet;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
    std::array<QRadioButton*, GroupingCount> FGroupings{};
    quint16 FYear = 0;
    bool FFirstShow = true;
};
