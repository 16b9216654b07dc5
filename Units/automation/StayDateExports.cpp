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

#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>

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

// The night's room revenue by the product of the night (ZORP).
class TRoomRevenue {
public:
    explicit TRoomRevenue(TDbState* AState) : FPrices(nullptr, QStringLiteral("ProductPricesDay"), AState, true) {}

    Currency Night(const TDataSet& ARows, TDateTime ADate)
    {
        const int product = ProductOfDate(ARows, ADate);
        const int rooms = IntegerOf(ARows, QStringLiteral("NumberOfRooms"));
        const bool handSet = ARows.FieldByName(Numbered(QStringLiteral("PriceOverwritten"), product))->AsBoolean();
        if (handSet) {
            const QString price = product == 1 ? QStringLiteral("Price") : QStringLiteral("FirstPrice%1").arg(product);
            return ARows.FieldByName(price)->AsCurrency() * rooms;
        }
        const TDateTime arrival = DayOf(ARows, QStringLiteral("ArrivalDate"));
        const TDateTime departure = DayOf(ARows, QStringLiteral("DepartureDate"));
        const int day2 = IntegerOf(ARows, QStringLiteral("Day2")), day3 = IntegerOf(ARows, QStringLiteral("Day3")),
                  day4 = IntegerOf(ARows, QStringLiteral("Day4"));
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
        FPrices.ParamByName(QStringLiteral("OldProductNumber")).SetAsInteger(ProductNumberOf(ARows, product));
        FPrices.ParamByName(QStringLiteral("OldRoomTypeNumber")).SetAsInteger(IntegerOf(ARows, QStringLiteral("BookedTypeNumber")));
        FPrices.ParamByName(QStringLiteral("AdultPax")).SetAsInteger(IntegerOf(ARows, QStringLiteral("Adults")));
        FPrices.ParamByName(QStringLiteral("Child1Pax")).SetAsInteger(IntegerOf(ARows, QStringLiteral("Children1")));
        FPrices.ParamByName(QStringLiteral("Child2Pax")).SetAsInteger(IntegerOf(ARows, QStringLiteral("Children2")));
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

}   // namespace

void TZORP::GetZORPDataSet(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate)
{
    TReservationFX& fx = Reservations(AExtQuery);
    FFieldListCSV.clear();
    fx.SelectForZORP(AHotelCustomerNumber, AFromDate, AToDate);
    TBasicClient* rows = fx.Client();
    rows->Open();
    FFieldListCSV = FieldList(*rows, ZORPPrefixes);
    // Both are prepared once for the run and go with it, also after an error.
    TRoomRevenue revenue(fx.State());
    TArrangementLineFX extras(nullptr, fx.State());
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        extras.SelectExtrasPerDate(IntegerOf(*rows, QStringLiteral("BookingCode")), IntegerOf(*rows, QStringLiteral("GuestNumber")));
        extras.Open();
        const TDateTime arrival = DayOf(*rows, QStringLiteral("ArrivalDate"));
        const TDateTime departure = DayOf(*rows, QStringLiteral("DepartureDate"));
        int n = 1;
        for (TDateTime date = arrival; date.Value() < departure.Value(); date = IncDay(date), ++n) {
            rows->FieldByName(QStringLiteral("StayDate%1").arg(n))->SetAsDateTime(date);
            const Currency room = revenue.Night(*rows, date);
            rows->FieldByName(QStringLiteral("RoomRevenue%1").arg(n))->SetAsCurrency(room);
            AddTo(*rows, QStringLiteral("TotalRoomRevenue"), room);
            const Currency extra =
                extras.Locate(QStringLiteral("Date"), Variant(FormatDateTime(DayFormat, date))) ? extras.FieldByName(QStringLiteral("TotalPrice"))->AsCurrency() : Currency();
            rows->FieldByName(QStringLiteral("AdditionalRevenue%1").arg(n))->SetAsCurrency(extra);
            AddTo(*rows, QStringLiteral("TotalAdditionalRevenue"), extra);
        }
        extras.Close();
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
