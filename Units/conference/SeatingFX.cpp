#include "Units/conference/SeatingFX.h"

#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"

#include <QTime>
#include <cmath>
#include <memory>

namespace {

std::unique_ptr<TSeatingFX> GShared;

double TimeOfDay(TDateTime AValue)
{
    return double(AValue) - std::floor(double(AValue));
}

// The day start as "hh:nn"; a setting of "6:00" reads as "06:00", so that the text
// comparison below is one of times.
QString HourMinutes(const QString& ADayStarts)
{
    const QString text = ADayStarts.trimmed();
    const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : text;
}

QString Stamp(TDateTime AValue)
{
    return ReservationSQL::Date8(AValue) + QLatin1Char(' ') + ReservationSQL::Time5(AValue);
}

}   // namespace

TSeatingPeriod TSeatingPeriod::On(TDateTime ADate, TDateTime AStartTime, TDateTime AEndTime, const QString& ADayStarts)
{
    const QString dayStarts = HourMinutes(ADayStarts);
    const double day = std::floor(double(ADate));
    const double startTime = TimeOfDay(AStartTime), endTime = TimeOfDay(AEndTime);
    double start = day + startTime;
    if (ReservationSQL::Time5(TDateTime(startTime)) < dayStarts)
        start += 1;
    double end = day + endTime;
    // An end exactly at the day start closes the arrangement day.
    if (ReservationSQL::Time5(TDateTime(endTime)) <= dayStarts)
        end += 1;
    return {TDateTime(start), TDateTime(end)};
}

TSeatingFX* TSeatingFX::Shared()
{
    return ReservationSQL::OpenedOnce<TSeatingFX>(GShared, [](TSeatingFX& ASeatings) { ASeatings.SelectForSeatingSetup(); });
}

void TSeatingFX::SelectForSeatingSetup()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Seating.*, CAST('' AS VARCHAR(255)) AS TableTypes"));
    SelectSQL().Add(QStringLiteral("FROM Seating WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
}

TDateTime TSeatingFX::GEtSeatingEndTime(TDbState* AState, int ASeatingNumber)
{
    TSeatingFX seating(nullptr, AState);
    seating.Properties->SetSeatingNumber(ASeatingNumber);
    seating.Open();
    return seating.IsEmpty() ? TDateTime(0.0) : seating.Properties->SeatingEndTime();
}

void TSeatingFX::GetTotalPaxWithinSeating(TDateTime ADate, const QString& ConferenceDayStarts, int AHotelNumber, int& AdultCount,
                                          int& Children1Count, int& Children2Count)
{
    const TSeatingPeriod period = TSeatingPeriod::On(ADate, Properties->SeatingStartTime(), Properties->SeatingEndTime(), ConferenceDayStarts);
    TExtSQLQuery pax(nullptr, State());
    pax.SQL().Add(QStringLiteral("/*TSeatingFX.GetTotalPaxWithinSeating*/SELECT SUM(ISNULL(hl.Adults, 0)) AS TotalAdults, "
                                 "SUM(ISNULL(hl.Children1, 0)) AS TotalChildren1, SUM(ISNULL(hl.Children2, 0)) AS totalChildren2 "
                                 "FROM ReservationConferenceLine hl WITH (NOLOCK)"));
    if (AHotelNumber >= 0)
        pax.SQL().Add(QStringLiteral("JOIN ReservationMain rm WITH (NOLOCK) ON rm.ReferenceNumber = hl.ReferenceNumber AND rm.HotelNumber = :Hotel"));
    pax.SQL().Add(QStringLiteral("WHERE hl.TableBooking = 1 AND hl.TableStatus < 7"));
    pax.SQL().Add(QStringLiteral("AND hl.ArrivalDate + ' ' + hl.ArrivalTime < :SeatingEnd"));
    pax.SQL().Add(QStringLiteral("AND hl.DepartureDate + ' ' + hl.DepartureTime > :SeatingStart"));
    if (AHotelNumber >= 0)
        pax.ParamByName(QStringLiteral("Hotel")).SetAsInteger(AHotelNumber);
    pax.ParamByName(QStringLiteral("SeatingEnd")).SetAsString(Stamp(period.End));
    pax.ParamByName(QStringLiteral("SeatingStart")).SetAsString(Stamp(period.Start));
    pax.Open();
    AdultCount = pax.Fields(0)->AsInteger();
    Children1Count = pax.Fields(1)->AsInteger();
    Children2Count = pax.Fields(2)->AsInteger();
}

int TSeatingFX::GetSeatingID(TDbState* AState, int AConferenceRoomTypeNumber, TDateTime AStartDatetime)
{
    TSeatingFX seating(nullptr, AState);
    seating.SelectSeatingID(AConferenceRoomTypeNumber, AStartDatetime);
    seating.Open();
    return seating.IsEmpty() ? 0 : seating.Properties->SeatingNumber();
}

void TSeatingFX::SelectSeatingID(int AConferenceRoomTypeNumber, TDateTime AStartDatetime)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Seating.*, CONVERT(VARCHAR(5), Seating.SeatingStartTime, 108) AS StartsAt FROM Seating WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("JOIN SeatingConferenceRoomTypesXtab x WITH (NOLOCK) ON x.FK_SeatingNumber = Seating.SeatingNumber"));
    SelectSQL().Add(QStringLiteral("  AND x.FK_ConferenceRoomTypeNumber = %1").arg(AConferenceRoomTypeNumber));
    SelectSQL().Add(QStringLiteral("WHERE CONVERT(VARCHAR(5), Seating.SeatingStartTime, 108) <= '%1'").arg(ReservationSQL::Time5(AStartDatetime)));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY StartsAt DESC, SeatingNumber"));
}

namespace SeatingFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace SeatingFX
