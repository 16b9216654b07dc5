// The customer event log: each event's entries, their texts and order, and the caller's
// transaction deciding whether they stay.
#include "tests/Units/login/LoginTablesTestSupport.h"

#include "Units/login/UniversalLogMX.h"

#include <QRegularExpression>

namespace {

class TUniversalLogTest : public TLoginTablesTest {
protected:
    // The entries in the order written: "SubType|Link|Description|AText|UserId".
    QString Entries() const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT SubType, Link, Description, AText, UserId, DateStamp, Time "
                                                     "FROM UniversalLog ORDER BY Number"));
        QStringList rows;
        for (const auto& row : rs.Rows) {
            EXPECT_EQ(row.at(5).AsString(), QStringLiteral("20250314")) << "the system date";
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(row.at(6).AsString()).hasMatch())
                << row.at(6).AsString().toStdString();
            QStringList cells;
            for (int i = 0; i < 5; ++i)
                cells << row.at(i).AsString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
};

TEST_F(TUniversalLogTest, EachEventWritesItsTextsInItsOrder)
{
    struct Case {
        const char* What;
        std::function<void(TDbState*)> Write;
        const char* Entries;
    };
    const QString user = QStringLiteral("ANNA");
    const Case cases[] = {
        {"a new customer", [&](TDbState* s) { TUniversalLogMX::Basics(s, user, QStringLiteral("Reports"), 7, true); },
         "1|7|Customer created|Customer created by Reports|ANNA"},
        {"an altered customer", [&](TDbState* s) { TUniversalLogMX::Basics(s, user, QStringLiteral("Reports"), 7, false); },
         "2|7|Customer altered|Customer altered by Reports|ANNA"},
        {"deleted and restored", [&](TDbState* s) {
             TUniversalLogMX::CustomerDeleted(s, user, 7);
             TUniversalLogMX::CustomerRestored(s, user, 7);
         },
         "3|7|Customer marked as deleted|Customer has been marked as deleted|ANNA\n"
         "15|7|Customer restored|Customer has been restored|ANNA"},
        {"linked: the target first", [&](TDbState* s) {
             TUniversalLogMX::CustomerLinked(s, user, 10, 20, QStringLiteral("A"), QStringLiteral("B"));
         },
         "5|20|Customer linked|to customer 10 A|ANNA\n"
         "4|10|Customer linked|to customer 20 B|ANNA"},
        {"unlinked: the base first", [&](TDbState* s) {
             TUniversalLogMX::CustomerUnlinked(s, user, 10, 20, QStringLiteral("A"), QStringLiteral("B"));
         },
         "6|10|Customer unlinked|from customer 20 B|ANNA\n"
         "6|20|Customer unlinked|from customer 10 A|ANNA"},
        {"a contact person linked: the target first", [&](TDbState* s) {
             TUniversalLogMX::ContactPersonLinked(s, user, 10, 20, QStringLiteral("A"), QStringLiteral("B"));
         },
         "11|20|Customer linked|to contact person 10 A|ANNA\n"
         "10|10|Contact person linked|to customer 20 B|ANNA"},
        {"a contact person unlinked: the base first", [&](TDbState* s) {
             TUniversalLogMX::ContactPersonUnlinked(s, user, 10, 20, QStringLiteral("A"), QStringLiteral("B"));
         },
         "13|10|Customer unlinked|from contact person 20 B|ANNA\n"
         "12|20|Contact person unlinked|from customer 10 A|ANNA"},
        {"turnover: the base first", [&](TDbState* s) { TUniversalLogMX::TurnoverTransferred(s, user, 10, 20); },
         "2|10|Turnover transferred to customer # 20|Customer has been altered|ANNA\n"
         "2|20|Turnover transferred from customer # 10|Customer has been altered|ANNA"},
        {"GDPR", [&](TDbState* s) {
             TUniversalLogMX::GDPRMailSend(s, user, QStringLiteral("a@b.dk"), 7);
             TUniversalLogMX::GDPRLinkActivated(s, user, 7, QStringLiteral("link"));
             TUniversalLogMX::GDPRConsent(s, user, 7, QStringLiteral("yes"));
             TUniversalLogMX::GDPRRejection(s, user, 7, QStringLiteral("no"));
         },
         "16|7|GDPR mail sent to a@b.dk|GDPR mail sent|ANNA\n"
         "17|7|link|GDPR link activated|ANNA\n"
         "18|7|yes|GDPR consent|ANNA\n"
         "19|7|no|GDPR rejection|ANNA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Execute(QStringLiteral("DELETE FROM UniversalLog"));
        Committed(c.Write);
        EXPECT_EQ(Entries(), QString::fromUtf8(c.Entries));
    }
}

TEST_F(TUniversalLogTest, EntriesOfARolledBackTransactionAreGone)
{
    EXPECT_THROW(Committed([](TDbState* s) {
                     TUniversalLogMX::CustomerLinked(s, QStringLiteral("ANNA"), 10, 20, QStringLiteral("A"), QStringLiteral("B"));
                     throw Exception(QStringLiteral("the link failed"));
                 }),
                 Exception);
    EXPECT_EQ(Entries(), QString());
}

}   // namespace
