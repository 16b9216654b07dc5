// The reservation selects for messages and partners on the demo hotel: SMS reminders only
// for addresses that want them, the in-house row of a mail (quotes included) and phone,
// the auto-confirmation of a reservation's rows, the template number and the provision
// report's period.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"

namespace {

QString TestDate8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// The economy's dbo.GetBalanceAddressType, which another unit registers in the program: a
// debt of 10 for the case's reservations, none for the others.
TDbValue BalanceStandIn(const QList<TDbValue>& AArgs)
{
    return TDbValue(AArgs.value(0).AsInteger() >= 9000001 ? -10.0 : 0.0);
}

class TReservationMailSelectsTest : public TDemoHotelTest {
protected:
    void RegisterRoutines() override
    {
        TDbScalarFunctionDef balance;
        balance.Name = QStringLiteral("GetBalanceAddressType");
        balance.ArgCount = 3;
        balance.Body = &BalanceStandIn;
        DbRegisterScalarFunction(balance);
    }

    static QString Keys(TReservationFX& AFX)
    {
        QStringList keys;
        AFX.Open();
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            keys << AFX.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char('/') +
                        AFX.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        keys.sort();
        return keys.join(u',');
    }
};

TEST_F(TReservationMailSelectsTest, SMSRemindersNeedSendReminder)
{
    const QString arrival = TestDate8(TDateTime(double(THotelSetupTX::SystemDateGet()) + 2));
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, arrival, arrival);
    AddGuest(CaseReference, 1, arrival, arrival);
    AddGuest(CaseReference, 2, arrival, arrival, 7);
    AddAddress(CaseReference, 0, 900001, 1, QStringLiteral("Wants"), TDbValue(), {{QStringLiteral("SendReminder"), 1}});
    AddAddress(CaseReference, 1, 900002, 1, QStringLiteral("Silent"));
    AddAddress(CaseReference, 2, 900003, 1, QStringLiteral("Cancelled"), TDbValue(), {{QStringLiteral("SendReminder"), 1}});
    const auto reminded = [this](int ADays, int AHotel) {
        TReservationFX fx;
        fx.SelectSMSReminderReservations(ADays, AHotel);
        fx.WhereSQL().Add(QStringLiteral("AND r.ReferenceNumber >= %1").arg(CaseReference));
        return Keys(fx);
    };
    const QString expected = QStringLiteral("%1/0").arg(CaseReference);
    EXPECT_EQ(reminded(2, DemoHotelCustomer), expected);
    EXPECT_EQ(reminded(2, 0), expected) << "every hotel";
    EXPECT_EQ(reminded(1, DemoHotelCustomer), QString());
    EXPECT_EQ(reminded(2, DemoHotelCustomer + 100), QString());
    // The demo's own reminders of today's arrivals agree with a plain count.
    TReservationFX today;
    today.SelectSMSReminderReservations(0, 0);
    today.Open();
    EXPECT_EQ(today.RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT r.ReferenceNumber, r.GuestNumber, a.AddressNumber FROM Reservations r "
                                   "JOIN ReservationAddressXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber JOIN "
                                   "ReservationAddress a ON a.AddressNumber = x.AddressNumber WHERE a.SendReminder <> 0 AND r.Status < 6 AND "
                                   "r.ArrivalDate = '%1') t")
                        .arg(TestDate8(THotelSetupTX::SystemDateGet()))));
}

TEST_F(TReservationMailSelectsTest, InHouseGuestFoundByMailPhoneAndRoom)
{
    const TDbResultSet room = Query(QStringLiteral("SELECT TOP 1 RoomNumber, Number FROM Rooms ORDER BY RoomNumber"));
    ASSERT_EQ(room.RowCount(), 1);
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), 5);
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"), 6);
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"), 1, 1, {{QStringLiteral("ROOMNUMBER"), room.Value(0, 0)}});
    Link(CaseLine, CaseReference, 0);
    Link(CaseLine, CaseReference, 1);
    const QString mail = QStringLiteral("o'hara@hotel.dk");
    AddAddress(CaseReference, 0, 900001, 1, QStringLiteral("O'Hara"), TDbValue(), {{QStringLiteral("EMAIL"), mail}, {QStringLiteral("Cell"), QStringLiteral("555")}});
    AddAddress(CaseReference, 1, 900002, 1, QStringLiteral("O'Hara"), TDbValue(), {{QStringLiteral("EMAIL"), mail}, {QStringLiteral("PHONE"), QStringLiteral("555")}});
    const auto found = [&](const QString& AMail, const QString& APhone) {
        TReservationFX fx;
        fx.SelectReservationByEMail(AMail, APhone, room.Value(0, 1).AsInteger());
        return Keys(fx);
    };
    EXPECT_EQ(found(mail, QStringLiteral("555")), QStringLiteral("%1/0").arg(CaseReference)) << "the departed guest is not found";
    EXPECT_EQ(found(mail, QStringLiteral("556")), QString());
    EXPECT_EQ(found(QStringLiteral("' OR '1'='1"), QStringLiteral("555")), QString());
}

