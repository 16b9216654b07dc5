// The SMS log over the small demo hotel: the result of a message (its count of messages, the
// hotel that sends it and that hotel's gateway settings, its announcement), the row it
// becomes, the report select against plain SQL counts, and the clean-up of old rows.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/sms/SMSLogFX.h"
#include "Units/sms/SMSRoutines.h"
#include "Units/sms/SMSServiceTL.h"

#include <QDate>
#include <QSet>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class SMSLogTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        // The messages' routines reach a connection when it opens: before the first state.
        UnitTable::StartUnits(UnitTable::TLayer::Sms, UnitTable::TLayer::Sms);
        TGuiDbTest::SetUp();
        SignIn(Manager);
    }

    void TearDown() override
    {
        // The log's cached look-ups hold states of the pool: they go before it.
        UnitTable::StopUnits(UnitTable::TLayer::Sms, UnitTable::TLayer::Sms);
        TGuiDbTest::TearDown();
    }

    // A log row written by plain SQL.
    void AddRow(int AKey, int AUser, int AState, TDateTime AStamp, int AReference, const QString& APhone = S("+45 20304050"),
                int AHotel = Hotel) const
    {
        Execute(S("INSERT INTO SMSLog (PK_SMSLog, HotelNumber, DateStamp, UserIDNumber, CountryCode, PhoneNumber, Text, State, "
                  "NumberOfSMSSend, FK_ReferenceNumber, FK_GuestNumber) VALUES (:K, :H, :D, :U, '45', :P, 'Hello', :S, 1, :R, 0)"),
                {{S("K"), AKey}, {S("H"), AHotel}, {S("D"), TDbValue(AStamp)}, {S("U"), AUser}, {S("P"), APhone},
                 {S("S"), AState}, {S("R"), AReference}});
    }

    // The report select's rows: their references in the order they come.
    QList<int> Select(TDateTime AFrom, TDateTime ATo, const TIntegerList& AHotels, const TIntegerList& AUsers,
                      TSortModeSMS ASort, const TIntegerList& AReferences, QStringList* ACountries = nullptr)
    {
        TSMSLogFX fx;
        fx.SelectForSMSReport(AFrom, ATo, AHotels, AUsers, ASort, AReferences);
        fx.Client()->Open();
        QList<int> references;
        TDataSet& rows = *fx.Client();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            references << rows.FieldByName(S("FK_ReferenceNumber"))->AsInteger();
            if (ACountries)
                *ACountries << rows.FieldByName(S("CountryName"))->AsString();
        }
        return references;
    }

    TDateTime Today() const { return THotelSetupTX::SystemDateGet(); }
    TDateTime Day(int AOffset) const { return TDateTime(double(Today()) + AOffset); }
};

