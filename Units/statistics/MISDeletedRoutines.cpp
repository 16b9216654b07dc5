#include "Units/statistics/MISDeletedRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QStringList>
#include <array>
#include <map>
#include <utility>

using namespace StatisticsRoutineParts;

namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");
constexpr int CancelledStatus = static_cast<int>(TReservationStatus::rsCancelled);
constexpr int NoShowStatus = static_cast<int>(TReservationStatus::rsNoShow);
constexpr int CancellationLogType = static_cast<int>(TFollowUpType::futLogReservation);
constexpr int CancellationLogSubType = static_cast<int>(TFollowUpSubType::fustDestroyed);
constexpr int GuestAddress = static_cast<int>(TAddressType::atGuest);
constexpr int CompanyAddress = static_cast<int>(TAddressType::atCompany);
constexpr int AgencyAddress = static_cast<int>(TAddressType::atAgency);
constexpr int AgentAddress = static_cast<int>(TAddressType::atAgent);
// The booking row of a reservation, whose entries stand for guests without their own.
constexpr int BookingRow = 0;

// The value types in the order of the turnover columns.
constexpr std::array<TMISValueType, 5> TurnoverTypes = {TMISValueType::mvtRooms, TMISValueType::mvtDaymeetings, TMISValueType::mvtHalls,
                                                       TMISValueType::mvtRestaurant, TMISValueType::mvtOther};
constexpr std::size_t OtherColumn = 4;

using TGuestKey = std::pair<int, int>;   // reference, guest

struct TRequest {
    QString HotelCustomers, Segments, Countries, References, Statuses;
    bool ExcludeReferences = false;
    QDate From, To;   // To excluded
    bool InclVat = false, InclPackage = false, InclFolio = false, BasedOnArrival = false, InclProvision = false;
};

TRequest RequestOf(const TDbCallContext& ACall)
{
    TRequest r;
    r.HotelCustomers = NumbersOf(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    r.Segments = NumbersOf(ACall, QStringLiteral("ASegmentNumberCSV"));
    r.Countries = NumbersOf(ACall, QStringLiteral("ACountryNumberCSV"));
    r.References = NumbersOf(ACall, QStringLiteral("ARefNumberCSV"));
    r.Statuses = NumbersOf(ACall, QStringLiteral("AResStatusCSV"));
    if (r.Statuses.isEmpty())
        r.Statuses = QStringLiteral("%1,%2").arg(CancelledStatus).arg(NoShowStatus);
    r.ExcludeReferences = Flag(ACall, QStringLiteral("AExcludeRefNumbers"));
    r.From = DayParam(ACall, QStringLiteral("AFromDate"));
    r.To = DayParam(ACall, QStringLiteral("AToDate"));
    r.InclVat = Flag(ACall, QStringLiteral("AInclVAT"));
    r.InclPackage = Flag(ACall, QStringLiteral("AInclPackage"));
    r.InclFolio = Flag(ACall, QStringLiteral("AInclFolioAmount"));
    r.BasedOnArrival = Flag(ACall, QStringLiteral("ABasedOnArrival"));
    r.InclProvision = Flag(ACall, QStringLiteral("AIncludeProvision"));
    return r;
}

// The guest rows of the reservations that may be listed: statuses, hotels, segments,
// countries and reference numbers. Every list is whole numbers by now.
QString GuestCondition(const TRequest& AReq)
{
    QString sql = QStringLiteral("r.ReferenceNumber > 0 AND r.Status IN (%1)").arg(AReq.Statuses);
    if (!AReq.HotelCustomers.isEmpty())
        sql += QStringLiteral(" AND m.HotelNumber IN (SELECT c.HotelNumber FROM Customer c WHERE c.CustomerNumber IN (%1))")
                   .arg(AReq.HotelCustomers);
    if (!AReq.Segments.isEmpty())
        sql += QStringLiteral(" AND r.MARKETSEGMENT IN (%1)").arg(AReq.Segments);
    if (!AReq.References.isEmpty())
        sql += QStringLiteral(" AND r.ReferenceNumber %1 (%2)").arg(AReq.ExcludeReferences ? QStringLiteral("NOT IN") : QStringLiteral("IN"),
                                                                    AReq.References);
    if (!AReq.Countries.isEmpty())
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ReservationAddressXTab gx INNER JOIN ReservationAddress ga ON ga.AddressNumber = "
                              "gx.AddressNumber WHERE gx.ReferenceNumber = r.ReferenceNumber AND gx.GuestNumber = r.GuestNumber "
                              "AND gx.AddressTypeNumber = %1 AND ga.CountryNumber IN (%2))")
                   .arg(GuestAddress)
                   .arg(AReq.Countries);
    return sql;
}

