// Whole runs of data-export jobs on the small demo hotel for the month of its system date
// (days past, today and days ahead): each of the sixteen kinds written as CSV under its file
// name, its rows read back by Python's csv against a plain select over the same tables and
// its formats; one kind through each other exporter read back by openpyxl, pdftotext, an
// HTML, RTF and XML reader; the partner's shifted period; the file type that writes nothing;
// mail and FTP delivery through the test peers with refused logins; and a guest name that
// holds the field separator and a quote.
#include "tests/Units/automation/ReportGeneratorOutputTestSupport.h"

#include "Units/automation/ArrangementReportAsEMS.h"
#include "Units/automation/EMSExportDM.h"
#include "Units/automation/ReportGeneratorDataExport.h"
#include "Units/automation/StayDateExports.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationFX.h"

#include <QJsonArray>

namespace jobdelivery {
namespace {

using RADate = TReportAutomationDateType;

// The month of the demo's system date (14 March 2025), and the moment of the runs.
const QDate MonthFrom(2025, 3, 1);
const QDate MonthTo(2025, 3, 31);
QString D8(const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); }

// The current rows of the MIS table: no corrections, no provision (off in the demo).
const QString Current = S(" AND ISNULL(m.CorrectionDeleted, 0) = 0 AND ISNULL(m.CorrectionMoved, 0) = 0 "
                          "AND ISNULL(m.WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)");

class ReportGeneratorDataExportTest : public TJobDeliveryTest {
protected:
    void SetUp() override
    {
        TJobDeliveryTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(TReportGenerator::Steps().DigitalExport);
        Module = std::make_unique<TdmEMSExport>();
        Clock = std::make_unique<TFixedClock>(TDateTime(double(EncodeDate(2025, 3, 14).Value()) + 10.5 / 24));
    }
    void TearDown() override
    {
        Clock.reset();
        Module.reset();
        TJobDeliveryTest::TearDown();
    }

    struct TExportRun {
        bool Result = false;
        QString ErrMsg, FileName, RealFileName;
    };
    // A run of the job for the period.
    TExportRun RunFor(int AJob, const QDate& AFrom = MonthFrom, const QDate& ATo = MonthTo)
    {
        TReportGenerator generator(nullptr, AJob, S("1"), QString::number(HomeCustomer));
        generator.SetFromDate(DateTimeFromQDate(AFrom));
        generator.SetToDate(DateTimeFromQDate(ATo));
        TExportRun run;
        int exitCode = 0;
        run.Result = generator.GenerateTheReport(run.ErrMsg, exitCode, false);
        run.FileName = generator.FileName();
        run.RealFileName = generator.RealFileName();
        return run;
    }

    // The file's lines as Python's csv reads them with ";" between the fields.
    static QList<QStringList> ReadCSV(const QString& AFileName)
    {
        const char* script = "import csv,json,sys\n"
                             "print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='utf-8',newline=''),delimiter=';'))))\n";
        QList<QStringList> rows;
        for (const QJsonValue& row : QJsonDocument::fromJson(externalreaders::RunPython(S("csv"), script, {AFileName})).array()) {
            QStringList fields;
            for (const QJsonValue& field : row.toArray())
                fields << field.toString();
            rows << fields;
        }
        return rows;
    }
    static QStringList Column(const QList<QStringList>& ARows, const QString& AName)
    {
        QStringList values;
        if (ARows.isEmpty())
            return values;
        const int index = int(ARows[0].indexOf(AName));
        for (int r = 1; r < ARows.size(); ++r)
            values << ARows[r].value(index);
        return values;
    }

    int PlainCount(const QString& ASQL) const { return QueryInt(S("SELECT COUNT(*) FROM (") + ASQL + S(") t")); }

