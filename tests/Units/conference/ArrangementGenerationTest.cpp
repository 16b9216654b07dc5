// Generation after a changed room or hall line and the recreation of a reservation's
// arrangement: which procedure runs with which values, what the engine's procedures make of
// a product's packets, and what the recreation lock and the users' changes do.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/Units/conference/ArrangementNoticeRecorder.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementTL.h"
#include "Units/conference/ArrangementCurrentLines.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/conference/ArrangementRoomXTabFX.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationSQL.h"

#include <QMap>
#include <functional>
#include <tuple>

namespace {

// The calls of the recorded procedures: name, then each value as text.
QList<QStringList> GCalls;

QString Recorded(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return QStringLiteral("null");
    if (AValue.DataType() == TDbDataType::dtDateTime)
        return FormatDateTime(QStringLiteral("yyyy-mm-dd"), AValue.AsDateTime());
    return AValue.AsString();
}

void Record(const QString& AName, int AParams)
{
    QList<TDbProcParamDef> params;
    for (int i = 1; i <= AParams; ++i)
        params << DbIn(QStringLiteral("P%1").arg(i), TDbDataType::dtUnknown, TDbValue::Null());
    DbRegisterProcedure({AName, params, [AName](TDbCallContext& ACall) {
                             QStringList call{AName};
                             for (int i = 0; i < ACall.Params().Count(); ++i)
                                 call << Recorded(ACall.Params().Item(i).Value);
                             GCalls << call;
                         }});
}

// Apart from the demo's reservations, where the cases number theirs.
constexpr int Reference = 9000001 + 940;
constexpr int Product = 9401;
constexpr int OtherProduct = 9402;

TDateTime At(int ADays, int AHour, int AMinute = 0)
{
    return TDateTime(double(THotelSetupTX::SystemDateGet()) + ADays) + EncodeTime(AHour, AMinute, 0, 0);
}

class TArrangementGenerationTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        GCalls.clear();
        TArrangementUtilsMX::SetRetryWait([this](int AMs) { Waits << AMs; });
        // The recreation lock names the signed-in user.
        const TDemoUser& user = FDemo->Result().Staff.first();
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecBooking, user.UserIDCode, user.Password,
                                      Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1")
                                                .arg(user.UserIDNumber)),
                                      DemoHotel, 0, false),
                  TLoginError::erNone);
    }
    void TearDown() override
    {
        GetLoginSMX().Logout(false, false);
        TArrangementUtilsMX::SetRetryWait({});
        if (FState)
            TXState::Drop(FState, false);
        TDemoHotelTest::TearDown();
    }
    TDbState* Tx()
    {
        if (!FState)
            FState = TXState::Get(QStringLiteral("TArrangementGenerationTest"), nullptr, true);
        return FState;
    }

    // A room line's change of a two-guest reservation: same values before and after.
    TGenerateArrangementParams Unchanged(TDbState* AState = nullptr)
    {
        TGenerateArrangementParams p;
        InitGenerateArrangementParams(p);
        p.State = AState ? AState : Tx();
        p.Referencenumber = Reference;
        p.GuestNumber = 0;
        p.Linenumber = 94001;
        p.Old_ProductNumber = p.New_ProductNumber = Product;
        p.Old_StartDate = p.New_StartDate = At(1, 15);
        p.Old_EndDate = p.New_Enddate = At(4, 11);
        p.MainResArrival = At(1, 15);
        p.MainResDeparture = At(4, 11);
        p.Old_NumberOfPersons = p.New_NumberOfpersons = 2;
        p.Old_Pieces = p.New_Pieces = 1;
        p.HotelNumber = DemoHotel;
        return p;
    }
    static QString Date8(int ADays) { return ReservationSQL::Date8(TDateTime(double(THotelSetupTX::SystemDateGet()) + ADays)); }
    QStringList Names() const
    {
        QStringList names;
        for (const QStringList& call : GCalls)
            names << call.first();
        return names;
    }

    QList<int> Waits;
    TDbState* FState = nullptr;
};

class TRecordedGenerationTest : public TArrangementGenerationTest {
protected:
    void RegisterRoutines() override
    {
        Record(QStringLiteral("GenerateArrangementFromNameList"), 28);
        Record(QStringLiteral("GenerateArrangement"), 27);
        Record(QStringLiteral("RecreateArrangement"), 3);
    }
};

using TResult = TUpdateArrangementResult;

// The roads of a room line's change, with what the caller allows.
TEST_F(TRecordedGenerationTest, ChoosesRecreationOrTheProcedureByTheChange)
{
    AddHead(Reference);
    const struct {
        const char* Name;
        std::function<void(TGenerateArrangementParams&)> Change;
        bool Recreate;
        QStringList Calls;
        TResult Result;
    } cases[] = {
        {"start date, recreation allowed", [](TGenerateArrangementParams& p) { p.New_StartDate = At(2, 15); }, true,
         {QStringLiteral("RecreateArrangement")}, TResult::uarRecreateCalled},
        {"start date, recreation not allowed", [](TGenerateArrangementParams& p) { p.New_StartDate = At(2, 15); }, false,
         {QStringLiteral("GenerateArrangementFromNameList")}, TResult::uarRecreateNotCalledShouldBeCalled},
        {"end date only", [](TGenerateArrangementParams& p) { p.New_Enddate = At(5, 11); }, true,
         {QStringLiteral("GenerateArrangementFromNameList")}, TResult::uarRecreateNotCalledShouldNotBeCalled},
        {"product, not allowed", [](TGenerateArrangementParams& p) { p.New_ProductNumber = OtherProduct; }, false,
         {QStringLiteral("GenerateArrangementFromNameList")}, TResult::uarRecreateNotCalledShouldBeCalled},
        {"persons, allowed", [](TGenerateArrangementParams& p) { p.New_NumberOfpersons = 3; }, true,
         {QStringLiteral("RecreateArrangement")}, TResult::uarRecreateCalled},
        {"start product, not allowed", [](TGenerateArrangementParams& p) { p.StartProduct = true; }, false, {},
         TResult::uarRecreateNotCalledShouldBeCalled},
        {"start product, allowed", [](TGenerateArrangementParams& p) { p.StartProduct = true; }, true,
         {QStringLiteral("RecreateArrangement")}, TResult::uarRecreateCalled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GCalls.clear();
        TGenerateArrangementParams p = Unchanged();
        c.Change(p);
        p.RecreateArrangement = c.Recreate;
        TArrangementUtilsMX::GenerateArrangement(p);
        EXPECT_EQ(Names(), c.Calls);
        EXPECT_EQ(p.ArrangementResult, c.Result);
    }
}

// The values go in the procedure's order; the main stay's times before the arrangement day
// starts count for the day before.
TEST_F(TRecordedGenerationTest, PassesTheValuesInOrderWithTheArrangementDay)
{
    SetSetting(TSetting::hsArr24HoursStarts, QStringLiteral("06:00"));
    const struct {
        int Hour, Minute;
        int Days;
    } cases[] = {{1, 30, 0}, {6, 0, 1}, {5, 59, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hour * 100 + c.Minute);
        GCalls.clear();
        TGenerateArrangementParams p = Unchanged();
        p.New_Enddate = At(5, 11);
        p.MainResArrival = At(1, c.Hour, c.Minute);
        p.GuestNumber = 2;
        p.FromNamelist = true;
        p.DisCountPercent = Currency(12.5);
        TArrangementUtilsMX::GenerateArrangement(p);
        ASSERT_EQ(GCalls.size(), 1);
        const QStringList& v = GCalls.first();
        ASSERT_EQ(v.size(), 29);
        EXPECT_EQ(v.at(1), QString::number(Product));
        EXPECT_EQ(v.at(5), FormatDateTime(QStringLiteral("yyyy-mm-dd"), DateOf(At(1, 0))));
        EXPECT_EQ(v.at(7), FormatDateTime(QStringLiteral("yyyy-mm-dd"), DateOf(At(5, 0))));
        EXPECT_EQ(v.at(8), FormatDateTime(QStringLiteral("yyyy-mm-dd"), DateOf(At(c.Days, 0))));
        EXPECT_EQ(v.at(10), QString::number(Reference));
        EXPECT_EQ(v.at(11), QStringLiteral("2"));
        EXPECT_EQ(v.at(22), QStringLiteral("1"));   // FromNameList
        EXPECT_EQ(v.at(23), QStringLiteral("94001"));
        EXPECT_EQ(v.at(27), QStringLiteral("0"));   // AFromRecreate
    }
}

// A guest's period that leaves extras outside the stay runs the procedure a second time for
// the reservation as a whole.
TEST_F(TRecordedGenerationTest, GuestPeriodWithExtrasOutsideRunsTwice)
{
    AddHead(Reference);
    AddGuest(Reference, 1, Date8(1), Date8(4));
    Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("ArrangementLineNumber"), 94901}, {QStringLiteral("Date"), Date8(6)},
                                                {QStringLiteral("Time"), QStringLiteral("12:00")}, {QStringLiteral("Pieces"), 1},
                                                {QStringLiteral("PacketItemNumber"), 0}});
    Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), 94901},
                                                           {QStringLiteral("ReferenceNumber"), Reference},
                                                           {QStringLiteral("GuestNumber"), 0},
                                                           {QStringLiteral("PlusProductLineNumber"), 0}});
    TGenerateArrangementParams p = Unchanged();
    p.GuestNumber = 1;
    p.New_Enddate = At(3, 11);
    p.MainResDeparture = At(3, 11);
    TArrangementUtilsMX::GenerateArrangement(p);
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("GenerateArrangementFromNameList"), QStringLiteral("GenerateArrangementFromNameList")}));
    EXPECT_EQ(GCalls.at(0).at(11), QStringLiteral("1"));
    EXPECT_EQ(GCalls.at(1).at(11), QStringLiteral("0"));
}

