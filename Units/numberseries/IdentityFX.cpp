#include "Units/numberseries/IdentityFX.h"

#include "Platform/database/DbError.h"
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

const QString ProcedureName = QStringLiteral("GetNextNumber");
// Pooled instances and states, by name.
const QString GetNextName = QStringLiteral("TIdentityFX_GetNext");
const QString GetNextReservedName = QStringLiteral("TIdentityFX_GetNext_Reserved");
const QString SeriesCSVName = QStringLiteral("TIdentityFX_SeriesCSV");
const QString NightAuditName = QStringLiteral("TIdentityFX_NightAuditGetNextNumber");
const QString CreateOrUpdateStateName = QStringLiteral("TIdentityFX.CreateOrUpdateIdentity");
const QString CreateStateName = QStringLiteral("TIdentityFX.CreateIdentity Stateless");
// Milliseconds a draw without a state waits for a lock that another connection holds.
constexpr int ReservedLockTimeOut = 5000;
// The department argument of callers that have none.
constexpr int NoDepartment = -1;
// The kind of a hotel row of table Customer.
constexpr int HotelCustomerType = static_cast<int>(TChosenType::ctSalesChannel);

// Parameters of the procedure and of the batch.
const QString ParamTableName = QStringLiteral("TableName");
const QString ParamIncrease = QStringLiteral("Increase");
const QString ParamHotelCustomerNumber = QStringLiteral("HotelCustomerNumber");
const QString ParamPkDepartment = QStringLiteral("PkDepartment");
const QString ParamLoginPkDepartment = QStringLiteral("LoginPkDepartment");
const QString ParamChangeDate = QStringLiteral("AChangeDate");
const QString ParamIdentity = QStringLiteral("Identity");

// Error texts.
const QString SGetNextFailed = QStringLiteral("%1.GetNext (Table=%2;Hcn=%3;PkDep=%4)");
const QString SOpenFailed = QStringLiteral("%1.GetNextNumber: Open failed!");
const QString SResultBelowOne = QStringLiteral("%1.GetNextNumber: Result is less than 1 (%2)!");
const QString SBlankLine = QStringLiteral("\r\r");

// One thread at a time, served in the order they came (a mutex may let a thread that leaves
// and comes back at once win over one that waits). A waiting thread gets the server's lock
// time-out error when no turn was handed on for its milliseconds: the thread whose turn it
// is may itself wait for the database's write lock, held by the waiting thread's
// transaction. While turns pass, a busy machine may make the queue slow but never makes a
// waiter give up. The thread whose turn it is may take it again.
class TTurns {
public:
    void Enter(int AMilliseconds)
    {
        std::unique_lock lock(FLock);
        const std::thread::id me = std::this_thread::get_id();
        if (FDepth > 0 && FOwner == me) {
            ++FDepth;
            return;
        }
        FWaiting.push_back(me);
        const auto wait = std::chrono::milliseconds(AMilliseconds > 0 ? AMilliseconds : DefaultLockTimeOut());
        uint64_t seen = FHandedOn;
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (FDepth != 0 || FWaiting.front() != me) {
            if (FHandedOn != seen) {
                seen = FHandedOn;
                deadline = std::chrono::steady_clock::now() + wait;
            }
            if (FChanged.wait_until(lock, deadline) == std::cv_status::timeout && FHandedOn == seen &&
                (FDepth != 0 || FWaiting.front() != me)) {
                FWaiting.erase(std::find(FWaiting.begin(), FWaiting.end(), me));
                FChanged.notify_all();
                throw EDatabaseError(dbeLockTimeOut, QString::fromLatin1(SLockRequestTimeOut));
            }
        }
        FWaiting.pop_front();
        FOwner = me;
        FDepth = 1;
    }
    void Leave()
    {
        std::lock_guard lock(FLock);
        if (--FDepth == 0) {
            FOwner = {};
            ++FHandedOn;
            FChanged.notify_all();
        }
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<std::thread::id> FWaiting;
    std::thread::id FOwner;
    int FDepth = 0;
    uint64_t FHandedOn = 0;   // turns ended so far: the queue's progress
};

// A turn held until the end of the scope; Take waits for it.
class TTurn {
public:
    explicit TTurn(TTurns& ATurns) : FTurns(ATurns) {}
    ~TTurn()
    {
        if (FHeld)
            FTurns.Leave();
    }
    TTurn(const TTurn&) = delete;
    TTurn& operator=(const TTurn&) = delete;
    void Take(int AMilliseconds)
    {
        FTurns.Enter(AMilliseconds);
        FHeld = true;
    }

private:
    TTurns& FTurns;
    bool FHeld = false;
};

// Draws without a state share one reserved state and one instance, as do the creations on
// states of their own; draws on a given state share the instance "TIdentityFX_GetNext" and
// the night audit's procedure. Each kind is drawn by one thread at a time.
TTurns& ReservedTurns()
{
    static TTurns turns;
    return turns;
}

TTurns& GivenStateTurns()
{
    static TTurns turns;
    return turns;
}

bool DrawnThroughProcedure(TIdentityType AIdentityType)
{
    return AIdentityType == TIdentityType::idtBill || AIdentityType == TIdentityType::idtInvoice ||
           AIdentityType == TIdentityType::idtPrebill || AIdentityType == TIdentityType::idtCash;
}

// The change date as the procedure takes it: "yyyymmdd", and 1 January 1900 for no date.
QString ChangeDateText(TDateTime AChangeDate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), AChangeDate.Value() >= 1 ? AChangeDate : TDateTime(2));
}

