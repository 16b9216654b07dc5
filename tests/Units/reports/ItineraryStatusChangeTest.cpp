// The itinerary and status-change reports over a demo chain of two small hotels, opened
// through the reports main window's actions on the offscreen platform. Chains of stays and
// the audited status changes are the demo's; one change dated ahead of the demo's present is
// written by the audit triggers. The PDF is read back with pdftotext, the spreadsheet with Python,
// and both are compared with rows that plain selects find.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/AuditLogFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/reports/Itinerary.h"
#include "Units/reports/StatusChange.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <map>

using namespace externalreaders;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }
TDateTime Day(int AYear, int AMonth, int ADay) { return DateTimeFromQDate(QDate(AYear, AMonth, ADay)); }

// The cells of a spreadsheet, one a line, read by openpyxl (xlsx) or xlrd (xls).
QString SheetCells(const QString& AFile)
{
    return RunReader(S("/usr/bin/python3"),
                     {S("-c"),
                      S("import sys\n"
                        "f=sys.argv[1]\n"
                        "if f.lower().endswith('.xls'):\n"
                        "  import xlrd\n"
                        "  s=xlrd.open_workbook(f).sheet_by_index(0)\n"
                        "  print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"
                        "else:\n"
                        "  import openpyxl\n"
                        "  s=openpyxl.load_workbook(f).worksheets[0]\n"
                        "  print('\\n'.join(str(c.value) for r in s.iter_rows() for c in r if c.value is not None))\n"),
                      AFile});
}

// The main window of a 1366x768 screen with the report window maximized in it.
QImage WindowPicture(QWidget& AMain, QWidget& AForm)
{
    AMain.resize(1366, 768);
    for (QWidget* w = AForm.parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->showMaximized();
            break;
        }
    QCoreApplication::processEvents();
    return AMain.grab().toImage();
}

bool HasCell(const QString& ACells, const QString& AValue)
{
    return ACells.contains(
        QRegularExpression(S("^") + QRegularExpression::escape(AValue) + S("(\\.0)?$"), QRegularExpression::MultilineOption));
}

class TTwoHotelReportTest : public TReportActionTest {
protected:
    // Two small hotels, so that a chain can cross from one to the other.
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    void TearDown() override
    {
        // A stand-in of a case is replaced by the engine's own routine again.
        ReservationQueryRoutines::Register();
        TReportActionTest::TearDown();
    }

    // Demo reservations of one guest row each, whose guests are distinct customers.
    QList<int> SingleStays(int AHotel, int ACount) const
    {
        const TDbResultSet rows = Query(
            S("SELECT MIN(r.ReferenceNumber) FROM Reservations r "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
              "JOIN ReservationAddressXTab x ON x.REFERENCENUMBER = r.ReferenceNumber AND x.GUESTNUMBER = r.GuestNumber "
              "  AND x.AddressTypeNumber = 1 "
              "JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER "
              "WHERE m.HOTELNUMBER = :H AND a.LINK > 0 AND a.FIRSTNAME <> '' AND r.ReferenceNumber > 0 "
              "  AND (SELECT COUNT(*) FROM Reservations o WHERE o.ReferenceNumber = r.ReferenceNumber) = 1 "
              "GROUP BY a.LINK ORDER BY MIN(r.ReferenceNumber)"),
            {{S("H"), AHotel}});
        QList<int> refs;
        for (int i = 0; i < rows.RowCount() && refs.size() < ACount; ++i)
            refs << int(rows.Value(i, 0).AsInteger());
        return refs;
    }

    QDate ArrivalOf(int AReference) const { return StayDay(AReference, "ArrivalDate"); }
    QDate DepartureOf(int AReference) const { return StayDay(AReference, "DepartureDate"); }
    int HotelOf(int AReference) const
    {
        return QueryInt(S("SELECT HOTELNUMBER FROM ReservationMain WHERE REFERENCENUMBER = :R"), {{S("R"), AReference}});
    }

