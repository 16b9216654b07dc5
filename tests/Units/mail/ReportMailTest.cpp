// Report mails: the demo hotel's customers printed by the file device of each format and
// handed to the desktop mail program (a recording fake xdg-email), the written files read
// back by independent readers; a file list is mailed as it stands, an HTML report without
// its pictures, a mail for the suite's mail module is queued with copies of its files that
// go afterwards, and every failure is False with a text.
#include "tests/Units/mail/MailTestSupport.h"
#include "tests/support/FakeDesktopMail.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SpreadsheetDevices.h"
#include "Units/mail/MailModuleHandOver.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/MailXchangeMX.h"
#include "Units/mail/ReportMail.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using externalreaders::RunPython;
using externalreaders::RunReader;
using externalreaders::UnrtfText;

QString S(const char* s) { return QString::fromUtf8(s); }

}   // namespace

class ReportMailTest : public TMailTest {
protected:
    void SetUp() override
    {
        TMailTest::SetUp();
        Desktop = std::make_unique<TFakeDesktopMail>();
        ASSERT_TRUE(Folder.isValid());
        Set(TSetting::hsMAPIType, S("0"));
        Customers.FieldDefs().Add(S("CustomerNumber"), TFieldType::ftInteger);
        Customers.FieldDefs().Add(S("LASTNAME"), TFieldType::ftString, 60);
        Customers.CreateDataSet();
        for (const auto& row : Query(S("SELECT CustomerNumber, LASTNAME FROM Customer WHERE LASTNAME <> '' "
                                       "ORDER BY CustomerNumber")).Rows) {
            Customers.AppendRecord({int(row.at(0).AsInteger()), row.at(1).AsString()});
            Names << row.at(1).AsString();
        }
        Customers.MergeChangeLog();
        ASSERT_FALSE(Names.isEmpty());
        Report.SetName(S("ppCustomerList"));
        Report.SetDataPipeline(&Pipeline);
        Report.Title().SetHeight(22);
        Report.Title().AddLabel(S("Customer list"), 0, 2, 100);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        Report.Title().AddImage(logo, 120, 2, 20, 10);
        Report.Detail().SetHeight(6);
        Report.Detail().AddDBText(S("CustomerNumber"), 0, 0, 30, TppTextAlignment::taRightJustified);
        Report.Detail().AddDBText(S("LASTNAME"), 40, 0, 120);
    }
    void TearDown() override
    {
        MailModuleHandOver::SetHandler({});
        Desktop.reset();
        TMailTest::TearDown();
    }

    bool Mail(QString& AError, TExtraDevicesFormat AFormat, const QString& AFileName)
    {
        return EmailReport(AError, &Report, AFormat, AFileName, S("smtp.unused.test"), S("Front desk"), S("desk@example.test"),
                           S("guest@example.test"), QString(), S("Customer list"), S("Attached."), S("user"), S("secret"),
                           true, TMailType::mltReport, Hotel, true, TMailSender::SaveItemInSend,
                           TRwMAPIBodyFormat::fmtPlainText);
    }

    // The names of the demo's customers that the text lacks.
    QStringList Missing(const QString& AText) const
    {
        QStringList missing;
        for (const QString& name : Names)
            if (!AText.contains(name))
                missing << name;
        return missing;
    }

    std::unique_ptr<TFakeDesktopMail> Desktop;
    QTemporaryDir Folder;
    TClientDataSet Customers;
    TppDBPipeline Pipeline{&Customers, S("plCustomers")};
    TppReport Report;
    QStringList Names;
};

