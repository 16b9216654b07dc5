#pragma once
// The day-colour manager. It tells the colour of a hotel's calendar day, for one day or a
// period: the colour of the day's yield filter, else its manual colour, else the automatic
// colour the hotel gives its number of vacant rooms. It also edits the colours with their
// red/green/blue parts and each hotel's online colour and description, keeping the three
// tables' keys consistent when new rows are applied.
#include "Platform/rtl/DateTime.h"
#include "Units/availability/ColorFX.h"
#include "Units/data/BaseMX.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;

// A colour that is an automatic day colour or a yield colour cannot be deleted.
inline constexpr int colorErrInUseByDays = 27000;

// The rule of a day's colour, shared by the manager and the database's DayColorMatches.
namespace DayColorRule {
// The day's status row: its yield filter, the colour number of the filter's colour (0 for
// none) and its manual colour; all 0 for a day without a row.
struct TDayStatus {
    int YieldFilter = 0;
    int FilterColor = 0;
    int DayColor = 0;
};
// A day with a yield filter shows the filter's colour, else its manual colour; when that is
// 0, the automatic colour AAutoColor gives, and AIsAutoDayColor tells whether it gave one.
int Colour(const TDayStatus& ADay, const std::function<int()>& AAutoColor, bool& AIsAutoDayColor);
}   // namespace DayColorRule

// The fields of the period form's result.
namespace DayColorFields {
inline const QString YieldFilterNumber = QStringLiteral("YieldFilterNumber");
inline const QString Color = QStringLiteral("Color");
inline const QString IsAutoDayColor = QStringLiteral("IsAutoDayColor");
inline const QString SalesNote = QStringLiteral("SalesNote");
inline const QString NumberOfVacantRooms = QStringLiteral("NumberOfVacantRooms");
inline const QString NumberOfVacantRoomType = QStringLiteral("NumberOfVacantRoomType");
inline const QString NumberOfVacantBedType = QStringLiteral("NumberOfVacantBedType");
}   // namespace DayColorFields

class TColorMX : public TBaseMX {
public:
    // The first column of the first row of a select, 0 when there is none: the connection a
    // day's colour is read through.
    using TFirstInteger = std::function<int(const QString& ASQL)>;

    explicit TColorMX(TComponent* AOwner = nullptr);
    // The three data classes on AState (the default state when nullptr).
    TColorMX(TComponent* AOwner, TDbState* AState);
    ~TColorMX() override;

    void DiscardData() override {}
    // Red/green/blue rows, colours, hotel rows for an insert; the reverse for a delete;
    // stops at the first that fails.
    bool ApplyData() override;
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    // Reads the colours with the hotel's online data and, when there are any, every hotel row
    // and red/green/blue row; whether there are colours.
    bool RefreshData() override;
    // An automatic day colour or a yield colour gets error colorErrInUseByDays.
    void ValidateDeleteRow() override;

    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int Value) { FHotelCustomerNumber = Value; }
    // The current colour's id, -1 when the list is closed; its colour number, 0 when its
    // red/green/blue row is not there; its yield text.
    int ColorID();
    int Color();
    QString Yieldtext();
    TColorFX& ColorFX() { return *FColorFX; }
    TColorRGBFX& ColorRGBFX() { return *FColorRGBFX; }
    TColorHotelXTABFX& ColorHotelXTABFX() { return *FColorHotelXTABFX; }

    // --- editing the current colour (the hotel numbers of Append and Insert are not used)
    void Append(int AHotelCustomerNumber);
    void Insert(int AHotelCustomerNumber);
    // Stops when ValidateDeleteRow finds an error.
    void Delete(int AHotelCustomerNumber);
    void InsertOnlineColor(int AHotelCustomerNumber);
    void RemoveOnlineColor(int AHotelCustomerNumber);
    void CopyColorToOnline();
    void SetOnlineColor(int AColor);
    void SetViewColor(int AColor);
    // Writes the parts into the colour's own or its online red/green/blue row.
    void UpdateColor(TColorKind AKind, int ARed, int AGreen, int ABlue);
    void UpdateDescription(int AHotelCustomerNumber);
    // Whether no colour of the open list has that colour number.
    bool CheckforDuplicateColor(int AColor);
    int GetColorByID(int AColorID);
    // Restricts the list to a hotel's colours, then to yield colours when the hotel has
    // yield enabled, else to automatic day colours.
    void SetColorFilter(int ANewColorHotelCustomerNumber);
    void SetAutoDayColorFilter();

    // --- the colour of a day or a period
    static int GetDayColor(int AHotelCustomerNumber, TDateTime ADate, int AAvailability, bool& AIsAutoDayColor);
    // The same read through AFirstInteger, for the hotel AHotelNumber of the customer (below
    // 0: no day row is read, only the automatic colour).
    static int GetDayColor(const TFirstInteger& AFirstInteger, int AHotelCustomerNumber, int AHotelNumber, TDateTime ADate,
                           int AAvailability, bool& AIsAutoDayColor);
    // One row per day with its yield filter, colour, automatic flag, sales note and vacant
    // rooms (and, with ARoomBedNumberOfRooms, those of room and bed types).
    static std::unique_ptr<TClientDataSet> GetDayColor(int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate,
                                                       bool ARoomBedNumberOfRooms);
    // The hotel's colour for that many vacant rooms; 0 when none.
    static int GetAutoDayColor(int AHotelCustomerNumber, int AAvailability);
    static int GetColorByColorID(int AColorID);
    // The first colour (or, for ckOnline, hotel row) whose red/green/blue row has that
    // colour number; -1 when none.
    static int GetColorIDByColor(int AColor, TColorKind AKind);
    static QString GetYieldTextByColor(int AColor);
    // Colour id to colour number, for every colour.
    static QMap<int, int> GetColorsAsList();
    // Colour number to yield text; of two colours of one number the later read wins.
    static QMap<int, QString> GetColorTextsAsList();
    // Whether the hotel colours its days by vacant rooms.
    static bool DoesDayColorsExists(int AHotelCustomerNumber);

private:
    // Carries a new colour key into the hotel rows.
    void ColorKeyChanged(int ATempKey, int ANewKey);
    // Carries a new red/green/blue key into the hotel rows, else into the colours.
    void ColorPartKeyChanged(int ATempKey, int ANewKey);
    // Appends and posts a red/green/blue row; its (temporary) key.
    int AppendColorPart();
    void AfterNewColor();

    std::unique_ptr<TColorFX> FColorFX;
    std::unique_ptr<TColorRGBFX> FColorRGBFX;
    std::unique_ptr<TColorHotelXTABFX> FColorHotelXTABFX;
    int FHotelCustomerNumber = 0;
    int FNewColorHotelCustomerNumber = 0;
};

// The day colours of one hotel over a period, as TColorMX::GetDayColor gives them day by
// day, read at once: the period's day rows with their yield filters' colours, and the
// automatic colour of each vacancy count once. For a caller that colours every day of a
// period (the availability engine), where one select per day cost more than the counting.
class TPeriodDayColors {
public:
    TPeriodDayColors(int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate);
    int Colour(TDateTime ADate, int AAvailability, bool& AIsAutoDayColor);

private:
    int FHotelCustomerNumber;
    QHash<int, DayColorRule::TDayStatus> FDays;   // by whole day
    QHash<int, int> FAutomatic;                   // by vacant rooms
};

