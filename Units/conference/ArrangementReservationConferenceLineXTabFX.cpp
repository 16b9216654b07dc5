#include "Units/conference/ArrangementReservationConferenceLineXTabFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/ExtSQLQuery.h"

#include <QList>

namespace {

const QString LineParam = QStringLiteral("pArrangementLineNumber");
const QString HallLineParam = QStringLiteral("pReservationConfLineNumber");

// The hall lines linked to the arrangement line, in the order the database returns them.
QList<int> LinkedHallLines(TDbState* AState, const QString& AMethod, int AArrangementLineNumber)
{
    TExtSQLQuery links(nullptr, AState);
    links.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.%1*/SELECT ReservationConfLineNumber "
                                   "FROM ArrangementReservationConferenceLineXtab WITH (NOLOCK)")
                        .arg(AMethod));
    links.SQL().Add(QStringLiteral("WHERE ArrangementLineNumber = :pArrangementLineNumber"));
    links.ParamByName(LineParam).SetAsInteger(AArrangementLineNumber);
    links.Open();
    QList<int> lines;
    for (links.First(); !links.Eof(); links.Next())
        lines << links.Fields(0)->AsInteger();
    links.Close();
    return lines;
}

}   // namespace

void TArrangementReservationConferenceLineXTabFX::AddArrangementLineHallRelation(TDbState* AState, int AArrangementLineNumber, int AHallID)
{
    TExtSQLQuery insert(nullptr, AState);
    insert.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.AddArrangementLineHallRelation*/"
                                    "INSERT INTO ArrangementReservationConferenceLineXtab (ArrangementLineNumber, ReservationConfLineNumber)"));
    insert.SQL().Add(QStringLiteral("VALUES (:pArrangementLineNumber, :pReservationConfLineNumber)"));
    insert.ParamByName(LineParam).SetAsInteger(AArrangementLineNumber);
    insert.ParamByName(HallLineParam).SetAsInteger(AHallID);
    insert.ExecSQL();
}

bool TArrangementReservationConferenceLineXTabFX::ExistsArrangementLineHallRelation(TDbState* AState, int AArrangementLineNumber, int AHallID)
{
    TExtSQLQuery exists(nullptr, AState);
    exists.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.ExistsArrangementLineHallRelation*/SELECT COUNT(*) "
                                    "FROM ArrangementReservationConferenceLineXtab WITH (NOLOCK)"));
    exists.SQL().Add(QStringLiteral("WHERE ArrangementLineNumber = :pArrangementLineNumber AND ReservationConfLineNumber = :pReservationConfLineNumber"));
    exists.ParamByName(LineParam).SetAsInteger(AArrangementLineNumber);
    exists.ParamByName(HallLineParam).SetAsInteger(AHallID);
    exists.Open();
    return exists.Fields(0)->AsInteger() > 0;
}

bool TArrangementReservationConferenceLineXTabFX::ExistsHallLineID(TDbState* AState, int AHallLineID)
{
    TArrangementReservationConferenceLineXTabFX links(nullptr, AState);
    links.Properties->SetReservationConfLineNumber(AHallLineID);
    links.Open();
    const bool found = !links.IsEmpty();
    links.Close();
    return found;
}

int TArrangementReservationConferenceLineXTabFX::GetRelatedHallLineID(int AHallLineID)
{
    TExtSQLQuery related;
    related.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.GetRelatedHallLineID*/"
                                     "SELECT bbb.ReservationConfLineNumber AS RelReservationConfLineNumber"));
    related.SQL().Add(QStringLiteral("FROM ArrangementReservationConferenceLineXtab aaa WITH (NOLOCK)"));
    related.SQL().Add(QStringLiteral("INNER JOIN ArrangementReservationConferenceLineXtab bbb WITH (NOLOCK) ON aaa.ArrangementLineNumber = bbb.ArrangementLineNumber"));
    related.SQL().Add(QStringLiteral("WHERE bbb.ReservationConfLineNumber <> :pReservationConfLineNumber"));
    related.SQL().Add(QStringLiteral("  AND aaa.ReservationConfLineNumber = :pReservationConfLineNumber"));
    related.ParamByName(HallLineParam).SetAsInteger(AHallLineID);
    related.Open();
    return related.IsEmpty() ? 0 : related.Fields(0)->AsInteger();
}

void TArrangementReservationConferenceLineXTabFX::DeleteRecords(TDbState* AXState, int AArrangementLineNumber)
{
    const QList<int> hallLines = LinkedHallLines(AXState, QStringLiteral("DeleteRecords"), AArrangementLineNumber);
    TExtSQLQuery links(nullptr, AXState);
    links.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.DeleteRecords*/DELETE FROM ArrangementReservationConferenceLineXtab"));
    links.SQL().Add(QStringLiteral("WHERE ArrangementLineNumber = :pArrangementLineNumber"));
    links.ParamByName(LineParam).SetAsInteger(AArrangementLineNumber);
    links.ExecSQL();
    for (const int hallLine : hallLines) {
        // The links are gone already; a hall line another row still holds stays, and the
        // rest are deleted all the same.
        try {
            TExtSQLQuery line(nullptr, AXState);
            line.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.DeleteRecords*/DELETE FROM ReservationConferenceLine"));
            line.SQL().Add(QStringLiteral("WHERE ReservationConfLineNumber = :pResConfLineNumber"));
            line.ParamByName(QStringLiteral("pResConfLineNumber")).SetAsInteger(hallLine);
            line.ExecSQL();
        } catch (const Exception&) {
        }
    }
}

void TArrangementReservationConferenceLineXTabFX::UpdateHalltimes(TDbState* AXState, int AArrangementLineNumber, const QString& AArrivalTime,
                                                                  const QString& ADepartureTime)
{
    TExtSQLQuery update(nullptr, AXState);
    update.SQL().Add(QStringLiteral("/*TArrangementReservationConferenceLineXTabFX.UpdateHalltimes*/UPDATE ReservationConferenceLine"));
    update.SQL().Add(QStringLiteral("SET ArrivalTime = :pArrivalTime,"));
    update.SQL().Add(QStringLiteral("    DepartureTime = :pDepartureTime"));
    update.SQL().Add(QStringLiteral("WHERE ReservationConfLineNumber = :pReservationConfLineNumber"));
    for (const int hallLine : LinkedHallLines(AXState, QStringLiteral("UpdateHalltimes"), AArrangementLineNumber)) {
        update.ParamByName(QStringLiteral("pArrivalTime")).SetAsString(AArrivalTime);
        update.ParamByName(QStringLiteral("pDepartureTime")).SetAsString(ADepartureTime);
        update.ParamByName(HallLineParam).SetAsInteger(hallLine);
        update.ExecSQL();
    }
}
