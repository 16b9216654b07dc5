// Customers' e-mail addresses: the fallback to the default address, the look-ups by
// address, the writes of one kind and of all kinds, the completion of a person's address
// list and the recipient and domain selects.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/customers/MailAddressesFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CustomerKL.h"

#include <memory>

namespace {

using M = TMailAddressType;

class TMailAddressesTest : public TCustomersTest {
protected:
    void SetUp() override
    {
        TCustomersTest::SetUp();
        AddCustomer(200, TChosenType::ctGuest, QStringLiteral("Berg"));
        AddCustomer(201, TChosenType::ctGuest, QStringLiteral("Alsing"), Variant(), Variant(0), Variant());   // NULL mark
        AddCustomer(202, TChosenType::ctGuest, QStringLiteral("Deleted"), Variant(), Variant(0), Variant(1));
        AddCustomer(203, TChosenType::ctCompany, QStringLiteral("Firma"));
        AddMail(200, M::maDefaultMail, QStringLiteral("berg@home.example"));
        AddMail(200, M::maInvoiceMail, QStringLiteral("invoices@firma.example"));
        AddMail(201, M::maPrivateMail, QStringLiteral("alsing@private.example"));
        AddMail(201, M::maDefaultMail, QStringLiteral("alsing@home.example"));
        AddMail(202, M::maDefaultMail, QStringLiteral("deleted@home.example"));
        AddMail(203, M::maDefaultMail, QStringLiteral("info@firma.example"));
    }

    void AddMail(int ACustomerNumber, TMailAddressType AType, const QString& AAddress) const
    {
        Execute(QStringLiteral("INSERT INTO MailAddresses (CustomerNumber, MailAddressType, MailAddress) VALUES (%1, %2, :A)")
                    .arg(ACustomerNumber)
                    .arg(int(AType)),
                {{QStringLiteral("A"), AAddress}});
    }

    QString StoredMails(int ACustomerNumber) const
    {
        return CommittedRows(QStringLiteral("SELECT MailAddressType, MailAddress FROM MailAddresses WHERE CustomerNumber = %1 "
                                            "ORDER BY MailAddressType")
                                 .arg(ACustomerNumber));
    }

    // A person's address list as a window holds it.
    static std::unique_ptr<TClientDataSet> AddressList()
    {
        auto list = std::make_unique<TClientDataSet>();
        list->FieldDefs().Add(TMailAddressesFX::MailAddressTypeField, TFieldType::ftInteger);
        list->FieldDefs().Add(TMailAddressesFX::MailAddressTypeTextField, TFieldType::ftString, 30);
        list->FieldDefs().Add(TMailAddressesFX::ImportedField, TFieldType::ftBoolean);
        list->FieldDefs().Add(TMailAddressesFX::MailAddressField, TFieldType::ftString, 150);
        list->FieldDefs().Add(TMailAddressesFX::OldValueField, TFieldType::ftString, 150);
        list->CreateDataSet();
        return list;
    }

    static void AddRow(TClientDataSet& AList, TMailAddressType AType, bool AImported, const QString& AAddress)
    {
        AList.AppendRecord({Variant(int(AType)), Variant(MailAddressTypeTexts[int(AType)]), Variant(AImported),
                            Variant(AAddress), Variant(QString())});
    }