    // The chains a plain self-join of guest rows finds: pairs of a stay and the one of the
    // same guest customer arriving on its departure, without allotment bookings; walked
    // from each first reservation, kept when one stay touches the period and the first
    // one's status is among AStatuses.
    QList<QList<int>> ExpectedChains(const QDate& AFrom, const QDate& ATo, const QSet<int>& AStatuses) const
    {
        const QString guest = S("JOIN ReservationAddressXTab x%1 ON x%1.REFERENCENUMBER = %1.ReferenceNumber "
                                "AND x%1.GUESTNUMBER = %1.GuestNumber AND x%1.AddressTypeNumber = 1 "
                                "JOIN ReservationAddress g%1 ON g%1.AddressNumber = x%1.ADDRESSNUMBER "
                                "JOIN ReservationMain m%1 ON m%1.REFERENCENUMBER = %1.ReferenceNumber ");
        const TDbResultSet pairs = Query(
            S("SELECT a.ReferenceNumber, b.ReferenceNumber FROM Reservations a ") + guest.arg(S("a")) +
            S("JOIN Reservations b ON b.ArrivalDate = a.DepartureDate AND b.ReferenceNumber <> a.ReferenceNumber ") +
            guest.arg(S("b")) +
            S("WHERE ga.LINK > 0 AND gb.LINK = ga.LINK AND a.ReferenceNumber > 0 AND b.ReferenceNumber > 0 "
              "AND a.ArrivalDate < a.DepartureDate AND b.ArrivalDate < b.DepartureDate "
              "AND ISNULL(ma.AllotmentNumber, 0) = 0 AND ISNULL(mb.AllotmentNumber, 0) = 0"));
        std::map<int, int> next, previous;
        for (const auto& row : pairs.Rows) {
            const int a = int(row.at(0).AsInteger()), b = int(row.at(1).AsInteger());
            if (!previous.count(b) || previous[b] > a)
                previous[b] = a;
        }
        for (const auto& [b, a] : previous)
            if (!next.count(a))
                next[a] = b;
        QList<QList<int>> chains;
        for (const auto& [head, follower] : next) {
            if (previous.count(head) && next.count(previous[head]) && next[previous[head]] == head)
                continue;
            QList<int> chain{head};
            for (int ref = follower; !chain.contains(ref);) {
                chain << ref;
                if (!next.count(ref))
                    break;
                ref = next[ref];
            }
            bool touches = false;
            for (int ref : chain)
                touches = touches || QueryInt(S("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber = :R AND ArrivalDate <= :T "
                                                "AND DepartureDate >= :F"),
                                              {{S("R"), ref}, {S("F"), Ymd(AFrom)}, {S("T"), Ymd(ATo)}}) > 0;
            const int status = QueryInt(S("SELECT MIN(Status) FROM Reservations WHERE ReferenceNumber = :R"), {{S("R"), head}});
            if (touches && AStatuses.contains(status))
                chains << chain;
        }
        std::sort(chains.begin(), chains.end());
        return chains;
    }

    QDate StayDay(int AReference, const char* AColumn) const
    {
        const TDbResultSet row = Query(S("SELECT %1 FROM Reservations WHERE ReferenceNumber = :R AND GuestNumber = 0").arg(S(AColumn)),
                                       {{S("R"), AReference}});
        return QDate::fromString(row.Value(0, 0).AsString(), QStringLiteral("yyyyMMdd"));
    }

    // The window's groups: the rows of each main reference in their order.
    static QList<QList<int>> Groups(TItinerary& AForm)
    {
        std::map<int, QList<int>> groups;
        TClientDataSet& data = *AForm.Data();
        for (data.First(); !data.Eof(); data.Next())
            groups[data.FieldByName(S("MainReferenceNumber"))->AsInteger()] << data.FieldByName(S("ReferenceNumber"))->AsInteger();
        QList<QList<int>> result;
        for (const auto& [main, refs] : groups)
            result << refs;
        std::sort(result.begin(), result.end());
        return result;
    }

    void SetPeriod(TqxhReportMDIForm_W10& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetFromDate(AFrom);
        AForm.SetToDate(ATo);
    }

