#pragma once
// The Norwegian portal client's tests: the small demo hotel with the statistics units, its
// receptionist signed in at hotel 1, the hotel's portal settings, the fake of the portal's
// three services over TLS on 127.0.0.1, and the submission log's rows read by plain SQL once
// the log writer has written what was posted.
#include "tests/Units/statistics/StatisticsTestSupport.h"
#include "tests/support/NetPeers.h"
#include "tests/support/ScopedEnv.h"

#include "Units/data/DbLogWriter.h"
#include "Units/login/LoginSMX.h"
#include "Units/statistics/NOStatIntegrationService.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <vector>

class TNOStatTest : public TStatisticsTest {
protected:
    static inline const QString ServiceRootValue = QStringLiteral("http://service.portal.test");
    static inline const QString SchemaRootValue = QStringLiteral("http://schema.portal.test");
    static inline const QString AuthenticationPath = QStringLiteral("/AuthenticationExternal/SystemAuthentication.svc");
    static inline const QString SubmissionPath = QStringLiteral("/IntermediaryExternal/IntermediaryInboundBasic.svc");
    static inline const QString ReceiptPath = QStringLiteral("/IntermediaryExternal/ReceiptExternalBasic.svc");
    static inline const QString SoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    static inline const QString SystemUser = QStringLiteral("hotel-system");
    static inline const QString SystemPassword = QStringLiteral("system&<pw>");
    static inline const QString IdentNo = QStringLiteral("987654321");
    static inline const QString Ssn = QStringLiteral("01017012345");
    static inline const QString PersonPassword = QStringLiteral("person-pw");
    static inline const QString Pin = QStringLiteral("4321");

    struct TLogRow {
        int Id = 0;
        int LogType = 0;
        int Hotel = 0;
        int User = 0;
        int Year = 0;
        int Month = 0;
        QString XML;
        TDbValue ResponseXML;
        TDbValue ResultErrorCode;
        TDbValue ResultErrorDescription;
        TDbValue ExternalReceiptId;
    };

    void SetUp() override
    {
        TStatisticsTest::SetUp();
        if (HasFatalFailure())
            return;
        const TTestCertificates& certs = TTestCertificates::Shared();
        if (!certs.Made())
            GTEST_SKIP() << certs.Error().toStdString();
        FPortal = std::make_unique<TNetPeer>(QStringLiteral("portal"), TTestCertificates::PeerOptions(certs.GoodCert(), certs.GoodKey()) +
                                                                           QStringList{QStringLiteral("--service-ns"), ServiceRootValue,
                                                                                       QStringLiteral("--schema-ns"), SchemaRootValue});
        ASSERT_TRUE(FPortal->Started()) << FPortal->Error().toStdString();
        Env("VELKADO_CA_FILE", certs.CaFile());
        Env("VELKADO_ALTINN_SERVICE_NAMESPACE", ServiceRootValue);
        Env("VELKADO_ALTINN_SCHEMA_NAMESPACE", SchemaRootValue);
        FHotel = HotelCustomer();
        SignInAs(QStringLiteral("RECEPTION"));
        if (HasFatalFailure())
            return;
        SetHotel(TSetting::hsAltinnLoginType, QStringLiteral("2"));
        SetHotel(TSetting::hsAltinnLoginUserName, SystemUser);
        SetHotel(TSetting::hsAltinnLoginPassWord, SystemPassword);
        SetHotel(TSetting::hsIdentNo, IdentNo);
    }

    void TearDown() override
    {
        TDbLogWriter::ReleaseShared();
        if (GetLoginSMX().SignedIn())
            GetLoginSMX().Logout(false, false);
        while (!FEnv.empty())
            FEnv.pop_back();
        FPortal.reset();
        TStatisticsTest::TearDown();
    }

    void Env(const char* AName, const QString& AValue) { FEnv.push_back(std::make_unique<TScopedEnv>(AName, AValue)); }
    void SetHotel(TSetting ASetting, const QString& AValue) const { ASSERT_TRUE(THotelSetupTX::SetSetting(ASetting, AValue, FHotel)); }

