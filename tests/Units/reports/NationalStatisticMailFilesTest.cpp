// The statistics files mailed to Statistics Norway and Statistics Sweden, made on a demo chain
// of two small hotels whose system date is 14 March 2024: each file read back by Python
// (Windows-1252, CR LF, csv), its figures against plain selects of the month before, the
// month of and the month after the system date; the mails caught by the mail module's
// hand-over (a handler set here) or received by the SMTP peer and read by Python's e-mail
// parser; the Mail button's two questions answered by the test.
#include "tests/Units/reports/GuestDataFileTestSupport.h"
#include "tests/Units/reports/NationalStatisticPlainCounts.h"
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/NetPeers.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/SysUtils.h"
#include "tools/demo/DemoFirstStart.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/mail/MailModuleHandOver.h"
#include "Units/mail/MailSend.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonObject>
#include <QRadioButton>
#include <cmath>
#include <numeric>
#include <map>
#include <set>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

// The hotel name of the settings: a quote, and a letter outside ASCII.
const char* const HotelName = "Fjord \"Nord\" Hotell ø";
const char* const NorwayRecipient = "ssb@example.org";
const char* const SwedenRecipient = "scb@example.org";

// The persons and rooms in house on a night :D by country group, country, its code and the
// purpose the guest list gives (the parent code), as the guest list holds them: a booking row
// by its room line's dates and persons, a named guest by its own, each times the line's
// rooms, of the statuses of a statistics month, a named guest left out when its line has a
// booking row that night. Arrivals: the persons arriving that night.
QString InHouse()
{
    using NationalStatisticPlainCounts::PersonsValue;
    using NationalStatisticPlainCounts::RoomLineRows;
    using NationalStatisticPlainCounts::GuestAddress;
    using NationalStatisticPlainCounts::InHouseOnNight;
    return S("SELECT ISNULL(c.CountryGroupNumber, 0), ISNULL(a.CountryNumber, 0), ISNULL(c.ISO_3166_A2, ''), "
             "  ISNULL(p.ParentPurposeCodeNumber, ISNULL(p.PurposeCodeNumber, 0)), SUM(%1), SUM(l.NumberOfRooms), "
             "  SUM(CASE WHEN (r.GuestNumber > 0 AND r.ArrivalDate >= :D) OR (r.GuestNumber = 0 AND l.ArrivalDate >= :D) THEN "
             "      %1 ELSE 0 END) ")
               .arg(QLatin1String(PersonsValue)) +
           S(RoomLineRows) + S(GuestAddress) +
           S("LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber "
             "LEFT JOIN PurposeCodes p ON p.PurposeCodeNumber = r.PurposeCode ") +
           InHouseOnNight(false) +
           S("GROUP BY ISNULL(c.CountryGroupNumber, 0), ISNULL(a.CountryNumber, 0), ISNULL(c.ISO_3166_A2, ''), "
             "  ISNULL(p.ParentPurposeCodeNumber, ISNULL(p.PurposeCodeNumber, 0))");
}

// One group of a night's in-house guests.
struct TInHouse {
    int Group = 0, Country = 0;
    QString Iso;
    int Purpose = 0, Persons = 0, Rooms = 0, Arrivals = 0;
};

class TNationalStatisticMailFilesTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        FPeer = std::make_unique<TNetPeer>(S("smtp"), QStringList{});
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        options.Today = QDate(2024, 3, 14);
        FDemo = std::make_unique<TDemoFixture>(options);
        TDemoFirstStart::WriteMailSettings(FDemo->FileName(), FPeer->Started() ? FPeer->Port() : TDemoFirstStart::MailPort);
    }
    static void TearDownTestSuite()
    {
        FDemo.reset();
        FPeer.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(FPeer->Started()) << FPeer->Error().toStdString();
        ASSERT_TRUE(Temp.isValid());
        // The shared temporary folder of this test alone.
        FTmpDir = std::make_unique<TScopedEnv>("TMPDIR", Temp.path());
        FRecipient = std::make_unique<TScopedEnv>("VELKADO_NOSTAT_MAIL_ADDRESS", NorwayRecipient);
        TFileCL::ResetCache();
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::ReportsMain);
        SetSetting(TSetting::hsHotelLopeNumber, S("123"));
        SetSetting(TSetting::hsHotelName, S(HotelName));
        SetSetting(TSetting::hsNoOfBeds, S("30"));
        SetSetting(TSetting::hsJournalNo, S("J77"));
        SetSetting(TSetting::hsSEBMailAddress, S(SwedenRecipient));
        SetSetting(TSetting::hsReportFileLocation, Folder.filePath(S("se")));
        SetSetting(TSetting::hsDateOpening, S("20000101"));
        SetSetting(TSetting::hsDateClosing, S("20001231"));
        TMailSenderWindowHooks hooks;
        hooks.ShowError = [this](const QString& AMessage) { Shown << AMessage; };
        TMailSender::SetWindowHooks(hooks);
    }
    void TearDown() override
    {
        TMailSender::SetWindowHooks({});
        MailModuleHandOver::SetHandler({});
        Main.reset();
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::ReportsMain);
        TReportActionTest::TearDown();
        FRecipient.reset();
        FTmpDir.reset();
        TFileCL::ResetCache();
    }

    // The hand-over to the mail module takes every mail: its fields and each attachment's
    // bytes, read while the copies exist.
    struct THandedMail {
        TVelkadoMailCommunicationParams Params;
        QList<QByteArray> Files;
        QStringList Names;
    };
    void CatchHandOver()
    {
        MailModuleHandOver::SetHandler([this](QWidget*, const TVelkadoMailCommunicationParams& AParams) {
            THandedMail mail{AParams, {}, {}};
            for (const QString& file : AParams.AttachmentFilenames.split(u',', Qt::SkipEmptyParts)) {
                QFile f(file);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
                mail.Files << f.readAll();
                mail.Names << QFileInfo(file).fileName();
            }
            Handed << mail;
            return true;
        });
    }

    // The statistics window on the month, the country checked.
    TStatestik* Window(QRadioButton* TStatestik::*AToggle, const QDate& AMonth)
    {
        TStatestik* form = OpenThroughAction<TStatestik>("aStatestik_SleepOvers");
        if (!form)
            return nullptr;
        (form->*AToggle)->setChecked(true);
        form->SetFromDate(DateTimeFromQDate(AMonth));
        return form;
    }

    void CentralOffice(bool AOn) const
    {
        SetSetting(TSetting::hsCentralBookingType, QString::number(AOn ? int(TCentralOfficeType::cotMPMS) : 0));
    }
    static int HotelCustomer()
    {
        int customer = -1;
        EXPECT_TRUE(TCustomerFX::GetCustomerNumberFromHotelNumber(Hotel, customer));
        return customer;
    }
    QString HotelNameOf(int ACustomer) const
    {
        return Query(S("SELECT LASTNAME FROM Customer WHERE CustomerNumber = :C"), {{S("C"), ACustomer}}).Value(0, 0).AsString();
    }

    std::vector<TInHouse> InHouseOn(const QDate& ANight) const
    {
        const TDbResultSet rows = Query(InHouse(), {{S("D"), Day8(ANight)}, {S("H"), Hotel}});
        std::vector<TInHouse> result;
        for (int i = 0; i < rows.RowCount(); ++i)
            result.push_back({int(rows.Value(i, 0).AsInteger()), int(rows.Value(i, 1).AsInteger()), rows.Value(i, 2).AsString(),
                              int(rows.Value(i, 3).AsInteger()), int(rows.Value(i, 4).AsInteger()), int(rows.Value(i, 5).AsInteger()),
                              int(rows.Value(i, 6).AsInteger())});
        return result;
    }

    // The lodging-kind turnover of hotel AHotelCustomer (-1: every hotel) from AFrom to ATo,
    // by day: debits positive.
    std::map<QString, Currency> Turnover(const QDate& AFrom, const QDate& ATo, const std::set<TWareGroupType>& AKinds, int AHotelCustomer) const
    {
        QStringList kinds;
        for (const TWareGroupType kind : AKinds)
            kinds << QString::number(int(kind));
        const TDbResultSet rows =
            Query(S("SELECT CONVERT(CHAR(8), t.DateStamp, 112), SUM(t.PriceOverwrite * (CASE t.Debit WHEN 1 THEN 1 ELSE -1 END)) "
                    "FROM Transactions t JOIN Accounts a ON a.AccountNumber = t.AccountNumber AND a.AccountType = %1 "
                    "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                    "WHERE g.Payment IN (%2) AND CONVERT(CHAR(8), t.DateStamp, 112) BETWEEN :F AND :T "
                    "  AND (:C = -1 OR t.HotelCustomerNumber = :C) "
                    "GROUP BY CONVERT(CHAR(8), t.DateStamp, 112)")
                      .arg(int(TAccountType::atWare))
                      .arg(kinds.join(u',')),
                  {{S("F"), Day8(AFrom)}, {S("T"), Day8(ATo)}, {S("C"), AHotelCustomer}});
        std::map<QString, Currency> days;
        for (int i = 0; i < rows.RowCount(); ++i)
            days[rows.Value(i, 0).AsString()] = rows.Value(i, 1).AsCurrency();
        return days;
    }
    // The absolute sum, rounded as the file's figures are.
    static long long Sum(const std::map<QString, Currency>& ADays)
    {
        Currency total;
        for (const auto& [day, amount] : ADays)
            total += amount;
        return (total < Currency() ? -total : total).Round();
    }

    QString NorwayFile(const QDate& AMonth) const
    {
        return Temp.filePath(S("Velkadofiles/000000123_%1_%2.txt").arg(AMonth.month(), 2, 10, QLatin1Char('0')).arg(AMonth.year()));
    }

    // Answers each Yes/No question of the main window in turn and keeps its text.
    void AnswerQuestions(const QList<bool>& AAnswers)
    {
        FAnswers = AAnswers;
        Asked.clear();
        FWatcher = std::make_unique<QTimer>();
        FWatcher->setInterval(0);
        QObject::connect(FWatcher.get(), &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            Asked << box->text();
            const bool yes = !FAnswers.isEmpty() && FAnswers.takeFirst();
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == (yes ? QMessageBox::YesRole : QMessageBox::NoRole)) {
                    button->click();
                    return;
                }
            ADD_FAILURE() << "no such button";
        });
        FWatcher->start();
    }

    static inline std::unique_ptr<TNetPeer> FPeer;
    QTemporaryDir Temp;
    QList<THandedMail> Handed;
    QStringList Shown, Asked;

