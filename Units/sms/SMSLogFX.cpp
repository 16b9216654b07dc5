#include "Units/sms/SMSLogFX.h"

#include "Units/data/DataComponents.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/sms/SMSServiceTL.h"

#include <memory>

namespace {

std::unique_ptr<TSMSLogFX> GShared;

const QString SelectReport = QStringLiteral(
    "/*TSMSLogFX.SelectForSMSReport*/SELECT DateStamp, SMSLog.PhoneNumber, SMSLog.Text, p.UserIdCode, SMSLog.CountryCode, "
    "SMSLog.NumberOfSMSSend,");
// A country's phone pattern up to its first "_" (all of it without one), with the pattern's
// escapes removed, and with or without the plus sign, against the logged calling code.
const QString CountryName = QStringLiteral(
    "  (SELECT TOP 1 c.CountryName FROM Countries c WITH (NOLOCK) WHERE "
    "REPLACE(REPLACE(LEFT(c.PhoneFormat, CHARINDEX('_', c.PhoneFormat + '_') - 1), '\\', ''), '+', '') = SMSLog.CountryCode "
    "OR REPLACE(LEFT(c.PhoneFormat, CHARINDEX('_', c.PhoneFormat + '_') - 1), '\\', '') = SMSLog.CountryCode) AS CountryName,");

QString OrderBy(TSortModeSMS ASortMode)
{
    switch (ASortMode) {
    case TSortModeSMS::smUser:
        return QStringLiteral("ORDER BY p.UserIdCode, SMSLog.DateStamp");
    case TSortModeSMS::smPhone:
        return QStringLiteral("ORDER BY SMSLog.PhoneNumber, SMSLog.DateStamp");
    case TSortModeSMS::smCountry:
        return QStringLiteral("ORDER BY SMSLog.CountryCode, SMSLog.DateStamp");
    case TSortModeSMS::smDate:
        break;
    }
    return QStringLiteral("ORDER BY SMSLog.DateStamp, p.UserIdCode");
}

}   // namespace

void TSMSLogFX::InsertResult(const TSMSServiceResult& AResult)
{
    // A statement of its own on this state: an opened log (the shared one, a report's) would
    // take the row among its loaded rows and never write it.
    TSMSLogFX insert(nullptr, State());
    insert.Insert();
    TSMSLogAccess& row = *insert.Properties;
    row.SetPK_SMSLog(TIdentityFX::GetNext(TIdentityType::idtTextMessage, 1, -1, -1, TDateTime(), nullptr));
    row.SetHotelNumber(AResult.HotelNumber());
    row.SetDateStamp(AResult.TimeStamp());
    row.SetUserIDNumber(AResult.UserIDNumber());
    row.SetCountryCode(AResult.CountryCode());
    row.SetPhoneNumber(AResult.PhoneNumber());
    row.SetText(AResult.Text());
    row.SetState(int(AResult.LogState()));
    row.SetMessageID(AResult.MessageID());
    row.SetMessage(AResult.Message().left(MessageLength));
    row.SetNumberOfSMSSend(AResult.NumberOfSMSSend());
    row.SetFK_ReferenceNumber(AResult.ReferenceNumber());
    row.SetFK_GuestNumber(AResult.GuestNumber());
    insert.ExecSQL(false, true);
}

bool TSMSLogFX::Cleanup(TDbState* AState)
{
    if (!AState)
        return true;
    TExtStoredProc proc(nullptr, QStringLiteral("SMSLogCleanup"), AState);
    proc.ExecProc();
    return true;
}

void TSMSLogFX::SelectForSMSReport(TDateTime AFromDate, TDateTime AToDate, const TIntegerList& AHotelNumberCSV,
                                   const TIntegerList& AUserIdNumberCSV, TSortModeSMS ASortMode, const TIntegerList& ARefNoCSV)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(SelectReport);
    sql.Add(CountryName);
    sql.Add(QStringLiteral("  SMSLog.FK_ReferenceNumber, SMSLog.FK_GuestNumber"));
    sql.Add(QStringLiteral("FROM SMSLog WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Personel p WITH (NOLOCK) ON p.UserIdNumber = SMSLog.UserIdNumber"));
    if (!AUserIdNumberCSV.IsEmpty())
        sql.Add(QStringLiteral("  AND p.UserIdNumber IN (%1)").arg(AUserIdNumberCSV.CSV()));
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("AND SMSLog.State = 0"));
    where.Add(QStringLiteral("AND CONVERT(VARCHAR(8), SMSLog.DateStamp, 112) BETWEEN '%1' AND '%2'")
                  .arg(ReservationSQL::Date8(AFromDate), ReservationSQL::Date8(AToDate)));
    if (!AHotelNumberCSV.IsEmpty())
        where.Add(QStringLiteral("AND SMSLog.HotelNumber IN (%1)").arg(AHotelNumberCSV.CSV()));
    if (!ARefNoCSV.IsEmpty())
        where.Add(QStringLiteral("AND SMSLog.FK_ReferenceNumber IN (%1)").arg(ARefNoCSV.CSV()));
    where.EndUpdate();
    SetOrderBySQL(OrderBy(ASortMode));
}

TSMSLogFX* TSMSLogFX::Shared()
{
    return ReservationSQL::OpenedOnce<TSMSLogFX>(GShared);
}

namespace SMSLogFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace SMSLogFX
