#pragma once
// THostravaIntService: the hostel delivery's client of the association's integration
// service. It binds the service to one address and sends a month's report; the answer's
// first fault becomes the text the delivery stores and shows, an empty text means success.
// A SOAP fault or a transport error of the call is raised as the runtime raises it.
#include "Platform/rtl/Object.h"
#include "Units/statistics/IntegrationService.h"

#include <QString>
#include <memory>

class THostravaIntService : public TObject {
public:
    // The text of an answer that says it failed without naming a fault.
    static const QString UnnamedFaultText;

    explicit THostravaIntService(const QString& AUrl);
    ~THostravaIntService() override;

    // Empty when the service took the report; else "ErrorCode: %d. Description: %s" of the
    // answer's first fault.
    QString SendReport(const IntegrationService::Report2& AReport);
    // The text of an answer: what SendReport returns for it.
    static QString ResultText(const IntegrationService::ReportResult2* AResult);

    const QString& URL() const { return FURL; }

private:
    QString FURL;
    std::unique_ptr<IntegrationService::IIntegrationService> FService;
};