TEST_F(ReportMailTest, TheReportIsWrittenInItsFormatAndMailedUnderItsName)
{
    const char* xlsCells = "import sys,xlrd\n"
                           "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                           "print('\\n'.join(str(s.cell_value(r,c)) for r in range(s.nrows) for c in range(s.ncols)))\n";
    const char* xmlTexts = "import sys,xml.etree.ElementTree as t\n"
                           "print('\\n'.join(t.parse(sys.argv[1]).getroot().itertext()))\n";
    struct TCase {
        TExtraDevicesFormat Format;
        const char* Name;
        std::function<QString(const QString&)> Text;   // what an independent reader finds
        QByteArray Magic;                               // or how the file begins
    } cases[] = {
        {TExtraDevicesFormat::edfPDF, "Customers12.pdf",
         [](const QString& f) { return RunReader(S("pdftotext"), {S("-layout"), f, S("-")}); }},
        {TExtraDevicesFormat::edfRTF, "Customers12.rtf", [](const QString& f) { return UnrtfText(f, S("--text")); }},
        {TExtraDevicesFormat::edfXLS, "Customers12.xls",
         [&](const QString& f) { return QString::fromUtf8(RunPython(S("xlrd"), xlsCells, {f})); }},
        {TExtraDevicesFormat::edfXHTML, "Customers12.xhtml",
         [&](const QString& f) { return QString::fromUtf8(RunPython(S("xml.etree.ElementTree"), xmlTexts, {f})); }},
        {TExtraDevicesFormat::edfPRN, "Customers12.txt", [](const QString& f) { return QString::fromUtf8(TFakeDesktopMail::ReadFile(f)); }},
        {TExtraDevicesFormat::edfBMP, "Customers12.bmp", {}, QByteArray("BM")},
        {TExtraDevicesFormat::edfJPEG, "Customers12.jpg", {}, QByteArray("\xFF\xD8\xFF")},
        {TExtraDevicesFormat::edfTIFF, "Customers12.tif", {}, QByteArray("II*\0", 4)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Folder.filePath(S(c.Name));
        QString error;
        ASSERT_TRUE(Mail(error, c.Format, file)) << error.toStdString();
        const QStringList attached = Desktop->Attached();
        ASSERT_EQ(attached.size(), 1);
        EXPECT_EQ(QFileInfo(attached.first()).fileName(), S(c.Name));
        EXPECT_EQ(TFakeDesktopMail::ReadFile(attached.first()), TFakeDesktopMail::ReadFile(file));
        if (c.Text)
            EXPECT_EQ(Missing(c.Text(attached.first())), QStringList());
        else
            EXPECT_TRUE(TFakeDesktopMail::ReadFile(attached.first()).startsWith(c.Magic));
        EXPECT_TRUE(Desktop->Mailto().startsWith(S("mailto:guest@example.test?subject=Customer%20list&body=Attached.")))
            << Desktop->Mailto().toStdString();
    }
    // Formats that no device writes any more print nothing and send nothing.
    for (const TExtraDevicesFormat format : {TExtraDevicesFormat::edfWK1, TExtraDevicesFormat::edfWQ1, TExtraDevicesFormat::edfWMF}) {
        SCOPED_TRACE(int(format));
        Desktop->WriteLauncher();
        const QString file = Folder.filePath(S("Old%1.wk1").arg(int(format)));
        QString error;
        EXPECT_FALSE(Mail(error, format, file));
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(Desktop->Launched());
        EXPECT_EQ(CreateMailDevice(format), nullptr);
    }
}

TEST_F(ReportMailTest, AFileListIsMailedAsItStandsWithNothingPrinted)
{
    const QString first = Folder.filePath(S("Bill 1.pdf"));
    const QString second = Folder.filePath(S("Bill 2.pdf"));
    for (const QString& name : {first, second}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("made by the caller");
    }
    QString error;
    ASSERT_TRUE(Mail(error, TExtraDevicesFormat::edfPDF, first + u',' + second)) << error.toStdString();
    EXPECT_TRUE(Report.Pages().empty());
    const QStringList attached = Desktop->Attached();
    ASSERT_EQ(attached.size(), 2);
    EXPECT_EQ(QFileInfo(attached.at(0)).fileName(), S("Bill 1.pdf"));
    EXPECT_EQ(QFileInfo(attached.at(1)).fileName(), S("Bill 2.pdf"));
    for (const QString& name : {first, second, attached.at(0), attached.at(1)})
        EXPECT_EQ(TFakeDesktopMail::ReadFile(name), "made by the caller");
}

TEST_F(ReportMailTest, AnHtmlReportIsMailedUnderTheGivenNameWithoutItsPictures)
{
    const QString file = Folder.filePath(S("Customers12.htm"));
    QString error;
    ASSERT_TRUE(Mail(error, TExtraDevicesFormat::edfHTML, file)) << error.toStdString();
    const QStringList attached = Desktop->Attached();
    ASSERT_EQ(attached.size(), 1);
    EXPECT_EQ(QFileInfo(attached.first()).fileName(), S("Customers12.htm"));
    // One document whose picture is a part of the mail ("CID:"), not a file beside it; the
    // picture the device wrote is not mailed and does not stay behind.
    const char* reader = "import sys,html.parser\n"
                         "class P(html.parser.HTMLParser):\n"
                         "  def handle_starttag(self,tag,attrs):\n"
                         "    if tag=='img': print('IMG '+dict(attrs)['src'])\n"
                         "  def handle_data(self,data):\n"
                         "    if data.strip(): print(data.strip())\n"
                         "P().feed(open(sys.argv[1],encoding='utf-8').read())\n";
    const QStringList lines =
        QString::fromUtf8(RunPython(S("html.parser"), reader, {attached.first()})).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QRegularExpression(S("^IMG "))), QStringList{S("IMG CID:Customers12_img1.png")});
    EXPECT_EQ(Missing(lines.join(u'\n')), QStringList());
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{S("Customers12.htm")});
}