    static QSet<int> Statuses(TADIListsStandardMDIForm_W10& AForm)
    {
        QSet<int> result;
        for (const QString& code : AForm.GetStatusCSV().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (code.trimmed().toInt() >= 0)
                result << code.trimmed().toInt();
        return result;
    }
};

TEST_F(TTwoHotelReportTest, ItinerariesOfAPastTodaysAndAFuturePeriodAreTheChainsASelfJoinFinds)
{
    // The demo's travelling guests: a pair that departed, one that changes hotel today, A, B,
    // C across both hotels, and a pair whose first stay is booked on an allotment.
    const QList<TDemoItinerary>& itineraries = FDemo->Result().Itineraries;
    ASSERT_EQ(itineraries.size(), 4);
    const QList<int> past = itineraries[0].References, today = itineraries[1].References, abc = itineraries[2].References,
                     allotted = itineraries[3].References;
    ASSERT_EQ(abc.size(), 3);
    EXPECT_NE(HotelOf(abc[0]), HotelOf(abc[1]));
    EXPECT_EQ(HotelOf(abc[0]), HotelOf(abc[2]));
    EXPECT_EQ(DepartureOf(today.first()), FDemo->Options().Today);
    EXPECT_TRUE(itineraries[3].OnAllotment);
    EXPECT_GT(QueryInt(S("SELECT ISNULL(AllotmentNumber, 0) FROM ReservationMain WHERE REFERENCENUMBER = :R"),
                       {{S("R"), allotted.first()}}),
              0);
    const QDate demoToday = FDemo->Options().Today;
    const QDate pastFrom = ArrivalOf(past.first()).addDays(-5), pastTo = std::min(DepartureOf(past.last()), demoToday.addDays(-1));

    TItinerary* form = OpenThroughAction<TItinerary>("aItinerary");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LastMode(), TItinerary::lmToday);
    EXPECT_FALSE(form->pnlAllocated->isVisible());
    EXPECT_TRUE(form->rbShowPerArrivalDate->isVisible());
    EXPECT_FALSE(form->rbtn_Sort_Alfa->isVisible());
    EXPECT_FALSE(form->cbReceptionNote->isVisible());
    SaveScreenshot(WindowPicture(*Main, *form), S("itinerary_report_window"));
    // Both hotels: the chain of today begins in the other one.
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, true);

    const struct {
        const char* Name;
        TDateTime From, To;
        QList<int> Chain;
    } periods[] = {
        {"past", DateTimeFromQDate(pastFrom), DateTimeFromQDate(pastTo), past},
        {"today", DateTimeFromQDate(demoToday), DateTimeFromQDate(demoToday), today},
        {"future", DateTimeFromQDate(demoToday.addDays(4)), DateTimeFromQDate(demoToday.addDays(31)), abc},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        SetPeriod(*form, p.From, p.To);
        const QList<QList<int>> expected =
            ExpectedChains(QDateFromDateTime(p.From), QDateFromDateTime(p.To), Statuses(*form));
        EXPECT_TRUE(expected.contains(p.Chain));
        const QString text = PdfText(*form, p.Name);
        EXPECT_EQ(Groups(*form), expected);
        EXPECT_TRUE(text.contains(S("Itinerary Reservations %1 - %2").arg(DateToStr(p.From), DateToStr(p.To))));
        EXPECT_TRUE(text.contains(S("Main Ref.")));
        for (const QList<int>& chain : expected) {
            const TDbResultSet head = Query(
                S("SELECT a.LASTNAME, a.FIRSTNAME FROM ReservationAddressXTab x JOIN ReservationAddress a "
                  "ON a.AddressNumber = x.ADDRESSNUMBER WHERE x.REFERENCENUMBER = :R AND x.AddressTypeNumber = 1"),
                {{S("R"), chain.first()}});
            ASSERT_EQ(head.RowCount(), 1);
            const QString name = TItinerary::FullName(head.Value(0, 0).AsString().trimmed(), head.Value(0, 1).AsString().trimmed());
            EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*%1\\s+%2\\s*$").arg(chain.first()).arg(QRegularExpression::escape(name)),
                                                         QRegularExpression::MultilineOption)))
                << chain.first();
            for (int ref : chain) {
                const TDbResultSet stay =
                    Query(S("SELECT ArrivalDate, DepartureDate FROM Reservations WHERE ReferenceNumber = :R"), {{S("R"), ref}});
                const QString line = S("^\\s*%1\\s+%2\\s+%3\\s*$")
                                         .arg(ref)
                                         .arg(QRegularExpression::escape(TItinerary::ShortDate(stay.Value(0, 0).AsString())),
                                              QRegularExpression::escape(TItinerary::ShortDate(stay.Value(0, 1).AsString())));
                EXPECT_TRUE(text.contains(QRegularExpression(line, QRegularExpression::MultilineOption))) << ref;
            }
        }
    }
    // The allotment pair only with the flag.
    EXPECT_FALSE(Groups(*form).contains(allotted));
    form->cbIncludeAllocated->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_TRUE(Groups(*form).contains(allotted));
    EXPECT_TRUE(Groups(*form).contains(abc));

    // The preview and the spreadsheet.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("itinerary_report_preview"));
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetCells(Opened.first());
    for (int ref : abc + allotted)
        EXPECT_TRUE(HasCell(cells, QString::number(ref))) << ref;

    // Nothing in the period: the message, no output.
    SetPeriod(*form, Day(2026, 6, 1), Day(2026, 6, 2));
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No reservations meet the selected criteria.")});
}

