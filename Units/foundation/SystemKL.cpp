#include "Units/foundation/SystemKL.h"

namespace {

bool Initialized = false;

const TResString SearchDateTypeTextsRes[5] = {
    {"SearchDateTypeTexts.0", "Invoice"},
    {"SearchDateTypeTexts.1", "Reservation"},
    {"SearchDateTypeTexts.2", "Arrival"},
    {"SearchDateTypeTexts.3", "Departure"},
    {"SearchDateTypeTexts.4", "Transaction"},
};

const TResString SearchAmountTypeTextsRes[4] = {
    {"SearchAmountTypeTexts.0", "Payment"},
    {"SearchAmountTypeTexts.1", "Invoice"},
    {"SearchAmountTypeTexts.2", "Reservation"},
    {"SearchAmountTypeTexts.3", "Folio"},
};

const TResString SearchDateTypeShortTextsRes[5] = {
    {"SearchDateTypeShortTexts.0", "Inv"},
    {"SearchDateTypeShortTexts.1", "Res"},
    {"SearchDateTypeShortTexts.2", "Arr"},
    {"SearchDateTypeShortTexts.3", "Dep"},
    {"SearchDateTypeShortTexts.4", "Tr"},
};

const TResString SearchAmountTypeShortTextsRes[4] = {
    {"SearchAmountTypeShortTexts.0", "P"},
    {"SearchAmountTypeShortTexts.1", "Inv"},
    {"SearchAmountTypeShortTexts.2", "Res"},
    {"SearchAmountTypeShortTexts.3", "F"},
};

const TResString CustomerValidationTextsRes[32] = {
    {"CustomerValidationTexts.0", "No error"},
    {"CustomerValidationTexts.1", "Country must be specified!"},
    {"CustomerValidationTexts.2", "Phone number must be filled in!"},
    {"CustomerValidationTexts.3", "Last name must be filled in!"},
    {"CustomerValidationTexts.4", "Last name must only be 30 characters long"},
    {"CustomerValidationTexts.5", "First name must only be 30 characters long"},
    {"CustomerValidationTexts.6", "Company name must be filled in!"},
    {"CustomerValidationTexts.7", "Company phone number must be filled in!"},
    {"CustomerValidationTexts.8", "Company attention must be filled in!"},
    {"CustomerValidationTexts.9", "Agency name must be filled in!"},
    {"CustomerValidationTexts.10", "Agency phone must be filled in!"},
    {"CustomerValidationTexts.11", "Agency attention must be filled in!"},
    {"CustomerValidationTexts.12", "Agent name must be filled in!"},
    {"CustomerValidationTexts.13", "Agent phone must be filled in!"},
    {"CustomerValidationTexts.14", "Agent attention must be filled in!"},
    {"CustomerValidationTexts.15", "Value must be specified"},
    {"CustomerValidationTexts.16", "Value must be specified"},
    {"CustomerValidationTexts.17", "Value must be specified"},
    {"CustomerValidationTexts.18", "Value must be specified"},
    {"CustomerValidationTexts.19", "A Member Card must be specified"},
    {"CustomerValidationTexts.20", "A currency must be specified!"},
    {"CustomerValidationTexts.21", "An email address must be filled in!\rUncheck the checkbox if the customer can not provide you with an email."},
    {"CustomerValidationTexts.22", "You cannot leave the Room number empty when booking a summerhouse!"},
    {"CustomerValidationTexts.23", "First name must be filled in!"},
    {"CustomerValidationTexts.24", "%s must be filled in!"},
    {"CustomerValidationTexts.25", "%s must be filled in!"},
    {"CustomerValidationTexts.26", "Date of Birth (DoB) must be filled in!"},
    {"CustomerValidationTexts.27", "Error inserting guest in Hostrava's CRM-system"},
    {"CustomerValidationTexts.28", "Error updating guest in Hostrava's CRM-system"},
    {"CustomerValidationTexts.29", "Error inserting card in Hostrava's CRM-system"},
    {"CustomerValidationTexts.30", "Sending of personal data not allowed according to GDPR"},
    {"CustomerValidationTexts.31", "Staff must be filled in"},
};

const TResString ManualAutomaticTextsRes[2] = {
    {"ManualAutomaticTexts.0", "Manually"},
    {"ManualAutomaticTexts.1", "Automatic"},
};

const TResString LockedByFunctionTextsRes[12] = {
    {"LockedByFunctionTexts.0", "checking in"},
    {"LockedByFunctionTexts.1", "checking out"},
    {"LockedByFunctionTexts.2", "changing it"},
    {"LockedByFunctionTexts.3", "changing the status"},
    {"LockedByFunctionTexts.4", "undoing check in"},
    {"LockedByFunctionTexts.5", "allocating room to it"},
    {"LockedByFunctionTexts.6", "deallocating room from it"},
    {"LockedByFunctionTexts.7", "creating it"},
    {"LockedByFunctionTexts.8", "changing it's folio"},
    {"LockedByFunctionTexts.9", "copying it"},
    {"LockedByFunctionTexts.10", "Cancelling it"},
    {"LockedByFunctionTexts.11", "Recreating arrangement"},
};

const TResString MarkTextsRes[2] = {
    {"MarkTexts.0", "&Mark"},
    {"MarkTexts.1", "Un&mark"},
};

const TResString RecentlyUsedObjectTextsRes[21] = {
    {"RecentlyUsedObjectTexts.0", "All"},
    {"RecentlyUsedObjectTexts.1", "Reservations"},
    {"RecentlyUsedObjectTexts.2", "Products"},
    {"RecentlyUsedObjectTexts.3", "Customers"},
    {"RecentlyUsedObjectTexts.4", "Packets"},
    {"RecentlyUsedObjectTexts.5", "Allotments"},
    {"RecentlyUsedObjectTexts.6", "Segments"},
    {"RecentlyUsedObjectTexts.7", "Points of Sale"},
    {"RecentlyUsedObjectTexts.8", "Guest Types"},
    {"RecentlyUsedObjectTexts.9", "Purpose Codes"},
    {"RecentlyUsedObjectTexts.10", "Hotels"},
    {"RecentlyUsedObjectTexts.11", "Payment Types"},
    {"RecentlyUsedObjectTexts.12", "Yield filters"},
    {"RecentlyUsedObjectTexts.13", "Staff"},
    {"RecentlyUsedObjectTexts.14", "Invoices"},
    {"RecentlyUsedObjectTexts.15", "Reservations (Change)"},
    {"RecentlyUsedObjectTexts.16", "Reservations (Cxl./Reb.)"},
    {"RecentlyUsedObjectTexts.17", "Reservations (Copy)"},
    {"RecentlyUsedObjectTexts.18", "Reservations (Namelist)"},
    {"RecentlyUsedObjectTexts.19", "Reservations (Check-In)"},
    {"RecentlyUsedObjectTexts.20", "Folios"},
};

const TResString NoYesTextsRes[2] = {
    {"NoYesTexts.0", "No"},
    {"NoYesTexts.1", "Yes"},
};

const TResString FacilityCategoryTextsRes[4] = {
    {"FacilityCategoryTexts.0", "Facility Group"},
    {"FacilityCategoryTexts.1", "Sleeping Places"},
    {"FacilityCategoryTexts.2", "Key Distances"},
    {"FacilityCategoryTexts.3", "Key Facilities"},
};

const TResString FacilityValueTypeTextsRes[5] = {
    {"FacilityValueTypeTexts.0", "Boolean"},
    {"FacilityValueTypeTexts.1", "Decimal"},
    {"FacilityValueTypeTexts.2", "Integer"},
    {"FacilityValueTypeTexts.3", "String"},
    {"FacilityValueTypeTexts.4", "Distance"},
};

} // namespace

