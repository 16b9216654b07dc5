// The mail queue: the row of a mail as the mail module reads it (the body's length prefix
// byte for byte), its stored files (one per name, files that do not exist left out, the
// list read up to its first empty entry), reading and deleting them, and a delete that
// fails leaving everything in place.
#include "tests/Units/mail/MailTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/mail/MailXchangeAttachmentsFX.h"
#include "Units/mail/MailXchangeFX.h"
#include "Units/mail/MailXchangeMX.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class MailQueueTest : public TMailTest {
protected:
    void SetUp() override
    {
        TMailTest::SetUp();
        ASSERT_TRUE(FFiles.isValid());
        FOldCurrent = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(FOldCurrent);
        TMailTest::TearDown();
    }

    static TVelkadoMailParams Mail(const QString& ABody = QStringLiteral("Hello"), const QString& AAttachments = {})
    {
        TVelkadoMailParams mail;
        mail.FromAddress = QStringLiteral("front@hotel.example");
        mail.FromName = QStringLiteral("Front Desk");
        mail.ToAddress = QStringLiteral("guest@example.org");
        mail.CCAddress = QStringLiteral("cc@example.org");
        mail.BCCAddress = QStringLiteral("bcc@example.org");
        mail.Subject = QStringLiteral("Your stay");
        mail.Body = ABody;
        mail.AttachmentFilenames = AAttachments;
        mail.MailType = TMailType::mltReport;
        mail.ExeFilename = QStringLiteral("/opt/velkado/VelkadoReports");
        mail.LoginHotelCustomerNumber = 4711;
        mail.LoginUserIDNumber = Receptionist;
        return mail;
    }

    // A file in the test's folder with that content; its full name.
    QString File(const QString& AName, const QByteArray& AContent)
    {
        QFile file(FFiles.filePath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
        return file.fileName();
    }

    TDbResultSet Row(int AId) const
    {
        return Query(QStringLiteral("SELECT * FROM MailXchange WHERE ID = %1").arg(AId));
    }
    // The mail's stored files as "name=content", by identity.
    QStringList Stored(int AId) const
    {
        QStringList files;
        for (const auto& row : Query(QStringLiteral("SELECT a.Filename, a.AttachmentBinary FROM MailXchangeAttachments a "
                                                    "JOIN MailXchangeXtab x ON x.MailXchangeAttachmentID = a.ID "
                                                    "WHERE x.MailXchangeID = %1 ORDER BY a.ID")
                                         .arg(AId))
                 .Rows)
            files << row.at(0).AsString() + u'=' + QString::fromUtf8(row.at(1).AsBlob());
        return files;
    }
    int Count(const QString& ATable) const
    {
        return Query(QStringLiteral("SELECT COUNT(*) FROM ") + ATable).Value(0, 0).AsInteger();
    }

    QTemporaryDir FFiles;
    QString FOldCurrent;
};

TEST_F(MailQueueTest, TheBodyIsStoredAfterItsLengthInSevenBitGroups)
{
    struct TCase {
        QString Body;
        QByteArray Count;   // hex; empty: the column stays NULL
    } cases[] = {
        {QStringLiteral("abc"), "03"},
        {QString(200, u'a'), "c801"},
        // The count is of the UTF-8 bytes: two letters of two bytes each.
        {QStringLiteral("\u00f8\u00e5"), "04"},
        {QString(16384, u'x'), "808001"},
        {QString(), {}},
        {QStringLiteral("  \r\n "), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body.left(10).toStdString());
        const int id = TMailXchangeMX::Add(Mail(c.Body));
        const TDbResultSet row = Row(id);
        const TDbValue& body = row.Value(0, QStringLiteral("BodyBinary"));
        if (c.Count.isEmpty()) {
            EXPECT_TRUE(body.IsNull());
            continue;
        }
        EXPECT_EQ(body.AsBlob().toHex(), (QByteArray::fromHex(c.Count) + c.Body.toUtf8()).toHex());
        EXPECT_EQ(TMailXchangeFX::DecodeBody(body.AsBlob()), std::optional<QString>(c.Body));
    }
    EXPECT_EQ(Row(TMailXchangeMX::Add(Mail(QStringLiteral("abc")))).Value(0, QStringLiteral("BodyBinary")).AsBlob(),
              QByteArray::fromHex("03616263"));
    // A count that promises more or fewer bytes than follow is no body.
    EXPECT_EQ(TMailXchangeFX::DecodeBody(QByteArray::fromHex("04616263")), std::nullopt);
    EXPECT_EQ(TMailXchangeFX::DecodeBody(QByteArray::fromHex("0261626364")), std::nullopt);
    EXPECT_EQ(TMailXchangeFX::DecodeBody(QByteArray::fromHex("80")), std::nullopt);
}

