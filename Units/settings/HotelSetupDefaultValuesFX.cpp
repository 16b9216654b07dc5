#include "Units/settings/HotelSetupDefaultValuesFX.h"

#include "Units/data/BaseX.h"
#include "Units/settings/HotelSetupFX.h"
#include "Units/settings/HotelSetupKL.h"

#include <QList>
#include <tuple>

namespace {

using TDefaultRow = std::tuple<int, QString, QString>;   // Number, SearchKey, DefaultValue

// What the table must hold: every member but hsDUMMYdoNOTuse, keyed by its name without
// "hs" even where the member has a search key of its own.
QList<TDefaultRow> WantedRows()
{
    QList<TDefaultRow> rows;
    rows.reserve(SettingCount - 1);
    for (int i = 1; i < SettingCount; ++i) {
        const auto setting = static_cast<TSetting>(i);
        rows.append({i, SettingName(setting).mid(2), SettingRecord(setting).Default});
    }
    return rows;
}

QList<TDefaultRow> StoredRows(TDbState* AState)
{
    const auto* def = VelkadoDef->HotelSetup_DefaultValues();
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("/*THotelSetup_DefaultValuesFX.StoreDefaultValues*/SELECT ") + def->Number() +
                 QStringLiteral(", ") + def->SearchKey() + QStringLiteral(", ") + def->DefaultValue() +
                 QStringLiteral(" FROM ") + def->TableName() + QStringLiteral(" ORDER BY ") + def->Number());
    q.Open();
    QList<TDefaultRow> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.append({q.Fields(0)->AsInteger(), q.Fields(1)->AsString(), q.Fields(2)->AsString()});
    q.Close();
    return rows;
}

void WriteRows(TDbState* AState, const QList<TDefaultRow>& ARows)
{
    const auto* def = VelkadoDef->HotelSetup_DefaultValues();
    TBaseQuery erase(nullptr, AState);
    erase.SetSQLText(QStringLiteral("DELETE FROM ") + def->TableName());
    erase.ExecSQL();
    // One statement run once per row: the engine compiles it once.
    TBaseQuery insert(nullptr, AState);
    insert.SetSQLText(QStringLiteral("INSERT INTO ") + def->TableName() + QStringLiteral(" (") + def->Number() +
                      QStringLiteral(", ") + def->SearchKey() + QStringLiteral(", ") + def->DefaultValue() +
                      QStringLiteral(") VALUES (:Number, :SearchKey, :DefaultValue)"));
    for (const auto& [number, key, value] : ARows) {
        insert.ParamByName(QStringLiteral("Number")).SetAsInteger(number);
        insert.ParamByName(QStringLiteral("SearchKey")).SetAsString(key);
        insert.ParamByName(QStringLiteral("DefaultValue")).SetAsString(value);
        insert.ExecSQL();
    }
}

}   // namespace

THotelSetup_DefaultValuesFX::THotelSetup_DefaultValuesFX(TObject* AOwner, TDbState* AState)
    : TBaseHotelSetup_DefaultValuesFX(AOwner, AState)
{
    SetName(QStringLiteral("HotelSetup_DefaultValues"));
}

void THotelSetup_DefaultValuesFX::SelectPrepared()
{
    SetSelectMode({TSelectMode::smParam, TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectPrepared"), QStringLiteral("DECLARE @SearchKey VARCHAR(30)"));
    SelectSQL().Add(QStringLiteral("SET @SearchKey = '%'+ :SearchKey +'%'"));
    SelectSQL().Add(QStringLiteral("SELECT * FROM HotelSetup_DefaultValues HSD WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN HotelSetup HS WITH (NOLOCK) ON HSD.SearchKey = HS.SearchKey"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ( ISNULL(@SearchKey, '') = '' OR HSD.SearchKey LIKE @SearchKey) AND HS.SearchKey IS NULL"));
    WhereSQL().EndUpdate();
    SetSearchText(QString());
}

void THotelSetup_DefaultValuesFX::SetSearchText(const QString& AText)
{
    Properties->SetSearchKey(AText.left(THotelSetupFX::SearchTextLength));
}

void THotelSetup_DefaultValuesFX::StoreDefaultValues()
{
    TDbState* state = TXState::Get(QStringLiteral("StoreHotelSetup_DefaultValues"), nullptr, true);
    try {
        const QList<TDefaultRow> wanted = WantedRows();
        if (StoredRows(state) != wanted)
            WriteRows(state, wanted);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
}
