#include "Units/ota/CustomerOTAFX.h"

#include "Platform/database/DbLinkedServers.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DbUser.h"
#include "Units/customers/CountryFX.h"
#include "Units/ota/CustomerAllotmentsXTabFX.h"
#include "Units/ota/OTAAliasesFX.h"
#include "Units/ota/OTARequestorFX.h"
#include "Units/tables/BaseCountriesFX.h"
#include "Units/tables/BaseCustomerFX.h"
#include "Units/tables/BaseRateLevelChannelFX.h"

#include <QDir>

#include <algorithm>
#include <mutex>

namespace {

const QLatin1String KChannelSection("Channel");
const QLatin1String KPostingPath("/ota");
// The channel service's database on the routing server and its routing table.
const QLatin1String KRoutingDatabase("MAROLIND_VelkadoDirect");
// The longest server name the server takes (sysname).
constexpr int KMaxServerName = 128;

// The keys cache and what guards it: filled and read under the lock only, so no thread
// sees it half-built and no two threads fill it at once.
std::mutex GKeysLock;
TCustomerOTAKeysList GKeys;
std::function<void(TDbState*)> GKeysFillObserver;

TAddressType AddressTypeOf(TChosenType AType)
{
    using enum TChosenType;
    switch (AType) {
    case ctGuest: return TAddressType::atGuest;
    case ctCompany: return TAddressType::atCompany;
    case ctAgency: return TAddressType::atAgency;
    case ctCompanyCorp: return TAddressType::atCompanyCorp;
    case ctAgent: return TAddressType::atAgent;
    case ctSalesChannel: return TAddressType::atSalesChannel;
    case ctDummy:
    case ctAgencyCorp:
    case ctContactPerson:
    case ctNotDefined: return TAddressType::atNone;
    }
    return TAddressType::atNone;
}

// The chosen type of a customer read on AState; ctDummy without the customer, as the
// customer register answers.
TChosenType ChosenTypeOf(TDbState* AState, int ACustomerNumber)
{
    TBaseCustomerFX customer(nullptr, AState);
    customer.Properties->SetCustomerNumber(ACustomerNumber);
    customer.Open();
    return customer.IsEmpty() ? TChosenType::ctDummy : static_cast<TChosenType>(customer.Properties->CustomerTypeNumber());
}

// The currency number normalised to the first active country (by sort number and name) whose
// currency code equals that of ACurrencyNumber, letter case ignored; ACurrencyNumber itself
// when none does. Read on AState, never through the shared lists of the default state.
int NormalisedCurrency(TDbState* AState, int ACurrencyNumber)
{
    QString code;
    {
        TBaseCountriesFX country(nullptr, AState);
        country.Properties->SetCountryNumber(ACurrencyNumber);
        country.Open();
        if (!country.IsEmpty())
            code = country.Properties->CurrencyCode();
    }
    TCountryFX active(nullptr, AState);
    active.TableDef()->GetItem(VelkadoDef->Countries()->SortNumber())->SortNumber = 1;
    active.TableDef()->GetItem(VelkadoDef->Countries()->CountryName())->SortNumber = 2;
    active.SelectActive();
    active.Open();
    for (active.First(); !active.Eof(); active.Next())
        if (active.Properties->CurrencyCode().compare(code, Qt::CaseInsensitive) == 0)
            return active.Properties->CountryNumber();
    return ACurrencyNumber;
}

// The where line of the root group; empty for a group that lists every row.
QString RootGroupCondition(TOTARootGroup AGroup)
{
    using enum TOTARootGroup;
    switch (AGroup) {
    case orgHotelResNotif: return QStringLiteral("AND CustomerOTA.HotelResNotifSend = 1");
    case orgHotelBookingRule: return QStringLiteral("AND CustomerOTA.HotelBookingRuleSend = 1");
    case orgHotelInvAdjust: return QStringLiteral("AND CustomerOTA.HotelInvAdjustSend = 1");
    case orgHotelInvCountNotif: return QStringLiteral("AND CustomerOTA.HotelInvCountNotifSend = 1");
    case orgHotelRateAmountNotif: return QStringLiteral("AND CustomerOTA.HotelRateAmountNotifSend = 1");
    case orgHotelAvailNotif: return QStringLiteral("AND CustomerOTA.HotelAvailNotifSend = 1");
    case orgHotelGetMsg: return QStringLiteral("AND CustomerOTA.HotelGetMsgSend = 1");
    case orgSync: return QStringLiteral("AND CustomerOTA.AllowSyncMessage = 1");
    case orgPullReservation: return QStringLiteral("AND CustomerOTA.PullReservationSend = 1");
    case orgSummerHousePortal: return QStringLiteral("AND CustomerOTA.SummerHousePortalSend = 1");
    case orgPurchaseItem: return QStringLiteral("AND CustomerOTA.PurchaseItemSend = 1");
    case orgPullRate: return QStringLiteral("AND CustomerOTA.PullRateSend = 1");
    case orgStatsNotif: return QStringLiteral("AND CustomerOTA.StatsNotifSend = 1");
    case orgNone:
    case orgProfileModifyNotif: return {};
    }
    return {};
}

// The first row of the hotel customer and function, opened on AFx.
void OpenByCustomerAndFunction(TCustomerOTAFX& AFx, int ACustomerNumber, TOTAFunctionKind AOTAFunction)
{
    AFx.Properties->SetCustomerNumber(ACustomerNumber);
    AFx.Properties->SetOTAFunctionKind(int(AOTAFunction));
    AFx.Open();
}

}   // namespace

