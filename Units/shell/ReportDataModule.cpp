#include "Units/shell/ReportDataModule.h"

#include "Platform/widgets/ImageList.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

TDataModule1* SharedModule = nullptr;
constexpr int IconSize = 16;

// The icons the style has no picture for, drawn in the same plain manner.
QPixmap DrawnIcon(TDataModule1::TSystemImage AImage)
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 60, 60));
    switch (AImage) {
    case TDataModule1::siPrint:
        painter.setBrush(Qt::white);
        painter.drawRect(4, 1, 7, 5);
        painter.setBrush(QColor(150, 150, 150));
        painter.drawRect(1, 6, 13, 6);
        painter.setBrush(Qt::white);
        painter.drawRect(4, 10, 7, 4);
        break;
    case TDataModule1::siMail:
        painter.setBrush(QColor(255, 250, 220));
        painter.drawRect(1, 3, 13, 9);
        painter.drawLine(1, 3, 8, 9);
        painter.drawLine(14, 3, 8, 9);
        break;
    case TDataModule1::siSpreadsheet:
        painter.setBrush(Qt::white);
        painter.drawRect(1, 1, 13, 13);
        painter.setPen(QColor(30, 120, 60));
        for (int line = 5; line < 14; line += 4) {
            painter.drawLine(2, line, 13, line);
            painter.drawLine(line, 2, line, 13);
        }
        break;
    default:
        break;
    }
    return pixmap;
}

}   // namespace

TDataModule1::TDataModule1(QObject* AOwner)
    : QObject(AOwner), FSystemImages(new TImageList(this, QStringLiteral("cxImgLstSystem"), IconSize, IconSize))
{
    setObjectName(QStringLiteral("DataModule1"));
    QStyle* style = QApplication::style();
    const auto standard = [style](QStyle::StandardPixmap APixmap) { return style->standardIcon(APixmap).pixmap(IconSize, IconSize); };
    FSystemImages->Add(QStringLiteral("Refresh"), standard(QStyle::SP_BrowserReload));
    FSystemImages->Add(QStringLiteral("Preview"), standard(QStyle::SP_FileDialogContentsView));
    FSystemImages->Add(QStringLiteral("Print"), DrawnIcon(siPrint));
    FSystemImages->Add(QStringLiteral("Mail"), DrawnIcon(siMail));
    FSystemImages->Add(QStringLiteral("Open"), standard(QStyle::SP_DirOpenIcon));
    FSystemImages->Add(QStringLiteral("Close"), standard(QStyle::SP_DialogCloseButton));
    FSystemImages->Add(QStringLiteral("Spreadsheet"), DrawnIcon(siSpreadsheet));
    FSystemImages->Add(QStringLiteral("Help"), standard(QStyle::SP_DialogHelpButton));
    FSystemImages->Add(QStringLiteral("File"), standard(QStyle::SP_DialogSaveButton));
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
