#include "Units/reservations/LockedReservationFX.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/LockedReservationRoutines.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

const QString CleanUpStateName = QStringLiteral("LockedReservationCleanup");
const QString CleanUpProcedure = QStringLiteral("LockedReservationCleanUp");
const QString TrialStateName = QStringLiteral("TLockedReservation.PossibleUncomittedDelete");
const QString ClassText = QStringLiteral("TLockedReservationFX");

// How often an insert that met a lock time-out is tried in all, and the time-out step of
// each new try.
constexpr int InsertTries = 3;
constexpr int LockTimeOutStepMs = 300;

// The letters that show an exception's path.
namespace prefix {
constexpr const char* Exists = "A: ";
constexpr const char* ExistsFunction = "B: ";
constexpr const char* Delete = "C: ";
constexpr const char* CleanUp = "D: ";
constexpr const char* Trial = "E: ";
constexpr const char* ExceptionHandle = "F: ";
constexpr const char* Lookup = "G: ";
constexpr const char* InsertDo = "H: ";
constexpr const char* Insert = "I: ";
constexpr const char* LookupSQL = "J: ";
constexpr const char* GroupLock = "K: ";
}   // namespace prefix

// Runs ABody; an Exception that passes gets APrefix before its message and goes on.
template <typename F>
auto Prefixed(const char* APrefix, F&& ABody) -> decltype(ABody())
{
    try {
        return ABody();
    } catch (Exception& e) {
        e.SetMessage(QString::fromLatin1(APrefix) + e.Message());
        throw;
    }
}

bool IsLockTimeOut(const std::exception& E)
{
    return TBaseQuery::GetSQLErrorCode(nullptr, E) == dbeLockTimeOut;
}

// Each thread that locks reads through a look-up of its own: a prepared statement belongs
// to the thread's connection.
std::mutex LookupLock;
std::map<std::thread::id, std::unique_ptr<TLockedReservationFX>> Lookups;

}   // namespace

TLockedReservationFX& TLockedReservationFX::LookupQuery()
{
    std::unique_lock guard(LookupLock);
    std::unique_ptr<TLockedReservationFX>& lookup = Lookups[std::this_thread::get_id()];
    if (!lookup) {
        guard.unlock();
        auto made = Prefixed(prefix::LookupSQL, [] {
            auto query = std::make_unique<TLockedReservationFX>(nullptr, TXState::GetDefaultState());
            query->Properties->SetReferenceNumber(0);
            query->Properties->SetGuestNumber(0);
            query->CreateSQL();
            query->SetPrepared(true);
            return query;
        });
        guard.lock();
        lookup = std::move(made);
    }
    return *lookup;
}

bool TLockedReservationFX::Lookup(int AReferenceNumber, int AGuestNumber)
{
    return Prefixed(prefix::Lookup, [&] {
        TLockedReservationFX& lookup = LookupQuery();
        lookup.Close();
        lookup.Properties->SetReferenceNumber(AReferenceNumber);
        lookup.Properties->SetGuestNumber(AGuestNumber);
        lookup.Open();
        return !lookup.Eof();
    });
}

namespace {

// A lock row of the guest row, of any function or of the one given.
bool LockRowExists(int AReferenceNumber, int AGuestNumber, std::optional<TLockedByFunction> ALockedByFunction)
{
    if (AReferenceNumber < 1)
        return false;
    TLockedReservationFX locks;
    locks.Properties->SetReferenceNumber(AReferenceNumber);
    locks.Properties->SetGuestNumber(AGuestNumber);
    if (ALockedByFunction)
        locks.Properties->SetLockedByFunction(int(*ALockedByFunction));
    locks.Open();
    return !locks.Eof();
}

}   // namespace

bool TLockedReservationFX::Exists(int AReferenceNumber, int AGuestNumber)
{
    return Prefixed(prefix::Exists, [&] { return LockRowExists(AReferenceNumber, AGuestNumber, std::nullopt); });
}

bool TLockedReservationFX::Exists(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction)
{
    return Prefixed(prefix::ExistsFunction, [&] { return LockRowExists(AReferenceNumber, AGuestNumber, ALockedByFunction); });
}

