// The links between customers (table CustomerLinks: CustomerNumber is the upper customer,
// CustomerLinkNumber the linked one): the customers linked to one customer in either
// direction, every link of a kind, contact persons and their companies, and the whole tree
// of links around a customer. A customer without a deleted mark (NULL) is live.
#include "Units/customers/CustomerFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/IntegerCL.h"

namespace {

const QString DefaultMailType = QStringLiteral("0");
const QString FullNameColumn = QStringLiteral(
    " (CONVERT(VARCHAR, ISNULL(Customer.FirstName, '')) + ' ' + CONVERT(VARCHAR, ISNULL(Customer.LastName, ''))) AS FullName");
const QString LiveCustomer = QStringLiteral("ISNULL(Customer.MarkAsDeleted, 0) = 0");

int Ordinal(TCustomerLinkType AType)
{
    return static_cast<int>(AType);
}

bool AnyKind(TChosenType AKind)
{
    return AKind == TChosenType::ctDummy || AKind == TChosenType::ctNotDefined;
}

// The two halves of SelectLinks and SelectLinkTypes: the customers above the link (those
// linked from) and below it (those linked to), each with its own condition lines.
QStringList LinkHalves(const QStringList& AColumns, int ALinkType, const QStringList& AAbove, const QStringList& ABelow)
{
    QStringList lines;
    const auto half = [&](const QString& AJoinColumn, const QStringList& AConditions) {
        lines << AColumns;
        lines << QStringLiteral("FROM Customer WITH (NOLOCK) JOIN CustomerLinks WITH (NOLOCK) ON CustomerLinks.%1 = "
                                "Customer.CustomerNumber ")
                     .arg(AJoinColumn);
        lines << QStringLiteral("  LEFT JOIN MailAddresses WITH (NOLOCK) ON MailAddresses.CustomerNumber = Customer.CustomerNumber "
                                "AND MailAddresses.MailAddressType = ") +
                     DefaultMailType + u' ';
        lines << QStringLiteral("WHERE CustomerLinks.LinkTypeNumber = %1").arg(ALinkType) << QStringLiteral(" AND ") << AConditions;
    };
    half(QStringLiteral("CustomerNumber"), AAbove);
    lines << QStringLiteral("UNION ");
    half(QStringLiteral("CustomerLinkNumber"), ABelow);
    lines << QStringLiteral("ORDER BY Customer.CustomerNumber ");
    return lines;
}

}   // namespace

void TCustomerFX::SetSelectText(const QStringList& ALines)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const QString& line : ALines)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
}

void TCustomerFX::SelectLink(int aCustomerNumber, TCustomerLinkType aLinkType)
{
    SetSelectText({QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectLink*/ SELECT Customer.CustomerNumber,") +
                   FullNameColumn + QStringLiteral(" FROM dbo.Customer") + GetTableHintSQL() +
                   QStringLiteral("INNER JOIN dbo.CustomerLinks") + GetTableHintSQL() +
                   QStringLiteral("ON CustomerLinks.CustomerLinkNumber=Customer.CustomerNumber")});
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (aCustomerNumber > 0)
        WhereSQL().Add(QStringLiteral("AND CustomerLinks.CustomerNumber=%1").arg(aCustomerNumber));
    WhereSQL().Add(QStringLiteral("AND CustomerLinks.LinkTypeNumber=%1").arg(Ordinal(aLinkType)));
    WhereSQL().Add(QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) <> 1"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Customer.LastName"));
}

