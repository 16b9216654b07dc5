// The two layouts of the course window, A4 portrait. The arrival course report: a group per
// day, kept together, with the places captions; per course line its product, reference,
// language and places, its three notes, and the sub-reports of its halls of the day, its sub
// reservations and the day's instructors. The vacant course report: a group per product or
// ISO week; per course its arrival and departure, language, free places, main reference and
// notes. Both: type and status criteria, title, hotels and system information in the page
// header, a rule and the page count in the footer.
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/frontoffice_lists/ArrivalCourseReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double CriteriaTop = 9;
constexpr double HeaderHeight = 24;
constexpr double VacantHeaderHeight = HeaderHeight + 2 * RowHeight + 1;
constexpr double SubIndent = 10;
constexpr double NoteLeft = 10, NoteWidth = 170;
// Boxes of no height keep their order by their tops.
constexpr double NoteOrderStep = 0.01;
const char* const NoteFields[] = {"N1", "N2", "N3"};
using A = TppTextAlignment;

struct TCol {
    const char* Field;
    const char* Caption1;
    const char* Caption2;
    double Left, Width;
    A Alignment = A::taLeftJustified;
};

// The arrival course line.
const TCol CourseColumns[] = {
    {"ProductName", "", "", 0, 34},
    {"Description", "", "", 35, 70},
    {"ReferenceNumber", "Ref. No.", "", 106, 20, A::taRightJustified},
    {"CountryCode", "", "", 128, 12},
    {"AvailablePax", "Available", "Pax", 141, 15, A::taRightJustified},
    {"UsedPax", "Booked", "Pax", 157, 15, A::taRightJustified},
    {"WaitinglistPax", "Waiting", "Pax", 173, 15, A::taRightJustified},
};
const TCol HallColumns[] = {
    {"HallNumber", "Hall", "No.", 0, 12, A::taRightJustified},
    {"HallType", "", "Type", 14, 16},
    {"HallName", "", "Hall Name", 31, 50},
    {"ArrivalTime", "Arrival", "Time", 82, 14},
    {"DepartureTime", "Depar.", "Time", 97, 14},
    {"Pax", "", "Pax", 112, 12, A::taRightJustified},
};
const TCol SubColumns[] = {
    {"ReferenceNumber", "", "Ref. No.", 0, 20, A::taRightJustified},
    {"Name", "", "Name", 22, 80},
    {"Pax", "", "Pax", 103, 12, A::taRightJustified},
};
const TCol InstructorColumns[] = {
    {"Name", "", "Name", 0, 80},
    {"ArrivalTime", "Arrival", "Time", 82, 14},
    {"DepartureTime", "Depar.", "Time", 97, 14},
};
// The vacant course line; the second column holds the week or the product.
const TCol VacantColumns[] = {
    {"ArrivalDateTime", "", "Arrival", 0, 26},
    {"", "", "", 27, 30},
    {"Description", "", "", 58, 50},
    {"DepartureDateTime", "", "Departure", 109, 26},
    {"CountryCode", "Language", "Code", 136, 16},
    {"AvailablePax", "Available", "Pax", 153, 15, A::taRightJustified},
    {"ReferenceNumber", "Main", "Refno.", 169, 21, A::taRightJustified},
};

// The captions of columns in two rows from ATop, bold.
void AddCaptions(TppBand& ABand, const TCol* AFirst, const TCol* ALast, double ATop, double AIndent = 0)
{
    for (const TCol* c = AFirst; c != ALast; ++c)
        for (const auto& [text, row] : {std::pair{c->Caption1, 0}, std::pair{c->Caption2, 1}}) {
            if (!*text)
                continue;
            TppLabel& l = ABand.AddLabel(QCoreApplication::translate("TArrivalCourseFrm", text), AIndent + c->Left, ATop + row * RowHeight,
                                         c->Width, c->Alignment);
            l.Font().Bold = true;
        }
}

void AddTexts(TppBand& ABand, const TCol* AFirst, const TCol* ALast)
{
    for (const TCol* c = AFirst; c != ALast; ++c)
        if (*c->Field)
            ABand.AddDBText(S(c->Field), c->Left, 0, c->Width, c->Alignment).SetName(S("txt") + S(c->Field));
}

// A sub-report under the line: its caption and column captions in its title band.
TppReport& AddSubList(TppBand& ADetail, double ATop, TppDBPipeline* APipeline, const QString& ACaption, const TCol* AFirst,
                      const TCol* ALast, const QString& AName)
{
    TppSubReport& sub = ADetail.AddSubReport(SubIndent, ATop, 180);
    TppReport& r = sub.Report();
    r.SetName(AName);
    r.SetDataPipeline(APipeline);
    TppBand& title = r.Title();
    title.SetHeight(3 * RowHeight);
    TppLabel& caption = title.AddLabel(ACaption, 0, 0.5, 60);
    caption.Font().Bold = true;
    caption.Font().Italic = true;
    AddCaptions(title, AFirst, ALast, RowHeight);
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    AddTexts(d, AFirst, ALast);
    return r;
}

}   // namespace

