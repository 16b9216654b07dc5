#include "Units/availability/RoomBookingStatusYieldFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/customers/CustomerFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"

#include <memory>

namespace {

std::unique_ptr<TRoomBookingStatusYieldFX> GShared;

const QString SelectedDateField = QStringLiteral("SelectedDate");
const QString SelectedField = QStringLiteral("Selected");

QString Day8(TDateTime ADate) { return ReservationSQL::Date8(ADate); }

const TRoomBookingStatusYieldDef& Def() { return *VelkadoDef->RoomBookingStatusYield(); }

int FirstInteger(const QString& ASQL)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(ASQL);
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

// The entry of that name: the last whose name equals it (any case) or contains it.
int EntryOf(const QStringList& ANames, const QString& AName)
{
    for (int i = int(ANames.size()) - 1; i >= 0; --i)
        if (ANames.at(i).compare(AName, Qt::CaseInsensitive) == 0 || ANames.at(i).contains(AName))
            return i;
    return -1;
}

Variant ValueOf(const QStringList& ANames, const QList<Variant>& AValues, const QString& AName)
{
    const int i = EntryOf(ANames, AName);
    return i >= 0 && i < AValues.size() ? AValues.at(i) : Variant();
}

}   // namespace

// ---------------------------------------------------------------------------------------
TSelectedDateClient::TSelectedDateClient(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
    FieldDefs().Add(SelectedDateField, TFieldType::ftDateTime);
    FieldDefs().Add(SelectedField, TFieldType::ftBoolean);
    CreateDataSet();
    AddIndex(QStringLiteral("SelectedDateIndex"), SelectedDateField, {});
    SetIndexName(QStringLiteral("SelectedDateIndex"));
}

TDateTime TSelectedDateClient::SelectedDate() const { return FieldByName(SelectedDateField)->AsDateTime(); }
bool TSelectedDateClient::Selected() const { return FieldByName(SelectedField)->AsBoolean(); }

void TSelectedDateClient::SetSelectedDate(TDateTime Value)
{
    if (State() == TDataSetState::dsBrowse)
        Edit();
    FieldByName(SelectedDateField)->SetAsDateTime(Value);
}

void TSelectedDateClient::SetSelected(bool Value)
{
    if (State() == TDataSetState::dsBrowse)
        Edit();
    FieldByName(SelectedField)->SetAsBoolean(Value);
}

void TSelectedDateClient::Add(TDateTime ASelectedDate, bool ASelected)
{
    if (Locate(SelectedDateField, Variant(ASelectedDate)))
        return;
    AppendRecord({Variant(ASelectedDate), Variant(ASelected)});
}

bool TSelectedDateClient::AlreadyAdded(TDateTime ADateTime)
{
    return Locate(SelectedDateField, Variant(DateOf(ADateTime)));
}

// ---------------------------------------------------------------------------------------
QStringList TRoomBookingStatusYieldFX::DayConditions(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    QStringList lines;
    if (AHotelNumber >= 0)
        lines << QStringLiteral("AND %1 = %2").arg(Def().HotelNumber()).arg(AHotelNumber);
    if (AEndDate.Value() > 0)
        lines << QStringLiteral("AND %1 BETWEEN '%2' AND '%3'").arg(Def().DateStamp(), Day8(AStartDate), Day8(AEndDate));
    else if (AStartDate.Value() > 0)
        lines << QStringLiteral("AND %1 = '%2'").arg(Def().DateStamp(), Day8(AStartDate));
    return lines;
}

void TRoomBookingStatusYieldFX::CloseAll()
{
    Close();
    if (HasClient())
        Client()->Close();
}

void TRoomBookingStatusYieldFX::OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    CloseAll();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomBookingStatusYieldFX.OpenBetweenDates*/SELECT * FROM %1 %2")
                        .arg(Def().TableName(), GetTableHintSQL()));
    WhereSQL().Clear();
    for (const QString& line : DayConditions(AStartDate, AEndDate, AHotelNumber))
        WhereSQL().Add(line);
    if (FRowsLocked)
        SetTableHintSet(TableHintSet() + TSQLTableHint::sthRowLock);
    Client()->Open();
    // A lock conflict makes the data class drop the hint.
    FRowsLocked = FRowsLocked && TableHintSet().Contains(TSQLTableHint::sthRowLock);
}