void TLockedReservationFX::CleanCommittedRows()
{
    Prefixed(prefix::CleanUp, [] {
        TDbState* state = TXState::Get(CleanUpStateName, nullptr, true);
        try {
            TExtStoredProc proc(nullptr, CleanUpProcedure, state, true);
            proc.ExecProc();
        } catch (...) {
            TXState::Drop(state, true);
            throw;
        }
        TXState::Drop(state, true);
    });
}

TLockStatus TLockedReservationFX::ReservationInsert(int AReferenceNumber, int AGuestNumber,
                                                    TLockedByFunction ALockedByFunction, TDbState* AState,
                                                    int& LockedByUserIDNumber, TLockedByFunction& LockedByFunction,
                                                    int UserIDNumber, bool DoCleanCommittedRows)
{
    return Prefixed(prefix::Insert, [&] {
        if (!AState)
            throw Exception(ClassText + QStringLiteral(".ReservationInsert: A State was not specified. This is a requirement!"));
        if (!AState->InTransaction())
            throw Exception(ClassText +
                            QStringLiteral(".ReservationInsert: A transaction is not started on specified State. This is a "
                                           "requirement!"));
        if (DoCleanCommittedRows)
            CleanCommittedRows();
        return ReservationInsertDo(AReferenceNumber, AGuestNumber, ALockedByFunction, AState, LockedByUserIDNumber,
                                   LockedByFunction, UserIDNumber);
    });
}

TLockStatus TLockedReservationFX::ReservationInsertDo(int AReferenceNumber, int AGuestNumber,
                                                      TLockedByFunction ALockedByFunction, TDbState* AState,
                                                      int& LockedByUserIDNumber, TLockedByFunction& LockedByFunction,
                                                      int UserIDNumber)
{
    return Prefixed(prefix::InsertDo, [&] {
        if (Lookup(AReferenceNumber, AGuestNumber))
            return ExceptionHandle(nullptr, UserIDNumber, LockedByUserIDNumber, LockedByFunction);
        int triesLeft = InsertTries;
        for (;;) {
            try {
                // The owner first: a lock row never stands without one, which the clean-up
                // would take for a row whose holder left none.
                LockedReservationRoutines::InsertOwner(*AState->SQLConnection(), AReferenceNumber, AGuestNumber,
                                                       int(ALockedByFunction), UserIDNumber);
                TLockedReservationFX lock(nullptr, AState);
                lock.Insert();
                lock.Properties->SetReferenceNumber(AReferenceNumber);
                lock.Properties->SetGuestNumber(AGuestNumber);
                lock.Properties->SetLockedByFunction(int(ALockedByFunction));
                lock.Properties->SetDateStamp(Now());
                lock.Properties->SetUserIDNumber(UserIDNumber);
                lock.ExecSQL();
                return TLockStatus::ecUnlocked;
            } catch (const std::exception& e) {
                --triesLeft;
                // Every condition is looked at each time: the look-up also reads the holder
                // that ExceptionHandle reports.
                const bool notTimeOut = !IsLockTimeOut(e);
                const bool noTriesLeft = triesLeft <= 0;
                const bool lockFound = Lookup(AReferenceNumber, AGuestNumber);
                const bool trialFailed = PossibleUncomittedDelete(AReferenceNumber, AGuestNumber, UserIDNumber);
                if (notTimeOut || noTriesLeft || lockFound || trialFailed)
                    return ExceptionHandle(&e, UserIDNumber, LockedByUserIDNumber, LockedByFunction);
                AState->SetLockTimeOut(uint16_t((InsertTries + 1 - triesLeft) * LockTimeOutStepMs));
            }
        }
    });
}

bool TLockedReservationFX::PossibleUncomittedDelete(int AReferenceNumber, int AGuestNumber, int UserIDNumber)
{
    return Prefixed(prefix::Trial, [&] {
        TDbState* state = TXState::Get(TrialStateName, nullptr, true);
        bool failed = false;
        try {
            TLockedReservationFX trial(nullptr, state);
            trial.Insert();
            trial.Properties->SetReferenceNumber(AReferenceNumber);
            trial.Properties->SetGuestNumber(AGuestNumber);
            trial.Properties->SetDateStamp(Now());
            trial.Properties->SetUserIDNumber(UserIDNumber);
            trial.ExecSQL();
        } catch (const std::exception&) {
            failed = true;
        }
        // The trial row never stays.
        TXState::Drop(state, false);
        return failed;
    });
}

