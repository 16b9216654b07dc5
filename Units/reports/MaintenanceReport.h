#pragma once
// TMaintenanceLog: housekeeping's maintenance log. The cleaning and maintenance tasks staff
// registered against rooms, with their date, creator, state, completer and completion date,
// room and note, and the photo taken when asked for; up to a day, in a period or all, by
// state, deviation, hotel, room and assigned staff. The rows come from
// TFollowUPFX::SelectForMaintenanceReport, one per task, room, assignee and picture.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TCheckedComboBox;
class TppDBImage;
class TppDBMemo;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TMaintenanceLog : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // Stored settings: the staff not checked, the period button down, the checked rooms.
    static const QString UserKey, UntilKey, DateKey, AllKey, RoomKey;
    // The note's width beside a picture and without one, and the picture's column.
    static constexpr double NoteWidthWithPicture = 113, NoteWidth = 181, PictureWidth = 72;
    // A picture wider than this many pixels is scaled into the picture column.
    static constexpr int PicturePixelLimit = 72;

    TMaintenanceLog(QWidget* AOwner, const QString& AReportName);
    ~TMaintenanceLog() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;

    TFollowUPFX* FollowUps() const { return FFollowUps.get(); }
    TppReport* ppReportMaintenanceLog() const { return FReport.get(); }
    TFollowUPFX::TSortMode SortMode() const;
    TFollowUpStateSet StateSet() const;
    TYesNo Deviation() const;
    // The printed size (mm) of a picture of APixels wide and AHeight high at its own size
    // (APixelsPerMm), or scaled into the picture column when wider than the limit.
    static QSizeF PrintedPictureSize(const QSize& APixels, double APixelsPerMm);
    // The state's text: "TO-DO", "New", "Changed", "Done", "X-Deposits", "XCanclled".
    static QString StateText(int AState);

    void FillRooms();
    void FillUsers(bool ACheckAll);

    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    TCheckListBox* rzclUser;
    QPushButton *bbtnUserAllChecked, *bbtnUserNoneChecked, *spedIncludeDeletedUser;
    QWidget* RoomPanel;
    TCheckedComboBox* cxcbRoomNumber;
    QCheckBox *cbTodo, *cbDone, *cbCancelled;
    QPushButton *btnStatesDefault, *btnStatesAll;
    QCheckBox* cbDeviation;
    QCheckBox* cbShowImage;
    QRadioButton *rbSortDate, *rbSortRoomNumber, *rbSortStatus, *rbSortCreatedBy, *rbSortCompletedBy, *rbSortCompletedDate;
    TodoReportTexts::TPeriodChoice Period;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartMaintenanceLog); }

private:
    struct TLayout {
        TppDBMemo* Note = nullptr;
        TppDBImage* Picture = nullptr;
    };
    void UpdateDeviationCaption();
    void BuildLayout();   // MaintenanceReportLayout.cpp
    QString Field(const char* AName) const;

    std::unique_ptr<TFollowUPFX> FFollowUps;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
};
