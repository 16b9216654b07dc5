#include "Units/conference/TableFLC.h"
#include "Units/conference/SeatingFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/economy/TransactionFX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

const QString NoteReadState = QStringLiteral("TTable.GetTableNote");
const QString NoteWriteState = QStringLiteral("TableFLC.SetTableNote");

// The day's row, of the hotel when it is 0 or above.
void SelectNote(TExtSQLQuery& AQuery, const QString& AColumns, TDateTime ADate, int AHotelNumber)
{
    AQuery.SQL().Add(QStringLiteral("/*TTable.TableNote*/SELECT ") + AColumns + QStringLiteral(" FROM RoomBookingStatusYield WITH (NOLOCK) WHERE DateStamp = :pDate"));
    if (AHotelNumber >= 0)
        AQuery.SQL().Add(QStringLiteral("AND HotelNumber = :pHotel"));
    AQuery.ParamByName(QStringLiteral("pDate")).SetAsDateTime(DateOf(ADate));
    if (AHotelNumber >= 0)
        AQuery.ParamByName(QStringLiteral("pHotel")).SetAsInteger(AHotelNumber);
}

// The default status of new bookings of the hotel with that number.
int DefaultStatusOfHotel(int AHotelNumber)
{
    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customer);
    return THotelSetupTX::SettingInt(TSetting::hsDefaultResStatus, customer);
}

}   // namespace

TTable::~TTable()
{
    if (FNoteState)
        TXState::Drop(FNoteState, true);
}

void TTable::CheckAndFixIdentityProblem(TDbState* AXState)
{
    TExtSQLQuery batch(nullptr, AXState);
    batch.SQL().Add(QStringLiteral("/*TTable.CheckAndFixIdentityProblem*/DECLARE @RestaurantReservationNumber INT"));
    batch.SQL().Add(QStringLiteral("DECLARE @CurrentReservationRoomLineIdentityValue INT"));
    batch.SQL().Add(QStringLiteral("SELECT @RestaurantReservationNumber = Max(RestaurantReservationNumber) FROM FolioRestResTableChairsXTab WITH (NOLOCK)"));
    batch.SQL().Add(QStringLiteral("SELECT @CurrentReservationRoomLineIdentityValue = IdentityField FROM IdentityFields WITH (NOLOCK) WHERE DBTableName =:TableName"));
    batch.SQL().Add(QStringLiteral("IF @RestaurantReservationNumber > @CurrentReservationRoomLineIdentityValue"));
    batch.SQL().Add(QStringLiteral("  UPDATE IdentityFields SET IdentityField = @RestaurantReservationNumber + 10 WHERE DBTableName =:TableName"));
    // The series' rows name their table in DBTableName.
    batch.ParamByName(QStringLiteral("TableName")).SetAsString(IdentityTypeName(TIdentityType::idtRoomline));
    batch.ExecSQL();
}

QString TTable::GetTableNote(TDateTime ADate, int AHotelNumber)
{
    if (!FNoteState)
        FNoteState = TXState::Get(NoteReadState);
    TExtSQLQuery note(nullptr, FNoteState);
    SelectNote(note, QStringLiteral("TableBookingNote"), ADate, AHotelNumber);
    note.Open();
    return note.IsEmpty() ? QString() : note.Fields(0)->AsString();
}

void TTable::SetTableNote(TDateTime ADate, int AHotelNumber, const QString& Value)
{
    TDbState* state = TXState::Get(NoteWriteState, nullptr, true);
    try {
        TExtSQLQuery found(nullptr, state);
        SelectNote(found, QStringLiteral("COUNT(*)"), ADate, AHotelNumber);
        found.Open();
        const bool exists = found.Fields(0)->AsInteger() > 0;
        found.Close();
        TExtSQLQuery write(nullptr, state);
        if (exists)
            write.SQL().Add(QStringLiteral("/*TableFLC.SetTableNote*/UPDATE RoomBookingStatusYield SET TableBookingNote = :pNote "
                                           "WHERE DateStamp = :pDate AND HotelNumber = :pHotel"));
        else
            write.SQL().Add(QStringLiteral("/*TableFLC.SetTableNote*/INSERT INTO RoomBookingStatusYield (DateStamp, HotelNumber, TableBookingNote) "
                                           "VALUES (:pDate, :pHotel, :pNote)"));
        write.ParamByName(QStringLiteral("pNote")).SetAsString(Value);
        write.ParamByName(QStringLiteral("pDate")).SetAsDateTime(DateOf(ADate));
        write.ParamByName(QStringLiteral("pHotel")).SetAsInteger(AHotelNumber);
        write.ExecSQL();
        TXState::Drop(state, true);
    } catch (const std::exception&) {
        TXState::Drop(state, false);
    }
}

