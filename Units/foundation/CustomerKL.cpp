#include "Units/foundation/CustomerKL.h"

namespace {

bool Initialized = false;

const TResString CustomerSearchByTextsRes[12] = {
    {"CustomerSearchByTexts.0", "Company"},
    {"CustomerSearchByTexts.1", "Contact person"},
    {"CustomerSearchByTexts.2", "Agency"},
    {"CustomerSearchByTexts.3", "CPR/Card no."},
    {"CustomerSearchByTexts.4", "Lastname / Company name"},
    {"CustomerSearchByTexts.5", "Firstname"},
    {"CustomerSearchByTexts.6", "Agent"},
    {"CustomerSearchByTexts.7", "Company Corp"},
    {"CustomerSearchByTexts.8", "Phone"},
    {"CustomerSearchByTexts.9", "Customer no"},
    {"CustomerSearchByTexts.10", "IATA no."},
    {"CustomerSearchByTexts.11", "SE no."},
};

const TResString CustomerOriginTextsRes[6] = {
    {"CustomerOriginTexts.0", "Velkado"},
    {"CustomerOriginTexts.1", "Link Mobility"},
    {"CustomerOriginTexts.2", "Norvanto Reward"},
    {"CustomerOriginTexts.3", "Norvanto Corporate"},
    {"CustomerOriginTexts.4", "Hostrava"},
    {"CustomerOriginTexts.5", "CPR register"},
};

const TResString CustomerStateTextsRes[10] = {
    {nullptr, ""},
    {nullptr, ""},
    {nullptr, ""},
    {"CustomerStateTexts.3", "<None>"},
    {"CustomerStateTexts.4", "Active"},
    {"CustomerStateTexts.5", "Inactive"},
    {"CustomerStateTexts.6", "Pending"},
    {"CustomerStateTexts.7", "Merged"},
    {"CustomerStateTexts.8", "Restricted"},
    {"CustomerStateTexts.9", "Temporary"},
};

// Field names of table columns are spelled as the schema dictionary spells them.
const TColumnPropertyDef CustomerSearchColumnsDefs[50] = {
    {"Velkado.Customer.MarkAsDeleted", "MARKASDELETED", {"CustomerSearchColumns.0", "Active"}, 48, TSortOrder::sortNone, false, false, ""},
    {"Velkado.ReservationAddress.Link", "LINK", {"CustomerSearchColumns.1", "Link no."}, 48, TSortOrder::sortNone, false, false, ""},
    {"LinkLevel", "LinkLevel", {"CustomerSearchColumns.2", "Level"}, 36, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.CustomerNumber", "CustomerNumber", {"CustomerSearchColumns.3", "Cust. no."}, 48, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.CustomerTypeNumber", "CustomerTypeNumber", {"CustomerSearchColumns.4", "Type"}, 36, TSortOrder::sortNone, false, false, ""},
    {"MemField_FullName", "FullName", {"CustomerSearchColumns.5", "Full Name"}, 128, TSortOrder::sortAscending, false, false, ""},
    {"Velkado.Customer.Title", "TITLE", {"CustomerSearchColumns.6", "Title"}, 36, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.FirstName", "FIRSTNAME", {"CustomerSearchColumns.7", "First Name"}, 96, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.LastName", "LASTNAME", {"CustomerSearchColumns.8", "Last Name"}, 96, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.Address1", "ADDRESS1", {"CustomerSearchColumns.9", "Address1"}, 96, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.Address2", "ADDRESS2", {"CustomerSearchColumns.10", "Address2"}, 80, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.Address3", "ADDRESS3", {"CustomerSearchColumns.11", "Address3"}, 80, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.ZipCodeOverWrite", "ZipCodeOverwrite", {"CustomerSearchColumns.12", "Zip"}, 48, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.CityOverWrite", "CityOverWrite", {"CustomerSearchColumns.13", "City"}, 60, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Countries.CountryCode", "CountryCode", {"CustomerSearchColumns.14", "Country"}, 24, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Countries.CountryName", "CountryName", {"CustomerSearchColumns.15", "Country Name"}, 60, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.PhoneNumber", "PHONENUMBER", {"CustomerSearchColumns.16", "Phone"}, 60, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.CellPhoneNumber", "CELLPHONENUMBER", {"CustomerSearchColumns.17", "Mobile"}, 60, TSortOrder::sortNone, false, false, ""},
    {"Velkado.MailAddresses.MailAddress", "MailAddress", {"CustomerSearchColumns.18", "Mail"}, 80, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.WWWAddress", "WWWADDRESS", {"CustomerSearchColumns.19", "Web"}, 80, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.CompanyNumber", "COMPANYNUMBER", {"CustomerSearchColumns.20", "SE no."}, 92, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.IATANumber", "IATANumber", {"CustomerSearchColumns.21", "IATA no."}, 92, TSortOrder::sortNone, false, false, ""},
    {"Velkado.CustomerEANS.EAN", "EAN", {"CustomerSearchColumns.22", "EAN no."}, 92, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.ExternDebitorNumber", "ExternDebitorNumber", {"CustomerSearchColumns.23", "Debtor no."}, 92, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.DebtorAccount", "DebtorAccount", {"CustomerSearchColumns.24", "Debtor account"}, 92, TSortOrder::sortNone, false, false, ""},
    {"constSplitBill", "SplitBill", {"CustomerSearchColumns.25", "Split bill"}, 92, TSortOrder::sortNone, false, false, ""},
    {"constPayment", "Payment", {"CustomerSearchColumns.26", "Payment"}, 60, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Personel.UserIdCode", "UserIDCode", {"CustomerSearchColumns.27", "Salesman"}, 60, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.FlagA", "FLAGA", {"CustomerSearchColumns.28", "FlagA"}, 36, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.FlagB", "FLAGB", {"CustomerSearchColumns.29", "FlagB"}, 36, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.FlagC", "FLAGC", {"CustomerSearchColumns.30", "FlagC"}, 36, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.FlagD", "FLAGD", {"CustomerSearchColumns.31", "FlagD"}, 36, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.MemberCardNumber", "MemberCardNumber", {"CustomerSearchColumns.32", "Card No."}, 50, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Card.CardString", "CardString", {"CustomerSearchColumns.33", "Bonus Card"}, 50, TSortOrder::sortNone, false, false, ""},
    {"MemField_OwnerRoomNumber", "OwnerRoomNumber", {"CustomerSearchColumns.34", "Owner Room"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_Segment", "Segments1", {"CustomerSearchColumns.35", "Segment"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_POS", "PointOfSale", {"CustomerSearchColumns.36", "P.O.S."}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_Purpose", "Purpose", {"CustomerSearchColumns.37", "Purpose"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_GuestType", "GuestTypes1", {"CustomerSearchColumns.38", "Guest Type"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_Note1", "Note1", {"CustomerSearchColumns.39", "Note1"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_Note2", "Note2", {"CustomerSearchColumns.40", "Note2"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_Note3", "Note3", {"CustomerSearchColumns.41", "Note3"}, 48, TSortOrder::sortNone, false, false, ""},
    {"MemField_InetLogin", "InetLogin", {"CustomerSearchColumns.42", "InetLogin"}, 80, TSortOrder::sortNone, false, false, ""},
    // The grid shows this column masked, never the password itself.
    {"MemField_InetPassword", "InetPassword", {"CustomerSearchColumns.43", "InetPassword"}, 80, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.NBDate", "NBDATE", {"CustomerSearchColumns.44", "NBDate"}, 50, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.FaxNumber", "FAXNUMBER", {"CustomerSearchColumns.45", "Fax"}, 50, TSortOrder::sortNone, false, false, ""},
    {"constGDPRMail", "GDPRMail", {"CustomerSearchColumns.46", "GDPR mail sent"}, 112, TSortOrder::sortNone, false, false, ""},
    {"constGDPRAction", "GDPRAction", {"CustomerSearchColumns.47", "GDPR action"}, 112, TSortOrder::sortNone, false, false, ""},
    {"constDepersonalised", "Depersonalised", {"CustomerSearchColumns.48", "Anonym."}, 50, TSortOrder::sortNone, false, false, ""},
    {"Velkado.Customer.HotelNumber", "HotelNumber", {"CustomerSearchColumns.49", "Hotel no."}, 48, TSortOrder::sortNone, false, false, ""},
};

const TResString MailAddressTypeTextsRes[9] = {
    {"MailAddressTypeTexts.0", "DefaultMail"},
    {"MailAddressTypeTexts.1", "PrivateMail"},
    {"MailAddressTypeTexts.2", "InvoiceMail"},
    {"MailAddressTypeTexts.3", "VoucherMail"},
    {"MailAddressTypeTexts.4", "DirectMail"},
    {"MailAddressTypeTexts.5", "ConfirmationMail"},
    {"MailAddressTypeTexts.6", "CertificateMail"},
    {"MailAddressTypeTexts.7", "AutoMail2"},
    {"MailAddressTypeTexts.8", "SystemMail"},
};

const TResString AccommodationTypeTextsRes[6] = {
    {"AccommodationTypeTexts.0", "Place"},
    {"AccommodationTypeTexts.1", "Bed & Breakfast"},
    {"AccommodationTypeTexts.2", "Hotel"},
    {"AccommodationTypeTexts.3", "Summer house/Cottage"},
    {"AccommodationTypeTexts.4", "Region"},
    {"AccommodationTypeTexts.5", "Camping"},
};

const TResString InvoiceDeliveryTextsRes[3] = {
    {"InvoiceDeliveryTexts.0", "None"},
    {"InvoiceDeliveryTexts.1", "email address"},
    {"InvoiceDeliveryTexts.2", "EAN no."},
};

} // namespace

const std::array<QString, 10> CustomerTypeNames = {
    QStringLiteral("Dummy"), QStringLiteral("Guest"), QStringLiteral("Company"),
    QStringLiteral("Agency"), QStringLiteral("Company corp"), QStringLiteral("Agency corp"),
    QStringLiteral("Agent"), QStringLiteral("Sales channel"), QStringLiteral("Contact person"),
    QStringLiteral("Not defined")};
const std::array<QString, 10> CustomerTypeKeys = {
    QStringLiteral(""), QStringLiteral("CustomerGuest"), QStringLiteral("CustomerCompany"),
    QStringLiteral("CustomerAgency"), QStringLiteral("CustomerCompanyCorp"),
    QStringLiteral("CustomerAgencyCorp"), QStringLiteral("CustomerAgent"),
    QStringLiteral("CustomerSalesChannel"), QStringLiteral("CustomerContact"), QStringLiteral("")};
std::array<QString, 12> CustomerSearchByTexts;
std::array<QString, 6> CustomerOriginTexts;
const std::array<QString, 7> TitleTexts = {
    QStringLiteral("Hr."), QStringLiteral("Fru"), QStringLiteral("Frk."), QStringLiteral("Mr."),
    QStringLiteral("Mrs."), QStringLiteral("Ms."), QStringLiteral("Miss")};
const QString FullNameFormatDefault = QStringLiteral("L, F");
const std::array<QString, 16> CustomerFieldTexts = {
    QStringLiteral("Customer Nr."), QStringLiteral("FirstName"), QStringLiteral("LastName"),
    QStringLiteral("Full name"), QStringLiteral("Title"), QStringLiteral("Address 1"),
    QStringLiteral("Address 2"), QStringLiteral("Address 3"), QStringLiteral("Country code"),
    QStringLiteral("Country name"), QStringLiteral("Zipcode"), QStringLiteral("City"),
    QStringLiteral("Phone"), QStringLiteral("Email"), QStringLiteral("WebSite"),
    QStringLiteral("[Blank]")};
std::array<QString, 10> CustomerStateTexts;
std::array<TColumnProperty, 50> CustomerSearchColumns;
const std::array<TSlideGroupDefault, 20> CustomerSearchSlideDefaults = {
    TSlideGroupDefault{QStringLiteral("cbCompany"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch2}},
    TSlideGroupDefault{QStringLiteral("cbAgency"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch2}},
    TSlideGroupDefault{QStringLiteral("cbAgent"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch2}},
    TSlideGroupDefault{QStringLiteral("cbContactPerson"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch1}},
    TSlideGroupDefault{QStringLiteral("cbCompanyCorp"), {}},
    TSlideGroupDefault{QStringLiteral("cbAgencyCorp"), {}},
    TSlideGroupDefault{QStringLiteral("cbSalesChannel"), {}},
    TSlideGroupDefault{QStringLiteral("cbLastName"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch1}},
    TSlideGroupDefault{QStringLiteral("cbFirstName"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch1}},
    TSlideGroupDefault{QStringLiteral("cbPhone"), {TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbMobile"), {TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbEmail"), {}},
    TSlideGroupDefault{QStringLiteral("cbCustomerNo"), {TSlideGroup::sgNone, TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbSENo"), {}},
    TSlideGroupDefault{QStringLiteral("cbIATANo"), {}},
    TSlideGroupDefault{QStringLiteral("cbEANNo"), {TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbBonusCard"), {}},
    TSlideGroupDefault{QStringLiteral("cbCPRCard"), {}},
    TSlideGroupDefault{QStringLiteral("cbOwnerRoomNumber"), {}},
    TSlideGroupDefault{QStringLiteral("cbOwnerInvoice"), {}},
};
std::array<QString, 9> MailAddressTypeTexts;
std::array<QString, 6> AccommodationTypeTexts;
std::array<QString, 3> InvoiceDeliveryTexts;

void TCustomerRAH::Reload()
{
    LoadResStrings(AccommodationTypeTexts, AccommodationTypeTextsRes);
    LoadResStrings(InvoiceDeliveryTexts, InvoiceDeliveryTextsRes);
}

namespace CustomerKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(CustomerSearchByTexts, CustomerSearchByTextsRes);
    LoadResStrings(CustomerOriginTexts, CustomerOriginTextsRes);
    LoadResStrings(CustomerStateTexts, CustomerStateTextsRes);
    LoadResStrings(MailAddressTypeTexts, MailAddressTypeTextsRes);
    LoadResStrings(AccommodationTypeTexts, AccommodationTypeTextsRes);
    LoadResStrings(InvoiceDeliveryTexts, InvoiceDeliveryTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TCustomerRAH);
    LoadColumns(CustomerSearchColumns, CustomerSearchColumnsDefs);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    CustomerSearchByTexts = {};
    CustomerOriginTexts = {};
    CustomerStateTexts = {};
    CustomerSearchColumns = {};
    MailAddressTypeTexts = {};
    AccommodationTypeTexts = {};
    InvoiceDeliveryTexts = {};
}

} // namespace CustomerKL
