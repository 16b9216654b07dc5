// The provision window's figures on the demo chain of two small hotels, opened through the
// "Provisions" entry: on the transaction basis each reservation guest's commission against
// the signed plain sum of its commission postings and its lodging against the plain sum of
// its room and hall postings, for the month before the demo's day and the month ahead; on
// the reservation basis the address's rate on the lodging, each guest with a commission
// address once; the choices the window makes where the criteria leave nothing to select;
// every built-in layout previewed, printed (pdftotext) and sent to a spreadsheet (openpyxl);
// the pieces each export counts; and the state agreement's text file read back with
// Python's csv module.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/economy/ProvisionFormUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

using TKey = std::pair<int, int>;   // reference, guest

class TProvisionFiguresTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    // The commission of the agencies' stays on their folios, as reception posts it: a credit
    // of a tenth of the room postings, and on every third folio a debit of 50 taking some back.
    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString stays = S("FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                "WHERE g.Payment = 2 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Debit = 1 AND EXISTS "
                                "(SELECT 1 FROM ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber "
                                "WHERE ax.ReferenceNumber = f.ReferenceNumber AND ax.GuestNumber = t.GuestNumber AND a.AddressType = 3) ");
        const QString columns = S("INSERT INTO Transactions (GlobalTransactionNumber, OriginalGlobalTransactionNumber, FolioNumber, "
                                  "HotelCustomerNumber, GuestNumber, AccountNumber, WareNumber, Debit, Payment, Pieces, PriceOverwrite, VATValue, "
                                  "ShowOnBillFlag, MovedDeleted, DateStamp, CurrencyNumber, FK_DepartmentNumber, RealDateTimeforTransaction, TextOverwrite, "
                                  "UserIDNumber) ");
        const QString commissionWare = S("(SELECT MIN(w.WareNumber) FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                         "WHERE g.Payment = 5)");
        Execute(columns + S("SELECT -f.FolioNumber, -f.FolioNumber, f.FolioNumber, MIN(t.HotelCustomerNumber), t.GuestNumber, MIN(t.AccountNumber), ") +
                commissionWare + S(", 0, 0, 1, ROUND(SUM(t.PriceOverwrite) / 10, 2), 0, 1, 0, MAX(t.DateStamp), MIN(t.CurrencyNumber), MIN(t.FK_DepartmentNumber), "
                  "MAX(t.DateStamp), 'Commission', MIN(t.UserIDNumber) ") + stays +
                S("GROUP BY f.FolioNumber, t.GuestNumber"));
        Execute(columns + S("SELECT -f.FolioNumber - 1000000, -f.FolioNumber - 1000000, f.FolioNumber, MIN(t.HotelCustomerNumber), t.GuestNumber, "
                            "MIN(t.AccountNumber), ") +
                commissionWare + S(", 1, 0, 1, 50, 0, 1, 0, MAX(t.DateStamp), MIN(t.CurrencyNumber), MIN(t.FK_DepartmentNumber), MAX(t.DateStamp), "
                  "'Commission taken back', MIN(t.UserIDNumber) ") + stays +
                S("AND f.FolioNumber % 3 = 0 GROUP BY f.FolioNumber, t.GuestNumber"));
        ASSERT_GT(QueryInt(S("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber < -1000000")), 0);
    }

    TProvisionReportForm* Open(const QDate& AFrom, const QDate& ATo)
    {
        TProvisionReportForm* form = OpenThroughAction<TProvisionReportForm>("aProvisionReport1");
        if (form) {
            form->SetFromDate(DateTimeFromQDate(AFrom));
            form->SetToDate(DateTimeFromQDate(ATo));
            // Every customer kind.
            for (QCheckBox* kind : {form->cbCompany, form->cbAgency, form->cbAgent})
                kind->setChecked(true);
        }
        return form;
    }

    // The rows the preparation leaves, by reference and guest.
    static std::map<TKey, std::pair<double, double>> Figures(TProvisionReportForm& AForm)
    {
        std::map<TKey, std::pair<double, double>> figures;
        TClientDataSet& cd = *AForm.Provisions();
        for (cd.First(); !cd.Eof(); cd.Next()) {
            const TKey key{int(cd.FieldByName(S("ReferenceNumber"))->AsInteger()), int(cd.FieldByName(S("GuestNumber"))->AsInteger())};
            EXPECT_EQ(figures.count(key), 0u) << key.first << "/" << key.second;
            figures[key] = {cd.FieldByName(S("TotalProvision"))->AsFloat(), cd.FieldByName(S("TotalLogi"))->AsFloat()};
        }
        return figures;
    }

    // The signed sum of the shown, kept postings of those ware-group kinds on the folios of
    // the reservation posted on the guest: a debit up, a credit down.
    double PlainSum(const TKey& AKey, const QString& AKinds) const
    {
        return Query(S("SELECT ISNULL(SUM(CASE WHEN t.Debit = 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END), 0) FROM Transactions t "
                       "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Ware w ON w.WareNumber = t.WareNumber "
                       "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                       "WHERE f.ReferenceNumber = %1 AND t.GuestNumber = %2 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 "
                       "AND g.Payment IN (%3)")
                         .arg(AKey.first)
                         .arg(AKey.second)
                         .arg(AKinds))
            .Value(0, 0)
            .AsFloat();
    }

    // The stays held (in house or gone) departing in the period with a commission address
    // of a receiver in the register: their reference and guest row.
    std::set<TKey> PlainStays(const QDate& AFrom, const QDate& ATo, const char* AWithPostings) const
    {
        std::set<TKey> stays;
        const TDbResultSet rs = Query(S("SELECT DISTINCT r.ReferenceNumber, r.GuestNumber FROM Reservations r "
                                        "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                        "JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber "
                                        "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                                        "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.ProvisionType IN (1,2,3,4) "
                                        "JOIN Customer c ON c.CustomerNumber = a.LINK "
                                        "WHERE r.Status IN (5,6) AND CASE WHEN r.GuestNumber > 0 THEN r.DepartureDate ELSE l.DepartureDate END "
                                        "BETWEEN '%1' AND '%2' %3")
                                          .arg(Day8(AFrom), Day8(ATo), S(AWithPostings)));
        for (int i = 0; i < rs.Rows.size(); ++i)
            stays.insert({int(rs.Value(i, 0).AsInteger()), int(rs.Value(i, 1).AsInteger())});
        return stays;
    }

    static QDate Today() { return TDemoFixture::DefaultToday(); }
};

