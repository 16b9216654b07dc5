// The error-log viewer on the offscreen platform: reports of the hook and of other
// programs read into the list, the counts of today and yesterday, the search from the
// focused row, deleting the chosen rows, opening a screen dump and mailing a report.
#include "tests/Units/errorlog/ErrorLogTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/ErrorLogFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/mail/MailSend.h"
#include "Units/mailwindows/VelkadoEmailerForms.h"
#include "Units/shell/ErrorLogUnit.h"

#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTcpServer>
#include <QTimer>

namespace {

QString Fixture(const char* AName)
{
    QFile f(FixturePath(QStringLiteral("errorlog/") + QString::fromLatin1(AName)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// Runs AWork on the next modal window of type T once it shows.
template <typename T>
class TModalDriver {
public:
    explicit TModalDriver(std::function<void(T&)> AWork) : FWork(std::move(AWork))
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
                FTimer.stop();
                FTexts << window->property("text").toString();
                FWork(*window);
            }
        });
        FTimer.start();
    }
    const QStringList& Texts() const { return FTexts; }

private:
    QTimer FTimer;
    std::function<void(T&)> FWork;
    QStringList FTexts;
};

class TErrorLogViewTest : public TErrorLogTest {
protected:
    void SetUp() override
    {
        TErrorLogTest::SetUp();
        // The e-mailer's editor that mailing a report shows.
        UnitTable::StartUnits(UnitTable::TLayer::MailWindows, UnitTable::TLayer::MailWindows);
        Execute(QStringLiteral("DELETE FROM ErrorLog"));
        Today = DateTimeFromQDate(TDemoFixture::DefaultToday());
    }

    void TearDown() override
    {
        TfrmErrorLogView::SetFileOpener(nullptr);
        TfrmErrorLogView::SetMailPortsForTests(0, 0);
        UnitTable::StopUnits(UnitTable::TLayer::MailWindows, UnitTable::TLayer::MailWindows);
        TErrorLogTest::TearDown();
    }

    int AddReport(const QString& ANote, TDateTime ADate, TErrorLogState AState = TErrorLogState::eltPending,
                  const QByteArray& AScreenDump = QByteArray())
    {
        TErrorReportRow row;
        row.Date = ADate;
        row.Note = ANote;
        row.ScreenDump = AScreenDump;
        TDbState* state = TXState::Get(QStringLiteral("TErrorLogViewTest.Add"), nullptr, true);
        const int number = TErrorLogFX::InsertReport(state, row);
        TXState::Drop(state, true);
        if (AState != TErrorLogState::eltPending)
            Execute(QStringLiteral("UPDATE ErrorLog SET State = %1 WHERE ErrorLogNumber = %2").arg(int(AState)).arg(number));
        return number;
    }

    // A plain report of the hook with the message and the silent flag.
    static QString PlainReport(const QString& AMessage, bool ASilently = false)
    {
        return QStringLiteral("Velkado information:\n  0.2 Name               : Rita Reception\n"
                              "  0.4 System date        : Thursday, 5 March 2026\n"
                              "  0.5 Silently           : %1\n\nException information:\n"
                              "  2.3 Module Name   : VelkadoReports\n  2.6 Message       : %2\n\nUser:\n")
            .arg(ASilently ? QStringLiteral("TRUE") : QStringLiteral("False"), AMessage);
    }

