#pragma once
// TRoomServiceForm: the room-service list, what is to be delivered to which room when
// (breakfast in the room, flowers, extra beds): one line per arrangement line and guest,
// per date, with room, guest, status, reference, pax, time, pieces and the ware, a line to
// tick when served, and the reservation's notes and the line's own note when asked. The
// departments, ware groups and wares that are not checked are left out; the rows come from
// TArrangementLineFX::SelectForRoomService.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TDepartmentsCheckListBox;
class TppDBPipeline;
class TppGroup;
class TppReport;
class TsHotelCheckListBox;

class TRoomServiceForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:

    TRoomServiceForm(QWidget* AOwner, const QString& AReportName);
    ~TRoomServiceForm() override;

    TppReport* PrepareNew() override;
    // The criteria's defaults (the reset) and the saved criteria.
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // What the select is given.
    QString CheckedHotels() const;
    QString CheckedDepartments() const;
    QString UncheckedWareGroups() const;
    QString UncheckedWares() const;
    TReservationTypeSet TypeSet() const;
    TArrangementStatus Kind() const;
    TDateStatus DateCondition() const;
    QString OrderText() const;
    bool OnlyBeds() const;
    bool OnlyRooms() const;
    // The header's lines and the title of the current date group.
    QString DepartmentsLine() const;
    QString TypesLine() const;
    QString IncludesLine() const;
    QString TitleText() const;
    // The lines under a row: its notes as the toggles ask, the line's note, the blank line.
    QStringList NoteLines() const;

    // A change of the checked hotels: the room-in-room captions, the departments of those
    // hotels, the ware groups and wares.
    void HotelsChanged();
    // The ware groups of the checked hotels (all checked) and then their wares.
    void FillWareGroups();
    // The active wares of the checked groups, all checked.
    void FillWares();

    TArrangementLineFX* ArrangementLines() const { return FArrangementLineFX.get(); }
    TppReport* ppReportRoomService() const { return FReport.get(); }
    bool EnableRoomInRoom() const { return FEnableRoomInRoom; }

    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    TDepartmentsCheckListBox* rcblDepartments;
    QPushButton *btnDepartmentsAll, *btnDepartmentsNone;
    TCheckListBox* rcblWareGroups;
    QPushButton *btnWareGroupsAll, *btnWareGroupsNone, *sbWareGroupsABC, *sbWareGroupsNO;
    TCheckListBox* rcblWare;
    QPushButton *btnWareAll, *btnWareNone, *sbWareABC, *sbWareNO;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnTypesAll, *bbtnTypesNone;
    QPushButton *sbArrangementPerDay, *sbPagePerHotel;
    QRadioButton *rbGroupByExtra, *rbGroupByPacket, *rbGroupByAll;
    QCheckBox *cbOnlyArrival, *cbOnlyDeparture, *cbSalesNotes, *cbReservationNotes, *cbArrangementNotes, *cbArrLineNote,
        *cbInclWithoutRoom, *cbShowRoomName, *cbGroupByHotel, *cbShowRooms, *cbShowBeds, *cbExtraBlankLine;
    QRadioButton *rbSortName, *rbSortRoom, *rbSortReference, *rbSortTime, *rbSortWareGroup, *rbSortWare, *rbSortDateTime;
    QLabel *lblFrom, *lblTo;
    QPushButton *bbtnToday, *bbtnTomorrow;

protected:
    void Creating() override;
    void AfterConstruction() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartRoomService); }

private:
    void BuildLayout();   // RoomServiceFormLayout.cpp
    void ApplyRunChoices();
    void UpdateRoomInRoomCaptions();
    void ShowRoomsClicked(QCheckBox* AClicked);
    QString Field(const char* AName) const;
    std::array<QCheckBox*, 8> TypeToggles() const;

    std::unique_ptr<TArrangementLineFX> FArrangementLineFX;
    std::unique_ptr<TppDBPipeline> ppDBPipeline3;
    std::unique_ptr<TppReport> FReport;
    TppGroup *FDateGroup = nullptr, *FHotelGroup = nullptr, *FMasterRoomGroup = nullptr;
    bool FEnableRoomInRoom = false;
    QString FMasterRoomName, FSubRoomName;
    bool FRefreshing = false;
};
