#pragma once
// TImageList: a named list of pictures of one size, indexed from 0, each with a name by
// which windows look it up (without regard to case). The pictures come from the program's
// resources.
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QStringList>

class TImageList : public QObject {
public:
    // The pictures AResourceFolder + "/" + name + ".png" (blanks in a name written "_"),
    // in the order of ANames; a missing picture is an empty one of the list's size.
    TImageList(QObject* AOwner, const QString& AName, int AWidth, int AHeight, const QStringList& ANames,
               const QString& AResourceFolder);

    // A list filled by Add.
    TImageList(QObject* AOwner, const QString& AName, int AWidth, int AHeight);
    // Appends a picture under a name.
    void Add(const QString& AName, const QPixmap& APixmap);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FPixmaps.size()); }
    QString Names(int AIndex) const { return FNames.at(AIndex); }
    // The first, or the last, picture of that name; -1 when none has it.
    int IndexOfName(const QString& AName) const;
    int LastIndexOfName(const QString& AName) const;
    // A null picture for an index outside the list.
    QPixmap Pixmap(int AIndex) const;
    QIcon Icon(int AIndex) const;

private:
    int FWidth;
    int FHeight;
    QStringList FNames;
    QList<QPixmap> FPixmaps;
};
