// The Danish, Faroese and Greenlandic statistics forms of the statistics window, and what
// several forms share: the hotel's season in the period's year and the hotel header of the
// Swedish, Greenlandic and Irish forms. The forms run on the demo chain through the window's
// catalogue action; their printed and exported figures are checked against plain selects of
// the month's guests.
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"

#include "Platform/rtl/FormatSettings.h"
#include "Units/customers/CustomerFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/StatisticsOpeningPeriod.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QDate Day(TDateTime AValue) { return QDateFromDateTime(AValue); }
TDateTime Date(int AYear, int AMonth, int ADay) { return DateTimeFromQDate(QDate(AYear, AMonth, ADay)); }

class TNationalStatisticFormsDenmarkTest : public TNationalStatisticFormTest {
protected:
    int HotelCustomer() const
    {
        return QueryInt(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("H"), Hotel}});
    }
};

TEST(TStatisticsOpeningPeriodTest, TheSeasonsDaysGoIntoTheYearAndADayTheMonthLacksIsItsLastDay)
{
    const struct {
        TDateTime Opening, Closing;
        int Year;
        QDate Open, Close;
    } cases[] = {
        {Date(2019, 4, 1), Date(2020, 10, 31), 2025, QDate(2025, 4, 1), QDate(2025, 10, 31)},
        // An empty setting: 30 December.
        {0, 0, 2025, QDate(2025, 12, 30), QDate(2025, 12, 30)},
        {Date(2024, 2, 29), Date(2024, 2, 29), 2025, QDate(2025, 2, 28), QDate(2025, 2, 28)},
        {Date(2024, 2, 29), Date(2023, 12, 31), 2024, QDate(2024, 2, 29), QDate(2024, 12, 31)},
        {Date(2024, 2, 29), Date(2024, 2, 28), 2100, QDate(2100, 2, 28), QDate(2100, 2, 28)},
        {Date(2021, 1, 1), Date(2021, 12, 31), 2000, QDate(2000, 1, 1), QDate(2000, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Open.toString(Qt::ISODate).toStdString());
        const StatisticsOpeningPeriod::TOpeningPeriod season = StatisticsOpeningPeriod::CalcOpeningPeriod(c.Opening, c.Closing, c.Year);
        EXPECT_EQ(Day(season.Opening), c.Open);
        EXPECT_EQ(Day(season.Closing), c.Close);
    }
}

TEST_F(TNationalStatisticFormsDenmarkTest, TheWindowsSeasonComesFromTheHotelsSettingsInThePeriodsYear)
{
    TStatestik* form = OpenFor(&TStatestik::rbDenmark, QDate(2025, 3, 1));
    ASSERT_NE(form, nullptr);
    const int customer = HotelCustomer();
    ASSERT_GT(customer, 0);
    form->FHotelCustomerNumber = customer;
    const struct {
        const char* Opening;
        const char* Closing;
        QDate Month;
        QDate Open, Close;
    } cases[] = {
        {"20240229", "", QDate(2025, 3, 1), QDate(2025, 2, 28), QDate(2025, 12, 30)},
        {"20240229", "", QDate(2024, 7, 1), QDate(2024, 2, 29), QDate(2024, 12, 30)},
        {"", "20211015", QDate(2026, 1, 1), QDate(2026, 12, 30), QDate(2026, 10, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Opening);
        THotelSetupTX::SetSetting(TSetting::hsDateOpening, S(c.Opening), customer);
        THotelSetupTX::SetSetting(TSetting::hsDateClosing, S(c.Closing), customer);
        form->SetFromDate(DateTimeFromQDate(c.Month));
        form->FOpeningDt = form->FClosingDt = 1;
        EXPECT_TRUE(form->CalcOpeningPeriod());
        EXPECT_EQ(Day(form->FOpeningDt), c.Open);
        EXPECT_EQ(Day(form->FClosingDt), c.Close);
    }
}

TEST_F(TNationalStatisticFormsDenmarkTest, TheHotelHeaderFillsTheLabelsOfTheCheckedFormAndNothingForAnUnknownHotel)
{
    const int customer = HotelCustomer();
    ASSERT_GT(customer, 0);
    Execute(S("UPDATE Customer SET LASTNAME = 'Hotel Nordlys', ADDRESS1 = 'Havnevej 3', ZipCodeOverwrite = '3900', "
              "CityOverWrite = 'Nuuk', PHONENUMBER = '+299 321000', FAXNUMBER = '+299 321001' WHERE CustomerNumber = :C"),
            {{S("C"), customer}});
    Execute(S("DELETE FROM MailAddresses WHERE CustomerNumber = :C"), {{S("C"), customer}});
    Execute(S("INSERT INTO MailAddresses (CustomerNumber, MailAddressType, MailAddress) VALUES (:C, 3, 'other@nordlys.example'), "
              "(:C, 0, 'booking@nordlys.example')"),
            {{S("C"), customer}});
    THotelSetupTX::SetSetting(TSetting::hsNoOfBeds, S("48"), customer);
    THotelSetupTX::SetSetting(TSetting::hsIdentNo, S("IE-4711"), customer);
    TCustomerFX::ResetSharedHotels();

    TStatestik* form = OpenFor(&TStatestik::rbSweden, QDate(2025, 3, 1));
    ASSERT_NE(form, nullptr);
    form->FNoRooms = 21;
    const QString march = FormatSettings().LongMonthNames[2];
    const struct {
        QRadioButton* TStatestik::*Toggle;
        TppReport* (TStatestik::*Layout)() const;
        std::vector<std::pair<const char*, QString>> Labels;
    } forms[] = {
        {&TStatestik::rbSweden,
         &TStatestik::ppReportSE,
         {{"ppLabel278", S("Hotel Nordlys")},
          {"ppLabel279", S("Havnevej 3")},
          {"ppLabel280", S("3900  Nuuk")},
          {"ppLabel308", S("+299 321000")},
          {"ppLabel309", S("+299 321001")},
          {"ppLabel282", S("48")},
          {"ppLabel357", S("21")},
          {"ppLabel306", S("booking@nordlys.example")}}},
        {&TStatestik::rbGreenland,
         &TStatestik::ppReportGL,
         {{"pplblHotelNavnGL", S("Hotel Nordlys")},
          {"pplblAdresseGL", S("Havnevej 3 3900 Nuuk")},
          {"pplblTlfGL", S("+299 321000")},
          {"pplblKontaktpersonGL", QString()},
          {"pplblBeds", S("48")},
          {"pplblRooms", S("21")}}},
        {&TStatestik::rbIreland,
         &TStatestik::ppReportIE,
         {{"pplblIEHotelName1", S("Hotel Nordlys")},
          {"pplblIERegistrationNo1", S("IE-4711")},
          {"pplblIEYearText", S("Fáilte Ireland HotelSurvey 2025")},
          {"pplblIEMonth1", march}}},
    };
    const auto mark = [&forms, form] {
        for (const auto& f : forms)
            for (const auto& [name, text] : f.Labels)
                if (TppLabel* label = TStatestik::LayoutLabel((form->*f.Layout)(), S(name)))
                    label->SetCaption(S("unset"));
    };
    for (const auto& f : forms) {
        const QString toggle = (form->*f.Toggle)->objectName();
        SCOPED_TRACE(toggle.toStdString());
        (form->*f.Toggle)->setChecked(true);
        form->SetFromDate(DateTimeFromQDate(QDate(2025, 3, 1)));
        form->FHotelNumber = Hotel;
        mark();
        form->FillHotelHeader();
        for (const auto& [name, text] : f.Labels)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), text) << name;
        // Only the checked form's labels change.
        for (const auto& other : forms)
            if (&other != &f)
                for (const auto& [name, text] : other.Labels)
                    EXPECT_EQ(Caption((form->*other.Layout)(), name), S("unset")) << name;
        // A hotel the shared hotels lack sets nothing.
        mark();
        form->FHotelNumber = QueryInt(S("SELECT MAX(HotelNumber) FROM Customer")) + 1;
        form->FillHotelHeader();
        for (const auto& [name, text] : f.Labels)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), S("unset")) << name;
    }

    // The shared header event of the Norwegian, Swedish and Irish layouts runs it; the
    // Norwegian branch sets nothing.
    form->FHotelNumber = Hotel;
    for (TppReport* layout : {form->ppReportNO(), form->ppReportSE(), form->ppReportIE()})
        ASSERT_TRUE(bool(layout->Header().BeforePrint)) << layout->Name().toStdString();
    form->rbIreland->setChecked(true);
    mark();
    form->ppReportIE()->Header().BeforePrint();
    EXPECT_EQ(Caption(form->ppReportIE(), "pplblIEHotelName1"), S("Hotel Nordlys"));
    form->rbNorway->setChecked(true);
    mark();
    form->ppReportNO()->Header().BeforePrint();
    for (const auto& f : forms)
        for (const auto& [name, text] : f.Labels)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), S("unset")) << name;
}

