#include "Units/shell/CanvasPanel.h"

#include "Platform/widgets/ImageList.h"
#include "Units/foundation/Win32CL.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

constexpr const char* PropActionComponent = "ActionComponent";
// Pictures are drawn only on screens with more colours than this.
constexpr int PaletteColorDepth = 8;

void SetActionComponent(QAction* AAction, QObject* AComponent)
{
    if (AAction)
        AAction->setProperty(PropActionComponent, QVariant::fromValue(AComponent));
}

}   // namespace

QObject* ActionComponent(const QAction* AAction)
{
    return AAction ? AAction->property(PropActionComponent).value<QObject*>() : nullptr;
}

TCanvasPanel::TCanvasPanel(QWidget* AOwner) : QWidget(AOwner), FColorDepth(TWin32CL::GetColorDepth())
{
    const QPalette palette = QApplication::palette();
    BackGroundNormal = palette.color(QPalette::ToolTipBase);
    BackGroundDown = palette.color(QPalette::Midlight);
    BackGroundDisabled = palette.color(QPalette::Button);
    BackGroundOver = BackGroundNormal;
    BackGroundOverDown = BackGroundDown;
    // The panel paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DefaultWidth, DefaultHeight);
}

TCanvasPanel::~TCanvasPanel()
{
    if (FAction && ActionComponent(FAction) == this)
        SetActionComponent(FAction, nullptr);
}

void TCanvasPanel::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Redraw();
}

void TCanvasPanel::SetDown(bool Value)
{
    if (Value == Down())
        return;
    FState = Value ? TButtonState::bsDown : TButtonState::bsNormal;
    Redraw();
}

void TCanvasPanel::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    FActive = Value;
    Redraw();
}

void TCanvasPanel::SetImageList(const TImageList* Value)
{
    FImageList = Value;
    Redraw();
}

void TCanvasPanel::SetGlyphIndex(int Value)
{
    FGlyphIndex = Value;
    Redraw();
}

void TCanvasPanel::SetAction(QAction* Value)
{
    if (FAction == Value)
        return;
    if (FAction) {
        disconnect(FAction, nullptr, this, nullptr);
        if (ActionComponent(FAction) == this)
            SetActionComponent(FAction, nullptr);
    }
    FAction = Value;
    FLinked.reset();
    if (FAction) {
        connect(FAction, &QAction::changed, this, &TCanvasPanel::ActionChanged);
        // The button that shows the action is the one its state is marked on, also when
        // the action runs from elsewhere.
        SetActionComponent(FAction, this);
        ActionChanged();
    }
}

void TCanvasPanel::ActionChanged()
{
    if (!FAction)
        return;
    // Only what changed on the action is passed on: a caption or state the button was
    // given after the link stays until the action's own changes.
    const TActionSnapshot now {FAction->text(), FAction->toolTip(), FAction->isEnabled(), FAction->isVisible()};
    const bool linking = !FLinked;
    if (linking || now.Text != FLinked->Text)
        SetCaption(now.Text);
    if (linking || now.Hint != FLinked->Hint)
        setToolTip(now.Hint);
    if (linking || now.Enabled != FLinked->Enabled)
        setEnabled(now.Enabled);
    if (linking || now.Visible != FLinked->Visible)
        setVisible(now.Visible);
    FLinked = now;
}

void TCanvasPanel::Redraw()
{
    update();
}

void TCanvasPanel::InternalClick()
{
    if (FAllowUp)
        FState = Down() ? TButtonState::bsNormal : TButtonState::bsDown;
    else if (!Down())
        FState = TButtonState::bsDown;
    DrawState(Down() ? TButtonState::bsMouseOverDown : TButtonState::bsMouseOver);
    emit MouseEntered();
}

void TCanvasPanel::Click()
{
    if (!isEnabled())
        return;
    InternalClick();
    emit Clicked();
    if (FAction) {
        SetActionComponent(FAction, this);
        FAction->trigger();
    }
}

void TCanvasPanel::mousePressEvent(QMouseEvent* AEvent)
{
    FPressed = AEvent->button() == Qt::LeftButton;
}

void TCanvasPanel::mouseReleaseEvent(QMouseEvent* AEvent)
{
    const bool click = FPressed && !FSkipRelease && AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint());
    FPressed = false;
    FSkipRelease = false;
    if (click)
        Click();
}

