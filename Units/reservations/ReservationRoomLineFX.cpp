#include "Units/reservations/ReservationRoomLineFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"

#include <array>
#include <memory>

using namespace ReservationSQL;

namespace {

std::unique_ptr<TExtStoredProc> GProductPricesDay;

const TReservationRoomlineDef& Def()
{
    return *VelkadoDef->ReservationRoomline();
}

// The first column of the first row of a plain query on the default state.
TField* FirstField(TExtSQLQuery& AQuery, const QString& AMethodText, const QString& ASQL)
{
    AQuery.SQL().Add(QStringLiteral("/*") + AQuery.ClassName() + AMethodText + ASQL);
    AQuery.Open();
    return AQuery.IsEmpty() ? nullptr : AQuery.Fields(0);
}

// The lines of a reservation, as the plain queries name them.
QString LinesOfReservation(int AReferenceNumber)
{
    return QStringLiteral("WHERE LineNumber IN (SELECT DISTINCT LineNumber FROM ReservationRoomLineXTab  WITH (NOLOCK) WHERE "
                          "ReferenceNumber = %1)")
        .arg(AReferenceNumber);
}

// An update of one statement on AState that reports failure as false.
bool ExecuteQuietly(TDbState* AState, const QString& ASQL)
{
    try {
        Execute(AState, ASQL);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- the day price

// What one row of a day-price select holds of a stay, read by the column names that room
// lines and guest rows share.
struct TPricedStay {
    TDateTime Start;        // the date of ArrivalDate
    TDateTime Departure;    // the date of DepartureDate
    std::array<int, 3> Days{};          // Day2, Day3, Day4
    std::array<int, 4> Products{};      // ProductNumber, ProductNumber2 .. 4
    std::array<bool, 4> Overwritten{};  // PriceOverwritten, PriceOverwritten2 .. 4
    std::array<Currency, 4> HandSet{};  // Price, FirstPrice2 .. 4
    int RoomType = 0;
    std::array<int, 3> Pax{};           // adults, first and second children
};

int IntegerOf(TDataSet& ADataSet, const QString& AField)
{
    const TField* f = ADataSet.FieldByName(AField);
    return f->IsNull() ? 0 : f->AsInteger();
}

TPricedStay ReadStay(TDataSet& ADataSet, const std::array<QString, 3>& APaxColumns, TPersonTypeSet APersonTypeSet)
{
    TPricedStay stay;
    stay.Start = TString::ToDateTime(ADataSet.FieldByName(QStringLiteral("ArrivalDate"))->AsString());
    stay.Departure = TString::ToDateTime(ADataSet.FieldByName(QStringLiteral("DepartureDate"))->AsString());
    for (int n = 0; n < 3; ++n)
        stay.Days[n] = IntegerOf(ADataSet, QStringLiteral("Day%1").arg(n + 2));
    for (int n = 0; n < 4; ++n) {
        const QString suffix = n == 0 ? QString() : QString::number(n + 1);
        stay.Products[n] = IntegerOf(ADataSet, QStringLiteral("ProductNumber") + suffix);
        stay.Overwritten[n] = ADataSet.FieldByName(QStringLiteral("PriceOverwritten") + suffix)->AsBoolean();
        const TField* price = ADataSet.FieldByName(n == 0 ? QStringLiteral("Price") : QStringLiteral("FirstPrice") + suffix);
        stay.HandSet[n] = price->IsNull() ? Currency() : price->AsCurrency();
    }
    stay.RoomType = IntegerOf(ADataSet, QStringLiteral("BookedTypeNumber"));
    const TPersonType types[] = {TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2};
    for (int n = 0; n < 3; ++n)
        stay.Pax[n] = APersonTypeSet.Contains(types[n]) ? IntegerOf(ADataSet, APaxColumns[n]) : 0;
    return stay;
}

// The period of ADate (0 to 3) and its first and last day.
int PeriodOf(const TPricedStay& AStay, TDateTime ADate, TDateTime& AFrom, TDateTime& ATo)
{
    const double s = double(AStay.Start);
    const double date = double(ADate);
    const int day2 = AStay.Days[0], day3 = AStay.Days[1], day4 = AStay.Days[2];
    auto startOf = [s](int ADay) { return TDateTime(s + ADay - 1); };
    if (day2 + day3 + day4 < 1) {
        AFrom = AStay.Start;
        ATo = AStay.Departure;
        return 0;
    }
    if (day2 > 0 && date < double(startOf(day2))) {
        AFrom = AStay.Start;
        ATo = startOf(day2);
        return 0;
    }
    if (date >= double(startOf(day2)) && !(day3 != 0 && date >= double(startOf(day3)))) {
        AFrom = startOf(day2);
        ATo = day3 == 0 ? AStay.Departure : startOf(day3);
        return 1;
    }
    if (date >= double(startOf(day3)) && !(day4 != 0 && date >= double(startOf(day4)))) {
        AFrom = startOf(day3);
        ATo = day4 == 0 ? AStay.Departure : startOf(day4);
        return 2;
    }
    AFrom = startOf(day4);
    ATo = AStay.Departure;
    return 3;
}

// The database's price of one day of a period.
Currency DatabaseDayPrice(TDateTime AFrom, TDateTime ATo, int ANumberOfRooms, int AProduct, const TPricedStay& AStay,
                          TDateTime ADate)
{
    if (!GProductPricesDay)
        GProductPricesDay = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("ProductPricesDay"),
                                                             TXState::GetDefaultState(), true);
    TExtStoredProc& sp = *GProductPricesDay;
    sp.ParamByName(QStringLiteral("ArrivalDate")).SetAsSQLTimeStamp(AFrom);
    sp.ParamByName(QStringLiteral("DepartureDate")).SetAsSQLTimeStamp(ATo);
    sp.ParamByName(QStringLiteral("NumberOfRooms")).SetAsInteger(ANumberOfRooms);
    sp.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(AProduct);
    sp.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(AStay.Pax[0]);
    sp.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(AStay.Pax[1]);
    sp.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(AStay.Pax[2]);
    sp.ParamByName(QStringLiteral("PriceDate")).SetAsSQLTimeStamp(ADate);
    sp.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(AStay.RoomType);
    sp.ParamByName(QStringLiteral("AGetPackage")).SetAsBoolean(false);
    sp.ExecProc();
    const Currency price = GetParamAsCurrency(sp.ParamByName(QStringLiteral("Addon"))) +
                           GetParamAsCurrency(sp.ParamByName(QStringLiteral("CalcPriceDay")));
    sp.Close();
    return price;
}

// Every row of the open select adds its part; AHandSetRooms multiplies a hand-set price.
Currency DayPriceOfRows(TDataSet& ARows, const std::array<QString, 3>& APaxColumns, TDateTime ADate, int ANumberOfRooms,
                        int AHandSetRooms, TPersonTypeSet APersonTypeSet, int& AProductNumber)
{
    Currency total;
    for (ARows.First(); !ARows.Eof(); ARows.Next()) {
        const TPricedStay stay = ReadStay(ARows, APaxColumns, APersonTypeSet);
        TDateTime from, to;
        const int period = PeriodOf(stay, ADate, from, to);
        AProductNumber = stay.Products[period];
        if (stay.Overwritten[period])
            total += stay.HandSet[period] * AHandSetRooms;
        else if (double(from) <= double(ADate) && double(ADate) <= double(to))
            total += DatabaseDayPrice(from, to, ANumberOfRooms, AProductNumber, stay, ADate);
    }
    return total;
}

}   // namespace

// --- the line's period

TDateTime TReservationRoomLineFX::Arrival()
{
    return StayArrival(*Properties);
}

void TReservationRoomLineFX::SetArrival(TDateTime Value)
{
    SetStayArrival(*Properties, Value);
}

TDateTime TReservationRoomLineFX::Departure()
{
    return StayDeparture(*Properties);
}

void TReservationRoomLineFX::SetDeparture(TDateTime Value)
{
    SetStayDeparture(*Properties, Value);
}

TDateTime TReservationRoomLineFX::Departure1()
{
    return PeriodDeparture(*Properties, 1);
}

TDateTime TReservationRoomLineFX::Arrival2()
{
    return PeriodArrival(*Properties, 2);
}

TDateTime TReservationRoomLineFX::Departure2()
{
    return PeriodDeparture(*Properties, 2);
}

TDateTime TReservationRoomLineFX::Arrival3()
{
    return PeriodArrival(*Properties, 3);
}

TDateTime TReservationRoomLineFX::Departure3()
{
    return PeriodDeparture(*Properties, 3);
}

TDateTime TReservationRoomLineFX::Arrival4()
{
    return PeriodArrival(*Properties, 4);
}

// --- selects

void TReservationRoomLineFX::SelectFromRoomLineAndLinks(const QString& AMethod)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smAuto});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*%1.%2*/SELECT rl.*, rlx.ReferenceNumber, rlx.GuestNumber FROM ReservationRoomLine rl %3 ")
                        .arg(ClassName(), AMethod, GetTableHintSQL()));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) ON rl.LineNumber = rlx.Linenumber "));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineFX::SelectFromReservationNumber(int AReferenceNumber, int AGuestNumber)
{
    SelectFromRoomLineAndLinks(QStringLiteral("SelectFromReservationNumber"));
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE ReferenceNumber=%1").arg(AReferenceNumber));
    if (AGuestNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND GuestNumber=%1").arg(AGuestNumber));
    WhereSQL().EndUpdate();
}

void TReservationRoomLineFX::SelectFromReservationRoomLineNumber(int AReferenceRoomLineNumber)
{
    SelectFromRoomLineAndLinks(QStringLiteral("SelectFromReservationRoomLineNumber"));
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE rlx.LineNumber=%1").arg(AReferenceRoomLineNumber));
    WhereSQL().EndUpdate();
}

void TReservationRoomLineFX::SelectFromReservationNumberNew(int AReferenceNumber, int AGuestNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TReservationRoomLineFX.SelectFromReservationNumberNew*/SELECT "
                                   "ReservationRoomLine.BookedTypeNumber, Reservations.* FROM Reservations WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.ReferenceNumber = "
                                   "Reservations.ReferenceNumber AND ReservationRoomLineXtab.GuestNumber = Reservations.GuestNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = "
                                   "ReservationRoomLineXtab.LineNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND Reservations.ReferenceNumber = %1").arg(AReferenceNumber));
    if (AGuestNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND Reservations.GuestNumber = %1").arg(AGuestNumber));
}