// The rows ItineraryReport gives, as a stand-in returns them, and the hotel list it gets.
QStringList GItineraryRows;
QString GItineraryHotels;

TEST_F(TTwoHotelReportTest, GroupsFollowThePredecessorsAndNoHotelPassesMinusOne)
{
    DbRegisterProcedure({S("ItineraryReport"),
                         {DbIn(S("AFromDate"), TDbDataType::dtDateTime), DbIn(S("AToDate"), TDbDataType::dtDateTime),
                          DbIn(S("AHotelNumberCSV"), TDbDataType::dtString), DbIn(S("AReservationTypeCSV"), TDbDataType::dtString),
                          DbIn(S("AReservationStatusCSV"), TDbDataType::dtString), DbIn(S("AIncludeAllocated"), TDbDataType::dtBoolean)},
                         [](TDbCallContext& ACall) {
                             GItineraryHotels = ACall.Param(S("AHotelNumberCSV")).AsString();
                             TDbResultSet result;
                             for (const char* column : {"Idx", "ReferenceNumber", "ReferenceNumber2", "LastName", "FirstName",
                                                        "ArrivalDate", "DepartureDate"})
                                 result.Columns.append({S(column), QString(), TDbDataType::dtString});
                             for (const QString& row : GItineraryRows) {
                                 QList<TDbValue> values;
                                 for (const QString& v : row.split(QLatin1Char('|')))
                                     values << TDbValue(v);
                                 result.Rows.append(values);
                             }
                             ACall.SetResult(std::move(result));
                         }});
    // A, B, C; a row whose predecessor has no row; two rows of one reservation.
    GItineraryRows = QStringList{S("0|100|0|Lund|Ida|20250320|20250322"), S("1|200|100|Lund|Ida|20250322|20250324"),
                                 S("2|300|200|Lund||20250324|20250327"),  S("1|400|999|Berg|Ole|20250321|20250323"),
                                 S("0|500|0|Holm|Eva|20250320|20250321"),  S("1|600|500|Holm|Eva|20250321|20250322"),
                                 S("1|600|500|Holm|Eva|20250321|20250322"), S("2|700|600|Holm|Eva|20250322|20250323")};
    TItinerary* form = OpenThroughAction<TItinerary>("aItinerary");
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(GItineraryHotels, S("1,-1"));
    std::map<int, int> main;
    QStringList names;
    TClientDataSet& data = *form->Data();
    for (data.First(); !data.Eof(); data.Next()) {
        main[data.FieldByName(S("ReferenceNumber"))->AsInteger()] = data.FieldByName(S("MainReferenceNumber"))->AsInteger();
        names << data.FieldByName(S("FullName"))->AsString();
    }
    EXPECT_EQ(main, (std::map<int, int>{{100, 100}, {200, 100}, {300, 100}, {400, 0}, {500, 500}, {600, 500}, {700, 500}}));
    EXPECT_TRUE(names.contains(S("Lund, Ida")));
    EXPECT_TRUE(names.contains(S("Lund")));
    // The group under 0 comes first, then each chain in arrival order.
    data.First();
    EXPECT_EQ(data.FieldByName(S("ReferenceNumber"))->AsInteger(), 400);

    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(GItineraryHotels, S("-1"));
}

