#pragma once
// TVemoMonthCalendar: the month calendar whose bold-day event also tells the year of the
// month it asks for, so that a handler can mark the days of a month that runs into the next
// year (a December-January view asks for December, January and February).
#include "Platform/widgets/MonthCalendar.h"

#include <QObject>
#include <cstdint>
#include <functional>

// MonthBoldInfo: bit (d - 1) makes day d of the month bold.
using TOnGetMonthInfoEvent =
    std::function<void(QObject* Sender, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo)>;

class TVemoMonthCalendar : public TMonthCalendar {
    Q_OBJECT
public:
    explicit TVemoMonthCalendar(QWidget* AOwner = nullptr);

    const TOnGetMonthInfoEvent& OnGetMonthInfo() const { return FOnGetMonthInfo; }
    void SetOnGetMonthInfo(TOnGetMonthInfoEvent Handler) { FOnGetMonthInfo = std::move(Handler); }

protected:
    void GetDayState(int AYear, int AMonth, QList<uint32_t>& AStates) override;
    // The year and month of the i-th month of a run that starts at AYear/AMonth.
    static void RunMonth(int AYear, int AMonth, int AIndex, unsigned& AOutYear, unsigned& AOutMonth);

private:
    TOnGetMonthInfoEvent FOnGetMonthInfo;
};
