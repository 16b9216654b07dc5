// The label templates of the arrivals' address labels: one for every hotel (hotel 0) and one
// of the first hotel, each a stored layout that binds the labels window's named handlers and
// prints its own heading, so that a report shows which template it took.
#include "tools/demo/DemoInternal.h"

namespace demo {
namespace {

// Templates.TemplateGroup of report templates and their TemplateType of custom labels.
constexpr int ReportTemplateGroup = 1;
constexpr int LabelsTemplateType = 13;
constexpr int ChainLabelsTemplate = 911;
constexpr int HotelLabelsTemplate = 912;

// Three labels across of 63.5 x 38.1 mm: heading, name, address, zip and city, the stay,
// reference and room.
QByteArray LabelLayout(const QString& AHeading)
{
    const QString layout = QStringLiteral(R"({
  "Version": 1,
  "Name": "ppReportLabelsCustom",
  "DataPipeline": "pplReservations",
  "PaperSize": "A4",
  "Margins": [3, 2, 0, 0],
  "Columns": 3,
  "ColumnWidth": 63.5,
  "ColumnTraversal": "ctLeftToRight",
  "Bands": {
    "Detail": {
      "Height": 38.1,
      "PrintHeight": "phStatic",
      "DefaultFont": {"Name": "Arial", "Size": 8},
      "Components": [
        {"Type": "Label", "Name": "lblHeading", "Caption": "%1", "Left": 3, "Top": 2, "Width": 56},
        {"Type": "Label", "Name": "lblReference", "Left": 3, "Top": 6, "Width": 28, "Events": {"OnGetText": "LabelsForArrivals.CompleteReference"}},
        {"Type": "Label", "Name": "lblRoom", "Left": 33, "Top": 6, "Width": 26, "Events": {"OnGetText": "LabelsForArrivals.Room"}},
        {"Type": "DBText", "Name": "txtFullName", "DataField": "FullName", "Left": 3, "Top": 11, "Width": 56},
        {"Type": "Label", "Name": "lblAddress1", "Left": 3, "Top": 15.5, "Width": 56, "Events": {"OnGetText": "LabelsForArrivals.Address1"}},
        {"Type": "Label", "Name": "lblZipCode", "Left": 3, "Top": 20, "Width": 56, "Events": {"OnGetText": "LabelsForArrivals.ZipCode"}},
        {"Type": "Label", "Name": "lblArrival", "Left": 3, "Top": 25, "Width": 14, "Events": {"OnGetText": "LabelsForArrivals.ArrivalDayMonth"}},
        {"Type": "Label", "Name": "lblDeparture", "Left": 18, "Top": 25, "Width": 14, "Events": {"OnGetText": "LabelsForArrivals.DepartureDayMonth"}},
        {"Type": "Label", "Name": "lblNights", "Left": 33, "Top": 25, "Width": 10, "Events": {"OnGetText": "LabelsForArrivals.Nights"}}
      ]
    }
  }
})");
    return layout.arg(AHeading).toUtf8();
}

}   // namespace

void WriteLabelTemplates(TDemoContext& c)
{
    TDemoInserter& templates = c.Writer.Table(QStringLiteral("Templates"),
                                              {"TemplateNumber", "Name", "TemplateGroup", "TemplateType", "HotelNumber", "Active", "Blob"});
    templates.Row({ChainLabelsTemplate, "Arrival labels", ReportTemplateGroup, LabelsTemplateType, 0, true,
                   TDbValue::Blob(LabelLayout(QStringLiteral("Chain label")))});
    const TDemoHotel& first = c.Hotels.front();
    templates.Row({HotelLabelsTemplate, QStringLiteral("Arrival labels %1").arg(first.HotelNumber), ReportTemplateGroup,
                   LabelsTemplateType, first.HotelNumber, true,
                   TDbValue::Blob(LabelLayout(QStringLiteral("Hotel %1 label").arg(first.HotelNumber)))});
}

}   // namespace demo
