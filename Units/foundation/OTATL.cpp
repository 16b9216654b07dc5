#include "Units/foundation/OTATL.h"

#include "Units/foundation/StringCL.h"

#include "Platform/rtl/Exception.h"

#include <cmath>

QString OTAActivityTypesToCSV(const TOTAActivityTypeSet& ASet)
{
    return TString::SetToCSV(ASet);
}

QString OTACommunicationStatusesToCSV(const TOTACommunicationStatusSet& ASet)
{
    return TString::SetToCSV(ASet);
}

QString CustomerOTASendFlag(TOTARootGroup AGroup)
{
    using enum TOTARootGroup;
    switch (AGroup) {
    case orgHotelResNotif: return QStringLiteral("HotelResNotifSend");
    case orgHotelBookingRule: return QStringLiteral("HotelBookingRuleSend");
    case orgHotelInvAdjust: return QStringLiteral("HotelInvAdjustSend");
    case orgHotelInvCountNotif: return QStringLiteral("HotelInvCountNotifSend");
    case orgHotelRateAmountNotif: return QStringLiteral("HotelRateAmountNotifSend");
    case orgHotelAvailNotif: return QStringLiteral("HotelAvailNotifSend");
    case orgHotelGetMsg: return QStringLiteral("HotelGetMsgSend");
    case orgSync: return QStringLiteral("AllowSyncMessage");
    case orgProfileModifyNotif: return QStringLiteral("ProfileModifyNotifSend");
    default: return {};
    }
}

namespace {

// Exactly the eight escapes the channel service's reader expects; every other character,
// control characters and letters above 127 included, is written as it stands.
void AppendJsonString(QString& AOut, const QString& AText)
{
    AOut += QLatin1Char('"');
    for (const QChar c : AText) {
        switch (c.unicode()) {
        case '\b': AOut += QLatin1String("\\b"); break;
        case '\t': AOut += QLatin1String("\\t"); break;
        case '\n': AOut += QLatin1String("\\n"); break;
        case '\f': AOut += QLatin1String("\\f"); break;
        case '\r': AOut += QLatin1String("\\r"); break;
        case '"': AOut += QLatin1String("\\\""); break;
        case '/': AOut += QLatin1String("\\/"); break;
        case '\\': AOut += QLatin1String("\\\\"); break;
        default: AOut += c; break;
        }
    }
    AOut += QLatin1Char('"');
}

constexpr int DateSignificantDigits = 15;

void AppendDate(QString& AOut, TDateTime ADate)
{
    const double value = ADate.Value();
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("A delta record's date is no number: %1").arg(value));
    // The general form drops trailing zeros, so midnight is a whole number.
    AOut += QString::number(value, 'g', DateSignificantDigits);
}

} // namespace

QString OTADeltaListToJson(const TOTADeltaList& AList)
{
    QString json = QStringLiteral("{\"OTADeltaList\":[");
    bool first = true;
    for (const TOTADeltaRec& rec : AList) {
        if (!first)
            json += QLatin1Char(',');
        first = false;
        json += QLatin1Char('[');
        AppendDate(json, rec.FromDate);
        json += QLatin1Char(',');
        AppendDate(json, rec.ToDate);
        json += QLatin1Char(',') + QString::number(rec.ProductNumber) + QLatin1Char(',');
        AppendJsonString(json, rec.ProductNumberCSV);
        json += QLatin1Char(',') + QString::number(rec.OnlyTopLevel ? 1 : 0) + QLatin1Char(',')
                + QString::number(rec.OldNonExclusiveStatus) + QLatin1Char(',') + QString::number(rec.RatePlanId)
                + QLatin1Char(',');
        AppendJsonString(json, rec.RatePlanName);
        json += QLatin1Char(',') + QString::number(rec.InvPerRoomType ? 1 : 0) + QLatin1Char(']');
    }
    json += QStringLiteral("]}");
    return json;
}
