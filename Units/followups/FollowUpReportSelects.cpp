// The report selects of TFollowUPFX: the to-do, deposit and maintenance lists, the to-do
// list of a user, the contacts grid, the deposits of the arrangement report and the
// follow-up statistics.
#include "Units/followups/FollowUpFX.h"

#include "Units/foundation/SystemClassComponent.h"
#include "Units/data/StringResCL.h"
#include "Units/followups/FollowUpSQL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace FollowUpSQL;

namespace {

const QString CleaningType = QString::number(static_cast<int>(TFollowUpType::futCleaning));
// Stands for the follow-ups without a reservation in the reservation type list.
const QString NoReservationType = QStringLiteral("255");

// "AND Followup.Type IN (...)" for a non-empty set, else nothing.
void AddSetCondition(QStringList& AWhere, const QString& APrefix, const QString& ACSV)
{
    if (!ACSV.isEmpty())
        AWhere << APrefix + ACSV + QLatin1Char(')');
}

// Cleaning to-dos appear as their masters only, never as sub-to-dos.
QStringList CleaningMastersOnly()
{
    return {QStringLiteral("AND ((Followup.Type <> ") + CleaningType + QStringLiteral(") OR "),
            QStringLiteral("  (Followup.Type = ") + CleaningType +
                QStringLiteral(" AND (Followup.FollowupNumber NOT IN (SELECT DISTINCT FK_FollowupNumberSub FROM "
                               "FollowupFollowupXTab WITH (NOLOCK)))))")};
}

QString DeviationCondition(TYesNo ADeviation)
{
    switch (ADeviation) {
    case TYesNo::ynYes: return QStringLiteral("AND Followup.Deviation = 1");
    case TYesNo::ynNo: return QStringLiteral("AND ISNULL(Followup.Deviation, 0) = 0");
    case TYesNo::ynUndefined: break;
    }
    return {};
}

// The accepted date columns of SelectByRecord, with or without "FollowUp." and brackets.
QString ByRecordDateColumn(const QString& ADateField)
{
    QString name = ADateField.trimmed();
    if (name.startsWith(QLatin1String("FollowUp."), Qt::CaseInsensitive))
        name = name.mid(9);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    for (const char* column : {"Date", "CreatedDate", "CompletedDate"})
        if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return QStringLiteral("FollowUp.") + (qstrcmp(column, "Date") == 0 ? QStringLiteral("[Date]") : QString::fromLatin1(column));
    throw EVelkadoException(QStringLiteral("TFollowUPFX"), QStringLiteral("SelectByRecord"),
                            QStringLiteral("\"%1\" is not a date column of a follow-up (Date, CreatedDate or CompletedDate)")
                                .arg(ADateField));
}

}   // namespace

