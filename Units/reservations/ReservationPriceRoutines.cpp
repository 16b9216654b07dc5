#include "Units/reservations/ReservationPriceRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareGroupTL.h"

#include <QStringList>
#include <optional>

namespace {

constexpr int PercentBase = 100;

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

Currency MoneyOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? Currency(0) : AValue.AsCurrency();
}

int Ordinal(TReservationStatus AStatus)
{
    return static_cast<int>(AStatus);
}

int Ordinal(TAddressType AType)
{
    return static_cast<int>(AType);
}

struct TCountedRow {
    Currency OwnTotal;   // the row's TotalPrice
    Currency CancellationPercent;
    Currency Total;      // the stay's
};

// The guest row with its stay's total, when its status lets it count.
std::optional<TCountedRow> CountedRow(TDbSession& ASession, int AReference, int AGuest, bool AIgnoreStatus, bool AIncludeOutOfHouse)
{
    const TDbParams key{{QStringLiteral("Ref"), AReference}, {QStringLiteral("Guest"), AGuest}};
    const TDbResultSet row = ASession.Query(
        QStringLiteral("SELECT Status, TotalPrice, CancellationPercent FROM Reservations WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
        key);
    if (row.RowCount() == 0)
        return std::nullopt;
    const int status = IntegerOf(row.Value(0, 0));
    if (!AIgnoreStatus && (status == Ordinal(TReservationStatus::rsCancelled) || status == Ordinal(TReservationStatus::rsNoShow)))
        return std::nullopt;
    if (!AIncludeOutOfHouse && status == Ordinal(TReservationStatus::rsOutOfHouse))
        return std::nullopt;
    TCountedRow counted{MoneyOf(row.Value(0, 1)), MoneyOf(row.Value(0, 2)), MoneyOf(row.Value(0, 1))};
    if (AGuest == 0)
        counted.Total = MoneyOf(ASession
                                    .Query(QStringLiteral("SELECT SUM(rl.TotalPrice) FROM ReservationRoomLineXTab x INNER JOIN "
                                                          "ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER "
                                                          "WHERE x.ReferenceNumber = :Ref AND x.GuestNumber = :Guest"),
                                           key)
                                    .Value(0, 0));
    counted.Total = counted.Total + MoneyOf(ASession
                                                .Query(QStringLiteral("SELECT SUM(TotalPrice) FROM ReservationConferenceLine "
                                                                      "WHERE ReferenceNumber = :Ref AND ISNULL(GuestNo, 0) = :Guest"),
                                                       key)
                                                .Value(0, 0));
    return counted;
}

TDbResultSet OneValue(const QString& AColumn, Currency AValue)
{
    TDbResultSet result;
    result.Columns.append({AColumn, QString(), TDbDataType::dtCurrency});
    result.Rows.append({TDbValue(AValue)});
    return result;
}

void GetTotalPriceFromReservation(TDbCallContext& ACall)
{
    const std::optional<TCountedRow> row =
        CountedRow(ACall.Session(), IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))),
                   IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))), IntegerOf(ACall.Param(QStringLiteral("IgnoreStatus"))) != 0,
                   IntegerOf(ACall.Param(QStringLiteral("IncludeOutOfHouse"))) != 0);
    ACall.SetResult(OneValue(QStringLiteral("TotalPrice"), row ? row->Total : Currency(0)));
}

// Whether the cancellation-fee ware is priced in percent of the stay.
bool FeeInPercent(TDbSession& ASession)
{
    const TDbResultSet ware = ASession.Query(
        QStringLiteral("SELECT TOP 1 Ware.PriceInPercent FROM Ware INNER JOIN WareGroups ON Ware.WareGroupNumber = WareGroups.WareGroupNumber "
                       "AND Ware.SortNumber = 1 AND WareGroups.Payment = :Fee AND ISNULL(Ware.MarkAsDeleted, 0) = 0 "
                       "AND ISNULL(WareGroups.MarkAsDeleted, 0) = 0"),
        {{QStringLiteral("Fee"), static_cast<int>(TWareGroupType::wgtFee)}});
    return ware.RowCount() > 0 && !ware.Value(0, 0).IsNull() && ware.Value(0, 0).AsBoolean();
}

void GetCancellationFeeFromReservation(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const std::optional<TCountedRow> row =
        CountedRow(session, IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))), IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))),
                   IntegerOf(ACall.Param(QStringLiteral("IgnoreStatus"))) != 0, false);
    Currency fee(0);
    if (row)
        fee = FeeInPercent(session) ? Currency(double(row->OwnTotal) * double(row->CancellationPercent) / PercentBase)
                                    : row->CancellationPercent;
    ACall.SetResult(OneValue(QStringLiteral("Fee"), fee));
}

