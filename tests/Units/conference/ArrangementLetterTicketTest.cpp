// A reservation's arrangement lines as its confirmation letter and its tickets print them,
// on the small demo hotel: the stays of the demo that have a sauna evening and a
// club sandwich on the reservation and a treatment on the first guest row, with the ticket
// printer, the hotel's ticket template and Norwegian and Swedish texts of wares and halls.
// What each select should return is read by plain SQL on the same database.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <functional>

namespace {

const QString Ticket = QStringLiteral("Sauna ticket");
const QString Treatment = QStringLiteral("Massage, 30 minutes");
const QString Sandwich = QStringLiteral("Club sandwich");
constexpr int Norway = 2, Sweden = 3;

class TArrangementLetterTicketTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        FStay = Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ArrangementReservationsXtab x "
                                     "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber "
                                     "WHERE al.WareText = :T AND x.GuestNumber = 1"),
                      {{QStringLiteral("T"), Treatment}});
        ASSERT_GT(FStay, 0) << "the demo's stays with a treatment";
    }

    // The stay's line of the ware text.
    int LineOf(const QString& AText, int AReference = 0) const
    {
        return Count(QStringLiteral("SELECT MIN(al.ArrangementLineNumber) FROM ArrangementLines al JOIN ArrangementReservationsXtab x "
                                    "ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = :R AND al.WareText = :T"),
                     {{QStringLiteral("R"), AReference ? AReference : FStay}, {QStringLiteral("T"), AText}});
    }
    // The numbers of the first column's rows, sorted.
    QList<int> Numbers(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        QList<int> numbers;
        for (const QList<TDbValue>& row : Query(ASQL, AParams).Rows)
            numbers << row.at(0).AsInteger();
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return numbers;
    }
    // The line numbers of the open select's rows, in its order.
    static QList<int> Rows(TArrangementLineFX& AFX, const QString& AColumn = QStringLiteral("ArrangementLineNumber"))
    {
        QList<int> rows;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            rows << AFX.FieldByName(AColumn)->AsInteger();
        return rows;
    }
    static QList<int> Sorted(QList<int> AList)
    {
        std::sort(AList.begin(), AList.end());
        return AList;
    }

    int FStay = 0;
};

// --- the letter

TEST_F(TArrangementLetterTicketTest, TheLetterTakesTheGuestRowsExtrasAsTheSettingsSay)
{
    // The stay's lines: every line linked to it, and those of them placed on a guest row
    // without a room line; the packet items of the demo are all mandatory.
    const TDbParams stay{{QStringLiteral("R"), FStay}};
    const QList<int> all = Numbers(QStringLiteral("SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = :R"), stay);
    const QList<int> guestExtras = Numbers(QStringLiteral("SELECT x.ArrangementLineNumber FROM ArrangementReservationsXtab x WHERE x.ReferenceNumber = :R "
                                                          "AND x.GuestNumber > 0 AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab r "
                                                          "WHERE r.ArrangementLineNumber = x.ArrangementLineNumber)"),
                                           stay);
    const QList<int> packets = Numbers(QStringLiteral("SELECT x.ArrangementLineNumber FROM ArrangementReservationsXtab x JOIN ArrangementLines al "
                                                      "ON al.ArrangementLineNumber = x.ArrangementLineNumber WHERE x.ReferenceNumber = :R "
                                                      "AND al.PacketItemNumber > 0"),
                                       stay);
    const QList<int> firstGuest =
        Numbers(QStringLiteral("SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = :R AND GuestNumber = 1"), stay);
    ASSERT_TRUE(guestExtras.contains(LineOf(Treatment)));
    ASSERT_FALSE(packets.isEmpty());
    const auto without = [](QList<int> AList, const QList<int>& AOut) {
        AList.removeIf([&AOut](int ALine) { return AOut.contains(ALine); });
        return AList;
    };
    const struct {
        const char* What;
        int Guest;
        bool OnMain, Course, NoMandatories;
        QList<int> Lines;
    } cases[] = {
        {"the reservation's letter", 0, false, false, false, without(all, guestExtras)},
        {"with the guest rows' extras", 0, true, false, false, all},
        {"the first guest's letter", 1, false, false, false, firstGuest},
        {"an internal course's guest letter", 1, true, true, false, without(all, guestExtras)},
        {"without mandatory packet items", 0, false, false, true, without(without(all, guestExtras), packets)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        SetSetting(TSetting::hsSubResExtraOnMainRes, c.OnMain ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsInternalCourseProduction, c.Course ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsExcludeMandatories, c.NoMandatories ? QStringLiteral("1") : QStringLiteral("0"));
        TArrangementLineFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, FStay, c.Guest, 0);
        fx.Open();
        EXPECT_EQ(Sorted(Rows(fx)), c.Lines);
        // The guest's letter gives the guest's share of a line's pieces, the others the line's.
        fx.First();
        ASSERT_TRUE(fx.LocateX(QStringLiteral("ArrangementLineNumber"), Variant(c.Lines.first())));
        const int share = Count(QStringLiteral("SELECT DBO.GetArrPax(:L, :R, 1, 0)"), {{QStringLiteral("L"), c.Lines.first()}, {QStringLiteral("R"), FStay}});
        const int pieces = Count(QStringLiteral("SELECT Pieces FROM ArrangementLines WHERE ArrangementLineNumber = :L"), {{QStringLiteral("L"), c.Lines.first()}});
        EXPECT_EQ(fx.FieldByName(QStringLiteral("Pieces"))->AsInteger(), c.Guest > 0 && !c.Course ? share : pieces);
    }
}