    // The rows a partner class gives for the month: its own tests check them against the database.
    int PartnerRows(RAKind AKind) const
    {
        const TDateTime from = DateTimeFromQDate(MonthFrom), to = DateTimeFromQDate(MonthTo);
        if (AKind == RAKind::rartArrangementList) {
            const auto set = ReportGeneratorDataExport::CreateArrangementDataSet();
            TArrangementReportAsEMS list;
            list.SetSubReportType(TSubReportType::artArr_Time);
            list.GetArrangementDataSet(set.get(), S("1"), from, to, ManagerId);
            return set->RecordCount();
        }
        TReservationFX fx;
        TZORP zorp;
        TTavelo tavelo;
        if (AKind == RAKind::rartZORPBookings)
            zorp.GetZORPDataSet(&fx, HomeCustomer, from, to);
        else if (AKind == RAKind::rartTavelo)
            tavelo.GetTaveloDataSet(&fx, HomeCustomer, from, to);
        else
            tavelo.GetTaveloDataSet2(&fx, HomeCustomer, from, to);
        return fx.Client()->RecordCount();
    }

    int AddExport(RAKind AKind, RAMail AFile, const QString& AName, RAExport AExport = RAExport::raetFile, int AFTP = -1)
    {
        const QString exportName = AExport == RAExport::raetFile ? FOut.path()
                                   : AExport == RAExport::raetMail ? Recipient
                                                                   : S("exports");
        return AddJob({.Name = AName, .Export = AExport, .ExportName = exportName, .File = AFile, .Overwrite = true, .FTPSetting = AFTP,
                       .Kind = AKind});
    }

