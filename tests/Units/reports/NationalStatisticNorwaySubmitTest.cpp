// The statistics window's Submit for a Norwegian hotel on the demo chain, against two fakes of
// the reporting portal (production and test environment) over TLS with the test CA, every
// dialog answered as a user would: a confirmed submission authenticates, shows the portal's
// PIN message, sends the document as a CDATA section and leaves three log rows; the failure
// table row by row; the environment by demo hotel and master login; and the person's number,
// password and PIN nowhere in the database, the log, a crash report or a message afterwards.
#include "tests/Units/reports/NationalStatisticNorwayTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/StatisticsServiceFakes.h"
#include "tests/support/SupportLoginFile.h"

#include "Units/data/DbLogWriter.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/national_statistics/NOStatisticSubmit.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>
#include <optional>

namespace {

using NationalStatisticPlainCounts::S;

const QString ServiceRoot = S("http://service.portal.test");
const QString SchemaRoot = S("http://schema.portal.test");
const QString AuthPath = S("/AuthenticationExternal/SystemAuthentication.svc");
const QString SubmitPath = S("/IntermediaryExternal/IntermediaryInboundBasic.svc");
const QString ReceiptPath = S("/IntermediaryExternal/ReceiptExternalBasic.svc");
const QString Question = S("Are you sure you want to send the report to Altinn?");
const QString Success = S("Success sending report to Altinn.");
const QString SsnPrompt = S("Please type your SSN (11 Digits).");
const QString PasswordPrompt = S("Please type your personal password.");
// The person's credentials, as no other text of the database or the log could hold them.
const QString Ssn = S("29027761234");
const QString Password = S("Pw-Qz7!vik");
const QString Pin = S("Pin-83Kx");

constexpr int TrafficRow = int(TDKStatLogType::DKsltNOStatExt);
constexpr int SummaryRow = int(TDKStatLogType::DKsltNOStat);

const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

// Answers every modal dialog while it lives, as the case says, and keeps what each showed.
class TDialogDriver {
public:
    // The number and password queries in turn: a text, or none to cancel.
    QList<std::optional<QString>> Inputs;
    // The PIN dialog: the PIN and OK, or Cancel; Before runs while it shows.
    bool PinOk = true;
    std::function<void()> Before;
    // Sees the PIN dialog as it shows, its PIN typed.
    std::function<void(TNOStatSubmit&)> Look;

    QStringList Prompts, InputTitles, Messages, PinMessages;
    QList<QLineEdit::EchoMode> InputEchoes;
    bool PinMasked = false, PinFocused = false, PinUntitled = false;

    explicit TDialogDriver(QList<std::optional<QString>> AInputs = {}) : Inputs(std::move(AInputs))
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start();
    }

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            Prompts << input->labelText();
            InputTitles << input->windowTitle();
            InputEchoes << input->textEchoMode();
            const std::optional<QString> answer = Inputs.isEmpty() ? std::nullopt : Inputs.takeFirst();
            if (answer) {
                input->setTextValue(*answer);
                input->accept();
            } else {
                input->reject();
            }
        } else if (auto* pin = qobject_cast<TNOStatSubmit*>(modal)) {
            PinMessages << pin->MemoNoStatResult->toPlainText();
            PinMasked = pin->edPinCode->echoMode() == QLineEdit::Password;
            PinFocused = pin->focusWidget() == pin->edPinCode;
            PinUntitled = pin->windowTitle().isEmpty();
            if (Before)
                Before();
            pin->edPinCode->setText(Pin);
            if (Look)
                Look(*pin);
            (PinOk ? pin->bbtnNoStatOk : pin->bbtnNoStatCancel)->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Messages << box->text();
            box->accept();
        } else {
            // Any other dialog is a fault of the case: closed, so that the case ends.
            ADD_FAILURE() << "an unexpected dialog: " << modal->metaObject()->className() << " " << modal->windowTitle().toStdString();
            modal->close();
        }
    }
    QTimer FTimer;
};

struct TLogRow {
    int LogType = -1, Hotel = 0, Year = 0, Month = 0;
    QString XML, ResponseXML, Description, ReceiptId;
    TDbValue Code;
};

