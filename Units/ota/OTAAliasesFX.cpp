#include "Units/ota/OTAAliasesFX.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/numberseries/IdentityFX.h"

#include <QStringList>

namespace {

const QString AliasesFrom = QStringLiteral("FROM OTAAliases WITH (NOLOCK)");

// The record columns and joins of the set-up select per kind; the FROM line is added where
// the kind's lines name it.
QStringList SetupLines(TOTAAliasKind AKind, bool AIncludeExtendedInfo)
{
    using enum TOTAAliasKind;
    const auto join = [](const QString& AColumns, const QString& AJoin) { return QStringList{AColumns, AliasesFrom, AJoin}; };
    switch (AKind) {
    case oakRoomType: {
        QStringList lines{QStringLiteral("RoomTypes.RoomTypeNumber, RoomTypes.Type, RoomTypes.Text")};
        if (AIncludeExtendedInfo)
            lines << QStringLiteral(", RoomTypes.MaxPax");
        lines << AliasesFrom
              << QStringLiteral("LEFT JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = OTAAliases.FK_LookupID");
        return lines;
    }
    case oakRate: {
        QStringList lines{QStringLiteral("Products.ProductName, Products.Description")};
        if (AIncludeExtendedInfo)
            lines << QStringLiteral(", ProductExtended.SendStatusToCRS, ProductExtended.SendRateToCRS, "
                                    "ProductExtended.SendGTDToCRS, RateLevel.Name AS RateLevelName");
        lines << AliasesFrom
              << QStringLiteral("LEFT JOIN Products WITH (NOLOCK) ON Products.ProductNumber = OTAAliases.FK_LookupID");
        if (AIncludeExtendedInfo)
            lines << QStringLiteral("LEFT OUTER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = "
                                    "Products.ProductNumber")
                  << QStringLiteral("LEFT OUTER JOIN RateLevel WITH (NOLOCK) ON RateLevel.RateLevelId = Products.FKRateLevelId");
        return lines;
    }
    case oakCountryCode:
        return join(QStringLiteral("Countries.CountryNumber, Countries.CountryName, Countries.CountryCode"),
                    QStringLiteral("LEFT JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = OTAAliases.FK_LookupID"));
    case oakSplitBill:
        return join(QStringLiteral("SplitBill.SplitBillNumber, SplitBill.Name, SplitBill.Text"),
                    QStringLiteral("LEFT JOIN SplitBill WITH (NOLOCK) ON SplitBill.SplitBillNumber = OTAAliases.FK_LookupID"));
    case oakSegment:
        return join(QStringLiteral("Segments.Number, Segments.Text, Segments.Description"),
                    QStringLiteral("LEFT JOIN Segments WITH (NOLOCK) ON Segments.Number = OTAAliases.FK_LookupID"));
    case oakPointOfSale:
        return join(QStringLiteral("PointOfSales.Number, PointOfSales.Text, PointOfSales.Description"),
                    QStringLiteral("LEFT JOIN PointOfSales WITH (NOLOCK) ON PointOfSales.Number = OTAAliases.FK_LookupID"));
    case oakBookingChannel:
        return join(QStringLiteral("Customer.CustomerNumber, Customer.HotelNumber, Customer.CustomerTypeNumber, "
                                   "Customer.FirstName, Customer.LastName"),
                    QStringLiteral("LEFT JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = OTAAliases.FK_LookupID"));
    case oakCurrency:
        return {QStringLiteral("Countries.CountryNumber, Countries.CurrencyCode, CurrencyName"), AliasesFrom,
                QStringLiteral("LEFT JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = OTAAliases.FK_LookupID AND"),
                QStringLiteral("IsNull(MarkAsDeleted, 0) = 0")};
    case oakCancellationCode:
        return join(QStringLiteral("CancellationCodes.Number, CancellationCodes.Text"),
                    QStringLiteral("LEFT JOIN CancellationCodes WITH (NOLOCK) ON CancellationCodes.Number = OTAAliases.FK_LookupID"));
    case oakPaymentType:
    case oakWare:
        return join(QStringLiteral("Ware.WareNumber, Ware.WareName, Ware.Note"),
                    QStringLiteral("LEFT JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = OTAAliases.FK_LookupID"));
    case oakGuestType:
        return join(QStringLiteral("GuestTypes.TypeNumber, GuestTypes.Text, GuestTypes.Description"),
                    QStringLiteral("LEFT JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = OTAAliases.FK_LookupID"));
    case oakCreditCardType:
        return join(QStringLiteral("CreditCardType.CreditCardTypeID, CreditCardType.Text"),
                    QStringLiteral("LEFT JOIN CreditCardType WITH (NOLOCK) ON CreditCardType.CreditCardTypeID = "
                                   "OTAAliases.FK_LookupID"));
    case oakNewsletter:
        return join(QStringLiteral("Newsletter.Id, Newsletter.Name"),
                    QStringLiteral("LEFT JOIN Newsletter WITH (NOLOCK) ON Newsletter.Id = OTAAliases.FK_LookupID"));
    case oakCardType:
        return join(QStringLiteral("CardType.PK_CardType, CardType.Name"),
                    QStringLiteral("LEFT JOIN CardType WITH (NOLOCK) ON CardType.PK_CardType = OTAAliases.FK_LookupID"));
    case oakHallType:
    case oakTable:
        return join(QStringLiteral("ConferenceRoomTypes.ConferenceRoomTypeNumber, ConferenceRoomTypes.Type, "
                                   "ConferenceRoomTypes.Text"),
                    QStringLiteral("LEFT JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                   "OTAAliases.FK_LookupID"));
    case oakRoom:
        return join(QStringLiteral("Rooms.RoomNumber, Rooms.Name"),
                    QStringLiteral("LEFT JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = OTAAliases.FK_LookupID"));
    case oakBookStatusType:
    case oakNoType:
        break;
    }
    return {AliasesFrom};
}

// The cancellation-code type of the codes a channel's cancellation aliases point to.
constexpr int ChannelCancellationCodeType = 1;

}   // namespace

template <typename F>
bool TOTAAliasesFX::OpenFirst(int ARequestorID, TOTAAliasKind AKind, F AFilter)
{
    Properties->SetFK_RequestorID(ARequestorID);
    Properties->SetKind(int(AKind));
    AFilter(*Properties);
    Open();
    return !IsEmpty();
}

int TOTAAliasesFX::OTAToVelkado(const QString& AAlias, TOTAAliasKind AKind, int ARequestorID, int AReference)
{
    TOTAAliasesFX fx;
    const bool found = fx.OpenFirst(ARequestorID, AKind, [&](TOTAAliasesAccess& p) {
        p.SetAlias(AAlias);
        if (AReference != -1)
            p.SetFK_ReferenceID(AReference);
    });
    return found ? fx.Properties->FK_LookupID() : -1;
}

QString TOTAAliasesFX::VelkadoToOTA(int AID, TOTAAliasKind AKind, int ARequestorID, int AReference)
{
    TOTAAliasesFX fx;
    const bool found = fx.OpenFirst(ARequestorID, AKind, [&](TOTAAliasesAccess& p) {
        p.SetFK_LookupID(AID);
        if (AReference != -1)
            p.SetFK_ReferenceID(AReference);
    });
    return found ? fx.Properties->Alias() : QString();
}

void TOTAAliasesFX::GetAuxes(int AFK_RequestorID, int AFK_LookupID, TOTAAliasKind AKind, QString& AAux1, QString& AAux2,
                             QString& AAux3, QString& AAux4, QString& AAux5, QString& AAux6)
{
    AAux1.clear(), AAux2.clear(), AAux3.clear(), AAux4.clear(), AAux5.clear(), AAux6.clear();
    TOTAAliasesFX fx;
    if (!fx.OpenFirst(AFK_RequestorID, AKind, [&](TOTAAliasesAccess& p) { p.SetFK_LookupID(AFK_LookupID); }))
        return;
    const TOTAAliasesAccess& p = *fx.Properties;
    AAux1 = p.Aux1(), AAux2 = p.Aux2(), AAux3 = p.Aux3(), AAux4 = p.Aux4(), AAux5 = p.Aux5(), AAux6 = p.Aux6();
}

void TOTAAliasesFX::GatAuxesAL(int AFK_RequestorID, int AFK_LookupID, TOTAAliasKind AKind, const QString& AAlias, QString& AAux1,
                               QString& AAux2, QString& AAux3, QString& AAux4, QString& AAux5, QString& AAux6)
{
    AAux1.clear(), AAux2.clear(), AAux3.clear(), AAux4.clear(), AAux5.clear(), AAux6.clear();
    TOTAAliasesFX fx;
    if (!fx.OpenFirst(AFK_RequestorID, AKind, [&](TOTAAliasesAccess& p) {
            p.SetFK_LookupID(AFK_LookupID);
            p.SetAlias(AAlias);
        }))
        return;
    const TOTAAliasesAccess& p = *fx.Properties;
    AAux1 = p.Aux1(), AAux2 = p.Aux2(), AAux3 = p.Aux3(), AAux4 = p.Aux4(), AAux5 = p.Aux5(), AAux6 = p.Aux6();
}

TReservationStatus TOTAAliasesFX::GetAuxesNewStatus(int AFK_RequestorID, TOTAAliasKind AKind, const QString& APaymentType,
                                                    const QString& AOTAChannelName)
{
    TOTAAliasesFX fx;
    if (!fx.OpenFirst(AFK_RequestorID, AKind, [&](TOTAAliasesAccess& p) {
            p.SetAlias(AOTAChannelName);
            p.SetAux1(APaymentType);
        }))
        return TReservationStatus::rsNone;
    return static_cast<TReservationStatus>(fx.Properties->FK_LookupID());
}

QString TOTAAliasesFX::LookupStatement(TOTAAliasKind AKind)
{
    using enum TOTAAliasKind;
    switch (AKind) {
    case oakRoomType: return QStringLiteral("Type FROM RoomTypes WITH (NOLOCK) WHERE RoomTypeNumber = :Number");
    case oakRate: return QStringLiteral("ProductName FROM Products WITH (NOLOCK) WHERE ProductNumber = :Number");
    case oakCountryCode: return QStringLiteral("CountryCode FROM Countries WITH (NOLOCK) WHERE CountryNumber = :Number");
    case oakSplitBill: return QStringLiteral("Name FROM SplitBill WITH (NOLOCK) WHERE SplitBillNumber = :Number");
    case oakSegment: return QStringLiteral("Text FROM Segments WITH (NOLOCK) WHERE Number = :Number");
    case oakPointOfSale: return QStringLiteral("Text FROM PointOfSales WITH (NOLOCK) WHERE Number = :Number");
    case oakBookingChannel: return QStringLiteral("LastName FROM Customer WITH (NOLOCK) WHERE CustomerNumber = :Number");
    case oakCancellationCode: return QStringLiteral("Text FROM CancellationCodes WITH (NOLOCK) WHERE Number = :Number");
    case oakGuestType: return QStringLiteral("Text FROM GuestTypes WITH (NOLOCK) WHERE TypeNumber = :Number");
    case oakNewsletter: return QStringLiteral("Name FROM Newsletter WITH (NOLOCK) WHERE Id = :Number");
    case oakCardType: return QStringLiteral("Name FROM CardType WITH (NOLOCK) WHERE PK_CardType = :Number");
    case oakHallType:
        return QStringLiteral("Type FROM ConferenceRoomTypes WITH (NOLOCK) WHERE ConferenceRoomTypeNumber = :Number");
    case oakRoom: return QStringLiteral("Name FROM Rooms WITH (NOLOCK) WHERE RoomNumber = :Number");
    default: return {};
    }
}

QString TOTAAliasesFX::GetLookup(int ALookupID, TOTAAliasKind AKind, int)
{
    const QString statement = LookupStatement(AKind);
    if (statement.isEmpty())
        return {};
    TOTAAliasesFX fx;
    fx.ClearSQL(true);
    fx.SelectSQL().Add(QStringLiteral("SELECT ") + statement);
    fx.CreateSQL();
    fx.PrepareStatement();
    fx.Params().ParamByName(QStringLiteral("Number")).SetAsInteger(ALookupID);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Fields(0)->AsString();
}

void TOTAAliasesFX::SelectAliases(int ARequestorID, TOTAAliasKind AKind)
{
    ClearSQL(true);
    Properties->SetFK_RequestorID(ARequestorID);
    Properties->SetKind(int(AKind));
}

void TOTAAliasesFX::SelectAliasesForSetup(int ARequestorID, TOTAAliasKind AKind, bool AIncludeExtendedInfo)
{
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("SELECT OTAAliases.*"));
    if (AKind != TOTAAliasKind::oakBookStatusType && AKind != TOTAAliasKind::oakNoType)
        sql.Add(QStringLiteral(","));
    for (const QString& line : SetupLines(AKind, AIncludeExtendedInfo))
        sql.Add(line);
    sql.Add(QStringLiteral("WHERE Kind = %1 AND FK_RequestorID = %2 AND IsNull(FK_ReferenceID, 0) = 0 ")
                .arg(int(AKind))
                .arg(ARequestorID));
    if (AKind == TOTAAliasKind::oakCancellationCode)
        sql.Add(QStringLiteral("AND CancellationCodeType = %1").arg(ChannelCancellationCodeType));
    sql.EndUpdate();
}

void TOTAAliasesFX::SelectForNoTypeSetup()
{
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForNoTypeSetup"), QStringLiteral("SELECT *"));
    sql.Add(AliasesFrom);
    sql.EndUpdate();
}

void TOTAAliasesFX::SelectPrioritizedRoomTypes(int ARequestorID, const QString& AAlias)
{
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    // The top-level alias joins itself and each of its children: one row per alias.
    sql.Add(this, QStringLiteral("SelectPrioritizedRoomTypes"), QStringLiteral("SELECT DISTINCT A.*"));
    sql.Add(QStringLiteral("FROM OTAAliases P WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN OTAAliases A WITH (NOLOCK) ON A.PK_ID = P.PK_ID OR A.FK_ReferenceID = P.PK_ID"));
    sql.Add(QStringLiteral("WHERE P.Kind = %1 AND P.FK_RequestorID = %2 AND IsNull(P.FK_ReferenceID, 0) = 0 AND P.Alias = :AAlias")
                .arg(int(TOTAAliasKind::oakRoomType))
                .arg(ARequestorID));
    sql.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY A.SortOrder"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AAlias")).SetAsString(AAlias);
}

void TOTAAliasesFX::ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TBaseOTAAliasesFX::ClientObserverUpdate(Sender, Msg, Data);
    if (Msg != ClientMsg::NewRecord)
        return;
    // The aliases are the chain's: no hotel.
    Properties->SetPK_ID(TIdentityFX::GetNextAutoCreate(TIdentityType::idtOTAAlias, -1, nullptr));
}