// A hall line with a scheme pattern generates as product -3 with packet 0, which always
// counts as a recreation; another hall line's end date goes to the procedure as given.
TEST_F(TRecordedGenerationTest, HallLinesGenerateByTheirSchemePattern)
{
    AddHead(Reference);
    const struct {
        int Line, Scheme;
        QStringList Calls;
        int Product, Packet;
        TResult Result;
    } cases[] = {{94501, 2, {QStringLiteral("RecreateArrangement")}, -3, 0, TResult::uarRecreateCalled},
                 {94502, 0, {QStringLiteral("GenerateArrangement")}, Product, 7, TResult::uarRecreateNotCalledShouldNotBeCalled}};
    // Written before the cases' transaction begins.
    for (const auto& c : cases)
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), c.Line}, {QStringLiteral("ReferenceNumber"), Reference},
                {QStringLiteral("ArrivalDate"), Date8(1)}, {QStringLiteral("DepartureDate"), Date8(1)}, {QStringLiteral("SchemePattern"), c.Scheme},
                {QStringLiteral("ProductNumber"), Product}, {QStringLiteral("PackageNumber"), 7}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        GCalls.clear();
        TGenerateArrangementParams p = Unchanged();
        p.Linenumber = c.Line;
        p.Old_PacketNumber = p.New_PacketNumber = 7;
        p.New_Enddate = At(5, 11);
        p.RecreateArrangement = false;
        TArrangementUtilsMX::GenerateHallArrangement(p);
        EXPECT_EQ(Names(), c.Calls);
        EXPECT_EQ(p.New_ProductNumber, c.Product);
        EXPECT_EQ(p.New_PacketNumber, c.Packet);
        EXPECT_EQ(p.ArrangementResult, c.Result);
        if (c.Calls == QStringList{QStringLiteral("GenerateArrangement")}) {
            ASSERT_EQ(GCalls.first().size(), 28);
            EXPECT_EQ(GCalls.first().at(2), QString::number(Product));
            EXPECT_EQ(GCalls.first().at(4), QStringLiteral("7"));
            EXPECT_EQ(GCalls.first().at(21), QString::number(c.Line));
        }
    }
}

// Another connection's recreation lock held past the waits: nothing is recreated, no
// follow-up, and the caller hears that a recreation is still due.
TEST_F(TRecordedGenerationTest, LockOfAnotherUserKeepsTheRecreationBack)
{
    AddHead(Reference);
    Execute(QStringLiteral("INSERT INTO LockedReservations (ReferenceNumber, GuestNumber, LockedByFunction, UserIDNumber, DateStamp) "
                           "VALUES (:R, 0, :F, 4242, :D)"),
            {{QStringLiteral("R"), Reference},
             {QStringLiteral("F"), int(TLockedByFunction::lbfRecreateArrangement)},
             {QStringLiteral("D"), TDbValue(Now())}});
    const int followUps = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationFollowUpXTab WHERE ReferenceNumber = %1").arg(Reference));
    TGenerateArrangementParams p = Unchanged();
    p.New_NumberOfpersons = 3;
    TArrangementUtilsMX::GenerateArrangement(p);
    EXPECT_EQ(p.ArrangementResult, TResult::uarRecreateNotCalledShouldBeCalled);
    EXPECT_TRUE(GCalls.isEmpty());
    EXPECT_EQ(Waits, QList<int>(TArrangementUtilsMX::RecreateAttempts, TArrangementUtilsMX::RecreateWaitMs));
    EXPECT_FALSE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, true, true));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationFollowUpXTab WHERE ReferenceNumber = %1").arg(Reference)), followUps);
    // The hall road tells the same: a scheme line's recreation kept back is still due. The
    // checks above leave the test's transaction open, which the line's own connection would
    // wait for: it ends first, having changed nothing.
    TXState::Drop(FState, false);
    FState = nullptr;
    Insert(QStringLiteral("ReservationConferenceLine"),
           {{QStringLiteral("ReservationConfLineNumber"), 94501}, {QStringLiteral("ReferenceNumber"), Reference},
            {QStringLiteral("ArrivalDate"), Date8(1)}, {QStringLiteral("DepartureDate"), Date8(1)}, {QStringLiteral("SchemePattern"), 2},
            {QStringLiteral("ProductNumber"), Product}});
    TGenerateArrangementParams hall = Unchanged();
    hall.Linenumber = 94501;
    hall.New_Enddate = At(5, 11);
    TArrangementUtilsMX::GenerateHallArrangement(hall);
    EXPECT_EQ(hall.ArrangementResult, TResult::uarRecreateNotCalledShouldBeCalled);
    EXPECT_TRUE(GCalls.isEmpty());
}

// A recreation takes its lock and gives it back; with ADoLog a follow-up lists the old lines.
TEST_F(TRecordedGenerationTest, RecreationReleasesItsLockAndNotesOnlyWhenAsked)
{
    AddHead(Reference);
    AddGuest(Reference, 1, Date8(1), Date8(4));
    const QString followUps = QStringLiteral("SELECT COUNT(*) FROM ReservationFollowUpXTab WHERE ReferenceNumber = %1").arg(Reference);
    const int before = Count(followUps);
    EXPECT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("RecreateArrangement")});
    EXPECT_EQ(Count(followUps), before);
    EXPECT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, true, false));
    TXState::Drop(FState, true);
    FState = nullptr;
    EXPECT_EQ(Count(followUps), before + 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber = %1").arg(Reference)), 0);
}

// With logging off nothing is written and no line is read for the log; with it on the
// lines come before and after the work, and the values in one text.
TEST_F(TRecordedGenerationTest, LogsTheLinesAndTheValuesOnlyWhenAsked)
{
    AddHead(Reference);
    DbRegisterTagHandler(QStringLiteral("TArrangementUtilsMX.LogCurrentArrangementLines"), &CountingTagHandler);
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging);
        SetSetting(TSetting::hsEnableArrangementLineLogging, logging ? QStringLiteral("1") : QStringLiteral("0"));
        TLogScope scope;
        GTaggedStatements = 0;
        TGenerateArrangementParams p = Unchanged();
        p.New_Enddate = At(5, 11);
        p.GuestNumber = 2;
        p.WhichDay = 3;
        p.StartProduct = false;
        p.oldStarProduct = true;
        p.FirstPersonPays = true;
        p.DisCountPercent = Currency(12.5);
        p.RoomTypeNumber = 4;
        TArrangementUtilsMX::GenerateArrangement(p);
        // The next setting is written on another connection.
        TXState::Drop(FState, true);
        FState = nullptr;
        ASSERT_EQ(Names(), QStringList{QStringLiteral("GenerateArrangementFromNameList")});
        GCalls.clear();
        if (!logging) {
            EXPECT_TRUE(scope.Log.Entries.empty());
            EXPECT_EQ(GTaggedStatements.load(), 0);
            continue;
        }
        EXPECT_GT(GTaggedStatements.load(), 0);
        QStringList texts;
        for (const auto& e : scope.Log.Entries)
            if (e.Method == QStringLiteral("TArrangementUtilsMX.GenerateArrangement"))
                texts << e.Text.trimmed();
        ASSERT_EQ(texts.size(), 5);
        EXPECT_EQ(texts.at(0), QStringLiteral("BEFORE START"));
        EXPECT_EQ(texts.at(1), QStringLiteral("BEFORE END"));
        EXPECT_EQ(texts.at(3), QStringLiteral("AFTER START"));
        EXPECT_EQ(texts.back(), QStringLiteral("AFTER END"));
        const QStringList dump = texts.at(2).split(QRegularExpression(QStringLiteral("\r?\n")));
        ASSERT_EQ(dump.size(), 2);
        EXPECT_EQ(dump.first(), QStringLiteral("Calling GenerateArrangementFromNameList with these parameters: "));
        const QString day1 = DateToStr(DateOf(At(1, 0))), day4 = DateToStr(DateOf(At(4, 0))), day5 = DateToStr(DateOf(At(5, 0)));
        const QStringList pairs{QStringLiteral("Old_ProductNumber: %1").arg(Product), QStringLiteral("New_ProductNumber: %1").arg(Product),
                                QStringLiteral("WhichDay: 3"), QStringLiteral("Old_StartDate: ") + day1, QStringLiteral("New_StartDate: ") + day1,
                                QStringLiteral("Old_EndDate: ") + day4, QStringLiteral("New_EndDate: ") + day5,
                                QStringLiteral("MainResArrival: ") + day1, QStringLiteral("MainResDeparture: ") + day4,
                                QStringLiteral("Referencenumber: %1").arg(Reference), QStringLiteral("GuestNumber: 2"),
                                QStringLiteral("Old_NumberOfPersons: 2"), QStringLiteral("New_NumberOfpersons: 2"),
                                QStringLiteral("Old_NumberOfChildren1: 0"), QStringLiteral("New_NumberOfChildren1: 0"),
                                QStringLiteral("Old_NumberOfChildren2: 0"), QStringLiteral("New_NumberOfChildren2: 0"),
                                QStringLiteral("Old_Pieces: 1"), QStringLiteral("New_Pieces: 1"), QStringLiteral("StartProduct: 0"),
                                QStringLiteral("oldStarProduct: -1"), QStringLiteral("FromNamelist: 0"), QStringLiteral("FirstPersonPays: -1"),
                                QStringLiteral("Linenumber: 94001"), QStringLiteral("AHotelNumber: %1").arg(DemoHotel),
                                QStringLiteral("DisCountPercent: ") + CurrToStr(Currency(12.5)), QStringLiteral("RoomTypeNumber: 4")};
        EXPECT_EQ(dump.at(1), pairs.join(QStringLiteral(", ")));
    }
}

// The old lines' select fails while the recreation holds its lock: the error reaches a
// direct caller, generation swallows it, and either way the lock row is gone, so that the
// next recreation runs without waiting.
bool GFailLineSelect = false;

TEST_F(TRecordedGenerationTest, AnErrorInsideReleasesTheLock)
{
    AddHead(Reference);
    DbRegisterTagHandler(QStringLiteral("TArrangementReservationXTabFX.SelectArrLinesForRefno"), [](TDbCallContext& ACall) {
        if (GFailLineSelect)
            throw EDatabaseError(dbeGeneral, QStringLiteral("the lines cannot be read"));
        RunUntagged(ACall);
    });
    // Without a transaction of the caller's the lock row is committed at once, where
    // another connection sees it.
    TDbState* state = TXState::Get(QStringLiteral("TArrangementGenerationTest.Plain"), nullptr, false);
    const QString locks = QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber = %1").arg(Reference);
    GFailLineSelect = true;
    EXPECT_THROW(TArrangementUtilsMX::RecreateArrangement(state, Reference, 0, false, false), std::exception);
    EXPECT_EQ(Count(locks), 0);
    TGenerateArrangementParams p = Unchanged(state);
    p.New_NumberOfpersons = 3;
    EXPECT_NO_THROW(TArrangementUtilsMX::GenerateArrangement(p));
    EXPECT_EQ(Count(locks), 0);
    GFailLineSelect = false;
    EXPECT_TRUE(GCalls.isEmpty());
    EXPECT_TRUE(TArrangementUtilsMX::RecreateArrangement(state, Reference, 0, false, false));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("RecreateArrangement")});
    EXPECT_TRUE(Waits.isEmpty());
    EXPECT_EQ(Count(locks), 0);
    TXState::Drop(state, true);
}

// --- the engine's own procedures