// The rows of commission postings on the folio of the stay.
const char* const WithCommission =
    "AND EXISTS (SELECT 1 FROM Folios f JOIN Transactions t ON t.FolioNumber = f.FolioNumber JOIN Ware w ON w.WareNumber = t.WareNumber "
    "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE f.ReferenceNumber = r.ReferenceNumber AND t.GuestNumber = r.GuestNumber "
    "AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND g.Payment = 5)";

TEST_F(TProvisionFiguresTest, OnTheTransactionsTheCommissionIsTheSignedSumOfItsPostings)
{
    const struct {
        const char* Case;
        QDate From, To;
    } periods[] = {{"the month before", Today().addMonths(-1), Today()}, {"ahead", Today().addDays(1), Today().addMonths(1)}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Case);
        TProvisionReportForm* form = Open(p.From, p.To);
        ASSERT_NE(form, nullptr);
        Messages.clear();
        AnswerMessage(Messages);
        TppReport* report = form->PrepareNew();
        const std::map<TKey, std::pair<double, double>> figures = Figures(*form);
        const std::set<TKey> expected = PlainStays(p.From, p.To, WithCommission);
        std::set<TKey> commissioned;
        double provision = 0, lodging = 0;
        for (const auto& [key, values] : figures) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(key.first).arg(key.second).toStdString());
            // A credit is commission owed, a debit takes some back.
            EXPECT_NEAR(values.first, -PlainSum(key, S("5")), 0.005);
            EXPECT_NEAR(values.second, PlainSum(key, S("2,3,7,8")), 0.005);
            if (std::abs(values.first) > 0.005)
                commissioned.insert(key);
            provision += values.first;
            lodging += values.second;
        }
        EXPECT_EQ(commissioned, expected);
        if (expected.empty()) {
            EXPECT_EQ(report, nullptr);
            EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
            continue;
        }
        ASSERT_NE(report, nullptr);
        EXPECT_GT(provision, 0);
        // Some commission was partly taken back by a debit.
        if (QString::fromLatin1(p.Case) == QLatin1String("the month before"))
            EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [this](const auto& f) {
                return Query(S("SELECT COUNT(*) FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Ware w ON w.WareNumber = "
                               "t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE f.ReferenceNumber = %1 AND "
                               "g.Payment = 5 AND t.ShowOnBillFlag = 1 AND t.Debit = 1")
                                 .arg(f.first.first))
                           .Value(0, 0)
                           .AsInteger() > 0;
            }));

        // The list: a line per row, the totals of every line.
        const QString text = PdfText(*form, "provision_list");
        const QString total = FormatFloat(S("###,###.00"), provision);
        EXPECT_TRUE(text.contains(S("Total lines are:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(total)) << total.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(FormatFloat(S("###,###.00"), lodging)));
        EXPECT_TRUE(text.contains(S("Commission on departure date ")));
    }
}

TEST_F(TProvisionFiguresTest, OnTheReservationsTheCommissionIsTheRateOnTheLodging)
{
    const QDate from = Today().addMonths(-1), to = Today();
    TProvisionReportForm* form = Open(from, to);
    ASSERT_NE(form, nullptr);
    form->cbBasedOnTransactions->click();
    ASSERT_FALSE(form->cbBasedOnTransactions->isChecked());
    ASSERT_NE(form->PrepareNew(), nullptr);
    // A row per commission address of the guest: its rate on the guest's lodging.
    std::set<TKey> keys;
    TClientDataSet& cd = *form->Provisions();
    for (cd.First(); !cd.Eof(); cd.Next()) {
        const TKey key{int(cd.FieldByName(S("ReferenceNumber"))->AsInteger()), int(cd.FieldByName(S("GuestNumber"))->AsInteger())};
        const int customer = cd.FieldByName(S("CustomerNumber"))->AsInteger();
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(key.first).arg(key.second).arg(customer).toStdString());
        keys.insert(key);
        const double rate = Query(S("SELECT MAX(a.ProvisionRate) FROM ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = "
                                    "ax.AddressNumber WHERE ax.ReferenceNumber = %1 AND ax.GuestNumber = %2 AND a.ProvisionType IN (1,2,3,4) "
                                    "AND a.LINK = %3 AND a.AddressType = %4")
                                  .arg(key.first)
                                  .arg(key.second)
                                  .arg(customer)
                                  .arg(cd.FieldByName(S("AddressType"))->AsInteger()))
                                .Value(0, 0)
                                .AsFloat();
        const double lodging = cd.FieldByName(S("TotalLogi"))->AsFloat();
        EXPECT_NEAR(lodging, PlainSum(key, S("2,3,7,8")), 0.005);
        EXPECT_NEAR(cd.FieldByName(S("ProvisionRate"))->AsFloat(), rate, 0.005);
        EXPECT_NEAR(cd.FieldByName(S("TotalProvision"))->AsFloat(), rate * lodging / 100, 0.0001);
    }
    EXPECT_EQ(keys, PlainStays(from, to, ""));
    EXPECT_FALSE(keys.empty());

    // Rate 10 on a lodging of 1,000.00: 100.00.
    const TKey first = *keys.begin();
    Execute(S("UPDATE ReservationAddress SET ProvisionRate = 10 WHERE AddressNumber IN (SELECT AddressNumber FROM ReservationAddressXTab "
              "WHERE ReferenceNumber = %1 AND GuestNumber = %2) AND ProvisionType IN (1,2,3,4)")
                .arg(first.first)
                .arg(first.second));
    Execute(S("UPDATE Transactions SET PriceOverwrite = 0 WHERE ShowOnBillFlag = 1 AND FolioNumber IN (SELECT FolioNumber FROM Folios WHERE "
              "ReferenceNumber = %1) AND GuestNumber = %2 AND WareNumber IN (SELECT w.WareNumber FROM Ware w JOIN WareGroups g ON "
              "g.WareGroupNumber = w.WareGroupNumber WHERE g.Payment IN (2,3,7,8))")
                .arg(first.first)
                .arg(first.second));
    Execute(S("UPDATE Transactions SET PriceOverwrite = 1000 WHERE TransactionNumber = (SELECT MIN(t.TransactionNumber) FROM Transactions t "
              "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON "
              "g.WareGroupNumber = w.WareGroupNumber WHERE f.ReferenceNumber = %1 AND t.GuestNumber = %2 AND t.ShowOnBillFlag = 1 AND "
              "t.Debit = 1 AND g.Payment IN (2,3,7,8))")
                .arg(first.first)
                .arg(first.second));
    Execute(S("UPDATE ReservationAddress SET ProvisionType = 0 WHERE AddressNumber IN (SELECT AddressNumber FROM ReservationAddressXTab "
              "WHERE ReferenceNumber = %1 AND GuestNumber = %2) AND ProvisionRate <> 10")
                .arg(first.first)
                .arg(first.second));
    ASSERT_NE(form->PrepareNew(), nullptr);
    ASSERT_TRUE(cd.Locate(S("ReferenceNumber;GuestNumber"), QList<Variant>{Variant(first.first), Variant(first.second)}));
    EXPECT_NEAR(cd.FieldByName(S("TotalLogi"))->AsFloat(), 1000.0, 0.001);
    EXPECT_NEAR(cd.FieldByName(S("TotalProvision"))->AsFloat(), 100.0, 0.001);
}

