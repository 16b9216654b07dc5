// The cleaning time over the small demo hotel's housekeeping log, opened through its catalogue
// action on the offscreen platform: a week grouped by user and by room against a plain walk
// over CleanStatusLog (a cleaning from its in-progress entry to the room's next entry that
// ends it, in minute boundaries), each cleaning's line and each group's count, sum and
// average read back with pdftotext; the time texts, a cleaning within one minute, an
// unfinished one, no staff or hotel checked, a staff member added after the criteria were
// stored; the spreadsheet without the footer.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/CleaningTimeRep_W10.h"
#include "Units/rooms/CleanStatusLogFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int csDirty = int(TCleaningStatus::csDirty), csOngoing = int(TCleaningStatus::csOngoing),
              csNoCleanStatus = int(TCleaningStatus::csNoCleanStatus), csClean = int(TCleaningStatus::csClean);
constexpr double OneMinute = 1.0 / (24 * 60), OneSecond = OneMinute / 60;

class CleaningTimeReportTest : public TReportActionTest {
protected:
    TCleaningTime* Open() { return OpenThroughAction<TCleaningTime>("aCleaningTime"); }

    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }
    static void SetPeriod(TCleaningTime& AForm, int AFrom, int ATo)
    {
        AForm.SetFromDate(Day(AFrom));
        AForm.SetToDate(Day(ATo));
    }

    struct TCleaning {
        QString User, Room, Date, Start, End, Duration;
        int Minutes = 0;
        bool operator<(const TCleaning& A) const
        {
            return std::tie(User, Room, Date, Start) < std::tie(A.User, A.Room, A.Date, A.Start);
        }
    };

    static QString Time(TDateTime AAt) { return FormatDateTime(FormatSettings().ShortTimeFormat, AAt); }
    static qint64 Minute(TDateTime AAt) { return std::llround(AAt.Value() * 86400000.0) / 60000; }

    // Every cleaning that starts in the period and has ended, by a walk over the whole log:
    // a room's in-progress entry, ended by its next entry that is neither dirty, in progress
    // nor without status.
    QList<TCleaning> Plain(TDateTime AFrom, TDateTime ATo) const
    {
        const TDbResultSet rs = Query(S("SELECT l.FK_RoomNumber, l.CleanStatus, l.DateStamp, p.UserIDCode, r.Number "
                                        "FROM CleanStatusLog l JOIN Personel p ON p.UserIdNumber = l.FK_UserIdNumber "
                                        "JOIN Rooms r ON r.RoomNumber = l.FK_RoomNumber ORDER BY l.FK_RoomNumber, l.DateStamp"));
        QList<TCleaning> cleanings;
        const int first = RoomListReportParts::DayNumber(AFrom), last = RoomListReportParts::DayNumber(ATo);
        for (int i = 0; i < rs.Rows.size(); ++i) {
            const auto& start = rs.Rows[i];
            const TDateTime at = start.at(2).AsDateTime();
            if (start.at(1).AsInteger() != csOngoing || RoomListReportParts::DayNumber(at) < first ||
                RoomListReportParts::DayNumber(at) > last)
                continue;
            for (int j = i + 1; j < rs.Rows.size() && rs.Rows[j].at(0).AsInteger() == start.at(0).AsInteger(); ++j) {
                const int status = int(rs.Rows[j].at(1).AsInteger());
                if (status == csDirty || status == csOngoing || status == csNoCleanStatus)
                    continue;
                const TDateTime end = rs.Rows[j].at(2).AsDateTime();
                TCleaning c{start.at(3).AsString(), start.at(4).AsString(), DateToStr(at), Time(at), Time(end), {}, 0};
                c.Minutes = int(Minute(end) - Minute(at));
                c.Duration = TCleaningTime::TimeText(c.Minutes);
                cleanings << c;
                break;
            }
        }
        std::sort(cleanings.begin(), cleanings.end());
        return cleanings;
    }

    // The detail lines of the PDF: first column, date, start, end and the duration if any.
    static QStringList Lines(const QList<TCleaning>& ACleanings, bool AByUser)
    {
        QStringList lines;
        for (const TCleaning& c : ACleanings)
            lines << QStringList{AByUser ? c.Room : c.User, c.Date, c.Start, c.End, c.Duration}.join(u' ').trimmed();
        lines.sort();
        return lines;
    }
    static QStringList PrintedLines(const QString& AText)
    {
        const QString date = S("\\d{1,4}\\%1\\d{1,2}\\%1\\d{1,4}").arg(FormatSettings().DateSeparator);
        const QRegularExpression line(S("^\\s*(\\S+)\\s+(%1)\\s+(\\d{1,2}:\\d\\d(?: [AP]M)?)\\s+(\\d{1,2}:\\d\\d(?: [AP]M)?)(?:\\s+(\\d\\d:\\d\\d))?\\s*$").arg(date));
        QStringList lines;
        for (const QString& l : AText.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                lines << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5)}.join(u' ').trimmed();
        }
        lines.sort();
        return lines;
    }
    // Per group: "count sum avg" as the group footers print them, in print order.
    static QStringList PrintedFooters(const QString& AText)
    {
        const QRegularExpression footer(S("Number of cleanings:\\s+(\\d+)\\s*(\\d\\d:\\d\\d)?\\s*Avg:\\s*(\\d\\d:\\d\\d)?"));
        QStringList footers;
        for (auto it = footer.globalMatch(AText); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            footers << QStringList{m.captured(1), m.captured(2), m.captured(3)}.join(u' ').trimmed();
        }
        return footers;
    }
    static QStringList ExpectedFooters(const QList<TCleaning>& ACleanings, bool AByUser)
    {
        std::map<QString, std::pair<int, int>> groups;
        for (const TCleaning& c : ACleanings) {
            auto& g = groups[AByUser ? c.User : c.Room];
            ++g.first;
            g.second += c.Minutes;
        }
        // Rooms print in their numbers' order.
        std::vector<std::pair<QString, std::pair<int, int>>> ordered(groups.begin(), groups.end());
        if (!AByUser)
            std::sort(ordered.begin(), ordered.end(), [](const auto& A, const auto& B) { return A.first.toInt() < B.first.toInt(); });
        QStringList footers;
        for (const auto& [key, g] : ordered)
            footers << QStringList{QString::number(g.first), TCleaningTime::TimeText(g.second),
                                   g.second < 1 ? QString() : TCleaningTime::TimeText(g.second / g.first)}
                           .join(u' ')
                           .simplified();
        return footers;
    }

    void Log(int ARoom, int AUser, TDateTime AAt, int AStatus) const
    {
        Insert(S("CleanStatusLog"), {{S("FK_RoomNumber"), ARoom}, {S("FK_UserIdNumber"), AUser}, {S("CleanStatus"), AStatus},
                                     {S("DateStamp"), AAt}});
    }
};

