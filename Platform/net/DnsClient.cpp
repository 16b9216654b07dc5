#include "Platform/net/DnsClient.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <QUrl>

namespace {

constexpr quint16 TypeMX = 15;
constexpr quint16 ClassIN = 1;
constexpr quint16 FlagResponse = 0x8000;
constexpr quint16 FlagRecursionDesired = 0x0100;
constexpr quint16 RcodeMask = 0x000F;
constexpr quint16 RcodeNameError = 3;
constexpr int HeaderSize = 12;
constexpr int MaxNameJumps = 64;

[[noreturn]] void Malformed()
{
    throw ENetError(QStringLiteral("The DNS server's answer is malformed."), TNetErrorKind::nekPeer);
}

class TReader {
public:
    explicit TReader(const QByteArray& AData) : FData(AData) {}

    quint16 U16(int& APos) const
    {
        Need(APos, 2);
        const quint16 value = quint16((quint8(FData[APos]) << 8) | quint8(FData[APos + 1]));
        APos += 2;
        return value;
    }
    void Skip(int& APos, int ACount) const
    {
        Need(APos, ACount);
        APos += ACount;
    }
    // The name at APos, following compression pointers; APos moves past the name as it
    // stands in the record.
    QString Name(int& APos) const
    {
        QStringList labels;
        int pos = APos;
        bool jumped = false;
        for (int jumps = 0;;) {
            Need(pos, 1);
            const quint8 length = quint8(FData[pos]);
            if ((length & 0xC0) == 0xC0) {
                Need(pos, 2);
                if (++jumps > MaxNameJumps)
                    Malformed();
                const int target = ((length & 0x3F) << 8) | quint8(FData[pos + 1]);
                if (!jumped)
                    APos = pos + 2;
                jumped = true;
                pos = target;
                continue;
            }
            if (length & 0xC0)
                Malformed();
            ++pos;
            if (length == 0)
                break;
            Need(pos, length);
            labels << QString::fromLatin1(FData.constData() + pos, length);
            pos += length;
        }
        if (!jumped)
            APos = pos;
        return QUrl::fromAce(labels.join(QLatin1Char('.')).toLatin1());
    }

private:
    void Need(int APos, int ACount) const
    {
        if (APos < 0 || ACount < 0 || APos + ACount > FData.size())
            Malformed();
    }
    const QByteArray& FData;
};

void PutU16(QByteArray& AData, quint16 AValue)
{
    AData.append(char(AValue >> 8));
    AData.append(char(AValue & 0xFF));
}

QByteArray Question(quint16 AId, const QString& ADomain)
{
    QByteArray ace = QUrl::toAce(ADomain.trimmed());
    if (ace.endsWith('.'))
        ace.chop(1);
    if (ace.isEmpty() || ace.size() > 253)
        throw ENetError(QStringLiteral("\"%1\" is no domain name.").arg(ADomain), TNetErrorKind::nekRefused);
    QByteArray packet;
    PutU16(packet, AId);
    PutU16(packet, FlagRecursionDesired);
    PutU16(packet, 1);   // one question
    PutU16(packet, 0);
    PutU16(packet, 0);
    PutU16(packet, 0);
    for (const QByteArray& label : ace.split('.')) {
        if (label.isEmpty() || label.size() > 63)
            throw ENetError(QStringLiteral("\"%1\" is no domain name.").arg(ADomain), TNetErrorKind::nekRefused);
        packet.append(char(label.size()));
        packet.append(label);
    }
    packet.append('\0');
    PutU16(packet, TypeMX);
    PutU16(packet, ClassIN);
    return packet;
}

QHostAddress ServerAddress(const QString& AHost)
{
    QHostAddress address;
    if (address.setAddress(AHost.trimmed()))
        return address;
    const QHostInfo info = QHostInfo::fromName(AHost.trimmed());
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        throw ENetError(QStringLiteral("The DNS server \"%1\" cannot be found.").arg(AHost), TNetErrorKind::nekConnect);
    return info.addresses().constFirst();
}

void ReadAnswer(const QByteArray& AData, QStringList& AExchanges)
{
    const TReader reader(AData);
    int pos = 2;
    const quint16 flags = reader.U16(pos);
    const quint16 questions = reader.U16(pos);
    const quint16 answers = reader.U16(pos);
    pos = HeaderSize;
    const int rcode = flags & RcodeMask;
    if (rcode == RcodeNameError)
        throw ENetError(QStringLiteral("The domain is unknown."), TNetErrorKind::nekPeer);
    if (rcode != 0)
        throw ENetError(QStringLiteral("The DNS server answered with error %1.").arg(rcode), TNetErrorKind::nekPeer);
    for (int i = 0; i < questions; ++i) {
        reader.Name(pos);
        reader.Skip(pos, 4);
    }
    for (int i = 0; i < answers; ++i) {
        reader.Name(pos);
        const quint16 type = reader.U16(pos);
        const quint16 klass = reader.U16(pos);
        reader.Skip(pos, 4);   // time to live
        const quint16 length = reader.U16(pos);
        const int end = pos + length;
        if (type == TypeMX && klass == ClassIN) {
            int data = pos;
            reader.U16(data);   // preference
            const QString exchange = reader.Name(data);
            if (data > end)
                Malformed();
            AExchanges << exchange;
        }
        reader.Skip(pos, length);
    }
}

}   // namespace

namespace net {

void QueryMx(const TDnsServer& AServer, const QString& ADomain, QStringList& AExchanges)
{
    const quint16 id = quint16(QRandomGenerator::global()->bounded(0x10000));
    const QByteArray question = Question(id, ADomain);
    const QHostAddress server = ServerAddress(AServer.Host);
    QUdpSocket socket;
    if (socket.writeDatagram(question, server, AServer.Port) != question.size())
        throw ENetError(QStringLiteral("The DNS server %1 cannot be asked: %2").arg(AServer.Host, socket.errorString()),
                        TNetErrorKind::nekConnect);
    const QDeadlineTimer deadline(AServer.TimeoutMs);
    while (!deadline.hasExpired()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.error() != QAbstractSocket::SocketTimeoutError)
                throw ENetError(QStringLiteral("The DNS server %1 cannot be asked: %2").arg(AServer.Host, socket.errorString()),
                                TNetErrorKind::nekConnect);
            continue;
        }
        while (socket.hasPendingDatagrams()) {
            QByteArray answer(qMax<qint64>(0, socket.pendingDatagramSize()), Qt::Uninitialized);
            QHostAddress sender;
            quint16 senderPort = 0;
            const qint64 size = socket.readDatagram(answer.data(), answer.size(), &sender, &senderPort);
            if (size < HeaderSize || senderPort != AServer.Port || !sender.isEqual(server, QHostAddress::TolerantConversion))
                continue;
            answer.truncate(size);
            int pos = 0;
            const TReader reader(answer);
            if (reader.U16(pos) != id || !(reader.U16(pos) & FlagResponse))
                continue;
            ReadAnswer(answer, AExchanges);
            return;
        }
    }
    throw ENetError(QStringLiteral("The DNS server %1 did not answer within %2 ms.").arg(AServer.Host).arg(AServer.TimeoutMs),
                    TNetErrorKind::nekTimeout);
}

}   // namespace net
