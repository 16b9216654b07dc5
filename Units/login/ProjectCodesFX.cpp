#include "Units/login/ProjectCodesFX.h"

#include "Units/data/SharedFX.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

const TResString NoProjectRes = {"ProjectCodes.NoProject", "No project"};
const QString ActiveName = QStringLiteral("Active");

}   // namespace

const QString TProjectCodesFX::SharedName = QStringLiteral("TProjectCodesFX_Shared");

TProjectCodesFX* TProjectCodesFX::SharedProjectCode()
{
    return SharedFX<TProjectCodesFX>(SharedName);
}

QString TProjectCodesFX::NoProjectText()
{
    return TResourceStrings::Load(NoProjectRes);
}

void TProjectCodesFX::GetActiveProject(TDateTime /*aDate*/)
{
    SelectSQL().Add(this, QStringLiteral("GetActiveProject"),
                    QStringLiteral("SELECT PK_ProjectCode, Name, Number, Color FROM dbo.ProjectCodes") + GetTableHintSQL());
}

void TProjectCodesFX::Select4View()
{
    TTableDef* def = TableDef();
    if (def->Exist(ActiveName) < 0)
        def->Add(*def->GetItem(VelkadoDef->ProjectCodes()->Period()), ActiveName);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("Select4View"), QStringLiteral("DECLARE @Active BIT"));
    SelectSQL().Add(QStringLiteral("SET @Active =:Active"));
    SelectSQL().Add(QStringLiteral("SELECT * FROM dbo.ProjectCodes") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("WHERE PK_ProjectCode IN (SELECT PC.PK_ProjectCode FROM dbo.ProjectCodes PC WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.ReservationMain RM WITH (NOLOCK) ON RM.FK_ProjectCode = PC.PK_ProjectCode"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RM.ReferenceNumber "
                                   "AND R.GuestNumber = 0"));
    // The statuses of a live booking: confirmed up to in house.
    SelectSQL().Add(QStringLiteral("  WHERE @Active = 0 OR R.Status <= %1)").arg(int(TReservationStatus::rsInhouse)));
    SelectSQL().EndUpdate();
    PrepareStatement();
}

bool TProjectCodesFX::Find(int Id)
{
    return HasClient() && Client()->Active() &&
           Client()->Locate(VelkadoDef->ProjectCodes()->PK_ProjectCode(), Variant(Id));
}

void TProjectCodesFX::ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TBaseProjectCodesFX::ClientObserverUpdate(Sender, Msg, Data);
    if (Msg != ClientMsg::NewRecord)
        return;
    Properties->SetPK_ProjectCode(TIdentityFX::GetNextAutoCreate(TIdentityType::idtProjectCode, -1, nullptr));
    Properties->SetPeriod(ProjectPeriodAlways);
    Properties->SetColor(0);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    Properties->SetFromDate(today);
    Properties->SetToDate(today);
}
