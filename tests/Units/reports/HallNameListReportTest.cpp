// The hall name list of arrivals over the small demo hotel's halls, opened through its
// catalogue action on the offscreen platform: a week's pages, one per day and hall, each
// with the guests a plain select links to that hall line (the participants of a meeting,
// else the line's own guest), their references and status letters; the resource-type
// combo and its stored choice, the note boxes and the kept statuses as tables; the
// spreadsheet's header once. PDFs are read with pdftotext, spreadsheets with openpyxl or xlrd.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ArrHallNameList_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The status letters in English, by ordinal (Confirmed ... Noshow).
const char StatusLetters[] = "CPGWTIOXN";

class HallNameListReportTest : public TReportActionTest {
protected:
    // The window with the demo's meeting halls, whose kind is not defined, beside the halls.
    TArrivalHallNameList* Open()
    {
        auto* form = OpenThroughAction<TArrivalHallNameList>("AHallNameList");
        if (form && !form->cxcbHallRessourceType->isHidden())
            RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
        return form;
    }

    static TDateTime Today() { return THotelSetupTX::SystemDateGet(); }
    static TDateTime Day(int AOffset) { return TDateTime(double(Today()) + AOffset); }
    static void SetPeriod(TArrivalHallNameList& AForm, int AFrom, int ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
    }

    static QString Reference(int AReference, int AGuest)
    {
        const QString number = QStringLiteral("%1").arg(AReference, 6, 10, QLatin1Char('0'));
        return AGuest > 0 ? number + QStringLiteral("/%1").arg(AGuest, 3, 10, QLatin1Char('0')) : number;
    }

    // A page: its hotel day (title), the hall's name and its guests as reference and status
    // letter, sorted.
    struct TPage {
        QDate Day;
        QString Hall;
        QStringList Guests;
        bool operator==(const TPage& AOther) const { return Day == AOther.Day && Hall == AOther.Hall && Guests == AOther.Guests; }
    };

