#include "Units/availability/RateLevelChannelFX.h"

#include "Platform/dataset/Field.h"
#include "Units/foundation/IntegerCL.h"

namespace {

const QString Hint = QStringLiteral(" WITH (NOLOCK)");

// The company name of the requestor whose first channel NorvantoChannelId gives.
const QString NorvantoCompanyName = QStringLiteral("Norvanto");

// The joins of the channel with its requestor and the requestor's hotel configurations that
// the update selects share.
void AddRequestorJoins(TStringListFX& ASql)
{
    ASql.Add(QStringLiteral("FROM RateLevelChannel") + Hint);
    ASql.Add(QStringLiteral("  INNER JOIN OTARequestor") + Hint +
             QStringLiteral(" ON OTARequestor.RequestorId = RateLevelChannel.FK_OTARequestorId"));
    ASql.Add(QStringLiteral("  INNER JOIN CustomerOTA") + Hint +
             QStringLiteral(" ON CustomerOTA.RequestorId = OTARequestor.RequestorId"));
}

// The hotel links and the requestor's configurations of the channel set-up selects.
void AddSetupJoins(TStringListFX& ASql)
{
    ASql.Add(QStringLiteral("FROM RateLevelChannel") + Hint);
    ASql.Add(QStringLiteral("  LEFT JOIN RateLevelChannelCustomerXTab") + Hint +
             QStringLiteral(" ON RateLevelChannelCustomerXTab.FKRateLevelChannelId = RateLevelChannel.RateLevelChannelId"));
    ASql.Add(QStringLiteral("  LEFT JOIN Customer") + Hint +
             QStringLiteral(" ON Customer.CustomerNumber = RateLevelChannelCustomerXTab.FKCustomerNumber"));
    ASql.Add(QStringLiteral("  LEFT JOIN CustomerOTA") + Hint +
             QStringLiteral(" ON CustomerOTA.RequestorId = RateLevelChannel.FK_OTARequestorId"));
}

// Whether the prepared data class yields a row.
bool AnyRow(TExtQuery& AFx)
{
    AFx.Open();
    return !AFx.IsEmpty();
}

}   // namespace

void TRateLevelChannelFX::BindText(const QString& AName, const QString& AValue)
{
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(AName).SetAsString(AValue);
}

bool TRateLevelChannelFX::AnyCentralizedAllotmentChannels()
{
    TRateLevelChannelFX fx;
    fx.SelectByCentralizedAllotment();
    return AnyRow(fx);
}

bool TRateLevelChannelFX::AnyChannelForVelkado(int AHotelCustomerNumber)
{
    TRateLevelChannelFX fx;
    fx.SelectByChannelType(TChannelType::ctVelkado, AHotelCustomerNumber);
    return AnyRow(fx);
}

QList<TChannelData> TRateLevelChannelFX::AvailableChannels(int AHotelCustomerNumber)
{
    TRateLevelChannelFX fx;
    fx.SelectAvailableChannels(AHotelCustomerNumber);
    fx.Open();
    QList<TChannelData> channels;
    channels.reserve(fx.RecordCount());
    for (fx.First(); !fx.Eof(); fx.Next()) {
        TChannelData channel;
        channel.RateLevelChannelId = fx.FieldByName(QStringLiteral("RateLevelChannelID"))->AsInteger();
        channel.ChannelType = fx.FieldByName(QStringLiteral("ChannelType"))->AsInteger();
        if (fx.FieldByName(QStringLiteral("HotelInvCountNotifSend"))->AsBoolean()) {
            channel.ChannelType += ChannelTypeInventoryCountFlag;
            channel.Name = fx.FieldByName(QStringLiteral("CompanyName"))->AsString().trimmed();
        } else {
            channel.Name = fx.FieldByName(QStringLiteral("Name"))->AsString().trimmed();
        }
        channels.append(channel);
    }
    return channels;
}

QList<TOTAChannelData> TRateLevelChannelFX::AvailableOTAChannels(int AHotelCustomerNumber)
{
    TRateLevelChannelFX fx;
    fx.SelectForOTAGuaranteeUpdate(false, QString(), TOTARootGroup::orgHotelInvCountNotif, AHotelCustomerNumber);
    fx.Open();
    QList<TOTAChannelData> channels;
    channels.reserve(fx.RecordCount());
    for (fx.First(); !fx.Eof(); fx.Next()) {
        TOTAChannelData channel;
        channel.RequestorID = fx.FieldByName(QStringLiteral("FK_OTARequestorId"))->AsInteger();
        channel.HotelCode = fx.FieldByName(QStringLiteral("HotelCode"))->AsString();
        channel.Name = fx.FieldByName(QStringLiteral("CompanyName"))->AsString();
        channel.ID = fx.FieldByName(QStringLiteral("ID"))->AsString().trimmed();
        channel.HotelCustomerNumber = fx.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger();
        channels.append(channel);
    }
    return channels;
}

int TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel()
{
    TRateLevelChannelFX fx;
    fx.SelectAvailableChannels(-1);
    fx.Open();
    int most = 0;
    for (fx.First(); !fx.Eof(); fx.Next())
        most = std::max(most, fx.FieldByName(QStringLiteral("Count"))->AsInteger());
    return most;
}

int TRateLevelChannelFX::NorvantoChannelId()
{
    TRateLevelChannelFX fx;
    fx.ClearSQL(true);
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("SELECT RateLevelChannel.RateLevelChannelId"));
    sql.Add(QStringLiteral("FROM RateLevelChannel") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN OTARequestor") + Hint +
            QStringLiteral(" ON OTARequestor.RequestorID = RateLevelChannel.FK_OTARequestorId"));
    sql.Add(QStringLiteral("WHERE OTARequestor.CompanyName = :ACompanyName"));
    sql.EndUpdate();
    fx.BindText(QStringLiteral("ACompanyName"), NorvantoCompanyName);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Fields(0)->AsInteger();
}

void TRateLevelChannelFX::GetChannelInfo(bool& AAnyExternalChannels, bool& AAnyInventoryUpdateChannels)
{
    for (const bool allocated : {false, true}) {
        TRateLevelChannelFX fx;
        fx.SelectForOTAUpdate(-1, allocated, QString(), false, TOTARootGroup::orgNone, false, false, false, false);
        (allocated ? AAnyInventoryUpdateChannels : AAnyExternalChannels) = AnyRow(fx);
    }
}

int TRateLevelChannelFX::GetLevelByName(int ARateLevelChannelId, const QString& ALevelName)
{
    TRateLevelChannelFX fx;
    fx.ClearSQL(true);
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&fx, QStringLiteral("GetLevelByName"), QStringLiteral("SELECT RateLevel.RateLevelId"));
    sql.Add(QStringLiteral("FROM RateLevelChannelRateLevelXTab") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + Hint +
            QStringLiteral(" ON RateLevelChannel.RateLevelChannelId = RateLevelChannelRateLevelXTab.FKRateLevelChannelId AND "
                           "RateLevelChannel.RateLevelChannelId = %1")
                .arg(ARateLevelChannelId));
    sql.Add(QStringLiteral("  INNER JOIN RateLevel") + Hint +
            QStringLiteral(" ON RateLevel.RateLevelId = RateLevelChannelRateLevelXTab.FKRateLevelId AND RateLevel.Name = :ALevelName"));
    sql.EndUpdate();
    fx.BindText(QStringLiteral("ALevelName"), ALevelName);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Fields(0)->AsInteger();
}

QString TRateLevelChannelFX::GetRoomTypeNumberCSV(const QString& AHotelCode)
{
    if (AHotelCode.isEmpty())
        return {};
    TRateLevelChannelFX fx;
    fx.SelectRoomTypeForHotelCode(AHotelCode);
    fx.Open();
    QStringList numbers;
    for (fx.First(); !fx.Eof(); fx.Next())
        numbers << QString::number(fx.Fields(0)->AsInteger());
    return numbers.join(QLatin1Char(','));
}

QString TRateLevelChannelFX::HotelCodeByChannelId(int ARateLevelChannelId)
{
    TRateLevelChannelFX fx;
    fx.ClearSQL(true);
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&fx, QStringLiteral("HotelCodeByChannelId"), QStringLiteral("SELECT CustomerOTA.HotelCode"));
    sql.Add(QStringLiteral("FROM CustomerOTA") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN OTARequestor") + Hint +
            QStringLiteral(" ON OTARequestor.RequestorId = CustomerOTA.RequestorId"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + Hint +
            QStringLiteral(" ON RateLevelChannel.FK_OTARequestorId = OTARequestor.RequestorId AND "
                           "RateLevelChannel.RateLevelChannelId = %1")
                .arg(ARateLevelChannelId));
    sql.EndUpdate();
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Fields(0)->AsString();
}