void TCustomerFX::SelectLink()
{
    const TCustomerDef& def = *VelkadoDef->Customer();
    const QString linkType = QStringLiteral("LinkTypeNumber");
    if (TableDef()->Exist(linkType) < 0)
        TableDef()->Add(*TableDef()->GetItem(def.CustomerTypeNumber()), linkType);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectLink"), QStringLiteral("DECLARE @CustomerId INT, @LinkTypeId INT"));
    SelectSQL().Add(QStringLiteral("SET @CustomerId = ISNULL(:CustomerNumber, 0) SET @LinkTypeId = :LinkTypeNumber"));
    SelectSQL().Add(QStringLiteral("SELECT Customer.CustomerNumber, (CONVERT(VARCHAR, ISNULL(Customer.FirstName, '')) + ' ' +"));
    SelectSQL().Add(QStringLiteral("  CONVERT(VARCHAR, ISNULL(Customer.LastName, ''))) AS FullName, Customer.FirstName, "
                                   "Customer.LastName"));
    SelectSQL().Add(QStringLiteral("FROM dbo.Customer") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.CustomerLinks") + GetTableHintSQL() +
                    QStringLiteral("ON CustomerLinks.CustomerLinkNumber=Customer.CustomerNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE (@CustomerId = 0 OR CustomerLinks.CustomerNumber= @CustomerId)"));
    WhereSQL().Add(QStringLiteral("  AND CustomerLinks.LinkTypeNumber= @LinkTypeId"));
    WhereSQL().Add(QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) <> 1"));
    WhereSQL().EndUpdate();
    TableDef()->GetItem(def.LASTNAME())->SortNumber = 1;
    CreateSQL();
    PrepareStatement();
}

void TCustomerFX::SelectUpLinks(int aCustomerNumber)
{
    SetSelectText(
        {QStringLiteral("/*TCustomerFX.SelectUpLinks*/\r\nSELECT Customer.CustomerNumber, Customer.CustomerTypeNumber, "
                        "Customer.PhoneNumber, Customer.IATANumber, \r\n") +
         FullNameColumn +
         QStringLiteral(" \r\nFROM Customer WITH (NOLOCK) JOIN CustomerLinks WITH (NOLOCK) ON CustomerLinks.CustomerNumber = "
                        "Customer.CustomerNumber \r\nWHERE CustomerLinks.LinkTypeNumber = %1 AND CustomerLinks.CustomerLinkNumber "
                        "= %2 AND ISNULL(Customer.MarkAsDeleted, 0) = 0 \r\nORDER BY Customer.CustomerNumber ")
             .arg(Ordinal(TCustomerLinkType::clContactPerson))
             .arg(aCustomerNumber)});
}

void TCustomerFX::SelectLinks(int aCustomerNumber, TCustomerLinkType aLinkType)
{
    const QStringList columns{
        QStringLiteral("SELECT Customer.CustomerNumber, Customer.CustomerTypeNumber, Customer.PhoneNumber, "
                       "Customer.CellPhoneNumber, "),
        QStringLiteral("  Customer.Title, Customer.FaxNumber, Customer.IATANumber, Customer.MemberCardNumber, Customer.FlagD, "),
        FullNameColumn + QStringLiteral(", "), QStringLiteral("  MailAddresses.MailAddress ")};
    QStringList lines{QStringLiteral("/*TCustomerFX.SelectLinks*/")};
    const QString live = QStringLiteral(" AND ") + LiveCustomer + u' ';
    lines << LinkHalves(columns, Ordinal(aLinkType),
                        {QStringLiteral("  CustomerLinks.CustomerLinkNumber = %1").arg(aCustomerNumber), live},
                        {QStringLiteral("  CustomerLinks.CustomerNumber = %1").arg(aCustomerNumber), live});
    SetSelectText({lines.join(QStringLiteral("\r\n"))});
}

void TCustomerFX::SelectLinkTypes(TCustomerLinkType aLinkType)
{
    const QStringList columns{QStringLiteral("SELECT Customer.CustomerNumber, Customer.CustomerTypeNumber, Customer.PhoneNumber, "
                                             "Customer.IATANumber, Customer.MemberCardNumber, Customer.FaxNumber, "),
                              FullNameColumn + QStringLiteral(", "), QStringLiteral("  MailAddresses.MailAddress, "),
                              QStringLiteral("  Customer.FlagD ")};
    QStringList lines{QStringLiteral("/*TCustomerFX.SelectLinkTypes*/")};
    const QString live = QStringLiteral("  ") + LiveCustomer + u' ';
    lines << LinkHalves(columns, Ordinal(aLinkType), {live}, {live});
    SetSelectText({lines.join(QStringLiteral("\r\n"))});
}

