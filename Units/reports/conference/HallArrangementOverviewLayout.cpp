// The hall and arrangement overview's layout, A4 portrait over the hall rows:
// a group per day with its title, a group per reservation with its name, reference, contact
// and notes, a detail row per hall with its set-up and, below it, the arrangement lines of
// that hall (or of no hall) on that day, the AV group's lines in a column of their own.
#include "Units/reports/conference/HallArrangementOverview_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/conference/ArrangementWareLists.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QColor>
#include <QPushButton>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double FontSize = 9;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 4.5;
constexpr double HeaderHeight = 18;
constexpr double NoteHeight = 5.5;
constexpr double CaptionWidth = 32;
// The detail's hall columns and the lines' columns (mm).
constexpr double HallNumberLeft = 0, HallNumberWidth = 14;
constexpr double HallTypeLeft = 16, HallTypeWidth = 40;
constexpr double HallNameLeft = 58, HallNameWidth = 70;
constexpr double TableSetupLeft = 130, TableSetupWidth = 60;
constexpr double LinesIndent = 10;
constexpr double FromLeft = LinesIndent, TimeWidth = 12;
constexpr double ToLeft = FromLeft + TimeWidth + 2;
constexpr double PiecesLeft = ToLeft + TimeWidth + 2, PiecesWidth = 12;
constexpr double ArrangementLeft = PiecesLeft + PiecesWidth + 4, ArrangementWidth = 62;
constexpr double AVLeft = ArrangementLeft + ArrangementWidth + 2, AVWidth = 62;

}   // namespace

struct THallArrangementOverviewFrom::TLayout {
    std::unique_ptr<TppReport> Report;
    TppGroup *Day = nullptr, *Reservation = nullptr;
    TppRegion *ReceptionNote = nullptr, *ArrangementNote = nullptr, *SalesNote = nullptr, *TableSetupNote = nullptr;
    TppLabel* ToCaption = nullptr;
    TppDBText* DepartureTime = nullptr;
    TppDBMemo* LineNote = nullptr;
    // The page head's criteria and hotels, taken from the window once per run: every page
    // prints them, and they do not change while the report runs.
    QString TypeText, StatusText, AVText, HotelText;
};

THallArrangementOverviewFrom::THallArrangementOverviewFrom(QWidget* AOwner, const QString& AReportName)
    : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setObjectName(S("HallArrangementOverview"));
    FUseTime = THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement);
    BuildControls();
    FWareLists = new TArrangementWareLists(
        this,
        {clWareGroup, clWare, cxcbWareType, btnWareGroupsAll, btnWareGroupsNone, spdbtnWareGroupsABC, spdbtnWareGroupsNo, btnWareAll,
         btnWareNone, spdbtnWareABC, spdbtnWareNo},
        [this] { return CheckedHotelNumbers(); }, FWareTypes, true);
    rcblHotel->OnClickCheck = [this](TCheckListBox&, int) { HotelsChanged(); };
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline1"));
    ppDBPipeline2 = std::make_unique<TppDBPipeline>(nullptr, S("ppDBPipeline2"));
    BuildLayout();
}

THallArrangementOverviewFrom::~THallArrangementOverviewFrom()
{
    ppDBPipeline1->SetDataSet(nullptr);
    ppDBPipeline2->SetDataSet(nullptr);
}

TppReport* THallArrangementOverviewFrom::ppReportHallArrangementOverview() const { return FLayout->Report.get(); }

