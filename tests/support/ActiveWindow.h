#pragma once
// A shown window that the application counts as its active one, for the tests of what is
// taken from the active window (the crash report's screen shot).
#include <QApplication>
#include <QWidget>

class TActiveWindow {
public:
    TActiveWindow()
    {
        FWindow.resize(120, 80);
        FWindow.show();
        QApplication::setActiveWindow(&FWindow);
    }
    TActiveWindow(const TActiveWindow&) = delete;
    TActiveWindow& operator=(const TActiveWindow&) = delete;

    QWidget& Window() { return FWindow; }

private:
    QWidget FWindow;
};
