#include "Units/conference/HallTypeFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <memory>

namespace {

std::unique_ptr<THallTypeFX> GShared;

const QString TypeField = QStringLiteral("Type");

int FirstNumber(const QString& AOperation, const QString& ASQL)
{
    return ReservationSQL::FirstInteger(nullptr, QStringLiteral("/*TExtSQLQuery.%1*/").arg(AOperation) + ASQL, 0);
}

// A column of the type of that number.
int TypeColumn(const QString& AOperation, const QString& AColumn, int ATypeNumber)
{
    return FirstNumber(AOperation, QStringLiteral("SELECT %1 FROM ConferenceRoomTypes WITH (NOLOCK) WHERE ConferenceRoomTypeNumber = %2")
                                       .arg(AColumn)
                                       .arg(ATypeNumber));
}

// A column of the first type of that code, the code bound as a parameter.
Variant CodeColumn(const QString& AOperation, const QString& AColumn, const QString& ACode)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TExtSQLQuery.%1*/SELECT TOP 1 %2 FROM ConferenceRoomTypes WITH (NOLOCK) WHERE Type = :Type "
                                   "ORDER BY ConferenceRoomTypeNumber")
                        .arg(AOperation, AColumn));
    query.ParamByName(QStringLiteral("Type")).SetAsString(ACode.trimmed());
    query.Open();
    return query.IsEmpty() ? Variant::Null() : query.Fields(0)->Value();
}

int CodeNumber(const QString& AOperation, const QString& AColumn, const QString& ACode)
{
    const Variant value = CodeColumn(AOperation, AColumn, ACode);
    return value.IsNull() ? 0 : value.AsInteger();
}

}   // namespace

THallTypeFX::THallTypeFX(TObject* AOwner, TDbState* AState) : TBaseConferenceRoomTypesFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->ConferenceRoomTypes()->Type_())->SortNumber = 1;
}

THallTypeFX* THallTypeFX::Shared()
{
    return ReservationSQL::OpenedOnce<THallTypeFX>(GShared, [](THallTypeFX& ATypes) {
        ATypes.TableDef()->GetItem(VelkadoDef->ConferenceRoomTypes()->SortNumber())->SortNumber = 1;
    });
}

bool THallTypeFX::Find(const QString& AHallType, bool APerHotel, int AHotelNumber)
{
    TDataSet& types = HasClient() && Client()->Active() ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    const TLocateOptions caseless{TLocateOption::loCaseInsensitive};
    if (APerHotel)
        return types.Locate(QStringLiteral("Type;HotelNumber"), QList<Variant>{AHallType, AHotelNumber}, caseless);
    return types.Locate(TypeField, Variant(AHallType), caseless);
}

bool THallTypeFX::FindNumber(int AHallTypeNumber)
{
    TDataSet& types = HasClient() && Client()->Active() ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    return types.Locate(QStringLiteral("ConferenceRoomTypeNumber"), Variant(AHallTypeNumber));
}

void THallTypeFX::Refresh()
{
    Client()->Close();
    Client()->Open();
}

void THallTypeFX::SelectWithResourceTypes(THallTypeResourceTypeSet AResourceTypeSet)
{
    QStringList codes;
    for (int code = static_cast<int>(THallTypeResourceType::htrtUndefined); code <= static_cast<int>(THallTypeResourceType::htrtHappy); ++code)
        if (AResourceTypeSet.Contains(static_cast<THallTypeResourceType>(code)))
            codes << QString::number(code);
    if (!codes.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ResourceType IN(") + codes.join(QLatin1Char(',')) + QStringLiteral(")"));
}

void THallTypeFX::SelectWithOpenCloseTimeFields()
{
    SelectSQL().Add(QStringLiteral("SELECT CONVERT(Datetime,NULL) AS OpenTime, CONVERT(DateTime, NULL) AS CloseTime, ConferenceRoomTypes.* "
                                   "FROM ConferenceRoomTypes  WITH (NOLOCK)"));
}

void THallTypeFX::SelectWithHotelNumberCSV(const QString& AHotelNumberCSV)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumberCSV);
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND HotelNumber IN (") + hotels + QStringLiteral(")"));
}