private:
    std::unique_ptr<TScopedEnv> FTmpDir, FRecipient;
    std::unique_ptr<QTimer> FWatcher;
    QList<bool> FAnswers;
};

TEST_F(TNationalStatisticMailFilesTest, NorwaysLineHoldsTheMonthsPlainCountsAndGoesToTheMailModule)
{
    CatchHandOver();
    const int groups = QueryInt(S("SELECT COUNT(*) FROM CountryGroups WHERE GroupSortNumber > 0"));
    ASSERT_EQ(groups, 3);
    const int lastGroup = QueryInt(S("SELECT MAX(GroupNumber) FROM CountryGroups WHERE GroupSortNumber > 0"));
    const int home = THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0);
    for (const QDate& month : {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 4, 1)}) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        // The plain counts: arrivals from home and abroad, nights per group (those without
        // one in the last), room nights.
        int homeArrivals = 0, abroad = 0, roomNights = 0;
        std::map<int, int> nights;
        for (QDate d = month; d.month() == month.month(); d = d.addDays(1))
            for (const TInHouse& row : InHouseOn(d)) {
                (row.Country == home ? homeArrivals : abroad) += row.Arrivals;
                nights[row.Group == 0 ? lastGroup : row.Group] += row.Persons;
                roomNights += row.Rooms;
            }
        ASSERT_GT(roomNights, 0);

        TStatestik* form = Window(&TStatestik::rbNorway, month);
        ASSERT_NE(form, nullptr);
        Handed.clear();
        EXPECT_EQ(form->EmailStatistics(), QString());
        EXPECT_EQ(form->FHotelCustomerNumber, -1);
        const QString file = NorwayFile(month);
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        const QList<QStringList> lines = ReadStatisticsFile(file);
        ASSERT_EQ(lines.size(), 1);
        const QStringList& f = lines.first();
        // Six header fields, 12 + 3 numbers and the final ";".
        ASSERT_EQ(f.size(), 6 + 12 + groups + 1) << f.join(u'|').toStdString();
        EXPECT_EQ(f.mid(0, 6), (QStringList{S("05"), S("1"), S("123"), S(HotelName), month.toString(S("MM")), S("2024")}));
        EXPECT_EQ(f.last(), QString());
        EXPECT_EQ(f[6].toInt(), month.daysInMonth());
        EXPECT_EQ(f[7].toInt(), FDemo->Options().HotelRooms.first());
        EXPECT_EQ(f[8], S("30"));
        EXPECT_EQ(f[11].toInt(), homeArrivals);
        EXPECT_EQ(f[12].toInt(), abroad);
        const TDbResultSet order = Query(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupNumber"));
        int sum = 0;
        for (int g = 0; g < groups; ++g) {
            EXPECT_EQ(f[13 + g].toInt(), nights[int(order.Value(g, 0).AsInteger())]) << "group " << g;
            sum += f[13 + g].toInt();
        }
        EXPECT_EQ(f[13 + groups].toInt(), sum);
        EXPECT_EQ(sum, std::accumulate(nights.begin(), nights.end(), 0, [](int A, const auto& B) { return A + B.second; }));
        EXPECT_EQ(f[14 + groups].toInt(), roomNights);
        // The hotel-wide turnovers (no central office: every hotel).
        const auto all = Turnover(month, month.addMonths(1).addDays(-1),
                                  {TWareGroupType::wgtware, TWareGroupType::wgtRooms, TWareGroupType::wgtHalls, TWareGroupType::wgtFee,
                                   TWareGroupType::wgtManualRooms, TWareGroupType::wgtManualHalls},
                                  -1);
        EXPECT_EQ(f[9].toLongLong(), Sum(all));
        // Raw: the quote doubled, "ø" one byte of Windows-1252, one CR LF.
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.contains("\"Fjord \"\"Nord\"\" Hotell \xF8\";")) << bytes.left(80).toStdString();
        EXPECT_EQ(bytes.count("\r\n"), 1);
        // The mail module got the file, from no sender (the window's hotel is none), to the office.
        ASSERT_EQ(Handed.size(), 1);
        const TVelkadoMailCommunicationParams& p = Handed.first().Params;
        EXPECT_EQ(p.ToAddress, S(NorwayRecipient));
        EXPECT_EQ(p.FromName, QString());
        EXPECT_EQ(p.Subject, QString());
        EXPECT_EQ(p.Body, QString());
        EXPECT_EQ(p.MailType, TMailType::mltReport);
        EXPECT_EQ(p.DeleteAttachmentFiles, 1);
        EXPECT_EQ(Handed.first().Names, QStringList{QFileInfo(file).fileName()});
        EXPECT_EQ(Handed.first().Files, QList<QByteArray>{bytes});
    }
    // The folder is this user's alone.
    EXPECT_EQ(QFileInfo(Temp.filePath(S("Velkadofiles"))).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(TNationalStatisticMailFilesTest, WithACentralOfficeNorwaysTurnoversAndSenderAreTheWindowsHotels)
{
    CatchHandOver();
    CentralOffice(true);
    const QDate month(2024, 3, 1), last(2024, 3, 31);
    const int hotel = HotelCustomer();
    const std::set<TWareGroupType> all{TWareGroupType::wgtware, TWareGroupType::wgtRooms,       TWareGroupType::wgtHalls,
                                       TWareGroupType::wgtFee,  TWareGroupType::wgtManualRooms, TWareGroupType::wgtManualHalls};
    const std::set<TWareGroupType> lodging{TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms};
    // Both hotels have turnover: a figure of all hotels would differ.
    ASSERT_NE(Sum(Turnover(month, last, all, hotel)), Sum(Turnover(month, last, all, -1)));
    TStatestik* form = Window(&TStatestik::rbNorway, month);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->EmailStatistics(), QString());
    EXPECT_EQ(form->FHotelCustomerNumber, hotel);
    const QList<QStringList> lines = ReadStatisticsFile(NorwayFile(month));
    ASSERT_EQ(lines.size(), 1);
    ASSERT_GT(lines.first().size(), 11);
    EXPECT_EQ(lines.first()[9].toLongLong(), Sum(Turnover(month, last, all, hotel)));
    EXPECT_EQ(lines.first()[10].toLongLong(), Sum(Turnover(month, last, lodging, hotel)));
    ASSERT_EQ(Handed.size(), 1);
    EXPECT_EQ(Handed.first().Params.FromName, HotelNameOf(hotel));
    EXPECT_FALSE(Handed.first().Params.FromAddress.isEmpty());
    EXPECT_EQ(Handed.first().Params.LoginHotelCustomerNumber, hotel);
}

