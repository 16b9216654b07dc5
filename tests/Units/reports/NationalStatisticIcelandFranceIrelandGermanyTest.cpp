// The Icelandic, French, Irish and German statistics forms of the national statistics
// window on the demo chain with the national statistics codes, opened through its catalogue
// action: each form previewed (its pages through the engine's layout check, the first page
// saved under the build folder's "national_statistics"), printed to PDF and read back by
// pdftotext, and exported to a spreadsheet read by openpyxl; the figures are checked against
// plain selects of the months around the system date. The edge cases of each form: a hotel
// the shared hotels miss, a month longer than three pages, empty days, the week totals, the
// beds of a 30-day month, a second run in the same window and the German percentages.
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"
#include "tests/Units/reports/NationalStatisticPlainCounts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

using namespace NationalStatisticPlainCounts;

// Enough to read a figure on the saved pictures.
constexpr int PictureDpi = 100;

// The lines of a text, each with its runs of blanks made one.
QStringList Lines(const QString& AText)
{
    QStringList lines;
    for (const QString& line : AText.split(QLatin1Char('\n')))
        if (const QString s = line.simplified(); !s.isEmpty())
            lines << s;
    return lines;
}

// The filled cells of a sheet in their order, whole numbers without their ".0".
QStringList Cells(const QString& ASheet)
{
    QStringList cells;
    static const QRegularExpression whole(S("^(-?\\d+)\\.0$"));
    for (const QString& line : ASheet.split(QLatin1Char('\n'))) {
        const QString c = line.trimmed();
        if (c.isEmpty() || c == S("None"))
            continue;
        const QRegularExpressionMatch m = whole.match(c);
        cells << (m.hasMatch() ? m.captured(1) : c);
    }
    return cells;
}

// Whether AWhat stands in ACells as consecutive cells.
bool InSequence(const QStringList& ACells, const QStringList& AWhat)
{
    for (int i = 0; i + AWhat.size() <= ACells.size(); ++i)
        if (ACells.mid(i, AWhat.size()) == AWhat)
            return true;
    return false;
}

QString N(int AValue) { return QString::number(AValue); }

// A month of the demo chain counted by plain selects: per country group the guest nights and
// arrivals, per day the rooms occupied and the nights by group.
struct TMonthCounts {
    std::map<int, int> Nights, Arrivals;
    std::map<int, std::map<int, int>> DayNights;
    std::map<int, int> DayRooms;
    int Rooms = 0;
};

struct TGroup {
    int Number = 0;
    QString Name, Code;
};

class TNationalStatisticFormsISFRIEDETest : public TNationalStatisticFormTest {
protected:
    void SetUp() override
    {
        TNationalStatisticFormTest::SetUp();
        QDir().mkpath(PictureFolder());
    }

    static QString PictureFolder() { return QCoreApplication::applicationDirPath() + S("/national_statistics"); }

    // The preview of the window's form: its pages through the layout check, the first saved as
    // a picture; the number of pages.
    int Preview(TStatestik& AForm, const QString& AName)
    {
        int pages = 0;
        std::vector<TppLayoutFault> faults;
        const QString picture = PictureFolder() + QLatin1Char('/') + AName + S(".png");
        QFile::remove(picture);
        TppProducer::SetPreviewHandler([&](TppProducer& AProducer) {
            AProducer.Generate();
            pages = int(AProducer.Pages().size());
            faults = ppCheckLayout(AProducer.Pages());
            if (pages > 0)
                TppImageDevice::RenderPage(AProducer.Pages()[0], PictureDpi).save(picture);
        });
        AForm.Preview();
        TppProducer::SetPreviewHandler({});
        EXPECT_EQ(ppLayoutFaultsText(faults), QString()) << AName.toStdString() << ", see " << picture.toStdString();
        EXPECT_TRUE(QFileInfo::exists(picture)) << AName.toStdString();
        return pages;
    }