// --- the record

TAddressType TCustomerOTAKeys::CustomerAddressType() const
{
    return AddressTypeOf(CustomerType);
}

TAddressType TCustomerOTAKeys::AttentionAddressType() const
{
    return AddressTypeOf(AttentionType);
}

void TCustomerOTAKeys::GetAuxes(int AFK_LookupID, QString& AAux1, QString& AAux2, QString& AAux3, QString& AAux4,
                                QString& AAux5, QString& AAux6) const
{
    TOTAAliasesFX::GetAuxes(RequestorID, AFK_LookupID, TOTAAliasKind::oakBookingChannel, AAux1, AAux2, AAux3, AAux4, AAux5,
                            AAux6);
}

TCustomerOTAKeys TCustomerOTAKeys::Empty()
{
    return Empty(TCustomerOTAKeys());
}

TCustomerOTAKeys TCustomerOTAKeys::Empty(const TCustomerOTAKeys& AKeys)
{
    TCustomerOTAKeys k = AKeys;
    k.HotelCustomerNumber = -1;
    k.RequestorID = -1;
    k.CustomerID = -1;
    k.AvailabilityType = TOTAAvailabilityType::oatRoomType;
    k.HotelNumber = -1;
    k.AvailabilityID = -1;
    k.HotelName.clear();
    k.UserName.clear();
    k.Password.clear();
    k.HTNGHeaderActive = true;
    k.PostingURL = ChannelSettings::DefaultPostingURL();
    k.UpdateRealTime = false;
    k.HotelCode.clear();
    k.HTNGFromSystemID.clear();
    k.HTNGToSystemID.clear();
    k.AttentionLinkID = 0;
    k.AttentionName.clear();
    k.CommissionKind = TOTACommissionKind::ockVelkado;
    k.OTAFunctionKind = TOTAFunctionKind::ofkNone;
    k.VelkadoDirectServiceURL.clear();
    k.XMLTargetNameSpace.clear();
    k.HotelResNotifSend = false;
    k.HotelBookingRuleSend = false;
    k.HotelInvAdjustSend = false;
    k.HotelInvCountNotifSend = false;
    k.HotelRateAmountNotifSend = false;
    k.HotelAvailNotifSend = false;
    k.HotelGetMsgSend = false;
    k.AllowSyncMessage = true;
    k.FK_RoomTypeDifferential = -1;
    k.AlwaysPostInvCountNotif = false;
    k.DaysToSend = 9999;
    k.RateAmountAsRatePlanNotif = false;
    k.OTA_HotelResNotifBeforeArrDays = 0;
    k.OutboundPerDay = false;
    k.VelkadoDirectCheckoutSMS = false;
    k.ProfileModifyNotifSend = false;
    k.OutboundOverbookData = false;
    k.FK_Payment = -1;
    k.FK_PaymentInhouse = -1;
    k.BonusPointRatio = 1.0;
    k.LoyaltyCertificateRedemptionSend = false;
    k.ReadRQCPRSend = false;
    k.ProfileCreateNotifSend = false;
    k.ProfileReadNotifSend = false;
    k.PullReservationSend = false;
    k.RateIncludeRelated = true;
    k.LoyaltyCertificateRedemptionNoNegativ = false;
    k.HotelResNotifAddHalls = false;
    k.SummerHousePortalSend = false;
    k.PurchaseItemSend = false;
    k.PullRateSend = false;
    k.StatsNotifSend = false;
    k.HotelCurrencyRate = Currency(100);
    k.HotelCurrencyID = -1;
    k.HotelCurrencyCode.clear();
    k.HotelCountryID = -1;
    k.AltResNoPostfix.clear();
    return k;
}

