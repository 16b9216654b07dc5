#pragma once
// The program's units in their start-up order: the one table from which the program and the
// test programs start them. Each unit registers what it brings (texts, engine answers,
// procedures) by an explicit call here; nothing relies on static initialisers.
//
// A target holds the entries of the libraries it links and no others: a library's headers
// are visible exactly to the targets that link it (cmake/Velkado.cmake), so a test program
// of a low layer includes this table without linking anything higher. StartUnits(ALayer)
// starts the units of ALayer and the layers below it in the table's order; StopUnits ends
// them in reverse, as the program does at its end.
#include <iterator>

namespace UnitTable {

// The program's libraries, lowest first: a library uses only those before it, but for
// EconomyManager, whose card-payment manager shows a dialog of Gui without needing Gui's units
// started.
enum class TLayer {
    Foundation,
    Schema,
    Data,
    Settings,
    NumberSeries,
    DataClasses,
    Customers,
    Economy,
    Login,
    ProductCore,
    Reservations,
    Followups,
    Output,
    Rooms,
    Payments,
    EconomyManager,
    Conference,
    Availability,
    Sms,
    Statistics,
    Ota,
    Search,
    Products,
    ReservationManager,
    Gui,
    Mail,
    ErrorLog,
    MailWindows,
    Shell,
    ReportFramework,
    Automation,
    ReportsMain,
    Reports,
    All = Reports,
};

struct TUnitStep {
    TLayer Layer;
    void (*Initialization)();
    void (*Finalization)();
};

} // namespace UnitTable

#define VELKADO_UNIT_STEP(ALayer, AUnit)                                                                 \
    UnitTable::TUnitStep{UnitTable::TLayer::ALayer, &AUnit::TUnitController::Initialization,               \
                         &AUnit::TUnitController::Finalization},

// One entry macro per library: the unit's step where the library is linked, nothing elsewhere.
#if __has_include("Units/foundation/TranslationTL.h")
#include "Units/foundation/AccountKL.h"
#include "Units/foundation/AllotmentKL.h"
#include "Units/foundation/CustomerKL.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProductKL.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/RoomKL.h"
#include "Units/foundation/RoomTypeKL.h"
#include "Units/foundation/SearchKL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/foundation/VelkadoBroadcaster.h"
#define VELKADO_UNIT_FOUNDATION(AUnit) VELKADO_UNIT_STEP(Foundation, AUnit)
#else
#error "The start-up table needs the foundation library"
#endif

#if __has_include("Units/schema/SchemaDDL.h")
#include "Units/schema/VelkadoFX.h"
#define VELKADO_UNIT_SCHEMA(AUnit) VELKADO_UNIT_STEP(Schema, AUnit)
#else
#define VELKADO_UNIT_SCHEMA(AUnit)
#endif

#if __has_include("Units/data/Context.h")
#include "Units/data/Context.h"
#include "Units/data/DbLogWriter.h"
#include "Units/data/RDBFX.h"
#define VELKADO_UNIT_DATA(AUnit) VELKADO_UNIT_STEP(Data, AUnit)
#else
#define VELKADO_UNIT_DATA(AUnit)
#endif

#if __has_include("Units/settings/HotelSetupKL.h")
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#define VELKADO_UNIT_SETTINGS(AUnit) VELKADO_UNIT_STEP(Settings, AUnit)
#else
#define VELKADO_UNIT_SETTINGS(AUnit)
#endif

#if __has_include("Units/numberseries/NumberSeriesRoutines.h")
#include "Units/numberseries/NumberSeriesRoutines.h"
#define VELKADO_UNIT_NUMBERSERIES(AUnit) VELKADO_UNIT_STEP(NumberSeries, AUnit)
#else
#define VELKADO_UNIT_NUMBERSERIES(AUnit)
#endif