    // The form exported to a spreadsheet as the Excel output writes it, its filled cells.
    QStringList SpreadsheetCells(TStatestik& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return {};
        return Cells(Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first()));
    }

    TMonthCounts Count(const QDate& AMonth)
    {
        TMonthCounts c;
        const QDate last = AMonth.addMonths(1).addDays(-1);
        const QString rooms = NightByPurpose();
        for (QDate d = AMonth; d <= last; d = d.addDays(1)) {
            for (const bool arriving : {false, true}) {
                for (const auto& [group, persons] : PersonsByGroup(d, arriving)) {
                    (arriving ? c.Arrivals : c.Nights)[group] += persons;
                    if (!arriving)
                        c.DayNights[d.day()][group] += persons;
                }
            }
            const TDbResultSet night =
                Query(rooms, {{S("H"), Hotel}, {S("X"), 0}, {S("F"), Day8(AMonth)}, {S("T"), Day8(last)}, {S("D"), Day8(d)}});
            for (int i = 0; i < night.RowCount(); ++i)
                c.DayRooms[d.day()] += night.Value(i, 2).AsInteger();
            c.Rooms += c.DayRooms[d.day()];
        }
        DropZeros(c.Nights);
        DropZeros(c.Arrivals);
        return c;
    }

    // The groups of the first grouping in their order.
    std::vector<TGroup> Grouping()
    {
        std::vector<TGroup> groups;
        const TDbResultSet rows =
            Query(S("SELECT GroupNumber, GroupName, GroupCode FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupSortNumber"));
        for (int i = 0; i < rows.RowCount(); ++i)
            groups.push_back({rows.Value(i, 0).AsInteger(), rows.Value(i, 1).AsString(), rows.Value(i, 2).AsString()});
        return groups;
    }
    QString QueryText(const QString& ASQL) const
    {
        const TDbResultSet rows = Query(ASQL);
        return rows.RowCount() > 0 ? rows.Value(0, 0).AsString() : QString();
    }
    int HomeGroup() { return QueryInt(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber = 1")); }
    QString HotelName() { return QueryText(S("SELECT LASTNAME FROM Customer WHERE HotelNumber = %1").arg(Hotel)); }
    static QString MonthName(const QDate& AMonth) { return FormatSettings().LongMonthNames[std::size_t(AMonth.month() - 1)]; }

};

// --- Iceland

TEST_F(TNationalStatisticFormsISFRIEDETest, IcelandPrintsItsCountriesPurposesAndRoomsSoldAsThePlainCountsOfTheMonth)
{
    ASSERT_EQ(THotelSetupTX::SettingInt(TSetting::hsPurposeGroups, 0) & 0x7F, 0);
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        auto [guests, byPurpose, arrivals, rooms] = IcelandMonth(month);
        DropZeros(arrivals);
        ASSERT_FALSE(arrivals.empty());

        TStatestik* form = OpenFor(&TStatestik::rbIceland, month);
        ASSERT_NE(form, nullptr);
        EXPECT_GE(Preview(*form, S("iceland-") + month.toString(S("yyyy-MM"))), 1);
        const QStringList pdf = Lines(PdfText(*form, "iceland"));
        const QStringList cells = SpreadsheetCells(*form);
        // One line per country that had arrivals, with its arrivals and nights.
        int sumArrivals = 0, sumGuests = 0;
        for (const auto& [country, arrived] : arrivals) {
            const QString name = country ? QueryText(S("SELECT CountryName FROM Countries WHERE CountryNumber = %1").arg(country)) : QString();
            const QString line = QStringList{name, N(arrived), N(guests[country])}.join(QLatin1Char(' ')).trimmed();
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString();
            if (!name.isEmpty())
                EXPECT_TRUE(InSequence(cells, {name, N(arrived), N(guests[country])})) << line.toStdString();
            sumArrivals += arrived;
            sumGuests += guests[country];
        }
        EXPECT_TRUE(pdf.contains(S("Samtals %1 %2").arg(sumArrivals).arg(sumGuests))) << pdf.join(QLatin1Char('\n')).toStdString();
        // One line per purpose with its nights; a parent purpose without a line of its own
        // counts under the last.
        TClientDataSet& purposes = *form->FPurposeCL;
        purposes.Last();
        const int lastPurpose = purposes.FieldByName(S("Id"))->AsInteger();
        std::map<int, int> perPurpose;
        int sumPurposes = 0;
        for (const auto& [purpose, persons] : byPurpose) {
            perPurpose[purposes.Locate(S("Id"), Variant(purpose)) ? purpose : lastPurpose] += persons;
            sumPurposes += persons;
        }
        for (purposes.First(); !purposes.Eof(); purposes.Next()) {
            const QString line = purposes.FieldByName(S("Name"))->AsString() + QLatin1Char(' ') +
                                 N(perPurpose[purposes.FieldByName(S("Id"))->AsInteger()]);
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString();
        }
        EXPECT_TRUE(pdf.contains(S("Samtals %1").arg(sumPurposes)));
        EXPECT_EQ(sumPurposes, sumGuests);
        // The rooms sold, and the hotel's header.
        EXPECT_TRUE(pdf.contains(S("Hér skal færa samanlagðan fjölda útleigðra herbergja í mánuðinum: ....... %1").arg(rooms)))
            << pdf.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pdf.contains(S("Gistiskýrsla fyrir hótel og gistiheimili í %1 mánuði, árið %2").arg(MonthName(month)).arg(month.year())));
        EXPECT_TRUE(pdf.contains(S("Gististaður: ") + HotelName()));
        const int roomsOfHotel = QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = %1").arg(Hotel));
        EXPECT_TRUE(pdf.contains(S("Fjöldi herbergja¹: %1 Fjöldi rúma¹: %2")
                                     .arg(roomsOfHotel)
                                     .arg(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, form->FHotelCustomerNumber))))
            << roomsOfHotel;
    }
}

