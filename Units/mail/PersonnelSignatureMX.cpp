#include "Units/mail/PersonnelSignatureMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/login/PersonelTL.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/PersonnelSignatureXtabFX.h"
#include "Units/mail/SignatureFX.h"

#include <QList>

namespace {

const QString SignatureIDField = QStringLiteral("SignatureID");
const QString SignatureTypeField = QStringLiteral("SignatureType");
const QString SignatureTitleField = QStringLiteral("SignatureTitle");
constexpr int SignatureTitleSize = 255;

// The user's signatures of a text type, as "FROM ... WHERE ..." of the selects below.
QString UserSignatures(int AUserIDNumber, int AFormat)
{
    return QStringLiteral("FROM Signature WITH (NOLOCK) INNER JOIN PersonnelSignatureXtab WITH (NOLOCK) "
                          "ON PersonnelSignatureXtab.FK_SignatureID = Signature.SignatureID "
                          "WHERE PersonnelSignatureXtab.FK_UserIDNumber = %1 AND Signature.SignatureTextType = %2")
        .arg(AUserIDNumber)
        .arg(AFormat);
}

// The first row of the select on AState (the default state when null): its id and text.
struct TFound {
    int ID = 0;
    QString Text;
};

TFound First(TDbState* AState, const QString& ASQL)
{
    TBaseQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    query.SQL().SetText(ASQL);
    query.Open();
    if (query.IsEmpty())
        return {};
    return {query.FieldByName(SignatureIDField)->AsInteger(), query.FieldByName(QStringLiteral("Signature"))->AsString()};
}

// Which signature a mail gets: the user's of that kind and format (the lowest id when
// several), else the user's of that format with the lowest kind. AUseText: the text decides
// whether the first step found one, else the identity.
TFound ForMail(int AUserIDNumber, int AFormat, TMailType AMailType, bool AUseText)
{
    const QString from = UserSignatures(AUserIDNumber, AFormat);
    const TFound ofKind = First(nullptr, QStringLiteral("SELECT TOP 1 Signature.SignatureID, Signature.Signature %1 "
                                                        "AND Signature.SignatureType = %2 ORDER BY Signature.SignatureID")
                                             .arg(from)
                                             .arg(static_cast<int>(AMailType)));
    if (AUseText ? !ofKind.Text.isEmpty() : ofKind.ID >= 1)
        return ofKind;
    return First(nullptr, QStringLiteral("SELECT TOP 1 Signature.SignatureID, Signature.Signature %1 "
                                         "ORDER BY Signature.SignatureType ASC, Signature.SignatureID")
                              .arg(from));
}

int Count(TDbState* AState, const QString& ASQL)
{
    TBaseQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    query.SQL().SetText(ASQL);
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

int LinkCount(TDbState* AState, int ASignatureID)
{
    return Count(AState, QStringLiteral("SELECT COUNT(*) FROM PersonnelSignatureXtab WITH (NOLOCK) WHERE FK_SignatureID = %1")
                             .arg(ASignatureID));
}

// The ordinary users, read on AState.
QList<int> OrdinaryUsers(TDbState* AState)
{
    TBaseQuery query(nullptr, AState);
    query.SQL().SetText(QStringLiteral("SELECT UserIDNumber FROM Personel WITH (NOLOCK) WHERE UserTypeNumber = %1 "
                                       "ORDER BY UserIDNumber")
                            .arg(static_cast<int>(TUserType::utOrdinary)));
    query.Open();
    QList<int> users;
    for (query.First(); !query.Eof(); query.Next())
        users << query.Fields(0)->AsInteger();
    return users;
}

}   // namespace

QString TPersonnelSignatureMX::GetSignature(int AUserIDNumber, int AFormat, TMailType AMailType)
{
    return ForMail(AUserIDNumber, AFormat, AMailType, true).Text;
}

int TPersonnelSignatureMX::GetSignatureID(int AUserIDNumber, int AFormat, TMailType AMailType)
{
    return ForMail(AUserIDNumber, AFormat, AMailType, false).ID;
}

QString TPersonnelSignatureMX::GetSignature(int AUserIDNumber, int AFormat)
{
    return GetSignature(nullptr, AUserIDNumber, AFormat);
}

QString TPersonnelSignatureMX::GetSignature(TDbState* AState, int AUserIDNumber, int AFormat)
{
    return First(AState, QStringLiteral("SELECT TOP 1 Signature.SignatureID, Signature.Signature %1 ORDER BY Signature.SignatureID")
                             .arg(UserSignatures(AUserIDNumber, AFormat)))
        .Text;
}

QString TPersonnelSignatureMX::GetSignatureWithID(int ASignatureID)
{
    return First(nullptr, QStringLiteral("SELECT SignatureID, Signature FROM Signature WITH (NOLOCK) WHERE SignatureID = %1")
                              .arg(ASignatureID))
        .Text;
}

std::unique_ptr<TClientDataSet> TPersonnelSignatureMX::GetSignaturesDataset(int AUserIDNumber, int AFormat)
{
    auto result = std::make_unique<TClientDataSet>();
    result->FieldDefs().Add(SignatureIDField, TFieldType::ftInteger);
    result->FieldDefs().Add(SignatureTypeField, TFieldType::ftInteger);
    result->FieldDefs().Add(SignatureTitleField, TFieldType::ftString, SignatureTitleSize);
    result->CreateDataSet();
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(QStringLiteral("SELECT Signature.SignatureID, Signature.SignatureType, Signature.SignatureTitle %1 "
                                       "ORDER BY Signature.SignatureType, Signature.SignatureID")
                            .arg(UserSignatures(AUserIDNumber, AFormat)));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        result->AppendRecord({Variant(query.Fields(0)->AsInteger()), Variant(query.Fields(1)->AsInteger()),
                              Variant(query.Fields(2)->AsString())});
    result->First();
    return result;
}

bool TPersonnelSignatureMX::HasMultipleSignatures(int AUserIDNumber, int AFormat)
{
    return Count(nullptr, QStringLiteral("SELECT COUNT(*) %1").arg(UserSignatures(AUserIDNumber, AFormat))) > 1;
}

int TPersonnelSignatureMX::AddSignature(TDbState* AState, int AUserIDNumber, int AFormat, int AType, const QString& ATitle,
                                        const QString& AValue)
{
    const int id = TSignatureFX::AddSignature(AState, AFormat, AType, ATitle, AValue);
    TPersonnelSignatureXtabFX::Add(AState, AUserIDNumber, id);
    return id;
}

void TPersonnelSignatureMX::SetSignature(TDbState* AState, int ASignatureID, int AUserIDNumber, int AFormat, int AType,
                                         const QString& ATitle, const QString& AValue)
{
    if (ASignatureID < 1) {
        AddSignature(AState, AUserIDNumber, AFormat, AType, ATitle, AValue);
        return;
    }
    TSignatureFX fx(nullptr, AState);
    fx.Properties->SetSignatureID(ASignatureID);
    fx.Edit();
    fx.Properties->SetSignature(AValue);
    fx.Properties->SetSignatureType(AType);
    fx.Properties->SetSignatureTitle(ATitle);
    fx.ExecSQL();
}

void TPersonnelSignatureMX::DeleteSignature(TDbState* AState, int AUserIDNumber, int ASignatureID)
{
    TPersonnelSignatureXtabFX::Remove(AState, AUserIDNumber, ASignatureID);
    if (CanDeleteSignature(ASignatureID))
        TSignatureFX::RemoveSignature(AState, ASignatureID);
}

void TPersonnelSignatureMX::DeleteSignatureFromAllUsers(TDbState* AState, int ASignatureID)
{
    TPersonnelSignatureXtabFX links(nullptr, AState);
    links.Properties->SetFK_SignatureID(ASignatureID);
    links.Delete();
    links.ExecSQL();
    TSignatureFX::RemoveSignature(AState, ASignatureID);
}

bool TPersonnelSignatureMX::SignatureHasMultipleUsers(TDbState* AState, int ASignatureID)
{
    return LinkCount(AState, ASignatureID) > 1;
}

void TPersonnelSignatureMX::AssignSignatureToAllUsers(int ASignatureID)
{
    mail::InOwnTransaction(QStringLiteral("TMailSignaturesMX.AssignSignatureToAllUsers"), [&](TDbState* AState) {
        for (int user : OrdinaryUsers(AState))
            TPersonnelSignatureXtabFX::Add(AState, user, ASignatureID);
    });
}

void TPersonnelSignatureMX::CopySignatureToAllUserIndividually(int ASignatureID, int AUserIDNumber)
{
    mail::InOwnTransaction(QStringLiteral("TPersonnelSignatureMX.CopySignatureToAllUserIndividually"), [&](TDbState* AState) {
        for (int user : OrdinaryUsers(AState))
            if (user != AUserIDNumber)
                TPersonnelSignatureXtabFX::Add(AState, user, TSignatureFX::CopySignature(AState, ASignatureID));
    });
}

bool TPersonnelSignatureMX::CanDeleteSignature(int ASignatureID)
{
    return LinkCount(nullptr, ASignatureID) == 0;
}
