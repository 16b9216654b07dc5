#pragma once
// TMISTableFX: the data class of the management-information (MIS) table, the day-by-day fact
// table of turnover and occupancy that the database computes. It only reads: the rows of a
// period through the view MISTableView (OpenBetweenDates); the turnover sums and selects of
// the national statistics (per turnover group, by day or by a booking dimension), of room
// figures per day, of hall persons and of the partner export; the product-turnover select
// and the MIS analysis of a period against the year before; and the calls of the report
// procedures that compute a management report from the table (prepared with their
// parameters; the reader opens them).
//
// Every list a caller hands in that becomes part of a statement's text is read as whole
// numbers and written back as such (TIntegerList); anything else raises EConvertError
// before the statement changes, and so does an empty list or value-type set that would
// leave "IN ()" in a statement. Lists passed to a procedure travel as bound text values.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/tables/BaseMISTableFX.h"

#include <QString>

namespace MISTableFX {
// How the national statistics' turnover select groups its rows. The ware plan has a grouping
// of the same name (ArrangementTL.h).
enum class TGroupByType { gbtNone, gbtPurpose, gbtDay, gbtCountry, gbtGuestType, gbtSegments, gbtPointOfSales };
}   // namespace MISTableFX

class TMISTableFX : public TBaseMISTableFX {
public:
    using TGroupByType = MISTableFX::TGroupByType;

