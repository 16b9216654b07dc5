#pragma once
// The print preview: pages of a run drawn with ppDrawPage, paging and zoom controls, a
// status text, a busy state with cancel while the report is generated, and printing
// through the printer device. A window wraps it.
#include "Platform/reporting/Page.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class TppReport;
class TppPrinterDevice;

enum class TppZoomSetting { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

// Given to a report run by the preview: the run reports each finished page, which lets the
// cancel button be pressed, and stops (EAbort) once it was.
class TppRunControl {
public:
    explicit TppRunControl(std::function<void(int)> onPage = {}) : FOnPage(std::move(onPage)) {}
    bool Cancelled() const { return FCancelled; }
    void Cancel() { FCancelled = true; }
    // Raises EAbort when the run was cancelled.
    void PageDone(int pageNo);
private:
    std::function<void(int)> FOnPage;
    bool FCancelled = false;
};

using TppReportRun = std::function<TppPages(TppRunControl& control)>;

// A run of a report whose OnEndPage reports to the control (the report's own handler still
// runs first and is given back afterwards).
TppReportRun ppReportRun(TppReport& report);

class TppPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit TppPreviewWidget(QWidget* parent = nullptr);
    ~TppPreviewWidget() override;

    void SetPages(TppPages pages);
    const TppPages& Pages() const { return FPages; }
    int PageCount() const { return int(FPages.size()); }
    // 1-based; 0 when there are no pages.
    int CurrentPage() const { return FPages.empty() ? 0 : FPageIndex + 1; }
    void GotoPage(int pageNo);   // clamped to the pages there are
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(CurrentPage() - 1); }
    void NextPage() { GotoPage(CurrentPage() + 1); }
    void LastPage() { GotoPage(PageCount()); }

    TppZoomSetting ZoomSetting() const { return FZoomSetting; }
    void SetZoomSetting(TppZoomSetting v);
    // The zoom in percent as drawn (calculated for whole page and page width).
    int CalculatedZoom() const;
    // Zooms to the percentage (clamped to 10..800); the setting becomes zsPercentage.
    void SetZoomPercentage(int percent);

    QString StatusText() const { return FStatusText; }

    // Generates the report through run, busy meanwhile (controls off but cancel); the pages
    // it returns are shown. False when cancelled: the pages shown before stay.
    bool Generate(const TppReportRun& run);
    bool Busy() const { return FRun != nullptr; }
    void Cancel();

    // The printer the print button uses; its dialog is shown unless the window turns it off.
    TppPrinterDevice& PrinterDevice() { return *FPrinter; }
    // Prints the pages; exceptions of the printer device pass to the caller.
    void Print();

    // The controls, for the window that wraps the preview.
    QToolButton* FirstButton() const { return FFirst; }
    QToolButton* PriorButton() const { return FPrior; }
    QToolButton* NextButton() const { return FNext; }
    QToolButton* LastButton() const { return FLast; }
    QToolButton* WholePageButton() const { return FWhole; }
    QToolButton* PageWidthButton() const { return FWidth; }
    QToolButton* Percent100Button() const { return F100; }
    QToolButton* PrintButton() const { return FPrintButton; }
    QToolButton* CancelButton() const { return FCancelButton; }
    QLineEdit* PageEdit() const { return FPageEdit; }
    QLineEdit* ZoomEdit() const { return FZoomEdit; }

signals:
    void StatusChanged(const QString& text);
    void PageChanged(int pageNo);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class TPageView;
    void PageEditEntered();
    void ZoomEditEntered();
    void PrintClicked();
    void Refresh();
    void SetStatus(const QString& text);
    void SetBusy(bool busy);
    double PageDpi() const;   // the resolution the current page is drawn at
    const TppPage* ShownPage() const;

    TppPages FPages;
    int FPageIndex = 0;
    mutable std::shared_ptr<const TppPage> FShown;
    mutable int FShownIndex = -1;
    TppZoomSetting FZoomSetting = TppZoomSetting::zsPageWidth;
    int FZoomPercent = 100;
    QString FStatusText;
    TppRunControl* FRun = nullptr;
    std::unique_ptr<TppPrinterDevice> FPrinter;

    QToolButton *FPrintButton, *FFirst, *FPrior, *FNext, *FLast, *FWhole, *FWidth, *F100, *FCancelButton;
    QLineEdit *FPageEdit, *FZoomEdit;
    QScrollArea* FScroll;
    TPageView* FView;
    QLabel* FStatus;
};
