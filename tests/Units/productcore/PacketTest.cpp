// Packets and the packets of products on the small demo hotel and a second hotel of the
// case: the name searches, the hotel filters and check lists, the packet report, the copy,
// the look-ups by name and number, and which packet a product has on a day.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "tests/support/DbResultText.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/productcore/PacketFX.h"
#include "Units/productcore/ProductPricePacketFX.h"

#include <QDate>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The case's rows, numbered apart from the demo's.
constexpr int SpaDay = 7101, SpaNight = 7102, SpaOld = 7103, Golf = 7104, Both = 7105;
constexpr int SecondHotel = 2, SecondHotelCustomer = 990002;
constexpr int CaseProduct = 7201, OtherProduct = 7202;
// PacketItem_NewDepartmentXTab.Type of the hotel's department.
constexpr int HotelLink = 1;
// Assignment ids after the demo's.
constexpr int FirstId = 100;

class PacketTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        if (HasFatalFailure())
            return;
        Ware = Count(S("SELECT MIN(WareNumber) FROM Ware WHERE WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroups)"));
        Insert(S("Customer"), {{S("CustomerNumber"), SecondHotelCustomer}, {S("CustomerTypeNumber"), int(TChosenType::ctSalesChannel)}, {S("LASTNAME"), S("Fjord hotel")},
                               {S("HotelNumber"), SecondHotel}, {S("LocalHotel"), false}, {S("MARKASDELETED"), false}});
        Execute(S("INSERT INTO Departments (Name, HotelNumber) VALUES ('Fjord spa', :H)"), {{S("H"), SecondHotel}});
        FjordDepartment = Count(S("SELECT MAX(PK_Department) FROM Departments"));
        FirstDepartment = Count(S("SELECT MIN(PK_Department) FROM Departments WHERE HotelNumber = 1"));
        AddPacket(SpaDay, S("Spa day"), {FirstDepartment}, {100, 40});
        AddPacket(SpaNight, S("Spa' night"), {FjordDepartment}, {250});
        AddPacket(SpaOld, S("Spa old"), {FirstDepartment}, {80});
        Execute(S("UPDATE Packet SET MarkAsdeleted = '20200101' WHERE PacketNumber = :P"), {{S("P"), SpaOld}});
        AddPacket(Golf, S("Golf_green"), {}, {300});
        AddPacket(Both, S("Both hotels"), {FirstDepartment, FjordDepartment}, {50});
    }

    // A packet with a line per price, every line linked to the departments; the lines'
    // numbers follow the packet's.
    void AddPacket(int ANumber, const QString& AName, const QList<int>& ADepartments, const QList<int>& APrices)
    {
        Insert(S("Packet"), {{S("PacketNumber"), ANumber}, {S("Text"), AName}, {S("Description"), AName + S(" packet")}});
        int line = ANumber * 10;
        for (const int price : APrices) {
            Insert(S("PacketItem_New"), {{S("PacketItemNumber"), ++line}, {S("PacketNumber"), ANumber}, {S("WareNumber"), Ware},
                                         {S("SortNumber"), line}, {S("PriceOverwrite"), Currency(price)}, {S("DebType"), 0}});
            for (const int d : ADepartments)
                Insert(S("PacketItem_NewDepartmentXTab"), {{S("PacketItemNumber"), line}, {S("FK_Department"), d}, {S("Type"), HotelLink}});
        }
    }

    static QStringList Names(TPacketFX& APackets)
    {
        APackets.Client()->Open();
        QStringList names;
        for (APackets.Client()->First(); !APackets.Client()->Eof(); APackets.Client()->Next())
            names << APackets.Client()->FieldByName(S("Text"))->AsString();
        return names;
    }
    // The case's packets among the names (the demo's own left out).
    static QStringList Own(const QStringList& ANames)
    {
        const QStringList cases{S("Spa day"), S("Spa' night"), S("Spa old"), S("Golf_green"), S("Both hotels")};
        QStringList own;
        for (const QString& n : ANames)
            if (cases.contains(n))
                own << n;
        return own;
    }
    // "hotel:checked" of a check list, sorted.
    static QStringList Checks(TPacketFX& APackets)
    {
        APackets.Client()->Open();
        QStringList checks;
        for (APackets.Client()->First(); !APackets.Client()->Eof(); APackets.Client()->Next())
            checks << QStringLiteral("%1:%2").arg(APackets.Client()->FieldByName(S("HotelNumber"))->AsInteger())
                          .arg(APackets.Client()->FieldByName(S("Checked"))->AsInteger());
        checks.sort();
        return checks;
    }

    void Assign(int AId, int AProduct, const TDbValue& APacket, TPacketType AType, const QDate& AFrom, const QDate& ATo)
    {
        Insert(S("ProductPricePacket"), {{S("Id"), FirstId + AId}, {S("FK_ProductNumber"), AProduct}, {S("FK_PacketNumber"), APacket},
                                         {S("PacketType"), int(AType)}, {S("StartDate"), DateTimeFromQDate(AFrom)},
                                         {S("EndDate"), DateTimeFromQDate(ATo)}});
    }

    int Ware = 0, FjordDepartment = 0, FirstDepartment = 0;
};

