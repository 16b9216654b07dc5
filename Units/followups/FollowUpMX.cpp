// TFollowUpMX: the creators, counts, state changes and deletes. The automatic to-do
// checks are in FollowUpChecks.cpp.
#include "Units/followups/FollowUpMX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/followups/CustomerFollowUpXTab.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/followups/FollowUpSQL.h"
#include "Units/followups/FollowUpWrites.h"
#include "Units/followups/ReservationFollowUpXTabFX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QSet>

using namespace FollowUpWrites;

namespace {

const QString MXClassName = QStringLiteral("TFollowUpMX");
// The translated text of the action.
QString ActionText(TReservationAction AAction)
{
    const int i = static_cast<int>(AAction);
    return i >= 0 && i < int(ReservationChangeTexts.size()) ? ReservationChangeTexts[i] : ReservationChangeTexts[0];
}

// The value of column Counter of the statement's first row on the default state; 0 when no
// row comes back.
int Counter(const QStringList& ALines, const QList<std::pair<QString, QString>>& ATextParams = {})
{
    TExtSQLQuery q(nullptr, nullptr);
    q.SQL().SetText(ALines.join(QLatin1Char('\n')));
    for (const auto& [name, value] : ATextParams)
        q.ParamByName(name).SetAsString(value);
    q.Open();
    const int result = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("Counter"))->AsInteger();
    q.Close();
    return result;
}

// Runs a statement of the caller's on the state.
void Execute(TDbState* AState, const QStringList& ALines)
{
    TExtSQLQuery q(nullptr, AState);
    q.SQL().SetText(ALines.join(QLatin1Char('\n')));
    q.ExecSQL(false);
}

// The room-line link rows of the filter values: reference and guest, or a line.
QList<std::pair<int, int>> RoomLineLinks(const std::function<void(TReservationRoomLineXTabAccess&)>& AFilter)
{
    TReservationRoomLineXTabFX fx(nullptr, nullptr);
    AFilter(*fx.Properties);
    fx.Open();
    QList<std::pair<int, int>> result;   // line number, guest number
    for (fx.First(); !fx.Eof(); fx.Next())
        result.append({fx.Properties->LINENUMBER(), fx.Properties->GuestNumber()});
    fx.Close();
    return result;
}

}   // namespace

void InitCreateResFollowupParams(TCreateResFollowupParams& Acrfp)
{
    Acrfp = TCreateResFollowupParams();
}

// ---------------------------------------------------------------------------------------
// Creators

int TFollowUpMX::ReservationLogCreate(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                      TReservationAction AReservationAction)
{
    if (!aState || !aState->InTransaction())
        throw EVelkadoException(MXClassName, QStringLiteral("ReservationLogCreate"),
                                QStringLiteral("AState must be in a transaction!"));
    try {
        const int number = TFollowUPFX::ReservationLogAdd(aState, AReservationAction, LoginUser(), LoginHotel(),
                                                          THotelSetupTX::SystemDateTimeGet());
        TReservationFollowUpXTabFX::ReservationLogAdd(aState, AReferenceNumber, AGuestNumber, number);
        return number;
    } catch (const Exception& e) {
        throw EVelkadoException(MXClassName, QStringLiteral("ReservationLogCreate"), e.Message());
    }
}

bool TFollowUpMX::CreateCustomerFollowUp(TDbState* aState, TDateTime aSystemDateTime, int aCustomerNumber,
                                         const QString& ANote, int AHotelNumber, int AUserIdNumber)
{
    if (aCustomerNumber <= 0)
        return true;
    const int number = ExecuteFollowUp(aState, [&](TFollowUpAccess& f) {
        FillDoneEntry(f, TFollowUpType::futCustomer, aSystemDateTime, aSystemDateTime, AUserIdNumber, AHotelNumber, ANote);
    }, MXClassName, QStringLiteral("CreateCustomerFollowUp"));
    TCustomerFollowUpXTab link(nullptr, aState);
    link.Insert();
    link.Properties->SetCustomerNumber(aCustomerNumber);
    link.Properties->SetFollowupNumber(number);
    link.ExecSQL(false, true);
    return true;
}

