// The VAT itemisation of bills on the demo hotel: product postings split into packet and
// product rows, plain ware lines with their posting's VAT, each checked against plain SQL
// over the same lines; postings are written through the posting writer.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/economy/PostingWriter.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/WareGroupTL.h"

#include <QMap>
#include <QPair>

#include <functional>
#include <tuple>

namespace {

using PT = TPaymentType;

constexpr int ContentPlain = 0, ContentPart = 1, ContentHead = 3, ContentProduct = 4;
constexpr int CaseProduct = 42, CasePacket = 7;

class TBillSpecTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        Accounts.Debtor = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1").arg(int(TAccountType::atDebitor)));
        Accounts.Vat = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1").arg(int(TAccountType::atVAT)));
        RoomWare = Int(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                      "WHERE g.Payment = %1")
                           .arg(int(TWareGroupType::wgtRooms)));
        FoodWare = Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = 'Minibar'"));
        ASSERT_GT(RoomWare, 0);
        ASSERT_GT(FoodWare, 0);
        DefineItemisation(Spec);
    }

    int NewFolio() const
    {
        Execute(QStringLiteral("INSERT INTO Folios (OpenFolio) VALUES (1)"));
        return Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    }

    // A sale of the ware at that gross price and VAT on the folio, on the day ADay days
    // before the demo's today; with a link, the product posting's part (a packet's when
    // APacket is above 0), as the product procedures write them.
    TPosting Sale(int AFolio, int AWare, Currency APrice, Currency AVat, int ADaysAgo, int ALink = 0, int APacket = 0,
                  const std::function<void(TPosting&)>& AChange = {}) const
    {
        TPostingRequest r;
        r.FolioNumber = AFolio;
        r.WareNumber = AWare;
        r.WareAccount = Int(QStringLiteral("SELECT ResultAccountNumber FROM Ware WHERE WareNumber = %1").arg(AWare));
        r.ProductNumber = ALink > 0 ? CaseProduct : 0;
        r.Price = APrice;
        r.VatPercent = AVat;
        r.Text = QStringLiteral("Ware %1").arg(AWare);
        r.At = IncDay(TDateTime(DateTimeFromQDate(TDemoFixture::DefaultToday()).Value() + 0.5), -ADaysAgo);
        r.Day = DateOf(r.At);
        r.User = 1;
        r.Department = 1;
        r.CurrencyNumber = 1;
        TDbEngine engine(DatabaseFile);
        const auto session = engine.CreateSession();
        TSessionPostingStore store(*session);
        TPostingWriter writer(store, Accounts);
        TPosting posting = writer.Sale(r);
        if (AChange)
            AChange(posting);
        writer.Write(posting);
        if (ALink > 0)
            Execute(QStringLiteral("UPDATE Transactions SET ProductWareLinkNumber = %1, PackageNumber = %2 WHERE GlobalTransactionNumber = %3")
                        .arg(ALink)
                        .arg(APacket > 0 ? QString::number(APacket) : QStringLiteral("NULL"))
                        .arg(posting.GlobalTransactionNumber));
        return posting;
    }

    // A ware of type transfer, as the folio windows post transfers with.
    int NewTransferWare() const
    {
        const int ware = Int(QStringLiteral("SELECT MAX(WareNumber) + 1 FROM Ware"));
        Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment, Type) "
                               "SELECT %1, 'Transfer', WareGroupNumber, ResultAccountNumber, 3, 0, Arrangement, 5, 4 FROM Ware WHERE WareNumber = %2")
                    .arg(ware)
                    .arg(FoodWare));
        return ware;
    }

    // A transfer of that amount away from folio AFrom, today.
    static TPostingRequest TransferRequest(int AFrom, int AWare, double AAmount)
    {
        TPostingRequest r;
        r.FolioNumber = AFrom;
        r.WareNumber = AWare;
        r.Price = Currency(AAmount);
        r.Payment = PT::ptTransfer;
        r.Text = QStringLiteral("Transfer to room 14");
        r.At = TDateTime(DateTimeFromQDate(TDemoFixture::DefaultToday()).Value() + 0.5);
        r.Day = DateOf(r.At);
        r.User = 1;
        r.Department = 1;
        r.CurrencyNumber = 1;
        return r;
    }

    // A receipt of ReceiptType 1 holding the postings' shown lines; its key.
    int Print(const QList<TPosting>& APostings, bool ACancelled = false) const
    {
        const int receipt = Int(QStringLiteral("SELECT MAX(PkInvoice) FROM Invoice")) + 1;
        Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, BillNumber, ReceiptNumber, ReceiptType, CreatedDate, FkCustomerHotel, "
                               "FkDepartment, FkStaff, FkCountry, CopyPrinted, DebtCollection, CancelDate) SELECT %1, BillNumber, ReceiptNumber, 1, "
                               "CreatedDate, FkCustomerHotel, FkDepartment, FkStaff, FkCountry, 0, 0, %2 FROM Invoice WHERE PkInvoice = "
                               "(SELECT MIN(PkInvoice) FROM Invoice)")
                    .arg(receipt)
                    .arg(ACancelled ? QStringLiteral("CreatedDate") : QStringLiteral("NULL")));
        for (const TPosting& posting : APostings)
            for (const TPostingLine& line : posting.Lines)
                if (line.ShowOnBillFlag)
                    Execute(QStringLiteral("INSERT INTO InvoiceTransactionXTab (FkInvoice, FkTransaction) VALUES (%1, %2)")
                                .arg(receipt)
                                .arg(line.TransactionNumber));
        return receipt;
    }

    // The itemisation rows as "Content:Price/PriceVat/PriceXVat/Product".
    QStringList SpecRows()
    {
        QStringList rows;
        for (Spec.First(); !Spec.Eof(); Spec.Next())
            rows << QStringLiteral("%1:%2/%3/%4/%5")
                        .arg(Spec.FieldByName(QStringLiteral("Content"))->AsInteger())
                        .arg(M(Spec.FieldByName(QStringLiteral("Price"))->AsCurrency()))
                        .arg(M(Spec.FieldByName(QStringLiteral("PriceVat"))->AsCurrency()))
                        .arg(M(Spec.FieldByName(QStringLiteral("PriceXVat"))->AsCurrency()))
                        .arg(Spec.FieldByName(QStringLiteral("ProductNumber"))->AsInteger());
        return rows;
    }

    // The net and the VAT of a gross price, as the writer books them, as the rows show them.
    static Currency NetC(double AGross, double AVat) { return TPostingWriter::NetOf(Currency(AGross), Currency(AVat)); }
    static Currency VatC(double AGross, double AVat) { return Currency(AGross) - NetC(AGross, AVat); }
    static QString M(Currency AValue) { return QString::number(AValue.ToDouble()); }

    TPostingAccounts Accounts;
    int RoomWare = 0;
    int FoodWare = 0;
    TClientDataSet Spec;
};

