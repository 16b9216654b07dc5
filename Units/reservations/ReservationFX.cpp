#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/tables/BaseReservationNotesFX.h"

using namespace ReservationSQL;

namespace {

const TReservationsDef& Def()
{
    return *VelkadoDef->Reservations();
}

// "Reservations.<column>" by the dictionary's names.
QString Qualified(const QString& AColumn)
{
    return Def().TableName() + QLatin1Char('.') + AColumn;
}

// The ordinals of the members up to ALast, rising, joined by ","; bracketed with ABrackets.
QString Ordinals(const TReservationStatusSet& ASet, TReservationStatus ALast, bool ABrackets)
{
    QStringList ordinals;
    for (int i = 0; i <= static_cast<int>(ALast); ++i)
        if (ASet.Contains(static_cast<TReservationStatus>(i)))
            ordinals << QString::number(i);
    if (ordinals.isEmpty())
        return {};
    const QString list = ordinals.join(QLatin1Char(','));
    return ABrackets ? QLatin1Char('(') + list + QLatin1Char(')') : list;
}

}   // namespace

QString StatusSetToText(const TReservationStatusSet& ASet, bool ABrackets)
{
    return Ordinals(ASet, TReservationStatus::rsNone, ABrackets);
}

QString StatusSetToTextExNone(const TReservationStatusSet& ASet, bool ABrackets)
{
    return Ordinals(ASet, TReservationStatus::rsNoShow, ABrackets);
}

QString StatusSetToInList(const TReservationStatusSet& ASet)
{
    return Ordinals(ASet, TReservationStatus::rsNone, true);
}

// --- the class

TReservationFX::TReservationFX(TObject* AOwner, TDbState* AState) : TBaseReservationsFX(AOwner, AState) {}

TReservationFX::~TReservationFX() = default;

QString TReservationFX::GetPrimaryKeyNames() const
{
    return Def().ReferenceNumber() + QLatin1Char(';') + Def().GuestNumber();
}

void TReservationFX::ClearChosenReservations()
{
    if (!FChosenReservations)
        FChosenReservations = std::make_unique<TStringList>();
    FChosenReservations->Clear();
}

void TReservationFX::AddChosenReservation(int aReferenceNumber, int aGuestNumber)
{
    if (!FChosenReservations)
        ClearChosenReservations();
    FChosenReservations->AddObject(QString::number(aReferenceNumber), TTStrings::IntToObject(aGuestNumber));
}

int TReservationFX::ChosenResCountSubRes() const
{
    int count = 0;
    if (FChosenReservations)
        for (int i = 0; i < FChosenReservations->Count(); ++i)
            if (TTStrings::ObjectToInt(FChosenReservations->Objects(i)) > 0)
                ++count;
    return count;
}

QString TReservationFX::GetNotes(int Index)
{
    if (Index < 1 || Index > 3)
        throw ERangeError(QStringLiteral("Invalid range (1-3)."));
    if (!qNotes)
        qNotes = std::make_unique<TBaseReservationNotesFX>(nullptr, State());
    const QString referenceColumn = VelkadoDef->ReservationNotes()->ReferenceNumber();
    const int reference = Properties->ReferenceNumber();
    // The reference number the notes were read for is the filter value, which an open
    // dataset keeps.
    const Variant loaded = qNotes->TableDef()->GetValues(referenceColumn);
    if (loaded.IsNull() || loaded.IsEmpty() || loaded.AsInteger() != reference) {
        qNotes->Client()->Close();
        qNotes->Close();
        qNotes->Properties->SetReferenceNumber(reference);
    }
    if (!qNotes->Client()->Active())
        qNotes->Client()->Open();
    const QList<Variant> key{Variant(Properties->GuestNumber()), Variant(Index)};
    if (!qNotes->Client()->Locate(QStringLiteral("GuestNumber;NotePage"), key, {}))
        return {};
    return qNotes->Client()->FieldByName(VelkadoDef->ReservationNotes()->Text())->AsString();
}

void TReservationFX::DecorateVoucher(QString& AWareText, TVoucherPaymentInfo AVoucherPaymentInfo)
{
    if (!Active() || AVoucherPaymentInfo != TVoucherPaymentInfo::vpiVoucher)
        return;
    const QString voucher = Properties->VOUCHER();
    if (!voucher.isEmpty())
        AWareText += QLatin1Char(' ') + voucher;
}

// --- the stay of the current row

TDateTime TReservationFX::Arrival()
{
    return StayArrival(*Properties);
}

void TReservationFX::SetArrival(TDateTime Value)
{
    SetStayArrival(*Properties, Value);
}

TDateTime TReservationFX::Departure()
{
    return StayDeparture(*Properties);
}

void TReservationFX::SetDeparture(TDateTime Value)
{
    SetStayDeparture(*Properties, Value);
}

int TReservationFX::NumberOfDays()
{
    return int(double(DateOf(Departure())) - double(DateOf(Arrival())));
}

