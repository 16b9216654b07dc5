#pragma once
// TBaseXX: the editing unit a window holds while the user edits something. It owns one
// connection state for the whole edit and the edit's transaction: a successful save sets
// Commit, and freeing the unit commits or rolls back accordingly. The state (and, when
// asked for, its transaction) is taken on the unit's first use of it.
//
//     TCustomerXX xx(form);
//     xx.LoadData(...);
//     ...                                 // the user edits
//     if (xx.SaveData(false)) ...         // committed when xx is freed
#include "Platform/rtl/Component.h"
#include "Units/data/BaseMX.h"

#include <QString>

class TDbState;

class TBaseXX : public TComponent {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    explicit TBaseXX(TComponent* AOwner = nullptr) : TBaseXX(AOwner, false) {}
    TBaseXX(TComponent* AOwner, bool AStartTransaction);
    // Commits when Commit is set, else rolls back, and gives the state back.
    ~TBaseXX() override;

    // Taken on first use, when the unit's own class is known: the state is named after
    // it ("TVelkadoExecuterLogXX.Create").
    TDbState* State() const;
    bool Keep() const { return FKeep; }
    void SetKeep(bool Value) { FKeep = Value; }
    const THandleInvalidData& HandleInvalidData() const { return FHandleInvalidData; }
    virtual void SetHandleInvalidData(THandleInvalidData Value) { FHandleInvalidData = std::move(Value); }
    bool OverrideCommit() const { return FOverrideCommit; }
    void SetOverrideCommit(bool Value) { FOverrideCommit = Value; }
    TNotifyEvent AfterApplyData, AfterRefreshData, BeforeApplyData;
    TComponent* CalingForm() const { return FCalingForm; }
    void SetCalingForm(TComponent* Value) { FCalingForm = Value; }
    bool LockHandled() const { return FLockHandled; }
    void SetLockHandled(bool Value) { FLockHandled = Value; }
    bool Editable() { return GetEditable(); }
    bool Locked() const { return FLocked; }
    bool Commit() const { return FCommit; }
    bool Modified() { return GetModified(); }

    // Begins the state's transaction unless one is open.
    void StartTransaction(const QString& AName);
    // BeforeApplyData, ApplyData; AfterApplyData also when applying fails.
    bool ApplyUpdates(const QString& CallerName = {});
    // RefreshData; AfterRefreshData also when the refresh fails.
    bool ReloadData();
    // ValidateData; when that fails, a set invalid-data handler decides.
    bool Validation();

    virtual bool ApplyData() { return false; }
    virtual bool GetEditable() { return FEditable; }
    virtual bool GetModified() { return false; }
    virtual bool RefreshData() { return true; }
    virtual void DiscardData() {}
    virtual bool ValidateData() { return false; }
    // Validates (not a deletion) and applies in the state's transaction; success sets
    // Commit. Nothing is committed here. Without changes nothing is done and true returned.
    virtual bool SaveData(bool IsDeleting);
    // SaveData, then ends the transaction (commit on success) and begins a new one on the
    // same state; with DoRefresh the unit reloads.
    virtual bool SaveAndKeepData(bool DoRefresh, bool IsDeleting);

protected:
    void SetEditable(bool Value) { FEditable = Value; }
    void SetCommit(bool Value) { FCommit = Value; }
    void SetLocked(bool Value) { FLocked = Value; }

private:
    mutable TDbState* FState = nullptr;
    bool FStartTransaction = false;
    bool FKeep = false;
    THandleInvalidData FHandleInvalidData;
    bool FOverrideCommit = false;
    TComponent* FCalingForm = nullptr;
    bool FLockHandled = false;
    bool FEditable = true;
    bool FLocked = true;
    bool FCommit = false;
};