TEST_F(TTwoHotelReportTest, ItineraryStatusPresetsFollowTheFromDate)
{
    TItinerary* form = OpenThroughAction<TItinerary>("aItinerary");
    ASSERT_NE(form, nullptr);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const struct {
        int Days;
        quint8 Mode;
        QSet<int> On;
    } cases[] = {
        {-1, TItinerary::lmPast, {6}},
        {0, TItinerary::lmToday, {0, 1, 2, 3, 4, 5, 6}},
        {1, TItinerary::lmFuture, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Days);
        form->SetFromDate(IncDay(today, c.Days));
        EXPECT_EQ(form->LastMode(), c.Mode);
        EXPECT_EQ(Statuses(*form), c.On);
    }
    // The reset: the allotment toggle off again.
    form->cbIncludeAllocated->setChecked(true);
    form->RestoreSettings();
    EXPECT_FALSE(form->cbIncludeAllocated->isChecked());
}

class TStatusChangeReportTest : public TTwoHotelReportTest {
protected:
    // Status changes as the audit triggers write them, dated on the demo day AAt.
    void ChangeStatus(int AReference, int AStatus, TDateTime AAt)
    {
        const int last = QueryInt(S("SELECT ISNULL(MAX(Audit_Log_Transaction_Id), 0) FROM Audit_Log_Transactions"));
        Execute(S("EXEC EnableAuditLog 1"));
        Execute(S("UPDATE Reservations SET Status = :S WHERE ReferenceNumber = :R AND GuestNumber = 0"),
                {{S("S"), AStatus}, {S("R"), AReference}});
        Execute(S("EXEC EnableAuditLog 0"));
        Execute(S("UPDATE Audit_Log_Transactions SET Modified_Date = :D WHERE Audit_Log_Transaction_Id > :L"),
                {{S("D"), TDbValue(AAt)}, {S("L"), last}});
    }

    // The changes of the period by a plain select over the audit tables.
    TDbResultSet Changes(TDateTime AFrom, TDateTime ATo) const
    {
        return Query(S("SELECT CAST(d.Key1 AS INT), CAST(d.Key2 AS INT) FROM Audit_Log_Transactions t "
                       "JOIN Audit_Log_Data d ON d.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id AND d.Col_Name = 'Status' "
                       "WHERE t.Table_Name = 'Reservations' AND t.Modified_Date >= :F AND t.Modified_Date < :T"),
                     {{S("F"), TDbValue(AFrom)}, {S("T"), TDbValue(TDateTime(double(ATo) + 1))}});
    }

    TStatusChange* Open() { return OpenThroughAction<TStatusChange>("aStatusChange"); }
};

