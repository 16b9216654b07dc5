#include "Units/automation/StayDateExports.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/MISTableFX.h"
#include "Units/statistics/PartnerExportRoutines.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

const QString DayFormat = QStringLiteral("yyyymmdd");
const QString MarkerColumn = QStringLiteral("num");
const QStringList ZORPPrefixes{QStringLiteral("StayDate"), QStringLiteral("RoomRevenue"), QStringLiteral("AdditionalRevenue")};
const QStringList TaveloPrefixes{QStringLiteral("StayDate"),
                                 QStringLiteral("RateCode"),
                                 QStringLiteral("RevenueRoom"),
                                 QStringLiteral("RevenueDaymeeting"),
                                 QStringLiteral("RevenueHalls"),
                                 QStringLiteral("RevenueHallsInclPackage"),
                                 QStringLiteral("RevenueRestaurant"),
                                 QStringLiteral("RevenueOther")};
// Tavelo's six day figures in the order of TaveloPrefixes from RevenueRoom on.
constexpr int FigureCount = 6;
enum { fRoom, fDaymeeting, fHalls, fHallsInclPackage, fRestaurant, fOther };

TReservationFX& Reservations(TExtQuery* AExtQuery)
{
    auto* fx = dynamic_cast<TReservationFX*>(AExtQuery);
    if (!fx)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return *fx;
}

// The head columns before the marker, then from it on only those of a per-date prefix.
QString FieldList(const TDataSet& ARows, const QStringList& APrefixes)
{
    QStringList names;
    bool head = true;
    for (int i = 0; i < ARows.FieldCount(); ++i) {
        const QString name = ARows.Fields(i)->FieldName();
        if (head && name.compare(MarkerColumn, Qt::CaseInsensitive) == 0) {
            head = false;
            continue;
        }
        if (head || std::any_of(APrefixes.begin(), APrefixes.end(), [&](const QString& APrefix) { return name.startsWith(APrefix, Qt::CaseInsensitive); }))
            names << name;
    }
    return names.join(QLatin1Char(','));
}

int IntegerOf(const TDataSet& ARows, const QString& AName) { return ARows.FieldByName(AName)->AsInteger(); }

TDateTime DayOf(const TDataSet& ARows, const QString& AName) { return DateOf(ARows.FieldByName(AName)->AsDateTime()); }

// The product (1 to 4) that prices the stay date ADate of the current row.
int ProductOfDate(const TDataSet& ARows, TDateTime ADate)
{
    return PartnerExportRoutines::StayDateProduct(IntegerOf(ARows, QStringLiteral("Day2")), IntegerOf(ARows, QStringLiteral("Day3")),
                                                  IntegerOf(ARows, QStringLiteral("Day4")), DayOf(ARows, QStringLiteral("ArrivalDate")),
                                                  ADate);
}

QString Numbered(const QString& AName, int AProduct) { return AProduct == 1 ? AName : AName + QString::number(AProduct); }

int ProductNumberOf(const TDataSet& ARows, int AProduct) { return IntegerOf(ARows, Numbered(QStringLiteral("ProductNumber"), AProduct)); }

void AddTo(TDataSet& ARows, const QString& ATotal, Currency AValue)
{
    TField* total = ARows.FieldByName(ATotal);
    total->SetAsCurrency(total->AsCurrency() + AValue);
}

void AddTo(TField* ATotal, Currency AValue) { ATotal->SetAsCurrency(ATotal->AsCurrency() + AValue); }