// One row of the month's guest list as plain selects read it: a reservation row in house on a
// night of the month (a booking row by its room line's dates and persons, a named guest by its
// own), left out when it is a named guest whose booking row's line is in house that night; the
// line's rooms on its first row of the night.
struct TNightRow {
    QDate Night;
    int Group = 0, Country = 0, ParentPurpose = 0, Pax = 0, Rooms = 0;
    bool Arriving = false;
    QString CountryName;
};

QString NightRows()
{
    using NationalStatisticPlainCounts::PersonsValue;
    using NationalStatisticPlainCounts::RoomLineRows;
    using NationalStatisticPlainCounts::GuestAddress;
    using NationalStatisticPlainCounts::Before;
    return S("WITH Stays AS (SELECT r.ReferenceNumber AS Ref, r.GuestNumber AS Guest, l.LineNumber AS Line, "
             "  CASE WHEN r.GuestNumber > 0 THEN r.ArrivalDate ELSE l.ArrivalDate END AS Arrival, "
             "  CASE WHEN r.GuestNumber > 0 THEN r.DepartureDate ELSE l.DepartureDate END AS Departure, ") +
           S(PersonsValue) +
           S(" AS Pax, l.NumberOfRooms AS Rooms, ISNULL(a.CountryNumber, 0) AS Country, ISNULL(c.CountryGroupNumber, 0) AS CGroup, "
             "  ISNULL(c.CountryName, '') AS CName, "
             "  ISNULL(pc.ParentPurposeCodeNumber, ISNULL(pc.PurposeCodeNumber, 0)) AS ParentPurpose ") +
           S(RoomLineRows) + S(GuestAddress) +
           S("LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber "
             "LEFT JOIN PurposeCodes pc ON pc.PurposeCodeNumber = r.PurposeCode "
             "WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 5, 6) AND m.HotelNumber = :H AND r.DepartureDate > r.ArrivalDate), "
             "Listed AS (SELECT * FROM Stays WHERE Departure > :D AND Arrival <= :D) "
             "SELECT s.CGroup, s.Country, s.ParentPurpose, s.Pax, CASE WHEN s.Arrival = :D THEN 1 ELSE 0 END, "
             "  CASE WHEN EXISTS (SELECT 1 FROM Listed z WHERE z.Line = s.Line AND ") +
           S(Before) +
           S(") THEN 0 ELSE s.Rooms END, s.CName "
             "FROM Listed s WHERE NOT (s.Guest > 0 AND EXISTS (SELECT 1 FROM Listed h WHERE h.Ref = s.Ref AND h.Line = s.Line "
             "  AND h.Guest = 0))");
}

