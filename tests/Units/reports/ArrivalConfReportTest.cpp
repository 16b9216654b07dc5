// The conference arrivals list over the small demo hotel's halls (the meetings of the hall
// lists, the course, the shared and combined halls, the day after tomorrow's seminar with
// its host, three attendees, notes, rooms and deposit, and the board meeting of its host
// alone), opened through its catalogue action on the offscreen platform. The lines are
// compared with a plain select of the hall lines for a past, this and a future week; the
// PDF is read with pdftotext and the spreadsheet with openpyxl or xlrd; the status modes,
// couplings, columns and stored states are tables of cases.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Page.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/ArrivalConf_W10.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The seminar's attendees as the demo writes them.
const QString SeminarAttendees = S("Mette Holst, Jonas Krog, Sofie Dahl");

class ArrivalConfReportTest : public TReportActionTest {
protected:
    TArrivalConfForm* Open() { return OpenThroughAction<TArrivalConfForm>("aArrivalConf"); }
    // The window with the demo's meeting halls, whose kind is not defined, beside the halls.
    TArrivalConfForm* OpenForMeetingHalls()
    {
        TArrivalConfForm* form = Open();
        if (form && !form->cxcbHallRessourceType->isHidden())
            RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
        return form;
    }
    static TDateTime Today() { return THotelSetupTX::SystemDateGet(); }
    static TDateTime Day(int AOffset) { return TDateTime(double(Today()) + AOffset); }

    static void SetPeriod(TArrivalConfForm& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetToDate(ATo);
        AForm.SetFromDate(AFrom);
    }

    // A hall line as the plain select finds it.
    struct THallLine {
        int Line = 0, Reference = 0, Pax = 0;
        double Price = 0;
        QDate Day;
    };

    // The hall lines of hotel 1 (no table bookings, of a booked type with a code, of a
    // resource type in AResourceTypes, not a repeated scheme's template) whose reservation
    // row has one of AStatuses and whose working day (from hsArr24HoursStarts) lies in the
    // period.
    QList<THallLine> Arriving(TDateTime AFrom, TDateTime ATo, const QList<int>& AStatuses, const QList<int>& AResourceTypes) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const TDbResultSet rs = Query(S("SELECT l.ReservationConfLineNumber, l.ReferenceNumber, l.ArrivalDate, l.ArrivalTime, "
                                        "COALESCE(l.Adults, 0) + COALESCE(l.Children1, 0) + COALESCE(l.Children2, 0), "
                                        "COALESCE(l.TotalPrice, 0), r.Status, t.ResourceType "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7"));
        const QDate from = QDateFromDateTime(AFrom), to = QDateFromDateTime(ATo);
        QList<THallLine> lines;
        for (const auto& row : rs.Rows) {
            const QDate date = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            const QString time = row.at(3).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            const QDate working = time < start ? date.addDays(-1) : date;
            if (working < from || working > to || !AStatuses.contains(int(row.at(6).AsInteger()))
                || !AResourceTypes.contains(int(row.at(7).AsInteger())))
                continue;
            lines << THallLine{int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(4).AsInteger()), row.at(5).AsFloat(),
                               working};
        }
        std::sort(lines.begin(), lines.end(), [](const THallLine& a, const THallLine& b) { return a.Line < b.Line; });
        return lines;
    }

    QList<THallLine> ArrivingFor(TArrivalConfForm& AForm) const
    {
        QList<int> types;
        for (int i = 0; i < AForm.cxcbHallRessourceType->Count(); ++i)
            if (AForm.cxcbHallRessourceType->IsChecked(i))
                types << i;
        if (AForm.cxcbHallRessourceType->isHidden())
            types = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
        return Arriving(AForm.FromDate(), AForm.ToDate(), CheckedStatuses(AForm), types);
    }

