#include "Units/conference/HallFX.h"

#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <memory>

namespace {

std::unique_ptr<THallFX> GShared;

// A list element as a number; one that is no number stands for nothing (-1).
int NumberOrNone(const QString& AText)
{
    bool ok = false;
    const int number = AText.trimmed().toInt(&ok);
    return ok ? number : -1;
}

}   // namespace

QString THallFX::GetHallNumber(int AScrHallNumber, const QString& AHotelCSV)
{
    const QString halls = QStringLiteral("/*THallFX.GetHallNumber*/SELECT TOP 1 ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK) "
                                         "WHERE Number = %1 AND ISNULL(Istable, 0) = 0 AND ISNULL(MarkAsDeleted, 0) = 0")
                              .arg(AScrHallNumber);
    const QString order = QStringLiteral(" ORDER BY ConferenceRoomNumber");
    QStringList keys;
    const QString hotels = AHotelCSV.trimmed();
    if (!hotels.isEmpty() && hotels != QLatin1String("-1")) {
        for (const QString& hotel : hotels.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int key = ReservationSQL::FirstInteger(
                nullptr, halls + QStringLiteral(" AND HotelNumber = %1").arg(NumberOrNone(hotel)) + order, 0);
            if (key > 0)
                keys << QString::number(key);
        }
    } else {
        const int key = ReservationSQL::FirstInteger(nullptr, halls + order, 0);
        if (key > 0)
            keys << QString::number(key);
    }
    return keys.join(QLatin1Char(','));
}

QString THallFX::GetHallNumber(const QString& AScrHallNumberCSV, const QString& AHotelCSV)
{
    QStringList keys;
    for (const QString& number : AScrHallNumberCSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString found = GetHallNumber(NumberOrNone(number), AHotelCSV);
        if (!found.isEmpty())
            keys << found;
    }
    return keys.isEmpty() ? QStringLiteral("-1") : keys.join(QLatin1Char(','));
}

THallFX* THallFX::Shared()
{
    return ReservationSQL::OpenedOnce<THallFX>(GShared, [](THallFX& AHalls) { AHalls.OpenHalls(-1, 0, QString()); });
}

void THallFX::OpenHalls(int HotelNumber, int AWareNumber, const QString& AConferenceroomTypeNumbers)
{
    const TIntegerList types = TIntegerList::Parse(AConferenceroomTypeNumbers);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (IsTable=0 or Istable is null) AND (ISNULL(MarkAsDeleted, 0) = 0)"));
    if (HotelNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND (HotelNumber is Null or HotelNumber=%1)").arg(HotelNumber));
    if (AWareNumber > 0) {
        WhereSQL().Add(QStringLiteral("AND ConferenceRoomNumber IN (SELECT FK_HallNumber FROM WareHallXTab WITH (NOLOCK)"));
        WhereSQL().Add(QStringLiteral("WHERE FK_WareNumber =%1)").arg(AWareNumber));
    }
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND ConferenceRoomTypeNumber IN ( ") + types.CSV() + QStringLiteral(") "));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY HotelNumber, Number"));
}

bool THallFX::FindScrNumber(int AScrNumber, bool APerHotel, int AHotelNumber)
{
    TDataSet& halls = HasClient() && Client()->Active() ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    if (APerHotel && AHotelNumber >= 0)
        return halls.Locate(QStringLiteral("Number;HotelNumber"), QList<Variant>{AScrNumber, AHotelNumber});
    return halls.Locate(QStringLiteral("Number"), Variant(AScrNumber));
}

namespace HallFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<THallFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace HallFX
