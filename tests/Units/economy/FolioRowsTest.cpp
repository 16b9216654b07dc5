// The folio window's row operations on the demo folio with the most lines, opened in the
// view's layout and in the folio windows' short names: look-ups of a line, the editing
// checks, the hidden columns, the moved-from text, the kitchen flag, the cached count, the
// charge shown before the database has it and the fiscal tests.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/economy/TransactionFX.h"
#include "Units/economy/TransactionTX.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/StringCL.h"

namespace {

constexpr int CaseReceipt = 990001;

QString TextOf(const Variant& AValue)
{
    return AValue.IsNull() ? QStringLiteral("null") : AValue.AsString();
}

class TFolioRowsTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        // The folio with the most lines on no receipt, payments among them.
        Folio = Int(QStringLiteral("SELECT TOP 1 FolioNumber FROM TFolioTransactionsView WHERE ShowOnBillFlag = 1 AND ISNULL(MovedDeleted, 0) = 0 "
                                   "AND FkInvoice = 0 GROUP BY FolioNumber HAVING SUM(CASE WHEN PaymentTypeNumber > 0 THEN 1 ELSE 0 END) > 0 "
                                   "ORDER BY COUNT(*) DESC, FolioNumber"));
        ASSERT_GT(Folio, 0);
    }
    void TearDown() override
    {
        CashPaymentTypes = {};
        TEconomyDemoTest::TearDown();
    }
    void OpenFolio(TTransactionFX& AFX) const
    {
        AFX.SelectFolioByFolioNumber(Folio, 0, false, false);
        AFX.Client()->Open();
        ASSERT_GE(AFX.Client()->RecordCount(), 2);
    }
    // The folio in a select of its own: the columns given, from the folio view.
    void OpenSelect(TTransactionFX& AFX, const QString& AColumns) const
    {
        AFX.SelectSQL().Add(&AFX, QStringLiteral("FolioRows"),
                            QStringLiteral("SELECT %1 FROM TFolioTransactionsView WHERE ShowOnBillFlag = 1 AND ISNULL(MovedDeleted, 0) = 0 "
                                           "AND FolioNumber = %2")
                                .arg(AColumns)
                                .arg(Folio));
        AFX.Client()->Open();
        ASSERT_GE(AFX.Client()->RecordCount(), 2);
    }

    int Folio = 0;
};