class TNationalStatisticNorwaySubmitTest : public TNationalStatisticNorwayTest, protected TServiceFakes {
protected:
    void SetUp() override
    {
        TNationalStatisticNorwayTest::SetUp();
        if (HasFatalFailure())
            return;
        StartFakes([] { return Start(); });
        if (HasFatalFailure() || IsSkipped())
            return;
        Env("VELKADO_CA_FILE", Certs().CaFile());
        Env("VELKADO_ALTINN_SERVICE_NAMESPACE", ServiceRoot);
        Env("VELKADO_ALTINN_SCHEMA_NAMESPACE", SchemaRoot);
        for (const auto& [peer, test] : {std::pair{FProduction.get(), false}, std::pair{FTest.get(), true}}) {
            const QByteArray suffix = test ? "_TEST_ADDRESS" : "_ADDRESS";
            Env("VELKADO_ALTINN_AUTHENTICATION" + suffix, Address(*peer, AuthPath));
            Env("VELKADO_ALTINN_SUBMISSION" + suffix, Address(*peer, SubmitPath));
            Env("VELKADO_ALTINN_RECEIPT" + suffix, Address(*peer, ReceiptPath));
        }
        SetNorwaySetting(TSetting::hsAltinnLoginType, S("2"));
        SetNorwaySetting(TSetting::hsAltinnLoginUserName, S("hotel-system"));
        SetNorwaySetting(TSetting::hsAltinnLoginPassWord, S("system-pw"));
        SetNorwaySetting(TSetting::hsIdentNo, S("987654321"));
        SetSetting(TSetting::hsDemoHotel, S("0"));
        TMadExceptDebugHandler::SetStore(
            [this](const TErrorReportRow& ARow, std::function<void(bool)> ADone) {
                Reports << ARow;
                ADone(true);
            },
            [](int) { return true; });
        FLog = std::make_unique<TLogScope>();
    }

    void TearDown() override
    {
        FLog.reset();
        TMadExceptDebugHandler::SetStore({}, {});
        TDbLogWriter::ReleaseShared();
        TNationalStatisticNorwayTest::TearDown();
        StopFakes();
    }

    static std::unique_ptr<TNetPeer> Start()
    {
        return StartFake(S("portal"), {S("--service-ns"), ServiceRoot, S("--schema-ns"), SchemaRoot});
    }
    // The portal's calls: the operation of each POST and its body.
    static QList<std::pair<QString, QString>> Calls(const TNetPeer& APeer)
    {
        QList<std::pair<QString, QString>> calls;
        for (const QJsonObject& r : APeer.JsonLines(S("requests.jsonl")))
            if (r.value(S("method")).toString() == S("POST"))
                calls.append({r.value(S("soapaction")).toString().remove(QLatin1Char('"')).section(QLatin1Char('/'), -1),
                              r.value(S("body")).toString()});
        return calls;
    }

    // Clicks Submit with the question answered AYes and the dialogs driven by ADriver.
    void Submit(TStatestik& AForm, bool AYes, TDialogDriver& ADriver)
    {
        Asked.clear();
        TStatestik::SetQuestion([this, AYes](QWidget*, const QString& AText) {
            Asked << AText;
            return AYes;
        });
        AForm.btnSubmitToDKStat->click();
    }
    // The number and the password typed.
    static QList<std::optional<QString>> Typing() { return {Ssn, Password}; }

    QList<TLogRow> LogRows() const
    {
        EXPECT_TRUE(TDbLogWriter::Shared().Flush());
        const TDbResultSet rs = Query(S("SELECT LogType, FK_HotelCustomerNumber, Year, Month, ISNULL(XML, ''), ISNULL(ResponseXML, ''), "
                                        "ISNULL(ResultErrorDescription, ''), ISNULL(ExternalReceiptId, ''), ResultErrorCode "
                                        "FROM DKStatSubmitLog ORDER BY Id"));
        QList<TLogRow> rows;
        for (int i = 0; i < rs.RowCount(); ++i)
            rows.append({int(rs.Value(i, 0).AsInteger()), int(rs.Value(i, 1).AsInteger()), int(rs.Value(i, 2).AsInteger()),
                         int(rs.Value(i, 3).AsInteger()), rs.Value(i, 4).AsString(), rs.Value(i, 5).AsString(), rs.Value(i, 6).AsString(),
                         rs.Value(i, 7).AsString(), rs.Value(i, 8)});
        return rows;
    }