#if __has_include("Units/dataclasses/LogSetup.h")
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/dataclasses/CategoryFX.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/dataclasses/ExecuterLogRoutines.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/KeySystemFX.h"
#include "Units/dataclasses/OnlineRoomTypesFX.h"
#include "Units/dataclasses/LogSetup.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/dataclasses/ProductHotelXtabFX.h"
#include "Units/dataclasses/UISettingFX.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/dataclasses/WareDepartmentXtabFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/dataclasses/WareLinkRoutines.h"
#include "Units/dataclasses/WareRoutines.h"
#define VELKADO_UNIT_DATACLASSES(AUnit) VELKADO_UNIT_STEP(DataClasses, AUnit)
#else
#define VELKADO_UNIT_DATACLASSES(AUnit)
#endif

#if __has_include("Units/customers/CustomerFX.h")
#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerProcedures.h"
#include "Units/customers/CustomerRoutines.h"
#define VELKADO_UNIT_CUSTOMERS(AUnit) VELKADO_UNIT_STEP(Customers, AUnit)
#else
#define VELKADO_UNIT_CUSTOMERS(AUnit)
#endif

#if __has_include("Units/economy/EconomyRoutines.h")
#include "Units/economy/CreditCardDLL.h"
#include "Units/economy/CreditCardTypeWareXTabFX.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/economy/FcuDLL.h"
#include "Units/economy/FolioFX.h"
#include "Units/economy/FolioRoutines.h"
#include "Units/economy/PostingRoutines.h"
#include "Units/economy/TransactionCardFX.h"
#define VELKADO_UNIT_ECONOMY(AUnit) VELKADO_UNIT_STEP(Economy, AUnit)
#else
#define VELKADO_UNIT_ECONOMY(AUnit)
#endif

#if __has_include("Units/productcore/ProductCoreFX.h")
#include "Units/productcore/ProductCoreFX.h"
#include "Units/productcore/PacketFX.h"
#include "Units/productcore/PensionTypeFX.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/productcore/ProductRoutines.h"
#include "Units/productcore/ProductSubTypeFX.h"
#include "Units/productcore/ProductTypeFX.h"
#include "Units/productcore/TypeNoNameFX.h"
#include "Units/productcore/WareMX.h"
#define VELKADO_UNIT_PRODUCTCORE(AUnit) VELKADO_UNIT_STEP(ProductCore, AUnit)
#else
#define VELKADO_UNIT_PRODUCTCORE(AUnit)
#endif

#if __has_include("Units/reservations/ReservationFX.h")
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/reservations/CancellationCodeFX.h"
#include "Units/reservations/ExternalReferenceFX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/LockWriter.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMeetingXTabFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/reservations/SegmentFX.h"
#define VELKADO_UNIT_RESERVATIONS(AUnit) VELKADO_UNIT_STEP(Reservations, AUnit)
#else
#define VELKADO_UNIT_RESERVATIONS(AUnit)
#endif

#if __has_include("Units/login/LoginSMX.h")
#include "Units/login/DepartmentMX.h"
#include "Units/login/GDPRRoutines.h"
#include "Units/login/LoginSMX.h"
#define VELKADO_UNIT_LOGIN(AUnit) VELKADO_UNIT_STEP(Login, AUnit)
#else
#define VELKADO_UNIT_LOGIN(AUnit)
#endif

#if __has_include("Units/followups/FollowupRoutines.h")
#include "Units/followups/FollowupRoutines.h"
#define VELKADO_UNIT_FOLLOWUPS(AUnit) VELKADO_UNIT_STEP(Followups, AUnit)
#else
#define VELKADO_UNIT_FOLLOWUPS(AUnit)
#endif

#if __has_include("Units/output/PrinterFX.h")
#include "Units/output/OutputRuleBaseMX.h"
#include "Units/output/PaperTraySetupFX.h"
#include "Units/output/PrinterFX.h"
#define VELKADO_UNIT_OUTPUT(AUnit) VELKADO_UNIT_STEP(Output, AUnit)
#else
#define VELKADO_UNIT_OUTPUT(AUnit)
#endif