TEST_F(MailQueueTest, TheRowHoldsTheMailAsGivenAndAnExistingRowIsRewritten)
{
    const int id = TMailXchangeMX::Add(Mail());
    ASSERT_GT(id, 0);
    TDbResultSet row = Row(id);
    ASSERT_EQ(row.RowCount(), 1);
    const QStringList expected = {QStringLiteral("FromAddress=front@hotel.example"), QStringLiteral("FromName=Front Desk"),
                                  QStringLiteral("ToAddress=guest@example.org"), QStringLiteral("CCAddress=cc@example.org"),
                                  QStringLiteral("BCCAddress=bcc@example.org"), QStringLiteral("Subject=Your stay"),
                                  QStringLiteral("MailType=5"), QStringLiteral("ErrorMessage="),
                                  QStringLiteral("ExeFilename=/opt/velkado/VelkadoReports"),
                                  QStringLiteral("LoginHotelCustomerNumber=4711"),
                                  QStringLiteral("LoginUserIDNumber=%1").arg(Receptionist)};
    for (const QString& pair : expected) {
        const QString column = pair.section(u'=', 0, 0);
        EXPECT_EQ(column + u'=' + row.Value(0, column).AsString(), pair);
    }
    // Filled by the database at queueing.
    EXPECT_FALSE(row.Value(0, QStringLiteral("CreateTimestamp")).IsNull());

    TVelkadoMailParams again = Mail(QString());
    again.MailXChangeID = id;
    again.Subject = QStringLiteral("Changed");
    again.ErrorMessage = QStringLiteral("Mailbox full");
    EXPECT_EQ(TMailXchangeMX::Add(again), id);
    row = Row(id);
    EXPECT_EQ(row.Value(0, QStringLiteral("Subject")).AsString(), QStringLiteral("Changed"));
    EXPECT_EQ(row.Value(0, QStringLiteral("ErrorMessage")).AsString(), QStringLiteral("Mailbox full"));
    EXPECT_TRUE(row.Value(0, QStringLiteral("BodyBinary")).IsNull());
    EXPECT_EQ(Count(QStringLiteral("MailXchange")), 1);

    again.MailXChangeID = id + 100;
    EXPECT_THROW(TMailXchangeMX::Add(again), Exception);
}

TEST_F(MailQueueTest, EachListedFileIsStoredOncePerNameAsListed)
{
    const QString a = File(QStringLiteral("a.pdf"), "AAAA");
    const QString b = File(QStringLiteral("b c.txt"), "bee");
    const QString missing = FFiles.filePath(QStringLiteral("missing.pdf"));
    ASSERT_TRUE(QDir::setCurrent(FFiles.path()));
    struct TCase {
        QString List;
        QStringList Stored;
    } cases[] = {
        // Without a folder the second entry finds the first by its bare name.
        {QStringLiteral("a.pdf,a.pdf"), {QStringLiteral("a.pdf=AAAA")}},
        // With its folder the entry never matches a bare name: stored twice.
        {a + u',' + a, {QStringLiteral("a.pdf=AAAA"), QStringLiteral("a.pdf=AAAA")}},
        // Quotes are dropped; a file that does not exist is left out.
        {u'"' + b + QStringLiteral("\",") + missing + u',' + a, {QStringLiteral("b c.txt=bee"), QStringLiteral("a.pdf=AAAA")}},
        {QStringLiteral("  "), {}},
        // The list ends at its first empty entry: two commas in a row, or one at the start.
        {a + QStringLiteral(",,") + b, {QStringLiteral("a.pdf=AAAA")}},
        {u',' + a, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.List.toStdString());
        EXPECT_EQ(Stored(TMailXchangeMX::Add(Mail(QStringLiteral("x"), c.List))), c.Stored);
    }
    // Nothing is stored without a link.
    EXPECT_EQ(Count(QStringLiteral("MailXchangeAttachments")), Count(QStringLiteral("MailXchangeXtab")));
}