class TEngineGenerationTest : public TArrangementGenerationTest {
protected:
    // A product with an arrival packet (welcome drink), a stay packet (breakfast, dinner) and
    // a departure packet (breakfast), and a two-guest reservation with two room lines.
    // With ATwinBreakfast the stay packet has a second breakfast item of the same ware and
    // time. The dinner item is meant for two departments (Departments()).
    void AddReservation(const QList<int>& ALines = {94001, 94002}, bool ATwinBreakfast = false)
    {
        const QList<std::pair<int, int>> packets{{94011, int(TPacketType::ptArrival)},
                                                 {94012, int(TPacketType::ptStay)},
                                                 {94013, int(TPacketType::ptDeparture)}};
        const int group = Count(QStringLiteral("SELECT MIN(WareGroupNumber) FROM Ware"));
        for (const auto& w : {std::make_tuple(94801, "Breakfast", 150), std::make_tuple(94802, "Dinner", 400), std::make_tuple(94803, "Drink", 80)})
            Insert(QStringLiteral("Ware"), {{QStringLiteral("WareNumber"), std::get<0>(w)},
                                            {QStringLiteral("WareName"), QString::fromLatin1(std::get<1>(w))},
                                            {QStringLiteral("Price"), TDbValue(Currency(std::get<2>(w)))},
                                            {QStringLiteral("WareGroupNumber"), group},
                                            {QStringLiteral("Arrangement"), 1},
                                            {QStringLiteral("Payment"), 0},
                                            {QStringLiteral("SortNumber"), 1}});
        const struct {
            int Item, Packet, Ware, Sort;
            const char* Time;
        } items[] = {{940111, 94011, 94803, 1, "18:00"}, {940121, 94012, 94801, 1, "07:30"}, {940122, 94012, 94802, 2, "19:00"},
                     {940131, 94013, 94801, 1, "07:30"}};
        for (const auto& pk : packets) {
            Insert(QStringLiteral("Packet"), {{QStringLiteral("PacketNumber"), pk.first}, {QStringLiteral("Text"), QStringLiteral("Case")}});
            Insert(QStringLiteral("ProductPricePacket"), {{QStringLiteral("FK_ProductNumber"), Product}, {QStringLiteral("FK_PacketNumber"), pk.first},
                                                          {QStringLiteral("PacketType"), pk.second},
                                                          {QStringLiteral("StartDate"), TDbValue(At(-30, 0))},
                                                          {QStringLiteral("EndDate"), TDbValue(At(60, 0))}});
        }
        for (const auto& i : items)
            Insert(QStringLiteral("PacketItem_New"), {{QStringLiteral("PacketItemNumber"), i.Item}, {QStringLiteral("PacketNumber"), i.Packet},
                                                      {QStringLiteral("WareNumber"), i.Ware}, {QStringLiteral("SortNumber"), i.Sort},
                                                      {QStringLiteral("Time"), QString::fromLatin1(i.Time)}});
        if (ATwinBreakfast)
            Insert(QStringLiteral("PacketItem_New"), {{QStringLiteral("PacketItemNumber"), TwinBreakfast}, {QStringLiteral("PacketNumber"), 94012},
                                                      {QStringLiteral("WareNumber"), 94801}, {QStringLiteral("SortNumber"), 3},
                                                      {QStringLiteral("Time"), QStringLiteral("07:30")}});
        for (const int department : Departments())
            Insert(QStringLiteral("PacketItem_NewDepartmentXTab"), {{QStringLiteral("PacketItemNumber"), DinnerItem},
                                                                    {QStringLiteral("FK_Department"), department},
                                                                    {QStringLiteral("Type"), 0}});
        AddProduct(Product);
        AddHead(Reference);
        AddGuest(Reference, 1, Date8(1), Date8(4));
        AddGuest(Reference, 2, Date8(1), Date8(4));
        for (const int line : ALines) {
            AddLine(line, Date8(1), Date8(4), 1, 1,
                    {{QStringLiteral("ProductNumber"), Product}, {QStringLiteral("Adults"), 2}, {QStringLiteral("Children1"), 0},
                     {QStringLiteral("Children2"), 0}});
            Link(line, Reference, 0);
        }
    }
    // Takes away what AddReservation wrote, with the reservation's lines, for a case of
    // its own.
    void RemoveReservation() const
    {
        const QString lines = QStringLiteral("(SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1)").arg(Reference);
        for (const char* table : {"ArrangementRoomXtab", "ArrangementLines"})
            Execute(QStringLiteral("DELETE FROM %1 WHERE ArrangementLineNumber IN %2").arg(QLatin1String(table), lines));
        Execute(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber IN %1").arg(lines));
        Execute(QStringLiteral("DELETE FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1").arg(Reference));
        for (const char* table : {"ArrangementLinesDeleted", "ArrangementLinesDepDeleted", "ReservationMain", "Reservations", "ReservationRoomLineXTab"})
            Execute(QStringLiteral("DELETE FROM %1 WHERE ReferenceNumber = %2").arg(QLatin1String(table)).arg(Reference));
        Execute(QStringLiteral("DELETE FROM ReservationRoomline WHERE LINENUMBER IN (94001, 94002)"));
        Execute(QStringLiteral("DELETE FROM PacketItem_NewDepartmentXTab WHERE PacketItemNumber = %1").arg(DinnerItem));
        Execute(QStringLiteral("DELETE FROM PacketItem_New WHERE PacketNumber IN (94011, 94012, 94013)"));
        Execute(QStringLiteral("DELETE FROM ProductPricePacket WHERE FK_ProductNumber = %1").arg(Product));
        Execute(QStringLiteral("DELETE FROM Packet WHERE PacketNumber IN (94011, 94012, 94013)"));
        Execute(QStringLiteral("DELETE FROM Products WHERE ProductNumber = %1").arg(Product));
        Execute(QStringLiteral("DELETE FROM Ware WHERE WareNumber IN (94801, 94802, 94803)"));
    }
    static constexpr int DinnerItem = 940122;
    static constexpr int TwinBreakfast = 940123;
    // The first two departments of the demo.
    QList<int> Departments() const
    {
        QList<int> departments;
        for (const auto& row : Query(QStringLiteral("SELECT TOP 2 PK_Department FROM Departments ORDER BY PK_Department")).Rows)
            departments << row.at(0).AsInteger();
        return departments;
    }
    // Commits what the cases' state did, as the reservation manager's save would.
    void Commit()
    {
        TXState::Drop(FState, true);
        FState = nullptr;
    }
    // The line of a room line's ware (or packet item) on a day; 0 without one.
    int LineOf(int ARoomLine, int ADay, int AWare, int AItem = 0) const
    {
        const TDbResultSet rows =
            Query(QStringLiteral("SELECT MIN(al.ArrangementLineNumber) FROM ArrangementLines al JOIN ArrangementRoomXtab x ON "
                                 "x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.Linenumber = %1 AND al.Date = '%2' AND "
                                 "al.WareNumber = %3 AND (%4 = 0 OR al.PacketItemNumber = %4)")
                      .arg(ARoomLine)
                      .arg(Date8(ADay))
                      .arg(AWare)
                      .arg(AItem));
        return rows.RowCount() > 0 && !rows.Value(0, 0).IsNull() ? rows.Value(0, 0).AsInteger() : 0;
    }
    QString Column(int ALine, const QString& AColumn) const
    {
        return Values(QStringLiteral("SELECT %1 FROM ArrangementLines WHERE ArrangementLineNumber = %2").arg(AColumn).arg(ALine));
    }
    // The line's departments, by key, joined by ",".
    QString DepartmentsOf(int ALine) const
    {
        return Values(QStringLiteral("SELECT FK_DepartmentNumber FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = %1 "
                                     "ORDER BY FK_DepartmentNumber")
                          .arg(ALine));
    }

    // The lines of the reservation's room lines: "date ware pieces" by date, time and line.
    QString Lines() const
    {
        QStringList lines;
        for (const auto& row : Query(QStringLiteral("SELECT al.Date, al.WareNumber, al.Pieces, x.Linenumber FROM ArrangementLines al "
                                                    "JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                    "JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = al.ArrangementLineNumber "
                                                    "WHERE r.ReferenceNumber = %1 ORDER BY x.Linenumber, al.Date, al.Time")
                                         .arg(Reference))
                 .Rows)
            lines << QStringLiteral("%1 %2 %3 %4").arg(row.at(3).AsString(), row.at(0).AsString(), row.at(1).AsString(), row.at(2).AsString());
        return lines.join(QLatin1Char(','));
    }
    // What the packets predict: per room line, drink on arrival, breakfast and dinner on the
    // days between, breakfast on departure; two persons each.
    QString Predicted(const QList<int>& ALines) const
    {
        QStringList lines;
        for (const int line : ALines)
            for (int day = 1; day <= 4; ++day) {
                const QString prefix = QStringLiteral("%1 %2 ").arg(line).arg(Date8(day));
                if (day == 1)
                    lines << prefix + QStringLiteral("94803 2");
                else if (day == 4)
                    lines << prefix + QStringLiteral("94801 2");
                else
                    lines << prefix + QStringLiteral("94801 2") << prefix + QStringLiteral("94802 2");
            }
        return lines.join(QLatin1Char(','));
    }
};

TEST_F(TEngineGenerationTest, RecreationPutsEveryDaysPacketOnEachRoomLine)
{
    AddReservation();
    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    TXState::Drop(FState, true);
    FState = nullptr;
    EXPECT_EQ(Lines(), Predicted({94001, 94002}));
}

// A named guest's lines stay the guest's over a recreation, so that the guest's next
// name-list change makes them again instead of adding a second set.
// Twelve room lines make 72 lines, more than one share of the lines that go together and a
// part of one: every old line goes with each of its links, the last one too, whose room line
// has left the reservation and which another reservation and a hall line also link; the
// lines of the reservation no room or hall line made and another reservation's lines stay,
// and the packets' lines come again with their departments.
TEST_F(TEngineGenerationTest, RecreationOfManyRoomLinesTakesEveryOldLineWithItsLinks)
{
    QList<int> roomLines;
    for (int line = 94001; line <= 94012; ++line)
        roomLines << line;
    AddReservation(roomLines);
    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    Commit();
    ASSERT_EQ(Lines(), Predicted(roomLines));
    const int other = Reference + 1;
    const int last = LineOf(94012, 4, 94801);
    ASSERT_EQ(last, Count(QStringLiteral("SELECT MAX(ArrangementLineNumber) FROM ArrangementLines")));
    Execute(QStringLiteral("UPDATE ArrangementRoomXtab SET Linenumber = 94999 WHERE ArrangementLineNumber = %1").arg(last));
    Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), last}, {QStringLiteral("ReferenceNumber"), other},
                                                           {QStringLiteral("GuestNumber"), 0}, {QStringLiteral("PlusProductLineNumber"), 0}});
    Insert(QStringLiteral("ArrangementReservationConferenceLineXtab"),
           {{QStringLiteral("ArrangementLineNumber"), last}, {QStringLiteral("ReservationConfLineNumber"), 94901}});
    QList<int> kept;
    for (const int reference : {Reference, other}) {
        Insert(QStringLiteral("ArrangementLines"), {{QStringLiteral("Date"), Date8(2)}, {QStringLiteral("Time"), QStringLiteral("12:00")},
                                                    {QStringLiteral("WareNumber"), 94803}, {QStringLiteral("Pieces"), 1}});
        kept << Count(QStringLiteral("SELECT MAX(ArrangementLineNumber) FROM ArrangementLines"));
        Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), kept.last()},
                                                               {QStringLiteral("ReferenceNumber"), reference},
                                                               {QStringLiteral("GuestNumber"), 0},
                                                               {QStringLiteral("PlusProductLineNumber"), 0}});
    }
    const QString oldLines = QStringLiteral("(SELECT x.ArrangementLineNumber FROM ArrangementRoomXtab x JOIN ArrangementReservationsXtab r ON "
                                            "r.ArrangementLineNumber = x.ArrangementLineNumber WHERE r.ReferenceNumber = %1)")
                                 .arg(Reference);
    const QStringList old = Values(QStringLiteral("SELECT ArrangementLineNumber FROM ArrangementLines WHERE ArrangementLineNumber IN %1 "
                                                  "ORDER BY ArrangementLineNumber")
                                       .arg(oldLines))
                                .split(QLatin1Char(','));
    ASSERT_EQ(old.size(), 72);

    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    Commit();
    EXPECT_EQ(Lines(), Predicted(roomLines));
    const QString gone = old.join(QLatin1Char(','));
    for (const auto& [table, column] : {std::pair{"ArrangementLines", "ArrangementLineNumber"}, std::pair{"ArrangementRoomXtab", "ArrangementLineNumber"},
                                        std::pair{"ArrangementReservationsXtab", "ArrangementLineNumber"},
                                        std::pair{"ArrangementLineDepartmentXTab", "FK_ArrangementLineNumber"},
                                        std::pair{"ArrangementReservationConferenceLineXtab", "ArrangementLineNumber"}})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (%3)").arg(QLatin1String(table), QLatin1String(column), gone)), 0) << table;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber IN (%1, %2)").arg(kept.at(0)).arg(kept.at(1))), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber IN (%1, %2)").arg(kept.at(0)).arg(kept.at(1))), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementRoomXtab WHERE ArrangementLineNumber IN %1").arg(oldLines)), 72);
    // Two lasts of each room line, each on both departments.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber IN %1").arg(oldLines)),
              12 * 2 * 2);
}