bool TFollowUpMX::CreateReservationFollowUp(TCreateResFollowupParams& Acrfp)
{
    // A guest's cancellation is logged once.
    if (Acrfp.AReservationAction == TReservationAction::raCancel) {
        TFollowUPFX existing(nullptr, nullptr);
        existing.SelectByReferenceNumber(Acrfp.AReferenceNumber, Acrfp.AGuestNumber,
                                         static_cast<int>(TFollowUpType::futLogReservation),
                                         static_cast<int>(TFollowUpSubType::fustDestroyed), -1, {});
        existing.Open();
        if (!existing.IsEmpty())
            return true;
    }
    const int user = Acrfp.ALoginUserIdNumber < 1 ? LoginUser() : Acrfp.ALoginUserIdNumber;
    const int hotel = Acrfp.ALoginHotelNumber < 0 ? LoginHotel() : Acrfp.ALoginHotelNumber;
    const TReservationStatus status = TReservationFX::GetStatus(Acrfp.AReferenceNumber, Acrfp.AGuestNumber);
    const int number = ExecuteFollowUp(Acrfp.AState, [&](TFollowUpAccess& f) {
        const TDateTime date = THotelSetupTX::SystemDateTimeGet();
        FillDoneEntry(f, Acrfp.AFollowupType, date, THotelSetupTX::SystemDateTimeGet(), user, hotel,
                      Acrfp.ANote.isEmpty() ? ActionText(Acrfp.AReservationAction) : Acrfp.ANote);
        f.SetSubType(static_cast<int>(Acrfp.AFollowupSubType));
        f.SetSubType2(static_cast<int>(Acrfp.AFollowupSubType2));
        f.SetReservationStatus(static_cast<int>(status));
        if (Acrfp.AAddDetailedLog)
            f.SetReservationLog(QStringLiteral("Reservations:"));
    }, MXClassName, QStringLiteral("CreateReservationFollowUp"));
    const auto link = [&](int AGuest) {
        TReservationFollowUpXTabFX::ReservationLogAdd(Acrfp.AState, Acrfp.AReferenceNumber, AGuest, number);
    };
    const QList<std::pair<int, int>> ownLines =
        Acrfp.AAllLinked && Acrfp.AGuestNumber != 0 ? RoomLineLinks([&](TReservationRoomLineXTabAccess& a) {
            a.SetReferenceNumber(Acrfp.AReferenceNumber);
            a.SetGuestNumber(Acrfp.AGuestNumber);
        })
                                                    : QList<std::pair<int, int>>();
    if (ownLines.isEmpty()) {
        // Not all linked, or a guest without room lines: the guest alone.
        link(Acrfp.AGuestNumber);
    } else {
        // The guest and every other guest of the guest's first room line, each once.
        QSet<int> linked;
        for (const auto& [line, guest] : ownLines)
            if (!linked.contains(guest)) {
                linked.insert(guest);
                link(guest);
            }
        const int firstLine = ownLines.first().first;
        for (const auto& [line, guest] : RoomLineLinks([&](TReservationRoomLineXTabAccess& a) {
                 a.SetReferenceNumber(Acrfp.AReferenceNumber);
                 a.SetLINENUMBER(firstLine);
             }))
            if (guest != Acrfp.AGuestNumber && !linked.contains(guest)) {
                linked.insert(guest);
                link(guest);
            }
    }
    if (Acrfp.AAddDetailedLog)
        TReservationFX::UpdateDetailedReservationLog(Acrfp.AState, Acrfp.AReferenceNumber, Acrfp.AGuestNumber, number);
    return true;
}

