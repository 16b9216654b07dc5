#include "Units/statistics/MISTableFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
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

// A number list that goes between "IN (" and ")": the server refuses an empty one, and so
// does the select, before anything is written.
QString ListNumbers(const QString& ACSV, const QString& AMethod, const QString& AWhat)
{
    const QString numbers = Numbers(ACSV);
    if (numbers.isEmpty())
        throw EConvertError(QStringLiteral("%1: no %2").arg(AMethod, AWhat));
    return numbers;
}

// The ordinals of a value-type set as an IN list takes them; the empty set raises.
QString ValueTypeNumbers(TMISValueTypes ATypes, const QString& AMethod)
{
    if (ATypes.IsEmpty())
        throw EConvertError(QStringLiteral("%1: no value type").arg(AMethod));
    return TString::SetToCSV(ATypes);
}

// Replaces the select part by the lines, in one change.
void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    AList.Clear();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

// The sums of MISTableView's columns added, "SUM(MISTableView.a)+SUM(MISTableView.b)".
QString SumsOf(const QStringList& AColumns)
{
    QStringList sums;
    for (const QString& column : AColumns)
        sums << QStringLiteral("SUM(MISTableView.%1)").arg(column);
    return sums.join(QLatin1Char('+'));
}

// The turnover: the actual and the booked amount without package and VAT and the actual and
// the booked package without VAT.
const QStringList TurnoverColumns{QStringLiteral("ActualPriceExPackageExVat"), QStringLiteral("ActualOnlyPackageExVat"),
                                  QStringLiteral("BookedPriceExPackageExVat"), QStringLiteral("BookedOnlyPackageExVat")};
// The same four, the amounts first and then the packages.
const QStringList TurnoverColumnsByKind{QStringLiteral("ActualPriceExPackageExVat"), QStringLiteral("BookedPriceExPackageExVat"),
                                        QStringLiteral("ActualOnlyPackageExVat"), QStringLiteral("BookedOnlyPackageExVat")};
// The provision clause; built on use, as the list it names is another unit's constant.
QString ProvisionCondition()
{
    return QStringLiteral("AND ISNULL(MISTableView.WareType, 0) NOT IN ") + ProvisionWareTypes;
}

