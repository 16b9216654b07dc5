// The links between customers: the whole tree around a customer (also on a cycle of links),
// the links of one customer in either direction, contact persons and their companies. A
// customer without a deleted mark (NULL) is live and listed.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/DataSet.h"

#include <functional>

namespace {

constexpr TCustomerLinkType CustomerLink = TCustomerLinkType::clCustomerLink;
constexpr TCustomerLinkType ContactPerson = TCustomerLinkType::clContactPerson;
constexpr TCustomerLinkType FamilyLink = TCustomerLinkType::clFamilyLink;

class TCustomerLinksTest : public TCustomersTest {
protected:
    void SetUp() override
    {
        TCustomersTest::SetUp();
        // 1 and 5 link to 2, which links to 3 and 4; 4 to its family member 6; 3 to the
        // deleted 8 and to 9, which has no mark. 10 and 11 link to each other. 7 has no
        // links. Company 20 has contact person 21, and so has the deleted company 22.
        for (const int c : {1, 2, 3, 4, 5, 6, 7, 10, 11})
            AddCustomer(c, TChosenType::ctGuest, QStringLiteral("Guest %1").arg(c));
        AddCustomer(8, TChosenType::ctGuest, QStringLiteral("Deleted 8"), {}, Variant(0), Variant(1));
        AddCustomer(9, TChosenType::ctGuest, QStringLiteral("Unmarked 9"), {}, Variant(0), Variant::Null());
        AddCustomer(20, TChosenType::ctCompany, QStringLiteral("Firm 20"));
        AddCustomer(21, TChosenType::ctContactPerson, QStringLiteral("Person 21"));
        AddCustomer(22, TChosenType::ctCompany, QStringLiteral("Firm 22"), {}, Variant(0), Variant(1));
        Link(1, 2, CustomerLink);
        Link(5, 2, CustomerLink);
        Link(2, 3, CustomerLink);
        Link(2, 4, CustomerLink);
        Link(4, 6, FamilyLink);
        Link(3, 8, CustomerLink);
        Link(3, 9, CustomerLink);
        Link(10, 11, CustomerLink);
        Link(11, 10, CustomerLink);
        Link(20, 21, ContactPerson);
        Link(22, 21, ContactPerson);
    }

    void Link(int AUpper, int ALinked, TCustomerLinkType AType) const
    {
        Execute(QStringLiteral("INSERT INTO CustomerLinks (CustomerNumber, CustomerLinkNumber, LinkTypeNumber) VALUES (%1, %2, %3)")
                    .arg(AUpper)
                    .arg(ALinked)
                    .arg(static_cast<int>(AType)));
    }

    // The customers a select finds, in its order, as "number" or "number:column".
    static QString Found(const std::function<void(TCustomerFX&)>& ASelect, const QString& AColumn = QString())
    {
        TCustomerFX fx;
        ASelect(fx);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next()) {
            QString row = QString::number(fx.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger());
            if (!AColumn.isEmpty()) {
                // A bit reads as the server returns it: a Boolean.
                const TField* column = fx.FieldByName(AColumn);
                row += u':' + (column->DataType() == TFieldType::ftBoolean ? QString::number(column->AsBoolean()) : column->AsString());
            }
            rows << row;
        }
        return rows.join(u',');
    }
};

