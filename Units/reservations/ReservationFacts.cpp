// The small questions TReservationFX answers about one reservation: whether a row exists or
// is committed, its codes and flags, dates, the counts of its guest rows, room-line, meeting
// and hall links with the count statements behind them, the extras of its rows, and whether
// an online order is the row's.
#include "Units/reservations/ReservationFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>

using namespace ReservationSQL;

namespace {

// The follow-up type of reservation log entries (FollowUp.Type); the cashier's bookings
// write "Created (Table ..." in their first entry.
constexpr int LogReservationFollowUpType = 5;
// Statuses up to this one are booked or stayed (out of house included).
constexpr int LastStayedStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);
// What HasCredit gives for an unlimited credit.
constexpr int UnlimitedCredit = 99999999;

const TReservationsDef& Def()
{
    return *VelkadoDef->Reservations();
}

// The row by its key on AState (the default state when null): ARead of it, or ANone when
// there is no such row.
template <typename T>
T KeyedValue(TDbState* AState, int aReferenceNumber, int aGuestNumber, const std::function<T(TReservationsAccess&)>& ARead,
             T ANone)
{
    TReservationFX fx(nullptr, AState);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.Open();
    return fx.IsEmpty() ? ANone : ARead(*fx.Properties);
}

TReservationStatus StatusOf(int AOrdinal)
{
    if (AOrdinal < 0 || AOrdinal > static_cast<int>(TReservationStatus::rsNone))
        return TReservationStatus::rsNone;
    return static_cast<TReservationStatus>(AOrdinal);
}

// The first column of the first row of a plain query on AState as text; empty without a
// row or for Null.
QString FirstText(TDbState* AState, const QString& ASQL)
{
    return Column(AState, ASQL).value(0);
}

// A date of a "yyyymmdd" text (optionally followed by " hh:nn"); 0 for an empty text.
TDateTime DateOfText(const QString& AText)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return TDateTime();
    return DateAndTime(text.left(8), text.mid(9));
}

// The count instance of that name on the nexus, made by AMake on first use.
TReservationFX& NexusCounter(const QString& AName, const std::function<void(TReservationFX&)>& AMake)
{
    if (auto* found = dynamic_cast<TReservationFX*>(Nexus().FindComponent(AName)))
        return *found;
    auto fx = std::make_unique<TReservationFX>(nullptr, TXState::GetDefaultState());
    fx->SetName(AName);
    AMake(*fx);
    return *static_cast<TReservationFX*>(Nexus().InsertComponent(AName, std::move(fx)));
}

TReservationStatusSet StatusRange(TReservationStatus AFirst, TReservationStatus ALast)
{
    TReservationStatusSet set;
    for (int i = static_cast<int>(AFirst); i <= static_cast<int>(ALast); ++i)
        set.Include(static_cast<TReservationStatus>(i));
    return set;
}

}   // namespace

const QString TReservationFX::ReservationCountStatusName = QStringLiteral("TReservationFX_ReservationCountStatus");
const QString TReservationFX::ReservationCountName = QStringLiteral("TReservationFX_ReservationCount");
const QString TReservationFX::OrderBelongsName = QStringLiteral("TReservationFX_OrderBelongs");

// --- rows by their key

bool TReservationFX::ReservationExists(TDbState* aState, int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<bool>(aState, aReferenceNumber, aGuestNumber, [](TReservationsAccess&) { return true; }, false);
}

bool TReservationFX::IsCommited(int aReferenceNumber, int aGuestNumber)
{
    if (aReferenceNumber < 1)
        return true;
    TReservationFX fx(nullptr, TXState::GetDefaultState());
    // Other threads' connections see committed rows only: a row another transaction is still
    // inserting is not counted, and nothing waits for it.
    fx.SetTableHintSet(TSQLTableHintSet{TSQLTableHint::sthReadCommitted});
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.SelectCount();
    fx.Open();
    return !fx.IsEmpty() && fx.Fields(0)->AsInteger() > 0;
}

bool TReservationFX::IsLockedForExternalUpdate(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return KeyedValue<bool>(AState, AReferenceNumber, AGuestNumber,
                            [](TReservationsAccess& A) { return A.LockedForExternalUpdate(); }, false);
}

int TReservationFX::RequestorID(TDbState* aState, int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<int>(aState, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.RequestorID(); }, 0);
}

QString TReservationFX::GetGroupName(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<QString>(nullptr, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.GroupName(); },
                               QString());
}

