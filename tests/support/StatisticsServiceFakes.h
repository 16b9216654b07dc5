#pragma once
// What the tests of the statistics deliveries share about the services' fakes
// (tests/support/peers: "reporting", "hostel", "portal"), run over TLS with the test CA: a
// fake started with the good certificate, the address of its endpoint, the answer it gives
// next, the requests it took, and the environment a test sets for them, undone when it ends;
// and the hostel association's contract values that our schema of its messages
// (tests/fixtures/statistics) is written for, with the settings that give them, and the
// report element of a request to its fake.
#include "tests/support/NetPeers.h"
#include "tests/support/ScopedEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace hostelcontract {

inline const QString AssociationBase = QStringLiteral("http://hostel.association.test");
inline const QString DataContractBase = QStringLiteral("http://schemas.contracts.test");
inline const QString SerializationBase = QStringLiteral("http://schemas.serialization.test");
inline const QString ObjectModelName = QStringLiteral("Hostel.Integration.ObjectModel");
inline const QString ServiceUri = AssociationBase + QStringLiteral("/Hostrava/Statistik/Version1");
inline const QString ObjectModelUri = DataContractBase + QStringLiteral("/2004/07/") + ObjectModelName;
inline const QString ServicePath = QStringLiteral("/IntegrationService.svc");

// The SaveReport element of a request to the fake, as its body writes it.
inline QString SaveReportElement(const QJsonObject& ARequest)
{
    const QString body = ARequest.value(QStringLiteral("body")).toString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<SaveReport[ >].*</SaveReport>"), QRegularExpression::DotMatchesEverythingOption).match(body);
    EXPECT_TRUE(m.hasMatch()) << body.toStdString();
    return m.captured(0);
}

}   // namespace hostelcontract

// A fixture's part that starts the fakes (the production and the test endpoint) and sets the
// environment; StopFakes in the fixture's TearDown ends both.
class TServiceFakes {
protected:
    // A fake of AKind with the good certificate (or ACert and AKey) and its options.
    static std::unique_ptr<TNetPeer> StartFake(const QString& AKind, const QStringList& AOptions, const QString& ACert = {},
                                               const QString& AKey = {})
    {
        const TTestCertificates& certs = TTestCertificates::Shared();
        return std::make_unique<TNetPeer>(
            AKind, TTestCertificates::PeerOptions(ACert.isEmpty() ? certs.GoodCert() : ACert, AKey.isEmpty() ? certs.GoodKey() : AKey) +
                       AOptions);
    }
    // The hostel association's fake, answering in the contract's namespaces.
    static std::unique_ptr<TNetPeer> StartHostelFake(const QString& ACert = {}, const QString& AKey = {})
    {
        using namespace hostelcontract;
        return StartFake(QStringLiteral("hostel"),
                         {QStringLiteral("--service-ns"), ServiceUri, QStringLiteral("--object-ns"), ObjectModelUri}, ACert, AKey);
    }
    // The production and the test fake, each made by AStart. The case is skipped when the test
    // CA could not be made and fails when a fake did not start; the caller returns on either.
    void StartFakes(const std::function<std::unique_ptr<TNetPeer>()>& AStart)
    {
        if (!TTestCertificates::Shared().Made())
            GTEST_SKIP() << TTestCertificates::Shared().Error().toStdString();
        FProduction = AStart();
        FTest = AStart();
        ASSERT_TRUE(FProduction->Started() && FTest->Started());
    }
    // The address of a fake's endpoint at APath.
    static QString Address(const TNetPeer& APeer, const QString& APath)
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(APeer.Port()).arg(APath);
    }
    // What the fake answers from now on (its answer.json).
    static void Answer(const TNetPeer& APeer, const QJsonObject& AAnswer)
    {
        QFile file(QDir(APeer.Folder()).filePath(QStringLiteral("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswer).toJson());
    }
    // The fake's own answer from now on.
    static void NoAnswer(const TNetPeer& APeer) { QFile::remove(QDir(APeer.Folder()).filePath(QStringLiteral("answer.json"))); }
    // The requests the fake took, in order.
    static QList<QJsonObject> Requests(const TNetPeer& APeer) { return APeer.JsonLines(QStringLiteral("requests.jsonl")); }

    // An environment variable for the rest of the case (a null value unsets it).
    void Env(const QByteArray& AName, const QString& AValue)
    {
        FServiceEnv.push_back(std::make_unique<TScopedEnv>(AName.constData(), AValue));
    }
    // The test CA, the hostel contract's namespaces and object-model name, and the system
    // identifier ASystemId.
    void HostelContractEnv(const QString& ASystemId)
    {
        using namespace hostelcontract;
        Env("VELKADO_CA_FILE", TTestCertificates::Shared().CaFile());
        Env("VELKADO_HOSTEL_SERVICE_NAMESPACE", AssociationBase);
        Env("VELKADO_HOSTEL_DATA_CONTRACT_NAMESPACE", DataContractBase);
        Env("VELKADO_HOSTEL_SERIALIZATION_NAMESPACE", SerializationBase);
        Env("VELKADO_HOSTEL_OBJECT_MODEL", ObjectModelName);
        Env("VELKADO_HOSTEL_SYSTEM_ID", ASystemId);
    }
    // The fakes go, then the environment, the last variable set first.
    void StopFakes()
    {
        FProduction.reset();
        FTest.reset();
        while (!FServiceEnv.empty())
            FServiceEnv.pop_back();
    }

    std::unique_ptr<TNetPeer> FProduction, FTest;

private:
    std::vector<std::unique_ptr<TScopedEnv>> FServiceEnv;
};