int TRateLevelChannelFX::NumberOfLevels(int ARequestorId)
{
    TRateLevelChannelFX fx;
    fx.ClearSQL(true);
    TStringListFX& sql = fx.SelectSQL();
    sql.BeginUpdate();
    sql.Add(&fx, QStringLiteral("NumberOfLevels"), QStringLiteral("SELECT COUNT(*) AS Count"));
    sql.Add(QStringLiteral("FROM RateLevelChannelRateLevelXTab") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + Hint +
            QStringLiteral(" ON RateLevelChannel.RateLevelChannelId = RateLevelChannelRateLevelXTab.FKRateLevelChannelId"));
    sql.Add(QStringLiteral("WHERE RateLevelChannel.FK_OTARequestorId = %1").arg(ARequestorId));
    sql.EndUpdate();
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

void TRateLevelChannelFX::SelectAvailableChannels(int AHotelCustomerNumber)
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    if (AHotelCustomerNumber == -1) {
        sql.Add(this, QStringLiteral("SelectAvailableChannels"),
                QStringLiteral("SELECT RateLevelChannelCustomerXTab.FKCustomerNumber, COUNT(*) AS Count"));
    } else {
        sql.Add(this, QStringLiteral("SelectAvailableChannels"),
                QStringLiteral("SELECT RateLevelChannel.RateLevelChannelId, RateLevelChannel.ChannelType, RateLevelChannel.Name, "
                               "CustomerOTA.HotelInvCountNotifSend, OTARequestor.CompanyName"));
    }
    sql.Add(QStringLiteral("FROM RateLevelChannelCustomerXTab") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + Hint +
            QStringLiteral(" ON RateLevelChannel.RateLevelChannelId = RateLevelChannelCustomerXTab.FKRateLevelChannelId"));
    sql.Add(QStringLiteral("  LEFT JOIN CustomerOTA") + Hint +
            QStringLiteral(" ON CustomerOTA.RequestorID = RateLevelChannel.FK_OTARequestorId"));
    if (AHotelCustomerNumber != -1)
        sql.Add(QStringLiteral("  LEFT JOIN OTARequestor") + Hint +
                QStringLiteral(" ON OTARequestor.RequestorID = RateLevelChannel.FK_OTARequestorId"));
    sql.EndUpdate();
    if (AHotelCustomerNumber != -1)
        WhereSQL().Add(QStringLiteral("AND RateLevelChannelCustomerXTab.FKCustomerNumber = %1").arg(AHotelCustomerNumber));
    WhereSQL().Add(QStringLiteral("AND (RateLevelChannel.ChannelType > 0 OR ISNULL(CustomerOTA.HotelInvCountNotifSend, 0) = 1)"));
    if (AHotelCustomerNumber == -1)
        SetHavingSQL(QStringLiteral("GROUP BY RateLevelChannelCustomerXTab.FKCustomerNumber"));
    else
        SetOrderBySQL(QStringLiteral("ORDER BY RateLevelChannel.RateLevelChannelId"));
}

void TRateLevelChannelFX::SelectForChannelSetup(const QString& AHotelCustomerNumberCSV)
{
    // Parsed before anything changes: a text that is no list of integers raises.
    const bool all = AHotelCustomerNumberCSV.trimmed() == QLatin1String("-1");
    const TIntegerList hotels = all ? TIntegerList() : TIntegerList::Parse(AHotelCustomerNumberCSV);
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForChannelSetup"),
            QStringLiteral("SELECT RateLevelChannel.*, CONVERT(VARCHAR(255), '') AS HotelCustomerNumberCSV, "
                           "CustomerOTA.CentralizedAllotment"));
    AddSetupJoins(sql);
    sql.EndUpdate();
    if (!all)
        WhereSQL().Add(QStringLiteral("AND (RateLevelChannelCustomerXTab.FKCustomerNumber IS NULL OR "
                                      "RateLevelChannelCustomerXTab.FKCustomerNumber IN (%1))")
                           .arg(hotels.CSVOr(QStringLiteral("NULL"))));
}

