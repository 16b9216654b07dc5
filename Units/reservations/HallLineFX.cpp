#include "Units/reservations/HallLineFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/HallLineSQL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <limits>
#include <memory>

using namespace ReservationSQL;

namespace {

THallLineFX::TChangeStatusForAllHook& ChangeStatusForAllHook()
{
    static THallLineFX::TChangeStatusForAllHook hook;
    return hook;
}

std::unique_ptr<THallLineFX> GTableLine;

// A stored resource kind as the enumeration; codes it does not know are undefined.
THallTypeResourceType ResourceTypeOf(const TField* AField)
{
    if (!AField || AField->IsNull())
        return THallTypeResourceType::htrtUndefined;
    const int code = AField->AsInteger();
    return code >= 0 && code <= int(THallTypeResourceType::htrtHappy) ? THallTypeResourceType(code)
                                                                        : THallTypeResourceType::htrtUndefined;
}

TReservationStatus StatusOf(int ACode)
{
    return ACode >= 0 && ACode <= int(TReservationStatus::rsNone) ? TReservationStatus(ACode) : TReservationStatus::rsNone;
}

// A figure of a sum as an Integer; EIntOverflow outside its range.
int CheckedInteger(int64_t AValue)
{
    if (AValue > std::numeric_limits<int>::max() || AValue < std::numeric_limits<int>::min())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return int(AValue);
}

// The first column of a sum of participants; 0 for no rows or Null.
int PaxSum(TDbState* AState, const QString& ASQL)
{
    const Variant value = FirstValue(AState, ASQL);
    return value.IsNull() ? 0 : CheckedInteger(value.AsInt64());
}

// One value of the line with that number, read by the line's own data class on AState (the
// default state for none); AMissing when there is no such line.
template <typename T, typename TRead>
T ReadLine(TDbState* AState, int AHallLineID, TRead ARead, T AMissing)
{
    THallLineFX fx(nullptr, AState);
    fx.Properties->SetReservationConfLineNumber(AHallLineID);
    fx.Open();
    if (fx.IsEmpty())
        return AMissing;
    return ARead(*fx.Properties);
}

// "/*THallLineFX.<AMethod>*/" before a statement.
QString Tagged(const char* AMethod, const QString& ASQL)
{
    return QStringLiteral("/*THallLineFX.") + QLatin1String(AMethod) + QStringLiteral("*/") + ASQL;
}

// The first row's column of the first line matching AWhere, on AState.
int FirstLineColumn(TDbState* AState, const QString& AColumn, const QString& AWhere)
{
    return FirstInteger(AState,
                        QStringLiteral("SELECT TOP 1 %1 FROM ReservationConferenceLine WITH (NOLOCK) WHERE %2").arg(AColumn, AWhere), 0);
}

// The lines of the reservation with a booked type of the resource kind.
QString OfResourceType(int AReferenceNumber, THallTypeResourceType AResourceType)
{
    return QStringLiteral("FROM ReservationConferenceLine WITH (NOLOCK) INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON "
                          "ConferenceRoomTypes.ConferenceRoomTypeNumber = ReservationConferenceLine.BookedConferenceRoomTypeNumber "
                          "WHERE ReservationConferenceLine.ReferenceNumber = %1 AND ConferenceRoomTypes.ResourceType = %2")
        .arg(AReferenceNumber)
        .arg(int(AResourceType));
}

// A statement of one change on the caller's state.
void Change(TDbState* AState, const QString& ASQL)
{
    Execute(AState, ASQL);
}

// The first opened row whose Boolean or Integer column AColumn is set, located in the open
// rows of AFX; false when none or closed.
bool LocateFirst(THallLineFX& AFX, const QString& AColumn)
{
    TBasicClient* client = AFX.Client();
    if (!client->Active() || client->IsEmpty())
        return false;
    for (client->First(); !client->Eof(); client->Next()) {
        const TField* field = client->FieldByName(AColumn);
        if (!field->IsNull() && field->AsInteger() == 1)
            return true;
    }
    return false;
}

QString TextOfRow(THallLineFX& AFX, const QString& AFlag, const QString& AColumn)
{
    return LocateFirst(AFX, AFlag) ? AFX.Client()->FieldByName(AColumn)->AsString() : QString();
}

}   // namespace

// --- participants and the table-day line

int THallLineFX::PaxOf(int AAdults, int AChildren1, int AChildren2, int ANumberOfRooms)
{
    return CheckedInteger((int64_t(AAdults) + AChildren1 + AChildren2) * ANumberOfRooms);
}

