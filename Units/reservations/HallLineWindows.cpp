// THallLineFX: the time windows of hall bookings. Spans, dates and list texts of callers
// reach the statements as bound parameters; hall, line and reference numbers as integers.
#include "Units/reservations/HallLineFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/HallLineSQL.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QRegularExpression>
#include <limits>

using namespace ReservationSQL;

namespace {

const QString Line = QStringLiteral("reservationConferenceline");
const QString ConflictEnded = QStringLiteral("%1,%2").arg(int(TReservationStatus::rsCancelled)).arg(int(TReservationStatus::rsNoShow));
const QString TableEnded = QStringLiteral("%1,%2,%3")
                               .arg(int(TReservationStatus::rsOutOfHouse))
                               .arg(int(TReservationStatus::rsCancelled))
                               .arg(int(TReservationStatus::rsNoShow));
// Scheme patterns of exception lines: a day left out, a day moved.
constexpr int SchemeDayLeftOut = 7;
constexpr int SchemeDayMoved = 8;
// AllowedBookTimes below this means one booking at a time.
constexpr int SeveralBookings = 2;
// The guest's own address of a reservation row.
constexpr int GuestAddressType = 1;
// The head statuses of reservations whose plenary lines hold a slot: up to in house.
constexpr int LastLiveStatus = int(TReservationStatus::rsInhouse);
// Hall products are priced without a room type, as the reservation manager prices hall lines;
// the line's booked hall type names no price row.
constexpr int HallPriceRoomType = 0;
// The statuses GetTableLine keeps when it is given none.
const TReservationStatusSet DefaultTableStatuses{TReservationStatus::rsProvisional, TReservationStatus::rsGuaranteed,
                                                 TReservationStatus::rsWaitinglist, TReservationStatus::rsTentative,
                                                 TReservationStatus::rsInhouse};

int DecimalNumber(const QString& AText)
{
    return StrToInt(AText.trimmed());
}

// A day start as the statements compare it, "hh:nn"; EConvertError for anything else.
QString DayStart(const QString& AArr24H)
{
    static const QRegularExpression valid(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    if (!valid.match(AArr24H).hasMatch())
        throw EConvertError(QStringLiteral("'%1' is not a valid time of day (hh:nn)").arg(AArr24H));
    return AArr24H;
}

int CheckedInteger(int64_t AValue)
{
    if (AValue > std::numeric_limits<int>::max() || AValue < std::numeric_limits<int>::min())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return int(AValue);
}

QString StatusOrdinals(const TReservationStatusSet& ASet)
{
    QStringList ordinals;
    for (int status = 0; status <= int(TReservationStatus::rsNoShow); ++status)
        if (ASet.Contains(TReservationStatus(status)))
            ordinals << QString::number(status);
    return ordinals.join(QLatin1Char(','));
}

// The statement of the business-day window, built once per instance.
QStringList BetweenDatesSQL()
{
    const bool notesPerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel, 0);
    const bool roomNumber = THotelSetupTX::SettingBool(TSetting::hsShowRoomNumberInTableBooking, 0);
    const bool roomName = THotelSetupTX::SettingBool(TSetting::hsShowRoomNameInTableBooking, 0);
    QStringList sql{
        QStringLiteral("/*THallLineFX.OpenBetweenDates*/DECLARE @StartDate CHAR(8), @EndDate CHAR(8), @KindCSV VARCHAR(100), "
                       "@StatusCSV VARCHAR(50), @HotelNoCSV VARCHAR(200)"),
        QStringLiteral("SET @StartDate = :ArrivalDate"),
        QStringLiteral("SET @EndDate = :DepartureDate"),
        QStringLiteral("SET @KindCSV = :KindCSV"),
        QStringLiteral("SET @StatusCSV = :StatusCSV"),
        QStringLiteral("SET @HotelNoCSV = :HotelNoCSV"),
        QStringLiteral("DECLARE @StartDate1 CHAR(8), @EndDate1 CHAR(8), @Arr24Time CHAR(5)"),
        QStringLiteral("SET @StartDate1 = CONVERT(VARCHAR, DATEADD(DAY, 1, CONVERT(DATETIME, @StartDate)), 112)"),
        QStringLiteral("SET @EndDate1 = CONVERT(VARCHAR, DATEADD(DAY, 1, CONVERT(DATETIME, @EndDate)), 112)"),
        QStringLiteral("SET @Arr24Time = dbo.GetHotelSetupKeyValue('Arr24HoursStarts', -1)"),
        QStringLiteral("SET @Arr24Time = ISNULL(@Arr24Time, '%1')").arg(QLatin1String(ReservationRoutines::DefaultArr24HoursStarts)),
        QStringLiteral("SELECT DISTINCT")};
    QStringList columns;
    for (const char* column :
         {"ReservationConfLineNumber", "BookedConferenceRoomTypeNumber", "NumberOfRooms", "ArrivalDate", "ArrivalTime", "DepartureDate",
          "DepartureTime", "ProductNumber", "PackageNumber", "Price", "TotalPrice", "PriceOverWritten", "ConferenceRoomSetupNumber",
          "ConferenceRoomNumber", "Adults", "Children1", "ScreenLine", "ReferenceNumber", "SchemePattern", "SchemeWeekDays",
          "LinkLineNumber", "RebookedUnderLineNumber", "TableBooking", "ChairNumber", "TableStatus", "Smoker", "HallLinkNumber",
          "GuestNo", "Children2", "AllocationLocked", "TableSetupNote", "MeetingSecret", "HallSchedulerNote",
          "FK_HallLineLinkNumber", "Plenum", "FK_ChargeDepartment"})
        columns << QStringLiteral("HL.") + QLatin1String(column);
    columns << QStringLiteral("HL.TableStatus AS Status") << QStringLiteral("H.Number") << QStringLiteral("RM.HotelNumber")
            << QStringLiteral("R.Status AS MainStatus") << QStringLiteral("SEG.Text AS Segment") << QStringLiteral("PC.Text AS PurposeCode")
            << QStringLiteral("POS.Text AS PointOfSale") << QStringLiteral("FTCX.FolioNumber") << QStringLiteral("GT.Text AS GuestType")
            << QStringLiteral("RA.LastName") << QStringLiteral("RA.FirstName") << QStringLiteral("RA.addressNumber")
            << QStringLiteral("RA.Countrycode") << QStringLiteral("RA.Phone") << QStringLiteral("RA.Cell");
    for (int page = 1; page <= 3; ++page)
        columns << QStringLiteral("CONVERT(VARCHAR(8000), RN%1.Text) AS Note%1").arg(page);
    columns << QStringLiteral("HX.CollectsConferenceRoomNumber") << QStringLiteral("CH.Number AS CollectsScrTableNumber");
    // One room of the booking's guest row, without order.
    const QString oneRoom = QStringLiteral("FROM ReservationRoomLineXTab RRX WITH (NOLOCK) INNER JOIN ReservationRoomLine RRL WITH (NOLOCK) "
                                           "ON RRL.LINENUMBER = RRX.LINENUMBER INNER JOIN Rooms RO WITH (NOLOCK) ON RO.RoomNumber = RRL.RoomNumber "
                                           "WHERE RRX.ReferenceNumber = HL.ReferenceNumber AND RRX.GuestNumber = R.GuestNumber");
    if (roomNumber)
        columns << QStringLiteral("(SELECT TOP 1 RO.Number ") + oneRoom + QStringLiteral(") AS RoomNumber");
    if (roomName)
        columns << QStringLiteral("(SELECT TOP 1 RO.Name ") + oneRoom + QStringLiteral(") AS RoomName");
    columns << QStringLiteral("CASE WHEN ISNULL(HL.GuestNo, 0) = 0 THEN (SELECT TOP 1 P.ProductName FROM ReservationRoomLineXTab PRX WITH (NOLOCK) "
                              "INNER JOIN ReservationRoomLine PRL WITH (NOLOCK) ON PRL.LINENUMBER = PRX.LINENUMBER "
                              "INNER JOIN Products P WITH (NOLOCK) ON P.ProductNumber = PRL.ProductNumber "
                              "WHERE PRX.ReferenceNumber = HL.ReferenceNumber ORDER BY PRL.ScreenLine) "
                              "ELSE (SELECT P.ProductName FROM Products P WITH (NOLOCK) WHERE P.ProductNumber = R.ProductNumber) END AS RoomProduct");
    for (int i = 0; i < columns.size(); ++i)
        sql << QStringLiteral("  ") + columns.at(i) + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("FROM dbo.ReservationConferenceLine HL WITH (NOLOCK)")
        << QStringLiteral("  INNER JOIN dbo.Reservations R WITH (NOLOCK) ON R.ReferenceNumber = HL.ReferenceNumber AND R.GuestNumber = ISNULL(HL.GuestNo, 0)")
        << QStringLiteral("  INNER JOIN dbo.ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = R.GuestNumber")
        << QStringLiteral("  INNER JOIN dbo.ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber")
        << QStringLiteral("  LEFT OUTER JOIN dbo.ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber = HL.ReferenceNumber");
    for (int page = 1; page <= 3; ++page)
        sql << QStringLiteral("  LEFT OUTER JOIN dbo.ReservationNotes RN%1 WITH (NOLOCK) ON RN%1.ReferenceNumber = R.ReferenceNumber "
                              "AND RN%1.GuestNumber = R.GuestNumber AND RN%1.NotePage = %1")
                       .arg(page)
                   + (notesPerHotel ? QStringLiteral(" AND RN%1.FK_HotelCustomerNumber = RM.FkCustomerHotel").arg(page) : QString());
    sql << QStringLiteral("  LEFT OUTER JOIN dbo.FolioRestResTableChairsXTab FTCX WITH (NOLOCK) ON FTCX.RestaurantReservationNumber = HL.ReservationConfLineNumber")
        << QStringLiteral("  LEFT OUTER JOIN dbo.Folios F WITH (NOLOCK) ON F.FolioNumber = FTCX.FolioNumber")
        << QStringLiteral("  LEFT OUTER JOIN dbo.GuestTypes GT WITH (NOLOCK) ON GT.TypeNumber = R.GUESTTYPE")
        << QStringLiteral("  LEFT OUTER JOIN dbo.ConferenceRooms H WITH (NOLOCK) ON H.ConferenceRoomNumber = HL.ConferenceRoomNumber")
        << QStringLiteral("  LEFT OUTER JOIN dbo.ConferenceRoomsXTab HX WITH (NOLOCK) ON HX.ConferenceRoomNumber = HL.ConferenceRoomNumber")
        << QStringLiteral("  LEFT OUTER JOIN dbo.ConferenceRooms CH WITH (NOLOCK) ON CH.ConferenceRoomNumber = HX.CollectsConferenceRoomNumber")
        << QStringLiteral("  LEFT OUTER JOIN dbo.Segments SEG WITH (NOLOCK) ON SEG.Number = R.MARKETSEGMENT")
        << QStringLiteral("  LEFT OUTER JOIN dbo.PurposeCodes PC WITH (NOLOCK) ON PC.PurposeCodeNumber = R.PURPOSECODE")
        << QStringLiteral("  LEFT OUTER JOIN dbo.PointOfSales POS WITH (NOLOCK) ON POS.Number = R.POINTOFSALE")
        << QStringLiteral("WHERE RA.addresstype=%1 AND ISNULL(LinkLineNumber, 0) = 0 AND HL.TableBooking = 1").arg(GuestAddressType)
        << QStringLiteral("AND (HL.ArrivalDate <= @StartDate AND HL.ArrivalTime >=@Arr24Time OR HL.ArrivalDate=@StartDate1 AND HL.ArrivalTime<@Arr24Time)")
        << QStringLiteral("AND (HL.DepartureDate >= @EndDate AND HL.DepartureTime >=@Arr24Time OR HL.DepartureDate=@EndDate1 AND HL.DepartureTime<@Arr24Time)")
        << QStringLiteral("AND (ISNULL(@StatusCSV, '') = '' OR HL.TableStatus IN (SELECT Number FROM dbo.iter_intlist_to_table(@StatusCSV)))")
        << QStringLiteral("AND (ISNULL(@KindCSV, '') = '' OR HL.BookedConferenceRoomTypeNumber IN (SELECT Number FROM dbo.iter_intlist_to_table(@KindCSV)))")
        << QStringLiteral("AND (ISNULL(@HotelNoCSV, '') = '' OR RM.HotelNumber IS NULL OR RM.HotelNumber IN (SELECT Number FROM dbo.iter_intlist_to_table(@HotelNoCSV)))")
        << QStringLiteral("ORDER BY HL.ReferenceNumber,HL.ArrivalDate, HL.ArrivalTime");
    return sql;
}

// The named window: found on the nexus and closed, or made there with its statement.
THallLineFX* BetweenDatesInstance(const QString& AName, bool AClient)
{
    if (auto* found = dynamic_cast<THallLineFX*>(Nexus().FindComponent(AName))) {
        if (AClient)
            found->Client()->Close();
        found->Close();
        return found;
    }
    auto made = std::make_unique<THallLineFX>(nullptr, TXState::GetDefaultState());
    made->SetName(AName);
    made->SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    TStringListFX& select = made->SelectSQL();
    select.BeginUpdate();
    select.Clear();
    for (const QString& line : BetweenDatesSQL())
        select.Add(line);
    select.EndUpdate();
    made->WhereSQL().Clear();
    return static_cast<THallLineFX*>(Nexus().InsertComponent(AName, std::move(made)));
}

THallLineFX* OpenWindow(const QString& AName, bool AClient, TDateTime AStartDate, TDateTime AEndDate, const QString& StatusCSV,
                        const QString& KindCSV, const QString& AHotelNumberCSV)
{
    THallLineFX* fx = BetweenDatesInstance(AName, AClient);
    if (!fx->Prepared()) {
        fx->CreateSQL();
        fx->PrepareStatement();
    }
    fx->ParamByName(QStringLiteral("ArrivalDate")).SetAsString(Date8(AStartDate));
    fx->ParamByName(QStringLiteral("DepartureDate")).SetAsString(Date8(AEndDate));
    fx->ParamByName(QStringLiteral("StatusCSV")).SetAsString(StatusCSV);
    fx->ParamByName(QStringLiteral("KindCSV")).SetAsString(KindCSV);
    fx->ParamByName(QStringLiteral("HotelNoCSV")).SetAsString(AHotelNumberCSV.trimmed() == QLatin1String("-1") ? QString() : AHotelNumberCSV);
    if (AClient)
        fx->Client()->Open();
    else
        fx->Open();
    return fx;
}

}   // namespace

