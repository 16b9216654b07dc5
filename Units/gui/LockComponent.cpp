#include "Units/gui/LockComponent.h"

#include "Platform/database/DbError.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reservations/LockWriter.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationMX.h"

namespace {

const TResString SLockedByYourself = {"LockComponent.SLockedByYourself",
                                      "You already have Reservation %0:s open elsewhere and you are %1:s!"};
const TResString SLockedByUser = {"LockComponent.SLockedByUser", "Reservation %0:s is locked by user; %1:s who is %2:s!"};
const TResString SLockedByAnotherUser = {"LockComponent.SLockedByAnotherUser", "Reservation %0:s is locked by another user!"};
const TResString SLockedAnyway = {"LockComponent.SLockedAnyway", "The reservation is open by somebody!"};
const TResString SContinueLoading = {"LockComponent.SContinueLoading", "Do you wish to continue loading reservation?"};

const QString ClassText = QStringLiteral("TLockComponent");

// "%0:s" style arguments by position.
QString Fill(QString AFormat, const QStringList& AValues)
{
    for (int i = 0; i < AValues.size(); ++i)
        AFormat.replace(QStringLiteral("%%1:s").arg(i), AValues.at(i));
    return AFormat;
}

QString FunctionText(TLockedByFunction AFunction)
{
    const auto index = std::size_t(AFunction);
    return index < LockedByFunctionTexts.size() ? LockedByFunctionTexts[index] : QString();
}

}   // namespace

TLockComponent::~TLockComponent()
{
    if (!FLockConnection)
        return;
    try {
        if (FHolding)
            UnLockReservation(FReferenceNumber, FGuestNumber, FLockedByFunction, true);
    } catch (const std::exception&) {
        // The clean-up frees a lock row that could not be deleted here.
    }
    if (FLockConnection) {
        TXState::Drop(FLockConnection, false);
        FLockConnection = nullptr;
    }
}

QString TLockComponent::ReservationText() const
{
    return TString::FormatCompleteNumber(FReferenceNumber, FGuestNumber);
}

QString TLockComponent::BuildLockMessage(TLockStatus ALockStatus, TLockedByFunction ALockedByFunction,
                                         int ALockedUserIDNumber) const
{
    switch (ALockStatus) {
    case TLockStatus::ecLockedByYourself:
        return Fill(TResourceStrings::Load(SLockedByYourself), {ReservationText(), FunctionText(ALockedByFunction)});
    case TLockStatus::ecLockedByAnotherUser: {
        TPersonnelFX* staff = TPersonnelFX::Shared();
        if (staff->LocateX(QStringLiteral("UserIDNumber"), Variant(ALockedUserIDNumber)))
            return Fill(TResourceStrings::Load(SLockedByUser),
                        {ReservationText(), staff->Properties->UserIDCode(), FunctionText(ALockedByFunction)});
        return Fill(TResourceStrings::Load(SLockedByAnotherUser), {ReservationText()});
    }
    case TLockStatus::ecLockedAnyway:
        return TResourceStrings::Load(SLockedAnyway);
    default:
        return QString();
    }
}

bool TLockComponent::LockReservation(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                     bool& DoClose, TAskForClose AskForClose)
{
    return Lock(AReferenceNumber, AGuestNumber, ALockedByFunction, DoClose, AskForClose, false);
}

bool TLockComponent::LockReservationLinked(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                           bool& DoClose, TAskForClose AskForClose)
{
    return Lock(AReferenceNumber, AGuestNumber, ALockedByFunction, DoClose, AskForClose, true);
}

bool TLockComponent::Lock(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction, bool& DoClose,
                          TAskForClose AskForClose, bool ALinked)
{
    DoClose = false;
    if (!FLockConnection)
        FLockConnection = TXState::Get(ClassText + QStringLiteral(".FormShow:LockConnection"));
    FReferenceNumber = AReferenceNumber;
    FGuestNumber = AGuestNumber;
    const int user = GetLoginSMX().UserIDNumber();
    TLockStatus status = TLockStatus::ecUnlocked;
    int holder = 0;
    TLockedByFunction holderFunction = ALockedByFunction;
    QString failure;
    try {
        TLockWriter::Shared().Run([&](TDbState* AState) {
            status = ALinked ? TLockedReservationMX::ReservationInsertLinked(AReferenceNumber, AGuestNumber,
                                                                            ALockedByFunction, AState, holder,
                                                                            holderFunction, user)
                             : TLockedReservationFX::ReservationInsert(AReferenceNumber, AGuestNumber,
                                                                       ALockedByFunction, AState, holder,
                                                                       holderFunction, user,
                                                                       AGuestNumber == 0 || AGuestNumber == 1);
        });
    } catch (const std::exception& e) {
        if (TBaseQuery::GetSQLErrorCode(nullptr, e) == dbeLockTimeOut) {
            status = TLockStatus::ecLockedAnyway;
        } else {
            status = TLockStatus::ecErrorInserting;
            failure = ExceptionMessage(e);
        }
    }
    if (status == TLockStatus::ecUnlocked) {
        FHolding = true;
        FLockedByFunction = ALockedByFunction;
        return true;
    }
    FHolding = false;
    Report(status == TLockStatus::ecErrorInserting ? failure : BuildLockMessage(status, holderFunction, holder), DoClose,
           AskForClose);
    return false;
}

void TLockComponent::Report(const QString& AMessage, bool& DoClose, TAskForClose AskForClose)
{
    switch (AskForClose) {
    case TAskForClose::afcYes:
        if (TDialog::MessageDLGCenter(nullptr, AMessage + QStringLiteral("\r\r") + TResourceStrings::Load(SContinueLoading),
                                      TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrNo)
            DoClose = true;
        return;
    case TAskForClose::afcNo:
        TDialog::MessageDLGCenter(nullptr, AMessage, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return;
    case TAskForClose::afcRaise:
        throw ELockComponent(AMessage);
    }
    throw ELockComponent(QStringLiteral("Unknown AskForClose? ") + AMessage);
}

void TLockComponent::UnLockReservation(int AReferenceNumber, int AGuestNumber, TLockedByFunction ALockedByFunction,
                                       bool ACommit)
{
    const int user = GetLoginSMX().UserIDNumber();
    bool deleted = false;
    TLockWriter::Shared().Run([&](TDbState* AState) {
        deleted = TLockedReservationFX::ReservationDelete(AReferenceNumber, AGuestNumber, ALockedByFunction, AState, user);
    });
    if (deleted && AReferenceNumber == FReferenceNumber && AGuestNumber == FGuestNumber &&
        ALockedByFunction == FLockedByFunction)
        FHolding = false;
    if (deleted && ACommit && FLockConnection) {
        TXState::Drop(FLockConnection, true);
        FLockConnection = nullptr;
    }
}
