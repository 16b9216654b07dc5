#include "Units/productcore/ProductLogFX.h"

#include "Units/settings/HotelSetupTX.h"

void TProductLogFX::Add(TDbState* AState, int AProductNumber, int AUserIDNumber, TProductLogType AProductLogType,
                        const QString& ADescription)
{
    TProductLogFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetFK_ProductNumber(AProductNumber);
    fx.Properties->SetDateStamp(THotelSetupTX::SystemDateTimeGet());
    fx.Properties->SetUserIDNumber(AUserIDNumber);
    fx.Properties->SetLogType(int(AProductLogType));
    fx.Properties->SetDescription(ADescription);
    fx.ExecSQL(false, true);
}

void TProductLogFX::SelectForProductView(int AProductNumber, TProductLogType ALogType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TProductLogFX.SelectForProductView*/"));
    SelectSQL().Add(QStringLiteral("SELECT ProductLog.*, Personel.UserIDCode"));
    SelectSQL().Add(QStringLiteral("FROM ProductLog WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON ProductLog.UserIDNumber = Personel.UserIDNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ProductLog.FK_ProductNumber = %1").arg(AProductNumber));
    SelectSQL().Add(QStringLiteral(" AND ProductLog.LogType = %1").arg(int(ALogType)));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ProductLog.ID DESC"));
}
