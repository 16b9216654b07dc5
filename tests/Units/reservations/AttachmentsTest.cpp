// Attached files: stored as standard zlib streams and written back byte for byte, batch
// entries and links without content, names kept inside the temporary folder, replaced
// content, and the selects of a reservation's, a customer's and the batch's attachments.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/foundation/FileCL.h"
#include "Units/reservations/AttachmentFX.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class TAttachmentsTest : public TDemoHotelTest {
protected:
    // A file of bytes every value of which occurs, long enough to be compressed.
    static QByteArray Content()
    {
        QByteArray bytes;
        for (int i = 0; i < 20000; ++i)
            bytes.append(char((i * 7) % 256));
        return bytes;
    }

    int Add(TFileGroup AGroup, const QString& AName, const QByteArray& ABytes, bool ABatch = false) const
    {
        int number = 0;
        Committed([&](TDbState* S) {
            TAttachmentFX fx(S, nullptr, DemoHotelCustomer, CaseReference, 0);
            QByteArray bytes = ABytes;
            QBuffer stream(&bytes);
            stream.open(QIODevice::ReadOnly);
            number = fx.AddFileFX(Today(), AName, &stream, AGroup, TAddressType::atGuest, 3, ABatch);
        });
        return number;
    }

    void LinkTo(int AAttachment, int AReference, int AGuest) const
    {
        Insert(QStringLiteral("ReservationAttachmentXTab"), {{QStringLiteral("AttachmentNumber"), AAttachment},
                                                            {QStringLiteral("ReferenceNumber"), AReference}, {QStringLiteral("GuestNumber"), AGuest}});
    }

    // The attachment alone, opened.
    static std::unique_ptr<TAttachmentFX> Opened(int ANumber)
    {
        auto fx = std::make_unique<TAttachmentFX>();
        fx->Properties->SetAttachmentNumber(ANumber);
        fx->Open();
        return fx;
    }

    QByteArray StoredBlob(int ANumber) const
    {
        return Query(QStringLiteral("SELECT Blob FROM Attachment WHERE AttachmentNumber = %1").arg(ANumber)).Value(0, 0).AsBlob();
    }
};

TEST_F(TAttachmentsTest, StoredFilesComeBackByteForByte)
{
    const int file = Add(TFileGroup::fgFile, QStringLiteral("Contract.pdf"), Content());
    const int confirmation = Add(TFileGroup::fgConfirmation, QStringLiteral("Confirmation.pdf"), Content());
    ASSERT_GT(file, 0);
    EXPECT_GT(confirmation, file);
    EXPECT_EQ(Values(QStringLiteral("SELECT CASE WHEN Readonly <> 0 THEN 1 ELSE 0 END FROM Attachment WHERE AttachmentNumber IN (%1, %2) ORDER BY "
                                        "AttachmentNumber")
                         .arg(file)
                         .arg(confirmation)),
              QStringLiteral("0,1"));
    const QByteArray blob = StoredBlob(file);
    EXPECT_LT(blob.size(), Content().size()) << "compressed";

    // An independent reader: Python's zlib.
    QTemporaryDir dir;
    QFile stored(dir.filePath(QStringLiteral("blob.z")));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(blob);
    stored.close();
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import sys,zlib;sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1],'rb').read()))"),
                                              stored.fileName()});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_TRUE(python.readAllStandardOutput() == Content());

    auto fx = Opened(file);
    const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
    ASSERT_TRUE(fx->SaveAttachmentToFile(copy));
    QFile back(copy);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll() == Content());
}