void TReservationRoomLineFX::SelectBySearchHotelNumber(int ASearchHotelNumber)
{
    if (ASearchHotelNumber < 0)
        return;
    const TRoomTypesDef& roomTypes = *VelkadoDef->RoomTypes();
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 ON %2 = %3")
                        .arg(roomTypes.TableName(), Def().BookedTypeNumber(), roomTypes.RoomTypeNumber()));
    WhereSQL().Add(QStringLiteral("AND %1 = %2").arg(roomTypes.HotelNumber()).arg(ASearchHotelNumber));
}

void TReservationRoomLineFX::SelectHotelNumbersFromReservationNumber(int AReferenceNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT HotelNumber FROM ReservationRoomLine WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ReservationRoomLine.BookedTypeNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.LineNumber = "
                                   "ReservationRoomLine.LineNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ReservationRoomLineXtab.ReferenceNumber = %1").arg(AReferenceNumber));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineFX::GetInhouseReservations(int ALineNumber)
{
    const TReservationRoomLineXTabDef& links = *VelkadoDef->ReservationRoomLineXTab();
    const TReservationsDef& reservations = *VelkadoDef->Reservations();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM %1 rl (NOLOCK)").arg(Def().TableName()));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 rlx ON rl.%2 = rlx.%3 AND rlx.%3 = %4")
                        .arg(links.TableName(), Def().LINENUMBER(), links.LINENUMBER())
                        .arg(ALineNumber));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 r on rlx.%2 = r.%3 and rlx.%4 = r.%5 and r.%6 = 5")
                        .arg(reservations.TableName(), links.ReferenceNumber(), reservations.ReferenceNumber(),
                             links.GuestNumber(), reservations.GuestNumber(), reservations.Status()));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineFX::SelectMinimumArrivalDate(int AHotelNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Convert(DATE, min(ArrivalDate), 112) FROM ReservationRoomLine rl (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RoomTypes rt (NOLOCK) ON rt.RoomTypeNumber = rl.BookedTypeNumber AND rt.HotelNumber = %1")
                        .arg(AHotelNumber));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineFX::SelectLineColumn(const QString& AColumn, int AReferenceNumber, int AGuestNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT %1 FROM ReservationRoomLine rl (NOLOCK)").arg(AColumn));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomlineXTAB rlx (NOLOCK) ON rlx.LineNumber = rl.LineNumber "
                                   "AND rlx.ReferenceNumber = %1 AND rlx.GuestNumber = %2")
                        .arg(AReferenceNumber)
                        .arg(AGuestNumber));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineFX::SelectProductNumber(int AReferenceNumber, int AGuestNumber)
{
    SelectLineColumn(QStringLiteral("ProductNumber"), AReferenceNumber, AGuestNumber);
}