QString GuestsFrom(const TRequest& AReq)
{
    return QStringLiteral("FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber WHERE ") +
           GuestCondition(AReq);
}

struct TGuest {
    QDate Arrival, Departure, Cancelled;
    int Status = 0, Reason = 0;
    bool HasReason = false;
    QString ReasonText, Note;
    QString First, Last, Company, Agency, Agent;
    std::array<Currency, TurnoverTypes.size()> Turnover{};
    bool HasPeriodRows = false;
};

QDate DayOfText(const TDbValue& AValue) { return TString::DayOf8(TextOf(AValue).trimmed()); }

std::map<TGuestKey, TGuest> ReadGuests(TDbSession& ASession, const TRequest& AReq)
{
    std::map<TGuestKey, TGuest> guests;
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, r.ArrivalDate, r.DepartureDate, r.Status, r.TurnawayNumber, cc.Text "
                       "FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                       "LEFT JOIN CancellationCodes cc ON cc.Number = r.TurnawayNumber WHERE ") +
        GuestCondition(AReq));
    for (int i = 0; i < rows.RowCount(); ++i) {
        TGuest& g = guests[{IntegerOf(rows.Value(i, 0)), IntegerOf(rows.Value(i, 1))}];
        g.Arrival = DayOfText(rows.Value(i, 2));
        g.Departure = DayOfText(rows.Value(i, 3));
        g.Status = IntegerOf(rows.Value(i, 4));
        g.HasReason = !rows.Value(i, 5).IsNull();
        g.Reason = IntegerOf(rows.Value(i, 5));
        g.ReasonText = TextOf(rows.Value(i, 6));
    }
    return guests;
}

// The first cancellation entry of each guest and of each booking row: its day and note.
void ReadCancellations(TDbSession& ASession, const TRequest& AReq, std::map<TGuestKey, TGuest>& AGuests)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT x.ReferenceNumber, x.GuestNumber, f.CreatedDate, f.Note FROM ReservationFollowUpXTab x "
                       "INNER JOIN FollowUp f ON f.FollowUpNumber = x.FollowUpNumber "
                       "WHERE f.Type = :Type AND f.SubType = :SubType AND x.ReferenceNumber IN (SELECT r.ReferenceNumber ") +
            GuestsFrom(AReq) + QStringLiteral(") ORDER BY f.CreatedDate DESC, f.FollowUpNumber DESC"),
        {{QStringLiteral("Type"), CancellationLogType}, {QStringLiteral("SubType"), CancellationLogSubType}});
    // Latest first, so that the first entry is the one left.
    std::map<TGuestKey, std::pair<QDate, QString>> first;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const TDbValue& at = rows.Value(i, 2);
        if (at.IsNull())
            continue;
        first[{IntegerOf(rows.Value(i, 0)), IntegerOf(rows.Value(i, 1))}] = {QDateFromDateTime(DateOf(at.AsDateTime())),
                                                                             TextOf(rows.Value(i, 3))};
    }
    for (auto& [key, guest] : AGuests) {
        auto found = first.find(key);
        if (found == first.end())
            found = first.find({key.first, BookingRow});
        if (found != first.end()) {
            guest.Cancelled = found->second.first;
            guest.Note = found->second.second;
        } else if (guest.Status == NoShowStatus) {
            guest.Cancelled = guest.Arrival;
        }
    }
}

