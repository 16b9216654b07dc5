// The code tables of the reservations: market segments, note headlines, cancellation codes
// and campaign codes, with their shared instances, selects and checks.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

namespace {

using TCodeTablesTest = TDemoHotelTest;

// --- market segments

class TSegmentsTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // Beside the demo's six active segments: 7 inactive, 8 with no flag at all.
        Insert(QStringLiteral("Segments"), {{QStringLiteral("Number"), 7}, {QStringLiteral("Text"), QStringLiteral("Retired")},
                                            {QStringLiteral("SortNumber"), 0}, {QStringLiteral("MarkAsDeleted"), true}});
        Insert(QStringLiteral("Segments"), {{QStringLiteral("Number"), 8}, {QStringLiteral("Text"), QStringLiteral("Agency")},
                                            {QStringLiteral("SortNumber"), 2}});
        for (const auto& [product, segment] : {std::pair{12, 1}, {12, 2}, {12, 7}, {14, 2}, {14, 3}, {14, 7}})
            Insert(QStringLiteral("ProductSegmentsXTab"), {{QStringLiteral("ProductNumber"), product}, {QStringLiteral("SegmentNumber"), segment}});
    }

    static QString Segments(const QString& AProducts, bool AOneSegment)
    {
        TSegmentFX fx;
        fx.SelectForDropDown(AProducts, AOneSegment);
        fx.Open();
        return ColumnValues(fx, QStringLiteral("Number"));
    }
};

TEST_F(TSegmentsTest, CountsAndQuestionsTakeAnUnsetFlagAsActive)
{
    EXPECT_EQ(TSegmentFX::RecordCount(false), 7);
    EXPECT_EQ(TSegmentFX::RecordCount(true), 8);
    EXPECT_TRUE(TSegmentFX::IsSegment(1));
    EXPECT_TRUE(TSegmentFX::IsSegment(8));
    EXPECT_FALSE(TSegmentFX::IsSegment(7));
    EXPECT_FALSE(TSegmentFX::IsSegment(99));
    EXPECT_EQ(TSegmentFX::SegmentText(8), QStringLiteral("Agency"));
    EXPECT_EQ(TSegmentFX::SegmentText(99), QString());
    Execute(QStringLiteral("UPDATE Segments SET MarkAsDeleted = 1"));
    EXPECT_EQ(TSegmentFX::RecordCount(false), 0);
    EXPECT_EQ(TSegmentFX::RecordCount(true), 8);
}

TEST_F(TSegmentsTest, DropDownsOfActiveSegmentsForProducts)
{
    // By sort number, then text: Business (1), Agency and Leisure (2), ...
    const QString allActive = QStringLiteral("1,8,2,3,4,5,6");
    EXPECT_EQ(Segments(QString(), true), allActive);
    EXPECT_EQ(Segments(QStringLiteral("12,14"), false), allActive);
    EXPECT_EQ(Segments(QStringLiteral("12,14"), true), QStringLiteral("2"));
    EXPECT_EQ(Segments(QStringLiteral("12"), true), QStringLiteral("1,2"));
    TSegmentFX fx;
    EXPECT_THROW(fx.SelectForDropDown(QStringLiteral("1) OR (1=1"), true), EConvertError);

    TSegmentFX mis;
    mis.SelectSegmentsForMIS();
    mis.Open();
    EXPECT_EQ(ColumnValues(mis, QStringLiteral("Text")), QStringLiteral("Agency,Business,Conference,Government,Group,Leisure,Online"));
    TSegmentFX all;
    all.SelectAll();
    all.Open();
    EXPECT_EQ(all.RecordCount(), 8);
}

TEST_F(TSegmentsTest, SharedListsEveryRowOnceAndExistsKeepsTheRow)
{
    TSegmentFX* shared = TSegmentFX::Shared();
    EXPECT_EQ(ColumnValues(*shared->Client(), QStringLiteral("Number")), QStringLiteral("7,1,2,8,3,4,5,6"));
    Execute(QStringLiteral("UPDATE Segments SET MarkAsDeleted = 1 WHERE Number = 3"));
    Insert(QStringLiteral("Segments"), {{QStringLiteral("Number"), 9}, {QStringLiteral("Text"), QStringLiteral("Late")}});
    EXPECT_EQ(TSegmentFX::Shared(), shared);
    EXPECT_EQ(shared->Client()->RecordCount(), 8);
    ASSERT_TRUE(shared->Client()->Locate(QStringLiteral("Number"), Variant(3)));
    EXPECT_FALSE(shared->Properties->MarkAsDeleted());

    shared->Client()->Locate(QStringLiteral("Number"), Variant(4));
    EXPECT_TRUE(shared->Exists(7));
    EXPECT_FALSE(shared->Exists(9));
    EXPECT_EQ(shared->Properties->Number(), 4);
}

