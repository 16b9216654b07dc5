#pragma once
// What the conference lists (the hall bookings arriving, in house and departing in a period)
// share: their criteria on the list base in hall mode, the status toggles set by the first
// date's place against the system date, the choice of a portrait or a landscape layout over
// the hall list, and the output rules both layouts follow (header once in spreadsheets, the
// thin and extra lines, a page per day or course, shaded every second line, note regions
// that free their height, day-and-month dates, the plenum and course texts, the meeting
// information with its attendees, the criteria and VAT lines). Each list window says which
// date it lists by and which statuses each period mode checks. The in-house and departure
// lists share the arrival list's design without its deposit, order, meeting and attendee
// information, the arrival time and the "Staff" and "Date / Week" sorts.
#include "Units/lists/ListCriteria.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QKeyEvent;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckedComboBox;
class TMemQueryTable;
class TppDBCalc;
class TppDBMemo;
class TppDBText;
class TppGroup;
class TppLabel;
class TppLine;
class TppMemo;
class TppRegion;
class TppShape;

class TConferenceListForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    struct TLayout;

    // The first date against the system date (LastMode).
    enum class TPeriodMode : unsigned char { None = 0, Equal = 1, Earlier = 2, Later = 3 };
    static TPeriodMode PeriodMode(TDateTime AFirstDate, TDateTime ASystemDate);
    // Which of the three lists a window is: what its criteria and layouts hold.
    enum class TDesign : unsigned char { Arrival, InHouse, Departure };

    ~TConferenceListForm() override;

    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;

    TMemQueryTable* List() const { return MemQueryTable1.get(); }
    // The layout the last preparation returned: portrait or landscape.
    TppReport* Portrait() const { return ReportArrivalConf.get(); }
    TppReport* Landscape() const { return ppReportArrivalConfL.get(); }
    TPeriodMode LastMode() const { return FLastMode; }
    TDesign Design() const { return FDesign; }
    // The index the list is sorted by after a run.
    virtual QString SortIndex() const;
    // The criteria as they reach the list, without running it.
    virtual void SetListCriteria();

    // --- the output rules' texts, for the handlers and their tests
    // The first letter of the status's text; empty for an empty status.
    static QString StatusLetter(const QString& ABookingStatus);
    // "yyyymmdd" as "dd", the locale's date separator, "MM"; an empty text stays empty.
    static QString DayAndMonth(const QString& AText);
    // "Y" when the plenum value reads "TRUE" in any case, else blank.
    static QString PlenumText(const QString& AValue);
    // The price per person when the hotel lists meetings by name: the price divided by
    // the whole persons of the booking (1 when they are not a whole number), only when
    // there are persons and a price; otherwise the price text as it stands.
    static QString PricePerPerson(const QString& APriceText, double APrice, const QString& APaxTotal, const QString& AFormat);
    // The attendees of a reservation as "first last, first last"; empty without any.
    static QString AttendeeText(int AReferenceNumber);
    // Whether the portrait pax column prints the plenum flag instead.
    bool PlenumMode() const;
    // Whether the course texts add the booked pax (course production of the signed-in
    // hotel with the course toggle shown).
    bool CourseTextsWithPax() const;
    // The week or course header text of the current line.
    QString CourseHeaderText(bool AWeek) const;
    QString ThousandsText() const;
    int DetailCount() const { return FDetailCount; }

    // The stored criteria: the base's keys, "HallRessourceType" while the combo shows,
    // "CourseMainReservationState" and, in the arrival list, the state of every toggle
    // under its name.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // The arrival list: the base's defaults; the in-house and departure lists: In-House alone.
    void bbtnDefaultStatusClick() override;

    // Couplings of the toggles.
    void cbPricesClick();
    void cbEmptyHallsClick();
    void cbIncludeMeetinngInfoClick();
    void rbDateCourseClick();

    QSpinBox *spedMinPax, *spedMaxPax;
    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;
    QLineEdit *ProductNames, *CustomerNumbers;
    QPushButton* sbbtnProdSearch;
    QCheckBox *cbPrices, *cbEmptyHalls, *cbIncludeTableNote, *cbShowResTotalPrice, *cbShowDepDiff, *cbIncludeTables,
        *cbIncludeOnlyPlenum, *cbIncludeHallNameList, *cbIncludeMeetinngInfo, *cbIncludeAttendees, *cbCourseMainReservation,
        *cbShowPlenum, *cbShowBookedPax, *cbShowLinked, *spedPagePerCourse;
    QRadioButton *rbPortrait, *rblandscape1;
    QRadioButton *rbtn_Sort_DateWeek, *rbtn_Sort_DateHall, *rbtn_Sort_DateCourse, *rbtn_Sort_Staff;

protected:
    TConferenceListForm(QWidget* AOwner, const QString& AReportName, TDesign ADesign = TDesign::Arrival);
    void Creating() override;
    void SetFormComponents() override;
    void keyPressEvent(QKeyEvent* AEvent) override;

    // --- what each list says of itself
    virtual TQueryType ListQueryType() const = 0;
    // The list field of the line's listed day ("ShownArrivalDate" ...).
    virtual QString DateField() const = 0;
    // The statuses a new first date of the mode checks.
    virtual void ApplyStatusMode(TPeriodMode AMode) = 0;
    virtual QString TitleText() const = 0;
    virtual QString SubjectText() const = 0;
    // The word of the progress caption ("arrival").
    virtual QString ProgressWord() const = 0;
    // Whether a course sort is checked, and the field its group breaks on.
    virtual bool CourseSortChecked() const;
    virtual QString CourseField() const { return QStringLiteral("ProductDescription"); }
    // Before the criteria reach the list for a run.
    virtual void BeforeRun() {}
    // After the common rules: the columns a list changes of its own.
    virtual void PrepareOwnColumns(TLayout& ALayout) { (void)ALayout; }

    // The common preparation: the list run, the chosen layout prepared and sorted, the
    // subject and the print-dialog handler; none (with the message) without rows.
    TppReport* PrepareList();
    // The field's text in the current line of the list; empty when null.
    QString Field(const char* AName) const;
    // A "yyyymmdd" field of the current line in the short date format (as it stands when
    // it holds no date), for the titles of a page per day.
    QString LineDate(const char* AName) const;

private:
    void ShapeInHouseAndDepartureCriteria(QLayout* AOrientation);
    void BuildLayout(bool ALandscape);   // ConferenceListLayout.cpp
    void PrepareLayout(TLayout& ALayout);
    void PrepareArrivalColumns(TLayout& ALayout);
    void DetailBeforePrint(TLayout& ALayout);

    std::unique_ptr<TMemQueryTable> MemQueryTable1;
    std::unique_ptr<TppDBPipeline> pplMemQueryTable;
    std::unique_ptr<TppReport> ReportArrivalConf, ppReportArrivalConfL;
    std::unique_ptr<TLayout> FPortrait, FLandscape;
    TDesign FDesign;
    TPeriodMode FLastMode = TPeriodMode::None;
    bool OverrideAttr = false;
    int FDetailCount = 0;
};
