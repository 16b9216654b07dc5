#include "Platform/reporting/Preview.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/PrinterDevice.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/Exception.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int KMargin = 10;   // grey border around the page, in pixels
constexpr int KMinZoom = 10;
constexpr int KMaxZoom = 800;

} // namespace

void TppRunControl::PageDone(int pageNo)
{
    if (FOnPage)
        FOnPage(pageNo);
    if (FCancelled)
        throw EAbort(QStringLiteral("Report cancelled"));
}

TppReportRun ppReportRun(TppReport& report)
{
    return [&report](TppRunControl& control) -> TppPages {
        // The report's own handler is given back however the run ends.
        struct TRestore {
            TppReport& R;
            TppNotifyEvent Saved;
            ~TRestore() { R.OnEndPage = std::move(Saved); }
        } restore{report, report.OnEndPage};
        TppNotifyEvent own = restore.Saved;
        report.OnEndPage = [&report, &control, own] {
            if (own)
                own();
            control.PageDone(report.AbsolutePageNo());
        };
        report.Generate();
        return report.Pages();
    };
}

// The page itself: a white sheet on grey, drawn at the preview's zoom.
class TppPreviewWidget::TPageView : public QWidget {
public:
    explicit TPageView(TppPreviewWidget* owner) : FOwner(owner) { setAutoFillBackground(false); }
    void UpdateSize()
    {
        const TppPage* page = Page();
        const double dpi = FOwner->PageDpi();
        const QSize size = page ? QSize(int(std::ceil(page->Width / 25.4 * dpi)) + 2 * KMargin,
                                        int(std::ceil(page->Height / 25.4 * dpi)) + 2 * KMargin)
                                : QSize(0, 0);
        resize(size);
        update();
    }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const TppPage* page = Page();
        if (!page)
            return;
        const double dpi = FOwner->PageDpi();
        const QRectF sheet(KMargin, KMargin, page->Width / 25.4 * dpi, page->Height / 25.4 * dpi);
        painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(sheet, Qt::white);
        painter.translate(sheet.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), sheet.size()));
        ppDrawPage(painter, *page, dpi);
    }
private:
    const TppPage* Page() const { return FOwner->ShownPage(); }
    TppPreviewWidget* FOwner;
};

