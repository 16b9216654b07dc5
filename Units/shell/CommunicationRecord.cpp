#include "Units/shell/CommunicationRecord.h"

#include "Units/foundation/Cp1252.h"

#include <QStringList>
#include <QtEndian>
#include <array>
#include <cstring>

namespace {

QString ReadShortString(const char* AData)
{
    const int length = static_cast<unsigned char>(AData[0]);
    return Cp1252::Decode(QByteArrayView(AData + 1, length));
}

double ReadDouble(const char* AData)
{
    const quint64 bits = qFromLittleEndian<quint64>(AData);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void WriteDouble(char* AData, double AValue)
{
    quint64 bits;
    std::memcpy(&bits, &AValue, sizeof bits);
    qToLittleEndian(bits, AData);
}

constexpr int OffsetReference = 1;
constexpr int OffsetGuest = 5;
constexpr int OffsetCustomer = 9;
constexpr int OffsetStart = 13;
constexpr int OffsetEnd = 21;
constexpr int OffsetReferenceStr = 29;
constexpr int OffsetGuestCSV = OffsetReferenceStr + TCommunicationRecord::ShortStringSize;
static_assert(OffsetGuestCSV + TCommunicationRecord::ShortStringSize == TCommunicationRecord::Size);

}   // namespace

std::optional<TCommunicationRecord> TCommunicationRecord::Parse(const QByteArray& AData)
{
    if (AData.size() != Size)
        return std::nullopt;
    const char* d = AData.constData();
    const auto action = static_cast<unsigned char>(d[0]);
    if (action > static_cast<unsigned char>(TCommunicationAction::caManagementChannel))
        return std::nullopt;
    TCommunicationRecord record;
    record.Action = TCommunicationAction(action);
    record.ReferenceNumber = qFromLittleEndian<qint32>(d + OffsetReference);
    record.GuestNumber = qFromLittleEndian<qint32>(d + OffsetGuest);
    record.CustomerNumber = qFromLittleEndian<qint32>(d + OffsetCustomer);
    record.StartDate = TDateTime(ReadDouble(d + OffsetStart));
    record.EndDate = TDateTime(ReadDouble(d + OffsetEnd));
    record.ReferenceNumberStr = ReadShortString(d + OffsetReferenceStr);
    record.GuestNumberCSV = ReadShortString(d + OffsetGuestCSV);
    return record;
}

QByteArray TCommunicationRecord::Serialize() const
{
    QByteArray data(Size, '\0');
    char* d = data.data();
    d[0] = char(Action);
    qToLittleEndian<qint32>(ReferenceNumber, d + OffsetReference);
    qToLittleEndian<qint32>(GuestNumber, d + OffsetGuest);
    qToLittleEndian<qint32>(CustomerNumber, d + OffsetCustomer);
    WriteDouble(d + OffsetStart, StartDate.Value());
    WriteDouble(d + OffsetEnd, EndDate.Value());
    CommunicationRecord::WriteShortString(d + OffsetReferenceStr, ReferenceNumberStr);
    CommunicationRecord::WriteShortString(d + OffsetGuestCSV, GuestNumberCSV);
    return data;
}

namespace CommunicationRecord {

QString FilterReferenceNumbers(const QString& AText)
{
    QString kept;
    for (QChar c : AText)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','))
            kept.append(c);
    if (kept.endsWith(QLatin1Char(',')))
        kept.chop(1);
    return kept;
}

std::optional<QString> ParseNumberList(const QString& AText)
{
    if (AText.trimmed().isEmpty())
        return QString();
    QStringList numbers;
    for (const QString& part : AText.split(QLatin1Char(','))) {
        const QString entry = part.trimmed();
        if (entry.isEmpty())
            continue;
        bool ok = false;
        const qlonglong n = entry.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        numbers << QString::number(n);
    }
    return numbers.join(QLatin1Char(','));
}

}   // namespace CommunicationRecord

void CommunicationRecord::WriteShortString(char* AData, const QString& AText)
{
    const int length = std::min<int>(int(AText.size()), TCommunicationRecord::ShortStringSize - 1);
    AData[0] = char(length);
    for (int i = 0; i < length; ++i)
        AData[1 + i] = Cp1252::EncodeChar(AText.at(i));
}