// On the reservation basis a guest is one row per commission address however many room types
// the guest books (the demo's agency stay of several room types among them): for the month
// before the system date, its day and the month after it by departure, each row's commission
// is its rate on the guest's lodging, against a plain select of the guests and addresses and a
// plain sum of their lodging.
TEST_F(TProvisionFiguresTest, OnTheReservationsAGuestOfSeveralRoomTypesIsOneRowPerAddress)
{
    using TRow = std::tuple<int, int, int, int>;   // reference, guest, receiver, address type
    const QString severalTypes = S("SELECT x.ReferenceNumber FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON l.LineNumber = "
                                   "x.LineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                   "WHERE r.Status IN (5,6) AND EXISTS (SELECT 1 FROM ReservationAddressXTab ax JOIN ReservationAddress a ON "
                                   "a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = "
                                   "r.GuestNumber AND a.AddressType = 3 AND a.ProvisionType IN (1,2,3,4)) "
                                   "GROUP BY x.ReferenceNumber, x.GuestNumber HAVING COUNT(DISTINCT l.BookedTypeNumber) > 1");
    const TDbResultSet several = Query(severalTypes);
    ASSERT_GT(several.RowCount(), 0) << "the demo has no agency stay of several room types";
    const struct {
        const char* Case;
        QDate From, To;
    } periods[] = {{"the month before", Today().addMonths(-1), Today().addDays(-1)},
                   {"today", Today(), Today()},
                   {"the month after", Today().addDays(1), Today().addMonths(1)}};
    bool severalSeen = false;
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Case);
        TProvisionReportForm* form = Open(p.From, p.To);
        ASSERT_NE(form, nullptr);
        form->cbBasedOnTransactions->setChecked(false);
        Messages.clear();
        AnswerMessage(Messages);
        const TppReport* report = form->PrepareNew();
        std::map<TRow, int> got;
        double commission = 0;
        TClientDataSet& cd = *form->Provisions();
        for (cd.First(); !cd.Eof(); cd.Next()) {
            const TRow row{int(cd.FieldByName(S("ReferenceNumber"))->AsInteger()), int(cd.FieldByName(S("GuestNumber"))->AsInteger()),
                           int(cd.FieldByName(S("CustomerNumber"))->AsInteger()), int(cd.FieldByName(S("AddressType"))->AsInteger())};
            ++got[row];
            commission += cd.FieldByName(S("TotalProvision"))->AsFloat();
        }
        // The guests held with a commission address whose departure lies in the period.
        std::map<TRow, int> expected;
        double plain = 0;
        const TDbResultSet rows = Query(
            S("SELECT r.ReferenceNumber, r.GuestNumber, a.LINK, a.AddressType, ROUND(CONVERT(Float, a.ProvisionRate), 2) FROM Reservations r "
              "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
              "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.ProvisionType IN (1,2,3,4) AND a.AddressType IN (2,3,4) "
              "JOIN Customer c ON c.CustomerNumber = a.LINK "
              "WHERE r.Status IN (5,6) AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON l.LineNumber = "
              "x.LineNumber WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND CASE WHEN r.GuestNumber > 0 "
              "THEN r.DepartureDate ELSE l.DepartureDate END BETWEEN '%1' AND '%2')")
                .arg(Day8(p.From), Day8(p.To)));
        for (int i = 0; i < rows.RowCount(); ++i) {
            const TRow row{int(rows.Value(i, 0).AsInteger()), int(rows.Value(i, 1).AsInteger()), int(rows.Value(i, 2).AsInteger()),
                           int(rows.Value(i, 3).AsInteger())};
            ++expected[row];
            plain += rows.Value(i, 4).AsFloat() * PlainSum({std::get<0>(row), std::get<1>(row)}, S("2,3,7,8")) / 100;
        }
        EXPECT_EQ(got, expected);
        EXPECT_NEAR(commission, plain, 0.005);
        EXPECT_EQ(report != nullptr, !expected.empty());
        for (int i = 0; i < several.RowCount(); ++i)
            for (const auto& [row, count] : got)
                severalSeen = severalSeen || std::get<0>(row) == several.Value(i, 0).AsInteger();
    }
    EXPECT_TRUE(severalSeen);
}