    // The booked lines of the list (an empty hall's line has no status).
    static QList<THallLine> Listed(TArrivalConfForm& AForm)
    {
        QList<THallLine> lines;
        TMemQueryTable& list = *AForm.List();
        for (list.First(); !list.Eof(); list.Next()) {
            if (list.FieldByName(S("BookingStatus"))->AsString().isEmpty())
                continue;
            lines << THallLine{list.FieldByName(S("ReservationConfLineNumber"))->AsInteger(), list.FieldByName(S("ReferenceNumber"))->AsInteger(),
                               list.FieldByName(S("Pax"))->AsInteger(), list.FieldByName(S("TotalPrice"))->AsFloat(),
                               QDate::fromString(list.FieldByName(S("ShownArrivalDate"))->AsString().left(8), S("yyyyMMdd"))};
        }
        std::sort(lines.begin(), lines.end(), [](const THallLine& a, const THallLine& b) { return a.Line < b.Line; });
        return lines;
    }

    static bool HasWord(const QString& AText, const QString& AWord)
    {
        return AText.contains(QRegularExpression(S("(?<![\\w.])%1(?![\\w])").arg(QRegularExpression::escape(AWord))));
    }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TArrivalConfForm& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    int Reference(const char* AHost) const
    {
        return QueryInt(S("SELECT x.REFERENCENUMBER FROM ReservationAddressXTab x JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER "
                          "WHERE a.ADDRESS1 = :H AND x.GUESTNUMBER = 0"),
                        {{S("H"), S(AHost)}});
    }
};

TEST(ConferenceListTexts, DayAndMonthOfStoredDates)
{
    // A stored "yyyymmdd" (with what follows it cut off) prints as day and month with the
    // locale's date separator; an empty or blank text prints nothing; anything that is not
    // a date prints as it stands.
    const QString separator(FormatSettings().DateSeparator);
    const struct {
        const char* Text;
        const char* Day;
        const char* Month;
    } dates[] = {{"20250314", "14", "03"}, {" 20251231 ", "31", "12"}, {"20240229", "29", "02"}, {"2025010112:00", "01", "01"}};
    for (const auto& d : dates)
        EXPECT_EQ(TConferenceListForm::DayAndMonth(S(d.Text)), S(d.Day) + separator + S(d.Month)) << d.Text;
    const char* const asTheyStand[] = {"20250229", "20251301", "20250132", "2025031", "2025-03-14", "abcdefgh", "00000101", "+2025031",
                                       "2025 314", "x"};
    for (const char* text : asTheyStand)
        EXPECT_EQ(TConferenceListForm::DayAndMonth(S(text)), S(text)) << text;
    for (const char* blank : {"", "   "})
        EXPECT_EQ(TConferenceListForm::DayAndMonth(S(blank)), QString()) << "'" << blank << "'";
}

