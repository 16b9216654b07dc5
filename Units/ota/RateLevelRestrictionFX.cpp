#include "Units/ota/RateLevelRestrictionFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/SharedFX.h"

#include <QStringList>
#include <functional>

namespace {

const QString Hint = QStringLiteral(" WITH (NOLOCK)");

// The names of the process-wide lists on the nexus.
const QString SharedRestrictionsName = QStringLiteral("TRateLevelRestrictionFX.Shared");
const QString SharedChannelLinksName = QStringLiteral("TRateLevelRestrictionRateChannelXTabFX.Shared");

// The constant column of the channel set-up select, never written back.
const QString CheckedColumn = QStringLiteral("Checked");

// The calendar day of a date-time column compared with a "yyyymmdd" text.
QString DayOfColumn(const QString& AColumn)
{
    return QStringLiteral("CONVERT(VARCHAR(8), %1, 112)").arg(AColumn);
}

// A statement run on AState with the two ids of a channel link bound.
void ExecuteOnLink(TDbState* AState, const QString& ASQL, int ARateLevelRestrictionId, int ARateLevelChannelId,
                   const std::function<void(TExtSQLQuery&)>& ABind = {})
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(ASQL);
    query.ParamByName(QStringLiteral("ARestrictionId")).SetAsInteger(ARateLevelRestrictionId);
    query.ParamByName(QStringLiteral("AChannelId")).SetAsInteger(ARateLevelChannelId);
    if (ABind)
        ABind(query);
    query.ExecSQL();
}

}   // namespace

// --- TRateLevelRestrictionFX

TRateLevelRestrictionFX* TRateLevelRestrictionFX::Shared()
{
    return SharedFX<TRateLevelRestrictionFX>(SharedRestrictionsName);
}

int TRateLevelRestrictionFX::GetRestrictionIdByTypeAndLevel(int ARateLevelId, TRLRestriction ARestrictionType)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("SELECT RateLevelRestriction.Id FROM RateLevelRestriction") + Hint);
    query.SQL().Add(QStringLiteral("  INNER JOIN RateLevelRestrictionRateChannelXTab") + Hint +
                    QStringLiteral(" ON RateLevelRestrictionRateChannelXTab.FKRateLevelRestrictionId = RateLevelRestriction.Id"));
    query.SQL().Add(QStringLiteral("WHERE RateLevelRestrictionRateChannelXTab.FKRateLevelChannelId = :AChannelId AND "
                                   "RateLevelRestriction.RestrictionType = :AType"));
    query.ParamByName(QStringLiteral("AChannelId")).SetAsInteger(ARateLevelId);
    query.ParamByName(QStringLiteral("AType")).SetAsInteger(int(ARestrictionType));
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

bool TRateLevelRestrictionFX::RestrictionInUseOnLevel(int ARateLevelId, int ARateLevelRestrictionId)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TRateLevelRestrictionFX.RestrictionInUseOnLevel*/ SELECT COUNT(*) FROM RateLevelRoomTypeXTab") +
                    Hint);
    query.SQL().Add(QStringLiteral("  INNER JOIN RateLevelRoomTypeRestrictionXTab") + Hint +
                    QStringLiteral(" ON RateLevelRoomTypeRestrictionXTab.FKRateLevelRoomTypeXTabId = RateLevelRoomTypeXTab.Id"));
    query.SQL().Add(QStringLiteral("WHERE RateLevelRoomTypeXTab.FKRateLevelId = :ALevel AND "
                                   "RateLevelRoomTypeRestrictionXTab.FKRateLevelRestrictionId = :ARestriction"));
    query.ParamByName(QStringLiteral("ALevel")).SetAsInteger(ARateLevelId);
    query.ParamByName(QStringLiteral("ARestriction")).SetAsInteger(ARateLevelRestrictionId);
    query.Open();
    return !query.IsEmpty() && query.Fields(0)->AsInteger() > 0;
}

