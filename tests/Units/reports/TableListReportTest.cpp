// The arrival and in-house table lists over the small demo hotel's restaurant (tonight's
// tables, one seated and one expected, tomorrow's breakfast and night party, a cancelled
// booking without a table) and its bowling lanes, opened through their catalogue actions in
// hall-report mode on the offscreen platform. Rows are compared with the lines a plain
// select finds for a past, today's and a future day; the PDF is read with pdftotext and
// the spreadsheet with xlrd; the couplings and status presets are tables of cases.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/DateTime.h"
#include "Units/followups/FollowupTL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/TableListForms.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class TableListReportTest : public TReportActionTest {
protected:
    TArrivalTableForm* Arrival() { return OpenThroughAction<TArrivalTableForm>("aArrivalTable"); }
    TInhouseTableForm* Inhouse() { return OpenThroughAction<TInhouseTableForm>("aTableInhouse"); }
    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }

    static void SetDay(TTableListForm& AForm, TDateTime ADay)
    {
        AForm.SetFromDate(ADay);
        AForm.SetToDate(ADay);
    }

    // The table bookings (TableBooking = 1) of hotel 1 whose working day (it starts at
    // hsArr24HoursStarts) is ADay and whose table status is one of AStatuses (with
    // AAllocatedOnly, only those given a table): their reference numbers, one per line.
    QList<int> ArrivingOn(TDateTime ADay, const QList<int>& AStatuses, bool AAllocatedOnly = false) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const QDate day = QDateFromDateTime(ADay);
        const TDbResultSet rs = Query(S("SELECT l.ReferenceNumber, l.ArrivalDate, l.ArrivalTime, l.TableStatus, "
                                        "COALESCE(l.ConferenceRoomNumber, 0) FROM ReservationConferenceLine l "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "WHERE l.TableBooking = 1 AND m.HOTELNUMBER = 1"));
        QList<int> refs;
        for (const auto& row : rs.Rows) {
            const QDate date = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const QString time = row.at(2).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            const QDate working = time < start ? date.addDays(-1) : date;
            if (working == day && AStatuses.contains(int(row.at(3).AsInteger())) && (!AAllocatedOnly || row.at(4).AsInteger() > 0))
                refs << int(row.at(0).AsInteger());
        }
        std::sort(refs.begin(), refs.end());
        return refs;
    }

    static QList<int> Listed(TTableListForm& AForm)
    {
        QList<int> refs;
        TMemQueryTable& list = *AForm.List();
        for (list.First(); !list.Eof(); list.Next())
            if (!list.FieldByName(S("TableStatus"))->IsNull())
                refs << list.FieldByName(S("ReferenceNumber"))->AsInteger();
        std::sort(refs.begin(), refs.end());
        return refs;
    }

};

