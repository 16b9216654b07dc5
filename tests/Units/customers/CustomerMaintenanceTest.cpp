// Changes of customer rows, the questions asked before them, the database's clean-ups and
// copies, and the exchange of contact persons with an outside system.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/numberseries/NumberSeriesRoutines.h"

namespace {

class TCustomerMaintenanceTest : public TCustomersTest {
protected:
    QString Rows(const QString& ASQL) const { return CommittedRows(ASQL); }
};

TEST_F(TCustomerMaintenanceTest, FlagsOfALockedCustomerStayButTheMandatoryMailFlagChanges)
{
    AddCustomer(7, TChosenType::ctGuest, QStringLiteral("Hansen"));
    AddCustomer(8, TChosenType::ctGuest, QStringLiteral("Holm"));
    Execute(QStringLiteral("INSERT INTO LockedCustomers (CustomerNumber, FK_UserIdNumber, UserName) VALUES (8, 1, 'EVA')"));
    Committed([](TDbState* s) {
        for (const int customer : {7, 8}) {
            TCustomerFX::AlterAddressHidden(s, customer, true);
            TCustomerFX::AlterGDPRMailBlocked(s, customer, true);
            TCustomerFX::AlterNoMandatoryEmail(s, customer, true);
            TCustomerFX::AlterStatus(s, customer, 1);
        }
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT CustomerNumber, AddressHidden, GDPRMailBlocked, NoMandatoryEmail, MARKASDELETED "
                                  "FROM Customer ORDER BY CustomerNumber")),
              QStringLiteral("7:1:1:1:1,8:null:null:1:1"));
    Committed([](TDbState* s) { TCustomerFX::AlterAddressHidden(s, 7, false); });
    EXPECT_EQ(Rows(QStringLiteral("SELECT AddressHidden FROM Customer WHERE CustomerNumber = 7")), QStringLiteral("0"));
}

TEST_F(TCustomerMaintenanceTest, QuestionsBeforeAChange)
{
    AddCustomer(7, TChosenType::ctCompany, QStringLiteral("Hansen ApS"));
    AddCustomer(8, TChosenType::ctCompany, QStringLiteral("Holm A/S"), {}, Variant(0), Variant(1));
    Execute(QStringLiteral("INSERT INTO Attachment (AttachmentNumber, FileGroup, DateStamp, Name) VALUES (1, 7, 45000, 's'), "
                           "(2, 3, 45000, 'x')"));
    Execute(QStringLiteral("INSERT INTO CustomerAttachmentXTab (AttachmentNumber, CustomerNumber) VALUES (1, 7), (2, 8)"));
    Execute(QStringLiteral("INSERT INTO CustomerAllotmentsXTab (AllotmentNumber, CustomerNumber, HotelNumber) "
                           "VALUES (5, 7, 2), (6, 8, 1)"));
    EXPECT_TRUE(TCustomerFX::CustomerHasSignatureFile(7));
    EXPECT_FALSE(TCustomerFX::CustomerHasSignatureFile(8));
    EXPECT_EQ(TCustomerFX::GetCustomerOnAllotment(5, -1), QStringLiteral("7 Hansen ApS"));
    EXPECT_EQ(TCustomerFX::GetCustomerOnAllotment(5, 2), QStringLiteral("7 Hansen ApS"));
    EXPECT_EQ(TCustomerFX::GetCustomerOnAllotment(5, 1), QString());
    EXPECT_EQ(TCustomerFX::GetCustomerOnAllotment(6, -1), QString());   // a deleted holder

    // A guest address linked to customer 7 on a line in house (5), another on a checked-out one.
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, ADDRESSTYPE, LINK, LASTNAME) VALUES (1, 1, 7, 'A'), (2, 1, 8, 'B')"));
    Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (AddressNumber, ReferenceNumber, GuestNumber, AddressTypeNumber) "
                           "VALUES (1, 100, 0, 1), (2, 101, 0, 1)"));
    Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status) VALUES (100, 0, 5), (101, 0, 6)"));
    EXPECT_TRUE(TCustomerFX::NotAllCheckedOut(TXState::GetDefaultState(), 7));
    EXPECT_FALSE(TCustomerFX::NotAllCheckedOut(TXState::GetDefaultState(), 8));
}