void TCustomerFX::SelectLinkedCustomers(int aCustomerNumber)
{
    const auto half = [aCustomerNumber](const QString& AJoinColumn, const QString& ACustomerColumn) {
        return QStringList{
            QStringLiteral("SELECT "),
            QStringLiteral("  CASE WHEN CustomerLinks.CustomerNumber = %1 THEN 1 ELSE 0 END UPLINK, ").arg(aCustomerNumber),
            QStringLiteral("  RTRIM(LTRIM(CONVERT(VARCHAR, ISNULL(Customer.FirstName, '')) + ' ' + CONVERT(VARCHAR, "
                           "ISNULL(Customer.LastName, '')))) FullName, "),
            QStringLiteral("  Customer.CustomerTypeNumber, "),
            QStringLiteral("  Customer.CustomerNumber, "),
            QStringLiteral("  Customer.Address1, "),
            QStringLiteral("  Customer.ZipCodeOverWrite, "),
            QStringLiteral("  Customer.CityOverWrite "),
            QStringLiteral("FROM CustomerLinks WITH (NOLOCK) "),
            QStringLiteral("  JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = CustomerLinks.%1 ").arg(AJoinColumn),
            QStringLiteral("WHERE CustomerLinks.LinkTypeNumber = %1 ").arg(Ordinal(TCustomerLinkType::clCustomerLink)),
            QStringLiteral("  AND CustomerLinks.%1 = %2").arg(ACustomerColumn).arg(aCustomerNumber),
            QStringLiteral("  AND ") + LiveCustomer + u' '};
    };
    QStringList lines = half(QStringLiteral("CustomerLinkNumber"), QStringLiteral("CustomerNumber"));
    lines << QStringLiteral("UNION ");
    lines << half(QStringLiteral("CustomerNumber"), QStringLiteral("CustomerLinkNumber"));
    lines << QStringLiteral("ORDER BY Customer.CustomerNumber ");
    SetSelectText(lines);
}

