// The built-in label layouts of the arrivals' address labels, built in code from the label
// geometry table: A4 portrait, labels across then down, one label per list row, the page
// footer with the page count. The designed custom layout stands until a stored template
// replaces it.
#include "Units/reports/LabelsForArrivalsForm.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/lists/MemQueryTable.h"

#include <span>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double FontSize = 9;
constexpr double LineHeight = 4.5;
constexpr double FooterHeight = 4;
// The label's text starts this far in from its left and top edges.
constexpr double Inset = 3;

// Which text a label line prints.
enum class TLine { Arrival, Departure, Room, Reference, Address1, FullName, ZipCode, Pax };

struct TPlaced {
    TLine Line;
    const char* Caption;   // in front of the text, or null
    double Left;           // from the label's inner left edge
    int Row;               // line on the label
    double Width;
};

// ppReportLabels: name, address, room, arrival.
constexpr TPlaced SmallLabel[] = {
    {TLine::FullName, nullptr, 0, 0, 56}, {TLine::Address1, nullptr, 0, 1, 56}, {TLine::Room, nullptr, 0, 3, 26},
    {TLine::Arrival, nullptr, 28, 3, 28},
};
// ppReport1: the stay and room, reference, name, address, zip and city, pax.
constexpr TPlaced LargeLabel[] = {
    // The room on a line of its own: its name is longer than the corner beside the stay holds.
    {TLine::Arrival, nullptr, 0, 0, 20},  {TLine::Departure, nullptr, 20, 0, 24}, {TLine::Room, "Room:", 0, 2, 62},
    {TLine::Reference, nullptr, 0, 1, 40}, {TLine::FullName, nullptr, 0, 3, 62},   {TLine::Address1, nullptr, 0, 4, 62},
    {TLine::ZipCode, nullptr, 0, 5, 62},   {TLine::Pax, "Pax:", 46, 1, 18},
};
// ppReport3780 and the designed custom layout: the same without captions.
constexpr TPlaced WideLabel[] = {
    {TLine::Arrival, nullptr, 0, 0, 20},  {TLine::Departure, nullptr, 20, 0, 24}, {TLine::Room, nullptr, 50, 0, 20},
    {TLine::Reference, nullptr, 0, 1, 40}, {TLine::FullName, nullptr, 0, 3, 70},   {TLine::Address1, nullptr, 0, 4, 70},
    {TLine::ZipCode, nullptr, 0, 5, 70},   {TLine::Pax, nullptr, 50, 1, 20},
};

}   // namespace

void TLabelsForArrivalsForm::BuildLayouts()
{
    const auto build = [this](const TLabelGeometry& G, std::span<const TPlaced> ALines) {
        auto report = std::make_unique<TppReport>();
        TppReport& r = *report;
        r.SetName(S(G.Layout));
        r.SetDataPipeline(pplReservations.get());
        r.SetPaperSize(TppPaperSize::A4);
        r.SetOrientation(TppOrientation::poPortrait);
        r.SetMargins(G.MarginLeft, G.MarginTop, G.MarginRight, G.MarginBottom);
        TppFont font;
        font.Size = FontSize;
        r.SetDefaultFont(font);
        r.SetColumns(G.Columns);
        if (G.Columns > 1)
            r.SetColumnWidth(G.ColumnLeft[1] - G.ColumnLeft[0]);
        r.SetColumnTraversal(TppColumnTraversal::ctLeftToRight);
        TppBand& detail = r.Detail();
        detail.SetHeight(G.Height);
        detail.SetPrintHeight(TppPrintHeight::phStatic);
        for (const TPlaced& p : ALines) {
            const double left = G.ColumnLeft[0] + p.Left, top = Inset + p.Row * LineHeight;
            double textLeft = left, width = p.Width;
            if (p.Caption) {
                // As wide as its text and a blank.
                const double captionWidth = ppTextWidth(tr(p.Caption) + QLatin1Char(' '), font);
                TppLabel& caption = detail.AddLabel(tr(p.Caption), left, top, captionWidth);
                caption.SetName(S("lblCaption") + S(p.Caption).remove(QLatin1Char(':')));
                textLeft += captionWidth;
                width -= captionWidth;
            }
            TppLabel& text = detail.AddLabel(QString(), textLeft, top, width);
            std::function<QString()> get;
            const char* name = "";
            switch (p.Line) {
            case TLine::Arrival:
                name = "ppAnkomst";
                get = [this] { return ArrivalText(); };
                break;
            case TLine::Departure:
                name = "ppAfrejse";
                get = [this] { return DepartureText(); };
                break;
            case TLine::Room:
                name = "ppHus";
                get = [this] { return RoomText(); };
                break;
            case TLine::Reference:
                name = "ppRef";
                get = [this] { return ReferenceText(); };
                break;
            case TLine::Address1:
                name = "ppAddress1";
                get = [this] { return Address1Text(); };
                break;
            case TLine::FullName:
                name = "ppFullName";
                get = [this] { return QueryReservations->FieldByName(S("FullName"))->AsString(); };
                break;
            case TLine::ZipCode:
                name = "ppZipCode";
                get = [this] { return ZipCodeText(); };
                break;
            case TLine::Pax:
                name = "ppPax";
                get = [this] { return PaxText(); };
                break;
            }
            text.SetName(S(name));
            text.OnGetText = [get](QString& AText) { AText = get(); };
        }
        TppBand& footer = r.Footer();
        footer.SetHeight(FooterHeight);
        TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 0, r.PrintableWidth(), TppTextAlignment::taCentered);
        page.SetName(S("ppSystemVariablePage"));
        page.SetDisplayFormat(tr("Page %0:s of %1:s"));
        return report;
    };
    ppReportLabels = build(Geometries[0], SmallLabel);
    ppReport1 = build(Geometries[1], LargeLabel);
    ppReport3780 = build(Geometries[2], WideLabel);
    ppReportLabelsCustom = build(Geometries[3], WideLabel);
    for (TppReport* r : {ppReportLabels.get(), ppReport1.get(), ppReport3780.get(), ppReportLabelsCustom.get()})
        RegisterOwner(r);
}
