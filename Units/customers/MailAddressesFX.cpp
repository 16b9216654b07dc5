#include "Units/customers/MailAddressesFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CustomerKL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <array>
#include <optional>

namespace {

const TMailAddressesDef& Def()
{
    return *VelkadoDef->MailAddresses();
}

const int DefaultMail = int(TMailAddressType::maDefaultMail);

// The rows of a customer, or of one customer and kind.
std::unique_ptr<TMailAddressesFX> OpenAddresses(TDbState* AState, int ACustomerNumber,
                                                std::optional<TMailAddressType> AType = std::nullopt)
{
    auto fx = std::make_unique<TMailAddressesFX>(nullptr, AState ? AState : TXState::GetDefaultState());
    fx->Properties->SetCustomerNumber(ACustomerNumber);
    if (AType)
        fx->Properties->SetMailAddressType(int(*AType));
    fx->Open();
    return fx;
}

// The customer of the first row AFX selects; -1 when none.
int FirstCustomer(TMailAddressesFX& AFX)
{
    AFX.Open();
    return AFX.IsEmpty() ? -1 : AFX.Properties->CustomerNumber();
}

void SelectDefaultAddress(TMailAddressesFX& AFX, const QString& AAddress)
{
    AFX.Properties->SetMailAddress(AAddress);
    AFX.Properties->SetMailAddressType(DefaultMail);
}

void InsertRow(TDbState* AState, int ACustomerNumber, int AType, const QString& AContents)
{
    TMailAddressesFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetCustomerNumber(ACustomerNumber);
    fx.Properties->SetMailAddressType(AType);
    fx.Properties->SetMailAddress(AContents);
    fx.ExecSQL();
}

void UpdateRow(TDbState* AState, int ACustomerNumber, int AType, const QString& AContents)
{
    TMailAddressesFX fx(nullptr, AState);
    fx.Properties->SetCustomerNumber(ACustomerNumber);
    fx.Properties->SetMailAddressType(AType);
    fx.Edit();
    fx.Properties->SetMailAddress(AContents);
    fx.ExecSQL();
}

// One source of DecorateMail: a customer's stored addresses by kind, read once.
struct TStoredAddresses {
    bool Present = false;
    std::array<std::optional<QString>, MailAddressTypeCount> Addresses;

    explicit TStoredAddresses(int ACustomerNumber)
    {
        if (ACustomerNumber <= 0)
            return;
        Present = true;
        std::unique_ptr<TMailAddressesFX> fx = OpenAddresses(nullptr, ACustomerNumber);
        for (fx->First(); !fx->Eof(); fx->Next()) {
            const int type = fx->Properties->MailAddressType();
            if (type >= 0 && type < MailAddressTypeCount && !Addresses[type])
                Addresses[type] = fx->Properties->MailAddress();
        }
    }
    const std::optional<QString>& Of(int AType) const { return Addresses[AType]; }
};

}   // namespace

const QString TMailAddressesFX::MailAddressTypeField = QStringLiteral("MailAddressType");
const QString TMailAddressesFX::MailAddressTypeTextField = QStringLiteral("MailAddressTypeText");
const QString TMailAddressesFX::ImportedField = QStringLiteral("Imported");
const QString TMailAddressesFX::MailAddressField = QStringLiteral("MailAddress");
const QString TMailAddressesFX::OldValueField = QStringLiteral("OldValue");

QString TMailAddressesFX::GetMailAddress(int aCustomerNumber, TMailAddressType aMailAddressType)
{
    std::unique_ptr<TMailAddressesFX> fx = OpenAddresses(nullptr, aCustomerNumber);
    QString fallback;
    for (fx->First(); !fx->Eof(); fx->Next()) {
        const int type = fx->Properties->MailAddressType();
        if (type == int(aMailAddressType))
            return fx->Properties->MailAddress();
        if (type == DefaultMail && fallback.isEmpty())
            fallback = fx->Properties->MailAddress();
    }
    return fallback;
}

QString TMailAddressesFX::GetBonusSystemMail(int LCustomerNumber)
{
    return GetMailAddress(LCustomerNumber,
                          static_cast<TMailAddressType>(THotelSetupTX::SettingInt(TSetting::hsEmailTypeBonusSystem, 0)));
}

int TMailAddressesFX::GetCustomerNumberFromEmailAddress(const QString& aEMailAddress)
{
    TMailAddressesFX fx(nullptr, TXState::GetDefaultState());
    SelectDefaultAddress(fx, aEMailAddress);
    return FirstCustomer(fx);
}

bool TMailAddressesFX::CheckEmailAddressExists(const QString& aEMailAddress)
{
    return GetCustomerNumberFromEmailAddress(aEMailAddress) != -1;
}

int TMailAddressesFX::GetCustomerNumberFromEmailAddressForGuestType(const QString& aEMailAddress, TAddressType aGuestType)
{
    TMailAddressesFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectForOTASync(aEMailAddress, aGuestType);
    return FirstCustomer(fx);
}

