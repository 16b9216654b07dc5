#pragma once
// The database's balance, price and deposit procedures of the economy, as the embedded
// engine runs them in place of the suite's server; PostingRoutines' start-up registers them.
// They compute, except CancelDepositOnReservation, which ends deposit to-dos.
//
// - BalanceEconomy (AHotelCustomerNumber; outputs): over the active shown lines of the hotel's
//   folios, signed as the folio view signs them, InhouseSaldo the balance of the folios of
//   in-house rows; DueDepSaldo the received deposits of rows not yet in house; WantedDepSaldo
//   the wanted deposits; DebtorAllSaldo the balance of every open folio; DebtorDepositSaldo
//   the received deposits of every folio. Deposits count positive.
//   BalanceEconomyExtGet (AHotelCustomerNumber, AType, a TBalanceFigure): one row per folio
//   and account behind that figure (FolioNumber, ReferenceNumber, GuestNumber, AccountNumber,
//   Balance), adding up to it; any other type raises.
//   BalanceEconomyGetAccountBalance (AHotelCustomerNumber, ADateStamp "yyyymmdd"; outputs
//   InhouseSaldo, DueDepSaldo, WantedDepSaldo): the first three over the lines dated up to
//   that day.
// - GetPriceByAccountGroup4Reservation (ReferenceNumber, GuestNumber, DiscountInc): one row
//   per account group (AccountGroupNumber, Price, Tax) of the guest row's stay, its TotalPrice
//   split by the stay packet into the wares' result accounts; Tax is the VAT within Price.
//   With DiscountInc the row's room discount rate (GetRoomDiscountRate) is taken off.
// - DepositCalc (ReferenceNumber, GuestNumber, NewStatus): one row per deposit to-do of the
//   guest row: FollowUpNumber, Date, DepositAmount, Received (the received deposits posted
//   for it) and Due (what is still to be received; 0 when NewStatus is cancelled or no-show).
// - CancelDepositOnReservation (ReferenceNumber, GuestNumber, InclDoneDeposit, UserIDNumber):
//   the guest row's open deposit to-dos (done ones too with InclDoneDeposit) become cancelled
//   deposits and their active wanted-deposit lines are deleted.
// - GetVatValueAndAccountnumbers (DayProduct, GetVatFromNumber, TypeNumber; outputs
//   WareNumber, VatValue): the ware and VAT percentage of the product GetVatFromNumber (a day
//   product) or, without DayProduct, of the first product of product type TypeNumber.
// - CityTaxGetAmount (AProductWareLinkNumber; outputs ACityTaxWareNumber, ACityTaxAmount):
//   the city-tax ware (Ware.CityTax) and its price times the adults of that product posting;
//   0 and 0 without one.

namespace BalanceProcedures {

// The figures of BalanceEconomy in the order of its outputs, as BalanceEconomyExtGet's AType.
enum class TBalanceFigure { bfInhouse = 1, bfDueDeposit, bfWantedDeposit, bfDebtorAll, bfDebtorDeposit };

void Register();

}   // namespace BalanceProcedures