TEST_F(TSegmentsTest, InactivatingMovesCustomersAndReservations)
{
    const int customers = Count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE SegmentNumber = 1"));
    const int reservations = Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE MARKETSEGMENT = 1"));
    ASSERT_GT(reservations, 0);
    // In the caller's transaction, which rolls back.
    TDbState* state = TXState::Get(QStringLiteral("Segments"), nullptr, true);
    TSegmentFX::Inactivate(state, 1, 2);
    TXState::Drop(state, false);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE MARKETSEGMENT = 1")), reservations);
    // On a state of its own, committed.
    TSegmentFX::Inactivate(nullptr, 1, 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE MARKETSEGMENT = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE SegmentNumber = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE SegmentNumber = 2")) >= customers, true);
    EXPECT_FALSE(TSegmentFX::IsSegment(1));
}

TEST_F(TSegmentsTest, AnInsertedSegmentReportsItsNewKey)
{
    TDbState* state = TXState::Get(QStringLiteral("Segments"), nullptr, true);
    QStringList keys;
    {
        TSegmentFX fx(nullptr, state);
        fx.OnNewKey = [&keys](int ATempKey, int ANewKey) { keys << QStringLiteral("%1>%2").arg(ATempKey).arg(ANewKey); };
        fx.Client()->Open();
        fx.Client()->Append();
        fx.Properties->SetText(QStringLiteral("Added"));
        fx.Client()->Post();
        ASSERT_TRUE(fx.Client()->ExtApplyUpdates());
    }
    TXState::Drop(state, true);
    ASSERT_EQ(keys.size(), 1);
    const int stored = Count(QStringLiteral("SELECT Number FROM Segments WHERE Text = 'Added'"));
    EXPECT_EQ(keys.first(), QStringLiteral("-1>%1").arg(stored));
}

// --- note headlines and cancellation codes

TEST_F(TCodeTablesTest, NoteHeadlinesName3Pages)
{
    TNoteHeadlineFX closed;
    EXPECT_EQ(closed.GetHeaderText(1), QString());
    TNoteHeadlineFX* shared = TNoteHeadlineFX::Shared();
    EXPECT_EQ(shared->GetHeaderText(2), QStringLiteral("Arrangement"));
    EXPECT_EQ(shared->GetHeaderText(1), QStringLiteral("Reception"));
    EXPECT_EQ(shared->GetHeaderText(4), QString());
}

TEST_F(TCodeTablesTest, EachSharedSelectionOfCancellationCodes)
{
    // Beside the demo's codes (1-4 reservations, 5-6 postings): number 0, an inactive
    // reservation code, a channel code, one with an unset flag.
    const struct {
        int Number, Type;
        Variant Deleted;
    } extra[] = {{0, 1, Variant(false)}, {10, 1, Variant(true)}, {11, 3, Variant(false)}, {13, 1, Variant::Null()}};
    for (const auto& e : extra)
        Insert(QStringLiteral("CancellationCodes"), {{QStringLiteral("Number"), e.Number}, {QStringLiteral("Text"), QStringLiteral("Code")},
                                                     {QStringLiteral("CancellationCodeType"), e.Type},
                                                     {QStringLiteral("MarkAsDeleted"), TDbValue(e.Deleted)}});
    const auto numbers = [](TCancellationCodeFX* AFX) { return ColumnValues(*AFX->Client(), QStringLiteral("Number")); };
    EXPECT_EQ(numbers(TCancellationCodeFX::Shared()), QStringLiteral("1,2,3,4,10,13"));
    EXPECT_EQ(numbers(TCancellationCodeFX::SharedActive()), QStringLiteral("1,2,3,4,13"));
    EXPECT_EQ(numbers(TCancellationCodeFX::SharedActiveInclOTA()), QStringLiteral("1,2,3,4,11,13"));
    EXPECT_EQ(numbers(TCancellationCodeFX::SharedTransactions()), QStringLiteral("5,6"));
    // Read once: a later code is not listed.
    Insert(QStringLiteral("CancellationCodes"), {{QStringLiteral("Number"), 14}, {QStringLiteral("Text"), QStringLiteral("Late")},
                                                 {QStringLiteral("CancellationCodeType"), 1}});
    EXPECT_EQ(numbers(TCancellationCodeFX::Shared()), QStringLiteral("1,2,3,4,10,13"));
}

// --- campaign codes

class TCampaignCodesTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        for (const auto& [code, text] : {std::pair{9, "Spring offer"}, {10, "Bob's deal"}})
            Insert(QStringLiteral("CampaignCodes"), {{QStringLiteral("PK_CampaignCode"), code}, {QStringLiteral("Text"), QString::fromUtf8(text)},
                                                     {QStringLiteral("Period"), 1}});
        // Code 9: a main row on a line from 1 to 5 April and its guest from 30 March; a
        // cancelled row from February. Code 10: cancelled rows only.
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, QStringLiteral("20250402"), QStringLiteral("20250403"), 0, {{QStringLiteral("FK_CampaignCode"), 9}});
        AddGuest(CaseReference, 1, QStringLiteral("20250330"), QStringLiteral("20250405"), 0, {{QStringLiteral("FK_CampaignCode"), 9}});
        AddLine(CaseLine, QStringLiteral("20250401"), QStringLiteral("20250405"));
        Link(CaseLine, CaseReference, 0);
        Link(CaseLine, CaseReference, 1);
        AddHead(CaseReference + 1);
        AddGuest(CaseReference + 1, 0, QStringLiteral("20250201"), QStringLiteral("20250210"), int(TReservationStatus::rsCancelled),
                 {{QStringLiteral("FK_CampaignCode"), 9}});
        AddGuest(CaseReference + 1, 1, QStringLiteral("20250201"), QStringLiteral("20250210"), int(TReservationStatus::rsNoShow),
                 {{QStringLiteral("FK_CampaignCode"), 10}});
        AddLine(CaseLine + 1, QStringLiteral("20250201"), QStringLiteral("20250210"));
        Link(CaseLine + 1, CaseReference + 1, 0);
        Link(CaseLine + 1, CaseReference + 1, 1);
    }
};

