// The layouts of the name-list window, one per list format the choice table names, all on
// the window's one pipeline: the guest lists with and without prices (by reservation, room
// type, sector or hotel), the labels three across, the table cards and the name tags. The
// hall and course layouts are built by NameListFormHallLayouts.cpp. Computed texts are bound
// by name to the handlers of NameListFormTexts.cpp, as a stored template binds them.
#include "Units/reports/NameListForm.h"

#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/reports/NameListLayoutParts.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

using namespace NameListLayoutParts;

const QStringList TNamelistReport::LayoutNames = {
    QStringLiteral("ppReportStandard"),       QStringLiteral("ppReportStandardPerHotel"), QStringLiteral("ppReport1"),
    QStringLiteral("ppReport2"),              QStringLiteral("ppReportBordholder"),       QStringLiteral("ppReportNameTag"),
    QStringLiteral("ppReportGWOCourses"),     QStringLiteral("ppReportCourseSiteList2"),  QStringLiteral("ppReportGWODelegate"),
    QStringLiteral("ppReportOPITO"),          QStringLiteral("ppReportHallCourseProgramme"), QStringLiteral("ppReportWINDA"),
    QStringLiteral("ppRepNamelistHall"),      QStringLiteral("ppReportSigninBrazil"),     QStringLiteral("ppReportSignIn"),
    QStringLiteral("ppReportSignInVehicle"),  QStringLiteral("ppReportSigninNorway"),     QStringLiteral("ppReportNameList2"),
    QStringLiteral("ppRepNamelistHallPhysical"),
};

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double LabelHeight = 37.125;   // eight labels down an A4 page
constexpr double LabelMargin = 0;
constexpr double CardNameSize = 40, CardCompanySize = 22, TagNameSize = 36;

// The guest columns of the with-price list, left to right.
// Each column as wide as its heading and a gap; the names, rooms and products wrap.
const TListColumn WithPriceColumns[] = {
    {"NameToPrint", "Name", "", 0, 34.5},
    {"RoomNumber", "Room", "", 35, 9},
    {"RoomType", "Type", "", 44, 8},
    {"Pax", "Pax", "", 52, 6, Rt},
    {"NumberOfRooms", "Pcs", "", 58, 6, Rt},
    {"BookingStatus", "Status", "", 65, 9.5},
    {"ArrivalDate", "Arrival", "", 74.5, 10},
    {"DepartureDate", "Departure", "", 84.5, 14},
    {"GuestNumber", "Guest", "", 98.5, 9},
    {"CountryCode", "Country", "", 107.5, 11.5},
    {"Days", "Days", "", 118.5, 7.5, Rt},
    {"SplitBill", "Split bill", "", 127, 12},
    {"METHODOFPAYMENT", "Method", "of payment", 139, 16},
    {"TotalPrice", "Total", "Price", 155, 14, Rt},
    {"Product", "Product", "", 170, 20},
};

const TListColumn StandardColumns[] = {
    {"NameToPrint", "Name", "", 0, 70},
    {"RoomNumber", "Room", "", 70, 14},
    {"RoomType", "Type", "", 84, 16},
    {"Pax", "Pax", "", 100, 10, Rt},
    {"NumberOfRooms", "Pcs", "", 110, 10, Rt},
    {"BookingStatus", "Status", "", 123, 14},
    {"ArrivalDate", "Arrival", "", 137, 18},
    {"DepartureDate", "Departure", "", 155, 18},
};

const TListColumn PerHotelColumns[] = {
    {"NameToPrint", "Name", "", 0, 40},
    {"Company", "Company", "", 40, 32},
    {"ReferenceNumber", "Ref.no.", "", 72, 16},
    {"RoomType", "Type", "", 88, 12},
    {"Pax", "Pax", "", 100, 8, Rt},
    {"NumberOfRooms", "Pcs", "", 108, 8, Rt},
    {"ProjectCodeNumber", "Project", "", 118, 16},
    {"ArrivalDate", "Arrival", "", 134, 16},
    {"DepartureDate", "Departure", "", 150, 16},
    {"CountryCode", "Country", "", 168, 20},
};

