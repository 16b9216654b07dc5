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
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/tables/BaseCustomerFX.h"

#include <QString>
#include <QStringList>
#include <memory>

class TClientDataSet;
class TComponent;
class TCustomerSearchCriteria;
struct TCustomerSearchArguments;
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
    void OrderByCustomerNumber();
    void OrderByLastName();

    // --- the customer search (CustomerSearch.cpp; the criteria in CustomerSearch.h)
    // The database's search procedure GettingCustomerSearchResult with the arguments; the
    // caller opens. aState is not used: the statement runs on the data class's own state.
    void Search(TDbState* aState, const TCustomerSearchArguments& AArguments);
    // The search statement of the search window's criteria; the caller opens. The result
    // has the column OwnerRoomNumber besides the table's. AVisibleFields does not change
    // the statement.
    void SelectSearchResult(const TCustomerSearchCriteria& ACriteriaProxy, const QString& AVisibleFields);

    // --- report and list selects (CustomerLookups.cpp); the caller opens
    // The customers anonymised from AFromDate (whole day) to AToDate (whole day), at most
    // AMaxNumberOfRecords of them when above 0.
    void SelectForGDPRReport(TDateTime AFromDate, TDateTime AToDate, int AMaxNumberOfRecords, TReportSortMode AReportSortMode);
    // The database's counts of anonymised records (procedure GDPRReport) of the hotels.
    void SelectGDPRCountReport(const QString& AHotelCustomerNumberCSV);
    // The owners of the rooms of ARoomNumbers (a list of whole numbers, EConvertError
    // otherwise; empty for every room) in the hotel (every hotel below 0).
    void SelectOwnerCustomer(const QString& ARoomNumbers, int aHotelNumber);
    void SelectForCustomerReport();
    // The customers of a follow-up (a number above 0), else the customer.
    void SelectForFollowupBox(int aFollowupNumber, int aCustomerNumber);
    // The number of customers whose responsible staff member is (with ANegate: is not) one of
    // APersonelNumbers, a list of whole numbers (EConvertError otherwise).
    void SelectCustomersByPersonelCount(const QString& APersonelNumbers, bool ANegate);
    void SelectAllActive();
    void SelectByCustomerType(TChosenType aCustomerType);
    void SelectWithGeographic();
    // Geographics: a list of whole numbers (EConvertError otherwise).
    void SelectGeographics(const QString& Geographics);
    void SelectWithCountry();
    void SelectBonusPayment();
    void SelectNorvanto(int aCustomerNumber);
    void SelectNorvanto(int aReferenceNumber, int aGuestNumber);
    void SelectCustomerByNorvanto(int AKVXID);
    void SelectPrepared();
    void OrderByFlagD();

    // --- one value of one customer; an unknown customer gives the value noted
    static QString GetLastName(int aCustomerNumber);                               // empty
    static QString GetKeyCode(int aCustomerNumber);                                // empty
    static QString GetFlagD(TDbState* aState, int aCustomerNumber);                // empty
    static QString GetMemberCard(TDbState* aState, int aCustomerNumber);           // empty
    static int GetCustomerGuestTypeNumber(TDbState* aState, int aCustomerNumber);  // 0
    static int GetCustomerPurposeCodeNumber(TDbState* aState, int aCustomerNumber);   // 0
    static TChosenType GetCustomerTypeNumber(int aCustomerNumber);                 // ctDummy
    // ctDummy; any failure, a lost connection too, gives ctNotDefined.
    static TChosenType GetChosenType(int aNumber);
    static int GetCustomerSplitBill(int aCustomerNumber);                          // -1
    static int GetCustomerSplitBill(TDbState* aState, int aCustomerNumber);        // -1
    static void GetSegmentAndPOS(int aCustomerNumber, int& ASegment, int& aPOS);   // 0 and 0
    static int GetInvoiceAutoSettingID(int aCustomerNumber);                       // 0
    static int GetCompanyLinkNumber(int aCustomerNumber);                          // 0
    static bool GetPDFConversion(int aNumber);                                     // false
    static bool GetNotWanted(int aCustomerNumber);                                 // false
    static bool InvoiceFeeOn(int aCustomerNumber);                                 // false
    // Numbers below 1 are false without asking the database.
    static bool Exists(int aCustomerNumber);
    static bool IsCustomerMarkedAsDeleted(int aCustomerNumber);
    static bool IsAnonymized(int aCustomerNumber);
    // Both emptied first.
    static void LinkInfo(int aCustomerNumber, QString& IATA, QString& Phone);
    static QString GetDebitorAccount(int ACustomerNumber);                         // empty
    // The ware of the customer's bonus payment, 0 for none; the hotel does not narrow it.
    static int GetBonusPaymentNumber(int aCustomerNumber, int aHotelNumber);
    // The language code of the customer's country ("en" when the country has none), and
    // its number; empty and the number unchanged when not found.
    static QString GetLanguage(int aCustomerNumber, int& thisCountryNumber);
    // ColourSetting of the row with that hotel or customer number; clActiveCaption when none.
    static TColor CustomerColor(int aNumber, TCustomerColorNumber aCustomerColorNumber);
    // "FIRSTNAME LASTNAME(number)", trimmed; empty.
    static QString GetCustomerRoomOwnerInfo(int aCustomerNumber);
    // FIRSTNAME LASTNAME, trimmed, with AExtended after the number and ": "; false and empty.
    static bool GetCustomerFullName(int aCustomerNumber, QString& AFullName, bool AExtended);
    static int GetMaxCustomerNumber(TDbState* AState);                             // 0

    // --- a customer by a value: the first that matches, deleted ones too; -1 when none.
    // The kind is part of the condition: ctDummy matches rows of kind 0 only.
    static int GetCustomerNumberFromCVRNumber(const QString& ACVRNumber, TChosenType aCustomerType);
    // The phone number is trimmed, the member card number is not.
    static int GetCustomerNumberFromPhoneNumber(const QString& aPhoneNumber, TChosenType aCustomerType);
    static int GetCustomerNumberFromMemberCardNumber(const QString& aNumber, TChosenType aCustomerType);
    static int GetCustomerNumberFromExternalID(const QString& aExternalID);
    static int GetCustomerNumberFromFlagD(TDbState* aState, const QString& aFlagD);
    // 0 when none.
    static int GetCustomerNumberFromNorvanto(int AKVXID);

    // --- other questions
    // One line per other customer with member card aValue1 (and, when given, aValue2):
    // "Customer <number>, <first name> <last name>"; null when there is none.
    static std::unique_ptr<TStringList> GetMemberCardSiblings(int aID, const QString& aValue1, const QString& aValue2);
    static int CustomersByPersonelCount(const QString& APersonelNumbers, bool ANegate);
    // The phone numbers of a reservation guest's guest address; empty texts without one.
    static TCustomerPhoneNumbers GetReservationAddressPhoneNumber(int ReferenceNumber, int GuestNumber);
    static QString GetCellOrLandlinePhoneNumber(int ReferenceNumber, int GuestNumber);
    // The display name of the current row; a switch other than 0 puts the last name first.
    QString GetFullName(int ASwitchFirstLastAttentionName);
    // The texts of the field in every row of the open dataset, joined by ",".
    QString GetAllAsCSV(const QString& AFieldName);
    // True without the check, else when the current row has a debtor account.
    bool CanPostLedger(bool CheckDeptorAccount);
    // The same; ResultCodeSet is emptied and, on a refusal, holds
    // rcfPaymentLedgerDebtorAccount.
    bool CanPostLedger(TResultCodeFolioSet& ResultCodeSet, bool CheckDeptorAccount);
    // Kind n for every digit n in the text (the commas play no part).
    static TChosenTypeSet CSV2CustomerTypeSet(const QString& ACSVStr);

    // --- changes (CustomerMaintenance.cpp), in aState's transaction, which the caller owns
    static void AlterStatus(TDbState* aState, int aCustomerNumber, int AValue);
    // Leave a customer that a user has locked, or that has the value already, alone.
    static void AlterAddressHidden(TDbState* aState, int aCustomerNumber, bool AValue);
    static void AlterGDPRMailBlocked(TDbState* aState, int aCustomerNumber, bool AValue);
    static void AlterNoMandatoryEmail(TDbState* aState, int aCustomerNumber, bool AValue);
    static TDeleteInfo DeleteOldCustomers(TDbState* aState, TProgramPart DeletedBy);
    // Without aState on a state of its own (TXState::GetIndependent), committed when the run
    // completed; zeros when the database has no such procedure.
    static TDeleteInfo DeleteInvalidCustomers(TDbState* aState);
    static void CopyAllotments(TDbState* aState, int aBaseCustomer, int aTargetCustomer, int aHotelNumber);
    static void CopyAttachments(TDbState* aState, int aBaseCustomer, int aTargetCustomer);
    static bool CustomerHasSignatureFile(int aCustomerNumber);
    // "<number> <last name>" of the live customer that holds the allotment in the hotel
    // (every hotel below 0); empty when none.
    static QString GetCustomerOnAllotment(int aAllotmentNumber, int aHotelNumber);
    // A guest address linked to the customer is on a reservation line not yet checked out.
    static bool NotAllCheckedOut(TDbState* aState, int aCustomerNumber);
    // Every contact person with an outside id; the exchange rows of the outside system.
    void SelectContactPersonsKardemo();
    // A new live contact person with a number of the customer series; the phone number is
    // cut to the column's 30 characters. The point of sale is the one of that text, else
    // with aUseDefaultPOS the hotels' default one, else none.
    void KardemoInsert(const QString& aExternalID, const QString& aFirstName, const QString& aMiddlename,
                       const QString& aLastName, const QString& aPhoneNumber, const QString& aPOS, const QString& aDeleted,
                       bool aUseDefaultPOS);
    // Every customer with that outside id; aDeleted "True" (any case) marks them deleted,
    // anything else leaves the mark.
    void KardemoUpdate(const QString& aExternalID, const QString& aFirstName, const QString& aMiddlename,
                       const QString& aLastName, const QString& aPhoneNumber, const QString& aPOS, const QString& aDeleted,
                       bool aUseDefaultPOS);

    // --- links (CustomerLinks.cpp); the caller opens
    // The customers linked from the customer (every customer for 0) by links of the kind.
    void SelectLink(int aCustomerNumber, TCustomerLinkType aLinkType);
    // The same, prepared: the caller sets CustomerNumber (0 for all) and LinkTypeNumber.
    void SelectLink();
    // The companies whose contact person the customer is.
    void SelectUpLinks(int aCustomerNumber);
    // The customers linked to the customer in either direction.
    void SelectLinks(int aCustomerNumber, TCustomerLinkType aLinkType);
    // Every customer on either side of a link of the kind.
    void SelectLinkTypes(TCustomerLinkType aLinkType);
    // The customers linked by clCustomerLink in either direction; UPLINK 1 for those below.
    void SelectLinkedCustomers(int aCustomerNumber);
    // The whole tree of links of those kinds around the customer, the customer marked
    // Selected; without AIncludeCustomer the customer itself is left out. Each customer is
    // taken once, also on a cycle of links.
    void SelectLinkRecursive(int aCustomerNumber, TCustomerLinkTypes aLinkTypes, bool AIncludeCustomer);
    void SelectCustomersLinkedToMe(int aCustNo, TCustomerFieldTypeSet aFieldSet, TChosenType aCustType);
    void SelectCustomersLinkedToByMe(int aCustNo, TCustomerFieldTypeSet aFieldSet, TChosenType aCustType);
    void SelectMyContactPersons(int aCustNo, TCustomerFieldTypeSet aFieldSet, TCustomerSelectOptionSet aOptions);
    void SelectMyCompanies(int aCustNo, TCustomerFieldTypeSet aFieldSet, TCustomerSelectOptionSet aOptions);
    // Deleted companies too.
    void SelectCustomersWhereIAmContactPerson(int aCustNo, TCustomerFieldTypeSet aFieldSet);
    // The live customers linked by clCustomerLink in both directions; one linked both ways
    // counts twice.
    static int LinkNumber(int aCustomerNumber);
    void SelectAllContactPersons();

private:
    // The statement of the query itself, which the data class does not build again.
    void SetQueryText(const QStringList& ALines);
    // Replaces the select text.
    void SetSelectText(const QStringList& ALines);
    // The columns of a contact person of the outside system that an insert and an update set.
    void SetContactPerson(const QString& aFirstName, const QString& aMiddlename, const QString& aLastName,
                          const QString& aPhoneNumber, const QString& aPOS, bool aUseDefaultPOS);
    // The five link selects by field set; AUp: the customers above the link.
    void SelectFieldSetLinks(int aCustomerNumber, TCustomerLinkType aLinkType, TCustomerSelectOptionSet aOptions,
                             TChosenType aCustomerType, TCustomerFieldTypeSet aFieldSet, bool AUp);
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
