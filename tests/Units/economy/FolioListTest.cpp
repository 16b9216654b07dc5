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

    int Int(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsInteger();
    }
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
    folios.Find(plain);
    EXPECT_TRUE(folios.Lookup(main));
    EXPECT_TRUE(folios.Lookup(split1));
    EXPECT_FALSE(folios.Lookup(99999999));
    EXPECT_EQ(folios.Properties->FolioNumber(), plain);
    bool open = false;
    EXPECT_EQ(folios.GetTabCaption(open, split1, QStringLiteral("Smith")), QStringLiteral("Split: %1 (O) - Smith").arg(split1));
    EXPECT_EQ(folios.GetTabCaption(open, main, QString()), QStringLiteral("%1 (O)").arg(main));

    // All folios of the split list, closed ones too, when asked.
    folios.RefreshSplit(main, false);
    EXPECT_EQ(split.Client()->RecordCount(), 3);
}

TEST_F(TFolioListTest, CheckoutClosesTheSplitsThenTheMainFolioEachAsTheHandlerAllows)
{
    const struct {
        const char* Name;
        int RefuseAt;        // the handler's call that refuses; 0 for none
        bool Expected;
        const char* After;   // main, first split, second split
    } cases[] = {
        {"all allowed", 0, true, "CCC"},
        {"second refused", 2, false, "OCO"},
        {"first refused", 1, false, "OOO"},
        {"main refused", 3, false, "OCC"},
    };
    for (const auto& c : cases) {
        Execute(QStringLiteral("DELETE FROM Folios WHERE ReferenceNumber = %1").arg(CaseReference));
        const int main = NewFolio(0);
        const int split1 = NewFolio(main);
        const int split2 = NewFolio(main);
        TFolioFX folios(nullptr, Writer());
        OpenMainList(folios);
        ASSERT_TRUE(folios.Split().Active()) << c.Name;
        std::vector<int> asked;
        folios.OnBeforeCheckout = [&](TFolioFX& ASender) {
            asked.push_back(ASender.Properties->FolioNumber());
            ASender.SetFolioCheckoutReady(int(asked.size()) != c.RefuseAt);
        };
        EXPECT_EQ(folios.Checkout(false), c.Expected) << c.Name;
        folios.Client()->ApplyUpdates(-1);
        folios.Split().Client()->ApplyUpdates(-1);
        EXPECT_EQ(OpenFlags({main, split1, split2}), QString::fromLatin1(c.After)) << c.Name;
        // The splits are asked first, in order, then the main folio.
        const std::vector<int> order{split1, split2, main};
        const size_t count = c.RefuseAt > 0 ? size_t(c.RefuseAt) : order.size();
        EXPECT_EQ(asked, std::vector<int>(order.begin(), order.begin() + count)) << c.Name;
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