TEST_F(TBillSpecTest, ATwoNightPacketGivesPerNightItsPacketRowProductRowAndPart)
{
    const int folio = NewFolio();
    const int link = Int(QStringLiteral("SELECT ISNULL(MAX(ProductWareLinkNumber), 0) + 1 FROM Transactions"));
    for (int night = 2; night >= 1; --night) {
        Sale(folio, RoomWare, Currency(900), Currency(10), night, link);
        Sale(folio, FoodWare, Currency(100), Currency(25), night, link, CasePacket);
    }
    // A plain sale of the folio is no product line.
    Sale(folio, FoodWare, Currency(40), Currency(25), 0);

    TTransactionFX::GetProductSpec(Spec, folio, -1);
    const Currency headVat = VatC(900, 10) + VatC(100, 25);
    const QString head = QStringLiteral("%1:1000/%2/%3/0").arg(ContentHead).arg(M(headVat), M(Currency(1000) - headVat));
    const QString product = QStringLiteral("%1:900/%2/%3/%4").arg(ContentProduct).arg(M(VatC(900, 10)), M(NetC(900, 10))).arg(CaseProduct);
    const QString part = QStringLiteral("%1:100/%2/%3/%4").arg(ContentPart).arg(M(VatC(100, 25)), M(NetC(100, 25))).arg(CaseProduct);
    EXPECT_EQ(SpecRows(), (QStringList{head, product, part, head, product, part}));

    // Neither folio nor receipt: nothing is added.
    TTransactionFX::GetProductSpec(Spec, 0, 0);
    EXPECT_EQ(Spec.RecordCount(), 6);

    // The plain sale comes with the simple itemisation, the product's lines do not.
    Spec.EmptyDataSet();
    TTransactionFX::GetSimpleSpec(Spec, folio, -1);
    EXPECT_EQ(SpecRows(), (QStringList{QStringLiteral("%1:40/%2/%3/0").arg(ContentPlain).arg(M(VatC(40, 25)), M(NetC(40, 25)))}));
}

