// The four layouts of the housekeeping window (A4 portrait, 8 mm margins, two passes for the
// page count), the sort and display choices applied before each output, and the texts the
// layouts compute while printing: titles, criteria, totals, group texts, dates, the notes
// memo and each room's next arrival or last departure.
#include "Units/reports/RoomStatusReportForm.h"

#include "Platform/dataset/Field.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QHash>
#include <array>
#include <QRegularExpression>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using RoomStatusReport::Day8;

constexpr double Margin = 8;
constexpr double Line = 4.2;
// The booked column and the guest name that takes its place.
constexpr double BookedWidth = 10.5;
constexpr double GuestNameWidth = 32.015;
// Next arrivals are looked for this many days ahead.
constexpr int NextArrivalDays = 5;

QString ShortDate(const QString& AYmd)
{
    const QDate d = QDate::fromString(AYmd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? DateToStr(DateTimeFromQDate(d)) : QString();
}

// "dd", the locale's date separator, "MM"; empty stays empty.
QString DayMonth(const QString& AYmd)
{
    const QDate d = QDate::fromString(AYmd, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("dd")) + FormatSettings().DateSeparator + d.toString(QStringLiteral("MM"));
}

TppFont Bold(double ASize)
{
    TppFont f;
    f.Size = ASize;
    f.Bold = true;
    return f;
}

}   // namespace

// The components that the display choices and the look-ups change.
struct TRoomStatusReportForm::TLayoutParts {
    // Detail layout.
    TppLabel* BookedHeading = nullptr;
    TppDBText* BookedField = nullptr;
    TppLabel* ProductHeading = nullptr;
    TppDBText* ProductField = nullptr;
    QList<TppComponent*> ReducedDetail;   // hidden with "Reduce number of fields"
    TppMemo* DetailGuestMemo = nullptr;
    QList<TppLine*> VerticalLines;
    // X layout.
    QList<TppComponent*> ReducedX;
    TppMemo* XGuestMemo = nullptr;
    // Next-arrival fields and labels per layout (detail, X): the four fields, the four
    // labels and the heading.
    struct TNextArrival {
        QList<TppComponent*> Fields;
        QList<TppComponent*> Labels;
        TppLabel* Heading = nullptr;
    } Next[2];
    // The notes memos, and whether the display choices show that of the cleaning layouts.
    TppMemo* NotesMemo[3] = {};
    bool NotesMemoOn = false;
    // Room types by Type: the extra-bed note and its limit.
    QHash<QString, QPair<int, QString>> ExtraBedNotes;
};

// Here, where the layout parts are complete.
TRoomStatusReportForm::TRoomStatusReportForm(QWidget* AOwner, TSubReportType AReportType, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName), FStyle(AReportType), FPipeline(&FList, S("ppDBPipeline1"))
{
}

TRoomStatusReportForm::~TRoomStatusReportForm() = default;

void TRoomStatusReportForm::CreateLayouts()
{
    FParts = std::make_unique<TLayoutParts>();
    CreateStatusLayout();
    CreateCleaningLayout();
    CreateCleaningXLayout();
    CreateSimpleLayout();
}

namespace {

// A new layout on the window's list with the header's criteria lines, hotel and system
// information, and the footer's page text and the two total lines.
struct TLayoutBuilder {
    TRoomStatusReportForm* Form;
    TppReport* Report;
    TppBand* Headings;   // where the title and the column headings go

    TppLabel& Text(TppContainer& ABand, const char* AName, double ALeft, double ATop, double AWidth,
                   std::function<QString()> AText, TppTextAlignment AAlign = TppTextAlignment::taLeftJustified)
    {
        TppLabel& l = ABand.AddLabel({}, ALeft, ATop, AWidth, AAlign);
        l.SetName(S(AName));
        l.OnGetText = [AText = std::move(AText)](QString& text) { text = AText(); };
        return l;
    }

    void Heading(TppContainer& ABand, const char* ATop, const char* ABottom, double ALeft, double AWidth, double ATopY,
                 QList<TppComponent*>* AGroup = nullptr, TppLabel** AFirst = nullptr)
    {
        TppLabel& a = ABand.AddLabel(S(ATop), ALeft, ATopY, AWidth);
        a.SetFont(Bold(8));
        if (AGroup)
            *AGroup << &a;
        if (AFirst)
            *AFirst = &a;
        if (ABottom) {
            TppLabel& b = ABand.AddLabel(S(ABottom), ALeft, ATopY + Line, AWidth);
            b.SetFont(Bold(8));
            if (AGroup)
                *AGroup << &b;
        }
    }
};

}   // namespace

QString TRoomStatusReportForm::PageText(TppReport* AReport) const
{
    return QStringLiteral("Page %1 of ").arg(AReport->PageNo()) + QString::number(AReport->PageCount());
}

