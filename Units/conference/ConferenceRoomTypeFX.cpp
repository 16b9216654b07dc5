#include "Units/conference/ConferenceRoomTypeFX.h"

#include "Units/data/ExtSQLQuery.h"

#include <QStringList>

QString TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(const QString& ATypeStr)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TConferenceRoomTypeFX.TypeToConferenceRoomTypeNumber*/SELECT TOP 1 ConferenceRoomTypeNumber "
                                   "FROM ConferenceRoomTypes WITH (NOLOCK) WHERE Type = :Type ORDER BY ConferenceRoomTypeNumber"));
    QStringList numbers;
    for (const QString& code : ATypeStr.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        query.Close();
        // The engine compares text without regard to case, as the server does.
        query.ParamByName(QStringLiteral("Type")).SetAsString(code.trimmed());
        query.Open();
        if (!query.IsEmpty())
            numbers << QString::number(query.Fields(0)->AsInteger());
    }
    return numbers.join(QLatin1Char(','));
}
