#include "Units/gui/FormCL.h"

#include "Platform/widgets/Application.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {

// The window that carries a form's bounds: its sub-window when it is an MDI child.
QWidget* FrameOf(const QWidget* AForm)
{
    auto* form = const_cast<QWidget*>(AForm);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form))
        return sub;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

// The client rectangle of a form's MDI client area (left and top 0); the form's own client
// rectangle when it has none.
QRect MdiClientRect(const QWidget* AForm)
{
    if (QMdiArea* area = TTForm::MdiClient(AForm))
        return QRect(QPoint(0, 0), area->viewport()->size());
    return QRect(QPoint(0, 0), AForm->size());
}

QPoint MdiClientOrigin(const QWidget* AForm)
{
    if (QMdiArea* area = TTForm::MdiClient(AForm))
        return area->viewport()->mapToGlobal(QPoint(0, 0));
    return AForm->mapToGlobal(QPoint(0, 0));
}

bool HasOwner(const QWidget* AForm)
{
    return FrameOf(AForm)->parentWidget() != nullptr;
}

QRect PrimaryWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect DesktopRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// Beyond the primary work area: further right than its width or further down than its height.
bool Beyond(const QPoint& APoint)
{
    const QRect work = PrimaryWorkArea();
    return APoint.x() > work.width() || APoint.y() > work.height();
}

int FitPosition(int ASize, int APosition, int ASpan)
{
    if (APosition + ASpan <= ASize)
        return APosition;
    return qMax(0, ASize - ASpan);
}

// Orders the windowed children of AParent for a tab order, numbering each one's own
// children right after it is placed, then chains them in that order.
void SetTaborders(QWidget* AParent, const std::function<bool(const QWidget*, const QWidget*)>& ALater)
{
    QList<QWidget*> list;
    for (QObject* child : AParent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        int at = 0;
        while (at < list.size() && !ALater(list.at(at), control))
            ++at;
        list.insert(at, control);
        SetTaborders(control, ALater);
    }
    for (int i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(list.at(i - 1), list.at(i));
}

}   // namespace