bool THallLineFX::IsConferenceRoomAvailable(const QString& RoomNumber, const QString& conflineID, TDateTime StartDateTime,
                                            TDateTime EndDateTime, QStringList& LineNumbers, int ExtraMinutes)
{
    // Read before the list is cleared: a caller may pass one of its items as the line.
    const int hall = DecimalNumber(RoomNumber);
    const int placed = DecimalNumber(conflineID);
    LineNumbers = QStringList();
    const TDateTime today = THotelSetupTX::SystemDateGet();
    if (HallLineSQL::SpanInThePast(today, StartDateTime, EndDateTime))
        return true;
    if (double(StartDateTime) >= double(EndDateTime))
        return false;
    HallLineSQL::Widen(StartDateTime, EndDateTime, ExtraMinutes);
    QStringList sql{
        QStringLiteral("/*THallLineFX.IsConferenceRoomAvailable*/SELECT reservationConferenceline.ReservationConflinenumber, ConferenceRooms.AllowedBookTimes"),
        QStringLiteral("FROM reservationConferenceline WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = reservationConferenceline.ReferenceNumber"),
        QStringLiteral("INNER JOIN CONFERENCEROOMSXTAB WITH (NOLOCK) ON CONFERENCEROOMSXTAB.ConferenceRoomNumber = reservationConferenceline.ConferenceRoomNumber"),
        QStringLiteral("INNER JOIN CONFERENCEROOMS WITH (NOLOCK) ON CONFERENCEROOMS.ConferenceRoomNumber = reservationConferenceline.ConferenceRoomNumber"),
        QStringLiteral("WHERE RESERVATIONS.GuestNumber = 0"),
        QStringLiteral("AND reservationConferenceline.ReservationconfLineNumber<>%1").arg(placed),
        QStringLiteral("AND reservationConferenceline.ReferenceNumber <> -2"),
        QStringLiteral("AND ISNULL(reservationConferenceline.SchemePattern, 0) = 0"),
        QStringLiteral("AND CONFERENCEROOMSXTAB.CollectsConferenceRoomNumber=%1").arg(hall),
        QStringLiteral("AND RESERVATIONS.Status NOT IN (%1)").arg(ConflictEnded),
        QStringLiteral("AND ISNULL(reservationConferenceline.TableStatus, 0) NOT IN (%1)").arg(TableEnded),
        QStringLiteral("AND ") + HallLineSQL::Overlaps(Line)};
    // A new line (0) has no lines linked to it; a line stored with link 0 still counts.
    if (placed > 0)
        sql << QStringLiteral("AND ISNULL(reservationConferenceline.LinkLineNumber, 0) <> %1").arg(placed);
    sql << QStringLiteral("ORDER BY reservationConferenceline.ReservationConfLineNumber");
    TExtQuery query;
    query.SelectSQL().Add(sql.join(QLatin1Char('\n')));
    query.CreateSQL();
    HallLineSQL::BindSpan(query, HallLineSQL::SpanTexts(today, StartDateTime, EndDateTime));
    query.Open();
    int allowed = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        if (LineNumbers.isEmpty())
            allowed = query.Fields(1)->IsNull() ? 0 : query.Fields(1)->AsInteger();
        LineNumbers << query.Fields(0)->AsString();
    }
    if (LineNumbers.isEmpty())
        return true;
    return allowed >= SeveralBookings && LineNumbers.size() < allowed;
}

