// A folio list as the cashier holds it, on the demo hotel: the split list that follows the
// cursor, checkout of a main folio with its splits, closing, locking, project codes and the
// document a folio kind prints as.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/FolioFX.h"

#include <vector>

namespace {

// A made-up reservation whose folios the cases write; the demo has none with it.
constexpr int CaseReference = 9100001;

class TFolioListTest : public TEconomyDemoTest {
protected:
    void TearDown() override
    {
        if (FState)
            TXState::Drop(FState, true);
        TEconomyDemoTest::TearDown();
    }
    // A state that writes, as the cashier's lists work on; given back after the case.
    TDbState* Writer()
    {
        if (!FState)
            FState = TXState::Get(QStringLiteral("TFolioListTest"));
        return FState;
    }
    TDbState* FState = nullptr;

    int NewFolio(int AMain, bool AOpen = true, const QString& AProjectCode = QStringLiteral("NULL")) const
    {
        Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio, FkFolio, FkProjectCode, HotelCustomerNumber) "
                               "VALUES (%1, 0, %2, %3, %4, 1)")
                    .arg(CaseReference)
                    .arg(AOpen ? 1 : 0)
                    .arg(AMain > 0 ? QString::number(AMain) : QStringLiteral("NULL"))
                    .arg(AProjectCode));
        return Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    }
    // The main folios of the case reservation, with their number of splits, in a client.
    static void OpenMainList(TFolioFX& AFolios)
    {
        AFolios.SelectSQL().Add(QStringLiteral("SELECT Folios.*, (SELECT COUNT(*) FROM Folios s WHERE s.FkFolio = Folios.FolioNumber) AS SplitCount "
                                               "FROM Folios"));
        AFolios.WhereSQL().Add(QStringLiteral("AND Folios.ReferenceNumber = %1 AND Folios.FkFolio IS NULL").arg(CaseReference));
        AFolios.SetOrderBySQL(QStringLiteral("ORDER BY Folios.FolioNumber"));
        AFolios.Client()->Open();
    }
    QString OpenFlags(const std::vector<int>& AFolios) const
    {
        QString flags;
        for (const int folio : AFolios)
            flags += Int(QStringLiteral("SELECT OpenFolio FROM Folios WHERE FolioNumber = %1").arg(folio)) ? QLatin1Char('O') : QLatin1Char('C');
        return flags;
    }
};

TEST_F(TFolioListTest, TheSplitListFollowsTheCursorToAFolioWithSplits)
{
    const int plain = NewFolio(0);
    const int main = NewFolio(0);
    const int split1 = NewFolio(main);
    const int split2 = NewFolio(main, false);
    TFolioFX folios(nullptr, TXState::GetDefaultState());
    OpenMainList(folios);
    ASSERT_EQ(folios.Client()->RecordCount(), 2);

    // On the plain folio the split list shows nothing of it; on the main one its open folios.
    ASSERT_TRUE(folios.Find(plain));
    EXPECT_EQ(folios.FolioId(), plain);
    ASSERT_TRUE(folios.Find(main));
    ASSERT_TRUE(folios.HasSplit());
    TFolioSplitFX& split = folios.Split();
    ASSERT_TRUE(split.Active());
    EXPECT_EQ(split.Client()->RecordCount(), 2);   // the closed split is left out
    EXPECT_EQ(folios.FolioId(), main);

    // The split list answers for the folio the cashier stands on and is searched after the list.
    ASSERT_TRUE(folios.Find(split1));
    EXPECT_EQ(folios.Properties->FolioNumber(), main);
    EXPECT_EQ(folios.FolioId(), split1);
    EXPECT_TRUE(folios.IsOpen());
    EXPECT_TRUE(split.IsSplitFolio(split1));
    EXPECT_FALSE(split.IsSplitFolio(main));
    EXPECT_FALSE(folios.IsSplitFolio(split1));   // a folio list is no split list
    EXPECT_FALSE(folios.Find(split2));

    // Lookup finds without moving; a caption names a split as one.
    folios.Find(main);
    EXPECT_TRUE(folios.Lookup(plain));
    EXPECT_TRUE(folios.Lookup(split1));
    EXPECT_FALSE(folios.Lookup(99999999));
    EXPECT_EQ(folios.Properties->FolioNumber(), main);
    bool open = false;
    EXPECT_EQ(folios.GetTabCaption(open, split1, QStringLiteral("Smith")), QStringLiteral("Split: %1 (O) - Smith").arg(split1));
    EXPECT_EQ(folios.GetTabCaption(open, main, QString()), QStringLiteral("%1 (O)").arg(main));

    // Back on the plain folio the main folio's split list no longer answers for it.
    ASSERT_TRUE(folios.Find(plain));
    EXPECT_EQ(folios.FolioId(), plain);
    EXPECT_FALSE(folios.Lookup(split1));
    folios.Find(main);

    // All folios of the split list, closed ones too, when asked.
    folios.RefreshSplit(main, false);
    EXPECT_EQ(split.Client()->RecordCount(), 3);
}

