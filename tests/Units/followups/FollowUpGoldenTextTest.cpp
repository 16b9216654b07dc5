// The statement texts of the main report selects, compared line by line with golden
// files that were read against the design of each select.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Units/followups/FollowUpFX.h"

#include <functional>

namespace {

using TFollowUpGoldenTextTest = TFollowUpsTest;
using TSortMode = TFollowUPFX::TSortMode;

// The built statement of the prepared data class.
QString StatementOf(const std::function<void(TFollowUPFX&)>& APrepare)
{
    TFollowUPFX fx(nullptr, nullptr);
    APrepare(fx);
    fx.CreateSQL();
    return fx.SQL().Text();
}

void ExpectGolden(const QString& AName, const QString& AText)
{
    ExpectGoldenText(QStringLiteral("followups/") + AName + QStringLiteral(".sql"), AText);
}

TEST_F(TFollowUpGoldenTextTest, ToDoListWithAndWithoutCleaningForEachOwnerChoice)
{
    const TDateTime from = EncodeDate(2025, 3, 1), to = EncodeDate(2025, 3, 31);
    const struct {
        const char* Name;
        TFollowUpTypeSet Types;
        TReportOwnerReservation Owners;
        TFollowUpShowState Show;
        bool Extended;
    } cases[] = {
        {"todo-included", {TFollowUpType::futReservation, TFollowUpType::futDeposit}, TReportOwnerReservation::rorIncluded,
         TFollowUpShowState::fussDate, true},
        {"todo-cleaning-included", {TFollowUpType::futCleaning}, TReportOwnerReservation::rorIncluded,
         TFollowUpShowState::fussUntil, false},
        {"todo-excluded", {TFollowUpType::futReservation}, TReportOwnerReservation::rorExcluded, TFollowUpShowState::fussAll, false},
        {"todo-cleaning-only", {TFollowUpType::futCleaning, TFollowUpType::futReservation}, TReportOwnerReservation::rorOnly,
         TFollowUpShowState::fussDate, false},
    };
    for (const auto& c : cases)
        ExpectGolden(QLatin1String(c.Name), StatementOf([&](TFollowUPFX& fx) {
                         fx.SelectTodoReports(false, {TReservationType::rtSingle, TReservationType::rtGroup}, c.Show, from, to, c.Types,
                                              {TFollowUpState::fusNew, TFollowUpState::fusChanged}, QStringLiteral("1,2"),
                                              TSortMode::smDate, TYesNo::ynNo, QStringLiteral("101,102"), QString(), c.Owners,
                                              QStringLiteral("0,1"), QStringLiteral("2"), c.Extended, c.Extended, false, c.Extended);
                     }));
}

TEST_F(TFollowUpGoldenTextTest, ToDoListOfAUserDueUntilADateWithoutTypes)
{
    ExpectGolden(QStringLiteral("byrecord-until-no-types"), StatementOf([](TFollowUPFX& fx) {
                     fx.SelectByRecord(2, {}, TFollowUpState::fusNew, TFollowUpShowState::fussUntil, EncodeDate(2025, 3, 14), true,
                                       false, false, QStringLiteral("Date"), 1, TCentralOfficeType::cotMPMS,
                                       {TReservationType::rtGroup}, false);
                 }));
}

TEST_F(TFollowUpGoldenTextTest, CleaningMastersOfRooms)
{
    ExpectGolden(QStringLiteral("cleaning-masters"), StatementOf([](TFollowUPFX& fx) {
                     fx.SelectSelectFieldsMaster(QStringLiteral("3,4"), 7, EncodeDate(2025, 3, 14), TDateSearchMode::dsmUntil);
                 }));
}

}   // namespace
