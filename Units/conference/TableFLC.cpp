#include "Units/conference/TableFLC.h"
#include "Units/conference/SeatingFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ConferenceRoomTypeFX.h"
#include "Units/conference/HallFX.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/conference/KitchenNoteFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/ControlsDisabled.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/economy/FolioFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHash>
#include <QStringList>
#include <vector>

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

// The booking columns a seating rule clears, so that the table shows free.
const char* const BookingColumns[] = {
    "ReservationConfLineNumber", "TableStatus", "Smoker", "Balance", "Name", "ReferenceNumber", "GuestNo", "Adults", "Children1",
    "Children2", "ArrivalTime", "DepartureTime", "ArrivalDate", "DepartureDate", "RoomNumber", "RoomName", "GuestType",
    "CountryCode", "FolioNumber", "Note1", "Note2", "Note3", "NoteExists", "Plenum", "IsOpenTable", "Segment", "PointOfSale",
    "PurposeCode", "Roomproduct", "PHONE", "Cell", "ActiveKitchenNote", "ArrangementLineText"};

const QString ShownRows = QStringLiteral("DoNotShow = False");

// The seating rule's marks kept, and only the rows to show left in view.
void ShowUnmarkedRows(TClientDataSet& AList)
{
    AList.MergeChangeLog();
    AList.SetFilter(ShownRows);
    AList.SetFiltered(true);
    AList.First();
}

// A booking's "hh:nn" on the day; false when the text is no time.
bool MomentOn(TDateTime ADay, const QString& ATime, TDateTime& AMoment)
{
    const QStringList parts = ATime.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    bool hourOk = false, minuteOk = false;
    const int hour = parts[0].toInt(&hourOk), minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk || hour < 0 || hour > 24 || minute < 0 || minute > 59)
        return false;
    AMoment = TDateTime(double(DateOf(ADay)) + (hour * 60 + minute) / (24.0 * 60.0));
    return true;
}

// Whether the list's current row is a booking with both times, and then whether it lies
// in one of the seatings.
bool RowOutsideSeatings(TClientDataSet& AList, TDateTime ADay, const QString& ASeatingCSV)
{
    const QString from = AList.FieldByName(QStringLiteral("ArrivalTime"))->AsString();
    const QString to = AList.FieldByName(QStringLiteral("DepartureTime"))->AsString();
    if (from.isEmpty() || to.isEmpty())
        return false;
    TDateTime start, end;
    if (!MomentOn(ADay, from, start) || !MomentOn(ADay, to, end))
        return false;
    return !TTable::CurrentBookingIsWithinSeatingPeriods(start, end, ADay, ASeatingCSV);
}

// Runs a cashier procedure on its own named state and copies its rows, numbered from 1 in
// Index, into AList, which takes the result's columns.
struct TCashierCall {
    QString HotelNumberCSV, StatusCSV, TypeNumbers, SeatingCSV;
    TDateTime Day;
    bool ShowRoomNumber = false, ShowRoomName = false;
};

void LoadList(TClientDataSet& AList, const QString& AProcedure, const TCashierCall& ACall, bool AWithSeatings)
{
    TDbState* state = TXState::Get(QStringLiteral("TTable.LoadData - ") + AProcedure);
    try {
        TExtStoredProc procedure(nullptr, AProcedure, state);
        procedure.ParamByName(QStringLiteral("StartDate")).SetAsDateTime(ACall.Day);
        procedure.ParamByName(QStringLiteral("CheckHalls")).SetAsBoolean(false);
        procedure.ParamByName(QStringLiteral("StatusCSV")).SetAsString(ACall.StatusCSV);
        procedure.ParamByName(QStringLiteral("TypeNumbers")).SetAsString(ACall.TypeNumbers);
        procedure.ParamByName(QStringLiteral("HotelNumberCSV")).SetAsString(ACall.HotelNumberCSV);
        procedure.ParamByName(QStringLiteral("WareNumber")).SetAsInteger(0);
        procedure.ParamByName(QStringLiteral("ShowRoomNumber")).SetAsBoolean(ACall.ShowRoomNumber);
        procedure.ParamByName(QStringLiteral("ShowRoomName")).SetAsBoolean(ACall.ShowRoomName);
        if (AWithSeatings)
            procedure.ParamByName(QStringLiteral("SeatingCSV")).SetAsString(ACall.SeatingCSV);
        procedure.Open();
        if (AList.Active())
            AList.EmptyDataSet();
        AList.Close();
        AList.SetFiltered(false);
        if (AWithSeatings)
            AList.SetFilter(QString());
        AList.FieldDefs().Clear();
        AList.FieldDefs().Assign(procedure.FieldDefs());
        AList.CreateDataSet();
        TField* const index = AList.FieldByName(QStringLiteral("Index"));
        TField* const hidden = AWithSeatings ? AList.FieldByName(QStringLiteral("DoNotShow")) : nullptr;
        const int columns = std::min(AList.FieldCount(), procedure.FieldCount());
        int position = 0;
        for (procedure.First(); !procedure.Eof(); procedure.Next()) {
            AList.Append();
            for (int i = 0; i < columns; ++i)
                AList.Fields(i)->SetValue(procedure.Fields(i)->Value());
            index->SetAsInteger(++position);
            if (hidden)
                hidden->SetAsBoolean(false);
            AList.Post();
        }
        AList.MergeChangeLog();
        AList.First();
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
}

}   // namespace