    QList<int> StoredNumbers() const
    {
        TDbEngine engine(DatabaseFile);
        QList<int> numbers;
        for (const auto& row :
             engine.CreateSession()->Query(QStringLiteral("SELECT ErrorLogNumber FROM ErrorLog ORDER BY ErrorLogNumber")).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }

    static QList<int> ListedNumbers(const TfrmErrorLogView& AView)
    {
        QList<int> numbers;
        for (const TErrorLogViewRow& row : AView.Rows())
            numbers << row.FollowUpNumber;
        return numbers;
    }

    TDateTime Today;
};

TEST_F(TErrorLogViewTest, ReportsOfBothFormatsAreListedNewestFirstWithTheirValues)
{
    const QByteArray jpeg("\xFF\xD8\xFF\xE0jpeg", 8);
    const int plain = AddReport(Fixture("plain-report.txt"), EncodeDateTime(2026, 3, 5, 14, 30, 0, 0), TErrorLogState::eltPending, jpeg);
    const int html = AddReport(Fixture("html-report.html"), EncodeDateTime(2026, 3, 5, 2, 10, 0, 0), TErrorLogState::eltSendt);
    const QString longMessage = QString(250, QLatin1Char('x'));
    const int quiet = AddReport(PlainReport(longMessage, false), EncodeDateTime(2026, 3, 6, 9, 0, 0, 0));
    // An HTML report whose last text piece is a label: no value follows it.
    const int broken = AddReport(QStringLiteral("<HTML><TR ID = \"ONE\"><TD>2.6 Message       :</TD></HTML>"),
                                 EncodeDateTime(2026, 3, 6, 10, 0, 0, 0));

    TModalDriver<QMessageBox> errorBox([](QMessageBox& ABox) { ABox.accept(); });
    auto view = std::make_unique<TfrmErrorLogView>();
    ASSERT_EQ(errorBox.Texts().size(), 1);
    EXPECT_TRUE(errorBox.Texts().first().contains(QStringLiteral("2.6 Message"))) << errorBox.Texts().first().toStdString();

    // The unreadable report is listed too, without its values.
    ASSERT_EQ(ListedNumbers(*view), (QList<int>{broken, quiet, html, plain}));
    const TErrorLogViewRow& p = view->Rows().at(3);
    EXPECT_EQ(p.Description, QStringLiteral("[Arrivals] The report could not be prepared:"));
    EXPECT_EQ(p.User, QStringLiteral("Rita Reception"));
    EXPECT_EQ(p.ProgramPart, QStringLiteral("VelkadoReports"));
    EXPECT_EQ(p.SystemDate, QStringLiteral("Thursday, 5 March 2026"));
    EXPECT_TRUE(p.Silently);
    EXPECT_FALSE(p.Mailed);
    EXPECT_EQ(p.Date, EncodeDate(2026, 3, 5));
    const TErrorLogViewRow& h = view->Rows().at(2);
    EXPECT_EQ(h.Description, QStringLiteral("Deadlock while closing the day"));
    EXPECT_EQ(h.User, QStringLiteral("Nina Night"));
    EXPECT_EQ(h.ProgramPart, QStringLiteral("NightAudit.exe"));
    EXPECT_EQ(h.SystemDate, QStringLiteral("05-03-2026 02:10"));
    EXPECT_TRUE(h.Silently);
    EXPECT_TRUE(h.Mailed);
    const TErrorLogViewRow& q = view->Rows().at(1);
    EXPECT_FALSE(q.Silently);
    EXPECT_EQ(q.Description, longMessage.left(TfrmErrorLogView::DescriptionSize));
    EXPECT_TRUE(view->Rows().at(0).Description.isEmpty());

    // The grid shows the values; the focused row's whole report is in the details.
    const QStandardItemModel& model = *view->Model();
    EXPECT_EQ(model.item(3, TfrmErrorLogView::colDescription)->text(), p.Description);
    EXPECT_EQ(model.item(3, TfrmErrorLogView::colTime)->text(), QStringLiteral("14:30"));
    EXPECT_EQ(model.item(3, TfrmErrorLogView::colSilent)->checkState(), Qt::Checked);
    EXPECT_EQ(model.item(2, TfrmErrorLogView::colMailed)->checkState(), Qt::Checked);
    EXPECT_EQ(model.item(1, TfrmErrorLogView::colSilent)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(view->Grid()->isColumnHidden(TfrmErrorLogView::colNo));
    view->SetFocusedIndex(1);
    EXPECT_TRUE(view->Details()->toPlainText().contains(longMessage));

    // The plain report's call stack is in view.
    view->resize(1200, 600);
    view->show();
    view->SetFocusedIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(view->Details()->textCursor().blockNumber(), view->Details()->document()->blockCount() - 1);
    SaveScreenshot(view->grab().toImage(), QStringLiteral("TfrmErrorLogView"));
}

TEST_F(TErrorLogViewTest, TheCounterTellsTodayYesterdayAndTheLastMessage)
{
    {
        auto view = std::make_unique<TfrmErrorLogView>();
        EXPECT_TRUE(view->Rows().empty());
        EXPECT_EQ(view->Counter()->text(), QStringLiteral("Received yesterday: 0   Received today: 0"));
    }
    AddReport(PlainReport(QStringLiteral("a")), IncDay(Today, -2) + EncodeTime(8, 0, 0, 0));
    AddReport(PlainReport(QStringLiteral("b")), IncDay(Today, -1) + EncodeTime(23, 59, 0, 0));
    AddReport(PlainReport(QStringLiteral("c")), Today + EncodeTime(0, 0, 1, 0));
    AddReport(PlainReport(QStringLiteral("d")), Today + EncodeTime(13, 45, 10, 0));
    auto view = std::make_unique<TfrmErrorLogView>();
    EXPECT_EQ(view->ErrorLogCount(), 4);
    EXPECT_EQ(view->ErrorLogCountToday(), 2);
    EXPECT_EQ(view->ErrorLogCountYesterday(), 1);
    EXPECT_EQ(view->Counter()->text(), QStringLiteral("Received yesterday: 1   Received today: 2    Last message: ") +
                                           FormatDateTime(QStringLiteral("dd-mm-yyyy"), Today) + QStringLiteral(" 13:45:10"));
}

TEST_F(TErrorLogViewTest, SearchFindsTheFirstRowWithAFieldThatBeginsWithTheText)
{
    // Newest first: a row that only contains the text, then one that begins with it.
    const int begins = AddReport(PlainReport(QStringLiteral("2026 budget could not be read")), Today);
    const int contains = AddReport(PlainReport(QStringLiteral("The budget of 2026 could not be read")), Today);
    auto view = std::make_unique<TfrmErrorLogView>();
    ASSERT_EQ(ListedNumbers(*view), (QList<int>{contains, begins}));
    EXPECT_TRUE(view->Search(QStringLiteral("2026")));
    EXPECT_EQ(view->FocusedRow()->FollowUpNumber, begins);
    // Without regard to case, from the focused row on.
    view->SetFocusedIndex(0);
    EXPECT_TRUE(view->Search(QStringLiteral("THE BUDGET")));
    EXPECT_EQ(view->FocusedRow()->FollowUpNumber, contains);

    // No match below the focused row: a message, and the focus stays.
    view->SetFocusedIndex(1);
    TModalDriver<QMessageBox> box([](QMessageBox& ABox) { ABox.accept(); });
    EXPECT_FALSE(view->Search(QStringLiteral("The budget")));
    EXPECT_EQ(view->FocusedRow()->FollowUpNumber, begins);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("No matching text found. Try to do your search from the top.")});
}

