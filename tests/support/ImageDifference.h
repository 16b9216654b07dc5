#pragma once
// Drawing tests compare a picture with a golden one pixel by pixel, tolerating the small
// differences that anti-aliasing and smoothing leave between builds.
#include <QImage>
#include <cstdlib>

// The pixels whose colour differs from the golden one by more than AChannelThreshold in
// some channel; the two pictures have the same size.
inline int DifferingPixels(const QImage& AActual, const QImage& AGolden, int AChannelThreshold)
{
    const QImage a = AActual.convertToFormat(QImage::Format_RGB32);
    const QImage g = AGolden.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pg = reinterpret_cast<const QRgb*>(g.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(pa[x]) - qRed(pg[x])) > AChannelThreshold ||
                std::abs(qGreen(pa[x]) - qGreen(pg[x])) > AChannelThreshold ||
                std::abs(qBlue(pa[x]) - qBlue(pg[x])) > AChannelThreshold)
                ++count;
    }
    return count;
}