int THallLineFX::GetHallLineIDForArr(TDbState* aState, int aReferenceNumber, int AConferenceRoomNumber, TDateTime AArrivalDatetime,
                                     TDateTime ADepartureDatetime)
{
    TExtQuery query(nullptr, aState);
    query.SelectSQL().Add(QStringLiteral("/*THallLineFX.GetHallLineIDForArr*/SELECT TOP 1 ReservationConfLineNumber FROM ReservationConferenceLine "
                                         "reservationConferenceline WITH (NOLOCK) WHERE 1=1 AND (ReferenceNumber = %1) AND ConferenceRoomNumber = %2 AND ")
                              .arg(aReferenceNumber)
                              .arg(AConferenceRoomNumber)
                          + HallLineSQL::Overlaps(Line) + QStringLiteral(" ORDER BY ReservationConfLineNumber"));
    query.CreateSQL();
    HallLineSQL::BindSpan(query, {Date8(AArrivalDatetime), Time5(AArrivalDatetime), Date8(ADepartureDatetime), Time5(ADepartureDatetime)});
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

bool THallLineFX::IsHallProductValid(int aHallNumber, int AProductNumber, const QString& aArrivalDate, const QString& AArrivalTime,
                                     const QString& aDepartureDate, const QString& ADepartureTime)
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const QString dayFormat = QStringLiteral("yyyymmdd");
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*THallLineFX.IsHallProductValid*/SELECT COUNT(*) FROM ReservationConferenceLine WITH (NOLOCK) "
                                         "INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationConferenceLine.ReferenceNumber "
                                         "AND Reservations.GuestNumber = 0 "
                                         "WHERE ReservationConferenceLine.Plenum = 1 AND ReservationConferenceLine.ConferenceRoomNumber = %1 "
                                         "AND ReservationConferenceLine.ProductNumber <> %2 AND Reservations.Status <= %3 "
                                         "AND ReservationConferenceLine.ArrivalDate = :ArrivalDate AND ReservationConferenceLine.ArrivalTime = :ArrivalTime "
                                         "AND ReservationConferenceLine.DepartureDate = :DepartureDate "
                                         "AND ReservationConferenceLine.DepartureTime = :DepartureTime")
                              .arg(aHallNumber)
                              .arg(AProductNumber)
                              .arg(LastLiveStatus));
    query.CreateSQL();
    query.ParamByName(QStringLiteral("ArrivalDate")).SetAsString(TString::QualifyDate(today, aArrivalDate, dayFormat));
    query.ParamByName(QStringLiteral("ArrivalTime")).SetAsString(AArrivalTime);
    query.ParamByName(QStringLiteral("DepartureDate")).SetAsString(TString::QualifyDate(today, aDepartureDate, dayFormat));
    query.ParamByName(QStringLiteral("DepartureTime")).SetAsString(ADepartureTime);
    query.Open();
    return query.IsEmpty() || query.Fields(0)->AsInteger() == 0;
}