TEST_F(TCampaignCodesTest, NamesAndUse)
{
    EXPECT_TRUE(TCampaignCodesFX::IsNameUnique(9, QStringLiteral("Spring offer")));
    EXPECT_FALSE(TCampaignCodesFX::IsNameUnique(1, QStringLiteral("Spring offer")));
    EXPECT_FALSE(TCampaignCodesFX::IsNameUnique(1, QStringLiteral("Bob's deal")));
    EXPECT_TRUE(TCampaignCodesFX::IsNameUnique(10, QStringLiteral("Bob's deal")));
    EXPECT_TRUE(TCampaignCodesFX::IsNameUnique(1, QStringLiteral("Bob''s deal")));
    EXPECT_TRUE(TCampaignCodesFX::IsUsed(10));
    EXPECT_FALSE(TCampaignCodesFX::IsUsed(11));
    EXPECT_EQ(TCampaignCodesFX::Shared()->Client()->RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM CampaignCodes")));
}

TEST_F(TCampaignCodesTest, ThePeriodMustCoverEveryLiveReservationOfTheCode)
{
    TDateTime first = Today(), last = Today();
    ASSERT_TRUE(TCampaignCodesFX::GetMinMaxPeriods(9, first, last));
    EXPECT_EQ(QDateFromDateTime(first), QDate(2025, 3, 30));
    EXPECT_EQ(QDateFromDateTime(last), QDate(2025, 4, 5));
    const struct {
        QDate From, To;
        bool Valid;
    } cases[] = {{{2025, 3, 30}, {2025, 4, 5}, true},
                 {{2025, 3, 1}, {2025, 4, 30}, true},
                 {{2025, 3, 31}, {2025, 4, 5}, false},
                 {{2025, 3, 30}, {2025, 4, 4}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TCampaignCodesFX::IsPeriodValid(9, true, DateTimeFromQDate(c.From), DateTimeFromQDate(c.To)), c.Valid)
            << c.From.toString().toStdString() << " - " << c.To.toString().toStdString();
    EXPECT_TRUE(TCampaignCodesFX::IsPeriodValid(9, false, DateTimeFromQDate({2025, 4, 1}), DateTimeFromQDate({2025, 4, 2})));

    // Used by cancelled and no-show rows only: nothing to cover.
    first = last = Today();
    EXPECT_FALSE(TCampaignCodesFX::GetMinMaxPeriods(10, first, last));
    EXPECT_EQ(first, Today());
    EXPECT_TRUE(TCampaignCodesFX::IsPeriodValid(10, true, Today(), Today()));
}

TEST_F(TCampaignCodesTest, ANewCodeHasTheNextNumberPeriodZeroAndTheSystemDate)
{
    const int series = Count(QStringLiteral("SELECT IdentityField FROM IdentityFields WHERE DBTableName = 'CAMPAIGNCODEIDENTITY'"));
    TDbState* state = TXState::Get(QStringLiteral("Campaigns"), nullptr, true);
    QList<int> numbers;
    {
        TCampaignCodesFX fx(nullptr, state);
        fx.Client()->Open();
        for (const char* name : {"Autumn", "Winter"}) {
            fx.Client()->Append();
            numbers << fx.Properties->PK_CampaignCode();
            EXPECT_EQ(fx.Properties->Period(), 0);
            EXPECT_EQ(fx.Properties->FromDate(), Today());
            EXPECT_EQ(fx.Properties->ToDate(), Today());
            fx.Properties->SetText(QString::fromLatin1(name));
            fx.Client()->Post();
        }
        ASSERT_TRUE(fx.Client()->ExtApplyUpdates());
    }
    TXState::Drop(state, true);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0], series + 1);
    EXPECT_EQ(numbers[1], series + 2);
    EXPECT_EQ(Values(QStringLiteral("SELECT PK_CampaignCode FROM CampaignCodes WHERE Text IN ('Autumn', 'Winter') ORDER BY "
                                    "PK_CampaignCode")),
              QStringLiteral("%1,%2").arg(numbers[0]).arg(numbers[1]));
}

