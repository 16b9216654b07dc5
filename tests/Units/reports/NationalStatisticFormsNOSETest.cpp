// The Norwegian and Swedish statistics forms printed by the statistics window opened through
// its catalogue action on the demo chain with the national statistics codes: previewed (the
// layout check on every page, the pages saved as pictures under the build folder), sent to a
// PDF read back by pdftotext and exported to a spreadsheet read back by openpyxl, their
// figures compared with plain selects of the month's guests for the month before the system
// date's, its own and the next; the days open per month of the hotel's season; the Swedish
// deadline month and revenue in thousands.
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"

#include "Platform/reporting/Devices.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/SpreadsheetDevices.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QButtonGroup>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Enough to read a cut letter on the saved pictures.
constexpr int PictureDpi = 100;

using NationalStatisticPlainCounts::InHouse;
using NationalStatisticPlainCounts::PersonsValue;

// The keys and values of the plain counts per night: the rows' rooms, the country group and
// 1 for a guest from the hotel's country (:K), else 0.
const char* const RoomsValue = "l.NumberOfRooms";
const char* const GroupKey = "ISNULL(c.CountryGroupNumber, 0)";
const char* const HomeKey = "CASE WHEN ISNULL(a.CountryNumber, 0) = :K THEN 1 ELSE 0 END";

// A page's text runs, left to right in lines from the top.
struct TLine {
    double Top = 0;
    std::vector<const TppTextRun*> Runs;
    QStringList Texts() const
    {
        QStringList t;
        for (const TppTextRun* r : Runs)
            t << r->Text;
        return t;
    }
};
std::vector<TLine> Lines(const TppPage& APage)
{
    std::vector<TLine> lines;
    for (const TppTextRun* r : APage.SortedTexts()) {
        if (lines.empty() || std::abs(lines.back().Top - r->Box.top()) > 0.01)
            lines.push_back({r->Box.top(), {}});
        lines.back().Runs.push_back(r);
    }
    return lines;
}

QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression(S("\\s+")), S(" ")); }

class TNationalStatisticFormsNOSETest : public TNationalStatisticFormTest {
protected:

    // The window's preview: the pages made, checked by the layout check and saved as
    // pictures under the build folder. The pages stay with the window's report.
    const TppPages* Preview(TStatestik& AForm, const QString& AName)
    {
        const QString folder = QCoreApplication::applicationDirPath() + S("/statistics-forms");
        QDir().mkpath(folder);
        const TppPages* shown = nullptr;
        TppProducer::SetPreviewHandler([&](TppProducer& AProducer) {
            AProducer.Generate();
            shown = &AProducer.Pages();
            EXPECT_EQ(ppLayoutFaultsText(ppCheckLayout(*shown)), QString()) << AName.toStdString();
            for (size_t i = 0; i < shown->size(); ++i)
                TppImageDevice::RenderPage((*shown)[i], PictureDpi).save(folder + S("/%1-%2.png").arg(AName).arg(i + 1));
        });
        AForm.Preview();
        QCoreApplication::processEvents();
        return shown;
    }

    // The previewed pages through the formatted spreadsheet device as XLSX (the device the
    // window's spreadsheet output uses), every cell one a line as openpyxl reads it.
    QString SheetOf(const TppPages& APages, const char* AName)
    {
        const QString file = Folder.filePath(QString::fromLatin1(AName) + S(".xlsx"));
        QFile::remove(file);
        TppXLSReportDevice(file).Publish(APages);
        EXPECT_TRUE(QFileInfo::exists(file));
        return QFileInfo::exists(file) ? SheetText(file) : QString();
    }