TEST_F(TNationalStatisticMailFilesTest, ALinkInTheSharedTemporaryFolderIsLeftAlone)
{
    CatchHandOver();
    const QDate month(2024, 3, 1);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString victim = elsewhere.filePath(S("victim.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // A link under the file's name in the shared folder: the file goes to the private folder.
    const QString name = QFileInfo(NorwayFile(month)).fileName();
    ASSERT_TRUE(QFile::link(victim, Temp.filePath(name)));
    TStatestik* form = Window(&TStatestik::rbNorway, month);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->EmailStatistics(), QString());
    EXPECT_TRUE(QFileInfo(NorwayFile(month)).isFile());
    EXPECT_FALSE(QFileInfo(NorwayFile(month)).isSymLink());
    EXPECT_TRUE(QFileInfo(Temp.filePath(name)).isSymLink());
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    EXPECT_EQ(Handed.size(), 1);

    // The private folder's name itself a link: nothing is written there, no mail goes.
    QDir(Temp.filePath(S("Velkadofiles"))).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere.path(), Temp.filePath(S("Velkadofiles"))));
    Handed.clear();
    EXPECT_THROW(form->EmailStatistics(), EInOutError);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{S("victim.txt")});
    EXPECT_TRUE(Handed.isEmpty());
}

