#pragma once
// TOwnerHouse1 ("Provision - Owner House"): what the hotel owes the private owners of the
// rooms it lets for one period, by one of six methods: a fixed rate per night, a share of
// the turnover (with the hotel's split or each room's percentage), a mix of fixed-rate and
// percentage rooms, or totals per room from the owner-reservation routines. The rentals are
// condensed into three in-memory tables made on first use and emptied on every run: the
// fixed-rate table (a row per let room line), the percentage table (a row per guest and
// room) and the total-per-room table. The fixed-rate row's weekdays, weekend days and owner
// amount are settled per row (SettleFixedRow), as the letters print them. The window only
// reads: it writes no row.
#include "Platform/rtl/Currency.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TClientDataSet;
class TDataSet;
class TppReport;
class THolidayCalendar;
class TReservationFX;
class TTransactionFX;
class TsHotelCheckListBox;

class TOwnerHouse1 : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The six settlement methods, one toggle each.
    enum class TOwnerMethod { omFixedRate, omSplitPackage, omPercentage, omMixed, omTotal, omTotalSplit };
    // The electricity price per night until a run finds the electricity ware.
    static constexpr int DefaultElectricityPrice = 35;
    // The provision ware of this sort number is the discount ware.
    static constexpr int DiscountWareSortNumber = 10;
    // The hotel number the total methods pass for none or several checked hotels.
    static constexpr int NoSingleHotel = -1;

    TOwnerHouse1(QWidget* AOwner, const QString& AReportName);
    ~TOwnerHouse1() override;

    // Fills the method's tables and returns its letter, or nothing when no row meets the
    // criteria (the user is told).
    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    TOwnerMethod Method() const;
    // "-1" and the checked statuses' numbers, comma-separated.
    QString StatusCSV() const;
    // The single checked hotel's number, else NoSingleHotel.
    int SingleHotelNumber() const;
    // The hotel customer numbers of the checked hotels.
    QString HotelCustomerCSV() const;

    // --- the tables (each made on first use, emptied after)
    void CreateFixedTable();
    void CreateSplitTable();
    void CreateTotalOwnerTable();
    void FillFixedTable();
    void FillSplitTable();
    void SelectTotalOwnerReservations();
    void FillTotalOwnerTable();
    TClientDataSet* FixedTable() const { return kbmMemTableFixed.get(); }
    TClientDataSet* SplitTable() const { return kbmMemTableSplit.get(); }
    TClientDataSet* TotalTable() const { return TotalOwnerCL.get(); }
    TReservationFX* TotalReservations() const { return ResFX.get(); }

    // --- the fixed-rate row settlement
    struct TFixedRow {
        QDate ArrivalDate, DepartureDate;                 // the first and last day counted
        QDate ReservationArrival, ReservationDeparture;   // the stay
        int Adults = 0, Children1 = 0, Children2 = 0, RoomType = 0;
    };
    struct TFixedSettlement {
        int Weekdays = 0, WeekendDays = 0, Nights = 0;
        Currency Electricity, OwnerAmount, Total;
    };
    TFixedSettlement SettleFixedRow(const TFixedRow& ARow) const;
    // The same for the fixed-rate table's current row.
    TFixedSettlement SettleCurrentFixedRow() const;
    // Whether the day counts as a weekend day under the window's settings and calendar.
    bool CountsAsWeekend(const QDate& ADay) const;

    // --- the percentage roundings (halves to the even number)
    // A guest's first posting: the net after discount (made positive) and reduction, and the
    // owner's portion of the whole percentage of the whole net.
    struct TSplitPart {
        double Netto = 0, OwnerPortion = 0;
    };
    static TSplitPart FirstPosting(double AAmount, double ADiscount, double AReduction, double APercent);
    // A further posting of the guest: the net grown by the amount, the portion of it whole.
    static TSplitPart FurtherPosting(double ANetto, double AAmount, double APercent);
    // The owner's portion less the reservation's owner discount rate (percent).
    static double AfterOwnerDiscount(double AOwnerPortion, double ARate);

    // Signed sum of one ware's shown postings on the room for the reservation in the period.
    Currency GetWareAmount(int AReferenceNumber, int AGuestNumber, int ARoomNumber, TDateTime AFrom, TDateTime ATo, int AWareNumber);
    Currency GetElectricityAmount(int AReferenceNumber, int AGuestNumber, int ARoomNumber);

    // --- the letters (OwnerHouseLayout.cpp)
    TppReport* ppReportFixedRate() const;
    TppReport* ppReportSplitPackage() const;
    TppReport* ppReportMixed() const;
    TppReport* ppReportOwnerTotal() const;
    // The month of the day in the user's language.
    static QString MonthName(const QDate& ADay);
    // "Ejerafregning for hus ..." of the fixed-rate letter (no slash part without a room
    // name) and of the percentage letter (the slash always).
    QString FixedTitle(int ANumber, const QString& ARoomName) const;
    QString SplitTitle(int ANumber, const QString& ARoomName, int AYear) const;
    // "I alt ... udlejninger på hus ..." (two blanks after "I alt" in the percentage letter).
    static QString CountText(int ACount, int ANumber, const QString& ARoomName, bool ASplit);
    // The checked hotel's name.
    QString HotelNameText() const;
    // The owner's address of a letter table's current row.
    static QStringList OwnerAddress(TDataSet& ATable);
    // The address block: the percentage table's owner for every method but Fixed rate (the
    // fixed-rate table's when it holds none), else the fixed-rate table's.
    QStringList AddressBlock(bool AFromSplit) const;
    // "Status: " and the checked statuses' captions cut to 11 characters, each with ",".
    QString StatusCriteriaText() const;
    QString OwnerTotalTitle() const;
    // A house's rentals and sums in a letter.
    struct THouseSums {
        int Count = 0, Nights = 0, Weekdays = 0, WeekendDays = 0;
        double Electricity = 0, Owner = 0, Total = 0, Netto = 0;
    };
    const THouseSums& FixedSums(int AHouse) const;
    const THouseSums& SplitSums(int AHouse) const;

    // --- what creation read
    int ElPrice() const { return fElPrice; }
    int DiscountWareNumber() const { return FDiscountWareNumber; }
    THolidayCalendar* MonthCalendar() const;

    // --- handlers
    void rbTotalClick();
    void rcblHotelClickCheck(int AIndex);
    void btnHotelsAllClick(bool AAll);
    void btnRoomsAllClick();
    void btnRoomsNoneClick();
    void bbtnSelectAllStatusClick(bool AAll);
    void bbtnDefaultStatusClick();

    // --- criteria controls
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomsAll, *btnRoomsNone;
    QLineEdit* edRoomNo;
    QCheckBox *CheckBoxReservationPeriodTrans, *cbIncOwnerTotalResTurnover, *cbAfterDiscount, *cbShowOnlyTotals, *cbExcludeVAT,
        *cbIncludeMoved;
    QRadioButton *rbFixedRate, *rbSplitPackage, *rbPercentage, *rbMixed, *rbTotal, *rbTotalSplit;
    QCheckBox *cbIncludeRoomTurnover, *cbIncludeHallTurnover;
    QCheckBox *cbWaitingList = nullptr, *cbTentativ = nullptr, *cbProvisional = nullptr, *cbConfirmed = nullptr, *cbGuaranteed = nullptr,
              *cbInHouse = nullptr, *cbOutOfHouse = nullptr, *cbXCancelled = nullptr, *cbNoShow = nullptr;
    QPushButton *bbtnSelectAllStatus, *bbtnDefaultStatus, *bbtnDeselectAllStatus;
    QLabel *lblFromDate, *lblToDate;

    // Reads the hotel settings of creation again.
    void ReadHotelSettings();

