// TPersonnelFX: look-ups on an open instance, class look-ups and writes.
#include "Units/login/PersonnelFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/login/CredentialCL.h"

#include <memory>

namespace {

const TPersonelDef& Def()
{
    return *VelkadoDef->Personel();
}

// The first row of the user through the generated select, on the default state.
template <typename T, typename Read>
T UserColumn(int AUserIDNumber, T ADefault, Read ARead)
{
    TPersonnelFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetUserIDNumber(AUserIDNumber);
    fx.Open();
    return fx.Eof() ? ADefault : ARead(fx);
}

// "first last" of the first row a look-up query gives; a single blank without one.
QString FullName(TBaseQuery& AQuery)
{
    AQuery.Open();
    if (AQuery.Eof())
        return QStringLiteral(" ");
    return AQuery.FieldByName(QStringLiteral("FirstName"))->AsString() + QLatin1Char(' ') +
           AQuery.FieldByName(QStringLiteral("LastName"))->AsString();
}

}   // namespace

const QString TPersonnelFX::SharedActiveName = QStringLiteral("TPersonnelFX_SharedActive");

bool TPersonnelFX::GetByPk(int AValue)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(Def().UserIDNumber(), Variant(AValue));
}

TUserType TPersonnelFX::GetUserTypeNumber(const QString& AUserIDCode)
{
    if (!HasClient() || !Client()->Active() || !Client()->Locate(Def().UserIDCode(), Variant(AUserIDCode)))
        return TUserType::utNotDefined;
    return static_cast<TUserType>(Properties->UserTypeNumber());
}

TUserType TPersonnelFX::GetUserTypeNumber(int AUserIDNumber)
{
    if (!GetByPk(AUserIDNumber))
        return TUserType::utNotDefined;
    return static_cast<TUserType>(Properties->UserTypeNumber());
}

QString TPersonnelFX::GetAutousers()
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TPersonelFX.GetAutousers*/SELECT DISTINCT UserIDNumber FROM Personel WITH (NOLOCK) "
                                   "WHERE Personel.UserTypeNumber IN (3,4)"));
    query.Open();
    QStringList numbers;
    for (; !query.Eof(); query.Next())
        numbers << query.Fields(0)->AsString();
    return numbers.join(QLatin1Char(','));
}

TPersonnelFX* TPersonnelFX::SharedActive()
{
    if (auto* shared = dynamic_cast<TPersonnelFX*>(Nexus().FindComponent(SharedActiveName)))
        return shared;
    auto created = std::make_unique<TPersonnelFX>();
    created->SetName(SharedActiveName);
    created->SelectOnlyActive(true);
    created->ExcludeAutoDayNight();
    created->Client()->Open();
    return static_cast<TPersonnelFX*>(Nexus().InsertComponent(SharedActiveName, std::move(created)));
}

int TPersonnelFX::UserIdNumberByType(TUserType AUserType)
{
    TPersonnelFX* shared = Shared();
    if (!shared->Client()->Locate(Def().UserTypeNumber(), Variant(int(AUserType))))
        return -1;
    return shared->Properties->UserIDNumber();
}

int TPersonnelFX::UserIdByCode(const QString& Value)
{
    TPersonnelFX* shared = Shared();
    if (!shared->Client()->Locate(Def().UserIDCode(), Variant(Value), TLocateOptions{TLocateOption::loCaseInsensitive}))
        return 0;
    return shared->Properties->UserIDNumber();
}

QString TPersonnelFX::UserIDCodeNumber(int UserIDNumber)
{
    TPersonnelFX* shared = Shared();
    return shared->GetByPk(UserIDNumber) ? shared->Properties->UserIDCode() : QString();
}

TMasterLoginState TPersonnelFX::MasterLoginCheck(const QString& AUserName, const QString& APassword)
{
    if (!TCredentialCL::IsSupportUserCode(AUserName))
        return TMasterLoginState::mlsNoMatch;
    return TCredentialCL::IsSupportPassword(APassword) ? TMasterLoginState::mlsFullMatch
                                                       : TMasterLoginState::mlsUserNameMatch;
}

bool TPersonnelFX::IsMasterLogin(const QString& AUserName, const QString& APassword)
{
    return MasterLoginCheck(AUserName, APassword) == TMasterLoginState::mlsFullMatch;
}

bool TPersonnelFX::ExistsUserIDNumber(int AUserIDNumber, TUserType& AUserType)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TBaseQuery.ExistsUserIDNumber*/SELECT UserTypeNumber FROM Personel WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE UserIDNumber = :pUserIDNumber"));
    query.ParamByName(QStringLiteral("pUserIDNumber")).SetAsInteger(AUserIDNumber);
    query.Open();
    if (query.Eof())
        return false;
    AUserType = static_cast<TUserType>(query.Fields(0)->AsInteger());
    return true;
}

QString TPersonnelFX::GetPersonnelFullname(int AHallID)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TBaseQuery.GetPersonnelFullname*/SELECT FirstName, LastName FROM PERSONEL WITH "
                                   "(NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE FK_HallNumber = :pFK_HallNumber"));
    query.ParamByName(QStringLiteral("pFK_HallNumber")).SetAsInteger(AHallID);
    return FullName(query);
}