int TReservationFX::GetMarketSegment(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<int>(nullptr, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.MARKETSEGMENT(); }, 0);
}

int TReservationFX::GetMethodOfPayment(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<int>(nullptr, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.METHODOFPAYMENT(); }, 0);
}

bool TReservationFX::GetSendToOTA(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<bool>(nullptr, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.SendToOTA(); }, false);
}

TReservationStatus TReservationFX::GetStatus(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<TReservationStatus>(nullptr, aReferenceNumber, aGuestNumber,
                                          [](TReservationsAccess& A) { return StatusOf(A.Status()); },
                                          TReservationStatus::rsConfirmed);
}

TReservationStatus TReservationFX::GetStatusBeforeCheckIn(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<TReservationStatus>(nullptr, aReferenceNumber, aGuestNumber,
                                          [](TReservationsAccess& A) { return StatusOf(A.StatusBeforeCheckin()); },
                                          TReservationStatus::rsNone);
}

TReservationStatusSet TReservationFX::GetStatusSetAll()
{
    return StatusRange(TReservationStatus::rsConfirmed, TReservationStatus::rsNoShow);
}

// --- groups and counts

bool TReservationFX::IsMainInGroupReservation(int aReferenceNumber, int aGuestNumber)
{
    if (aGuestNumber != 0)
        return false;
    TReservationFX fx(nullptr, State());
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.SelectCount();
    fx.Open();
    return !fx.IsEmpty() && fx.FieldByName(QStringLiteral("ResCount"))->AsInteger() > 1;
}

bool TReservationFX::IsMainInGroupReservation(bool Refresh, int aGuestNumber)
{
    if (Refresh || FMainInGroupReservation == TYesNo::ynUndefined)
        FMainInGroupReservation =
            IsMainInGroupReservation(Properties->ReferenceNumber(), aGuestNumber) ? TYesNo::ynYes : TYesNo::ynNo;
    return FMainInGroupReservation == TYesNo::ynYes;
}

