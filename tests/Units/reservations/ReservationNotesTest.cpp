// The notes of reservations and guest rows: the hotel rule, storing a page, reading three
// pages at once, the pages of a loaded note set and the locking select.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationNoteFX.h"

namespace {

class TReservationNotesTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
        AddGuest(CaseReference, 1, QStringLiteral("20250320"), QStringLiteral("20250322"));
    }

    // Stores a page in a transaction of its own.
    void Add(int AGuest, int APage, const QString& AText, int AHotelCustomerNumber) const
    {
        TDbState* state = TXState::Get(QStringLiteral("Notes"), nullptr, true);
        try {
            TReservationNoteFX::Add(state, CaseReference, AGuest, APage, AText, AHotelCustomerNumber);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
    }

    QStringList AllNotes(int AGuest, int AHotelCustomerNumber) const
    {
        QString n1 = QStringLiteral("x"), n2 = QStringLiteral("x"), n3 = QStringLiteral("x");
        EXPECT_TRUE(TReservationNoteFX::GetAllNote(CaseReference, AGuest, n1, n2, n3, AHotelCustomerNumber));
        return {n1, n2, n3};
    }

    // The stored pages of the case as "guest/page/hotel:text".
    QString StoredNotes() const
    {
        QStringList rows;
        for (const auto& row : Query(QStringLiteral("SELECT GuestNumber, NotePage, FK_HotelCustomerNumber, Text FROM ReservationNotes "
                                                    "WHERE ReferenceNumber = 9000001 ORDER BY GuestNumber, NotePage, "
                                                    "FK_HotelCustomerNumber"))
                                   .Rows)
            rows << QStringLiteral("%1/%2/%3:%4").arg(row[0].AsString(), row[1].AsString(), row[2].AsString(), row[3].AsString());
        return rows.join(u' ');
    }
};

TEST_F(TReservationNotesTest, WithoutNotesPerHotelEveryHotelMeetsOnOneRow)
{
    SetSetting(TSetting::hsNotesPerHotel, QStringLiteral("0"));
    Add(0, 1, QStringLiteral("Late arrival"), 5);
    EXPECT_EQ(AllNotes(0, 7), (QStringList{QStringLiteral("Late arrival"), QString(), QString()}));
    // Adding the page again replaces its text.
    Add(0, 1, QStringLiteral("Arrives 23:30"), 9);
    Add(0, 3, QStringLiteral("Cot in the room"), 9);
    EXPECT_EQ(StoredNotes(), QStringLiteral("0/1/-1:Arrives 23:30 0/3/-1:Cot in the room"));
    EXPECT_EQ(AllNotes(0, 1), (QStringList{QStringLiteral("Arrives 23:30"), QString(), QStringLiteral("Cot in the room")}));
    // A guest row without notes.
    EXPECT_EQ(AllNotes(1, 1), (QStringList{QString(), QString(), QString()}));
}

TEST_F(TReservationNotesTest, WithNotesPerHotelEachHotelHasItsOwnPages)
{
    SetSetting(TSetting::hsNotesPerHotel, QStringLiteral("1"));
    Add(0, 1, QStringLiteral("For hotel 5"), 5);
    Add(0, 1, QStringLiteral("For no hotel"), -1);
    EXPECT_EQ(AllNotes(0, 5), (QStringList{QStringLiteral("For hotel 5"), QString(), QString()}));
    EXPECT_EQ(AllNotes(0, -1), (QStringList{QStringLiteral("For no hotel"), QString(), QString()}));
    EXPECT_EQ(AllNotes(0, 7), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(TReservationNoteFX::Exists(TXState::GetDefaultState(), CaseReference, 0, 1, 7));
    EXPECT_TRUE(TReservationNoteFX::Exists(TXState::GetDefaultState(), CaseReference, 0, 1, 5));
}

TEST_F(TReservationNotesTest, PagesOfALoadedNoteSet)
{
    SetSetting(TSetting::hsNotesPerHotel, QStringLiteral("0"));
    Add(1, 2, QStringLiteral("Page two"), 0);
    Add(1, 5, QStringLiteral("Page five"), 0);
    Add(0, 4, QStringLiteral("Main row page four"), 0);

    TReservationNoteFX closed;
    EXPECT_EQ(closed.Note2(), QString());
    closed.SetNote2(QStringLiteral("ignored while closed"));

    TDbState* state = TXState::Get(QStringLiteral("Notes"), nullptr, true);
    {
        TReservationNoteFX notes(nullptr, state);
        // Page -1 leaves the page unset: every page of the guest row.
        notes.SetProperties(CaseReference, 1, -1, 0);
        notes.Client()->Open();
        EXPECT_EQ(notes.Client()->RecordCount(), 2);
        EXPECT_EQ(notes.Note5(), QStringLiteral("Page five"));
        EXPECT_EQ(notes.Note2(), QStringLiteral("Page two"));
        EXPECT_EQ(notes.Note4(), QString());
        // A missing page keeps the current row.
        EXPECT_EQ(notes.Properties->NotePage(), 2);
        notes.SetNote2(QStringLiteral("Page two, changed"));
        notes.SetNote3(QStringLiteral("Page three, new"));
        EXPECT_EQ(notes.Note3(), QStringLiteral("Page three, new"));
        ASSERT_TRUE(notes.Client()->ExtApplyUpdates());
    }
    TXState::Drop(state, true);
    EXPECT_EQ(StoredNotes(), QStringLiteral("0/4/-1:Main row page four 1/2/-1:Page two, changed 1/3/-1:Page three, new 1/5/-1:Page five"));
}

TEST_F(TReservationNotesTest, APageWrittenIntoAnEmptyNoteSetBelongsToTheGuestItWasOpenedOn)
{
    TDbState* state = TXState::Get(QStringLiteral("Notes"), nullptr, true);
    {
        TReservationNoteFX notes(nullptr, state);
        notes.SetProperties(CaseReference, 1, -1, 0);
        notes.Client()->Open();
        ASSERT_TRUE(notes.Client()->IsEmpty());
        notes.SetNote1(QStringLiteral("First words"));
        ASSERT_TRUE(notes.Client()->ExtApplyUpdates());
    }
    TXState::Drop(state, true);
    EXPECT_EQ(StoredNotes(), QStringLiteral("1/1/-1:First words"));
}

TEST_F(TReservationNotesTest, TheWriteableSelectLocksAndNamesTheSession)
{
    Add(0, 1, QStringLiteral("Locked"), 0);
    TDbState* state = TXState::Get(QStringLiteral("Notes"), nullptr, true);
    {
        TReservationNoteFX notes(nullptr, state);
        EXPECT_FALSE(notes.SelectWriteable());
        notes.SetProperties(CaseReference, 0, 1, 0);
        notes.Open();
        EXPECT_TRUE(notes.SQL().Text().contains(QStringLiteral("WITH (UPDLOCK,ROWLOCK)")));
        ASSERT_EQ(notes.RecordCount(), 1);
        EXPECT_GT(notes.FieldByName(QStringLiteral("MyId"))->AsInteger(), 0);
        EXPECT_EQ(notes.Properties->Text(), QStringLiteral("Locked"));
    }
    TXState::Drop(state, false);
}

}   // namespace
