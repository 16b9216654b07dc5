#pragma once
// THourGlass: the hourglass cursor while a window works (a search, a save); the previous
// cursor comes back however the work ends.
#include <QGuiApplication>

class THourGlass {
public:
    THourGlass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourGlass() { QGuiApplication::restoreOverrideCursor(); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};