QString ResultBelowOne(const QString& AClassName, int AValue, const QString& AStatement)
{
    return SResultBelowOne.arg(AClassName).arg(AValue) + SBlankLine + AStatement;
}

// The procedure's call as the server's input buffer would show it, for error texts.
QString ProcedureCallText(const TExtStoredProc& AProc)
{
    QStringList args;
    TExtStoredProc& proc = const_cast<TExtStoredProc&>(AProc);
    for (int i = 0; i < proc.Params().Count(); ++i) {
        const TParam& p = proc.Params().Items(i);
        args << QLatin1Char('@') + p.Name() + QLatin1Char('=') + (p.IsNull() ? QStringLiteral("NULL") : p.AsString());
    }
    return QStringLiteral("EXEC dbo.") + proc.StoredProcName() + QLatin1Char(' ') + args.join(QStringLiteral(", "));
}

// A data class on the series' rows of one hotel customer number.
std::unique_ptr<TIdentityFX> SeriesFX(TIdentityType AIdentityType, int AHotelCustomerNumber, TDbState* AState)
{
    auto fx = AState ? std::make_unique<TIdentityFX>(nullptr, AState) : std::make_unique<TIdentityFX>(nullptr);
    fx->Properties->SetDBTableName(IdentityTypeName(AIdentityType));
    fx->Properties->SetHotelCustomerNumber(AHotelCustomerNumber);
    return fx;
}

// A reserved state of its own when none is given, given back without commit: it starts no
// transaction, so its write stands on its own (TXState::GetIndependent) unless
// AInCallersTransaction lets it go with the thread's open transaction.
class TOwnState {
public:
    TOwnState(TDbState* AGiven, const QString& AName, bool AInCallersTransaction = false)
        : FOwn(!AGiven),
          FState(AGiven                  ? AGiven
                 : AInCallersTransaction ? TXState::Get(AName, nullptr, false, true)
                                         : TXState::GetIndependent(AName, false, true))
    {
    }
    ~TOwnState()
    {
        if (FOwn)
            TXState::Drop(FState, false);
    }
    TOwnState(const TOwnState&) = delete;
    TOwnState& operator=(const TOwnState&) = delete;
    TDbState* State() const { return FState; }

private:
    bool FOwn;
    TDbState* FState;
};

}   // namespace