namespace {

// The header's criteria, hotel and system lines and the footer, shared by the four layouts.
void AddFrame(TRoomStatusReportForm* AForm, TppReport& AReport, const char* const ANames[8], bool ATotals)
{
    AReport.SetPaperSize(TppPaperSize::A4);
    AReport.SetOrientation(TppOrientation::poPortrait);
    AReport.SetMargins(Margin, Margin, Margin, Margin);
    TppFont font;
    font.Size = 8;
    AReport.SetDefaultFont(font);
    TppBand& header = AReport.Header();
    header.SetHeight(4 * Line + 2);
    TLayoutBuilder b{AForm, &AReport, &header};
    b.Text(header, ANames[0], 0, 0, 120, [AForm] { return AForm->CleaningCriteriaText(); });
    b.Text(header, ANames[1], 0, Line, 120, [AForm] { return AForm->MorningCriteriaText(); });
    b.Text(header, ANames[2], 0, 2 * Line, 120, [AForm] { return AForm->EveningCriteriaText(); });
    b.Text(header, ANames[3], 0, 3 * Line, 120, [AForm] {
        TSlideToggle* t = AForm->Toggle(S("CheckBoxOwnerReservation1"));
        return t->Visible() ? t->Caption() : QString();
    });
    const double w = AReport.PrintableWidth();
    b.Text(header, ANames[4], w - 70, 0, 70, [AForm] { return TqxhReportMDIForm_W10::GetHotelNameString(AForm->rcblHotel()); },
           TppTextAlignment::taRightJustified);
    b.Text(header, ANames[5], w - 70, Line, 70, [] { return TqxhReportMDIForm_W10::GetSystemInfoText(); },
           TppTextAlignment::taRightJustified);
    TppBand& footer = AReport.Footer();
    footer.SetHeight(3 * Line);
    TppReport* report = &AReport;
    b.Text(footer, ANames[6], w - 40, 2 * Line, 40,
           [report] { return QStringLiteral("Page %1 of ").arg(report->PageNo()) + QString::number(report->PageCount()); },
           TppTextAlignment::taRightJustified);
    TppLabel& t1 = b.Text(footer, ANames[7], 0, 0, w, [AForm] { return AForm->RoomTypeTotalText(); });
    TppLabel& t2 = b.Text(footer, ANames[8], 0, Line, w, [AForm] { return AForm->CleaningTotalText(); });
    t1.SetVisible(ATotals);
    t2.SetVisible(ATotals);
}

}   // namespace

void TRoomStatusReportForm::CreateStatusLayout()
{
    ppReportStatus = std::make_unique<TppReport>();
    TppReport& r = *ppReportStatus;
    r.SetName(S("ppReportStatus"));
    r.SetDataPipeline(&FPipeline);
    const char* const names[] = {"ppLabel31", "ppLabel62", "ppLabel63", "ppCriteria4", "ppLabel65",
                                 "ppLabel64", "ppLabel80", "ppLabel81", "ppLabel82"};
    AddFrame(this, r, names, false);
    TppBand& title = r.Title();
    title.SetHeight(10);
    TLayoutBuilder b{this, &r, &title};
    b.Text(title, "ppLabel79", 0, 0, 150, [this] { return TitleText(); }).SetFont(Bold(14));
    TppBand& heads = r.ColumnHeader();
    heads.SetHeight(2 * Line + 2);
    b.Heading(heads, "Room", "no.", 0, 14, 0);
    b.Heading(heads, "Room", "type", 15, 16, 0);
    b.Heading(heads, "Sales status", nullptr, 32, 44, 0);
    b.Heading(heads, "Morning", nullptr, 32, 22, Line);
    b.Heading(heads, "Evening", nullptr, 54, 22, Line);
    b.Heading(heads, "Cleaning", "status", 77, 18, 0);
    b.Heading(heads, "Extra", "beds", 96, 12, 0);
    b.Heading(heads, "Last", "departure", 109, 20, 0);
    b.Heading(heads, "Description", nullptr, 130, 60, 0);
    heads.AddHLine(0, 2 * Line + 1, r.PrintableWidth());
    TppBand& d = r.Detail();
    // The row and the notes memo below it, which frees its line when hidden.
    d.SetHeight(2 * Line);
    TppDBText& room = d.AddDBText(S("RoomNumber"), 0, 0, 14);
    room.SetName(S("ppdbtRoomNumberStatus"));
    room.OnGetText = [this](QString& text) { text = RoomNumberText(text, FList.FieldByName(S("TheRoomNumber"))->AsInteger()); };
    d.AddDBText(S("RoomType"), 15, 0, 16);
    d.AddDBText(S("RoomSalesStatusMorning"), 32, 0, 22);
    d.AddDBText(S("RoomSalesStatusEvening"), 54, 0, 22);
    d.AddDBText(S("RoomCleaningStatus"), 77, 0, 18);
    d.AddDBText(S("RoomExtraBed"), 96, 0, 12);
    b.Text(d, "pplblLastDeparture", 109, 0, 20, [this] { return ShortDate(FLastDeparture); });
    d.AddDBText(S("RoomDescription"), 130, 0, 64);
    TppMemo& memo = d.AddMemo({}, 14, Line, 180);
    memo.SetName(S("ppDBMemo1"));
    memo.SetKeepHeightWhenHidden(false);
    memo.SetVisible(false);
    memo.OnGetMemo = [this](QStringList& lines) { lines = NotesMemoLines(); };
    FParts->NotesMemo[0] = &memo;
    d.BeforePrint = [this] { ShowNotesMemo(0, false); };
}