void THallArrangementOverviewFrom::BuildLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    r.SetName(S("ppReportHallArrangementOverview"));
    r.SetDataPipeline(ppDBPipeline1.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetMargins(LayoutMargin, LayoutMargin, LayoutMargin, LayoutMargin);
    TppFont font;
    font.Name = S("Arial");
    font.Size = FontSize;
    r.SetDefaultFont(font);
    // No second pass asked for: the footer's "of m" is a page-count text the engine finishes
    // once the count is known, and nothing else here reads ahead, so the first pass's pages
    // are the report's (kept in the page store within its memory bound, as a second pass's).
    const double width = r.PrintableWidth();
    const auto named = [](auto& AComponent, const char* AName) -> decltype(AComponent) {
        AComponent.SetName(S(AName));
        return AComponent;
    };

    // --- header: the criteria, hotels and system line
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    // The type and status texts take the whole width: they list up to nine captions.
    TppLabel& criteria1 = named(header.AddLabel(QString(), 0, 0.5, width), "pplblCriteria1");
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& t) { t = FLayout->TypeText; };
    TppLabel& criteria2 = named(header.AddLabel(QString(), 0, 4.5, width), "pplblCriteria2");
    criteria2.SetWordWrap(true);
    criteria2.OnGetText = [this](QString& t) { t = FLayout->StatusText; };
    TppLabel& criteria3 = named(header.AddLabel(QString(), 0, 8.5, width - 82), "pplblCriteria3");
    criteria3.SetWordWrap(true);
    criteria3.OnGetText = [this](QString& t) { t = FLayout->AVText; };
    named(header.AddLabel(QString(), width - 80, 8.5, 80, TppTextAlignment::taRightJustified), "pplblHotelName").OnGetText =
        [this](QString& t) { t = FLayout->HotelText; };
    named(header.AddLabel(QString(), width - 80, 12.5, 80, TppTextAlignment::taRightJustified), "pplblSysInfo").OnGetText =
        [](QString& t) { t = GetSystemInfoText(); };
    header.BeforePrint = [this, &r] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && r.PageNo() > 1;
        r.Header().SetHeight(hide ? 0 : HeaderHeight);
        r.Header().SetVisible(!hide);
    };

    // --- the day: its title between two lines
    l.Day = &r.AddGroup(S("DateStamp"));
    TppBand& day = l.Day->Header();
    day.SetHeight(9);
    day.AddHLine(0, 0.5, width);
    TppLabel& title = named(day.AddLabel(QString(), 0, 1.5, width, TppTextAlignment::taCentered), "ppLblTitle");
    title.Font().Size = TitleFontSize;
    title.Font().Bold = true;
    title.SetHeight(5.5);
    title.OnGetText = [this](QString& t) {
        t = tr("Hall/Arr. overview for %1").arg(DateToStr(TString::ToDateTime(FRowFields->Get("DateStamp")->AsString().left(8))));
    };
    day.AddHLine(0, 7.5, width);

    // --- the reservation: name, reference, contact and three notes
    l.Reservation = &r.AddGroup(S("ReferenceNumber"));
    l.Reservation->SetKeepTogether(true);
    l.Reservation->SetReprintOnSubsequentPage(false);
    TppBand& res = l.Reservation->Header();
    res.SetHeight(3 * RowHeight + 3 * NoteHeight + 1);
    const auto captioned = [&](const QString& ACaption, const char* AField, double ATop) {
        res.AddLabel(ACaption, 0, ATop, CaptionWidth).Font().Bold = true;
        named(res.AddDBText(S(AField), CaptionWidth, ATop, width - CaptionWidth), AField);
    };
    captioned(tr("Name:"), "Fullname", 0.5);
    captioned(tr("Reference number:"), "ReferenceNumber", 0.5 + RowHeight);
    captioned(tr("Contact person:"), "NameToPrint", 0.5 + 2 * RowHeight);
    double top = 0.5 + 3 * RowHeight;
    const auto note = [&](const char* AField) {
        TppRegion& region = res.AddRegion(0, top, width, NoteHeight);
        region.SetName(S("rg") + S(AField));
        region.SetPenColor(QColor(Qt::black));
        TppDBMemo& memo = region.AddDBMemo(S(AField), 1, 0.5, width - 2, RowHeight);
        memo.SetName(S("mm") + S(AField));
        memo.SetStretch(true);
        top += NoteHeight;
        return &region;
    };
    l.ReceptionNote = note("ReceptionNote");
    l.ArrangementNote = note("ArrangementNote");
    l.SalesNote = note("SalesNote");
    // The shown notes stack under the contact, each below the one before.
    res.BeforePrint = [this, &res] {
        TLayout& lay = *FLayout;
        double at = 0.5 + 3 * RowHeight;
        const auto show = [this, &at](TppRegion* ARegion, const char* AField, QCheckBox* AToggle) {
            const bool shown = AToggle->isChecked() && !FRowFields->Get(AField)->AsString().trimmed().isEmpty();
            ARegion->SetVisible(shown);
            ARegion->SetHeight(shown ? NoteHeight : 0);
            ARegion->SetTop(at);
            at += shown ? NoteHeight : 0;
        };
        show(lay.ReceptionNote, "ReceptionNote", cbReceptionNote);
        show(lay.ArrangementNote, "ArrangementNote", cbArrangementNotes);
        show(lay.SalesNote, "SalesNote", cbSalesNotes);
        res.SetHeight(at + 0.5);
    };
    TppBand& resFooter = l.Reservation->Footer();
    resFooter.SetHeight(2);
    resFooter.AddHLine(0, 1, width);

    // --- a hall: number, type, name, set-up and its note, then its lines
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight + NoteHeight + 1);
    named(detail.AddDBText(S("ConferenceRoomNumber"), HallNumberLeft, 0, HallNumberWidth), "ConferenceRoomNumber").SetBlankWhenZero(true);
    named(detail.AddDBText(S("ConferenceRoomType"), HallTypeLeft, 0, HallTypeWidth), "ConferenceRoomType");
    named(detail.AddDBText(S("ConferenceRoomName"), HallNameLeft, 0, HallNameWidth), "ConferenceRoomName").Font().Bold = true;
    named(detail.AddDBText(S("TableSetup"), TableSetupLeft, 0, TableSetupWidth), "TableSetup");
    l.TableSetupNote = &detail.AddRegion(LinesIndent, RowHeight, width - LinesIndent, NoteHeight);
    l.TableSetupNote->SetName(S("rgTableSetupNote"));
    l.TableSetupNote->SetPenColor(QColor(Qt::black));
    TppDBMemo& setupNote = l.TableSetupNote->AddDBMemo(S("TableSetupNote"), 1, 0.5, width - LinesIndent - 2, RowHeight);
    setupNote.SetName(S("mmTableSetupNote"));
    TppSubReport& sub = detail.AddSubReport(0, RowHeight + NoteHeight, width);
    sub.SetName(S("ppSubReport1"));
    TppReport& lines = sub.Report();
    lines.SetName(S("ppSubReport1"));
    lines.SetDataPipeline(ppDBPipeline2.get());
    TppBand& captions = lines.Title();
    captions.SetHeight(RowHeight + 0.5);
    const auto caption = [&](const QString& AText, double ALeft, double AWidth, TppTextAlignment AAlign = TppTextAlignment::taLeftJustified) {
        TppLabel& label = captions.AddLabel(AText, ALeft, 0, AWidth, AAlign);
        label.Font().Bold = true;
        return &label;
    };
    caption(tr("From"), FromLeft, TimeWidth);
    l.ToCaption = caption(tr("To"), ToLeft, TimeWidth);
    caption(tr("Pcs."), PiecesLeft, PiecesWidth, TppTextAlignment::taRightJustified);
    caption(tr("Arrangement"), ArrangementLeft, ArrangementWidth);
    caption(tr("AV"), AVLeft, AVWidth);
    TppBand& line = lines.Detail();
    line.SetHeight(2 * RowHeight);
    named(line.AddDBText(S("Time"), FromLeft, 0, TimeWidth), "dbTime");
    l.DepartureTime = &named(line.AddDBText(S("DepartureTime"), ToLeft, 0, TimeWidth), "dbDepartureTime");
    named(line.AddDBText(S("Pieces"), PiecesLeft, 0, PiecesWidth, TppTextAlignment::taRightJustified), "dbPieces");
    const auto isAV = [this] { return FLineFields->Get("WareGroupNumber")->AsInteger() == FAVWareGroupNumber; };
    named(line.AddDBText(S("WareText"), ArrangementLeft, 0, ArrangementWidth), "dbWareText").OnGetText = [isAV](QString& t) {
        if (isAV())
            t.clear();
    };
    named(line.AddDBText(S("WareText"), AVLeft, 0, AVWidth), "dbWareTextAV").OnGetText = [isAV](QString& t) {
        if (!isAV())
            t.clear();
    };
    l.LineNote = &line.AddDBMemo(S("Note"), ArrangementLeft, RowHeight, ArrangementWidth + AVWidth, RowHeight);
    l.LineNote->SetName(S("mmNote"));
    // The lines of the hall row, found by its key.
    ppDBPipeline2->SetRowSource([this] {
        const auto found = FLinesByRow.constFind(RowLineKey());
        return found == FLinesByRow.cend() ? std::vector<TBookmark>() : found.value();
    });
    detail.BeforePrint = [this, &detail, &sub] {
        TLayout& lay = *FLayout;
        const bool shown = cbIncludeTableNote->isChecked() && !FRowFields->Get("TableSetupNote")->AsString().trimmed().isEmpty();
        lay.TableSetupNote->SetVisible(shown);
        lay.TableSetupNote->SetHeight(shown ? NoteHeight : 0);
        // The lines follow right under the hall, or under its set-up note.
        const double lines = RowHeight + (shown ? NoteHeight : 0);
        sub.SetTop(lines);
        detail.SetHeight(lines + 1);
    };

    r.OnStartFirstPass = [this] {
        TLayout& lay = *FLayout;
        lay.TypeText = GetTypeText();
        lay.StatusText = GetStatusText();
        lay.AVText = AVCriteriaText();
        lay.HotelText = GetHotelNameString(rcblHotel);
        for (const auto& [region, toggle] : {std::pair{lay.ReceptionNote, cbReceptionNote}, std::pair{lay.ArrangementNote, cbArrangementNotes},
                                             std::pair{lay.SalesNote, cbSalesNotes}, std::pair{lay.TableSetupNote, cbIncludeTableNote}})
            region->SetVisible(toggle->isChecked());
    };
    AddPageFooter(r, RowHeight, true);
}

void THallArrangementOverviewFrom::ConfigureLayout()
{
    TLayout& l = *FLayout;
    l.Day->SetNewPage(sbPagePerDay->isChecked());
    l.ToCaption->SetVisible(FUseTime);
    l.DepartureTime->SetVisible(FUseTime);
    l.LineNote->SetVisible(cbShowArrangementLineNote->isChecked());
    l.Report->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
}
