// The card register, the card types and the links of cards to staff and of staff to cash
// boxes.
#include "tests/Units/login/LoginTablesTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/CardXTabFX.h"
#include "Units/login/CashBoxPersonelXTabFX.h"

namespace {

class TCardsTest : public TLoginTablesTest {
protected:
    static constexpr int Anna = 1, Bo = 2;

    void SetUp() override
    {
        TLoginTablesTest::SetUp();
        for (const auto& [number, code] : {std::pair{Anna, "ANNA"}, std::pair{Bo, "BO"}})
            Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash) "
                                   "VALUES (%1, '%2', 'F', 'L', 'HASH-%2')")
                        .arg(number)
                        .arg(QLatin1String(code)));
        Committed([](TDbState* s) { TCardTypeFX::AddMissingTypes(s); });
        Execute(QStringLiteral("UPDATE CardType SET Enabled = 1 WHERE Type IN (%1, %2)")
                    .arg(int(TCardType::ctLogin))
                    .arg(int(TCardType::ctVing)));
    }

    // A card of the kind, held by the user (0: by nobody); its key.
    int AddCard(const QString& AString, TCardType AType, int AUser, int ALogNumber = 1)
    {
        int card = 0;
        Committed([&](TDbState* s) {
            card = TCardFX::CardAdd(s, AString, ALogNumber, QString());
            int type = 0;
            ASSERT_TRUE(TCardTypeFX::GetPK_CardType(AType, type));
            TCardTypeXTabFX::CardTypeAdd(s, type, card);
            if (AUser > 0)
                TPersonnelCardXTabFX::PersonnelCardAdd(s, AUser, card, ALogNumber);
        });
        return card;
    }

    QString Links() const
    {
        return CommittedRows(QStringLiteral("SELECT UserIDNumber, FK_Card, LogNumberCreate, LogNumberDelete "
                                            "FROM PersonnelCardXTab ORDER BY UserIDNumber, FK_Card"));
    }

    static QString UserOfCard(int ACard, TCardType AType)
    {
        QString user, hash;
        return TPersonnelCardXTabFX::GetUserInfoFromCard(ACard, AType, user, hash) ? user + QLatin1Char('/') + hash
                                                                                    : QStringLiteral("-");
    }
};

