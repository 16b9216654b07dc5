#include "Units/statistics/MISTableFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QStringList>

namespace {

const QString DayFormat = QStringLiteral("yyyymmdd");
using StatisticsRoutineParts::ProvisionWareTypes;
constexpr int Cancelled = static_cast<int>(TReservationStatus::rsCancelled);
// The follow-up that logs a reservation's destruction: FollowUp.Type 5, SubType 3.
constexpr int LogReservation = 5;
constexpr int LogDestroyed = 3;
// ReservationAddress.AddressType of the guest's own address.
constexpr int GuestAddress = 1;

QString Day8(TDateTime ADate)
{
    return FormatDateTime(DayFormat, ADate);
}

// A number list of a caller as the statement takes it.
QString Numbers(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

// "DateStamp BETWEEN 'first' AND 'last'", both days included.
QString PeriodClause(TDateTime AStartDate, TDateTime AEndDate)
{
    return QStringLiteral("DateStamp BETWEEN '%1' AND '%2'").arg(Day8(AStartDate), Day8(AEndDate));
}

// The grouping's columns, the table it joins and what its GROUP BY names.
struct TGrouping {
    QString Columns;
    QString Join;
    QString GroupBy;
};

TGrouping GroupingOf(TMISProdTurnoverSort ASort)
{
    // By the grouping's ordinal: the table, its number and text columns and what it joins on.
    static const struct {
        const char* Table;
        const char* Number;
        const char* Text;
        const char* On;
    } groupings[] = {
        {"PensionTypes", "PensionTypeNumber", "Text", "Products.PensionTypeNumber"},
        {"ProductTypes", "ProductTypeNumber", "Text", "Products.ProductTypeNumber"},
        {"ProductSubTypes", "ProductSubTypeNumber", "Text", "Products.ProductSubTypeNumber"},
        {"PointOfSales", "Number", "Text", "Reservations.PointOfSale"},
        {"Segments", "Number", "Text", "Reservations.MarketSegment"},
        {"GuestTypes", "TypeNumber", "Text", "Reservations.GuestType"},
        {"PurposeCodes", "PurposeCodeNumber", "Text", "Reservations.PurposeCode"},
        // The reservation type has a number only.
        {"ReservationMain", "ReservationType", nullptr, nullptr},
        {"RoomTypes", "RoomTypeNumber", "Type", "MISTable.RoomTypeNumber"},
    };
    const auto& g = groupings[static_cast<int>(ASort)];
    const QString table = QString::fromLatin1(g.Table), number = QString::fromLatin1(g.Number);
    if (!g.Text)
        return {QStringLiteral("%1.%2 AS GroupProductNumber,").arg(table, number),
                QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %1.ReferenceNumber = Reservations.ReferenceNumber").arg(table),
                QStringLiteral("%1.%2").arg(table, number)};
    const QString text = QString::fromLatin1(g.Text);
    return {QStringLiteral("%1.%2 AS GroupProductNumber, %1.%3 AS GroupProductName,").arg(table, number, text),
            QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %1.%2 = %3").arg(table, number, QString::fromLatin1(g.On)),
            QStringLiteral("%1.%2, %1.%3").arg(table, number, text)};
}

// The date of the first log entry of a reservation's destruction, of the guest row or, with
// AHead, of the head row (guest 0).
QStringList CancellationMoment(bool AHead)
{
    return {QStringLiteral("      (SELECT TOP 1 f.Date FROM ReservationFollowUpXTab rfx WITH (NOLOCK)"),
            QStringLiteral("        INNER JOIN FollowUp f WITH (NOLOCK) ON f.FollowUpNumber = rfx.FollowUpNumber"),
            QStringLiteral("        AND type = %1").arg(LogReservation),
            QStringLiteral("        AND SubType = %1").arg(LogDestroyed),
            QStringLiteral("        WHERE rfx.ReferenceNumber = Reservations.ReferenceNumber"),
            AHead ? QStringLiteral("        AND RFX.GuestNumber = 0") : QStringLiteral("        AND rfx.GuestNumber = Reservations.GuestNumber"),
            QStringLiteral("        ORDER BY f.FollowUpNumber)")};
}

}   // namespace

void TMISTableFX::OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, bool AIncludeProvision, TMISValueTypes MISValueTypes,
                                   const QString& AHotelCustomerNumberCSV, TReportOwnerReservation AOwnerReservationState,
                                   const QString& ARoomTypeCSV)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelCustomerNumberCSV);
    const QString roomTypes = Numbers(ARoomTypeCSV);
    SelectSQL().Add(this, QStringLiteral("OpenBetweenDates"), QStringLiteral("SELECT MISTableView.* FROM MISTableView WITH (NOLOCK)"));
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(PeriodClause(AStartDate, AEndDate));
    const bool allHotels = hotels.IsEmpty() || (hotels.Count() == 1 && hotels.Contains(-1));
    if (!allHotels)
        where.Add(QStringLiteral("AND HotelCustomerNumber IN (%1)").arg(hotels.CSV()));
    if (!MISValueTypes.IsEmpty())
        where.Add(QStringLiteral("AND ValueType IN ") + MISValueTypeList(MISValueTypes));
    if (AOwnerReservationState != TReportOwnerReservation::rorIncluded)
        where.Add(QStringLiteral("AND OwnerReservation = %1").arg(static_cast<int>(AOwnerReservationState)));
    if (!roomTypes.isEmpty())
        where.Add(QStringLiteral("AND RoomTypeNumber IN (%1)").arg(roomTypes));
    if (!AIncludeProvision)
        where.Add(QStringLiteral("AND ISNULL(MISTableView.WareType, 0) NOT IN ") + ProvisionWareTypes);
    where.EndUpdate();
    Open();
}