TEST_F(TProvisionFiguresTest, WhereTheCriteriaLeaveNothingToSelect)
{
    const QDate from = Today().addMonths(-1), to = Today();
    // No provision type, or on the reservations no room type: the message, no rows.
    const struct {
        const char* Case;
        bool Transactions;
        bool NoProvisionType, NoRoomType;
    } cases[] = {{"no provision type", true, true, false}, {"no provision type on the reservations", false, true, false},
                 {"no room type on the reservations", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TProvisionReportForm* form = Open(from, to);
        ASSERT_NE(form, nullptr);
        form->cbBasedOnTransactions->setChecked(c.Transactions);
        if (c.NoProvisionType)
            form->btNoneinclude->click();
        if (c.NoRoomType)
            form->btnRoomTypesNone->click();
        Messages.clear();
        AnswerMessage(Messages);
        EXPECT_EQ(form->PrepareNew(), nullptr);
        EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
    }

    // Customer numbers: whole numbers and ranges; anything else no filter at all.
    TProvisionReportForm* form = Open(from, to);
    ASSERT_NE(form, nullptr);
    const struct {
        const char* Typed;
        const char* Numbers;
    } typed[] = {{"12,14-16", "12,14,15,16"}, {"", ""}, {"7", "7"}};
    for (const auto& t : typed) {
        form->edCustomerNo->setText(S(t.Typed));
        EXPECT_EQ(form->CustomerNumberCSV(), S(t.Numbers)) << t.Typed;
    }
    form->edCustomerNo->setText(S("12;13"));
    EXPECT_EQ(form->CustomerNumberCSV(), QString());

    // One receiver's number: only its rows.
    form->edCustomerNo->clear();
    ASSERT_NE(form->PrepareNew(), nullptr);
    const int customer = form->Provisions()->FieldByName(S("CustomerNumber"))->AsInteger();
    const int all = form->Provisions()->RecordCount();
    form->edCustomerNo->setText(QString::number(customer));
    ASSERT_NE(form->PrepareNew(), nullptr);
    TClientDataSet& cd = *form->Provisions();
    EXPECT_LT(cd.RecordCount(), all);
    for (cd.First(); !cd.Eof(); cd.Next())
        EXPECT_EQ(cd.FieldByName(S("CustomerNumber"))->AsInteger(), customer);
}

TEST_F(TProvisionFiguresTest, AddressKindsHotelsAndTheCustomerSort)
{
    const QDate from = Today().addMonths(-1), to = Today();
    // The rows' reference, guest and receiver, in the dataset's order.
    const auto rows = [](TProvisionReportForm& AForm) {
        QList<std::tuple<int, int, int, int>> list;
        TClientDataSet& cd = *AForm.Provisions();
        for (cd.First(); !cd.Eof(); cd.Next())
            list << std::tuple{int(cd.FieldByName(S("ReferenceNumber"))->AsInteger()), int(cd.FieldByName(S("GuestNumber"))->AsInteger()),
                               int(cd.FieldByName(S("CustomerNumber"))->AsInteger()), int(cd.FieldByName(S("HotelNumber"))->AsInteger())};
        std::sort(list.begin(), list.end());
        return list;
    };
    TProvisionReportForm* form = Open(from, to);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const auto every = rows(*form);
    ASSERT_FALSE(every.isEmpty());
    QSet<int> hotels;
    for (const auto& row : every)
        hotels << std::get<3>(row);
    ASSERT_EQ(hotels.size(), 2) << "both hotels have commission in the month";

    // No customer kind: the kinds restrict nothing; agencies alone: fewer.
    for (QCheckBox* kind : {form->cbCompany, form->cbAgency, form->cbAgent})
        kind->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(rows(*form), every);
    form->cbAgency->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_LT(rows(*form).size(), every.size());
    for (QCheckBox* kind : {form->cbCompany, form->cbAgent})
        kind->setChecked(true);

    // The checked hotels restrict the rows only in a chain office's database.
    const int login = GetLoginSMX().HotelNumber();
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, form->rcblHotel->Objects(i) == login);
    for (const bool chain : {false, true}) {
        SCOPED_TRACE(chain);
        SetSetting(TSetting::hsCentralBookingType, QString::number(chain ? int(TCentralOfficeType::cotMPMS) : 0));
        THotelSetupTX::CacheClear(false);
        ASSERT_NE(form->PrepareNew(), nullptr);
        const auto restricted = rows(*form);
        if (!chain) {
            EXPECT_EQ(restricted, every);
            continue;
        }
        EXPECT_LT(restricted.size(), every.size());
        for (const auto& row : restricted)
            EXPECT_EQ(std::get<3>(row), login);
    }
    SetSetting(TSetting::hsCentralBookingType, S("0"));
    THotelSetupTX::CacheClear(false);

    // By provision type with a page per customer: each customer's rows together.
    form->rbPrvtypes->setChecked(true);
    form->cbPPcustomer->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    TClientDataSet& cd = *form->Provisions();
    QList<int> order;
    for (cd.First(); !cd.Eof(); cd.Next()) {
        const int customer = cd.FieldByName(S("CustomerNumber"))->AsInteger();
        if (order.isEmpty() || order.last() != customer) {
            EXPECT_FALSE(order.contains(customer)) << customer;
            order << customer;
        }
    }
    EXPECT_GT(order.size(), 1);
}