// --- settings

QString ChannelSettings::DefaultPostingURL()
{
    QString host = TDbCredentials::Setting("VELKADO_CHANNEL_HOST", KChannelSection, QStringLiteral("Host")).trimmed();
    if (host.isEmpty())
        return {};
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + KPostingPath;
}

QString ChannelSettings::RoutingServer()
{
    return TDbCredentials::Setting("VELKADO_CHANNEL_ROUTING_SERVER", KChannelSection, QStringLiteral("RoutingServer")).trimmed();
}

QString ChannelSettings::RoutingFile()
{
    return TDbCredentials::Setting("VELKADO_CHANNEL_ROUTING_FILE", KChannelSection, QStringLiteral("RoutingFile")).trimmed();
}

namespace {

bool HasControlCharacter(const QString& AText)
{
    return std::any_of(AText.cbegin(), AText.cend(),
                       [](QChar ch) { return ch.category() == QChar::Other_Control || ch.isNonCharacter(); });
}

// The routing server's name from the settings, refused unless it is a server name the server
// takes: 1 to 128 characters without control characters.
QString CheckedRoutingServer()
{
    const QString server = ChannelSettings::RoutingServer();
    if (server.isEmpty())
        throw Exception(QStringLiteral("The channel routing server is not set: VELKADO_CHANNEL_ROUTING_SERVER, or "
                                       "RoutingServer in [Channel] of VelkadoDb.ini."));
    if (server.size() > KMaxServerName || HasControlCharacter(server))
        throw Exception(QStringLiteral("The channel routing server setting is not a server name."));
    return server;
}

// The routing database file from the settings, refused unless it is an absolute path without
// control characters; whether it exists is the listing's to find.
QString CheckedRoutingFile()
{
    const QString file = ChannelSettings::RoutingFile();
    if (file.isEmpty())
        throw Exception(QStringLiteral("The channel routing database file is not set: VELKADO_CHANNEL_ROUTING_FILE, or "
                                       "RoutingFile in [Channel] of VelkadoDb.ini."));
    if (HasControlCharacter(file) || !QDir::isAbsolutePath(file))
        throw Exception(QStringLiteral("The channel routing database file setting is not an absolute path."));
    return file;
}

}   // namespace

// --- class functions

