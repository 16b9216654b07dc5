#include "Units/shell/ControlCL.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/ImageList.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/schema/DataClasses.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/login/LoginSMX.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString ControlClassName = QStringLiteral("TControlCL");
// A caption is never padded beyond this many characters, whatever the bar's width.
constexpr int MaxPaddedCaption = 1000;

// The key code of a key event, as HasKeyDown counts it; 0 for a key it does not know.
int KeyCode(int AQtKey)
{
    if ((AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) || (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9))
        return AQtKey;
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24)
        return TControlCL::VK_F1 + (AQtKey - Qt::Key_F1);
    switch (AQtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TControlCL::VK_RETURN;
    case Qt::Key_Escape:
        return TControlCL::VK_ESCAPE;
    case Qt::Key_Space:
        return TControlCL::VK_SPACE;
    default:
        return 0;
    }
}

// The keys held down, as the program's key events tell.
class TKeyTracker : public QObject {
public:
    // The application's tracker, made with the first question; it goes with the application.
    static TKeyTracker& Instance()
    {
        static QPointer<TKeyTracker> tracker;
        if (!tracker) {
            tracker = new TKeyTracker;
            tracker->setParent(qApp);
            qApp->installEventFilter(tracker);
        }
        return *tracker;
    }
    bool Down(int ACode) const { return FDown.contains(ACode); }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(AEvent);
            if (const int code = KeyCode(key->key()); code != 0 && !key->isAutoRepeat()) {
                if (AEvent->type() == QEvent::KeyPress)
                    FDown.insert(code);
                else
                    FDown.remove(code);
            }
        } else if (AEvent->type() == QEvent::ApplicationDeactivate) {
            // Released elsewhere, the keys' releases never reach the program.
            FDown.clear();
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    QSet<int> FDown;
};

// The mask "0" or "0.00…" for that many decimals.
QString PlainAmountFormat(int ADecimals)
{
    return ADecimals > 0 ? QStringLiteral("0.") + QString(ADecimals, QLatin1Char('0')) : QStringLiteral("0");
}

// The amount rounded to ADecimals places, halves to even.
Currency RoundedAmount(Currency AValue, int ADecimals)
{
    int places = std::max(0, ADecimals);
    int64_t factor = 1;
    for (int i = places; i < 4; ++i)
        factor *= 10;
    if (factor == 1)
        return AValue;
    const int64_t raw = AValue.Raw();
    int64_t quotient = raw / factor;
    const int64_t remainder = raw % factor;
    const int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > factor || (twice == factor && quotient % 2 != 0))
        quotient += raw < 0 ? -1 : 1;
    return Currency::FromRaw(quotient * factor);
}

QList<QToolButton*> VisibleButtons(const QToolBar* AToolbar)
{
    QList<QToolButton*> buttons;
    for (QAction* action : AToolbar->actions())
        if (!action->isSeparator() && action->isVisible())
            // The bar hides buttons that do not fit; their actions say what is shown.
            if (auto* button = qobject_cast<QToolButton*>(AToolbar->widgetForAction(action)))
                buttons << button;
    return buttons;
}

bool IsPanel(const QWidget* AWidget)
{
    const QString cls = QString::fromLatin1(AWidget->metaObject()->className());
    return cls == u"QWidget" || cls == u"QFrame";
}

}   // namespace

void TControlCL::ValidateEdit(QLineEdit* Edit, const TSysCharSet& ValidChars)
{
    QString text = Edit->text();
    text.removeIf([&ValidChars](QChar c) { return !ValidChars.Contains(c); });
    Edit->setText(text);
    Edit->setCursorPosition(int(text.size()));
}

void TControlCL::FormatCurrencyEditBoxOnEnter(QLineEdit* AnEditBox, int Decimals)
{
    const QString format = PlainAmountFormat(Decimals);
    try {
        AnEditBox->setText(FormatCurr(format, TString::ToCurr(AnEditBox->text())));
    } catch (const Exception&) {
        AnEditBox->setText(FormatCurr(format, Currency(0)));
    }
    AnEditBox->selectAll();
}

