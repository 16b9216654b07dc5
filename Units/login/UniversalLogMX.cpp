#include "Units/login/UniversalLogMX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// "to customer 20 Name": the other party of a link as the entries name it.
QString Party(const QString& APrefix, int ACustomer, const QString& AName)
{
    return APrefix + QString::number(ACustomer) + QLatin1Char(' ') + AName;
}

}   // namespace

void TUniversalLogMX::SaveLog(TDbState* aState, const QString& aUser, const QString& aDate, const QString& aTime,
                              const QString& aDescription, const QString& aText, int aSubType, int aLink)
{
    TUniversalLogFX fx(nullptr, aState);
    fx.Insert();
    fx.Properties->SetDateStamp(aDate);
    fx.Properties->SetTime(aTime);
    fx.Properties->SetUserId(aUser);
    fx.Properties->SetDescription(aDescription);
    fx.Properties->SetAText(aText);
    fx.Properties->SetSubType(aSubType);
    fx.Properties->SetLink(aLink);
    fx.ExecSQL(false, true);
}

void TUniversalLogMX::SaveNow(TDbState* aState, const QString& aUser, const QString& aDescription,
                              const QString& aText, TUniversalLogSubType aSubType, int aLink)
{
    // Read for every entry, so the second of a pair carries its own time.
    const TDateTime now = THotelSetupTX::SystemDateTimeGet();
    SaveLog(aState, aUser, FormatDateTime(QStringLiteral("yyyymmdd"), now), FormatDateTime(QStringLiteral("hh:nn"), now),
            aDescription, aText, int(aSubType), aLink);
}

void TUniversalLogMX::Basics(TDbState* aState, const QString& aUser, const QString& aModule, int aCustomer, bool aNew)
{
    if (aNew)
        SaveNow(aState, aUser, QStringLiteral("Customer created"), QStringLiteral("Customer created by ") + aModule,
                TUniversalLogSubType::ulstCustomerCreated, aCustomer);
    else
        SaveNow(aState, aUser, QStringLiteral("Customer altered"), QStringLiteral("Customer altered by ") + aModule,
                TUniversalLogSubType::ulstCustomerAltered, aCustomer);
}

void TUniversalLogMX::CustomerDeleted(TDbState* aState, const QString& aUser, int aCustomer)
{
    SaveNow(aState, aUser, QStringLiteral("Customer marked as deleted"), QStringLiteral("Customer has been marked as deleted"),
            TUniversalLogSubType::ulstCustomerDeleted, aCustomer);
}

void TUniversalLogMX::CustomerRestored(TDbState* aState, const QString& aUser, int aCustomer)
{
    SaveNow(aState, aUser, QStringLiteral("Customer restored"), QStringLiteral("Customer has been restored"),
            TUniversalLogSubType::ulstCustomerRestored, aCustomer);
}

void TUniversalLogMX::CustomerLinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                     const QString& aBaseName, const QString& aTargetName)
{
    const QString description = QStringLiteral("Customer linked");
    const QString to = QStringLiteral("to customer ");
    SaveNow(aState, aUser, description, Party(to, aBase, aBaseName), TUniversalLogSubType::ulstCustomerLinkedTarget,
            aTarget);
    SaveNow(aState, aUser, description, Party(to, aTarget, aTargetName), TUniversalLogSubType::ulstCustomerLinkedBase,
            aBase);
}

void TUniversalLogMX::CustomerUnlinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                       const QString& aBaseName, const QString& aTargetName)
{
    const QString description = QStringLiteral("Customer unlinked");
    const QString from = QStringLiteral("from customer ");
    SaveNow(aState, aUser, description, Party(from, aTarget, aTargetName), TUniversalLogSubType::ulstCustomerUnlinked,
            aBase);
    SaveNow(aState, aUser, description, Party(from, aBase, aBaseName), TUniversalLogSubType::ulstCustomerUnlinked,
            aTarget);
}

void TUniversalLogMX::ContactPersonLinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                          const QString& aBaseName, const QString& aTargetName)
{
    SaveNow(aState, aUser, QStringLiteral("Customer linked"), Party(QStringLiteral("to contact person "), aBase, aBaseName),
            TUniversalLogSubType::ulstContactPersonLinkedTarget, aTarget);
    SaveNow(aState, aUser, QStringLiteral("Contact person linked"), Party(QStringLiteral("to customer "), aTarget, aTargetName),
            TUniversalLogSubType::ulstContactPersonLinkedBase, aBase);
}

void TUniversalLogMX::ContactPersonUnlinked(TDbState* aState, const QString& aUser, int aBase, int aTarget,
                                            const QString& aBaseName, const QString& aTargetName)
{
    SaveNow(aState, aUser, QStringLiteral("Customer unlinked"),
            Party(QStringLiteral("from contact person "), aTarget, aTargetName),
            TUniversalLogSubType::ulstContactPersonUnlinkedBase, aBase);
    SaveNow(aState, aUser, QStringLiteral("Contact person unlinked"), Party(QStringLiteral("from customer "), aBase, aBaseName),
            TUniversalLogSubType::ulstContactPersonUnlinkedTarget, aTarget);
}

void TUniversalLogMX::TurnoverTransferred(TDbState* aState, const QString& aUser, int aBase, int aTarget)
{
    const QString altered = QStringLiteral("Customer has been altered");
    SaveNow(aState, aUser, QStringLiteral("Turnover transferred to customer # ") + QString::number(aTarget), altered,
            TUniversalLogSubType::ulstCustomerAltered, aBase);
    SaveNow(aState, aUser, QStringLiteral("Turnover transferred from customer # ") + QString::number(aBase), altered,
            TUniversalLogSubType::ulstCustomerAltered, aTarget);
}

void TUniversalLogMX::GDPRMailSend(TDbState* aState, const QString& aUser, const QString& aMailAddress, int aCustomer)
{
    SaveNow(aState, aUser, QStringLiteral("GDPR mail sent to ") + aMailAddress, QStringLiteral("GDPR mail sent"),
            TUniversalLogSubType::ulstGDPRMailSend, aCustomer);
}

void TUniversalLogMX::GDPRLinkActivated(TDbState* aState, const QString& aUser, int aCustomer, const QString& aText)
{
    SaveNow(aState, aUser, aText, QStringLiteral("GDPR link activated"), TUniversalLogSubType::ulstGDPRLinkActivated,
            aCustomer);
}

void TUniversalLogMX::GDPRConsent(TDbState* aState, const QString& aUser, int aCustomer, const QString& aText)
{
    SaveNow(aState, aUser, aText, QStringLiteral("GDPR consent"), TUniversalLogSubType::ulstGDPRConsent, aCustomer);
}

void TUniversalLogMX::GDPRRejection(TDbState* aState, const QString& aUser, int aCustomer, const QString& aText)
{
    SaveNow(aState, aUser, aText, QStringLiteral("GDPR rejection"), TUniversalLogSubType::ulstGDPRRejection, aCustomer);
}