TEST_F(TCustomerMaintenanceTest, CleanUpsDeleteOnlyWhatNothingNamesAndReportTheirCounts)
{
    // 7: deleted long ago; 8: deleted long ago but on a reservation; 9: deleted lately;
    // 10: a live customer without names; 11: a hotel row without names; 12: live.
    AddCustomer(7, TChosenType::ctGuest, QStringLiteral("Old"), {}, Variant(0), Variant(1));
    AddCustomer(8, TChosenType::ctGuest, QStringLiteral("Booked"), {}, Variant(0), Variant(1));
    AddCustomer(9, TChosenType::ctGuest, QStringLiteral("Recent"), {}, Variant(0), Variant(1));
    AddCustomer(10, TChosenType::ctGuest, QString());
    AddHotel(11, 1, QString());
    AddCustomer(12, TChosenType::ctGuest, QStringLiteral("Live"));
    Execute(QStringLiteral("UPDATE Customer SET DeletedDate = '20200101' WHERE CustomerNumber IN (7, 8)"));
    Execute(QStringLiteral("UPDATE Customer SET DeletedDate = '20250301' WHERE CustomerNumber = 9"));
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, ADDRESSTYPE, LINK, LASTNAME) VALUES (1, 1, 8, 'B')"));
    Execute(QStringLiteral("INSERT INTO MailAddresses (CustomerNumber, MailAddress, MailAddressType) VALUES (7, 'a@b.dk', 0), "
                           "(10, 'c@d.dk', 0)"));
    Execute(QStringLiteral("INSERT INTO CustomerLinks (CustomerNumber, CustomerLinkNumber, LinkTypeNumber) VALUES (12, 7, 0)"));
    Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('CustomersDeletedBefore', '20240101')"));
    TDeleteInfo old;
    Committed([&](TDbState* s) { old = TCustomerFX::DeleteOldCustomers(s, TProgramPart::ppReports); });
    EXPECT_EQ(old.Deleted, 1);
    EXPECT_EQ(old.TotalRowsAffected, 3);   // the customer, its address and its link
    EXPECT_GE(old.TimeSpent.Value(), 0.0);
    EXPECT_LT(old.TimeSpent.Value(), 1.0);
    const TDeleteInfo invalid = TCustomerFX::DeleteInvalidCustomers(nullptr);
    EXPECT_EQ(invalid.Deleted, 1);
    EXPECT_EQ(invalid.TotalRowsAffected, 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT CustomerNumber FROM Customer ORDER BY CustomerNumber")), QStringLiteral("8,9,11,12"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MailAddresses")) + Rows(QStringLiteral("SELECT COUNT(*) FROM CustomerLinks")),
              QStringLiteral("00"));
}

TEST_F(TCustomerMaintenanceTest, CopiesAddTheBaseCustomersAllotmentsAndAttachmentsOnce)
{
    Execute(QStringLiteral("INSERT INTO CustomerAllotmentsXTab (AllotmentNumber, CustomerNumber, HotelNumber) "
                           "VALUES (5, 7, 1), (6, 7, 2), (5, 8, 1)"));
    Execute(QStringLiteral("INSERT INTO CustomerAttachmentXTab (AttachmentNumber, CustomerNumber) VALUES (1, 7), (2, 7)"));
    Committed([](TDbState* s) {
        TCustomerFX::CopyAllotments(s, 7, 8, 1);
        TCustomerFX::CopyAllotments(s, 7, 9, -1);
        TCustomerFX::CopyAttachments(s, 7, 8);
        TCustomerFX::CopyAttachments(s, 7, 8);
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT CustomerNumber, AllotmentNumber, HotelNumber FROM CustomerAllotmentsXTab "
                                  "WHERE CustomerNumber > 7 ORDER BY 1, 2")),
              QStringLiteral("8:5:1,9:5:1,9:6:2"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT AttachmentNumber FROM CustomerAttachmentXTab WHERE CustomerNumber = 8 ORDER BY 1")),
              QStringLiteral("1,2"));
}