TEST_F(TProvisionFiguresTest, APostingOnTwoConsecutiveSelectRowsCountsOnce)
{
    const QDate from = Today().addMonths(-1), to = Today();
    // A second commission address, a company's, on a stay with commission: the select gives
    // each of the stay's postings once per address, the two rows one after the other.
    const std::set<TKey> stays = PlainStays(from, to, WithCommission);
    ASSERT_FALSE(stays.empty());
    const TKey key = *stays.begin();
    const int address = QueryInt(S("SELECT MIN(a.AddressNumber) FROM ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = "
                                   "ax.AddressNumber WHERE ax.ReferenceNumber = %1 AND ax.GuestNumber = %2 AND a.ProvisionType IN (1,2,3,4)")
                                     .arg(key.first)
                                     .arg(key.second));
    const int second = QueryInt(S("SELECT MAX(AddressNumber) + 1 FROM ReservationAddress"));
    Execute(S("INSERT INTO ReservationAddress (AddressNumber, ADDRESSTYPE, LINK, LASTNAME, PROVISIONTYPE, PROVISIONRATE) SELECT %1, 2, LINK, "
              "'Second receiver', PROVISIONTYPE, PROVISIONRATE FROM ReservationAddress WHERE AddressNumber = %2")
                .arg(second)
                .arg(address));
    Execute(S("INSERT INTO ReservationAddressXTab (ADDRESSNUMBER, AddressTypeNumber, GUESTNUMBER, REFERENCENUMBER) SELECT %1, "
              "MAX(AddressTypeNumber) + 1, %2, %3 FROM ReservationAddressXTab WHERE GUESTNUMBER = %2 AND REFERENCENUMBER = %3")
                .arg(second)
                .arg(key.second)
                .arg(key.first));

    TProvisionReportForm* form = Open(from, to);
    ASSERT_NE(form, nullptr);
    // The fixture shows the fault: a posting of the stay on consecutive rows of the select.
    {
        TTransactionFX select;
        select.SelectForProvisionReport(form->FromDate(), form->ToDate(), TDateSortOrder::dsoDeparture, QString(), QString(), S("2,3,4"),
                                        S("1,2,3,4"), TTemplateTypeReport::ttrUnknown, ReportFormParts::ObjectsCSV(*form->cbRoomType));
        select.Open();
        TDataSet& rows = *select.ActiveDataset();
        int previous = -1;
        bool repeated = false;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int transaction = rows.FieldByName(S("TransactionNumber"))->AsInteger();
            repeated = repeated || (transaction == previous && rows.FieldByName(S("ReferenceNumber"))->AsInteger() == key.first);
            previous = transaction;
        }
        ASSERT_TRUE(repeated);
    }
    ASSERT_NE(form->PrepareNew(), nullptr);
    const std::map<TKey, std::pair<double, double>> figures = Figures(*form);   // one row per reservation guest
    ASSERT_EQ(figures.count(key), 1u);
    EXPECT_NEAR(figures.at(key).first, -PlainSum(key, S("5")), 0.005);
    EXPECT_NEAR(figures.at(key).second, PlainSum(key, S("2,3,7,8")), 0.005);
    EXPECT_GT(figures.at(key).first, 0.005);
}

// A reference as the layouts print it, with "/" and the guest behind a guest row's.
QString ReferenceText(int AReference, int AGuest)
{
    return QString::number(AReference) + (AGuest > 0 ? QStringLiteral("/%1").arg(AGuest) : QString());
}

bool HoldsWord(const QString& AText, const QString& AWord)
{
    return AText.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(AWord)),
                                             QRegularExpression::MultilineOption));
}