TppPreviewWidget::TppPreviewWidget(QWidget* parent) : QWidget(parent), FPrinter(std::make_unique<TppPrinterDevice>())
{
    auto button = [this](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    FPrintButton = button(QStringLiteral("spbPreviewPrint"), tr("Print"), tr("Print Report"));
    FWhole = button(QStringLiteral("spbPreviewWhole"), tr("Whole"), tr("Whole Page"));
    FWidth = button(QStringLiteral("spbPreviewWidth"), tr("Width"), tr("Page Width"));
    F100 = button(QStringLiteral("spbPreview100Percent"), tr("100 %"), tr("100 %"));
    FFirst = button(QStringLiteral("spbPreviewFirst"), tr("|<"), tr("First Page"));
    FPrior = button(QStringLiteral("spbPreviewPrior"), tr("<"), tr("Prior Page"));
    FNext = button(QStringLiteral("spbPreviewNext"), tr(">"), tr("Next Page"));
    FLast = button(QStringLiteral("spbPreviewLast"), tr(">|"), tr("Last Page"));
    FCancelButton = button(QStringLiteral("spbPreviewCancel"), tr("Cancel"), tr("Cancel"));
    for (QToolButton* b : {FWhole, FWidth, F100})
        b->setCheckable(true);
    FPageEdit = new QLineEdit(this);
    FPageEdit->setObjectName(QStringLiteral("mskPreviewPage"));
    FPageEdit->setMaxLength(5);
    FPageEdit->setFixedWidth(60);
    FZoomEdit = new QLineEdit(this);
    FZoomEdit->setObjectName(QStringLiteral("mskPreviewPercentage"));
    FZoomEdit->setFixedWidth(60);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(FPrintButton);
    bar->addSpacing(8);
    for (QWidget* w : std::initializer_list<QWidget*>{FWhole, FWidth, F100, FZoomEdit})
        bar->addWidget(w);
    bar->addSpacing(8);
    for (QWidget* w : std::initializer_list<QWidget*>{FFirst, FPrior, FPageEdit, FNext, FLast})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(FCancelButton);

    FView = new TPageView(this);
    FScroll = new QScrollArea(this);
    FScroll->setWidget(FView);
    FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FScroll->setBackgroundRole(QPalette::Dark);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("FStatusBar"));
    FStatus->setContentsMargins(4, 2, 4, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(FScroll, 1);
    layout->addWidget(FStatus);

    connect(FFirst, &QToolButton::clicked, this, [this] { FirstPage(); });
    connect(FPrior, &QToolButton::clicked, this, [this] { PriorPage(); });
    connect(FNext, &QToolButton::clicked, this, [this] { NextPage(); });
    connect(FLast, &QToolButton::clicked, this, [this] { LastPage(); });
    connect(FWhole, &QToolButton::clicked, this, [this] { SetZoomSetting(TppZoomSetting::zsWholePage); });
    connect(FWidth, &QToolButton::clicked, this, [this] { SetZoomSetting(TppZoomSetting::zsPageWidth); });
    connect(F100, &QToolButton::clicked, this, [this] { SetZoomSetting(TppZoomSetting::zs100Percent); });
    connect(FPrintButton, &QToolButton::clicked, this, [this] { PrintClicked(); });
    connect(FCancelButton, &QToolButton::clicked, this, [this] { Cancel(); });
    connect(FPageEdit, &QLineEdit::returnPressed, this, [this] { PageEditEntered(); });
    connect(FZoomEdit, &QLineEdit::returnPressed, this, [this] { ZoomEditEntered(); });

    SetBusy(false);
}

TppPreviewWidget::~TppPreviewWidget()
{
    // A run still going would report to a control that outlives it; stop it.
    if (FRun)
        FRun->Cancel();
}

void TppPreviewWidget::SetPages(TppPages pages)
{
    FPages = std::move(pages);
    FPageIndex = 0;
    FShown.reset();
    Refresh();
}

const TppPage* TppPreviewWidget::ShownPage() const
{
    if (FPages.empty())
        return nullptr;
    // A page of a long run is read back from its file: once, not at every paint.
    if (!FShown || FShownIndex != FPageIndex) {
        FShown = FPages.Page(size_t(FPageIndex));
        FShownIndex = FPageIndex;
    }
    return FShown.get();
}

void TppPreviewWidget::GotoPage(int pageNo)
{
    if (FPages.empty())
        return;
    const int index = std::clamp(pageNo, 1, PageCount()) - 1;
    if (index == FPageIndex) {
        Refresh();   // the page edit shows the page again after an out-of-range entry
        return;
    }
    FPageIndex = index;
    Refresh();
    FScroll->verticalScrollBar()->setValue(0);
    emit PageChanged(CurrentPage());
}

void TppPreviewWidget::SetZoomSetting(TppZoomSetting v)
{
    FZoomSetting = v;
    Refresh();
}

void TppPreviewWidget::SetZoomPercentage(int percent)
{
    FZoomPercent = std::clamp(percent, KMinZoom, KMaxZoom);
    FZoomSetting = TppZoomSetting::zsPercentage;
    Refresh();
}

double TppPreviewWidget::PageDpi() const
{
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const TppPage* shown = ShownPage();
    if (!shown)
        return screenDpi;
    const TppPage& page = *shown;
    const double w100 = page.Width / 25.4 * screenDpi;
    const double h100 = page.Height / 25.4 * screenDpi;
    const QSize room = FScroll->maximumViewportSize() - QSize(2 * KMargin, 2 * KMargin);
    double zoom = 1;
    switch (FZoomSetting) {
    case TppZoomSetting::zsWholePage:
        zoom = std::min(room.width() / w100, room.height() / h100);
        break;
    case TppZoomSetting::zsPageWidth:
        // The vertical scroll bar appears at this zoom; leave it its room.
        zoom = (room.width() - FScroll->verticalScrollBar()->sizeHint().width()) / w100;
        break;
    case TppZoomSetting::zs100Percent:
        zoom = 1;
        break;
    case TppZoomSetting::zsPercentage:
        zoom = FZoomPercent / 100.0;
        break;
    }
    zoom = std::clamp(zoom, KMinZoom / 100.0, KMaxZoom / 100.0);
    return screenDpi * zoom;
}

int TppPreviewWidget::CalculatedZoom() const
{
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return int(std::lround(PageDpi() / screenDpi * 100));
}

void TppPreviewWidget::PageEditEntered()
{
    bool ok = false;
    const int n = FPageEdit->text().trimmed().toInt(&ok);
    if (ok)
        GotoPage(n);
    else
        Refresh();
}

void TppPreviewWidget::ZoomEditEntered()
{
    QString text = FZoomEdit->text().trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Anything but a positive number keeps the zoom as it was.
    if (ok && n > 0) {
        SetZoomPercentage(n);
    } else {
        Refresh();
    }
}

void TppPreviewWidget::Cancel()
{
    if (FRun)
        FRun->Cancel();
}

bool TppPreviewWidget::Generate(const TppReportRun& run)
{
    if (FRun)
        return false;
    TppRunControl control([this](int pageNo) {
        SetStatus(tr("Generating page %1").arg(pageNo));
        // Lets the cancel button be pressed between pages.
        QCoreApplication::processEvents();
    });
    struct TIdle {
        TppPreviewWidget* W;
        ~TIdle()
        {
            W->FRun = nullptr;
            W->SetBusy(false);
        }
    } idle{this};
    FRun = &control;
    SetBusy(true);
    try {
        TppPages pages = run(control);
        if (control.Cancelled()) {
            Refresh();
            return false;
        }
        SetPages(std::move(pages));
        return true;
    } catch (const EAbort&) {
        Refresh();
        return false;
    }
}

void TppPreviewWidget::Print()
{
    if (Busy() || FPages.empty())
        return;
    FPrinter->Publish(FPages);
}

void TppPreviewWidget::PrintClicked()
{
    FPrinter->SetShowPrintDialog(true);
    FPrinter->SetOutputFileName({});
    try {
        Print();
    } catch (const Exception& e) {
        // A button has no caller to raise to; the status line tells the user.
        SetStatus(e.Message());
    }
}

void TppPreviewWidget::SetBusy(bool busy)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FPrintButton, FFirst, FPrior, FNext, FLast, FWhole, FWidth, F100,
                                                      FPageEdit, FZoomEdit})
        w->setEnabled(!busy);
    FCancelButton->setEnabled(busy);
    FCancelButton->setVisible(busy);
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        Refresh();   // paging buttons follow the page again
    }
}

