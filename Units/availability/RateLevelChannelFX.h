#pragma once
// TRateLevelChannelFX: the data class of table RateLevelChannel, the sales channels of the
// OTA requestors (channel partners). Its class functions answer the availability engine
// (the channels of a hotel, the most channels one hotel has), the product manager (whether
// a channel of the system's own kind serves a hotel) and the channel updates (the hotels,
// requestors and products an update goes to, a channel's rate levels and room types); its
// named selects prepare the statements that the channel set-up and the updates open. Each
// class function opens a data class of its own and frees it on every path.
#include "Units/foundation/OTATL.h"
#include "Units/foundation/RateLevelTL.h"
#include "Units/tables/BaseRateLevelChannelFX.h"

#include <QList>
#include <QString>

// One channel of a hotel as the availability engine lists it.
struct TChannelData {
    int RateLevelChannelId = 0;
    // The column value, plus ChannelTypeInventoryCountFlag when the requestor's hotel
    // configuration sends inventory counts.
    int ChannelType = 0;
    QString Name;
};

// One hotel configuration of a requestor that takes inventory counts.
struct TOTAChannelData {
    int RequestorID = 0;
    QString HotelCode;
    QString Name;   // the requestor's company name
    QString ID;     // the requestor's code, trimmed
    int HotelCustomerNumber = 0;
};

class TRateLevelChannelFX : public TBaseRateLevelChannelFX {
public:
    using TBaseRateLevelChannelFX::TBaseRateLevelChannelFX;

    // --- class functions (neutral values when nothing is found; database errors raise)
    // Whether a channel's requestor has a centralised allotment with inventory counts or
    // availability sent.
    static bool AnyCentralizedAllotmentChannels();
    // Whether a channel of the system's own kind serves the hotel (-1: any hotel).
    static bool AnyChannelForVelkado(int AHotelCustomerNumber);
    // The hotel's available channels in row order: the position is the engine's channel index.
    static QList<TChannelData> AvailableChannels(int AHotelCustomerNumber);
    // The inventory-count configurations of the hotel (-1: every hotel).
    static QList<TOTAChannelData> AvailableOTAChannels(int AHotelCustomerNumber);
    // The largest number of available channels of one hotel; 0 without any.
    static int CountMaxAvailableChannelsPerHotel();
    // The first channel of the requestor named "Norvanto"; -1 without one.
    static int NorvantoChannelId();
    // Whether any requestor takes channel updates at all, and any with allocated inventory.
    static void GetChannelInfo(bool& AAnyExternalChannels, bool& AAnyInventoryUpdateChannels);
    // The rate level of that name among the channel's; -1 without one.
    static int GetLevelByName(int ARateLevelChannelId, const QString& ALevelName);
    // The room types of the rate levels that the channels of the hotel code sell, joined by
    // ","; empty for an empty code or none.
    static QString GetRoomTypeNumberCSV(const QString& AHotelCode);
    // The hotel code of the first configuration of the channel's requestor; empty without one.
    static QString HotelCodeByChannelId(int ARateLevelChannelId);
    // The rate levels of all the requestor's channels, counted per channel.
    static int NumberOfLevels(int ARequestorId);

    // --- named selects: they prepare the statement, the caller opens it
    // The channels with the hotel links; "-1" lists every channel, a comma-separated list of
    // hotel customer numbers those of the listed hotels and those without a hotel (any other
    // text raises).
    void SelectForChannelSetup(const QString& AHotelCustomerNumberCSV);
    // The hotel codes and requestors (with the channel, with its products whose rates are
    // sent when ARateLevelChannelId is 0 or more) that an update of the root group goes to.
    void SelectForOTAUpdate(int ARateLevelChannelId, bool AOnlyInventoryAllocated, const QString& AHotelCode,
                            bool AWithRateLevelChannelId, TOTARootGroup ARootGroup, bool AOnlyCentralized,
                            bool AOnlyPerType, bool ASendRoomTypeAvailability, bool AIgnoreSendRoomTypeAvailability);
    // The hotel codes and requestors that a guarantee or overbooking message goes to.
    void SelectForOTAGuaranteeUpdate(bool AForOverBooking, const QString& AHotelCode, TOTARootGroup ARootGroup,
                                     int AHotelCustomerNumber);
    // The rate levels of the channel, respectively of the requestor's channels, with the channel.
    void SelectLevelByChannel(int ARateLevelChannelId);
    void SelectLevelByRequestor(int ARequestorId);
    // The distinct room types of the rate levels sold by the channels of the hotel code.
    void SelectRoomTypeForHotelCode(const QString& AHotelCode);
    // The channels whose requestor has a centralised allotment with counts or availability sent.
    void SelectByCentralizedAllotment();
    // One channel with its hotel links, as the set-up lists it.
    void SelectByChannelId(int AChannelId);
    // The channels of the kind (those of the hotel when AHotelCustomerNumber is 0 or more).
    void SelectByChannelType(TChannelType AType, int AHotelCustomerNumber);

protected:
    // The channels of the hotel that the engine counts (-1: their number per hotel).
    void SelectAvailableChannels(int AHotelCustomerNumber);

private:
    // Builds the statement and binds the text parameter; the caller opens.
    void BindText(const QString& AName, const QString& AValue);
    // The rate levels joined with their channels, under the select's name, with one where line.
    void SelectLevels(const QString& AName, const QString& AWhere);
};
