#include "Units/reservations/ReservationCopyRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/IniFiles.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/reservations/ReservationCopyRows.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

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

struct TCopyRequest {
    int Reference = 0;
    int Guest = ReservationCopyRows::AllGuests;
    int FirstAddress = 0;   // 0: drawn in the destination
    int FirstLine = 0;
    int NewReference = 0;
};

// The copy; the new reference number, 0 when the reservation does not exist.
int Copy(TDbSession& ASource, const QString& ADatabaseName, const TCopyRequest& ARequest)
{
    using namespace ReservationCopyRows;
    const QString file = ReservationCopyRoutines::DestinationFile(ADatabaseName);
    const TSource source{ARequest.Reference, ARequest.Guest, false};
    const TSelection selection = Select(ASource, source);
    if (selection.Guests.isEmpty())
        return 0;

    TDbEngine engine(file);
    std::unique_ptr<TDbSession> dest = engine.CreateSession();
    dest->SetLockTimeOut(ASource.LockTimeOut() >= 0 ? ASource.LockTimeOut() : DestinationLockTimeOut);
    dest->BeginTransaction();
    TTarget target;
    target.Reference = ARequest.NewReference > 0 ? ARequest.NewReference : DrawBlock(*dest, TIdentityType::idtReservation, 1);
    target.FirstAddress =
        ARequest.FirstAddress > 0 ? ARequest.FirstAddress : DrawBlock(*dest, TIdentityType::idtAddress, int(selection.Addresses.size()));
    target.FirstLine = ARequest.FirstLine > 0
                           ? ARequest.FirstLine
                           : DrawBlock(*dest, TIdentityType::idtRoomline, int(selection.Lines.size() + selection.Halls.size()));
    target.OpenRoomsAndHalls = true;
    Write(ASource, *dest, source, selection, target);
    dest->Commit();
    return target.Reference;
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
