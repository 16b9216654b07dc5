#include "Units/economy/FolioRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>

namespace {

using FolioRoutines::NewFolio;
using FolioRoutines::ReservationHotel;

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

int FirstInteger(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams)
{
    const TDbResultSet rows = ASession.Query(ASQL, AParams);
    return rows.RowCount() == 0 ? 0 : IntegerOf(rows.Value(0, 0));
}

// The address kind the split bill gives the ware's group to; 0 when it gives none.
int SplitBillAddressKind(TDbSession& ASession, int ASplitBill, int AWare)
{
    if (ASplitBill <= 0 || AWare <= 0)
        return 0;
    return FirstInteger(ASession,
                        QStringLiteral("SELECT x.GuestType FROM SplitBillWaregroupXTab x INNER JOIN Ware w ON w.WareGroupNumber = x.WaregroupNumber "
                                       "WHERE x.SplitBillNumber = :Split AND w.WareNumber = :Ware"),
                        {{QStringLiteral("Split"), ASplitBill}, {QStringLiteral("Ware"), AWare}});
}

int TableBookingFolio(TDbSession& ASession, int ABooking, int AReference, int AGuest, int AAddress, bool ACreate)
{
    const TDbParams booking{{QStringLiteral("Booking"), ABooking}};
    const int found = FirstInteger(ASession,
                                   QStringLiteral("SELECT MIN(f.FolioNumber) FROM Folios f INNER JOIN FolioRestResTableChairsXTab x "
                                                  "ON x.FolioNumber = f.FolioNumber WHERE x.RestaurantReservationNumber = :Booking AND f.OpenFolio = 1"),
                                   booking);
    if (found > 0 || !ACreate)
        return found;
    // The booking's hotel: the reservation's, else that of the booking's earlier folios.
    int hotel = ReservationHotel(ASession, AReference);
    if (hotel <= 0)
        hotel = FirstInteger(ASession,
                             QStringLiteral("SELECT MIN(f.HotelCustomerNumber) FROM Folios f INNER JOIN FolioRestResTableChairsXTab x "
                                            "ON x.FolioNumber = f.FolioNumber WHERE x.RestaurantReservationNumber = :Booking"),
                             booking);
    const int folio = NewFolio(ASession, std::max(0, AReference), std::max(0, AGuest), AAddress, hotel);
    ASession.Execute(QStringLiteral("INSERT INTO FolioRestResTableChairsXTab (FolioNumber, RestaurantReservationNumber, TableNumber, ChairNumber) "
                                    "SELECT DISTINCT :Folio, RestaurantReservationNumber, TableNumber, ChairNumber FROM FolioRestResTableChairsXTab "
                                    "WHERE RestaurantReservationNumber = :Booking"),
                     {{QStringLiteral("Folio"), folio}, {QStringLiteral("Booking"), ABooking}});
    return folio;
}

void FindFolioNumber(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int reference = IntegerOf(ACall.Param(QStringLiteral("ReferenceNumber")));
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNumber")));
    const bool create = IntegerOf(ACall.Param(QStringLiteral("CreateNewFolioIfNotExists"))) != 0;
    const int firstAddress = IntegerOf(ACall.Param(QStringLiteral("FirstAddressNumber")));
    const int booking = IntegerOf(ACall.Param(QStringLiteral("TableReservationNumber")));
    int folio = 0;
    if (booking > 0) {
        folio = TableBookingFolio(session, booking, reference, guest, firstAddress, create);
    } else if (reference > 0) {
        const TDbParams row{{QStringLiteral("Ref"), reference}, {QStringLiteral("Guest"), guest}};
        const int kind = SplitBillAddressKind(session, IntegerOf(ACall.Param(QStringLiteral("SplitbillNumber"))),
                                              IntegerOf(ACall.Param(QStringLiteral("WareNumber"))));
        int address = firstAddress;
        if (kind > 0) {
            TDbParams ofKind = row;
            ofKind.Set(QStringLiteral("Kind"), TDbValue(kind));
            folio = FirstInteger(session,
                                 QStringLiteral("SELECT MIN(f.FolioNumber) FROM Folios f INNER JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                                "f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber "
                                                "WHERE f.ReferenceNumber = :Ref AND f.GuestNumber = :Guest AND f.OpenFolio = 1 AND x.AddressTypeNumber = :Kind"),
                                 ofKind);
            const int kindAddress = FirstInteger(session,
                                                 QStringLiteral("SELECT MIN(AddressNumber) FROM ReservationAddressXTab WHERE ReferenceNumber = :Ref "
                                                                "AND GuestNumber = :Guest AND AddressTypeNumber = :Kind"),
                                                 ofKind);
            if (kindAddress > 0)
                address = kindAddress;
        } else {
            folio = FirstInteger(session,
                                 QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest "
                                                "AND OpenFolio = 1 AND ISNULL(FkFolio, 0) = 0"),
                                 row);
        }
        if (folio == 0 && create)
            folio = NewFolio(session, reference, guest, address, ReservationHotel(session, reference));
    }
    ACall.SetOutput(QStringLiteral("FolioNumber"), TDbValue(folio));
}

// The rows that keep a folio: whatever refers to it besides its lines.
const QStringList FolioReferences = {
    QStringLiteral("SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber OR t.MovedFolioNr = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM Folios s WHERE s.FkFolio = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM FolioCardXTab x WHERE x.FolioNumber = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM FolioRestResTableChairsXTab x WHERE x.FolioNumber = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM FoliosGroupNameXtab x WHERE x.FKFolioNumber = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM KitchenStatement x WHERE x.FolioNumber = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM MISTable x WHERE x.FolioNumber = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM CustomerOrdreBook x WHERE x.FolioNumber = f.FolioNumber"),
    QStringLiteral("SELECT 1 FROM OTAPostPurchaseItem x WHERE x.FolioNumber = f.FolioNumber"),
};

