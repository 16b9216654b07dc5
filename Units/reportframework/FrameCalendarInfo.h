#pragma once
// TVelkadoFrame: the base frame of the program's frames, in the running module's fixed
// colours. TFrameCalendardInfo shows one calendar date in large type (weekday, day and
// month, year), an optional holiday name and an optional task count that can blink; the
// main window shows it beside its period calendar. Each date line takes the largest type
// up to its own in which it fits the frame's width.
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/DateTime.h"

#include <QFrame>

class QLabel;
class QTimer;
class QWidget;

class TVelkadoFrame : public QFrame {
    Q_OBJECT
public:
    explicit TVelkadoFrame(QWidget* AOwner = nullptr);
    TColor BackgroundColor() const { return FBackgroundColor; }
    TColor TextColor() const { return FTextColor; }

protected:
    // The colour set-up: the module's colours, and the frame's plain labels of the default
    // colour in the background colour. Derived frames call it once their labels exist.
    virtual void SetupColors();

    TColor FBackgroundColor = clDefault;
    TColor FTextColor = clDefault;
};

class TFrameCalendardInfo : public TVelkadoFrame {
    Q_OBJECT
public:
    explicit TFrameCalendardInfo(QWidget* AOwner = nullptr);

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime AValue);
    int TaskCount() const { return FTaskCount; }
    void SetTaskCount(int AValue);
    int TaskCountToday() const { return FTaskCountToday; }
    void SetTaskCountToday(int AValue);
    bool ShowTaskCount() const;
    void SetShowTaskCount(bool AValue);
    bool ShowTaskCountToday() const { return FShowTaskCountToday; }
    void SetShowTaskCountToday(bool AValue);
    bool TaskFlash() const { return FTaskFlash; }
    void SetTaskFlash(bool AValue);
    QString HolidayName() const;
    void SetHolidayName(const QString& AValue);
    QString TaskHint() const { return FTaskHint; }
    void SetTaskHint(const QString& AValue);
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    TColor TextColorValue() const { return FTextColorValue; }
    void SetTextColor(TColor AValue);

    QLabel* LabelDateWeekDayName;
    QLabel* LabelDateMonth;
    QLabel* LabelDateYear;
    QLabel* LabelDateHolidayName;
    QLabel* LabelDateTasks;
    QWidget* LayoutGroupTasks;
    QWidget* LayoutItemDateTasks;
    QTimer* TimerTaskBlink;

private:
    void UpdateTasks();
    // A date line's text, in the largest type that shows it whole in the frame's width.
    void SetLine(QLabel* ALabel, const QString& AText);

    TDateTime FDate;
    int FTaskCount = 0;
    int FTaskCountToday = 0;
    bool FTaskFlash = false;
    bool FShowTaskCount = false;
    bool FShowTaskCountToday = false;
    QString FTaskHint;
    TColor FColor = clDefault;
    TColor FTextColorValue = clDefault;
};
