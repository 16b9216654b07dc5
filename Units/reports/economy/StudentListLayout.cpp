// The student list's layout, A4 landscape: the title over every page; per course a new page
// headed by the school's code and name, the course and its dates, the course-length boxes
// and the thirteen column captions; one ruled line per student with the name, the personal
// number and the marks the school fills in alike for every student; the form's date in the
// footer.
#include "Units/reports/economy/StudentListUnit_W10.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"

#include <iterator>

namespace {

using A = TppTextAlignment;

constexpr double FontSize = 8;
constexpr double TitleFontSize = 14;
constexpr double RowHeight = 4;
constexpr double TitleHeight = 8;
constexpr double LabelWidth = 45, ValueLeft = 47, ValueWidth = 90;
constexpr double LengthLeft = 150, LengthLabelWidth = 60, BoxLeft = 212, BoxSize = 12;
constexpr double CourseBlockHeight = 8 * RowHeight + 2;
// The captions: a line over a pair of columns, then up to four lines of each column.
constexpr double CaptionTop = CourseBlockHeight + 2;
constexpr double SpanHeight = 2 * (RowHeight - 0.5) + 0.6;
constexpr double CaptionLines = 4;
constexpr double CaptionHeight = SpanHeight + CaptionLines * (RowHeight - 0.5) + 1;
constexpr double GroupHeaderHeight = CaptionTop + CaptionHeight;
constexpr double DetailHeight = 5;

// One column: its caption over a run of columns (or none; "|" breaks its lines), its own caption lines, and what
// each student's line holds: a field, a fixed mark, or nothing (an empty box).
struct TColumn {
    const char* Span;
    std::initializer_list<const char*> Caption;
    const char* Field;
    const char* Mark;
    double Width;
};

const TColumn Columns[] = {
    {nullptr, {"Elevens navn"}, "FullName", nullptr, 52},
    {nullptr, {"Personnummer"}, "AltResNo", nullptr, 26},
    {nullptr, {"Forudg.", "skolegang/", "Afsluttet", "klassetrin"}, nullptr, nullptr, 20},
    {"Elevtype", {"Kost-", "elev"}, nullptr, "X", 13},
    {"Elevtype", {"Dag-", "elev"}, nullptr, nullptr, 13},
    {"Statsborgerskab", {"Dansk", "statsb."}, nullptr, "X", 15},
    {"Statsborgerskab", {"Side-", "stillet"}, nullptr, nullptr, 15},
    {"Statsborgerskab", {"Andet"}, nullptr, nullptr, 15},
    {nullptr, {"Nationa-", "li-", "tetskode"}, nullptr, "100", 16},
    {"Antal tilskudsud-|løsende uger", {"Hele uger"}, nullptr, nullptr, 20},
    {"Antal tilskudsud-|løsende uger", {"Afkort./-", "korte uger"}, nullptr, nullptr, 20},
    {"For elever, som ikke har|fulgt hele kurset", {"Påbegyndt", "Dato"}, nullptr, nullptr, 26},
    {"For elever, som ikke har|fulgt hele kurset", {"Ophørt", "Dato"}, nullptr, nullptr, 26},
};

QString U(const char* s) { return QString::fromUtf8(s); }

}   // namespace

