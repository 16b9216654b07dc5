#pragma once
// TStatestik: "Statistic - National statistic", the monthly overnight-stay statistics of one
// hotel for one of eleven targets (nine national statistics offices and the two knowledge
// banks of the Danish hotel association). The window keeps its criteria (hotel, room types,
// the five turnover-group lists, the owner toggle, the target and the split of the Swedish
// counts), fixes its period to one calendar month (the master login excepted), prepares the
// in-memory datasets that the layouts and files of the targets read, builds the month's
// in-house guest list and returns the layout of the checked target. What each target counts
// into the datasets is the per-target hook at the end of GatherStatistics.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TClientDataSet;
class TDataSource;
class TMemQueryTable;
class THeadLines;
class TDataSet;
class TppBand;
enum class TppCrossTabCaption;
struct TppCrossTabCell;
class TppComponent;
class TppDBPipeline;
class TppGroup;
class TppLabel;
class TppReport;
class TsHotelCheckListBox;
enum class TDKStatLogType;
namespace ReportFormParts {
struct TSaveRequest;
}
namespace NOStatistic2020XSD {
class IXMLRA02971_M;
}
namespace NOStatisticXSD {
class IXMLRA0757_M;
}
class TNOStatIntegrationService;
namespace IntegrationService {
class Report2;
}