bool THallLineFX::IsDayInException(int aReferenceNumber, TDateTime ADate)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT COUNT(*) FROM dbo.ReservationConferenceLine WITH (NOLOCK) WHERE ReferenceNumber=%1 "
                                       "AND Schemepattern IN (%2,%3) AND '%4' BETWEEN ArrivalDate AND DepartureDate")
                            .arg(aReferenceNumber)
                            .arg(SchemeDayLeftOut)
                            .arg(SchemeDayMoved)
                            .arg(Date8(ADate)),
                        0) > 0;
}

THallLineFX* THallLineFX::OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, const QString& StatusCSV, const QString& KindCSV,
                                           const QString& AHotelNumberCSV)
{
    return OpenWindow(QLatin1String(HallLineFX::OpenBetweenDatesName), false, AStartDate, AEndDate, StatusCSV, KindCSV, AHotelNumberCSV);
}

THallLineFX* THallLineFX::OpenBetweenDatesClient(TDateTime AStartDate, TDateTime AEndDate, const QString& StatusCSV,
                                                 const QString& KindCSV, const QString& AHotelNumberCSV)
{
    return OpenWindow(QLatin1String(HallLineFX::OpenBetweenDatesClientName), true, AStartDate, AEndDate, StatusCSV, KindCSV,
                      AHotelNumberCSV);
}

