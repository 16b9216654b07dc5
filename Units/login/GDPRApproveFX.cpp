#include "Units/login/GDPRApproveFX.h"

bool TGDPRApproveFX::DbUserExists(const QString& AUserIdCode)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TGDPRApproveFX.DbUserExists*/SELECT COUNT(*) AS UserCount"));
    query.SQL().Add(QStringLiteral("FROM sys.database_principals WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE dbo.GetHotelSetupKeyValue('GDPRPerUserEnabled', -1) = '1'"));
    query.SQL().Add(QStringLiteral("  AND type = 'S' AND name = :UserIdCode"));
    query.ParamByName(QStringLiteral("UserIdCode")).SetAsString(AUserIdCode);
    query.Open();
    return query.FieldByName(QStringLiteral("UserCount"))->AsInteger() > 0;
}