// A transfer of two wares from one folio to another: the transfer's two shown lines and,
// on both folios, the revenue and VAT lines of the wares behind it, all one posting.
TEST_F(TBillSpecTest, ATransferOfWaresAtTwoVatRatesHasNoSinglePercentageOnItsHead)
{
    const int transferWare = NewTransferWare();
    const int parking = Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = 'Parking, per day'"));
    ASSERT_GT(parking, 0);
    const int from = NewFolio(), to = NewFolio();
    Execute(QStringLiteral("UPDATE Folios SET Note = 'from room 12' WHERE FolioNumber = %1").arg(from));
    TDbEngine engine(DatabaseFile);
    const auto session = engine.CreateSession();
    TSessionPostingStore store(*session);
    TPostingWriter writer(store, Accounts);
    TPosting posting = writer.Transfer(TransferRequest(from, transferWare, 150), to, QStringLiteral("Transfer from room 12"));
    const TPostingLine shown = posting.Lines.at(0);
    for (const auto& [ware, gross, vat] : {std::tuple{FoodWare, 100.0, 25.0}, std::tuple{parking, 50.0, 15.0}})
        for (const int folio : {to, from}) {
            TPostingLine line = shown;
            line.FolioNumber = folio;
            line.ShowOnBillFlag = false;
            line.Payment = PT::ptNotDefined;
            line.WareNumber = ware;
            line.VATValue = Currency(vat);
            line.Debit = folio == from;
            line.AccountNumber = Int(QStringLiteral("SELECT ResultAccountNumber FROM Ware WHERE WareNumber = %1").arg(ware));
            line.PriceOverwrite = NetC(gross, vat);
            posting.Lines << line;
            line.AccountNumber = Accounts.Vat;
            line.PriceOverwrite = VatC(gross, vat);
            posting.Lines << line;
        }
    writer.Write(posting);

    TTransactionFX::GetTransferSpec(Spec, to, -1, true, false);
    const QString food = QStringLiteral("%1:100/%2/%3/0").arg(ContentPart).arg(M(VatC(100, 25)), M(NetC(100, 25)));
    const QString park = QStringLiteral("%1:50/%2/%3/0").arg(ContentPart).arg(M(VatC(50, 15)), M(NetC(50, 15)));
    const Currency headVat = VatC(100, 25) + VatC(50, 15);
    EXPECT_EQ(SpecRows(), (QStringList{QStringLiteral("%1:150/%2/%3/0").arg(ContentHead).arg(M(headVat), M(Currency(150) - headVat)), food, park}));
    QStringList details;
    for (Spec.First(); !Spec.Eof(); Spec.Next())
        details << QStringLiteral("%1 %2 %3").arg(M(Spec.FieldByName(QStringLiteral("VatPercent"))->AsCurrency()),
                                                 Spec.FieldByName(QStringLiteral("GTN"))->AsString(), Spec.FieldByName(QStringLiteral("Note"))->AsString());
    // The percentage runs over the transfer: the second ware already finds it mixed.
    const QString gtn = QString::number(posting.GlobalTransactionNumber);
    EXPECT_EQ(details, (QStringList{QStringLiteral("0  from room 12"), QStringLiteral("25 %1 from room 12").arg(gtn),
                                    QStringLiteral("0 %1 from room 12").arg(gtn)}));

    // Only the wares.
    Spec.EmptyDataSet();
    TTransactionFX::GetTransferSpec(Spec, to, -1, false, true);
    EXPECT_EQ(SpecRows(), (QStringList{food, park}));
}

// A transfer whose posting holds nothing behind it is still worth its amount on the bill;
// only the wares behind transfers are content.
TEST_F(TBillSpecTest, ATransferWithNothingBehindItKeepsItsAmount)
{
    const int transferWare = NewTransferWare();
    const int from = NewFolio(), to = NewFolio();
    TDbEngine engine(DatabaseFile);
    const auto session = engine.CreateSession();
    TSessionPostingStore store(*session);
    TPostingWriter writer(store, Accounts);
    TPosting posting = writer.Transfer(TransferRequest(from, transferWare, 80), to, QStringLiteral("Transfer from room 12"));
    writer.Write(posting);

    TTransactionFX::GetTransferSpec(Spec, to, -1, false, false);
    EXPECT_EQ(SpecRows(), (QStringList{QStringLiteral("%1:80/0/0/0").arg(ContentHead)}));
    Spec.EmptyDataSet();
    TTransactionFX::GetTransferSpec(Spec, to, -1, false, true);
    EXPECT_EQ(Spec.RecordCount(), 0);
}