TEST_F(TReservationMailSelectsTest, AutoConfirmationAndTemplate)
{
    AddHead(CaseReference);
    for (int guest = 0; guest <= 2; ++guest)
        AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
                 {{QStringLiteral("AutoConfirmed"), 2}, {QStringLiteral("TemplateNumber"), 10 + guest}});
    Committed([](TDbState* S) { TReservationFX::SetAutoConfirmed(S, TAutoConfirmed::acNotConfirmed, CaseReference, 1, true); });
    EXPECT_EQ(Values(QStringLiteral("SELECT AutoConfirmed FROM Reservations WHERE ReferenceNumber = %1 ORDER BY GuestNumber").arg(CaseReference)),
              QStringLiteral("2,0,2")) << "a guest row alone";
    Committed([](TDbState* S) { TReservationFX::SetAutoConfirmed(S, TAutoConfirmed::acNotConfirmed, CaseReference, 0, true); });
    EXPECT_EQ(Values(QStringLiteral("SELECT AutoConfirmed FROM Reservations WHERE ReferenceNumber = %1 ORDER BY GuestNumber").arg(CaseReference)),
              QStringLiteral("0,1,1"));
    EXPECT_EQ(TReservationFX::GetTemplateNumber(CaseReference, 2), 12);
    EXPECT_EQ(TReservationFX::GetTemplateNumber(CaseReference, 9), -1);

    TReservationFX cancel;
    cancel.SelectForGroupCancel(-5);
    EXPECT_EQ(Keys(cancel), QString());
    TReservationFX sub;
    sub.SelectSubRes(EncodeDate(2025, 3, 20), CaseReference);
    sub.Open();
    EXPECT_EQ(sub.RecordCount(), 0) << "no guest row on a room line";
}

TEST_F(TReservationMailSelectsTest, ProvisionReportReadsThePeriodOfItsDate)
{
    const auto rows = [](TDateSortOrder AOrder) {
        TReservationFX fx;
        fx.SelectForProvisionReport(EncodeDate(2020, 1, 1), EncodeDate(2030, 12, 31), AOrder, QString(), QString(), QString(),
                                    QStringLiteral("0,1,2,3"), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
        fx.Open();
        return fx.RecordCount();
    };
    EXPECT_EQ(rows(TDateSortOrder::dsoNone), 0);
    EXPECT_GE(rows(TDateSortOrder::dsoArrival), 0);
    EXPECT_EQ(rows(TDateSortOrder::dsoArrival), rows(TDateSortOrder::dsoDeparture));
    TReservationFX fx;
    EXPECT_THROW(fx.SelectForProvisionReport(Today(), Today(), TDateSortOrder::dsoArrival, QStringLiteral("1 OR 1=1"), QString(), QString(),
                                             QStringLiteral("1"), QStringLiteral("1")),
                 EConvertError);
}

TEST_F(TReservationMailSelectsTest, PartnerExportDetailsAndCaptures)
{
    // The review partner's stays of the demo's March agree with a plain count.
    const auto review = [](const QString& AHotels) {
        TReservationFX fx;
        fx.SelectForGuestReviewPro(AHotels, EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31));
        fx.Open();
        return fx.RecordCount();
    };
    const int expected = Count(QStringLiteral(
        "SELECT COUNT(*) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber JOIN Reservations r ON "
        "r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
        "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = 1 "
        "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber WHERE r.Status <= 6 AND m.HotelNumber = 1 AND r.ReferenceNumber > 0 AND "
        "ISNULL(a.EMAIL, '') <> '' AND ((r.GuestNumber = 0 AND (rl.DepartureDate BETWEEN '20250301' AND '20250331' OR (rl.ArrivalDate = "
        "rl.DepartureDate AND rl.DepartureDate >= '20250301' AND rl.ArrivalDate <= '20250331'))) OR (r.GuestNumber > 0 AND (r.DepartureDate "
        "BETWEEN '20250301' AND '20250331' OR (r.ArrivalDate = r.DepartureDate AND r.DepartureDate >= '20250301' AND r.ArrivalDate <= "
        "'20250331'))))"));
    EXPECT_GT(expected, 0);
    EXPECT_EQ(review(QStringLiteral("%1").arg(DemoHotel)), expected);
    EXPECT_EQ(review(QStringLiteral("%1").arg(DemoHotel + 1)), 0);

    AddHead(CaseReference);
    AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"), 0, {{QStringLiteral("Adults"), 1}});
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250323"), 1, 1, {{QStringLiteral("Adults"), 2}});
    Link(CaseLine, CaseReference, 0);
    AddAddress(CaseReference, 0, 900001, 2, QStringLiteral("Firm"));
    TReservationFX details;
    details.SelectReservationDetails(CaseReference, 0, TAddressType::atCompany);
    details.Open();
    ASSERT_EQ(details.RecordCount(), 1);
    EXPECT_EQ(details.FieldByName(QStringLiteral("LASTNAME"))->AsString(), QStringLiteral("Firm"));
    EXPECT_EQ(details.FieldByName(QStringLiteral("Adults"))->AsInteger(), 2) << "the room line's persons for the main row";
    EXPECT_EQ(details.FieldByName(QStringLiteral("HotelNumber"))->AsInteger(),
              Count(QStringLiteral("SELECT HotelNumber FROM RoomTypes WHERE RoomTypeNumber = 1")));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd"), details.FieldByName(QStringLiteral("DepartureDate"))->AsDateTime()),
              QStringLiteral("20250323"));

    Insert(QStringLiteral("OnlinePayment"), {{QStringLiteral("Id"), 990001}, {QStringLiteral("OnlinePaymentId"), QStringLiteral("pay-1")}});
    Insert(QStringLiteral("ReservationOnlinePaymentXtab"), {{QStringLiteral("FK_ReferenceNumber"), CaseReference}, {QStringLiteral("FK_GuestNumber"), 0},
                                                           {QStringLiteral("FK_OnlinePaymentId"), 990001}});
    const auto captures = [](TDateTime ADay) {
        TReservationFX fx;
        fx.SelectReservationsCapture(ADay);
        fx.Open();
        return ColumnValues(fx, QStringLiteral("OnlinePaymentId"));
    };
    EXPECT_EQ(captures(EncodeDate(2025, 3, 20)), QStringLiteral("pay-1"));
    EXPECT_EQ(captures(EncodeDate(2025, 3, 21)), QString());
}

}   // namespace