TEST_F(ArrivalConfReportTest, StatusesFollowTheFirstDateAgainstTheSystemDate)
{
    TArrivalConfForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrivals - Halls spec."));
    EXPECT_TRUE(form->HallReport());
    enum { C, P, G, W, T, I, O, X, N };
    using Mode = TConferenceListForm::TPeriodMode;
    const struct {
        const char* Name;
        int From, To;
        Mode Expected;
        QList<int> Statuses;
    } cases[] = {
        {"today", 0, 0, Mode::Equal, {C, P, G, W, T}},
        {"later", 3, 5, Mode::Later, {C, P, G, W, T}},
        {"earlier, ending today or later", -3, 0, Mode::Earlier, {C, P, G, W, T, I, O, X, N}},
        {"earlier, ending before today", -3, -1, Mode::Earlier, {I, O, X, N}},
        {"later again after earlier", 1, 1, Mode::Later, {C, P, G, W, T}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->bbtnSelectAllStatusClick(false);
        SetPeriod(*form, Day(c.From), Day(c.To));
        EXPECT_EQ(form->LastMode(), c.Expected);
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
    }
}

TEST_F(ArrivalConfReportTest, LinesOfAPastThisAndAFutureWeekAreThePlainSelectsHallLinesWithTheirPaxSums)
{
    TArrivalConfForm* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("arrival_conf_window"));
    // The demo's hall types are of several resource types: the combo shows, "Hall" checked.
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    EXPECT_EQ(form->cxcbHallRessourceType->Count(), 27);
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S("1"));
    RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
    // By date: the day group then holds each day's lines once.
    form->rbtn_Sort_Date->setChecked(true);
    int weeksWithLines = 0;
    for (const int first : {-7, 0, 7}) {
        SCOPED_TRACE(first);
        SetPeriod(*form, Day(first), Day(first + 6));
        const QList<THallLine> expected = ArrivingFor(*form);
        if (expected.isEmpty()) {
            QStringList messages;
            AnswerMessage(messages);
            EXPECT_EQ(form->PrepareNew(), nullptr);
            EXPECT_EQ(messages, QStringList{S("No reservations meet the selected criteria.")});
            continue;
        }
        ++weeksWithLines;
        const QString text = PdfText(*form, "arrival_conf_week");
        const QList<THallLine> listed = Listed(*form);
        ASSERT_EQ(listed.size(), expected.size());
        std::map<QDate, int> expectedPax, listedPax;
        int total = 0;
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(listed[i].Line, expected[i].Line);
            EXPECT_EQ(listed[i].Day, expected[i].Day) << listed[i].Line;
            EXPECT_EQ(listed[i].Pax, expected[i].Pax) << listed[i].Line;
            expectedPax[expected[i].Day] += expected[i].Pax;
            listedPax[listed[i].Day] += listed[i].Pax;
            total += expected[i].Pax;
        }
        EXPECT_EQ(listedPax, expectedPax);
        // One page: its running pax sum is the plain total, and each day's sum prints.
        EXPECT_EQ(text.count(S("Page 1 of 1")), 1) << text.toStdString();
        EXPECT_TRUE(HasWord(text, QString::number(total))) << total << "\n" << text.toStdString();
        for (const auto& [day, pax] : expectedPax)
            EXPECT_TRUE(HasWord(text, QString::number(pax))) << pax;
        EXPECT_TRUE(text.contains(S("Halls arr. on period: %1 to %2").arg(DateToStr(Day(first)), DateToStr(Day(first + 6)))));
        EXPECT_EQ(GetEmailInfo()->Subject, S("Halls arr on : %1 to %2").arg(DateToStr(Day(first)), DateToStr(Day(first + 6))));
    }
    EXPECT_GE(weeksWithLines, 2);

    // "Calculate with VATFactor" at 80: the prices are 0.8 of the booked ones; off, as booked.
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsVATFactor, 80, GetLoginSMX().HotelCustomerNumber()));
    SetPeriod(*form, Day(0), Day(6));
    const QList<THallLine> booked = ArrivingFor(*form);
    ASSERT_FALSE(booked.isEmpty());
    form->cbPrices->setChecked(true);
    form->cbPricesClick();
    for (const bool vat : {true, false}) {
        SCOPED_TRACE(vat);
        form->cbCalcWithVATFactor->setChecked(vat);
        form->SetListCriteria();
        EXPECT_DOUBLE_EQ(form->List()->Criteria.VATFactor, vat ? 0.8 : 1.0);
        const QString text = PdfText(*form, "arrival_conf_vat");
        const QList<THallLine> listed = Listed(*form);
        ASSERT_EQ(listed.size(), booked.size());
        for (int i = 0; i < booked.size(); ++i)
            EXPECT_NEAR(listed[i].Price, booked[i].Price * (vat ? 0.8 : 1.0), 0.005) << booked[i].Line;
        EXPECT_EQ(text.contains(S("VAT factor")), vat) << text.toStdString();
    }
}

