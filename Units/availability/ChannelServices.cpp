#include "Units/availability/ChannelServices.h"

#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

QList<TChannelData> TRateLevelChannelFX::AvailableChannels(int AHotelCustomerNumber)
{
    TRateLevelChannelFX fx;
    fx.SelectSQL().Add(&fx, QStringLiteral("AvailableChannels"),
                       QStringLiteral("SELECT c.RateLevelChannelId, c.ChannelType, c.Name FROM RateLevelChannel c WITH (NOLOCK) "
                                      "INNER JOIN RateLevelChannelCustomerXTab x WITH (NOLOCK) "
                                      "  ON x.FKRateLevelChannelId = c.RateLevelChannelId "
                                      "WHERE x.FKCustomerNumber = %1 ORDER BY c.RateLevelChannelId")
                           .arg(AHotelCustomerNumber));
    fx.ClearSortOrder();
    TBasicClient& rows = *fx.Client();
    rows.Open();
    QList<TChannelData> channels;
    for (rows.First(); !rows.Eof(); rows.Next())
        channels.append({rows.Fields(0)->AsInteger(), rows.Fields(1)->AsInteger(), rows.Fields(2)->AsString()});
    return channels;
}

int TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel()
{
    TRateLevelChannelFX fx;
    fx.SelectSQL().Add(&fx, QStringLiteral("CountMaxAvailableChannelsPerHotel"),
                       QStringLiteral("SELECT ISNULL(MAX(n), 0) FROM (SELECT COUNT(*) AS n FROM RateLevelChannelCustomerXTab "
                                      "WITH (NOLOCK) GROUP BY FKCustomerNumber) AS perHotel"));
    fx.ClearSortOrder();
    TBasicClient& rows = *fx.Client();
    rows.Open();
    return rows.IsEmpty() ? 0 : rows.Fields(0)->AsInteger();
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetRestrictionInfoForChannel(TDateTime AStartDate, TDateTime AEndDate,
                                                                         int AHotelNumber, int ARateLevelChannelId,
                                                                         const QString& ARateLevelIdCSV)
{
    Close();
    ClearSQL(true);
    SelectSQL().Add(this, QStringLiteral("OTAGetRestrictionInfoForChannel"),
                    QStringLiteral("EXEC OTAGetRestrictionInfoForChannel :AStartDate, :AEndDate, :AHotelNumber, "
                                   ":ARateLevelChannelId, :ARateLevelIdCSV"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsDateTime(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsDateTime(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    Params().ParamByName(QStringLiteral("ARateLevelChannelId")).SetAsInteger(ARateLevelChannelId);
    Params().ParamByName(QStringLiteral("ARateLevelIdCSV")).SetAsString(TIntegerList::Parse(ARateLevelIdCSV).CSV());
}
