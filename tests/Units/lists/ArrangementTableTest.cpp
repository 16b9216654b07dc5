// The arrangement-line query on the small demo hotel: the texts of its selects, the lines of
// a past, the current and a future week against a plain select of the same data, one
// reservation and one day of it, the guests of name-list lines, and the rules of the fill on
// a case reservation of its own day (times, ware groups, kinds, halls, statuses, the day
// start, guest rows, names, prices and totals), the course's merged lunch and the lists that
// must stay whole numbers.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reservations/ReservationSQL.h"

#include <algorithm>
#include <QHash>
#include <functional>

namespace {

// The statements of the query's tags that reached the engine, in their order.
inline QStringList GQueryTexts;

void CapturingTagHandler(TDbCallContext& ACall)
{
    GQueryTexts << ACall.Text();
    CountingTagHandler(ACall);
}

const QString Day8 = QStringLiteral("20260105");
constexpr int L0 = 9100001;

class TArrangementTableTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* tag : {"TArrangementQuery.CreateQuery", "TArrangementQuery.CreateQueryRef", "TArrangementQuery.GetHallNumbers"})
            DbRegisterTagHandler(QString::fromLatin1(tag), &CapturingTagHandler);
        GQueryTexts.clear();
        GTaggedStatements = 0;
        FWare = Count(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber"));
        FGroup = Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FWare));
        FHall = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE ISNULL(IsTable, 0) <> 1"));
        FHallName = Values(QStringLiteral("SELECT Name FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(FHall));
        FAllGroups = Values(QStringLiteral("SELECT WareGroupNumber FROM WareGroups ORDER BY WareGroupNumber"));
    }

    // A query of every kind over the case's day (or the given period), hotel 1, every ware group.
    std::unique_ptr<TArrangementQuery> NewQuery(TDateTime AFrom = TString::ToDateTime(Day8), TDateTime ATo = TString::ToDateTime(Day8)) const
    {
        auto q = std::make_unique<TArrangementQuery>();
        q->SetFromDate(AFrom);
        q->SetToDate(ATo);
        q->SetHotelNumbers(QStringLiteral("1"));
        q->SetWareGroupStr(FAllGroups);
        q->SetWareStr(QString());
        for (int kind = 0; kind <= static_cast<int>(TReservationType::rtOther2); ++kind)
            q->ReservationTypes.Include(static_cast<TReservationType>(kind));
        return q;
    }

    // The case reservation: guests 0 to 2 on Day8 with the guest's, company's and agent's
    // addresses, and its lines L0 + offset:
    //   0 07:30 a manual line of 100; 1 23:00 a packet line of 2 x 50; 2 01:30 a manual line
    //   of 10; 3 12:00 without ware; 4 20:00 in the hall, priority 2; 5 19:00 on guests 1 and
    //   2, 5 pieces; 6 18:00 on guests 0 and 1; 7 a line without date.
    void AddCase() const
    {
        AddHead(CaseReference);
        for (const int guest : {0, 1, 2})
            AddGuest(CaseReference, guest, Day8, QStringLiteral("20260107"), 0, {{QStringLiteral("Adults"), 1}});
        AddAddress(CaseReference, 0, 9000001, 1, QStringLiteral("Berg"), {}, {{QStringLiteral("FIRSTNAME"), QStringLiteral("Anna")}});
        AddAddress(CaseReference, 0, 9000002, 2, QStringLiteral("Firma A/S"), {}, {{QStringLiteral("ATTENTIONNAME"), QStringLiteral("Carl")}});
        AddAddress(CaseReference, 0, 9000003, 4, QStringLiteral("Agent X"), {}, {{QStringLiteral("ATTENTIONNAME"), QStringLiteral("Dora")}});
        Line(0, {0}, Day8, "07:30", FWare, 0, 1, 100);
        Line(1, {0}, Day8, "23:00", FWare, 1, 2, 50);
        Insert(QStringLiteral("ArrangementRoomXtab"), {{QStringLiteral("ArrangementLineNumber"), L0 + 1}, {QStringLiteral("Linenumber"), CaseLine},
                                                       {QStringLiteral("PacketItemNumber"), 1}, {QStringLiteral("PlusProductLineNumber"), 0}});
        Line(2, {0}, Day8, "01:30", FWare, 0, 1, 10);
        Line(3, {0}, Day8, "12:00", TDbValue(), 0, 1, 0);
        Line(4, {0}, Day8, "20:00", FWare, 0, 1, 30, {{QStringLiteral("HallNumber"), FHall}, {QStringLiteral("Priority"), 2}});
        Line(5, {1, 2}, Day8, "19:00", FWare, 0, 5, 20);
        Line(6, {0, 1}, Day8, "18:00", FWare, 0, 2, 20);
        Line(7, {0}, QString(), "09:00", FWare, 0, 1, 20);
    }
    void Line(int AOffset, const QList<int>& AGuests, const QString& ADate, const char* ATime, const TDbValue& AWare, int APacketItem, int APieces,
              int APrice, const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{{QStringLiteral("ArrangementLineNumber"), L0 + AOffset}, {QStringLiteral("Date"), ADate},
                                                    {QStringLiteral("Time"), QString::fromLatin1(ATime)},   {QStringLiteral("WareNumber"), AWare},
                                                    {QStringLiteral("WareText"), QStringLiteral(" Case line ")},
                                                    {QStringLiteral("PacketItemNumber"), APacketItem},      {QStringLiteral("Pieces"), APieces},
                                                    {QStringLiteral("Price"), APrice},                      {QStringLiteral("TotalPrice"), APrice * APieces}};
        columns << AMore;
        Insert(QStringLiteral("ArrangementLines"), columns);
        for (const int guest : AGuests)
            Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), L0 + AOffset},
                                                                  {QStringLiteral("ReferenceNumber"), CaseReference},
                                                                  {QStringLiteral("GuestNumber"), guest},
                                                                  {QStringLiteral("PlusProductLineNumber"), 0}});
    }

    // AColumns of every row in the dataset's order, "/"-joined per row, rows ","-joined.
    static QString Rows(TArrangementQuery& AQuery, const QStringList& AColumns)
    {
        QStringList rows;
        for (AQuery.First(); !AQuery.Eof(); AQuery.Next()) {
            QStringList values;
            for (const QString& column : AColumns)
                values << AQuery.FieldByName(column)->AsString();
            rows << values.join(u'/');
        }
        return rows.join(u',');
    }
    // The offset of each row's case line, then AColumns, "/"-joined per row, rows ","-joined
    // in the dataset's order (sorted with ASorted).
    static QString CaseRows(TArrangementQuery& AQuery, const QStringList& AColumns, bool ASorted = false)
    {
        QStringList rows;
        for (AQuery.First(); !AQuery.Eof(); AQuery.Next()) {
            QStringList values{QString::number(AQuery.FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() - L0)};
            for (const QString& column : AColumns)
                values << AQuery.FieldByName(column)->AsString();
            rows << values.join(u'/');
        }
        if (ASorted)
            rows.sort();
        return rows.join(u',');
    }
    // The case lines' offsets, ascending.
    static QString CaseLines(TArrangementQuery& AQuery)
    {
        QList<int> lines;
        for (AQuery.First(); !AQuery.Eof(); AQuery.Next())
            lines << AQuery.FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() - L0;
        std::sort(lines.begin(), lines.end());
        QStringList texts;
        for (const int line : lines)
            texts << QString::number(line);
        return texts.join(u',');
    }
    static QString SortedLines(TArrangementQuery& AQuery)
    {
        QStringList lines;
        for (AQuery.First(); !AQuery.Eof(); AQuery.Next())
            lines << AQuery.FieldByName(QStringLiteral("Arrangementlinenumber"))->AsString();
        lines.sort();
        return lines.join(u',');
    }
    QString SortedValues(const QString& ASQL) const
    {
        QStringList values = Values(ASQL).split(u',', Qt::SkipEmptyParts);
        values.sort();
        return values.join(u',');
    }

    int FWare = 0, FGroup = 0, FHall = 0;
    QString FHallName, FAllGroups;
};