void TFollowUPFX::SelectTodoReports(bool ACustomerSelect, const TReservationTypeSet& AReservationTypeSet,
                                    TFollowUpShowState AFollowUpShowState, TDateTime AFromDate, TDateTime AToDate,
                                    const TFollowUpTypeSet& AFollowUpTypeSet, const TFollowUpStateSet& AFollowUpStateSet,
                                    const QString& AHotelNumberStr, TSortMode ASortMode, TYesNo ADeviation,
                                    const QString& ARoomNumberCSV, const QString& AReferenceNumberCSV,
                                    TReportOwnerReservation Aror, const QString& AResStatusCSV, const QString& AUserIdCSV,
                                    bool AShowExtendedResInfo, bool AReservationNote, bool AArrangementNote,
                                    bool ASalesNote)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberStr).CSV();
    const QString rooms = TIntegerList::Parse(ARoomNumberCSV).CSV();
    const QString references = TIntegerList::Parse(AReferenceNumberCSV).CSV();
    const QString statuses = TIntegerList::Parse(AResStatusCSV).CSV();
    const QString users = TIntegerList::Parse(AUserIdCSV).CSV();
    const bool cleaning = AFollowUpTypeSet.Contains(TFollowUpType::futCleaning);
    const bool owners = Aror != TReportOwnerReservation::rorIncluded;

    QStringList s;
    s << QStringLiteral("/*TFollowupFX.SelectTodoReports*/SELECT DISTINCT");
    s << (ACustomerSelect ? QStringLiteral("Customer.PhoneNumber AS Phone,") : QStringLiteral("ReservationAddress.Phone,"));
    s << QStringLiteral("ReservationAddress.FirstName, ReservationAddress.LastName,");
    s << QStringLiteral("ReservationFollowUpXTab.ReferenceNumber, ReservationFollowUpXTab.GuestNumber, Countries.CurrencyCode, "
                        "Transactions.PriceOverWrite,");
    s << QStringLiteral("FollowUp.DepositAmount, FollowUp.DepositAmount - Transactions.PriceOverWrite AS Diff,");
    s << QStringLiteral("(SELECT Cust.LastName FROM Customer cust WITH (NOLOCK) WHERE Cust.CustomerNumber IN (SELECT TOP 1 "
                        "CustomerNumber FROM CustomerLinks WITH (NOLOCK) WHERE CustomerLinkNumber = Customer.CustomerNumber AND "
                        "LinkTypeNumber =1)) AS ContactCompanyName,");
    s << QStringLiteral("FollowUp.FollowUpNumber, CONVERT(CHAR(12), CAST(FollowUp.[Date] AS DATETIME), 112) AS [Date],");
    s << QStringLiteral("FollowUp.Type, FollowUp.Priority, FollowUp.CompletedDate, FollowUp.CompletedBy, FollowUp.State, "
                        "FollowUp.CreatedBy,");
    s << QStringLiteral("CONVERT(CHAR(12), CAST(FollowUp.CreatedDate AS DATETIME), 112) AS CreatedDate, FollowUp.UserCreated,");
    if (!cleaning) {
        s << QStringLiteral("CAST(FollowUp.Note AS VARCHAR(5000)) AS Text,");
    } else {
        // A master shows the note of its first sub-to-do.
        s << QStringLiteral("CASE WHEN (ISNULL((SELECT COUNT(*) FROM FollowupFollowupXTab WITH (NOLOCK) WHERE "
                            "FollowupFollowupXTab.FK_FollowupNumber = FollowUp.FollowUpNumber), 0) = 0) THEN")
          << QStringLiteral("  CAST(FollowUp.Note AS VARCHAR(5000))") << QStringLiteral("ELSE") << QStringLiteral("  (")
          << QStringLiteral("    SELECT TOP 1 CAST(F.Note AS VARCHAR(5000))")
          << QStringLiteral("    FROM Followup F WITH (NOLOCK)")
          << QStringLiteral("    INNER JOIN FollowupFollowupXTab WITH (NOLOCK) ON FollowupFollowupXTab.FK_FollowupNumberSub = "
                            "F.FollowupNumber")
          << QStringLiteral("      AND FollowupFollowupXTab.FK_FollowupNumber = FollowUp.FollowUpNumber")
          << QStringLiteral("  )") << QStringLiteral("END AS Text,");
    }
    s << QStringLiteral("PERSONEL.UserIDCode, pDone.UserIdCode AS UserIdCodeCompleted");
    s << QStringLiteral(", ltrim(rtrim(IsNull(Customer.FirstName, '')+ ' ' +  IsNull(Customer.LastName, ''))) AS CustomerName ");
    if (cleaning)
        s << QStringLiteral(", Rooms.Number AS RoomNumber");
    if (AShowExtendedResInfo) {
        s << QStringLiteral(", GuestTypes.Text,");
        s << QStringLiteral("CASE WHEN Reservations.GuestNumber = 0 THEN (ISNULL(ReservationRoomline.Adults,0)+"
                            "ISNULL(ReservationRoomline.Children1,0)+ISNULL(ReservationRoomline.Children2,0)) * "
                            "ReservationRoomline.NumberOfRooms");
        s << QStringLiteral("  ELSE (ISNULL(Reservations.Adults,0)+ISNULL(Reservations.Children1,0)+"
                            "ISNULL(Reservations.Children2,0)) * ReservationRoomline.NumberOfRooms END AS Pax");
        if (AReservationNote)
            s << QStringLiteral(", ResNotes.Text AS ReceptionNote");
        if (AArrangementNote)
            s << QStringLiteral(", ResNotes1.Text AS ArrangementNote");
        if (ASalesNote)
            s << QStringLiteral(", ResNotes2.Text AS SalesNote");
    }
    s << QStringLiteral("FROM PERSONEL WITH (NOLOCK)");
    s << QStringLiteral("INNER JOIN FollowUp WITH (NOLOCK) ON PERSONEL.UserIDNumber = FollowUp.CreatedBy");
    s << QStringLiteral("LEFT OUTER JOIN Personel pDone WITH (NOLOCK) ON pDone.UserIDNumber = FollowUp.CompletedBy");
    s << QStringLiteral("INNER JOIN PersonalFollowUpXTab WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                        "PersonalFollowUpXTab.FollowUpNumber");
    if (!users.isEmpty())
        s << QStringLiteral("  AND PersonalFollowupXTab.UserIdNumber IN (") + users + QLatin1Char(')');
    s << QStringLiteral("LEFT OUTER JOIN RESERVATIONS WITH (NOLOCK)");
    s << QStringLiteral("RIGHT OUTER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = "
                        "ReservationFollowUpXTab.ReferenceNumber AND RESERVATIONS.GuestNumber = "
                        "ReservationFollowUpXTab.GuestNumber");
    s << QStringLiteral("  ON FollowUp.FollowUpNumber = ReservationFollowUpXTab.FollowUpNumber");
    s << QStringLiteral("LEFT OUTER JOIN Transactions WITH (NOLOCK) ON TRANSACTIONS.DepositfollowupNumber = "
                        "FollowUp.FollowUpNumber AND TRANSACTIONS.ShowOnBillFlag = 1");
    s << QStringLiteral("LEFT OUTER JOIN Countries WITH (NOLOCK) ON RESERVATIONS.Currency = Countries.CountryNumber");
    if (!AReservationTypeSet.IsEmpty())
        s << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                            "ReservationMain.ReferenceNumber AND ReservationType IN (") +
                 TStringRes::ReservationTypeToCSV(AReservationTypeSet) + QLatin1Char(')');
    s << QStringLiteral("LEFT OUTER JOIN CustomerXTabFollowUp WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                        "CustomerXTabFollowUp.FollowUpNumber");
    s << QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = CustomerXTabFollowUp.CustomerNumber");
    s << QStringLiteral("LEFT OUTER JOIN ReservationAddressXtab WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                        "ReservationAddressXtab.ReferenceNumber")
      << QStringLiteral("  AND Reservations.GuestNumber = ReservationAddressXtab.GuestNumber")
      << QStringLiteral("  AND ReservationAddressXtab.AddressTypeNumber = FollowUp.ShownName");
    s << QStringLiteral("LEFT OUTER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = "
                        "ReservationAddressXTab.AddressNumber");
    if (cleaning) {
        s << QStringLiteral("LEFT OUTER JOIN FollowupRoomsXtab WITH(NOLOCK) ON FollowupRoomsXtab.FK_FollowupNumber = "
                            "Followup.FollowupNumber");
        if (!rooms.isEmpty())
            s << QStringLiteral("  AND FollowupRoomsXtab.FK_RoomNumber IN (") + rooms + QLatin1Char(')');
        s << QStringLiteral("LEFT OUTER JOIN Rooms WITH(NOLOCK) ON Rooms.RoomNumber = FollowupRoomsXtab.FK_RoomNumber");
    }
    if (owners)
        s << QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXtab rrx WITH (NOLOCK) ON rrx.ReferenceNumber = "
                            "Reservations.ReferenceNumber")
          << QStringLiteral("  AND rrx.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationRoomLine rr WITH (NOLOCK) ON rr.LineNumber = rrx.LineNumber")
          << QStringLiteral("LEFT OUTER JOIN Rooms rOwner WITH (NOLOCK) ON rOwner.RoomNumber = rr.RoomNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationAddressXtab rax WITH (NOLOCK) ON rax.ReferenceNumber = "
                            "Reservations.ReferenceNumber")
          << QStringLiteral("  AND rax.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber");
    if (AShowExtendedResInfo) {
        s << QStringLiteral("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Reservations.GuestType")
          << QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                            "ReservationRoomLineXTab.ReferenceNumber")
          << QStringLiteral("  AND Reservations.GuestNumber = ReservationRoomLineXTab.GuestNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLineXTab.LineNumber = "
                            "ReservationRoomLine.LineNumber");
        const struct {
            bool Wanted;
            const char* Alias;
            int Page;
        } notes[] = {{AReservationNote, "ResNotes", 1}, {AArrangementNote, "ResNotes1", 2}, {ASalesNote, "ResNotes2", 3}};
        if (THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel)) {
            // The notes of the hotel that owns the booked room type.
            s << QStringLiteral("INNER JOIN RoomTypes rtNote WITH (NOLOCK) ON rtNote.RoomTypeNumber = "
                                "ReservationRoomLine.BookedTypeNumber")
              << QStringLiteral("INNER JOIN Customer cNote WITH (NOLOCK) ON cNote.HotelNumber = rtNote.HotelNumber")
              << QStringLiteral("  AND ISNULL(cNote.MarkAsDeleted, 0) = 0") << QStringLiteral("  AND cNote.CustomerTypeNumber = 7");
            for (const auto& n : notes)
                if (n.Wanted) {
                    const QString alias = QString::fromLatin1(n.Alias);
                    s << QStringLiteral("LEFT OUTER JOIN ReservationNotes %1 WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                                        "%1.ReferenceNumber").arg(alias)
                      << QStringLiteral("  AND Reservations.GuestNumber = %1.GuestNumber AND %1.NotePage = %2 AND "
                                        "%1.FK_HotelCustomerNumber = cNote.CustomerNumber").arg(alias).arg(n.Page);
                }
        } else {
            for (const auto& n : notes)
                if (n.Wanted)
                    s << QStringLiteral("LEFT OUTER JOIN ReservationNotes %1 WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                                        "%1.ReferenceNumber AND Reservations.GuestNumber = %1.GuestNumber AND "
                                        "%1.NotePage = %2").arg(QString::fromLatin1(n.Alias)).arg(n.Page);
        }
    }

    QStringList w;
    const QString date = ShowStateCondition(QStringLiteral("FollowUp.[Date]"), AFollowUpShowState, AFromDate, AToDate);
    if (!date.isEmpty())
        w << date;
    AddSetCondition(w, QStringLiteral("AND Followup.Type IN ("), FollowUpOrdinalsCSV(AFollowUpTypeSet));
    AddSetCondition(w, QStringLiteral("AND Followup.State IN ("), FollowUpStateSetToCSV(AFollowUpStateSet));
    AddSetCondition(w, QStringLiteral("AND Followup.HotelNumber IN ("), hotels);
    const QString deviation = DeviationCondition(ADeviation);
    if (!deviation.isEmpty())
        w << deviation;
    AddSetCondition(w, QStringLiteral("AND Reservations.ReferenceNumber IN ("), references);
    AddSetCondition(w, QStringLiteral("AND Reservations.Status IN ("), statuses);
    if (owners) {
        w << QStringLiteral("  AND rax.AddressTypeNumber = 1");
        if (Aror == TReportOwnerReservation::rorExcluded)
            w << QStringLiteral("AND ((ISNULL(ra.Link, -1) <> ISNULL(rOwner.CustomerNumber, -1)) OR (ISNULL(ra.Link, -1) <= 0))");
        else
            w << QStringLiteral("AND ra.Link = rOwner.CustomerNumber");
    }
    if (cleaning)
        w << CleaningMastersOnly();

    SetLines(SelectSQL(), s);
    SetLines(WhereSQL(), w);
    switch (ASortMode) {
    case TSortMode::smDate: SetOrderBySQL(QStringLiteral("ORDER BY [Date]")); break;
    case TSortMode::smName: SetOrderBySQL(QStringLiteral("ORDER BY ReservationAddress.LastName")); break;
    case TSortMode::smReference: SetOrderBySQL(QStringLiteral("ORDER BY ReservationFollowUpXTab.ReferenceNumber")); break;
    default: SetOrderBySQL(QString()); break;
    }
}