TEST_F(TCardsTest, ACardIsRegisteredFoundAndChanged)
{
    const int first = AddCard(QStringLiteral(";4711?"), TCardType::ctVing, 0);
    const int second = AddCard(QStringLiteral(";4711?"), TCardType::ctVing, 0);
    ASSERT_GT(second, first);
    int found = -1;
    EXPECT_TRUE(TCardFX::CardExist(QStringLiteral(";4711?"), found));
    EXPECT_EQ(found, second) << "the newer card";
    EXPECT_FALSE(TCardFX::CardExist(QStringLiteral(";4712?"), found));
    EXPECT_EQ(found, 0);

    Committed([&](TDbState* s) { TCardFX::CardUpdate(s, first, QStringLiteral(";9999?")); });
    QString text = QStringLiteral("unchanged");
    EXPECT_TRUE(TCardFX::GetCardString(first, text));
    EXPECT_EQ(text, QStringLiteral(";9999?"));
    EXPECT_FALSE(TCardFX::GetCardString(second + 100, text));
    EXPECT_EQ(text, QStringLiteral(";9999?"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Inactive, LogNumber FROM Card WHERE PK_Card = %1").arg(first)),
              QStringLiteral("0:1"));
}

TEST_F(TCardsTest, ACardNumberFindsTheNewestTrackThatCarriesIt)
{
    // Nothing registered yet: new strings.
    EXPECT_EQ(TCardFX::HostelCardGenerate(QStringLiteral("12345")),
              QStringLiteral(";") + QString(32, QLatin1Char('0')) + QStringLiteral("12345?"));
    EXPECT_EQ(TCardFX::DummyCardGenerate(QStringLiteral("12345")), QStringLiteral(";12345?"));

    struct Row {
        const char* CardString;
        int LogNumber;
    };
    const Row rows[] = {
        {"%B^12345 tpbc", 1},           // after "^", a blank behind
        {"%B^12345 TPBC", 3},           // the same, newer
        {" x& 777? tpbc ", 2},          // between "& " and "?", framed by blanks
        {"^555 no track", 4},           // neither tpbc nor TPBC
        {" x& 888? tpbc", 5},           // not ending with a blank, no TPBC
        {"^1%9 TPBC", 6},               // a card number with a percent sign
        {"^1a9 TPBC", 7},
        {"^x_y TPBC", 8},
    };
    for (const Row& row : rows)
        Execute(QStringLiteral("INSERT INTO Card (CardString, LogNumber, Inactive) VALUES ('%1', %2, 0)")
                    .arg(QLatin1String(row.CardString))
                    .arg(row.LogNumber));
    struct Case {
        const char* CardNo;
        const char* Found;   // nullptr: none
    };
    const Case cases[] = {
        {"12345", "%B^12345 TPBC"}, {"777", " x& 777? tpbc "}, {"555", nullptr}, {"888", nullptr},
        {"1234", nullptr},          {"1%9", "^1%9 TPBC"},      {"1%", nullptr},  {"1_9", nullptr},
        {"x_y", "^x_y TPBC"},       {"[", nullptr},            {"%", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.CardNo);
        QString found = QStringLiteral("stale");
        EXPECT_EQ(TCardFX::GetCardStringByCardNo(QLatin1String(c.CardNo), found), c.Found != nullptr);
        EXPECT_EQ(found, c.Found ? QString::fromLatin1(c.Found) : QString());
    }
    EXPECT_EQ(TCardFX::LikeLiteral(QStringLiteral("a%b_c[d")), QStringLiteral("a[%]b[_]c[[]d"));

    // A number with a registered track gives the track; others a new string.
    EXPECT_EQ(TCardFX::DummyCardGenerate(QStringLiteral("777")), QStringLiteral(" x& 777? tpbc "));
    EXPECT_EQ(TCardFX::DummyCardGenerate(QStringLiteral("4242")), QStringLiteral(";4242?"));
    EXPECT_EQ(TCardFX::DummyCardGenerate(QString()), QString());
    EXPECT_EQ(TCardFX::HostelCardGenerate(QStringLiteral("12345")), QStringLiteral("%B^12345 TPBC"));
    EXPECT_EQ(TCardFX::HostelCardGenerate(QString()), QString());
    const QString long38(38, QLatin1Char('9'));
    EXPECT_EQ(TCardFX::HostelCardGenerate(long38), QLatin1Char(';') + long38 + QLatin1Char('?'));
}

TEST_F(TCardsTest, AStaffLinkIsEndedAndRevivedNeverDoubled)
{
    const int card = AddCard(QStringLiteral("LOGIN-1"), TCardType::ctLogin, Anna, 10);
    EXPECT_EQ(Links(), QStringLiteral("1:%1:10:null").arg(card));
    int linked = -1;
    EXPECT_TRUE(TPersonnelCardXTabFX::PersonnelCardAssigned(card, linked));
    EXPECT_EQ(linked, Anna);
    int held = -1;
    EXPECT_TRUE(TPersonnelCardXTabFX::PersonnelCardExists(Anna, held));
    EXPECT_EQ(held, card);

    Committed([&](TDbState* s) { TPersonnelCardXTabFX::PersonnelCardDelete(s, Anna, card, 11); });
    EXPECT_EQ(Links(), QStringLiteral("1:%1:10:11").arg(card));
    // Ending an ended link changes nothing.
    Committed([&](TDbState* s) { TPersonnelCardXTabFX::PersonnelCardDelete(s, Anna, card, 12); });
    EXPECT_EQ(Links(), QStringLiteral("1:%1:10:11").arg(card));
    linked = held = -7;
    EXPECT_FALSE(TPersonnelCardXTabFX::PersonnelCardAssigned(card, linked));
    EXPECT_FALSE(TPersonnelCardXTabFX::PersonnelCardExists(Anna, held));
    EXPECT_EQ(linked, -7);
    EXPECT_EQ(held, -7);

    Committed([&](TDbState* s) { TPersonnelCardXTabFX::PersonnelCardAdd(s, Anna, card, 13); });
    EXPECT_EQ(Links(), QStringLiteral("1:%1:13:null").arg(card)) << "the same row, back in force";
    // Another holder of the same card is a row of its own.
    Committed([&](TDbState* s) { TPersonnelCardXTabFX::PersonnelCardAdd(s, Bo, card, 14); });
    EXPECT_EQ(Links(), QStringLiteral("1:%1:13:null,2:%1:14:null").arg(card));
}

TEST_F(TCardsTest, ALoginCardNamesItsHolderThroughAnEnabledTypeAndALinkInForce)
{
    const int login = AddCard(QStringLiteral("LOGIN-1"), TCardType::ctLogin, Anna);
    const int key = AddCard(QStringLiteral("KEY-1"), TCardType::ctVing, Bo);
    const int bonus = AddCard(QStringLiteral("BONUS-1"), TCardType::ctBonus, Bo);   // a disabled type
    EXPECT_EQ(UserOfCard(login, TCardType::ctLogin), QStringLiteral("ANNA/HASH-ANNA"));
    EXPECT_EQ(UserOfCard(login, TCardType::ctVing), QStringLiteral("-")) << "not a key card";
    EXPECT_EQ(UserOfCard(key, TCardType::ctLogin), QStringLiteral("-"));
    EXPECT_EQ(UserOfCard(key, TCardType::ctVing), QStringLiteral("BO/HASH-BO"));
    EXPECT_EQ(UserOfCard(bonus, TCardType::ctBonus), QStringLiteral("-"));

    // The staff members' links with their cards.
    TClientDataSet users;
    users.FieldDefs().Add(QStringLiteral("UserIDNumber"), TFieldType::ftInteger);
    users.CreateDataSet();
    TPersonnelCardXTabFX all;
    all.OpenByPrimaryKey(users);
    EXPECT_EQ(ColumnValues(*all.Client(), QStringLiteral("CardString")), QStringLiteral("LOGIN-1,KEY-1"));
    users.AppendRecord({Variant(Bo)});
    TPersonnelCardXTabFX bo;
    bo.OpenByPrimaryKey(users);
    EXPECT_EQ(ColumnValues(*bo.Client(), QStringLiteral("UserIDCode")), QStringLiteral("BO"));
    EXPECT_EQ(bo.Properties()->Type(), TCardType::ctVing);
    EXPECT_EQ(bo.Properties()->PrimaryKey(TPrimaryKey::pkFirst), Bo);

    Execute(QStringLiteral("UPDATE CardType SET Enabled = 0 WHERE Type = %1").arg(int(TCardType::ctLogin)));
    EXPECT_EQ(UserOfCard(login, TCardType::ctLogin), QStringLiteral("-")) << "the type is disabled";
    Execute(QStringLiteral("UPDATE CardType SET Enabled = 1 WHERE Type = %1").arg(int(TCardType::ctLogin)));
    Committed([&](TDbState* s) { TPersonnelCardXTabFX::PersonnelCardDelete(s, Anna, login, 2); });
    EXPECT_EQ(UserOfCard(login, TCardType::ctLogin), QStringLiteral("-")) << "the link is ended";
}

// A link table whose select joins the card register, as the reservation and folio links do.
class TJoiningCardXTabFX : public TPersonnelCardXTabFX {
public:
    using TPersonnelCardXTabFX::TPersonnelCardXTabFX;

protected:
    bool ClearCardSQL(bool AOnlyActive) override
    {
        TPersonnelCardXTabFX::ClearCardSQL(AOnlyActive);
        SelectSQL().Add(this, QStringLiteral("ClearCardSQL"),
                        QStringLiteral("SELECT PersonnelCardXTab.*, Card.CardString, CardType.Type FROM PersonnelCardXTab "
                                       "INNER JOIN Card ON Card.PK_Card = PersonnelCardXTab.FK_Card "
                                       "INNER JOIN CardTypeXTab ON CardTypeXTab.FK_Card = Card.PK_Card "
                                       "INNER JOIN CardType ON CardType.PK_CardType = CardTypeXTab.FK_CardType"));
        return true;
    }
};

TEST_F(TCardsTest, ACardStringIsLookedUpOnlyWhereTheLinkTableJoinsTheCard)
{
    AddCard(QStringLiteral("KEY-1"), TCardType::ctVing, Bo);
    int key1 = 0, key2 = 0;
    TCardType type = TCardType::ctLogin;
    EXPECT_TRUE(TBaseCardXTabFX::FindByCardString<TJoiningCardXTabFX>(QStringLiteral("key-1"), key1, key2, type));
    EXPECT_EQ(key1, Bo);
    EXPECT_EQ(key2, -1) << "one owner key";
    EXPECT_EQ(type, TCardType::ctVing);
    EXPECT_FALSE(TBaseCardXTabFX::FindByCardString<TJoiningCardXTabFX>(QStringLiteral("KEY-2"), key1, key2, type));
    EXPECT_EQ(key1, -1);
    EXPECT_EQ(type, TCardType::ctUnknown);

    // The staff link joins no card: it says so rather than answering nothing.
    try {
        TBaseCardXTabFX::FindByCardString<TPersonnelCardXTabFX>(QStringLiteral("KEY-1"), key1, key2, type);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TPersonnelCardXTabFX.OpenByCardString: table PersonnelCardXTab")))
            << e.Message().toStdString();
    }
    TPersonnelCardXTabFX staff;
    EXPECT_EQ(staff.Properties()->PrimaryKeyName(TPrimaryKey::pkFirst), QStringLiteral("UserIDNumber"));
    EXPECT_EQ(staff.Properties()->PrimaryKeyName(TPrimaryKey::pkSecond), QString());
    EXPECT_THROW(staff.OpenByPrimaryKey(TCardXTabPrimaryKeys{{Bo, 0}}), Exception);
}

TEST_F(TCardsTest, MissingCardTypesAreAddedDisabledOnce)
{
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*), MIN(Type), MAX(Type), SUM(Enabled) FROM CardType")),
              QStringLiteral("23:1:23:2"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Name FROM CardType WHERE Type IN (4, 15, 23) ORDER BY Type")),
              QStringLiteral("Login,Ældresagen medlemskort,DSB Plus"));
    EXPECT_TRUE(TCardTypeFX::Enabled(TCardType::ctLogin));
    EXPECT_FALSE(TCardTypeFX::Enabled(TCardType::ctBonus));
    EXPECT_FALSE(TCardTypeFX::Enabled(TCardType::ctUnknown)) << "no row";
    EXPECT_EQ(TCardTypeFX::GetCardName(TCardType::ctFDM), QStringLiteral("FDM fordelskort"));
    EXPECT_EQ(TCardTypeFX::GetCardName(TCardType::ctUnknown), QString());

    bool added = true;
    Committed([&](TDbState* s) { added = TCardTypeFX::AddMissingTypes(s); });
    EXPECT_FALSE(added);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM CardType")), QStringLiteral("23"));

    // A kind deleted by hand comes back disabled, and the shared list sees it.
    Execute(QStringLiteral("DELETE FROM CardType WHERE Type = %1").arg(int(TCardType::ctLogin)));
    TCardTypeFX::Shared();
    Committed([&](TDbState* s) { added = TCardTypeFX::AddMissingTypes(s); });
    EXPECT_TRUE(added);
    EXPECT_EQ(TCardTypeFX::Shared()->Client()->RecordCount(), 23);
    EXPECT_FALSE(TCardTypeFX::Enabled(TCardType::ctLogin));
}

