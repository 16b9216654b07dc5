#include "Units/foundation/CurrentModuleCL.h"

#include <gtest/gtest.h>

TEST(CurrentModuleCLTest, ThisProgramIsTheReportsModule)
{
    EXPECT_EQ(TCurrentModuleCL::ProgramPart(), TProgramPart::ppReports);
}

TEST(CurrentModuleCLTest, ProgramPartOrdinalsAreFixed)
{
    struct Case {
        TProgramPart Part;
        int Ordinal;
    };
    const Case cases[] = {
        {TProgramPart::ppMarketing, 0},  {TProgramPart::ppReception, 1}, {TProgramPart::ppCashier, 2},
        {TProgramPart::ppHotelSetup, 4}, {TProgramPart::ppManagement, 5}, {TProgramPart::ppReports, 8},
        {TProgramPart::ppSelector, 10},  {TProgramPart::ppNightAudit, 12}, {TProgramPart::ppVelkadoMail, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ordinal);
        EXPECT_EQ(int(c.Part), c.Ordinal);
    }
}
