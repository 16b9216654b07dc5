// Draws of several threads and of a second process meet on one series: every number is
// handed out once, and none is skipped.
#include "tests/Units/numberseries/NumberSeriesTestSupport.h"
#include "Units/startup/UnitTable.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <set>
#include <thread>
#include <vector>

namespace {

// What the second process is told: the program folder with the connection file, and the
// file it writes its numbers to.
const char* const DrawFolderVariable = "VELKADO_TEST_DRAW_FOLDER";
const char* const DrawOutputVariable = "VELKADO_TEST_DRAW_OUTPUT";
constexpr int DrawsEach = 1000;
constexpr int Threads = 4;
constexpr int StartValue = 1000;

std::vector<int> DrawCustomers(int ACount)
{
    std::vector<int> numbers;
    numbers.reserve(std::size_t(ACount));
    for (int i = 0; i < ACount; ++i)
        numbers.push_back(TNumberSeriesTest::Draw(TIdentityType::idtCustomer));
    return numbers;
}

// The second process's part; the test below starts it, with the folder and output set.
TEST(NumberSeriesSecondProcess, DISABLED_Draws)
{
    const QString folder = qEnvironmentVariable(DrawFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by ThreadsAndAProcessDrawEveryNumberOnce only";
    UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
    TDbUserSys::SetSearchFolder(folder);
    QStringList numbers;
    for (const int n : DrawCustomers(DrawsEach))
        numbers << QString::number(n);
    UnitTable::StopUnits(UnitTable::TLayer::Data, UnitTable::TLayer::NumberSeries);
    WriteTextFile(qEnvironmentVariable(DrawOutputVariable), numbers.join(QLatin1Char('\n')));
}

TEST_F(TNumberSeriesTest, ThreadsAndAProcessDrawEveryNumberOnce)
{
    AddSeries(TIdentityType::idtCustomer, StartValue);
    const QString output = QDir(ProgramFolder).filePath(QStringLiteral("second-process.txt"));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(DrawFolderVariable), ProgramFolder);
    environment.insert(QString::fromLatin1(DrawOutputVariable), output);
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=NumberSeriesSecondProcess.DISABLED_Draws")});
    ASSERT_TRUE(second.waitForStarted());

    std::vector<std::vector<int>> drawn(Threads);
    std::vector<QString> failures(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            try {
                drawn[std::size_t(t)] = DrawCustomers(DrawsEach);
            } catch (const std::exception& e) {
                failures[std::size_t(t)] = ExceptionMessage(e);
            }
        });
    for (std::thread& t : threads)
        t.join();
    ASSERT_TRUE(second.waitForFinished(300000));
    ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    for (const QString& failure : failures)
        EXPECT_EQ(failure, QString());

    std::multiset<int> all;
    for (const auto& numbers : drawn)
        all.insert(numbers.begin(), numbers.end());
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), DrawsEach);
    for (const QString& line : lines)
        all.insert(line.toInt());
    const int total = (Threads + 1) * DrawsEach;
    ASSERT_EQ(int(all.size()), total);
    // Distinct and without gaps: exactly the numbers after the start value.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), std::size_t(total));
    EXPECT_EQ(*all.begin(), StartValue + 1);
    EXPECT_EQ(*all.rbegin(), StartValue + total);
    EXPECT_EQ(SeriesRows(TIdentityType::idtCustomer), QStringLiteral("-1:-1:%1").arg(StartValue + total));
}

}   // namespace
