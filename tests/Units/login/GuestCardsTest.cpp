// The guest cards on the small demo hotel: the card links of reservation guests and folios,
// and the swipe-card managers that add, remove and find them. Rows are counted by plain
// selects on a connection of the test's own.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/SharedFX.h"
#include "Units/economy/FolioFX.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/FolioCardXTabFX.h"
#include "Units/login/ReservationCardXTabFX.h"
#include "Units/login/SwipeCardMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

namespace {

struct TGuest {
    int Reference = 0;
    int Guest = 0;
};

class TGuestCardsTest : public TDemoDatabaseTest {
protected:
    static constexpr int InHouseStatus = 5, OutOfHouseStatus = 6;
    static constexpr int FixtureLog = 1;

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Login);
        SetUpDemoPool();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        InHouse = GuestOf(InHouseStatus);
        OutOfHouse = GuestOf(OutOfHouseStatus);
        ASSERT_GT(InHouse.Reference, 0);
        ASSERT_GT(OutOfHouse.Reference, 0);
        // Folios of their own: the demo's carry cards of no type.
        RoomFolio = NewFolio(QStringLiteral("%1, %2, 1, 0").arg(InHouse.Reference).arg(InHouse.Guest));
        InvoiceFolio = NewFolio(QStringLiteral("0, 0, 1, %1").arg(InvoiceAddress));
        ClosedFolio = NewFolio(QStringLiteral("%1, %2, 0, 0").arg(InHouse.Reference).arg(InHouse.Guest));
        Committed([](TDbState* s) { TCardTypeFX::AddMissingTypes(s); });
        Execute(QStringLiteral("UPDATE CardType SET Enabled = 1 WHERE Type IN (%1, %2)")
                    .arg(int(TCardType::ctVing))
                    .arg(int(TCardType::ctBonus)));
        ReloadSharedFX<TCardTypeFX>(TCardTypeFX::SharedName);
    }
    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Login);
        TDemoDatabaseTest::TearDown();
    }

    int Int(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        return rs.RowCount() == 0 || rs.Value(0, 0).IsNull() ? 0 : rs.Value(0, 0).AsInteger();
    }
    // The first guest row of the demo's first reservation of the status.
    TGuest GuestOf(int AStatus) const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT TOP 1 ReferenceNumber, GuestNumber FROM Reservations WHERE Status = %1 "
                                                     "ORDER BY ReferenceNumber, GuestNumber")
                                          .arg(AStatus));
        return rs.RowCount() == 0 ? TGuest{} : TGuest{rs.Value(0, 0).AsInteger(), rs.Value(0, 1).AsInteger()};
    }
    // A folio of (ReferenceNumber, GuestNumber, OpenFolio, ReservationAddressNumber); its number.
    int NewFolio(const QString& AValues) const
    {
        Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio, ReservationAddressNumber, "
                               "HotelCustomerNumber) VALUES (%1, 1)")
                    .arg(AValues));
        return Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    }
    // A card of the kind on the register; its key.
    static int AddCard(const QString& AString, TCardType AType)
    {
        int card = 0;
        Committed([&](TDbState* s) {
            card = TCardFX::CardAdd(s, AString, FixtureLog, QString());
            int type = 0;
            ASSERT_TRUE(TCardTypeFX::GetPK_CardType(AType, type));
            TCardTypeXTabFX::CardTypeAdd(s, type, card);
        });
        return card;
    }
    void LinkGuest(int ACard, const TGuest& AGuest) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationCardXTab (FK_Card, ReferenceNumber, GuestNumber, LogNumberCreate) "
                               "VALUES (%1, %2, %3, %4)")
                    .arg(ACard)
                    .arg(AGuest.Reference)
                    .arg(AGuest.Guest)
                    .arg(FixtureLog));
    }
    static void LinkFolio(int ACard, int AFolio, int ALog = FixtureLog)
    {
        Committed([&](TDbState* s) { TFolioCardXTabFX::FolioCardAdd(s, AFolio, ACard, ALog); });
    }
    // The folio's link rows: "card:created:deleted", oldest first.
    QString FolioLinks(int AFolio) const
    {
        return CommittedRows(QStringLiteral("SELECT FK_Card, LogNumberCreate, LogNumberDelete FROM FolioCardXTab "
                                            "WHERE FolioNumber = %1 ORDER BY LogNumberCreate")
                                 .arg(AFolio));
    }
    int LogRows(const QString& AText) const
    {
        return Int(QStringLiteral("SELECT COUNT(*) FROM LogVelkado WHERE Text = '%1'").arg(AText));
    }

    static constexpr int InvoiceAddress = 7;
    TGuest InHouse, OutOfHouse;
    int RoomFolio = 0, InvoiceFolio = 0, ClosedFolio = 0;
};