    // The hall lines of hotel 1 of the halls and meeting halls arriving in the period (by
    // the hotel day of their start), without table bookings, of a type with a code, not a
    // scheme's template; each with its participants, or its own guest when it has none,
    // whose reservation row has a checked status: a page per day and hall.
    QList<TPage> Plain(const TArrivalHallNameList& AForm) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const TDbResultSet rs = Query(S("SELECT l.ReservationConfLineNumber, l.ReferenceNumber, COALESCE(l.GuestNo, 0), l.ArrivalDate, "
                                        "l.ArrivalTime, c.Name, c.Number "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "LEFT JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7 AND COALESCE(t.ResourceType, 0) IN (0, 1)"));
        const QDate from = QDateFromDateTime(AForm.FromDate()), to = QDateFromDateTime(AForm.ToDate());
        const QList<int> statuses = CheckedStatuses(AForm);
        // Keyed by the hotel day, the day of the line and the hall's number, as the pages run.
        std::map<std::tuple<QDate, QDate, int>, TPage> pages;
        for (const auto& row : rs.Rows) {
            const QDate raw = QDate::fromString(row.at(3).AsString().left(8), S("yyyyMMdd"));
            const QString time = row.at(4).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            const QDate day = time < start ? raw.addDays(-1) : raw;
            if (day < from || day > to)
                continue;
            const int line = int(row.at(0).AsInteger()), reference = int(row.at(1).AsInteger());
            QList<int> guests;
            for (const auto& p : Query(S("SELECT GuestNumber FROM ReservationMeetingXTab WHERE ReservationConfLineNumber = :L"),
                                       {{S("L"), line}}).Rows)
                guests << int(p.at(0).AsInteger());
            if (guests.isEmpty())
                guests << int(row.at(2).AsInteger());
            for (const int guest : guests) {
                const int status = int(Query(S("SELECT Status FROM Reservations WHERE ReferenceNumber = :R AND GuestNumber = :G"),
                                             {{S("R"), reference}, {S("G"), guest > 0 ? guest : int(row.at(2).AsInteger())}})
                                           .Rows.first()
                                           .at(0)
                                           .AsInteger());
                if (!statuses.contains(status))
                    continue;
                TPage& page = pages[{day, raw, int(row.at(6).AsInteger())}];
                page.Day = day;
                page.Hall = row.at(5).AsString();
                page.Guests << Reference(reference, guest) + QLatin1Char(' ') + QLatin1Char(StatusLetters[status]);
            }
        }
        QList<TPage> result;
        for (auto& [key, page] : pages) {
            page.Guests.sort();
            result << page;
        }
        return result;
    }

    // The printed pages: the title's day, the hall's name under the header and the guest
    // lines' references and status letters, sorted.
    static QList<TPage> Printed(const QString& AText, const QStringList& AHalls)
    {
        const QRegularExpression title(S("Arrivals hall namelist on (\\S+)"));
        const QRegularExpression guest(S("^\\s*(\\d{6,}(?:/\\d{3,})?)\\s+([A-Z])\\s"));
        QList<TPage> pages;
        for (const QString& sheet : AText.split(QLatin1Char('\f'))) {
            const QRegularExpressionMatch t = title.match(sheet);
            if (!t.hasMatch())
                continue;
            TPage page;
            page.Day = QDateFromDateTime(StrToDate(t.captured(1)));
            for (const QString& line : sheet.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch g = guest.match(line);
                if (g.hasMatch())
                    page.Guests << g.captured(1) + QLatin1Char(' ') + g.captured(2);
                else if (page.Hall.isEmpty() && AHalls.contains(line.trimmed()))
                    page.Hall = line.trimmed();
            }
            page.Guests.sort();
            pages << page;
        }
        return pages;
    }

    QStringList HallNames() const
    {
        QStringList names;
        for (const auto& row : Query(S("SELECT Name FROM ConferenceRooms")).Rows)
            names << row.at(0).AsString();
        return names;
    }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TArrivalHallNameList& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    // The seminar whose attendees have notes of their own.
    int Seminar() const { return QueryInt(S("SELECT ReferenceNumber FROM ReservationNotes WHERE Text = 'Vegetarian lunch'")); }
};

TEST_F(HallNameListReportTest, AWeekPrintsAPagePerDayAndHallWithTheGuestsOfItsHallLine)
{
    TArrivalHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrivals - Hall Name List"));
    EXPECT_EQ(form->ReportType(), TSubReportType::srtArrivalHallNameList);
    EXPECT_TRUE(form->HallReport());
    EXPECT_EQ(QDateFromDateTime(form->FromDate()), QDateFromDateTime(Today()));
    // The demo's halls use several resource types: the 27 texts, "Hall" checked at first.
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    EXPECT_FALSE(form->lblRessourceType->isHidden());
    EXPECT_EQ(form->cxcbHallRessourceType->Count(), 27);
    EXPECT_EQ(form->cxcbHallRessourceType->Items().value(1), S("Hall"));
    EXPECT_EQ(form->cxcbHallRessourceType->Items().value(26), S("Happy"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->rbtn_Sort_GrpAlpha, form->rbtn_Sort_RoomNumber, form->cbCalcWithVATFactor,
                                                           form->meArrivalsBefore})
        EXPECT_TRUE(hidden->isHidden());
    SaveScreenshot(MainPicture(), S("hall_name_list_window"));

    // A week from today with the Default statuses.
    SetPeriod(*form, 0, 6);
    const QList<TPage> expected = Plain(*form);
    ASSERT_GE(expected.size(), 3);
    const QString text = PdfText(*form, "hall_name_list_week");
    EXPECT_EQ(Printed(text, HallNames()), expected) << text.toStdString();
    EXPECT_EQ(GetEmailInfo()->Subject, S("Arrivals report"));
    EXPECT_EQ(form->MemQueryTable1()->IndexFieldNames(), S("ShownArrivalDate;DateStamp;ConferenceRoomNumber;NameToPrint;ReferenceNumber;GuestNumber"));
    // Two halls on the same day on pages of their own, the seminar's attendees with their
    // guest numbers and a line's own guest without.
    const auto sameDay = std::adjacent_find(expected.begin(), expected.end(), [](const TPage& a, const TPage& b) { return a.Day == b.Day; });
    EXPECT_NE(sameDay, expected.end());
    const QString seminar = Reference(Seminar(), 0);
    EXPECT_TRUE(text.contains(seminar + S("/001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*%1\\s+C\\s").arg(seminar), QRegularExpression::MultilineOption)));
    for (const char* caption : {"Ref.", "Name", "Group", "Pick up", "Payment", "Page 1 of"})
        EXPECT_TRUE(text.contains(S(caption))) << caption;
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("hall_name_list_preview"));

    // A spreadsheet: the header on the first page only and no footer.
    const QString cells = SpreadsheetCells(*form);
    EXPECT_EQ(cells.count(S("Arrivals hall namelist on")), 1) << cells.left(2000).toStdString();
    EXPECT_FALSE(cells.contains(S("Page 1 of")));
    EXPECT_TRUE(cells.contains(seminar + S("/001")));
}