TEST(SMSMessageCount, ByTheLengthOfTheText)
{
    const struct {
        int Length, Messages;
    } cases[] = {{0, 0}, {1, 1}, {140, 1}, {141, 2}, {276, 2}, {277, 3}, {412, 3}, {413, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(TSMSServiceResult::MessagesForLength(c.Length), c.Messages) << c.Length;
}

TEST_F(SMSLogTest, ResultCountsItsTextUnlessTheServiceSetTheCountAndClearKeepsTheHotel)
{
    TSMSServiceSubject subject;
    TSMSServiceResult result(&subject);
    EXPECT_EQ(result.HotelNumber(), Hotel);
    EXPECT_EQ(result.HotelCustomerNumber(), GetLoginSMX().HotelCustomerNumber());
    EXPECT_EQ(result.LogState(), -1);
    EXPECT_EQ(result.NumberOfSMSSend(), 0);
    result.SetText(QString(277, QLatin1Char('x')));
    EXPECT_EQ(result.NumberOfSMSSend(), 3);
    result.SetText(QString(141, QLatin1Char('x')));
    EXPECT_EQ(result.NumberOfSMSSend(), 2);
    result.SetNumberOfSMSSend(3);
    EXPECT_EQ(result.NumberOfSMSSend(), 3);
    result.SetLogState(TSMSServiceResult::LogStateSent);
    result.SetPhoneNumber(S("20304050"));
    result.Clear();
    EXPECT_EQ(result.Text(), QString());
    EXPECT_EQ(result.PhoneNumber(), QString());
    EXPECT_EQ(result.LogState(), -1);
    EXPECT_EQ(result.NumberOfSMSSend(), 0);
    EXPECT_EQ(result.HotelNumber(), Hotel);
    EXPECT_EQ(result.UserIDNumber(), UserId(Manager));
    EXPECT_FALSE(result.HotelName().isEmpty());
}

TEST_F(SMSLogTest, NotifyHandsTheStateAndTheResultToTheObservers)
{
    TSMSServiceSubject subject;
    TSMSServiceResult result(&subject);
    QList<int> messages;
    QList<void*> data;
    const auto observer = subject.CreateAttached([&](TqxObserver*, int AMsg, void* AData) {
        messages << AMsg;
        data << AData;
    });
    result.SetLogState(TSMSServiceResult::LogStateSent);
    result.Notify();
    result.SetLogState(-3);
    result.Notify();
    EXPECT_EQ(messages, (QList<int>{0, -3}));
    EXPECT_EQ(data, (QList<void*>{&result, &result}));
}

TEST_F(SMSLogTest, TheHotelAndItsGatewayFollowTheReservation)
{
    AddHotel(990200, 2, S("Annex"));
    THotelSetupTX::SetSetting(TSetting::hsInterface_ShortMessageServices_RemoteHost, S("sms.annex.example"), 990200);
    THotelSetupTX::SetSetting(TSetting::hsInterface_ShortMessageServices_RemotePort, S("8443"), 990200);
    // A reservation of the annex, and a named guest whose room type is the annex's.
    const TDbResultSet named = TDbEngine(DatabaseFile).CreateSession()->Query(
        S("SELECT x.ReferenceNumber, x.GuestNumber, l.BookedTypeNumber FROM ReservationRoomLineXTab x "
          "JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber WHERE x.GuestNumber > 0 ORDER BY x.ReferenceNumber"));
    ASSERT_FALSE(named.Rows.isEmpty());
    const int groupRef = int(named.Rows.first().at(0).AsInteger()), guest = int(named.Rows.first().at(1).AsInteger());
    const int moved = QueryInt(S("SELECT MIN(REFERENCENUMBER) FROM ReservationMain WHERE REFERENCENUMBER > 0 AND REFERENCENUMBER <> :G"),
                               {{S("G"), groupRef}});
    Execute(S("UPDATE ReservationMain SET HOTELNUMBER = 2, FkCustomerHotel = 990200 WHERE REFERENCENUMBER = :R"), {{S("R"), moved}});
    Execute(S("UPDATE RoomTypes SET HotelNumber = 2 WHERE RoomTypeNumber = :T"), {{S("T"), named.Rows.first().at(2)}});

    TSMSServiceSubject subject;
    {
        // Without mixed resources the head decides; a guest number changes nothing.
        TSMSServiceResult result(&subject);
        const QString ownHost = result.RemoteHost();
        result.SetReferenceNumber(moved);
        EXPECT_EQ(result.HotelNumber(), 2);
        EXPECT_EQ(result.HotelCustomerNumber(), 990200);
        EXPECT_EQ(result.HotelName(), S("Annex"));
        EXPECT_EQ(result.RemoteHost(), S("sms.annex.example"));
        EXPECT_EQ(result.RemotePort(), 8443);
        EXPECT_NE(ownHost, result.RemoteHost());
        result.SetReferenceNumber(groupRef);
        EXPECT_EQ(result.HotelNumber(), Hotel);
        result.SetGuestNumber(guest);
        EXPECT_EQ(result.HotelNumber(), Hotel);
    }
    SetDatabaseSetting(DatabaseFile, TSetting::hsBookMixedResourcesEnabled, S("1"));
    {
        // With mixed resources the guest row's room decides; the main row goes by the head.
        TSMSServiceResult result(&subject);
        result.SetReferenceNumber(groupRef);
        EXPECT_EQ(result.HotelNumber(), Hotel);
        result.SetGuestNumber(guest);
        EXPECT_EQ(result.HotelNumber(), 2);
        EXPECT_EQ(result.HotelCustomerNumber(), 990200);
        result.SetReferenceNumber(moved);
        result.SetGuestNumber(0);
        EXPECT_EQ(result.HotelNumber(), 2);
        // A guest row without a room line names no hotel: the result keeps its own.
        result.SetReferenceNumber(groupRef);
        result.SetGuestNumber(999);
        EXPECT_EQ(result.HotelNumber(), 2);
    }
}

TEST_F(SMSLogTest, InsertResultNumbersTheRowFromTheSeriesAndKeeps2000CharactersOfTheAnswer)
{
    const int before = QueryInt(S("SELECT IdentityField FROM IdentityFields WHERE DBTableName = 'TEXTMESSAGEIDENTITY'"));
    const int rows = QueryInt(S("SELECT COUNT(*) FROM SMSLog"));
    ASSERT_GT(rows, 0);
    TSMSServiceSubject subject;
    TSMSServiceResult result(&subject);
    result.SetCountryCode(S("45"));
    result.SetPhoneNumber(S("20304050"));
    result.SetText(QString(150, QLatin1Char('t')));
    result.SetMessageID(S("MSG-1"));
    result.SetMessage(QString(2500, QLatin1Char('m')));
    result.SetReferenceNumber(QueryInt(S("SELECT MIN(REFERENCENUMBER) FROM ReservationMain WHERE REFERENCENUMBER > 0")));
    {
        // The sending service's own state; its commit makes the rows.
        TDbState* state = TXState::Get(S("test sms"), nullptr, true);
        TSMSLogFX fx(nullptr, state);
        fx.InsertResult(result);
        result.Clear();
        fx.InsertResult(result);
        TXState::Drop(state, true);
    }

    const TDbResultSet rs = TDbEngine(DatabaseFile).CreateSession()->Query(
        S("SELECT PK_SMSLog, LEN(Message), State, NumberOfSMSSend, UserIDNumber, HotelNumber, FK_ReferenceNumber, Text "
          "FROM SMSLog WHERE PK_SMSLog > :B ORDER BY PK_SMSLog"),
        {{S("B"), before}});
    ASSERT_EQ(rs.Rows.size(), 2);
    EXPECT_EQ(rs.Rows[0].at(0).AsInteger(), before + 1);
    EXPECT_EQ(rs.Rows[1].at(0).AsInteger(), before + 2);
    EXPECT_EQ(rs.Rows[0].at(1).AsInteger(), 2000);
    EXPECT_EQ(rs.Rows[0].at(2).AsInteger(), -1);
    EXPECT_EQ(rs.Rows[0].at(3).AsInteger(), 2);
    EXPECT_EQ(rs.Rows[0].at(4).AsInteger(), UserId(Manager));
    EXPECT_EQ(rs.Rows[0].at(5).AsInteger(), Hotel);
    EXPECT_GT(rs.Rows[0].at(6).AsInteger(), 0);
    EXPECT_EQ(rs.Rows[1].at(3).AsInteger(), 0);
    EXPECT_EQ(rs.Rows[1].at(6).AsInteger(), 0);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM SMSLog")), rows + 2);
}

TEST_F(SMSLogTest, InsertResultWritesTheRowAlsoThroughAnOpenedLog)
{
    const int rows = QueryInt(S("SELECT COUNT(*) FROM SMSLog"));
    TSMSServiceSubject subject;
    TSMSServiceResult result(&subject);
    result.SetPhoneNumber(S("20304050"));
    result.SetText(S("Your room is ready"));
    result.SetLogState(TSMSServiceResult::LogStateSent);
    TDbState* state = TXState::Get(S("test sms"), nullptr, true);
    {
        TSMSLogFX fx(nullptr, state);
        fx.Open();
        ASSERT_TRUE(fx.Active());
        fx.InsertResult(result);
    }
    TXState::Drop(state, true);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM SMSLog")), rows + 1);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM SMSLog WHERE Text = 'Your room is ready' AND State = 0")), 1);
}

