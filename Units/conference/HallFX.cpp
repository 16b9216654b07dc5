#include "Units/conference/HallFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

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

// The database-wide value of a hotel setting.
constexpr int DatabaseWide = 0;

// The resource kinds that the kind tests ask for.
QString KindList(std::initializer_list<THallTypeResourceType> AKinds)
{
    QStringList codes;
    for (const THallTypeResourceType kind : AKinds)
        codes << QString::number(static_cast<int>(kind));
    return codes.join(QLatin1Char(','));
}

// The first column of the first row, as a number; 0 when there is none.
int FirstNumber(const QString& ASQL)
{
    return ReservationSQL::FirstInteger(nullptr, ASQL, 0);
}

QString FirstText(const QString& ASQL)
{
    const Variant value = ReservationSQL::FirstValue(nullptr, ASQL);
    return value.IsNull() ? QString() : value.AsString();
}

// A column of the hall of that key.
QString HallColumn(const QString& AOperation, const QString& AColumn, int AHallNumberID)
{
    return QStringLiteral("/*THallFX.%1*/SELECT %2 FROM ConferenceRooms WITH (NOLOCK) WHERE ConferenceRoomNumber = %3")
        .arg(AOperation, AColumn)
        .arg(AHallNumberID);
}

// The resource kind of the hall's type, of the hall chosen by AWhere.
QString KindOfHall(const QString& AOperation, const QString& AWhere)
{
    return QStringLiteral("/*THallFX.%1*/SELECT TOP 1 ISNULL(t.ResourceType, 0) FROM ConferenceRooms c WITH (NOLOCK) "
                          "LEFT OUTER JOIN ConferenceRoomTypes t WITH (NOLOCK) ON t.ConferenceRoomTypeNumber = c.ConferenceRoomTypeNumber "
                          "WHERE %2 ORDER BY c.ConferenceRoomNumber")
        .arg(AOperation, AWhere);
}

bool KindIn(const QString& AOperation, const QString& AWhere, std::initializer_list<THallTypeResourceType> AKinds)
{
    const QString sql = KindOfHall(AOperation, AWhere);
    return FirstNumber(QStringLiteral("SELECT COUNT(*) FROM (%1) k(Kind) WHERE k.Kind IN (%2)").arg(sql, KindList(AKinds))) > 0;
}

}   // namespace

THallFX::THallFX(TObject* AOwner, TDbState* AState) : TBaseConferenceRoomsFX(AOwner, AState) {}

THallFX::~THallFX() = default;

int THallFX::GetHallNumber(int AScrHallNumber, bool APerHotel, int AHotelNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled, DatabaseWide))
        AHotelNumber = -1;
    THallFX* halls = Shared();
    if (!halls->FindScrNumber(AScrHallNumber, APerHotel, AHotelNumber)) {
        // A hall created since the list was read.
        halls->Client()->Close();
        halls->Client()->Open();
        if (!halls->FindScrNumber(AScrHallNumber, APerHotel, AHotelNumber))
            return 0;
    }
    return halls->Properties->ConferenceRoomNumber();
}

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

bool THallFX::FindNumber(int ANumber)
{
    TDataSet& halls = HasClient() && Client()->Active() ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    return halls.Locate(QStringLiteral("ConferenceRoomNumber"), Variant(ANumber));
}

int THallFX::GetScrHallNumber(int AHallNumberID)
{
    return FirstNumber(HallColumn(QStringLiteral("GetScrHallNumber"), QStringLiteral("Number"), AHallNumberID));
}

int THallFX::GetTableNumber(int ATableNumber, TDateTime ATableDate, int AHotelNumber)
{
    return FirstNumber(QStringLiteral("/*THallFX.GetTableNumber*/SELECT TOP 1 ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK) "
                                      "WHERE Number = %1 AND CONVERT(VARCHAR(8), TableDate, 112) = '%2' AND HotelNumber = %3")
                           .arg(ATableNumber)
                           .arg(ReservationSQL::Date8(ATableDate))
                           .arg(AHotelNumber));
}

