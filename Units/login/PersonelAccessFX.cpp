#include "Units/login/PersonelAccessFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <memory>

const QString TPersonelAccessFX::SharedName = QStringLiteral("TPersonelAccessFX_Shared");

TPersonelAccessFX::TPersonelAccessFX(TObject* AOwner, TDbState* AState) : TBasePersonelAccessFX(AOwner, AState) {}

TPersonelAccessFX* TPersonelAccessFX::Shared()
{
    if (auto* shared = dynamic_cast<TPersonelAccessFX*>(Nexus().FindComponent(SharedName)))
        return shared;
    auto created = std::make_unique<TPersonelAccessFX>();
    created->SetName(SharedName);
    return static_cast<TPersonelAccessFX*>(Nexus().InsertComponent(SharedName, std::move(created)));
}

void TPersonelAccessFX::LoadAccessForUser(int AUserIDNumber)
{
    if (AUserIDNumber == FUserIDNumber && HasClient() && Client()->Active()) {
        Client()->First();
        return;
    }
    if (HasClient())
        Client()->Close();
    Close();
    SetState(TXState::GetDefaultState());
    if (!Prepared())
        PrepareStatement();
    Properties->SetUserIdNumber(AUserIDNumber);
    Client()->Open();
    FUserIDNumber = AUserIDNumber;
}

TAccessLevel TPersonelAccessFX::HasAccess(int AAreaFunctionNumber, TProgramPart AAreaNumber)
{
    if (!HasClient() || !Client()->Active())
        throw Exception(ClassName() + QStringLiteral(".HasAccess: No Access data is loaded for UserIDNumber; %1!\r\n"
                                                     "Dataset is closed!")
                                          .arg(FUserIDNumber));
    const TPersonelAccessDef& def = *VelkadoDef->PersonelAccess();
    const QString keys = QStringList{def.UserIdNumber(), def.AreaNumber(), def.AreaFunctionNumber()}.join(QLatin1Char(';'));
    const Variant access = Client()->Lookup(keys, {Variant(FUserIDNumber), Variant(int(AAreaNumber)), Variant(AAreaFunctionNumber)},
                                            def.Access());
    if (access.IsNull() || access.IsEmpty())
        return TAccessLevel::alReadWrite;
    return static_cast<TAccessLevel>(access.AsInteger());
}

TAccessLevel TPersonelAccessFX::HasAccess(int AAreaFunctionNumber, TSelectorAreaFunctions AAreaNumber)
{
    return HasAccess(AAreaFunctionNumber, SelectorAreaToProgramPart(AAreaNumber));
}

TAccessLevel TPersonelAccessFX::CheckAccessCustomerForm(TChosenType aGuestType)
{
    int function = 0;
    switch (aGuestType) {
    case TChosenType::ctContactPerson: function = 1; break;
    case TChosenType::ctCompany: function = 2; break;
    case TChosenType::ctCompanyCorp: function = 3; break;
    case TChosenType::ctAgency: function = 4; break;
    case TChosenType::ctAgencyCorp: function = 5; break;
    case TChosenType::ctAgent: function = 6; break;
    case TChosenType::ctSalesChannel: function = 7; break;
    default: break;
    }
    return Shared()->HasAccess(function, TProgramPart::ppMarketing);
}

QString TPersonelAccessFX::GetAreaFunctionName(int AAreaFunctionNumber, TProgramPart AAreaNumber)
{
    return AreaFunctionNames(AAreaNumber).value(AAreaFunctionNumber);
}

TProgramPart TPersonelAccessFX::SelectorAreaToProgramPart(TSelectorAreaFunctions AArea)
{
    using enum TSelectorAreaFunctions;
    switch (AArea) {
    case afExecBooking: return TProgramPart::ppReception;
    case afExecCashier: return TProgramPart::ppCashier;
    case afExecMarketing: return TProgramPart::ppMarketing;
    case afExecManagement: return TProgramPart::ppManagement;
    case afExecHotelSetUp: return TProgramPart::ppHotelSetup;
    case afExecReports: return TProgramPart::ppReports;
    case afExecNightAudit: return TProgramPart::ppNightAudit;
    case afExecNewVersion: return TProgramPart::ppWebUpdate;
    case afExecDummy: break;
    }
    return TProgramPart::ppAll;
}

