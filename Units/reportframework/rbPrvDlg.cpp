#include "Units/reportframework/rbPrvDlg.h"

#include "Platform/reporting/Preview.h"
#include "Platform/reporting/Report.h"
#include "Units/reportframework/ReportBuilderComponent.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

std::function<QMdiArea*()>& MdiAreaSource()
{
    static std::function<QMdiArea*()> source;
    return source;
}

constexpr int FullSize = 100;

QPointer<TrbPrintPreview>& Last()
{
    static QPointer<TrbPrintPreview> last;
    return last;
}

QString CloseText() { return QObject::tr("Close"); }
QString CancelText() { return QObject::tr("Cancel"); }

}   // namespace

TrbPrintPreview::TrbPrintPreview(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("rbPrintPreview"));
    setWindowTitle(tr("Print preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    ppViewer1 = new TppPreviewWidget(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    spbPreviewClose = new QToolButton(this);
    spbPreviewClose->setObjectName(QStringLiteral("spbPreviewClose"));
    spbPreviewClose->setText(CloseText());
    spbPreviewClose->setToolTip(CloseText());
    bar->addStretch();
    bar->addWidget(spbPreviewClose);
    layout->addLayout(bar);
    layout->addWidget(ppViewer1, 1);
    connect(spbPreviewClose, &QToolButton::clicked, this, [this] { spbPreviewCloseClick(); });
    ppViewer1->ZoomEdit()->installEventFilter(this);
}

bool TrbPrintPreview::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == ppViewer1->ZoomEdit() && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mskPreviewPercentageEnter();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TrbPrintPreview::mskPreviewPercentageEnter()
{
    // What is not a number zooms to 100 %; the zoom buttons are released either way.
    QString text = ppViewer1->ZoomEdit()->text().trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    ppViewer1->SetZoomPercentage(ok && percent > 0 ? percent : FullSize);
}

TrbPrintPreview::~TrbPrintPreview() = default;

bool TrbPrintPreview::Busy() const
{
    return ppViewer1->Busy();
}

bool TrbPrintPreview::Init(TppReport& AReport)
{
    FReport = &AReport;
    ppViewer1PrintStateChange(true);
    struct TIdle {
        TrbPrintPreview* W;
        TppReport& R;
        ~TIdle()
        {
            R.SetPrinting(false);
            W->ppViewer1PrintStateChange(false);
        }
    } idle{this, AReport};
    AReport.SetPrinting(true);
    return ppViewer1->Generate(ppReportRun(AReport));
}

void TrbPrintPreview::ppViewer1PrintStateChange(bool ABusy)
{
    spbPreviewClose->setText(ABusy ? CancelText() : CloseText());
    spbPreviewClose->setEnabled(true);
}

void TrbPrintPreview::spbPreviewCloseClick()
{
    // While the pages are made the button cancels; the window stays with what it has.
    if (Busy())
        ppViewer1->Cancel();
    else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TrbPrintPreview::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->modifiers() & Qt::ControlModifier) {
        if (AEvent->key() == Qt::Key_P) {
            emit PrintRequested();
            return;
        }
        QWidget::keyPressEvent(AEvent);
        return;
    }
    switch (AEvent->key()) {
    case Qt::Key_PageUp:
        ppViewer1->PriorPage();
        break;
    case Qt::Key_PageDown:
        ppViewer1->NextPage();
        break;
    case Qt::Key_Home:
        ppViewer1->FirstPage();
        break;
    case Qt::Key_End:
        ppViewer1->LastPage();
        break;
    default:
        QWidget::keyPressEvent(AEvent);
    }
}

void TrbPrintPreview::closeEvent(QCloseEvent* AEvent)
{
    if (Busy())
        ppViewer1->Cancel();
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(AEvent);
}

void TrbPrintPreview::EMail()
{
    if (!FReport || Busy())
        return;
    FReport->SetShowPrintDialog(true);
    TReportBuilderComponent::Email(FReport);
}

void TrbPrintPreview::Excel()
{
    if (!FReport || Busy())
        return;
    FReport->SetAllowPrintToArchive(false);
    FReport->SetShowPrintDialog(false);
    TReportBuilderComponent::Excel(FReport);
}

void TrbPrintPreview::Save2File()
{
    if (!FReport || Busy())
        return;
    FReport->SetAllowPrintToArchive(false);
    FReport->SetShowPrintDialog(true);
    TReportBuilderComponent::Save2File(FReport);
}

void TrbPrintPreview::Register(std::function<QMdiArea*()> AMdiArea)
{
    MdiAreaSource() = std::move(AMdiArea);
    TppProducer::SetPreviewHandler([](TppProducer& producer) {
        auto* report = dynamic_cast<TppReport*>(&producer);
        if (!report)
            throw EReportError(QStringLiteral("Only reports can be previewed"));
        QMdiArea* area = MdiAreaSource() ? MdiAreaSource()() : nullptr;
        auto* preview = new TrbPrintPreview;
        Last() = preview;
        if (area) {
            // Fills the client area; the user can neither move nor resize it.
            QMdiSubWindow* sub = area->addSubWindow(preview, Qt::FramelessWindowHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->showMaximized();
        } else {
            preview->setAttribute(Qt::WA_DeleteOnClose);
            preview->showMaximized();
        }
        preview->Init(*report);
    });
}

TrbPrintPreview* TrbPrintPreview::LastOpened()
{
    return Last().data();
}

void TrbPrintPreview::Unregister()
{
    TppProducer::SetPreviewHandler({});
    MdiAreaSource() = {};
}