    // The typed number, password and PIN are in no byte of the database's files, no log
    // entry, no crash report and no text the window keeps.
    void ExpectNoSecrets(const TStatestik& AForm, const QStringList& AMessages)
    {
        EXPECT_TRUE(TDbLogWriter::Shared().Flush());
        QByteArray files;
        for (const QString& suffix : {QString(), S("-wal"), S("-journal")}) {
            QFile f(DatabaseFile + suffix);
            if (f.open(QIODevice::ReadOnly))
                files += f.readAll();
        }
        ASSERT_FALSE(files.isEmpty());
        QStringList texts = AMessages;
        texts << AForm.FErrorText;
        for (const TCaptureLog::TEntry& e : FLog->Log.Entries)
            texts << e.Text << e.Values;
        for (const TErrorReportRow& r : Reports)
            texts << r.Note << QString::fromLocal8Bit(r.LogFile);
        for (const QString& secret : {Ssn, Password, Pin}) {
            EXPECT_FALSE(files.contains(secret.toUtf8())) << secret.toStdString();
            QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
            EXPECT_FALSE(files.contains(utf16)) << secret.toStdString();
            for (const QString& text : texts)
                EXPECT_FALSE(text.contains(secret)) << secret.toStdString() << " in " << text.toStdString();
        }
    }

    // The submission's form data, read by Qt's XML reader: the CDATA section's text.
    static QString FormData(const QString& ABody)
    {
        QXmlStreamReader xml(ABody);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("FormData")) {
                xml.readNext();
                EXPECT_TRUE(xml.isCDATA()) << ABody.toStdString();
                return xml.text().toString();
            }
        }
        ADD_FAILURE() << "no FormData";
        return {};
    }
    // The text of the first element of that local name.
    static QString Element(const QString& ABody, const char* AName)
    {
        QXmlStreamReader xml(ABody);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String(AName))
                return xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        return S("<absent>");
    }

    QDate Month() const { return DemoMonths()[0]; }

    std::unique_ptr<TLogScope> FLog;
    QList<TErrorReportRow> Reports;
    QStringList Asked;
};