TEST_F(TArrangementLetterTicketTest, TheLetterLeavesOutLinesOutsideTheStayAndOfInternalDepartmentsAndKeepsTheDayOrder)
{
    const int sandwich = LineOf(Sandwich), ticket = LineOf(Ticket);
    const QString arrival = Query(QStringLiteral("SELECT Date FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(ticket)).Value(0, 0).AsString();
    // A drink at 02:00 of the arrival day belongs to its evening: after the 23:30 sandwich.
    Execute(QStringLiteral("INSERT INTO ArrangementLines (ArrangementLineNumber, Date, Time, WareNumber, WareText, Pieces, Price, TotalPrice) "
                           "SELECT 9300001, Date, '02:00', WareNumber, 'Night cap', 1, Price, Price FROM ArrangementLines WHERE ArrangementLineNumber = %1")
                .arg(sandwich));
    // A line a year after the stay.
    Execute(QStringLiteral("INSERT INTO ArrangementLines (ArrangementLineNumber, Date, Time, WareNumber, WareText, Pieces, Price, TotalPrice) "
                           "SELECT 9300002, CAST(CAST(Date AS INT) + 10000 AS VARCHAR(8)), Time, WareNumber, WareText, 1, Price, Price "
                           "FROM ArrangementLines WHERE ArrangementLineNumber = %1")
                .arg(sandwich));
    for (const int line : {9300001, 9300002})
        Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), line}, {QStringLiteral("ReferenceNumber"), FStay},
                                                              {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("PlusProductLineNumber"), 0}});
    const auto arrivalDay = [&] {
        TArrangementLineFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, FStay, 0, 0);
        fx.Open();
        QList<int> lines;
        for (fx.First(); !fx.Eof(); fx.Next())
            if (fx.FieldByName(QStringLiteral("Date"))->AsDateTime() == TString::ToDateTime(arrival))
                lines << fx.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger();
        EXPECT_FALSE(Rows(fx).contains(9300002)) << "outside the stay";
        return lines;
    };
    // The arrival day: the sauna before the sandwich, the night cap after it, at the end.
    const QList<int> day = arrivalDay();
    ASSERT_GE(day.size(), 3);
    EXPECT_LT(day.indexOf(ticket), day.indexOf(sandwich));
    EXPECT_EQ(day.mid(day.size() - 2), (QList<int>{sandwich, 9300001}));
    // Lines of an internal department are no part of the letter.
    Execute(QStringLiteral("UPDATE Departments SET Internal = 1 WHERE PK_Department = (SELECT FK_ExDepartment FROM ArrangementLines "
                           "WHERE ArrangementLineNumber = %1)").arg(sandwich));
    EXPECT_FALSE(arrivalDay().contains(sandwich));
    EXPECT_TRUE(arrivalDay().contains(9300001)) << "a line without departments";
}