    std::unique_ptr<TdmEMSExport> Module;
    std::unique_ptr<TFixedClock> Clock;
};

TEST_F(ReportGeneratorDataExportTest, EveryKindWritesItsRowsAsCSVUnderTheFileNameOfItsRule)
{
    // Wares that go into the stock export.
    Execute(S("UPDATE Ware SET UseInStockExport = 1"));
    const QString from = D8(MonthFrom), to = D8(MonthTo), today = S("20250314");
    const QString customer = QString::number(HomeCustomer);
    const QString hotelName2 = THotelSetupTX::Setting(TSetting::hsHotelName2, 0);
    const QString misOfHotel = S(" FROM MISTable m JOIN Customer c ON c.CustomerNumber = m.HotelCustomerNumber WHERE c.HotelNumber = 1 AND "
                                 "m.DateStamp BETWEEN '%1' AND '%2'")
                                   .arg(from, to) +
                               Current;
    const QString orderBook = S(" FROM MISTable m JOIN ReservationMain r ON r.REFERENCENUMBER = m.ReferenceNumber ");
    const QString company = S("JOIN (SELECT x.REFERENCENUMBER AS Ref, MIN(x.ADDRESSNUMBER) AS Addr FROM ReservationAddressXTab x "
                              "WHERE x.AddressTypeNumber = 2 GROUP BY x.REFERENCENUMBER) f ON f.Ref = m.ReferenceNumber "
                              "JOIN ReservationAddress a ON a.AddressNumber = f.Addr ");
    const QString future = S(" WHERE m.DateStamp >= '%1' AND m.ReferenceNumber > 0").arg(today) + Current;
    const QString companyName = S("LTRIM(RTRIM(ISNULL(a.FIRSTNAME, '') + ' ' + ISNULL(a.LASTNAME, '')))");
    // The stays of the guest roles that leave in a period, as the partners' selects take them.
    const auto leaving = [](const QString& AFrom, const QString& ATo, const QString& AExtra) {
        return S("SELECT rl.LineNumber, r.ReferenceNumber, r.GuestNumber FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON "
                 "x.LineNumber = rl.LineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                 "JOIN ReservationMain mn ON mn.ReferenceNumber = r.ReferenceNumber JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = "
                 "r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber ") +
               AExtra +
               S(" WHERE r.Status <= 6 AND mn.HotelNumber = 1 AND r.ReferenceNumber > 0 AND ((r.GuestNumber = 0 AND (rl.DepartureDate "
                 "BETWEEN '%1' AND '%2' OR (rl.ArrivalDate = rl.DepartureDate AND rl.DepartureDate >= '%1' AND rl.ArrivalDate <= '%2'))) OR "
                 "(r.GuestNumber > 0 AND (r.DepartureDate BETWEEN '%1' AND '%2' OR (r.ArrivalDate = r.DepartureDate AND r.DepartureDate >= "
                 "'%1' AND r.ArrivalDate <= '%2'))))")
                   .arg(AFrom, ATo);
    };
    // The priced lines of wares of the hotel's bookings that are not cancelled.
    const QString wareLines = S(" FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = "
                                "al.ArrangementLineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = "
                                "x.GuestNumber AND r.Status < 7 JOIN ReservationMain mn ON mn.ReferenceNumber = x.ReferenceNumber JOIN Ware w ON "
                                "w.WareNumber = al.WareNumber WHERE mn.HotelNumber = 1 AND al.[Date] BETWEEN '%1' AND '%2'")
                                  .arg(from, to);
    const QRegularExpression plainAmount(S("^-?\\d+,\\d\\d$"));
    const QRegularExpression groupedAmount(S("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    const QRegularExpression isoDateTime(S("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));

    struct TCase {
        RAKind Kind;
        QString FileName;   // in the job's folder
        int Rows;
        std::function<void(const QList<QStringList>&, const QByteArray&)> Formats;
    };
    const QList<TCase> cases = {
        {RAKind::rartRevenue, S("Revenue_March.csv"), PlainCount(S("SELECT DISTINCT m.DateStamp") + misOfHotel),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             for (const QString& v : Column(ARows, S("RoomRevenue")))
                 EXPECT_TRUE(plainAmount.match(v).hasMatch()) << v.toStdString();
             for (const QString& v : Column(ARows, S("Date")))
                 EXPECT_TRUE(QRegularExpression(S("^\\d\\d-03-2025$")).match(v).hasMatch()) << v.toStdString();
         }},
        {RAKind::rartSoldRooms, S("Revenue_March.csv"), PlainCount(S("SELECT DISTINCT m.DateStamp") + misOfHotel + S(" AND m.ValueType = 1")),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             int grouped = 0;
             for (const QString& v : Column(ARows, S("RoomRevenue"))) {
                 EXPECT_TRUE(groupedAmount.match(v).hasMatch()) << v.toStdString();
                 grouped += v.contains(u'.');
             }
             EXPECT_GT(grouped, 0) << "a day of a thousand or more";
         }},
        {RAKind::rartHQPlus, S("Revenue_March.csv"), PlainCount(S("SELECT DISTINCT m.DateStamp") + misOfHotel + S(" AND m.ValueType = 1")),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             EXPECT_EQ(ARows.value(0).value(0), S("Date"));
             for (const QString& v : Column(ARows, S("RoomRevenue")))
                 EXPECT_TRUE(plainAmount.match(v).hasMatch()) << v.toStdString();
         }},
        {RAKind::rartMISPerDay, S("Revenue_March.csv"),
         PlainCount(S("SELECT DISTINCT m.DateStamp, m.ValueType FROM MISTable m WHERE m.HotelCustomerNumber = %1 AND m.DateStamp BETWEEN '%2' AND "
                      "'%3'")
                        .arg(customer, from, to) +
                    Current),
         nullptr},
        {RAKind::rartOTAInsight, S("Revenue_March.csv"),
         PlainCount(S("SELECT DISTINCT m.DateStamp, ISNULL(m.PointOfSaleNumber, 0)") + misOfHotel + S(" AND m.ValueType = 1")),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             for (const QString& v : Column(ARows, S("RoomRevenue")))
                 EXPECT_TRUE(QRegularExpression(S("^-?\\d+\\.\\d\\d$")).match(v).hasMatch()) << v.toStdString();
             for (const QString& v : Column(ARows, S("StayDate")))
                 EXPECT_TRUE(QRegularExpression(S("^2025-03-\\d\\d( 00:00)?$")).match(v).hasMatch()) << v.toStdString();
         }},
        {RAKind::rartOrderBookSale, S("Sale_") + hotelName2 + S("_20250314_103000.csv"),
         PlainCount(S("SELECT DISTINCT r.HOTELNUMBER, ISNULL(r.StaffID, 0)") + orderBook + future), nullptr},
        {RAKind::rartOrderBookCompany, S("Comp_") + hotelName2 + S("_20250314_103000.csv"),
         PlainCount(S("SELECT DISTINCT r.HOTELNUMBER, ISNULL(a.LINK, 0), ") + companyName + orderBook + company + future), nullptr},
        {RAKind::rartOrderBookContact, S("Pers_") + hotelName2 + S("_20250314_103000.csv"),
         PlainCount(S("SELECT DISTINCT r.HOTELNUMBER, ISNULL(a.LINK, 0), ") + companyName +
                    S(", LTRIM(RTRIM(ISNULL(a.ATTENTIONNAME, '')))") + orderBook + company + future),
         nullptr},
        {RAKind::rartStockExport, S("LagerReg_20250314.csv"),
         PlainCount(S("SELECT t.* FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber AND w.ResultAccountNumber = t.AccountNumber "
                      "AND w.UseInStockExport = 1 JOIN Departments d ON d.PK_Department = t.FK_DepartmentNumber WHERE CONVERT(CHAR(8), "
                      "t.DateStamp, 112) BETWEEN '%1' AND '%2' AND t.HotelCustomerNumber = %3")
                        .arg(from, to, customer)),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             for (const QString& v : Column(ARows, S("DateStamp")))
                 EXPECT_TRUE(QRegularExpression(S("^202503\\d\\d$")).match(v).hasMatch()) << v.toStdString();
         }},
        {RAKind::rartGuestReviewPro, S("Revenue_March.csv"),
         PlainCount(leaving(from, to, S("AND ax.AddressTypeNumber = 1")) + S(" AND ISNULL(a.EMAIL, '') <> ''")),
         [&](const QList<QStringList>& ARows, const QByteArray& AText) {
             for (const QString& v : Column(ARows, S("ARRIVE_DT")))
                 EXPECT_TRUE(QRegularExpression(S("^\\d{4}-\\d\\d-\\d\\d$")).match(v).hasMatch()) << v.toStdString();
             EXPECT_FALSE(AText.contains('"'));
         }},
        // The partner's period: a day later at both ends.
        {RAKind::rartLoyaltyInsight, S("Revenue_March.csv"), PlainCount(leaving(S("20250302"), S("20250401"), S("AND a.AddressType = 1"))),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             for (const QString& v : Column(ARows, S("DepartureTime")))
                 EXPECT_TRUE(QRegularExpression(S("^\\d\\d-\\d\\d-2025 \\d\\d:\\d\\d$")).match(v).hasMatch()) << v.toStdString();
             EXPECT_TRUE(Column(ARows, S("DepartureTime")).filter(S("01-04-2025")).size() > 0);
             EXPECT_TRUE(Column(ARows, S("DepartureTime")).filter(S("01-03-2025")).isEmpty());
         }},
        {RAKind::rartZORPBookings, S("Revenue March_14032025.csv"), PartnerRows(RAKind::rartZORPBookings),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             int iso = 0;
             for (const QStringList& row : ARows.mid(1))
                 for (const QString& v : row)
                     iso += isoDateTime.match(v).hasMatch();
             EXPECT_GT(iso, 0);
             EXPECT_EQ(ARows.value(0).value(0), S("BookingCode"));
         }},
        {RAKind::rartTavelo, S("Revenue_March.csv"), PartnerRows(RAKind::rartTavelo), nullptr},
        {RAKind::rartTavelo2, S("Revenue_March.csv"), PartnerRows(RAKind::rartTavelo2), nullptr},
        {RAKind::rartArrangementList, S("Revenue March.csv"), PartnerRows(RAKind::rartArrangementList), nullptr},
        {RAKind::rartWareStat, S("Revenue_March.csv"), PlainCount(S("SELECT DISTINCT al.[Date], al.WareNumber") + wareLines),
         [&](const QList<QStringList>& ARows, const QByteArray&) {
             int pieces = 0;
             for (const QString& v : Column(ARows, S("Pieces")))
                 pieces += v.toInt();
             EXPECT_EQ(pieces, QueryInt(S("SELECT SUM(p) FROM (SELECT DISTINCT al.ArrangementLineNumber, ISNULL(al.Pieces, 0) AS p") +
                                        wareLines + S(") t")));
         }},
    };
    ASSERT_EQ(cases.size(), int(ReportGeneratorDataExport::KindExports().size()));
    for (const TCase& c : cases) {
        const std::size_t index = std::size_t(c.Kind);
        SCOPED_TRACE(ReportAutomationReportTypeNames[index].toStdString());
        ASSERT_NE(ReportGeneratorDataExport::FindKindExport(c.Kind), nullptr);
        QDir(FOut.path()).removeRecursively();
        QDir().mkpath(FOut.path());
        const TExportRun run = RunFor(AddExport(c.Kind, RAMail::ramtTxt, S("Revenue March")));
        ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
        EXPECT_EQ(QDir(FOut.path()).entryList(QDir::Files), QStringList{c.FileName});
        const QString file = FOut.filePath(c.FileName);
        EXPECT_EQ(run.FileName, file);
        const QList<QStringList> rows = ReadCSV(file);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.size() - 1, c.Rows);
        if (c.Kind != RAKind::rartArrangementList)
            EXPECT_GT(c.Rows, 0) << "the demo has rows of every kind but the arrangement list of a user without saved criteria";
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), rows[0].size());
        if (c.Formats)
            c.Formats(rows, Content(file));
    }
}

