#pragma once
// A print spooler of the test's own: cupsd started on a free loopback port with its
// configuration, queues and spool in a temporary folder, as CUPS runs its own tests. While
// the object lives, this process's CUPS client (and so Qt's printer list and print jobs)
// talks to it and to nothing else. Queues are stopped: jobs stay queued, so a test reads
// what each job carries.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TPrivateCups {
public:
    TPrivateCups();
    ~TPrivateCups();
    TPrivateCups(const TPrivateCups&) = delete;
    TPrivateCups& operator=(const TPrivateCups&) = delete;

    // Whether the spooler runs and answers; Error() says why not.
    bool Started() const { return FStarted; }
    QString Error() const { return FError; }
    int Port() const { return FPort; }

    // A queue with that driver file that prints to nowhere; false with Error() set when the
    // spooler refuses it.
    bool AddQueue(const QString& AName, const QByteArray& APpd);
    bool DeleteQueue(const QString& AName);
    // The attributes of each job of the queue, oldest first: name to values joined by ",".
    QList<QHash<QString, QString>> Jobs(const QString& AQueue);

    // A driver file of a printer with two paper trays: "Upper" ("Tray 1") and "Lower"
    // ("Tray 2").
    static QByteArray TwoTrayPpd();

private:
    void Start();
    QString LogTail() const;

    QTemporaryDir FFolder;
    QProcess FDaemon;
    int FPort = 0;
    bool FStarted = false;
    QString FError;
    QByteArray FOldServer;
    bool FHadOldServer = false;
};
