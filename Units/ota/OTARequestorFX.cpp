#include "Units/ota/OTARequestorFX.h"

#include "Units/data/BasicClient.h"
#include "Units/numberseries/IdentityFX.h"

#include <QStringList>

namespace {

// The known outside systems, in the order of their ordinals (-1 to 33). Only the first code
// is fixed; the others are placeholders that match no real requestor code, each to be
// replaced by the code of an outside system when the suite learns of one. A placeholder's
// angle brackets never occur in a code an outside system sends.
const QStringList GKnownRequestorCodes = [] {
    QStringList codes{QStringLiteral("?")};
    for (int ordinal = 0; ordinal <= 33; ++ordinal)
        codes << QStringLiteral("<unassigned requestor %1>").arg(ordinal);
    return codes;
}();

}   // namespace

const QStringList& TOTARequestorFX::KnownRequestorCodes()
{
    return GKnownRequestorCodes;
}

int TOTARequestorFX::IDByCode(const QString& ARequestorCode)
{
    TOTARequestorFX fx;
    fx.Properties->SetID(ARequestorCode);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->RequestorID();
}

int TOTARequestorFX::GetOTARequestorName(int ARequestorID)
{
    TOTARequestorFX fx;
    fx.Properties->SetRequestorID(ARequestorID);
    fx.Open();
    if (fx.IsEmpty())
        return -1;
    const int at = GKnownRequestorCodes.indexOf(fx.Properties->ID().trimmed());
    return at < 0 ? -1 : at - 1;
}

void TOTARequestorFX::SelectRequestorKeys()
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("SELECT OTARequestor.RequestorID, OTARequestor.ID, OTARequestor.CompanyName, Customer.HotelNumber, "
                           "Customer.CustomerNumber"));
    sql.Add(QStringLiteral("FROM OTARequestor"));
    sql.Add(QStringLiteral("  INNER JOIN CustomerOTA WITH (NOLOCK) ON CustomerOTA.RequestorID = OTARequestor.RequestorID"));
    sql.Add(QStringLiteral("  INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = CustomerOTA.CustomerNumber"));
    sql.EndUpdate();
}

void TOTARequestorFX::ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TBaseOTARequestorFX::ClientObserverUpdate(Sender, Msg, Data);
    if (Msg != ClientMsg::NewRecord)
        return;
    // The requestors are the chain's: no hotel.
    Properties->SetRequestorID(TIdentityFX::GetNextAutoCreate(TIdentityType::idtOTARequestor, -1, nullptr));
}
