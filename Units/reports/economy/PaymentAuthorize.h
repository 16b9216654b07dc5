#pragma once
// TPaymentAuthorizeRep ("Control - Payment Authorize"): the reservations arriving in a period
// with what the online-payment service holds for each one's online payment (authorised,
// captured, and still available for capture and for refunding), so that reception sees
// which authorisations are not yet captured. The rows are the arrival room list copied into
// a dataset of the window's own with the four amounts asked of the service, one request per
// row with a payment id.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TClientDataSet;
class TMemQueryTable;
class TppMemo;

class TPaymentAuthorizeRep : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:

    TPaymentAuthorizeRep(QWidget* AOwner, const QString& AReportName);
    ~TPaymentAuthorizeRep() override;

    TppReport* PrepareNew() override;
    void SetProductNames(const QString& AValue) override;

    // The rows of the last run (filtered as printed), the arrival list and the layout.
    TClientDataSet* Fcds() const { return FRows.get(); }
    TMemQueryTable* QueryReservations() const { return FList.get(); }
    TppReport* ppPaymentAuthorize() const { return FReport.get(); }

    // The title and the mail subject: one date when the period is one day.
    QString TitleText() const;
    // The list's criteria from the controls, without running it.
    void SelectReservations();

    QLineEdit *CustomerNumbers, *ProductNames;
    QPushButton* sbbtnProdSearch;
    QSpinBox* spedMinNrRooms;
    QCheckBox *cbOnlyAuthorized, *cbOnlyMissingCapture;

    // The reset: the base's, then the window's own criteria.
    void SetFormComponents() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartPaymentAuthorize); }

private:
    void PrepareAuthorizationDataSet();
    void FillAuthorizations();
    void SetupLayout();
    void BuildLayout();   // PaymentAuthorizeLayout.cpp

    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TClientDataSet> FRows;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppMemo* FExtraLines = nullptr;
};
