#pragma once
// TOutputRuleClientMX: the resolver of this terminal. For a request in OutputRuleCurrent it
// picks the terminal's rule (preferring one for the payment, then one for the device, then
// any of the kind, or lets the user choose), finds the rule's printer among the system's
// printers, and chooses the template and its translation for the hotel's or the request's
// country. One instance per process lives on the nexus, made by Init with the login's
// terminal; report windows reach it through GetOutputRuleClientShared.
#include "Units/output/OutputRuleBaseMX.h"

class TOutputRuleClientMX : public TOutputRuleBaseMX {
public:
    explicit TOutputRuleClientMX(TComponent* AOwner = nullptr);

    static const QString SharedName;   // "TOutputRuleClientMX_Shared"

    // Makes the process's resolver on the nexus when there is none, and gives it the
    // terminal's name (again on every call).
    static void Init(const QString& ATerminalName);

    // The user picks one of the rules the filter shows; on return the rules stand on the
    // chosen one, and EventData.ResultCode other than rcfNone means the user cancelled.
    TOutputNotifyEvent OnClientDialog;

    bool GetPrinterName4Kind(TDocumentType AKind, QString& PrinterName) override;
    bool DoSetupOutputKind(TOutputBase* AOutputInfo, int AHotelCustomerNumber, TDataSet* APaymentDataset) override;
    bool CanNoSale() override;

    // Filters the rules for the request: the kind's printer types, the device (Wifi pinpad
    // rules when the login has a pinpad and a printer or pinpad is asked for), the payment;
    // conditions are dropped from the last while no rule shows.
    void FilterOutputRules();
    // "FkWarePayment=a or FkWarePayment=b ..." over the rows' WareNumber (the dataset is left
    // at its end); empty without an open dataset with that column.
    QString GetPaymentFilter(TDataSet* APaymentDataset);
    // Whether the user chooses among the rules the filter shows.
    bool NeedClientDialog(TDocumentType AKind);
    // The printer and template of the current rule.
    bool SetupFromRule(int AHotelCustomerNumber);
    // The printer of that number among the system's printers (a command file that exists, or
    // "Screen"); the record gets it either way. True when the record's result code is rcfNone.
    bool LocatePrinter(int APrinterNumber);
    // The template of the current rule (or the request's, or the printer type's default in
    // the hotel) in its translation for the rule's or the request's country.
    bool LocateTemplate(TResultCodeFolio& code, int AHotelCustomerNumber);
    // Fills PrinterTrayList with the trays of the current printer row as the system reports
    // them; the handler of OnUpdatePrinterTrays a view without its own uses.
    void ReadPrinterTrays();

private:
    bool SetupPrinter(TOutputDevice& dev);
    bool SetupTemplate(TResultCodeFolio& code, int AHotelCustomerNumber);
    bool SetupPrinterByNumber(TDocumentType AKind, int APrinterNumber);
    bool SetupTemplateOnly(TDocumentType AKind, int AHotelCustomerNumber);
    // Whether the current rule has a printer with an escape code, and which.
    bool GetNoSalePrinter(QString& AEscapeCode, QString& APrinterName, int& APrinterNumber);
    void EnsureRules();
    // The current rule's values; 0 (pdNone) when no rule shows or the column is empty.
    int RuleInt(const QString& AColumn);
    TOutputDevice RuleDevice();
    void Log(const QString& AMethod, const QString& AText);
    void LogList(const QString& AMethod, const QStringList& AList);

    QString FEscapeNoSale;
    QString FPrinterNameNoSale;
    int FPrinterNumberNoSale = 0;
};
