// The hotels of the database: the shared lists and their order, the conversions between
// hotel numbers and hotel customer numbers, the checked-hotel lists, and the rules on hotel
// rows.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/settings/CentralOfficeSMX.h"

#include <memory>

namespace {

// Hotels 1 and 2 (customer numbers 102 and 103), an ordinary sales channel, a deleted hotel
// and a guest.
class TCustomerHotelsTest : public TCustomersTest {
protected:
    void SetUp() override
    {
        TCustomersTest::SetUp();
        AddHotel(102, 1, QStringLiteral("Hotel Mid"));
        AddHotel(103, 2, QStringLiteral("Hotel Alpha"));
        AddCustomer(110, TChosenType::ctSalesChannel, QStringLiteral("Web channel"));
        AddCustomer(111, TChosenType::ctSalesChannel, QStringLiteral("Closed hotel"), Variant(9), Variant(0), Variant(1));
        AddCustomer(120, TChosenType::ctGuest, QStringLiteral("Guest"));
    }

    static QString HotelNumbersOf(TDataSet& ADataSet, const QString& AField = QStringLiteral("HotelNumber"))
    {
        return ColumnValues(ADataSet, AField);
    }

    // A reservation line of hotel AHotelNumber.
    void AddReservationLine(int AReferenceNumber, int AHotelNumber, const QString& AArrival, TReservationStatus AStatus) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, ReservationType) VALUES (%1, %2, 0)")
                    .arg(AReferenceNumber)
                    .arg(AHotelNumber));
        Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, ArrivalDate, Status) "
                               "VALUES (%1, 1, '%2', %3)")
                    .arg(AReferenceNumber)
                    .arg(AArrival)
                    .arg(int(AStatus)));
    }
};

TEST_F(TCustomerHotelsTest, ConversionsAndLookUpsAnswerFromTheSharedList)
{
    struct Case {
        const char* What;
        QString Result;
        const char* Expected;
    };
    int number = 0;
    const bool unknownFound = TCustomerFX::GetCustomerNumberFromHotelNumber(99, number);
    const int unknownNumber = number;
    const Case cases[] = {
        {"hotel numbers 1,99,2", TCustomerFX::GetCustomerNumbersFromHotelNumbers(QStringLiteral("1,99,2")), "102,103"},
        {"hotel numbers with blanks", TCustomerFX::GetCustomerNumbersFromHotelNumbers(QStringLiteral(" 2 , 1")), "103,102"},
        {"no hotel numbers", TCustomerFX::GetCustomerNumbersFromHotelNumbers(QString()), ""},
        {"customer numbers", TCustomerFX::GetHotelNumbersFromCustomerNumbers(QStringLiteral("103,102")), "2,1"},
        {"customer numbers of no hotel", TCustomerFX::GetHotelNumbersFromCustomerNumbers(QStringLiteral("120,110,111")), ""},
        {"no customer numbers", TCustomerFX::GetHotelNumbersFromCustomerNumbers(QString()), ""},
        {"unknown hotel", QStringLiteral("%1 %2").arg(unknownFound).arg(unknownNumber), "0 -1"},
        {"name", TCustomerFX::GetHotelNameFromHotelNumber(2), "Hotel Alpha"},
        {"name of the deleted hotel", TCustomerFX::GetHotelNameFromHotelNumber(9), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Result, QString::fromUtf8(c.Expected));
    }
    EXPECT_THROW(TCustomerFX::GetCustomerNumbersFromHotelNumbers(QStringLiteral("1,x")), EConvertError);

    // Converting moves the shared cursor to the hotel; the name look-up leaves it there.
    ASSERT_TRUE(TCustomerFX::GetHotelNumberFromCustomerNumber(103, number));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(TCustomerFX::GetHotelNameFromHotelNumber(1), QStringLiteral("Hotel Mid"));
    EXPECT_EQ(TCustomerFX::SharedHotels()->Properties->LASTNAME(), QStringLiteral("Hotel Alpha"));
    EXPECT_EQ(TCustomerFX::SharedHotels()->HotelNumberByCustomerNumber(102), 1);
    EXPECT_EQ(TCustomerFX::SharedHotels()->HotelNumberByCustomerNumber(120), -1);
}

