#pragma once
// TArrivalHallNameList ("Arrivals - Hall Name List"): the names of the guests booked into
// each hall for the hall bookings arriving in a period, a page per day and hall with the
// hall's name above its guests, one line per guest with reference, status, name, group,
// purpose and method of payment and, when asked for, the guest's reservation, arrangement
// and sales notes. It runs the hall list as an arrival name list; where the hall types use
// several resource types the user chooses which to list.
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <array>
#include <memory>

class QLabel;
class TCheckedComboBox;
class TMemQueryTable;
class TppDBMemo;
class TppGroup;
class TppLine;
class TppMemo;
class TppRegion;

class TArrivalHallNameList : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The stored choice of resource types: the checked item indexes.
    static const QString ResourceTypeKey;
    static constexpr int NoteCount = 3;

    // AReportType (srtArrivalHallNameList) is kept before the form's creation runs.
    TArrivalHallNameList(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName);
    ~TArrivalHallNameList() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    TSubReportType ReportType() const { return FReportType; }
    TMemQueryTable* MemQueryTable1() const { return FList.get(); }
    TppReport* ReportHallsArrNameList() const { return FReport.get(); }
    unsigned char LastMode() const { return FLastMode; }
    bool OverrideAttr() const { return FOverrideAttr; }

    // The criteria as they reach the list, without running it.
    void SetListCriteria();
    // The index the list is sorted by for the chosen sort toggle.
    QString SortIndex() const;
    // The title of the page being printed.
    QString TitleText() const;
    // Whether note box AIndex (reservation, arrangement, sales) prints for the list's
    // current line: its toggle on and a note to print.
    bool NoteShown(int AIndex) const;

    QLabel* lblRessourceType;
    TCheckedComboBox* cxcbHallRessourceType;

protected:
    void Creating() override;

private:
    // The text of a field of the list's current line; empty when null.
    QString Field(const char* AName) const;
    void BuildLayout();   // ArrHallNameListLayout.cpp

    TSubReportType FReportType;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    TppGroup *FDayGroup = nullptr, *FHallGroup = nullptr;
    TppLine* FSeparator = nullptr;
    TppMemo* FExtraLines = nullptr;
    std::array<TppRegion*, NoteCount> FNoteBoxes{};
    std::array<TppDBMemo*, NoteCount> FNotes{};
    // The shown arrival date of the page being printed, and of the list's first line.
    QString FPageDay, FFirstDay;
};