TEST_F(SMSLogTest, ReportSelectListsSentMessagesOfExistingStaffAndNarrowsByTheLists)
{
    // The demo's reminders, against the plain count of what the report may list.
    const int demoSent = QueryInt(S("SELECT COUNT(*) FROM SMSLog s JOIN Personel p ON p.UserIDNumber = s.UserIDNumber "
                                    "WHERE s.State = 0"));
    ASSERT_GT(demoSent, 0);
    ASSERT_GT(QueryInt(S("SELECT COUNT(*) FROM SMSLog WHERE State <> 0")), 0);
    const TDateTime from = Day(-30), to = Day(0);
    QStringList countries;
    EXPECT_EQ(Select(from, to, {}, {}, TSortModeSMS::smDate, {}, &countries).size(), demoSent);
    EXPECT_TRUE(countries.contains(S("Danmark")));

    // References 1 to 9 today; a refused one, one of a user who does not exist, one of
    // another hotel, one of yesterday.
    const int manager = UserId(Manager), reception = UserId(Reception);
    for (int ref = 1; ref <= 9; ++ref)
        AddRow(900000 + ref, ref % 2 ? manager : reception, 0, TDateTime(double(Today()) + 0.4 + ref / 1000.0), ref);
    AddRow(900010, manager, 1, TDateTime(double(Today()) + 0.5), 1);
    AddRow(900011, 987654, 0, TDateTime(double(Today()) + 0.5), 2);
    AddRow(900012, manager, 0, TDateTime(double(Today()) + 0.5), 3, S("+45 11111111"), 2);
    AddRow(900013, manager, 0, TDateTime(double(Today()) - 0.5), 4);
    const TIntegerList range = TIntegerList::Parse(TTStrings::GetNumbers(S("1,2,5-8")));
    QList<int> refs = Select(Today(), Today(), {}, {}, TSortModeSMS::smDate, range);
    std::sort(refs.begin(), refs.end());
    EXPECT_EQ(refs, (QList<int>{1, 2, 5, 6, 7, 8}));
    refs = Select(Today(), Today(), TIntegerList({1}), TIntegerList({manager}), TSortModeSMS::smDate, TIntegerList({1, 2, 3, 4, 5}));
    std::sort(refs.begin(), refs.end());
    EXPECT_EQ(refs, (QList<int>{1, 3, 5}));
    EXPECT_EQ(Select(Today(), Today(), TIntegerList({2}), {}, TSortModeSMS::smDate, {}), (QList<int>{3}));
    // By user: the receptionist's even references come before or after the manager's odd
    // ones as their codes sort.
    refs = Select(Today(), Today(), TIntegerList({1}), {}, TSortModeSMS::smUser, {});
    const bool managerFirst = S(Manager) < S(Reception);
    const QList<int> odd{1, 3, 5, 7, 9}, even{2, 4, 6, 8};
    EXPECT_EQ(refs, managerFirst ? odd + even : even + odd);
    // Text that is not a list of whole numbers never reaches the statement.
    EXPECT_THROW(TIntegerList::Parse(S("1) OR (1=1")), Exception);
}

