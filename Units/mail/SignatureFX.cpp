#include "Units/mail/SignatureFX.h"

#include "Units/settings/InsertedRow.h"

namespace {

const QString CopyTitlePrefix = QStringLiteral("Copy of ");

}   // namespace

int TSignatureFX::AddSignature(TDbState* AState, int AFormat, int AType, const QString& ATitle, const QString& AValue)
{
    TSignatureFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetSignature(AValue);
    fx.Properties->SetSignatureTextType(AFormat);
    fx.Properties->SetSignatureType(AType);
    fx.Properties->SetSignatureTitle(ATitle);
    return ExecInsert(fx, QStringLiteral("AddSignature"));
}

int TSignatureFX::CopySignature(TDbState* AState, int ASignatureID)
{
    TSignatureFX source(nullptr, AState);
    source.Properties->SetSignatureID(ASignatureID);
    source.Open();
    if (source.IsEmpty())
        throw Exception(QStringLiteral("TSignatureFX.CopySignature: there is no signature %1").arg(ASignatureID));
    return AddSignature(AState, source.Properties->SignatureTextType(), source.Properties->SignatureType(),
                        CopyTitlePrefix + source.Properties->SignatureTitle(), source.Properties->Signature());
}

void TSignatureFX::RemoveSignature(TDbState* AState, int ASignatureID)
{
    TSignatureFX fx(nullptr, AState);
    fx.Properties->SetSignatureID(ASignatureID);
    fx.Delete();
    fx.ExecSQL();
}

void TSignatureFX::UpdateSignature(TDbState* AState, int ASignatureID, const QString& AValue)
{
    TSignatureFX fx(nullptr, AState);
    fx.Properties->SetSignatureID(ASignatureID);
    fx.Edit();
    fx.Properties->SetSignature(AValue);
    fx.ExecSQL();
}

void TSignatureFX::SelectForSignatureList(int AUserIDNumber, int ASignatureType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForSignatureList"), QStringLiteral("SELECT * FROM Signature WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN PersonnelSignatureXtab WITH (NOLOCK) ON PersonnelSignatureXtab.FK_SignatureID = "
                                   "Signature.SignatureID"));
    SelectSQL().Add(QStringLiteral("WHERE PersonnelSignatureXtab.FK_UserIDNumber = %1").arg(AUserIDNumber));
    SelectSQL().Add(QStringLiteral("  AND Signature.SignatureTextType = %1").arg(ASignatureType));
    SelectSQL().EndUpdate();
}