TCustomerOTAKeys TCustomerOTAFX::SharedOTAKeys(const QString& AHotelCode, const TCustomerOTAKeys& AKeys)
{
    std::lock_guard<std::mutex> lock(GKeysLock);
    if (GKeys.isEmpty()) {
        // A state of this fill's own: the default state and the shared lists belong to the
        // main thread, and this may be a sending thread.
        TDbState* state = TXState::Get(QStringLiteral("TCustomerOTAFX.SharedOTAKeys"));
        try {
            if (GKeysFillObserver)
                GKeysFillObserver(state);
            GKeys = GetKeys(state);
        } catch (...) {
            GKeys.clear();
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
    }
    for (const TCustomerOTAKeys& keys : std::as_const(GKeys))
        if (keys.HotelCode == AHotelCode)
            return keys;
    return AKeys;
}

TCustomerOTAKeysList TCustomerOTAFX::GetKeys(TDbState* AState)
{
    TCustomerOTAFX fx(nullptr, AState);
    fx.Open();
    TCustomerOTAKeysList keys;
    for (fx.First(); !fx.Eof(); fx.Next())
        keys.append(fx.CustomerToKeys());
    return keys;
}

TCustomerOTAKeys TCustomerOTAFX::CustomerByOTAHotelCode(const QString& AHotelCode, const QString& ARequestorCode,
                                                        const TCustomerOTAKeys& AKeys)
{
    TCustomerOTAFX fx;
    fx.Properties->SetHotelCode(AHotelCode);
    if (!ARequestorCode.isEmpty())
        fx.Properties->SetRequestorID(TOTARequestorFX::IDByCode(ARequestorCode));
    fx.Open();
    fx.First();
    return fx.CustomerToKeys(AKeys);
}

int TCustomerOTAFX::GetDefaultProductByCustomerNumber(int ACustomerNumber, TOTAFunctionKind AOTAFunction)
{
    TCustomerOTAFX fx;
    OpenByCustomerAndFunction(fx, ACustomerNumber, AOTAFunction);
    return fx.IsEmpty() ? 0 : fx.Properties->FK_DefaultProductNumber();
}

bool TCustomerOTAFX::GetHotelCodeByCustomerNumber(int ACustomerNumber, TOTAFunctionKind AOTAFunction, QString& AHotelCode)
{
    TCustomerOTAFX fx;
    OpenByCustomerAndFunction(fx, ACustomerNumber, AOTAFunction);
    AHotelCode = fx.IsEmpty() ? QString() : fx.Properties->HotelCode();
    return !AHotelCode.trimmed().isEmpty();
}

void TCustomerOTAFX::ClearSharedOTAKeys()
{
    std::lock_guard<std::mutex> lock(GKeysLock);
    GKeys.clear();
}

void TCustomerOTAFX::SetKeysFillObserver(std::function<void(TDbState*)> AObserver)
{
    std::lock_guard<std::mutex> lock(GKeysLock);
    GKeysFillObserver = std::move(AObserver);
}

// --- the current row

TCustomerOTAKeys TCustomerOTAFX::CustomerToKeys(const TCustomerOTAKeys& AKeys)
{
    if (!Active() || Eof())
        return TCustomerOTAKeys::Empty(AKeys);
    TCustomerOTAAccess* p = Properties;
    TDbState* state = State();
    TCustomerOTAKeys k = AKeys;

    // 1. the hotel and the requestor with its code
    k.HotelCustomerNumber = p->CustomerNumber();
    k.RequestorID = p->RequestorID();
    {
        TBaseOTARequestorFX requestor(nullptr, state);
        requestor.Properties->SetRequestorID(k.RequestorID);
        requestor.Open();
        k.RequestorChannelID = requestor.IsEmpty() ? QString() : requestor.Properties->ID().trimmed();
    }

    // 2. the channel's own customer
    k.CustomerID = p->CustomerID();
    k.CustomerType = ChosenTypeOf(state, k.CustomerID);
    k.AvailabilityType = static_cast<TOTAAvailabilityType>(p->AvailabilityType());

    // 3. the hotel customer and its currency
    {
        TBaseCustomerFX hotel(nullptr, state);
        hotel.Properties->SetCustomerNumber(k.HotelCustomerNumber);
        hotel.Open();
        if (hotel.IsEmpty())
            throw Exception(QStringLiteral("Unexpected: HotelCustomerNumber %1 not found!").arg(k.HotelCustomerNumber));
        k.HotelNumber = hotel.Properties->HotelNumber();
        k.HotelCurrencyID = NormalisedCurrency(state, hotel.Properties->CurrencyNumber());
    }

    // 4. the currency's rate and code
    {
        TBaseCountriesFX country(nullptr, state);
        country.Properties->SetCountryNumber(k.HotelCurrencyID);
        country.Open();
        if (country.IsEmpty())
            throw Exception(QStringLiteral("Unexpected: CountryNumber %1 not found!").arg(k.HotelCurrencyID));
        k.HotelCurrencyRate = country.Properties->CurrencyProduct();
        k.HotelCurrencyCode = country.Properties->CurrencyCode();
    }

    // 5. the row's texts and flags, the attention type and the requestor's first channel
    k.AvailabilityID = -1;
    k.HotelName = p->HotelName();
    k.UserName = p->UserName();
    k.Password = p->Password();
    k.HTNGHeaderActive = p->HTNGHeaderActive();
    k.PostingURL = p->PostingURL();
    k.UpdateRealTime = p->UpdateRealTime();
    k.HotelCode = p->HotelCode();
    k.HTNGFromSystemID = p->HTNGFromSystemID();
    k.HTNGToSystemID = p->HTNGToSystemID();
    k.AttentionLinkID = p->AttentionLinkID();
    k.AttentionName = p->AttentionName();
    k.AttentionType = k.CustomerType;
    k.CommissionKind = static_cast<TOTACommissionKind>(p->CommissionKind());
    {
        TBaseRateLevelChannelFX channel(nullptr, state);
        channel.Properties->SetFK_OTARequestorId(k.RequestorID);
        channel.Open();
        channel.First();
        k.RateLevelChannelId = channel.IsEmpty() ? 0 : channel.Properties->RateLevelChannelId();
    }
    k.RateChildRelativeToAdult = p->RateChildRelativeToAdult();
    k.RateNumberOfAdult = p->RateNumberOfAdult();
    k.RateNumberOfChild1 = p->RateNumberOfChild1();
    k.RateNumberOfChild2 = p->RateNumberOfChild2();
    k.RateElementPerPax = p->RateElementPerPax();
    k.InventoryAllocated = p->InventoryAllocated();
    k.OverBooking = p->Overbooking();
    k.OTAFunctionKind = static_cast<TOTAFunctionKind>(p->OTAFunctionKind());
    k.VelkadoDirectServiceURL = p->VelkadoDirectServiceURL();
    k.XMLTargetNameSpace = p->XMLTargetNameSpace();
    k.FK_DefaultProductNumber = p->FK_DefaultProductNumber();
    k.FK_DefaultDayProductNumber = p->FK_DefaultDayProductNumber();
    k.FK_DefaultRoomType = p->FK_DefaultRoomType();
    k.FK_DefaultTurnawayCode = p->FK_DefaultTurnawayCode();
    k.FK_DefaultExtra = p->FK_DefaultExtra();
    k.HotelResNotifSend = p->HotelResNotifSend();
    k.HotelBookingRuleSend = p->HotelBookingRuleSend();
    k.HotelInvAdjustSend = p->HotelInvAdjustSend();
    k.HotelInvCountNotifSend = p->HotelInvCountNotifSend();
    k.HotelRateAmountNotifSend = p->HotelRateAmountNotifSend();
    k.HotelAvailNotifSend = p->HotelAvailNotifSend();
    k.HotelGetMsgSend = p->HotelGetMsgSend();
    k.AllowSyncMessage = p->AllowSyncMessage();
    k.AdultChildSynchronous = p->AdultChildSynchronous();
    k.CentralizedAllotment = p->CentralizedAllotment();
    k.AdultRateToSend = p->AdultRateToSend();
    k.InventoryPerCountType = p->InventoryPerCountType();
    k.FK_RoomTypeDifferential = p->FK_RoomTypeDifferential();
    k.YPSingleRateNumberOfRooms = p->YPSingleRateNumberOfRooms();
    k.SendRoomTypeAvailability = p->SendRoomTypeAvailability();
    k.AlwaysPostInvCountNotif = p->AlwaysPostInvCountNotif();
    k.DaysToSend = p->DaysToSend();
    k.RateAmountAsRatePlanNotif = p->RateAmountAsRatePlanNotif();
    k.OTA_HotelResNotifBeforeArrDays = p->OTA_HotelResNotifBeforeArrDays();
    k.OutboundPerDay = p->OutboundPerDay();
    k.VelkadoDirectCheckoutSMS = p->VelkadoDirectCheckoutSMS();
    k.ProfileModifyNotifSend = p->ProfileModifyNotifSend();
    k.OutboundOverbookData = p->OutboundOverbookData();
    k.FK_Payment = p->FK_Payment();
    k.FK_PaymentInhouse = p->FK_PaymentInhouse();
    k.BonusPointRatio = p->BonusPointRatio();
    k.LoyaltyCertificateRedemptionSend = p->LoyaltyCertificateRedemptionSend();
    k.ReadRQCPRSend = p->ReadRQCPRSend();
    k.ProfileCreateNotifSend = p->ProfileCreateNotifSend();
    k.ProfileReadNotifSend = p->ProfileReadNotifSend();
    k.PullReservationSend = p->PullReservationSend();
    k.RateIncludeRelated = p->RateIncludeRelated();
    k.LoyaltyCertificateRedemptionNoNegativ = p->LoyaltyCertificateRedemptionNoNegativ();
    k.HotelResNotifAddHalls = p->HotelResNotifAddHalls();
    k.SummerHousePortalSend = p->SummerHousePortalSend();
    k.PurchaseItemSend = p->PurchaseItemSend();
    k.PullRateSend = p->PullRateSend();
    k.StatsNotifSend = p->StatsNotifSend();
    k.AltResNoPostfix = p->AltResNoPostfix();

    // 6. the allotment the channel sells from
    if (k.AvailabilityType == TOTAAvailabilityType::oatAllotment) {
        TCustomerAllotmentsXTabFX link(nullptr, state);
        link.SelectAllotment(k.CustomerID, k.HotelNumber);
        link.Open();
        link.First();
        if (!link.IsEmpty())
            k.AvailabilityID = link.Properties->AllotmentNumber();
    }
    return k;
}

// --- selects

void TCustomerOTAFX::SelectForOtaLogList(int AHotelNumber)
{
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/*TCustomerOTAFX.SelectForOtaLogList*/SELECT CustomerOTA.CustomerNumber, CustomerOTA.RequestorId, "
                           "CustomerOTA.CustomerId,"));
    sql.Add(QStringLiteral("LTRIM(RTRIM(OTARequestor.Id)) AS OTARequestorId, CustomerOTA.HotelCode"));
    sql.Add(QStringLiteral("FROM CustomerOTA WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN OTARequestor WITH (NOLOCK) ON OTARequestor.RequestorID = CustomerOTA.RequestorId"));
    if (AHotelNumber >= 0)
        sql.Add(QStringLiteral("WHERE CustomerOTA.CustomerNumber = %1").arg(AHotelNumber));
    sql.EndUpdate();
}

