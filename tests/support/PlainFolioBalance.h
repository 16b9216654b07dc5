#pragma once
// What a set of folios owes, worked out in plain SQL apart from the balance functions the
// tests check: the shown lines that stand (neither moved nor deleted), sales up and payments
// down as the folio view signs them.
#include <QString>

namespace TestSupport {

// AFolios: a folio number list or a select of folio numbers; AExtra: more conditions on t.
inline QString PlainFolioBalanceSQL(const QString& AFolios, const QString& AExtra = {})
{
    return QStringLiteral("SELECT SUM(t.Pieces * t.PriceOverwrite * CASE WHEN ISNULL(t.Payment, 0) NOT IN (0, 5) "
                          "AND ISNULL(g.Payment, -1) <> 5 THEN (CASE t.Debit WHEN 1 THEN -1 ELSE 1 END) "
                          "ELSE (CASE t.Debit WHEN 1 THEN 1 ELSE -1 END) END) FROM Transactions t "
                          "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber LEFT JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                          "WHERE t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.FolioNumber IN (%1)%2")
        .arg(AFolios, AExtra);
}

}   // namespace TestSupport