TIdentityFX::TIdentityFX(TObject* AOwner)
    : TBaseIdentityFieldsFX(AOwner), FNextSP(std::make_unique<TExtStoredProc>(nullptr, ProcedureName, nullptr))
{
}

TIdentityFX::TIdentityFX(TObject* AOwner, TDbState* AState)
    : TBaseIdentityFieldsFX(AOwner, AState), FNextSP(std::make_unique<TExtStoredProc>(nullptr, ProcedureName, nullptr))
{
    FNextSP->SetState(AState);
}

TIdentityFX::~TIdentityFX() = default;

void TIdentityFX::SetState(TDbState* Value)
{
    TBaseIdentityFieldsFX::SetState(Value);
    // The base's constructor sets the state before NextSP exists.
    if (FNextSP)
        FNextSP->SetState(Value);
}

void TIdentityFX::SelectNext()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, ProcedureName, QStringLiteral("DECLARE @Identity INT"));
    SelectSQL().Add(QStringLiteral("EXEC dbo.GetNextNumber :TableName, :Increase, @Identity OUTPUT, "
                                   ":HotelCustomerNumber, :LoginPkDepartment, :AChangeDate"));
    SelectSQL().Add(QStringLiteral("SELECT @Identity"));
    SelectSQL().EndUpdate();
    CreateSQL();
}

void TIdentityFX::SelectIdentity(TIdentityTypeSet /*AIdentityTypeSet*/)
{
    // One select per series table and join: the bill and invoice series count per hotel
    // customer number, the reservation and cancellation series per hotel number, the gift
    // certificates per hotel customer number. A series of all hotels (-1) has no hotel name.
    auto part = [](const QString& ATable, const QString& ANameColumn, const QString& AJoinColumn,
                   const QStringList& ASeries) {
        QStringList series;
        for (const QString& s : ASeries)
            series << QLatin1Char('\'') + s + QLatin1Char('\'');
        return QStringList{
            QStringLiteral("SELECT %1.%2, %1.IdentityField,").arg(ATable, ANameColumn),
            QStringLiteral("  CASE WHEN %1.HotelCustomerNumber = -1 THEN NULL ELSE Customer.LastName END AS LastName,")
                .arg(ATable),
            QStringLiteral("  Customer.HotelNumber, %1.HotelCustomerNumber").arg(ATable),
            QStringLiteral("FROM %1 WITH (NOLOCK)").arg(ATable),
            QStringLiteral("  LEFT JOIN Customer WITH (NOLOCK) ON Customer.%1 = %2.HotelCustomerNumber").arg(AJoinColumn, ATable),
            QStringLiteral("  AND Customer.CustomerTypeNumber = %1").arg(HotelCustomerType),
            QStringLiteral("  AND (LocalHotel=1 OR ISNULL(Customer.HotelNumber, 0) >= 0)"),
            QStringLiteral("  AND ISNULL(Customer.MarkAsDeleted, 0) = 0"),
            QStringLiteral("WHERE %1.%2 IN (%3)").arg(ATable, ANameColumn, series.join(QStringLiteral(", "))),
        };
    };
    auto name = [](TIdentityType t) { return IdentityTypeName(t); };
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    QStringList lines = part(QStringLiteral("IdentityInvoice"), QStringLiteral("DbTableName"), QStringLiteral("CustomerNumber"),
                             {name(TIdentityType::idtBill), name(TIdentityType::idtInvoice)});
    lines << QStringLiteral("UNION");
    lines << part(QStringLiteral("IdentityFields"), QStringLiteral("DBTableName"), QStringLiteral("HotelNumber"),
                  {name(TIdentityType::idtCancellation), name(TIdentityType::idtReservation)});
    lines << QStringLiteral("UNION");
    lines << part(QStringLiteral("IdentityFields"), QStringLiteral("DBTableName"), QStringLiteral("CustomerNumber"),
                  {name(TIdentityType::idtGiftCertificate)});
    lines << QStringLiteral("ORDER BY DBTableName, HotelCustomerNumber");
    SelectSQL().Add(this, QStringLiteral("SelectIdentity"), lines.takeFirst());
    for (const QString& line : lines)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
}