std::unique_ptr<TppReport> TArrivalCourseFrm::NewCourseLayout(const QString& AName, TppDBPipeline* APipeline)
{
    std::unique_ptr<TppReport> report = NewListLayout(AName, APipeline, FontSize, [this] { return TitleText(); });
    TppReport& r = *report;
    TppBand& header = r.Header();
    ListLayoutParts::AddTextLines(header, CriteriaTop, 120, RowHeight, {{"ppCriteria1", [this] { return GetTypeText(); }},
                                                                         {"ppCriteria2", [this] { return GetStatusText(); }}});
    AddPageFooter(r, RowHeight, true);
    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    TppReport* self = &r;
    header.BeforePrint = [this, self, &header, height = 0.0]() mutable {
        if (height == 0)
            height = header.Height();
        const bool hide = IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && self->PageNo() > 1;
        header.SetHeight(hide ? 0 : height);
        header.SetVisible(!hide);
    };
    return report;
}

void TArrivalCourseFrm::BuildArrivalLayout()
{
    FArrivalReport = NewCourseLayout(S("ppReportArrivalCourse"), FMainPipeline.get());
    TppReport& r = *FArrivalReport;
    r.Header().SetHeight(HeaderHeight);
    const double width = r.PrintableWidth();

    TppGroup& day = r.AddGroup(S("SortDate"));
    day.SetKeepTogether(true);
    FDayGroup = &day;
    TppBand& dayHeader = day.Header();
    dayHeader.SetHeight(3 * RowHeight + 1);
    TppDBText& date = dayHeader.AddDBText(S("SortDate"), 0, 1, 90);
    date.SetName(S("txtSortDate"));
    date.Font().Bold = true;
    date.OnGetText = [this](QString& AText) {
        AText = FormatDateTime(S("dddd dd. mmmm yyyy"), FclDataSet->FieldByName(S("SortDate"))->AsDateTime());
    };
    AddCaptions(dayHeader, std::begin(CourseColumns), std::end(CourseColumns), RowHeight);
    dayHeader.AddHLine(0, 3 * RowHeight + 0.5, width, 0.25);
    day.Footer().SetHeight(0);

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    AddTexts(d, std::begin(CourseColumns), std::end(CourseColumns));
    // The notes print in a list of their own: the sub-reports under the line stack below
    // what it prints, not below stretched texts of the line.
    double top = RowHeight;
    TppSubReport& notes = d.AddSubReport(0, top, width);
    notes.Report().SetName(S("ppSubReportCourseNotes"));
    notes.Report().SetDataPipeline(FNotePipeline.get());
    TppBand& noteDetail = notes.Report().Detail();
    noteDetail.SetHeight(0);
    double noteTop = 0;
    for (int i = 0; i < 3; ++i) {
        FCourseNotes[i] = &noteDetail.AddDBMemo(S(NoteFields[i]), NoteLeft, noteTop, NoteWidth, 0);
        FCourseNotes[i]->SetName(S("mmCourse") + S(NoteFields[i]));
        FCourseNotes[i]->Font().Italic = true;
        noteTop += NoteOrderStep;
    }
    // The halls' pax print blank when zero.
    TppReport& halls = AddSubList(d, top += NoteOrderStep, FHallPipeline.get(), tr("Halls"), std::begin(HallColumns),
                                  std::end(HallColumns), S("ppSubReportHalls"));
    if (auto* pax = dynamic_cast<TppDBText*>(halls.Detail().FindComponent(S("txtPax"))))
        pax->OnGetText = [](QString& AText) {
            if (AText.trimmed().toInt() == 0)
                AText.clear();
        };
    d.AddHLine(SubIndent, top += NoteOrderStep, width - SubIndent, 0.25).SetName(S("lnSubReservations"));
    TppReport& subs = AddSubList(d, top += NoteOrderStep, FSubPipeline.get(), tr("Sub reservations"), std::begin(SubColumns),
                                 std::end(SubColumns), S("ppSubReportSubReservations"));
    TppBand& subDetail = subs.Detail();
    double subTop = RowHeight;
    for (int i = 0; i < 3; ++i) {
        FSubNotes[i] = &subDetail.AddDBMemo(S(NoteFields[i]), SubColumns[1].Left, subTop, NoteWidth - SubIndent - SubColumns[1].Left, 0);
        FSubNotes[i]->SetName(S("mmSub") + S(NoteFields[i]));
        FSubNotes[i]->Font().Italic = true;
        subTop += NoteOrderStep;
    }
    subDetail.BeforePrint = [this] {
        TDataSet* rows = FCourseSearchPlanMX->GetDetailDataset();
        const QCheckBox* toggles[] = {cbReceptionNoteSub, cbArrangementNotesSub, cbSalesNotesSub};
        for (int i = 0; i < 3; ++i)
            FSubNotes[i]->SetVisible(toggles[i]->isChecked() && rows &&
                                     !rows->FieldByName(S(NoteFields[i]))->AsString().trimmed().isEmpty());
    };
    AddSubList(d, top += NoteOrderStep, FInstructorPipeline.get(), tr("Instructor"), std::begin(InstructorColumns),
               std::end(InstructorColumns), S("ppSubReportInstructors"));

    // Before a course line prints: its halls of the day, its own sub reservations and
    // instructors, and the notes it has.
    d.BeforePrint = [this] {
        RunHallListForLine();
        FilterLineDetails();
        TClientDataSet& notes = *FclNotes;
        notes.EmptyDataSet();
        notes.Append();
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            const QString text = FclDataSet->FieldByName(S(NoteFields[i]))->AsString();
            const bool shown = toggles[i]->isChecked() && !text.trimmed().isEmpty();
            FCourseNotes[i]->SetVisible(shown);
            notes.FieldByName(S(NoteFields[i]))->SetAsString(text);
            any = any || shown;
        }
        notes.Post();
        // No line of notes takes room when none prints.
        if (!any)
            notes.EmptyDataSet();
    };
}

