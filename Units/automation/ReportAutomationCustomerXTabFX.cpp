#include "Units/automation/ReportAutomationCustomerXTabFX.h"

#include "Units/data/BasicClient.h"

bool TReportAutomationCustomerXTabFX::Exists(int AReportAutomationId, int ACustomerNumber)
{
    TReportAutomationCustomerXTabFX fx;
    fx.Properties->SetFK_ReportAutomationId(AReportAutomationId);
    fx.Properties->SetFK_CustomerNumber(ACustomerNumber);
    fx.Client()->Open();
    const bool result = fx.Client()->RecordCount() > 0;
    fx.Client()->Close();
    return result;
}

QString TReportAutomationCustomerXTabFX::GetHotelCustomerNumberCSV(int AReportAutomationId)
{
    TReportAutomationCustomerXTabFX fx;
    fx.Properties->SetFK_ReportAutomationId(AReportAutomationId);
    TBasicClient* client = fx.Client();
    client->Open();
    QStringList numbers;
    for (client->First(); !client->Eof(); client->Next())
        numbers << QString::number(fx.Properties->FK_CustomerNumber());
    client->Close();
    return numbers.join(QLatin1Char(','));
}