int TIdentityFX::DrawThroughBatch(const QString& ATableName, int AIncrease, int AHotelCustomerNumber,
                                  int ALoginPkDepartment, const QString& AChangeDate)
{
    if (!Prepared())
        PrepareStatement();
    Close();
    Params().ParamByName(ParamTableName).SetAsString(ATableName);
    Params().ParamByName(ParamIncrease).SetAsInteger(AIncrease);
    Params().ParamByName(ParamHotelCustomerNumber).SetAsInteger(AHotelCustomerNumber);
    Params().ParamByName(ParamLoginPkDepartment).SetAsInteger(ALoginPkDepartment);
    Params().ParamByName(ParamChangeDate).SetAsString(AChangeDate);
    int result = 0;
    try {
        Open();
        TDataSet* ds = ActiveDataset();
        if (!ds->IsEmpty() && ds->FieldCount() > 0) {
            ds->First();
            result = ds->Fields(0)->AsInteger();
        }
        Close();
    } catch (const std::exception& e) {
        Close();
        throw Exception(SOpenFailed.arg(ClassName()) + SBlankLine + QStringLiteral("TableName = ") + ATableName +
                        SBlankLine + QStringLiteral("Increase = ") + QString::number(AIncrease) + SBlankLine +
                        QStringLiteral("HotelCustomerNumber = ") + QString::number(AHotelCustomerNumber) + SBlankLine +
                        QStringLiteral("Result = 0") + ExceptionMessage(e) + SBlankLine + SQL().Text());
    }
    if (result < 1)
        throw Exception(ResultBelowOne(ClassName(), result, SQL().Text()));
    return result;
}

int TIdentityFX::DrawThroughProcedure(const QString& ATableName, int AIncrease, int AHotelCustomerNumber,
                                      int ALoginPkDepartment, const QString& AChangeDate)
{
    FNextSP->ParamByName(ParamTableName).SetAsString(ATableName);
    FNextSP->ParamByName(ParamIncrease).SetAsInteger(AIncrease);
    FNextSP->ParamByName(ParamHotelCustomerNumber).SetAsInteger(AHotelCustomerNumber);
    FNextSP->ParamByName(ParamPkDepartment).SetAsInteger(ALoginPkDepartment);
    FNextSP->ParamByName(ParamChangeDate).SetAsString(AChangeDate);
    if (!FNextSP->Prepared())
        FNextSP->SetPrepared(true);
    FNextSP->ExecProc();
    const int result = FNextSP->ParamByName(ParamIdentity).AsInteger();
    // The procedure reports a series it cannot draw from by 0; that is no number.
    if (result < 1)
        throw Exception(ResultBelowOne(ClassName(), result, ProcedureCallText(*FNextSP)));
    return result;
}

int TIdentityFX::GetNext(TIdentityType AIdentityType, int AIncrease, int AHotelCustomerNumber, int ALoginPkDepartment,
                         TDateTime AChangeDate, TDbState* AState)
{
    const QString tableName = IdentityTypeName(AIdentityType);
    const QString changeDate = ChangeDateText(AChangeDate);
    TTurn turn(AState ? GivenStateTurns() : ReservedTurns());
    TDbState* state = AState;
    int result = 0;
    try {
        if (AState) {
            turn.Take(AState->LockTimeOut());
        } else {
            turn.Take(ReservedLockTimeOut);
            state = TXState::Get(GetNextReservedName, nullptr, false, true);
            state->SetLockTimeOut(ReservedLockTimeOut);
        }
        const QString instanceName = AState ? GetNextName : GetNextReservedName;
        auto* fx = dynamic_cast<TIdentityFX*>(Nexus().FindComponent(instanceName));
        if (!fx) {
            auto created = std::make_unique<TIdentityFX>(nullptr, state);
            created->SetName(instanceName);
            created->SelectNext();
            created->SetReconnectEnabled(false);
            fx = created.get();
            Nexus().InsertComponent(instanceName, std::move(created));
        } else if (AState && fx->State() != AState) {
            fx->SetState(AState);
        }
        result = DrawnThroughProcedure(AIdentityType)
                     ? fx->DrawThroughProcedure(tableName, AIncrease, AHotelCustomerNumber, ALoginPkDepartment, changeDate)
                     : fx->DrawThroughBatch(tableName, AIncrease, AHotelCustomerNumber, ALoginPkDepartment, changeDate);
    } catch (const std::exception& e) {
        if (!AState && state)
            TXState::Drop(state, false);
        throw Exception(SGetNextFailed.arg(QStringLiteral("TIdentityFX"), tableName).arg(AHotelCustomerNumber).arg(ALoginPkDepartment) +
                        QLatin1Char('\r') + ExceptionMessage(e));
    }
    if (!AState)
        TXState::Drop(state, false);
    return result;
}

