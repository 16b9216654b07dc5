#include "Units/gui/FoundationWidgets.h"

#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/SystemCL.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

namespace FoundationWidgets {

namespace {

bool HasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}   // namespace

void ShowShellError(const QString& AMessage)
{
    if (!HasWidgets())
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), AMessage, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QImage ActiveWindowShot()
{
    if (!HasWidgets())
        return QImage();
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return QImage();
    const QPixmap shot = window->grab();
    return shot.isNull() ? QImage() : shot.toImage();
}

bool FolderBrowseFor(const QString& ACaption, QString& AFolder)
{
    if (!HasWidgets())
        return false;
    const QString picked = QFileDialog::getExistingDirectory(QApplication::activeWindow(), ACaption, AFolder);
    if (picked.isEmpty())
        return false;
    AFolder = picked;
    return true;
}

void TUnitController::Initialization()
{
    TSystemCL::SetShellErrorSink(ShowShellError);
    TMadExceptDebugHandler::SetScreenShotSource(ActiveWindowShot);
}

void TUnitController::Finalization()
{
    TMadExceptDebugHandler::SetScreenShotSource(nullptr);
    TSystemCL::SetShellErrorSink(nullptr);
}

}   // namespace FoundationWidgets
