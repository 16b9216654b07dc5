// The course plan of the small demo hotel's sailing course: the period its 0 dates stand for,
// the places free, used and waiting against plain selects, the week plan's attendees and a
// select that fails.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>

namespace {

class TCourseSearchPlanTest : public TDemoHotelTest {
protected:
    int Reference(const QString& ALastName) const
    {
        return Count(QStringLiteral("SELECT MIN(x.REFERENCENUMBER) FROM ReservationAddressXTab x JOIN ReservationAddress a ON "
                                    "a.AddressNumber = x.ADDRESSNUMBER WHERE x.GUESTNUMBER = 0 AND a.LASTNAME = :N"),
                     {{QStringLiteral("N"), ALastName}});
    }
    static QList<int> References(TDataSet* ARows)
    {
        QList<int> result;
        for (ARows->First(); !ARows->Eof(); ARows->Next())
            result << ARows->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
        std::sort(result.begin(), result.end());
        return result;
    }
};

TEST_F(TCourseSearchPlanTest, ZeroDatesCoverTwelveMonthsFromTheSystemDate)
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TCourseSearchPlanMX plan;
    EXPECT_EQ(plan.MasterDataset(), nullptr);
    EXPECT_EQ(plan.DetailDataset(), nullptr);
    EXPECT_EQ(double(plan.ArrivalDate()), double(today));
    EXPECT_EQ(double(plan.DepartureDate()), double(IncMonth(today, 12)));

    // The course in two weeks lies inside the default period, and outside a period set to the past.
    const int course = Reference(QStringLiteral("Sejlklubben"));
    plan.IsCourseSearchPlan = true;
    ASSERT_TRUE(plan.RefreshData(nullptr, {})) << plan.LastError().toStdString();
    EXPECT_TRUE(References(plan.MasterDataset()).contains(course));
    EXPECT_EQ(plan.DetailDataset(), nullptr) << "search mode loads no attendees";

    plan.SetArrivalDate(double(today) - 60);
    plan.SetDepartureDate(double(today) - 30);
    ASSERT_TRUE(plan.RefreshData(nullptr, {}));
    EXPECT_FALSE(References(plan.MasterDataset()).contains(course));
    EXPECT_EQ(double(plan.DepartureDate()), double(today) - 30);
}

TEST_F(TCourseSearchPlanTest, PlacesOfTheMainReservationFromAnyOfItsReservations)
{
    const int course = Reference(QStringLiteral("Sejlklubben"));
    const int attendee = Count(QStringLiteral("SELECT MIN(FK_ReferenceNumberSub) FROM ReservationReservationXtab WHERE FK_ReferenceNumber = "
                                              "%1 AND FK_ReferenceNumberSub <> %1")
                                   .arg(course));
    const int product = THallLineFX::GetProductNumberForResourceType(course, THallTypeResourceType::htrtMainReservation);
    ASSERT_GT(attendee, 0);
    ASSERT_GT(product, 0);
    // The participants of the booked and in-house sub reservations of the course.
    const int used = Count(QStringLiteral("SELECT SUM(m.Adults) FROM ReservationMeetingXTab m JOIN ReservationReservationXtab x ON "
                                          "x.FK_ReferenceNumberSub = m.ReferenceNumber JOIN Reservations r ON r.ReferenceNumber = "
                                          "m.ReferenceNumber AND r.GuestNumber = m.GuestNumber WHERE x.FK_ReferenceNumber = %1 AND "
                                          "x.FK_ReferenceNumberSub <> %1 AND r.Status IN (0, 1, 2, 4, 5, 6)")
                               .arg(course));
    const int waiting = THallLineFX::GetWaitinglistPaxCountForMainReferenceNumber(course);
    ASSERT_GT(used, 0);
    const struct {
        int MaxPax;
        int Available;
    } cases[] = {{20, 20 - used}, {used, 0}, {1, 1 - used}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MaxPax);
        Execute(QStringLiteral("UPDATE Products SET MaxPax = %1 WHERE ProductNumber = %2").arg(c.MaxPax).arg(product));
        for (const int reference : {course, attendee}) {
            EXPECT_EQ(TCourseSearchPlanMX::GetAvailablePax(product, reference), c.Available);
            EXPECT_EQ(TCourseSearchPlanMX::GetUsedPax(reference), used);
            EXPECT_EQ(TCourseSearchPlanMX::GetWaitinglistPax(reference), waiting);
        }
    }
    EXPECT_LT(TCourseSearchPlanMX::GetAvailablePax(product, course), 0);
}

TEST_F(TCourseSearchPlanTest, TheWeekPlanHoldsTheCoursesAndTheirAttendees)
{
    const int course = Reference(QStringLiteral("Sejlklubben"));
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TCourseSearchPlanMX plan;
    plan.SetArrivalDate(double(today) + 7);
    plan.SetDepartureDate(double(today) + 21);
    ASSERT_TRUE(plan.RefreshData(nullptr, {})) << plan.LastError().toStdString();
    EXPECT_TRUE(References(plan.MasterDataset()).contains(course));
    ASSERT_NE(plan.DetailDataset(), nullptr);

    // The attendees: the guest rows of sub reservations of a course, arriving in the period.
    const TDbResultSet subs = Query(QStringLiteral("SELECT r.ReferenceNumber FROM Reservations r JOIN ReservationReservationXtab x ON "
                                                   "x.FK_ReferenceNumberSub = r.ReferenceNumber AND x.FK_ReferenceNumber <> "
                                                   "x.FK_ReferenceNumberSub WHERE r.GuestNumber > 0 AND r.ArrivalDate >= :F AND "
                                                   "r.ArrivalDate <= :T ORDER BY r.ReferenceNumber"),
                                    {{QStringLiteral("F"), ReservationSQL::Date8(double(today) + 7)},
                                     {QStringLiteral("T"), ReservationSQL::Date8(double(today) + 21)}});
    QList<int> expected;
    for (int row = 0; row < subs.Rows.size(); ++row)
        expected << subs.Value(row, 0).AsInteger();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(References(plan.DetailDataset()), expected);

    // A period without courses empties both.
    plan.SetArrivalDate(double(today) - 60);
    plan.SetDepartureDate(double(today) - 50);
    ASSERT_TRUE(plan.RefreshData());
    EXPECT_TRUE(plan.MasterDataset()->IsEmpty());
    EXPECT_TRUE(plan.DetailDataset()->IsEmpty());
    EXPECT_TRUE(plan.ValidateData());
    EXPECT_TRUE(plan.ApplyData());
}

TEST_F(TCourseSearchPlanTest, AFailingSelectAnswersFalseWithItsMessage)
{
    TCourseSearchPlanMX plan;
    plan.ReservationStatusCSV = QStringLiteral("-1,0;DROP TABLE Reservations");
    EXPECT_FALSE(plan.RefreshData());
    EXPECT_FALSE(plan.LastError().isEmpty());
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM Reservations")), 0);

    plan.ReservationStatusCSV.clear();
    ASSERT_TRUE(plan.RefreshData()) << plan.LastError().toStdString();
    EXPECT_TRUE(plan.LastError().isEmpty());
}

}   // namespace
