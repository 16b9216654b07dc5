#pragma once
// The channel-service client's tests: the small demo with the units up to the channel
// interface started, its receptionist signed in at hotel 1, one channel row of the test's code
// whose send flags a case sets, the fake channel service (the "direct" peer of
// tests/support/peers/peers.py) with its answers per operation, the requests it saw read by
// Qt's DOM, and the submission log's rows read by plain SQL once the log writer has written
// what was posted.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/DbLogWriter.h"
#include "Units/login/LoginSMX.h"
#include "Units/ota/CustomerOTAFX.h"
#include "Units/ota/OTA.Velkado.VelkadoDirectService.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>
#include <utility>

namespace directtest {

using TElements = QList<std::pair<QString, QString>>;

// The send flags of a channel row, each a CustomerOTA column.
inline const QStringList& SendFlags()
{
    static const QStringList flags{
        QStringLiteral("HotelAvailNotifSend"),    QStringLiteral("HotelInvCountNotifSend"), QStringLiteral("HotelBookingRuleSend"),
        QStringLiteral("HotelRateAmountNotifSend"), QStringLiteral("HotelInvAdjustSend"),   QStringLiteral("HotelResNotifSend"),
        QStringLiteral("HotelGetMsgSend"),        QStringLiteral("StatsNotifSend"),         QStringLiteral("SummerHousePortalSend"),
        QStringLiteral("PullReservationSend"),    QStringLiteral("PurchaseItemSend"),       QStringLiteral("ProfileModifyNotifSend"),
        QStringLiteral("ProfileCreateNotifSend"), QStringLiteral("ProfileReadNotifSend")};
    return flags;
}

inline QString B(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

class TVelkadoDirectTest : public TDemoDatabaseTest {
public:
    static inline const QString Code = QStringLiteral("VDTEST");
    static inline const QString OtherCode = QStringLiteral("VDOTHER");

protected:
    struct TLogRow {
        int LogType = 0;
        int Hotel = 0;
        int User = 0;
        int Year = 0;
        int Month = 0;
        QString XML;
        TDbValue ResultErrorCode;
        TDbValue ResultErrorDescription;
    };

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Ota);
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        THotelSetupTX::CacheClear(false);
        TCustomerOTAFX::ClearSharedOTAKeys();
        FPeer = std::make_unique<TNetPeer>(QStringLiteral("direct"), QStringList{QStringLiteral("--service-ns"),
                                                                                 OTA::Velkado::VelkadoDirectService::ServiceNamespace.toString()});
        ASSERT_TRUE(FPeer->Started()) << FPeer->Error().toStdString();
        // A channel row's hotel needs a currency; the demo's customers carry none.
        Execute(QStringLiteral("UPDATE Customer SET CurrencyNumber = (SELECT MIN(CountryNumber) FROM Countries WHERE CurrencyCode <> '') "
                               "WHERE CurrencyNumber IS NULL AND CustomerNumber IN (SELECT CustomerNumber FROM CustomerOTA)"));
        const TDbResultSet first =
            Query(QStringLiteral("SELECT TOP 1 CustomerNumber, RequestorID, CustomerID FROM CustomerOTA ORDER BY CustomerNumber"));
        ASSERT_EQ(first.RowCount(), 1);
        FHotel = first.Value(0, 0).AsInteger();
        const int requestor = first.Value(0, 1).AsInteger();
        const int channelCustomer = first.Value(0, 2).AsInteger();
        int n = 0;
        for (const QString& code : {Code, OtherCode}) {
            QList<std::pair<QString, TDbValue>> row{{QStringLiteral("CustomerNumber"), FHotel},
                                                    {QStringLiteral("RequestorID"), requestor},
                                                    {QStringLiteral("CustomerID"), channelCustomer + 100 + n++},
                                                    {QStringLiteral("HotelCode"), code},
                                                    {QStringLiteral("AvailabilityID"), 0},
                                                    {QStringLiteral("AvailabilityType"), 0},
                                                    {QStringLiteral("FK_DefaultProductNumber"), 0},
                                                    {QStringLiteral("OTAFunctionKind"), 0},
                                                    {QStringLiteral("VelkadoDirectServiceURL"), Base()}};
            Insert(QStringLiteral("CustomerOTA"), row);
        }
        SignIn();
    }

