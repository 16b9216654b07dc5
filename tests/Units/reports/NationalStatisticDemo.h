#pragma once
// The demo chain the statistics window's tests run on: the small demo with the national
// statistics codes, on the demo's default day, with the hostel association's hostel where a
// suite delivers to the association.
#include "tools/demo/DemoFixture.h"

#include <memory>

inline std::unique_ptr<TDemoFixture> NationalStatisticsDemo(bool AHostel = false)
{
    TDemoOptions options = TDemoOptions::Small();
    options.NationalStatistics = true;
    options.Hostel = AHostel;
    options.Today = TDemoFixture::DefaultToday();
    return std::make_unique<TDemoFixture>(options);
}
