#include "Units/gui/FormVelkadoUnit.h"

#include "Platform/widgets/Application.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/ColorCL.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/CaptionBandCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <utility>

namespace {

// How much lighter the caption is while another program is active.
constexpr uint8_t InactiveCaptionLighter = 35;
// The caption of a title that wraps the hotel name.
constexpr int TitleWrapColumns = 20;
// The properties by which a slide toggle of the shell offers its colours.
const char* const CheckedColorProperty = "CheckedColor";
const char* const ButtonColorProperty = "ButtonColor";

enum TPrefixInTaskBar { ptbNone = 0, ptbHotelName = 1, ptbServerName = 2 };

// Breaks AText into lines of at most AColumns characters at blanks, each blank kept at the
// end of its line; a word longer than a line stays whole.
QString WrapText(const QString& AText, int AColumns)
{
    const QStringList words = AText.split(QLatin1Char(' '));
    QString result;
    QString line;
    for (int i = 0; i < words.size(); ++i) {
        const QString word = words.at(i) + (i + 1 < words.size() ? QStringLiteral(" ") : QString());
        if (!line.isEmpty() && line.size() + word.trimmed().size() > AColumns) {
            result += line + QStringLiteral("\r\n");
            line.clear();
        }
        line += word;
    }
    return result + line;
}

bool HasOwnColor(const QWidget* AWidget)
{
    return AWidget->testAttribute(Qt::WA_SetPalette);
}

void SetColors(QWidget* AWidget, TColor AColor, const TColor* ATextColor)
{
    QPalette p = AWidget->palette();
    p.setColor(QPalette::Window, ColorToQColor(AColor));
    if (ATextColor)
        p.setColor(QPalette::WindowText, ColorToQColor(*ATextColor));
    AWidget->setPalette(p);
    AWidget->setAutoFillBackground(true);
}

}   // namespace

TFormVelkado::TFormVelkado(QWidget* AParent) : QWidget(AParent), FMadeByCreate(std::exchange(FNextMadeByCreate, false)) {}

TFormVelkado::~TFormVelkado()
{
    FDestroying = true;
}

void TFormVelkado::RunAfterConstruction()
{
    if (FConstructed)
        return;
    FConstructed = true;
    AfterConstruction();
}

void TFormVelkado::AfterConstruction()
{
    if (objectName().isEmpty())
        setObjectName(UniqueFormName(this));
    ApplyModuleColors();
}

QString TFormVelkado::UniqueFormName(const QWidget* AForm)
{
    QString base = QString::fromLatin1(AForm->metaObject()->className());
    if (base.startsWith(QLatin1Char('T')))
        base = base.mid(1);
    QStringList taken;
    for (QWidget* w : QApplication::allWidgets())
        if (w != AForm && qobject_cast<TFormVelkado*>(w))
            taken << w->objectName();
    if (!taken.contains(base))
        return base;
    for (int n = 1;; ++n) {
        const QString name = base + QLatin1Char('_') + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

void TFormVelkado::SetCaptionColorActive(bool Value)
{
    FCaptionColorActive = Value;
    UpdateCaptionColor();
}

void TFormVelkado::SetCaptionColor(TColor Value)
{
    FCaptionColor = Value;
    UpdateCaptionColor();
}

void TFormVelkado::ApplyModuleColors()
{
    TSystemCL::GetFixedColors(FBackgroundColor, FTextColor, TCurrentModuleCL::ProgramPart());
    FCaptionColorActive = THotelSetupTX::SettingBool(TSetting::hsEnableHotelColor, 0);
    SetCaptionColor(clActiveCaption);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* title = qobject_cast<TTitleLabel*>(w)) {
            title->SetBackGroundColor(FBackgroundColor);
            title->SetTextColor(FTextColor);
        } else if (w->property(CheckedColorProperty).isValid()) {
            if (w->property(CheckedColorProperty).toInt() == clDefault) {
                w->setProperty(CheckedColorProperty, FBackgroundColor);
                w->setProperty(ButtonColorProperty, FTextColor);
            }
        } else if (HasOwnColor(w)) {
            continue;
        } else if (qobject_cast<QCheckBox*>(w)) {
            SetColors(w, FBackgroundColor, nullptr);
        } else if (qobject_cast<QLabel*>(w) || QString::fromLatin1(w->metaObject()->className()) == u"QFrame") {
            SetColors(w, FBackgroundColor, &FTextColor);
        }
    }
}