TEST_F(HallNameListReportTest, ResourceTypesOfOneKindAndTheirStoredChoice)
{
    // Every hall type of one resource type: neither the caption nor the combo, no set passed.
    {
        Execute(S("UPDATE ConferenceRoomTypes SET ResourceType = 1"));
        auto* form = OpenThroughAction<TArrivalHallNameList>("AHallNameList");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->cxcbHallRessourceType->isHidden());
        EXPECT_TRUE(form->lblRessourceType->isHidden());
        form->SetListCriteria();
        EXPECT_TRUE(form->MemQueryTable1()->HallCriteria.HallResourceTypeSet.IsEmpty());
        TPropSaveFile file;
        form->PropSaveMain1SaveProperties(file, S("ReportsArrivalHallNamelist"));
        EXPECT_FALSE(file.ValueExists(S("ReportsArrivalHallNamelist"), TArrivalHallNameList::ResourceTypeKey));
        Main.reset();
    }
    Execute(S("UPDATE ConferenceRoomTypes SET ResourceType = 0 WHERE ResourceType = 1 AND ConferenceRoomTypeNumber = "
              "(SELECT MIN(ConferenceRoomTypeNumber) FROM ConferenceRoomTypes)"));
    auto* form = OpenThroughAction<TArrivalHallNameList>("AHallNameList");
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    const QString key = S("ReportsArrivalHallNamelist");
    const struct {
        const char* Stored;   // null: the section without the key
        const char* Checked;
    } cases[] = {{nullptr, ""}, {"1,2", "1,2"}, {"x,4,99", "4"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored ? c.Stored : "no key");
        TPropSaveFile file;
        file.WriteString(key, S("Other"), S("1"));
        if (c.Stored)
            file.WriteString(key, TArrivalHallNameList::ResourceTypeKey, S(c.Stored));
        form->cxcbHallRessourceType->SetCheckedAll();
        form->PropSaveMain1ReadProperties(file, key);
        EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S(c.Checked));
    }
    // The checked types go to the list as a set and are stored under their key.
    RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("1,4"));
    form->SetListCriteria();
    const THallTypeResourceTypeSet set = form->MemQueryTable1()->HallCriteria.HallResourceTypeSet;
    EXPECT_TRUE(set.Contains(THallTypeResourceType::htrtHall));
    EXPECT_TRUE(set.Contains(THallTypeResourceType(4)));
    EXPECT_FALSE(set.Contains(THallTypeResourceType::htrtUndefined));
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, TArrivalHallNameList::ResourceTypeKey, QString()), S("1,4"));
    // The defaults leave the resource types as they are.
    form->RestoreSettings();
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S("1,4"));
}

