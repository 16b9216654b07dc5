// The room invoice view's balance column on the demo hotel, read through the economy's own
// balance function: what each reservation owes over all its folios, as a credit.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/PlainFolioBalance.h"

#include "Units/reservations/ReservationFX.h"

namespace {

// The view's departure filter that takes every reservation.
constexpr int AnyDeparture = 1;

class TInvoiceViewBalanceTest : public TDemoHotelTest {};

TEST_F(TInvoiceViewBalanceTest, EachReservationsBalanceIsWhatItsFoliosOweNegated)
{
    TReservationFX fx;
    TReservationStatusSet all;
    for (int s = int(TReservationStatus::rsConfirmed); s <= int(TReservationStatus::rsNoShow); ++s)
        all.Include(TReservationStatus(s));
    fx.SelectInvoiceViewMain(DemoHotel, all, AnyDeparture, Today(), Today(), true);
    fx.Client()->Open();
    ASSERT_GT(fx.Client()->RecordCount(), 0);
    // The first reservation owes 100 on a folio of its own, beside what the demo posted.
    const int first = fx.Client()->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
    Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, 1, 1)").arg(first));
    Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                           "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                           "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) SELECT MAX(FolioNumber), 994001, "
                           "994001, 1, 1, 0, 0, 2, 50, 1, 0, 1, 0, 0, 1, 1, 'Room' FROM Folios"));
    fx.Client()->Close();
    fx.Client()->Open();
    int owing = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
        const int reference = fx.Client()->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
        // A plain sum of the reservation's shown, standing lines: sales up, payments down.
        const TDbResultSet plain =
            Query(TestSupport::PlainFolioBalanceSQL(QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1").arg(reference)));
        const Currency owed = plain.Value(0, 0).IsNull() ? Currency() : Currency(plain.Value(0, 0).AsFloat());
        EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency() - owed) << reference;
        owing += owed != Currency() ? 1 : 0;
    }
    EXPECT_GT(owing, 0);
}

}   // namespace