bool TFollowUpMX::CreateReservationFollowUpGroup(TDbState* aState, int AReferenceNumber, TReservationAction AReservationAction,
                                                 TDateTime ASystemDate)
{
    if (AReferenceNumber < 1)
        return false;
    TReservationRoomLineXTabFX lines(nullptr, aState);
    lines.SelectByReservationNumber(AReferenceNumber, -1);
    lines.Open();
    QList<int> guests;
    for (lines.First(); !lines.Eof(); lines.Next())
        guests << lines.Properties->GuestNumber();
    lines.Close();
    const int user = LoginUser();
    const int hotel = LoginHotel();
    const QString note = ActionText(AReservationAction);
    for (int guest : guests) {
        const TDateTime at = AtTimeOfDayNow(ASystemDate);
        const int number = ApplyFollowUp(
            aState,
            [&](TFollowUpAccess& f) {
                FillDoneEntry(f, TFollowUpType::futLogReservation, at, at, user, hotel, note);
                f.SetSubType(static_cast<int>(TFollowUpSubType::fustChanged));
            },
            MXClassName, QStringLiteral("CreateReservationFollowUpGroup.AddFollowUp"));
        ApplyReservationLink(aState, AReferenceNumber, guest, number);
    }
    return true;
}

namespace {

// The new to-do of CreateTentativeFollowup and CreateGroupFollowup.
bool CreateDepartmentTodo(TFollowUpType AType, TDbState* aState, int AReferenceNumber, int AGuestNumber,
                          const QString& AFollowUpMessage, TDateTime ADate, TDateTime ASystemDate, int AHotelNumber,
                          int APriority, const QString& ADepartments)
{
    const int user = LoginUser();
    const int number = ApplyFollowUp(
        aState,
        [&](TFollowUpAccess& f) {
            FillNewTodo(f, AType, APriority, AtTimeOfDayNow(ADate), AtTimeOfDayNow(ASystemDate), user, AHotelNumber, AFollowUpMessage);
        },
        MXClassName, AType == TFollowUpType::futTentative ? QStringLiteral("CreateTentativeFollowup") : QStringLiteral("CreateGroupFollowup"));
    ApplyReservationLink(aState, AReferenceNumber, AGuestNumber, number);
    if (!ADepartments.trimmed().isEmpty())
        LinkStaffOfDepartments(aState, number, ADepartments);
    return true;
}

}   // namespace

bool TFollowUpMX::CreateTentativeFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                          const QString& AFollowUpMessage, TDateTime ADate, TDateTime ASystemDate,
                                          int AHotelNumber, int ADefaultFollowUpPriorityTentative,
                                          const QString& AFollowUpDefaultDepartmentsTentative)
{
    return CreateDepartmentTodo(TFollowUpType::futTentative, aState, AReferenceNumber, AGuestNumber, AFollowUpMessage, ADate,
                                ASystemDate, AHotelNumber, ADefaultFollowUpPriorityTentative,
                                AFollowUpDefaultDepartmentsTentative);
}

bool TFollowUpMX::CreateGroupFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber, const QString& AFollowUpMessage,
                                      TDateTime ADate, TDateTime ASystemDate, int AHotelNumber,
                                      int ADefaultFollowUpPriorityGroups, const QString& AFollowUpDefaultDepartmentsGroups)
{
    return CreateDepartmentTodo(TFollowUpType::futGroups, aState, AReferenceNumber, AGuestNumber, AFollowUpMessage, ADate,
                                ASystemDate, AHotelNumber, ADefaultFollowUpPriorityGroups, AFollowUpDefaultDepartmentsGroups);
}

bool TFollowUpMX::CreateReservationFollowupOnChangedDates(TDbState* aState, TDateTime AOldArrivalDate,
                                                          TDateTime AOldDepartureDate, TDateTime ANewArrivalDate,
                                                          TDateTime ANewDepartureDate, int AReferenceNumber, int AGuestNumber)
{
    const bool arrivalChanged = ANewArrivalDate != AOldArrivalDate;
    const bool departureChanged = ANewDepartureDate != AOldDepartureDate;
    if (!arrivalChanged && !departureChanged)
        return true;
    QString note = QStringLiteral("Changed:");
    if (arrivalChanged)
        note += QStringLiteral(" Arrivaldate from ") + DateToStr(AOldArrivalDate) + QStringLiteral(" to ") +
                DateToStr(ANewArrivalDate);
    if (departureChanged)
        note += QStringLiteral(" Departuredate from ") + DateToStr(AOldDepartureDate) + QStringLiteral(" to ") +
                DateToStr(ANewDepartureDate);
    TCreateResFollowupParams params;
    InitCreateResFollowupParams(params);
    params.AState = aState;
    params.AReferenceNumber = AReferenceNumber;
    params.AGuestNumber = AGuestNumber;
    params.AReservationAction = TReservationAction::raCreate;
    params.ANote = note;
    return CreateReservationFollowUp(params);
}

