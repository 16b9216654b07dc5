#include "Units/products/ProductMX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/products/ProductFX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationReservationXtabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QTime>

namespace {

// A time of day as "hh:nn" whatever the locale's short time format, so that two times sort
// as texts in the order of the day; a setting of "6:00" reads as "06:00".
QString HourMinutes(TDateTime AMoment)
{
    return ReservationSQL::Time5(AMoment);
}

QString HourMinutes(const QString& ASetting)
{
    const QString text = ASetting.trimmed();
    const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : text;
}

// Checks the hall lines of one reservation that carry a product; false when one fails.
bool CheckHallLines(TDbState* AState, int AReferenceNumber, TDateTime AArrival, TDateTime ADeparture,
                    QString& AProductNameList)
{
    TProductCoreFX* products = TProductCoreFX::Shared(AState);
    THallLineFX lines(nullptr, AState);
    lines.Properties->SetReferenceNumber(AReferenceNumber);
    lines.Open();
    bool valid = true;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const int product = lines.Properties->ProductNumber();
        if (product <= 0)
            continue;
        QString name;
        bool ok = products->FindNumber(product);
        if (ok) {
            name = products->Properties->ProductName();
            ok = products->Properties->DayProduct() && products->Find(name, AArrival, ADeparture);
        }
        if (ok)
            continue;
        valid = false;
        if (!AProductNameList.trimmed().isEmpty())
            AProductNameList += QStringLiteral(", ");
        AProductNameList += name.isEmpty() ? QString::number(product) : name;
    }
    return valid;
}

}   // namespace

bool TProductMX::IsProductsValid(TDbState* AState, int AHallLineNumber, TDateTime AArrivalDatetime,
                                 TDateTime ADepartureDatetime, QString& AProductNameList)
{
    const int reference = THallLineFX::GetReferenceNumber(AHallLineNumber);
    const int main = TReservationReservationXtabFX::GetMainReservation(reference);
    const QString dayStarts = HourMinutes(THotelSetupTX::Setting(TSetting::hsArr24HoursStarts));
    TDateTime arrival = DateOf(AArrivalDatetime);
    if (HourMinutes(AArrivalDatetime) < dayStarts)
        arrival = IncDay(arrival, -1);
    TDateTime departure = DateOf(ADepartureDatetime);
    if (HourMinutes(ADepartureDatetime) < dayStarts)
        departure = IncDay(ADepartureDatetime, -1);

    if (main == 0)
        return CheckHallLines(AState, reference, arrival, departure, AProductNameList);
    TReservationReservationXtabFX course(nullptr, AState);
    course.Properties->SetFK_ReferenceNumber(main);
    course.Open();
    bool valid = true;
    for (course.First(); !course.Eof(); course.Next())
        valid = CheckHallLines(AState, course.Properties->FK_ReferenceNumberSub(), arrival, departure, AProductNameList) && valid;
    return valid;
}
