// The exchange log's tables and reads: the class functions' edge cases as one table, the keys
// the manager gives new rows, the error-log select over its period, statuses, hotels and root
// types, the activity select with a hotel code holding a quote, the support selects and the
// procedure OTASupportLog with its lists, all on exchanges written through the logger.
#include "tests/Units/ota/OTALogTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/ota/OTALogRoutines.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace otalogtest;

namespace {

using enum TOTACommunicationStatus;

QString ViewRows(TDataSet& ADataSet, const QStringList& AFields)
{
    QStringList rows;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next()) {
        QStringList cells;
        for (const QString& field : AFields)
            cells << (ADataSet.FieldByName(field)->IsNull() ? QStringLiteral("null") : ADataSet.FieldByName(field)->AsString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

// The keys of every row, ascending, joined by ",".
QString SortedIds(TDataSet& ADataSet, const QString& AField)
{
    QList<int> ids;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        ids << ADataSet.FieldByName(AField)->AsInteger();
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

QString Ids(std::initializer_list<int> AIds)
{
    QStringList ids;
    for (int id : AIds)
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

TEST_F(TOTALogTest, TheClassFunctionsEdgeCases)
{
    const int olderFailure = Log(Summary(QStringLiteral("RUN1"), ocsError), {{XMLNotifyInformation, At(0), {}, {}, QStringLiteral("r0")}});
    TLogBaseData withToken = Summary(QStringLiteral("RUN1"), ocsSuccess);
    withToken.FEchoToken = QStringLiteral("tok-b");
    const int documents = Log(withToken, {{XMLNotifyRevision, At(0), {}, {}, QStringLiteral("r1")},
                                          {XMLNotifyOutgoing, At(0), QStringLiteral("OTA_PingRQ"), QStringLiteral("<a/>"), QStringLiteral("out")},
                                          {XMLNotifyInformation, At(0), {}, {}, QStringLiteral("between")},
                                          {XMLNotifyIncoming, At(0), QStringLiteral("OTA_PingRS"), QStringLiteral("<b/>"), QStringLiteral("in")}});
    const int noRoots = Log(Summary(QStringLiteral("RUN2"), ocsWarning),
                            {{XMLNotifyInformation, At(0), {}, QStringLiteral("<not a document/>"), QStringLiteral("x")}});
    const int noDetails = Log(Summary(QStringLiteral("UNK"), ocsUnknown), {});
    Log(Summary(QStringLiteral("ERR"), ocsSuccess), {{XMLNotifyInformation, At(0), {}, {}, QStringLiteral("fine")}});
    Log(Summary(QStringLiteral("ERR"), ocsError), {{XMLNotifyErrorLog, At(0), {}, {}, QStringLiteral("broke")}});
    ASSERT_GT(documents, olderFailure);

    struct TCase {
        const char* Name;
        std::function<QString()> Actual;
        QString Expected;
    };
    const auto running = [](const char* ACode) {
        return [ACode] { return QString::number(int(TOTALogFX::GetOTAInterfaceRunning(QString::fromLatin1(ACode)))); };
    };
    const QString yes = QString::number(int(TYesNo::ynYes));
    const QString no = QString::number(int(TYesNo::ynNo));
    const TCase cases[] = {
        {"an unknown echo token", [] { return QString::number(TOTALogBaseFX::GetPKFromEchoToken(QStringLiteral("no such token"))); }, QStringLiteral("-1")},
        {"a known echo token", [] { return QString::number(TVelkadoXMLLogger::GetPKFromEchoToken(QStringLiteral("tok-b"))); }, QString::number(documents)},
        {"the highest SK without detail rows", [&] { return QString::number(TOTALogFX::GetMaxSK(noDetails)); }, QStringLiteral("0")},
        {"the highest SK of four rows", [&] { return QString::number(TOTALogFX::GetMaxSK(documents)); }, QStringLiteral("3")},
        {"running: newest success", running("RUN1"), yes},
        {"running: newest warning", running("RUN2"), yes},
        {"running: newest unknown", running("UNK"), no},
        {"running: newest error after a success", running("ERR"), no},
        {"running: no row", running("NONE"), no},
        {"the XML of rows without root", [&] { return TOTALogFX::GetXML(noRoots); }, QString()},
        {"the XML of the documents", [&] { return TOTALogFX::GetXML(documents); }, QStringLiteral("<a/>\n\r\n\r<b/>")},
        {"the revision of the newest exchange", [] { return TOTALogFX::GetSubVersionRevision(QStringLiteral("RUN1")); }, QStringLiteral("r1")},
        {"the revision without exchange", [] { return TOTALogFX::GetSubVersionRevision(QStringLiteral("NONE")); }, QString()},
        {"the detail rows number from 0", [&] { return Details(documents); },
         QStringLiteral("0|80;1|72;2|70;3|71")},
        {"the unbounded XML column", [] { return QString::number(TOTALogFX::IsVarCharMAX()); }, QStringLiteral("1")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Actual(), c.Expected) << c.Name;

    // The revision is the newest exchange's: the older one's row does not count.
    const int newer = Log(Summary(QStringLiteral("RUN1"), ocsError), {{XMLNotifyInformation, At(1), {}, {}, QStringLiteral("no revision")}});
    EXPECT_GT(newer, documents);
    EXPECT_EQ(TOTALogFX::GetSubVersionRevision(QStringLiteral("RUN1")), QString());
    EXPECT_EQ(TOTALogFX::GetOTAInterfaceRunning(QStringLiteral("RUN1")), TYesNo::ynNo);
}

TEST_F(TOTALogTest, TheManagerKeysNewRowsAndNumbersTheirDetails)
{
    TDbState* state = TXState::Get(QStringLiteral("TOTALogTest.Manager"), nullptr, true);
    int key = 0;
    {
        TOTALogMX mx;
        mx.SetState(state);
        EXPECT_TRUE(mx.ValidateData());
        mx.MasterFX()->SetSelectMode(mx.MasterFX()->SelectMode() + TSelectMode::smNone);
        ASSERT_TRUE(mx.RefreshData());
        mx.MasterFX()->Insert();
        key = mx.PK();
        EXPECT_GT(key, 0);
        mx.MasterFX()->Properties->SetRootType(0);
        mx.MasterFX()->Properties->SetActivityType(0);
        mx.MasterDataset()->Post();
        QList<int> sks;
        for (const char* text : {"first", "second"}) {
            mx.DetailFX()->Insert();
            EXPECT_EQ(mx.DetailFX()->Properties->PK(), key);
            sks << mx.DetailFX()->Properties->SK();
            mx.DetailFX()->Properties->SetDatestamp(At(0));
            mx.DetailFX()->Properties->SetKind(XMLNotifyInformation);
            mx.DetailFX()->Properties->SetState(0);
            mx.DetailFX()->Properties->SetText(QString::fromLatin1(text));
            mx.DetailDataset()->Post();
        }
        EXPECT_EQ(sks, (QList<int>{0, 1}));
        EXPECT_EQ(mx.SK(), 2);
        ASSERT_TRUE(mx.ApplyData());

        // A second master row numbers its details from 0 again, under its own key.
        mx.MasterFX()->Insert();
        EXPECT_GT(mx.PK(), key);
        EXPECT_EQ(mx.SK(), 0);
        mx.MasterDataset()->Cancel();
    }
    TXState::Drop(state, true);
    EXPECT_EQ(Details(key, QStringLiteral("PK, SK, Text")),
              QStringLiteral("%1|0|first;%1|1|second").arg(key));
}

// Five exchanges around the day D: each lists where the error-log select finds it.
TEST_F(TOTALogTest, TheErrorLogSelectKeepsItsPeriodStatusesHotelsAndRootTypes)
{
    const TOTARootType early = TOTARootType::ortOTA_HotelAvailGetRQ;
    const TOTARootType late = TOTARootType::ortKVXping;   // beyond ortOTA_HotelSummaryNotifRS
    ASSERT_GE(int(late), OTALogFirstRootTypeWithoutXML);
    const int x1 = Log(Summary(QStringLiteral("H1"), ocsError, early),
                       {{XMLNotifyInformation, At(-1, 23), {}, {}, QStringLiteral("begin")},
                        {XMLNotifyOutgoing, At(0, 0), QStringLiteral("OTA_HotelAvailGetRQ"), QStringLiteral("<x1/>"), QStringLiteral("out")},
                        {XMLNotifyErrorException, At(0, 10), {}, {}, QStringLiteral("boom")},
                        {XMLNotifyErrorLog, At(0, 11), {}, {}, QStringLiteral("second")}});
    const int x2 = Log(Summary(QStringLiteral("H2"), ocsError, late),
                       {{XMLNotifyOutgoing, At(0, 12), QStringLiteral("KVXping"), QStringLiteral("<x2/>"), QStringLiteral("out")}});
    const int x3 = Log(Summary(QStringLiteral("H1"), ocsError, early), {{XMLNotifyInformation, At(0, 23, 59, 59, 990), {}, {}, QStringLiteral("late")}});
    const int x4 = Log(Summary(QStringLiteral("H1"), ocsSuccess, early), {{XMLNotifyInformation, At(0, 8), {}, {}, QStringLiteral("fine")}});
    const int x5 = Log(Summary(QStringLiteral("H1"), ocsError, early), {{XMLNotifyInformation, At(1, 0), {}, {}, QStringLiteral("next day")}});

    struct TCase {
        const char* Name;
        int From, To;
        QString Hotels;
        TOTACommunicationStatusSet Statuses;
        bool OnlyWithXML;
        QString Expected;
    };
    const TCase cases[] = {
        {"the day, every root type and exchanges without XML", 0, 0, {}, {ocsError}, false, Ids({x1, x2, x3})},
        {"the day, with XML below the summary answer", 0, 0, {}, {ocsError}, true, Ids({x1})},
        {"the day before", -1, -1, {}, {ocsError, ocsSuccess}, false, Ids({x1})},
        {"the day after", 1, 1, {}, {ocsError}, false, Ids({x5})},
        {"successes of the day", 0, 0, {}, {ocsSuccess}, false, Ids({x4})},
        {"two days, one hotel", 0, 1, QStringLiteral("H1"), {ocsError}, false, Ids({x1, x3, x5})},
        {"two hotels of the list", 0, 0, QStringLiteral("H2, H1"), {ocsError}, false, Ids({x1, x2, x3})},
        {"no status", 0, 0, {}, {}, false, QString()},
        {"a hotel without exchanges", 0, 0, QStringLiteral("H9"), {ocsError}, false, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOTALogFX fx;
        fx.SelectForErrorLogReport(Day(c.From), Day(c.To), c.Hotels, c.Statuses, c.OnlyWithXML);
        fx.Client()->Open();
        EXPECT_EQ(SortedIds(*fx.Client(), QStringLiteral("OTALogID")), c.Expected);
    }

    // The first time, the first error text and the first XML of the exchange.
    TOTALogFX fx;
    fx.SelectForErrorLogReport(Day(0), Day(0), QStringLiteral("H1"), {ocsError}, true);
    fx.Client()->Open();
    EXPECT_EQ(ViewRows(*fx.Client(), {QStringLiteral("Selected"), QStringLiteral("OTALogID"), QStringLiteral("ReferenceNumber"),
                                      QStringLiteral("RootType"), QStringLiteral("ErrorText"), QStringLiteral("XML")}),
              QStringLiteral("False|%1|null|%2|boom|<x1/>").arg(x1).arg(int(early)));
    fx.Client()->First();
    EXPECT_NEAR(fx.Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime(), At(-1, 23), OneMillisecond);

    // The manager's view is the select with XML only, on the state given.
    TOTALogMX mx;
    EXPECT_EQ(mx.dsOTALogView(), nullptr);
    ASSERT_TRUE(mx.RefreshData(TXState::GetDefaultState(), Day(0), Day(0), QStringLiteral("H1,H2"), {ocsError}));
    ASSERT_NE(mx.dsOTALogView(), nullptr);
    EXPECT_EQ(ViewRows(*mx.dsOTALogView(), {QStringLiteral("OTALogID")}), QString::number(x1));
    ASSERT_TRUE(mx.RefreshData(TXState::GetDefaultState(), Day(1), Day(1), QString(), {ocsError}));
    EXPECT_EQ(ViewRows(*mx.dsOTALogView(), {QStringLiteral("OTALogID")}), QString());
}

TEST_F(TOTALogTest, TheActivitySelectFindsTheOutboundReservationsOfAHotelCodeWithAQuote)
{
    // A reservation of the demo with a guest address and posted wares.
    const TDbResultSet booking = Query(QStringLiteral(
        "SELECT TOP 1 x.ReferenceNumber, x.GuestNumber, a.FirstName, a.LastName, MIN(v.WareNumber) FROM ReservationAddressXTab x "
        "INNER JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
        "INNER JOIN Folios f ON f.ReferenceNumber = x.ReferenceNumber AND f.GuestNumber = x.GuestNumber "
        "INNER JOIN TFolioTransactionsView v ON v.FolioNumber = f.FolioNumber "
        "WHERE x.AddressTypeNumber = 1 GROUP BY x.ReferenceNumber, x.GuestNumber, a.FirstName, a.LastName "
        "ORDER BY x.ReferenceNumber"));
    ASSERT_EQ(booking.RowCount(), 1);
    const int reference = booking.Value(0, 0).AsInteger();
    const int guest = booking.Value(0, 1).AsInteger();
    const QString first = booking.Value(0, 2).IsNull() ? QString() : booking.Value(0, 2).AsString();
    const QString name = first.isEmpty() ? booking.Value(0, 3).AsString() : first + QLatin1Char(' ') + booking.Value(0, 3).AsString();
    const QString wares = booking.Value(0, 4).AsString();
    const QString deposit = Query(QStringLiteral("SELECT dbo.GetFolioBalanceByReference(%1, %2, '%3')").arg(reference).arg(guest).arg(wares))
                                .Value(0, 0)
                                .AsString();

    const QString hotel = QStringLiteral("O'Hara");
    const auto exchange = [&](const QString& AHotel, TOTAJourney AJourney, TOTAActivityType AActivity, int ADay) {
        TLogBaseData data = Summary(AHotel, ocsSuccess);
        data.FJourney = AJourney;
        data.FActivityType = AActivity;
        data.FPMSKey1 = reference;
        data.FPMSKey2 = guest;
        data.FCRSKey1 = QStringLiteral("C1");
        data.FCRSKey2 = QStringLiteral("C2");
        return Log(data, {{XMLNotifyInformation, At(ADay, 9), {}, {}, QStringLiteral("sold")},
                          {XMLNotifyInformation, At(ADay, 10), {}, {}, QStringLiteral("again")}});
    };
    exchange(hotel, TOTAJourney::ojOutbound, TOTAActivityType::oatSell, 0);
    exchange(QStringLiteral("Other"), TOTAJourney::ojOutbound, TOTAActivityType::oatSell, 0);
    exchange(hotel, TOTAJourney::ojInbound, TOTAActivityType::oatSell, 0);
    exchange(hotel, TOTAJourney::ojOutbound, TOTAActivityType::oatModify, 2);

    const QString listed = QStringLiteral("%1|%2|C1|C2|%3|%4|%5").arg(reference).arg(guest).arg(name).arg(int(TOTAActivityType::oatSell)).arg(deposit);
    const QString modified = QStringLiteral("%1|%2|C1|C2|%3|%4|%5").arg(reference).arg(guest).arg(name).arg(int(TOTAActivityType::oatModify)).arg(deposit);
    struct TCase {
        const char* Name;
        int From, To;
        TOTAActivityTypeSet Activities;
        QString Hotels;
        QString Expected;
    };
    const TCase cases[] = {
        {"the hotel with a quote, one row for two notifications", 0, 0, {TOTAActivityType::oatSell}, QStringLiteral("Nobody, O'Hara"), listed},
        {"another activity of the set, days later", 0, 2, {TOTAActivityType::oatModify}, hotel, modified},
        {"both activities", 0, 2, {TOTAActivityType::oatSell, TOTAActivityType::oatModify}, hotel, listed + QLatin1Char(';') + modified},
        {"outside the period", 1, 1, {TOTAActivityType::oatSell, TOTAActivityType::oatModify}, hotel, QString()},
        {"a code that tries to end its literal", 0, 2, {TOTAActivityType::oatSell}, QStringLiteral("x' OR 'a'='a"), QString()},
        {"no hotel code", 0, 2, {TOTAActivityType::oatSell}, QString(), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOTALogFX fx;
        fx.SelectForActivityReport(Day(c.From), Day(c.To), c.Activities, c.Hotels, wares);
        fx.Client()->Open();
        EXPECT_EQ(ViewRows(*fx.Client(), {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("CRSKey1"),
                                          QStringLiteral("CRSKey2"), QStringLiteral("FullName"), QStringLiteral("ActivityType"),
                                          QStringLiteral("AdvDepositAmount")}),
                  c.Expected);
    }
}

TEST_F(TOTALogTest, TheSupportSelectsAndTheProcedureWithItsLists)
{
    TLogBaseData first = Summary(QStringLiteral("S1"), ocsError, TOTARootType::ortOTA_HotelResNotifRQ);
    first.FPMSKey1 = 501;
    first.FPMSKey2 = 0;
    first.FEchoToken = QStringLiteral("e1");
    const int a = Log(first, {{XMLNotifyInformation, At(0, 8), {}, {}, QStringLiteral("begin")},
                              {XMLNotifyErrorException, At(0, 9), {}, {}, QStringLiteral("refused")},
                              {XMLNotifyInformation, At(0, 10), {}, {}, QStringLiteral("end")}});
    TLogBaseData second = Summary(QStringLiteral("S1"), ocsSuccess, TOTARootType::ortOTA_HotelInvCountNotifRQ);
    second.FEchoToken = QStringLiteral("e2");
    const int b = Log(second, {{XMLNotifyInformation, At(0, 11), {}, {}, QStringLiteral("fine")}});
    const int c = Log(Summary(QStringLiteral("S2"), ocsError, TOTARootType::ortOTA_HotelResNotifRS),
                      {{XMLNotifyInformation, At(1, 11), {}, {}, QStringLiteral("tomorrow")}});

    // Every row of one exchange, newest first.
    TOTALogFX support;
    support.SelectForSupport(a);
    support.Client()->Open();
    EXPECT_EQ(ViewRows(*support.Client(), {QStringLiteral("SK"), QStringLiteral("Text"), QStringLiteral("ErrorText")}),
              QStringLiteral("2|end|null;1|refused|refused;0|begin|null"));

    using enum TOTARootGroup;
    struct TCase {
        const char* Name;
        TDateTime From, To;
        QString Hotel;
        TOTACommunicationStatusSet Statuses;
        QString Groups;
        int Reference, Guest;
        QString EchoToken;
        QString Expected;
    };
    const TCase cases[] = {
        {"everything of two days, newest first", Day(0), At(1, 23), {}, {}, {}, 0, -1, {}, Ids({c, b, a})},
        {"one day", Day(0), At(0, 23), {}, {}, {}, 0, -1, {}, Ids({b, a})},
        {"one hotel", Day(0), At(1, 23), QStringLiteral("S2"), {}, {}, 0, -1, {}, Ids({c})},
        {"errors", Day(0), At(1, 23), {}, {ocsError}, {}, 0, -1, {}, Ids({c, a})},
        {"the reservation notifications", Day(0), At(1, 23), {}, {}, QString::number(int(orgHotelResNotif)), 0, -1, {}, Ids({c, a})},
        {"two groups", Day(0), At(1, 23), {}, {}, QStringLiteral("%1, %2").arg(int(orgHotelInvCountNotif)).arg(int(orgSync)), 0, -1, {}, Ids({b})},
        {"no group is every group", Day(0), At(1, 23), {}, {}, QString::number(int(orgNone)), 0, -1, {}, Ids({c, b, a})},
        {"a group without exchanges", Day(0), At(1, 23), {}, {}, QString::number(int(orgPullRate)), 0, -1, {}, QString()},
        {"the reservation's head line", Day(0), At(1, 23), {}, {}, {}, 501, 0, {}, Ids({a})},
        {"another guest of the reservation", Day(0), At(1, 23), {}, {}, {}, 501, 1, {}, QString()},
        {"the echo token", Day(0), At(1, 23), {}, {}, {}, 0, -1, QStringLiteral("e2"), Ids({b})},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        TOTALogFX fx;
        fx.SelectForSupportLog(t.From, t.To, t.Hotel, t.Statuses, t.Groups, t.Reference, t.Guest, t.EchoToken);
        fx.Client()->Open();
        EXPECT_EQ(ViewRows(*fx.Client(), {QStringLiteral("OTALogId")}).replace(QLatin1Char(';'), QLatin1Char(',')), t.Expected);
    }

    // The first time and the first error text of an exchange.
    TOTALogFX fx;
    fx.SelectForSupportLog(Day(0), At(0, 23), QStringLiteral("S1"), {ocsError}, QString(), 0, -1, QString());
    fx.Client()->Open();
    EXPECT_EQ(ViewRows(*fx.Client(), {QStringLiteral("OTALogId"), QStringLiteral("EchoToken"), QStringLiteral("Status"),
                                      QStringLiteral("PMSKey1"), QStringLiteral("ErrorText")}),
              QStringLiteral("%1|e1|%2|501|refused").arg(a).arg(int(ocsError)));
    fx.Client()->First();
    EXPECT_NEAR(fx.Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime(), At(0, 8), OneMillisecond);

    // A list of anything but numbers is refused, whichever list it is.
    for (const char* lists : {"'1,x', ''", "'', '1;2'", "'', '99'"}) {
        SCOPED_TRACE(lists);
        EXPECT_THROW(Query(QStringLiteral("EXEC OTASupportLog '20260315', '20260316', '', %1, 0, -1, ''").arg(QLatin1String(lists))),
                     EDatabaseError);
    }

    // The root types of a group are its requests with their answers.
    EXPECT_EQ(OTALogRoutines::OTALogRootGroupTypes(orgHotelInvAdjust),
              (QList<TOTARootType>{TOTARootType::ortOTA_HotelInvAdjustRQ, TOTARootType::ortOTA_HotelInvAdjustRS}));
    EXPECT_TRUE(OTALogRoutines::OTALogRootGroupTypes(orgNone).isEmpty());

    // The ANSI warnings are switched on the data class's connection.
    TDbState* state = TXState::Get(QStringLiteral("TOTALogTest.AnsiWarnings"));
    {
        TOTALogFX warnings(nullptr, state);
        EXPECT_NO_THROW(warnings.IssueAnsiWarning(false));
        EXPECT_NO_THROW(warnings.IssueAnsiWarning(true));
    }
    TXState::Drop(state, true);
}

}   // namespace