// A packet part sold for more pieces than its head counts that often in the packet row.
TEST_F(TBillSpecTest, APacketPartOfSeveralPiecesCountsThemInThePacketRow)
{
    const int folio = NewFolio();
    const int link = Int(QStringLiteral("SELECT ISNULL(MAX(ProductWareLinkNumber), 0) + 1 FROM Transactions"));
    const auto pieces = [](int APieces) {
        return [APieces](TPosting& APosting) {
            for (TPostingLine& line : APosting.Lines)
                line.Pieces = APieces;
        };
    };
    Sale(folio, RoomWare, Currency(900), Currency(10), 1, link, 0, pieces(1));
    Sale(folio, FoodWare, Currency(100), Currency(25), 1, link, CasePacket, pieces(2));

    TTransactionFX::GetProductSpec(Spec, folio, -1);
    const Currency headVat = VatC(900, 10) + VatC(100, 25) * 2;
    EXPECT_EQ(SpecRows(), (QStringList{QStringLiteral("%1:1100/%2/%3/0").arg(ContentHead).arg(M(headVat), M(Currency(1100) - headVat)),
                                       QStringLiteral("%1:900/%2/%3/%4").arg(ContentProduct).arg(M(VatC(900, 10)), M(NetC(900, 10))).arg(CaseProduct),
                                       QStringLiteral("%1:100/%2/%3/%4").arg(ContentPart).arg(M(VatC(100, 25)), M(NetC(100, 25))).arg(CaseProduct)}));
    QList<int> counted;
    for (Spec.First(); !Spec.Eof(); Spec.Next())
        counted << Spec.FieldByName(QStringLiteral("Pcs"))->AsInteger();
    EXPECT_EQ(counted, (QList<int>{1, 1, 2}));
}

// A discount of 100 net at 25 % on the room revenue of a folio, and the VAT summary the
// bill printing keeps: only the split row of that percentage changes.
TEST_F(TBillSpecTest, ARoomDiscountIsTakenOutOfTheSplitRowOfItsVatRate)
{
    const int group = Int(QStringLiteral("SELECT MAX(WareGroupNumber) + 1 FROM WareGroups"));
    Execute(QStringLiteral("INSERT INTO WareGroups (WareGroupNumber, Text, Payment, SortNumber) VALUES (%1, 'Discounts', %2, 99)")
                .arg(group)
                .arg(int(TWareGroupType::wgtProvision)));
    const int discount = Int(QStringLiteral("SELECT MAX(WareNumber) + 1 FROM Ware"));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment) "
                           "SELECT %1, 'Room discount', %2, ResultAccountNumber, 10, 0, Arrangement, 0 FROM Ware WHERE WareNumber = %3")
                .arg(discount)
                .arg(group)
                .arg(RoomWare));
    const int folio = NewFolio();
    Sale(folio, RoomWare, Currency(1000), Currency(25), 1);
    Sale(folio, discount, Currency(-125), Currency(25), 1);

    TClientDataSet summary;
    summary.FieldDefs().Add(QStringLiteral("Split"), TFieldType::ftInteger);
    summary.FieldDefs().Add(QStringLiteral("VatValue"), TFieldType::ftCurrency);
    summary.FieldDefs().Add(QStringLiteral("VatResult"), TFieldType::ftFloat);
    summary.FieldDefs().Add(QStringLiteral("PriceExclVat"), TFieldType::ftFloat);
    summary.FieldDefs().Add(QStringLiteral("ResultPrice"), TFieldType::ftCurrency);
    summary.CreateDataSet();
    summary.AppendRecord({0, Currency(25), 50.0, 200.0, Currency(250)});
    summary.AppendRecord({1, Currency(10), 50.0, 200.0, Currency(250)});
    summary.AppendRecord({1, Currency(25), 50.0, 200.0, Currency(250)});
    // A folio below 1 changes nothing.
    TTransactionFX::GetProductDiscount(summary, 0, 0);
    TTransactionFX::GetProductDiscount(summary, folio, 0);
    QStringList rows;
    for (summary.First(); !summary.Eof(); summary.Next())
        rows << QStringLiteral("%1/%2: %3 %4 %5")
                    .arg(summary.FieldByName(QStringLiteral("Split"))->AsInteger())
                    .arg(M(summary.FieldByName(QStringLiteral("VatValue"))->AsCurrency()))
                    .arg(summary.FieldByName(QStringLiteral("VatResult"))->AsFloat())
                    .arg(summary.FieldByName(QStringLiteral("PriceExclVat"))->AsFloat())
                    .arg(M(summary.FieldByName(QStringLiteral("ResultPrice"))->AsCurrency()));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0/25: 50 200 250"), QStringLiteral("1/10: 50 200 250"), QStringLiteral("1/25: 75 300 375")}));
}