TEST_F(MailQueueTest, StoredFilesAreReadAddedAndDeletedByName)
{
    const QString a = File(QStringLiteral("a.pdf"), "AAAA");
    const QString b = File(QStringLiteral("b.txt"), "bee");
    const int id = TMailXchangeMX::Add(Mail(QStringLiteral("x"), a + u',' + b));
    const int other = TMailXchangeMX::Add(Mail(QStringLiteral("x"), a));

    EXPECT_GT(TMailXchangeMX::AddAttachmentFile(id, File(QStringLiteral("c.csv"), "1;2")), 0);
    EXPECT_EQ(TMailXchangeMX::AddAttachmentFile(id, FFiles.filePath(QStringLiteral("none.csv"))), 0);
    EXPECT_EQ(Stored(id), (QStringList{QStringLiteral("a.pdf=AAAA"), QStringLiteral("b.txt=bee"), QStringLiteral("c.csv=1;2")}));

    TClientDataSet rows;
    TMailXchangeMX::GetAttachments(id, &rows);
    EXPECT_EQ(ColumnValues(rows, QStringLiteral("Filename")), QStringLiteral("a.pdf,b.txt,c.csv"));
    TMailXchangeMX::GetAttachments(id, nullptr);

    const QString out = FFiles.filePath(QStringLiteral("out/deeper"));
    EXPECT_TRUE(TMailXchangeMX::SaveAttachmentFile(id, out + u'/', QStringLiteral("b.txt")));
    QFile saved(out + QStringLiteral("/b.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("bee"));
    EXPECT_FALSE(TMailXchangeMX::SaveAttachmentFile(other, out + u'/', QStringLiteral("b.txt")));

    EXPECT_TRUE(TMailXchangeMX::DeleteAttachmentFile(id, QStringLiteral("a.pdf")));
    EXPECT_EQ(Stored(id), (QStringList{QStringLiteral("b.txt=bee"), QStringLiteral("c.csv=1;2")}));
    EXPECT_EQ(Stored(other), QStringList{QStringLiteral("a.pdf=AAAA")});
}

TEST_F(MailQueueTest, DeleteRemovesTheMailWithItsFilesInOneTransaction)
{
    const QString a = File(QStringLiteral("a.pdf"), "AAAA");
    const QString b = File(QStringLiteral("b.txt"), "bee");
    const int id = TMailXchangeMX::Add(Mail(QStringLiteral("x"), a + u',' + b));
    const int other = TMailXchangeMX::Add(Mail(QStringLiteral("x"), a));
    auto counts = [this] {
        return QList<int>{Count(QStringLiteral("MailXchange")), Count(QStringLiteral("MailXchangeAttachments")),
                          Count(QStringLiteral("MailXchangeXtab"))};
    };
    ASSERT_EQ(counts(), (QList<int>{2, 3, 3}));

    // The mail's own row goes last: when it cannot go, its files and links stay too.
    Execute(QStringLiteral("CREATE TRIGGER KeepMail BEFORE DELETE ON MailXchange BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    EXPECT_THROW(TMailXchangeMX::Delete(id), Exception);
    EXPECT_EQ(counts(), (QList<int>{2, 3, 3}));
    EXPECT_EQ(Stored(id).size(), 2);

    Execute(QStringLiteral("DROP TRIGGER KeepMail"));
    TMailXchangeMX::Delete(id);
    EXPECT_EQ(counts(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(Row(id).RowCount(), 0);
    EXPECT_EQ(Stored(other), QStringList{QStringLiteral("a.pdf=AAAA")});
}
