#pragma once
// TReservationAddressFX: the addresses of reservations (table ReservationAddress), attached
// to a reservation's guest rows in a role (guest, company, agency ...) through
// ReservationAddressXTab. An address points to the customer register through LINK;
// customer numbers 0 and below count as none.
//
// The current address is the current row of the client dataset when that is open, else of
// the data class itself. Searches move in the loaded list (the client dataset); look-ups
// and writes are class functions on an instance or query of their own, the writes on the
// caller's state and inside its transaction. The selects write their statement into the
// instance; the caller opens it (or its client dataset) and reads the rows.
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationAddressFX.h"

#include <QList>
#include <QString>

class TDataSet;
class TDbState;

// One reservation (AGuestNumber below 0) or one of its guest rows, whose guest e-mails
// SelectEmails reads.
struct TReservationGuestKey {
    int ReferenceNumber = 0;
    int GuestNumber = -1;
};

class TReservationAddressFX : public TBaseReservationAddressFX {
public:
    explicit TReservationAddressFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // --- the roles of a guest row's addresses, of its own and of the reservation's main
    // row, with and without a folio; filled by UpdateAddressTypeSet.
    TAddressTypeSet TypeSetGuest() const { return FTypeSetGuest; }
    void SetTypeSetGuest(TAddressTypeSet Value) { FTypeSetGuest = Value; }
    TAddressTypeSet TypeSetMain() const { return FTypeSetMain; }
    void SetTypeSetMain(TAddressTypeSet Value) { FTypeSetMain = Value; }
    TAddressTypeSet TypeSetGuestFolio() const { return FTypeSetGuestFolio; }
    void SetTypeSetGuestFolio(TAddressTypeSet Value) { FTypeSetGuestFolio = Value; }
    TAddressTypeSet TypeSetMainFolio() const { return FTypeSetMainFolio; }
    void SetTypeSetMainFolio(TAddressTypeSet Value) { FTypeSetMainFolio = Value; }

    // --- the loaded list
    // Moves to the first address of the role; false when the client dataset is closed or
    // holds none.
    bool FindAddressByType(TAddressType AAddressType);
    bool FindById(int aValue);
    // Only on a list that carries the link's GuestNumber (the folio select).
    bool FindGuestAddressByType(TAddressType AAddressType, int aGuestNumber);
    // The last name of the first address of the role; the current row stays on its role.
    // Empty when the client dataset is closed or holds no such address.
    QString GetLastName(TAddressType AAddressType);
    QString GetCompanyName() { return GetLastName(TAddressType::atCompany); }
    QString GetAgencyName() { return GetLastName(TAddressType::atAgency); }
    QString GetAgentName() { return GetLastName(TAddressType::atAgent); }
    // A company address with a customer, in an open client dataset.
    bool CheckEAN();
    // Writes the EAN location number into CompanyForm when it differs; posts unless the
    // caller is editing.
    void UpdateEanText(const QString& AValue);

    // --- payments on account
    // With AhsForceClientNoOnSent an address needs a customer.
    bool CanPostLedger(bool AhsForceClientNoOnSent);
    // Whether a ledger payment may go to the current address; ResultCodeSet says why not.
    // On a state whose user parameter Direct is set only the customer counts.
    bool CanPostLedger(TResultCodeFolioSet& ResultCodeSet, bool AhsForceClientNoOnSent, bool ASkipCityZipCheck);
    // Append the payer's phone and/or customer number to a payment's ware text.
    void DecorateLedger(QString& AWareText, TLedgerPaymentInfo ALedgerPaymentInfo);
    void DecorateVoucher(QString& AWareText, TVoucherPaymentInfo AVoucherPaymentInfo);

    // Fills the four role sets from rows with ADDRESSTYPE, GuestNumber and FolioNumber (the
    // folio select): rows of another guest than AGuest (when not 0) count as the main row's.
    void UpdateAddressTypeSet(TDataSet* BiDiDataset, int AGuest);