TEST_F(TArrangementTableTest, SelectTextsKeepTheirLinesAndOpen)
{
    const TDateTime from = TString::ToDateTime(QStringLiteral("20250505")), to = TString::ToDateTime(QStringLiteral("20250511"));
    const struct {
        const char* Golden;
        std::function<void(TArrangementQuery&)> Run;
    } cases[] = {
        {"lists/arrangement-period.sql",
         [](TArrangementQuery& q) {
             q.DepartmentList = QStringLiteral("1,2");
             q.SetHallNumbers(QStringLiteral("1"));
             q.SortByMainCourseRef = true;
             q.IncludeNameListRes = true;
             q.UserIdNumberCSV = QStringLiteral("1, 2");
             q.ArrDayStarts = QStringLiteral("06:00");
             q.Priority = QStringLiteral("3");
             q.WareTypes = QStringLiteral("0");
             q.ShowAdultsFromConf = true;
             q.DoIt(false);
         }},
        {"lists/arrangement-period-halls.sql",
         [](TArrangementQuery& q) {
             q.DepartmentList = QStringLiteral("1,2");
             q.IncludeLinesWithOutDepartment = true;
             q.OnlyHallReservations = true;
             q.DoIt(false);
         }},
        {"lists/arrangement-period-hall-overview.sql",
         [](TArrangementQuery& q) {
             q.IncludeLinesWithOutDepartment = true;
             q.OnlyHallReservations = true;
             q.ArrDayStarts = QStringLiteral("06:00");
             q.HallOverviewColumnsOnly = true;
             q.DoIt(false);
         }},
        {"lists/arrangement-firmday.sql",
         [](TArrangementQuery& q) {
             q.ReportType = TSubReportType::artFirm_Day;
             q.LimitBetweenDays = true;
             q.SetFromTime(QStringLiteral("08:00"));
             q.SetToTime(QStringLiteral("00:00"));
             q.OnlyManualLines = true;
             q.DoIt(true);
         }},
        {"lists/arrangement-firmday-series.sql",
         [](TArrangementQuery& q) {
             q.ReportType = TSubReportType::artFirm_Day;
             q.SpecialSeriesOfReferenceNumbers = QStringLiteral("1000001,1000002");
             q.IncludeReservationStatusCSV = QStringLiteral("0,5");
             q.DoIt(true);
         }},
        {"lists/arrangement-ref.sql",
         [](TArrangementQuery& q) {
             q.ReportType = TSubReportType::artFirm_Day;
             q.LimitBetweenDays = true;
             q.SetFromTime(QStringLiteral("08:00"));
             q.SetToTime(QStringLiteral("20:00"));
             q.ArrDayStarts = QStringLiteral("06:00");
             q.DoItRef(1000001, 1);
         }},
        {"lists/arrangement-ref-date.sql",
         [](TArrangementQuery& q) {
             q.ReportType = TSubReportType::artFirm_Day;
             q.SortByMainCourseRef = true;
             q.Priority = QStringLiteral("1,2");
             q.DoItRefAndDate(1000001, 0, TString::ToDateTime(QStringLiteral("20250506")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        GQueryTexts.clear();
        auto q = NewQuery(from, to);
        ASSERT_NO_THROW(c.Run(*q));
        ASSERT_FALSE(GQueryTexts.isEmpty());
        ExpectGoldenText(QString::fromLatin1(c.Golden), GQueryTexts.join(QStringLiteral("\n--\n")));
        EXPECT_TRUE(q->Active());
    }
}

// The lines of a week as a plain select finds them: default statuses, hotel, kinds, ware
// groups (lines without ware pass) and departments.
TEST_F(TArrangementTableTest, PeriodRunFindsTheLinesOfAPlainSelectInThePastNowAndAhead)
{
    const QString restaurant = Values(QStringLiteral("SELECT TOP 1 FK_DepartmentNumber FROM ArrangementLineDepartmentXTab GROUP BY FK_DepartmentNumber "
                                                     "ORDER BY COUNT(*) DESC"));
    const QString breakfastGroup = Values(QStringLiteral("SELECT TOP 1 w.WareGroupNumber FROM ArrangementLines al JOIN Ware w ON w.WareNumber = al.WareNumber "
                                                         "GROUP BY w.WareGroupNumber ORDER BY COUNT(*) DESC"));
    const struct {
        const char* Case;
        QString Departments, Groups;
        TReservationTypeSet Types;
    } criteria[] = {
        {"every line", {}, FAllGroups, {}},
        {"one department", restaurant, FAllGroups, {}},
        {"single stays of one ware group", {}, breakfastGroup, {TReservationType::rtSingle}},
    };
    for (const int offset : {-14, -3, 14}) {
        const TDateTime from(double(Today()) + offset), to(double(Today()) + offset + 6);
        for (const auto& c : criteria) {
            SCOPED_TRACE(QStringLiteral("%1, from day %2").arg(QString::fromLatin1(c.Case)).arg(offset).toStdString());
            auto q = NewQuery(from, to);
            q->DepartmentList = c.Departments;
            q->SetWareGroupStr(c.Groups);
            if (!c.Types.IsEmpty())
                q->ReservationTypes = c.Types;
            QString types = QStringLiteral("-1");
            for (int kind = 0; kind <= static_cast<int>(TReservationType::rtOther2); ++kind)
                if (q->ReservationTypes.Contains(static_cast<TReservationType>(kind)))
                    types += QLatin1Char(',') + QString::number(kind);
            const QString expected = SortedValues(
                QStringLiteral("SELECT DISTINCT al.ArrangementLineNumber FROM ArrangementLines al "
                               "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                               "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                               "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                               "LEFT JOIN Ware w ON w.WareNumber = al.WareNumber "
                               "WHERE al.Date BETWEEN '%1' AND '%2' AND r.Status < 7 AND r.Status <> 4 AND m.HotelNumber = 1 "
                               "AND m.ReservationType IN (%3) AND (ISNULL(al.WareNumber, 0) = 0 OR w.WareGroupNumber IN (%4)) %5")
                    .arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to), types, c.Groups,
                         c.Departments.isEmpty() ? QString()
                                                 : QStringLiteral("AND EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WHERE "
                                                                  "ad.FK_ArrangementLineNumber = al.ArrangementLineNumber AND ad.FK_DepartmentNumber IN (%1))")
                                                       .arg(c.Departments)));
            ASSERT_FALSE(expected.isEmpty());
            q->DoIt(false);
            EXPECT_EQ(SortedLines(*q), expected);
        }
    }
}

// The fill tells its progress at every row, rising to 100; a caller that raises from it stops
// the run with the rows written so far whole, and the next run lists the period again.
TEST_F(TArrangementTableTest, ProgressRisesToAHundredAndARaiseStopsTheRunWithWholeRows)
{
    const TDateTime from(double(Today()) - 3), to(double(Today()) + 3);
    auto q = NewQuery(from, to);
    QList<int> told;
    q->Progress = [&told](int APercent) { told << APercent; };
    q->DoIt(false);
    const QString all = SortedLines(*q);
    const int rows = q->RecordCount();
    ASSERT_GT(rows, 3);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), 100);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.size(), rows);

    struct TStop {};
    int calls = 0;
    q->Progress = [&calls](int) {
        if (++calls == 3)
            throw TStop();
    };
    EXPECT_THROW(q->DoIt(false), TStop);
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_LE(q->RecordCount(), 3);
    EXPECT_LT(q->RecordCount(), rows);
    for (q->First(); !q->Eof(); q->Next())
        EXPECT_GT(q->FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger(), 0);

    q->Progress = {};
    q->DoIt(false);
    EXPECT_EQ(SortedLines(*q), all);
}

