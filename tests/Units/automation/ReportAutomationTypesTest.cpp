// The job types: spot members' ordinals and display names, the report-kind sets, the sets as
// IN-list text, and the names following a change of the interface language.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/TranslationTL.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

using RK = TReportAutomationReportType;
using DT = TReportAutomationDateType;

class ReportAutomationTypesTest : public ::testing::Test {
protected:
    // Started afresh: another fixture may have started the translations again since.
    void SetUp() override
    {
        ReportAutomationTL::TUnitController::Finalization();
        ReportAutomationTL::TUnitController::Initialization();
    }
    void TearDown() override
    {
        TResourceStrings::Reset();
        TRessourceHandlerList::ChangeLanguage();
    }
};

TEST_F(ReportAutomationTypesTest, MembersHaveTheirStoredOrdinalsAndNames)
{
    EXPECT_EQ(ReportAutomationReportTypeCount, 101u);
    EXPECT_EQ(ReportAutomationDateTypeCount, 47u);
    const struct {
        int Ordinal;
        int Member;
        QString Name;
    } reportKinds[] = {
        {0, int(RK::rartDebtor), QStringLiteral("Debtor")},
        {1, int(RK::rartDebtorOwnerBalance), QStringLiteral("Owner balance")},
        {17, int(RK::rartDepartureEarlyPayout), QStringLiteral("Departure Early Payout")},
        {47, int(RK::rartNationalStatistic), QStringLiteral("Statistic - Stat")},
        {69, int(RK::rartDKStatSubmit), QStringLiteral("DK Stat. auto")},
        {78, int(RK::rartMaintenanceLog), QStringLiteral("Maintenace log")},
        {100, int(RK::rartArrivalsGroups), QStringLiteral("Arrival - Group")},
    };
    for (const auto& k : reportKinds) {
        SCOPED_TRACE(k.Ordinal);
        EXPECT_EQ(k.Member, k.Ordinal);
        EXPECT_EQ(ReportAutomationReportTypeNames[std::size_t(k.Ordinal)], k.Name);
    }
    const struct {
        int Ordinal;
        DT Member;
        QString Name;
    } dateTypes[] = {
        {39, DT::radtNext730, QStringLiteral("Next 730 days")}, {40, DT::radtPre60, QStringLiteral("Previous 60 days")},
        {41, DT::radtNext60, QStringLiteral("Next 60 days")},   {42, DT::radtPre8, QStringLiteral("Previous 8 days")},
        {43, DT::radtNext8, QStringLiteral("Next 8 days")},     {44, DT::radtPre14, QStringLiteral("Previous 14 days")},
        {45, DT::radtNext14, QStringLiteral("Next 14 days")},   {46, DT::radtCustom, QStringLiteral("Custom")},
    };
    for (const auto& d : dateTypes) {
        SCOPED_TRACE(d.Ordinal);
        EXPECT_EQ(int(d.Member), d.Ordinal);
        EXPECT_EQ(ReportAutomationDateTypeNames[std::size_t(d.Ordinal)], d.Name);
    }
    EXPECT_EQ(int(TReportAutomationMailType::ramtRTF), 3);
    EXPECT_EQ(ReportAutomationMailTypeNames[3], QStringLiteral("RFT"));
    EXPECT_EQ(ReportAutomationMailTypeNames[7], QStringLiteral("Xlsx Data File"));
    EXPECT_EQ(int(TReportAutomationExportType::raetFTP), 4);
    EXPECT_EQ(ReportAutomationExportTypeNames[4], QStringLiteral("FTP"));
    EXPECT_EQ(int(TReportAutomationRecurringType::rarptFirewarningList), 3);
    EXPECT_EQ(ReportAutomationRecurringTypeNames[3], QStringLiteral("Fire warning"));
    EXPECT_EQ(ReportAutomationKindNames[0], QStringLiteral("Digital Report"));
    EXPECT_EQ(ReportAutomationKindNames[1], QStringLiteral("Digital Export"));
    // Every member has a name.
    for (const QString& name : ReportAutomationReportTypeNames)
        EXPECT_FALSE(name.isEmpty());
    for (const QString& name : ReportAutomationDateTypeNames)
        EXPECT_FALSE(name.isEmpty());
}

