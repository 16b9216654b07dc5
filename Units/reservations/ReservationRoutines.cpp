#include "Units/reservations/ReservationRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/ReservationKL.h"

#include <QStringList>

namespace {

// The values of a guest row that the detailed log keeps, as "Caption: value" lines: the
// stay, the status, the persons, the price and the guest's name.
const char* const DetailSelect =
    "SELECT r.ArrivalDate, r.DepartureDate, r.Status, r.Adults, r.Children1, r.Children2, r.Price, "
    "r.MarketSegment, r.GuestType, "
    "(SELECT TOP 1 LTRIM(RTRIM(ISNULL(a.FirstName, '') + ' ' + ISNULL(a.LastName, ''))) "
    " FROM ReservationAddressXtab x WITH (NOLOCK) "
    " INNER JOIN ReservationAddress a WITH (NOLOCK) ON a.AddressNumber = x.AddressNumber "
    " WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND x.AddressTypeNumber = 1) AS GuestName "
    "FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = :Ref AND r.GuestNumber = :Guest";

const struct {
    const char* Column;
    const char* Caption;
} DetailColumns[] = {
    {"GuestName", "Guest"},          {"ArrivalDate", "Arrival"}, {"DepartureDate", "Departure"},
    {"Status", "Status"},            {"Adults", "Adults"},       {"Children1", "Children 1"},
    {"Children2", "Children 2"},     {"Price", "Price"},         {"MarketSegment", "Market segment"},
    {"GuestType", "Guest type"},
};

void UpdateDetailedReservationLog(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue followUp = ACall.Param(QStringLiteral("AFollowupNumber"));
    const TDbResultSet entry = session.Query(
        QStringLiteral("SELECT ReservationLog FROM FollowUp WITH (UPDLOCK) WHERE FollowUpNumber = :N"),
        {{QStringLiteral("N"), followUp}});
    if (entry.RowCount() == 0)
        return;
    const TDbResultSet guest = session.Query(QString::fromLatin1(DetailSelect),
                                             {{QStringLiteral("Ref"), ACall.Param(QStringLiteral("AReferenceNumber"))},
                                              {QStringLiteral("Guest"), ACall.Param(QStringLiteral("AGuestNumber"))}});
    if (guest.RowCount() == 0)
        return;
    QStringList lines;
    const QString log = entry.Value(0, 0).IsNull() ? QString() : entry.Value(0, 0).AsString();
    if (!log.isEmpty())
        lines << log;
    for (const auto& c : DetailColumns) {
        const TDbValue& v = guest.Value(0, QString::fromLatin1(c.Column));
        QString text = v.IsNull() ? QString() : v.AsString().trimmed();
        if (qstrcmp(c.Column, "Status") == 0 && !v.IsNull() && v.AsInteger() >= 0 &&
            v.AsInteger() < int(ReservationStatusTexts.size()) && !ReservationStatusTexts[v.AsInteger()].isEmpty())
            text = ReservationStatusTexts[v.AsInteger()];
        lines << QStringLiteral("  %1: %2").arg(QString::fromLatin1(c.Caption), text);
    }
    ACall.SetRowsAffected(session.Execute(
        QStringLiteral("UPDATE FollowUp SET ReservationLog = :Log WHERE FollowUpNumber = :N"),
        {{QStringLiteral("Log"), lines.join(QStringLiteral("\r\n"))}, {QStringLiteral("N"), followUp}}));
}

}   // namespace

namespace ReservationRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("UpdateDetailedReservationLog"),
                         {DbIn(QStringLiteral("AReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AGuestNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AFollowupNumber"), TDbDataType::dtInteger)},
                         &UpdateDetailedReservationLog});
}

}   // namespace ReservationRoutines