// The notes are read for the whole run (the lines' in blocks of numbers, each
// reservation's pages once): every row must carry what a plain select of its line and its
// reservation's guest-0 pages gives, in a past, the current and a coming period, one of
// them long enough for several blocks.
TEST_F(TArrangementTableTest, PeriodRunCarriesTheNotesOfItsLinesAndReservationsAsAPlainSelectReadsThem)
{
    // Two reservations with lines in this week's period: one without notes of its own and one
    // with. The first gets two pages, a page of another hotel, a fourth page and a guest
    // row's page; the second a page of another hotel beside its own.
    const QString week = QStringLiteral("SELECT %1(x.ReferenceNumber) FROM ArrangementReservationsXtab x JOIN ArrangementLines al "
                                        "ON al.ArrangementLineNumber = x.ArrangementLineNumber WHERE al.Date BETWEEN '%2' AND '%3' "
                                        "AND x.ReferenceNumber %4 (SELECT ReferenceNumber FROM ReservationNotes WHERE GuestNumber = 0)");
    const QString weekFrom = ReservationSQL::Date8(TDateTime(double(Today()) - 3)), weekTo = ReservationSQL::Date8(TDateTime(double(Today()) + 3));
    const int without = Count(week.arg(QStringLiteral("MIN"), weekFrom, weekTo, QStringLiteral("NOT IN")));
    const int with = Count(week.arg(QStringLiteral("MAX"), weekFrom, weekTo, QStringLiteral("IN")));
    ASSERT_GT(without, 0);
    ASSERT_GT(with, 0);
    const int otherHotel = 1;
    const struct {
        int Reference, Guest, Page, Hotel;
        const char* Text;
    } added[] = {{without, 0, 1, -1, " Late arrival "},      {without, 0, 3, -1, "Cot in the room"}, {without, 0, 2, otherHotel, "Other hotel's page"},
                 {without, 0, 4, -1, "Fourth page"},          {without, 1, 2, -1, "Guest row's page"}, {with, 0, 1, otherHotel, "Other hotel's first page"},
                 {with, 0, 5, -1, "Fifth page"}};
    for (const auto& a : added)
        Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), a.Reference}, {QStringLiteral("GuestNumber"), a.Guest},
                                                    {QStringLiteral("NotePage"), a.Page}, {QStringLiteral("FK_HotelCustomerNumber"), a.Hotel},
                                                    {QStringLiteral("Text"), QString::fromLatin1(a.Text)}});
    // A reservation's own pages are those of no hotel, whether or not notes are kept per hotel.
    for (const char* perHotel : {"0", "1"}) {
        SCOPED_TRACE(std::string("notes per hotel ") + perHotel);
        SetSetting(TSetting::hsNotesPerHotel, QString::fromLatin1(perHotel));
        int lineNotes = 0, reservationNotes = 0, severalPages = 0, withoutSeen = 0, withSeen = 0;
        const struct {
            int From, Days;
        } periods[] = {{-20, 6}, {-3, 6}, {-30, 75}, {14, 6}};
        for (const auto& p : periods) {
            const TDateTime from(double(Today()) + p.From), to(double(Today()) + p.From + p.Days);
            SCOPED_TRACE(QStringLiteral("from day %1, %2 days").arg(p.From).arg(p.Days).toStdString());
            const QString first = ReservationSQL::Date8(from), last = ReservationSQL::Date8(to);
            QHash<int, QString> notes;
            for (const QList<TDbValue>& row :
                 Query(QStringLiteral("SELECT ArrangementLineNumber, Note FROM ArrangementLines WHERE Date BETWEEN '%1' AND '%2'").arg(first, last)).Rows)
                notes.insert(row.at(0).AsInteger(), row.at(1).IsNull() ? QString() : row.at(1).AsString());
            QHash<int, QStringList> pages;
            for (const QList<TDbValue>& row :
                 Query(QStringLiteral("SELECT n.ReferenceNumber, n.NotePage, n.Text FROM ReservationNotes n WHERE n.GuestNumber = 0 AND n.NotePage BETWEEN 1 AND 3 "
                                      "AND n.FK_HotelCustomerNumber = -1 "
                                      "AND n.ReferenceNumber IN (SELECT x.ReferenceNumber FROM ArrangementReservationsXtab x JOIN ArrangementLines al "
                                      "ON al.ArrangementLineNumber = x.ArrangementLineNumber WHERE al.Date BETWEEN '%1' AND '%2')")
                           .arg(first, last))
                     .Rows) {
                QStringList& page = pages[row.at(0).AsInteger()];
                page.resize(3);
                page[row.at(1).AsInteger() - 1] = row.at(2).IsNull() ? QString() : row.at(2).AsString().trimmed();
            }
            auto q = NewQuery(from, to);
            q->DoIt(false);
            ASSERT_GT(q->RecordCount(), 0);
            if (p.Days > 60)
                EXPECT_GT(q->RecordCount(), 500) << "the long period must span more than one block of line numbers";
            for (q->First(); !q->Eof(); q->Next()) {
                const int line = q->FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger();
                const int reference = q->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
                ASSERT_TRUE(notes.contains(line)) << line;
                EXPECT_EQ(q->FieldByName(QStringLiteral("Note"))->AsString(), notes.value(line)) << line;
                const QStringList expected = pages.value(reference, QStringList(3));
                for (int page = 0; page < 3; ++page)
                    EXPECT_EQ(q->FieldByName(QStringLiteral("Note%1").arg(page + 1))->AsString(), expected.value(page)) << reference << " page " << page + 1;
                lineNotes += notes.value(line).isEmpty() ? 0 : 1;
                reservationNotes += expected.join(QString()).isEmpty() ? 0 : 1;
                severalPages += std::count_if(expected.begin(), expected.end(), [](const QString& APage) { return !APage.isEmpty(); }) > 1 ? 1 : 0;
                if (reference == without) {
                    ++withoutSeen;
                    EXPECT_EQ(expected, (QStringList{QStringLiteral("Late arrival"), QString(), QStringLiteral("Cot in the room")}));
                }
                if (reference == with) {
                    ++withSeen;
                    EXPECT_FALSE(expected.contains(QStringLiteral("Other hotel's first page")));
                }
            }
        }
        EXPECT_GT(lineNotes, 0) << "the demo's lines must carry notes for the case to mean anything";
        EXPECT_GT(reservationNotes, 0) << "the demo's reservations must carry notes for the case to mean anything";
        EXPECT_GT(severalPages, 0);
        EXPECT_GT(withoutSeen, 0);
        EXPECT_GT(withSeen, 0);
    }
}

