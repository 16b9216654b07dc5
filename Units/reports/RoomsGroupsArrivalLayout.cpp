// The group arrivals' layout: A4 portrait; the title, hotels, system information and the
// type, status and owner criteria above the headings; a group per arrival date (with "Page
// per day") and a block per reservation kept together, its main note above and its notes
// below the room lines; the page's rooms and persons in the page footer.
#include "Units/reports/RoomsGroupsArrival.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/lists/GroupsList.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QSpinBox>

using RoomListReportParts::Find;
using RoomListReportParts::TColumn;

namespace {

constexpr double PageMargin = 10;
constexpr double FontSize = 7.5;
constexpr double RowHeight = 3.8;
constexpr double HeadingTop = 22;
constexpr double HeaderHeight = 30.692;
constexpr double NoteLeft = 18, NoteWidth = 170;
// What a wrapped text keeps free before the next column (mm).
constexpr double ColumnGap = 0.5;
using A = TppTextAlignment;

const TColumn Columns[] = {
    {"RoomType", "Room", "type", "RoomType", 0, 14},
    {"BookingStatus", "S", "T", "BookingStatus", 14, 4},
    {"ArrName", "Guestname", "", "ArrName", 18, 40},
    {"CountryCode1", "Country", "Code", "CountryCode1", 58, 12},
    {"ReferenceNumber", "Ref. no.", "", "ReferenceNumber", 70, 15},
    {"ArrivalDate", "Arrival", "Date", "ArrivalDate", 86, 10},
    {"ArrivalTime", "", "Time", "ArrivalTime", 96, 9},
    {"DepartureDate", "Dept.", "Date", "DepartureDate", 105, 10},
    {"Days", "Days", "", "DepartureDate", 115, 8, A::taRightJustified},
    {"NumberOfRooms", "Pcs", "", "NumberOfRooms", 123, 8, A::taRightJustified},
    {"Pax", "Pax", "", "Pax", 131, 8, A::taRightJustified},
    {"Product", "Product", "", "Product", 141, 23},
    {"Company", "Company", "Agency", "Company", 164, 20},
    {"NameList", "N", "L", "NameList", 185, 5},
};

QDate Day8(const QString& AText) { return QDate::fromString(AText.trimmed(), QStringLiteral("yyyyMMdd")); }

// "dd" and "MM" with the locale's date separator.
QString DayMonth(const QString& AYmd)
{
    const QDate day = Day8(AYmd);
    return day.isValid() ? FormatDateTime(QStringLiteral("dd/mm"), DateTimeFromQDate(day)) : QString();
}

}   // namespace

