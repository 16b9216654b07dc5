#include "Units/shell/QxTaskBar.h"

#include "Platform/rtl/Exception.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QChildEvent>
#include <QTimer>

namespace {
const char* const BarProperty = "velkadoTaskBar";
const QString Ellipsis = QStringLiteral("...");
}   // namespace

TQxTaskBar::TQxTaskBar(QMdiArea* AMdiArea, QWidget* AParent) : QTabBar(AParent), FArea(AMdiArea)
{
    if (!AMdiArea)
        throw Exception(QStringLiteral("TaskBar can be put only on MDIForm."));
    if (AMdiArea->property(BarProperty).isValid())
        throw Exception(QStringLiteral("Only one TaskBar can be put on MDIForm."));
    AMdiArea->setProperty(BarProperty, true);
    setObjectName(QStringLiteral("TaskBar1"));
    setExpanding(false);
    setDrawBase(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
    InActiveColor = palette().color(QPalette::Window);
    connect(AMdiArea, &QMdiArea::subWindowActivated, this, &TQxTaskBar::Activated);
    connect(this, &QTabBar::tabBarClicked, this, &TQxTaskBar::Clicked);
    // The idle pass: new windows get their buttons once the event loop is free again. The
    // area's sub-windows are children of its viewport.
    AMdiArea->installEventFilter(this);
    AMdiArea->viewport()->installEventFilter(this);
}

TQxTaskBar::~TQxTaskBar()
{
    if (FArea)
        FArea->setProperty(BarProperty, QVariant());
}

void TQxTaskBar::SetStyle(TTaskBarStyle Value)
{
    FStyle = Value;
    setShape(QTabBar::RoundedSouth);
    AlignButtons();
}

int TQxTaskBar::ButtonWidth(int AWidth, int ACount, TTaskBarStyle AStyle, int AMinButtonWidth)
{
    if (ACount <= 0)
        return AMinButtonWidth;
    int width = 0;
    switch (AStyle) {
    case TTaskBarStyle::tbsButtons: width = (AWidth - 2) / ACount - 3; break;
    case TTaskBarStyle::tbsFlatButtons: width = (AWidth - 1) / ACount - 10; break;
    case TTaskBarStyle::tbsTabs: width = (AWidth - 3) / ACount; break;
    }
    return width > AMinButtonWidth ? width : AMinButtonWidth;
}

void TQxTaskBar::AlignButtons()
{
    FButtonWidth = ButtonWidth(width(), count(), FStyle, MinButtonWidth);
    updateGeometry();
    update();
}

QSize TQxTaskBar::sizeHint() const
{
    return minimumSizeHint();
}

QSize TQxTaskBar::minimumSizeHint() const
{
    return QSize(MinButtonWidth, QTabBar::minimumSizeHint().height());
}

QSize TQxTaskBar::tabSizeHint(int AIndex) const
{
    return QSize(FButtonWidth, std::max(height(), QTabBar::tabSizeHint(AIndex).height()));
}

QMdiSubWindow* TQxTaskBar::Shown(const TTask& ATask) const
{
    return !ATask.Grouped.isEmpty() && ATask.Grouped.front() ? ATask.Grouped.front().data() : ATask.Window.data();
}

QMdiSubWindow* TQxTaskBar::WindowAt(int AIndex) const
{
    return AIndex >= 0 && AIndex < FTasks.size() ? Shown(FTasks.at(AIndex)) : nullptr;
}

int TQxTaskBar::IndexOf(QMdiSubWindow* AWindow) const
{
    for (int i = 0; i < FTasks.size(); ++i)
        if (FTasks.at(i).Window == AWindow || FTasks.at(i).Grouped.contains(AWindow))
            return i;
    return -1;
}

QString TQxTaskBar::CaptionOf(const TTask& ATask) const
{
    const QMdiSubWindow* window = UseOwnerCaption ? ATask.Window.data() : Shown(ATask);
    // An ampersand shows as itself, not as an accelerator.
    return window ? window->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&")) : QString();
}

QIcon TQxTaskBar::IconOf(const TTask& ATask) const
{
    const QMdiSubWindow* window = UseOwnerIcon ? ATask.Window.data() : Shown(ATask);
    const QIcon icon = window ? window->windowIcon() : QIcon();
    return icon.isNull() ? QApplication::windowIcon() : icon;
}

bool TQxTaskBar::Add(QMdiSubWindow* AWindow)
{
    if (!AWindow || IndexOf(AWindow) >= 0)
        return true;
    QMdiSubWindow* parent = CustomParent ? CustomParent(AWindow) : nullptr;
    const int parentIndex = parent ? IndexOf(parent) : -1;
    if (parentIndex >= 0) {
        // Grouped: the parent's button stands for the new window.
        if (BeforeUpdate)
            BeforeUpdate(TTaskBarState::stReplacing, Shown(FTasks[parentIndex]), AWindow);
        FTasks[parentIndex].Grouped.prepend(AWindow);
        setTabText(parentIndex, CaptionOf(FTasks[parentIndex]));
        setTabIcon(parentIndex, IconOf(FTasks[parentIndex]));
        setCurrentIndex(parentIndex);
        AWindow->installEventFilter(this);
        if (AfterUpdate)
            AfterUpdate(TTaskBarState::stReplacing, AWindow);
        return true;
    }
    if (MaxTaskCount > 0 && count() >= MaxTaskCount) {
        AWindow->close();
        if (OnMaxCountReached)
            OnMaxCountReached(AWindow);
        return false;
    }
    if (BeforeUpdate)
        BeforeUpdate(TTaskBarState::stAdding, nullptr, AWindow);
    FTasks.prepend(TTask {AWindow, {}});
    FChangeLock = true;
    insertTab(0, IconOf(FTasks.front()), CaptionOf(FTasks.front()));
    setCurrentIndex(0);
    FChangeLock = false;
    AWindow->installEventFilter(this);
    AlignButtons();
    if (AfterUpdate)
        AfterUpdate(TTaskBarState::stAdding, AWindow);
    return true;
}

void TQxTaskBar::Refresh()
{
    const QList<QMdiSubWindow*> windows = FArea->subWindowList(QMdiArea::CreationOrder);
    const auto alive = [&windows](const QPointer<QMdiSubWindow>& AWindow) {
        return AWindow && windows.contains(AWindow.data()) && AWindow->isVisible();
    };
    for (int i = int(FTasks.size()) - 1; i >= 0; --i) {
        TTask& task = FTasks[i];
        const QMdiSubWindow* shownBefore = Shown(task);
        task.Grouped.removeIf([&alive](const QPointer<QMdiSubWindow>& AWindow) { return !alive(AWindow); });
        if (!alive(task.Window)) {
            if (task.Grouped.isEmpty()) {
                FTasks.removeAt(i);
                removeTab(i);
                continue;
            }
            task.Window = task.Grouped.takeFirst();
        }
        setTabText(i, CaptionOf(task));
        setTabIcon(i, IconOf(task));
        // A grouped window that closed hands the front to the one its button stands for now.
        if (Shown(task) != shownBefore && i == currentIndex())
            FArea->setActiveSubWindow(Shown(task));
    }
    for (QMdiSubWindow* window : windows)
        if (IndexOf(window) < 0 && window->isVisible())
            Add(window);
    AlignButtons();
}

void TQxTaskBar::Activated(QMdiSubWindow* AWindow)
{
    const int index = IndexOf(AWindow);
    if (index < 0 || index == currentIndex())
        return;
    if (BeforeUpdate)
        BeforeUpdate(TTaskBarState::stChanging, nullptr, AWindow);
    FChangeLock = true;
    setCurrentIndex(index);
    FChangeLock = false;
    if (AfterUpdate)
        AfterUpdate(TTaskBarState::stChanging, AWindow);
}

void TQxTaskBar::Clicked(int AIndex)
{
    QMdiSubWindow* window = WindowAt(AIndex);
    if (!window || FChangeLock)
        return;
    if (window->isMinimized())
        window->showNormal();
    FArea->setActiveSubWindow(window);
    window->raise();
}

bool TQxTaskBar::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if ((AWatched == FArea || AWatched == FArea->viewport()) && AEvent->type() == QEvent::ChildAdded) {
        // A window shown later is noticed by its Show event.
        if (auto* window = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(AEvent)->child()))
            window->installEventFilter(this);
        QTimer::singleShot(0, this, &TQxTaskBar::Refresh);
    }
    if (auto* window = qobject_cast<QMdiSubWindow*>(AWatched)) {
        if (AEvent->type() == QEvent::Show && IndexOf(window) < 0)
            QTimer::singleShot(0, this, &TQxTaskBar::Refresh);
        else if (AEvent->type() == QEvent::Hide || AEvent->type() == QEvent::Close || AEvent->type() == QEvent::Destroy)
            QTimer::singleShot(0, this, [this, w = QPointer<QMdiSubWindow>(window)] {
                if (!w || !w->isVisible())
                    Refresh();
            });
        else if (AEvent->type() == QEvent::WindowTitleChange)
            QTimer::singleShot(0, this, &TQxTaskBar::Refresh);
    }
    return QTabBar::eventFilter(AWatched, AEvent);
}