TEST_F(TArrangementLetterTicketTest, TheLetterGivesTheVatOfEachLineAtItsWaresRate)
{
    const int sandwich = LineOf(Sandwich);
    ASSERT_EQ(Query(QStringLiteral("SELECT Price FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(sandwich)).Value(0, 0).AsCurrency(),
              Currency(125));
    const struct {
        const char* Rate;   // of the ware's VAT value number 1
        double Percent;
        Currency Vat;
    } cases[] = {
        {"25,00", 25, Currency(25)},
        {"12.5", 12.5, Currency(13.8889)},
        {"0", 0, Currency(0)},
        {"not a number", 0, Currency(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rate);
        SetSetting(TSetting::hsVATValue1, QString::fromLatin1(c.Rate));
        TArrangementLineFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, FStay, 0, 0);
        fx.Open();
        ASSERT_TRUE(fx.LocateX(QStringLiteral("ArrangementLineNumber"), Variant(sandwich)));
        EXPECT_EQ(fx.FieldByName(QStringLiteral("Vat"))->AsCurrency(), c.Vat);
        EXPECT_EQ(fx.FieldByName(QStringLiteral("VatTotal"))->AsCurrency(), c.Vat) << "one piece";
        EXPECT_DOUBLE_EQ(fx.FieldByName(QStringLiteral("VatPercent"))->AsFloat(), c.Percent);
    }
    // The database's rates by number: 0 and 1 to 5 from their settings, others none.
    SetSetting(TSetting::hsVATValue2, QStringLiteral("11,00"));
    QStringList rates;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT dbo.GetVatPercent(n) FROM (SELECT 0 AS n UNION ALL SELECT 2 UNION ALL "
                                                           "SELECT 6 UNION ALL SELECT -1 UNION ALL SELECT NULL) t")).Rows)
        rates << QString::number(row.at(0).AsFloat());
    EXPECT_EQ(rates.join(QLatin1Char(',')), QStringLiteral("0,11,0,0,0"));
}

TEST_F(TArrangementLetterTicketTest, TheLetterSpeaksTheCountrysLanguageWhereTranslated)
{
    SetSetting(TSetting::hsSubResExtraOnMainRes, QStringLiteral("1"));
    const auto texts = [this](int AReference, int ACountry, int ALine) {
        TArrangementLineFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, AReference, 0, ACountry);
        fx.Open();
        EXPECT_TRUE(fx.LocateX(QStringLiteral("ArrangementLineNumber"), Variant(ALine))) << ALine;
        return fx.FieldByName(QStringLiteral("WareText"))->AsString() + QLatin1Char('|') + fx.FieldByName(QStringLiteral("Note"))->AsString() +
               QLatin1Char('|') + fx.FieldByName(QStringLiteral("Name"))->AsString();
    };
    const int breakfast = Count(QStringLiteral("SELECT MIN(al.ArrangementLineNumber) FROM ArrangementLines al JOIN ArrangementReservationsXtab x "
                                               "ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.ReferenceNumber = :R AND al.WareText = 'Breakfast'"),
                                {{QStringLiteral("R"), FStay}});
    // A line of a translated hall, on another stay.
    const TDbResultSet hall = Query(QStringLiteral("SELECT MIN(x.ReferenceNumber), MIN(al.ArrangementLineNumber) FROM ArrangementLines al "
                                                   "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                   "JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = al.HallNumber "
                                                   "WHERE cr.Name = 'Lærkereden' AND al.WareText = 'Projector'"));
    ASSERT_GT(hall.Value(0, 0).AsInteger(), 0);
    const struct {
        const char* What;
        int Reference, Country, Line;
        const char* Texts;
    } cases[] = {
        {"a ware's name and description", FStay, Norway, LineOf(Treatment), "Massasje, 30 minutter|Ta med badetøy|"},
        {"a name without description keeps the line's note", FStay, Norway, LineOf(Ticket), "Badstubillett||"},
        {"an untranslated ware", FStay, Norway, LineOf(Sandwich), "Club sandwich||"},
        {"another country", FStay, Sweden, breakfast, "Frukost|Frukostbuffé i restaurangen|"},
        {"no country", FStay, 0, LineOf(Treatment), "Massage, 30 minutes|Ask for the same therapist as last time|"},
        {"a translated hall", hall.Value(0, 0).AsInteger(), Norway, hall.Value(0, 1).AsInteger(), "Projector|Two microphones as well|Lerkeredet"},
        {"the hall in its own name", hall.Value(0, 0).AsInteger(), Sweden, hall.Value(0, 1).AsInteger(),
         "Projector|Two microphones as well|Lærkereden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(texts(c.Reference, c.Country, c.Line), QString::fromUtf8(c.Texts));
    }
}

