#pragma once
// The partner exports with a value per stay date, for the automation's data exports: the
// rows of the database's ZORP or Tavelo procedure for a hotel and period, completed per
// stay date in the client dataset of the reservation data class handed in (edited, never
// applied), and the columns that go into the file. ZORP counts nights (room revenue by the
// price of the night's product, extras by the guest's arrangement lines), Tavelo days (the
// rate code of the day's product and six revenue figures from the management-information
// rows of the period).
#include "Platform/rtl/DateTime.h"

#include <QString>

class TExtQuery;

// The ZORP bookings export.
class TZORP {
public:
    // Fills AExtQuery, which must be a TReservationFX (EInvalidCast otherwise, nothing
    // filled), and FieldsListCSV. A stay longer than the procedure's per-date columns raises
    // the dataset's field-not-found error.
    void GetZORPDataSet(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate);
    // The columns to export, comma-separated, in dataset order; empty: all.
    QString FieldsListCSV() const { return FFieldListCSV; }

private:
    QString FFieldListCSV;
};

// The Tavelo exports.
class TTavelo {
public:
    // As TZORP's, on the Tavelo procedure.
    void GetTaveloDataSet(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate);
    // The second procedure's own result, every column exported: FieldsListCSV empty.
    void GetTaveloDataSet2(TExtQuery* AExtQuery, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate);
    QString FieldsListCSV() const { return FFieldListCSV; }

private:
    QString FFieldListCSV;
};