TEST_F(TNationalStatisticMailFilesTest, SwedensLinesAreThePlainCountsPerDayAndCountry)
{
    CatchHandOver();
    CentralOffice(true);
    const int hotel = HotelCustomer();
    // A country of in-house guests without a code, and a fifth purpose code on some guests.
    int uncoded = 0;
    for (const TInHouse& row : InHouseOn(QDate(2024, 3, 10)))
        if (row.Country > 0 && !row.Iso.isEmpty())
            uncoded = row.Country;
    ASSERT_GT(uncoded, 0);
    Execute(S("UPDATE Countries SET ISO_3166_A2 = NULL WHERE CountryNumber = :C"), {{S("C"), uncoded}});
    const TDbResultSet codes = Query(S("SELECT PurposeCodeNumber FROM PurposeCodes WHERE ISNULL(MarkAsDeleted, 0) = 0 ORDER BY SortNumber"));
    ASSERT_GE(codes.RowCount(), 5);
    QList<int> firstFour;
    for (int i = 0; i < 4; ++i)
        firstFour << int(codes.Value(i, 0).AsInteger());
    const int fifth = int(codes.Value(4, 0).AsInteger());
    Execute(S("UPDATE Reservations SET PurposeCode = :P WHERE ReferenceNumber % 3 = 0"), {{S("P"), fifth}});
    // The season ends on 25 April; 20 April is closed.
    SetSetting(TSetting::hsDateClosing, S("20000425"));
    Execute(S("DELETE FROM RoomBookingStatusYield WHERE HotelNumber = 1 AND DateStamp >= :F AND DateStamp < :T"),
            {{S("F"), DateTimeFromQDate(QDate(2024, 4, 20)).Value()}, {S("T"), DateTimeFromQDate(QDate(2024, 4, 21)).Value()}});
    Insert(S("RoomBookingStatusYield"), {{S("HotelNumber"), 1}, {S("DateStamp"), TDbValue(DateTimeFromQDate(QDate(2024, 4, 20)))},
                                         {S("DayColor"), 0}, {S("YieldFilter"), 0}, {S("IsClosed"), true}});
    const int rooms = 12, beds = THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, hotel);

    bool sawTwoCountries = false, sawUncoded = false, sawFifth = false, sawOpenDay = false;
    for (const QDate& month : {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 4, 1)}) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const QDate last = month.addMonths(1).addDays(-1);
        const auto turnover = Turnover(month, last, {TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms}, hotel);
        // The expected lines by day: per country arrivals and beds, per day rooms and purposes.
        struct TDay {
            std::map<QString, std::pair<int, int>> Countries;   // code: arrivals, beds
            int Rooms = 0;
            int Purpose[4] = {0, 0, 0, 0};
        };
        std::map<QString, TDay> expected;
        for (QDate d = month; d <= last; d = d.addDays(1))
            for (const TInHouse& row : InHouseOn(d)) {
                TDay& day = expected[Day8(d)];
                auto& country = day.Countries[row.Iso.isEmpty() ? S("OX") : row.Iso];
                country.first += row.Arrivals;
                country.second += row.Persons;
                day.Rooms += row.Rooms;
                const int index = int(firstFour.indexOf(row.Purpose));
                day.Purpose[index < 0 || index > 3 ? 3 : index] += row.Rooms;
                sawFifth = sawFifth || row.Purpose == fifth;
            }

        TStatestik* form = Window(&TStatestik::rbSweden, month);
        ASSERT_NE(form, nullptr);
        Handed.clear();
        EXPECT_EQ(form->EmailStatistics(), QString());
        const QString hotelName = HotelNameOf(hotel);
        const QString file = Folder.filePath(S("se/") + TString::StripInvalidFileChars(
                                                             S("J77_%1_%2_%3.txt").arg(hotelName, Day8(month), Day8(last)), S("_")));
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        const QList<QStringList> lines = ReadGuestDataFile(file, QLatin1Char(';'));
        ASSERT_FALSE(lines.isEmpty());
        std::map<QString, std::map<QString, std::pair<int, int>>> counted;
        std::set<QString> openDays;
        QString previous;
        for (const QStringList& l : lines) {
            ASSERT_EQ(l.size(), 14) << l.join(u';').toStdString();
            const QString day = l[0];
            EXPECT_LE(previous, day);
            previous = day;
            EXPECT_EQ(l[10], QString::number(rooms));
            EXPECT_EQ(l[11], QString::number(beds));
            EXPECT_LE(l[12].toInt(), rooms);
            const auto found = expected.find(day);
            if (found == expected.end()) {
                // An open day without guests: the date and the four capacities.
                EXPECT_EQ(l.mid(1, 9), QStringList(9, QString())) << l.join(u';').toStdString();
                EXPECT_EQ(l[12], QString::number(rooms));
                EXPECT_EQ(l[13], QString::number(beds));
                openDays.insert(day);
                continue;
            }
            const TDay& d = found->second;
            counted[day][l[1]] = {l[2].toInt(), l[4].toInt()};
            EXPECT_EQ(l[2].isEmpty(), d.Countries.at(l[1]).first == 0) << l.join(u';').toStdString();
            EXPECT_EQ(l[3].toInt(), d.Rooms);
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(l[6 + p].toInt(), d.Purpose[p]) << "purpose column " << p;
            const auto amount = turnover.find(day);
            EXPECT_EQ(l[5], amount == turnover.end() ? QString() : QString::number((-amount->second).Round()));
            sawUncoded = sawUncoded || l[1] == S("OX");
        }
        // Every (day, country) of the plain counts, none besides.
        std::map<QString, std::map<QString, std::pair<int, int>>> plain;
        for (const auto& [day, d] : expected)
            plain[day] = d.Countries;
        EXPECT_EQ(counted, plain);
        // Days of one line per country share the day's values.
        for (const auto& [day, countries] : counted) {
            if (countries.size() < 2)
                continue;
            sawTwoCountries = true;
            QList<QStringList> ofDay;
            for (const QStringList& l : lines)
                if (l[0] == day)
                    ofDay << (l.mid(5) << l[3]);
            for (const QStringList& same : ofDay)
                EXPECT_EQ(same, ofDay.first()) << day.toStdString();
        }
        // Every empty day of the season but the closed one has its line.
        std::set<QString> emptyInSeason;
        for (QDate d = month; d <= last; d = d.addDays(1))
            if (!expected.count(Day8(d)) && d <= QDate(2024, 4, 25) && d != QDate(2024, 4, 20))
                emptyInSeason.insert(Day8(d));
        EXPECT_EQ(openDays, emptyInSeason);
        sawOpenDay = sawOpenDay || !openDays.empty();
        // The mail to SCB.
        ASSERT_EQ(Handed.size(), 1);
        EXPECT_EQ(Handed.first().Params.ToAddress, S(SwedenRecipient));
        EXPECT_EQ(Handed.first().Params.Subject, S("Inkvarteringsstatistik"));
        EXPECT_EQ(Handed.first().Params.Body, S("Inkvarteringsstatistik"));
        EXPECT_EQ(Handed.first().Params.FromName, hotelName);
        EXPECT_EQ(Handed.first().Names, QStringList{QFileInfo(file).fileName()});
    }
    EXPECT_TRUE(sawTwoCountries);
    EXPECT_TRUE(sawUncoded);
    EXPECT_TRUE(sawFifth);
    EXPECT_TRUE(sawOpenDay);
}