// ---------------------------------------------------------------------------------------
// The link tables

TEST_F(TGuestCardsTest, ACardStringFindsOnlyLinksOfGuestsUpToInHouseAndOfOpenFolios)
{
    const int guestCard = AddCard(QStringLiteral(";GUEST-IN?"), TCardType::ctVing);
    const int departed = AddCard(QStringLiteral(";GUEST-OUT?"), TCardType::ctVing);
    const int openCard = AddCard(QStringLiteral(";FOLIO-OPEN?"), TCardType::ctBonus);
    const int closedCard = AddCard(QStringLiteral(";FOLIO-CLOSED?"), TCardType::ctBonus);
    LinkGuest(guestCard, InHouse);
    LinkGuest(departed, OutOfHouse);
    LinkFolio(openCard, RoomFolio);
    LinkFolio(closedCard, ClosedFolio);

    TReservationCardXTabFX guests;
    guests.OpenByCardString(QStringLiteral(";guest-in?"));
    ASSERT_EQ(guests.Client()->RecordCount(), 1);
    EXPECT_EQ(guests.Properties()->PrimaryKey(TPrimaryKey::pkFirst), InHouse.Reference);
    EXPECT_EQ(guests.Properties()->PrimaryKey(TPrimaryKey::pkSecond), InHouse.Guest);
    EXPECT_EQ(guests.Properties()->Type(), TCardType::ctVing);
    guests.OpenByCardString(QStringLiteral(";GUEST-OUT?"));
    EXPECT_TRUE(guests.Client()->IsEmpty()) << "the guest has checked out";

    TFolioCardXTabFX folios;
    folios.OpenByCardString(QStringLiteral(";FOLIO-OPEN?"));
    ASSERT_EQ(folios.Client()->RecordCount(), 1);
    EXPECT_EQ(folios.Properties()->PrimaryKey(TPrimaryKey::pkFirst), RoomFolio);
    EXPECT_EQ(folios.Properties()->Type(), TCardType::ctBonus);
    folios.OpenByCardString(QStringLiteral(";FOLIO-CLOSED?"));
    EXPECT_TRUE(folios.Client()->IsEmpty()) << "the folio is closed";
    // Only folios of an address without a reservation in invoice mode.
    folios.SetInvoiceMode(true);
    folios.OpenByCardString(QStringLiteral(";FOLIO-OPEN?"));
    EXPECT_TRUE(folios.Client()->IsEmpty());
}