void TReservationRoomLineFX::SelectRoomNumber(int AReferenceNumber, int AGuestNumber)
{
    SelectLineColumn(QStringLiteral("RoomNumber"), AReferenceNumber, AGuestNumber);
}

void TReservationRoomLineFX::SelectRoomTypeNumber(int AReferenceNumber, int AGuestNumber)
{
    SelectLineColumn(QStringLiteral("BookedTypeNumber"), AReferenceNumber, AGuestNumber);
}

// --- questions and updates

bool TReservationRoomLineFX::Exists(TDbState* AState, int ALineNumber)
{
    TReservationRoomLineFX fx(nullptr, AState);
    fx.Properties->SetLINENUMBER(ALineNumber);
    fx.Client()->Open();
    return !fx.Client()->IsEmpty();
}

void TReservationRoomLineFX::FindExistingArrivalAndDeparture(int ALineNumber, TDateTime& AArrival, TDateTime& ADeparture)
{
    TReservationRoomLineFX fx;
    fx.Properties->SetLINENUMBER(ALineNumber);
    fx.Open();
    if (fx.IsEmpty())
        return;
    AArrival = fx.Arrival();
    ADeparture = fx.Departure();
}

namespace {

// The first column of the first row that a select of a guest row's line gives; 0 when none.
int LineColumn(void (TReservationRoomLineFX::*ASelect)(int, int), int AReferenceNumber, int AGuestNumber)
{
    TReservationRoomLineFX fx;
    (fx.*ASelect)(AReferenceNumber, AGuestNumber);
    fx.Open();
    return fx.IsEmpty() || fx.Fields(0)->IsNull() ? 0 : fx.Fields(0)->AsInteger();
}

}   // namespace

