#include "Units/settings/HotelSetupLogFX.h"

void THotelSetupLogFX::Log(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, int ALogNumber,
                           const QString& AKeyValue)
{
    if (AHotelSetupNumber < 0)
        return;
    THotelSetupLogFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetHotelSetupNumber(AHotelSetupNumber);
    fx.Properties->SetCustomerNumber(ACustomerNumber);
    fx.Properties->SetLogNumber(ALogNumber);
    fx.Properties->SetOldKeyValue(AKeyValue);
    fx.ExecSQL(false, true);
}

void THotelSetupLogFX::SelectForHotelSearchLog()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*THotelSetupLogFX.SelectForHotelSearchLog*/SELECT LogVelkado.DateStamp, "
                                   "Personel.UserIdCode, LogVelkado.Text, Customer.LastName, HotelSetup.HotelSetupNumber"));
    SelectSQL().Add(QStringLiteral("FROM LogVelkado  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN HotelSetupLog  WITH (NOLOCK) ON HotelSetupLog.LogNumber = LogVelkado.LogNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN HotelSetup WITH (NOLOCK) ON HotelSetup.HotelSetupNumber = "
                                   "HotelSetupLog.HotelSetupNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = LogVelkado.UserIdNumber"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = "
                                   "HotelSetupLog.CustomerNumber"));
    SelectSQL().EndUpdate();
}
