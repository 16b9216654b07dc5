#include "Units/reservations/PersonnelSalesRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <limits>
#include <map>

namespace PersonnelSalesRoutines {
namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");
constexpr int MeetingType = static_cast<int>(TReservationType::rtMeeting);
constexpr int GuestAddress = static_cast<int>(TAddressType::atGuest);
constexpr int ContactPersonLink = static_cast<int>(TCustomerLinkType::clContactPerson);
// A staff list holding this number sets no staff filter.
constexpr int AllStaff = -1;
// The product of a row whose room lines carry several.
constexpr int SeveralProducts = -1;

// Result columns of the chosen guest rows, in the order of the select below.
enum TRowColumn { rcReference, rcGuest, rcArrival, rcCreated, rcHotel, rcType, rcStatus, rcCampaign, rcSegment, rcPOS,
                  rcGuestType, rcPurpose, rcProduct, rcCreator };

int IntegerOf(const TDbValue& AValue) { return AValue.IsNull() ? 0 : int(AValue.AsInteger()); }
Currency MoneyOf(const TDbValue& AValue) { return AValue.IsNull() ? Currency(0) : AValue.AsCurrency(); }
QString TextOf(const TDbValue& AValue) { return AValue.IsNull() ? QString() : AValue.AsString().trimmed(); }

TIntegerList ListOf(const TDbCallContext& ACall, const char* AName)
{
    return TIntegerList::Parse(TextOf(ACall.Param(QString::fromLatin1(AName))));
}

bool Passes(const TIntegerList& AList, int ANumber) { return AList.IsEmpty() || AList.Contains(ANumber); }

using TKey = std::pair<int, int>;   // reference and guest number

struct TRow {
    QDate Day;
    int Hotel = 0, Type = 0, Status = 0, Campaign = 0, Segment = 0, POS = 0, GuestType = 0, Purpose = 0, OwnProduct = 0;
    QString Creator;
    Currency Room, DayMeeting, Hall, Table, Extra;
    QSet<int> Products;
    int Owner = 0;
};

struct TAddress {
    int Guest = 0, Type = 0, Customer = 0;
};

// The row a reservation's line counts on: its own guest row when chosen, else the main row
// when chosen; none otherwise.
TRow* RowOf(std::map<TKey, TRow>& ARows, int AReference, int AGuest)
{
    auto it = ARows.find({AReference, AGuest});
    if (it == ARows.end())
        it = ARows.find({AReference, 0});
    return it == ARows.end() ? nullptr : &it->second;
}

void PersonnelSalesReport(TDbCallContext& ACall)
{
    const QDate from = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AFromDate"))));
    const QDate to = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AToDate"))));
    const TIntegerList hotels = ListOf(ACall, "AHotelNumberCSV"), types = ListOf(ACall, "AReservationTypeCSV"),
                       statuses = ListOf(ACall, "AReservationStatusCSV"), staff = ListOf(ACall, "AUserIdNumberCSV"),
                       campaigns = ListOf(ACall, "ACampaignCodeCSV"), addressTypes = ListOf(ACall, "AAddressTypeCSV"),
                       customers = ListOf(ACall, "ACustomerNumberCSV");
    const TDbValue& arrivalValue = ACall.Param(QStringLiteral("APerArrivalDate"));
    const bool perArrival = arrivalValue.IsNull() || arrivalValue.AsBoolean();
    const TDbValue& vatValue = ACall.Param(QStringLiteral("VATFactor"));
    const Currency vat = vatValue.IsNull() ? Currency(1) : vatValue.AsCurrency();
    const int minRooms = IntegerOf(ACall.Param(QStringLiteral("AMinRooms")));
    const TDbValue& maxValue = ACall.Param(QStringLiteral("AMaxRooms"));
    const int maxRooms = maxValue.IsNull() ? std::numeric_limits<int>::max() : IntegerOf(maxValue);
    const bool everyStaff = staff.Contains(AllStaff);

    TDbResultSet result;
    const auto column = [&result](const char* AName, TDbDataType AType) {
        result.Columns.append({QString::fromLatin1(AName), QString(), AType});
    };
    const auto integer = TDbDataType::dtInteger;
    column("MonthIdx", integer);
    for (const char* name : {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHall", "TurnoverTable", "TurnoverExtra"})
        column(name, TDbDataType::dtCurrency);
    column("UserIdNumber", integer);
    column("UserIdCode", TDbDataType::dtString);
    for (const char* name : {"CustomerNumber", "ContactCustomerNumber", "Link", "PointOfSale", "MarketSegment", "GuestType",
                             "PurposeCode", "ReservationType", "Status", "ProductNumber", "ReferenceNumber", "GuestNumber"})
        column(name, integer);
    // An empty staff list matches nobody.
    if (!from.isValid() || !to.isValid() || from > to || staff.IsEmpty()) {
        ACall.SetResult(std::move(result));
        return;
    }

    // The period narrows the rows on the server side, as bound values; the number lists are
    // checked below, as whole numbers.
    TDbParams params;
    QString where = QStringLiteral("r.ReferenceNumber > 0 AND ");
    if (perArrival) {
        params.Set(QStringLiteral("FromDay"), from.toString(DayFormat));
        params.Set(QStringLiteral("ToDay"), to.toString(DayFormat));
        where += QStringLiteral("r.ArrivalDate BETWEEN :FromDay AND :ToDay");
    } else {
        params.Set(QStringLiteral("FromStamp"), DateTimeFromQDate(from));
        params.Set(QStringLiteral("AfterStamp"), DateTimeFromQDate(to.addDays(1)));
        where += QStringLiteral("r.ReservationCreateDate >= :FromStamp AND r.ReservationCreateDate < :AfterStamp");
    }
    TDbSession& session = ACall.Session();
    const TDbResultSet chosenRows = session.Query(
        QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, r.ArrivalDate, r.ReservationCreateDate, m.HOTELNUMBER,\n"
                       "  m.ReservationType, r.Status, r.FK_CampaignCode, r.MARKETSEGMENT, r.POINTOFSALE, r.GUESTTYPE,\n"
                       "  r.PURPOSECODE, r.ProductNumber, ISNULL(h.USERID, r.USERID)\n"
                       "FROM Reservations r\n"
                       "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber\n"
                       "LEFT OUTER JOIN Reservations h ON h.ReferenceNumber = r.ReferenceNumber AND h.GuestNumber = 0\n"
                       "WHERE ") +
            where,
        params);
    std::map<TKey, TRow> rows;
    for (const QList<TDbValue>& row : chosenRows.Rows) {
        TRow r;
        r.Hotel = IntegerOf(row.at(rcHotel));
        r.Type = IntegerOf(row.at(rcType));
        r.Status = IntegerOf(row.at(rcStatus));
        r.Campaign = IntegerOf(row.at(rcCampaign));
        if (!Passes(hotels, r.Hotel) || !Passes(types, r.Type) || !Passes(statuses, r.Status) || !Passes(campaigns, r.Campaign))
            continue;
        r.Day = perArrival ? TString::DayOf8(TextOf(row.at(rcArrival)))
                           : (row.at(rcCreated).IsNull() ? QDate() : QDateFromDateTime(row.at(rcCreated).AsDateTime()));
        if (!r.Day.isValid())
            continue;
        r.Segment = IntegerOf(row.at(rcSegment));
        r.POS = IntegerOf(row.at(rcPOS));
        r.GuestType = IntegerOf(row.at(rcGuestType));
        r.Purpose = IntegerOf(row.at(rcPurpose));
        r.OwnProduct = IntegerOf(row.at(rcProduct));
        r.Creator = TextOf(row.at(rcCreator));
        rows.emplace(TKey{IntegerOf(row.at(rcReference)), IntegerOf(row.at(rcGuest))}, std::move(r));
    }
    if (rows.empty()) {
        ACall.SetResult(std::move(result));
        return;
    }

    // The staff by their codes (without regard to case).
    QHash<QString, std::pair<int, QString>> creators;
    const TDbResultSet personnel = session.Query(QStringLiteral("SELECT UserIdNumber, UserIdCode FROM Personel"), {});
    for (const QList<TDbValue>& p : personnel.Rows)
        creators.insert(TextOf(p.at(1)).toUpper(), {IntegerOf(p.at(0)), TextOf(p.at(1))});

    const QString chosen = QStringLiteral("SELECT r.ReferenceNumber FROM Reservations r WHERE ") + where;

    // Room lines: the reservation's rooms, and each line's price once, on the first chosen
    // guest row that links it.
    QHash<int, int> roomsOf;
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT x.ReferenceNumber, x.GuestNumber, l.LINENUMBER, l.NumberOfRooms, l.TotalPrice, l.ProductNumber,\n"
                       "  o.CustomerNumber\n"
                       "FROM ReservationRoomLineXTab x\n"
                       "INNER JOIN ReservationRoomline l ON l.LINENUMBER = x.LINENUMBER\n"
                       "LEFT OUTER JOIN Rooms o ON o.RoomNumber = l.RoomNumber\n"
                       "WHERE x.ReferenceNumber IN (") +
            chosen + QStringLiteral(")\nORDER BY 1, 3, 2"),
        params);
    QSet<int> counted, priced;
    for (const QList<TDbValue>& line : lines.Rows) {
        const int reference = IntegerOf(line.at(0)), guest = IntegerOf(line.at(1)), number = IntegerOf(line.at(2));
        if (!counted.contains(number)) {
            counted.insert(number);
            roomsOf[reference] += IntegerOf(line.at(3));
        }
        const auto it = rows.find({reference, guest});
        if (it == rows.end())
            continue;
        TRow& r = it->second;
        r.Products.insert(IntegerOf(line.at(5)));
        if (r.Owner == 0)
            r.Owner = IntegerOf(line.at(6));
        if (!priced.contains(number)) {
            priced.insert(number);
            r.Room = r.Room + MoneyOf(line.at(4)) * vat;
        }
    }

