// The Arr/Inh/Dep report's layout: A4 landscape; the page header with the title, the hotels,
// the system information, the room-type and owner criteria and the column headings; the
// arrivals in the body and the in-house guests and departures as sub-reports of the summary,
// each section under its heading with the same columns, the three note boxes under a row and
// a totals line.
#include "Units/reports/ArrInhDep.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>

#include <array>
#include <iterator>

using RoomListReportParts::Find;
using RoomListReportParts::TColumn;

namespace {

constexpr double PageMargin = 6.35;
constexpr double FontSize = 7;
constexpr double RowHeight = 3.6;
constexpr double HeadingTop = 20;
constexpr double HeaderHeight = HeadingTop + 2 * RowHeight + 1.5;
constexpr double SectionHeadingHeight = 7;
constexpr double NoteLeft = 26, NoteWidth = 200;
// What a wrapped text keeps free before the next column (mm).
constexpr double ColumnGap = 0.5;
// Boxes of no height keep their order by their tops.
constexpr double NoteOrderStep = 0.01;
using A = TppTextAlignment;

// The columns of every section, left to right.
const TColumn Columns[] = {
    {"RoomNumber", "Room", "No", "RoomNumber", 0, 10},
    {"RoomType", "Room", "Type", "RoomType", 10, 12},
    {"BookingStatus", "S", "T", "BookingStatus", 22, 4},
    {"NameToPrint", "Name", "", "NameToPrint", 26, 34},
    {"Company", "Company", "", "Company", 60, 28},
    {"ArrivalDate", "Arrival", "Date", "ArrivalDate", 88, 12},
    {"ArrivalTime", "", "Time", "ArrivalTime", 100, 9},
    {"DepartureDate", "Dept.", "Date", "DepartureDate", 109, 12},
    {"DepartureTime", "", "Time", "DepartureTime", 121, 9},
    {"ReferenceNumber", "Ref.no.", "", "ReferenceNumber", 130, 17},
    {"Pax", "Pax", "", "Pax", 147, 8, A::taRightJustified},
    {"Adults", "Ad.", "", "Adults", 155, 7, A::taRightJustified},
    {"Children1", "Ch1", "", "Children1", 162, 7, A::taRightJustified},
    {"Children2", "Ch2", "", "Children2", 169, 7, A::taRightJustified},
    {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 176, 7, A::taRightJustified},
    {"Product", "Product", "", "Product", 185, 28},
    {"MarketSegment", "Segment", "", "MarketSegment", 213, 20},
    {"MethodOfPaymentText", "Payment", "", "MethodOfPaymentText", 233, 24},
    {"Price", "Total", "Price", "Price", 257, 27, A::taRightJustified},
};
// The fields summed on each section's totals line.
const char* const Totals[] = {"Pax", "Adults", "Children1", "Children2", "NumberOfRooms", "Price"};
const char* const Notes[] = {"ReceptionNote", "ArrangementNote", "SalesNote"};
constexpr int NoteCount = int(std::size(Notes));

const TColumn& ColumnOf(const char* AName)
{
    for (const TColumn& c : Columns)
        if (qstrcmp(c.Name, AName) == 0)
            return c;
    return Columns[0];
}

// "dd", "MM" and "yy" with the locale's date separator; empty for no date.
QString ShortDay(const QString& AYmd)
{
    // Two dates a row on every line of the month: eight digits are read as they stand rather
    // than through Qt's pattern parser, which answers the same.
    const QString ymd = AYmd.trimmed();
    constexpr int Digits = 8;
    const QDate day = ymd.size() == Digits ? TString::DayOf8(ymd) : QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    // The pattern read once, not for each date.
    static const TDateTimeMask ShortPattern(QStringLiteral("dd/mm/yy"));
    return day.isValid() ? ShortPattern.Format(DateTimeFromQDate(day), FormatSettings()) : QString();
}

}   // namespace

