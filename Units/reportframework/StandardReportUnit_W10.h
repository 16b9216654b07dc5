#pragma once
// TStandardReportModulForm_W10: the base of the report windows with a simple criteria
// page: the five criteria panels with their menu buttons, a period of its own with a change
// event, the choice between the two spreadsheet formats and the report-automation button.
// Derived windows put their controls into the panels, call this PrepareNew first and
// override the criteria operations. A window may show the period it is handed in two labels
// of the Period panel and tick the hotels it is handed in its hotel list.
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"

#include <functional>
#include <initializer_list>

class QFormLayout;
class QLabel;
class QRadioButton;
class QWidget;
class TCheckListBox;

using TUpdateDateEvent = std::function<void(QObject* Sender, TDateTime ADate)>;

class TStandardReportModulForm_W10 : public TqxhReportMDIForm_W10 {
    Q_OBJECT
public:
    TStandardReportModulForm_W10(QWidget* AOwner, const QString& AReportName);

    TReportCriteriaPanels* Criteria() const { return FCriteria; }
    QRadioButton* rbExcelFormatOld() const { return FExcelOld; }
    QRadioButton* rbExcelFormatNew() const { return FExcelNew; }
    QWidget* pnlExcelFormat() const { return FExcelFormat; }

    std::function<void(QObject* Sender)> OnChangeDate;
    TUpdateDateEvent OnUpdateToDate, OnUpdateFromDate;
    std::function<void(QObject* Sender)> OnUpdateDateText;
    bool HasPreview() const { return FHasPreview; }
    void SetHasPreview(bool AValue) { FHasPreview = AValue; }

    // Switches to the data-only spreadsheet when the second format is chosen; nothing.
    TppReport* PrepareNew() override;
    bool IsNewExcelDataFormat() const;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    // Ticks exactly the hotels of the list in the window's hotel list, when it has one.
    void SetHotelNumberCSV(const QString& AValue) override;
    TDateTime GetFromDate() const override { return FFromDate; }
    TDateTime GetToDate() const override { return FToDate; }
    virtual void CriteriaHook() {}
    virtual void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage);
    // "Today" and "Tomorrow": the period is that one day, and the date events fire.
    void bbtnTodayClick() { TodayPlus(0); }
    void bbtnTomorrowClick() { TodayPlus(1); }

protected:
    void Creating() override;
    // Each page's menu button shows that page's panels; "All" shows every panel, without image.
    void ConnectMenuButtons(std::initializer_list<TUsageType> APages);
    // The base's defaults: the first spreadsheet format.
    void SetFormComponents() override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    // The automation button of a derived window: the set-up of its report type.
    virtual int ReportAutomationReportType() const { return 0; }
    // The two labels of the Period panel (lblFrom, lblTo under their captions) that show the
    // period handed to the window; the returned form layout takes the panel's next rows.
    QFormLayout* AddPeriodLabels(const QString& AFromCaption, const QString& AToCaption, QLabel*& AFrom,
                                 QLabel*& ATo);
    // The period set to the day ADays from the system date, with the date events fired.
    void TodayPlus(int ADays);
    // The period set, then the three date events fired (the main window's calendar follows).
    void SetPeriodAndNotify(TDateTime AFrom, TDateTime ATo);
    // The hotel list that the handed hotels tick.
    void TickHandedHotelsIn(TCheckListBox* AHotels) { FCriteriaHotels = AHotels; }

private:
    TReportCriteriaPanels* FCriteria;
    QWidget* FExcelFormat;
    QRadioButton* FExcelOld;
    QRadioButton* FExcelNew;
    TDateTime FFromDate;
    TDateTime FToDate;
    QLabel* FFromLabel = nullptr;
    QLabel* FToLabel = nullptr;
    TCheckListBox* FCriteriaHotels = nullptr;
    bool FHasPreview = false;
    bool FirstAutomationShow = true;
};