// The ZORP rows' fields, found once per open: the head the prices read, the per-night
// groups by night (from 0) and the totals.
struct TZORPFields {
    explicit TZORPFields(const TDataSet& ARows)
    {
        const auto field = [&ARows](const QString& AName) { return ARows.FieldByName(AName); };
        Booking = field(QStringLiteral("BookingCode"));
        Guest = field(QStringLiteral("GuestNumber"));
        Arrival = field(QStringLiteral("ArrivalDate"));
        Departure = field(QStringLiteral("DepartureDate"));
        Rooms = field(QStringLiteral("NumberOfRooms"));
        RoomType = field(QStringLiteral("BookedTypeNumber"));
        Adults = field(QStringLiteral("Adults"));
        Children1 = field(QStringLiteral("Children1"));
        Children2 = field(QStringLiteral("Children2"));
        for (int d = 0; d < 3; ++d)
            Day[d] = field(QStringLiteral("Day%1").arg(d + 2));
        for (int p = 1; p <= 4; ++p) {
            Product[p - 1] = field(Numbered(QStringLiteral("ProductNumber"), p));
            HandSet[p - 1] = field(Numbered(QStringLiteral("PriceOverwritten"), p));
            HandSetPrice[p - 1] = field(p == 1 ? QStringLiteral("Price") : QStringLiteral("FirstPrice%1").arg(p));
        }
        for (int n = 1;; ++n) {
            TField* date = ARows.FindField(QStringLiteral("StayDate%1").arg(n));
            if (!date)
                break;
            StayDate.push_back(date);
            RoomRevenue.push_back(field(QStringLiteral("RoomRevenue%1").arg(n)));
            AdditionalRevenue.push_back(field(QStringLiteral("AdditionalRevenue%1").arg(n)));
        }
        TotalRoomRevenue = field(QStringLiteral("TotalRoomRevenue"));
        TotalAdditionalRevenue = field(QStringLiteral("TotalAdditionalRevenue"));
    }

    TField *Booking, *Guest, *Arrival, *Departure, *Rooms, *RoomType, *Adults, *Children1, *Children2;
    TField* Day[3];
    TField *Product[4], *HandSet[4], *HandSetPrice[4];
    std::vector<TField*> StayDate, RoomRevenue, AdditionalRevenue;
    TField *TotalRoomRevenue, *TotalAdditionalRevenue;
};

// A per-night field of night ANight (from 0); past the groups found, looked up by name, which
// raises as a missing field does.
TField* GroupField(const TDataSet& ARows, const std::vector<TField*>& AGroup, const char* APrefix, int ANight)
{
    return ANight < int(AGroup.size()) ? AGroup[size_t(ANight)]
                                       : ARows.FieldByName(QLatin1String(APrefix) + QString::number(ANight + 1));
}

// The night's room revenue by the product of the night (ZORP).
class TRoomRevenue {
public:
    explicit TRoomRevenue(TDbState* AState) : FPrices(nullptr, QStringLiteral("ProductPricesDay"), AState, true) {}

    Currency Night(const TZORPFields& ARow, TDateTime ADate)
    {
        const TDateTime arrival = DateOf(ARow.Arrival->AsDateTime());
        const TDateTime departure = DateOf(ARow.Departure->AsDateTime());
        const int day2 = ARow.Day[0]->AsInteger(), day3 = ARow.Day[1]->AsInteger(), day4 = ARow.Day[2]->AsInteger();
        const int product = PartnerExportRoutines::StayDateProduct(day2, day3, day4, arrival, ADate);
        const int rooms = ARow.Rooms->AsInteger();
        if (ARow.HandSet[product - 1]->AsBoolean())
            return ARow.HandSetPrice[product - 1]->AsCurrency() * rooms;
        const auto night = [&](int ANight) { return IncDay(arrival, ANight - 1); };
        TDateTime from = arrival, to = departure;
        switch (product) {
        case 1:
            to = day2 + day3 + day4 < 1 ? departure : night(day2);
            break;
        case 2:
            from = night(day2);
            to = day3 == 0 ? departure : night(day3);
            break;
        case 3:
            from = night(day3);
            to = day4 == 0 ? departure : night(day4);
            break;
        default:
            from = night(day4);
            break;
        }
        if (ADate.Value() < from.Value() || ADate.Value() > to.Value())
            return Currency();
        FPrices.ParamByName(QStringLiteral("ArrivalDate")).SetAsSQLTimeStamp(from);
        FPrices.ParamByName(QStringLiteral("DepartureDate")).SetAsSQLTimeStamp(to);
        FPrices.ParamByName(QStringLiteral("PriceDate")).SetAsSQLTimeStamp(ADate);
        FPrices.ParamByName(QStringLiteral("NumberOfRooms")).SetAsInteger(rooms);
        FPrices.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(ARow.Product[product - 1]->AsInteger());
        FPrices.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(ARow.RoomType->AsInteger());
        FPrices.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(ARow.Adults->AsInteger());
        FPrices.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(ARow.Children1->AsInteger());
        FPrices.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(ARow.Children2->AsInteger());
        FPrices.ParamByName(QStringLiteral("AGetPackage")).SetAsBoolean(false);
        FPrices.ExecProc();
        const Currency price = GetParamAsCurrency(FPrices.ParamByName(QStringLiteral("Addon"))) +
                               GetParamAsCurrency(FPrices.ParamByName(QStringLiteral("CalcPriceDay")));
        FPrices.Close();
        return price;
    }

private:
    TExtStoredProc FPrices;
};