TEST_F(TCardsTest, TheCardTypeLinksAreAnsweredFromTheSharedList)
{
    const int card = AddCard(QStringLiteral("KEY-1"), TCardType::ctVing, 0);
    int ving = 0, bonus = 0;
    ASSERT_TRUE(TCardTypeFX::GetPK_CardType(TCardType::ctVing, ving));
    ASSERT_TRUE(TCardTypeFX::GetPK_CardType(TCardType::ctBonus, bonus));
    EXPECT_TRUE(TCardTypeXTabFX::CardTypeExist(ving, card));
    EXPECT_FALSE(TCardTypeXTabFX::CardTypeExist(bonus, card));
    Committed([&](TDbState* s) { TCardTypeXTabFX::CardTypeAdd(s, bonus, card); });
    EXPECT_TRUE(TCardTypeXTabFX::CardTypeExist(bonus, card)) << "reloaded after the write";
}

TEST_F(TCardsTest, TheCashBoxesOfAMemberOfStaff)
{
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, FK_Department, CashRegisterMarking) VALUES "
                           "(1, 'Front', 5, 'F1'), (2, 'Bar', 5, 'B1'), (3, 'Shop', 6, 'S1')"));
    Execute(QStringLiteral("INSERT INTO CashBoxPersonelXTab (FK_CashBox, FK_Personel) VALUES (1, 1), (2, 1), (3, 1), (3, 2)"));
    const auto boxes = [](int AUser, int ADepartment) {
        TCashBoxPersonelXTabFX fx;
        fx.SelectWithCashboxInfo();
        fx.Properties->SetFK_Personel(AUser);
        fx.SetAsInteger(QStringLiteral("FK_Department"), ADepartment);
        fx.Client()->Open();
        fx.Client()->SetIndexFieldNames(QStringLiteral("PK_CashBox"));
        QStringList rows;
        for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(fx.Properties->FK_CashBox())
                        .arg(fx.Client()->FieldByName(QStringLiteral("Name"))->AsString(),
                             fx.Client()->FieldByName(QStringLiteral("CashRegisterMarking"))->AsString());
        return rows.join(QLatin1Char(','));
    };
    EXPECT_EQ(boxes(Anna, 5), QStringLiteral("1 Front F1,2 Bar B1"));
    EXPECT_EQ(boxes(Anna, 6), QStringLiteral("3 Shop S1"));
    EXPECT_EQ(boxes(Bo, 5), QString());

    bool result = false;
    Committed([&](TDbState* s) { result = TCashBoxPersonelXTabFX::DeleteForPersonel(s, 0); });
    EXPECT_TRUE(result);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM CashBoxPersonelXTab")), QStringLiteral("4"));
    Committed([&](TDbState* s) { result = TCashBoxPersonelXTabFX::DeleteForPersonel(s, Anna); });
    EXPECT_TRUE(result);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT FK_CashBox, FK_Personel FROM CashBoxPersonelXTab")), QStringLiteral("3:2"));
}

}   // namespace
