// The registration card's own design: three cards across an A4 page, one card per list
// row, the title, the guest's and the stay's label and field pairs, and the lines the guest
// fills in. A stored template replaces it when a run loads one.
#include "Units/reports/RegCardFormUnit_W10.h"

#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/gui/MiscSMX.h"

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double FontSize = 7;
constexpr double LineHeight = 4.6;
constexpr double TitleHeight = 8;
constexpr double CaptionWidth = 30;
constexpr double Margin = 5;

// A label and the list field printed beside it; a null field leaves a line to fill in.
struct TPair {
    const char* Caption;
    const char* Field;
    bool Date;
};

constexpr TPair Pairs[] = {
    {"Efternavn/Surname:", "GuestLastName", false},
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
    {"", "KVX_Tier", false},
    {"Wake-up call:", nullptr, false},
    {"Clerk:", nullptr, false},
    {"Checked by:", nullptr, false},
    {"Underskrift/Signature:", nullptr, false},
};

}   // namespace

void TRegCardForm::BuildDefaultLayout()
{
    auto report = std::make_unique<TppReport>();
    TppReport& r = *report;
    r.SetName(S("ppReportRegCard"));
    r.SetDataPipeline(pplReservations.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poPortrait);
    r.SetMargins(0, Margin, 0, Margin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    r.SetColumns(3);
    r.SetColumnWidth(CardLeft[1] - CardLeft[0]);
    r.SetColumnTraversal(TppColumnTraversal::ctLeftToRight);
    TppBand& detail = r.Detail();
    detail.SetHeight(CardHeight);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    const double left = CardLeft[0];
    TppLabel& title = detail.AddLabel(S("Registreringskort/Registration card"), left, 1, CardWidth);
    title.SetName(S("lblTitle"));
    title.Font().Size = 9;
    title.Font().Bold = true;
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    double top = TitleHeight;
    int line = 0;
    for (const TPair& p : Pairs) {
        ++line;
        if (*p.Caption) {
            TppLabel& caption = detail.AddLabel(S(p.Caption), left, top, CaptionWidth);
            caption.SetName(S("lblCaption%1").arg(line));
        }
        if (p.Field) {
            TppDBText& text = detail.AddDBText(S(p.Field), left + CaptionWidth, top, CardWidth - CaptionWidth);
            text.SetName(S("ppdbt") + S(p.Field));
            // By the handler's name, so that the design saves as a template.
            if (p.Date)
                TppEventRegistry::Bind(text.OnGetText, ShortDateHandler, {&r, &detail, nullptr, &text});
            if (qstrcmp(p.Field, "Price") == 0) {
                text.SetDisplayFormat(priceFormat);
                text.SetBlankWhenZero(true);
            }
        } else {
            detail.AddHLine(left + CaptionWidth, top + LineHeight - 1, CardWidth - CaptionWidth, 0.5);
        }
        top += LineHeight + (p.Field ? 0 : 1.5);
    }
    ppReportRegCardDefault = std::move(report);
}
