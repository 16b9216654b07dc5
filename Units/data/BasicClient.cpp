#include "Units/data/BasicClient.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/qxObserver.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Raises the exception being handled again with AMsg as its message, keeping its class.
[[noreturn]] void ReRaiseWithMessage(const QString& AMsg)
{
    try {
        throw;
    } catch (Exception& E) {
        E.SetMessage(AMsg);
        throw;
    } catch (const std::exception&) {
        throw Exception(AMsg);
    }
}

bool Editing(const TDataSet& ADataSet)
{
    return ADataSet.State() == TDataSetState::dsEdit || ADataSet.State() == TDataSetState::dsInsert;
}

// Restores a flag however the scope is left.
class TFlagGuard {
public:
    TFlagGuard(bool& AFlag, bool AValue) : FFlag(AFlag), FOld(AFlag) { FFlag = AValue; }
    ~TFlagGuard() { FFlag = FOld; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

}   // namespace

// --- TDataSetFieldClient

TDataSetFieldClient::TDataSetFieldClient(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TDataSetFieldClient::~TDataSetFieldClient()
{
    NotifyDestroy();
}

void TDataSetFieldClient::NotifyDestroy()
{
    if (!OnDestroy)
        return;
    const TNotifyEvent handler = std::move(OnDestroy);
    OnDestroy = nullptr;
    // A destructor must not raise: a failing handler is reported and destruction goes on.
    try {
        handler(this);
    } catch (const std::exception& E) {
        TMadExceptDebugHandler::InvokeSilently(E, ClassName() + QStringLiteral(".Destroy"));
    }
}

TExtQuery* TDataSetFieldClient::Query() const
{
    auto* query = dynamic_cast<TExtQuery*>(Owner());
    if (!query)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return query;
}

void TDataSetFieldClient::SetActive(bool Value)
{
    if (Value && !Active() && FMasterFX && !FSettingDataSetField) {
        TExtQuery* query = Query();
        const QString name = query->Name();
        if (name.isEmpty())
            throw Exception(QStringLiteral("TDataSetFieldClient..SetActive: Client.Query doesn't have a component name."));
        TField* field = nullptr;
        try {
            field = FMasterFX->Client()->FieldByName(name);
        } catch (Exception& E) {
            E.SetMessage(E.Message() + QStringLiteral("\r\n") + FMasterFX->Name()
                         + QStringLiteral(" cannot field DataSetField ") + name
                         + QStringLiteral("\r\nTDataSetFieldClient.SetActive(Value: Boolean)"));
            throw;
        }
        auto* dataSetField = dynamic_cast<TDataSetField*>(field);
        if (!dataSetField)
            throw Exception(QStringLiteral("TDataSetFieldClient..SetActive: Master Client doesn't have a TDataSetField."));
        SetDataSetField(dataSetField);
    }
    TClientDataSet::SetActive(Value);
}

void TDataSetFieldClient::SetDataSetField(TDataSetField* Value)
{
    TFlagGuard setting(FSettingDataSetField, true);
    if (DataSetField() && DataSetField() != Value && DataSetField()->NestedDataSet() == this)
        DataSetField()->SetNestedDataSet(nullptr);
    TClientDataSet::SetDataSetField(Value);
    if (Value)
        Value->SetNestedDataSet(this);
}

// --- TBasicClient

TBasicClient::TBasicClient(TComponent* AOwner) : TDataSetFieldClient(AOwner), FEventSubject(std::make_unique<TqxSubject>())
{
    OnReconcileError = [this](TClientDataSet&, const Exception& E, TUpdateKind, const TDeltaRecord&) {
        FReconciledError = E.Message();
        return TReconcileAction::raCancel;
    };
}

TBasicClient::~TBasicClient()
{
    // The data class hears of the destruction while the event subject still exists.
    NotifyDestroy();
}

void TBasicClient::Notify(int AMsg)
{
    FEventSubject->Notify(AMsg, this);
}

TField* TBasicClient::SortNumberField() const
{
    return FSortNumberFieldName.isEmpty() || !Active() ? nullptr : FindField(FSortNumberFieldName);
}

void TBasicClient::SetActive(bool Value)
{
    if (!Value && !IndexName().isEmpty())
        SetIndexName(QString());
    TDataSetFieldClient::SetActive(Value);
    if (OnClientActive)
        OnClientActive(this);
}

// --- events

void TBasicClient::DoAfterCancel()
{
    TDataSetFieldClient::DoAfterCancel();
    // A cancelled edit or insert leaves nothing to renumber.
    if (!FSortNumberUpdateOngoing) {
        FBeforeUpdateSortNumberValue = 0;
        FInsertedRecNo = 0;
    }
    Notify(ClientMsg::AfterCancel);
}

void TBasicClient::DoAfterClose()
{
    TDataSetFieldClient::DoAfterClose();
    Notify(ClientMsg::AfterClose);
}

void TBasicClient::DoAfterDelete()
{
    TDataSetFieldClient::DoAfterDelete();
    Notify(ClientMsg::AfterDelete);
}

void TBasicClient::DoAfterEdit()
{
    TDataSetFieldClient::DoAfterEdit();
    Notify(ClientMsg::AfterEdit);
}

void TBasicClient::DoAfterInsert()
{
    TDataSetFieldClient::DoAfterInsert();
    if (SortNumberField() && !FSortNumberUpdateOngoing && Eof()) {
        // Appended: the new row simply takes the next number.
        FBeforeUpdateSortNumberValue = RecordCount() + 1;
        FInsertedRecNo = 0;
    }
    Notify(ClientMsg::AfterInsert);
}

void TBasicClient::DoAfterOpen()
{
    TDataSetFieldClient::DoAfterOpen();
    Notify(ClientMsg::AfterOpen);
}

void TBasicClient::DoAfterPost()
{
    TDataSetFieldClient::DoAfterPost();
    if (!FSortNumberUpdateOngoing && FBeforeUpdateSortNumberValue >= 1) {
        const int old = FBeforeUpdateSortNumberValue;
        FBeforeUpdateSortNumberValue = 0;
        if (TField* field = SortNumberField()) {
            try {
                Renumber(old, field->AsInteger());
            } catch (...) {
                FInsertedRecNo = 0;
                throw;
            }
        }
        FInsertedRecNo = 0;
    }
    Notify(ClientMsg::AfterPost);
}

void TBasicClient::DoAfterRefresh()
{
    TDataSetFieldClient::DoAfterRefresh();
    Notify(ClientMsg::AfterRefresh);
}

void TBasicClient::DoAfterScroll()
{
    TDataSetFieldClient::DoAfterScroll();
    Notify(ClientMsg::AfterScroll);
    if (auto* query = dynamic_cast<TExtQuery*>(Owner()))
        query->SyncronizeAll(query->AutoSync());
}

void TBasicClient::DoBeforeCancel()
{
    Notify(ClientMsg::BeforeCancel);
    TDataSetFieldClient::DoBeforeCancel();
}

void TBasicClient::DoBeforeClose()
{
    TDataSetFieldClient::DoBeforeClose();
    Notify(ClientMsg::BeforeClose);
}

void TBasicClient::DoBeforeDelete()
{
    TDataSetFieldClient::DoBeforeDelete();
    Notify(ClientMsg::BeforeDelete);
}

void TBasicClient::DoBeforeEdit()
{
    TDataSetFieldClient::DoBeforeEdit();
    if (!FSortNumberUpdateOngoing)
        if (TField* field = SortNumberField())
            FBeforeUpdateSortNumberValue = field->AsInteger();
    Notify(ClientMsg::BeforeEdit);
}

void TBasicClient::DoBeforeInsert()
{
    TDataSetFieldClient::DoBeforeInsert();
    if (!FSortNumberUpdateOngoing)
        if (TField* field = SortNumberField()) {
            const bool onRow = RecNo() > 0;
            FBeforeUpdateSortNumberValue = std::max(onRow ? field->AsInteger() : 0, 1);
            FInsertedRecNo = onRow ? RecNo() : 0;
        }
    Notify(ClientMsg::BeforeInsert);
}

void TBasicClient::DoBeforeOpen()
{
    TDataSetFieldClient::DoBeforeOpen();
    Notify(ClientMsg::BeforeOpen);
}

void TBasicClient::DoBeforePost()
{
    TDataSetFieldClient::DoBeforePost();
    if (!FSortNumberUpdateOngoing && FBeforeUpdateSortNumberValue > 0)
        if (TField* field = SortNumberField(); field && field->IsNull())
            field->SetAsInteger(FBeforeUpdateSortNumberValue);
    Notify(ClientMsg::BeforePost);
}

void TBasicClient::DoBeforeRefresh()
{
    TDataSetFieldClient::DoBeforeRefresh();
    Notify(ClientMsg::BeforeRefresh);
}

void TBasicClient::DoBeforeScroll()
{
    TDataSetFieldClient::DoBeforeScroll();
    Notify(ClientMsg::BeforeScroll);
}

void TBasicClient::DoOnCalcFields()
{
    TDataSetFieldClient::DoOnCalcFields();
    Notify(ClientMsg::CalcFields);
}

void TBasicClient::DoOnNewRecord()
{
    TDataSetFieldClient::DoOnNewRecord();
    Notify(ClientMsg::NewRecord);
}

void TBasicClient::InternalBeforePost()
{
    // Our own temporary keys first, so the platform's numbering leaves this column alone.
    if (!FAutoIncFieldName.isEmpty() && FieldDefs().IndexOf(FAutoIncFieldName) >= 0)
        if (TField* field = FindField(FAutoIncFieldName); field && field->IsNull())
            field->SetData(field->ToData(Variant(FId--)));
    TDataSetFieldClient::InternalBeforePost();
}

// --- structure

void TBasicClient::Assign(TClientDataSet& Source)
{
    if (&Source == this)
        return;
    Close();
    FieldDefs().Clear();
    FieldDefs().Assign(Source.FieldDefs());
    CreateDataSet();
    const int count = std::min(Source.FieldDefs().Count(), std::min(Source.FieldCount(), FieldCount()));
    const TBookmark position = Source.GetBookmark();
    Source.DisableControls();
    try {
        for (Source.First(); !Source.Eof(); Source.Next()) {
            Append();
            for (int i = 0; i < count; ++i)
                Fields(i)->SetValue(Source.Fields(i)->Value());
            Post();
        }
        if (Source.BookmarkValid(position))
            Source.GotoBookmark(position);
    } catch (...) {
        Source.EnableControls();
        throw;
    }
    Source.EnableControls();
}

void TBasicClient::CreateFieldDefs(bool DoCreateSQL)
{
    TExtQuery* query = Query();
    const bool wasEnabled = FEventSubject->Enabled();
    FEventSubject->SetEnabled(false);
    try {
        if (DoCreateSQL)
            query->CreateSQL();
        if (!query->Active()) {
            // The columns of the data class's statement, read on a separate query so that
            // the data class itself stays closed and keeps its state.
            TBaseQuery probe(nullptr, query->State());
            probe.SetSQLText(query->SQL().Text());
            for (int i = 0; i < probe.Params().Count(); ++i) {
                TParam& param = probe.Params().Items(i);
                if (const TParam* source = query->Params().FindParam(param.Name()))
                    param = *source;
            }
            probe.Open();
            query->FieldDefs().Assign(probe.FieldDefs());
            probe.Close();
        }
        if (!Active())
            FieldDefs().Assign(query->FieldDefs());
    } catch (...) {
        FEventSubject->SetEnabled(wasEnabled);
        throw;
    }
    FEventSubject->SetEnabled(wasEnabled);
    for (int i = 0; i < FieldDefs().Count(); ++i) {
        const TFieldDef& def = FieldDefs().Items(i);
        if (FindField(def.Name()))
            continue;
        auto field = CreateFieldOfType(def.DataType(), def.Size());
        field->SetFieldName(def.Name());
        field->SetRequired(def.Required());
        AddField(std::move(field));
    }
    Notify(ClientMsg::FieldsCreated);
}

// --- applying

int TBasicClient::ApplyToProvider()
{
    FReconciledError.clear();
    // The provider writes on the data class's session: the state's current one, as a
    // reconnect replaces it (a lost connection raises here).
    if (auto* query = dynamic_cast<TExtQuery*>(Owner()); query && query->State())
        query->SetSession(query->State()->SQLConnection());
    return TClientDataSet::ApplyUpdates(0);
}

int TBasicClient::ApplyOnce()
{
    const int result = ApplyToProvider();
    if (result > 0 && FReRaiseReconcileError)
        throw Exception(FReconciledError);
    return result;
}

int TBasicClient::ApplyUpdates(int /*MaxErrors*/)
{
    auto* query = dynamic_cast<TExtQuery*>(Owner());
    TDbState* state = query ? query->State() : nullptr;
    if (state && !state->Writeable())
        TMadExceptDebugHandler::InvokeSilently(Exception(query->ClassName() + QLatin1Char('(') + ClassName()
                                                         + QStringLiteral(").ApplyUpdates on ReadOnly state not permited!")));
    if (Editing(*this))
        Post();
    if (ChangeCount() == 0)
        return 0;
    int result = 0;
    try {
        result = ApplyOnce();
    } catch (const std::exception& E) {
        QString msg = ClassName() + QStringLiteral(".ApplyUpdates: ") + ExceptionMessage(E);
        // A client of no data class has nothing more to add; its failure still raises, so
        // that a caller never takes an apply that was not made for a success.
        if (!query)
            ReRaiseWithMessage(msg);
        if (query->TableDef())
            msg += QLatin1Char('\r') + query->TableDef()->GetAssignedFieldValues();
        if (state && query->ReconnectEnabled()) {
            if (state->IsAlive()) {
                if (state->Writeable())
                    msg += QStringLiteral("\rLast SQL: ") + GetLastSQL(state->SPID());
                msg += QStringLiteral("\rTExtQuery.SQL (may be incorrect SQL): ") + query->SQL().Text();
                ReRaiseWithMessage(msg);
            }
            const bool inTransaction = state->InTransaction();
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".ApplyUpdates reconnect"), QString(),
                         QStringLiteral("InTransaction;Msg"), {TLogValue(inTransaction), TLogValue(msg)},
                         TParamPrintStyle::ppsBasic);
            else
                ProcessLogError(ClassName() + QStringLiteral(".ApplyUpdates reconnect"),
                                QStringLiteral("InTransaction;Msg"), {TLogValue(inTransaction), TLogValue(msg)},
                                TParamPrintStyle::ppsBasic);
            state->Reconnect();
            // The work of the broken transaction is lost: applying again would write only
            // part of it.
            if (state->InTransaction())
                throw EBrokenConnectionException(ClassName(), QStringLiteral("ApplyUpdates"),
                                                 QStringLiteral("Broken connection (Command failed)\r") + msg);
            result = ApplyToProvider();
            if (result > 0 && FReRaiseReconcileError)
                throw Exception(FReconciledError
                                + QStringLiteral(" (...After reconnect - Original Error: %1)").arg(msg));
            return result;
        }
        ReRaiseWithMessage(msg);
    }
    return result;
}

