#pragma once
// TCustomerFX: the data class of table Customer, the customer register in which the hotels
// of the database are rows too (kind ctSalesChannel with a hotel number above 0, or the
// local hotel). This unit holds what every part asks of the hotels: the two process-wide
// hotel lists, the conversions between the hotel number users see and the hotel customer
// number SQL uses, look-ups of a hotel's facts, the hotel selects of reports and pickers,
// and the rules on hotel rows.
//
// The shared lists live on the nexus and have one cursor: a caller locates a hotel and
// reads its columns through Properties at once, on the main thread.
#include "Units/foundation/CustomerTL.h"
#include "Units/tables/BaseCustomerFX.h"

#include <QString>

class TClientDataSet;
class TComponent;
class TDbState;
class TStrings;

class TCustomerFX : public TBaseCustomerFX {
public:
    using TBaseCustomerFX::TBaseCustomerFX;

    static const QString SharedHotelsName;        // "TCustomerFX_SharedHotels"
    static const QString SharedHotelsLoginName;   // "TCustomerFX_SharedHotelsLogin"
    // LASTNAME of the entry InsertAllItem adds.
    static const QString AllItemText;             // "<All>"

    // --- the shared lists
    // Every hotel, ordered by the setting hsSortHotelList; read once, on first use.
    static TCustomerFX* SharedHotels();
    // The hotels the signed-in user may work in, in the database's order; raises when
    // nobody is signed in.
    static TCustomerFX* SharedHotelsLogin();
    // Frees the all-hotels list; the next SharedHotels reads the hotels again.
    static void ResetSharedHotels();
    // The user may work in every hotel of a database with more than one.
    static bool ShowAllInHotelList();
    // Adds the "<All>" entry (customer number -1) to this instance's open client when
    // ShowAllInHotelList holds.
    void InsertAllItem();

    // --- conversions on SharedHotels; -1 and false for a hotel that is not there
    static bool GetCustomerNumberFromHotelNumber(int aHotelNumber, int& CustomerNumber);
    static bool GetHotelNumberFromCustomerNumber(int ACustomerHotelNumber, int& HotelNumber);
    // The hotel customer numbers of the hotels in the list, in its order, joined by ",";
    // unknown hotels are left out. An item that is not a number raises EConvertError.
    static QString GetCustomerNumbersFromHotelNumbers(const QString& AHotelNumbers);
    static QString GetHotelNumbersFromCustomerNumbers(const QString& ACustomerHotelNumberCSV);
    // Without moving the shared cursor; empty when not found.
    static QString GetHotelNameFromHotelNumber(int aHotelNumber);
    QString LookupHotelOrgNoByCustomerNumber(int AHcn) const;
    static bool GetDIBSHotelIDFromHotelNumber(int aHotelNumber, int& ADIBSHotelID);
    static bool GetLocalGiftTokenNumberFromHotelNumber(int aHotelNumber, int& LocalGiftTokenNumber);

    // --- locating on this instance
    // On the open client only.
    bool LocateHotel(int aHotelNumber);
    // On the open client, else on the open query.
    bool LocateByHotelCustomerNumber(int AHotelCustomerNumber);
    bool LocateById(int AValue);
    // The hotel number of that customer in this instance's client, without moving it; -1
    // when not found.
    int HotelNumberByCustomerNumber(int AHotelCustomerNumber);

    // --- other hotel questions, each on a data class of its own
    // Any row with that hotel number, deleted ones included.
    static bool HotelNumberExists(int aHotelNumber);
    // 0 when no sales-channel row has that name.
    static int GetHotelNumberFromLastName(const QString& aLastName);
    // FIRSTNAME directly followed by LASTNAME of the local hotel, trimmed.
    static QString GetLocalHotelName();
    // One item per hotel, "FIRSTNAME, LASTNAME", the hotel number as the item's object.
    static void HotelsOnlyAsStrings(TStrings& HotelList);
    static int GetStayLocationNumber(int AHotelNumber);
    // Whether the local-hotel flag may be set on a row of that kind: only on a sales
    // channel, and only while no live local hotel exists.
    static bool AllowLocalHotelSetting(TChosenType aCustomerType);
    // The hotel has reservation lines arriving on the system date or later whose status
    // is confirmed to in-house.
    static bool BlockDeletion(int aHotelNumber);
    // Whether the deleted mark of customer aNumber may change.
    static bool AllowChangeOfStatus(int aNumber, bool IsMasterLogin);
    // Turns every hotel row into an ordinary row in aState's transaction, which the
    // caller owns.
    static void ResetAllHotels(TDbState* aState);
    static bool IsUlverethSweden();
    // A checked-hotel list owned by AOwner (may be null): every hotel of SharedHotels or,
    // without AShowAllHotels, of SharedHotelsLogin; a hotel is checked when its number is
    // an item of AHotelList. Positioned on its last row.
    static TClientDataSet* CreateCheckedHotelDataset(TComponent* AOwner, const QString& AHotelList, bool AShowAllHotels);

    // --- hotel selects; the caller opens
    void SelectHotelsOnly();
    void SelectHotelBasics();
    void SelectHotelsExtended();
    void SelectHotelsByLocation(int ALocationID);
    // ALocationIdCSV is a list of whole numbers (EConvertError otherwise); an empty list
    // selects no hotel.
    void SelectHotelsByLocationCSV(const QString& ALocationIdCSV);
    // The hotel list of report windows and automation with its Checked column; a hotel is
    // checked when its number is in AHotelList, a list of whole numbers (EConvertError,
    // before anything is set, otherwise). AUserIdNumber -1 lists all hotels.
    // A sort order other than hsoNumber and hsoName (as hsSortHotelList may hold) sets none.
    void SelectWithHotelsChecked(const QString& AHotelList, int AUserIdNumber, THotelSortOrder ASortOrder);
    void SelectWithHotelsCheckedSortedByName(const QString& AHotelList);
    // The hotels of that user; a negative number adds nothing.
    void SelectWithPersonelHotel(int AUserIdNumber);
    void SelectForSharedHotels();
    void SelectHotelNumberExists(int aHotelNumber);
    void SelectStayLocationNumber(int AHotelNumber);
    void OrderByHotelNumber();
    void OrderByLastName();

private:
    // The "Checked" column of the hotel lists for a list already checked to be numbers.
    void SelectHotelsCheckedColumn(const QString& AClassMethod, const QString& AColumns, const QString& AHotelList);
};

namespace CustomerFX {
class TUnitController {
public:
    // Gives the hotel settings the hotel list.
    static void Initialization();
    // Takes the hotel list back from the settings; the shared lists go with the nexus.
    static void Finalization();
};
}   // namespace CustomerFX
