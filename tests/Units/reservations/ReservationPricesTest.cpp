// What a reservation row costs and which rates apply: the stay's total and the cancellation
// fee of the database routines (checked against plain SQL on the demo hotel), the provision,
// room-discount and owner-discount rates by address role, the values of a row the economy
// reads, and what the economy's procedures are given, seen through recording stand-ins
// (what they compute is tested with the economy's postings, StayPostingsTest).
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationPriceRoutines.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

// The arguments the last call of a recording stand-in got, "Name=value" in order.
QStringList GRecorded;

// A stand-in for one of the economy's procedures: records its arguments and answers ARows
// (columns Price and Tax).
void RegisterRecorder(const QString& AName, const QStringList& AParams, const QList<std::pair<double, double>>& ARows = {})
{
    QList<TDbProcParamDef> params;
    for (const QString& name : AParams)
        params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
    DbRegisterProcedure({AName, params, [ARows](TDbCallContext& ACall) {
                             GRecorded.clear();
                             for (int i = 0; i < ACall.Params().Count(); ++i)
                                 GRecorded << ACall.Params().Item(i).Name + QLatin1Char('=') + ACall.Params().Item(i).Value.AsString();
                             TDbResultSet rows;
                             rows.Columns.append(TDbColumn{QStringLiteral("Price"), QStringLiteral("MONEY"), TDbDataType::dtCurrency});
                             rows.Columns.append(TDbColumn{QStringLiteral("Tax"), QStringLiteral("MONEY"), TDbDataType::dtCurrency});
                             for (const auto& [price, tax] : ARows)
                                 rows.Rows.append({TDbValue(Currency(price)), TDbValue(Currency(tax))});
                             ACall.SetResult(rows);
                         }});
}

class TReservationPricesTest : public TDemoHotelTest {
protected:
    TDbState* Writer() const { return TXState::Get(QStringLiteral("TReservationPricesTest")); }

    // A reservation whose main row is priced by two room lines and a hall line, with a
    // cancelled, a departed and an in-house guest row (the last with a hall line too).
    void AddPricedReservation() const
    {
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250323"), 0, {{QStringLiteral("TotalPrice"), 999}});
        AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250323"), 7,
                 {{QStringLiteral("TotalPrice"), 300}, {QStringLiteral("CancellationPercent"), 20}});
        AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250323"), 6, {{QStringLiteral("TotalPrice"), 400}});
        AddGuest(CaseReference, 3, QStringLiteral("20250320"), QStringLiteral("20250323"), 5,
                 {{QStringLiteral("TotalPrice"), 250}, {QStringLiteral("CancellationPercent"), 10}});
        AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250323"), 1, 1, {{QStringLiteral("TotalPrice"), 1000}});
        AddLine(CaseLine + 1, QStringLiteral("20250320"), QStringLiteral("20250323"), 1, 1, {{QStringLiteral("TotalPrice"), 500}});
        Link(CaseLine, CaseReference, 0);
        Link(CaseLine + 1, CaseReference, 0);
        Link(CaseLine, CaseReference, 3);
        AddHall(CaseLine + 2, 0, 200);
        AddHall(CaseLine + 3, 3, 50);
    }
    void AddHall(int ALine, int AGuest, double ATotal) const
    {
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), ALine}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("GuestNo"), AGuest}, {QStringLiteral("ArrivalDate"), QStringLiteral("20250321")},
                {QStringLiteral("DepartureDate"), QStringLiteral("20250321")}, {QStringLiteral("TotalPrice"), ATotal}});
    }
    // The cancellation-fee ware, priced in percent or as an amount.
    // The case's cancellation fee in place of the demo's: sort number 1 of a fee group.
    void AddFeeWare(bool APercent) const
    {
        Execute(QStringLiteral("UPDATE Ware SET MarkAsDeleted = 1 WHERE SortNumber = 1 AND WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups "
                               "WHERE Payment = 4)"));
        Insert(QStringLiteral("WareGroups"), {{QStringLiteral("WareGroupNumber"), 990}, {QStringLiteral("Text"), QStringLiteral("Fees")},
                                              {QStringLiteral("Payment"), 4}, {QStringLiteral("SortNumber"), 90}});
        Insert(QStringLiteral("Ware"), {{QStringLiteral("WareNumber"), 99001}, {QStringLiteral("WareName"), QStringLiteral("Cancellation")},
                                        {QStringLiteral("WareGroupNumber"), 990}, {QStringLiteral("SortNumber"), 1},
                                        {QStringLiteral("PriceInPercent"), APercent ? 1 : 0}, {QStringLiteral("Arrangement"), 0},
                                        {QStringLiteral("Payment"), 0}});
    }
};