void TMISTableFX::OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, bool AIncludeProvision, TMISValueTypes MISValueTypes,
                                   int AHotelCustomerNumber, TReportOwnerReservation AOwnerReservationState,
                                   const QString& ARoomTypeCSV)
{
    OpenBetweenDates(AStartDate, AEndDate, AIncludeProvision, MISValueTypes, QString::number(AHotelCustomerNumber),
                     AOwnerReservationState, ARoomTypeCSV);
}

void TMISTableFX::PrepareProcedure(const QString& AMethod, const QString& AExec)
{
    PrepareProcedure(AMethod, QStringList{AExec});
}

void TMISTableFX::PrepareProcedure(const QString& AMethod, const QStringList& AExec)
{
    SetPrepared(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, AMethod, AExec.first());
    for (int i = 1; i < AExec.size(); ++i)
        sql.Add(AExec.at(i));
    sql.EndUpdate();
    CreateSQL();
    PrepareStatement();
}

void TMISTableFX::SelectHotelManagerSegments(const QString& ARunDate, const QString& AHotelNumberStr, bool Aooo,
                                             bool AIncludeDaymeeting, bool AInclVat, bool AInclPackage, bool AInclKorr,
                                             TReportOwnerReservation AReportOwnerReservation, bool AInclNUL, bool AInclEmpty,
                                             bool AIncludeProvision)
{
    PrepareProcedure(QStringLiteral("SelectHotelManagerSegments"),
                     QStringLiteral("EXEC HotelmanagerSegments2 :rundate, :HotelNumberStr, "
                                    ":InclVat, :InclPackage, :inclKorr, :ooo, :incldaymeeting, :AReportOwnerReservation, :AInclNUL, "
                                    ":AInclEmpty, :AIncludeProvision"));
    ParamByName(QStringLiteral("rundate")).SetAsString(ARunDate);
    ParamByName(QStringLiteral("HotelNumberStr")).SetAsString(AHotelNumberStr);
    ParamByName(QStringLiteral("ooo")).SetAsBoolean(Aooo);
    ParamByName(QStringLiteral("incldaymeeting")).SetAsBoolean(AIncludeDaymeeting);
    ParamByName(QStringLiteral("InclVat")).SetAsBoolean(AInclVat);
    ParamByName(QStringLiteral("InclPackage")).SetAsBoolean(AInclPackage);
    ParamByName(QStringLiteral("inclKorr")).SetAsBoolean(AInclKorr);
    ParamByName(QStringLiteral("AReportOwnerReservation")).SetAsInteger(static_cast<int>(AReportOwnerReservation));
    ParamByName(QStringLiteral("AInclNUL")).SetAsBoolean(AInclNUL);
    ParamByName(QStringLiteral("AInclEmpty")).SetAsBoolean(AInclEmpty);
    ParamByName(QStringLiteral("AIncludeProvision")).SetAsBoolean(AIncludeProvision);
}