TEST_F(TArrangementLetterTicketTest, TheLetterNamesTheListedLinkGroupOfEachWare)
{
    const struct {
        const char* Setting;
        const char* Groups;   // the treatment's, the ticket's and the sandwich's LINKGROUPID/LINKGROUPNAME
    } cases[] = {
        {"3,4", "3 Treatments,4 Sauna,"},
        {" 4 ", ",4 Sauna,"},
        {"", nullptr},   // no columns
    };
    SetSetting(TSetting::hsSubResExtraOnMainRes, QStringLiteral("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Setting);
        SetSetting(TSetting::hsLetterSumWareLinkGroup, QString::fromLatin1(c.Setting));
        TArrangementLineFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, FStay, 0, 0);
        fx.Open();
        if (!c.Groups) {
            EXPECT_EQ(fx.FindField(QStringLiteral("LINKGROUPID")), nullptr);
            continue;
        }
        QStringList groups;
        for (const QString& ware : {Treatment, Ticket, Sandwich}) {
            EXPECT_TRUE(fx.LocateX(QStringLiteral("ArrangementLineNumber"), Variant(LineOf(ware))));
            groups << (fx.FieldByName(QStringLiteral("LINKGROUPID"))->IsNull()
                           ? QString()
                           : fx.FieldByName(QStringLiteral("LINKGROUPID"))->AsString() + QLatin1Char(' ') +
                                 fx.FieldByName(QStringLiteral("LINKGROUPNAME"))->AsString());
        }
        EXPECT_EQ(groups.join(QLatin1Char(',')), QString::fromLatin1(c.Groups));
    }
    // The list goes into the statement: other text than whole numbers is refused.
    for (const char* setting : {"1) OR (1=1", "3;4", "x"}) {
        SetSetting(TSetting::hsLetterSumWareLinkGroup, QString::fromLatin1(setting));
        TArrangementLineFX fx;
        EXPECT_THROW(fx.SelectLetterExtended(DemoHotelCustomer, FStay, 0, 0), EConvertError) << setting;
    }
}

