// The conference lists' two layouts over the hall list: A4 portrait (ReportArrivalConf)
// and A4 landscape (ppReportArrivalConfL). The header holds the title, the hotels and the
// system line, the type, status and thousands lines and the column headings; a line per
// hall booking with, below it, the extra lines, the meeting information (host, rooms,
// point of sale, external pax, attendees), the four note regions and the thin line; a
// group per day (or week) with its pax, external pax and price sums and one per course;
// the page footer with the page count, the VAT line and the running sums. The in-house and
// departure lists print the same columns without the deposit and the order and without the
// meeting information; the in-house list adds the time columns of its ware link groups.
#include "Units/reports/conference/ConferenceListLayout.h"

#include "Platform/reporting/Report.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

#include <vector>

namespace {

constexpr double PageMargin = 10;
constexpr double FontSize = 7;
constexpr double RowHeight = 3.6;
// The height of a text on the line (the engine's default).
constexpr double TextHeight = 4.5;
constexpr double HeadingTop = 21;
constexpr double HeaderHeight = HeadingTop + 2 * RowHeight + 1.5;
constexpr double HotelWidth = 80;
constexpr double TotalWidth = 14;
const QColor ShadeColor(0xE8, 0xE8, 0xE8);

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

// A column: its role, two heading lines, the field, where it stands.
enum class TRole { Plain, HallName, Status, ArrivalDate, DepartureDate, Pax, Plenum, TableSetup, Product, Price, Deposit, Order };
struct TColumn {
    TRole Role;
    const char* Name;
    const char* Heading1;
    const char* Heading2;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

// Portrait, 190 mm: the deposit and the order share their column.
const TColumn PortraitColumns[] = {
    {TRole::Plain, "ppDBHallNumber", "Hall", "No.", "ConferenceRoomNumber", 0, 6, Rt},
    {TRole::Plain, "ppDBHallType", "Type", "", "ConferenceRoomType", 7, 10, L},
    {TRole::HallName, "ppDBHallName", "Hall Name", "", "ConferenceRoomName", 18, 20, L},
    {TRole::Status, "ppDBStatus", "S", "T", "BookingStatus", 39, 3, L},
    {TRole::Plain, "ppDBNameToPrint", "Name", "", "NameToPrint", 43, 28, L},
    {TRole::ArrivalDate, "ppDBArrivalDate", "Arrival", "Date", "ShownArrivalDate", 72, 8, L},
    {TRole::Plain, "ppDBArrivalTime", "", "Time", "ArrivalTime", 81, 8, L},
    {TRole::DepartureDate, "ppDBDepartureDate", "Departure", "Date", "ShownDepartureDate", 90, 8, L},
    {TRole::Plain, "ppDBDepartureTime", "", "Time", "DepartureTime", 99, 8, L},
    {TRole::Pax, "ppDBPax", "Pax", "", "Pax", 108, 7, Rt},
    {TRole::TableSetup, "ppDBTableSetup", "Table Setup", "", "TableSetup", 116, 16, L},
    {TRole::Product, "ppDBProduct", "Product", "", "Product", 133, 14, L},
    {TRole::Price, "ppDBTotalPrice", "Price", "", "TotalPrice", 148, 13, Rt},
    {TRole::Deposit, "ppDBDepositDiff", "Deposit", "Diff.", "DepositDiff", 162, 13, Rt},
    {TRole::Order, "ppDBOrderId", "Order Id", "", "CompanyBuyersOrderID", 162, 13, L},
    {TRole::Plain, "ppDBReferenceNumber", "Ref.", "", "ReferenceNumber", 176, 14, Rt},
};
// Landscape, 277 mm: a plenum column after the pax, the order and the deposit apart.
const TColumn LandscapeColumns[] = {
    {TRole::Plain, "ppDBHallNumberL", "Hall", "No.", "ConferenceRoomNumber", 0, 8, Rt},
    {TRole::Plain, "ppDBHallTypeL", "Type", "", "ConferenceRoomType", 9, 12, L},
    {TRole::HallName, "ppDBHallNameL", "Hall Name", "", "ConferenceRoomName", 22, 28, L},
    {TRole::Status, "ppDBStatusL", "S", "T", "BookingStatus", 51, 4, L},
    {TRole::Plain, "ppDBNameToPrintL", "Name", "", "NameToPrint", 56, 40, L},
    {TRole::ArrivalDate, "ppDBArrivalDateL", "Arrival", "Date", "ShownArrivalDate", 97, 10, L},
    {TRole::Plain, "ppDBArrivalTimeL", "", "Time", "ArrivalTime", 108, 9, L},
    {TRole::DepartureDate, "ppDBDepartureDateL", "Departure", "Date", "ShownDepartureDate", 118, 10, L},
    {TRole::Plain, "ppDBDepartureTimeL", "", "Time", "DepartureTime", 129, 9, L},
    {TRole::Pax, "ppDBPaxL", "Pax", "", "Pax", 139, 9, Rt},
    {TRole::Plenum, "ppdbtPlenumL", "Plenum", "", "Plenum", 150, 11, L},
    {TRole::TableSetup, "ppDBTableSetupL", "Table Setup", "", "TableSetup", 162, 22, L},
    {TRole::Product, "ppDBProductL", "Product", "", "Product", 185, 20, L},
    {TRole::Price, "ppDBTotalPriceL", "Price", "", "TotalPrice", 206, 16, Rt},
    {TRole::Order, "ppDBOrderIdL", "Order Id", "", "CompanyBuyersOrderID", 223, 18, L},
    {TRole::Deposit, "ppDBDepositDiffL", "Deposit", "Diff.", "DepositDiff", 242, 16, Rt},
    {TRole::Plain, "ppDBReferenceNumberL", "Ref.", "", "ReferenceNumber", 259, 18, Rt},
};
// The in-house and departure lists: the room of the deposit and the order goes to the
// seating, product, price and reference columns.
const TColumn HallPortraitColumns[] = {
    {TRole::Plain, "ppDBHallNumber", "Hall", "No.", "ConferenceRoomNumber", 0, 6, Rt},
    {TRole::Plain, "ppDBHallType", "Type", "", "ConferenceRoomType", 7, 10, L},
    {TRole::HallName, "ppDBHallName", "Hall Name", "", "ConferenceRoomName", 18, 20, L},
    {TRole::Status, "ppDBStatus", "S", "T", "BookingStatus", 39, 3, L},
    {TRole::Plain, "ppDBNameToPrint", "Company", "", "NameToPrint", 43, 28, L},
    {TRole::ArrivalDate, "ppDBArrivalDate", "Arrival", "Date", "ShownArrivalDate", 72, 8, L},
    {TRole::Plain, "ppDBArrivalTime", "", "Time", "ArrivalTime", 81, 8, L},
    {TRole::DepartureDate, "ppDBDepartureDate", "Departure", "Date", "ShownDepartureDate", 90, 8, L},
    {TRole::Plain, "ppDBDepartureTime", "", "Time", "DepartureTime", 99, 8, L},
    {TRole::Pax, "ppDBPax", "Pax", "", "Pax", 108, 7, Rt},
    {TRole::TableSetup, "ppDBTableSetup", "TableSetup", "", "TableSetup", 116, 20, L},
    {TRole::Product, "ppDBProduct", "Product", "", "Product", 137, 19, L},
    {TRole::Price, "ppDBTotalPrice", "Price", "", "TotalPrice", 157, 15, Rt},
    {TRole::Plain, "ppDBReferenceNumber", "Ref.", "", "ReferenceNumber", 173, 17, Rt},
};
const TColumn HallLandscapeColumns[] = {
    {TRole::Plain, "ppDBHallNumberL", "Hall", "No.", "ConferenceRoomNumber", 0, 8, Rt},
    {TRole::Plain, "ppDBHallTypeL", "Type", "", "ConferenceRoomType", 9, 12, L},
    {TRole::HallName, "ppDBHallNameL", "Hall Name", "", "ConferenceRoomName", 22, 28, L},
    {TRole::Status, "ppDBStatusL", "S", "T", "BookingStatus", 51, 4, L},
    {TRole::Plain, "ppDBNameToPrintL", "Company", "", "NameToPrint", 56, 40, L},
    {TRole::ArrivalDate, "ppDBArrivalDateL", "Arrival", "Date", "ShownArrivalDate", 97, 10, L},
    {TRole::Plain, "ppDBArrivalTimeL", "", "Time", "ArrivalTime", 108, 9, L},
    {TRole::DepartureDate, "ppDBDepartureDateL", "Departure", "Date", "ShownDepartureDate", 118, 10, L},
    {TRole::Plain, "ppDBDepartureTimeL", "", "Time", "DepartureTime", 129, 9, L},
    {TRole::Pax, "ppDBPaxL", "Pax", "", "Pax", 139, 9, Rt},
    {TRole::Plenum, "ppdbtPlenumL", "Plenum", "", "Plenum", 150, 11, L},
    {TRole::TableSetup, "ppDBTableSetupL", "TableSetup", "", "TableSetup", 162, 32, L},
    {TRole::Product, "ppDBProductL", "Product", "", "Product", 195, 30, L},
    {TRole::Price, "ppDBTotalPriceL", "Price", "", "TotalPrice", 226, 22, Rt},
    {TRole::Plain, "ppDBReferenceNumberL", "Ref.", "", "ReferenceNumber", 250, 27, Rt},
};
// The gap between two ware link group columns.
constexpr double WareLinkGap = 1;

const char* const NoteFields[] = {"ReceptionNote", "ArrangementNote", "SalesNote", "TableSetupNote"};

}   // namespace

void TConferenceListForm::BuildLayout(bool ALandscape)
{
    std::unique_ptr<TppReport>& owned = ALandscape ? ppReportArrivalConfL : ReportArrivalConf;
    std::unique_ptr<TLayout>& shape = ALandscape ? FLandscape : FPortrait;
    if (owned)
        return;
    owned = std::make_unique<TppReport>();
    shape = std::make_unique<TLayout>();
    TppReport& r = *owned;
    TLayout& l = *shape;
    l.Report = &r;
    l.Landscape = ALandscape;
    const bool arrival = FDesign == TDesign::Arrival;
    const char* const names[][2] = {
        {"ReportArrivalConf", "ppReportArrivalConfL"}, {"ReportInHouseConference", "ppReportInHouseConferenceL"}, {"ReportConferenceDeparture", "ppReportConfDepL"}};
    ListLayoutParts::SetUpListReport(r, QString::fromLatin1(names[int(FDesign)][ALandscape ? 1 : 0]), pplMemQueryTable.get(), PageMargin, FontSize);
    r.SetOrientation(ALandscape ? TppOrientation::poLandscape : TppOrientation::poPortrait);
    const double width = r.PrintableWidth();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();

    // The page header: title, hotels and system line, the criteria lines, the headings.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TListHeaderShape top{width - HotelWidth, HotelWidth};
    top.TitleName = QStringLiteral("ppLblTitle");
    top.HotelName = QStringLiteral("pplblHotelName");
    top.SysInfoName = QStringLiteral("pplblSysInfo");
    ListLayoutParts::AddListHeader(header, width, top, [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    ListLayoutParts::AddTextLines(header, 8, width - HotelWidth, RowHeight, {
        {"pplblCriteria1", [this] { return GetTypeText(); }},
        {"pplblCriteria2", [this] { return GetStatusText(); }},
        {"pplblCriteria3", [this] { return ThousandsText(); }},
    });
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    // The shading first, so that the line prints over it.
    l.Shade = &detail.AddShape(0, 0, width, RowHeight);
    l.Shade->SetName(ALandscape ? QStringLiteral("ppShapeBackgroundL") : QStringLiteral("ppShapeBackground"));
    l.Shade->SetPenColor(QColor());
    l.Shade->SetBrushColor(ShadeColor);
    l.Shade->SetStretchWithParent(true);
    const auto table = [](const auto& AColumns) { return std::vector<TColumn>(std::begin(AColumns), std::end(AColumns)); };
    const auto columns = arrival ? (ALandscape ? table(LandscapeColumns) : table(PortraitColumns))
                                 : (ALandscape ? table(HallLandscapeColumns) : table(HallPortraitColumns));
    double paxLeft = 0, paxWidth = 0, priceLeft = 0, priceWidth = 0, nameLeft = 0, seatingLeft = 0;
    for (const TColumn& c : columns) {
        const QString field = QString::fromLatin1(c.Field);
        const bool pair = c.Role == TRole::ArrivalDate || c.Role == TRole::DepartureDate;
        TppLabel& h1 = header.AddLabel(tr(c.Heading1), c.Left, HeadingTop, pair ? 2 * c.Width + 1 : c.Width, c.Alignment);
        TppLabel& h2 = header.AddLabel(tr(c.Heading2), c.Left, HeadingTop + RowHeight, c.Width, c.Alignment);
        h1.Font().Bold = h2.Font().Bold = true;
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QString::fromLatin1(c.Name));
        switch (c.Role) {
        case TRole::Plain:
            if (field == QLatin1String("ConferenceRoomNumber"))
                t.SetBlankWhenZero(true);
            if (field == QLatin1String("NameToPrint")) {
                if (arrival)
                    h1.OnGetText = [](QString& AText) { AText = tr("Name"); };
                nameLeft = c.Left;
            }
            if (field == QLatin1String("ReferenceNumber")) {
                l.ReferenceHead = &h1;
                l.Reference = &t;
            }
            break;
        case TRole::HallName:
            l.HallNameHead = &h1;
            l.HallName = &t;
            break;
        case TRole::Status:
            t.OnGetText = [this](QString& AText) { AText = StatusLetter(AText); };
            break;
        case TRole::ArrivalDate:
        case TRole::DepartureDate: {
            // An empty hall's line has no status and no date of the day it is listed by.
            const bool listedBy = (c.Role == TRole::ArrivalDate && arrival) || (c.Role == TRole::DepartureDate && FDesign == TDesign::Departure);
            t.OnGetText = [this, listedBy](QString& AText) {
                AText = listedBy && Field("BookingStatus").isEmpty() ? QString() : DayAndMonth(AText);
            };
            break;
        }
        case TRole::Pax:
            l.PaxHead = &h1;
            l.Pax = &t;
            paxLeft = c.Left;
            paxWidth = c.Width;
            if (!ALandscape)
                t.OnGetText = [this](QString& AText) {
                    if (PlenumMode())
                        AText = PlenumText(Field("Plenum"));
                };
            break;
        case TRole::Plenum:
            t.OnGetText = [this](QString& AText) { AText = PlenumText(Field("Plenum")); };
            break;
        case TRole::TableSetup:
            l.TableSetupHead = &h1;
            l.TableSetup = &t;
            seatingLeft = c.Left;
            break;
        case TRole::Product:
            l.ProductHead = &h1;
            l.Product = &t;
            break;
        case TRole::Price:
            l.PriceHead = &h1;
            l.Price = &t;
            priceLeft = c.Left;
            priceWidth = c.Width;
            t.SetBlankWhenZero(true);
            if (arrival)
                t.OnGetText = [this, &t](QString& AText) {
                    if (t.Visible() && THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled))
                        AText = PricePerPerson(AText, MemQueryTable1->FieldByName(QStringLiteral("TotalPrice"))->AsFloat(),
                                               Field("PaxTotal"), TMiscSMX::PriceDisplayFormat());
                };
            break;
        case TRole::Deposit:
            l.DepositHead1 = &h1;
            l.DepositHead2 = &h2;
            l.Deposit = &t;
            t.SetBlankWhenZero(true);
            break;
        case TRole::Order:
            l.OrderHead = &h1;
            l.Order = &t;
            break;
        }
    }
    if (FDesign == TDesign::InHouse) {
        // The ware link groups' times in the room of the seating, the product and the price.
        const double span = (priceLeft + priceWidth - seatingLeft) / TLayout::WareLinkColumns;
        for (int i = 0; i < TLayout::WareLinkColumns; ++i) {
            const double left = seatingLeft + i * span;
            l.WareLinkHeads[i] = &header.AddLabel(QString(), left, HeadingTop, span - WareLinkGap, L);
            l.WareLinkHeads[i]->SetName(QStringLiteral("pplblWareLinkGroup%1").arg(i + 1) + (ALandscape ? QStringLiteral("L") : QString()));
            l.WareLinkHeads[i]->Font().Bold = true;
            l.WareLinkTimes[i] = &detail.AddDBText(QString(), left, 0, span - WareLinkGap, L);
            l.WareLinkTimes[i]->SetName(QStringLiteral("ppDBWareLinkGroup%1").arg(i + 1) + (ALandscape ? QStringLiteral("L") : QString()));
            l.WareLinkHeads[i]->SetVisible(false);
            l.WareLinkTimes[i]->SetVisible(false);
        }
    }
    header.AddHLine(0, HeaderHeight - 0.5, width);
    header.BeforePrint = [this, &r] {
        // ppHeaderBand1BeforePrint: in a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && r.PageNo() > 1;
        r.Header().SetHeight(hide ? 0 : HeaderHeight);
        r.Header().SetVisible(!hide);
    };

    // Below the line: the extra lines, the meeting information, the notes, the thin line,
    // each across the page so that each sits under the one before and moves up when that
    // one is not printed.
    double below = TextHeight;
    l.ExtraLines = &detail.AddMemo({}, 0, below, width, RowHeight);
    l.ExtraLines->SetName(ALandscape ? QStringLiteral("ppMemoExtraLinesL") : QStringLiteral("ppMemo1"));
    l.ExtraLines->SetKeepHeightWhenHidden(false);
    below += RowHeight;
    const QString ean = THeader::GetEANHeader(true);
    if (arrival) {
        l.Meeting = &detail.AddRegion(0, below, width, 3 * RowHeight);
        l.Meeting->SetName(ALandscape ? QStringLiteral("pprgMeetingL") : QStringLiteral("pprgMeeting"));
        l.Meeting->AddLabel(tr("Host:"), nameLeft, 0, 10).Font().Bold = true;
        l.Meeting->AddDBText(QStringLiteral("GuestAddress1"), nameLeft + 11, 0, 45, L).SetName(QStringLiteral("ppDBHost"));
        TppLabel& rooms = l.Meeting->AddLabel(QString(), nameLeft + 57, 0, 30);
        rooms.SetName(QStringLiteral("pplblNumberOfRooms"));
        rooms.OnGetText = [this](QString& AText) {
            const QString groupRooms = Field("GroupRooms");
            AText = tr("No of rooms: ") + (groupRooms == QLatin1String("0") ? QString() : groupRooms);
        };
        TppLabel& pos = l.Meeting->AddLabel(QString(), nameLeft + 88, 0, 40);
        pos.SetName(QStringLiteral("pplblPOS"));
        pos.OnGetText = [this](QString& AText) { AText = tr("POS: ") + Field("PointOfSaleName"); };
        TppLabel& external = l.Meeting->AddLabel(QString(), nameLeft, RowHeight, 60);
        external.SetName(QStringLiteral("pplblPaxExternal"));
        external.OnGetText = [this, ean](QString& AText) { AText = ean + QStringLiteral(": ") + Field("GuestCompanyForm"); };
        l.ExtPaxLine = &external;
        l.Attendees = &l.Meeting->AddMemo({}, nameLeft, 2 * RowHeight, width - nameLeft, RowHeight);
        l.Attendees->SetName(QStringLiteral("ppMemoAttendees"));
        l.Attendees->SetKeepHeightWhenHidden(false);
        below += 3 * RowHeight;
    }
    for (int i = 0; i < 4; ++i) {
        l.NoteRegions[i] = &detail.AddRegion(0, below, width, RowHeight);
        l.NoteRegions[i]->SetName(QStringLiteral("pprgNote") + QString::fromLatin1(NoteFields[i]));
        l.Notes[i] = &l.NoteRegions[i]->AddDBMemo(QString::fromLatin1(NoteFields[i]), nameLeft, 0, width - nameLeft, RowHeight);
        l.Notes[i]->SetName(QStringLiteral("ppDBMemo") + QString::fromLatin1(NoteFields[i]));
        l.Notes[i]->SetStretch(true);
        // The in-house and departure lists keep the height of a note not printed.
        l.NoteRegions[i]->SetKeepHeightWhenHidden(!arrival);
        below += RowHeight;
    }
    l.RowLine = &detail.AddRegion(0, below, width, 0.8);
    l.RowLine->SetName(QStringLiteral("pprgRowLine"));
    l.RowLine->AddHLine(0, 0.3, width, 0.25);
    // The band as designed holds everything below the line; what is hidden frees its height
    // unless it keeps it.
    detail.SetHeight(below + 0.8);
    detail.BeforePrint = [this, &l] { DetailBeforePrint(l); };
    r.OnStartFirstPass = [this, &l] {
        // ReportArrivalConfStartFirstPass: the note memos as their toggles say.
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbIncludeTableNote};
        for (int i = 0; i < 4; ++i)
            l.Notes[i]->SetVisible(toggles[i]->isChecked());
        FDetailCount = 0;
    };
    r.OnStartSecondPass = [this] { FDetailCount = 0; };

