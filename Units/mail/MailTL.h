#pragma once
// The shared types of mail sending: the kind of a mail (stored by ordinal in the mail log
// and as decimal text in the mail queue), one mail as the mail queue and the web-service
// transport take it, the request that hands a mail to the suite's mail module, the body
// formats, the SMTP client's TLS modes and the mail window's application messages.
#include <QString>

#include <array>

enum class TMailType {
    mltUnknown,
    mltGeneral,
    mltConfirmation,
    mltBill,
    mltGDPR,
    mltReport,
    mltCertificate,
    mltAutoCheckinError,
    mltCustomerData,
    mltCapturePaymentError,
    mltAutoReport
};
constexpr int MailTypeCount = int(TMailType::mltAutoReport) + 1;
// "Unknown", "General", ... by ordinal.
extern const std::array<QString, MailTypeCount> MailTypeNames;

// The format of a body (the desktop mail client's formats).
enum class TRwMAPIBodyFormat { fmtUnspecified, fmtPlainText, fmtHTML, fmtRichText };

// The SMTP client's TLS mode, as the settings store it (hsEMailTLS): none, STARTTLS when the
// server offers it, TLS from the first byte, STARTTLS required.
enum class TclClientTlsMode { ctNone, ctAutomatic, ctImplicit, ctExplicit };

// Messages about the mail window that the suite's modules send each other.
enum class TVelkadomailAppMessageSet { pmMailCreate, pmMailClose };

// One mail as the mail queue stores it and the web-service transport sends it.
struct TVelkadoMailParams {
    int MailXChangeID = 0;   // below 1: a new queue row
    QString FromAddress;
    QString FromName;
    QString ToAddress;
    QString CCAddress;
    QString BCCAddress;
    QString Subject;
    QString Body;
    // Attachment files, comma-separated, each optionally in double quotes.
    QString AttachmentFilenames;
    TMailType MailType = TMailType::mltUnknown;
    // The last attempt's error text; empty after a success.
    QString ErrorMessage;
    QString ExeFilename;
    int LoginHotelCustomerNumber = 0;
    int LoginUserIDNumber = 0;
    int HotelNumber = 0;
};

// A mail handed to the suite's mail module.
struct TVelkadoMailCommunicationParams {
    QString FromAddress;
    QString FromName;
    QString ToAddress;
    QString CCAddress;
    QString BCCAddress;
    QString Subject;
    QString Body;
    QString AttachmentFilenames;
    QString AttachmentFilenamesOriginal;
    TMailType MailType = TMailType::mltUnknown;
    QString ErrorMessage;
    QString ExeFilename;
    bool UseEnglishForConfirmationBody = false;
    int HotelNumber = 0;
    // 1: the mail module may delete the attachment files once sent.
    int DeleteAttachmentFiles = 0;
    int LoginHotelCustomerNumber = 0;
};