TEST_F(PacketTest, NameSearches)
{
    struct TCase {
        const char* Search;
        bool Wildcards, Deleted;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"", false, false, {S("Both hotels"), S("Golf_green"), S("Spa day"), S("Spa' night")}},
        {"", false, true, {S("Both hotels"), S("Golf_green"), S("Spa day"), S("Spa old"), S("Spa' night")}},
        {"Spa", false, false, {S("Spa day"), S("Spa' night")}},
        {"S*p*a", false, true, {S("Spa day"), S("Spa old"), S("Spa' night")}},   // asterisks dropped
        {"***", false, false, {S("Both hotels"), S("Golf_green"), S("Spa day"), S("Spa' night")}},
        {"Spa'", false, false, {S("Spa' night")}},           // the quote is part of the name
        {"Golf_", false, false, {S("Golf_green")}},          // and the pattern characters too
        {"1) OR (1=1", false, false, {}},
        {"spa*", true, false, {S("Spa day"), S("Spa' night")}},
        {"*night", true, false, {S("Spa' night")}},
        {"Spa' OR 1=1 --", true, false, {}},
    };
    for (const TCase& c : cases) {
        TPacketFX open;
        open.OpenPackets(c.Deleted, S(c.Search), c.Wildcards);
        EXPECT_EQ(Own(Names(open)), c.Expected) << "OpenPackets " << c.Search;
        TPacketFX withHotels;
        withHotels.SelectWithHotels(QString(), c.Deleted, TBooleanFunction::bfOR, S(c.Search), QString(), c.Wildcards);
        EXPECT_EQ(Own(Names(withHotels)), c.Expected) << "SelectWithHotels " << c.Search;
    }
    // Every active packet without a search: as many as a plain count.
    TPacketFX all;
    all.OpenPackets(false, QString(), false);
    EXPECT_EQ(Names(all).size(), Count(S("SELECT COUNT(*) FROM Packet WHERE MarkAsdeleted IS NULL")));
}

TEST_F(PacketTest, HotelFiltersAndColumn)
{
    struct TCase {
        const char* Hotels;
        TBooleanFunction Function;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"1", TBooleanFunction::bfOR, {S("Both hotels"), S("Spa day")}},
        {"2", TBooleanFunction::bfOR, {S("Both hotels"), S("Spa' night")}},
        {"1,2", TBooleanFunction::bfOR, {S("Both hotels"), S("Spa day"), S("Spa' night")}},
        {"1, 2", TBooleanFunction::bfAND, {S("Both hotels")}},
    };
    for (const TCase& c : cases) {
        TPacketFX packets;
        packets.SelectWithHotels(S(c.Hotels), false, c.Function, QString(), QString(), false);
        EXPECT_EQ(Own(Names(packets)), c.Expected) << c.Hotels;
    }
    TPacketFX injected;
    EXPECT_THROW(injected.SelectWithHotels(S("1') OR (1=1"), false, TBooleanFunction::bfOR, QString(), QString(), false),
                 EConvertError);

    // The Hotels column for a whole item of the visible fields only.
    const QString firstHotel = Query(S("SELECT MIN(LastName) FROM Customer WHERE HotelNumber = 1 AND CustomerTypeNumber = :T"), {{S("T"), int(TChosenType::ctSalesChannel)}}).Value(0, 0).AsString();
    for (const char* visible : {"Hotels", "Text;Hotels;Description", "HotelsList;Text", "Text;MyHotels"}) {
        TPacketFX packets;
        packets.SelectWithHotels(QString(), false, TBooleanFunction::bfOR, S("Both"), S(visible), false);
        packets.Client()->Open();
        const bool expected = S(visible).split(u';').contains(S("Hotels"));
        ASSERT_EQ(packets.Client()->FindField(S("Hotels")) != nullptr, expected) << visible;
        if (expected)
            EXPECT_EQ(packets.Client()->FieldByName(S("Hotels"))->AsString(), firstHotel + S(", Fjord hotel"));
    }
}

