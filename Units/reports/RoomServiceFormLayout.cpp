// The room-service list's layout: A4 portrait; the criteria lines, hotels and title in the
// page header with the column headings; one line per arrangement line and guest with a
// line to tick and the note lines under it; groups per date (totals of pax and pieces),
// hotel and master room; the grand total and the page count.
#include "Units/reports/RoomServiceFormUnit_W10.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/MiscSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double PageMargin = 8;
constexpr double FontSize = 7.5;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 27.252;
constexpr double HeadingTop = HeaderHeight - RowHeight - 1;
constexpr double MasterRoomHeight = 4.022;
constexpr double MasterRoomTextHeight = 3.969;
constexpr double MasterRoomLineTop = 2.381;
constexpr double InfoWidth = 60;
constexpr double NoteLeft = 14;
constexpr double NoteWidth = 160;

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

struct TColumn {
    const char* Heading;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

constexpr TColumn Columns[] = {
    {"Room", "RoomNumber", 0, 12, L},      {"Name", "GuestName", 13, 34, L},   {"Company/Agency/Agent", "CompanyName", 48, 30.8, L},
    {"St", "Status", 79, 5, L},            {"Ref. no.", "ReferenceNumber", 85, 16, L}, {"Pax", "Pax", 102, 8, Rt},
    {"Date", "Dato", 112, 10, L},          {"Time", "Time", 123, 10, L},       {"Pcs", "Pieces", 134, 8, Rt},
    {"Arrangement", "WareText", 144, 34, L}, {"Served", nullptr, 179, 13, L},
};
constexpr int PaxColumn = 5, PiecesColumn = 8;

// "C", "P", "G", "W", "T", "I", "O", "X", "N" for the statuses 0..8; others as they are.
QString StatusText(const QString& AStatus)
{
    static const char Letters[] = "CPGWTIOXN";
    bool ok = false;
    const int status = AStatus.trimmed().toInt(&ok);
    if (ok && status >= 0 && status < int(sizeof(Letters)) - 1)
        return QString(QLatin1Char(Letters[status]));
    return AStatus;
}

}   // namespace

