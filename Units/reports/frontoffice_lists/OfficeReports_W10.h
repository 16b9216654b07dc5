#pragma once
// The meeting lists: the hall bookings of a period, one line per booking with the hall, its
// floor area and work stations, the price, the deposit received, the arrival and departure
// day and the days between. TArrivalOfficeReportForm ("Arrivals - Meetings") lists those
// arriving, TInhouseOfficeReportForm ("Inhouse - Meetings") those in house and
// TDepartureOfficeReportForm ("Departure - Meetings") those departing. The three are one
// window, TOfficeReportForm, driven by a row of its table of differences (TDesign): the
// list's query type, titles and subjects, the date sort, the status sets of the period
// modes and the controls each shows.
#include "Units/lists/ListCriteria.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>

class QCheckBox;
class TMemQueryTable;
class TppLabel;
class TppLine;
class TppMemo;

class TOfficeReportForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    enum class TKind : unsigned char { Arrival, InHouse, Departure };
    // A window's row of the table of differences.
    struct TDesign {
        TQueryType QueryType;
        const char* Caption;
        const char* OneDayTitle;      // "%1": the start date
        const char* PeriodTitleWord;  // first argument of "%1 on period: %2 to %3"
        const char* OneDaySubject;    // followed by the start date
        const char* PeriodSubject;    // "%1 to %2"
        const char* ProgressWord;
        const char* DateSort;
        // Arrivals only: page per day, the arrivals-before time, the thousands line, the
        // company under "Company"; the others pass IncludeTables off and swap the names.
        bool Arrival;
        // The statuses of the period modes, and the Default button: In-House alone.
        bool LaterInHouse;
        bool EarlierInHouseOnly;
        bool EarlierOutOfHouseOnly;
        bool DefaultInHouseOnly;
        // SetDefaultCriteria clears "Calculate with VATFactor" as well.
        bool DefaultsClearVATFactor;
        const char* ReportName;
    };
    static const TDesign& DesignOf(TKind AKind);

    ~TOfficeReportForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void bbtnDefaultStatusClick() override;

    TKind Kind() const { return FKind; }
    const TDesign& Design() const { return DesignOf(FKind); }
    TMemQueryTable* MemQueryTable1() const { return FList.get(); }
    TppReport* Report() const { return FReport.get(); }
    unsigned char LastMode() const { return FLastMode; }
    bool OverrideAttr() const { return FOverrideAttr; }

    // The criteria as they reach the list, without running it.
    void SetListCriteria();
    // The index the list is sorted by for the chosen sort toggle.
    QString SortIndex() const;
    QString TitleText() const;
    QString SubjectText() const;
    // "Amount in 1.000" when the report base shows amounts in thousands, else empty.
    QString ThousandsText() const;
    // The whole days between two "yyyymmdd" texts (either order), plus 1; empty when either
    // holds no date.
    static QString PeriodDays(const QString& AArrival, const QString& ADeparture);

    QCheckBox* cbEmptyHalls;

protected:
    TOfficeReportForm(QWidget* AOwner, const QString& AReportName, TKind AKind);
    void Creating() override;
    void SetFormComponents() override;

private:
    void PrepareOutput();
    void RunList();
    bool OneDay() const;
    // The text of a field of the list's current line; empty when null.
    QString Field(const char* AName) const;
    void BuildLayout();   // OfficeReportsLayout.cpp

    const TKind FKind;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppLine* FSeparator = nullptr;
    TppMemo* FExtraLines = nullptr;
};

class TArrivalOfficeReportForm : public TOfficeReportForm {
    Q_OBJECT
public:
    TArrivalOfficeReportForm(QWidget* AOwner, const QString& AReportName);
};

class TInhouseOfficeReportForm : public TOfficeReportForm {
    Q_OBJECT
public:
    TInhouseOfficeReportForm(QWidget* AOwner, const QString& AReportName);
};

class TDepartureOfficeReportForm : public TOfficeReportForm {
    Q_OBJECT
public:
    TDepartureOfficeReportForm(QWidget* AOwner, const QString& AReportName);
};