TEST_F(PacketTest, HotelCheckLists)
{
    TPacketFX one;
    one.SelectWithHotelsChecked(SpaNight);
    const QStringList spaNight = Checks(one);
    EXPECT_TRUE(spaNight.contains(S("2:1")));
    EXPECT_TRUE(spaNight.contains(S("1:0")));
    EXPECT_FALSE(spaNight.contains(S("1:1")));

    // A packet without department links lists no hotel.
    TPacketFX golf;
    golf.SelectWithHotelsChecked(Golf);
    EXPECT_TRUE(Checks(golf).isEmpty());

    Assign(1, CaseProduct, SpaDay, TPacketType::ptArrival, QDate(2030, 1, 1), QDate(2030, 1, 31));
    Assign(2, CaseProduct, SpaOld, TPacketType::ptStay, QDate(2030, 1, 1), QDate(2030, 1, 31));
    TPacketFX fromProduct;
    fromProduct.SelectWithHotelsCheckedFromProduct(CaseProduct);
    // The deleted packet's hotel does not count; the active one's does.
    EXPECT_TRUE(Checks(fromProduct).contains(S("1:1")));
    EXPECT_FALSE(Checks(fromProduct).contains(S("2:1")));

    TPacketFX fromPacket;
    fromPacket.SelectWithHotelsCheckedFromPacket(Both);
    const QStringList both = Checks(fromPacket);
    EXPECT_TRUE(both.contains(S("1:1")));
    EXPECT_TRUE(both.contains(S("2:1")));
    EXPECT_EQ(both.size(), Count(S("SELECT COUNT(DISTINCT HotelNumber) FROM Customer WHERE (HotelNumber > 0 OR LocalHotel = 1) "
                                   "AND ISNULL(MarkAsDeleted, 0) = 0")));

    TPacketFX byList;
    byList.SelectWithHotelsChecked(S("2"));
    EXPECT_TRUE(Checks(byList).contains(S("2:1")));
    EXPECT_TRUE(Checks(byList).contains(S("1:0")));
    TPacketFX none;
    none.SelectWithHotelsChecked(QString());
    EXPECT_FALSE(Checks(none).join(u',').contains(S(":1")));
    TPacketFX injected;
    EXPECT_THROW(injected.SelectWithHotelsChecked(S("1' )=1 OR (1")), EConvertError);

    TPacketFX numbers;
    numbers.SelectHotelNumbers(Both);
    numbers.Client()->Open();
    EXPECT_EQ(numbers.Client()->RecordCount(), 2);
}

