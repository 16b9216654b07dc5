// Editing the loaded reservation through the manager: room type, departure, persons,
// product, allotment and payment method of a room line, guest row or head, each priced again
// where the price depends on it and marking the allotment as touched; and the reads of the
// loaded rows in the same terms.
#include "Units/reservationmanager/ReservationMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservationmanager/ReservationMXRows.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"
#include "Units/reservations/RoomTypeFX.h"

#include <cmath>
#include <functional>

using namespace ReservationMXRows;

namespace {

constexpr int MinutesPerDay = 24 * 60;
const QString RoomLineSuffix = QStringLiteral("1");
const QString GuestRowSuffix = QStringLiteral("2");

// The period that a product column names: 1 for ProductNumber (and for no name: the
// table's own column), 2 to 4 for ProductNumber2 to ProductNumber4, 0 for any other name.
int PeriodOfColumn(const QString& AFieldName)
{
    if (AFieldName.isEmpty())
        return 1;
    for (int k = 1; k <= 4; ++k)
        if (AFieldName.compare(ProductColumn(k), Qt::CaseInsensitive) == 0)
            return k;
    return 0;
}

int Minutes(TDateTime ATime)
{
    return int(std::lround(double(TimeOf(ATime)) * MinutesPerDay)) % MinutesPerDay;
}

QString ToTheMinute(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("yyyymmddhhnn"), AValue);
}

// Sets an integer column of the current row, or clears it for a value below 1, and posts it,
// when that changes the column; whether it did.
bool SetOrClear(TDataSet& ARow, const QString& AColumn, int AValue)
{
    TField& field = *ARow.FieldByName(AColumn);
    if (field.AsInteger() == std::max(0, AValue))
        return false;
    ARow.Edit();
    if (AValue < 1)
        field.Clear();
    else
        field.SetAsInteger(AValue);
    ARow.Post();
    return true;
}

// Makes AChange on the current row in edit state and posts it. A change that raises (its price
// cannot be worked out) is undone: left in edit state, the half-made change would be posted,
// unpriced, by the next move to another row.
void ChangeRow(TDataSet& ARows, const std::function<void()>& AChange)
{
    const bool editing = ARows.State() == TDataSetState::dsEdit || ARows.State() == TDataSetState::dsInsert;
    ARows.Edit();
    try {
        AChange();
    } catch (...) {
        if (!editing)
            ARows.Cancel();
        throw;
    }
    ARows.Post();
}

}   // namespace

TExtQuery* TReservationMX::LevelRows(int aGuestNumber) const
{
    if (aGuestNumber < 0)
        return nullptr;
    if (aGuestNumber == 0)
        return FReservationRoomLine;
    return FReservation;
}

bool TReservationMX::LocateLevelRow(int ARecordNumber, int aGuestNumber, const QString& AOperation)
{
    return aGuestNumber >= 0 &&
           LocateRecNo(LevelRows(aGuestNumber), ARecordNumber,
                       ClassName() + QLatin1Char('.') + AOperation + (aGuestNumber == 0 ? RoomLineSuffix : GuestRowSuffix));
}

bool TReservationMX::LocateGuestRowOfLine()
{
    if (!Loaded(FReservationRoomLine) || !Loaded(FReservationRoomLineXTab) || !Loaded(FReservation))
        return false;
    if (!FReservationRoomLineXTab->Client()->Locate(QStringLiteral("LINENUMBER"),
                                                    Variant(FReservationRoomLine->Properties->LINENUMBER())))
        return false;
    auto& link = *FReservationRoomLineXTab->Properties;
    return FReservation->Client()->Locate(QStringLiteral("ReferenceNumber;GuestNumber"),
                                          QList<Variant>{Variant(link.ReferenceNumber()), Variant(link.GuestNumber())});
}

void TReservationMX::RecalculateEditedRow(int aGuestNumber)
{
    if (aGuestNumber == 0) {
        LocateGuestRowOfLine();
        RecalculatePriceRL(FReservationRoomLine, FReservationRoomLineXTab, FReservation, FReservationAddress);
        return;
    }
    // The guest row is priced on the booked type of its own room line.
    auto& row = *FReservation->Properties;
    if (Loaded(FReservationRoomLineXTab) && Loaded(FReservationRoomLine) &&
        FReservationRoomLineXTab->ReservationFind(row.ReferenceNumber(), row.GuestNumber()))
        FReservationRoomLine->Client()->Locate(QStringLiteral("LINENUMBER"),
                                               Variant(FReservationRoomLineXTab->Properties->LINENUMBER()));
    RecalculatePriceRES(FReservation, FReservationRoomLineXTab, FReservationAddress, FReservationRoomLine);
}