TEST_F(TArrangementTableTest, ReferenceRunsGiveTheLinesOfOneReservationAndOfOneDay)
{
    const TDateTime from(double(Today()) - 3), to(double(Today()) + 3);
    const int reference = Count(QStringLiteral("SELECT TOP 1 x.ReferenceNumber FROM ArrangementReservationsXtab x "
                                               "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber "
                                               "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 AND r.Status = 0 "
                                               "WHERE al.Date BETWEEN '%1' AND '%2' GROUP BY x.ReferenceNumber "
                                               "HAVING COUNT(DISTINCT al.Date) > 1 ORDER BY COUNT(*) DESC, x.ReferenceNumber")
                                    .arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to)));
    ASSERT_GT(reference, 0);
    const QString lines = QStringLiteral("SELECT DISTINCT al.ArrangementLineNumber FROM ArrangementLines al "
                                         "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                         "WHERE x.ReferenceNumber = %1")
                              .arg(reference);
    auto q = NewQuery(from, to);
    q->ReportType = TSubReportType::artFirm_Day;
    q->DoItRef(reference, 0);
    EXPECT_EQ(q->UsedReferenceNumber(), reference);
    EXPECT_EQ(SortedLines(*q), SortedValues(lines));

    const QString day = Values(QString(lines).replace(QStringLiteral("DISTINCT al.ArrangementLineNumber"), QStringLiteral("MAX(al.Date)")));
    auto daily = NewQuery(from, to);
    daily->ReportType = TSubReportType::artFirm_Day;
    daily->DoItRefAndDate(reference, 0, TString::ToDateTime(day));
    EXPECT_EQ(SortedLines(*daily), SortedValues(lines + QStringLiteral(" AND al.Date = '%1'").arg(day)));
    // The day stays chosen for the object's next reservation run.
    daily->DoItRef(reference, 0);
    EXPECT_EQ(Rows(*daily, {QStringLiteral("Date")}).split(u',').removeDuplicates(), daily->RecordCount() - 1);
}

TEST_F(TArrangementTableTest, NameListLinesGiveOneRowPerGuestWithTheirShareOfThePieces)
{
    const int line = Count(QStringLiteral("SELECT TOP 1 x.ArrangementLineNumber FROM ArrangementReservationsXtab x "
                                          "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber AND r.Status = 0 "
                                          "WHERE x.GuestNumber > 0 GROUP BY x.ArrangementLineNumber HAVING COUNT(*) > 1 ORDER BY 1"));
    ASSERT_GT(line, 0);
    const TDbResultSet facts = Query(QStringLiteral("SELECT al.Date, al.Pieces, x.ReferenceNumber FROM ArrangementLines al "
                                                    "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                    "WHERE al.ArrangementLineNumber = %1")
                                         .arg(line));
    const TDateTime day = TString::ToDateTime(facts.Value(0, 0).AsString());
    auto q = NewQuery(day, day);
    q->IncludeNameListRes = true;
    q->ReferenceNumber = facts.Value(0, 2).AsInteger();
    q->GuestNumber = -1;
    q->DoIt(false);
    int pieces = 0;
    QStringList guests;
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() == line) {
            pieces += q->FieldByName(QStringLiteral("Pieces"))->AsInteger();
            guests << q->FieldByName(QStringLiteral("GuestNumber"))->AsString();
        }
    EXPECT_EQ(guests, Values(QStringLiteral("SELECT GuestNumber FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = %1 AND GuestNumber > 0 "
                                            "ORDER BY GuestNumber DESC")
                                 .arg(line))
                          .split(u','));
    EXPECT_EQ(pieces, facts.Value(0, 1).AsInteger());
}

