#pragma once
// Demo databases in a temporary folder that lives as long as the object: the small hotel
// that tests build for realistic data (one hotel of 12 rooms, two months, well under a
// second) and the large one of the benchmarks (one hotel of 300 rooms, 13 months).
#include "tools/demo/DemoDatabase.h"

#include <QTemporaryDir>
#include <memory>

class TDemoFixture {
public:
    // The system date of fixtures that are not given one, so that tests do not depend on
    // the day they run.
    static QDate DefaultToday() { return QDate(2025, 3, 14); }

    static TDemoFixture Small(const QDate& today = DefaultToday(), uint64_t seed = 1);
    static TDemoFixture Large(const QDate& today = DefaultToday(), uint64_t seed = 1);
    // Any size; options.Today, when invalid, becomes DefaultToday().
    explicit TDemoFixture(TDemoOptions options);

    const QString& FileName() const { return FFileName; }
    const TDemoResult& Result() const { return FResult; }
    const TDemoOptions& Options() const { return FOptions; }

private:
    std::unique_ptr<QTemporaryDir> FFolder;
    QString FFileName;
    TDemoOptions FOptions;
    TDemoResult FResult;
};
