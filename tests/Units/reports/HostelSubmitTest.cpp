// The statistics window's Submit for the demo chain's hostel of the hostel association,
// against a fake of the association's service: a confirmed submission sends one report whose
// body validates against our schema of the message and whose figures are the plain counts of
// a past, the current and a coming month (guests without a country under the home country,
// a room of a parent type adding guests but no rooms, country codes merged without regard to
// case, arrivals on their arrival day only), with its log row, whose XML reads back into an
// equal report; the failures as a table; the master login's logged report; the capacities.
#include "tests/Units/reports/NationalStatisticPlainCounts.h"
#include "tests/Units/reports/NationalStatisticSubmitTestSupport.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/Fixtures.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/rtl/Exception.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/DbLogWriter.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/RemotableCL.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <map>
#include <vector>

namespace {

using namespace NationalStatisticPlainCounts;

using hostelcontract::SaveReportElement;
using hostelcontract::ServiceUri;
const QString Question = S("Are you sure you want to send the report to Hostrava?");
const QString Success = S("Success sending report to Hostrava.");
const QString ErrorStart = S("Error sending report to Hostrava. Error message: ");
const QString MasterText = S("No submit is done for Marolind User. Log is created");

const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

// The month's rows of the guest list of the hotel :H with what the hostel counts: the
// guest's country code (empty without a country), the segment's accommodation type, the
// booked type's parent.
QString HostelStays()
{
    return ListedStaysWith(S(PersonsValue) + S(" AS Pax, l.NumberOfRooms AS Rooms, ISNULL(c.ISO_3166_A2, '') AS Iso, "
                                               "ISNULL(sg.ExternalAccommodationType, '') AS AccType, ISNULL(t.ParentRoomTypeNumber, 0) AS Parent"),
                           S(GuestAddress) + S("LEFT JOIN Countries c ON c.CountryNumber = a.CountryNumber "
                                               "LEFT JOIN Segments sg ON sg.Number = r.MarketSegment "
                                               "LEFT JOIN RoomTypes t ON t.RoomTypeNumber = l.BookedTypeNumber "));
}

// A night's (:D) persons by country code and accommodation type; with :A set to the night,
// those arriving that night.
QString HostelNight()
{
    return HostelStays() + S("SELECT s.Iso, s.AccType, SUM(s.Pax) ") + CountedRowsOnNight() +
           S("AND (:A = '0' OR s.Arrival = :A) GROUP BY s.Iso, s.AccType");
}

// A night's rooms let: each room line once, on its first row, none of a type with a parent.
QString HostelRoomsOnNight()
{
    return HostelStays() + S("SELECT ISNULL(SUM(") + FirstRowRooms("s.Parent > 0 OR ") + S("), 0) ") + CountedRowsOnNight();
}

class THostelSubmitTest : public THostelDeliveryTest {
protected:
    // The same, for a failure that leaves the handler; false when none did.
    bool SubmitRaises(TStatestik& AForm, QStringList& AMessages)
    {
        TStatestik::SetQuestion([](QWidget*, const QString&) { return true; });
        TMessageCloser closer;
        bool raised = false;
        try {
            AForm.btnSubmitToDKStatClick();
        } catch (const std::exception&) {
            raised = true;
        }
        AMessages = closer.Texts;
        return raised;
    }

    // Accommodations or arrivals as "KEY|TYPE" (upper case) with their counts.
    static std::map<QString, int> Accommodations(const IntegrationService::Report2& AReport)
    {
        std::map<QString, int> m;
        for (const auto& a : AReport.Accommodations.Items())
            m[(a->CountryCode() + QLatin1Char('|') + a->AccommodationType()).toUpper()] += a->Count();
        return m;
    }
    static std::map<QString, int> Arrivals(const IntegrationService::Report2& AReport)
    {
        std::map<QString, int> m;
        for (const auto& a : AReport.Arrivals.Items())
            m[(a->AccommodationType() + QLatin1Char('|') + a->ArrivalType()).toUpper()] += a->Count();
        return m;
    }

    // The home country and default type as the plain selects read them.
    QString HomeIso() const { return Query(S("SELECT ISO_3166_A2 FROM Countries WHERE SortNumber = 1")).Value(0, 0).AsString(); }
    QString DefaultType() const
    {
        return Query(S("SELECT ISNULL(ExternalAccommodationType, '') FROM Segments WHERE SortNumber = 1")).Value(0, 0).AsString();
    }

