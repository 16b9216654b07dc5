// Jobs of the arrival list for today run through the report window on the small demo hotel
// and delivered for real: written to the export folder in each file type, mailed to the SMTP
// peer and uploaded to the FTP peer over TLS. Each delivered file holds the arriving rows a
// plain select counts for today, read back with pdftotext, unrtf, Python's html, xlrd and
// openpyxl.
#include "tests/Units/automation/ReportGeneratorOutputTestSupport.h"

#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/RoomListReportParts.h"

namespace {

using jobdelivery::S;

class ReportJobDeliveryTest : public jobdelivery::TJobDeliveryTest {
protected:
    ReportJobDeliveryTest()
    {
        UseTestWindow = false;
        TopLayer = UnitTable::TLayer::Reports;
    }

    void SetUp() override
    {
        ASSERT_TRUE(FFiles.isValid());
        TJobDeliveryTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        TReportBuilderComponent::SetMessageSink([this](const QString& AMessage) { Messages << AMessage; });
        GetFileInfo()->Init(FFiles.path());
    }
    void TearDown() override
    {
        TReportBuilderComponent::SetMessageSink({});
        FreeReportOutputInfo();
        TJobDeliveryTest::TearDown();
    }

    // Today's arriving rows of the hotel, by a plain select: reference and guest number.
    QList<std::pair<int, int>> ArrivingToday() const
    {
        const QString day = QDateFromDateTime(THotelSetupMX::SystemDate()).toString(S("yyyyMMdd"));
        const TDbResultSet rows = Query(
            S("SELECT r.ReferenceNumber, r.GuestNumber FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
              "WHERE r.Status IN (0, 1, 2, 3, 4) AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate AND m.HotelNumber = :H "
              "AND ((r.GuestNumber = 0 AND rl.ArrivalDate = :D) OR (r.GuestNumber > 0 AND r.ArrivalDate = :D))"),
            {{S("H"), Hotel}, {S("D"), day}});
        QList<std::pair<int, int>> result;
        for (const auto& row : rows.Rows)
            result.append({int(row.at(0).AsInteger()), int(row.at(1).AsInteger())});
        return result;
    }

    // Every arriving row in the file: its reference as the list prints it in a PDF, its
    // reference number in the other types.
    void ExpectArrivingRowsIn(const QString& AFileName) const
    {
        const QList<std::pair<int, int>> rows = ArrivingToday();
        ASSERT_FALSE(rows.isEmpty()) << "the demo has arrivals on its system date";
        ASSERT_TRUE(QFileInfo::exists(AFileName)) << AFileName.toStdString();
        const QString text = jobdelivery::ReadBack(AFileName);
        const bool pdf = AFileName.endsWith(S(".pdf"));
        for (const auto& [reference, guest] : rows) {
            if (pdf)
                EXPECT_TRUE(text.contains(RoomListReportParts::ReferenceText(reference, guest)))
                    << reference << "/" << guest << " in " << AFileName.toStdString();
            else
                EXPECT_TRUE(jobdelivery::HoldsNumber(text, reference)) << reference << " in " << AFileName.toStdString();
        }
    }

    QTemporaryDir FFiles;
    QStringList Messages;
};

TEST_F(ReportJobDeliveryTest, AnArrivalsFileJobWritesTodaysArrivalsInEachFileType)
{
    struct TCase {
        jobdelivery::RAMail Type;
        const char* Ext;
    } cases[] = {{jobdelivery::RAMail::ramtPDF, "pdf"},
                 {jobdelivery::RAMail::ramtRTF, "rtf"},
                 {jobdelivery::RAMail::ramtHTML, "htm"},
                 {jobdelivery::RAMail::ramtExcel, "xls"},
                 {jobdelivery::RAMail::ramtXLSData, "xlsx"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ext);
        const TRun run = Run(AddJob({.Name = S("Arrivals"), .ExportName = FOut.path(), .File = c.Type}));
        EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
        EXPECT_EQ(run.ReportFileName, FOut.filePath(S("Arrivals.") + S(c.Ext)));
        ExpectArrivingRowsIn(FOut.filePath(S("Arrivals.") + S(c.Ext)));
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    const QString png = QCoreApplication::applicationDirPath() + S("/screenshots/ReportJobDelivery-arrivals");
    QDir().mkpath(QFileInfo(png).path());
    externalreaders::RunReader(S("pdftoppm"), {S("-png"), S("-r"), S("60"), S("-f"), S("1"), S("-l"), S("1"), S("-singlefile"),
                                               FOut.filePath(S("Arrivals.pdf")), png});
    EXPECT_TRUE(QFileInfo::exists(png + S(".png")));
}

TEST_F(ReportJobDeliveryTest, AnArrivalsMailJobAndFTPJobDeliverTodaysArrivalsUnderTheJobsName)
{
    TRun run = Run(AddJob({.Name = S("Sales: May/June"), .Export = jobdelivery::RAExport::raetMail,
                           .ExportName = jobdelivery::Recipient}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    const QList<QJsonObject> mails = NewMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(Attachments(mails[0]), QStringList{S("SalesMayJune.pdf")});
    const QString attached = FOut.filePath(S("attached.pdf"));
    {
        QFile f(attached);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AttachmentBytes(mails[0]));
    }
    ExpectArrivingRowsIn(attached);

    ASSERT_TRUE(QDir().mkpath(Ftp->Folder() + S("/root/reports")));
    run = Run(AddJob({.Name = S("Daily.Summary"), .Export = jobdelivery::RAExport::raetFTP, .FTPSetting = AddFTPTarget()}));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    ExpectArrivingRowsIn(Ftp->Folder() + S("/root/reports/Daily.Summary.pdf"));
    // What was made only to be mailed or uploaded is gone.
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

}   // namespace