TEST_F(TNationalStatisticMailFilesTest, SwedensFileGoesToTheReportsFolderWhenNoFolderIsSet)
{
    CatchHandOver();
    const QDate month(2024, 3, 1);
    const QString reports = QDir(os::ProgramDataFolder()).filePath(S("reports"));
    for (const QString& setting : {QString(), S("/proc/no-such-folder/se")}) {
        SCOPED_TRACE(setting.toStdString());
        SetSetting(TSetting::hsReportFileLocation, setting);
        TStatestik* form = Window(&TStatestik::rbSweden, month);
        ASSERT_NE(form, nullptr);
        QDir(reports).removeRecursively();
        EXPECT_EQ(form->EmailStatistics(), QString());
        // No hotel without a central office: the name's part of it is empty.
        EXPECT_EQ(QDir(reports).entryList(QDir::Files), QStringList{S("J77__20240301_20240331.txt")});
    }
}

TEST_F(TNationalStatisticMailFilesTest, TheMailButtonAsksForNorwayThenSwedenAndElseMailsTheReport)
{
    CatchHandOver();
    const QString norway = S("Do you want to create the statistic for mailing to Statistisk sentralbyrå?");
    const QString sweden = S("Do you want to create the statistic for mailing to SCB?");
    const struct {
        QList<bool> Answers;
        QStringList Asked;
        const char* Mailed;   // the attachment's ending
        const char* Subject;
    } cases[] = {
        {{true}, {norway}, "_03_2024.txt", ""},
        {{false, true}, {norway, sweden}, "_20240331.txt", "Inkvarteringsstatistik"},
        {{false, false}, {norway, sweden}, ".pdf", "Övernattningsrapport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked.size());
        TStatestik* form = Window(&TStatestik::rbNorway, QDate(2024, 3, 1));
        ASSERT_NE(form, nullptr);
        // Both toggles checked, out of their exclusive group.
        for (QRadioButton* toggle : {form->rbSweden, form->rbNorway}) {
            if (QButtonGroup* group = toggle->group())
                group->removeButton(toggle);
            toggle->setAutoExclusive(false);
        }
        form->rbSweden->setChecked(true);
        form->rbNorway->setChecked(true);
        Handed.clear();
        AnswerQuestions(c.Answers);
        Main->aMailExecute();
        EXPECT_EQ(Asked, c.Asked);
        ASSERT_EQ(Handed.size(), 1);
        ASSERT_EQ(Handed.first().Names.size(), 1);
        EXPECT_TRUE(Handed.first().Names.first().endsWith(S(c.Mailed))) << Handed.first().Names.first().toStdString();
        EXPECT_EQ(Handed.first().Params.Subject, S(c.Subject));
    }
}

TEST_F(TNationalStatisticMailFilesTest, WithoutTheMailModuleTheFileGoesBySmtpAndAFailureIsHandedBack)
{
    CentralOffice(true);
    TStatestik* form = Window(&TStatestik::rbSweden, QDate(2024, 3, 1));
    ASSERT_NE(form, nullptr);
    const int before = QDir(FPeer->Folder()).entryList({S("mail-*.eml")}).size();
    EXPECT_EQ(form->EmailStatistics(), QString());
    const QByteArray eml = FPeer->File(S("mail-%1.eml").arg(before + 1));
    ASSERT_FALSE(eml.isEmpty());
    const QJsonObject mail = ReadMail(eml);
    const QJsonObject headers = mail.value(S("headers")).toObject();
    EXPECT_EQ(headers.value(S("To")).toString(), S(SwedenRecipient));
    EXPECT_EQ(headers.value(S("Subject")).toString(), S("Inkvarteringsstatistik"));
    QByteArray attached;
    for (const QJsonValue& part : mail.value(S("parts")).toArray())
        if (part.toObject().value(S("filename")).toString().startsWith(S("J77_")))
            attached = QByteArray::fromBase64(part.toObject().value(S("base64")).toString().toLatin1());
    ASSERT_FALSE(attached.isEmpty()) << QJsonDocument(mail).toJson().toStdString();
    EXPECT_TRUE(attached.startsWith("20240301;")) << attached.left(40).toStdString();
    EXPECT_TRUE(attached.endsWith("\r\n"));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'|').toStdString();

    // No server on the port: the transport's text comes back, shown by the mail route alone.
    SetSetting(TSetting::hsSMTPPort, S("1"));
    const QString error = form->EmailStatistics();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    for (const QString& shown : Shown)
        EXPECT_TRUE(shown.contains(error) || error.contains(shown)) << shown.toStdString() << " / " << error.toStdString();
}

}   // namespace
