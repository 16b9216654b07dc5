// Drawing numbers from the number series: the draw with and without a state, its failures,
// the creation and raising of series rows, the series of departments, and the night
// audit's draw. Each case of the table runs on a fresh database and pool.
#include "tests/Units/numberseries/NumberSeriesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"

#include <functional>

namespace {

// The pooled instance of that name.
TIdentityFX* Pooled(const QString& AName)
{
    return dynamic_cast<TIdentityFX*>(Nexus().FindComponent(AName));
}

// The message of what AAction raises; empty when it raises nothing.
QString Raised(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    }
    return QString();
}

// The first two lines of a message (lines end with a carriage return).
QString FirstTwoLines(const QString& AMessage)
{
    return AMessage.split(QLatin1Char('\r')).mid(0, 2).join(QLatin1Char('|'));
}

struct TEdgeCase {
    const char* Name;
    std::function<QString(TNumberSeriesTest&)> Run;
    QString Expected;
};

void PrintTo(const TEdgeCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class TIdentityEdgeCase : public TNumberSeriesTest, public ::testing::WithParamInterface<TEdgeCase> {};

const TIdentityType Customers = TIdentityType::idtCustomer;

const TEdgeCase EdgeCases[] = {
    {"a draw without a state stays drawn when the caller rolls back",
     [](TNumberSeriesTest& t) {
         t.AddSeries(Customers, 100);
         TDbState* caller = TXState::Get(QStringLiteral("Caller"), nullptr, true);
         caller->Execute(QStringLiteral("INSERT INTO Note (NoteNumber) VALUES (1)"));
         const int first = TNumberSeriesTest::Draw(Customers);
         TXState::Drop(caller, false);
         const int second = TNumberSeriesTest::Draw(Customers);
         return QStringLiteral("%1,%2 row %3").arg(first).arg(second).arg(t.SeriesRows(Customers));
     },
     QStringLiteral("101,102 row -1:-1:102")},
    {"a draw on a state takes part in its transaction: its rollback gives the number back",
     [](TNumberSeriesTest& t) {
         t.AddSeries(Customers, 100);
         TDbState* caller = TXState::Get(QStringLiteral("Caller"), nullptr, true);
         const int inside = TNumberSeriesTest::Draw(Customers, caller);
         TXState::Drop(caller, false);
         const int after = TNumberSeriesTest::Draw(Customers);
         return QStringLiteral("%1,%2").arg(inside).arg(after);
     },
     QStringLiteral("101,101")},
    {"a draw on a state counts on from a number drawn without one and rolled back",
     [](TNumberSeriesTest& t) {
         t.AddSeries(Customers, 100);
         TDbState* caller = TXState::Get(QStringLiteral("Caller"), nullptr, true);
         const int outside = TNumberSeriesTest::Draw(Customers);
         TXState::Drop(caller, false);
         TDbState* other = TXState::Get(QStringLiteral("Other"), nullptr, true);
         const int inside = TNumberSeriesTest::Draw(Customers, other);
         TXState::Drop(other, true);
         return QStringLiteral("%1,%2").arg(outside).arg(inside);
     },
     QStringLiteral("101,102")},
    {"a draw on a state moves the pooled instance to it, a later one to the next state",
     [](TNumberSeriesTest& t) {
         t.AddSeries(Customers, 100);
         TDbState* first = TXState::Get(QStringLiteral("First"));
         TDbState* second = TXState::Get(QStringLiteral("Second"));
         TNumberSeriesTest::Draw(Customers, first);
         const bool onFirst = Pooled(QStringLiteral("TIdentityFX_GetNext"))->State() == first;
         TNumberSeriesTest::Draw(Customers, second);
         const bool onSecond = Pooled(QStringLiteral("TIdentityFX_GetNext"))->State() == second;
         TXState::Drop(first, true);
         TXState::Drop(second, true);
         return QStringLiteral("%1,%2,%3").arg(first != second).arg(onFirst).arg(onSecond);
     },
     QStringLiteral("1,1,1")},
    {"the change date passes as yyyymmdd, 19000101 below 1.0",
     [](TNumberSeriesTest& t) {
         t.AddSeries(Customers, 100);
         QStringList passed;
         for (const double date : {0.0, 0.99, 1.0, 45730.5}) {
             TIdentityFX::GetNext(Customers, 1, -1, -1, TDateTime(date), nullptr);
             passed << Pooled(QStringLiteral("TIdentityFX_GetNext_Reserved"))->Params().ParamByName(QStringLiteral("AChangeDate")).AsString();
         }
         // The stand-in keeps a real change date in the row.
         passed << t.CommittedRows(QStringLiteral("SELECT CONVERT(VARCHAR(8), ChangeDate, 112) FROM IdentityFields"));
         return passed.join(QLatin1Char(','));
     },
     QStringLiteral("19000101,19000101,18991231,20250314,20250314")},
    {"a series without a row raises the GetNext line, then the result line",
     [](TNumberSeriesTest&) { return FirstTwoLines(Raised([] { TNumberSeriesTest::Draw(TIdentityType::idtRoom); })); },
     QStringLiteral("TIdentityFX.GetNext (Table=ROOMSIDENTITY;Hcn=-1;PkDep=-1)|"
                    "TIdentityFX.GetNextNumber: Result is less than 1 (0)!")},
    {"the procedure's 0 raises as the batch's does",
     [](TNumberSeriesTest&) {
         return FirstTwoLines(Raised([] { TIdentityFX::GetNext(TIdentityType::idtBill, 1, 7, 3, TDateTime(), nullptr); }));
     },
     QStringLiteral("TIdentityFX.GetNext (Table=BILLIDENTITY;Hcn=7;PkDep=3)|"
                    "TIdentityFX.GetNextNumber: Result is less than 1 (0)!")},
    {"a bill is counted in IdentityInvoice, a department without a row of its own in the common row",
     [](TNumberSeriesTest& t) {
         auto& c = t;
         c.AddSeries(TIdentityType::idtBill, 500, 7, -1, QStringLiteral("IdentityInvoice"));
         c.AddSeries(TIdentityType::idtBill, 900, 7, 3, QStringLiteral("IdentityInvoice"));
         const int common = TIdentityFX::GetNext(TIdentityType::idtBill, 1, 7, 5, TDateTime(), nullptr);
         const int own = TIdentityFX::GetNext(TIdentityType::idtBill, 1, 7, 3, TDateTime(), nullptr);
         return QStringLiteral("%1,%2 rows %3").arg(common).arg(own).arg(c.SeriesRows(TIdentityType::idtBill, QStringLiteral("IdentityInvoice")));
     },
     QStringLiteral("501,901 rows 7:-1:501,7:3:901")},
    {"a block of five returns its last number; the next draw follows it",
     [](TNumberSeriesTest& t) {
         t.AddSeries(TIdentityType::idtRoomline, 100);
         const int block = TNumberSeriesTest::Draw(TIdentityType::idtRoomline, nullptr, 5);
         const int next = TNumberSeriesTest::Draw(TIdentityType::idtRoomline);
         return QStringLiteral("%1,%2").arg(block).arg(next);
     },
     QStringLiteral("105,106")},
    {"GetNextAutoCreate creates a missing series at 1 in department -1, then draws",
     [](TNumberSeriesTest& t) {
         const int first = TIdentityFX::GetNextAutoCreate(TIdentityType::idtCampaignCode, -1, nullptr);
         const int second = TIdentityFX::GetNextAutoCreate(TIdentityType::idtCampaignCode, -1, nullptr);
         return QStringLiteral("%1,%2 rows %3").arg(first).arg(second).arg(t.SeriesRows(TIdentityType::idtCampaignCode));
     },
     QStringLiteral("2,3 rows -1:-1:3")},
    {"inside another state's transaction a series made without a state is refused; a draw still makes its own",
     [](TNumberSeriesTest& t) {
         TDbState* caller = TXState::Get(QStringLiteral("Caller"), nullptr, true);
         const QString refused = Raised([] { TIdentityFX::CreateIdentity(Customers, 500, -1, nullptr); });
         const int drawn = TIdentityFX::GetNextAutoCreate(TIdentityType::idtCampaignCode, -1, nullptr);
         TXState::Drop(caller, false);
         // The series row went with the caller's rollback; the draw's mark did not.
         const int again = TIdentityFX::GetNextAutoCreate(TIdentityType::idtCampaignCode, -1, nullptr);
         return QStringLiteral("%1 %2,%3 rows %4")
             .arg(refused.contains(QStringLiteral("transaction of its own")) ? QStringLiteral("refused") : refused)
             .arg(drawn)
             .arg(again)
             .arg(t.SeriesRows(Customers));
     },
     QStringLiteral("refused 2,3 rows ")},
    {"CreateOrUpdateIdentity creates, raises every department row and never lowers",
     [](TNumberSeriesTest& t) {
         auto& c = t;
         c.AddSeries(Customers, 100, 7, -1);
         c.AddSeries(Customers, 300, 7, 4);
         TIdentityFX::CreateOrUpdateIdentity(Customers, 200, 7, nullptr);
         TIdentityFX::CreateOrUpdateIdentity(Customers, 50, 8, nullptr);
         TIdentityFX::CreateOrUpdateIdentity(Customers, 10, 8, nullptr);
         const QString changed = t.CommittedRows(
             QStringLiteral("SELECT COUNT(*) FROM IdentityFields WHERE ChangeDate > '20200102'"));
         return c.SeriesRows(Customers) + QStringLiteral(" changed ") + changed;
     },
     QStringLiteral("7:-1:200,7:4:300,8:-1:50 changed 3")},
    {"GetIdentity reads the stored value, 0 for a missing series; IdentityExists any department",
     [](TNumberSeriesTest& t) {
         t.AddSeries(TIdentityType::idtReservation, 4711, 2, 5);
         return QStringLiteral("%1,%2,%3,%4")
             .arg(TIdentityFX::GetIdentity(TIdentityType::idtReservation, 2, nullptr))
             .arg(TIdentityFX::GetIdentity(TIdentityType::idtReservation, 3, nullptr))
             .arg(TIdentityFX::IdentityExists(TIdentityType::idtReservation, 2))
             .arg(TIdentityFX::IdentityExists(TIdentityType::idtReservation, 3));
     },
     QStringLiteral("4711,0,1,0")},
    {"SeriesCSV lists the departments of their own bill rows",
     [](TNumberSeriesTest& t) {
         auto& c = t;
         c.AddRow(QStringLiteral("SeparateEconomyByStaffDep"), QStringLiteral("1"));
         c.AddSeries(TIdentityType::idtBill, 10, 7, 3);
         c.AddSeries(TIdentityType::idtInvoice, 10, 7, 4);
         c.AddSeries(TIdentityType::idtBill, 10, 7, -1);
         c.AddSeries(TIdentityType::idtBill, 10, 8, 5);
         return TIdentityFX::SeriesCSV(TIdentityType::idtBill);
     },
     QStringLiteral("3,5")},
    {"SeriesCSV is empty with the setting off",
     [](TNumberSeriesTest& t) {
         t.AddSeries(TIdentityType::idtBill, 10, 7, 3);
         return TIdentityFX::SeriesCSV(TIdentityType::idtBill);
     },
     QString()},
    {"SeriesCSV is empty in a database of several hotels",
     [](TNumberSeriesTest& t) {
         auto& c = t;
         c.AddRow(QStringLiteral("SeparateEconomyByStaffDep"), QStringLiteral("1"));
         c.AddRow(QStringLiteral("CentralBookingType"), QStringLiteral("7"));
         c.AddSeries(TIdentityType::idtBill, 10, 7, 3);
         return TIdentityFX::SeriesCSV(TIdentityType::idtBill);
     },
     QString()},
    {"the night audit draws on the state of each call, also after the first was given back",
     [](TNumberSeriesTest& t) {
         t.AddSeries(TIdentityType::idtGlobalTransaction, 100);
         TDbState* first = TXState::Get(QStringLiteral("NightAudit1"), nullptr, true);
         const int a = TIdentityFX::NightAuditGetNextNumber(first, TIdentityType::idtGlobalTransaction, 1, -1);
         TXState::Drop(first, false);
         TDbState* second = TXState::Get(QStringLiteral("NightAudit2"), nullptr, true);
         const int b = TIdentityFX::NightAuditGetNextNumber(second, TIdentityType::idtGlobalTransaction, 2, -1);
         TXState::Drop(second, true);
         return QStringLiteral("%1,%2 row %3").arg(a).arg(b).arg(t.SeriesRows(TIdentityType::idtGlobalTransaction));
     },
     QStringLiteral("101,102 row -1:-1:102")},
};

TEST_P(TIdentityEdgeCase, GivesThePartsResult)
{
    EXPECT_EQ(GetParam().Run(*this), GetParam().Expected) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Series, TIdentityEdgeCase, ::testing::ValuesIn(EdgeCases),
                         [](const ::testing::TestParamInfo<TEdgeCase>& AInfo) { return "Case" + std::to_string(AInfo.index); });

}   // namespace

