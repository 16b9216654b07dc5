// Access rights: the shared instance with one user's rows, the level of a function (full
// use without a row), the function names and area conversions, and the copy of a hotel
// user's rights.
#include "tests/Units/login/LoginTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/login/PersonelAccessFX.h"

namespace {

using enum TAccessLevel;

class TPersonelAccessTest : public TLoginTest {};

TEST_F(TPersonelAccessTest, ALoadedUserHasTheStoredLevelOrFullUse)
{
    TPersonelAccessFX* access = TPersonelAccessFX::Shared();
    try {
        access->HasAccess(5, TProgramPart::ppSelector);
        ADD_FAILURE() << "no exception before any rights were loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TPersonelAccessFX.HasAccess: No Access data is loaded for UserIDNumber; "
                                              "-1!\r\nDataset is closed!"));
    }
    // The demo's housekeeper may start the reports module and see only two report groups.
    const int housekeeper = 3;
    access->LoadAccessForUser(housekeeper);
    EXPECT_EQ(access->UserIDNumber(), housekeeper);
    EXPECT_EQ(access->HasAccess(int(TSelectorAreaFunctions::afExecReports), TProgramPart::ppSelector), alReadWrite);
    EXPECT_EQ(access->HasAccess(int(TSelectorAreaFunctions::afExecCashier), TProgramPart::ppSelector), alNoAccess);
    EXPECT_EQ(access->HasAccess(5, TSelectorAreaFunctions::afExecReports), alReadWrite);   // "House Keeping"
    EXPECT_EQ(access->HasAccess(8, TSelectorAreaFunctions::afExecReports), alNoAccess);    // "Financials"
    // The accountant sees reception functions read-only.
    access->LoadAccessForUser(5);
    EXPECT_EQ(access->HasAccess(3, TSelectorAreaFunctions::afExecBooking), alReadOnly);
    // No row at all: full use everywhere, the start of every module included.
    access->LoadAccessForUser(Expired);
    for (const TProgramPart part : {TProgramPart::ppSelector, TProgramPart::ppReports, TProgramPart::ppCashier})
        for (int function = 0; function < 9; ++function)
            EXPECT_EQ(access->HasAccess(function, part), alReadWrite);
    access->LoadAccessForUser(NoReports);
    EXPECT_EQ(access->HasAccess(int(TSelectorAreaFunctions::afExecReports), TProgramPart::ppSelector), alNoAccess);

    // Customer kinds ask their marketing function.
    Execute(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) "
                           "VALUES (%1, 0, 0, 2), (%1, 0, 1, 0)").arg(Expired));
    access->LoadAccessForUser(Expired);
    EXPECT_EQ(TPersonelAccessFX::CheckAccessCustomerForm(TChosenType::ctGuest), alNoAccess);
    EXPECT_EQ(TPersonelAccessFX::CheckAccessCustomerForm(TChosenType::ctContactPerson), alReadOnly);
    EXPECT_EQ(TPersonelAccessFX::CheckAccessCustomerForm(TChosenType::ctAgent), alReadWrite);
}

TEST_F(TPersonelAccessTest, TheSameUserIsReadOnceAnotherUserInBetweenReadsAgain)
{
    TPersonelAccessFX* access = TPersonelAccessFX::Shared();
    access->LoadAccessForUser(NoReports);
    Execute(QStringLiteral("UPDATE PersonelAccess SET Access = 0 WHERE UserIdNumber = %1").arg(NoReports));
    access->LoadAccessForUser(NoReports);
    EXPECT_EQ(access->HasAccess(5, TProgramPart::ppSelector), alNoAccess) << "the rows already read";
    access->LoadAccessForUser(Expired);
    access->LoadAccessForUser(NoReports);
    EXPECT_EQ(access->HasAccess(5, TProgramPart::ppSelector), alReadOnly);
}

