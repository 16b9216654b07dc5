#pragma once
// The day colours' tables: Color (a named colour with its role flags), ColorRGB (its red,
// green and blue parts) and ColorHotelXTAB (the online colour and description one hotel
// gives a colour). A colour value is a colour number: red + 256 x green + 65536 x blue, as
// the screen takes it. TColorMX edits the three together and tells a day's colour.
#include "Units/tables/BaseColorFX.h"
#include "Units/tables/BaseColorHotelXTABFX.h"
#include "Units/tables/BaseColorRGBFX.h"

#include <QList>
#include <QString>

// Which red/green/blue row of a colour an operation means.
enum class TColorKind { ckColor = 1, ckOnline = 2 };

// The computed columns of the colour selects.
namespace ColorFields {
inline const QString ViewColor = QStringLiteral("ViewColor");
inline const QString ViewOnlineColor = QStringLiteral("ViewOnlineColor");
inline const QString ViewOnlineColorID = QStringLiteral("ViewOnlineColorID");
inline const QString Description = QStringLiteral("Description");
inline const QString OnlineColor = QStringLiteral("OnlineColor");
}   // namespace ColorFields

namespace ColorNumber {
// The colour number of the three parts, each 0 to 255.
constexpr int Of(int ARed, int AGreen, int ABlue) { return ARed + 256 * AGreen + 65536 * ABlue; }
constexpr int Red(int AColor) { return AColor & 0xFF; }
constexpr int Green(int AColor) { return (AColor >> 8) & 0xFF; }
constexpr int Blue(int AColor) { return (AColor >> 16) & 0xFF; }
}   // namespace ColorNumber

class TColorFX : public TBaseColorFX {
public:
    using TBaseColorFX::TBaseColorFX;

    // Every colour with its own colour number (ViewColor), by sort order.
    void SelectAll();
    // Every colour with the hotel's online colour, description, online flag and online
    // red/green/blue id; a ANewColorHotelCustomerNumber above 0 keeps that hotel's colours.
    void SelectAllByHotelCustomer(int AHotelCustomerNumber, int ANewColorHotelCustomerNumber);
    // SelectAll afresh; a hotel above 0 keeps the colours it uses (HotelColorXTab).
    void SelectColorByHotel(int AHotelCustomerNumber);
    // The colours joined with every hotel's row.
    void SelectDescription();
    void SelectOnlyAutoDayColor();
    void SelectOnlyYieldColors();
    void SelectWareGroupColor();
    // The colours that are automatic day colours or yield colours.
    void SelectYieldAndAutoDayColor();
    // Client filters of an open result.
    void OnlyAutoDayColor();
    void OnlyYieldColor();

    // New rows sort last.
    void Append() override;
    void Insert() override;
    // Writes the colour number into the current row's ViewColor or ViewOnlineColor.
    void SetColor(int AColor, TColorKind AKind);

    // The current row's values; -1 or empty while closed.
    int GetColorID();
    int GetColorRGBID();
    QString GetColorName();
    QString GetYieldText();

    // The first colour of that red/green/blue row; -1 when none.
    static int GetColorIDByRGBID(int ARGBID);
    // The colour's red/green/blue row; -1 when none.
    static int GetRGBIDByColorID(int AColorID);
    static QList<int> GetColorIDsAsList();
    // One cached instance: the first of the two calls chooses its selection.
    static TColorFX* GetOnlyAutoDaysColors();
    static TColorFX* GetOnlyYieldColors();

    // A row inserted by the apply reports its temporary and its new key to OnNewKey.
    void AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind) override;

private:
    // The flag select: where lines for the flag column and a real colour id.
    void AddFlagConditions(const QString& AFlagColumn);
    // The cached instance, made with ASelect on first use.
    static TColorFX* OnlyColors(void (TColorFX::*ASelect)());
};

class TColorRGBFX : public TBaseColorRGBFX {
public:
    using TBaseColorRGBFX::TBaseColorRGBFX;

    bool LocateRecord(int AID);
    // The current row's colour number; 0 while closed.
    int GetColor();
    // The colour number of the row AID, with the client filter off; 0 when none.
    int ColorByID(int AID);
    // Writes the parts into the row AID, a new row when it is not there.
    void UpdateColor(int AID, int ARed, int AGreen, int ABlue);
    void DeleteColor(int AID);
    // Prepares the rows of that colour number.
    void SelectColorIDByColor(int AColor);

    static int GetColorByID(int AID);
    // The first row of that colour number; -1 when none.
    static int GetIDByColor(int AColor);

    void AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind) override;
};

class TColorHotelXTABFX : public TBaseColorHotelXTABFX {
public:
    using TBaseColorHotelXTABFX::TBaseColorHotelXTABFX;

    bool LocateRecord(int AColorID, int AHotelCustomerNumber);
    // A hotel row with OnlineColor True.
    void InsertRecord(int AColorID, int AColorRGBID, int AHotelCustomerNumber);
    void DeleteRecord(int AColorID, int AHotelCustomerNumber);
    void UpdateDescription(int AColorID, int AHotelCustomerNumber, const QString& ADescription);
    void SelectHotelCustomerNumber(int AHotelCustomerNumber);

    // The colour of the first hotel row with that online red/green/blue row; -1 when none.
    static int GetColorIDByRGBID(int ARGBID);
};

namespace ColorFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the cached colour list.
    static void Finalization();
};
}   // namespace ColorFX