void TCustomerFX::SelectLinkRecursive(int aCustomerNumber, TCustomerLinkTypes aLinkTypes, bool AIncludeCustomer)
{
    QList<int64_t> ordinals;
    for (const TCustomerLinkType t : {TCustomerLinkType::clCustomerLink, TCustomerLinkType::clContactPerson,
                                      TCustomerLinkType::clFamilyLink})
        if (aLinkTypes.Contains(t))
            ordinals << Ordinal(t);
    const QString types = TIntegerList(ordinals).CSV();
    const QString customer = QString::number(aCustomerNumber);
    const auto columns = [](const QString& C, const QString& CO, const QString& MA) {
        return QStringList{
            QStringLiteral("SELECT %1.CustomerNumber, %1.CustomerTypeNumber, %1.PhoneNumber, %1.CellPhoneNumber,").arg(C),
            QStringLiteral("  %1.FirstName, %1.LastName, %1.Title, %1.FaxNumber, %1.IATANumber, %1.MemberCardNumber, %1.FlagD,").arg(C),
            QStringLiteral("  %1.Address1, %1.Address2, %1.Address3, %1.ZipCodeOverwrite, %1.CityOverWrite,").arg(C),
            QStringLiteral("  %1.CountryCode, %1.CountryName,").arg(CO),
            QStringLiteral("  ISNULL(%1.FirstName, '') + ' ' + ISNULL(%1.LastName, '') AS FullName, %2.MailAddress,").arg(C, MA)};
    };
    const auto joins = [](const QString& C, const QString& CO, const QString& MA) {
        return QStringList{
            QStringLiteral("LEFT JOIN Countries %2 WITH (NOLOCK) ON %2.CountryNumber = %1.CountryNumber").arg(C, CO),
            QStringLiteral("LEFT JOIN MailAddresses %2 WITH (NOLOCK) ON %2.CustomerNumber = %1.CustomerNumber AND "
                           "%2.MailAddressType = ")
                    .arg(C, MA) +
                DefaultMailType};
    };
    const QString selected =
        QStringLiteral("  CASE WHEN %1.CustomerNumber = %2 THEN CONVERT(BIT, 1) ELSE CONVERT(BIT, 0) END AS Selected");
    QStringList lines{QStringLiteral("/*TCustomerFX.SelectLinkRecursive*/DECLARE @RootID INT"),
                      QStringLiteral("WITH CustLink1(CustomerNumber, CustomerLinkNumber) AS"),
                      QStringLiteral("("),
                      QStringLiteral("SELECT CustomerNumber, CustomerLinkNumber"),
                      QStringLiteral("FROM customerlinks WITH (NOLOCK)"),
                      QStringLiteral("WHERE LinktypeNumber IN (%1) AND CustomerLinkNumber = %2").arg(types, customer),
                      QStringLiteral("UNION ALL"),
                      QStringLiteral("SELECT CL.CustomerNumber, CL.CustomerLinkNumber"),
                      QStringLiteral("FROM customerlinks CL WITH (NOLOCK)"),
                      QStringLiteral("INNER JOIN CustLink1 CTE1 ON CTE1.CustomerNumber = CL.CustomerLinkNumber"),
                      QStringLiteral("WHERE CL.LinktypeNumber IN (%1)").arg(types),
                      QStringLiteral(")"),
                      QStringLiteral("SELECT CustomerNumber INTO #TEMP from CustLink1"),
                      QStringLiteral("WHERE CustomerNumber NOT IN (SELECT CustomerLinkNumber FROM CustLink1)"),
                      QStringLiteral("SELECT @RootID = CustomerNumber FROM #TEMP"),
                      QStringLiteral("IF ISNULL(@RootID, 0) = 0"),
                      QStringLiteral("SET @RootID = %1;").arg(customer),
                      QStringLiteral("INSERT INTO #TEMP"),
                      QStringLiteral("VALUES (%1);").arg(customer),
                      QStringLiteral("WITH CustLink2(CustomerNumber, CustomerLinkNumber) AS"),
                      QStringLiteral("("),
                      QStringLiteral("SELECT CustomerLinks.CustomerNumber, CustomerLinkNumber"),
                      QStringLiteral("FROM customerlinks WITH (NOLOCK)"),
                      QStringLiteral("INNER JOIN #TEMP T ON CustomerLinks.CustomerNumber = T.CustomerNumber"),
                      QStringLiteral("WHERE LinktypeNumber IN (%1)").arg(types),
                      QStringLiteral("UNION ALL"),
                      QStringLiteral("Select CL.CustomerNumber, CL.CustomerLinkNumber"),
                      QStringLiteral("FROM customerlinks CL WITH (NOLOCK)"),
                      QStringLiteral("INNER JOIN CustLink2 CTE2 ON CL.CustomerNumber = CTE2.CustomerLinkNumber"),
                      QStringLiteral("WHERE CL.LinktypeNumber IN (%1)").arg(types),
                      QStringLiteral(")")};
    lines << columns(QStringLiteral("C"), QStringLiteral("CO"), QStringLiteral("MA"))
          << selected.arg(QStringLiteral("C"), customer) << QStringLiteral("FROM CustLink2 CL2")
          << QStringLiteral("INNER JOIN customer C WITH (NOLOCK) on CL2.CustomerLinkNumber = C.CustomerNumber")
          << joins(QStringLiteral("C"), QStringLiteral("CO"), QStringLiteral("MA"))
          << QStringLiteral("WHERE ISNULL(C.MarkAsDeleted, 0) = 0");
    if (!AIncludeCustomer)
        lines << QStringLiteral("AND CL2.CustomerLinkNumber <> %1").arg(customer);
    lines << QStringLiteral("UNION");
    lines << columns(QStringLiteral("C2"), QStringLiteral("CO2"), QStringLiteral("MA2"))
          << selected.arg(QStringLiteral("C2"), customer) << QStringLiteral("FROM Customer C2 WITH (NOLOCK)")
          << QStringLiteral("INNER JOIN #TEMP T ON C2.CustomerNumber = T.CustomerNumber");
    if (!AIncludeCustomer)
        lines << QStringLiteral("AND C2.CustomerNumber <> %1").arg(customer);
    lines << joins(QStringLiteral("C2"), QStringLiteral("CO2"), QStringLiteral("MA2"))
          << QStringLiteral("WHERE ISNULL(C2.MarkAsDeleted, 0) = 0") << QStringLiteral("DROP TABLE #TEMP");
    SetSelectText(lines);
}

