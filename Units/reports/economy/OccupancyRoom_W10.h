#pragma once
// TOccupancyRoomFrm ("Control - Occupancy Room"): for one calendar year, one row per room
// with the room-nights sold, the stays, the average stay and the occupancy of every month
// and of the year, counted from the in-house room list and measured against the calendar
// days; a summary of the months and the year below. A stay over a month end counts once in
// each month it touches and once in the year; a line of several rooms counts each.
#include "Units/reports/economy/RoomCountWindow.h"

class QCheckBox;

class TOccupancyRoomFrm : public TRoomCountWindow {
    Q_OBJECT
public:
    static constexpr int Months = 12;
    // The month blocks in millimetres: the first one's left edge and the step.
    static constexpr double FirstBlockLeft = 8.467, BlockStep = 20.581;
    // The summary's column of the year (the months are 1 to 12).
    static constexpr int YearColumn = 13;

    TOccupancyRoomFrm(QWidget* AOwner, const QString& AReportName);
    ~TOccupancyRoomFrm() override;

    TppReport* PrepareNew() override;
    // The period is always the from-date's calendar year; each change sets the statuses.
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;

    TppReport* ppReportOccupancyRoom() const { return Report(); }
    QString TitleText() const;
    // The days of month m of the from-date's year, or of the year for YearColumn.
    int DaysOf(int AColumn) const;
    // The summary of a month or the year: the nights, the stays and the rooms counted.
    struct TColumnTotal {
        int Nights = 0, Stays = 0, Rooms = 0;
    };
    TColumnTotal ColumnTotal(int AColumn) const { return FTotals[AColumn]; }
    // The summary texts: nights / stays rounded, empty without stays; nights / (rooms x days)
    // x 100 rounded with "%", empty without rooms.
    QString TotalStayLengthText(int AColumn) const;
    QString TotalOccupancyText(int AColumn) const;
    // The year's percentage of a row under "###", then "%"; empty for a row without a number.
    QString YearOccupancyText(const QString& ANumber, int ATotal) const;

    QCheckBox* cbShowUnallocated;

private:
    // Runs the room counts' list and counts its lines per room and month as it reads them.
    void Count();
    void MonthFigures();
    void BuildColumns();
    void BuildLayout();   // OccupancyRoomLayout.cpp

    TColumnTotal FTotals[YearColumn + 1];
};