// Deleted sale lines after the folio's last valid receipt: a line deleted before it, a moved
// line and a deleted line still on a valid receipt do not count.
TEST_F(TBillSpecTest, TheLinesDeletedSinceTheLastReceiptAreCounted)
{
    const auto deleted = [](TPosting& APosting) { TPostingWriter::Delete(APosting); };
    const int clean = NewFolio();
    Print({Sale(clean, FoodWare, Currency(10), Currency(25), 2)});
    const int one = NewFolio(), three = NewFolio(), target = NewFolio();
    Sale(one, FoodWare, Currency(10), Currency(25), 3, 0, 0, deleted);
    const int receipt = Print({Sale(one, FoodWare, Currency(20), Currency(25), 3)});
    Execute(QStringLiteral("UPDATE Invoice SET CreatedDate = '%1' WHERE PkInvoice = %2")
                .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), IncDay(DateTimeFromQDate(TDemoFixture::DefaultToday()), -2)))
                .arg(receipt));
    Sale(one, FoodWare, Currency(30), Currency(25), 1, 0, 0, deleted);
    Sale(one, FoodWare, Currency(40), Currency(25), 1, 0, 0, [&](TPosting& APosting) { TPostingWriter::Move(APosting, target); });
    for (int i = 0; i < 3; ++i)
        Sale(three, FoodWare, Currency(10 + i), Currency(25), i, 0, 0, deleted);
    const TPosting onReceipt = Sale(three, FoodWare, Currency(50), Currency(25), 5, 0, 0, deleted);
    Print({onReceipt});
    Execute(QStringLiteral("UPDATE Invoice SET CreatedDate = '2000-01-01' WHERE PkInvoice = (SELECT MAX(PkInvoice) FROM Invoice)"));

    for (const auto& [folio, count] : {std::pair{clean, 0}, std::pair{one, 1}, std::pair{three, 3}, std::pair{0, 0}})
        EXPECT_EQ(TTransactionFX::CountDeletedAfterLastBillWrite(folio), count) << folio;
}

// The payment kinds of every demo receipt and of every demo folio, against plain SQL.
TEST_F(TBillSpecTest, ThePaymentKindsOfABillAreThoseOfItsShownActiveLines)
{
    const auto rowsOf = [](TTransactionFX& AFX) {
        QStringList rows;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            rows << AFX.Fields(0)->AsString() + QLatin1Char('/') + AFX.Fields(1)->AsString();
        rows.sort();
        return rows;
    };
    const auto plain = [this](const QString& AWhere) {
        const TDbResultSet rs = Query(QStringLiteral("SELECT DISTINCT T.Payment, T.WareNumber FROM Transactions T INNER JOIN Ware W ON W.WareNumber = "
                                                     "T.WareNumber WHERE (T.Payment > 0 OR W.Type = 4) AND T.ShowOnBillFlag = 1 AND T.MovedDeleted = 0 AND ")
                                      + AWhere);
        QStringList rows;
        for (int i = 0; i < rs.RowCount(); ++i)
            rows << rs.Value(i, 0).AsString() + QLatin1Char('/') + rs.Value(i, 1).AsString();
        rows.sort();
        return rows;
    };
    const TDbResultSet bills = Query(QStringLiteral("SELECT DISTINCT t.FolioNumber, x.FkInvoice FROM Transactions t INNER JOIN InvoiceTransactionXTab x "
                                                    "ON x.FkTransaction = t.TransactionNumber WHERE t.Payment > 0"));
    ASSERT_GT(bills.RowCount(), 0);
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectPaymentTypes();
    fx.PrepareStatement();
    for (int i = 0; i < bills.RowCount(); ++i) {
        const int folio = bills.Value(i, 0).AsInteger(), receipt = bills.Value(i, 1).AsInteger();
        for (const int key : {receipt, -1}) {
            fx.Close();
            fx.Properties->SetFolioNumber(folio);
            fx.SetAsInteger(QStringLiteral("PkInvoice"), key);
            fx.Open();
            const QString where = key > 0 ? QStringLiteral("T.TransactionNumber IN (SELECT FkTransaction FROM InvoiceTransactionXTab WHERE FkInvoice = %1)").arg(key)
                                          : QStringLiteral("T.FolioNumber = %1").arg(folio);
            const QStringList expected = plain(where + QStringLiteral(" AND T.FolioNumber = %1").arg(folio));
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(rowsOf(fx), expected) << folio << "/" << key;
        }
    }
}

