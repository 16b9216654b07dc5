#include "Units/mail/MailXchangeFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/SQLBuilder.h"

namespace {

constexpr quint8 SevenBits = 0x7F;
constexpr quint8 MoreFollows = 0x80;
constexpr int SevenBitGroup = 7;
// A 32-bit count takes at most five groups of seven bits.
constexpr int MaxCountBytes = 5;

}   // namespace

int TMailXchangeFX::Add(TDbState* AState, const TVelkadoMailParams& AMailParams)
{
    TMailXchangeFX fx(nullptr, AState);
    const bool existing = AMailParams.MailXChangeID >= 1;
    TBasicClient* rows = fx.Client();
    if (existing) {
        fx.Properties->SetID(AMailParams.MailXChangeID);
        rows->Open();
        if (rows->IsEmpty())
            throw Exception(QStringLiteral("TMailXchangeFX.Add: there is no queued mail %1").arg(AMailParams.MailXChangeID));
        rows->Edit();
    } else {
        fx.SetSelectMode(TSelectModeSet{TSelectMode::smNone});
        rows->Open();
        rows->Append();
    }
    fx.Properties->SetFromAddress(AMailParams.FromAddress);
    fx.Properties->SetFromName(AMailParams.FromName);
    fx.Properties->SetToAddress(AMailParams.ToAddress);
    fx.Properties->SetCCAddress(AMailParams.CCAddress);
    fx.Properties->SetBCCAddress(AMailParams.BCCAddress);
    fx.Properties->SetSubject(AMailParams.Subject);
    TField* body = rows->FieldByName(VelkadoDef->MailXchange()->BodyBinary());
    if (AMailParams.Body.trimmed().isEmpty())
        body->Clear();
    else
        body->SetAsBytes(EncodeBody(AMailParams.Body));
    fx.Properties->SetMailType(QString::number(static_cast<int>(AMailParams.MailType)));
    fx.Properties->SetErrorMessage(AMailParams.ErrorMessage);
    fx.Properties->SetExeFilename(AMailParams.ExeFilename);
    fx.Properties->SetLoginHotelCustomerNumber(AMailParams.LoginHotelCustomerNumber);
    fx.Properties->SetLoginUserIDNumber(AMailParams.LoginUserIDNumber);
    rows->Post();
    if (existing) {
        rows->ExtApplyUpdates();
        return AMailParams.MailXChangeID;
    }
    Variant identity;
    if (!fx.GetIdentity(identity, true))
        throw Exception(QStringLiteral("TMailXchangeFX.Add: the new row has no identity"));
    return identity.AsInteger();
}

QByteArray TMailXchangeFX::EncodeBody(const QString& ABody)
{
    const QByteArray text = ABody.toUtf8();
    QByteArray result;
    auto count = quint32(text.size());
    do {
        auto group = quint8(count & SevenBits);
        count >>= SevenBitGroup;
        if (count != 0)
            group |= MoreFollows;
        result.append(char(group));
    } while (count != 0);
    return result + text;
}

std::optional<QString> TMailXchangeFX::DecodeBody(const QByteArray& AData)
{
    quint64 count = 0;
    int used = 0;
    for (;;) {
        if (used >= AData.size() || used >= MaxCountBytes)
            return std::nullopt;
        const auto group = quint8(AData.at(used));
        count |= quint64(group & SevenBits) << (SevenBitGroup * used);
        ++used;
        if ((group & MoreFollows) == 0)
            break;
    }
    if (count != quint64(AData.size() - used))
        return std::nullopt;
    return QString::fromUtf8(AData.mid(used));
}
