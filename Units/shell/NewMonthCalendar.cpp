#include "Units/shell/NewMonthCalendar.h"

TVemoMonthCalendar::TVemoMonthCalendar(QWidget* AOwner) : TMonthCalendar(AOwner) {}

void TVemoMonthCalendar::RunMonth(int AYear, int AMonth, int AIndex, unsigned& AOutYear, unsigned& AOutMonth)
{
    const int month = AMonth - 1 + AIndex;
    AOutYear = unsigned(AYear + month / 12);
    AOutMonth = unsigned(month % 12 + 1);
}

void TVemoMonthCalendar::GetDayState(int AYear, int AMonth, QList<uint32_t>& AStates)
{
    AStates.fill(0);
    if (!FOnGetMonthInfo)
        return;
    for (int i = 0; i < AStates.size(); ++i) {
        unsigned year = 0, month = 0;
        RunMonth(AYear, AMonth, i, year, month);
        FOnGetMonthInfo(this, year, month, AStates[i]);
    }
}
