#pragma once
// Saves a window's picture under the build tree's screenshots folder for a person to look
// at; the path.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>

inline QString SaveScreenshot(const QImage& AImage, const QString& AName)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + AName + QStringLiteral(".png");
    AImage.convertToFormat(QImage::Format_RGB32).save(path);
    return path;
}