TEST_F(TArrangementLetterTicketTest, TheLettersAndTicketsOfAPastACurrentAndAFutureStayAreThoseOfPlainSelects)
{
    SetSetting(TSetting::hsSubResExtraOnMainRes, QStringLiteral("0"));
    SetSetting(TSetting::hsInternalCourseProduction, QStringLiteral("0"));
    SetSetting(TSetting::hsExcludeMandatories, QStringLiteral("0"));
    // The stays with lines by their period (rows below cancelled) against the system date.
    const QString today = ReservationSQL::Date8(THotelSetupTX::SystemDateGet());
    const QString stays = QStringLiteral(
        "SELECT MAX(x.ReferenceNumber) FROM ArrangementReservationsXtab x JOIN (SELECT ReferenceNumber, MIN(ArrivalDate) AS A, "
        "MAX(DepartureDate) AS D FROM Reservations WHERE Status < 7 GROUP BY ReferenceNumber) r ON r.ReferenceNumber = x.ReferenceNumber "
        "WHERE %1");
    const TDbParams day{{QStringLiteral("T"), today}};
    const struct {
        const char* What;
        int Reference;
    } cases[] = {
        {"a past stay", Count(stays.arg(QStringLiteral("r.D < :T")), day)},
        {"a stay in house", Count(stays.arg(QStringLiteral("r.A <= :T AND r.D >= :T")), day)},
        {"a future stay", Count(stays.arg(QStringLiteral("r.A > :T")), day)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_GT(c.Reference, 0);
        const TDbParams stay{{QStringLiteral("R"), c.Reference}};
        // The letter: the stay's lines within its period, no extra of a guest row, no line
        // of an internal department.
        const QList<int> letter = Numbers(
            QStringLiteral("SELECT x.ArrangementLineNumber FROM ArrangementReservationsXtab x JOIN ArrangementLines al "
                           "ON al.ArrangementLineNumber = x.ArrangementLineNumber WHERE x.ReferenceNumber = :R "
                           "AND al.Date >= (SELECT MIN(ArrivalDate) FROM Reservations WHERE ReferenceNumber = :R AND Status < 7) "
                           "AND al.Date <= (SELECT MAX(DepartureDate) FROM Reservations WHERE ReferenceNumber = :R AND Status < 7) "
                           "AND NOT EXISTS (SELECT 1 FROM ArrangementReservationsXtab g WHERE g.ArrangementLineNumber = al.ArrangementLineNumber "
                           "AND g.GuestNumber > 0 AND NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab r WHERE r.ArrangementLineNumber = al.ArrangementLineNumber)) "
                           "AND NOT EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad JOIN Departments d ON d.PK_Department = ad.FK_DepartmentNumber "
                           "WHERE ad.FK_ArrangementLineNumber = al.ArrangementLineNumber AND d.Internal = 1)"),
            stay);
        EXPECT_FALSE(letter.isEmpty());
        TArrangementLineFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, c.Reference, 0, Norway);
        fx.Open();
        EXPECT_EQ(Sorted(Rows(fx)), letter);
        // The tickets of the reservation row: its lines of wares on the ticket printer.
        const QList<int> tickets = Numbers(
            QStringLiteral("SELECT al.ArrangementLineNumber FROM ArrangementLines al JOIN ArrangementReservationsXtab x "
                           "ON x.ArrangementLineNumber = al.ArrangementLineNumber JOIN Ware w ON w.WareNumber = al.WareNumber "
                           "JOIN PrinterTypes pt ON pt.PkPrinterType = w.OutputKindFk WHERE pt.PrinterTypeNumber = 19 "
                           "AND x.ReferenceNumber = :R AND x.GuestNumber = 0"),
            stay);
        TArrangementLineFX ticketLines;
        ticketLines.Select4Ticket();
        ticketLines.SetAsInteger(QStringLiteral("ReferenceNumber"), c.Reference);
        ticketLines.SetAsInteger(QStringLiteral("GuestNumber"), 0);
        ticketLines.Open();
        EXPECT_EQ(Sorted(Rows(ticketLines, QStringLiteral("Id"))), tickets);
    }
}

// --- the tickets