namespace {

// The arrival date and persons of a row, and in their places the labels of the next arrival:
// ANames are the date field's name and the four labels'; ALefts the date's and the three
// persons' places, AWidths the date's and a person's width.
void AddNextArrival(TRoomStatusReportForm* AForm, TLayoutBuilder& b, TppContainer& ARow, const std::array<const char*, 5>& ANames,
                    const std::array<double, 4>& ALefts, const std::array<double, 2>& AWidths,
                    QList<TppComponent*>& AFields, QList<TppComponent*>& ALabels)
{
    TppDBText& arr = ARow.AddDBText(S("arrDate"), ALefts[0], 0, AWidths[0]);
    arr.SetName(S(ANames[0]));
    arr.OnGetText = [](QString& text) { text = DayMonth(text); };
    AFields << &arr;
    const char* persons[] = {"adults", "children1", "children2"};
    for (int i = 0; i < 3; ++i) {
        TppDBText& t = ARow.AddDBText(S(persons[i]), ALefts[i + 1], 0, AWidths[1], TppTextAlignment::taRightJustified);
        t.SetBlankWhenZero(true);
        AFields << &t;
    }
    ALabels << &b.Text(ARow, ANames[1], ALefts[0], 0, AWidths[0], [AForm] { return DayMonth(AForm->NextArrivalDate()); });
    for (int i = 0; i < 3; ++i)
        ALabels << &b.Text(ARow, ANames[i + 2], ALefts[i + 1], 0, AWidths[1],
                           [AForm, i] {
                               return AForm->NextArrivalDate().isEmpty() ? QString()
                                                                         : QString::number(AForm->NextArrivalPersons(i));
                           },
                           TppTextAlignment::taRightJustified);
}

}   // namespace

void TRoomStatusReportForm::DetailBeforeGenerate(int ALayout)
{
    ShowNotesMemo(ALayout + 1, FParts->NotesMemoOn);
    const bool next = Toggle(S("cbNextArrival"))->Checked();
    for (TppComponent* c : FParts->Next[ALayout].Fields)
        c->SetVisible(!next);
    for (TppComponent* c : FParts->Next[ALayout].Labels)
        c->SetVisible(next);
    FParts->Next[ALayout].Heading->SetCaption(next ? S("Next Arrival") : S("Arrival Date"));
}

int TRoomStatusReportForm::NextArrivalPersons(int AGroup) const
{
    return AGroup == 0 ? Adults : AGroup == 1 ? Children1 : Children2;
}

