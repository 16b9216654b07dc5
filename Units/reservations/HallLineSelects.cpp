// The named selects of THallLineFX for reports, the course planner, letters and the
// synchronisation with meeting, calendar and online systems, and the condition builders
// that other operations combine.
#include "Units/reservations/HallLineFX.h"

#include "Units/data/ExtQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/HallLineSQL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

using namespace ReservationSQL;

namespace {

// Translation kinds of the letter's names.
constexpr int TranslationOfProduct = 2;
constexpr int TranslationOfHall = 4;
constexpr int TranslationOfHallSetup = 5;
constexpr int TranslationOfHallType = 6;
// The hotel rows of the customer register.
constexpr int HotelCustomerType = 7;
// The guest's address of a reservation row.
constexpr int GuestAddressType = 1;
// A reservation head's statuses up to in house, and those with no-shows.
constexpr int HighestBookedStatus = 5;
const QString BookedOrNoShowStatuses = QStringLiteral("0,1,2,3,4,5,8");
// The escape character of a product-name prefix in LIKE.
constexpr QChar LikeEscape = u'!';

const QString Line = QStringLiteral("ReservationConferenceLine");

// Replaces the statement of AFX: the select lines, no where lines, the order.
void SetStatement(THallLineFX& AFX, const QStringList& ASelect, const QStringList& AWhere = {}, const QString& AOrder = {})
{
    AFX.SetPrepared(false);
    TStringListFX& sql = AFX.SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    for (const QString& line : ASelect)
        sql.Add(line);
    sql.EndUpdate();
    TStringListFX& where = AFX.WhereSQL();
    where.BeginUpdate();
    where.Clear();
    for (const QString& line : AWhere)
        where.Add(line);
    where.EndUpdate();
    AFX.SetOrderBySQL(AOrder);
}

// A prefix for LIKE that matches its text as it is: the wildcards escaped.
QString LikePrefix(const QString& APrefix)
{
    QString escaped;
    for (const QChar c : APrefix) {
        if (c == LikeEscape || c == u'%' || c == u'_' || c == u'[')
            escaped += LikeEscape;
        escaped += c;
    }
    return escaped + u'%';
}

QString ProductPrefixCondition()
{
    return QStringLiteral("AND Products.ProductName LIKE :ProductName ESCAPE '%1'").arg(LikeEscape);
}

// Binds the product-name prefix after the statement is built.
void BindProductPrefix(THallLineFX& AFX, const QString& APrefix)
{
    AFX.CreateSQL();
    AFX.ParamByName(QStringLiteral("ProductName")).SetAsString(LikePrefix(APrefix));
}

// The column of a stored date ("yyyymmdd") or time ("hh:nn") as a date-time.
QString DateOf(const QString& AColumn)
{
    return QStringLiteral("CONVERT(DATETIME, %1, 112)").arg(AColumn);
}

QString TimeOf(const QString& AColumn)
{
    return QStringLiteral("CONVERT(DATETIME, %1, 108)").arg(TimeColumn(AColumn));
}

// The stay of the line as date-times under the columns' own names, and as moments.
QStringList StayColumns()
{
    QStringList columns;
    for (const char* c : {"ArrivalDate", "DepartureDate"})
        columns << DateOf(Line + u'.' + QLatin1String(c)) + QStringLiteral(" AS ") + QLatin1String(c);
    for (const char* c : {"ArrivalTime", "DepartureTime"})
        columns << TimeOf(Line + u'.' + QLatin1String(c)) + QStringLiteral(" AS ") + QLatin1String(c);
    columns << MomentColumn(Line + QStringLiteral(".ArrivalDate"), Line + QStringLiteral(".ArrivalTime")) + QStringLiteral(" AS ArrivalDateTime")
            << MomentColumn(Line + QStringLiteral(".DepartureDate"), Line + QStringLiteral(".DepartureTime"))
                   + QStringLiteral(" AS DepartureDateTime");
    return columns;
}

// A participant sum of the course of this line's reservation, as a column.
QString CourseSum(const char* AStatuses, bool ATopOne)
{
    return QLatin1Char('(') + HallLineSQL::CourseParticipants(Line + QStringLiteral(".ReferenceNumber"), AStatuses, ATopOne)
           + QLatin1Char(')');
}

// The participant columns of a course list.
QStringList CoursePaxColumns(bool ATopOne, const char* AUsedStatuses)
{
    return {Line + QStringLiteral(".MaxPax - ISNULL(") + CourseSum(HallLineSQL::ActiveStatuses, ATopOne)
                + QStringLiteral(", 0) AS AvailablePax"),
            QStringLiteral("ISNULL(") + CourseSum(HallLineSQL::WaitingListStatuses, ATopOne) + QStringLiteral(", 0) AS WaitinglistPax"),
            QStringLiteral("ISNULL(") + CourseSum(AUsedStatuses, ATopOne) + QStringLiteral(", 0) AS UsedPax")};
}

// The sources of a course list: the line's product, its course links, the head, the hotel,
// the reservation's own row with its notes and guest address, the hall and the booked type.
QStringList CourseSources()
{
    const bool notesPerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel, 0);
    QStringList sql{
        QStringLiteral("FROM ReservationConferenceLine WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = ReservationConferenceLine.ProductNumber"),
        QStringLiteral("  INNER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumber = "
                       "ReservationConferenceLine.ReferenceNumber"),
        QStringLiteral("  LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = ReservationConferenceLine.ReferenceNumber"),
        QStringLiteral("  LEFT OUTER JOIN Customer HotelCustomer WITH (NOLOCK) ON HotelCustomer.CustomerTypeNumber = %1 "
                       "AND HotelCustomer.HotelNumber = ReservationMain.HotelNumber")
            .arg(HotelCustomerType),
        QStringLiteral("  INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ReservationConferenceLine.ReferenceNumber "
                       "AND RESERVATIONS.GuestNumber = 0")};
    for (int page = 1; page <= 3; ++page)
        sql << QStringLiteral("  LEFT OUTER JOIN ReservationNotes RN%1 WITH (NOLOCK) ON RN%1.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                              "AND RN%1.GuestNumber = 0 AND RN%1.NotePage = %1")
                       .arg(page)
                   + (notesPerHotel ? QStringLiteral(" AND RN%1.FK_HotelCustomerNumber = ReservationMain.FkCustomerHotel").arg(page) : QString());
    sql << QStringLiteral("  INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                          "AND RAX.GuestNumber = RESERVATIONS.GuestNumber AND RAX.AddressTypeNumber = %1")
               .arg(GuestAddressType)
        << QStringLiteral("  INNER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber")
        << QStringLiteral("  LEFT OUTER JOIN CONFERENCEROOMS WITH (NOLOCK) ON CONFERENCEROOMS.ConferenceRoomNumber = "
                          "ReservationConferenceLine.ConferenceRoomNumber")
        << QStringLiteral("  LEFT OUTER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                          "ReservationConferenceLine.BookedConferenceRoomTypeNumber");
    return sql;
}

// The ISO week of the course's arrival and its number of days, as columns.
QStringList CourseWeekColumns()
{
    const QString arrival = DateOf(QStringLiteral("ReservationConferenceLine.ArrivalDate"));
    return {QStringLiteral("DATEPART(ISO_WEEK, %1) AS WeekNumber").arg(arrival),
            QStringLiteral("DATEDIFF(day, %1, %2) + 1 AS NumberOfDays").arg(arrival, DateOf(QStringLiteral("ReservationConferenceLine.DepartureDate")))};
}

// The columns that both course lists show.
QStringList CourseColumns()
{
    QStringList columns{QStringLiteral("ReservationConferenceLine.ProductNumber"), QStringLiteral("ReservationConferenceLine.ReferenceNumber"),
                        QStringLiteral("RESERVATIONS.GuestNumber"), QStringLiteral("Products.ProductName"),
                        QStringLiteral("Products.Description")};
    columns << StayColumns();
    columns << QStringLiteral("ReservationConferenceLine.MaxPax") << QStringLiteral("RN1.Text AS N1") << QStringLiteral("RN2.Text AS N2")
            << QStringLiteral("RN3.Text AS N3") << QStringLiteral("RA.COUNTRYCODE") << QStringLiteral("RA.LASTNAME AS Name")
            << QStringLiteral("RA.ADDRESS1 AS Address1") << QStringLiteral("HotelCustomer.LastName AS HotelName")
            << QStringLiteral("ReservationConferenceLine.ReservationConfLineNumber") << QStringLiteral("CONFERENCEROOMS.Number")
            << QStringLiteral("CONFERENCEROOMS.HotelNumber") << QStringLiteral("ConferenceRoomTypes.Type")
            << QStringLiteral("RESERVATIONS.Status") << QStringLiteral("RESERVATIONS.AltResNo") << QStringLiteral("RESERVATIONS.GroupName");
    return columns;
}

// Columns joined as a select list, each line but the last ending in ",".
QStringList ColumnLines(const QStringList& AColumns)
{
    QStringList lines;
    for (int i = 0; i < AColumns.size(); ++i)
        lines << QStringLiteral("  ") + AColumns.at(i) + (i + 1 < AColumns.size() ? QStringLiteral(",") : QString());
    return lines;
}

const QString CourseOrder = QStringLiteral("ORDER BY ReservationConferenceLine.ArrivalDate, ReservationConferenceLine.ReferenceNumber");

QString MainReservationsOnly()
{
    return QStringLiteral("AND ReservationReservationXtab.FK_ReferenceNumber = ReservationReservationXtab.FK_ReferenceNumberSub");
}

QString CourseLinesOnly()
{
    return QStringLiteral("AND ConferenceRoomTypes.ResourceType = %1").arg(int(THallTypeResourceType::htrtMainReservation));
}

// The hall bookings of the lines' own reservation rows that are booked or in house, for the
// meeting systems: within the window with parameters, else on the system date.
QStringList MeetingSyncStatement(TDateTime AFromDate, TDateTime AToDate, bool AUseParameters, QStringList& AWhere)
{
    AWhere << QStringLiteral("WHERE ISNULL(RESERVATIONCONFERENCELINE.TableBooking, 0) = 0")
           << QStringLiteral("  AND Reservations.Status <= %1").arg(HighestBookedStatus);
    if (AUseParameters)
        AWhere << QStringLiteral("  AND RESERVATIONCONFERENCELINE.ArrivalDate <= '%1'").arg(Date8(AFromDate))
               << QStringLiteral("  AND RESERVATIONCONFERENCELINE.DepartureDate >= '%1'").arg(Date8(AToDate));
    else
        AWhere << QStringLiteral("  AND RESERVATIONCONFERENCELINE.ArrivalDate <= (SELECT TOP 1 SystemDate FROM System WITH (NOLOCK))")
               << QStringLiteral("  AND RESERVATIONCONFERENCELINE.DepartureDate >= (SELECT TOP 1 SystemDate FROM System WITH (NOLOCK))");
    return {QStringLiteral("SELECT ReservationConferenceLine.* FROM RESERVATIONCONFERENCELINE WITH (NOLOCK)"),
            QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = RESERVATIONCONFERENCELINE.ReferenceNumber "
                           "AND Reservations.GuestNumber = ISNULL(RESERVATIONCONFERENCELINE.GuestNo, 0)"),
            QStringLiteral("  LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = "
                           "RESERVATIONCONFERENCELINE.ReferenceNumber")};
}

const QString MeetingSyncOrder = QStringLiteral("ORDER BY RESERVATIONCONFERENCELINE.ArrivalDate DESC");

}   // namespace

// --- condition builders

void THallLineFX::SelectByStatus(const TReservationStatusSet& aStatusSet, const THallLineTypeSet& aHallLineTypeSet)
{
    if (!aStatusSet.IsEmpty() && aHallLineTypeSet.Contains(THallLineType::hltTable))
        WhereSQL().Add(QStringLiteral("AND TableStatus IN (") + WordSetToCSV(aStatusSet) + QLatin1Char(')'));
}

void THallLineFX::SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV)
{
    const TIntegerList types = TIntegerList::Parse(ABookedConferenceRoomTypeNumberCSV);
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND BookedConferenceRoomTypeNumber IN (") + types.CSV() + QLatin1Char(')'));
}

void THallLineFX::SelectWithCSV(const QString& aCSV)
{
    WhereSQL().Add(QStringLiteral("AND ReservationConfLineNumber IN (") + TIntegerList::Parse(aCSV).CSVOr(QStringLiteral("-1"))
                   + QLatin1Char(')'));
}

void THallLineFX::SelectWithGuestNumber(int aGuestNumber)
{
    if (aGuestNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND IsNull(GuestNo,0)=") + QString::number(aGuestNumber));
}

void THallLineFX::SelectCount()
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*THallLineFX.SelectCount*/SELECT COUNT(*) FROM dbo.ReservationConferenceline WITH (NOLOCK)"));
    sql.EndUpdate();
}

// --- courses

void THallLineFX::SelectForCoursePlanSearch(const QString& aProductName, TDateTime aArrivalDate, TDateTime aDepartureDate,
                                            TDateTime /*aDateStart*/, bool aIncludeNoShow, int aMaxResultCount,
                                            const TReservationStatusSet& AReservationStatusSet)
{
    QStringList columns = CourseColumns();
    columns << CoursePaxColumns(true, HallLineSQL::UsedStatuses) << CourseWeekColumns()
            << QStringLiteral("ISNULL((SELECT SUM(CRRL.NumberOfRooms) FROM ReservationRoomLine CRRL WITH (NOLOCK) "
                              "INNER JOIN ReservationRoomLineXTab CRRLX WITH (NOLOCK) ON CRRLX.LineNumber = CRRL.LineNumber "
                              "WHERE CRRLX.ReferenceNumber = ReservationConferenceLine.ReferenceNumber "
                              "AND CRRLX.GuestNumber = RESERVATIONS.GuestNumber), 0) AS AvailableRooms")
            << QStringLiteral("(SELECT TOP 1 PCR.Number FROM ReservationConferenceLine PRCL WITH (NOLOCK) "
                              "INNER JOIN ConferenceRooms PCR WITH (NOLOCK) ON PCR.ConferenceRoomNumber = PRCL.ConferenceRoomNumber "
                              "WHERE PRCL.ReferenceNumber = ReservationConferenceLine.ReferenceNumber AND ISNULL(PRCL.Plenum, 0) = 1) "
                              "AS PlenumHallNumber");
    QStringList select{aMaxResultCount > 0 ? QStringLiteral("SELECT TOP %1").arg(aMaxResultCount) : QStringLiteral("SELECT")};
    select << ColumnLines(columns) << CourseSources();

    const QString departure = Date8(aDepartureDate);
    QStringList where{QStringLiteral("WHERE (1 = 1)"),
                      QStringLiteral("  AND (ReservationConferenceLine.ArrivalDate <= '%1'").arg(departure),
                      QStringLiteral("  AND (ReservationConferenceLine.DepartureDate >= '%1')").arg(Date8(aArrivalDate)),
                      QStringLiteral("   OR (ReservationConferenceLine.ArrivalDate = '%1'))").arg(departure)};
    if (!aProductName.isEmpty())
        where << ProductPrefixCondition();
    where << MainReservationsOnly();
    if (!AReservationStatusSet.IsEmpty())
        where << QStringLiteral("AND RESERVATIONS.Status IN (%1)").arg(WordSetToCSV(AReservationStatusSet));
    else if (aIncludeNoShow)
        where << QStringLiteral("AND RESERVATIONS.Status IN (%1)").arg(BookedOrNoShowStatuses);
    else
        where << QStringLiteral("AND RESERVATIONS.Status <= %1").arg(HighestBookedStatus);
    where << CourseLinesOnly();
    SetStatement(*this, select, where, CourseOrder);
    if (!aProductName.isEmpty())
        BindProductPrefix(*this, aProductName);
}

void THallLineFX::SelectForCourseWeekPlan(const QString& aProductName, TDateTime aArrivalDate, TDateTime aDepartureDate,
                                          TDateTime aDateStart, const QString& aReservationStatusCSV,
                                          const QString& aReservationTypeCSV, const QString& aProductNumberCSV,
                                          const QString& aCountryNumberCSV, const QString& AHotelNumberCSV, bool AOnlyGWO)
{
    // Every list is read before anything changes.
    const QString statuses = NumberList(aReservationStatusCSV);
    const QString types = NumberList(aReservationTypeCSV);
    const QString products = NumberList(aProductNumberCSV);
    const QString countries = NumberList(aCountryNumberCSV);
    const QString hotels = NumberList(AHotelNumberCSV);
    const QString productName = aProductName.trimmed();

    QStringList columns = CourseColumns();
    columns << QStringLiteral("CONFERENCEROOMS.Name AS HallName") << QStringLiteral("CONFERENCEROOMS.Number AS HallNumber")
            << QStringLiteral("ConferenceRoomTypes.Type AS HallType")
            << QStringLiteral("ReservationConferenceLine.ArrivalDate AS ArrivalDateText")
            << QStringLiteral("ReservationConferenceLine.ArrivalTime AS ArrivalTimeText")
            << QStringLiteral("ReservationConferenceLine.DepartureDate AS DepartureDateText")
            << QStringLiteral("ReservationConferenceLine.DepartureTime AS DepartureTimeText")
            << CoursePaxColumns(false, HallLineSQL::ActiveStatuses) << CourseWeekColumns();
    QStringList select{QStringLiteral("/*THallLineFX.SelectForCourseWeekPlan*/SELECT")};
    select << ColumnLines(columns) << CourseSources()
           << QStringLiteral("  LEFT OUTER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = Products.ProductNumber");

    const QString first = Date8(aArrivalDate);
    QStringList where{QStringLiteral("WHERE (1 = 1)")};
    if (!productName.isEmpty())
        where << ProductPrefixCondition();
    if (!statuses.isEmpty())
        where << QStringLiteral("AND RESERVATIONS.Status IN (%1)").arg(statuses);
    if (!types.isEmpty())
        where << QStringLiteral("AND ReservationMain.ReservationType IN (%1)").arg(types);
    if (!hotels.isEmpty())
        where << QStringLiteral("AND ReservationMain.HotelNumber IN (%1)").arg(hotels);
    if (!countries.isEmpty())
        where << QStringLiteral("AND ra.CountryNumber IN (%1)").arg(countries);
    if (!products.isEmpty())
        where << QStringLiteral("AND ReservationConferenceLine.ProductNumber IN (%1)").arg(products);
    if (AOnlyGWO)
        where << QStringLiteral("AND ProductExtended.IsGWOCourse = 1");
    where << MainReservationsOnly() << CourseLinesOnly()
          << QStringLiteral("AND ((ReservationConferenceLine.ArrivalDate = '%1' AND %2 >= '%3')")
                 .arg(first, TimeColumn(QStringLiteral("ReservationConferenceLine.ArrivalTime")), Time5(aDateStart))
          << QStringLiteral("  OR (ReservationConferenceLine.ArrivalDate > '%1' AND ReservationConferenceLine.ArrivalDate <= '%2'))")
                 .arg(first, Date8(aDepartureDate));
    SetStatement(*this, select, where, CourseOrder);
    if (!productName.isEmpty())
        BindProductPrefix(*this, productName);
}

void THallLineFX::SelectForCourseArrivalDepartureDatetime(int aReferenceNumber, int aGuestNumber)
{
    SetStatement(*this,
                 {QStringLiteral("/*THallLineFX.SelectForCourseArrivalDepartureDatetime*/SELECT ReservationConferenceLine.ArrivalDate, "
                                 "ReservationConferenceLine.ArrivalTime, ReservationConferenceLine.DepartureDate, "
                                 "ReservationConferenceLine.DepartureTime FROM ReservationConferenceLine WITH (NOLOCK)"),
                  QStringLiteral("  INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                 "ReservationConferenceLine.BookedConferenceRoomTypeNumber")},
                 {QStringLiteral("WHERE ReservationConferenceLine.ReferenceNumber = %1").arg(aReferenceNumber),
                  QStringLiteral("AND ISNULL(ReservationConferenceLine.GuestNo, 0) = %1").arg(aGuestNumber), CourseLinesOnly()});
}

void THallLineFX::SelectForHallMeetingPaxCount(int aReferenceNumber)
{
    SetStatement(*this, {QStringLiteral("/*THallLineFX.SelectForHallMeetingPaxCount*/SELECT (")
                         + HallLineSQL::CourseParticipants(QString::number(aReferenceNumber), HallLineSQL::UsedStatuses, false)
                         + QStringLiteral(") AS TotalPax")});
}

void THallLineFX::SelectForHallNameListPaxCount(int aReferenceNumber, int aHallLineID, bool AInternalCourseProduction)
{
    QStringList select{QStringLiteral("/*THallLineFX.SelectForHallNameListPaxCount*/SELECT SUM(") + HallLineSQL::ParticipantsOf(QStringLiteral("RMX"))
                           + QStringLiteral(") AS TotalPax FROM ReservationMeetingXTab RMX WITH (NOLOCK)"),
                       QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = RMX.ReferenceNumber "
                                      "AND Reservations.GuestNumber = RMX.GuestNumber"),
                       QStringLiteral("  INNER JOIN ReservationConferenceLine WITH (NOLOCK) ON ReservationConferenceLine.ReservationConfLineNumber = "
                                      "RMX.ReservationConfLineNumber")};
    QStringList where{QStringLiteral("WHERE RMX.ReferenceNumber = %1").arg(aReferenceNumber),
                      QStringLiteral("AND RMX.ReservationConfLineNumber = %1").arg(aHallLineID),
                      QStringLiteral("AND Reservations.Status NOT IN (7, 8)"), QStringLiteral("AND Reservations.GuestNumber > 0")};
    if (AInternalCourseProduction) {
        select << QStringLiteral("  INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                 "ReservationConferenceLine.BookedConferenceRoomTypeNumber");
        where << CourseLinesOnly();
    }
    SetStatement(*this, select, where);
}

// --- halls of a reservation

void THallLineFX::SelectForRoomHallNameList(int aMainReferenceNumber)
{
    SetStatement(*this,
                 {QStringLiteral("/*THallLineFX.SelectForRoomHallNameList*/SELECT ConferenceRooms.Name FROM ReservationConferenceLine WITH (NOLOCK)"),
                  QStringLiteral("  INNER JOIN ConferenceRooms WITH (NOLOCK) ON ConferenceRooms.ConferenceRoomNumber = "
                                 "ReservationConferenceLine.ConferenceRoomNumber"),
                  QStringLiteral("  INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                 "ReservationConferenceLine.BookedConferenceRoomTypeNumber")},
                 {QStringLiteral("WHERE ReservationConferenceLine.ReferenceNumber = %1").arg(aMainReferenceNumber),
                  QStringLiteral("AND ConferenceRoomTypes.ResourceType = %1").arg(int(THallTypeResourceType::htrtHall))},
                 QStringLiteral("ORDER BY ReservationConferenceLine.ScreenLine"));
}

void THallLineFX::SelectForHallsAvailable(int aMainReferenceNumber, bool AIsMainCourseReservation)
{
    const QString reservations =
        AIsMainCourseReservation
            ? QStringLiteral("AND ReservationConferenceLine.ReferenceNumber IN (SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab "
                             "WITH (NOLOCK) WHERE FK_ReferenceNumber = %1)")
                  .arg(aMainReferenceNumber)
            : QStringLiteral("AND ReservationConferenceLine.ReferenceNumber = %1").arg(aMainReferenceNumber);
    SetStatement(*this,
                 {QStringLiteral("/*THallLineFX.SelectForHallsAvailable*/SELECT ReservationConferenceLine.ReservationConfLineNumber, "
                                 "ReservationConferenceLine.ConferenceRoomNumber FROM ReservationConferenceLine WITH (NOLOCK)")},
                 {QStringLiteral("WHERE ISNULL(ReservationConferenceLine.ConferenceRoomNumber, 0) <> 0"), reservations});
}

void THallLineFX::OfficeHotelManagerReservation(const QString& aStartDate, const QString& aEndDate, const QString& aHotelNumberStr,
                                                bool AGroupBySegment, const QString& ASegmentCSV)
{
    SetPrepared(false);
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    SelectSQL().Add(this, QStringLiteral("OfficeHotelManagerReservation"),
                    QStringLiteral("EXEC OfficeHotelManagerReservation :AStartDate, :AEndDate, :AHotelNumberStr, :AGroupBySegment, :ASegmentCSV"));
    CreateSQL();
    PrepareStatement();
    ParamByName(QStringLiteral("AStartDate")).SetAsString(aStartDate);
    ParamByName(QStringLiteral("AEndDate")).SetAsString(aEndDate);
    ParamByName(QStringLiteral("AHotelNumberStr")).SetAsString(aHotelNumberStr);
    ParamByName(QStringLiteral("AGroupBySegment")).SetAsBoolean(AGroupBySegment);
    ParamByName(QStringLiteral("ASegmentCSV")).SetAsString(ASegmentCSV);
}

// --- letters

void THallLineFX::SelectLetterExtended(int aCountry, bool aVatSpecified, bool ASortByHallScreenLine)
{
    const bool translated = aCountry >= 1;
    QStringList columns{QStringLiteral("ReservationConferenceLine.ReservationConfLineNumber"), QStringLiteral("ReservationConferenceLine.ReferenceNumber"),
                        QStringLiteral("ReservationConferenceLine.GuestNo"), QStringLiteral("ReservationConferenceLine.ConferenceRoomNumber"),
                        QStringLiteral("ReservationConferenceLine.BookedConferenceRoomTypeNumber")};
    columns << StayColumns();
    for (const char* c : {"Adults", "Children1", "Children2", "NumberOfRooms", "ProductNumber", "PackageNumber", "Price", "TotalPrice",
                          "ScreenLine", "Plenum", "ConferenceRoomSetupNumber"})
        columns << Line + u'.' + QLatin1String(c);
    columns << QStringLiteral("CAST(ISNULL(ReservationConferenceLine.TableBooking, 0) AS BIT) AS TableBooking")
            << QStringLiteral("CAST(ISNULL(Products.FixedPrice, 0) AS BIT) AS FixedPrice") << QStringLiteral("ConferenceRooms.Number")
            << QStringLiteral("HallTypes.Type AS HallType") << QStringLiteral("HallTypes.ConferenceRoomTypeNumber AS HallTypeNumber")
            << QStringLiteral("HallTypes.ResourceType") << QStringLiteral("BookedTypes.Type AS BookedType")
            << QStringLiteral("BookedTypes.ConferenceRoomTypeNumber AS BookedTypeNumber")
            << QStringLiteral("BookedTypes.ResourceType AS BookedResourceType");
    if (aVatSpecified)
        columns << QStringLiteral("ReservationConferenceLine.Price AS VatArrival") << QStringLiteral("ReservationConferenceLine.Price AS VatTotal")
                << QStringLiteral("ReservationConferenceLine.Price AS Vat");
    const auto name = [translated](const QString& ATranslation, const QString& APlain, const char* AAs) {
        return (translated ? QStringLiteral("ISNULL(%1, %2)").arg(ATranslation, APlain) : APlain) + QStringLiteral(" AS ")
               + QLatin1String(AAs);
    };
    columns << name(QStringLiteral("TRHallType.Name"), QStringLiteral("HallTypes.Text"), "HallTypeName")
            << name(QStringLiteral("TRBookedType.Name"), QStringLiteral("BookedTypes.Text"), "BookedTypeName")
            << name(QStringLiteral("TRHall.Name"), QStringLiteral("ConferenceRooms.Name"), "HallName")
            << name(QStringLiteral("TRHall.Description1"), QStringLiteral("ConferenceRooms.Description"), "HallDescrition")
            << name(QStringLiteral("TRProduct.Name"), QStringLiteral("Products.ProductName"), "ProductName")
            << name(QStringLiteral("TRProduct.Description1"), QStringLiteral("Products.Description"), "ProductDescription")
            << name(QStringLiteral("TRSetup.Name"), QStringLiteral("ConferenceRoomTables.Text"), "HallTableName")
            << name(QStringLiteral("TRSetup.Description1"), QStringLiteral("ReservationConferenceLine.TableSetupNote"), "TableSetupNote");
    QStringList select{QStringLiteral("/*THallLineFX.SelectLetterExtended*/SELECT")};
    select << ColumnLines(columns) << QStringLiteral("FROM ReservationConferenceLine WITH (NOLOCK)")
           << QStringLiteral("  LEFT OUTER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = ReservationConferenceLine.ProductNumber")
           << QStringLiteral("  LEFT OUTER JOIN ConferenceRooms WITH (NOLOCK) ON ConferenceRooms.ConferenceRoomNumber = "
                             "ReservationConferenceLine.ConferenceRoomNumber")
           << QStringLiteral("  LEFT OUTER JOIN ConferenceRoomTypes HallTypes WITH (NOLOCK) ON HallTypes.ConferenceRoomTypeNumber = "
                             "ConferenceRooms.ConferenceRoomTypeNumber")
           << QStringLiteral("  LEFT OUTER JOIN ConferenceRoomTypes BookedTypes WITH (NOLOCK) ON BookedTypes.ConferenceRoomTypeNumber = "
                             "ReservationConferenceLine.BookedConferenceRoomTypeNumber")
           << QStringLiteral("  LEFT OUTER JOIN ConferenceRoomTables WITH (NOLOCK) ON ConferenceRoomTables.ConferenceRoomTableNumber = "
                             "ReservationConferenceLine.ConferenceRoomSetupNumber");
    if (translated) {
        const QString translation =
            QStringLiteral("  LEFT OUTER JOIN TRANSLATION %1 WITH (NOLOCK) ON %1.Type = %2 AND %1.ObjectNumber = %3 AND %1.CountryNumber = %4");
        select << translation.arg(QStringLiteral("TRHallType")).arg(TranslationOfHallType).arg(QStringLiteral("HallTypes.ConferenceRoomTypeNumber")).arg(aCountry)
               << translation.arg(QStringLiteral("TRBookedType")).arg(TranslationOfHallType).arg(QStringLiteral("BookedTypes.ConferenceRoomTypeNumber")).arg(aCountry)
               << translation.arg(QStringLiteral("TRHall")).arg(TranslationOfHall).arg(QStringLiteral("ConferenceRooms.ConferenceRoomNumber")).arg(aCountry)
               << translation.arg(QStringLiteral("TRProduct")).arg(TranslationOfProduct).arg(QStringLiteral("Products.ProductNumber")).arg(aCountry)
               << translation.arg(QStringLiteral("TRSetup")).arg(TranslationOfHallSetup).arg(QStringLiteral("ConferenceRoomTables.ConferenceRoomTableNumber")).arg(aCountry);
    }
    SetStatement(*this, select, {},
                 ASortByHallScreenLine ? QStringLiteral("ORDER BY ReservationConferenceLine.ScreenLine")
                                       : QStringLiteral("ORDER BY ReservationConferenceLine.ArrivalDate, ReservationConferenceLine.ArrivalTime, "
                                                        "ReservationConferenceLine.DepartureDate, ReservationConferenceLine.DepartureTime, "
                                                        "ReservationConferenceLine.ReservationConfLineNumber"));
}

// --- synchronisation

void THallLineFX::SelectForDervalyOnlineSessionSync(TDateTime aFromdate, TDateTime aTodate)
{
    SetStatement(*this,
                 {QStringLiteral("/*THallLineFX.SelectForDervalyOnlineSessionSync*/SELECT ReservationConferenceLine.* FROM "
                                 "ReservationConferenceLine WITH (NOLOCK)"),
                  QStringLiteral("  INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                 "ReservationConferenceLine.BookedConferenceRoomTypeNumber"),
                  QStringLiteral("  INNER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumber = "
                                 "ReservationConferenceLine.ReferenceNumber"),
                  QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationConferenceLine.ReferenceNumber "
                                 "AND Reservations.GuestNumber = 0"),
                  QStringLiteral("  LEFT OUTER JOIN ProductExtended WITH (NOLOCK) ON ProductExtended.FK_ProductNumber = "
                                 "ReservationConferenceLine.ProductNumber")},
                 {QStringLiteral("WHERE (1 = 1)"), CourseLinesOnly(), MainReservationsOnly(),
                  QStringLiteral("AND Reservations.Status < %1").arg(HighestBookedStatus),
                  QStringLiteral("AND ISNULL(ProductExtended.PublishProductOnline, 0) = 1"),
                  QStringLiteral("AND ReservationConferenceLine.ArrivalDate BETWEEN '%1' AND '%2'").arg(Date8(aFromdate), Date8(aTodate))});
}

void THallLineFX::SelectForMeetingSync(int aHotelNumber, bool aUsePerHotel, TDateTime aFromdate, TDateTime aTodate,
                                       bool aUseParameters, bool AInternalCourseProduction)
{
    QStringList where;
    const QStringList select = MeetingSyncStatement(aFromdate, aTodate, aUseParameters, where);
    if (aUsePerHotel)
        where << QStringLiteral("  AND ReservationMain.HotelNumber = %1").arg(aHotelNumber);
    if (AInternalCourseProduction)
        where << QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ReservationReservationXtab SUBX WITH (NOLOCK) WHERE SUBX.FK_ReferenceNumberSub = "
                                "RESERVATIONCONFERENCELINE.ReferenceNumber AND SUBX.FK_ReferenceNumber <> SUBX.FK_ReferenceNumberSub)");
    SetStatement(*this, QStringList{QStringLiteral("/*THallLineFX.SelectForMeetingSync*/") + select.first()} + select.mid(1), where,
                 MeetingSyncOrder);
}

void THallLineFX::SelectForPronestorSync(int aReferenceNumber, int aGuestNumber, TDateTime aFromdate, TDateTime aTodate,
                                         bool aUseParameters)
{
    QStringList where;
    const QStringList select = MeetingSyncStatement(aFromdate, aTodate, aUseParameters, where);
    where << QStringLiteral("  AND RESERVATIONCONFERENCELINE.ReferenceNumber = %1").arg(aReferenceNumber)
          << QStringLiteral("  AND ISNULL(RESERVATIONCONFERENCELINE.GuestNo, 0) = %1").arg(aGuestNumber);
    SetStatement(*this, QStringList{QStringLiteral("/*THallLineFX.SelectForPronestorSync*/") + select.first()} + select.mid(1), where,
                 MeetingSyncOrder);
}

void THallLineFX::SelectForVelkadoOutlookSync()
{
    SetStatement(
        *this,
        {QStringLiteral("/*THallLineFX.SelectForVelkadoOutlookSync*/SELECT ReservationMeetingXTab.ReferenceNumber, ReservationMeetingXTab.GuestNumber, "
                        "ReservationMeetingXTab.OutlookEntryID, ReservationMeetingXTab.OutlookMailboxAddress, RA.FIRSTNAME, RA.LASTNAME, RA.LINK, "
                        "ReservationConferenceLine.ArrivalDate, ReservationConferenceLine.ArrivalTime, ReservationConferenceLine.DepartureDate, "
                        "ReservationConferenceLine.DepartureTime, ReservationConferenceLine.ReservationConfLineNumber, Reservations.Status, "
                        "MailAddresses.MailAddress, Products.ProductName, Products.Description, ReservationMain.HotelNumber"),
         QStringLiteral("FROM ReservationMeetingXTab WITH (NOLOCK)"),
         QStringLiteral("  INNER JOIN ReservationConferenceLine WITH (NOLOCK) ON ReservationConferenceLine.ReservationConfLineNumber = "
                        "ReservationMeetingXTab.ReservationConfLineNumber"),
         QStringLiteral("  INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                        "ReservationConferenceLine.BookedConferenceRoomTypeNumber AND ConferenceRoomTypes.ResourceType = %1")
             .arg(int(THallTypeResourceType::htrtInstructor)),
         QStringLiteral("  INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMeetingXTab.ReferenceNumber "
                        "AND Reservations.GuestNumber = ReservationMeetingXTab.GuestNumber"),
         QStringLiteral("  LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = ReservationMeetingXTab.ReferenceNumber"),
         QStringLiteral("  LEFT OUTER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RAX.ReferenceNumber = ReservationMeetingXTab.ReferenceNumber "
                        "AND RAX.GuestNumber = ReservationMeetingXTab.GuestNumber AND RAX.AddressTypeNumber = %1")
             .arg(GuestAddressType),
         QStringLiteral("  LEFT OUTER JOIN ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber"),
         QStringLiteral("  LEFT OUTER JOIN MailAddresses WITH (NOLOCK) ON MailAddresses.CustomerNumber = RA.LINK AND MailAddresses.MailAddressType = 0"),
         QStringLiteral("  LEFT OUTER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = ReservationConferenceLine.ProductNumber")},
        {QStringLiteral("WHERE Reservations.DepartureDate >= %1").arg(Date8(THotelSetupTX::SystemDateGet()))},
        QStringLiteral("ORDER BY MailAddresses.MailAddress, ReservationMeetingXTab.ReferenceNumber, ReservationMeetingXTab.GuestNumber"));
}

// --- small selects

void THallLineFX::SelectForCalculateTotalPrice(int aReferenceNumber, bool aTableBooking)
{
    QStringList where{QStringLiteral("WHERE ReservationConferenceLine.ReferenceNumber = %1").arg(aReferenceNumber),
                      QStringLiteral("AND TotalPrice > 0"), QStringLiteral("AND ISNULL(ReservationConferenceLine.SchemePattern, 0) = 0")};
    if (aTableBooking)
        where << QStringLiteral("AND ISNULL(TableStatus, 0) < 7");
    SetStatement(*this,
                 {QStringLiteral("SELECT TotalPrice, FixedPrice FROM dbo.ReservationConferenceLine WITH (NOLOCK)"),
                  QStringLiteral("  LEFT OUTER JOIN Products WITH (NOLOCK) ON Products.ProductNumber = ReservationConferenceLine.ProductNumber")},
                 where);
}

void THallLineFX::SelectForEconomyCheck(int aHallLineID)
{
    SetStatement(*this,
                 {QStringLiteral("SELECT * FROM FolioRestResTableChairsXTab FTCX (NOLOCK)"),
                  QStringLiteral("  INNER JOIN Transactions WITH (NOLOCK) ON Transactions.FolioNumber = FTCX.FolioNumber"),
                  QStringLiteral("  INNER JOIN RESERVATIONCONFERENCELINE WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.ReservationConfLineNumber = "
                                 "FTCX.RestaurantReservationNumber")},
                 {QStringLiteral("WHERE FTCX.RestaurantReservationNumber = %1").arg(aHallLineID),
                  QStringLiteral("  AND RESERVATIONCONFERENCELINE.TableBooking = 1")});
}

void THallLineFX::SelectFolioByHallLine()
{
    const QString hint = GetTableHintSQL();
    SetStatement(*this, {QStringLiteral("/*THallLineFX.SelectFolioByHallLine*/SELECT FRXtab.FolioNumber FROM dbo.FolioRestResTableChairsXTab FRXtab")
                             + hint,
                         QStringLiteral("  INNER JOIN dbo.ReservationConferenceline") + hint
                             + QStringLiteral("ON FRXtab.RestaurantReservationNumber=ReservationConferenceline.ReservationConfLineNumber")});
}

void THallLineFX::SelectForHallLineCopy(int aReferenceNumber)
{
    // The line's columns alone: the hall type's would repeat names of the line's.
    SetStatement(*this,
                 {QStringLiteral("/*THallLineFX.SelectForHallLineCopy*/SELECT ReservationConferenceLine.* FROM ReservationConferenceLine WITH (NOLOCK)"),
                  QStringLiteral("  INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON ConferenceRoomTypes.ConferenceRoomTypeNumber = "
                                 "ReservationConferenceLine.BookedConferenceRoomTypeNumber")},
                 {QStringLiteral("WHERE ReservationConferenceLine.ReferenceNumber = %1").arg(aReferenceNumber),
                  QStringLiteral("AND ConferenceRoomTypes.DoCopyType = 1")});
}

void THallLineFX::SelectForProductNumberList(int aReferenceNumber, int aGuestNumber)
{
    SetStatement(*this,
                 {QStringLiteral("/*THallLineFX.SelectForProductNumberList*/SELECT DISTINCT ProductNumber FROM ReservationConferenceLine WITH (NOLOCK)")},
                 {QStringLiteral("WHERE ReferenceNumber = %1").arg(aReferenceNumber),
                  QStringLiteral("AND ISNULL(GuestNo, 0) = %1").arg(aGuestNumber), QStringLiteral("AND ProductNumber > 0")});
}

void THallLineFX::SelectConferenceLine(int aConfLineID)
{
    // The line's key: the table has no column of another name for it.
    SetStatement(*this,
                 {QStringLiteral("SELECT * FROM ReservationConferenceLine WITH (NOLOCK) LEFT OUTER JOIN Notes WITH (NOLOCK) ON "
                                 "ProductNoteNumber = Notes.NoteNumber")},
                 {QStringLiteral("WHERE ReservationConfLineNumber = %1").arg(aConfLineID)});
}
