#include "Units/data/StringResCL.h"

#include <gtest/gtest.h>

namespace {

enum class TTestResType { rtSingle, rtGroup, rtWalkIn, rtConference, rtMeeting, rtDayRoom, rtOther1, rtOther2, rtNone };

TEST(TStringResTest, EnumerationsAsCSV)
{
    using S = TReservationStatus;
    EXPECT_EQ(TStringRes::ReservationStatusToCSV({S::rsConfirmed, S::rsInhouse, S::rsNone}), QStringLiteral("0,5,9"));
    EXPECT_EQ(TStringRes::ReservationStatusToCSV({}), QString());
    EXPECT_EQ(TStringRes::ReservationTypeToCSV(Set<TTestResType>{TTestResType::rtNone, TTestResType::rtGroup}),
              QStringLiteral("1,8"));
    EXPECT_EQ(TStringRes::ReservationTypeToCSV(Set<TTestResType>{}), QString());
}

TEST(TStringResTest, SmokerTexts)
{
    EXPECT_EQ(TStringRes::SmokerToStr(TSmokerStatus::ssNotSmoker), QStringLiteral("No"));
    EXPECT_EQ(TStringRes::SmokerToStr(TSmokerStatus::ssUnknown), QStringLiteral("Unknown"));
    EXPECT_EQ(TStringRes::StrToSmoker(QStringLiteral("yES")), TSmokerStatus::ssSmoker);
    EXPECT_EQ(TStringRes::StrToSmoker(QStringLiteral("no")), TSmokerStatus::ssNotSmoker);
    EXPECT_EQ(TStringRes::StrToSmoker(QStringLiteral("maybe")), TSmokerStatus::ssUnknown);
}

TEST(TStringResTest, SplitReservationNumber)
{
    struct TCase {
        const char* ResNo;
        const char* Delimiter;
        bool Result;
        int Reference;
        int Guest;
    };
    const TCase cases[] = {
        {"1234-2", "-", true, 1234, 2},
        {"1234", "-", false, -999, -1},
        {"AB-2", "-", false, -999, 2},
        {"1234-x", "-", false, 1234, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ResNo);
        int reference = 0, guest = 0;
        EXPECT_EQ(TStringRes::SplitReservationNumber(QString::fromLatin1(c.ResNo), QString::fromLatin1(c.Delimiter),
                                                     reference, guest),
                  c.Result);
        EXPECT_EQ(reference, c.Reference);
        EXPECT_EQ(guest, c.Guest);
    }
}

}   // namespace