// The sources of a turnover-group sum: the lines whose account is in one of the groups and
// whose hotel is a customer.
QStringList TurnoverGroupSources(const QString& AGroups)
{
    return {QStringLiteral("FROM MISTableView WITH (NOLOCK)"),
            QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON MISTableView.AccountNumber = Accounts.AccountNumber"),
            QStringLiteral("  AND Accounts.TurnoverGroupNumber IN (%1)").arg(AGroups),
            QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = MISTableView.HotelCustomerNumber")};
}

// The days and the one hotel of a turnover-group sum, and its provision condition.
QStringList TurnoverGroupConditions(const QString& AFirst, const QString& ALast, int AHotelCustomerNumber, bool AIncludeProvision)
{
    QStringList lines{QStringLiteral("WHERE MISTableView.DateStamp >= '%1'").arg(AFirst),
                      QStringLiteral("AND MISTableView.DateStamp <= '%1'").arg(ALast),
                      QStringLiteral("AND ISNULL(MISTableView.HotelCustomerNumber, -1) = %1").arg(AHotelCustomerNumber)};
    if (!AIncludeProvision)
        lines << ProvisionCondition();
    return lines;
}

// The turnover of the turnover groups of one hotel and period, by the group column when
// there is one: the statement the national statistics' sum and its select share.
QStringList TurnoverGroupStatement(const QString& AComment, const QString& AGroups, int AHotelCustomerNumber, TDateTime AFromDate,
                                   TDateTime AToDate, bool AIncludeProvision, const QString& AGroupColumn,
                                   const QStringList& AGroupJoins)
{
    QStringList sql{AComment + QStringLiteral("SELECT") + (AGroupColumn.isEmpty() ? QString() : QLatin1Char(' ') + AGroupColumn + QLatin1Char(',')),
                    SumsOf(TurnoverColumns) + QStringLiteral(" AS Turnover")};
    sql << TurnoverGroupSources(AGroups) << AGroupJoins
        << TurnoverGroupConditions(Day8(AFromDate), Day8(AToDate), AHotelCustomerNumber,
                                   AIncludeProvision);
    if (!AGroupColumn.isEmpty())
        sql << QStringLiteral("GROUP BY ") + AGroupColumn << QStringLiteral("ORDER BY ") + AGroupColumn;
    return sql;
}

// The statistics' grouping: the column (empty for none) and the tables it joins.
struct TStatisticsGrouping {
    QString Column;
    QStringList Joins;
};

TStatisticsGrouping StatisticsGroupingOf(MISTableFX::TGroupByType AGroupBy)
{
    const QStringList reservation{
        QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = MISTableView.ReferenceNumber"),
        QStringLiteral("  AND Reservations.GuestNumber = MISTableView.GuestNumber")};
    // A code table of the reservation, grouped by its sort number.
    const auto code = [&reservation](const char* ATable, const char* AKey, const char* AReservationColumn) {
        const QString table = QString::fromLatin1(ATable);
        return TStatisticsGrouping{table + QStringLiteral(".SortNumber"),
                                   reservation + QStringList{QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %1.%2 = Reservations.%3")
                                                                 .arg(table, QString::fromLatin1(AKey), QString::fromLatin1(AReservationColumn))}};
    };
    using enum MISTableFX::TGroupByType;
    switch (AGroupBy) {
    case gbtNone: break;
    case gbtPurpose: return code("PurposeCodes", "PurposeCodeNumber", "PurposeCode");
    case gbtDay: return {QStringLiteral("MISTableView.DateStamp"), {}};
    case gbtCountry:
        return {QStringLiteral("ReservationAddress.CountryNumber"),
                {QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab WITH (NOLOCK) ON ReservationAddressXTab.ReferenceNumber = "
                                "MISTableView.ReferenceNumber"),
                 QStringLiteral("  AND ReservationAddressXTab.GuestNumber = MISTableView.GuestNumber"),
                 QStringLiteral("  AND ReservationAddressXTab.AddressTypeNumber = %1").arg(GuestAddress),
                 QStringLiteral("LEFT OUTER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = "
                                "ReservationAddressXtab.AddressNumber")}};
    case gbtGuestType: return code("GuestTypes", "TypeNumber", "GuestType");
    case gbtSegments: return code("Segments", "Number", "MarketSegment");
    case gbtPointOfSales: return code("PointOfSales", "Number", "PointOfSale");
    }
    return {};
}

// The one currency value "Turnover" of a sum statement, run on a data class of its own on
// the default state; an empty sum reads 0.
Currency TurnoverOf(const QStringList& ASQL)
{
    TExtQuery query(nullptr, TXState::GetDefaultState());
    SetLines(query.SelectSQL(), ASQL);
    query.Open();
    const TField* turnover = query.FieldByName(QStringLiteral("Turnover"));
    return query.IsEmpty() || turnover->IsNull() ? Currency(0) : turnover->AsCurrency();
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
    const QString valueTypes = ValueTypeNumbers(AValueTypeSet, QStringLiteral("SelectForProductTurnoverReport"));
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
    sql << QStringLiteral("AND MISTable.ValueType IN (%1)").arg(valueTypes);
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
    SetLines(SelectSQL(), sql);
}