void TppPreviewWidget::SetStatus(const QString& text)
{
    if (text == FStatusText)
        return;
    FStatusText = text;
    FStatus->setText(text);
    emit StatusChanged(text);
}

void TppPreviewWidget::Refresh()
{
    FWhole->setChecked(FZoomSetting == TppZoomSetting::zsWholePage);
    FWidth->setChecked(FZoomSetting == TppZoomSetting::zsPageWidth);
    F100->setChecked(FZoomSetting == TppZoomSetting::zs100Percent);
    FZoomEdit->setText(QStringLiteral("%1 %").arg(CalculatedZoom()));
    FPageEdit->setText(FPages.empty() ? QString() : QString::number(CurrentPage()));
    const bool any = !FPages.empty() && !Busy();
    FFirst->setEnabled(any && FPageIndex > 0);
    FPrior->setEnabled(any && FPageIndex > 0);
    FNext->setEnabled(any && FPageIndex + 1 < PageCount());
    FLast->setEnabled(any && FPageIndex + 1 < PageCount());
    if (!Busy())
        SetStatus(FPages.empty() ? QString() : tr("Page %1 of %2").arg(CurrentPage()).arg(PageCount()));
    FView->UpdateSize();
}

void TppPreviewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FZoomSetting == TppZoomSetting::zsWholePage || FZoomSetting == TppZoomSetting::zsPageWidth)
        Refresh();
}

void TppPreviewWidget::keyPressEvent(QKeyEvent* event)
{
    if (!Busy() && !(event->modifiers() & Qt::ControlModifier)) {
        switch (event->key()) {
        case Qt::Key_PageUp: PriorPage(); return;
        case Qt::Key_PageDown: NextPage(); return;
        case Qt::Key_Home: FirstPage(); return;
        case Qt::Key_End: LastPage(); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}