class TNationalStatisticFormsRunTest : public TNationalStatisticFormsDenmarkTest {
protected:
    static constexpr int Beds = 37;

    std::vector<TNightRow> MonthRows(const QDate& AMonth) const
    {
        std::vector<TNightRow> rows;
        for (QDate d = AMonth; d.month() == AMonth.month(); d = d.addDays(1)) {
            const TDbResultSet r = Query(NightRows(), {{S("D"), Day8(d)}, {S("H"), Hotel}});
            for (int i = 0; i < r.RowCount(); ++i)
                rows.push_back({d, r.Value(i, 0).AsInteger(), r.Value(i, 1).AsInteger(), r.Value(i, 2).AsInteger(), r.Value(i, 3).AsInteger(),
                                r.Value(i, 5).AsInteger(), r.Value(i, 4).AsInteger() == 1, r.Value(i, 6).AsString()});
        }
        return rows;
    }
    // The groups of the first grouping by sort number: number and name.
    std::vector<std::pair<int, QString>> FirstGrouping() const
    {
        const TDbResultSet r = Query(S("SELECT GroupNumber, GroupName FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupSortNumber"));
        std::vector<std::pair<int, QString>> groups;
        for (int i = 0; i < r.RowCount(); ++i)
            groups.emplace_back(r.Value(i, 0).AsInteger(), r.Value(i, 1).AsString());
        return groups;
    }
    // The active parent purpose codes in their order.
    std::vector<int> ParentPurposes() const
    {
        const TDbResultSet r = Query(S("SELECT PurposeCodeNumber FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0 AND "
                                       "ISNULL(ParentPurposeCodeNumber, PurposeCodeNumber) = PurposeCodeNumber ORDER BY SortNumber, "
                                       "PurposeCodeNumber"));
        std::vector<int> codes;
        for (int i = 0; i < r.RowCount(); ++i)
            codes.push_back(r.Value(i, 0).AsInteger());
        return codes;
    }

