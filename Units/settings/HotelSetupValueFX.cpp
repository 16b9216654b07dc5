#include "Units/settings/HotelSetupValueFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/InsertedRow.h"

#include <memory>

namespace {

// "SELECT <column> FROM HotelSetupValue ... HotelSetupNumber=<n> AND CustomerNumber=<c>":
// the hotel's value row of a HotelSetup row. Both numbers are integers.
QString HotelValueSelect(const QString& AColumn, int AHotelSetupNumber, int ACustomerNumber)
{
    const auto* value = VelkadoDef->HotelSetupValue();
    const auto* xtab = VelkadoDef->HotelSetupValueXTab();
    return QStringLiteral("SELECT ") + AColumn + QStringLiteral(" FROM ") + value->TableName() +
           QStringLiteral("  WITH (NOLOCK) ") + QStringLiteral("INNER JOIN ") + xtab->TableName() +
           QStringLiteral("  WITH (NOLOCK) ON ") + value->PK_ValueNumber() + QLatin1Char('=') + xtab->FK_ValueNumber() +
           QLatin1Char(' ') + QStringLiteral("AND ") + xtab->HotelSetupNumber() + QLatin1Char('=') +
           QString::number(AHotelSetupNumber) + QStringLiteral(" AND ") + xtab->CustomerNumber() + QLatin1Char('=') +
           QString::number(ACustomerNumber);
}

// Opens the select on AState; the first column of its first row as text, or false.
bool FirstValue(TDbState* AState, const QString& AMethod, const QString& ASelect, QString& Value)
{
    THotelSetupValueFX fx(nullptr, AState);
    fx.SelectSQL().Add(&fx, AMethod, ASelect);
    fx.Open();
    const bool found = !fx.IsEmpty();
    if (found)
        Value = fx.Fields(0)->AsString();
    fx.Close();
    return found;
}

TBaseQuery& ValueDomQuery()
{
    if (auto* q = dynamic_cast<TBaseQuery*>(Nexus().FindComponent(THotelSetupValueFX::ValueDomComponentName)))
        return *q;
    auto created = std::make_unique<TBaseQuery>(nullptr, TXState::GetDefaultState());
    created->SetSQLText(QStringLiteral("SELECT [dbo].[GetHotelSetupKeyValue] (:SearchKey, :CustomerNumber)"));
    return static_cast<TBaseQuery&>(
        *Nexus().InsertComponent(THotelSetupValueFX::ValueDomComponentName, std::move(created)));
}

}   // namespace

const QString THotelSetupValueFX::ValueDomComponentName = QStringLiteral("THotelSetupValueFX_GetValueDom");

bool THotelSetupValueFX::GetValue(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, QString& Value)
{
    QString select;
    if (ACustomerNumber < 1) {
        const auto* setup = VelkadoDef->HotelSetup();
        select = QStringLiteral("SELECT ") + setup->KeyValue() + QStringLiteral(" FROM ") + setup->TableName() +
                 QStringLiteral("  WITH (NOLOCK) ") + QStringLiteral("WHERE ") + setup->HotelSetUpNumber() +
                 QLatin1Char('=') + QString::number(AHotelSetupNumber);
    } else {
        select = HotelValueSelect(VelkadoDef->HotelSetupValue()->KeyValue(), AHotelSetupNumber, ACustomerNumber);
    }
    return FirstValue(AState, QStringLiteral("GetValue"), select, Value);
}

bool THotelSetupValueFX::GetValueDom(const QString& ASearchKey, int ACustomerNumber, QString& Value)
{
    std::lock_guard guard(HotelSetupLock());
    Value.clear();
    if (ASearchKey.isEmpty())
        return false;
    TBaseQuery& q = ValueDomQuery();
    q.Close();
    q.ParamByName(QStringLiteral("SearchKey")).SetAsString(ASearchKey);
    q.ParamByName(QStringLiteral("CustomerNumber")).SetAsInteger(ACustomerNumber);
    q.Open();
    const bool found = !q.IsEmpty();
    if (found)
        Value = q.Fields(0)->AsString();
    q.Close();
    return found;
}

bool THotelSetupValueFX::GetValueNumber(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, int& ValueNumber)
{
    QString number;
    if (!FirstValue(AState, QStringLiteral("GetValueNumber"),
                    HotelValueSelect(VelkadoDef->HotelSetupValue()->PK_ValueNumber(), AHotelSetupNumber, ACustomerNumber),
                    number))
        return false;
    ValueNumber = number.toInt();
    return true;
}

int THotelSetupValueFX::AppendValue(TDbState* AState, const QString& AKeyValue)
{
    THotelSetupValueFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetKeyValue(AKeyValue);
    return ExecInsert(fx, QStringLiteral("AppendValue"));
}

bool THotelSetupValueFX::EditValue(TDbState* AState, int AValueNumber, const QString& AKeyValue)
{
    THotelSetupValueFX fx(nullptr, AState);
    fx.Properties->SetPK_ValueNumber(AValueNumber);
    fx.Edit();
    fx.Properties->SetKeyValue(AKeyValue);
    return fx.ExecSQL(false, true) > 0;
}

void THotelSetupValueXTabFX::AppendValue(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, int AValueNumber)
{
    THotelSetupValueXTabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetHotelSetupNumber(AHotelSetupNumber);
    fx.Properties->SetCustomerNumber(ACustomerNumber);
    fx.Properties->SetFK_ValueNumber(AValueNumber);
    fx.ExecSQL(false, true);
}

void THotelSetupValueXTabFX::SelectForHotelSearchDetail()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*THotelSetupFX.SelectForHotelSearchDetail*/SELECT HotelSetupValue.KeyValue, "
                                   "Customer.LastName, HotelSetup.HotelSetupNumber"));
    SelectSQL().Add(QStringLiteral("FROM HotelSetupValueXTab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN HotelSetupValue WITH (NOLOCK) ON HotelSetupValue.PK_ValueNumber = "
                                   "HotelSetupValueXTab.FK_ValueNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN HotelSetup WITH (NOLOCK) ON HotelSetup.HotelSetupNumber = "
                                   "HotelSetupValueXTab.HotelSetupNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = "
                                   "HotelSetupValueXTab.CustomerNumber"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Customer.HotelNumber"));
}

void THotelSetupValueXTabFX::SelectCustomerNumbersWithSettingEnabled(const QString& ASettingName)
{
    static const QString parameter = QStringLiteral("SettingName");
    TTableDef* def = TableDef();
    if (def->Exist(parameter) < 0)
        def->Add(*VelkadoDef->HotelSetup()->GetItem(VelkadoDef->HotelSetup()->SearchKey()), parameter);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT customernumber FROM HotelSetupValueXTab hsv (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN HotelSetup hs (NOLOCK) ON hs.HotelSetupNumber = hsv.HotelSetupNumber "
                                   "AND hs.SearchKey = :SettingName"));
    SelectSQL().Add(QStringLiteral("INNER JOIN HotelSetupValue hv (NOLOCK) ON hv.PK_ValueNumber = hsv.FK_ValueNumber "
                                   "AND hv.KeyValue = '1'"));
    SelectSQL().EndUpdate();
    SetAsString(parameter, ASettingName);
}