TEST_F(PacketTest, PackageReport)
{
    Execute(S("UPDATE PacketItem_New SET DebType = 6 WHERE PacketItemNumber = :L"), {{S("L"), SpaDay * 10 + 2}});
    struct TCase {
        bool Specified, Deleted;
        const char* Hotels;
    };
    for (const TCase& c : {TCase{true, false, ""}, TCase{false, false, ""}, TCase{false, true, ""}, TCase{true, true, "1"},
                           TCase{false, false, "2"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Specified).arg(c.Deleted).arg(QLatin1String(c.Hotels)).toStdString());
        TPacketFX report;
        report.SelectForPackageReport(S(c.Hotels), c.Specified, S("ORDER BY Packet.Text, Packet.PacketNumber DESC"), c.Deleted);
        report.Client()->Open();
        QString deletedCondition = c.Deleted ? QString() : S(" AND P.MarkAsdeleted IS NULL");
        QString hotelCondition;
        if (*c.Hotels)
            hotelCondition = S(" AND EXISTS (SELECT 1 FROM PacketItem_New I2 JOIN PacketItem_NewDepartmentXTab X ON "
                               "X.PacketItemNumber = I2.PacketItemNumber AND X.Type = 1 JOIN Departments D ON D.PK_Department = "
                               "X.FK_Department WHERE I2.PacketNumber = P.PacketNumber AND D.HotelNumber = ") + S(c.Hotels) + S(")");
        const int expected = Count((c.Specified ? S("SELECT COUNT(*) ") : S("SELECT COUNT(DISTINCT P.PacketNumber) ")) +
                                   S("FROM Packet P JOIN PacketItem_New I ON I.PacketNumber = P.PacketNumber "
                                     "JOIN Ware W ON W.WareNumber = I.WareNumber JOIN WareGroups G ON G.WareGroupNumber = W.WareGroupNumber "
                                     "WHERE 1 = 1") + deletedCondition + hotelCondition);
        EXPECT_EQ(report.Client()->RecordCount(), expected);
        ASSERT_TRUE(report.Client()->Locate(S("PacketNumber"), SpaDay, {}) || *c.Hotels == '2');
        if (*c.Hotels != '2')   // debit type 6 is left out of the price
            EXPECT_DOUBLE_EQ(report.Client()->FieldByName(S("Pris"))->AsFloat(), 100);
    }
    for (const char* order : {"ORDER BY Text; DROP TABLE Packet", "ORDER BY (SELECT 1)", "Text", "ORDER BY Missing"}) {
        TPacketFX report;
        EXPECT_THROW(report.SelectForPackageReport(QString(), true, S(order), false), EConvertError) << order;
    }
    TPacketFX injected;
    EXPECT_THROW(injected.SelectForPackageReport(S("1) OR (1=1"), false, QString(), false), EConvertError);
}

TEST_F(PacketTest, LookUpsCopyAndEnable)
{
    EXPECT_TRUE(TPacketFX::ExistsPacket(S("  Spa day\t")));
    EXPECT_FALSE(TPacketFX::ExistsPacket(S("Spa da")));
    EXPECT_EQ(TPacketFX::GetPacketNumber(S("  Spa day\t")), 0);
    EXPECT_EQ(TPacketFX::GetPacketNumber(S("Spa day")), SpaDay);
    EXPECT_EQ(TPacketFX::GetPacketNameFromPacketNumber(SpaNight), S("Spa' night"));
    EXPECT_EQ(TPacketFX::GetPacketNameFromPacketNumber(987654), QString());

    TPacketFX list;
    list.OpenPackets(false, QString(), false);
    list.Client()->Open();
    EXPECT_TRUE(list.Find(S("SPA DAY")));
    EXPECT_EQ(list.Client()->FieldByName(S("PacketNumber"))->AsInteger(), SpaDay);
    EXPECT_EQ(list.GetPacketItemCount(), 2);
    EXPECT_FALSE(list.FindNumber(987654));
    EXPECT_TRUE(list.FindNumber(Golf));

    // The whole packet under a new number, then one line of another into it.
    ASSERT_TRUE(list.FindNumber(SpaDay));
    TDbState* state = TXState::GetDefaultState();
    list.CopyPacket(state, 7150, 0, S("Spa day copy"), S("Copied"));
    EXPECT_EQ(Values(S("SELECT Text + '|' + Description FROM Packet WHERE PacketNumber = 7150")), S("Spa day copy|Copied"));
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM PacketItem_New WHERE PacketNumber = 7150")), 2);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM PacketItem_NewDepartmentXTab X JOIN PacketItem_New I ON I.PacketItemNumber = "
                      "X.PacketItemNumber WHERE I.PacketNumber = 7150 AND X.FK_Department = :D"), {{S("D"), FirstDepartment}}),
              2)
        << "department links";
    ASSERT_TRUE(list.FindNumber(SpaNight));
    list.CopyPacket(state, 7150, SpaNight * 10 + 1, S("ignored"), S("ignored"));
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM PacketItem_New WHERE PacketNumber = 7150")), 3);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM Packet WHERE Text = 'ignored'")), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM PacketItem_New WHERE PacketNumber = :P"), {{S("P"), SpaNight}}), 1);

    TPacketFX::EnablePacket(state, SpaOld);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM Packet WHERE PacketNumber = :P AND MarkAsdeleted IS NULL"), {{S("P"), SpaOld}}), 1);

    // The shared list is opened once and holds every packet.
    TPacketFX* shared = TPacketFX::Shared();
    EXPECT_EQ(shared, TPacketFX::Shared());
    EXPECT_EQ(shared->Client()->RecordCount(), Count(S("SELECT COUNT(*) FROM Packet")));
    EXPECT_TRUE(shared->FindNumber(Golf));
}

