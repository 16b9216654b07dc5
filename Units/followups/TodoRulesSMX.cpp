#include "Units/followups/TodoRulesSMX.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// The settings of a rule, in the order of its block.
enum class TRuleSetting {
    Active,
    DepositType,
    Recalc,
    Status,
    StatusNew,
    Day,
    Amount,
    Procent,
    Text,
    ComparedTo,
    Type,
    DeleteOldTodo,
    MakeNewFollowup,
    HallTypeCSV,
    SegmentCSV,
    Count
};
constexpr int BlockSize = static_cast<int>(TRuleSetting::Count);
static_assert(static_cast<int>(TSetting::hsDeposit2Active) - static_cast<int>(TSetting::hsDeposit1Active) == BlockSize,
              "a rule is a block of fifteen settings");
static_assert(static_cast<int>(TSetting::hsDeposit10SegmentCSV) - static_cast<int>(TSetting::hsDeposit1Active) ==
                  TTodoRulesSMX::RuleCount * BlockSize - 1,
              "the ten rules follow each other");

TSetting RuleSetting(int ARule, TRuleSetting ASetting)
{
    return static_cast<TSetting>(static_cast<int>(TSetting::hsDeposit1Active) + (ARule - 1) * BlockSize +
                                 static_cast<int>(ASetting));
}

// The statuses a rule applies to: the comma text's items 0 (confirmed) to 4 (tentative).
TReservationStatusSet StatusSetOf(const QString& AText)
{
    TReservationStatusSet result;
    TStringList items;
    items.SetCommaText(AText);
    for (int i = 0; i < items.Count(); ++i) {
        const int status = StrToIntDef(items[i], -1);
        if (status >= static_cast<int>(TReservationStatus::rsConfirmed) && status <= static_cast<int>(TReservationStatus::rsTentative))
            result.Include(static_cast<TReservationStatus>(status));
    }
    return result;
}

}   // namespace

bool TTodoRulesSMX::GetTodoRuleSetting(int AIdx, bool& DepositType, bool& Active, bool& DeleteOldTodo, bool& MakeNewFollowup,
                                       bool& Procent, TFollowUpRuleType& Type_, TReservationStatusSet& StatusSet,
                                       TReservationStatus& StatusNew, QString& Text, int& Amount, int& ComparedTo, int& Day,
                                       QString& HallTypeCSV, QString& SegmentCSV)
{
    const int rule = AIdx >= 1 && AIdx <= RuleCount ? AIdx : RuleCount;
    const auto boolean = [rule](TRuleSetting s) { return THotelSetupTX::SettingBool(RuleSetting(rule, s), 0, {}); };
    const auto integer = [rule](TRuleSetting s) { return THotelSetupTX::SettingInt(RuleSetting(rule, s), 0); };
    const auto text = [rule](TRuleSetting s) { return THotelSetupTX::Setting(RuleSetting(rule, s), 0, {}); };
    DepositType = boolean(TRuleSetting::DepositType);
    Active = boolean(TRuleSetting::Active);
    DeleteOldTodo = boolean(TRuleSetting::DeleteOldTodo);
    MakeNewFollowup = boolean(TRuleSetting::MakeNewFollowup);
    Procent = boolean(TRuleSetting::Procent);
    Type_ = static_cast<TFollowUpRuleType>(integer(TRuleSetting::Type));
    StatusSet = StatusSetOf(text(TRuleSetting::Status));
    StatusNew = static_cast<TReservationStatus>(integer(TRuleSetting::StatusNew));
    Text = text(TRuleSetting::Text);
    Amount = integer(TRuleSetting::Amount);
    ComparedTo = integer(TRuleSetting::ComparedTo);
    Day = integer(TRuleSetting::Day);
    HallTypeCSV = text(TRuleSetting::HallTypeCSV);
    SegmentCSV = text(TRuleSetting::SegmentCSV);
    return true;
}
