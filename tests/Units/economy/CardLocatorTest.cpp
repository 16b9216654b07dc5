// Card templates and the card locator: how a template's header and tags read a card
// string, how card numbers compare, and which stored cards carry a number.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/economy/CardSMX.h"
#include "Units/economy/RegExTemplateParser.h"
#include "Units/startup/UnitTable.h"

namespace {

const QString TenDigits = QStringLiteral("<<template flags=i-g>>;<<CardNumber>>(\\d{10})=");

TEST(TTemplateParserTest, TheHeaderAndTheTagsReadTheCardString)
{
    TTemplateParser parser;
    // Without a header: the whole match only.
    EXPECT_EQ(parser.Parse(QStringLiteral("xx;1234=yy"), QStringLiteral(";\\d+=")), 1);
    EXPECT_EQ(parser.GetValue(0), QStringLiteral(";1234="));
    EXPECT_EQ(parser.GetTag(0).Name, QStringLiteral("Full Match"));
    EXPECT_EQ(parser.GetValueByName(QStringLiteral("CardNumber")), QString());

    // A header with flags and a named tag: one tag per "(" plus the whole match.
    EXPECT_EQ(parser.Parse(QStringLiteral("%B;0012345678=4912"), TenDigits), 2);
    EXPECT_EQ(parser.GetValueByName(QStringLiteral("cardnumber")), QStringLiteral("0012345678"));
    EXPECT_EQ(parser.GetTag(1).Number, 1);
    // Past the tags: an empty tag.
    EXPECT_EQ(parser.GetTag(2).Name, QString());
    EXPECT_EQ(parser.GetTag(-1).Value, QString());
    // The stored template matches the next subject.
    EXPECT_EQ(parser.Parse(QStringLiteral(";9999999999=")), 2);
    EXPECT_EQ(parser.GetValue(1), QStringLiteral("9999999999"));
    EXPECT_EQ(parser.Parse(QStringLiteral("no digits")), 0);

    struct TCase {
        QString Template, Subject;
        int Count;
        QStringList Names, Values;
    } const cases[] = {
        // Upper-case header; a flag i alone keeps repetition greedy; unnamed tags are named by their number; every "(" counts, also
        // one that captures nothing, while the values follow the capture groups.
        {QStringLiteral("<<TEMPLATE flags=i>>(?:A)(\\d)<<Rest>>(\\w+)"), QStringLiteral("a7xyz"), 4,
         {QStringLiteral("Full Match"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Rest")},
         {QStringLiteral("a7xyz"), QStringLiteral("7"), QStringLiteral("xyz"), QString()}},
        // A header without flags: case-insensitive, repetition not greedy.
        {QStringLiteral("<<template>>a(\\d+)"), QStringLiteral("A123"), 2, {}, {QStringLiteral("A1"), QStringLiteral("1")}},
        // Case-sensitive by the flags given.
        {QStringLiteral("<<template flags=-i>>a(\\d+)"), QStringLiteral("A123"), 0, {}, {}},
        // A header and no "(": no tags even on a match.
        {QStringLiteral("<<template>>\\d+"), QStringLiteral("123"), 0, {}, {}},
        // Without a header ("imsg-r"): case-insensitive, "^" at every line, "." across lines, greedy.
        {QStringLiteral("^b.+"), QStringLiteral("a\nB1\nB2"), 1, {}, {QStringLiteral("B1\nB2")}},
        // A header without flags ("ims-g-r"): the same, but repetition not greedy.
        {QStringLiteral("<<template>>^b(.+)"), QStringLiteral("a\nB1\nB2"), 2, {}, {QStringLiteral("B1"), QStringLiteral("1")}},
        // A header on a later line is found and removed as well.
        {QStringLiteral("b(\\d)\n<<template flags=i>>"), QStringLiteral("B7\n"), 2, {}, {QStringLiteral("B7\n"), QStringLiteral("7")}},
        // Flags as written: x ignores blanks of the expression; r is accepted and changes nothing.
        {QStringLiteral("<<template flags=xr>>a \\d (\\d+)"), QStringLiteral("a123"), 2, {}, {QStringLiteral("a123"), QStringLiteral("23")}},
        // Flags without i leave the match case-sensitive.
        {QStringLiteral("<<template flags=m>>^a(\\d)"), QStringLiteral("A1\na2"), 2, {}, {QStringLiteral("a2"), QStringLiteral("2")}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(parser.Parse(c.Subject, c.Template), c.Count) << c.Template.toStdString();
        QStringList names, values;
        for (TTemplateTagIterator it = parser.GetEnumerator(); it.MoveNext();) {
            names << it.GetCurrent().Name;
            values << it.GetCurrent().Value;
        }
        if (!c.Names.isEmpty())
            EXPECT_EQ(names, c.Names) << c.Template.toStdString();
        EXPECT_EQ(values, c.Values) << c.Template.toStdString();
    }
    EXPECT_THROW(parser.Parse(QStringLiteral("x"), QStringLiteral("<<template>>(unclosed")), EConvertError);
}

TEST(TCardLocaterTest, CardNumbersCompareByTheirDigits)
{
    struct TCase {
        QString Number, Normalized;
    } const cases[] = {
        {QStringLiteral("  0012-34 56"), QStringLiteral("123456")},
        {QStringLiteral("\t123456"), QStringLiteral("123456")},
        {QStringLiteral("000"), QStringLiteral("0")},
        {QStringLiteral("card"), QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCardLocaterSMX::NormalizedCardNumber(c.Number), c.Normalized) << c.Number.toStdString();
    TCardLocaterSMX locater;
    EXPECT_TRUE(locater.CheckCard(TenDigits, QStringLiteral(";0000123456="), QStringLiteral(" 12-34 56")));
    EXPECT_FALSE(locater.CheckCard(TenDigits, QStringLiteral(";0000123456="), QStringLiteral("1234567")));
    // A template without the tag gives an empty number.
    EXPECT_FALSE(locater.CheckCard(QStringLiteral(";\\d+="), QStringLiteral(";0000123456="), QStringLiteral("123456")));
}

class TCardLocaterDbTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
        SetUpDemoPool();
        Execute(QStringLiteral("DELETE FROM CardTypeTemplateXTab"));
        Execute(QStringLiteral("DELETE FROM CardTemplate"));
        Execute(QStringLiteral("INSERT INTO CardTemplate (PK_CardTemplate, RegularExpression) VALUES (7, '%1')").arg(TenDigits));
        Execute(QStringLiteral("INSERT INTO CardTemplate (PK_CardTemplate, RegularExpression) VALUES (8, '<<template>>^<<CardNumber>>(\\d+)$')"));
        for (const auto& [card, text, inactive] : {std::tuple{9001, ";0000123456=11", 0}, std::tuple{9002, "123456", 0},
                                                   std::tuple{9003, ";0000123456=22", 1}, std::tuple{9004, ";0000999123456=", 0}})
            Execute(QStringLiteral("INSERT INTO Card (PK_Card, CardString, Inactive, LogNumber) VALUES (%1, '%2', %3, 1)")
                        .arg(card)
                        .arg(QLatin1String(text))
                        .arg(inactive));
    }
};

TEST_F(TCardLocaterDbTest, TheMatchingCardsAreTheActiveOnesCarryingTheNumberThroughATemplate)
{
    TCardLocaterSMX locater;
    // 9002 through the second template; 9003 is inactive; 9004 holds the digits but carries
    // another number.
    EXPECT_EQ(locater.GetMatchingExistingCards(QStringLiteral("00123456")), (QList<TCardRec>{{9001, 7}, {9002, 8}}));
    EXPECT_EQ(locater.GetMatchingExistingCards(QStringLiteral("55")), QList<TCardRec>());
    // No digits: no number, so no card carries it, though templates that read no number
    // would give an empty one for every card.
    EXPECT_EQ(locater.GetMatchingExistingCards(QStringLiteral("none")), QList<TCardRec>());
    EXPECT_EQ(locater.GetMatchingExistingCards(QStringLiteral(" - ")), QList<TCardRec>());
}

}   // namespace
