// Switching the interface language: the catalogue written out to the data folder's
// Languages folder once and again only when it differs, languages without a catalogue,
// English that touches no file, and an open window that shows the new texts.
#include "tests/support/CaptureLog.h"
#include "tests/support/ScopedEnv.h"

#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/CaptionButton.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/GuiKL.h"
#include "Units/gui/LanguageUnit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TLanguageEvents : public INotifySubscriber {
public:
    TNotificationSet GetNotifications() const override { return FSet; }
    void SetNotifications(const TNotificationSet& Value) override { FSet = Value; }
    void NotifyHandler(TObject*, TNotificationType, void*, bool&) override { ++Count; }
    int Count = 0;

private:
    TNotificationSet FSet;
};

QByteArray Catalogue(const QString& ACode)
{
    QFile resource(QStringLiteral(":/languages/") + ACode + QStringLiteral(".txt"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

QByteArray Read(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& AFileName, const QByteArray& ABytes, const QDateTime& ATime)
{
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
    // Written out first, so that closing does not stamp the file again.
    file.flush();
    file.setFileTime(ATime, QFileDevice::FileModificationTime);
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        GetNotificationSMX().Add(&Events, TNotificationSet{TNotificationType::ntLanguageChanged});
    }
    void TearDown() override
    {
        GetNotificationSMX().Remove(&Events);
        TResourceStrings::Reset();
    }

    QString DanishFile() const { return TranslationFileName(6); }
    QStringList LanguageFiles() const
    {
        return QDir(LanguagesFolder()).entryList(QDir::Files);
    }

    QTemporaryDir Home;
    TScopedEnv HomeVariable{"VELKADO_HOME", Home.path()};
    TLanguageEvents Events;
    const QDateTime Old = QDateTime(QDate(2020, 1, 1), QTime(12, 0));
};

}   // namespace

TEST_F(LanguageTest, DanishIsWrittenOnceAndAgainOnlyWhenTheFileDiffers)
{
    ASSERT_FALSE(Catalogue("DA").isEmpty());
    EXPECT_EQ(DanishFile(), LanguagesFolder() + "/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".DA");
    EXPECT_EQ(LanguageChange(6, false), lcSwitched);
    EXPECT_EQ(Read(DanishFile()), Catalogue("DA"));
    EXPECT_EQ(TResourceStrings::Language(), "DA");
    EXPECT_EQ(TResourceStrings::Load(GuiKL::MenuSave), "Gem");
    EXPECT_EQ(Events.Count, 1);

    // The second switch finds the same checksum and writes nothing.
    {
        QFile file(DanishFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(Old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(LanguageChange(6, false), lcSwitched);
    EXPECT_EQ(QFileInfo(DanishFile()).lastModified(), Old);

    // A file changed on disk is written again.
    Write(DanishFile(), "Gui.MenuSave=Gemt\n", Old);
    EXPECT_EQ(LanguageChange(6, false), lcSwitched);
    EXPECT_EQ(Read(DanishFile()), Catalogue("DA"));
    EXPECT_EQ(TResourceStrings::Load(GuiKL::MenuSave), "Gem");
    EXPECT_EQ(LanguageFiles().size(), 1);
}

TEST_F(LanguageTest, TheNewestOfTwoFilesIsUsedAndBothGoOnARewrite)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString older = LanguagesFolder() + "/" + program + "_a.DA";
    const QString newer = LanguagesFolder() + "/sub/" + program + "_b.DA";
    Write(older, "Gui.MenuSave=Old\n", Old);
    Write(newer, "Gui.MenuSave=New\n", Old.addDays(1));
    EXPECT_EQ(TranslationFileName(6), newer);
    EXPECT_EQ(LanguageChange(6, false), lcSwitched);
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_EQ(Read(newer), Catalogue("DA"));
}

TEST_F(LanguageTest, LanguagesWithoutACatalogueAndEnglish)
{
    TLogScope log;
    struct TCase {
        int Language;
        const char* Code;
        int Result;
    };
    for (const TCase& c : {TCase{7, "DE", lcNoResource}, TCase{31, "TR", lcNoResource}, TCase{12, "", lcNoResource},
                           TCase{9, "EN", lcSwitched}, TCase{20, "NO", lcSwitched}, TCase{29, "SV", lcSwitched}}) {
        SCOPED_TRACE(c.Language);
        EXPECT_EQ(GetLanguageCode(c.Language), c.Code);
        EXPECT_EQ(LanguageChange(c.Language, false), c.Result);
    }
    EXPECT_TRUE(log.Log.Contains("Error extracting Resource DLL"));
    EXPECT_EQ(Events.Count, 3);

    // English goes back to the built-in texts and leaves the Languages folder alone.
    QDir(LanguagesFolder()).removeRecursively();
    EXPECT_EQ(LanguageChange(9, false), lcSwitched);
    EXPECT_EQ(TResourceStrings::Language(), "EN");
    EXPECT_FALSE(QFileInfo::exists(LanguagesFolder()));
}

// Every text the Danish catalogue translates, the Basque one translates too, and the
// switch shows it.
TEST_F(LanguageTest, BasqueTranslatesWhatDanishDoes)
{
    const auto identifiers = [](const QString& ACode) {
        QStringList ids;
        for (const QByteArray& line : Catalogue(ACode).split('\n'))
            if (!line.startsWith('#') && line.indexOf('=') > 0 && !line.mid(line.indexOf('=') + 1).trimmed().isEmpty())
                ids << QString::fromUtf8(line.left(line.indexOf('=')));
        ids.sort();
        return ids;
    };
    ASSERT_FALSE(identifiers("EU").isEmpty());
    EXPECT_EQ(identifiers("EU"), identifiers("DA"));
    EXPECT_EQ(GetLanguageCode(45), "EU");
    EXPECT_EQ(LanguageChange(45, false), lcSwitched);
    EXPECT_EQ(Events.Count, 1);
    EXPECT_EQ(Read(TranslationFileName(45)), Catalogue("EU"));
    EXPECT_EQ(TResourceStrings::Language(), "EU");
    EXPECT_EQ(TResourceStrings::Load(GuiKL::MenuSave), "Gorde");
    EXPECT_EQ(TResourceStrings::Load(GuiKL::NoneSelected), "<bat ere ez>");
}

TEST_F(LanguageTest, AnOpenWindowShowsTheNewTexts)
{
    QWidget window;
    auto* button = new TCaptionButton(&window, 0, "S", GuiKL::HintSaveSettings);
    auto* combo = new TCheckedComboBox(&window);
    combo->setGeometry(10, 40, 200, 22);
    window.resize(300, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(button->toolTip(), "Save your settings");
    EXPECT_EQ(combo->DisplayText(), "<none>");
    EXPECT_EQ(LanguageChange(6, true), lcSwitched);
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Gem dine indstillinger"));
    EXPECT_EQ(combo->DisplayText(), "<ingen>");
    EXPECT_EQ(combo->CapSelectAll(), QString::fromUtf8("Vælg &alle"));
    EXPECT_EQ(LanguageChange(9, true), lcSwitched);
    EXPECT_EQ(button->toolTip(), "Save your settings");
}

TEST(Crc32Test, ChecksumsOfBuffersStreamsAndFiles)
{
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(QByteArray()), 0u);
    QByteArray big(100000, 'x');
    QBuffer stream(&big);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    uint32_t crc = 0;
    int ioResult = -1;
    StreamCrc32(stream, crc, ioResult);
    EXPECT_EQ(crc, Crc32(big));
    EXPECT_EQ(ioResult, 0);
    int64_t length = -1;
    FileCrc32(QStringLiteral("/nonexistent/file.DA"), crc, length, ioResult);
    EXPECT_EQ(crc, 0u);
    EXPECT_NE(ioResult, 0);
    EXPECT_TRUE(TranslationFileDiffers(QStringLiteral("/nonexistent/file.DA"), "x"));
}
