// The hall and arrangement overview through its catalogue action on the small demo hotel: a
// week's hall rows per day and reservation against the hall lines by plain SQL, under each
// hall the arrangement lines of that hall and day, one "Arrangement without hall" block per
// reservation and day with the lines that have none, checked in the rows, the preview, the
// PDF (pdftotext) and the spreadsheet; the AV group's lines only in the AV column; and the
// edge cases of the stored AV group and of the statuses over period moves.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/conference/HallArrangementOverview_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// The demo week of the busy hall day.
const QDate WeekFrom(2025, 3, 17), WeekTo(2025, 3, 23);
const QString Section = S("HallArrangementOverview");

// (reference, "yyyymmdd")
using TResDay = std::pair<int, QString>;

class HallArrangementOverviewTest : public TReportActionTest {
protected:
    THallArrangementOverviewFrom* Open() { return OpenThroughAction<THallArrangementOverviewFrom>("aHallArrangementOverview"); }
    static TDateTime Day(const QDate& ADate) { return DateTimeFromQDate(ADate); }
    static QString Date8(const QDate& ADate) { return ADate.toString(S("yyyyMMdd")); }

    // A run over the week with every status and type; false when it told the user there is
    // nothing.
    bool Run(THallArrangementOverviewFrom& AForm)
    {
        AForm.SetToDate(Day(WeekTo));
        AForm.SetFromDate(Day(WeekFrom));
        AForm.bbtnSelectAllStatusClick(true);
        AForm.bbtnSelectAllTypesClick(true);
        if (!AForm.cxcbHallRessourceType->isHidden())
            AForm.cxcbHallRessourceType->SetCheckedAll();
        Messages.clear();
        AnswerMessage(Messages);
        AForm.PrepareNew();
        QCoreApplication::processEvents();
        return Messages.isEmpty();
    }

