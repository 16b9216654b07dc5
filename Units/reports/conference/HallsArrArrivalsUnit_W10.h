#pragma once
// THallsArrArrivalForm ("<kind> - Halls overview"): which hall is taken when, for the hall
// bookings arriving, in house or departing in a period (the kind is given at creation). The
// hall list of the period becomes a grid: either a column for each of up to 8 halls and a
// block of rows per day ("List by hall"), or a row block per hall with a column per weekday
// of one week ("List by day"), each cell a booking with its name, reference, pax, set-up and
// times ("<" when it began before the day, ">" when it goes on after it).
//
// The window (criteria, period rules, the run and the grids) is HallsArrArrivalsUnit_W10.cpp;
// the two layouts and their texts are HallsArrArrivalsLayout.cpp.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TClientDataSet;
class TMemQueryTable;
class TppComponent;
class TppContainer;
class TppDBPipeline;
class TppReport;

class THallsArrArrivalForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The hall columns of the list by hall.
    static constexpr int MaxHallColumns = 8;
    static constexpr int DaysInWeek = 7;

    // AReportType (srtHallArrival, srtHallInhouse or srtHallDeparture) and its text are kept
    // before the form's creation runs, which captions the window with the text.
    THallsArrArrivalForm(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName);
    ~THallsArrArrivalForm() override;

    TppReport* PrepareNew() override;
    // With "List by day" both setters keep the period to the from-date's ISO week.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;
    // Confirmed, Provisional, Guaranteed, WaitingList and Tentativ; In-House too for the
    // in-house and departure kinds.
    void bbtnDefaultStatusClick() override;
    // Either list toggle: the by-hall options follow, and the week snap.
    void rbListByHallClick();

    TSubReportType ReportType() const { return FReportType; }
    QString RepText() const { return fRepText; }
    TMemQueryTable* List() const { return mqtReservations.get(); }
    TClientDataSet* HallsDataSet() const { return FHallsDataSet.get(); }
    TppReport* ReportHallsArrArrival() const;
    TppReport* ppReportHallsArrArrivalDT() const;
    // The shown numbers of the halls that got a column in the last run, in column order.
    const QStringList& HallColumns() const { return FHallColumns; }

    // --- the texts the layouts work out while they print (HallsArrArrivalsLayout.cpp)
    QString TitleText() const;
    QString SubjectText() const;
    // Day name and date of a SortTime; empty for 0.
    static QString DayNameText(const QString& ASortTime);
    static QString DayDateText(const QString& ASortTime);

    QLineEdit *ProductNames, *CustomerNumbers;
    QPushButton* sbbtnProdSearch;
    QRadioButton *rbListByHall, *rbListByDates;
    QCheckBox *cbShowVirtualHall, *cbEmptyDays;

protected:
    void Creating() override;
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;
    int ReportAutomationReportType() const override;

private:
    // Monday 00:00 to Sunday 23:59:59.999 of the from-date's week, and the three callbacks.
    void WeekSnap();
    // The status toggles by the period against the system date.
    void ApplyPeriodStatuses();
    void SetListCriteria();
    void CreateGrid();
    // The halls that get a column (list by hall), at most MaxHallColumns.
    void ChooseHalls();
    void FillGridByHall();
    void FillGridByDay();
    // The cells of hall or weekday ASuffix on day ADay from the list's current row.
    void FillCell(const QString& ASuffix, int ADay);

    // HallsArrArrivalsLayout.cpp
    void BuildLayouts();
    void BuildHallColumns();
    void SetDayCaptions();
    void FreeReportObj();

    const TSubReportType FReportType;
    const QString fRepText;
    std::unique_ptr<TMemQueryTable> mqtReservations;
    std::unique_ptr<TClientDataSet> FHallsDataSet;
    std::unique_ptr<TppDBPipeline> pplReservations;
    // The halls of the list-by-hall columns: shown number and name.
    struct THallColumn {
        QString Number, Name;
    };
    std::vector<THallColumn> FColumns;
    QStringList FHallColumns;
    struct TLayout;
    // Shared so that the window's end frees it where the layout is not known.
    std::shared_ptr<TLayout> FLayout;
};