void TMISTableFX::SelectForHallPaxReport(TDateTime AFromDate, TDateTime AToDate, TMISValueTypes AValueTypeSet,
                                         const QString& AHotelCustomerNumberCSV, const QString& AHallTypeCSV)
{
    const QString method = QStringLiteral("SelectForHallPaxReport");
    const QString hotels = Numbers(AHotelCustomerNumberCSV);
    const QString hallTypes = ListNumbers(AHallTypeCSV, method, QStringLiteral("hall type"));
    const QString valueTypes = ValueTypeNumbers(AValueTypeSet, method);
    QStringList sql;
    sql << QStringLiteral("/*TMISTableFX.SelectForHallPaxReport*/SELECT DATEPART(MONTH, DateStamp) AS MonthIdx, DATEPART(DAY, DateStamp) AS DayIdx,")
        << QStringLiteral("SUM(ISNULL(ActualAdult, 0)) + SUM(ISNULL(BookedAdult, 0)) AS Adult,")
        << QStringLiteral("SUM(ISNULL(ActualChildren1, 0)) + SUM(ISNULL(BookedChildren1, 0)) AS Children1,")
        << QStringLiteral("SUM(ISNULL(ActualChildren2, 0)) + SUM(ISNULL(BookedChildren2, 0)) AS Children2")
        << QStringLiteral("FROM MISTableView WITH (NOLOCK)")
        << QStringLiteral("WHERE ") + PeriodClause(AFromDate, AToDate);
    if (!hotels.isEmpty())
        sql << QStringLiteral("AND HotelCustomerNumber IN (%1)").arg(hotels);
    sql << QStringLiteral("AND ValueType IN (%1)").arg(valueTypes)
        << QStringLiteral("AND RoomTypeNumber IN (%1)").arg(hallTypes)
        << QStringLiteral("GROUP BY DATEPART(MONTH, DateStamp), DATEPART(DAY, DateStamp)");
    SetLines(SelectSQL(), sql);
}

Currency TMISTableFX::GetLogiTurnover(const QString& ARoomTypeNumberCSV, TDateTime AFromDate, TDateTime AToDate, int AHotelCustomerNumber)
{
    const QString roomTypes = ListNumbers(ARoomTypeNumberCSV, QStringLiteral("GetLogiTurnover"), QStringLiteral("room type"));
    return TurnoverOf({QStringLiteral("/*TMISTableFX.GetLogiTurnover*/SELECT"),
                       QStringLiteral("SUM(MISTableView.ActualPriceInclPackage)+SUM(MISTableView.BookedPriceInclPackage) AS Turnover"),
                       QStringLiteral("FROM MISTableView WITH (NOLOCK)"), QStringLiteral("WHERE ") + PeriodClause(AFromDate, AToDate),
                       QStringLiteral("AND ISNULL(HotelCustomerNumber, -1) = %1").arg(AHotelCustomerNumber),
                       QStringLiteral("AND RoomTypeNumber IN (%1)").arg(roomTypes),
                       QStringLiteral("AND ValueType = %1").arg(static_cast<int>(TMISValueType::mvtRooms))});
}

Currency TMISTableFX::GetTurnoverGroupTurnover(const QString& ATurnoverGroupCSV, int AHotelCustomerNumber, TDateTime AFromDate,
                                               TDateTime AToDate, bool AIncludeProvision)
{
    const QString groups = Numbers(ATurnoverGroupCSV);
    if (groups.isEmpty())
        return Currency(0);
    return TurnoverOf(TurnoverGroupStatement(QStringLiteral("/*TMISTableFX.GetTurnoverGroupTurnover*/"), groups, AHotelCustomerNumber,
                                             AFromDate, AToDate, AIncludeProvision, QString(), {}));
}

void TMISTableFX::SelectForHoresta(const QString& ATurnoverGroupCSV, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate,
                                   TGroupByType AGroupByType, bool ALogi, bool AIncludeProvision)
{
    // The lodging column of the statistics reads the same statement.
    Q_UNUSED(ALogi);
    const QString groups = ListNumbers(ATurnoverGroupCSV, QStringLiteral("SelectForHoresta"), QStringLiteral("turnover group"));
    const TStatisticsGrouping grouping = StatisticsGroupingOf(AGroupByType);
    SetLines(SelectSQL(), TurnoverGroupStatement(QStringLiteral("/*TMISTableFX.GetTurnover*/"), groups, AHotelCustomerNumber, AFromDate,
                                                 AToDate, AIncludeProvision, grouping.Column, grouping.Joins));
}