TEST_F(ReportGeneratorDataExportTest, OneKindThroughEachOtherExporterHoldsOneRowPerRecord)
{
    // The sold rooms of the month: one row per day with rooms.
    const int days = QueryInt(S("SELECT COUNT(*) FROM (SELECT DISTINCT m.DateStamp FROM MISTable m WHERE m.HotelCustomerNumber = %1 AND "
                                "m.ValueType = 1 AND m.DateStamp BETWEEN '20250301' AND '20250331'")
                                  .arg(HomeCustomer) +
                              Current + S(") t"));
    ASSERT_GT(days, 1);
    struct TCase {
        RAMail File;
        const char* Ext;
        const char* Module;   // the Python module the reader needs
        const char* Reader;   // a Python script printing the number of records
    } cases[] = {
        {RAMail::ramtExcel, ".xlsx", "openpyxl",
         "import openpyxl,sys\nb=openpyxl.load_workbook(sys.argv[1])\nassert b.sheetnames==['sheet1'],b.sheetnames\n"
         "print(b['sheet1'].max_row-1)\n"},
        {RAMail::ramtHTML, ".html", "html.parser",
         "import html.parser,sys\nclass P(html.parser.HTMLParser):\n  n=0\n  def handle_starttag(s,t,a):\n    s.n+=t=='tr'\n"
         "p=P()\np.feed(open(sys.argv[1],encoding='utf-8').read())\nprint(p.n-1)\n"},
        {RAMail::ramtXML, ".xml", "xml.etree.ElementTree", "import xml.etree.ElementTree as E,sys\nprint(len(list(E.parse(sys.argv[1]).getroot().iter('Row'))))\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ext);
        const TExportRun run = RunFor(AddExport(RAKind::rartSoldRooms, c.File, S("Sold rooms")));
        ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
        EXPECT_EQ(run.FileName, FOut.filePath(S("Sold_rooms") + S(c.Ext)));
        EXPECT_EQ(QString::fromUtf8(externalreaders::RunPython(S(c.Module), c.Reader, {run.FileName})).trimmed(), QString::number(days));
    }
    // The PDF and the RTF file show every day with rooms sold; the PDF's first page as a
    // picture under build/.
    QStringList soldDays;
    for (int day = 1; day <= 31; ++day)
        if (QueryInt(S("SELECT COUNT(*) FROM MISTable m WHERE m.HotelCustomerNumber = %1 AND m.ValueType = 1 AND m.DateStamp = '%2'")
                         .arg(HomeCustomer)
                         .arg(D8(QDate(2025, 3, day))) +
                     Current) > 0)
            soldDays << FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2025, 3, day));
    ASSERT_EQ(soldDays.size(), days);
    TExportRun rtf = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtRTF, S("Sold rooms")));
    ASSERT_TRUE(rtf.Result) << rtf.ErrMsg.toStdString();
    const TExportRun run = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtPDF, S("Sold rooms")));
    ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
    for (const QString& file : {run.FileName, rtf.FileName}) {
        const QString text = ReadBack(file);
        for (const QString& day : soldDays)
            EXPECT_TRUE(text.contains(day)) << day.toStdString() << " in " << file.toStdString() << ":\n" << text.toStdString();
    }
    const QString png = QCoreApplication::applicationDirPath() + S("/screenshots/DataExport-soldrooms");
    QDir().mkpath(QFileInfo(png).path());
    externalreaders::RunReader(S("pdftoppm"), {S("-png"), S("-f"), S("1"), S("-l"), S("1"), S("-singlefile"), run.FileName, png});
    EXPECT_TRUE(QFileInfo::exists(png + S(".png")));
}