int TReservationRoomLineFX::GetProductNumber(int AReferenceNumber, int AGuestNumber)
{
    return LineColumn(&TReservationRoomLineFX::SelectProductNumber, AReferenceNumber, AGuestNumber);
}

int TReservationRoomLineFX::GetRoomNumber(int AReferenceNumber, int AGuestNumber)
{
    return LineColumn(&TReservationRoomLineFX::SelectRoomNumber, AReferenceNumber, AGuestNumber);
}

int TReservationRoomLineFX::GetRoomTypeNumber(int AReferenceNumber, int AGuestNumber)
{
    return LineColumn(&TReservationRoomLineFX::SelectRoomTypeNumber, AReferenceNumber, AGuestNumber);
}

int TReservationRoomLineFX::GetKeySystemFromRoom(int aReferenceNumber, int aGuestNumber)
{
    return FirstInteger(nullptr,
                        QStringLiteral("SELECT FK_KeySystemID FROM RESERVATIONROOMLINEXTAB rlx (NOLOCK)\n"
                                       "  INNER JOIN RESERVATIONROOMLINE rl (NOLOCK) ON rl.LINENUMBER = rlx.LINENUMBER "
                                       "AND rlx.ReferenceNumber = %1 AND rlx.GuestNumber = %2\n"
                                       "  INNER JOIN ROOMS ro (NOLOCK) ON ro.RoomNumber = rl.RoomNumber")
                            .arg(aReferenceNumber)
                            .arg(aGuestNumber),
                        0);
}

TDateTime TReservationRoomLineFX::GetMinimumArrivalDate(int AHotelNumber)
{
    TReservationRoomLineFX fx;
    fx.SelectMinimumArrivalDate(AHotelNumber);
    TBasicClient* client = fx.Client();
    client->Open();
    if (client->IsEmpty() || client->Fields(0)->IsNull())
        return TDateTime(0.0);
    return client->Fields(0)->AsDateTime();
}

QString TReservationRoomLineFX::GetHotelNumbersForReferenceNumber(TDbState* AState, int AReferenceNumber)
{
    TReservationRoomLineFX fx(nullptr, AState);
    fx.SelectHotelNumbersFromReservationNumber(AReferenceNumber);
    fx.Open();
    QStringList hotels;
    for (fx.First(); !fx.Eof(); fx.Next())
        hotels << fx.Fields(0)->AsString();
    return hotels.join(QLatin1Char(','));
}

bool TReservationRoomLineFX::IsRoomlineInhouse(int ALineNumber)
{
    TReservationRoomLineFX fx;
    fx.GetInhouseReservations(ALineNumber);
    fx.Client()->Open();
    return !fx.Client()->IsEmpty();
}

int TReservationRoomLineFX::GetCount(int AReferenceNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    const TField* count = FirstField(query, QStringLiteral(".GetCount*/SELECT COUNT(*) FROM "),
                                     QStringLiteral("ReservationRoomline WITH (NOLOCK) ") + LinesOfReservation(AReferenceNumber));
    return count ? count->AsInteger() : 0;
}

