// The Submit button of the statistics window and the Danish statistics office delivery: the
// month's document sent through the reporting service's shipper, each attempt answered by a
// dialog, a line of the process log and one submission-log row, and the outcome left in
// FExitCode and FErrorText for report automation; and the submission-log row that each
// delivery of the window writes.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/soap/Remotable.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/ota/DKStatComponent.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/StatisticsServiceSettings.h"

#include <QRadioButton>

namespace {

// The connection state of the submission-log row: the handler's name.
const QString SubmitStateName = QStringLiteral("btnSubmitToDKStatClick");
// The exit code of a failed delivery whose error code has no digits.
constexpr int UnnumberedFailure = 1;

void Inform(QWidget* AParent, const QString& AText, TMsgDlgType AType)
{
    TDialog::MessageDLGCenter(AParent, AText, AType, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

void Log(const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AText);
}

}   // namespace

void TStatestik::WriteSubmitLog(TDKStatLogType AType, const QString& AStateName, int AErrorCode, const QString& AErrorText,
                                const QString& AXML)
{
    TDKStatSubmitLogRow row;
    row.LogType = AType;
    row.UserIdNumber = GetLoginSMX().UserIDNumber();
    row.HotelCustomerNumber = FHotelCustomerNumber;
    row.DateStamp = Now();
    const QDate from = QDateFromDateTime(GetFromDate());
    row.Month = from.month();
    row.Year = from.year();
    row.ResultErrorCode = AErrorCode;
    row.ResultErrorDescription = AErrorText;
    row.XML = AXML;
    TDKStatSubmitLogFX::WriteCommitted(AStateName, std::move(row));
}

void TStatestik::btnSubmitToDKStatClick()
{
    // 1. The one ticked hotel and its customer number.
    FHotelNumber = SingleCheckedHotel(*rcblHotel, -1);
    int customer = -1;
    FHotelCustomerNumber = TCustomerFX::GetCustomerNumberFromHotelNumber(FHotelNumber, customer) ? customer : -1;
    // 2. to 5.
    if (THotelSetupTX::SettingBool(TSetting::hsIsHostrava, FHotelCustomerNumber))
        SubmitToHostrava();
    else if (rbDenmark->isChecked())
        SubmitToDKStat();
    else if (rbNorway->isChecked())
        SubmitToAltinn();
}

void TStatestik::SubmitToDKStat()
{
    // 1. A delivery not confirmed leaves nothing for automation to report.
    FExitCode = 0;
    FErrorText.clear();
    if (!AskQuestion(this, tr("Are you sure you want to send the report to Danmarks Statistik?")))
        return;
    // 2.
    QString errorText, errorCodeText;
    // 3.
    if (!CheckCriteria())
        return;
    // 4.
    GatherStatistics();
    // 5. The master login reaches the test endpoint only.
    const statisticsservices::TStatisticsSetting endpoint = statisticsservices::ReportingServiceAddressSetting(MasterLogin());
    const QString url = endpoint.Value();
    std::unique_ptr<TDKStatShipper> shipper = TDKStatShipper::Create(url);
    // 6. The hotel's season in the month's year.
    CalcOpeningPeriod();
    // 7.
    TDKStateProducerCriteria& criteria = *shipper->Criteria();
    criteria.SetStartDate(GetFromDate());
    criteria.SetEndDate(GetToDate());
    criteria.SetHotelNumber(SingleCheckedHotel(*rcblHotel, -1));
    criteria.SetTotalNumberOfNights(fTotalNights);
    criteria.SetTotalRooms(fTotalRooms);
    TDKStatPurposeCounts purposes;
    for (const QString& code : PurposeOrder) {
        const auto count = PurposeList.find(code);
        purposes.emplace_back(code, count == PurposeList.end() ? 0 : count->second);
    }
    criteria.SetPurposeSL(std::move(purposes));
    criteria.SetArrivalTotal(fTotalPaxArrival);
    criteria.SetArrivalDK(fTotalPaxArrivalDK);
    criteria.SetOpeningDate(FOpeningDt);
    criteria.SetClosingDate(FClosingDt);
    criteria.SetCountryGroupSet(CountryGroupDataSet.get());
    // 8.
    try {
        // An empty address would take the other environment's endpoint.
        if (url.isEmpty())
            throw Exception(QStringLiteral("The reporting service has no address: the installation sets it as %1.").arg(endpoint.Description()));
        shipper->Execute();
        // The run frame records and swallows a failure of its own steps (the document not
        // made, nothing sent): that is no success.
        const TXMLErrors& errors = shipper->Producer()->Errors();
        if (errors.Count() > 0)
            throw Exception(errors.Items(0).Text());
        Inform(this, tr("Success sending report to Danmarks Statistik."), TMsgDlgType::mtInformation);
        Log(QStringLiteral("Success generating DKStat report"));
    } catch (const soap::ERemotableException& e) {
        errorText = QStringLiteral("Error submit. Errorcode: ") + e.FaultCode() + QStringLiteral(". Message: ") + e.Message();
        errorCodeText = TString::ExtractNumbers(e.FaultCode());
        Log(errorText);
        Inform(this, tr("Danmarks Statistik returned: %1").arg(errorText), TMsgDlgType::mtInformation);
    } catch (const ESendException& e) {
        errorText = QStringLiteral("ESendException: ") + e.Message();
        Log(QStringLiteral("DKStat: ESendException submit digital report. Error text: ") + errorText);
        Inform(this, tr("Danmarks Statistik returned: %1").arg(errorText), TMsgDlgType::mtInformation);
    } catch (const std::exception& e) {
        const auto* rtl = dynamic_cast<const Exception*>(&e);
        errorText = QStringLiteral("Unknown Exception: ") + (rtl ? rtl->Message() : QString::fromLocal8Bit(e.what()));
        Log(QStringLiteral("DKStat: ESendException submit digital report. Error text: ") + errorText);
        Inform(this, tr("Error sending report to Danmarks Statistik. Error message: %1").arg(errorText), TMsgDlgType::mtError);
    }
    // 9. The row of the attempt, whatever its outcome; its own failure reaches the caller.
    int resultCode = 0;
    if (!errorText.isEmpty()) {
        bool numbered = false;
        const int code = errorCodeText.toInt(&numbered);
        resultCode = numbered ? code : UnnumberedFailure;
    }
    // A failure never reads as success, even one whose code spells 0.
    FExitCode = errorText.isEmpty() ? 0 : (resultCode != 0 ? resultCode : UnnumberedFailure);
    FErrorText = errorText;
    const auto outgoing = shipper->Producer()->Outgoing();
    WriteSubmitLog(TDKStatLogType::DKsltDKStat, SubmitStateName, resultCode, errorText, outgoing ? outgoing->XML() : QString());
    // 10.
    FreeObject(shipper.release());
}
