// The recurring patterns' arrangement update on a demo booking of several rooms of more than
// one room type: the lines the guests' product rules prescribe come on the first call and not
// again, and they are the lines the product's rule extras are, column by column.
#include "tests/Units/conference/ArrangementWorkTestSupport.h"

#include "Units/automation/RecurringPatternMX.h"
#include "Units/foundation/ReservationTL.h"

#include <QMap>

namespace {

class RecurringPatternArrangementTest : public TArrangementWorkTest {
protected:
    void SetUp() override
    {
        TArrangementWorkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first demo booking of named guests whose room lines are of two room types or more.
        Booking = Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x INNER JOIN ReservationRoomline rl "
                                       "ON rl.LINENUMBER = x.LINENUMBER WHERE x.ReferenceNumber > 0 AND x.ReferenceNumber < %1 AND "
                                       "(SELECT COUNT(*) FROM Reservations r WHERE r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber > 0) >= 3 "
                                       "GROUP BY x.ReferenceNumber HAVING COUNT(DISTINCT rl.BookedTypeNumber) > 1 ORDER BY 1")
                            .arg(CaseReference));
        ASSERT_GT(Booking, 0);
        Guests = Values(QStringLiteral("SELECT GuestNumber FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber > 0 ORDER BY 1").arg(Booking))
                     .split(u',');
        // Stays of their own around the patterns' days: the first guest from today to day 3,
        // the second from day 1 to day 6, the others from yesterday to day 2; the last one
        // cancelled. Every row has the ruled product, the booking row too.
        for (int i = 0; i < Guests.size(); ++i) {
            const auto [from, to] = Stay(i);
            const int status = i == Guests.size() - 1 ? int(TReservationStatus::rsCancelled) : 0;
            Execute(QStringLiteral("UPDATE Reservations SET ProductNumber = %1, ArrivalDate = '%2', DepartureDate = '%3', ArrivalTime = '15:00', "
                                   "DepartureTime = '11:00', Status = %4 WHERE ReferenceNumber = %5 AND GuestNumber = %6")
                        .arg(RuleProduct)
                        .arg(Day8(from), Day8(to))
                        .arg(status)
                        .arg(Booking)
                        .arg(Guests.at(i)));
        }
        Execute(QStringLiteral("UPDATE Reservations SET ProductNumber = %1 WHERE ReferenceNumber = %2 AND GuestNumber = 0").arg(RuleProduct).arg(Booking));
        Before = Count(QStringLiteral("SELECT ISNULL(MAX(ArrangementLineNumber), 0) FROM ArrangementLines"));
    }

    // The days of the i-th guest's arrival (15:00) and departure (11:00).
    static std::pair<int, int> Stay(int AGuest) { return AGuest == 0 ? std::pair{0, 3} : AGuest == 1 ? std::pair{1, 6} : std::pair{-1, 2}; }

    // The lines made since the case began, each as its guest, every column of the line but its
    // number and stamp, its link's plus-product line and its departments; by guest and time.
    QStringList MadeLines() const
    {
        const TDbResultSet rows = Query(QStringLiteral("SELECT x.GuestNumber, x.PlusProductLineNumber, al.* FROM ArrangementLines al INNER JOIN "
                                                       "ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                       "WHERE al.ArrangementLineNumber > %1 AND x.ReferenceNumber = %2 "
                                                       "ORDER BY x.GuestNumber, al.Date, al.Time, al.WareNumber")
                                            .arg(Before)
                                            .arg(Booking));
        QStringList lines;
        for (const QList<TDbValue>& row : rows.Rows) {
            QStringList columns;
            int number = 0;
            for (int c = 0; c < rows.Columns.size(); ++c) {
                const QString name = rows.Columns.at(c).Name;
                if (name.compare(QLatin1String("ArrangementLineNumber"), Qt::CaseInsensitive) == 0) {
                    number = row.at(c).AsInteger();
                    continue;
                }
                if (name.compare(QLatin1String("LastUpdDateStamp"), Qt::CaseInsensitive) == 0)
                    continue;
                columns << name + QLatin1Char('=') + (row.at(c).IsNull() ? QStringLiteral("null") : row.at(c).AsString());
            }
            columns << QStringLiteral("departments=") + DepartmentsOf(number);
            lines << columns.join(u' ');
        }
        return lines;
    }

    // How many live occurrences of the product's ruled wares start in the guest's stay, by plain SQL.
    int Occurrences(int AGuest) const
    {
        const auto [from, to] = Stay(AGuest);
        return Count(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternSpecified s JOIN RecurringPatternWareXTab p ON "
                                    "p.FK_RecurringPatternId = s.FK_RecurringPatternId JOIN ProductWareXtab x ON x.WareNumber = p.FK_WareNumber "
                                    "WHERE x.ProductNumber = :P AND ISNULL(s.Deleted, 0) = 0 AND s.StartDateTime >= :A AND s.StartDateTime < :D"),
                     {{QStringLiteral("P"), RuleProduct}, {QStringLiteral("A"), TDbValue(At(from, 15))}, {QStringLiteral("D"), TDbValue(At(to, 11))}});
    }

    int Booking = 0;
    QStringList Guests;
    int Before = 0;
};

