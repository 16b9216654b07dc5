// The multi-purpose plan's select of TReservationFX: the front desk's working list of
// reservation rows and room lines (arrivals, in house, departures, allocation, groups) with
// the room, the guest and its companies, the effective status, the stay, persons and rooms
// counted once per room line, notes, prices and flags. The database counts and numbers the
// rows (ROW_NUMBER), so that the plan's totals need no second query.
#include "Units/reservations/ReservationFX.h"

#include "Units/reservations/ReservationSQL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

constexpr int InhouseStatus = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int LeftStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);
// The customer type of a hotel.
constexpr int HotelCustomerType = 7;
// The hall type of a course's teaching hall.
constexpr int CourseResourceType = 16;
// The card type of a bonus card.
constexpr int BonusCardType = 2;
// The follow-up that records who made a reservation row.
constexpr int CreationFollowUpType = 5;
constexpr int CreationFollowUpSubType = 1;

bool Given(TDateTime ADate)
{
    return double(ADate) > 0;
}

// The effective status: a main row's room line with a status of its own shows that status
// until the main row is in house.
const QString EffectiveStatus =
    QStringLiteral("CASE WHEN RESERVATIONS.GuestNumber = 0 AND RESERVATIONROOMLINE.StatusRL IS NOT NULL AND ISNULL(RESERVATIONS.Status, 0) < %1 "
                   "THEN RESERVATIONROOMLINE.StatusRL ELSE ISNULL(RESERVATIONS.Status, 0) END")
        .arg(InhouseStatus);

// The links of the current room line.
const QString LineLinks =
    QStringLiteral("(SELECT COUNT(*) FROM dbo.ReservationRoomLineXTab WITH (NOLOCK) WHERE LineNumber = RESERVATIONROOMLINE.LineNumber)");
// The links counted once per row by the numbered select, for the columns that compare them.
const QString RowLineLinks = QStringLiteral("a.LineLinks");

// A value of a main row's room line, of a guest row its own.
QString OfLineOrRow(const QString& AColumn)
{
    return QStringLiteral("CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomline.%1 ELSE Reservations.%1 END").arg(AColumn);
}

// The arrival, departure and in-house conditions, written on the row (guest rows: ATable
// "Reservations", AOwn "Reservations.GuestNumber>0") or on the room line (main rows).
QStringList DateConditions(const TSelectMultiPurposeParams& AParams, const QString& AOther, const QString& AOwn, const QString& ATable)
{
    QStringList lines;
    const QString head = QStringLiteral("AND (%1 OR (%2 AND %3.").arg(AOther, AOwn, ATable);
    if (Given(AParams.ArrivalDate) || Given(AParams.ArrivalDateEnd))
        lines << head + QStringLiteral("ArrivalDate") +
                     (Given(AParams.ArrivalDateEnd) ? QStringLiteral(" BETWEEN '%1' AND '%2'").arg(Date8(AParams.ArrivalDate), Date8(AParams.ArrivalDateEnd))
                                                    : QStringLiteral("='%1'").arg(Date8(AParams.ArrivalDate))) +
                     QStringLiteral("))");
    if ((Given(AParams.DepartureDate) || Given(AParams.DepartureDateEnd)) && AParams.DateType != TDateSearchType::dstAll) {
        QString condition;
        if (Given(AParams.DepartureDateEnd))
            condition = QStringLiteral(" BETWEEN '%1' AND '%2'").arg(Date8(AParams.DepartureDate), Date8(AParams.DepartureDateEnd));
        else
            condition = (AParams.DateType == TDateSearchType::dstUntil ? QStringLiteral("<='%1'") : QStringLiteral("='%1'")).arg(Date8(AParams.DepartureDate));
        lines << head + QStringLiteral("DepartureDate") + condition + QStringLiteral("))");
    }
    if (Given(AParams.InhouseDate)) {
        lines << head + QStringLiteral("ArrivalDate<='%1'))").arg(Date8(AParams.InhouseDate));
        if (Given(AParams.InhouseDateEnd))
            lines << head + QStringLiteral("DepartureDate>'%1'))").arg(Date8(AParams.InhouseDateEnd));
    }
    return lines;
}

// A note page of the row, per hotel when notes are kept per hotel.
QString NoteJoin(const QString& AAlias, int APage, bool APerHotel)
{
    return QStringLiteral("LEFT OUTER JOIN dbo.ReservationNotes %1 WITH (NOLOCK) ON %1.ReferenceNumber=Reservations.ReferenceNumber AND "
                          "%1.GuestNumber=Reservations.GuestNumber AND %1.NotePage=%2%3")
        .arg(AAlias)
        .arg(APage)
        .arg(APerHotel ? QStringLiteral(" AND %1.FK_HotelCustomerNumber = HC.CustomerNumber").arg(AAlias) : QString());
}

}   // namespace

