// The reservation manager's arrangement update with the engine's own generation behind it:
// after a room line's change the reservation's lines are what the product's packets give
// for each day of each room line's stay, as a plain select of the packets predicts.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/ProductTL.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

constexpr int Reference = 9000001 + 941;
constexpr int Product = 9411;
constexpr int FirstLine = 94101, SecondLine = 94102;

class TReservationMXArrangementTest : public TReservationManagerTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
    void SetUp() override
    {
        TReservationManagerTest::SetUp();
        // The recreation lock names the signed-in user.
        SignIn();
        // The demo's first three arrangement wares: on arrival the first, between the
        // first two, on departure the first again.
        QList<int> wares;
        for (const auto& row : Query(QStringLiteral("SELECT TOP 3 WareNumber FROM Ware WHERE Arrangement = 1 ORDER BY WareNumber")).Rows)
            wares << row.at(0).AsInteger();
        ASSERT_EQ(wares.size(), 3);
        const struct {
            int Packet;
            TPacketType Kind;
            QList<int> Wares;
        } packets[] = {{94111, TPacketType::ptArrival, {wares.at(2)}},
                       {94112, TPacketType::ptStay, {wares.at(0), wares.at(1)}},
                       {94113, TPacketType::ptDeparture, {wares.at(0)}}};
        int item = 941100;
        for (const auto& p : packets) {
            Insert(QStringLiteral("Packet"), {{QStringLiteral("PacketNumber"), p.Packet}, {QStringLiteral("Text"), QStringLiteral("Case")}});
            Insert(QStringLiteral("ProductPricePacket"), {{QStringLiteral("FK_ProductNumber"), Product}, {QStringLiteral("FK_PacketNumber"), p.Packet},
                                                          {QStringLiteral("PacketType"), int(p.Kind)},
                                                          {QStringLiteral("StartDate"), TDbValue(Day(-30))},
                                                          {QStringLiteral("EndDate"), TDbValue(Day(60))}});
            int sort = 0;
            for (const int ware : p.Wares)
                Insert(QStringLiteral("PacketItem_New"), {{QStringLiteral("PacketItemNumber"), ++item}, {QStringLiteral("PacketNumber"), p.Packet},
                                                          {QStringLiteral("WareNumber"), ware}, {QStringLiteral("SortNumber"), ++sort},
                                                          {QStringLiteral("Time"), QStringLiteral("%1:00").arg(7 + 6 * sort)}});
        }
        AddProduct(Product);
        AddHead(Reference);
        for (const int guest : {0, 1, 2})
            AddGuest(Reference, guest, Date8(1), Date8(4));
        // Two room lines of two adults, without a product until a case gives one.
        for (const int line : {FirstLine, SecondLine}) {
            AddLine(line, Date8(1), Date8(4), 1, 1, {{QStringLiteral("Adults"), 2}});
            Link(line, Reference, 0);
        }
    }
    void TearDown() override
    {
        if (State)
            TXState::Drop(State, false);
        GetLoginSMX().Logout(false, false);
        TReservationManagerTest::TearDown();
    }

    static TDateTime Day(int ADays) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + ADays); }
    static QString Date8(int ADays) { return ReservationSQL::Date8(Day(ADays)); }

    // The manager's update of one room line, on the rows as the database holds them now,
    // with the values the line had before; committed as the manager's save would.
    void Update(int ALine, int AOldProduct, int AOldAdults, int AOldEndDays)
    {
        State = TXState::Get(QStringLiteral("TReservationMXArrangementTest"));
        TReservationMX manager;
        ASSERT_TRUE(manager.LoadDataNoLock(State, Reference, -1));
        const int adults = Count(QStringLiteral("SELECT Adults FROM ReservationRoomline WHERE LINENUMBER = %1").arg(ALine));
        manager.UpdateArrangement(Reference, 0, AOldProduct, 0, 0, 0, Product, 0, 0, 0, AOldAdults, adults, 0, 0, 1, ALine, Day(1),
                                  Day(AOldEndDays), Currency(0), DemoHotel);
        TXState::Drop(State, true);
        State = nullptr;
    }

    // "room line, date, ware, pieces" of the reservation's lines.
    QStringList Lines() const
    {
        QStringList lines;
        for (const auto& row : Query(QStringLiteral("SELECT x.Linenumber, al.Date, al.WareNumber, al.Pieces FROM ArrangementLines al "
                                                    "JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                    "JOIN ArrangementReservationsXtab r ON r.ArrangementLineNumber = al.ArrangementLineNumber "
                                                    "WHERE r.ReferenceNumber = %1")
                                         .arg(Reference))
                 .Rows)
            lines << QStringLiteral("%1 %2 %3 %4").arg(row.at(0).AsString(), row.at(1).AsString(), row.at(2).AsString(), row.at(3).AsString());
        lines.sort();
        return lines;
    }
    // What the packets give: for every day of every room line's stay, each item of the
    // packet of the day's kind valid on the day, rooms times persons of the line.
    QStringList Predicted() const
    {
        QStringList lines;
        for (const auto& room : Query(QStringLiteral("SELECT rl.LINENUMBER, rl.ArrivalDate, rl.DepartureDate, rl.ProductNumber, "
                                                     "rl.NumberOfRooms * (rl.Adults + ISNULL(rl.Children1, 0) + ISNULL(rl.Children2, 0)) "
                                                     "FROM ReservationRoomline rl JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                                                     "WHERE x.ReferenceNumber = %1")
                                          .arg(Reference))
                 .Rows) {
            const QString arrival = room.at(1).AsString(), departure = room.at(2).AsString();
            const QDate last = QDate::fromString(departure, QStringLiteral("yyyyMMdd"));
            for (QDate day = QDate::fromString(arrival, QStringLiteral("yyyyMMdd")); day <= last; day = day.addDays(1)) {
                const QString date8 = day.toString(QStringLiteral("yyyyMMdd"));
                const TPacketType kind = date8 == arrival ? TPacketType::ptArrival : date8 == departure ? TPacketType::ptDeparture : TPacketType::ptStay;
                for (const auto& item : Query(QStringLiteral("SELECT pi.WareNumber FROM ProductPricePacket p JOIN PacketItem_New pi ON "
                                                             "pi.PacketNumber = p.FK_PacketNumber WHERE p.FK_ProductNumber = :P AND p.PacketType = :K "
                                                             "AND p.StartDate <= :D AND p.EndDate >= :D"),
                                              {{QStringLiteral("P"), room.at(3)},
                                               {QStringLiteral("K"), int(kind)},
                                               {QStringLiteral("D"), TDbValue(DateTimeFromQDate(day))}})
                         .Rows)
                    lines << QStringLiteral("%1 %2 %3 %4").arg(room.at(0).AsString(), date8, item.at(0).AsString(), room.at(4).AsString());
            }
        }
        lines.sort();
        return lines;
    }

    TDbState* State = nullptr;
};