    // "type:address:imported:old" per row in the list's order.
    static QString Rows(TClientDataSet& AList)
    {
        QStringList rows;
        for (AList.First(); !AList.Eof(); AList.Next())
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(AList.FieldByName(TMailAddressesFX::MailAddressTypeField)->AsInteger())
                        .arg(AList.FieldByName(TMailAddressesFX::MailAddressField)->AsString())
                        .arg(AList.FieldByName(TMailAddressesFX::ImportedField)->AsBoolean() ? 1 : 0)
                        .arg(AList.FieldByName(TMailAddressesFX::OldValueField)->AsString());
        return rows.join(QLatin1Char(','));
    }
};

TEST_F(TMailAddressesTest, LookUpsFallBackToTheDefaultAddress)
{
    struct Case {
        const char* What;
        QString Result;
        const char* Expected;
    };
    const Case cases[] = {
        {"own kind", TMailAddressesFX::GetMailAddress(200, M::maInvoiceMail), "invoices@firma.example"},
        {"missing kind", TMailAddressesFX::GetMailAddress(200, M::maVoucherMail), "berg@home.example"},
        {"default stored after another kind", TMailAddressesFX::GetMailAddress(201, M::maSystemMail), "alsing@home.example"},
        {"no default", TMailAddressesFX::GetMailAddress(203, M::maInvoiceMail), "info@firma.example"},
        {"unknown customer", TMailAddressesFX::GetMailAddress(999, M::maDefaultMail), ""},
        {"customer of an address", QString::number(TMailAddressesFX::GetCustomerNumberFromEmailAddress(
                                       QStringLiteral("alsing@home.example"))), "201"},
        {"only default addresses count",
         QString::number(TMailAddressesFX::GetCustomerNumberFromEmailAddress(QStringLiteral("alsing@private.example"))), "-1"},
        {"guest of an address", QString::number(TMailAddressesFX::GetCustomerNumberFromEmailAddressForGuestType(
                                    QStringLiteral("berg@home.example"), TAddressType::atGuest)), "200"},
        {"address of another kind of customer",
         QString::number(TMailAddressesFX::CheckEmailAddressExistsForGuestType(QStringLiteral("info@firma.example"),
                                                                              TAddressType::atGuest)), "0"},
        {"bonus mail of the default kind", TMailAddressesFX::GetBonusSystemMail(200), "berg@home.example"},
        {"live guest", QString::number(TMailAddressesFX::GetGuest(TXState::GetDefaultState(),
                                                                  QStringLiteral("alsing@home.example"), 0)), "201"},
        {"deleted guest", QString::number(TMailAddressesFX::GetGuest(TXState::GetDefaultState(),
                                                                     QStringLiteral("deleted@home.example"), 0)), "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Result, QString::fromUtf8(c.Expected));
    }
    EXPECT_TRUE(TMailAddressesFX::CheckEmailAddressExists(QStringLiteral("info@firma.example")));
    EXPECT_FALSE(TMailAddressesFX::CheckEmailAddressExists(QStringLiteral("nobody@example")));
}

TEST_F(TMailAddressesTest, KindListsKeepTheKindsZeroToEight)
{
    EXPECT_EQ(TMailAddressesFX::CSV2MailAddressType(QStringLiteral("0,2,9")),
              (TMailAddressTypeSet{M::maDefaultMail, M::maInvoiceMail}));
    EXPECT_EQ(TMailAddressesFX::CSV2MailAddressType(QStringLiteral(" 8 ,x,-1,")), TMailAddressTypeSet{M::maSystemMail});
    EXPECT_EQ(TMailAddressesFX::CSV2MailAddressType(QString()), TMailAddressTypeSet{});
}

TEST_F(TMailAddressesTest, SavingOneKindUpdatesDeletesOrInserts)
{
    Committed([](TDbState* s) { TMailAddressesFX::Save(s, 200, M::maInvoiceMail, QStringLiteral("new@firma.example")); });
    Committed([](TDbState* s) { TMailAddressesFX::Save(s, 200, M::maDefaultMail, QString()); });
    Committed([](TDbState* s) { TMailAddressesFX::Save(s, 200, M::maVoucherMail, QString()); });   // no row, nothing
    Committed([](TDbState* s) { TMailAddressesFX::Save(s, 200, M::maDirectMail, QStringLiteral("direct@home.example")); });
    EXPECT_EQ(StoredMails(200), QStringLiteral("2:new@firma.example,4:direct@home.example"));
    // The other customers keep theirs.
    EXPECT_EQ(StoredMails(201), QStringLiteral("0:alsing@home.example,1:alsing@private.example"));
    // A rolled-back save leaves nothing.
    TDbState* state = TXState::Get(QStringLiteral("TMailAddressesTest.Rollback"), nullptr, true);
    TMailAddressesFX::Save(state, 200, M::maDirectMail, QString());
    TXState::Drop(state, false);
    EXPECT_EQ(StoredMails(200), QStringLiteral("2:new@firma.example,4:direct@home.example"));
}

TEST_F(TMailAddressesTest, AllKindsAreWrittenAtOnceButTheSystemMail)
{
    Committed([](TDbState* s) { TMailAddressesFX::InsertAll(s, 210, QStringLiteral("all@example")); });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*), MIN(MailAddressType), MAX(MailAddressType) FROM MailAddresses "
                                           "WHERE CustomerNumber = 210 AND MailAddress = 'all@example'")),
              QStringLiteral("8:0:7"));
    Committed([](TDbState* s) { TMailAddressesFX::InsertKardemo(s, -1, QStringLiteral("none@example")); });
    Committed([](TDbState* s) { TMailAddressesFX::UpdateKardemo(s, 201, QStringLiteral("changed@example")); });
    Committed([](TDbState* s) { TMailAddressesFX::UpdateKardemo(s, -1, QStringLiteral("none@example")); });
    EXPECT_EQ(StoredMails(201), QStringLiteral("0:changed@example,1:changed@example"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM MailAddresses WHERE MailAddress = 'none@example'")),
              QStringLiteral("0"));
}

