#pragma once
// What a benchmark of the engine without a window stands on: the units it needs started, a
// copy of a demo chain in the pool and the hotel set-up and system date read afresh from it.
// One object, so that every such benchmark starts the same way; a window's benchmark stands
// on TReportWindowBench, which starts the same way and signs in.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

namespace BenchSupport {

// The pool made a copy of the demo's file, and the hotel set-up and the system date read
// afresh from that copy, since a set-up read before belongs to another database.
inline void UseDemoCopy(TBenchmarkPool& APool, const TDemoFixture& AFixture)
{
    APool.ReplaceWithCopyOf(AFixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();
}

}   // namespace BenchSupport

class TEngineBench {
public:
    enum class TDemo { Small, Large };

    TEngineBench(UnitTable::TLayer ALayer, TDemo ADemo)
        : FUnits(ALayer), FFixture(ADemo == TDemo::Large ? TDemoFixture::Large() : TDemoFixture::Small())
    {
        BenchSupport::UseDemoCopy(FPool, FFixture);
    }
    TEngineBench(const TEngineBench&) = delete;
    TEngineBench& operator=(const TEngineBench&) = delete;

    const TDemoFixture& Fixture() const { return FFixture; }
    TBenchmarkPool& Pool() { return FPool; }
    // The copy opened read-only for a yardstick, with the hotel and the year of a year-long
    // report (BenchSupport::OpenReportDemo).
    BenchSupport::TReportDemo OpenDemo() { return BenchSupport::OpenReportDemo(FPool.FileName(), FFixture.Options().Today); }

private:
    UnitTable::TStartedUnits FUnits;
    const TDemoFixture FFixture;
    TBenchmarkPool FPool{[](TDbSession&) {}};
};
