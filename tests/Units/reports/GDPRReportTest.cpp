// The GDPR report over two small demo hotels, opened through the reports main window's
// action on the offscreen platform. A few demo guests, customers and invoices are stamped as
// anonymised at chosen moments and follow-up events of several sub-types are added by online,
// automatic and ordinary users; the printed items and counts are read back with pdftotext and
// openpyxl and compared with plain counts of the same rows.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/followups/FollowupTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/economy/GDPRReport_W10.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr double Second = 1.0 / 86400;

class GDPRReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        Day = TDateTime(std::floor(THotelSetupTX::SystemDateGet().Value()));
    }

    void TearDown() override
    {
        SupportLogin.reset();
        TReportActionTest::TearDown();
    }

    TGDPR* Open() { return OpenThroughAction<TGDPR>("aGDPR"); }

    // Stamps the first ACount rows of ASelect (a key column) as anonymised, one at each of
    // the moments in turn.
    void Anonymize(const QString& ATable, const QString& AKey, const QString& AFlag, const QString& ASelect,
                   const QList<TDateTime>& AAt)
    {
        const TDbResultSet keys = TDbEngine(DatabaseFile).CreateSession()->Query(ASelect);
        ASSERT_GE(keys.Rows.size(), AAt.size()) << ASelect.toStdString();
        for (int i = 0; i < AAt.size(); ++i)
            Execute(S("UPDATE %1 SET AnonymizeDate = :D%2 WHERE %3 = :K").arg(ATable, AFlag.isEmpty() ? QString() : S(", ") + AFlag + S(" = 1"), AKey),
                    {{S("D"), TDbValue(AAt.at(i))}, {S("K"), keys.Rows.at(i).at(0)}});
    }

    // Guests of hotel 1's reservations: booking rows and named guests, before, in, at the
    // end of and after the period of yesterday and today.
    void AnonymizeGuests()
    {
        const QString ofHotel = S("SELECT x.AddressNumber FROM ReservationAddressXTab x JOIN ReservationMain m ON "
                                  "m.ReferenceNumber = x.ReferenceNumber WHERE m.HotelNumber = %1 AND x.GuestNumber %2 "
                                  "ORDER BY x.AddressNumber DESC")
                                    .arg(Hotel);
        Anonymize(S("ReservationAddress"), S("AddressNumber"), S("AddressAnonymized"), ofHotel.arg(S("= 0")),
                  {At(-1, 0.5), At(0, 0.25), At(1, 0), At(-2, 1 - Second)});
        Anonymize(S("ReservationAddress"), S("AddressNumber"), S("AddressAnonymized"), ofHotel.arg(S("> 0")),
                  {At(0, 1 - Second), At(-1, 0.75), At(0, 0.5)});
    }

    void AnonymizeCustomers()
    {
        Anonymize(S("Customer"), S("CustomerNumber"), S("CustomerAnonymized"),
                  S("SELECT CustomerNumber FROM Customer WHERE CustomerTypeNumber IN (1, 2) ORDER BY CustomerNumber DESC"),
                  {At(-1, 0.1), At(0, 0.9), At(1, 0), At(0, 1 - Second), At(-3, 0.5)});
        Anonymize(S("Invoice"), S("InvoiceNumber"), QString(), S("SELECT i.InvoiceNumber FROM Invoice i JOIN Customer h ON h.CustomerNumber = i.FkCustomerHotel "
                    "WHERE h.HotelNumber = %1 AND h.CustomerTypeNumber = 7 ORDER BY i.InvoiceNumber DESC").arg(Hotel),
                  {At(-1, 0.5), At(-5, 0.5)});
    }

    // Day + ADays at the day's fraction AAt.
    TDateTime At(int ADays, double AAt) const { return TDateTime(Day.Value() + ADays + AAt); }

    // The select's values of its first column as texts, in its order.
    QStringList Column(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        QStringList values;
        for (const auto& row : TDbEngine(DatabaseFile).CreateSession()->Query(ASQL, AParams).Rows)
            values << row.at(0).AsString();
        return values;
    }

    static QStringList Values(TDataSet& ARows, const QString& AField)
    {
        QStringList values;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            values << ARows.FieldByName(AField)->AsString();
        return values;
    }

    void SetPeriod(TGDPR& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetFromDate(AFrom);
        AForm.SetToDate(ATo);
    }

    TDateTime Day;
    std::unique_ptr<TScopedSupportLogin> SupportLogin;
};