void TCustomerOTAFX::SelectByOTARootGroup(TOTARootGroup ARootGroup, bool AOnlyCentralized)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/*TCustomerOTAFX.SelectByOTARootGroup*/SELECT CustomerOTA.*, OTARequestor.CompanyName AS OTACompanyName"));
    sql.Add(QStringLiteral("FROM CustomerOTA WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN OTARequestor WITH (NOLOCK) ON OTARequestor.RequestorId = CustomerOTA.RequestorId"));
    sql.EndUpdate();
    WhereSQL().Clear();
    const QString condition = RootGroupCondition(ARootGroup);
    if (!condition.isEmpty())
        WhereSQL().Add(condition);
    if (ARootGroup == TOTARootGroup::orgHotelInvCountNotif && AOnlyCentralized)
        WhereSQL().Add(QStringLiteral("AND CustomerOTA.CentralizedAllotment = 1"));
}

void TCustomerOTAFX::OpenSetupDetails()
{
    const QString server = CheckedRoutingServer();
    const QString file = CheckedRoutingFile();
    DbSetServerDatabaseFile(server, KRoutingDatabase, file);
    const QString serverString = QuotedStr(server);

    // 1. the routing server listed, when it is not yet
    TCustomerOTAFX linker(nullptr, State());
    linker.ClearSQL(true);
    linker.SelectSQL().Add(QStringLiteral("IF NOT EXISTS (SELECT * FROM sys.servers WHERE name = %1)").arg(serverString));
    linker.SelectSQL().Add(QStringLiteral("EXEC sp_addlinkedserver %1").arg(serverString));
    linker.ExecSQL(true);

    // 2. the listing; a failure leaves the server listed (step 3 is skipped)
    Close();
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/*TCustomerOTAFX.OpenSetupDetails*/SELECT C.HotelNumber, C.LastName, CO.HotelCode, ORE.CompanyName, "
                           "ORE.ID, PD.VelkadoOTA_DLL"));
    sql.Add(QStringLiteral("FROM CustomerOTA CO WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN Customer C WITH (NOLOCK) ON CO.CustomerNumber = C.CustomerNumber"));
    sql.Add(QStringLiteral("INNER JOIN OTARequestor ORE WITH (NOLOCK) ON ORE.RequestorID = CO.RequestorID"));
    sql.Add(QStringLiteral("INNER JOIN %1.%2.dbo.RoutingInfo PD WITH (NOLOCK) ON PD.HotelCode COLLATE DATABASE_DEFAULT = "
                           "CO.HotelCode COLLATE DATABASE_DEFAULT")
                .arg(QuotedName(server), KRoutingDatabase));
    sql.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY C.HotelNumber"));
    Open();

    // 3. the server dropped again
    linker.ClearSQL(true);
    linker.SelectSQL().Add(QStringLiteral("EXEC sp_dropserver %1").arg(serverString));
    linker.ExecSQL(true);
}

void TCustomerOTAFX::ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TBaseCustomerOTAFX::ClientObserverUpdate(Sender, Msg, Data);
    if (Msg != ClientMsg::NewRecord)
        return;
    Properties->SetAvailabilityType(int(TOTAAvailabilityType::oatRoomType));
    Properties->SetAvailabilityID(-1);
    Properties->SetHTNGHeaderActive(true);
    Properties->SetUpdateRealTime(false);
    Properties->SetHTNGFromSystemID(QString());
    Properties->SetHTNGToSystemID(QString());
}

// --- the unit controller

void CustomerOTAFX::TUnitController::Initialization()
{
    TCustomerOTAFX::ClearSharedOTAKeys();
}

void CustomerOTAFX::TUnitController::Finalization()
{
    TCustomerOTAFX::ClearSharedOTAKeys();
}