TEST_F(TFolioListTest, WhatTheSplitListClosedIsWrittenBeforeItShowsAnotherFolio)
{
    const int main1 = NewFolio(0);
    const int split1 = NewFolio(main1);
    const int main2 = NewFolio(0);
    const int split2 = NewFolio(main2);
    TFolioFX folios(nullptr, Writer());
    OpenMainList(folios);
    ASSERT_TRUE(folios.Find(split1));
    folios.SetStatus(false);   // the split only: the cashier stands on it
    ASSERT_TRUE(folios.Find(main2));
    EXPECT_TRUE(folios.Lookup(split2));
    EXPECT_FALSE(folios.Lookup(split1));
    EXPECT_EQ(OpenFlags({main1, split1, main2, split2}), QStringLiteral("OCOO"));

    // A folio without splits: the split list of the folio before no longer answers for it,
    // and what that list closed is written.
    const int plain = NewFolio(0);
    TFolioFX withPlain(nullptr, Writer());
    OpenMainList(withPlain);
    ASSERT_TRUE(withPlain.Find(main2));
    ASSERT_TRUE(withPlain.Find(split2));
    withPlain.SetStatus(false);
    ASSERT_TRUE(withPlain.Find(plain));
    EXPECT_EQ(withPlain.FolioId(), plain);
    EXPECT_TRUE(withPlain.IsOpen());
    EXPECT_FALSE(withPlain.Find(split2));
    EXPECT_EQ(OpenFlags({main2, split2, plain}), QStringLiteral("OCO"));
    // A closed split, in a split list of all folios, is captioned closed.
    bool open = true;
    withPlain.Find(main2);
    withPlain.RefreshSplit(main2, false);
    EXPECT_EQ(withPlain.GetTabCaption(open, split2, QString()), QStringLiteral("Split: %1 (C)").arg(split2));
    EXPECT_FALSE(open);
}

TEST_F(TFolioListTest, CheckoutClosesTheSplitsThenTheMainFolioEachAsTheHandlerAllows)
{
    // Two lists: a main folio with two splits; main folios A (split a1), P (none) and B
    // (split b1). Each folio is its main's index, -1 for a main folio.
    const std::vector<int> withSplits{-1, 0, 0};
    const std::vector<int> threeMains{-1, 0, -1, -1, 3};
    const struct {
        const char* Name;
        const std::vector<int>& Folios;
        int Start;           // where the cashier stands
        int RefuseAt;        // the handler's call that refuses; 0 for none
        bool Expected;
        const char* After;   // each folio open or closed, in order
        std::vector<int> Asked;
    } cases[] = {
        {"all allowed", withSplits, 0, 0, true, "CCC", {1, 2, 0}},
        {"second refused", withSplits, 0, 2, false, "OCO", {1, 2}},
        {"first refused", withSplits, 0, 1, false, "OOO", {1}},
        {"main refused", withSplits, 0, 3, false, "OCC", {1, 2, 0}},
        // From P: P, then B's split and B, round to A's split and A, each once.
        {"from P, all allowed", threeMains, 2, 0, true, "CCCCC", {2, 4, 3, 1, 0}},
        {"from P, a1 refused", threeMains, 2, 4, false, "OOCCC", {2, 4, 3, 1}},
        {"from P, P refused", threeMains, 2, 1, false, "OOOOO", {2}},
    };
    for (const auto& c : cases) {
        Execute(QStringLiteral("DELETE FROM Folios WHERE ReferenceNumber = %1").arg(CaseReference));
        std::vector<int> numbers;
        for (const int main : c.Folios)
            numbers.push_back(NewFolio(main < 0 ? 0 : numbers.at(size_t(main))));
        TFolioFX folios(nullptr, Writer());
        OpenMainList(folios);
        ASSERT_TRUE(folios.Find(numbers.at(size_t(c.Start)))) << c.Name;
        std::vector<int> asked;
        folios.OnBeforeCheckout = [&](TFolioFX& ASender) {
            asked.push_back(ASender.Properties->FolioNumber());
            ASender.SetFolioCheckoutReady(int(asked.size()) != c.RefuseAt);
        };
        EXPECT_EQ(folios.Checkout(false), c.Expected) << c.Name;
        folios.Client()->ApplyUpdates(-1);
        if (folios.Split().Active())
            folios.Split().Client()->ApplyUpdates(-1);
        EXPECT_EQ(OpenFlags(numbers), QString::fromLatin1(c.After)) << c.Name;
        std::vector<int> expected;
        for (const int at : c.Asked)
            expected.push_back(numbers.at(size_t(at)));
        EXPECT_EQ(asked, expected) << c.Name;
    }

    // Skipped, or on a closed list: nothing is asked and nothing closes.
    TFolioFX folios(nullptr, TXState::GetDefaultState());
    bool asked = false;
    folios.OnBeforeCheckout = [&asked](TFolioFX&) { asked = true; };
    EXPECT_TRUE(folios.Checkout(false));
    OpenMainList(folios);
    EXPECT_TRUE(folios.Checkout(true));
    EXPECT_FALSE(asked);
}

