#pragma once
// TCashboxTerminalXTabFX: the data class of table CashBoxTerminalXTab, the cash boxes linked
// to a terminal. Where the fiscal-printer rules apply, the login manager takes the signed-in
// terminal's cash box from these links.
#include "Units/tables/BaseCashBoxTerminalXTabFX.h"

class TCashboxTerminalXTabFX : public TBaseCashBoxTerminalXTabFX {
public:
    using TBaseCashBoxTerminalXTabFX::TBaseCashBoxTerminalXTabFX;

    // The links of one terminal to the cash boxes of one hotel that are not deleted, with the
    // cash box's number, name, amount and marking. The statement is built at once: the caller
    // sets FkTerminal (the terminal's number) and FK_CustomerHotel (the hotel's customer
    // number) and opens the client rows.
    void SelectWithCashboxInfo();
};
