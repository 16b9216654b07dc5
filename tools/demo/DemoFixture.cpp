#include "tools/demo/DemoFixture.h"

#include <stdexcept>

TDemoFixture TDemoFixture::Small(const QDate& today, uint64_t seed)
{
    TDemoOptions options = TDemoOptions::Small();
    options.Today = today;
    options.Seed = seed;
    return TDemoFixture(options);
}

TDemoFixture TDemoFixture::Large(const QDate& today, uint64_t seed)
{
    TDemoOptions options = TDemoOptions::Large();
    options.Today = today;
    options.Seed = seed;
    return TDemoFixture(options);
}

TDemoFixture::TDemoFixture(TDemoOptions options)
    : FFolder(std::make_unique<QTemporaryDir>()), FOptions(std::move(options))
{
    if (!FFolder->isValid())
        throw std::runtime_error("No temporary folder for the demo database: " + FFolder->errorString().toStdString());
    if (!FOptions.Today.isValid())
        FOptions.Today = DefaultToday();
    FFileName = FFolder->filePath(QStringLiteral("VelkadoDemo.db"));
    FResult = TDemoDatabase::Create(FFileName, FOptions);
}
