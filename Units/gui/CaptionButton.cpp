#include "Units/gui/CaptionButton.h"

#include "Platform/gui/Graphics.h"
#include "Units/gui/CaptionBandCL.h"

#include <QEvent>
#include <algorithm>

namespace {

constexpr int SignPixelHeight = 11;
constexpr int ButtonMargin = 3;
const char* const ArrangerName = "TCaptionButton_Arranger";

// Keeps a form's caption buttons in place when the form changes size.
class TArranger : public QObject {
public:
    explicit TArranger(QWidget* AForm) : QObject(AForm), FForm(AForm)
    {
        setObjectName(QLatin1String(ArrangerName));
        AForm->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched == FForm && (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Show))
            TCaptionButton::Arrange(FForm);
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    QWidget* FForm;
};

}   // namespace

TCaptionButton::TCaptionButton(QWidget* AForm, int AOrder, const QString& ASign, const TResString& AHint,
                               int ASeparatorWidth)
    : QToolButton(AForm), FOrder(AOrder), FSeparatorWidth(ASeparatorWidth), FHint(AHint)
{
    setProperty(TCaptionBandCL::AboveCaptionBandProperty, true);
    setText(ASign);
    setToolTip(TResourceStrings::Load(FHint));
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    QFont sign(QStringLiteral("Arial"));
    sign.setPixelSize(SignPixelHeight);
    setFont(sign);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, ColorToQColor(clBtnText));
    setPalette(p);
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(*this);
    });
    if (!AForm->findChild<QObject*>(QLatin1String(ArrangerName), Qt::FindDirectChildrenOnly))
        new TArranger(AForm);
    raise();
}

void TCaptionButton::SetSeparatorWidth(int Value)
{
    FSeparatorWidth = Value;
    if (parentWidget())
        Arrange(parentWidget());
}

QList<TCaptionButton*> TCaptionButton::Buttons(QWidget* AForm)
{
    QList<TCaptionButton*> buttons = AForm->findChildren<TCaptionButton*>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TCaptionButton* a, const TCaptionButton* b) { return a->Order() < b->Order(); });
    return buttons;
}

void TCaptionButton::Arrange(QWidget* AForm)
{
    if (!AForm)
        return;
    QWidget* band = TCaptionBandCL::CaptionBand(AForm);
    if (!band) {
        TCaptionBandCL::DrawCaptionColor(AForm, clActiveCaption);
        band = TCaptionBandCL::CaptionBand(AForm);
    }
    const int bandHeight = TCaptionBandCL::CaptionBandHeight(AForm);
    const int size = qMax(8, bandHeight - 2 * ButtonMargin);
    // Right to left from the band's end, the last in order first.
    int right = AForm->width() - ButtonMargin;
    const QList<TCaptionButton*> buttons = Buttons(AForm);
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        TCaptionButton* button = *it;
        if (button->isHidden())
            continue;
        button->setGeometry(right - size, (bandHeight - size) / 2, size, size);
        button->raise();
        right -= size + button->SeparatorWidth() + 1;
    }
}

void TCaptionButton::changeEvent(QEvent* AEvent)
{
    QToolButton::changeEvent(AEvent);
    if (AEvent->type() == QEvent::LanguageChange)
        setToolTip(TResourceStrings::Load(FHint));
}

void TCaptionButton::showEvent(QShowEvent* AEvent)
{
    QToolButton::showEvent(AEvent);
    Arrange(parentWidget());
}

void TCaptionButton::hideEvent(QHideEvent* AEvent)
{
    QToolButton::hideEvent(AEvent);
    Arrange(parentWidget());
}
