// TAvailabilityComponent::PopulateOccupancyPlan: one calculation by month laid out as a
// year plan, a row per day of the month and per summary line, a column per month.
#include "Units/availability/AvailabilityComponent.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/settings/HotelSetupTX.h"

#include <array>

namespace {

// The summary lines; grid row 31 + line type.
enum TPlanLine {
    plPlanValue = 1,
    plSold,
    plTotal,
    plOutOfOrder,
    plOutForService,
    plOccupied,
    plPercent,
    plTentative,
    plSoldMinusTentative,
    plPercentMinusTentative,
    plProvisional,
    plSoldMinusProvisional,
    plPercentMinusProvisional,
    plLineCount = plPercentMinusProvisional
};
constexpr int DayRows = 31;
constexpr int GridRows = DayRows + plLineCount;
constexpr int Months = 12;

const TResString SPlanSold{"SOccupancyPlanSold", "Sold"};
const TResString SPlanVacant{"SOccupancyPlanVacant", "Vacant"};
const TResString SPlanTotal{"SOccupancyPlanTotal", "Total"};
const TResString SPlanOutOfOrder{"SOccupancyPlanOutOfOrder", "Out-of-Order"};
const TResString SPlanOutForService{"SOccupancyPlanOutForService", "Out-for-Service"};
const TResString SPlanOccupied{"SOccupancyPlanOccupied", "Occupied"};
const TResString SPlanPercent{"SOccupancyPlanPercent", "Occupied %"};
const TResString SPlanTentative{"SOccupancyPlanTentative", "Tentative"};
const TResString SPlanSoldMinusTentative{"SOccupancyPlanSoldMinusTentative", "Sold - Tentative"};
const TResString SPlanPercentMinusTentative{"SOccupancyPlanPercentMinusTentative", "Occupied % - Tentative"};
const TResString SPlanProvisional{"SOccupancyPlanProvisional", "Provisional"};
const TResString SPlanSoldMinusProvisional{"SOccupancyPlanSoldMinusProvisional", "Sold - Provisional"};
const TResString SPlanPercentMinusProvisional{"SOccupancyPlanPercentMinusProvisional", "Occupied % - Provisional"};

QString Label(int ALine, bool ARooms)
{
    switch (ALine) {
    case plPlanValue: return TResourceStrings::Load(ARooms ? SPlanSold : SPlanVacant);
    case plSold: return TResourceStrings::Load(SPlanSold);
    case plTotal: return TResourceStrings::Load(SPlanTotal);
    case plOutOfOrder: return TResourceStrings::Load(SPlanOutOfOrder);
    case plOutForService: return TResourceStrings::Load(SPlanOutForService);
    case plOccupied: return TResourceStrings::Load(SPlanOccupied);
    case plPercent: return TResourceStrings::Load(SPlanPercent);
    case plTentative: return TResourceStrings::Load(SPlanTentative);
    case plSoldMinusTentative: return TResourceStrings::Load(SPlanSoldMinusTentative);
    case plPercentMinusTentative: return TResourceStrings::Load(SPlanPercentMinusTentative);
    case plProvisional: return TResourceStrings::Load(SPlanProvisional);
    case plSoldMinusProvisional: return TResourceStrings::Load(SPlanSoldMinusProvisional);
    default: return TResourceStrings::Load(SPlanPercentMinusProvisional);
    }
}

// Kept to four decimals, as the plan's currency fields hold them.
double FourDecimals(double AValue) { return Currency(AValue).ToDouble(); }

}   // namespace