protected:
    void Creating() override;
    void SetFormComponents() override;
    // The window keeps no keys of its own beyond its controls.
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}

private:
    struct TLayouts;
    void CreateControls();
    void CreateLayouts();
    void BuildFixedPart(TppReport& AReport, bool AMixed);
    void BuildSplitPart(TppReport& AReport, bool AMixed);
    // The method's letter with its options applied; the house sums made.
    TppReport* ChooseLayout();
    void SumHouses();
    QString Price(double AValue) const;
    // The status toggles in status-number order, Confirmed (0) to No-Show (8).
    std::array<QCheckBox*, 9> StatusToggles() const;
    void StepProgress();
    bool ShowNoData(TClientDataSet* ATable);

    // Settings read at creation.
    QString DayString;
    int Everyday = 0, Weekend = 0;
    bool fIncludeSundayOnReport = false, fIncludeHelligDayAsWeekend = false, HouseownerByProduct = false;
    int TimeShareProductNumber = 0;
    int FElectricityWareNumber = 0;
    float FElectricityRate = 0;
    int FDiscountWareNumber = 0;
    int fElPrice = DefaultElectricityPrice;
    QString FAllRoomsString;

    std::unique_ptr<TTransactionFX> OwnerHouseQrySplit, OwnerHouseQry1, FWareAmounts;
    std::unique_ptr<TClientDataSet> kbmMemTableFixed, kbmMemTableSplit, TotalOwnerCL;
    std::unique_ptr<TReservationFX> ResFX;
    std::unique_ptr<TLayouts> FLayouts;
    // The fixed-rate row being printed.
    TFixedSettlement FRow;
    std::map<int, THouseSums> FFixedSums, FSplitSums;
};