TEST_F(TEngineGenerationTest, RecreationKeepsAGuestsLinesOnTheGuest)
{
    AddReservation({94001});
    Link(94001, Reference, 1);
    const auto owned = [this](int AGuest) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementRoomXtab x JOIN ArrangementReservationsXtab r ON "
                                    "r.ArrangementLineNumber = x.ArrangementLineNumber WHERE x.Linenumber = 94001 AND r.ReferenceNumber = %1 "
                                    "AND r.GuestNumber = %2")
                         .arg(Reference)
                         .arg(AGuest));
    };
    const auto nameListChange = [this] {
        TGenerateArrangementParams p = Unchanged();
        p.GuestNumber = 1;
        p.FromNamelist = true;
        TArrangementUtilsMX::GenerateArrangement(p);
        Commit();
    };
    nameListChange();
    const int lines = owned(1);
    ASSERT_EQ(lines, 6);
    ASSERT_EQ(owned(0), 0);
    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    Commit();
    EXPECT_EQ(owned(1), lines);
    EXPECT_EQ(owned(0), 0);
    nameListChange();
    EXPECT_EQ(owned(1), lines);
    EXPECT_EQ(owned(0), 0);
}

TEST_F(TEngineGenerationTest, EndDateChangeGeneratesTheRoomLineAgain)
{
    AddReservation();
    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    TGenerateArrangementParams p = Unchanged();
    p.Linenumber = 94002;
    p.New_Enddate = At(3, 11);
    TArrangementUtilsMX::GenerateArrangement(p);
    TXState::Drop(FState, true);
    FState = nullptr;
    QString expected = Predicted({94001});
    expected += QStringLiteral(",94002 %1 94803 2,94002 %2 94801 2,94002 %2 94802 2,94002 %3 94801 2").arg(Date8(1), Date8(2), Date8(3));
    EXPECT_EQ(Lines(), expected);
}

// A time a user changed stays over a recreation; a user's deletion stays unless forced.
TEST_F(TEngineGenerationTest, RecreationKeepsTheUsersTimeAndDeletionUnlessForced)
{
    AddReservation();
    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    TXState::Drop(FState, true);
    FState = nullptr;
    const QString dinner = QStringLiteral("SELECT al.ArrangementLineNumber FROM ArrangementLines al JOIN ArrangementRoomXtab x ON "
                                          "x.ArrangementLineNumber = al.ArrangementLineNumber WHERE x.Linenumber = 94001 AND al.Date = '%1' "
                                          "AND al.WareNumber = %2")
                               .arg(Date8(2));
    const auto lineOf = [&](int AWare) {
        const TDbResultSet rows = Query(dinner.arg(AWare));
        return rows.RowCount() > 0 ? rows.Value(0, 0).AsInteger() : 0;
    };
    Execute(QStringLiteral("UPDATE ArrangementLines SET Time = '14:00' WHERE ArrangementLineNumber = %1").arg(lineOf(94802)));
    const int breakfast = lineOf(94801);
    ASSERT_GT(breakfast, 0);
    TArrangementUtilsMX::LogUserDeletedArrangementLine(Tx(), breakfast);
    TArrangementLineFX::DeleteArrangementLine(Tx(), breakfast);
    TXState::Drop(FState, true);
    FState = nullptr;
    const int linesBefore = Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1").arg(Reference));

    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    TXState::Drop(FState, true);
    FState = nullptr;
    EXPECT_EQ(Values(QStringLiteral("SELECT Time FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(lineOf(94802))),
              QStringLiteral("14:00"));
    EXPECT_EQ(lineOf(94801), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1").arg(Reference)), linesBefore);

    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, true));
    TXState::Drop(FState, true);
    FState = nullptr;
    EXPECT_GT(lineOf(94801), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber = %1").arg(Reference)), 0);
}

// The demo's stays with meals, recreated by the engine from their products' packets, keep the
// meals the demo wrote on their room lines: ware, day and persons of every line.
TEST_F(TEngineGenerationTest, RecreatingADemoStayKeepsItsMeals)
{
    const QString meals = QStringLiteral(
        "SELECT x.Linenumber, al.Date, al.WareNumber, al.Pieces FROM ArrangementLines al "
        "JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
        "JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = al.ArrangementLineNumber "
        "WHERE r.ReferenceNumber = %1 ORDER BY x.Linenumber, al.Date, al.WareNumber");
    const auto mealsOf = [&](int AReference) {
        QStringList lines;
        for (const auto& row : Query(meals.arg(AReference)).Rows)
            lines << QStringLiteral("%1 %2 %3 %4").arg(row.at(0).AsString(), row.at(1).AsString(), row.at(2).AsString(), row.at(3).AsString());
        return lines;
    };
    // For each product with meals, its first stay of the demo hotel that is not cancelled and
    // has no hall.
    const TDbResultSet stays = Query(QStringLiteral(
        "SELECT p.ProductName, (SELECT MIN(r.ReferenceNumber) FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
        "  WHERE r.GuestNumber = 0 AND r.ProductNumber = p.ProductNumber AND r.Status < %1 AND m.HOTELNUMBER = %2 "
        "  AND NOT EXISTS (SELECT 1 FROM ReservationConferenceLine c WHERE c.ReferenceNumber = r.ReferenceNumber) "
        "  AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber)) "
        "FROM Products p WHERE p.ProductName IN ('Bed and breakfast', 'Half board', 'Weekend package') ORDER BY p.ProductName")
                                         .arg(int(TReservationStatus::rsCancelled))
                                         .arg(DemoHotel));
    ASSERT_EQ(stays.RowCount(), 3);
    for (int i = 0; i < stays.RowCount(); ++i) {
        SCOPED_TRACE(stays.Value(i, 0).AsString().toStdString());
        ASSERT_FALSE(stays.Value(i, 1).IsNull());
        const int reference = stays.Value(i, 1).AsInteger();
        const QStringList before = mealsOf(reference);
        ASSERT_FALSE(before.isEmpty());
        ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), reference, 0, false, true));
        Commit();
        EXPECT_EQ(mealsOf(reference), before);
    }
}