void TRoomStatusReportForm::CreateCleaningLayout()
{
    ppReportCleaning = std::make_unique<TppReport>();
    TppReport& r = *ppReportCleaning;
    r.SetName(S("ppReportCleaning"));
    r.SetDataPipeline(&FPipeline);
    const char* const names[] = {"ppLabel28", "ppLabel29", "ppLabel30", "pplblCriteria4", "ppLabel36",
                                 "ppLabel37", "ppLabel32", "ppLabel33", "ppLabel34"};
    AddFrame(this, r, names, true);
    TppGroup& g = r.AddGroup(S("GroupIdName"));
    FGroup[0] = &g;
    TppBand& gh = g.Header();
    gh.SetHeight(10 + 3 * Line);
    TLayoutBuilder b{this, &r, &gh};
    b.Text(gh, "ppLabel35", 0, 0, 120, [this] { return TitleText(); }).SetFont(Bold(14));
    b.Text(gh, "ppDBText30", 120, 0, 74, [this] { return GroupText(); }, TppTextAlignment::taRightJustified)
        .SetFont(Bold(11));
    const double y = 8;
    TLayoutParts& p = *FParts;
    b.Heading(gh, "Room", nullptr, 0, 11, y);
    b.Heading(gh, "Sales status", nullptr, 12, 34, y);
    b.Heading(gh, "Morning", nullptr, 12, 17, y + Line);
    b.Heading(gh, "Evening", nullptr, 29, 17, y + Line);
    b.Heading(gh, "Cleaning", nullptr, 47, 15, y, &p.ReducedDetail);
    b.Text(gh, "ppLabelCleaningStatus", 47, y + Line, 15.8, [this] { return CleaningHeading(); }).SetFont(Bold(8));
    p.ReducedDetail << gh.FindComponent(S("ppLabelCleaningStatus"));
    b.Heading(gh, "Room", "type", 63, 13, y, &p.ReducedDetail);
    TppLabel* booked = nullptr;
    b.Heading(gh, "Booked", nullptr, 77, BookedWidth, y, nullptr, &booked);
    booked->SetName(S("ppLabel49"));
    p.BookedHeading = booked;
    p.ReducedDetail << booked;
    TppLabel* product = nullptr;
    b.Heading(gh, "Product", nullptr, 88, 23.5, y, nullptr, &product);
    product->SetName(S("ppLabel9"));
    p.ProductHeading = product;
    b.Heading(gh, "Extra beds", nullptr, 112, 14.6, y, &p.ReducedDetail);
    b.Heading(gh, "Morn", nullptr, 112, 7, y + Line, &p.ReducedDetail);
    b.Heading(gh, "Eve", nullptr, 120, 6, y + Line, &p.ReducedDetail);
    b.Heading(gh, "Stay", "Pax", 127, 8, y);
    b.Heading(gh, "Dep", "Pax", 135, 8, y);
    b.Heading(gh, "Departure", nullptr, 144, 20, y);
    b.Heading(gh, "Date", nullptr, 144, 10, y + Line);
    b.Heading(gh, "Time", nullptr, 154, 10, y + Line);
    TppLabel* arrival = nullptr;
    b.Heading(gh, "Arrival Date", nullptr, 163, 20, y, nullptr, &arrival);
    p.Next[0].Heading = arrival;
    b.Heading(gh, "Ad", nullptr, 174, 5, y + Line);
    b.Heading(gh, "C1", nullptr, 179, 5, y + Line);
    b.Heading(gh, "C2", nullptr, 184, 5, y + Line);
    b.Heading(gh, "Sheets", nullptr, 184, 10, y, &p.ReducedDetail);
    gh.AddHLine(0, y + 2 * Line + 1, r.PrintableWidth());

    TppBand& d = r.Detail();
    // The row, the further guest names and the notes memo, the last two freeing their lines.
    d.SetHeight(3 * Line);
    TppDBText& room = d.AddDBText(S("RoomNumber"), 0, 0, 11);
    room.SetName(S("ppDBRoomNumber"));
    room.OnGetText = [this](QString& text) { text = RoomNumberText(text, FList.FieldByName(S("TheRoomNumber"))->AsInteger()); };
    d.AddDBText(S("RoomSalesStatusMorning"), 12, 0, 17);
    d.AddDBText(S("RoomSalesStatusEvening"), 29, 0, 17);
    p.ReducedDetail << &d.AddDBText(S("RoomCleaningStatus"), 47, 0, 15);
    p.ReducedDetail << &d.AddDBText(S("RoomType"), 63, 0, 13);
    TppDBText& bookedField = d.AddDBText(S("BookedType"), 77, 0, BookedWidth);
    bookedField.SetName(S("ppDBText28"));
    bookedField.OnGetText = [this](QString& text) {
        if (text == FList.FieldByName(S("RoomType"))->AsString())
            text.clear();
    };
    p.BookedField = &bookedField;
    TppDBText& productField = d.AddDBText(S("Product"), 88, 0, 23.5);
    productField.SetName(S("ppDBText1"));
    p.ProductField = &productField;
    for (const auto& [field, left] : {std::pair{"Extrabedmorning", 112.0}, {"Extrabedevening", 119.0}}) {
        TppDBText& t = d.AddDBText(S(field), left, 0, 7, TppTextAlignment::taRightJustified);
        t.SetBlankWhenZero(true);
        p.ReducedDetail << &t;
    }
    for (const auto& [field, left] : {std::pair{"blvPax", 127.0}, {"depPax", 135.0}})
        d.AddDBText(S(field), left, 0, 7, TppTextAlignment::taRightJustified).SetBlankWhenZero(true);
    TppDBText& dep = d.AddDBText(S("depDate"), 144, 0, 10);
    dep.SetName(S("ppDBText21"));
    dep.OnGetText = [](QString& text) { text = DayMonth(text); };
    d.AddDBText(S("depTime"), 154, 0, 10);
    AddNextArrival(this, b, d, {"ppDBText24", "pplblNextArrDate", "pplblNextAdults", "pplblNextChildren1", "pplblNextChildren2"},
                   {163, 174, 179, 184}, {11, 5}, p.Next[0].Fields, p.Next[0].Labels);
    TppDBText& sheets = d.AddDBText(S("BedShift"), 189, 0, 5, TppTextAlignment::taRightJustified);
    p.ReducedDetail << &sheets;
    for (double x : {126.5, 143.5, 162.5}) {
        TppLine& l = d.AddVLine(x, 0, Line);
        l.SetStretchWithParent(true);
        p.VerticalLines << &l;
    }
    TppDBMemo& guests = d.AddDBMemo(S("AdditionalGuestName"), 77, Line, GuestNameWidth);
    guests.SetKeepHeightWhenHidden(false);
    p.DetailGuestMemo = &guests;
    TppMemo& memo = d.AddMemo({}, 11, 2 * Line, 183);
    memo.SetName(S("ppDBMemo9"));
    memo.SetKeepHeightWhenHidden(false);
    memo.OnGetMemo = [this](QStringList& lines) { lines = NotesMemoLines(); };
    FParts->NotesMemo[1] = &memo;
    d.BeforePrint = [this] { DetailBeforeGenerate(0); };

    TppBand& gf = g.Footer();
    gf.SetHeight(Line + 2);
    gf.AddHLine(0, 0, r.PrintableWidth());
    TppDBCalc& count = gf.AddDBCalc(S("RoomNumber"), 0, 1, 11, TppCalcType::dcCount);
    count.SetResetGroup(&g);
    for (const auto& [field, left] : {std::pair{"blvPax", 127.0}, {"depPax", 135.0}}) {
        TppDBCalc& c = gf.AddDBCalc(S(field), left, 1, 7);
        c.SetResetGroup(&g);
    }
    TppDBCalc& shiftTotal = gf.AddDBCalc(S("BedShift"), 186, 1, 8);
    shiftTotal.SetResetGroup(&g);
    p.ReducedDetail << &shiftTotal;
}