// The lines after the folio's last discount line come for the discount; before it, none.
TEST_F(TBillSpecTest, OnlyTheLinesAfterTheLastDiscountAreOfferedForTheNextDiscount)
{
    const int group = Int(QStringLiteral("SELECT MAX(WareGroupNumber) + 1 FROM WareGroups"));
    Execute(QStringLiteral("INSERT INTO WareGroups (WareGroupNumber, Text, Payment, SortNumber) VALUES (%1, 'Discounts', %2, 99)")
                .arg(group)
                .arg(int(TWareGroupType::wgtProvision)));
    const int discount = Int(QStringLiteral("SELECT MAX(WareNumber) + 1 FROM Ware"));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment) "
                           "SELECT %1, 'Discount', %2, ResultAccountNumber, 10, 0, Arrangement, 0 FROM Ware WHERE WareNumber = %3")
                .arg(discount)
                .arg(group)
                .arg(FoodWare));
    const int folio = NewFolio();
    const auto shownOf = [](const TPosting& APosting) {
        for (const TPostingLine& line : APosting.Lines)
            if (line.ShowOnBillFlag)
                return QString::number(line.TransactionNumber);
        return QString();
    };
    Sale(folio, FoodWare, Currency(10), Currency(25), 2);
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectForChargeDiscountWare();
    fx.PrepareStatement();
    const auto offered = [&] {
        fx.Close();
        fx.Properties->SetFolioNumber(folio);
        fx.Open();
        QStringList numbers;
        for (fx.First(); !fx.Eof(); fx.Next())
            numbers << fx.FieldByName(QStringLiteral("TransactionNumber"))->AsString();
        return numbers;
    };
    const QString first = QString::number(Int(QStringLiteral("SELECT MIN(TransactionNumber) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1").arg(folio)));
    EXPECT_EQ(offered(), QStringList{first}) << "no discount yet: every line";
    Sale(folio, discount, Currency(-5), Currency(25), 1);
    const QString after1 = shownOf(Sale(folio, FoodWare, Currency(20), Currency(25), 1));
    const QString after2 = shownOf(Sale(folio, FoodWare, Currency(30), Currency(25), 0));
    Sale(folio, FoodWare, Currency(40), Currency(25), 0, 0, 0, [](TPosting& APosting) { TPostingWriter::Delete(APosting); });
    EXPECT_EQ(offered(), (QStringList{after1, after2}));
}

// The product links of a reservation guest's folios, once per folio and link.
TEST_F(TBillSpecTest, TheCityTaxContentIsTheProductLinksOfTheGuestsFolios)
{
    constexpr int reference = 9100001;
    const int link = Int(QStringLiteral("SELECT ISNULL(MAX(ProductWareLinkNumber), 0) + 1 FROM Transactions"));
    const auto guestFolio = [&](int AGuest) {
        const int folio = NewFolio();
        Execute(QStringLiteral("UPDATE Folios SET ReferenceNumber = %1, GuestNumber = %2 WHERE FolioNumber = %3").arg(reference).arg(AGuest).arg(folio));
        return folio;
    };
    const int first = guestFolio(1), second = guestFolio(1), other = guestFolio(2);
    Sale(first, RoomWare, Currency(900), Currency(10), 1, link);
    Sale(first, FoodWare, Currency(100), Currency(25), 1, link, CasePacket);
    Sale(first, FoodWare, Currency(10), Currency(25), 1);
    Sale(second, RoomWare, Currency(900), Currency(10), 1, link + 1);
    Sale(other, RoomWare, Currency(900), Currency(10), 1, link + 2);

    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectCityTaxContent();
    fx.PrepareStatement();
    fx.SetAsInteger(QStringLiteral("ReferenceNumber"), reference);
    fx.Properties->SetGuestNumber(1);
    fx.Open();
    QStringList rows;
    for (fx.First(); !fx.Eof(); fx.Next())
        rows << fx.Fields(0)->AsString() + QLatin1Char('/') + fx.Fields(1)->AsString();
    rows.sort();
    QStringList expected{QStringLiteral("%1/%2").arg(first).arg(link), QStringLiteral("%1/%2").arg(second).arg(link + 1)};
    expected.sort();
    EXPECT_EQ(rows, expected);
}

