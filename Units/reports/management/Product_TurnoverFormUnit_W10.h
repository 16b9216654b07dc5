#pragma once
// TProduct_Turnover: "Statistics - Product", the MIS turnover of a period per product,
// grouped by one product or reservation attribute and optionally by hotel: pax, adults,
// children, rooms, day and night rooms, stays, the turnover and its averages per room, pax or
// reservation; overnight products and day products apart. The product-turnover select gives
// one row per product, reservation guest and date; the window adds them up in memory. While
// it does, the progress window repaints but no click or close of the user runs inside the
// build. The layout (Product_TurnoverLayout.cpp) is built once in code.
#include "Platform/rtl/Currency.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/statistics/MISReportTL.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TClientDataSet;
class TMISTableFX;
class TppReport;
class TsHotelCheckListBox;

class TProduct_Turnover : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The product numbers of an MIS row without product and of the NUL product.
    static constexpr int EmptyProduct = 0;
    static constexpr int NulProduct = -1;

    TProduct_Turnover(QWidget* AOwner, const QString& AReportName);
    ~TProduct_Turnover() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    void SetProductNames(const QString& AValue) override;
    void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage) override;
    // The outputs: one asked for while a build runs starts when the build has ended.
    void Preview() override;
    void Print() override;
    void Save2File() override;
    void Excel() override;
    void Email() override;
    void SetFormComponents() override;

    // --- the build
    void BuildData();
    bool Building() const { return FBuilding; }
    TClientDataSet* Data() const { return cds.get(); }
    TppReport* ppReportProductTurnover() const;
    TMISProdTurnoverSort Grouping() const;
    TMISValueTypes ProductKind() const;
    TReservationStatusSet CheckedStatuses() const;
    // The whole numbers of the customer-number edit, comma-separated; other items left out.
    QString CustomerNumberCSV() const;
    // The group name of a reservation type (0 to 8) as the hotel names it.
    static QString ReservationTypeName(int AType);
    // The average and nights per stay of sums, 0 on a zero total or divisor.
    Currency Average(Currency ATotal, int ARooms, int APax, int AStays) const;
    static double NightsPerStay(int ARooms, int AStays);

    // --- texts the layout prints
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;
    QString VATFactorText() const;
    QString AverageCaption() const;
    static QString ProductNameText(int AProductNumber, const QString& AName);

    // --- handlers
    void cbOvernightProductsClick(QCheckBox* AClicked);
    void cbIncludeNonReservationFolioClick();
    void rbShowPerCancelDateClick();
    void bbtnSelectAllStatusClick(bool AAll);
    void bbtnDefaultStatusClick();
    void btnHotelsAllClick(bool AAll);
    void sbbtnProdSearchClick();

    // --- criteria controls
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone, *sbbtnProdSearch, *bbtnSelectAllStatus, *bbtnDefaultStatus, *bbtnDeselectAllStatus;
    QLineEdit *CustomerNumbers, *ProductNames;
    QCheckBox *cbOvernightProducts, *cbDayProducts, *cbIncludeEmptyProducts, *cbIncludeNulProducts, *cbIncludeNonReservationFolio,
        *cbInclVAT, *CheckBoxOwnerReservation1, *cbIncludeProvision, *cbGroupByHotel;
    QRadioButton *rbProductName, *rbTurnover, *rbAvgPrStay, *rbAvgPrRoom, *rbShowPerCreateDate, *rbShowPerArrivalDate,
        *rbShowPerCancelDate;
    QRadioButton *rbSortByPension, *rbSortByProduct, *rbSortBySubProduct, *rbSortByPOS, *rbSortByPurposeCode, *rbSortByGuestType,
        *rbSortBySegment, *rbSortByRoomType, *rbSortByReservationType;
    QCheckBox *cbTentativ, *cbProvisional, *cbConfirmed, *cbGuaranteed, *cbInHouse, *cbOutOfHouse, *cbXCancelled, *cbNoShow,
        *cbWaitingList;
    QLabel *lblFromDate, *lblToDate, *lblMISInfo;

protected:
    void Creating() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartProductTurnover); }

private:
    struct TLayout;
    void CreateControls();
    void SetDisablingSettings();
    void CreateDataSet();
    void AddRow(bool AGroupByHotel);
    bool GroupByHotel() const;
    // True, with AOutput kept for the end of the build, while a build runs.
    bool DeferredWhileBuilding(std::function<void()> AOutput);
    void RunDeferredOutputs();
    // --- the layout (Product_TurnoverLayout.cpp)
    void CreateLayout();
    void AdjustLayout();

    std::unique_ptr<TMISTableFX> FMISTable;
    std::unique_ptr<TClientDataSet> cds;
    std::unique_ptr<TLayout> FLayout;
    int FCurLineNumber = -1, fCurProductNumber = -1;
    bool FBuilding = false;
    QList<std::function<void()>> FDeferredOutputs;
};
