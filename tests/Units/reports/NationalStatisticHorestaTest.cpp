// The Danish hotel association's report of the statistics window, for its Copenhagen and
// provincial banks, on the demo chain with the national statistics codes and a central office
// (so that the window reports the hotel's own turnover): the segment prices as a table; the
// association's file written after the Excel output and Yes, read back by Python's csv in
// Windows-1252 with CR LF; its saving (the dialog replaced here) and mailing (the mail
// module's hand-over caught, the desktop mail program a recording fake); the printed layout
// previewed, checked, sent to PDF and exported to a spreadsheet. Every figure is compared
// with plain selects over the month's guests and MISTableView.
#include "tests/Units/reports/GuestDataFileTestSupport.h"
#include "tests/Units/reports/NationalStatisticFormTestSupport.h"
#include "tests/support/FakeDesktopMail.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/mail/MailModuleHandOver.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
using NationalStatisticPlainCounts::Day8;

const char* const Recipient = "kb@horesta.example";
// The demo's turnover groups: lodging, food and beverage, conference, other revenue.
const char* const AccomGroups = "1";
const char* const BreakfastGroups = "2";
const char* const RestaurantGroups = "2";
const char* const ConferenceGroups = "3";
const char* const OtherGroups = "4";
// The header's nationality columns.
constexpr int NationalityColumns = 55;
constexpr int ProvincialFields = 25;

// The turnover of the groups of one hotel and period by a plain select (provision wares left
// out, as the setting has it), by the purpose code's sort number (0 without one) or in all.
QString TurnoverSql(const QString& AGroups, bool ABySort)
{
    return S("SELECT %1SUM(ISNULL(v.ActualPriceExPackageExVat, 0) + ISNULL(v.ActualOnlyPackageExVat, 0) + "
             "ISNULL(v.BookedPriceExPackageExVat, 0) + ISNULL(v.BookedOnlyPackageExVat, 0)) "
             "FROM MISTableView v JOIN Accounts a ON a.AccountNumber = v.AccountNumber "
             "LEFT JOIN Reservations r ON r.ReferenceNumber = v.ReferenceNumber AND r.GuestNumber = v.GuestNumber "
             "LEFT JOIN PurposeCodes p ON p.PurposeCodeNumber = r.PurposeCode "
             "WHERE a.TurnoverGroupNumber IN (%2) AND v.HotelCustomerNumber = :C AND v.DateStamp >= :F AND v.DateStamp <= :T "
             "AND ISNULL(v.WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) %3")
        .arg(ABySort ? S("ISNULL(p.SortNumber, 0), ") : QString(), AGroups, ABySort ? S("GROUP BY ISNULL(p.SortNumber, 0)") : QString());
}

// A money text of the file or the layout as a number: the thousands separator taken out.
double MoneyValue(const QString& AText)
{
    QString digits = AText;
    digits.remove(FormatSettings().ThousandSeparator);
    bool ok = false;
    const double value = digits.toDouble(&ok);
    EXPECT_TRUE(ok) << AText.toStdString();
    return value;
}

