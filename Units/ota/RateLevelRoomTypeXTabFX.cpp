#include "Units/ota/RateLevelRoomTypeXTabFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

#include <QStringList>

namespace {

// A statement of the rate level and room type run on AState.
void ExecuteOnLink(TDbState* AState, const QString& ASQL, int ARateLevelId, int ARoomTypeNumber)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(ASQL);
    query.ParamByName(QStringLiteral("ALevel")).SetAsInteger(ARateLevelId);
    query.ParamByName(QStringLiteral("ARoomType")).SetAsInteger(ARoomTypeNumber);
    query.ExecSQL();
}

}   // namespace

bool TRateLevelRoomTypeXTabFX::Exists(int ARateLevelId, int ARoomTypeNumber)
{
    TRateLevelRoomTypeXTabFX fx;
    fx.Properties->SetFKRateLevelId(ARateLevelId);
    fx.Properties->SetFKRoomTypeNumber(ARoomTypeNumber);
    fx.Open();
    return !fx.IsEmpty();
}

void TRateLevelRoomTypeXTabFX::Add(TDbState* AState, int ARateLevelId, int ARoomTypeNumber)
{
    if (Exists(ARateLevelId, ARoomTypeNumber))
        return;
    ExecuteOnLink(AState,
                  QStringLiteral("/*TRateLevelRoomTypeXTabFX.Add*/ INSERT INTO RateLevelRoomTypeXTab (FKRateLevelId, "
                                 "FKRoomTypeNumber) VALUES (:ALevel, :ARoomType)"),
                  ARateLevelId, ARoomTypeNumber);
}

void TRateLevelRoomTypeXTabFX::Remove(TDbState* AState, int ARateLevelId, int ARoomTypeNumber)
{
    ExecuteOnLink(AState,
                  QStringLiteral("/*TRateLevelRoomTypeXTabFX.Remove*/ DELETE FROM RateLevelRoomTypeXTab WHERE FKRateLevelId = "
                                 ":ALevel AND FKRoomTypeNumber = :ARoomType"),
                  ARateLevelId, ARoomTypeNumber);
}

void TRateLevelRoomTypeXTabFX::RemoveAll(TDbState* AState, int ARateLevelId)
{
    TRateLevelRoomTypeXTabFX fx(nullptr, AState);
    fx.Properties->SetFKRateLevelId(ARateLevelId);
    fx.Client()->Open();
    fx.Client()->DeleteAll();
    if (!fx.Client()->ApplyUpdates())
        throw Exception(QStringLiteral("TRateLevelRoomTypeXTabFX.RemoveAll: the links of rate level %1 were not deleted")
                            .arg(ARateLevelId));
}

QString TRateLevelRoomTypeXTabFX::GetRoomTypeNumberCSV(int ARateLevelId)
{
    TRateLevelRoomTypeXTabFX fx;
    fx.Properties->SetFKRateLevelId(ARateLevelId);
    fx.Open();
    QStringList numbers;
    for (fx.First(); !fx.Eof(); fx.Next())
        numbers << QString::number(fx.Properties->FKRoomTypeNumber());
    return numbers.join(u',');
}
