#pragma once
// TMailSender: one e-mail through the transport the hotel's settings choose. The caller
// fills the properties, calls SendEmail (or SendSMTPMail for a fixed SMTP route), reads the
// result and the error text, and frees the sender.
//
//     TMailSender sender(nullptr, mainWindow);
//     sender.SetToAddress(guest); sender.SetSubject(...); sender.SetBody(...);
//     sender.SetAttachmentFileName(pdfFile);
//     QString error;
//     if (!sender.SendEmail(error, TMailType::mltReport)) ...
//
// hsMAPIType 2 sends by SMTP (or the mail server's web service when hsEmailExchangeWSEnabled
// is on); 0 and 1 hand the mail to the desktop mail program through xdg-email, whose message
// window the user sends from (ShowDialog must be on). Every SMTP and web-service attempt
// leaves a row in the mail log, never with a password; the desktop route leaves none.
//
// Two SMTP setting sets: "GUI" for mails a signed-in user sends, which may show an error
// dialog, and "NonGUI" for mails the system sends by itself (report automation, payment
// notices), which never shows anything. The sender touches no window itself: the error box,
// the raise of the caller's window and the main window are hooks that the window layer
// installs at start-up (SetWindowHooks; Units/mailwindows/MailSenderWindows.h), so without
// them nothing is shown. A login only ever goes over TLS: with a user name, TLS "automatic"
// requires STARTTLS, and no TLS is refused unless the server is this machine.
#include "Platform/rtl/Component.h"
#include "Units/mail/MailTL.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

struct TMaillogRecord;
class TMailSender;

// What a sender does to the user's windows, supplied by the window layer.
struct TMailSenderWindowHooks {
    // Shows the failure of an interactive SMTP mail (the whole text of the box).
    std::function<void(const QString& AMessage)> ShowError;
    // Brings the caller's window (the sender's parent, never null here) to the front.
    std::function<void(QObject* AParentWindow)> BringToFront;
    // The program's main window: the parent of the mails whose caller names none.
    std::function<QObject*()> MainWindow;
    // Shows an interactive SMTP mail that has no recipient to the user, who gives one (and
    // may change sender, subject, message and attachments); false when the user cancels.
    std::function<bool(TMailSender& ASender)> EditMail;
};

class TMailSender : public TComponent {
public:
    // SaveItemIn: send the mail rather than save it in a folder.
    static constexpr int SaveItemInSend = 1;

    // AParentWindow (a window, or nullptr) is brought to the front after every SendEmail.
    TMailSender(TComponent* AOwner, QObject* AParentWindow);
    // The desktop mail program's default profile is not used here; the same as above.
    TMailSender(TComponent* AOwner, QObject* AParentWindow, bool AUseDefaultProfile);

    // The hooks every sender of the process calls; empty ones do nothing.
    static void SetWindowHooks(TMailSenderWindowHooks AHooks);
    // The main window of the hooks, or nullptr.
    static QObject* MainWindow();

    // True when sent; otherwise AErrorMsg tells why when the transport gives a reason.
    bool SendEmail(QString& AErrorMsg, TMailType aMailType);
    // The SMTP route (or the web service when the hotel uses it). aUseGUI chooses the
    // setting set and whether an error dialog may show; aRwMAPIBodyFormat is the format of
    // Body (plain text or HTML). True when sent; aErrorMessage then holds the notes of
    // missing attachments, else the failure.
    bool SendSMTPMail(QString& aErrorMessage, TMailType aMailType, bool aUseGUI, TRwMAPIBodyFormat aRwMAPIBodyFormat);
    // The plain route of the error-log viewer: Host on port 25, with UserId and Password
    // when UseAuthentication. False when the server refuses the login; other failures raise.
    // Writes no mail-log row and never AErrorMsg.
    bool SendIndyEmail(QString& AErrorMsg);
    // Copies host, authentication, user, password, TLS mode and sender name from the mail
    // server's GUI or NonGUI set.
    void SetupServerAuth(bool Gui);
    // The SMTP client's certificate event of the GUI route: logs the verification's text and
    // keeps the verdict.
    void clSmtpVerifyServer(const QString& AStatusText, int AStatusCode, bool& AVerified);

    // Tests run the plain route's server on another port; 0 puts port 25 back.
    static void SetIndyPortForTests(int APort);

    // The HTML special characters as entities, and every line feed followed by "<br/>".
    static QString HTMLEncode(const QString& plaintext);