THallLineFX* THallLineFX::TableLineInstance()
{
    if (!GTableLine)
        GTableLine = std::make_unique<THallLineFX>();
    return GTableLine.get();
}

// --- single values of one line

int THallLineFX::GetGuestNumber(int aHallLineID)
{
    return ReadLine(nullptr, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.GuestNo(); }, 0);
}

bool THallLineFX::GetHallLineAllocationLocked(TDbState* aState, int aHallLineID)
{
    return ReadLine(aState, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.AllocationLocked(); }, false);
}

int THallLineFX::GetHallLineBookedConferenceTypeNumber(int aHallLineID)
{
    return ReadLine(nullptr, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.BookedConferenceRoomTypeNumber(); }, 0);
}

Currency THallLineFX::GetHallLineFirstDayPrice(TDbState* aState, int aHallLineID)
{
    return ReadLine(aState, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.Price(); }, Currency());
}

int THallLineFX::GetHallLineNumberOfRooms(int aHallLineID)
{
    return ReadLine(nullptr, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.NumberOfRooms(); }, 0);
}

int THallLineFX::GetHallLineRebookedID(int aHallLineID)
{
    return ReadLine(nullptr, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.RebookedUnderLineNumber(); }, 0);
}

void THallLineFX::GetHallLineRefAndGuestNo(int aHallLineID, int& AReferenceNumer, int& aGuestNumber)
{
    AReferenceNumer = 0;
    aGuestNumber = 0;
    ReadLine(nullptr, aHallLineID,
             [&](TReservationConferenceLineAccess& A) {
                 AReferenceNumer = A.ReferenceNumber();
                 aGuestNumber = A.GuestNo();
                 return true;
             },
             false);
}

int THallLineFX::GetPacketNumber(TDbState* aState, int aHallLineID)
{
    return ReadLine(aState, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.PackageNumber(); }, 0);
}

int THallLineFX::GetProductNumber(int aHallLineID)
{
    return ReadLine(nullptr, aHallLineID, [](TReservationConferenceLineAccess& A) { return A.ProductNumber(); }, 0);
}

bool THallLineFX::HasProduct(int aHallLineNumber)
{
    return GetProductNumber(aHallLineNumber) > 0;
}

int THallLineFX::GetReferenceNumber(int aHallLineNumber)
{
    return ReadLine(nullptr, aHallLineNumber, [](TReservationConferenceLineAccess& A) { return A.ReferenceNumber(); }, 0);
}

int THallLineFX::GetConferenceRoomNumber(int aHallLineNumber)
{
    return ReadLine(nullptr, aHallLineNumber, [](TReservationConferenceLineAccess& A) { return A.ConferenceRoomNumber(); }, 0);
}

TReservationStatus THallLineFX::GetTableStatus(int AHallLineID)
{
    return GetStatus(nullptr, AHallLineID);
}

TReservationStatus THallLineFX::GetStatus(TDbState* aXState, int aHallLineNumber)
{
    return StatusOf(ReadLine(aXState, aHallLineNumber, [](TReservationConferenceLineAccess& A) { return A.TableStatus(); }, 0));
}

TDateTime THallLineFX::GetArrivalDatetime(int aHallLineNumber)
{
    return ReadLine(nullptr, aHallLineNumber,
                    [](TReservationConferenceLineAccess& A) { return DateAndTime(A.ArrivalDate(), A.ArrivalTime()); }, TDateTime());
}

TDateTime THallLineFX::GetDepartureDatetime(int aHallLineNumber)
{
    return ReadLine(nullptr, aHallLineNumber,
                    [](TReservationConferenceLineAccess& A) { return DateAndTime(A.DepartureDate(), A.DepartureTime()); },
                    TDateTime());
}

int THallLineFX::GetPaxCountForHallLineID(TDbState* aState, int aHallLineID)
{
    return ReadLine(aState, aHallLineID,
                    [](TReservationConferenceLineAccess& A) { return PaxOf(A.Adults(), A.Children1(), A.Children2(), A.NumberOfRooms()); },
                    0);
}

THallTypeResourceType THallLineFX::GetHallLineResourceType(int aHallLineID)
{
    TExtQuery query;
    query.SelectSQL().Add(Tagged("GetHallLineResourceType",
                                 QStringLiteral("SELECT ConferenceRoomTypes.ResourceType FROM ReservationConferenceLine WITH (NOLOCK) "
                                                "INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                                "ReservationConferenceLine.BookedConferenceRoomTypeNumber "
                                                "WHERE ReservationConferenceLine.ReservationConfLineNumber = %1")
                                     .arg(aHallLineID)));
    query.Open();
    return query.IsEmpty() ? THallTypeResourceType::htrtUndefined : ResourceTypeOf(query.Fields(0));
}

