// The customer search: the statement built from the search window's criteria, and the call
// of the database's search procedure.
#include "Units/customers/CustomerSearch.h"

#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// The kind of a hotel row and of a sales channel.
constexpr int SalesChannelKind = static_cast<int>(TChosenType::ctSalesChannel);
constexpr int ChosenTypeCount = 10;
// Card kinds whose card string the search shows.
const QString SearchedCardTypes = QStringLiteral("2, 12, 14");
// The default e-mail address (maDefaultMail).
const QString DefaultMailType = QStringLiteral("0");

bool AnyKind(TChosenType AKind)
{
    return AKind == TChosenType::ctDummy || AKind == TChosenType::ctNotDefined;
}

// A name text of "*" or "%" alone searches nothing.
bool Given(const QString& AText)
{
    const QString text = AText.trimmed();
    return !text.isEmpty() && text != QStringLiteral("*") && text != QStringLiteral("%");
}

// A number text that names a number other than 0; 0 otherwise.
int NumberOf(const QString& AText)
{
    bool ok = false;
    const int n = AText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool PassesKindTest(TChosenType AKind, const TChosenTypeSet& AKinds)
{
    return AnyKind(AKind) || AKinds.IsEmpty() || AKinds.Contains(AKind);
}

QString Like(const QString& AColumn, const QString& AText, bool AIgnoreSpaces = false)
{
    return TString::FormatCriteria(AColumn, AText, AIgnoreSpaces);
}

class TSearchBuilder {
public:
    TSearchBuilder(const TCustomerSearchCriteria& ACriteria, const TCustomerSearchContext& AContext)
        : C(ACriteria), X(AContext)
    {
    }

    TCustomerSearchText Build()
    {
        SelectList();
        FromAndJoins();
        FixedConditions();
        FBaseCount = int(R.Where.size());
        Criteria();
        if (C.MatchAny && FBaseCount > 0 && FCriteria > 0)
            R.Where << QStringLiteral(")");
        return R;
    }

private:
    void Add(const QString& ALine) { R.Select << ALine; }

    void SelectList()
    {
        Add(QStringLiteral("SELECT "));
        Add(QStringLiteral("  Customer.CustomerNumber, Customer.CustomerTypeNumber, Customer.MarkAsDeleted, Customer.NBDate, "));
        Add(QStringLiteral("  Customer.Title, Customer.FirstName, Customer.LastName, Customer.Address1, Customer.Address2, "
                           "Customer.Address3, "));
        Add(QStringLiteral("  Customer.ZipCodeOverWrite, Customer.CityOverWrite, Customer.CountryNumber, "));
        Add(QStringLiteral("  Customer.PhoneNumber, Customer.CellPhoneNumber, Customer.FaxNumber, Customer.WWWAddress, "));
        Add(QStringLiteral("  Customer.CompanyNumber, Customer.IATANumber, Customer.MemberCardNumber, "
                           "Customer.ExternDebitorNumber, "));
        Add(QStringLiteral("  Customer.FlagA, Customer.FlagB, Customer.FlagC, Customer.FlagD, "));
        Add(QStringLiteral("  Customer.MappedCustomerNumber, Customer.DebtorAccount, "));
        Add(QStringLiteral("  CAST (ISNULL(Customer.CustomerAnonymized, 0) AS BIT) Depersonalised, "));
        Add(QStringLiteral("  MailAddresses.MailAddress, E1.EAN, Customer.HotelNumber"));
        if (C.ShowNotes)
            Add(QStringLiteral(", n1.Contents AS Note1, n2.Contents AS Note2, n3.Contents AS Note3"));
        Add(QStringLiteral(", (SELECT MAX(GDPRMailDate) "));
        Add(QStringLiteral("   FROM GDPRMail WITH (NOLOCK) "));
        Add(QStringLiteral("   WHERE GDPRMail.CustomerNumber = Customer.CustomerNumber) AS GDPRMail "));
        if (C.ShowLinks) {
            Add(QStringLiteral(", (SELECT MAX(CustomerNumber) "));
            Add(QStringLiteral("   FROM CustomerLinks WITH (NOLOCK) "));
            Add(QStringLiteral("   WHERE CustomerLinks.CustomerLinkNumber = Customer.CustomerNumber) AS CustomerNumber_CLs "));
        }
        if (C.ShowSalesman)
            Add(QStringLiteral(", Personel.UserIDCode"));
        if (C.CustomerKind == TChosenType::ctGuest || C.CustomerKind == TChosenType::ctContactPerson ||
            C.CustomerKind == TChosenType::ctNotDefined) {
            Add(QStringLiteral(", CASE"));
            Add(QStringLiteral("  WHEN Customer.FirstName <> '' THEN"));
            Add(X.LastNameFirst ? QStringLiteral("    Customer.LastName + ' ' + Customer.FirstName")
                                : QStringLiteral("    Customer.FirstName + ' ' + Customer.LastName"));
            Add(QStringLiteral("  ELSE Customer.LastName"));
            Add(QStringLiteral("END AS FullName"));
        } else {
            Add(QStringLiteral(", Customer.LastName AS FullName"));
        }
        Add(QStringLiteral(", Segments.Text AS Segments1 "));
        Add(QStringLiteral(", GuestTypes.Text AS GuestTypes1 "));
        Add(QStringLiteral(", PurposeCodes.Text AS Purpose "));
        Add(QStringLiteral(", PointOfSales.Text AS PointOfSale "));
        Add(QStringLiteral(", Countries.CountryCode, Countries.CountryName "));
        Add(QStringLiteral(", SplitBill.Name SplitBill, Ware.WareName Payment "));
        if (X.SeveralHotels) {
            Add(QStringLiteral(", (SELECT TOP 1 HTL.LASTNAME "));
            Add(QStringLiteral("   FROM CUSTOMER HTL WITH (NOLOCK) "));
            Add(QStringLiteral("     JOIN ROOMS R WITH (NOLOCK) ON "));
            Add(QStringLiteral("       R.HotelNumber = HTL.HotelNumber AND "));
            Add(QStringLiteral("       R.CustomerNumber = Customer.CustomerNumber) AS HotelName "));
        }
        const int room = NumberOf(C.RoomNumber);
        if (room != 0 && !C.MatchAny) {
            Add(QStringLiteral(", %1 OwnerRoomNumber ").arg(room));
        } else {
            Add(QStringLiteral(", (SELECT TOP 1 R.NUMBER "));
            Add(QStringLiteral("   FROM ROOMS R (NOLOCK) WHERE R.CustomerNumber = Customer.CustomerNumber) OwnerRoomNumber "));
        }
        Add(QStringLiteral(", InetCustomer.CustomerLogin AS InetLogin, "));
        Add(QStringLiteral(" (SELECT MIN(CD.CardString) FROM CARD CD (NOLOCK) JOIN CustomerCardXTab CCX WITH(NOLOCK) ON "));
        Add(QStringLiteral("      CCX.CustomerNumber = Customer.CustomerNumber AND CCX.FK_Card = CD.PK_Card AND "
                           "ISNULL(CCX.LogNumberDelete, 0) = 0 "));
        Add(QStringLiteral("    JOIN CardTypeXTab CTX WITH(NOLOCK) ON CTX.FK_Card = CD.PK_Card "));
        Add(QStringLiteral("    JOIN CardType CT WITH(NOLOCK) ON CT.PK_CardType = CTX.FK_CardType AND CT.Type IN (") +
            SearchedCardTypes + QStringLiteral(")) AS CardString "));
        const QString approvals = QStringLiteral("             FROM GDPRApproveCustomerXTab X WITH (NOLOCK) ");
        Add(QStringLiteral(", (SELECT CASE WHEN "));
        Add(QStringLiteral("     ISNULL((SELECT MAX(X.DateApprove) "));
        Add(approvals);
        Add(QStringLiteral("             WHERE X.FK_CustomerNumber = Customer.CustomerNumber), 0) > "));
        Add(QStringLiteral("     ISNULL((SELECT MAX(X.DateReject) "));
        Add(approvals);
        Add(QStringLiteral("             WHERE X.FK_CustomerNumber = Customer.CustomerNumber), 0) THEN "));
        Add(QStringLiteral("    (SELECT MAX(X.DateApprove) "));
        Add(QStringLiteral("     FROM GDPRApproveCustomerXTab X WITH (NOLOCK) "));
        Add(QStringLiteral("     WHERE X.FK_CustomerNumber = Customer.CustomerNumber) ELSE "));
        Add(QStringLiteral("    (SELECT MAX(X.DateReject) "));
        Add(QStringLiteral("     FROM GDPRApproveCustomerXTab X WITH (NOLOCK) "));
        Add(QStringLiteral("     WHERE X.FK_CustomerNumber = Customer.CustomerNumber) END) GDPRAction "));
    }

    void FromAndJoins()
    {
        Add(QStringLiteral("FROM Customer WITH (NOLOCK) "));
        Add(QStringLiteral("  LEFT JOIN MailAddresses WITH (NOLOCK) ON MailAddresses.CustomerNumber = Customer.CustomerNumber "));
        Add(QStringLiteral("    AND MailAddresses.MailAddressType = ") + DefaultMailType + QLatin1Char(' '));
        Add(QStringLiteral("  LEFT JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Customer.CountryNumber "));
        Add(QStringLiteral("  LEFT JOIN Segments WITH (NOLOCK) ON Segments.Number = Customer.SegmentNumber "));
        Add(QStringLiteral("  LEFT JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Customer.GuestTypeNumber "));
        Add(QStringLiteral("  LEFT JOIN PurposeCodes WITH (NOLOCK) ON PurposeCodes.PurposeCodeNumber = Customer.PurposeCodeNumber "));
        Add(QStringLiteral("  LEFT JOIN PointOfSales WITH (NOLOCK) ON PointOfSales.Number = Customer.PointOfSaleNumber "));
        Add(QStringLiteral("  LEFT JOIN SplitBill WITH (NOLOCK) ON SplitBill.SplitBillNumber = Customer.SplitBillNumber "));
        Add(QStringLiteral("  LEFT JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Customer.PaymentTypeWareNumber "));
        if (C.ShowNotes)
            for (int page = 1; page <= 3; ++page)
                Add(QStringLiteral("  LEFT JOIN NoteContents N%1 WITH (NOLOCK) ON N%1.PageNumber = %1 AND N%1.CustomerNumber = "
                                   "Customer.CustomerNumber")
                        .arg(page));
        if (C.ShowSalesman)
            Add(QStringLiteral("  LEFT JOIN Personel WITH (NOLOCK) ON Customer.SalesmanNumber=Personel.UserIdNumber AND "
                               "IsNull(Personel.MarkAsDeleted,0)=0"));
        Add(QStringLiteral("  LEFT JOIN InetCustomer WITH (NOLOCK) ON InetCustomer.CustomerNumber = Customer.CustomerNumber "));
        Add(QStringLiteral("  LEFT JOIN CustomerEANS E1 WITH (NOLOCK) ON E1.CustomerNumber = Customer.CustomerNumber "));
        if (!Given(C.EAN))
            Add(QStringLiteral("    AND E1.EANTYPE = 0"));
    }

    void FixedConditions()
    {
        if (!C.IncludeDeleted)
            R.Where << (C.IncludeAnonymised ? QStringLiteral("AND (ISNULL(Customer.MarkAsDeleted,0) = 0 OR "
                                                             "ISNULL(Customer.CustomerAnonymized,0) <> 0)")
                                            : QStringLiteral("AND (ISNULL(Customer.MarkAsDeleted,0) = 0)"));
        if (!C.IncludeAnonymised)
            R.Where << QStringLiteral("AND (ISNULL(Customer.CustomerAnonymized,0) = 0)");
        if (!AnyKind(C.CustomerKind))
            R.Where << QStringLiteral("AND Customer.CustomerTypeNumber = %1").arg(static_cast<int>(C.CustomerKind));
        if (C.ExcludeSalesChannels)
            R.Where << QStringLiteral("AND Customer.CustomerTypeNumber <> %1").arg(SalesChannelKind);
        if (!C.ExtraCondition.trimmed().isEmpty())
            R.Where << QStringLiteral("AND ") + C.ExtraCondition;
    }

    // The connector of the next criterion, which it counts.
    QString Connector()
    {
        QString connector;
        if (R.Where.isEmpty())
            connector = QStringLiteral("WHERE ");
        else if (!C.MatchAny)
            connector = QStringLiteral("AND ");
        else
            connector = FCriteria == 0 ? QStringLiteral("AND (") : QStringLiteral("OR ");
        ++FCriteria;
        return connector;
    }

    void Criterion(const QString& AText) { R.Where << Connector() + AText; }

    // A criterion that brings its own connector.
    void OwnCriterion(const QString& AText)
    {
        ++FCriteria;
        R.Where << AText;
    }

    // The kinds' restriction line, carrying the group's closing brackets; the brackets
    // alone when the fixed condition restricts the kind already or the set is empty.
    void KindRestriction(const TChosenTypeSet& AKinds, const QString& AClosing)
    {
        QStringList ordinals;
        if (AnyKind(C.CustomerKind) || !AKinds.Contains(C.CustomerKind))
            for (int kind = 0; kind < ChosenTypeCount; ++kind)
                if (AKinds.Contains(static_cast<TChosenType>(kind)))
                    ordinals << QString::number(kind);
        if (ordinals.size() > 1)
            R.Where << QStringLiteral("AND Customer.CustomerTypeNumber IN (%1)%2").arg(ordinals.join(QLatin1Char(',')), AClosing);
        else if (ordinals.size() == 1)
            R.Where << QStringLiteral("AND Customer.CustomerTypeNumber = %1%2").arg(ordinals.first(), AClosing);
        else if (!AClosing.isEmpty())
            R.Where << AClosing;
    }

    void Criteria()
    {
        NamesAndPersons();
        Phones();
        const int number = NumberOf(C.CustomerNumber);
        if (number != 0)
            Criterion(C.ExactNumber ? QStringLiteral("Customer.CustomerNumber = %1").arg(number)
                                    : Like(QStringLiteral("Customer.CustomerNumber"), C.CustomerNumber));
        bool agencyDone = false;
        if (Given(C.MemberCard)) {
            const QString card = Like(QStringLiteral("UPPER(Customer.MemberCardNumber)"), C.MemberCard);
            if (C.MatchAny) {
                Criterion(card);
            } else if (C.CustomerKind == TChosenType::ctNotDefined && Given(C.AgencyCode)) {
                Criterion(QLatin1Char('(') + card + QStringLiteral(" OR ") + Like(QStringLiteral("Customer.IATANumber"), C.AgencyCode) +
                          QLatin1Char(')'));
                agencyDone = true;
            } else {
                Criterion(QLatin1Char('(') + card + QLatin1Char(')'));
            }
        }
        if (Given(C.AgencyCode) && !agencyDone)
            Criterion(Like(QStringLiteral("Customer.IATANumber"), C.AgencyCode));
        const TCustomerDef& def = *VelkadoDef->Customer();
        if (Given(C.CompanyNumber))
            Criterion(Like(def.COMPANYNUMBER(), C.CompanyNumber));
        if (Given(C.DebtorAccount))
            Criterion(Like(def.DebtorAccount(), C.DebtorAccount));
        if (Given(C.MailAddress))
            Criterion(Like(QStringLiteral("MailAddresses.MailAddress"), C.MailAddress));
        if (Given(C.EAN)) {
            Criterion(QLatin1Char('(') + Like(QStringLiteral("E1.EAN"), C.EAN));
            R.Where << QStringLiteral("AND E1.EANTYPE = (SELECT MIN (EANTYPE) FROM CustomerEANS E2 WITH (NOLOCK)");
            R.Where << QStringLiteral("  WHERE E2.CustomerNumber = Customer.CustomerNumber AND ") +
                           Like(QStringLiteral("E2.EAN"), C.EAN) + QStringLiteral("))");
        }
        const int room = NumberOf(C.RoomNumber);
        if (room != 0)
            Criterion(QStringLiteral(" EXISTS (SELECT 1 FROM ROOMS R WHERE R.NUMBER = %1 AND R.CustomerNumber = "
                                     "Customer.CustomerNumber)")
                          .arg(room));
    }

    // The name group of the name kinds and the person group of the person kinds. Without
    // the match-any flag the two form one bracket, each with its kind restriction.
    void NamesAndPersons()
    {
        const bool lastName = Given(C.LastName);
        const bool firstName = Given(C.FirstName);
        const bool nameGroup = Given(C.Name) && PassesKindTest(C.CustomerKind, C.NameKinds);
        const bool personGroup = (lastName || firstName) && PassesKindTest(C.CustomerKind, C.PersonKinds);
        if (nameGroup) {
            const QString name = Like(QStringLiteral("Customer.LastName"), C.Name);
            if (C.MatchAny) {
                Criterion(QLatin1Char('(') + name);
                KindRestriction(C.NameKinds, QStringLiteral(")"));
            } else if (personGroup) {
                Criterion(QStringLiteral("((") + name);
                KindRestriction(C.NameKinds, QStringLiteral(")"));
            } else {
                Criterion(name);
                KindRestriction(C.NameKinds, QString());
            }
        }
        if (!personGroup)
            return;
        const QString last = Like(QStringLiteral("Customer.LastName"), C.LastName);
        const QString first = Like(QStringLiteral("Customer.FirstName"), C.FirstName);
        QString person;
        if (lastName && firstName && C.LastName.trimmed().compare(C.FirstName.trimmed(), Qt::CaseInsensitive) == 0)
            person = QLatin1Char('(') + last + QStringLiteral(" OR ") + first + QLatin1Char(')');
        else if (lastName && firstName)
            person = last + QStringLiteral(" AND ") + first;
        else
            person = lastName ? last : first;
        if (nameGroup && !C.MatchAny) {
            OwnCriterion(QStringLiteral("OR ") + person);
            KindRestriction(C.PersonKinds, QStringLiteral(")"));
        } else {
            Criterion(person);
            KindRestriction(C.PersonKinds, QString());
        }
    }

    void Phones()
    {
        auto phone = [this](const QString& APhone) {
            const QString fixed = Like(QStringLiteral("Customer.PhoneNumber"), APhone, true);
            const QString mobile = Like(QStringLiteral("Customer.CellPhoneNumber"), APhone, true);
            if (C.MatchAny) {
                Criterion(fixed);
                Criterion(mobile);
            } else {
                Criterion(QLatin1Char('(') + fixed + QStringLiteral(" OR ") + mobile + QLatin1Char(')'));
            }
        };
        if (Given(C.Phone1))
            phone(C.Phone1);
        if (Given(C.Phone2) && C.Phone2.trimmed() != C.Phone1.trimmed())
            phone(C.Phone2);
    }

    const TCustomerSearchCriteria& C;
    const TCustomerSearchContext& X;
    TCustomerSearchText R;
    int FBaseCount = 0;
    int FCriteria = 0;
};

}   // namespace

