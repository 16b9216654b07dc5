#include "Units/gui/UIsettingMDIFormUnit.h"

#include "Units/gui/StyleRepositoryDM.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHeaderView>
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
}

void TUIsettingMDIForm::ApplyStylesToTableView(QTableView* AView)
{
    const TDMStyleRepository* repository = DMStyleRepository();
    if (!AView || !repository)
        return;
    const TcxStyleSheet& sheet = repository->GetCxGridTableViewStyleSheet();
    const TcxStyle* header = repository->Style(sheet.Header);
    const TcxStyle* even = repository->Style(sheet.ContentEven);
    const TcxStyle* odd = repository->Style(sheet.ContentOdd);
    AView->setGridStyle(Qt::SolidLine);
    AView->setAlternatingRowColors(true);
    QPalette p = AView->palette();
    p.setColor(QPalette::Base, ColorToQColor(ColorToRGB(even->Color)));
    p.setColor(QPalette::AlternateBase, ColorToQColor(ColorToRGB(odd->Color)));
    AView->setPalette(p);
    const QString headerCss = QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none; "
                                             "padding: 2px 4px; }")
                                  .arg(CssColor(header->Color),
                                       CssColor(header->TextColor == clDefault ? clWhite : header->TextColor));
    AView->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(CssColor(clBtnFace)) + headerCss);
    AView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