QByteArray Bytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TNationalStatisticHorestaTest : public TNationalStatisticFormTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        FTmpDir = std::make_unique<TScopedEnv>("TMPDIR", Temp.path());
        FRecipient = std::make_unique<TScopedEnv>("VELKADO_HORESTA_MAIL_ADDRESS", Recipient);
        TFileCL::ResetCache();
        TNationalStatisticFormTest::SetUp();
        if (HasFatalFailure())
            return;
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::ReportsMain);
        SetSetting(TSetting::hsCentralBookingType, QString::number(int(TCentralOfficeType::cotMPMS)));
        SetSetting(TSetting::hsExportFileLocation, Folder.path());
        FSeparator = FormatSettings().ThousandSeparator;
        FormatSettings().ThousandSeparator = QLatin1Char('.');
        TStatestik::SetSaveDialog([this](QWidget*, const ReportFormParts::TSaveRequest& ARequest) {
            Requests << ARequest;
            return SaveAs;
        });
        SaveAs = Folder.filePath(S("horesta.csv"));
    }
    void TearDown() override
    {
        TStatestik::SetSaveDialog({});
        MailModuleHandOver::SetHandler({});
        FormatSettings().ThousandSeparator = FSeparator;
        Main.reset();
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::ReportsMain);
        TNationalStatisticFormTest::TearDown();
        FRecipient.reset();
        FTmpDir.reset();
        TFileCL::ResetCache();
    }

    int HotelCustomer() const
    {
        return QueryInt(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = :H AND LocalHotel = 1"), {{S("H"), Hotel}});
    }

    // The window on the month with the bank checked and the turnover groups of the demo.
    TStatestik* Window(QRadioButton* TStatestik::*ABank, const QDate& AMonth)
    {
        TStatestik* form = OpenFor(ABank, AMonth);
        if (!form)
            return nullptr;
        const std::pair<TCheckListBox*, const char*> lists[] = {{form->clbTurnoverGrpAccom, AccomGroups},
                                                                {form->clbTurnoverGrpBreakfast, BreakfastGroups},
                                                                {form->clbTurnoverGrpRest, RestaurantGroups},
                                                                {form->clbTurnoverGrpConf, ConferenceGroups},
                                                                {form->clbTurnoverGrpOther, OtherGroups}};
        for (const auto& [list, groups] : lists)
            ReportFormParts::CheckObjects(*list, S(groups));
        return form;
    }

    // The mail module takes the mails (hsMAPIType 2): their fields and attachments' bytes.
    struct THandedMail {
        TVelkadoMailCommunicationParams Params;
        QList<QByteArray> Files;
    };
    void CatchHandOver()
    {
        SetSetting(TSetting::hsMAPIType, S("2"));
        MailModuleHandOver::SetHandler([this](QWidget*, const TVelkadoMailCommunicationParams& AParams) {
            THandedMail mail{AParams, {}};
            for (const QString& file : AParams.AttachmentFilenames.split(u',', Qt::SkipEmptyParts))
                mail.Files << Bytes(file);
            Handed << mail;
            return true;
        });
    }

    // The Excel output with Yes to the association's question: the file saved and mailed.
    void MailThroughExcel(TStatestik& AForm)
    {
        Asked = 0;
        TStatestik::SetQuestion([this](QWidget*, const QString& AText) {
            ++Asked;
            EXPECT_EQ(AText, S("Do you want to mail report to Horesta?"));
            return true;
        });
        AForm.Excel();
        EXPECT_EQ(Asked, 1);
    }

    // The month's plain counts: rooms and persons per night, rooms by the window's purpose
    // positions (a code outside them counts in the first), arrivals, weekday and weekend
    // guests (Friday to Sunday the weekend).
    struct TMonth {
        std::map<QDate, int> Rooms, Persons;
        std::vector<int> ByPosition;
        int TotalRooms = 0, Nights = 0, WeekDay = 0, WeekEnd = 0;
    };
    TMonth Counts(const QDate& AMonth, const std::vector<int>& APurposes) const
    {
        using namespace NationalStatisticPlainCounts;
        TMonth m;
        m.ByPosition.assign(APurposes.size(), 0);
        const QDate last = AMonth.addMonths(1).addDays(-1);
        for (QDate d = AMonth; d <= last; d = d.addDays(1)) {
            const TDbResultSet rows = Query(NightByPurpose(), {{S("H"), Hotel}, {S("X"), 0}, {S("F"), Day8(AMonth)}, {S("T"), Day8(last)},
                                                              {S("D"), Day8(d)}});
            for (int i = 0; i < rows.RowCount(); ++i) {
                const int purpose = rows.Value(i, 0).AsInteger(), persons = rows.Value(i, 1).AsInteger(), rooms = rows.Value(i, 2).AsInteger();
                m.Rooms[d] += rooms;
                m.Persons[d] += persons;
                m.TotalRooms += rooms;
                m.Nights += persons;
                const auto at = std::find(APurposes.begin(), APurposes.end(), purpose);
                m.ByPosition[at == APurposes.end() ? 0 : std::size_t(at - APurposes.begin())] += rooms;
                (d.dayOfWeek() >= 5 ? m.WeekEnd : m.WeekDay) += persons;
            }
        }
        return m;
    }
    // The active purpose codes in their order: Copenhagen's seven positions, the provinces'
    // five parents.
    std::vector<int> Purposes(bool ACopenhagen) const
    {
        const TDbResultSet r = Query(S("SELECT PurposeCodeNumber FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0 %1 "
                                       "ORDER BY SortNumber, PurposeCodeNumber")
                                         .arg(ACopenhagen ? QString() : S("AND ISNULL(ParentPurposeCodeNumber, 0) = 0")));
        std::vector<int> codes;
        for (int i = 0; i < r.RowCount() && int(codes.size()) < (ACopenhagen ? 7 : 5); ++i)
            codes.push_back(r.Value(i, 0).AsInteger());
        return codes;
    }
    double Turnover(const char* AGroups, const QDate& AMonth) const
    {
        const TDbResultSet r = Query(TurnoverSql(S(AGroups), false), Period(AMonth));
        return r.RowCount() ? r.Value(0, 0).AsFloat() : 0;
    }
    std::map<int, double> TurnoverBySort(const char* AGroups, const QDate& AMonth) const
    {
        const TDbResultSet r = Query(TurnoverSql(S(AGroups), true), Period(AMonth));
        std::map<int, double> bySort;
        for (int i = 0; i < r.RowCount(); ++i)
            bySort[r.Value(i, 0).AsInteger()] += r.Value(i, 1).AsFloat();
        return bySort;
    }
    // Lodging turnover per day.
    std::map<QDate, double> TurnoverByDay(const QDate& AMonth) const
    {
        const TDbResultSet r = Query(S("SELECT v.DateStamp, SUM(ISNULL(v.ActualPriceExPackageExVat, 0) + ISNULL(v.ActualOnlyPackageExVat, 0) + "
                                       "ISNULL(v.BookedPriceExPackageExVat, 0) + ISNULL(v.BookedOnlyPackageExVat, 0)) "
                                       "FROM MISTableView v JOIN Accounts a ON a.AccountNumber = v.AccountNumber "
                                       "WHERE a.TurnoverGroupNumber IN (%1) AND v.HotelCustomerNumber = :C AND v.DateStamp >= :F "
                                       "AND v.DateStamp <= :T AND ISNULL(v.WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) "
                                       "GROUP BY v.DateStamp")
                                         .arg(S(AccomGroups)),
                                     Period(AMonth));
        std::map<QDate, double> byDay;
        for (int i = 0; i < r.RowCount(); ++i)
            byDay[QDate::fromString(r.Value(i, 0).AsString().left(8), S("yyyyMMdd"))] += r.Value(i, 1).AsFloat();
        return byDay;
    }
    TDbParams Period(const QDate& AMonth) const
    {
        return {{S("C"), HotelCustomer()}, {S("F"), Day8(AMonth)}, {S("T"), Day8(AMonth.addMonths(1).addDays(-1))}};
    }
    // Guest nights per country group of the first grouping, in its order, by the plain select.
    std::vector<std::pair<QString, int>> GroupNights(const QDate& AMonth) const
    {
        const TDbResultSet groups =
            Query(S("SELECT GroupNumber, GroupName FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupSortNumber"));
        std::map<int, int> nights;
        const QDate last = AMonth.addMonths(1).addDays(-1);
        for (QDate d = AMonth; d <= last; d = d.addDays(1))
            for (const auto& [group, persons] : PersonsByGroup(d, false))
                nights[group] += persons;
        std::vector<std::pair<QString, int>> out;
        int unknown = 0;
        for (const auto& [group, persons] : nights) {
            bool known = false;
            for (int i = 0; i < groups.RowCount(); ++i)
                known = known || groups.Value(i, 0).AsInteger() == group;
            if (!known)
                unknown += persons;
        }
        for (int i = 0; i < groups.RowCount(); ++i) {
            const int number = groups.Value(i, 0).AsInteger();
            // A guest of no group of the first grouping counts in the first group's line.
            out.emplace_back(groups.Value(i, 1).AsString(), (nights.count(number) ? nights[number] : 0) + (i == 0 ? unknown : 0));
        }
        return out;
    }

    QTemporaryDir Temp;
    std::unique_ptr<TScopedEnv> FTmpDir, FRecipient;
    QChar FSeparator;
    QString SaveAs;
    QList<ReportFormParts::TSaveRequest> Requests;
    QList<THandedMail> Handed;
    int Asked = 0;
};