TEST_F(TableListReportTest, StatusesFollowTheFromDateInBothWindows)
{
    const double today = double(Today());
    enum { C, P, G, W, T, I, O, X, N };
    const struct {
        const char* Name;
        bool Inhouse;
        double From, To;
        QList<int> Statuses;
    } cases[] = {
        {"arrival, future", false, today + 3, today + 5, {C, P, G, W, T}},
        {"arrival, today", false, today, today, {C, P, G, W, T}},
        {"arrival, past to future", false, today - 3, today + 2, {C, P, G, W, T, I, O, X, N}},
        {"arrival, past", false, today - 3, today - 1, {I, O, X, N}},
        {"in house, future", true, today + 3, today + 5, {C, P, G, W, T, I}},
        {"in house, today", true, today, today, {I}},
        {"in house, past", true, today - 3, today + 2, {I, O}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTableListForm* form = c.Inhouse ? static_cast<TTableListForm*>(Inhouse()) : static_cast<TTableListForm*>(Arrival());
        ASSERT_NE(form, nullptr);
        form->SetToDate(TDateTime(c.To));
        form->SetFromDate(TDateTime(c.From));
        EXPECT_EQ(CheckedStatuses(*form), c.Statuses);
    }
}

TEST_F(TableListReportTest, CouplingsOfPricesRoomNameDepositAndTheGroupInterval)
{
    TInhouseTableForm* inhouse = Inhouse();
    ASSERT_NE(inhouse, nullptr);
    SaveScreenshot(MainPicture(), S("inhouse_tables_window"));
    EXPECT_EQ(inhouse->windowTitle(), S("Inhouse - Table Spec."));
    EXPECT_TRUE(inhouse->HallReport());
    EXPECT_TRUE(inhouse->cbPrices->isChecked());
    EXPECT_TRUE(inhouse->rbtn_Sort_Date->isChecked());
    EXPECT_TRUE(inhouse->spedGroupIntervalMinutes->isEnabled());
    // "Room name" on: no prices and no VAT correction; off: prices may be chosen again.
    inhouse->cbCalcWithVATFactor->setChecked(true);
    inhouse->cbShowRoomName->click();
    EXPECT_FALSE(inhouse->cbPrices->isChecked());
    EXPECT_FALSE(inhouse->cbPrices->isEnabled());
    EXPECT_FALSE(inhouse->cbCalcWithVATFactor->isChecked());
    EXPECT_FALSE(inhouse->cbCalcWithVATFactor->isEnabled());
    inhouse->cbShowRoomName->click();
    EXPECT_TRUE(inhouse->cbPrices->isEnabled());
    EXPECT_FALSE(inhouse->cbPrices->isChecked());

    TArrivalTableForm* arrival = Arrival();
    ASSERT_NE(arrival, nullptr);
    SaveScreenshot(MainPicture(), S("arrival_tables_window"));
    EXPECT_EQ(arrival->windowTitle(), S("Arrivals - Table Spec."));
    EXPECT_TRUE(arrival->cbShowRoomName->isHidden());
    EXPECT_FALSE(arrival->cbShowDepDiff->isChecked());
    EXPECT_TRUE(arrival->cbIncludeUnAllocatedReservation->isChecked());
    EXPECT_TRUE(arrival->rbtn_Sort_Alfa->isChecked());
    EXPECT_EQ(arrival->rbtn_Sort_Alfa->text(), S("Company"));
    EXPECT_EQ(arrival->rbtn_Sort_RoomNumber->text(), S("Hall number"));
    EXPECT_EQ(arrival->pnlSeating->isHidden(), arrival->cxccbSeating->Count() <= 1);
    EXPECT_EQ(arrival->cxccbSeating->Count(), QueryInt(S("SELECT COUNT(*) FROM Seating")));
    const struct {
        QRadioButton* Sort;
        bool Interval;
    } sorts[] = {{arrival->rbtn_Sort_Alfa, false},       {arrival->rbtn_Sort_GrpAlpha, true}, {arrival->rbtn_Sort_Date, true},
                 {arrival->rbtn_Sort_Ref, false},        {arrival->rbtn_Sort_RoomNumber, false},
                 {arrival->rbtn_Sort_GuestRoom, false}};
    for (const auto& s : sorts) {
        s.Sort->setChecked(true);
        EXPECT_EQ(arrival->spedGroupIntervalMinutes->isEnabled(), s.Interval) << s.Sort->text().toStdString();
    }
    // "Prices" enables the VAT toggle and the deposit; off unchecks both.
    arrival->cbPrices->setChecked(true);
    arrival->cbPricesClick();
    arrival->cbShowDepDiff->setChecked(true);
    arrival->cbCalcWithVATFactor->setChecked(true);
    arrival->cbPrices->click();
    EXPECT_FALSE(arrival->cbShowDepDiff->isChecked());
    EXPECT_FALSE(arrival->cbShowDepDiff->isEnabled());
    EXPECT_FALSE(arrival->cbCalcWithVATFactor->isChecked());
    EXPECT_EQ(arrival->cbCalcWithVATFactor->text(), S("Correct figures with VAT Factor"));
}

TEST_F(TableListReportTest, ArrivalTablesOfAPastTodayAndFutureDayAreThePlainSelectsLines)
{
    TArrivalTableForm* form = Arrival();
    ASSERT_NE(form, nullptr);
    const double today = double(Today());
    for (const double day : {today - 7, today, today + 1}) {
        SCOPED_TRACE(DateToStr(TDateTime(day)).toStdString());
        SetDay(*form, TDateTime(day));
        const QList<int> expected = ArrivingOn(TDateTime(day), CheckedStatuses(*form));
        if (expected.isEmpty()) {
            QStringList messages;
            AnswerMessage(messages);
            EXPECT_EQ(form->PrepareNew(), nullptr);
            EXPECT_EQ(messages, QStringList{S("No reservations meet the selected criteria.")});
            continue;
        }
        const QString text = PdfText(*form, "arrival_tables");
        EXPECT_EQ(Listed(*form), expected);
        EXPECT_TRUE(text.contains(S("Tables arrival on: ") + DateToStr(TDateTime(day)))) << text.toStdString();
        for (const int ref : expected)
            EXPECT_TRUE(text.contains(QString::number(ref))) << ref;
        EXPECT_EQ(GetEmailInfo()->Subject, S("Tables arrival on : ") + DateToStr(TDateTime(day)));
    }
    // Today has a seated party and an expected one.
    SetDay(*form, TDateTime(today));
    form->bbtnSelectAllStatusClick(true);
    const QList<int> all = ArrivingOn(TDateTime(today), CheckedStatuses(*form));
    ASSERT_GE(all.size(), 2);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Listed(*form), all);

    // Without "Include unallocated" the bookings not given a table yet go.
    const QList<int> allocated = ArrivingOn(TDateTime(today), CheckedStatuses(*form), true);
    ASSERT_LT(allocated.size(), all.size());
    form->cbIncludeUnAllocatedReservation->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Listed(*form), allocated);
    form->cbIncludeUnAllocatedReservation->setChecked(true);

    // Only one seating checked: the bookings outside it go.
    if (!form->pnlSeating->isHidden()) {
        form->cxccbSeating->SetUnCheckedAll();
        form->cxccbSeating->SetChecked(0, true);   // the morning seating
        QStringList messages;
        AnswerMessage(messages);
        TppReport* report = form->PrepareNew();
        if (report)
            EXPECT_LT(form->List()->RecordCount(), all.size());
        EXPECT_TRUE(form->SeatingText().startsWith(S("Seating: ")));
        form->cxccbSeating->SetUnCheckedAll();
    }

    // Empty tables: the rows without status print no status and no date.
    form->cbEmptyHalls->setChecked(true);
    const QString withEmpty = PdfText(*form, "empty_tables");
    int empty = 0;
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next())
        empty += list.FieldByName(S("TableStatus"))->IsNull() ? 1 : 0;
    EXPECT_GT(empty, 0);
    EXPECT_EQ(list.RecordCount(), all.size() + empty);
    EXPECT_FALSE(withEmpty.isEmpty());

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("arrival_tables_preview"));
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = XlsText(Opened.first());
    for (const int ref : all)
        EXPECT_TRUE(cells.contains(QString::number(ref))) << ref;
}