    // Group 1: the day or the week; group 2: the course.
    TppGroup& day = r.AddGroup();
    l.DayGroup = &day;
    TppBand& weekHeader = day.Header();
    weekHeader.SetHeight(RowHeight + 1);
    weekHeader.AddLabel(tr("Week:"), 0, 0.5, 12).Font().Bold = true;
    TppDBText& week = weekHeader.AddDBText(QStringLiteral("WeekNumber"), 13, 0.5, width - 13, L);
    week.SetName(QStringLiteral("ppdbtxtWeekNumber"));
    week.Font().Bold = true;
    week.OnGetText = [this](QString& AText) { AText = CourseHeaderText(true); };
    TppBand& dayFooter = day.Footer();
    dayFooter.SetHeight(RowHeight + 2);
    dayFooter.AddHLine(paxLeft, 0.5, priceLeft + priceWidth - paxLeft);
    l.PaxDaySum = &dayFooter.AddDBCalc(QStringLiteral("Pax"), paxLeft, 1, paxWidth, TppCalcType::dcSum, Rt);
    l.PaxDaySum->SetName(QStringLiteral("ppDBCalcPaxDay"));
    l.PaxDaySum->SetResetGroup(&day);
    if (arrival) {
        TppDBCalc& externalDay = dayFooter.AddDBCalc(QStringLiteral("GuestCompanyFormPax"), nameLeft, 1, 50, TppCalcType::dcSum, L);
        externalDay.SetName(QStringLiteral("pplblPaxExternalTotal"));
        externalDay.SetResetGroup(&day);
        externalDay.OnGetText = [ean](QString& AText) { AText = ean + QStringLiteral(": ") + AText; };
        l.ExtPaxDay = &externalDay;
    }
    l.PriceDaySum = &dayFooter.AddDBCalc(QStringLiteral("TotalPrice"), priceLeft, 1, priceWidth, TppCalcType::dcSum, Rt);
    l.PriceDaySum->SetName(QStringLiteral("ppDBCalcPriceDay"));
    l.PriceDaySum->SetResetGroup(&day);
    l.PriceDaySum->SetDisplayFormat(priceFormat);
    for (TppDBCalc* sum : {l.PaxDaySum, l.PriceDaySum})
        sum->Font().Bold = true;
    TppGroup& course = r.AddGroup(QStringLiteral("ProductDescription"));
    l.CourseGroup = &course;
    TppBand& courseHeader = course.Header();
    courseHeader.SetHeight(RowHeight + 1);
    TppDBText& courseText = courseHeader.AddDBText(QStringLiteral("ProductDescription"), 0, 0.5, width, L);
    courseText.SetName(QStringLiteral("ppdbtxtProductDescription"));
    courseText.Font().Bold = true;
    courseText.OnGetText = [this](QString& AText) { AText = CourseHeaderText(false); };

