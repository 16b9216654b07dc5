#include "Units/shell/TopBar.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The animation's frame interval and the pause between two held-down steps.
constexpr int FrameMs = 5;
// The caption's inset from the button's top left.
constexpr int CaptionInset = 3;
// The module theme's defaults and the Exit button's colours.
const QColor ThemeGrey(128, 128, 128);
const QColor ExitNormal(68, 78, 105);
const QColor ExitHot(102, 117, 155);
const QColor ExitPressed(85, 98, 130);
constexpr double HotLightening = 0.2;
constexpr double SelectedLightening = 0.1;
constexpr double LighteningLimit = 0.75;
constexpr double SaturationRaise = 0.2;

double Clamp01(double AValue)
{
    return std::clamp(AValue, 0.0, 1.0);
}

}   // namespace

TVelkadoModuleTheme TVelkadoModuleTheme::Defaults()
{
    const QPalette palette = QApplication::palette();
    TVelkadoModuleTheme theme;
    theme.ColorBase = ThemeGrey;
    theme.ColorBaseText = Qt::white;
    theme.ColorHot = palette.color(QPalette::Highlight);
    theme.ColorHotText = palette.color(QPalette::HighlightedText);
    theme.ColorSelected = palette.color(QPalette::Link);
    theme.ColorSelectedText = palette.color(QPalette::HighlightedText);
    theme.ColorWindow = palette.color(QPalette::Window);
    return theme;
}

TThemeLightening ThemeLightening(double ALightness)
{
    if (ALightness + HotLightening < LighteningLimit)
        return {HotLightening, SelectedLightening};
    const double factor = (LighteningLimit - ALightness) / HotLightening;
    return {HotLightening * factor, SelectedLightening * factor};
}

QColor LightenedThemeColor(const QColor& ABase, double ALightening)
{
    float h = 0, s = 0, l = 0;
    ABase.getHslF(&h, &s, &l);
    return QColor::fromHslF(std::max(0.0f, h), float(Clamp01(s + SaturationRaise)), float(Clamp01(l + ALightening)));
}

// --- TTopBarButton

TTopBarButton::TTopBarButton(QWidget* AParent) : QToolButton(AParent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFixedHeight(TTopBar::BarHeight);
    DefaultColor = ThemeGrey;
    DefaultTextColor = Qt::white;
}

void TTopBarButton::CopyColors(const TTopBarButton& AFrom)
{
    DefaultColor = AFrom.DefaultColor;
    DefaultTextColor = AFrom.DefaultTextColor;
    HotColor = AFrom.HotColor;
    HotTextColor = AFrom.HotTextColor;
    PressedColor = AFrom.PressedColor;
    PressedTextColor = AFrom.PressedTextColor;
    update();
}

void TTopBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor back = DefaultColor;
    QColor text = DefaultTextColor;
    if (!isEnabled()) {
        back = DefaultColor.lighter(130);
    } else if (isDown() || isChecked()) {
        back = PressedColor.value_or(DefaultColor.darker(115));
        text = PressedTextColor.value_or(DefaultTextColor);
    } else if (underMouse()) {
        back = HotColor.value_or(DefaultColor.lighter(115));
        text = HotTextColor.value_or(DefaultTextColor);
    }
    painter.fillRect(rect(), back);
    QRect captionRect = rect().adjusted(CaptionInset, CaptionInset, 0, 0);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect glyph(width() - size.width() - CaptionInset, (height() - size.height()) / 2, size.width(),
                          size.height());
        icon().paint(&painter, glyph, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        captionRect.setRight(glyph.left() - 1);
    }
    if (!text.isValid() || this->text().isEmpty() || toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    painter.setPen(isEnabled() ? text : text.darker(150));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic | Qt::TextWordWrap,
                     this->text());
}

// --- TTopBar