bool THallLineFX::ExistsHallLineID(TDbState* aState, int aHallLineID)
{
    return FirstInteger(aState,
                        Tagged("ExistsHallLineID", QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                                  "WHERE ReservationConfLineNumber = %1")
                                                       .arg(aHallLineID)),
                        0) > 0;
}

bool THallLineFX::IsTableBooking(int aHallLineID)
{
    TExtQuery query;
    query.SelectSQL().Add(Tagged("IsTableBooking", QStringLiteral("SELECT TableBooking FROM ReservationConferenceLine WITH (NOLOCK) "
                                                                  "WHERE ReservationConfLineNumber = :pReservationConfLineNumber")));
    query.CreateSQL();
    query.ParamByName(QStringLiteral("pReservationConfLineNumber")).SetAsInteger(aHallLineID);
    query.Open();
    return !query.IsEmpty() && !query.Fields(0)->IsNull() && query.Fields(0)->AsInteger() == 1;
}

bool THallLineFX::NameListExists(int aHallLineNumber)
{
    return FirstInteger(nullptr,
                        Tagged("NameListExists", QStringLiteral("SELECT COUNT(*) FROM ReservationMeetingXTab WITH (NOLOCK) "
                                                                "WHERE ReservationConfLineNumber = %1")
                                                     .arg(aHallLineNumber)),
                        0) > 0;
}

bool THallLineFX::CheckNoEconomyOnTable(TDbState* aState, int aHallLineID)
{
    THallLineFX fx(nullptr, aState);
    fx.SelectForEconomyCheck(aHallLineID);
    fx.Open();
    return fx.IsEmpty();
}

// --- finding lines

int THallLineFX::GetHallLineID(int aReferenceNumber, int AGuestNo)
{
    return FirstLineColumn(nullptr, QStringLiteral("ReservationConfLineNumber"),
                           QStringLiteral("ReferenceNumber = %1 AND ISNULL(GuestNo, 0) = %2 ORDER BY ReservationConfLineNumber")
                               .arg(aReferenceNumber)
                               .arg(AGuestNo));
}

int THallLineFX::GetHallLineID(TDbState* aState, int AConferenceRoomNumber, int aReferenceNumber, int aGuestNumber)
{
    THallLineFX fx(nullptr, aState);
    fx.Properties->SetConferenceRoomNumber(AConferenceRoomNumber);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNo(aGuestNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->ReservationConfLineNumber();
}

int THallLineFX::GetHallLineID(TDbState* aState, const THallLineParam& AHallLineParam)
{
    const THallLineParam& p = AHallLineParam;
    return FirstLineColumn(
        aState, QStringLiteral("ReservationConfLineNumber"),
        QStringLiteral("ReferenceNumber = %1 AND ISNULL(GuestNo, 0) = %2 AND ISNULL(BookedConferenceRoomTypeNumber, 0) = %3 "
                       "AND ArrivalDate = '%4' AND %5 = '%6' AND DepartureDate = '%7' AND %8 = '%9' ")
                .arg(p.ReferenceNumber)
                .arg(p.GuestNo)
                .arg(p.BookedConferenceRoomTypeNumber)
                .arg(Date8(p.ArrivalDatetime), TimeColumn(QStringLiteral("ArrivalTime")), Time5(p.ArrivalDatetime),
                     Date8(p.DepartureDatetime), TimeColumn(QStringLiteral("DepartureTime")), Time5(p.DepartureDatetime))
            + QStringLiteral("AND ISNULL(ConferenceRoomNumber, 0) = %1 AND ISNULL(ProductNumber, 0) = %2 "
                             "AND ISNULL(PackageNumber, 0) = %3 ORDER BY ReservationConfLineNumber")
                  .arg(p.ConferenceRoomNumber)
                  .arg(p.ProductNumber)
                  .arg(p.PackageNumber));
}

int THallLineFX::GetTreaterHallLineID(TDbState* aState, int aReferenceNumber, int AConferenceRoomNumber)
{
    return FirstLineColumn(aState, QStringLiteral("ReservationConfLineNumber"),
                           QStringLiteral("ReferenceNumber = %1 AND ConferenceRoomNumber = %2 ORDER BY ReservationConfLineNumber")
                               .arg(aReferenceNumber)
                               .arg(AConferenceRoomNumber));
}

int THallLineFX::GetTableLineID(int AReferenceNumber, int AGuestNumber)
{
    THallLineFX fx;
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNo(AGuestNumber);
    fx.Properties->SetTableBooking(1);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->ReservationConfLineNumber();
}

int THallLineFX::GetPlenumHallLineID(TDbState* AState, int AReferenceNumber)
{
    return FirstInteger(AState,
                        Tagged("GetPlenumHallLineID", QStringLiteral("SELECT TOP 1 ReservationConfLineNumber FROM ReservationConferenceLine "
                                                                     "WITH (NOLOCK) WHERE ReferenceNumber = %1 AND ISNULL(Plenum, 0) = 1")
                                                          .arg(AReferenceNumber)),
                        0);
}

bool THallLineFX::IsHallNumberPlenum(TDbState* AState, int AHallNumber, int AReferenceNumber, int AGuestNumber)
{
    return FirstLineColumn(AState, QStringLiteral("ReservationConfLineNumber"),
                           QStringLiteral("ReferenceNumber = %1 AND ISNULL(GuestNo, 0) = %2 AND ConferenceRoomNumber = %3 "
                                          "AND ISNULL(Plenum, 0) = 1")
                               .arg(AReferenceNumber)
                               .arg(AGuestNumber)
                               .arg(AHallNumber))
           > 0;
}

bool THallLineFX::HallExists(int aHallNumber)
{
    return FirstInteger(nullptr,
                        Tagged("HallExists", QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                            "WHERE ConferenceRoomNumber = %1")
                                                 .arg(aHallNumber)),
                        0) > 0;
}