TEST_F(CleaningTimeReportTest, AWeekByUserAndByRoomAgainstAPlainWalkOverTheLog)
{
    TCleaningTime* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Housekeeping - Time"));
    EXPECT_TRUE(form->rbGroupByUser->isChecked());
    EXPECT_TRUE(form->spedIncludeDeletedUser->isChecked());
    EXPECT_GT(form->rzclUser->Count(), 1);
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_TRUE(form->rzclUser->Checked(i)) << i;
    SaveScreenshot(MainPicture(), S("cleaning_time_window"));
    SetPeriod(*form, -10, -4);
    const QList<TCleaning> expected = Plain(Day(-10), Day(-4));
    ASSERT_GT(expected.size(), 10);
    // The demo's log holds quick cleanings, which print no duration.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const TCleaning& c) { return c.Minutes == 0; }));
    for (const bool byUser : {true, false}) {
        SCOPED_TRACE(byUser ? "by user" : "by room");
        (byUser ? form->rbGroupByUser : form->rbGroupRoom)->setChecked(true);
        const QString text = PdfText(*form, byUser ? "cleaning_time_user" : "cleaning_time_room");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        const QStringList printed = PrintedLines(text), wanted = Lines(expected, byUser);
        EXPECT_EQ(printed.size(), wanted.size());
        for (const QString& l : wanted)
            EXPECT_TRUE(printed.contains(l)) << "missing: " << l.toStdString();
        for (const QString& l : printed)
            EXPECT_TRUE(wanted.contains(l)) << "extra: " << l.toStdString();
        EXPECT_EQ(PrintedFooters(text), ExpectedFooters(expected, byUser)) << text.toStdString();
        EXPECT_TRUE(text.contains(S("Cleaning Time on period: %1 to %2").arg(DateToStr(Day(-10)), DateToStr(Day(-4)))));
        EXPECT_TRUE(text.contains(byUser ? S("Room") : S("User")));
        EXPECT_TRUE(text.contains(S("Page 1 of")));
        EXPECT_EQ(GetEmailInfo()->Subject, S("Cleaning Time %1 - %2").arg(DateToStr(Day(-10)), DateToStr(Day(-4))));
        form->Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), byUser ? S("cleaning_time_preview_user") : S("cleaning_time_preview_room"));
        // The spreadsheet: no footer unless the hotel wants one.
        SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("0"));
        THotelSetupTX::CacheClear(false);
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        const QString cells = Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
        EXPECT_FALSE(cells.contains(S("Page 1 of"))) << cells.toStdString();
        EXPECT_TRUE(cells.contains(S("Number of cleanings:")));
        EXPECT_TRUE(cells.contains(expected.first().Date));
    }
}

