#pragma once
// The card-payment tests' folio: a guest's folio of the demo with three shown postings to
// hang card details on, its reservation guest, and bills over some of its postings. A mixin
// over the fixture of the test program, which gives the plain-SQL Query and Execute.
#include "Platform/database/DbValue.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

template <class TBase>
class TCardFolioTest : public TBase {
protected:
    // Finds the folio (of the hotel when AHotelCustomerNumber is above 0) and its first three
    // shown postings.
    void FindCardFolio(int AHotelCustomerNumber = 0)
    {
        const QString hotel =
            AHotelCustomerNumber > 0 ? QStringLiteral(" AND F.HotelCustomerNumber = %1").arg(AHotelCustomerNumber) : QString();
        Folio = First(QStringLiteral("SELECT MIN(FolioNumber) FROM (SELECT T.FolioNumber FROM Transactions T JOIN Folios F ON "
                                     "F.FolioNumber = T.FolioNumber WHERE T.ShowOnBillFlag = 1 AND F.ReferenceNumber > 0%1 "
                                     "GROUP BY T.FolioNumber HAVING COUNT(*) >= 3) x")
                          .arg(hotel));
        ASSERT_GT(Folio, 0);
        const TDbResultSet rows = this->Query(QStringLiteral("SELECT TransactionNumber FROM Transactions WHERE FolioNumber = %1 AND "
                                                             "ShowOnBillFlag = 1 ORDER BY TransactionNumber")
                                                  .arg(Folio));
        for (int i = 0; i < 3; ++i)
            Postings.append(rows.Value(i, 0).AsInteger());
        const TDbResultSet owner = this->Query(QStringLiteral("SELECT ReferenceNumber, GuestNumber FROM Folios WHERE FolioNumber = %1").arg(Folio));
        Reference = owner.Value(0, 0).AsInteger();
        Guest = owner.Value(0, 1).AsInteger();
    }
    // A receipt holding the postings; its key. Without a bill number it takes 70000 and the key.
    int Bill(const QList<int>& APostings, int ABillNumber = 0) const
    {
        const int key = First(QStringLiteral("SELECT MAX(PkInvoice) FROM Invoice")) + 1;
        this->Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, BillNumber, ReceiptNumber, ReceiptType, CreatedDate, FkCustomerHotel, "
                                     "FkDepartment, FkStaff) VALUES (%1, %2, %2, 1, 45000, 1, 1, 1)")
                          .arg(key)
                          .arg(ABillNumber > 0 ? ABillNumber : 70000 + key));
        for (const int posting : APostings)
            this->Execute(QStringLiteral("INSERT INTO InvoiceTransactionXTab (FkInvoice, FkTransaction) VALUES (%1, %2)").arg(key).arg(posting));
        return key;
    }

    int Folio = 0;
    int Reference = 0;
    int Guest = 0;
    QList<int> Postings;

private:
    int First(const QString& ASQL) const { return this->Query(ASQL).Value(0, 0).AsInteger(); }
};
