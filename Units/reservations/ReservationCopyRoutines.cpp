#include "Units/reservations/ReservationCopyRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/IniFiles.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/numberseries/IdentityFX.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>

namespace {

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

// Every guest row of the reservation.
constexpr int AllGuests = -1;

// How long the copy waits for the destination's write lock when the caller waits without
// end: a destination that is the caller's own database, written in the caller's open
// transaction, then fails with a time-out instead of waiting for ever.
constexpr int DestinationLockTimeOut = 10000;

// The keys of the connection file that name the installation's databases.
struct TDatabaseKey {
    const char* Section;
    const char* Key;
};
constexpr TDatabaseKey DatabaseKeys[] = {{"Database", "DatabaseName"}, {"Database", "IntDatabaseName"}, {"Online", "DatabaseName"}};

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

QList<int> Integers(const TDbResultSet& ARows)
{
    QList<int> values;
    for (const auto& row : ARows.Rows)
        values << IntegerOf(row.at(0));
    return values;
}

// The last number of a block of AIncrease drawn from the destination's series.
int Draw(TDbSession& ADest, TIdentityType AType, int AIncrease)
{
    if (AIncrease < 1)
        return 0;
    TDbStoredProc next(ADest, QStringLiteral("GetNextNumber"));
    next.SetParam(QStringLiteral("TableName"), IdentityTypeName(AType)).SetParam(QStringLiteral("Increase"), AIncrease);
    next.Execute();
    const int last = IntegerOf(next.Output(QStringLiteral("Identity")));
    if (last < 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("The destination has no number series %1.").arg(IdentityTypeName(AType)));
    return last - AIncrease + 1;
}

// Copies the rows of ASelect (with its parameters) from the source into ATable of the
// destination, the columns both have; AMap changes a row's values by column (lower case).
using TRowMap = std::function<void(QHash<QString, TDbValue>&)>;
void CopyRows(TDbSession& ASource, TDbSession& ADest, const QString& ATable, const QString& AWhere, const TDbParams& AParams,
              const TRowMap& AMap)
{
    const TDbResultSet rows = ASource.Query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(ATable, AWhere), AParams);
    if (rows.RowCount() == 0)
        return;
    QSet<QString> destColumns;
    for (const TDbColumn& column : ADest.Query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(ATable)).Columns)
        destColumns.insert(column.Name.toLower());
    QStringList names, marks;
    QList<int> positions;
    for (int c = 0; c < rows.ColumnCount(); ++c)
        if (destColumns.contains(rows.Columns.at(c).Name.toLower())) {
            names << rows.Columns.at(c).Name;
            marks << QStringLiteral(":c%1").arg(positions.size());
            positions << c;
        }
    TDbStatement insert(ADest, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ATable, names.join(u','), marks.join(u',')));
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

struct TCopyRequest {
    int Reference = 0;
    int Guest = AllGuests;
    int FirstAddress = 0;   // 0: drawn in the destination
    int FirstLine = 0;
    int NewReference = 0;
};

