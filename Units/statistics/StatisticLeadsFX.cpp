#include "Units/statistics/StatisticLeadsFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"

namespace {

// An early check-out counts while the guest's status is above in-house.
constexpr int InHouse = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int EarlyCheckout = static_cast<int>(TStatisticLeadsType::slEarlyCheckout);
constexpr int Prolong = static_cast<int>(TStatisticLeadsType::slProlong);
// ReservationAddressXTab.AddressTypeNumber of the guest's own address.
constexpr int GuestAddress = 1;

QString QuotedDay(TDateTime ADate)
{
    return QLatin1Char('\'') + FormatDateTime(QStringLiteral("yyyymmdd"), ADate) + QLatin1Char('\'');
}

QString Numbers(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

}   // namespace

TStatisticLeadsFX::TStatisticLeadsFX(TObject* AOwner, TDbState* AState) : TBaseStatisticLeadsFX(AOwner, AState) {}

TStatisticLeadsFX::~TStatisticLeadsFX() = default;

bool TStatisticLeadsFX::HasEarlyCheckout(int AReferenceNumber, int AGuestNumber)
{
    TStatisticLeadsFX fx;
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Properties->SetType_(EarlyCheckout);
    fx.Open();
    const bool found = !fx.IsEmpty();
    fx.Close();
    return found;
}

QSet<QPair<int, int>> TStatisticLeadsFX::EarlyCheckouts()
{
    TExtSQLQuery q(nullptr, TXState::GetDefaultState());
    q.SQL().Add(QStringLiteral("/*TStatisticLeadsFX.EarlyCheckouts*/SELECT DISTINCT ReferenceNumber, GuestNumber FROM StatisticLeads WITH (NOLOCK) "
                               "WHERE Type = %1")
                    .arg(EarlyCheckout));
    q.Open();
    QSet<QPair<int, int>> guests;
    for (; !q.Eof(); q.Next())
        guests.insert({q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger()});
    q.Close();
    return guests;
}

void TStatisticLeadsFX::OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, TStatisticLeadsType AType, int AHotelNumber,
                                         const QString& ARoomTypeCSV)
{
    const QString roomTypes = Numbers(ARoomTypeCSV);
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TStatisticLeadsFX.OpenBetweenDates*/ SELECT StatisticLeads.* FROM StatisticLeads  WITH (NOLOCK)"));
    if (AHotelNumber >= 0) {
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = StatisticLeads.ReferenceNumber"));
        sql.Add(QStringLiteral("AND ReservationMain.HotelNumber=%1").arg(AHotelNumber));
    }
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) ON StatisticLeads.ReferenceNumber = Reservations.ReferenceNumber "
                           "AND StatisticLeads.GuestNumber = Reservations.GuestNumber"));
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("AND CONVERT(VARCHAR(8), SystemDateTime, 112) >= ") + QuotedDay(AStartDate));
    where.Add(QStringLiteral("AND CONVERT(VARCHAR(8), SystemDateTime, 112) <= ") + QuotedDay(AEndDate));
    where.Add(QStringLiteral("AND ((Reservations.Status > %1 AND Type = %2) OR (Type = %3))").arg(InHouse).arg(EarlyCheckout).arg(Prolong));
    if (AType != TStatisticLeadsType::slUndefined)
        where.Add(QStringLiteral("AND Type =%1").arg(static_cast<int>(AType)));
    // A row counts once when one of the guest's rooms is of a listed type: a join to the room
    // lines would repeat it per line.
    if (!roomTypes.isEmpty())
        where.Add(QStringLiteral("AND EXISTS (SELECT 1 FROM ReservationRoomlineXtab x WITH (NOLOCK) "
                                 "INNER JOIN ReservationRoomline rl WITH (NOLOCK) ON rl.LineNumber = x.LineNumber AND rl.NumberOfRooms > 0 "
                                 "INNER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = rl.RoomNumber AND Rooms.RoomTypeNumber IN (%1) "
                                 "WHERE x.ReferenceNumber = StatisticLeads.ReferenceNumber AND x.GuestNumber = StatisticLeads.GuestNumber)")
                      .arg(roomTypes));
    where.EndUpdate();
}