int THallLineFX::Exists(int aReferenceNumber, bool aTableBooking)
{
    // A hall booking's TableBooking is 0 or Null: lines that do not set it are hall bookings.
    const QString kind = aTableBooking ? QStringLiteral("TableBooking = 1 AND TableStatus < 7")
                                       : QStringLiteral("ISNULL(TableBooking, 0) = 0");
    return FirstInteger(nullptr,
                        Tagged("Exists", QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                        "WHERE ReferenceNumber = %1 AND %2")
                                             .arg(aReferenceNumber)
                                             .arg(kind)),
                        0);
}

bool THallLineFX::HasHallResourceType(int aReferenceNumber, THallTypeResourceType AResourceType)
{
    return FirstInteger(nullptr, Tagged("HasHallResourceType", QStringLiteral("SELECT COUNT(*) ") + OfResourceType(aReferenceNumber, AResourceType)), 0)
           > 0;
}

int THallLineFX::GetProductNumberForResourceType(int aReferenceNumber, THallTypeResourceType AResourceType)
{
    return FirstInteger(nullptr,
                        Tagged("GetProductNumberForResourceType",
                               QStringLiteral("SELECT TOP 1 ReservationConferenceLine.ProductNumber ") + OfResourceType(aReferenceNumber, AResourceType)
                                   + QStringLiteral(" ORDER BY ReservationConferenceLine.ReservationConfLineNumber")),
                        0);
}

// --- counts and totals

int THallLineFX::GetCount(int aReferenceNumber)
{
    return FirstInteger(TXState::GetDefaultState(),
                        QStringLiteral("/*THallLineFX.GetCount*/SELECT COUNT(*) FROM ReservationConferenceLine "
                                       "WITH (NOLOCK) WHERE ReferenceNumber = %1")
                            .arg(aReferenceNumber),
                        0);
}

int THallLineFX::Count(int aReferenceNumber, int aGuestNumber, const THallLineTypeSet& aHallLineTypeSet,
                       const TReservationStatusSet& aStatusSet)
{
    if (aReferenceNumber < 1)
        return 0;
    THallLineFX fx;
    fx.SelectCount();
    fx.SelectByStatus(aStatusSet, aHallLineTypeSet);
    fx.WhereSQL().Add(QStringLiteral("AND ReferenceNumber = %1").arg(aReferenceNumber));
    if (aGuestNumber == 0)
        fx.WhereSQL().Add(QStringLiteral("AND (GuestNo = 0 OR GuestNo IS NULL)"));
    else if (aGuestNumber > 0)
        fx.WhereSQL().Add(QStringLiteral("AND GuestNo = %1").arg(aGuestNumber));
    if (aHallLineTypeSet.Contains(THallLineType::hltTable))
        fx.WhereSQL().Add(QStringLiteral("AND TableBooking = 1"));
    fx.Open();
    return fx.IsEmpty() || fx.Fields(0)->IsNull() ? 0 : fx.Fields(0)->AsInteger();
}

