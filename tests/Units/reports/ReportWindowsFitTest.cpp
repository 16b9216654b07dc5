// Every report window the registry knows, opened through each catalogue action that names
// it inside the reports main window at 1366x768 on the offscreen platform: the window fills
// the MDI area; nothing in it scrolls sideways; no visible control stands outside the part
// of the window that can be seen (down to what a scroll box scrolls to); no visible control
// of a criteria panel (nor of the menu-button column) is cut by its parent or squeezed
// below the size its caption needs, no panel hides part of its contents and no two panels
// overlap.
// Each window's picture is saved under the build folder's screenshots for a person to see.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Units/reportframework/ReportCriteriaPanels.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// The least size the widget needs: what a layout never goes below (an explicit minimum, else
// its minimum hint where its policy lets it shrink, else its size hint), and for a control
// that is no scrolling list at least its minimum hint, which holds its text.
QSize LeastSize(const QWidget* AWidget)
{
    const QSizePolicy policy = AWidget->sizePolicy();
    const QSize hint = AWidget->sizeHint();
    const QSize minHint = AWidget->minimumSizeHint();
    int width = AWidget->minimumWidth() > 0 ? AWidget->minimumWidth()
                : (policy.horizontalPolicy() & QSizePolicy::ShrinkFlag) ? minHint.width()
                                                                        : hint.width();
    int height = AWidget->minimumHeight() > 0 ? AWidget->minimumHeight()
                 : (policy.verticalPolicy() & QSizePolicy::ShrinkFlag) ? minHint.height()
                                                                       : hint.height();
    if (!qobject_cast<const QAbstractScrollArea*>(AWidget)) {
        width = std::max(width, minHint.width());
        height = std::max(height, minHint.height());
    }
    // A text that wraps needs its height for the width it got, not for one line.
    if (policy.hasHeightForWidth() || (AWidget->layout() && AWidget->layout()->hasHeightForWidth()))
        height = std::max(AWidget->minimumHeight(), AWidget->heightForWidth(AWidget->width()));
    // A push button needs room for its caption, not the style's least width of a button.
    if (const auto* button = qobject_cast<const QPushButton*>(AWidget); button && !button->text().isEmpty()) {
        const QStyle* style = button->style();
        width = std::max(AWidget->minimumWidth(),
                         button->fontMetrics().horizontalAdvance(button->text()) + style->pixelMetric(QStyle::PM_ButtonMargin) +
                             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                             (button->icon().isNull() ? 0 : button->iconSize().width()));
    }
    return {width, height};
}

QString Describe(const QWidget* AWidget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(AWidget))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(AWidget))
        text = label->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(AWidget->metaObject()->className()), AWidget->objectName(), text);
}

// The visible controls under AParent that stick out of it or got less than they need.
void CollectCuts(const QWidget* AParent, QStringList& ACuts)
{
    for (const QObject* child : AParent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || !w->isVisible() || w->isWindow())
            continue;
        if (!AParent->rect().contains(w->geometry()))
            ACuts << QStringLiteral("%1 at %2,%3 %4x%5 outside %6 (%7x%8)")
                         .arg(Describe(w))
                         .arg(w->x())
                         .arg(w->y())
                         .arg(w->width())
                         .arg(w->height())
                         .arg(Describe(AParent))
                         .arg(AParent->width())
                         .arg(AParent->height());
        const QSize least = LeastSize(w);
        // An empty group (every control in it hidden) that needs no room hides nothing.
        const bool empty = least.isNull() && w->layout() &&
                           std::none_of(w->children().begin(), w->children().end(), [](const QObject* AChild) {
                               const auto* c = qobject_cast<const QWidget*>(AChild);
                               return c && !c->isHidden();
                           });
        if ((!empty && (w->width() <= 0 || w->height() <= 0)) || w->width() < least.width() || w->height() < least.height())
            ACuts << QStringLiteral("%1 is %2x%3, needs %4x%5")
                         .arg(Describe(w))
                         .arg(w->width())
                         .arg(w->height())
                         .arg(least.width())
                         .arg(least.height());
        // Laid-out groups of controls are looked into; a compound control (an editor with
        // its button, a list) places and scrolls its own parts.
        if (w->layout() && !qobject_cast<const QAbstractScrollArea*>(w))
            CollectCuts(w, ACuts);
    }
}

// Whether AWidget is a part of a control that places and scrolls its own parts (a list's
// viewport, a spin box's editor) below AWindow.
bool InsideCompoundControl(const QWidget* AWidget, const QWidget* AWindow)
{
    for (const QWidget* p = AWidget->parentWidget(); p && p != AWindow; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p))
            return true;
        else if (p->inherits("QAbstractSpinBox") || p->inherits("QComboBox"))
            return true;
    return false;
}

// Whether a scroll box below AWindow holds AWidget (it can be scrolled to vertically).
bool InsideScrollBox(const QWidget* AWidget, const QWidget* AWindow)
{
    for (const QWidget* p = AWidget->parentWidget(); p && p != AWindow; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

// What the whole window shows wrongly in the MDI area AArea: a sideways scroll bar anywhere
// but in a list of rows, or a control beyond the area's visible width (or, outside a
// scroll box, below its height).
QStringList OutsideOf(const QWidget* AWindow, const QMdiArea* AArea)
{
    QStringList cuts;
    const QRect visible = AArea->viewport()->rect();
    for (const QWidget* w : AWindow->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w);
            scroll && !qobject_cast<const QAbstractItemView*>(w) && scroll->horizontalScrollBar()->isVisible())
            cuts << Describe(w) + QStringLiteral(" scrolls sideways");
        if (qobject_cast<const QScrollBar*>(w) || InsideCompoundControl(w, AWindow))
            continue;
        const QRect r(w->mapTo(AArea->viewport(), QPoint(0, 0)), w->size());
        const bool across = r.left() < visible.left() || r.right() > visible.right();
        const bool down = !InsideScrollBox(w, AWindow) && (r.top() < visible.top() || r.bottom() > visible.bottom());
        if (across || down)
            cuts << QStringLiteral("%1 at %2,%3 %4x%5 outside the visible %6x%7")
                        .arg(Describe(w))
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height())
                        .arg(visible.width())
                        .arg(visible.height());
    }
    return cuts;
}