TEST_F(TFolioRowsTest, TheLineLookUpsGiveTheirColumnsInBothLayouts)
{
    TTransactionFX view(nullptr, TXState::GetDefaultState());
    OpenFolio(view);
    TTransactionFX shortNames(nullptr, TXState::GetDefaultState());
    OpenSelect(shortNames, QStringLiteral("TransactionNumber, PaymentTypeNumber AS PaymentType, HotelCustomerNumber, GlobalTransactionNumber AS MGTN, "
                                          "WareNumber, Pieces AS Pcs, TotalPrice AS Total, WaregroupPayment, Note"));
    TDataSet& rows = *view.Client();
    rows.Last();
    const int line = rows.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger();
    const auto value = [&](const char* AName) { return TextOf(rows.FieldByName(QString::fromLatin1(AName))->AsVariant()); };
    const QString payment = value("PaymentTypeNumber"), ware = value("WareNumber"), pieces = value("Pieces"), total = value("TotalPrice");
    const QString gtn = value("GlobalTransactionNumber"), hotel = value("HotelCustomerNumber"), group = value("WaregroupPayment");
    const QString note = value("Note");
    using TFind = std::optional<QList<Variant>> (TTransactionFX::*)(int, bool);
    struct TCase {
        const char* Name;
        TFind Find;
        bool NewFields;
        QStringList Expected;
    };
    const QList<TCase> cases{
        {"charge", &TTransactionFX::FindChargeData, false, {group, total}},
        {"charge", &TTransactionFX::FindChargeData, true, {group, total}},
        {"move", &TTransactionFX::FindMoveData, false, {payment, hotel}},
        {"move", &TTransactionFX::FindMoveData, true, {payment, hotel, gtn}},
        // Five values in both layouts: ware, pieces and total in the places 3 to 5.
        {"delete", &TTransactionFX::FindDeleteData, false, {payment, ware, ware, pieces, total}},
        {"delete", &TTransactionFX::FindDeleteData, true, {payment, gtn, ware, pieces, total}},
        {"bonus", &TTransactionFX::FindBonusPaymentData, false, {ware, payment, note, total}},
        {"bonus", &TTransactionFX::FindBonusPaymentData, true, {ware, payment, note, total}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, new fields %2").arg(QString::fromLatin1(c.Name)).arg(c.NewFields).toStdString());
        TTransactionFX& fx = c.NewFields ? shortNames : view;
        const std::optional<QList<Variant>> found = (fx.*c.Find)(line, c.NewFields);
        ASSERT_TRUE(found.has_value());
        QStringList values;
        for (const Variant& v : *found)
            values << TextOf(v);
        EXPECT_EQ(values, c.Expected);
        EXPECT_FALSE((fx.*c.Find)(-1, c.NewFields).has_value());
    }
}

TEST_F(TFolioRowsTest, ALineOnAReceiptIsNoLongerEditableAndTheReceiptIsFound)
{
    const int first = Int(QStringLiteral("SELECT MIN(TransactionNumber) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 "
                                         "AND FkInvoice = 0 AND ISNULL(MovedDeleted, 0) = 0")
                              .arg(Folio));
    const int other = Int(QStringLiteral("SELECT MAX(TransactionNumber) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 "
                                         "AND FkInvoice = 0 AND ISNULL(MovedDeleted, 0) = 0")
                              .arg(Folio));
    ASSERT_NE(first, other);
    Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, CreatedDate, FkCustomerHotel, FkDepartment, FkStaff, ReceiptNumber, ReceiptType) "
                           "VALUES (%1, 0, 1, 1, 1, %1, 1)")
                .arg(CaseReceipt));
    Insert(QStringLiteral("InvoiceTransactionXTab"), {{QStringLiteral("FkInvoice"), CaseReceipt}, {QStringLiteral("FkTransaction"), first}});
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    OpenFolio(fx);
    TDataSet& rows = *fx.Client();
    const int ware = Int(QStringLiteral("SELECT WareNumber FROM Transactions WHERE TransactionNumber = %1").arg(other));
    struct TCase {
        int Line;
        bool Editable;
    };
    for (const TCase& c : {TCase{first, false}, TCase{other, true}, TCase{-1, false}}) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(fx.IsEditable(c.Line), c.Editable);
        if (c.Line > 0)
            EXPECT_EQ(rows.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger(), c.Line);
    }
    EXPECT_TRUE(fx.FindReceipt(CaseReceipt));
    EXPECT_FALSE(fx.FindReceipt(CaseReceipt + 1));
    EXPECT_TRUE(fx.Exists(ware));
    EXPECT_FALSE(fx.Exists(-1));
    // The GTN from the rows and from the database.
    const int gtn = Int(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE TransactionNumber = %1").arg(other));
    EXPECT_EQ(fx.GetGTNByTransactionNumber(other), gtn);
    EXPECT_EQ(fx.GetGTNByTransactionNumber(-1), 0);
    EXPECT_EQ(TTransactionFX::GetGTNByTN(other), gtn);
    EXPECT_EQ(TTransactionFX::GetGTNByTN(first), Int(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE TransactionNumber = %1").arg(first)));
    EXPECT_EQ(TTransactionFX::GetGTNByTN(-1), 0);
    EXPECT_NE(Nexus().FindComponent(TTransactionFX::GtnInstanceName), nullptr);

    // Without a receipt column nothing counts as editable or as a receipt.
    TTransactionFX bare(nullptr, TXState::GetDefaultState());
    OpenSelect(bare, QStringLiteral("TransactionNumber, WareNumber"));
    EXPECT_FALSE(bare.IsEditable(other));
    EXPECT_FALSE(bare.FindReceipt(CaseReceipt));
}

TEST_F(TFolioRowsTest, TheFolioHidesItsTechnicalColumns)
{
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    OpenFolio(fx);
    fx.FormatFolio();
    TDataSet& rows = *fx.Client();
    for (const char* name : {"WareNumber", "FolioNumber", "Debit", "GlobalTransactionNumber", "TransactionNumber", "MovedDeleted",
                             "PaymentTypeNumber", "ProductWareLinkNumber", "MovedFolioNr", "HotelCustomerNumber", "WaregroupPayment"})
        EXPECT_FALSE(rows.FieldByName(QString::fromLatin1(name))->Visible()) << name;
    for (const char* name : {"TransText", "TotalPrice", "Pieces", "TransDate"})
        EXPECT_TRUE(rows.FieldByName(QString::fromLatin1(name))->Visible()) << name;
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("MovedFromText"))->Required());
}