TEST_F(TStatusChangeReportTest, ChangesOfAPastTodaysAndAFuturePeriodWithTheirTotals)
{
    // The demo's changes of its last two months: confirmations, check-ins and -outs,
    // cancellations and no-shows, each of every guest row. The demo's changes all lie before
    // its present, so the one dated ahead is written here.
    const QList<int> refs = SingleStays(1, 4);
    ASSERT_EQ(refs.size(), 4);
    ChangeStatus(refs[3], 1, Day(2025, 3, 20) + 0.3);
    // Its room line books four rooms: the total counts them, not the line.
    Execute(S("UPDATE ReservationRoomLine SET NumberOfRooms = 4 WHERE LineNumber IN (SELECT LineNumber FROM ReservationRoomLineXTab "
              "WHERE ReferenceNumber = :R AND GuestNumber = 0)"),
            {{S("R"), refs[3]}});
    const TDbResultSet kinds = Query(S("SELECT DISTINCT CAST(d.New_Value AS INT) FROM Audit_Log_Data d WHERE d.Col_Name = 'Status'"));
    QSet<int> to;
    for (const auto& row : kinds.Rows)
        to << int(row.at(0).AsInteger());
    EXPECT_TRUE(to.contains(0) && to.contains(5) && to.contains(6) && to.contains(7) && to.contains(8)) << to.size();
    TStatusChange* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FromStatusSet(), TReservationStatusSet());
    EXPECT_EQ(form->Criteria()->HeaderLabel(TUsageType::utStatus)->text(), S("From Status"));
    SaveScreenshot(WindowPicture(*Main, *form), S("status_change_report_window"));
    // "To Status" 10 pixels below the base's "All" status button.
    QWidget* status = form->Criteria()->StatusPanel()->widget();
    auto* all = status->findChild<QPushButton*>(S("bbtnSelectAllStatus"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(form->pnlToStatus->mapTo(status, QPoint(0, 0)).y(),
              all->mapTo(status, QPoint(0, all->height())).y() + TStatusChange::ToStatusGap);
    form->bbtnToStatusAllClick(true);
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, true);

    const struct {
        const char* Name;
        TDateTime From, To;
        QString Title;
    } periods[] = {
        {"past", Day(2025, 2, 1), Day(2025, 2, 28), S("Status Change on period: %1 to %2").arg(DateToStr(Day(2025, 2, 1)), DateToStr(Day(2025, 2, 28)))},
        {"today", Day(2025, 3, 14), Day(2025, 3, 14), S("Status Change on: ") + DateToStr(Day(2025, 3, 14))},
        {"future", Day(2025, 3, 15), Day(2025, 3, 31), S("Status Change on period: %1 to %2").arg(DateToStr(Day(2025, 3, 15)), DateToStr(Day(2025, 3, 31)))},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        SetPeriod(*form, p.From, p.To);
        const TDbResultSet expected = Changes(p.From, p.To);
        ASSERT_GT(expected.RowCount(), 0);
        const QString text = PdfText(*form, p.Name);
        EXPECT_EQ(form->AuditLog()->Client()->RecordCount(), expected.RowCount());
        EXPECT_TRUE(text.contains(p.Title)) << text.toStdString();
        int rooms = 0;
        double amount = 0;
        for (const auto& row : expected.Rows) {
            const int ref = int(row.at(0).AsInteger()), guest = int(row.at(1).AsInteger());
            EXPECT_TRUE(text.contains(TString::FormatCompleteNumber(ref, guest))) << ref;
            rooms += QueryInt(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLineXTab x JOIN ReservationRoomLine rl "
                                "ON rl.LineNumber = x.LineNumber WHERE x.ReferenceNumber = :R AND x.GuestNumber = :G"),
                              {{S("R"), ref}, {S("G"), guest}});
            amount += Query(S("SELECT TotalPrice FROM Reservations WHERE ReferenceNumber = :R AND GuestNumber = :G"),
                            {{S("R"), ref}, {S("G"), guest}})
                          .Value(0, 0)
                          .AsFloat();
        }
        const QRegularExpressionMatch total = QRegularExpression(S("Total:\\s+(\\d+)\\s+(\\S+)")).match(text);
        ASSERT_TRUE(total.hasMatch()) << text.toStdString();
        EXPECT_EQ(total.captured(1).toInt(), rooms);
        EXPECT_EQ(total.captured(2), FormatFloat(TMiscSMX::PriceDisplayFormat(), amount));
    }

    // The preview and the spreadsheet of the last period.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("status_change_report_preview"));
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetCells(Opened.first());
    EXPECT_TRUE(cells.contains(TString::FormatCompleteNumber(refs[3], 0)) || HasCell(cells, QString::number(refs[3]))) << cells.toStdString();

    // Only changes to cancelled in the other hotel, on a day of changes there but none to
    // cancelled, as a plain select finds it.
    const auto changesInHotel2 = [this](TDateTime ADay, const QString& AToStatus) {
        return QueryInt(S("SELECT COUNT(*) FROM Audit_Log_Transactions t JOIN Audit_Log_Data d ON d.Audit_Log_Transaction_Id = "
                          "t.Audit_Log_Transaction_Id AND d.Col_Name = 'Status' JOIN ReservationMain m ON m.REFERENCENUMBER = "
                          "CAST(d.Key1 AS INT) WHERE t.Table_Name = 'Reservations' AND m.HOTELNUMBER = 2 AND "
                          "t.Modified_Date >= :F AND t.Modified_Date < :T") +
                            AToStatus,
                        {{S("F"), TDbValue(ADay)}, {S("T"), TDbValue(TDateTime(double(ADay) + 1))}});
    };
    TDateTime quiet = Day(2025, 3, 14);
    while (double(quiet) > double(Day(2025, 1, 14)) &&
           !(changesInHotel2(quiet, QString()) > 0 && changesInHotel2(quiet, S(" AND CAST(d.New_Value AS INT) = 7")) == 0))
        quiet = TDateTime(double(quiet) - 1);
    ASSERT_GT(double(quiet), double(Day(2025, 1, 14)));
    form->bbtnToStatusAllClick(false);
    form->cbToXCancelled->setChecked(true);
    SetPeriod(*form, quiet, quiet);
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, form->rcblHotel->Objects(i) != 1);
    QStringList messages;
    AnswerMessage(messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(messages, QStringList{S("No reservations meet the selected criteria.")});
}

