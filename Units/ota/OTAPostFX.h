#pragma once
// The data classes of the OTA post log's tables: the main row of one outgoing message
// (OTAPostMain), its delta periods (OTAPostDelta) and the ten detail tables of the message
// kinds' parameters. They add nothing to the generated classes; the post log (OTAPostLog.h)
// writes every row through them.
#include "Units/tables/BaseOTAPostMainFX.h"
#include "Units/tables/BaseOTAPostDeltaFX.h"
#include "Units/tables/BaseOTAPostHotelAvailNotifFX.h"
#include "Units/tables/BaseOTAPostHotelBookingRuleNotifFX.h"
#include "Units/tables/BaseOTAPostHotelInvAdjustFX.h"
#include "Units/tables/BaseOTAPostHotelInvCountNotifFX.h"
#include "Units/tables/BaseOTAPostHotelRateAmountNotifFX.h"
#include "Units/tables/BaseOTAPostHotelRatePlanNotifFX.h"
#include "Units/tables/BaseOTAPostHotelResNotifFX.h"
#include "Units/tables/BaseOTAPostLoyaltyCertificateRedemptionFX.h"
#include "Units/tables/BaseOTAPostProfileFX.h"
#include "Units/tables/BaseOTAPostPurchaseItemFX.h"

class TOTAPostMainFX : public TBaseOTAPostMainFX {
public:
    using TBaseOTAPostMainFX::TBaseOTAPostMainFX;
};

class TOTAPostDeltaFX : public TBaseOTAPostDeltaFX {
public:
    using TBaseOTAPostDeltaFX::TBaseOTAPostDeltaFX;
};

class TOTAPostHotelAvailNotifFX : public TBaseOTAPostHotelAvailNotifFX {
public:
    using TBaseOTAPostHotelAvailNotifFX::TBaseOTAPostHotelAvailNotifFX;
};

class TOTAPostHotelBookingRuleNotifFX : public TBaseOTAPostHotelBookingRuleNotifFX {
public:
    using TBaseOTAPostHotelBookingRuleNotifFX::TBaseOTAPostHotelBookingRuleNotifFX;
};

class TOTAPostHotelInvAdjustFX : public TBaseOTAPostHotelInvAdjustFX {
public:
    using TBaseOTAPostHotelInvAdjustFX::TBaseOTAPostHotelInvAdjustFX;
};

class TOTAPostHotelInvCountNotifFX : public TBaseOTAPostHotelInvCountNotifFX {
public:
    using TBaseOTAPostHotelInvCountNotifFX::TBaseOTAPostHotelInvCountNotifFX;
};

class TOTAPostHotelRateAmountNotifFX : public TBaseOTAPostHotelRateAmountNotifFX {
public:
    using TBaseOTAPostHotelRateAmountNotifFX::TBaseOTAPostHotelRateAmountNotifFX;
};

class TOTAPostHotelRatePlanNotifFX : public TBaseOTAPostHotelRatePlanNotifFX {
public:
    using TBaseOTAPostHotelRatePlanNotifFX::TBaseOTAPostHotelRatePlanNotifFX;
};

class TOTAPostHotelResNotifFX : public TBaseOTAPostHotelResNotifFX {
public:
    using TBaseOTAPostHotelResNotifFX::TBaseOTAPostHotelResNotifFX;
};

class TOTAPostLoyaltyCertificateRedemptionFX : public TBaseOTAPostLoyaltyCertificateRedemptionFX {
public:
    using TBaseOTAPostLoyaltyCertificateRedemptionFX::TBaseOTAPostLoyaltyCertificateRedemptionFX;
};

class TOTAPostProfileFX : public TBaseOTAPostProfileFX {
public:
    using TBaseOTAPostProfileFX::TBaseOTAPostProfileFX;
};

class TOTAPostPurchaseItemFX : public TBaseOTAPostPurchaseItemFX {
public:
    using TBaseOTAPostPurchaseItemFX::TBaseOTAPostPurchaseItemFX;
};
