#include "Units/economy/ReservationOnlinePaymentXtabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"

#include <memory>

namespace {

const QString ReferenceParam = QStringLiteral("FK_ReferenceNumber");
const QString GuestParam = QStringLiteral("FK_GuestNumber");

// The shared query of the nexus, at the guest's first payment id: opened again only for
// another guest, else rewound.
TExtSQLQuery& GuestPayments(int AReferenceNumber, int AGuestNumber)
{
    const QString& name = TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDName;
    auto* query = dynamic_cast<TExtSQLQuery*>(Nexus().FindComponent(name));
    if (!query) {
        auto made = std::make_unique<TExtSQLQuery>(nullptr, TXState::GetDefaultState());
        made->SetName(QStringLiteral("SelectOnlinePaymentID"));
        TStringList& sql = made->SQL();
        sql.Add(QStringLiteral("DECLARE @Reference INT, @Guest INT"));
        sql.Add(QStringLiteral("SET @Reference = :FK_ReferenceNumber SET @Guest = :FK_GuestNumber"));
        sql.Add(QStringLiteral("SELECT OnlinePaymentId FROM dbo.ReservationOnlinePaymentXtab ROX (NOLOCK)"));
        sql.Add(QStringLiteral("  JOIN dbo.OnlinePayment OP (NOLOCK) ON ROX.FK_OnlinePaymentId = OP.ID"));
        sql.Add(QStringLiteral("WHERE FK_ReferenceNumber = @Reference AND FK_GuestNumber = @Guest"));
        query = static_cast<TExtSQLQuery*>(Nexus().InsertComponent(name, std::move(made)));
    }
    const Variant reference = query->ParamByName(ReferenceParam).Value();
    const Variant guest = query->ParamByName(GuestParam).Value();
    const bool same = query->Active() && !reference.IsNull() && !guest.IsNull() && reference.AsInteger() == AReferenceNumber &&
                      guest.AsInteger() == AGuestNumber;
    if (same) {
        query->First();
    } else {
        query->Close();
        query->ParamByName(ReferenceParam).SetAsInteger(AReferenceNumber);
        query->ParamByName(GuestParam).SetAsInteger(AGuestNumber);
        query->Open();
    }
    return *query;
}

}   // namespace

const QString TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDName =
    QStringLiteral("TReservationOnlinePaymentXtabFX_GetOnlinePaymentID");

QString TReservationOnlinePaymentXtabFX::GetOnlinePaymentID(int AReferenceNumber, int AGuestNumber)
{
    TExtSQLQuery& query = GuestPayments(AReferenceNumber, AGuestNumber);
    return query.Eof() ? QString() : query.Fields(0)->AsString();
}

bool TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDList(int AReferenceNumber, int AGuestNumber, QStringList& IdList)
{
    TExtSQLQuery& query = GuestPayments(AReferenceNumber, AGuestNumber);
    bool found = false;
    for (; !query.Eof(); query.Next()) {
        IdList.append(query.Fields(0)->AsString());
        found = true;
    }
    return found;
}
