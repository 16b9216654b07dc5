#pragma once
// TDKStatSubmitLogFX: the data class of table DKStatSubmitLog, the one log of every electronic
// delivery the program makes (the Danish and hostel statistics, the Norwegian portal's
// submissions and their SOAP traffic, the channel service's requests and answers), with the
// select of the log viewer, and Post, the writer of the rows whose failure the delivery never
// hears of.
//
// Post writes on the database log's writer thread (Units/data/DbLogWriter.h), on a state of
// its own named by the caller, in a transaction of its own: a row posted inside the caller's
// write transaction is written once that transaction ends, and stays whether it commits or
// rolls back. A row that cannot be written (no table, a lock held beyond the writer's wait) is
// dropped without a word, so that logging never disturbs what it logs. That suits the traffic
// of the portal and channel clients. The statistics window's own deliveries keep the record of
// the attempt itself: WriteCommitted writes their row, commits it and lets its failure reach
// the caller.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"
#include "Units/tables/BaseDKStatSubmitLogFX.h"

#include <QString>
#include <optional>

// One row as a writer fills it. Unset optional columns stay null; user and hotel, while
// unset, are the signed-in ones (0 while nobody is signed in).
struct TDKStatSubmitLogRow {
    TDKStatLogType LogType = TDKStatLogType::DKsltDKStat;
    std::optional<int> HotelCustomerNumber;
    std::optional<int> UserIdNumber;
    int Year = 0;
    int Month = 0;
    QString XML;
    std::optional<QString> ResponseXML;
    std::optional<int> ResultErrorCode;
    std::optional<QString> ResultErrorDescription;
    std::optional<QString> ExternalReceiptId;
    // Unset: the local date and time of posting.
    std::optional<TDateTime> DateStamp;
};

class TDKStatSubmitLogFX : public TBaseDKStatSubmitLogFX {
public:
    explicit TDKStatSubmitLogFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TDKStatSubmitLogFX() override;

    // The viewer's rows of one kind, of every hotel when AHotelCustomerNumber <= 0: Id,
    // DateStamp, the user's UserIdCode, Year, Month, XML, Success (no error text) and
    // ExternalReceiptId, by year ascending and month descending; rows of users missing from
    // Personel are not listed. Prepares only; the caller opens.
    void SelectForView(int AHotelCustomerNumber, TDKStatLogType ALogType);

    // Queues the row for the writer thread under the state name AStateName (the writer's
    // "Class.Method"). Never raises; see the header for what becomes of a failure.
    static void Post(const QString& AStateName, TDKStatSubmitLogRow ARow);
    // Writes the row on AState, in its transaction; raises when it cannot.
    static void Write(TDbState* AState, const TDKStatSubmitLogRow& ARow);
    // Writes the row on a connection state of its own named AStateName (the caller's
    // handler) and commits it; a write or commit that fails is rolled back and raised. The
    // caller runs with no transaction open: when this thread holds another state's open
    // transaction it raises before writing, since the row would go with that transaction.
    static void WriteCommitted(const QString& AStateName, TDKStatSubmitLogRow ARow);
};
