// What the posting manager books with beyond the catalogue: the deposit accounts of the plan
// and its difference account (where a posting that does not balance gets its counter-line),
// the payment wares of check-in, wanted and received deposits, tips and bonus points, the
// cancellation fee (sort number 1 of the fee group) and the card fee (sort number 6), whose
// failed postings the cashier may retry.
#include "tools/demo/DemoInternal.h"

#include "Units/foundation/EconomyTL.h"

#include <algorithm>

namespace demo {

namespace {
// Groups of the codes and the catalogue: payments, cards and vouchers, fees.
constexpr int PaymentGroup = 10;
constexpr int FeeGroup = 13;
// The cancellation fee's and the card fee's places in the fee group.
constexpr int CancellationFeeSort = 1;
constexpr int CardFeeSort = 6;
}   // namespace

void WriteChargeWares(TDemoContext& c)
{
    WriteAccounts(c, {
        {2110, "Wanted deposits", int(TAccountType::atWantedDeposit), 2, 0},
        {ReceivedDepositAccount, "Received deposits", int(TAccountType::atReceivedDeposit), 2, 0},
        {5040, "Deposits at check-in", int(TAccountType::atPayment), 2, 0},
        {5050, "Tips", int(TAccountType::atPayment), 2, 0},
        {5060, "Bonus points", int(TAccountType::atPayment), 2, 0},
        {1070, "Fee revenue", int(TAccountType::atWare), 1, 1},
        {7900, "Posting differences", int(TAccountType::atDiff), 2, 0},
    });

    TDemoInserter& wares = c.Writer.Table(
        QStringLiteral("Ware"),
        {"WareNumber", "WareName", "WareGroupNumber", "Price", "Payment", "SortNumber", "Arrangement", "ResultAccountNumber",
         "BalanceAccountNumber", "Units", "AllowZeroPrice", "Type", "NumberOfDecimals"});
    struct TWare {
        const char* Name;
        int Group;
        int Sort;
        int Price;
        TPaymentType Payment;
        int Account;
    };
    const TWare list[] = {
        {"Check-in deposit", PaymentGroup, 11, 0, TPaymentType::ptCheckInDeposit, 5040},
        {"Wanted deposit", PaymentGroup, 12, 0, TPaymentType::ptWantedDeposit, 2110},
        {"Received deposit", PaymentGroup, 13, 0, TPaymentType::ptReceivedDeposit, ReceivedDepositAccount},
        {"Tips", PaymentGroup, 14, 0, TPaymentType::ptTips, 5050},
        {"Bonus points", PaymentGroup, 15, 0, TPaymentType::ptBonus, 5060},
        {"Cancellation fee", FeeGroup, CancellationFeeSort, 0, TPaymentType::ptNotDefined, 1070},
        {"Card fee", FeeGroup, CardFeeSort, 15, TPaymentType::ptNotDefined, 1070},
    };
    int number = 0;
    for (const auto& [name, ware] : c.CatalogueWares)
        number = std::max(number, ware);
    for (const TWare& w : list) {
        c.CatalogueWares[QString::fromLatin1(w.Name)] = ++number;
        wares.Row({number, w.Name, w.Group, c.Money(w.Price), int(w.Payment), w.Sort, false, w.Account, c.Codes.AccountDebtor,
                   QStringLiteral("pcs"), w.Price == 0, 0, 2});
    }
}

}   // namespace demo