void TRateLevelChannelFX::SelectForOTAUpdate(int ARateLevelChannelId, bool AOnlyInventoryAllocated, const QString& AHotelCode,
                                             bool AWithRateLevelChannelId, TOTARootGroup ARootGroup, bool AOnlyCentralized,
                                             bool AOnlyPerType, bool ASendRoomTypeAvailability,
                                             bool AIgnoreSendRoomTypeAvailability)
{
    const bool withProducts = ARateLevelChannelId >= 0;
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForOTAUpdate"), QStringLiteral("SELECT DISTINCT CustomerOTA.HotelCode"));
    if (AWithRateLevelChannelId)
        sql.Add(QStringLiteral(", RateLevelChannel.RateLevelChannelId"));
    sql.Add(QStringLiteral(", RateLevelChannel.FK_OTARequestorId"));
    if (withProducts)
        sql.Add(QStringLiteral(", Products.ProductNumber"));
    sql.Add(QStringLiteral(", CustomerOTA.CustomerNumber, CustomerOTA.RequestorId, CustomerOTA.CustomerId, "
                           "OTARequestor.CompanyName AS OTACompanyName"));
    sql.Add(QStringLiteral(", CustomerOTA.RateAmountAsRatePlanNotif, CustomerOTA.OutboundPerDay, CustomerOTA.RateIncludeRelated"));
    AddRequestorJoins(sql);
    if (withProducts) {
        sql.Add(QStringLiteral("  INNER JOIN RateLevelChannelRateLevelXTab") + Hint +
                QStringLiteral(" ON RateLevelChannelRateLevelXTab.FKRateLevelChannelId = RateLevelChannel.RateLevelChannelId"));
        sql.Add(QStringLiteral("  INNER JOIN Products") + Hint +
                QStringLiteral(" ON Products.FKRateLevelId = RateLevelChannelRateLevelXTab.FKRateLevelId"));
        sql.Add(QStringLiteral("  INNER JOIN ProductExtended") + Hint +
                QStringLiteral(" ON ProductExtended.FK_ProductNumber = Products.ProductNumber AND ProductExtended.SendRateToCRS = 1"));
    }
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    const QString flag = CustomerOTASendFlag(ARootGroup);
    if (!flag.isEmpty())
        where.Add(QStringLiteral("AND CustomerOTA.%1 = 1").arg(flag));
    if (ARootGroup == TOTARootGroup::orgHotelInvCountNotif) {
        if (AOnlyCentralized)
            where.Add(QStringLiteral("AND CustomerOTA.CentralizedAllotment = 1"));
        if (!AIgnoreSendRoomTypeAvailability)
            where.Add(ASendRoomTypeAvailability ? QStringLiteral("AND CustomerOTA.SendRoomTypeAvailability = 1")
                                                : QStringLiteral("AND ISNULL(CustomerOTA.SendRoomTypeAvailability, 0) = 0"));
    }
    if (AOnlyInventoryAllocated)
        where.Add(QStringLiteral("AND CustomerOTA.InventoryAllocated = 1"));
    if (!AHotelCode.isEmpty())
        where.Add(QStringLiteral("AND CustomerOTA.HotelCode = :AHotelCode"));
    where.Add(AOnlyPerType ? QStringLiteral("AND CustomerOTA.InventoryPerCountType = 1")
                           : QStringLiteral("AND ISNULL(CustomerOTA.InventoryPerCountType, 0) = 0"));
    if (withProducts)
        where.Add(QStringLiteral("AND RateLevelChannel.RateLevelChannelId = %1").arg(ARateLevelChannelId));
    where.EndUpdate();
    if (!AHotelCode.isEmpty())
        BindText(QStringLiteral("AHotelCode"), AHotelCode);
}

void TRateLevelChannelFX::SelectForOTAGuaranteeUpdate(bool AForOverBooking, const QString& AHotelCode, TOTARootGroup ARootGroup,
                                                      int AHotelCustomerNumber)
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForOTAGuaranteeUpdate"),
            QStringLiteral("SELECT DISTINCT CustomerOTA.HotelCode, RateLevelChannel.FK_OTARequestorId, CustomerOTA.CustomerNumber, "
                           "OTARequestor.CompanyName, OTARequestor.ID"));
    AddRequestorJoins(sql);
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    if (!AHotelCode.isEmpty())
        where.Add(QStringLiteral("AND CustomerOTA.HotelCode = :AHotelCode"));
    if (AForOverBooking)
        where.Add(QStringLiteral("AND CustomerOTA.Overbooking = 1"));
    // Only the groups up to the synchronisation have a flag here.
    if (ARootGroup >= TOTARootGroup::orgHotelResNotif && ARootGroup <= TOTARootGroup::orgSync)
        where.Add(QStringLiteral("AND CustomerOTA.%1 = 1").arg(CustomerOTASendFlag(ARootGroup)));
    if (AHotelCustomerNumber >= 0)
        where.Add(QStringLiteral("AND CustomerOTA.CustomerNumber = %1").arg(AHotelCustomerNumber));
    where.EndUpdate();
    if (!AHotelCode.isEmpty())
        BindText(QStringLiteral("AHotelCode"), AHotelCode);
}

void TRateLevelChannelFX::SelectLevels(const QString& AName, const QString& AWhere)
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, AName, QStringLiteral("SELECT RateLevel.*, RateLevelChannel.RateLevelChannelId"));
    sql.Add(QStringLiteral("FROM RateLevel") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannelRateLevelXTab") + Hint +
            QStringLiteral(" ON RateLevelChannelRateLevelXTab.FKRateLevelId = RateLevel.RateLevelId"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + Hint +
            QStringLiteral(" ON RateLevelChannel.RateLevelChannelId = RateLevelChannelRateLevelXTab.FKRateLevelChannelId"));
    sql.EndUpdate();
    WhereSQL().Add(AWhere);
}