    struct TPlainMonth {
        std::map<QString, int> Accommodations, Arrivals;
        int Nights = 0, Rooms = 0, CountrylessNights = 0, ParentTypeNights = 0;
    };
    TPlainMonth PlainMonth(const QDate& AMonth) const
    {
        const QDate last = AMonth.addMonths(1).addDays(-1);
        const QString home = HomeIso(), defaultType = DefaultType();
        TPlainMonth p;
        const QString nightSql = HostelNight(), roomsSql = HostelRoomsOnNight();
        for (QDate d = AMonth; d <= last; d = d.addDays(1)) {
            for (const bool arriving : {false, true}) {
                const TDbResultSet rows = Query(nightSql, {{S("H"), FHostel}, {S("F"), Day8(AMonth)}, {S("T"), Day8(last)}, {S("D"), Day8(d)},
                                                           {S("A"), arriving ? Day8(d) : S("0")}});
                for (int i = 0; i < rows.RowCount(); ++i) {
                    const QString iso = rows.Value(i, 0).AsString().isEmpty() ? home : rows.Value(i, 0).AsString();
                    const QString type = rows.Value(i, 1).AsString().isEmpty() ? defaultType : rows.Value(i, 1).AsString();
                    const int pax = rows.Value(i, 2).AsInteger();
                    if (arriving) {
                        p.Arrivals[(type + (iso == home ? S("|D") : S("|U"))).toUpper()] += pax;
                    } else {
                        p.Accommodations[(iso + QLatin1Char('|') + type).toUpper()] += pax;
                        p.Nights += pax;
                        if (rows.Value(i, 0).AsString().isEmpty())
                            p.CountrylessNights += pax;
                    }
                }
            }
            p.Rooms += Query(roomsSql, {{S("H"), FHostel}, {S("F"), Day8(AMonth)}, {S("T"), Day8(last)}, {S("D"), Day8(d)}})
                           .Value(0, 0)
                           .AsInteger();
        }
        return p;
    }

};

TEST_F(THostelSubmitTest, AConfirmedSubmissionSendsTheMonthsPlainCountsAndLogsIt)
{
    // Two countries of guests of one segment in the current month get the codes "zz" and "ZZ".
    const QDate today = FDemo->Options().Today;
    const QDate current(today.year(), today.month(), 1);
    const TDbResultSet pair = Query(
        HostelStays() + S("SELECT DISTINCT a.CountryNumber FROM Listed s JOIN ReservationAddressXTab x ON x.ReferenceNumber = s.Ref "
                          "AND x.GuestNumber = s.Guest AND x.AddressTypeNumber = 1 JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber "
                          "WHERE s.AccType = 'V' AND a.CountryNumber IS NOT NULL "
                          "AND a.CountryNumber NOT IN (SELECT CountryNumber FROM Countries WHERE SortNumber = 1) ORDER BY a.CountryNumber"),
        {{S("H"), FHostel}, {S("F"), Day8(current)}, {S("T"), Day8(current.addMonths(1).addDays(-1))}});
    ASSERT_GE(pair.RowCount(), 2);
    Execute(S("UPDATE Countries SET ISO_3166_A2 = 'zz' WHERE CountryNumber = %1").arg(pair.Value(0, 0).AsInteger()));
    Execute(S("UPDATE Countries SET ISO_3166_A2 = 'ZZ' WHERE CountryNumber = %1").arg(pair.Value(1, 0).AsInteger()));

    const int user = GetLoginSMX().UserIDNumber();
    int sent = 0;
    bool sawCountryless = false, sawParentType = false;
    for (const QDate& month : DemoMonths(today)) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const TPlainMonth plain = PlainMonth(month);
        ASSERT_GT(plain.Nights, 0);
        sawCountryless = sawCountryless || plain.CountrylessNights > 0;

        TStatestik* form = Open(month);
        ASSERT_NE(form, nullptr);
        QStringList questions, messages;
        Submit(*form, true, questions, messages);
        EXPECT_EQ(questions, QStringList{Question});
        EXPECT_EQ(messages, QStringList{Success});
        EXPECT_EQ(form->FExitCode, 0);
        EXPECT_EQ(form->FErrorText, QString());

        const QList<QJsonObject> requests = Requests(*FProduction);
        ASSERT_EQ(requests.size(), ++sent);
        EXPECT_TRUE(Requests(*FTest).isEmpty());
        EXPECT_EQ(requests.last().value(S("soapaction")).toString().remove(QLatin1Char('"')), ServiceUri + S("/IIntegrationService/SaveReport"));
        const QString element = SaveReportElement(requests.last());
        const externalreaders::TXmllintResult valid =
            externalreaders::XmllintValidate(FixturePath(S("statistics/HostelIntegrationService.xsd")), element);
        EXPECT_TRUE(valid.Valid) << valid.Output.toStdString();

        const std::unique_ptr<IntegrationService::Report2> report = SentReport(element);
        EXPECT_EQ(report->AccommodationTotal(), plain.Nights);
        EXPECT_EQ(report->RoomsRented(), plain.Rooms);
        EXPECT_EQ(Accommodations(*report), plain.Accommodations);
        EXPECT_EQ(Arrivals(*report), plain.Arrivals);
        EXPECT_EQ(report->HostelId(), S("VH-7100"));
        EXPECT_EQ(report->SystemId(), SystemIdValue);
        EXPECT_EQ(report->Month(), month.month());
        EXPECT_EQ(report->Year(), month.year());
        // The capacities: the hotel's beds and rooms times the month's days.
        const int beds = QueryInt(S("SELECT v.KeyValue FROM HotelSetup s JOIN HotelSetupValueXTab x ON x.HotelSetupNumber = s.HotelSetUpNumber "
                                    "JOIN HotelSetupValue v ON v.PK_ValueNumber = x.FK_ValueNumber WHERE s.SearchKey = 'NoOfBeds' "
                                    "AND x.CustomerNumber = %1").arg(form->FHotelCustomerNumber));
        const int rooms = QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = %1").arg(FHostel));
        EXPECT_EQ(report->BedCapacity(), beds * month.daysInMonth());
        EXPECT_EQ(report->RoomCapacity(), rooms * month.daysInMonth());
        // Each country code once, whatever its case.
        QStringList codes;
        for (const auto& a : report->Accommodations.Items())
            codes << (a->CountryCode() + QLatin1Char('|') + a->AccommodationType()).toUpper();
        EXPECT_EQ(codes.size(), int(QSet<QString>(codes.begin(), codes.end()).size()));
        if (month == current)
            EXPECT_EQ(codes.count(S("ZZ|V")), 1);

        // The row: type 1, no error, the report as XML that reads back into an equal report.
        const QList<TSubmitLogRow> rows = LogRows();
        ASSERT_EQ(rows.size(), sent);
        const TSubmitLogRow& row = rows.last();
        EXPECT_EQ(row.LogType, 1);
        EXPECT_EQ(row.Code, 0);
        EXPECT_EQ(row.Description, QString());
        EXPECT_EQ(row.User, user);
        EXPECT_EQ(row.Hotel, form->FHotelCustomerNumber);
        EXPECT_EQ(row.Year, month.year());
        EXPECT_EQ(row.Month, month.month());
        IntegrationService::Report2 logged;
        ASSERT_TRUE(TRemotableCL::XMLToObj(row.XML, QString(), logged));
        EXPECT_EQ(TRemotableCL::ObjToXML(logged, IntegrationService::NamespaceRoots()),
                  TRemotableCL::ObjToXML(*report, IntegrationService::NamespaceRoots()));
        sawParentType = sawParentType || QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1 AND ParentRoomTypeNumber > 0")
                                                      .arg(FHostel)) > 0;
    }
    // The hard cases were there to count.
    EXPECT_TRUE(sawCountryless);
    EXPECT_TRUE(sawParentType);
}