    // A demo user signed in at hotel 1 in the user's first department.
    void SignInAs(const QString& ACode)
    {
        for (const TDemoUser& user : FDemo->Result().DemoUsers)
            if (user.UserIDCode == ACode) {
                FUser = user.UserIDNumber;
                const int department =
                    Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(FUser));
                ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, ACode, user.Password, department, 1, 0, false),
                          TLoginError::erNone);
                return;
            }
        FAIL() << "no demo user " << ACode.toStdString();
    }

    QString Address(const QString& APath) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(FPortal->Port()).arg(APath); }
    std::unique_ptr<TNOStatIntegrationService> Client() const
    {
        auto client = std::make_unique<TNOStatIntegrationService>(Address(AuthenticationPath), Address(SubmissionPath), Address(ReceiptPath));
        client->SetHotelCustomerNumber(FHotel);
        client->SetAltinnSSN(Ssn);
        client->SetPassword2(PersonPassword);
        return client;
    }

    // The fake's next answers; NoAnswer() takes its own back.
    void Answer(const QJsonObject& AAnswer) const
    {
        QFile file(QDir(FPortal->Folder()).filePath(QStringLiteral("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswer).toJson());
    }
    void NoAnswer() const { QFile::remove(QDir(FPortal->Folder()).filePath(QStringLiteral("answer.json"))); }
    void AnswerBody(const QString& ABody, int AStatus = 200) const
    {
        Answer({{"status", AStatus},
                {"body", QStringLiteral("<s:Envelope xmlns:s=\"%1\"><s:Body>%2</s:Body></s:Envelope>").arg(SoapNs, ABody)}});
    }
    QList<QJsonObject> Requests() const { return FPortal->JsonLines(QStringLiteral("requests.jsonl")); }
    QString LastBody() const
    {
        const QList<QJsonObject> requests = Requests();
        return requests.isEmpty() ? QString() : requests.last().value(QStringLiteral("body")).toString();
    }
    // The body's operation element of the last request, read by Qt's DOM.
    QDomElement LastOperation()
    {
        EXPECT_TRUE(FReceived.setContent(LastBody().toUtf8(), true)) << LastBody().toStdString();
        return Child(FReceived.documentElement(), QStringLiteral("Body")).firstChildElement();
    }
    static QDomElement Child(const QDomElement& AElement, const QString& AName)
    {
        for (QDomElement e = AElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.localName() == AName)
                return e;
        return QDomElement();
    }
    // The text of the first element of that local name anywhere below AElement.
    static QString Text(const QDomElement& AElement, const QString& AName)
    {
        const QDomElement found = Find(AElement, AName);
        return found.isNull() ? QStringLiteral("<absent>") : found.text();
    }
    static QDomElement Find(const QDomElement& AElement, const QString& AName)
    {
        for (QDomElement e = AElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.localName() == AName)
                return e;
            if (const QDomElement below = Find(e, AName); !below.isNull())
                return below;
        }
        return QDomElement();
    }

    QList<TLogRow> LogRows() const
    {
        EXPECT_TRUE(TDbLogWriter::Shared().Flush());
        const TDbResultSet rs = Query(
            QStringLiteral("SELECT Id, LogType, FK_HotelCustomerNumber, FK_UserIdNumber, Year, Month, XML, ResponseXML, ResultErrorCode, "
                           "ResultErrorDescription, ExternalReceiptId FROM DKStatSubmitLog ORDER BY Id"));
        QList<TLogRow> rows;
        for (const auto& r : rs.Rows)
            rows << TLogRow{int(r.at(0).AsInteger()), int(r.at(1).AsInteger()), int(r.at(2).AsInteger()), int(r.at(3).AsInteger()),
                            int(r.at(4).AsInteger()), int(r.at(5).AsInteger()), r.at(6).AsString(), r.at(7), r.at(8), r.at(9), r.at(10)};
        return rows;
    }

    std::unique_ptr<TNetPeer> FPortal;
    std::vector<std::unique_ptr<TScopedEnv>> FEnv;
    QDomDocument FReceived;
    int FHotel = 0;
    int FUser = 0;
};