void TAvailabilityComponent::PopulateOccupancyPlan(bool ARooms, bool AOccupied)
{
    TClientDataSet& plan = *FOccupancyPlan;
    if (plan.FieldDefs().Count() == 0) {
        plan.FieldDefs().Add(QStringLiteral("Day"), TFieldType::ftString, 30, true);
        plan.FieldDefs().Add(QStringLiteral("LineType"), TFieldType::ftInteger);
        plan.FieldDefs().Add(QStringLiteral("IsPercent"), TFieldType::ftBoolean);
        plan.FieldDefs().Add(QStringLiteral("LessThanToday"), TFieldType::ftInteger);
        for (int m = 1; m <= Months; ++m)
            plan.FieldDefs().Add(QStringLiteral("C%1").arg(m), TFieldType::ftInteger);
        plan.FieldDefs().Add(QStringLiteral("TotalUnits"), TFieldType::ftInteger);
        for (int m = 1; m <= Months; ++m)
            plan.FieldDefs().Add(QStringLiteral("P%1").arg(m), TFieldType::ftCurrency);
        plan.FieldDefs().Add(QStringLiteral("TotalPercent"), TFieldType::ftCurrency);
        plan.CreateDataSet();
    } else
        plan.EmptyDataSet();

    std::array<std::array<int, Months>, GridRows + 1> grid{};
    std::array<std::array<double, Months>, 3> percents{};   // lines 7, 10 and 13
    const bool outForService = THotelSetupTX::SettingBool(TSetting::hsOutForServiceEnabled, 0);
    const bool roomInRoom = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, FHotelCustomerNumber);
    const auto line = [&grid](int ALine, int AMonth) -> int& { return grid[std::size_t(DayRows + ALine)][std::size_t(AMonth - 1)]; };

    int planYear = 0;
    TVacantRoomsFX& fx = *FVacantRooms;
    if (fx.HasClient() && fx.Client()->Active()) {
        TBasicClient& rows = *fx.Client();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TDateTime date = fx.DateStamp();
            const int d = DayOf(date), m = MonthOf(date);
            planYear = YearOf(date);
            line(plOutOfOrder, m) += fx.OutOfOrder();
            if (outForService)
                line(plOutForService, m) += fx.OutForService();
            if (roomInRoom)
                line(plOccupied, m) += fx.Occupied();
            line(plSold, m) += fx.Sold();
            const int value = !ARooms ? fx.Vacant() : AOccupied ? fx.SoldAndOccupied() : fx.Sold();
            line(plPlanValue, m) += value;
            grid[std::size_t(d)][std::size_t(m - 1)] += value;
            line(plTentative, m) += fx.Tentative();
            line(plProvisional, m) += fx.Provisionals();
        }
    }
    TOccupancyPercentClient& percent = OccupancyPercent();
    for (percent.First(); !percent.Eof(); percent.Next()) {
        const int m = percent.Number();
        if (m < 1 || m > Months)
            continue;
        line(plTotal, m) = percent.TotalUnits();
        line(plSoldMinusTentative, m) = line(plPlanValue, m) - line(plTentative, m);
        line(plSoldMinusProvisional, m) = line(plPlanValue, m) - line(plProvisional, m);
        percents[0][std::size_t(m - 1)] = FourDecimals(percent.Percent());
        percents[1][std::size_t(m - 1)] = FourDecimals(percent.PercentMinusTentative());
        percents[2][std::size_t(m - 1)] = FourDecimals(percent.PercentMinusProvinsional());
        FOccupancyPercentFormula[std::size_t(m - 1)] = percent.Formula;
    }

    const auto hidden = [&](int ALine) {
        return ALine == plSold || (ALine == plOutForService && !outForService) || (ALine == plOccupied && !roomInRoom);
    };
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const int todayYear = YearOf(today), todayMonth = MonthOf(today), todayDay = DayOf(today);
    for (int row = 1; row <= GridRows; ++row) {
        const int lineType = row <= DayRows ? 0 : row - DayRows;
        if (lineType > 0 && hidden(lineType))
            continue;
        plan.Append();
        plan.FieldByName(QStringLiteral("LineType"))->SetAsInteger(lineType);
        if (lineType == 0) {
            plan.FieldByName(QStringLiteral("Day"))->SetAsString(QString::number(row));
            if (planYear < todayYear)
                plan.FieldByName(QStringLiteral("LessThanToday"))->SetAsInteger(12);
            else if (planYear == todayYear)
                plan.FieldByName(QStringLiteral("LessThanToday"))->SetAsInteger(row < todayDay ? todayMonth : todayMonth - 1);
        } else
            plan.FieldByName(QStringLiteral("Day"))->SetAsString(Label(lineType, ARooms));
        const int percentLine = lineType == plPercent ? 0 : lineType == plPercentMinusTentative ? 1
                              : lineType == plPercentMinusProvisional ? 2 : -1;
        plan.FieldByName(QStringLiteral("IsPercent"))->SetAsBoolean(percentLine >= 0);
        if (percentLine >= 0) {
            for (int m = 1; m <= Months; ++m)
                plan.FieldByName(QStringLiteral("P%1").arg(m))->SetAsCurrency(Currency(percents[std::size_t(percentLine)][std::size_t(m - 1)]));
            const Currency whole = percentLine == 0   ? percent.PercentWholePeriod
                                   : percentLine == 1 ? percent.PercentMinusTentativeWholePeriod
                                                      : percent.PercentMinusProvinsionalWholePeriod;
            plan.FieldByName(QStringLiteral("TotalPercent"))->SetAsCurrency(whole);
        } else {
            int total = 0;
            for (int m = 1; m <= Months; ++m) {
                const int count = grid[std::size_t(row)][std::size_t(m - 1)];
                if (count != 0)
                    plan.FieldByName(QStringLiteral("C%1").arg(m))->SetAsInteger(count);
                total += count;
            }
            plan.FieldByName(QStringLiteral("TotalUnits"))->SetAsInteger(total);
        }
        plan.Post();
    }
    plan.First();
}