class TStatestik : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The window class the report registry knows it by.
    static constexpr const char* ClassName = "TStatestik";

    // The window-settings keys.
    static constexpr const char* KeyOwnerState = "cUISettingcbOwnerReservationState";
    static constexpr const char* KeyRoomType = "cUISettingRoomType";
    static constexpr const char* KeyTurnoverGrpAccom = "TurnoverGrpAccom";
    static constexpr const char* KeyTurnoverGrpBreakfast = "TurnoverGrpBreakfast";
    static constexpr const char* KeyTurnoverGrpRestaurant = "TurnoverGrpRestaurant";
    static constexpr const char* KeyTurnoverGrpConf = "TurnoverGrpConf";
    static constexpr const char* KeyTurnoverGrpOther = "TurnoverGrpOther";

    // Rooms per day of the month: days 1 to 31 (slot 0 unused).
    static constexpr int RoomCountSlots = 32;
    // The Irish layout has columns for this many country groups.
    static constexpr int MaxIrishNightGroups = 8;
    // The Faroe layout has this many purpose columns.
    static constexpr int MaxFaroePurposeFields = 4;

    // Greenland: one country group's arrivals and guests.
    struct CountryPaxGL {
        QString CountryName;
        int Arrival = 0;
        int Pax = 0;
        QString CountryCode;
    };
    // The shape FinalList was built in.
    enum class TFinalListShape { flsNone, flsNorway, flsFaroe, flsIceland };

    TStatestik(QWidget* AOwner, const QString& AReportName);
    ~TStatestik() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;
    // The reset to defaults.
    void SetFormComponents() override;

    // --- criteria
    void SelectCountryByCode(const QString& ACode);
    void ShowSplitToggles(bool AShow);
    bool CheckCriteria();
    void rbDenmarkClick(QObject* ASender);
    void rcblHotelClickCheck(int AIndex);
    void btnHotelsAllClick();
    void btnRoomTypesAllClick(bool AAll);
    void btnLogViewClick();
    // The toggle of the target, nullptr when none is checked.
    QRadioButton* CheckedCountry() const;
    bool IsHoresta() const;

    // --- the gathering
    void GatherStatistics();
    void PrepareStatisticDatasets();
    void PrepareGuestList();
    void AddMISTurnoverPerDay(const QString& ATurnoverGroupCSV, const QString& AField);
    int LodgingTurnover() const;
    int LodgingTurnoverByRoomType(const QString& ARoomTypeCSV) const;
    // The counting of the checked target that GatherStatistics ends in: each Gather fills the
    // guest list and hands it to its Count, which reads only the list's rows.
    void GatherCountry();
    void GatherDenmark();
    void CountDenmark(TDataSet& AList);
    void GatherNorway();
    void CountNorway(TDataSet& AList);
    void GatherSweden();
    void CountSweden(TDataSet& AList);
    void GatherGreenland();
    void CountGreenland(TDataSet& AList);
    void GatherFaroeIslands();
    void CountFaroeIslands(TDataSet& AList);
    void GatherIceland();
    void CountIceland(TDataSet& AList);
    void GatherFrance();
    void CountFrance(TDataSet& AList);
    void GatherGermany();
    void CountGermany(TDataSet& AList);
    void GatherIreland();
    void CountIreland(TDataSet& AList);
    // The group of the first grouping with sort number 1, -1 when there is none.
    static int HomeGroup();
    // The Irish week group of a day of the month: 1 for days 1 to 7, ..., 5 for 29 to 31.
    static int IrishWeekGroup(int ADay);
    // The Yes/No question of the window; the centred confirmation unless a test sets another.
    using TQuestion = std::function<bool(QWidget* AParent, const QString& AText)>;
    static void SetQuestion(TQuestion AQuestion);
    // The question asked: Yes answers true.
    static bool AskQuestion(QWidget* AParent, const QString& AText);
    // The day of a guest-list row's night (its "yyyymmdd" text), counted from the from-date.
    int DayOfRow(const QString& ADateStamp) const;
    // A row is an arrival when its night is its arrival day.
    static bool IsArrival(const QString& ADateStamp, const QString& AArrivalDate);
    // Adds to a day's room count; a day outside 1 to 31 counts in no slot.
    bool AddRoomCount(int ADay, int ARooms);
    int RoomCountOf(int ADay) const;
    // Greenland's row of a country group; nullptr outside 0 to FCountryCount.
    CountryPaxGL* PaxCountOf(int AGroup);
    int PaxCountSize() const { return int(PaxCount.size()); }

    // --- criteria controls
    QWidget *HotelPanel, *pnlRoomType;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypesAll, *btnRoomTypesNone;
    QLabel *Label4, *lblRoomTypes;
    TCheckListBox* RoomTypeList;
    QWidget *pnlTurnoverGrpAccom, *pnlTurnoverGrpRest, *pnlTurnoverGrpFood, *pnlTurnoverGrgConf, *pnlTurnoverGrpOther;
    TCheckListBox *clbTurnoverGrpAccom, *clbTurnoverGrpRest, *clbTurnoverGrpBreakfast, *clbTurnoverGrpConf, *clbTurnoverGrpOther;
    QRadioButton *rbDenmark, *rbSweden, *rbNorway, *rbIceland, *rbIreland, *rbFaroeIslands, *rbFrance, *rbGreenland,
        *rbHorestaProvins, *rbHorestaCph, *rbGermany;
    QCheckBox* CheckBoxOwnerReservation1;
    QRadioButton *rbPurposeCodes, *rbGuestType, *rbPointOfSale, *rbSegments;
    QLabel *lblSelectedFrom, *lblMonth;
    QPushButton *btnSubmitToDKStat, *btnLogView, *btnAltinnTestXML;

    // --- the layouts
    TppReport* ppReportNO() const;
    TppReport* ppReportSE() const;
    TppReport* ppReportGL() const;
    TppReport* ppReportIS() const;
    TppReport* ppReportSENew() const;
    TppReport* ppReportDenmarkNew() const;
    TppReport* ppReportFR() const;
    TppReport* ppReportIE() const;
    TppReport* ppReportISNew() const;
    TppReport* ppReportHorestaCPH() const;
    TppReport* ppReportFO() const;
    TppReport* ppReportDE() const;
    // A pipeline of the window by its name, nullptr when it has none of that name.
    TppDBPipeline* Pipeline(const QString& AName) const;

    // --- state (the datasets are created by the first run that needs them)
    bool FInclProv = false;
    bool FNOStat2020 = false;
    bool FExportToFile = false;
    bool FUseGroupSort2 = false;
    int FHotelNumber = -1;
    int FHotelCustomerNumber = -1;
    int FNoRooms = 0;
    int FNumberOfRooms = 0;
    int FCountryCount = 0;
    int FRowsSinceCancelCheck = 0;
    int FLandCounter = 0;
    int FTotalPrice = 0;
    int fTotalPax = 0, fTotalSleepOver = 0, fTotalRooms = 0, fTotalNights = 0, fTotalPaxArrival = 0, fTotalPaxArrivalDK = 0,
        fTotalPaxArrivalFrance = 0, fTotalSleepOverFrance = 0, FGuestWeekEnd = 0, FGuestWeekDay = 0, FIndland = 0, FUdland = 0,
        GuestType1 = 0, GuestType2 = 0, GuestType3 = 0;
    int CountryGroup = 0, LastCountryGroupNumber = 0, LastCountryGroupSortNumber = 0;
    QString LastCountryGroupName, LastCountryGroupCode;
    QString FDefaultPurposeCode;
    QString FpgFieldName;
    // Denmark and HORESTA: purpose code numbers as text with their counts.
    std::map<QString, int> PurposeList;
    // The entries of PurposeList in the order of their select, and the guest-list column they count.
    std::vector<QString> PurposeOrder;
    QString FPurposeColumn;
    // The Irish layout's controls made for the "Night" columns (owned by its bands).
    std::vector<TppComponent*> ReportObj;
    // The Irish layout's bands and week group that the controls go into.
    TppBand* IrishBand(const char* AName) const;
    TppGroup* IrishGroup() const;
    std::unique_ptr<TMemQueryTable> QueryReservations;
    std::unique_ptr<TClientDataSet> FinalList, kbmMemTable1, kbmMemTable2, kbmMemTable3, CountryGroupDataSet, FclDay, FPurposeCL,
        MemTableNight;
    TFinalListShape FinalListShape() const { return FFinalListShape; }
    TDataSource *CountryDatasource, *DataSource3, *DataSource4, *DataSource5;

    // --- the Danish, Faroese and Greenlandic forms, the season and the shared hotel header
    // The hotel's season in the year of FFromDate (hsDateOpening, hsDateClosing of
    // FHotelCustomerNumber), set by CalcOpeningPeriod.
    TDateTime FOpeningDt = 0, FClosingDt = 0;
    bool CalcOpeningPeriod();
    // The hotel identity labels of the Swedish, Greenlandic or Irish layout, by the checked
    // toggle; nothing is set when FHotelNumber is not among the shared hotels.
    void FillHotelHeader();
    // The header event of ppReportNO, ppReportSE and ppReportIE.
    void ppHeaderBand1BeforePrint();
    // Denmark's title band, the Faroe Islands' title band, Greenland's header band.
    void ppTitleBand7BeforePrint();
    void ppTitleBand10BeforePrint();
    void ppHeaderBand8BeforePrint();
    // A label of a layout by name, searched in every band; nullptr when it has none.
    static TppLabel* LayoutLabel(TppReport* AReport, const QString& AName);
    // The Faroese purpose column AIndex (0 to 3) and its sum read AField.
    void BindFaroePurposeColumn(int AIndex, const QString& AField);

    // --- the mailed statistics files: Statistics Norway's one-line file and Statistics
    // Sweden's day-and-country file, written whole in Windows-1252 with CR LF and mailed
    // by the hotel's mail route (hsMAPIType).
    // The base's mail operation: Norway's file when rbNorway is checked, else Sweden's when
    // rbSweden is, else nothing. The sending's error text is dropped here: the mail route
    // reports it itself; EmailStatistics hands it back.
    void Email() override;
    // The same; the error text of the sending, empty when it went (or nothing was mailed).
    // Database and file errors raise, and no mail goes then.
    QString EmailStatistics();
    // Each country's file and mail; the main window's Mail button runs them by name.
    Q_INVOKABLE QString MailNOStatFile();
    // "<serial number, 0-padded to 9>_<mm>_<yyyy>.txt" of the from-date.
    QString NOStatFileName() const;
    // ALines := the one Norwegian line of the gathered figures.
    void BuildNOStatFileLine(QStringList& ALines) const;
    Q_INVOKABLE QString MailSEStatFile();
    // The Swedish file's full name: the folder of hsReportFileLocation, else the report
    // mails' default folder when it is empty or cannot be made.
    QString SEStatFileName(const QString& AHotelName) const;
    // The hotel's name and default address as the shared hotels give them, its rooms and beds.
    struct THotelMailData {
        QString Name, Address;
        int Rooms = 0, Beds = 0;
    };
    static THotelMailData ReadHotelMailData(int AHotelNumber, int AHotelCustomerNumber);
    // The current guest row's rooms added to its day's occupied rooms and to the purpose
    // column of APurposeIndex (0 to 2; anything else the fourth).
    void AddPurposeRooms(int APurposeIndex);
    // The Norwegian recipient: an installation setting, VELKADO_NOSTAT_MAIL_ADDRESS or
    // NOStatMailAddress in [Statistics] of VelkadoDb.ini.
    static QString NOStatMailAddress();
    // The Swedish day list (Date, OccupiedRooms, Purpose1 to Purpose4) while the file is built.
    std::unique_ptr<TClientDataSet> FSEDayList;

    // --- the Norwegian form (ppReportNO)
    // Days open in each month of a season whose opening and closing days lie in one year:
    // none before the opening month or after the closing month, and none in any month when
    // the season spans the new year.
    static std::array<int, 12> DaysOpenPerMonth(const QDate& AOpening, const QDate& AClosing);
    // The form's number format: "#", the thousands separator, "###".
    static QString NorwayNumberFormat();
    // The days open per month of the hotel's season in the report's year.
    std::array<int, 12> NorwayDaysOpen();
    void ppHeaderBand4BeforeGenerate();
    void ppFooterBand4BeforeGenerate();
    void ppFooterBand4BeforePrint();

    // --- the Swedish form (ppReportSE)
    // The lodging revenue in thousands of kronor, halves to even (2,500 kronor give 2).
    static int SwedishRevenueThousands(int AKronor);
    // The long name of the month after AMonth's, by whose 7th the form is due.
    static QString SwedishDueMonth(const QDate& AMonth);
    void ppLabel19GetText(QString& AText);
    void ppLabel214GetText(QString& AText);
    void ppLabel365GetText(QString& AText);
    void ppUserIDGetText(QString& AText);
    void ppTotalIndtagtGetText(QString& AText);
    // The nights grid's and the target-group grid's captions, their totals' among them.
    void ppCrossTab2GetCaptionText(TppCrossTabCaption AKind, TppCrossTabCell& ACell, QString& AText);
    void ppCrossTab4GetCaptionText(TppCrossTabCaption AKind, TppCrossTabCell& ACell, QString& AText);

    // --- the Icelandic form (ppReportISNew)
    void CreateIcelandLayout(TppReport& AReport);
    void ppHeaderBandDKBeforePrint();
    void ppLabel432GetText(QString& AText);
    // --- the French form (ppReportFR)
    void CreateFranceLayout(TppReport& AReport);
    void ppTitleBandFRRoomsBeforeGenerate();
    void ppTitleBand1BeforeGenerate();
    void ppSummaryBand2BeforeGenerate();
    void ppTitleBand3BeforeGenerate();
    // --- the German form (ppReportDE)
    void CreateGermanyLayout(TppReport& AReport);
    void ppTitleBandDEBeforePrint();
    // Room days occupied of those offered in whole percent, halves up; 0 when none are offered.
    static int GermanOccupancyPercent(int ASold, int AOffered);

    // --- the Irish form (ppReportIE)
    void CreateIrelandLayout(TppReport& AReport);
    void ppSummaryBand6AfterPrint();
    void ppdbtIEWeekGroupGetText(QString& AText);
    // The left edge of the Irish form's value column AColumn (0 to 7 the country groups, then
    // the unknown, the total and the rooms) and the columns' width, in millimetres.
    static double IrishColumnLeft(int AColumn);
    static double IrishColumnWidth();

    // --- the Danish statistics office delivery (StateStikDKStatDelivery.cpp)
    // Submit: the hostel association, Denmark or Norway, by the hotel and the target.
    void btnSubmitToDKStatClick();
    // The month to the statistics office's reporting service, with its submission-log row.
    void SubmitToDKStat();
    // What report automation reads after it clicked Submit: 0 and empty after a delivery
    // that succeeded or was not confirmed, else the error text shown and a non-zero code.
    int FExitCode = 0;
    QString FErrorText;

    // --- the files the window saves (Generate XML, the HORESTA file): one save dialog and one
    // desktop opener for the whole window, replaceable together (tests, programs without a
    // desktop); an empty function restores the default.
    using TSaveRequest = ReportFormParts::TSaveRequest;
    // The chosen file, or an empty text when the user cancels.
    using TSaveDialog = std::function<QString(QWidget* AParent, const TSaveRequest& ARequest)>;
    using TFileOpener = std::function<void(const QString& AFileName)>;
    static void SetSaveDialog(TSaveDialog ADialog);
    static void SetFileOpener(TFileOpener AOpener);
    // The file the user chooses (ReportFormParts::AskForSaveFile unless replaced); empty when
    // cancelled.
    static QString AskSaveFile(QWidget* AParent, const TSaveRequest& ARequest);
    // Opens a written file with the desktop's program for its type, maximised
    // (TSystemCL::QXExecuteFile unless replaced); a failure is shown by the shell's sink.
    static void OpenSavedFile(const QString& AFileName);

    // --- the Norwegian form RA-0297 as XML and its submission to the government reporting
    // portal (StateStikNOStatDocument.cpp, StateStikSubmitNorway.cpp)
    // A new document of the variant FNOStat2020 chooses, from the Norwegian gathering run with
    // FUseGroupSort2 (callers run CheckCriteria and GatherStatistics first).
    void BuildNOStatDocument();
    // The chosen variant's root element as XML, without declaration; empty before a build.
    QString NOStatDocumentXML() const;
    // The document text as the test file and the portal take it: the first default-namespace
    // declaration of the administrative-data namespace (case ignored) becomes the prefix
    // "seres"'s declaration of it.
    static QString NOStatPrefixedXML(const QString& AXML);
    // "Generate XML": the document written whole in UTF-8 to the file the user picks, opened.
    void btnAltinnTestXMLClick();
    // Submit with Norway checked: the person's number and password, the portal's PIN.
    void SubmitToAltinn();
    // The two input queries (masked entry, the window's caption); false when cancelled.
    bool AskAltinnSSN(QString& AText);
    bool AskAltinnPassword(QString& AText);
    // Days open in the period of a season (FOpeningDt, FClosingDt): 0 for a season that does
    // not touch the period.
    static int NOStatDaysOpen(TDateTime AFrom, TDateTime ATo, TDateTime AOpening, TDateTime AClosing);
    std::shared_ptr<NOStatistic2020XSD::IXMLRA02971_M> FXMLDoc2020;
    std::shared_ptr<NOStatisticXSD::IXMLRA0757_M> FXMLDoc;
    // The portal client while a submission runs.
    std::shared_ptr<TNOStatIntegrationService> FNOStatIntService;
    // --- the HORESTA report (StateStikHoresta.cpp): the segment prices and turnover, the
    // association's key-figure file saved and mailed, and the printed layout ppReportHorestaCPH.
    // The segment turnover table of a run: SortNumber, LogiPrice and BreakfastPrice.
    static std::unique_ptr<TClientDataSet> NewHorestaTurnoverTable();
    // Adds the turnover of the groups per sort number of the hsPurposeGroups grouping to
    // AField (LogiPrice or BreakfastPrice) of ATable and to its running total.
    void AddHorestaTurnover(const QString& ATurnoverGroupCSV, const QString& AField, TClientDataSet& ATable, Currency& ALogiTotal,
                            Currency& ABreakfastTotal);
    // The segment prices of a turnover table: index k of Segment is sort number k's (1, 2, 4
    // and 5 are set); the unknown segment's whole turnover. ARooms: the rooms of the segment
    // list's positions.
    struct THorestaPrices {
        std::array<Currency, 6> Segment{};
        Currency BusinessGroup, Konference, MICE, Unknown;
    };
    static THorestaPrices HorestaPrices(const std::vector<int>& ARooms, bool ACopenhagen, TDataSet& ATurnover);
    // Business Group rooms: position 2, with positions 5 and 6 for Copenhagen.
    static int HorestaBusinessGroupRooms(const std::vector<int>& ARooms, bool ACopenhagen);
    // Everything the file and the layout print of a gathered month.
    struct THorestaFigures {
        std::vector<int> Rooms;
        int BusinessGroupRooms = 0;
        THorestaPrices Prices;
        Currency LogiTotal, BreakfastTotal, Restaurant, Conference, Other, Total;
        // Accommodation total per room sold; none below one room.
        bool HasAveragePrice = false;
        Currency AveragePrice;
    };
    THorestaFigures HorestaFigures();
    // Money in whole units with the thousands separator: 1234 gives "1.234" under Danish settings.
    static QString HorestaMoney(Currency AValue);
    // A text field of the file: as it stands, or quoted (quotes doubled) when it holds ";".
    static QString HorestaField(const QString& AValue);
    // The association's file of the gathered month, line by line.
    QStringList BuildHorestaFile(const THorestaFigures& AFigures);
    // Asks where to save the lines (AskSaveFile) and writes them there (an existing file that
    // cannot be written: a temporary file in the private temporary folder); the file, empty
    // when cancelled.
    QString SaveHorestaFile(const QStringList& ALines);
    // Mails the file (none when empty) to the association; the sending's error text.
    QString MailHorestaFile(const QString& AFile);
    // Builds, saves and mails the file; the sending's error text.
    QString ExportHorestaFile();
    // The association's reporting mailbox: VELKADO_HORESTA_MAIL_ADDRESS or
    // HorestaMailAddress in [Statistics] of VelkadoDb.ini.
    static QString HorestaMailAddress();
    void ppTitleBand9BeforePrint();
    void ppdbtHorestaDateStampGetText(QString& AText);
    void ppHotelNameGetText(QString& AText);
    void ppSysInfoGetText(QString& AText);
    // --- the hostel association delivery (StateStikSubmitHostel.cpp)
    // The month's accommodations and arrivals to the association's service, with its
    // submission-log row; the outcome in FExitCode and FErrorText.
    void SubmitToHostrava();
    // The month's guest list counted into the accommodations (ISO2, AccommodationType,
    // Count) and arrivals (AccommodationType, ArrivalType, Count); sets the counters.
    void BuildHostravaData(TClientDataSet& AAccommodations, TClientDataSet& AArrivals);
    // The report of the gathered figures.
    void FillHostravaReport(IntegrationService::Report2& AReport, TClientDataSet& AAccommodations, TClientDataSet& AArrivals);
    // Days of the month times beds or rooms; raises EIntOverflow beyond 32 bits.
    static qint32 HostravaCapacity(int ADays, int APerDay);
    // The submission-log row of a delivery of the month: its kind, result code and text and
    // the XML it sent, with the user, the hotel and the time; written in its own committed
    // connection named AStateName, its failure raised.
    void WriteSubmitLog(TDKStatLogType AType, const QString& AStateName, int AErrorCode, const QString& AErrorText, const QString& AXML);

    // The seven settings keys, written and read.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

