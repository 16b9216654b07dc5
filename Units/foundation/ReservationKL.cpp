#include "Units/foundation/ReservationKL.h"

namespace {

bool Initialized = false;

// Field names of table columns are spelled as the schema dictionary spells them.
const TColumnPropertyDef ReservationSearchColumnsDefs[ReservationListColumnCount] = {
    {"", "Hotel", {"ReservationSearchColumns.0", "Hotel"}, 96, TSortOrder::sortNone, false, true, "HotelNumber"},
    {"", "ReferenceNumber", {"ReservationSearchColumns.1", "Ref."}, 57, TSortOrder::sortAscending, false, false, ""},
    {"", "GuestNumber", {"ReservationSearchColumns.2", "No."}, 34, TSortOrder::sortAscending, false, false, ""},
    {"", "Status", {"ReservationSearchColumns.3", "St."}, 22, TSortOrder::sortNone, true, false, ""},
    {"", "LASTNAME", {"ReservationSearchColumns.4", "Last Name"}, 96, TSortOrder::sortNone, false, false, ""},
    {"", "FIRSTNAME", {"ReservationSearchColumns.5", "First Name"}, 80, TSortOrder::sortNone, false, false, ""},
    {"", "PHONE", {"ReservationSearchColumns.6", "Phone"}, 80, TSortOrder::sortNone, false, false, ""},
    {"", "AltResNo", {"ReservationSearchColumns.7", "Alt.res.no."}, 68, TSortOrder::sortNone, false, false, ""},
    {"", "CRSConfirmation", {"ReservationSearchColumns.8", "CRS Confirmation"}, 98, TSortOrder::sortNone, false, false, ""},
    {"", "CRSLegNo", {"ReservationSearchColumns.9", "CRS Leg no."}, 40, TSortOrder::sortNone, false, false, ""},
    {"", "NumberOfRooms", {"ReservationSearchColumns.10", "pcs."}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "Arrival", {"ReservationSearchColumns.11", "Arrival"}, 90, TSortOrder::sortNone, true, false, ""},
    {"", "Departure", {"ReservationSearchColumns.12", "Departure"}, 90, TSortOrder::sortNone, true, false, ""},
    {"", "Room", {"ReservationSearchColumns.13", "Room"}, 50, TSortOrder::sortNone, false, true, "RoomNumber"},
    {"", "RoomType", {"ReservationSearchColumns.14", "Type"}, 56, TSortOrder::sortNone, false, true, "RoomTypeNumber"},
    {"", "ConfRoom", {"ReservationSearchColumns.15", "Hall"}, 50, TSortOrder::sortNone, false, true, "ConferenceRoomNumber"},
    {"", "Adults", {"ReservationSearchColumns.16", "Ad."}, 35, TSortOrder::sortNone, false, false, ""},
    {"", "Children1", {"ReservationSearchColumns.17", "C1."}, 35, TSortOrder::sortNone, false, false, ""},
    {"", "Children2", {"ReservationSearchColumns.18", "C2."}, 35, TSortOrder::sortNone, false, false, ""},
    {"", "Segment", {"ReservationSearchColumns.19", "Segment"}, 112, TSortOrder::sortNone, false, true, "MARKETSEGMENT"},
    {"", "POS", {"ReservationSearchColumns.20", "Point of Sale"}, 112, TSortOrder::sortNone, false, true, "POINTOFSALE"},
    {"", "Allotment", {"ReservationSearchColumns.21", "Allotment"}, 80, TSortOrder::sortNone, false, true, "AllotmentNumber"},
    {"", "CancellationNumber", {"ReservationSearchColumns.22", "Cancellation no."}, 80, TSortOrder::sortNone, false, false, ""},
    {"", "CompanyName", {"ReservationSearchColumns.23", "Company"}, 112, TSortOrder::sortNone, false, false, ""},
    {"", "CompanyContact", {"ReservationSearchColumns.24", "Contact person"}, 96, TSortOrder::sortNone, false, false, ""},
    {"", "AgencyName", {"ReservationSearchColumns.25", "Agency"}, 112, TSortOrder::sortNone, false, false, ""},
    {"", "AgencyContact", {"ReservationSearchColumns.26", "Contact person"}, 96, TSortOrder::sortNone, false, false, ""},
    {"", "AgentName", {"ReservationSearchColumns.27", "Agent"}, 112, TSortOrder::sortNone, false, false, ""},
    {"", "AgentContact", {"ReservationSearchColumns.28", "Contact person"}, 96, TSortOrder::sortNone, false, false, ""},
    {"", "CreatedDate", {"ReservationSearchColumns.29", "Created"}, 90, TSortOrder::sortNone, true, false, ""},
    {"", "ProductName", {"ReservationSearchColumns.30", "Product"}, 96, TSortOrder::sortNone, false, false, ""},
    {"", "IsMedicalsDelivered", {"ReservationSearchColumns.31", "Med."}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "KVX_Status", {"ReservationSearchColumns.32", "KVX Status"}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "KVX_Tier", {"ReservationSearchColumns.33", "KVX Tier"}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "KVX_Program", {"ReservationSearchColumns.34", "KVX Program"}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "KVX_Points", {"ReservationSearchColumns.35", "KVX Points"}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "KVX_CustomerId", {"ReservationSearchColumns.36", "KVX Member"}, 30, TSortOrder::sortNone, false, false, ""},
    {"", "GroupName", {"ReservationSearchColumns.37", "Serial no."}, 90, TSortOrder::sortNone, false, false, ""},
    {"", "DoAnonymize", {"ReservationSearchColumns.38", "A"}, 30, TSortOrder::sortNone, false, false, ""},
};

const TResString ReservationCustomerTextsRes[8] = {
    {nullptr, ""},
    {"ReservationCustomerTexts.1", "Guest"},
    {"ReservationCustomerTexts.2", "Company"},
    {"ReservationCustomerTexts.3", "Agency"},
    {"ReservationCustomerTexts.4", "Agent"},
    {"ReservationCustomerTexts.5", "Company Corp."},
    {"ReservationCustomerTexts.6", "Customer"},
    {"ReservationCustomerTexts.7", "Sales Channel"},
};

const TResString ReservationStatusTextsRes[10] = {
    {"ReservationStatusTexts.0", "Confirmed"},
    {"ReservationStatusTexts.1", "Provisional"},
    {"ReservationStatusTexts.2", "Guaranteed"},
    {"ReservationStatusTexts.3", "Waitinglist"},
    {"ReservationStatusTexts.4", "Tentative"},
    {"ReservationStatusTexts.5", "Inhouse"},
    {"ReservationStatusTexts.6", "Out of house"},
    {"ReservationStatusTexts.7", "X-Cancelled"},
    {"ReservationStatusTexts.8", "Noshow"},
    {"ReservationStatusTexts.9", "No status"},
};

const TResString ReservationStatusFilterTextsRes[10] = {
    {"ReservationStatusTexts.9", "No status"},
    {"ReservationStatusTexts.0", "Confirmed"},
    {"ReservationStatusTexts.1", "Provisional"},
    {"ReservationStatusTexts.2", "Guaranteed"},
    {"ReservationStatusTexts.3", "Waitinglist"},
    {"ReservationStatusTexts.4", "Tentative"},
    {"ReservationStatusTexts.5", "Inhouse"},
    {"ReservationStatusTexts.6", "Out of house"},
    {"ReservationStatusTexts.7", "X-Cancelled"},
    {"ReservationStatusTexts.8", "Noshow"},
};

const TResString ReservationChangeTextsRes[6] = {
    {"ReservationChangeTexts.0", "Unknown"},
    {"ReservationChangeTexts.1", "Created"},
    {"ReservationChangeTexts.2", "Changed"},
    {"ReservationChangeTexts.3", "Cancelled"},
    {"ReservationChangeTexts.4", "Moved from another hotel"},
    {"ReservationChangeTexts.5", "Moved to another hotel"},
};

const TResString PersonLookupResultTextsRes[5] = {
    {"PersonLookupResultTexts.0", "None"},
    {"PersonLookupResultTexts.1", "No service found"},
    {"PersonLookupResultTexts.2", "CPR-NR. is wrong or not found"},
    {"PersonLookupResultTexts.3", "Empty name returned"},
    {"PersonLookupResultTexts.4", "Unknown error"},
};

const TResString SalesStatusTextsRes[9] = {
    {"SalesStatusTexts.0", "Available"},
    {"SalesStatusTexts.1", "OutOfOrder"},
    {"SalesStatusTexts.2", "Departure"},
    {"SalesStatusTexts.3", "Tentative"},
    {"SalesStatusTexts.4", "Confirmed"},
    {"SalesStatusTexts.5", "Provisional"},
    {"SalesStatusTexts.6", "Guaranteed"},
    {"SalesStatusTexts.7", "Inhouse"},
    {"SalesStatusTexts.8", "OutForService"},
};

const TResString CancelPolicyResultTextsRes[16] = {
    {nullptr, ""},
    {"CancelPolicyResultTexts.1", "Handle of cancel policy should be done manually"},
    {"CancelPolicyResultTexts.2", "Total price on reservation is 0."},
    {"CancelPolicyResultTexts.3", "Exception occured. See log for further info."},
    {"CancelPolicyResultTexts.4", "Multiple payments with different payment means has been posted."},
    {"CancelPolicyResultTexts.5", "Precharge has been done. Manually handle needed."},
    {"CancelPolicyResultTexts.6", "No Cancel policy is set."},
    {"CancelPolicyResultTexts.7", "Reservation fee ware is missing."},
    {"CancelPolicyResultTexts.8", "Error charge Reservation fee on folio"},
    {"CancelPolicyResultTexts.9", "Error in post Refund amount"},
    {"CancelPolicyResultTexts.10", "Error charge Refund amount on folio"},
    {"CancelPolicyResultTexts.11", "Error in post Capture amount"},
    {"CancelPolicyResultTexts.12", "Error charge Capture amount on folio"},
    {"CancelPolicyResultTexts.13", "Error in post Cancel amount"},
    {"CancelPolicyResultTexts.14", "Manuel handle of cancel policy is needed"},
    {"CancelPolicyResultTexts.15", "Can not handle payment. Manuel action needed"},
};

} // namespace

