#include "Units/reservations/InhouseAfterNationRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <tuple>

namespace InhouseAfterNationRoutines {
namespace {

// Columns of one guest row, in the order of the select below.
enum TGuestColumn { gcReference, gcGuest, gcArrival, gcDeparture, gcAdults, gcChildren1, gcChildren2, gcCustomer, gcGroup, gcRoom };

const QString DayFormat = QStringLiteral("yyyyMMdd");

int IntegerOf(const TDbValue& AValue) { return AValue.IsNull() ? 0 : AValue.AsInteger(); }

QString TextOf(const TDbValue& AValue) { return AValue.IsNull() ? QString() : AValue.AsString().trimmed(); }

// The list as whole numbers; "-1" for the empty one, which matches nothing.
QString InList(TDbCallContext& ACall, const char* AName)
{
    const TDbValue& v = ACall.Param(QString::fromLatin1(AName));
    return TIntegerList::Parse(v.IsNull() ? QString() : v.AsString()).CSVOr(QStringLiteral("-1"));
}

struct TNight {
    QDate Day;
    int Reference = 0, Guest = 0;
    int Adults = 0, Children1 = 0, Children2 = 0, Customer = 0, Owner = 0, Group = 0;
};

void InhouseAfterNation(TDbCallContext& ACall)
{
    const QDate from = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AFromDate"))));
    const QDate to = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AToDate"))));
    const QString statuses = InList(ACall, "AStatusString"), types = InList(ACall, "ATypeString"),
                  hotels = InList(ACall, "AHotelNumbers");

    TDbResultSet result;
    for (const auto& [name, type] :
         {std::pair{"aDate", TDbDataType::dtString}, {"Adults", TDbDataType::dtInteger}, {"Children1", TDbDataType::dtInteger},
          {"Children2", TDbDataType::dtInteger}, {"Pax", TDbDataType::dtInteger}, {"CustomerNumber", TDbDataType::dtInteger},
          {"Link", TDbDataType::dtInteger}, {"GroupNumber", TDbDataType::dtInteger}})
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    if (!from.isValid() || !to.isValid() || from > to) {
        ACall.SetResult(std::move(result));
        return;
    }

    // A stay is in house on the nights before its departure date: it arrives on or before
    // the period's last day and departs after its first.
    TDbParams period;
    period.Set(QStringLiteral("FromDay"), from.toString(DayFormat));
    period.Set(QStringLiteral("ToDay"), to.toString(DayFormat));
    const TDbResultSet rows = ACall.Session().Query(
        QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, r.ArrivalDate, r.DepartureDate, r.Adults, r.Children1, r.Children2,\n"
                       "  a.LINK, c.CountryGroupNumber, dbo.GetRoomIdFromReservation(r.ReferenceNumber, r.GuestNumber)\n"
                       "FROM Reservations r\n"
                       "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber\n"
                       "LEFT OUTER JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = r.ReferenceNumber\n"
                       "  AND x.GUESTNUMBER = r.GuestNumber AND x.AddressTypeNumber = %1\n"
                       "LEFT OUTER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n"
                       "LEFT OUTER JOIN Countries c ON c.CountryNumber = a.CountryNumber\n"
                       "WHERE r.ReferenceNumber > 0 AND r.ArrivalDate <= :ToDay AND r.DepartureDate > :FromDay\n"
                       "  AND r.Status IN (%2) AND m.ReservationType IN (%3) AND m.HOTELNUMBER IN (%4)\n"
                       "  AND (r.GuestNumber > 0 OR (r.GuestNumber = 0 AND NOT EXISTS (SELECT 1 FROM Reservations g\n"
                       "    WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)))")
            .arg(static_cast<int>(TAddressType::atGuest))
            .arg(statuses, types, hotels),
        period);
    const TDbResultSet owned =
        ACall.Session().Query(QStringLiteral("SELECT RoomNumber, CustomerNumber FROM Rooms WHERE CustomerNumber > 0"), {});
    QHash<int, int> ownerOfRoom;
    for (int i = 0; i < owned.RowCount(); ++i)
        ownerOfRoom.insert(IntegerOf(owned.Value(i, 0)), IntegerOf(owned.Value(i, 1)));

    QList<TNight> nights;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const QList<TDbValue>& row = rows.Rows.at(i);
        const QDate arrival = TString::DayOf8(TextOf(row.at(gcArrival)));
        const QDate departure = TString::DayOf8(TextOf(row.at(gcDeparture)));
        if (!arrival.isValid() || !departure.isValid())
            continue;
        TNight night;
        night.Reference = IntegerOf(row.at(gcReference));
        night.Guest = IntegerOf(row.at(gcGuest));
        night.Adults = IntegerOf(row.at(gcAdults));
        night.Children1 = IntegerOf(row.at(gcChildren1));
        night.Children2 = IntegerOf(row.at(gcChildren2));
        night.Customer = IntegerOf(row.at(gcCustomer));
        night.Owner = ownerOfRoom.value(IntegerOf(row.at(gcRoom)));
        night.Group = IntegerOf(row.at(gcGroup));
        const QDate last = std::min(to, departure.addDays(-1));
        for (QDate day = std::max(from, arrival); day <= last; day = day.addDays(1)) {
            night.Day = day;
            nights.append(night);
        }
    }
    std::sort(nights.begin(), nights.end(), [](const TNight& A, const TNight& B) {
        return std::tie(A.Day, A.Reference, A.Guest) < std::tie(B.Day, B.Reference, B.Guest);
    });
    for (const TNight& n : nights)
        result.Rows.append({TDbValue(n.Day.toString(DayFormat)), TDbValue(n.Adults), TDbValue(n.Children1), TDbValue(n.Children2),
                            TDbValue(n.Adults + n.Children1 + n.Children2), TDbValue(n.Customer), TDbValue(n.Owner),
                            n.Group > 0 ? TDbValue(n.Group) : TDbValue()});
    ACall.SetResult(std::move(result));
}

}   // namespace

void Register()
{
    const auto text = TDbDataType::dtString;
    const TDbValue none{QString()};
    DbRegisterProcedure({QStringLiteral("InhouseAfterNation"),
                         {DbIn(QStringLiteral("AFromDate"), text), DbIn(QStringLiteral("AToDate"), text),
                          DbIn(QStringLiteral("AStatusString"), text, none), DbIn(QStringLiteral("ATypeString"), text, none),
                          DbIn(QStringLiteral("AHotelNumbers"), text, none)},
                         &InhouseAfterNation});
}

}   // namespace InhouseAfterNationRoutines