// The status letter and the short dates of a row of guest columns.
void BindGuestTexts(TppReport& AReport, TppBand& ADetail)
{
    BindText(AReport, ADetail, "BookingStatus", "ppDBText6GetText");
    BindText(AReport, ADetail, "ArrivalDate", "ppDBText7GetText");
    BindText(AReport, ADetail, "DepartureDate", "ppDBText7GetText");
}

}   // namespace

void TNamelistReport::BuildLayouts()
{
    for (const QString& name : LayoutNames) {
        auto report = std::make_unique<TppReport>();
        SetupNameListLayout(*report, name, *pplReservations, TppOrientation::poPortrait);
        SetOwner(report.get(), this);
        FLayouts[name] = std::move(report);
    }
    const auto layout = [this](const char* AName) -> TppReport& { return *FLayouts.at(S(AName)); };

    // --- with price: a page per reservation, its head, its guests with days and price
    {
        TppReport& r = layout("ppReport1");
        AddCriteriaHeader(r, r.Header(), S("Namelist report"), true);
        TppGroup& page = r.AddGroup(S("ReferenceNumber"));
        page.SetNewPage(true);
        TppGroup& head = r.AddGroup(S("ReferenceNumber"));
        const double top = AddReservationHead(r, head.Header(), false, "ppHeaderBand1BeforeGenerate");
        AddHeadings(head.Header(), top, WithPriceColumns);
        TppBand& d = r.Detail();
        AddColumnTexts(d, WithPriceColumns);
        BindGuestTexts(r, d);
        Find<TppDBText>(d, S("GuestNumber")).SetDisplayFormat(S("000"));
        AddRowNotesAndExtraLines(r, d, true);
        TppBand& f = head.Footer();
        f.SetHeight(RowStep + 1);
        f.AddHLine(0, 0, r.PrintableWidth());
        TppLabel& total = f.AddLabel(S("Total"), 0, 0.5, 30);
        total.Font().Bold = true;
        SumPersonsOnce(AddSum(f, head, "Pax", WithPriceColumns[3]));
        AddSum(f, head, "NumberOfRooms", WithPriceColumns[4]);
        AddSum(f, head, "TotalPrice", WithPriceColumns[13]).SetDisplayFormat(S("#,###.00"));
        AddPageFooter(r, "ppReport1PageOfPages");
        TppLabel& vat = r.Footer().AddLabel(QString(), 0, 1, 100);
        vat.SetName(S("lblVATFactor"));
        BindText(r, r.Footer(), "lblVATFactor", "pplblVATFactorGetText");
    }

    // --- standard: the head per reservation; room-type or sector groups set per run
    {
        TppReport& r = layout("ppReportStandard");
        AddCriteriaHeader(r, r.Header(), S("Namelist report"), true);
        TppGroup& outer = r.AddGroup();
        TppLabel& value = outer.Header().AddLabel(QString(), 0, 0.5, 120);
        value.SetName(S("lblGroupValue"));
        value.Font().Bold = true;
        value.Font().Size = 10;
        outer.Header().SetHeight(0);
        TppGroup& head = r.AddGroup(S("ReferenceNumber"));
        const double top = AddReservationHead(r, head.Header(), false, "ppGroupHeaderBand4BeforeGenerate");
        AddHeadings(head.Header(), top, StandardColumns);
        TppBand& d = r.Detail();
        AddColumnTexts(d, StandardColumns);
        BindGuestTexts(r, d);
        AddRowNotesAndExtraLines(r, d, true);
        TppBand& f = head.Footer();
        f.SetHeight(RowStep + 1);
        f.AddHLine(0, 0, r.PrintableWidth());
        SumPersonsOnce(AddSum(f, head, "Pax", StandardColumns[3]));
        AddSum(f, head, "NumberOfRooms", StandardColumns[4]);
        AddPageFooter(r, "ppReportStandardPageOfPages");
    }

    // --- per hotel: a page per hotel, the guests by arrangement name
    {
        TppReport& r = layout("ppReportStandardPerHotel");
        const double top = AddCriteriaHeader(r, r.Header(), QString(), false);
        TppLabel& caption = r.Header().AddLabel(QString(), 0, 0, 120);
        caption.SetName(S("lblStandardHotelCaption"));
        caption.Font().Size = 12;
        caption.Font().Bold = true;
        BindText(r, r.Header(), "lblStandardHotelCaption", "pplblStandardHotelCaptionGetText");
        AddHeadings(r.Header(), top, PerHotelColumns);
        TppGroup& hotel = r.AddGroup(S("HotelNumber"));
        hotel.SetNewPage(true);
        TppDBText& name = hotel.Header().AddDBText(S("HotelName"), 0, 0.5, 120);
        name.SetName(S("HotelName"));
        name.Font().Bold = true;
        name.Font().Size = 10;
        hotel.Header().SetHeight(6);
        TppGroup& arrangement = r.AddGroup(S("ArrName"));
        arrangement.SetKeepTogether(true);
        TppBand& d = r.Detail();
        AddColumnTexts(d, PerHotelColumns);
        BindText(r, d, "ArrivalDate", "ppDBText7GetText");
        BindText(r, d, "DepartureDate", "ppDBText7GetText");
        AddRowNotesAndExtraLines(r, d, true);
        TppBand& f = hotel.Footer();
        f.SetHeight(RowStep + 1);
        f.AddHLine(0, 0, r.PrintableWidth());
        SumPersonsOnce(AddSum(f, hotel, "Pax", PerHotelColumns[4]));
        AddSum(f, hotel, "NumberOfRooms", PerHotelColumns[5]);
        AddPageFooter(r, "ppReportStandardPerHotelPageOfPages");
    }

    // --- labels: three across, eight down
    {
        TppReport& r = layout("ppReport2");
        r.SetMargins(LabelMargin, LabelMargin, LabelMargin, LabelMargin);
        r.SetColumns(3);
        r.SetColumnTraversal(TppColumnTraversal::ctLeftToRight);
        TppBand& d = r.Detail();
        d.SetHeight(LabelHeight);
        d.SetPrintHeight(TppPrintHeight::phStatic);
        constexpr double left = 6, width = 58;
        TppDBText& name = d.AddDBText(S("FullName"), left, 8, width);
        name.SetName(S("FullName"));
        name.Font().Size = 11;
        name.Font().Bold = true;
        TppLabel& arrival = d.AddLabel(QString(), left, 14, 22);
        arrival.SetName(S("lblArrival"));
        BindText(r, d, "lblArrival", "ppLabel24GetText");
        TppLabel& departure = d.AddLabel(QString(), left + 20, 14, 24);
        departure.SetName(S("lblDeparture"));
        BindText(r, d, "lblDeparture", "ppLabel23GetText");
        TppDBText& reference = d.AddDBText(S("ReferenceNumber"), left, 19, 30);
        reference.SetName(S("ReferenceAndGuest"));
        BindText(r, d, "ReferenceAndGuest", "ppDBText18GetText");
        TppDBText& room = d.AddDBText(S("RoomNumber"), left + 34, 19, 24, Rt);
        room.SetName(S("RoomNumber"));
        for (TppTextComponent* t : std::initializer_list<TppTextComponent*>{&arrival, &departure, &reference, &room})
            t->Font().Size = 9;
    }

    // --- table cards: one A4 landscape card per guest, folded in the middle
    {
        TppReport& r = layout("ppReportBordholder");
        r.SetOrientation(TppOrientation::poLandscape);
        const double width = r.PrintableWidth();
        TppBand& d = r.Detail();
        d.SetHeight(r.PageHeight() - r.MarginTop() - r.MarginBottom());
        d.SetPrintHeight(TppPrintHeight::phStatic);
        TppDBText& name = d.AddDBText(S("NameToPrint"), 0, 120, width, Center);
        name.SetName(S("NameToPrint"));
        name.Font().Size = CardNameSize;
        name.Font().Bold = true;
        name.SetHeight(18);
        TppDBText& company = d.AddDBText(S("Company"), 0, 142, width, Center);
        company.SetName(S("Company"));
        company.Font().Size = CardCompanySize;
        company.SetHeight(11);
        TppDBText& reference = d.AddDBText(S("ReferenceNumber"), 0, 180, 60);
        reference.SetName(S("ReferenceNumber"));
        TppLabel& hotel = d.AddLabel(QString(), width - 120, 180, 120, Rt);
        hotel.SetName(S("lblHotelName"));
        BindText(r, d, "lblHotelName", "ppDBText16GetText");
    }

    BuildNameTag();
    BuildHallLayouts();

    // The mail subjects of the two lists whose subject is their title.
    FTitles[S("ppReportCourseSiteList2")] = tr("Course list 2 (main site)");
    FTitles[S("ppReportWINDA")] = tr("WINDA course list");
}

