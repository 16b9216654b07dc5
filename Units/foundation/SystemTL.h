#pragma once
// Types of the suite's system unit that several subsystems share.
#include "Platform/rtl/Set.h"

#include <QString>
#include <cstdint>

// The central-office set-up of the database, stored as the integer value of the hotel
// setting hsCentralBookingType. Only cotMPMS, a database that holds several hotels, changes
// what the program does.
enum class TCentralOfficeType : uint8_t {
    cotNone,
    cotChainQuery,
    cotChainDirect,
    cotCentralNoLink,
    cotCentralDirect,
    cotInternetCentral,
    cotInternetDirect,
    cotMPMS
};


// The number series of the database; IdentityNames (SystemKL) gives each its series name,
// by which the database knows it.
enum class TIdentityType {
    idtAllotment,
    idtBill,
    idtCancellation,
    idtHall,
    idtHallTable,
    idtHallType,
    idtCustomer,
    idtGlobalTransaction,
    idtInvoice,
    idtPacket,
    idtPacketItem,
    idtStaff,
    idtProduct,
    idtProductWareLink,
    idtAddress,
    idtReservation,
    idtRoomline,
    idtRoom,
    idtSMSImport,
    idtYield,
    idtSideHouse,
    idtGiftCertificate,
    idtCashBoxReportPrint,
    idtCreditCard,
    idtCourseCertificate,
    idtCampaignCode,
    idtProjectCode,
    idtTextMessage,
    idtOTARequestor,
    idtNotes,
    idtOTALog,
    idtOTAAlias,
    idtHallStatusType,
    idtWareGroup,
    idtRateLevel,
    idtRateLevelChannel,
    idtCashBoxReportPrintCopy,
    idtCashBoxXReportPrint,
    idtRoomTypeDifferential,
    idtRoomTypeDifferentialItem,
    idtProductPriceBase,
    idtRoomTypeDifferentialUpdateLog,
    idtOTAEchoToken,
    idtPrebill,
    idtCash,
    idtRateLevelInvRule,
    idtContactPerson
};
using TIdentityTypeSet = Set<TIdentityType>;
constexpr int IdentityTypeCount = 47;

// A three-way report criterion: only the rows without the flag, only those with it, or all.
enum class TYesNo { ynNo, ynYes, ynUndefined };

// The answer to every access-right question; a function without a stored right counts as
// alReadWrite.
enum class TAccessLevel { alReadOnly, alReadWrite, alNoAccess };

// How several search criteria are joined.
enum class TBooleanFunction { bfAND, bfOR, bfXOR, bfNOT, bfNAND, bfNOR, bfXNOR, bfExact };

// The outcome of an attempt to lock a reservation's guest row.
enum class TLockStatus {
    ecUnlocked,              // the row was free and is locked now
    ecLockedByYourself,      // the same user holds a lock on it already
    ecLockedByAnotherUser,   // another user holds a lock on it
    ecErrorInserting,        // the lock could not be written
    ecDoubleBooking,
    ecLockedAnyway           // the database's lock time-out ran out
};

// What the holder of a reservation lock is doing; stored as the ordinal in the lock row.
// LockedByFunctionTexts (SystemKL) says it in words.
enum class TLockedByFunction {
    lbfCheckIn,
    lbfCheckOut,
    lbfChangeRes,
    lbfChangeStatus,
    lbfUndoCheckIn,
    lbfAllocate,
    lbfDeallocate,
    lbfCreateRes,
    lbfChangeFolio,
    lbfCopying,
    lbfCancel,
    lbfRecreateArrangement
};
constexpr int LockedByFunctionCount = 12;

// A program or server version: the four numbers with the version's comments and its source
// revision.
struct TVersionNumber {
    uint16_t V1 = 0;   // major
    uint16_t V2 = 0;   // minor
    uint16_t V3 = 0;   // release
    uint16_t V4 = 0;   // build
    QString Comments;
    QString SubVersionRevision;
};