TEST_F(PacketTest, PacketOfTheDay)
{
    const QDate day(2030, 3, 10);
    // Arrival packets: the higher Id wins; a packet of 0 is no packet.
    Assign(11, CaseProduct, SpaDay, TPacketType::ptArrival, day.addDays(-5), day.addDays(5));
    Assign(12, CaseProduct, Golf, TPacketType::ptArrival, day, day);
    Assign(13, CaseProduct, 0, TPacketType::ptArrival, day, day);
    Assign(15, CaseProduct, SpaNight, TPacketType::ptStay, day.addDays(-5), day.addDays(5));
    Assign(16, CaseProduct, Both, TPacketType::ptDeparture, day.addDays(1), day.addDays(1));
    // Another product with only an empty assignment (the column takes no null here).
    Assign(17, OtherProduct, 0, TPacketType::ptArrival, day, day);

    struct TCase {
        QDate Day;
        TPacketType Type;
        int Expected;
    };
    const TCase cases[] = {
        {day, TPacketType::ptArrival, Golf},
        {day.addDays(-1), TPacketType::ptArrival, SpaDay},
        {day, TPacketType::ptStay, SpaNight},
        {day, TPacketType::ptDeparture, 0},
        {day.addDays(1), TPacketType::ptDeparture, Both},
        {day.addDays(6), TPacketType::ptArrival, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Day.toString().toStdString());
        const TDateTime midnight = DateTimeFromQDate(c.Day);
        EXPECT_EQ(TProductPricePacketFX::GetPacketNumberByType(c.Type, CaseProduct, midnight), c.Expected);
        // A time of day changes nothing.
        EXPECT_EQ(TProductPricePacketFX::GetPacketNumberByType(c.Type, CaseProduct, TDateTime(double(midnight) + 0.75)), c.Expected);
    }
    int arrival = -1, stay = -1, departure = -1;
    EXPECT_TRUE(TProductPricePacketFX::GetPacketNumberByType(CaseProduct, DateTimeFromQDate(day.addDays(1)), arrival, stay, departure));
    EXPECT_EQ(QList<int>({arrival, stay, departure}), QList<int>({SpaDay, SpaNight, Both}));
    // Stay packet but no arrival packet on the day: all three 0.
    Execute(S("DELETE FROM ProductPricePacket WHERE PacketType = 0 AND FK_ProductNumber = :P"), {{S("P"), CaseProduct}});
    EXPECT_TRUE(TProductPricePacketFX::GetPacketNumberByType(CaseProduct, DateTimeFromQDate(day.addDays(1)), arrival, stay, departure));
    EXPECT_EQ(QList<int>({arrival, stay, departure}), QList<int>({0, 0, 0}));

    EXPECT_TRUE(TProductPricePacketFX::HasPacketsAssigned(CaseProduct));
    EXPECT_FALSE(TProductPricePacketFX::HasPacketsAssigned(OtherProduct));

    Assign(21, OtherProduct, Golf, TPacketType::ptStay, day, day);
    Assign(22, CaseProduct, Golf, TPacketType::ptStay, day, day);
    Assign(23, OtherProduct, Golf, TPacketType::ptDeparture, day, day);
    EXPECT_EQ(TProductPricePacketFX::GetProductNumberCSV(Golf), QStringLiteral("%1,%2,%1").arg(OtherProduct).arg(CaseProduct));
    EXPECT_EQ(TProductPricePacketFX::GetProductNumberCSV(987654), QString());
}

}   // namespace

