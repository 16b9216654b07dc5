#pragma once
// The availability engine's result datasets: TOccupancyPercentClient, one row per day,
// month, year or period with the occupancy percentages, and TOccupancyTotalClient, one row
// per period with the counts, plain or extended (per room type, channel, allotment,
// segment and point of sale, with day colours and notes). Report windows bind them to
// grids and pipelines and read them through the typed properties.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"

class TComponent;

class TOccupancyPercentClient : public TClientDataSet {
public:
    // Created with its fields and open.
    explicit TOccupancyPercentClient(TComponent* AOwner = nullptr);

    int Number() const { return Int(QStringLiteral("Number")); }
    void SetNumber(int Value) { Set(QStringLiteral("Number"), Variant(Value)); }
    double Percent() const { return Float(QStringLiteral("Percent")); }
    void SetPercent(double Value) { Set(QStringLiteral("Percent"), Variant(Value)); }
    double PercentMinusProvinsional() const { return Float(QStringLiteral("PercentMinusProvinsional")); }
    void SetPercentMinusProvinsional(double Value) { Set(QStringLiteral("PercentMinusProvinsional"), Variant(Value)); }
    double PercentMinusTentative() const { return Float(QStringLiteral("PercentMinusTentative")); }
    void SetPercentMinusTentative(double Value) { Set(QStringLiteral("PercentMinusTentative"), Variant(Value)); }
    double PercentMinusOutOfOrder() const { return Float(QStringLiteral("PercentMinusOutOfOrder")); }
    void SetPercentMinusOutOfOrder(double Value) { Set(QStringLiteral("PercentMinusOutOfOrder"), Variant(Value)); }
    int NumberOfOutOfOrder() const { return Int(QStringLiteral("NumberOfOutOfOrder")); }
    void SetNumberOfOutOfOrder(int Value) { Set(QStringLiteral("NumberOfOutOfOrder"), Variant(Value)); }
    int NumberOfSoldAndOccupied() const { return Int(QStringLiteral("NumberOfSoldAndOccupied")); }
    void SetNumberOfSoldAndOccupied(int Value) { Set(QStringLiteral("NumberOfSoldAndOccupied"), Variant(Value)); }
    int TotalUnits() const { return Int(QStringLiteral("TotalUnits")); }
    void SetTotalUnits(int Value) { Set(QStringLiteral("TotalUnits"), Variant(Value)); }

    // The whole period's values.
    Currency PercentWholePeriod;
    Currency PercentMinusProvinsionalWholePeriod;
    Currency PercentMinusTentativeWholePeriod;
    Currency PercentMinusOutOfOrderWholePeriod;
    QString Formula;

private:
    int Int(const QString& AField) const;
    double Float(const QString& AField) const;
    void Set(const QString& AField, const Variant& AValue);
};

// How many per-index fields an extended totals dataset gets.
struct TOccupancyTotalSizes {
    int RoomTypes = 0;        // RT%d: the most room types of one hotel
    int Channels = 0;         // C%d: the most available channels of one hotel, at most 99
    int Allotments = 0;       // A%d: rows of the shared allotment list, at most 99
    bool AllotmentRoomTypes = false;   // ART%d besides, when there are allotments
    int Segments = 0;         // S0..S<Segments>: the last holds units sold without one
    int PointsOfSale = 0;     // P0..P<PointsOfSale> likewise
    // The sizes of the database.
    static TOccupancyTotalSizes OfDatabase();
};

class TOccupancyTotalClient : public TClientDataSet {
public:
    // An extended dataset takes its per-index fields from the database's sizes.
    TOccupancyTotalClient(TComponent* AOwner, bool AExtendedDataSet);
    TOccupancyTotalClient(TComponent* AOwner, bool AExtendedDataSet, const TOccupancyTotalSizes& ASizes);

    bool ExtendedDataSet() const { return FExtended; }

    int Number() const { return Int(QStringLiteral("Number")); }
    void SetNumber(int Value) { SetField(QStringLiteral("Number"), Variant(Value)); }
    int DayColor() const { return Int(QStringLiteral("DayColor")); }
    void SetDayColor(int Value) { SetField(QStringLiteral("DayColor"), Variant(Value)); }
    int Vacant() const { return Int(QStringLiteral("Vacant")); }
    void SetVacant(int Value) { SetCount(QStringLiteral("Vacant"), Value); }
    int Sold() const { return Int(QStringLiteral("Sold")); }
    void SetSold(int Value) { SetCount(QStringLiteral("Sold"), Value); }
    int FreeAllotments() const { return Int(QStringLiteral("FreeAllotments")); }
    void SetFreeAllotments(int Value) { SetCount(QStringLiteral("FreeAllotments"), Value); }

