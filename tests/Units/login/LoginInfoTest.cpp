// The signed-in identity's memory of the previous sign-in: which changes each property
// keeps in Old.
#include "tests/support/QStringPrinter.h"

#include "Units/login/PersonelTL.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginInfoTest, ConditionalPropertiesKeepTheLastRealValueThatASignOutReplaced)
{
    TLoginInfoClass info(true);
    ASSERT_NE(info.Old(), nullptr);
    EXPECT_EQ(info.Old()->Old(), nullptr);

    info.SetUserId(5);
    info.SetUserId(7);
    EXPECT_EQ(info.Old()->UserId(), 0);
    info.SetUserId(-1);
    EXPECT_EQ(info.Old()->UserId(), 7);
    info.SetUserId(9);
    EXPECT_EQ(info.Old()->UserId(), 7);

    info.SetDepartmentId(3);
    info.SetDepartmentId(-1);
    info.SetDepartmentId(-1);
    EXPECT_EQ(info.Old()->DepartmentId(), 3);

    // A cash desk is kept when another replaces it, not when a sign-out does.
    info.SetCashDeskId(3);
    info.SetCashDeskId(4);
    EXPECT_EQ(info.Old()->CashDeskId(), 3);
    info.SetCashDeskId(-1);
    EXPECT_EQ(info.Old()->CashDeskId(), 3);

    info.SetExpiresIn(10);
    info.SetExpiresIn(999);
    EXPECT_EQ(info.Old()->ExpiresIn(), 10);
    info.SetExpiresIn(999);
    EXPECT_EQ(info.Old()->ExpiresIn(), 10);

    info.SetExpires(TDateTime(45000.5));
    info.SetExpires(TDateTime(0));
    EXPECT_EQ(info.Old()->Expires().Value(), 45000.5);

    info.SetWareId(12);
    info.SetWareId(13);
    EXPECT_EQ(info.Old()->WareId(), 0);
    info.SetWareId(0);
    EXPECT_EQ(info.Old()->WareId(), 13);
    info.SetWareGrId(2);
    info.SetWareGrId(0);
    EXPECT_EQ(info.Old()->WareGrId(), 2);
}

TEST(LoginInfoTest, OtherPropertiesKeepTheValueBeforeTheirLastChange)
{
    TLoginInfoClass info(true);
    info.SetUserLogin(QStringLiteral("ANNA"));
    info.SetHotelNumber(2);
    info.SetHotelId(17);
    info.SetUserType(TUserType::utOrdinary);
    info.SetArea(TSelectorAreaFunctions::afExecReports);
    info.SetUserLogin(QString());
    info.SetHotelNumber(-1);
    info.SetHotelId(-1);
    info.SetUserType(TUserType::utNotDefined);
    info.SetArea(TSelectorAreaFunctions::afExecDummy);
    EXPECT_EQ(info.Old()->UserLogin(), QStringLiteral("ANNA"));
    EXPECT_EQ(info.Old()->HotelNumber(), 2);
    EXPECT_EQ(info.Old()->HotelId(), 17);
    EXPECT_EQ(info.Old()->UserType(), TUserType::utOrdinary);
    EXPECT_EQ(info.Old()->Area(), TSelectorAreaFunctions::afExecReports);
    info.SetUserLogin(QStringLiteral("BO"));
    EXPECT_EQ(info.Old()->UserLogin(), QString());

    info.AlignDepartmentId();
    info.SetDepartmentId(4);
    info.AlignDepartmentId();
    EXPECT_EQ(info.Old()->DepartmentId(), 4);

    // Plain fields and the Old instance itself copy nothing.
    info.ProjectID = 3;
    info.ProjectID = 4;
    EXPECT_EQ(info.Old()->ProjectID, 0);
    TLoginInfoClass* old = info.Old();
    old->SetUserLogin(QStringLiteral("X"));
    old->SetUserId(-1);
    EXPECT_EQ(old->UserLogin(), QStringLiteral("X"));
    EXPECT_STREQ(UserGroupNames[int(TUserGroup::ugPowerUser)], "Poweruser");
}

}   // namespace