int THallLineFX::GetScreenLineCount(TDbState* aState, int aReferenceNumber, int aGuestNumber)
{
    return FirstInteger(aState,
                        Tagged("GetScreenLineCount", QStringLiteral("SELECT MAX(ScreenLine) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                                    "WHERE ReferenceNumber = %1 AND ISNULL(GuestNo, 0) = %2")
                                                         .arg(aReferenceNumber)
                                                         .arg(aGuestNumber)),
                        0);
}

int THallLineFX::GetPlenumCount(TDbState* AState, int AReferenceNumber)
{
    return FirstInteger(AState,
                        Tagged("GetPlenumCount", QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                                "WHERE ReferenceNumber = %1 AND ISNULL(Plenum, 0) = 1")
                                                     .arg(AReferenceNumber)),
                        0);
}

int THallLineFX::GetHallPaxCountForReservation(int AReferenceNumber)
{
    return PaxSum(nullptr, Tagged("GetHallPaxCountForReservation",
                                  QStringLiteral("SELECT SUM((ISNULL(Adults, 0) + ISNULL(Children1, 0) + ISNULL(Children2, 0)) * "
                                                 "ISNULL(NumberOfRooms, 0)) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                 "WHERE ReferenceNumber = %1")
                                      .arg(AReferenceNumber)));
}

int THallLineFX::GetPaxCountForReferenceNumber(int aReferenceNumber)
{
    return PaxSum(nullptr, Tagged("GetPaxCountForReferenceNumber",
                                  QStringLiteral("SELECT SUM(") + HallLineSQL::ParticipantsOf(QStringLiteral("RMX"))
                                      + QStringLiteral(") FROM ReservationMeetingXTab RMX WITH (NOLOCK) "
                                                       "INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RMX.ReferenceNumber "
                                                       "AND R.GuestNumber = RMX.GuestNumber "
                                                       "WHERE RMX.ReferenceNumber = %1 AND R.Status NOT IN (7, 8)")
                                            .arg(aReferenceNumber)));
}

int THallLineFX::GetHallMeetingPaxCount(TDbState* aState, int aReferenceNumber)
{
    THallLineFX fx(nullptr, aState);
    fx.SelectForHallMeetingPaxCount(aReferenceNumber);
    fx.Open();
    if (fx.IsEmpty())
        return 0;
    const TField* total = fx.FieldByName(QStringLiteral("TotalPax"));
    return total->IsNull() ? 0 : CheckedInteger(total->AsLargeInt());
}

int THallLineFX::GetUsedPaxCountForMainReferenceNumber(int aReferenceNumber)
{
    return PaxSum(nullptr,
                  Tagged("GetUsedPaxCountForMainReferenceNumber",
                         QStringLiteral("SELECT SUM(ISNULL(RCL.Adults, 0) + ISNULL(RCL.Children1, 0) + ISNULL(RCL.Children2, 0)) "
                                        "FROM ReservationReservationXtab RRX WITH (NOLOCK) "
                                        "INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RRX.FK_ReferenceNumberSub "
                                        "AND R.GuestNumber = 0 AND R.Status <= 5 "
                                        "INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReferenceNumber = RRX.FK_ReferenceNumberSub "
                                        "INNER JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = "
                                        "RCL.BookedConferenceRoomTypeNumber AND CRT.ResourceType = %1 "
                                        "WHERE RRX.FK_ReferenceNumber = %2")
                             .arg(int(THallTypeResourceType::htrtMainReservation))
                             .arg(aReferenceNumber)));
}

int THallLineFX::GetWaitinglistPaxCountForMainReferenceNumber(int aReferenceNumber)
{
    return PaxSum(nullptr, Tagged("GetWaitinglistPaxCountForMainReferenceNumber",
                                  HallLineSQL::CourseParticipants(QString::number(aReferenceNumber), HallLineSQL::WaitingListStatuses, false)));
}

namespace {

// The extreme (MIN or MAX) of the date column with the extreme of the time column of the
// reservation's lines, each taken on its own column; a line without a time counts from
// midnight of its day. 0 without lines.
TDateTime ExtremeMoment(TDbState* AState, const char* AMethod, const char* AExtreme, const char* ADate, const char* ATime,
                        int AReferenceNumber)
{
    TExtQuery query(nullptr, AState);
    query.SelectSQL().Add(Tagged(AMethod, QStringLiteral("SELECT %1(%2), %1(%3) FROM ReservationConferenceLine WITH (NOLOCK) "
                                                         "WHERE ReferenceNumber = %4")
                                              .arg(QLatin1String(AExtreme), QLatin1String(ADate), TimeColumn(QLatin1String(ATime)))
                                              .arg(AReferenceNumber)));
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return TDateTime();
    return DateAndTime(query.Fields(0)->AsString(), query.Fields(1)->AsString());
}

}   // namespace

TDateTime THallLineFX::GetMinArrivaltime(TDbState* aState, int aReferenceNumber)
{
    return ExtremeMoment(aState, "GetMinArrivaltime", "MIN", "ArrivalDate", "ArrivalTime", aReferenceNumber);
}

TDateTime THallLineFX::GetMaxDepartureTime(TDbState* aState, int aReferenceNumber)
{
    return ExtremeMoment(aState, "GetMaxDepartureTime", "MAX", "DepartureDate", "DepartureTime", aReferenceNumber);
}

QString THallLineFX::GetProductNumberList(TDbState* aState, int aReferenceNumber, int aGuestNumber)
{
    THallLineFX fx(nullptr, aState);
    fx.SelectForProductNumberList(aReferenceNumber, aGuestNumber);
    fx.Open();
    QStringList products;
    for (fx.First(); !fx.Eof(); fx.Next())
        products << fx.Fields(0)->AsString();
    return products.join(QLatin1Char(','));
}

// --- the plenary line and the table booking among the opened rows

QString THallLineFX::GetPlenumArrivalDate()
{
    return TextOfRow(*this, QStringLiteral("Plenum"), QStringLiteral("ArrivalDate"));
}

QString THallLineFX::GetPlenumArrivalTime()
{
    return TextOfRow(*this, QStringLiteral("Plenum"), QStringLiteral("ArrivalTime"));
}

QString THallLineFX::GetPlenumDepartureDate()
{
    return TextOfRow(*this, QStringLiteral("Plenum"), QStringLiteral("DepartureDate"));
}

QString THallLineFX::GetPlenumDepartureTime()
{
    return TextOfRow(*this, QStringLiteral("Plenum"), QStringLiteral("DepartureTime"));
}

int THallLineFX::GetPlenumPAX()
{
    if (!LocateFirst(*this, QStringLiteral("Plenum")))
        return 0;
    TBasicClient& row = *Client();
    const auto value = [&row](const char* AColumn) {
        const TField* field = row.FieldByName(QLatin1String(AColumn));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    return PaxOf(value("Adults"), value("Children1"), value("Children2"), value("NumberOfRooms"));
}

QString THallLineFX::GetTableArrivalDate()
{
    return TextOfRow(*this, QStringLiteral("TableBooking"), QStringLiteral("ArrivalDate"));
}

QString THallLineFX::GetTableArrivalTime()
{
    return TextOfRow(*this, QStringLiteral("TableBooking"), QStringLiteral("ArrivalTime"));
}

QString THallLineFX::GetTableDepartureDate()
{
    return TextOfRow(*this, QStringLiteral("TableBooking"), QStringLiteral("DepartureDate"));
}

QString THallLineFX::GetTableDepartureTime()
{
    return TextOfRow(*this, QStringLiteral("TableBooking"), QStringLiteral("DepartureTime"));
}

// --- updates

void THallLineFX::ChangeStatus(TDbState* aXState, int aHallLineNumber, TReservationStatus AStatus)
{
    Change(aXState, Tagged("ChangeStatus", QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = %1 "
                                                          "WHERE ReservationConfLineNumber = %2")
                                               .arg(int(AStatus))
                                               .arg(aHallLineNumber)));
}

void THallLineFX::SetTableLineIDStatus(TDbState* aState, int aHallLineID, TReservationStatus AStatus)
{
    Change(aState, Tagged("SetTableLineIDStatus", QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = %1 "
                                                                 "WHERE ReservationConfLineNumber = %2 AND TableBooking = 1")
                                                      .arg(int(AStatus))
                                                      .arg(aHallLineID)));
}