    // Per key, the month's sum of a plain select per night (arrivals only with AArriving).
    std::map<int, int> MonthByKey(const QDate& AMonth, const char* AKey, const char* AValue, bool AArriving, int AHome = 0) const
    {
        std::map<int, int> sums;
        for (QDate d = AMonth; d.month() == AMonth.month(); d = d.addDays(1))
            for (const auto& [key, value] : NightByKey(d, AKey, AValue, AArriving, AHome))
                sums[key] += value;
        return sums;
    }
    std::map<int, int> NightByKey(const QDate& ANight, const char* AKey, const char* AValue, bool AArriving, int AHome = 0) const
    {
        std::map<int, int> sums;
        const TDbResultSet rows = Query(InHouse(AKey, AValue), {{S("D"), Day8(ANight)},
                                                                {S("H"), Hotel},
                                                                {S("A"), AArriving ? Day8(ANight) : S("0")},
                                                                {S("K"), AHome}});
        for (int i = 0; i < rows.RowCount(); ++i)
            sums[int(rows.Value(i, 0).AsInteger())] += int(rows.Value(i, 1).AsInteger());
        return sums;
    }
    static int Sum(const std::map<int, int>& ASums)
    {
        int total = 0;
        for (const auto& [key, value] : ASums)
            total += value;
        return total;
    }
    int HomeCountry() const { return THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0); }
    int HotelCustomer() const { return QueryInt(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("H"), Hotel}}); }
    // A hotel setting for the hotel, whichever customer number the window reads it for
    // (the hotel's own in a chain, the installation's otherwise).
    void SetHotelSetting(TSetting ASetting, const QString& AValue) const
    {
        for (const int customer : {0, HotelCustomer()})
            ASSERT_TRUE(THotelSetupTX::SetSetting(ASetting, AValue, customer));
    }

    // The postings of the month (:F to :T) on the room and manual-room groups: of the hotel's
    // customer number (:C), of every hotel for none (-1).
    static constexpr const char* LodgingPostings =
        "FROM Transactions t "
        "JOIN Accounts ac ON ac.AccountNumber = t.AccountNumber AND ac.AccountType = :W "
        "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
        "WHERE g.Payment IN (:R, :M) AND CONVERT(CHAR(8), t.DateStamp, 112) BETWEEN :F AND :T "
        "AND (:C = -1 OR t.HotelCustomerNumber = :C)";
    static TDbParams LodgingParams(const QDate& AMonth, int ACustomer)
    {
        return {{S("W"), int(TAccountType::atWare)},
                {S("R"), int(TWareGroupType::wgtRooms)},
                {S("M"), int(TWareGroupType::wgtManualRooms)},
                {S("F"), Day8(AMonth)},
                {S("T"), Day8(AMonth.addMonths(1).addDays(-1))},
                {S("C"), ACustomer}};
    }

    // The lodging of the month as posted.
    double Lodging(const QDate& AMonth, int ACustomer) const
    {
        const TDbResultSet sum =
            Query(S("SELECT SUM(t.PriceOverwrite * (CASE t.Debit WHEN 1 THEN 1 ELSE -1 END)) ") + S(LodgingPostings), LodgingParams(AMonth, ACustomer));
        return sum.Value(0, 0).IsNull() ? 0 : std::abs(sum.Value(0, 0).AsFloat());
    }
};