bool TReservationMX::SetBookedTypeNumber(int ARecordNumber, int ARoomTypeNumber, bool ARecalcPrice)
{
    if (ARoomTypeNumber <= 0 ||
        !LocateRecNo(FReservationRoomLine, ARecordNumber, ClassName() + QStringLiteral(".SetBookedTypeNumber")) ||
        FReservationRoomLine->Properties->BookedTypeNumber() == ARoomTypeNumber)
        return false;
    ChangeRow(*FReservationRoomLine->Client(), [&] {
        FReservationRoomLine->Properties->SetBookedTypeNumber(ARoomTypeNumber);
        if (ARecalcPrice && LocateGuestRowOfLine())
            RecalculatePriceRL(FReservationRoomLine, FReservationRoomLineXTab, FReservation, FReservationAddress);
    });
    FModifyAllotment = true;
    return true;
}

int TReservationMX::MapRoomType(int ARecordNumber, bool ARecalcPrice)
{
    if (!Loaded(FReservationMain) || !Loaded(FReservation) ||
        !LocateRecNo(FReservationRoomLine, ARecordNumber, ClassName() + QStringLiteral(".MapRoomType")))
        return 0;
    const int roomType = TRoomTypeFX::MapViaChainRoomType(FReservationRoomLine->Properties->BookedTypeNumber(),
                                                          FReservationMain->Properties->HOTELNUMBER());
    SetBookedTypeNumber(ARecordNumber, roomType, ARecalcPrice);
    return roomType;
}

bool TReservationMX::SetDepartureDate(int ARecordNumber, int aGuestNumber, TDateTime ADeparture)
{
    if (!LocateLevelRow(ARecordNumber, aGuestNumber, QStringLiteral("SetDeparture")))
        return false;
    const bool line = aGuestNumber == 0;
    const TDateTime arrival = line ? FReservationRoomLine->Arrival() : FReservation->Arrival();
    const TDateTime departure = line ? FReservationRoomLine->Departure() : FReservation->Departure();
    if (ToTheMinute(ADeparture) == ToTheMinute(departure))
        return true;
    TDateTime value = ADeparture;
    // A departure no later in its day than the arrival's time leaves a minute after that time.
    if (Minutes(ADeparture) <= Minutes(arrival))
        value = TDateTime(double(DateOf(ADeparture)) + double(Minutes(arrival) + 1) / MinutesPerDay);
    ChangeRow(*LevelRows(aGuestNumber)->Client(), [&] {
        if (line)
            FReservationRoomLine->SetDeparture(value);
        else
            FReservation->SetDeparture(value);
        RecalculateEditedRow(aGuestNumber);
    });
    FModifyAllotment = true;
    return true;
}

bool TReservationMX::SetAdults(int ARecordNumber, int aGuestNumber, int AAdults)
{
    if (!LocateLevelRow(ARecordNumber, aGuestNumber, QStringLiteral("SetAdults")))
        return false;
    TBasicClient& rows = *LevelRows(aGuestNumber)->Client();
    TField& adults = *rows.FieldByName(QStringLiteral("Adults"));
    if (adults.AsInteger() != AAdults) {
        ChangeRow(rows, [&] {
            adults.SetAsInteger(AAdults);
            RecalculateEditedRow(aGuestNumber);
        });
        FModifyAllotment = true;
    }
    return true;
}

bool TReservationMX::SetPaxOnAdults(int ARecordNumber, int aGuestNumber, int AAdults)
{
    if (!LocateLevelRow(ARecordNumber, aGuestNumber, QStringLiteral("SetAdults")))
        return false;
    TBasicClient& rows = *LevelRows(aGuestNumber)->Client();
    if (aGuestNumber > 0 && rows.FieldByName(QStringLiteral("Adults"))->AsInteger() == AAdults)
        return true;
    ChangeRow(rows, [&] {
        rows.FieldByName(QStringLiteral("Adults"))->SetAsInteger(AAdults);
        rows.FieldByName(QStringLiteral("Children1"))->SetAsInteger(0);
        rows.FieldByName(QStringLiteral("Children2"))->SetAsInteger(0);
        RecalculateEditedRow(aGuestNumber);
    });
    FModifyAllotment = true;
    return true;
}

bool TReservationMX::SetProductNumber(int ARecordNumber, int aGuestNumber, int AProductNumber, const QString& AFieldName)
{
    if (!LocateLevelRow(ARecordNumber, aGuestNumber, QStringLiteral("SetProductNumber")))
        return false;
    TProductCoreFX& products = *TProductCoreFX::Shared();
    if (AProductNumber > 0 && !products.FindNumber(AProductNumber))
        throw Exception(ClassName() + QStringLiteral(".SetProductNumber.SetValue: ProductNumber %1 not found in "
                                                     "TProductFX.Shared!")
                                          .arg(AProductNumber));
    const int period = std::max(1, PeriodOfColumn(AFieldName));
    TBasicClient& rows = *LevelRows(aGuestNumber)->Client();
    TField& product = *rows.FieldByName(ProductColumn(period));
    ChangeRow(rows, [&] {
        if (product.AsInteger() != AProductNumber) {
            if (AProductNumber < 1) {
                product.Clear();
            } else {
                TField& overwritten = *rows.FieldByName(OverwrittenColumn(period));
                if (!products.Properties->PriceOverWrite() && overwritten.AsBoolean())
                    overwritten.SetAsBoolean(false);
                product.SetAsInteger(AProductNumber);
            }
        }
        RecalculateEditedRow(aGuestNumber);
    });
    return true;
}