TEST_F(TCustomerHotelsTest, TheSortSettingOrdersTheSharedList)
{
    // Hotel 3 has the lowest customer number and the last name.
    AddHotel(101, 3, QStringLiteral("Hotel Zulu"));
    struct Case {
        int Setting;
        const char* Order;
    };
    const Case cases[] = {{0, "1,2,3"}, {1, "2,1,3"}, {2, "3,1,2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting);
        THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, c.Setting);
        TCustomerFX::ResetSharedHotels();
        EXPECT_EQ(HotelNumbersOf(*TCustomerFX::SharedHotels()->Client()), QString::fromUtf8(c.Order));
        // The settings see the same list.
        QStringList settingsOrder;
        for (const TSharedHotel& hotel : SettingsNeighbours::SharedHotels())
            settingsOrder << QString::number(hotel.HotelNumber);
        EXPECT_EQ(settingsOrder.join(QLatin1Char(',')), QString::fromUtf8(c.Order));
    }
}

TEST_F(TCustomerHotelsTest, TheListIsReadOnceUntilItIsReset)
{
    ASSERT_EQ(TCustomerFX::SharedHotels()->Client()->RecordCount(), 2);
    AddHotel(104, 4, QStringLiteral("Hotel New"));
    EXPECT_EQ(TCustomerFX::SharedHotels()->Client()->RecordCount(), 2);
    TCustomerFX::ResetSharedHotels();
    EXPECT_EQ(TCustomerFX::SharedHotels()->Client()->RecordCount(), 3);
    EXPECT_EQ(SettingsNeighbours::SharedHotels().size(), 3);
}

TEST_F(TCustomerHotelsTest, CheckedHotelListsMarkTheHotelsOfTheList)
{
    struct Case {
        const char* List;
        const char* Checked;   // per hotel in the list's order
    };
    const Case cases[] = {{"", "0,0"}, {"12", "0,0"}, {"2", "0,1"}, {"2,1", "1,1"}, {"21,1", "1,0"}};
    TComponent owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List);
        TClientDataSet* hotels = TCustomerFX::CreateCheckedHotelDataset(&owner, QString::fromUtf8(c.List), true);
        EXPECT_EQ(hotels->Owner(), &owner);
        EXPECT_EQ(hotels->FieldByName(QStringLiteral("HotelNumber"))->AsInteger(), 2);   // on the last row
        EXPECT_EQ(HotelNumbersOf(*hotels), QStringLiteral("1,2"));
        EXPECT_EQ(HotelNumbersOf(*hotels, QStringLiteral("CustomerNumber")), QStringLiteral("102,103"));
        EXPECT_EQ(HotelNumbersOf(*hotels, QStringLiteral("Name")), QStringLiteral("Hotel Mid,Hotel Alpha"));
        EXPECT_EQ(HotelNumbersOf(*hotels, QStringLiteral("Checked")), QString::fromUtf8(c.Checked));
    }
    EXPECT_EQ(owner.ComponentCount(), 5);
    // The user's list holds the hotels linked to the user.
    SignIn(7);
    LinkUserToHotel(7, 103);
    std::unique_ptr<TClientDataSet> mine(TCustomerFX::CreateCheckedHotelDataset(nullptr, QStringLiteral("2"), false));
    EXPECT_EQ(HotelNumbersOf(*mine), QStringLiteral("2"));
    EXPECT_EQ(HotelNumbersOf(*mine, QStringLiteral("Checked")), QStringLiteral("1"));
}