TTopBar::TTopBar(QAction* AExit, QWidget* AParent)
    : QWidget(AParent),
      FScrollLeft(new QAction(this)),
      FScrollRight(new QAction(this)),
      FButtonLeft(new TTopBarButton(this)),
      FButtonRight(new TTopBarButton(this)),
      FButtonExit(new TTopBarButton(this)),
      FPanel(new QWidget(this)),
      FRow(new QWidget(FPanel)),
      FAnimation(new QVariantAnimation(this)),
      FHoldTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("LayoutControlTopBar"));
    setFixedHeight(BarHeight);
    setVisible(false);
    FScrollLeft->setObjectName(QStringLiteral("ActionScrollLeft"));
    FScrollLeft->setToolTip(tr("Scroll buttons right"));
    FScrollLeft->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    FScrollRight->setObjectName(QStringLiteral("ActionScrollRight"));
    FScrollRight->setToolTip(tr("Scroll buttons left"));
    FScrollRight->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(FScrollLeft, &QAction::triggered, this, &TTopBar::ScrollLeftExecute);
    connect(FScrollRight, &QAction::triggered, this, &TTopBar::ScrollRightExecute);

    for (TTopBarButton* button : {FButtonLeft, FButtonRight}) {
        button->setFixedWidth(ScrollButtonWidth);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->installEventFilter(this);
        button->setVisible(false);
    }
    FButtonLeft->setObjectName(QStringLiteral("ButtonScrollLeft"));
    FButtonLeft->setDefaultAction(FScrollLeft);
    FButtonRight->setObjectName(QStringLiteral("ButtonScrollRight"));
    FButtonRight->setDefaultAction(FScrollRight);

    FButtonExit->setObjectName(QStringLiteral("ButtonExit"));
    FButtonExit->setFixedWidth(ExitButtonWidth);
    FButtonExit->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FButtonExit->setIconSize(QSize(32, 32));
    FButtonExit->setDefaultAction(AExit);
    FButtonExit->DefaultColor = ExitNormal;
    FButtonExit->DefaultTextColor = Qt::white;
    FButtonExit->HotColor = ExitHot;
    FButtonExit->PressedColor = ExitPressed;

    FPanel->setObjectName(QStringLiteral("PanelTopBarButtons"));
    FPanel->setAutoFillBackground(true);
    QPalette white = FPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    FPanel->setPalette(white);
    FPanel->setFixedHeight(BarHeight);
    FRow->setObjectName(QStringLiteral("LayoutControlButtons"));
    auto* rowLayout = new QHBoxLayout(FRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(ItemOffset);
    rowLayout->setSizeConstraint(QLayout::SetFixedSize);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ItemOffset);
    layout->addWidget(FButtonLeft);
    layout->addWidget(FPanel, 1);
    layout->addWidget(FButtonRight);
    layout->addWidget(FButtonExit);

    FAnimation->setStartValue(0.0);
    FAnimation->setEndValue(1.0);
    FHoldTimer->setSingleShot(true);
    connect(FHoldTimer, &QTimer::timeout, this, &TTopBar::HoldScroll);
    UpdateScrollActions();
}

TTopBarButton* TTopBar::AddButton(QAction* AAction)
{
    auto* button = new TTopBarButton(FRow);
    button->setDefaultAction(AAction);
    button->setIconSize(QSize(32, 32));
    FRow->layout()->addWidget(button);
    if (!Buttons().empty() && Buttons().front() != button)
        button->CopyColors(*Buttons().front());
    FRow->adjustSize();
    UpdateBar();
    return button;
}

std::vector<TTopBarButton*> TTopBar::Buttons() const
{
    std::vector<TTopBarButton*> buttons;
    const QLayout* layout = FRow->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto* button = qobject_cast<TTopBarButton*>(layout->itemAt(i)->widget()))
            buttons.push_back(button);
    return buttons;
}

