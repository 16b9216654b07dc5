#include "Units/reservations/ReservationCopyRows.h"

#include "Platform/database/DbError.h"
#include "Units/numberseries/IdentityFX.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <map>

namespace ReservationCopyRows {

namespace {

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

QList<int> Integers(const TDbResultSet& ARows)
{
    QList<int> values;
    for (const auto& row : ARows.Rows)
        values << IntegerOf(row.at(0));
    return values;
}

// Old numbers to new ones, numbered from AFirst in the order of the old.
std::map<int, int> Renumbered(const QList<int>& AOld, int AFirst)
{
    std::map<int, int> numbers;
    for (const int old : AOld)
        numbers.emplace(old, 0);
    int next = AFirst;
    for (auto& [old, renumbered] : numbers)
        renumbered = next++;
    return numbers;
}

// The filters of a source, on the parameters :Ref and :Guest.
struct TFilters {
    QString Rows;    // guest rows and notes
    QString Links;   // address and room-line links
    QString Halls;
};

TFilters FiltersOf(const TSource& ASource)
{
    if (ASource.Guest == AllGuests)
        return {QStringLiteral("ReferenceNumber = :Ref"), QStringLiteral("REFERENCENUMBER = :Ref"), QStringLiteral("ReferenceNumber = :Ref")};
    const QString rows = QStringLiteral("ReferenceNumber = :Ref AND GuestNumber IN (0, :Guest)");
    if (ASource.GuestLinksOnly)
        return {rows, QStringLiteral("REFERENCENUMBER = :Ref AND GUESTNUMBER = :Guest"),
                QStringLiteral("ReferenceNumber = :Ref AND ISNULL(GuestNo, 0) = :Guest")};
    return {rows, QStringLiteral("REFERENCENUMBER = :Ref AND GUESTNUMBER IN (0, :Guest)"),
            QStringLiteral("ReferenceNumber = :Ref AND ISNULL(GuestNo, 0) IN (0, :Guest)")};
}

TDbParams ParamsOf(const TSource& ASource)
{
    return {{QStringLiteral("Ref"), ASource.Reference}, {QStringLiteral("Guest"), ASource.Guest}};
}

// Copies the rows of AWhere (with its parameters) from AFrom into ATable of AInto, the
// columns both have; AMap changes a row's values by column (lower case).
using TRowMap = std::function<void(QHash<QString, TDbValue>&)>;
void CopyRows(TDbSession& AFrom, TDbSession& AInto, const QString& ATable, const QString& AWhere, const TDbParams& AParams,
              const TRowMap& AMap)
{
    const TDbResultSet rows = AFrom.Query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(ATable, AWhere), AParams);
    if (rows.RowCount() == 0)
        return;
    QSet<QString> intoColumns;
    for (const TDbColumn& column : AInto.Query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(ATable)).Columns)
        intoColumns.insert(column.Name.toLower());
    QStringList names, marks;
    QList<int> positions;
    for (int c = 0; c < rows.ColumnCount(); ++c)
        if (intoColumns.contains(rows.Columns.at(c).Name.toLower())) {
            names << rows.Columns.at(c).Name;
            marks << QStringLiteral(":c%1").arg(positions.size());
            positions << c;
        }
    TDbStatement insert(AInto, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ATable, names.join(u','), marks.join(u',')));
    for (const auto& row : rows.Rows) {
        QHash<QString, TDbValue> values;
        for (const int c : positions)
            values.insert(rows.Columns.at(c).Name.toLower(), row.at(c));
        AMap(values);
        for (int i = 0; i < positions.size(); ++i)
            insert.Params().Set(QStringLiteral("c%1").arg(i), values.value(names.at(i).toLower()));
        insert.Execute();
    }
}

void Renumber(QHash<QString, TDbValue>& AValues, const QString& AColumn, const std::map<int, int>& ANumbers)
{
    const auto found = ANumbers.find(IntegerOf(AValues.value(AColumn)));
    if (found != ANumbers.end())
        AValues[AColumn] = TDbValue(found->second);
}

}   // namespace

TSelection Select(TDbSession& ASession, const TSource& ASource)
{
    const TFilters filters = FiltersOf(ASource);
    const TDbParams params = ParamsOf(ASource);
    TSelection selection;
    selection.Guests =
        Integers(ASession.Query(QStringLiteral("SELECT GuestNumber FROM Reservations WHERE %1 ORDER BY GuestNumber").arg(filters.Rows), params));
    selection.Addresses = Integers(ASession.Query(
        QStringLiteral("SELECT DISTINCT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1 ORDER BY ADDRESSNUMBER").arg(filters.Links), params));
    selection.Lines = Integers(ASession.Query(
        QStringLiteral("SELECT DISTINCT LINENUMBER FROM ReservationRoomLineXTab WHERE %1 ORDER BY LINENUMBER").arg(filters.Links), params));
    selection.Halls = Integers(ASession.Query(
        QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE %1 ORDER BY ReservationConfLineNumber")
            .arg(filters.Halls),
        params));
    return selection;
}

