#pragma once
// TProvisionReportForm: "Provision - Commission", the commission the hotels owe to the
// agencies, companies and agents of their stays, chosen by hotels (or the locations that group
// them), room types, provision types and customers. It prints in a built-in list, customer or
// letter layout, or in one of the export layouts that travel agencies and the state agreement
// ask for: the state agreement's layout is built in, the others are stored in the template
// table and loaded by name. The provision dataset cd is filled by InitializeRepQry.
//
// Stored layouts name their text handlers; the window registers seven of them at start-up
// (RegisterHandlers) under the names the stored layouts use.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TClientDataSet;
class TDataSet;
class TTemplateFX;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TProvisionReportForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // ReservationAddress.ProvisionType, as the provision-type list offers it (0 is none).
    enum TProvisionType { ptNetto = 1, ptBill = 2, ptAccount = 3, ptRestaurant = 4 };
    // The object of the export list's empty item.
    static constexpr int NoExportTemplate = -1;
    // The progress window's range.
    static constexpr int ProgressMaximum = 100;
    // The spreadsheet column spacing of the export layouts.
    static constexpr int ExportExcelColSpacing = 20505;
    // The name under which stored layouts find the provision dataset.
    static const QString PipelineName;
    // The text handlers stored layouts bind to.
    static const QString DaysHandler, NameHandler, AddressHandler, CurrencyHandler, ReferenceHandler, ProvisionTypeHandler,
        InvoiceDateHandler;

    TProvisionReportForm(QWidget* AOwner, const QString& AReportName);
    ~TProvisionReportForm() override;

    static void RegisterHandlers();
    static void UnregisterHandlers();
    // The display text of a template type (empty for ttrUnknown and values outside the types).
    static QString TemplateTypeText(int ATemplateType);
    // The letter of a provision type ("N", "B", "C"), else its number.
    static QString ProvisionTypeLetter(int AProvisionType);

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // --- handlers, as the controls run them
    void rcblHotelClickCheck();
    void clbLocationClickCheck();
    void cbBasedOnTransactionsClick();
    void rbListClick();
    void rbLetterClick();
    void cbExportTypeChange();

    // --- what the criteria say
    // An item after the empty one of the shown export list is chosen.
    bool ExportChosen() const;
    // The TemplateNumber of the chosen export item; NoExportTemplate without one.
    int ChosenTemplate() const;
    // The ordinal of the template type whose text the chosen export item shows; 0 without one.
    int ExportKind() const;
    // The whole numbers of the customer field with its ranges expanded, comma-separated;
    // empty (no customer filter) when it holds anything but blanks, digits, commas and hyphens.
    QString CustomerNumberCSV() const;
    int EconomyTemplateNumber() const { return FEconomyTemplateNumber; }
    int EconomyTemplateNumber2() const { return FEconomyTemplateNumber2; }
    TClientDataSet* Provisions() const { return cd.get(); }
    TppDBPipeline* ProvisionPipeline() const { return ppDBProvisionPipeline.get(); }

    // --- the built-in layouts and the stored one last loaded
    TppReport* ppListReportPotrait() const;
    TppReport* ppListReportLandscape() const;
    TppReport* PPcustomerPotrait() const;
    TppReport* PPcustomerLandscape() const;
    TppReport* ppLetterReport() const;
    TppReport* ppStatensAftale() const;
    TppReport* ppReportTemplate() const { return FReportTemplate.get(); }
    TTemplateFX* TemplateFX() const { return FTemplateFX.get(); }
    // The texts of the list layouts' page header.
    QString TitleText() const;
    QString ProvisionTypesText() const;
    QString CustomerTypesText() const;

    // --- criteria controls
    QWidget *pnlLocation, *HotelPanel, *pnlRoomType, *pnlProvType, *pnlPrintOrientation, *pnlFormat;
    TCheckListBox *clbLocation, *cbRoomType, *RzProvTypes;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypesAll, *btnRoomTypesNone, *btAllInclude, *btNoneinclude, *btnLocationAll,
        *btnLocationNone;
    QLabel *lbCustSerial, *lblWareLinkGroup, *lblFromDate, *lblToDate;
    QLineEdit* edCustomerNo;
    QCheckBox *cbCompany, *cbAgency, *cbAgent, *cbShowTotal, *cbBasedOnTransactions, *cbGroupByHotels, *cbPPcustomer;
    QRadioButton *rbPortrait, *rblandscape, *rbLetter, *rbList, *rbArrival, *rbDeparture;
    QRadioButton *rbPrvtypes, *rbNames, *rbSortArrival, *rbSortDeparture, *rbSortByReferenceNumberDeparture, *rbSortByReferenceNumber;
    QComboBox* cbExportType;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void IncludeControl(QWidget* AControl, bool& AInclude) override;
    // Fills cd from the database by the criteria (ProvisionFormData.cpp); cd is emptied first.
    // With no provision type checked, or on the reservation basis no room type, it stays empty.
    virtual void InitializeRepQry();

private:
    struct TLayouts;
    void CreateControls();
    void CreateDataSet();
    void FillExportTypes();
    void FillLocations();
    // --- the provision dataset (ProvisionFormData.cpp)
    void FromTransactions(TDateSortOrder ABasis, const QString& ACustomers, const QString& AHotels, const QString& AAddressTypes,
                          const QString& AProvisionTypes, const QString& ARoomTypes);
    void AddTransactionRow(TDataSet& ARow, bool AStateTemplate, bool AExporting, bool AExpedia, int AKind, const QString& AContract,
                           const QString& AContractDate, const QString& AReportingCode, TDateTime ASystemDate);
    void FromReservations(TDateSortOrder ABasis, const QString& ACustomers, const QString& AHotels, const QString& AAddressTypes,
                          const QString& AProvisionTypes, const QString& ARoomTypes);
    // The stored layout of the chosen export item, or nothing when its row is gone.
    TppReport* LoadStoredLayout();
    // --- the built-in layouts (ProvisionFormLayouts.cpp)
    void CreateLayouts();
    // The portrait list's voucher column: the voucher, or on the reservation basis the project.
    void SetVoucherColumn(bool AVoucher);

    std::unique_ptr<TClientDataSet> cd;
    std::unique_ptr<TppDBPipeline> ppDBProvisionPipeline;
    std::unique_ptr<TTemplateFX> FTemplateFX;
    std::unique_ptr<TppReport> FReportTemplate;
    std::unique_ptr<TLayouts> FLayouts;
    int FEconomyTemplateNumber = 0;
    int FEconomyTemplateNumber2 = 0;
};