TEST_F(TNationalStatisticFormsISFRIEDETest, IcelandWithoutAKnownHotelPrintsTheMonthAndRoomsOnlyAndStopsAfterThreePages)
{
    const QDate month(FDemo->Options().Today.year(), FDemo->Options().Today.month(), 1);
    TStatestik* form = OpenFor(&TStatestik::rbIceland, month);
    ASSERT_NE(form, nullptr);
    // No hotel checked: the statistics have no hotel the shared hotels know.
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, false);
    EXPECT_GE(Preview(*form, S("iceland-no-hotel")), 1);
    const QString text = PdfText(*form, "iceland-no-hotel");
    const QStringList pdf = Lines(text);
    EXPECT_EQ(form->FHotelNumber, -1);
    EXPECT_TRUE(pdf.contains(S("Gistiskýrsla fyrir hótel og gistiheimili í %1 mánuði, árið %2").arg(MonthName(month)).arg(month.year())));
    EXPECT_TRUE(pdf.contains(S("Gististaður:")));
    EXPECT_TRUE(pdf.contains(S("Sími: Bréfasími: Bréfasími:")));
    EXPECT_TRUE(pdf.contains(S("Fjöldi herbergja¹: %1 Fjöldi rúma¹:").arg(form->FNoRooms)));
    EXPECT_FALSE(text.contains(HotelName()));

    // A month of more countries than three pages hold: the form stops after page 3.
    form->rcblHotel->SetChecked(0, true);
    form->GatherStatistics();
    TClientDataSet& countries = *form->FinalList;
    for (int i = 0; i < 200; ++i) {
        countries.Append();
        countries.FieldByName(S("CountryNumber"))->SetAsInteger(10000 + i);
        countries.FieldByName(S("CountryName"))->SetAsString(S("Land %1").arg(i, 3, 10, QLatin1Char('0')));
        countries.FieldByName(S("Arrivals"))->SetAsInteger(1);
        countries.FieldByName(S("Guests"))->SetAsInteger(2);
        countries.Post();
    }
    TppReport& report = *form->ppReportISNew();
    report.Generate();
    ASSERT_EQ(report.Pages().size(), std::size_t(3));
    EXPECT_EQ(ppLayoutFaultsText(ppCheckLayout(report.Pages())), QString());
}

// --- France