bool TReservationMX::SetAllotmentNumber(int ARecordNumber, int AAllotmentNumber)
{
    if (!LocateRecNo(FReservationMain, ARecordNumber, ClassName() + QStringLiteral(".SetAllotmentNumber")))
        return false;
    if (SetOrClear(*FReservationMain->Client(), QStringLiteral("AllotmentNumber"), AAllotmentNumber))
        FModifyAllotment = true;
    return true;
}

bool TReservationMX::SetMethodOfPayment(int ARecordNumber, int AWareNumber)
{
    if (!LocateRecNo(FReservation, ARecordNumber, ClassName() + QStringLiteral(".SetMethodOfPayment")))
        return false;
    SetOrClear(*FReservation->Client(), QStringLiteral("METHODOFPAYMENT"), AWareNumber);
    return true;
}

int TReservationMX::GetGuestNumber(int ARecordNumber)
{
    return LocateRecNo(FReservation, ARecordNumber, ClassName() + QStringLiteral(".GetGuestNumber"))
               ? FReservation->Properties->GuestNumber()
               : 0;
}

int TReservationMX::GetRoomTypeNumberFromRL(int ARecordNumber)
{
    return LocateRecNo(FReservationRoomLine, ARecordNumber, ClassName() + QStringLiteral(".GetRoomTypeNumberFromRL"))
               ? FReservationRoomLine->Properties->BookedTypeNumber()
               : 0;
}

int TReservationMX::GetPAXFromRL(int ARecordNumber)
{
    if (!LocateRecNo(FReservationRoomLine, ARecordNumber, ClassName() + QStringLiteral(".GetPAXFromRL")))
        return 0;
    const auto& line = *FReservationRoomLine->Properties;
    return line.Adults() + line.Children1() + line.Children2();
}

int TReservationMX::GetProductNumber(int ARecordNumber, int aGuestNumber, const QString& AFieldName)
{
    if (!LocateLevelRow(ARecordNumber, aGuestNumber, QStringLiteral("GetProductNumber")))
        return 0;
    return LevelRows(aGuestNumber)->Client()->FieldByName(ProductColumn(std::max(1, PeriodOfColumn(AFieldName))))->AsInteger();
}

bool TReservationMX::GetArrivalAndDeparture(int aGuestNumber, TDateTime& Arrival, TDateTime& Departure,
                                            const QString& AFieldName)
{
    Arrival = Departure = TDateTime();
    TExtQuery* rows = LevelRows(aGuestNumber);
    if (!Loaded(rows) || rows->Client()->IsEmpty())
        return false;
    const bool line = aGuestNumber == 0;
    const TDateTime arrival = line ? FReservationRoomLine->Arrival() : FReservation->Arrival();
    const TDateTime departure = line ? FReservationRoomLine->Departure() : FReservation->Departure();
    TDataSet& row = *rows->Client();
    // Period k runs from the start of day Dayk to that of the next period named, else to the
    // departure.
    const auto day = [&](int k) { return row.FieldByName(DayColumn(k))->AsInteger(); };
    const auto startOf = [&](int k) { return TDateTime(double(arrival) + day(k) - 1); };
    const auto endOf = [&](int k) { return k <= 4 && day(k) != 0 ? startOf(k) : departure; };
    const int period = AFieldName.isEmpty() ? 0 : PeriodOfColumn(AFieldName);
    Arrival = period <= 1 ? arrival : startOf(period);
    Departure = period == 0 ? departure : endOf(period + 1);
    return true;
}

bool TReservationMX::GetArrivalAndDeparture(int ARecordNumber, int aGuestNumber, TDateTime& Arrival,
                                            TDateTime& Departure, const QString& AFieldName)
{
    Arrival = Departure = TDateTime();
    if (!LocateLevelRow(ARecordNumber, aGuestNumber, QStringLiteral("GetArrival")))
        return false;
    return GetArrivalAndDeparture(aGuestNumber, Arrival, Departure, AFieldName);
}

bool TReservationMX::GetSegmentAndPointOfSale(int aReferenceNumber, int aGuestNumber, int& SegmentNumber,
                                              int& PointOfSaleNumber)
{
    SegmentNumber = PointOfSaleNumber = 0;
    if (!Loaded(FReservation) ||
        !FReservation->Client()->Locate(QStringLiteral("ReferenceNumber;GuestNumber"),
                                        QList<Variant>{Variant(aReferenceNumber), Variant(aGuestNumber)}))
        return false;
    SegmentNumber = FReservation->Properties->MARKETSEGMENT();
    PointOfSaleNumber = FReservation->Properties->POINTOFSALE();
    return true;
}