    // The hotel's hall lines in house on each day of the week, by plain select: per
    // reservation and day the conference lines.
    std::map<TResDay, std::set<int>> PlainHallLines() const
    {
        const TDbResultSet rs = Query(
            S("SELECT l.ReferenceNumber, l.ReservationConfLineNumber, l.ArrivalDate, l.DepartureDate FROM ReservationConferenceLine l "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
              "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
              "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
              "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
              "AND m.ReservationType BETWEEN 0 AND 7 AND l.ArrivalDate <= :T AND l.DepartureDate >= :F"),
            {{S("F"), Date8(WeekFrom)}, {S("T"), Date8(WeekTo)}});
        std::map<TResDay, std::set<int>> lines;
        for (const auto& row : rs.Rows) {
            const QDate from = std::max(WeekFrom, QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd")));
            const QDate to = std::min(WeekTo, QDate::fromString(row.at(3).AsString().left(8), S("yyyyMMdd")));
            for (QDate d = from; d <= to; d = d.addDays(1))
                lines[{int(row.at(0).AsInteger()), Date8(d)}].insert(int(row.at(1).AsInteger()));
        }
        return lines;
    }

    // The arrangement lines of the reservations on their days, by plain select, within the
    // stay and of the offered ware groups: (reservation, day) to line number and the shown
    // number of its hall (0 for none).
    std::map<TResDay, std::map<int, int>> PlainArrangementLines(const QString& AGroupCSV) const
    {
        QStringList groups;
        for (const QString& g : AGroupCSV.split(QLatin1Char(','), Qt::SkipEmptyParts))
            groups << QString::number(g.trimmed().toInt());
        const TDbResultSet rs = Query(
            S("SELECT x.ReferenceNumber, l.[Date], l.ArrangementLineNumber, "
              "COALESCE((SELECT c.Number FROM ConferenceRooms c WHERE c.ConferenceRoomNumber = l.HallNumber), 0) FROM ArrangementLines l "
              "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = l.ArrangementLineNumber "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber JOIN Ware w ON w.WareNumber = l.WareNumber "
              "WHERE m.HOTELNUMBER = 1 AND l.[Date] BETWEEN :F AND :T AND l.WareNumber > 0 "
              "AND dbo.ArrangementLineWithinPeriod(x.ReferenceNumber, l.[Date]) = 1 AND w.WareGroupNumber IN (") +
                groups.join(u',') + S(")"),
            {{S("F"), Date8(WeekFrom)}, {S("T"), Date8(WeekTo)}});
        std::map<TResDay, std::map<int, int>> lines;
        for (const auto& row : rs.Rows)
            lines[{int(row.at(0).AsInteger()), row.at(1).AsString().left(8)}][int(row.at(2).AsInteger())] = int(row.at(3).AsInteger());
        return lines;
    }

    struct TPrinted {
        // Hall rows per reservation and day, "Arrangement without hall" rows per the same.
        std::map<TResDay, std::set<int>> HallLines;
        std::map<TResDay, int> NoHallRows;
        // Each row's lines: by (reservation, day, hall key or -1) the line numbers.
        std::map<std::tuple<int, QString, int>, std::set<int>> Lines;
    };
    // What the run's rows and the sub-report's lines per row give. The lines the sub-report's
    // pipeline hands each row (found by key) must be those of the row's filter, in its order.
    static TPrinted Printed(THallArrangementOverviewFrom& AForm)
    {
        TPrinted p;
        TClientDataSet& rows = *AForm.HallRows();
        TArrangementQuery& q = *AForm.ArrQuery();
        auto* sub = dynamic_cast<TppSubReport*>(AForm.ppReportHallArrangementOverview()->Detail().FindComponent(S("ppSubReport1")));
        if (!sub || !sub->Report().DataPipeline()) {
            ADD_FAILURE() << "the layout has no sub-report of lines";
            return p;
        }
        TppDBPipeline& pipeline = *sub->Report().DataPipeline();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TResDay key{rows.FieldByName(S("ReferenceNumber"))->AsInteger(), rows.FieldByName(S("DateStamp"))->AsString().left(8)};
            const bool noHall = rows.FieldByName(S("OrderCol"))->AsString() == S("1");
            if (noHall) {
                ++p.NoHallRows[key];
                EXPECT_EQ(rows.FieldByName(S("ConferenceRoomName"))->AsString(), S("Arrangement without hall"));
                EXPECT_EQ(rows.FieldByName(S("LineNumber"))->AsInteger(), -1);
            } else {
                p.HallLines[key].insert(rows.FieldByName(S("ReservationConfLineNumber"))->AsInteger());
            }
            const int hall = noHall ? -1 : rows.FieldByName(S("ConferenceRoomNumber"))->AsInteger();
            q.SetFiltered(false);
            q.SetFilter(AForm.LineFilter());
            q.SetFiltered(true);
            std::vector<int> filtered;
            for (q.First(); !q.Eof(); q.Next())
                filtered.push_back(q.FieldByName(S("Arrangementlinenumber"))->AsInteger());
            q.SetFiltered(false);
            pipeline.Open();
            std::vector<int> handed;
            auto& lines = p.Lines[{key.first, key.second, hall}];
            for (int i = 0; i < pipeline.RecordCount(); ++i) {
                pipeline.GotoRecord(i);
                handed.push_back(q.FieldByName(S("Arrangementlinenumber"))->AsInteger());
                lines.insert(handed.back());
            }
            EXPECT_EQ(handed, filtered) << key.first << " " << key.second.toStdString() << " " << hall;
        }
        return p;
    }
};

