#include "Units/ota/OTA.Velkado.Dispatchers.h"

std::unique_ptr<soap::IInvokable> TDKStatistikServiceDispatcher::GetService()
{
    return ReportingService::GetIReportingService(false, FURL);
}

QString TDKStatistikServiceDispatcher::DoSend()
{
    try {
        ReportingInterface().SubmitReportString(FXML);
    } catch (const soap::ERemotableException&) {
        throw;
    } catch (const ESendException&) {
        throw;
    } catch (const Exception& e) {
        throw ESendException(e.Message());
    } catch (const std::exception& e) {
        throw ESendException(QString::fromLocal8Bit(e.what()));
    }
    return QString();
}
