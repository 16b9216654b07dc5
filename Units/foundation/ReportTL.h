#pragma once
// Types of the report framework that the data classes below it take as arguments.

// The order of a report's item list: none, by reference (reservation) number, by customer
// number, or by the date stamp of the items.
enum class TReportSortMode { rsmNone, rsmReferenceNumber, rsmCustomerNumber, rsmDateStamp };