TEST_F(ReportAutomationTypesTest, TheReportKindSetsHoldTheirKinds)
{
    QList<int> reports;
    for (const auto& [low, high] : QList<std::pair<int, int>>{{6, 16}, {18, 31}, {33, 33}, {35, 48}, {56, 59}, {69, 69}, {72, 73},
                                                            {75, 79}, {83, 86}, {88, 90}, {92, 92}, {95, 100}})
        for (int i = low; i <= high; ++i)
            reports << i;
    QList<int> inSet;
    for (RK kind : ReportsModuleReportTypes)
        inSet << int(kind);
    EXPECT_EQ(inSet, reports);
    EXPECT_EQ(ReportsModuleReportTypes.Count(), 66u);

    const struct {
        const char* Name;
        const TReportAutomationReportTypeSet& Set;
        QString Ordinals;
    } sets[] = {
        {"cashier", CashierReportTypes, QStringLiteral("0,1,32,51,52,53,62,63,66,91")},
        {"marketing", MarketingReportTypes, QStringLiteral("2,3,65,70,71")},
        {"management", ManagementReportTypes, QStringLiteral("4,5,34")},
        {"data exports", DigitalExportReportTypes, QStringLiteral("49,50,54,55,60,61,64,67,68,74,80,81,82,87,93,94")},
        {"spreadsheet data", XLSDataReportTypes, QStringLiteral("4,75,84,85,88,89")},
        {"second period", SecondPeriodReportTypes, QStringLiteral("23,84,92")},
        {"today only", TodayOnlyReportTypes, QStringLiteral("0,1")},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.Name);
        EXPECT_EQ(ReportTypeSetToCSV(s.Set), s.Ordinals);
        EXPECT_FALSE(s.Set.Contains(RK::rartDepartureEarlyPayout));
    }
    EXPECT_FALSE(ReportsModuleReportTypes.Contains(RK::rartDepartureEarlyPayout));
    // The program parts and the data exports together hold every kind but the early payout.
    const TReportAutomationReportTypeSet parts =
        CashierReportTypes + MarketingReportTypes + ManagementReportTypes + ReportsModuleReportTypes + DigitalExportReportTypes;
    EXPECT_EQ(parts.Count(), ReportAutomationReportTypeCount - 1);
}

TEST_F(ReportAutomationTypesTest, SetsAsInListText)
{
    EXPECT_EQ(ReportTypeSetToCSV({RK::rartArrivalsGroups, RK::rartDebtor, RK::rartAllotment}), QStringLiteral("0,5,100"));
    EXPECT_EQ(ReportTypeSetToCSV({}), QString());
    EXPECT_EQ(RecurringTypeSetToCSV({TReportAutomationRecurringType::rarptSecurity, TReportAutomationRecurringType::rarptPattern}),
              QStringLiteral("0,4"));
}

TEST_F(ReportAutomationTypesTest, TheNamesFollowTheInterfaceLanguage)
{
    TResourceStrings::AddTexts(QStringLiteral("DA"), {{QStringLiteral("ReportAutomationReportTypeNames.1"), QStringLiteral("Ejersaldo")},
                                                      {QStringLiteral("ReportAutomationKindNames.1"), QStringLiteral("Digital eksport")}});
    ASSERT_TRUE(TResourceStrings::SetLanguage(QStringLiteral("DA")));
    TRessourceHandlerList::ChangeLanguage();
    EXPECT_EQ(ReportAutomationReportTypeNames[1], QStringLiteral("Ejersaldo"));
    EXPECT_EQ(ReportAutomationKindNames[1], QStringLiteral("Digital eksport"));
    // A text the language lacks stays English.
    EXPECT_EQ(ReportAutomationReportTypeNames[0], QStringLiteral("Debtor"));
}

}   // namespace
