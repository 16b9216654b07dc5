#include "Units/availability/db/DayColorRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/availability/ColorMX.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/rooms/db/RoomRoutineSupport.h"

namespace {

int FirstInteger(TDbSession& ASession, const QString& ASQL, const TDbParams& AParams = {})
{
    const TDbResultSet rs = ASession.Query(ASQL, AParams);
    return rs.RowCount() > 0 && rs.ColumnCount() > 0 && !rs.Value(0, 0).IsNull() ? rs.Value(0, 0).AsInteger() : 0;
}

TDbValue DayColorMatches(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    for (const TDbValue& arg : AArgs)
        if (arg.IsNull())
            return TDbValue(0);
    bool number = true;
    const int hotel = AArgs.at(0).DataType() == TDbDataType::dtString ? AArgs.at(0).AsString().trimmed().toInt(&number)
                                                                       : AArgs.at(0).AsInteger();
    if (!number)
        throw EDatabaseError(dbeGeneral, QStringLiteral("DayColorMatches: the hotel \"%1\" is not a hotel number")
                                             .arg(AArgs.at(0).AsString()));
    const int product = AArgs.at(1).AsInteger();
    const TDateTime date = RoomRoutineSupport::ArgDateTime(AArgs.at(2));
    const int vacant = AArgs.at(3).AsInteger();

    // The hotel's own customer row, as the hotel list holds it.
    const int customer = FirstInteger(
        ASession,
        QStringLiteral("SELECT TOP 1 CustomerNumber FROM Customer WITH (NOLOCK) WHERE HotelNumber = :Hotel "
                       "AND CustomerTypeNumber = :SalesChannel AND ISNULL(MarkAsDeleted, 0) = 0 ORDER BY CustomerNumber"),
        {{QStringLiteral("Hotel"), hotel}, {QStringLiteral("SalesChannel"), int(TChosenType::ctSalesChannel)}});
    bool automatic = false;
    const int color = TColorMX::GetDayColor([&](const QString& ASQL) { return FirstInteger(ASession, ASQL); },
                                            customer > 0 ? customer : -1, hotel, date, vacant, automatic);
    if (color <= 0)
        return TDbValue(0);
    const int productColors = FirstInteger(
        ASession,
        QStringLiteral("SELECT COUNT(*) FROM ProductColorXTAB pc WITH (NOLOCK) "
                       "INNER JOIN Color col WITH (NOLOCK) ON col.ColorID = pc.ColorID "
                       "INNER JOIN ColorRGB rgb WITH (NOLOCK) ON rgb.ColorRGBID = col.FK_ColorRGBID "
                       "WHERE pc.ProductNumber = :Product AND rgb.Red + rgb.Green * 256 + rgb.Blue * 65536 = :Color"),
        {{QStringLiteral("Product"), product}, {QStringLiteral("Color"), color}});
    return TDbValue(productColors > 0 ? 1 : 0);
}

}   // namespace

namespace DayColorRoutines {

void Register()
{
    DbRegisterScalarFunction({QStringLiteral("DayColorMatches"), 4, {}, false, &DayColorMatches});
}

}   // namespace DayColorRoutines