TLockStatus TLockedReservationFX::ExceptionHandle(const std::exception* E, int UserIDNumber, int& LockedByUserIDNumber,
                                                  TLockedByFunction& LockedByFunction)
{
    return Prefixed(prefix::ExceptionHandle, [&] {
        TLockedReservationFX& lookup = LookupQuery();
        struct TCloser {
            TLockedReservationFX& Query;
            ~TCloser() { Query.Close(); }
        } closer{lookup};
        if (!lookup.Active() || lookup.Eof()) {
            if (E)
                throw Exception(ClassText + QStringLiteral(".ReservationInsertDo.ExceptionHandle: ") + ExceptionMessage(*E));
            throw Exception(ClassText + QStringLiteral(".ReservationInsertDo.ExceptionHandle."));
        }
        LockedByUserIDNumber = lookup.Properties->UserIDNumber();
        LockedByFunction = static_cast<TLockedByFunction>(lookup.Properties->LockedByFunction());
        return LockedByUserIDNumber == UserIDNumber ? TLockStatus::ecLockedByYourself : TLockStatus::ecLockedByAnotherUser;
    });
}

TLockStatus TLockedReservationFX::ReservationGroupLock(int AReferenceNumber, TLockedByFunction ALockedByFunction,
                                                       TDbState* AState, int& LockedByUserIDNumber,
                                                       TLockedByFunction& LockedByFunction, int UserIDNumber,
                                                       QList<int>* ALockedGuests)
{
    if (ALockedGuests)
        ALockedGuests->clear();
    return Prefixed(prefix::GroupLock, [&] {
        int guests = 1;
        {
            TExtSQLQuery query(nullptr, AState);
            query.SQL().Add(QStringLiteral("/*") + ClassText +
                            QStringLiteral(".ReservationGroupLock*/ SELECT MAX(GuestNumber) FROM Reservations WITH (NOLOCK) "
                                           "WHERE ReferenceNumber=") +
                            QString::number(AReferenceNumber));
            query.Open();
            if (!query.IsEmpty() && !query.Fields(0)->IsNull())
                guests = query.Fields(0)->AsInteger() + 1;
        }
        CleanCommittedRows();
        TLockStatus result = TLockStatus::ecUnlocked;
        for (int guest = guests - 1; guest >= 0 && result == TLockStatus::ecUnlocked; --guest) {
            result = ReservationInsertDo(AReferenceNumber, guest, ALockedByFunction, AState, LockedByUserIDNumber,
                                         LockedByFunction, UserIDNumber);
            if (result == TLockStatus::ecUnlocked && ALockedGuests)
                ALockedGuests->append(guest);
        }
        return result;
    });
}

bool TLockedReservationFX::ReservationDelete(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                             TDbState* AState, int UserIDNumber)
{
    return Prefixed(prefix::Delete, [&] {
        if (!Exists(AReferenceNumber, AGuestNumber, ALockedByFunction))
            return true;
        if (!AState)
            return false;
        if (!AState->InTransaction())
            throw Exception(ClassText +
                            QStringLiteral(".ReservationDelete: A transaction is not started on specified State. This is a "
                                           "requirement!"));
        try {
            TLockedReservationFX lock(nullptr, AState);
            lock.Delete();
            lock.Properties->SetReferenceNumber(AReferenceNumber);
            lock.Properties->SetGuestNumber(AGuestNumber);
            lock.Properties->SetLockedByFunction(int(ALockedByFunction));
            lock.Properties->SetUserIDNumber(UserIDNumber);
            lock.ExecSQL();
            LockedReservationRoutines::DeleteOwner(*AState->SQLConnection(), AReferenceNumber, AGuestNumber,
                                                   int(ALockedByFunction), UserIDNumber);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    });
}

namespace LockedReservationFX {

void TUnitController::Initialization()
{
    std::lock_guard guard(LookupLock);
    Lookups.clear();
}

void TUnitController::Finalization()
{
    std::map<std::thread::id, std::unique_ptr<TLockedReservationFX>> lookups;
    {
        std::lock_guard guard(LookupLock);
        lookups.swap(Lookups);
    }
}

void TUnitController::ReleaseThreadLookup()
{
    std::unique_ptr<TLockedReservationFX> lookup;
    std::lock_guard guard(LookupLock);
    const auto it = Lookups.find(std::this_thread::get_id());
    if (it == Lookups.end())
        return;
    lookup = std::move(it->second);
    Lookups.erase(it);
}

}   // namespace LockedReservationFX