const std::array<QString, 2> RoomOrReferenceTexts = {
    QStringLiteral("Room number"), QStringLiteral("Reference no")};
const std::array<QString, 2> BookedOrHotelTexts = {
    QStringLiteral("Booked"), QStringLiteral("Hotel")};
std::array<TColumnProperty, ReservationListColumnCount> ReservationSearchColumns;
const std::array<TSlideGroupDefault, 21> ReservationSearchSlideDefaults = {
    TSlideGroupDefault{QStringLiteral("cbGroupName"), {}},
    TSlideGroupDefault{QStringLiteral("cbReferenceNo"), {TSlideGroup::sgNone, TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbAltResNo"), {TSlideGroup::sgNone, TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbArrivalDate"), {}},
    TSlideGroupDefault{QStringLiteral("cbRoomNo"), {TSlideGroup::sgNone, TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbConfRoomNo"), {}},
    TSlideGroupDefault{QStringLiteral("cbCompany"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch2}},
    TSlideGroupDefault{QStringLiteral("cbAgency"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch2}},
    TSlideGroupDefault{QStringLiteral("cbAgent"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch2}},
    TSlideGroupDefault{QStringLiteral("cbContactPerson"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch1}},
    TSlideGroupDefault{QStringLiteral("cbLastName"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch1}},
    TSlideGroupDefault{QStringLiteral("cbFirstName"), {TSlideGroup::sgCharacter, TSlideGroup::sgMySearch1}},
    TSlideGroupDefault{QStringLiteral("cbPhone"), {TSlideGroup::sgNumeric}},
    TSlideGroupDefault{QStringLiteral("cbEmail"), {}},
    TSlideGroupDefault{QStringLiteral("cbAddress"), {}},
    TSlideGroupDefault{QStringLiteral("cbCountry"), {}},
    TSlideGroupDefault{QStringLiteral("cbZipcode"), {}},
    TSlideGroupDefault{QStringLiteral("cbAddressAnonymized"), {}},
    TSlideGroupDefault{QStringLiteral("cbCustNo"), {}},
    TSlideGroupDefault{QStringLiteral("cbCancellationNumber"), {TSlideGroup::sgNone}},
    TSlideGroupDefault{QStringLiteral("cbCardNumber"), {}},
};
// The second search window starts from the same defaults.
const std::array<TSlideGroupDefault, 21> ReservationSearchSlideDefaults2 = ReservationSearchSlideDefaults;
const std::array<QString, 8> ReservationCustomerKeys = {
    QStringLiteral(""), QStringLiteral("Guest"), QStringLiteral("Company"),
    QStringLiteral("Agency"), QStringLiteral("Agent"), QStringLiteral("CompanyCorp"),
    QStringLiteral("Customer"), QStringLiteral("SalesChannel")};
std::array<QString, 8> ReservationCustomerTexts;
const std::array<QString, 10> CustomerTypeTexts = {
    QStringLiteral(""), QStringLiteral("Guest"), QStringLiteral("Company"),
    QStringLiteral("Agency"), QStringLiteral("Company Corp."), QStringLiteral("Agency Corp."),
    QStringLiteral("Agent"), QStringLiteral("Sales Channel"), QStringLiteral("Contact Person"),
    QStringLiteral("")};
const std::array<QString, 5> PaymentKindTexts = {
    QStringLiteral("None"), QStringLiteral("Netto"), QStringLiteral("Bill"),
    QStringLiteral("Account"), QStringLiteral("Restaurant")};
const std::array<QString, 5> StatisticCodeTexts = {
    QStringLiteral("Purpose Codes"), QStringLiteral("Guest Types"), QStringLiteral("Segments"),
    QStringLiteral("Point Of Sales"), QStringLiteral("None")};
std::array<QString, 10> ReservationStatusTexts;
const std::array<QString, 9> ReservationTypeTexts = {
    QStringLiteral("Single"), QStringLiteral("Group"), QStringLiteral("Walkin"),
    QStringLiteral("Conference"), QStringLiteral("Meeting"), QStringLiteral("Dayroom"),
    QStringLiteral("Other1"), QStringLiteral("Other2"), QStringLiteral("None")};
const std::array<QString, 2> SortByTexts = {
    QStringLiteral("[None]"), QStringLiteral("Arrival date")};
const std::array<QString, 9> RecurrenceShortTexts = {
    QStringLiteral("Not Defined"), QStringLiteral("D"), QStringLiteral("2D"), QStringLiteral("W"),
    QStringLiteral("2W"), QStringLiteral("M"), QStringLiteral("Y"), QStringLiteral("E"),
    QStringLiteral("C")};
const std::array<QString, 9> RecurrenceTexts = {
    QStringLiteral("Not Defined"), QStringLiteral("Daily"), QStringLiteral("Every second day"),
    QStringLiteral("Weekly"), QStringLiteral("Every second week"), QStringLiteral("Monthly"),
    QStringLiteral("Yearly"), QStringLiteral("Exception"), QStringLiteral("Cancellation")};
const std::array<QString, 2> CheckOutOrExtendTexts = {
    QStringLiteral("CheckOut"), QStringLiteral("Extend")};
std::array<QString, 10> ReservationStatusFilterTexts;
std::array<QString, 6> ReservationChangeTexts;
std::array<QString, 5> PersonLookupResultTexts;
const std::array<QString, 7> ReservationExtraFieldTexts = {
    QStringLiteral("Interface"), QStringLiteral("Passport"), QStringLiteral("Buyers order ID"),
    QStringLiteral("Smoker"), QStringLiteral("Cell phone"), QStringLiteral("EMail"),
    QStringLiteral("Date of birth")};
std::array<QString, 9> SalesStatusTexts;
const std::array<QString, 9> SalesStatusNames = {
    QStringLiteral("dotAvailable"), QStringLiteral("dotOutOfOrder"),
    QStringLiteral("dotOutOfHouse"), QStringLiteral("dotTentative"),
    QStringLiteral("dotConfirmed"), QStringLiteral("dotProvisional"),
    QStringLiteral("dotGuaranteed"), QStringLiteral("dotInhouse"),
    QStringLiteral("dotOutForService")};
std::array<QString, 16> CancelPolicyResultTexts;

void TReservationRAH::Reload()
{
    LoadResStrings(SalesStatusTexts, SalesStatusTextsRes);
}

namespace ReservationKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(ReservationCustomerTexts, ReservationCustomerTextsRes);
    LoadResStrings(ReservationStatusTexts, ReservationStatusTextsRes);
    LoadResStrings(ReservationStatusFilterTexts, ReservationStatusFilterTextsRes);
    LoadResStrings(ReservationChangeTexts, ReservationChangeTextsRes);
    LoadResStrings(PersonLookupResultTexts, PersonLookupResultTextsRes);
    LoadResStrings(SalesStatusTexts, SalesStatusTextsRes);
    LoadResStrings(CancelPolicyResultTexts, CancelPolicyResultTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TReservationRAH);
    LoadColumns(ReservationSearchColumns, ReservationSearchColumnsDefs);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    ReservationSearchColumns = {};
    ReservationCustomerTexts = {};
    ReservationStatusTexts = {};
    ReservationStatusFilterTexts = {};
    ReservationChangeTexts = {};
    PersonLookupResultTexts = {};
    SalesStatusTexts = {};
    CancelPolicyResultTexts = {};
}

} // namespace ReservationKL