    // Hall and table lines.
    const TDbResultSet halls = session.Query(
        QStringLiteral("SELECT h.ReferenceNumber, h.GuestNo, h.TableBooking, h.TotalPrice FROM ReservationConferenceLine h\n"
                       "WHERE h.ReferenceNumber IN (") +
            chosen + QStringLiteral(")"),
        params);
    for (const QList<TDbValue>& hall : halls.Rows) {
        TRow* r = RowOf(rows, IntegerOf(hall.at(0)), IntegerOf(hall.at(1)));
        if (!r)
            continue;
        const Currency amount = MoneyOf(hall.at(3)) * vat;
        if (r->Type == MeetingType)
            r->DayMeeting = r->DayMeeting + amount;
        else if (IntegerOf(hall.at(2)) != 0)
            r->Table = r->Table + amount;
        else
            r->Hall = r->Hall + amount;
    }

    // Extras: arrangement lines that no packet brought, each once.
    const TDbResultSet extras = session.Query(
        QStringLiteral("SELECT ax.ReferenceNumber, ax.GuestNumber, al.ArrangementLineNumber, al.Pieces, al.Price\n"
                       "FROM ArrangementReservationsXtab ax\n"
                       "INNER JOIN ArrangementLines al ON al.ArrangementLineNumber = ax.ArrangementLineNumber\n"
                       "WHERE ISNULL(al.PacketItemNumber, 0) = 0 AND ax.ReferenceNumber IN (") +
            chosen + QStringLiteral(")\nORDER BY 3, 2"),
        params);
    QSet<int> extraLines;
    for (const QList<TDbValue>& extra : extras.Rows) {
        const int number = IntegerOf(extra.at(2));
        if (extraLines.contains(number))
            continue;
        TRow* r = RowOf(rows, IntegerOf(extra.at(0)), IntegerOf(extra.at(1)));
        if (!r)
            continue;
        extraLines.insert(number);
        r->Extra = r->Extra + Currency(IntegerOf(extra.at(3))) * MoneyOf(extra.at(4)) * vat;
    }

