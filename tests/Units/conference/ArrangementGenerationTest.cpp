// Generation after a changed room or hall line and the recreation of a reservation's
// arrangement: which procedure runs with which values, what the engine's procedures make of
// a product's packets, and what the recreation lock and the users' changes do.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementTL.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/ProductTL.h"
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
    TGenerateArrangementParams Unchanged()
    {
        TGenerateArrangementParams p;
        InitGenerateArrangementParams(p);
        p.State = Tx();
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

// --- the engine's own procedures

class TEngineGenerationTest : public TArrangementGenerationTest {
protected:
    // A product with an arrival packet (welcome drink), a stay packet (breakfast, dinner) and
    // a departure packet (breakfast), and a two-guest reservation with two room lines.
    void AddReservation()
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
        AddProduct(Product);
        AddHead(Reference);
        AddGuest(Reference, 1, Date8(1), Date8(4));
        AddGuest(Reference, 2, Date8(1), Date8(4));
        for (const int line : {94001, 94002}) {
            AddLine(line, Date8(1), Date8(4), 1, 1, {{QStringLiteral("ProductNumber"), Product}, {QStringLiteral("Adults"), 2}});
            Link(line, Reference, 0);
        }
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

}   // namespace