TEST_F(TNationalStatisticNorwaySubmitTest, ASubmissionAuthenticatesSendsTheDocumentAndLeavesThreeRows)
{
    struct TCase {
        bool V2020;
        QString ServiceCode, FormatId, FormatVersion;
    };
    const QList<TCase> cases{{false, S("4447"), S("4982"), S("41094")}, {true, S("5492"), S("6400"), S("45188")}};
    int calls = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.V2020 ? "2020" : "older");
        TStatestik* form = OpenNorway(Month(), c.V2020);
        ASSERT_NE(form, nullptr);
        const int rowsBefore = int(LogRows().size());
        TDialogDriver driver(Typing());
        // The PIN dialog over the main window at 1366x768, saved under build/ to look at.
        QRect dialogBox, mainBox;
        driver.Look = [&](TNOStatSubmit& ADialog) {
            QImage picture = MainPicture();
            QPainter painter(&picture);
            painter.drawImage(ADialog.frameGeometry().topLeft() - Main->frameGeometry().topLeft(), ADialog.grab().toImage());
            painter.end();
            SaveScreenshot(picture, S("norway_pin_dialog"));
            dialogBox = ADialog.frameGeometry();
            mainBox = Main->frameGeometry();
        };
        Submit(*form, true, driver);
        // Over the middle of the main window (its window area between the side panels).
        EXPECT_TRUE(mainBox.contains(dialogBox)) << dialogBox.x() << "," << dialogBox.y();
        EXPECT_LE(std::abs(dialogBox.center().x() - mainBox.center().x()), mainBox.width() / 10);
        EXPECT_LE(std::abs(dialogBox.center().y() - mainBox.center().y()), mainBox.height() / 10);
        EXPECT_EQ(Asked, QStringList{Question});
        EXPECT_EQ(driver.Prompts, (QStringList{SsnPrompt, PasswordPrompt}));
        EXPECT_EQ(driver.InputTitles, (QStringList{form->windowTitle(), form->windowTitle()}));
        EXPECT_EQ(driver.InputEchoes, (QList<QLineEdit::EchoMode>{QLineEdit::Password, QLineEdit::Password}));
        // The PIN dialog: the fake's challenge message, masked and focused, no caption.
        EXPECT_EQ(driver.PinMessages, QStringList{S("A PIN code is sent by SMS.")});
        EXPECT_TRUE(driver.PinMasked);
        EXPECT_TRUE(driver.PinFocused);
        EXPECT_TRUE(driver.PinUntitled);
        EXPECT_EQ(driver.Messages, QStringList{Success});
        EXPECT_EQ(form->FExitCode, 0);
        EXPECT_EQ(form->FErrorText, QString());
        EXPECT_EQ(form->FNOStatIntService, nullptr);

        // The production fake: the challenge for the typed number, then the form task with
        // the typed password and PIN and the document as a CDATA section.
        const QList<std::pair<QString, QString>> sent = Calls(*FProduction);
        ASSERT_EQ(sent.size(), calls + 2);
        calls += 2;
        EXPECT_EQ(sent[calls - 2].first, S("GetAuthenticationChallenge"));
        EXPECT_EQ(Element(sent[calls - 2].second, "UserSSN"), Ssn);
        const QString submission = sent[calls - 1].second;
        EXPECT_EQ(sent[calls - 1].first, S("SubmitFormTaskBasic"));
        EXPECT_EQ(Element(submission, "userSSN"), Ssn);
        EXPECT_EQ(Element(submission, "userPassword"), Password);
        EXPECT_EQ(Element(submission, "userPinCode"), Pin);
        EXPECT_EQ(Element(submission, "ServiceCode"), c.ServiceCode);
        EXPECT_EQ(Element(submission, "DataFormatId"), c.FormatId);
        EXPECT_EQ(Element(submission, "DataFormatVersion"), c.FormatVersion);
        const QString document = FormData(submission);
        EXPECT_EQ(document, TStatestik::NOStatPrefixedXML(form->NOStatDocumentXML()));
        EXPECT_EQ(document.contains(S("xmlns:seres=\"") + SeresNamespace + S("\"")), !c.V2020);
        EXPECT_FALSE(document.contains(S("xmlns=\"")));
        const TNorwayDocument d = TNorwayDocument::Read(document);
        EXPECT_EQ(d.Value(Occupancy + S("/antGjestedoegn")), QString::number(NorwayMonth(Month()).Nights));
        EXPECT_TRUE(Calls(*FTest).isEmpty());

        // Two traffic rows without the credentials, the summary with the receipt.
        const QList<TLogRow> rows = LogRows().mid(rowsBefore);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].LogType, TrafficRow);
        EXPECT_TRUE(rows[0].XML.contains(S("GetAuthenticationChallenge")));
        EXPECT_EQ(rows[1].LogType, TrafficRow);
        EXPECT_TRUE(rows[1].XML.contains(S("SubmitFormTaskBasic")));
        EXPECT_TRUE(rows[1].XML.contains(S("<![CDATA[") + document + S("]]>")));
        for (const TLogRow& r : rows.mid(0, 2))
            for (const QString& secret : {Ssn, Password, Pin})
                EXPECT_FALSE(r.XML.contains(secret)) << secret.toStdString();
        EXPECT_EQ(rows[2].LogType, SummaryRow);
        EXPECT_EQ(rows[2].ReceiptId, S("4711"));
        EXPECT_EQ(rows[2].Description, QString());
        for (const TLogRow& r : rows) {
            EXPECT_EQ(r.Hotel, form->FHotelCustomerNumber);
            EXPECT_EQ(r.Year, Month().year());
            EXPECT_EQ(r.Month, Month().month());
        }
        ExpectNoSecrets(*form, driver.Messages);
    }
}