// The criteria of the period form on the case's day, each against the lines it keeps.
TEST_F(TArrangementTableTest, PeriodCriteriaKeepTheirLines)
{
    AddCase();
    const auto status = [this](int AStatus) {
        return [this, AStatus](TArrangementQuery&) {
            Execute(QStringLiteral("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2").arg(AStatus).arg(CaseReference));
        };
    };
    const struct {
        const char* Case;
        std::function<void(TArrangementQuery&)> Set;
        const char* Lines;
    } cases[] = {
        {"every line", [](TArrangementQuery&) {}, "0,1,2,3,4,5,6"},
        {"20:00 to 00:00 reaches 23:59",
         [](TArrangementQuery& q) {
             q.LimitBetweenDays = true;
             q.SetFromTime(QStringLiteral("20:00"));
             q.SetToTime(QStringLiteral("00:00"));
         },
         "1,3,4"},
        {"the span without LimitBetweenDays",
         [](TArrangementQuery& q) {
             q.SetFromTime(QStringLiteral("20:00"));
             q.SetToTime(QStringLiteral("21:00"));
         },
         "0,1,2,3,4,5,6"},
        {"from after to: only the line without ware",
         [](TArrangementQuery& q) {
             q.LimitBetweenDays = true;
             q.SetFromTime(QStringLiteral("22:00"));
             q.SetToTime(QStringLiteral("08:00"));
         },
         "3"},
        {"ware groups from an empty list", [](TArrangementQuery& q) { q.SetWareGroupStr(QString()); }, "3"},
        {"no reservation kind", [](TArrangementQuery& q) { q.ReservationTypes = TReservationTypeSet(); }, ""},
        {"a hall filter without match", [](TArrangementQuery& q) { q.SetHallNumbers(QStringLiteral("99999")); }, ""},
        {"statuses 0 and 2 against status 1",
         [&](TArrangementQuery& q) {
             status(1)(q);
             q.IncludeReservationStatusCSV = QStringLiteral("0,2");
         },
         ""},
        {"status 1 by default", status(1), "0,1,2,3,4,5,6"},
        {"tentative by default", status(4), ""},
        {"cancelled by default", status(7), ""},
        {"no-show by default", status(8), ""},
        {"priority 2 left out", [](TArrangementQuery& q) { q.Priority = QStringLiteral("2"); }, "0,1,2,3,5,6"},
        {"manual lines only", [](TArrangementQuery& q) { q.OnlyManualLines = true; }, "0,2,3,4,5,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Execute(QStringLiteral("UPDATE Reservations SET Status = 0 WHERE ReferenceNumber = %1").arg(CaseReference));
        auto q = NewQuery();
        c.Set(*q);
        q->DoIt(false);
        EXPECT_EQ(CaseLines(*q), QString::fromLatin1(c.Lines));
    }
    auto q = NewQuery();
    q->SetToTime(QStringLiteral("00:00"));
    EXPECT_EQ(q->ToTime(), QStringLiteral("23:59"));
    q->SetHallNumbers(QString::number(Count(QStringLiteral("SELECT Number FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(FHall))));
    EXPECT_EQ(q->HallNumbers(), QStringLiteral("-1,%1").arg(FHall));
    q->DoIt(false);
    EXPECT_EQ(CaseLines(*q), QStringLiteral("4"));
}

// Day start, guest rows, prices and totals of the case's lines.
TEST_F(TArrangementTableTest, FillSortsLateLinesLastSplitsGuestsAndCarriesTheTotals)
{
    AddCase();
    auto q = NewQuery();
    q->ArrDayStarts = QStringLiteral("06:00");
    q->VATFactor = Currency(0.8);
    q->DoIt(false);
    // The run leaves the last row written current; it carries the run's totals.
    const double manual = 0.8 * (100 + 10 + 30 + 100 + 40), package = 0.8 * 100;
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("TotalManual"))->AsFloat(), manual);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("TotalInpackage"))->AsFloat(), package);
    // Each row: the manual pair, the package pair, and the totals up to itself.
    EXPECT_EQ(CaseRows(*q, {QStringLiteral("ManualPrice"), QStringLiteral("ManualTotalPrice"), QStringLiteral("Price"), QStringLiteral("TotalPrice"),
                            QStringLiteral("TotalManual"), QStringLiteral("TotalInpackage")}),
              QStringLiteral("0/80/80///80/0,1///40/80/80/80,2/8/8///88/80,3/0/0///88/80,4/24/24///112/80,5/16/80///192/80,6/16/32///224/80"));
    QMap<int, QString> order;
    for (q->First(); !q->Eof(); q->Next())
        order[q->FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() - L0] = q->FieldByName(QStringLiteral("OrderCol"))->AsString();
    EXPECT_EQ(order[1], QStringLiteral("0 23:00:00"));
    EXPECT_EQ(order[2], QStringLiteral("1 01:29:00"));
    EXPECT_LT(order[0], order[1]);
    EXPECT_GT(order[2], order[1]);

    // Guest rows: the shared line once per guest, the head row of line 6 left out after
    // its guest row, the head's own lines kept.
    auto names = NewQuery();
    names->IncludeNameListRes = true;
    names->DoIt(false);
    EXPECT_EQ(CaseRows(*names, {QStringLiteral("GuestNumber"), QStringLiteral("Pieces")}, true),
              QStringLiteral("0/0/1,1/0/2,2/0/1,3/0/1,4/0/1,5/1/3,5/2/2,6/1/2"));
}

TEST_F(TArrangementTableTest, ShownNamesFollowTheNameRule)
{
    AddCase();
    // A second reservation with a guest without first name and no other party.
    AddHead(CaseReference + 1);
    AddGuest(CaseReference + 1, 0, Day8, QStringLiteral("20260106"));
    AddAddress(CaseReference + 1, 0, 9000004, 1, QStringLiteral("Dahl"));
    Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), L0 + 20}, {QStringLiteral("Date"), Day8},
                                                {QStringLiteral("Time"), QStringLiteral("10:00")}, {QStringLiteral("WareNumber"), FWare},
                                                {QStringLiteral("Pieces"), 1}});
    Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), L0 + 20},
                                                          {QStringLiteral("ReferenceNumber"), CaseReference + 1},
                                                          {QStringLiteral("GuestNumber"), 0},
                                                          {QStringLiteral("PlusProductLineNumber"), 0}});
    const struct {
        const char* Case;
        int Rule;
        std::function<void(TArrangementQuery&)> Set;
        const char* Case0;   // line 0: ShownName/ShownAttentionName
        const char* Other;   // the second reservation's line
    } cases[] = {
        {"person first", 1, [](TArrangementQuery&) {}, "Anna Berg/Carl", "Dahl/"},
        {"person first, last name first", 1, [](TArrangementQuery& q) { q.SortByLastName = true; }, "Berg, Anna/Carl", "Dahl/"},
        {"person first with the company", 1, [](TArrangementQuery& q) { q.ShowExtendedNameInfo = true; }, "Anna Berg - Firma A/S/Carl", "Dahl - /"},
        {"company first", 2, [](TArrangementQuery&) {}, "Firma A/S/Carl", "Dahl/"},
        {"agency first, no agency", 3, [](TArrangementQuery&) {}, "Agent X/Dora", "Dahl/"},
        {"agent first", 4, [](TArrangementQuery&) {}, "Agent X/Dora", "Dahl/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsNameAtHallPlan, QString::number(c.Rule));
        auto q = NewQuery();
        c.Set(*q);
        q->DoIt(false);
        const QStringList columns{QStringLiteral("ShownName"), QStringLiteral("ShownAttentionName")};
        ASSERT_TRUE(q->Locate(QStringLiteral("Arrangementlinenumber"), Variant(L0)));
        EXPECT_EQ(QStringLiteral("%1/%2").arg(q->FieldByName(columns[0])->AsString(), q->FieldByName(columns[1])->AsString()), QString::fromLatin1(c.Case0));
        EXPECT_EQ(q->FieldByName(QStringLiteral("ShownName_Reference"))->AsString(),
                  q->FieldByName(columns[0])->AsString() + QString::number(CaseReference));
        ASSERT_TRUE(q->Locate(QStringLiteral("Arrangementlinenumber"), Variant(L0 + 20)));
        EXPECT_EQ(QStringLiteral("%1/%2").arg(q->FieldByName(columns[0])->AsString(), q->FieldByName(columns[1])->AsString()), QString::fromLatin1(c.Other));
    }
    auto halls = NewQuery();
    halls->HallAsShownName = true;
    halls->DoIt(false);
    ASSERT_TRUE(halls->Locate(QStringLiteral("Arrangementlinenumber"), Variant(L0 + 4)));
    EXPECT_EQ(halls->FieldByName(QStringLiteral("ShownName"))->AsString(), FHallName);
}

