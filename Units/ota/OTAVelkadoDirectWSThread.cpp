#include "Units/ota/OTAVelkadoDirectWSThread.h"

#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/ota/OTAVelkadoDirectWS.h"
#include "Units/settings/HotelSetupTX.h"

#include "Platform/rtl/Exception.h"

#include <QCoreApplication>

const QString TOTAVelkadoDirectWSThread::ExecuteName = QStringLiteral("TOTAVelkadoDirectWSThread.Execute");

bool TOTAVelkadoDirectHelper::GetSendAsynchronous()
{
    return THotelSetupTX::SettingBool(TSetting::hsDirectServiceAsynchronous);
}

TOTAVelkadoDirectWSThread::TOTAVelkadoDirectWSThread() = default;

TOTAVelkadoDirectWSThread::~TOTAVelkadoDirectWSThread()
{
    wait();
}

void TOTAVelkadoDirectWSThread::Start()
{
    Launch(false);
}

void TOTAVelkadoDirectWSThread::StartFreeOnTerminate(std::unique_ptr<TOTAVelkadoDirectWSThread> AThread)
{
    AThread->Launch(true);
    // The thread owns itself from here; the end notification frees it.
    AThread.release();
}

void TOTAVelkadoDirectWSThread::Launch(bool AFreeOnTerminate)
{
    if (FStarted)
        throw EInvalidOperation(QStringLiteral("%1: the thread was started already.").arg(ExecuteName));
    FStarted = true;
    const auto ended = [this, AFreeOnTerminate] {
        if (OnTerminate)
            OnTerminate(this);
        if (AFreeOnTerminate)
            std::unique_ptr<TOTAVelkadoDirectWSThread>(this).reset();
    };
    if (AFreeOnTerminate)
        // The application object lives on the main thread: the notification runs there,
        // whichever thread made this one.
        connect(this, &QThread::finished, QCoreApplication::instance(), ended, Qt::QueuedConnection);
    else
        // The owner's thread, and never after the owner freed the thread.
        connect(this, &QThread::finished, this, ended, Qt::QueuedConnection);
    start();
}

void TOTAVelkadoDirectWSThread::run()
{
    // Linux has no COM apartments: the thread initialises nothing before the SOAP runtime.
    try {
        TOTAVelkadoDirectWS client(FHotelCode, FBatch);
        Send(client);
    } catch (const std::exception& e) {
        TMadExceptDebugHandler::InvokeSilently(
            EVelkadoException::CreateFmt(ClassName(), ExecuteName, QStringLiteral("Exception: %s"), {ExceptionMessage(e)}));
    } catch (...) {
        TMadExceptDebugHandler::InvokeSilently(EVelkadoException::CreateFmt(ClassName(), ExecuteName, QStringLiteral("Exception: %s"),
                                                                            {QStringLiteral("an exception that is no std::exception")}));
    }
}

void TOTAVelkadoDirectWSThread::Send(TOTAVelkadoDirectWS& AClient) const
{
    // The result is not looked at: nobody waits for it.
    switch (FSendType) {
    case TOTARootType::ortOTA_HotelAvailNotifRQ:
        AClient.OTA_HotelAvailNotif(FDelta, FSpecificRateLevelId, FSyncRequestId, FSpecified, FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelBookingRuleNotifRQ:
        AClient.OTA_HotelBookingRuleNotif(FDelta, FGroup, FSyncRequestId, FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelInvAdjustRQ:
        AClient.OTA_HotelInvAdjust(FDelta, FGroup, FAdjustReason, FPromotionCode, FOneRecordPerDay, FGroupAction, FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelInvCountNotifRQ:
        AClient.OTA_HotelInvCountNotif(FDelta, FSpecificRateLevelId, FSyncRequestId, FSpecified, FGroup, FGroupAction, FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelRateAmountNotifRQ:
        AClient.OTA_HotelRateAmountNotif(FDelta, FGroup, FSyncRequestId, FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelRatePlanNotifRQ:
        AClient.OTA_HotelRatePlanNotif(FDelta, FGroup, FSyncRequestId, FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelResNotifRQ:
        AClient.OTA_HotelResNotif(FReferenceNumber, FGuestNumber, FReservationAction, FCancellationDate, FFromDate, FCancellationCodeNumber,
                                  FEchoToken);
        break;
    case TOTARootType::ortOTA_HotelStatsNotifRQ:
        AClient.OTA_HotelStatsNotif(FDelta, FEchoToken);
        break;
    case TOTARootType::ortOTA_PurchaseItemRQ:
        AClient.OTA_PurchaseItem(FEchoToken, FFolioType, FFolioNumber, FPKInvoice, FAddressNumber);
        break;
    case TOTARootType::ortshpAccommodationRQ:
        AClient.OTA_SummerHousePortal(FEchoToken, TOTASummerHousePortalAction::OTAshaAccommodation, FDelta);
        break;
    case TOTARootType::ortshpArrivalRQ:
        AClient.OTA_SummerHousePortal(FEchoToken, TOTASummerHousePortalAction::OTAshaArrival, FDelta);
        break;
    case TOTARootType::ortshpAvailabilityRQ:
        AClient.OTA_SummerHousePortal(FEchoToken, TOTASummerHousePortalAction::OTAshaAvailability, FDelta);
        break;
    case TOTARootType::ortshpFacilityRQ:
        AClient.OTA_SummerHousePortal(FEchoToken, TOTASummerHousePortalAction::OTAshaFacility, FDelta);
        break;
    case TOTARootType::ortshpPriceRQ:
        AClient.OTA_SummerHousePortal(FEchoToken, TOTASummerHousePortalAction::OTAshaPrice, FDelta);
        break;
    case TOTARootType::ortshpServiceRQ:
        AClient.OTA_SummerHousePortal(FEchoToken, TOTASummerHousePortalAction::OTAshaService, FDelta);
        break;
    default:
        break;
    }
}