TFormStyle TTForm::FormStyle(const QWidget* AForm)
{
    if (qobject_cast<QMdiSubWindow*>(FrameOf(AForm)))
        return TFormStyle::fsMDIChild;
    if (MdiClient(AForm))
        return TFormStyle::fsMDIForm;
    if (AForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return TFormStyle::fsStayOnTop;
    return TFormStyle::fsNormal;
}

QMdiArea* TTForm::MdiClient(const QWidget* AForm)
{
    if (!AForm || qobject_cast<QMdiSubWindow*>(FrameOf(AForm)))
        return nullptr;
    return AForm->findChild<QMdiArea*>();
}

QRect TTForm::Bounds(const QWidget* AForm)
{
    const QWidget* frame = FrameOf(AForm);
    return QRect(frame->pos(), frame->size());
}

void TTForm::SetBounds(QWidget* AForm, const QRect& ABounds)
{
    QWidget* frame = FrameOf(AForm);
    frame->move(ABounds.topLeft());
    frame->resize(ABounds.size());
}

void TTForm::CenterOverParent(QWidget* PForm, QWidget* CForm)
{
    if (!PForm || !CForm)
        return;
    QWidget* mainForm = TApplication::MainForm();
    const bool parentIsFrame = FormStyle(PForm) == TFormStyle::fsMDIForm;
    const bool parentIsChild = FormStyle(PForm) == TFormStyle::fsMDIChild;
    const bool childIsChild = FormStyle(CForm) == TFormStyle::fsMDIChild;
    const bool parentOwned = HasOwner(PForm);
    const QRect p = Bounds(PForm);
    const QRect c = Bounds(CForm);

    // The reference rectangle, kept as left, top, width and height.
    QRect r;
    if (parentIsFrame) {
        r = MdiClientRect(PForm);
    } else if (!parentOwned) {
        r = DesktopRect();
    } else if (!mainForm) {
        r = p;
    } else {
        QPoint origin = MdiClient(mainForm) ? MdiClientOrigin(mainForm) : QPoint(0, 0);
        if (!MdiClient(mainForm) || Beyond(origin)) {
            origin = mainForm->mapToGlobal(QPoint(0, 0));
            if (Beyond(origin))
                origin = QPoint(0, 0);   // the application window's corner
        }
        r.moveTopLeft(origin);
    }
    if (Beyond(r.topLeft()))
        r.moveTopLeft(QPoint(0, 0));

    int x = 0;
    int y = 0;
    if (parentIsFrame && childIsChild) {
        x = (r.left() + r.width() - c.width()) / 2;
        y = (r.top() + r.height() - c.height()) / 2;
    } else if (parentIsFrame) {
        const int right = r.left() + r.width();
        const int bottom = r.top() + r.height();
        x = p.left() + (p.width() - right) / 2 + (right - c.width()) / 2;
        y = p.top() + (p.height() - bottom) / 2 + (bottom - c.height()) / 2;
    } else if ((parentIsChild || parentOwned) && childIsChild) {
        x = p.left() + (p.width() - c.width()) / 2;
        y = p.top() + (p.height() - c.height()) / 2;
    } else if (parentIsChild || parentOwned) {
        x = p.left() + r.left() + (p.width() - c.width()) / 2;
        y = p.top() + r.top() + (p.height() - c.height()) / 2;
    } else {
        x = r.left() + (r.width() - 6 - c.width()) / 2;
        y = r.top() + (r.height() - 6 - c.height()) / 2;
    }
    if (mainForm && childIsChild) {
        const QRect client = MdiClientRect(mainForm);
        x = FitPosition(client.width(), qMax(0, x), c.width());
        y = FitPosition(client.height(), qMax(0, y), c.height());
    }
    SetBounds(CForm, QRect(x, y, c.width(), c.height()));
}

void TTForm::CenterOverMDIArea(QWidget* PForm, QWidget* CForm)
{
    const QRect r(MdiClientOrigin(PForm), MdiClientRect(PForm).size());
    const QRect c = Bounds(CForm);
    SetBounds(CForm, QRect(r.left() + (r.width() - c.width()) / 2, r.top() + (r.height() - c.height()) / 2, c.width(),
                           c.height()));
    if (CForm->isWindow() && CForm->parentWidget() != PForm) {
        const bool visible = CForm->isVisible();
        CForm->setParent(PForm, CForm->windowFlags() | Qt::Window);
        if (visible)
            CForm->show();
    }
}

void TTForm::CenterOverParentMDIForm(QWidget* PForm, QWidget* CForm)
{
    const QRect r = MdiClientRect(PForm);
    const QRect p = Bounds(PForm);
    const QRect c = Bounds(CForm);
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    int x = p.left() + (r.left() + right) / 2 - c.width() / 2;
    int y = p.top() + (r.top() + bottom) / 2 - c.height() / 2;
    int w = c.width();
    int h = c.height();
    if (bottom - r.top() < h - y) {
        h = bottom;
        y = r.top();
    }
    if (right - r.left() < w - x) {
        w = right;
        x = r.left();
    }
    SetBounds(CForm, QRect(x, y, w, h));
}

void TTForm::Maximize(QWidget* PForm, QWidget* CForm)
{
    if (!CForm || !PForm)
        return;
    QPoint origin(0, 0);
    if (FormStyle(CForm) != TFormStyle::fsMDIChild && FormStyle(PForm) == TFormStyle::fsMDIForm)
        origin = MdiClientOrigin(PForm);
    const QRect r = MdiClientRect(PForm);
    SetBounds(CForm, QRect(origin, r.size()));
}

void TTForm::ChangeFormStyle(QWidget* AForm, TFormStyle AFormStyle)
{
    if (!AForm)
        return;
    const QSize size = Bounds(AForm).size();
    const TFormStyle current = FormStyle(AForm);
    if (AFormStyle == TFormStyle::fsMDIChild) {
        QMdiArea* area = MdiClient(TApplication::MainForm());
        if (area && current != TFormStyle::fsMDIChild)
            area->addSubWindow(AForm);
    } else if (current == TFormStyle::fsMDIChild) {
        QWidget* sub = FrameOf(AForm);
        AForm->setParent(nullptr, Qt::Window);
        sub->deleteLater();
    }
    if (AFormStyle == TFormStyle::fsStayOnTop || AFormStyle == TFormStyle::fsNormal) {
        const bool onTop = AFormStyle == TFormStyle::fsStayOnTop;
        if (AForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
            const bool visible = AForm->isVisible();
            AForm->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
            if (visible)
                AForm->show();
        }
    }
    QRect bounds = Bounds(AForm);
    bounds.setSize(size);
    SetBounds(AForm, bounds);
}

bool TTForm::ChildFitInMainClientRect(const QWidget* ChildForm)
{
    const QWidget* mainForm = TApplication::MainForm();
    if (!ChildForm || !mainForm)
        return true;
    const QRect client = MdiClientRect(mainForm);
    const QRect c = Bounds(ChildForm);
    return client.width() > c.width() - 2 * c.left() && client.height() > c.height() - 2 * c.top();
}

QWidget* TTForm::GetFormOrAppHandle(QWidget* AForm)
{
    return AForm ? AForm->window() : TApplication::MainForm();
}

int TTForm::GetTextWidth(const QString& AText, const QFont& AFont)
{
    return QFontMetrics(AFont).horizontalAdvance(AText);
}

void TTForm::SetControlFocus(QWidget* ACtrl, bool AEndOfText)
{
    if (!ACtrl || ACtrl->focusPolicy() == Qt::NoFocus || !ACtrl->isVisible() || !ACtrl->isEnabled())
        return;
    const QWidget* form = ACtrl->window();
    if (form && form->isVisible() && form->isEnabled())
        ACtrl->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(ACtrl); edit && AEndOfText)
        edit->setCursorPosition(int(edit->text().size()));
}