TEST_F(TFolioRowsTest, TheMovedFromTextJoinsNameReferenceAndFolio)
{
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    OpenFolio(fx);
    struct TCase {
        int Address;
        int Reference, Guest, Folio;
        QString Expected;
    };
    TDataSet& rows = *fx.Client();
    for (const TCase& c : {TCase{0, 0, 0, 0, QString()}, TCase{0, 0, 0, 15, QStringLiteral("Folio 15")},
                           TCase{0, 1234, 2, 15, QStringLiteral("Folio 15")},
                           TCase{7, 1234, 2, 15, TString::FormatCompleteNumber(1234, 2) + QStringLiteral("-Ann Berg")},
                           TCase{7, 0, 0, 15, QStringLiteral("F 15-Ann Berg")}, TCase{7, 0, 0, 0, QStringLiteral("Ann Berg")}}) {
        SCOPED_TRACE(c.Expected.toStdString());
        rows.Edit();
        rows.FieldByName(QStringLiteral("MovedFolioAddressNumber"))->SetAsInteger(c.Address);
        rows.FieldByName(QStringLiteral("MovedFolioReferenceNumber"))->SetAsInteger(c.Reference);
        rows.FieldByName(QStringLiteral("MovedFolioGuestNumber"))->SetAsInteger(c.Guest);
        rows.FieldByName(QStringLiteral("MovedFolioNr"))->SetAsInteger(c.Folio);
        rows.FieldByName(QStringLiteral("MovedFolioAddressFirstName"))->SetAsString(QStringLiteral("Ann"));
        rows.FieldByName(QStringLiteral("MovedFolioAddressLastName"))->SetAsString(QStringLiteral("Berg"));
        rows.Post();
        EXPECT_EQ(fx.BuildMovedFromText(), c.Expected);
    }
    EXPECT_EQ(fx.FullName(QStringLiteral("L, F")), QStringLiteral("Berg, Ann"));
}

TEST_F(TFolioRowsTest, TheKitchenFlagOnceSetStaysAndIsNeverResetFromOutside)
{
    // Rows of (kitchen statement, changed): the flag read on each in turn.
    struct TCase {
        QList<std::pair<int, int>> Rows;
        QList<bool> Read;
    };
    for (const TCase& c : {TCase{{{1, 0}, {0, 0}, {2, 0}}, {false, true, true}}, TCase{{{1, 0}, {2, 1}, {3, 0}}, {false, true, true}},
                           TCase{{{0, 0}, {4, 0}}, {true, true}}, TCase{{{5, 0}, {6, 0}}, {false, false}}}) {
        QStringList selects;
        for (const auto& [statement, changed] : c.Rows)
            selects << QStringLiteral("SELECT %1 AS Line, %2 AS KitchenStatementNumber, CAST(%3 AS BIT) AS KitchenChanged")
                           .arg(selects.size())
                           .arg(statement)
                           .arg(changed);
        SCOPED_TRACE(selects.join(u' ').toStdString());
        TTransactionFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectSQL().Add(&fx, QStringLiteral("Kitchen"),
                           QStringLiteral("SELECT * FROM (%1) k ORDER BY Line").arg(selects.join(QStringLiteral(" UNION ALL "))));
        fx.Client()->Open();
        TDataSet& rows = *fx.Client();
        QList<bool> read;
        for (rows.First(); !rows.Eof(); rows.Next())
            read << fx.KitchenChanged();
        EXPECT_EQ(read, c.Read);
    }
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    try {
        fx.SetKitchenChanged(false);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TTransactionFX.SetKitcehnChanged: Not allowed to reset the KitchenChanged Flag from outside "));
    }
    fx.SetKitchenChanged(true);
    EXPECT_TRUE(fx.KitchenChanged());
}

