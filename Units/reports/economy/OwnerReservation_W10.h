#pragma once
// TOwnerReservationsfrm ("Control - Room Count"): how many stays, or how many nights, each
// owned room was let in each month of a year or on each day of a month, with a total per
// room and, for nights, the room's occupancy of the period's days. It checks the allocation
// of the owners' rooms; three options leave out the owner's own bookings (by the booking's
// owner button, an owner product or the owner as guest). The counts come from the in-house
// room list, a room line counted once however many guests it has.
#include "Units/reports/economy/RoomCountWindow.h"

class QCheckBox;
class QRadioButton;
class TppLabel;

class TOwnerReservationsfrm : public TRoomCountWindow {
    Q_OBJECT
public:
    static constexpr int MaxColumns = 31;
    static constexpr int Months = 12;
    // The columns in millimetres: the first one's left edge, the step and width per column.
    static constexpr double FirstColumnLeft = 15.256;
    static constexpr double MonthStep = 20, MonthWidth = 15;
    static constexpr double DayStep = 7, DayWidth = 6;
    static constexpr double ColumnHeadTop = 27.517, ColumnHeadHeight = 3.969, CountHeight = 3.26;

    TOwnerReservationsfrm(QWidget* AOwner, const QString& AReportName);
    ~TOwnerReservationsfrm() override;

    TppReport* PrepareNew() override;
    // The from-date becomes the first day of its year (months) or month (days), the to-date
    // the last day of the from-date's year or month; the statuses are set.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // Any of the four counting and grouping toggles: "Month (Spec. 1 year)" sets the current
    // year, the other three the current month.
    void rbGroupByMonthClick(QRadioButton* ASender);

    TppReport* ppReportAllocationCheck() const { return Report(); }
    QString TitleText() const;
    QString ExcludedText() const;
    // Total / days of the period x 100 as "0.00"; empty for a total that prints as nothing.
    QString OccupancyText(int ATotal) const;
    // The days of the from-date's year (months) or month (days).
    int PeriodDays() const;
    int ColumnCount() const;

    QRadioButton *rbNumberOfStays, *rbNumberOfDays, *rbGroupByMonth, *rbGroupByDays;
    QCheckBox *cbExcludeOwnerButton, *cbExcludeOwnerProduct, *cbExcludeOwnerCustomer;

protected:
    void SetFormComponents() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void Count();
    void BuildColumns();
    void BuildLayout();   // OwnerReservationLayout.cpp

    TppLabel* FOccHead = nullptr;
    TppComponent* FOccField = nullptr;
    bool FShown = false;
};
