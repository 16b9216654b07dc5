// The early-departure and prolonged-stay list: A4 portrait; the type, status and owner
// criteria, the hotels, the system information and the title above the column captions; a
// group per recorded date (a page each with "Page per day"); the sums of rooms and persons
// and the page count in the page footer.
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/frontoffice_lists/EarlyPayoutUnit_W10.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>

using RoomListReportParts::Find;
using RoomListReportParts::TColumn;

namespace {

constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeadingTop = 26;
constexpr double HeaderHeight = 34.925;
using A = TppTextAlignment;

const TColumn Columns[] = {
    {"Room", "Room", "No.", "Room", 0, 14},
    {"RoomType", "Type", "", "RoomType", 14, 16},
    {"Status", "S", "T", "Status", 30, 5},
    {"FullName", "Name", "", "FullName", 35, 60},
    {"ReferenceNumber", "Ref.No.", "", "ReferenceNumber", 96, 18, A::taRightJustified},
    {"SystemDateTime", "Departure date", "", "SystemDateTime", 118, 36},
    {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 156, 12, A::taRightJustified},
    {"Pax", "Pax", "", "Pax", 170, 12, A::taRightJustified},
};

}   // namespace

void TEarlyPayout::BuildLayout()
{
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("pplReservations"));
    FReport = NewListLayout(QStringLiteral("ppReportEarly"), FPipeline.get(), FontSize, [this] { return TitleText(); });
    TppReport& r = *FReport;
    const double width = r.PrintableWidth();
    const auto field = [this](const char* AName) { return FPipeline->DataSet()->FieldByName(QString::fromLatin1(AName)); };

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, 9, 120, RowHeight, {
        {"ppCriteria1", [this] { return GetTypeText(); }},
        {"ppCriteria2", [this] { return GetStatusText(); }},
        {"ppCriteria3", [this] { return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text(); }}});
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    for (const TColumn& c : Columns) {
        for (const auto& [text, row] : {std::pair{c.Header1, 0}, std::pair{c.Header2, 1}}) {
            if (!*text)
                continue;
            TppLabel& h = header.AddLabel(tr(text), c.Left, HeadingTop + row * RowHeight, c.Width, c.Alignment);
            h.SetName(QStringLiteral("lbl") + QString::fromLatin1(c.Name) + (row ? QStringLiteral("2") : QString()));
            h.Font().Bold = true;
        }
        d.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, c.Width, c.Alignment).SetName(QString::fromLatin1(c.Name));
    }
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));
    // A status that is not a number counts as 0.
    Find<TppDBText>(d, QStringLiteral("Status")).OnGetText = [](QString& t) {
        t = RoomListReportParts::StatusLetter(t.trimmed().toInt());
    };
    Find<TppDBText>(d, QStringLiteral("SystemDateTime")).OnGetText = [field](QString& t) {
        const TDateTime at = field("SystemDateTime")->AsDateTime();
        t = DateToStr(at) + QLatin1Char(' ') + TimeToStr(at);
    };
    Find<TppDBText>(d, QStringLiteral("NumberOfRooms")).OnGetText = [](QString& t) {
        if (t.trimmed().toInt() == 0)
            t.clear();
    };
    d.AddMemo({}, Columns[3].Left, RowHeight, 100, 0).SetName(QStringLiteral("mmExtraLines"));

    TppGroup& day = r.AddGroup(QStringLiteral("GroupDate"));
    day.SetKeepTogether(true);
    day.Header().SetHeight(0);
    day.Footer().SetHeight(0);
    FDayGroup = &day;

    TppBand& footer = r.Footer();
    footer.SetHeight(2 * RowHeight + 2);
    footer.AddHLine(Columns[6].Left, 0.3, Columns[7].Left + Columns[7].Width - Columns[6].Left, 0.25);
    for (const TColumn* c : {&Columns[6], &Columns[7]}) {
        TppDBCalc& sum = footer.AddDBCalc(QString::fromLatin1(c->Field), c->Left, 0.8, c->Width);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(c->Name));
    }
    footer.AddHLine(0, RowHeight + 1.2, width);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, RowHeight + 1.7, width, A::taRightJustified);
    page.SetName(QStringLiteral("lblPageID"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));

    // The title of a page per day names the page's date: the first page of a pass starts
    // before the run has reached its first row, every later one at the row it begins with.
    // Told by the pass's own page count, so that the report asks for no second pass of its own.
    r.OnStartPage = [this, &r, field] { FPageDay = r.AbsolutePageNo() == 1 ? FFirstDay : field("SystemDateTime")->AsDateTime(); };
    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    header.BeforePrint = [this, &r, &header] {
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };
}
