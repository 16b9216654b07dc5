#pragma once
// TSMSServiceResult: one text message on its way through the outside SMS gateway and its
// outcome, as the sending service fills it and announces it to observers through a
// TSMSServiceSubject. It reads the gateway's connection settings of the hotel that sends,
// which follows the reservation the message belongs to, and counts the messages the text
// takes. The sending service itself is not part of this program; TSMSLogFX records results.
//
//     TSMSServiceSubject subject;
//     TSMSServiceResult result(&subject);
//     result.SetReferenceNumber(1234);       // the hotel becomes the reservation's
//     result.SetText(text);
//     ... send through result.RemoteHost(), RemotePort(), UserName(), Password() ...
//     result.SetLogState(TSMSServiceResult::LogStateSent);
//     result.Notify();
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/qxObserver.h"

#include <QString>
#include <cstdint>

// The subject through which a result is announced; observers get the log state as message
// and the result as data.
class TSMSServiceSubject : public TqxSubject {};

class TSMSServiceResult : public TObject {
public:
    // The outcome of a message that was sent; anything else is the gateway's failure code.
    static constexpr int8_t LogStateSent = 0;
    static constexpr int8_t LogStateNotSet = -1;
    static constexpr int NotSet = -1;
    // One message carries this many characters; each further part spends PartJoinLength of
    // them on joining the parts.
    static constexpr int SingleMessageLength = 140;
    static constexpr int PartJoinLength = 4;

    // ASubject is not owned. The hotel is the signed-in one until a reservation says
    // otherwise.
    explicit TSMSServiceResult(TSMSServiceSubject* ASubject);

    // Empties the message and its outcome; the hotel stays.
    void Clear();
    // Tells the subject's observers: the log state as message, this result as data.
    void Notify(bool AClear = false);

    TSMSServiceSubject* Subject() const { return FSubject; }
    int HotelNumber() const { return FHotelNumber; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    // The sending hotel's name in the hotel list, else the signed-in hotel's.
    QString HotelName() const;
    int UserIDNumber() const;
    TDateTime TimeStamp() const;

    // The gateway's connection, from the sending hotel's settings.
    QString UserName() const;
    QString Password() const;
    QString ID() const;
    QString Identification() const;
    QString RemoteHost() const;
    int RemotePort() const;
    QString PlatformId() const;
    QString PartnerId() const;
    QString GateId() const;
    QString StatusURL() const;
    QString CallbackId() const;

    QString CountryCode() const { return FCountryCode; }
    void SetCountryCode(const QString& AValue) { FCountryCode = AValue; }
    QString PhoneNumber() const { return FPhoneNumber; }
    void SetPhoneNumber(const QString& AValue) { FPhoneNumber = AValue; }
    QString Text() const { return FText; }
    void SetText(const QString& AValue) { FText = AValue; }
    QString MessageID() const { return FMessageID; }
    void SetMessageID(const QString& AValue) { FMessageID = AValue; }
    QString Message() const { return FMessage; }
    void SetMessage(const QString& AValue) { FMessage = AValue; }
    int8_t LogState() const { return FLogState; }
    void SetLogState(int8_t AValue) { FLogState = AValue; }

    // The count the service set, else the count the text takes.
    int NumberOfSMSSend() const;
    void SetNumberOfSMSSend(int AValue) { FNumberOfSMSSend = AValue; }
    // The messages a text of ALength characters takes: 0 for none, 1 up to 140, then one
    // more for every 136 further characters begun.
    static int MessagesForLength(int ALength);

    int ReferenceNumber() const { return FReferenceNumber; }
    // Without mixed resources the hotel becomes the reservation head's.
    void SetReferenceNumber(int AValue);
    int GuestNumber() const { return FGuestNumber; }
    // With mixed resources the hotel becomes that of the guest row's room line (the head's
    // for the main row).
    void SetGuestNumber(int AValue);

private:
    void HotelFromHead();
    void HotelFromRoom();

    TSMSServiceSubject* FSubject;
    QString FCountryCode;
    QString FPhoneNumber;
    QString FText;
    int8_t FLogState = LogStateNotSet;
    QString FMessageID;
    QString FMessage;
    int FNumberOfSMSSend = NotSet;
    int FGuestNumber = 0;
    int FReferenceNumber = 0;
    int FHotelNumber = 0;
    int FHotelCustomerNumber = 0;
};