TEST_F(TGuestCardsTest, TheOwnersListedGiveTheirGuestRowsWithOrWithoutACard)
{
    const int card = AddCard(QStringLiteral(";OWNER?"), TCardType::ctVing);
    LinkGuest(card, InHouse);
    TReservationCardXTabFX guests;
    guests.OpenByPrimaryKey(TCardXTabPrimaryKeys{});
    EXPECT_TRUE(guests.Client()->Active());
    EXPECT_TRUE(guests.Client()->IsEmpty());

    // A client dataset's rows name the owners as the manager's list does.
    TClientDataSet owners;
    owners.FieldDefs().Add(QStringLiteral("ReferenceNumber"), TFieldType::ftInteger);
    owners.FieldDefs().Add(QStringLiteral("GuestNumber"), TFieldType::ftInteger);
    owners.CreateDataSet();
    TReservationCardXTabFX none;
    none.OpenByPrimaryKey(owners);
    EXPECT_FALSE(none.Client()->Active()) << "no rows: nothing is opened";
    for (const TGuest& g : {InHouse, OutOfHouse})
        owners.AppendRecord({Variant(g.Reference), Variant(g.Guest)});
    guests.OpenByPrimaryKey(owners);
    EXPECT_EQ(guests.Client()->RecordCount(), 2);
    QStringList rows;
    for (guests.Client()->First(); !guests.Client()->Eof(); guests.Client()->Next())
        rows << QStringLiteral("%1/%2:%3")
                    .arg(guests.Properties()->PrimaryKey(TPrimaryKey::pkFirst))
                    .arg(guests.Properties()->PrimaryKey(TPrimaryKey::pkSecond))
                    .arg(guests.GetAsString(QStringLiteral("CardString")));
    rows.sort();
    QStringList expected{QStringLiteral("%1/%2:;OWNER?").arg(InHouse.Reference).arg(InHouse.Guest),
                         QStringLiteral("%1/%2:").arg(OutOfHouse.Reference).arg(OutOfHouse.Guest)};
    expected.sort();
    EXPECT_EQ(rows, expected);

    // With ExtraInfo the guest's room comes along, as the room lines give it.
    TReservationCardXTabFX rooms;
    rooms.SetExtraInfo(true);
    rooms.OpenByPrimaryKey(TCardXTabPrimaryKeys{{InHouse.Reference, InHouse.Guest}});
    const int roomLines = Int(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1 AND GuestNumber = %2")
                                  .arg(InHouse.Reference)
                                  .arg(InHouse.Guest));
    EXPECT_EQ(rooms.Client()->RecordCount(), roomLines);
    if (roomLines > 0)
        EXPECT_NE(rooms.Client()->FindField(QStringLiteral("RoomNumber")), nullptr);
}

TEST_F(TGuestCardsTest, AFolioLinkIsRemovedRevivedAndWrittenAgainForAnotherCard)
{
    const int first = AddCard(QStringLiteral(";FIRST?"), TCardType::ctBonus);
    const int second = AddCard(QStringLiteral(";SECOND?"), TCardType::ctBonus);
    int card = -7;
    EXPECT_FALSE(TFolioCardXTabFX::FolioCardExistsIncludeDeleted(RoomFolio, card));
    EXPECT_EQ(card, -7);

    LinkFolio(first, RoomFolio, 10);
    Committed([&](TDbState* s) { TFolioCardXTabFX::FolioCardDelete(s, RoomFolio, first, 11); });
    Committed([&](TDbState* s) { TFolioCardXTabFX::FolioCardDelete(s, RoomFolio, first, 12); });
    EXPECT_EQ(FolioLinks(RoomFolio), QStringLiteral("%1:10:11").arg(first)) << "removed once";
    EXPECT_FALSE(TFolioCardXTabFX::FolioCardExists(RoomFolio, card));
    EXPECT_EQ(card, -7) << "left unchanged";
    EXPECT_TRUE(TFolioCardXTabFX::FolioCardExistsIncludeDeleted(RoomFolio, card));
    EXPECT_EQ(card, first);

    // The same card again revives the folio's first row.
    LinkFolio(first, RoomFolio, 13);
    EXPECT_EQ(FolioLinks(RoomFolio), QStringLiteral("%1:13:null").arg(first));
    card = 0;
    EXPECT_TRUE(TFolioCardXTabFX::FolioCardExists(RoomFolio, card));
    EXPECT_EQ(card, first);

    // Another card is a row of its own; the first row stays the first card's.
    Committed([&](TDbState* s) { TFolioCardXTabFX::FolioCardDelete(s, RoomFolio, first, 14); });
    LinkFolio(second, RoomFolio, 15);
    EXPECT_EQ(FolioLinks(RoomFolio), QStringLiteral("%1:13:14,%2:15:null").arg(first).arg(second));
    EXPECT_TRUE(TFolioCardXTabFX::FolioCardExists(RoomFolio, card));
    EXPECT_EQ(card, second);
}