bool TMailAddressesFX::CheckEmailAddressExistsForGuestType(const QString& aEMailAddress, TAddressType aGuestType)
{
    TMailAddressesFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectForOTASync(aEMailAddress, aGuestType);
    fx.Open();
    return !fx.IsEmpty();
}

int TMailAddressesFX::GetGuest(TDbState* aState, const QString& aEMailAddress, int aSegment)
{
    TBaseQuery query(nullptr, aState);
    query.SQL().SetText(
        QStringLiteral("SELECT C.CustomerNumber \n"
                       "FROM Customer C WITH (NOLOCK) \n"
                       "  JOIN MailAddresses M WITH (NOLOCK) ON M.CustomerNumber = C.CustomerNumber \n"
                       "  LEFT JOIN Segments S WITH (NOLOCK) ON S.Number = C.SegmentNumber \n"
                       "WHERE M.MailAddress = :pMailAddress AND M.MailAddressType = %1\n"
                       "  AND ISNULL(C.MarkAsDeleted, 0) = 0 \n"
                       "  AND ISNULL(S.ExternalAccommodationType, 'E') IN ('E', 'F', \n"
                       " (SELECT ISNULL(ExternalAccommodationType,  'E') FROM Segments WITH (NOLOCK) WHERE NUMBER = :pSegment)) \n"
                       "  AND C.CustomerTypeNumber = %2")
            .arg(DefaultMail)
            .arg(int(TChosenType::ctGuest)));
    query.ParamByName(QStringLiteral("pMailAddress")).SetAsString(aEMailAddress);
    query.ParamByName(QStringLiteral("pSegment")).SetAsInteger(aSegment);
    query.Open();
    return query.IsEmpty() ? -1 : query.Fields(0)->AsInteger();
}

TMailAddressTypeSet TMailAddressesFX::CSV2MailAddressType(const QString& aValue)
{
    TMailAddressTypeSet result;
    for (const QString& item : aValue.split(QLatin1Char(','))) {
        bool ok = false;
        const int type = item.trimmed().toInt(&ok);
        if (ok && type >= 0 && type < MailAddressTypeCount)
            result.Include(static_cast<TMailAddressType>(type));
    }
    return result;
}

void TMailAddressesFX::Save(TDbState* aState, int aCustomerNumber, TMailAddressType aMailAddressType, const QString& aContents)
{
    const bool exists = !OpenAddresses(aState, aCustomerNumber, aMailAddressType)->IsEmpty();
    if (exists && !aContents.isEmpty()) {
        UpdateRow(aState, aCustomerNumber, int(aMailAddressType), aContents);
    } else if (exists) {
        TMailAddressesFX fx(nullptr, aState);
        fx.Properties->SetCustomerNumber(aCustomerNumber);
        fx.Properties->SetMailAddressType(int(aMailAddressType));
        fx.Delete();
        fx.ExecSQL();
    } else if (!aContents.isEmpty()) {
        InsertRow(aState, aCustomerNumber, int(aMailAddressType), aContents);
    }
}

void TMailAddressesFX::InsertAll(TDbState* aState, int aCustomerNumber, const QString& aContents)
{
    for (int type = 0; type < OrdinaryMailAddressTypeCount; ++type)
        InsertRow(aState, aCustomerNumber, type, aContents);
}

void TMailAddressesFX::InsertKardemo(TDbState* aState, int aCustomerNumber, const QString& aContents)
{
    if (aCustomerNumber >= 0)
        InsertAll(aState, aCustomerNumber, aContents);
}

void TMailAddressesFX::UpdateKardemo(TDbState* aState, int aCustomerNumber, const QString& aContents)
{
    if (aCustomerNumber < 0)
        return;
    for (int type = 0; type < OrdinaryMailAddressTypeCount; ++type)
        UpdateRow(aState, aCustomerNumber, type, aContents);
}