TEST_F(SMSLogTest, CleanupDeletesRowsOlderThanTheSettingAndSharedReadsTheWholeLog)
{
    Execute(S("DELETE FROM SMSLog"));
    for (int age : {200, 181, 179, 1})
        AddRow(age, UserId(Manager), 0, TDateTime(Now().Value() - age), age);
    EXPECT_EQ(TSMSLogFX::Shared()->Client()->RecordCount(), 4);
    const auto cleanup = [] {
        TDbState* state = TXState::Get(S("test cleanup"), nullptr, true);
        EXPECT_TRUE(TSMSLogFX::Cleanup(state));
        TXState::Drop(state, true);
    };
    EXPECT_TRUE(TSMSLogFX::Cleanup(nullptr));
    SetDatabaseSetting(DatabaseFile, TSetting::hsSMSLogCleanupDays, S("0"));
    cleanup();
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM SMSLog")), 4);
    // The default keeps half a year.
    Execute(S("DELETE FROM HotelSetup WHERE SearchKey = :K"), {{S("K"), SettingRecord(TSetting::hsSMSLogCleanupDays).SearchKey}});
    THotelSetupTX::CacheClear(true);
    cleanup();
    EXPECT_EQ(QueryInt(S("SELECT SUM(PK_SMSLog) FROM SMSLog")), 179 + 1);
    // The shared instance is read once.
    EXPECT_EQ(TSMSLogFX::Shared()->Client()->RecordCount(), 4);
}

}   // namespace
