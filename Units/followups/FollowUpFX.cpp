// TFollowUPFX: the look-ups of a reservation guest or customer, the cleaning to-do
// builders, the counts and the class operations that write. The report selects are in
// FollowUpReportSelects.cpp.
#include "Units/followups/FollowUpFX.h"

#include "Units/foundation/SystemClassComponent.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/followups/FollowUpSQL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/followups/FollowUpWrites.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/settings/HotelSetupTX.h"

#include <array>
#include <memory>

using namespace FollowUpSQL;

namespace {

const QString CleaningType = QString::number(static_cast<int>(TFollowUpType::futCleaning));
constexpr int FirstTodoRule = 1;
constexpr int LastTodoRule = 10;
static_assert(static_cast<int>(TSetting::hsDeposit10ChangeStatusTo) - static_cast<int>(TSetting::hsDeposit1ChangeStatusTo) ==
                  LastTodoRule - FirstTodoRule,
              "the ten ChangeStatusTo settings follow each other");

// The notes of the reservation log entries: fixed English texts, by TReservationAction.
const std::array<QString, 6> LogEntryNotes = {QStringLiteral("Unknown"), QStringLiteral("Created"),
                                              QStringLiteral("Changed"), QStringLiteral("Cancelled"),
                                              QStringLiteral("Moved from another hotel"),
                                              QStringLiteral("Moved to another hotel")};

const QString JoinLinkOfGuest = QStringLiteral("INNER JOIN ReservationFollowUpXTab  WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                                               "ReservationFollowUpXTab.FollowUpNumber ");
const QString JoinReservationOfLink =
    QStringLiteral("INNER JOIN RESERVATIONS  WITH (NOLOCK) ON ReservationFollowUpXTab.ReferenceNumber = "
                   "RESERVATIONS.ReferenceNumber AND ReservationFollowUpXTab.GuestNumber = RESERVATIONS.GuestNumber");

// The rooms' sub-select of the whole cleaning statements; an empty list matches no room.
QStringList CleaningRoomsCondition(const TIntegerList& ARooms)
{
    return {QStringLiteral("AND Followup.FollowupNumber IN ("), QStringLiteral("  SELECT frx.FK_FollowupNumber"),
            QStringLiteral("  FROM FollowupRoomsXtab frx WITH (NOLOCK)"),
            QStringLiteral("  WHERE frx.FK_RoomNumber IN (") + ARooms.CSVOr(QStringLiteral("-1")) + QLatin1Char(')'),
            QStringLiteral(")")};
}

QString DateSearchCondition(TDateTime ADate, TDateSearchMode AMode)
{
    switch (AMode) {
    case TDateSearchMode::dsmDate: return QStringLiteral("AND Date = ") + QuotedDate(ADate);
    case TDateSearchMode::dsmUntil: return QStringLiteral("AND Date <= ") + QuotedDate(ADate);
    case TDateSearchMode::dsmFuture: return QStringLiteral("AND Date > ") + QuotedDate(ADate);
    case TDateSearchMode::dsmNotDefined:
    case TDateSearchMode::dsmAll: break;
    }
    return {};
}

// The sub-to-dos of the cleaning masters, of one master when AMaster is 0 or above.
QString SubTodosCondition(const QString& AWithNoLock, int AMaster)
{
    return QStringLiteral("AND Followup.FollowupNumber IN (SELECT DISTINCT FK_FollowupNumberSub FROM FollowupFollowupXTab ") +
           AWithNoLock + (AMaster >= 0 ? QStringLiteral(" WHERE FK_FollowupNumber = ") + QString::number(AMaster) : QString()) +
           QLatin1Char(')');
}

// Replaces the data class's statement with one that carries its own conditions and order.
void SetWholeStatement(TFollowUPFX& AFX, const QStringList& ALines)
{
    SetLines(AFX.SelectSQL(), ALines);
    AFX.WhereSQL().Clear();
    AFX.SetOrderBySQL(QString());
}

// The whole statement of the cleaning masters or tasks on the rooms: the shared columns and
// the form's own, its joins, the rooms and the date, and its last condition.
QStringList CleaningStatement(const QString& AName, const QString& AOwnColumns, const QStringList& AJoins, const TIntegerList& ARooms,
                              TDateTime ADate, TDateSearchMode AMode, const QString& ALastCondition)
{
    QStringList s{QStringLiteral("/*TFollowUPFX.") + AName +
                      QStringLiteral("*/SELECT Followup.FollowupNumber, Followup.Note, Followup.Date, FollowupRoomsXtab.FK_RoomNumber,"),
                  QStringLiteral("Followup.State, ISNULL(Followup.Deviation, 0) AS Deviation, Followup.Priority, Followup.Type, ") +
                      AOwnColumns + QLatin1Char(','),
                  QStringLiteral("Followup.CompletedDate, p.UserIdCode AS CompletedBy"), QStringLiteral("FROM Followup WITH(NOLOCK)")};
    s << AJoins << QStringLiteral("WHERE Type = ") + CleaningType << CleaningRoomsCondition(ARooms);
    const QString date = DateSearchCondition(ADate, AMode);
    if (!date.isEmpty())
        s << date;
    s << ALastCondition << QStringLiteral("ORDER BY Followup.FollowupNumber");
    return s;
}

// Opens a statement on the state and returns the value of its first row's column, or
// AEmpty when no row comes back.
Variant FirstValue(TDbState* AState, const QStringList& ALines, const Variant& AEmpty)
{
    TExtSQLQuery q(nullptr, AState);
    q.SQL().SetText(ALines.join(QLatin1Char('\n')));
    q.Open();
    const Variant result = q.IsEmpty() ? AEmpty : q.Fields(0)->AsVariant();
    q.Close();
    return result;
}

}   // namespace

// ---------------------------------------------------------------------------------------
// Selects of a reservation guest or a customer

void TFollowUPFX::SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, TFollowUpState AFollowUpState)
{
    SetLines(SelectSQL(), {QStringLiteral("/*TFollowUpFx.SelectByReferenceNumber1*/SELECT Followup.* FROM FollowUp  WITH (NOLOCK)"),
                           JoinLinkOfGuest, JoinReservationOfLink});
    SetLines(WhereSQL(), {QStringLiteral("AND (FollowUp.RuleNumber = -1 OR FollowUp.RuleNumber > 0)"),
                          QStringLiteral("AND ReservationFollowUpXTab.ReferenceNumber = ") + QString::number(AReferenceNumber),
                          QStringLiteral("AND RESERVATIONS.GuestNumber = ") + QString::number(AGuestNumber),
                          QStringLiteral("AND FollowUp.State = ") + QString::number(static_cast<int>(AFollowUpState))});
    SetOrderBySQL(QStringLiteral("Order by RuleNumber"));
}