TEST_F(TGuestCardsTest, AReservationsFoliosBesidesTheCurrentOneAllNeedACardLink)
{
    const int second = NewFolio(QStringLiteral("%1, %2, 1, 0").arg(InHouse.Reference).arg(InHouse.Guest));
    const int card = AddCard(QStringLiteral(";FOLIOS?"), TCardType::ctBonus);
    TFolioFX folios(nullptr, TXState::GetDefaultState());
    EXPECT_FALSE(folios.ReservationFolioCardCount()) << "a closed list";
    const auto open = [&] {
        folios.Close();
        folios.WhereSQL().Clear();
        folios.WhereSQL().Add(QStringLiteral("AND FolioNumber IN (%1, %2, %3)").arg(RoomFolio).arg(ClosedFolio).arg(second));
        folios.SetOrderBySQL(QStringLiteral("ORDER BY FolioNumber"));
        folios.Open();
        ASSERT_EQ(folios.RecordCount(), 3);
    };
    open();
    EXPECT_FALSE(folios.ReservationFolioCardCount());

    // The current folio (the first) needs none; removed links count as none.
    LinkFolio(card, ClosedFolio);
    LinkFolio(card, second);
    open();
    EXPECT_TRUE(folios.ReservationFolioCardCount());
    EXPECT_EQ(folios.Properties->FolioNumber(), RoomFolio) << "the cursor stays";
    Committed([&](TDbState* s) { TFolioCardXTabFX::FolioCardDelete(s, second, card, 2); });
    open();
    EXPECT_FALSE(folios.ReservationFolioCardCount());
}

// ---------------------------------------------------------------------------------------
// The swipe-card managers

