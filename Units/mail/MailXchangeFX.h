#pragma once
// TMailXchangeFX: the data class of table MailXchange, the mail queue that the suite's mail
// module reads: one row per mail handed to it. The body is kept as bytes the mail module
// decodes: its UTF-8 preceded by its byte count as a 7-bit variable-length integer (seven
// bits per byte, lowest group first, the high bit set on every byte but the last).
#include "Units/mail/MailTL.h"
#include "Units/tables/BaseMailXchangeFX.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TDbState;

class TMailXchangeFX : public TBaseMailXchangeFX {
public:
    using TBaseMailXchangeFX::TBaseMailXchangeFX;

    // Writes the mail on the caller's state, whose transaction the caller owns: a new row
    // when AMailParams.MailXChangeID is below 1, else that row edited (raises when it is
    // gone). The row's identity.
    static int Add(TDbState* AState, const TVelkadoMailParams& AMailParams);

    static QByteArray EncodeBody(const QString& ABody);
    // Nothing when the bytes are not a whole encoded body.
    static std::optional<QString> DecodeBody(const QByteArray& AData);
};
