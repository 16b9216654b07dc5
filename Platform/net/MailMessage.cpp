#include "Platform/net/MailMessage.h"

#include "Platform/net/Curl.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace {

// Base64 of at most this many bytes keeps an encoded word within 75 characters.
constexpr int EncodedWordBytes = 45;

bool IsPlainAscii(const QString& AText)
{
    for (QChar c : AText)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

QString DomainOf(const QString& AAddress)
{
    return AAddress.mid(AAddress.lastIndexOf(QLatin1Char('@')) + 1);
}

[[noreturn]] void Refuse(const QString& AMessage)
{
    throw ENetError(AMessage, TNetErrorKind::nekRefused);
}

QByteArray JoinAddresses(const QList<TMailAddress>& AList)
{
    QByteArray result;
    for (const TMailAddress& address : AList) {
        if (!result.isEmpty())
            result += ", ";
        result += mail::FormatAddress(address);
    }
    return result;
}

}   // namespace

namespace mail {

bool IsValidAddress(const QString& AAddress)
{
    static const QRegularExpression local(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
    static const QRegularExpression label(QStringLiteral("^[\\w](?:[\\w-]*[\\w])?$"), QRegularExpression::UseUnicodePropertiesOption);
    const int at = AAddress.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == AAddress.size() - 1 || AAddress.size() > 254)
        return false;
    if (!local.match(AAddress.left(at)).hasMatch())
        return false;
    const QStringList labels = AAddress.mid(at + 1).split(QLatin1Char('.'));
    for (const QString& part : labels)
        if (part.isEmpty() || part.size() > 63 || part.contains(QLatin1Char('_')) || !label.match(part).hasMatch())
            return false;
    return true;
}

TMailAddress ParseAddress(const QString& AText)
{
    net::CheckNoLineBreak(AText, QStringLiteral("The address"));
    const QString text = AText.trimmed();
    TMailAddress result;
    const int open = text.lastIndexOf(QLatin1Char('<'));
    if (open >= 0) {
        const int close = text.indexOf(QLatin1Char('>'), open);
        if (close < 0 || !text.mid(close + 1).trimmed().isEmpty())
            Refuse(QStringLiteral("\"%1\" is no mail address.").arg(text));
        result.Address = text.mid(open + 1, close - open - 1).trimmed();
        QString name = text.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
            name = name.mid(1, name.size() - 2);
            name.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        }
        result.Name = name;
    } else {
        result.Address = text;
    }
    if (!IsValidAddress(result.Address))
        Refuse(QStringLiteral("\"%1\" is no mail address.").arg(text));
    return result;
}

QList<TMailAddress> ParseAddressList(const QString& AText)
{
    QList<TMailAddress> result;
    QString entry;
    bool quoted = false, angled = false;
    const auto flush = [&] {
        if (!entry.trimmed().isEmpty())
            result << ParseAddress(entry);
        entry.clear();
    };
    for (int i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        if (c == QLatin1Char('\\') && quoted && i + 1 < AText.size()) {
            entry += c;
            entry += AText.at(++i);
            continue;
        }
        if (c == QLatin1Char('"') && !angled)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            angled = true;
        else if (c == QLatin1Char('>') && !quoted)
            angled = false;
        else if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && !quoted && !angled) {
            flush();
            continue;
        }
        entry += c;
    }
    flush();
    return result;
}

QString EnvelopeAddress(const QString& AAddress)
{
    const int at = AAddress.lastIndexOf(QLatin1Char('@'));
    const QString domain = DomainOf(AAddress);
    const QByteArray ace = IsPlainAscii(domain) ? domain.toLatin1() : QUrl::toAce(domain);
    if (at <= 0 || ace.isEmpty())
        Refuse(QStringLiteral("\"%1\" is no mail address.").arg(AAddress));
    return AAddress.left(at) + QLatin1Char('@') + QString::fromLatin1(ace);
}

QByteArray EncodeHeaderText(const QString& AText)
{
    net::CheckNoLineBreak(AText, QStringLiteral("A header"));
    if (IsPlainAscii(AText))
        return AText.toLatin1();
    // Whole characters per word: a word never splits a character's bytes.
    QList<QByteArray> words;
    QByteArray chunk;
    for (int i = 0; i < AText.size(); ++i) {
        QString character(AText.at(i));
        if (AText.at(i).isHighSurrogate() && i + 1 < AText.size())
            character += AText.at(++i);
        const QByteArray bytes = character.toUtf8();
        if (chunk.size() + bytes.size() > EncodedWordBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray result;
    for (const QByteArray& word : words) {
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return result;
}

QByteArray FormatAddress(const TMailAddress& AAddress)
{
    net::CheckNoLineBreak(AAddress.Name, QStringLiteral("The name"));
    net::CheckNoLineBreak(AAddress.Address, QStringLiteral("The address"));
    if (!IsValidAddress(AAddress.Address))
        Refuse(QStringLiteral("\"%1\" is no mail address.").arg(AAddress.Address));
    const QByteArray address = '<' + EnvelopeAddress(AAddress.Address).toLatin1() + '>';
    const QString name = AAddress.Name.trimmed();
    if (name.isEmpty())
        return address;
    if (!IsPlainAscii(name))
        return EncodeHeaderText(name) + ' ' + address;
    static const QRegularExpression special(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
    if (!special.match(name).hasMatch())
        return name.toLatin1() + ' ' + address;
    QString quoted = name;
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + "\" " + address;
}

}   // namespace mail

QList<QByteArray> TMailMessage::Headers() const
{
    QList<QByteArray> result;
    result << "From: " + mail::FormatAddress(From);
    if (!ReplyTo.isEmpty())
        result << "Reply-To: " + JoinAddresses(ReplyTo);
    if (!To.isEmpty())
        result << "To: " + JoinAddresses(To);
    if (!Cc.isEmpty())
        result << "Cc: " + JoinAddresses(Cc);
    for (const TMailAddress& hidden : Bcc)
        mail::FormatAddress(hidden);
    result << "Subject: " + mail::EncodeHeaderText(Subject);
    result << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    result << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                  QUrl::toAce(DomainOf(mail::EnvelopeAddress(From.Address))) + '>';
    return result;
}

QStringList TMailMessage::Recipients() const
{
    QStringList result;
    for (const QList<TMailAddress>* list : {&To, &Cc, &Bcc})
        for (const TMailAddress& address : *list) {
            const QString envelope = mail::EnvelopeAddress(address.Address);
            if (!result.contains(envelope, Qt::CaseInsensitive))
                result << envelope;
        }
    return result;
}