void TFollowUPFX::SelectTodoReportsDeposit(const TReservationTypeSet& AReservationTypeSet,
                                           const TReservationStatusSet& AReservationStatusSet,
                                           TFollowUpShowState AFollowUpShowState, const TFollowUpStateSet& AFollowUpStateSet,
                                           const QString& AHotelNumberStr, TSortMode ASortMode, TDateTime AFromDate,
                                           TDateTime AToDate, const QString& ACustomerNumberCSV, bool AReceptionNote,
                                           bool AArrangementNote, bool ASalesNote, bool AArrivalDate)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberStr).CSV();
    const QString customers = TIntegerList::Parse(ACustomerNumberCSV).CSV();
    const QString addressOfShownName =
        QStringLiteral("WHERE (AddressNumber IN (SELECT AddressNumber FROM ReservationAddressXTab WITH (NOLOCK) WHERE "
                       "ReferenceNumber = Reservations.ReferenceNumber AND GuestNumber = Reservations.GuestNumber)) AND "
                       "AddressType = FollowUp.ShownName)");

    QStringList s;
    s << QStringLiteral("/*TFollowupFX.SelectTodoReportsDeposit*/SELECT DISTINCT");
    s << QStringLiteral("(SELECT Phone FROM ReservationAddress  WITH (NOLOCK) WHERE AddressNumber IN (SELECT AddressNumber FROM "
                        "ReservationAddressXtab WITH (NOLOCK) WHERE ReferenceNumber = ReservationFollowUpXTab.Referencenumber "
                        "AND Guestnumber = ReservationFollowUpXTab.GuestNumber) AND AddressType = FollowUp.ShownName) AS Phone,");
    s << QStringLiteral("(SELECT FirstName AS Name FROM ReservationAddress WITH (NOLOCK) ") + addressOfShownName +
             QStringLiteral(" AS FirstName,");
    s << QStringLiteral("(SELECT Lastname AS Name FROM ReservationAddress WITH (NOLOCK) ") + addressOfShownName +
             QStringLiteral(" AS Lastname,");
    s << QStringLiteral("ReservationFollowUpXTab.ReferenceNumber, ReservationFollowUpXTab.GuestNumber, Countries.CurrencyCode, "
                        "Transactions.MovedDeleted, Transactions.Pieces*Transactions.PriceOverWrite AS PriceOverWrite,");
    s << QStringLiteral("FollowUp.DepositAmount, FollowUp.DepositAmount - (Transactions.Pieces * Transactions.PriceOverWrite) "
                        "AS Diff, FollowUp.FollowUpNumber, FollowUp.[Date],");
    s << QStringLiteral("FollowUp.Type, FollowUp.Priority, FollowUp.CompletedDate, FollowUp.CompletedBy, FollowUp.State, "
                        "FollowUp.CreatedBy, CONVERT(CHAR(12),CAST(FollowUp.CreatedDate AS DATETIME ),105) AS CreatedDate,");
    s << QStringLiteral("FollowUp.UserCreated, CAST(FollowUp.Note AS VARCHAR(5000)) AS Text, RESERVATIONS.Status, "
                        "PERSONEL.UserIDCode");
    const struct {
        bool Wanted;
        int Page;
        const char* Name;
    } notes[] = {{AReceptionNote, 1, "ReceptionNote"}, {AArrangementNote, 2, "ArrangementNote"}, {ASalesNote, 3, "SalesNote"}};
    for (const auto& n : notes)
        if (n.Wanted)
            s << QStringLiteral(",CAST((") << QStringLiteral("  SELECT TOP 1 ResNotes.Text")
              << QStringLiteral("  FROM ReservationNotes ResNotes WITH (NOLOCK)")
              << QStringLiteral("  WHERE ResNotes.ReferenceNumber = Reservations.ReferenceNumber")
              << QStringLiteral("  AND ResNotes.GuestNumber = Reservations.GuestNumber")
              << QStringLiteral("  AND ResNotes.NotePage = %1").arg(n.Page)
              << QStringLiteral(") AS VARCHAR(MAX)) AS ") + QString::fromLatin1(n.Name);
    if (AArrivalDate)
        s << QStringLiteral(", CASE WHEN Reservations.GuestNumber > 0 THEN") << QStringLiteral("  Reservations.ArrivalDate")
          << QStringLiteral("ELSE") << QStringLiteral("  CASE WHEN ReservationRoomLine.ArrivalDate IS NULL THEN")
          << QStringLiteral("    Reservations.ArrivalDate") << QStringLiteral("  ELSE")
          << QStringLiteral("   ReservationRoomLine.ArrivalDate") << QStringLiteral("  END") << QStringLiteral("END AS ArrivalDate");
    s << QStringLiteral(", ProjectCodes.Number AS ProjectCodeNumber");
    // The posting's own number keeps two equal payments of one deposit apart: without it
    // DISTINCT folds them into one line and "Received" shows only one of them.
    s << QStringLiteral(", Transactions.TransactionNumber AS DepositTransactionNumber");
    s << QStringLiteral("FROM RESERVATIONS WITH (NOLOCK)");
    s << QStringLiteral("INNER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = "
                        "ReservationFollowUpXTab.ReferenceNumber AND RESERVATIONS.GuestNumber = "
                        "ReservationFollowUpXTab.GuestNumber");
    if (!customers.isEmpty())
        s << QStringLiteral("INNER JOIN ReservationAddressXTab rax WITH (NOLOCK) ON rax.ReferenceNumber = "
                            "Reservations.ReferenceNumber")
          << QStringLiteral("  AND rax.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("INNER JOIN ReservationAddress ra WITH (NOLOCK) ON Ra.AddressNumber = rax.AddressNumber")
          << QStringLiteral("  AND ra.Link IN (") + customers + QLatin1Char(')');
    s << QStringLiteral("RIGHT OUTER JOIN FollowUp WITH (NOLOCK)");
    s << QStringLiteral("INNER JOIN PersonalFollowUpXTab WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                        "PersonalFollowUpXTab.FollowUpNumber ON ReservationFollowUpXTab.FollowUpNumber = FollowUp.FollowUpNumber");
    s << QStringLiteral("LEFT OUTER JOIN Transactions WITH (NOLOCK) ON Transactions.DepositFollowUpNumber = "
                        "FollowUp.FollowUpNumber")
      << QStringLiteral("  AND Transactions.ShowOnBillFlag = 1") << QStringLiteral("  AND Transactions.MovedDeleted = 0");
    s << QStringLiteral("INNER JOIN PERSONEL WITH (NOLOCK) ON PERSONEL.UserIDNumber = FollowUp.CreatedBy");
    // Without reservation types every type is kept; the project code below still needs the
    // reservation head.
    if (AReservationTypeSet.IsEmpty())
        s << QStringLiteral("LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                            "ReservationMain.ReferenceNumber");
    else
        s << QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = "
                            "ReservationMain.ReferenceNumber AND ReservationType IN (") +
                 TStringRes::ReservationTypeToCSV(AReservationTypeSet) + QLatin1Char(')');
    s << QStringLiteral("INNER JOIN Countries WITH (NOLOCK) ON RESERVATIONS.Currency = Countries.CountryNumber")
      << QStringLiteral("  AND FollowUp.Type IN (%1)").arg(static_cast<int>(TFollowUpType::futDeposit));
    if (!AReservationStatusSet.IsEmpty())
        s << QStringLiteral("  AND Reservations.Status IN (") + TStringRes::ReservationStatusToCSV(AReservationStatusSet) +
                 QLatin1Char(')');
    s << QStringLiteral("LEFT OUTER JOIN ProjectCodes WITH (NOLOCK) ON ProjectCodes.PK_ProjectCode = ReservationMain.FK_ProjectCode");
    if (AArrivalDate)
        s << QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.ReferenceNumber = "
                            "Reservations.ReferenceNumber")
          << QStringLiteral("  AND ReservationRoomLineXtab.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("LEFT OUTER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                            "ReservationRoomLineXTab.LineNumber");

    QStringList w;
    const QString date = ShowStateCondition(QStringLiteral("FollowUp.[Date]"), AFollowUpShowState, AFromDate, AToDate);
    if (!date.isEmpty())
        w << date;
    AddSetCondition(w, QStringLiteral("AND Followup.State IN ("), FollowUpStateSetToCSV(AFollowUpStateSet));
    AddSetCondition(w, QStringLiteral("AND Followup.HotelNumber IN ("), hotels);

    SetLines(SelectSQL(), s);
    SetLines(WhereSQL(), w);
    switch (ASortMode) {
    case TSortMode::smDate: SetOrderBySQL(QStringLiteral("ORDER BY FollowUp.[Date]")); break;
    case TSortMode::smName: SetOrderBySQL(QStringLiteral("ORDER BY Lastname")); break;
    case TSortMode::smReference: SetOrderBySQL(QStringLiteral("Order by ReservationFollowUpXTab.ReferenceNumber")); break;
    default: SetOrderBySQL(QString()); break;
    }
}