TEST_F(TCampaignCodesTest, AFailingSelectIsNoValidPeriod)
{
    // A damaged arrival date of a live row of the code: the moment does not convert, on
    // this connection or on any later one.
    Execute(QStringLiteral("UPDATE Reservations SET ArrivalDate = 'spring' WHERE ReferenceNumber = %1 AND GuestNumber = 1")
                .arg(CaseReference));
    TDateTime first, last;
    EXPECT_THROW(TCampaignCodesFX::GetMinMaxPeriods(9, first, last), Exception);
    EXPECT_THROW(TCampaignCodesFX::IsPeriodValid(9, true, Today(), Today()), Exception);
}

TEST_F(TCampaignCodesTest, TheAllocationProfileOfTheCodeForTheReservationsHotel)
{
    Insert(QStringLiteral("CampaignCodesHotel"), {{QStringLiteral("PK_CampaignCode"), 9}, {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer},
                                                  {QStringLiteral("DiscountCustomerType"), 1}, {QStringLiteral("FK_AllocationProfileNumber"), 7}});
    Insert(QStringLiteral("CampaignCodesHotel"), {{QStringLiteral("PK_CampaignCode"), 10}, {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer},
                                                  {QStringLiteral("DiscountCustomerType"), 1}});
    EXPECT_EQ(TCampaignCodesFX::ReservationAllocationProfile(CaseReference, 1), 7);
    EXPECT_EQ(TCampaignCodesFX::ReservationAllocationProfile(CaseReference + 1, 1), 0);
    AddGuest(CaseReference, 2, QStringLiteral("20250330"), QStringLiteral("20250405"));
    EXPECT_EQ(TCampaignCodesFX::ReservationAllocationProfile(CaseReference, 2), -1);
    Execute(QStringLiteral("DELETE FROM CampaignCodesHotel WHERE PK_CampaignCode = 9"));
    EXPECT_EQ(TCampaignCodesFX::ReservationAllocationProfile(CaseReference, 1), -1);
}

}   // namespace
