// The hall name list's layout ReportHallsArrNameList, A4 portrait: the type and status
// criteria at the left of the header with the hotels and the system information at the
// right, the centred title (the page's arrival day) between two rules and the captions;
// a group per day and inside it one per hall, each starting a new page, the hall's name
// heading its guests; a line per guest with the reference, status letter, name, group,
// pick-up purpose and payment, a thin line, the extra lines and the three note boxes that
// print only with their toggle and a note; the page count in the footer, which PrepareNew
// shows.
#include "Units/reports/frontoffice_lists/ArrHallNameList_W10.h"

#include "Platform/reporting/Report.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double RowHeight = 4;
constexpr double CriteriaWidth = 120, HotelWidth = 70;
constexpr double TitleTop = 12.5, TitleHeight = 5.5;
constexpr double CaptionTop = 20, SecondCaptionTop = CaptionTop + RowHeight;
// The header band's designed height, to which a hidden header returns.
constexpr double HeaderHeight = 30.427;
constexpr double HallHeaderHeight = 6;
constexpr double FieldTop = 0.5, SeparatorTop = 4.6, BelowTop = 5;
constexpr double ThinRule = 0.25;
constexpr double NoteLeft = 26;
constexpr double FooterHeight = 6, FooterTop = 1.5;

const char* const NoteFields[TArrivalHallNameList::NoteCount] = {"ReceptionNote", "ArrangementNote", "SalesNote"};

struct TColumn {
    const char* Name;
    const char* Caption1;
    const char* Caption2;
    const char* Field;
    double Left, Width;
};
const TColumn Columns[] = {
    {"ppDBReference", QT_TRANSLATE_NOOP("TArrivalHallNameList", "Ref."), "", "ReferenceNumber", 0, 20},
    {"ppDBStatus", QT_TRANSLATE_NOOP("TArrivalHallNameList", "S"), QT_TRANSLATE_NOOP("TArrivalHallNameList", "T"), "BookingStatus", 21, 4},
    {"ppDBNameToPrint", QT_TRANSLATE_NOOP("TArrivalHallNameList", "Name"), "", "NameToPrint", 26, 60},
    {"ppDBAltResNo", QT_TRANSLATE_NOOP("TArrivalHallNameList", "Group"), "", "AltResNo", 87, 30},
    {"ppDBPurposeText", QT_TRANSLATE_NOOP("TArrivalHallNameList", "Pick up"), "", "PurposeText", 118, 36},
    {"ppDBMethodOfPaymentText", QT_TRANSLATE_NOOP("TArrivalHallNameList", "Payment"), "", "MethodOfPaymentText", 155, 35},
};

}   // namespace

bool TArrivalHallNameList::NoteShown(int AIndex) const
{
    const QCheckBox* toggles[NoteCount] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
    return toggles[AIndex]->isChecked() && !Field(NoteFields[AIndex]).trimmed().isEmpty();
}