// The guest row's address of a role: its number and the requested column, when it has one.
std::optional<TDbValue> AddressValue(TDbSession& ASession, int AReference, int AGuest, int AType, const QString& AColumn)
{
    const TDbResultSet found = ASession.Query(QStringLiteral("SELECT TOP 1 a.%1 FROM ReservationAddressXTab x INNER JOIN ReservationAddress a "
                                                             "ON a.AddressNumber = x.ADDRESSNUMBER WHERE x.REFERENCENUMBER = :Ref "
                                                             "AND x.GUESTNUMBER = :Guest AND x.AddressTypeNumber = :Type")
                                                  .arg(AColumn),
                                              {{QStringLiteral("Ref"), AReference},
                                               {QStringLiteral("Guest"), AGuest},
                                               {QStringLiteral("Type"), AType}});
    if (found.RowCount() == 0)
        return std::nullopt;
    return found.Value(0, 0);
}

void GetProvisionRateNEW(TDbCallContext& ACall)
{
    const int reference = IntegerOf(ACall.Param(QStringLiteral("AReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("AGuestNumber")));
    Currency rate(0);
    for (const TAddressType type : {TAddressType::atAgency, TAddressType::atAgent, TAddressType::atCompany})
        if (const auto value = AddressValue(ACall.Session(), reference, guest, Ordinal(type), QStringLiteral("PROVISIONRATE"))) {
            rate = MoneyOf(*value);
            break;
        }
    ACall.SetOutput(QStringLiteral("AProvisionRate"), TDbValue(rate));
}

void GetRoomDiscountRate(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("AReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("AGuestNumber")));
    const TDbResultSet row =
        session.Query(QStringLiteral("SELECT DiscountCustomerType FROM Reservations WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
                      {{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}});
    const int type = row.RowCount() == 0 ? Ordinal(TAddressType::atGuest) : IntegerOf(row.Value(0, 0), Ordinal(TAddressType::atGuest));
    const auto value = AddressValue(session, reference, guest, type, QStringLiteral("RoomDiscountRate"));
    ACall.SetOutput(QStringLiteral("ARoomDiscountRate"), TDbValue(value ? MoneyOf(*value) : Currency(0)));
    ACall.SetOutput(QStringLiteral("AAddressType"), TDbValue(type));
}

// The guest-address columns a registration card fills in, as ReservationAddress names them.
const QStringList CardColumns{QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"),
                              QStringLiteral("ZIPCODE"),  QStringLiteral("CITY"),      QStringLiteral("COUNTRYCODE"), QStringLiteral("CountryNumber"),
                              QStringLiteral("PHONE"),    QStringLiteral("Cell"),      QStringLiteral("EMAIL"),  QStringLiteral("DateOfBirth")};

bool Entered(const TDbValue& AValue)
{
    return !AValue.IsNull() && !(AValue.DataType() == TDbDataType::dtString && AValue.AsString().trimmed().isEmpty());
}

// What the guest entered on the card goes into the guest address (type guest) of the
// reservation row: every column the card filled in, a blank or Null one leaves the address's
// value; then the card and the row's tablet rows go. Without a card nothing changes.
void UpdateReservationRegistrationCardFromTemporary(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    ReservationPriceRoutines::EnsureRegistrationCardTable(session);
    const TDbParams key{{QStringLiteral("Ref"), TDbValue(IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber"))))},
                        {QStringLiteral("Guest"), TDbValue(IntegerOf(ACall.Param(QStringLiteral("GuestNumber"))))}};
    const TDbResultSet card = session.Query(QStringLiteral("SELECT TOP 1 %1 FROM ReservationRegistrationCard WHERE ReferenceNumber = :Ref "
                                                           "AND GuestNumber = :Guest ORDER BY Id DESC")
                                                .arg(CardColumns.join(QStringLiteral(", "))),
                                            key);
    if (card.RowCount() == 0)
        return;
    const TDbResultSet address = session.Query(
        QStringLiteral("SELECT TOP 1 a.AddressNumber FROM ReservationAddress a INNER JOIN ReservationAddressXtab x ON x.AddressNumber = a.AddressNumber "
                       "WHERE x.ReferenceNumber = :Ref AND x.GuestNumber = :Guest AND a.ADDRESSTYPE = :Type ORDER BY a.AddressNumber"),
        TDbParams{{QStringLiteral("Ref"), key.Value(QStringLiteral("Ref"))},
                  {QStringLiteral("Guest"), key.Value(QStringLiteral("Guest"))},
                  {QStringLiteral("Type"), Ordinal(TAddressType::atGuest)}});
    if (address.RowCount() == 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("UpdateReservationRegistrationCardFromTemporary: reservation %1, guest %2 has no guest "
                                                        "address to take the registration card; the card is kept")
                                             .arg(key.Value(QStringLiteral("Ref")).AsInteger())
                                             .arg(key.Value(QStringLiteral("Guest")).AsInteger()));
    QStringList sets;
    TDbParams values{{QStringLiteral("Address"), address.Value(0, 0)}};
    for (int c = 0; c < CardColumns.size(); ++c) {
        if (!Entered(card.Value(0, c)))
            continue;
        sets << QStringLiteral("%1 = :V%2").arg(CardColumns[c]).arg(c);
        values.Set(QStringLiteral("V%1").arg(c), card.Value(0, c));
    }
    int rows = 0;
    if (!sets.isEmpty())
        rows = session.Execute(QStringLiteral("UPDATE ReservationAddress SET %1 WHERE AddressNumber = :Address").arg(sets.join(QStringLiteral(", "))),
                               values);
    session.Execute(QStringLiteral("DELETE FROM ReservationRegistrationCard WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"), key);
    session.Execute(QStringLiteral("IF OBJECT_ID(N'ReservationTablet') IS NOT NULL "
                                   "DELETE FROM ReservationTablet WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
                    key);
    ACall.SetRowsAffected(rows);
}

TDbProcParamDef In(const char* AName, TDbDataType AType = TDbDataType::dtInteger)
{
    return DbIn(QString::fromLatin1(AName), AType);
}

}   // namespace

namespace ReservationPriceRoutines {

void EnsureRegistrationCardTable(TDbSession& ASession)
{
    ASession.Execute(QStringLiteral(
        "IF OBJECT_ID(N'ReservationRegistrationCard') IS NULL "
        "CREATE TABLE [ReservationRegistrationCard] (Id int IDENTITY(1,1) PRIMARY KEY, ReferenceNumber int NOT NULL, "
        "GuestNumber smallint NOT NULL, LASTNAME varchar(60) NULL, FIRSTNAME varchar(60) NULL, ADDRESS1 varchar(60) NULL, "
        "ADDRESS2 varchar(60) NULL, ZIPCODE varchar(10) NULL, CITY varchar(60) NULL, COUNTRYCODE varchar(5) NULL, "
        "CountryNumber int NULL, PHONE varchar(30) NULL, Cell varchar(30) NULL, EMAIL varchar(100) NULL, DateOfBirth datetime NULL, "
        "DateStamp datetime NULL)"));
}

void Register()
{
    DbRegisterProcedure({QStringLiteral("GetTotalPriceFromReservation"),
                         {In("ReferenceNumber"), In("GuestNumber"), In("FirstAddressNumber"), In("IgnoreStatus"), In("IncludeOutOfHouse")},
                         &GetTotalPriceFromReservation});
    DbRegisterProcedure({QStringLiteral("GetCancellationFeeFromReservation"),
                         {In("ReferenceNumber"), In("GuestNumber"), In("FirstAddressNumber"), In("IgnoreStatus")},
                         &GetCancellationFeeFromReservation});
    DbRegisterProcedure({QStringLiteral("GetProvisionRateNEW"),
                         {In("AReferenceNumber"), In("AGuestNumber"), In("ASplitBillNumber"), In("AUserIdNumber"),
                          DbOut(QStringLiteral("AProvisionRate"), TDbDataType::dtInteger)},
                         &GetProvisionRateNEW});
    DbRegisterProcedure({QStringLiteral("GetRoomDiscountRate"),
                         {In("AReferenceNumber"), In("AGuestNumber"), In("ASplitBillNumber"),
                          DbOut(QStringLiteral("ARoomDiscountRate"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("AAddressType"), TDbDataType::dtInteger)},
                         &GetRoomDiscountRate});
    DbRegisterProcedure({QStringLiteral("UpdateReservationRegistrationCardFromTemporary"),
                         {In("ReferenceNumber"), In("GuestNumber")},
                         &UpdateReservationRegistrationCardFromTemporary});
}

}   // namespace ReservationPriceRoutines