TEST_F(TNationalStatisticFormsISFRIEDETest, FrancePrintsTheRoomsOfEachNightAndTheHomeForeignAndGroupFiguresOfTheMonth)
{
    const std::vector<TGroup> groups = Grouping();
    const int home = HomeGroup();
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const TMonthCounts c = Count(month);
        ASSERT_FALSE(c.Nights.empty());
        TStatestik* form = OpenFor(&TStatestik::rbFrance, month);
        ASSERT_NE(form, nullptr);
        EXPECT_GE(Preview(*form, S("france-") + month.toString(S("yyyy-MM"))), 1);
        const QString text = PdfText(*form, "france");
        const QStringList pdf = Lines(text);
        const QStringList cells = SpreadsheetCells(*form);

        // The night labels: the rooms occupied, empty on a night without.
        std::map<int, QString> printed;
        static const QRegularExpression night(S("(\\d+) au (?:1er|\\d+)(?: (\\d+)\\b(?! au))?"));
        for (const QString& line : pdf)
            if (line.contains(S(" au ")))
                for (auto m = night.globalMatch(line); m.hasNext();) {
                    const QRegularExpressionMatch one = m.next();
                    printed[one.captured(1).toInt()] = one.captured(2);
                }
        ASSERT_EQ(printed.size(), std::size_t(31)) << text.toStdString();
        int rooms = 0;
        for (int day = 1; day <= 31; ++day) {
            const auto found = c.DayRooms.find(day);
            const int expected = found == c.DayRooms.end() ? 0 : found->second;
            EXPECT_EQ(printed[day], expected ? N(expected) : QString()) << day;
            rooms += expected;
        }
        EXPECT_TRUE(pdf.contains(S("Total des chambres occupées dans le mois : ............... %1").arg(rooms)));

        // The home line, the foreign total and one line per foreign group.
        const auto value = [](const std::map<int, int>& AMap, int AKey) {
            const auto f = AMap.find(AKey);
            return f == AMap.end() ? 0 : f->second;
        };
        int foreignArrivals = 0, foreignNights = 0;
        for (const auto& [group, nights] : c.Nights)
            if (group != home) {
                foreignNights += nights;
                foreignArrivals += value(c.Arrivals, group);
            }
        const QString homeLine = S("FRANCE 000 %1 %2").arg(value(c.Arrivals, home)).arg(value(c.Nights, home));
        EXPECT_TRUE(pdf.contains(homeLine)) << homeLine.toStdString();
        // The sheet types the home line's number.
        EXPECT_TRUE(InSequence(cells, {S("FRANCE"), S("0"), N(value(c.Arrivals, home)), N(value(c.Nights, home))}));
        EXPECT_TRUE(pdf.contains(S("TOTAL ETRANGER %1 %2").arg(foreignArrivals).arg(foreignNights)));
        int lines = 0;
        for (const TGroup& g : groups) {
            if (g.Number == home || !c.Nights.count(g.Number))
                continue;
            const QString line = S("%1 %2 %3 %4").arg(g.Name, g.Code).arg(value(c.Arrivals, g.Number)).arg(c.Nights.at(g.Number));
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString();
            EXPECT_TRUE(InSequence(cells, {g.Name, g.Code, N(value(c.Arrivals, g.Number)), N(c.Nights.at(g.Number))}))
                << line.toStdString();
            ++lines;
        }
        EXPECT_GT(lines, 0);
        EXPECT_TRUE(pdf.contains(S("TOTAL")));
        EXPECT_TRUE(pdf.contains(S("FRANCE + ETRANGER %1 %2")
                                     .arg(foreignArrivals + value(c.Arrivals, home))
                                     .arg(foreignNights + value(c.Nights, home))))
            << text.toStdString();
        // The country list of all groups of the shared list, and the bottom sheet.
        const TDbResultSet all = Query(S("SELECT GroupCode, GroupName FROM CountryGroups WHERE GroupSortNumber > 0"));
        for (int i = 0; i < all.RowCount(); ++i) {
            const QString line = (all.Value(i, 0).AsString() + QLatin1Char(' ') + all.Value(i, 1).AsString()).simplified();
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString();
        }
        EXPECT_TRUE(pdf.contains(S("* a l'exclusion des pays d'Europe précédemment cités.")));
        const QString journal = THotelSetupTX::Setting(TSetting::hsJournalNo, form->FHotelCustomerNumber);
        EXPECT_TRUE(pdf.contains(S("Numheb : %1 Mois: %2 %3").arg(journal, MonthName(month)).arg(month.year()).simplified()))
            << text.toStdString();
    }
}

// --- Germany