void TFollowUPFX::SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, const TFollowUpStateSet& AFollowUpStateSet,
                                          const TFollowUpTypeSet& AFollowUpTypeSet, int AHotelNumber, bool ADateSpecialSelect,
                                          bool AOnlyDeposit, bool AlsoOnGuest0)
{
    const QString first =
        ADateSpecialSelect
            ? QStringLiteral("/*TFollowUpFx.SelectByReferenceNumber2*/SELECT CONVERT(CHAR(10), FollowUp.[Date], 20) + ' ' + "
                             "CONVERT(CHAR(8), Followup.CreatedDate, 114) AS [Date], Followup.* FROM FollowUp ") +
                  GetTableHintSQL()
            : QStringLiteral("/*TFollowUpFx.SelectByReferenceNumber2*/SELECT Followup.* FROM FollowUp  WITH (NOLOCK)");
    SetLines(SelectSQL(), {first, JoinLinkOfGuest, JoinReservationOfLink});
    QStringList w;
    if (AOnlyDeposit)
        w << QStringLiteral("AND ISNULL(DepositAmount, 0) > 0");
    w << QStringLiteral("AND ReservationFollowUpXTab.ReferenceNumber = ") + QString::number(AReferenceNumber);
    if (AlsoOnGuest0)
        w << QStringLiteral("AND RESERVATIONS.GuestNumber IN (0, ") + QString::number(AGuestNumber) + QLatin1Char(')');
    else
        w << QStringLiteral("AND RESERVATIONS.GuestNumber = ") + QString::number(AGuestNumber);
    if (!AFollowUpStateSet.IsEmpty())
        w << QStringLiteral("AND FollowUp.State IN (") + FollowUpStateSetToCSV(AFollowUpStateSet) + QLatin1Char(')');
    if (!AFollowUpTypeSet.IsEmpty())
        w << QStringLiteral("AND FollowUp.Type IN (") + FollowUpOrdinalsCSV(AFollowUpTypeSet) + QLatin1Char(')');
    if (AHotelNumber >= 0)
        w << QStringLiteral("AND FollowUp.HotelNumber = ") + QString::number(AHotelNumber);
    SetLines(WhereSQL(), w);
    SetOrderBySQL(AOnlyDeposit ? QStringLiteral("ORDER BY Followup.Date") : QStringLiteral("ORDER BY RuleNumber"));
}