int TIdentityFX::GetNextAutoCreate(TIdentityType AIdentityType, int AHotelCustomerNumber, TDbState* AState)
{
    {
        // Two threads must not both find the series missing and both create it.
        TTurn turn(ReservedTurns());
        turn.Take(ReservedLockTimeOut);
        if (!IdentityExists(AIdentityType, AHotelCustomerNumber)) {
            // Made inside the caller's transaction, if any: should that roll back, the row
            // is made again by the next draw, whose durable mark keeps the numbers already
            // drawn from coming again.
            TOwnState state(nullptr, CreateStateName, true);
            InsertSeries(AIdentityType, AHotelCustomerNumber, 1, state.State());
        }
    }
    return GetNext(AIdentityType, 1, AHotelCustomerNumber, NoDepartment, Now(), AState);
}

bool TIdentityFX::IdentityExists(TIdentityType AIdentityType, int AHotelCustomerNumber)
{
    return SeriesFX(AIdentityType, AHotelCustomerNumber, nullptr)->GetCount() > 0;
}

void TIdentityFX::CreateIdentity(TIdentityType AIdentityType, int AHotelCustomerNumber, int AStartFrom, TDbState* AState)
{
    TTurn turn(ReservedTurns());
    if (!AState)
        turn.Take(ReservedLockTimeOut);
    TOwnState state(AState, CreateStateName);
    InsertSeries(AIdentityType, AHotelCustomerNumber, AStartFrom, state.State());
}

void TIdentityFX::InsertSeries(TIdentityType AIdentityType, int AHotelCustomerNumber, int AStartFrom, TDbState* AState)
{
    TIdentityFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetDBTableName(IdentityTypeName(AIdentityType));
    fx.Properties->SetHotelCustomerNumber(AHotelCustomerNumber);
    fx.Properties->SetIdentityField(AStartFrom);
    fx.Properties->SetFkDepartment(NoDepartment);
    fx.Properties->SetChangeDate(Now());
    fx.ExecSQL();
}

void TIdentityFX::CreateOrUpdateIdentity(TIdentityType AIdentityType, int AStartFrom, int AHotelCustomerNumber,
                                         TDbState* AState)
{
    TTurn turn(ReservedTurns());
    if (!AState)
        turn.Take(ReservedLockTimeOut);
    TOwnState state(AState, CreateOrUpdateStateName);
    TExtQuery query(nullptr, state.State());
    // The values are the program's own (a series name of IdentityTypeNames and two numbers).
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("/*TIdentityFX.CreateOrUpdateIdentity*/MERGE [dbo].[IdentityFields] T"));
    query.SQL().Add(QStringLiteral("USING (SELECT '%1' [DBTableName], %2 [HotelCustomerNumber], %3 [IdentityField]) S")
                        .arg(IdentityTypeName(AIdentityType))
                        .arg(AHotelCustomerNumber)
                        .arg(AStartFrom));
    query.SQL().Add(QStringLiteral("ON (T.[DBTableName]=S.[DBTableName] AND T.[HotelCustomerNumber]=S.[HotelCustomerNumber])"));
    query.SQL().Add(QStringLiteral("WHEN NOT MATCHED BY TARGET THEN"));
    query.SQL().Add(QStringLiteral("\tINSERT ([DBTableName],[HotelCustomerNumber],[IdentityField],[FkDepartment],[ChangeDate])"));
    query.SQL().Add(QStringLiteral("\tVALUES (S.[DBTableName],S.[HotelCustomerNumber],S.[IdentityField],-1,GETDATE())"));
    query.SQL().Add(QStringLiteral("WHEN MATCHED THEN"));
    query.SQL().Add(QStringLiteral("\tUPDATE SET [IdentityField]=CASE WHEN S.[IdentityField]>T.[IdentityField] THEN "
                                   "S.[IdentityField] ELSE T.[IdentityField] END , [ChangeDate]=GETDATE()"));
    query.SQL().Add(QStringLiteral(";"));
    query.TSQLQuery::ExecSQL();
}