TEST_F(TNationalStatisticFormsNOSETest, NorwayPrintsTheGroupsArrivalsPurposesCapacityAndTurnoverOfTheMonth)
{
    const QString format = TStatestik::NorwayNumberFormat();
    const auto number = [&format](double AValue) { return FormatFloat(format, AValue); };
    const int beds = 37;
    SetHotelSetting(TSetting::hsNoOfBeds, QString::number(beds));
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const std::map<int, int> byGroup = MonthByKey(month, GroupKey, PersonsValue, false);
        const std::map<int, int> arrivals = MonthByKey(month, HomeKey, PersonsValue, true, HomeCountry());
        const std::map<int, int> rooms = MonthByKey(month, GroupKey, RoomsValue, false);
        ASSERT_GT(Sum(byGroup), 0);

        TStatestik* form = OpenFor(&TStatestik::rbNorway, month);
        ASSERT_NE(form, nullptr);
        const TppPages* pages = Preview(*form, S("norway-%1").arg(month.toString(S("yyyy-MM"))));
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->size(), 1u);
        const std::vector<TLine> lines = Lines(pages->at(0));
        const QString page = pages->at(0).Texts().join(S("\n"));

        // One row per group of the first grouping, posts from 3; guests without a group count
        // under the highest group number.
        const TDbResultSet groups = Query(S("SELECT GroupNumber, GroupName FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupNumber"));
        ASSERT_GT(groups.RowCount(), 3);
        std::map<QString, QString> names, expected;   // post -> name, "name nights"
        int sum = 0;
        for (int i = 0; i < groups.RowCount(); ++i) {
            const int group = int(groups.Value(i, 0).AsInteger());
            int nights = byGroup.count(group) ? byGroup.at(group) : 0;
            if (group == form->FCountryCount && byGroup.count(0))
                nights += byGroup.at(0);
            sum += nights;
            const QString post = QString::number(i + 3);
            names[post] = groups.Value(i, 1).AsString();
            expected[post] = (names[post] + S(" ") + number(nights)).trimmed();
        }
        // A group prints as its post, its name and its nights (none for no nights).
        std::map<QString, QString> printed;
        for (const TLine& l : lines) {
            const QStringList t = l.Texts();
            const auto groupAt = [&](int j) { return j + 1 < t.size() && names.count(t[j]) && names[t[j]] == t[j + 1]; };
            for (int j = 0; j < t.size(); ++j) {
                if (!groupAt(j))
                    continue;
                const QString nights = j + 2 < t.size() && !groupAt(j + 2) ? t[j + 2] : QString();
                printed[t[j]] = (t[j + 1] + S(" ") + nights).trimmed();
            }
        }
        EXPECT_EQ(printed.size(), expected.size());
        for (const auto& [post, text] : expected)
            EXPECT_EQ(printed[post], text) << post.toStdString();
        // The sum of the posts is the month's guest nights.
        EXPECT_EQ(sum, Sum(byGroup));
        const auto after = [&lines](const QString& ACaption) {
            for (const TLine& l : lines)
                for (size_t i = 0; i + 1 < l.Runs.size(); ++i)
                    if (l.Runs[i]->Text == ACaption)
                        return l.Runs[i + 1]->Text;
            return QString();
        };
        EXPECT_EQ(after(S("Sum overnattinger (sum post 3-36)")), number(Sum(byGroup)));
        EXPECT_EQ(after(S("1   Norge")), QString::number(arrivals.count(1) ? arrivals.at(1) : 0));
        EXPECT_EQ(after(S("2   Utlandet")), QString::number(arrivals.count(0) ? arrivals.at(0) : 0));
        // The three purposes share the nights; the rooms are the rows' rooms.
        EXPECT_EQ(form->GuestType1 + form->GuestType2 + form->GuestType3, Sum(byGroup));
        // The purposes' line: each post number followed by its count.
        QStringList purposes;
        for (const TLine& l : lines)
            if (l.Texts().contains(S("Sum rom/leil. hytter belagt³")))
                purposes = l.Texts();
        const auto afterIn = [&purposes](const char* ACaption) { return purposes.value(int(purposes.indexOf(S(ACaption))) + 1); };
        EXPECT_EQ(afterIn("39"), number(form->GuestType1)) << purposes.join(S("|")).toStdString();
        EXPECT_EQ(afterIn("40"), number(form->GuestType2));
        EXPECT_EQ(afterIn("41"), number(form->GuestType3));
        EXPECT_EQ(afterIn("Sum rom/leil. hytter belagt³"), number(Sum(rooms)));
        // Beds and rooms in every month.
        const int hotelRooms = QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
        for (const TLine& l : lines) {
            const QStringList t = l.Texts();
            if (t.value(0) == S("Rom/leiligheter/hytter") && t.size() > 1)
                EXPECT_EQ(t.mid(1), QStringList(QVector<QString>(12, QString::number(hotelRooms)).toList()));
            if (t.value(0) == S("Sengeplasser i alt") && t.size() > 1)
                EXPECT_EQ(t.mid(1), QStringList(QVector<QString>(12, QString::number(beds)).toList()));
        }
        EXPECT_EQ(after(S("(oppgi beløpet i hele kroner):")), number(std::nearbyint(Lodging(month, form->FHotelCustomerNumber))));
        EXPECT_TRUE(page.contains(FormatDateTime(S("mmmm yyyy"), DateTimeFromQDate(month))));
        // The printed-by label, not shown, names the user, the system date and the time.
        const TppLabel* printedBy = TStatestik::LayoutLabel(form->ppReportNO(), S("lblPrintedBy"));
        ASSERT_NE(printedBy, nullptr);
        EXPECT_FALSE(printedBy->Visible());
        EXPECT_TRUE(printedBy->Caption().startsWith(GetLoginSMX().UserName() + S(" (") +
                                                    FormatDateTime(S("ddddd"), THotelSetupTX::SystemDateGet()) + S(" ")))
            << printedBy->Caption().toStdString();
        EXPECT_TRUE(QRegularExpression(S(" \\d{1,2}[:.]\\d{2}.*\\)$")).match(printedBy->Caption()).hasMatch())
            << printedBy->Caption().toStdString();

        // The PDF and the spreadsheet carry the same figures.
        const QString pdf = Flat(PdfText(*form, "norway"));
        EXPECT_TRUE(pdf.contains(S("Sum overnattinger (sum post 3-36) ") + number(Sum(byGroup)))) << pdf.toStdString();
        for (const auto& [post, text] : expected)
            EXPECT_TRUE(pdf.contains(post + S(" ") + text)) << text.toStdString();
        const QStringList cells = SheetOf(*pages, "norway").split(QLatin1Char('\n'));
        EXPECT_TRUE(cells.contains(number(Sum(byGroup))) || cells.contains(QString::number(Sum(byGroup))));
        EXPECT_TRUE(cells.contains(S("Hotellstatistikk")));
        // The sheet puts texts that print close together in one cell: a group's post and name
        // share one unless the columns of the sheet part them.
        for (const auto& [post, name] : names) {
            const QRegularExpression postAndName(S("(^|\\s)%1 %2($|\\s)").arg(post, QRegularExpression::escape(name)));
            EXPECT_TRUE(cells.contains(name) || !cells.filter(postAndName).isEmpty()) << name.toStdString() << ": " << cells.filter(name).join(S("|")).toStdString();
        }
    }
}

