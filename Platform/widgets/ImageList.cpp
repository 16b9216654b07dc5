#include "Platform/widgets/ImageList.h"

TImageList::TImageList(QObject* AOwner, const QString& AName, int AWidth, int AHeight, const QStringList& ANames,
                       const QString& AResourceFolder)
    : QObject(AOwner), FWidth(AWidth), FHeight(AHeight), FNames(ANames)
{
    setObjectName(AName);
    for (const QString& name : ANames) {
        QPixmap pixmap(AResourceFolder + QLatin1Char('/') + QString(name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                       QStringLiteral(".png"));
        if (pixmap.isNull()) {
            pixmap = QPixmap(AWidth, AHeight);
            pixmap.fill(Qt::transparent);
        }
        FPixmaps << pixmap;
    }
}

TImageList::TImageList(QObject* AOwner, const QString& AName, int AWidth, int AHeight)
    : QObject(AOwner), FWidth(AWidth), FHeight(AHeight)
{
    setObjectName(AName);
}

void TImageList::Add(const QString& AName, const QPixmap& APixmap)
{
    FNames << AName;
    FPixmaps << APixmap;
}

int TImageList::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < FNames.size(); ++i)
        if (FNames.at(i).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TImageList::LastIndexOfName(const QString& AName) const
{
    for (int i = int(FNames.size()) - 1; i >= 0; --i)
        if (FNames.at(i).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QPixmap TImageList::Pixmap(int AIndex) const
{
    return AIndex >= 0 && AIndex < FPixmaps.size() ? FPixmaps.at(AIndex) : QPixmap();
}

QIcon TImageList::Icon(int AIndex) const
{
    const QPixmap pixmap = Pixmap(AIndex);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