QString TReservationFX::MPPStayColumn(const QString& AColumn, bool AAsDate, bool AAlias)
{
    const QString row = AAsDate ? QStringLiteral("CAST(RESERVATIONS.%1 AS DATE) ").arg(AColumn) : QStringLiteral("RESERVATIONS.%1 ").arg(AColumn);
    const QString line =
        AAsDate ? QStringLiteral("CAST(RESERVATIONROOMLINE.%1 AS DATE) ").arg(AColumn) : QStringLiteral("RESERVATIONROOMLINE.%1 ").arg(AColumn);
    return QStringLiteral("CASE RESERVATIONS.GuestNumber WHEN 0 THEN CASE ISNULL(RESERVATIONROOMLINE.%1, '') WHEN '' THEN ").arg(AColumn) + row +
           QStringLiteral("ELSE ") + line + QStringLiteral("END ELSE ") + row + QStringLiteral("END ") +
           (AAlias ? QStringLiteral("AS %1,").arg(AColumn) : QString());
}

QString TReservationFX::MPPSpecColumn(const QString& AColumn)
{
    return QStringLiteral("CASE WHEN %1 > 1 THEN CASE WHEN ReservationRoomline.NumberOfRooms > 1 THEN Reservations.%2 "
                          " * ReservationRoomline.NumberOfRooms ELSE Reservations.%2 END "
                          "ELSE CASE WHEN ReservationRoomline.NumberOfRooms > 1 THEN ReservationRoomline.%2  * ReservationRoomline.NumberOfRooms "
                          "ELSE ReservationRoomline.%2 END END AS Spec%2,")
        .arg(RowLineLinks, AColumn);
}

QString TReservationFX::MPPProductExtendedJoin(const QString& AAlias, const QString& AProductColumn)
{
    return QStringLiteral("LEFT OUTER JOIN dbo.ProductExtended %1 (NOLOCK) ON CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomline.%2 ELSE "
                          "Reservations.%2 END = %1.FK_productNumber")
        .arg(AAlias, AProductColumn);
}