TEST_F(TCustomerHotelsTest, AllHotelsAreOfferedOnlyToAUserOfEveryHotelOfSeveral)
{
    struct Case {
        const char* What;
        QList<int> UserHotels;
        bool SecondHotelDeleted;
        bool ShowAll;
    };
    const Case cases[] = {
        {"user of both hotels", {102, 103}, false, true},
        {"user of one hotel of two", {102}, false, false},
        {"user of the single hotel", {102}, true, false},
    };
    int user = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Execute(QStringLiteral("UPDATE Customer SET MARKASDELETED = %1 WHERE CustomerNumber = 103").arg(c.SecondHotelDeleted));
        ++user;
        for (const int hotel : c.UserHotels)
            LinkUserToHotel(user, hotel);
        SignIn(user);
        TCustomerFX::ResetSharedHotels();
        std::unique_ptr<TObject> previous = Nexus().RemoveComponent(TCustomerFX::SharedHotelsLoginName);
        EXPECT_EQ(TCustomerFX::ShowAllInHotelList(), c.ShowAll);
        // The "<All>" entry follows the same rule.
        TCustomerFX picker(nullptr, TXState::GetDefaultState());
        picker.SelectHotelsOnly();
        picker.Client()->Open();
        const int rows = picker.Client()->RecordCount();
        picker.InsertAllItem();
        EXPECT_EQ(picker.Client()->RecordCount(), rows + (c.ShowAll ? 1 : 0));
        if (c.ShowAll) {
            EXPECT_EQ(picker.Properties->CustomerNumber(), -1);
            EXPECT_EQ(picker.Properties->LASTNAME(), TCustomerFX::AllItemText);
        }
    }
}

TEST_F(TCustomerHotelsTest, TheLoginListNeedsASignedInUser)
{
    EXPECT_THROW(TCustomerFX::SharedHotelsLogin(), Exception);
    EXPECT_EQ(Nexus().FindComponent(TCustomerFX::SharedHotelsLoginName), nullptr);
}

TEST_F(TCustomerHotelsTest, OnlyLiveReservationLinesFromTheSystemDateOnBlockAHotel)
{
    using S = TReservationStatus;
    AddReservationLine(1, 1, QStringLiteral("20250313"), S::rsConfirmed);   // arrived before the system date
    AddReservationLine(2, 1, QStringLiteral("20250314"), S::rsOutOfHouse);
    AddReservationLine(3, 1, QStringLiteral("20250320"), S::rsCancelled);
    AddReservationLine(4, 1, QStringLiteral("20250320"), S::rsNoShow);
    AddReservationLine(5, 2, QStringLiteral("20250314"), S::rsInhouse);
    EXPECT_FALSE(TCustomerFX::BlockDeletion(1));
    EXPECT_TRUE(TCustomerFX::BlockDeletion(2));
    AddReservationLine(6, 1, QStringLiteral("20250401"), S::rsTentative);
    EXPECT_TRUE(TCustomerFX::BlockDeletion(1));

    // A hotel row changes its deleted mark only for a master login and when not blocked.
    EXPECT_TRUE(TCustomerFX::AllowChangeOfStatus(120, false));
    EXPECT_FALSE(TCustomerFX::AllowChangeOfStatus(103, false));
    EXPECT_FALSE(TCustomerFX::AllowChangeOfStatus(103, true));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = 5"));
    EXPECT_TRUE(TCustomerFX::AllowChangeOfStatus(103, true));
    EXPECT_FALSE(TCustomerFX::AllowChangeOfStatus(999, true));
}

TEST_F(TCustomerHotelsTest, OneLiveLocalHotelAtMost)
{
    EXPECT_FALSE(TCustomerFX::AllowLocalHotelSetting(TChosenType::ctGuest));
    EXPECT_TRUE(TCustomerFX::AllowLocalHotelSetting(TChosenType::ctSalesChannel));
    AddCustomer(130, TChosenType::ctSalesChannel, QStringLiteral("Old local"), Variant(), Variant(1), Variant(1));
    EXPECT_TRUE(TCustomerFX::AllowLocalHotelSetting(TChosenType::ctSalesChannel));
    // Live with a NULL mark.
    AddCustomer(131, TChosenType::ctSalesChannel, QStringLiteral("Local"), Variant(), Variant(1), Variant());
    EXPECT_FALSE(TCustomerFX::AllowLocalHotelSetting(TChosenType::ctSalesChannel));
    EXPECT_EQ(TCustomerFX::GetLocalHotelName(), QStringLiteral("Old local"));
    // The local hotel is a hotel without a hotel number, and no master login may delete it.
    EXPECT_EQ(TCustomerFX::SharedHotels()->Client()->RecordCount(), 3);
    EXPECT_FALSE(TCustomerFX::AllowChangeOfStatus(131, true));
}

