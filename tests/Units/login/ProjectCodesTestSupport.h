#pragma once
// The project codes' fixture: the login unit's empty tables with three project codes, red
// "Always" valid any time, green "Early March" from the 1st to the 10th of the fixture's
// month, and blue "Never".
#include "tests/Units/login/LoginTablesTestSupport.h"

#include "Platform/gui/Graphics.h"
#include "Units/login/ProjectCodesMX.h"

class TProjectCodesTest : public TLoginTablesTest {
protected:
    static constexpr int Always = 1, FirstToTenth = 2, Never = 3;

    static TDateTime March(int ADay) { return EncodeDate(Year, Month, ADay); }

    void SetUp() override
    {
        TLoginTablesTest::SetUp();
        // Red, green and blue as the design writes colours ($00BBGGRR).
        Execute(QStringLiteral("INSERT INTO ProjectCodes (PK_ProjectCode, Name, Number, Color, Period, FromDate, ToDate) "
                               "VALUES (1, 'Always', 'A', %1, 0, NULL, NULL), (2, 'Early March', 'B', %2, 1, :F, :T), "
                               "(3, 'Never', 'C', %3, 2, NULL, NULL)")
                    .arg(clRed)
                    .arg(clLime)
                    .arg(clBlue),
                {{QStringLiteral("F"), March(1).Value()}, {QStringLiteral("T"), March(10).Value()}});
    }

    static QString Keys(TDataSet& ADataSet) { return ColumnValues(ADataSet, QStringLiteral("PK_ProjectCode")); }
};
