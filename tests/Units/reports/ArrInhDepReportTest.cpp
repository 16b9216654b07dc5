// The arrivals, in-house and departures report over the small demo hotel, opened through its
// catalogue action in the reports main window: the lines of its three sections for a day and
// a week against plain selects of the same data, read back from the PDF (pdftotext) and the
// spreadsheet (openpyxl), with the totals lines and titles; the sections that still print
// when nobody arrives; the stored owner state and room types.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ArrInhDep.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

class ArrInhDepReportTest : public TReportActionTest {
protected:
    TArrInhDepfrm* Open() { return OpenThroughAction<TArrInhDepfrm>("AArrInhDep"); }

    static void SetPeriod(TArrInhDepfrm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // "FROM ... WHERE ..." of the listed reservation rows (r, x, rl) of a booked status: a
    // booking's head row by its room line's dates, a named guest by its own; ADates the
    // condition on the dates "a" (arrival) and "d" (departure).
    static QString Rows(const QString& ADates)
    {
        QString c = ADates;
        const QString head = QString(c).replace(S("{a}"), S("rl.ArrivalDate")).replace(S("{d}"), S("rl.DepartureDate"));
        const QString guest = QString(c).replace(S("{a}"), S("r.ArrivalDate")).replace(S("{d}"), S("r.DepartureDate"));
        return S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                 "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                 "WHERE r.Status <= 6 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
                 "AND ((r.GuestNumber = 0 AND %1) OR (r.GuestNumber > 0 AND %2))")
            .arg(head, guest);
    }