TEST(GDPRTexts, SubTypesAndTheOnlineAndAutomaticUsers)
{
    const QStringList texts{S("Unknown"),  S("Online Payment"), S("Precharge"),      S("Allocation"), S("Checkin"),
                            S("Checkin Table"), S("Checkout"),   S("Early PayOut"),   S("GDPR Mail Send"),
                            S("SMS Send"), S("Bill Created"),   S("Checkout Batch")};
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(TGDPR::SubType2Text(i), texts.at(i)) << i;
    EXPECT_EQ(TGDPR::SubType2Text(12), S("Unknown"));
    for (int type = 0; type <= 11; ++type)
        EXPECT_EQ(TGDPR::IsLusaUser(type), type == 5 || type == 8 || type == 9 || type == 10 || type == 11) << type;
}

TEST_F(GDPRReportTest, ItemsAreTheGuestsAndCustomersAnonymisedInThePeriodToItsLastSecond)
{
    AnonymizeGuests();
    AnonymizeCustomers();
    TGDPR* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->rbReservations->isChecked());
    EXPECT_TRUE(form->rbItems->isChecked());
    EXPECT_TRUE(form->rbSortByDate->isChecked());
    EXPECT_EQ(form->spedMaxNumberOfRecords->value(), 0);
    EXPECT_TRUE(form->gbSpecified->isHidden());
    EXPECT_EQ(form->lblFrom->text(), DateToStr(Day));
    SaveScreenshot(MainPicture(), S("gdpr_window"));
    form->btnHotelsAllClick(false);
    SetPeriod(*form, TDateTime(Day.Value() - 1), Day);

    // Reservations of the checked hotel, by date: the stamps from yesterday 00:00 to today
    // 23:59:59, not the one of tomorrow 00:00 nor of the day before 23:59:59.
    const TDbParams period{{S("F"), TDbValue(TDateTime(Day.Value() - 1))}, {S("T"), TDbValue(TDateTime(Day.Value() + 1))}};
    const QString guests = S("SELECT CAST(x.ReferenceNumber AS VARCHAR(20)) + CASE WHEN x.GuestNumber > 0 THEN '/' + "
                             "RIGHT('000' + CAST(x.GuestNumber AS VARCHAR(10)), 3) ELSE '' END FROM ReservationAddress a "
                             "JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber JOIN ReservationMain m ON "
                             "m.ReferenceNumber = x.ReferenceNumber WHERE m.HotelNumber = %1 AND a.AnonymizeDate >= :F AND "
                             "a.AnonymizeDate < :T ORDER BY a.AnonymizeDate")
                               .arg(Hotel);
    const QStringList expected = Column(guests, period);
    ASSERT_EQ(expected.size(), 5);
    QString text = PdfText(*form, "gdpr_guests");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(Values(*form->ReservationAddressFX(), S("ReferenceNumber")), expected);
    EXPECT_TRUE(text.contains(S("Showing: Reservations")));
    EXPECT_TRUE(text.contains(S("Ref. no.")));
    EXPECT_TRUE(text.contains(S("Total: 5")));
    bool named = false;
    for (const QString& ref : expected) {
        EXPECT_TRUE(text.contains(ref)) << ref.toStdString();
        named = named || ref.contains(QLatin1Char('/'));
    }
    EXPECT_TRUE(named) << "a named guest as reference/guest";
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("gdpr_items_preview"));

    // At most 3, the first in each order.
    form->spedMaxNumberOfRecords->setValue(3);
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Values(*form->ReservationAddressFX(), S("ReferenceNumber")), expected.mid(0, 3));
    form->rbSortByReason->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const QStringList byReference = Column(QString(guests).replace(S("ORDER BY a.AnonymizeDate"), S("ORDER BY x.ReferenceNumber, x.GuestNumber")), period);
    EXPECT_EQ(Values(*form->ReservationAddressFX(), S("ReferenceNumber")), byReference.mid(0, 3));

    // Customers of every hotel, by number.
    form->spedMaxNumberOfRecords->setValue(0);
    form->rbCustomers->setChecked(true);
    const QStringList customers =
        Column(S("SELECT CustomerNumber FROM Customer WHERE AnonymizeDate >= :F AND AnonymizeDate < :T ORDER BY CustomerNumber"), period);
    ASSERT_EQ(customers.size(), 3);
    text = PdfText(*form, "gdpr_customers");
    EXPECT_EQ(Values(*form->CustomerFX(), S("CustomerNumber")), customers);
    EXPECT_TRUE(text.contains(S("Showing: Customers")));
    EXPECT_TRUE(text.contains(S("Cust. no.")));
    EXPECT_TRUE(text.contains(S("Total: 3")));
    for (const QString& number : customers)
        EXPECT_TRUE(text.contains(number)) << number.toStdString();

    // Spreadsheet data holds the same numbers.
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = SheetText(Opened.first());
    for (const QString& number : customers)
        EXPECT_TRUE(sheet.contains(number)) << number.toStdString();

    // Nothing in the period: the message and no report.
    SetPeriod(*form, TDateTime(Day.Value() + 30), TDateTime(Day.Value() + 31));
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
}

