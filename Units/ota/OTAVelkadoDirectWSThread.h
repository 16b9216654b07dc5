#pragma once
// TOTAVelkadoDirectWSThread: one call of the channel service for one OTA hotel code, made on a
// worker thread with a client of its own (OTAVelkadoDirectWS.h), so that whoever changed a
// restriction does not wait for the service. Nothing flows back but the end notification; a
// failure (building the client, the call, a time-out, a SOAP fault) becomes one silent crash
// report, and the thread ends normally. TOTAVelkadoDirectHelper answers whether the updates
// send this way.
//
// The creator makes the thread (it is suspended until started), sets the properties its send
// type needs and the end notification, and starts it once, usually handing it over with
// StartFreeOnTerminate: it is then freed after its run, once OnTerminate has run on the main
// thread. Several threads may run at once; each has its own client, transport and, when the
// traffic is logged, its own connection state; they share the keys cache, the settings cache
// and the crash reporter.
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/OTATL.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"

#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class TOTAVelkadoDirectWS;

class TOTAVelkadoDirectHelper {
public:
    // The global setting hsDirectServiceAsynchronous.
    static bool GetSendAsynchronous();
};

class TOTAVelkadoDirectWSThread : public QThread, public TObject {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    // The routine a crash report names.
    static const QString ExecuteName;   // "TOTAVelkadoDirectWSThread.Execute"

    // Suspended: nothing runs before Start.
    TOTAVelkadoDirectWSThread();
    // Waits for a run that is still going.
    ~TOTAVelkadoDirectWSThread() override;
    TOTAVelkadoDirectWSThread(const TOTAVelkadoDirectWSThread&) = delete;
    TOTAVelkadoDirectWSThread& operator=(const TOTAVelkadoDirectWSThread&) = delete;

    const QString& HotelCode() const { return FHotelCode; }
    void SetHotelCode(const QString& AValue) { FHotelCode = AValue; }
    const QString& EchoToken() const { return FEchoToken; }
    void SetEchoToken(const QString& AValue) { FEchoToken = AValue; }
    TOTARootType SendType() const { return FSendType; }
    void SetSendType(TOTARootType AValue) { FSendType = AValue; }
    const QString& Delta() const { return FDelta; }
    void SetDelta(const QString& AValue) { FDelta = AValue; }
    bool Group() const { return FGroup; }
    void SetGroup(bool AValue) { FGroup = AValue; }
    const QString& AdjustReason() const { return FAdjustReason; }
    void SetAdjustReason(const QString& AValue) { FAdjustReason = AValue; }
    const QString& PromotionCode() const { return FPromotionCode; }
    void SetPromotionCode(const QString& AValue) { FPromotionCode = AValue; }
    bool OneRecordPerDay() const { return FOneRecordPerDay; }
    void SetOneRecordPerDay(bool AValue) { FOneRecordPerDay = AValue; }
    TOTAGroupAction GroupAction() const { return FGroupAction; }
    void SetGroupAction(TOTAGroupAction AValue) { FGroupAction = AValue; }
    TOtaReservationAction ReservationAction() const { return FReservationAction; }
    void SetReservationAction(TOtaReservationAction AValue) { FReservationAction = AValue; }
    int SpecificRateLevelId() const { return FSpecificRateLevelId; }
    void SetSpecificRateLevelId(int AValue) { FSpecificRateLevelId = AValue; }
    int SyncRequestId() const { return FSyncRequestId; }
    void SetSyncRequestId(int AValue) { FSyncRequestId = AValue; }
    bool Specified() const { return FSpecified; }
    void SetSpecified(bool AValue) { FSpecified = AValue; }
    int ReferenceNumber() const { return FReferenceNumber; }
    void SetReferenceNumber(int AValue) { FReferenceNumber = AValue; }
    int GuestNumber() const { return FGuestNumber; }
    void SetGuestNumber(int AValue) { FGuestNumber = AValue; }
    TDateTime CancellationDate() const { return FCancellationDate; }
    void SetCancellationDate(TDateTime AValue) { FCancellationDate = AValue; }
    TDateTime FromDate() const { return FFromDate; }
    void SetFromDate(TDateTime AValue) { FFromDate = AValue; }
    int CancellationCodeNumber() const { return FCancellationCodeNumber; }
    void SetCancellationCodeNumber(int AValue) { FCancellationCodeNumber = AValue; }
    TFolioType FolioType() const { return FFolioType; }
    void SetFolioType(TFolioType AValue) { FFolioType = AValue; }
    int FolioNumber() const { return FFolioNumber; }
    void SetFolioNumber(int AValue) { FFolioNumber = AValue; }
    int PKInvoice() const { return FPKInvoice; }
    void SetPKInvoice(int AValue) { FPKInvoice = AValue; }
    int AddressNumber() const { return FAddressNumber; }
    void SetAddressNumber(int AValue) { FAddressNumber = AValue; }
    bool Batch() const { return FBatch; }
    void SetBatch(bool AValue) { FBatch = AValue; }

    // After the run, on the main thread (Sender: the thread).
    TNotifyEvent OnTerminate;

    // Runs the thread the caller keeps; OnTerminate then runs on the thread that made this one,
    // while it lives. A second start raises EInvalidOperation.
    void Start();
    // Runs the thread, which frees itself after OnTerminate.
    static void StartFreeOnTerminate(std::unique_ptr<TOTAVelkadoDirectWSThread> AThread);

protected:
    void run() override;

private:
    // The one call SendType gives; none for a type without one.
    void Send(TOTAVelkadoDirectWS& AClient) const;
    void Launch(bool AFreeOnTerminate);

    QString FHotelCode;
    QString FEchoToken;
    TOTARootType FSendType = TOTARootType::ortIndberetningsServiceDataDefinition;
    QString FDelta;
    bool FGroup = false;
    QString FAdjustReason;
    QString FPromotionCode;
    bool FOneRecordPerDay = false;
    TOTAGroupAction FGroupAction = TOTAGroupAction::OTAgaCreate;
    TOtaReservationAction FReservationAction = TOtaReservationAction::OtaResActionBook;
    int FSpecificRateLevelId = 0;
    int FSyncRequestId = 0;
    bool FSpecified = false;
    int FReferenceNumber = 0;
    int FGuestNumber = 0;
    TDateTime FCancellationDate;
    TDateTime FFromDate;
    int FCancellationCodeNumber = 0;
    TFolioType FFolioType = TFolioType::ftNotDefined;
    int FFolioNumber = 0;
    int FPKInvoice = 0;
    int FAddressNumber = 0;
    bool FBatch = false;
    bool FStarted = false;
};