TEST_F(ReportMailTest, EveryFailureIsFalseWithAText)
{
    QString error;
    {
        SCOPED_TRACE("a transport that fails without a text");
        Set(TSetting::hsMAPIType, S("3"));
        EXPECT_FALSE(Mail(error, TExtraDevicesFormat::edfPDF, Folder.filePath(S("a.pdf"))));
        EXPECT_EQ(error, S("The mail was not sent."));
        EXPECT_FALSE(EmailReportQuick(&Report, TExtraDevicesFormat::edfPDF, Folder.filePath(S("Owner.pdf")), S("Hotel"),
                                      S("desk@example.test"), S("owner@example.test"), QString(), S("Owner"), S("Owner"),
                                      Hotel, true, TMailType::mltReport));
    }
    {
        SCOPED_TRACE("the desktop's own refusal");
        Set(TSetting::hsMAPIType, S("1"));
        EXPECT_FALSE(SendMailViaSetting(error, TMailType::mltReport, S("Front desk"), S("desk@example.test"),
                                        S("guest@example.test"), QString(), S("Subject"), QString(), S("<b>Hi</b>"), Hotel,
                                        true, TMailSender::SaveItemInSend, TRwMAPIBodyFormat::fmtHTML));
        EXPECT_TRUE(error.startsWith(S("The desktop mail program takes a plain-text body only"))) << error.toStdString();
    }
    {
        SCOPED_TRACE("a report that cannot be written");
        Set(TSetting::hsMAPIType, S("0"));
        const QString file = Folder.filePath(S("no such folder/a.pdf"));
        EXPECT_FALSE(Mail(error, TExtraDevicesFormat::edfPDF, file));
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
    }
    EXPECT_FALSE(Desktop->Launched());
}

TEST_F(ReportMailTest, TheMailModuleGetsAQueuedMailWhoseFileCopiesLastOnlyForTheHandOver)
{
    Set(TSetting::hsMAPIType, S("2"));
    const QString first = Folder.filePath(S("Bill 1.pdf"));
    const QString second = Folder.filePath(S("Bill 2.pdf"));
    for (const QString& name : {first, second}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QFileInfo(name).fileName().toUtf8() + " contents");
    }
    // The module's side: the mail queued as the module communication queues it.
    QStringList duringHandOver;
    TVelkadoMailCommunicationParams handed;
    int queued = 0;
    MailModuleHandOver::SetHandler([&](QWidget*, const TVelkadoMailCommunicationParams& AParams) {
        duringHandOver = Desktop->HandOverFiles();
        handed = AParams;
        TVelkadoMailParams mail;
        mail.ToAddress = AParams.ToAddress;
        mail.Subject = AParams.Subject;
        mail.Body = AParams.Body;
        mail.AttachmentFilenames = AParams.AttachmentFilenames;
        mail.MailType = AParams.MailType;
        queued = TMailXchangeMX::Add(mail);
        return true;
    });
    QString error;
    ASSERT_TRUE(Mail(error, TExtraDevicesFormat::edfPDF, u'"' + first + S("\",") + second)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(Report.Pages().empty());
    EXPECT_EQ(duringHandOver, (QStringList{S("Bill 1.pdf"), S("Bill 2.pdf")}));
    EXPECT_EQ(Desktop->HandOverFiles(), QStringList());
    EXPECT_FALSE(Desktop->Launched());
    EXPECT_EQ(handed.AttachmentFilenames,
              Desktop->HandOver() + S("/Bill 1.pdf,") + Desktop->HandOver() + S("/Bill 2.pdf"));
    EXPECT_EQ(handed.ToAddress, S("guest@example.test"));
    EXPECT_EQ(handed.FromName, S("Front desk"));
    EXPECT_EQ(handed.FromAddress, S("desk@example.test"));
    EXPECT_EQ(handed.MailType, TMailType::mltReport);
    EXPECT_EQ(handed.DeleteAttachmentFiles, 1);
    EXPECT_EQ(handed.LoginHotelCustomerNumber, Hotel);
    EXPECT_EQ(handed.ExeFilename, QCoreApplication::applicationFilePath());
    // The queue row names the copies and holds their bytes.
    const TDbResultSet files = Query(S("SELECT a.Filename, a.AttachmentBinary FROM MailXchangeXtab x "
                                       "JOIN MailXchangeAttachments a ON a.ID = x.MailXchangeAttachmentID "
                                       "WHERE x.MailXchangeID = %1 ORDER BY a.ID").arg(queued));
    ASSERT_EQ(files.RowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        const QString name = QFileInfo(files.Value(r, 0).AsString()).fileName();
        EXPECT_EQ(name, r == 0 ? S("Bill 1.pdf") : S("Bill 2.pdf"));
        EXPECT_EQ(files.Value(r, 1).AsBlob(), name.toUtf8() + " contents");
    }

    // A hand-over that fails reaches the caller, and its copies go all the same.
    MailModuleHandOver::SetHandler([](QWidget*, const TVelkadoMailCommunicationParams&) -> bool {
        throw Exception(S("The mail module did not answer."));
    });
    EXPECT_THROW(Mail(error, TExtraDevicesFormat::edfPDF, first + u',' + second), Exception);
    EXPECT_EQ(Desktop->HandOverFiles(), QStringList());
    // A file that cannot be copied stops the mail before the hand-over, and the copies made
    // before it go.
    MailModuleHandOver::SetHandler([](QWidget*, const TVelkadoMailCommunicationParams&) -> bool {
        ADD_FAILURE() << "handed over without all its files";
        return true;
    });
    EXPECT_THROW(Mail(error, TExtraDevicesFormat::edfPDF, first + u',' + Folder.filePath(S("gone.pdf"))), Exception);
    EXPECT_EQ(Desktop->HandOverFiles(), QStringList());
}