// The window as the housekeeping user opens it: its default day (the system date) and the
// day before list the demo log's cleanings of those days, as the plain walk finds them (which
// leaves out the cleanings still under way this morning).
TEST_F(CleaningTimeReportTest, TheDefaultDayAndYesterdayListTheDemoLogsCleaningsForTheHousekeeper)
{
    SignIn(S("HOUSEKEEPING"));
    TCleaningTime* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->lblFrom->text(), DateToStr(Day(0)));
    EXPECT_EQ(form->lblTo->text(), DateToStr(Day(0)));
    for (const int day : {0, -1}) {
        SCOPED_TRACE(day);
        SetPeriod(*form, day, day);
        const QList<TCleaning> expected = Plain(Day(day), Day(day));
        ASSERT_GT(expected.size(), 0);
        Messages.clear();
        QStringList shown;
        AnswerMessage(shown);
        ASSERT_NE(form->PrepareNew(), nullptr) << shown.join(S("|")).toStdString();
        EXPECT_EQ(form->CleanStatusLog()->Client()->RecordCount(), expected.size());
    }
}

TEST_F(CleaningTimeReportTest, TimeTextsQuickAndUnfinishedCleaningsAndTheGroupSums)
{
    EXPECT_EQ(TCleaningTime::TimeText(75), S("01:15"));
    EXPECT_EQ(TCleaningTime::TimeText(0), QString());
    // On a day ahead, where the demo logs nothing: two attendants, four rooms.
    const TDbResultSet rooms = Query(S("SELECT RoomNumber, Number FROM Rooms ORDER BY Number"));
    ASSERT_GE(rooms.Rows.size(), 4);
    const auto room = [&rooms](int AIndex) { return int(rooms.Rows[AIndex].at(0).AsInteger()); };
    const int first = UserId(Manager), second = UserId(Reception);
    const double day = Day(5).Value();
    Log(room(0), first, TDateTime(day + 9 * 60 * OneMinute + 10 * OneMinute), csOngoing);
    Log(room(0), first, TDateTime(day + 10 * 60 * OneMinute + 25 * OneMinute), csClean);
    // Within one clock minute: no duration, still counted.
    Log(room(1), first, TDateTime(day + 11 * 60 * OneMinute + 5 * OneSecond), csOngoing);
    Log(room(1), first, TDateTime(day + 11 * 60 * OneMinute + 50 * OneSecond), csClean);
    // Started and still running: dirty again is no end.
    Log(room(2), first, TDateTime(day + 12 * 60 * OneMinute), csOngoing);
    Log(room(2), first, TDateTime(day + 12 * 60 * OneMinute + 5 * OneMinute), csDirty);
    // 20, 30 and 31 minutes.
    int at = 13 * 60;
    for (const int minutes : {20, 30, 31}) {
        Log(room(3), second, TDateTime(day + at * OneMinute), csOngoing);
        Log(room(3), second, TDateTime(day + (at + minutes) * OneMinute), csClean);
        at += 60;
    }

    TCleaningTime* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, 5, 5);
    const QString firstCode = Query(S("SELECT UserIDCode FROM Personel WHERE UserIdNumber = %1").arg(first)).Rows.first().at(0).AsString();
    const QString secondCode = Query(S("SELECT UserIDCode FROM Personel WHERE UserIdNumber = %1").arg(second)).Rows.first().at(0).AsString();
    const QString text = PdfText(*form, "cleaning_time_cases");
    EXPECT_TRUE(text.contains(S("Cleaning time on: %1").arg(DateToStr(Day(5)))));
    const QString number0 = rooms.Rows[0].at(1).AsString(), number2 = rooms.Rows[2].at(1).AsString();
    EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*%1\\s.*\\s01:15\\s*$").arg(number0), QRegularExpression::MultilineOption)));
    EXPECT_FALSE(text.contains(QRegularExpression(S("^\\s*%1\\s").arg(number2), QRegularExpression::MultilineOption)))
        << text.toStdString();
    // By user code: the first attendant's two cleanings, 75 and 0 minutes; the second's three.
    QStringList footers = PrintedFooters(text);
    QStringList wanted{S("2 01:15 00:37"), S("3 01:21 00:27")};
    if (secondCode < firstCode)
        std::swap(wanted[0], wanted[1]);
    EXPECT_EQ(footers, wanted) << text.toStdString();

    // No staff member and no hotel checked: everybody's cleanings in every hotel.
    form->bbtnUserNoneChecked->click();
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, false);
    EXPECT_EQ(PrintedFooters(PdfText(*form, "cleaning_time_none_checked")), wanted);
    // One attendant checked: his alone.
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(second), true);
    EXPECT_EQ(PrintedFooters(PdfText(*form, "cleaning_time_one_checked")), QStringList{S("3 01:21 00:27")});
}

TEST_F(CleaningTimeReportTest, NoCleaningGivesTheMessageAndLaterStaffComeOutChecked)
{
    TCleaningTime* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, 20, 21);
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")});

    // The stored criteria hold the unchecked staff only.
    const int reception = UserId(Reception);
    form->rzclUser->SetChecked(form->rzclUser->IndexOfObject(reception), false);
    form->SaveSettings();
    const int added = QueryInt(S("SELECT MAX(UserIdNumber) FROM Personel")) + 1;
    Insert(S("Personel"), {{S("UserIdNumber"), added}, {S("UserIDCode"), S("NEWHK")}, {S("FirstName"), S("Nora")},
                           {S("LastName"), S("Newcomer")}, {S("PasswordHash"), S("-")}});
    form->LoadSettings();
    ASSERT_GE(form->rzclUser->IndexOfObject(added), 0);
    for (int i = 0; i < form->rzclUser->Count(); ++i)
        EXPECT_EQ(form->rzclUser->Checked(i), form->rzclUser->Objects(i) != reception) << i;
    EXPECT_EQ(form->rzclUser->Items(form->rzclUser->IndexOfObject(added)), S("Nora Newcomer"));
}

}   // namespace