// The copy; the new reference number, 0 when the reservation does not exist.
int Copy(TDbSession& ASource, const QString& ADatabaseName, const TCopyRequest& ARequest)
{
    const QString file = ReservationCopyRoutines::DestinationFile(ADatabaseName);
    TDbParams params{{QStringLiteral("Ref"), ARequest.Reference}, {QStringLiteral("Guest"), ARequest.Guest}};
    const QString rows = ARequest.Guest == AllGuests ? QStringLiteral("ReferenceNumber = :Ref")
                                                     : QStringLiteral("ReferenceNumber = :Ref AND GuestNumber IN (0, :Guest)");
    const QList<int> guests = Integers(ASource.Query(QStringLiteral("SELECT GuestNumber FROM Reservations WHERE ") + rows, params));
    if (guests.isEmpty())
        return 0;
    const QString linkRows = ARequest.Guest == AllGuests ? QStringLiteral("REFERENCENUMBER = :Ref")
                                                         : QStringLiteral("REFERENCENUMBER = :Ref AND GUESTNUMBER IN (0, :Guest)");
    const QString hallRows = ARequest.Guest == AllGuests ? QStringLiteral("ReferenceNumber = :Ref")
                                                         : QStringLiteral("ReferenceNumber = :Ref AND ISNULL(GuestNo, 0) IN (0, :Guest)");
    const QList<int> addresses =
        Integers(ASource.Query(QStringLiteral("SELECT DISTINCT ADDRESSNUMBER FROM ReservationAddressXTab WHERE ") + linkRows, params));
    const QList<int> lines =
        Integers(ASource.Query(QStringLiteral("SELECT DISTINCT LINENUMBER FROM ReservationRoomLineXTab WHERE ") + linkRows, params));
    const QList<int> halls =
        Integers(ASource.Query(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ") + hallRows, params));

    TDbEngine engine(file);
    std::unique_ptr<TDbSession> dest = engine.CreateSession();
    dest->SetLockTimeOut(ASource.LockTimeOut() >= 0 ? ASource.LockTimeOut() : DestinationLockTimeOut);
    dest->BeginTransaction();
    const int reference = ARequest.NewReference > 0 ? ARequest.NewReference : Draw(*dest, TIdentityType::idtReservation, 1);
    const int firstAddress = ARequest.FirstAddress > 0 ? ARequest.FirstAddress : Draw(*dest, TIdentityType::idtAddress, int(addresses.size()));
    const int firstLine =
        ARequest.FirstLine > 0 ? ARequest.FirstLine : Draw(*dest, TIdentityType::idtRoomline, int(lines.size() + halls.size()));
    const std::map<int, int> newAddresses = Renumbered(addresses, firstAddress);
    std::map<int, int> newLines = Renumbered(lines, firstLine);
    const std::map<int, int> newHalls = Renumbered(halls, firstLine + int(newLines.size()));

    const auto renumber = [](QHash<QString, TDbValue>& AValues, const QString& AColumn, const std::map<int, int>& ANumbers) {
        const auto found = ANumbers.find(IntegerOf(AValues.value(AColumn)));
        if (found != ANumbers.end())
            AValues[AColumn] = TDbValue(found->second);
    };
    const auto newReference = [reference](QHash<QString, TDbValue>& AValues) {
        const QString column = QStringLiteral("referencenumber");
        if (AValues.contains(column))
            AValues[column] = TDbValue(reference);
    };
    const QString addressList = QStringLiteral("AddressNumber IN (SELECT ADDRESSNUMBER FROM ReservationAddressXTab WHERE %1)").arg(linkRows);
    const QString lineList = QStringLiteral("LINENUMBER IN (SELECT LINENUMBER FROM ReservationRoomLineXTab WHERE %1)").arg(linkRows);

    CopyRows(ASource, *dest, QStringLiteral("ReservationMain"), QStringLiteral("REFERENCENUMBER = :Ref"), params, newReference);
    CopyRows(ASource, *dest, QStringLiteral("Reservations"), rows, params, newReference);
    CopyRows(ASource, *dest, QStringLiteral("ReservationNotes"), rows, params, newReference);
    CopyRows(ASource, *dest, QStringLiteral("ReservationAddress"), addressList, params,
             [&](QHash<QString, TDbValue>& AValues) { renumber(AValues, QStringLiteral("addressnumber"), newAddresses); });
    CopyRows(ASource, *dest, QStringLiteral("ReservationAddressXTab"), linkRows, params, [&](QHash<QString, TDbValue>& AValues) {
        newReference(AValues);
        renumber(AValues, QStringLiteral("addressnumber"), newAddresses);
    });
    CopyRows(ASource, *dest, QStringLiteral("ReservationRoomline"), lineList, params, [&](QHash<QString, TDbValue>& AValues) {
        renumber(AValues, QStringLiteral("linenumber"), newLines);
        AValues[QStringLiteral("roomnumber")] = TDbValue::Null();
    });
    CopyRows(ASource, *dest, QStringLiteral("ReservationRoomLineXTab"), linkRows, params, [&](QHash<QString, TDbValue>& AValues) {
        newReference(AValues);
        renumber(AValues, QStringLiteral("linenumber"), newLines);
    });
    CopyRows(ASource, *dest, QStringLiteral("ReservationConferenceLine"), hallRows, params, [&](QHash<QString, TDbValue>& AValues) {
        newReference(AValues);
        renumber(AValues, QStringLiteral("reservationconflinenumber"), newHalls);
        AValues[QStringLiteral("conferenceroomnumber")] = TDbValue::Null();
    });
    dest->Commit();
    return reference;
}

void CopyReservationToDB(TDbCallContext& ACall)
{
    TCopyRequest request;
    request.Reference = IntegerOf(ACall.Param(QStringLiteral("OldReferenceNumber")));
    request.Guest = std::max(0, IntegerOf(ACall.Param(QStringLiteral("OldGuestNumber"))));
    const int reference = Copy(ACall.Session(), ACall.Param(QStringLiteral("DestDB")).AsString(), request);
    ACall.SetOutput(QStringLiteral("NewReferenceNumber"), TDbValue(reference));
    ACall.SetOutput(QStringLiteral("NewGuestNumber"), TDbValue(reference > 0 ? request.Guest : 0));
}

void CopyReservationToDBGroup(TDbCallContext& ACall)
{
    TCopyRequest request;
    request.Reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    request.FirstAddress = IntegerOf(ACall.Param(QStringLiteral("FirstAddressNumber")));
    request.FirstLine = IntegerOf(ACall.Param(QStringLiteral("FirstRoomLineNumber")));
    request.NewReference = IntegerOf(ACall.Param(QStringLiteral("NewReferenceNumberOverwrite")));
    ACall.SetOutput(QStringLiteral("NewReferenceNumber"),
                    TDbValue(Copy(ACall.Session(), ACall.Param(QStringLiteral("DestDB")).AsString(), request)));
}

}   // namespace

namespace ReservationCopyRoutines {

QString DestinationFile(const QString& ADatabaseName)
{
    const QString wanted = TString::StripBrackets(ADatabaseName).trimmed();
    const QString path = TDbUserSys::GetDbUserFilePath(QString());
    if (!wanted.isEmpty() && !path.isEmpty()) {
        const TMemIniFile ini(path);
        for (const TDatabaseKey& key : DatabaseKeys) {
            const QString named =
                TString::StripBrackets(ini.ReadString(QString::fromLatin1(key.Section), QString::fromLatin1(key.Key), QString())).trimmed();
            if (named.isEmpty() || named.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            if (QDir::isAbsolutePath(named))
                return QDir::cleanPath(named);
            return QDir::cleanPath(QFileInfo(path).absoluteDir().filePath(named));
        }
    }
    throw EDatabaseError(dbeGeneral, QStringLiteral("The database '%1' is not a database of this installation.").arg(ADatabaseName));
}

void Register()
{
    DbRegisterProcedure({QStringLiteral("CopyReservationToDB"),
                         {DbIn(QStringLiteral("DestDB"), TDbDataType::dtString),
                          DbIn(QStringLiteral("OldReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("OldGuestNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("UserIDNumber"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("NewReferenceNumber"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("NewGuestNumber"), TDbDataType::dtInteger)},
                         &CopyReservationToDB});
    DbRegisterProcedure({QStringLiteral("CopyReservationToDBGroup"),
                         {DbIn(QStringLiteral("DestDB"), TDbDataType::dtString),
                          DbIn(QStringLiteral("ReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("FirstAddressNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("FirstRoomLineNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("UserIDNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("NewReferenceNumberOverwrite"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("NewReferenceNumber"), TDbDataType::dtInteger)},
                         &CopyReservationToDBGroup});
}

}   // namespace ReservationCopyRoutines