void TReservationFX::SelectForMultiPurposePlan(const TSelectMultiPurposeParams& AParams)
{
    const int hotel = AParams.HotelCustomerNumber;
    const bool hostrava = THotelSetupTX::SettingBool(TSetting::hsIsHostrava, hotel);
    const bool courses = THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, hotel);
    const bool allNotes = THotelSetupTX::SettingBool(TSetting::hsShowAllNotesInPreview);
    const bool bonusCards =
        THotelSetupTX::SettingBool(TSetting::hsBonusSystemEnabled) && THotelSetupTX::SettingBool(TSetting::hsUseBonusCardSystem);
    const bool cashierDisabled = THotelSetupTX::SettingBool(TSetting::hsCashierDisabled);
    const bool projects = THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedEnabled) ||
                          THotelSetupTX::SettingBool(TSetting::hsProjectSystemAdvancedBookEnabled);
    const bool contactAddress = AParams.IncludeAddress1 && THotelSetupTX::SettingBool(TSetting::hsShowContactPersonAddress1);
    const bool notesPerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel);
    const bool halls = AParams.IncludeHallReservations;
    const QString statusList = StatusSetToText(AParams.ReservationStatusSet, true);
    const QString stayPersons = QStringLiteral("CASE WHEN Reservations.GuestNumber = 0 THEN Reservations.Adults + Reservations.Children1 + "
                                               "Reservations.Children2 ELSE ReservationRoomline.Adults + ReservationRoomline.Children1 + "
                                               "ReservationRoomline.Children2 END");

    QStringList sql;
    sql << QStringLiteral("DECLARE @DefaultArrivalTime VARCHAR(5)") << QStringLiteral("DECLARE @DefaultDepartureTime VARCHAR(5)")
        << QStringLiteral("SELECT @DefaultArrivalTime = ISNULL(KeyValue, '0') FROM HotelSETUP (NOLOCK) WHERE SearchKey = 'TimeOfArrivalForRes'")
        << QStringLiteral("SELECT @DefaultDepartureTime = ISNULL(KeyValue, '0') FROM HotelSETUP (NOLOCK) WHERE SearchKey = 'TimeOfDepartureForRes'")
        << QStringLiteral("SELECT RESERVATIONROOMLINE.AllocationLocked,Rooms.Number AS Room,");
    // --- the columns
    if (hostrava)
        sql << QStringLiteral("(SELECT COUNT(*) FROM dbo.ReservationCardXTab RCX WITH (NOLOCK) INNER JOIN dbo.Card WITH (NOLOCK) ON Card.PK_Card = "
                              "RCX.FK_Card WHERE RCX.ReferenceNumber = Reservations.ReferenceNumber AND RCX.GuestNumber = Reservations.GuestNumber "
                              "AND ISNULL(RCX.LogNumberDelete, '') = '') AS RoomKey,");
    else
        sql << QStringLiteral("CAST(Reservations.RoomKey AS BIT) AS RoomKey,");
    sql << QStringLiteral("Rooms.CleanStatus, Rooms.Name as RoomName, Rooms.Description as RoomDescription, RT2.Type AS AllocatedType, RoomTypes.Type "
                          "AS BookedType,")
        << EffectiveStatus + QStringLiteral(" AS Status,")
        << QStringLiteral("ReservationGroup.Code AS ResGroupCode, RA1.LastName,RA1.FirstName,") << QStringLiteral("Reservations.GroupName AS ResGroupName,")
        << QStringLiteral("ISNULL(%1, 0) AS ReservationGroupID,").arg(OfLineOrRow(QStringLiteral("FK_ReservationGroup")))
        << QStringLiteral("CASE WHEN Reservations.GuestIsSmoker IS NULL THEN 0 ELSE Reservations.GuestIsSmoker + 1 END AS GuestIsSmoker,");
    if (allNotes)
        sql << QStringLiteral("RN1.Text AS Note1,") << QStringLiteral("RN2.Text AS Note2,") << QStringLiteral("RN3.Text AS Note3,")
            << QStringLiteral("dbo.FullNote(RN1.Text, RN2.Text, RN3.Text) AS Note,");
    else
        sql << QStringLiteral("RESERVATIONNOTES.Text AS Note ,");
    sql << QStringLiteral("RESERVATIONNOTES.Text AS FieldNote,") << QStringLiteral("Ware.WareName as METHODOFPAYMENT,");
    if (bonusCards)
        sql << QStringLiteral("(SELECT TOP 1 CardType.Enabled FROM dbo.CustomerCardXTab CCX WITH (NOLOCK) INNER JOIN dbo.CardTypeXTab CTX WITH (NOLOCK) "
                              "ON CTX.FK_Card = CCX.FK_Card INNER JOIN dbo.CardType WITH (NOLOCK) ON CardType.PK_CardType = CTX.FK_CardType WHERE "
                              "CCX.CustomerNumber = RA1.Link AND ISNULL(CCX.LogNumberDelete, '') = '' AND CardType.Type = %1 AND CardType.Enabled = 1) "
                              "AS BonusCard,")
                   .arg(BonusCardType);
    if (cashierDisabled)
        sql << QStringLiteral("RESERVATIONS.TotalPrice AS SpecTotalPrice,");
    else if (AParams.IncludeBalance)
        sql << QStringLiteral("(SELECT SUM(dbo.GetFolioBalance(FB.FolioNumber)) FROM dbo.Folios FB WITH (NOLOCK) WHERE FB.ReferenceNumber = "
                              "Reservations.ReferenceNumber AND FB.GuestNumber = Reservations.GuestNumber) AS SpecTotalPrice,");
    else
        sql << QStringLiteral("0 AS SpecTotalPrice,");
    sql << QStringLiteral("RESERVATIONS.ReferenceNumber,RESERVATIONS.GuestNumber,ReservationMain.ReservationType,")
        << MPPSpecColumn(QStringLiteral("Adults")) << MPPSpecColumn(QStringLiteral("Children1")) << MPPSpecColumn(QStringLiteral("Children2"))
        << QStringLiteral("RESERVATIONROOMLINE.Adults + RESERVATIONROOMLINE.Children1 + RESERVATIONROOMLINE.Children2 AS PAX,")
        << QStringLiteral("RESERVATIONROOMLINE.KeyPinCode,") << QStringLiteral("RESERVATIONS.AltResNo,")
        << MPPStayColumn(QStringLiteral("DepartureDate"), true, true) << MPPStayColumn(QStringLiteral("DepartureTime"), false, true)
        << QStringLiteral("RA1.CountryCode, ReservationRoomLine.RoomNumber AS SpecRoomNumberID, ReservationRoomline.BookedTypeNumber AS "
                          "SpecBookedTypeNumber,");
    // Rooms are counted on the first link row of a line only.
    const QString firstLink = QStringLiteral("CASE WHEN a.LinkRow > 1 THEN 0 ");
    if (AParams.FunctionMode == TMultiPurposeFunctionMode::mpfmInhouse)
        sql << firstLink +
                   QStringLiteral("WHEN %1 > 1 AND Reservations.ArrivalDate = ReservationRoomline.ArrivalDate AND %2 = 0 THEN 0 WHEN %1 = 1 AND %2 = 0 "
                                  "THEN 0 ELSE ReservationRoomline.NumberOfRooms END AS SpecNumberOfRooms,")
                       .arg(RowLineLinks, stayPersons);
    else
        sql << firstLink + QStringLiteral("WHEN %1 > 1 AND Reservations.ArrivalDate <> ReservationRoomline.ArrivalDate THEN 0 WHEN %2 = 0 THEN 0 ELSE "
                                          "ReservationRoomline.NumberOfRooms END AS SpecNumberOfRooms,")
                               .arg(RowLineLinks, stayPersons);
    const QString arrivalTime = MPPStayColumn(QStringLiteral("ArrivalTime"), false, false);
    const QString departureTime = MPPStayColumn(QStringLiteral("DepartureTime"), false, false);
    const QString defaultTime = QStringLiteral("(PE.UseDefaultBookTimeForRooms = 1 OR PE2.UseDefaultBookTimeForRooms = 1 OR "
                                               "PE3.UseDefaultBookTimeForRooms = 1 OR PE4.UseDefaultBookTimeForRooms = 1)");
    sql << MPPStayColumn(QStringLiteral("ArrivalDate"), true, true) << MPPStayColumn(QStringLiteral("ArrivalTime"), false, true)
        << QStringLiteral("DATEDIFF(dd, %1, %2) AS NoOfDays,")
               .arg(MPPStayColumn(QStringLiteral("ArrivalDate"), true, false), MPPStayColumn(QStringLiteral("DepartureDate"), true, false))
        << QStringLiteral("CASE WHEN %1 THEN @DefaultArrivalTime ELSE %2END AS DefaultArrivalTime,").arg(defaultTime, arrivalTime)
        << QStringLiteral("CASE WHEN %1 THEN @DefaultDepartureTime ELSE %2END AS DefaultDepartureTime,").arg(defaultTime, departureTime)
        << QStringLiteral("CASE WHEN %1 > 0 THEN '+' WHEN %2 < 0 THEN 'NUL' ELSE ISNULL(Products.ProductName, '') END AS Product,")
               .arg(OfLineOrRow(QStringLiteral("Day2")), OfLineOrRow(QStringLiteral("ProductNumber")))
        << QStringLiteral("sb.Name AS SplitBillName,");
    if (AParams.ShowBedAndBreakFast)
        sql << QStringLiteral("CONVERT(BIT,Reservations.BedAndBreakfast & 1) AS Breakfast,CONVERT(BIT,Reservations.BedAndBreakfast & 2) AS "
                              "Lunch,CONVERT(BIT,Reservations.BedAndBreakfast & 4) AS Dinner,");
    if (courses)
        sql << QStringLiteral("(SELECT TOP 1 CP.ProductName FROM dbo.ReservationConferenceLine CL WITH (NOLOCK) INNER JOIN dbo.ConferenceRoomTypes CRT "
                              "WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = CL.BookedConferenceRoomTypeNumber INNER JOIN dbo.Products CP WITH "
                              "(NOLOCK) ON CP.ProductNumber = CL.ProductNumber WHERE CL.ReferenceNumber = ReservationReservationXTAB.FK_ReferenceNumber "
                              "AND CRT.ResourceType = %1 AND CL.ProductNumber > 0 ORDER BY CL.ScreenLine) AS Course,")
                   .arg(CourseResourceType)
            << QStringLiteral("(SELECT TOP 1 CA.LastName FROM dbo.ReservationAddressXTab CX WITH (NOLOCK) INNER JOIN dbo.ReservationAddress CA WITH "
                              "(NOLOCK) ON CA.AddressNumber = CX.AddressNumber WHERE CX.ReferenceNumber = ReservationReservationXTAB.FK_ReferenceNumber "
                              "AND CX.GuestNumber = 0 AND CX.AddressTypeNumber = 1) AS CourseArrName,");
    sql << QStringLiteral("Allotments.Name AS Allotment, RA1.Email AS GuestEmail,RA2.LastName AS CompanyName,RA3.LastName AS AgencyName,RA4.LastName AS "
                          "AgentName,")
        << QStringLiteral("GuestTypes.Text AS GuestType,RESERVATIONROOMLINE.LINENUMBER,") << LineLinks + QStringLiteral(" AS LinkedRes,")
        << QStringLiteral("PointOfSales.Text AS POINTOFSALE, Segments.Text AS MARKETSEGMENT, ")
        << QStringLiteral("RESERVATIONROOMLINE.TotalPrice AS RoomLinePrice,0 AS DepositumDiff, 0 AS DepositumDiffSub,")
        << QStringLiteral("(SELECT TOP 1 GA.LastName FROM dbo.ReservationAddressXTab GX WITH (NOLOCK) INNER JOIN dbo.ReservationAddress GA WITH (NOLOCK) ON "
                          "GA.AddressNumber = GX.AddressNumber WHERE GX.ReferenceNumber = Reservations.ReferenceNumber AND GX.GuestNumber = 0 AND "
                          "GX.AddressTypeNumber = 1) AS GroupName,")
        << QStringLiteral("RA1.Link AS GuestCustomerNumber,RA2.Link AS CompanyCustomerNumber,RA3.Link AS AgencyCustomerNumber,RA4.Link AS "
                          "AgentCustomerNumber,")
        << QStringLiteral("ISNULL(RT2.Hotelnumber,RoomTypes.HotelNumber) AS HotelNumber,")
        << QStringLiteral("RA1.Address1 as GuestAddress1,RA1.City as GuestCity,RA1.CountryNumber as GuestCountryNumber,RESERVATIONS.PassPortNumber,")
        << QStringLiteral("RA1.Phone as GuestPhone, RA1.Cell As GuestCellPhone, RA1.ZipCode as GuestZipCode,PurposeCodes.text As PurposeCodeText,");
    if (projects)
        sql << QStringLiteral("ProjectCodes.Name as ProjectCodeName,");
    sql << QStringLiteral("HC.LastName as HotelName, HC.FlagD as HotelShortName, RESERVATIONS.CREDITMAX,");
    if (contactAddress)
        sql << QStringLiteral("C.%1,").arg(VelkadoDef->Customer()->ADDRESS1());
    sql << QStringLiteral(" RA1.Address2 as GuestAddress2, RA1.Address3 as GuestAddress3,")
        << QStringLiteral("CASE WHEN RA1.Link > 0 THEN (SELECT MAX(LR.ArrivalDate) FROM dbo.Reservations LR WITH (NOLOCK) INNER JOIN "
                          "dbo.ReservationAddressXTab LX WITH (NOLOCK) ON LX.ReferenceNumber = LR.ReferenceNumber AND LX.GuestNumber = LR.GuestNumber "
                          "AND LX.AddressTypeNumber = 1 INNER JOIN dbo.ReservationAddress LA WITH (NOLOCK) ON LA.AddressNumber = LX.AddressNumber "
                          "INNER JOIN dbo.ReservationRoomLineXTab LLX WITH (NOLOCK) ON LLX.ReferenceNumber = LR.ReferenceNumber AND LLX.GuestNumber = "
                          "LR.GuestNumber INNER JOIN dbo.ReservationRoomLine LL WITH (NOLOCK) ON LL.LineNumber = LLX.LineNumber WHERE LA.Link = "
                          "RA1.Link AND LR.ReferenceNumber <> Reservations.ReferenceNumber AND LR.Status = %1 AND ISNULL(LL.RoomNumber, 0) > 0) ELSE "
                          "NULL END AS LastGuestStay,")
               .arg(LeftStatus)
        << QStringLiteral("(SELECT TOP 1 CP.UserIDCode FROM dbo.ReservationFollowUpXTab FX WITH (NOLOCK) INNER JOIN dbo.FollowUp F WITH (NOLOCK) ON "
                          "F.FollowUpNumber = FX.FollowUpNumber INNER JOIN dbo.Personel CP WITH (NOLOCK) ON CP.UserIDNumber = F.CreatedBy WHERE "
                          "FX.ReferenceNumber = Reservations.ReferenceNumber AND FX.GuestNumber = Reservations.GuestNumber AND F.Type = %1 AND "
                          "F.SubType = %2 ORDER BY F.FollowUpNumber) AS CreatedBy,")
               .arg(CreationFollowUpType)
               .arg(CreationFollowUpSubType)
        << QStringLiteral("Reservations.ReservationCreateDate AS CreatedDate,")
        << QStringLiteral("dbo.GetReservationExternalReference(Reservations.ReferenceNumber, Reservations.GuestNumber, 'ReservationCode') AS "
                          "ReservationCode,")
        << QStringLiteral("a.num");

    // The rows are numbered over the joined sources' row ids only and the columns read after
    // the numbering: the engine carries every column of a numbered select through each
    // numbering's sort, a copy of each text per row and numbering.
    QStringList from;
    // The sources the columns read, as table and alias.
    QList<std::pair<QString, QString>> sources;
    const auto source = [&sources](const QString& ATable, const QString& AAlias = QString()) {
        sources.append({ATable, AAlias.isEmpty() ? ATable : AAlias});
    };
    for (const char* table : {"Reservations", "ReservationMain", "ReservationRoomline", "RoomTypes", "Rooms"})
        source(QString::fromLatin1(table));
    source(QStringLiteral("RoomTypes"), QStringLiteral("RT2"));
    source(QStringLiteral("Customer"), QStringLiteral("HC"));
    for (int role = 1; role <= 4; ++role)
        source(QStringLiteral("ReservationAddress"), QStringLiteral("RA%1").arg(role));
    if (contactAddress)
        source(QStringLiteral("Customer"), QStringLiteral("C"));
    for (const char* table : {"ReservationNotes", "PurposeCodes", "Allotments", "GuestTypes", "PointOfSales", "Segments", "Ware", "ReservationGroup",
                              "Products"})
        source(QString::fromLatin1(table));
    if (projects)
        source(QStringLiteral("ProjectCodes"));
    if (allNotes)
        for (int page = 1; page <= 3; ++page)
            source(QStringLiteral("ReservationNotes"), QStringLiteral("RN%1").arg(page));
    source(QStringLiteral("SPLITBILL"), QStringLiteral("sb"));
    for (const char* alias : {"PE", "PE2", "PE3", "PE4"})
        source(QStringLiteral("ProductExtended"), QString::fromLatin1(alias));
    if (courses)
        source(QStringLiteral("ReservationReservationXTAB"));

    // --- the rows and their room lines
    from << QStringLiteral("FROM dbo.Reservations WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN dbo.ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber=ReservationMain.ReferenceNumber AND "
                          "Reservations.ReferenceNumber>0");
    if (AParams.ReferenceNumber >= 0) {
        from << QStringLiteral("AND Reservations.ReferenceNumber=%1").arg(AParams.ReferenceNumber);
        if (AParams.GuestNumber >= 0)
            from << QStringLiteral("AND Reservations.GuestNumber=%1").arg(AParams.GuestNumber);
    }
    if (!AParams.ReservationStatusSet.IsEmpty()) {
        from << QStringLiteral("AND (Status IN %1").arg(statusList);
        if (!AParams.ReservationStatusSet.Contains(TReservationStatus::rsInhouse))
            from << QStringLiteral("OR (Reservations.GuestNumber=0 AND Status=%1)").arg(InhouseStatus);
        from << QStringLiteral(")");
    }
    from << DateConditions(AParams, QStringLiteral("Reservations.GuestNumber=0"), QStringLiteral("Reservations.GuestNumber>0"),
                           QStringLiteral("Reservations"));
    if (AParams.ArrivalTime < NoArrivalHour)
        from << QStringLiteral("AND Reservations.ArrivalTime<'%1:00'").arg(AParams.ArrivalTime);
    const QString lineJoin = halls ? QStringLiteral("LEFT OUTER") : QStringLiteral("INNER");
    from << QStringLiteral("%1 JOIN dbo.ReservationRoomlineXtab WITH (NOLOCK) ON ReservationRoomlineXTab.ReferenceNumber=Reservations.ReferenceNumber AND "
                          "ReservationRoomlineXtab.GuestNumber=Reservations.GuestNumber")
               .arg(lineJoin)
        << QStringLiteral("%1 JOIN dbo.ReservationRoomline WITH (NOLOCK) ON ReservationRoomline.LineNumber=ReservationRoomlineXtab.LineNumber").arg(lineJoin);
    from << DateConditions(AParams, QStringLiteral("ReservationRoomlineXTab.GuestNumber>0"), QStringLiteral("ReservationRoomlineXTab.GuestNumber=0"),
                           QStringLiteral("ReservationRoomLine"));
    if (AParams.OnlyNonAllocated)
        from << QStringLiteral("AND ISNULL(ReservationRoomline.RoomNumber, 0)=0");
    if (halls)
        from << QStringLiteral("LEFT OUTER JOIN dbo.ReservationConferenceLine WITH (NOLOCK) ON ReservationConferenceLine.ReferenceNumber=Reservations."
                              "ReferenceNumber AND ISNULL(ReservationConferenceLine.GuestNo, 0)=Reservations.GuestNumber");

    // --- addresses and codes
    const QString address = QStringLiteral("%1 JOIN dbo.ReservationAddressXTab RAX%2 WITH (NOLOCK) ON RAX%2.ReferenceNumber=Reservations.ReferenceNumber AND "
                                           "RAX%2.GuestNumber=Reservations.GuestNumber AND RAX%2.AddressTypeNumber=%2 %1 JOIN dbo.ReservationAddress RA%2 "
                                           "WITH (NOLOCK) ON RA%2.AddressNumber=RAX%2.AddressNumber");
    from << address.arg(QStringLiteral("INNER")).arg(1);
    for (int role = 2; role <= 4; ++role)
        from << address.arg(QStringLiteral("LEFT OUTER")).arg(role);
    if (contactAddress)
        from << QStringLiteral("LEFT OUTER JOIN dbo.Customer C WITH (NOLOCK) ON C.CustomerNumber=RA2.ContactpersonCustomerNumber");
    from << QStringLiteral("LEFT OUTER JOIN dbo.RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber=ReservationRoomline.BookedTypeNumber")
        << QStringLiteral("LEFT OUTER JOIN dbo.Rooms WITH (NOLOCK) ON Rooms.RoomNumber=ReservationRoomline.RoomNumber")
        << QStringLiteral("LEFT OUTER JOIN dbo.RoomTypes RT2 WITH (NOLOCK) ON RT2.RoomTypeNumber=Rooms.RoomTypeNumber")
        << QStringLiteral("LEFT OUTER JOIN dbo.Customer HC WITH (NOLOCK) ON HC.HotelNumber = ISNULL(RT2.Hotelnumber,RoomTypes.HotelNumber)")
        << NoteJoin(QStringLiteral("ReservationNotes"), 1, notesPerHotel)
        << QStringLiteral("LEFT OUTER JOIN dbo.PurposeCodes WITH (NOLOCK) ON PurposeCodes.PurposeCodeNumber=Reservations.PurposeCode");
    if (projects)
        from << QStringLiteral("LEFT OUTER JOIN dbo.ProjectCodes WITH (NOLOCK) ON ProjectCodes.PK_ProjectCode=ReservationMain.FK_ProjectCode");
    from << QStringLiteral("LEFT OUTER JOIN dbo.Allotments WITH (NOLOCK) ON Allotments.AllotmentNumber=ReservationMain.AllotmentNumber")
        << QStringLiteral("LEFT OUTER JOIN dbo.GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber=Reservations.GuestType")
        << QStringLiteral("LEFT OUTER JOIN dbo.PointOfSales WITH (NOLOCK) ON PointOfSales.Number=Reservations.PointOfSale")
        << QStringLiteral("LEFT OUTER JOIN dbo.Segments WITH (NOLOCK) ON Segments.Number=Reservations.MarketSegment")
        << QStringLiteral("LEFT OUTER JOIN dbo.Ware WITH (NOLOCK) ON Ware.WareNumber=Reservations.METHODOFPAYMENT");
    if (allNotes)
        for (int page = 1; page <= 3; ++page)
            from << NoteJoin(QStringLiteral("RN%1").arg(page), page, notesPerHotel);
    from << QStringLiteral("LEFT OUTER JOIN dbo.ReservationGroup WITH (NOLOCK) ON ReservationGroup.ID=%1")
               .arg(OfLineOrRow(QStringLiteral("FK_ReservationGroup")))
        << QStringLiteral("LEFT OUTER JOIN dbo.Products WITH (NOLOCK) ON Products.ProductNumber=%1").arg(OfLineOrRow(QStringLiteral("ProductNumber")))
        << QStringLiteral("LEFT OUTER JOIN dbo.SPLITBILL sb ON sb.SplitBillNumber = Reservations.SPLITBILL")
        << MPPProductExtendedJoin(QStringLiteral("PE"), QStringLiteral("ProductNumber"))
        << MPPProductExtendedJoin(QStringLiteral("PE2"), QStringLiteral("ProductNumber2"))
        << MPPProductExtendedJoin(QStringLiteral("PE3"), QStringLiteral("ProductNumber3"))
        << MPPProductExtendedJoin(QStringLiteral("PE4"), QStringLiteral("ProductNumber4"));
    if (courses)
        from << QStringLiteral("LEFT OUTER JOIN dbo.ReservationReservationXTAB WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                              "ReservationReservationXTAB.FK_ReferenceNumberSub");

    // --- conditions
    from << QStringLiteral("WHERE 1=1");
    if (halls) {
        if (Given(AParams.ArrivalDate))
            from << QStringLiteral("AND Reservations.Status<%1 AND Reservations.ArrivalDate='%2'").arg(InhouseStatus).arg(Date8(AParams.ArrivalDate))
                << QStringLiteral("AND ISNULL(ReservationConferenceLine.TableStatus, 0) < %1").arg(InhouseStatus);
        else if (Given(AParams.DepartureDate))
            from << QStringLiteral("AND Reservations.Status=%1 AND Reservations.DepartureDate='%2'").arg(InhouseStatus).arg(Date8(AParams.DepartureDate));
    }
    if (!AParams.ExcludeResourceTypes.IsEmpty()) {
        QStringList types;
        for (const TRoomTypeResource type : {TRoomTypeResource::rtrNone, TRoomTypeResource::rtrRoom, TRoomTypeResource::rtrSummerhouse,
                                             TRoomTypeResource::rtrApartment})
            if (AParams.ExcludeResourceTypes.Contains(type))
                types << QString::number(int(type));
        from << QStringLiteral("AND RESERVATIONROOMLINE.BookedTypeNumber NOT IN (SELECT RoomTypeNumber FROM RoomTypes WITH (NOLOCK) WHERE "
                              "ResourceTypeNumber in (%1))")
                   .arg(types.join(QStringLiteral(", ")));
    }
    if (AParams.FunctionMode == TMultiPurposeFunctionMode::mpfmGroup) {
        const QString show = Date8(AParams.ShowDate);
        from << QStringLiteral("AND ((Reservations.GuestNumber>0 AND Reservations.DepartureDate>='%1')OR (Reservations.GuestNumber=0 AND "
                              "ReservationRoomLine.DepartureDate>='%1'))")
                   .arg(show);
        if (double(AParams.ShowDateEnd) != 0)
            from << QStringLiteral("AND ((Reservations.GuestNumber>0 AND Reservations.ArrivalDate<='%1') OR (Reservations.GuestNumber=0 AND "
                                  "ReservationRoomLine.ArrivalDate<='%1'))")
                       .arg(Date8(AParams.ShowDateEnd));
        else
            from << QStringLiteral("AND ((Reservations.GuestNumber>0 AND Reservations.ArrivalDate<='%1') OR (Reservations.GuestNumber=0 AND "
                                  "ReservationRoomLine.ArrivalDate<='%1'))")
                       .arg(show);
    }
    if (AParams.MinimumNumberOfRooms > 0)
        from << QStringLiteral("AND (SELECT SUM(MRL.NumberOfRooms) FROM dbo.ReservationRoomLine MRL WITH (NOLOCK) WHERE MRL.LineNumber IN (SELECT "
                              "MLX.LineNumber FROM dbo.ReservationRoomLineXTab MLX WITH (NOLOCK) INNER JOIN dbo.Reservations MR WITH (NOLOCK) ON "
                              "MR.ReferenceNumber = MLX.ReferenceNumber AND MR.GuestNumber = MLX.GuestNumber WHERE MLX.ReferenceNumber = "
                              "Reservations.ReferenceNumber AND MR.Status <= %1)) > %2")
                   .arg(LeftStatus)
                   .arg(AParams.MinimumNumberOfRooms);
    if (AParams.HotelNumber >= 0)
        from << QStringLiteral("AND ISNULL(RT2.Hotelnumber,RoomTypes.HotelNumber) = %1").arg(AParams.HotelNumber);
    // In-house main rows stay also when the set lacks the in-house status, as in the join.
    if (AParams.ReservationStatusSet.Contains(TReservationStatus::rsInhouse))
        from << QStringLiteral("AND %1 IN %2").arg(EffectiveStatus, statusList);
    else
        from << QStringLiteral("AND (%1 IN %2 OR (Reservations.GuestNumber=0 AND Reservations.Status=%3))").arg(EffectiveStatus, statusList).arg(InhouseStatus);
    if (!halls)
        from << QStringLiteral("AND HC.CustomerTypeNumber = %1 AND ISNULL(HC.MarkAsDeleted, 0) = 0").arg(HotelCustomerType);
    if (courses)
        from << QStringLiteral("AND (ReservationReservationXTAB.FK_ReferenceNumberSub IS NULL OR ReservationReservationXTAB.FK_ReferenceNumberSub <> "
                              "ReservationReservationXTAB.FK_ReferenceNumber)");

    sql << QStringLiteral("FROM (SELECT");
    for (const auto& [table, alias] : sources)
        sql << QStringLiteral("%1.rowid AS %1RowId,").arg(alias);
    sql << LineLinks + QStringLiteral(" AS LineLinks,")
        << QStringLiteral("ROW_NUMBER() OVER (PARTITION BY ReservationRoomline.LineNumber ORDER BY ReservationRoomline.LineNumber, "
                          "Reservations.GuestNumber) AS LinkRow,")
        << QStringLiteral("ROW_NUMBER() OVER (PARTITION BY Reservations.ReferenceNumber, Reservations.GuestNumber, ReservationRoomline.LineNumber ORDER "
                          "BY Reservations.ReferenceNumber, Reservations.GuestNumber) as num")
        << from << QStringLiteral(") a");
    for (const auto& [table, alias] : sources)
        sql << QStringLiteral("LEFT OUTER JOIN dbo.%1 %2 WITH (NOLOCK) ON %2.rowid = a.%2RowId").arg(table, alias);

    TStringListFX& select = SelectSQL();
    select.BeginUpdate();
    select.Add(this, QStringLiteral("SelectForMultiPurposePlan"), QString());
    for (const QString& line : sql)
        select.Add(line);
    select.EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE a.num = 1"));
    SetOrderBySQL(QString());
    CreateSQL();
}