// A menu of two components sold on a folio: its revenue and VAT lines are the components'.
TEST_F(TBillSpecTest, TheMenuContentIsTheComponentsOfTheMenusPostedOnTheFolio)
{
    const int parking = Int(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = 'Parking, per day'"));
    const int menu = Int(QStringLiteral("SELECT MAX(WareNumber) + 1 FROM Ware"));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment) "
                           "SELECT %1, 'Menu', WareGroupNumber, ResultAccountNumber, 77, 0, Arrangement, 0 FROM Ware WHERE WareNumber = %2")
                .arg(menu)
                .arg(FoodWare));
    for (const int component : {FoodWare, parking})
        Execute(QStringLiteral("INSERT INTO MenuWareXtab (MenuNumber, WareNumber) VALUES (%1, %2)").arg(menu).arg(component));
    const int folio = NewFolio();
    // A menu that is deleted shows nothing.
    const auto components = [&](TPosting& APosting) {
        QList<TPostingLine> lines;
        for (TPostingLine line : APosting.Lines) {
            if (line.ShowOnBillFlag) {
                lines << line;
                continue;
            }
            for (const auto& [ware, gross] : {std::pair{FoodWare, 100.0}, std::pair{parking, 50.0}}) {
                line.WareNumber = ware;
                line.PriceOverwrite = line.AccountNumber == Accounts.Vat ? VatC(gross, 25) : NetC(gross, 25);
                lines << line;
            }
        }
        APosting.Lines = lines;
    };
    const TPosting sold = Sale(folio, menu, Currency(150), Currency(25), 1, 0, 0, components);
    Sale(folio, menu, Currency(150), Currency(25), 1, 0, 0, [&](TPosting& APosting) {
        components(APosting);
        TPostingWriter::Delete(APosting);
    });
    Sale(folio, FoodWare, Currency(10), Currency(25), 1);

    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectMenuContent();
    fx.PrepareStatement();
    fx.Properties->SetFolioNumber(folio);
    fx.Open();
    QStringList rows;
    for (fx.First(); !fx.Eof(); fx.Next())
        rows << QStringLiteral("%1/%2 %3 %4").arg(fx.FieldByName(QStringLiteral("No"))->AsString(), M(fx.FieldByName(QStringLiteral("Price"))->AsCurrency()),
                                               fx.FieldByName(QStringLiteral("GTN"))->AsString(), fx.FieldByName(QStringLiteral("Pcs"))->AsString());
    rows.sort();
    const QString gtn = QString::number(sold.GlobalTransactionNumber);
    QStringList expected{QStringLiteral("%1/100 %2 1").arg(Int(QStringLiteral("SELECT SortNumber FROM Ware WHERE WareNumber = %1").arg(FoodWare))).arg(gtn),
                         QStringLiteral("%1/50 %2 1").arg(Int(QStringLiteral("SELECT SortNumber FROM Ware WHERE WareNumber = %1").arg(parking))).arg(gtn)};
    expected.sort();
    EXPECT_EQ(rows, expected);
}

TEST_F(TBillSpecTest, TheBillsLinesArePickedByFolioAndReceipt)
{
    const int folio = NewFolio();
    const TPosting printed = Sale(folio, FoodWare, Currency(10), Currency(25), 1);
    const TPosting cancelled = Sale(folio, FoodWare, Currency(20), Currency(25), 1);
    Sale(folio, FoodWare, Currency(40), Currency(25), 0);
    const int receipt = Print({printed});
    const int cancelledReceipt = Print({cancelled}, true);
    // Another folio's line on the same receipt comes only with the receipt form.
    const int other = NewFolio();
    const int both = Print({Sale(other, FoodWare, Currency(80), Currency(25), 0), printed});

    // The folio's instance is made anew by a call for one receipt, and still serves the
    // folio's other bills after it.
    for (const QString& name : {TTransactionFX::SimpleSpecInstanceName, TTransactionFX::SimpleSpecReceiptInstanceName})
        Nexus().RemoveComponent(name);
    struct TCase {
        int Folio;
        int PkInvoice;
        double Sum;
    } cases[] = {{folio, receipt, 10}, {folio, -1, 70}, {folio, 0, 60}, {folio, cancelledReceipt, 20}, {0, both, 90}, {0, receipt, 10}};
    for (const TCase& c : cases) {
        Spec.EmptyDataSet();
        TTransactionFX::GetSimpleSpec(Spec, c.Folio, c.PkInvoice);
        double sum = 0;
        for (Spec.First(); !Spec.Eof(); Spec.Next())
            sum += Spec.FieldByName(QStringLiteral("Price"))->AsCurrency().ToDouble();
        EXPECT_DOUBLE_EQ(sum, c.Sum) << c.Folio << "/" << c.PkInvoice;
    }
}

