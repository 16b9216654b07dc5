#include "Units/shell/ControlFlowPanel.h"

#include <QChildEvent>
#include <algorithm>
#include <cmath>

namespace {

// Halves to even, as every rounding of the grid.
int Round(double AValue)
{
    return int(std::nearbyint(AValue));
}

bool RightToLeft(TFlowStyle AStyle)
{
    return AStyle == TFlowStyle::fsRightLeftTopBottom || AStyle == TFlowStyle::fsRightLeftBottomTop ||
           AStyle == TFlowStyle::fsTopBottomRightLeft || AStyle == TFlowStyle::fsBottomTopRightLeft;
}

bool BottomToTop(TFlowStyle AStyle)
{
    return AStyle == TFlowStyle::fsLeftRightBottomTop || AStyle == TFlowStyle::fsRightLeftBottomTop ||
           AStyle == TFlowStyle::fsBottomTopLeftRight || AStyle == TFlowStyle::fsBottomTopRightLeft;
}

}   // namespace

TControlFlowPanel::TControlFlowPanel(QWidget* AParent) : QWidget(AParent) {}

void TControlFlowPanel::SetApproxWidth(int Value)
{
    FApproxWidth = Value;
    AlignControls();
}

void TControlFlowPanel::SetApproxHeight(int Value)
{
    FApproxHeight = Value;
    AlignControls();
}

void TControlFlowPanel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AlignControls();
}

void TControlFlowPanel::SetFlowStyle(TFlowStyle Value)
{
    FFlowStyle = Value;
    AlignControls();
}

QList<QWidget*> TControlFlowPanel::ChildWidgets() const
{
    return findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void TControlFlowPanel::ComputePages(int AVisible)
{
    const QRect client = contentsRect();
    if (FAutoSize) {
        FColumns = 1;
        FRows = AVisible;
    } else {
        FColumns = Round(double(client.width()) / FApproxWidth);
        FRows = Round(double(client.height()) / FApproxHeight);
    }
    if (FColumns > 0 && FRows > 0) {
        const int perPage = FRows * FColumns;
        FPageCount = std::max(1, (AVisible + perPage - 1) / perPage);
        FPage = std::clamp(FPage, 0, FPageCount - 1);
    } else {
        FRows = FColumns = FPageCount = 1;
    }
}

void TControlFlowPanel::SetPage(int Value)
{
    FPage = Value;
    const QList<QWidget*> children = ChildWidgets();
    ComputePages(int(std::count_if(children.begin(), children.end(), [](QWidget* w) { return !w->isHidden(); })));
    AlignControls();
}

void TControlFlowPanel::ClearControls()
{
    QList<QWidget*> children = ChildWidgets();
    std::reverse(children.begin(), children.end());
    for (QWidget* child : children)
        delete child;
    FPage = 0;
    FPageCount = 1;
}

void TControlFlowPanel::AlignControls()
{
    const QList<QWidget*> children = ChildWidgets();
    if (FAligning || children.isEmpty() || FApproxWidth <= 0 || FApproxHeight <= 0)
        return;
    FAligning = true;
    const int visible = int(std::count_if(children.begin(), children.end(), [](QWidget* w) { return !w->isHidden(); }));
    ComputePages(visible);
    const QRect client = contentsRect();
    const double cw = std::max(1.0, double(client.width()) / FColumns);
    const double ch = std::max(1.0, double(client.height()) / FRows);
    const bool rightToLeft = RightToLeft(FFlowStyle);
    const bool bottomToTop = BottomToTop(FFlowStyle);
    const bool rowsFirst = FFlowStyle == TFlowStyle::fsLeftRightTopBottom || FFlowStyle == TFlowStyle::fsLeftRightBottomTop ||
                           FFlowStyle == TFlowStyle::fsRightLeftTopBottom || FFlowStyle == TFlowStyle::fsRightLeftBottomTop;
    const int left = 0, top = 0, right = client.width(), bottom = client.height();
    int x = rightToLeft ? right - Round(cw) : left;
    int y = bottomToTop ? bottom - Round(ch) : top;
    const int dx = rightToLeft ? -1 : 1;
    const int dy = bottomToTop ? -1 : 1;

    const int perPage = FColumns * FRows;
    int first = perPage * FPage;
    if (visible >= perPage && first + perPage >= visible)
        first = visible - perPage;
    int index = 0, placed = 0;
    for (QWidget* child : children) {
        if (child->isHidden() || index < first || placed >= perPage) {
            if (!child->isHidden())
                ++index;
            child->move(-child->width() - 1, -child->height() - 1);
            continue;
        }
        ++index;
        ++placed;
        const int c = Round(x / cw);
        const int r = Round(y / ch);
        const int w = Round((c + 1) * cw) - x + 1;
        const int h = Round((r + 1) * ch) - y + 1;
        // A widget may keep a margin inside its cell (the property "AlignMargins").
        const QMargins margins = child->property(AlignMarginsProperty).value<QMargins>();
        child->setGeometry(QRect(client.left() + x, client.top() + y, w, h).marginsRemoved(margins));
        if (rowsFirst) {
            if ((c + 1) % FColumns == 0 && !rightToLeft) {
                y += dy * h;
                x = left;
            } else if (rightToLeft) {
                x += dx * w;
                if ((c + 1) % FColumns == 0) {
                    y += dy * h;
                    x = right - w;
                }
            } else {
                x += dx * w;
            }
        } else if (!bottomToTop) {
            if ((r + 1) % FRows == 0) {
                x += dx * w;
                y = top;
            } else {
                y += dy * h;
            }
        } else {
            y += dy * h;
            if ((r + 1) % FRows == 0) {
                x += dx * w;
                y = bottom - h;
            }
        }
    }
    FAligning = false;
    emit Aligned();
}

bool TControlFlowPanel::event(QEvent* AEvent)
{
    const bool result = QWidget::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
        AlignControls();
        break;
    default:
        break;
    }
    return result;
}

void TControlFlowPanel::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    AlignControls();
}