    // "Last, First", or the last name alone; empty for a missing or closed dataset.
    static QString GetAddressFullName(TDataSet* ADataset);
    QString FullName();
    double DiscountRate();
    double HallDiscountRate();
    double MeetingDiscountRate();
    QString MemberCardNumber();
    // A guest address whose data is hidden. Setting it writes AddressHidden of a guest
    // address, posting unless the caller is editing or inserting.
    bool DataProtected();
    void SetDataProtected(bool Value);

    // --- look-ups, each on a query of its own (the default state unless one is given)
    static QString GetAddress1Text(TDbState* aState, int aAddressNumber);
    static int GetContactpersonCustomerNumber(TDbState* aState, int aAddressNumber);
    static QString GetContactpersonName(int aAddressNumber);
    // The reservation's links of addresses to guest rows.
    static int GetCount(int aReferenceNumber);
    static int GetCountryNumber(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType);
    static int GetLanguageNumber(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType);
    // 0 when the guest row has no address of the role or it has no customer.
    static int GetCustomerNumber(int aReferenceNumber, int aGuestNumber, TAddressType AAddressType);
    static QString GetLastNameFromReservation(int aReferenceNumber, int aGuestNumber, TAddressType AAddressType);
    // The address's own spoken language, else its country's; ACountryNumber receives the
    // address's country (unchanged without an address).
    static QString GetLanguageCode(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType, int& ACountryNumber);
    static QString GetReservationEmail(int aReferenceNumber, int aGuestNumber, TAddressType AGuestType);
    // The roles whose ordinal's digit occurs anywhere in the text: "-1,2,3" holds the guest.
    static TAddressTypeSet CSV2AddressTypeSet(const QString& ACSVStr);

    // --- writes on the caller's state, inside its transaction
    static void DeleteAddressNumber(TDbState* AState, int AAddressNumber);
    static void UpdateDoAnynomize(TDbState* aXState, int aAddressNumber, bool aValue);
    static bool UpdateHouseOwner(TDbState* aXState, int aAddressNumber, int AOwnerRoomNumber);
    static void UpdateSendReminder(TDbState* aXState, int aAddressNumber, bool aValue);
    static void SetIsNameAutoGenerated(TDbState* aState, int aAddressNumber, bool AIsNameAutoGenerated);
    static void SetGuestLink(TDbState* aState, int AAddressNumber, int ACustomerNumber);
    // Every address of the customer, of any role and reservation, ends with the flag.
    static void AlterAddressHidden(TDbState* aState, int aCustomerNumber, bool aValue);
    // Marks the customer's guest addresses not yet anonymised for anonymisation.
    static void UpdateDoAnonymize(TDbState* aState, int aCustomerNumber);
    // The guest addresses without a customer of one guest row take the customer.
    static void SetGuestLinkByRefGuest(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ACustomerNumber);
    // The name-list guests' addresses without a customer whose e-mail is empty or the main
    // guest's take the customer; the main row's own addresses stay as they are.
    static void SetGuestLinks(TDbState* aState, int aReferenceNumber, int aCustomerNumber);
    // Anonymises the marked addresses of the hotel's reservations (every hotel's with
    // AMainHotel) through the database.
    static bool ReservationAddressAnonymize(TDbState* aState, int AHotelCustomerNumber, bool AMainHotel);