TEST_F(ArrivalConfReportTest, MeetingInformationAttendeesNotesAndDepositOfTheSeminar)
{
    TArrivalConfForm* form = OpenForMeetingHalls();
    ASSERT_NE(form, nullptr);
    const int seminar = Reference("Lars Winther"), board = Reference("Birgitte Kamp");
    ASSERT_GT(seminar, 0);
    ASSERT_GT(board, 0);
    EXPECT_EQ(TConferenceListForm::AttendeeText(seminar), SeminarAttendees);
    EXPECT_TRUE(TConferenceListForm::AttendeeText(board).isEmpty());
    const QString pos = Query(S("SELECT p.Text FROM Reservations r JOIN PointOfSales p ON p.Number = r.POINTOFSALE "
                                "WHERE r.ReferenceNumber = %1 AND r.GuestNumber = 0").arg(seminar))
                            .Value(0, 0)
                            .AsString()
                            .trimmed();
    ASSERT_FALSE(pos.isEmpty());
    const double asked = Query(S("SELECT SUM(f.DepositAmount) FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                                 "WHERE x.ReferenceNumber = %1 AND f.Type = 15 AND f.State IN (0, 1, 2)").arg(seminar))
                             .Value(0, 0)
                             .AsFloat();
    ASSERT_GT(asked, 0);
    const int seminarLines = QueryInt(S("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(seminar));
    ASSERT_EQ(seminarLines, 2);
    SetPeriod(*form, Day(2), Day(2));
    form->cbShowDepDiff->setChecked(true);
    const QString squeeze = S("\\s+");
    const auto flat = [&](QString AText) { return AText.replace(QRegularExpression(squeeze), S(" ")); };

    // Without meeting information: neither host nor attendees nor notes.
    QString text = flat(PdfText(*form, "arrival_conf_plain"));
    EXPECT_FALSE(text.contains(S("Lars Winther"))) << text.toStdString();
    EXPECT_FALSE(text.contains(SeminarAttendees));
    EXPECT_FALSE(text.contains(S("Coffee at 10:30")));
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(S("ReferenceNumber"))->AsInteger() == seminar)
            EXPECT_DOUBLE_EQ(list.FieldByName(S("DepositDiff"))->AsFloat(), asked);

    // With it and the attendees: the host, rooms, point of sale and one attendee line per
    // line of the seminar, none for the board meeting.
    form->cbIncludeMeetinngInfo->setChecked(true);
    form->cbIncludeMeetinngInfoClick();
    EXPECT_TRUE(form->cbIncludeAttendees->isEnabled());
    form->cbIncludeAttendees->setChecked(true);
    text = flat(PdfText(*form, "arrival_conf_meeting"));
    EXPECT_EQ(text.count(SeminarAttendees), seminarLines) << text.toStdString();
    EXPECT_EQ(text.count(S("Host: Lars Winther")), seminarLines) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Host: Birgitte Kamp")));
    EXPECT_EQ(text.count(S("No of rooms: 4")), seminarLines);
    EXPECT_TRUE(text.contains(S("POS: ") + pos));
    EXPECT_TRUE(text.contains(THeader::GetEANHeader(true) + S(": 12")));
    const int afterBoard = text.indexOf(S("Host: Birgitte Kamp"));
    EXPECT_FALSE(text.mid(afterBoard, 120).contains(S("Holst"))) << text.mid(afterBoard, 120).toStdString();

    // The four notes, each with its toggle; the seminar's table set-up from its set-up.
    form->cbReceptionNote->setChecked(true);
    form->cbArrangementNotes->setChecked(true);
    form->cbSalesNotes->setChecked(true);
    form->cbIncludeTableNote->setChecked(true);
    text = flat(PdfText(*form, "arrival_conf_notes"));
    for (const char* note : {"Guests arrive by bus at 08:45", "Coffee at 10:30 and 14:30", "Invoice to the firm", "Projector and two flip-overs"})
        EXPECT_TRUE(text.contains(S(note))) << note << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(S("Classroom")));
    form->cbSalesNotes->setChecked(false);
    form->cbIncludeTableNote->setChecked(false);
    text = flat(PdfText(*form, "arrival_conf_two_notes"));
    EXPECT_TRUE(text.contains(S("Coffee at 10:30")));
    EXPECT_FALSE(text.contains(S("Invoice to the firm")));
    EXPECT_FALSE(text.contains(S("Projector and two")));

    // Portrait and landscape previewed; the landscape adds the plenum and order columns.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("arrival_conf_portrait_preview"));
    form->rblandscape1->setChecked(true);
    text = PdfText(*form, "arrival_conf_landscape");
    EXPECT_TRUE(HasWord(text, S("Plenum"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Order Id")));
    EXPECT_TRUE(HasWord(text, S("Y")));
    EXPECT_TRUE(flat(text).contains(SeminarAttendees));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("arrival_conf_landscape_preview"));
}

TEST_F(ArrivalConfReportTest, SortCouplingsEmptyHallsAndColumnsOfTheHallNameList)
{
    SetSetting(TSetting::hsNameListMeetingEnabled, S("1"));
    TArrivalConfForm* form = OpenForMeetingHalls();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->rbtn_Sort_DateCourse->isHidden());
    EXPECT_TRUE(form->cbIncludeHallNameList->isChecked());
    EXPECT_TRUE(form->cbShowPlenum->isChecked());
    // "Date / Course" enables "Page per Course"; any other sort releases it; "Date / Week"
    // renames the page button.
    const struct {
        QRadioButton* Sort;
        bool Course;
        const char* PageCaption;
    } sorts[] = {{form->rbtn_Sort_DateCourse, true, "Page per day"}, {form->rbtn_Sort_DateWeek, false, "Page per week"},
                 {form->rbtn_Sort_DateCourse, true, "Page per week"}, {form->rbtn_Sort_Ref, false, "Page per day"},
                 {form->rbtn_Sort_Alfa, false, "Page per day"}};
    for (const auto& s : sorts) {
        SCOPED_TRACE(s.Sort->text().toStdString());
        form->spedPagePerCourse->setChecked(form->spedPagePerCourse->isEnabled());
        s.Sort->setChecked(true);
        EXPECT_EQ(form->spedPagePerCourse->isEnabled(), s.Course);
        if (!s.Course)
            EXPECT_FALSE(form->spedPagePerCourse->isChecked());
        EXPECT_EQ(form->sbPagePerDay->text(), S(s.PageCaption));
    }
    // At most one page button down.
    form->rbtn_Sort_DateCourse->setChecked(true);
    form->spedPagePerCourse->setChecked(true);
    form->sbPagePerDay->setChecked(true);
    EXPECT_FALSE(form->spedPagePerCourse->isChecked());
    form->sbPagePerDay->setChecked(false);
    form->rbtn_Sort_Alfa->setChecked(true);

    // The hall name list in portrait: "Name", "Staff", "Order Id" in place of the hall's name,
    // the set-up and the deposit; each attendee's line prices the seminar's plenary hall per
    // person (8400 for 14), the hall list prices it whole.
    SetPeriod(*form, Day(2), Day(2));
    form->cbPrices->setChecked(true);
    form->cbPricesClick();
    form->cbShowDepDiff->setChecked(true);
    const QString format = TMiscSMX::PriceDisplayFormat();
    const struct {
        const char* Name;
        bool NameList;
        QStringList Present, Absent;
    } layouts[] = {
        {"hall name list", true, {S("Staff"), S("Order Id"), FormatFloat(format, 600)}, {S("Hall Name"), S("Table Setup"), S("Diff.")}},
        {"halls", false, {S("Hall Name"), S("Table Setup"), S("Diff."), FormatFloat(format, 8400)}, {S("Staff"), S("Order Id")}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Name);
        form->cbIncludeHallNameList->setChecked(l.NameList);
        const QString text = PdfText(*form, "arrival_conf_columns");
        for (const QString& word : l.Present)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
        for (const QString& word : l.Absent)
            EXPECT_FALSE(text.contains(word)) << word.toStdString();
        // The price sums only without the meetings' name lists: hidden here.
        EXPECT_FALSE(form->Portrait()->Footer().FindComponent(S("ppDBCalcPriceTotal"))->Visible());
    }
    EXPECT_EQ(TConferenceListForm::PricePerPerson(S("900"), 900, S("x"), S("0")), S("900"));
    EXPECT_EQ(TConferenceListForm::PricePerPerson(S("900"), 900, S("0"), S("0")), S("900"));
    EXPECT_EQ(TConferenceListForm::PricePerPerson(S(""), 0, S("6"), S("0")), S(""));

    // "Include empty halls" takes the "Hall number" sort; the empty hall prints without a
    // status and a date.
    form->cbIncludeHallNameList->setChecked(false);
    form->cbEmptyHalls->click();
    EXPECT_TRUE(form->rbtn_Sort_RoomNumber->isChecked());
    const QString text = PdfText(*form, "arrival_conf_empty_halls");
    TMemQueryTable& list = *form->List();
    int empty = 0;
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(S("BookingStatus"))->AsString().isEmpty())
            ++empty;
    EXPECT_GT(empty, 0);
    const QString terrace = text.split(QLatin1Char('\n')).filter(S("Terrasse")).value(0);
    ASSERT_FALSE(terrace.isEmpty()) << text.toStdString();
    EXPECT_FALSE(terrace.contains(QRegularExpression(S("\\d\\d\\D\\d\\d")))) << terrace.toStdString();
    EXPECT_EQ(form->SortIndex(), S("ConferenceRoomNumber;ReferenceNumber;GuestNumber"));
}

TEST_F(ArrivalConfReportTest, StoredCourseStateResourceTypesAndToggles)
{
    SetHotelSetting(TSetting::hsInternalCourseProduction, GetLoginSMX().HotelCustomerNumber(), S("1"));
    TArrivalConfForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbCourseMainReservation->isHidden());
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    const struct {
        Qt::CheckState State;
        const char* Caption;
        TReportOwnerReservation Criterion;
    } states[] = {{Qt::Unchecked, "No Course main res.", TReportOwnerReservation::rorExcluded},
                  {Qt::Checked, "Course main res. only", TReportOwnerReservation::rorOnly},
                  {Qt::PartiallyChecked, "Course main res. included", TReportOwnerReservation::rorIncluded}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.Caption);
        form->cbCourseMainReservation->setCheckState(s.State);
        form->cbShowLinked->setChecked(s.State == Qt::Checked);
        form->SaveSettings();
        form->cbCourseMainReservation->setCheckState(s.State == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        form->cbShowLinked->setChecked(s.State != Qt::Checked);
        form->LoadSettings();
        EXPECT_EQ(form->cbCourseMainReservation->checkState(), s.State);
        EXPECT_EQ(form->cbCourseMainReservation->text(), S(s.Caption));
        EXPECT_EQ(form->cbShowLinked->isChecked(), s.State == Qt::Checked);
        form->SetListCriteria();
        EXPECT_EQ(form->List()->HallCriteria.ReportCourseMainReservation, s.Criterion);
    }
    // With the course toggle shown and "Plenum": the portrait pax column is the plenum
    // column ("Ple.", "Y" on the plenary line) without its sums.
    form->cbCourseMainReservation->setCheckState(Qt::PartiallyChecked);
    RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
    SetPeriod(*form, Day(2), Day(2));
    form->cbShowPlenum->setChecked(true);
    ASSERT_TRUE(form->PlenumMode());
    QString text = PdfText(*form, "arrival_conf_plenum");
    EXPECT_TRUE(HasWord(text, S("Ple."))) << text.toStdString();
    EXPECT_TRUE(HasWord(text, S("Y")));
    EXPECT_FALSE(form->Portrait()->Footer().FindComponent(S("ppDBCalcPaxTotal"))->Visible());
    form->cbShowPlenum->setChecked(false);
    text = PdfText(*form, "arrival_conf_pax");
    EXPECT_FALSE(HasWord(text, S("Ple.")));
    EXPECT_TRUE(form->Portrait()->Footer().FindComponent(S("ppDBCalcPaxTotal"))->Visible());

    // Resource types: the stored indexes back, an entry that is no whole number skipped.
    TPropSaveFile file;
    const QString key = S("ReportsArrivalConf");
    file.WriteString(key, S("HallRessourceType"), S("2,x,3"));
    form->cxcbHallRessourceType->SetCheckedAll();
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S("2,3"));
    form->SetListCriteria();
    EXPECT_EQ(TMemQueryTable::ResourceTypeSetToCSV(form->List()->HallCriteria.HallResourceTypeSet), S("2,3"));
}

