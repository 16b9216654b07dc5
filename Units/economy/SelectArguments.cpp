// The caller's values that report selects write as text, checked against their one form.
#include "Units/economy/SelectArguments.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringsCL.h"

#include <QDate>
#include <QRegularExpression>

namespace SelectArguments {

namespace {

[[noreturn]] void Refuse(const QString& AValue, const QString& AForm)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(AValue, AForm));
}

}   // namespace

QString Day8(const QString& AValue)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    if (!digits.match(AValue).hasMatch() || !QDate::fromString(AValue, QStringLiteral("yyyyMMdd")).isValid())
        Refuse(AValue, QStringLiteral("date (yyyymmdd)"));
    return AValue;
}

QString TimeOfDay(const QString& AValue)
{
    static const QRegularExpression time(QStringLiteral("^(?:[01]\\d|2[0-3]):[0-5]\\d$"));
    if (!time.match(AValue).hasMatch())
        Refuse(AValue, QStringLiteral("time (hh:nn)"));
    return AValue;
}

QString RoomNumbers(const QString& AValue)
{
    if (AValue.trimmed().isEmpty())
        return QString();
    // The expansion gives nothing for a list it does not read; such a list must not mean all.
    const QString rooms = TTStrings::GetNumbers(AValue, QLatin1Char(','), QLatin1Char('-'));
    if (rooms.isEmpty())
        Refuse(AValue, QStringLiteral("room list"));
    return TIntegerList::Parse(rooms).CSV();
}

QString OrderOfColumns(const QString& AValue, const QStringList& AColumns)
{
    static const QRegularExpression item(QStringLiteral("^\\s*(\\w+)(?:\\s+(?:ASC|DESC))?\\s*$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : AValue.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch() || !AColumns.contains(m.captured(1), Qt::CaseInsensitive))
            Refuse(AValue, QStringLiteral("order of columns"));
    }
    return AValue;
}

}   // namespace SelectArguments