void TReservationFX::SetNumberOfDays(int Value)
{
    const QString arrival = Properties->ArrivalDate();
    if (arrival.isEmpty())
        return;
    // The arrival date alone: the time plays no part.
    Properties->SetDepartureDate(Date8(IncDay(TString::ToDateTime(arrival), Value)));
}

TDateTime TReservationFX::Arrival2()
{
    return PeriodArrival(*Properties, 2);
}

TDateTime TReservationFX::Arrival3()
{
    return PeriodArrival(*Properties, 3);
}

TDateTime TReservationFX::Arrival4()
{
    return PeriodArrival(*Properties, 4);
}

TDateTime TReservationFX::Departure1()
{
    return PeriodDeparture(*Properties, 1);
}

TDateTime TReservationFX::Departure2()
{
    return PeriodDeparture(*Properties, 2);
}

TDateTime TReservationFX::Departure3()
{
    return PeriodDeparture(*Properties, 3);
}

// --- core selects

void TReservationFX::SelectByHotel(int aHotelNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectByHotel"),
                    QStringLiteral("SELECT ") + Qualified(Def().ReferenceNumber()) + QStringLiteral(", ") +
                        Qualified(Def().GuestNumber()));
    SelectSQL().Add(QStringLiteral("  FROM Reservations  WITH (NOLOCK) INNER JOIN"));
    SelectSQL().Add(QStringLiteral("    ReservationMain  WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.ReferenceNumber"));
    SelectSQL().Add(QStringLiteral("  WHERE (ReservationMain.HotelNumber=%1)").arg(aHotelNumber));
    SelectSQL().EndUpdate();
}

void TReservationFX::SelectByDepartureDate(TDateTime AFromDate, TDateTime AToDate)
{
    WhereSQL().Add(QStringLiteral("AND Reservations.DepartureDate BETWEEN '%1'  AND '%2'").arg(Date8(AFromDate), Date8(AToDate)));
}

void TReservationFX::SelectCount()
{
    SelectSQL().Add(this, QStringLiteral("SelectCount"),
                    QStringLiteral("SELECT COUNT(*) AS ResCount FROM Reservations") + GetTableHintSQL());
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    // Rows without an arrival are orphans of an unfinished booking.
    WhereSQL().Add(QStringLiteral("AND ISNULL(ArrivalDate, '') <> ''"));
    WhereSQL().EndUpdate();
    CreateSQL();
}

void TReservationFX::SelectLastDepartureDate(int aReferenceNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT MAX(CONVERT(datetime, %1)) FROM %2 WITH (NOLOCK)").arg(Def().DepartureDate(), Def().TableName()));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE %1 = %2").arg(Def().ReferenceNumber()).arg(aReferenceNumber));
    WhereSQL().EndUpdate();
}

void TReservationFX::SelectBySegmentNumberCSV(const QString& ASegmentNumberCSV)
{
    const QString segments = NumberList(ASegmentNumberCSV);
    if (!segments.isEmpty())
        WhereSQL().Add(QStringLiteral("AND MarketSegment IN (") + segments + QLatin1Char(')'));
}

void TReservationFX::SelectByStatusAndRoomNumber()
{
    TableDef()->PrefixAllAttr(QStringLiteral("RES"));
    // The attributes that carry the room and hotel parameters.
    const TAttribute& adults = *TableDef()->GetItem(Def().Adults());
    for (const QString& name : {QStringLiteral("RoomNo"), QStringLiteral("HotelCustomerNumber")}) {
        if (TableDef()->Exist(name) >= 0)
            continue;
        TTableDef::Convert(*TableDef()->Items(TableDef()->Add(adults, name)), TFieldType::ftInteger, 4);
    }
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectByStatusAndRoomNumber"), QStringLiteral("DECLARE @Hcn INT, @RoomNo INT, @Status INT"));
    sql.Add(QStringLiteral("SET @Hcn=:HotelCustomerNumber SET @RoomNo=:RoomNo SET @Status=:Status"));
    sql.Add(QStringLiteral("SELECT DISTINCT C.LastName AS HotelName, RES.ReferenceNumber, RES.GuestNumber"));
    sql.Add(QStringLiteral(", RA.FirstName, RA.LastName, RA.ADDRESSTYPE, Rooms.Number, C.CustomerNumber"));
    sql.Add(QStringLiteral("FROM dbo.RESERVATIONS RES") + hint);
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONADDRESSXTAB RAX") + hint +
            QStringLiteral("ON RES.ReferenceNumber = RAX.ReferenceNumber AND RES.GuestNumber = RAX.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONADDRESS RA") + hint + QStringLiteral("ON RAX.AddressNumber = RA.AddressNumber"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONROOMLINEXTAB RLX") + hint +
            QStringLiteral("ON RES.ReferenceNumber = RLX.ReferenceNumber AND RES.GuestNumber = RLX.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONROOMLINE RL") + hint + QStringLiteral("ON RLX.LineNumber = RL.LineNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ROOMS") + hint + QStringLiteral("ON RL.ROOMNUMBER=ROOMS.RoomNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMain RRM") + hint + QStringLiteral("ON RES.ReferenceNumber = RRM.ReferenceNumber"));
    sql.Add(QStringLiteral("  INNER JOIN Customer C") + hint + QStringLiteral("ON C.HotelNumber = Rooms.HotelNumber"));
    sql.Add(QStringLiteral("    AND C.CustomerTypeNumber = 7"));
    sql.Add(QStringLiteral("WHERE RES.Status = @Status AND ROOMS.Number = @RoomNo AND RA.ADDRESSTYPE = %1")
                .arg(static_cast<int>(TAddressType::atGuest)));
    sql.Add(QStringLiteral("  AND (ISNULL(@Hcn, -1) = -1 OR RRM.FkCustomerHotel = @Hcn)"));
    sql.EndUpdate();
    CreateSQL();
    // Prepared, so that the values the caller sets fill the three parameters.
    PrepareStatement();
}