void TFollowUPFX::SelectForMaintenanceReport(TDateTime AFromDate, TDateTime AToDate, TFollowUpShowState AFollowUpShowState,
                                             const QString& AHotelNumberCSV, const QString& AUserIdCSV,
                                             const QString& ARoomNumberCSV, TYesNo ADeviation,
                                             const TFollowUpStateSet& AFollowUpStateSet, TSortMode ASortMode)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    const QString users = TIntegerList::Parse(AUserIdCSV).CSV();
    const QString rooms = TIntegerList::Parse(ARoomNumberCSV).CSV();

    QStringList s;
    s << QStringLiteral("/*TFollowUPFX.SelectForMaintenanceReport*/SELECT Followup.FollowupNumber, Rooms.Number, Followup.State, "
                        "Image.Picture,");
    s << QStringLiteral("Followup.Deviation, Personel.UserIdCode, perComp.UserIdCode AS UserCompleted, Followup.CompletedDate, "
                        "Followup.Note, Followup.Date");
    s << QStringLiteral("FROM Followup WITH (NOLOCK)");
    s << QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = Followup.CreatedBy");
    s << QStringLiteral("LEFT OUTER JOIN Personel perComp WITH (NOLOCK) ON perComp.UserIdNumber = Followup.CompletedBy");
    s << QStringLiteral("INNER JOIN PersonalFollowupXTab WITH (NOLOCK) ON PersonalFollowupXTab.FollowupNumber = "
                        "Followup.FollowupNumber");
    if (!users.isEmpty())
        s << QStringLiteral("  AND PersonalFollowupXTab.UserIdNumber IN (") + users + QLatin1Char(')');
    // The follow-up's rooms; one registered without a room is listed too (with an empty room)
    // unless rooms were chosen.
    const QString roomJoin = rooms.isEmpty() ? QStringLiteral("LEFT OUTER JOIN") : QStringLiteral("INNER JOIN");
    s << roomJoin + QStringLiteral(" FollowupRoomsXtab WITH (NOLOCK) ON FollowupRoomsXtab.FK_FollowupNumber = "
                                   "Followup.FollowupNumber");
    if (!rooms.isEmpty())
        s << QStringLiteral("  AND FollowupRoomsXtab.FK_RoomNumber IN (") + rooms + QLatin1Char(')');
    s << roomJoin + QStringLiteral(" Rooms WITH(NOLOCK) ON Rooms.RoomNumber = FollowupRoomsXtab.FK_RoomNumber");
    s << QStringLiteral("LEFT OUTER JOIN ImageXtab WITH (NOLOCK) ON ImageXtab.FKFollowupNumber = Followup.FollowupNumber");
    s << QStringLiteral("LEFT OUTER JOIN Image WITH (NOLOCK) ON Image.Id = ImageXTab.FKImageId");

    QStringList w;
    const QString date = ShowStateCondition(QStringLiteral("Followup.Date"), AFollowUpShowState, AFromDate, AToDate);
    if (!date.isEmpty())
        w << date;
    w << QStringLiteral("AND Followup.Type = ") + CleaningType;
    AddSetCondition(w, QStringLiteral("AND Followup.State IN ("), FollowUpStateSetToCSV(AFollowUpStateSet));
    AddSetCondition(w, QStringLiteral("AND Followup.HotelNumber IN ("), hotels);
    const QString deviation = DeviationCondition(ADeviation);
    if (!deviation.isEmpty())
        w << deviation;
    w << QStringLiteral("AND Followup.FollowupNumber IN (SELECT DISTINCT FK_FollowupNumberSub FROM FollowupFollowupXTab WITH "
                        "(NOLOCK))");

    SetLines(SelectSQL(), s);
    SetLines(WhereSQL(), w);
    switch (ASortMode) {
    case TSortMode::smDate: SetOrderBySQL(QStringLiteral("ORDER BY [Date]")); break;
    case TSortMode::smRoomNumber: SetOrderBySQL(QStringLiteral("ORDER BY Rooms.Number")); break;
    case TSortMode::smStatus: SetOrderBySQL(QStringLiteral("ORDER BY Followup.State")); break;
    case TSortMode::smCreatedBy: SetOrderBySQL(QStringLiteral("ORDER BY Personel.UserIdCode")); break;
    case TSortMode::smCompletedBy: SetOrderBySQL(QStringLiteral("ORDER BY perComp.UserIdCode")); break;
    case TSortMode::smCompletedDate: SetOrderBySQL(QStringLiteral("ORDER BY Followup.CompletedDate")); break;
    default: SetOrderBySQL(QString()); break;
    }
}

