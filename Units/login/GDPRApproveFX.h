#pragma once
// TGDPRApproveFX: the data class of table GDPRApprove, the kinds of consent a customer can
// give. The login manager asks it whether a user has a database login of his own, which
// the per-user consent mode of the suite gives every member of staff.
#include "Units/tables/BaseGDPRApproveFX.h"

#include <QString>

class TGDPRApproveFX : public TBaseGDPRApproveFX {
public:
    using TBaseGDPRApproveFX::TBaseGDPRApproveFX;

    // Whether the per-user consent mode is on (the database setting "GDPRPerUserEnabled")
    // and the database has an SQL user named AUserIdCode.
    static bool DbUserExists(const QString& AUserIdCode);
};