void THallTypeFX::SelectOnlyTypesWithHalls()
{
    WhereSQL().Add(QStringLiteral("AND ConferenceRoomTypeNumber IN (SELECT ConferenceRoomTypeNumber FROM ConferenceRooms  WITH (NOLOCK))"));
}

void THallTypeFX::SelectForHallTypeSetup()
{
    SelectSQL().Add(QStringLiteral("SELECT ConferenceRoomTypeNumber, Type, Text, MaxPax, DefaultPax, SortNumber, "));
    SelectSQL().Add(QStringLiteral("HotelNumber, CAST('' AS VARCHAR(255)) AS Departments, FK_ChargeDepartment, ResourceType, CollectGroup,"));
    SelectSQL().Add(QStringLiteral("DoCopyType, IsPlenum, DefaultTablebookingMinutes"));
    SelectSQL().Add(QStringLiteral("FROM ConferenceRoomTypes WITH (NOLOCK)"));
}

void THallTypeFX::SelectForOTATablemapping()
{
    SelectSQL().Add(QStringLiteral("SELECT ConferenceRoomTypeNumber, Type, Text,  "));
    SelectSQL().Add(QStringLiteral("ResourceType"));
    SelectSQL().Add(QStringLiteral("FROM ConferenceRoomTypes WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ResourceType in (%1,%2)")
                        .arg(static_cast<int>(THallTypeResourceType::htrtTable))
                        .arg(static_cast<int>(THallTypeResourceType::htrtTableSchedule)));
}

QString THallTypeFX::CreateHallTypeNumberList(const QString& AHallTypeList, int AHotelNumber)
{
    QStringList numbers;
    if (AHotelNumber < -1)
        return QString();
    THallTypeFX* types = Shared();
    for (const QString& code : AHallTypeList.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (types->Find(code.trimmed(), AHotelNumber >= 0, AHotelNumber))
            numbers << QString::number(types->Properties->ConferenceRoomTypeNumber());
    return numbers.join(QLatin1Char(','));
}

THallTypeResourceType THallTypeFX::GetResourceType(int AConferenceRoomTypeNumber)
{
    return ResourceTypeOfCode(TypeColumn(QStringLiteral("GetResourceType"), QStringLiteral("ResourceType"), AConferenceRoomTypeNumber));
}

int THallTypeFX::GetChargeDepartmentFK(int AConferenceRoomTypeNumber)
{
    return TypeColumn(QStringLiteral("GetChargeDepartmentFK"), QStringLiteral("FK_ChargeDepartment"), AConferenceRoomTypeNumber);
}

int THallTypeFX::GetNumberOfResourceType()
{
    return ReservationSQL::FirstInteger(
        nullptr, QStringLiteral("/*THallTypeFX.GetNumberOfResourceType*/SELECT COUNT(DISTINCT(ResourceType)) FROM CONFERENCEROOMTYPES  WITH (NOLOCK)"), 0);
}

QString THallTypeFX::GetHalltypeText(int AConferenceRoomTypeNumber)
{
    const Variant code = ReservationSQL::FirstValue(
        nullptr, QStringLiteral("/*TExtSQLQuery.GetHalltypeText*/SELECT Type FROM ConferenceRoomTypes WITH (NOLOCK) WHERE ConferenceRoomTypeNumber = %1")
                     .arg(AConferenceRoomTypeNumber));
    return code.IsNull() ? QString() : code.AsString();
}

int THallTypeFX::GetHallTypeID(const QString& AHallType)
{
    return CodeNumber(QStringLiteral("GetHallTypeID"), QStringLiteral("ConferenceRoomTypeNumber"), AHallType);
}

int THallTypeFX::GetHalltypeIDFromHallID(int AHallID)
{
    return FirstNumber(QStringLiteral("GetHalltypeIDFromHallID"),
                       QStringLiteral("SELECT BookedConferenceRoomtypeNumber FROM ReservationConferenceLine WITH (NOLOCK) WHERE ReservationConfLineNumber = %1")
                           .arg(AHallID));
}

bool THallTypeFX::HasHalltypeHalls(int AHallLineID)
{
    return FirstNumber(QStringLiteral("HasHalltypeHalls"),
                       QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms c WITH (NOLOCK) INNER JOIN ReservationConferenceLine hl WITH (NOLOCK) "
                                      "ON hl.BookedConferenceRoomTypeNumber = c.ConferenceRoomTypeNumber WHERE hl.ReservationConfLineNumber = %1")
                           .arg(AHallLineID)) > 0;
}