void TRoomStatusReportForm::CreateCleaningXLayout()
{
    ppReportCleaningX = std::make_unique<TppReport>();
    TppReport& r = *ppReportCleaningX;
    r.SetName(S("ppReportCleaningX"));
    r.SetDataPipeline(&FPipeline);
    const char* const names[] = {"ppLabel5", "ppLabel6", "ppLabel7", "ppLabel11", "ppLabel8",
                                 "ppLabel10", "ppLabel16", "ppLabel17", "ppLabel18"};
    AddFrame(this, r, names, true);
    TppGroup& g = r.AddGroup(S("GroupIdName"));
    FGroup[1] = &g;
    TppBand& gh = g.Header();
    gh.SetHeight(10 + 3 * Line);
    TLayoutBuilder b{this, &r, &gh};
    b.Text(gh, "ppLabel19", 0, 0, 120, [this] { return TitleText(); }).SetFont(Bold(14));
    b.Text(gh, "ppDBText38", 120, 0, 74, [this] { return GroupText(); }, TppTextAlignment::taRightJustified)
        .SetFont(Bold(11));
    const double y = 8;
    TLayoutParts& p = *FParts;
    b.Heading(gh, "Room", nullptr, 0, 11, y);
    QList<TppComponent*> guestHeading;
    b.Heading(gh, "Guest name", nullptr, 12, 36, y, &guestHeading);
    for (TppComponent* c : guestHeading)
        c->SetVisible(false);
    b.Heading(gh, "Cleaning", nullptr, 49, 15, y, &p.ReducedX);
    p.ReducedX << &b.Text(gh, "ppLabelXCleaningStatus", 49, y + Line, 15.8, [this] { return CleaningHeading(); });
    b.Heading(gh, "Room", "type", 65, 13, y, &p.ReducedX);
    b.Heading(gh, "Extra beds", nullptr, 79, 14.6, y, &p.ReducedX);
    b.Heading(gh, "Morn", nullptr, 79, 7, y + Line, &p.ReducedX);
    b.Heading(gh, "Eve", nullptr, 87, 6, y + Line, &p.ReducedX);
    b.Heading(gh, "Stay", "Pax", 100, 9, y);
    b.Heading(gh, "Dep", "Pax", 110, 9, y);
    b.Heading(gh, "Departure", nullptr, 121, 22, y);
    b.Heading(gh, "Date", nullptr, 121, 11, y + Line);
    b.Heading(gh, "Time", nullptr, 132, 11, y + Line);
    TppLabel* arrival = nullptr;
    b.Heading(gh, "Arrival Date", nullptr, 144, 16.5, y, nullptr, &arrival);
    p.Next[1].Heading = arrival;
    b.Heading(gh, "Ad", nullptr, 159, 7, y + Line);
    b.Heading(gh, "C1", nullptr, 166, 7, y + Line);
    b.Heading(gh, "C2", nullptr, 173, 7, y + Line);
    b.Heading(gh, "Sheets", nullptr, 181, 13, y, &p.ReducedX);
    gh.AddHLine(0, y + 2 * Line + 1, r.PrintableWidth());

    TppBand& d = r.Detail();
    d.SetHeight(3 * Line);
    TppRegion& row = d.AddRegion(0, 0, r.PrintableWidth(), Line);
    row.SetName(S("ppRegionX"));
    TppDBText& room = row.AddDBText(S("RoomNumber"), 0, 0, 11);
    room.SetName(S("ppDBText4"));
    room.OnGetText = [this](QString& text) { text = RoomNumberText(text, FList.FieldByName(S("TheRoomNumber"))->AsInteger()); };
    row.AddDBText(S("GuestName"), 12, 0, 36).SetVisible(false);
    p.ReducedX << &row.AddDBText(S("RoomCleaningStatus"), 49, 0, 15);
    p.ReducedX << &row.AddDBText(S("RoomType"), 65, 0, 13);
    for (const auto& [field, left] : {std::pair{"Extrabedmorning", 79.0}, {"Extrabedevening", 86.0}}) {
        TppDBText& t = row.AddDBText(S(field), left, 0, 7, TppTextAlignment::taRightJustified);
        t.SetBlankWhenZero(true);
        p.ReducedX << &t;
    }
    for (const auto& [field, left] : {std::pair{"blvPax", 100.0}, {"depPax", 110.0}})
        row.AddDBText(S(field), left, 0, 8, TppTextAlignment::taRightJustified).SetBlankWhenZero(true);
    TppDBText& dep = row.AddDBText(S("depDate"), 121, 0, 11);
    dep.SetName(S("ppDBText14"));
    dep.OnGetText = [](QString& text) { text = DayMonth(text); };
    row.AddDBText(S("depTime"), 132, 0, 11);
    AddNextArrival(this, b, row, {"ppDBText3", "pplblXNextArrDate", "pplblXNextAdults", "pplblXNextChildren1", "pplblXNextChildren2"},
                   {144, 159, 166, 173}, {14, 6}, p.Next[1].Fields, p.Next[1].Labels);
    p.ReducedX << &row.AddDBText(S("BedShift"), 181, 0, 13, TppTextAlignment::taRightJustified);
    TppDBMemo& guests = d.AddDBMemo(S("AdditionalGuestName"), 12, Line, 36);
    guests.SetKeepHeightWhenHidden(false);
    p.XGuestMemo = &guests;
    TppMemo& memo = d.AddMemo({}, 11, 2 * Line, 183);
    memo.SetName(S("ppDBMemo3"));
    memo.SetKeepHeightWhenHidden(false);
    memo.OnGetMemo = [this](QStringList& lines) { lines = NotesMemoLines(); };
    FParts->NotesMemo[2] = &memo;
    d.BeforePrint = [this] { DetailBeforeGenerate(1); };

    TppBand& gf = g.Footer();
    gf.SetHeight(Line + 2);
    gf.AddHLine(0, 0, r.PrintableWidth());
    gf.AddDBCalc(S("RoomNumber"), 0, 1, 11, TppCalcType::dcCount).SetResetGroup(&g);
    for (const auto& [field, left] : {std::pair{"blvPax", 100.0}, {"depPax", 110.0}})
        gf.AddDBCalc(S(field), left, 1, 8).SetResetGroup(&g);
    TppDBCalc& shiftTotal = gf.AddDBCalc(S("BedShift"), 181, 1, 13);
    shiftTotal.SetResetGroup(&g);
    p.ReducedX << &shiftTotal;
}