// A guest row's day: booking, guest and the day as yyyymmdd.
struct TGuestDay {
    int Booking = 0, Guest = 0, Day = 0;
    bool operator==(const TGuestDay& AOther) const { return Booking == AOther.Booking && Guest == AOther.Guest && Day == AOther.Day; }
};
size_t qHash(const TGuestDay& AKey, size_t ASeed = 0) { return qHashMulti(ASeed, AKey.Booking, AKey.Guest, AKey.Day); }

int DayNumber(TDateTime ADate)
{
    const QDate day = QDateFromDateTime(ADate);
    return day.year() * 10000 + day.month() * 100 + day.day();
}

// The extras of every guest row of the export per date (SelectExtrasPerDate's sums), read
// once for the run from the rows' reservations.
class TExtrasPerDate {
public:
    TExtrasPerDate(TDbState* AState, TDataSet& ARows, TField* ABooking)
    {
        QSet<int> seen;
        QStringList references;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            const int booking = ABooking->AsInteger();
            if (!seen.contains(booking)) {
                seen.insert(booking);
                references << QString::number(booking);
            }
        }
        TArrangementLineFX extras(nullptr, AState);
        extras.SelectExtrasPerDateOfReservations(references.join(QLatin1Char(',')));
        extras.Open();
        TField* const reference = extras.FieldByName(QStringLiteral("ReferenceNumber"));
        TField* const guest = extras.FieldByName(QStringLiteral("GuestNumber"));
        TField* const date = extras.FieldByName(QStringLiteral("Date"));
        TField* const total = extras.FieldByName(QStringLiteral("TotalPrice"));
        for (extras.First(); !extras.Eof(); extras.Next()) {
            bool isDay = false;
            const int day = date->AsString().trimmed().toInt(&isDay);
            if (isDay)
                FSums.insert({reference->AsInteger(), guest->AsInteger(), day}, total->AsCurrency());
        }
        extras.Close();
    }

    // The guest row's extras of ADate; 0 when it has none.
    Currency Of(int ABooking, int AGuest, TDateTime ADate) const { return FSums.value({ABooking, AGuest, DayNumber(ADate)}); }

private:
    QHash<TGuestDay, Currency> FSums;
};

}   // namespace

void TZORP::GetZORPDataSet(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate)
{
    TReservationFX& fx = Reservations(AExtQuery);
    FFieldListCSV.clear();
    fx.SelectForZORP(AHotelCustomerNumber, AFromDate, AToDate);
    TBasicClient* rows = fx.Client();
    rows->Open();
    FFieldListCSV = FieldList(*rows, ZORPPrefixes);
    const TZORPFields fields(*rows);
    // The price procedure is prepared once for the run and goes with it, also after an error;
    // the extras of every row are read once, before the first row.
    TRoomRevenue revenue(fx.State());
    const TExtrasPerDate extras(fx.State(), *rows, fields.Booking);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        const int booking = fields.Booking->AsInteger(), guest = fields.Guest->AsInteger();
        const TDateTime arrival = DateOf(fields.Arrival->AsDateTime());
        const TDateTime departure = DateOf(fields.Departure->AsDateTime());
        int n = 0;
        for (TDateTime date = arrival; date.Value() < departure.Value(); date = IncDay(date), ++n) {
            GroupField(*rows, fields.StayDate, "StayDate", n)->SetAsDateTime(date);
            const Currency room = revenue.Night(fields, date);
            GroupField(*rows, fields.RoomRevenue, "RoomRevenue", n)->SetAsCurrency(room);
            AddTo(fields.TotalRoomRevenue, room);
            const Currency extra = extras.Of(booking, guest, date);
            GroupField(*rows, fields.AdditionalRevenue, "AdditionalRevenue", n)->SetAsCurrency(extra);
            AddTo(fields.TotalAdditionalRevenue, extra);
        }
        rows->Post();
    }
    // The rows are the export's alone: no apply may write them anywhere.
    rows->MergeChangeLog();
    rows->First();
}

