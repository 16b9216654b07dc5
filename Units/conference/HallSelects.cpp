// The restricting operations and statistics of the hall data class: conditions and sort
// orders added to its own statement for the hall, table and resource lists, and the counts
// of halls, floor area and work stations. Every list a caller passes is read as whole
// numbers before it reaches the statement, so that other text raises instead of changing it.
#include "Units/conference/HallFX.h"

#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>

namespace {

// A hotel held as text by the text overloads: one whole number, or empty for no hotel.
QString HotelText(const QString& AHotelNumber)
{
    const TIntegerList hotel = TIntegerList::Parse(AHotelNumber);
    if (hotel.Count() > 1)
        throw EConvertError(QStringLiteral("'%1' is not a hotel number").arg(AHotelNumber));
    return hotel.CSV();
}

QString WareCondition(int AWareNumber)
{
    return QStringLiteral("AND ConferenceRoomNumber IN (SELECT FK_HallNumber FROM WareHallXTab WITH (NOLOCK)\nWHERE FK_WareNumber =%1)")
        .arg(AWareNumber);
}

QString HotelOrNoneCondition(int AHotelNumber)
{
    return QStringLiteral("AND (HotelNumber IS NULL OR HotelNumber=%1)").arg(AHotelNumber);
}

QString TableDateIs(TDateTime ADate)
{
    return QStringLiteral("'%1'").arg(ReservationSQL::Date8(ADate));
}

int FirstNumber(const QString& ASQL)
{
    return ReservationSQL::FirstInteger(nullptr, ASQL, 0);
}

// The hotel join of the floor-area and work-station counts: halls of the listed hotels only.
QString HotelJoin(const TIntegerList& AHotels)
{
    if (AHotels.IsEmpty())
        return QString();
    return QStringLiteral(" JOIN ConferenceRoomTypes crt WITH (NOLOCK) ON crt.ConferenceRoomTypeNumber = cr.ConferenceRoomTypeNumber"
                          "  AND cr.HotelNumber IN (%1)")
        .arg(AHotels.CSV());
}

}   // namespace

void THallFX::OpenHallsByHallType(const QString& AHallTypeStr, int AHotelNumber)
{
    const TIntegerList types = TIntegerList::Parse(AHallTypeStr);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ISNULL(IsTable, 0) = 0"));
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND ConferenceRoomTypeNumber IN (%1)").arg(types.CSV()));
    if (AHotelNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND (HotelNumber is Null or HotelNumber=%1)").arg(AHotelNumber));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Number"));
}

void THallFX::OpenHallsByHallType(const QString& AHallTypeStr, const QString& AHotelNumber)
{
    const TIntegerList types = TIntegerList::Parse(AHallTypeStr);
    const QString hotel = HotelText(AHotelNumber);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    // Deleted halls stay in this form.
    WhereSQL().Add(QStringLiteral("AND ISNULL(IsTable, 0) = 0"));
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND ConferenceRoomTypeNumber IN (%1)").arg(types.CSV()));
    if (!hotel.isEmpty())
        WhereSQL().Add(QStringLiteral("AND (HotelNumber is Null or HotelNumber=%1)").arg(hotel));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Number"));
}

void THallFX::OpenHallsByHotelNumberStr(const QString& AHotelNumberStr)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumberStr);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ISNULL(IsTable, 0) = 0"));
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
    if (!hotels.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND ISNULL(HotelNumber, 0) IN (%1)").arg(hotels.CSV()));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY HotelNumber, Number"));
}

void THallFX::OpenHallsWithDate(TDateTime AStartDate, bool CheckHalls, const QString& TypeNumbers, const QString& AHotelNumberCSV,
                                int AWareNumber)
{
    const TIntegerList types = TIntegerList::Parse(TypeNumbers);
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumberCSV);
    // "-1" stands for every hotel.
    const bool anyHotel = hotels.IsEmpty() || (hotels.Count() == 1 && hotels.Items().first() == -1);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (CONVERT(VARCHAR(8), TableDate, 112) = %1)").arg(TableDateIs(AStartDate)));
    if (!anyHotel)
        WhereSQL().Add(QStringLiteral("AND (HotelNumber IN (%1))").arg(hotels.CSV()));
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND (ConferenceRoomTypeNumber IN (%1))").arg(types.CSV()));
    WhereSQL().Add(QStringLiteral("AND (ISNULL(IsTable, 0) = 1)"));
    if (CheckHalls) {
        // The halls of the same hotels join the date's tables; the ware condition below then
        // binds to them alone, as AND binds before OR.
        WhereSQL().Add(QStringLiteral("OR (HotelNumber IN (%1) AND (ISNULL(IsTable, 0) = 0)").arg(hotels.CSVOr(QStringLiteral("-1"))));
        if (!types.IsEmpty())
            WhereSQL().Add(QStringLiteral("AND ConferenceRoomTypeNumber IN (%1)").arg(types.CSV()));
        WhereSQL().Add(QStringLiteral(")"));
    }
    if (AWareNumber > 0)
        WhereSQL().Add(WareCondition(AWareNumber));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Istable, HotelNumber, Number"));
}