void TArrivalHallNameList::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ReportHallsArrNameList"), FPipeline.get(), LayoutMargin, FontSize);
    r.SetOrientation(TppOrientation::poPortrait);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TppLabel& types = header.AddLabel(QString(), 0, 0, CriteriaWidth);
    types.SetName(QStringLiteral("ppCriteria1"));
    types.SetWordWrap(true);
    types.OnGetText = [this](QString& AText) { AText = GetTypeText(); };
    TppLabel& statuses = header.AddLabel(QString(), 0, RowHeight, CriteriaWidth);
    statuses.SetName(QStringLiteral("ppCriteria2"));
    statuses.SetWordWrap(true);
    statuses.OnGetText = [this](QString& AText) { AText = GetStatusText(); };
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));
    header.BeforePrint = [this] {
        // In a spreadsheet the header once, unless the hotel wants it on every page.
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && FReport->PageNo() > 1;
        FReport->Header().SetHeight(hide ? 0 : HeaderHeight);
        FReport->Header().SetVisible(!hide);
    };

    TppBand& detail = r.Detail();
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        TppLabel& caption = header.AddLabel(tr(c.Caption1), c.Left, CaptionTop, c.Width);
        caption.SetName(QStringLiteral("lbl") + QString::fromLatin1(c.Name).mid(4));
        caption.Font().Bold = true;
        if (*c.Caption2) {
            TppLabel& second = header.AddLabel(tr(c.Caption2), c.Left, SecondCaptionTop, c.Width);
            second.SetName(caption.Name() + QStringLiteral("2"));
            second.Font().Bold = true;
        }
        TppDBText& text = detail.AddDBText(QString::fromLatin1(c.Field), c.Left, FieldTop, c.Width, A::taLeftJustified);
        text.SetName(QString::fromLatin1(c.Name));
    }
    auto& reference = RoomListReportParts::Find<TppDBText>(detail, QStringLiteral("ppDBReference"));
    reference.OnGetText = [this](QString& AText) {
        AText = TString::FormatCompleteNumber(Field("ReferenceNumber").toInt(), Field("GuestNumber").toInt());
    };
    auto& status = RoomListReportParts::Find<TppDBText>(detail, QStringLiteral("ppDBStatus"));
    status.OnGetText = [](QString& AText) {
        bool ok = false;
        const int ordinal = AText.trimmed().toInt(&ok);
        AText = ok ? RoomListReportParts::StatusLetter(ordinal) : QString();
    };
    FSeparator = &detail.AddHLine(0, SeparatorTop, width, ThinRule);
    FSeparator->SetName(QStringLiteral("lnSeparator"));
    double below = BelowTop;
    FExtraLines = &detail.AddMemo({}, 0, below, CriteriaWidth, RowHeight);
    FExtraLines->SetName(QStringLiteral("mmExtraLines"));
    FExtraLines->SetStretch(true);
    FExtraLines->SetKeepHeightWhenHidden(false);
    FExtraLines->SetVisible(false);
    below += RowHeight;
    // Each note box under the one before, freeing its height when it does not print.
    for (int i = 0; i < NoteCount; ++i) {
        FNoteBoxes[i] = &detail.AddRegion(0, below, width, RowHeight);
        FNoteBoxes[i]->SetName(QStringLiteral("rgn") + QString::fromLatin1(NoteFields[i]));
        FNoteBoxes[i]->SetKeepHeightWhenHidden(false);
        FNotes[i] = &FNoteBoxes[i]->AddDBMemo(QString::fromLatin1(NoteFields[i]), NoteLeft, 0, width - NoteLeft, RowHeight);
        FNotes[i]->SetName(QStringLiteral("ppDBMemo") + QString::fromLatin1(NoteFields[i]));
        FNotes[i]->SetStretch(true);
        below += RowHeight;
    }
    detail.SetHeight(below);
    detail.BeforePrint = [this] {
        for (int i = 0; i < NoteCount; ++i)
            FNoteBoxes[i]->SetVisible(NoteShown(i));
    };

    // The day, then the hall: each a page of its own.
    FDayGroup = &r.AddGroup(QStringLiteral("DateStamp"));
    FDayGroup->SetNewPage(true);
    FDayGroup->SetKeepTogether(true);
    for (TppBand* band : {&FDayGroup->Header(), &FDayGroup->Footer()}) {
        band->SetHeight(0);
        band->SetVisible(false);
    }
    FHallGroup = &r.AddGroup(QStringLiteral("ConferenceRoomNumber"));
    FHallGroup->SetNewPage(true);
    FHallGroup->SetKeepTogether(true);
    TppBand& hallHeader = FHallGroup->Header();
    hallHeader.SetHeight(HallHeaderHeight);
    TppDBText& hall = hallHeader.AddDBText(QStringLiteral("ConferenceRoomName"), 0, 1, width, A::taLeftJustified);
    hall.SetName(QStringLiteral("ppDBConferenceRoomName"));
    hall.Font().Bold = true;
    hall.Font().Size = FontSize + 2;
    FHallGroup->Footer().SetHeight(0);
    FHallGroup->Footer().SetVisible(false);

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width).SetName(QStringLiteral("lnFooter"));
    ListLayoutParts::AddPageCount(footer, width, FooterTop).SetName(QStringLiteral("ppPageID"));
    footer.SetVisible(false);

    r.OnStartFirstPass = [this] {
        // The note memos as their toggles say.
        const QCheckBox* toggles[NoteCount] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
        for (int i = 0; i < NoteCount; ++i)
            FNotes[i]->SetVisible(toggles[i]->isChecked());
    };
    // The title names the day of the line a page begins with; the first page of a pass
    // starts before the run has reached its first line. Told by the pass's own page count,
    // so that the report asks for no second pass of its own.
    r.OnStartPage = [this, &r] { FPageDay = r.AbsolutePageNo() == 1 ? FFirstDay : Field("ShownArrivalDate"); };
}
