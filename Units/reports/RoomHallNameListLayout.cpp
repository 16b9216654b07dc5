// The layout of the room/hall name list, built in code: A4 landscape, the criteria and title
// in the header, a group per course product with the product, week, instructors and halls,
// a row per person with the room and the hall booking, the notes under it, the sums of pax
// and days per product.
#include "Units/reports/RoomHallNameList.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/reports/RoomListReportParts.h"

#include <QCheckBox>
#include <QColor>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 24;
constexpr double CriteriaTop = 12;
constexpr double HotelWidth = 90;
constexpr double NoteHeight = 4.5;
// The note frames start under the name column.
constexpr double ColumnsNoteLeft = 17;

constexpr auto L = TppTextAlignment::taLeftJustified;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// What a column prints: a field as it is, a day and month, or the status's first letter.
enum class TShow { Nothing, Field, DayMonth, StatusLetter };

struct TColumn {
    const char* Caption;
    const char* Field;
    TShow Show;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};
constexpr TColumn Columns[] = {
    {"Reference", "ReferenceNumber", TShow::Field, 0, 16, L},
    {"Name", "NameToPrint", TShow::Field, 17, 50, L},
    {"Arrival", "RoomArrivalDate", TShow::DayMonth, 68, 10, L},
    {"Departure", "RoomDepartureDate", TShow::DayMonth, 79, 14, L},
    {"Room", "RoomNumber", TShow::Field, 94, 12, L},
    {"Pax", "Pax", TShow::Field, 107, 8, Rt},
    {"No", nullptr, TShow::Nothing, 117, 7, L},
    {"Type", "RoomType", TShow::Field, 125, 12, L},
    {"S", "BookingStatus", TShow::StatusLetter, 138, 4, L},
    {"T", nullptr, TShow::Nothing, 143, 4, L},
    {"Arrival", "HallArrivalDate", TShow::DayMonth, 148, 10, L},
    {"Departure", "HallDepartureDate", TShow::DayMonth, 159, 14, L},
    {"Hall", "ConferenceRoomType", TShow::Field, 174, 16, L},
    {"Type", nullptr, TShow::Nothing, 191, 12, L},
    {"Title", "Title", TShow::Field, 204, 14, L},
    {"Name", nullptr, TShow::Nothing, 219, 14, L},
    {"Company", "CompanyName", TShow::Field, 234, 32, L},
    {"Days", "NumberOfDays", TShow::Field, 267, 10, Rt},
};
constexpr const TColumn& ColPax = Columns[5];
constexpr const TColumn& ColDays = Columns[17];

// "dd" and "MM" with the locale's date separator; nothing for an empty date.
QString DayMonth(const QString& ADate8)
{
    if (ADate8.trimmed().isEmpty())
        return QString();
    return FormatDateTime(QStringLiteral("dd/mm"), TString::ToDateTime(ADate8));
}

}   // namespace