TTable::TTable(TComponent* AOwner)
    : TComponent(AOwner),
      FAutoRefreshInterval(THotelSetupTX::SettingInt(TSetting::hsTableAutoRefreshInterval)),
      FList(std::make_unique<TClientDataSet>()),
      FListNotAllocated(std::make_unique<TClientDataSet>()),
      FCentralOfficeType(TCentralOfficeSMX::CentralBookingType())
{
}

TTable::~TTable()
{
    if (FNoteState)
        TXState::Drop(FNoteState, true);
}

void TTable::LoadData(const QString& AHotelNumberCSV, TReservationStatusSet AReservationStatusSet, TDateTime AFromDate, TDateTime AToDate,
                      TKitchenNoteFX* AKitchenNote, const QStringList& HotelList, bool ShowRoomNumber, bool ShowRoomName,
                      const QString& TypeNumbers, const QString& ASeatingCSV, bool ALoadOnlyAvailableHalls, TDateTime AStartDateTime,
                      TDateTime AEndDateTime, int APax)
{
    // The tables' data class lives only while the lists load.
    struct TTableScope {
        std::unique_ptr<THallFX>& Table;
        ~TTableScope() { Table.reset(); }
    } scope{FTable};
    FTable = std::make_unique<THallFX>();
    FTypeNumbers = TypeNumbers;
    if (FTypeNumbers.isEmpty()) {
        THallTypeFX types;
        QStringList numbers;
        for (types.Open(); !types.Eof(); types.Next())
            numbers << QString::number(types.FieldByName(QStringLiteral("ConferenceRoomTypeNumber"))->AsInteger());
        FTypeNumbers = numbers.join(QLatin1Char(','));
    }
    TCashierCall call;
    call.HotelNumberCSV = AHotelNumberCSV;
    call.StatusCSV = WordSetToCSV(AReservationStatusSet);
    call.TypeNumbers = FTypeNumbers;
    call.SeatingCSV = ASeatingCSV;
    call.Day = AFromDate;
    call.ShowRoomNumber = ShowRoomNumber;
    call.ShowRoomName = ShowRoomName;
    LoadList(*FListNotAllocated, QStringLiteral("GetCashierTablesDatasetUnAllocated"), call, false);
    LoadList(*FList, QStringLiteral("GetCashierTablesDataset"), call, true);
    if (ASeatingCSV.isEmpty())
        return;
    ApplySeatingsToList(AFromDate, ASeatingCSV);
    ApplySeatingsToNotAllocated(AFromDate, ASeatingCSV);
}

void TTable::ApplySeatingsToList(TDateTime ADay, const QString& ASeatingCSV)
{
    TClientDataSet& list = *FList;
    // First which rows lie outside the seatings, and which tables show with a row that stays.
    struct TRowCase {
        int Table = 0;
        bool Booking = false;
        bool Outside = false;
    };
    std::vector<TRowCase> rows;
    QHash<int, int> rowsOfTable, staying;
    const TControlsDisabled off(list);
    for (list.First(); !list.Eof(); list.Next()) {
        TRowCase row;
        row.Table = list.FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsInteger();
        row.Booking = list.FieldByName(QStringLiteral("ReservationConfLineNumber"))->AsInteger() > 0;
        row.Outside = RowOutsideSeatings(list, ADay, ASeatingCSV);
        ++rowsOfTable[row.Table];
        if (!row.Outside)
            ++staying[row.Table];
        rows.push_back(row);
    }
    // An outside booking is hidden while another row shows its table; otherwise the
    // table's first outside row shows it free and its other outside rows are hidden,
    // so that a table whose bookings all lie outside still shows once.
    QHash<int, bool> shownFree;
    size_t i = 0;
    for (list.First(); !list.Eof(); list.Next(), ++i) {
        const TRowCase& row = rows[i];
        if (!row.Outside)
            continue;
        const bool otherRowShows = staying.value(row.Table) > 0 || shownFree.value(row.Table);
        list.Edit();
        if (rowsOfTable.value(row.Table) > 1 && row.Booking && otherRowShows) {
            list.FieldByName(QStringLiteral("DoNotShow"))->SetAsBoolean(true);
        } else {
            for (const char* column : BookingColumns)
                if (TField* field = list.FindField(QLatin1String(column)))
                    field->Clear();
            shownFree[row.Table] = true;
        }
        list.Post();
    }
    ShowUnmarkedRows(list);
}