    // The reference texts of the rows a plain select finds, sorted.
    QStringList References(const QString& AFromWhere) const
    {
        const TDbResultSet rs = Query(S("SELECT r.ReferenceNumber, r.GuestNumber ") + AFromWhere);
        QStringList refs;
        for (const auto& row : rs.Rows)
            refs << RoomListReportParts::ReferenceText(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        refs.sort();
        return refs;
    }

    // What each section should hold for the period: the arrivals, the in-house rows of every
    // day and the departures.
    std::array<QStringList, 3> Expected(const QDate& AFrom, const QDate& ATo) const
    {
        std::array<QStringList, 3> e;
        e[0] = References(Rows(S("{a} BETWEEN '%1' AND '%2'").arg(Ymd(AFrom), Ymd(ATo))));
        for (QDate day = AFrom; day <= ATo; day = day.addDays(1))
            e[1] << References(Rows(S("{a} <= '%1' AND {d} > '%1'").arg(Ymd(day))));
        e[1].sort();
        e[2] = References(Rows(S("{d} BETWEEN '%1' AND '%2'").arg(Ymd(AFrom), Ymd(ATo))));
        return e;
    }

    // The reference texts printed in each section of the PDF, sorted: a section begins at
    // its heading line.
    static std::array<QStringList, 3> Printed(const QString& APdf)
    {
        static const QRegularExpression reference(S("(?<![\\d/.,])(\\d{6,}(/\\d{3,})?)(?![\\d/.,])"));
        std::array<QStringList, 3> printed;
        int section = -1;
        for (const QString& line : APdf.split(QLatin1Char('\n'))) {
            const QString s = line.simplified();
            if (s == S("Arrivals"))
                section = 0;
            else if (s == S("Inhouse"))
                section = 1;
            else if (s == S("Departure"))
                section = 2;
            else if (section >= 0) {
                const QRegularExpressionMatch m = reference.match(s);
                if (m.hasMatch())
                    printed[section] << m.captured(1);
            }
        }
        for (QStringList& p : printed)
            p.sort();
        return printed;
    }

    // The totals line of a list: "Total:" and the sums of pax, adults, children, rooms other
    // than zero. The persons of a stay once: a named guest whose booking row is listed on the
    // same room line and day (ADayField) adds none.
    static QString TotalsLine(TMemQueryTable& AList, const char* ADayField)
    {
        const auto key = [&AList, ADayField] {
            return AList.FieldByName(S("ReferenceNumber"))->AsString() + S(":") + AList.FieldByName(S("LineNumber"))->AsString() + S(":") +
                   AList.FieldByName(S(ADayField))->AsString();
        };
        QSet<QString> heads;
        for (AList.First(); !AList.Eof(); AList.Next())
            if (AList.FieldByName(S("GuestNumber"))->AsInteger() == 0)
                heads << key();
        int sums[5] = {};
        const char* const fields[5] = {"Pax", "Adults", "Children1", "Children2", "NumberOfRooms"};
        for (AList.First(); !AList.Eof(); AList.Next()) {
            const bool byHead = AList.FieldByName(S("GuestNumber"))->AsInteger() > 0 && heads.contains(key());
            for (int i = 0; i < 5; ++i)
                if (!byHead || i == 4)
                    sums[i] += AList.FieldByName(S(fields[i]))->AsInteger();
        }
        QStringList cells{S("Total:")};
        for (int v : sums)
            if (v != 0)
                cells << QString::number(v);
        return cells.join(QLatin1Char(' '));
    }
};

TEST_F(ArrInhDepReportTest, ADayAndAWeekPrintTheArrivingInHouseAndDepartingRowsOfPlainSelects)
{
    TArrInhDepfrm* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("arr_inh_dep_window"));
    form->cbPrices->setChecked(false);
    const QDate today = TDemoFixture::DefaultToday();
    // The first night of the group that names five guests on one room line, wherever the
    // demo found its family room free.
    const QDate groupDay = QDate::fromString(Query(S("SELECT MIN(rl.ArrivalDate) FROM ReservationRoomLine rl WHERE rl.LineNumber IN "
                                                     "(SELECT LineNumber FROM ReservationRoomLineXTab WHERE GuestNumber > 0 "
                                                     "GROUP BY LineNumber HAVING COUNT(*) = 5)"))
                                                 .Value(0, 0)
                                                 .AsString(),
                                             S("yyyyMMdd"));
    ASSERT_TRUE(groupDay.isValid());
    const struct {
        const char* Name;
        QDate From, To;
    } periods[] = {{"day", today, today}, {"week", today.addDays(-3), today.addDays(3)}, {"group_day", groupDay, groupDay}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        SetPeriod(*form, p.From, p.To);
        const QString pdf = PdfText(*form, p.Name);
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        const auto expected = Expected(p.From, p.To);
        const auto printed = Printed(pdf);
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            EXPECT_FALSE(expected[s].isEmpty());
            EXPECT_EQ(printed[s], expected[s]) << pdf.toStdString();
            TMemQueryTable& list = *form->List(TArrInhDepfrm::TSection(s));
            EXPECT_EQ(list.RecordCount(), expected[s].size());
            const char* const days[3] = {"ArrivalDate", "DateStamp", "DepartureDate"};
            const QString totals = TotalsLine(list, days[s]);
            EXPECT_TRUE(pdf.contains(QRegularExpression(QRegularExpression::escape(totals).replace(S("\\ "), S("\\s+")))))
                << totals.toStdString() << "\n" << pdf.toStdString();
        }
        // A one-day period's arrivals print that day in their arrival column and its departures
        // in their departure column, as day, month and two-digit year.
        if (p.From == p.To) {
            const QString shortDay = FormatDateTime(S("dd/mm/yy"), DateTimeFromQDate(p.From));
            EXPECT_GE(pdf.count(shortDay), expected[TArrInhDepfrm::secArrivals].size() + expected[TArrInhDepfrm::secDepartures].size())
                << shortDay.toStdString() << "\n" << pdf.toStdString();
        }
        // The persons in house on the first day as a plain count has them, each once: on the
        // group's day the group that names five guests on one room line is among them.
        if (p.From == p.To) {
            TMemQueryTable& inHouse = *form->List(TArrInhDepfrm::secInhouse);
            int pax = 0;
            for (inHouse.First(); !inHouse.Eof(); inHouse.Next())
                pax += form->PersonsOnce(TArrInhDepfrm::secInhouse, S("Pax"));
            const QString day = Ymd(p.From);
            EXPECT_EQ(pax, QueryInt(S("SELECT SUM(rl.NumberOfRooms * CASE WHEN r.GuestNumber = 0 THEN rl.Adults + rl.Children1 + "
                                      "rl.Children2 ELSE r.Adults + r.Children1 + r.Children2 END) ") +
                                    Rows(S("{a} <= '%1' AND {d} > '%1'").arg(day)) +
                                    S(" AND NOT (r.GuestNumber > 0 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1' AND EXISTS (SELECT 1 "
                                      "FROM Reservations h WHERE h.ReferenceNumber = r.ReferenceNumber AND h.GuestNumber = 0 AND h.Status <= 6))")
                                        .arg(day)));
            if (p.From == groupDay)
                EXPECT_GT(QueryInt(S("SELECT COUNT(*) FROM (SELECT x.LineNumber ") + Rows(S("{a} <= '%1' AND {d} > '%1'").arg(day)) +
                                   S(" AND r.GuestNumber > 0 GROUP BY x.LineNumber HAVING COUNT(*) = 5)")),
                          0);
        }
        const QString title = p.From == p.To ? S("Arr/Inh/Dep report on %1").arg(DateToStr(DateTimeFromQDate(p.From)))
                                             : S("Arr/Inh/Dep report from %1 to %2").arg(DateToStr(DateTimeFromQDate(p.From)),
                                                                                        DateToStr(DateTimeFromQDate(p.To)));
        EXPECT_TRUE(pdf.contains(title)) << pdf.toStdString();
        EXPECT_EQ(GetEmailInfo()->Subject, title);
        EXPECT_TRUE(pdf.contains(S("Room type: All")));
        // The owner line names the toggle's state where some room has an owner.
        if (!form->CheckBoxOwnerReservation1->isHidden())
            EXPECT_TRUE(pdf.contains(S("Owner reservations included")));

        // The spreadsheet holds the same reference texts.
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1);
        ASSERT_TRUE(Opened.first().endsWith(S(".xls")));
        const QString cells = XlsText(Opened.first());
        for (int s = 0; s < 3; ++s)
            for (const QString& reference : expected[s])
                EXPECT_TRUE(cells.contains(reference)) << reference.toStdString();
    }
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("arr_inh_dep_preview"));
}