TEST_F(TProvisionFiguresTest, EveryBuiltInLayoutPreviewedPrintedAndSentToASpreadsheet)
{
    const QDate from = Today().addMonths(-1), to = Today();
    enum { List, Letter };
    const struct {
        const char* Name;
        int Format;
        bool PerCustomer, Landscape;
        TppReport* (TProvisionReportForm::*Layout)() const;
    } layouts[] = {
        {"provision_list_portrait", List, false, false, &TProvisionReportForm::ppListReportPotrait},
        {"provision_list_landscape", List, false, true, &TProvisionReportForm::ppListReportLandscape},
        {"provision_customer_portrait", List, true, false, &TProvisionReportForm::PPcustomerPotrait},
        {"provision_customer_landscape", List, true, true, &TProvisionReportForm::PPcustomerLandscape},
        {"provision_letter", Letter, false, false, &TProvisionReportForm::ppLetterReport},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Name);
        TProvisionReportForm* form = Open(from, to);
        ASSERT_NE(form, nullptr);
        (l.Format == Letter ? form->rbLetter : form->rbList)->click();
        form->cbPPcustomer->setChecked(l.PerCustomer);
        (l.Landscape ? form->rblandscape : form->rbPortrait)->setChecked(true);
        ASSERT_EQ(form->PrepareNew(), (form->*l.Layout)());

        // The rows and, by plain SQL, each customer's commission and lodging.
        struct TRow {
            TKey Key;
            int Customer;
        };
        QList<TRow> rows;
        std::map<int, std::pair<double, double>> customers;
        double provision = 0, lodging = 0;
        TClientDataSet& cd = *form->Provisions();
        for (cd.First(); !cd.Eof(); cd.Next()) {
            const TRow row{{int(cd.FieldByName(S("ReferenceNumber"))->AsInteger()), int(cd.FieldByName(S("GuestNumber"))->AsInteger())},
                           int(cd.FieldByName(S("CustomerNumber"))->AsInteger())};
            rows << row;
            const double p = -PlainSum(row.Key, S("5")), g = PlainSum(row.Key, S("2,3,7,8"));
            customers[row.Customer].first += p;
            customers[row.Customer].second += g;
            provision += p;
            lodging += g;
        }
        ASSERT_GT(rows.size(), 1);
        ASSERT_GT(customers.size(), 1u);

        form->Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S(l.Name) + S("_preview"));

        const QString pdf = PdfText(*form, l.Name);
        for (const TRow& row : rows)
            EXPECT_TRUE(HoldsWord(pdf, ReferenceText(row.Key.first, row.Key.second))) << row.Key.first << "/" << row.Key.second;
        if (l.Format == Letter || l.PerCustomer) {
            // A group per customer with the customer's sums.
            for (const auto& [customer, sums] : customers) {
                SCOPED_TRACE(customer);
                EXPECT_TRUE(HoldsWord(pdf, FormatFloat(S("0.00;-0.00"), sums.first)));
                EXPECT_TRUE(HoldsWord(pdf, FormatFloat(S("0.00;-0.00"), sums.second)));
                if (l.Format == Letter)
                    EXPECT_TRUE(pdf.contains(QRegularExpression(S("Statement for customer no\\.\\s+%1(\\s|$)").arg(customer))));
            }
            if (l.Format == Letter)
                EXPECT_EQ(pdf.count(S("Sincerly ")), int(customers.size()));
            else
                EXPECT_EQ(pdf.count(S("Total lines are:")), int(customers.size()));
        } else {
            EXPECT_EQ(pdf.count(S("Total lines are:")), 1);
            EXPECT_TRUE(HoldsWord(pdf, FormatFloat(S("###,###.00"), provision))) << pdf.toStdString();
            EXPECT_TRUE(HoldsWord(pdf, FormatFloat(S("###,###.00"), lodging)));
        }

        // The data spreadsheet, read by openpyxl: every row's reference and commission.
        ASSERT_EQ(form->PrepareNew(), (form->*l.Layout)());
        form->rbExcelFormatNew()->setChecked(true);
        Opened.clear();
        form->Excel();
        ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        const QStringList cells = SheetText(Opened.first()).split(QLatin1Char('\n'));
        QList<double> numbers;
        for (const QString& c : cells) {
            bool ok = false;
            const double n = c.toDouble(&ok);
            if (ok)
                numbers << n;
        }
        for (const TRow& row : rows) {
            SCOPED_TRACE(ReferenceText(row.Key.first, row.Key.second).toStdString());
            EXPECT_TRUE(cells.contains(ReferenceText(row.Key.first, row.Key.second)) || numbers.contains(double(row.Key.first)));
            const double p = -PlainSum(row.Key, S("5"));
            EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [p](double n) { return std::abs(n - p) < 0.005; })) << p;
        }
    }
}

// The state agreement's exports as the hotel keeps them: the rooms are lodging for the state,
// the breakfasts and extras the SKI export's kind of ware; a state template beside the demo's
// stored exports; the framework contract in the hotel's settings.
class TProvisionExportsTest : public TProvisionFiguresTest {
protected:
    void SetUp() override
    {
        TProvisionFiguresTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [kind, number, name] : {std::tuple{TTransactionFX::StateExternalWareType, "80111600", "Overnatning"},
                                                 std::tuple{TTransactionFX::SkiExternalWareType, "SKI-02", "Forplejning"}})
            Execute(S("INSERT INTO GovermentWareType (ExternalWareNumber, ExternalWareType, Name, SortNumber) VALUES ('%1', %2, '%3', %2)")
                        .arg(S(number))
                        .arg(kind)
                        .arg(S(name)));
        for (const auto& [kind, payment] : {std::pair{TTransactionFX::StateExternalWareType, 2}, std::pair{TTransactionFX::SkiExternalWareType, 0}})
            Execute(S("UPDATE Ware SET FK_GovermentWareTypeId = (SELECT Id FROM GovermentWareType WHERE ExternalWareType = %1) WHERE "
                      "WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups WHERE Payment = %2)")
                        .arg(kind)
                        .arg(payment));
        Execute(S("INSERT INTO Templates (TemplateNumber, Name, TemplateGroup, TemplateType, HotelNumber, Active) "
                  "VALUES (933, 'State agreement', 1, 4, 0, 1)"));
        const int hotel = GetLoginSMX().HotelCustomerNumber();
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsSKIRammeKontrakt, Contract, hotel));
        ASSERT_TRUE(THotelSetupTX::SetSettingDateTime(TSetting::hsSKIRammeKontraktDato, DateTimeFromQDate(QDate(2025, 3, 1)), hotel));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsSKIIndrapporteringsKode, ReportingCode, hotel));
        THotelSetupTX::CacheClear(false);
    }

    TProvisionReportForm* OpenExport(int ATemplateType)
    {
        TProvisionReportForm* form = Open(Today().addMonths(-1), Today());
        if (!form)
            return nullptr;
        Messages.clear();
        AnswerMessage(Messages);
        const int number = QueryInt(S("SELECT MIN(TemplateNumber) FROM Templates WHERE TemplateGroup = 1 AND TemplateType = %1").arg(ATemplateType));
        form->cbExportType->setCurrentIndex(form->cbExportType->findData(number));
        EXPECT_TRUE(form->ExportChosen());
        return form;
    }

    // The transactions the select of the export gives for the window's criteria.
    std::set<int> Selected(TProvisionReportForm& AForm, TTemplateTypeReport AKind) const
    {
        QStringList roomTypes;
        for (int i = 0; i < AForm.cbRoomType->Count(); ++i)
            roomTypes << QString::number(AForm.cbRoomType->Objects(i));
        TTransactionFX fx;
        fx.SelectForProvisionReport(AForm.FromDate(), AForm.ToDate(), TDateSortOrder::dsoDeparture, QString(), QString(), S("2,3,4"), S("1,2,3,4"),
                                    AKind, roomTypes.join(QLatin1Char(',')));
        fx.Open();
        std::set<int> numbers;
        TDataSet& ds = *fx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            numbers.insert(ds.FieldByName(S("TransactionNumber"))->AsInteger());
        return numbers;
    }

    const QString Contract = S("SKI 50.40"), ReportingCode = S("RK-7");
};