#if __has_include("Units/rooms/RoomFX.h")
#include "Units/rooms/ChainRoomTypeFX.h"
#include "Units/rooms/CleaningStationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/RoomSubTypeFX.h"
#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"
#include "Units/rooms/SectorFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#define VELKADO_UNIT_ROOMS(AUnit) VELKADO_UNIT_STEP(Rooms, AUnit)
#else
#define VELKADO_UNIT_ROOMS(AUnit)
#endif

#if __has_include("Units/payments/SwipeCardPayment.h")
#include "Units/payments/SwipeCardPayment.h"
#define VELKADO_UNIT_PAYMENTS(AUnit) VELKADO_UNIT_STEP(Payments, AUnit)
#else
#define VELKADO_UNIT_PAYMENTS(AUnit)
#endif

#if __has_include("Units/economymanager/TransactionChargeTX.h")
#include "Units/economymanager/CreditCardMX.h"
#include "Units/economymanager/TransactionChargeTX.h"
#define VELKADO_UNIT_ECONOMYMANAGER(AUnit) VELKADO_UNIT_STEP(EconomyManager, AUnit)
#else
#define VELKADO_UNIT_ECONOMYMANAGER(AUnit)
#endif

#if __has_include("Units/conference/HallFX.h")
#include "Units/conference/ArrangementGeneration.h"
#include "Units/conference/ArrangementGenerationRoutines.h"
#include "Units/conference/ArrangementPlanRoutines.h"
#include "Units/conference/ArrangementRoutines.h"
#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallMX.h"
#include "Units/conference/HallRoutines.h"
#include "Units/conference/HallSetupRoutines.h"
#include "Units/conference/TableRoutines.h"
#include "Units/conference/HallSubTypeFX.h"
#include "Units/conference/HallTableSetupFX.h"
#include "Units/conference/OnlineBookTypeFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/conference/SeatingFX.h"
#include "Units/conference/KitchenNoteFX.h"
#include "Units/conference/FolioRestTableChairXtabFX.h"
#define VELKADO_UNIT_CONFERENCE(AUnit) VELKADO_UNIT_STEP(Conference, AUnit)
#else
#define VELKADO_UNIT_CONFERENCE(AUnit)
#endif

#if __has_include("Units/availability/AllotmentFX.h")
#include "Units/availability/AllotmentFX.h"
#include "Units/availability/ColorFX.h"
#include "Units/availability/ProductDayColor.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/availability/SalesChannelExtraFieldsFX.h"
#include "Units/availability/YieldFX.h"
#include "Units/availability/db/AllotmentRoutines.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#define VELKADO_UNIT_AVAILABILITY(AUnit) VELKADO_UNIT_STEP(Availability, AUnit)
#else
#define VELKADO_UNIT_AVAILABILITY(AUnit)
#endif

#if __has_include("Units/gui/MiscSMX.h")
#include "Units/gui/CardLibraryWindows.h"
#include "Units/gui/FoundationWidgets.h"
#include "Units/gui/KbdReader.h"
#include "Units/gui/MiscSMX.h"
#include "Units/gui/sComboBoxCL.h"
#define VELKADO_UNIT_GUI(AUnit) VELKADO_UNIT_STEP(Gui, AUnit)
#else
#define VELKADO_UNIT_GUI(AUnit)
#endif

#if __has_include("Units/mail/MailRoutines.h")
#include "Units/mail/MailRoutines.h"
#define VELKADO_UNIT_MAIL(AUnit) VELKADO_UNIT_STEP(Mail, AUnit)
#else
#define VELKADO_UNIT_MAIL(AUnit)
#endif

#if __has_include("Units/errorlog/ErrorReportSetup.h")
#include "Units/errorlog/ErrorReportSetup.h"
#define VELKADO_UNIT_ERRORLOG(AUnit) VELKADO_UNIT_STEP(ErrorLog, AUnit)
#else
#define VELKADO_UNIT_ERRORLOG(AUnit)
#endif