void TFollowUPFX::SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, int AType, int ASubType, int ARuleNumber,
                                          const TFollowUpStateSet& AFollowUpStateSet)
{
    SetLines(SelectSQL(), {QStringLiteral("/*TFollowUpFx.SelectByReferenceNumber3*/SELECT FollowUp.*"),
                           QStringLiteral("FROM FollowUp  WITH (NOLOCK)"),
                           QStringLiteral("LEFT OUTER JOIN ReservationFollowUpXTab  WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                                          "ReservationFollowUpXTab.FollowUpNumber")});
    QStringList w;
    if (AType >= 0)
        w << QStringLiteral("AND FollowUp.Type=") + QString::number(AType);
    if (ASubType >= 0)
        w << QStringLiteral("AND FollowUp.SubType = ") + QString::number(ASubType);
    if (ARuleNumber >= 0)
        w << QStringLiteral("AND FollowUp.Rulenumber = ") + QString::number(ARuleNumber);
    if (!AFollowUpStateSet.IsEmpty())
        w << QStringLiteral("AND FollowUp.State IN (") + FollowUpStateSetToCSV(AFollowUpStateSet) + QLatin1Char(')');
    w << QStringLiteral("AND ReservationFollowUpXTab.ReferenceNumber = ") + QString::number(AReferenceNumber);
    w << QStringLiteral("AND ReservationFollowUpXTab.GuestNumber = ") + QString::number(AGuestNumber);
    SetLines(WhereSQL(), w);
    SetOrderBySQL(QString());
}

void TFollowUPFX::SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, const TFollowUpTypeSet& AFollowUpTypeSet,
                                          const TFollowUpStateSet& AFollowUpStateSet)
{
    SetLines(SelectSQL(),
             {QStringLiteral("/*TFollowUpFx.SelectByReferenceNumber4*/SELECT Followup.* FROM FollowUp  WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN ReservationFollowUpXTab  WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                             "ReservationFollowUpXTab.FollowUpNumber"),
              QStringLiteral("  AND ReservationFollowUpXTab.ReferenceNumber = ") + QString::number(AReferenceNumber),
              QStringLiteral("  AND ReservationFollowUpXTab.GuestNumber = ") + QString::number(AGuestNumber)});
    QStringList w;
    if (!AFollowUpTypeSet.IsEmpty())
        w << QStringLiteral("AND FollowUp.Type IN (") + FollowUpOrdinalsCSV(AFollowUpTypeSet) + QLatin1Char(')');
    if (!AFollowUpStateSet.IsEmpty())
        w << QStringLiteral("AND FollowUp.State IN (") + FollowUpStateSetToCSV(AFollowUpStateSet) + QLatin1Char(')');
    SetLines(WhereSQL(), w);
    SetOrderBySQL(QString());
}

void TFollowUPFX::SelectByCustomerNumber(int aCustomerNumber)
{
    QStringList s{QStringLiteral("/*TFollowUPFX.SelectByCustomerNumber*/ "),
                  QStringLiteral("SELECT f.*, Personel.FirstName + ' ' + Personel.LastName AS CreatedByName "),
                  QStringLiteral(", Customer.Lastname Hotel "), QStringLiteral("FROM Followup f WITH (NOLOCK) "),
                  QStringLiteral("  JOIN CustomerXTabFollowup cfx WITH (NOLOCK) ON f.FollowupNumber = cfx.FollowupNumber ")};
    if (aCustomerNumber >= 0)
        s << QStringLiteral("AND cfx.CustomerNumber = ") + QString::number(aCustomerNumber);
    s << QStringLiteral("  LEFT JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = f.CreatedBy ")
      << QStringLiteral("  LEFT JOIN Customer WITH (NOLOCK) ON Customer.Hotelnumber = f.HotelNumber ");
    SetLines(SelectSQL(), s);
}

void TFollowUPFX::SelectDepositRules(int AReferenceNumber, int AGuestNumber, const TFollowUpStateSet& AExcludeStateSet)
{
    QStringList s{QStringLiteral("/*TFollowUpFx.SelectDepositRules*/SELECT * FROM Followup  WITH (NOLOCK)"),
                  QStringLiteral("INNER JOIN ReservationFollowUpXTab  WITH (NOLOCK) ON ReservationFollowUpXTab.FollowupNumber = "
                                 "Followup.FollowupNumber"),
                  QStringLiteral("  AND ReferenceNumber = ") + QString::number(AReferenceNumber),
                  QStringLiteral("  AND GuestNumber = ") + QString::number(AGuestNumber),
                  QStringLiteral("  AND NOT RuleNumber IS NULL")};
    // An empty exclusion set excludes nothing.
    if (!AExcludeStateSet.IsEmpty())
        s << QStringLiteral("  AND State NOT IN (") + FollowUpStateSetToCSV(AExcludeStateSet) + QLatin1Char(')');
    SetLines(SelectSQL(), s);
    SetOrderBySQL(QString());
}

void TFollowUPFX::SetupForTableBookingForm(int AReferenceNumber, int AGuestNumber, TFollowUpType AType)
{
    SetLines(SelectSQL(),
             {QStringLiteral("SELECT  convert(varchar(10),FollowUp.CreatedDate,105) as CreatedDate, "
                             "convert(varchar(5),FollowUp.CreatedDate,108) as CreatedTime, Personel.UserIdCode,FollowUp.Note"),
              QStringLiteral("FROM FollowUp  WITH (NOLOCK) INNER JOIN ReservationFollowUpXTab  WITH (NOLOCK) ON "
                             "FollowUp.FollowUpNumber = ReservationFollowUpXTab.FollowUpNumber"),
              QStringLiteral("LEFT OUTER JOIN Personel  WITH (NOLOCK) on Personel.userIdNumber = FollowUp.CreatedBy")});
    SetLines(WhereSQL(), {QStringLiteral("AND TYPE =") + QString::number(static_cast<int>(AType)) +
                          QStringLiteral(" AND ReservationFollowUpXTab.ReferenceNumber = ") + QString::number(AReferenceNumber) +
                          QStringLiteral(" AND (ReservationFollowUpXTab.GuestNumber = ") + QString::number(AGuestNumber) +
                          QLatin1Char(')')});
    // By the moment of creation: the shown CreatedDate is a dd-mm-yyyy text, which does
    // not sort by date.
    SetOrderBySQL(QStringLiteral("ORDER BY FollowUp.CreatedDate"));
}

void TFollowUPFX::SelectRoomOwnerChangeFollowup(const QString& ARoomNumberCSV, TDateTime ADateTime)
{
    const QString rooms = TIntegerList::Parse(ARoomNumberCSV).CSVOr(QStringLiteral("-1"));
    SetLines(SelectSQL(),
             {QStringLiteral("/*TFollowupFX.SelectRoomOwnerChangeFollowup*/SELECT f.* FROM Followup f WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN FollowupRoomsXTab frx WITH (NOLOCK) ON frx.FK_FollowupNumber = f.FollowupNumber"),
              QStringLiteral("  AND frx.FK_RoomNumber IN (") + rooms + QLatin1Char(')')});
    SetLines(WhereSQL(), {QStringLiteral("AND Type = %1").arg(static_cast<int>(TFollowUpType::futRoomOwnerChange)),
                          QStringLiteral("AND Date > ") + QuotedDate(ADateTime)});
    SetOrderBySQL(QString());
}

// ---------------------------------------------------------------------------------------
// Cleaning to-dos

void TFollowUPFX::SelectSelectFields(bool IsMasterSelect)
{
    SetLines(SelectSQL(),
             {QStringLiteral("/*TFollowUPFX.SelectSelectFields*/SELECT Followup.FollowupNumber, Followup.Note, Followup.Date, "
                             "FollowupRoomsXtab.FK_RoomNumber,"),
              QStringLiteral("Followup.State, ISNULL(Followup.Deviation, 0) AS Deviation, Followup.Priority, Followup.Type") +
                  (IsMasterSelect ? QStringLiteral(", Rooms.Number AS RoomNumber, Followup.CreatedDate")
                                  : QStringLiteral(", FollowupFollowupXtab.FK_FollowupNumber, Followup.SyncDate")),
              QStringLiteral(", Followup.CompletedDate, p.UserIdCode AS CompletedBy"), QStringLiteral("FROM Followup WITH (NOLOCK)"),
              QStringLiteral("LEFT OUTER JOIN Personel p WITH (NOLOCK) ON p.UserIdNumber = Followup.CompletedBy")});
    // A new composition starts without the conditions of the last one.
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

void TFollowUPFX::JoinWithFollowupRoomsXtab(const QString& ARoomNumberCSV)
{
    const QString rooms = TIntegerList::Parse(ARoomNumberCSV).CSV();
    QStringList s{QStringLiteral("INNER JOIN FollowupRoomsXtab  WITH (NOLOCK) ON FollowupRoomsXtab.FK_FollowupNumber = "
                                 "Followup.FollowupNumber")};
    if (!rooms.isEmpty())
        s << QStringLiteral("  AND FollowupRoomsXtab.FK_RoomNumber IN (") + rooms + QLatin1Char(')');
    AddLines(SelectSQL(), s);
}

void TFollowUPFX::JoinWithRooms()
{
    AddLines(SelectSQL(), {QStringLiteral("INNER JOIN Rooms  WITH (NOLOCK) ON Rooms.RoomNumber = FollowupRoomsXtab.FK_RoomNumber")});
}

void TFollowUPFX::JoinWithFollowupFollowupXtab()
{
    AddLines(SelectSQL(), {QStringLiteral("INNER JOIN FollowupFollowupXtab  WITH (NOLOCK) ON "
                                          "FollowupFollowupXtab.FK_FollowupNumberSub = Followup.FollowupNumber")});
}

void TFollowUPFX::JoinWithPersonnelFollowupXtab(int AUserIdNumber)
{
    AddLines(SelectSQL(), {QStringLiteral("INNER JOIN PersonalFollowUpXTab  WITH (NOLOCK) ON PersonalFollowUpXTab.FollowupNumber = "
                                          "Followup.FollowupNumber"),
                           QStringLiteral("  AND PersonalFollowUpXTab.UserIdNumber = ") + QString::number(AUserIdNumber)});
}

void TFollowUPFX::SelectMaster(bool ABoolean, int AFK_FollowupNumber)
{
    if (ABoolean)
        WhereSQL().Add(QStringLiteral("AND Followup.FollowupNumber IN (SELECT DISTINCT FK_FollowupNumber FROM FollowupFollowupXTab "
                                      "WITH (NOLOCK))"));
    else
        WhereSQL().Add(SubTodosCondition(QStringLiteral("WITH (NOLOCK)"), AFK_FollowupNumber));
}

void TFollowUPFX::SelectDate(TDateTime ADate, TDateSearchMode ADateSearchMode)
{
    const QString condition = DateSearchCondition(ADate, ADateSearchMode);
    if (!condition.isEmpty())
        WhereSQL().Add(condition);
}

void TFollowUPFX::SelectSelectFieldsMaster(const QString& ARoomNumberCSV, int AUserIdNumber, TDateTime ADate,
                                           TDateSearchMode ADateSearchMode)
{
    const TIntegerList rooms = TIntegerList::Parse(ARoomNumberCSV);
    QStringList joins;
    if (AUserIdNumber >= 0)
        joins << QStringLiteral("INNER JOIN PersonalFollowUpXTab WITH (NOLOCK) ON PersonalFollowUpXTab.FollowupNumber = "
                                "Followup.FollowupNumber")
              << QStringLiteral("  AND PersonalFollowUpXTab.UserIdNumber = ") + QString::number(AUserIdNumber);
    joins << QStringLiteral("INNER JOIN FollowupRoomsXtab WITH(NOLOCK) ON FollowupRoomsXtab.FK_FollowupNumber = Followup.FollowupNumber")
          << QStringLiteral("INNER JOIN Rooms WITH(NOLOCK) ON Rooms.RoomNumber = FollowupRoomsXtab.FK_RoomNumber")
          << QStringLiteral("LEFT OUTER JOIN Personel p WITH(NOLOCK) ON p.UserIdNumber = Followup.CompletedBy");
    SetWholeStatement(*this, CleaningStatement(QStringLiteral("SelectSelectFieldsMaster"),
                                               QStringLiteral("Rooms.Number AS RoomNumber, Followup.CreatedDate"), joins, rooms, ADate,
                                               ADateSearchMode,
                                               QStringLiteral("AND Followup.FollowupNumber IN (SELECT DISTINCT FK_FollowupNumber FROM "
                                                              "FollowupFollowupXTab WITH (NOLOCK))")));
}

void TFollowUPFX::SelectSelectFieldsDetail(const QString& ARoomNumberCSV, TDateTime ADate, TDateSearchMode ADateSearchMode,
                                           int AFK_FollowupNumber)
{
    const TIntegerList rooms = TIntegerList::Parse(ARoomNumberCSV);
    const QStringList joins{
        QStringLiteral("INNER JOIN FollowupFollowupXtab WITH(NOLOCK) ON FollowupFollowupXtab.FK_FollowupNumberSub = Followup.FollowupNumber"),
        QStringLiteral("INNER JOIN FollowupRoomsXtab WITH(NOLOCK) ON FollowupRoomsXtab.FK_FollowupNumber = Followup.FollowupNumber"),
        QStringLiteral("LEFT OUTER JOIN Personel p WITH(NOLOCK) ON p.UserIdNumber = Followup.CompletedBy")};
    SetWholeStatement(*this, CleaningStatement(QStringLiteral("SelectSelectFields"),
                                               QStringLiteral("FollowupFollowupXtab.FK_FollowupNumber, Followup.SyncDate"), joins, rooms,
                                               ADate, ADateSearchMode, SubTodosCondition(QStringLiteral("WITH(NOLOCK)"), AFK_FollowupNumber)));
}

// ---------------------------------------------------------------------------------------
// Counts

int TFollowUPFX::ShowActiveFaxCount(TDateTime ASystemDate)
{
    Close();
    const QString hint = GetTableHintSQL();
    SetLines(SelectSQL(), {QStringLiteral("/*TFollowUpFX.ShowActiveFaxCount*/SELECT Count(FollowUp.FollowUpNumber) as Counter FROM "
                                          "FollowUp ") + hint,
                           QStringLiteral("INNER JOIN PersonalFollowUpXTab ") + hint +
                               QStringLiteral(" ON FollowUp.FollowUpNumber = PersonalFollowUpXTab.FollowUpNumber AND Type=%1")
                                   .arg(static_cast<int>(TFollowUpType::futFAX))});
    SetLines(WhereSQL(), {QStringLiteral("AND Date<=") + QuotedDate(ASystemDate), QStringLiteral("AND State NOT IN (3,4,5)")});
    SetOrderBySQL(QString());
    Open();
    const int result = FieldByName(QStringLiteral("Counter"))->AsInteger();
    Close();
    return result;
}

int TFollowUPFX::ShowActiveFollowUpCount(TDateTime ASystemDate, int AUserIdNumber, const TFollowUpTypeSet& AFilterTypes,
                                         int AHotelNumber, TDateTime AUntilDate, bool AOnlyOnDate)
{
    const TDateTime until = AUntilDate.Value() == 0 ? ASystemDate : AUntilDate;
    Close();
    QStringList s{QStringLiteral("/*") + ClassName() +
                      QStringLiteral(".ShowActiveFollowUpCount1*/ SELECT Count(F.FollowUpNumber) FROM FollowUp F  WITH (NOLOCK)"),
                  QStringLiteral("INNER JOIN PersonalFollowUpXTab PF  WITH (NOLOCK) ON F.FollowUpNumber=PF.FollowUpNumber"),
                  QStringLiteral("  AND PF.UserIDNumber=") + QString::number(AUserIdNumber),
                  QStringLiteral("WHERE State NOT IN (3,4,5)")};
    if (AHotelNumber != -1)
        s << QStringLiteral("AND HotelNumber=") + QString::number(AHotelNumber);
    s << QStringLiteral("AND Type IN (") + FollowUpTypeSetToCSV(AFilterTypes) + QLatin1Char(')');
    s << QStringLiteral("AND ") + (AOnlyOnDate ? OnDay(QStringLiteral("[Date]"), until) : OnOrBeforeDay(QStringLiteral("[Date]"), until));
    s << QStringLiteral("OPTION (FAST 10)");
    SetWholeStatement(*this, s);
    Open();
    const int result = Fields(0)->AsInteger();
    Close();
    return result;
}

int TFollowUPFX::ShowActiveFollowUpCount(const TFollowUpTypeSet& AFilterTypes, int AHotelNumber, TDateTime ADate,
                                         TFollowUpShowState AShowState)
{
    Close();
    SetLines(SelectSQL(), {QStringLiteral("/*") + ClassName() +
                           QStringLiteral(".ShowActiveFollowUpCount2*/ SELECT Count(*) FROM FollowUp  WITH (NOLOCK)")});
    QStringList w;
    if (AHotelNumber != -1)
        w << QStringLiteral("AND HotelNumber=") + QString::number(AHotelNumber);
    w << QStringLiteral("AND State NOT IN (3,4,5)");
    w << QStringLiteral("AND Type IN (") + FollowUpTypeSetToCSV(AFilterTypes) + QLatin1Char(')');
    if (AShowState == TFollowUpShowState::fussUntil)
        w << QStringLiteral("AND ") + OnOrBeforeDay(QStringLiteral("[Date]"), ADate);
    else if (AShowState == TFollowUpShowState::fussDate)
        w << QStringLiteral("AND ") + OnDay(QStringLiteral("[Date]"), ADate);
    SetLines(WhereSQL(), w);
    SetOrderBySQL(QString());
    Open();
    const int result = Fields(0)->AsInteger();
    Close();
    return result;
}

// ---------------------------------------------------------------------------------------
// Class operations

namespace {

// A column of the guest's newest follow-up (AJoin adds a table to read it from); Null when
// the guest has none.
Variant OfNewestFollowUp(const QString& AMethod, const QString& AColumn, const QString& AJoin, int AReferenceNumber,
                         int AGuestNumber)
{
    QStringList s{QStringLiteral("/*TFollowUPFX.") + AMethod + QStringLiteral("*/SELECT TOP 1 ") + AColumn +
                      QStringLiteral(" FROM ReservationFollowUpXTab WITH (NOLOCK)"),
                  QStringLiteral("INNER JOIN FollowUp WITH (NOLOCK) ON ReservationFollowUpXTab.FollowUpNumber = FollowUp.FollowUpNumber"),
                  QStringLiteral("  AND ReferenceNumber = ") + QString::number(AReferenceNumber),
                  QStringLiteral("  AND GuestNumber = ") + QString::number(AGuestNumber)};
    if (!AJoin.isEmpty())
        s << AJoin;
    s << QStringLiteral("ORDER BY FollowUp.FollowupNumber DESC");
    return FirstValue(nullptr, s, Variant::Null());
}

}   // namespace

TDateTime TFollowUPFX::GetReservationLastModifiedDateTime(int AReferenceNumber, int AGuestNumber)
{
    const TDateTime now = THotelSetupTX::SystemDateTimeGet();
    const Variant v = OfNewestFollowUp(QStringLiteral("GetReservationLastModifiedDateTime"), QStringLiteral("CreatedDate"), QString(),
                                       AReferenceNumber, AGuestNumber);
    return v.IsNull() || v.IsEmpty() ? now : v.AsDateTime();
}

QString TFollowUPFX::GetReservationLastModifiedUsername(int AReferenceNumber, int AGuestNumber)
{
    const Variant v = OfNewestFollowUp(QStringLiteral("GetReservationLastModifiedUsername"), QStringLiteral("PERSONEL.UserIDCode"),
                                       QStringLiteral("INNER JOIN PERSONEL WITH (NOLOCK) ON PERSONEL.UserIDNumber = FollowUp.CreatedBy"),
                                       AReferenceNumber, AGuestNumber);
    return v.IsNull() || v.IsEmpty() ? QString() : v.AsString();
}

int TFollowUPFX::GetDepositRules()
{
    return FirstValue(nullptr,
                      {QStringLiteral("/*TFollowUPFX.GetDepositRules*/SELECT COUNT(*) FROM HotelSetup  WITH (NOLOCK) WHERE "
                                      "KeyValue='1' AND SearchKey LIKE 'Deposit%'AND SearchKey LIKE '%DepositType'")},
                      Variant(0))
        .AsInteger();
}

int TFollowUPFX::GetNumberOfSubTodos(int AMasterFollowupNumber, const TFollowUpStateSet& AFollowUpStateSet)
{
    QStringList s{QStringLiteral("SELECT COUNT(*) FROM Followup WITH (NOLOCK)"),
                  QStringLiteral("INNER JOIN FollowupFollowupXTab WITH (NOLOCK) ON FollowupFollowupXTab.FK_FollowupNumberSub = "
                                 "Followup.FollowupNumber"),
                  QStringLiteral("  AND FollowupFollowupXTab.FK_FollowupNumber = ") + QString::number(AMasterFollowupNumber),
                  QStringLiteral("WHERE Followup.Type = ") + CleaningType};
    // An empty state set counts the sub-to-dos in every state.
    if (!AFollowUpStateSet.IsEmpty())
        s << QStringLiteral("AND Followup.State IN (") + FollowUpStateSetToCSV(AFollowUpStateSet) + QLatin1Char(')');
    return FirstValue(nullptr, s, Variant(0)).AsInteger();
}

int TFollowUPFX::CheckExistingDeposits(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return FirstValue(AState,
                      {QStringLiteral("/*TFollowUPFX.CheckExistingDeposits*/SELECT COUNT(*) FROM dbo.FollowUp  WITH (NOLOCK) WHERE "
                                      "FollowUpNumber IN ("),
                       QStringLiteral("SELECT FollowUpNumber FROM dbo.ReservationFollowUpXTab  WITH (NOLOCK) WHERE ReferenceNumber=") +
                           QString::number(AReferenceNumber) + QStringLiteral(" AND GuestNumber=") +
                           QString::number(AGuestNumber) + QStringLiteral(") AND Type IN (1,9,15) AND State NOT IN (3,4)")},
                      Variant(0))
        .AsInteger();
}

TReservationStatus TFollowUPFX::GetChangeToStatusOnPayment(int AFollowupNumber)
{
    TFollowUPFX fx(nullptr, nullptr);
    fx.Properties->SetFollowUpNumber(AFollowupNumber);
    fx.Open();
    const int rule = fx.IsEmpty() ? 0 : fx.Properties->RuleNumber();
    fx.Close();
    // Only the ten rules have a setting.
    if (rule < FirstTodoRule || rule > LastTodoRule)
        return TReservationStatus::rsGuaranteed;
    const auto setting = static_cast<TSetting>(static_cast<int>(TSetting::hsDeposit1ChangeStatusTo) + rule - FirstTodoRule);
    const int status = THotelSetupTX::SettingInt(setting, 0);
    if (status < 0 || status > static_cast<int>(TReservationStatus::rsNone))
        return TReservationStatus::rsGuaranteed;
    return static_cast<TReservationStatus>(status);
}

int TFollowUPFX::ReservationLogAdd(TDbState* AState, TReservationAction AReservationAction, int AUserIdNumber,
                                   int AHotelNumber, TDateTime ASystemDateTime)
{
    const int action = static_cast<int>(AReservationAction);
    return FollowUpWrites::ExecuteFollowUp(AState, [&](TFollowUpAccess& f) {
        FollowUpWrites::FillDoneEntry(f, TFollowUpType::futLogReservation, ASystemDateTime, ASystemDateTime, AUserIdNumber,
                                      AHotelNumber,
                                      action >= 0 && action < int(LogEntryNotes.size()) ? LogEntryNotes[action] : LogEntryNotes[0]);
        f.SetSubType(static_cast<int>(TFollowUpSubType::fustChanged));
    }, QStringLiteral("TFollowUPFX"), QStringLiteral("ReservationLogAdd"));
}

bool TFollowUPFX::UpdateNameListStatus(TDbState* AXState, int AReferenceNumber, int AGuestNumber)
{
    TExtSQLQuery q(nullptr, AXState);
    q.SQL().SetText(QStringList{QStringLiteral("/*") + q.ClassName() +
                                    QStringLiteral(".UpdateNameListStatus*/UPDATE dbo.Followup SET State = 3"),
                                QStringLiteral("WHERE FollowUpNumber IN"), QStringLiteral("("),
                                QStringLiteral("SELECT FollowUp.FollowupNumber FROM dbo.FollowUp WITH (NOLOCK)"),
                                QStringLiteral("INNER JOIN dbo.ReservationFollowupXtab  WITH (NOLOCK) ON "
                                               "FollowUp.FollowUpNumber=ReservationFollowupXtab.FollowUpNumber"),
                                QStringLiteral("AND ReferenceNumber = ") + QString::number(AReferenceNumber) +
                                    QStringLiteral(" AND GuestNumber = ") + QString::number(AGuestNumber) +
                                    QStringLiteral(" AND Type = 14 AND State <> 3"),
                                QStringLiteral(")")}
                        .join(QLatin1Char('\n')));
    q.ExecSQL(false);
    return true;
}

int TFollowUPFX::DeleteCleaningTodo(TDbState* AState)
{
    if (!AState)
        return -1;
    try {
        TExtStoredProc sp(nullptr, QStringLiteral("CleaningTodoDelete"), AState);
        sp.ExecProc();
    } catch (const std::exception& e) {
        // The clean-up is housekeeping: its failure must not stop the caller's work.
        ProcessLogError(QStringLiteral("TFollowUPFX.DeleteCleaningTodo: ") + ExceptionMessage(e), QString(), {},
                        TParamPrintStyle::ppsBasic);
    }
    return -1;
}

TDeleteInfo TFollowUPFX::DeleteOldFollowup(TDbState* AState, TProgramPart DeletedBy)
{
    TExtStoredProc sp(nullptr, QStringLiteral("DeleteOldFollowup"), AState);
    sp.ParamByName(QStringLiteral("DeletedFrom")).SetAsInteger(static_cast<int>(DeletedBy));
    return TStoredProcCL::ReadDeleteInfo(sp);
}