void TMISTableFX::SelectForHorestaSum(const QString& ATurnoverGroupCSV, int AHotelCustomerNumber, TDateTime AFromDate,
                                      TDateTime AToDate, bool AIncludeProvision)
{
    const QString groups = ListNumbers(ATurnoverGroupCSV, QStringLiteral("SelectForHorestaSum"), QStringLiteral("turnover group"));
    QStringList sql{QStringLiteral("/*TMISTableFX.GetTurnover*/SELECT SUM(ActualNumberOfRooms)+SUM(BookedNumberOfRooms) AS NoOfRooms,"),
                    SumsOf(TurnoverColumnsByKind) + QStringLiteral(" AS Turnover")};
    sql << TurnoverGroupSources(groups) << TurnoverGroupConditions(Day8(AFromDate), Day8(AToDate), AHotelCustomerNumber, AIncludeProvision);
    SetLines(SelectSQL(), sql);
}

void TMISTableFX::SelectForRevParReport(const QString& ATurnoverGroupCSV, const QString& AHotelCustomerNumberCSV, TDateTime AFromDate,
                                        TDateTime AToDate, bool AIncludeProvision)
{
    const QString method = QStringLiteral("SelectForRevParReport");
    const QString groups = ListNumbers(ATurnoverGroupCSV, method, QStringLiteral("turnover group"));
    const QString hotels = ListNumbers(AHotelCustomerNumberCSV, method, QStringLiteral("hotel"));
    QStringList sql{QStringLiteral("/*TMISTableFX.SelectForRevParReport*/SELECT Customer.HotelNumber, MISTableView.HotelCustomerNumber, "
                                   "MISTableView.DateStamp,"),
                    SumsOf({QStringLiteral("ActualPriceInclPackageExVat"), QStringLiteral("ActualOnlyPackageExVat"),
                            QStringLiteral("BookedPriceInclPackageExVat"), QStringLiteral("BookedOnlyPackageExVat")}) +
                        QStringLiteral(" AS Turnover")};
    sql << TurnoverGroupSources(groups) << QStringLiteral("WHERE MISTableView.DateStamp >= '%1'").arg(Day8(AFromDate))
        << QStringLiteral("AND MISTableView.DateStamp <= '%1'").arg(Day8(AToDate))
        << QStringLiteral("AND ISNULL(MISTableView.HotelCustomerNumber, -1) IN (%1)").arg(hotels);
    if (!AIncludeProvision)
        sql << ProvisionCondition();
    sql << QStringLiteral("GROUP BY MISTableView.HotelCustomerNumber, Customer.HotelNumber, MISTableView.DateStamp");
    SetLines(SelectSQL(), sql);
}

