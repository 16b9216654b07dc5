#include "Units/foundation/FolioKL.h"

namespace {

bool Initialized = false;

// Result codes without a message stay empty in every language.
const TResString FolioErrorTextsRes[ResultCodeFolioCount] = {
    {"FolioErrorTexts.0", "Function have not performed. Unknown reason."},
    {"FolioErrorTexts.1", "Type a companyform (CF)."},
    {"FolioErrorTexts.2", "The Hotel and Customer EAN Number must contain %s numeric characters."},
    {"FolioErrorTexts.3", "The Hotel and Customer EAN Number must contain from %d to %d numeric characters. If Customer EAN invalid Org No is used, which is also empty now"},
    {"FolioErrorTexts.4", "The Email is empty"},
    {"FolioErrorTexts.5", "Customer (Address) update not allowed by already written bill.\rCancel bill to update address info."},
    {"FolioErrorTexts.6", "Type a lastname."},
    {"FolioErrorTexts.7", "Payment on Customer.Address definition is missing."},
    {"FolioErrorTexts.8", "The customer does not exist."},
    {nullptr, ""},
    {"FolioErrorTexts.10", "The receipt containing credit card transactions can not be cancelled."},
    {"FolioErrorTexts.11", "The receipt can only be cancelled at the same day as printed."},
    {"FolioErrorTexts.12", "Related Invoice found. Action not allowed."},
    {"FolioErrorTexts.13", "Missing \"Bank Creditor number\" (Hotelsetup/Basic/Name & Address) needed for creation of \"ledger invoice identifikation (FI)\" number!\rPlease contact your administrator within normal working hours."},
    {"FolioErrorTexts.14", "Balance and Tax accounts Total = %f differ from Result accounts Total=%f (Folio=%d, Receipt=%d)"},
    {nullptr, ""},
    {"FolioErrorTexts.16", "Action not possible while receipt write is ongoing. Proceed by: Wait to finish, Aprove or Cancel receipt. Reopen Folio. Restart Cashier"},
    {"FolioErrorTexts.17", "Current user have restricted access rights to perform chosen function"},
    {"FolioErrorTexts.18", "Debit card not allowed. Only credit posts possible"},
    {"FolioErrorTexts.19", "Unable to complete. Reason: there are still some charged open credit card transactions.\rCancel or print of the bill on this reference needed before you can proceed."},
    {"FolioErrorTexts.20", "No Card to Cancel!\r(No transactions or all transactions are closed)"},
    {"FolioErrorTexts.21", "Open Credit Card Transactions still exists.\rSales folio can not be closed before the credit card(s) are all cancelled or checked out!"},
    {"FolioErrorTexts.22", "Unable to create folio. Possible cause: Reservation (address) is locked!"},
    {"FolioErrorTexts.23", "Creating new invoice on the chosen customer type not allowed!"},
    {nullptr, ""},
    {"FolioErrorTexts.25", "FCU not ready/attached. Fiscal payment require FCU to be available/present."},
    {nullptr, ""},
    {"FolioErrorTexts.27", "The fiscal printer is locked by another user."},
    {"FolioErrorTexts.28", "The fiscal printer is locked on terminal '%s' by program '%s'.\r\r(spid %s; hpid %s)\rThe printer is not avialible at the moment, please try later again."},
    {"FolioErrorTexts.29", "Cancel to complete fiscal payment by balancing the folio and writing receipt.\rProceeding with close action will remove the incomplete fiscal payment and all following transactions."},
    {"FolioErrorTexts.30", "Creating Fiscal Printer document aborted. Maximum of 40 lines of ware transactions exceeded."},
    {"FolioErrorTexts.31", "Cash Drawer is Open or Unavailable. Please close or connect Drawer and retry your last action."},
    {"FolioErrorTexts.32", "Fiscal printer allows one copy only and it is already registrated printed."},
    {"FolioErrorTexts.33", "Reprint on receipts containing fiscal payments not allowed"},
    {"FolioErrorTexts.34", "New Transactions on closed folios not possible."},
    {"FolioErrorTexts.35", "Action not allowed while folio is read only"},
    {nullptr, ""},
    {"FolioErrorTexts.37", "System is setup not to allow the chosen customer type."},
    {"FolioErrorTexts.38", "Not allowed during separate bookeeping and folio instance hotel differs from login hotel."},
    {"FolioErrorTexts.39", "The user is required to login to perform the action."},
    {nullptr, ""},
    {"FolioErrorTexts.41", "Kitchen printer required."},
    {"FolioErrorTexts.42", "Kitchen printer handler is undefined."},
    {"FolioErrorTexts.43", "The source folio/reservation belongs to hotel '%s'.\rThe destination folio/reservation belongs to hotel '%s'.\rYou are logged on hotel '%s'.\r\rPlease log on the folio/reservation hotel to perform the action.\r(Move between hotels is not allowed if bookkeeping per hotel is enabled)\r(Soft yellow background color indicate that the area is read only)."},
    {"FolioErrorTexts.44", "Moving Ledger or Voucher transactions to a non Customer related folio is not allowed.\rThe operation is aborted"},
    {"FolioErrorTexts.45", "This is a dayroom. No charging has been done.\rDo you wish to do this now?"},
    {"FolioErrorTexts.46", "Payment not granted"},
    {"FolioErrorTexts.47", "Cause CreditCardFee ware in Fees Waregroup is missing the creditcard fee will not be posted.\rPlease setup the Fees waregroup in management or remove the fee amount from creditcard to remove this warning."},
    {"FolioErrorTexts.48", "Payment by credit card type not found. Credit card client auto deactivated by the system."},
    {"FolioErrorTexts.49", "Debit credit card is restricted!\r(optional rule in HotelSetup)"},
    {"FolioErrorTexts.50", "Unable to Charge Credit Card."},
    {"FolioErrorTexts.51", "Unable to Checkout Card."},
    {"FolioErrorTexts.52", "Credit limit reached."},
    {"FolioErrorTexts.53", "Payment denied by setup"},
    {"FolioErrorTexts.54", "Folio balance is greater than used payment."},
    {"FolioErrorTexts.55", "Payment not allowed caused by \"Force customer on Invoice option\""},
    {"FolioErrorTexts.56", "Address"},
    {"FolioErrorTexts.57", "City"},
    {"FolioErrorTexts.58", "Last name"},
    {"FolioErrorTexts.59", "Zipcode"},
    {"FolioErrorTexts.60", "Old ledger balance discovered. To proceed, remove ledger payments made before today."},
    {"FolioErrorTexts.61", "Ledger payment required."},
    {"FolioErrorTexts.62", "Payment not allowed caused by \"Force Customer.DebtorAccount option\""},
    {"FolioErrorTexts.63", "Action is not possible while charge payment is ongoing. Please wait on payment to finish."},
    {"FolioErrorTexts.64", "Deposit is not allowed on a %s reservation"},
    {nullptr, ""},
    {nullptr, ""},
    {nullptr, ""},
    {"FolioErrorTexts.68", "A linked guest reservation could not be found."},
    {nullptr, ""},
    {nullptr, ""},
    {"FolioErrorTexts.71", "Item not found in reservation departure collection"},
    {nullptr, ""},
    {nullptr, ""},
    {"FolioErrorTexts.74", "Subreservations need to be checked out first."},
    {nullptr, ""},
    {"FolioErrorTexts.76", "Unable to checkout the reservation.\rPlease remove the remaining table reservations (cancel table reservations if not needed)."},
    {"FolioErrorTexts.77", "Transaction accounts on folio %d are not in balance."},
    {"FolioErrorTexts.78", "You cannot Checkout. All folios need to be in balance."},
    {"FolioErrorTexts.79", "EInvoice totals not in balance. Possible cause: receipt layout. Contact your System Administrator"},
    {"FolioErrorTexts.80", "The folio is closed and contains unprinted transactions. The folio need to be settled.\rDo you wish to print the bill now?"},
    {"FolioErrorTexts.81", "You can not perform the action because there are still unprinted transactions on the %s."},
    {"FolioErrorTexts.82", "Action cancelled because unprinted transactions are discovered.\r(Zero price transactions can by enabling a basic setting be ignored)\r(Invoice printed required on OutOfHouse, NoShow and Cancelled reservations)"},
    {"FolioErrorTexts.83", "Selection consisting of items from several views or none, is invalid."},
    {"FolioErrorTexts.84", "Unable to create transaction in database"},
    {"FolioErrorTexts.85", "Unable to create transaction. Validation not passed"},
    {nullptr, ""},
    {nullptr, ""},
    {"FolioErrorTexts.88", "Consumption not charged since %s. Proceed with checkout?"},
    {"FolioErrorTexts.89", "Recieved Deposit transaction changes require the reservation to be inhouse or outofhouse"},
    {"FolioErrorTexts.90", "Attention person is required by eInvoice"},
    {"FolioErrorTexts.91", "Invoice Number (identifier) is required by eInvoice"},
    {"FolioErrorTexts.92", "Either Hotel.KID or Customer.Debitor No. are required by E-Invoice"},
    {"FolioErrorTexts.93", "Hotel Bank Account is required by E-Invoice. Flag A and B in SalesChannel/Hotel is used for the purpose."},
    {"FolioErrorTexts.94", "Error Global Gift Certificate"},
    {"FolioErrorTexts.95", "Unable to perform requested operation. Contact your System Administrator (Look in Logs for details)"},
    {"FolioErrorTexts.96", "Payment not accessible from current department. Login to an department with access rigts to (counter)post payment (setup in Managment.Ware.CD field)."},
    {"FolioErrorTexts.97", "Action is not possible while listed required sideorders are ongoing (%s)"},
    {nullptr, ""},
    {nullptr, ""},
    {"FolioErrorTexts.100", "Unable to retrieve data"},
    {nullptr, ""},
};

// Field names of table columns are spelled as the schema dictionary spells them.
const TColumnPropertyDef FolioSearchColumnsDefs[28] = {
    {"C.LastName", "HotelName", {"FolioSearchColumns.0", "Hotel name"}, -1, TSortOrder::sortNone, false, false, ""},
    {"I.BillNumber", "BillNumber", {"FolioSearchColumns.1", "Bill"}, -1, TSortOrder::sortNone, false, false, ""},
    {"I.InvoiceNumber", "InvoiceNumber", {"FolioSearchColumns.2", "Invoice"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "FolioNumber", {"FolioSearchColumns.3", "Folio"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "OpenFolio", {"FolioSearchColumns.4", "Open"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ReferenceNumber", {"FolioSearchColumns.5", "Refer."}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "GuestNumber", {"FolioSearchColumns.6", "Gst"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RM.Number", "Number", {"FolioSearchColumns.7", "Rm"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.Link", "LINK", {"FolioSearchColumns.8", "Cust."}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.FirstName", "FIRSTNAME", {"FolioSearchColumns.9", "First name"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.LastName", "LASTNAME", {"FolioSearchColumns.10", "Last name"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.Address1", "ADDRESS1", {"FolioSearchColumns.11", "Address"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.Zipcode", "ZIPCODE", {"FolioSearchColumns.12", "Zip"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.City", "CITY", {"FolioSearchColumns.13", "City"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.Phone", "PHONE", {"FolioSearchColumns.14", "Phone"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "TableNumber", {"FolioSearchColumns.15", "Table"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ChairNumber", {"FolioSearchColumns.16", "Chair"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RR.ArrivalDate", "ArrivalDate", {"FolioSearchColumns.17", "Arrival Date"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RR.DepartureDate", "DepartureDate", {"FolioSearchColumns.18", "Departure Date"}, -1, TSortOrder::sortNone, false, false, ""},
    {"I.CreatedDate", "DateTimeStamp", {"FolioSearchColumns.19", "Date"}, -1, TSortOrder::sortNone, false, false, ""},
    {"OH.Number", "OwnerHouseNo", {"FolioSearchColumns.20", "Owner House No"}, -1, TSortOrder::sortNone, false, false, ""},
    {"CPR.MemberCardNumber", "CprNo", {"FolioSearchColumns.21", "Cpr. No"}, -1, TSortOrder::sortNone, false, false, ""},
    {"CPR.ExternDebitorNumber", "DebtorNo", {"FolioSearchColumns.22", "Debtor No"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RA.CompanyForm", "EanNo", {"FolioSearchColumns.23", "EAN No"}, -1, TSortOrder::sortNone, false, false, ""},
    {"CPR.DebtorAccount", "DebtorAccount", {"FolioSearchColumns.24", "Debtor Acc."}, -1, TSortOrder::sortNone, false, false, ""},
    {"RR.Status", "Status", {"FolioSearchColumns.25", "Status"}, -1, TSortOrder::sortNone, false, false, ""},
    {"Balance", "Balance", {"FolioSearchColumns.26", "Balance"}, -1, TSortOrder::sortNone, false, false, ""},
    {"RR.AltResNo", "AltResId", {"FolioSearchColumns.27", "AltRes"}, -1, TSortOrder::sortNone, false, false, ""},
};

} // namespace

const std::array<QString, 8> FolioTypeTexts = {
    QStringLiteral("None"), QStringLiteral("Sales"), QStringLiteral("Invoice"),
    QStringLiteral("Room"), QStringLiteral("Hall"), QStringLiteral("Table"),
    QStringLiteral("Main"), QStringLiteral("Invalid Reservation")};
std::array<QString, ResultCodeFolioCount> FolioErrorTexts;
std::array<TColumnProperty, 28> FolioSearchColumns;
const std::array<QString, 38> FolioLineFieldNames = {
    QStringLiteral("State"), QStringLiteral("Date"), QStringLiteral("Grp"), QStringLiteral("No"),
    QStringLiteral("Text"), QStringLiteral("Note"), QStringLiteral("Pcs"), QStringLiteral("Price"),
    QStringLiteral("Total"), QStringLiteral("Bill"), QStringLiteral("UserID"),
    QStringLiteral("LastName"), QStringLiteral("Personel"), QStringLiteral("Departments"),
    QStringLiteral("Customer"), QStringLiteral("FolioNumber"), QStringLiteral("MovedFolioNr"),
    QStringLiteral("WareNumber"), QStringLiteral("HotelCustomerNumber"),
    QStringLiteral("MovedDeleted"), QStringLiteral("ShowOnBillFlag"), QStringLiteral("MGTN"),
    QStringLiteral("PWLN"), QStringLiteral("PaymentType"), QStringLiteral("KSN"),
    QStringLiteral("GlobalTransactionNumber"), QStringLiteral("TransactionNumber"),
    QStringLiteral("DepositfollowupNumber"), QStringLiteral("RealDate"),
    QStringLiteral("WaregroupPayment"), QStringLiteral("FkDepartment"),
    QStringLiteral("FkInvoice"), QStringLiteral("PrintZeroPrice"), QStringLiteral("BillDate"),
    QStringLiteral("ShowDeleted"), QStringLiteral("ShowMoved"),
    QStringLiteral("FK_DepartmentNumber"), QStringLiteral("UserIdNumber")};

void TFolioRAH::Reload()
{
    LoadResStrings(FolioErrorTexts, FolioErrorTextsRes);
    LoadColumnCaptions(FolioSearchColumns, FolioSearchColumnsDefs);
}

namespace FolioKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(FolioErrorTexts, FolioErrorTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TFolioRAH);
    LoadColumns(FolioSearchColumns, FolioSearchColumnsDefs);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    FolioErrorTexts = {};
    FolioSearchColumns = {};
}

} // namespace FolioKL
