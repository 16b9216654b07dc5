#include "Units/shell/ButtonStatePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ButtonStatePictures {

namespace {

struct TGradientPicture {
    const QString* Name;
    QColor Top;
    QColor Bottom;
    QColor Line;   // the bottom edge
};

// A soft vertical gradient with a lighter top line and a darker bottom edge.
QPixmap Gradient(const TGradientPicture& APicture)
{
    QPixmap pixmap(Width, Height);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, Height);
    gradient.setColorAt(0, APicture.Top);
    gradient.setColorAt(1, APicture.Bottom);
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(APicture.Top.lighter(108));
    painter.drawLine(0, 0, Width - 1, 0);
    painter.setPen(APicture.Line);
    painter.drawLine(0, Height - 1, Width - 1, Height - 1);
    return pixmap;
}

// An arrow pointing left, on a transparent ground.
QPixmap Indicator(const QColor& AFill, bool ASmooth)
{
    constexpr int IndicatorWidth = 10;
    constexpr int IndicatorHeight = 14;
    QPixmap pixmap(IndicatorWidth, IndicatorHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, ASmooth);
    QPainterPath arrow;
    arrow.moveTo(IndicatorWidth, 0);
    arrow.lineTo(1, IndicatorHeight / 2.0);
    arrow.lineTo(IndicatorWidth, IndicatorHeight);
    arrow.closeSubpath();
    painter.fillPath(arrow, AFill);
    return pixmap;
}

}   // namespace

QStringList Names()
{
    return {Caption, Normal, MouseOver, Down, MouseOverDown, Disabled, ActiveIndicator, ActiveIndicator16};
}

QPixmap Picture(const QString& AName)
{
    const TGradientPicture gradients[] = {
        {&Caption, QColor(0, 150, 0), QColor(0, 104, 0), QColor(0, 80, 0)},
        {&Normal, QColor(255, 253, 228), QColor(244, 234, 178), QColor(214, 202, 150)},
        {&MouseOver, QColor(255, 244, 204), QColor(255, 210, 118), QColor(222, 170, 80)},
        {&Down, QColor(230, 220, 244), QColor(196, 176, 228), QColor(160, 136, 198)},
        {&MouseOverDown, QColor(212, 194, 236), QColor(170, 144, 214), QColor(132, 104, 182)},
        {&Disabled, QColor(238, 238, 238), QColor(212, 212, 212), QColor(186, 186, 186)},
    };
    for (const TGradientPicture& picture : gradients)
        if (*picture.Name == AName)
            return Gradient(picture);
    if (AName == ActiveIndicator)
        return Indicator(QColor(92, 44, 150), true);
    if (AName == ActiveIndicator16)
        return Indicator(QColor(128, 0, 128), false);
    return QPixmap();
}

}   // namespace ButtonStatePictures