TEST_F(ReportGeneratorDataExportTest, AFileJobKeepsAFileItMayNotReplaceAndTheDataSheetTypeWritesNothing)
{
    Plant(S("Sold_rooms.pdf"), "older");
    const int job = AddJob({.Name = S("Sold rooms"), .ExportName = FOut.path(), .File = RAMail::ramtPDF, .Kind = RAKind::rartSoldRooms});
    TLogScope log;
    TExportRun run = RunFor(job);
    ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(Content(FOut.filePath(S("Sold_rooms.pdf"))), QByteArray("older"));
    EXPECT_EQ(run.RealFileName, FOut.filePath(S("Sold_rooms.pdf")));
    EXPECT_TRUE(QRegularExpression(S("/vev[0-9A-F]{4}\\.pdf$")).match(run.FileName).hasMatch()) << run.FileName.toStdString();
    EXPECT_EQ(QFileInfo(run.FileName).path(), FOut.path());
    EXPECT_TRUE(log.Log.Contains(S("Using tmp pdf file for export")));
    EXPECT_EQ(TemporaryFiles(), QStringList());

    // The data sheet: no file; as a mail job the mail goes without an attachment and the run is done.
    QDir(FOut.path()).removeRecursively();
    QDir().mkpath(FOut.path());
    run = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtXLSData, S("Sold rooms"), RAExport::raetMail));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_TRUE(run.FileName.isEmpty());
    const QList<QJsonObject> mails = NewMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(Attachments(mails[0]).isEmpty());
    EXPECT_EQ(QDir(FOut.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ReportGeneratorDataExportTest, MailAndFTPDeliverTheFileAndDeleteItOrKeepItWhenRefused)
{
    ASSERT_TRUE(QDir().mkpath(Ftp->Folder() + S("/root/reports")));
    // The job's export folder under the data folder, not there yet.
    const QString exports = TFileCL::AppPath() + S("/exports");
    QDir(exports).removeRecursively();

    // FTP: a temporary file in the job's export folder, made for it, uploaded under the job's name.
    TExportRun run = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtTxt, S("Sold rooms"), RAExport::raetFTP, AddFTPTarget()));
    ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(QFileInfo(run.FileName).path(), exports);
    EXPECT_TRUE(QRegularExpression(S("/vev[0-9A-F]{4}\\.csv$")).match(run.FileName).hasMatch()) << run.FileName.toStdString();
    EXPECT_FALSE(QFileInfo::exists(run.FileName));
    const QString uploaded = Ftp->Folder() + S("/root/reports/Sold_rooms.csv");
    ASSERT_TRUE(QFileInfo::exists(uploaded));
    EXPECT_GT(ReadCSV(uploaded).size(), 1);
    EXPECT_EQ(TemporaryFiles(), QStringList());

    // ZORP keeps the local name, the job's name and the day.
    run = RunFor(AddExport(RAKind::rartZORPBookings, RAMail::ramtTxt, S("Bookings"), RAExport::raetFTP, AddFTPTarget()));
    ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_TRUE(run.RealFileName.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Ftp->Folder() + S("/root/reports/Bookings_14032025.csv")));
    EXPECT_FALSE(QFileInfo::exists(run.FileName));

    // A refused login: the upload's text and the data export's, the file kept.
    run = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtTxt, S("Sold rooms"), RAExport::raetFTP, AddFTPTarget(S("wrong"))));
    EXPECT_FALSE(run.Result);
    EXPECT_TRUE(run.ErrMsg.startsWith(S("Error connecting to '127.0.0.1' using TLS!"))) << run.ErrMsg.toStdString();
    EXPECT_TRUE(run.ErrMsg.endsWith(S(" TReportGenerator.DoGenerateReport(2) EMS: Unknown error when upload to ftp")));
    EXPECT_FALSE(run.ErrMsg.contains(FtpPassword));
    EXPECT_TRUE(QFileInfo::exists(run.FileName));

    // Mail: the file attached, then deleted.
    TLogScope log;
    run = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtXML, S("Sold rooms"), RAExport::raetMail));
    ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
    QList<QJsonObject> mails = NewMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(Attachments(mails[0]), QStringList{S("Sold rooms.xml")});
    EXPECT_TRUE(AttachmentBytes(mails[0]).contains("<Row>"));
    EXPECT_FALSE(QFileInfo::exists(run.FileName));

    // A refused SMTP login: the data export's mail text, the file kept.
    SetSetting(TSetting::hsPassword, S("wrong"));
    MailsBefore = MailCount();
    run = RunFor(AddExport(RAKind::rartSoldRooms, RAMail::ramtTxt, S("Sold rooms"), RAExport::raetMail));
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, S("TReportGenerator.DoGenerateReport(1) EMS: Unknown error send email"));
    EXPECT_TRUE(QFileInfo::exists(run.FileName));
    EXPECT_TRUE(NewMails().isEmpty());
    QFile::remove(run.FileName);
    QDir(exports).removeRecursively();
}