void TRoomStatusReportForm::CreateSimpleLayout()
{
    ppReportCleaningSimple = std::make_unique<TppReport>();
    TppReport& r = *ppReportCleaningSimple;
    r.SetName(S("ppReportCleaningSimple"));
    r.SetDataPipeline(&FPipeline);
    const char* const names[] = {"pplblSimpleCriteria1", "pplblSimpleCriteria2", "pplblSimpleEveningCriteria",
                                 "pplblCriteria4a", "pplblSimpleHotelName", "pplblSimpleSysInfo",
                                 "pplblSimplePageNo", "pplblSimpleRoomsType", "pplblSimpleStatus"};
    AddFrame(this, r, names, true);
    TppGroup& g = r.AddGroup(S("GroupIdName"));
    FGroup[2] = &g;
    TppBand& gh = g.Header();
    gh.SetHeight(10 + 3 * Line);
    TLayoutBuilder b{this, &r, &gh};
    b.Text(gh, "pplblSimpleTitle", 0, 0, 120, [this] { return TitleText(); }).SetFont(Bold(14));
    b.Text(gh, "ppDBTextSimpleGroup", 120, 0, 74, [this] { return GroupText(); }, TppTextAlignment::taRightJustified)
        .SetFont(Bold(11));
    const double y = 8;
    b.Heading(gh, "Room", nullptr, 0, 11, y);
    b.Heading(gh, "Cleaning", nullptr, 12, 15, y);
    b.Text(gh, "pplblSimpleCleaningStatus", 12, y + Line, 15.8, [this] { return CleaningHeading(); }).SetFont(Bold(8));
    const char* kinds[] = {"Departure", "Stay", "Arrival"};
    const char* captions[] = {"Departing", "Staying", "Arriving"};
    const double blockWidth = 55;
    for (int k = 0; k < 3; ++k) {
        const double x = 28 + k * blockWidth;
        TppShape& frame = gh.AddShape(x, y - 0.5, blockWidth - 1, 2 * Line + 1);
        frame.SetBrushColor(QColor());
        b.Heading(gh, captions[k], nullptr, x + 1, blockWidth - 3, y);
        b.Heading(gh, "Name", nullptr, x + 1, 30, y + Line);
        b.Heading(gh, "Adults", nullptr, x + 31, 9, y + Line);
        b.Heading(gh, "Ch1", nullptr, x + 41, 6, y + Line);
        b.Heading(gh, "Ch2", nullptr, x + 47, 6, y + Line);
    }
    TppBand& d = r.Detail();
    d.SetHeight(2 * Line);
    TppDBText& room = d.AddDBText(S("RoomNumber"), 0, 0, 11);
    room.SetName(S("ppdbtRoomNumber"));
    d.AddDBText(S("RoomCleaningStatus"), 12, 0, 15);
    TppBand& gf = g.Footer();
    gf.SetHeight(Line + 2);
    gf.AddHLine(0, 0, r.PrintableWidth());
    gf.AddDBCalc(S("RoomNumber"), 0, 1, 11, TppCalcType::dcCount).SetResetGroup(&g);
    for (int k = 0; k < 3; ++k) {
        const double x = 28 + k * blockWidth;
        d.AddDBText(S(kinds[k]) + S("Name"), x + 1, 0, 30);
        const char* who[] = {"Adults", "Children1", "Children2"};
        const double at[] = {x + 31, x + 41, x + 47};
        const double width[] = {9, 6, 6};
        for (int w = 0; w < 3; ++w) {
            d.AddDBText(S(kinds[k]) + S(who[w]), at[w], 0, width[w], TppTextAlignment::taRightJustified).SetBlankWhenZero(true);
            gf.AddDBCalc(S(kinds[k]) + S(who[w]), at[w], 1, width[w]).SetResetGroup(&g);
        }
    }
    TppRegion& notes = d.AddRegion(12, Line, r.PrintableWidth() - 12, Line);
    notes.SetName(S("ppRegionSimpleNotes"));
    TppDBMemo& memo = notes.AddDBMemo(S("TheNote"), 0, 0, r.PrintableWidth() - 12);
    memo.SetName(S("ppDBMemoSimpleNotes"));
    d.BeforePrint = [this, &notes] { notes.SetVisible(!FList.FieldByName(S("TheNote"))->AsString().isEmpty()); };
}