// The room line gets the case's product.
QString ProductOn(int ALine)
{
    return QStringLiteral("UPDATE ReservationRoomline SET ProductNumber = %1 WHERE LINENUMBER = %2").arg(Product).arg(ALine);
}

// The first product, a later departure (the procedure's road) and more persons (a
// recreation) each leave the lines the packets give.
TEST_F(TReservationMXArrangementTest, ChangedRoomLinesGetThePacketsLines)
{
    const struct {
        const char* Name;
        QString Change;   // made to the rows before the manager's update
        int Line, OldProduct, OldAdults, OldEndDays;
        int Lines;        // of the reservation after the update
    } cases[] = {
        {"the first line's product", ProductOn(FirstLine), FirstLine, 0, 2, 4, 6},
        {"the second line's product", ProductOn(SecondLine), SecondLine, 0, 2, 4, 12},
        {"a later departure", QStringLiteral("UPDATE ReservationRoomline SET DepartureDate = '%1' WHERE LINENUMBER = %2").arg(Date8(6)).arg(SecondLine),
         SecondLine, Product, 2, 4, 16},
        {"three persons", QStringLiteral("UPDATE ReservationRoomline SET Adults = 3 WHERE LINENUMBER = %1").arg(FirstLine), FirstLine, Product, 2, 4, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Change.isEmpty())
            Execute(c.Change);
        Update(c.Line, c.OldProduct, c.OldAdults, c.OldEndDays);
        const QStringList lines = Lines();
        EXPECT_EQ(lines.size(), c.Lines);
        EXPECT_EQ(lines, Predicted());
    }
}

}   // namespace