// A turnover table of sort numbers and accommodation turnover.
std::unique_ptr<TClientDataSet> Table(const std::vector<std::pair<int, double>>& ARows)
{
    std::unique_ptr<TClientDataSet> t = TStatestik::NewHorestaTurnoverTable();
    for (const auto& [sort, logi] : ARows) {
        t->Append();
        t->FieldByName(S("SortNumber"))->SetAsInteger(sort);
        t->FieldByName(S("LogiPrice"))->SetAsCurrency(Currency(logi));
        t->FieldByName(S("BreakfastPrice"))->SetAsCurrency(Currency(999999));
        t->Post();
    }
    return t;
}

TEST(THorestaPricesTest, EachSegmentsPriceIsItsTurnoverPerRoomAndZeroWithoutRooms)
{
    const struct {
        const char* Case;
        std::vector<int> Rooms;
        bool Copenhagen;
        std::vector<std::pair<int, double>> Turnover;
        // Segment prices of sort numbers 1, 2, 4, 5; Business Group, Konference, MICE, unknown.
        std::array<double, 4> Segments;
        double BusinessGroup, Konference, MICE, Unknown;
    } cases[] = {
        {"prices per room", {10, 4, 5, 2, 8}, false, {{1, 10000}, {2, 3000}, {3, 2500}, {4, 1000}, {5, 800}},
         {1000, 750, 500, 100}, 500, 0, 0, 0},
        {"turnover without rooms gives 0", {0, 4, 0, 0, 0}, false, {{1, 5000}, {2, 1000}, {4, 700}}, {0, 250, 0, 0}, 0, 0, 0, 0},
        {"the unknown segment gives its whole turnover", {1, 1, 1, 1, 1}, false, {{0, 1234.5}}, {0, 0, 0, 0}, 0, 0, 0, 1234.5},
        {"Konference and MICE without Business Group rooms", {3, 3, 0, 3, 3, 0, 0}, true, {{6, 4000}, {7, 6000}},
         {0, 0, 0, 0}, 0, 0, 0, 0},
        {"Copenhagen's Business Group counts its sub-segments", {1, 1, 2, 1, 1, 3, 5}, true, {{3, 1000}, {6, 3000}, {7, 6000}},
         {0, 0, 0, 0}, 1000, 1000, 1200, 0},
        {"the provinces' Business Group is position 2 alone", {1, 1, 2, 1, 1}, false, {{3, 1000}, {6, 3000}, {7, 6000}},
         {0, 0, 0, 0}, 5000, 0, 0, 0},
        {"other sort numbers are ignored, halves rounded to even at the currency's unit", {2, 2, 1, 1, 1}, false,
         {{1, 0.0005}, {2, 0.0015}, {8, 99999}, {9, 1}}, {0.0002, 0.0008, 0, 0}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        std::unique_ptr<TClientDataSet> table = Table(c.Turnover);
        const TStatestik::THorestaPrices p = TStatestik::HorestaPrices(c.Rooms, c.Copenhagen, *table);
        const int sorts[] = {1, 2, 4, 5};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.Segment.at(std::size_t(sorts[i])), Currency(c.Segments.at(std::size_t(i)))) << sorts[i];
        EXPECT_EQ(p.BusinessGroup, Currency(c.BusinessGroup));
        EXPECT_EQ(p.Konference, Currency(c.Konference));
        EXPECT_EQ(p.MICE, Currency(c.MICE));
        EXPECT_EQ(p.Unknown, Currency(c.Unknown));
    }
}

