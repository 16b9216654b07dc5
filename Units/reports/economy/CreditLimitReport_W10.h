#pragma once
// TCreditLimitReport ("Control - Credit limits"): the guests in house in a period with the
// balance of their folios, the credit they are allowed (the authorised card amount when the
// hotel has a card system) and the credit that remains, optionally only those whose remaining
// credit reaches an amount. Reception reads it to see who has used up a credit. The rows are
// the in-house room list, narrowed to the checked payment wares, copied into a dataset of the
// window's own with the three amounts added.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include "Platform/rtl/Currency.h"

#include <QString>
#include <memory>

class QPushButton;
class TCheckListBox;
class TClientDataSet;
class TFieldLookup;
class TMemQueryTable;
class TWareFX;
class TppGroup;
class TppMemo;
class TppLine;

class TCreditLimitReport : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The keys of the window's own stored criteria.
    static const QString KeyPaymentABC, KeyPaymentNo, KeyPayment;
    // The spreadsheet's column spacing.
    static constexpr int ExcelColumnSpacing = 15000;

    TCreditLimitReport(QWidget* AOwner, const QString& AReportName);
    ~TCreditLimitReport() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // The report rows of the last run, the guest list and the layout.
    TClientDataSet* ClientData() const { return FClientData.get(); }
    TMemQueryTable* MemQueryTable1() const { return FList.get(); }
    TppReport* ppReportCreditLimit() const { return FReport.get(); }

    // The checked payments' ware numbers, comma-separated.
    QString CheckedPaymentCSV() const;
    // "Remaining credit > <amount>", empty for 0.
    QString AmountLabelText() const;
    QString TitleText() const;
    QString SubjectText() const;
    // The balance as printed: zero is blank, unless "Todays arr. blank" is on, which prints
    // it as "0" but for today's arrivals.
    QString BalanceText(const QString& AText) const;
    // A printed amount that is empty or zero.
    static bool IsZeroAmountText(const QString& AText);

    QSpinBox* seAmount;
    TCheckListBox* chkListBoxPayments;
    QPushButton *sButton1, *sButton2, *sbSortPaymentByName, *sbSortPaymentBySortNumber;
    QCheckBox *cbIncludeEarlyPayout, *cbMarkTodayArrAsBlank;

    void sbSortPaymentByNameClick();
    void sbSortPaymentBySortNumberClick();
    void rcblHotelClickCheck();

    // The stored criteria: the base's, the payment order and the unchecked payments.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    void SetFormComponents() override;

private:
    void AddPaymentCriteria();
    void SelectPaymentWares();
    void FillPayments();
    void ApplyStatusMode();
    void SetupQuery();
    void BuildCreditRows();
    // The fields a further room and a row's allowed credit read, found once per run.
    struct TRowFields;
    // The list's current row, a further room of the guest's row of the day (the report's
    // current row): its room number, rooms and persons join that row.
    static void AddRoomToGuestRow(TClientDataSet& ARows, const TRowFields& AFields);
    void FilterAndSort();
    void CreateClientData();
    // The allowed credit of the list's current row.
    static Currency CreditMaxOfRow(const TRowFields& AFields);
    void BuildLayout();   // CreditLimitReportLayout.cpp

    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TWareFX> FWareFX;
    std::unique_ptr<TClientDataSet> FClientData;
    // The report rows' fields the layout reads on every row, found by name once.
    std::unique_ptr<TFieldLookup> FReportFields;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FDayGroup = nullptr;
    TppMemo* FExtraLines = nullptr;
    TppLine* FSeparator = nullptr;
    // The date of the page being printed, and of the first row.
    QString FPageDay, FFirstDay;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
};