TEST_F(TCustomerMaintenanceTest, ContactPersonsOfTheOutsideSystem)
{
    Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, FkDepartment, IdentityField, "
                           "ChangeDate) VALUES ('CUSTOMERIDENTITY', -1, -1, 500, '20200101')"));
    Execute(QStringLiteral("INSERT INTO PointOfSales (Number, Text, MarkAsDeleted) VALUES (2, 'Bar', NULL), (3, 'Old bar', 1), "
                           "(4, 'Spa', 0)"));
    const QString phone35 = QStringLiteral("12345678901234567890123456789012345");
    TCustomerFX fx(nullptr, TXState::Get(QStringLiteral("Kardemo")));
    fx.KardemoInsert(QStringLiteral("K1"), QStringLiteral("Eva"), QStringLiteral("M"), QStringLiteral("Holm"), phone35,
                     QStringLiteral("Bar"), QStringLiteral("True"), false);
    fx.KardemoInsert(QStringLiteral("K2"), QStringLiteral("Ib"), QString(), QStringLiteral("Berg"), QString(),
                     QStringLiteral("Old bar"), QString(), false);
    Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('DefaultPOS', '4')"));
    THotelSetupTX::CacheClear(false);
    fx.KardemoInsert(QStringLiteral("K3"), QStringLiteral("Al"), QString(), QStringLiteral("Lund"), QString(),
                     QStringLiteral("Nowhere"), QString(), true);
    EXPECT_EQ(Rows(QStringLiteral("SELECT CustomerNumber, CustomerTypeNumber, ExternalID, PHONENUMBER, PointOfSaleNumber, "
                                  "ESTABLISHDATE, ArchiveDate, MARKASDELETED FROM Customer ORDER BY 1")),
              QStringLiteral("501:8:K1:123456789012345678901234567890:2:20250314:20250314:null,"
                             "502:8:K2::null:20250314:20250314:null,503:8:K3::4:20250314:20250314:null"));
    fx.KardemoUpdate(QStringLiteral("K1"), QStringLiteral("Eva"), QString(), QStringLiteral("Holm-Berg"), phone35,
                     QStringLiteral("Spa"), QStringLiteral("tRuE"), false);
    fx.KardemoUpdate(QStringLiteral("K1"), QStringLiteral("Eva"), QString(), QStringLiteral("Holm-Berg"), QString(),
                     QStringLiteral("Spa"), QStringLiteral("False"), false);
    fx.KardemoUpdate(QStringLiteral("K9"), QStringLiteral("Nobody"), QString(), QString(), QString(), QString(), QString(), false);
    EXPECT_EQ(Rows(QStringLiteral("SELECT LASTNAME, PointOfSaleNumber, MARKASDELETED FROM Customer WHERE ExternalID = 'K1'")),
              QStringLiteral("Holm-Berg:4:1"));
    TCustomerFX exchange;
    exchange.SelectContactPersonsKardemo();
    exchange.Open();
    QStringList rows;
    for (exchange.First(); !exchange.Eof(); exchange.Next())
        rows << exchange.Fields(0)->AsString() + u':' + exchange.FieldByName(QStringLiteral("TEXT"))->AsString() + u':' +
                    exchange.FieldByName(QStringLiteral("Deleted"))->AsString();
    EXPECT_EQ(rows.join(u','), QStringLiteral("K1:Spa:True,K2::False,K3:Spa:False"));
    EXPECT_EQ(TPointOfSalesFX::GetNumberFromText(QStringLiteral("bar")), 2);
    EXPECT_EQ(TPointOfSalesFX::GetNumberFromText(QStringLiteral("Old bar")), -1);
}

}   // namespace