TEST_F(TNationalStatisticFormsNOSETest, NorwaysLodgingTurnoverIsRoundedHalvesToEven)
{
    const QDate month = DemoMonths().front();
    // The window's customer number for the hotel (-1 outside a chain) reads every hotel's.
    TStatestik* form = OpenFor(&TStatestik::rbNorway, month);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Preview(*form, S("norway-before-rounding")), nullptr);
    const int customer = form->FHotelCustomerNumber;
    const double lodging = Lodging(month, customer);
    ASSERT_GT(lodging, 0);
    // One posting moved so that the month's turnover ends in half a krone after an even number
    // (the turnover is the posted sum without its sign).
    const double target = std::floor(lodging / 2) * 2 + 2.5;
    const TDbResultSet posting =
        Query(S("SELECT MIN(t.TransactionNumber), SUM(t.PriceOverwrite * (CASE t.Debit WHEN 1 THEN 1 ELSE -1 END)) ") + S(LodgingPostings),
              LodgingParams(month, customer));
    ASSERT_FALSE(posting.Value(0, 0).IsNull());
    const int transaction = int(posting.Value(0, 0).AsInteger());
    const double signedSum = posting.Value(0, 1).AsFloat();
    const bool debit = QueryInt(S("SELECT CASE Debit WHEN 1 THEN 1 ELSE 0 END FROM Transactions WHERE TransactionNumber = :N"),
                                {{S("N"), transaction}}) == 1;
    const double change = (signedSum < 0 ? -target : target) - signedSum;
    Execute(S("UPDATE Transactions SET PriceOverwrite = PriceOverwrite + :D WHERE TransactionNumber = :N"),
            {{S("D"), debit ? change : -change}, {S("N"), transaction}});
    ASSERT_NEAR(Lodging(month, customer), target, 1e-6);
    form = OpenFor(&TStatestik::rbNorway, month);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Preview(*form, S("norway-rounding")), nullptr);
    const TppLabel* lodgingLabel = TStatestik::LayoutLabel(form->ppReportNO(), S("ppLblLogi"));
    ASSERT_NE(lodgingLabel, nullptr);
    EXPECT_EQ(lodgingLabel->Caption(), FormatFloat(TStatestik::NorwayNumberFormat(), target - 0.5));
}

