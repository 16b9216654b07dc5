#include "Units/login/LoginCardMX.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/CardXTabFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/LogVelkadoFX.h"

const QString TLoginCardMX::LogCardCreated = QStringLiteral("Card created");
const QString TLoginCardMX::LogCardAssigned = QStringLiteral("Assigned card to Personnel");
const QString TLoginCardMX::LogCardDeleted = QStringLiteral("Personnel card deleted");

int TLoginCardMX::LogEntry(TDbState* AState, const QString& AText)
{
    TLoginSMX& login = GetLoginSMX();
    const int user = login.SignedIn() ? login.UserIDNumber() : 0;
    const TDateTime when(THotelSetupTX::SystemDateGet().Value() + Time().Value());
    return TLogVelkadoFX::Log(AState, when, user, AText);
}

void TLoginCardMX::AssignCard(TDbState* AState, const QString& ACardString, int AUserIDNumber)
{
    int card = 0;
    if (!TCardFX::CardExist(ACardString, card))
        card = TCardFX::CardAdd(AState, ACardString, LogEntry(AState, LogCardCreated), QString());
    int loginType = 0;
    if (!TCardTypeFX::GetPK_CardType(TCardType::ctLogin, loginType))
        throw Exception(QStringLiteral("TLoginCardMX.AssignCard: Invalid card type"));
    if (!TCardTypeXTabFX::CardTypeExist(loginType, card))
        TCardTypeXTabFX::CardTypeAdd(AState, loginType, card);
    TPersonnelCardXTabFX::PersonnelCardAdd(AState, AUserIDNumber, card, LogEntry(AState, LogCardAssigned));
}

void TLoginCardMX::DeleteCard(TDbState* AState, int AUserIDNumber, int FK_Card)
{
    TPersonnelCardXTabFX::PersonnelCardDelete(AState, AUserIDNumber, FK_Card, LogEntry(AState, LogCardDeleted));
}

bool TLoginCardMX::CardExists(int AUserIDNumber, int& FK_Card)
{
    return TPersonnelCardXTabFX::PersonnelCardExists(AUserIDNumber, FK_Card);
}

bool TLoginCardMX::CardAssigned(const QString& ACardString, int& FK_Card, int& UserIDNumber)
{
    return TCardFX::CardExist(ACardString, FK_Card) && TPersonnelCardXTabFX::PersonnelCardAssigned(FK_Card, UserIDNumber);
}

bool TLoginCardMX::CardAssigned(const QString& ACardString, int& FK_Card, int& UserIDNumber, TCardType CardType)
{
    int type = 0;
    return CardAssigned(ACardString, FK_Card, UserIDNumber) && TCardTypeFX::GetPK_CardType(CardType, type) &&
           TCardTypeXTabFX::CardTypeExist(type, FK_Card);
}

bool TLoginCardMX::GetUserFullName(int AUserIDNumber, QString& UserFullname)
{
    TPersonnelFX* staff = TPersonnelFX::Shared();
    if (!staff->Client()->Locate(QStringLiteral("UserIDNumber"), Variant(AUserIDNumber), {}))
        return false;
    UserFullname = staff->Properties->FirstName() + QLatin1Char(' ') + staff->Properties->LastName();
    return true;
}