TEST(THorestaPricesTest, MoneyHasTheThousandsSeparatorAndAFieldWithASeparatorIsQuoted)
{
    const QChar separator = FormatSettings().ThousandSeparator;
    FormatSettings().ThousandSeparator = QLatin1Char('.');
    const std::pair<double, const char*> money[] = {{1234, "1.234"}, {0, "0"}, {999, "999"}, {1234567.2, "1.234.567"}, {-4321, "-4.321"}};
    for (const auto& [value, text] : money)
        EXPECT_EQ(TStatestik::HorestaMoney(Currency(value)), S(text)) << value;
    FormatSettings().ThousandSeparator = separator;
    const std::pair<const char*, const char*> fields[] = {
        {"Sø; Strand", "\"Sø; Strand\""}, {"A \"B\"; C", "\"A \"\"B\"\"; C\""}, {"Hotel \"Nord\"", "Hotel \"Nord\""}, {"", ""}};
    for (const auto& [value, text] : fields)
        EXPECT_EQ(TStatestik::HorestaField(S(value)), S(text)) << value;
}

TEST_F(TNationalStatisticHorestaTest, CopenhagensFileHasTheDayColumnsNationalitiesAndThePlainFigures)
{
    CatchHandOver();
    // April: a month of 30 days.
    const QDate month(2025, 4, 1);
    const int customer = HotelCustomer();
    ASSERT_GT(customer, 0);
    TStatestik* form = Window(&TStatestik::rbHorestaCph, month);
    ASSERT_NE(form, nullptr);
    MailThroughExcel(*form);

    // The dialog's proposal.
    ASSERT_EQ(Requests.size(), 1);
    EXPECT_EQ(Requests[0].DefaultSuffix, S("csv"));
    EXPECT_EQ(Requests[0].Folder, Folder.path());
    EXPECT_EQ(Requests[0].FileName,
              QDate::currentDate().toString(S("yyyy-MM-dd")) + S("-") + TStatestik::GetHotelNameString(form->rcblHotel) + S(".csv"));

    const QList<QStringList> lines = ReadStatisticsFile(SaveAs);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringList{S("Stamoplysninger")});
    EXPECT_EQ(lines[1].size(), 17);
    EXPECT_EQ(lines[2].size(), 17);
    // Three empty lines, then "Data".
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(lines[i].isEmpty() || lines[i] == QStringList{QString()}) << i;
    EXPECT_EQ(lines[6], QStringList{S("Data")});
    const QStringList header = lines[7], data = lines[8];
    // 30 days of rooms and of prices, numbered 1 to 30, the 55 nationalities, the closing
    // separator (an empty last field).
    for (int day = 1; day <= 30; ++day) {
        EXPECT_EQ(header.count(S("Dag %1 - Antal solgte værelser").arg(day)), 1) << day;
        EXPECT_EQ(header.count(S("Dag %1 - Værelsespris ekskl. moms og morgenmad").arg(day)), 1) << day;
    }
    EXPECT_EQ(header.filter(QRegularExpression(S("^Dag 31 "))).size(), 0);
    EXPECT_EQ(header.filter(QRegularExpression(S("Gæster$"))).size(), NationalityColumns + 2);   // with weekday and weekend
    EXPECT_EQ(header.last(), QString());
    const QByteArray raw = Bytes(SaveAs);
    EXPECT_TRUE(raw.contains(S("Konference- og banketomsætning ekskl. moms;\r\n").toLatin1()));

    // The data line against the plain counts.
    const std::vector<int> purposes = Purposes(true);
    const TMonth m = Counts(month, purposes);
    ASSERT_GT(m.TotalRooms, 0);
    const int dayRows = form->FclDay->RecordCount();
    EXPECT_EQ(dayRows, 30);
    ASSERT_GE(data.size(), 5 + 2 * dayRows + 20);
    EXPECT_EQ(data[1].toInt(), m.TotalRooms);
    const double logi = Turnover(AccomGroups, month);
    ASSERT_GT(logi, 0);
    EXPECT_LE(std::abs(MoneyValue(data[2]) - logi / m.TotalRooms), 0.5) << data[2].toStdString();
    EXPECT_EQ(data[3], QString());
    EXPECT_EQ(data[4], QString());
    const std::map<QDate, double> logiByDay = TurnoverByDay(month);
    for (int day = 0; day < dayRows; ++day) {
        const QDate d = month.addDays(day);
        const int rooms = m.Rooms.count(d) ? m.Rooms.at(d) : 0;
        EXPECT_EQ(data[5 + day].toInt(), rooms) << day;
        const double perRoom = rooms > 0 && logiByDay.count(d) ? logiByDay.at(d) / rooms : 0;
        EXPECT_LE(std::abs(data[5 + dayRows + day].toInt() - perRoom), 0.5) << day;
        EXPECT_FALSE(data[5 + dayRows + day].contains(FormatSettings().ThousandSeparator)) << day;
    }
    int at = 5 + 2 * dayRows;
    const int businessGroupRooms = m.ByPosition[2] + m.ByPosition[5] + m.ByPosition[6];
    EXPECT_EQ(data.mid(at, 6), (QStringList{QString::number(m.ByPosition[0]), QString::number(m.ByPosition[1]),
                                            QString::number(businessGroupRooms), QString::number(m.ByPosition[3]),
                                            QString::number(m.ByPosition[4]), S("0")}));
    const std::map<int, double> bySort = TurnoverBySort(AccomGroups, month);
    const auto sortTurnover = [&bySort](int ASort) { return bySort.count(ASort) ? bySort.at(ASort) : 0.0; };
    const auto price = [&](int ASort, int ARooms) { return ARooms ? sortTurnover(ASort) / ARooms : 0.0; };
    const double expectedPrices[] = {price(1, m.ByPosition[0]), price(2, m.ByPosition[1]),
                                     businessGroupRooms ? (sortTurnover(3) + sortTurnover(6) + sortTurnover(7)) / businessGroupRooms : 0,
                                     price(4, m.ByPosition[3]), price(5, m.ByPosition[4]), sortTurnover(0)};
    for (int i = 0; i < 6; ++i)
        EXPECT_LE(std::abs(MoneyValue(data[at + 6 + i]) - expectedPrices[i]), 0.5) << i << " " << data[at + 6 + i].toStdString();
    at += 12;
    EXPECT_EQ(data[at].toInt(), m.ByPosition[5]);
    EXPECT_EQ(data[at + 1].toInt(), m.ByPosition[6]);
    EXPECT_LE(std::abs(MoneyValue(data[at + 2]) - price(6, m.ByPosition[5])), 0.5);
    EXPECT_LE(std::abs(MoneyValue(data[at + 3]) - price(7, m.ByPosition[6])), 0.5);
    at += 4;
    EXPECT_EQ(data[at].toInt(), m.Nights);
    EXPECT_EQ(data[at + 2].toInt(), m.WeekDay);
    EXPECT_EQ(data[at + 3].toInt(), m.WeekEnd);
    at += 4;
    const std::vector<std::pair<QString, int>> groups = GroupNights(month);
    ASSERT_EQ(data.size(), at + int(groups.size()) + 3);
    for (std::size_t g = 0; g < groups.size(); ++g)
        EXPECT_EQ(data[at + int(g)].toInt(), groups[g].second) << groups[g].first.toStdString();
    at += int(groups.size());
    EXPECT_LE(std::abs(MoneyValue(data[at]) - Turnover(RestaurantGroups, month)), 0.5);
    EXPECT_LE(std::abs(MoneyValue(data[at + 1]) - Turnover(BreakfastGroups, month)), 0.5);
    EXPECT_LE(std::abs(MoneyValue(data[at + 2]) - Turnover(ConferenceGroups, month)), 0.5);

    // Mailed through the mail module, the file attached.
    ASSERT_EQ(Handed.size(), 1);
    const TVelkadoMailCommunicationParams& p = Handed[0].Params;
    const QString hotels = TStatestik::GetHotelNameString(form->rcblHotel);
    EXPECT_EQ(p.ToAddress, S(Recipient));
    EXPECT_EQ(p.Subject, S("Rapportering Horesta fra ") + hotels);
    EXPECT_EQ(p.Body, S("Rapportering Horesta - ") + hotels);
    EXPECT_EQ(p.FromName, Query(S("SELECT LASTNAME FROM Customer WHERE CustomerNumber = :C"), {{S("C"), customer}}).Value(0, 0).AsString());
    EXPECT_EQ(p.MailType, TMailType::mltReport);
    EXPECT_EQ(p.DeleteAttachmentFiles, 1);
    EXPECT_EQ(p.LoginHotelCustomerNumber, customer);
    ASSERT_EQ(Handed[0].Files.size(), 1);
    EXPECT_EQ(Handed[0].Files[0], raw);
}