void TArrInhDepfrm::AddSection(TppReport& AReport, TSection ASection, TppBand& ATotalBand, double ATotalTop)
{
    FSectionReports[ASection] = &AReport;
    const QString headings[SectionCount] = {tr("Arrivals"), tr("Inhouse"), tr("Departure")};
    TppBand& title = AReport.Title();
    title.SetHeight(SectionHeadingHeight);
    TppLabel& heading = title.AddLabel(headings[ASection], 0, 1, 80);
    heading.SetName(QStringLiteral("lblSection"));
    heading.Font().Size = 11;
    heading.Font().Bold = true;

    // Fields read on every row of both passes: found by name once while the list's fields stay.
    const TFieldLookup* fields = FFields[ASection].get();
    const auto field = [fields](const char* AName) { return fields->Get(AName); };
    TppBand& d = AReport.Detail();
    d.SetHeight(RowHeight);
    for (const TColumn& c : Columns) {
        TppDBText& text = d.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, c.Width, c.Alignment);
        text.SetName(QString::fromLatin1(c.Name));
    }
    Find<TppDBText>(d, QStringLiteral("BookingStatus")).OnGetText = [](QString& t) { t = RoomListReportParts::StatusLetterOfText(t); };
    for (const char* date : {"ArrivalDate", "DepartureDate"})
        Find<TppDBText>(d, QString::fromLatin1(date)).OnGetText = [](QString& t) { t = ShortDay(t); };
    Find<TppDBText>(d, QStringLiteral("ReferenceNumber")).OnGetText = [field](QString& t) {
        t = RoomListReportParts::ReferenceText(field("ReferenceNumber")->AsInteger(), field("GuestNumber")->AsInteger());
    };
    // A price the booking set by hand prints plain, a computed one in italics.
    auto& price = Find<TppDBText>(d, QStringLiteral("Price"));
    price.OnGetText = [field, &price](QString&) {
        price.Font().Italic = field("PriceOverwritten")->AsString() != QStringLiteral("True");
    };
    // Long texts wrap a little short of the next column rather than being cut at it or
    // running into it; the notes below move down with them.
    for (const char* name : {"NameToPrint", "Company", "Product", "MarketSegment", "MethodOfPaymentText"}) {
        auto& text = Find<TppDBText>(d, QString::fromLatin1(name));
        text.SetWordWrap(true);
        text.SetWidth(text.Width() - ColumnGap);
    }
    // The three note boxes stretch under the row, each below the one before.
    double top = RowHeight;
    std::array<TppDBMemo*, NoteCount> memos{};
    for (int i = 0; i < NoteCount; ++i) {
        auto& memo = d.AddDBMemo(QString::fromLatin1(Notes[i]), NoteLeft, top, NoteWidth, 0);
        memo.SetName(QStringLiteral("mm") + QString::fromLatin1(Notes[i]));
        memo.Font().Italic = true;
        memos[size_t(i)] = &memo;
        top += NoteOrderStep;
    }
    d.BeforePrint = [this, field, memos] {
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
        for (int i = 0; i < NoteCount; ++i)
            memos[size_t(i)]->SetVisible(toggles[i]->isChecked() && !field(Notes[i])->AsString().trimmed().isEmpty());
    };

    ATotalBand.AddHLine(ColumnOf("Pax").Left, ATotalTop, ColumnOf("Price").Left + ColumnOf("Price").Width - ColumnOf("Pax").Left, 0.25)
        .SetName(QStringLiteral("lnTotal"));
    ATotalBand.AddLabel(tr("Total:"), ColumnOf("ReferenceNumber").Left, ATotalTop + 0.5, 17).SetName(QStringLiteral("lblTotal"));
    for (const char* name : Totals) {
        const TColumn& c = ColumnOf(name);
        TppDBCalc& sum = ATotalBand.AddDBCalc(QString::fromLatin1(c.Field), c.Left - 3, ATotalTop + 0.5, c.Width + 3);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(name));
        sum.Font().Bold = true;
        sum.SetBlankWhenZero(true);
        // Persons once per stay: a named guest on its head's line adds none.
        if (QByteArray(name) != "NumberOfRooms" && QByteArray(name) != "Price")
            sum.OnGetValue = [this, ASection, name = c.Field] { return Variant(SumPersons(ASection, name)); };
    }
}