void TFollowUPFX::SelectByRecord(int AUserIdNumber, const TFollowUpTypeSet& AShowTypes, TFollowUpState AFollowUpState,
                                 TFollowUpShowState AShowState, TDateTime AShowDate, bool AExcludeDone,
                                 bool AShowCancledDeposits, bool AShowCancledTasks, const QString& ADateField,
                                 int AHotelNumber, TCentralOfficeType ACentralBookingType,
                                 const TReservationTypeSet& AReservationTypeSet, bool AShowAllUsers)
{
    const QString dateColumn = ByRecordDateColumn(ADateField);
    const QString types = FollowUpTypeSetToCSV(AShowTypes);
    QString reservationTypes = NoReservationType;
    const QString typeCSV = TStringRes::ReservationTypeToCSV(AReservationTypeSet);
    if (!typeCSV.isEmpty())
        reservationTypes += QLatin1Char(',') + typeCSV;

    const QString ofTheGuest =
        QStringLiteral("    WHERE ReferenceNumber = Reservations.ReferenceNumber AND GuestNumber = Reservations.GuestNumber)) "
                       "AND AddressType = FollowUp.ShownName)");
    const QString ofTheCustomer =
        QStringLiteral("  (Customer.CustomerNumber = (Select CustomerXTABFollowUP.CustomerNumber from CustomerXTABFollowUP  "
                       "WITH (NOLOCK) where FollowUpNumber = FollowUp.FollowUpNumber)))");
    QStringList s;
    s << QStringLiteral("/*") + ClassName() +
             QStringLiteral(".SelectByRecord*/SELECT FollowUp.UserCreated, FollowUp.CompletedBy, FollowUp.FollowUpNumber, "
                            "IsNull(FollowUp.HotelNumber, -1) as HotelNumber, FollowUp.ShownName, FollowUp.DepositAmount,") +
             QStringLiteral(" FollowUp.OverWritten, FollowUp.SubType, ReservationFollowUpXTab.GuestNumber AS GuestNumber, ");
    s << QStringLiteral("FollowUp.CompletedDate, FollowUp.RuleNumber, FollowUp.Tag, ReservationFollowUpXTab.ReferenceNumber AS "
                        "ReferenceNumber, FollowUp.Type, FollowUp.date, ");
    s << QStringLiteral("CONVERT(VARCHAR(MAX), Followup.Note) AS Note,");
    s << QStringLiteral("FollowUp.Priority, FollowUp.State, FollowUp.CreatedBy,FollowUp.CreatedDate,");
    s << QStringLiteral("Comp.UserIdCode AS CompletedByIdCode,");
    s << QStringLiteral("Created.UserIdCode AS CreatedByIdCode,");
    s << QStringLiteral("CASE WHEN Followup.Type <> 2 then")
      << QStringLiteral("  (SELECT RTrim(LTrim((isNull(FirstName, '')+' '+isNull(Lastname, '')))) AS Name FROM ReservationAddress "
                        "WITH (NOLOCK) WHERE (AddressNumber IN (SELECT AddressNumber FROM ReservationAddressXTab WITH (NOLOCK)")
      << ofTheGuest << QStringLiteral("else")
      << QStringLiteral("  (SELECT RTrim(LTrim((isNull(FirstName, '')+' '+isNull(Lastname, '')))) AS Name FROM Customer  WITH "
                        "(NOLOCK) WHERE")
      << ofTheCustomer << QStringLiteral("end AS Name,");
    s << QStringLiteral("CASE WHEN Followup.Type <> 2 then") << QStringLiteral("  (NULL)") << QStringLiteral("else")
      << QStringLiteral("  (Select CustomerXTABFollowUP.CustomerNumber from CustomerXTABFollowUP  WITH (NOLOCK) where "
                        "FollowUpNumber = FollowUp.FollowUpNumber)")
      << QStringLiteral("end as CustomerNumber,");
    s << QStringLiteral("CASE WHEN Followup.Type <> 2 then")
      << QStringLiteral("  (SELECT Phone AS Name FROM ReservationAddress WITH (NOLOCK) WHERE (AddressNumber IN (SELECT "
                        "AddressNumber FROM ReservationAddressXTab WITH (NOLOCK)")
      << ofTheGuest << QStringLiteral("else")
      << QStringLiteral("  (SELECT PhoneNumber AS Phone FROM Customer  WITH (NOLOCK) WHERE") << ofTheCustomer
      << QStringLiteral("END AS Phone,");
    const char* const roles[] = {"Guest", "Company", "Agency", "Agent"};
    for (int i = 0; i < 4; ++i) {
        const QString ofRole = QStringLiteral("WHERE ReferenceNumber = Reservations.ReferenceNumber AND GuestNumber = "
                                              "Reservations.GuestNumber)) AND AddressType = %1) AS %2")
                                   .arg(i + 1)
                                   .arg(QString::fromLatin1(roles[i]));
        s << QStringLiteral("(SELECT LastName FROM ReservationAddress WITH (NOLOCK) WHERE (AddressNumber IN (SELECT AddressNumber "
                            "FROM ReservationAddressXTab WITH (NOLOCK) ") +
                 ofRole + QStringLiteral("Name, ");
        s << QStringLiteral("(SELECT Phone FROM ReservationAddress WITH (NOLOCK) WHERE (AddressNumber IN (SELECT AddressNumber "
                            "FROM ReservationAddressXTab WITH (NOLOCK) ") +
                 ofRole + (i == 3 ? QStringLiteral("Phone,") : QStringLiteral("Phone, "));
    }
    s << QStringLiteral("Customer.LastName AS HotelName, CAST(CASE WHEN Image.Picture IS NULL THEN 0 ELSE 1 END AS Integer) AS "
                        "PicExists");
    s << QStringLiteral(", CONVERT(DATETIME, Reservations.ArrivalDate, 112) AS ArrivalDate,");
    s << QStringLiteral("Segments.Text AS SegmentName");
    s << QStringLiteral("FROM FollowUp WITH (NOLOCK)");
    if (!AShowAllUsers)
        s << QStringLiteral("LEFT OUTER JOIN PersonalFollowUpXTab WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                            "PersonalFollowUpXTab.FollowUpNumber");
    s << QStringLiteral("LEFT OUTER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                        "ReservationFollowUpXTab.FollowUpNumber");
    s << QStringLiteral("LEFT OUTER JOIN RESERVATIONS WITH (NOLOCK) ON ReservationFollowUpXTab.ReferenceNumber = "
                        "RESERVATIONS.ReferenceNumber AND ReservationFollowUpXTab.GuestNumber = RESERVATIONS.GuestNumber ");
    s << QStringLiteral("LEFT OUTER JOIN Segments WITH (NOLOCK) ON Segments.Number = Reservations.MarketSegment");
    s << QStringLiteral("LEFT OUTER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = "
                        "Reservations.ReferenceNumber");
    s << QStringLiteral("LEFT OUTER JOIN Personel Comp WITH (NOLOCK) ON Comp.UserIdNumber = FollowUp.CompletedBy");
    s << QStringLiteral("LEFT OUTER JOIN Personel Created WITH (NOLOCK) ON Created.UserIdNumber = FollowUp.CreatedBy");
    s << QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = Followup.HotelNumber")
      << QStringLiteral("  AND Customer.CustomerTypeNumber = 7") << QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0");
    s << QStringLiteral("LEFT OUTER JOIN ImageXtab WITH (NOLOCK) ON ImageXtab.FKFollowupNumber = Followup.FollowupNumber");
    s << QStringLiteral("LEFT OUTER JOIN Image WITH (NOLOCK) ON Image.Id = ImageXTab.FKImageId");

    QStringList w;
    w << QStringLiteral("AND ISNULL(ReservationType, 255) IN (") + reservationTypes + QLatin1Char(')');
    w << QStringLiteral("AND FollowUp.Type in (") + types + QLatin1Char(')');
    if (AShowState == TFollowUpShowState::fussUntil)
        w << QStringLiteral(" AND Convert(VARCHAR(8), ") + dateColumn + QStringLiteral(", 112) <= ") + QuotedDate(AShowDate);
    else if (AShowState == TFollowUpShowState::fussDate)
        w << QStringLiteral(" AND Convert(VARCHAR(8), ") + dateColumn + QStringLiteral(", 112) = ") + QuotedDate(AShowDate);
    if (ACentralBookingType == TCentralOfficeType::cotMPMS && AHotelNumber != -1)
        w << QStringLiteral("AND FollowUp.HotelNumber = ") + QString::number(AHotelNumber);
    if (AFollowUpState == TFollowUpState::fusDone) {
        w << QStringLiteral("AND FollowUp.State = %1").arg(static_cast<int>(TFollowUpState::fusDone));
    } else {
        QStringList excluded{QStringLiteral("-1")};
        if (!AShowCancledDeposits)
            excluded << QString::number(static_cast<int>(TFollowUpState::fusCanceledDeposits));
        if (!AShowCancledTasks)
            excluded << QString::number(static_cast<int>(TFollowUpState::fusCanclled));
        if (AExcludeDone)
            excluded << QString::number(static_cast<int>(TFollowUpState::fusDone));
        w << QStringLiteral("AND FollowUp.State NOT IN (") + excluded.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!AShowAllUsers)
        w << QStringLiteral("AND PersonalFollowUpXTab.UserIDNumber=") + QString::number(AUserIdNumber);
    if (AShowTypes.Contains(TFollowUpType::futCleaning))
        w << CleaningMastersOnly();

    SetLines(SelectSQL(), s);
    SetLines(WhereSQL(), w);
    SetOrderBySQL(QStringLiteral(" ORDER BY FollowUp.State, [Date], FollowUp.Priority"));
}

void TFollowUPFX::SelectForContactsGrid(int AReferenceNumber, int AGuestNumber, const TFollowUpTypeSet& AFollowUpTypeSet)
{
    SetLines(SelectSQL(),
             {QStringLiteral("/*TFollowUpFx.SelectForContactsGrid*/SELECT CONVERT(CHAR(10), FollowUp.[Date], 20) + ' ' + "
                             "CONVERT(CHAR(8), Followup.CreatedDate, 114) AS [Date],"),
              QStringLiteral("Followup.FollowupNumber, Followup.ReservationLog, Personel.UserIdCode, Followup.Type, "
                             "Followup.Priority, Followup.State,"),
              QStringLiteral("Followup.Note,  Customer.LastName, Followup.SubType"),
              QStringLiteral("FROM FollowUp ") + GetTableHintSQL(),
              QStringLiteral("INNER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                             "ReservationFollowUpXTab.FollowUpNumber "),
              QStringLiteral("  AND ReservationFollowUpXTab.ReferenceNumber = ") + QString::number(AReferenceNumber),
              QStringLiteral("  AND ReservationFollowUpXTab.GuestNumber = ") + QString::number(AGuestNumber),
              QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON ReservationFollowUpXTab.ReferenceNumber = "
                             "Reservations.ReferenceNumber"),
              QStringLiteral("  AND ReservationFollowUpXTab.GuestNumber = Reservations.GuestNumber"),
              QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = Followup.CreatedBy"),
              QStringLiteral("LEFT OUTER JOIN Customer WITH (NOLOCK) ON Customer.HotelNumber = Followup.HotelNumber"),
              QStringLiteral("  AND Customer.CustomerTypeNumber = 7"), QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0")});
    QStringList w;
    AddSetCondition(w, QStringLiteral("AND FollowUp.Type IN ("), FollowUpOrdinalsCSV(AFollowUpTypeSet));
    SetLines(WhereSQL(), w);
}

void TFollowUPFX::SelectForArrangementReport()
{
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT Distinct"), QStringLiteral("FollowUp.DepositAmount,"),
              QStringLiteral("Transactions.Pieces*Transactions.PriceOverWrite AS PriceOverWrite,"),
              QStringLiteral("FollowUp.DepositAmount - Isnull(PriceOverWrite,0) AS Diff"),
              QStringLiteral("FROM RESERVATIONS WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN ReservationFollowUpXTab WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = "
                             "ReservationFollowUpXTab.ReferenceNumber AND RESERVATIONS.GuestNumber = "
                             "ReservationFollowUpXTab.GuestNumber"),
              QStringLiteral("RIGHT OUTER JOIN FollowUp WITH (NOLOCK) ON ReservationFollowUpXTab.FollowUpNumber = "
                             "FollowUp.FollowUpNumber AND FollowUp.Type in (15) AND FollowUp.State IN (1,2,3)"),
              QStringLiteral("LEFT OUTER JOIN Transactions WITH (NOLOCK) ON Transactions.DepositFollowUpNumber = "
                             "FollowUp.FollowUpNumber and Transactions.ShowOnBillFlag = 1"),
              QStringLiteral("WHERE Reservations.Referencenumber = :Referencenumber")});
    CreateSQL();
}

namespace {

// A call of a statistics procedure with its text arguments (lists already checked) and the
// period as time stamps; the statement is built and prepared, the caller opens.
void PrepareStatistic(TFollowUPFX& AFX, const QString& AStatement, const QList<std::pair<QString, QString>>& ATexts,
                      TDateTime AFromDate, TDateTime AToDate)
{
    SetLines(AFX.SelectSQL(), {AStatement});
    AFX.WhereSQL().Clear();
    AFX.SetOrderBySQL(QString());
    AFX.CreateSQL();
    AFX.PrepareStatement();
    for (const auto& [name, value] : ATexts)
        AFX.ParamByName(name).SetAsString(value);
    AFX.ParamByName(QStringLiteral("AFromDate")).SetAsSQLTimeStamp(AFromDate);
    AFX.ParamByName(QStringLiteral("AToDate")).SetAsSQLTimeStamp(AToDate);
}

}   // namespace

void TFollowUPFX::SelectForLusaStatistic(const QString& AHotelCustomerNumberCSV, TDateTime AFromDate, TDateTime AToDate)
{
    const QString hotels = TIntegerList::Parse(AHotelCustomerNumberCSV).CSV();
    PrepareStatistic(*this,
                     QStringLiteral("/*TFollowUPFX.SelectForLusaStatistic*/EXEC LusaStatistic :AHotelCustomerNumberCSV, :AFromDate, "
                                    ":AToDate"),
                     {{QStringLiteral("AHotelCustomerNumberCSV"), hotels}}, AFromDate, AToDate);
}

void TFollowUPFX::SelectForLusaStatisticSpecified(const QString& AHotelCustomerNumberCSV, const QString& AFollowupSubType2CSV,
                                                  TDateTime AFromDate, TDateTime AToDate)
{
    const QString hotels = TIntegerList::Parse(AHotelCustomerNumberCSV).CSV();
    const QString subTypes = TIntegerList::Parse(AFollowupSubType2CSV).CSV();
    PrepareStatistic(*this,
                     QStringLiteral("/*TFollowUPFX.SelectForLusaStatisticSpecified*/EXEC LusaStatisticSpecified "
                                    ":AHotelCustomerNumberCSV, :AFollowupSubType2CSV, :AFromDate, :AToDate"),
                     {{QStringLiteral("AHotelCustomerNumberCSV"), hotels}, {QStringLiteral("AFollowupSubType2CSV"), subTypes}},
                     AFromDate, AToDate);
}