bool TTopBar::SetActionButtonVisible(QAction* AAction, bool AVisible)
{
    for (TTopBarButton* button : Buttons()) {
        if (button->defaultAction() != AAction)
            continue;
        AAction->setVisible(AVisible);
        button->setVisible(AVisible);
        FRow->adjustSize();
        UpdateBar();
        return true;
    }
    return false;
}

void TTopBar::LockUpdate()
{
    ++FLock;
}

void TTopBar::UnlockUpdate()
{
    if (FLock > 0 && --FLock == 0 && FUpdatePending)
        CarryOutUpdate();
}

void TTopBar::UpdateBar()
{
    LockUpdate();
    FUpdatePending = true;
    UnlockUpdate();
}

void TTopBar::CarryOutUpdate()
{
    if (!isVisible())
        return;
    FUpdatePending = false;
    FRow->adjustSize();
    int available = width();
    if (FButtonExit->isVisible())
        available -= FButtonExit->width() + ItemOffset;
    const bool scroll = FRow->width() > available;
    FButtonLeft->setVisible(scroll);
    FButtonRight->setVisible(scroll);
    // The layout gives the panel its new width at once, so the row's bounds hold now.
    if (layout())
        layout()->activate();
    FRow->move(std::clamp(Position(), std::min(0, RightBound()), 0), 0);
    UpdateScrollActions();
}

bool TTopBar::ScrollButtonsVisible() const
{
    return FButtonLeft->isVisible();
}

int TTopBar::Position() const
{
    return FRow->x();
}

int TTopBar::TargetPosition() const
{
    return Animating() ? FTarget : Position();
}

int TTopBar::Step() const
{
    int first = -1;
    for (TTopBarButton* button : Buttons()) {
        if (!button->isVisible())
            continue;
        if (first < 0)
            first = button->x();
        else
            return button->x() - first;
    }
    return 0;
}

int TTopBar::RightBound() const
{
    return FPanel->width() - FRow->width();
}

bool TTopBar::CanScrollLeft() const
{
    return Step() > 0 && TargetPosition() < 0;
}

bool TTopBar::CanScrollRight() const
{
    return Step() > 0 && RightBound() < TargetPosition();
}

void TTopBar::UpdateScrollActions()
{
    FScrollLeft->setEnabled(CanScrollLeft());
    FScrollRight->setEnabled(CanScrollRight());
}

bool TTopBar::Animating() const
{
    return FAnimation->state() == QAbstractAnimation::Running;
}

void TTopBar::MoveRow(int ATarget, int ADurationMs, bool AEaseOutBack)
{
    const int target = std::clamp(ATarget, std::min(0, RightBound()), 0);
    const int start = Position();
    FTarget = target;
    FAnimation->stop();
    FAnimation->disconnect(this);
    if (ADurationMs <= 0 || target == start) {
        FRow->move(target, 0);
        UpdateScrollActions();
        return;
    }
    FAnimation->setDuration(ADurationMs);
    FAnimation->setEasingCurve(AEaseOutBack ? QEasingCurve::OutBack : QEasingCurve::Linear);
    connect(FAnimation, &QVariantAnimation::valueChanged, this, [this, start, target](const QVariant& AValue) {
        const int left = start + int((target - start) * AValue.toDouble());
        if (left != FRow->x())
            FRow->move(left, 0);
    });
    connect(FAnimation, &QVariantAnimation::finished, this, [this, target] {
        FRow->move(target, 0);
        UpdateScrollActions();
    });
    FAnimation->start();
}

void TTopBar::ScrollLeftExecute()
{
    const int step = Step();
    if (step > 0)
        MoveRow(std::min(0, TargetPosition() + StepsPerScroll * step), StepsPerScroll * step, true);
}

void TTopBar::ScrollRightExecute()
{
    const int step = Step();
    if (step > 0)
        MoveRow(std::max(RightBound(), TargetPosition() - StepsPerScroll * step), StepsPerScroll * step, true);
}