void THallLineFX::SetTableStatus(TDbState* aState, int aReferenceNumber, TReservationStatus AStatus)
{
    Change(aState, Tagged("SetTableStatus", QStringLiteral("UPDATE ReservationConferenceLine SET TableStatus = %1 "
                                                           "WHERE ReferenceNumber = %2 AND TableBooking = 1")
                                                .arg(int(AStatus))
                                                .arg(aReferenceNumber)));
}

void THallLineFX::AddHallNumber(TDbState* aState, int aHallLineID, int aHallNumber)
{
    Change(aState, QStringLiteral("UPDATE ReservationConferenceLine SET ConferenceRoomNumber = %1 WHERE ReservationConfLineNumber = %2")
                       .arg(aHallNumber)
                       .arg(aHallLineID));
}

void THallLineFX::RemoveHallNumber(TDbState* aState, int aHallLineID)
{
    Change(aState, QStringLiteral("UPDATE ReservationConferenceLine SET ConferenceRoomNumber = null WHERE ReservationConfLineNumber = %1")
                       .arg(aHallLineID));
}

void THallLineFX::DeAllocate(TDbState* aXState, int aHallNumber)
{
    Change(aXState,
           QStringLiteral("UPDATE ReservationConferenceLine SET ConferenceroomNumber = NULL where ConferenceRoomNumber=%1").arg(aHallNumber));
}

