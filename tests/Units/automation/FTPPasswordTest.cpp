// The protected FTP password: saved through the data class it reads back, stored as "enc1:"
// and found in the clear neither in the database file nor in the log; a plain value of old
// still works; the installation's key is made private on first use and refused when other
// users may read it; a value changed or protected under another key does not open.
#include "tests/Units/automation/ReportAutomationTestSupport.h"
#include "tests/support/CaptureLog.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString Secret = QStringLiteral("Hemmelig-Ø1 pässword");

class FTPPasswordTest : public TReportAutomationDbTest {
protected:
    QString KeyFile() const { return QDir(FHome.path()).filePath(InstallationKeyFileName); }

    QString StoredPassword(int ATarget) const
    {
        return Query(QStringLiteral("SELECT Password FROM ReportAutomationFTPSetting WHERE PK_ReportAutomationFTPSettingId = %1").arg(ATarget))
            .Value(0, 0)
            .AsString();
    }

    // The bytes of the database file and of its write-ahead log, if any.
    QByteArray DatabaseBytes() const
    {
        QByteArray bytes;
        for (const QString& name : {DatabaseFile, DatabaseFile + QStringLiteral("-wal"), DatabaseFile + QStringLiteral("-journal")}) {
            QFile f(name);
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll();
        }
        return bytes;
    }

    static bool Holds(const QByteArray& ABytes, const QString& AText)
    {
        const QByteArray utf16(reinterpret_cast<const char*>(AText.utf16()), AText.size() * 2);
        return ABytes.contains(AText.toUtf8()) || ABytes.contains(utf16);
    }
};

TEST_F(FTPPasswordTest, ASavedPasswordReadsBackAndIsNowhereInTheClear)
{
    TLogScope log;
    ASSERT_FALSE(QFileInfo::exists(KeyFile()));
    const int target = AddFTPTarget(QStringLiteral("Head office"), ProtectPassword(Secret));
    const QString stored = StoredPassword(target);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("enc1:")));
    EXPECT_TRUE(IsProtectedPassword(stored));
    EXPECT_FALSE(stored.contains(Secret));
    // Base64 of a 12-byte nonce, the text and a 16-byte tag.
    EXPECT_EQ(QByteArray::fromBase64(stored.mid(5).toLatin1()).size(), 12 + Secret.toUtf8().size() + 16);

    TReportAutomationFTPSettingFX fx;
    fx.Properties->SetPK_ReportAutomationFTPSettingId(target);
    fx.Client()->Open();
    ASSERT_EQ(fx.Client()->RecordCount(), 1);
    EXPECT_EQ(UnprotectPassword(fx.Properties->Password()), Secret);

    EXPECT_FALSE(Holds(DatabaseBytes(), Secret));
    for (const TCaptureLog::TEntry& e : log.Log.Entries) {
        EXPECT_FALSE(e.Text.contains(Secret)) << e.Text.toStdString();
        for (const QString& v : e.Values)
            EXPECT_FALSE(v.contains(Secret));
    }

    // The key is the installation's own: 32 bytes, for its owner alone.
    QFileInfo key(KeyFile());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Every save takes a fresh nonce; both open.
    const QString again = ProtectPassword(Secret);
    EXPECT_NE(again, stored);
    EXPECT_EQ(UnprotectPassword(again), Secret);
}

TEST_F(FTPPasswordTest, PlainAndEmptyValuesAreUsedAsTheyStand)
{
    const int target = AddFTPTarget(QStringLiteral("Old"), QStringLiteral("plain-old"));
    EXPECT_EQ(UnprotectPassword(StoredPassword(target)), QStringLiteral("plain-old"));
    EXPECT_FALSE(IsProtectedPassword(StoredPassword(target)));
    EXPECT_EQ(ProtectPassword(QString()), QString());
    EXPECT_EQ(UnprotectPassword(QString()), QString());
    // Neither made a key.
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
}

TEST_F(FTPPasswordTest, AKeyFileOthersMayReadIsRefused)
{
    const QString stored = ProtectPassword(Secret);
    for (mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0602)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(KeyFile()).constData(), mode), 0);
        for (const auto& use : {std::function<void()>([&] { ProtectPassword(Secret); }),
                                std::function<void()>([&] { UnprotectPassword(stored); })}) {
            try {
                use();
                ADD_FAILURE() << "the key was used";
            } catch (const Exception& e) {
                const QString text = e.Message();
                EXPECT_TRUE(text.contains(InstallationKeyFileName)) << text.toStdString();
                EXPECT_FALSE(text.contains(Secret));
            }
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(KeyFile()).constData(), 0600), 0);
    EXPECT_EQ(UnprotectPassword(stored), Secret);
}

TEST_F(FTPPasswordTest, AChangedValueOrAnotherInstallationsKeyDoesNotOpen)
{
    const QString stored = ProtectPassword(Secret);
    QByteArray data = QByteArray::fromBase64(stored.mid(5).toLatin1());
    data[14] = char(data[14] ^ 1);
    const QString changed = QStringLiteral("enc1:") + QString::fromLatin1(data.toBase64());
    EXPECT_THROW(UnprotectPassword(changed), Exception);
    EXPECT_THROW(UnprotectPassword(QStringLiteral("enc1:not base64!")), Exception);
    EXPECT_THROW(UnprotectPassword(QStringLiteral("enc1:QUJD")), Exception);

    // Another installation's key, then none at all.
    ASSERT_TRUE(QFile::remove(KeyFile()));
    ProtectPassword(QStringLiteral("makes a new key"));
    EXPECT_THROW(UnprotectPassword(stored), Exception);
    ASSERT_TRUE(QFile::remove(KeyFile()));
    EXPECT_THROW(UnprotectPassword(stored), Exception);
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
}

TEST_F(FTPPasswordTest, APasswordTooLongForTheColumnIsRefused)
{
    // The column held 50 characters as plain text; any such password fits protected.
    EXPECT_EQ(UnprotectPassword(ProtectPassword(QString(50, QChar(0x00F8)))), QString(50, QChar(0x00F8)));
    EXPECT_THROW(ProtectPassword(QString(200, QLatin1Char('x'))), Exception);
}

}   // namespace