TEST_F(TPersonelAccessTest, FunctionNamesAndAreaConversions)
{
    EXPECT_EQ(TPersonelAccessFX::GetAreaFunctionName(15, TProgramPart::ppReports), QStringLiteral("Fire warning"));
    EXPECT_EQ(TPersonelAccessFX::GetAreaFunctionName(5, TProgramPart::ppSelector), QStringLiteral("Execute Reports"));
    EXPECT_EQ(TPersonelAccessFX::GetAreaFunctionName(45, TProgramPart::ppReception), QStringLiteral("Allow ware overbooking"));
    EXPECT_EQ(TPersonelAccessFX::GetAreaFunctionName(46, TProgramPart::ppReception), QString());
    EXPECT_EQ(TPersonelAccessFX::GetAreaFunctionName(-1, TProgramPart::ppReports), QString());
    EXPECT_EQ(TPersonelAccessFX::GetAreaFunctionName(0, TProgramPart::ppImport), QString());
    EXPECT_EQ(SelectorAreaModuleName(TSelectorAreaFunctions::afExecNewVersion), QStringLiteral("WEBUpdate"));

    using P = TProgramPart;
    using A = TSelectorAreaFunctions;
    const std::pair<A, P> pairs[] = {{A::afExecBooking, P::ppReception},   {A::afExecCashier, P::ppCashier},
                                     {A::afExecMarketing, P::ppMarketing}, {A::afExecManagement, P::ppManagement},
                                     {A::afExecHotelSetUp, P::ppHotelSetup}, {A::afExecReports, P::ppReports},
                                     {A::afExecNightAudit, P::ppNightAudit}, {A::afExecNewVersion, P::ppWebUpdate},
                                     {A::afExecDummy, P::ppAll}};
    for (const auto& [area, part] : pairs) {
        EXPECT_EQ(TPersonelAccessFX::SelectorAreaToProgramPart(area), part);
        EXPECT_EQ(TPersonelAccessFX::ProgramPartToSelectorArea(part), area);
    }
    EXPECT_EQ(TPersonelAccessFX::ProgramPartToSelectorArea(P::ppImport), A::afExecDummy);
    EXPECT_EQ(TPersonelAccessFX::ProgramPartToSelectorArea(P::ppNightAuditStub), A::afExecDummy);
}

TEST_F(TPersonelAccessTest, TheHighestFunctionNumberOfAUserInAPart)
{
    TPersonelAccessFX fx;
    fx.SelectMaxAreaFunctionNumber(TProgramPart::ppReports, 3);
    fx.Open();
    EXPECT_EQ(fx.GetAsInteger(QStringLiteral("MaxAreaNumber")), 18);
    fx.Close();
    fx.SelectMaxAreaFunctionNumber(TProgramPart::ppReports, Expired);
    fx.Open();
    EXPECT_TRUE(fx.IsNull(QStringLiteral("MaxAreaNumber")));
}

TEST_F(TPersonelAccessTest, CopyDefaultGivesAUserTheRightsOfTheHotelUser)
{
    const QString rights = QStringLiteral("SELECT AreaNumber, AreaFunctionNumber, Access FROM PersonelAccess "
                                          "WHERE UserIdNumber = %1 ORDER BY 1, 2");
    // The hotel user of hotel 1 gets a right of its own to copy.
    Execute(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) "
                           "VALUES (%1, 8, 15, 0)")
                .arg(HotelUser1));
    const auto copy = [&](int AId, int AHotelId) {
        TDbState* state = TXState::Get(QStringLiteral("CopyDefaultTest"), nullptr, true);
        const bool result = TPersonelAccessFX::CopyDefault(state, AId, AHotelId);
        TXState::Drop(state, true);
        return result;
    };
    EXPECT_FALSE(copy(NoReports, 0));
    EXPECT_FALSE(copy(0, Hotel1));
    EXPECT_EQ(CommittedRows(rights.arg(NoReports)), QStringLiteral("10:5:2"));

    EXPECT_TRUE(copy(NoReports, Hotel1));
    EXPECT_EQ(CommittedRows(rights.arg(NoReports)), CommittedRows(rights.arg(HotelUser1)));
    EXPECT_EQ(CommittedRows(rights.arg(NoReports)), QStringLiteral("8:15:0"));
    // A hotel without an active hotel user leaves the user with no rows: full use.
    Execute(QStringLiteral("UPDATE Personel SET ActivePerson = 0 WHERE UserTypeNumber = 7"));
    EXPECT_TRUE(copy(NoReports, Hotel2));
    EXPECT_EQ(CommittedRows(rights.arg(NoReports)), QString());
}

}   // namespace