void TRoomBookingStatusYieldFX::OpenBetweenDates(const TRoomBookingStatusParams& AParams)
{
    const int hotel = AParams.SingleHotel();
    OpenBetweenDates(AParams.StartDate, AParams.EndDate, hotel);
}

void TRoomBookingStatusYieldFX::OpenBetweenDatesWithYieldColor(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber)
{
    CloseAll();
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRoomBookingStatusYieldFX.OpenBetweenDatesWithYieldColor*/ SELECT dtRange.IndividualDate, "
                                   "SY.*, Y.FilterColorID FROM dbo.DateRange('%1','%2', %3) AS dtRange")
                        .arg(Day8(AStartDate), Day8(AEndDate))
                        .arg(AHotelNumber));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN %1 SY  WITH (NOLOCK) ON dtRange.IndividualDate = SY.%2 and "
                                   "dtRange.PacketNumber = SY.%3")
                        .arg(Def().TableName(), Def().DateStamp(), Def().HotelNumber()));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN Yield Y %1 ON SY.%2 = Y.YieldNumber").arg(GetTableHintSQL(), Def().YieldFilter()));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ISNULL(SY.HotelNumber, %1) = %1").arg(AHotelNumber));
    ClearSortOrder();
    Client()->Open();
}

bool TRoomBookingStatusYieldFX::FindDate(TDateTime ADate, int AHotelNumber)
{
    if (!HasClient() || !Client()->Active())
        return false;
    if (AHotelNumber < 0)
        return Client()->Locate(Def().DateStamp(), Variant(DateOf(ADate)));
    return Client()->Locate(Def().DateStamp() + u';' + Def().HotelNumber(), {Variant(DateOf(ADate)), Variant(AHotelNumber)});
}