void THallLineFX::ClearTableSetup(TDbState* aXState, int ATableSetupId)
{
    Change(aXState, QStringLiteral("UPDATE ReservationConferenceLine SET ConferenceRoomSetupNumber = NULL where ConferenceRoomSetupNumber=%1")
                        .arg(ATableSetupId));
}

void THallLineFX::DeleteHallLine(TDbState* aState, int aHallLineID)
{
    Change(aState, Tagged("DeleteHallLine", QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1")
                                                .arg(aHallLineID)));
}

void THallLineFX::DeleteOutOfOrder(TDbState* aXState, int aHallNumber)
{
    Change(aXState,
           QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReferenceNumber = 0 AND ConferenceRoomNumber=%1").arg(aHallNumber));
}

void THallLineFX::DeleteOutForService(TDbState* aState, int aHallNumber)
{
    Change(aState,
           QStringLiteral("DELETE FROM ReservationConferenceLine WHERE ReferenceNumber = -2 AND ConferenceRoomNumber=%1").arg(aHallNumber));
}

void THallLineFX::LinkToOtherLine(TDbState* aXState, int ASourceHallLineID, int ATargetHallLineID)
{
    Change(aXState, Tagged("LinkToOtherLine", QStringLiteral("UPDATE ReservationConferenceLine SET FK_HallLineLinkNumber = %1 "
                                                             "WHERE ReservationConfLineNumber = %2")
                                                  .arg(ATargetHallLineID)
                                                  .arg(ASourceHallLineID)));
}

int THallLineFX::CopyHallLine(TDbState* aState, int ASourceHallLineID, int ADestReferenceNumber, int ADestGuestNumber)
{
    THallLineFX source(nullptr, aState);
    source.Properties->SetReservationConfLineNumber(ASourceHallLineID);
    source.Open();
    if (source.IsEmpty())
        return 0;
    const TReservationConferenceLineAccess& from = *source.Properties;

    const int number = TIdentityFX::GetNext(TIdentityType::idtRoomline, 1, -1, -1, TDateTime(), aState);
    THallLineFX dest(nullptr, aState);
    dest.SetSelectMode(TSelectModeSet{TSelectMode::smNone});
    dest.Client()->Open();
    dest.Client()->Insert();
    TReservationConferenceLineAccess& to = *dest.Properties;
    to.SetReservationConfLineNumber(number);
    to.SetReferenceNumber(ADestReferenceNumber);
    to.SetGuestNo(ADestGuestNumber);
    to.SetArrivalDate(from.ArrivalDate());
    to.SetArrivalTime(from.ArrivalTime());
    to.SetBookedConferenceRoomTypeNumber(from.BookedConferenceRoomTypeNumber());
    to.SetConferenceRoomNumber(from.ConferenceRoomNumber());
    to.SetDepartureDate(from.DepartureDate());
    to.SetDepartureTime(from.DepartureTime());
    to.SetFK_ChargeDepartment(from.FK_ChargeDepartment());
    to.SetNumberOfRooms(from.NumberOfRooms());
    to.SetPriceOverWritten(from.PriceOverWritten());
    to.SetScreenLine(from.ScreenLine());
    to.SetSmoker(from.Smoker());
    // Counts, set-up, currency, packet and product only where the source has one.
    if (from.Adults() > 0)
        to.SetAdults(from.Adults());
    if (from.Children1() > 0)
        to.SetChildren1(from.Children1());
    if (from.Children2() > 0)
        to.SetChildren2(from.Children2());
    if (from.ConferenceRoomSetupNumber() > 0)
        to.SetConferenceRoomSetupNumber(from.ConferenceRoomSetupNumber());
    if (from.CurrencyRate() > Currency())
        to.SetCurrencyRate(from.CurrencyRate());
    if (from.FK_CurrencyCountryNumber() > 0)
        to.SetFK_CurrencyCountryNumber(from.FK_CurrencyCountryNumber());
    if (from.PackageNumber() > 0)
        to.SetPackageNumber(from.PackageNumber());
    if (from.ProductNumber() > 0)
        to.SetProductNumber(from.ProductNumber());
    dest.Client()->Post();
    dest.Client()->ApplyUpdates(-1);
    return number;
}

// --- a hall's kind and the status of a reservation's lines

THallTypeResourceType THallLineFX::GetConferenceRoomType(int AConferenceRoomTypeNumber)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*THallLineFX.GetConferenceRoomType*/SELECT ResourceType FROM ConferenceRoomTypes WITH (NOLOCK) "
                                         "WHERE ConferenceRoomTypeNumber = %1")
                              .arg(AConferenceRoomTypeNumber));
    query.Open();
    return query.IsEmpty() ? THallTypeResourceType::htrtUndefined : ResourceTypeOf(query.Fields(0));
}