// The guest's names and its company, agency and agent, the booking row's where it has none.
void ReadNames(TDbSession& ASession, const TRequest& AReq, std::map<TGuestKey, TGuest>& AGuests)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT x.ReferenceNumber, x.GuestNumber, x.AddressTypeNumber, a.FIRSTNAME, a.LASTNAME "
                       "FROM ReservationAddressXTab x INNER JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
                       "WHERE x.AddressTypeNumber IN (%1,%2,%3,%4) AND x.ReferenceNumber IN (SELECT r.ReferenceNumber ")
                .arg(GuestAddress)
                .arg(CompanyAddress)
                .arg(AgencyAddress)
                .arg(AgentAddress) +
        GuestsFrom(AReq) + QLatin1Char(')'));
    std::map<std::tuple<int, int, int>, std::pair<QString, QString>> names;
    for (int i = 0; i < rows.RowCount(); ++i)
        names[{IntegerOf(rows.Value(i, 0)), IntegerOf(rows.Value(i, 1)), IntegerOf(rows.Value(i, 2))}] = {
            TextOf(rows.Value(i, 3)).trimmed(), TextOf(rows.Value(i, 4)).trimmed()};
    const auto name = [&names](const TGuestKey& AKey, int AType, bool AOwnOnly) -> std::pair<QString, QString> {
        auto found = names.find({AKey.first, AKey.second, AType});
        if (found == names.end() && !AOwnOnly)
            found = names.find({AKey.first, BookingRow, AType});
        return found == names.end() ? std::pair<QString, QString>{} : found->second;
    };
    for (auto& [key, guest] : AGuests) {
        std::tie(guest.First, guest.Last) = name(key, GuestAddress, false);
        guest.Company = name(key, CompanyAddress, false).second;
        guest.Agency = name(key, AgencyAddress, false).second;
        guest.Agent = name(key, AgentAddress, false).second;
    }
}

void ReadTurnover(TDbSession& ASession, const TRequest& AReq, std::map<TGuestKey, TGuest>& AGuests)
{
    const QString amount = MISAmount(AReq.InclPackage, AReq.InclVat, QStringLiteral("v"));
    QString sql = QStringLiteral("SELECT v.ReferenceNumber, v.GuestNumber, v.ValueType, "
                                 "SUM(CASE WHEN ISNULL(v.CorrectionDeleted, 0) = 1 THEN -(%1) ELSE %1 END) "
                                 "FROM MISTableView v INNER JOIN Reservations r ON r.ReferenceNumber = v.ReferenceNumber AND "
                                 "r.GuestNumber = v.GuestNumber INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                 "WHERE ")
                      .arg(amount) +
                  GuestCondition(AReq);
    TDbParams params;
    if (AReq.BasedOnArrival) {
        sql += QStringLiteral(" AND v.DateStamp >= :First AND v.DateStamp < :Next");
        params.Set(QStringLiteral("First"), AReq.From.toString(DayFormat));
        params.Set(QStringLiteral("Next"), AReq.To.toString(DayFormat));
    }
    if (!AReq.HotelCustomers.isEmpty())
        sql += QStringLiteral(" AND v.HotelCustomerNumber IN (%1)").arg(AReq.HotelCustomers);
    if (!AReq.InclProvision)
        sql += QStringLiteral(" AND ISNULL(v.WareType, 0) NOT IN ") + ProvisionWareTypes;
    sql += QStringLiteral(" GROUP BY v.ReferenceNumber, v.GuestNumber, v.ValueType");
    const TDbResultSet rows = ASession.Query(sql, params);
    for (int i = 0; i < rows.RowCount(); ++i) {
        const auto guest = AGuests.find({IntegerOf(rows.Value(i, 0)), IntegerOf(rows.Value(i, 1))});
        if (guest == AGuests.end())
            continue;
        guest->second.HasPeriodRows = true;
        const int type = IntegerOf(rows.Value(i, 2));
        for (std::size_t c = 0; c < TurnoverTypes.size(); ++c)
            if (static_cast<int>(TurnoverTypes[c]) == type)
                guest->second.Turnover[c] += MoneyOf(rows.Value(i, 3));
    }
}

// The sales on the guests' folios, with or without their VAT.
void ReadFolios(TDbSession& ASession, const TRequest& AReq, std::map<TGuestKey, TGuest>& AGuests)
{
    const QString amount = AReq.InclVat ? QStringLiteral("v.TotalPrice") : QStringLiteral("v.Pieces * v.SumWithoutVAT");
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT f.ReferenceNumber, f.GuestNumber, SUM(%1) FROM TFolioTransactionsView v "
                       "INNER JOIN Folios f ON f.FolioNumber = v.FolioNumber "
                       "INNER JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber "
                       "INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                       "WHERE ISNULL(v.MovedDeleted, 0) = 0 AND ISNULL(v.WareGroupPayment, 0) = 0 AND ")
                .arg(amount) +
        GuestCondition(AReq) + QStringLiteral(" GROUP BY f.ReferenceNumber, f.GuestNumber"));
    for (int i = 0; i < rows.RowCount(); ++i) {
        const auto guest = AGuests.find({IntegerOf(rows.Value(i, 0)), IntegerOf(rows.Value(i, 1))});
        if (guest != AGuests.end())
            guest->second.Turnover[OtherColumn] += MoneyOf(rows.Value(i, 2));
    }
}