void TRateLevelRestrictionFX::SelectWithRateLevelChannel(int ARateLevelChannelId)
{
    ClearSQL(true);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithRateLevelChannel"), QStringLiteral("SELECT RateLevelRestriction.*"));
    SelectSQL().Add(QStringLiteral("FROM RateLevelRestriction") + Hint);
    SelectSQL().Add(QStringLiteral("  INNER JOIN RateLevelRestrictionRateChannelXTab") + Hint +
                    QStringLiteral(" ON RateLevelRestrictionRateChannelXTab.FKRateLevelRestrictionId = RateLevelRestriction.Id AND "
                                   "RateLevelRestrictionRateChannelXTab.FKRateLevelChannelId = %1")
                        .arg(ARateLevelChannelId));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

void TRateLevelRestrictionFX::SelectForSetup(int ARateLevelChannelId)
{
    ClearSQL(true);
    SelectSQL().BeginUpdate();
    if (ARateLevelChannelId < 0) {
        SelectSQL().Add(this, QStringLiteral("SelectForSetup2"), QStringLiteral("SELECT RateLevelRestriction.*"));
        SelectSQL().Add(QStringLiteral("FROM RateLevelRestriction") + Hint);
    } else {
        SelectSQL().Add(this, QStringLiteral("SelectForSetup2"),
                        QStringLiteral("SELECT RateLevelRestriction.*, RateLevelRestrictionRateChannelXTab.Exclusive, "
                                       "RateLevelRestrictionRateChannelXTab.Priority,"));
        SelectSQL().Add(QStringLiteral("  CAST(CASE WHEN RateLevelRestrictionRateChannelXTab.Exclusive > 0 THEN 1 ELSE 0 END AS BIT) "
                                       "AS Selected"));
        SelectSQL().Add(QStringLiteral("FROM RateLevelRestriction") + Hint);
        SelectSQL().Add(QStringLiteral("  LEFT JOIN RateLevelRestrictionRateChannelXTab") + Hint +
                        QStringLiteral(" ON RateLevelRestrictionRateChannelXTab.FKRateLevelRestrictionId = RateLevelRestriction.Id"));
        SelectSQL().Add(QStringLiteral("  LEFT JOIN RateLevelChannel") + Hint +
                        QStringLiteral(" ON RateLevelChannel.RateLevelChannelId = "
                                       "RateLevelRestrictionRateChannelXTab.FKRateLevelChannelId"));
        SelectSQL().Add(QStringLiteral("WHERE RateLevelChannel.RateLevelChannelId IS NULL OR RateLevelChannel.RateLevelChannelId = %1")
                            .arg(ARateLevelChannelId));
    }
    SelectSQL().EndUpdate();
}

// --- TRateLevelRestrictionRateChannelXTabFX

TRateLevelRestrictionRateChannelXTabFX* TRateLevelRestrictionRateChannelXTabFX::Shared()
{
    return SharedFX<TRateLevelRestrictionRateChannelXTabFX>(SharedChannelLinksName);
}

int TRateLevelRestrictionRateChannelXTabFX::GetDefaultRestriction(TDbState* AState, int ARateLevelChannelId)
{
    TRateLevelRestrictionRateChannelXTabFX fx(nullptr, AState);
    fx.Properties->SetFKRateLevelChannelId(ARateLevelChannelId);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY Priority"));
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->FKRateLevelRestrictionId();
}

bool TRateLevelRestrictionRateChannelXTabFX::GetExclusive(int ARateLevelChannelID, int ARestrictionId)
{
    TRateLevelRestrictionRateChannelXTabFX fx;
    fx.Properties->SetFKRateLevelChannelId(ARateLevelChannelID);
    fx.Properties->SetFKRateLevelRestrictionId(ARestrictionId);
    fx.Open();
    return !fx.IsEmpty() && fx.Properties->Exclusive();
}

bool TRateLevelRestrictionRateChannelXTabFX::Exists(int ARateLevelRestrictionId, int ARateLevelChannelId)
{
    TRateLevelRestrictionRateChannelXTabFX fx;
    fx.Properties->SetFKRateLevelChannelId(ARateLevelChannelId);
    fx.Properties->SetFKRateLevelRestrictionId(ARateLevelRestrictionId);
    fx.Open();
    return !fx.IsEmpty();
}

void TRateLevelRestrictionRateChannelXTabFX::Add(TDbState* AState, int ARateLevelRestrictionId, int ARateLevelChannelId,
                                                 int APriority, bool AExclusive)
{
    const auto bind = [&](TExtSQLQuery& AQuery) {
        AQuery.ParamByName(QStringLiteral("APriority")).SetAsInteger(APriority);
        AQuery.ParamByName(QStringLiteral("AExclusive")).SetAsBoolean(AExclusive);
    };
    if (Exists(ARateLevelRestrictionId, ARateLevelChannelId))
        ExecuteOnLink(AState,
                      QStringLiteral("/*TRateLevelRestrictionRateChannelXTabFX.Add*/ UPDATE RateLevelRestrictionRateChannelXTab "
                                     "SET Priority = :APriority, Exclusive = :AExclusive WHERE FKRateLevelRestrictionId = "
                                     ":ARestrictionId AND FKRateLevelChannelId = :AChannelId"),
                      ARateLevelRestrictionId, ARateLevelChannelId, bind);
    else
        ExecuteOnLink(AState,
                      QStringLiteral("/*TRateLevelRestrictionRateChannelXTabFX.Add*/ INSERT INTO RateLevelRestrictionRateChannelXTab "
                                     "(FKRateLevelRestrictionId, FKRateLevelChannelId, Priority, Exclusive) VALUES "
                                     "(:ARestrictionId, :AChannelId, :APriority, :AExclusive)"),
                      ARateLevelRestrictionId, ARateLevelChannelId, bind);
}

void TRateLevelRestrictionRateChannelXTabFX::Remove(TDbState* AState, int ARateLevelRestrictionId, int ARateLevelChannelId)
{
    ExecuteOnLink(AState,
                  QStringLiteral("/*TRateLevelRestrictionRateChannelXTabFX.Remove*/ DELETE FROM RateLevelRestrictionRateChannelXTab "
                                 "WHERE FKRateLevelRestrictionId = :ARestrictionId AND FKRateLevelChannelId = :AChannelId"),
                  ARateLevelRestrictionId, ARateLevelChannelId);
}

void TRateLevelRestrictionRateChannelXTabFX::SelectForChannelSetup(bool AChecked)
{
    // The fields come from the data class's own definition, which gains the joined name and
    // the constant column; the constant is not an original column, so it is never written.
    if (TableDef()->Exist(QStringLiteral("Name")) < 0)
        TableDef()->Add(*VelkadoDef->RateLevelRestriction()->GetItem(VelkadoDef->RateLevelRestriction()->Name()), QString());
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smAuto);
    SetSelectMode(mode);
    ClearSQL(true);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForChannelSetup"),
                    QStringLiteral("SELECT RateLevelRestrictionRateChannelXTab.*, RateLevelRestriction.Name, "
                                   "CAST(%1 AS BIT) AS %2")
                        .arg(AChecked ? 1 : 0)
                        .arg(CheckedColumn));
    SelectSQL().Add(QStringLiteral("FROM RateLevelRestrictionRateChannelXTab") + Hint);
    SelectSQL().Add(QStringLiteral("  INNER JOIN RateLevelRestriction") + Hint +
                    QStringLiteral(" ON RateLevelRestriction.Id = RateLevelRestrictionRateChannelXTab.FKRateLevelRestrictionId"));
    SelectSQL().EndUpdate();
    if (TableDef()->Exist(CheckedColumn) < 0) {
        const int at = TableDef()->Add(CheckedColumn, TFieldType::ftBoolean, 1, false, true, false, 0, 0, {}, {}, {}, {});
        TableDef()->Items(at)->Original = false;
    }
}