void TTopBar::HoldScroll()
{
    if (!FHeldButton || !FHeldButton->isDown())
        return;
    FHolding = true;
    const int step = Step();
    const bool left = FHeldButton == FButtonLeft;
    if (step <= 0 || (left ? !CanScrollLeft() : !CanScrollRight()))
        return;
    MoveRow(left ? std::min(0, TargetPosition() + step) : std::max(RightBound(), TargetPosition() - step), step, false);
    FHoldTimer->start(step + FrameMs);
}

bool TTopBar::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* button = qobject_cast<TTopBarButton*>(AWatched);
    if (!button || (button != FButtonLeft && button != FButtonRight))
        return QWidget::eventFilter(AWatched, AEvent);
    auto* mouse = dynamic_cast<QMouseEvent*>(AEvent);
    // Left press and hold scrolls step by step; a short click runs the action.
    if (mouse && mouse->button() == Qt::LeftButton && AEvent->type() == QEvent::MouseButtonPress) {
        button->setDown(true);
        FHeldButton = button;
        FHolding = false;
        FHoldTimer->start(HoldDelayMs);
        return true;
    }
    if (mouse && mouse->button() == Qt::LeftButton && AEvent->type() == QEvent::MouseButtonRelease) {
        button->setDown(false);
        FHoldTimer->stop();
        const bool held = FHolding;
        FHolding = false;
        FHeldButton = nullptr;
        if (!held && button->rect().contains(mouse->position().toPoint()) && button->defaultAction()->isEnabled())
            button->defaultAction()->trigger();
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TTopBar::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    UpdateBar();
}

void TTopBar::wheelEvent(QWheelEvent* AEvent)
{
    const int step = Step();
    const int delta = AEvent->angleDelta().y();
    if (step > 0 && delta > 0 && FButtonLeft->isVisible() && CanScrollLeft()) {
        MoveRow(std::min(0, TargetPosition() + step), step, false);
        AEvent->accept();
        return;
    }
    if (step > 0 && delta < 0 && FButtonRight->isVisible() && CanScrollRight()) {
        MoveRow(std::max(RightBound(), TargetPosition() - step), step, false);
        AEvent->accept();
        return;
    }
    AEvent->ignore();
}

void TTopBar::ApplyTheme(TVelkadoModuleTheme& ATheme, const QColor& AModuleColor, const QColor& AModuleTextColor)
{
    ATheme.ColorWindow = Qt::white;
    setVisible(true);
    setFont(QApplication::font("QMenu"));
    const std::vector<TTopBarButton*> buttons = Buttons();
    if (buttons.empty())
        return;
    TTopBarButton* first = buttons.front();
    ATheme.ColorBase = AModuleColor;
    ATheme.ColorBaseText = AModuleTextColor;
    first->DefaultColor = AModuleColor;
    first->DefaultTextColor = AModuleTextColor;
    if (first->HotColor) {
        ATheme.ColorHot = *first->HotColor;
        if (first->HotTextColor)
            ATheme.ColorHotText = *first->HotTextColor;
    }
    if (first->PressedColor) {
        ATheme.ColorSelected = *first->PressedColor;
        if (first->PressedTextColor)
            ATheme.ColorSelectedText = *first->PressedTextColor;
    }
    if (AModuleColor.isValid()) {
        const TThemeLightening lightening = ThemeLightening(AModuleColor.lightnessF());
        if (!first->HotColor) {
            ATheme.ColorHot = LightenedThemeColor(AModuleColor, lightening.Hot);
            first->HotColor = ATheme.ColorHot;
        }
        if (!first->PressedColor) {
            ATheme.ColorSelected = LightenedThemeColor(AModuleColor, lightening.Selected);
            first->PressedColor = ATheme.ColorSelected;
        }
    }
    first->update();
    for (std::size_t i = 1; i < buttons.size(); ++i)
        buttons[i]->CopyColors(*first);
    FButtonLeft->CopyColors(*first);
    FButtonRight->CopyColors(*first);
}
