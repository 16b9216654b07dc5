#include "Units/search/BaseSearchMX.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/search/RecentlyUsedObjectFX.h"

const QString TBaseSearchMX::VisibleColumnsKey = QStringLiteral("VisibleColumns");
const QString TBaseSearchMX::VisibleColumnSection = QStringLiteral("VisibleColumn");
const QString TBaseSearchMX::ColumnNameKey = QStringLiteral("ColumnName");
const QString TBaseSearchMX::FieldNameKey = QStringLiteral("DataBinding.FieldName");

namespace {

// The customer list's code for every kind of customer.
constexpr int AllCustomerKinds = 9;

}   // namespace

TBaseSearchMX::TBaseSearchMX(TComponent* AOwner, TDbState* AState, const QString& PropSaverName,
                             TRecentlyUsedObjectTypes ARecentObjectType, int ARecentObjectSubType,
                             TFXClass AMasterFXClass)
    : TImplementedBaseMX(AOwner, AState, std::move(AMasterFXClass)),
      FRecentObjectType(ARecentObjectType),
      FRecentObjectSubType(ARecentObjectSubType),
      FPropSaverName(PropSaverName)
{
}

TBaseSearchMX::~TBaseSearchMX() = default;

TRecentlyUsedObjectFX* TBaseSearchMX::RecentObject()
{
    if (!FRecentFX) {
        FRecentFX = new TRecentlyUsedObjectFX(this, State());
        RefreshRecent();
    }
    return FRecentFX;
}

void TBaseSearchMX::RefreshRecent()
{
    if (!FRecentFX)
        return;
    FRecentFX->Client()->Close();
    const int user = GetLoginSMX().UserIDNumber();
    using T = TRecentlyUsedObjectTypes;
    switch (FRecentObjectType) {
    case T::recentReservations:
    case T::RecentReservationFind:
    case T::RecentReservationCancel:
    case T::RecentReservationCopy:
    case T::RecentReservationNamelist:
    case T::RecentReservationCheckin:
        FRecentFX->OpenReservations(user);
        break;
    case T::recentProducts:
        FRecentFX->OpenProducts(user);
        break;
    case T::recentCustomers:
        FRecentFX->OpenCustomers(user, true, FRecentObjectSubType == -1 ? AllCustomerKinds : FRecentObjectSubType);
        break;
    case T::RecentPackets:
        FRecentFX->OpenPackets(user);
        break;
    case T::RecentAllotments:
        FRecentFX->OpenAllotments(user);
        break;
    case T::RecentYieldFilters:
        FRecentFX->OpenYieldFilters(user);
        break;
    case T::RecentPersonel:
        FRecentFX->OpenStaff(user, false);
        break;
    case T::RecentInvoice:
        // Built once; later refreshes only set its parameters.
        if (!FInvoicePrepared) {
            FRecentFX->SelectInvoice();
            FInvoicePrepared = true;
        }
        FRecentFX->ParamByName(QStringLiteral("ObjectTypeNumber")).SetAsInteger(int(T::RecentInvoice));
        FRecentFX->ParamByName(QStringLiteral("UserIdNumber")).SetAsInteger(user);
        break;
    default:
        FRecentFX->OpenBetweenTypes(FRecentObjectType, FRecentObjectType, user);
        break;
    }
    FRecentFX->Client()->Open();
    // The invoice select already keeps one row per object.
    if (FRecentObjectType != T::RecentInvoice)
        FRecentFX->DeleteDublicateObjects();
}

QString TBaseSearchMX::VisibleFieldNames(const QString& ASettingsName) const
{
    QString result = FVisibleFieldNames;
    TLoginSMX& login = GetLoginSMX();
    if (!result.isEmpty() || !login.SignedIn() || FPropSaverName.isEmpty())
        return result;
    QByteArray setting;
    const int user = login.UserIDNumber();
    if (!TUISettingMX::LoadIniFile(ASettingsName, user, setting, TUISettingType::uistRosiIniFile)) {
        const int defaultUser = TPersonnelFX::GetDefaultUISettingUserId(user, login.HotelNumber());
        if (defaultUser < 0 ||
            !TUISettingMX::LoadIniFile(ASettingsName, defaultUser, setting, TUISettingType::uistRosiIniFile))
            return result;
    }
    TPropSaveFile ini;
    ini.LoadFromBytes(setting);
    const int count = ini.ReadInteger(ASettingsName, VisibleColumnsKey, 0);
    for (int i = 0; i < count; ++i) {
        if (result.isEmpty())
            result = QStringLiteral(";");
        result += ini.ReadString(VisibleColumnSection + QString::number(i), FieldNameKey, QString()) +
                  QLatin1Char(';');
    }
    return result;
}

TBaseSearchXX::TBaseSearchXX(TComponent* AOwner, bool AStartTransaction, const QString& PropSaverName,
                             TRecentlyUsedObjectTypes ARecentObjectType)
    : TBaseXX(AOwner, AStartTransaction), FPropSaverName(PropSaverName), FRecentObjectType(ARecentObjectType)
{
    SetKeep(true);
    SetLocked(false);
    SetEditable(false);
}

TBaseSearchXX::TBaseSearchXX(TComponent* AOwner) : TBaseXX(AOwner, false)
{
    throw Exception(ClassName() + QStringLiteral(".Create: Use new constructor with transaction parameter!"));
}

bool TBaseSearchXX::RefreshData()
{
    const bool found = MX()->RefreshData();
    if (!found)
        SetEditable(false);
    return found;
}
