#pragma once
// The lock program of the reservation-lock tests (tests/programs/LockHolder.cpp) as a second
// process, driven line by line through its standard input and output. The test that uses it
// defines LOCK_HOLDER_COMMAND.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class TLockHolder {
public:
    static constexpr int ProcessWaitMs = 60000;

    TLockHolder(const QString& AProgramFolder, const QString& AHome, int AUser)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELKADO_HOME"), AHome);
        FProcess.setProcessEnvironment(environment);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start(QStringLiteral(LOCK_HOLDER_COMMAND), {AProgramFolder, QString::number(AUser)});
        FStarted = FProcess.waitForStarted(ProcessWaitMs) && ReadLine() == QLatin1String("ready");
    }
    ~TLockHolder()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.write("quit\n");
            FProcess.closeWriteChannel();
            if (!FProcess.waitForFinished(ProcessWaitMs))
                FProcess.kill();
            FProcess.waitForFinished(ProcessWaitMs);
        }
    }
    bool Started() const { return FStarted; }

    void Send(const QString& ALine) { FProcess.write((ALine + QLatin1Char('\n')).toUtf8()); }
    QString ReadLine()
    {
        while (!FProcess.canReadLine())
            if (!FProcess.waitForReadyRead(ProcessWaitMs))
                return QStringLiteral("no answer");
        return QString::fromUtf8(FProcess.readLine()).trimmed();
    }
    QString Command(const QString& ALine)
    {
        Send(ALine);
        return ReadLine();
    }
    // Ends the program at once, as a crash would: it deletes nothing on its way out.
    void Kill()
    {
        FProcess.kill();
        FProcess.waitForFinished(ProcessWaitMs);
    }

private:
    QProcess FProcess;
    bool FStarted = false;
};