int THallFX::GetHallID(TDbState* AState, int AHallNumber, bool AIsHall, int AHotelNumber, TDateTime ADate)
{
    QString sql = QStringLiteral("/*THallFX.GetHallID*/SELECT TOP 1 ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK) "
                                 "WHERE Number = %1 AND HotelNumber = %2 AND ISNULL(MarkAsDeleted, 0) = 0 ")
                      .arg(AHallNumber)
                      .arg(AHotelNumber);
    if (AIsHall)
        sql += QStringLiteral("AND ISNULL(Istable, 0) = 0");
    else {
        sql += QStringLiteral("AND Istable = 1");
        if (double(ADate) > 0)
            sql += QStringLiteral(" AND CONVERT(VARCHAR(10), TableDate, 120) = '%1'").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), ADate));
    }
    return ReservationSQL::FirstInteger(AState, sql + QStringLiteral(" ORDER BY ConferenceRoomNumber"), 0);
}

bool THallFX::HallNumberLinkedToWare(int AHallScrNumber, int AWareNumber, int AHotelNumber)
{
    QString sql = QStringLiteral("/*THallFX.HallNumberLinkedToWare*/SELECT COUNT(*) FROM ConferenceRooms c WITH (NOLOCK) "
                                 "INNER JOIN WareHallXTab w WITH (NOLOCK) ON w.FK_HallNumber = c.ConferenceRoomNumber AND w.FK_WareNumber = %1 "
                                 "WHERE c.Number = %2 AND c.IsStaff = 1 AND ISNULL(c.Istable, 0) = 0")
                      .arg(AWareNumber)
                      .arg(AHallScrNumber);
    if (AHotelNumber >= 0)
        sql += QStringLiteral(" AND c.HotelNumber = %1").arg(AHotelNumber);
    return FirstNumber(sql) > 0;
}

QString THallFX::GetHallName(int AHallNumber)
{
    return FirstText(HallColumn(QStringLiteral("GetHallName"), QStringLiteral("Name"), AHallNumber));
}

int THallFX::GetHallHotelNumber(int AHallNumberID)
{
    return FirstNumber(HallColumn(QStringLiteral("GetHallHotelNumber"), QStringLiteral("HotelNumber"), AHallNumberID));
}

QString THallFX::GetHallType(int AHallNumberID)
{
    return FirstText(QStringLiteral("/*THallFX.GetHallType*/SELECT t.Type FROM ConferenceRooms c WITH (NOLOCK) "
                                    "INNER JOIN ConferenceRoomTypes t WITH (NOLOCK) ON t.ConferenceRoomTypeNumber = c.ConferenceRoomTypeNumber "
                                    "WHERE c.ConferenceRoomNumber = %1")
                         .arg(AHallNumberID));
}

int THallFX::GetHallTypeNumber(int AHallNumberID)
{
    return FirstNumber(HallColumn(QStringLiteral("GetHallTypeNumber"), QStringLiteral("ConferenceRoomTypeNumber"), AHallNumberID));
}

THallTypeResourceType THallFX::GetHallIDResourcetype(int AHallNumberID)
{
    return ResourceTypeOfCode(
        FirstNumber(KindOfHall(QStringLiteral("GetHallIDResourcetype"), QStringLiteral("c.ConferenceRoomNumber = %1").arg(AHallNumberID))));
}

int THallFX::GetHallPauseInMinutes(int AHallNumber)
{
    return FirstNumber(HallColumn(QStringLiteral("GetHallPauseInMinutes"), QStringLiteral("PauseInMinutes"), GetHallNumber(AHallNumber, false, -1)));
}