void TRateLevelRestrictionRateChannelXTabFX::DeleteUncheckedRows()
{
    TBasicClient* client = Client();
    if (!client->Active())
        return;
    const bool filtered = client->Filtered();
    const bool disabled = client->ControlsDisabled();
    client->DisableControls();
    client->SetFiltered(false);
    const auto restore = [&] {
        client->SetFiltered(filtered);
        if (!disabled)
            client->EnableControls();
    };
    try {
        client->First();
        while (!client->Eof()) {
            if (client->FieldByName(CheckedColumn)->AsBoolean())
                client->Next();
            else
                client->Delete();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// --- TRateLevelRoomTypeRestrictionXTab_HistFX

bool TRateLevelRoomTypeRestrictionXTab_HistFX::GetHistInfo(int ARateLevelId, TDateTime ADate, int& ARestrictionId,
                                                          int& ARestrictionLength)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TRateLevelRoomTypeRestrictionXTab_HistFX.GetHistInfo*/ SELECT TOP 1 "
                                   "FKRateLevelRestrictionId, RestrictionLength FROM RateLevelRoomTypeRestrictionXTab_Hist") +
                    Hint);
    query.SQL().Add(QStringLiteral("WHERE FKRateLevelRoomTypeXTabId = :ALink AND ") + DayOfColumn(QStringLiteral("DateStamp")) +
                    QStringLiteral(" = :ADay"));
    query.SQL().Add(QStringLiteral("ORDER BY UpdDateTime DESC"));
    query.ParamByName(QStringLiteral("ALink")).SetAsInteger(ARateLevelId);
    query.ParamByName(QStringLiteral("ADay")).SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), ADate));
    query.Open();
    if (query.IsEmpty())
        return false;
    ARestrictionId = query.Fields(0)->AsInteger();
    ARestrictionLength = query.Fields(1)->AsInteger();
    return true;
}