void TArrInhDepfrm::BuildLayout()
{
    for (int s = 0; s < SectionCount; ++s)
        FPipelines[s] = std::make_unique<TppDBPipeline>(FLists[s].get(), QStringLiteral("ppDBPipeline%1").arg(s + 1));
    FNoArrivals = std::make_unique<TClientDataSet>();
    for (const TColumn& c : Columns)
        FNoArrivals->FieldDefs().Add(QString::fromLatin1(c.Field),
                                     c.Alignment == A::taRightJustified ? TFieldType::ftInteger : TFieldType::ftString,
                                     c.Alignment == A::taRightJustified ? 0 : 50);
    for (const char* extra : {"GuestNumber", "PriceOverwritten", "ReceptionNote", "ArrangementNote", "SalesNote"})
        FNoArrivals->FieldDefs().Add(QString::fromLatin1(extra), TFieldType::ftString, 50);
    FNoArrivals->CreateDataSet();
    FNoArrivals->Append();
    FNoArrivals->Post();
    FNoArrivalsPipeline = std::make_unique<TppDBPipeline>(FNoArrivals.get(), QStringLiteral("ppDBPipelineNoArrivals"));

    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(QStringLiteral("ppReportArrInhDep"));
    r.SetDataPipeline(FPipelines[secArrivals].get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    r.SetNoDataBehavior(TppNoDataBehavior::ndBlankReport);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TListHeaderShape shape;
    shape.TitleWidth = 150;
    shape.HotelWidth = 120;
    ListLayoutParts::AddListHeader(header, width, shape, [this] { return TitleText(); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& types = header.AddLabel(QString(), 0, 10, 150);
    types.SetName(QStringLiteral("lblRoomTypeCriteria"));
    types.SetWordWrap(true);
    types.OnGetText = [this](QString& AText) { AText = RoomTypeText(); };
    TppLabel& owner = header.AddLabel(QString(), 0, 14.5, 150);
    owner.SetName(QStringLiteral("lblOwnerCriteria"));
    owner.SetWordWrap(true);
    owner.OnGetText = [this](QString& AText) { AText = OwnerText(); };
    for (const TColumn& c : Columns) {
        for (const auto& [text, row] : {std::pair{c.Header1, 0}, std::pair{c.Header2, 1}}) {
            if (!*text)
                continue;
            TppLabel& h = header.AddLabel(tr(text), c.Left, HeadingTop + row * RowHeight, c.Width, c.Alignment);
            h.SetName(QStringLiteral("lbl") + QString::fromLatin1(c.Name) + (row ? QStringLiteral("2") : QString()));
            h.Font().Bold = true;
        }
    }
    header.AddHLine(0, HeaderHeight - 1, width).SetName(QStringLiteral("lnHeader"));

    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 2);
    AddSection(r, secArrivals, summary, 0.5);
    // The in-house guests and the departures: each a section of its own on a new page.
    double top = RowHeight + 2;
    for (TSection s : {secInhouse, secDepartures}) {
        TppSubReport& sub = summary.AddSubReport(0, top, width);
        sub.SetName(s == secInhouse ? QStringLiteral("srInhouse") : QStringLiteral("srDeparture"));
        sub.SetNewPage(true);
        TppReport& child = sub.Report();
        child.SetDataPipeline(FPipelines[s].get());
        child.Summary().SetHeight(RowHeight + 2);
        AddSection(child, s, child.Summary(), 0.5);
        top += 1;
    }

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 2);
    footer.AddHLine(0, 0.5, width);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1.5, width, A::taRightJustified);
    page.SetName(QStringLiteral("lblPageInfo"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));
}

void TArrInhDepfrm::ApplyLayoutOptions()
{
    // No arrival: the blank row keeps the body's place, so that the summary still prints.
    const bool arrivals = FLists[secArrivals]->Active() && FLists[secArrivals]->RecordCount() > 0;
    FReport->SetDataPipeline(arrivals ? FPipelines[secArrivals].get() : FNoArrivalsPipeline.get());
    FReport->Detail().SetVisible(arrivals);
    const bool prices = cbPrices->isChecked();
    const QString priceFormat = TMiscSMX::PriceDisplayFormat();
    for (const char* name : {"lblPrice", "lblPrice2"})
        Find<TppLabel>(FReport->Header(), QString::fromLatin1(name)).SetVisible(prices);
    for (TppReport* r : FSectionReports) {
        auto& price = Find<TppDBText>(r->Detail(), QStringLiteral("Price"));
        price.SetVisible(prices);
        price.SetDisplayFormat(priceFormat);
        TppBand& totals = r == FReport.get() ? FReport->Summary() : r->Summary();
        auto& sum = Find<TppDBCalc>(totals, QStringLiteral("sumPrice"));
        sum.SetVisible(prices);
        sum.SetDisplayFormat(priceFormat);
    }
}
