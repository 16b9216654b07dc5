#include "Units/reservations/SalesStatRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <map>

namespace SalesStatRoutines {
namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");
constexpr int DayMeetingType = static_cast<int>(TReservationType::rtMeeting);

// Result columns of one reservation, in the order of the select below.
enum TReservationColumn { rcReference, rcArrival, rcCreated, rcHotel, rcType, rcStatus, rcCampaign, rcSegment, rcPOS, rcCountry,
                          rcCustomer, rcSegmentText, rcSegmentSort, rcPOSText, rcPOSSort };

int IntegerOf(const TDbValue& AValue) { return AValue.IsNull() ? 0 : AValue.AsInteger(); }
Currency MoneyOf(const TDbValue& AValue) { return AValue.IsNull() ? Currency(0) : AValue.AsCurrency(); }
QString TextOf(const TDbValue& AValue) { return AValue.IsNull() ? QString() : AValue.AsString().trimmed(); }

TIntegerList ListOf(const TDbCallContext& ACall, const char* AName)
{
    return TIntegerList::Parse(TextOf(ACall.Param(QString::fromLatin1(AName))));
}

bool Passes(const TIntegerList& AList, int ANumber) { return AList.IsEmpty() || AList.Contains(ANumber); }

bool Flag(const TDbCallContext& ACall, const char* AName, bool ADefault)
{
    const TDbValue& v = ACall.Param(QString::fromLatin1(AName));
    return v.IsNull() ? ADefault : v.AsBoolean();
}

// A time of day as "h:mm" or "hh:mm" (seconds ignored); invalid when it is none.
QTime TimeOfText(const QString& AText)
{
    const QString text = AText.trimmed().left(5);
    QTime t = QTime::fromString(text, QStringLiteral("H:mm"));
    return t.isValid() ? t : QTime::fromString(text.left(4), QStringLiteral("H:mm"));
}

// The figures of one reservation on one day.
struct TDayRow {
    Currency Room, DayMeeting, Hall, Table, Extra;
    int Rooms = 0, Nights = 0, Pax = 0;
};

struct TReservation {
    QDate Arrival, Created;
    int Type = 0, Customer = 0, Owner = 0;
    int Segment = 0, SegmentSort = 0, POS = 0, POSSort = 0;
    QString SegmentText, POSText;
};

void ReportSalesStatPro(TDbCallContext& ACall)
{
    const QDate from = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AFromDate"))));
    const QDate to = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AToDate"))));
    const TIntegerList hotels = ListOf(ACall, "AHotelNumberCSV"), types = ListOf(ACall, "AReservationTypeCSV"),
                       statuses = ListOf(ACall, "AReservationStatusCSV"), customers = ListOf(ACall, "ACustomerNumberCSV"),
                       campaigns = ListOf(ACall, "ACampaignCodeCSV"), countries = ListOf(ACall, "ACountryCSV"),
                       segments = ListOf(ACall, "ASegmentNumberCSV"), pos = ListOf(ACall, "APOSNumberCSV");
    const bool perArrival = Flag(ACall, "APerArrivalDate", true);
    const bool showExtra = Flag(ACall, "AShowExtra", true);
    const TDbValue& vatValue = ACall.Param(QStringLiteral("VATFactor"));
    const Currency vat = vatValue.IsNull() ? Currency(1) : vatValue.AsCurrency();
    const QTime dayStarts = TimeOfText(TextOf(ACall.Param(QStringLiteral("AArr24HoursStarts"))));
    const QString zipFrom = TextOf(ACall.Param(QStringLiteral("AZipCodeFrom")));
    const QString zipTo = TextOf(ACall.Param(QStringLiteral("AZipCodeTo")));

    TDbResultSet result;
    const auto column = [&result](const char* AName, TDbDataType AType) {
        result.Columns.append({QString::fromLatin1(AName), QString(), AType});
    };
    const auto money = TDbDataType::dtCurrency, integer = TDbDataType::dtInteger, text = TDbDataType::dtString;
    column("ReferenceNumber", integer);
    column("DateStamp", text);
    for (const char* name : {"TurnoverRoom", "TurnoverDaymeeting", "TurnoverHall", "TurnoverTable", "TurnoverExtra"})
        column(name, money);
    for (const char* name : {"NumberOfRooms", "NumberOfNights", "DaymeetingNumberOfPax", "CustomerNumber", "Link"})
        column(name, integer);
    column("SegmentNumber", integer);
    column("SegmentName", text);
    column("SegmentSort", integer);
    column("POSNumber", integer);
    column("POSName", text);
    column("POSSort", integer);
    if (!from.isValid() || !to.isValid() || from > to) {
        ACall.SetResult(std::move(result));
        return;
    }

    // The period and the zip range narrow the reservations on the server side, as bound
    // values; the number lists are checked below, as whole numbers.
    TDbParams params;
    params.Set(QStringLiteral("FromDay"), from.toString(DayFormat));
    params.Set(QStringLiteral("ToDay"), to.toString(DayFormat));
    QString where = QStringLiteral("r.ReferenceNumber > 0 AND r.GuestNumber = 0 AND ");
    if (perArrival) {
        // A hall line of the day after the period may start before the day start and so
        // belong to the period's last day.
        params.Set(QStringLiteral("AfterDay"), to.addDays(1).toString(DayFormat));
        where += QStringLiteral(
            "(r.ArrivalDate BETWEEN :FromDay AND :ToDay\n"
            "  OR r.ReferenceNumber IN (SELECT h.ReferenceNumber FROM ReservationConferenceLine h\n"
            "    WHERE h.ArrivalDate BETWEEN :FromDay AND :AfterDay)\n"
            "  OR r.ReferenceNumber IN (SELECT ax.ReferenceNumber FROM ArrangementReservationsXtab ax\n"
            "    INNER JOIN ArrangementLines al ON al.ArrangementLineNumber = ax.ArrangementLineNumber\n"
            "    WHERE al.Date BETWEEN :FromDay AND :ToDay))");
    } else {
        params.Set(QStringLiteral("FromStamp"), DateTimeFromQDate(from));
        params.Set(QStringLiteral("AfterStamp"), DateTimeFromQDate(to.addDays(1)));
        where += QStringLiteral("r.ReservationCreateDate >= :FromStamp AND r.ReservationCreateDate < :AfterStamp");
    }
    if (!zipFrom.isEmpty()) {
        where += QStringLiteral(" AND a.ZIPCODE >= :ZipFrom");
        params.Set(QStringLiteral("ZipFrom"), zipFrom);
    }
    if (!zipTo.isEmpty()) {
        where += QStringLiteral(" AND a.ZIPCODE <= :ZipTo");
        params.Set(QStringLiteral("ZipTo"), zipTo);
    }
    const QString from_ = QStringLiteral(
                              "FROM Reservations r\n"
                              "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber\n"
                              "LEFT OUTER JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = r.ReferenceNumber\n"
                              "  AND x.GUESTNUMBER = r.GuestNumber AND x.AddressTypeNumber = %1\n"
                              "LEFT OUTER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n")
                              .arg(static_cast<int>(TAddressType::atGuest));
    TDbSession& session = ACall.Session();
    const TDbResultSet rows = session.Query(
        QStringLiteral("SELECT r.ReferenceNumber, r.ArrivalDate, r.ReservationCreateDate, m.HOTELNUMBER, m.ReservationType,\n"
                       "  r.Status, r.FK_CampaignCode, r.MARKETSEGMENT, r.POINTOFSALE, a.CountryNumber, a.LINK,\n"
                       "  s.Text, s.SortNumber, p.Text, p.SortNumber\n") +
            from_ +
            QStringLiteral("LEFT OUTER JOIN Segments s ON s.Number = r.MARKETSEGMENT\n"
                           "LEFT OUTER JOIN PointOfSales p ON p.Number = r.POINTOFSALE\n"
                           "WHERE ") +
            where,
        params);

    QHash<int, TReservation> reservations;
    for (const QList<TDbValue>& row : rows.Rows) {
        if (!Passes(hotels, IntegerOf(row.at(rcHotel))) || !Passes(types, IntegerOf(row.at(rcType))) ||
            !Passes(statuses, IntegerOf(row.at(rcStatus))) || !Passes(campaigns, IntegerOf(row.at(rcCampaign))) ||
            !Passes(segments, IntegerOf(row.at(rcSegment))) || !Passes(pos, IntegerOf(row.at(rcPOS))) ||
            !Passes(countries, IntegerOf(row.at(rcCountry))) || !Passes(customers, IntegerOf(row.at(rcCustomer))))
            continue;
        TReservation r;
        r.Arrival = TString::DayOf8(TextOf(row.at(rcArrival)));
        r.Created = row.at(rcCreated).IsNull() ? QDate() : QDateFromDateTime(row.at(rcCreated).AsDateTime());
        r.Type = IntegerOf(row.at(rcType));
        r.Customer = IntegerOf(row.at(rcCustomer));
        r.Segment = IntegerOf(row.at(rcSegment));
        r.SegmentText = TextOf(row.at(rcSegmentText));
        r.SegmentSort = IntegerOf(row.at(rcSegmentSort));
        r.POS = IntegerOf(row.at(rcPOS));
        r.POSText = TextOf(row.at(rcPOSText));
        r.POSSort = IntegerOf(row.at(rcPOSSort));
        reservations.insert(IntegerOf(row.at(rcReference)), r);
    }

    const QString chosen = QStringLiteral("SELECT r.ReferenceNumber ") + from_ + QStringLiteral("WHERE ") + where;
    std::map<std::pair<QDate, int>, TDayRow> days;
    const auto inPeriod = [&](const QDate& ADay) { return ADay.isValid() && ADay >= from && ADay <= to; };

    // Room lines, each once though several guest rows link to it.
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT DISTINCT lx.ReferenceNumber, l.LINENUMBER, l.ArrivalDate, l.DepartureDate, l.NumberOfRooms,\n"
                       "  l.TotalPrice, o.CustomerNumber\n"
                       "FROM ReservationRoomLineXTab lx\n"
                       "INNER JOIN ReservationRoomline l ON l.LINENUMBER = lx.LINENUMBER\n"
                       "LEFT OUTER JOIN Rooms o ON o.RoomNumber = l.RoomNumber\n"
                       "WHERE lx.ReferenceNumber IN (") +
            chosen + QStringLiteral(")\nORDER BY 1, 2"),
        params);
    for (const QList<TDbValue>& line : lines.Rows) {
        const auto it = reservations.find(IntegerOf(line.at(0)));
        if (it == reservations.end())
            continue;
        const QDate day = perArrival ? it->Arrival : it->Created;
        if (it->Owner == 0)
            it->Owner = IntegerOf(line.at(6));
        if (!inPeriod(day))
            continue;
        TDayRow& d = days[{day, it.key()}];
        d.Rooms = 1;
        const QDate arrival = TString::DayOf8(TextOf(line.at(2))), departure = TString::DayOf8(TextOf(line.at(3)));
        if (arrival.isValid() && departure.isValid() && departure > arrival)
            d.Nights += IntegerOf(line.at(4)) * int(arrival.daysTo(departure));
        d.Room = d.Room + MoneyOf(line.at(5)) * vat;
    }

    // Hall and table lines.
    const TDbResultSet halls = session.Query(
        QStringLiteral("SELECT h.ReferenceNumber, h.ArrivalDate, h.ArrivalTime, h.TableBooking, h.TotalPrice,\n"
                       "  ISNULL(h.Adults, 0) + ISNULL(h.Children1, 0) + ISNULL(h.Children2, 0)\n"
                       "FROM ReservationConferenceLine h\n"
                       "WHERE h.ReferenceNumber IN (") +
            chosen + QStringLiteral(")"),
        params);
    for (const QList<TDbValue>& hall : halls.Rows) {
        const auto it = reservations.constFind(IntegerOf(hall.at(0)));
        if (it == reservations.cend())
            continue;
        QDate day = it->Created;
        if (perArrival) {
            day = TString::DayOf8(TextOf(hall.at(1)));
            const QTime starts = TimeOfText(TextOf(hall.at(2)));
            if (day.isValid() && dayStarts.isValid() && starts.isValid() && starts < dayStarts)
                day = day.addDays(-1);
        }
        if (!inPeriod(day))
            continue;
        TDayRow& d = days[{day, it.key()}];
        const Currency amount = MoneyOf(hall.at(4)) * vat;
        if (it->Type == DayMeetingType) {
            d.DayMeeting = d.DayMeeting + amount;
            d.Pax = std::max(d.Pax, IntegerOf(hall.at(5)));
        } else if (IntegerOf(hall.at(3)) != 0)
            d.Table = d.Table + amount;
        else
            d.Hall = d.Hall + amount;
    }

    // Extras: arrangement lines of the reservation that no packet brought.
    if (showExtra) {
        const TDbResultSet extras = session.Query(
            QStringLiteral("SELECT DISTINCT ax.ReferenceNumber, al.ArrangementLineNumber, al.Date, al.Pieces, al.Price\n"
                           "FROM ArrangementReservationsXtab ax\n"
                           "INNER JOIN ArrangementLines al ON al.ArrangementLineNumber = ax.ArrangementLineNumber\n"
                           "WHERE ISNULL(al.PacketItemNumber, 0) = 0 AND ax.ReferenceNumber IN (") +
                chosen + QStringLiteral(")"),
            params);
        for (const QList<TDbValue>& extra : extras.Rows) {
            const auto it = reservations.constFind(IntegerOf(extra.at(0)));
            if (it == reservations.cend())
                continue;
            const QDate day = perArrival ? TString::DayOf8(TextOf(extra.at(2))) : it->Created;
            if (!inPeriod(day))
                continue;
            TDayRow& d = days[{day, it.key()}];
            d.Extra = d.Extra + Currency(IntegerOf(extra.at(3))) * MoneyOf(extra.at(4)) * vat;
        }
    }

    // A reservation without any line still has its day, with zeros.
    for (auto it = reservations.cbegin(); it != reservations.cend(); ++it) {
        const QDate day = perArrival ? it->Arrival : it->Created;
        if (inPeriod(day))
            days.try_emplace(std::pair(day, it.key()));
    }

    for (const auto& [key, d] : days) {
        const TReservation& r = reservations[key.second];
        result.Rows.append({TDbValue(key.second), TDbValue(key.first.toString(DayFormat)), TDbValue(d.Room), TDbValue(d.DayMeeting),
                            TDbValue(d.Hall), TDbValue(d.Table), TDbValue(d.Extra), TDbValue(d.Rooms), TDbValue(d.Nights),
                            TDbValue(d.Pax), TDbValue(r.Customer), TDbValue(r.Owner), TDbValue(r.Segment), TDbValue(r.SegmentText),
                            TDbValue(r.SegmentSort), TDbValue(r.POS), TDbValue(r.POSText), TDbValue(r.POSSort)});
    }
    ACall.SetResult(std::move(result));
}

}   // namespace

