#include "Platform/widgets/Application.h"

#include <QGuiApplication>

namespace {

QPointer<QWidget> SharedMainForm;
QString SharedHint;

}   // namespace

QWidget* TApplication::MainForm()
{
    return SharedMainForm.data();
}

void TApplication::SetMainForm(QWidget* AForm)
{
    SharedMainForm = AForm;
}

QString TApplication::Title()
{
    return QGuiApplication::applicationDisplayName();
}

void TApplication::SetTitle(const QString& ATitle)
{
    QGuiApplication::setApplicationDisplayName(ATitle);
}

QString TApplication::Hint()
{
    return SharedHint;
}

void TApplication::SetHint(const QString& AHint)
{
    SharedHint = AHint;
}
