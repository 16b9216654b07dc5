#pragma once
// What the shell's control tests share: pictures saved for a person to look at.
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

// Saves a control's picture under the build tree's screenshots folder; the path.
inline QString SaveScreenshot(const QImage& AImage, const QString& AName)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + AName + QStringLiteral(".png");
    AImage.convertToFormat(QImage::Format_RGB32).save(path);
    return path;
}