void TNamelistReport::BuildNameTag()
{
    const QString name = S("ppReportNameTag");
    if (auto old = FLayouts.find(name); old != FLayouts.end())
        SetOwner(old->second.get(), nullptr);
    auto report = std::make_unique<TppReport>();
    TppReport& r = *report;
    SetupNameListLayout(r, name, *pplReservations, TppOrientation::poLandscape);
    r.SetPaperSize(TppPaperSize::A5);
    SetOwner(&r, this);
    TppBand& d = r.Detail();
    d.SetHeight(r.PageHeight() - r.MarginTop() - r.MarginBottom());
    d.SetPrintHeight(TppPrintHeight::phStatic);
    TppDBText& guest = d.AddDBText(S("NameToPrint"), 0, 55, r.PrintableWidth(), Center);
    guest.SetName(S("NameToPrint"));
    guest.Font().Size = TagNameSize;
    guest.Font().Bold = true;
    guest.SetHeight(16);
    TppDBText& reference = d.AddDBText(S("ReferenceNumber"), 0, 0, 30);
    reference.SetName(S("ReferenceNumber"));
    reference.SetVisible(false);
    FLayouts[name] = std::move(report);
}

void TNamelistReport::PrepareLayout(TppReport& AReport)
{
    const QString name = AReport.Name();
    // The extra lines under each row, cleared and filled for this run.
    if (auto* extra = dynamic_cast<TppMemo*>(AReport.Detail().FindComponent(S("mmExtraLines")))) {
        QStringList lines;
        for (int i = 0; i < SpinEditExtraLines->value(); ++i)
            lines << S(" ");
        extra->SetLines(lines);
        extra->SetVisible(!lines.isEmpty());
    }
    if (name == S("ppReport1"))
        Find<TppDBText>(AReport.Detail(), S("TotalPrice")).SetDisplayFormat(FTotalPriceFormat);
    if (name == S("ppReportStandard")) {
        TppGroup& outer = AReport.Groups(0);
        TppGroup& head = AReport.Groups(1);
        const QString field = rbSortByRoomType->isChecked() ? S("RoomType") : rbSortBySector->isChecked() ? S("Sector") : QString();
        outer.SetBreakName(field);
        outer.SetNewPage(!field.isEmpty());
        head.SetNewPage(field.isEmpty());
        outer.Header().SetHeight(field.isEmpty() ? 0 : RowStep + 2);
        auto& value = Find<TppLabel>(outer.Header(), S("lblGroupValue"));
        value.SetVisible(!field.isEmpty());
        value.OnGetText = [this, field](QString& AText) {
            TDataSet* rows = ReportDataSet();
            TField* f = rows && !field.isEmpty() ? rows->FindField(field) : nullptr;
            AText = f ? f->AsString() : QString();
        };
    }
    PrepareHallLayout(AReport);
}

TppReport* TNamelistReport::Layout(const QString& AName) const
{
    const auto found = FLayouts.find(AName);
    return found == FLayouts.end() ? nullptr : found->second.get();
}

QString TNamelistReport::LayoutTitle(const QString& AName) const
{
    const auto found = FTitles.find(AName);
    return found == FTitles.end() ? QString() : found->second;
}