protected:
    void Creating() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartNationalStatistic); }

private:
    struct TLayouts;
    void CreateControls();
    void CreateLayouts();
    void FillTurnoverGroups();
    std::vector<TCheckListBox*> TurnoverGroupLists() const;
    std::vector<QRadioButton*> CountryToggles() const;
    bool MasterLogin() const;
    // The datasets of the targets (PrepareStatisticDatasets).
    void PrepareIrelandNights();
    void PrepareCountryGroupDataSet();
    void PrepareFaroeList();
    void PrepareIcelandLists();
    void PrepareNorwayLists();
    // FinalList emptied when it has the shape, else built anew in it (false).
    bool ReuseFinalList(TFinalListShape AShape);
    void ShowGatheringProgress();
    // The guest list filled under the progress window, which then counts its rows.
    TDataSet& FillGuestList();
    // One row counted: the progress steps (and the application processes its messages);
    // a cancelled output raises EReportCancelled.
    void StepRow(bool AProcessMessages);
    // Whether the walk leaves the current row out, stepping the progress as for a counted row:
    // a named guest on a booking row's room line and day, whom the row's persons include.
    bool CountedByHead(const THeadLines& AHeads, bool AProcessMessages);
    void FillPurposeList();
    void CreateIrishControls();
    // The contents of the Danish, Faroese and Greenlandic layouts and the hotel labels of the
    // Swedish and Irish headers (called from CreateLayouts).
    void CreateDenmarkLayout(TppReport& AReport);
    void CreateFaroeLayout(TppReport& AReport);
    void CreateGreenlandLayout(TppReport& AReport);
    void CreateHotelHeaderLabels(TppReport& ASweden, TppReport& AIreland);

    std::unique_ptr<TLayouts> FLayouts;
    // --- the Norwegian form
    struct TNorwayForm;
    void CreateNorwayForm(TppReport& AReport);
    std::shared_ptr<TNorwayForm> FNorway;
    // --- the Swedish form
    struct TSwedenForm;
    void CreateSwedenForm(TppReport& AReport);
    std::shared_ptr<TSwedenForm> FSweden;
    // --- the HORESTA layout
    struct THorestaLayout;
    void CreateHorestaLayout(TppReport& AReport);
    std::shared_ptr<THorestaLayout> FHoresta;
    std::vector<int> RoomCount;
    std::vector<CountryPaxGL> PaxCount;
    TFinalListShape FFinalListShape = TFinalListShape::flsNone;
    QButtonGroup *FCountryGroup = nullptr, *FSplitGroup = nullptr;
    bool FCreated = false;
};
