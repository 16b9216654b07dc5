#pragma once
// TqxhReportMDIForm_W10: the base of every report window. A caller sets the period (and
// hotels, product names) and asks for one of five outputs; each output records what is
// wanted in ReportOutputType, keeps a progress window for the time of the output, calls the
// window's one preparation step PrepareNew and sends the report it returns to the preview,
// the printer, a file, a spreadsheet or a mail. PrepareNew returning nothing ends the output
// silently (the window has told the user why).
//
// The base also carries what many report windows share: the text naming the chosen hotels
// in report headers, the VAT factor and its texts, product names to numbers, the system
// information line and the spreadsheet-format test.
#include "Platform/rtl/DateTime.h"
#include "Units/gui/UIsettingFormUnit.h"
#include "Units/reportframework/ReportTL.h"

class TformBaseSearchCriteria;

#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QLineEdit;
class TCheckListBox;
class TCustomerFX;
class THotelCheckListBox;
class TppProducer;
class TppReport;
class TVelkadoSplash;

class TqxhReportMDIForm_W10 : public TUIsettingForm {
    Q_OBJECT
public:
    TqxhReportMDIForm_W10(QWidget* AOwner, const QString& AReportName);
    ~TqxhReportMDIForm_W10() override;

    // The progress window of the output under way; null between outputs.
    TVelkadoSplash* Splash() const;
    // The characters of a number-list edit (digits, "," and blanks between the numbers, "-"
    // in a range) and of a customer-number edit (the same without ranges).
    const QSet<QChar>& ValidHallChars() const { return FValidHallChars; }
    const QSet<QChar>& ValidCustomerNumberChars() const { return FValidCustomerNumberChars; }
    // The edit takes only those characters, typed or pasted; every report window's number
    // lists go through these two.
    void AcceptNumberList(QLineEdit* AEdit) const;
    void AcceptCustomerNumbers(QLineEdit* AEdit) const;
    TReportOutputType ReportOutputType() const { return fReportOutputType; }
    void SetReportOutputType(TReportOutputType AValue) { fReportOutputType = AValue; }
    QString TxtFileName() const { return FTxtFileName; }
    void SetTxtFileName(const QString& AValue) { FTxtFileName = AValue; }
    QString HotelNumberCSV() const { return FHotelNumberCSV; }
    bool AmountIn1000() const { return FAmountIn1000; }
    std::function<void(QObject* Sender)> BeforeOutput;

    virtual void SetHotelNumberCSV(const QString& AValue) { FHotelNumberCSV = AValue; }
    virtual void SetProductNames(const QString&) {}
    virtual void Preview();
    virtual void Print();
    virtual void Save2File();
    virtual void Save2File(TppProducer* ppProducer);
    virtual void Excel();
    virtual void Excel(TppProducer* ppProducer);
    virtual void Email();
    virtual void Email(TppProducer* ppProducer);
    // The report to output, or nothing when there is nothing to output.
    virtual TppReport* PrepareNew() = 0;
    // In file output with a text-file name (a report-automation job's text output), prints
    // the prepared report into that file through the engine's text device, without dialog
    // or question; true when it did. Otherwise nothing is written. Device failures raise.
    bool PrintToTxtFile(TppReport& AReport);
    virtual void SetFromDate(TDateTime AValue) { FFromDate = AValue; }
    virtual void SetToDate(TDateTime AValue) { FToDate = AValue; }
    virtual TDateTime GetFromDate() const { return FFromDate; }
    virtual TDateTime GetToDate() const { return FToDate; }
    TDateTime FromDate() const { return GetFromDate(); }
    TDateTime ToDate() const { return GetToDate(); }

    // Fills the hotel list once, when someone is signed in: the user's hotels, the signed-in
    // hotel checked.
    void SetHotelList(THotelCheckListBox* AList);
    // Opens the report-automation set-up for this report; until that work is there the user
    // is told it is not available.
    void CreateOpenReportAutomation(int AReportAutomationReportType);
    using TReportAutomationSetup = std::function<void(TqxhReportMDIForm_W10& AForm, int AReportType)>;
    static void SetReportAutomationSetup(TReportAutomationSetup ASetup);
    // The user's level for report automation: the support login always may, others by
    // their access rights to the reports' automation function.
    static TAccessLevel ReportAutomationAccess();
    // The automation button and panel of a criteria page are enabled when the user may use
    // report automation and the hotel has it switched on.
    static void SetupReportAutomationStuff(QWidget* AbtnReportAutomation, QWidget* ApnlReportAutomation);
    // The caption menu of the automation users' criteria, and its button shown.
    void ShowReportAutomationStuff();

    // The hotel text of report headers for a hotel check list (AMultibleSpelling: the
    // wording the plain check list has always given).
    static QString GetHotelNameString(const TCheckListBox* AHotelList, bool AMultibleSpelling = false);
    // hsVATFactor in percent as a factor; 1 when the setting is 0.
    static double VATFactor();
    static QString GetReportVATFactorString(bool AChecked, double AVATFactor);
    static QString GetVatFactorcbString(double AVATFactor);
    // Product numbers for a comma list of product names: -1 for "NUL", -3 for "EMPTY", -2 for
    // a name that is not a product.
    static QString GetProductNumberCSV(const QString& AProductNames);
    bool IsExcelFormat() const;
    static QString GetSystemInfoText();
    // Opens the product search for this window, or brings its open one to the front; the
    // products chosen there come back through SetProductNames. Always empty.
    QString SearchForProduct();
    // The search's result window: an MDI child of the main window filling it, on the
    // search's rows, choosing several products and closing the search after a choice.
    void OpenProductSearchResult(TformBaseSearchCriteria* ACriteria, TDateTime ATimeSpent);

    // The time an output took, shown to the support login in the preview's caption.
    static QString TimeSpentCaption(qint64 AMilliseconds);

protected:
    void Creating() override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // Runs one output: the type recorded, a progress window for its time, PrepareNew, and
    // ASend with the report when there is one.
    void RunOutput(TReportOutputType AType, const std::function<void(TppReport&)>& ASend);

    std::unique_ptr<TCustomerFX> FHotelList;
    QSet<QChar> FValidHallChars;
    QSet<QChar> FValidCustomerNumberChars;
    TReportOutputType fReportOutputType = TReportOutputType::rotNone;
    QPointer<TVelkadoSplash> fSplash;
    QString FTxtFileName;
    QString FHotelNumberCSV;
    bool FAmountIn1000 = false;
    TDateTime FFromDate;
    TDateTime FToDate;
};

// The report-window texts.
namespace ReportFormTexts {
QString MultipleHotels();
QString MultibleHotels();
QString AllHotels();
QString VATFactorReport();
QString VATFactorCheckBox();
QString ReportAutomationNotAvailable();
}   // namespace ReportFormTexts