void TRoomBookingStatusYieldFX::SelectForDate(const QString& ADate)
{
    // Unquoted in the statement: only the eight digits may reach it.
    const QDate day = QDate::fromString(ADate, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        throw Exception(QStringLiteral("'%1' is not a date of the form yyyymmdd").arg(ADate));
    WhereSQL().Add(QStringLiteral("AND CONVERT(CHAR(8), DateStamp , 112) = ") + day.toString(QStringLiteral("yyyyMMdd")));
}

void TRoomBookingStatusYieldFX::SelectHotel(const QString& AHotelNumberCSV)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND HotelNumber IN (") + hotels + u')');
}

void TRoomBookingStatusYieldFX::ApplyIsClosed(TDateTime AStartDate, TDateTime AEndDate, bool Value, int AHotelNumber)
{
    if (!TBaseQuery::FieldExistsSQL(Def().IsClosed(), Def().TableName()))
        return;
    TDbState* state = TXState::Get(QStringLiteral("TF2F2Tavle.ChangeHall"), nullptr, true);
    TRoomBookingStatusYieldFX fx(nullptr, state);
    try {
        fx.SelectSQL().Add(QStringLiteral("/*TRoomBookingStatusYieldFX.ApplyIsClosed*/SELECT * FROM ") + Def().TableName() +
                           fx.GetTableHintSQL());
        fx.WhereSQL().Clear();
        for (const QString& line : DayConditions(AStartDate, AEndDate, AHotelNumber))
            fx.WhereSQL().Add(line);
        TBasicClient& rows = *fx.Client();
        rows.Open();
        for (TDateTime day = DateOf(AStartDate); day <= DateOf(AEndDate); day = IncDay(day)) {
            if (rows.Locate(Def().DateStamp(), Variant(day)))
                rows.Edit();
            else {
                rows.Append();
                if (AHotelNumber >= 0)
                    fx.Properties->SetHotelNumber(AHotelNumber);
                fx.Properties->SetDateStamp(day);
            }
            fx.Properties->SetIsClosed(Value);
            rows.Post();
        }
        if (!rows.ApplyUpdates())
            throw Exception(QStringLiteral("The closed days could not be stored"));
        TXState::Drop(state, true);
    } catch (...) {
        if (fx.HasClient() && fx.Client()->Active())
            fx.Client()->CancelUpdates();
        TXState::Drop(state, false);
        throw;
    }
}

bool TRoomBookingStatusYieldFX::UpdateValues(int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                                             const QStringList& AFieldNames, const QList<Variant>& AValues)
{
    try {
        if (AHotelNumber >= 0)
            return UpdateHotel(AHotelNumber, false, AStartDate, AEndDate, AFieldNames, AValues);
        // Every hotel's row; true when one was written.
        TCustomerFX hotels;
        hotels.SelectHotelBasics();
        TBasicClient& rows = *hotels.Client();
        rows.Open();
        QList<int> numbers;
        for (rows.First(); !rows.Eof(); rows.Next())
            numbers << hotels.Properties->HotelNumber();
        bool result = false;
        for (const int hotel : numbers)
            result = UpdateHotel(hotel, true, AStartDate, AEndDate, AFieldNames, AValues) || result;
        return result;
    } catch (...) {
        return false;
    }
}

bool TRoomBookingStatusYieldFX::UpdateHotel(int AHotelNumber, bool AAllHotels, TDateTime AStartDate, TDateTime AEndDate,
                                            const QStringList& AFieldNames, const QList<Variant>& AValues)
{
    const int noteEntry = EntryOf(AFieldNames, QStringLiteral("Note"));
    const Variant note = ValueOf(AFieldNames, AValues, QStringLiteral("Note"));
    if (note.IsNull() || note.IsEmpty()) {
        if (noteEntry < 0)
            return false;
        const QString column = AFieldNames.at(noteEntry);
        if (Def().GetItem(column) == nullptr)
            return false;
        TDbState* state = TXState::Get(QStringLiteral("TRoomBookingStatusYieldFX.UpdateValues"), nullptr, true);
        try {
            TExtSQLQuery query(nullptr, state);
            query.SQL().Add(QStringLiteral("UPDATE %1").arg(Def().TableName()));
            query.SQL().Add(QStringLiteral("SET %1 = NULL").arg(column));
            query.SQL().Add(QStringLiteral("WHERE 1 = 1"));
            for (const QString& line : DayConditions(AStartDate, AEndDate, AHotelNumber))
                query.SQL().Add(line);
            const int changed = query.ExecSQL();
            TXState::Drop(state, true);
            return changed > 0;
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }
    bool result = false;
    for (TDateTime day = DateOf(AStartDate); day <= DateOf(AEndDate); day = IncDay(day)) {
        TDbState* state = TXState::Get(QStringLiteral("TRoomBookingStatusYieldFX.UpdateValues"), nullptr, true);
        try {
            TRoomBookingStatusYieldFX fx(nullptr, state);
            fx.FRowsLocked = true;
            fx.OpenBetweenDates(day, day, AHotelNumber);
            if (fx.FRowsLocked) {
                TBasicClient& rows = *fx.Client();
                if (fx.FindDate(day, AHotelNumber))
                    rows.Edit();
                else {
                    rows.Append();
                    fx.Properties->SetHotelNumber(AHotelNumber);
                    fx.Properties->SetDateStamp(day);
                }
                if (EntryOf(AFieldNames, QStringLiteral("DayColor")) >= 0) {
                    const Variant color = ValueOf(AFieldNames, AValues, QStringLiteral("DayColor"));
                    const int value = color.IsNull() ? 0 : color.AsInteger();
                    fx.Properties->SetDayColor(value >= 0 ? value : 0);
                }
                for (const QString& name : {QStringLiteral("SalesNote"), QStringLiteral("ActivityNote")}) {
                    if (EntryOf(AFieldNames, name) < 0)
                        continue;
                    const QString text = ValueOf(AFieldNames, AValues, name).AsString();
                    TField* field = rows.FieldByName(name);
                    if (!AAllHotels)
                        field->SetAsString(text);
                    else if (!text.isEmpty())
                        field->SetAsString(field->AsString().isEmpty() ? text : field->AsString() + QStringLiteral("\r\n") + text);
                }
                rows.Post();
                result = rows.ApplyUpdates() || result;
            }
            TXState::Drop(state, true);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }
    return result;
}

bool TRoomBookingStatusYieldFX::GetFilterColorForOneDay(int AHotelNumber, TDateTime ADate, int& AYieldNumber, int& ADayColor)
{
    AYieldNumber = 0;
    ADayColor = 0;
    TRoomBookingStatusYieldFX fx;
    fx.OpenBetweenDates(ADate, ADate, AHotelNumber);
    if (fx.Client()->IsEmpty())
        return false;
    AYieldNumber = fx.Properties->YieldFilter();
    ADayColor = fx.Properties->DayColor();
    return true;
}

bool TRoomBookingStatusYieldFX::SetDayColor(TDbState* AState, int AHotelNumber, TDateTime ADate, int AColor)
{
    TRoomBookingStatusYieldFX fx(nullptr, AState);
    fx.OpenBetweenDates(ADate, ADate, AHotelNumber);
    TBasicClient& rows = *fx.Client();
    if (!rows.IsEmpty()) {
        rows.First();
        rows.Edit();
        fx.Properties->SetYieldFilter(0);
    } else {
        rows.Append();
        fx.Properties->SetDateStamp(DateOf(ADate));
        fx.Properties->SetHotelNumber(AHotelNumber);
    }
    fx.Properties->SetDayColor(AColor);
    rows.Post();
    return rows.ApplyUpdates();
}

int TRoomBookingStatusYieldFX::GetNumberOfManualColors(int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    QStringList sql{QStringLiteral("SELECT Count(*) FROM %1 WHERE 1 = 1").arg(Def().TableName())};
    sql << DayConditions(AStartDate, AEndDate, AHotelNumber) << QStringLiteral("AND ISNULL(%1, 0) > 0").arg(Def().DayColor());
    return FirstInteger(sql.join(u'\n'));
}

bool TRoomBookingStatusYieldFX::ResetManualColors(TDbState* AState, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("UPDATE %1").arg(Def().TableName()));
    query.SQL().Add(QStringLiteral("SET %1 = 0").arg(Def().DayColor()));
    query.SQL().Add(QStringLiteral("WHERE %1 = %2").arg(Def().HotelNumber()).arg(AHotelNumber));
    query.SQL().Add(QStringLiteral("AND ISNULL(%1, 0) > 0").arg(Def().DayColor()));
    query.SQL().Add(QStringLiteral("AND %1 BETWEEN '%2' AND '%3'").arg(Def().DateStamp(), Day8(AStartDate), Day8(AEndDate)));
    return query.ExecSQL() > 0;
}

bool TRoomBookingStatusYieldFX::ResetManualColors(TDbState* AState, int AHotelNumber, TSelectedDateClient& ADates)
{
    if (ADates.IsEmpty())
        return false;
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("UPDATE %1").arg(Def().TableName()));
    query.SQL().Add(QStringLiteral("SET %1 = 0").arg(Def().DayColor()));
    query.SQL().Add(QStringLiteral("WHERE %1 = %2").arg(Def().HotelNumber()).arg(AHotelNumber));
    query.SQL().Add(QStringLiteral("AND ISNULL(%1, 0) > 0").arg(Def().DayColor()));
    QStringList days;
    for (ADates.First(); !ADates.Eof(); ADates.Next())
        days << QStringLiteral("%1 = '%2'").arg(Def().DateStamp(), Day8(ADates.SelectedDate()));
    query.SQL().Add(QStringLiteral("AND ("));
    query.SQL().Add(days.join(QStringLiteral("\nOR\n")));
    query.SQL().Add(QStringLiteral(")"));
    return query.ExecSQL() > 0;
}

TRoomBookingStatusYieldFX* TRoomBookingStatusYieldFX::Shared()
{
    if (!GShared) {
        auto fx = std::make_unique<TRoomBookingStatusYieldFX>();
        fx->SetOrderBySQL(TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS
                              ? QStringLiteral("ORDER BY HotelNumber, DateStamp")
                              : QStringLiteral("ORDER BY DateStamp"));
        fx->Client()->Open();
        GShared = std::move(fx);
    }
    return GShared.get();
}

namespace RoomBookingStatusYieldFX {
void TUnitController::Initialization() { GShared.reset(); }
void TUnitController::Finalization() { GShared.reset(); }
}   // namespace RoomBookingStatusYieldFX