TDbValue DayValue(const QDate& ADay) { return ADay.isValid() ? TDbValue(DateTimeFromQDate(ADay)) : TDbValue::Null(); }

QString Joined(const QString& AFirst, const QString& ASecond, const QString& ASeparator)
{
    if (AFirst.isEmpty())
        return ASecond;
    if (ASecond.isEmpty())
        return AFirst;
    return AFirst + ASeparator + ASecond;
}

TDbResultSet ResultOf(const TRequest& AReq, const std::map<TGuestKey, TGuest>& AGuests)
{
    TDbResultSet result;
    const auto column = [&result](const char* AName, TDbDataType AType) {
        result.Columns.append({QString::fromLatin1(AName), QString(), AType});
    };
    column("ReferenceNumber", TDbDataType::dtInteger);
    column("GuestNumber", TDbDataType::dtInteger);
    column("ArrivalDate", TDbDataType::dtDateTime);
    column("DepartureDate", TDbDataType::dtDateTime);
    column("CancellationDate", TDbDataType::dtDateTime);
    column("FirstLastName", TDbDataType::dtString);
    column("LastFirstName", TDbDataType::dtString);
    column("CompanyName", TDbDataType::dtString);
    column("AgencyName", TDbDataType::dtString);
    column("AgentName", TDbDataType::dtString);
    for (const char* turnover : {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHalls", "TurnoverRestaurant", "TurnoverOther"})
        column(turnover, TDbDataType::dtCurrency);
    column("TurnAwayNote", TDbDataType::dtString);
    column("TurnAwayReasonNumber", TDbDataType::dtInteger);
    column("TurnawayReason", TDbDataType::dtString);
    for (const auto& [key, g] : AGuests) {
        const bool listed = AReq.BasedOnArrival ? g.HasPeriodRows
                                                : g.Cancelled.isValid() && g.Cancelled >= AReq.From && g.Cancelled < AReq.To;
        if (!listed)
            continue;
        QList<TDbValue> row{TDbValue(key.first),  TDbValue(key.second),  DayValue(g.Arrival),
                            DayValue(g.Departure), DayValue(g.Cancelled), TDbValue(Joined(g.First, g.Last, QStringLiteral(" "))),
                            TDbValue(Joined(g.Last, g.First, QStringLiteral(", "))), TDbValue(g.Company), TDbValue(g.Agency),
                            TDbValue(g.Agent)};
        for (const Currency& amount : g.Turnover)
            row.append(TDbValue(amount));
        row.append(TDbValue(g.Note));
        row.append(g.HasReason ? TDbValue(g.Reason) : TDbValue::Null());
        row.append(TDbValue(g.ReasonText));
        result.Rows.append(std::move(row));
    }
    return result;
}

void MISDeletedReport(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TRequest req = RequestOf(ACall);
    std::map<TGuestKey, TGuest> guests = ReadGuests(session, req);
    if (!guests.empty()) {
        ReadCancellations(session, req, guests);
        ReadNames(session, req, guests);
        ReadTurnover(session, req, guests);
        if (req.InclFolio)
            ReadFolios(session, req, guests);
    }
    ACall.SetResult(ResultOf(req, guests));
}

}   // namespace

namespace MISDeletedRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("MISDeletedReport"),
                         {TextIn("AHotelCustomerNumberCSV"), TextIn("ASegmentNumberCSV"), TextIn("ACountryNumberCSV"),
                          TextIn("ARefNumberCSV"), TextIn("AResStatusCSV"), DayIn("AFromDate"), DayIn("AToDate"),
                          FlagIn("AInclVAT"), FlagIn("AInclPackage"), FlagIn("AInclFolioAmount"), FlagIn("ABasedOnArrival"),
                          FlagIn("AIncludeProvision"), FlagIn("AExcludeRefNumbers")},
                         &MISDeletedReport});
}

}   // namespace MISDeletedRoutines
