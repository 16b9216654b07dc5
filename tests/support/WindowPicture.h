#pragma once
// Shows a window as on a 1366×768 screen and checks what a person would see: the window
// fits the screen, and no shown control is cut by the window or by the widget holding it.
// The picture, the window centred on the screen, is saved for a person to look at.
#include "tests/support/Screenshot.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

inline void ShowAndPicture(QWidget& AWindow, const QString& AName)
{
    constexpr int ScreenWidth = 1366, ScreenHeight = 768;
    AWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
    QCoreApplication::processEvents();
    EXPECT_LE(AWindow.width(), ScreenWidth);
    EXPECT_LE(AWindow.height(), ScreenHeight);
    const QRect inside = AWindow.rect();
    for (QWidget* child : AWindow.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect where(child->mapTo(&AWindow, QPoint(0, 0)), child->size());
        EXPECT_TRUE(inside.contains(where)) << child->objectName().toStdString() << " is cut";
        if (auto* parent = child->parentWidget(); parent && !parent->isWindow())
            EXPECT_TRUE(parent->rect().contains(QRect(child->pos(), child->size())))
                << child->objectName().toStdString() << " is cut by " << parent->objectName().toStdString();
    }
    QImage screen(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    screen.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&screen);
    painter.drawImage((screen.width() - AWindow.width()) / 2, (screen.height() - AWindow.height()) / 2,
                      AWindow.grab().toImage());
    painter.end();
    SaveScreenshot(screen, AName);
}