    // Addresses of the chosen reservations, per reservation in the order of their numbers.
    QHash<int, QList<TAddress>> addresses;
    const TDbResultSet addressRows = session.Query(
        QStringLiteral("SELECT x.REFERENCENUMBER, x.GUESTNUMBER, x.AddressTypeNumber, a.LINK\n"
                       "FROM ReservationAddressXTab x\n"
                       "INNER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n"
                       "WHERE x.REFERENCENUMBER IN (") +
            chosen + QStringLiteral(")\nORDER BY 1, a.AddressNumber"),
        params);
    for (const QList<TDbValue>& a : addressRows.Rows)
        addresses[IntegerOf(a.at(0))].append({IntegerOf(a.at(1)), IntegerOf(a.at(2)), IntegerOf(a.at(3))});
    const auto customerOf = [&](int AReference, int AGuest) {
        const QList<TAddress>& list = addresses[AReference];
        const auto wanted = [&](const TAddress& A) {
            return addressTypes.IsEmpty() ? A.Type == GuestAddress : addressTypes.Contains(A.Type);
        };
        for (const int guest : {AGuest, 0})
            for (const TAddress& a : list)
                if (a.Guest == guest && wanted(a))
                    return a.Customer;
        return 0;
    };

    // Each customer's first contact person.
    QHash<int, int> contacts;
    TDbParams contactParams;
    contactParams.Set(QStringLiteral("ContactLink"), ContactPersonLink);
    const TDbResultSet contactRows =
        session.Query(QStringLiteral("SELECT CustomerNumber, MIN(CustomerLinkNumber) FROM CustomerLinks\n"
                                     "WHERE LinkTypeNumber = :ContactLink GROUP BY CustomerNumber"),
                      contactParams);
    for (const QList<TDbValue>& c : contactRows.Rows)
        contacts.insert(IntegerOf(c.at(0)), IntegerOf(c.at(1)));