TEST_F(ReportGeneratorDataExportTest, AGuestReviewNameWithTheSeparatorAndAQuoteKeepsItsRow)
{
    // A guest of the month's departures, named with ";" and a quote.
    const int address = QueryInt(S("SELECT MIN(a.AddressNumber) FROM ReservationAddress a JOIN ReservationAddressXTab ax ON ax.AddressNumber = "
                                   "a.AddressNumber JOIN Reservations r ON r.ReferenceNumber = ax.ReferenceNumber AND r.GuestNumber = "
                                   "ax.GuestNumber WHERE ax.AddressTypeNumber = 1 AND ISNULL(a.EMAIL, '') <> '' AND r.Status <= 6 AND "
                                   "r.ReferenceNumber > 0 AND r.DepartureDate BETWEEN '20250301' AND '20250331'"));
    ASSERT_GT(address, 0);
    const QString name = S("Smith; \"Junior\"");
    Execute(S("UPDATE ReservationAddress SET LASTNAME = :N WHERE AddressNumber = :A"), {{S("N"), name}, {S("A"), address}});
    const TExportRun run = RunFor(AddExport(RAKind::rartGuestReviewPro, RAMail::ramtTxt, S("Reviews")));
    ASSERT_TRUE(run.Result) << run.ErrMsg.toStdString();
    const QList<QStringList> rows = ReadCSV(run.FileName);
    ASSERT_GT(rows.size(), 2);
    for (const QStringList& row : rows)
        EXPECT_EQ(row.size(), rows[0].size()) << row.join(u'|').toStdString();
    EXPECT_TRUE(Column(rows, S("GST_LAST_NAME")).contains(name));
    // Only that value is quoted.
    const QByteArray text = Content(run.FileName);
    EXPECT_EQ(text.count('"'), 6) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Smith; \"\"Junior\"\"\""));
}

}   // namespace
}   // namespace jobdelivery