TEST_F(TFolioListTest, ClosingOpeningAndProjectCodesWorkOnTheRowsAndReachTheTable)
{
    const int first = NewFolio(0, true, QStringLiteral("4"));
    const int second = NewFolio(0, true);
    TFolioFX folios(nullptr, Writer());
    TResultCodeFolio code = TResultCodeFolio::rcfAccess;
    EXPECT_FALSE(folios.CanCloseFolio(code));   // closed list
    EXPECT_TRUE(folios.ProjectCodeExistsOnAll());
    OpenMainList(folios);
    EXPECT_FALSE(folios.CanCloseFolio(code));
    EXPECT_EQ(code, TResultCodeFolio::rcfNone);

    // Project codes: only the folio without one takes the value; the cursor stays.
    ASSERT_TRUE(folios.Find(second));
    EXPECT_FALSE(folios.ProjectCodeExistsOnAll());
    folios.SetProjectCodeOnAll(9);
    EXPECT_TRUE(folios.ProjectCodeExistsOnAll());
    EXPECT_EQ(folios.Properties->FolioNumber(), second);

    // Closing both; the bill layout is still to choose.
    EXPECT_TRUE(folios.UpdateBillLayoutNeeded());
    folios.SetStatus(false);
    folios.Find(first);
    folios.SetStatus(false);
    EXPECT_TRUE(folios.CanCloseFolio(code));
    folios.Client()->ApplyUpdates(-1);
    EXPECT_EQ(OpenFlags({first, second}), QStringLiteral("CC"));
    EXPECT_EQ(Int(QStringLiteral("SELECT FkProjectCode FROM Folios WHERE FolioNumber = %1").arg(first)), 4);
    EXPECT_EQ(Int(QStringLiteral("SELECT FkProjectCode FROM Folios WHERE FolioNumber = %1").arg(second)), 9);
}

TEST_F(TFolioListTest, ALockOpensTheFolioInsideATransactionOfTheState)
{
    const int folio = NewFolio(0);
    TDbState* state = TXState::Get(QStringLiteral("TFolioListTest.Lock"));
    {
        TFolioFX fx(nullptr, state);
        ASSERT_FALSE(state->InTransaction());
        EXPECT_TRUE(fx.Lock(folio));
        EXPECT_TRUE(state->InTransaction());
        EXPECT_EQ(fx.Properties->FolioNumber(), folio);
        EXPECT_FALSE(fx.Lock(99999999));
        EXPECT_TRUE(state->InTransaction());
    }
    TXState::Drop(state, false);
}