namespace {

// The demo's own packets: the early booking's overlapping assignments of its last week, read
// for a day before it (past), in it, and today and later (no assignment), against plain SQL.
TEST_F(PacketTest, DemoAssignmentsAgainstPlainSql)
{
    const int product = Count(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Early booking'"));
    ASSERT_GT(product, 0);
    const QDate today = QDate::fromString(Query(S("SELECT SystemDate FROM System")).Value(0, 0).AsString(), S("yyyyMMdd"));
    for (const int offset : {-20, -2, 0, 5}) {
        const QDate day = today.addDays(offset);
        SCOPED_TRACE(offset);
        int packets[3] = {-1, -1, -1};
        EXPECT_TRUE(TProductPricePacketFX::GetPacketNumberByType(product, DateTimeFromQDate(day), packets[0], packets[1], packets[2]));
        for (const TPacketType type : {TPacketType::ptArrival, TPacketType::ptStay, TPacketType::ptDeparture}) {
            const int expected =
                Count(S("SELECT ISNULL((SELECT TOP 1 FK_PacketNumber FROM ProductPricePacket WHERE FK_ProductNumber = :P AND "
                        "PacketType = :T AND FK_PacketNumber > 0 AND CONVERT(VARCHAR(8), StartDate, 112) <= :D AND "
                        "CONVERT(VARCHAR(8), EndDate, 112) >= :D ORDER BY Id DESC), 0)"),
                      {{S("P"), product}, {S("T"), int(type)}, {S("D"), day.toString(S("yyyyMMdd"))}});
            EXPECT_EQ(TProductPricePacketFX::GetPacketNumberByType(type, product, DateTimeFromQDate(day)), expected) << int(type);
            // The three-type look-up reads the others only inside a day's arrival packet.
            EXPECT_EQ(packets[int(type)], packets[0] > 0 ? expected : 0) << int(type);
        }
    }
    // The demo's hotel-linked packets are found by the first hotel, the deleted ones only when asked.
    TPacketFX first;
    first.SelectWithHotels(S("1"), false, TBooleanFunction::bfOR, QString(), QString(), false);
    const QStringList active = Names(first);
    EXPECT_TRUE(active.contains(S("Spa access")));
    EXPECT_FALSE(active.contains(S("Old spa")));
    TPacketFX withDeleted;
    withDeleted.SelectWithHotels(S("1"), true, TBooleanFunction::bfOR, QString(), QString(), false);
    EXPECT_EQ(Names(withDeleted).size(),
              Count(S("SELECT COUNT(DISTINCT P.PacketNumber) FROM Packet P JOIN PacketItem_New I ON I.PacketNumber = P.PacketNumber "
                      "JOIN PacketItem_NewDepartmentXTab X ON X.PacketItemNumber = I.PacketItemNumber AND X.Type = 1 "
                      "JOIN Departments D ON D.PK_Department = X.FK_Department WHERE D.HotelNumber = 1")));
}

// The packet days called as a query window calls them, with the days and the product as
// texts: the same rows as with the values bound, for a stretch before the early booking's
// assignments end, one around today and one ahead; a product that is no number raises the
// server's conversion error.
TEST_F(PacketTest, ThePacketDaysTakeTheirDaysAndProductAsTexts)
{
    const int product = Count(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Early booking'"));
    ASSERT_GT(product, 0);
    const QDate today = QDate::fromString(Query(S("SELECT SystemDate FROM System")).Value(0, 0).AsString(), S("yyyyMMdd"));
    const struct {
        int From, To;   // days from today
    } periods[] = {{-30, -1}, {-3, 3}, {1, 40}};
    int rows = 0;
    for (const auto& p : periods) {
        const QDate from = today.addDays(p.From), to = today.addDays(p.To);
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        const TDbResultSet texts = Query(S("EXEC ProductPricePacketInfo '%1', '%2', '%3'")
                                             .arg(from.toString(S("yyyy-MM-dd")), to.toString(S("yyyyMMdd")))
                                             .arg(product));
        const TDbResultSet values = Query(S("EXEC ProductPricePacketInfo :From, :To, :Product"),
                                          {{S("From"), TDbValue(DateTimeFromQDate(from))},
                                           {S("To"), TDbValue(DateTimeFromQDate(to))},
                                           {S("Product"), product}});
        EXPECT_EQ(DbRowTexts(texts), DbRowTexts(values));
        rows += texts.RowCount();
    }
    EXPECT_GT(rows, 0);
    try {
        Query(S("EXEC ProductPricePacketInfo '20240101', '20240131', 'twelve'"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Number(), dbeParameterConversion);
        EXPECT_EQ(e.Message(), S("Error converting data type varchar to int."));
    }
}

}   // namespace
