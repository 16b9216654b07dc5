#pragma once
// TCleaningTime ("Housekeeping - Time"): how long each room cleaning of a period took,
// grouped by housekeeping staff member or by room, with the number of cleanings, their total
// time and the average per group. A cleaning runs from the log entry that sets a room to
// cleaning in progress to the room's next entry that ends it (TCleanStatusLogFX); only
// ended cleanings are listed.
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TCheckListBox;
class TCleanStatusLogFX;
class TppDBPipeline;
class TppDBText;
class TppGroup;
class TppLabel;
class TppReport;
class TsHotelCheckListBox;

class TCleaningTime : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The stored criteria: the user numbers of the staff members not checked.
    static const QString UserKey;

    TCleaningTime(QWidget* AOwner, const QString& AReportName);
    ~TCleaningTime() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // Minutes as hours and minutes ("01:15"); nothing below one minute.
    static QString TimeText(int AMinutes);
    QString TitleText() const;
    // Refills the staff list (the deactivated and deleted too while "Del" is down).
    void FillUsers(bool ACheckAll);

    TCleanStatusLogFX* CleanStatusLog() const { return FCleanStatusLogFX.get(); }
    TppReport* ppReportCleaningTime() const { return FReport.get(); }

    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    TCheckListBox* rzclUser;
    QPushButton *bbtnUserAllChecked, *bbtnUserNoneChecked, *spedIncludeDeletedUser;
    QPushButton *bbtnToday, *bbtnTomorrow;
    QLabel *lblFrom, *lblTo;
    QRadioButton *rbGroupByUser, *rbGroupRoom;

protected:
    void AfterConstruction() override;
    void Creating() override;
    void closeEvent(QCloseEvent* AEvent) override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

private:
    // The group field and the first column by the chosen grouping.
    void SetGrouping();
    QString Field(const char* AName) const;
    void BuildLayout();   // CleaningTimeLayout.cpp

    std::unique_ptr<TCleanStatusLogFX> FCleanStatusLogFX;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup* FGroup = nullptr;
    TppDBText *FGroupText = nullptr, *FFirstColumn = nullptr;
    TppLabel* FFirstCaption = nullptr;
    // The group footer's count and sum as they printed, for its average.
    int FGroupCount = 0, FGroupMinutes = 0;
};