int TReservationRoomLineFX::GetNumberOfRooms(int AReferenceNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    const TField* rooms = FirstField(query, QStringLiteral(".GetNumberOfRooms*/SELECT SUM(NumberOfRooms) FROM "),
                                     QStringLiteral("ReservationRoomline WITH (NOLOCK) ") + LinesOfReservation(AReferenceNumber));
    return rooms && !rooms->IsNull() ? rooms->AsInteger() : 0;
}

QString TReservationRoomLineFX::GetFirstRoomNumber(int AReferenceNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    const TField* room = FirstField(
        query, QStringLiteral(".GetFirstRoomNumber*/SELECT  Rooms.Number FROM ReservationRoomLine WITH (NOLOCK)"),
        QStringLiteral(" INNER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = ReservationRoomLine.RoomNumber ") +
            LinesOfReservation(AReferenceNumber) + QStringLiteral(" AND ScreenLine = 1"));
    return room && !room->IsNull() ? room->AsString() : QString();
}

bool TReservationRoomLineFX::ToggleAllocationLocked(TDbState* AState, int ALineNumber)
{
    return ExecuteQuietly(
        AState, QStringLiteral("UPDATE ReservationRoomLine SET AllocationLocked = AllocationLocked ^ 1 WHERE LineNumber = %1").arg(ALineNumber));
}

bool TReservationRoomLineFX::SetAllocationLocked(TDbState* AState, int ALineNumber, bool Value)
{
    return ExecuteQuietly(AState, QStringLiteral("UPDATE ReservationRoomLine SET AllocationLocked = %1 WHERE LineNumber = %2")
                                      .arg(Value ? 1 : 0)
                                      .arg(ALineNumber));
}

bool TReservationRoomLineFX::UpdateKeyPinCode(TDbState* AState, int ALineNumber, const QString& AKeyPinCode)
{
    try {
        TReservationRoomLineFX fx(nullptr, AState);
        fx.Properties->SetLINENUMBER(ALineNumber);
        fx.Edit();
        fx.Properties->SetKeyPinCode(AKeyPinCode);
        fx.ExecSQL();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TReservationRoomLineFX::ModifyArrivalTime(TDbState* AXState, int ALineNumber, TDateTime NewArrivalTime)
{
    TReservationRoomLineFX fx(nullptr, AXState);
    fx.Properties->SetLINENUMBER(ALineNumber);
    fx.Edit();
    fx.Properties->SetArrivalTime(FormatDateTime(QStringLiteral("hh:nn"), NewArrivalTime));
    fx.ExecSQL();
}

Currency TReservationRoomLineFX::GetProductDayPriceFromReservation(int AReservationRoomLineNumber, TDateTime ADate,
                                                                   int ANumberOfRooms, TPersonTypeSet APersonTypeSet,
                                                                   int& AProductNumber)
{
    TReservationRoomLineFX lines;
    lines.SelectFromReservationRoomLineNumber(AReservationRoomLineNumber);
    lines.Open();
    return DayPriceOfRows(lines, {QStringLiteral("Adults"), QStringLiteral("Children1"), QStringLiteral("Children2")}, ADate,
                          ANumberOfRooms, ANumberOfRooms, APersonTypeSet, AProductNumber);
}

Currency TReservationRoomLineFX::GetProductDayPriceFromReservation(int AReferenceNumber, int AGuestNumber, TDateTime ADate,
                                                                   int ANumberOfRooms, TPersonTypeSet APersonTypeSet,
                                                                   int& AProductNumber)
{
    TReservationRoomLineFX rows;
    rows.SelectFromReservationNumberNew(AReferenceNumber, AGuestNumber == 0 ? -1 : AGuestNumber);
    rows.Open();
    const std::array<QString, 3> pax =
        AGuestNumber != 0
            ? std::array<QString, 3>{QStringLiteral("PaysAdults"), QStringLiteral("PaysChildren1"), QStringLiteral("PaysChildren2")}
            : std::array<QString, 3>{QStringLiteral("Adults"), QStringLiteral("Children1"), QStringLiteral("Children2")};
    return DayPriceOfRows(rows, pax, ADate, ANumberOfRooms, 1, APersonTypeSet, AProductNumber);
}

namespace ReservationRoomLineFX {

void TUnitController::Initialization()
{
    GProductPricesDay.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<TExtStoredProc> freed = std::move(GProductPricesDay);
    freed.reset();
}

}   // namespace ReservationRoomLineFX
