#pragma once
// Types of the customer register that every subsystem passes around: the customer kinds
// (stored in Customer.CustomerTypeNumber as the ordinal), the kinds of link between
// customers, the columns the link selects return, the kinds of e-mail address (stored in
// MailAddresses.MailAddressType), and the small records of the customer classes.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QString>

// A hotel of the database is a ctSalesChannel row with a hotel number above 0, or the
// local hotel. ctDummy and ctNotDefined mean "any kind" where a select takes a kind.
enum class TChosenType {
    ctDummy,
    ctGuest,
    ctCompany,
    ctAgency,
    ctCompanyCorp,
    ctAgencyCorp,
    ctAgent,
    ctSalesChannel,
    ctContactPerson,
    ctNotDefined
};
using TChosenTypeSet = Set<TChosenType>;

// Stored in CustomerLinks.LinkTypeNumber.
enum class TCustomerLinkType { clCustomerLink, clContactPerson, clFamilyLink };
using TCustomerLinkTypes = Set<TCustomerLinkType>;

enum class TCustomerFieldType {
    cftAll,
    cftCustomerNumber,
    cftFullName,
    cftPhoneNumber,
    cftFaxNumber,
    cftEmail,
    cftFirstName,
    cftLastName,
    cftCustomerType,
    cftTitle,
    cftCellPhoneNumber
};
using TCustomerFieldTypeSet = Set<TCustomerFieldType>;

enum class TCustomerSelectOption { csoExcludeDeleted };
using TCustomerSelectOptionSet = Set<TCustomerSelectOption>;

// Which number a colour look-up is given.
enum class TCustomerColorNumber { ccnHotelNumber, ccnCustomerNumber };

// The order of hotel lists; the hotel setting hsSortHotelList holds the ordinal, and any
// other value means the database's order.
enum class THotelSortOrder { hsoNumber, hsoName };

// Kinds of e-mail address; MailAddressTypeTexts (CustomerKL) names them. The eight
// ordinary kinds are maDefaultMail to maAutoMail2.
enum class TMailAddressType {
    maDefaultMail,
    maPrivateMail,
    maInvoiceMail,
    maVoucherMail,
    maDirectMail,
    maConfirmationMail,
    maCertificateMail,
    maAutoMail2,
    maSystemMail
};
using TMailAddressTypeSet = Set<TMailAddressType>;
constexpr int MailAddressTypeCount = 9;
constexpr int OrdinaryMailAddressTypeCount = 8;

struct TCustomerPhoneNumbers {
    QString Phone;
    QString Cell;
    QString CountryCode;
};

// What a clean-up procedure reports.
struct TDeleteInfo {
    int Deleted = 0;
    int TotalRowsAffected = 0;
    TDateTime TimeSpent;
};
