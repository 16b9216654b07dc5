#include "Units/economy/BalanceProcedures.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/economy/PostingRoutines.h"
#include "Units/economy/PostingWriter.h"
#include "Units/economy/ProcedureSupport.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QMap>
#include <QStringList>
#include <cmath>

using namespace PostingRoutines;
using namespace ProcedureSupport;

namespace {

// The tables' ordinals of the deposit to-dos (the follow-ups' own enumerations lie above
// the economy): a to-do of the deposit kind, its open, done and cancelled-deposit states.
constexpr int FollowUpTypeDeposit = 15;
constexpr int FollowUpStateNone = 0, FollowUpStateNew = 1, FollowUpStateChanged = 2, FollowUpStateDone = 3;
constexpr int FollowUpStateCanceledDeposits = 4;

// The hotel's active shown lines (view v, folio f, guest row r) that meet the condition, and
// the line's amount as the folio view signs it; ASign -1 counts deposits positive.
struct THotelLines {
    QString Amount, FromWhere;
    TDbParams Params;
};

THotelLines HotelLines(int AHotel, const QString& ACondition, int ASign, const TDbValue& AUpTo)
{
    THotelLines lines{QStringLiteral("%1 * v.TotalPrice").arg(ASign), QString(), {{QStringLiteral("Hotel"), AHotel}}};
    QString upTo;
    if (!AUpTo.IsNull()) {
        upTo = QStringLiteral(" AND v.OriginalDate < :Next");
        lines.Params.Set(QStringLiteral("Next"), AUpTo);
    }
    lines.FromWhere = QStringLiteral("FROM TFolioTransactionsView v INNER JOIN Folios f ON f.FolioNumber = v.FolioNumber "
                                     "LEFT JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber "
                                     "WHERE f.HotelCustomerNumber = :Hotel AND v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0 AND %1%2")
                          .arg(ACondition, upTo);
    return lines;
}

Currency HotelSum(TDbSession& ASession, int AHotel, const QString& ACondition, int ASign, const TDbValue& AUpTo)
{
    const THotelLines lines = HotelLines(AHotel, ACondition, ASign, AUpTo);
    return FirstMoney(ASession, QStringLiteral("SELECT SUM(%1) %2").arg(lines.Amount, lines.FromWhere), lines.Params);
}

// The lines behind each figure of BalanceEconomy: their condition and sign.
struct TFigure {
    QString Condition;
    int Sign;
};

TFigure Figure(BalanceProcedures::TBalanceFigure AFigure)
{
    using F = BalanceProcedures::TBalanceFigure;
    const QString received = QStringLiteral("v.PaymentTypeNumber = %1").arg(int(TPaymentType::ptReceivedDeposit));
    switch (AFigure) {
    case F::bfInhouse: return {QStringLiteral("r.Status = %1").arg(int(TReservationStatus::rsInhouse)), 1};
    case F::bfDueDeposit: return {received + QStringLiteral(" AND r.Status < %1").arg(int(TReservationStatus::rsInhouse)), -1};
    case F::bfWantedDeposit: return {QStringLiteral("v.PaymentTypeNumber = %1").arg(int(TPaymentType::ptWantedDeposit)), -1};
    case F::bfDebtorAll: return {QStringLiteral("f.OpenFolio = 1"), 1};
    case F::bfDebtorDeposit: return {received, -1};
    }
    throw Exception(QStringLiteral("BalanceEconomyExtGet: %1 is no type of balance figure").arg(int(AFigure)));
}

Currency FigureSum(TDbSession& ASession, int AHotel, BalanceProcedures::TBalanceFigure AFigure, const TDbValue& AUpTo)
{
    const TFigure f = Figure(AFigure);
    return HotelSum(ASession, AHotel, f.Condition, f.Sign, AUpTo);
}

struct TBalances {
    Currency Inhouse, DueDeposit, WantedDeposit, DebtorAll, DebtorDeposit;
};

TBalances Balances(TDbSession& ASession, int AHotel, const TDbValue& AUpTo)
{
    using F = BalanceProcedures::TBalanceFigure;
    TBalances b;
    b.Inhouse = FigureSum(ASession, AHotel, F::bfInhouse, AUpTo);
    b.DueDeposit = FigureSum(ASession, AHotel, F::bfDueDeposit, AUpTo);
    b.WantedDeposit = FigureSum(ASession, AHotel, F::bfWantedDeposit, AUpTo);
    b.DebtorAll = FigureSum(ASession, AHotel, F::bfDebtorAll, AUpTo);
    b.DebtorDeposit = FigureSum(ASession, AHotel, F::bfDebtorDeposit, AUpTo);
    return b;
}

// One row per folio and account behind the figure of that type, with its balance; the rows
// add up to the figure.
void BalanceEconomyExtGet(TDbCallContext& ACall)
{
    const int type = IntegerOf(ACall.Param(QStringLiteral("AType")));
    using F = BalanceProcedures::TBalanceFigure;
    if (type < int(F::bfInhouse) || type > int(F::bfDebtorDeposit))
        throw Exception(QStringLiteral("BalanceEconomyExtGet: %1 is no type of balance figure").arg(type));
    const TFigure f = Figure(F(type));
    const THotelLines lines = HotelLines(IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber"))), f.Condition, f.Sign, TDbValue::Null());
    ACall.SetResult(ACall.Session().Query(QStringLiteral("SELECT v.FolioNumber, f.ReferenceNumber, f.GuestNumber, v.AccountNumber, SUM(%1) AS Balance "
                                                         "%2 GROUP BY v.FolioNumber, f.ReferenceNumber, f.GuestNumber, v.AccountNumber "
                                                         "ORDER BY v.FolioNumber, v.AccountNumber")
                                              .arg(lines.Amount, lines.FromWhere),
                                          lines.Params));
}

void BalanceEconomy(TDbCallContext& ACall)
{
    const TBalances b = Balances(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber"))), TDbValue::Null());
    ACall.SetOutput(QStringLiteral("InhouseSaldo"), TDbValue(b.Inhouse));
    ACall.SetOutput(QStringLiteral("DueDepSaldo"), TDbValue(b.DueDeposit));
    ACall.SetOutput(QStringLiteral("WantedDepSaldo"), TDbValue(b.WantedDeposit));
    ACall.SetOutput(QStringLiteral("DebtorAllSaldo"), TDbValue(b.DebtorAll));
    ACall.SetOutput(QStringLiteral("DebtorDepositSaldo"), TDbValue(b.DebtorDeposit));
}

void BalanceEconomyGetAccountBalance(TDbCallContext& ACall)
{
    const TDateTime day = DateOfText(ACall.Param(QStringLiteral("ADateStamp")));
    const TBalances b = Balances(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("AHotelCustomerNumber"))), TDbValue(IncDay(day, 1)));
    ACall.SetOutput(QStringLiteral("InhouseSaldo"), TDbValue(b.Inhouse));
    ACall.SetOutput(QStringLiteral("DueDepSaldo"), TDbValue(b.DueDeposit));
    ACall.SetOutput(QStringLiteral("WantedDepSaldo"), TDbValue(b.WantedDeposit));
}

// The VAT percentage of the ware's result account; 0 without one.
Currency WareVat(TDbSession& ASession, int AWare)
{
    return AWare > 0 ? WareOf(ASession, AWare, true).VatPercent : Currency();
}

void GetPriceByAccountGroup4Reservation(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    TDbResultSet result;
    result.Columns.append({QStringLiteral("AccountGroupNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("Price"), QString(), TDbDataType::dtCurrency});
    result.Columns.append({QStringLiteral("Tax"), QString(), TDbDataType::dtCurrency});
    const TGuestRow row = GuestRow(s, reference, guest);
    const Currency total = FirstMoney(s, QStringLiteral("SELECT TotalPrice FROM Reservations WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
                                      {{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}});
    if (!row.Found || row.Product <= 0 || total == Currency()) {
        ACall.SetResult(result);
        return;
    }
    double factor = 1;
    if (BooleanOf(ACall.Param(QStringLiteral("DiscountInc")))) {
        TDbStoredProc rate(s, QStringLiteral("GetRoomDiscountRate"));
        rate.SetParam(QStringLiteral("AReferenceNumber"), TDbValue(reference))
            .SetParam(QStringLiteral("AGuestNumber"), TDbValue(guest))
            .SetParam(QStringLiteral("ASplitBillNumber"), TDbValue(0));
        rate.Execute();
        factor = (PercentBase - MoneyOf(rate.Output(QStringLiteral("ARoomDiscountRate"))).ToDouble()) / PercentBase;
    }
    // The stay's nights carry the stay packet's parts; the product's ware takes the rest.
    const int nights = std::max(1, int(std::lround(row.Departure.Value() - row.Arrival.Value())));
    QList<std::pair<int, Currency>> parts;
    Currency rest = total;
    for (const TPacketPart& part : ProductPacketParts(s, row.Product, row.Arrival, {TPacketType::ptStay})) {
        parts << std::pair{part.Ware, part.Amount * nights};
        rest = rest - part.Amount * nights;
    }
    parts << std::pair{ProductWare(s, row.Product), rest};
    QMap<int, std::pair<Currency, Currency>> groups;
    for (const auto& [ware, amount] : parts) {
        const int group = FirstInteger(s, QStringLiteral("SELECT ISNULL(a.AccountGroupNumber, 0) FROM Ware w INNER JOIN Accounts a ON "
                                                         "a.AccountNumber = w.ResultAccountNumber WHERE w.WareNumber = :W"),
                                       {{QStringLiteral("W"), ware}});
        const Currency gross(amount.ToDouble() * factor);
        const Currency tax = gross - TPostingWriter::NetOf(gross, WareVat(s, ware));
        groups[group].first = groups[group].first + gross;
        groups[group].second = groups[group].second + tax;
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        result.Rows.append({TDbValue(it.key()), TDbValue(it.value().first), TDbValue(it.value().second)});
    ACall.SetResult(result);
}

// The guest row's deposit to-dos in those states: number, date and amount.
TDbResultSet DepositToDos(TDbSession& ASession, int AReference, int AGuest, const QString& AStates)
{
    return ASession.Query(QStringLiteral("SELECT f.FollowUpNumber, f.Date, ISNULL(f.DepositAmount, 0) FROM FollowUp f INNER JOIN ReservationFollowUpXTab x "
                                         "ON x.FollowUpNumber = f.FollowUpNumber WHERE x.ReferenceNumber = :Ref AND x.GuestNumber = :Guest "
                                         "AND f.Type = %1 AND ISNULL(f.State, 0) IN (%2) ORDER BY f.Date, f.FollowUpNumber")
                              .arg(FollowUpTypeDeposit)
                              .arg(AStates),
                          {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}});
}

QString OpenStates()
{
    return QStringLiteral("%1,%2,%3").arg(FollowUpStateNone).arg(FollowUpStateNew).arg(FollowUpStateChanged);
}

void DepositCalc(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int status = IntegerOf(ACall.Param(QStringLiteral("NewStatus")));
    const bool nothingDue = status == int(TReservationStatus::rsCancelled) || status == int(TReservationStatus::rsNoShow);
    const TDbResultSet todos = DepositToDos(s, IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))),
                                            IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))), OpenStates());
    TDbResultSet result;
    result.Columns.append({QStringLiteral("FollowUpNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("Date"), QString(), TDbDataType::dtDateTime});
    result.Columns.append({QStringLiteral("DepositAmount"), QString(), TDbDataType::dtCurrency});
    result.Columns.append({QStringLiteral("Received"), QString(), TDbDataType::dtCurrency});
    result.Columns.append({QStringLiteral("Due"), QString(), TDbDataType::dtCurrency});
    for (const QList<TDbValue>& t : todos.Rows) {
        const Currency amount(t.at(2).AsFloat());
        const Currency received = FirstMoney(s, QStringLiteral("SELECT SUM(Pieces * PriceOverwrite * (CASE Debit WHEN 1 THEN 1 ELSE -1 END)) "
                                                               "FROM Transactions WHERE DepositfollowupNumber = :T AND Payment = %1 AND ShowOnBillFlag = 1 "
                                                               "AND ISNULL(MovedDeleted, 0) = 0")
                                                    .arg(int(TPaymentType::ptReceivedDeposit)),
                                             {{QStringLiteral("T"), t.at(0)}});
        const Currency due = nothingDue || received >= amount ? Currency() : amount - received;
        result.Rows.append({t.at(0), t.at(1), TDbValue(amount), TDbValue(received), TDbValue(due)});
    }
    ACall.SetResult(result);
}

void CancelDepositOnReservation(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    QString states = OpenStates();
    if (BooleanOf(ACall.Param(QStringLiteral("InclDoneDeposit"))))
        states += QStringLiteral(",%1").arg(FollowUpStateDone);
    const TDbResultSet todos = DepositToDos(s, IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))),
                                            IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))), states);
    for (const QList<TDbValue>& t : todos.Rows) {
        s.Execute(QStringLiteral("UPDATE FollowUp SET State = %1 WHERE FollowUpNumber = :T").arg(FollowUpStateCanceledDeposits),
                  {{QStringLiteral("T"), t.at(0)}});
        s.Execute(QStringLiteral("UPDATE Transactions SET MovedDeleted = 1 WHERE DepositfollowupNumber = :T AND Payment = %1 "
                                 "AND ISNULL(MovedDeleted, 0) = 0")
                      .arg(int(TPaymentType::ptWantedDeposit)),
                  {{QStringLiteral("T"), t.at(0)}});
    }
}

