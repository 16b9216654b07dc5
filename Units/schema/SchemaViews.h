#pragma once
// The database's views, made beside its tables (TSchemaDDL) for a new database: hand-written
// SQL over the dictionary's tables that the rooms' and the folios' code read by name. They
// sit with the schema so that whatever makes a database (the demo chain, velkado-sql) needs
// none of the subsystems that read them.
//
// TMultiPurposeView: one row per guest link of a room line with the reservation's
// ReferenceNumber, GuestNumber, LineNumber, Status, the room key SpecRoomNumberID and the
// stay SpecArrivalDate, SpecDepartureDate ("yyyymmdd").
//
// TFolioTransactionsView: one row per posting line with the Transactions columns and
// PaymentTypeNumber (the payment kind), Amount (the price of one piece) and TotalPrice (the
// line's amount), both signed as the folio's total counts them: a sale, a transfer and a
// discount up when debited, any other payment down; TransText, TransDate, Mark (0 active,
// 1 deleted, 2 moved away to MovedFolioNr, 3 moved in from another folio; 1 and 2 count in
// no total), MovedFromFolioNumber and MovedFromText (the folio a moved-in line came from,
// as a number and as text), MovedFolioAddressNumber, MovedFolioAddressFirstName,
// MovedFolioAddressLastName, MovedFolioReferenceNumber, MovedFolioGuestNumber (the other
// folio of a moved line), TransPrinted and FkInvoice (the receipt the line is on, 0 for none), WareGroupPayment and
// WaregroupNumber (the ware's group and its kind), FK_Department, RealDate, UserName and
// LastName (who posted).
//
// TPriceTaxView and TPriceXTaxView: per GlobalTransactionNumber and FolioNumber the VAT
// (PriceTax) and the amount without VAT (PriceXTax) of the posting's active lines.
//
// TTransactionProductContentView: per shown active line with a product link (PWLN) its
// FolioNumber, Date (OriginalDate), Grp and No (the sort numbers of group and ware), Pcs,
// Payment, Price, PriceXVat, PriceVAT (one piece: gross, and the posting's net and VAT on
// that folio), Total, TotalXVat, TotalVAT (the same times Pcs), Text, ProductNumber,
// PackageNumber and LogicSortNumber (the ware group's kind).
//
// TTransactionSplitView: the shown active lines in the folio windows' layout of short names
// (FolioKL.h): State (the folio view's Mark), Date, Grp, No, Text, Note, Pcs, Price, Total,
// Bill (1 when on a valid receipt), UserID, LastName, Personel, Departments, Customer (the
// hotel), FolioNumber, MovedFolioNr, WareNumber, HotelCustomerNumber, MovedDeleted,
// ShowOnBillFlag, MGTN (the posting's GlobalTransactionNumber), PWLN, PaymentType, KSN,
// GlobalTransactionNumber, TransactionNumber, DepositfollowupNumber, RealDate,
// WaregroupPayment, FkDepartment, FkInvoice, PrintZeroPrice, BillDate (the newest valid
// receipt's date), ShowDeleted, ShowMoved (0), FK_DepartmentNumber, UserIdNumber.
//
// TArrangementLinesView and TArrangementExtraView: the reservation window's arrangement lines
// with ReferenceNumber, the ware's and group's sort numbers and names, and the extra
// department's number (ExDepartment); the extra view has one row per guest link (GuestNumber).
//
// PacketInfoView: one row per day of each packet assignment of a product (ProductPricePacket,
// from its StartDate to its EndDate, both included) with View_Id (the assignment's Id),
// View_FK_ProductNumber, View_DateStamp (the day, "yyyymmdd", as the price tables write
// days) and View_PacketType.
//
// MISTableView: every column of MISTable and, for the prefixes Actual and Booked,
// ...PriceInclPackage (price and package), ...PriceExPackage (price), ...OnlyPackage
// (package), and ...PriceInclPackageExVat, ...PriceExPackageExVat, ...OnlyPackageExVat (the
// same less the VAT of the price and of the package); a missing amount counts as 0.
//
// MISTablePackSum: per ProductWareLinkNumber of the package rows (IsPackage 1), PackageSum
// and PackageVatOfSum, the actual and booked package amounts and their VAT summed.
#include "Platform/database/DbSchema.h"

#include <QList>
#include <QStringList>

namespace SchemaViews {

// Every view with the tables it reads. A database made before a view was added gets it at
// the first connection (DbAddMissingViews).
QList<TDbViewDefinition> Views();
// The CREATE VIEW statements of every view, to run after the tables are made.
QStringList ViewStatements();
// The sign by which TFolioTransactionsView's Amount and TotalPrice count a posting line t with
// its ware group wg (left-joined through the line's ware): a folio's balance read from the
// lines themselves signs them by it, so that it stays the view's.
QString FolioLineSign();

}   // namespace SchemaViews
