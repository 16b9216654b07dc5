#include "Units/shell/SpeedButtonPanel.h"

#include "Units/foundation/ColorCL.h"

#include <QButtonGroup>
#include <QIcon>
#include <QToolButton>

namespace {

const QString PictureFolder = QStringLiteral(":/shell/");

}   // namespace

TSpeedButtonPanel::TSpeedButtonPanel(QWidget* AOwner) : QFrame(AOwner)
{
    if (AOwner && qobject_cast<QFrame*>(AOwner))
        setFont(AOwner->font());
    FGroup = new QButtonGroup(this);
    FGroup->setExclusive(true);
    FRepeat.setInterval(RepeatFirst);
    connect(&FRepeat, &QTimer::timeout, this, [this] {
        if (FRepeatAction)
            (this->*FRepeatAction)();
    });
}

TSpeedButtonPanel::~TSpeedButtonPanel() = default;

QToolButton* TSpeedButtonPanel::MakeScrollButton(const QString& AName, const QString& APicture,
                                                 void (TSpeedButtonPanel::*AAction)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(AName);
    button->setIcon(QIcon(PictureFolder + APicture + QStringLiteral(".png")));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid palette(mid); }"
                                         "QToolButton:hover, QToolButton:pressed { background-color: %2; }"
                                         "QToolButton:disabled { background-color: palette(button); }")
                              .arg(ColorToQColor(clWhite).name(), ColorToQColor(HotColor).name()));
    // Holding the button repeats; a click scrolls once.
    connect(button, &QToolButton::pressed, this, [this, AAction] {
        FRepeatAction = AAction;
        FRepeat.start(RepeatFirst);
    });
    connect(button, &QToolButton::released, this, [this] { FRepeat.stop(); });
    connect(button, &QToolButton::clicked, this, [this, AAction] { (this->*AAction)(); });
    button->show();
    return button;
}

void TSpeedButtonPanel::Initialize(int ALeft, int ATop, int AWidth, int AHeight)
{
    setGeometry(ALeft, ATop, AWidth, AHeight);
    if (!FScrollUp) {
        FScrollUp = MakeScrollButton(QStringLiteral("ScrollUp"), QStringLiteral("ScrollUp"), &TSpeedButtonPanel::ScrollUp);
        FScrollPageUp = MakeScrollButton(QStringLiteral("ScrollPageUp"), QStringLiteral("ScrollPageUp"),
                                         &TSpeedButtonPanel::ScrollPageUp);
        FScrollDown = MakeScrollButton(QStringLiteral("ScrollDown"), QStringLiteral("ScrollDown"),
                                       &TSpeedButtonPanel::ScrollDown);
        FScrollPageDown = MakeScrollButton(QStringLiteral("ScrollPageDown"), QStringLiteral("ScrollPageDown"),
                                           &TSpeedButtonPanel::ScrollPageDown);
    }
    if (!FInner) {
        FInner = new QWidget(this);
        FInner->setObjectName(QStringLiteral("ButtonPanel"));
        FInner->setFont(font());
    }
    FInner->setGeometry(0, FScrollHeight, AWidth, qMax(0, AHeight - 2 * FScrollHeight));
    FInner->setVisible(FScrollMode == TScrollMode::scrStatic);
    for (TColorSpeedButton* button : FButtons)
        button->setParent(ButtonParent());
    PlaceScrollButtons();
    ArrangeButtons();
}

QWidget* TSpeedButtonPanel::ButtonParent() const
{
    return FScrollMode == TScrollMode::scrStatic && FInner ? FInner : const_cast<TSpeedButtonPanel*>(this);
}

TColorSpeedButton* TSpeedButtonPanel::AddButton(const QString& ACaption, int ATag, const QString& AHint, TColor AColor)
{
    auto* button = new TColorSpeedButton(ButtonParent());
    button->setText(ACaption);
    button->setProperty("Tag", ATag);
    button->setToolTip(AHint);
    button->setFont(font());
    button->setFocusPolicy(Qt::NoFocus);
    button->move(0, 0);
    button->resize(ButtonParent()->width(), button->height());
    if (FUseActiveButton) {
        button->setCheckable(true);
        FGroup->addButton(button);
    }
    TColor face = clWhite;
    TColor faceText = clWindowText;
    if (FColorBgPaint && AColor != clNone) {
        face = AColor;
        faceText = TColorCL::GetContrastingColor(AColor);
    }
    button->SetFaceColors(face, faceText, HotColor, clWhite);
    button->SetColor(AColor);
    connect(button, &QToolButton::clicked, this, [this, button] { ButtonClick(button); });
    FButtons.Add(button);
    button->show();
    ArrangeButtons();
    return button;
}

