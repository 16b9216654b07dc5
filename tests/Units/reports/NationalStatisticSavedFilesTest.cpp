// The statistics window's save dialog and desktop opener: a replaced pair is called with what
// the window asks and hands back the tester's answer; emptied again, the desktop's dialog
// opens with the request's suffix, filter and folder, and the opener reaches the shell with
// the file name as it stands.
#include "Units/foundation/SystemCL.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {

class TNationalStatisticSavedFilesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        TStatestik::SetSaveDialog({});
        TStatestik::SetFileOpener({});
        TSystemCL::SetShellErrorSink(nullptr);
    }
};

TEST_F(TNationalStatisticSavedFilesTest, AReplacedPairSeesTheRequestAndTheFileInPlaceOfTheDesktop)
{
    QWidget parent;
    const ReportFormParts::TSaveRequest request{QStringLiteral("txt"), QStringLiteral("Text files (*.txt)"), QStringLiteral("/srv/exports"),
                                                QStringLiteral("month.txt")};
    QList<const QWidget*> parents;
    QList<ReportFormParts::TSaveRequest> asked;
    TStatestik::SetSaveDialog([&](QWidget* AParent, const ReportFormParts::TSaveRequest& ARequest) {
        parents << AParent;
        asked << ARequest;
        return asked.size() == 1 ? QStringLiteral("/srv/exports/chosen file.txt") : QString();
    });
    QStringList opened;
    TStatestik::SetFileOpener([&](const QString& AFileName) { opened << AFileName; });

    EXPECT_EQ(TStatestik::AskSaveFile(&parent, request), QStringLiteral("/srv/exports/chosen file.txt"));
    EXPECT_EQ(TStatestik::AskSaveFile(&parent, request), QString());   // cancelled
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(parents.first(), &parent);
    EXPECT_EQ(asked.first().DefaultSuffix, request.DefaultSuffix);
    EXPECT_EQ(asked.first().Filter, request.Filter);
    EXPECT_EQ(asked.first().Folder, request.Folder);
    EXPECT_EQ(asked.first().FileName, request.FileName);

    TStatestik::OpenSavedFile(QStringLiteral("/srv/exports/chosen file.txt"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/srv/exports/chosen file.txt")});
}

TEST_F(TNationalStatisticSavedFilesTest, EmptiedAgainTheDesktopsDialogAndTheShellAnswer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ReportFormParts::TSaveRequest request{QStringLiteral("txt"), QStringLiteral("Text files (*.txt)"), folder.path(), QString()};
    TStatestik::SetSaveDialog([](QWidget*, const ReportFormParts::TSaveRequest&) { return QStringLiteral("replaced"); });
    TStatestik::SetSaveDialog({});
    // The desktop's dialog: seen, then cancelled.
    QString shownFolder, shownSuffix;
    bool shown = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            shownFolder = dialog->directory().absolutePath();
            shownSuffix = dialog->defaultSuffix();
            dialog->reject();
        }
    });
    closer.start();
    EXPECT_EQ(TStatestik::AskSaveFile(nullptr, request), QString());
    closer.stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(shownSuffix, QStringLiteral("txt"));

    // The shell is reached with the name unquoted: a missing file is named in its message.
    QStringList messages;
    TSystemCL::SetShellErrorSink([&](const QString& AMessage) { messages << AMessage; });
    TStatestik::SetFileOpener([](const QString&) {});
    TStatestik::SetFileOpener({});
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("not written.txt"));
    TStatestik::OpenSavedFile(missing);
    EXPECT_EQ(messages, QStringList{TSystemCL::ShellErrorMessage(2, missing)});
}

}   // namespace