void GetVatValueAndAccountnumbers(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const int product = BooleanOf(ACall.Param(QStringLiteral("DayProduct")))
                            ? IntegerOf(ACall.Param(QStringLiteral("GetVatFromNumber")))
                            : FirstInteger(s, QStringLiteral("SELECT MIN(ProductNumber) FROM Products WHERE ProductTypeNumber = :T"),
                                           {{QStringLiteral("T"), ACall.Param(QStringLiteral("TypeNumber"))}});
    const int ware = product > 0 ? FirstInteger(s, QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE ProductNumber = :P"),
                                                {{QStringLiteral("P"), product}})
                                 : 0;
    ACall.SetOutput(QStringLiteral("WareNumber"), TDbValue(ware));
    ACall.SetOutput(QStringLiteral("VatValue"), TDbValue(WareVat(s, ware).ToDouble()));
}

void CityTaxGetAmount(TDbCallContext& ACall)
{
    TDbSession& s = ACall.Session();
    const TDbResultSet ware = s.Query(QStringLiteral("SELECT TOP 1 WareNumber, ISNULL(Price, 0) FROM Ware WHERE CityTax = 1 "
                                                     "AND ISNULL(MarkAsDeleted, 0) = 0 ORDER BY WareNumber"));
    int number = 0;
    Currency amount;
    if (ware.RowCount() > 0) {
        number = IntegerOf(ware.Value(0, 0));
        const int adults = FirstInteger(s, QStringLiteral("SELECT MAX(ISNULL(PAXadult, 0)) FROM Transactions WHERE ProductWareLinkNumber = :L "
                                                          "AND ISNULL(MovedDeleted, 0) = 0"),
                                        {{QStringLiteral("L"), ACall.Param(QStringLiteral("AProductWareLinkNumber"))}});
        amount = Currency(ware.Value(0, 1).AsFloat()) * adults;
    }
    ACall.SetOutput(QStringLiteral("ACityTaxWareNumber"), TDbValue(number));
    ACall.SetOutput(QStringLiteral("ACityTaxAmount"), TDbValue(amount));
}

}   // namespace