TEST_F(TArrangementLetterTicketTest, TicketsAreTheLinesOfTicketWaresFromTheStartGivenWithTheHotelsTemplate)
{
    // The stay's lines of wares on a printer of type 19, per guest row, by start.
    const auto expected = [this](int AGuest, const QString& AFrom) {
        QList<int> lines;
        const TDbResultSet rows = Query(QStringLiteral("SELECT al.ArrangementLineNumber, al.Date + ' ' + al.Time FROM ArrangementLines al "
                                                       "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                       "JOIN Ware w ON w.WareNumber = al.WareNumber JOIN PrinterTypes pt ON pt.PkPrinterType = w.OutputKindFk "
                                                       "WHERE pt.PrinterTypeNumber = 19 AND x.ReferenceNumber = :R AND x.GuestNumber = :G "
                                                       "ORDER BY 2"),
                                        {{QStringLiteral("R"), FStay}, {QStringLiteral("G"), AGuest}});
        for (const QList<TDbValue>& row : rows.Rows)
            if (row.at(1).AsString() >= AFrom)
                lines << row.at(0).AsInteger();
        return lines;
    };
    const int ticket = LineOf(Ticket), treatment = LineOf(Treatment);
    const TDbResultSet sauna = Query(QStringLiteral("SELECT Date, Time FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(ticket));
    const QString day = sauna.Value(0, 0).AsString(), start = day + QLatin1Char(' ') + sauna.Value(0, 1).AsString();
    const TDateTime startStamp = TString::ToDateTime(day) + TDateTime(18.0 / 24);
    const QString templateName = Values(QStringLiteral("SELECT t.Name FROM PrinterTypeTemplateXtab x JOIN Templates t ON t.TemplateNumber = x.TemplateNumber "
                                                       "JOIN PrinterTypes pt ON pt.PkPrinterType = x.PrinterTypeNumber "
                                                       "WHERE x.FkCustomerHotel = %1 AND pt.PrinterTypeNumber = 19").arg(DemoHotelCustomer));
    ASSERT_FALSE(templateName.isEmpty());
    const struct {
        const char* What;
        int Guest;
        Variant From;   // the first start taken
        QString FromText;
        QList<int> Lines;
    } cases[] = {
        {"the reservation's, every start", 0, Variant::Null(), QString(), expected(0, QString())},
        {"from the sauna's start, which it includes", 0, Variant(startStamp), start, expected(0, start)},
        {"after the sauna", 0, Variant(startStamp + TDateTime(1.0 / 1440)), start + QLatin1Char('1'), expected(0, start + QLatin1Char('1'))},
        {"the first guest's", 1, Variant::Null(), QString(), expected(1, QString())},
    };
    ASSERT_EQ(cases[0].Lines, QList<int>{ticket}) << "the club sandwich prints no ticket";
    ASSERT_TRUE(cases[2].Lines.isEmpty());
    ASSERT_EQ(cases[3].Lines, QList<int>{treatment});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArrangementLineFX fx;
        fx.Select4Ticket();
        fx.SetAsInteger(QStringLiteral("ReferenceNumber"), FStay);
        fx.SetAsInteger(QStringLiteral("GuestNumber"), c.Guest);
        if (!c.From.IsNull())
            fx.SetAsDateTime(QStringLiteral("ArrivalDate"), c.From.AsDateTime());
        fx.Open();
        EXPECT_EQ(Rows(fx, QStringLiteral("Id")), c.Lines);
        for (fx.First(); !fx.Eof(); fx.Next()) {
            EXPECT_EQ(fx.FieldByName(QStringLiteral("TemplateName"))->AsString(), templateName);
            EXPECT_EQ(fx.FieldByName(QStringLiteral("Kind"))->AsInteger(), 1) << "the printer type's copies";
        }
    }
    // Start and end: the sauna's end time; a treatment without one ends as it starts.
    const auto stamps = [this](int AGuest) {
        TArrangementLineFX fx;
        fx.Select4Ticket();
        fx.SetAsInteger(QStringLiteral("ReferenceNumber"), FStay);
        fx.SetAsInteger(QStringLiteral("GuestNumber"), AGuest);
        fx.Open();
        return std::pair{fx.FieldByName(QStringLiteral("ArrivalDate"))->AsDateTime(), fx.FieldByName(QStringLiteral("DepartureDate"))->AsDateTime()};
    };
    const auto [saunaStart, saunaEnd] = stamps(0);
    EXPECT_NEAR(double(saunaStart), double(startStamp), 1e-6);
    EXPECT_NEAR(double(saunaEnd) - double(saunaStart), 2.0 / 24, 1e-6);
    const auto [treatmentStart, treatmentEnd] = stamps(1);
    EXPECT_NEAR(double(treatmentStart), double(TString::ToDateTime(day)) + 1 + 10.0 / 24, 1e-6);
    EXPECT_EQ(treatmentEnd, treatmentStart);
}

TEST_F(TArrangementLetterTicketTest, TicketsSpeakTheLocaleAndPrintOnceWhateverTemplatesTheHotelLinked)
{
    const auto ticket = [this](const Variant& ALocale) {
        TArrangementLineFX fx;
        fx.Select4Ticket();
        fx.SetAsInteger(QStringLiteral("ReferenceNumber"), FStay);
        fx.SetAsInteger(QStringLiteral("GuestNumber"), 0);
        if (!ALocale.IsNull())
            fx.SetAsInteger(QStringLiteral("LocaleId"), ALocale.AsInteger());
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << fx.FieldByName(QStringLiteral("WareText"))->AsString() + QLatin1Char('/') + fx.FieldByName(QStringLiteral("TemplateName"))->AsString();
        return rows.join(QLatin1Char(','));
    };
    EXPECT_EQ(ticket(Variant::Null()), QStringLiteral("Sauna ticket/Ticket with barcode"));
    EXPECT_EQ(ticket(Variant(Norway)), QStringLiteral("Badstubillett/Ticket with barcode"));
    EXPECT_EQ(ticket(Variant(Sweden)), QStringLiteral("Bastubiljett/Ticket with barcode"));
    EXPECT_EQ(ticket(Variant(99)), QStringLiteral("Sauna ticket/Ticket with barcode"));
    // A second template linked to the printer type prints no second ticket; without a link
    // the ticket has no template.
    Execute(QStringLiteral("INSERT INTO Templates (TemplateNumber, Name, TemplateGroup) VALUES (990, 'Ticket, large', 2)"));
    Execute(QStringLiteral("INSERT INTO PrinterTypeTemplateXtab (FkCustomerHotel, PrinterTypeNumber, TemplateNumber) "
                           "SELECT FkCustomerHotel, PrinterTypeNumber, 990 FROM PrinterTypeTemplateXtab"));
    EXPECT_EQ(ticket(Variant::Null()), QStringLiteral("Sauna ticket/Ticket with barcode"));
    Execute(QStringLiteral("DELETE FROM PrinterTypeTemplateXtab"));
    EXPECT_EQ(ticket(Variant::Null()), QStringLiteral("Sauna ticket/"));
    // A ware on another printer type prints no ticket.
    Execute(QStringLiteral("UPDATE PrinterTypes SET PrinterTypeNumber = 4"));
    EXPECT_EQ(ticket(Variant::Null()), QString());
}

TEST_F(TArrangementLetterTicketTest, ATicketRowIsCopiedIntoTheReportsDatasetWithTheMomentItIsPrinted)
{
    TClientDataSet report;
    const struct {
        const char* Name;
        TFieldType Type;
        int Size;
    } fields[] = {{"ArrivalDate", TFieldType::ftDateTime, 0}, {"DepartureDate", TFieldType::ftDateTime, 0}, {"WGS", TFieldType::ftInteger, 0},
                  {"WS", TFieldType::ftInteger, 0},           {"WareText", TFieldType::ftString, 255},     {"Note", TFieldType::ftString, 1000},
                  {"TemplateName", TFieldType::ftString, 50}, {"Pieces", TFieldType::ftInteger, 0},        {"Id", TFieldType::ftInteger, 0},
                  {"PrintedDate", TFieldType::ftDateTime, 0}};
    for (const auto& f : fields)
        report.FieldDefs().Add(QLatin1String(f.Name), f.Type, f.Size);
    report.CreateDataSet();

    TArrangementLineFX tickets;
    tickets.Select4Ticket();
    tickets.SetAsInteger(QStringLiteral("ReferenceNumber"), FStay);
    tickets.SetAsInteger(QStringLiteral("GuestNumber"), 1);
    tickets.SetAsInteger(QStringLiteral("LocaleId"), Norway);
    EXPECT_THROW(tickets.CopyTicket2ReportDataset(report), Exception) << "not open";
    tickets.Open();
    const TDateTime before = Now();
    for (tickets.First(); !tickets.Eof(); tickets.Next()) {
        report.Append();
        tickets.CopyTicket2ReportDataset(report);
        report.Post();
    }
    const TDateTime after = Now();
    ASSERT_EQ(report.RecordCount(), 1);
    report.First();
    tickets.First();
    for (const auto& f : fields) {
        if (QLatin1String(f.Name) == QLatin1String("PrintedDate"))
            continue;
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(report.FieldByName(QLatin1String(f.Name))->AsString(), tickets.FieldByName(QLatin1String(f.Name))->AsString());
    }
    EXPECT_EQ(report.FieldByName(QStringLiteral("Id"))->AsInteger(), LineOf(Treatment));
    EXPECT_EQ(report.FieldByName(QStringLiteral("WareText"))->AsString(), QStringLiteral("Massasje, 30 minutter"));
    EXPECT_EQ(report.FieldByName(QStringLiteral("Note"))->AsString(), QStringLiteral("Ask for the same therapist as last time"));
    const TDateTime printed = report.FieldByName(QStringLiteral("PrintedDate"))->AsDateTime();
    EXPECT_TRUE(double(printed) >= double(before) - 1e-6 && double(printed) <= double(after) + 1e-6);

    // A report dataset without one of the fields, and a select without rows, raise.
    TClientDataSet narrow;
    narrow.FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftInteger);
    narrow.CreateDataSet();
    narrow.Append();
    EXPECT_ANY_THROW(tickets.CopyTicket2ReportDataset(narrow));
    TArrangementLineFX none;
    none.Select4Ticket();
    none.Open();
    EXPECT_THROW(none.CopyTicket2ReportDataset(report), Exception);
}

}   // namespace