TEST_F(TNationalStatisticNorwaySubmitTest, EachFailureShowsWhatThePartSaysAndLeavesItsRows)
{
    const QString challenge = S("<GetAuthenticationChallengeResponse xmlns=\"%1/services/Authentication/SystemAuthentication/2009/10\">"
                                "<GetAuthenticationChallengeResult xmlns:a=\"%2/services/Authentication/2009/10\">"
                                "<a:Message>No PIN for the user.</a:Message><a:Status>NoPinFound</a:Status>"
                                "</GetAuthenticationChallengeResult></GetAuthenticationChallengeResponse>")
                                .arg(ServiceRoot, SchemaRoot);
    const QJsonObject refusedLogin{
        {"status", 200}, {"body", S("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>%1</s:Body></s:Envelope>").arg(challenge)}};
    const QJsonObject locked{{"fault", "altinn"}, {"fields", QJsonObject{{"AltinnErrorMessage", "The user is locked."}}}};
    const QJsonObject wrongPin{{"fault", "altinn"}, {"fields", QJsonObject{{"AltinnErrorMessage", "The PIN is wrong."}}}};
    const QString loginError = S("Login error to Altinn. Error message: No PIN for the user.");
    const QString refused = S("Error sending report to Altinn. Error message: The PIN is wrong.");

    struct TCase {
        const char* What;
        bool Yes = true;
        bool Criteria = true;
        QList<std::optional<QString>> Inputs{Ssn, Password};
        QJsonObject Answer;          // the fake's answer from the start
        QJsonObject AnswerAtPin;     // its answer from the PIN dialog on
        bool PinOk = true;
        QStringList PinMessages;
        QStringList Messages;
        int Calls = 0, Rows = 0, ExitCode = 0;
    };
    const QList<TCase> cases{
        {"No", false, true, {}, {}, {}, true, {}, {}, 0, 0, 0},
        {"criteria not met", true, false, {}, {}, {}, true, {}, {}, 0, 0, 0},
        {"the number cancelled", true, true, {std::nullopt}, {}, {}, true, {}, {}, 0, 0, 0},
        {"the password cancelled", true, true, {Ssn, std::nullopt}, {}, {}, true, {}, {}, 0, 0, 0},
        {"the login refused", true, true, {Ssn, Password}, refusedLogin, {}, true, {}, {loginError}, 1, 1, 1},
        {"the login faulted, the PIN dialog cancelled", true, true, {Ssn, Password}, locked, {}, false, {S("The user is locked.")}, {}, 1, 1, 0},
        {"the PIN dialog cancelled", true, true, {Ssn, Password}, {}, {}, false, {S("A PIN code is sent by SMS.")}, {}, 1, 1, 0},
        {"the submission refused", true, true, {Ssn, Password}, {}, wrongPin, true, {S("A PIN code is sent by SMS.")}, {refused}, 2, 3, 1},
    };
    TStatestik* form = OpenNorway(Month(), false);
    ASSERT_NE(form, nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const int callsBefore = int(Calls(*FProduction).size());
        const int rowsBefore = int(LogRows().size());
        form->FExitCode = 7;
        form->FErrorText = S("an earlier failure");
        form->HotelPanel->setVisible(!c.Criteria);
        for (int i = 0; i < form->rcblHotel->Count(); ++i)
            form->rcblHotel->SetChecked(i, c.Criteria && form->rcblHotel->Objects(i) == Hotel);
        if (c.Answer.isEmpty())
            NoAnswer(*FProduction);
        else
            Answer(*FProduction, c.Answer);
        TDialogDriver driver(c.Inputs);
        driver.PinOk = c.PinOk;
        if (!c.AnswerAtPin.isEmpty())
            driver.Before = [&] { Answer(*FProduction, c.AnswerAtPin); };
        Submit(*form, c.Yes, driver);
        EXPECT_EQ(driver.PinMessages, c.PinMessages);
        EXPECT_EQ(driver.Messages, c.Messages);
        EXPECT_EQ(Calls(*FProduction).size() - callsBefore, c.Calls);
        EXPECT_EQ(LogRows().size() - rowsBefore, c.Rows);
        EXPECT_EQ(form->FExitCode, c.ExitCode);
        EXPECT_EQ(form->FErrorText, c.Messages.value(0));
        EXPECT_EQ(form->FNOStatIntService, nullptr);
        ExpectNoSecrets(*form, driver.Messages);
    }
    // The refused submission's summary row holds the portal's text.
    const QList<TLogRow> rows = LogRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last().LogType, SummaryRow);
    EXPECT_EQ(rows.last().Description, S("The PIN is wrong."));
    EXPECT_TRUE(Calls(*FTest).isEmpty());
}