void TTForm::SetChildTabordersLEFT(QWidget* Parent)
{
    if (Parent)
        SetTaborders(Parent, [](const QWidget* AEntry, const QWidget* AControl) {
            return AEntry->x() > AControl->x() || (AEntry->x() == AControl->x() && AEntry->y() > AControl->y());
        });
}

void TTForm::SetChildTaborders(QWidget* Parent)
{
    if (Parent)
        SetTaborders(Parent, [](const QWidget* AEntry, const QWidget* AControl) {
            return AEntry->y() > AControl->y() || (AEntry->y() == AControl->y() && AEntry->x() > AControl->x());
        });
}

void TTForm::mapParentWinControlsReq(QWidget* Parent, const TProcFindWinControl& LocatedWinControl)
{
    if (!Parent)
        return;
    for (QObject* child : Parent->children())
        if (auto* control = qobject_cast<QWidget*>(child)) {
            LocatedWinControl(control);
            mapParentWinControlsReq(control, LocatedWinControl);
        }
}

void TTForm::LockControlPaint(QWidget* Cntrl, bool BlnLockStatus)
{
    LockWindowDraw(Cntrl, BlnLockStatus ? 0 : 1);
}

void TTForm::LockWindowDraw(QWidget* AHandle, unsigned wParam)
{
    if (!AHandle)
        return;
    if (wParam == 0) {
        AHandle->setUpdatesEnabled(false);
        return;
    }
    AHandle->setUpdatesEnabled(true);
    AHandle->window()->update();
    AHandle->repaint();
}

bool TTForm::ForceForegroundWindow(QWidget* AHandle)
{
    if (AHandle) {
        QWidget* window = AHandle->window();
        window->raise();
        window->activateWindow();
    }
    return true;
}

void TTForm::RwBringToFront(QWidget* AWindowHandle)
{
    if (AWindowHandle)
        AWindowHandle->window()->raise();
}