TEST_F(TFolioRowsTest, TheCachedCountIsTheCountOfTheLastRead)
{
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    OpenFolio(fx);
    const int count = Int(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 AND ISNULL(MovedDeleted, 0) = 0")
                              .arg(Folio));
    EXPECT_EQ(fx.CashedRecordcount(), -1);
    EXPECT_EQ(fx.CashedRecordcount(), count);
    EXPECT_EQ(fx.CashedRecordcount(), count);
    fx.ClearCashedRecordCount();
    EXPECT_EQ(fx.CashedRecordcount(), -1);
    TTransactionFX closed(nullptr, TXState::GetDefaultState());
    EXPECT_EQ(closed.CashedRecordcount(), -1);
}

TEST_F(TFolioRowsTest, AnAppendedChargeIsSignedByKindPiecesAndDiscountAndNeverApplied)
{
    const int sale = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE ISNULL(Payment, 0) = 0"));
    TBaseQuery wares(nullptr, TXState::GetDefaultState());
    wares.SQL().SetText(QStringLiteral("SELECT w.*, g.Payment AS WaregroupPayment, g.SortNumber AS WareGroupSortNumber FROM Ware w "
                                       "INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE w.WareNumber = %1")
                            .arg(sale));
    wares.Open();
    const int lines = Int(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    struct TCase {
        TPaymentType Payment;
        int Pieces;
        double Price;
        bool Discount;
        bool OrderDesc;
        double Amount, Total;
    };
    for (const TCase& c : {TCase{TPaymentType::ptNotDefined, -2, 50, false, false, -50, -100}, TCase{TPaymentType::ptNotDefined, -2, 50, true, true, 50, 100},
                           TCase{TPaymentType::ptCash, 1, 300, false, false, -300, -300}, TCase{TPaymentType::ptCash, -1, 300, false, true, 300, 300},
                           TCase{TPaymentType::ptNotDefined, 3, 20, false, false, 20, 60}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, kind %3, discount %4").arg(c.Pieces).arg(c.Price).arg(int(c.Payment)).arg(c.Discount).toStdString());
        TTransactionFX fx(nullptr, TXState::GetDefaultState());
        OpenSelect(fx, QStringLiteral("TransactionNumber, Mark, TransPrinted, TransDate, Pieces, TransText, Note, Amount, TotalPrice, FolioNumber, "
                                      "GlobalTransactionNumber, PaymentTypeNumber, WareNumber, OriginalDate, ProductWareLinkNumber, "
                                      "CAST(0 AS BIT) AS IsProductTransaction, 0 AS CountryNumber, DepositfollowupNumber, FK_Department, "
                                      "WaregroupPayment, 0 AS WaregroupSortNumber, 0 AS WareSortNumber, WaregroupNumber AS WareGroupNumber, "
                                      "0.0 AS DiscountValue, CAST(0 AS BIT) AS PrintZeroPrice, HotelCustomerNumber, LastName, UserName, RealDate"));
        fx.SetOrderDesc(c.OrderDesc);
        TDataSet& rows = *fx.Client();
        const int before = rows.RecordCount();
        TCharge charge;
        charge.Payment = c.Payment;
        charge.Pieces = c.Pieces;
        charge.Price = Currency(c.Price);
        charge.WareNumber = sale;
        charge.FolioNumber = Folio;
        charge.TransNrShowOnBillOnAdd = 990001;
        charge.WareTextOverwrite = QStringLiteral("Shown at once");
        fx.AppendData(1, charge, QStringLiteral("Hotel"), QStringLiteral("user"), 1, wares, c.Discount, 0);
        EXPECT_EQ(rows.RecordCount(), before + 1);
        EXPECT_DOUBLE_EQ(rows.FieldByName(QStringLiteral("Amount"))->AsFloat(), c.Amount);
        EXPECT_DOUBLE_EQ(rows.FieldByName(QStringLiteral("TotalPrice"))->AsFloat(), c.Total);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TransText"))->AsString(), QStringLiteral("Shown at once"));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("LastName"))->AsString(), QStringLiteral("Hotel"));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ProductWareLinkNumber"))->AsInteger(), -1);
        // Newest first puts it at the top, else at the bottom.
        c.OrderDesc ? rows.First() : rows.Last();
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger(), 990001);
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions")), lines);
}