TEST_F(ArrivalConfReportTest, EverySecondLineIsShadedWhenTheHotelWantsItInBothLayouts)
{
    TArrivalConfForm* form = OpenForMeetingHalls();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(6));
    const int lines = int(ArrivingFor(*form).size());
    ASSERT_GE(lines, 3);
    // The filled boxes of the pages, which only the shading draws.
    const auto shaded = [](TppReport& AReport) {
        AReport.Generate();
        int boxes = 0;
        for (size_t i = 0; i < AReport.Pages().size(); ++i)
            for (const TppRectRun* box : AReport.Pages()[i].ItemsOf<TppRectRun>())
                boxes += box->BrushColor.isValid() ? 1 : 0;
        return boxes;
    };
    const struct {
        const char* Name;
        bool Setting, Landscape;
        int Boxes;
    } cases[] = {{"portrait, off", false, false, 0}, {"portrait, on", true, false, lines / 2}, {"landscape, on", true, true, lines / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSetting(TSetting::hsReportSetBackGround, c.Setting ? S("1") : S("0"));
        (c.Landscape ? form->rblandscape1 : form->rbPortrait)->setChecked(true);
        TppReport* report = form->PrepareNew();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report, c.Landscape ? form->Landscape() : form->Portrait());
        EXPECT_EQ(shaded(*report), c.Boxes);
    }
}