void TControlCL::FormatCurrencyEditBoxOnExit(QLineEdit* AnEditBox, int Decimals, const QString& AFormat)
{
    try {
        AnEditBox->setText(FormatCurr(AFormat, RoundedAmount(TString::ToCurr(AnEditBox->text()), Decimals)));
    } catch (const Exception&) {
        AnEditBox->setText(FormatCurr(AFormat, Currency(0)));
    }
}

bool TControlCL::HasKeyDown(int AKey)
{
    switch (AKey) {
    case VK_LBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    case VK_RBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    case VK_MBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
    case VK_SHIFT:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    case VK_CONTROL:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    case VK_MENU:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    default:
        return TKeyTracker::Instance().Down(AKey);
    }
}

void TControlCL::MaskChars(QWidget* AControl, bool AHide)
{
    auto* edit = qobject_cast<QLineEdit*>(AControl);
    if (!edit)
        return;
    edit->setReadOnly(AHide);
    edit->setEchoMode(AHide ? QLineEdit::Password : QLineEdit::Normal);
}

int TControlCL::InitializeHotelBox(QComboBox* AComboBox, bool AShowAll, int AFocusHotelNumber)
{
    AComboBox->clear();
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn())
        if (TCustomerFX* hotels = TCustomerFX::SharedHotelsLogin()) {
            TBasicClient* client = hotels->Client();
            if (AShowAll && client->RecordCount() > 0)
                AComboBox->addItem(ExtQueryAsStringsText(TExtQueryAsStringsType::eqastAll),
                                   ExtQueryAsStringsNumber(TExtQueryAsStringsType::eqastAll));
            for (client->First(); !client->Eof(); client->Next())
                AComboBox->addItem(hotels->Properties->LASTNAME(), hotels->Properties->HotelNumber());
        }
    if (AComboBox->count() == 0) {
        AComboBox->setVisible(false);
        return -1;
    }
    const int focus = AComboBox->findData(AFocusHotelNumber);
    AComboBox->setCurrentIndex(focus >= 0 ? focus : 0);
    AComboBox->setVisible(AComboBox->count() > 1 && login.SignedIn() && login.UserGroup() != TUserGroup::ugUser);
    return AComboBox->currentIndex();
}

void TControlCL::LoadImagesFromRessource(TImageList* AImageList, const QStringList& AStringList)
{
    for (const QString& name : AStringList) {
        const QPixmap pixmap(name);
        if (pixmap.isNull())
            throw EVelkadoException(ControlClassName, QStringLiteral("LoadImagesFromRessource"),
                                    QStringLiteral("Resource %1 not found").arg(name));
        AImageList->Add(name, pixmap);
    }
}

void TControlCL::SetCaretAtTop(QPlainTextEdit* AMemo)
{
    AMemo->moveCursor(QTextCursor::Start);
    AMemo->ensureCursorVisible();
}

void TControlCL::SetCaretAtTop(QTextEdit* AMemo)
{
    AMemo->moveCursor(QTextCursor::Start);
    AMemo->ensureCursorVisible();
}

void TControlCL::SetEnabled(QWidget* AControl, bool AEnabled, bool ASetSelf)
{
    for (QWidget* child : AControl->findChildren<QWidget*>())
        child->setEnabled(AEnabled);
    if (ASetSelf)
        AControl->setEnabled(AEnabled);
}

