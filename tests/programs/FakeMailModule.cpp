// A stand-in for the suite's mail module, which is no part of this program: the module
// communication tests start it (or let the program start it) under the name VelkadoMail.
// It announces its message hook in registry.ini of the data folder (VELKADO_HOME) under
// the terminal of its "/Terminal:" switch, as a running module does, and writes one line
// per event to the file that FAKE_MODULE_RECORD names:
//   started <pid> <arguments, each in hex, joined by ","> <VELKADO_PASSWORD in hex>
//   raise
//   request <kind> <bytes in hex>
//   row <identity> <subject in hex> <decoded body in hex>   (a mail request's queue row,
//                                                            read through the connection file
//                                                            in the folder FAKE_MODULE_DATA)
// It ends by itself after a minute, so that a failed test leaves nothing running.
#include "Platform/os/MaxInstance.h"
#include "Platform/os/Registry.h"
#include "Units/data/Context.h"
#include "Units/data/DbUser.h"
#include "Units/mail/MailXchangeFX.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr int LifetimeMs = 60000;
constexpr quint32 RequestKind = 2;
constexpr int MailRequestSize = 268;

void Record(const QByteArray& ALine)
{
    QFile file(qEnvironmentVariable("FAKE_MODULE_RECORD"));
    if (file.open(QIODevice::Append))
        file.write(ALine + '\n');
}

QByteArray Hex(const QString& AText)
{
    return AText.toUtf8().toHex();
}

void RecordRow(qint32 AId)
{
    try {
        TMailXchangeFX fx;
        fx.Properties->SetID(AId);
        fx.Open();
        if (fx.IsEmpty()) {
            Record("row " + QByteArray::number(AId) + " missing");
            return;
        }
        const QByteArray body = fx.FieldByName(VelkadoDef->MailXchange()->BodyBinary())->AsBytes();
        Record("row " + QByteArray::number(AId) + ' ' + Hex(fx.Properties->Subject()) + ' ' +
               Hex(TMailXchangeFX::DecodeBody(body).value_or(QStringLiteral("?"))));
    } catch (const std::exception& e) {
        Record(QByteArray("row error ") + e.what());
    }
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QByteArrayList hexArguments;
    QString terminal;
    for (const QString& argument : arguments) {
        hexArguments << Hex(argument);
        if (argument.startsWith(QStringLiteral("/Terminal:")))
            terminal = argument.mid(10);
    }
    Record("started " + QByteArray::number(QCoreApplication::applicationPid()) + ' ' + hexArguments.join(',') + ' ' +
           Hex(qEnvironmentVariable("VELKADO_PASSWORD")));

    TDbUserSys::SetSearchFolder(qEnvironmentVariable("FAKE_MODULE_DATA"));
    UnitTable::StartUnits(UnitTable::TLayer::Data);

    os::TMaxInstance::SetRaiseHandler([] { Record("raise"); });
    os::TMaxInstance::SetCopyDataHandler([](quint32 AKind, const QByteArray& AData) {
        Record("request " + QByteArray::number(AKind) + ' ' + AData.toHex());
        if (AKind == RequestKind && AData.size() == MailRequestSize)
            RecordRow(qFromLittleEndian<qint32>(AData.constData()));
    });
    const QString hook = os::TMaxInstance::HookServerName();
    const QString key = QStringLiteral("Software\\Velkado\\") + terminal + QStringLiteral("\\VelkadoMail");
    os::TRegistry registry;
    registry.WriteString(key + QStringLiteral("\\Application"), QString(), hook);
    registry.WriteString(key, QString(), hook);
    QTimer::singleShot(LifetimeMs, &app, &QCoreApplication::quit);
    return app.exec();
}
