#pragma once
// What a report window's benchmark stands on: an offscreen application, the units a window
// needs, a copy of the large demo chain with the hotel set-up read afresh from it, and the
// demo's manager signed in before the reports' units start, since they read the signed-in
// user. One object, so that every such benchmark starts the same way.
#include "BenchSignIn.h"
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "EngineBench.h"

#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <QApplication>
#include <QByteArray>

class TReportWindowBench {
public:
    explicit TReportWindowBench(const char* AProgram)
        : FProgram(AProgram)
    {
    }
    TReportWindowBench(const TReportWindowBench&) = delete;
    TReportWindowBench& operator=(const TReportWindowBench&) = delete;

    const TDemoFixture& Fixture() const { return FFixture; }
    TBenchmarkPool& Pool() { return FPool; }
    // The copy opened read-only for a yardstick, with the hotel and the year of a year-long
    // report (BenchSupport::OpenReportDemo).
    BenchSupport::TReportDemo OpenDemo() { return BenchSupport::OpenReportDemo(FPool.FileName(), FFixture.Options().Today); }

private:
    // Runs before the application is made: Qt reads the platform when it starts.
    struct TOffscreen {
        TOffscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    };

    bool SignIn()
    {
        BenchSupport::UseDemoCopy(FPool, FFixture);
        SignInManager(FFixture, FPool.FileName());
        return true;
    }

    TOffscreen FOffscreen;
    QByteArray FProgram;
    int FArgc = 1;
    char* FArgv[2] = {FProgram.data(), nullptr};
    QApplication FApp{FArgc, FArgv};
    UnitTable::TStartedUnits FUnits{UnitTable::TLayer::Gui};
    const TDemoFixture FFixture = TDemoFixture::Large();
    TBenchmarkPool FPool{[](TDbSession&) {}};
    const bool FSignedIn = SignIn();
    UnitTable::TStartedUnits FReports{UnitTable::TLayer::Reports, UnitTable::TLayer::Reports};
};