    // --- selects
    // The addresses of the reservation (AGuestNo 0 or below) or of every guest sharing a
    // room line with the guest; one role unless atNone; by role, then last name. Resets
    // the instance first.
    void SelectAddresses(int ARefno, int AGuestNo, TAddressType AAddressType);
    // The addresses of exactly that guest row (every role for atNone); no order.
    void SelectAddressesReferenceGuestNumber(int ARefno, int AGuestNo, TAddressType AAddressType);
    // The same with the parameters ReferenceNumber, GuestNumber and AddressType, prepared.
    void SelectAddressesReferenceGuestNumberPrepared();
    // The guest address of one guest row with its link and guest row, parameters set.
    void SelectGuestData(TDbState* aState, int aReferenceNumber, int aGuestNumber);
    // One number: the name-list guests whose guest address has no customer.
    void SelectNoCustomerNumberCount(int aReferenceNumber);
    // The e-mail, or buyer's order reference, of the role's address of the guest row.
    void SelectForReservationEmail(int aReferenceNumber, int aGuestNumber, TAddressType AGuestType);
    void SelectForReservationOrderID(int aReferenceNumber, int aGuestNumber, TAddressType AGuestType);
    // The distinct guest e-mails of the reservations or guest rows, the customer's default
    // mail address standing in for an empty one; none for an empty list. The role is not used:
    // the select always takes guest addresses.
    void SelectEmails(TAddressType AAddressType, const QList<TReservationGuestKey>& AReservations);
    // The addresses of a customer (parameter CustomerNumber) on reservations not yet
    // departed, or without a guest row but with an open folio; prepared.
    void SelectByCustomerRelInhouseAndFuture();

    // --- the addresses a folio can be made out to: the main row's and the guest's (every
    // guest's without one) with their folios, the reservation's folio addresses without a
    // link, and the invoice address with folios of no reservation. Nothing for sales and
    // table folios. Open4Folio orders the guest's own rows before the main row's
    // (index ProperFolioOrder: GUESTNUMBER descending, ADDRESSTYPE, AddressNumber).
    void Setup4Folio(TFolioType AFolioType, int aAddressNumber, int aReferenceNumber, int aGuestNumber);
    void Open4Folio();

    // --- addresses with CityOverwrite: the city, or the postal-code register's city of an
    // address without one
    // By guest row; with aBestGuess only the preferred role's address (company, agency,
    // corporate company, guest, agent, then the rest).
    void SelectCityExtended(int aReferenceNumber, int aGuestNumber, bool aBestGuess, bool aAddKVXInfo, bool AAddCustomerVarious);
    // One address (every address for 0) with its attention name or contact person.
    void SelectCityExtended(int aAddressNumber, bool aAddKVXInfo);
    void SelectCityExtendedByRoomLineNumber(int ARoomLineNumber);

    // --- course reports
    // CourseName: the main reservation's guest name of the sub reservation given as the
    // parameter ReferenceNumber; prepared.
    void SelectCourse();
    // Participants and instructors arriving in the window from AArrivalDate (at or after
    // the time of ADateStart) to ADepartureDate (before that time). Status and type lists
    // are whole numbers; anything else raises EConvertError.
    void SelectSubReservationsForCourseReport(TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ADateStart,
                                              const QString& AReservationStatusCSV, const QString& AReservationTypeCSV);
    // One reservation's instructors for aReferenceNumber above 0, else the window's.
    void SelectInstructorForCourseReport(TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ADateStart,
                                         const QString& AReservationStatusCSV, const QString& AReservationTypeCSV, int aReferenceNumber);

    // The addresses anonymised in the period, ReferenceNumber "52" or "52/007" for a
    // name-list guest; the hotel list is whole numbers.
    void SelectForGDPRReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV, int AMaxNumberOfRecords,
                             TReportSortMode AReportSortMode);

    // The open folios of a house owner (value FK_RoomNumber), newest first.
    void SelectWithOpenOwnerFolio();
    // The owner's newest open folio, 0 without one; one prepared instance on the nexus.
    static int GetAddressFolioByOwnerId(int AOwnerId);

private:
    // The client dataset is open: the loaded list.
    bool ClientOpen();
    // Neither the client dataset nor the data class is open.
    bool NothingOpen();
    void Select4Folio();
    // The addresses of one guest row by the texts of its numbers (values or parameters);
    // every role for an empty ARole.
    void SelectAddressesOfGuestRow(const QString& AReference, const QString& AGuest, const QString& ARole);
    // Adds an integer attribute of that name, a copy of CountryNumber, once.
    void AddIntegerAttribute(const QString& AName);

    TAddressTypeSet FTypeSetGuest;
    TAddressTypeSet FTypeSetMain;
    TAddressTypeSet FTypeSetGuestFolio;
    TAddressTypeSet FTypeSetMainFolio;
};