void TStudentList::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportStudentList"), pplReservations.get(), LayoutMargin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(TitleHeight + 2);
    TppLabel& title = header.AddLabel(U("ELEVLISTE - FRIE KOSTSKOLER"), 0, 0, width, A::taCentered);
    title.SetName(QStringLiteral("lblTitle"));
    title.Font().Size = TitleFontSize;
    title.Font().Bold = true;
    title.SetHeight(TitleHeight);

    TppGroup& course = r.AddGroup(QStringLiteral("Product"));
    course.SetNewPage(true);
    TppBand& gh = course.Header();
    gh.SetHeight(GroupHeaderHeight);
    gh.SetPrintHeight(TppPrintHeight::phStatic);
    const auto value = [&gh](const char* AName, double ATop, std::function<QString()> AText) {
        TppLabel& l = gh.AddLabel(QString(), ValueLeft, ATop, ValueWidth);
        l.SetName(QString::fromLatin1(AName));
        l.OnGetText = [text = std::move(AText)](QString& AOut) { AOut = text(); };
    };
    const char* const schoolLabels[] = {"Skolekode:", "Skolens navn:", "Kursusnavn:", "Dato for kursets begyndelse:",
                                        "Dato for kursets afslutning:"};
    for (int i = 0; i < 5; ++i)
        gh.AddLabel(U(schoolLabels[i]), 0, i * RowHeight, LabelWidth).Font().Bold = true;
    value("lblSchoolCode", 0, [this] { return SchoolCode(); });
    value("lblSchoolName", RowHeight, [this] { return SchoolName(); });
    TppDBText& courseName = gh.AddDBText(QStringLiteral("Product"), ValueLeft, 2 * RowHeight, ValueWidth);
    courseName.SetName(QStringLiteral("ppDBTextCourse"));
    value("lblCourseStart", 3 * RowHeight, [this] { return DateToStr(FromDate()); });
    value("lblCourseEnd", 4 * RowHeight, [this] { return DateToStr(ToDate()); });

    // The course length, filled in by hand.
    gh.AddLabel(U("Kursuslængde:"), LengthLeft, 0, LengthLabelWidth).Font().Bold = true;
    const struct {
        const char* Text;
        bool Box;
    } length[] = {{"v/kurser på en hel uge og derover", false}, {"antal hele uger:", true}, {"+evt. afkortede uger", false},
                  {"antal døgn (begynd.):", true}, {"antal døgn (afslutn.):", true}, {"v/kurser under en hel uge", false},
                  {"antal døgn:", true}};
    double top = RowHeight;
    for (const auto& l : length) {
        gh.AddLabel(U(l.Text), LengthLeft + (l.Box ? 4 : 0), top, LengthLabelWidth - (l.Box ? 4 : 0));
        if (l.Box)
            gh.AddShape(BoxLeft, top - 0.2, BoxSize, RowHeight - 0.4);
        top += RowHeight;
    }

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    double left = 0;
    for (size_t i = 0; i < std::size(Columns); ++i) {
        const TColumn& c = Columns[i];
        const double lineTop = CaptionTop + SpanHeight;
        gh.AddShape(left, c.Span ? lineTop : CaptionTop, c.Width, c.Span ? CaptionHeight - SpanHeight : CaptionHeight);
        double captionTop = (c.Span ? lineTop : CaptionTop) + 0.5;
        for (const char* line : c.Caption) {
            gh.AddLabel(U(line), left + 0.5, captionTop, c.Width - 1, A::taCentered);
            captionTop += RowHeight - 0.5;
        }
        // The caption over a run of columns, drawn at the run's first column.
        if (c.Span && (i == 0 || !Columns[i - 1].Span || qstrcmp(Columns[i - 1].Span, c.Span) != 0)) {
            double spanWidth = 0;
            for (size_t j = i; j < std::size(Columns) && Columns[j].Span && qstrcmp(Columns[j].Span, c.Span) == 0; ++j)
                spanWidth += Columns[j].Width;
            gh.AddShape(left, CaptionTop, spanWidth, SpanHeight);
            double spanTop = CaptionTop + 0.3;
            for (const QString& line : U(c.Span).split(QLatin1Char('|'))) {
                gh.AddLabel(line, left + 0.5, spanTop, spanWidth - 1, A::taCentered);
                spanTop += RowHeight - 0.5;
            }
        }
        detail.AddShape(left, 0, c.Width, DetailHeight);
        if (c.Field) {
            TppDBText& t = detail.AddDBText(QString::fromLatin1(c.Field), left + 1, 0.5, c.Width - 2);
            t.SetName(QStringLiteral("ppDBText") + QString::fromLatin1(c.Field));
        } else if (c.Mark) {
            detail.AddLabel(QString::fromLatin1(c.Mark), left + 0.5, 0.5, c.Width - 1, A::taCentered);
        }
        left += c.Width;
    }

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    footer.AddLabel(U("Undervisningsministeriet, december 2000"), 0, 1, width, A::taRightJustified)
        .SetName(QStringLiteral("lblFooter"));
}