int TIdentityFX::GetIdentity(TIdentityType AIdentityType, int AHotelCustomerNumber, TDbState* AState)
{
    std::unique_ptr<TIdentityFX> fx = SeriesFX(AIdentityType, AHotelCustomerNumber, AState);
    fx->Client()->Open();
    if (fx->Client()->IsEmpty())
        return 0;
    fx->Client()->First();
    return fx->Properties->IdentityField();
}

QString TIdentityFX::SeriesCSV(TIdentityType /*AIdentityType*/)
{
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS ||
        !THotelSetupTX::SettingBool(TSetting::hsSeparateEconomyByStaffDep, 0))
        return QString();
    auto* fx = dynamic_cast<TIdentityFX*>(Nexus().FindComponent(SeriesCSVName));
    if (!fx) {
        auto created = std::make_unique<TIdentityFX>(nullptr);
        created->SetName(SeriesCSVName);
        created->Client()->Open();
        fx = created.get();
        Nexus().InsertComponent(SeriesCSVName, std::move(created));
    }
    QStringList departments;
    const QString bills = IdentityTypeName(TIdentityType::idtBill);
    for (fx->Client()->First(); !fx->Client()->Eof(); fx->Client()->Next())
        if (fx->Properties->DBTableName().compare(bills, Qt::CaseInsensitive) == 0 && fx->Properties->FkDepartment() > 0)
            departments << QString::number(fx->Properties->FkDepartment());
    return departments.join(QLatin1Char(','));
}

int TIdentityFX::NightAuditGetNextNumber(TDbState* AState, TIdentityType TheTable, int Increase, int AHotelCustomerNumber)
{
    TTurn turn(GivenStateTurns());
    turn.Take(AState ? AState->LockTimeOut() : 0);
    auto* holder = dynamic_cast<TObjectComponent*>(Nexus().FindComponent(NightAuditName));
    if (!holder) {
        auto created = std::make_unique<TObjectComponent>(std::make_unique<TExtStoredProc>(nullptr, ProcedureName, AState));
        holder = created.get();
        Nexus().InsertComponent(NightAuditName, std::move(created));
    }
    auto* proc = static_cast<TExtStoredProc*>(holder->Item());
    // Each call draws on the state it is given: the first caller's may be gone by now.
    if (proc->State() != AState)
        proc->SetState(AState);
    proc->ParamByName(ParamTableName).SetAsString(IdentityTypeName(TheTable).trimmed());
    proc->ParamByName(ParamIncrease).SetAsInteger(Increase);
    proc->ParamByName(ParamHotelCustomerNumber).SetAsInteger(AHotelCustomerNumber);
    proc->ParamByName(ParamChangeDate).SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), Now()));
    proc->ExecProc();
    const int result = proc->ParamByName(ParamIdentity).AsInteger();
    if (result < 1)
        throw Exception(ResultBelowOne(QStringLiteral("TIdentityFX"), result, ProcedureCallText(*proc)));
    return result;
}