void TTable::DeleteTable(TDbState* AXState, int ATableNumber, int AChairNumber, TDateTime ADate)
{
    constexpr int AnyHotel = -1;
    THallFX tables(nullptr, AXState);
    tables.SelectTables(ADate, AnyHotel);
    tables.WhereSQL().Add(QStringLiteral("AND ConferenceRoomNumber = %1 AND ChairNumber = %2").arg(ATableNumber).arg(AChairNumber));
    tables.Open();
    const bool found = !tables.Eof();
    tables.Close();
    if (!found)
        return;
    THallXtabFX::RemoveAll(AXState, ATableNumber);
    ReservationSQL::Execute(AXState, QStringLiteral("/*TTable.DeleteTable*/DELETE FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(ATableNumber));
}

bool TTable::UndoCheckin(int ALineNumberId, int AFolioNumber, int AReferenceNumber, TDbState* AXState, int& ATableNumber)
{
    ATableNumber = 0;
    if (TTransactionFX::Count(AFolioNumber, false) != 0)
        return false;
    TExtSQLQuery line(nullptr, AXState);
    line.SQL().Add(QStringLiteral("/*TTable.UndoCheckin*/SELECT ConferenceRoomNumber, BookedConferenceRoomTypeNumber FROM ReservationConferenceLine "
                                  "WITH (NOLOCK) WHERE ReservationConfLineNumber = :pLine"));
    line.ParamByName(QStringLiteral("pLine")).SetAsInteger(ALineNumberId);
    line.Open();
    if (!line.IsEmpty()) {
        ATableNumber = line.Fields(0)->AsInteger();
        const int status = DefaultStatusOfHotel(TConferenceRoomTypeFX::GetHotelNumber(line.Fields(1)->AsInteger()));
        line.Close();
        TExtSQLQuery update(nullptr, AXState);
        update.SQL().Add(QStringLiteral("/*TTable.UndoCheckin*/UPDATE ReservationConferenceLine SET TableStatus = :pStatus "
                                        "WHERE ReservationConfLineNumber = :pLine"));
        update.ParamByName(QStringLiteral("pStatus")).SetAsInteger(status);
        update.ParamByName(QStringLiteral("pLine")).SetAsInteger(ALineNumberId);
        update.ExecSQL();
    }
    const int first = ReservationSQL::FirstInteger(AXState,
                                                   QStringLiteral("/*TTable.UndoCheckin*/SELECT MIN(RestaurantReservationNumber) FROM FolioRestResTableChairsXTab "
                                                                  "WITH (NOLOCK) WHERE FolioNumber = %1").arg(AFolioNumber),
                                                   0);
    ReservationSQL::Execute(AXState, QStringLiteral("/*TTable.UndoCheckin*/DELETE FROM FolioRestResTableChairsXTab WHERE FolioNumber = %1 "
                                                    "AND RestaurantReservationNumber = %2").arg(AFolioNumber).arg(first));
    if (TReservationFX::IsOnlyTableBooking(AReferenceNumber)) {
        int customer = 0;
        TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(AReferenceNumber, customer);
        ReservationSQL::Execute(AXState, QStringLiteral("/*TTable.UndoCheckin*/UPDATE Reservations SET Status = %1 WHERE ReferenceNumber = %2 "
                                                        "AND GuestNumber = 0")
                                             .arg(THotelSetupTX::SettingInt(TSetting::hsDefaultResStatus, customer))
                                             .arg(AReferenceNumber));
    }
    return true;
}

bool TTable::CurrentBookingIsWithinSeatingPeriods(TDateTime AStartDateTime, TDateTime AEndDateTime, TDateTime CurrentDate,
                                                  const QString& ASeatingCSV)
{
    if (ASeatingCSV.trimmed().isEmpty())
        return false;
    const QString dayStarts = THotelSetupTX::Setting(TSetting::hsArr24HoursStarts);
    TExtSQLQuery seating;
    seating.SQL().Add(QStringLiteral("/*TTable.CurrentBookingIsWithinSeatingPeriods*/SELECT SeatingStartTime, SeatingEndTime "
                                     "FROM Seating WITH (NOLOCK) WHERE SeatingNumber = :Seating"));
    for (const QString& token : ASeatingCSV.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = token.trimmed().toInt(&ok);
        seating.Close();
        seating.ParamByName(QStringLiteral("Seating")).SetAsInteger(ok ? number : 0);
        seating.Open();
        if (seating.IsEmpty())
            continue;
        const TSeatingPeriod period = TSeatingPeriod::On(CurrentDate, TDateTime(seating.Fields(0)->AsFloat()), TDateTime(seating.Fields(1)->AsFloat()), dayStarts);
        if (double(period.Start) < double(AEndDateTime) && double(period.End) > double(AStartDateTime))
            return true;
    }
    return false;
}