std::array<QString, 5> SearchDateTypeTexts;
std::array<QString, 4> SearchAmountTypeTexts;
std::array<QString, 5> SearchDateTypeShortTexts;
std::array<QString, 4> SearchAmountTypeShortTexts;
std::array<QString, 32> CustomerValidationTexts;
std::array<QString, 2> ManualAutomaticTexts;
std::array<QString, 2> MarkTexts;
const std::array<QString, 20> ModuleNames = {
    QStringLiteral("Marketing"), QStringLiteral("Reception"), QStringLiteral("Cashier"),
    QStringLiteral("Import"), QStringLiteral("Hotel Setup"), QStringLiteral("Management"),
    QStringLiteral("All"), QStringLiteral("Component"), QStringLiteral("Reports"),
    QStringLiteral("Interface"), QStringLiteral("Selector"), QStringLiteral("WebUpdate"),
    QStringLiteral("Night Audit"), QStringLiteral("SQL Monitor"), QStringLiteral("Unknown"),
    QStringLiteral("PDA"), QStringLiteral("Night Audit Stub"), QStringLiteral("OTA"),
    QStringLiteral("Online Service"), QStringLiteral("Mail")};
const std::array<QString, 28> CommunicationActionTexts = {
    QStringLiteral("Post Stay"), QStringLiteral("Post Provision"),
    QStringLiteral("Open Reservation"), QStringLiteral("New Reservation"),
    QStringLiteral("Refresh Tableplan"), QStringLiteral("Open Folio"),
    QStringLiteral("Open Rooms/Price report"), QStringLiteral("Open Rooms report"),
    QStringLiteral("Open Labels report"), QStringLiteral("Open NameTags report"),
    QStringLiteral("Open registration card report"), QStringLiteral("Open Firm/day report"),
    QStringLiteral("Open Folio"), QStringLiteral("Open Arrival report"),
    QStringLiteral("Open Inhouse report"), QStringLiteral("Open Departure report"),
    QStringLiteral("Open Group report"), QStringLiteral("Open Booking status report"),
    QStringLiteral("Open Occupancy report"), QStringLiteral("Open Wareplan report"),
    QStringLiteral("Open Hall report"), QStringLiteral("Open Cleaning room report"),
    QStringLiteral("Open Products report"), QStringLiteral("Open Course report"),
    QStringLiteral("Open Wareplan report"), QStringLiteral("Open VelkadoMail"),
    QStringLiteral("Open Channels"), QStringLiteral("Open Channel")};