namespace {

class TGDPRMailCandidatesTest : public TReservationMailSelectsTest {
protected:
    void SetUp() override
    {
        TReservationMailSelectsTest::SetUp();
        // Only the case's reservations are recent enough.
        Execute(QStringLiteral("UPDATE Reservations SET ReservationCreateDate = :Old"), {{QStringLiteral("Old"), TDbValue(EncodeDate(2000, 1, 1))}});
        AddHead(CaseReference);
        for (int guest = 0; guest <= 2; ++guest)
            AddGuest(CaseReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), 0,
                     {{QStringLiteral("ReservationCreateDate"), TDbValue(THotelSetupTX::SystemDateGet())}});
        Insert(QStringLiteral("Customer"), {{QStringLiteral("CustomerNumber"), 880001}, {QStringLiteral("CustomerTypeNumber"), 1},
                                            {QStringLiteral("LASTNAME"), QStringLiteral("Holm")}});
        Insert(QStringLiteral("MailAddresses"), {{QStringLiteral("CustomerNumber"), 880001}, {QStringLiteral("MailAddressType"), 0},
                                                 {QStringLiteral("MailAddress"), QStringLiteral(" A_B@hotel.dk ")}});
    }

    static QString Candidates(bool AGDPRMail, bool AAddGuest, bool AUnique = true)
    {
        QStringList rows;
        for (const TReservationGDPRMail& m :
             TReservationFX::GetReservationsForGDPRMail(DemoHotel, 30, 0, AGDPRMail, AAddGuest, false, AUnique))
            rows << QStringLiteral("%1:%2:%3").arg(m.AddressNumber).arg(m.MailAddress).arg(m.CustomerNumber);
        return rows.join(u',');
    }
};

TEST_F(TGDPRMailCandidatesTest, EachAddressOnceMatchedByItsWholeMail)
{
    EXPECT_EQ(Candidates(true, true), QString()) << "nothing qualifies";
    AddAddress(CaseReference, 0, 900001, 1, QStringLiteral("Holm"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("a_b@hotel.dk")}});
    AddAddress(CaseReference, 1, 900002, 1, QStringLiteral("Holm"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("axb@hotel.dk")}});
    AddAddress(CaseReference, 2, 900003, 1, QStringLiteral("Sent"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("sent@hotel.dk")}});
    // Two mails already went to one address: it stays one candidate.
    for (const char* id : {"G1", "G2"})
        Insert(QStringLiteral("GDPRMail"), {{QStringLiteral("GDPRID"), QString::fromLatin1(id)}, {QStringLiteral("GDPRMailAddress"), QStringLiteral("sent@hotel.dk")},
                                            {QStringLiteral("GDPRMailDate"), TDbValue(EncodeDate(2025, 1, 1))}, {QStringLiteral("GDPRMailType"), 0}});
    EXPECT_EQ(Candidates(false, false), QStringLiteral("900001:a_b@hotel.dk:880001,900002:axb@hotel.dk:0,900003:sent@hotel.dk:0"));
    EXPECT_EQ(Candidates(true, false), QStringLiteral("900001:a_b@hotel.dk:880001,900002:axb@hotel.dk:0"));
    // Without unique mail addresses the names must agree too.
    EXPECT_EQ(Candidates(false, true, false), QStringLiteral("900001:a_b@hotel.dk:880001,900002:axb@hotel.dk:0,900003:sent@hotel.dk:0"));
    Execute(QStringLiteral("UPDATE Customer SET LASTNAME = 'Other' WHERE CustomerNumber = 880001"));
    EXPECT_EQ(Candidates(false, true, false), QStringLiteral("900001:a_b@hotel.dk:0,900002:axb@hotel.dk:0,900003:sent@hotel.dk:0"));
}

}   // namespace