// The lines a recreation writes for a demo group of several room lines and room types, its
// named guests' own lines and two hall lines (one with a packet of its own, one with a
// product), in a past, the current and a coming period, against what a plain select of
// the packets gives: each line with its owner, guest, day, item, ware and persons, each
// room link of the line's item, and each line's departments those of its item; and the
// users' notes (two texts on several lines each), time and piece correction carried over.
TEST_F(TEngineGenerationTest, RecreatedLinesOfADemoGroupAreThoseOfItsPacketsWithTheirLinks)
{
    const QString today = Date8(0);
    const auto rows = [this](const QString& ASQL) {
        QStringList lines;
        for (const QList<TDbValue>& row : Query(ASQL).Rows) {
            QStringList values;
            for (const TDbValue& value : row)
                values << (value.IsNull() ? QStringLiteral("NULL") : value.AsString().trimmed());
            lines << values.join(QLatin1Char(' '));
        }
        lines.sort();
        return lines;
    };
    // The demo's packet with the most items that have departments, for a hall line; and
    // two departments on every item of the stay packets, so that room lines' lines have some.
    const int hallPacket = Count(QStringLiteral("SELECT TOP 1 i.PacketNumber FROM PacketItem_New i JOIN PacketItem_NewDepartmentXTab d ON "
                                                "d.PacketItemNumber = i.PacketItemNumber GROUP BY i.PacketNumber ORDER BY COUNT(*) DESC, i.PacketNumber"));
    ASSERT_GT(hallPacket, 0);
    Execute(QStringLiteral("INSERT INTO PacketItem_NewDepartmentXTab (PacketItemNumber, FK_Department, Type) SELECT i.PacketItemNumber, d.PK_Department, 0 "
                           "FROM PacketItem_New i CROSS JOIN (SELECT TOP 2 PK_Department FROM Departments ORDER BY PK_Department) d "
                           "WHERE i.PacketNumber IN (SELECT FK_PacketNumber FROM ProductPricePacket WHERE PacketType = %1) AND NOT EXISTS "
                           "(SELECT 1 FROM PacketItem_NewDepartmentXTab o WHERE o.PacketItemNumber = i.PacketItemNumber)")
                .arg(int(TPacketType::ptStay)));
    const QString booking = QStringLiteral(
        "SELECT TOP 1 r.ReferenceNumber FROM Reservations r INNER JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
        "WHERE r.GuestNumber = 0 AND r.Status < %1 AND m.HOTELNUMBER = %2 AND %3 "
        "AND (SELECT COUNT(DISTINCT x.LINENUMBER) FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber) > 1 "
        "AND (SELECT COUNT(DISTINCT rl.BookedTypeNumber) FROM ReservationRoomline rl INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
        "  WHERE x.ReferenceNumber = r.ReferenceNumber) > 1 "
        "ORDER BY (SELECT COUNT(*) FROM ReservationRoomLineXTab g WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0) DESC, "
        "r.ReferenceNumber");
    const struct {
        const char* Period;
        QString Condition;
    } periods[] = {{"past", QStringLiteral("LEFT(r.DepartureDate, 8) < '%1'").arg(today)},
                   {"current", QStringLiteral("LEFT(r.ArrivalDate, 8) <= '%1' AND LEFT(r.DepartureDate, 8) >= '%1'").arg(today)},
                   {"coming", QStringLiteral("LEFT(r.ArrivalDate, 8) > '%1'").arg(today)}};
    bool guestsOwnLines = false;
    for (const auto& period : periods) {
        SCOPED_TRACE(period.Period);
        const int ref = Count(booking.arg(int(TReservationStatus::rsCancelled)).arg(DemoHotel).arg(period.Condition));
        ASSERT_GT(ref, 0);
        const int product = Count(QStringLiteral("SELECT MIN(rl.ProductNumber) FROM ReservationRoomline rl INNER JOIN ReservationRoomLineXTab x ON "
                                                 "x.LINENUMBER = rl.LINENUMBER WHERE x.ReferenceNumber = %1 AND rl.ProductNumber > 0")
                                      .arg(ref));
        // Two hall lines of other bookings join it: one on the packet, one on a room line's product.
        const QString freeHall = QStringLiteral("SELECT MIN(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ReferenceNumber <> %1 "
                                                "AND ISNULL(TableBooking, 0) = 0 AND ISNULL(SchemePattern, 0) = 0 AND ReservationConfLineNumber NOT IN "
                                                "(SELECT ReservationConfLineNumber FROM ArrangementReservationConferenceLineXtab)")
                                     .arg(ref);
        for (const auto& [packet, hallProduct] : {std::pair{hallPacket, 0}, std::pair{0, product}}) {
            const int hall = Count(freeHall);
            ASSERT_GT(hall, 0);
            Execute(QStringLiteral("UPDATE ReservationConferenceLine SET ReferenceNumber = %1, PackageNumber = %2, ProductNumber = %3, Adults = %4, "
                                   "NumberOfRooms = 1 WHERE ReservationConfLineNumber = %5")
                        .arg(ref)
                        .arg(packet)
                        .arg(hallProduct)
                        .arg(packet > 0 ? 3 : 5)
                        .arg(hall));
        }
        // A named guest of a room line gets the line's lines of the guest's own stay, as a
        // name-list change makes them.
        const TDbResultSet guest = Query(QStringLiteral(
            "SELECT TOP 1 x.LINENUMBER, g.GuestNumber, CASE WHEN ISNULL(g.ProductNumber, 0) > 0 THEN g.ProductNumber ELSE rl.ProductNumber END, "
            "g.ArrivalDate, g.ArrivalTime, g.DepartureDate, g.DepartureTime, ISNULL(g.Adults, 0) + ISNULL(g.Children1, 0) + ISNULL(g.Children2, 0) "
            "FROM ReservationRoomLineXTab x INNER JOIN Reservations g ON g.ReferenceNumber = x.ReferenceNumber AND g.GuestNumber = x.GuestNumber "
            "INNER JOIN ReservationRoomline rl ON rl.LINENUMBER = x.LINENUMBER WHERE x.ReferenceNumber = %1 AND x.GuestNumber > 0 ORDER BY 2").arg(ref));
        if (guest.RowCount() > 0) {
            const auto text = [&guest](int AColumn) { return guest.Value(0, AColumn).IsNull() ? QString() : guest.Value(0, AColumn).AsString().trimmed(); };
            TGenerateArrangementParams p;
            InitGenerateArrangementParams(p);
            p.State = Tx();
            p.Referencenumber = ref;
            p.GuestNumber = guest.Value(0, 1).AsInteger();
            p.Linenumber = guest.Value(0, 0).AsInteger();
            p.Old_ProductNumber = p.New_ProductNumber = guest.Value(0, 2).AsInteger();
            p.Old_StartDate = p.New_StartDate = p.MainResArrival = ReservationSQL::DateAndTime(text(3), text(4));
            p.Old_EndDate = p.New_Enddate = p.MainResDeparture = ReservationSQL::DateAndTime(text(5), text(6));
            p.Old_NumberOfPersons = p.New_NumberOfpersons = guest.Value(0, 7).AsInteger();
            p.Old_Pieces = p.New_Pieces = 1;
            p.FromNamelist = true;
            p.HotelNumber = DemoHotel;
            TArrangementUtilsMX::GenerateArrangement(p);
            Commit();
        }
        // The guests that own each room line's lines now, the booking row where none do.
        QStringList owners;
        for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT DISTINCT x.LINENUMBER, ISNULL(o.GuestNumber, 0) FROM ReservationRoomLineXTab x "
                                                               "LEFT JOIN (SELECT DISTINCT a.Linenumber, r.GuestNumber FROM ArrangementRoomXtab a INNER JOIN "
                                                               "ArrangementReservationsXtab r ON r.ArrangementLineNumber = a.ArrangementLineNumber "
                                                               "WHERE r.ReferenceNumber = %1) o ON o.Linenumber = x.LINENUMBER WHERE x.ReferenceNumber = %1")
                                                    .arg(ref))
                                              .Rows) {
            owners << QStringLiteral("SELECT %1 AS L, %2 AS G").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger());
            guestsOwnLines = guestsOwnLines || row.at(1).AsInteger() > 0;
        }
        ASSERT_FALSE(owners.isEmpty());
        const QString o = QLatin1Char('(') + owners.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
        // Every day of the booking's rows, as its day number and text.
        const auto dayOf = [](const QString& AText) { return DateTimeFromQDate(QDate::fromString(AText.left(8), QStringLiteral("yyyyMMdd"))); };
        const TDbResultSet span = Query(QStringLiteral(
            "SELECT MIN(F), MAX(T) FROM (SELECT LEFT(ArrivalDate, 8) AS F, LEFT(DepartureDate, 8) AS T FROM Reservations WHERE ReferenceNumber = %1 "
            "UNION ALL SELECT LEFT(rl.ArrivalDate, 8), LEFT(rl.DepartureDate, 8) FROM ReservationRoomline rl INNER JOIN ReservationRoomLineXTab x ON "
            "x.LINENUMBER = rl.LINENUMBER WHERE x.ReferenceNumber = %1 UNION ALL SELECT LEFT(ArrivalDate, 8), LEFT(DepartureDate, 8) FROM "
            "ReservationConferenceLine WHERE ReferenceNumber = %1) s").arg(ref));
        QStringList days;
        for (TDateTime day = dayOf(span.Value(0, 0).AsString()); day <= dayOf(span.Value(0, 1).AsString()); day = IncDay(day))
            days << QStringLiteral("SELECT %1 AS N, '%2' AS T").arg(int(double(day))).arg(ReservationSQL::Date8(day));
        ASSERT_FALSE(days.isEmpty());
        const QString d = QLatin1Char('(') + days.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
        const QString kind = QStringLiteral("CASE WHEN d.T = s.F THEN %1 WHEN d.T = s.La THEN %2 ELSE %3 END")
                                 .arg(int(TPacketType::ptArrival))
                                 .arg(int(TPacketType::ptDeparture))
                                 .arg(int(TPacketType::ptStay));
        const QString packetOfDay = QStringLiteral("(SELECT MIN(p.FK_PacketNumber) FROM ProductPricePacket p WHERE p.FK_ProductNumber = s.Prod "
                                                   "AND p.PacketType = %1 AND p.StartDate <= d.N AND p.EndDate >= d.N)")
                                        .arg(kind);
        const QString expected = QStringLiteral(
            "SELECT 'R', s.L, s.G, d.T, i.PacketItemNumber, i.WareNumber, s.P, i.PacketItemNumber FROM "
            "(SELECT rl.LINENUMBER AS L, o.G AS G, "
            "  CASE WHEN g.GuestNumber IS NULL THEN LEFT(rl.ArrivalDate, 8) ELSE LEFT(g.ArrivalDate, 8) END AS F, "
            "  CASE WHEN g.GuestNumber IS NULL THEN LEFT(rl.DepartureDate, 8) ELSE LEFT(g.DepartureDate, 8) END AS La, "
            "  CASE WHEN ISNULL(g.ProductNumber, 0) > 0 THEN g.ProductNumber ELSE rl.ProductNumber END AS Prod, "
            "  CASE WHEN g.GuestNumber IS NULL THEN (CASE WHEN ISNULL(rl.NumberOfRooms, 0) > 1 THEN rl.NumberOfRooms ELSE 1 END) * "
            "    (ISNULL(rl.Adults, 0) + ISNULL(rl.Children1, 0) + ISNULL(rl.Children2, 0)) "
            "  ELSE ISNULL(g.Adults, 0) + ISNULL(g.Children1, 0) + ISNULL(g.Children2, 0) END AS P "
            " FROM ReservationRoomline rl INNER JOIN %1 o ON o.L = rl.LINENUMBER "
            " LEFT JOIN Reservations g ON g.ReferenceNumber = %2 AND g.GuestNumber = o.G AND o.G > 0 "
            " WHERE NOT (o.G = 0 AND EXISTS (SELECT 1 FROM %1 o2 WHERE o2.L = o.L AND o2.G > 0))) s "
            "INNER JOIN %3 d ON d.T >= s.F AND d.T <= s.La "
            "INNER JOIN PacketItem_New i ON i.PacketNumber = %4 "
            "UNION ALL "
            "SELECT 'H', s.L, s.G, d.T, i.PacketItemNumber, i.WareNumber, s.P, 0 FROM "
            "(SELECT ReservationConfLineNumber AS L, ISNULL(GuestNo, 0) AS G, LEFT(ArrivalDate, 8) AS F, LEFT(DepartureDate, 8) AS La, "
            "  ProductNumber AS Prod, ISNULL(PackageNumber, 0) AS Pack, "
            "  (CASE WHEN ISNULL(NumberOfRooms, 0) > 1 THEN NumberOfRooms ELSE 1 END) * (ISNULL(Adults, 0) + ISNULL(Children1, 0) + ISNULL(Children2, 0)) AS P "
            " FROM ReservationConferenceLine WHERE ReferenceNumber = %2 AND ISNULL(TableBooking, 0) = 0 AND ISNULL(SchemePattern, 0) = 0) s "
            "INNER JOIN %3 d ON d.T >= s.F AND d.T <= s.La "
            "INNER JOIN PacketItem_New i ON i.PacketNumber = CASE WHEN s.Pack > 0 THEN s.Pack ELSE %4 END")
                                     .arg(o)
                                     .arg(ref)
                                     .arg(d, packetOfDay);
        const QString written = QStringLiteral(
            // A user's piece correction aside, the generated pieces.
            "SELECT 'R', x.Linenumber, r.GuestNumber, l.Date, l.PacketItemNumber, l.WareNumber, "
            "l.Pieces - CASE WHEN ISNULL(l.IsPiecesUserModified, 0) = 1 THEN ISNULL(l.PiecesModifiedDiff, 0) ELSE 0 END, x.PacketItemNumber FROM ArrangementLines l "
            "INNER JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = l.ArrangementLineNumber "
            "INNER JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = l.ArrangementLineNumber WHERE r.ReferenceNumber = %1 "
            "UNION ALL "
            "SELECT 'H', h.ReservationConfLineNumber, r.GuestNumber, l.Date, l.PacketItemNumber, l.WareNumber, l.Pieces, 0 FROM ArrangementLines l "
            "INNER JOIN ArrangementReservationConferenceLineXtab h ON h.ArrangementLineNumber = l.ArrangementLineNumber "
            "INNER JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = l.ArrangementLineNumber WHERE r.ReferenceNumber = %1")
                                    .arg(ref);
        const QString generatedLines = QStringLiteral(
            "(SELECT r.ArrangementLineNumber FROM ArrangementReservationsXtab r WHERE r.ReferenceNumber = %1 AND (EXISTS (SELECT 1 FROM ArrangementRoomXtab x "
            "WHERE x.ArrangementLineNumber = r.ArrangementLineNumber) OR EXISTS (SELECT 1 FROM ArrangementReservationConferenceLineXtab h "
            "WHERE h.ArrangementLineNumber = r.ArrangementLineNumber)))")
                                           .arg(ref);
        const QStringList predicted = rows(expected);
        ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), ref, 0, false, true));
        Commit();
        EXPECT_EQ(rows(written), predicted);
        // Users' changes on lines of the booking row's room lines: two notes on several lines
        // each, a time, and a piece correction; each comes back on the new line of the same
        // room line, item and day.
        const QString changeable = QStringLiteral(
            "SELECT TOP %2 l.ArrangementLineNumber FROM ArrangementLines l INNER JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = l.ArrangementLineNumber "
            "INNER JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = l.ArrangementLineNumber WHERE r.ReferenceNumber = %1 AND r.GuestNumber = 0 "
            "AND ISNULL(l.Note, '') = '' AND ISNULL(l.IsPiecesUserModified, 0) = 0 AND x.Linenumber NOT IN (SELECT a.Linenumber FROM ArrangementRoomXtab a INNER JOIN "
            "ArrangementReservationsXtab g ON g.ArrangementLineNumber = a.ArrangementLineNumber WHERE g.ReferenceNumber = %1 AND g.GuestNumber > 0) "
            "ORDER BY l.ArrangementLineNumber %3")
                                        .arg(ref);
        for (const auto& [count, order, set] : {std::make_tuple(3, "", "Note = 'Window table'"), std::make_tuple(2, "DESC", "Note = 'Late'"),
                                                std::make_tuple(1, "", "Time = '14:00'"),
                                                std::make_tuple(1, "DESC", "IsPiecesUserModified = 1, PiecesModifiedDiff = 2")})
            Execute(QStringLiteral("UPDATE ArrangementLines SET %1 WHERE ArrangementLineNumber IN (%2)")
                        .arg(QLatin1String(set), changeable.arg(count).arg(QLatin1String(order))));
        const QString changed = QStringLiteral(
            "SELECT x.Linenumber, l.PacketItemNumber, l.Date, ISNULL(l.Note, ''), l.Time, ISNULL(l.IsPiecesUserModified, 0), ISNULL(l.PiecesModifiedDiff, 0) "
            "FROM ArrangementLines l "
            "INNER JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = l.ArrangementLineNumber INNER JOIN ArrangementReservationsXtab r ON "
            "r.ArrangementLineNumber = l.ArrangementLineNumber WHERE r.ReferenceNumber = %1 AND (ISNULL(l.Note, '') <> '' OR l.Time = '14:00' OR "
            "ISNULL(l.IsPiecesUserModified, 0) = 1)")
                                    .arg(ref);
        const QStringList changes = rows(changed);
        ASSERT_EQ(changes.size(), 7);
        // The corrected line's generated pieces, as its old line had them.
        const int corrected = Count(QStringLiteral("SELECT l.Pieces FROM ArrangementLines l INNER JOIN ArrangementReservationsXtab r ON "
                                                   "r.ArrangementLineNumber = l.ArrangementLineNumber WHERE r.ReferenceNumber = %1 AND l.IsPiecesUserModified = 1")
                                        .arg(ref));

        ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), ref, 0, false, false));
        Commit();
        EXPECT_EQ(rows(written), predicted);
        EXPECT_EQ(rows(changed), changes);
        EXPECT_EQ(Count(QStringLiteral("SELECT l.Pieces FROM ArrangementLines l INNER JOIN ArrangementReservationsXtab r ON "
                                       "r.ArrangementLineNumber = l.ArrangementLineNumber WHERE r.ReferenceNumber = %1 AND l.IsPiecesUserModified = 1")
                            .arg(ref)),
                  corrected + 2);
        EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber IN %1 AND PacketItemNumber IN "
                                       "(SELECT PacketItemNumber FROM PacketItem_New WHERE PacketNumber = %2)")
                            .arg(generatedLines)
                            .arg(hallPacket)),
                  0);
        // One reservation link each, and the departments of the line's item, each once.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber IN %1").arg(generatedLines)),
                  predicted.size());
        const int departments = Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber IN %1").arg(generatedLines));
        EXPECT_GT(departments, 0);
        EXPECT_EQ(departments, Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines l INNER JOIN (SELECT DISTINCT PacketItemNumber, FK_Department "
                                                    "FROM PacketItem_NewDepartmentXTab) p ON p.PacketItemNumber = l.PacketItemNumber "
                                                    "WHERE l.ArrangementLineNumber IN %1")
                                         .arg(generatedLines)));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLineDepartmentXTab d INNER JOIN ArrangementLines l ON "
                                       "l.ArrangementLineNumber = d.FK_ArrangementLineNumber WHERE l.ArrangementLineNumber IN %1 AND NOT EXISTS "
                                       "(SELECT 1 FROM PacketItem_NewDepartmentXTab p WHERE p.PacketItemNumber = l.PacketItemNumber "
                                       "AND p.FK_Department = d.FK_DepartmentNumber)")
                            .arg(generatedLines)),
                  0);
    }
    EXPECT_TRUE(guestsOwnLines);
}