TEST_F(TReservationPricesTest, TheStaysTotalCountsLinesOrTheRowAndItsHallsByStatus)
{
    AddPricedReservation();
    TDbState* state = Writer();
    struct TCase {
        int Guest, IgnoreStatus, IncludeOutOfHouse;
        double Total;
    } const cases[] = {
        {0, 0, 0, 1700},   // the main row by its lines (not its own 999) and its hall
        {1, 0, 0, 0},      // cancelled
        {1, 1, 0, 300},
        {2, 0, 0, 0},      // departed
        {2, 0, 1, 400},
        {2, 1, 0, 0},
        {3, 0, 0, 300},    // its own total and its hall, not the shared line
        {9, 1, 1, 0},      // no such row
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(TReservationFX::GetTotalPriceFromReservation(state, CaseReference, c.Guest, 0, c.IgnoreStatus, c.IncludeOutOfHouse),
                         c.Total)
            << c.Guest << c.IgnoreStatus << c.IncludeOutOfHouse;
    EXPECT_EQ(TReservationFX::GetTotalPriceFromReservation(nullptr, CaseReference, 0, 0, 1, 1), 0);
    // One procedure object for the process, moved to each caller's state.
    TExtStoredProc& kept = ReservationSQL::CachedProcedure(QStringLiteral("GetTotalPriceFromReservation"), nullptr);
    EXPECT_EQ(kept.State(), state);
    TDbState* other = TXState::Get(QStringLiteral("TReservationPricesTest.Other"));
    ASSERT_NE(other, state);
    EXPECT_DOUBLE_EQ(TReservationFX::GetTotalPriceFromReservation(other, CaseReference, 0, 0, 0, 0), 1700);
    EXPECT_EQ(&ReservationSQL::CachedProcedure(QStringLiteral("GetTotalPriceFromReservation"), nullptr), &kept);
    EXPECT_EQ(kept.State(), other);
    TXState::Drop(other, true);
    TXState::Drop(state, true);
}

TEST_F(TReservationPricesTest, TheStaysTotalAgreesWithPlainSQLOnTheDemoHotel)
{
    const TDbResultSet rows = Query(QStringLiteral("SELECT ReferenceNumber, GuestNumber FROM Reservations WHERE Status < 6 "
                                                   "ORDER BY ReferenceNumber, GuestNumber"));
    ASSERT_GT(rows.RowCount(), 20);
    TDbState* state = Writer();
    int mainRowsWithLines = 0;
    for (int r = 0; r < rows.RowCount(); ++r) {
        const int reference = rows.Value(r, 0).AsInteger();
        const int guest = rows.Value(r, 1).AsInteger();
        const QString key = QStringLiteral("ReferenceNumber = %1 AND %2 = %3").arg(reference);
        const QString own =
            guest == 0 ? QStringLiteral("SELECT ISNULL(SUM(rl.TotalPrice), 0) FROM ReservationRoomLine rl INNER JOIN ReservationRoomLineXTab x "
                                        "ON x.LINENUMBER = rl.LINENUMBER WHERE x.") +
                             key.arg(QStringLiteral("x.GuestNumber")).arg(guest)
                       : QStringLiteral("SELECT ISNULL(TotalPrice, 0) FROM Reservations WHERE ") + key.arg(QStringLiteral("GuestNumber")).arg(guest);
        const double halls = Query(QStringLiteral("SELECT ISNULL(SUM(TotalPrice), 0) FROM ReservationConferenceLine WHERE ") +
                                   key.arg(QStringLiteral("ISNULL(GuestNo, 0)")).arg(guest))
                                 .Value(0, 0)
                                 .AsFloat();
        const double expected = Query(own).Value(0, 0).AsFloat() + halls;
        if (guest == 0 && expected > 0)
            ++mainRowsWithLines;
        ASSERT_NEAR(TReservationFX::GetTotalPriceFromReservation(state, reference, guest, 0, 0, 0), expected, 0.00005)
            << reference << '/' << guest;
    }
    EXPECT_GT(mainRowsWithLines, 5);
    TXState::Drop(state, true);
}

TEST_F(TReservationPricesTest, TheCancellationFeeIsTheShareTheTotalPriceSelectAdds)
{
    AddPricedReservation();
    for (const bool percent : {true, false}) {
        Execute(QStringLiteral("DELETE FROM Ware WHERE WareNumber = 99001"));
        Execute(QStringLiteral("DELETE FROM WareGroups WHERE WareGroupNumber = 990"));
        AddFeeWare(percent);
        WareFX::TUnitController::Finalization();
        TDbState* state = Writer();
        const double fee = TReservationFX::GetCancellationFeeFromReservation(state, CaseReference, 3, 0, 0);
        EXPECT_DOUBLE_EQ(fee, percent ? 25 : 10) << percent;
        // The select's total carries the fee on top (percent) or less the amount.
        const double total = double(TReservationFX::GetReservationTotalPrice(CaseReference, 3));
        EXPECT_DOUBLE_EQ(total, percent ? 250 + fee : 250 - fee) << percent;
        // A cancelled row counts only when its status is ignored.
        EXPECT_EQ(TReservationFX::GetCancellationFeeFromReservation(state, CaseReference, 1, 0, 0), 0);
        EXPECT_DOUBLE_EQ(TReservationFX::GetCancellationFeeFromReservation(state, CaseReference, 1, 0, 1), percent ? 60 : 20);
        TXState::Drop(state, true);
    }
    EXPECT_EQ(TReservationFX::GetReservationTotalPrice(CaseReference, 9), Currency(0));
}

TEST_F(TReservationPricesTest, RatesComeFromTheAddressOfTheirRole)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250323"), 0, {{QStringLiteral("DiscountCustomerType"), 2}});
    AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250323"));
    const auto address = [this](int AGuest, int ANumber, TAddressType AType, double AProvision, double ARoomDiscount, double AOwner) {
        AddAddress(CaseReference, AGuest, ANumber, static_cast<int>(AType), QStringLiteral("Role %1").arg(static_cast<int>(AType)), {},
                   {{QStringLiteral("PROVISIONRATE"), AProvision},
                    {QStringLiteral("RoomDiscountRate"), ARoomDiscount},
                    {QStringLiteral("OwnerDiscountRate"), AOwner}});
    };
    address(1, 990001, TAddressType::atGuest, 1, 3, 0);
    address(1, 990002, TAddressType::atCompany, 5, 15, 7);
    address(1, 990003, TAddressType::atAgent, 8, 0, 0);
    address(1, 990004, TAddressType::atAgency, 12, 0, 0);
    address(2, 990005, TAddressType::atGuest, 0, 4, 0);

    // Agency before agent before company; a whole percentage, shown with its two decimals.
    const Currency provision = TReservationFX::GetProvisionRate(CaseReference, 1, 0, 0);
    EXPECT_EQ(provision, Currency(12));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), double(provision)), QStringLiteral("12.00"));
    Execute(QStringLiteral("DELETE FROM ReservationAddressXTab WHERE ADDRESSNUMBER = 990004"));
    EXPECT_EQ(TReservationFX::GetProvisionRate(CaseReference, 1, 0, 0), Currency(8));
    Execute(QStringLiteral("DELETE FROM ReservationAddressXTab WHERE ADDRESSNUMBER = 990003"));
    EXPECT_EQ(TReservationFX::GetProvisionRate(CaseReference, 1, 0, 0), Currency(5));
    EXPECT_EQ(TReservationFX::GetProvisionRate(CaseReference, 2, 0, 0), Currency(0));

    // The discount of the row's discount role; without one, the guest's.
    TAddressType type = TAddressType::atNone;
    EXPECT_EQ(TReservationFX::GetRoomDiscountRate(CaseReference, 1, 0, type), Currency(15));
    EXPECT_EQ(type, TAddressType::atCompany);
    EXPECT_EQ(TReservationFX::GetRoomDiscountRate(CaseReference, 2, 0, type), Currency(4));
    EXPECT_EQ(type, TAddressType::atGuest);
    EXPECT_EQ(TReservationFX::GetOwnerDiscountRate(CaseReference, 1), Currency(7));
    EXPECT_EQ(TReservationFX::GetOwnerDiscountRate(CaseReference, 2), Currency(0));
}

