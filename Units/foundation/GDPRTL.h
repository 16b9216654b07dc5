#pragma once
// The kinds of GDPR consent (what a consent covers: the newsletter, the suite's own customer
// processing, an outside service ...), stored as the ordinal in column
// GDPRApprove.GDPRApprovalType. Ordinals are stored data: never renumber. Their texts are
// GDPRApproveTypeTexts (Units/foundation/SystemKL.h).
#include "Platform/rtl/Set.h"

enum class TGDPRApproveType {
    TGDPRatUnknown,
    TGDPRatNewsLetter,
    TGDPRatVelkadoCustomer,
    TGDPRatRevinate,
    TGDPRatHostrava,
    TGDPRatHostravaCRM,
    TGDPRatKelvane,
    TGDPRatUpsell,
    TGDPRatLoopon,
    TGDPRatRelationManager,
    TGDPRatDigitalGuestBook,
    TGDPRatCarma,
    TGDPRatKontaktcenter,
    TGDPRatAPSIS,
    TGDPRatLundalogik,
    TGDPRVarious,
    TGDPRCheckinOut,
    TGDPRatGoodiePack,
    TGDPRatFeratel,
    TGDPRatSurveyXact,
    TGDPREasyGuest,
    TGDPRatTallyKey,
    TGDPRatLoyall,
    TGDPRpubQ,
};
using TGDPRApproveTypeSet = Set<TGDPRApproveType>;
