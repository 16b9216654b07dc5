#include "Units/gui/fehTitleHeader.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/gui/GuiKL.h"

#include <QLabel>
#include <QResizeEvent>

namespace {

constexpr int LabelHeight = 22;
constexpr int LabelLeft = 8;
constexpr int LabelFontSize = 12;

}   // namespace

TTitleLabel::TTitleLabel(QWidget* AParent) : QFrame(AParent), FLabel(new QLabel(this))
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    setPalette(p);
    setMinimumHeight(PanelHeight);
    setMaximumHeight(PanelHeight);
    resize(width(), PanelHeight);
    QFont font = FLabel->font();
    font.setPointSize(LabelFontSize);
    font.setBold(true);
    FLabel->setFont(font);
    FLabel->setAutoFillBackground(true);
    FLabel->setText(TResourceStrings::Load(GuiKL::TitleDefault));
    FLabel->setGeometry(LabelLeft, (PanelHeight - LabelHeight) / 2, qMax(0, width() - 2 * LabelLeft), LabelHeight);
    ApplyColors();
}

void TTitleLabel::SetBackGroundColor(TColor Value)
{
    FBackGroundColor = Value;
    ApplyColors();
}

void TTitleLabel::SetTextColor(TColor Value)
{
    FTextColor = Value;
    ApplyColors();
}

QString TTitleLabel::TitleCaption() const
{
    return FLabel->text();
}

void TTitleLabel::SetTitleCaption(const QString& Value)
{
    if (FLabel->text() != Value)
        FLabel->setText(QLatin1Char(' ') + Trim(Value));
}

int TTitleLabel::TitleLabelLeft() const
{
    return FLabel->x();
}

void TTitleLabel::SetTitleLabelLeft(int Value)
{
    FLabel->move(Value, FLabel->y());
    FitLabel();
}

QString TTitleLabel::About() const
{
    return TResourceStrings::Load(GuiKL::TitleAbout);
}

void TTitleLabel::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    if (height() != PanelHeight)
        resize(width(), PanelHeight);
    FitLabel();
}

void TTitleLabel::FitLabel()
{
    FLabel->resize(qMax(0, width() - 2 * FLabel->x()), LabelHeight);
}

void TTitleLabel::ApplyColors()
{
    QPalette p = FLabel->palette();
    p.setColor(QPalette::Window, ColorToQColor(FBackGroundColor));
    p.setColor(QPalette::WindowText, ColorToQColor(FTextColor));
    FLabel->setPalette(p);
}
