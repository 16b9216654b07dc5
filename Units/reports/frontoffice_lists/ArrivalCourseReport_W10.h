#pragma once
// TArrivalCourseFrm ("Arrivals - Course"): the courses of a course hotel in a period, in two
// reports. The arrival course report lists for each day the courses running that day with
// their free, booked and waiting places, language and notes, the halls the course booked that
// day, its sub reservations and the instructors booked for the day. The vacant course report
// ("Week" or "Product" in the Sort by panel) gives one line per course starting in the
// period, grouped by product or by ISO week, to find courses with free places. The courses
// come from the course plan, the halls from the hall list, run per course line and day.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TArrangementHallsList;
class TCheckedComboBox;
class TClientDataSet;
class TCourseSearchPlanMX;
class TDataSet;
class TppDBMemo;
class TppDBText;
class TppGroup;
class TppLabel;
class TppRegion;

class TArrivalCourseFrm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The stored criterion of the window's own: the checked countries' numbers.
    static const QString LanguageKey;
    // The spin edit's start value before the defaults are set.
    static constexpr int DesignAvailablePax = 1;

    TArrivalCourseFrm(QWidget* AOwner, const QString& AReportName);
    ~TArrivalCourseFrm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    // The checked languages' country numbers, comma-separated.
    QString CheckedCountryCSV() const;
    bool PerProdWeek() const { return FPerProdWeek; }
    unsigned char LastMode() const { return FLastMode; }
    QString TitleText() const;
    QString SubjectText() const;

    TCourseSearchPlanMX* CourseSearchPlan() const { return FCourseSearchPlanMX.get(); }
    TClientDataSet* clDataSet() const { return FclDataSet.get(); }
    TClientDataSet* clInstructor() const { return FclInstructor.get(); }
    TArrangementHallsList* HallList() const { return FHallList.get(); }
    TppReport* ppReportArrivalCourse() const { return FArrivalReport.get(); }
    TppReport* ppReportCourseVacant() const { return FVacantReport.get(); }

    QLineEdit* ProductNames;
    QPushButton* sbbtnProdSearch;
    QSpinBox* spedAvailablePax;
    TCheckedComboBox* cxccbLanguage;
    QPushButton *btnLanguageAll, *btnLanguageNone;
    QCheckBox *cbReceptionNoteSub, *cbArrangementNotesSub, *cbSalesNotesSub;
    QRadioButton *rbGroupByWeek, *rbGroupByProduct;

protected:
    void Creating() override;
    void SetFormComponents() override;

private:
    void FillLanguages();
    void SetNoteCaptions();
    void UpdatePageCaption();
    void InitHallList();
    // False when the plan could not be read.
    bool RefreshCoursePlan();
    void BuildCourseDays();
    void BuildInstructorDays();
    void SetupCourseLayouts();
    // The hall list of the course line being printed: its reservation's halls on its day.
    void RunHallListForLine();
    void FilterLineDetails();
    void BuildArrivalLayout();   // ArrivalCourseLayout.cpp
    void BuildVacantLayout();    // ArrivalCourseLayout.cpp
    std::unique_ptr<TppReport> NewCourseLayout(const QString& AName, TppDBPipeline* APipeline);

    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    std::unique_ptr<TClientDataSet> FclDataSet;
    std::unique_ptr<TCourseSearchPlanMX> FCourseSearchPlanMX;
    std::unique_ptr<TArrangementHallsList> FHallList;
    std::unique_ptr<TClientDataSet> FclInstructor;
    bool FPerProdWeek = false;

    // The shown notes of the course line being printed, one row.
    std::unique_ptr<TClientDataSet> FclNotes;
    std::unique_ptr<TppDBPipeline> FMainPipeline, FHallPipeline, FSubPipeline, FInstructorPipeline, FVacantPipeline, FNotePipeline;
    std::unique_ptr<TppReport> FArrivalReport, FVacantReport;
    TppGroup *FDayGroup = nullptr, *FVacantGroup = nullptr;
    TppDBMemo *FCourseNotes[3] = {}, *FSubNotes[3] = {}, *FVacantNotes[3] = {};
    TppLabel *FVacantGroupText = nullptr, *FVacantGroupDescription = nullptr, *FVacantWeekColumn = nullptr;
    TppDBText* FVacantDescription = nullptr;
};
