#include "Units/statistics/DKStatSubmitLogFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DbLogWriter.h"
#include "Units/settings/SettingsNeighbours.h"

TDKStatSubmitLogFX::TDKStatSubmitLogFX(TObject* AOwner, TDbState* AState) : TBaseDKStatSubmitLogFX(AOwner, AState) {}

TDKStatSubmitLogFX::~TDKStatSubmitLogFX() = default;

void TDKStatSubmitLogFX::SelectForView(int AHotelCustomerNumber, TDKStatLogType ALogType)
{
    SetSelectMode({TSelectMode::smCustom});
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TDKStatSubmitLogFX.SelectForView*/SELECT DKStatSubmitLog.Id, DKStatSubmitLog.DateStamp,"));
    sql.Add(QStringLiteral("Personel.UserIdCode, DKStatSubmitLog.Year, DKStatSubmitLog.Month, DKStatSubmitLog.XML,"));
    sql.Add(QStringLiteral("CAST((CASE WHEN ISNULL(ResultErrorDescription, '') = '' THEN 1 ELSE 0 END) AS BIT) AS Success, ExternalReceiptId"));
    sql.Add(QStringLiteral("FROM DKStatSubmitLog WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = DKStatSubmitLog.FK_UserIdNumber"));
    sql.Add(QStringLiteral("WHERE DKStatSubmitLog.LogType = ") + QString::number(static_cast<int>(ALogType)));
    if (AHotelCustomerNumber > 0)
        sql.Add(QStringLiteral("AND DKStatSubmitLog.FK_HotelCustomerNumber = ") + QString::number(AHotelCustomerNumber));
    sql.Add(QStringLiteral("ORDER BY DKStatSubmitLog.Year, DKStatSubmitLog.Month DESC"));
    sql.EndUpdate();
    WhereSQL().Clear();
}

void TDKStatSubmitLogFX::Post(const QString& AStateName, TDKStatSubmitLogRow ARow)
{
    try {
        if (!ARow.DateStamp)
            ARow.DateStamp = Now();
        if (!ARow.UserIdNumber || !ARow.HotelCustomerNumber) {
            // Asked only while signed in: the critical properties would offer the sign-in.
            const std::shared_ptr<ISignedInUser> user = SettingsNeighbours::SignedInUser();
            const bool signedIn = user && user->LoggedIn();
            if (!ARow.UserIdNumber)
                ARow.UserIdNumber = signedIn ? user->UserIDNumber() : 0;
            if (!ARow.HotelCustomerNumber)
                ARow.HotelCustomerNumber = signedIn ? user->HotelCustomerNumber() : 0;
        }
        TDbLogWriter::Shared().Post(
            AStateName, [row = std::move(ARow)](TDbState* AState) { Write(AState, row); }, {});
    } catch (...) {
        // A log row never disturbs the delivery it records.
    }
}

void TDKStatSubmitLogFX::Write(TDbState* AState, const TDKStatSubmitLogRow& ARow)
{
    TDKStatSubmitLogFX fx(nullptr, AState);
    fx.Insert();
    TDKStatSubmitLogAccess& p = *fx.Properties;
    p.SetDateStamp(ARow.DateStamp.value_or(Now()));
    p.SetFK_HotelCustomerNumber(ARow.HotelCustomerNumber.value_or(0));
    p.SetFK_UserIdNumber(ARow.UserIdNumber.value_or(0));
    p.SetLogType(static_cast<int>(ARow.LogType));
    p.SetYear(ARow.Year);
    p.SetMonth(ARow.Month);
    p.SetXML(ARow.XML);
    if (ARow.ResponseXML)
        p.SetResponseXML(*ARow.ResponseXML);
    if (ARow.ResultErrorCode)
        p.SetResultErrorCode(*ARow.ResultErrorCode);
    if (ARow.ResultErrorDescription)
        p.SetResultErrorDescription(*ARow.ResultErrorDescription);
    if (ARow.ExternalReceiptId)
        p.SetExternalReceiptId(*ARow.ExternalReceiptId);
    if (fx.ExecSQL(false, true) <= 0)
        throw Exception(QStringLiteral("The submission log took no row"));
}

void TDKStatSubmitLogFX::WriteCommitted(const QString& AStateName, TDKStatSubmitLogRow ARow)
{
    if (!ARow.DateStamp)
        ARow.DateStamp = Now();
    TDbState* state = TXState::GetIndependent(AStateName);
    try {
        Write(state, ARow);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    // A commit that fails is rolled back by Drop and raised.
    TXState::Drop(state, true);
}