void TReservationFX::SelectCount(const TReservationStatusSet& AStatusSet)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() +
            QStringLiteral(".SelectCount*/DECLARE @Status VARCHAR(50), @RCount INT, @RLCount INT, @HLCount INT, @Reference INT"));
    sql.Add(QStringLiteral("SET @Reference=:ReferenceNumber"));
    sql.Add(QStringLiteral("SET @Status=:Status"));
    sql.Add(QStringLiteral("SELECT"));
    sql.Add(QStringLiteral("  @RLCount = (SELECT COUNT(*) FROM dbo.ReservationRoomlineXtab RLX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE RLX.ReferenceNumber = R.ReferenceNumber AND RLX.GuestNumber > 0)"));
    sql.Add(QStringLiteral("  , @HLCount = (SELECT COUNT(*) FROM dbo.ReservationMeetingXTab RMX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE RMX.ReferenceNumber = R.ReferenceNumber)"));
    sql.Add(QStringLiteral("FROM dbo.Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("WHERE R.ReferenceNumber = @Reference --AND RMX.GuestNumber > 0"));
    sql.Add(QStringLiteral("  AND ISNULL(R.ArrivalDate, '') <> '' --Take care of orphant reservations"));
    sql.Add(QStringLiteral("  AND (@Status = '' OR R.Status IN (SELECT Number FROM dbo.iter_intlist_to_table(@Status)))"));
    sql.Add(QStringLiteral("SELECT @RCount = COUNT(*) FROM Reservations R WITH (NOLOCK)"));
    sql.Add(QStringLiteral("WHERE R.ReferenceNumber = @Reference AND R.GuestNumber > 0"));
    sql.Add(QStringLiteral("  AND ISNULL(R.ArrivalDate, '') <> '' --Take care of orphant reservations"));
    sql.Add(QStringLiteral("  AND (@Status = '' OR R.Status < 6)"));
    sql.Add(QStringLiteral("SELECT @RLCount AS RLCount, @HLCount AS HLCount, @RCount AS RCount"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
    PrepareStatement();
    SetAsString(Def().Status(), StatusSetToText(AStatusSet, false));
}

void TReservationFX::SelectCountTable()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectCountTable"), QStringLiteral("DECLARE @Reference INT, @RCount INT, @TlCount INT, @HlCount INT, @RlCount INT"));
    sql.Add(QStringLiteral("SET @Reference=:ReferenceNumber"));
    sql.Add(QStringLiteral("SELECT @RlCount = COUNT(*) FROM ReservationRoomLineXTab WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE ReferenceNumber = @Reference AND GuestNumber = 0"));
    sql.Add(QStringLiteral("SELECT @HlCount = COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE ReferenceNumber = @Reference AND ISNULL(TableBooking, 0) = 0"));
    sql.Add(QStringLiteral("SELECT @TlCount = COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE ReferenceNumber = @Reference AND TableBooking = 1"));
    sql.Add(QStringLiteral("SELECT @RCount = COUNT(*) FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  WHERE ReferenceNumber = @Reference AND GuestNumber > 0 AND Status < 6 AND ISNULL(ArrivalDate, '') <> ''"));
    sql.Add(QStringLiteral("SELECT @RlCount AS RlCount, @HlCount AS HlCount, @TlCount AS TlCount, @RCount AS RCount"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
    PrepareStatement();
}

void TReservationFX::SelectCourseCompanyCount(const TReservationStatusSet& AStatusSet)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectCourseCompanyCount*/DECLARE @Ref INT SET @Ref =:ReferenceNumber"));
    sql.Add(QStringLiteral("SELECT COUNT(*) AS ResCount FROM Reservations") + GetTableHintSQL());
    sql.EndUpdate();
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(QStringLiteral("WHERE ReferenceNumber IN ("));
    where.Add(QStringLiteral("  SELECT FK_ReferenceNumberSub"));
    where.Add(QStringLiteral("  FROM ReservationReservationXtab RRX WITH (NOLOCK)"));
    where.Add(QStringLiteral("  WHERE RRX.FK_ReferenceNumber <> RRX.FK_ReferenceNumberSub"));
    where.Add(QStringLiteral("    AND RRX.FK_ReferenceNumber = @Ref)"));
    where.Add(QStringLiteral("AND GuestNumber = 0 AND ISNULL(ArrivalDate, '') <> ''"));
    if (!AStatusSet.IsEmpty())
        where.Add(QStringLiteral("AND Status IN ") + StatusSetToText(AStatusSet, true));
    where.EndUpdate();
}

int TReservationFX::SubReservationsCount(int aReferenceNumber, const TReservationStatusSet& AStatusSet, int& HLCount,
                                         int& RLCount)
{
    // Both kept statements are the three-count batch; the one for an empty set gives it an
    // empty status text, which counts every status.
    TReservationFX& fx = NexusCounter(AStatusSet.IsEmpty() ? ReservationCountName : ReservationCountStatusName,
                                      [aReferenceNumber, &AStatusSet](TReservationFX& AFX) {
                                          AFX.Properties->SetReferenceNumber(aReferenceNumber);
                                          AFX.SelectCount(AStatusSet);
                                      });
    if (!fx.Prepared())
        fx.PrepareStatement();
    fx.SetAsString(Def().Status(), StatusSetToText(AStatusSet, false));
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Open();
    int result = 0;
    if (!fx.IsEmpty()) {
        HLCount = fx.FieldByName(QStringLiteral("HLCount"))->AsInteger();
        RLCount = fx.FieldByName(QStringLiteral("RLCount"))->AsInteger();
        result = std::max(0, fx.FieldByName(QStringLiteral("RCount"))->AsInteger());
    }
    fx.Close();
    return result;
}

int TReservationFX::CourseCompanyCount(int aReferenceNumber, const TReservationStatusSet& AStatusSet)
{
    if (aReferenceNumber < 1)
        return 0;
    TReservationFX fx;
    fx.SelectCourseCompanyCount(AStatusSet);
    fx.PrepareStatement();
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.FieldByName(QStringLiteral("ResCount"))->AsInteger();
}

int TReservationFX::InhouseCourseCompanyReservationCount(bool ARefresh)
{
    const int reference = Properties->ReferenceNumber();
    if (reference < 1)
        return 0;
    if (ARefresh || FInhouseCourseCompanyReservationCount == -1)
        FInhouseCourseCompanyReservationCount =
            CourseCompanyCount(reference, StatusRange(TReservationStatus::rsConfirmed, TReservationStatus::rsInhouse));
    return FInhouseCourseCompanyReservationCount;
}

int TReservationFX::InhouseSubReservationCount(int aGuestNumber, bool ARefresh)
{
    if (aGuestNumber != 0)
        return 0;
    if (ARefresh || FInhouseSubReservationCount == -1) {
        const int reference = Properties->ReferenceNumber();
        int halls = 0, lines = 0;
        const int count = reference < 1 ? 0
                                        : SubReservationsCount(reference, StatusRange(TReservationStatus::rsConfirmed,
                                                                                      TReservationStatus::rsInhouse),
                                                               halls, lines);
        FInhouseSubReservationCount = lines > 0 ? count : 0;
    }
    return FInhouseSubReservationCount;
}

int TReservationFX::GetGuestLink(TDbState* aState, int aReferenceNumber, int aGuestNumber, QString& AMailAddress)
{
    TExtSQLQuery query(nullptr, aState);
    query.SQL().Add(QStringLiteral("/*TReservationFX.GetGuestLink*/SELECT ISNULL(RA.Link, 0), ISNULL(RA.EMail, '') "
                                   "FROM RESERVATIONADDRESS RA WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("  INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber AND "
                                   "RAX.AddressTypeNumber = :AddressType"));
    query.SQL().Add(QStringLiteral("  INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RAX.ReferenceNumber AND "
                                   "R.GuestNumber = RAX.GuestNumber"));
    query.SQL().Add(QStringLiteral("WHERE R.ReferenceNumber = :ReferenceNumber AND R.GuestNumber = :GuestNumber"));
    query.ParamByName(QStringLiteral("AddressType")).SetAsInteger(static_cast<int>(TAddressType::atGuest));
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    if (query.IsEmpty())
        return 0;
    AMailAddress = query.Fields(1)->AsString();
    return query.Fields(0)->AsInteger();
}

int TReservationFX::CountHallLines(int aReferenceNumber, int aGuestNumber, bool ATableBooking)
{
    return FirstInteger(nullptr,
                        QStringLiteral("/*TReservationFX.CountHallLines*/SELECT SUM(NumberOfRooms) AS NumberOfHalls FROM "
                                       "ReservationConferenceLine WITH (NOLOCK) WHERE ReferenceNumber = %1 AND ISNULL(GuestNo,0) = %2 "
                                       "AND ISNULL(TableBooking,0) = %3")
                            .arg(aReferenceNumber)
                            .arg(aGuestNumber)
                            .arg(ATableBooking ? 1 : 0),
                        0);
}

// --- dates

TDateTime TReservationFX::GetFirstActiveArrivalDate(TDbState* aState, int aReferenceNumber)
{
    return DateOfText(FirstText(aState, QStringLiteral("/*TReservationFX.GetFirstActiveArrivalDate*/SELECT MIN(NULLIF(ArrivalDate, '')) "
                                                       "FROM Reservations WITH (NOLOCK) WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                                            .arg(aReferenceNumber)));
}

TDateTime TReservationFX::GetLastActiveDepartureDate(TDbState* aState, int aReferenceNumber)
{
    return DateOfText(FirstText(aState, QStringLiteral("/*TReservationFX.GetLastActiveDepartureDate*/SELECT MAX(DepartureDate) FROM "
                                                       "Reservations WITH (NOLOCK) WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                                            .arg(aReferenceNumber)));
}

TDateTime TReservationFX::GetFirstArrivalDate(TDbState* aState, int aReferenceNumber)
{
    return DateOfText(FirstText(aState, QStringLiteral("/*TReservationFX.GetFirstArrivalDate*/SELECT MIN(NULLIF(ArrivalDate, '')) FROM "
                                                       "Reservations WITH (NOLOCK) WHERE ReferenceNumber = %1")
                                            .arg(aReferenceNumber)));
}

TDateTime TReservationFX::GetFirstArrivalDatetime(TDbState* aState, int aReferenceNumber)
{
    return DateOfText(FirstText(aState, QStringLiteral("/*TReservationFX.GetFirstArrivalDatetime*/SELECT MIN(NULLIF(ArrivalDate, '') + "
                                                       "' ' + ISNULL(ArrivalTime, '')) FROM Reservations WITH (NOLOCK) WHERE "
                                                       "ReferenceNumber = %1 AND GuestNumber = 0")
                                            .arg(aReferenceNumber)));
}

TDateTime TReservationFX::GetFirstHallDateOnReservation(TDbState* aState, int aReferenceNumber, int aGuestNumber)
{
    return DateOfText(FirstText(aState, QStringLiteral("/*TReservationFX.GetFirstHallDateOnReservation*/SELECT MIN(NULLIF(ArrivalDate, "
                                                       "'')) FROM ReservationConferenceLine WITH (NOLOCK) WHERE ReferenceNumber = %1 AND "
                                                       "ISNULL(GuestNo,0) = %2")
                                            .arg(aReferenceNumber)
                                            .arg(aGuestNumber)));
}

int TReservationFX::GetGuestCount(TDbState* aState, int aReferenceNumber)
{
    return FirstInteger(aState,
                        QStringLiteral("/*TReservationFX.GetGuestCount*/SELECT MAX(GuestNumber) FROM Reservations WITH (NOLOCK) WHERE "
                                       "ReferenceNumber = %1")
                            .arg(aReferenceNumber),
                        0);
}

int TReservationFX::GetNumberOfDifferentPeriods(TDbState* aState, int aReferenceNumber)
{
    return FirstInteger(aState,
                        QStringLiteral("/*TReservationFX.GetNumberOfDifferentPeriods*/SELECT COUNT(*) FROM (SELECT DISTINCT "
                                       "ArrivalDate, DepartureDate FROM Reservations WITH (NOLOCK) WHERE ReferenceNumber = %1) P")
                            .arg(aReferenceNumber),
                        0);
}

// --- other facts

bool TReservationFX::IsReservationCreatedInCashier(int aReferenceNumber, int aGuestNumber)
{
    return FirstInteger(nullptr,
                        QStringLiteral("/*TReservationFX.IsReservationCreatedInCashier*/SELECT COUNT(*) FROM FollowUp F WITH (NOLOCK) "
                                       "INNER JOIN ReservationFollowUpXTab X WITH (NOLOCK) ON X.FollowUpNumber = F.FollowUpNumber "
                                       "WHERE X.ReferenceNumber = %1 AND X.GuestNumber = %2 AND F.Type = %3 AND F.Note LIKE "
                                       "'Created (Table%'")
                            .arg(aReferenceNumber)
                            .arg(aGuestNumber)
                            .arg(LogReservationFollowUpType),
                        0) > 0;
}

int TReservationFX::LookupSplitBill(int aGuestNumber)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Active() || rows->IsEmpty())
        return 0;
    // The current row stays where it was.
    const TBookmark current = rows->GetBookmark();
    int splitBill = 0;
    if (rows->Locate(Def().GuestNumber(), Variant(aGuestNumber)))
        splitBill = rows->FieldByName(Def().SPLITBILL())->AsInteger();
    rows->GotoBookmark(current);
    return splitBill;
}

int TReservationFX::GetNumberOfRooms(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumbers,
                                     const QString& AProductNumbers)
{
    const QString hotels = NumberList(AHotelNumbers);
    const QString products = NumberList(AProductNumbers);
    const QString from = Date8(AFromDate);
    const QString to = Date8(AToDate);
    const auto anyProduct = [&products](const QString& ATable) {
        return QStringLiteral("(%1.ProductNumber IN (%2) OR %1.ProductNumber2 IN (%2) OR %1.ProductNumber3 IN (%2) OR "
                              "%1.ProductNumber4 IN (%2))")
            .arg(ATable, products);
    };
    QStringList sql{
        QStringLiteral("/*TReservationFX.GetNumberOfRooms*/SELECT SUM(ReservationRoomLine.NumberOfRooms) AS SpecNumberOfRooms"),
        QStringLiteral("FROM ReservationRoomLine WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON ReservationRoomLineXTab.LineNumber = "
                       "ReservationRoomLine.LineNumber"),
        QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationRoomLineXTab.ReferenceNumber "
                       "AND Reservations.GuestNumber = ReservationRoomLineXTab.GuestNumber"),
        QStringLiteral("  INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = Reservations.ReferenceNumber"),
        QStringLiteral("WHERE Reservations.ReferenceNumber > 0 AND Reservations.Status <= %1").arg(LastStayedStatus),
        QStringLiteral("  AND ((Reservations.GuestNumber = 0 AND ReservationRoomLine.ArrivalDate BETWEEN '%1' AND '%2')").arg(from, to),
        QStringLiteral("    OR (Reservations.GuestNumber > 0 AND Reservations.ArrivalDate BETWEEN '%1' AND '%2'))").arg(from, to)};
    if (!products.isEmpty())
        sql << QStringLiteral("  AND ((Reservations.GuestNumber = 0 AND %1) OR (Reservations.GuestNumber > 0 AND %2))")
                   .arg(anyProduct(QStringLiteral("ReservationRoomLine")), anyProduct(QStringLiteral("Reservations")));
    if (!hotels.isEmpty())
        sql << QStringLiteral("  AND ReservationMain.HotelNumber IN (%1)").arg(hotels);
    return FirstInteger(nullptr, sql.join(QLatin1Char('\n')), 0);
}

Currency TReservationFX::DepositumDiff(int aReferenceNumber, int aGuestNumber)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TReservationFX.DepositumDiff*/SELECT dbo.DepositumDiff(%1, %2, 0)").arg(aReferenceNumber).arg(aGuestNumber));
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? Currency() : query.Fields(0)->AsCurrency();
}

Currency TReservationFX::ExtrasCalculate(int aReferenceNumber)
{
    const QStringList guests = Column(nullptr, QStringLiteral("/*TReservationFX.ExtrasCalculate*/SELECT GuestNumber FROM Reservations "
                                                              "WITH (NOLOCK) WHERE ReferenceNumber = %1 AND Status < %2")
                                                   .arg(aReferenceNumber)
                                                   .arg(static_cast<int>(TReservationStatus::rsCancelled)));
    Currency extras;
    if (guests.isEmpty())
        return extras;
    // The server's version is asked once for all rows.
    const bool legacyPlan = TSQLCL::SQLServerVersion2016OrNewer();
    for (const QString& guest : guests)
        extras += TArrangementLineFX::ExtrasCalculate(aReferenceNumber, guest.toInt(), legacyPlan);
    return extras;
}

bool TReservationFX::HasCredit(Currency& AMaxAmount, bool ACheckAtTransfer, TCreditMaxTypes ACreditType, bool AHavingCredit)
{
    const bool limited = ACheckAtTransfer && ACreditType == TCreditMaxTypes::cmtBool && !AHavingCredit;
    AMaxAmount = Currency(limited ? 0 : UnlimitedCredit);
    return AMaxAmount > Currency(0);
}

bool TReservationFX::OrderBelongs(int AOrderId, int aReferenceNumber, int aGuestNumber)
{
    TReservationFX& fx = NexusCounter(OrderBelongsName, [](TReservationFX& AFX) {
        AFX.TableDef()->Add(*AFX.TableDef()->GetItem(Def().GuestNumber()), QStringLiteral("OrderId"));
        TStringListFX& sql = AFX.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&AFX, QStringLiteral("SelectOrder"), QStringLiteral("DECLARE @OrderId INT"));
        sql.Add(QStringLiteral("SET @OrderId=:OrderId"));
        sql.Add(QStringLiteral("SELECT ReferenceNumber, GuestNumber"));
        sql.Add(QStringLiteral("FROM OnlineReservationOrder") + AFX.GetTableHintSQL());
        sql.Add(QStringLiteral("WHERE ReservationOrderId = @OrderId"));
        sql.EndUpdate();
    });
    // The rows of the last order stay open: a repeat of it is answered from them.
    const Variant last = fx.TableDef()->GetValues(QStringLiteral("OrderId"));
    const bool repeat = fx.Active() && !last.IsNull() && !last.IsEmpty() && last.AsInteger() == AOrderId;
    if (!repeat) {
        fx.Close();
        if (!fx.Prepared())
            fx.PrepareStatement();
        fx.SetAsInteger(QStringLiteral("OrderId"), AOrderId);
        fx.Open();
    }
    for (fx.First(); !fx.Eof(); fx.Next())
        if (fx.Properties->ReferenceNumber() == aReferenceNumber && fx.Properties->GuestNumber() == aGuestNumber)
            return true;
    return false;
}

// --- single values of a row the economy reads

int TReservationFX::GetCurrencyNumber(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<int>(nullptr, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.Currency(); }, -1);
}

int TReservationFX::GetPayingAdults(int AReferenceNumber, int AGuestNumber)
{
    return KeyedValue<int>(nullptr, AReferenceNumber, AGuestNumber, [](TReservationsAccess& A) { return A.PaysAdults(); }, 0);
}

int TReservationFX::GetProductNumber(int aReferenceNumber, int aGuestNumber)
{
    return KeyedValue<int>(nullptr, aReferenceNumber, aGuestNumber, [](TReservationsAccess& A) { return A.ProductNumber(); }, 0);
}

TDateTime TReservationFX::GetReservationCreateDateTime(int AReferenceNumber, int AGuestNumber)
{
    return KeyedValue<TDateTime>(nullptr, AReferenceNumber, AGuestNumber,
                                 [](TReservationsAccess& A) { return A.ReservationCreateDate(); }, TDateTime(0));
}