// ---------------------------------------------------------------------------------------
// Counts

int TFollowUpMX::GetFollowUpCount(const TFollowUpTypeSet& AFollowUpTypeSet, TFollowUpShowState AShowState, TDateTime ADate,
                                  int AHotelNumber, int AUserIdNumber)
{
    TFollowUPFX fx(nullptr, nullptr);
    if (AUserIdNumber == -1)
        return fx.ShowActiveFollowUpCount(AFollowUpTypeSet, AHotelNumber, ADate, AShowState);
    return fx.ShowActiveFollowUpCount(ADate, AUserIdNumber, AFollowUpTypeSet, AHotelNumber, ADate, false);
}

int TFollowUpMX::GetFollowUpCount(int AReferenceNumber, int AGuestNumber, const QString& AFollowUpMessage)
{
    return Counter({QStringLiteral("SELECT COUNT(*) AS Counter FROM Followup  WITH (NOLOCK)"),
                    QStringLiteral("INNER JOIN ReservationFollowupXTab RXT  WITH (NOLOCK) ON Followup.FollowupNumber = "
                                   "RXT.FollowupNumber"),
                    QStringLiteral("WHERE Followup.Note LIKE :Message"),
                    QStringLiteral("AND RXT.ReferenceNumber = ") + QString::number(AReferenceNumber),
                    QStringLiteral("AND RXT.GuestNumber = ") + QString::number(AGuestNumber)},
                   {{QStringLiteral("Message"), AFollowUpMessage}});
}

int TFollowUpMX::GetFollowUpCount(int AReferenceNumber, int AGuestNumber, TFollowUpType AFollowupType,
                                  TFollowUpSubType AFollowupSubType)
{
    return Counter({QStringLiteral("SELECT COUNT(*) AS Counter FROM Followup  WITH (NOLOCK)"),
                    QStringLiteral("INNER JOIN ReservationFollowupXTab RXT  WITH (NOLOCK) ON Followup.FollowupNumber = "
                                   "RXT.FollowupNumber"),
                    QStringLiteral("AND ReferenceNumber = %1").arg(AReferenceNumber),
                    QStringLiteral("AND GuestNumber = %1").arg(AGuestNumber),
                    QStringLiteral("AND type = %1").arg(static_cast<int>(AFollowupType)),
                    QStringLiteral("AND SubType = %1").arg(static_cast<int>(AFollowupSubType))});
}

int TFollowUpMX::GetFollowUpCount(int AReferenceNumber, TFollowUpType AFollowupType, bool AUserCreated)
{
    QStringList s{QStringLiteral("SELECT COUNT(*) AS Counter FROM Followup  WITH (NOLOCK)"),
                  QStringLiteral("INNER JOIN ReservationFollowUpXTab RXT  WITH (NOLOCK) ON Followup.FollowupNumber = "
                                 "RXT.FollowupNumber"),
                  QStringLiteral("WHERE ReferenceNumber = ") + QString::number(AReferenceNumber),
                  QStringLiteral("AND Type = ") + QString::number(static_cast<int>(AFollowupType))};
    if (AUserCreated)
        s << QStringLiteral("AND UserCreated=0");
    return Counter(s);
}

int TFollowUpMX::GetFollowUpCount(int AReferenceNumber, int AGuestNumber)
{
    return Counter({QStringLiteral("SELECT COUNT(*) AS Counter FROM Followup  WITH (NOLOCK)"),
                    QStringLiteral("INNER JOIN ReservationFollowUpXTab RXT  WITH (NOLOCK) ON Followup.FollowupNumber = "
                                   "RXT.FollowupNumber"),
                    QStringLiteral("WHERE RuleNumber > 0"), QStringLiteral("AND ReferenceNumber = ") + QString::number(AReferenceNumber),
                    QStringLiteral("AND GuestNumber = ") + QString::number(AGuestNumber)});
}

