#pragma once
// The dispatchers of the statistics deliveries that go through the XML message framework:
// TDKStatistikServiceDispatcher sends the Danish statistics document to the statistics
// office's reporting service (ReportingService.h) as the text of SubmitReportString and gives
// an empty answer, so that the producer handles no incoming document. A SOAP fault of the
// service leaves it unchanged; any other failure leaves it as an ESendException with the same
// message, which the framework's Send then prefixes ("<EXCEPTION in %s.Send> %s.").
#include "Units/ota/ReportingService.h"
#include "Units/ota/XMLClassesXE.h"

#include <QString>

#include <memory>

class TDKStatistikServiceDispatcher : public TCustomSOAPHTNGXMLDispatcher {
public:
    // An empty URL: the reporting service's test endpoint (GetIReportingService).
    TDKStatistikServiceDispatcher() = default;
    explicit TDKStatistikServiceDispatcher(QString AURL) : FURL(std::move(AURL)) {}

    const QString& URL() const { return FURL; }
    ReportingService::IReportingService& ReportingInterface() const { return Service<ReportingService::IReportingService>(); }
    QString LogText() const override { return FURL; }

protected:
    std::unique_ptr<soap::IInvokable> GetService() override;
    QString DoSend() override;

private:
    QString FURL;
};
