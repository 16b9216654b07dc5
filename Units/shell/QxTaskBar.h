#pragma once
// TQxTaskBar: a row of buttons, one for each MDI child window of the main window, newest at
// the left; a click brings its window to the front, and activating a window selects its
// button. A window can be grouped under another (CustomParent names it): the reports main
// window groups a print preview under its report, whose button then stands for the
// preview until the preview closes. A window beyond MaxTaskCount gets no button and is
// closed.
#include <QColor>
#include <QPointer>
#include <QTabBar>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

enum class TTaskBarStyle { tbsTabs, tbsButtons, tbsFlatButtons };
enum class TTaskBarState { stIddle, stAdding, stReplacing, stRemoving, stChanging };

class TQxTaskBar : public QTabBar {
    Q_OBJECT
public:
    // Raises when AMdiArea already has a bar, or is no MDI area.
    explicit TQxTaskBar(QMdiArea* AMdiArea, QWidget* AParent = nullptr);
    ~TQxTaskBar() override;

    TTaskBarStyle Style() const { return FStyle; }
    void SetStyle(TTaskBarStyle Value);
    int Count() const { return count(); }
    int MaxTaskCount = 0;
    int MinButtonWidth = 0;
    bool UseOwnerCaption = false;
    bool UseOwnerIcon = false;
    bool CustomDraw = false;
    QColor ActiveColor = QColor(255, 255, 0);
    QColor InActiveColor;
    QColor ActiveFontColor = Qt::white;
    QColor InActiveFontColor = Qt::black;
    int IconAirGab = 8;
    int ReservedEndSpace = 10;

    std::function<void(TTaskBarState, QMdiSubWindow* AOld, QMdiSubWindow* ANew)> BeforeUpdate;
    std::function<void(TTaskBarState, QMdiSubWindow*)> AfterUpdate;
    // Names the window a new window is grouped under; nullptr for none.
    std::function<QMdiSubWindow*(QMdiSubWindow* AWindow)> CustomParent;
    std::function<void(QMdiSubWindow* AWindow)> OnMaxCountReached;

    // Gives the window a button, or a grouped place under its parent's button; false when
    // the bar was full (the window is then closed).
    bool Add(QMdiSubWindow* AWindow);
    // The window whose button stands at AIndex; nullptr outside.
    QMdiSubWindow* WindowAt(int AIndex) const;
    // The button width for ACount buttons on a bar AWidth wide in AStyle.
    static int ButtonWidth(int AWidth, int ACount, TTaskBarStyle AStyle, int AMinButtonWidth);
    int CurrentButtonWidth() const { return FButtonWidth; }
    // Brings the buttons up to date with the MDI area (what the idle pass does).
    void Refresh();

    // The buttons share the width the bar is given, so the bar asks for no more than one
    // smallest button: asking for the buttons' present width would widen the window a
    // little more with every layout pass, and many buttons would push it off the screen.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QSize tabSizeHint(int AIndex) const override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TTask {
        QPointer<QMdiSubWindow> Window;
        QList<QPointer<QMdiSubWindow>> Grouped;   // newest first
    };
    void AlignButtons();
    void Activated(QMdiSubWindow* AWindow);
    void Clicked(int AIndex);
    QString CaptionOf(const TTask& ATask) const;
    QIcon IconOf(const TTask& ATask) const;
    QMdiSubWindow* Shown(const TTask& ATask) const;
    int IndexOf(QMdiSubWindow* AWindow) const;

    QMdiArea* FArea;
    QList<TTask> FTasks;   // in button order
    TTaskBarStyle FStyle = TTaskBarStyle::tbsTabs;
    int FButtonWidth = 0;
    bool FChangeLock = false;
};
