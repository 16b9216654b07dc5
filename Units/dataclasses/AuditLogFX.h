#pragma once
// TAuditLogFX: the audit log of changes to chosen tables, as the cash-box, sales and
// status-change reports read it. The database writes one Audit_Log_Transactions row per
// changed row and one Audit_Log_Data row per changed column (old and new value, the row's
// keys); this class switches the logging on and off, deletes old rows through the
// database's procedures and holds the reports' selects.
//
// Dates go into the statements as "yyyymmdd" and numbers as decimal text; the lists a
// caller hands in are read as whole numbers first.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseAudit_Log_DataFX.h"

#include <QString>

class TDbState;

enum class TCashBoxOtherSelectType { cbotCashBoxOpening, cbotPettyCash };

enum class TAuditLogType {
    altUnknown,
    altWarePrice,
    altProductPrice,
    altCashBoxOpening,
    altCashBoxAmount,
    altInvoicePrint,
    altCashBoxReportPrint
};

class TAuditLogFX : public TBaseAudit_Log_DataFX {
public:
    using TBaseAudit_Log_DataFX::TBaseAudit_Log_DataFX;

    // The number series whose draws are audited through table IdentityFields.
    static const QString CashBoxReportPrintIdentity;       // "CASHBOXREPORTPRINTIDENTITY"
    static const QString CashBoxReportPrintCopyIdentity;   // "CASHBOXREPORTPRINTCOPYIDENTITY"

    // --- selects; the caller opens. A hotel customer number of -1 means every hotel where
    // a select says so.
    // Receipts whose copy was printed on ADate, from the current and the former invoices.
    void SelectForCashBoxReceiptsCopy(TDateTime ADate, int AHotelCustomerNumber);
    // Per cash box the last audited opening count of ADate, or petty-cash amount up to it.
    void SelectForCashBoxReportOther(TDateTime ADate, int AHotelNumber, TCashBoxOtherSelectType cbot);
    // Per cash box the day's posted lines that are on no valid invoice.
    void SelectForIncompleteSales(TDateTime ADate, int AHotelCustomerNumber);
    // The room counts the channel interface reported for a room type and day, newest first.
    void SelectForOTAOverbook(TDateTime ADateTime, int ARoomTypeNumber);
    // The day's sales of invoices with a payment of the day, per cash box, ware group,
    // folio, VAT rate and invoice; -1 groups by hotel as well.
    void SelectForSales(TDateTime ADate, int AHotelCustomerNumber);
    // The day's payment lines per payment kind, cash box, folio, invoice and user.
    void SelectForPayment(TDateTime ADate, int AHotelCustomerNumber);
    void SelectCashReceipts(TDateTime ADate, int AHotelCustomerNumber);
    // The cash-box report prints of a day.
    void SelectForCashBoxReport(TDateTime AReportPrintDate);
    // The status changes of the listed hotels (a list of whole numbers), through the
    // database's ReservationStatusChangeLog; AToDate counts to its end.
    void SelectForReservationStatusChangeReport(const QString& AHotelNumberCSV, TReservationStatusSet AFromResStatusSet,
                                                TReservationStatusSet AToResStatusSet, TDateTime AFromDate,
                                                TDateTime AToDate, TReservationTypeSet AReservationTypeSet);
    // The audited changes of one kind in a period, for display. The user and key lists are
    // lists of whole numbers (EConvertError otherwise, before anything is set).
    void SelectForAuditLogView(TDateTime AStartDate, TDateTime AEndDate, const QString& AUserIdNumberCSV,
                               const QString& AShowForKeyCSV, TAuditLogType AAuditLogType);

    // --- class methods
    // The audit transaction of a cash-box report reprint; 0 when none.
    static int SelectForCashBoxReportReprint(int AReprintIdentity);
    static int AnyProductPricesAuditToDelete();
    // These never raise: a failing procedure gives false or -1.
    static bool DeleteProductPriceAudit(TDbState* AState, int ANumberToDelete);
    static int DeleteFiscalSweden(TDbState* AState, int ANumberToDelete);
    static int DeleteOther(TDbState* AState, int ANumberToDelete);
    static bool EnableAuditLog(TDbState* AState, bool AEnable);
    // A guest row that left in-house for another status than out-of-house within the last
    // time-of-day part of ATimeOffset before the system date and time.
    static bool InhouseStatusChanged(int AReferenceNumber, int AGuestNumber, TDateTime ATimeOffset,
                                     TReservationStatus& AStatus);
    // A reservation moved to another hotel within that window: the old and new hotel
    // numbers and hotel customer numbers, -1 where the log has none.
    static bool HotelChanged(int AReferenceNumber, TDateTime ATimeOffset, int& AOldHotelNumber,
                             int& AOldHotelCustomerNumber, int& ANewHotelNumber, int& ANewHotelCustomerNumber);

private:
    // Opens the statement of one of the recent-changes questions on the window before the
    // system date and time.
    void OpenRecentChanges(const QString& ATableName, TDateTime ATimeOffset);
    void SetDayParameters(TDateTime ADate);
};