    // --- properties
    QString FromName() const { return FFromName; }
    void SetFromName(const QString& Value) { FFromName = Value; }
    // Empty: the SMTP route takes the hotel's sender address.
    QString FromAddress() const { return FFromAddress; }
    void SetFromAddress(const QString& Value) { FFromAddress = Value; }
    QString Subject() const { return FSubject; }
    void SetSubject(const QString& Value) { FSubject = Value; }
    // Kept for the suite's callers; nothing here reads it.
    QString SubjectNotification() const { return FSubjectNotification; }
    void SetSubjectNotification(const QString& Value) { FSubjectNotification = Value; }
    QString Body() const { return FBody; }
    void SetBody(const QString& Value) { FBody = Value; }
    // Recipients as one text, "," or ";" between addresses.
    QString ToAddress() const { return FToAddress; }
    void SetToAddress(const QString& Value) { FToAddress = Value; }
    QString BccToAddress() const { return FBccToAddress; }
    void SetBccToAddress(const QString& Value) { FBccToAddress = Value; }
    QString CcToAddress() const { return FCcToAddress; }
    void SetCcToAddress(const QString& Value) { FCcToAddress = Value; }
    // Attachment files, comma-separated; an entry may be in double quotes.
    QString AttachmentFileName() const { return FAttachmentFileName; }
    void SetAttachmentFileName(const QString& Value) { FAttachmentFileName = Value; }
    // The desktop mail program's message window; that route sends only through it.
    bool ShowDialog() const { return FShowDialog; }
    void SetShowDialog(bool Value) { FShowDialog = Value; }
    // The server of the NonGUI route and of SendIndyEmail.
    QString Host() const { return FHost; }
    void SetHost(const QString& Value) { FHost = Value; }
    QString UserId() const { return FUserId; }
    void SetUserId(const QString& Value) { FUserId = Value; }
    // Kept in memory only.
    QString Password() const { return FPassword; }
    void SetPassword(const QString& Value) { FPassword = Value; }
    // SendIndyEmail: log in to the server.
    bool UseAuthentication() const { return FUseAuthentication; }
    void SetUseAuthentication(bool Value) { FUseAuthentication = Value; }
    // Filled by SetupServerAuth; no route reads it.
    TclClientTlsMode ClientTlsMode() const { return FClientTlsMode; }
    void SetClientTlsMode(TclClientTlsMode Value) { FClientTlsMode = Value; }
    int ClientHandle() const { return FClientHandle; }
    void SetClientHandle(int Value) { FClientHandle = Value; }
    bool EmailAborted() const { return FEmailAborted; }
    void SetEmailAborted(bool Value) { FEmailAborted = Value; }
    // 1 sends; another folder type would save the mail there unsent, which the desktop mail
    // program of hsMAPIType 1 cannot do.
    int SaveItemIn() const { return FSaveItemIn; }
    void SetSaveItemIn(int Value) { FSaveItemIn = Value; }
    // The body's format for SendIndyEmail and the desktop route (hsMAPIType 1 takes plain
    // text only).
    TRwMAPIBodyFormat TextFormat() const { return FTextFormat; }
    void SetTextFormat(TRwMAPIBodyFormat Value) { FTextFormat = Value; }
    // The hotel whose sender address the SMTP route takes; below 1 the signed-in hotel.
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int Value) { FHotelCustomerNumber = Value; }

private:
    // True when the list is empty or every entry (its double quotes taken off, as the
    // transports do) is an existing file.
    bool AttachmentsExist() const;
    // The web-service route; fills AParams.ErrorMessage. ABodyIsHtml: the body's type.
    void SendExchangeWSMail(TVelkadoMailParams& AParams, bool ABodyIsHtml);
    void BringParentToFront() const;
    // The hooks of SetWindowHooks.
    static TMailSenderWindowHooks& WindowHooks();
    // The desktop route of hsMAPIType 0 (AExtended false) and 1.
    bool SendDesktopMail(QString& AErrorMsg, bool AExtended);
    // The mail as the properties hold it now.
    TVelkadoMailParams MailParams(TMailType AMailType) const;

    QString FFromName;
    QString FFromAddress;
    QString FSubject;
    QString FSubjectNotification;
    QString FBody;
    QString FToAddress;
    QString FBccToAddress;
    QString FCcToAddress;
    QString FAttachmentFileName;
    bool FShowDialog = false;
    QString FHost;
    QString FUserId;
    QString FPassword;
    bool FUseAuthentication = false;
    TclClientTlsMode FClientTlsMode = TclClientTlsMode::ctNone;
    int FClientHandle = 0;
    bool FEmailAborted = false;
    TRwMAPIBodyFormat FTextFormat = TRwMAPIBodyFormat::fmtPlainText;
    int FHotelCustomerNumber = 0;
    int FSaveItemIn = SaveItemInSend;
    QPointer<QObject> FParentWindow;
};
