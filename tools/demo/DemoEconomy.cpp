// The economy of a stay that is in house or gone: its folio, the night audit's postings of
// the nights that have passed (room, breakfast, dinner), halls and extras, and at check-out
// the payment of the balance and the receipt of the folio's lines. Every line is linked to
// the cash box it was posted at.
#include "tools/demo/DemoBooking.h"

#include <cmath>

namespace demo {

// One posting: the shown line on its own account and the guest-ledger line against it.
int TBookingWriter::Post(int folio, const TBooking& b, int ware, int pieces, double price, int payment, TDateTime at, int user,
                         double vat, int adults, int bill, QList<int>& shown)
{
    const TDemoHotel& h = *b.Hotel;
    const int global = ++c.LastGlobalTransaction;
    const QDate day = QDateFromDateTime(at);
    const bool isPayment = payment != ptNotDefined;
    const QString text = WareNames.at(ware);
    const auto line = [&](int account, bool debit, bool onBill) {
        const int number = ++c.LastTransaction;
        Postings.Row({number, global, global, folio, h.CustomerNumber, 0, account, ware,
                      isPayment ? Null : TDbValue(b.Product), debit, payment, pieces, price, c.Money(vat), onBill,
                      false, text, at, DateTimeFromQDate(day), at, user, h.Reception, HomeCountry,
                      adults, 0, bill ? TDbValue(bill) : Null, false, payment == ptCreditCard});
        // The cash box the line was posted at: the night audit's, or the reception's.
        PostingDesks.Row({number, user == c.SystemUser ? h.NightAuditCashBox : h.CashBox});
        return number;
    };
    // A sale credits its revenue account and debits the guest ledger; a payment debits
    // its payment account and credits the guest ledger.
    shown << line(WareAccounts.at(ware), isPayment, true);
    line(c.Codes.AccountDebtor, !isPayment, false);
    return global;
}

void TBookingWriter::WriteEconomy(const TBooking& b, int guestAddress)
{
    TDemoHotel& h = *b.Hotel;
    const int folio = ++c.LastFolio;
    const bool gone = b.Status == rsOutOfHouse;
    const int bill = gone ? ++h.BillSeries : 0;
    Folios.Row({folio, b.Reference, 0, h.CustomerNumber, guestAddress, !gone});
    QList<int> shown;
    double balance = 0;
    const auto post = [&](int ware, int pieces, double price, TDateTime at, int user, double vat, int adults) {
        Post(folio, b, ware, pieces, price, ptNotDefined, at, user, vat, adults, bill, shown);
        balance += pieces * price;
    };
    // A package's add-on of the arrival or departure day, as the room line's price holds it.
    const auto postAddOn = [&](const TLine& line, bool arrival, TDateTime at, int user) {
        const double perAdult = StayAddOn(c, b.Product, arrival, 1);
        if (perAdult > 0 && line.Adults > 0)
            post(StayAddOnWare(c, arrival), line.Adults, perAdult, at, user, 25, line.Adults);
    };
    // The night audit posts each night that has passed; a day room is charged at once.
    const QDate end = std::min(b.Departure, c.Today);
    const bool breakfast = b.Product != c.Codes.ProductRoomOnly && b.Product != c.Codes.ProductDayRoom
                           && b.Product != c.Codes.ProductDayMeeting;
    const bool dinner = b.Product == c.Codes.ProductHalfBoard || b.Product == c.Codes.ProductWeekend;
    if (b.Kind == rtDayRoom)
        for (const TLine& line : b.Lines)
            post(c.Codes.WareRoom, 1, line.FirstPrice, TDemoContext::At(b.Arrival, 17), c.SystemUser, 12, line.Adults);
    for (QDate night = b.Arrival; night < end; night = night.addDays(1)) {
        const TDateTime at = TDemoContext::At(night, 23, 45);
        for (const TLine& line : b.Lines) {
            const double day = DayPrice(c, h, line.Type, b.Product, night, line.Adults, line.Children);
            const double meals = (breakfast ? 150 : 0) + (dinner ? 375 : 0);
            post(c.Codes.WareRoom, 1, day - meals * line.Adults, at, c.SystemUser, 12, line.Adults);
            if (breakfast)
                post(c.Codes.WareBreakfast, line.Adults, 150, at, c.SystemUser, 25, line.Adults);
            if (dinner)
                post(c.Codes.WareDinner, line.Adults, 375, at, c.SystemUser, 25, line.Adults);
            if (night == b.Arrival)
                postAddOn(line, true, at, c.SystemUser);
        }
    }
    // The halls of a conference or meeting, day by day.
    const int receptionist = h.Receptionists[c.Random.Below(int(h.Receptionists.size()))];
    if (b.Hall >= 0) {
        const TDemoHall& hall = h.Halls[b.Hall];
        const double hire = hall.Pax >= 100 ? 9500 : hall.Pax >= 40 ? 4500 : 2500;
        for (int d = 0; d < std::max(1, b.Nights()) && b.Arrival.addDays(d) <= c.Today; ++d)
            post(c.Codes.WareHall, 1, hire, TDemoContext::At(b.Arrival.addDays(d), 16), receptionist, 25, b.Attendees);
    }
    // Now and then something from the minibar, the restaurant or the car park.
    if (b.Nights() > 0 && b.Arrival < end && c.Random.Chance(0.35)) {
        const QDate day = b.Arrival.addDays(c.Random.Below(int(b.Arrival.daysTo(end))));
        const int pick = c.Random.Below(3);
        const int ware = pick == 0 ? c.Codes.WareMinibar : pick == 1 ? c.Codes.WareRestaurant : c.Codes.WareParking;
        const int pieces = pick == 0 ? c.Random.Range(1, 4) : 1;
        const double price = pick == 0 ? 45 : pick == 1 ? c.Random.Range(18, 90) * 10 : 150;
        post(ware, pieces, price, TDemoContext::At(day, 20, 10), receptionist, 25, 0);
    }
    if (!gone)
        return;

    // Check-out: the departure day's add-on is charged, the balance is paid and a receipt is
    // printed for the folio's lines.
    const TDateTime at = TDemoContext::At(b.Departure, b.Kind == rtMeeting || b.Kind == rtDayRoom ? 17 : 10, 30);
    if (b.Nights() > 0)
        for (const TLine& line : b.Lines)
            postAddOn(line, false, at, receptionist);
    const int payment = b.PaymentWare == c.Codes.WareInvoice ? ptLedger : b.PaymentWare == c.Codes.WareCash ? ptCash : ptCreditCard;
    Post(folio, b, b.PaymentWare, 1, balance, payment, at, receptionist, 0, 0, bill, shown);
    const int receipt = ++c.LastReceipt;
    Receipts.Row({receipt, bill, bill, payment == ptLedger ? TDbValue(++h.InvoiceSeries) : Null, 1, at, h.CustomerNumber,
                  h.Reception, receptionist, HomeCountry, false, false});
    for (const int line : shown)
        ReceiptLines.Row({receipt, line});
}

}   // namespace demo