TEST_F(THostelSubmitTest, EachFailureAsATable)
{
    const QDate today = FDemo->Options().Today;
    const QDate month(today.year(), today.month(), 1);
    const auto untrusted = StartHostelFake(Certs().UntrustedCert(), Certs().UntrustedKey());
    ASSERT_TRUE(untrusted->Started());
    TStatestik* form = Open(month);
    ASSERT_NE(form, nullptr);

    // Answers that say the report failed: stored and shown, left for automation.
    struct TAnswerCase {
        const char* What;
        QJsonObject Answer;
        QString Text;
    };
    const QList<TAnswerCase> answers{
        {"a fault", {{"error_code", 7}, {"description", "The month is closed."}}, S("ErrorCode: 7. Description: The month is closed.")},
        {"an error without faults", {{"has_error", true}}, S("ErrorCode: 0. Description: the service reported an error without details")},
    };
    int rowCount = 0;
    for (const TAnswerCase& c : answers) {
        SCOPED_TRACE(c.What);
        Answer(*FProduction, c.Answer);
        QStringList questions, messages;
        Submit(*form, true, questions, messages);
        EXPECT_EQ(messages, QStringList{ErrorStart + c.Text});
        EXPECT_EQ(form->FErrorText, c.Text);
        EXPECT_EQ(form->FExitCode, 1);
        const QList<TSubmitLogRow> rows = LogRows();
        ASSERT_EQ(rows.size(), ++rowCount);
        EXPECT_EQ(rows.last().Code, 0);
        EXPECT_EQ(rows.last().Description, c.Text);
    }

    // Failures that reach the error display: no row, no dialog of the delivery.
    struct TRaisedCase {
        const char* What;
        QJsonObject Answer;
        const TNetPeer* Endpoint;   // none: the production fake
        const char* Setting = nullptr;
        QString Value;
    };
    const QList<TRaisedCase> raised{
        {"a SOAP fault", {{"soap_fault", "The report is refused."}}, nullptr},
        {"a closed connection", {{"close", true}}, nullptr},
        {"an untrusted certificate", {}, untrusted.get()},
        {"no production endpoint", {}, nullptr, "VELKADO_HOSTEL_SERVICE_ADDRESS", QString()},
        {"no system identifier", {}, nullptr, "VELKADO_HOSTEL_SYSTEM_ID", QString()},
    };
    const int requestsBefore = int(Requests(*FProduction).size());
    for (const TRaisedCase& c : raised) {
        SCOPED_TRACE(c.What);
        Answer(*FProduction, c.Answer);
        TScopedEnv address("VELKADO_HOSTEL_SERVICE_ADDRESS", Address(c.Endpoint ? *c.Endpoint : *FProduction));
        std::unique_ptr<TScopedEnv> setting;
        if (c.Setting)
            setting = std::make_unique<TScopedEnv>(c.Setting, c.Value);
        QStringList messages;
        EXPECT_TRUE(SubmitRaises(*form, messages));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(LogRows().size(), rowCount);
    }
    // Two requests reached the fake: the SOAP fault and the closed connection.
    EXPECT_EQ(Requests(*FProduction).size(), requestsBefore + 2);
    EXPECT_TRUE(untrusted->Lines(S("requests.jsonl")).isEmpty());

    // Capacities beyond 32 bits: no request, no row.
    const int customer = form->FHotelCustomerNumber;
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsNoOfBeds, 100000000, customer));
    Answer(*FProduction, {});
    QStringList messages;
    EXPECT_TRUE(SubmitRaises(*form, messages));
    EXPECT_EQ(Requests(*FProduction).size(), requestsBefore + 2);
    EXPECT_EQ(LogRows().size(), rowCount);

    // No hostel id: the message, nothing sent or written.
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsIdentNo, QString(), customer));
    QStringList questions;
    Submit(*form, true, questions, messages);
    EXPECT_EQ(messages, QStringList{S("HostelId missing. Not possible to submit report.")});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(LogRows().size(), rowCount);
}