void TTavelo::GetTaveloDataSet(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate)
{
    TReservationFX& fx = Reservations(AExtQuery);
    FFieldListCSV.clear();
    fx.SelectForTavelo(AHotelCustomerNumber, AFromDate, AToDate);
    TBasicClient* rows = fx.Client();
    rows->Open();
    FFieldListCSV = FieldList(*rows, TaveloPrefixes);
    std::unique_ptr<TMISTableFX> mis;
    TProductCoreFX* products = TProductCoreFX::Shared(fx.State());
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        if (!mis) {
            mis = std::make_unique<TMISTableFX>(nullptr, fx.State());
            mis->SelectForTaveloReport(AHotelCustomerNumber, AFromDate, AToDate,
                                       THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS));
        }
        if (mis->Active())
            mis->Close();
        mis->PrepareStatement();
        mis->SetAsInteger(QStringLiteral("Ref"), IntegerOf(*rows, QStringLiteral("BookingCode")));
        mis->SetAsInteger(QStringLiteral("Guest"), IntegerOf(*rows, QStringLiteral("BookingCode2")));
        mis->Open();
        const TDateTime arrival = DayOf(*rows, QStringLiteral("ArrivalDate"));
        const TDateTime departure = DayOf(*rows, QStringLiteral("DepartureDate"));
        int j = 1;
        for (TDateTime date = arrival; date.Value() <= departure.Value(); date = IncDay(date), ++j) {
            rows->FieldByName(QStringLiteral("StayDate%1").arg(j))->SetAsDateTime(date);
            const int product = ProductNumberOf(*rows, ProductOfDate(*rows, date));
            if (product > 0 && products->FindNumber(product))
                rows->FieldByName(QStringLiteral("RateCode%1").arg(j))->SetAsString(products->GetAsString(QStringLiteral("ProductName")));
            mis->SetFiltered(false);
            mis->SetFilter(QStringLiteral("DateStamp = ") + FormatDateTime(DayFormat, date));
            mis->SetFiltered(true);
            std::array<Currency, FigureCount> day{};
            for (mis->First(); !mis->Eof(); mis->Next()) {
                const Currency exPackage = mis->FieldByName(QStringLiteral("AmountExPackExVAT"))->AsCurrency();
                switch (static_cast<TMISValueType>(mis->FieldByName(QStringLiteral("ValueType"))->AsInteger())) {
                case TMISValueType::mvtRooms: day[fRoom] = exPackage; break;
                case TMISValueType::mvtHalls:
                    day[fHalls] = exPackage;
                    day[fHallsInclPackage] = mis->FieldByName(QStringLiteral("AmountExVAT"))->AsCurrency();
                    break;
                case TMISValueType::mvtDaymeetings: day[fDaymeeting] = exPackage; break;
                case TMISValueType::mvtRestaurant: day[fRestaurant] = exPackage; break;
                case TMISValueType::mvtOther: day[fOther] = exPackage; break;
                default: break;
                }
            }
            for (int f = 0; f < FigureCount; ++f) {
                const QString figure = TaveloPrefixes[2 + f];
                rows->FieldByName(figure + QString::number(j))->SetAsCurrency(day[f]);
                AddTo(*rows, QStringLiteral("Total") + figure, day[f]);
            }
        }
        rows->Post();
    }
    if (mis)
        mis->SetFiltered(false);
    rows->MergeChangeLog();
    rows->First();
}

void TTavelo::GetTaveloDataSet2(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate)
{
    TReservationFX& fx = Reservations(AExtQuery);
    FFieldListCSV.clear();
    fx.SelectForTavelo2(AHotelCustomerNumber, AFromDate, AToDate);
    fx.Client()->Open();
}
