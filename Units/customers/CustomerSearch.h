#pragma once
// The customer search: the criteria that the customer search window gives TCustomerFX::
// SelectSearchResult (only the values the statement reads; no window of this program fills
// it yet), the arguments of the database's search procedure that TCustomerFX::Search calls,
// and the search statement itself, built from the criteria.
//
// Text criteria become LIKE conditions (TString::FormatCriteria): "*" and "?" are the
// user's wildcards, apostrophes are doubled, and a text without wildcards matches as a
// prefix. Number criteria are read as numbers and written as numbers.
#include "Units/foundation/CustomerTL.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TCustomerSearchCriteria {
public:
    // On: the search criteria are joined by OR inside one bracket; off: by AND.
    bool MatchAny = false;
    // The kind searched for; ctDummy and ctNotDefined mean every kind.
    TChosenType CustomerKind = TChosenType::ctNotDefined;
    bool IncludeDeleted = false;
    // Adds the customer's first three note pages.
    bool ShowNotes = false;
    // Adds the highest number of a customer that links to the customer.
    bool ShowLinks = false;
    // Adds the code of the responsible staff member.
    bool ShowSalesman = false;
    bool IncludeAnonymised = false;
    // Leaves out rows of kind ctSalesChannel (sales channels and hotels).
    bool ExcludeSalesChannels = false;
    // The customer number must match exactly instead of as a prefix.
    bool ExactNumber = false;
    // A further condition of the calling window's own, added as it stands: program text,
    // never text a user typed.
    QString ExtraCondition;
    // The name text of the name kinds, matched against the last name (a company's name).
    QString Name;
    // The person search of the person kinds.
    QString LastName;
    QString FirstName;
    // Each matched against phone and mobile, blanks ignored.
    QString Phone1;
    QString Phone2;
    QString CustomerNumber;
    QString MemberCard;
    QString CompanyNumber;
    QString AgencyCode;
    QString EAN;
    QString DebtorAccount;
    QString MailAddress;
    // The number of a room that the customer owns.
    QString RoomNumber;
    // The kinds the name text applies to, and those the person texts apply to; an empty
    // set applies to every kind.
    TChosenTypeSet NameKinds;
    TChosenTypeSet PersonKinds;
};

// The arguments of the database's procedure GettingCustomerSearchResult, in its order.
struct TCustomerSearchArguments {
    bool IncludeDeleted = false;
    bool IncludeLinkRecords = false;
    bool ExcludeSalesChannels = false;
    bool SwitchNameOrder = false;
    uint8_t CustomerType = 0;
    int RoomNumber = 0;
    int CustomerNumber = 0;
    QString FirstName;
    QString LastName;
    QString Phone;
    QString Mobile;
    QString MemberCard;
    QString MemberCardEncrypted;
    QString IATANumber;
    QString CompanyNumber;
    QString DebtorAccount;
    QString MailAddress;
    QString EAN;
    QString CardString;
    QString Criteria;
};

// What the search statement takes besides the criteria.
struct TCustomerSearchContext {
    // The full name of a person reads last name first (the setting hsSearchOrderOnCustomer
    // above 0).
    bool LastNameFirst = false;
    // The database holds more than one hotel: the hotel of a room the customer owns is
    // added.
    bool SeveralHotels = false;
};

// The search statement: the select text and the condition lines of a data class on table
// Customer, which joins the condition lines into its WHERE clause.
struct TCustomerSearchText {
    QStringList Select;
    QStringList Where;
};

TCustomerSearchText CustomerSearchText(const TCustomerSearchCriteria& ACriteria, const TCustomerSearchContext& AContext);
