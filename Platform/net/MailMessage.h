#pragma once
// One e-mail as the SMTP client sends it: addresses, subject, one body part and attachments,
// and the rules that keep a header safe. Every address must parse as an address, no name,
// address or subject may hold a line break (it would start a header or command of its
// own), and texts beyond ASCII go into the headers as RFC 2047 encoded words.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TMailAddress {
    QString Name;
    QString Address;
    bool operator==(const TMailAddress&) const = default;
};

// An attachment: the file at FilePath, or Data when FilePath is empty, sent as FileName.
struct TMailPart {
    QString FileName;
    QString FilePath;
    QByteArray Data;
    // Empty: "application/octet-stream".
    QString ContentType;
};

struct TMailMessage {
    TMailAddress From;
    QList<TMailAddress> ReplyTo;
    QList<TMailAddress> To;
    QList<TMailAddress> Cc;
    // On the envelope only, never in a header.
    QList<TMailAddress> Bcc;
    QString Subject;
    QString Body;
    // "text/plain; charset=UTF-8" or "text/html; charset=UTF-8"; the body goes in Base64.
    // Empty: the mail has no body part, only its attachments.
    QString BodyContentType = QStringLiteral("text/plain; charset=UTF-8");
    QList<TMailPart> Attachments;

    // The header lines (From, Reply-To, To, Cc, Subject, Date, Message-ID), each checked
    // and encoded; raises ENetError (nekRefused) on a line break or a bad address.
    QList<QByteArray> Headers() const;
    // The envelope's recipients: To, Cc and Bcc, each address once.
    QStringList Recipients() const;
};

namespace mail {

// Whether AAddress is one plain address "local@domain.tld" as a server takes it.
bool IsValidAddress(const QString& AAddress);
// "Name <a@b>", "\"Name\" <a@b>", "<a@b>" or "a@b"; raises ENetError (nekRefused) when the
// text is no address or holds a line break.
TMailAddress ParseAddress(const QString& AText);
// Addresses separated by "," or ";" (outside quotes and angle brackets); blank entries are
// skipped, every other entry must parse.
QList<TMailAddress> ParseAddressList(const QString& AText);
// The address as the envelope and headers carry it: an international domain in its ASCII
// form.
QString EnvelopeAddress(const QString& AAddress);
// A header value: printable ASCII as it is, anything else as UTF-8 encoded words.
QByteArray EncodeHeaderText(const QString& AText);
// "Name <a@b>" with the name quoted or encoded as it needs.
QByteArray FormatAddress(const TMailAddress& AAddress);

}   // namespace mail
