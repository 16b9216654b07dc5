#pragma once
// TConfInHouseForm ("Inhouse - Conference"): the hall bookings in house during a period, one
// line per hall booking and day, grouped by day and course, in portrait or landscape, as the
// conference lists print them (ConferenceListForm.h). In place of the seating, product and
// price it can print up to five columns with the times at which the wares of chosen ware link
// groups (coffee, lunch) are served that day, and it can show the alternative reservation
// number, the purpose and the method of payment.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reports/conference/ConferenceListForm.h"

#include <memory>

class TStringList;

class TConfInHouseForm : public TConferenceListForm {
    Q_OBJECT
public:
    // The settings key of the checked ware link groups.
    static const QString WareLinkGroupKey;
    // A ware link group's column heading: its name cut to this many characters.
    static constexpr int WareLinkHeadingLength = 8;

    TConfInHouseForm(QWidget* AOwner, const QString& AReportName);
    ~TConfInHouseForm() override;

    TppReport* PrepareNew() override;
    QString TitleText() const override;
    QString SubjectText() const override;
    QString SortIndex() const override;
    void SetListCriteria() override;

    // The ids of the checked ware link groups of the last run; none before the first.
    const TStringList* WareLinkGroupTimes() const { return FWareLinkGroupTimeSL.get(); }
    // The heading of a ware link group's column: its name in the shared list cut to eight
    // characters; empty for a group the list no longer holds.
    static QString WareLinkGroupHeading(int AId);

    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    void btnWareLinkGroupAllClick();
    void btnWareLinkGroupNoneClick();

    QLabel* lblWareLinkGroup;
    TCheckedComboBox* clbWareLinkGroup;
    QPushButton *btnWareLinkGroupAll, *btnWareLinkGroupNone;
    QCheckBox* cbAltResNo;
    QRadioButton* rbDateTimeCourse;

protected:
    void Creating() override;
    void SetFormComponents() override;
    TQueryType ListQueryType() const override { return TQueryType::qtInHouse; }
    QString DateField() const override { return QStringLiteral("DateStamp"); }
    void ApplyStatusMode(TPeriodMode AMode) override;
    QString ProgressWord() const override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartInhouseHalls); }
    bool CourseSortChecked() const override;
    QString CourseField() const override;
    void BeforeRun() override;
    void PrepareOwnColumns(TLayout& ALayout) override;

private:
    std::unique_ptr<TStringList> FWareLinkGroupTimeSL;
};
