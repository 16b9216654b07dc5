#pragma once
// TSMSReportFrm: the report of the text messages the suite sent in a period. Per message
// the send time, phone number, text, user, country and the number of messages it took,
// limited to the ticked hotels, staff members and reservation numbers, grouped and sorted
// by send date, user, phone number or country with a count and a sum per group. Only
// messages the gateway took (state 0) of staff that exist are listed; the log is read
// through TSMSLogFX::SelectForSMSReport.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TppDBMemo;
class TppDBPipeline;
class TppDBText;
class TppGroup;
class TppReport;
class TSMSLogFX;
class TsHotelCheckListBox;
enum class TSortModeSMS;

class TSMSReportFrm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The settings key of the staff members that are not ticked.
    static const QString UserKey;

    TSMSReportFrm(QWidget* AOwner, const QString& AReportName);
    ~TSMSReportFrm() override;

    TppReport* PrepareNew() override;

    // The data class of the last preparation (null before the first) and the layout.
    TSMSLogFX* SMSLog() const { return FSMSLogFX.get(); }
    TppReport* ppReportSMS() const { return FReport.get(); }
    TSortModeSMS SortMode() const;

    // The printed lines of a message: every line for ALines 0, else the first line and at
    // most ALines more.
    static QStringList MemoLines(const QStringList& AText, int ALines);
    // The reservation column: reference number, "/" and guest number when above 0; empty
    // for no reservation.
    static QString ReservationText(int AReferenceNumber, int AGuestNumber);

    void bbtnUserAllCheckedClick(bool AAll);
    void spedIncludeDeletedUserClick();
    void rbSortByDateClick();
    void bbtnTodayClick();
    void bbtnTomorrowClick();

    // Criteria controls.
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    TCheckListBox* rzclUser;
    QPushButton *bbtnUserAllChecked, *bbtnUserNoneChecked, *spedIncludeDeletedUser;
    QLineEdit* edReferenceNumber;
    QPushButton* sbPagePer;
    QCheckBox* cbSHowOnlyTotal;
    QSpinBox* spedLines;
    QRadioButton *rbSortByDate, *rbSortByUser, *rbSortByPhoneNumber, *rbSortByCountry;
    QLabel *lblFrom, *lblTo;
    QPushButton *bbtnToday, *bbtnTomorrow;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartSMS); }

private:
    // The layout's components that each run sets.
    struct TLayout {
        TppGroup* Group = nullptr;
        TppDBText* ppdbtDateStamp = nullptr;
        TppDBMemo* Text = nullptr;
    };

    // Refills the staff list from the personnel, only active staff unless "Del" is down.
    void FillUsers(bool ACheckAll);
    void SetDay(int ADaysAfterSystemDate);
    // The numbers of the ticked entries of a check list.
    static QList<int64_t> Ticked(const TCheckListBox& AList);
    // Builds ppReportSMS on first use (SMSReportFrmLayout.cpp) and sets what each run chooses.
    void BuildLayout();
    void ApplyRunChoices();
    QString GroupHeaderText() const;
    QString SortCaption() const;

    std::unique_ptr<TSMSLogFX> FSMSLogFX;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
};