TEST_F(TReservationPricesTest, ValuesOfARowAndTheirDefaultsWithoutOne)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250323"), 0,
             {{QStringLiteral("Currency"), 3}, {QStringLiteral("PaysAdults"), 2}, {QStringLiteral("ProductNumber"), 14},
              {QStringLiteral("ReservationCreateDate"), TDbValue(TDateTime(45700.5))}, {QStringLiteral("CREDITMAX"), 500}});
    EXPECT_EQ(TReservationFX::GetCurrencyNumber(CaseReference, 1), 3);
    EXPECT_EQ(TReservationFX::GetCurrencyNumber(CaseReference, 9), -1);
    EXPECT_EQ(TReservationFX::GetPayingAdults(CaseReference, 1), 2);
    EXPECT_EQ(TReservationFX::GetPayingAdults(CaseReference, 9), 0);
    EXPECT_EQ(TReservationFX::GetProductNumber(CaseReference, 1), 14);
    EXPECT_EQ(TReservationFX::GetProductNumber(CaseReference, 9), 0);
    EXPECT_DOUBLE_EQ(double(TReservationFX::GetReservationCreateDateTime(CaseReference, 1)), 45700.5);
    EXPECT_DOUBLE_EQ(double(TReservationFX::GetReservationCreateDateTime(CaseReference, 9)), 0);

    TDbState* state = Writer();
    TReservationFX::UpdatePayingAdults(state, CaseReference, 1, 1);
    TXState::Drop(state, true);
    EXPECT_EQ(Count(QStringLiteral("SELECT PaysAdults FROM Reservations WHERE ReferenceNumber = 9000001 AND GuestNumber = 1")), 1);

    TReservationFX fx;
    EXPECT_FALSE(fx.CreditAssigned());
    EXPECT_EQ(fx.CreditMax(), Currency(0));
    EXPECT_EQ(fx.RoomFk(), 0);
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.Properties->SetGuestNumber(1);
    fx.Open();
    EXPECT_EQ(fx.Status(), TReservationStatus::rsConfirmed);
    EXPECT_TRUE(fx.CreditAssigned());
    EXPECT_EQ(fx.CreditMax(), Currency(500));
    EXPECT_EQ(fx.RoomFk(), 0);   // this select joins no room
}

