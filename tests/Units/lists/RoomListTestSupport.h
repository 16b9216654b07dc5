#pragma once
// The small demo hotel as the room list reads it: the rooms' fixture with the routines of
// the audit log, the reservation queries and the economy, the products unit, and a
// fingerprint of a table to show that building or exporting a list changed nothing.
#include "tests/Units/rooms/RoomsTestSupport.h"

#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservations/ReservationQueryRoutines.h"

#include <QCryptographicHash>

class TRoomListTestBase : public TRoomsTest {
protected:
    void RegisterRoutines() override
    {
        TRoomsTest::RegisterRoutines();
        ReservationQueryRoutines::Register();
    }

    // The row count and a hash of every row of a table, in any order.
    QByteArray TableDigest(const QString& ATable) const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const TDbResultSet rows = Query(QStringLiteral("SELECT * FROM %1").arg(ATable));
        QStringList lines;
        for (const auto& row : rows.Rows) {
            QStringList cells;
            for (const auto& v : row)
                cells << (v.IsNull() ? QStringLiteral("null") : v.AsString());
            lines << cells.join(QLatin1Char('\t'));
        }
        lines.sort();
        hash.addData(lines.join(QLatin1Char('\n')).toUtf8());
        return QByteArray::number(rows.RowCount()) + ':' + hash.result().toHex();
    }
};