TEST_F(TNationalStatisticNorwaySubmitTest, AnErrorWhileSubmittingIsLoggedReportedAndShown)
{
    // The hotel's own settings are read from the database: the database lost while the PIN
    // is typed makes the submission fail inside the client.
    SetSetting(TSetting::hsCentralBookingType, QString::number(int(TCentralOfficeType::cotMPMS)));
    TStatestik* form = OpenNorway(Month(), true);
    ASSERT_NE(form, nullptr);
    TDialogDriver driver(Typing());
    driver.Before = [this] {
        THotelSetupTX::Setting(TSetting::hsIdentNo, 0);
        Execute(S("ALTER TABLE HotelSetupValue RENAME TO HotelSetupValueAway"));
    };
    Submit(*form, true, driver);
    Execute(S("ALTER TABLE HotelSetupValueAway RENAME TO HotelSetupValue"));
    EXPECT_EQ(driver.Messages, QStringList{S("Unknown error submitting report to Altinn.\nTry again later.")});
    EXPECT_EQ(form->FExitCode, 1);
    EXPECT_EQ(form->FErrorText, driver.Messages.value(0));
    EXPECT_TRUE(FLog->Log.Contains(S("Unknown error Authenticate Altinn")));
    bool info = false;
    for (const TCaptureLog::TEntry& e : FLog->Log.Entries)
        info = info || (e.Text.contains(S("Unknown error Authenticate Altinn")) && e.Type == TLogEntryType::letInfo);
    EXPECT_TRUE(info);
    ASSERT_TRUE(TMadExceptDebugHandler::FlushStore(-1));
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports.first().Note.contains(S("HotelSetupValue"))) << Reports.first().Note.toStdString();
    // The authentication's row; nothing was submitted.
    EXPECT_EQ(LogRows().size(), 1);
    EXPECT_EQ(Calls(*FProduction).size(), 1);
    EXPECT_EQ(form->FNOStatIntService, nullptr);
    ExpectNoSecrets(*form, driver.Messages);
}

TEST_F(TNationalStatisticNorwaySubmitTest, ADemoHotelAndTheMasterLoginReachTheTestEnvironment)
{
    // A demo hotel.
    SetSetting(TSetting::hsDemoHotel, S("1"));
    TStatestik* form = OpenNorway(Month(), true);
    ASSERT_NE(form, nullptr);
    {
        TDialogDriver driver(Typing());
        Submit(*form, true, driver);
        EXPECT_EQ(driver.Messages, QStringList{Success});
    }
    EXPECT_EQ(Calls(*FTest).size(), 2);
    EXPECT_TRUE(Calls(*FProduction).isEmpty());

    // The master login at an ordinary hotel, signed in while the window stays open.
    SetSetting(TSetting::hsDemoHotel, S("0"));
    form = OpenNorway(Month(), true);
    ASSERT_NE(form, nullptr);
    std::unique_ptr<TScopedSupportLogin> support;
    ASSERT_NO_FATAL_FAILURE(SignInMasterLogin(support));
    form->SetFromDate(DateTimeFromQDate(Month()));
    form->SetToDate(DateTimeFromQDate(Month().addMonths(1).addDays(-1)));
    {
        TDialogDriver driver(Typing());
        Submit(*form, true, driver);
        EXPECT_EQ(driver.Messages, QStringList{Success});
    }
    EXPECT_EQ(Calls(*FTest).size(), 4);
    EXPECT_TRUE(Calls(*FProduction).isEmpty());
}

TEST_F(TNationalStatisticNorwaySubmitTest, AnEnvironmentWithoutAddressSendsNothing)
{
    Env("VELKADO_ALTINN_AUTHENTICATION_ADDRESS", QString());
    TStatestik* form = OpenNorway(Month(), true);
    ASSERT_NE(form, nullptr);
    TDialogDriver driver(Typing());
    TStatestik::SetQuestion([](QWidget*, const QString&) { return true; });
    try {
        form->btnSubmitToDKStatClick();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains(S("VELKADO_ALTINN_AUTHENTICATION_ADDRESS")) ||
                    ExceptionMessage(e).contains(S("VELKADO_ALTINN_AUTHENTICATION_ADDRESS")))
            << ExceptionMessage(e).toStdString();
    }
    EXPECT_TRUE(Calls(*FProduction).isEmpty());
    EXPECT_TRUE(Calls(*FTest).isEmpty());
    EXPECT_TRUE(LogRows().isEmpty());
    EXPECT_EQ(form->FNOStatIntService, nullptr);
}

}   // namespace
