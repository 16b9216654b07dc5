#include "Units/gui/CaptionBandCL.h"

#include "Units/foundation/ColorCL.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {

const char* const CaptionBandName = "TColorCL_CaptionBand";

// Raises the band over its siblings, and the children that sit on it over the band.
void RaiseBand(QWidget* band)
{
    band->raise();
    // Raising reorders the children: walk a copy.
    const QObjectList siblings = band->parentWidget()->children();
    for (QObject* sibling : siblings)
        if (auto* w = qobject_cast<QWidget*>(sibling); w && w->property(TCaptionBandCL::AboveCaptionBandProperty).toBool())
            w->raise();
}

// The caption band: a child of the form kept at the top, full width and above its siblings.
class TCaptionBand : public QWidget {
public:
    explicit TCaptionBand(QWidget* form) : QWidget(form)
    {
        setObjectName(QLatin1String(CaptionBandName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        form->installEventFilter(this);
    }

    TColor Color = clBlack;
    int FrameWidth = 0;
    int FrameHeight = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(0, 0, parentWidget()->width(), height());
                break;
            case QEvent::WindowTitleChange:
                update();
                break;
            case QEvent::ChildAdded:
                RaiseBand(this);
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorToQColor(ColorToRGB(Color)));
        // An MDI child's sub-window shows the title already.
        if (qobject_cast<QMdiSubWindow*>(parentWidget()->parentWidget()))
            return;
        painter.setPen(ColorToQColor(TColorCL::GetContrastingColor(Color)));
        const int x = FrameWidth + 4;
        const int y = FrameHeight + 2;
        painter.drawText(QRect(x, y, qMax(0, width() - x), qMax(0, height() - y)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         parentWidget()->windowTitle());
    }
};

int SharedCaptionBandHeight = -1;

} // namespace

int TCaptionBandCL::CaptionBandHeight(QWidget* AForm)
{
    if (SharedCaptionBandHeight < 0) {
        const QStyle* style = AForm->style();
        SharedCaptionBandHeight = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, AForm)
                                  + style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, AForm);
    }
    return SharedCaptionBandHeight;
}

void TCaptionBandCL::DrawCaptionColor(QWidget* AForm, TColor AColor)
{
    if (!AForm)
        return;
    auto* band = dynamic_cast<TCaptionBand*>(
        AForm->findChild<QWidget*>(QLatin1String(CaptionBandName), Qt::FindDirectChildrenOnly));
    if (!band)
        band = new TCaptionBand(AForm);   // owned by the form
    const int frame = AForm->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, AForm);
    band->FrameWidth = frame;
    band->FrameHeight = frame;
    band->Color = AColor;
    band->setGeometry(0, 0, AForm->width(), CaptionBandHeight(AForm));
    RaiseBand(band);
    band->show();
    band->update();
}

const char* const TCaptionBandCL::AboveCaptionBandProperty = "aboveCaptionBand";

QWidget* TCaptionBandCL::CaptionBand(QWidget* AForm)
{
    return AForm ? AForm->findChild<QWidget*>(QLatin1String(CaptionBandName), Qt::FindDirectChildrenOnly) : nullptr;
}