#if __has_include("Units/mailwindows/MailSenderWindows.h")
#include "Units/mailwindows/MailSenderWindows.h"
#define VELKADO_UNIT_MAILWINDOWS(AUnit) VELKADO_UNIT_STEP(MailWindows, AUnit)
#else
#define VELKADO_UNIT_MAILWINDOWS(AUnit)
#endif

#if __has_include("Units/shell/LoginForm.h")
#include "Units/shell/LoginForm.h"
#include "Units/shell/ModuleComCL.h"
#include "Units/shell/NightAuditThread.h"
#define VELKADO_UNIT_SHELL(AUnit) VELKADO_UNIT_STEP(Shell, AUnit)
#else
#define VELKADO_UNIT_SHELL(AUnit)
#endif

#if __has_include("Units/reservationmanager/ReservationMXTasks.h")
#include "Units/reservationmanager/ReservationMXTasks.h"
#define VELKADO_UNIT_RESERVATIONMANAGER(AUnit) VELKADO_UNIT_STEP(ReservationManager, AUnit)
#else
#define VELKADO_UNIT_RESERVATIONMANAGER(AUnit)
#endif

#if __has_include("Units/sms/SMSLogFX.h")
#include "Units/sms/SMSLogFX.h"
#include "Units/sms/SMSRoutines.h"
#define VELKADO_UNIT_SMS(AUnit) VELKADO_UNIT_STEP(Sms, AUnit)
#else
#define VELKADO_UNIT_SMS(AUnit)
#endif

#if __has_include("Units/statistics/MISRoutines.h")
#include "Units/statistics/HotelManagerRoutines.h"
#include "Units/statistics/MISMonthRoutines.h"
#include "Units/statistics/OfficeManagerRoutines.h"
#include "Units/statistics/MISDeletedRoutines.h"
#include "Units/statistics/KeyFigureRoutines.h"
#include "Units/statistics/PartnerExportRoutines.h"
#include "Units/statistics/ExportReportRoutines.h"
#include "Units/statistics/MISRoutines.h"
#include "Units/statistics/PurposeCodeFX.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/TurnoverMISRoutines.h"
#define VELKADO_UNIT_STATISTICS(AUnit) VELKADO_UNIT_STEP(Statistics, AUnit)
#else
#define VELKADO_UNIT_STATISTICS(AUnit)
#endif

#if __has_include("Units/ota/XMLClassesXE.h")
#include "Units/ota/CustomerOTAFX.h"
#include "Units/ota/OTALogRoutines.h"
#include "Units/ota/OTAProcessors.h"
#include "Units/ota/OTAVelkadoBizTalk.h"
#include "Units/ota/XMLClassesXE.h"
#include "Units/ota/OTA.Velkado.VelkadoDirectService.h"
#include "Units/ota/ReportingService.h"
#define VELKADO_UNIT_OTA(AUnit) VELKADO_UNIT_STEP(Ota, AUnit)
#else
#define VELKADO_UNIT_OTA(AUnit)
#endif

#if __has_include("Units/reportframework/ReportFrameworkUnit.h")
#include "Units/reportframework/ReportFrameworkUnit.h"
#define VELKADO_UNIT_REPORTFRAMEWORK(AUnit) VELKADO_UNIT_STEP(ReportFramework, AUnit)
#else
#define VELKADO_UNIT_REPORTFRAMEWORK(AUnit)
#endif

#if __has_include("Units/automation/VelkadoExecuterLog.h")
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationSetup.h"
#include "Units/automation/ReportGeneratorDataExport.h"
#include "Units/automation/ReportGeneratorOutput.h"
#include "Units/automation/ReportGeneratorWindows.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/automation/VelkadoExecuterLog.h"
#define VELKADO_UNIT_AUTOMATION(AUnit) VELKADO_UNIT_STEP(Automation, AUnit)
#else
#define VELKADO_UNIT_AUTOMATION(AUnit)
#endif