TEST_F(GDPRReportTest, CountsPerKindAndForTheSupportLoginTheStatisticOfOnlineAndAutomaticUsers)
{
    AnonymizeGuests();
    AnonymizeCustomers();
    // Events of three sub-types in the period by online, automatic and ordinary users, and
    // one the day after it.
    const QList<int> users = [this] {
        QList<int> ids;
        for (const QString& id : Column(S("SELECT UserIDNumber FROM Personel WHERE UserTypeNumber = 1 AND UserIDNumber <> %1 "
                                          "ORDER BY UserIDNumber").arg(UserId(Manager))))
            ids << id.toInt();
        return ids;
    }();
    ASSERT_GE(users.size(), 3);
    Execute(S("UPDATE Personel SET UserTypeNumber = 5 WHERE UserIDNumber = %1").arg(users.at(0)));
    Execute(S("UPDATE Personel SET UserTypeNumber = 10 WHERE UserIDNumber = %1").arg(users.at(1)));
    const int ordinary = users.at(2);
    const int booking = QueryInt(S("SELECT MIN(ReferenceNumber) FROM ReservationMain WHERE HotelNumber = %1").arg(Hotel));
    const struct {
        int User;
        TFollowupSubType2 SubType;
        double At;
        int Guest;
    } events[] = {{users.at(0), TFollowupSubType2::fst2Checkin, 0.3, 7}, {users.at(0), TFollowupSubType2::fst2Checkin, 0.4, 0},
                  {users.at(1), TFollowupSubType2::fst2Checkin, 0.5, 1}, {ordinary, TFollowupSubType2::fst2Checkin, 0.6, 2},
                  {users.at(1), TFollowupSubType2::fst2SMSSend, 0.2, 0}, {ordinary, TFollowupSubType2::fst2Checkout, 0.7, 3},
                  {ordinary, TFollowupSubType2::fst2Checkout, 0.8, 0}, {users.at(0), TFollowupSubType2::fst2Checkout, 1.0, 4}};
    for (const auto& e : events) {
        Execute(S("INSERT INTO FollowUp (Type, State, Date, CreatedDate, CreatedBy, HotelNumber, Note, SubType2, Priority, UserCreated) "
                  "VALUES (:Ty, :St, :D, :D, :U, :H, 'Event', :S2, 1, 1)"),
                {{S("Ty"), int(TFollowUpType::futLogReservation)}, {S("St"), int(TFollowUpState::fusDone)}, {S("D"), TDbValue(At(0, e.At))}, {S("U"), e.User}, {S("H"), Hotel}, {S("S2"), int(e.SubType)}});
        const int number = QueryInt(S("SELECT MAX(FollowUpNumber) FROM FollowUp"));
        if (e.Guest > 0)
            Execute(S("INSERT INTO ReservationFollowUpXTab (FollowUpNumber, ReferenceNumber, GuestNumber) VALUES (%1, %2, %3)")
                        .arg(number)
                        .arg(booking)
                        .arg(e.Guest));
    }

    // The counts of every kind against plain counts of the hotel's records.
    TGDPR* form = Open();
    ASSERT_NE(form, nullptr);
    form->btnHotelsAllClick(false);
    form->rbCount->setChecked(true);
    EXPECT_FALSE(form->rgSearchType->isEnabled());
    EXPECT_FALSE(form->rbSortByDate->isEnabled());
    EXPECT_FALSE(form->spedMaxNumberOfRecords->isEnabled()) << "no maximum in Count without the support login";
    EXPECT_TRUE(form->gbSpecified->isHidden());
    int customer = -1;
    ASSERT_TRUE(TCustomerFX::GetCustomerNumberFromHotelNumber(Hotel, customer));
    QString text = PdfText(*form, "gdpr_counts");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    TClientDataSet& counts = *form->cds();
    const auto count = [this](const QString& ASQL) { return QueryInt(ASQL); };
    const QString reservations = S("FROM ReservationAddress a JOIN ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber "
                                   "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber WHERE m.FkCustomerHotel = %1 AND ")
                                     .arg(customer);
    const struct {
        int Type;
        int CustomerType;
        QString Anonymized, Other;
    } kinds[] = {
        {TGDPR::CountReservations, -1, S("SELECT COUNT(*) ") + reservations + S("ISNULL(a.AddressAnonymized, 0) = 1"),
         S("SELECT COUNT(*) ") + reservations + S("ISNULL(a.AddressAnonymized, 0) = 0")},
        {TGDPR::CountInvoices, -1, S("SELECT COUNT(*) FROM Invoice WHERE FkCustomerHotel = %1 AND AnonymizeDate IS NOT NULL").arg(customer),
         S("SELECT COUNT(*) FROM Invoice WHERE FkCustomerHotel = %1 AND AnonymizeDate IS NULL").arg(customer)},
        {TGDPR::CountCustomers, 1, S("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 1 AND ISNULL(CustomerAnonymized, 0) = 1"),
         S("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 1 AND ISNULL(CustomerAnonymized, 0) = 0")},
        {TGDPR::CountCustomers, 2, S("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 2 AND ISNULL(CustomerAnonymized, 0) = 1"),
         S("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 2 AND ISNULL(CustomerAnonymized, 0) = 0")},
    };
    for (const auto& k : kinds) {
        bool found = false;
        for (counts.First(); !counts.Eof(); counts.Next()) {
            TField* type = counts.FieldByName(S("CustomerTypeNumber"));
            if (counts.FieldByName(S("CountType"))->AsInteger() != k.Type || (type->IsNull() ? -1 : type->AsInteger()) != k.CustomerType)
                continue;
            found = true;
            EXPECT_EQ(counts.FieldByName(S("AnonymizeCount"))->AsInteger(), count(k.Anonymized)) << k.Type << "/" << k.CustomerType;
            EXPECT_EQ(counts.FieldByName(S("NonAnonymizeCount"))->AsInteger(), count(k.Other)) << k.Type << "/" << k.CustomerType;
        }
        EXPECT_TRUE(found) << k.Type << "/" << k.CustomerType;
    }
    EXPECT_GT(count(kinds[0].Anonymized), 0);
    EXPECT_GT(count(kinds[1].Anonymized), 0);
    for (const char* caption : {"Count Type", "Not anonymized", "Anonymized", "Reservations", "Invoices", "Guest", "Company"})
        EXPECT_TRUE(text.contains(S(caption))) << caption;
    EXPECT_FALSE(text.contains(S("LUSA Statistic"))) << "the statistic is the support login's";
    EXPECT_FALSE(form->ppSubReportLusa()->Visible());
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("gdpr_count_preview"));

    // The support login: the statistic per sub-type and the specified list.
    SupportLogin = std::make_unique<TScopedSupportLogin>(FHome.path(), S("HELPDESK"), S("X7Y8Z9W0"));
    GetLoginSMX().Logout(false, false);
    const int department = QueryInt(S("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(UserId(Manager)));
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, S("HELPDESK"), S("X7Y8Z9W0"), department, Hotel, 0, false),
              TLoginError::erNone);
    ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
    // The window as the registry makes it: the main window would ask the support login,
    // which has no staff row, for its language first.
    Main.reset();
    const TReportAction* row = ReportCatalogue::Find(S("aGDPR"));
    ASSERT_NE(row, nullptr);
    std::unique_ptr<TqxhReportMDIForm_W10> window(
        TReportWindowRegistry::Create(QString::fromLatin1(row->WindowClass), nullptr, QString::fromLatin1(row->SettingsKey), row->Kind));
    form = qobject_cast<TGDPR*>(window.get());
    ASSERT_NE(form, nullptr);
    form->btnHotelsAllClick(false);
    EXPECT_FALSE(form->gbSpecified->isHidden());
    EXPECT_FALSE(form->Specified[0]->isEnabled()) << "the toggles are the mode Count's";
    form->rbCount->setChecked(true);
    EXPECT_TRUE(form->spedMaxNumberOfRecords->isEnabled());
    EXPECT_TRUE(form->Specified[0]->isEnabled());
    form->findChild<QCheckBox*>(S("cbSpecifiedCheckin"))->setChecked(true);
    form->findChild<QCheckBox*>(S("cbSpecifiedSMSSend"))->setChecked(true);
    EXPECT_EQ(form->SpecifiedCSV(), S("4,9"));
    text = PdfText(*form, "gdpr_lusa");
    EXPECT_TRUE(text.contains(S("LUSA Statistic on: %1").arg(DateToStr(Day)))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("LUSA Specified on: %1").arg(DateToStr(Day))));
    // Per sub-type: the online and automatic users' share against a plain count.
    const QString byUsers = S("SELECT COUNT(*) FROM FollowUp f JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE f.SubType2 = %1 "
                              "AND f.HotelNumber = %2 AND f.[Date] >= :F AND f.[Date] < :T AND p.UserTypeNumber %3 IN (5, 8, 9, 10, 11)");
    const TDbParams today{{S("F"), TDbValue(Day)}, {S("T"), TDbValue(TDateTime(Day.Value() + 1))}};
    TClientDataSet& lusa = *form->cdsLusa();
    QStringList subTypes;
    for (lusa.First(); !lusa.Eof(); lusa.Next()) {
        const int subType = lusa.FieldByName(S("CountType"))->AsInteger();
        subTypes << QString::number(subType);
        const int online = Column(byUsers.arg(subType).arg(Hotel).arg(QString()), today).value(0).toInt();
        const int other = Column(byUsers.arg(subType).arg(Hotel).arg(S("NOT")), today).value(0).toInt();
        EXPECT_EQ(lusa.FieldByName(S("LUSACount"))->AsInteger(), online) << subType;
        EXPECT_EQ(lusa.FieldByName(S("OtherCount"))->AsInteger(), other) << subType;
        EXPECT_EQ(lusa.FieldByName(S("TotalCount"))->AsInteger(), online + other) << subType;
        EXPECT_DOUBLE_EQ(lusa.FieldByName(S("LUSAPercentage"))->AsFloat(), 100.0 * online / (online + other)) << subType;
        EXPECT_TRUE(text.contains(TGDPR::SubType2Text(subType))) << subType;
    }
    EXPECT_EQ(subTypes, (QStringList{S("4"), S("6"), S("9")}));
    // Checkin: three of four by online and automatic users.
    EXPECT_TRUE(text.contains(S("75.0%"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("25.0%")));
    // The specified list: the check-ins and the message, the online guest 7 as reference/007.
    TClientDataSet& spec = *form->cdsLusaSpec();
    EXPECT_EQ(spec.RecordCount(), 5);
    EXPECT_EQ(Values(spec, S("CountType")), (QStringList{S("4"), S("4"), S("4"), S("4"), S("9")}));
    const QString seventh = QString::number(booking) + S("/007");
    EXPECT_TRUE(Values(spec, S("ReferenceNumber")).contains(seventh));
    EXPECT_TRUE(text.contains(seventh));
    EXPECT_TRUE(text.contains(S("Lusa")) && text.contains(S("Other")));

    // Over two days the titles name the period.
    form->SetFromDate(TDateTime(Day.Value() - 1));
    text = PdfText(*form, "gdpr_period");
    EXPECT_TRUE(text.contains(S("LUSA Statistic on period: %1 to %2").arg(DateToStr(TDateTime(Day.Value() - 1)), DateToStr(Day))));
}

}   // namespace