// What a guest entered on the tablet's registration card reaches the guest row's address:
// every field filled in, a blank one leaving the address's value; the card and the tablet's
// row go, another guest's stay. Without a card nothing changes; a row without a guest
// address keeps its card and raises.
TEST_F(TReservationPricesTest, TheRegistrationCardFromTheTabletFillsTheGuestsAddress)
{
    AddHead(CaseReference);
    AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250323"));
    AddGuest(CaseReference, 2, QStringLiteral("20250320"), QStringLiteral("20250323"));
    AddAddress(CaseReference, 1, 9100001, int(TAddressType::atGuest), QStringLiteral("Hansen"), {},
               {{QStringLiteral("FIRSTNAME"), QStringLiteral("Ole")}, {QStringLiteral("CITY"), QStringLiteral("Aalborg")}});
    AddAddress(CaseReference, 1, 9100002, int(TAddressType::atCompany), QStringLiteral("Firma A/S"));
    {
        TDbEngine engine(DatabaseFile);
        ReservationPriceRoutines::EnsureRegistrationCardTable(*engine.CreateSession());
    }
    const auto card = [this](int AGuest, const QString& ALastName, const QString& ACity, const QString& AEmail) {
        Insert(QStringLiteral("ReservationRegistrationCard"),
               {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), AGuest},
                {QStringLiteral("LASTNAME"), ALastName}, {QStringLiteral("CITY"), ACity}, {QStringLiteral("EMAIL"), AEmail},
                {QStringLiteral("DateOfBirth"), TDbValue(DateTimeFromQDate(QDate(1980, 5, 17)))}});
        Insert(QStringLiteral("ReservationTablet"),
               {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), AGuest}, {QStringLiteral("UserIDNumber"), 1}});
    };
    const auto update = [this](int AGuest) {
        TDbState* state = Writer();
        try {
            TReservationFX::UpdateFromRegistrationCard(state, CaseReference, AGuest);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
    };
    const QString address = QStringLiteral("SELECT LASTNAME + '|' + ISNULL(FIRSTNAME, '') + '|' + ISNULL(CITY, '') + '|' + ISNULL(EMAIL, '') + "
                                           "'|' + ISNULL(CONVERT(VARCHAR(8), DateOfBirth, 112), '') FROM ReservationAddress WHERE AddressNumber = %1");
    update(1);   // no card yet
    EXPECT_EQ(Values(address.arg(9100001)), QStringLiteral("Hansen|Ole|Aalborg||"));
    card(1, QStringLiteral("Hansen-Berg"), QStringLiteral(" "), QStringLiteral("ole@example.org"));
    card(2, QStringLiteral("Other"), QStringLiteral("Odense"), QString());
    update(1);
    EXPECT_EQ(Values(address.arg(9100001)), QStringLiteral("Hansen-Berg|Ole|Aalborg|ole@example.org|19800517"));
    EXPECT_EQ(Values(address.arg(9100002)), QStringLiteral("Firma A/S||||"));
    const QString left = QStringLiteral("SELECT (SELECT COUNT(*) FROM ReservationRegistrationCard WHERE ReferenceNumber = %1 AND GuestNumber = %2) "
                                        "+ (SELECT COUNT(*) FROM ReservationTablet WHERE ReferenceNumber = %1 AND GuestNumber = %2)")
                             .arg(CaseReference);
    EXPECT_EQ(Count(left.arg(1)), 0);
    EXPECT_EQ(Count(left.arg(2)), 2);
    // Guest 2 has no guest address: the card stays for another try.
    EXPECT_THROW(update(2), Exception);
    EXPECT_EQ(Count(left.arg(2)), 2);
}