void TSpeedButtonPanel::ButtonClick(TColorSpeedButton* AButton)
{
    if (!ClickProc)
        return;
    if (FUseActiveButton && FActiveButton != AButton) {
        FPrevActiveButton = FActiveButton;
        FActiveButton = AButton;
    }
    ClickProc(AButton);
}

void TSpeedButtonPanel::ClearButtons()
{
    for (TColorSpeedButton* button : FButtons) {
        FGroup->removeButton(button);
        delete button;
    }
    FButtons.clear();
    FScrollIndex = 0;
    FActiveButton = nullptr;
    FPrevActiveButton = nullptr;
    if (FScrollUp)
        PlaceScrollButtons();
}

void TSpeedButtonPanel::ResetButtons()
{
    if (FActiveButton) {
        // An exclusive group keeps one button down: release it outside the group.
        FGroup->setExclusive(false);
        FActiveButton->setChecked(false);
        FGroup->setExclusive(true);
    }
    FActiveButton = nullptr;
}

void TSpeedButtonPanel::UpdateBtnHeightAndFont(int LButtonHeight, const QFont& LFont)
{
    const QFont& own = font();
    if (LButtonHeight == FButtonHeight && LFont.family() == own.family() && LFont.pointSize() == own.pointSize() &&
        LFont.bold() == own.bold() && LFont.italic() == own.italic() && LFont.underline() == own.underline() &&
        LFont.strikeOut() == own.strikeOut())
        return;
    SetButtonHeight(LButtonHeight);
    setFont(LFont);
    if (FInner)
        FInner->setFont(LFont);
    FButtonHeightOrFontChanged = true;
    ArrangeButtons();
}

void TSpeedButtonPanel::SetArrangeMode(TButtonArrangeMode Value)
{
    FArrangeMode = Value;
    ArrangeButtons();
}

void TSpeedButtonPanel::SetScrollMode(TScrollMode Value)
{
    FScrollMode = Value;
    if (FInner) {
        FInner->setVisible(FScrollMode == TScrollMode::scrStatic);
        for (TColorSpeedButton* button : FButtons)
            button->setParent(ButtonParent()), button->show();
    }
    ArrangeButtons();
}

void TSpeedButtonPanel::SetScrollStateMode(TScrollStateMode Value)
{
    FScrollStateMode = Value;
    if (FScrollUp)
        UpdateScrollStates();
}

void TSpeedButtonPanel::SetButtonHeight(int Value)
{
    FButtonHeight = Value;
    FArrangeMode = TButtonArrangeMode::arBtnSize;
    ArrangeButtons();
}

void TSpeedButtonPanel::SetButtonCount(int Value)
{
    FButtonCount = Value;
    FArrangeMode = TButtonArrangeMode::arBtnCount;
    ArrangeButtons();
}

void TSpeedButtonPanel::SetDynamicUpdate(bool Value)
{
    FDynamicUpdate = Value;
    ArrangeButtons();
}

void TSpeedButtonPanel::ArrangeButtons()
{
    if (!FDynamicUpdate || FButtons.isEmpty())
        return;
    int available = ButtonParent()->height();
    if (FScrollMode == TScrollMode::scrDynamic)
        available -= 2 * FScrollHeight;
    if (FArrangeMode == TButtonArrangeMode::arBtnCount) {
        if (FButtonCount < 1)
            FArrangeMode = TButtonArrangeMode::arDynamic;
        else
            FButtonHeight = available / FButtonCount;
    }
    if (FArrangeMode == TButtonArrangeMode::arDynamic) {
        FButtonCount = int(FButtons.size());
        FButtonHeight = available / FButtonCount;
        FArrangeMode = TButtonArrangeMode::arBtnSize;
    } else if (FArrangeMode == TButtonArrangeMode::arBtnSize) {
        FButtonCount = FButtonHeight > 0 ? available / FButtonHeight : 0;
    }
    if (FScrollMode != TScrollMode::scrNone && FScrollUp)
        PlaceScrollButtons();
    PlaceButtons();
}