TEST_F(TFolioListTest, TheListFindsByAddressKindAndAnyNumberColumnAndHandsItsStateToTheSplitList)
{
    // The demo's folios billed to a reservation address, with the address's kind.
    TFolioFX folios(nullptr, TXState::GetDefaultState());
    folios.SelectSQL().Add(QStringLiteral("SELECT Folios.*, x.AddressTypeNumber AS AddressType FROM Folios JOIN ReservationAddressXTab x "
                                          "ON x.AddressNumber = Folios.ReservationAddressNumber AND x.ReferenceNumber = Folios.ReferenceNumber "
                                          "AND x.GuestNumber = Folios.GuestNumber"));
    folios.SetOrderBySQL(QStringLiteral("ORDER BY Folios.FolioNumber"));
    folios.Client()->Open();
    ASSERT_GT(folios.Client()->RecordCount(), 1);
    const QString first = QStringLiteral("SELECT MIN(f.FolioNumber) FROM Folios f JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                         "f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber "
                                         "WHERE x.AddressTypeNumber = %1%2");
    const TDbResultSet kinds = Query(QStringLiteral("SELECT DISTINCT x.AddressTypeNumber, MAX(f.GuestNumber) FROM Folios f JOIN ReservationAddressXTab x "
                                                    "ON x.AddressNumber = f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber "
                                                    "AND x.GuestNumber = f.GuestNumber GROUP BY x.AddressTypeNumber"));
    ASSERT_GT(kinds.RowCount(), 0);
    for (int i = 0; i < kinds.RowCount(); ++i) {
        const auto kind = TAddressType(kinds.Value(i, 0).AsInteger());
        const int guest = kinds.Value(i, 1).AsInteger();
        ASSERT_TRUE(folios.Find(kind, -1)) << int(kind);
        EXPECT_EQ(folios.Properties->FolioNumber(), Int(first.arg(int(kind)).arg(QString()))) << int(kind);
        ASSERT_TRUE(folios.Find(kind, guest)) << int(kind);
        EXPECT_EQ(folios.Properties->FolioNumber(), Int(first.arg(int(kind)).arg(QStringLiteral(" AND f.GuestNumber = %1").arg(guest)))) << int(kind);
    }
    EXPECT_FALSE(folios.Find(TAddressType::atGuest, 99999));

    // Any number column; a column the select lacks finds nothing.
    const int hotel = Int(QStringLiteral("SELECT MIN(f.HotelCustomerNumber) FROM Folios f JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                         "f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber"));
    ASSERT_TRUE(folios.FindIntInField(QStringLiteral("HotelCustomerNumber"), hotel));
    EXPECT_EQ(folios.Properties->HotelCustomerNumber(), hotel);
    EXPECT_FALSE(folios.FindIntInField(QStringLiteral("NoSuchColumn"), hotel));
    EXPECT_FALSE(folios.FindIntInField(QStringLiteral("HotelCustomerNumber"), 99999));

    // A list without the kind column cannot find by kind.
    TFolioFX plain(nullptr, TXState::GetDefaultState());
    plain.Open();
    EXPECT_FALSE(plain.Find(TAddressType::atGuest, -1));

    // The split list works on the list's state, and follows it; a split list keeps its own.
    TFolioFX list(nullptr, TXState::GetDefaultState());
    EXPECT_EQ(list.Split().State(), TXState::GetDefaultState());
    list.SetState(Writer());
    EXPECT_EQ(list.Split().State(), Writer());
    list.Split().SetState(TXState::GetDefaultState());
    EXPECT_EQ(list.State(), Writer());
}

TEST_F(TFolioListTest, EachFolioKindPrintsAsItsDocument)
{
    const struct {
        const char* Row;
        THallTypeResourceType Resource;
        TDocumentType Expected;
    } cases[] = {
        {"0 AS ReferenceNumber, 0 AS ReservationAddressNumber", THallTypeResourceType::htrtTable, TDocumentType::dtSale},
        {"0 AS ReferenceNumber, 5 AS ReservationAddressNumber", THallTypeResourceType::htrtTable, TDocumentType::dtInvoice},
        {"7 AS ReferenceNumber, 0 AS ReservationAddressNumber", THallTypeResourceType::htrtStand, TDocumentType::dtRoom},
        {"7 AS ReferenceNumber, 0 AS ReservationAddressNumber, 3 AS RestaurantReservationNumber", THallTypeResourceType::htrtTable,
         TDocumentType::dtTable},
        {"0 AS ReferenceNumber, 0 AS ReservationAddressNumber, 3 AS RestaurantReservationNumber", THallTypeResourceType::htrtStand,
         TDocumentType::dtSlipStand},
        {"0 AS ReferenceNumber, 0 AS ReservationAddressNumber, 3 AS RestaurantReservationNumber", THallTypeResourceType::htrtStandSchedule,
         TDocumentType::dtSlipStand},
        {"4 AS FolioType", THallTypeResourceType::htrtTable, TDocumentType::dtInvoice},   // a hall folio
    };
    for (const auto& c : cases) {
        TFolioFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectSQL().Add(QStringLiteral("SELECT TOP 1 FolioNumber, %1 FROM Folios").arg(QString::fromLatin1(c.Row)));
        fx.Open();
        ASSERT_FALSE(fx.IsEmpty()) << c.Row;
        EXPECT_EQ(fx.FolioTypeToDocumentType(c.Resource), c.Expected) << c.Row;
        EXPECT_EQ(fx.RestReservationNumber(), QString::fromLatin1(c.Row).contains(QLatin1String("RestaurantReservationNumber")) ? 3 : 0) << c.Row;
        EXPECT_EQ(fx.TableNumber(), 0);
    }
}

} // namespace