TEST_F(ArrInhDepReportTest, WithNoArrivalTheInHouseAndDepartureSectionsStillPrint)
{
    const QDate day = TDemoFixture::DefaultToday().addDays(2);
    // Nobody arrives on the day any more.
    Execute(S("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber IN (SELECT r.ReferenceNumber ") +
            Rows(S("{a} = '%1'").arg(Ymd(day))) + S(")"));
    TArrInhDepfrm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, day, day);
    const QString pdf = PdfText(*form, "noarrivals");
    ASSERT_TRUE(Messages.isEmpty());
    const auto expected = Expected(day, day);
    ASSERT_TRUE(expected[0].isEmpty());
    ASSERT_FALSE(expected[1].isEmpty());
    ASSERT_FALSE(expected[2].isEmpty());
    const auto printed = Printed(pdf);
    EXPECT_TRUE(printed[0].isEmpty());
    EXPECT_EQ(printed[1], expected[1]) << pdf.toStdString();
    EXPECT_EQ(printed[2], expected[2]);

    // Nothing at all: the message, no report.
    const QDate quiet = TDemoFixture::DefaultToday().addYears(3);
    SetPeriod(*form, quiet, quiet);
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("Sorry, no items meet the search criteria")});
}

TEST_F(ArrInhDepReportTest, SettingsKeepTheOwnerStateAndTheUncheckedRoomTypesSoANewTypeStartsChecked)
{
    // A room type made after the settings below were stored.
    Execute(S("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, SortNumber) VALUES (900, 1, 'NEW', 'New type', 99)"));
    TArrInhDepfrm* form = Open();
    ASSERT_NE(form, nullptr);
    const int newType = form->RoomTypeList->IndexOfObject(900);
    ASSERT_GE(newType, 0);
    // The types in the order of their sort numbers: the new one last.
    EXPECT_EQ(newType, form->RoomTypeList->Count() - 1);
    const int other = form->RoomTypeList->Objects(0);
    TPropSaveFile file;
    const QString key = S("ReportsArrInhDepRep");
    file.WriteInteger(key, S("cbOwnerReservationState"), 1);
    file.WriteString(key, S("RoomType"), QString::number(other));
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_FALSE(form->RoomTypeList->Checked(0));
    EXPECT_TRUE(form->RoomTypeList->Checked(newType));
    EXPECT_EQ(form->OwnerState(), TReportOwnerReservation::rorOnly);
    EXPECT_EQ(form->CheckBoxOwnerReservation1->text(), S("Owner reservations only"));
    // Written back, the one unchecked type is stored.
    TPropSaveFile saved;
    form->PropSaveMain1SaveProperties(saved, key);
    EXPECT_EQ(saved.ReadString(key, S("RoomType"), QString()), QString::number(other));
    EXPECT_EQ(form->RoomTypeText(), S("Room type: Several"));
    for (int i = 0; i < form->RoomTypeList->Count(); ++i)
        form->RoomTypeList->SetChecked(i, i == newType);
    EXPECT_EQ(form->RoomTypeText(), S("Room type: NEW"));
}

TEST_F(ArrInhDepReportTest, NotesAreReadWhateverTheTogglesSayAndPrintUnderTheirRowOnlyWhenOn)
{
    const QDate today = TDemoFixture::DefaultToday();
    const int reference = QueryInt(S("SELECT MIN(r.ReferenceNumber) ") + Rows(S("{a} = '%1'").arg(Ymd(today))) + S(" AND r.GuestNumber = 0"));
    ASSERT_GT(reference, 0);
    Execute(S("DELETE FROM ReservationNotes WHERE ReferenceNumber = %1 AND GuestNumber = 0").arg(reference));
    Execute(S("INSERT INTO ReservationNotes (ReferenceNumber, GuestNumber, NotePage, Text, FK_HotelCustomerNumber) "
              "VALUES (%1, 0, 1, 'Late check-in, key at the bar', -1)").arg(reference));
    TArrInhDepfrm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, today, today);
    for (QCheckBox* c : {form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes})
        c->setChecked(false);
    const QString hidden = PdfText(*form, "notesoff");
    TMemQueryTable& arrivals = *form->List(TArrInhDepfrm::secArrivals);
    ASSERT_TRUE(arrivals.Locate(S("ReferenceNumber;GuestNumber"), {Variant(reference), Variant(0)}));
    EXPECT_EQ(arrivals.FieldByName(S("ReceptionNote"))->AsString(), S("Late check-in, key at the bar"));
    EXPECT_FALSE(hidden.contains(S("Late check-in"))) << hidden.toStdString();
    form->cbReceptionNote->setChecked(true);
    const QString shown = PdfText(*form, "noteson");
    // Under its row in each section the stay is listed in: arriving and in house.
    EXPECT_EQ(shown.count(S("Late check-in, key at the bar")), 2) << shown.toStdString();
}

}   // namespace