// --- the users' changes carried over a recreation in memory (hsEnableNewArrLineProcessing)

class TLineProcessingTest : public TEngineGenerationTest {
protected:
    void SetUp() override
    {
        TEngineGenerationTest::SetUp();
        SetSetting(TSetting::hsEnableNewArrLineProcessing, QStringLiteral("1"));
    }
    void Recreate(bool AForce)
    {
        ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, AForce));
        Commit();
    }
};

// Forced, the users' times come back but not their piece corrections, departments and
// deletions; otherwise all of them, and a line whose corrected pieces come to 0 goes.
TEST_F(TLineProcessingTest, ForcedOnlyTheTextsAndTimesComeBack)
{
    AddReservation({94001});
    const QList<int> departments = Departments();
    ASSERT_EQ(departments.size(), 2);
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        Execute(QStringLiteral("DELETE FROM ArrangementLinesDeleted"));
        Execute(QStringLiteral("DELETE FROM ArrangementLinesDepDeleted"));
        Recreate(true);
        // The users' changes, as the line editor makes them.
        Execute(QStringLiteral("UPDATE ArrangementLines SET Time = '14:00', Note = 'Late' WHERE ArrangementLineNumber = %1").arg(LineOf(94001, 2, 94802)));
        Execute(QStringLiteral("UPDATE ArrangementLines SET Pieces = 3, IsUserModified = 1, IsPiecesUserModified = 1, PiecesModifiedDiff = 1 "
                               "WHERE ArrangementLineNumber = %1")
                    .arg(LineOf(94001, 3, 94801)));
        Execute(QStringLiteral("UPDATE ArrangementLines SET Pieces = 0, IsUserModified = 1, IsPiecesUserModified = 1, PiecesModifiedDiff = -2 "
                               "WHERE ArrangementLineNumber = %1")
                    .arg(LineOf(94001, 4, 94801)));
        TArrangementUtilsMX::SaveDepartments(Tx(), Reference, 0, LineOf(94001, 3, 94802), QString::number(departments.first()), DemoHotel);
        const int dinner2 = LineOf(94001, 2, 94802);
        for (const int department : departments)
            TArrangementUtilsMX::LogUserDeletedArrangementLineDepartment(Tx(), Reference, 0, dinner2, department);
        TArrangementLineDepartmentXtabFX::DeleteRecords(Tx(), dinner2);
        const int breakfast2 = LineOf(94001, 2, 94801);
        TArrangementUtilsMX::LogUserDeletedArrangementLine(Tx(), breakfast2);
        TArrangementLineFX::DeleteArrangementLine(Tx(), breakfast2);
        Commit();

        Recreate(force);
        const QString both = QStringLiteral("%1,%2").arg(departments.at(0)).arg(departments.at(1));
        EXPECT_EQ(Column(LineOf(94001, 2, 94802), QStringLiteral("Time")), QStringLiteral("14:00"));
        EXPECT_EQ(Column(LineOf(94001, 2, 94802), QStringLiteral("Note")), QStringLiteral("Late"));
        EXPECT_EQ(Column(LineOf(94001, 3, 94801), QStringLiteral("Pieces")), force ? QStringLiteral("2") : QStringLiteral("3"));
        EXPECT_EQ(LineOf(94001, 4, 94801) > 0, force);
        EXPECT_EQ(DepartmentsOf(LineOf(94001, 3, 94802)), force ? both : QString::number(departments.first()));
        EXPECT_EQ(DepartmentsOf(LineOf(94001, 2, 94802)), force ? both : QString());
        EXPECT_EQ(LineOf(94001, 2, 94801) > 0, force);
        // Lines the users left alone keep what the packets give.
        EXPECT_EQ(DepartmentsOf(LineOf(94001, 1, 94803)), QString());
        EXPECT_EQ(Column(LineOf(94001, 3, 94802), QStringLiteral("Time")), QStringLiteral("19:00"));
    }
}

