#pragma once
// The hand-over folder: where a mail leaves copies of its files for another program that
// reads them after the call returns (the desktop mail program, the suite's mail module).
// It lies below the temporary folder, which other users may share, so it is this user's
// alone: made with every missing parent, never followed through a link, owner-only.
#include <QString>
#include <QStringList>

namespace mail {

// "<temporary folder>/Velkadomail/"; raises EInOutError when it cannot be made or is not
// this user's own folder.
QString HandOverFolder();

// Each file copied into the hand-over folder under its own name, overwriting a copy of
// that name; the copies' full paths. Raises EInOutError with the system's reason, leaving
// none of the copies.
QStringList CopyToHandOver(const QStringList& AFiles);
// Deletes the copies; raises EInOutError with the system's reason for one that stays.
void DeleteHandOverCopies(const QStringList& ACopies);

// Copies for the desktop mail program, in a new folder of their own below the hand-over
// folder: the program reads them when the user sends, long after the caller has deleted
// its files. Folders of this kind older than a week are removed first.
QStringList CopyForDesktopMail(const QStringList& AFiles);

}   // namespace mail
