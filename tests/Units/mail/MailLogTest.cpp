// The mail log: one row per attempt for the signed-in user and never a password, the body
// of one row, the viewer's select and the engine's clean-up by age.
#include "tests/Units/mail/MailTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/mail/MaillogFX.h"

#include <gtest/gtest.h>

namespace {

TMaillogRecord Record(const QString& ASubject)
{
    TMaillogRecord r;
    r.BCCAddress = QStringLiteral("bcc@x.dk");
    r.Body = QStringLiteral("Body of ") + ASubject;
    r.CCAddress = QStringLiteral("cc@x.dk");
    r.ErrorMessage = QStringLiteral("none");
    r.FromAddress = QStringLiteral("desk@hotel.dk");
    r.Result = TMaillogFX::ResultSuccess;
    r.Subject = ASubject;
    r.ToAddress = QStringLiteral("guest@x.dk");
    r.UserIDNumber = 999;
    r.AttachmentFiles = QStringLiteral("\"a.pdf\",b.pdf");
    r.SMTPPassword = QStringLiteral("secret-in-record");
    r.SMTPPort = 587;
    r.SMTPServer = QStringLiteral("smtp.hotel.dk");
    r.SMTPTLSSSLMode = 3;
    r.SMTPUseAuthentication = true;
    r.SMTPUseEHLO = true;
    r.SMTPUsername = QStringLiteral("desk");
    r.SMTPUseSASL = true;
    r.MailType = TMailType::mltReport;
    return r;
}

}   // namespace

class MailLogTest : public TMailTest {};

TEST_F(MailLogTest, ARowPerAttemptForTheSignedInUserWithoutPassword)
{
    TMaillogFX::AddInOwnState(QStringLiteral("test"), Record(QStringLiteral("First")));
    const TDbResultSet rs = Query(QStringLiteral(
        "SELECT BCCAddress, Body, CCAddress, ErrorMessage, FromAddress, Result, Subject, ToAddress, UserIDNumber, "
        "AttachmentFiles, ISNULL(SMTPPassword, ''), SMTPPort, SMTPServer, SMTPTLSSSLMode, SMTPUseAuthentication, SMTPUseEHLO, "
        "SMTPUsername, SMTPUseSASL, MailType, DateStamp FROM Maillog"));
    ASSERT_EQ(rs.RowCount(), 1);
    QStringList values;
    for (int c = 0; c < 19; ++c)
        values << rs.Value(0, c).AsString();
    EXPECT_EQ(values, (QStringList{QStringLiteral("bcc@x.dk"), QStringLiteral("Body of First"), QStringLiteral("cc@x.dk"),
                                   QStringLiteral("none"), QStringLiteral("desk@hotel.dk"), QStringLiteral("SUCCESS"),
                                   QStringLiteral("First"), QStringLiteral("guest@x.dk"), QString::number(Receptionist),
                                   QStringLiteral("\"a.pdf\",b.pdf"), QString(), QStringLiteral("587"),
                                   QStringLiteral("smtp.hotel.dk"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
                                   QStringLiteral("desk"), QStringLiteral("1"), QStringLiteral("5")}));
    // Stamped by the database with the time of writing.
    EXPECT_NEAR(rs.Value(0, 19).AsFloat(), Now().Value(), 1.0 / 24);

    // Nobody signed in: the row cannot name its sender, the error reaches the caller and
    // the state is rolled back.
    SignOut();
    EXPECT_THROW(TMaillogFX::AddInOwnState(QStringLiteral("test"), Record(QStringLiteral("Second"))), std::exception);
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Maillog")).Value(0, 0).AsInteger(), 1);
}

TEST_F(MailLogTest, BodyAndTheViewersSelect)
{
    TMaillogFX::AddInOwnState(QStringLiteral("test"), Record(QStringLiteral("First")));
    SignIn(Manager);
    TMaillogFX::AddInOwnState(QStringLiteral("test"), Record(QStringLiteral("Second")));
    const int first = Query(QStringLiteral("SELECT MIN(MaillogID) FROM Maillog")).Value(0, 0).AsInteger();
    EXPECT_EQ(TMaillogFX::GetMailBody(first), QStringLiteral("Body of First"));
    EXPECT_EQ(TMaillogFX::GetMailBody(first + 100), QString());

    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody);
        TMaillogFX fx;
        fx.SelectForMailLog(withBody);
        fx.Open();
        EXPECT_EQ(fx.FindField(QStringLiteral("Body")) != nullptr, withBody);
        EXPECT_EQ(fx.FindField(QStringLiteral("SMTPPassword")), nullptr);
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << fx.FieldByName(QStringLiteral("Subject"))->AsString() + QLatin1Char('/') +
                        fx.FieldByName(QStringLiteral("UserIDCode"))->AsString();
        const TDbResultSet codes = Query(QStringLiteral("SELECT UserIDCode FROM Personel WHERE UserIDNumber IN (%1, %2) "
                                                        "ORDER BY UserIDNumber")
                                             .arg(Manager)
                                             .arg(Receptionist));
        EXPECT_EQ(rows, (QStringList{QStringLiteral("Second/") + codes.Value(0, 0).AsString(),
                                     QStringLiteral("First/") + codes.Value(1, 0).AsString()}));
    }
}

TEST_F(MailLogTest, CleanupDeletesRowsOlderThanTheSetting)
{
    const double now = Now().Value();
    for (int age : {200, 91, 89, 1})
        Execute(QStringLiteral("INSERT INTO Maillog (Subject, UserIDNumber, DateStamp) VALUES (:S, 1, :D)"),
                {{QStringLiteral("S"), QStringLiteral("age %1").arg(age)}, {QStringLiteral("D"), TDbValue(TDateTime(now - age))}});
    Execute(QStringLiteral("INSERT INTO Maillog (Subject, UserIDNumber) VALUES ('stamped now', 1)"));
    const auto subjects = [&] {
        QStringList list;
        for (const auto& row : Query(QStringLiteral("SELECT Subject FROM Maillog ORDER BY MaillogID")).Rows)
            list << row.at(0).AsString();
        return list;
    };
    const auto cleanup = [] {
        TDbState* state = TXState::Get(QStringLiteral("test cleanup"), nullptr, true);
        EXPECT_TRUE(TMaillogFX::Cleanup(state));
        TXState::Drop(state, true);
    };
    EXPECT_TRUE(TMaillogFX::Cleanup(nullptr));
    Set(TSetting::hsMailLogCleanupDays, QStringLiteral("0"));
    cleanup();
    EXPECT_EQ(subjects().size(), 5);
    Set(TSetting::hsMailLogCleanupDays, QStringLiteral("90"));
    cleanup();
    EXPECT_EQ(subjects(), (QStringList{QStringLiteral("age 89"), QStringLiteral("age 1"), QStringLiteral("stamped now")}));
}
