#pragma once
// TItinerary: the itineraries of a period: each guest's chain of consecutive reservations
// (stays at the chain's hotels one after the other) printed as one group under the
// reservation that starts it, with each reservation's number, the guest's name and the
// stay. The database finds which reservation follows which (ItineraryReport); the window
// gathers the rows into groups by the chain's first reservation.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>

class QRadioButton;
class TClientDataSet;
class TppDBPipeline;
class TppReport;
class TReservationFX;

class TItinerary : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // Which status preset the from-date applied last.
    enum : quint8 { lmToday = 1, lmPast = 2, lmFuture = 3 };

    TItinerary(QWidget* AOwner, const QString& AReportName);
    ~TItinerary() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;

    // The rows of the last preparation (null before the first) and the layout.
    TClientDataSet* Data() const { return FclData.get(); }
    TppReport* ppReportItinerary() const { return FReport.get(); }
    quint8 LastMode() const { return FLastMode; }
    // "Last, First", or the last name alone.
    static QString FullName(const QString& ALastName, const QString& AFirstName);
    // A "yyyymmdd" text in the short date form; empty stays empty.
    static QString ShortDate(const QString& AYmd);

    QWidget* pnlAllocated;
    QCheckBox* cbIncludeAllocated;
    QRadioButton *rbShowPerArrivalDate, *rbShowPerCreateDate;

protected:
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartItinerary); }

private:
    // The main reference of the reservation AReference among the rows inserted so far.
    int MainReferenceOf(int AReference);
    void BuildLayout();
    QString Title() const;

    std::unique_ptr<TReservationFX> FResFX;
    std::unique_ptr<TClientDataSet> FclData;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    quint8 FLastMode = 0;
    bool FOverrideAttr = false;
    bool FFirstShow = true;
};