    void TearDown() override
    {
        TDbLogWriter::ReleaseShared();
        if (GetLoginSMX().SignedIn())
            GetLoginSMX().Logout(false, false);
        FPeer.reset();
        TCustomerOTAFX::SetKeysFillObserver({});
        TCustomerOTAFX::ClearSharedOTAKeys();
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Ota);
        TPoolTest::TearDown();
    }

    // The demo's receptionist at hotel 1, whom the log rows name.
    void SignIn()
    {
        for (const TDemoUser& user : FDemo->Result().DemoUsers)
            if (user.UserIDCode == QLatin1String("RECEPTION")) {
                FUser = user.UserIDNumber;
                const int department = Query(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                                 .arg(FUser))
                                           .Value(0, 0)
                                           .AsInteger();
                ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, user.UserIDCode, user.Password, department, 1, 0, false),
                          TLoginError::erNone);
                FSignedInHotel = GetLoginSMX().HotelCustomerNumber();
                return;
            }
        FAIL() << "no demo user RECEPTION";
    }

    // The fake's own address, without a path.
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(FPeer->Port()); }

    // The row of ACode: the flags named on, the others off; the keys cache emptied, so the next
    // client reads the row as it is now.
    void Configure(const QStringList& AOn, bool AAllowSync = false, const QString& ACode = Code) const
    {
        QStringList sets;
        for (const QString& flag : SendFlags())
            sets << QStringLiteral("%1 = %2").arg(flag).arg(AOn.contains(flag) ? 1 : 0);
        sets << QStringLiteral("AllowSyncMessage = %1").arg(AAllowSync ? 1 : 0);
        Execute(QStringLiteral("UPDATE CustomerOTA SET %1 WHERE HotelCode = :Code").arg(sets.join(QStringLiteral(", "))),
                TDbParams().Set(QStringLiteral("Code"), ACode));
        TCustomerOTAFX::ClearSharedOTAKeys();
    }
    void SetAddress(const QString& AUrl, const QString& ACode = Code) const
    {
        Execute(QStringLiteral("UPDATE CustomerOTA SET VelkadoDirectServiceURL = :Url WHERE HotelCode = :Code"),
                TDbParams().Set(QStringLiteral("Url"), AUrl).Set(QStringLiteral("Code"), ACode));
        TCustomerOTAFX::ClearSharedOTAKeys();
    }
    static void SetGlobal(TSetting ASetting, const QString& AValue) { ASSERT_TRUE(THotelSetupTX::SetSetting(ASetting, AValue, 0)); }

    // The fake's answers by operation ("*": every other one).
    void Answer(const QJsonObject& AAnswers) const
    {
        QFile file(QDir(FPeer->Folder()).filePath(QStringLiteral("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswers).toJson());
    }
    void AnswerAll(const QJsonObject& AAnswer) const { Answer({{QStringLiteral("*"), AAnswer}}); }
    void ForgetRequests() const { QFile::remove(QDir(FPeer->Folder()).filePath(QStringLiteral("requests.jsonl"))); }
    QList<QJsonObject> Requests() const { return FPeer->JsonLines(QStringLiteral("requests.jsonl")); }

    // The operation element of a request's body, read by Qt's DOM (namespaces processed).
    static QDomElement Operation(const QJsonObject& ARequest, QDomDocument& ADocument)
    {
        const QString body = ARequest.value(QStringLiteral("body")).toString();
        EXPECT_TRUE(ADocument.setContent(body.toUtf8(), true)) << body.toStdString();
        for (QDomElement e = ADocument.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.localName() == QLatin1String("Body"))
                return e.firstChildElement();
        return QDomElement();
    }
    // Its children as local names and texts, each child in the service namespace.
    static TElements Elements(const QDomElement& AOperation)
    {
        TElements elements;
        for (QDomElement e = AOperation.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            EXPECT_EQ(e.namespaceURI(), OTA::Velkado::VelkadoDirectService::ServiceNamespace.toString()) << e.localName().toStdString();
            elements << std::pair{e.localName(), e.text()};
        }
        return elements;
    }
    // The SOAP action header the service is to see for an operation.
    static QString ExpectedAction(const QString& AOperation)
    {
        return QLatin1Char('"') + OTA::Velkado::VelkadoDirectService::ServiceNamespace.toString() + QStringLiteral("/IVelkadoDirect/") +
               AOperation + QLatin1Char('"');
    }

    QList<TLogRow> LogRows() const
    {
        EXPECT_TRUE(TDbLogWriter::Shared().Flush());
        const TDbResultSet rs = Query(QStringLiteral("SELECT LogType, FK_HotelCustomerNumber, FK_UserIdNumber, Year, Month, XML, "
                                                     "ResultErrorCode, ResultErrorDescription FROM DKStatSubmitLog ORDER BY Id"));
        QList<TLogRow> rows;
        for (const auto& r : rs.Rows)
            rows << TLogRow{int(r.at(0).AsInteger()), int(r.at(1).AsInteger()), int(r.at(2).AsInteger()), int(r.at(3).AsInteger()),
                            int(r.at(4).AsInteger()), r.at(5).AsString(), r.at(6), r.at(7)};
        return rows;
    }

    std::unique_ptr<TNetPeer> FPeer;
    int FHotel = 0;
    int FUser = 0;
    int FSignedInHotel = 0;
};

}   // namespace directtest