void TRoomStatusReportForm::ApplySortAndLayout()
{
    QString sort = S("SortRoomNumber");
    const struct {
        const char* Toggle;
        const char* Fields;
    } sorts[] = {{"rsortbyRoomType", "RoomType;SortRoomNumber"},
                 {"rsortbyStatusMorning", "RoomSalesStatusMorning;SortRoomNumber"},
                 {"rsortbyStatusEvening", "RoomSalesStatusEvening;SortRoomNumber"},
                 {"rsortbyCleaningStatus", "RoomCleaningStatus;SortRoomNumber"},
                 {"rsortbyExtraBed", "RoomExtraBed;SortRoomNumber"},
                 {"rsortbyDescription", "RoomDescription;SortRoomNumber"},
                 {"rsortbyNotes", "RoomNotes;SortRoomNumber"}};
    for (const auto& s : sorts)
        if (Toggle(S(s.Toggle))->Checked())
            sort = S(s.Fields);
    FList.SetIndexFieldNames(IsCleaningStyle() ? FGroupIdFieldName + QLatin1Char(';') + sort : sort);
    FList.First();

    TLayoutParts& p = *FParts;
    const bool reduced = Toggle(S("cbReducedFields"))->Checked();
    const bool allGuests = Toggle(S("cbShowAllGuestNames"))->Checked();
    if (FStyle == TSubReportType::rRoomClean) {
        const bool guest = Toggle(S("cbShowguestname"))->Checked();
        for (TppComponent* c : p.ReducedDetail)
            c->SetVisible(!reduced);
        if (guest) {
            p.BookedHeading->SetCaption(S("Guestname"));
            p.BookedField->SetWidth(GuestNameWidth);
            p.BookedField->SetDataField(S("GuestName"));
            p.BookedHeading->SetVisible(true);
            p.BookedField->SetVisible(true);
            p.ProductHeading->SetVisible(false);
            p.ProductField->SetVisible(false);
        } else {
            p.BookedHeading->SetCaption(S("Booked"));
            p.BookedField->SetWidth(BookedWidth);
            p.BookedField->SetDataField(S("BookedType"));
            p.ProductHeading->SetVisible(!reduced);
            p.ProductField->SetVisible(!reduced);
        }
        p.DetailGuestMemo->SetVisible(allGuests);
        for (TppLine* l : p.VerticalLines)
            l->SetVisible(Toggle(S("cbShowVerticalLine"))->Checked());
    } else if (FStyle == TSubReportType::rRoomCleanX) {
        for (TppComponent* c : p.ReducedX)
            c->SetVisible(!reduced);
        p.XGuestMemo->SetVisible(allGuests);
    }
    // The notes memo of the cleaning layouts shows when a choice puts anything in it.
    p.NotesMemoOn = false;
    for (const char* name : {"cbIncludeNotes", "cbExtraBedLimitNote", "cbExtraline", "cbNote1", "cbNote2", "cbNote3",
                             "cbNote4", "cbNote5", "cbNote6"})
        p.NotesMemoOn = p.NotesMemoOn || Toggle(S(name))->Checked();
    // The extra-bed notes of the room types, by Type.
    p.ExtraBedNotes.clear();
    TDataSet* types = TRoomTypeFX::Shared()->ActiveDataset();
    for (types->First(); !types->Eof(); types->Next())
        p.ExtraBedNotes.insert(types->FieldByName(S("Type"))->AsString().toUpper(),
                               {types->FieldByName(S("ExtraBedNoteLimit"))->AsInteger(),
                                types->FieldByName(S("ExtraBedNote"))->AsString()});
}

QString TRoomStatusReportForm::TitleText() const
{
    const QString from = DateToStr(FromDate());
    const QString to = DateToStr(ToDate());
    if (!IsCleaningStyle())
        return from != to ? S("Room status on ") + from + S(" - ") + to : S("Room status ") + from;
    if (FStyle == TSubReportType::rRoomCleanX)
        return S("Cleaning list ");
    return from != to ? S("Cleaning list on ") + from + S(" - ") + to : S("Cleaning list ") + from;
}

namespace {

// The checked entries' texts joined by ", "; AAll when every entry is checked.
QString CriteriaText(const TCheckListBox* AList, const QString& APrefix, const QString& AAll)
{
    QStringList checked;
    for (int i = 0; i < AList->Count(); ++i)
        if (AList->Checked(i))
            checked << AList->Items(i);
    if (checked.size() == AList->Count())
        return AAll;
    return APrefix + checked.join(S(", "));
}

}   // namespace

QString TRoomStatusReportForm::CleaningCriteriaText() const
{
    return CriteriaText(FCleaningStatus, S("Cleaning criteria: "), S("Cleaning criteria: All"));
}

QString TRoomStatusReportForm::MorningCriteriaText() const
{
    return CriteriaText(FMorning, S("Roomstatus morning criteria: "), S("Roomstatus criteria: All"));
}

QString TRoomStatusReportForm::EveningCriteriaText() const
{
    return CriteriaText(FEvening, S("Roomstatus evening criteria: "), S("Roomstatus evening criteria: All"));
}

QString TRoomStatusReportForm::RoomTypeTotalText() const
{
    QStringList entries;
    for (int i = 0; i < FRoomTypes->Count(); ++i) {
        if (!FRoomTypes->Checked(i))
            continue;
        const int type = FRoomTypes->Objects(i);
        const int count = type >= 0 && type < RoomTypeSummary.size() ? std::max(0, RoomTypeSummary[type]) : 0;
        entries << FRoomTypes->Items(i) + QLatin1Char('=') + QString::number(count);
    }
    return QString::number(const_cast<TClientDataSet&>(FList).RecordCount()) + S(" rooms:  ") + entries.join(S(", "));
}

QString TRoomStatusReportForm::CleaningTotalText() const
{
    QStringList entries;
    for (int i = 0; i < FCleaningStatus->Count(); ++i) {
        if (!FCleaningStatus->Checked(i))
            continue;
        const int status = FCleaningStatus->Objects(i);
        entries << FCleaningStatus->Items(i) + QLatin1Char('=') +
                       QString::number(status < CleaningSummary.size() ? CleaningSummary[status] : 0);
    }
    return QString::number(const_cast<TClientDataSet&>(FList).RecordCount()) + S(" rooms:  ") + entries.join(S(", "));
}

QString TRoomStatusReportForm::GroupText() const
{
    const QString name = const_cast<TClientDataSet&>(FList).FieldByName(S("GroupIdName"))->AsString();
    if (Toggle(S("rbPBSector"))->Checked())
        return S("Sector : ") + name;
    if (Toggle(S("rbEtage"))->Checked())
        return S("Floor : ") + name;
    if (Toggle(S("rbPGCleanStation"))->Checked())
        return S("Cleaningstation : ") + name;
    return name;
}

