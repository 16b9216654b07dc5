#pragma once
// TFormRoomsDepartureSpecified: the departures by room ("Departure - Rooms"), one line per
// reservation row departing in the period, for reception. Three layouts print the one list:
// the standard departure list with its booking and parent-room groups, the vacant pax per
// room and the loyalty list. A file output can write the guest-data file instead, with the
// departures' choice among the hotel's export settings.
#include "Units/reports/RoomListWindow.h"

#include <array>
#include <cstdint>

class TFormRoomsDepartureSpecified : public TRoomListWindow {
    Q_OBJECT
public:
    TFormRoomsDepartureSpecified(QWidget* AOwner, const QString& AReportName);
    ~TFormRoomsDepartureSpecified() override;

    // The status preset a from date applies last (LastMode).
    enum : std::uint8_t { LastModeNone = 0, LastModeToday = 1, LastModePast = 2, LastModeFuture = 3 };

    void SetFromDate(TDateTime AValue) override;
    TppReport* PrepareNew() override;
    // In-House only.
    void bbtnDefaultStatusClick() override;

    // The statuses a from date checks against the system date (kept while the user's own
    // "WaitingList" choice stands on the same side).
    void ApplyStatusPreset();
    // The list's criteria from the controls.
    void SetQueryCriteria(TMemQueryTable& AList) const;
    // The list's order for the chosen sort and page-per-day choice.
    QString SortIndexFieldNames() const;
    // The layouts' options that follow the criteria (footers, headings, names, references).
    void ApplyLayoutOptions();
    // The room types of the checked hotels, all checked.
    void FillRoomTypes();

    QCheckBox* cbAltResNo;
    TCheckedComboBox* cxcbRoomType;
    TppReport ReportDepartureAll;

    bool FIncludeExtInfo = false;
    bool OverrideAttr = false;
    std::uint8_t LastMode = LastModeNone;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override;

private:
    // Builds and orders the list; false (with the message shown) when nothing departs.
    bool FillQuery();
    void BuildStandardLayout();
    QString Title() const;
    QString ReferenceColumnText() const;
    // The detail's reception, arrangement and sales note memos, found once per layout.
    using TNoteMemos = std::array<TppDBMemo*, 3>;
    void SetNoteRegions(const TNoteMemos& AMemos);
    void SetBookingGroupHeader(TppBand& AHeader);

    // The departure day of the page being printed, and of the list's first row.
    TDateTime FPageDay, FFirstDay;
};