// A local hotel written through a customer's client dataset is stored as the hotel selects
// test it, and is one of the database's hotels.
TEST_F(TCustomerHotelsTest, ALocalHotelWrittenThroughTheClientDatasetIsAHotel)
{
    Committed([](TDbState* s) {
        TCustomerFX fx(nullptr, s);
        fx.Properties->SetCustomerNumber(131);
        TBasicClient* row = fx.Client();
        row->Open();
        ASSERT_TRUE(row->IsEmpty());
        row->Append();
        fx.Properties->SetCustomerNumber(131);
        fx.Properties->SetCustomerTypeNumber(int(TChosenType::ctSalesChannel));
        fx.Properties->SetLASTNAME(QStringLiteral("Local"));
        fx.Properties->SetLocalHotel(true);
        row->Post();
        ASSERT_TRUE(row->ApplyUpdates());
    });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT LocalHotel FROM Customer WHERE CustomerNumber = 131")), QStringLiteral("1"));
    TCustomerFX::ResetSharedHotels();
    EXPECT_EQ(ColumnValues(*TCustomerFX::SharedHotels()->Client(), QStringLiteral("CustomerNumber")), QStringLiteral("131,102,103"));
    EXPECT_EQ(TCustomerFX::GetLocalHotelName(), QStringLiteral("Local"));
}

TEST_F(TCustomerHotelsTest, AHotelListThatIsNoListOfNumbersRaisesBeforeAnythingRuns)
{
    TCustomerFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectWithHotelsChecked(QStringLiteral("1') OR (1=1"), -1, THotelSortOrder::hsoNumber), EConvertError);
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
    EXPECT_EQ(fx.SelectMode(), TSelectModeSet{TSelectMode::smParam});
    EXPECT_THROW(fx.SelectHotelsByLocationCSV(QStringLiteral("1) OR (1=1")), EConvertError);
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
}

TEST_F(TCustomerHotelsTest, TheCheckedHotelSelectMarksTheListedHotelsInTheDatabase)
{
    struct Case {
        const char* List;
        int User;
        THotelSortOrder Order;
        const char* Hotels;
        const char* Checked;
    };
    LinkUserToHotel(5, 103);
    const Case cases[] = {
        {"2", -1, THotelSortOrder::hsoNumber, "1,2", "0,1"},
        {"2, 1", -1, THotelSortOrder::hsoName, "2,1", "1,1"},
        {"", -1, THotelSortOrder::hsoName, "2,1", "0,0"},
        {"1", 5, THotelSortOrder::hsoNumber, "2", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List);
        TCustomerFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectWithHotelsChecked(QString::fromUtf8(c.List), c.User, c.Order);
        fx.Open();
        EXPECT_EQ(HotelNumbersOf(fx), QString::fromUtf8(c.Hotels));
        EXPECT_EQ(HotelNumbersOf(fx, QStringLiteral("Checked")), QString::fromUtf8(c.Checked));
        EXPECT_EQ(HotelNumbersOf(fx, QStringLiteral("Name")).isEmpty(), false);
    }
    TCustomerFX byName(nullptr, TXState::GetDefaultState());
    byName.SelectWithHotelsCheckedSortedByName(QStringLiteral("1"));
    byName.Open();
    EXPECT_EQ(HotelNumbersOf(byName), QStringLiteral("1,2"));
    EXPECT_EQ(HotelNumbersOf(byName, QStringLiteral("Checked")), QStringLiteral("1,0"));
}