TCustomerSearchText CustomerSearchText(const TCustomerSearchCriteria& ACriteria, const TCustomerSearchContext& AContext)
{
    return TSearchBuilder(ACriteria, AContext).Build();
}

void TCustomerFX::Search(TDbState* /*aState*/, const TCustomerSearchArguments& A)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral(
        "EXEC GettingCustomerSearchResult :IncludeDeleted, :IncludeLinkRecords, :ExcludeSalesChannels, :SwitchNameOrder,  "
        ":RoomNumber, :CustomerType, :CustomerNumber, :FirstName, :LastName, :Phone, :Mobile, :MemberCard, "
        ":MemberCardEncrypted, :IATANumber, :CompanyNumber, :DebtorAccount, :MailAddress, :EAN, :CardString, :Criteria "));
    CreateSQL();
    TParams& p = Params();
    p.ParamByName(QStringLiteral("IncludeDeleted")).SetAsInteger(A.IncludeDeleted);
    p.ParamByName(QStringLiteral("IncludeLinkRecords")).SetAsInteger(A.IncludeLinkRecords);
    p.ParamByName(QStringLiteral("ExcludeSalesChannels")).SetAsInteger(A.ExcludeSalesChannels);
    p.ParamByName(QStringLiteral("SwitchNameOrder")).SetAsInteger(A.SwitchNameOrder);
    p.ParamByName(QStringLiteral("CustomerType")).SetAsInteger(A.CustomerType);
    p.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(A.RoomNumber);
    p.ParamByName(QStringLiteral("CustomerNumber")).SetAsInteger(A.CustomerNumber);
    const std::pair<const char*, const QString*> texts[] = {
        {"FirstName", &A.FirstName},         {"LastName", &A.LastName},
        {"Phone", &A.Phone},                 {"Mobile", &A.Mobile},
        {"MemberCard", &A.MemberCard},       {"MemberCardEncrypted", &A.MemberCardEncrypted},
        {"IATANumber", &A.IATANumber},       {"CompanyNumber", &A.CompanyNumber},
        {"DebtorAccount", &A.DebtorAccount}, {"MailAddress", &A.MailAddress},
        {"EAN", &A.EAN},                     {"CardString", &A.CardString},
        {"Criteria", &A.Criteria}};
    for (const auto& [name, value] : texts)
        p.ParamByName(QString::fromLatin1(name)).SetAsString(*value);
}

void TCustomerFX::SelectSearchResult(const TCustomerSearchCriteria& ACriteriaProxy, const QString& /*AVisibleFields*/)
{
    const QString ownerRoom = QStringLiteral("OwnerRoomNumber");
    if (TableDef()->Exist(ownerRoom) < 0)
        TableDef()->Add(ownerRoom, TFieldType::ftInteger, 4, false, true, false, 0, 0, QString(), QString(), QString(), QString());
    TCustomerSearchContext context;
    context.LastNameFirst = THotelSetupTX::SettingInt(TSetting::hsSearchOrderOnCustomer, 0) > 0;
    context.SeveralHotels = SharedHotels()->Client()->RecordCount() > 1;
    const TCustomerSearchText text = CustomerSearchText(ACriteriaProxy, context);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const QString& line : text.Select)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    for (const QString& line : text.Where)
        WhereSQL().Add(line);
    WhereSQL().EndUpdate();
}