TEST_F(TGuestCardsTest, AnAppendIsRefusedForACardInUseAKnownCardOrADisabledType)
{
    const int used = AddCard(QStringLiteral(";USED?"), TCardType::ctVing);
    LinkGuest(used, InHouse);
    const int cards = Int(QStringLiteral("SELECT COUNT(*) FROM Card"));
    const int links = Int(QStringLiteral("SELECT COUNT(*) FROM ReservationCardXTab"));
    Committed([&](TDbState* s) {
        TSwipeCardReservationMX manager;
        manager.SetState(s);
        manager.AddPrimaryKey(OutOfHouse.Reference, OutOfHouse.Guest, 0);
        manager.RefreshData();
        manager.SetCardType(TCardType::ctVing);
        manager.SetCardString(QStringLiteral(";used?"));
        EXPECT_EQ(manager.Append(false), TSwipeCardStatus::scsUsed);
        try {
            manager.Append(true);
            ADD_FAILURE() << "no error";
        } catch (const ESwipeCard& e) {
            EXPECT_EQ(e.Status(), TSwipeCardStatus::scsUsed);
            EXPECT_EQ(e.Message(), QStringLiteral("Card used."));
        }
        manager.SetAllowCardExist(true);
        EXPECT_EQ(manager.Append(false), TSwipeCardStatus::scsReuse) << "the card is on the register";

        manager.SetAllowReuse(true);
        manager.SetCardString(QStringLiteral(";NEW-LOGIN?"));
        manager.SetCardType(TCardType::ctLogin);
        try {
            manager.Append(true);
            ADD_FAILURE() << "no error";
        } catch (const ESwipeCard& e) {
            EXPECT_EQ(e.Status(), TSwipeCardStatus::scsUnknownType);
            EXPECT_EQ(e.Message(), QStringLiteral("TSwipeCardReservationMX CardType \"Login\" not found in dataset!"));
        }
        EXPECT_EQ(manager.CardXTabFX()->Client()->RecordCount(), 1) << "the appended row is cancelled";
        EXPECT_FALSE(manager.CardXTabFX()->Client()->UpdatesPending());
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM ReservationCardXTab")), links);
    // The refused new card stays with its entry, as the caller's transaction decides.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Card")), cards + 1);
}

TEST_F(TGuestCardsTest, ANewCardIsCreatedTypedAndLinkedAKnownOneOnlyLinked)
{
    const int created = LogRows(QStringLiteral("Card created")), added = LogRows(QStringLiteral("Card added"));
    Committed([&](TDbState* s) {
        TSwipeCardReservationMX manager;
        manager.SetState(s);
        manager.AddPrimaryKey(InHouse.Reference, InHouse.Guest, 0);
        manager.RefreshData();
        ASSERT_EQ(manager.GetPrimaryKey(TPrimaryKey::pkFirst), InHouse.Reference) << "the current row's guest";
        manager.SetCardString(QStringLiteral(";new-card?"));
        manager.SetControlNo(QStringLiteral("C-1"));
        manager.SetCardType(TCardType::ctBonus);
        EXPECT_EQ(manager.Append(false), TSwipeCardStatus::scsSuccess);
        EXPECT_TRUE(manager.DataApplied());
        EXPECT_TRUE(manager.GetModified());
        EXPECT_EQ(manager.CardXTabFX()->Client()->FieldByName(QStringLiteral("CardString"))->AsString(),
                  QStringLiteral(";NEW-CARD?"));
        EXPECT_EQ(manager.CardString(), QStringLiteral(";NEW-CARD?"));
    });
    EXPECT_EQ(LogRows(QStringLiteral("Card created")), created + 1);
    EXPECT_EQ(LogRows(QStringLiteral("Card added")), added + 1);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*), MAX(ControlNo) FROM Card WHERE CardString = ';new-card?'")),
              QStringLiteral("1:C-1"));
    const int card = Int(QStringLiteral("SELECT PK_Card FROM Card WHERE CardString = ';new-card?'"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM CardTypeXTab X JOIN CardType T ON T.PK_CardType = X.FK_CardType "
                                 "WHERE X.FK_Card = %1 AND T.Type = %2")
                      .arg(card)
                      .arg(int(TCardType::ctBonus))),
              1);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT X.ReferenceNumber, X.GuestNumber, L.Text FROM ReservationCardXTab X "
                                           "JOIN LogVelkado L ON L.LogNumber = X.LogNumberCreate WHERE X.FK_Card = %1 "
                                           "AND X.LogNumberDelete IS NULL")
                                  .arg(card)),
              QStringLiteral("%1:%2:Card added").arg(InHouse.Reference).arg(InHouse.Guest));

    // The same card on a folio: the card is reused, linked only.
    Committed([&](TDbState* s) {
        TSwipeCardFolioMX manager;
        manager.SetState(s);
        manager.AddPrimaryKey(InvoiceFolio, 0, 0);
        manager.RefreshData();
        EXPECT_TRUE(manager.CardXTabFX()->Client()->IsEmpty());
        manager.SetFolioNumber(InvoiceFolio);
        manager.SetAllowCardExist(true);
        manager.SetAllowReuse(true);
        manager.SetCardString(QStringLiteral(";NEW-CARD?"));
        manager.SetCardType(TCardType::ctBonus);
        EXPECT_EQ(manager.Append(false), TSwipeCardStatus::scsSuccess);
    });
    EXPECT_EQ(LogRows(QStringLiteral("Card created")), created + 1);
    EXPECT_EQ(LogRows(QStringLiteral("Card added")), added + 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Card WHERE CardString = ';new-card?'")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM CardTypeXTab WHERE FK_Card = %1").arg(card)), 1);
    EXPECT_EQ(FolioLinks(InvoiceFolio), QStringLiteral("%1:%2:null").arg(card).arg(Int(QStringLiteral("SELECT MAX(LogNumber) FROM LogVelkado"))));
}