TEST_F(TNationalStatisticFormsNOSETest, DaysOpenPerMonthFollowTheHotelsSeason)
{
    const struct {
        const char* Opening;
        const char* Closing;
        QStringList Days;
    } cases[] = {
        {"", "", {S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("1")}},
        {"2020-04-01", "2020-10-31", {S("0"), S("0"), S("0"), S("30"), S("31"), S("30"), S("31"), S("31"), S("30"), S("31"), S("0"), S("0")}},
        {"2020-11-01", "2020-03-31", {S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0"), S("0")}},
        // An opening on 29 February counts from the 28th in a year without one.
        {"2024-02-29", "2024-12-31", {S("0"), S("1"), S("31"), S("30"), S("31"), S("30"), S("31"), S("31"), S("30"), S("31"), S("30"), S("31")}},
    };
    const QDate month(2025, 3, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Opening);
        for (const auto& [setting, day] : {std::pair{TSetting::hsDateOpening, c.Opening}, std::pair{TSetting::hsDateClosing, c.Closing}}) {
            const QDate date = QDate::fromString(S(day), Qt::ISODate);
            for (const int customer : {0, HotelCustomer()})
                ASSERT_TRUE(THotelSetupTX::SetSettingDateTime(setting, date.isValid() ? DateTimeFromQDate(date) : TDateTime(0), customer));
        }
        TStatestik* form = OpenFor(&TStatestik::rbNorway, month);
        ASSERT_NE(form, nullptr);
        const TppPages* pages = Preview(*form, S("norway-open-%1").arg(S(c.Opening).isEmpty() ? S("none") : S(c.Opening)));
        ASSERT_NE(pages, nullptr);
        ASSERT_FALSE(pages->empty());
        QStringList days;
        for (const TLine& l : Lines(pages->at(0)))
            if (l.Texts().value(0) == S("Dager åpent") && days.isEmpty())
                days = l.Texts().mid(1);
        EXPECT_EQ(days, c.Days);
    }
}

TEST_F(TNationalStatisticFormsNOSETest, SwedenPrintsTheNightsGridTheDailySheetAndTheTargetGroupsOfTheMonth)
{
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        TStatestik* form = OpenFor(&TStatestik::rbSweden, month);
        ASSERT_NE(form, nullptr);
        form->rbPurposeCodes->setChecked(true);
        const TppPages* pages = Preview(*form, S("sweden-%1").arg(month.toString(S("yyyy-MM"))));
        ASSERT_NE(pages, nullptr);
        ASSERT_GT(pages->size(), 3u);

        // The nights grid: per page, its columns by the codes' places and its rows by the days'.
        const TDbResultSet groups =
            Query(S("SELECT GroupNumber, GroupCode FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupSortNumber, GroupCode"));
        QStringList codes;
        std::map<std::pair<int, QString>, int> cells;   // (day, code) -> nights
        std::map<int, int> dayTotals;
        QStringList rowCaptions, expectedRows;
        for (int day = 1; day <= 31; ++day)
            expectedRows << QString::number(day).rightJustified(2, QLatin1Char('0'));
        expectedRows << S("Total");
        for (const TppPage& page : *pages) {
            const std::vector<TLine> lines = Lines(page);
            if (lines.size() < 3 || lines[0].Runs.empty() || lines[0].Runs[0]->Text != S("Övernattande"))
                continue;
            // Every block has the rows 01 to 31 and the total row.
            rowCaptions.clear();
            for (size_t i = 2; i < lines.size(); ++i)
                rowCaptions << lines[i].Runs[0]->Text;
            EXPECT_EQ(rowCaptions, expectedRows);
            std::map<int, QString> codeAt;   // left edge in hundredths of a millimetre -> code
            for (const TppTextRun* r : lines[1].Runs) {
                codeAt[int(std::lround(r->Box.left() * 100))] = r->Text;
                if (r->Text != S("Total"))
                    codes << r->Text;
            }
            for (size_t i = 2; i < lines.size(); ++i) {
                const int day = lines[i].Runs[0]->Text.toInt();
                for (size_t j = 1; j < lines[i].Runs.size(); ++j) {
                    const TppTextRun* r = lines[i].Runs[j];
                    const QString code = codeAt[int(std::lround(r->Box.left() * 100))];
                    if (lines[i].Runs[0]->Text == S("Total"))
                        continue;
                    if (code == S("Total"))
                        dayTotals[day] = r->Text.toInt();
                    else
                        cells[{day, code}] += r->Text.toInt();
                }
            }
        }
        // A column per group in sort order (after one for guests counted before any group).
        QStringList expectedCodes;
        for (int i = 0; i < groups.RowCount(); ++i)
            expectedCodes << groups.Value(i, 1).AsString();
        if (!codes.isEmpty() && codes.size() == expectedCodes.size() + 1)
            codes.removeFirst();
        EXPECT_EQ(codes, expectedCodes);
        // Each day: the nights of each group; the day's total takes the guests without one.
        const int days = month.daysInMonth();
        for (int day = 1; day <= days; ++day) {
            const QDate night(month.year(), month.month(), day);
            const std::map<int, int> byGroup = NightByKey(night, GroupKey, PersonsValue, false);
            EXPECT_EQ(dayTotals[day], Sum(byGroup)) << day;
            if (byGroup.count(0))
                continue;
            for (int i = 0; i < groups.RowCount(); ++i) {
                const int group = int(groups.Value(i, 0).AsInteger());
                const std::pair<int, QString> cell(day, groups.Value(i, 1).AsString());
                EXPECT_EQ(cells[cell], byGroup.count(group) ? byGroup.at(group) : 0)
                    << day << " " << groups.Value(i, 1).AsString().toStdString();
            }
        }

        // The daily sheet: Swedish and foreign arrivals and the rooms per day.
        std::map<int, QStringList> daily;
        for (const TppPage& page : *pages) {
            if (page.FindTexts(S("Utlänninger")).empty())
                continue;
            for (const TLine& l : Lines(page)) {
                const QStringList t = l.Texts();
                bool isDay = false;
                const int day = t.value(0).toInt(&isDay);
                // A day without guests has a row without values.
                if (isDay && t.size() == 4)
                    daily[day] = t.mid(1);
                else if (isDay && t.size() == 1)
                    daily[day] = QStringList{S("0"), S("0"), S("0")};
            }
        }
        ASSERT_EQ(int(daily.size()), 31) << pages->back().Texts().join(S("|")).toStdString();
        for (int day = 1; day <= days; ++day) {
            const QDate night(month.year(), month.month(), day);
            const std::map<int, int> arrivals = NightByKey(night, HomeKey, PersonsValue, true, HomeCountry());
            const int rooms = Sum(NightByKey(night, GroupKey, RoomsValue, false));
            EXPECT_EQ(daily[day], (QStringList{QString::number(arrivals.count(1) ? arrivals.at(1) : 0),
                                               QString::number(arrivals.count(0) ? arrivals.at(0) : 0), QString::number(rooms)}))
                << day;
        }

        // The target-group grid is captioned by the checked split toggle.
        bool captioned = false;
        for (const TppPage& page : *pages) {
            const std::vector<TLine> lines = Lines(page);
            for (const TLine& l : lines)
                if (l.Texts().value(0) == S("Målgrupp") && !captioned)
                    captioned = l.Texts() == QStringList{S("Målgrupp"), form->rbPurposeCodes->text()};
        }
        EXPECT_TRUE(captioned);

        // The PDF and the spreadsheet carry the grid's codes and the daily totals.
        const QString pdf = Flat(PdfText(*form, "sweden"));
        EXPECT_TRUE(pdf.contains(S("Övernattande Land")));
        for (const QString& code : expectedCodes.mid(0, 5))
            EXPECT_TRUE(pdf.contains(S(" ") + code + S(" "))) << code.toStdString();
        const QStringList sheet = SheetOf(*pages, "sweden").split(QLatin1Char('\n'));
        EXPECT_TRUE(sheet.contains(S("Övernattningsrapport")));
        EXPECT_TRUE(sheet.contains(S("Utlänninger")));
    }
}