TEST_F(TReservationPricesTest, TheEconomysProceduresAreCalledWithTheirParameters)
{
    const QStringList priceParams{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("DiscountInc")};
    RegisterRecorder(QStringLiteral("GetPriceByAccountGroup4Reservation"), priceParams, {{100, 20}, {50.5, 0.5}});
    EXPECT_EQ(TReservationFX::GetReservationTotalPriceExVAT(CaseReference, 2, true), Currency(130));
    EXPECT_EQ(GRecorded.join(u' '), QStringLiteral("ReferenceNumber=9000001 GuestNumber=2 DiscountInc=True"));
    RegisterRecorder(QStringLiteral("GetPriceByAccountGroup4Reservation"), priceParams);
    EXPECT_EQ(TReservationFX::GetReservationTotalPriceExVAT(CaseReference, 2, false), Currency(0));

    RegisterRecorder(QStringLiteral("CancelDepositOnReservation"),
                     {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("InclDoneDeposit"),
                      QStringLiteral("UserIDNumber")});
    TDbState* state = Writer();
    TReservationFX::CancelDepositOnReservation(state, CaseReference, 1, false, 7);
    EXPECT_EQ(GRecorded.join(u' '), QStringLiteral("ReferenceNumber=9000001 GuestNumber=1 InclDoneDeposit=False UserIDNumber=7"));
    TXState::Drop(state, true);

    RegisterRecorder(QStringLiteral("DepositCalc"), {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("NewStatus")},
                     {{10, 1}});
    TReservationFX fx;
    fx.SelectDepositCalc(CaseReference, 1, 7);
    EXPECT_TRUE(fx.SQL().Text().contains(QStringLiteral("/*TReservationFX.SelectDepositCalc*/EXEC DepositCalc :ReferenceNumber")));
    fx.Open();
    EXPECT_EQ(fx.RecordCount(), 1);
    EXPECT_EQ(GRecorded.join(u' '), QStringLiteral("ReferenceNumber=9000001 GuestNumber=1 NewStatus=7"));

    RegisterRecorder(QStringLiteral("UpdateReservationRegistrationCardFromTemporary"),
                     {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber")});
    TReservationFX::UpdateFromRegistrationCard(nullptr, CaseReference, 3);
    EXPECT_EQ(GRecorded.join(u' '), QStringLiteral("ReferenceNumber=9000001 GuestNumber=3"));
}

}   // namespace