void TMISTableFX::SelectForPriceYourRoomReport(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, bool UsePOS,
                                               bool AIncludeProvision, TReportOwnerReservation AOwnerReservationState)
{
    const QString dimension = UsePOS ? QStringLiteral("MISTableView.PointOfSaleNumber") : QStringLiteral("MISTableView.SegmentNumber");
    // Each figure the actual plus the booked column, a missing value as 0.
    const auto sum = [](const QString& AColumn, const QString& AName) {
        return QStringLiteral("SUM(ISNULL(MISTableView.Actual%1, 0)) + SUM(ISNULL(MISTableView.Booked%1, 0)) AS %2").arg(AColumn, AName);
    };
    QStringList sql{QStringLiteral("/*TMISTableFX.SelectForPriceYourRoomReport*/SELECT MISTableView.DateStamp, ") + dimension + QLatin1Char(','),
                    sum(QStringLiteral("NumberOfRooms"), QStringLiteral("NumberOfRooms")) + QLatin1Char(','),
                    sum(QStringLiteral("PriceInclPackageExVat"), QStringLiteral("TurnoverInclPackageExVAT")) + QLatin1Char(','),
                    sum(QStringLiteral("PriceExPackageExVat"), QStringLiteral("TurnoverExclPackageExVAT")) + QLatin1Char(','),
                    sum(QStringLiteral("OnlyPackageExVat"), QStringLiteral("TurnoverOnlyPackageExVAT")) + QLatin1Char(','),
                    sum(QStringLiteral("PriceInclPackage"), QStringLiteral("TurnoverInclPackageInclVAT")) + QLatin1Char(','),
                    sum(QStringLiteral("PriceExPackage"), QStringLiteral("TurnoverExclPackageInclVAT")) + QLatin1Char(','),
                    sum(QStringLiteral("OnlyPackage"), QStringLiteral("TurnoverOnlyPackageInclVAT")),
                    QStringLiteral("FROM MISTableView WITH (NOLOCK)"),
                    QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON MISTableView.HotelCustomerNumber = Customer.CustomerNumber")};
    if (AHotelNumber >= 0)
        sql << QStringLiteral("  AND Customer.HotelNumber IN (%1)").arg(AHotelNumber);
    sql << QStringLiteral("WHERE MISTableView.ValueType = %1  -- Rooms").arg(static_cast<int>(TMISValueType::mvtRooms))
        << QStringLiteral("AND MISTableView.SegmentNumber > 0") << QStringLiteral("AND MISTableView.") + PeriodClause(AStartDate, AEndDate);
    if (AOwnerReservationState != TReportOwnerReservation::rorIncluded)
        sql << QStringLiteral("AND OwnerReservation = %1").arg(static_cast<int>(AOwnerReservationState));
    if (!AIncludeProvision)
        sql << ProvisionCondition();
    sql << QStringLiteral("GROUP BY MISTableView.DateStamp, ") + dimension << QStringLiteral("ORDER BY MISTableView.DateStamp, ") + dimension;
    SetLines(SelectSQL(), sql);
}

void TMISTableFX::SelectForTaveloReport(int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate, bool AIncludeProvision)
{
    // The parameters of the reservation line, typed as the account number; a second select
    // updates them and drops the values of the one before, which would become conditions.
    const TAttribute& account = *TableDef()->GetItem(QStringLiteral("AccountNumber"));
    for (const QString& name : {QStringLiteral("Ref"), QStringLiteral("Guest")})
        TableDef()->Items(TableDef()->Add(account, name))->FieldValue = Variant();
    SetPrepared(false);
    SetLines(SelectSQL(),
             {QStringLiteral("/*TMISTableFX.SelectForTaveloReport*/SELECT SUM(MISTableView.BookedPriceExPackageExVat) + "
                             "SUM(MISTableView.ActualPriceExPackageExVat) AS AmountExPackExVAT,"),
              QStringLiteral("SUM(MISTableView.BookedPriceInclPackageExVat) + SUM(MISTableView.ActualPriceInclPackageExVat) AS AmountExVAT,"),
              QStringLiteral("DateStamp, ValueType, ReferenceNumber, Guestnumber"), QStringLiteral("FROM MISTableView WITH (NOLOCK)")});
    QStringList where{PeriodClause(AFromDate, AToDate), QStringLiteral("AND ReferenceNumber > 0"),
                      QStringLiteral("AND HotelCustomerNumber = %1").arg(AHotelCustomerNumber), QStringLiteral("AND ReferenceNumber = :Ref"),
                      QStringLiteral("AND GuestNumber = :Guest")};
    if (!AIncludeProvision)
        where << ProvisionCondition();
    where << QStringLiteral("GROUP BY DateStamp, ValueType, ReferenceNumber, GuestNumber")
          << QStringLiteral("ORDER BY DateStamp, ReferenceNumber, GuestNumber");
    SetLines(WhereSQL(), where);
    // Composed and prepared at once: the line's values then only set the parameters, and
    // never become conditions of their own.
    PrepareStatement();
}

void TMISTableFX::SelectMISReportData(TDateTime AStartDate, TDateTime AEndDate, TSelectValueType AHorzType, TSelectValueType AVertType,
                                      TSelectValueType AGroupByType, const QString& AHorzSel, const QString& AVertSel,
                                      const QString& AGroupBySel, TTurnType AValueType, const QString& AHotelNumbers,
                                      TReportOwnerReservation AOwnerReservationState, bool AIncludeProvision)
{
    const std::pair<TSelectValueType, QString> dimensions[] = {
        {AHorzType, Numbers(AHorzSel)}, {AVertType, Numbers(AVertSel)}, {AGroupByType, Numbers(AGroupBySel)}};
    const QString hotels = Numbers(AHotelNumbers);
    if (AHorzType == AVertType || AHorzType == AGroupByType || AVertType == AGroupByType) {
        // No analysis has one dimension twice: the statement reads nothing.
        SetLines(WhereSQL(), {QStringLiteral("(1=2)")});
        return;
    }
    const auto has = [&](TSelectValueType AType) { return AHorzType == AType || AVertType == AType || AGroupByType == AType; };
    using enum TSelectValueType;
    QString columns = QStringLiteral("SELECT MISTableView.DateStamp, ");
    if (has(svtSegments))
        columns += QStringLiteral("MISTableView.SegmentNumber, ");
    if (has(svtPointOfSales))
        columns += QStringLiteral("MISTableView.PointOfSaleNumber, ");
    if (has(svtRooms) || has(svtHalls))
        columns += QStringLiteral("MISTableView.RoomTypeNumber, ");
    if (has(svtStatus))
        columns += QStringLiteral("MISTableView.ReservationStatus, ");
    QStringList measures, nonZero;
    for (const TTurnTypeColumn& c : TurnTypeColumns(AValueType)) {
        const QString column = QStringLiteral("MISTableView.") + c.Column;
        measures << (c.Column == c.ResultName ? column : column + QStringLiteral(" AS ") + c.ResultName);
        nonZero << column + QStringLiteral(" <> 0");
    }
    QStringList select{columns + QStringLiteral("MISTableView.ValueType, ") + measures.join(QStringLiteral(", ")),
                       QStringLiteral("FROM MISTableView") + GetTableHintSQL()};
    if (!hotels.isEmpty())
        select << QStringLiteral("INNER JOIN Customer") + GetTableHintSQL() + QStringLiteral("ON")
               << QStringLiteral("  MISTableView.HotelCustomerNumber = Customer.CustomerNumber")
               << QStringLiteral("  AND Customer.HotelNumber IN (%1)").arg(hotels);

    QStringList where{nonZero.size() == 1 ? nonZero.first() : QLatin1Char('(') + nonZero.join(QStringLiteral(" OR ")) + QLatin1Char(')')};
    QStringList alternatives;
    for (const auto& [type, selection] : dimensions) {
        switch (type) {
        case svtSegments:
        case svtPointOfSales:
        case svtStatus:
            if (!selection.isEmpty()) {
                const QString column = type == svtSegments       ? QStringLiteral("SegmentNumber")
                                       : type == svtPointOfSales ? QStringLiteral("PointOfSaleNumber")
                                                                 : QStringLiteral("ReservationStatus");
                where << QStringLiteral("  AND MISTableView.%1 IN (%2)").arg(column, selection);
            }
            break;
        case svtRooms:
        case svtHalls: {
            const int valueType = static_cast<int>(type == svtRooms ? TMISValueType::mvtRooms : TMISValueType::mvtHalls);
            alternatives << (selection.isEmpty()
                                 ? QStringLiteral("MISTableView.ValueType = %1").arg(valueType)
                                 : QStringLiteral("MISTableView.RoomTypeNumber IN (%1) AND MISTableView.ValueType = %2").arg(selection).arg(valueType));
            break;
        }
        case svtNone: break;
        }
    }
    if (alternatives.size() == 1)
        where << QStringLiteral("  AND ") + alternatives.first();
    else if (alternatives.size() == 2)
        where << QStringLiteral("AND ((%1) OR (%2))").arg(alternatives.at(0), alternatives.at(1));
    // This year's days and the same days twelve calendar months before.
    where << QStringLiteral("  AND (%1 OR %2)")
                 .arg(PeriodClause(AStartDate, AEndDate), PeriodClause(IncMonth(AStartDate, -12), IncMonth(AEndDate, -12)));
    if (AOwnerReservationState != TReportOwnerReservation::rorIncluded)
        where << QStringLiteral("AND OwnerReservation = %1").arg(static_cast<int>(AOwnerReservationState));
    if (!AIncludeProvision)
        where << ProvisionCondition();
    SetLines(SelectSQL(), select);
    SetLines(WhereSQL(), where);
    SetOrderBySQL(QStringLiteral("ORDER BY DateStamp"));
}