// The content stands scrolled by whole buttons: the first visible one is the scroll index.
void TSpeedButtonPanel::PlaceButtons()
{
    const int start = FScrollMode == TScrollMode::scrDynamic ? FScrollHeight : 0;
    const int width = ButtonParent()->width();
    for (int i = 0; i < FButtons.size(); ++i) {
        TColorSpeedButton* button = FButtons.at(i);
        button->setGeometry(0, start + (i - FScrollIndex) * FButtonHeight, width, FButtonHeight);
        button->setFont(font());
    }
}

void TSpeedButtonPanel::PlaceScrollButtons()
{
    if (!FScrollUp)
        return;
    const int w2 = width() / 2;
    const int bottom = height() - FScrollHeight;
    FScrollUp->setGeometry(0, 0, w2, FScrollHeight);
    FScrollPageUp->setGeometry(w2, 0, width() - w2, FScrollHeight);
    FScrollDown->setGeometry(0, bottom, w2, FScrollHeight);
    FScrollPageDown->setGeometry(w2, bottom, width() - w2, FScrollHeight);
    for (QToolButton* button : {FScrollUp, FScrollPageUp, FScrollDown, FScrollPageDown}) {
        button->setVisible(FScrollMode != TScrollMode::scrNone);
        button->raise();
    }
    UpdateScrollStates();
}

void TSpeedButtonPanel::UpdateScrollStates()
{
    const int s = FScrollIndex;
    const int n = FButtonCount;
    const int count = int(FButtons.size());
    const bool perRecord = FScrollStateMode == TScrollStateMode::ssmPerRecord;
    if (s < n) {
        FScrollPageUp->setEnabled(perRecord);
        if (s > 0) {
            FScrollUp->setEnabled(true);
        } else {
            FRepeat.stop();
            FScrollUp->setEnabled(false);
            FScrollPageUp->setEnabled(false);
        }
    } else {
        FScrollUp->setEnabled(true);
        FScrollPageUp->setEnabled(true);
    }
    if (count >= s + 2 * n) {
        FScrollDown->setEnabled(true);
        FScrollPageDown->setEnabled(true);
    } else {
        FScrollPageDown->setEnabled(perRecord);
        if (count < s + n + 1) {
            FRepeat.stop();
            FScrollDown->setEnabled(false);
            FScrollPageDown->setEnabled(false);
        } else {
            FScrollDown->setEnabled(true);
        }
    }
}

void TSpeedButtonPanel::Scrolled()
{
    PlaceButtons();
    PlaceScrollButtons();
    FRepeat.setInterval(RepeatNext);
}

void TSpeedButtonPanel::ScrollUp()
{
    if (FOneRow && FScrollIndex < 1)
        return;
    // The first button never scrolls below the top: there is nothing above it.
    if (FScrollIndex > 0)
        --FScrollIndex;
    Scrolled();
}

void TSpeedButtonPanel::ScrollPageUp()
{
    FScrollIndex -= qMin(FScrollIndex, FButtonCount);
    Scrolled();
}

void TSpeedButtonPanel::ScrollDown()
{
    if (FOneRow && FScrollIndex + FButtonCount >= FButtons.size())
        return;
    ++FScrollIndex;
    Scrolled();
}

void TSpeedButtonPanel::ScrollPageDown()
{
    const int count = int(FButtons.size());
    const int k = count < FScrollIndex + 2 * FButtonCount ? count - FScrollIndex - FButtonCount : FButtonCount;
    FScrollIndex += qMax(0, k);
    Scrolled();
}

void TSpeedButtonPanel::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    if (FInner)
        FInner->setGeometry(0, FScrollHeight, width(), qMax(0, height() - 2 * FScrollHeight));
    PlaceScrollButtons();
    ArrangeButtons();
}