TEST_F(TGuestCardsTest, ASwipedCardIsTracedToItsOwnerAndRemoved)
{
    LinkFolio(AddCard(QStringLiteral(";INVOICE?"), TCardType::ctBonus), InvoiceFolio);
    LinkFolio(AddCard(QStringLiteral(";ROOM?"), TCardType::ctBonus), RoomFolio);
    LinkGuest(AddCard(QStringLiteral(";STAYING?"), TCardType::ctVing), InHouse);
    LinkGuest(AddCard(QStringLiteral(";DEPARTED?"), TCardType::ctVing), OutOfHouse);

    struct TCase {
        const char* CardString;
        bool Found;
        TSwipeCardMember Member;
        bool InvoiceMode;
        int Key1, Key2;
    } const cases[] = {
        {";staying?", true, TSwipeCardMember::scmReservation, false, InHouse.Reference, InHouse.Guest},
        {";INVOICE?", true, TSwipeCardMember::scmFolio, true, InvoiceFolio, -1},
        {";ROOM?", true, TSwipeCardMember::scmFolio, false, RoomFolio, -1},
        {";DEPARTED?", false, {}, false, 0, 0},
        {";UNKNOWN?", false, {}, false, 0, 0},
        {"", false, {}, false, 0, 0},
    };
    for (const TCase& c : cases) {
        const std::unique_ptr<ISwipeCardMX> found = TSwipeCardManager::Find(QString::fromLatin1(c.CardString));
        ASSERT_EQ(bool(found), c.Found) << c.CardString;
        if (!found)
            continue;
        TSwipeCardMX& manager = *found->GetSwipeCardMX();
        EXPECT_EQ(manager.MemberOf(), c.Member) << c.CardString;
        EXPECT_EQ(manager.GetPrimaryKey(TPrimaryKey::pkFirst), c.Key1) << c.CardString;
        EXPECT_EQ(manager.GetPrimaryKey(TPrimaryKey::pkSecond), c.Key2) << c.CardString;
        if (auto* folio = dynamic_cast<TSwipeCardFolioMX*>(&manager))
            EXPECT_EQ(folio->InvoiceMode(), c.InvoiceMode) << c.CardString;
    }

    // Removing the room folio's card: its log entry on the link, and the card is no one's.
    const int removed = LogRows(QStringLiteral("Card removed"));
    Committed([&](TDbState* s) {
        TSwipeCardFolioMX manager;
        manager.SetState(s);
        manager.AddPrimaryKey(TCardXTabPrimaryKeys{{RoomFolio, 0}, {InvoiceFolio, 0}}, true);
        manager.RefreshData();
        ASSERT_EQ(manager.CardXTabFX()->Client()->RecordCount(), 2);
        manager.SetCardString(QStringLiteral(";room?"));
        ASSERT_TRUE(manager.Locate());
        EXPECT_EQ(manager.FolioNumber(), RoomFolio);
        manager.Delete();
        EXPECT_TRUE(manager.GetModified());
        EXPECT_THROW(manager.Replace(), Exception);
        EXPECT_TRUE(manager.RefreshData());
        EXPECT_FALSE(manager.GetModified());
        EXPECT_EQ(manager.CardXTabFX()->Client()->RecordCount(), 1);
    });
    EXPECT_EQ(LogRows(QStringLiteral("Card removed")), removed + 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM FolioCardXTab X JOIN LogVelkado L ON L.LogNumber = X.LogNumberDelete "
                                 "WHERE X.FolioNumber = %1 AND L.Text = 'Card removed'")
                      .arg(RoomFolio)),
              1);
    EXPECT_FALSE(TSwipeCardManager::Find(QStringLiteral(";ROOM?")));
}

TEST_F(TGuestCardsTest, EachManagerNamesItsOwnersKeys)
{
    TSwipeCardReservationMX reservation;
    TSwipeCardFolioMX folio;
    EXPECT_EQ(reservation.Texts(TSwipeCardText::sctPrimaryKey2), QStringLiteral("Guest number"));
    EXPECT_EQ(folio.Texts(TSwipeCardText::sctPrimaryKey1), QStringLiteral("Folio number"));
    EXPECT_EQ(folio.Texts(TSwipeCardText::sctPrimaryKey2), QString());
    EXPECT_EQ(folio.Texts(TSwipeCardText::sctLocateHeaderInfo),
              QStringLiteral("Swipe a card in the reader to locate which folio it belongs to."));
    folio.SetPrimaryKey(TPrimaryKey::pkFirst, 12);
    folio.SetPrimaryKey(TPrimaryKey::pkSecond, 13);
    EXPECT_EQ(folio.GetPrimaryKey(TPrimaryKey::pkFirst), 12);
    EXPECT_EQ(folio.GetPrimaryKey(TPrimaryKey::pkSecond), -1);
    reservation.SetPrimaryKey(TPrimaryKey::pkSecond, 3);
    EXPECT_EQ(reservation.GuestNumber(), 3);
    EXPECT_TRUE(TSwipeCardFolioMX::SupportedFolios().Contains(TFolioType::ftHall));
    EXPECT_FALSE(TSwipeCardFolioMX::SupportedFolios().Contains(TFolioType::ftSales));
    EXPECT_FALSE(folio.HasPrimaryKeys());
}

}   // namespace
