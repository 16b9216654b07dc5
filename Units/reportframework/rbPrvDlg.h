#pragma once
// TrbPrintPreview: the window in which a report sent to "Screen" is shown. The pages are
// made inside the window (so that Close cancels a long report while it is made); paging,
// zoom, keys and the status line (the viewer's status text) come from the engine's preview widget. In the main window
// the preview is an MDI child that fills the client area and cannot be moved or resized;
// the main window's Mail, Excel and File actions then work on the previewed report.
#include <QPointer>
#include <QWidget>
#include <functional>

class QMdiArea;
class QToolButton;
class TppPreviewWidget;
class TppProducer;
class TppReport;

class TrbPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit TrbPrintPreview(QWidget* AParent = nullptr);
    ~TrbPrintPreview() override;

    // Shows the report: generates its pages; false when the user cancelled.
    bool Init(TppReport& AReport);
    TppPreviewWidget* GetViewer() const { return ppViewer1; }
    TppReport* Report() const { return FReport; }
    QToolButton* CloseButton() const { return spbPreviewClose; }

    void EMail();
    void Excel();
    void Save2File();

    // Registers the window as the preview of every report sent to "Screen"; AMdiArea gives
    // the main window's client area (none: a window of its own).
    static void Register(std::function<QMdiArea*()> AMdiArea);
    static void Unregister();
    // The preview the last "Screen" output opened, while it is open.
    static TrbPrintPreview* LastOpened();

signals:
    // Ctrl+P: the main window's Print action.
    void PrintRequested();

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void spbPreviewCloseClick();
    void mskPreviewPercentageEnter();
    void ppViewer1PrintStateChange(bool ABusy);
    bool Busy() const;

    TppPreviewWidget* ppViewer1;
    QToolButton* spbPreviewClose;
    TppReport* FReport = nullptr;
};