TConferenceRoomDetails THallLineFX::GetConferenceRoomDetails(int AConferenceRoomNumber)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*THallLineFX.GetConferenceRoomDetails*/SELECT ConferenceRoomTypeNumber, Istable FROM ConferenceRooms "
                                         "WITH (NOLOCK) WHERE ConferenceRoomNumber = %1")
                              .arg(AConferenceRoomNumber));
    query.Open();
    TConferenceRoomDetails details;
    if (query.IsEmpty())
        return details;
    details.WasFound = true;
    details.IsTable = !query.Fields(1)->IsNull() && query.Fields(1)->AsInteger() == 1;
    details.ResourceType = query.Fields(0)->IsNull() ? THallTypeResourceType::htrtUndefined
                                                     : GetConferenceRoomType(query.Fields(0)->AsInteger());
    return details;
}

void THallLineFX::ChangeStatusForAll(TDbState* aXState, int aReferenceNumber, bool AIsTable,
                                     const THallTypeResourceTypeSet& AResourceType, TReservationStatus AStatus,
                                     TDateTime aArrivalDate, bool AIncludeUnallocated, int aGuestNumber)
{
    const TChangeStatusForAllRequest request{aXState, aReferenceNumber, AIsTable, AResourceType, AStatus, aArrivalDate, AIncludeUnallocated, aGuestNumber};
    const TChangeStatusForAllHook& hook = ChangeStatusForAllHook();
    if (hook)
        hook(request);
    else
        ChangeStatusForAllSteps(request);
}

void THallLineFX::SetChangeStatusForAllHook(TChangeStatusForAllHook AHook)
{
    ChangeStatusForAllHook() = std::move(AHook);
}

void THallLineFX::ChangeStatusForAllSteps(const TChangeStatusForAllRequest& ARequest)
{
    THallLineFX lines(nullptr, ARequest.State);
    lines.Properties->SetReferenceNumber(ARequest.ReferenceNumber);
    if (ARequest.GuestNumber > 0)
        lines.Properties->SetGuestNo(ARequest.GuestNumber);
    TBasicClient& client = *lines.Client();
    client.Open();
    const bool everyDay = double(ARequest.ArrivalDate) == -1;
    const QString day = everyDay ? QString() : Date8(ARequest.ArrivalDate);
    for (client.First(); !client.Eof(); client.Next()) {
        TReservationConferenceLineAccess& line = *lines.Properties;
        TConferenceRoomDetails details = GetConferenceRoomDetails(line.ConferenceRoomNumber());
        if (!details.WasFound && ARequest.IncludeUnallocated)
            details = {GetConferenceRoomType(line.BookedConferenceRoomTypeNumber()), line.TableBooking() == 1, true};
        if (!details.WasFound || details.IsTable != ARequest.IsTable)
            continue;
        if (!ARequest.ResourceTypes.IsEmpty() && !ARequest.ResourceTypes.Contains(details.ResourceType))
            continue;
        if (!everyDay && line.ArrivalDate() != day)
            continue;
        client.Edit();
        line.SetTableStatus(int(ARequest.Status));
        client.Post();
    }
    client.ApplyUpdates(-1);
}

namespace HallLineFX {

void TUnitController::Initialization()
{
    GTableLine.reset();
    THallLineFX::SetChangeStatusForAllHook({});
}

void TUnitController::Finalization()
{
    THallLineFX::SetChangeStatusForAllHook({});
    std::unique_ptr<THallLineFX> freed = std::move(GTableLine);
    freed.reset();
}

}   // namespace HallLineFX
