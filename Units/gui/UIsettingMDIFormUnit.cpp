#include "Units/gui/UIsettingMDIFormUnit.h"

#include "Platform/widgets/DBTableView.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace {

bool HotelColors()
{
    return THotelSetupTX::SettingBool(TSetting::hsEnableHotelColor, 0);
}

QString CssColor(TColor AColor)
{
    return ColorToQColor(ColorToRGB(AColor)).name();
}

// A button that keeps the default colours takes the repository's default and pressed
// button styles.
void StyleButton(QPushButton* AButton, const TDMStyleRepository& ARepository)
{
    if (!AButton->styleSheet().isEmpty())
        return;
    const TcxStyle* normal = ARepository.Style(QStringLiteral("cxStyleButtonDefault"));
    const TcxStyle* pressed = ARepository.Style(QStringLiteral("cxStyleButtonPressed"));
    AButton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %1; "
                                          "padding: 3px 8px; }"
                                          "QPushButton:pressed { background-color: %3; color: %4; }")
                               .arg(CssColor(normal->Color), CssColor(normal->TextColor), CssColor(pressed->Color),
                                    CssColor(pressed->TextColor)));
}

// The header cell's borders go; the grid draws the rest.
void ClearBorders(QPainter&, TGridCellDraw& ACell)
{
    ACell.Borders = false;
}

// The cell's content as the grid draws it, framed in its own background colour.
void DrawFramedFooterCell(QPainter& APainter, TGridCellDraw& ACell)
{
    DrawGridCellContent(APainter, ACell);
    APainter.save();
    APainter.setPen(QPen(ACell.Color, 1));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(ACell.Bounds.adjusted(0, 0, -1, -1));
    APainter.restore();
    ACell.Done = true;
}

// The style sheet's even and odd rows and its header colours.
void ApplyColors(QAbstractItemView* AView, QWidget* AHeader, const TDMStyleRepository& ARepository)
{
    const TcxStyleSheet& sheet = ARepository.GetCxGridTableViewStyleSheet();
    const TcxStyle* even = ARepository.Style(sheet.ContentEven);
    const TcxStyle* odd = ARepository.Style(sheet.ContentOdd);
    AView->setAlternatingRowColors(true);
    QPalette p = AView->palette();
    p.setColor(QPalette::Base, ColorToQColor(ColorToRGB(even->Color)));
    p.setColor(QPalette::AlternateBase, ColorToQColor(ColorToRGB(odd->Color)));
    AView->setPalette(p);
    if (!AHeader)
        return;
    const TcxStyle* header = ARepository.Style(sheet.Header);
    QPalette h = AHeader->palette();
    h.setColor(QPalette::Button, ColorToQColor(ColorToRGB(header->Color)));
    h.setColor(QPalette::ButtonText, ColorToQColor(ColorToRGB(header->TextColor == clDefault ? clWhite : header->TextColor)));
    AHeader->setPalette(h);
}

}   // namespace

void TUIsettingMDIForm::Creating()
{
    if (!HotelColors()) {
        SetCaptionColorActive(true);
        SetCaptionColor(FixedCaptionColor);
    }
}

void TUIsettingMDIForm::SetCaptionColor(TColor Value)
{
    TUIsettingForm::SetCaptionColor(HotelColors() ? Value : FixedCaptionColor);
}

void TUIsettingMDIForm::ApplyModuleColors()
{
    TUIsettingForm::ApplyModuleColors();
    const TDMStyleRepository* repository = DMStyleRepository();
    if (!repository)
        return;
    for (QPushButton* button : findChildren<QPushButton*>())
        StyleButton(button, *repository);
    for (QTableView* view : findChildren<QTableView*>())
        ApplyStylesToTableView(view);
    for (TDBTableView* view : findChildren<TDBTableView*>())
        ApplyStylesToTableView(view);
}

void TUIsettingMDIForm::ApplyStylesToTableView(QTableView* AView)
{
    const TDMStyleRepository* repository = DMStyleRepository();
    if (!AView || !repository)
        return;
    const TcxStyleSheet& sheet = repository->GetCxGridTableViewStyleSheet();
    const TcxStyle* header = repository->Style(sheet.Header);
    AView->setGridStyle(Qt::SolidLine);
    ApplyColors(AView, nullptr, *repository);
    const QString headerCss = QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none; "
                                             "padding: 2px 4px; }")
                                  .arg(CssColor(header->Color),
                                       CssColor(header->TextColor == clDefault ? clWhite : header->TextColor));
    AView->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(CssColor(clBtnFace)) + headerCss);
    AView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TUIsettingMDIForm::ApplyStylesToTableView(TDBTableView* AView)
{
    const TDMStyleRepository* repository = DMStyleRepository();
    if (!AView || !repository)
        return;
    if (auto* banded = qobject_cast<TDBBandedTableView*>(AView)) {
        if (!banded->OnCustomDrawBandHeader())
            banded->SetOnCustomDrawBandHeader(ClearBorders);
        for (int band = 0; band < banded->BandCount(); ++band)
            banded->SetBandAlignment(band, Qt::AlignLeft);
        banded->SetGridLineColor(ColorToQColor(ColorToRGB(clBtnFace)));
    }
    if (!AView->OnCustomDrawColumnHeader)
        AView->OnCustomDrawColumnHeader = ClearBorders;
    if (!AView->OnCustomDrawFooterCell)
        AView->OnCustomDrawFooterCell = DrawFramedFooterCell;
    ApplyColors(AView, AView->header(), *repository);
    AView->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AView->viewport()->update();
}