void Write(TDbSession& AFrom, TDbSession& AInto, const TSource& ASource, const TSelection& ASelection, const TTarget& ATarget)
{
    const TFilters filters = FiltersOf(ASource);
    const TDbParams params = ParamsOf(ASource);
    const std::map<int, int> addresses = Renumbered(ASelection.Addresses, ATarget.FirstAddress);
    const std::map<int, int> lines = Renumbered(ASelection.Lines, ATarget.FirstLine);
    const std::map<int, int> halls = Renumbered(ASelection.Halls, ATarget.FirstLine + int(lines.size()));
    std::map<int, int> guests;
    if (ASource.Guest != AllGuests && ATarget.Guest >= 0)
        guests.emplace(ASource.Guest, ATarget.Guest);

    // The reference and guest number of a row, under any of the spellings the tables use.
    const auto renumberRow = [&](QHash<QString, TDbValue>& AValues) {
        const QString reference = QStringLiteral("referencenumber");
        if (AValues.contains(reference))
            AValues[reference] = TDbValue(ATarget.Reference);
        for (const QString& guest : {QStringLiteral("guestnumber"), QStringLiteral("guestno")})
            if (AValues.contains(guest) && !AValues.value(guest).IsNull())
                Renumber(AValues, guest, guests);
    };
    const auto addressLink = [&](QHash<QString, TDbValue>& AValues) {
        renumberRow(AValues);
        Renumber(AValues, QStringLiteral("addressnumber"), addresses);
    };
    const auto lineLink = [&](QHash<QString, TDbValue>& AValues) {
        renumberRow(AValues);
        Renumber(AValues, QStringLiteral("linenumber"), lines);
    };
    const auto toMainRow = [](QHash<QString, TDbValue>& AValues) { AValues[QStringLiteral("guestnumber")] = TDbValue(0); };
    const QString addressList = QStringLiteral("AddressNumber IN (SELECT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1)").arg(filters.Links);
    const QString lineList = QStringLiteral("LINENUMBER IN (SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE %1)").arg(filters.Links);

    CopyRows(AFrom, AInto, QStringLiteral("ReservationMain"), QStringLiteral("REFERENCENUMBER = :Ref"), params, renumberRow);
    CopyRows(AFrom, AInto, QStringLiteral("Reservations"), filters.Rows, params, renumberRow);
    CopyRows(AFrom, AInto, QStringLiteral("ReservationNotes"), filters.Rows, params, renumberRow);
    CopyRows(AFrom, AInto, QStringLiteral("ReservationAddress"), addressList, params,
             [&](QHash<QString, TDbValue>& AValues) { Renumber(AValues, QStringLiteral("addressnumber"), addresses); });
    CopyRows(AFrom, AInto, QStringLiteral("ReservationAddressXTab"), filters.Links, params, addressLink);
    CopyRows(AFrom, AInto, QStringLiteral("ReservationRoomline"), lineList, params, [&](QHash<QString, TDbValue>& AValues) {
        Renumber(AValues, QStringLiteral("linenumber"), lines);
        if (ATarget.OpenRoomsAndHalls)
            AValues[QStringLiteral("roomnumber")] = TDbValue::Null();
    });
    CopyRows(AFrom, AInto, QStringLiteral("ReservationRoomLineXTab"), filters.Links, params, lineLink);
    if (ASource.GuestLinksOnly && ASource.Guest > 0) {
        // The new main row stands for the guest: it gets the guest's addresses and lines.
        CopyRows(AFrom, AInto, QStringLiteral("ReservationAddressXTab"), filters.Links, params, [&](QHash<QString, TDbValue>& AValues) {
            addressLink(AValues);
            toMainRow(AValues);
        });
        CopyRows(AFrom, AInto, QStringLiteral("ReservationRoomLineXTab"), filters.Links, params, [&](QHash<QString, TDbValue>& AValues) {
            lineLink(AValues);
            toMainRow(AValues);
        });
    }
    CopyRows(AFrom, AInto, QStringLiteral("ReservationConferenceLine"), filters.Halls, params, [&](QHash<QString, TDbValue>& AValues) {
        renumberRow(AValues);
        Renumber(AValues, QStringLiteral("reservationconflinenumber"), halls);
        if (ATarget.OpenRoomsAndHalls)
            AValues[QStringLiteral("conferenceroomnumber")] = TDbValue::Null();
    });
}

int DrawBlock(TDbSession& ASession, TIdentityType AType, int ACount, int AHotelNumber)
{
    if (ACount < 1)
        return 0;
    TDbStoredProc next(ASession, QStringLiteral("GetNextNumber"));
    next.SetParam(QStringLiteral("TableName"), IdentityTypeName(AType)).SetParam(QStringLiteral("Increase"), ACount);
    next.SetParam(QStringLiteral("HotelCustomerNumber"), AHotelNumber);
    next.Execute();
    const int last = IntegerOf(next.Output(QStringLiteral("Identity")));
    if (last < 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("The database has no number series %1.").arg(IdentityTypeName(AType)));
    // The series answers the block's last number.
    return last - ACount + 1;
}

}   // namespace ReservationCopyRows
