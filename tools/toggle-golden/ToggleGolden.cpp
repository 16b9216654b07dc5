#include "tools/toggle-golden/ToggleGolden.h"

#include "Units/shell/SlideToggleComponent.h"

#include <QPainter>
#include <QWidget>

namespace togglegolden {

namespace {

// The look of the report windows' criteria toggles.
void ReportDesign(TSlideToggle& AToggle)
{
    AToggle.resize(187, 22);
    AToggle.SetCaptionXSpace(135);
    AToggle.SetButtonSize(25);
    AToggle.SetButtonAirGab(5);
    AToggle.SetBorderWidth(4);
    AToggle.SetRoundCornerSize(19);
}

struct TGoldenToggle {
    bool Report;
    TCheckBoxState State;
    bool Enabled;
    bool Visible;
};

constexpr TGoldenToggle Toggles[] = {
    {false, TCheckBoxState::cbUnchecked, true, true},  {false, TCheckBoxState::cbChecked, true, true},
    {false, TCheckBoxState::cbGrayed, true, true},     {false, TCheckBoxState::cbUnchecked, false, true},
    {false, TCheckBoxState::cbChecked, false, true},   {false, TCheckBoxState::cbGrayed, false, true},
    {false, TCheckBoxState::cbChecked, true, false},   {true, TCheckBoxState::cbUnchecked, true, true},
    {true, TCheckBoxState::cbChecked, true, true},     {true, TCheckBoxState::cbGrayed, true, true},
    {true, TCheckBoxState::cbChecked, false, true},
};

// A hidden toggle fills itself with its background colour: one that differs from white.
constexpr TColor HiddenBackground = 0xE0E0E0;
constexpr int Gap = 2;

}   // namespace

QString GoldenImagePath()
{
    return QStringLiteral(VELKADO_TOGGLE_GOLDEN_IMAGE);
}

QImage Render(const std::function<void(TSlideToggle&)>& AChange)
{
    QWidget parent;
    QList<QImage> pictures;
    for (const TGoldenToggle& g : Toggles) {
        TSlideToggle toggle(&parent);
        toggle.SetCaption(QString());
        if (g.Report)
            ReportDesign(toggle);
        toggle.SetAllowGrayed(true);
        toggle.SetState(g.State);
        toggle.SetEnabled(g.Enabled);
        toggle.SetBackGroundColor(HiddenBackground);
        toggle.SetVisible(g.Visible);
        if (AChange)
            AChange(toggle);
        pictures << toggle.Render();
    }
    int width = 0;
    int height = 0;
    for (const QImage& p : pictures) {
        width = qMax(width, p.width());
        height += p.height() + Gap;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    int y = 0;
    for (const QImage& p : pictures) {
        painter.drawImage(0, y, p);
        y += p.height() + Gap;
    }
    return image;
}

}   // namespace togglegolden