// A reservation whose lines have no departments left before a recreation: the fresh dinners
// get their items' departments, and those a user took off stay off, whether they were taken
// off one line or all of them.
TEST_F(TLineProcessingTest, DepartmentsTakenOffEveryLineStayOff)
{
    AddReservation({94001});
    const QList<int> departments = Departments();
    ASSERT_EQ(departments.size(), 2);
    const QString both = QStringLiteral("%1,%2").arg(departments.at(0)).arg(departments.at(1));
    const struct {
        const char* Name;
        QList<int> Days;   // the dinners whose departments the user took off
    } cases[] = {{"taken off by no user", {}}, {"taken off one dinner", {2}}, {"taken off every dinner", {2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(QStringLiteral("DELETE FROM ArrangementLinesDepDeleted"));
        Recreate(true);
        for (const int day : c.Days)
            for (const int department : departments)
                TArrangementUtilsMX::LogUserDeletedArrangementLineDepartment(Tx(), Reference, 0, LineOf(94001, day, 94802), department);
        // The dinners of the stay's two nights lose their departments, so that no old line
        // has one.
        for (const int day : {2, 3}) {
            ASSERT_GT(LineOf(94001, day, 94802), 0) << day;
            TArrangementLineDepartmentXtabFX::DeleteRecords(Tx(), LineOf(94001, day, 94802));
        }
        Commit();

        Recreate(false);
        for (const int day : {2, 3})
            EXPECT_EQ(DepartmentsOf(LineOf(94001, day, 94802)), c.Days.contains(day) ? QString() : both) << day;
    }
}

// Two items of one ware and time on a day are told apart by the old line's time, then by
// its packet item; lines of two room lines with one packet item cannot be told apart and
// keep what was generated.
TEST_F(TLineProcessingTest, DuplicatePacketItemsMatchByTimeThenPacketItem)
{
    const struct {
        const char* Name;
        QList<int> Lines;
        int Item;            // the breakfast item the user changed
        const char* Time;    // the time the user gave it
        QList<const char*> Expected;   // "item time note" of room line 94001's breakfasts of day 2
    } cases[] = {
        {"same time, by packet item", {94001}, TwinBreakfast, "07:30", {"940121 07:30 ", "940123 07:30 Changed"}},
        {"other time, by packet item", {94001}, 940121, "08:00", {"940121 08:00 Changed", "940123 07:30 "}},
        {"two room lines, no unique match", {94001, 94002}, 940121, "08:00", {"940121 07:30 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveReservation();
        AddReservation(c.Lines, c.Lines.size() == 1);
        Recreate(false);
        Execute(QStringLiteral("UPDATE ArrangementLines SET Time = :T, Note = 'Changed' WHERE ArrangementLineNumber = %1")
                    .arg(LineOf(94001, 2, 94801, c.Item)),
                {{QStringLiteral("T"), QString::fromLatin1(c.Time)}});
        Recreate(false);
        QStringList breakfasts;
        for (const auto& row : Query(QStringLiteral("SELECT al.PacketItemNumber, al.Time, ISNULL(al.Note, '') FROM ArrangementLines al JOIN "
                                                    "ArrangementRoomXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber WHERE "
                                                    "x.Linenumber = 94001 AND al.Date = '%1' AND al.WareNumber = 94801 ORDER BY al.PacketItemNumber")
                                         .arg(Date8(2)))
                 .Rows)
            breakfasts << QStringLiteral("%1 %2 %3").arg(row.at(0).AsString(), row.at(1).AsString(), row.at(2).AsString());
        QStringList expected;
        for (const char* e : c.Expected)
            expected << QString::fromLatin1(e);
        EXPECT_EQ(breakfasts, expected);
    }
}

// Every column of a current line's row, a null text told from an empty one.
QString RowText(const ArrangementCurrentLines::TRow& R)
{
    const auto text = [](const QString& A) { return A.isNull() ? QStringLiteral("<null>") : QLatin1Char('[') + A + QLatin1Char(']'); };
    return QStringList{QString::number(R.ArrangementLineNumber), QString::number(R.LineNumber), QString::number(R.Pieces),
                       QString::number(R.WareNumber), QString::number(R.PacketItemNumber), QString::number(R.PacketItemWareNumber),
                       QString::number(R.FK_PacketChargeDepartment), QString::number(R.HallNumber), QString::number(R.FK_HallNumber),
                       QString::number(R.FK_HallLineNumber), QString::number(R.PiecesModifiedDiff), QString::number(R.FK_DepartmentNumber),
                       text(R.Date), text(R.Time), text(R.DepartureTime), text(R.Note), text(R.PlaceText), text(R.WareText),
                       text(R.PacketItemTime), text(R.PacketItemWareText), CurrToStr(R.Price), CurrToStr(R.PacketItemPrice),
                       QString::number(R.IsUserModified), QString::number(R.IsPiecesUserModified), QString::number(R.WareHasRule),
                       QString::number(R.StoredWareHasRule), QString::number(R.Modified)}
        .join(QLatin1Char('|'));
}

QStringList RowTexts(const QList<ArrangementCurrentLines::TRow>& ARows)
{
    QStringList texts;
    for (const ArrangementCurrentLines::TRow& r : ARows)
        texts << RowText(r);
    return texts;
}

// The in-memory carry-over reads the lines once with their room links and keeps the rows it
// writes back instead of reading them again: the lines taken from the room links must be
// the select without them, and a row written and kept must be what a new read gives, every
// column, for reservations of a past, the current and a coming period and one whose line
// serves two room lines, with padded texts, null and empty texts, keys of 0 and below, and
// a ware-rule flag the write leaves alone.
TEST_F(TLineProcessingTest, LinesKeptOverAWriteBackEqualAFreshRead)
{
    AddReservation({94001, 94002});
    Recreate(false);
    // One line of the reservation serves both room lines.
    const int shared = LineOf(94001, 2, 94801);
    ASSERT_GT(shared, 0);
    Execute(QStringLiteral("DELETE FROM ArrangementRoomXtab WHERE ArrangementLineNumber = %1").arg(LineOf(94002, 2, 94801)));
    Execute(QStringLiteral("INSERT INTO ArrangementRoomXtab (ArrangementLineNumber, Linenumber, PacketItemNumber, PlusProductLineNumber) "
                           "VALUES (%1, 94002, 940121, 0)")
                .arg(shared));
    const QString today = Date8(0);
    // The demo's reservation with the most packet lines wholly before, around and after the
    // system date.
    const QString most = QStringLiteral(
        "SELECT x.ReferenceNumber FROM ArrangementReservationsXtab x JOIN ArrangementLines l ON l.ArrangementLineNumber = x.ArrangementLineNumber "
        "WHERE ISNULL(l.PacketItemNumber, 0) > 0 AND x.ReferenceNumber <> %1 GROUP BY x.ReferenceNumber HAVING %2 ORDER BY COUNT(*) DESC, 1");
    const struct {
        const char* Name;
        QString Having;
    } periods[] = {{"past", QStringLiteral("MAX(l.Date) < '%1'").arg(today)},
                   {"current", QStringLiteral("MIN(l.Date) <= '%1' AND MAX(l.Date) >= '%1'").arg(today)},
                   {"coming", QStringLiteral("MIN(l.Date) > '%1'").arg(today)}};
    QList<std::pair<QString, int>> reservations{{QStringLiteral("a line of two room lines"), Reference}};
    for (const auto& period : periods) {
        const TDbResultSet found = Query(most.arg(Reference).arg(period.Having));
        ASSERT_GT(found.RowCount(), 0) << period.Name;
        reservations << std::make_pair(QString::fromLatin1(period.Name), found.Value(0, 0).AsInteger());
    }
    const int department = Departments().first();
    for (const auto& [name, reference] : reservations) {
        SCOPED_TRACE(name.toStdString());
        TGenerateArrangementParams p = Unchanged();
        p.Referencenumber = reference;
        const auto read = [&p](bool ARoomLines) {
            TClientDataSet rows;
            TArrangementUtilsMX::GetNewArrLinesForReservationDataset(p, ARoomLines, false, &rows);
            return ArrangementCurrentLines::ReadRows(rows);
        };
        const QList<ArrangementCurrentLines::TRow> links = read(true);
        QList<ArrangementCurrentLines::TRow> lines = read(false);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(RowTexts(ArrangementCurrentLines::LinesOf(links)), RowTexts(lines));

        // Each row takes the values of one of these changes, in turn, and is written.
        const std::function<void(ArrangementCurrentLines::TRow&)> changes[] = {
            [](ArrangementCurrentLines::TRow& r) {
                r.Time = QStringLiteral(" 08:15 ");
                r.DepartureTime = QStringLiteral("21:00  ");
                r.Note = QStringLiteral("  kept as typed  ");
                r.PlaceText = QStringLiteral(" Terrace ");
                r.WareText = QStringLiteral(" Late dinner ");
                r.PacketItemWareText = QStringLiteral("Dinner ");
                r.WareHasRule = !r.WareHasRule;
                r.Price = Currency(123.4567);
            },
            [department](ArrangementCurrentLines::TRow& r) {
                r.Note = QString();
                r.PlaceText = QString();
                r.DepartureTime = QString();
                r.FK_PacketChargeDepartment = department;
                r.WareNumber = 0;
                r.HallNumber = -1;
                r.FK_HallNumber = 0;
                r.FK_HallLineNumber = -1;
                r.IsPiecesUserModified = true;
                r.PiecesModifiedDiff = -1;
                r.Pieces += 1;
            },
            [](ArrangementCurrentLines::TRow& r) {
                r.Note = QStringLiteral("");
                r.Time = QStringLiteral("");
                r.WareText = QStringLiteral("   ");
                r.PacketItemWareNumber = -1;
                r.IsUserModified = true;
                r.WareHasRule = true;
            }};
        TExtSQLQuery update(nullptr, Tx());
        update.SQL().Add(ArrangementCurrentLines::UpdateText());
        for (int i = 0; i < lines.size(); ++i) {
            ArrangementCurrentLines::TRow& r = lines[i];
            changes[size_t(i) % std::size(changes)](r);
            ArrangementCurrentLines::Bind(update, r);
            update.ExecSQL();
            ArrangementCurrentLines::AsStored(r);
        }
        // The order of a read is the carry-over's own (by date and time), so rows are
        // compared line by line.
        const auto byLine = [](QList<ArrangementCurrentLines::TRow> ARows) {
            std::sort(ARows.begin(), ARows.end(), [](const auto& A, const auto& B) { return A.ArrangementLineNumber < B.ArrangementLineNumber; });
            return RowTexts(ARows);
        };
        EXPECT_EQ(byLine(lines), byLine(read(false)));

        // The users' flags come back from the old lines in the order of their numbers: each
        // line's room links must carry the same values the flags' step reads, so that the
        // links, one row per line, are those lines in that order.
        const auto flagTexts = [](const QList<ArrangementCurrentLines::TRow>& ARows) {
            QStringList texts;
            for (const ArrangementCurrentLines::TRow& r : ARows) {
                const QString text = QStringList{QString::number(r.ArrangementLineNumber), r.Date, QString::number(r.PacketItemWareNumber),
                                                 r.PacketItemTime, CurrToStr(r.PacketItemPrice), r.Time, QString::number(r.PacketItemNumber),
                                                 QString::number(r.IsUserModified), QString::number(r.IsPiecesUserModified),
                                                 QString::number(r.PiecesModifiedDiff)}
                                         .join(QLatin1Char('|'));
                if (texts.isEmpty() || texts.last() != text)
                    texts << text;
            }
            return texts;
        };
        TArrangementReservationXTabFX roomLinks(nullptr, Tx());
        roomLinks.SelectArrLinesRoomXtab(reference);
        roomLinks.Open();
        const QList<ArrangementCurrentLines::TRow> linkRows = ArrangementCurrentLines::ReadRows(roomLinks);
        EXPECT_GT(linkRows.size(), name == QStringLiteral("a line of two room lines") ? lines.size() : 0);
        EXPECT_EQ(flagTexts(linkRows), flagTexts(ArrangementCurrentLines::ByLineNumber(read(false))));
    }
}

// A ware sold under a recurring rule: its fresh lines know it, and a recreation checks them
// against the rule without telling the windows what does not fit.
TEST_F(TLineProcessingTest, RuledWaresLinesAreCheckedWithoutANotice)
{
    AddReservation({94001});
    // One place a dinner each evening of the stay; the dinner item ends at 21:00.
    constexpr int Pattern = 94901;
    Insert(QStringLiteral("RecurringPattern"), {{QStringLiteral("Id"), Pattern}, {QStringLiteral("Name"), QStringLiteral("Case dinners")},
                                                {QStringLiteral("StartTime"), QStringLiteral("19:00")}, {QStringLiteral("EndTime"), QStringLiteral("21:00")},
                                                {QStringLiteral("RecurringPeriod"), 1}});
    for (int day = 1; day <= 4; ++day)
        Insert(QStringLiteral("RecurringPatternSpecified"),
               {{QStringLiteral("FK_RecurringPatternId"), Pattern}, {QStringLiteral("StartDateTime"), TDbValue(At(day, 19))},
                {QStringLiteral("EndDateTime"), TDbValue(At(day, 21))}, {QStringLiteral("Deleted"), false}});
    Insert(QStringLiteral("RecurringRule"), {{QStringLiteral("FK_RecurringPatternId"), Pattern},
                                             {QStringLiteral("RuleType"), int(TRecurringRule::rtNumberForSale)},
                                             {QStringLiteral("RuleValue"), QStringLiteral("1")}});
    Insert(QStringLiteral("RecurringPatternWareXTab"), {{QStringLiteral("FK_RecurringPatternId"), Pattern}, {QStringLiteral("FK_WareNumber"), 94802}});
    Execute(QStringLiteral("UPDATE PacketItem_New SET DepartureTime = '21:00' WHERE PacketItemNumber = %1").arg(DinnerItem));

    Recreate(false);
    const int dinner = LineOf(94001, 2, 94802);
    ASSERT_GT(dinner, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1 AND WareHasRule = 1").arg(dinner)), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WHERE ArrangementLineNumber = %1 AND WareHasRule = 1").arg(LineOf(94001, 2, 94801))),
              0);
    // Two persons where the rule sells one place: the line does not fit.
    TArrangementLineData line;
    line.ReferenceNumber = Reference;
    line.ArrangementLineNumber = dinner;
    line.Date = Date8(2);
    line.Time = Column(dinner, QStringLiteral("Time"));
    line.DepartureTime = Column(dinner, QStringLiteral("DepartureTime"));
    line.WareNumber = 94802;
    line.Pieces = Column(dinner, QStringLiteral("Pieces")).toInt();
    ASSERT_EQ(line.DepartureTime, QStringLiteral("21:00"));
    QString text;
    EXPECT_FALSE(TArrangementUtilsMX::CheckArrLineWareRuleAvailability(line, text, false));
    EXPECT_FALSE(text.isEmpty());

    TNoticeRecorder notices;
    Recreate(false);
    EXPECT_TRUE(notices.Notices.empty());
    EXPECT_GT(LineOf(94001, 2, 94802), 0);
}

// --- a database that serves the room lines of one product with one line for both

// Off: the database gives each room line lines of its own, as the engine does.
bool GShareLines = true;

class TSharedLinesTest : public TEngineGenerationTest {
protected:
    void RegisterRoutines() override
    {
        const std::optional<TDbProcedureDef> engine = DbFindProcedure(QStringLiteral("RecreateArrangement"));
        ASSERT_TRUE(engine.has_value());
        TDbProcedureDef shared = *engine;
        const TDbRoutine generate = engine->Routine;
        shared.Routine = [generate](TDbCallContext& ACall) {
            if (!GShareLines) {
                generate(ACall);
                return;
            }
            TDbSession& session = ACall.Session();
            const TDbParams ref{{QStringLiteral("Ref"), Reference}};
            // The users' deletions do not keep this database from generating a line.
            session.Execute(QStringLiteral("UPDATE ArrangementLinesDeleted SET ReferenceNumber = -ReferenceNumber WHERE ReferenceNumber = :Ref"), ref);
            generate(ACall);
            session.Execute(QStringLiteral("UPDATE ArrangementLinesDeleted SET ReferenceNumber = -ReferenceNumber WHERE ReferenceNumber = -:Ref"), ref);
            QMap<QString, int> kept;
            for (const auto& row : session.Query(QStringLiteral("SELECT al.ArrangementLineNumber, x.Linenumber, al.Date, al.PacketItemNumber, al.Pieces "
                                                                "FROM ArrangementLines al JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = "
                                                                "al.ArrangementLineNumber JOIN ArrangementReservationsXtab r ON "
                                                                "r.ArrangementLineNumber = al.ArrangementLineNumber WHERE r.ReferenceNumber = :Ref "
                                                                "ORDER BY x.Linenumber, al.ArrangementLineNumber"),
                                                 ref)
                                       .Rows) {
                const QString key = row.at(2).AsString() + QLatin1Char('/') + row.at(3).AsString();
                const TDbParams line{{QStringLiteral("Line"), row.at(0)}};
                if (!kept.contains(key)) {
                    kept.insert(key, row.at(0).AsInteger());
                    continue;
                }
                const TDbParams both{{QStringLiteral("Kept"), kept.value(key)}, {QStringLiteral("Room"), row.at(1)},
                                     {QStringLiteral("Item"), row.at(3)}, {QStringLiteral("Pieces"), row.at(4)}};
                session.Execute(QStringLiteral("INSERT INTO ArrangementRoomXtab (ArrangementLineNumber, Linenumber, PacketItemNumber, "
                                               "PlusProductLineNumber) VALUES (:Kept, :Room, :Item, 0)"),
                                both);
                session.Execute(QStringLiteral("UPDATE ArrangementLines SET Pieces = Pieces + :Pieces WHERE ArrangementLineNumber = :Kept"), both);
                for (const char* table : {"ArrangementRoomXtab", "ArrangementReservationsXtab", "ArrangementLines"})
                    session.Execute(QStringLiteral("DELETE FROM %1 WHERE ArrangementLineNumber = :Line").arg(QLatin1String(table)), line);
                session.Execute(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = :Line"), line);
            }
        };
        DbRegisterProcedure(shared);
    }
    void TearDown() override
    {
        GShareLines = true;
        TEngineGenerationTest::TearDown();
    }
    QString RoomLinesOf(int ALine) const
    {
        return Values(QStringLiteral("SELECT Linenumber FROM ArrangementRoomXtab WHERE ArrangementLineNumber = %1 ORDER BY Linenumber").arg(ALine));
    }
};

// Two room lines' own dinners of a day, each in both departments, become one line of both
// room lines: the line gets each department once, and the recreation goes through.
TEST_F(TSharedLinesTest, LinesThatBecomeOneKeepEachDepartmentOnce)
{
    SetSetting(TSetting::hsEnableNewArrLineProcessing, QStringLiteral("1"));
    AddReservation();
    const QList<int> departments = Departments();
    ASSERT_EQ(departments.size(), 2);
    GShareLines = false;
    ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    Commit();
    ASSERT_NE(LineOf(94001, 2, 94802), LineOf(94002, 2, 94802));
    const QString both = QStringLiteral("%1,%2").arg(departments.at(0)).arg(departments.at(1));
    ASSERT_EQ(DepartmentsOf(LineOf(94001, 2, 94802)), both);

    GShareLines = true;
    ASSERT_NO_THROW(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
    Commit();
    const int dinner = LineOf(94001, 2, 94802);
    ASSERT_GT(dinner, 0);
    EXPECT_EQ(LineOf(94002, 2, 94802), dinner);
    EXPECT_EQ(RoomLinesOf(dinner), QStringLiteral("94001,94002"));
    EXPECT_EQ(Column(dinner, QStringLiteral("Pieces")), QStringLiteral("4"));
    EXPECT_EQ(DepartmentsOf(dinner), both);
}

// A line of two room lines that a user deleted on one of them loses only that room line's
// link over a recreation, and its pieces drop to the other's persons, with either way of
// carrying the changes over.
TEST_F(TSharedLinesTest, DeletedLineOfTwoRoomLinesLosesOneLink)
{
    for (const bool newProcessing : {false, true}) {
        SCOPED_TRACE(newProcessing);
        RemoveReservation();
        SetSetting(TSetting::hsEnableNewArrLineProcessing, newProcessing ? QStringLiteral("1") : QStringLiteral("0"));
        AddReservation();
        ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
        Commit();
        const int breakfast = LineOf(94002, 2, 94801);
        ASSERT_EQ(RoomLinesOf(breakfast), QStringLiteral("94001,94002"));
        ASSERT_EQ(Column(breakfast, QStringLiteral("Pieces")), QStringLiteral("4"));
        // The user deletes it on the first room line: the deletion is logged on that room
        // line, and the line keeps the other's link and persons.
        TArrangementUtilsMX::LogUserDeletedArrangementLine(Tx(), breakfast);
        TArrangementRoomXTabFX::DeleteRecord(Tx(), 94001, breakfast);
        Commit();
        Execute(QStringLiteral("UPDATE ArrangementLines SET Pieces = 2 WHERE ArrangementLineNumber = %1").arg(breakfast));

        ASSERT_TRUE(TArrangementUtilsMX::RecreateArrangement(Tx(), Reference, 0, false, false));
        Commit();
        EXPECT_EQ(LineOf(94001, 2, 94801), 0);
        const int again = LineOf(94002, 2, 94801);
        ASSERT_GT(again, 0);
        EXPECT_EQ(RoomLinesOf(again), QStringLiteral("94002"));
        EXPECT_EQ(Column(again, QStringLiteral("Pieces")), QStringLiteral("2"));
        // The other days' breakfasts serve both room lines as generated.
        EXPECT_EQ(RoomLinesOf(LineOf(94002, 3, 94801)), QStringLiteral("94001,94002"));
        EXPECT_EQ(Column(LineOf(94002, 3, 94801), QStringLiteral("Pieces")), QStringLiteral("4"));
    }
}

}   // namespace
