#pragma once
// THolidayCalendar: the month calendar of the main window's period, which shows public
// holidays and Sundays in bold (together with what its month-info handler marks, such as
// days with calendar notes) and names the holiday of a day. Its holiday list (TStdDato) is
// made by the first UpdateCalender, which a change of country or markings runs, and follows
// the year of whatever month or day is asked about.
#include "Units/shell/Dato_u1.h"
#include "Units/shell/NewMonthCalendar.h"

#include <functional>
#include <memory>

class THolidayCalendar : public TVemoMonthCalendar {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    // Week numbers shown.
    explicit THolidayCalendar(QWidget* AOwner = nullptr);
    ~THolidayCalendar() override;

    // The holiday list; nullptr until the first UpdateCalender.
    TStdDato* StdDato() const { return FStdDato.get(); }

    // A TCountryLocale ordinal; a change rebuilds the list.
    int Country() const { return FCountry; }
    void SetCountry(int Value);
    // A TLanguage ordinal; passed to the list without a rebuild.
    int Language() const { return FLanguage; }
    void SetLanguage(int Value);
    bool MarkHolidays() const { return FMarkHoliday; }
    void SetMarkHolidays(bool Value);
    bool MarkSunday() const { return FMarkSunday; }
    // Takes effect only once the list exists.
    void SetMarkSunday(bool Value);

    // The selection; a new value is set on the control, then OnChange fires.
    TDateTime Date() const { return TVemoMonthCalendar::Date(); }
    void SetDate(TDateTime Value);
    TDateTime EndDate() const { return TVemoMonthCalendar::EndDate(); }
    void SetEndDate(TDateTime Value);
    // Both ends at once, OnChange once.
    void SetPeriod(TDateTime ADate, TDateTime ADateEnd);
    QString SundayStr() { return GetSundayStr(); }

    TNotifyEvent OnChange;

    // Makes the holiday list again from Country, Language and the markings and shows it.
    void UpdateCalender();
    // The holiday name of ADate (0: the start date) in Language: empty for a plain Sunday
    // unless Sundays are marked, and for everything when holidays are not marked.
    QString GetHelligDagName(TDateTime ADate = 0);
    // The list's word for Sunday.
    QString GetSundayStr();
    // ORs the listed days of Year/Month into MonthBoldInfo.
    void InternalMonthInfoEvent(QObject* Sender, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo);

protected:
    void GetDayState(int AYear, int AMonth, QList<uint32_t>& AStates) override;

private:
    void Changed();
    // Raises "<class>.<AProcedure>: StdDato not assigned!" while there is no list.
    TStdDato& RequireStdDato(const char* AProcedure) const;

    std::unique_ptr<TStdDato> FStdDato;
    int FCountry = int(TCountryLocale::Denmark);
    int FLanguage = int(TLanguage::hdNative);
    bool FMarkHoliday = true;
    bool FMarkSunday = true;
    bool FUpDating = false;
};