    // Extended only: 0 (empty) on a plain dataset, which ignores writes.
    TDateTime DateStamp() const;
    void SetDateStamp(TDateTime Value);
    int Day() const { return ExtInt(QStringLiteral("Day")); }
    void SetDay(int Value);
    int WeekNo() const { return ExtInt(QStringLiteral("WeekNo")); }
    void SetWeekNo(int Value);
    Currency InsalePrice() const;
    void SetInsalePrice(Currency Value);
    QString SalesNote() const { return ExtText(QStringLiteral("SalesNote")); }
    void SetSalesNote(const QString& Value) { SetExtText(QStringLiteral("SalesNote"), Value); }
    QString ActivityNote() const { return ExtText(QStringLiteral("ActivityNote")); }
    void SetActivityNote(const QString& Value) { SetExtText(QStringLiteral("ActivityNote"), Value); }

#define VELKADO_TOTAL_INT(Name)                                                   \
    int Name() const { return ExtInt(QStringLiteral(#Name)); }                   \
    void Set##Name(int Value) { SetExtInt(QStringLiteral(#Name), Value); }
    VELKADO_TOTAL_INT(Insale)
    VELKADO_TOTAL_INT(PAX)
    VELKADO_TOTAL_INT(OccupancyPercent)
    VELKADO_TOTAL_INT(AllotmentPAX)
    VELKADO_TOTAL_INT(AllotmentOccPct)
    VELKADO_TOTAL_INT(OutOfOrder)
    VELKADO_TOTAL_INT(OutForService)
    VELKADO_TOTAL_INT(SubVacant)
    VELKADO_TOTAL_INT(SubSold)
    VELKADO_TOTAL_INT(Occupied)
    VELKADO_TOTAL_INT(SubOccupied)
    VELKADO_TOTAL_INT(SubOutOfOrder)
    VELKADO_TOTAL_INT(SubOutForService)
    VELKADO_TOTAL_INT(Confirmed)
    VELKADO_TOTAL_INT(Guaranteed)
    VELKADO_TOTAL_INT(Provisional)
    VELKADO_TOTAL_INT(Waitinglist)
    VELKADO_TOTAL_INT(Tentative)
    VELKADO_TOTAL_INT(Dayrooms)
#undef VELKADO_TOTAL_INT

    // Indexed counts: 0 (false) and no write on a plain dataset or above index 99.
    int RoomType(int I) const { return Indexed(QStringLiteral("RT%1"), I); }
    void SetRoomType(int I, int Value) { SetIndexed(QStringLiteral("RT%1"), I, Value); }
    bool IsClosed(int I) const { return Indexed(QStringLiteral("C%1"), I) > 0; }
    void SetIsClosed(int I, bool Value) { SetIndexed(QStringLiteral("C%1"), I, Value ? 1 : 0); }
    int Allotment(int I) const { return Indexed(QStringLiteral("A%1"), I); }
    void SetAllotment(int I, int Value) { SetIndexed(QStringLiteral("A%1"), I, Value); }
    int AllotmentRT(int I) const { return Indexed(QStringLiteral("ART%1"), I); }
    void SetAllotmentRT(int I, int Value) { SetIndexed(QStringLiteral("ART%1"), I, Value); }
    int Segment(int I) const { return Indexed(QStringLiteral("S%1"), I); }
    void SetSegment(int I, int Value) { SetIndexed(QStringLiteral("S%1"), I, Value); }
    int PointOfSale(int I) const { return Indexed(QStringLiteral("P%1"), I); }
    void SetPointOfSale(int I, int Value) { SetIndexed(QStringLiteral("P%1"), I, Value); }

    // Sets DayColor of the row whose Number is ANumber, if there is one.
    void AddColor(int ANumber, int AColor);

private:
    void CreateFields(const TOccupancyTotalSizes& ASizes);
    int Int(const QString& AField) const;
    void SetField(const QString& AField, const Variant& AValue);
    // Extended: 0 clears the field.
    void SetCount(const QString& AField, int Value);
    int ExtInt(const QString& AField) const;
    void SetExtInt(const QString& AField, int Value);
    QString ExtText(const QString& AField) const;
    void SetExtText(const QString& AField, const QString& Value);
    int Indexed(const QString& AFormat, int I) const;
    void SetIndexed(const QString& AFormat, int I, int Value);

    bool FExtended;
};
