#pragma once
// TArrInhDepfrm: the arrivals, the guests in house and the departures of a period in one
// report for reception, for the checked hotels and room types. Three room lists are read
// (the in-house one once per day in house); the arrivals print in the report's body, the
// in-house guests and the departures as two sections of the summary, each on a new page under
// its heading, with the same columns and a totals line.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include "Platform/dataset/DataSet.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TClientDataSet;
class TField;
class TFieldLookup;
class THeadLines;
class TMemQueryTable;
class TppBand;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TArrInhDepfrm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The three sections of the report.
    enum TSection { secArrivals, secInhouse, secDepartures, SectionCount };

    TArrInhDepfrm(QWidget* AOwner, const QString& AReportName);
    ~TArrInhDepfrm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // The lists of the last preparation, and the report.
    TMemQueryTable* List(TSection ASection) const { return FLists[ASection].get(); }
    // The current line's persons (AField: Pax, Adults, Children1 or Children2) as the
    // section's totals take them: once per stay (a named guest on its head's line and day
    // counts 0).
    int PersonsOnce(TSection ASection, const QString& AField) const;
    TppReport* ppReportArrInhDep() const { return FReport.get(); }

    // The index fields of the three lists for the chosen sort.
    QString SortIndex() const;
    // "Arr/Inh/Dep report on %s" or "... from %s to %s": the title and the mail subject.
    QString TitleText() const;
    QString RoomTypeText() const;
    QString OwnerText() const;
    // The checked room types' numbers, comma-separated.
    QString RoomTypeCSV() const;
    TReportOwnerReservation OwnerState() const;
    void SetOwnerState(TReportOwnerReservation AState);

    // The window's settings: the owner toggle's state and the room types NOT checked.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void SetFormComponents() override;

    QWidget *HotelPanel, *pnlRoomType;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* RoomTypeList;
    QCheckBox *CheckBoxOwnerReservation1, *cbReceptionNote, *cbArrangementNotes, *cbSalesNotes, *cbPrices;
    QRadioButton *rbtn_Sort_Alfa, *rbSortByFirstName, *rbtn_Sort_Date, *rbtn_Sort_Ref, *rbtn_Sort_RoomNumber;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypeAll, *btnRoomTypeNone, *bbtnToday, *bbtnTomorrow;
    QLabel *lblFromDate, *lblToDate;

protected:
    void Creating() override;
    void AfterConstruction() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartArrInhDep); }

private:
    void FillList(TSection ASection, const QString& AProgressText);
    // PersonsOnce for the layout's sums, the field found once while the list's fields stay.
    int SumPersons(TSection ASection, const char* AField) const;
    // Whether the section has rows whose persons count.
    bool CountsPersons(TSection ASection) const;
    // The current row's AField as the totals take it: 0 when its head counts it.
    int PersonsOf(TSection ASection, const TField& AField) const;
    // Whether the section's current row is counted by its head: asked once per row, though
    // each of the four person sums asks it.
    bool CountedByHead(TSection ASection) const;
    // ArrInhDepLayout.cpp: the report with its two sub-reports, and the options of a run.
    void BuildLayout();
    void AddSection(TppReport& AReport, TSection ASection, TppBand& ATotalBand, double ATotalTop);
    void ApplyLayoutOptions();

    std::unique_ptr<TMemQueryTable> FLists[SectionCount];
    std::unique_ptr<THeadLines> FHeads[SectionCount];
    // The lists' fields the layout reads on every row, found once while the fields stay.
    std::unique_ptr<TFieldLookup> FFields[SectionCount];
    // The row whose head answer is kept (none since the list was filled): by its bookmark,
    // which an index change leaves as it is.
    struct THeadAnswer {
        TBookmark Row;
        bool ByHead = false;
    };
    mutable THeadAnswer FHeadAnswer[SectionCount];
    std::unique_ptr<TppDBPipeline> FPipelines[SectionCount];
    // The arrivals' pipeline when no guest arrives: one blank row under a hidden detail, so
    // that the summary's sections still print.
    std::unique_ptr<TClientDataSet> FNoArrivals;
    std::unique_ptr<TppDBPipeline> FNoArrivalsPipeline;
    std::unique_ptr<TppReport> FReport;
    TppReport* FSectionReports[SectionCount] = {};
};