void TMailAddressesFX::DecorateMail(TClientDataSet* aClient, int aAttentionNumber, int aCustomerNumber,
                                    const QString& aSetting, const QString& aMailOld, TMailAddressTypeSet AMailTypeSet)
{
    if (!aClient || !aClient->Active() || (aClient->RecordCount() >= MailAddressTypeCount && AMailTypeSet.IsEmpty()))
        return;
    const TMailAddressTypeSet fromCustomerFirst = CSV2MailAddressType(aSetting);
    const TStoredAddresses customer(aCustomerNumber);
    const TStoredAddresses attention(aAttentionNumber);
    TField* typeField = aClient->FieldByName(MailAddressTypeField);
    TField* addressField = aClient->FieldByName(MailAddressField);
    TField* oldField = aClient->FieldByName(OldValueField);
    TField* importedField = aClient->FieldByName(ImportedField);

    for (int type = 0; type < MailAddressTypeCount; ++type) {
        const auto kind = static_cast<TMailAddressType>(type);
        if (!AMailTypeSet.IsEmpty() && !AMailTypeSet.Contains(kind))
            continue;
        const bool forced = AMailTypeSet.Contains(kind);
        const bool customerFirst = fromCustomerFirst.Contains(kind);
        const TStoredAddresses* sources[] = {customerFirst ? &customer : &attention, customerFirst ? &attention : &customer};

        if (aClient->Locate(MailAddressTypeField, Variant(type))) {
            if (!importedField->AsBoolean() && !forced)
                continue;
            for (const TStoredAddresses* source : sources) {
                const std::optional<QString>& stored = source->Of(type);
                if (!stored)
                    continue;
                if (*stored == addressField->AsString() && !forced)
                    continue;
                aClient->Edit();
                addressField->SetAsString(*stored);
                oldField->SetAsString(*stored);
                aClient->Post();
                break;
            }
            continue;
        }

        QString address;
        QString oldValue;
        const std::optional<QString>& first = sources[0]->Of(type);
        if (first && !first->trimmed().isEmpty()) {
            address = first->trimmed();
            oldValue = *first;
        } else {
            const std::optional<QString>& second = sources[1]->Of(type);
            if (second && !second->trimmed().isEmpty()) {
                address = second->trimmed();
                oldValue = *second;
            } else if (type == DefaultMail) {
                // The address the person had, taken from no stored row.
                address = aMailOld.trimmed();
            }
        }
        aClient->Append();
        typeField->SetAsInteger(type);
        aClient->FieldByName(MailAddressTypeTextField)->SetAsString(MailAddressTypeTexts[type]);
        importedField->SetAsBoolean(true);
        addressField->SetAsString(address);
        oldField->SetAsString(oldValue);
        aClient->Post();
    }
}

// --- selects

void TMailAddressesFX::SelectForVelkadoEmail(TChosenTypeSet ACustomerTypes)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, CUSTOMER.FirstName, CUSTOMER.Lastname, "
                                   "MailAddresses.MailAddress, Customer.Address1, Customer.Address2, CCompany.LASTNAME AS Company"));
    SelectSQL().Add(QStringLiteral(", CUSTOMER.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("FROM MailAddresses WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON MailAddresses.CustomerNumber = CUSTOMER.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("LEFT JOIN CustomerLinks (NOLOCK) ON Customer.CustomerNumber = CustomerLinks.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("LEFT JOIN Customer CCompany (NOLOCK) ON CustomerLinks.CustomerLinkNumber = CCompany.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("WHERE (1=1)"));
    if (ACustomerTypes.IsEmpty())
        SelectSQL().Add(QStringLiteral("  AND Customer.CustomerTypeNumber IN (-1)"));
    else
        SelectSQL().Add(QStringLiteral("  AND Customer.CustomerTypeNumber IN ( ") + WordSetToCSV(ACustomerTypes) + QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("  AND MailAddresses.MailAddressType = %1").arg(DefaultMail));
    // A live customer's mark may be NULL as well as 0.
    SelectSQL().Add(QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0"));
    SetOrderBySQL(QStringLiteral("ORDER BY Customer.LastName ASC, Customer.FirstName ASC"));
}

void TMailAddressesFX::SelectForValidMailDomains(TChosenTypeSet ACustomerTypes)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT SUBSTRING(MailAddress, CHARINDEX('@', MailAddress, 1) + 1, LEN(MailAddress)) --, *"));
    SelectSQL().Add(QStringLiteral("FROM MailAddresses (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer (NOLOCK) ON Customer.CustomerNumber = MailAddresses.CustomerNumber"));
    if (ACustomerTypes.IsEmpty())
        SelectSQL().Add(QStringLiteral("AND Customer.CustomerTypeNumber = %1").arg(int(TChosenType::ctSalesChannel)));
    else
        SelectSQL().Add(QStringLiteral("AND Customer.CustomerTypeNumber IN (") + WordSetToCSV(ACustomerTypes) + QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("AND MailAddresses.MailAddressType = %1").arg(DefaultMail));
}

void TMailAddressesFX::SelectForOTASync(const QString& aEMailAddress, TAddressType aGuestType)
{
    SelectSQL().Add(this, QStringLiteral("SelectForOTASync"), QStringLiteral("SELECT MailAddresses.* FROM MailAddresses") +
                                                                  GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = MailAddresses.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("WHERE MailAddresses.MailAddressType = %1").arg(DefaultMail));
    SelectSQL().Add(QStringLiteral("  AND Customer.CustomerTypeNumber = %1").arg(int(aGuestType)));
    // The address becomes the statement's parameter.
    Properties->SetMailAddress(aEMailAddress);
}

bool TMailAddressesFX::LocateMailType(TMailAddressType aValue)
{
    return HasClient() && Client()->Active() && Client()->Locate(Def().MailAddressType(), Variant(int(aValue)));
}