    // The page footer: the line, the page count, the VAT line and the running sums.
    TppBand& footer = r.Footer();
    footer.SetHeight(2 * RowHeight + 2);
    footer.AddHLine(0, 0.5, width);
    // The in-house and departure lists head their running sums "Total".
    const double totalWidth = arrival ? 0 : TotalWidth;
    if (!arrival)
        footer.AddLabel(tr("Total"), paxLeft - 1 - totalWidth, 1, totalWidth, Rt).Font().Bold = true;
    TppLabel& vat = footer.AddLabel(QString(), 0, 1, paxLeft - 2 - totalWidth);
    vat.SetName(QStringLiteral("pplblVATFactor"));
    vat.OnGetText = [this](QString& AText) { AText = GetReportVATFactorString(cbCalcWithVATFactor->isChecked(), VATFactor()); };
    l.PaxPageSum = &footer.AddDBCalc(QStringLiteral("Pax"), paxLeft, 1, paxWidth, TppCalcType::dcSum, Rt);
    l.PaxPageSum->SetName(QStringLiteral("ppDBCalcPaxTotal"));
    l.PricePageSum = &footer.AddDBCalc(QStringLiteral("TotalPrice"), priceLeft, 1, priceWidth, TppCalcType::dcSum, Rt);
    l.PricePageSum->SetName(QStringLiteral("ppDBCalcPriceTotal"));
    l.PricePageSum->SetDisplayFormat(priceFormat);
    if (arrival) {
        TppDBCalc& externalPage = footer.AddDBCalc(QStringLiteral("GuestCompanyFormPax"), nameLeft, 1 + RowHeight, 50, TppCalcType::dcSum, L);
        externalPage.SetName(QStringLiteral("pplblPaxExternalGrandTotal"));
        externalPage.OnGetText = [ean](QString& AText) { AText = ean + QStringLiteral(": ") + AText; };
        l.ExtPaxPage = &externalPage;
    }
    ListLayoutParts::AddPageCount(footer, width, 1 + RowHeight).SetName(QStringLiteral("ppPageID"));
}