TEST_F(HallNameListReportTest, NoteBoxesPrintOnlyWithTheirToggleAndANote)
{
    TArrivalHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    const int seminar = Seminar();
    ASSERT_GT(seminar, 0);
    const QString day = Query(S("SELECT MIN(ArrivalDate) FROM ReservationConferenceLine WHERE ReferenceNumber = :R"), {{S("R"), seminar}})
                            .Rows.first()
                            .at(0)
                            .AsString();
    const int offset = int(QDateFromDateTime(Today()).daysTo(QDate::fromString(day.left(8), S("yyyyMMdd"))));
    SetPeriod(*form, offset, offset);
    enum { Reception, Arrangement, Sales };
    const struct {
        bool Toggles[3];
        QList<int> Shown[3];   // per note box, the attendees whose box prints
        const char* Printed;
        const char* NotPrinted;
    } cases[] = {
        {{false, false, false}, {{}, {}, {}}, nullptr, "Vegetarian lunch"},
        {{false, false, true}, {{}, {}, {1}}, "Vegetarian lunch", "Arrives at noon"},
        {{true, true, false}, {{1}, {2}, {}}, "Needs a hearing loop", "Vegetarian lunch"},
        {{true, true, true}, {{1}, {2}, {1}}, "Arrives at noon on the first day", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Toggles[0]) + std::to_string(c.Toggles[1]) + std::to_string(c.Toggles[2]));
        form->cbReceptionNote->setChecked(c.Toggles[Reception]);
        form->cbArrangementNotes->setChecked(c.Toggles[Arrangement]);
        form->cbSalesNotes->setChecked(c.Toggles[Sales]);
        const QString text = PdfText(*form, "hall_name_list_notes").replace(QRegularExpression(S("\\s+")), S(" "));
        if (c.Printed)
            EXPECT_TRUE(text.contains(S(c.Printed))) << text.toStdString();
        if (c.NotPrinted)
            EXPECT_FALSE(text.contains(S(c.NotPrinted))) << text.toStdString();
        EXPECT_EQ(form->MemQueryTable1()->Criteria.IncludeNotes, c.Toggles[0] || c.Toggles[1] || c.Toggles[2]);
        // Box by box on the seminar's attendee lines: the second's sales note is empty.
        TMemQueryTable& list = *form->MemQueryTable1();
        int attendees = 0;
        for (list.First(); !list.Eof(); list.Next()) {
            const int guest = list.FieldByName(S("GuestNumber"))->AsInteger();
            if (list.FieldByName(S("ReferenceNumber"))->AsInteger() != seminar || guest == 0)
                continue;
            ++attendees;
            for (int box = 0; box < TArrivalHallNameList::NoteCount; ++box)
                EXPECT_EQ(form->NoteShown(box), c.Shown[box].contains(guest)) << guest << " " << box;
        }
        EXPECT_EQ(attendees, 3);
    }
}

TEST_F(HallNameListReportTest, WaitingListKeepsTheStatusesWhileTheModeStays)
{
    enum { C, P, G, W, T, I, O, X, N };
    TArrivalHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, 2, 3);
    EXPECT_EQ(form->LastMode(), 3);
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{C, P, G, W, T}));
    form->cbConfirmed->setChecked(false);
    form->cbWaitingList->click();
    EXPECT_TRUE(form->OverrideAttr());
    const QList<int> chosen{P, G, T};
    EXPECT_EQ(CheckedStatuses(*form), chosen);
    // Another later day: the user's statuses stay.
    form->SetFromDate(Day(4));
    EXPECT_EQ(CheckedStatuses(*form), chosen);
    // An earlier day is another mode: its statuses, and the choice is forgotten.
    form->SetFromDate(Day(-2));
    EXPECT_EQ(form->LastMode(), 2);
    EXPECT_FALSE(form->OverrideAttr());
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{C, P, G, W, T, I, O, X, N}));
    form->SetToDate(Day(-1));
    form->SetFromDate(Day(-3));
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{I, O, X, N}));
    form->SetFromDate(Day(0));
    EXPECT_EQ(form->LastMode(), 1);
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{C, P, G, W, T}));
}

}   // namespace