TEST_F(HallArrangementOverviewTest, AWeekListsEachHallOfTheDayWithItsLinesAndOneBlockWithoutHall)
{
    THallArrangementOverviewFrom* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrangement - Hall/Arrangement overview"));
    EXPECT_EQ(form->ReportAutomationReportType(), 86);
    EXPECT_EQ(form->cbWareGroupAV->itemData(0).toInt(), -1);
    EXPECT_EQ(form->cbWareGroupAV->count(), form->clWareGroup->Count() + 1);
    SaveScreenshot(MainPicture(), S("hall_arrangement_overview_window"));
    form->Criteria()->MenuButtonClick(TUsageType::utFilters);
    SaveScreenshot(MainPicture(), S("hall_arrangement_overview_filters"));

    ASSERT_TRUE(Run(*form)) << Messages.join(S("|")).toStdString();
    const TPrinted printed = Printed(*form);
    // Every hall line of each day by SQL, and one block without hall per reservation and day.
    EXPECT_EQ(printed.HallLines, PlainHallLines());
    ASSERT_FALSE(printed.HallLines.empty());
    std::map<TResDay, int> oncePerDay;
    for (const auto& [key, lines] : printed.HallLines)
        oncePerDay[key] = 1;
    EXPECT_EQ(printed.NoHallRows, oncePerDay);

    // Under each hall the reservation's lines of the day in that hall, in the block without
    // hall those with none; lines of a hall the reservation does not hold that day print not.
    const auto plain = PlainArrangementLines(TCheckListBoxCL::GetCheckedObjects(form->clWareGroup, true));
    std::map<std::tuple<int, QString, int>, std::set<int>> want;
    std::set<std::tuple<int, QString, int>> halls;
    for (const auto& [key, lines] : printed.Lines)
        halls.insert(key);
    int withHall = 0, withoutHall = 0;
    for (const auto& [key, lines] : plain) {
        if (!printed.HallLines.count(key))
            continue;
        for (const auto& [line, hall] : lines) {
            const std::tuple<int, QString, int> at{key.first, key.second, hall > 0 ? hall : -1};
            if (halls.count(at)) {
                want[at].insert(line);
                ++(hall > 0 ? withHall : withoutHall);
            }
        }
    }
    for (const auto& key : halls)
        want[key];
    EXPECT_EQ(printed.Lines, want);
    EXPECT_GT(withHall, 0);

    EXPECT_GT(withoutHall, 0);

    // The run reads only the lines of reservations that hold a hall line, where the week has
    // lines of others too, and prints all of the above all the same.
    std::set<int> ofHallReservations;
    for (const auto& row : Query(S("SELECT DISTINCT x.ArrangementLineNumber FROM ArrangementReservationsXtab x "
                                   "WHERE x.ReferenceNumber IN (SELECT h.ReferenceNumber FROM ReservationConferenceLine h)"))
                               .Rows)
        ofHallReservations.insert(int(row.at(0).AsInteger()));
    int others = 0;
    for (const auto& [key, lines] : plain)
        for (const auto& [line, hall] : lines)
            others += ofHallReservations.count(line) ? 0 : 1;
    EXPECT_GT(others, 0) << "the week must hold lines of reservations without a hall line for the case to mean anything";
    {
        TArrangementQuery& q = *form->ArrQuery();
        q.SetFiltered(false);
        ASSERT_GT(q.RecordCount(), 0);
        for (q.First(); !q.Eof(); q.Next())
            EXPECT_TRUE(ofHallReservations.count(q.FieldByName(S("Arrangementlinenumber"))->AsInteger()))
                << q.FieldByName(S("Arrangementlinenumber"))->AsInteger();
    }

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("hall_arrangement_overview_preview"));
    const QString pdf = PdfText(*form, "hall_arrangement_overview");
    EXPECT_EQ(GetEmailInfo()->Subject, S("Hall/Arr. overview for %1 to %2").arg(DateToStr(Day(WeekFrom)), DateToStr(Day(WeekTo))));
    EXPECT_EQ(int(pdf.count(S("Arrangement without hall"))), int(oncePerDay.size()));
    for (QDate d = WeekFrom; d <= WeekTo; d = d.addDays(1)) {
        const bool any = std::any_of(oncePerDay.begin(), oncePerDay.end(), [&](const auto& k) { return k.first.second == Date8(d); });
        EXPECT_EQ(pdf.contains(S("Hall/Arr. overview for %1").arg(DateToStr(Day(d)))), any) << Date8(d).toStdString();
    }
    EXPECT_TRUE(pdf.contains(S("AV Ware group:")));
    // Every page's head shows the run's criteria, and its foot "Page n of m", m the pages.
    const int pages = int(pdf.count(QRegularExpression(S("Page \\d+ of \\d+"))));
    ASSERT_GT(pages, 1);
    EXPECT_EQ(int(pdf.count(S("AV Ware group:"))), pages);
    for (int n = 1; n <= pages; ++n)
        EXPECT_TRUE(pdf.contains(S("Page %1 of %2").arg(n).arg(pages))) << n;

    Opened.clear();
    form->rbExcelFormatOld->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    const QStringList cells = sheet.split(QLatin1Char('\n'));
    EXPECT_EQ(int(cells.count(S("Arrangement without hall"))), int(oncePerDay.size()));
    // Every hall row's hall and every printed line's ware, as the PDF has them.
    TClientDataSet& rows = *form->HallRows();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString hall = rows.FieldByName(S("ConferenceRoomName"))->AsString();
        EXPECT_TRUE(cells.contains(hall)) << hall.toStdString();
        EXPECT_TRUE(pdf.contains(hall)) << hall.toStdString();
    }
    TArrangementQuery& q = *form->ArrQuery();
    q.SetFiltered(false);
    std::set<int> printedLines;
    for (const auto& [key, lines] : printed.Lines)
        printedLines.insert(lines.begin(), lines.end());
    for (q.First(); !q.Eof(); q.Next())
        if (printedLines.count(q.FieldByName(S("Arrangementlinenumber"))->AsInteger())) {
            const QString ware = q.FieldByName(S("WareText"))->AsString().trimmed();
            EXPECT_TRUE(cells.contains(ware)) << ware.toStdString();
            EXPECT_TRUE(pdf.contains(ware)) << ware.toStdString();
        }
}

