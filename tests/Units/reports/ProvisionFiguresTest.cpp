// The provision window's figures on the demo chain of two small hotels, opened through the
// "Provisions" entry: on the transaction basis each reservation guest's commission against
// the signed plain sum of its commission postings and its lodging against the plain sum of
// its room and hall postings, for the month before the demo's day and the month ahead; on
// the reservation basis the address's rate on the lodging, each guest with a commission
// address once; the list printed (pdftotext) with its totals; and the choices the window
// makes where the criteria leave nothing to select.
#include "tests/Units/reports/ReportActionTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/economy/ProvisionFormUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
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

}   // namespace