TEST_F(TNationalStatisticFormsISFRIEDETest, GermanyPrintsEveryCountryGroupsArrivalsAndNightsAndTheRoomDaysOfTheMonth)
{
    const std::vector<TGroup> groups = Grouping();
    ASSERT_FALSE(groups.empty());
    const int catchAll = groups.back().Number;
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const TMonthCounts c = Count(month);
        TStatestik* form = OpenFor(&TStatestik::rbGermany, month);
        ASSERT_NE(form, nullptr);
        EXPECT_GE(Preview(*form, S("germany-") + month.toString(S("yyyy-MM"))), 1);
        const QString text = PdfText(*form, "germany");
        const QStringList pdf = Lines(text);
        const QStringList cells = SpreadsheetCells(*form);
        // Guests without a group of the grouping count under its last group.
        std::map<int, int> nights, arrivals;
        for (const auto& [group, persons] : c.Nights) {
            const bool known = std::any_of(groups.begin(), groups.end(), [g = group](const TGroup& G) { return G.Number == g; });
            nights[known ? group : catchAll] += persons;
        }
        for (const auto& [group, persons] : c.Arrivals) {
            const bool known = std::any_of(groups.begin(), groups.end(), [g = group](const TGroup& G) { return G.Number == g; });
            arrivals[known ? group : catchAll] += persons;
        }
        int sumArrivals = 0, sumNights = 0;
        for (const TGroup& g : groups) {
            const QString line = S("%1 %2 %3").arg(g.Name).arg(arrivals[g.Number]).arg(nights[g.Number]);
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString();
            EXPECT_TRUE(InSequence(cells, {g.Name, N(arrivals[g.Number]), N(nights[g.Number])})) << line.toStdString();
            sumArrivals += arrivals[g.Number];
            sumNights += nights[g.Number];
        }
        EXPECT_TRUE(pdf.contains(S("Insgesamt: %1 %2").arg(sumArrivals).arg(sumNights)));
        const int offered = month.daysInMonth() * form->FNoRooms;
        EXPECT_TRUE(pdf.contains(S("1 Bitte nennen Sie die Anzahl der angebotenen Gästezimmertage im Berichtsmonat. %1").arg(offered)));
        EXPECT_TRUE(pdf.contains(S("Gästezimmertage (Roomnights) im Berichtsmonat. %1").arg(c.Rooms))) << text.toStdString();
        EXPECT_TRUE(pdf.contains(S("Berichtsmonat und Berichtsjahr: %1 %2").arg(MonthName(month)).arg(month.year())));
        EXPECT_TRUE(pdf.contains(S("Identnummer: %1").arg(THotelSetupTX::Setting(TSetting::hsIdentNo, form->FHotelCustomerNumber)).trimmed()));
    }
}

TEST_F(TNationalStatisticFormsISFRIEDETest, GermanyRoundsTheOccupancyHalvesUpAndPrintsNoneWithoutRoomDays)
{
    const QDate march(2025, 3, 1);
    TStatestik* form = OpenFor(&TStatestik::rbGermany, march);
    ASSERT_NE(form, nullptr);
    form->GatherStatistics();
    TppReport& report = *form->ppReportDE();
    const auto printed = [&report](const char* AName) {
        const auto* label = dynamic_cast<const TppLabel*>(report.Title().FindComponent(S(AName)));
        return label ? label->Caption() : S("(none)");
    };
    const struct {
        int Rooms, Sold;
        const char *Offered, *Percent;
    } cases[] = {
        {20, 310, "620", "50"}, {20, 311, "620", "50"}, {20, 313, "620", "50"}, {20, 314, "620", "51"},
        {20, 620, "620", "100"}, {20, 0, "620", "0"},   {0, 0, "0", "0"},       {0, 12, "0", "0"},
    };
    for (const auto& c : cases) {
        form->FNoRooms = c.Rooms;
        form->fTotalRooms = c.Sold;
        report.Generate();
        EXPECT_EQ(printed("pplblDEAngebotCnt"), S(c.Offered)) << c.Rooms << " " << c.Sold;
        EXPECT_EQ(printed("pplblDEBelegtenCnt"), N(c.Sold)) << c.Rooms << " " << c.Sold;
        EXPECT_EQ(printed("pplblDEBelegtenPercent"), S(c.Percent)) << c.Rooms << " " << c.Sold;
    }
}

// --- Ireland

// An Irish line as printed: its caption and its values in column order, the empty ones left out.
QString IrishLine(const QString& ACaption, const std::vector<int>& AValues)
{
    QStringList parts{ACaption};
    for (const int v : AValues)
        if (v)
            parts << N(v);
    return parts.join(QLatin1Char(' '));
}

