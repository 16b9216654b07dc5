#include "Units/conference/TableFLC.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>
#include <cmath>

bool TTable::CurrentBookingIsWithinSeatingPeriods(TDateTime AStartDateTime, TDateTime AEndDateTime, TDateTime CurrentDate,
                                                  const QString& ASeatingCSV)
{
    if (ASeatingCSV.trimmed().isEmpty())
        return false;
    // Times compare as the "hh:nn" texts the setting holds, whatever the user's locale.
    const QString dayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts).trimmed();
    const double day = std::floor(double(CurrentDate));
    const auto timeOfDay = [](const TField* AField) {
        const double value = AField->AsFloat();
        return value - std::floor(value);
    };
    TExtSQLQuery seating;
    seating.SQL().Add(QStringLiteral("/*TTable.CurrentBookingIsWithinSeatingPeriods*/SELECT SeatingStartTime, SeatingEndTime "
                                     "FROM Seating WITH (NOLOCK) WHERE SeatingNumber = :Seating"));
    for (const QString& token : ASeatingCSV.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = token.trimmed().toInt(&ok);
        seating.Close();
        seating.ParamByName(QStringLiteral("Seating")).SetAsInteger(ok ? number : 0);
        seating.Open();
        if (seating.IsEmpty())
            continue;
        const double startTime = timeOfDay(seating.Fields(0));
        const double endTime = timeOfDay(seating.Fields(1));
        double start = day + startTime;
        if (ReservationSQL::Time5(TDateTime(startTime)) < dayStarts)
            start += 1;
        double end = day + endTime;
        if (ReservationSQL::Time5(TDateTime(endTime)) <= dayStarts)
            end += 1;
        if (start < double(AEndDateTime) && end > double(AStartDateTime))
            return true;
    }
    return false;
}
