#pragma once
// TRegCardForm: the registration cards that reception prints for the arriving room guests
// (and, with "Hall", for the guests of hall bookings), for the guests to complete and sign,
// blank cards after them when asked. The card's design is a report template stored in the
// database (template group report, type room or hall card), the checked hotel's or else
// the chain's; the window's own design, three cards across an A4 page, stands until a
// template replaces it and is what the demo stores.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TMemQueryTable;
class TStringList;
class TTemplateFX;
class TppDBPipeline;
class TppReport;

class TRegCardForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The Templates rows of registration cards: report templates of the room or hall card type.
    static constexpr int RegCardTemplateGroup = 1;
    static constexpr int RoomCardTemplateType = 10;
    static constexpr int HallCardTemplateType = 11;
    // A reference with "All from selected res." lifts the period to every day.
    static constexpr int AllDaysFrom = 0;
    static constexpr int AllDaysTo = 999999;
    // The blank-card count's range.
    static constexpr int MinBlanks = 1, MaxBlanks = 99;
    // The window's own card layout: three cards across A4, their left edges in millimetres.
    static constexpr double CardLeft[3] = {3, 72, 141};
    static constexpr double CardWidth = 66;
    static constexpr double CardHeight = 140;
    // The text handler that stored templates bind to print a "yyyymmdd" date short.
    static const QString ShortDateHandler;

    TRegCardForm(QWidget* AOwner, const QString& AReportName);
    ~TRegCardForm() override;

    static void RegisterHandlers();
    static void UnregisterHandlers();

    TppReport* PrepareNew() override;
    // The criteria's defaults (the reset) and the saved criteria.
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    // The hall cards' criteria when "Hall" is shown and on, else the room cards'.
    bool HallCards() const;
    void SetRoomCriteria();
    void SetHallCriteria();
    // The list built (indexed by the sort, the blank rows after the guests); false with the warning
    // shown when no guest qualifies.
    bool BuildList();
    TMemQueryTable* Reservations() const { return QueryReservations.get(); }
    TTemplateFX* Templates() const { return FTemplateFX.get(); }
    bool MultipleTemplates() const { return FMultipleTemplates; }
    // The HotelNumber of the template the last run printed, -1 before.
    int TemplateHotelUsed() const { return FTemplateHotelUsed; }
    // The window's own card design.
    TppReport* DefaultLayout() const { return ppReportRegCardDefault.get(); }
    // The group number of the ware link group chosen, 0 for the first entry (none).
    int ChosenWareLinkGroup() const;
    const TStringList* WareLinkGroups() const { return FWareLinkGroupTimeSL.get(); }

    QLineEdit *edSerialNumber, *ReferenceNumber_Mask, *maskedGuest, *edRoomsFrom, *edRoomsTo;
    QLabel *lblSerialNumber, *lblRooms, *lblWareLinkGroup;
    QComboBox* cbWareLinkGroup;
    QCheckBox *cbShowPrices, *cbShowAllFromRes, *cbPrintBlanks, *cbHallRegCard, *cbOnlyPlenum;
    QSpinBox* spedNumberOfBlanks;

protected:
    void Creating() override;
    void showEvent(QShowEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartRegistrationCard); }

private:
    void BuildDefaultLayout();   // RegCardFormLayout.cpp
    void OpenTemplates();
    TppReport* LoadCardLayout();
    void ReferenceChanged();
    void HallToggled();
    void FillWareLinkGroups();
    static void LeaveOutHeadsOfNamedGuests(TMemQueryTable& AList);

    std::unique_ptr<TMemQueryTable> QueryReservations;
    std::unique_ptr<TppDBPipeline> pplReservations, ppDBPipelineRegCardHall, TemplateDBPiperline;
    std::unique_ptr<TTemplateFX> FTemplateFX;
    bool FMultipleTemplates = false;
    std::unique_ptr<TStringList> FWareLinkGroupTimeSL;
    std::unique_ptr<TppReport> ppReportRegCardDefault, ppReportRegCard;
    int FTemplateHotelUsed = -1;
};