TSelectorAreaFunctions TPersonelAccessFX::ProgramPartToSelectorArea(TProgramPart AArea)
{
    using enum TProgramPart;
    switch (AArea) {
    case ppReception: return TSelectorAreaFunctions::afExecBooking;
    case ppCashier: return TSelectorAreaFunctions::afExecCashier;
    case ppMarketing: return TSelectorAreaFunctions::afExecMarketing;
    case ppManagement: return TSelectorAreaFunctions::afExecManagement;
    case ppHotelSetup: return TSelectorAreaFunctions::afExecHotelSetUp;
    case ppReports: return TSelectorAreaFunctions::afExecReports;
    case ppNightAudit: return TSelectorAreaFunctions::afExecNightAudit;
    case ppWebUpdate: return TSelectorAreaFunctions::afExecNewVersion;
    default: return TSelectorAreaFunctions::afExecDummy;
    }
}

void TPersonelAccessFX::SelectMaxAreaFunctionNumber(TProgramPart AAreaNumber, int AUserID)
{
    SelectSQL().Add(this, QStringLiteral("SelectMaxAreaFunctionNumber"),
                    QStringLiteral("SELECT Max(AreaFunctionNumber) AS MaxAreaNumber FROM PersonelAccess") +
                        GetTableHintSQL());
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND AreaNumber=%1").arg(int(AAreaNumber)));
    WhereSQL().Add(QStringLiteral("AND UserIDNumber=%1").arg(AUserID));
    WhereSQL().EndUpdate();
}

bool TPersonelAccessFX::CopyDefault(TDbState* AState, int AId, int AHotelId)
{
    if (AId < 1 || AHotelId < 1)
        return false;
    TPersonelAccessFX fx(nullptr, AState);
    const QString hcn = QStringLiteral("Hcn");
    TTableDef* def = fx.TableDef();
    def->Add(*def->GetItem(VelkadoDef->PersonelAccess()->UserIdNumber()), hcn);
    fx.SelectSQL().BeginUpdate();
    fx.SelectSQL().Clear();
    fx.SelectSQL().Add(QStringLiteral("/*TPersonelAccessFX.InsertFromDefaultSQL*/DECLARE @Hcn INT, @UserId INT"));
    fx.SelectSQL().Add(QStringLiteral("SET @Hcn = :Hcn"));
    fx.SelectSQL().Add(QStringLiteral("SET @UserId = :UserIdNumber"));
    fx.SelectSQL().Add(QStringLiteral("DELETE PERSONELACCESS WHERE UserIdNumber = @UserId"));
    // The columns are named: the table's own column order is not the one the values come in.
    fx.SelectSQL().Add(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaFunctionNumber, Access, AreaNumber)"));
    fx.SelectSQL().Add(QStringLiteral("  SELECT @UserId, AreaFunctionNumber, Access, AreaNumber FROM PersonelAccess "
                                      "(NOLOCK) WHERE UserIDNumber IN ("));
    fx.SelectSQL().Add(QStringLiteral("    SELECT Top 1 P.UserIdNumber FROM Personel P WITH (NOLOCK)"));
    fx.SelectSQL().Add(QStringLiteral("      INNER JOIN PersonelDepartmentsXtab PDX WITH (NOLOCK) ON PDX.UserIDNumber = "
                                      "P.UserIDNumber"));
    fx.SelectSQL().Add(QStringLiteral("      INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = PDX.FK_Department "
                                      "AND IsNull(D.MarkAsDeleted,0) = 0"));
    fx.SelectSQL().Add(QStringLiteral("      INNER JOIN Customer C WITH (NOLOCK) ON C.HotelNumber = D.HotelNumber"));
    fx.SelectSQL().Add(QStringLiteral("    WHERE P.UserTypeNumber = 7 AND C.CustomerNumber = @Hcn AND "
                                      "Isnull(P.ActivePerson,1) = 1 AND IsNull(P.MarkAsDeleted,0) = 0"));
    fx.SelectSQL().Add(QStringLiteral("  )"));
    fx.SelectSQL().EndUpdate();
    fx.Properties->SetUserIdNumber(AId);
    fx.SetAsInteger(hcn, AHotelId);
    fx.ExecSQL();
    return true;
}