TEST_F(RecurringPatternArrangementTest, TheGuestsRuleLinesComeOnceAndAreTheProductsRuleExtras)
{
    // What the product's rule extras write for each guest that is not cancelled.
    for (int i = 0; i + 1 < Guests.size(); ++i) {
        const auto [from, to] = Stay(i);
        TArrangementUtilsMX::AddArrangementExtrasForProductByRule(Tx(), Booking, Guests.at(i).toInt(), RuleProduct, At(from, 15), At(to, 11));
    }
    Commit();
    const QStringList extras = MadeLines();
    // One line per occurrence a plain select finds in each stay, and some in every stay.
    int expected = 0;
    for (int i = 0; i + 1 < Guests.size(); ++i) {
        const int inStay = Occurrences(i);
        EXPECT_GT(inStay, 0);
        expected += inStay;
    }
    ASSERT_EQ(extras.size(), expected);
    Execute(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber > %1").arg(Before));
    Execute(QStringLiteral("DELETE FROM ArrangementReservationsXtab WHERE ArrangementLineNumber > %1").arg(Before));
    Execute(QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber > %1").arg(Before));
    ASSERT_TRUE(MadeLines().isEmpty());

    TRecurringPatternMX::UpdateArrangement(Tx(), Booking);
    Commit();
    const QStringList made = MadeLines();
    ASSERT_EQ(made.size(), extras.size());
    for (int i = 0; i < made.size(); ++i)
        EXPECT_EQ(made.at(i), extras.at(i));
    // The cancelled guest gets nothing, nor does the booking row of a booking with named guests.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber > %1 AND ReferenceNumber = %2 "
                                   "AND GuestNumber IN (0, %3)")
                        .arg(Before)
                        .arg(Booking)
                        .arg(Guests.last())),
              0);

    // A second call finds every line there.
    TRecurringPatternMX::UpdateArrangement(Tx(), Booking);
    Commit();
    EXPECT_EQ(MadeLines(), made);

    // A line the guest lost comes again, alone.
    const int gone = Count(QStringLiteral("SELECT MIN(ArrangementLineNumber) FROM ArrangementReservationsXtab WHERE ArrangementLineNumber > %1")
                               .arg(Before));
    Execute(QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = %1").arg(gone));
    Execute(QStringLiteral("DELETE FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = %1").arg(gone));
    Execute(QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber = %1").arg(gone));
    TRecurringPatternMX::UpdateArrangement(Tx(), Booking);
    Commit();
    EXPECT_EQ(MadeLines(), made);
}

}   // namespace