// --- writes of one row and the room line's deallocation

bool TReservationFX::ChangeStatus(TDbState* aState, int aReferenceNumber, int aGuestNumber, TReservationStatus AStatus)
{
    TReservationFX fx(nullptr, aState);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.Edit();
    fx.Properties->SetStatus(static_cast<int>(AStatus));
    return fx.ExecSQL(false, true) > 0;
}

TDeallocateStatus TReservationFX::Deallocate(TDbState* aState, int aReferenceNumber, int ALineNumber, int AUserIdNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("DeallocateReservation"), aState);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    sp.ParamByName(QStringLiteral("LineNumber")).SetAsInteger(ALineNumber);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(AUserIdNumber);
    sp.ExecProc();
    const int status = sp.ParamByName(QStringLiteral("ErrorLevel")).AsInteger() + 1;
    if (status < 0 || status > static_cast<int>(TDeallocateStatus::deOccupiedFailed))
        return TDeallocateStatus::deUnknownError;
    return static_cast<TDeallocateStatus>(status);
}

// --- stay dates, credit and prices

void TReservationFX::UpdateArrivalAndDepartureDate(TDbState* aState, int aReferenceNumber, int aGuestNumber,
                                                   int MoveFromRoom, int MoveToRoom)
{
    {
        TExtStoredProc sp(nullptr, QStringLiteral("UpdateArrivalAndDeparture2"), aState);
        sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
        sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
        sp.ParamByName(QStringLiteral("UpdateMainRes")).SetAsInteger(1);
        sp.ExecProc();
    }
    if (MoveFromRoom + MoveToRoom < 1)
        return;
    // The room moved out of before the room moved into.
    TExtStoredProc rooms(nullptr, QStringLiteral("SetOutOfOrderRoomAllFutureAllRooms"), TXState::GetDefaultState());
    for (const int room : {MoveFromRoom, MoveToRoom}) {
        if (room <= 0)
            continue;
        rooms.ParamByName(QStringLiteral("TheRoomNumber")).SetAsInteger(room);
        rooms.ExecProc();
    }
}

void TReservationFX::UpdateArrivalAndDepartureDate(int aReferenceNumber, int aGuestNumber)
{
    if (HasClient() && Client()->Active())
        Client()->ApplyUpdates(-1);
    int reference = aReferenceNumber;
    int guest = aGuestNumber;
    if (reference < 1) {
        reference = Properties->ReferenceNumber();
        guest = Properties->GuestNumber();
    }
    UpdateArrivalAndDepartureDate(State(), reference, guest, 0, 0);
}

void TReservationFX::UpdateArrivalAndDepartureGroup(int aReferenceNumber)
{
    if (HasClient() && Client()->Active())
        Client()->ApplyUpdates(-1);
    // The object follows the state of the instance that calls it.
    TExtStoredProc& sp = CachedProcedure(QStringLiteral("UpdateArrivalAndDepartureGroup"), State());
    sp.ParamByName(QStringLiteral("ReferenceNumber"))
        .SetAsInteger(aReferenceNumber < 1 ? Properties->ReferenceNumber() : aReferenceNumber);
    sp.ExecProc();
}

bool TReservationFX::UpdateCreditMax(TDbState* aState, int aReferenceNumber, int aGuestNumber, double ACreditMax)
{
    TReservationFX fx(nullptr, aState);
    fx.Properties->SetReferenceNumber(aReferenceNumber);
    fx.Properties->SetGuestNumber(aGuestNumber);
    fx.Edit();
    fx.Properties->SetCREDITMAX(Currency(ACreditMax));
    fx.ExecSQL(false, true);
    return true;
}

void TReservationFX::RecalculateAndUpdatePriceForReservation(int aReferenceNumber, int aGuestNumber)
{
    Execute(State(), QStringLiteral("/*TReservationFX.RecalculateAndUpdatePriceForReservation*/EXEC RecalculatePriceForReservation %1,%2")
                         .arg(aReferenceNumber)
                         .arg(aGuestNumber));
}

// --- the unit

namespace ReservationFX {

void TUnitController::Initialization()
{
    FreeCachedProcedures();
}

void TUnitController::Finalization()
{
    FreeCachedProcedures();
}

}   // namespace ReservationFX