QString VersionText;

namespace {
std::function<QString()> SEVersionNumberReader;
}

QString GetVersionNumber()
{
    const QString setting = SEVersionNumberReader ? SEVersionNumberReader() : QString();
    return setting.trimmed().isEmpty() ? VersionText : setting;
}

void SetSEVersionNumberReader(std::function<QString()> AReader)
{
    SEVersionNumberReader = std::move(AReader);
}

int WindowsVersion = int(TWindowsVersion::wvUnknown);
std::array<QString, 12> LockedByFunctionTexts;
std::array<QString, 21> RecentlyUsedObjectTexts;
const std::array<QString, 7> SearchObjectNames = {
    QStringLiteral("Reservations"), QStringLiteral("Folios"), QStringLiteral("FollowUps"),
    QStringLiteral("Products"), QStringLiteral("Allotments"), QStringLiteral("Customers"),
    QStringLiteral("Attachments")};
const std::array<QString, 17> ObjectImageNames = {
    QStringLiteral("search"), QStringLiteral("last seen"), QStringLiteral("types"),
    QStringLiteral("status"), QStringLiteral("dates"), QStringLiteral("totalamount"),
    QStringLiteral("payment"), QStringLiteral("guest-data"), QStringLiteral("invoice-data"),
    QStringLiteral("allotment-data"), QStringLiteral("packet-data"),
    QStringLiteral("product-data"), QStringLiteral("personnel-data"),
    QStringLiteral("yield filter-data"), QStringLiteral("guest-data"), QStringLiteral("search in"),
    QStringLiteral("course production")};
QString CurrentlySelectedHotelNumbers;
std::array<QString, 2> NoYesTexts;
const std::array<QString, 3> AskAlwaysNeverTexts = {
    QStringLiteral("Ask"), QStringLiteral("Always"), QStringLiteral("Never")};
const std::array<QString, 3> InternalExternalTexts = {
    QStringLiteral("None"), QStringLiteral("Internal"), QStringLiteral("External")};
const std::array<QString, 24> GDPRApproveTypeTexts = {
    QStringLiteral("Unknown"), QStringLiteral("News letter"), QStringLiteral("Velkado Customer"),
    QStringLiteral("Revinate"), QStringLiteral("Hostrava Reservation"),
    QStringLiteral("Hostrava CRM"), QStringLiteral("Kelvane"), QStringLiteral("Upsell"),
    QStringLiteral("Loopon"), QStringLiteral("Relation Manager"),
    QStringLiteral("Digital guest book"), QStringLiteral("Carma"), QStringLiteral("Kontaktcenter"),
    QStringLiteral("APSIS"), QStringLiteral("Lundalogik"), QStringLiteral("Various"),
    QStringLiteral("Reservation Checkin/out"), QStringLiteral("GoodiePack"),
    QStringLiteral("Feratel"), QStringLiteral("SurveyXact"), QStringLiteral("EasyGuest"),
    QStringLiteral("TallyKey"), QStringLiteral("Loyall"), QStringLiteral("pubQ")};