void TGroupListForm::BuildLayout()
{
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(QStringLiteral("ppReport1"));
    r.SetDataPipeline(FPipeline.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poPortrait);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();
    const auto field = [this](const char* AName) { return FList->FieldByName(QString::fromLatin1(AName)); };

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TppLabel& title = header.AddLabel(QString(), 0, 0, 110);
    title.SetName(QStringLiteral("lblTitle"));
    title.Font().Size = 13;
    title.Font().Bold = true;
    title.SetHeight(7);
    title.OnGetText = [this](QString& AText) { AText = TitleText(); };
    TppLabel& hotel = header.AddLabel(QString(), width - 80, 0, 80, A::taRightJustified);
    hotel.SetName(QStringLiteral("lblHotelName"));
    hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
    TppLabel& sysInfo = header.AddLabel(QString(), width - 80, 4.5, 80, A::taRightJustified);
    sysInfo.SetName(QStringLiteral("lblSysInfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
    ListLayoutParts::AddTextLines(header, 8, 150, 4, {
        {"lblTypeCriteria", [this] { return GetTypeText(); }},
        {"lblStatusCriteria", [this] { return GetStatusText(); }},
        {"lblOwnerCriteria", [this] { return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text(); }}});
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
    header.AddHLine(0, HeaderHeight - 1, width).SetName(QStringLiteral("lnHeader"));
    Find<TppDBText>(d, QStringLiteral("BookingStatus")).OnGetText = [](QString& t) {
        // An empty status counts as confirmed.
        t = RoomListReportParts::StatusLetter(t.trimmed().toInt());
    };
    for (const char* date : {"ArrivalDate", "DepartureDate"})
        Find<TppDBText>(d, QString::fromLatin1(date)).OnGetText = [](QString& t) { t = DayMonth(t); };
    Find<TppDBText>(d, QStringLiteral("Days")).OnGetText = [field](QString& t) {
        const QDate arrival = Day8(field("ArrivalDate")->AsString()), departure = Day8(field("DepartureDate")->AsString());
        t = arrival.isValid() && departure.isValid() ? QString::number(arrival.daysTo(departure)) : QString();
    };
    Find<TppDBText>(d, QStringLiteral("NameList")).OnGetText = [field](QString& t) {
        t = field("NameList")->AsInteger() == 1 ? QStringLiteral("Y") : QStringLiteral("N");
    };
    // Long names wrap a little short of the next column rather than being cut at it or
    // running into it; the extra lines below move down with them.
    for (const char* name : {"ArrName", "Product", "Company"}) {
        auto& text = Find<TppDBText>(d, QString::fromLatin1(name));
        text.SetWordWrap(true);
        text.SetWidth(text.Width() - ColumnGap);
    }
    d.AddMemo({}, NoteLeft, RowHeight, NoteWidth, 0).SetName(QStringLiteral("mmExtraLines"));

    // A page per arrival date with "Page per day" (the group list fills GroupID then).
    TppGroup& dayGroup = r.AddGroup(QStringLiteral("GroupID"));
    dayGroup.SetNewPage(true);
    TppGroup& block = r.AddGroup(QStringLiteral("ReferenceNumber"));
    block.SetKeepTogether(true);
    TppBand& bh = block.Header();
    bh.SetHeight(0.5);
    auto& mainNote = bh.AddMemo({}, NoteLeft, 0.5, NoteWidth, 0);
    mainNote.SetName(QStringLiteral("mmMainNote"));
    mainNote.Font().Bold = true;
    bh.BeforePrint = [this, field, &mainNote] {
        QString note1, note2, note3;
        const bool show = cbShowMainNote->isChecked() && !cbShowMainNote->isHidden() &&
                          TReservationNoteFX::GetAllNote(field("ReferenceNumber")->AsInteger(), 0, note1, note2, note3, -1) &&
                          !note1.trimmed().isEmpty();
        mainNote.SetLines(show ? QStringList{note1.trimmed()} : QStringList());
        mainNote.SetVisible(show);
    };
    TppBand& bf = block.Footer();
    bf.SetHeight(1.5);
    const char* const notes[] = {"ReceptionNote", "ArrangementNote", "SalesNote"};
    for (const char* note : notes) {
        auto& memo = bf.AddDBMemo(QString::fromLatin1(note), NoteLeft, 0, NoteWidth, 0);
        memo.SetName(QStringLiteral("mm") + QString::fromLatin1(note));
        memo.Font().Italic = true;
    }
    bf.AddHLine(0, 1, width, 0.25).SetName(QStringLiteral("lnBlock"));
    bf.BeforePrint = [this, field, &bf, notes] {
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
        for (int i = 0; i < 3; ++i)
            Find<TppDBMemo>(bf, QStringLiteral("mm") + QString::fromLatin1(notes[i]))
                .SetVisible(toggles[i]->isChecked() && !field(notes[i])->AsString().trimmed().isEmpty());
    };

    // The page footer: the page's rooms and persons, then the page count.
    TppBand& footer = r.Footer();
    footer.SetHeight(2 * RowHeight + 2);
    footer.AddHLine(Columns[9].Left, 0.3, 2 * 8, 0.25);
    footer.AddLabel(tr("Total"), Columns[7].Left, 0.8, 16).SetName(QStringLiteral("lblTotal"));
    for (const TColumn* c : {&Columns[9], &Columns[10]}) {
        TppDBCalc& sum = footer.AddDBCalc(QString::fromLatin1(c->Field), c->Left, 0.8, c->Width);
        sum.SetName(QStringLiteral("sum") + QString::fromLatin1(c->Name));
        sum.SetResetType(TppResetType::rtPage);
    }
    footer.AddHLine(0, RowHeight + 1.2, width);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, RowHeight + 1.7, width, A::taRightJustified);
    page.SetName(QStringLiteral("lblPageInfo"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));

    // The day of a page for its title: the first page of a pass starts before the run has
    // reached its first row, every later one at the row it begins with. Told by the pass's
    // own page count, so that the report asks for no second pass of its own.
    r.OnStartPage = [this, &r, field] { FPageDay = r.AbsolutePageNo() == 1 ? FFirstDay : field("ArrivalDate")->AsString(); };

    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    header.BeforePrint = [this, &r, &header] {
        const bool hide = IsExcelFormat() &&
                          !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, RoomListReportParts::LoginHotel()) &&
                          r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };
}

void TGroupListForm::ApplyLayoutOptions()
{
    TppReport& r = *FReport;
    if (auto* memo = dynamic_cast<TppMemo*>(r.Detail().FindComponent(QStringLiteral("mmExtraLines"))))
        memo->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    const bool country = cbShowCountryCode->isChecked();
    for (const char* name : {"lblCountryCode1", "lblCountryCode12"})
        Find<TppLabel>(r.Header(), QString::fromLatin1(name)).SetVisible(country);
    Find<TppDBText>(r.Detail(), QStringLiteral("CountryCode1")).SetVisible(country);
}