TEST_F(TNationalStatisticHorestaTest, TheProvincialFileHasTwentyFiveFieldsAndAHotelNameWithASeparatorIsOneField)
{
    CatchHandOver();
    const int customer = HotelCustomer();
    Execute(S("UPDATE Customer SET LASTNAME = :N, ADDRESS1 = 'Strandvejen 1' WHERE CustomerNumber = :C"),
            {{S("N"), S("Sø; Strand")}, {S("C"), customer}});
    TCustomerFX::ResetSharedHotels();
    for (const QDate& month : DemoMonths()) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        Handed.clear();
        TStatestik* form = Window(&TStatestik::rbHorestaProvins, month);
        ASSERT_NE(form, nullptr);
        MailThroughExcel(*form);
        const QList<QStringList> lines = ReadStatisticsFile(SaveAs);
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[3].join(QString()), QString());
        EXPECT_EQ(lines[4].join(QString()), QString());
        EXPECT_EQ(lines[5], QStringList{S("Data")});
        ASSERT_EQ(lines[6].size(), ProvincialFields);
        const QStringList base = lines[2], data = lines[7];
        ASSERT_EQ(base.size(), 17);
        ASSERT_EQ(data.size(), ProvincialFields);
        // The hotel's name whole; no other field quoted.
        EXPECT_EQ(base[1], S("Sø; Strand"));
        EXPECT_EQ(base[2], S("Strandvejen 1"));
        EXPECT_EQ(data[0], S("Sø; Strand"));
        for (const QByteArray& line : Bytes(SaveAs).split('\n'))
            if (line.contains("Strand"))
                EXPECT_EQ(line.count('"'), 2) << line.toStdString();
        EXPECT_EQ(base[16], month.toString(S("yyyyMM")));
        EXPECT_EQ(base[11].toInt(), form->FNoRooms);

        const std::vector<int> purposes = Purposes(false);
        const TMonth m = Counts(month, purposes);
        EXPECT_EQ(data[1].toInt(), m.TotalRooms);
        EXPECT_EQ(data[10], S("0"));
        EXPECT_EQ(data[17].toInt(), m.Nights);
        const double logi = Turnover(AccomGroups, month), breakfast = Turnover(BreakfastGroups, month),
                     restaurant = Turnover(RestaurantGroups, month), conference = Turnover(ConferenceGroups, month),
                     other = Turnover(OtherGroups, month);
        if (m.TotalRooms >= 1)
            EXPECT_LE(std::abs(MoneyValue(data[2]) - logi / m.TotalRooms), 0.5);
        else
            EXPECT_EQ(data[2], S("0"));
        const double totals[] = {logi, breakfast, restaurant, conference, other, logi + breakfast + restaurant + conference + other};
        for (int i = 0; i < 6; ++i)
            EXPECT_LE(std::abs(MoneyValue(data[19 + i]) - totals[i]), 0.5) << i << " " << data[19 + i].toStdString();
        // Under Danish settings a thousand and more shows the separator.
        if (logi >= 1000)
            EXPECT_TRUE(data[19].contains(QLatin1Char('.'))) << data[19].toStdString();
        ASSERT_EQ(Handed.size(), 1);
        ASSERT_EQ(Handed[0].Files.size(), 1);
        EXPECT_EQ(Handed[0].Files[0], Bytes(SaveAs));
    }
    // A money figure of the month above a thousand shows the separator.
    EXPECT_GT(Turnover(AccomGroups, DemoMonths()[1]), 1000);
}

