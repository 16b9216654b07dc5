#include "Units/reservations/LeadTimeRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"

#include <QDate>
#include <QMap>
#include <QPair>
#include <cmath>

namespace LeadTimeRoutines {
namespace {

// Result columns of one guest row, in the order of the select below.
enum TGuestColumn { gcArrival, gcCreated, gcHotel, gcType, gcStatus, gcSegment, gcPurpose, gcPOS, gcGuestType, gcCountry,
                    gcSegmentText, gcPurposeText, gcPOSText, gcGuestTypeText, gcCountryName };

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

QString TextOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString().trimmed();
}

TIntegerList ListOf(TDbCallContext& ACall, const char* AName)
{
    const TDbValue& v = ACall.Param(QString::fromLatin1(AName));
    return TIntegerList::Parse(v.IsNull() ? QString() : v.AsString());
}

bool Passes(const TIntegerList& AList, int ANumber)
{
    return AList.IsEmpty() || AList.Contains(ANumber);
}

// The period group of a date: its sort value and the value the report shows.
QPair<QString, QString> PeriodOf(const QDate& ADate, TLeadTimeTotal AKind)
{
    switch (AKind) {
    case TLeadTimeTotal::ltWeek: {
        int year = 0;
        const int week = ADate.weekNumber(&year);
        return {QString::number(year * 100 + week), QString::number(week)};
    }
    case TLeadTimeTotal::ltDay: {
        const QString day = ADate.toString(QStringLiteral("yyyyMMdd"));
        return {day, day};
    }
    case TLeadTimeTotal::ltMonth:
        break;
    }
    return {ADate.toString(QStringLiteral("yyyyMM")), QString::number(ADate.month())};
}

void LeadTimeReport(TDbCallContext& ACall)
{
    const QDate from = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AFromDate"))));
    const QDate to = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AToDate"))));
    const TIntegerList hotels = ListOf(ACall, "AHotelNumberCSV"), types = ListOf(ACall, "AReservationTypeCSV"),
                       statuses = ListOf(ACall, "AReservationStatusCSV"), segments = ListOf(ACall, "ASegmentNumberCSV"),
                       purposes = ListOf(ACall, "APurposeNumberCSV"), pos = ListOf(ACall, "APOSCSV"),
                       guestTypes = ListOf(ACall, "AGuestTypeCSV"), countries = ListOf(ACall, "ACountryCSV");
    const TDbValue perArrivalValue = ACall.Param(QStringLiteral("APerArrivalDate"));
    const bool perArrival = perArrivalValue.IsNull() || perArrivalValue.AsBoolean();
    const auto total = static_cast<TLeadTimeTotal>(IntegerOf(ACall.Param(QStringLiteral("ATotalPerType"))));
    const int groupBy = IntegerOf(ACall.Param(QStringLiteral("AGroupByType")));

    TDbResultSet result;
    for (const auto& [name, type] : {std::pair{"Period", TDbDataType::dtString}, {"ShowPeriod", TDbDataType::dtString},
                                     {"GroupBy", TDbDataType::dtString}, {"LeadDays", TDbDataType::dtFloat}})
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    if (!from.isValid() || !to.isValid() || from > to) {
        ACall.SetResult(std::move(result));
        return;
    }

    // The period narrows the rows on the server side; the lists are checked below, as
    // whole numbers, so that no text of the caller reaches the statement.
    TDbParams period;
    QString periodFilter;
    if (perArrival) {
        periodFilter = QStringLiteral("r.ArrivalDate >= :FromDay AND r.ArrivalDate <= :ToDay");
        period.Set(QStringLiteral("FromDay"), from.toString(QStringLiteral("yyyyMMdd")));
        period.Set(QStringLiteral("ToDay"), to.toString(QStringLiteral("yyyyMMdd")));
    } else {
        periodFilter = QStringLiteral("r.ReservationCreateDate >= :FromDay AND r.ReservationCreateDate < :AfterDay");
        period.Set(QStringLiteral("FromDay"), DateTimeFromQDate(from));
        period.Set(QStringLiteral("AfterDay"), DateTimeFromQDate(to.addDays(1)));
    }
    const TDbResultSet rows = ACall.Session().Query(
        QStringLiteral("SELECT r.ArrivalDate, r.ReservationCreateDate, m.HOTELNUMBER, m.ReservationType, r.Status,\n"
                       "  r.MARKETSEGMENT, r.PURPOSECODE, r.POINTOFSALE, r.GUESTTYPE, a.CountryNumber,\n"
                       "  s.Text, p.Text, ps.Text, g.Text, c.CountryName\n"
                       "FROM Reservations r\n"
                       "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber\n"
                       "LEFT OUTER JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = r.ReferenceNumber\n"
                       "  AND x.GUESTNUMBER = r.GuestNumber AND x.AddressTypeNumber = %1\n"
                       "LEFT OUTER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n"
                       "LEFT OUTER JOIN Segments s ON s.Number = r.MARKETSEGMENT\n"
                       "LEFT OUTER JOIN PurposeCodes p ON p.PurposeCodeNumber = r.PURPOSECODE\n"
                       "LEFT OUTER JOIN PointOfSales ps ON ps.Number = r.POINTOFSALE\n"
                       "LEFT OUTER JOIN GuestTypes g ON g.TypeNumber = r.GUESTTYPE\n"
                       "LEFT OUTER JOIN Countries c ON c.CountryNumber = a.CountryNumber\n"
                       "WHERE r.ReferenceNumber > 0 AND r.ReservationCreateDate IS NOT NULL AND %2\n"
                       "  AND (r.GuestNumber > 0 OR (r.GuestNumber = 0 AND NOT EXISTS (SELECT 1 FROM Reservations g\n"
                       "    WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)))")
            .arg(static_cast<int>(TAddressType::atGuest))
            .arg(periodFilter),
        period);

    // Sum and count of lead days per period group and grouping value, in sort order.
    struct TSum {
        QString ShowPeriod;
        int64_t Days = 0;
        int Count = 0;
    };
    QMap<QPair<QString, QString>, TSum> sums;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const QList<TDbValue>& row = rows.Rows.at(i);
        if (!Passes(hotels, IntegerOf(row.at(gcHotel))) || !Passes(types, IntegerOf(row.at(gcType))) ||
            !Passes(statuses, IntegerOf(row.at(gcStatus))) || !Passes(segments, IntegerOf(row.at(gcSegment))) ||
            !Passes(purposes, IntegerOf(row.at(gcPurpose))) || !Passes(pos, IntegerOf(row.at(gcPOS))) ||
            !Passes(guestTypes, IntegerOf(row.at(gcGuestType))) || !Passes(countries, IntegerOf(row.at(gcCountry))))
            continue;
        const QDate arrival = TString::DayOf8(TextOf(row.at(gcArrival)));
        if (!arrival.isValid())
            continue;
        const QDate created = QDateFromDateTime(row.at(gcCreated).AsDateTime());
        const auto [key, show] = PeriodOf(perArrival ? arrival : created, total);
        const int textColumn =
            groupBy >= 0 && groupBy <= static_cast<int>(TLeadTimeGroup::lgCountry) ? gcSegmentText + groupBy : int(gcSegmentText);
        TSum& sum = sums[{key, TextOf(row.at(textColumn))}];
        sum.ShowPeriod = show;
        sum.Days += created.daysTo(arrival);
        ++sum.Count;
    }
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        result.Rows.append({TDbValue(it.key().first), TDbValue(it->ShowPeriod), TDbValue(it.key().second),
                            TDbValue(double(it->Days) / it->Count)});
    ACall.SetResult(std::move(result));
}

}   // namespace

void Register()
{
    const auto text = TDbDataType::dtString, integer = TDbDataType::dtInteger;
    const TDbValue none{QString()};
    DbRegisterProcedure({QStringLiteral("LeadTimeReport"),
                         {DbIn(QStringLiteral("AFromDate"), text), DbIn(QStringLiteral("AToDate"), text),
                          DbIn(QStringLiteral("AHotelNumberCSV"), text, none),
                          DbIn(QStringLiteral("AReservationTypeCSV"), text, none),
                          DbIn(QStringLiteral("AReservationStatusCSV"), text, none),
                          DbIn(QStringLiteral("ASegmentNumberCSV"), text, none),
                          DbIn(QStringLiteral("APurposeNumberCSV"), text, none), DbIn(QStringLiteral("APOSCSV"), text, none),
                          DbIn(QStringLiteral("AGuestTypeCSV"), text, none),
                          DbIn(QStringLiteral("APerArrivalDate"), TDbDataType::dtBoolean, TDbValue(true)),
                          DbIn(QStringLiteral("ATotalPerType"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("AGroupByType"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("ACountryCSV"), text, none)},
                         &LeadTimeReport});
}

}   // namespace LeadTimeRoutines