void TConferenceListForm::PrepareLayout(TLayout& ALayout)
{
    TLayout& l = ALayout;
    TppReport& r = *l.Report;
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    const bool meetings = THotelSetupTX::SettingBool(TSetting::hsNameListMeetingEnabled);
    // Rules 1 to 4: the footer, the thin line, the extra lines, the pages per day and course.
    r.Footer().SetVisible(!IsExcelFormat() || THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport));
    r.Header().SetHeight(HeaderHeight);
    r.Header().SetVisible(true);
    l.RowLine->SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports));
    QStringList extra;
    for (int i = 0; i < SpinEditExtraLines->value(); ++i)
        extra << QStringLiteral(" ");
    l.ExtraLines->SetLines(extra);
    l.ExtraLines->SetVisible(!extra.isEmpty());
    l.DayGroup->SetNewPage(sbPagePerDay->isChecked());
    l.CourseGroup->SetNewPage(spedPagePerCourse->isChecked() && spedPagePerCourse->isEnabled());
    // The groups and their headers: a header not printed takes no height.
    const bool week = rbtn_Sort_DateWeek->isChecked();
    l.DayGroup->SetBreakName(week ? QStringLiteral("WeekNumber") : DateField());
    l.DayGroup->Header().SetVisible(week);
    l.CourseGroup->SetBreakName(CourseField());
    l.CourseGroup->Header().SetVisible(CourseSortChecked() && meetings);

    // Prices and products; the price sums of the arrival list not with the meetings' name lists.
    const bool arrival = FDesign == TDesign::Arrival;
    const bool prices = cbPrices->isChecked();
    for (TppComponent* c : std::initializer_list<TppComponent*>{l.PriceHead, l.Price, l.ProductHead, l.Product})
        c->SetVisible(prices);
    for (TppDBCalc* sum : {l.PriceDaySum, l.PricePageSum})
        sum->SetVisible(prices && !(arrival && meetings));
    for (TppTextComponent* t : std::initializer_list<TppTextComponent*>{l.Price, l.PriceDaySum, l.PricePageSum})
        t->SetDisplayFormat(priceFormat);
    l.TableSetup->SetVisible(true);
    l.TableSetupHead->SetVisible(true);
    // The portrait pax column in plenum mode: "Ple." without sums.
    const bool plenum = !l.Landscape && PlenumMode();
    l.PaxHead->SetCaption(plenum ? tr("Ple.") : tr("Pax"));
    l.PaxDaySum->SetVisible(!plenum);
    l.PaxPageSum->SetVisible(!plenum);
    if (arrival)
        PrepareArrivalColumns(l);
    else {
        l.HallNameHead->SetCaption(tr("Hall Name"));
        l.HallName->SetDataField(QStringLiteral("ConferenceRoomName"));
        l.TableSetupHead->SetCaption(tr("TableSetup"));
        l.TableSetup->SetDataField(QStringLiteral("TableSetup"));
        l.ProductHead->SetCaption(tr("Product"));
        l.Product->SetDataField(QStringLiteral("Product"));
    }
    PrepareOwnColumns(l);
}