TEST_F(TNationalStatisticHorestaTest, ACancelledSaveMailsWithoutAttachmentAnUnwritableFileGoesToAPrivateTemporaryFile)
{
    CatchHandOver();
    const QDate month = DemoMonths()[1];
    // Cancelled: nothing written, the mail still goes, without a file.
    SaveAs.clear();
    TStatestik* form = Window(&TStatestik::rbHorestaProvins, month);
    ASSERT_NE(form, nullptr);
    MailThroughExcel(*form);
    EXPECT_TRUE(QDir(Folder.path()).entryList({S("*.csv")}, QDir::Files | QDir::Dirs).isEmpty());
    ASSERT_EQ(Handed.size(), 1);
    EXPECT_TRUE(Handed[0].Params.AttachmentFilenames.isEmpty());
    EXPECT_EQ(Handed[0].Params.ToAddress, S(Recipient));

    // The chosen name exists and cannot be written (a folder: the tests may run with every
    // right): it stays as it was, and the list goes to a temporary file of this user's
    // private folder, which is mailed.
    Handed.clear();
    SaveAs = Folder.filePath(S("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(SaveAs));
    MailThroughExcel(*form);
    EXPECT_TRUE(QFileInfo(SaveAs).isDir());
    EXPECT_TRUE(QDir(SaveAs).isEmpty());
    const QString privateFolder = TFileCL::PrivateTempPath();
    EXPECT_TRUE(privateFolder.startsWith(Temp.path())) << privateFolder.toStdString();
    const QStringList written = QDir(privateFolder).entryList({S("*.csv")}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(S(",")).toStdString();
    const QByteArray bytes = Bytes(QDir(privateFolder).filePath(written[0]));
    EXPECT_TRUE(bytes.startsWith("Stamoplysninger\r\n"));
    ASSERT_EQ(Handed.size(), 1);
    ASSERT_EQ(Handed[0].Files.size(), 1);
    EXPECT_EQ(Handed[0].Files[0], bytes);
    const QList<QStringList> lines = ReadStatisticsFile(QDir(privateFolder).filePath(written[0]));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[7].size(), ProvincialFields);
}

TEST_F(TNationalStatisticHorestaTest, AnotherMailTypeOpensTheMailSendersWindowWithTheFile)
{
    TFakeDesktopMail desktop;
    SetSetting(TSetting::hsMAPIType, S("0"));
    TStatestik* form = Window(&TStatestik::rbHorestaCph, DemoMonths()[0]);
    ASSERT_NE(form, nullptr);
    MailThroughExcel(*form);
    ASSERT_TRUE(desktop.Launched());
    const QStringList attached = desktop.Attached();
    ASSERT_EQ(attached.size(), 1);
    EXPECT_EQ(TFakeDesktopMail::ReadFile(attached[0]), Bytes(SaveAs));
    const QJsonObject mailto = TFakeDesktopMail::DecodedMailto(desktop.Mailto());
    EXPECT_EQ(mailto.value(S("to")).toArray().first().toString(), S(Recipient));
    EXPECT_EQ(mailto.value(S("subject")).toArray().first().toString(),
              S("Rapportering Horesta fra ") + TStatestik::GetHotelNameString(form->rcblHotel));
}

TEST_F(TNationalStatisticHorestaTest, TheLayoutPrintsEachBanksPartsWithThePlainFigures)
{
    // No mail question outside Excel and Mail.
    TStatestik::SetQuestion([this](QWidget*, const QString&) {
        ++Asked;
        return false;
    });
    const struct {
        QRadioButton* TStatestik::*Bank;
        const char* Name;
        bool Copenhagen;
    } banks[] = {{&TStatestik::rbHorestaCph, "horesta_cph", true}, {&TStatestik::rbHorestaProvins, "horesta_provins", false}};
    for (const auto& bank : banks) {
        for (const QDate& month : DemoMonths()) {
            SCOPED_TRACE(std::string(bank.Name) + " " + month.toString(Qt::ISODate).toStdString());
            TStatestik* form = Window(bank.Bank, month);
            ASSERT_NE(form, nullptr);
            Asked = 0;
            const bool shown = month == DemoMonths()[1];
            if (shown) {
                PreviewShot(*form, (std::string("national_statistic_") + bank.Name + "_form").c_str());
                const TFormRun run = PreviewRun(*form);
                EXPECT_GE(run.Pages, 1u);
                EXPECT_EQ(run.Faults, QString());
            }
            const QString pdf = Pdf(*form, bank.Name);
            EXPECT_EQ(Asked, 0);
            const TMonth m = Counts(month, Purposes(bank.Copenhagen));
            // The number ending the line of a caption (a wrapped caption: of its first line).
            const auto value = [&pdf](const QString& ACaption) {
                const QRegularExpression re(S("(?:^|\\s)%1[^\\n]*?\\s(-?[\\d.]+)\\s*$").arg(QRegularExpression::escape(ACaption)),
                                            QRegularExpression::MultilineOption);
                const QRegularExpressionMatch match = re.match(pdf);
                return match.hasMatch() ? match.captured(1) : S("none");
            };
            EXPECT_EQ(value(S("Solgte værelser ialt")).toInt(), m.TotalRooms) << pdf.toStdString();
            EXPECT_EQ(value(S("Gæster i alt")).toInt(), m.Nights);
            const double logi = Turnover(AccomGroups, month), breakfast = Turnover(BreakfastGroups, month),
                         restaurant = Turnover(RestaurantGroups, month), conference = Turnover(ConferenceGroups, month),
                         other = Turnover(OtherGroups, month);
            EXPECT_TRUE(pdf.contains(S("Business individuelle")));
            EXPECT_EQ(pdf.contains(S("Undersegmenter til Business Group")), bank.Copenhagen);
            EXPECT_EQ(pdf.contains(S("Gæster hverdag")), bank.Copenhagen);
            EXPECT_EQ(pdf.contains(S("Gæster fordelt efter nationalitet")), bank.Copenhagen);
            EXPECT_EQ(pdf.contains(S("Omsætning i alt ekskl. moms")), !bank.Copenhagen);
            EXPECT_EQ(pdf.contains(QRegularExpression(S("^\\s*Dag \\d+\\s"), QRegularExpression::MultilineOption)), bank.Copenhagen);
            if (bank.Copenhagen) {
                EXPECT_EQ(value(S("Gæster hverdag")).toInt(), m.WeekDay);
                EXPECT_EQ(value(S("Gæster weekend")).toInt(), m.WeekEnd);
                EXPECT_LE(std::abs(MoneyValue(value(S("Restaurentomsætning ekskl. moms"))) - restaurant), 0.5);
                EXPECT_LE(std::abs(MoneyValue(value(S("Konference- & banketomsætning ekskl. moms"))) - conference), 0.5);
                EXPECT_LE(std::abs(MoneyValue(value(S("Omsætning fra salg af morgenmad ekskl. moms"))) - breakfast), 0.5);
                // The rooms of each day with rooms sold.
                for (const auto& [day, rooms] : m.Rooms)
                    if (rooms > 0) {
                        const QRegularExpression re(S("^\\s*Dag %1\\s+(\\d+)").arg(day.day()), QRegularExpression::MultilineOption);
                        EXPECT_EQ(re.match(pdf).captured(1).toInt(), rooms) << day.day();
                    }
                for (const auto& [name, nights] : GroupNights(month))
                    if (nights > 0)
                        EXPECT_EQ(value(name).toInt(), nights) << name.toStdString();
            } else {
                const double totals[] = {logi, breakfast, restaurant, conference, other, logi + breakfast + restaurant + conference + other};
                const char* const captions[] = {"Værelsesomsætning ekskl. moms", "Omsætning fra salg af morgenmad ekskl. moms",
                                                "Restaurentomsætning ekskl. moms (ekskl. morgenmad", "Konference- & banketomsætning ekskl. moms",
                                                "Anden hotelomsætning ekskl. moms", "Omsætning i alt ekskl. moms"};
                for (int i = 0; i < 6; ++i)
                    EXPECT_LE(std::abs(MoneyValue(value(S(captions[i]))) - totals[i]), 0.5) << captions[i] << "\n" << pdf.toStdString();
            }
            // The average price: empty below one room sold.
            const QString average = value(S("Gennemsnitlig opnået værelsespris ekskl. moms og morgenmad"));
            if (m.TotalRooms >= 1)
                EXPECT_LE(std::abs(MoneyValue(average) - logi / m.TotalRooms), 0.5);
            else
                EXPECT_EQ(average, S("none"));
            // The spreadsheet: the Excel output, No to the association's question.
            if (shown) {
                TStatestik::SetQuestion([this](QWidget*, const QString&) {
                    ++Asked;
                    return false;
                });
                const QString sheet = Sheet(*form, bank.Name);
                EXPECT_EQ(Asked, 1);
                const QStringList cells = sheet.split(QLatin1Char('\n'));
                const qsizetype at = cells.indexOf(S("Solgte værelser ialt"));
                ASSERT_GE(at, 0) << sheet.toStdString();
                bool found = false;
                for (qsizetype i = at + 1; i < cells.size() && i < at + 4; ++i)
                    found = found || cells[i].trimmed().toDouble() == m.TotalRooms;
                EXPECT_TRUE(found) << sheet.toStdString();
                EXPECT_FALSE(QFileInfo::exists(SaveAs));
            }
        }
    }
}

TEST_F(TNationalStatisticHorestaTest, AMonthWithoutRoomsGivesAnAveragePriceOfZeroInTheFileAndNoneOnTheLayout)
{
    CatchHandOver();
    // A month long after the demo's bookings.
    const QDate month(2031, 6, 1);
    TStatestik* form = Window(&TStatestik::rbHorestaProvins, month);
    ASSERT_NE(form, nullptr);
    MailThroughExcel(*form);
    const QList<QStringList> lines = ReadStatisticsFile(SaveAs);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[7][1], S("0"));
    EXPECT_EQ(lines[7][2], S("0"));
    TStatestik::SetQuestion({});
    form->ppTitleBand9BeforePrint();
    EXPECT_EQ(Caption(form->ppReportHorestaCPH(), "pplblHorestaCPHAvgRoomPrice1"), QString());
    EXPECT_EQ(Caption(form->ppReportHorestaCPH(), "pplblHorestaCPHSoldRooms1"), S("0"));
}

}   // namespace