namespace BalanceProcedures {

void Register()
{
    const auto integer = TDbDataType::dtInteger;
    const auto boolean = TDbDataType::dtBoolean;
    const auto string = TDbDataType::dtString;
    const auto money = TDbDataType::dtCurrency;
    const auto in = [](const char* AName, TDbDataType AType) { return DbIn(QString::fromLatin1(AName), AType, TDbValue::Null()); };
    const auto out = [](const char* AName, TDbDataType AType) { return DbOut(QString::fromLatin1(AName), AType); };
    DbRegisterProcedure({QStringLiteral("BalanceEconomy"),
                         {in("AHotelCustomerNumber", integer), DbInOut(QStringLiteral("InhouseSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DueDepSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("WantedDepSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DebtorAllSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DebtorDepositSaldo"), money, TDbValue(Currency()))},
                         &BalanceEconomy});
    DbRegisterProcedure({QStringLiteral("BalanceEconomyExtGet"), {in("AHotelCustomerNumber", integer), in("AType", integer)}, &BalanceEconomyExtGet});
    DbRegisterProcedure({QStringLiteral("BalanceEconomyGetAccountBalance"),
                         {in("AHotelCustomerNumber", integer), in("ADateStamp", string),
                          DbInOut(QStringLiteral("InhouseSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("DueDepSaldo"), money, TDbValue(Currency())),
                          DbInOut(QStringLiteral("WantedDepSaldo"), money, TDbValue(Currency()))},
                         &BalanceEconomyGetAccountBalance});
    DbRegisterProcedure({QStringLiteral("GetPriceByAccountGroup4Reservation"),
                         {in("ReferenceNumber", integer), in("GuestNumber", integer), in("DiscountInc", boolean)},
                         &GetPriceByAccountGroup4Reservation});
    DbRegisterProcedure({QStringLiteral("DepositCalc"), {in("ReferenceNumber", integer), in("GuestNumber", integer), in("NewStatus", integer)},
                         &DepositCalc});
    DbRegisterProcedure({QStringLiteral("CancelDepositOnReservation"),
                         {in("ReferenceNumber", integer), in("GuestNumber", integer), in("InclDoneDeposit", boolean), in("UserIDNumber", integer)},
                         &CancelDepositOnReservation});
    DbRegisterProcedure({QStringLiteral("GetVatValueAndAccountnumbers"),
                         {in("DayProduct", boolean), in("GetVatFromNumber", integer), in("TypeNumber", integer), out("WareNumber", integer),
                          out("VatValue", TDbDataType::dtFloat)},
                         &GetVatValueAndAccountnumbers});
    DbRegisterProcedure({QStringLiteral("CityTaxGetAmount"),
                         {in("AProductWareLinkNumber", integer), out("ACityTaxWareNumber", integer), out("ACityTaxAmount", money)},
                         &CityTaxGetAmount});
}

}   // namespace BalanceProcedures