// Only the lines of reservations that hold a hall line, in both forms of the run. Line 8 is
// shared by the case reservation and a second one, line 9 is the second's alone: a line is
// kept or left out whole, so each line kept has the row it has without the criterion (the
// running totals aside, which count the rows written).
TEST_F(TArrangementTableTest, HallReservationsOnlyKeepTheirLinesWithTheRowsTheyHaveWithoutIt)
{
    AddCase();
    const int second = CaseReference + 1;
    AddHead(second);
    AddGuest(second, 0, Day8, QStringLiteral("20260106"));
    AddAddress(second, 0, 9000004, 1, QStringLiteral("Dahl"));
    const struct {
        int Offset;
        QList<int> References;
    } lines[] = {{8, {CaseReference, second}}, {9, {second}}};
    for (const auto& l : lines) {
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), L0 + l.Offset}, {QStringLiteral("Date"), Day8},
                                                    {QStringLiteral("Time"), QStringLiteral("10:00")}, {QStringLiteral("WareNumber"), FWare},
                                                    {QStringLiteral("WareText"), QStringLiteral("Shared")}, {QStringLiteral("Pieces"), 1}});
        for (const int reference : l.References)
            Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), L0 + l.Offset},
                                                                  {QStringLiteral("ReferenceNumber"), reference},
                                                                  {QStringLiteral("GuestNumber"), 0},
                                                                  {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    const auto holdHall = [this](int AReference, int ALine) {
        Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), ALine},
                                                            {QStringLiteral("ReferenceNumber"), AReference},
                                                            {QStringLiteral("ConferenceRoomNumber"), FHall},
                                                            {QStringLiteral("ArrivalDate"), Day8},
                                                            {QStringLiteral("DepartureDate"), Day8}});
    };
    const QStringList columns{QStringLiteral("ReferenceNumber"), QStringLiteral("Date"),      QStringLiteral("Time"),
                              QStringLiteral("Pieces"),          QStringLiteral("WareText"),  QStringLiteral("ReservationConfLineNumber"),
                              QStringLiteral("ShownName"),       QStringLiteral("Status"),    QStringLiteral("ManualPrice"),
                              QStringLiteral("Price"),           QStringLiteral("HallName"), QStringLiteral("TableSetup")};
    const auto rowsByLine = [&columns](TArrangementQuery& AQuery) {
        QMap<int, QString> rows;
        for (AQuery.First(); !AQuery.Eof(); AQuery.Next()) {
            QStringList values;
            for (const QString& column : columns)
                values << AQuery.FieldByName(column)->AsString();
            rows.insert(AQuery.FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() - L0, values.join(u'/'));
        }
        return rows;
    };
    // Each step adds a hall line to what the steps before left; the firm/day form leaves out
    // the line without ware as it does without the criterion.
    const struct {
        const char* Case;
        std::function<void()> Add;
        const char* PeriodLines;
        const char* FirmDayLines;
    } steps[] = {
        {"no reservation holds a hall line", [] {}, "", ""},
        {"the second holds one", [&] { holdHall(second, CaseLine); }, "8,9", "8,9"},
        {"the case reservation holds one too", [&] { holdHall(CaseReference, CaseLine + 1); }, "0,1,2,3,4,5,6,8,9", "0,1,2,4,5,6,8,9"},
    };
    int sharedKeptAsCase = 0;
    for (const auto& step : steps) {
        step.Add();
        for (const bool firmDay : {false, true}) {
            SCOPED_TRACE(std::string(step.Case) + (firmDay ? ", the firm/day form" : ", the period form"));
            auto all = NewQuery();
            all->DoIt(firmDay);
            const QMap<int, QString> every = rowsByLine(*all);
            ASSERT_TRUE(every.contains(8));
            if (every.value(8).startsWith(QString::number(CaseReference)))
                ++sharedKeptAsCase;
            auto halls = NewQuery();
            halls->OnlyHallReservations = true;
            halls->DoIt(firmDay);
            EXPECT_EQ(CaseLines(*halls), QString::fromLatin1(firmDay ? step.FirmDayLines : step.PeriodLines));
            const QMap<int, QString> kept = rowsByLine(*halls);
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                EXPECT_EQ(it.value(), every.value(it.key())) << "line " << it.key();
        }
    }
    // The shared line's row is the case reservation's: a criterion on the select's rows
    // rather than on its lines would have given the second's while only the second holds a
    // hall line.
    EXPECT_GT(sharedKeptAsCase, 0);
}