TEST_F(TAttachmentsTest, BatchEntriesAndLinksHoldNoContent)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("linked.txt"));
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linked");
    }
    int batch = 0, link = 0, moved = 0;
    Committed([&](TDbState* S) {
        TAttachmentFX fx(S, nullptr, DemoHotelCustomer, CaseReference, 0);
        batch = fx.AddFileFX(Today(), QStringLiteral("Later.pdf"), original, TFileGroup::fgPrinted, TAddressType::atGuest, 0, true, true);
        link = fx.AddFileFX(Today(), QStringLiteral("Shown"), original, TFileGroup::fgFileLink, TAddressType::atGuest, 0, false, true);
    });
    EXPECT_TRUE(QFile::exists(original)) << "a batch entry and a link leave the file";
    Committed([&](TDbState* S) {
        TAttachmentFX fx(S, nullptr, DemoHotelCustomer, CaseReference, 0);
        moved = fx.AddFileFX(Today(), QStringLiteral("Moved.txt"), original, TFileGroup::fgFile, TAddressType::atGuest, 0, false, true);
    });
    EXPECT_FALSE(QFile::exists(original)) << "the original goes once stored";
    EXPECT_TRUE(StoredBlob(batch).isEmpty());
    EXPECT_TRUE(StoredBlob(link).isEmpty());
    EXPECT_FALSE(StoredBlob(moved).isEmpty());
    EXPECT_EQ(Values(QStringLiteral("SELECT Name FROM Attachment WHERE AttachmentNumber = %1").arg(link)), original);
    EXPECT_EQ(Values(QStringLiteral("SELECT Batch <> 0 FROM Attachment WHERE AttachmentNumber = %1").arg(batch)), QStringLiteral("1"));

    auto pending = Opened(batch);
    const QString path = pending->ExtractFile(QStringLiteral("Later.pdf"));
    EXPECT_FALSE(QFile::exists(path)) << "nothing to write";
    auto linked = Opened(link);
    EXPECT_EQ(linked->ExtractFile(QStringLiteral("/srv/docs/a (1).pdf")), QStringLiteral("-srv-docs-a")) << "a link is its own path";

    TAttachmentFX missing;
    EXPECT_THROW(missing.AddFileFX(Today(), QStringLiteral("x"), dir.filePath(QStringLiteral("none")), TFileGroup::fgFile,
                                   TAddressType::atGuest, 0, false, false),
                 EFOpenError);
}

TEST_F(TAttachmentsTest, ExtractedFilesStayInTheTemporaryFolder)
{
    const int file = Add(TFileGroup::fgFile, QStringLiteral("x"), Content());
    const int confirmation = Add(TFileGroup::fgConfirmation, QStringLiteral("c"), Content());
    const QDir temp(TFileCL::TempPath());
    const struct {
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"a/b (1)", "a-b"},
        {"..\\..\\att39.txt", "att39.txt"},
        {"../att39.txt", "..-att39.txt"},
        {"Offer 2025.pdf", "Offer 2025.pdf"},
    };
    auto fx = Opened(file);
    for (const auto& c : cases) {
        const QString path = fx->ExtractFile(QString::fromLatin1(c.Name));
        EXPECT_EQ(path, temp.filePath(QString::fromLatin1(c.Expected))) << c.Name;
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(temp.path()).absoluteFilePath()) << c.Name;
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.Name;
        EXPECT_TRUE(written.readAll() == Content());
        written.remove();
    }
    for (const char* name : {"", "..", "a\\..", "dir\\", " (copy)"})
        EXPECT_THROW(fx->ExtractFile(QString::fromLatin1(name)), EInOutError) << name;
    // A confirmation is opened from the temporary folder without being written here.
    auto conf = Opened(confirmation);
    const QString path = conf->ExtractFile(QStringLiteral("conf.pdf"));
    EXPECT_EQ(path, temp.filePath(QStringLiteral("conf.pdf")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(TAttachmentsTest, ContentIsReplacedOnlyFromAReadableFile)
{
    const int file = Add(TFileGroup::fgFile, QStringLiteral("x"), Content());
    const QByteArray before = StoredBlob(file);
    QTemporaryDir dir;
    const QString replacement = dir.filePath(QStringLiteral("new.txt"));
    {
        QFile f(replacement);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("replaced");
    }
    const auto update = [&](int ANumber, const QString& AFile) {
        bool result = false;
        Committed([&](TDbState* S) {
            TAttachmentFX fx(nullptr, S);
            result = fx.UpdateFileFX(Today() + 1, ANumber, AFile, true, TFileGroup::fgFax);
        });
        return result;
    };
    EXPECT_FALSE(update(file, dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(update(0, replacement));
    EXPECT_TRUE(StoredBlob(file) == before);
    EXPECT_TRUE(update(file, replacement));
    EXPECT_EQ(Values(QStringLiteral("SELECT FileGroup || '/' || CASE WHEN Readonly <> 0 THEN 1 ELSE 0 END FROM Attachment WHERE AttachmentNumber = %1").arg(file)),
              QStringLiteral("3/1"));
    auto fx = Opened(file);
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    ASSERT_TRUE(fx->SaveAttachmentToFile(copy));
    QFile back(copy);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("replaced"));
}

TEST_F(TAttachmentsTest, AConfirmationsExtensionMatchesAsItStands)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), 0);
    for (const char* name : {"Plain.pdf", "Odd_pdf", "Odd%pdf", "Odd'x.pdf", "Odd]x", "O[1].x"})
        LinkTo(Add(TFileGroup::fgConfirmation, QString::fromLatin1(name), Content()), CaseReference, 0);
    const QString before = Values(QStringLiteral("SELECT COUNT(*) || '/' || SUM(LEN(Name)) FROM Attachment"));
    const struct {
        const char* Extension;
        const char* Names;
    } cases[] = {
        {".pdf", "Plain.pdf,Odd'x.pdf"},
        {"_pdf", "Odd_pdf"},
        {"%pdf", "Odd%pdf"},
        {"'x.pdf", "Odd'x.pdf"},
        {"]x", "Odd]x"},
        {"[1].x", "O[1].x"},
        {"%", ""},
        {"_", ""},
        {"'; DELETE FROM Attachment; --", ""},
        {"x' OR '1'='1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Extension);
        TAttachmentFX fx;
        fx.SelectConfirmations(DemoHotelCustomer, CaseReference, 0, QString::fromLatin1(c.Extension));
        fx.SetOrderBySQL(QStringLiteral("ORDER BY Attachment.AttachmentNumber"));
        fx.Open();
        EXPECT_EQ(ColumnValues(fx, QStringLiteral("Name")), QLatin1String(c.Names));
    }
    EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) || '/' || SUM(LEN(Name)) FROM Attachment")), before);
}