TEST_F(TNationalStatisticFormsISFRIEDETest, IrelandPrintsTheNightsOfEachDayByCountryGroupWithTheWeekAndMonthTotals)
{
    // The columns: the first eight groups of the first grouping; other guests are unknown.
    std::vector<int> columns;
    for (const TGroup& g : Grouping())
        if (columns.size() < std::size_t(TStatestik::MaxIrishNightGroups))
            columns.push_back(g.Number);
    const auto lineOf = [&columns](const std::map<int, int>& ANights, int ARooms) {
        std::vector<int> values;
        int unknown = 0, total = 0;
        for (const int group : columns)
            values.push_back(ANights.count(group) ? ANights.at(group) : 0);
        for (const auto& [group, persons] : ANights) {
            total += persons;
            if (std::find(columns.begin(), columns.end(), group) == columns.end())
                unknown += persons;
        }
        values.insert(values.end(), {unknown, total, ARooms});
        return values;
    };
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const TMonthCounts c = Count(month);
        ASSERT_FALSE(c.Nights.empty());
        TStatestik* form = OpenFor(&TStatestik::rbIreland, month);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Preview(*form, S("ireland-") + month.toString(S("yyyy-MM"))), 1);
        const QString text = PdfText(*form, "ireland");
        const QStringList pdf = Lines(text);
        const QStringList cells = SpreadsheetCells(*form);

        std::map<int, std::map<int, int>> weekNights;
        std::map<int, int> weekRooms;
        for (int day = 1; day <= 31; ++day) {
            const int week = (day - 1) / 7 + 1;
            const auto nights = c.DayNights.count(day) ? c.DayNights.at(day) : std::map<int, int>{};
            const int rooms = c.DayRooms.count(day) ? c.DayRooms.at(day) : 0;
            for (const auto& [group, persons] : nights)
                weekNights[week][group] += persons;
            weekRooms[week] += rooms;
            const QString line = IrishLine(N(day), lineOf(nights, rooms));
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString();
        }
        for (int week = 1; week <= 5; ++week) {
            const QString line = IrishLine(S("WK %1 Total").arg(week), lineOf(weekNights[week], weekRooms[week]));
            EXPECT_TRUE(pdf.contains(line)) << line.toStdString() << "\n" << text.toStdString();
            EXPECT_TRUE(cells.contains(S("WK %1 Total").arg(week)));
        }
        const std::vector<int> month_ = lineOf(c.Nights, c.Rooms);
        EXPECT_TRUE(pdf.contains(IrishLine(S("Month Total"), month_))) << IrishLine(S("Month Total"), month_).toStdString();
        QStringList monthCells{S("Month Total")};
        for (const int v : month_)
            if (v)
                monthCells << N(v);
        EXPECT_TRUE(InSequence(cells, monthCells)) << monthCells.join(S("|")).toStdString();
        // The hotel header and the confirmations.
        EXPECT_TRUE(pdf.contains(S("Fáilte Ireland HotelSurvey %1").arg(month.year())));
        EXPECT_TRUE(pdf.contains(S("Month: ") + MonthName(month)));
        EXPECT_TRUE(pdf.contains(S("Hotel Name: ") + HotelName()));
        const int beds = THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, form->FHotelCustomerNumber);
        EXPECT_TRUE(pdf.contains(S("No. of bed spaces available %1").arg(beds * month.daysInMonth())));
        EXPECT_TRUE(pdf.contains(S("No. of rooms available %1").arg(form->FNoRooms)));
        EXPECT_TRUE(pdf.contains(S("No. of nights open %1").arg(month.daysInMonth())));

        // A second Irish report in the same window prints the same columns.
        EXPECT_EQ(PdfText(*form, "ireland-again"), text);
    }
}

TEST_F(TNationalStatisticFormsISFRIEDETest, IrelandConfirmsTheBedsOfEachNightOfA30DayMonth)
{
    SetSetting(TSetting::hsNoOfBeds, S("40"));
    const QDate today = FDemo->Options().Today;
    QDate month(today.year(), today.month(), 1);
    while (month.daysInMonth() != 30)
        month = month.addMonths(1);
    TStatestik* form = OpenFor(&TStatestik::rbIreland, month);
    ASSERT_NE(form, nullptr);
    const QStringList pdf = Lines(PdfText(*form, "ireland-30"));
    EXPECT_TRUE(pdf.contains(S("No. of bed spaces available 1200")));
    EXPECT_TRUE(pdf.contains(S("No. of nights open 30")));
    EXPECT_EQ(Caption(form->ppReportIE(), "pplblIENoBeds"), S("1200"));
    for (int week = 1; week <= 5; ++week)
        EXPECT_TRUE(std::any_of(pdf.begin(), pdf.end(), [week](const QString& L) { return L.startsWith(S("WK %1 Total").arg(week)); }))
            << week;
}

}   // namespace