namespace {

// A column of the hall that the hall line books.
QString BookedHallColumn(const QString& AOperation, const QString& AColumn, int AHallLine)
{
    return FirstText(QStringLiteral("/*THallFX.%1*/SELECT c.%2 FROM ReservationConferenceLine hl WITH (NOLOCK) "
                                    "INNER JOIN ConferenceRooms c WITH (NOLOCK) ON c.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                                    "WHERE hl.ReservationConfLineNumber = %3")
                         .arg(AOperation, AColumn)
                         .arg(AHallLine));
}

// The moment of the date and time columns of the reservation's first hall line in the hall
// of that shown number.
TDateTime HallBookingMoment(const QString& AOperation, const QString& ADateColumn, const QString& ATimeColumn, int AReferenceNumber,
                            int AScrNumber)
{
    const QStringList rows = ReservationSQL::Column(
        nullptr, QStringLiteral("/*THallFX.%1*/SELECT TOP 1 hl.%2 + ' ' + ISNULL(hl.%3, '') FROM ReservationConferenceLine hl WITH (NOLOCK) "
                                "INNER JOIN ConferenceRooms c WITH (NOLOCK) ON c.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                                "WHERE hl.ReferenceNumber = %4 AND c.Number = %5 ORDER BY hl.ReservationConfLineNumber")
                     .arg(AOperation, ADateColumn, ATimeColumn)
                     .arg(AReferenceNumber)
                     .arg(AScrNumber));
    if (rows.isEmpty())
        return TDateTime(0);
    const QString moment = rows.first().trimmed();
    return ReservationSQL::DateAndTime(moment.left(8), moment.mid(8).trimmed());
}

}   // namespace

QString THallFX::GetHallDisplayname(int AHallLineNumber)
{
    return BookedHallColumn(QStringLiteral("GetHallDisplayname"), QStringLiteral("Name"), AHallLineNumber);
}

QString THallFX::GetHallDisplayNumber(int AHallLineID)
{
    return BookedHallColumn(QStringLiteral("GetHallDisplayNumber"), QStringLiteral("Number"), AHallLineID);
}

TDateTime THallFX::GetHallBookingArrivalTime(int AReferenceNumber, int AConferenceRoomNumber)
{
    return HallBookingMoment(QStringLiteral("GetHallBookingArrivalTime"), QStringLiteral("ArrivalDate"), QStringLiteral("ArrivalTime"),
                             AReferenceNumber, AConferenceRoomNumber);
}

TDateTime THallFX::GetHallBookingDepartureTime(int AReferenceNumber, int AConfererenceRoomNumber)
{
    return HallBookingMoment(QStringLiteral("GetHallBookingDepartureTime"), QStringLiteral("DepartureDate"), QStringLiteral("DepartureTime"),
                             AReferenceNumber, AConfererenceRoomNumber);
}

QString THallFX::GetHallLinesForRefNo(int AReferenceNumber)
{
    return ReservationSQL::Column(nullptr, QStringLiteral("/*THallFX.GetHallLinesForRefNo*/SELECT ReservationConfLineNumber FROM ReservationConferenceLine "
                                                          "WITH (NOLOCK) WHERE ReferenceNumber = %1 ORDER BY ReservationConfLineNumber")
                                               .arg(AReferenceNumber))
        .join(QLatin1Char(';'));
}

int THallFX::GetNextScreenLine(int AReferenceNumber)
{
    return 1 + FirstNumber(QStringLiteral("/*THallFX.GetNextScreenLine*/SELECT MAX(ScreenLine) FROM ReservationConferenceLine WITH (NOLOCK) "
                                          "WHERE ReferenceNumber = %1")
                               .arg(AReferenceNumber));
}

bool THallFX::IsHallArrangementRelation(int AHallNumberID)
{
    return FirstNumber(QStringLiteral("/*THallFX.IsHallArrangementRelation*/SELECT COUNT(*) FROM ArrangementReservationConferenceLineXtab WITH (NOLOCK) "
                                      "WHERE ReservationConfLineNumber = %1")
                           .arg(AHallNumberID)) > 0;
}

bool THallFX::IsHallInReservation(int AHallNumberID, int AReferenceNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime)
{
    return FirstNumber(QStringLiteral("/*THallFX.IsHallInReservation*/SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                      "WHERE ConferenceRoomNumber = %1 AND ReferenceNumber = %2 AND ArrivalDate = '%3' AND ArrivalTime = '%4' "
                                      "AND DepartureDate = '%5' AND DepartureTime = '%6'")
                           .arg(AHallNumberID)
                           .arg(AReferenceNumber)
                           .arg(ReservationSQL::Date8(AArrivalDatetime), ReservationSQL::Time5(AArrivalDatetime),
                                ReservationSQL::Date8(ADepartureDatetime), ReservationSQL::Time5(ADepartureDatetime))) > 0;
}

bool THallFX::IsSchemaBooking(int AReferenceNumber)
{
    return FirstNumber(QStringLiteral("/*THallFX.IsSchemaBooking*/SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                      "WHERE ReferenceNumber = %1 AND ISNULL(SchemePattern, 0) <> 0 AND SchemeWeekDays IS NOT NULL")
                           .arg(AReferenceNumber)) > 0;
}

bool THallFX::IsHallStaff(int AHallNumberID)
{
    return FirstNumber(HallColumn(QStringLiteral("IsHallStaff"), QStringLiteral("COUNT(*)"), AHallNumberID) +
                       QStringLiteral(" AND IsStaff = 1")) > 0;
}

bool THallFX::IsHallTable(int AHallNumberID)
{
    return KindIn(QStringLiteral("IsHallTable"), QStringLiteral("c.ConferenceRoomNumber = %1").arg(AHallNumberID),
                  {THallTypeResourceType::htrtTable});
}

bool THallFX::IsHallWellness(int AHall)
{
    return KindIn(QStringLiteral("IsHallWellness"), QStringLiteral("c.Number = %1 AND ISNULL(c.Istable, 0) = 0").arg(AHall),
                  {THallTypeResourceType::htrtWellness, THallTypeResourceType::htrtWellnessSchedule});
}

bool THallFX::IsHallIDWellness(int AHallNumberID)
{
    return KindIn(QStringLiteral("IsHallIDWellness"), QStringLiteral("c.ConferenceRoomNumber = %1").arg(AHallNumberID),
                  {THallTypeResourceType::htrtWellness, THallTypeResourceType::htrtWellnessSchedule});
}

bool THallFX::IsHallBowlingOrWellness(int AHall)
{
    return KindIn(QStringLiteral("IsHallBowlingOrWellness"), QStringLiteral("c.Number = %1").arg(AHall),
                  {THallTypeResourceType::htrtBowling, THallTypeResourceType::htrtWellness, THallTypeResourceType::htrtBowlingSchedule,
                   THallTypeResourceType::htrtWellnessSchedule, THallTypeResourceType::htrtStaffSchedule});
}

void THallFX::ChangeCleanStatus(TDbState* AState, int AHallNumber, int ACleanStatus)
{
    THallFX fx(nullptr, AState);
    fx.Properties->SetConferenceRoomNumber(AHallNumber);
    fx.Edit();
    fx.Properties->SetCleanStatusNumber(ACleanStatus);
    fx.ExecSQL();
}

bool THallFX::SaveHallNote(TDbState* AState, int AHallNumber, const QString& ANote)
{
    THallFX fx(nullptr, AState);
    fx.Properties->SetConferenceRoomNumber(AHallNumber);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    fx.Close();
    fx.Properties->SetConferenceRoomNumber(AHallNumber);
    fx.Edit();
    fx.Properties->SetNotes(ANote);
    return fx.ExecSQL() > 0;
}

void THallFX::SetHallDeleted(TDbState* AState, int AHallNumberID)
{
    {
        THallFX fx(nullptr, AState);
        fx.Properties->SetConferenceRoomNumber(AHallNumberID);
        fx.Edit();
        fx.Properties->SetMarkAsDeleted(true);
        fx.ExecSQL();
    }
    ReservationSQL::Execute(AState, QStringLiteral("UPDATE ConferenceRooms\r\nSET ConferenceRoomTypeNumber = NULL\r\nWHERE ConferenceRoomNumber = ") +
                                        QString::number(AHallNumberID));
}

bool THallFX::CanDeleteHallInHotelSetup(int AHallNumberID, QString& AReferenceNumberList)
{
    const QStringList references = ReservationSQL::Column(
        nullptr, QStringLiteral("/*THallFX.CanDeleteHallInHotelSetup*/SELECT DISTINCT hl.ReferenceNumber FROM ReservationConferenceLine hl WITH (NOLOCK) "
                                "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = ISNULL(hl.GuestNo, 0) "
                                "WHERE hl.ConferenceRoomNumber = %1 AND hl.ReferenceNumber > 0 AND r.Status <= %2 "
                                "AND (hl.ArrivalDate >= (SELECT TOP 1 SystemDate FROM System) OR hl.DepartureDate >= (SELECT TOP 1 SystemDate FROM System)) "
                                "ORDER BY hl.ReferenceNumber")
                     .arg(AHallNumberID)
                     .arg(static_cast<int>(TReservationStatus::rsInhouse)));
    AReferenceNumberList = references.join(QLatin1Char(','));
    return references.isEmpty();
}

bool THallFX::BlockHall(TDbState* AState, int AHallID, TDateTime AStart, TDateTime AEnd, const QString& ANote, bool AOutForService)
{
    TExtStoredProc sp(nullptr, QStringLiteral("SetOutOfOrderHall"), AState);
    sp.ParamByName(QStringLiteral("HallNumberID")).SetAsInteger(AHallID);
    sp.ParamByName(QStringLiteral("StartDate")).SetAsSQLTimeStamp(AStart);
    sp.ParamByName(QStringLiteral("EndDate")).SetAsSQLTimeStamp(AEnd);
    sp.ParamByName(QStringLiteral("Note")).SetAsString(ANote);
    if (AOutForService)
        sp.ParamByName(QStringLiteral("OutForService")).SetAsBoolean(true);
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("ErrorLevel")).AsInteger() == 0;
}

void THallFX::FreeHall(TDbState* AState, int AHallID, TDateTime AStart, TDateTime AEnd, bool AOutForService)
{
    TExtStoredProc sp(nullptr, QStringLiteral("SetInOrderHall"), AState);
    sp.ParamByName(QStringLiteral("HallNumberID")).SetAsInteger(AHallID);
    sp.ParamByName(QStringLiteral("StartDate")).SetAsSQLTimeStamp(AStart);
    sp.ParamByName(QStringLiteral("EndDate")).SetAsSQLTimeStamp(AEnd);
    if (AOutForService)
        sp.ParamByName(QStringLiteral("OutForService")).SetAsBoolean(true);
    sp.ExecProc();
}

bool THallFX::SetOutOfOrder(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate, const QString& ANote)
{
    return BlockHall(AState, ARoomNumberID, AStartDate, AEndDate, ANote, false);
}

bool THallFX::SetInOrder(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate)
{
    FreeHall(AState, ARoomNumberID, AStartDate, AEndDate, false);
    return true;
}

bool THallFX::SetOutForService(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate, const QString& ANote)
{
    return BlockHall(AState, ARoomNumberID, AStartDate, AEndDate, ANote, true);
}

bool THallFX::SetInService(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate)
{
    FreeHall(AState, ARoomNumberID, AStartDate, AEndDate, true);
    return true;
}

QString THallFX::GetOutOfOrderNote(int ALineNumber)
{
    if (!qryNote)
        qryNote = std::make_unique<TExtSQLQuery>(nullptr, State());
    qryNote->Close();
    qryNote->SQL().SetText(QStringLiteral("/*THallFX.GetInUseNote*/SELECT Note FROM InUseNote iun INNER JOIN InUseNoteXTAB iunx ON "
                                          "iun.NoteNumber = iunx.NoteNumber WHERE ObjectType = 1 AND ObjectNumber = ") +
                           QString::number(ALineNumber));
    qryNote->Open();
    const QString note = qryNote->IsEmpty() ? QString() : qryNote->Fields(0)->AsString();
    qryNote->Close();
    return note;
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