TEST_F(TProvisionExportsTest, EachExportCountsItsPieces)
{
    using K = TTemplateTypeReport;
    enum TKeyKind { ByInvoiceAndKind, ByInvoice, NightsTimesPieces };
    // The agency's export reads the folios billed to the agency.
    const char* const BilledToTheAgency =
        "UPDATE Folios SET ReservationAddressNumber = (SELECT MIN(a.AddressNumber) FROM ReservationAddressXTab ax JOIN ReservationAddress a "
        "ON a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = Folios.ReferenceNumber AND ax.GuestNumber = Folios.GuestNumber "
        "AND a.AddressType = 3 AND a.ProvisionType > 0) WHERE EXISTS (SELECT 1 FROM ReservationAddressXTab ax JOIN ReservationAddress a "
        "ON a.AddressNumber = ax.AddressNumber WHERE ax.ReferenceNumber = Folios.ReferenceNumber AND ax.GuestNumber = Folios.GuestNumber "
        "AND a.AddressType = 3 AND a.ProvisionType > 0)";
    const struct {
        const char* Case;
        int TemplateType;
        TKeyKind Key;
        const char* Setup;
    } cases[] = {{"state", 4, ByInvoiceAndKind, nullptr}, {"SKI", 12, ByInvoice, nullptr}, {"agency", 1, NightsTimesPieces, BilledToTheAgency}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        if (c.Setup)
            Execute(S(c.Setup));
        TProvisionReportForm* form = OpenExport(c.TemplateType);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->PrepareNew(), nullptr) << Messages.join(S("|")).toStdString();
        TClientDataSet& cd = *form->Provisions();
        if (c.Key == NightsTimesPieces) {
            bool receipts = false;
            // Each row: the nights of the stay times the quantity of its first posting.
            for (cd.First(); !cd.Eof(); cd.Next()) {
                const int first = cd.FieldByName(S("TransactionNumber"))->AsInteger();
                const int pieces = QueryInt(S("SELECT Pieces FROM Transactions WHERE TransactionNumber = %1").arg(first));
                const qint64 nights = QDate::fromString(cd.FieldByName(S("SortArrivalDate"))->AsString(), S("yyyyMMdd"))
                                          .daysTo(QDate::fromString(cd.FieldByName(S("SortDepartureDate"))->AsString(), S("yyyyMMdd")));
                EXPECT_EQ(cd.FieldByName(S("Pieces"))->AsInteger(), nights * pieces) << first;
                EXPECT_EQ(cd.FieldByName(S("NumberOfRooms"))->AsInteger(), pieces);
                // The receipt's VAT breakdown: its VAT and net make its gross.
                EXPECT_NEAR(cd.FieldByName(S("TotalVAT"))->AsFloat() + cd.FieldByName(S("TotalExclVAT"))->AsFloat(),
                            cd.FieldByName(S("TotalInclVAT"))->AsFloat(), 0.005);
                receipts = receipts || (cd.FieldByName(S("TotalInclVAT"))->AsFloat() > 0 && cd.FieldByName(S("TotalVAT"))->AsFloat() > 0);
            }
            EXPECT_FALSE(cd.IsEmpty());
            EXPECT_TRUE(receipts) << "some row's receipt has VAT";
            continue;
        }
        // The pieces of the selected postings summed per reference, guest row, invoice and (for
        // the state) ware-group kind, by plain SQL.
        const std::set<int> selected = Selected(*form, c.Key == ByInvoiceAndKind ? K::ttrProvisionExportState : K::ttrProvisionExportSKI);
        ASSERT_FALSE(selected.empty());
        QStringList numbers;
        for (const int n : selected)
            numbers << QString::number(n);
        std::map<std::tuple<int, int, int, int>, int> expected;
        const TDbResultSet rs = Query(S("SELECT f.ReferenceNumber, f.GuestNumber, (SELECT TOP 1 i.BillNumber FROM Invoice i JOIN InvoiceTransactionXtab x "
                                        "ON x.FkInvoice = i.PkInvoice WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL ORDER BY "
                                        "i.PkInvoice), g.Payment, t.Pieces FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                        "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                        "WHERE t.TransactionNumber IN (%1)")
                                          .arg(numbers.join(QLatin1Char(','))));
        for (int i = 0; i < rs.Rows.size(); ++i)
            expected[{int(rs.Value(i, 0).AsInteger()), int(rs.Value(i, 1).AsInteger()), int(rs.Value(i, 2).AsInteger()),
                      c.Key == ByInvoiceAndKind ? int(rs.Value(i, 3).AsInteger()) : 0}] += int(rs.Value(i, 4).AsInteger());
        std::map<std::tuple<int, int, int, int>, int> counted;
        for (cd.First(); !cd.Eof(); cd.Next()) {
            const std::tuple key{int(cd.FieldByName(S("ReferenceNumber"))->AsInteger()), int(cd.FieldByName(S("GuestNumber"))->AsInteger()),
                                 int(cd.FieldByName(S("InvoiceBillNumber"))->AsFloat()),
                                 c.Key == ByInvoiceAndKind ? int(cd.FieldByName(S("Payment"))->AsInteger()) : 0};
            EXPECT_EQ(counted.count(key), 0u) << "one row per key";
            counted[key] = cd.FieldByName(S("Pieces"))->AsInteger();
        }
        EXPECT_EQ(counted, expected);
        if (c.Key == ByInvoiceAndKind)
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& e) { return e.second > 1; })) << "some key sums postings";
    }
}