const std::array<QString, 4> RoundingTexts = {
    QStringLiteral("None"), QStringLiteral("Nearest"), QStringLiteral("Down"), QStringLiteral("Up")};
const std::array<QString, 47> IdentityNames = {
    QStringLiteral("ALLOTMENTIDENTITY"), QStringLiteral("BILLIDENTITY"),
    QStringLiteral("CANCELLATIONIDENTITY"), QStringLiteral("CONFERENCEROOMSIDENTITY"),
    QStringLiteral("CONFERENCEROOMTABLESIDENTITY"), QStringLiteral("CONFERENCEROOMTYPESIDENTITY"),
    QStringLiteral("CUSTOMERIDENTITY"), QStringLiteral("GLOBALTRANSACTIONIDENTITY"),
    QStringLiteral("INVOICEIDENTITY"), QStringLiteral("PACKETIDENTITY"),
    QStringLiteral("PACKETITEMIDENTITY"), QStringLiteral("PERSONELIDENTITY"),
    QStringLiteral("PRODUCTSIDENTITY"), QStringLiteral("PRODUCTWARELINKIDENTITY"),
    QStringLiteral("RESERVATIONADDRESSIDENTITY"), QStringLiteral("RESERVATIONIDENTITY"),
    QStringLiteral("RESERVATIONROOMLINEIDENTITY"), QStringLiteral("ROOMSIDENTITY"),
    QStringLiteral("SMSIMPORTIDENTITY"), QStringLiteral("YIELDIDENTITY"),
    QStringLiteral("SIDEHOUSEIDENTITY"), QStringLiteral("GIFTCERTIFICATEIDENTITY"),
    QStringLiteral("CASHBOXREPORTPRINTIDENTITY"), QStringLiteral("Interface.CreditCard.SeqNo"),
    QStringLiteral("COURSECERTIFICATEIDENTITY"), QStringLiteral("CAMPAIGNCODEIDENTITY"),
    QStringLiteral("PROJECTCODEIDENTITY"), QStringLiteral("TEXTMESSAGEIDENTITY"),
    QStringLiteral("OTAREQUESTORIDENTITY"), QStringLiteral("NOTESIDENTITY"),
    QStringLiteral("OTALOGIDENTITY"), QStringLiteral("OTAALIASIDENTITY"),
    QStringLiteral("HALLSTATUSTYPEIDENTITY"), QStringLiteral("WAREGROUPIDENTITY"),
    QStringLiteral("RATELEVELIDENTITY"), QStringLiteral("RATELEVELCHANNELIDENTITY"),
    QStringLiteral("CASHBOXREPORTPRINTCOPYIDENTITY"),
    QStringLiteral("CASHBOXXREPORTPRINTIDENTITY"), QStringLiteral("ROOMTYPEDIFFERENTIALIDENTITY"),
    QStringLiteral("ROOMTYPEDIFFEITEMIDENTITY"), QStringLiteral("PRODUCTPRICEBASEIDENTITY"),
    QStringLiteral("ROOMTYPEDIFUPDATELOGIDENTITY"), QStringLiteral("OTAECHOTOKENIDENTITY"),
    QStringLiteral("PREBILLIDENTITY"), QStringLiteral("CASHIDENTITY"),
    QStringLiteral("RATELEVELINVRULEIDENTITY"), QStringLiteral("CONTACTPERSONIDENTITY")};
const std::array<QString, 3> LengthTexts = {
    QStringLiteral("Short"), QStringLiteral("Medium"), QStringLiteral("Long")};
const std::array<QString, 6> GuestRoleTexts = {
    QStringLiteral("B (Booker)"), QStringLiteral("K (Kursus/konferencegæster)"),
    QStringLiteral("L (Leisure)"), QStringLiteral("M (Mødeleder)"), QStringLiteral("S (Selskab)"),
    QStringLiteral("E (Extra)")};