void TControlCL::OnOffControls(QWidget* AControl, bool ADisable, const QList<QWidget*>& AExclude)
{
    if (!AControl->isWindow() && !IsPanel(AControl) && !AExclude.contains(AControl))
        AControl->setEnabled(!ADisable);
    for (QWidget* child : AControl->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        OnOffControls(child, ADisable, AExclude);
}

bool TControlCL::PtInRect(const QRect& R, const QPoint& P)
{
    return P.x() >= R.left() && P.x() <= R.left() + R.width() && P.y() >= R.top() && P.y() <= R.top() + R.height();
}

QRadioButton* TControlCL::RadioGroupButton(int AIdx, TRadioGroup* ARadioGroup)
{
    return AIdx >= 0 && AIdx < ARadioGroup->Items().size() ? ARadioGroup->Buttons(AIdx) : nullptr;
}

QRadioButton* TControlCL::RadioGroupButton(const QString& AItemText, TRadioGroup* ARadioGroup)
{
    const int index = int(ARadioGroup->Items().indexOf(AItemText));
    return index >= 0 ? ARadioGroup->Buttons(index) : nullptr;
}

int TControlCL::ToolbarButtonWidth(const QToolBar* AToolbar)
{
    int width = 0;
    for (QToolButton* button : VisibleButtons(AToolbar))
        width = std::max(width, AToolbar->toolButtonStyle() == Qt::ToolButtonIconOnly ? button->width()
                                                                                       : button->sizeHint().width());
    return width;
}

void TControlCL::AutoWidthToolbarControls(QToolBar* AToolbar, QToolButton* AVisibleToolButton)
{
    const QList<QToolButton*> buttons = VisibleButtons(AToolbar);
    if (buttons.isEmpty())
        return;
    int separators = 0;
    for (QAction* action : AToolbar->actions())
        if (action->isSeparator() && action->isVisible())
            if (QWidget* separator = AToolbar->widgetForAction(action))
                separators += separator->width();
    const int target = (AToolbar->width() - separators) / int(buttons.size());
    if (target <= 0 || target == ToolbarButtonWidth(AToolbar))
        return;
    const auto shareWidth = [&](int AWidth) {
        for (QToolButton* button : buttons)
            button->setFixedWidth(AWidth);
    };
    if (AToolbar->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        shareWidth(target);
        return;
    }
    if (target < ToolbarButtonWidth(AToolbar)) {
        bool fromStart = true;
        while (ToolbarButtonWidth(AToolbar) > target) {
            QToolButton* longest = nullptr;
            for (QToolButton* button : buttons)
                if (!longest || button->text().size() > longest->text().size())
                    longest = button;
            if (longest->text().isEmpty())
                break;
            longest->setText(fromStart ? longest->text().mid(1) : longest->text().chopped(1));
            fromStart = !fromStart;
        }
    } else {
        const bool visible = AVisibleToolButton && (AVisibleToolButton->defaultAction()
                                                        ? AVisibleToolButton->defaultAction()->isVisible()
                                                        : !AVisibleToolButton->isHidden());
        if (!visible)
            throw EVelkadoException(ControlClassName, QStringLiteral("AutoWidthToolbarControls"),
                                    QStringLiteral("Function prereq not met."));
        QString caption = AVisibleToolButton->text().trimmed();
        bool atEnd = true;
        AVisibleToolButton->setText(caption);
        while (ToolbarButtonWidth(AToolbar) < target && caption.size() < MaxPaddedCaption) {
            caption = atEnd ? caption + QLatin1Char(' ') : QLatin1Char(' ') + caption;
            atEnd = !atEnd;
            AVisibleToolButton->setText(caption);
        }
        AVisibleToolButton->setText(caption.chopped(1));
    }
    shareWidth(ToolbarButtonWidth(AToolbar));
}

void TControlCL::CapitalizeLetters(QLineEdit* aEdit)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz\u00e4\u00e5\u00e6\u00f6\u00f8");
    const bool selection = aEdit->hasSelectedText();
    const int start = selection ? aEdit->selectionStart() : 0;
    QString part = selection ? aEdit->selectedText() : aEdit->text();
    for (int i = 0; i < part.size(); ++i)
        if ((i == 0 || part.at(i - 1) == QLatin1Char(' ')) && letters.contains(part.at(i)))
            part[i] = part.at(i).toUpper();
    if (!selection) {
        aEdit->setText(part);
        return;
    }
    QString text = aEdit->text();
    text.replace(start, part.size(), part);
    aEdit->setText(text);
    aEdit->setSelection(start, int(part.size()));
}