TEST_F(TErrorLogViewTest, DeletingTheChosenRowsAsksNothingAndListsTheRest)
{
    QList<int> numbers;
    for (int i = 0; i < 5; ++i)
        numbers << AddReport(PlainReport(QStringLiteral("Report %1").arg(i)), Today);
    auto view = std::make_unique<TfrmErrorLogView>();
    QItemSelectionModel& selection = *view->Grid()->selectionModel();
    selection.clearSelection();
    for (int row : {0, 2, 3})
        selection.select(view->Model()->index(row, TfrmErrorLogView::colDate),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->DeleteSelection();
    EXPECT_EQ(StoredNumbers(), (QList<int>{numbers.at(0), numbers.at(3)}));
    EXPECT_EQ(ListedNumbers(*view), (QList<int>{numbers.at(3), numbers.at(0)}));
    // Nothing chosen, nothing deleted.
    view->Grid()->selectionModel()->clearSelection();
    view->DeleteSelection();
    EXPECT_EQ(StoredNumbers().size(), 2);
}

TEST_F(TErrorLogViewTest, TheScreenDumpOpensFromAPrivateJpegFile)
{
    const QByteArray jpeg("\xFF\xD8\xFF\xE0screen", 10);
    const int number = AddReport(PlainReport(QStringLiteral("Disk full")), Today, TErrorLogState::eltPending, jpeg);
    QStringList opened;
    TfrmErrorLogView::SetFileOpener([&](const QString& AFile) { opened << AFile; });
    auto view = std::make_unique<TfrmErrorLogView>();
    view->OpenScreenDump();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral(".jpg"))) << opened.first().toStdString();
    EXPECT_TRUE(opened.first().startsWith(TFileCL::TempPath())) << opened.first().toStdString();
    QFile file(opened.first());
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg);

    // A row deleted meanwhile opens nothing.
    Execute(QStringLiteral("DELETE FROM ErrorLog WHERE ErrorLogNumber = %1").arg(number));
    view->OpenScreenDump();
    EXPECT_EQ(opened.size(), 1);
    view.reset();
    EXPECT_FALSE(QFile::exists(opened.first()));
}