// The reservation's select asks no status: the fill keeps the statuses asked, and passes
// over lines without date.
TEST_F(TArrangementTableTest, ReservationRunKeepsDatedLinesOfTheStatusesAsked)
{
    AddCase();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1 AND Date = ''").arg(L0 + 7)), 1);
    const struct {
        int Status;
        const char* Statuses;
        const char* Lines;
    } cases[] = {
        {0, "", "0,1,2,3,4,5,6"}, {1, "0,2", ""}, {1, "1", "0,1,2,3,4,5,6"}, {4, "", ""}, {7, "", ""}, {8, "", ""}, {6, "", "0,1,2,3,4,5,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("status %1, asked '%2'").arg(c.Status).arg(QString::fromLatin1(c.Statuses)).toStdString());
        Execute(QStringLiteral("UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2").arg(c.Status).arg(CaseReference));
        auto q = NewQuery();
        q->ReportType = TSubReportType::artFirm_Day;
        q->IncludeReservationStatusCSV = QString::fromLatin1(c.Statuses);
        q->DoItRef(CaseReference, 0);
        EXPECT_EQ(CaseLines(*q), QString::fromLatin1(c.Lines));
    }
}

// The sailing course's lunch, booked alike on both sub-reservations: one row a day under
// the main course, pieces, pax and prices summed and both notes kept.
TEST_F(TArrangementTableTest, MainCourseMergesTheEqualLinesOfItsSubReservations)
{
    const TDbResultSet course =
        Query(QStringLiteral("SELECT x.FK_ReferenceNumber, MIN(al.Date), MAX(al.Date), SUM(al.Pieces), SUM(al.TotalPrice), COUNT(*) FROM ReservationReservationXtab x "
                             "JOIN ArrangementReservationsXtab a ON a.ReferenceNumber = x.FK_ReferenceNumberSub "
                             "JOIN ArrangementLines al ON al.ArrangementLineNumber = a.ArrangementLineNumber AND al.WareText = 'Course lunch' "
                             "GROUP BY x.FK_ReferenceNumber"));
    ASSERT_EQ(course.RowCount(), 1);
    const int main = course.Value(0, 0).AsInteger();
    const int days = int(TString::ToDateTime(course.Value(0, 2).AsString()) - TString::ToDateTime(course.Value(0, 1).AsString())) + 1;
    ASSERT_EQ(course.Value(0, 5).AsInteger(), 2 * days);
    // The lunch is served in the course's room: its pax are those of the sub-reservations'
    // conference lines there.
    const int pax = Count(QStringLiteral("SELECT SUM(ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + ISNULL(l.Children2, 0)) FROM ReservationConferenceLine l "
                                         "JOIN ReservationReservationXtab x ON x.FK_ReferenceNumberSub = l.ReferenceNumber "
                                         "AND x.FK_ReferenceNumber <> x.FK_ReferenceNumberSub WHERE l.ConferenceRoomNumber = (SELECT TOP 1 al.HallNumber "
                                         "FROM ArrangementLines al WHERE al.WareText = 'Course lunch')"));
    ASSERT_GT(pax, 0);
    auto q = NewQuery(TString::ToDateTime(course.Value(0, 1).AsString()), TString::ToDateTime(course.Value(0, 2).AsString()));
    q->SortByMainCourseRef = true;
    q->DoIt(false);
    int rows = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("WareText"))->AsString() != QLatin1String("Course lunch"))
            continue;
        ++rows;
        EXPECT_EQ(q->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(), main);
        EXPECT_EQ(q->FieldByName(QStringLiteral("Pieces"))->AsInteger(), course.Value(0, 3).AsInteger() / days);
        EXPECT_EQ(q->FieldByName(QStringLiteral("Pax"))->AsInteger(), pax);
        EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("ManualTotalPrice"))->AsFloat(), course.Value(0, 4).AsFloat() / days);
        EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("ManualPrice"))->AsFloat(), 2 * 145.0);
        EXPECT_EQ(q->FieldByName(QStringLiteral("Note"))->AsString(), QStringLiteral("Two vegetarians\r\nOne without nuts"));
    }
    EXPECT_EQ(rows, days);
}