void TMISTableFX::SelectOfficeHotelManager(int AYear, const QString& AHotelNumberStr, bool AInclVat, bool AInclPackage,
                                           bool AGroupBySegment, const QString& ASegmentCSV, bool AIncludeProvision)
{
    PrepareProcedure(QStringLiteral("OfficeHotelManager"),
                     QStringLiteral("EXEC OfficeHotelManager :AYear, :AHotelNumberStr, :AInclVat, :AInclPackage, :AGroupBySegment, "
                                    ":ASegmentCSV, :AIncludeProvision"));
    ParamByName(QStringLiteral("AYear")).SetAsInteger(AYear);
    ParamByName(QStringLiteral("AHotelNumberStr")).SetAsString(AHotelNumberStr);
    ParamByName(QStringLiteral("AInclVat")).SetAsBoolean(AInclVat);
    ParamByName(QStringLiteral("AInclPackage")).SetAsBoolean(AInclPackage);
    ParamByName(QStringLiteral("AGroupBySegment")).SetAsBoolean(AGroupBySegment);
    ParamByName(QStringLiteral("ASegmentCSV")).SetAsString(ASegmentCSV);
    ParamByName(QStringLiteral("AIncludeProvision")).SetAsBoolean(AIncludeProvision);
}

void TMISTableFX::SelectForMISMonthReport(const QString& AHotelCustomerNumberCSV, const QString& AHotelNumberCSV,
                                          const QString& ASegmentNumberCSV, TDateTime AFromDate, TDateTime AToDate, bool AInclVAT,
                                          bool AInclPackage, const QString& AMISValueType, bool AInclCorrection)
{
    PrepareProcedure(QStringLiteral("SelectForMISMonthReport"),
                     QStringLiteral("EXEC MISMonthReport :AHotelCustomerNumberCSV, :AHotelNumberCSV, :ASegmentNumberCSV,:AFromDate, "
                                    ":AToDate, :AInclVAT, :AInclPackage, :AMISValueType, :AInclCorrection"));
    FillMonthReport(AHotelCustomerNumberCSV, AHotelNumberCSV, ASegmentNumberCSV, AFromDate, AToDate, AInclVAT, AInclPackage, AMISValueType,
                    AInclCorrection);
}

void TMISTableFX::SelectForMISMonthReportHistory(const QString& AHotelCustomerNumberCSV, const QString& AHotelNumberCSV,
                                                 const QString& ASegmentNumberCSV, TDateTime ARunDate, TDateTime AFromDate,
                                                 TDateTime AToDate, bool AInclVAT, bool AInclPackage, const QString& AMISValueType,
                                                 bool AInclCorrection)
{
    PrepareProcedure(QStringLiteral("SelectForMISMonthReportHistory"),
                     QStringLiteral("EXEC MISMonthReportHistory :AHotelCustomerNumberCSV, :AHotelNumberCSV, :ASegmentNumberCSV,"
                                    ":ARunDate, :AFromDate, :AToDate, :AInclVAT, :AInclPackage, :AMISValueType, :AInclCorrection"));
    FillMonthReport(AHotelCustomerNumberCSV, AHotelNumberCSV, ASegmentNumberCSV, AFromDate, AToDate, AInclVAT, AInclPackage, AMISValueType,
                    AInclCorrection);
    ParamByName(QStringLiteral("ARunDate")).SetAsDateTime(DateOf(ARunDate));
}

