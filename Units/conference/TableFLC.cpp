#include "Units/conference/TableFLC.h"
#include "Units/conference/SeatingFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

bool TTable::CurrentBookingIsWithinSeatingPeriods(TDateTime AStartDateTime, TDateTime AEndDateTime, TDateTime CurrentDate,
                                                  const QString& ASeatingCSV)
{
    if (ASeatingCSV.trimmed().isEmpty())
        return false;
    const QString dayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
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
        const TSeatingPeriod period = TSeatingPeriod::On(CurrentDate, TDateTime(seating.Fields(0)->AsFloat()), TDateTime(seating.Fields(1)->AsFloat()), dayStarts);
        if (double(period.Start) < double(AEndDateTime) && double(period.End) > double(AStartDateTime))
            return true;
    }
    return false;
}
