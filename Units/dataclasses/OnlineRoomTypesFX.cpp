#include "Units/dataclasses/OnlineRoomTypesFX.h"

#include "Units/schema/VelkadoFX.h"

void TOnlineRoomTypesFX::SelectWithTranslation(int ACountryNumber, int AOnlineRoomTypeNumber)
{
    const TTableDef& translated = *VelkadoDef->OnlineRoomTypesTranslated();
    for (const char* column : {"Text", "Description"})
        if (TableDef()->Exist(QString::fromLatin1(column)) < 0)
            TableDef()->Add(*translated.GetItem(QString::fromLatin1(column)), QString());
    SelectSQL().Add(this, QStringLiteral("SelectWithTranslation"),
                    QStringLiteral("SELECT OnlineRoomTypes.*, ISNULL(T.Text, '') AS Text, ISNULL(T.Description, '') AS Description "
                                   "FROM OnlineRoomTypes WITH (NOLOCK) "
                                   "LEFT OUTER JOIN OnlineRoomTypesTranslated T WITH (NOLOCK) ON "
                                   "T.OnlineRoomTypeNumber = OnlineRoomTypes.OnlineRoomTypeNumber AND T.CountryNumber = %1")
                        .arg(ACountryNumber));
    WhereSQL().Clear();
    if (AOnlineRoomTypeNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND OnlineRoomTypes.OnlineRoomTypeNumber = %1").arg(AOnlineRoomTypeNumber));
}