TEST_F(ArrivalConfReportTest, ASpreadsheetPrintsThePageHeaderOnceAndNoFooterUnlessTheHotelWantsThem)
{
    TArrivalConfForm* form = OpenForMeetingHalls();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(-20), Day(20));
    form->bbtnSelectAllStatusClick(true);
    form->sbPagePerDay->setChecked(true);
    const QString pdf = PdfText(*form, "arrival_conf_pages");
    const int pages = int(pdf.count(S("Arrivals on ")));
    ASSERT_GT(pages, 1);
    EXPECT_EQ(GetEmailInfo()->Subject, S("Arrivals report"));
    QString cells = SpreadsheetCells(*form);
    EXPECT_EQ(cells.count(S("Arrivals on ")), 1) << cells.toStdString();
    EXPECT_FALSE(cells.contains(S("Page 1 of"))) << cells.toStdString();
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("1"));
    cells = SpreadsheetCells(*form);
    EXPECT_GT(cells.count(S("Arrivals on ")), 1) << cells.toStdString();
    EXPECT_TRUE(cells.contains(S("Page 1 of")));
    // The landscape layout follows the same rule.
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("0"));
    form->rblandscape1->setChecked(true);
    cells = SpreadsheetCells(*form);
    EXPECT_EQ(cells.count(S("Arrivals on ")), 1);
    EXPECT_FALSE(cells.contains(S("Page 1 of")));
}

}   // namespace
