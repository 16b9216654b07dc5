#pragma once
// TMonthCalendar: the desktop platform's month calendar, drawn by the control itself. It
// shows as many months side by side as its width holds, weeks starting on Monday with their
// ISO week numbers when asked, and selects one day or, in range mode, a run of days up to a
// maximum length. Days are drawn in bold as the day states say: the control asks for them
// (GetDayState) for every month with a day in view whenever the view moves, as the
// platform's control asks its owner.
//
// The first month panel also shows the last days of the month before and the last panel the
// first days of the month after, greyed; a click on one selects it and brings its month
// into view. The arrows of the title scroll by the number of months shown.
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/DateTime.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>

// The colours of the calendar's parts.
struct TMonthCalColors {
    TColor BackColor = clWindow;          // around the months
    TColor MonthBackColor = clWindow;     // behind the days
    TColor TextColor = clWindowText;
    TColor TitleBackColor = clActiveCaption;
    TColor TitleTextColor = clCaptionText;
    TColor TrailingTextColor = clGrayText;   // days of the neighbouring months
};

class TMonthCalendar : public QWidget {
    Q_OBJECT
public:
    explicit TMonthCalendar(QWidget* AParent = nullptr);

    // The selection: one day, or in range mode the first and last day (whole days).
    TDateTime Date() const { return DateTimeFromQDate(FStart); }
    TDateTime EndDate() const { return DateTimeFromQDate(FEnd); }
    // Both set the day without firing events. A start date outside the months in view brings
    // its month into view as the first one. Outside range mode the end date follows the
    // start date; in range mode the other end follows when the range would run backwards or
    // beyond MaxSelectRange days.
    void SetDate(TDateTime Value);
    void SetEndDate(TDateTime Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    // The longest range in days (at least 1).
    int MaxSelectRange() const { return FMaxSelectRange; }
    void SetMaxSelectRange(int Value);
    bool WeekNumbers() const { return FWeekNumbers; }
    void SetWeekNumbers(bool Value);
    const TMonthCalColors& CalColors() const { return FColors; }
    void SetCalColors(const TMonthCalColors& Value);

    // The months in view: how many, the first and last day drawn (greyed days of the
    // neighbouring months included), and the first day of the first and the last day of the
    // last month shown whole.
    int VisibleMonthCount() const;
    TDateTime FirstVisibleDate() const;
    TDateTime LastVisibleDate() const;
    TDateTime FirstVisibleMonth() const;
    TDateTime LastVisibleMonth() const;
    // Makes AYear/AMonth the first month in view.
    void ShowMonth(int AYear, int AMonth);
    // Where ADay is drawn; empty when it is not in view.
    QRect DayRect(TDateTime ADay) const;

    // Asks for the day states of the days in view again.
    void UpdateDayStates();
    // The bold days of AYear/AMonth (bit d - 1 for day d) as last asked; 0 for a month with
    // no day in view.
    uint32_t MonthDayState(int AYear, int AMonth);

    // A mouse click on the control (after its selection changed), and a double click.
    std::function<void(TMonthCalendar& Sender)> OnClick;
    std::function<void(TMonthCalendar& Sender)> OnDblClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Fills AStates with one mask per month, from AYear/AMonth on (AStates.size() months,
    // all 0 when called): bit d - 1 makes day d bold. The control asks for it whenever the
    // months in view change, and on UpdateDayStates.
    virtual void GetDayState(int AYear, int AMonth, QList<uint32_t>& AStates);

    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    struct TGeometry;
    enum class THitKind { htNone, htPrevious, htNext, htDay };
    struct THit {
        THitKind Kind = THitKind::htNone;
        QDate Day;
    };

    TGeometry Geometry() const;
    THit HitTest(const QPoint& APos) const;
    // The day a month panel's cell shows; invalid for a blank cell.
    QDate CellDay(int APanel, int ACell, int APanelCount) const;
    QDate FirstShownDay() const;
    QDate LastShownDay() const;
    // Selects by the user's hand: ADay alone, or from the anchor to ADay in range mode.
    void SelectByUser(const QDate& ADay, bool AExtend);
    void BringIntoView(const QDate& ADay);
    void ViewChanged();
    void EnsureDayStates();
    bool IsBold(const QDate& ADay);

    QDate FStart;
    QDate FEnd;
    QDate FAnchor;   // the fixed end of a range the user draws
    QDate FFirstMonth;   // the first of the first month in view
    bool FMultiSelect = false;
    int FMaxSelectRange = 7;
    bool FWeekNumbers = false;
    TMonthCalColors FColors;
    bool FSelecting = false;
    // The day states of the months from FStatesFrom on; stale after the view moved.
    QDate FStatesFrom;
    QList<uint32_t> FStates;
    bool FStatesStale = true;
    int FStatesMonthCount = 0;
};
