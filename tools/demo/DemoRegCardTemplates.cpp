// The registration-card templates: a room card for every hotel (hotel 0), one of the second
// hotel and a hall card, each a stored layout of the registration window's own design
// (three cards across A4) with a heading of its own, so that a report shows which one it
// took.
#include "tools/demo/DemoInternal.h"

namespace demo {
namespace {

// Templates.TemplateGroup of report templates and the TemplateType of room and hall cards.
constexpr int ReportTemplateGroup = 1;
constexpr int RoomCardTemplateType = 10;
constexpr int HallCardTemplateType = 11;
constexpr int ChainRoomCardTemplate = 921;
constexpr int HotelRoomCardTemplate = 922;
constexpr int HallCardTemplate = 923;
// The hotel (by its place in the chain) with a room card of its own.
constexpr int OwnCardHotel = 1;

// One label and field pair of the card: caption, list field, and whether the field is a
// "yyyymmdd" date printed short.
struct TCardLine {
    const char* Caption;
    const char* Field;
    bool Date;
};

QByteArray CardLayout(const QString& AHeading, const QString& APipeline, std::initializer_list<TCardLine> ALines)
{
    constexpr double Top = 8, LineHeight = 4.6, CaptionWidth = 30, FieldLeft = 33, FieldWidth = 36;
    QStringList components;
    components << QStringLiteral(R"({"Type": "Label", "Name": "lblTitle", "Caption": "Registreringskort/Registration card", "Left": 3, "Top": 1, "Width": 66, "Font": {"Name": "Arial", "Size": 9, "Bold": true}})")
               << QStringLiteral(R"({"Type": "Label", "Name": "lblHeading", "Caption": "%1", "Left": 3, "Top": 4.5, "Width": 66})").arg(AHeading);
    int n = 0;
    for (const TCardLine& l : ALines) {
        const double top = Top + n * LineHeight;
        ++n;
        components << QStringLiteral(R"({"Type": "Label", "Name": "lblCaption%1", "Caption": "%2", "Left": 3, "Top": %3, "Width": %4})")
                          .arg(n)
                          .arg(QString::fromUtf8(l.Caption))
                          .arg(top)
                          .arg(CaptionWidth);
        if (!l.Field) {
            components << QStringLiteral(R"({"Type": "Line", "Name": "lnFill%1", "Left": %2, "Top": %3, "Width": %4, "Height": 0.5})")
                              .arg(n)
                              .arg(FieldLeft)
                              .arg(top + LineHeight - 1)
                              .arg(FieldWidth);
            continue;
        }
        const QString field = QString::fromLatin1(l.Field);
        QString extra;
        if (l.Date)
            extra = QStringLiteral(R"(, "Events": {"OnGetText": "RegistrationCard.ShortDate"})");
        else if (field == QLatin1String("Price"))
            extra = QStringLiteral(R"(, "DisplayFormat": "#,0.00", "BlankWhenZero": true)");
        components << QStringLiteral(R"({"Type": "DBText", "Name": "txt%1", "DataField": "%1", "Left": %2, "Top": %3, "Width": %4%5})")
                          .arg(field)
                          .arg(FieldLeft)
                          .arg(top)
                          .arg(FieldWidth)
                          .arg(extra);
    }
    const QString layout = QStringLiteral(R"({
  "Version": 1,
  "Name": "ppReportRegCard",
  "DataPipeline": "%1",
  "PaperSize": "A4",
  "Margins": [0, 5, 0, 5],
  "Columns": 3,
  "ColumnWidth": 69,
  "ColumnTraversal": "ctLeftToRight",
  "Bands": {
    "Detail": {
      "Height": 140,
      "PrintHeight": "phStatic",
      "DefaultFont": {"Name": "Arial", "Size": 7},
      "Components": [
        %2
      ]
    }
  }
})");
    return layout.arg(APipeline, components.join(QStringLiteral(",\n        "))).toUtf8();
}

QByteArray RoomCard(const QString& AHeading)
{
    return CardLayout(AHeading, QStringLiteral("lReservations"),
                      {{"Efternavn/Surname:", "GuestLastName", false},
                       {"Fornavn/First Name:", "GuestFirstName", false},
                       {"Adresse/Adress:", "GuestAddress", false},
                       {"Postnr./Postcode:", "GuestZip", false},
                       {"By/City:", "GuestCity", false},
                       {"Land/Country:", "CountryName", false},
                       {"Firma/Company:", "Company", false},
                       {"Pas nr./Passport no.:", "PassportNumber", false},
                       {"Telefon nr./Phone no.:", "GuestPhone", false},
                       {"Fødselsdato/date of birth:", nullptr, false},
                       {"Nationalitet/Nationality:", nullptr, false},
                       {"Rate:", "Price", false},
                       {"Arrival Date:", "ArrivalDate", true},
                       {"Departure Date:", "DepartureDate", true},
                       {"Room no.:", "RoomNumber", false},
                       {"Wake-up call:", nullptr, false},
                       {"Clerk:", nullptr, false},
                       {"Checked by:", nullptr, false},
                       {"Underskrift/Signature:", nullptr, false}});
}

}   // namespace

void WriteRegCardTemplates(TDemoContext& c)
{
    TDemoInserter& templates = c.Writer.Table(QStringLiteral("Templates"),
                                              {"TemplateNumber", "Name", "TemplateGroup", "TemplateType", "HotelNumber", "Active", "Blob"});
    templates.Row({ChainRoomCardTemplate, "Registration card", ReportTemplateGroup, RoomCardTemplateType, 0, true,
                   TDbValue::Blob(RoomCard(QStringLiteral("Chain card")))});
    if (c.Hotels.size() > OwnCardHotel) {
        const TDemoHotel& own = c.Hotels.at(OwnCardHotel);
        templates.Row({HotelRoomCardTemplate, QStringLiteral("Registration card %1").arg(own.HotelNumber), ReportTemplateGroup,
                       RoomCardTemplateType, own.HotelNumber, true,
                       TDbValue::Blob(RoomCard(QStringLiteral("Hotel %1 card").arg(own.HotelNumber)))});
    }
    templates.Row({HallCardTemplate, "Hall registration card", ReportTemplateGroup, HallCardTemplateType, 0, true,
                   TDbValue::Blob(CardLayout(QStringLiteral("Hall card"), QStringLiteral("PipelineRegCardHall"),
                                             {{"Firma/Company:", "Company", false},
                                              {"Navn/Name:", "FullName", false},
                                              {"Arrival Date:", "ArrivalDate", true},
                                              {"Departure Date:", "DepartureDate", true},
                                              {"Pax:", "Pax", false},
                                              {"Underskrift/Signature:", nullptr, false}}))});
}

}   // namespace demo