TEST_F(TNationalStatisticFormsNOSETest, SwedenNamesTheDeadlineMonthRoundsTheRevenueAndKeepsTheGridsOwnCaption)
{
    // A December report is due by the 7th of January.
    TStatestik* form = OpenFor(&TStatestik::rbSweden, QDate(2025, 12, 1));
    ASSERT_NE(form, nullptr);
    QButtonGroup* split = form->rbPurposeCodes->group();
    ASSERT_NE(split, nullptr);
    split->setExclusive(false);
    for (QRadioButton* toggle : {form->rbPurposeCodes, form->rbGuestType, form->rbSegments, form->rbPointOfSale})
        toggle->setChecked(false);
    const TppPages* pages = Preview(*form, S("sweden-december"));
    ASSERT_NE(pages, nullptr);
    ASSERT_FALSE(pages->empty());
    const QString january = FormatDateTime(S("mmmm"), DateTimeFromQDate(QDate(2026, 1, 1)));
    QStringList deadline;
    for (const TLine& l : Lines(pages->at(0)))
        if (l.Texts().contains(S("Blanketten skickas in senast den")))
            deadline = l.Texts();
    EXPECT_TRUE(deadline.contains(january)) << deadline.join(S("|")).toStdString();
    EXPECT_EQ(TStatestik::SwedishDueMonth(QDate(2025, 11, 1)), FormatDateTime(S("mmmm"), DateTimeFromQDate(QDate(2025, 12, 1))));
    // With no split toggle on, the target-group grid keeps its own column caption.
    QStringList caption;
    for (const TppPage& page : *pages)
        for (const TLine& l : Lines(page))
            if (l.Texts().value(0) == S("Målgrupp"))
                caption = l.Texts();
    const QStringList ownCaption{S("Målgrupp"), S("Type")};
    EXPECT_EQ(caption, ownCaption);

    // The revenue in thousands of kronor, halves to even.
    const struct {
        int Kronor;
        const char* Printed;
    } revenues[] = {{1500, "2"}, {2500, "2"}, {3500, "4"}, {1499, "1"}, {0, "0"}};
    for (const auto& r : revenues) {
        form->FTotalPrice = r.Kronor;
        QString text;
        form->ppTotalIndtagtGetText(text);
        EXPECT_EQ(text, S(r.Printed)) << r.Kronor;
    }
}

}   // namespace
