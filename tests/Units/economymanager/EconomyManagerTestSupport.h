#pragma once
// The small demo hotel with the program's units started up to the posting manager and the
// demo's first user signed in, with what the posting tests read back by plain SQL: a folio's
// shown lines summed as its total counts them, whether every posting balances, and the
// balance and total that the folio classes give.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/PlainFolioBalance.h"

#include "Units/data/BaseX.h"
#include "Units/economy/FolioFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/economy/TransactionTX.h"
#include "Units/economymanager/TransactionChargeTX.h"
#include "Units/economymanager/TransactionMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"

class TEconomyManagerTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::EconomyManager; }
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        const TDemoUser& user = FDemo->Result().Staff.first();
        SignedIn = user.UserIDNumber;
        const int department =
            Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(SignedIn));
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, user.UserIDCode, user.Password, department, DemoHotel, 0, false),
                  TLoginError::erNone);
    }
    void TearDown() override
    {
        TTransactionMX* shared = TTransactionChargeTX::ChargeMX();
        shared->OnError = nullptr;
        shared->SetShowDeleteTranNoteForm(nullptr);
        TTransactionMX::Named(TTransactionMX::SharedName)->SetShowDeleteTranNoteForm(nullptr);
        TTransactionTX::GiftCertificateHook = nullptr;
        TTransactionTX::AfterChargeHook = nullptr;
        TTransactionTX::LoyaltyCardHook = nullptr;
        GetLoginSMX().Logout(false, false);
        TDemoHotelTest::TearDown();
    }

    // Posts the request through the posting transaction on a state of the case, committed
    // when posted.
    bool Post(TCharge& ACharge, int AHotel = DemoHotelCustomer)
    {
        TDbState* state = TXState::Get(QStringLiteral("TEconomyManagerTest"), nullptr, true);
        bool posted = false;
        try {
            posted = TTransactionTX::Charge(AHotel, ACharge, state, false);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, posted);
        return posted;
    }

    int Ware(const QString& AName) const
    {
        return Count(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = :Name"), {{QStringLiteral("Name"), AName}});
    }
    // The demo hotel's open folios of guest rows that have no other folio, the lowest first.
    int OpenFolio(int AIndex = 0) const
    {
        const TDbResultSet rows = Query(QStringLiteral("SELECT FolioNumber FROM Folios f WHERE OpenFolio = 1 AND ReferenceNumber > 0 AND "
                                                       "HotelCustomerNumber = %1 AND (SELECT COUNT(*) FROM Folios g WHERE g.ReferenceNumber = "
                                                       "f.ReferenceNumber AND g.GuestNumber = f.GuestNumber) = 1 ORDER BY FolioNumber")
                                            .arg(DemoHotelCustomer));
        return rows.Value(AIndex, 0).AsInteger();
    }
    int Transactions() const { return Count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }

    // What the folio owes, in plain SQL.
    Currency PlainTotal(int AFolio) const
    {
        const TDbResultSet rs = Query(TestSupport::PlainFolioBalanceSQL(QString::number(AFolio)));
        return rs.Value(0, 0).IsNull() ? Currency() : Currency(rs.Value(0, 0).AsFloat());
    }
    // The postings whose lines do not sum to 0.
    int UnbalancedPostings() const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT GlobalTransactionNumber FROM Transactions GROUP BY GlobalTransactionNumber "
                                    "HAVING ABS(SUM(CASE WHEN Debit = 1 THEN 1 ELSE -1 END * Pieces * PriceOverwrite)) > 0.00005) x"));
    }
    static Currency Balance(int AFolio)
    {
        Currency amount;
        EXPECT_TRUE(TFolioFX::GetBalance(amount, AFolio));
        return amount;
    }
    // The folio's total over its shown lines as SelectFolio reads them, with the content asked for.
    static Currency SelectFolioTotal(int AFolio, TFolioContentTypeSet AContent = {TFolioContentType::fctUndefined})
    {
        TTransactionFX lines(nullptr, TXState::GetDefaultState());
        lines.SetMovedDeletedSet(AContent);
        lines.SelectFolio(true);
        lines.Properties->SetFolioNumber(AFolio);
        lines.Open();
        return lines.Total({}, false, false);
    }
    // The transaction numbers of the folio's shown lines as SelectFolio reads them.
    static QList<int> SelectFolioLines(int AFolio, TFolioContentTypeSet AContent = {TFolioContentType::fctUndefined})
    {
        TTransactionFX lines(nullptr, TXState::GetDefaultState());
        lines.SetMovedDeletedSet(AContent);
        lines.SelectFolio(true);
        lines.Properties->SetFolioNumber(AFolio);
        lines.Open();
        QList<int> numbers;
        for (lines.First(); !lines.Eof(); lines.Next())
            numbers << lines.Properties->TransactionNumber();
        return numbers;
    }
    // Moves (to ATarget) or deletes (ATarget 0) the listed postings for the signed-in user.
    bool MoveDelete(const QList<int>& AShown, int ATarget, int APieces = 0, double APrice = 0, int ASplit = 0) const
    {
        TSelectedProperties selection;
        for (const int line : AShown)
            selection.Items.Add(QString::number(line));
        selection.SenderFolioNumber = ATarget;
        selection.Pcs = APieces;
        selection.Price = APrice;
        selection.SplitTotal = ASplit;
        return TTransactionMX::PostMoveDelete(selection, SignedIn, DemoHotelCustomer);
    }
    // The correction of a posted request, as the folio window makes it from the shown line.
    TCharge CorrectionOf(const TCharge& APosted, int APieces, double APrice) const
    {
        TTransactionFX shown(nullptr, TXState::GetDefaultState());
        shown.SelectFolioByTransactionNumber(QString::number(APosted.TransNrShowOnBillOnAdd));
        shown.Open();
        TCharge correction;
        correction.UpdateCommon(shown, APosted.FolioNumber, SignedIn);
        correction.Correction = true;
        correction.Pieces = APieces;
        correction.Price = Currency(APrice);
        return correction;
    }
    // A sale of the minibar on the folio, as the cashier's request has it.
    TCharge Sale(int AFolio, int APieces, double APrice) const
    {
        TCharge charge;
        charge.FolioNumber = AFolio;
        charge.WareNumber = Ware(QStringLiteral("Minibar"));
        charge.Pieces = APieces;
        charge.Price = Currency(APrice);
        charge.UserIDNumber = SignedIn;
        return charge;
    }

    int SignedIn = 0;
};
