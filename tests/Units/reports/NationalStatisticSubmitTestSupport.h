#pragma once
// What the tests of the statistics window's deliveries to a service share: the fakes of the
// service and their settings, message boxes closed with their texts kept, Submit clicked with
// the question answered, the submission-log rows as a plain select reads them, and for the
// hostel association the demo chain with its hostel, the association's two fakes (production
// and test endpoint), the window with the hostel the one ticked hotel and the report a
// request sent.
#include "tests/Units/reports/NationalStatisticDemo.h"
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"
#include "tests/support/StatisticsServiceFakes.h"

#include "Platform/widgets/CheckListBox.h"
#include "Units/data/DbLogWriter.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/RemotableCL.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Closes every message box that opens while it lives, keeping their texts.
class TMessageCloser {
public:
    TMessageCloser()
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->accept();
            }
        });
        FTimer.start();
    }
    QStringList Texts;

private:
    QTimer FTimer;
};

// A row of the submission log.
struct TSubmitLogRow {
    int LogType = -1, Hotel = 0, User = 0, Year = 0, Month = 0, Code = -1;
    QString Description, XML;
};

class TNationalStatisticSubmitTest : public TNationalStatisticDemoTest, protected TServiceFakes {
protected:
    void TearDown() override
    {
        TDbLogWriter::ReleaseShared();
        TNationalStatisticDemoTest::TearDown();
        StopFakes();
    }

    // Clicks Submit, answering the question with AYes; the questions asked and the messages
    // shown.
    void Submit(TStatestik& AForm, bool AYes, QStringList& AQuestions, QStringList& AMessages)
    {
        TStatestik::SetQuestion([&AQuestions, AYes](QWidget*, const QString& AText) {
            AQuestions << AText;
            return AYes;
        });
        TMessageCloser closer;
        AForm.btnSubmitToDKStat->click();
        AMessages = closer.Texts;
    }

    QList<TSubmitLogRow> LogRows() const
    {
        const TDbResultSet rows = Query(QStringLiteral("SELECT LogType, FK_HotelCustomerNumber, FK_UserIdNumber, Year, Month, ResultErrorCode, "
                                                       "ISNULL(ResultErrorDescription, ''), XML FROM DKStatSubmitLog ORDER BY Id"));
        QList<TSubmitLogRow> list;
        for (int i = 0; i < rows.RowCount(); ++i)
            list.append({int(rows.Value(i, 0).AsInteger()), int(rows.Value(i, 1).AsInteger()), int(rows.Value(i, 2).AsInteger()),
                         int(rows.Value(i, 3).AsInteger()), int(rows.Value(i, 4).AsInteger()), int(rows.Value(i, 5).AsInteger()),
                         rows.Value(i, 6).AsString(), rows.Value(i, 7).AsString()});
        return list;
    }
};

// The deliveries to the hostel association from the demo chain's hostel.
class THostelDeliveryTest : public TNationalStatisticSubmitTest {
protected:
    // The system identifier the settings give.
    static inline const QString SystemIdValue = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

    static void SetUpTestSuite() { FDemo = NationalStatisticsDemo(true); }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        StartFakes([] { return StartHostelFake(); });
        if (HasFatalFailure() || IsSkipped())
            return;
        HostelContractEnv(SystemIdValue);
        Env("VELKADO_HOSTEL_SERVICE_ADDRESS", Address(*FProduction));
        Env("VELKADO_HOSTEL_SERVICE_TEST_ADDRESS", Address(*FTest));
        FHostel = QueryInt(QStringLiteral("SELECT HotelNumber FROM Customer WHERE CustomerTypeNumber = 7 AND LASTNAME = 'Vandrerhjem Fjordbakken'"));
        ASSERT_GT(FHostel, 0);
    }

    // The address of a fake's service endpoint.
    static QString Address(const TNetPeer& APeer) { return TServiceFakes::Address(APeer, hostelcontract::ServicePath); }

    // The window on the month with Denmark checked and the hostel the one ticked hotel.
    TStatestik* Open(const QDate& AMonth)
    {
        TStatestik* form = OpenFor(&TStatestik::rbDenmark, AMonth);
        if (!form)
            return nullptr;
        int index = -1;
        for (int i = 0; i < form->rcblHotel->Count(); ++i)
            if (form->rcblHotel->Objects(i) == FHostel)
                index = i;
        EXPECT_GE(index, 0);
        form->rcblHotelClickCheck(index);
        return form;
    }

    // The report a SaveReport element holds, read back by the runtime from the value element
    // as the root of the log's form: Root in urn:TestNamespace.
    static std::unique_ptr<IntegrationService::Report2> SentReport(const QString& AElement)
    {
        const int start = AElement.indexOf(QLatin1Char('>')) + 1;
        const QString inner = QStringLiteral("<Root xmlns=\"urn:TestNamespace\">") +
                              AElement.mid(start, AElement.lastIndexOf(QStringLiteral("</SaveReport>")) - start) + QStringLiteral("</Root>");
        auto report = std::make_unique<IntegrationService::Report2>();
        EXPECT_TRUE(TRemotableCL::XMLToObj(inner, QString(), *report)) << inner.toStdString();
        return report;
    }

    int FHostel = 0;
};