    explicit TMISTableFX(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TBaseMISTableFX(AOwner, AState) {}

    // Selects and opens the rows of MISTableView of the days AStartDate to AEndDate (both
    // included), of the hotels (empty or "-1": all), of the value types (empty: all), of the
    // owner state unless rorIncluded, of the room types when the list is not empty, and
    // without provision rows (ware types 10 to 18) unless AIncludeProvision.
    void OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, bool AIncludeProvision, TMISValueTypes MISValueTypes,
                          const QString& AHotelCustomerNumberCSV, TReportOwnerReservation AOwnerReservationState,
                          const QString& ARoomTypeCSV);
    // The same for one hotel customer number; -1 reads all hotels.
    void OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, bool AIncludeProvision, TMISValueTypes MISValueTypes,
                          int AHotelCustomerNumber, TReportOwnerReservation AOwnerReservationState, const QString& ARoomTypeCSV);

    // --- the report procedures; each sets its EXEC, prepares it and fills the parameters.
    // Day stamps are the date at 00:00, day texts "yyyymmdd".

    // HotelmanagerSegments2: the hotel manager's segment figures of a run date (a day text).
    void SelectHotelManagerSegments(const QString& ARunDate, const QString& AHotelNumberStr, bool Aooo, bool AIncludeDaymeeting,
                                    bool AInclVat, bool AInclPackage, bool AInclKorr,
                                    TReportOwnerReservation AReportOwnerReservation, bool AInclNUL, bool AInclEmpty,
                                    bool AIncludeProvision);
    // OfficeHotelManager: a year's turnover per month (and segment) of the office rentals.
    void SelectOfficeHotelManager(int AYear, const QString& AHotelNumberStr, bool AInclVat, bool AInclPackage,
                                  bool AGroupBySegment, const QString& ASegmentCSV, bool AIncludeProvision);
    // MISMonthReport: the turnover per month and segment.
    void SelectForMISMonthReport(const QString& AHotelCustomerNumberCSV, const QString& AHotelNumberCSV,
                                 const QString& ASegmentNumberCSV, TDateTime AFromDate, TDateTime AToDate, bool AInclVAT,
                                 bool AInclPackage, const QString& AMISValueType, bool AInclCorrection);
    // MISMonthReportHistory: the same as the MIS figures stood on ARunDate.
    void SelectForMISMonthReportHistory(const QString& AHotelCustomerNumberCSV, const QString& AHotelNumberCSV,
                                        const QString& ASegmentNumberCSV, TDateTime ARunDate, TDateTime AFromDate,
                                        TDateTime AToDate, bool AInclVAT, bool AInclPackage, const QString& AMISValueType,
                                        bool AInclCorrection);
    // MISDeletedReport: the turnover of deleted (cancelled) reservations per guest row; the
    // statuses travel as the comma list of their ordinals.
    void SelectForMISDeletedReport(const QString& AHotelCustomerNumberCSV, const QString& ASegmentNumberCSV,
                                   const QString& ACountryNumberCSV, const QString& ARefNumberCSV,
                                   TReservationStatusSet AResStatusSet, TDateTime AFromDate, TDateTime AToDate, bool AInclVAT,
                                   bool AInclPackage, bool AInclFolioAmount, bool ABasedOnArrival, bool AIncludeProvision,
                                   bool AExcludeRefNumbers);
    // KeyFigureReport: the weekly key figures per value type.
    void SelectForWeeklyReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelCustomerNumberCSV, bool AInclVAT,
                               bool AInclPackage, bool AIncludeProvision, bool AIncludeCorrections, bool ABudget);

    // Revenue: the revenue export of the hotels (comma list of hotel numbers) for the days
    // AFromDate to AToDate (day texts).
    void SelectRevenue(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate);
    // MISBookedPerDay: the booked MIS figures per day of the hotels; the procedure takes
    // the end as the day after AToDate (day stamps).
    void SelectMISPerDay(const QString& AHotelCustomerNumberCSV, TDateTime AFromDate, TDateTime AToDate);
    // SoldRoom: the sold rooms of the period (day texts), in the HQPlus form when asked.
    void SelectSoldRoom(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate, bool AAsHQPlus);
    // The order-book lists: per sale, per company and per contact; no parameters.
    void SelectOrderBookSale();
    void SelectOrderBookCompany();
    void SelectOrderBookContact();
    // OTAInsight: the export for OTA Insight of the period (day stamps).
    void SelectForOTAInsight(const QString& AHotelNumberCSV, const QString& AHotelCustomerNumberCSV, TDateTime AFromDate,
                             TDateTime AToDate);

    // Runs the database's MIS generator on AState, inside its transaction (committing is the
    // caller's): DayProduct, SameVAT and GetVATFrom always; CalcMISFromDate and CalcMISToDate
    // as "yyyymmdd" only when above 0; CalcSystemDateOnly always; CalcOnlyChangedReservations
    // only when true. A parameter not set keeps the procedure's default. False, touching
    // nothing, without a state; database errors pass to the caller.
    static bool GenerateTurnoverMIS(TDbState* AState, bool ADayProduct, bool ASameVAT, int AGetVATFrom, TDateTime ACalcMISFromDate,
                                    bool CalcSystemDateOnly, bool CalcOnlyChangedReservations, TDateTime CalcMISToDate);

    // The product-turnover rows of a period: per product and, unless AIncludeAllFolios, per
    // reservation guest, the persons, rooms and price (booked from the system date on, actual
    // plus the line's package sum before), grouped by mpts. The period counts by MIS day
    // (APerArrivalDate), else by cancellation day (APerCancelDate), else by creation day.
    // An empty value-type set raises EConvertError. Writes the statement only.
    void SelectForProductTurnoverReport(TDateTime AFromDate, TDateTime AToDate, TMISValueTypes AValueTypeSet,
                                        const QString& AHotelCustomerNumberCSV, TMISProdTurnoverSort mpts, bool AInclVat,
                                        TReportOwnerReservation AOwnerReservationState, TReservationStatusSet Arss,
                                        const QString& ACustomerNumberCSV, const QString& AProductNumberCSV,
                                        bool APerArrivalDate, bool APerCancelDate, bool AIncludeAllFolios,
                                        bool AIncludeProvision, bool AIncludeHotelName);

    // The persons in halls per calendar day: MonthIdx, DayIdx and the sums Adult, Children1,
    // Children2 (actual plus booked) of the days AFromDate to AToDate, of the value types, of
    // the hotels (empty: all) and of the hall types; there must be one hall type and one value
    // type at least (EConvertError otherwise, before the statement changes). Writes the
    // statement only.
    void SelectForHallPaxReport(TDateTime AFromDate, TDateTime AToDate, TMISValueTypes AValueTypeSet,
                                const QString& AHotelCustomerNumberCSV, const QString& AHallTypeCSV);

    // --- turnover sums and the statistics selects. "Turnover" is the actual and booked amount
    // without package and VAT plus the actual and booked package without VAT, of the lines
    // whose account is in one of the turnover groups and whose hotel is in Customer.

    // The room turnover, package and VAT included, of the room types (value type 1, provision
    // lines counted) of one hotel in the days AFromDate to AToDate. An empty room-type list
    // raises EConvertError.
    static Currency GetLogiTurnover(const QString& ARoomTypeNumberCSV, TDateTime AFromDate, TDateTime AToDate, int AHotelCustomerNumber);
    // The turnover of the turnover groups of one hotel in the days AFromDate to AToDate; 0,
    // without a statement, for an empty list.
    static Currency GetTurnoverGroupTurnover(const QString& ATurnoverGroupCSV, int AHotelCustomerNumber, TDateTime AFromDate,
                                             TDateTime AToDate, bool AIncludeProvision);
    // The turnover of the turnover groups of one hotel and period, one row or a row per day
    // (DateStamp), country (CountryNumber) or purpose, guest type, segment or point of sale
    // (their SortNumber), in that order; rows without one come first. ALogi, given when the
    // lodging column is filled, changes nothing. Writes the statement only.
    void SelectForHoresta(const QString& ATurnoverGroupCSV, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate,
                          TGroupByType AGroupByType, bool ALogi, bool AIncludeProvision);
    // One row: NoOfRooms (actual and booked) and Turnover of the turnover groups.
    void SelectForHorestaSum(const QString& ATurnoverGroupCSV, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate,
                             bool AIncludeProvision);
    // Per hotel (HotelNumber, HotelCustomerNumber) and day the turnover of the groups, the
    // amount with package counted: the hotels of the list (a number without a hotel in
    // Customer reads nothing).
    void SelectForRevParReport(const QString& ATurnoverGroupCSV, const QString& AHotelCustomerNumberCSV, TDateTime AFromDate,
                               TDateTime AToDate, bool AIncludeProvision);
    // Room figures per day and segment (or point of sale with UsePOS) of one hotel number,
    // all with -1: rooms and the six amounts with and without package and VAT; lines of
    // segment 0 are left out.
    void SelectForPriceYourRoomReport(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, bool UsePOS, bool AIncludeProvision,
                                      TReportOwnerReservation AOwnerReservationState);
    // The amounts per day and value type of one reservation line of a hotel, with and without
    // package (VAT excluded): composed and prepared once, the reader sets the parameters
    // Ref and Guest (integers, through SetAsInteger) and opens it for each line.
    void SelectForTaveloReport(int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate, bool AIncludeProvision);

    // The actual figures of AValueType, row by row, of the days AStartDate to AEndDate and of
    // the same days twelve months before, with the columns and selections (comma lists) of
    // up to three different dimensions, ordered by DateStamp; two equal dimensions read no
    // rows. AHotelNumbers (hotel numbers) may be empty for all.
    void SelectMISReportData(TDateTime AStartDate, TDateTime AEndDate, TSelectValueType AHorzType, TSelectValueType AVertType,
                             TSelectValueType AGroupByType, const QString& AHorzSel, const QString& AVertSel,
                             const QString& AGroupBySel, TTurnType AValueType, const QString& AHotelNumbers,
                             TReportOwnerReservation AOwnerReservationState, bool AIncludeProvision);

private:
    // Sets the one-line select part (comment, then AExec), composes and prepares it.
    void PrepareProcedure(const QString& AMethod, const QString& AExec);
    void PrepareProcedure(const QString& AMethod, const QStringList& AExec);
    // The parameters the month report and its history share.
    void FillMonthReport(const QString& AHotelCustomerNumberCSV, const QString& AHotelNumberCSV, const QString& ASegmentNumberCSV,
                         TDateTime AFromDate, TDateTime AToDate, bool AInclVAT, bool AInclPackage, const QString& AMISValueType,
                         bool AInclCorrection);
};