// The statement the window sends, with its parameters as the procedure gets them.
QString GStatusHotels, GStatusFrom;
TDateTime GStatusEnd;

TEST_F(TStatusChangeReportTest, TheProcedureGetsTheDayAfterTheToDateAndTheSortFollowsTheFirstTickedToggle)
{
    DbRegisterProcedure({S("ReservationStatusChangeLog"),
                         {DbIn(S("AHotelNumberCSV"), TDbDataType::dtString), DbIn(S("AFromDate"), TDbDataType::dtDateTime),
                          DbIn(S("AEndDate"), TDbDataType::dtDateTime), DbIn(S("AFromStatusCSV"), TDbDataType::dtString),
                          DbIn(S("AToStatusCSV"), TDbDataType::dtString), DbIn(S("AReservationTypeCSV"), TDbDataType::dtString)},
                         [](TDbCallContext& ACall) {
                             GStatusHotels = ACall.Param(S("AHotelNumberCSV")).AsString();
                             GStatusFrom = ACall.Param(S("AFromStatusCSV")).AsString();
                             GStatusEnd = ACall.Param(S("AEndDate")).AsDateTime();
                             TDbResultSet result;
                             for (const char* column : {"ReferenceNumber", "GuestNumber", "NumberOfRooms"})
                                 result.Columns.append({S(column), QString(), TDbDataType::dtInteger});
                             result.Columns.append({S("Modified_Date"), QString(), TDbDataType::dtDateTime});
                             result.Columns.append({S("ArrivalDate"), QString(), TDbDataType::dtDateTime});
                             for (const char* column : {"FullName", "CompanyName"})
                                 result.Columns.append({S(column), QString(), TDbDataType::dtString});
                             result.Columns.append({S("TotalPrice"), QString(), TDbDataType::dtCurrency});
                             const auto row = [&result](int ARef, int AGuest, double AAt, const char* AName, const char* ACompany) {
                                 result.Rows.append({TDbValue(ARef), TDbValue(AGuest), TDbValue(1), TDbValue(TDateTime(AAt)),
                                                     TDbValue(TDateTime(AAt)), TDbValue(S(AName)), TDbValue(S(ACompany)),
                                                     TDbValue(Currency(100))});
                             };
                             row(123, 2, 45690.5, "Zeta", "B");
                             row(123, 0, 45690.2, "Alfa", "C");
                             row(99, 1, 45690.9, "Mid", "A");
                             ACall.SetResult(std::move(result));
                         }});
    TStatusChange* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(2025, 1, 31), Day(2025, 1, 31));
    const QString text = PdfText(*form, "stand-in");
    // A first opening: no "From" status, an empty list.
    EXPECT_EQ(GStatusFrom, QString());
    EXPECT_EQ(QDateFromDateTime(GStatusEnd), QDate(2025, 2, 1));
    EXPECT_TRUE(text.contains(S("Status Change on: ") + DateToStr(Day(2025, 1, 31))));
    EXPECT_TRUE(text.contains(S("000123/002")));
    EXPECT_TRUE(text.contains(QRegularExpression(S("^\\s*000123\\s"), QRegularExpression::MultilineOption)));
    EXPECT_EQ(GStatusHotels, S("1"));

    const auto order = [form] {
        QStringList names;
        TDataSet& rows = *form->AuditLog()->Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            names << rows.FieldByName(S("FullName"))->AsString();
        return names.join(QLatin1Char(','));
    };
    // Toggles that are not exclusive, so that two can be ticked.
    for (QRadioButton* r : {form->rbtn_Sort_Alfa, form->rbtn_Sort_GrpAlpha, form->rbtn_Sort_Date, form->rbtn_Sort_Ref,
                            form->rbtn_Sort_RoomNumber})
        r->setAutoExclusive(false);
    const struct {
        QList<QRadioButton*> Ticked;
        const char* Order;
    } cases[] = {
        {{form->rbtn_Sort_Alfa, form->rbtn_Sort_Date}, "Alfa,Mid,Zeta"},
        {{form->rbtn_Sort_Date}, "Alfa,Zeta,Mid"},
        {{form->rbtn_Sort_Ref, form->rbtn_Sort_GrpAlpha}, "Mid,Alfa,Zeta"},
        {{form->rbtn_Sort_GrpAlpha}, "Mid,Zeta,Alfa"},
        {{}, "Zeta,Alfa,Mid"},
    };
    for (const auto& c : cases) {
        for (QRadioButton* r : {form->rbtn_Sort_Alfa, form->rbtn_Sort_GrpAlpha, form->rbtn_Sort_Date, form->rbtn_Sort_Ref,
                                form->rbtn_Sort_RoomNumber})
            r->setChecked(c.Ticked.contains(r));
        ASSERT_NE(form->PrepareNew(), nullptr);
        EXPECT_EQ(order(), S(c.Order)) << c.Order;
    }
}