namespace {

// The series with their hotels: bills and invoices by hotel customer number from
// IdentityInvoice, reservations and cancellations by hotel number, gift certificates by
// hotel customer number; a series of all hotels has no hotel, other series are not listed.
TEST_F(TNumberSeriesTest, SelectIdentityNamesTheHotelOfEachSeries)
{
    Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, CustomerTypeNumber, HotelNumber, LastName, MarkAsDeleted) "
                           "VALUES (7, 7, 1, 'Hotel Aros', NULL), (8, 7, 2, 'Hotel Bella', 0), (9, 1, 0, 'A guest', 0)"));
    const QString invoices = QStringLiteral("IdentityInvoice");
    AddSeries(TIdentityType::idtBill, 500, 7, -1, invoices);
    AddSeries(TIdentityType::idtInvoice, 20, -1, -1, invoices);
    AddSeries(TIdentityType::idtReservation, 300, 2);
    AddSeries(TIdentityType::idtCancellation, 40, 1);
    AddSeries(TIdentityType::idtGiftCertificate, 9, 8);
    AddSeries(TIdentityType::idtCustomer, 4000);
    TIdentityFX fx;
    fx.SelectIdentity({TIdentityType::idtBill});
    fx.Open();
    QStringList rows;
    TDataSet* ds = fx.ActiveDataset();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStringList cells;
        for (int i = 0; i < ds->FieldCount(); ++i)
            cells << (ds->Fields(i)->IsNull() ? QStringLiteral("null") : ds->Fields(i)->AsString());
        rows << cells.join(QLatin1Char(':'));
    }
    EXPECT_EQ(rows, QStringList({QStringLiteral("BILLIDENTITY:500:Hotel Aros:1:7"),
                                 QStringLiteral("CANCELLATIONIDENTITY:40:Hotel Aros:1:1"),
                                 QStringLiteral("GIFTCERTIFICATEIDENTITY:9:Hotel Bella:2:8"),
                                 QStringLiteral("INVOICEIDENTITY:20:null:null:-1"),
                                 QStringLiteral("RESERVATIONIDENTITY:300:Hotel Bella:2:2")}));
    EXPECT_TRUE(fx.SQL().Text().startsWith(QStringLiteral("/*TIdentityFX.SelectIdentity*/SELECT IdentityInvoice.DbTableName")));
}

}   // namespace
