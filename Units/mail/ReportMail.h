#pragma once
// Report mails: a report written to a file by a file device of the report engine and mailed
// by the hotel's transport. With hsMAPIType 2 the suite's mail module sends it when it is
// installed: the files are copied to the hand-over folder, the mail is stored in the mail
// queue and the module is told; otherwise TMailSender sends it (SMTP for 2, the desktop
// mail program for 0 and 1).
//
//     QString error;
//     if (!EmailReport(error, &report, TExtraDevicesFormat::edfPDF, folder + "Arrivals12.pdf", {}, hotelName,
//                      hotelAddress, guest, {}, subject, body, {}, {}, true, TMailType::mltReport,
//                      hotelCustomerNumber, true, TMailSender::SaveItemInSend, TRwMAPIBodyFormat::fmtPlainText))
//         ... error says why when a transport gave a reason
#include "Platform/reporting/FileDevices.h"
#include "Units/mail/MailTL.h"

#include <QString>
#include <memory>

class TppProducer;

// The file device of a format with the file name preset: HTML, PDF, RTF, XLS (the formatted
// sheet), BMP, JPEG and TIFF (the first page as one picture), PRN (the character grid) and
// XHTML; none for WK1, WQ1, WMF and any other ordinal.
std::unique_ptr<TppDevice> CreateMailDevice(TExtraDevicesFormat AFormat);

// Prints the report to AFileName in AFormat, unless AFileName already lists files (holds a
// comma), and mails AFileName. False when the report could not be written (AErrorText says
// why) or the mail failed. AServer, AUser, APassword and AReportDialog are not used: the
// hotel's settings name the transport.
bool EmailReport(QString& AErrorText, TppProducer* AProducer, TExtraDevicesFormat AFormat, const QString& AFileName,
                 const QString& AServer, const QString& AFromName, const QString& AFromAddress, const QString& AToAddress,
                 const QString& ABccAddress, const QString& ASubject, const QString& ABody, const QString& AUser,
                 const QString& APassword, bool AReportDialog, TMailType AMailType, int AHotelCustomerNumber,
                 bool AShowDialog, int ASaveItemIn, TRwMAPIBodyFormat ABodyFormat);
// EmailReport with the mail program's window shown, sent (not saved) and a plain-text body;
// the error text is not returned.
bool EmailReportQuick(TppProducer* AProducer, TExtraDevicesFormat AFormat, const QString& AFileName,
                      const QString& AFromName, const QString& AFromAddress, const QString& AToAddress,
                      const QString& ABccAddress, const QString& ASubject, const QString& ABody, int AHotelCustomerNumber,
                      bool AReportDialog, TMailType AMailType);
// Mails the files (comma-separated) by the transport of hsMAPIType. True when sent or handed
// to the mail module; otherwise AErrorText says why, "The mail was not sent." when the
// transport gave no reason. A failure to copy, queue or hand over a mail for the mail module
// raises.
bool SendMailViaSetting(QString& AErrorText, TMailType AMailType, const QString& AFromName, const QString& AFromAddress,
                        const QString& AToAddress, const QString& ABccAddress, const QString& ASubject,
                        const QString& AAttachments, const QString& ABody, int AHotelCustomerNumber, bool AShowDialog,
                        int ASaveItemIn, TRwMAPIBodyFormat ABodyFormat);