void THallLineFX::SelectForTable()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*THallLineFX.SelectForTable*/SELECT HL.ReservationConfLineNumber, HL.ReferenceNumber, HL.GuestNo"));
    SelectSQL().Add(QStringLiteral("FROM dbo.ReservationConferenceLine HL  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.ConferenceRooms H  WITH (NOLOCK) ON H.ConferenceRoomNumber= HL.ConferenceRoomNumber and H.Number=:Number"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    // The ordinals are bound as one list that the database reads as whole numbers.
    WhereSQL().Add(QStringLiteral("AND TableStatus IN (SELECT Number FROM dbo.iter_intlist_to_table(:TableStatusSet))"));
    SetOrderBySQL(QStringLiteral("ORDER BY HL.ReferenceNumber, HL.ArrivalDate, HL.ArrivalTime"));
}

void THallLineFX::WhereBetweenDates(const QString& Arr24H)
{
    const QString start = DayStart(Arr24H);
    WhereSQL().Add(QStringLiteral("AND(( HL.ArrivalDate <= :StartDate AND HL.ArrivalTime >='%1')").arg(start));
    WhereSQL().Add(QStringLiteral("OR (HL.ArrivalDate= :StartDate1 AND HL.ArrivalTime<'%1'))").arg(start));
    WhereSQL().Add(QStringLiteral("AND ((HL.DepartureDate >= :EndDate AND HL.DepartureTime >='%1')").arg(start));
    WhereSQL().Add(QStringLiteral("OR (HL.DepartureDate= :EndDate1 AND HL.DepartureTime<'%1'))").arg(start));
}

THallLineFX* THallLineFX::GetTableLine(const QString& Arr24H, const TReservationStatusSet& aStatusSet, int ATable, TDateTime AStart,
                                       TDateTime AEnd)
{
    THallLineFX& fx = *TableLineInstance();
    fx.Close();
    if (fx.SelectSQL().Count() == 0) {
        DayStart(Arr24H);   // before any line of the statement is set
        fx.SelectForTable();
        fx.WhereBetweenDates(Arr24H);
        fx.CreateSQL();
        fx.PrepareStatement();
    }
    fx.ParamByName(QStringLiteral("Number")).SetAsInteger(ATable);
    fx.ParamByName(QStringLiteral("TableStatusSet")).SetAsString(StatusOrdinals(aStatusSet.IsEmpty() ? DefaultTableStatuses : aStatusSet));
    fx.ParamByName(QStringLiteral("StartDate")).SetAsString(Date8(AStart));
    fx.ParamByName(QStringLiteral("EndDate")).SetAsString(Date8(AEnd));
    fx.ParamByName(QStringLiteral("StartDate1")).SetAsString(Date8(IncDay(AStart, 1)));
    fx.ParamByName(QStringLiteral("EndDate1")).SetAsString(Date8(IncDay(AEnd, 1)));
    fx.Open();
    return &fx;
}

Currency THallLineFX::GetProductDayPriceFromReservation(int AConfLineNumber, TDateTime ADate, int ANumberOfRooms,
                                                        TPersonTypeSet APersonTypeSet, int& AProductNumber)
{
    THallLineFX line;
    line.Properties->SetReservationConfLineNumber(AConfLineNumber);
    line.Open();
    if (line.IsEmpty())
        return Currency();
    const TReservationConferenceLineAccess& l = *line.Properties;
    AProductNumber = l.ProductNumber();
    const int counts[] = {l.Adults(), l.Children1(), l.Children2()};
    const TPersonType kinds[] = {TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2};
    int64_t chosen = 0;
    bool anyChosen = false;
    for (int n = 0; n < 3; ++n)
        if (APersonTypeSet.Contains(kinds[n])) {
            chosen += counts[n];
            anyChosen = anyChosen || counts[n] > 0;
        }
    const int persons = CheckedInteger(chosen);
    const bool fixedByLine = l.PriceOverWritten() == 1;
    const TDateTime arrival = TString::ToDateTime(l.ArrivalDate()), departure = TString::ToDateTime(l.DepartureDate());
    Currency dayPrice;
    if (fixedByLine)
        dayPrice = l.Price() * ANumberOfRooms;
    else if (double(ADate) >= double(arrival) && double(ADate) <= double(departure)) {
        TExtStoredProc& sp = CachedProcedure(QStringLiteral("ProductPricesDay"), nullptr);
        sp.ParamByName(QStringLiteral("ArrivalDate")).SetAsSQLTimeStamp(arrival);
        sp.ParamByName(QStringLiteral("DepartureDate")).SetAsSQLTimeStamp(departure);
        sp.ParamByName(QStringLiteral("NumberOfRooms")).SetAsInteger(ANumberOfRooms);
        sp.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(AProductNumber);
        sp.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(APersonTypeSet.Contains(TPersonType::ptAdult) ? counts[0] : 0);
        sp.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(APersonTypeSet.Contains(TPersonType::ptChild1) ? counts[1] : 0);
        sp.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(APersonTypeSet.Contains(TPersonType::ptChild2) ? counts[2] : 0);
        sp.ParamByName(QStringLiteral("PriceDate")).SetAsSQLTimeStamp(ADate);
        sp.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(HallPriceRoomType);
        sp.ParamByName(QStringLiteral("AGetPackage")).SetAsBoolean(false);
        sp.ExecProc();
        dayPrice = GetParamAsCurrency(sp.ParamByName(QStringLiteral("Addon"))) + GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcPriceDay")));
        sp.Close();
    }
    const bool fixedPriceProduct =
        FirstInteger(nullptr,
                     QStringLiteral("/*THallLineFX.GetProductDayPriceFromReservation*/SELECT CASE WHEN ISNULL(FixedPrice, 0) = 0 THEN 0 ELSE 1 END "
                                    "FROM Products WITH (NOLOCK) WHERE ProductNumber = %1")
                         .arg(AProductNumber),
                     0) == 1;
    if (fixedPriceProduct)
        return anyChosen ? dayPrice : Currency();
    if (fixedByLine)
        return persons > 0 ? dayPrice * persons : Currency();
    return dayPrice;
}