    // The number after a caption at the end of a line of the text (at its start with
    // AAtStart); -1 when no line has it.
    static int After(const QString& AText, const QString& ACaption, bool AAtStart = false)
    {
        const QRegularExpression re(S(AAtStart ? "^\\s*%1\\s+(\\d+)\\s*$" : "(?:^|\\s)%1\\s+(\\d+)\\s*$").arg(QRegularExpression::escape(ACaption)),
                                    QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = re.match(AText);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The numbers after a caption on its line; empty when no line has it.
    static QList<int> NumbersAfter(const QString& AText, const QString& ACaption, bool AAtStart = false)
    {
        const QRegularExpression re(S(AAtStart ? "^\\s*%1((?:\\s+\\d+)+)\\s*$" : "(?:^|\\s)%1((?:\\s+\\d+)+)\\s*$").arg(QRegularExpression::escape(ACaption)), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = re.match(AText);
        QList<int> numbers;
        if (m.hasMatch())
            for (const QString& n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                numbers << n.toInt();
        return numbers;
    }
    // The first two numbers after a caption at the start of a line; empty when none.
    static QList<int> PairAfter(const QString& AText, const QString& ACaption)
    {
        const QRegularExpression re(S("(?:^|\\s)%1\\s+(\\d+)\\s+(\\d+)").arg(QRegularExpression::escape(ACaption)),
                                    QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = re.match(AText);
        return m.hasMatch() ? QList<int>{m.captured(1).toInt(), m.captured(2).toInt()} : QList<int>{};
    }
    // The cells of a sheet, "None" (empty) cells left out.
    static QStringList Cells(const QString& ASheet)
    {
        QStringList cells;
        for (const QString& c : ASheet.split(QLatin1Char('\n')))
            if (!c.trimmed().isEmpty() && c != S("None"))
                cells << c.trimmed();
        return cells;
    }
    // The numbers in the cells after the first cell holding the caption, up to the next text.
    static QList<int> CellsAfter(const QStringList& ACells, const QString& ACaption)
    {
        QList<int> numbers;
        const qsizetype at = ACells.indexOf(ACaption);
        if (at < 0)
            return numbers;
        for (qsizetype i = at + 1; i < ACells.size(); ++i) {
            bool ok = false;
            const int n = ACells[i].toInt(&ok);
            if (!ok)
                break;
            numbers << n;
        }
        return numbers;
    }
};

TEST_F(TNationalStatisticFormsRunTest, TheDanishFormPrintsTheMonthsCountsOfThePlainSelects)
{
    const std::vector<std::pair<int, QString>> groups = FirstGrouping();
    ASSERT_GE(groups.size(), 2u);
    const int home = groups.front().first;
    std::vector<int> purposes = ParentPurposes();
    if (purposes.size() > 5)
        purposes.resize(5);
    ASSERT_FALSE(purposes.empty());
    // The beds of the hotel, whichever customer number the run reads them for.
    for (const int customer : {0, HotelCustomer()})
        THotelSetupTX::SetSetting(TSetting::hsNoOfBeds, QString::number(Beds), customer);
    const int months[] = {0, 1, 2};
    for (const int i : months) {
        const QDate month = DemoMonths()[std::size_t(i)];
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        // The plain counts: guest nights by group (a guest of no group of the first grouping in
        // the home group's line), arrivals, home arrivals, rooms, nights by purpose position.
        std::map<int, int> nights;
        int total = 0, arrivals = 0, homeArrivals = 0, rooms = 0;
        std::vector<int> byPurpose(purposes.size(), 0);
        for (const TNightRow& row : MonthRows(month)) {
            const bool known = std::any_of(groups.begin(), groups.end(), [&row](const auto& g) { return g.first == row.Group; });
            nights[known ? row.Group : home] += row.Pax;
            total += row.Pax;
            rooms += row.Rooms;
            if (row.Arriving) {
                arrivals += row.Pax;
                homeArrivals += row.Group == home ? row.Pax : 0;
            }
            const auto at = std::find(purposes.begin(), purposes.end(), row.ParentPurpose);
            byPurpose[at == purposes.end() ? 0 : std::size_t(at - purposes.begin())] += row.Pax;
        }
        ASSERT_GT(total, 0);

        TStatestik* form = OpenFor(&TStatestik::rbDenmark, month);
        ASSERT_NE(form, nullptr);
        if (i == 1) {
            PreviewShot(*form, "national_statistic_denmark_form");
            const TFormRun run = PreviewRun(*form);
            EXPECT_GE(run.Pages, 1u);
            EXPECT_EQ(run.Faults, QString());
        }
        const QString pdf = Pdf(*form, "denmark");
        // A group without guests prints its name alone.
        for (const auto& [number, name] : groups) {
            const int expected = nights.count(number) ? nights[number] : 0;
            if (expected)
                EXPECT_EQ(After(pdf, name, true), expected) << name.toStdString();
            else
                EXPECT_TRUE(pdf.contains(QRegularExpression(S("^\\s*%1\\s*$").arg(QRegularExpression::escape(name)),
                                                            QRegularExpression::MultilineOption)))
                    << name.toStdString();
        }
        EXPECT_EQ(After(pdf, S("Ialt:")), total);
        EXPECT_EQ(After(pdf, S("Antal gæstenætter ialt:")), total);
        EXPECT_EQ(After(pdf, S("Antal værelsesnætter:")), rooms);
        EXPECT_EQ(After(pdf, S("Ialt")), arrivals);
        EXPECT_EQ(After(pdf, S("Danmark")), homeArrivals);
        EXPECT_EQ(After(pdf, S("Antal senge:")), Beds);
        EXPECT_EQ(After(pdf, S("Antal værelser:")), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}}));
        // The purposes by position: individual business and leisure, group business and
        // leisure, other.
        QList<int> printed = NumbersAfter(pdf, S("Individuelle")) + NumbersAfter(pdf, S("Grupper")) + NumbersAfter(pdf, S("Other"));
        QList<int> expected(byPurpose.begin(), byPurpose.end());
        EXPECT_EQ(printed, expected);
        const QString month8 = FormatSettings().LongMonthNames[std::size_t(month.month() - 1)] + S(" ") + QString::number(month.year());
        EXPECT_TRUE(pdf.contains(month8)) << pdf.toStdString();

        const QStringList cells = Cells(Sheet(*form, "denmark"));
        for (const auto& [number, name] : groups) {
            const int expected = nights.count(number) ? nights[number] : 0;
            EXPECT_TRUE(cells.contains(name)) << name.toStdString();
            EXPECT_EQ(CellsAfter(cells, name), expected ? QList<int>{expected} : QList<int>{}) << name.toStdString();
        }
        EXPECT_EQ(CellsAfter(cells, S("Ialt:")), QList<int>{total});
        EXPECT_EQ(CellsAfter(cells, S("Antal gæstenætter ialt:")), QList<int>{total});
    }
}


TEST_F(TNationalStatisticFormsRunTest, TheFaroeseFormPrintsEachCountrysArrivalsByPurposeNightsAndRooms)
{
    std::vector<int> purposes = ParentPurposes();
    ASSERT_GE(purposes.size(), std::size_t(TStatestik::MaxFaroePurposeFields));
    purposes.resize(std::size_t(TStatestik::MaxFaroePurposeFields));
    // A guest without a country: its figures go to the first country's line.
    const int noCountry = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM ReservationAddressXTab x JOIN Reservations r "
                                     "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                     "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                     "WHERE x.AddressTypeNumber = 1 AND m.HotelNumber = :H AND r.ArrivalDate >= :F"),
                                   {{S("H"), Hotel}, {S("F"), Day8(DemoMonths()[1])}});
    ASSERT_GT(noCountry, 0);
    Execute(S("UPDATE ReservationAddress SET CountryNumber = 0 WHERE AddressNumber IN (SELECT AddressNumber FROM "
              "ReservationAddressXTab WHERE ReferenceNumber = :R AND AddressTypeNumber = 1)"),
            {{S("R"), noCountry}});
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        // The plain figures per country: arrivals by purpose field, all arrivals, nights, rooms.
        struct TLine {
            QString Name;
            std::vector<int> Purposes = std::vector<int>(4, 0);
            int Arrivals = 0, Nights = 0, Rooms = 0;
        };
        std::map<int, TLine> lines;
        TLine without;
        for (const TNightRow& row : MonthRows(month)) {
            TLine& line = row.Country < 1 ? without : lines[row.Country];
            line.Name = row.CountryName.left(30);
            if (row.Arriving) {
                line.Arrivals += row.Pax;
                const auto at = std::find(purposes.begin(), purposes.end(), row.ParentPurpose);
                line.Purposes[at == purposes.end() ? 0 : std::size_t(at - purposes.begin())] += row.Pax;
            }
            line.Nights += row.Pax;
            line.Rooms += row.Rooms;
        }
        ASSERT_FALSE(lines.empty());
        TStatestik* form = OpenFor(&TStatestik::rbFaroeIslands, month);
        ASSERT_NE(form, nullptr);
        if (month == DemoMonths()[1]) {
            PreviewShot(*form, "national_statistic_faroe_form");
            const TFormRun run = PreviewRun(*form);
            EXPECT_GE(run.Pages, 1u);
            EXPECT_LE(run.Pages, 3u);
            EXPECT_EQ(run.Faults, QString());
        }
        const QString pdf = Pdf(*form, "faroe");
        const QStringList cells = Cells(Sheet(*form, "faroe"));
        // The printed order of the columns: business individual and group, pleasure
        // individual and group; the fields hold individual business, individual pleasure,
        // group business, group pleasure.
        // A figure nothing was counted in is empty on the line.
        const auto printed = [](const TLine& ALine, bool ADropZeros = true) {
            QList<int> n;
            const std::size_t order[] = {0, 2, 1, 3};
            for (const std::size_t i : order)
                n << ALine.Purposes[i];
            n << ALine.Arrivals << ALine.Nights << ALine.Rooms;
            if (ADropZeros)
                n.removeAll(0);
            return n;
        };
        int withoutIn = 0;
        TLine sum;
        for (auto& [country, line] : lines) {
            const QList<int> own = printed(line);
            TLine joined = line;
            for (std::size_t i = 0; i < 4; ++i)
                joined.Purposes[i] += without.Purposes[i];
            joined.Arrivals += without.Arrivals;
            joined.Nights += without.Nights;
            joined.Rooms += without.Rooms;
            const QList<int> onPage = NumbersAfter(pdf, line.Name, true);
            const QList<int> inSheet = CellsAfter(cells, line.Name);
            if (onPage == printed(joined) && onPage != own) {
                ++withoutIn;
                EXPECT_EQ(inSheet, printed(joined)) << line.Name.toStdString();
            } else {
                EXPECT_EQ(onPage, own) << line.Name.toStdString();
                EXPECT_EQ(inSheet, own) << line.Name.toStdString();
            }
            for (std::size_t i = 0; i < 4; ++i)
                sum.Purposes[i] += line.Purposes[i];
            sum.Arrivals += line.Arrivals;
            sum.Nights += line.Nights;
            sum.Rooms += line.Rooms;
        }
        // The guests without a country are in the line of the first country the walk met, or,
        // met before any other, in a line of their own without a name.
        const bool anyWithout = without.Nights > 0;
        const bool ownLine = pdf.contains(QRegularExpression(
            S("^\\s+%1\\s*$").arg(QStringList([&] {
                                      QStringList n;
                                      for (const int v : printed(without))
                                          n << QString::number(v);
                                      return n;
                                  }())
                                     .join(S("\\s+"))),
            QRegularExpression::MultilineOption));
        EXPECT_EQ(withoutIn + (anyWithout && ownLine ? 1 : 0), anyWithout ? 1 : 0);
        for (std::size_t i = 0; i < 4; ++i)
            sum.Purposes[i] += without.Purposes[i];
        sum.Arrivals += without.Arrivals;
        sum.Nights += without.Nights;
        sum.Rooms += without.Rooms;
        const QList<int> sums = printed(sum, false);
        EXPECT_EQ(NumbersAfter(pdf, S("Samtals")), sums);
        EXPECT_EQ(CellsAfter(cells, S("Samtals")), sums);
        const QString name = FormatSettings().LongMonthNames[std::size_t(month.month() - 1)];
        EXPECT_TRUE(pdf.contains(QRegularExpression(S("Month:\\s+%1").arg(name)))) << pdf.toStdString();
        EXPECT_EQ(After(pdf, S("Year:")), month.year());
        EXPECT_TRUE(pdf.contains(QRegularExpression(S("Hotel Name:\\s+%1").arg(QRegularExpression::escape(
            Query(S("SELECT LASTNAME FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("H"), Hotel}}).Value(0, 0).AsString())))))
            << pdf.toStdString();
    }
}

TEST_F(TNationalStatisticFormsRunTest, TheFaroeseFormStopsAfterThreePages)
{
    TStatestik* form = OpenFor(&TStatestik::rbFaroeIslands, DemoMonths()[1]);
    ASSERT_NE(form, nullptr);
    form->GatherStatistics();
    TClientDataSet& rows = *form->FinalList;
    for (int i = 0; i < 300; ++i) {
        rows.Append();
        rows.FieldByName(S("CountryNumber"))->SetAsInteger(10000 + i);
        rows.FieldByName(S("CountryName"))->SetAsString(S("Land %1").arg(i, 3, 10, QLatin1Char('0')));
        rows.FieldByName(S("GuestNight"))->SetAsInteger(1);
        rows.Post();
    }
    rows.First();
    TppReport* layout = form->ppReportFO();
    layout->Generate();
    EXPECT_EQ(layout->Pages().size(), 3u);
}

TEST_F(TNationalStatisticFormsRunTest, TheGreenlandicFormPrintsTheGroupsInSortOrderAndTheRoomsOfEachDay)
{
    const std::vector<std::pair<int, QString>> groups = FirstGrouping();
    ASSERT_GE(groups.size(), 29u);
    const int last = QueryInt(S("SELECT MAX(GroupNumber) FROM CountryGroups WHERE GroupSortNumber > 0"));
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        // Guests without a group, or of a group above the highest, count in the highest.
        std::map<int, std::pair<int, int>> byGroup;
        std::map<int, int> roomsByDay;
        int arrivals = 0, nights = 0, rooms = 0;
        for (const TNightRow& row : MonthRows(month)) {
            const int group = row.Group == 0 || row.Group > last ? last : row.Group;
            byGroup[group].first += row.Arriving ? row.Pax : 0;
            byGroup[group].second += row.Pax;
            arrivals += row.Arriving ? row.Pax : 0;
            nights += row.Pax;
            roomsByDay[row.Night.day()] += row.Rooms;
            rooms += row.Rooms;
        }
        ASSERT_GT(nights, 0);
        TStatestik* form = OpenFor(&TStatestik::rbGreenland, month);
        ASSERT_NE(form, nullptr);
        if (month == DemoMonths()[1]) {
            PreviewShot(*form, "national_statistic_greenland_form");
            const TFormRun run = PreviewRun(*form);
            EXPECT_EQ(run.Pages, 1u);
            EXPECT_EQ(run.Faults, QString());
        }
        const QString pdf = Pdf(*form, "greenland");
        const QStringList cells = Cells(Sheet(*form, "greenland"));
        const char* const captions[] = {"Bosiddende i Grønland", "Danmark", "Frankrig", "Holland", "Island", "Italien", "Norge", "Polen",
                                        "Rusland", "Schweiz", "Spanien", "Storbritannien", "Sverige", "Tyskland", "Østrig",
                                        "Øvrige europa", "Australien", "Canada", "USA", "Hong Kong", "Indonesien", "Japan", "Kina",
                                        "Malaysia", "Singapore", "Sydkorea", "Taiwan", "Øvrige Asien", "Andre lande"};
        for (std::size_t n = 0; n < std::size(captions); ++n) {
            const auto figures = byGroup[groups[n].first];
            // The caption's pair, and on the same line, the day's rooms at the right.
            EXPECT_EQ(PairAfter(pdf, S(captions[n])), (QList<int>{figures.first, figures.second})) << captions[n];
            EXPECT_EQ(CellsAfter(cells, S(captions[n])).mid(0, 2), (QList<int>{figures.first, figures.second})) << captions[n];
        }
        for (int day = 1; day <= 31; ++day) {
            const QString caption = S("%1. dag").arg(day);
            EXPECT_EQ(After(pdf, caption), day <= month.daysInMonth() ? roomsByDay[day] : 0) << day;
            EXPECT_EQ(CellsAfter(cells, caption), QList<int>{day <= month.daysInMonth() ? roomsByDay[day] : 0}) << day;
        }
        EXPECT_EQ(After(pdf, S("I alt i denne måned")), rooms);
        EXPECT_EQ(PairAfter(pdf, S("I alt")), (QList<int>{arrivals, nights}));
        EXPECT_TRUE(pdf.contains(FormatSettings().LongMonthNames[std::size_t(month.month() - 1)]));
        EXPECT_TRUE(pdf.contains(S("Grønlands statistik, Postboks 1025, 3900 Nuuk")));
    }
}

TEST_F(TNationalStatisticFormsRunTest, GreenlandWithFewerGroupsThanLinesRepeatsTheLastGroupsFigures)
{
    const struct {
        int Groups;
    } cases[] = {{1}, {5}, {28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Groups);
        Execute(S("UPDATE CountryGroups SET GroupSortNumber = ABS(GroupSortNumber)"));
        Execute(S("UPDATE CountryGroups SET GroupSortNumber = -GroupSortNumber WHERE GroupSortNumber > :N"), {{S("N"), c.Groups}});
        const std::vector<std::pair<int, QString>> groups = FirstGrouping();
        ASSERT_EQ(groups.size(), std::size_t(c.Groups));
        TStatestik* form = OpenFor(&TStatestik::rbGreenland, DemoMonths()[1]);
        ASSERT_NE(form, nullptr);
        form->GatherStatistics();
        form->FHotelNumber = Hotel;
        form->ppHeaderBand8BeforePrint();
        const char* const arrivals[] = {"pplblArrivalGL", "pplblArrivalDK", "pplblArrivalFR", "pplblArrivalNL", "pplblArrivalIS",
                                        "pplblArrivalIT", "pplblArrivalNO", "pplblArrivalPolen", "pplblArrivalRusland",
                                        "pplblArrivalSchweiz", "pplblArrivalSpain", "pplblArrivalGB", "pplblArrivalSE", "pplblArrivalDE",
                                        "pplblArrivalOestrig", "pplblArrivalEU", "pplblArrivalAustralien", "pplblArrivalCA",
                                        "pplblArrivalUS", "pplblArrivalHongKong", "pplblArrivalIndonesien", "pplblArrivalJapan",
                                        "pplblArrivalKina", "pplblArrivalMalaysia", "pplblArrivalSingapore", "pplblArrivalSydkorea",
                                        "pplblArrivalTaiwan", "pplblArrivalOtherAsia", "pplblArrivalOther"};
        for (std::size_t n = 0; n < std::size(arrivals); ++n) {
            const int group = groups[std::min(n, groups.size() - 1)].first;
            const TStatestik::CountryPaxGL* pax = form->PaxCountOf(group);
            ASSERT_NE(pax, nullptr);
            QString sleep = S(arrivals[n]).replace(S("Arrival"), S("Sleep"));
            EXPECT_EQ(Caption(form->ppReportGL(), arrivals[n]), QString::number(pax->Arrival)) << arrivals[n];
            EXPECT_EQ(Caption(form->ppReportGL(), sleep.toLatin1().constData()), QString::number(pax->Pax)) << arrivals[n];
        }
    }
}

// The Swedish and Irish hotel labels, filled as the shared header event fills them, print
// whole and apart on their forms' pages.
TEST_F(TNationalStatisticFormsRunTest, TheSwedishAndIrishHotelLabelsPassTheLayoutCheck)
{
    Execute(S("UPDATE Customer SET ADDRESS1 = 'Havnevej 3', ZipCodeOverwrite = '3900', CityOverWrite = 'Nuuk', "
              "FAXNUMBER = '+299 321001' WHERE HotelNumber = :H AND LocalHotel = 1"),
            {{S("H"), Hotel}});
    TCustomerFX::ResetSharedHotels();
    THotelSetupTX::SetSetting(TSetting::hsIdentNo, S("IE-4711"), HotelCustomer());
    const struct {
        QRadioButton* TStatestik::*Toggle;
        TppReport* (TStatestik::*Layout)() const;
        const char* Label;
    } forms[] = {{&TStatestik::rbSweden, &TStatestik::ppReportSE, "ppLabel280"},
                 {&TStatestik::rbIreland, &TStatestik::ppReportIE, "pplblIERegistrationNo1"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.Label);
        TStatestik* form = OpenFor(f.Toggle, DemoMonths()[1]);
        ASSERT_NE(form, nullptr);
        const TFormRun run = PreviewRun(*form);
        EXPECT_GE(run.Pages, 1u);
        EXPECT_EQ(run.Faults, QString());
        EXPECT_FALSE(Caption((form->*f.Layout)(), f.Label).isEmpty());
    }
}

TEST_F(TNationalStatisticFormsRunTest, TheDanishPurposeLabelsTakeTheFirstFiveEntriesAndLeaveTheRestEmpty)
{
    TStatestik* form = OpenFor(&TStatestik::rbDenmark, DemoMonths()[1]);
    ASSERT_NE(form, nullptr);
    form->GatherStatistics();
    const char* const labels[] = {"ppLabelDKNewPurposeIndvBusiness", "ppLabelDKNewPurposeIndvLeisure", "ppLabelDKNewPurposeGrpBusiness",
                                  "ppLabelDKNewPurposeGrpLeisure", "ppLabelDKNewPurposeOther"};
    const struct {
        int Entries;
        QStringList Printed;
    } cases[] = {
        {7, {S("11"), S("12"), S("13"), S("14"), S("15")}},
        {3, {S("11"), S("12"), S("13"), QString(), QString()}},
        {0, {QString(), QString(), QString(), QString(), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entries);
        form->PurposeOrder.clear();
        form->PurposeList.clear();
        // Codes whose text order differs from their position.
        for (int i = 0; i < c.Entries; ++i) {
            const QString code = QString::number(90 - i);
            form->PurposeOrder.push_back(code);
            form->PurposeList[code] = 11 + i;
        }
        form->ppTitleBand7BeforePrint();
        for (std::size_t i = 0; i < std::size(labels); ++i)
            EXPECT_EQ(Caption(form->ppReportDenmarkNew(), labels[i]), c.Printed[qsizetype(i)]) << labels[i];
    }
}

TEST_F(TNationalStatisticFormsRunTest, AHotelMissingFromTheSharedHotelsLeavesTheIdentityEmptyAndPrintsTheRest)
{
    const QDate month = DemoMonths()[1];
    const int unknown = QueryInt(S("SELECT MAX(HotelNumber) FROM Customer")) + 1;
    const struct {
        QRadioButton* TStatestik::*Toggle;
        TppReport* (TStatestik::*Layout)() const;
        void (TStatestik::*Event)();
        std::vector<const char*> Empty;
        const char* Filled;
    } forms[] = {
        {&TStatestik::rbFaroeIslands,
         &TStatestik::ppReportFO,
         &TStatestik::ppTitleBand10BeforePrint,
         {"pplblFOHotelName1", "pplblFOPhone1", "pplblFOEmail1"},
         "pplblFOYear1"},
        {&TStatestik::rbGreenland,
         &TStatestik::ppReportGL,
         &TStatestik::ppHeaderBand8BeforePrint,
         {"pplblHotelNavnGL", "pplblAdresseGL", "pplblTlfGL", "pplblBeds", "pplblRooms"},
         "pplblDagTotal"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.Filled);
        TStatestik* form = OpenFor(f.Toggle, month);
        ASSERT_NE(form, nullptr);
        form->GatherStatistics();
        form->FHotelNumber = unknown;
        (form->*f.Event)();
        for (const char* name : f.Empty)
            EXPECT_EQ(Caption((form->*f.Layout)(), name), QString()) << name;
        EXPECT_FALSE(Caption((form->*f.Layout)(), f.Filled).isEmpty());
    }
}

}   // namespace
