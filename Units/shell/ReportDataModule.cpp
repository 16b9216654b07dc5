#include "Units/shell/ReportDataModule.h"

#include <QApplication>

namespace {
TDataModule1* SharedModule = nullptr;
}   // namespace

TDataModule1::TDataModule1(QObject* AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("DataModule1"));
    SharedModule = this;
}

TDataModule1::~TDataModule1()
{
    if (FSkinActive && qApp)
        qApp->setStyleSheet(QString());
    if (SharedModule == this)
        SharedModule = nullptr;
}

TDataModule1* TDataModule1::Shared()
{
    return SharedModule;
}

QString TDataModule1::SkinStyleSheet()
{
    // The reports module's MDI skin: a calm grey client area, flat white menus.
    return QStringLiteral(
        "QMdiArea { background: #e9ecf1; }"
        "QMenuBar { background: #ffffff; border-bottom: 1px solid #d0d4dc; }"
        "QMenuBar::item:selected { background: #dde3ee; }"
        "QMenu { background: #ffffff; border: 1px solid #b9c0cc; }"
        "QMenu::item:selected { background: #dde3ee; color: #000000; }"
        "QMdiSubWindow { background: #ffffff; }");
}

void TDataModule1::SetSkinActive(bool AActive)
{
    if (AActive == FSkinActive)
        return;
    FSkinActive = AActive;
    qApp->setStyleSheet(AActive ? SkinStyleSheet() : QString());
}