void TFormVelkado::Maximize(QWidget* PForm, QWidget* CForm, bool)
{
    TTForm::Maximize(PForm, CForm);
}

QMdiSubWindow* TFormVelkado::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TFormVelkado::UpdateCaptionColor()
{
    if (FDestroying || !FCaptionColorActive || FCaptionColor == -1 || FCaptionColor == 0 ||
        FCaptionColor == clActiveCaption)
        return;
    const QWidget* frame = SubWindow() ? static_cast<const QWidget*>(SubWindow()) : window();
    const bool active = QApplication::activeWindow() != nullptr || frame->isActiveWindow();
    const TColor color = active ? FCaptionColor : TColorCL::Lighter(FCaptionColor, InactiveCaptionLighter);
    TCaptionBandCL::DrawCaptionColor(this, color);
    ReserveCaptionBand();
    if (QMdiSubWindow* sub = SubWindow()) {
        QPalette p = sub->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const TColor c = group == QPalette::Active ? FCaptionColor : TColorCL::Lighter(FCaptionColor, InactiveCaptionLighter);
            p.setColor(group, QPalette::Highlight, ColorToQColor(c));
            p.setColor(group, QPalette::HighlightedText, ColorToQColor(TColorCL::GetContrastingColor(c)));
        }
        sub->setPalette(p);
    }
}

void TFormVelkado::ReserveCaptionBand()
{
    if (!TCaptionBandCL::CaptionBand(this))
        return;
    const QMargins margins = contentsMargins();
    const int band = TCaptionBandCL::CaptionBandHeight(this);
    if (margins.top() != band)
        setContentsMargins(margins.left(), band, margins.right(), margins.bottom());
}

void TFormVelkado::ChangeFormStyle(TFormStyle AFormStyle)
{
    TTForm::ChangeFormStyle(this, AFormStyle);
}

QWidget* TFormVelkado::LocateMdiInstance(const std::function<bool(QWidget*)>& AIsClass, const void* ACriteria,
                                         bool ABringToFront)
{
    QMdiArea* area = TTForm::MdiClient(TApplication::MainForm());
    if (!area || ACriteria)
        return nullptr;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        QWidget* form = sub->widget();
        if (!form || !AIsClass(form))
            continue;
        if (sub->isMinimized())
            sub->showNormal();
        if (ABringToFront && sub->isEnabled() && sub->isVisible())
            area->setActiveSubWindow(sub);
        return form;
    }
    return nullptr;
}

QString TFormVelkado::PrefixApplicationTitle()
{
    const QString old = TApplication::Title();
    QString title = old;
    switch (THotelSetupTX::SettingInt(TSetting::hsPrefixInTaskBar, 0)) {
    case ptbHotelName:
        title = WrapText(THotelSetupTX::Setting(TSetting::hsHotelName, 0), TitleWrapColumns) + QStringLiteral(" - ") + old;
        break;
    case ptbServerName:
        title = TXState::GetDefaultState()->GetServerName() + QStringLiteral(" - ") + old;
        break;
    default:
        break;
    }
    TApplication::SetTitle(title);
    TApplication::SetHint(title);
    return title;
}

bool TFormVelkado::event(QEvent* AEvent)
{
    // A window made by Create may be polished while its constructor still runs.
    if (AEvent->type() == QEvent::Polish && !FMadeByCreate)
        RunAfterConstruction();
    return QWidget::event(AEvent);
}

void TFormVelkado::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    switch (AEvent->type()) {
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange:
        UpdateCaptionColor();
        break;
    case QEvent::LanguageChange:
        RetranslateUi();
        break;
    default:
        break;
    }
}

void TFormVelkado::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    UpdateCaptionColor();
}

void TFormVelkado::showEvent(QShowEvent* AEvent)
{
    if (FormStyle() != TFormStyle::fsNormal) {
        QRect bounds = TTForm::Bounds(this);
        bounds.moveLeft(0);
        TTForm::SetBounds(this, bounds);
    }
    QWidget::showEvent(AEvent);
    UpdateCaptionColor();
}