QStringList CutsOf(const TReportCriteriaPanels& ACriteria)
{
    QStringList cuts;
    // The panel area may scroll down, never sideways.
    const QScrollArea* scroll = ACriteria.PanelScroll();
    if (scroll->horizontalScrollBar()->isVisible() || ACriteria.sPanel2()->width() > scroll->viewport()->width())
        cuts << QStringLiteral("the panel area is %1 wide in a view of %2: it scrolls sideways")
                    .arg(ACriteria.sPanel2()->width())
                    .arg(scroll->viewport()->width());
    CollectCuts(ACriteria.ButtonPanel()->parentWidget(), cuts);
    for (const TUsageType usage : {TUsageType::utPeriod, TUsageType::utStatus, TUsageType::utDisplay,
                                   TUsageType::utSortBy, TUsageType::utFilters}) {
        const QScrollArea* panel = ACriteria.Panel(usage);
        if (!panel->isVisible())
            continue;
        if (!ACriteria.sPanel2()->rect().contains(panel->geometry()))
            cuts << Describe(panel) + QStringLiteral(" stands outside the panel area");
        const QWidget* inner = panel->widget();
        if (inner->width() > panel->viewport()->width() || inner->height() > panel->viewport()->height())
            cuts << QStringLiteral("%1 shows %2x%3 of its %4x%5 contents")
                        .arg(Describe(panel))
                        .arg(panel->viewport()->width())
                        .arg(panel->viewport()->height())
                        .arg(inner->width())
                        .arg(inner->height());
        CollectCuts(inner, cuts);
    }
    // No panel runs under another (a stacked panel wider than the one above it).
    const TUsageType usages[] = {TUsageType::utPeriod, TUsageType::utStatus, TUsageType::utDisplay, TUsageType::utSortBy,
                                 TUsageType::utFilters};
    for (std::size_t i = 0; i < std::size(usages); ++i)
        for (std::size_t j = i + 1; j < std::size(usages); ++j) {
            const QScrollArea *a = ACriteria.Panel(usages[i]), *b = ACriteria.Panel(usages[j]);
            if (a->isVisible() && b->isVisible() && a->geometry().intersects(b->geometry()))
                cuts << Describe(a) + QStringLiteral(" and ") + Describe(b) + QStringLiteral(" overlap");
        }
    return cuts;
}

class ReportWindowsFitTest : public TReportActionTest {};

TEST_F(ReportWindowsFitTest, EveryRegisteredWindowShowsItsCriteriaWholeAt1366x768)
{
    Main.reset(TFormVelkado::Create<TReportsMain>());
    Main->resize(1366, 768);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    QCoreApplication::processEvents();
    // The MDI area as the main window gives it beside its calendar and its button bar.
    const QMdiArea* area = Main->MdiArea();
    EXPECT_LE(area->viewport()->width(), 940);
    EXPECT_GE(area->viewport()->width(), 880);
    // A message a window shows while it opens is answered, so that the run goes on.
    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    answer.start(0);
    int opened = 0;
    for (const TReportAction& action : ReportCatalogue::Actions()) {
        if (!TReportWindowRegistry::IsRegistered(QString::fromLatin1(action.WindowClass)))
            continue;
        const QString name = QString::fromLatin1(action.Name);
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = Main->ExecuteReportAction(action);
        EXPECT_TRUE(window) << "the action opened no window: " << shown.join(QLatin1Char('|')).toStdString();
        if (!window)
            continue;
        ++opened;
        QCoreApplication::processEvents();
        const QString shot = SaveScreenshot(Main->grab().toImage(), QStringLiteral("report_window_") + name);
        // The window fits the screen: neither it nor the task bar's buttons of the windows
        // opened so far widen the main window beyond it.
        EXPECT_LE(Main->width(), 1366) << "see " << shot.toStdString();
        EXPECT_LE(Main->height(), 768) << "see " << shot.toStdString();
        // The window fills the MDI area.
        const QWidget* frame = window->parentWidget();
        EXPECT_TRUE(frame && (frame->geometry() == area->viewport()->rect() || frame->isMaximized()))
            << "the window stands at " << frame->x() << "," << frame->y() << " " << frame->width() << "x"
            << frame->height() << " in an area of " << area->viewport()->width() << "x" << area->viewport()->height();
        EXPECT_EQ(OutsideOf(window, area).join(QLatin1Char('\n')), QString()) << "see " << shot.toStdString();
        if (const auto* criteria = window->findChild<TReportCriteriaPanels*>()) {
            EXPECT_EQ(CutsOf(*criteria).join(QLatin1Char('\n')), QString()) << "see " << shot.toStdString();
            // The whole criteria area, also the part the window scrolls to.
            SaveScreenshot(criteria->sPanel2()->grab().toImage(), QStringLiteral("report_criteria_") + name);
        }
        // The window with its frame, so that the next window's picture shows that one alone.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            delete sub;
        else
            delete window.data();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(opened, 0);
}

}   // namespace