void TQxTaskBar::resizeEvent(QResizeEvent* AEvent)
{
    QTabBar::resizeEvent(AEvent);
    AlignButtons();
}

void TQxTaskBar::paintEvent(QPaintEvent* AEvent)
{
    if (!CustomDraw) {
        QTabBar::paintEvent(AEvent);
        return;
    }
    QPainter painter(this);
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool active = i == currentIndex();
        painter.fillRect(r, active ? ActiveColor : InActiveColor);
        const QIcon icon = tabIcon(i);
        const int iconWidth = icon.isNull() ? 0 : iconSize().width();
        // The text is shortened from the end until it fits with the icon and the gaps.
        QString text = tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
        const QString whole = text;
        while (!text.isEmpty() && metrics.horizontalAdvance(text) + iconWidth + IconAirGab + ReservedEndSpace +
                                          metrics.horizontalAdvance(Ellipsis) >= r.width())
            text.chop(1);
        if (text != whole)
            text += Ellipsis;
        const int textWidth = metrics.horizontalAdvance(text);
        const int x = r.left() + r.width() / 2 - textWidth / 2 - IconAirGab / 2;
        const int y = r.height() / 2 + 1 - metrics.height() / 2;
        if (!icon.isNull())
            icon.paint(&painter, QRect(x - iconWidth, r.top() + y, iconWidth, iconSize().height()));
        painter.setPen(active ? ActiveFontColor : InActiveFontColor);
        painter.drawText(QRect(x + IconAirGab, r.top() + y, r.right() - x, metrics.height()), Qt::AlignLeft, text);
    }
}