void Register()
{
    const auto text = TDbDataType::dtString, flag = TDbDataType::dtBoolean;
    const TDbValue none{QString()};
    DbRegisterProcedure({QStringLiteral("ReportSalesStatPro"),
                         {DbIn(QStringLiteral("AFromDate"), text), DbIn(QStringLiteral("AToDate"), text),
                          DbIn(QStringLiteral("AHotelNumberCSV"), text, none),
                          DbIn(QStringLiteral("AReservationTypeCSV"), text, none),
                          DbIn(QStringLiteral("AReservationStatusCSV"), text, none),
                          DbIn(QStringLiteral("ACustomerNumberCSV"), text, none),
                          DbIn(QStringLiteral("APerArrivalDate"), flag, TDbValue(true)),
                          DbIn(QStringLiteral("VATFactor"), TDbDataType::dtCurrency, TDbValue(Currency(1))),
                          DbIn(QStringLiteral("AArr24HoursStarts"), text, none),
                          DbIn(QStringLiteral("ACampaignCodeCSV"), text, none), DbIn(QStringLiteral("ACountryCSV"), text, none),
                          DbIn(QStringLiteral("AZipCodeFrom"), text, none), DbIn(QStringLiteral("AZipCodeTo"), text, none),
                          DbIn(QStringLiteral("AShowExtra"), flag, TDbValue(true)),
                          DbIn(QStringLiteral("ASegmentNumberCSV"), text, none),
                          DbIn(QStringLiteral("APOSNumberCSV"), text, none)},
                         &ReportSalesStatPro});
}

}   // namespace SalesStatRoutines
