#pragma once
// TMailCL: the questions every mail-sending part asks (which sender name and address a hotel
// mails from, which login the SMTP server gets, which signature and line break a mail uses,
// which mail domains are valid), three service mails of the suite, the mail window's
// application messages, and the upload of pictures for HTML mails.
//
// With hsEmailUseStaffFromAddressIfExists and hsEmailUseStaffFirstLastNameAsFromName a
// signed-in user mails under the own address and name, never under the support login.
#include "Platform/rtl/Component.h"
#include "Units/foundation/BaseCL.h"
#include "Units/mail/MailTL.h"
#include "Units/mail/OnlineImageTL.h"

#include <QObject>
#include <QString>
#include <memory>

class QStatusBar;
class TStringList;

class TMailCL : public TBaseCL {
public:
    static QString GetMailFromAddress(int AHotelCustomerNumber);
    static QString GetMailFromName(int AHotelCustomerNumber);
    static void SetMailFromNameAndAddress(int AHotelCustomerNumber, QString& AFromName, QString& AFromAddress);
    // The signed-in user's SMTP login (callers pass the signed-in user's number).
    static QString GetMailLoginUsername(int AUserIDNumber);
    static QString GetMailLoginPassword(int AUserIDNumber);
    // The user's signature for a mail of that kind in the hotel's body format.
    static QString GetMailSignature(int AUserIDNumber, TMailType AMailtype);
    // CR LF for 0 and 2, "<br>" for 1 (HTML), empty for any other format.
    static QString GetMailLinebreakCharacters(int ABodyFormat);
    // The distinct domains of the hotels' default mail addresses; ADomainList is made when
    // null and emptied first.
    static void GetValidMailDomains(std::unique_ptr<TStringList>& ADomainList);

    // The payment-capture failure notice to the hotel's hsMailToCheckout, sent without a
    // user interface; never raises, logs what failed.
    static void SendCaptureFailMail(int AReferenceNumber, int AGuestNumber, int AHcn, int AErrorCode, const QString& AErrorText);
    // The status bar's texts and this computer's default printer to the support address.
    static void SendStatusBarInfoMail(int AHotelCustomerNumber, QStatusBar* AStatusBar);
    // Tells every subscriber of the mail window's messages (TVelkadomailAppMessages).
    static void SendCreateDestroyFormMessage(TVelkadomailAppMessageSet AValue);

    // Uploads ASrcFilename to the picture server (FTP over TLS) as the file-name part of
    // ATargetFilename, in the signed-in hotel's folder of the kind, and returns its https
    // address. A failed upload gives an empty address and AErrMessage; failures before it
    // (no server set up, connection, folders) raise, and so does a target name holding "/"
    // or a control character.
    static QString UploadImageGetURL(const QString& ASrcFilename, const QString& ATargetFilename, TOnlineImageType AMailImageType,
                                     QString& AErrMessage);
};

// The process-wide hub of the mail window's application messages: modules subscribe to its
// signal; made on first use.
class TVelkadomailAppMessages : public QObject {
    Q_OBJECT
public:
    static TVelkadomailAppMessages& Instance();

signals:
    void MailAppMessage(TVelkadomailAppMessageSet AValue);

private:
    TVelkadomailAppMessages() = default;
};
