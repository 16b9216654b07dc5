#pragma once
// TDeleteTransactionNoteFormUnit: the control report of deleted postings. For a period it
// lists the notes staff wrote when they deleted a posting line, with the posting's amount,
// text, pieces, folio and department, the staff member and the reason, limited to the
// ticked hotels and staff and sorted by delete date, reason, user or department with a
// sum of amounts and pieces per group. The rows come from
// TTransactionDeleteNoteFX::SelectForTransactionDeleteNoteReport.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TppDBMemo;
class TppDBPipeline;
class TppGroup;
class TppReport;
class TTransactionDeleteNoteFX;
class TsHotelCheckListBox;
enum class TSortMode;

class TDeleteTransactionNoteFormUnit : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The settings key of the staff members that are not ticked.
    static const QString UserKey;

    TDeleteTransactionNoteFormUnit(QWidget* AOwner, const QString& AReportName);
    ~TDeleteTransactionNoteFormUnit() override;

    TppReport* PrepareNew() override;

    // The data class of the last preparation (null before the first) and the layout.
    TTransactionDeleteNoteFX* Notes() const { return FNotes.get(); }
    TppReport* ppDeleteTransactionNoteReport() const { return FReport.get(); }
    TSortMode SortMode() const;
    QString SortCaption() const;
    QString TitleText() const;

    void bbtnUserAllCheckedClick(bool AAll);
    void rbSortClick();
    void btnMonthClick();
    void btnYearClick();

    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    TCheckListBox* rzclUser;
    QPushButton *bbtnUserAllChecked, *bbtnUserNoneChecked, *spedIncludeDeletedUser;
    QRadioButton *rbSortByDeleteDate, *rbSortByReason, *rbSortByUser, *rbSortByDepartment;
    QPushButton* sbPagePer;
    QCheckBox* cbTransactionNote;
    QCheckBox* cbIncludeReduction;
    QLabel *lblFrom, *lblTo;
    QPushButton *btnMonth, *btnYear;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartDeleteNote); }

private:
    struct TLayout {
        TppGroup* Group = nullptr;
        TppDBMemo* Note = nullptr;
    };

    void FillUsers(bool ACheckAll);
    // Builds the layout on first use (DeleteTransactionNoteFormLayout.cpp) and sets what each
    // run chooses.
    void BuildLayout();
    void ApplyRunChoices();
    QString Field(const char* AName) const;

    std::unique_ptr<TTransactionDeleteNoteFX> FNotes;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
};