TEST_F(TMailAddressesTest, DecoratingCompletesTheListFromTheCustomerAndTheAttentionPerson)
{
    // 201 is the attention person, 200 the customer; the invoice kind comes from the
    // customer first, every other kind from the attention person first.
    std::unique_ptr<TClientDataSet> list = AddressList();
    AddRow(*list, M::maPrivateMail, false, QStringLiteral("typed@example"));
    AddRow(*list, M::maInvoiceMail, true, QStringLiteral("old-invoice@example"));
    TMailAddressesFX::DecorateMail(list.get(), 201, 200, QStringLiteral("2"), QStringLiteral(" old@example "), {});
    EXPECT_EQ(Rows(*list),
              QStringLiteral("1:typed@example:0:,"
                             "2:invoices@firma.example:1:invoices@firma.example,"
                             "0:alsing@home.example:1:alsing@home.example,"
                             "3::1:,4::1:,5::1:,6::1:,7::1:,8::1:"));
    // Nine rows and no kinds asked for: nothing changes.
    Execute(QStringLiteral("UPDATE MailAddresses SET MailAddress = 'changed@home.example' WHERE CustomerNumber = 201"));
    const QString before = Rows(*list);
    TMailAddressesFX::DecorateMail(list.get(), 201, 200, QStringLiteral("2"), QString(), {});
    EXPECT_EQ(Rows(*list), before);
    // A forced kind is refreshed even when the user typed it.
    list->Locate(TMailAddressesFX::MailAddressTypeField, Variant(2));
    list->Edit();
    list->FieldByName(TMailAddressesFX::MailAddressField)->SetAsString(QStringLiteral("typed-invoice@example"));
    list->FieldByName(TMailAddressesFX::ImportedField)->SetAsBoolean(false);
    list->Post();
    TMailAddressesFX::DecorateMail(list.get(), 201, 200, QStringLiteral("2"), QString(), {M::maInvoiceMail});
    EXPECT_TRUE(Rows(*list).contains(QStringLiteral("2:invoices@firma.example:0:invoices@firma.example")));
    EXPECT_TRUE(Rows(*list).contains(QStringLiteral("0:alsing@home.example:1:")));   // not asked for
}

TEST_F(TMailAddressesTest, WithoutStoredAddressesTheOldAddressIsTheDefault)
{
    std::unique_ptr<TClientDataSet> list = AddressList();
    TMailAddressesFX::DecorateMail(list.get(), 0, 999, QString(), QStringLiteral(" old@example "), {M::maDefaultMail});
    EXPECT_EQ(Rows(*list), QStringLiteral("0:old@example:1:"));
    TMailAddressesFX::DecorateMail(nullptr, 0, 200, QString(), QString(), {});
    TClientDataSet closed;
    TMailAddressesFX::DecorateMail(&closed, 0, 200, QString(), QString(), {});
    EXPECT_FALSE(closed.Active());
}

TEST_F(TMailAddressesTest, RecipientAndDomainLists)
{
    AddCustomer(204, TChosenType::ctSalesChannel, QStringLiteral("Hotel A"), Variant(1));
    AddCustomer(205, TChosenType::ctSalesChannel, QStringLiteral("Hotel B"), Variant(2));
    AddMail(204, M::maDefaultMail, QStringLiteral("a@hotels.example"));
    AddMail(205, M::maDefaultMail, QStringLiteral("b@hotels.example"));
    AddMail(205, M::maInvoiceMail, QStringLiteral("invoice@other.example"));
    AddCustomer(206, TChosenType::ctSalesChannel, QStringLiteral("Channel"));
    AddMail(206, M::maDefaultMail, QStringLiteral("no-domain"));
    struct Case {
        const char* What;
        std::function<void(TMailAddressesFX&)> Select;
        const char* Column;
        const char* Values;
    };
    const Case cases[] = {
        {"guests", [](TMailAddressesFX& f) { f.SelectForVelkadoEmail({TChosenType::ctGuest}); }, "Lastname", "Alsing,Berg"},
        {"no kinds", [](TMailAddressesFX& f) { f.SelectForVelkadoEmail({}); }, "Lastname", ""},
        {"hotel domains", [](TMailAddressesFX& f) { f.SelectForValidMailDomains({}); }, nullptr, "hotels.example,no-domain"},
        {"company domains", [](TMailAddressesFX& f) { f.SelectForValidMailDomains({TChosenType::ctCompany}); }, nullptr,
         "firma.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMailAddressesFX fx(nullptr, TXState::GetDefaultState());
        c.Select(fx);
        fx.Open();
        QStringList values;
        for (fx.First(); !fx.Eof(); fx.Next())
            values << (c.Column ? fx.FieldByName(QString::fromUtf8(c.Column)) : fx.Fields(0))->AsString();
        if (!c.Column)
            values.sort();
        EXPECT_EQ(values.join(QLatin1Char(',')), QString::fromUtf8(c.Values));
    }
    TMailAddressesFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetCustomerNumber(205);
    fx.Client()->Open();
    EXPECT_TRUE(fx.LocateMailType(M::maInvoiceMail));
    EXPECT_EQ(fx.Properties->MailAddress(), QStringLiteral("invoice@other.example"));
    EXPECT_FALSE(fx.LocateMailType(M::maSystemMail));
}

}   // namespace