void TCanvasPanel::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !isEnabled())
        return;
    // The second press of a double click is no click of its own.
    FSkipRelease = true;
    InternalClick();
    emit DoubleClicked();
}

void TCanvasPanel::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    FMouseInside = true;
    DrawState(Down() ? TButtonState::bsMouseOverDown : TButtonState::bsMouseOver);
    emit MouseEntered();
}

void TCanvasPanel::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    FMouseInside = false;
    DrawState(FState);
    emit MouseLeft();
}

void TCanvasPanel::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange || AEvent->type() == QEvent::FontChange)
        Redraw();
}

void TCanvasPanel::DrawState(TButtonState AState)
{
    Render(AState);
    update();
}

void TCanvasPanel::Render(TButtonState AState)
{
    const int bufferHeight = BitmapNormal && BitmapNormal->height() > height() ? BitmapNormal->height() : height();
    if (FOffScreen.width() != width() || FOffScreen.height() != bufferHeight) {
        // A new size starts from the old picture, stretched, rather than from nothing.
        QPixmap resized(std::max(1, width()), std::max(1, bufferHeight));
        resized.fill(BackGroundNormal);
        if (!FOffScreen.isNull()) {
            QPainter copy(&resized);
            copy.drawPixmap(resized.rect(), FOffScreen);
        }
        FOffScreen = resized;
    }
    const bool over = FMouseInside;
    const QPixmap* picture;
    QColor background;
    QColor text;
    if (!isEnabled()) {
        picture = BitmapDisabled;
        background = BackGroundDisabled;
        text = TextColorDisabled;
    } else if (AState == TButtonState::bsMouseOver || (AState == TButtonState::bsNormal && over)) {
        picture = BitmapOver;
        background = BackGroundOver;
        text = TextColorNormal;
    } else if (AState == TButtonState::bsMouseOverDown || (AState == TButtonState::bsDown && over)) {
        picture = BitmapOverDown;
        background = BackGroundOverDown;
        text = TextColorDown;
    } else if (AState == TButtonState::bsNormal) {
        picture = BitmapNormal;
        background = BackGroundNormal;
        text = TextColorNormal;
    } else {
        picture = BitmapDown;
        background = BackGroundDown;
        text = TextColorDown;
    }

    QPainter painter(&FOffScreen);
    painter.setFont(font());
    if (FColorDepth > PaletteColorDepth) {
        // Without a picture of its own the look keeps what was drawn last.
        if (picture && !picture->isNull())
            painter.drawPixmap(FOffScreen.rect(), *picture);
    } else {
        painter.fillRect(FOffScreen.rect(), background);
    }
    const bool glyph = FGlyphIndex >= 0 && FImageList;
    if (glyph) {
        QPixmap icon = FImageList->Pixmap(FGlyphIndex);
        if (!icon.isNull()) {
            if (!isEnabled())
                icon = QIcon(icon).pixmap(icon.size(), QIcon::Disabled);
            const int iconHeight = FImageList->Pixmap(0).isNull() ? icon.height() : FImageList->Pixmap(0).height();
            painter.drawPixmap(GlyphLeft, (FOffScreen.height() - iconHeight) / 2, icon);
        }
    }
    if (FActive && ActiveIndicator && !ActiveIndicator->isNull())
        painter.drawPixmap(width() - ActiveIndicator->width() - 2,
                           (FOffScreen.height() - height()) / 2 + height() - ActiveIndicator->height() + 1, *ActiveIndicator);
    painter.setPen(text);
    const int x = glyph ? CaptionLeftWithGlyph : CaptionLeft;
    const int y = (FOffScreen.height() - CaptionHeight) / 2;
    painter.drawText(QRect(x, y, std::max(0, width() - x), FOffScreen.height() - y),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FCaption);
}

QImage TCanvasPanel::Shown() const
{
    return FOffScreen.copy(0, (FOffScreen.height() - height()) / 2, width(), height()).toImage();
}

void TCanvasPanel::paintEvent(QPaintEvent*)
{
    Render(FState);
    QPainter painter(this);
    painter.drawPixmap(0, 0, FOffScreen, 0, (FOffScreen.height() - height()) / 2, width(), height());
}
