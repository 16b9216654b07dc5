#include "Units/login/CredentialCL.h"

#include "Units/data/DbUser.h"
#include "Units/foundation/StringCL.h"

namespace {

const QString SupportSection = QStringLiteral("Support");

QString SupportPasswordHash()
{
    const QString hash = TDbCredentials::FileSetting(SupportSection, QStringLiteral("PasswordHash")).trimmed();
    return TString::IsPasswordHash(hash.toUpper()) ? hash : QString();
}

}   // namespace

bool TCredentialCL::PasswordMatches(const QString& ATyped, const QString& AStoredHash)
{
    if (ATyped.isEmpty() || AStoredHash.trimmed().isEmpty())
        return false;
    return TString::MakePasswordHash(ATyped).compare(AStoredHash.trimmed(), Qt::CaseInsensitive) == 0;
}

QString TCredentialCL::SupportUserCode()
{
    const QString code = TDbCredentials::FileSetting(SupportSection, QStringLiteral("UserCode")).trimmed();
    return SupportPasswordHash().isEmpty() ? QString() : code;
}

bool TCredentialCL::SupportLoginConfigured()
{
    return !SupportUserCode().isEmpty() && !SupportPasswordHash().isEmpty();
}

bool TCredentialCL::IsSupportUserCode(const QString& AUserName)
{
    return SupportLoginConfigured() && AUserName.trimmed().compare(SupportUserCode(), Qt::CaseInsensitive) == 0;
}

bool TCredentialCL::IsSupportPassword(const QString& APassword)
{
    return SupportLoginConfigured() && PasswordMatches(APassword, SupportPasswordHash());
}