int THallTypeFX::GetNextSortNumber()
{
    return FirstNumber(QStringLiteral("GetNextSortNumber"), QStringLiteral("SELECT Max(SortNumber)+1 FROM ConferenceRoomTypes WITH (NOLOCK)"));
}

int THallTypeFX::GetTotalPaxCount(int AConferenceRoomNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime)
{
    return FirstNumber(QStringLiteral("GetTotalPaxCount"),
                       QStringLiteral("SELECT SUM(ISNULL(hl.Adults, 0) + ISNULL(hl.Children1, 0) + ISNULL(hl.Children2, 0)) "
                                      "FROM ReservationConferenceLine hl WITH (NOLOCK) "
                                      "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = ISNULL(hl.GuestNo, 0) "
                                      "WHERE hl.ConferenceRoomNumber = %1 AND ISNULL(hl.TableBooking, 0) = 0 AND r.Status <= %2 "
                                      "AND hl.ArrivalDate = '%3' AND hl.ArrivalTime = '%4' AND hl.DepartureDate = '%5' AND hl.DepartureTime = '%6'")
                           .arg(AConferenceRoomNumber)
                           .arg(static_cast<int>(TReservationStatus::rsInhouse))
                           .arg(ReservationSQL::Date8(AArrivalDatetime), FormatDateTime(QStringLiteral("hh:nn"), AArrivalDatetime),
                                ReservationSQL::Date8(ADepartureDatetime), FormatDateTime(QStringLiteral("hh:nn"), ADepartureDatetime)));
}

int THallTypeFX::GetHallTypeNumberIDResourceType(THallTypeResourceType AResourceType, int AHotelNumber)
{
    return FirstNumber(QStringLiteral("GetHallTypeNumberIDResourceType"),
                       QStringLiteral("SELECT TOP 1 ConferenceRoomTypeNumber FROM ConferenceRoomTypes WITH (NOLOCK) WHERE ResourceType = %1 "
                                      "AND HotelNumber = %2 ORDER BY ConferenceRoomTypeNumber")
                           .arg(static_cast<int>(AResourceType))
                           .arg(AHotelNumber));
}

bool THallTypeFX::IsHallMainReservation(const QString& AHallType)
{
    return GetHallTypeResourceTypeFromHallTypeText(AHallType) == THallTypeResourceType::htrtMainReservation;
}

bool THallTypeFX::IsHallInstructor(const QString& AHallType)
{
    return GetHallTypeResourceTypeFromHallTypeText(AHallType) == THallTypeResourceType::htrtInstructor;
}

bool THallTypeFX::IsHallTypePlenum(const QString& AHallType)
{
    return CodeNumber(QStringLiteral("IsHallTypePlenum"), QStringLiteral("IsPlenum"), AHallType) > 0;
}

bool THallTypeFX::IsHallTypePlenum(int AHallTypeID)
{
    return TypeColumn(QStringLiteral("IsHallTypePlenum"), QStringLiteral("IsPlenum"), AHallTypeID) > 0;
}

THallTypeResourceType THallTypeFX::GetHallTypeResourceTypeFromHallTypeText(const QString& AHallTypeText)
{
    return ResourceTypeOfCode(CodeNumber(QStringLiteral("GetHallTypeResourceTypeFromHallTypeText"), QStringLiteral("ResourceType"), AHallTypeText));
}

int THallTypeFX::GetHallTypeHotelNumber(const QString& AHallTypeText)
{
    return CodeNumber(QStringLiteral("GetHallTypeHotelNumber"), QStringLiteral("HotelNumber"), AHallTypeText);
}

int THallTypeFX::GetMaxPax(int AHallTypeID)
{
    return TypeColumn(QStringLiteral("GetMaxPax"), QStringLiteral("MaxPax"), AHallTypeID);
}

bool THallTypeFX::Exists(int AHallTypeID)
{
    return TypeColumn(QStringLiteral("Exists"), QStringLiteral("COUNT(*)"), AHallTypeID) > 0;
}

namespace HallTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<THallTypeFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace HallTypeFX
