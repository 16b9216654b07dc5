#pragma once
// TRoomsArrivalSpec1: the arrivals by room ("Arrivals - Rooms1"), one line per reservation
// row arriving in the period (the room line's booking row and each named guest), for
// reception. Four layouts print the one list: the standard portrait list, a landscape list
// with guest names, payment, times and mail address, the vacant-pax list of every room and
// the loyalty list. A file output can write the guest-data file instead.
#include "Units/reports/RoomListWindow.h"

class QSpinBox;

class TRoomsArrivalSpec1 : public TRoomListWindow {
    Q_OBJECT
public:
    TRoomsArrivalSpec1(QWidget* AOwner, const QString& AReportName);
    ~TRoomsArrivalSpec1() override;

    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    TppReport* PrepareNew() override;

    // The list's criteria from the controls.
    void CopyCriteriaToList(TMemQueryTable& AList) const;
    // The list's order for the chosen sort and page-per-day choice.
    QString SortIndexFieldNames() const;
    // The layout's options that follow the criteria (footers, formats, lines, names).
    void ApplyPrintOptions();
    // The statuses that a from date checks: booking statuses ahead of the system date, stay
    // statuses behind it, both for a period that spans it.
    void ApplyStatusPreset();

    QCheckBox *cbShowArrangementName, *cbShowDepDiff, *ShowAltResInsteadOfAllotment, *cbShowCountryCode,
        *cbShowGuestIcon;
    QRadioButton *rbPortrait, *rblandscape1, *rbSortByMainCourseReservation, *rbSortByGuestType;
    QSpinBox* spedMinNrRooms;
    TCheckedComboBox* cxccbAllotment;

    TppReport ReportArrivalAll, ReportArrivalAllL;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override;

private:
    void SortToggleClicked(QRadioButton* AToggle);
    // Builds the list and sets the layouts' columns; false when there is nothing to print.
    bool BuildListAndLayout();
    // Paper, margins, page header and line height of the portrait and landscape lists.
    void SetupListLayout(TppReport& AReport, const QString& AName, TppOrientation AOrientation);
    void BuildPortrait();
    void BuildLandscape();
    // What the portrait and landscape lists share: the texts of reference and dates, the
    // note memos, the first group, the booking group with its deposit, the parent-room group.
    TppGroup& AddListGroupsAndTexts(TppReport& AReport, bool AWithYear, double ANoteLeft, double ANoteWidth,
                                    double ADepositLeft, double ADepositWidth);
    // The event texts shared by the portrait and landscape layouts.
    QString Title() const;
    bool GroupLine() const;
    // The detail's note memos, found once when the layout is built (the band asks per line).
    void SetNoteRegions(TppDBMemo& AReception, TppDBMemo& AArrangement, TppDBMemo& ASales);
    // The booking group header's rule, name and deposit texts and main-note memos, found
    // once when the layout is built (the header prints per booking).
    struct TBookingHeader {
        TppLine* Rule;
        TppDBText* Texts[2];
        TppMemo* Notes[3];
    };
    void SetBookingGroupHeader(const TBookingHeader& AHeader);
    void SetParentRoomHeader(TppGroup& AGroup);
    // The first group's break field: guest type with "Guest Type" sorting, else arrival date.
    QString FirstGroupBreak() const;

    bool FIncludeExtInfo = false;
};