void TMISTableFX::FillMonthReport(const QString& AHotelCustomerNumberCSV, const QString& AHotelNumberCSV, const QString& ASegmentNumberCSV,
                                  TDateTime AFromDate, TDateTime AToDate, bool AInclVAT, bool AInclPackage, const QString& AMISValueType,
                                  bool AInclCorrection)
{
    ParamByName(QStringLiteral("AHotelCustomerNumberCSV")).SetAsString(AHotelCustomerNumberCSV);
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(AHotelNumberCSV);
    ParamByName(QStringLiteral("ASegmentNumberCSV")).SetAsString(ASegmentNumberCSV);
    ParamByName(QStringLiteral("AFromDate")).SetAsDateTime(DateOf(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsDateTime(DateOf(AToDate));
    ParamByName(QStringLiteral("AInclVAT")).SetAsBoolean(AInclVAT);
    ParamByName(QStringLiteral("AInclPackage")).SetAsBoolean(AInclPackage);
    ParamByName(QStringLiteral("AMISValueType")).SetAsString(AMISValueType);
    ParamByName(QStringLiteral("AInclCorrection")).SetAsBoolean(AInclCorrection);
}

void TMISTableFX::SelectForMISDeletedReport(const QString& AHotelCustomerNumberCSV, const QString& ASegmentNumberCSV,
                                            const QString& ACountryNumberCSV, const QString& ARefNumberCSV,
                                            TReservationStatusSet AResStatusSet, TDateTime AFromDate, TDateTime AToDate,
                                            bool AInclVAT, bool AInclPackage, bool AInclFolioAmount, bool ABasedOnArrival,
                                            bool AIncludeProvision, bool AExcludeRefNumbers)
{
    PrepareProcedure(QStringLiteral("MISDeletedReport"),
                     QStringLiteral("EXEC MISDeletedReport :AHotelCustomerNumberCSV, :ASegmentNumberCSV,:ACountryNumberCSV, "
                                    ":ARefNumberCSV, :AResStatusCSV, :AFromDate, :AToDate, :AInclVAT, :AInclPackage, "
                                    ":AInclFolioAmount,:ABasedOnArrival, :AIncludeProvision, :AExcludeRefNumbers"));
    ParamByName(QStringLiteral("AHotelCustomerNumberCSV")).SetAsString(AHotelCustomerNumberCSV);
    ParamByName(QStringLiteral("ASegmentNumberCSV")).SetAsString(ASegmentNumberCSV);
    ParamByName(QStringLiteral("ACountryNumberCSV")).SetAsString(ACountryNumberCSV);
    ParamByName(QStringLiteral("ARefNumberCSV")).SetAsString(ARefNumberCSV);
    ParamByName(QStringLiteral("AResStatusCSV")).SetAsString(TString::SetToCSV(AResStatusSet));
    ParamByName(QStringLiteral("AFromDate")).SetAsDateTime(DateOf(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsDateTime(DateOf(AToDate));
    ParamByName(QStringLiteral("AInclVAT")).SetAsBoolean(AInclVAT);
    ParamByName(QStringLiteral("AInclPackage")).SetAsBoolean(AInclPackage);
    ParamByName(QStringLiteral("AInclFolioAmount")).SetAsBoolean(AInclFolioAmount);
    ParamByName(QStringLiteral("ABasedOnArrival")).SetAsBoolean(ABasedOnArrival);
    ParamByName(QStringLiteral("AIncludeProvision")).SetAsBoolean(AIncludeProvision);
    ParamByName(QStringLiteral("AExcludeRefNumbers")).SetAsBoolean(AExcludeRefNumbers);
}

void TMISTableFX::SelectForWeeklyReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelCustomerNumberCSV, bool AInclVAT,
                                        bool AInclPackage, bool AIncludeProvision, bool AIncludeCorrections, bool ABudget)
{
    PrepareProcedure(QStringLiteral("SelectForWeeklyReport"),
                     QStringLiteral("EXEC KeyFigureReport :AHotelCustomerNumberCSV, :AFromDate, :AToDate, :AInclVAT, :AInclPackage, "
                                    ":AIncludeProvision, :AInclCorrection, :ABudget"));
    ParamByName(QStringLiteral("AFromDate")).SetAsString(Day8(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsString(Day8(AToDate));
    ParamByName(QStringLiteral("AHotelCustomerNumberCSV")).SetAsString(AHotelCustomerNumberCSV);
    ParamByName(QStringLiteral("AInclVAT")).SetAsBoolean(AInclVAT);
    ParamByName(QStringLiteral("AInclPackage")).SetAsBoolean(AInclPackage);
    ParamByName(QStringLiteral("AIncludeProvision")).SetAsBoolean(AIncludeProvision);
    ParamByName(QStringLiteral("AInclCorrection")).SetAsBoolean(AIncludeCorrections);
    ParamByName(QStringLiteral("ABudget")).SetAsBoolean(ABudget);
}

void TMISTableFX::SelectRevenue(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate)
{
    PrepareProcedure(QStringLiteral("SelectRevenue"), QStringLiteral("EXEC Revenue :AHotelNumberStr, :AStartDate, :AEndDate"));
    ParamByName(QStringLiteral("AHotelNumberStr")).SetAsString(AHotelNumberCSV);
    ParamByName(QStringLiteral("AStartDate")).SetAsString(Day8(AFromDate));
    ParamByName(QStringLiteral("AEndDate")).SetAsString(Day8(AToDate));
}

void TMISTableFX::SelectMISPerDay(const QString& AHotelCustomerNumberCSV, TDateTime AFromDate, TDateTime AToDate)
{
    PrepareProcedure(QStringLiteral("SelectMISPerDay"),
                     QStringLiteral("EXEC MISBookedPerDay :AFromDate, :AToDate, :AHotelCustomerNumberCSV"));
    ParamByName(QStringLiteral("AHotelCustomerNumberCSV")).SetAsString(AHotelCustomerNumberCSV);
    ParamByName(QStringLiteral("AFromDate")).SetAsDateTime(DateOf(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsDateTime(DateOf(AToDate) + 1);
}

void TMISTableFX::SelectSoldRoom(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate, bool AAsHQPlus)
{
    PrepareProcedure(QStringLiteral("SelectSoldRoom"), QStringLiteral("EXEC SoldRoom :AHotelNumberStr, :AStartDate, :AEndDate, :AAsHQPlus"));
    ParamByName(QStringLiteral("AHotelNumberStr")).SetAsString(AHotelNumberCSV);
    ParamByName(QStringLiteral("AStartDate")).SetAsString(Day8(AFromDate));
    ParamByName(QStringLiteral("AEndDate")).SetAsString(Day8(AToDate));
    ParamByName(QStringLiteral("AAsHQPlus")).SetAsBoolean(AAsHQPlus);
}

void TMISTableFX::SelectOrderBookSale()
{
    PrepareProcedure(QStringLiteral("SelectOrderBookSale"), QStringLiteral("EXEC OrderBookSaleReport"));
}

void TMISTableFX::SelectOrderBookCompany()
{
    PrepareProcedure(QStringLiteral("SelectOrderBookCompany"), QStringLiteral("EXEC OrderBookCompanyReport"));
}

void TMISTableFX::SelectOrderBookContact()
{
    PrepareProcedure(QStringLiteral("SelectOrderBookContact"), QStringLiteral("EXEC OrderBookContactReport"));
}

void TMISTableFX::SelectForOTAInsight(const QString& AHotelNumberCSV, const QString& AHotelCustomerNumberCSV, TDateTime AFromDate,
                                      TDateTime AToDate)
{
    PrepareProcedure(QStringLiteral("SelectForOTAInsight"),
                     QStringLiteral("EXEC OTAInsight :AHotelNumberCSV, :AHotelCustomerNumberCSV, :AFromDate, :AToDate"));
    ParamByName(QStringLiteral("AHotelNumberCSV")).SetAsString(AHotelNumberCSV);
    ParamByName(QStringLiteral("AHotelCustomerNumberCSV")).SetAsString(AHotelCustomerNumberCSV);
    ParamByName(QStringLiteral("AFromDate")).SetAsDateTime(DateOf(AFromDate));
    ParamByName(QStringLiteral("AToDate")).SetAsDateTime(DateOf(AToDate));
}

bool TMISTableFX::GenerateTurnoverMIS(TDbState* AState, bool ADayProduct, bool ASameVAT, int AGetVATFrom, TDateTime ACalcMISFromDate,
                                      bool CalcSystemDateOnly, bool CalcOnlyChangedReservations, TDateTime CalcMISToDate)
{
    if (!AState)
        return false;
    // Freed on every path, an exception's too.
    TExtStoredProc sp(nullptr, QStringLiteral("GenerateTurnoverMIS"), AState);
    sp.ParamByName(QStringLiteral("DayProduct")).SetAsBoolean(ADayProduct);
    sp.ParamByName(QStringLiteral("SameVAT")).SetAsBoolean(ASameVAT);
    sp.ParamByName(QStringLiteral("GetVATFrom")).SetAsInteger(AGetVATFrom);
    if (ACalcMISFromDate > 0)
        sp.ParamByName(QStringLiteral("CalcMISFromDate")).SetAsString(Day8(ACalcMISFromDate));
    sp.ParamByName(QStringLiteral("CalcSystemDateOnly")).SetAsBoolean(CalcSystemDateOnly);
    if (CalcOnlyChangedReservations)
        sp.ParamByName(QStringLiteral("CalcOnlyChangedReservations")).SetAsBoolean(true);
    if (CalcMISToDate > 0)
        sp.ParamByName(QStringLiteral("CalcMISToDate")).SetAsString(Day8(CalcMISToDate));
    sp.ExecProc();
    return true;
}

void TMISTableFX::SelectForProductTurnoverReport(TDateTime AFromDate, TDateTime AToDate, TMISValueTypes AValueTypeSet,
                                                 const QString& AHotelCustomerNumberCSV, TMISProdTurnoverSort mpts, bool AInclVat,
                                                 TReportOwnerReservation AOwnerReservationState, TReservationStatusSet Arss,
                                                 const QString& ACustomerNumberCSV, const QString& AProductNumberCSV,
                                                 bool APerArrivalDate, bool APerCancelDate, bool AIncludeAllFolios,
                                                 bool AIncludeProvision, bool AIncludeHotelName)
{
    const QString hotels = Numbers(AHotelCustomerNumberCSV);
    const QString customers = Numbers(ACustomerNumberCSV);
    const QString products = Numbers(AProductNumberCSV);
    const bool reservations = !AIncludeAllFolios;
    const TGrouping grouping = GroupingOf(mpts);
    const QString createDay = QStringLiteral("CONVERT(CHAR(8), Reservations.ReservationCreateDate, 112)");
    const QString from = Day8(AFromDate), to = Day8(AToDate);

    QStringList sql;
    sql << QStringLiteral("/*TMISTableFX.SelectForProductTurnoverReport*/SELECT")
        << QStringLiteral("Products.ProductName, Products.Description,");
    if (reservations)
        sql << QStringLiteral("Reservations.ReferenceNumber, Reservations.GuestNumber,");
    sql << grouping.Columns
        << QStringLiteral("SUM(MISTable.ActualAdult + MISTable.BookedAdult + MISTable.ActualChildren1 + MISTable.BookedChildren1 + "
                          "MISTable.ActualChildren2 + MISTable.BookedChildren2) AS Pax,")
        << QStringLiteral("SUM(MISTable.ActualAdult + MISTable.BookedAdult) AS Adult,")
        << QStringLiteral("SUM(MISTable.ActualChildren1 + MISTable.BookedChildren1) AS Children1,")
        << QStringLiteral("SUM(MISTable.ActualChildren2 + MISTable.BookedChildren2) AS Children2,")
        << QStringLiteral("SUM(MISTable.ActualNumberOfRooms + MISTable.BookedNumberOfRooms) AS Rooms,")
        << QStringLiteral("CASE WHEN dbo.MISTable.DateStamp >= System.SystemDate THEN");
    // Booked days sum the same parts as past days: the price and the package share of its
    // product-ware link (booked packages are the link's BookedPackage).
    if (AInclVat)
        sql << QStringLiteral("  SUM(MISTable.BookedPrice + ISNULL(MISTablePackSum.PackageSum, 0))") << QStringLiteral("ELSE")
            << QStringLiteral("  SUM(MISTable.ActualPrice + ISNULL(MISTablePackSum.PackageSum, 0))");
    else
        sql << QStringLiteral("  SUM(MISTable.BookedPrice - MISTable.BookedVatOfPrice + ISNULL(MISTablePackSum.PackageSum, 0) - "
                              "ISNULL(MISTablePackSum.PackageVatOfSum, 0))")
            << QStringLiteral("ELSE")
            << QStringLiteral("  SUM(MISTable.ActualPrice - MISTable.ActualVatOfPrice + ISNULL(MISTablePackSum.PackageSum, 0) - "
                              "ISNULL(MISTablePackSum.PackageVatOfSum, 0))");
    sql << QStringLiteral("END AS Price,");
    if (reservations) {
        const QString firstLink = QStringLiteral("FROM ReservationRoomlineXtab rrx WITH (NOLOCK) WHERE rrx.ReferenceNumber = "
                                                 "Reservations.ReferenceNumber AND rrx.GuestNumber = Reservations.GuestNumber");
        sql << QStringLiteral("(SELECT TOP 1 rrx.LineNumber %1 ORDER BY rrx.LineNumber) AS LineNumber,").arg(firstLink)
            << QStringLiteral("CASE WHEN Reservations.GuestNumber = 0 THEN")
            << QStringLiteral("  (SELECT TOP 1 dbo.IsDayRoom(rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, rl.DepartureTime, "
                              "MISTable.DateStamp) FROM ReservationRoomlineXtab rrx WITH (NOLOCK)")
            << QStringLiteral("    INNER JOIN ReservationRoomline rl WITH (NOLOCK) ON rl.LineNumber = rrx.LineNumber")
            << QStringLiteral("    WHERE rrx.ReferenceNumber = Reservations.ReferenceNumber AND rrx.GuestNumber = Reservations.GuestNumber "
                              "ORDER BY rrx.LineNumber)")
            << QStringLiteral("ELSE")
            << QStringLiteral("  dbo.IsDayRoom(Reservations.ArrivalDate, Reservations.ArrivalTime, Reservations.DepartureDate, "
                              "Reservations.DepartureTime, MISTable.DateStamp)")
            << QStringLiteral("END AS IsDayRoom,");
    }
    sql << (APerArrivalDate ? QStringLiteral("MISTable.DateStamp,") : createDay + QStringLiteral(" AS DateStamp,"))
        << QStringLiteral("MISTable.ProductNumber");
    if (AIncludeHotelName)
        sql << QStringLiteral(", Customer.LastName");

    sql << QStringLiteral("FROM MISTable WITH (NOLOCK)")
        << QStringLiteral("LEFT OUTER JOIN Products WITH (NOLOCK) ON MISTable.ProductNumber = Products.ProductNumber");
    if (reservations)
        sql << QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = MISTable.ReferenceNumber")
            << QStringLiteral("  AND Reservations.GuestNumber = MISTable.GuestNumber")
            << QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab WITH (NOLOCK) ON ReservationAddressXTab.ReferenceNumber = "
                              "Reservations.ReferenceNumber")
            << QStringLiteral("  AND ReservationAddressXTab.GuestNumber = Reservations.GuestNumber")
            << QStringLiteral("LEFT OUTER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = "
                              "ReservationAddressXTab.AddressNumber");
    sql << grouping.Join
        << QStringLiteral("LEFT OUTER JOIN MISTablePackSum WITH (NOLOCK) ON MISTablePackSum.ProductWareLinkNumber = "
                          "MISTable.ProductWareLinkNumber")
        << QStringLiteral("  AND MISTable.IsPackage = 0") << QStringLiteral("LEFT OUTER JOIN System WITH (NOLOCK) ON 1=1");
    if (AIncludeHotelName)
        sql << QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = MISTable.HotelCustomerNumber");

    sql << QStringLiteral("WHERE 1=1");
    if (APerArrivalDate) {
        sql << QStringLiteral("AND MISTable.DateStamp >= '%1'").arg(from) << QStringLiteral("AND MISTable.DateStamp <= '%1'").arg(to);
    } else if (APerCancelDate) {
        sql << QStringLiteral("AND") << QStringLiteral("  CASE WHEN Reservations.Status = %1 THEN").arg(Cancelled)
            << QStringLiteral("    ISNULL(") << CancellationMoment(false) << QStringLiteral("    ,") << CancellationMoment(true)
            << QStringLiteral("    )") << QStringLiteral("  END")
            << QStringLiteral("  BETWEEN '%1 00:00:00.000' AND '%2 23:59:59.997'").arg(from, to);
    } else {
        sql << QStringLiteral("AND %1 >= '%2'").arg(createDay, from) << QStringLiteral("AND %1 <= '%2'").arg(createDay, to);
    }
    if (reservations && customers.isEmpty())
        sql << QStringLiteral("AND ReservationAddress.AddressType = %1").arg(GuestAddress);
    sql << QStringLiteral("AND MISTable.ValueType IN (%1)").arg(TString::SetToCSV(AValueTypeSet));
    if (!hotels.isEmpty())
        sql << QStringLiteral("AND MISTable.HotelCustomerNumber IN (%1)").arg(hotels);
    if (AOwnerReservationState != TReportOwnerReservation::rorIncluded)
        sql << QStringLiteral("AND MISTable.OwnerReservation = %1").arg(static_cast<int>(AOwnerReservationState));
    if (reservations) {
        if (!Arss.IsEmpty())
            sql << QStringLiteral("AND Reservations.Status IN (%1)").arg(TString::SetToCSV(Arss));
        sql << QStringLiteral("AND Reservations.ReferenceNumber > 0");
        if (!customers.isEmpty())
            sql << QStringLiteral("AND ReservationAddress.Link IN (%1)").arg(customers);
    }
    if (!products.isEmpty())
        sql << QStringLiteral("AND MISTable.ProductNumber IN (%1)").arg(products);
    sql << QStringLiteral("AND MISTable.ProductNumber IS NOT NULL");
    if (!AIncludeProvision)
        sql << QStringLiteral("AND ISNULL(MISTable.WareType, 0) NOT IN ") + ProvisionWareTypes;

    if (reservations)
        sql << QStringLiteral("GROUP BY MISTable.ProductNumber, Products.ProductName, Products.Description, Reservations.ReferenceNumber, "
                              "Reservations.GuestNumber, Reservations.ArrivalDate, Reservations.ArrivalTime, Reservations.DepartureDate, "
                              "Reservations.DepartureTime, MISTable.DateStamp, Reservations.Status, System.SystemDate, ");
    else
        sql << QStringLiteral("GROUP BY MISTable.ProductNumber, Products.ProductName, Products.Description, MISTable.DateStamp, "
                              "System.SystemDate, ");
    if (AIncludeHotelName)
        sql << QStringLiteral("Customer.LastName,");
    if (!APerArrivalDate)
        sql << createDay + QLatin1Char(',');
    sql << grouping.GroupBy;
    if (reservations)
        sql << QStringLiteral("ORDER BY Reservations.ReferenceNumber, Reservations.GuestNumber");

    TStringListFX& select = SelectSQL();
    select.BeginUpdate();
    select.Clear();
    for (const QString& line : sql)
        select.Add(line);
    select.EndUpdate();
}

void TMISTableFX::SelectForHallPaxReport(TDateTime AFromDate, TDateTime AToDate, TMISValueTypes AValueTypeSet,
                                         const QString& AHotelCustomerNumberCSV, const QString& AHallTypeCSV)
{
    const QString hotels = Numbers(AHotelCustomerNumberCSV);
    const QString hallTypes = Numbers(AHallTypeCSV);
    // The server refuses an empty IN list; so does this select, before anything is written.
    if (hallTypes.isEmpty())
        throw EConvertError(QStringLiteral("SelectForHallPaxReport: no hall type"));
    QStringList sql;
    sql << QStringLiteral("/*TMISTableFX.SelectForHallPaxReport*/SELECT DATEPART(MONTH, DateStamp) AS MonthIdx, DATEPART(DAY, DateStamp) AS DayIdx,")
        << QStringLiteral("SUM(ISNULL(ActualAdult, 0)) + SUM(ISNULL(BookedAdult, 0)) AS Adult,")
        << QStringLiteral("SUM(ISNULL(ActualChildren1, 0)) + SUM(ISNULL(BookedChildren1, 0)) AS Children1,")
        << QStringLiteral("SUM(ISNULL(ActualChildren2, 0)) + SUM(ISNULL(BookedChildren2, 0)) AS Children2")
        << QStringLiteral("FROM MISTableView WITH (NOLOCK)")
        << QStringLiteral("WHERE ") + PeriodClause(AFromDate, AToDate);
    if (!hotels.isEmpty())
        sql << QStringLiteral("AND HotelCustomerNumber IN (%1)").arg(hotels);
    sql << QStringLiteral("AND ValueType IN (%1)").arg(TString::SetToCSV(AValueTypeSet))
        << QStringLiteral("AND RoomTypeNumber IN (%1)").arg(hallTypes)
        << QStringLiteral("GROUP BY DATEPART(MONTH, DateStamp), DATEPART(DAY, DateStamp)");
    TStringListFX& select = SelectSQL();
    select.BeginUpdate();
    select.Clear();
    for (const QString& line : sql)
        select.Add(line);
    select.EndUpdate();
}