const std::array<QString, 6> GuestRoleCodes = {
    QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("M"),
    QStringLiteral("S"), QStringLiteral("E")};
const std::array<QString, 14> TaskParameterNames = {
    QStringLiteral("NumberOfDays"), QStringLiteral("Action"), QStringLiteral("DaysBeforeArrival"),
    QStringLiteral("NumberOfDaysPerCall"), QStringLiteral("InvPerType"),
    QStringLiteral("SendRoomTypeAvailability"), QStringLiteral("NumberOfHours"),
    QStringLiteral("ResyncDays"), QStringLiteral("ResyncRooms"), QStringLiteral("Pretend"),
    QStringLiteral("InitialDir"), QStringLiteral("NumberOfDaysIntfLog"),
    QStringLiteral("NumberOfMinutes"), QStringLiteral("HotelCustomerNumber")};
const std::array<QString, 18> TaskNames = {
    QStringLiteral("OTAInventory"), QStringLiteral("OTALogCleanup"),
    QStringLiteral("RecurringPatternGetWare"), QStringLiteral("OTASendReservation"),
    QStringLiteral("PrechargeRes"), QStringLiteral("CheckinNotPaidSMS"),
    QStringLiteral("CheckoutNotPaidSMS"), QStringLiteral("AutoCheckin"),
    QStringLiteral("PullReservation"), QStringLiteral("PrechargeResCreate"),
    QStringLiteral("CreateNotPaidSMS"), QStringLiteral("ReminderSMS"),
    QStringLiteral("CapturePayment"), QStringLiteral("SHPMasterData"),
    QStringLiteral("SHPAvailability"), QStringLiteral("PullRate"), QStringLiteral("OTAStats"),
    QStringLiteral("CreatePerPaymentSMS")};
const std::array<QString, 3> LongStayInvoiceTexts = {
    QStringLiteral("Unknown"), QStringLiteral("LongstayInv"), QStringLiteral("LongstayCheckinInv")};
std::array<QString, 4> FacilityCategoryTexts;
std::array<QString, 5> FacilityValueTypeTexts;
int LockTimeOut = 2000;

void TSystemRAH::Reload()
{
    LoadResStrings(CustomerValidationTexts, CustomerValidationTextsRes);
    LoadResStrings(MarkTexts, MarkTextsRes);
    LoadResStrings(ManualAutomaticTexts, ManualAutomaticTextsRes);
    LoadResStrings(RecentlyUsedObjectTexts, RecentlyUsedObjectTextsRes);
    LoadResStrings(LockedByFunctionTexts, LockedByFunctionTextsRes);
}

namespace SystemKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(SearchDateTypeTexts, SearchDateTypeTextsRes);
    LoadResStrings(SearchAmountTypeTexts, SearchAmountTypeTextsRes);
    LoadResStrings(SearchDateTypeShortTexts, SearchDateTypeShortTextsRes);
    LoadResStrings(SearchAmountTypeShortTexts, SearchAmountTypeShortTextsRes);
    LoadResStrings(CustomerValidationTexts, CustomerValidationTextsRes);
    LoadResStrings(ManualAutomaticTexts, ManualAutomaticTextsRes);
    LoadResStrings(MarkTexts, MarkTextsRes);
    LoadResStrings(RecentlyUsedObjectTexts, RecentlyUsedObjectTextsRes);
    LoadResStrings(LockedByFunctionTexts, LockedByFunctionTextsRes);
    LoadResStrings(NoYesTexts, NoYesTextsRes);
    LoadResStrings(FacilityCategoryTexts, FacilityCategoryTextsRes);
    LoadResStrings(FacilityValueTypeTexts, FacilityValueTypeTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TSystemRAH);
    WindowsVersion = int(TWindowsVersion::wvWin11);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    SearchDateTypeTexts = {};
    SearchAmountTypeTexts = {};
    SearchDateTypeShortTexts = {};
    SearchAmountTypeShortTexts = {};
    CustomerValidationTexts = {};
    ManualAutomaticTexts = {};
    MarkTexts = {};
    RecentlyUsedObjectTexts = {};
    LockedByFunctionTexts = {};
    NoYesTexts = {};
    FacilityCategoryTexts = {};
    FacilityValueTypeTexts = {};
}

} // namespace SystemKL