TEST_F(TCustomerHotelsTest, OtherHotelSelectsAndQuestions)
{
    Execute(QStringLiteral("INSERT INTO Location (Id, LocationName, LocationType) VALUES (1, 'Coast', 1), (2, 'Stay', 4)"));
    Execute(QStringLiteral("INSERT INTO LocationCustomerXTab (FKCustomerNumber, FKLocationID) VALUES (103, 1), (102, 2)"));
    struct Case {
        const char* What;
        std::function<void(TCustomerFX&)> Select;
        const char* Customers;
    };
    const Case cases[] = {
        {"basics", [](TCustomerFX& f) { f.SelectHotelBasics(); }, "102,103"},
        {"extended", [](TCustomerFX& f) { f.SelectHotelsExtended(); }, "102,103"},
        {"by location", [](TCustomerFX& f) { f.SelectHotelsByLocation(1); }, "103"},
        {"by locations", [](TCustomerFX& f) { f.SelectHotelsByLocationCSV(QStringLiteral("1, 2")); }, "102,103"},
        {"by no location", [](TCustomerFX& f) { f.SelectHotelsByLocationCSV(QString()); }, ""},
        {"hotel number exists", [](TCustomerFX& f) { f.SelectHotelNumberExists(9); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TCustomerFX fx(nullptr, TXState::GetDefaultState());
        c.Select(fx);
        fx.Open();
        if (fx.FindField(QStringLiteral("CustomerNumber"))) {
            QStringList customers = HotelNumbersOf(fx, QStringLiteral("CustomerNumber")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            customers.sort();
            EXPECT_EQ(customers.join(QLatin1Char(',')), QString::fromUtf8(c.Customers));
        }
        else
            EXPECT_EQ(fx.RecordCount(), 1);
    }
    EXPECT_TRUE(TCustomerFX::HotelNumberExists(9));   // deleted rows count
    EXPECT_FALSE(TCustomerFX::HotelNumberExists(5));
    EXPECT_EQ(TCustomerFX::GetHotelNumberFromLastName(QStringLiteral("hotel alpha")), 2);
    EXPECT_EQ(TCustomerFX::GetHotelNumberFromLastName(QStringLiteral("Guest")), 0);
    EXPECT_EQ(TCustomerFX::GetStayLocationNumber(2), 1);
    EXPECT_EQ(TCustomerFX::GetStayLocationNumber(1), 0);   // only a location of type 4
    TStringList names;
    TCustomerFX::HotelsOnlyAsStrings(names);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names.Strings(1), QStringLiteral(", Hotel Alpha"));
    EXPECT_EQ(TTStrings::ObjectToInt(names.Objects(1)), 2);
    EXPECT_FALSE(TCustomerFX::IsUlverethSweden());
    AddCustomer(140, TChosenType::ctSalesChannel, QStringLiteral("Hotel Haldrow"), Variant(7), Variant());
    EXPECT_TRUE(TCustomerFX::IsUlverethSweden());
}

TEST_F(TCustomerHotelsTest, ResettingAllHotelsLeavesOrdinaryRowsInTheCallersTransaction)
{
    AddCustomer(131, TChosenType::ctSalesChannel, QStringLiteral("Local"), Variant(), Variant(1));
    TDbState* state = TXState::Get(QStringLiteral("TCustomerHotelsTest.Reset"), nullptr, true);
    TCustomerFX::ResetAllHotels(state);
    TXState::Drop(state, false);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE HotelNumber > 0 OR LocalHotel = 1")),
              QStringLiteral("4"));
    state = TXState::Get(QStringLiteral("TCustomerHotelsTest.Reset"), nullptr, true);
    TCustomerFX::ResetAllHotels(state);
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT CustomerNumber, HotelNumber, LocalHotel FROM Customer "
                                           "WHERE CustomerNumber IN (102, 111, 131) ORDER BY 1")),
              QStringLiteral("102:null:0,111:9:0,131:null:null"));
}

}   // namespace
