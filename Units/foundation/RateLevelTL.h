#pragma once
// The kinds of a rate-level channel. RateLevelChannel.ChannelType holds kinds as bits: a
// select for a kind tests the column bitwise-and the kind's ordinal for a non-zero result,
// so the ordinals are stored data and never change. A channel of type 0 (or none) is a plain
// OTA channel of its requestor.
enum class TChannelType { ctNone, ctVelkado, ctOnline, ctCompanyLogin, ctOwnerLogin, ctCampaign };

// The value a kind tests in RateLevelChannel.ChannelType.
constexpr int ChannelTypeBits(TChannelType AType)
{
    return int(AType);
}

// Added to a channel's type in the availability engine's channel list when its requestor's
// hotel configuration sends inventory counts.
constexpr int ChannelTypeInventoryCountFlag = 128;

// The kinds of a rate-level restriction, stored as the ordinal in
// RateLevelRestriction.RestrictionType, so the ordinals are stored data and never change. The
// availability engine treats a channel as closed on a day of a uniform rlrClose.
enum class TRLRestriction {
    rlrOpen,
    rlrClose,
    rlrSoftClose,
    rlrCTA,
    rlrMLOS,
    rlrCTD,
    rlrMaxLOS,
    rlrExactLOS,
    rlrCutOffs,
    rlrReleaseDays
};