bool TBasicClient::ApplyUpdates()
{
    const bool result = ApplyUpdates(0) == 0;
    if (auto* query = dynamic_cast<TExtQuery*>(Owner()))
        query->SetModified(true);
    return result;
}

bool TBasicClient::ExtApplyUpdates()
{
    return ApplyUpdates(0) == 0;
}

bool TBasicClient::ExtApplyUpdates(int& RecErrCount)
{
    if (Editing(*this))
        Post();
    RecErrCount = ChangeCount();
    if (RecErrCount == 0)
        return true;
    // Success leaves the number of changes; a failure the number of records that failed.
    const int failed = ApplyUpdates(0);
    if (failed == 0)
        return true;
    RecErrCount = failed;
    return false;
}

bool TBasicClient::UpdatesPending()
{
    if (!Active())
        return false;
    if (Editing(*this))
        Post();
    return ChangeCount() > 0;
}

// --- rows

void TBasicClient::DeleteAll()
{
    DisableControls();
    try {
        First();
        while (!IsEmpty())
            Delete();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void TBasicClient::UpdateSortNumber(int ADragNumber, int ADropNumber)
{
    TField* field = SortNumberField();
    if (!field || ADragNumber <= 0 || ADropNumber <= 0)
        return;
    // Without the dragged row there is nothing to move; editing the current row instead
    // would renumber the wrong one.
    if (!Locate(FSortNumberFieldName, Variant(ADragNumber)))
        return;
    Edit();
    field->SetAsInteger(ADragNumber == ADropNumber ? ADropNumber + 1 : ADropNumber);
    Post();
}

void TBasicClient::Renumber(int AOld, int ANew)
{
    const bool inserted = FInsertedRecNo > 0;
    if (!inserted && !(AOld > 0 && ANew > 0 && AOld != ANew))
        return;
    TFlagGuard ongoing(FSortNumberUpdateOngoing, true);
    QStringList parts;
    if (Filtered() && !Filter().trimmed().isEmpty())
        parts << QLatin1Char('(') + Filter() + QLatin1Char(')');
    if (!FSortNumberFilter.trimmed().isEmpty())
        parts << QLatin1Char('(') + FSortNumberFilter + QLatin1Char(')');
    if (inserted)
        parts << QStringLiteral("(%1 >= %2)").arg(FSortNumberFieldName).arg(AOld);
    const QString filter = parts.join(QStringLiteral(" AND "));
    DisableControls();
    try {
        if (inserted) {
            FInsertedRecNo = 0;
            RenumberInserted(AOld, filter);
        } else {
            RenumberMoved(AOld, ANew, filter);
        }
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void TBasicClient::RenumberInserted(int AOld, const QString& AFilter)
{
    const TBookmark newRow = GetBookmark();
    TClientDataSet clone;
    clone.CloneCursor(*this, true);
    clone.SetIndexFieldNames(FSortNumberFieldName);
    clone.SetFilter(AFilter);
    clone.SetFiltered(!AFilter.isEmpty());
    TField* field = clone.FieldByName(FSortNumberFieldName);
    struct TEntry {
        TBookmark Row;
        int Number;
    };
    std::vector<TEntry> rows;
    for (clone.First(); !clone.Eof(); clone.Next())
        rows.push_back({clone.GetBookmark(), field->AsInteger()});
    // The new row stands before the row it was inserted in front of (the first one that
    // holds the same number), whatever order the index gives rows of equal number.
    const auto isNew = [&](const TEntry& e) { return e.Row == newRow; };
    if (const auto it = std::find_if(rows.begin(), rows.end(), isNew); it != rows.end()) {
        const TEntry entry = *it;
        rows.erase(it);
        const auto before = std::find_if(rows.begin(), rows.end(),
                                         [&](const TEntry& e) { return e.Number >= entry.Number; });
        rows.insert(before, entry);
    }
    // From the last row down, so that no row passes another in the index meanwhile.
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        const int number = AOld + i;
        if (rows[i].Number == number)
            continue;
        clone.GotoBookmark(rows[i].Row);
        clone.Edit();
        field->SetAsInteger(number);
        clone.Post();
    }
}

void TBasicClient::RenumberMoved(int AOld, int ANew, const QString& AFilter)
{
    const TBookmark moved = GetBookmark();
    const QString oldFilter = Filter();
    const bool oldFiltered = Filtered();
    auto restore = [&]() {
        SetFiltered(false);
        SetFilter(oldFilter);
        SetFiltered(oldFiltered);
        if (BookmarkValid(moved))
            GotoBookmark(moved);
    };
    try {
        SetFiltered(false);
        SetFilter(AFilter);
        SetFiltered(!AFilter.isEmpty());
        TField* field = FieldByName(FSortNumberFieldName);
        // The row that holds AHeld (searched from the last row, never the moved one) takes ANumber.
        auto shift = [&](int AHeld, int ANumber) {
            if (IsEmpty())
                return;
            for (Last();; Prior()) {
                if (GetBookmark() != moved && !field->IsNull() && field->AsInteger() == AHeld) {
                    Edit();
                    field->SetAsInteger(ANumber);
                    Post();
                    return;
                }
                if (RecNo() <= 1)
                    return;
            }
        };
        if (AOld < ANew)
            for (int v = AOld; v <= ANew - 1; ++v)
                shift(v + 1, v);
        else
            for (int v = AOld; v >= ANew + 1; --v)
                shift(v - 1, v);
    } catch (...) {
        try {
            restore();
        } catch (...) {
        }
        throw;
    }
    restore();
}

bool TBasicClient::LocateByRecNo(int ARecNo, const QString& AFunction)
{
    QString error;
    if (RecNo() != ARecNo) {
        try {
            SetRecNo(ARecNo);
        } catch (const std::exception& E) {
            error = ExceptionMessage(E);
        }
    }
    if (RecNo() == ARecNo)
        return RecordCount() > 0;
    const QString ownerName = Owner() ? Owner()->ClassName() : QString();
    throw Exception(QStringLiteral("LocateByRecNo: %1: Unable to find %2 RecId in %3 dataset with %4 records.\r"
                                   "(Filtered: %5 Filter= \"%6\")\r\r%7")
                        .arg(AFunction, QString::number(ARecNo), ownerName,
                             QString::number(Active() ? RecordCount() : 0), QString::number(Filtered() ? 1 : 0),
                             Filter(), error));
}

QString TBasicClient::GetValuesAsCSV(const QString& AFieldName)
{
    if (!Active())
        return {};
    TField* field = FieldByName(AFieldName);
    QStringList values;
    for (First(); !Eof(); Next())
        values << field->AsString();
    return values.join(QLatin1Char(','));
}

// --- TDatasetProviderVelkado

void TDatasetProviderVelkado::ApplyRecord(TDeltaRecord& record)
{
    // The platform calls its handler right after writing the record; the data class must
    // hear of it first, so the handler is held back while the platform writes.
    bool applied = false;
    if (BeforeUpdateRecord)
        BeforeUpdateRecord(*this, record, record.UpdateKind(), applied);
    if (!applied) {
        auto handler = std::move(AfterUpdateRecord);
        AfterUpdateRecord = nullptr;
        try {
            TDataSetProvider::ApplyRecord(record);
        } catch (...) {
            AfterUpdateRecord = std::move(handler);
            throw;
        }
        AfterUpdateRecord = std::move(handler);
    }
    if (auto* query = dynamic_cast<TExtQuery*>(DataSet()))
        query->AfterUpdateRecord(*this, record, record.UpdateKind());
    if (AfterUpdateRecord)
        AfterUpdateRecord(*this, record, record.UpdateKind());
}

// --- GetLastSQL

QString GetLastSQL(int SPID)
{
    QString result;
    TDbState* state = nullptr;
    std::unique_ptr<TBaseQuery> query;
    try {
        state = TXState::Get(QStringLiteral("DataComponents.GetLastSQL"), nullptr, false);
        query = std::make_unique<TBaseQuery>(nullptr, state);
        query->SetSQLText(QStringLiteral("/*DataComponents.GetLastSQL*/DBCC INPUTBUFFER (%1)").arg(SPID));
        query->Open();
        result = query->FieldByName(QStringLiteral("EventInfo"))->AsString();
    } catch (...) {
        result.clear();
    }
    try {
        query.reset();
    } catch (...) {
    }
    if (state) {
        // Only ever used while composing another error: giving the state back must not hide it.
        try {
            TXState::Drop(state, true);
        } catch (...) {
        }
    }
    return result;
}