TEST_F(TProvisionExportsTest, TheStateAgreementsFileReadsBackWithPythonsCsv)
{
    // A receiver whose name holds the delimiter and a quote.
    const QString awkward = S("Nordic; \"Blue\" Travel");
    const int agency = QueryInt(S("SELECT MIN(a.LINK) FROM ReservationAddress a WHERE a.AddressType = 3 AND a.ProvisionType > 0"));
    Execute(S("UPDATE ReservationAddress SET LastName = '%1' WHERE AddressType = 3 AND LINK = %2").arg(QString(awkward).replace(S("'"), S("''"))).arg(agency));

    TProvisionReportForm* form = OpenExport(4);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->cbExportType->currentText(), S("Statens Aftale DK"));
    ASSERT_EQ(form->PrepareNew(), form->ppStatensAftale());
    EXPECT_EQ(GetEmailInfo()->Subject, S("Statens Aftale DK"));
    TClientDataSet& cd = *form->Provisions();
    ASSERT_GT(cd.RecordCount(), 1);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("provision_state_preview"));
    const QString pdf = PdfText(*form, "provision_state");
    EXPECT_TRUE(pdf.contains(S("Statens Aftale DK")));
    EXPECT_TRUE(pdf.contains(S("Leverandørnavn")));

    // The text file through the print dialog.
    const QString file = Folder.filePath(S("state.txt"));
    TppProducer::SetPrintDialog([file](TppPrintDialogChoice& AChoice) {
        AChoice.PrintToFile = true;
        AChoice.DeviceType = S("ReportTextFile");
        AChoice.FileName = file;
        return true;
    });
    form->Save2File();
    ASSERT_TRUE(QFileInfo::exists(file)) << Messages.join(S("|")).toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(externalreaders::RunPython(
                                                         S("csv"),
                                                         "import csv, json, sys\n"
                                                         "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), "
                                                         "delimiter=';'))))\n",
                                                         {file}))
                                 .array();
    const QStringList headings{S("LeverandørNr"), S("Leverandørnavn"), S("ForhandlerNr"), S("Forhandlernavn"), S("SKIkundenr"),
                               S("Kundenavn"), S("VareNr"), S("Varenavn"), S("Varegruppe"), S("Fakturanr"),
                               S("Fakturalinienr"), S("Antal"), S("Enhed"), S("Linietotal"), S("Fakturatotal"),
                               S("Valuta"), S("Fakturadato"), S("SKIRammekontrakt"), S("SKIRammekontraktDato"), S("SKIIndrapporteringskode")};
    ASSERT_EQ(lines.size(), cd.RecordCount() + 1);
    QStringList heading;
    for (const auto& v : lines.at(0).toArray())
        heading << v.toString();
    EXPECT_EQ(heading, headings);
    bool awkwardMet = false;
    int i = 1;
    for (cd.First(); !cd.Eof(); cd.Next(), ++i) {
        SCOPED_TRACE(i);
        const QJsonArray f = lines.at(i).toArray();
        ASSERT_EQ(f.size(), 20);
        const auto field = [&f](int AColumn) { return f.at(AColumn - 1).toString(); };
        for (const int empty : {1, 3, 4, 9, 11, 15})
            EXPECT_EQ(field(empty), QString()) << empty;
        EXPECT_EQ(field(2), cd.FieldByName(S("HotelName"))->AsString());
        EXPECT_EQ(field(5), cd.FieldByName(S("EANNumber"))->AsString());
        EXPECT_EQ(field(6), cd.FieldByName(S("AgencyName"))->AsString());
        awkwardMet = awkwardMet || field(6) == awkward;
        EXPECT_EQ(field(7), S("80111600"));
        EXPECT_EQ(field(8), cd.FieldByName(S("WareName"))->AsString());
        EXPECT_EQ(field(10).toDouble(), cd.FieldByName(S("InvoiceBillNumber"))->AsFloat());
        EXPECT_EQ(field(12).toInt(), cd.FieldByName(S("Pieces"))->AsInteger());
        EXPECT_EQ(field(13), S("Stk."));
        // The line total in the agreement's format, two decimals and thousands separated.
        EXPECT_EQ(field(14), FormatFloat(S("#,0.00;-#,0.00"), cd.FieldByName(S("TotalExclVAT"))->AsFloat()));
        EXPECT_TRUE(field(14).contains(QRegularExpression(S("^-?\\d{1,3}(,\\d{3})*\\.\\d{2}$")))) << field(14).toStdString();
        EXPECT_EQ(field(16), S("DKK"));
        EXPECT_EQ(field(17), QDateFromDateTime(cd.FieldByName(S("InvoiceDate"))->AsDateTime()).toString(S("dd-MM-yyyy")));
        EXPECT_EQ(field(18), Contract);
        EXPECT_EQ(field(19), S("01-03-2025"));
        EXPECT_EQ(field(20), ReportingCode);
    }
    EXPECT_TRUE(awkwardMet) << "the receiver with the delimiter in its name is among the rows";
}

}   // namespace