TEST_F(TAttachmentsTest, SelectsOfReservationsCustomersAndBatches)
{
    AddHead(CaseReference);
    for (int guest = 0; guest <= 3; ++guest)
        AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), guest == 2 ? 7 : 0);
    const int main = Add(TFileGroup::fgConfirmation, QStringLiteral("Main.pdf"), Content());
    const int third = Add(TFileGroup::fgFile, QStringLiteral("Third.txt"), Content());
    const int pending = Add(TFileGroup::fgPrinted, QStringLiteral("Pending.pdf"), {}, true);
    const int cancelled = Add(TFileGroup::fgPrinted, QStringLiteral("Cancelled.pdf"), {}, true);
    LinkTo(main, CaseReference, 0);
    LinkTo(third, CaseReference, 3);
    LinkTo(pending, CaseReference, 3);
    LinkTo(cancelled, CaseReference, 2);
    Insert(QStringLiteral("CustomerAttachmentXTab"), {{QStringLiteral("AttachmentNumber"), main}, {QStringLiteral("CustomerNumber"), 4711}});

    const auto names = [](TAttachmentFX& AFX) {
        AFX.SetOrderBySQL(QStringLiteral("ORDER BY Attachment.AttachmentNumber"));
        AFX.Open();
        return ColumnValues(AFX, QStringLiteral("Name"));
    };
    TAttachmentFX guest3(nullptr, nullptr, DemoHotelCustomer, CaseReference, 3);
    EXPECT_EQ(names(guest3), QStringLiteral("Third.txt,Pending.pdf"));
    TAttachmentFX pdfs;
    pdfs.SelectConfirmations(DemoHotelCustomer, CaseReference, 3, QStringLiteral(".pdf"));
    EXPECT_EQ(names(pdfs), QStringLiteral("Pending.pdf"));
    TAttachmentFX customer(nullptr, nullptr, 4711);
    EXPECT_EQ(names(customer), QStringLiteral("Main.pdf"));

    TAttachmentFX batched;
    batched.SelectBatched(QStringLiteral("7,8"), DemoHotel);
    EXPECT_EQ(names(batched), QStringLiteral("Pending.pdf"));
    TAttachmentFX everyStatus;
    everyStatus.SelectBatched(QString(), -1);
    everyStatus.Open();
    EXPECT_EQ(everyStatus.RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM Attachment A JOIN ReservationAttachmentXTab X ON "
                                                              "X.AttachmentNumber = A.AttachmentNumber JOIN Reservations R ON "
                                                              "R.ReferenceNumber = X.ReferenceNumber AND R.GuestNumber = X.GuestNumber "
                                                              "WHERE A.Batch <> 0")));
    EXPECT_THROW(batched.SelectBatched(QStringLiteral("7) OR (1=1"), -1), EConvertError);

    // A hotel that produces courses shows every row's attachments.
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("1"));
    TAttachmentFX course(nullptr, nullptr, DemoHotelCustomer, CaseReference, 3);
    EXPECT_EQ(names(course), QStringLiteral("Main.pdf,Third.txt,Pending.pdf,Cancelled.pdf"));

    TAttachmentFX looked;
    looked.AddFileGroupLookupField();
    looked.Properties->SetAttachmentNumber(third);
    looked.Client()->Open();
    EXPECT_EQ(looked.Client()->FieldByName(TAttachmentFX::FileGroupLookupField)->AsString(), QStringLiteral("File"));
}

}   // namespace