void TRateLevelChannelFX::SelectLevelByChannel(int ARateLevelChannelId)
{
    SelectLevels(QStringLiteral("SelectLevelByChannel"),
                 QStringLiteral("AND RateLevelChannel.RateLevelChannelId = %1").arg(ARateLevelChannelId));
}

void TRateLevelChannelFX::SelectLevelByRequestor(int ARequestorId)
{
    SelectLevels(QStringLiteral("SelectLevelByRequestor"),
                 QStringLiteral("AND RateLevelChannel.FK_OTARequestorId = %1").arg(ARequestorId));
}

void TRateLevelChannelFX::SelectRoomTypeForHotelCode(const QString& AHotelCode)
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectRoomTypeForHotelCode"), QStringLiteral("SELECT DISTINCT RateLevelRoomTypeXTab.FKRoomTypeNumber"));
    sql.Add(QStringLiteral("FROM CustomerOTA") + Hint);
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannel") + Hint +
            QStringLiteral(" ON RateLevelChannel.FK_OTARequestorId = CustomerOTA.RequestorID"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelChannelRateLevelXTab") + Hint +
            QStringLiteral(" ON RateLevelChannelRateLevelXTab.FKRateLevelChannelId = RateLevelChannel.RateLevelChannelId"));
    sql.Add(QStringLiteral("  INNER JOIN RateLevelRoomTypeXTab") + Hint +
            QStringLiteral(" ON RateLevelRoomTypeXTab.FKRateLevelId = RateLevelChannelRateLevelXTab.FKRateLevelId"));
    sql.Add(QStringLiteral("  INNER JOIN RoomTypes") + Hint +
            QStringLiteral(" ON RoomTypes.RoomTypeNumber = RateLevelRoomTypeXTab.FKRoomTypeNumber"));
    sql.EndUpdate();
    WhereSQL().Add(QStringLiteral("AND CustomerOTA.HotelCode = :AHotelCode"));
    SetOrderBySQL(QStringLiteral("ORDER BY RateLevelRoomTypeXTab.FKRoomTypeNumber"));
    BindText(QStringLiteral("AHotelCode"), AHotelCode);
}

void TRateLevelChannelFX::SelectByCentralizedAllotment()
{
    ClearSQL(true);
    SelectSQL().Add(this, QStringLiteral("SelectByCentralizedAllotment"),
                    QStringLiteral("SELECT RateLevelChannel.* FROM RateLevelChannel") + Hint);
    WhereSQL().Add(QStringLiteral("AND EXISTS (SELECT 1 FROM CustomerOTA") + Hint +
                   QStringLiteral(" WHERE CustomerOTA.RequestorID = RateLevelChannel.FK_OTARequestorId AND "
                                  "(CustomerOTA.HotelInvCountNotifSend = 1 OR CustomerOTA.HotelAvailNotifSend = 1) AND "
                                  "CustomerOTA.CentralizedAllotment = 1)"));
}

void TRateLevelChannelFX::SelectByChannelId(int AChannelId)
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectByChannelId"), QStringLiteral("SELECT RateLevelChannel.*, CustomerOTA.CentralizedAllotment"));
    AddSetupJoins(sql);
    sql.EndUpdate();
    WhereSQL().Add(QStringLiteral("AND RateLevelChannel.RateLevelChannelId = %1").arg(AChannelId));
}

void TRateLevelChannelFX::SelectByChannelType(TChannelType AType, int AHotelCustomerNumber)
{
    ClearSQL(true);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    // The comment names the select as the callers have always known it.
    sql.Add(this, QStringLiteral("SelectForVelkadoType"), QStringLiteral("SELECT RateLevelChannel.* FROM RateLevelChannel") + Hint);
    if (AHotelCustomerNumber >= 0)
        sql.Add(QStringLiteral("  INNER JOIN RateLevelChannelCustomerXTab") + Hint +
                QStringLiteral(" ON RateLevelChannelCustomerXTab.FKRateLevelChannelId = RateLevelChannel.RateLevelChannelId AND "
                               "RateLevelChannelCustomerXTab.FKCustomerNumber = %1")
                    .arg(AHotelCustomerNumber));
    sql.EndUpdate();
    WhereSQL().Add(QStringLiteral("AND (RateLevelChannel.ChannelType & %1) > 0").arg(ChannelTypeBits(AType)));
}