TEST_F(TableListReportTest, PriceDepositAndRoomColumnsFollowTheirToggles)
{
    TArrivalTableForm* form = Arrival();
    ASSERT_NE(form, nullptr);
    SetDay(*form, Today());
    form->bbtnSelectAllStatusClick(true);
    const QString guestType = THeader::GetGuestTypeHeader(true);
    // The column headings of the header, as the PDF prints them.
    const struct {
        const char* Name;
        bool Prices, Deposit, RoomNumber;
        QStringList Present, Absent;
    } cases[] = {
        {"no prices", false, false, false, {guestType}, {S("Price"), S("Diff."), S("Number")}},
        {"prices", true, false, false, {S("Price")}, {guestType, S("Diff."), S("Number")}},
        {"prices and deposit", true, true, false, {S("Price"), S("Deposit"), S("Diff.")}, {S("Number")}},
        {"room number in the deposit's place", true, true, true, {S("Room"), S("Number")}, {S("Diff.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->cbPrices->setChecked(c.Prices);
        form->cbPricesClick();
        form->cbShowDepDiff->setChecked(c.Deposit);
        form->cbShowRoomNumber->setChecked(c.RoomNumber);
        const QString text = PdfText(*form, "columns");
        for (const QString& word : c.Present)
            EXPECT_TRUE(text.contains(QRegularExpression(S("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word))))) << word.toStdString();
        for (const QString& word : c.Absent)
            EXPECT_FALSE(text.contains(QRegularExpression(S("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word))))) << word.toStdString();
    }
    // A page per day: the title names the row's day, the subject the report.
    form->sbPagePerDay->setChecked(true);
    EXPECT_TRUE(PdfText(*form, "per_day").contains(S("Arrivals on ") + DateToStr(Today())));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Arrivals report"));
}

TEST_F(TableListReportTest, LinkedTablesDepositDifferenceAndArrangementLinesOfThePartyAtJoinedTables)
{
    TArrivalTableForm* form = Arrival();
    ASSERT_NE(form, nullptr);
    // The party at table 73, which is set together with table 74.
    const TDbResultSet party = Query(S("SELECT l.ReferenceNumber, l.Adults, l.ArrivalDate FROM ReservationConferenceLine l "
                                       "JOIN ConferenceRooms t ON t.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                       "WHERE t.Number = 73 AND l.TableBooking = 1"));
    ASSERT_EQ(party.RowCount(), 1);
    const int reference = party.Value(0, 0).AsInteger(), pax = party.Value(0, 1).AsInteger();
    const QDate day = QDate::fromString(party.Value(0, 2).AsString().left(8), S("yyyyMMdd"));
    const auto values = [this](const QString& ASQL) {
        QStringList texts;
        for (const auto& row : Query(ASQL).Rows)
            texts << row.at(0).AsString().trimmed();
        return texts;
    };
    const auto squeezed = [](QString AText) { return AText.replace(QRegularExpression(S("\\s+")), S(" ")); };
    const QStringList joined = values(S("SELECT t.Number FROM ConferenceRoomsXTab x JOIN ConferenceRooms t ON t.ConferenceRoomNumber = "
                                        "x.CollectsConferenceRoomNumber JOIN ConferenceRooms b ON b.ConferenceRoomNumber = x.ConferenceRoomNumber "
                                        "WHERE b.Number = 73 AND b.TableDate = t.TableDate ORDER BY t.Number"));
    ASSERT_EQ(joined, (QStringList{S("73"), S("74")}));
    // What is still to come of the deposits asked, by a select of its own.
    const double asked = Query(S("SELECT SUM(f.DepositAmount) FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = "
                                      "f.FollowUpNumber WHERE x.ReferenceNumber = %1 AND f.Type = %2 AND f.State IN (0, 1, 2)")
                                        .arg(reference)
                                        .arg(int(TFollowUpType::futDeposit)))
                             .Value(0, 0)
                             .AsFloat();
    ASSERT_GT(asked, 0);
    const QStringList ordered = values(S("SELECT a.Time + ' ' + a.WareText FROM ArrangementLines a JOIN ArrangementReservationsXtab x ON "
                                         "x.ArrangementLineNumber = a.ArrangementLineNumber WHERE x.ReferenceNumber = %1 ORDER BY a.Time")
                                           .arg(reference));
    ASSERT_EQ(ordered.size(), 2);

    SetDay(*form, DateTimeFromQDate(day));
    form->bbtnSelectAllStatusClick(true);
    form->cbPrices->setChecked(true);
    form->cbPricesClick();
    form->cbShowDepDiff->setChecked(true);
    const auto partyRows = [&](TTableListForm& AForm) {
        QList<std::tuple<int, int, double, QString>> rows;   // table, pax, deposit difference, arrangement text
        TMemQueryTable& list = *AForm.List();
        for (list.First(); !list.Eof(); list.Next())
            if (list.FieldByName(S("ReferenceNumber"))->AsInteger() == reference)
                rows << std::tuple{list.FieldByName(S("ConferenceRoomNumber"))->AsInteger(), list.FieldByName(S("Pax"))->AsInteger(),
                                   list.FieldByName(S("DepositDiff"))->AsFloat(), list.FieldByName(S("ArrangementLineText"))->AsString()};
        return rows;
    };

    // Alone: one row at the booked table with the difference; the lines only with "Arr. line".
    QString text = PdfText(*form, "joined_tables");
    auto rows = partyRows(*form);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(std::get<0>(rows[0]), 73);
    EXPECT_EQ(std::get<1>(rows[0]), pax);
    EXPECT_DOUBLE_EQ(std::get<2>(rows[0]), asked);
    EXPECT_FALSE(text.contains(S("Welcome drink"))) << text.toStdString();
    form->cbShowArrLinesText->setChecked(true);
    text = PdfText(*form, "joined_tables_lines");
    rows = partyRows(*form);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(std::get<3>(rows[0]).split(S("\r\n")), ordered);
    for (const QString& line : ordered)
        EXPECT_TRUE(squeezed(text).contains(squeezed(line))) << line.toStdString() << "\n" << text.toStdString();

    // "Linked tables": a row for each table the booking takes, the party's pax on its own.
    form->cbShowLinkedTables->setChecked(true);
    text = PdfText(*form, "joined_tables_linked");
    rows = partyRows(*form);
    ASSERT_EQ(rows.size(), 2);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::get<0>(rows[0]), 73);
    EXPECT_EQ(std::get<1>(rows[0]), pax);
    EXPECT_EQ(std::get<0>(rows[1]), 74);
    EXPECT_EQ(std::get<1>(rows[1]), 0);
    EXPECT_TRUE(text.contains(QRegularExpression(S("\\b74\\b")))) << text.toStdString();
}

TEST_F(TableListReportTest, InhouseTablesPerDayWithPaxAndPriceTotals)
{
    TInhouseTableForm* form = Inhouse();
    ASSERT_NE(form, nullptr);
    const TDateTime today = Today();
    SetDay(*form, today);
    form->bbtnSelectAllStatusClick(true);
    const QString text = PdfText(*form, "inhouse_tables");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    TMemQueryTable& list = *form->List();
    ASSERT_GT(list.RecordCount(), 0);
    int pax = 0;
    for (list.First(); !list.Eof(); list.Next())
        pax += list.FieldByName(S("Pax"))->AsInteger();
    EXPECT_TRUE(text.contains(S("Tables Inhouse on %1 to %1").arg(DateToStr(today))));
    EXPECT_TRUE(text.contains(QRegularExpression(S("\\b%1\\b").arg(pax)))) << pax << "\n" << text.toStdString();
    EXPECT_EQ(GetEmailInfo()->Subject, S("Tables Inhouse on %1 to %1").arg(DateToStr(today)));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("inhouse_tables_preview"));
}

TEST_F(TableListReportTest, StoredSeatingsAndArrivalsAfter)
{
    TArrivalTableForm* form = Arrival();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->cxccbSeating->Count(), 1);
    form->cxccbSeating->SetChecked(1, true);
    form->meArrivalsAfter->setText(S("17:30"));
    const QString stored = form->CheckedSeatingCSV();
    form->SaveSettings();
    form->cxccbSeating->SetUnCheckedAll();
    form->meArrivalsAfter->setText(S("00:00"));
    form->LoadSettings();
    EXPECT_EQ(form->CheckedSeatingCSV(), stored);
    EXPECT_EQ(form->meArrivalsAfter->text(), S("17:30"));
}

}   // namespace