void TConferenceListForm::PrepareArrivalColumns(TLayout& ALayout)
{
    TLayout& l = ALayout;
    l.Deposit->SetDisplayFormat(TMiscSMX::PriceDisplayFormat());
    // The hall name list: the customer under "Name" and the staff under "Staff".
    const bool nameList = !cbIncludeHallNameList->isHidden() && cbIncludeHallNameList->isChecked();
    l.HallNameHead->SetCaption(nameList ? tr("Name") : tr("Hall Name"));
    l.HallName->SetDataField(nameList ? QStringLiteral("Company") : QStringLiteral("ConferenceRoomName"));
    l.TableSetupHead->SetCaption(nameList ? tr("Staff") : tr("Table Setup"));
    l.TableSetup->SetDataField(nameList ? QStringLiteral("SalesPersonUserIdCode") : QStringLiteral("TableSetup"));
    const bool deposit = cbShowDepDiff->isChecked();
    if (l.Landscape) {
        for (TppComponent* c : std::initializer_list<TppComponent*>{l.DepositHead1, l.DepositHead2, l.Deposit})
            c->SetVisible(deposit);
        l.OrderHead->SetVisible(true);
        l.Order->SetVisible(true);
    } else {
        for (TppComponent* c : std::initializer_list<TppComponent*>{l.DepositHead1, l.DepositHead2, l.Deposit})
            c->SetVisible(!nameList && deposit);
        l.OrderHead->SetVisible(nameList);
        l.Order->SetVisible(nameList);
    }
    // The meeting information with the external pax.
    const bool meeting = cbIncludeMeetinngInfo->isChecked();
    l.Meeting->SetVisible(meeting);
    for (TppComponent* c : {l.ExtPaxLine, l.ExtPaxDay, l.ExtPaxPage})
        c->SetVisible(meeting);
}

void TConferenceListForm::DetailBeforePrint(TLayout& ALayout)
{
    TLayout& l = ALayout;
    // Every second line shaded.
    ++FDetailCount;
    l.Shade->SetVisible(THotelSetupTX::SettingBool(TSetting::hsReportSetBackGround) && FDetailCount % 2 == 0);
    // A note region only with its toggle on and a note to print.
    const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes, cbIncludeTableNote};
    for (int i = 0; i < 4; ++i)
        l.NoteRegions[i]->SetVisible(toggles[i]->isChecked() && !Field(NoteFields[i]).trimmed().isEmpty());
    // The attendees of the line's reservation, in the arrival list.
    if (!l.Attendees)
        return;
    QString attendees;
    if (cbIncludeMeetinngInfo->isChecked() && cbIncludeAttendees->isChecked())
        attendees = AttendeeText(Field("ReferenceNumber").toInt());
    l.Attendees->SetLines(attendees.isEmpty() ? QStringList() : QStringList{attendees});
    l.Attendees->SetVisible(!attendees.isEmpty());
}
