#pragma once
// TVelkadoEmailerCL: a small self-contained SMTP mailer for error reports: a message with
// attachments from files, bytes or texts, an optional editor window in which the user may
// change the mail (and drop attachments) before it goes, and an optional progress window
// that shows the transmission's states. It uses neither the hotel's transport choice nor the
// mail log. Each state is a notification of its callback subject; OnCallback hears them
// all, from pesBegin to pesEnd, with or without the progress window.
//
//     TVelkadoEmailerCL emailer;
//     emailer.SetShowEditor(false);
//     emailer.SetSubject(...); emailer.SetFrom({name, address}); emailer.Recipients() << ...;
//     emailer.AttachText(report, "report.html");
//     emailer.Send({}, -1);   // the component's host and port
//
// With a user name the login goes over TLS (TLS on: STARTTLS required); without TLS the
// e-mailer refuses to log in unless the server is this machine.
//
// The e-mailer touches no window itself: the editor and the progress window are hooks that
// the window layer installs at start-up (SetWindowHooks; Units/mailwindows/MailSenderWindows.h).
// Without them a mail that should go through the editor is not sent, and no progress window
// is made.
#include "Platform/net/MailMessage.h"
#include "Platform/rtl/Component.h"
#include "Units/mail/VelkadoEmailerTL.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TqxObserver;
class TqxSubject;
class TVelkadoEmailerCL;
class TVelkadoEmailerProgressForm;

using TVelkadoEmailerCallbackNotifyEvent = std::function<void(TVelkadoEmailerCL* Sender, TVelkadoEmailerStatus Status)>;

// The e-mailer's windows, supplied by the window layer.
struct TVelkadoEmailerWindowHooks {
    // Shows the editor over the e-mailer modally; true when the user sent from it.
    std::function<bool(TVelkadoEmailerCL& AEmailer)> Edit;
    // A new progress window observing the e-mailer's callback subject; FreeProgress frees it.
    std::function<TVelkadoEmailerProgressForm*(TVelkadoEmailerCL& AEmailer)> CreateProgress;
    std::function<void(TVelkadoEmailerProgressForm* AForm)> HideProgress;
    std::function<void(TVelkadoEmailerProgressForm* AForm)> FreeProgress;
};

class TVelkadoEmailerCL : public TComponent {
public:
    // The port of a new component.
    static constexpr quint16 DefaultPort = 26;

    explicit TVelkadoEmailerCL(TComponent* AOwner = nullptr);
    ~TVelkadoEmailerCL() override;

    // The hooks every e-mailer of the process calls; empty ones show nothing.
    static void SetWindowHooks(TVelkadoEmailerWindowHooks AHooks);

    // Sends the mail: AHost, when not empty, and APort, when not -1, replace the
    // component's. With ShowEditor the editor comes first; unless the user sends from it,
    // nothing is sent and the result is false. True when the transmission reached its end.
    // Connection and send failures raise.
    bool Send(const QString& AHost, int APort);

    // The new attachment, "application/octet-stream" in Base64.
    TMailPart& AttachFile(const QString& AFileName);
    TMailPart& AttachStream(const QByteArray& AStream, const QString& AFileName);
    TMailPart& AttachText(const QString& AText, const QString& AFileName);
    // Removes the attachment (the editor's unchecked boxes); nothing for an unknown part.
    void RemovePart(const TMailPart* APart);

    // Makes an e-mailer for one mail to one recipient, sends it and frees it.
    static bool QuickSend(const QString& ASubject, const QString& AMessage, const QString& AMailFrom, const QString& ARcptTo,
                          bool AShowProgress, bool AShowEditor, const QString& AHost, int APort);

    // --- properties
    QString Host() const { return FHost; }
    void SetHost(const QString& Value) { FHost = Value; }
    quint16 Port() const { return FPort; }
    void SetPort(quint16 Value) { FPort = Value; }
    const TMailAddress& From() const { return FFrom; }
    void SetFrom(const TMailAddress& Value) { FFrom = Value; }
    QList<TMailAddress>& Recipients() { return FRecipients; }
    QList<TMailAddress>& BccList() { return FBccList; }
    const std::vector<std::unique_ptr<TMailPart>>& MessageParts() const { return FParts; }
    QString Subject() const { return FSubject; }
    void SetSubject(const QString& Value) { FSubject = Value; }
    QStringList& Body() { return FBody; }
    TqxSubject* Callback() const { return FCallback.get(); }
    TVelkadoEmailerStatus LastStatus() const { return FLastStatus; }
    bool ShowProgress() const { return FShowProgress; }
    // True makes the progress window, false frees it.
    void SetShowProgress(bool Value);
    bool ShowEditor() const { return FShowEditor; }
    void SetShowEditor(bool Value) { FShowEditor = Value; }
    TVelkadoEmailerCallbackNotifyEvent OnCallback;
    bool TLS() const { return FTLS; }
    void SetTLS(bool Value) { FTLS = Value; }
    QString UserName() const { return FUserName; }
    void SetUserName(const QString& Value) { FUserName = Value; }
    QString Password() const { return FPassword; }
    void SetPassword(const QString& Value) { FPassword = Value; }
    bool UseAuthentication() const { return FUseAuthentication; }
    void SetUseAuthentication(bool Value) { FUseAuthentication = Value; }
    // The progress window while ShowProgress is on.
    TVelkadoEmailerProgressForm* ProgressForm() const { return FProgressForm.get(); }

protected:
    // A progress window with the hook that frees it.
    using TProgressFormPtr = std::unique_ptr<TVelkadoEmailerProgressForm, std::function<void(TVelkadoEmailerProgressForm*)>>;

    // Raises OnCallback.
    virtual void DoCallback(TVelkadoEmailerStatus Status);
    // A progress window owned by the component and observing its callback subject; none
    // without the window hooks.
    virtual TProgressFormPtr CreateProgressForm();

private:
    static TVelkadoEmailerWindowHooks& WindowHooks();
    void HideProgressForm();
    void Notify(TVelkadoEmailerStatus AStatus);
    TMailPart& AddPart(TMailPart APart);

    std::unique_ptr<TqxSubject> FCallback;
    std::unique_ptr<TqxObserver> FObserver;
    TVelkadoEmailerStatus FLastStatus = TVelkadoEmailerStatus::pesBegin;
    bool FShowProgress = false;
    TProgressFormPtr FProgressForm;
    bool FShowEditor = true;
    bool FTLS = false;
    QString FPassword;
    QString FUserName;
    bool FUseAuthentication = false;
    QString FHost;
    quint16 FPort = DefaultPort;
    TMailAddress FFrom;
    QList<TMailAddress> FRecipients;
    QList<TMailAddress> FBccList;
    std::vector<std::unique_ptr<TMailPart>> FParts;
    QString FSubject;
    QStringList FBody;
};