TEST_F(TCustomerLinksTest, TheRecursiveSelectGivesTheTreeOnceWithTheCustomerMarked)
{
    struct TCase {
        const char* Name;
        int Customer;
        TCustomerLinkTypes Kinds;
        bool Include;
        const char* Expected;
    };
    const TCase cases[] = {
        {"a tree, up to both roots and down", 4, {CustomerLink}, true, "1:0,2:0,3:0,4:1,5:0,9:0"},
        {"with family links", 4, {CustomerLink, FamilyLink}, true, "1:0,2:0,3:0,4:1,5:0,6:0,9:0"},
        {"without the customer", 4, {CustomerLink}, false, "1:0,2:0,3:0,5:0,9:0"},
        {"from a root", 1, {CustomerLink}, true, "1:1,2:0,3:0,4:0,9:0"},
        {"a cycle ends", 10, {CustomerLink}, true, "10:1,11:0"},
        {"a cycle without the customer", 11, {CustomerLink}, false, "10:0"},
        {"no links", 7, {CustomerLink, ContactPerson, FamilyLink}, true, "7:1"},
        {"no links, without the customer", 7, {CustomerLink}, false, ""},
        {"no kinds", 4, {}, true, "4:1"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectLinkRecursive(c.Customer, c.Kinds, c.Include); }, QStringLiteral("Selected")),
                  QString::fromLatin1(c.Expected))
            << c.Name;
    }
    TCustomerFX fx;
    fx.SelectLinkRecursive(4, {CustomerLink}, true);
    fx.Open();
    EXPECT_EQ(fx.FieldByName(QStringLiteral("FullName"))->AsString(), QStringLiteral(" Guest 1"));
    EXPECT_NE(fx.FindField(QStringLiteral("CountryName")), nullptr);
}

TEST_F(TCustomerLinksTest, LinksOfOneCustomerAndOfAKind)
{
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLink(2, CustomerLink); }), QStringLiteral("3,4"));
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLink(3, CustomerLink); }), QStringLiteral("9"));
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLink(0, ContactPerson); }), QStringLiteral("21,21"));
    TCustomerFX prepared;
    prepared.SelectLink();
    prepared.Properties->SetCustomerNumber(2);
    prepared.SetAsInteger(QStringLiteral("LinkTypeNumber"), static_cast<int>(CustomerLink));
    prepared.Open();
    EXPECT_EQ(prepared.RecordCount(), 2);
    prepared.Close();
    prepared.Properties->SetCustomerNumber(0);
    prepared.Open();
    EXPECT_EQ(prepared.RecordCount(), 7);   // the live customer below each link of the kind
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLinks(2, CustomerLink); }), QStringLiteral("1,3,4,5"));
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLinks(3, CustomerLink); }), QStringLiteral("2,9"));
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLinkTypes(ContactPerson); }), QStringLiteral("20,21"));
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectLinkedCustomers(2); }, QStringLiteral("UPLINK")),
              QStringLiteral("1:0,3:1,4:1,5:0"));
    EXPECT_EQ(TCustomerFX::LinkNumber(2), 4);
    EXPECT_EQ(TCustomerFX::LinkNumber(10), 2);   // linked both ways: counted twice
    EXPECT_EQ(TCustomerFX::LinkNumber(3), 2);
}

TEST_F(TCustomerLinksTest, ContactPersonsAndTheirCompanies)
{
    const TCustomerFieldTypeSet numberAndName{TCustomerFieldType::cftCustomerNumber, TCustomerFieldType::cftFullName};
    const TCustomerSelectOptionSet exclude{TCustomerSelectOption::csoExcludeDeleted};
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectUpLinks(21); }), QStringLiteral("20"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectCustomersWhereIAmContactPerson(21, numberAndName); }, QStringLiteral("FullName")),
              QStringLiteral("20:Firm 20,22:Firm 22"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectMyCompanies(21, numberAndName, {}); }), QStringLiteral("20,22"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectMyCompanies(21, numberAndName, exclude); }), QStringLiteral("20"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectMyContactPersons(20, {TCustomerFieldType::cftAll}, exclude); }),
              QStringLiteral("21"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectCustomersLinkedToMe(3, numberAndName, TChosenType::ctDummy); }),
              QStringLiteral("9"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectCustomersLinkedToByMe(2, numberAndName, TChosenType::ctGuest); }),
              QStringLiteral("1,5"));
    EXPECT_EQ(Found([&](TCustomerFX& F) { F.SelectCustomersLinkedToByMe(2, numberAndName, TChosenType::ctCompany); }), QString());
    EXPECT_EQ(Found([](TCustomerFX& F) { F.SelectAllContactPersons(); }), QStringLiteral("21"));
}

}   // namespace