void THallFX::OpenTablesBetweenDates(TDateTime AStartDate, TDateTime AEndDate, int HotelNumber)
{
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND IsTable=1"));
    WhereSQL().Add(QStringLiteral("AND Convert(Varchar(8),TableDate,112)>=%1").arg(TableDateIs(AStartDate)));
    WhereSQL().Add(QStringLiteral("AND Convert(Varchar(8),TableDate,112)<=%1").arg(TableDateIs(AEndDate)));
    if (HotelNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND (HotelNumber is Null or HotelNumber=%1)").arg(HotelNumber));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Number, ChairNumber"));
}

void THallFX::SelectHalls(int AHotelNumber)
{
    if (AHotelNumber >= 0)
        WhereSQL().Add(HotelOrNoneCondition(AHotelNumber));
    WhereSQL().Add(QStringLiteral("AND ISNULL(ISTABLE,0) = 0 AND (ISNULL(MarkAsDeleted, 0) = 0)"));
    SetOrderBySQL(QStringLiteral("ORDER BY Number, HotelNumber"));
}

void THallFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void THallFX::SelectOnlyLinkedWares(int AWareNumber)
{
    WhereSQL().Add(QStringLiteral("AND ConferenceRoomNumber IN (SELECT FK_HallNumber FROM WareHallXTab WITH (NOLOCK) WHERE FK_WareNumber=%1)")
                       .arg(AWareNumber));
    WhereSQL().Add(QStringLiteral("AND ConferenceRooms.IsStaff = 1"));
}

void THallFX::SelectResourceType(const THallTypeResourceTypeSet& AResourceTypeSet)
{
    QStringList codes;
    for (int code = static_cast<int>(THallTypeResourceType::htrtUndefined); code <= static_cast<int>(THallTypeResourceType::htrtHappy); ++code)
        if (AResourceTypeSet.Contains(static_cast<THallTypeResourceType>(code)))
            codes << QString::number(code);
    // An empty set matches no type rather than making the list invalid.
    WhereSQL().Add(QStringLiteral("AND ConferenceRoomTypeNumber IN (SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WITH (NOLOCK) "
                                  "WHERE ResourceType IN (%1))")
                       .arg(codes.isEmpty() ? QStringLiteral("-1") : codes.join(QLatin1Char(','))));
}

void THallFX::SelectStaff()
{
    WhereSQL().Add(QStringLiteral("AND IsStaff = 1"));
    SetOrderBySQL(QStringLiteral("ORDER BY ConferenceRooms.Number"));
}

void THallFX::SelectTables(TDateTime ADate, int AHotelNumber)
{
    if (double(ADate) > 0)
        WhereSQL().Add(QStringLiteral("AND CONVERT(VARCHAR(8),TableDate,112)=%1").arg(TableDateIs(ADate)));
    WhereSQL().Add(QStringLiteral("AND IsTable = 1"));
    if (AHotelNumber >= 0)
        WhereSQL().Add(HotelOrNoneCondition(AHotelNumber));
}

void THallFX::SelectTablesADV(TDateTime ADate, int AHotelNumber)
{
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smCustom);
    SetSelectMode(mode);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT ConferenceRooms.*, 0 AS RIndex FROM ConferenceRooms WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
    SelectTables(ADate, AHotelNumber);
}

int THallFX::NumberOfHalls(const QString& AHotelNumber)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumber);
    QString sql = QStringLiteral("/*THallFX.NumberOfHalls*/SELECT Count(*) FROM ConferenceRooms WITH (NOLOCK) WHERE IsNull(IsTable, 0) = 0");
    if (!hotels.IsEmpty())
        sql += QStringLiteral(" AND IsNull(HotelNumber, -1) IN (%1)").arg(hotels.CSV());
    return FirstNumber(sql);
}

int THallFX::NumberOfSqM(const QString& AHotelNumber)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumber);
    return FirstNumber(QStringLiteral("/*THallFX.NumberOfSqM*/SELECT SUM(ISNULL(CONVERT(INT, cr.Description), 0)) FROM ConferenceRooms cr  WITH (NOLOCK)"
                                      "%1 WHERE IsNull(cr.IsTable, 0) = 0 AND cr.Description <> '' AND cr.Description NOT LIKE '%[^0-9]%'")
                           .arg(HotelJoin(hotels)));
}

int THallFX::NumberOfWorkStations(const QString& AHotelNumber)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumber);
    return FirstNumber(QStringLiteral("/*THallFX.NumberOfSqM*/SELECT SUM(ISNULL(s.MaxPax, 0)) FROM ConferenceRooms cr WITH (NOLOCK)%1"
                                      " JOIN ConferenceRoomSetup s WITH (NOLOCK) ON s.ConferenceRoomSetupNumber = "
                                      "(SELECT TOP 1 f.ConferenceRoomSetupNumber FROM ConferenceRoomSetup f WITH (NOLOCK) "
                                      "WHERE f.ConferenceRoomNumber = cr.ConferenceRoomNumber ORDER BY f.ConferenceRoomSetupNumber)")
                           .arg(HotelJoin(hotels)));
}