// A list that is not whole numbers, or a time that is not "hh:nn", raises before any
// statement reaches the engine.
TEST_F(TArrangementTableTest, CriteriaThatAreNotNumbersOrTimesRaiseAndRunNothing)
{
    const QString injected = QStringLiteral("1) OR (1=1");
    const struct {
        const char* Property;
        std::function<void(TArrangementQuery&)> Set;
    } cases[] = {
        {"DepartmentList", [&](TArrangementQuery& q) { q.DepartmentList = injected; }},
        {"HotelNumbers", [&](TArrangementQuery& q) { q.SetHotelNumbers(injected); }},
        {"HallNumbers", [&](TArrangementQuery& q) { q.SetHallNumbers(injected); }},
        {"WareGroupStr", [&](TArrangementQuery& q) { q.SetWareGroupStr(injected); }},
        {"WareStr", [&](TArrangementQuery& q) { q.SetWareStr(injected); }},
        {"WareTypes", [&](TArrangementQuery& q) { q.WareTypes = injected; }},
        {"IncludeReservationStatusCSV", [&](TArrangementQuery& q) { q.IncludeReservationStatusCSV = injected; }},
        {"Priority", [&](TArrangementQuery& q) { q.Priority = injected; }},
        {"UserIdNumberCSV", [&](TArrangementQuery& q) { q.UserIdNumberCSV = injected; }},
        {"SpecialSeriesOfReferenceNumbers", [&](TArrangementQuery& q) { q.SpecialSeriesOfReferenceNumbers = injected; }},
        {"FromTime", [](TArrangementQuery& q) { q.SetFromTime(QStringLiteral("08:00' OR '1'='1")); }},
        {"ToTime", [](TArrangementQuery& q) { q.SetToTime(QStringLiteral("8:00")); }},
        {"ArrDayStarts", [](TArrangementQuery& q) { q.ArrDayStarts = QStringLiteral("24:00"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Property);
        const std::function<void(TArrangementQuery&)> runs[] = {[](TArrangementQuery& q) { q.DoIt(false); },
                                                                [](TArrangementQuery& q) { q.DoIt(true); },
                                                                [](TArrangementQuery& q) { q.DoItRef(1000001, 0); }};
        for (const auto& run : runs) {
            auto q = NewQuery();
            q->LimitBetweenDays = true;
            q->SetFromTime(QStringLiteral("08:00"));
            q->SetToTime(QStringLiteral("20:00"));
            c.Set(*q);
            GTaggedStatements = 0;
            EXPECT_THROW(run(*q), EConvertError);
            EXPECT_EQ(GTaggedStatements, 0);
        }
    }
}

// The hall overview's column set against the full select under the overview's criteria: the
// same rows in the same order, equal in every column the overview reads. The case day has a
// line on several guest rows of one reservation (5, 6), a line without hall (0), lines with
// notes, and two lines shared by the case reservation and a second one that both hold a hall
// line: line 8 in the hall both hold (each its own hall line, so the row kept decides the
// line's hall line), line 9 in a hall only the second holds, its links made in the other
// order. The demo's weeks give the same on its own data.
// Each row names the weekday of its own line's date, over a period of two days, and takes the
// line's text or, on request, the ware's name, both trimmed; a main course keeps the line's text.
TEST_F(TArrangementTableTest, RowsNameTheDayOfTheirOwnDateAndTheWareTextAsAsked)
{
    AddCase();
    const QString nextDay = QStringLiteral("20260106");
    Line(10, {0}, nextDay, "08:00", FWare, 0, 1, 5);
    const QString wareName = Values(QStringLiteral("SELECT WareName FROM Ware WHERE WareNumber = %1").arg(FWare)).trimmed();
    ASSERT_FALSE(wareName.isEmpty());
    const auto dayName = [](const QString& ADate) { return FormatDateTime(QStringLiteral("dddd"), TString::ToDateTime(ADate)); };
    ASSERT_NE(dayName(Day8), dayName(nextDay));
    const struct {
        const char* Case;
        bool FromWare, MainCourse;
        QString Text;
    } cases[] = {
        {"the line's text", false, false, QStringLiteral("Case line")},
        {"the ware's name", true, false, wareName},
        {"a main course, the line's text whatever is asked", true, true, QStringLiteral("Case line")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        auto q = NewQuery(TString::ToDateTime(Day8), TString::ToDateTime(nextDay));
        q->WareTextFromWare = c.FromWare;
        q->SortByMainCourseRef = c.MainCourse;
        q->DoIt(false);
        int rows = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            const int offset = q->FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() - L0;
            if (offset != 1 && offset != 10)
                continue;
            SCOPED_TRACE(offset);
            ++rows;
            const QString date = q->FieldByName(QStringLiteral("Date"))->AsString();
            EXPECT_EQ(date, offset == 10 ? nextDay : Day8);
            EXPECT_EQ(q->FieldByName(QStringLiteral("Day"))->AsString(), dayName(date));
            EXPECT_EQ(q->FieldByName(QStringLiteral("WareText"))->AsString(), c.Text);
        }
        EXPECT_EQ(rows, 2);
    }
}

TEST_F(TArrangementTableTest, HallOverviewColumnsGiveTheFullSelectsLinesInTheColumnsTheOverviewReads)
{
    AddCase();
    const int second = CaseReference + 1;
    AddHead(second);
    AddGuest(second, 0, Day8, QStringLiteral("20260106"));
    const int otherHall = Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE ISNULL(IsTable, 0) <> 1 "
                                               "AND ConferenceRoomNumber > %1")
                                    .arg(FHall));
    ASSERT_GT(otherHall, FHall);
    const struct {
        int Offset, Hall;
        QList<std::pair<int, int>> Links;   // (reservation, guest row), in the order made
    } shared[] = {{8, FHall, {{CaseReference, 1}, {CaseReference, 0}, {second, 0}}}, {9, otherHall, {{second, 0}, {CaseReference, 2}}}};
    for (const auto& l : shared) {
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), L0 + l.Offset}, {QStringLiteral("Date"), Day8},
                                                    {QStringLiteral("Time"), QStringLiteral("10:00")}, {QStringLiteral("DepartureTime"), QStringLiteral("11:30")},
                                                    {QStringLiteral("WareNumber"), FWare}, {QStringLiteral("WareText"), QStringLiteral(" Shared ")},
                                                    {QStringLiteral("HallNumber"), l.Hall}, {QStringLiteral("Pieces"), 3}});
        for (const auto& [reference, guest] : l.Links)
            Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), L0 + l.Offset},
                                                                  {QStringLiteral("ReferenceNumber"), reference},
                                                                  {QStringLiteral("GuestNumber"), guest},
                                                                  {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    const struct {
        int Reference, Line, Hall;
    } hallLines[] = {{CaseReference, CaseLine + 1, FHall}, {second, CaseLine, FHall}, {second, CaseLine + 2, otherHall}};
    for (const auto& h : hallLines)
        Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), h.Line},
                                                            {QStringLiteral("ReferenceNumber"), h.Reference},
                                                            {QStringLiteral("ConferenceRoomNumber"), h.Hall},
                                                            {QStringLiteral("ArrivalDate"), Day8},
                                                            {QStringLiteral("DepartureDate"), Day8}});
    for (const int offset : {0, 5, 8})
        Execute(QStringLiteral("UPDATE ArrangementLines SET Note = 'Note of %1' WHERE ArrangementLineNumber = %2").arg(offset).arg(L0 + offset));

    const QStringList read{QStringLiteral("Arrangementlinenumber"), QStringLiteral("ReferenceNumber"), QStringLiteral("Date"),
                           QStringLiteral("Time"),                  QStringLiteral("DepartureTime"),   QStringLiteral("Pieces"),
                           QStringLiteral("WareText"),              QStringLiteral("WareGroupNumber"), QStringLiteral("Note"),
                           QStringLiteral("ReservationConfLineNumber")};
    const struct {
        const char* Case;
        TDateTime From, To;
        bool FirmDay, Notes, FromWare;
    } cases[] = {
        {"the case day", TString::ToDateTime(Day8), TString::ToDateTime(Day8), false, true, false},
        {"the case day without notes", TString::ToDateTime(Day8), TString::ToDateTime(Day8), false, false, false},
        {"the case day, the ware's names", TString::ToDateTime(Day8), TString::ToDateTime(Day8), false, true, true},
        {"the case day, the firm/day form", TString::ToDateTime(Day8), TString::ToDateTime(Day8), true, true, false},
        {"the demo's weeks around today", TDateTime(double(Today()) - 30), TDateTime(double(Today()) + 45), false, true, false},
    };
    int sharedRows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QString texts[2], rows[2];
        for (const bool columnSet : {false, true}) {
            auto q = NewQuery(c.From, c.To);
            // The overview's criteria.
            q->ReportType = TSubReportType::artWareGrp_Time;
            q->IncludeLinesWithOutDepartment = true;
            q->OnlyHallReservations = true;
            q->ArrDayStarts = QStringLiteral("06:00");
            q->LimitBetweenDays = true;
            q->ShowExtendedNameInfo = true;
            q->VATFactor = Currency(10000);
            q->IncludeNotes = c.Notes;
            q->WareTextFromWare = c.FromWare;
            q->HallOverviewColumnsOnly = columnSet;
            GQueryTexts.clear();
            q->DoIt(c.FirmDay);
            ASSERT_EQ(GQueryTexts.size(), 1);
            texts[columnSet] = GQueryTexts.first();
            ASSERT_GT(q->RecordCount(), 0);
            rows[columnSet] = Rows(*q, read);
            if (columnSet)
                for (q->First(); !q->Eof(); q->Next())
                    sharedRows += q->FieldByName(QStringLiteral("Arrangementlinenumber"))->AsInteger() - L0 >= 8 ? 1 : 0;
        }
        EXPECT_EQ(rows[true], rows[false]);
        // The same FROM and WHERE, without the names, pax, set-ups and first times.
        const auto from = [](const QString& AText) { return AText.mid(AText.indexOf(QStringLiteral("\nFROM "))); };
        EXPECT_EQ(from(texts[true]), from(texts[false]));
        for (const char* left : {"ReservationAddress", "FirstArrlineTime", "AS Pax", "AS TableSetup", "TableSetupNote"}) {
            EXPECT_TRUE(texts[false].contains(QString::fromLatin1(left))) << left;
            EXPECT_FALSE(texts[true].contains(QString::fromLatin1(left))) << left;
        }
        if (QString::fromLatin1(c.Case).startsWith(QStringLiteral("the case day")))
            EXPECT_TRUE(rows[true].contains(QStringLiteral("Note of 5")) == c.Notes);
    }
    EXPECT_EQ(sharedRows, 8) << "lines 8 and 9 in each run of the case day";
}

}   // namespace
