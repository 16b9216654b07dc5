#pragma once
// The demo hotel of the reservation tests with a signed-in user, as the manager's locks,
// copies and arrival-time changes name the user who made them.
#include "tests/Units/reservations/ReservationsTestSupport.h"

#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"

class TReservationManagerTest : public TDemoHotelTest {
protected:
    // Signs the demo's first user in at the demo hotel, in the user's first department (the
    // login unit started); SignedIn is the user's number.
    void SignIn()
    {
        const TDemoUser& user = FDemo->Result().Staff.first();
        SignedIn = user.UserIDNumber;
        const int department = Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab "
                                                    "WHERE UserIDNumber = %1").arg(SignedIn));
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, user.UserIDCode, user.Password, department,
                                      DemoHotel, 0, false),
                  TLoginError::erNone);
    }

    int SignedIn = 0;
};