void TCustomerFX::SelectFieldSetLinks(int aCustomerNumber, TCustomerLinkType aLinkType, TCustomerSelectOptionSet aOptions,
                                      TChosenType aCustomerType, TCustomerFieldTypeSet aFieldSet, bool AUp)
{
    QString columns;
    if (aFieldSet.Contains(TCustomerFieldType::cftAll)) {
        columns = QStringLiteral("Customer.*, MailAddresses.MailAddress ");
    } else {
        const std::pair<TCustomerFieldType, const char*> known[] = {
            {TCustomerFieldType::cftCustomerNumber, "Customer.CustomerNumber"},
            {TCustomerFieldType::cftPhoneNumber, "Customer.PhoneNumber"},
            {TCustomerFieldType::cftFaxNumber, "Customer.FaxNumber"},
            {TCustomerFieldType::cftEmail, "MailAddresses.MailAddress"},
            {TCustomerFieldType::cftFullName, "(LTRIM(IsNull(FirstName,'')+' '+IsNull(LastName,''))) AS FullName"},
            {TCustomerFieldType::cftFirstName, "Customer.FirstName"},
            {TCustomerFieldType::cftLastName, "Customer.LastName"},
            {TCustomerFieldType::cftCustomerType, "Customer.CustomerTypeNumber"},
            {TCustomerFieldType::cftTitle, "Customer.Title"},
            {TCustomerFieldType::cftCellPhoneNumber, "Customer.CellPhoneNumber"}};
        QStringList names;
        for (const auto& [type, name] : known)
            if (aFieldSet.Contains(type))
                names << QString::fromLatin1(name);
        columns = names.join(QStringLiteral(", "));
        columns += (columns.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("MarkAsDeleted,MemberCardNumber");
    }
    QStringList lines{QStringLiteral("SELECT ") + columns +
                          QStringLiteral(" FROM dbo.Customer WITH (NOLOCK) LEFT JOIN MailAddresses WITH (NOLOCK) "),
                      QStringLiteral(" ON MailAddresses.CustomerNumber = Customer.CustomerNumber AND"),
                      QStringLiteral("    MailAddresses.MailAddressType = ") + DefaultMailType};
    lines << QStringLiteral("  JOIN dbo.CustomerLinks") + GetTableHintSQL() +
                 (AUp ? QStringLiteral("ON CustomerLinks.CustomerNumber=Customer.CustomerNumber")
                      : QStringLiteral("ON CustomerLinks.CustomerLinkNumber=Customer.CustomerNumber"));
    if (aCustomerNumber > 0)
        lines << (AUp ? QStringLiteral("AND CustomerLinks.CustomerLinkNumber=%1") : QStringLiteral("AND CustomerLinks.CustomerNumber=%1"))
                     .arg(aCustomerNumber);
    lines << QStringLiteral("AND CustomerLinks.LinkTypeNumber=%1").arg(Ordinal(aLinkType));
    if (!AnyKind(aCustomerType))
        lines << QStringLiteral("AND Customer.CustomerTypeNumber=%1").arg(static_cast<int>(aCustomerType));
    if (aOptions.Contains(TCustomerSelectOption::csoExcludeDeleted))
        lines << QStringLiteral("AND ") + LiveCustomer;
    SetSelectText(lines);
}

void TCustomerFX::SelectCustomersLinkedToMe(int aCustNo, TCustomerFieldTypeSet aFieldSet, TChosenType aCustType)
{
    SelectFieldSetLinks(aCustNo, TCustomerLinkType::clCustomerLink, {TCustomerSelectOption::csoExcludeDeleted}, aCustType,
                        aFieldSet, false);
}

void TCustomerFX::SelectCustomersLinkedToByMe(int aCustNo, TCustomerFieldTypeSet aFieldSet, TChosenType aCustType)
{
    SelectFieldSetLinks(aCustNo, TCustomerLinkType::clCustomerLink, {TCustomerSelectOption::csoExcludeDeleted}, aCustType,
                        aFieldSet, true);
}

void TCustomerFX::SelectMyContactPersons(int aCustNo, TCustomerFieldTypeSet aFieldSet, TCustomerSelectOptionSet aOptions)
{
    SelectFieldSetLinks(aCustNo, TCustomerLinkType::clContactPerson, aOptions, TChosenType::ctDummy, aFieldSet, false);
}

void TCustomerFX::SelectMyCompanies(int aCustNo, TCustomerFieldTypeSet aFieldSet, TCustomerSelectOptionSet aOptions)
{
    SelectFieldSetLinks(aCustNo, TCustomerLinkType::clContactPerson, aOptions, TChosenType::ctDummy, aFieldSet, true);
}

void TCustomerFX::SelectCustomersWhereIAmContactPerson(int aCustNo, TCustomerFieldTypeSet aFieldSet)
{
    SelectFieldSetLinks(aCustNo, TCustomerLinkType::clContactPerson, {}, TChosenType::ctDummy, aFieldSet, true);
}

int TCustomerFX::LinkNumber(int aCustomerNumber)
{
    const auto count = [aCustomerNumber](const QString& AJoinColumn, const QString& ACustomerColumn) {
        return QStringList{QStringLiteral(" (SELECT COUNT (*) "), QStringLiteral("  FROM CustomerLinks WITH (NOLOCK) "),
                           QStringLiteral("    JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = CustomerLinks.%1 ").arg(AJoinColumn),
                           QStringLiteral("  WHERE CustomerLinks.LinkTypeNumber = %1 ").arg(Ordinal(TCustomerLinkType::clCustomerLink)),
                           QStringLiteral("    AND CustomerLinks.%1 = %2").arg(ACustomerColumn).arg(aCustomerNumber),
                           QStringLiteral("    AND ") + LiveCustomer};
    };
    QStringList lines{QStringLiteral("SELECT ")};
    lines << count(QStringLiteral("CustomerLinkNumber"), QStringLiteral("CustomerNumber"));
    lines.last() += QStringLiteral(") + ");
    lines << count(QStringLiteral("CustomerNumber"), QStringLiteral("CustomerLinkNumber"));
    lines.last() += QStringLiteral(") NUMBER ");
    TExtQuery query;
    query.SQL().SetText(lines.join(u'\n'));
    query.Open();
    return query.Fields(0)->AsInteger();
}

void TCustomerFX::SelectAllContactPersons()
{
    SetSelectText({QStringLiteral("SELECT "), QStringLiteral("  CustomerNumber,"), QStringLiteral("  (FirstName + ' ' + Lastname) AS Fullname,"),
                   QStringLiteral("  PhoneNumber,"), QStringLiteral("  FaxNumber,"), QStringLiteral("  MemberCardNumber,"),
                   QStringLiteral("  FlagD"), QStringLiteral("FROM Customer WITH (NOLOCK)"),
                   QStringLiteral("WHERE Customer.CustomerTypeNumber = %1").arg(static_cast<int>(TChosenType::ctContactPerson)),
                   QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0")});
}