TEST_F(TErrorLogViewTest, EmailSendsTheReportToSupportAndTriesTheSecondPortAfterAFailure)
{
    TNetPeer peer(QStringLiteral("smtp"), {QStringLiteral("--tls"), QStringLiteral("none"), QStringLiteral("--auth-require-tls"),
                                          QStringLiteral("no")});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    // A port nobody listens on for the first attempt.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int closedPort = closed.serverPort();
    closed.close();
    TfrmErrorLogView::SetMailPortsForTests(closedPort, peer.Port());
    SetSetting(TSetting::hsEMail, QStringLiteral("reception@hotel-nord.dk"));
    SetSetting(TSetting::hsSupportEmail, QStringLiteral("support@example.com"));
    SetSetting(TSetting::hsHost, QStringLiteral("127.0.0.1"));
    const QByteArray jpeg("\xFF\xD8\xFF\xE0screen", 10);
    AddReport(PlainReport(QStringLiteral("Disk full")), Today, TErrorLogState::eltPending, jpeg);

    auto view = std::make_unique<TfrmErrorLogView>();
    // The first attempt shows the e-mailer's editor; the second goes without it.
    int editors = 0;
    TModalDriver<TVelkadoEmailerEditorForm> editor([&](TVelkadoEmailerEditorForm& AEditor) {
        ++editors;
        AEditor.accept();
    });
    view->EmailFocused();
    EXPECT_EQ(editors, 1);
    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    const QJsonObject headers = mail[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Subject")].toString(), QStringLiteral("Velkado Error - Disk full"));
    EXPECT_TRUE(headers[QStringLiteral("To")].toString().contains(QStringLiteral("support@example.com")));
    EXPECT_TRUE(headers[QStringLiteral("From")].toString().contains(QStringLiteral("reception@hotel-nord.dk")));
    QStringList names;
    for (const QJsonValue& part : mail[QStringLiteral("parts")].toArray())
        names << part[QStringLiteral("filename")].toString();
    EXPECT_TRUE(names.contains(QStringLiteral("Message.txt"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("ScreenDump.jpg"))) << names.join(QLatin1Char(',')).toStdString();
}

TEST_F(TErrorLogViewTest, TheSendPanelMailsTheReportAndItsScreenDumpToTheTypedAddress)
{
    TNetPeer peer(QStringLiteral("smtp"), {QStringLiteral("--tls"), QStringLiteral("none"), QStringLiteral("--auth-require-tls"),
                                          QStringLiteral("no")});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TMailSender::SetIndyPortForTests(peer.Port());
    struct TPortBack {
        ~TPortBack() { TMailSender::SetIndyPortForTests(0); }
    } portBack;
    SetSetting(TSetting::hsHotelName, QStringLiteral("Hotel Nord"));
    SetSetting(TSetting::hsSupportEmail, QStringLiteral("support@example.com"));
    SetSetting(TSetting::hsHost, QStringLiteral("127.0.0.1"));
    const QByteArray jpeg("\xFF\xD8\xFF\xE0screen", 10);
    AddReport(PlainReport(QStringLiteral("Disk full")), Today, TErrorLogState::eltPending, jpeg);

    auto view = std::make_unique<TfrmErrorLogView>();
    view->SendMailPanel()->show();
    view->EmailAddressEdit()->setText(QStringLiteral("it@hotel-nord.dk"));
    view->BodyEdit()->setPlainText(QStringLiteral("Seen at the front desk"));
    view->SendTypedMail();
    EXPECT_TRUE(view->SendMailPanel()->isHidden());
    const QJsonObject mail = ReadMail(peer.File(QStringLiteral("mail-1.eml")));
    const QJsonObject headers = mail[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Subject")].toString(), QStringLiteral("Velkado Error - "));
    EXPECT_TRUE(headers[QStringLiteral("To")].toString().contains(QStringLiteral("it@hotel-nord.dk")));
    EXPECT_TRUE(headers[QStringLiteral("From")].toString().contains(QStringLiteral("Hotel Nord")));
    EXPECT_TRUE(headers[QStringLiteral("From")].toString().contains(QStringLiteral("support@example.com")));
    const QJsonArray parts = mail[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    const QString body = parts[0][QStringLiteral("text")].toString();
    EXPECT_TRUE(body.startsWith(QStringLiteral("Seen at the front desk"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("2.6 Message       : Disk full"))) << body.toStdString();
    EXPECT_TRUE(parts[1][QStringLiteral("filename")].toString().endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(QByteArray::fromBase64(parts[1][QStringLiteral("base64")].toString().toLatin1()), jpeg);
}

}   // namespace