void TRoomHallNameList::BuildLayout()
{
    if (FReport)
        return;
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(S("ppReportRoomHallNameList"));
    r.SetDataPipeline(ppDBPipeline1.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(LayoutMargin, LayoutMargin, LayoutMargin, LayoutMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(
        header, width, {width - HotelWidth, HotelWidth},
        [this] { return tr("Room/Hall name list %1 - %2").arg(DateToStr(FromDate()), DateToStr(ToDate())); },
        [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& types = header.AddLabel(QString(), 0, CriteriaTop, width - HotelWidth);
    types.SetName(S("lblTypeCriteria"));
    types.SetWordWrap(true);
    types.OnGetText = [this](QString& AText) { AText = GetTypeText(); };
    TppLabel& statuses = header.AddLabel(QString(), 0, CriteriaTop + RowHeight, width - HotelWidth);
    statuses.SetName(S("lblStatusCriteria"));
    statuses.SetWordWrap(true);
    statuses.OnGetText = [this](QString& AText) { AText = GetStatusText(); };

    TppGroup& group = r.AddGroup(S("ProductGroup"));
    FProductGroup = &group;
    group.SetKeepTogether(true);
    TppBand& head = group.Header();
    head.SetPrintHeight(TppPrintHeight::phDynamic);
    head.SetHeight(3 * RowHeight + 2 * RowHeight + 2);
    TppMemo& product = head.AddMemo({}, 0, 1, width, 2 * RowHeight);
    product.SetName(S("ppMemoProduct"));
    product.Font().Bold = true;
    product.OnGetMemo = [this](QStringList& ALines) { ALines = ProductMemo(); };
    TppMemo& instructors = head.AddMemo({}, 0, 1 + 2 * RowHeight, width, RowHeight);
    instructors.SetName(S("ppMemoInstructor"));
    instructors.OnGetMemo = [this](QStringList& ALines) { ALines = QStringList{InstructorMemo()}; };
    const double captionTop = 1 + 3 * RowHeight + 1;
    for (const TColumn& c : Columns)
        head.AddLabel(tr(c.Caption), c.Left, captionTop, c.Width, c.Alignment).Font().Bold = true;
    head.AddHLine(0, captionTop + RowHeight + 0.5, width);

    TppBand& detail = r.Detail();
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    detail.SetHeight(RowHeight + 3 * (NoteHeight + 1));
    for (const TColumn& c : Columns) {
        if (c.Show == TShow::Nothing)
            continue;
        const QString field = S(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(S("ppDBText") + field);
        if (c.Show == TShow::DayMonth)
            t.OnGetText = [this, field](QString& AText) { AText = DayMonth(Fcl->FieldByName(field)->AsString()); };
        else if (c.Show == TShow::StatusLetter)
            t.OnGetText = [this, field](QString& AText) {
                AText = RoomListReportParts::StatusLetter(StrToIntDef(Fcl->FieldByName(field)->AsString().trimmed(), -1));
            };
    }
    const struct {
        TppRegion** Region;
        const char* Field;
    } notes[] = {{&FReceptionRegion, "ReceptionNote"}, {&FArrangementRegion, "ArrangementNote"}, {&FSalesRegion, "SalesNote"}};
    double top = RowHeight + 0.5;
    for (const auto& n : notes) {
        TppRegion& region = detail.AddRegion(ColumnsNoteLeft, top, width - ColumnsNoteLeft, NoteHeight + 0.5);
        region.SetName(S("ppRegion") + S(n.Field));
        region.SetPenColor(QColor(Qt::black));
        TppDBMemo& memo = region.AddDBMemo(S(n.Field), 1, 0.25, width - ColumnsNoteLeft - 2, NoteHeight);
        memo.SetName(S("ppDBMemo") + S(n.Field));
        *n.Region = &region;
        top += NoteHeight + 1;
    }
    // A note prints in its frame only when asked for and not empty.
    detail.BeforePrint = [this] {
        const std::pair<TppRegion*, std::pair<QCheckBox*, const char*>> regions[] = {
            {FReceptionRegion, {cbReceptionNote, "ReceptionNote"}},
            {FArrangementRegion, {cbArrangementNotes, "ArrangementNote"}},
            {FSalesRegion, {cbSalesNotes, "SalesNote"}}};
        for (const auto& [region, toggle] : regions)
            region->SetVisible(toggle.first->isChecked() && !Fcl->FieldByName(S(toggle.second))->AsString().trimmed().isEmpty());
    };

    TppBand& footer = group.Footer();
    footer.SetHeight(RowHeight + 2);
    footer.AddHLine(ColPax.Left, 0.5, width - ColPax.Left);
    for (const TColumn* c : {&ColPax, &ColDays}) {
        TppDBCalc& sum = footer.AddDBCalc(S(c->Field), c->Left, 1.5, c->Width, TppCalcType::dcSum);
        sum.SetName(S("ppDBCalc") + S(c->Field));
        sum.SetResetGroup(&group);
        sum.Font().Bold = true;
    }
    AddPageFooter(r, RowHeight, true);
}