#if __has_include("Units/reports/ReportWindows.h")
#include "Units/reports/ReportWindows.h"
#define VELKADO_UNIT_REPORTS(AUnit) VELKADO_UNIT_STEP(Reports, AUnit)
#else
#define VELKADO_UNIT_REPORTS(AUnit)
#endif

namespace UnitTable {

// Every unit with start-up work, lowest layer first.
inline constexpr TUnitStep UnitSteps[] = {
    VELKADO_UNIT_FOUNDATION(TranslationTL)
    VELKADO_UNIT_FOUNDATION(DateTimeKL)
    VELKADO_UNIT_FOUNDATION(CustomerKL)
    VELKADO_UNIT_FOUNDATION(SearchKL)
    VELKADO_UNIT_FOUNDATION(AllotmentKL)
    VELKADO_UNIT_FOUNDATION(ProductKL)
    VELKADO_UNIT_FOUNDATION(RoomKL)
    VELKADO_UNIT_FOUNDATION(ReservationKL)
    VELKADO_UNIT_FOUNDATION(ReservationTL)
    VELKADO_UNIT_FOUNDATION(FolioKL)
    VELKADO_UNIT_FOUNDATION(SystemKL)
    VELKADO_UNIT_FOUNDATION(AccountKL)
    VELKADO_UNIT_FOUNDATION(RoomTypeKL)
    VELKADO_UNIT_FOUNDATION(RecurringPatternTL)
    // The foundation's error dialog and crash-report picture, from the start.
    VELKADO_UNIT_GUI(FoundationWidgets)
    VELKADO_UNIT_GUI(KbdReader)
    // The card-payment library's calls switch the card reader through it.
    VELKADO_UNIT_GUI(CardLibraryWindows)
    VELKADO_UNIT_FOUNDATION(NotificationSMX)
    VELKADO_UNIT_FOUNDATION(VelkadoBroadcaster)
    VELKADO_UNIT_SCHEMA(VelkadoFX)
    VELKADO_UNIT_DATA(Context)
    // The database log's and the error reports' writer ends before the state pool.
    VELKADO_UNIT_DATA(DbLogWriter)
    VELKADO_UNIT_DATA(RDBFX)
    // The engine's routines reach a connection only when it opens: before the first.
    VELKADO_UNIT_SETTINGS(HotelSetupRoutines)
    VELKADO_UNIT_CUSTOMERS(CustomerRoutines)
    VELKADO_UNIT_CUSTOMERS(CustomerProcedures)
    VELKADO_UNIT_DATACLASSES(AuditLogRoutines)
    VELKADO_UNIT_DATACLASSES(ExecuterLogRoutines)
    VELKADO_UNIT_RESERVATIONS(ReservationRoutines)
    VELKADO_UNIT_RESERVATIONS(LockedReservationRoutines)
    VELKADO_UNIT_ECONOMY(EconomyRoutines)
    VELKADO_UNIT_ECONOMY(FolioRoutines)
    VELKADO_UNIT_ECONOMY(PostingRoutines)
    VELKADO_UNIT_FOLLOWUPS(FollowupRoutines)
    VELKADO_UNIT_CONFERENCE(ArrangementRoutines)
    VELKADO_UNIT_CONFERENCE(ArrangementPlanRoutines)
    VELKADO_UNIT_CONFERENCE(ArrangementGenerationRoutines)
    // The generation in place of GenerateArrangement's "not available yet".
    VELKADO_UNIT_CONFERENCE(ArrangementGeneration)
    VELKADO_UNIT_CONFERENCE(HallRoutines)
    VELKADO_UNIT_CONFERENCE(HallSetupRoutines)
    VELKADO_UNIT_CONFERENCE(TableRoutines)
    VELKADO_UNIT_MAIL(MailRoutines)
    VELKADO_UNIT_LOGIN(GDPRRoutines)
    VELKADO_UNIT_DATACLASSES(UISettingFX)
    VELKADO_UNIT_ROOMS(RoomRoutines)
    VELKADO_UNIT_AVAILABILITY(AvailabilityRoutines)
    VELKADO_UNIT_AVAILABILITY(AllotmentRoutines)
    VELKADO_UNIT_AVAILABILITY(ProductDayColor)
    VELKADO_UNIT_PRODUCTCORE(ProductRoutines)
    VELKADO_UNIT_SMS(SMSRoutines)
    VELKADO_UNIT_STATISTICS(MISRoutines)
    VELKADO_UNIT_STATISTICS(HotelManagerRoutines)
    VELKADO_UNIT_STATISTICS(MISMonthRoutines)
    VELKADO_UNIT_STATISTICS(OfficeManagerRoutines)
    VELKADO_UNIT_STATISTICS(MISDeletedRoutines)
    VELKADO_UNIT_STATISTICS(KeyFigureRoutines)
    VELKADO_UNIT_STATISTICS(PartnerExportRoutines)
    VELKADO_UNIT_STATISTICS(ExportReportRoutines)
    VELKADO_UNIT_STATISTICS(TurnoverMISRoutines)
    VELKADO_UNIT_OTA(OTALogRoutines)
    VELKADO_UNIT_SETTINGS(HotelSetupKL)
    VELKADO_UNIT_SETTINGS(HotelSetupTX)
    VELKADO_UNIT_NUMBERSERIES(NumberSeriesRoutines)
    VELKADO_UNIT_DATACLASSES(GuestTypeFX)
    VELKADO_UNIT_DATACLASSES(CountryGroupFX)
    VELKADO_UNIT_DATACLASSES(KeySystemFX)
    VELKADO_UNIT_DATACLASSES(OnlineRoomTypesFX)
    VELKADO_UNIT_DATACLASSES(WareFX)
    VELKADO_UNIT_DATACLASSES(WareRoutines)
    VELKADO_UNIT_DATACLASSES(WareGroupFX)
    VELKADO_UNIT_DATACLASSES(WareLinkGroupFX)
    VELKADO_UNIT_DATACLASSES(WareLinkRoutines)
    VELKADO_UNIT_DATACLASSES(WareDepartmentXtabFX)
    VELKADO_UNIT_DATACLASSES(ProductHotelXtabFX)
    VELKADO_UNIT_DATACLASSES(CategoryFX)
    VELKADO_UNIT_PRODUCTCORE(ProductCoreFX)
    VELKADO_UNIT_PRODUCTCORE(ProductExtendedFX)
    VELKADO_UNIT_PRODUCTCORE(ProductTypeFX)
    VELKADO_UNIT_PRODUCTCORE(ProductSubTypeFX)
    VELKADO_UNIT_PRODUCTCORE(PensionTypeFX)
    VELKADO_UNIT_PRODUCTCORE(TypeNoNameFX)
    VELKADO_UNIT_PRODUCTCORE(PacketFX)
    VELKADO_UNIT_PRODUCTCORE(WareMX)
    VELKADO_UNIT_CUSTOMERS(CustomerFX)
    VELKADO_UNIT_ECONOMY(FolioFX)
    VELKADO_UNIT_ECONOMY(TransactionCardFX)
    VELKADO_UNIT_ECONOMY(CreditCardTypeWareXTabFX)
    VELKADO_UNIT_LOGIN(LoginSMX)
    VELKADO_UNIT_LOGIN(DepartmentMX)
    VELKADO_UNIT_ERRORLOG(ErrorReportSetup)
    // The program log goes first at the end: it writes through the writer above.
    VELKADO_UNIT_DATACLASSES(LogSetup)
    VELKADO_UNIT_OUTPUT(PrinterFX)
    VELKADO_UNIT_OUTPUT(PaperTraySetupFX)
    VELKADO_UNIT_OUTPUT(OutputRuleBaseMX)
    VELKADO_UNIT_REPORTFRAMEWORK(ReportFramework)
    VELKADO_UNIT_RESERVATIONS(RoomTypeFX)
    VELKADO_UNIT_RESERVATIONS(ReservationRoomLineFX)
    VELKADO_UNIT_RESERVATIONS(ReservationFX)
    VELKADO_UNIT_RESERVATIONS(ReservationExternalRefXtabFX)
    VELKADO_UNIT_RESERVATIONS(ReservationMeetingXTabFX)
    VELKADO_UNIT_RESERVATIONS(HallLineFX)
    // The lock writer's thread ends before the look-ups go.
    VELKADO_UNIT_RESERVATIONS(LockedReservationFX)
    VELKADO_UNIT_RESERVATIONS(LockWriter)
    VELKADO_UNIT_RESERVATIONS(SegmentFX)
    VELKADO_UNIT_CONFERENCE(HallFX)
    // The hall manager's check replaces the halls' plain one.
    VELKADO_UNIT_CONFERENCE(HallMX)
    VELKADO_UNIT_CONFERENCE(HallTypeFX)
    VELKADO_UNIT_CONFERENCE(ConferenceRoomTypeFX)
    VELKADO_UNIT_CONFERENCE(HallXTabFX)
    VELKADO_UNIT_CONFERENCE(HallTypeTexts)
    VELKADO_UNIT_CONFERENCE(SeatingFX)
    VELKADO_UNIT_CONFERENCE(KitchenNoteFX)
    VELKADO_UNIT_CONFERENCE(FolioRestTableChairXtabFX)
    VELKADO_UNIT_CONFERENCE(HallTableSetupFX)
    VELKADO_UNIT_CONFERENCE(HallSubTypeFX)
    VELKADO_UNIT_CONFERENCE(OnlineBookTypeFX)
    VELKADO_UNIT_RESERVATIONS(NoteHeadlineFX)
    VELKADO_UNIT_RESERVATIONS(CancellationCodeFX)
    VELKADO_UNIT_RESERVATIONS(CampaignCodesFX)
    VELKADO_UNIT_DATACLASSES(UISettingMX)
    VELKADO_UNIT_GUI(MiscSMX)
    VELKADO_UNIT_GUI(sComboBoxCL)
    // The mail sender's error box and the raise of its caller's window.
    VELKADO_UNIT_MAILWINDOWS(MailSenderWindows)
    VELKADO_UNIT_ROOMS(RoomFX)
    VELKADO_UNIT_ROOMS(SectorFX)
    VELKADO_UNIT_ROOMS(CleaningStationFX)
    VELKADO_UNIT_ROOMS(RoomSubTypeFX)
    VELKADO_UNIT_ROOMS(RoomTypeRoomTypeXTABFX)
    VELKADO_UNIT_ROOMS(ChainRoomTypeFX)
    // A card swiped as payment is looked up through the swipe-card managers.
    VELKADO_UNIT_PAYMENTS(SwipeCardPayment)
    // The posting manager in place of the request's "not available yet".
    VELKADO_UNIT_ECONOMYMANAGER(TTransactionChargeTX)
    VELKADO_UNIT_ECONOMYMANAGER(CreditCardMX)
    VELKADO_UNIT_DATACLASSES(PointOfSalesFX)
    VELKADO_UNIT_ECONOMY(CreditCardDLL)
    VELKADO_UNIT_ECONOMY(FcuDLL)
    VELKADO_UNIT_AVAILABILITY(RoomBookingStatusFX)
    VELKADO_UNIT_AVAILABILITY(RoomBookingStatusYieldFX)
    VELKADO_UNIT_AVAILABILITY(ColorFX)
    VELKADO_UNIT_AVAILABILITY(SalesChannelExtraFieldsFX)
    VELKADO_UNIT_AVAILABILITY(YieldFX)
    VELKADO_UNIT_AVAILABILITY(AllotmentFX)
    VELKADO_UNIT_SMS(SMSLogFX)
    VELKADO_UNIT_STATISTICS(PurposeCodeFX)
    // The hostel association's service contract, before any window can submit to it.
    VELKADO_UNIT_STATISTICS(IntegrationService)
    // The director's class lists, then the processor list, before any class registers.
    VELKADO_UNIT_OTA(XMLClassesXE)
    VELKADO_UNIT_OTA(OTAProcessors)
    VELKADO_UNIT_OTA(OTAVelkadoBizTalk)
    VELKADO_UNIT_OTA(CustomerOTAFX)
    VELKADO_UNIT_OTA(OTA::Velkado::VelkadoDirectService)
    VELKADO_UNIT_OTA(ReportingService)
    VELKADO_UNIT_SHELL(LoginForm)
    VELKADO_UNIT_SHELL(NightAuditThread)
    // Mails go to the mail module through the shell's module communication.
    VELKADO_UNIT_SHELL(ModuleComCL)
    // The job types before the report windows, which name their kinds by them.
    VELKADO_UNIT_AUTOMATION(ReportAutomationTL)
    VELKADO_UNIT_AUTOMATION(ReportAutomationFTPSettingFX)
    // The job runs' window steps, then the factory the report windows give them.
    VELKADO_UNIT_AUTOMATION(ReportGeneratorWindows)
    VELKADO_UNIT_REPORTS(ReportWindows)
    VELKADO_UNIT_AUTOMATION(VelkadoExecuterLog)
    // The report windows' automation button opens the job set-up window.
    VELKADO_UNIT_AUTOMATION(ReportAutomationSetup)
    // A job's report printed, written, mailed or uploaded, and the confirmation mail.
    VELKADO_UNIT_AUTOMATION(ReportGeneratorOutput)
    // A data-export job's rows selected, written and delivered.
    VELKADO_UNIT_AUTOMATION(ReportGeneratorDataExport)
    // The manager's background tasks end first: they still write through the states and the log.
    VELKADO_UNIT_RESERVATIONMANAGER(ReservationMXTasks)
};

// Starts the units of the layers AFrom to AUpTo, in the table's order. A test that keeps the
// layers below AFrom started for the whole program starts the ones above around each case.
inline void StartUnits(TLayer AFrom, TLayer AUpTo)
{
    for (const TUnitStep& step : UnitSteps)
        if (step.Layer >= AFrom && step.Layer <= AUpTo)
            step.Initialization();
}

// Ends the units of the layers AFrom to AUpTo, in the reverse of the table's order.
inline void StopUnits(TLayer AFrom, TLayer AUpTo)
{
    for (auto step = std::rbegin(UnitSteps); step != std::rend(UnitSteps); ++step)
        if (step->Layer >= AFrom && step->Layer <= AUpTo)
            step->Finalization();
}

// Starts the units of ALayer and the layers below it, in the table's order.
inline void StartUnits(TLayer AUpTo = TLayer::All) { StartUnits(TLayer::Foundation, AUpTo); }

// Ends the units of ALayer and the layers below it, in the reverse of the table's order.
inline void StopUnits(TLayer AUpTo = TLayer::All) { StopUnits(TLayer::Foundation, AUpTo); }

// The units of the layers AFrom to AUpTo (or up to a layer), started for the object's life.
class TStartedUnits {
public:
    explicit TStartedUnits(TLayer AUpTo = TLayer::All) : TStartedUnits(TLayer::Foundation, AUpTo) {}
    TStartedUnits(TLayer AFrom, TLayer AUpTo) : FFrom(AFrom), FUpTo(AUpTo) { StartUnits(FFrom, FUpTo); }
    ~TStartedUnits() { StopUnits(FFrom, FUpTo); }
    TStartedUnits(const TStartedUnits&) = delete;
    TStartedUnits& operator=(const TStartedUnits&) = delete;

private:
    TLayer FFrom;
    TLayer FUpTo;
};

} // namespace UnitTable