TEST_F(HallArrangementOverviewTest, LinesOfTheAVGroupPrintOnlyInTheAVColumn)
{
    THallArrangementOverviewFrom* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Run(*form));
    // The group of most printed lines goes to the AV column.
    std::map<int, int> perGroup;
    TArrangementQuery& q = *form->ArrQuery();
    for (q.First(); !q.Eof(); q.Next())
        ++perGroup[q.FieldByName(S("WareGroupNumber"))->AsInteger()];
    ASSERT_GT(perGroup.size(), 1u);
    int av = perGroup.begin()->first;
    for (const auto& [group, count] : perGroup)
        if (count > perGroup[av])
            av = group;
    form->cbWareGroupAV->setCurrentIndex(form->cbWareGroupAV->findData(av));
    ASSERT_TRUE(Run(*form));
    EXPECT_EQ(form->AVWareGroupNumber(), av);
    const QString pdf = PdfText(*form, "hall_arrangement_overview_av");
    EXPECT_TRUE(pdf.contains(S("AV Ware group: %1").arg(form->cbWareGroupAV->currentText())));
    // Each line's ware text stands under "AV" exactly when its group is the AV group.
    std::map<QString, bool> texts;
    // The print leaves the lines filtered on its last row.
    q.SetFiltered(false);
    for (q.First(); !q.Eof(); q.Next())
        texts[q.FieldByName(S("WareText"))->AsString().trimmed()] = q.FieldByName(S("WareGroupNumber"))->AsInteger() == av;
    int avColumn = -1, checked = 0;
    for (const QString& line : pdf.split(QLatin1Char('\n'))) {
        if (line.contains(S("Arrangement")) && line.contains(S("Pcs.")) && line.trimmed().endsWith(S("AV"))) {
            avColumn = int(line.lastIndexOf(S("AV")));
            continue;
        }
        if (avColumn < 0)
            continue;
        for (const auto& [text, isAV] : texts) {
            if (text.size() < 4)
                continue;
            const int at = int(line.indexOf(text));
            if (at < 0)
                continue;
            EXPECT_EQ(at >= avColumn - 2, isAV) << text.toStdString() << " | " << line.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(HallArrangementOverviewTest, EdgeCases)
{
    struct TCase {
        const char* Name;
        std::function<void(THallArrangementOverviewFrom&)> Check;
    };
    const TCase cases[] = {
        {"a stored AV group that is gone leaves the combo empty and the arrangement column full",
         [this](THallArrangementOverviewFrom& f) {
             f.cbWareGroupAV->setCurrentIndex(1);
             f.PropSaveMain()->SaveProperties();
             f.PropSaveFile()->WriteInteger(Section, S("AVWareGroup"), 987654);
             f.PropSaveMain()->ReadProperties();
             EXPECT_EQ(f.cbWareGroupAV->currentIndex(), -1);
             ASSERT_TRUE(Run(f));
             EXPECT_EQ(f.AVWareGroupNumber(), -1);
             const QString pdf = PdfText(f, "hall_arrangement_overview_gone");
             TArrangementQuery& q = *f.ArrQuery();
             q.SetFiltered(false);
             ASSERT_GT(q.RecordCount(), 0);
             int found = 0;
             for (q.First(); !q.Eof() && found < 5; q.Next())
                 if (pdf.contains(q.FieldByName(S("WareText"))->AsString().trimmed()))
                     ++found;
             EXPECT_GT(found, 0);
         }},
        {"a status clicked, then the period moved within the same case, keeps the click; another case applies its own",
         [](THallArrangementOverviewFrom& f) {
             const TDateTime today = DateOf(THotelSetupTX::SystemDateGet());
             f.SetToDate(IncDay(today, 10));
             f.SetFromDate(IncDay(today, 3));
             EXPECT_EQ(f.LastMode(), THallArrangementOverviewFrom::ModeFuture);
             EXPECT_FALSE(f.cbInHouse->isChecked());
             f.cbInHouse->click();
             EXPECT_TRUE(f.OverrideAttr());
             f.SetFromDate(IncDay(today, 5));
             EXPECT_TRUE(f.cbInHouse->isChecked());
             EXPECT_TRUE(f.OverrideAttr());
             f.SetFromDate(IncDay(today, -5));
             EXPECT_EQ(f.LastMode(), THallArrangementOverviewFrom::ModePast);
             EXPECT_FALSE(f.OverrideAttr());
             EXPECT_TRUE(f.cbOutOfHouse->isChecked());
             EXPECT_TRUE(f.cbConfirmed->isChecked());
             f.SetFromDate(IncDay(today, 4));
             EXPECT_FALSE(f.cbInHouse->isChecked());
             EXPECT_FALSE(f.cbOutOfHouse->isChecked());
             f.SetFromDate(today);
             EXPECT_EQ(HallArrangementOverviewTest::CheckedStatuses(f), (QList<int>{0, 1, 2, 3, 4, 5}));
         }},
        {"a stored Abc order keeps the unticked groups",
         [](THallArrangementOverviewFrom& f) {
             f.spdbtnWareGroupsABC->click();
             ASSERT_GT(f.clWareGroup->Count(), 1);
             const int group = f.clWareGroup->Objects(0);
             f.clWareGroup->SetChecked(0, false);
             f.PropSaveMain()->SaveProperties();
             f.RestoreSettings();
             f.PropSaveMain()->ReadProperties();
             EXPECT_TRUE(f.spdbtnWareGroupsABC->isChecked());
             EXPECT_EQ(TCheckListBoxCL::GetCheckedObjects(f.clWareGroup, false), QString::number(group));
         }},
        {"a week without hall bookings says so and gives no report",
         [this](THallArrangementOverviewFrom& f) {
             f.SetToDate(EncodeDate(2040, 1, 7));
             f.SetFromDate(EncodeDate(2040, 1, 1));
             Messages.clear();
             AnswerMessage(Messages);
             EXPECT_EQ(f.PrepareNew(), nullptr);
             EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THallArrangementOverviewFrom* form = Open();
        ASSERT_NE(form, nullptr);
        c.Check(*form);
    }
}

}   // namespace
