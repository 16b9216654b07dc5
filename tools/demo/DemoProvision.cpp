// What the provision report chooses by besides the stays' commission addresses: two customer
// locations, each grouping one hotel of the chain (the second ordered first), and two stored
// export layouts of the provision report, an agency's (type 1) and the SKI export's (type 12):
// small lists of the commission lines by customer with a total per customer, which print
// their texts through the report window's named handlers.
#include "tools/demo/DemoInternal.h"

namespace demo {
namespace {

// Templates.TemplateGroup of report templates; the TemplateTypes of the two exports.
constexpr int ReportTemplateGroup = 1;
constexpr int ExpediaTemplateType = 1, SkiTemplateType = 12;
constexpr int ExpediaTemplate = 931, SkiTemplate = 932;

QByteArray ExportLayout(const QString& AHeading)
{
    const QString layout = QStringLiteral(R"({
  "Version": 1,
  "Name": "ppReportTemplate",
  "DataPipeline": "ppDBProvisionPipeline",
  "PaperSize": "A4",
  "Margins": [10, 10, 10, 10],
  "Groups": [
    {
      "BreakName": "CustomerNumber",
      "Header": {"Height": 5, "Components": [
        {"Type": "DBText", "Name": "txtAgency", "DataField": "AgencyName", "Left": 0, "Top": 0.5, "Width": 90, "Font": {"Name": "Arial", "Size": 9, "Bold": true}}
      ]},
      "Footer": {"Height": 5, "Components": [
        {"Type": "Label", "Name": "lblTotal", "Caption": "Total", "Left": 0, "Top": 0.5, "Width": 30},
        {"Type": "DBCalc", "Name": "calcProvision", "DataField": "TotalProvision", "Left": 150, "Top": 0.5, "Width": 30, "Alignment": "taRightJustified", "DisplayFormat": "0.00;-0.00", "ResetType": "rtGroup", "ResetGroup": 0}
      ]}
    }
  ],
  "Bands": {
    "Header": {"Height": 12, "Components": [
      {"Type": "Label", "Name": "lblHeading", "Caption": "%1", "Left": 0, "Top": 0, "Width": 120, "Font": {"Name": "Arial", "Size": 12, "Bold": true}},
      {"Type": "Label", "Name": "lblReference", "Caption": "Reference", "Left": 0, "Top": 7, "Width": 25},
      {"Type": "Label", "Name": "lblGuest", "Caption": "Guest", "Left": 25, "Top": 7, "Width": 50},
      {"Type": "Label", "Name": "lblDays", "Caption": "Days", "Left": 80, "Top": 7, "Width": 12},
      {"Type": "Label", "Name": "lblKind", "Caption": "Kind", "Left": 95, "Top": 7, "Width": 12},
      {"Type": "Label", "Name": "lblCurrency", "Caption": "Currency", "Left": 110, "Top": 7, "Width": 20},
      {"Type": "Label", "Name": "lblCommission", "Caption": "Commission", "Left": 150, "Top": 7, "Width": 30, "Alignment": "taRightJustified"}
    ]},
    "Detail": {"Height": 4.5, "Components": [
      {"Type": "DBText", "Name": "txtReference", "DataField": "ReferenceNumber", "Left": 0, "Top": 0, "Width": 25, "Events": {"OnGetText": "ppDBText47GetText"}},
      {"Type": "DBText", "Name": "txtGuest", "DataField": "GuestName", "Left": 25, "Top": 0, "Width": 50},
      {"Type": "DBText", "Name": "txtDays", "DataField": "DepartureDate", "Left": 80, "Top": 0, "Width": 12, "Events": {"OnGetText": "ppDBNumberOfDaysGetText"}},
      {"Type": "DBText", "Name": "txtKind", "DataField": "ProvisionType", "Left": 95, "Top": 0, "Width": 12, "Events": {"OnGetText": "ppDBText11GetText"}},
      {"Type": "DBText", "Name": "txtCurrency", "DataField": "CurrencyCode", "Left": 110, "Top": 0, "Width": 20, "Events": {"OnGetText": "ppVariable24GetText"}},
      {"Type": "DBText", "Name": "txtProvision", "DataField": "TotalProvision", "Left": 150, "Top": 0, "Width": 30, "Alignment": "taRightJustified", "DisplayFormat": "0.00;-0.00"}
    ]}
  }
})");
    return layout.arg(AHeading).toUtf8();
}

}   // namespace

void WriteProvisionLocations(TDemoContext& c)
{
    TDemoInserter& locations =
        c.Writer.Table(QStringLiteral("Location"), {"Id", "LocationName", "LocationDescription", "LocationType", "SortNumber"});
    TDemoInserter& links = c.Writer.Table(QStringLiteral("LocationCustomerXTab"), {"FKLocationID", "FKCustomerNumber"});
    const struct {
        int Id;
        const char* Name;
        const char* Description;
        int Type;
        int SortNumber;
    } rows[] = {{1, "City centre", "The hotels in the city", 1, 2}, {2, "Harbour", "The hotels by the harbour", 4, 1}};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        locations.Row({rows[i].Id, rows[i].Name, rows[i].Description, rows[i].Type, rows[i].SortNumber});
        if (i < c.Hotels.size())
            links.Row({rows[i].Id, c.Hotels.at(i).CustomerNumber});
    }
}

void WriteProvisionTemplates(TDemoContext& c)
{
    TDemoInserter& templates = c.Writer.Table(QStringLiteral("Templates"),
                                              {"TemplateNumber", "Name", "TemplateGroup", "TemplateType", "HotelNumber", "Active", "Blob"});
    templates.Row({ExpediaTemplate, "Agency commission export", ReportTemplateGroup, ExpediaTemplateType, 0, true,
                   TDbValue::Blob(ExportLayout(QStringLiteral("Agency commission")))});
    templates.Row({SkiTemplate, "SKI commission export", ReportTemplateGroup, SkiTemplateType, 0, true,
                   TDbValue::Blob(ExportLayout(QStringLiteral("SKI commission")))});
}

}   // namespace demo