void TTable::ApplySeatingsToNotAllocated(TDateTime ADay, const QString& ASeatingCSV)
{
    TClientDataSet& list = *FListNotAllocated;
    const TControlsDisabled off(list);
    for (list.First(); !list.Eof(); list.Next()) {
        if (!RowOutsideSeatings(list, ADay, ASeatingCSV))
            continue;
        list.Edit();
        list.FieldByName(QStringLiteral("DoNotShow"))->SetAsBoolean(true);
        list.Post();
    }
    ShowUnmarkedRows(list);
}

void TTable::LoadKitchenData(TKitchenNoteFX& AKitchenNote)
{
    TClientDataSet& list = *FList;
    const TControlsDisabled off(list);
    AKitchenNote.Close();
    AKitchenNote.Open();
    if (AKitchenNote.IsEmpty())
        AKitchenNote.Close();
    const TBookmark current = list.GetBookmark();
    for (list.First(); !list.Eof(); list.Next()) {
        if (list.FieldByName(QStringLiteral("Status"))->AsInteger() != int(TReservationStatus::rsInhouse))
            continue;
        list.Edit();
        AKitchenNote.FillKitchenInfoByTableChair(list, list.FieldByName(QStringLiteral("TableNumber"))->AsInteger(),
                                                 list.FieldByName(QStringLiteral("ChairNumber"))->AsInteger());
        list.Post();
    }
    list.MergeChangeLog();
    if (list.BookmarkValid(current))
        list.GotoBookmark(current);
}

void TTable::UpdateSaldo(const std::function<void(int)>& AStep)
{
    TClientDataSet& list = *FList;
    const TControlsDisabled off(list);
    // The first row is current afterwards, also after an error.
    try {
        for (list.First(); !list.Eof(); list.Next()) {
            if (AStep)
                AStep(1);
            const int folio = list.FieldByName(QStringLiteral("FolioNumber"))->AsInteger();
            if (folio <= 0)
                continue;
            Currency balance;
            TFolioFX::GetBalance(balance, folio);
            list.Edit();
            list.FieldByName(QStringLiteral("Balance"))->SetAsCurrency(balance);
            list.Post();
        }
        list.MergeChangeLog();
    } catch (...) {
        list.First();
        throw;
    }
    list.First();
}

bool TTable::GetActiveKitchenNotesExists()
{
    TClientDataSet& list = *FList;
    if (!list.Active())
        return false;
    // Asked of the rows the list shows; its own filter comes back afterwards.
    const QString filter = list.Filter();
    const bool filtered = list.Filtered();
    const QString active = QStringLiteral("ActiveKitchenNote = 1");
    list.SetFilter(filtered && !filter.isEmpty() ? QStringLiteral("(%1) AND (%2)").arg(filter, active) : active);
    list.SetFiltered(true);
    const bool found = !list.IsEmpty();
    list.SetFiltered(false);
    list.SetFilter(filter);
    list.SetFiltered(filtered);
    return found;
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
    // Any posting keeps the table checked in: the unprinted ones and those on a receipt.
    if (TTransactionFX::Count(AFolioNumber, false) != 0 || TTransactionFX::Count(AFolioNumber, true) != 0)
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
    // The list engine asks this of every row: the seatings come from the kept list.
    TSeatingFX* seatings = TSeatingFX::Shared();
    TBasicClient* rows = seatings->Client();
    for (const QString& token : ASeatingCSV.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = token.trimmed().toInt(&ok);
        if (!rows->Locate(QStringLiteral("SeatingNumber"), Variant(ok ? number : 0)))
            continue;
        const TSeatingPeriod period =
            TSeatingPeriod::On(CurrentDate, seatings->Properties->SeatingStartTime(), seatings->Properties->SeatingEndTime(), dayStarts);
        if (double(period.Start) < double(AEndDateTime) && double(period.End) > double(AStartDateTime))
            return true;
    }
    return false;
}