void TArrivalCourseFrm::BuildVacantLayout()
{
    FVacantReport = NewCourseLayout(S("ppReportCourseVacant"), FVacantPipeline.get());
    TppReport& r = *FVacantReport;
    TppBand& header = r.Header();
    header.SetHeight(VacantHeaderHeight);
    AddCaptions(header, std::begin(VacantColumns), std::end(VacantColumns), HeaderHeight);
    const double width = r.PrintableWidth();
    const auto field = [this](const char* AName) { return FVacantPipeline->DataSet()->FieldByName(S(AName)); };
    const auto byProduct = [this] { return rbGroupByProduct->isChecked(); };

    TppGroup& group = r.AddGroup(S("ProductNumber"));
    group.SetKeepTogether(true);
    FVacantGroup = &group;
    TppBand& groupHeader = group.Header();
    groupHeader.SetHeight(RowHeight + 2);
    FVacantGroupText = &groupHeader.AddLabel(QString(), 0, 0.5, 50);
    FVacantGroupText->SetName(S("lblGroup"));
    FVacantGroupText->Font().Bold = true;
    FVacantGroupText->OnGetText = [field, byProduct](QString& AText) {
        AText = byProduct() ? field("ProductName")->AsString() : tr("Week %1").arg(field("WeekNumber")->AsString());
    };
    FVacantGroupDescription = &groupHeader.AddLabel(QString(), 52, 0.5, 100);
    FVacantGroupDescription->SetName(S("lblGroupDescription"));
    FVacantGroupDescription->OnGetText = [field](QString& AText) { AText = field("Description")->AsString(); };
    groupHeader.AddHLine(0, RowHeight + 1, width, 0.25);
    group.Footer().SetHeight(0);

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    AddTexts(d, std::begin(VacantColumns), std::end(VacantColumns));
    FVacantWeekColumn = &d.AddLabel(QString(), VacantColumns[1].Left, 0, VacantColumns[1].Width);
    FVacantWeekColumn->SetName(S("lblWeekOrProduct"));
    FVacantWeekColumn->OnGetText = [field, byProduct](QString& AText) {
        AText = byProduct() ? tr("Week %1").arg(field("WeekNumber")->AsString()) : field("ProductName")->AsString();
    };
    FVacantDescription = dynamic_cast<TppDBText*>(d.FindComponent(S("txtDescription")));
    for (const char* moment : {"ArrivalDateTime", "DepartureDateTime"})
        dynamic_cast<TppDBText&>(*d.FindComponent(S("txt") + S(moment))).OnGetText = [field, moment](QString& AText) {
            AText = FormatDateTime(S("ddddd t"), field(moment)->AsDateTime());
        };
    double top = RowHeight;
    for (int i = 0; i < 3; ++i) {
        FVacantNotes[i] = &d.AddDBMemo(S(NoteFields[i]), NoteLeft, top, NoteWidth, 0);
        FVacantNotes[i]->SetName(S("mmVacant") + S(NoteFields[i]));
        FVacantNotes[i]->Font().Italic = true;
        top += NoteOrderStep;
    }
    d.BeforePrint = [this, field] {
        const QCheckBox* toggles[] = {cbReceptionNote, cbArrangementNotes, cbSalesNotes};
        for (int i = 0; i < 3; ++i)
            FVacantNotes[i]->SetVisible(toggles[i]->isChecked() && !field(NoteFields[i])->AsString().trimmed().isEmpty());
    };
}