QStringList TRoomStatusReportForm::NotesMemoLines()
{
    QStringList lines;
    const auto field = [this](const QString& AName) { return FList.FieldByName(AName)->AsString().trimmed(); };
    const QString roomNotes = field(S("RoomNotes"));
    if (!IsCleaningStyle() && !roomNotes.isEmpty())
        lines << S("Room note: ") << roomNotes;
    const QString ooo = field(S("OOONote"));
    if (!ooo.isEmpty() && Toggle(S("cbShowOOONote"))->Checked())
        lines << ooo;
    const auto on = [this](const QString& AName) {
        TSlideToggle* t = Toggle(AName);
        return t->Checked() && t->Visible();
    };
    if (IsCleaningStyle()) {
        if (on(S("cbIncludeNotes")) && !roomNotes.isEmpty())
            lines << S("- ") + roomNotes;
        for (int n = 1; n <= 6; ++n) {
            const QString note = field(QStringLiteral("Note%1").arg(n));
            if (on(QStringLiteral("cbNote%1").arg(n)) && !note.isEmpty())
                lines << (S("- ") + note).split(QRegularExpression(S("\r\n|\r|\n")));
        }
        if (Toggle(S("cbExtraBedLimitNote"))->Checked() && !FList.FieldByName(S("RoomType"))->IsNull()) {
            const auto it = FParts->ExtraBedNotes.constFind(field(S("RoomType")).toUpper());
            TField* pax = FList.FindField(S("Pax"));
            if (it != FParts->ExtraBedNotes.cend() && pax && !pax->IsNull() && pax->AsInteger() >= it->first &&
                !it->second.trimmed().isEmpty())
                lines << it->second.trimmed();
        }
    }
    if (Toggle(S("cbExtraline"))->Checked())
        lines << S(" ");
    return lines;
}

void TRoomStatusReportForm::ShowNotesMemo(int ALayout, bool AShown)
{
    // A memo that is hidden is shown when it has something to say.
    FParts->NotesMemo[ALayout]->SetVisible(AShown || !NotesMemoLines().isEmpty());
}

QString TRoomStatusReportForm::RoomNumberText(const QString& APrinted, int ARoomID)
{
    if (FStyle == TSubReportType::rRoomStatus) {
        if (APrinted != lastRoom)
            FLastDeparture = GetLastDeparture(ARoomID);
        lastRoom = APrinted;
    } else if (IsDetailStyle() && Toggle(S("cbNextArrival"))->Checked()) {
        if (APrinted != lastRoom) {
            DateString.clear();
            Adults = Children1 = Children2 = 0;
            GetNextArrival(ARoomID);
        }
        lastRoom = APrinted;
    }
    return APrinted;
}

void TRoomStatusReportForm::GetNextArrival(int ARoomID)
{
    if (!NextArrivalQuery) {
        NextArrivalQuery = std::make_unique<TReservationRoomLineFX>();
        NextArrivalQuery->SelectForCleaningReport();
    }
    TReservationRoomLineFX& q = *NextArrivalQuery;
    q.Close();
    const QDate from = QDateFromDateTime(FromDate());
    q.ParamByName(S("RoomNumber")).SetAsInteger(ARoomID);
    q.ParamByName(S("FromDate")).SetAsString(from.toString(QStringLiteral("yyyyMMdd")));
    q.ParamByName(S("MaxDate")).SetAsString(from.addDays(NextArrivalDays).toString(QStringLiteral("yyyyMMdd")));
    q.Open();
    TDataSet* d = q.ActiveDataset();
    d->First();
    if (d->Eof())
        return;
    const int reference = d->FieldByName(S("ReferenceNumber"))->AsInteger();
    const QString arrival = Day8(d->FieldByName(S("ArrivalDate")));
    for (; !d->Eof(); d->Next()) {
        if (d->FieldByName(S("ReferenceNumber"))->AsInteger() != reference || Day8(d->FieldByName(S("ArrivalDate"))) != arrival)
            continue;
        if (DateString.isEmpty())
            DateString = arrival;
        const bool guest = d->FieldByName(S("GuestNumber"))->AsInteger() != 0;
        Adults += d->FieldByName(guest ? S("Adults") : S("rlAdults"))->AsInteger();
        Children1 += d->FieldByName(guest ? S("Children1") : S("rlChildren1"))->AsInteger();
        Children2 += d->FieldByName(guest ? S("Children2") : S("rlChildren2"))->AsInteger();
    }
}

QString TRoomStatusReportForm::GetLastDeparture(int ARoomID)
{
    if (!PrevDepartureQuery) {
        PrevDepartureQuery = std::make_unique<TReservationRoomLineFX>();
        PrevDepartureQuery->SelectForCleaningReportDep();
    }
    TReservationRoomLineFX& q = *PrevDepartureQuery;
    q.Close();
    q.ParamByName(S("RoomNumber")).SetAsInteger(ARoomID);
    q.ParamByName(S("FromDate")).SetAsString(QDateFromDateTime(FromDate()).toString(QStringLiteral("yyyyMMdd")));
    q.Open();
    TDataSet* d = q.ActiveDataset();
    d->First();
    if (d->Eof())
        return {};
    return Day8(d->FieldByName(S("DepartureDate")));
}