QString TPersonnelFX::GetPersonnelFullnameFromConferenceTypeNumber(int AConferenceTypeNumber)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TBaseQuery.GetPersonnelFullnameFromConferenceTypeNumber*/SELECT FirstName, "
                                   "LastName FROM Personel WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("INNER JOIN CONFERENCEROOMS WITH (NOLOCK) ON CONFERENCEROOMS.ConferenceRoomNumber = "
                                   "PERSONEL.FK_HallNumber"));
    query.SQL().Add(QStringLiteral("WHERE CONFERENCEROOMS.ConferenceRoomTypeNumber = :pConferenceRoomTypeNumber"));
    query.ParamByName(QStringLiteral("pConferenceRoomTypeNumber")).SetAsInteger(AConferenceTypeNumber);
    return FullName(query);
}

QString TPersonnelFX::GetPersonnelFullNameFromLogin(int AUserIDNumber)
{
    TBaseQuery query;
    query.SQL().Add(QStringLiteral("/*TBaseQuery.GetPersonnelFullNameFromLogin*/SELECT FirstName, LastName FROM "
                                   "PERSONEL WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE UserIDNumber = %1").arg(AUserIDNumber));
    return FullName(query);
}

QString TPersonnelFX::GetPersonnelHotelEmailAddress(int AUserIDNumber)
{
    return UserColumn(AUserIDNumber, QString(), [](TPersonnelFX& fx) { return fx.Properties->EMailHotel(); });
}

QString TPersonnelFX::GetPersonnelHotelEmailPassword(int AUserIDNumber)
{
    return UserColumn(AUserIDNumber, QString(), [](TPersonnelFX& fx) { return fx.Properties->EmailPassword(); });
}

QString TPersonnelFX::GetPersonnelEmailOffice365Loginusername(int AUserIDNumber)
{
    return UserColumn(AUserIDNumber, QString(),
                      [](TPersonnelFX& fx) { return fx.Properties->EmailOffice365LoginUsername(); });
}

QString TPersonnelFX::GetPersonnelEmailOffice365LoginPassword(int AUserIDNumber)
{
    return UserColumn(AUserIDNumber, QString(),
                      [](TPersonnelFX& fx) { return fx.Properties->EmailOffice365LoginPassword(); });
}

bool TPersonnelFX::GetNoBackgroundImage(int AUserIDNumber)
{
    return UserColumn(AUserIDNumber, false, [](TPersonnelFX& fx) { return fx.Properties->NoBackgroundImage(); });
}

bool TPersonnelFX::GetPersonelActiveByMail(const QString& AMailAddress)
{
    TPersonnelFX fx;
    fx.SelectSQL().SetText(QStringLiteral("/*TPersonnelFX.GetPersonelActiveByMail*/SELECT UserIdNumber, "
                                          "ISNULL(ActivePerson, 1) AS ActivePerson, ISNULL(MarkAsDeleted, 0) AS "
                                          "MarkAsDeleted\nFROM Personel WITH (NOLOCK)\nWHERE EMailHotel = :EMailHotel "
                                          "OR EMailPrivate = :EMailHotel"));
    fx.Properties->SetEMailHotel(AMailAddress);
    fx.Client()->Open();
    if (fx.Client()->IsEmpty())
        return true;
    fx.Client()->SetFilter(QStringLiteral("ActivePerson = 1 AND MarkAsDeleted = 0"));
    fx.Client()->SetFiltered(true);
    return !fx.Client()->IsEmpty();
}

void TPersonnelFX::SetLanguageID(TDbState* AState, int AUserIDNumber, int ALanguageID)
{
    TPersonnelFX fx(nullptr, AState);
    fx.Properties->SetUserIDNumber(AUserIDNumber);
    fx.Edit();
    fx.Properties->SetLanguageIDPrefered(ALanguageID);
    fx.ExecSQL(false, true);
}

void TPersonnelFX::SetLastWareGroupUsed(TDbState* AState, int AUserIDNumber, int AWareGroupNumber)
{
    TPersonnelFX fx(nullptr, AState);
    fx.Properties->SetUserIDNumber(AUserIDNumber);
    fx.Edit();
    fx.Properties->SetLastWareGroupNumber(AWareGroupNumber);
    fx.ExecSQL(false, true);
}

bool TPersonnelFX::CreateNew(TDbState* AState, int AId, int AZipCodeId, int APasswordExpireAfter, TDateTime ASystemDate)
{
    if (AId <= 0)
        return false;
    TPersonnelFX fx(nullptr, AState);
    fx.Insert();
    if (AZipCodeId > 0)
        fx.Properties->SetZipCodeNumber(AZipCodeId);
    const QString date = FormatDateTime(QStringLiteral("yyyymmdd"), ASystemDate);
    fx.Properties->SetUserIDNumber(AId);
    fx.Properties->SetUserIDCode(QStringLiteral("NewUser%1").arg(AId));
    fx.Properties->SetPasswordHash(QString());
    fx.Properties->SetFirstName(QString());
    fx.Properties->SetLastName(QString());
    fx.Properties->SetEmploymentDate(date);
    fx.Properties->SetDateOfBirth(date);
    fx.Properties->SetUserGroup(int(TUserGroup::ugUser));
    fx.Properties->SetUserTypeNumber(int(TUserType::utOrdinary));
    fx.Properties->SetMarkAsDeleted(0);
    fx.Properties->SetActivePerson(1);
    fx.Properties->SetPasswordExpireAfter(APasswordExpireAfter);
    fx.ExecSQL(false, true);
    return true;
}