TEST_F(TFolioRowsTest, AFiscalPaymentIsFoundOnlyAmongTheKindsThatCount)
{
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    OpenSelect(fx, QStringLiteral("TransactionNumber, PaymentTypeNumber, FkInvoice"));
    TDataSet& rows = *fx.Client();
    const QString kinds = QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 AND ISNULL(MovedDeleted, 0) = 0 "
                                         "AND Payment = %2")
                              .arg(Folio);
    // A kind the folio holds and one it does not.
    const int held = Int(QStringLiteral("SELECT MAX(PaymentTypeNumber) FROM TFolioTransactionsView WHERE FolioNumber = %1 AND ShowOnBillFlag = 1 "
                                        "AND ISNULL(MovedDeleted, 0) = 0 AND FkInvoice = 0")
                             .arg(Folio));
    ASSERT_GT(held, 0);
    TPaymentType missing = TPaymentType::ptBonus;
    while (Int(kinds.arg(int(missing))) > 0)
        missing = TPaymentType(int(missing) - 1);
    // The first row of the held kind, in the rows' order.
    int matchLine = 0;
    for (rows.First(); !rows.Eof() && matchLine == 0; rows.Next())
        if (rows.FieldByName(QStringLiteral("PaymentTypeNumber"))->AsInteger() == held && rows.FieldByName(QStringLiteral("FkInvoice"))->AsInteger() == 0)
            matchLine = rows.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger();
    rows.First();
    const int firstLine = rows.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger();
    const bool firstMatches = firstLine == matchLine;
    struct TCase {
        TSetOfPaymentTypes Kinds;
        bool Enabled;
        int Receipt;
        bool KeepStateless;
        bool Expected;
        bool StaysOnFirst;
    };
    const TPaymentType kind = TPaymentType(held);
    for (const TCase& c : {TCase{{}, true, 0, true, false, true}, TCase{{kind}, false, 0, true, false, true},
                           TCase{{missing}, true, 0, true, false, true}, TCase{{kind}, true, CaseReceipt, true, false, true},
                           TCase{{kind}, true, 0, true, true, true}, TCase{{kind}, true, 0, false, true, firstMatches}}) {
        SCOPED_TRACE(QStringLiteral("kinds %1, enabled %2, receipt %3, stateless %4").arg(c.Kinds.IsEmpty() ? 0 : 1).arg(c.Enabled).arg(c.Receipt).arg(c.KeepStateless).toStdString());
        CashPaymentTypes = c.Kinds;
        rows.First();
        EXPECT_EQ(TTransactionFX::AnyFiscalPayment(rows, c.Enabled, c.Receipt, c.KeepStateless), c.Expected);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger(), c.StaysOnFirst ? firstLine : matchLine);
        EXPECT_EQ(TTransactionFX::IsFiscalPayment(kind, c.Enabled), c.Enabled && c.Kinds.Contains(kind));
    }
}

}   // namespace