void TStatisticLeadsFX::SetupForLeadsPlan(TDateTime ADate, TStatisticLeadsType AType, int AHotelNumber, TDateTime AToDate,
                                          const QString& AStatusCSV, const QString& ATypeCSV, const QString& AOrderBy)
{
    const QString statuses = Numbers(AStatusCSV);
    const QString types = Numbers(ATypeCSV);
    const bool period = double(AToDate) > 0;
    // First: an ordering that is not column references raises before the select changes.
    SetOrderBySQL(AOrderBy);
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TStatisticLeadsFX.SetupForLeadsPlan*/SELECT sl.*, Rooms.Number AS Room, ReservationAddress.LastName, "
                           "GuestTypes.Text AS GuestType"));
    if (period) {
        sql.Add(QStringLiteral(", RoomTypes.Type AS RoomType, Reservations.Status, CONVERT(CHAR(8), sl.SystemDateTime, 112) AS GroupDate,"));
        sql.Add(QStringLiteral("CASE WHEN ReservationAddress.FirstName = '' THEN"));
        sql.Add(QStringLiteral("  ReservationAddress.LastName"));
        sql.Add(QStringLiteral("ELSE"));
        sql.Add(QStringLiteral("  ReservationAddress.LastName  + ' ' + ReservationAddress.FirstName"));
        sql.Add(QStringLiteral("END AS FullName"));
    }
    sql.Add(QStringLiteral("FROM StatisticLeads sl WITH (NOLOCK)"));
    // The head is joined for the hotel and for the reservation types: a type list without a
    // hotel would name a table the statement does not have.
    if (AHotelNumber >= 0 || !types.isEmpty())
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = sl.ReferenceNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON sl.ReferenceNumber = ReservationAddressXtab.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND sl.GuestNumber = ReservationAddressXtab.GuestNumber"));
    sql.Add(QStringLiteral("  AND ReservationAddressXTab.AddressTypeNumber = %1").arg(GuestAddress));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddressXTab.AddressNumber = ReservationAddress.AddressNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) ON sl.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND sl.GuestNumber = Reservations.GuestNumber"));
    // One line per event: the room of the guest's first room line (a stay of six rooms would
    // otherwise print six lines, each with the event's six rooms).
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                           "ReservationRoomLineXtab.ReferenceNumber"));
    sql.Add(QStringLiteral("  AND Reservations.GuestNumber = ReservationRoomLineXtab.GuestNumber"));
    sql.Add(QStringLiteral("  AND ReservationRoomLineXtab.LineNumber = (SELECT MIN(own.LineNumber) FROM ReservationRoomLineXTab own WITH (NOLOCK) "
                           "WHERE own.ReferenceNumber = Reservations.ReferenceNumber AND own.GuestNumber = Reservations.GuestNumber)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLineXTab.LineNumber = "
                           "ReservationRoomLine.LineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Rooms WITH (NOLOCK) ON ReservationRoomLine.RoomNumber = Rooms.RoomNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON Reservations.GuestType = GuestTypes.TypeNumber"));
    if (period)
        sql.Add(QStringLiteral("LEFT OUTER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = Rooms.RoomTypeNumber"));
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    if (period) {
        where.Add(QStringLiteral("AND CONVERT(VARCHAR(8), SystemDateTime, 112) >= ") + QuotedDay(ADate));
        where.Add(QStringLiteral("AND CONVERT(VARCHAR(8), SystemDateTime, 112) <= ") + QuotedDay(AToDate));
    } else {
        where.Add(QStringLiteral("AND CONVERT(VARCHAR(8), SystemDateTime, 112) = ") + QuotedDay(ADate));
    }
    if (AType != TStatisticLeadsType::slUndefined)
        where.Add(QStringLiteral("AND sl.Type = %1").arg(static_cast<int>(AType)));
    if (AType == TStatisticLeadsType::slEarlyCheckout)
        where.Add(QStringLiteral("AND Reservations.Status > %1 ").arg(InHouse));
    if (AHotelNumber >= 0)
        where.Add(QStringLiteral("AND ReservationMain.HotelNumber = %1").arg(AHotelNumber));
    if (!statuses.isEmpty())
        where.Add(QStringLiteral("AND Reservations.Status IN (%1)").arg(statuses));
    if (!types.isEmpty())
        where.Add(QStringLiteral("AND ReservationMain.ReservationType IN (%1)").arg(types));
    where.EndUpdate();
}

void TStatisticLeadsFX::WriteToDB(TDbState* AXState, TStatisticLeadsType AType, TDateTime ASystemDate, int AReferenceNumber,
                                  int AGuestNumber, int ANumberOfRooms, int APax)
{
    TStatisticLeadsFX fx(nullptr, AXState);
    fx.Insert();
    fx.Properties->SetType_(static_cast<int>(AType));
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Properties->SetPax(APax);
    fx.Properties->SetNumberOfRooms(ANumberOfRooms);
    const TDateTime now = Now();
    fx.Properties->SetSystemDateTime(TDateTime(double(DateOf(ASystemDate)) + double(TimeOf(now))));
    fx.Properties->SetRealDateTime(now);
    fx.ExecSQL();
}

void TStatisticLeadsFX::FillInTempDataSet(TDbState* AXState, int AReferenceNumber, int AGuestNumber)
{
    (void)AXState;
    (void)AReferenceNumber;
    (void)AGuestNumber;
}

TClientDataSet* TStatisticLeadsFX::StatisticLeadsRc()
{
    if (!FStatisticLeadsRc) {
        auto rc = std::make_unique<TClientDataSet>();
        rc->FieldDefs().Add(QStringLiteral("GuestNumber"), TFieldType::ftInteger);
        rc->FieldDefs().Add(QStringLiteral("ArrivalDate"), TFieldType::ftDateTime);
        rc->FieldDefs().Add(QStringLiteral("OrgDepartureDate"), TFieldType::ftDateTime);
        rc->FieldDefs().Add(QStringLiteral("NewDepartureDate"), TFieldType::ftDateTime);
        rc->FieldDefs().Add(QStringLiteral("Pax"), TFieldType::ftInteger);
        rc->CreateDataSet();
        FStatisticLeadsRc = std::move(rc);
    }
    return FStatisticLeadsRc.get();
}