TEST_F(TStatusChangeReportTest, ToStatusSettingsButtonsAndReset)
{
    TStatusChange* form = Open();
    ASSERT_NE(form, nullptr);
    // Settings without "ToXCancelled" and "ToInHouse": the defaults of each.
    TPropSaveFile file;
    const QString key = S("ReportsStatusChange");
    file.WriteBool(key, S("ToNoShow"), true);
    file.WriteBool(key, S("ToTentativ"), false);
    form->cbToXCancelled->setChecked(true);
    form->cbToInHouse->setChecked(false);
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_FALSE(form->cbToXCancelled->isChecked());
    EXPECT_TRUE(form->cbToInHouse->isChecked());
    EXPECT_TRUE(form->cbToNoShow->isChecked());
    EXPECT_FALSE(form->cbToTentativ->isChecked());

    using St = TReservationStatus;
    form->bbtnToDefaultStatusClick();
    EXPECT_EQ(form->ToStatusSet(),
              (TReservationStatusSet{St::rsConfirmed, St::rsProvisional, St::rsGuaranteed, St::rsWaitinglist, St::rsTentative}));
    form->bbtnToStatusAllClick(true);
    form->bbtnSelectAllStatusClick(true);
    form->RestoreSettings();
    EXPECT_EQ(form->ToStatusSet(), TReservationStatusSet());
    EXPECT_EQ(form->FromStatusSet(), TReservationStatusSet());
}

}   // namespace