int TFollowUpMX::GetFollowUpCount(int AUserIdNumber, const QString& AFollowupTypeStr, const QString& AFollowupStateStr,
                                  TDateTime ADateTime)
{
    // An empty list matches no type, and excludes no state.
    const QString types = TIntegerList::Parse(AFollowupTypeStr).CSVOr(QStringLiteral("-1"));
    const QString states = TIntegerList::Parse(AFollowupStateStr).CSVOr(QStringLiteral("-1"));
    return Counter({QStringLiteral("SELECT COUNT(*) AS Counter FROM FollowUp  WITH (NOLOCK)"),
                    QStringLiteral("INNER JOIN PersonalFollowUpXTab PXT  WITH (NOLOCK) ON FollowUp.FollowUpNumber = "
                                   "PXT.FollowUpNumber"),
                    QStringLiteral("  AND PXT.UserIDNumber = ") + QString::number(AUserIdNumber),
                    QStringLiteral("WHERE Type in (") + types + QLatin1Char(')'),
                    QStringLiteral("AND ") + FollowUpSQL::OnOrBeforeDay(QStringLiteral("Date"), ADateTime),
                    QStringLiteral("AND State NOT IN (") + states + QStringLiteral(") ")});
}

// ---------------------------------------------------------------------------------------
// State changes and deletes

void TFollowUpMX::UpdateFollowupState(TDbState* aXState, int AFollowupNumber, TFollowUpState AFollowupState)
{
    TFollowUPFX fx(nullptr, aXState);
    fx.Properties->SetFollowUpNumber(AFollowupNumber);
    TBasicClient* client = fx.Client();
    client->Open();
    struct TCloseClient {
        TBasicClient* Client;
        ~TCloseClient() { Client->Close(); }
    } closeClient{client};
    if (client->IsEmpty())
        return;
    fx.Edit();
    fx.Properties->SetState(static_cast<int>(AFollowupState));
    if (AFollowupState == TFollowUpState::fusDone || AFollowupState == TFollowUpState::fusCanclled) {
        fx.Properties->SetCompletedBy(LoginUser());
        fx.Properties->SetCompletedDate(THotelSetupTX::SystemDateTimeGet());
    }
    fx.Post();
    client->ExtApplyUpdates();
}

bool TFollowUpMX::CancelActiveFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                       const TFollowUpTypeSet& AFollowUpTypeSet)
{
    QList<int> numbers;
    {
        TFollowUPFX fx(nullptr, nullptr);
        fx.SelectByReferenceNumber(AReferenceNumber, AGuestNumber, AFollowUpTypeSet, ActiveFollowUpStates);
        fx.Open();
        for (fx.First(); !fx.Eof(); fx.Next())
            numbers << fx.Properties->FollowUpNumber();
    }
    for (int number : numbers)
        UpdateFollowupState(aState, number, TFollowUpState::fusCanclled);
    return true;
}

bool TFollowUpMX::DeleteCategoryXTab(TDbState* aXState, int AFollowupNumber)
{
    const QString number = QString::number(AFollowupNumber);
    Execute(aXState, {QStringLiteral("/*TFollowUpMX.DeleteFollowup*/"),
                      QStringLiteral("DELETE FollowupCategoryGroupXTab WHERE FollowupNumber = ") + number,
                      QStringLiteral("DELETE FollowupCategoryXTab WHERE FollowupNumber = ") + number});
    return true;
}

bool TFollowUpMX::DeleteFollowup(TDbState* XState, int AFollowupNumber)
{
    const QString number = QString::number(AFollowupNumber);
    Execute(XState, {QStringLiteral("/*TFollowUpMX.DeleteFollowup*/"),
                     QStringLiteral("DELETE ReservationFollowUpXTab WHERE FollowupNumber = ") + number,
                     QStringLiteral("DELETE PersonalFollowUpXTab WHERE FollowupNumber = ") + number,
                     QStringLiteral("DELETE FollowUp WHERE FollowupNumber = ") + number});
    return true;
}