// On every demo receipt the rows of the three itemisations but their heads (packet and
// transfer rows summing their parts) add up, pieces counted, to the receipt's shown sale and
// transfer lines, and their VAT to the VAT lines of those postings on that folio; the tax table
// gives the same per percentage, a transfer's wares at their own.
TEST_F(TBillSpecTest, EveryDemoReceiptsItemisationSumsToItsLinesAndTheirVat)
{
    const TDbResultSet receipts = Query(QStringLiteral("SELECT PkInvoice FROM Invoice WHERE PkInvoice IN (SELECT FkInvoice FROM InvoiceTransactionXTab)"));
    ASSERT_GT(receipts.RowCount(), 0);
    // The receipt's shown sale and transfer lines, as t.
    const QString billLines = QStringLiteral(
        "FROM Transactions t INNER JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber INNER JOIN Ware w ON "
        "w.WareNumber = t.WareNumber WHERE x.FkInvoice = %1 AND (t.Payment = 0 OR w.Type = 4) AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1");
    // The lines v of those postings on the same folio on VAT accounts, or for a transfer on
    // revenue and VAT accounts: what the bill's VAT and a transfer's wares are made of.
    const QString behind = QStringLiteral(
        "FROM Transactions v INNER JOIN Accounts a ON a.AccountNumber = v.AccountNumber WHERE v.MovedDeleted = 0 AND v.ShowOnBillFlag = 0 "
        "AND a.AccountType NOT IN (5, 6) AND EXISTS (SELECT 1 %1 AND t.GlobalTransactionNumber = v.GlobalTransactionNumber "
        "AND t.FolioNumber = v.FolioNumber AND %2)");
    const QString credit = QStringLiteral("v.Pieces * v.PriceOverwrite * CASE WHEN v.Debit = 1 THEN -1 ELSE 1 END");
    int transfers = 0;
    for (int i = 0; i < receipts.RowCount(); ++i) {
        const int receipt = receipts.Value(i, 0).AsInteger();
        const QString lines = billLines.arg(receipt);
        Spec.EmptyDataSet();
        // Only the wares of the transfers: the rows without a GTN that are there already go too.
        TTransactionFX::GetTransferSpec(Spec, 0, receipt, false, true);
        TTransactionFX::GetSimpleSpec(Spec, 0, receipt);
        TTransactionFX::GetProductSpec(Spec, 0, receipt);
        Currency total, vat;
        for (Spec.First(); !Spec.Eof(); Spec.Next())
            if (Spec.FieldByName(QStringLiteral("Content"))->AsInteger() != ContentHead) {
                const Currency pieces(Spec.FieldByName(QStringLiteral("Pcs"))->AsInteger());
                total += pieces * Spec.FieldByName(QStringLiteral("Price"))->AsCurrency();
                vat += pieces * Spec.FieldByName(QStringLiteral("PriceVat"))->AsCurrency();
            }
        transfers += Int(QStringLiteral("SELECT COUNT(*) ") + lines + QStringLiteral(" AND w.Type = 4"));
        EXPECT_EQ(total, Money(QStringLiteral("SELECT SUM(t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) ") + lines))
            << receipt;
        EXPECT_EQ(vat, Money(QStringLiteral("SELECT SUM(%1) ").arg(credit)
                             + behind.arg(lines, QStringLiteral("a.AccountType = %1").arg(int(TAccountType::atVAT)))))
            << receipt;

        // The receipt's tax table per percentage: a sale at its shown line's, a transfer's
        // wares at theirs.
        TTransactionFX tax(nullptr, TXState::GetDefaultState());
        tax.SelectTax(0, 0, receipt);
        tax.Open();
        QMap<double, QPair<Currency, Currency>> table;
        Currency tableTotal, tableVat;
        for (tax.First(); !tax.Eof(); tax.Next()) {
            table[tax.FieldByName(QStringLiteral("TaxPercent"))->AsCurrency().ToDouble()] = {tax.FieldByName(QStringLiteral("Price"))->AsCurrency(),
                                                                                          tax.FieldByName(QStringLiteral("Tax"))->AsCurrency()};
            tableTotal += tax.FieldByName(QStringLiteral("Price"))->AsCurrency();
            tableVat += tax.FieldByName(QStringLiteral("Tax"))->AsCurrency();
        }
        QMap<double, QPair<Currency, Currency>> plain;
        const TDbResultSet sales = Query(QStringLiteral("SELECT t.VATValue, t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END, "
                                                        "(SELECT SUM(%1) FROM Transactions v INNER JOIN Accounts a ON a.AccountNumber = v.AccountNumber "
                                                        "WHERE a.AccountType = %2 AND v.MovedDeleted = 0 AND v.GlobalTransactionNumber = t.GlobalTransactionNumber "
                                                        "AND v.FolioNumber = t.FolioNumber) ")
                                             .arg(credit)
                                             .arg(int(TAccountType::atVAT))
                                         + lines + QStringLiteral(" AND w.Type <> 4"));
        for (int r = 0; r < sales.RowCount(); ++r) {
            auto& sums = plain[sales.Value(r, 0).AsFloat()];
            sums.first += Currency(sales.Value(r, 1).AsFloat());
            sums.second += sales.Value(r, 2).IsNull() ? Currency() : Currency(sales.Value(r, 2).AsFloat());
        }
        const TDbResultSet wares = Query(QStringLiteral("SELECT v.VATValue, %1, a.AccountType ").arg(credit)
                                         + behind.arg(lines, QStringLiteral("w.Type = 4")));
        for (int r = 0; r < wares.RowCount(); ++r) {
            auto& sums = plain[wares.Value(r, 0).AsFloat()];
            sums.first += Currency(wares.Value(r, 1).AsFloat());
            if (wares.Value(r, 2).AsInteger() == int(TAccountType::atVAT))
                sums.second += Currency(wares.Value(r, 1).AsFloat());
        }
        EXPECT_EQ(table, plain) << receipt;
        EXPECT_EQ(tableTotal, total) << receipt;
        EXPECT_EQ(tableVat, vat) << receipt;
    }
    EXPECT_GT(transfers, 0) << "the demo's receipts hold transfers";
}

}   // namespace