TEST_F(THostelSubmitTest, TheMasterLoginSendsNothingAndLogsTheReport)
{
    const QDate today = FDemo->Options().Today;
    const QDate month(today.year(), today.month(), 1);
    TStatestik* form = Open(month);
    ASSERT_NE(form, nullptr);
    std::unique_ptr<TScopedSupportLogin> support;
    ASSERT_NO_FATAL_FAILURE(SignInMasterLogin(support));
    form->SetFromDate(DateTimeFromQDate(month));
    form->SetToDate(DateTimeFromQDate(month.addMonths(1).addDays(-1)));
    QStringList questions, messages;
    Submit(*form, true, questions, messages);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(messages, (QStringList{S("No submit is done for Marolind User"), ErrorStart + MasterText}));
    EXPECT_TRUE(Requests(*FProduction).isEmpty());
    EXPECT_TRUE(Requests(*FTest).isEmpty());
    const QList<TSubmitLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Description, MasterText);
    EXPECT_EQ(rows[0].Code, 0);
    IntegrationService::Report2 logged;
    ASSERT_TRUE(TRemotableCL::XMLToObj(rows[0].XML, QString(), logged));
    EXPECT_EQ(logged.AccommodationTotal(), PlainMonth(month).Nights);
    EXPECT_EQ(logged.HostelId(), S("VH-7100"));
    EXPECT_FALSE(logged.Accommodations.IsEmpty());
    EXPECT_EQ(form->FErrorText, MasterText);
}

TEST_F(THostelSubmitTest, NoOrAnUnwritableRowKeepNothing)
{
    const QDate today = FDemo->Options().Today;
    const QDate month(today.year(), today.month(), 1);
    TStatestik* form = Open(month);
    ASSERT_NE(form, nullptr);
    QStringList questions, messages;
    Submit(*form, false, questions, messages);
    EXPECT_EQ(questions, QStringList{Question});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Requests(*FProduction).isEmpty());
    EXPECT_TRUE(LogRows().isEmpty());

    // A row that cannot be written reaches the caller; the report was sent.
    Execute(S("CREATE TRIGGER RefuseLogRow BEFORE INSERT ON DKStatSubmitLog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_TRUE(SubmitRaises(*form, messages));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Requests(*FProduction).size(), 1);
    EXPECT_TRUE(LogRows().isEmpty());
}

TEST(THostelCapacity, DaysTimesBedsOrRoomsWithin32Bits)
{
    EXPECT_EQ(TStatestik::HostravaCapacity(28, 40), 1120);
    EXPECT_EQ(TStatestik::HostravaCapacity(31, 0), 0);
    EXPECT_EQ(TStatestik::HostravaCapacity(31, 69273666), 2147483646);
    EXPECT_THROW(TStatestik::HostravaCapacity(31, 69273667), EIntOverflow);
}

}   // namespace