void DeleteOldFolios(TDbCallContext& ACall)
{
    QElapsedTimer timer;
    timer.start();
    TDbSession& session = ACall.Session();
    QString unreferenced;
    for (const QString& reference : FolioReferences)
        unreferenced += QStringLiteral(" AND NOT EXISTS (%1)").arg(reference);
    const QString ended = QStringLiteral("%1,%2,%3")
                              .arg(int(TReservationStatus::rsOutOfHouse))
                              .arg(int(TReservationStatus::rsCancelled))
                              .arg(int(TReservationStatus::rsNoShow));
    QStringList folios;
    for (const auto& row : session.Query(QStringLiteral("SELECT f.FolioNumber FROM Folios f INNER JOIN Reservations r ON r.ReferenceNumber = "
                                                        "f.ReferenceNumber AND r.GuestNumber = f.GuestNumber WHERE ISNULL(f.OpenFolio, 0) = 0 "
                                                        "AND f.ReferenceNumber > 0 AND r.Status IN (%1)%2 ORDER BY f.FolioNumber")
                                             .arg(ended, unreferenced))
                               .Rows)
        folios << QString::number(row.at(0).AsInteger());
    const int rows = folios.isEmpty() ? 0
                                      : session.Execute(QStringLiteral("DELETE FROM Folios WHERE FolioNumber IN (%1)").arg(folios.join(QLatin1Char(','))));
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Deleted"), {}, TDbDataType::dtInteger},
                      {QStringLiteral("TotalRowsAffected"), {}, TDbDataType::dtInteger},
                      {QStringLiteral("TimeSpent"), {}, TDbDataType::dtDateTime}};
    result.Rows = {{TDbValue(int(folios.size())), TDbValue(rows), TDbValue(TDateTime(double(timer.elapsed()) / MSecsPerDay))}};
    ACall.SetRowsAffected(rows);
    ACall.SetResult(std::move(result));
}

TDbValue BonusPointMAxSpending(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(Currency());
    const TDbResultSet sum = ASession.Query(
        QStringLiteral("SELECT SUM(b.BonusPoints) FROM BonusPointsManual b WHERE b.CustomerNumber = (SELECT MIN(cx.CustomerNumber) "
                       "FROM FolioCardXTab fx INNER JOIN CustomerCardXTab cx ON cx.FK_Card = fx.FK_Card AND cx.LogNumberDelete IS NULL "
                       "WHERE fx.FolioNumber = :Folio AND fx.LogNumberDelete IS NULL)"),
        {{QStringLiteral("Folio"), AArgs.at(0).AsInteger()}});
    const Currency points = sum.Value(0, 0).IsNull() ? Currency() : Currency(sum.Value(0, 0).AsFloat());
    return TDbValue(points < Currency() ? Currency() : points);
}

}   // namespace

namespace FolioRoutines {

int NewFolio(TDbSession& ASession, int AReference, int AGuest, int AAddress, int AHotel)
{
    ASession.Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, ReservationAddressNumber, HotelCustomerNumber, OpenFolio) "
                                    "VALUES (:Ref, :Guest, :Address, :Hotel, 1)"),
                     {{QStringLiteral("Ref"), AReference},
                      {QStringLiteral("Guest"), AGuest},
                      {QStringLiteral("Address"), AAddress > 0 ? TDbValue(AAddress) : TDbValue::Null()},
                      {QStringLiteral("Hotel"), AHotel > 0 ? TDbValue(AHotel) : TDbValue::Null()}});
    return int(ASession.Identity());
}

int ReservationHotel(TDbSession& ASession, int AReference)
{
    return AReference > 0 ? FirstInteger(ASession, QStringLiteral("SELECT FkCustomerHotel FROM ReservationMain WHERE ReferenceNumber = :Ref"),
                                         {{QStringLiteral("Ref"), AReference}})
                          : 0;
}

void TUnitController::Initialization()
{
    const auto integer = TDbDataType::dtInteger;
    DbRegisterProcedure({QStringLiteral("FindFolioNumber"),
                         {DbIn(QStringLiteral("ReferenceNumber"), integer, TDbValue(0)), DbIn(QStringLiteral("GuestNumber"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("UserIDNumber"), integer, TDbValue(0)), DbIn(QStringLiteral("WareNumber"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("SplitbillNumber"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("CreateNewFolioIfNotExists"), TDbDataType::dtBoolean, TDbValue(false)),
                          DbIn(QStringLiteral("FirstAddressNumber"), integer, TDbValue(0)),
                          DbIn(QStringLiteral("TableReservationNumber"), integer, TDbValue(0)), DbOut(QStringLiteral("FolioNumber"), integer)},
                         &FindFolioNumber});
    DbRegisterProcedure({QStringLiteral("DeleteOldFolios"), {DbIn(QStringLiteral("DeletedFrom"), integer, TDbValue(0))}, &DeleteOldFolios});
    TDbScalarFunctionDef bonus;
    bonus.Name = QStringLiteral("BonusPointMAxSpending");
    bonus.ArgCount = 1;
    bonus.SessionBody = &BonusPointMAxSpending;
    bonus.ResultType = TDbDataType::dtCurrency;
    DbRegisterScalarFunction(bonus);
}

void TUnitController::Finalization() {}

}   // namespace FolioRoutines