    for (const auto& [key, r] : rows) {
        const int rooms = roomsOf.value(key.first);
        if (rooms < minRooms || rooms > maxRooms)
            continue;
        const auto creator = creators.value(r.Creator.toUpper(), {0, r.Creator});
        if (!everyStaff && !staff.Contains(creator.first))
            continue;
        const int customer = customerOf(key.first, key.second);
        if (!Passes(customers, customer))
            continue;
        const int product = r.Products.size() > 1 ? SeveralProducts : r.Products.isEmpty() ? r.OwnProduct : *r.Products.cbegin();
        result.Rows.append({TDbValue(r.Day.month()), TDbValue(r.Room), TDbValue(r.DayMeeting), TDbValue(r.Hall), TDbValue(r.Table),
                            TDbValue(r.Extra), TDbValue(creator.first), TDbValue(creator.second), TDbValue(customer),
                            TDbValue(customer > 0 ? contacts.value(customer) : 0), TDbValue(r.Owner), TDbValue(r.POS),
                            TDbValue(r.Segment), TDbValue(r.GuestType), TDbValue(r.Purpose), TDbValue(r.Type),
                            TDbValue(r.Status), TDbValue(product), TDbValue(key.first), TDbValue(key.second)});
    }
    ACall.SetResult(std::move(result));
}

}   // namespace

void Register()
{
    const auto text = TDbDataType::dtString, integer = TDbDataType::dtInteger;
    const TDbValue none{QString()};
    DbRegisterProcedure({QStringLiteral("PersonnelSalesReport"),
                         {DbIn(QStringLiteral("AFromDate"), text), DbIn(QStringLiteral("AToDate"), text),
                          DbIn(QStringLiteral("AHotelNumberCSV"), text, none),
                          DbIn(QStringLiteral("AReservationTypeCSV"), text, none),
                          DbIn(QStringLiteral("AReservationStatusCSV"), text, none),
                          DbIn(QStringLiteral("AUserIdNumberCSV"), text, none),
                          DbIn(QStringLiteral("APerArrivalDate"), TDbDataType::dtBoolean, TDbValue(true)),
                          DbIn(QStringLiteral("VATFactor"), TDbDataType::dtCurrency, TDbValue(Currency(1))),
                          DbIn(QStringLiteral("ACampaignCodeCSV"), text, none),
                          DbIn(QStringLiteral("AAddressTypeCSV"), text, none),
                          DbIn(QStringLiteral("AMinRooms"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("AMaxRooms"), integer, TDbValue(std::numeric_limits<int>::max())),
                          DbIn(QStringLiteral("ACustomerNumberCSV"), text, none)},
                         &PersonnelSalesReport});
}

}   // namespace PersonnelSalesRoutines