void TRoomServiceForm::BuildLayout()
{
    if (FReport)
        return;
    ppDBPipeline3 = std::make_unique<TppDBPipeline>(FArrangementLineFX->Client(), S("ppDBPipeline3"));
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(S("ppReportRoomService"));
    r.SetDataPipeline(ppDBPipeline3.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poPortrait);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    // Header: the criteria lines at the left (the types may take two lines), hotels and
    // system information at the right, the title, the headings.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    const double criteriaWidth = width - InfoWidth - 2;
    TppLabel& departments = header.AddLabel(QString(), 0, 0, criteriaWidth);
    departments.SetName(S("lblDepartments"));
    departments.OnGetText = [this](QString& AText) { AText = DepartmentsLine(); };
    TppMemo& types = header.AddMemo({}, 0, RowHeight, criteriaWidth, 2 * RowHeight);
    types.SetName(S("lblTypes"));
    types.SetStretch(false);
    types.OnGetMemo = [this](QStringList& ALines) { ALines = QStringList{TypesLine()}; };
    TppLabel& includes = header.AddLabel(QString(), 0, 3 * RowHeight, criteriaWidth);
    includes.SetName(S("lblIncludes"));
    includes.OnGetText = [this](QString& AText) { AText = IncludesLine(); };
    TppLabel& hotel = header.AddLabel(QString(), width - InfoWidth, 0, InfoWidth, Rt);
    hotel.SetName(S("lblHotelName"));
    hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
    TppLabel& sysInfo = header.AddLabel(QString(), width - InfoWidth, RowHeight, InfoWidth, Rt);
    sysInfo.SetName(S("lblSysInfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
    TppLabel& title = header.AddLabel(QString(), 0, 4 * RowHeight + 0.5, width, TppTextAlignment::taCentered);
    title.SetName(S("lblTitle"));
    title.Font().Size = 11;
    title.Font().Bold = true;
    title.SetHeight(5.5);
    title.OnGetText = [this](QString& AText) { AText = TitleText(); };
    for (const TColumn& c : Columns)
        header.AddLabel(tr(c.Heading), c.Left, HeadingTop, c.Width, c.Alignment).Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 0.5, width);
    const bool always = THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport);
    header.BeforePrint = [this, always] {
        const bool hide = !always && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    // The line, the line to tick and the notes under it.
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight + RowHeight + 0.5);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        if (!c.Field) {
            detail.AddHLine(c.Left, RowHeight - 0.8, c.Width, 0.5);
            continue;
        }
        const QString field = S(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(S("ppdbt") + field);
        // A room's name, a guest's, a company's or a ware's too long for its column wraps.
        for (const char* wrapped : {"RoomNumber", "GuestName", "CompanyName", "WareText"})
            if (field == QLatin1String(wrapped))
                t.SetWordWrap(true);
        if (field == QLatin1String("Status")) {
            t.OnGetText = [](QString& AText) { AText = StatusText(AText); };
        } else if (field == QLatin1String("ReferenceNumber")) {
            t.OnGetText = [this](QString& AText) {
                const int guest = Field("GuestNumber").toInt();
                if (guest > 0)
                    AText += S("/") + QString::number(guest);
            };
        } else if (field == QLatin1String("Dato")) {
            t.OnGetText = [](QString& AText) {
                const QString day = AText.trimmed();
                TDateTime date;
                AText = day.size() >= 8 && TryEncodeDate(day.left(4).toInt(), day.mid(4, 2).toInt(), day.mid(6, 2).toInt(), date)
                            ? FormatDateTime(S("dd/mm"), date)
                            : QString();
            };
        }
    }
    TppRegion& notes = detail.AddRegion(NoteLeft, RowHeight + 0.25, NoteWidth, RowHeight);
    notes.SetName(S("ppRegionNotes"));
    TppMemo& memo = notes.AddMemo({}, 0, 0, NoteWidth, RowHeight);
    memo.SetName(S("ppMemoNotes"));
    memo.OnGetMemo = [this](QStringList& ALines) { ALines = NoteLines(); };
    detail.BeforePrint = [this, &notes] { notes.SetVisible(!NoteLines().isEmpty()); };

    // Groups: the date, the hotel, the master room.
    FDateGroup = &r.AddGroup(S("Dato"));
    TppBand& dateFooter = FDateGroup->Footer();
    dateFooter.SetHeight(RowHeight + 2);
    dateFooter.AddHLine(Columns[PaxColumn].Left, 0.5, Columns[PiecesColumn].Left + Columns[PiecesColumn].Width - Columns[PaxColumn].Left);
    dateFooter.AddLabel(tr("Total:"), Columns[3].Left, 1, 16).Font().Bold = true;
    for (const int column : {PaxColumn, PiecesColumn}) {
        const TColumn& c = Columns[column];
        TppDBCalc& sum = dateFooter.AddDBCalc(S(c.Field), c.Left - 4, 1, c.Width + 4, TppCalcType::dcSum, Rt);
        sum.SetName(S("ppDBCalcDate") + S(c.Field));
        sum.SetResetGroup(FDateGroup);
        sum.Font().Bold = true;
    }
    FHotelGroup = &r.AddGroup(S("HotelName"));
    FHotelGroup->SetKeepTogether(true);
    TppBand& hotelHeader = FHotelGroup->Header();
    hotelHeader.SetHeight(RowHeight + 1);
    TppDBText& hotelName = hotelHeader.AddDBText(S("HotelName"), 0, 0.5, 100);
    hotelName.SetName(S("ppdbtHotelName"));
    hotelName.Font().Bold = true;
    FMasterRoomGroup = &r.AddGroup(S("MasterRoomNumber"));
    FMasterRoomGroup->SetKeepTogether(true);
    TppBand& masterHeader = FMasterRoomGroup->Header();
    masterHeader.SetHeight(MasterRoomHeight + MasterRoomLineTop);
    TppLabel& master = masterHeader.AddLabel(QString(), 0, 0, 30);
    master.SetName(S("lblMasterRoom"));
    master.SetHeight(MasterRoomTextHeight);
    master.OnGetText = [this](QString& AText) { AText = FMasterRoomName.isEmpty() ? tr("Master room") : FMasterRoomName; };
    TppDBText& masterNumber = masterHeader.AddDBText(S("MasterRoomNumber"), 31, 0, 20);
    masterNumber.SetName(S("ppdbtMasterRoomNumber"));
    masterNumber.Font().Bold = true;
    masterHeader.AddHLine(0, MasterRoomLineTop + 1.5, 60, 0.5);
    FMasterRoomGroup->Footer().SetHeight(1);

    // Summary and page footer.
    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 2);
    summary.AddLabel(tr("Grand total:"), Columns[3].Left, 1, 18).Font().Bold = true;
    for (const int column : {PaxColumn, PiecesColumn}) {
        const TColumn& c = Columns[column];
        TppDBCalc& sum = summary.AddDBCalc(S(c.Field), c.Left - 4, 1, c.Width + 4, TppCalcType::dcSum, Rt);
        sum.SetName(S("ppDBCalcGrand") + S(c.Field));
        sum.Font().Bold = true;
    }
    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1, width, TppTextAlignment::taCentered);
    page.SetName(S("ppSystemVariablePage"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));
}

void TRoomServiceForm::ApplyRunChoices()
{
    TppReport& r = *FReport;
    const bool perDay = sbArrangementPerDay->isChecked();
    FDateGroup->SetNewPage(perDay);
    FDateGroup->SetResetPageNo(perDay);
    const bool byHotel = !cbGroupByHotel->isHidden() && cbGroupByHotel->isChecked();
    FHotelGroup->SetNewPage(byHotel && sbPagePerHotel->isChecked());
    FHotelGroup->Header().SetVisible(byHotel);
    const bool masterShown = !cbShowBeds->isHidden() && rbSortRoom->isChecked();
    TppBand& masterHeader = FMasterRoomGroup->Header();
    TppBand& masterFooter = FMasterRoomGroup->Footer();
    const auto subRoom = [this] { return Field("SubRoomNumber").trimmed() != QLatin1String("-1"); };
    masterHeader.BeforePrint = [&masterHeader, masterShown, subRoom] { masterHeader.SetVisible(masterShown && subRoom()); };
    masterFooter.BeforePrint = [&masterFooter, masterShown, subRoom] { masterFooter.SetVisible(masterShown && subRoom()); };
    r.Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
}
