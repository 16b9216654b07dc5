// The VAT itemisation of a bill's transfer lines: each transfer with the wares of the
// posting behind it, read in one batch over a temporary table.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/TransactionItemisationSupport.h"

using namespace TransactionSpec;

namespace {

// The columns every cursor row carries into #TransferSpec, with their variables.
const QStringList TransferColumns{QStringLiteral("DateStamp"),   QStringLiteral("Pieces"),     QStringLiteral("Price"),
                                  QStringLiteral("VatValue"),    QStringLiteral("TextOverwrite"), QStringLiteral("Note"),
                                  QStringLiteral("GTN"),         QStringLiteral("WareNumber"), QStringLiteral("Transactionnumber"),
                                  QStringLiteral("ShowOnBillFlag"), QStringLiteral("WareName"), QStringLiteral("AccountType"),
                                  QStringLiteral("Balance"),     QStringLiteral("Grp"),        QStringLiteral("No")};

QString TransferVariables()
{
    QStringList vars;
    for (const QString& column : TransferColumns)
        vars << QLatin1Char('@') + column;
    return vars.join(QStringLiteral(", "));
}

// The columns of a cursor over lines of alias AT with ware AW, group AG and account AA.
void AddTransferCursorColumns(TStringListFX& ASQL, const QString& AT, const QString& AW, const QString& AG, const QString& AA, const QString& ANote)
{
    ASQL.Add(QStringLiteral("SELECT DISTINCT CONVERT(DateTime, CONVERT(NVARCHAR, %1.DateStamp, 112)) AS DateStamp").arg(AT));
    ASQL.Add(QStringLiteral(", %1.Pieces AS Pieces, (%1.PriceOverwrite * (CASE %1.Debit WHEN 0 THEN 1 ELSE -1 END)) AS Price").arg(AT));
    ASQL.Add(QStringLiteral(", %1.VatValue, %1.TextOverwrite").arg(AT));
    ASQL.Add(QStringLiteral(", ") + ANote + QStringLiteral(" AS Note"));
    ASQL.Add(QStringLiteral(", %1.GlobalTransactionnumber as GTN").arg(AT));
    ASQL.Add(QStringLiteral(", %1.WareNumber, %1.TransactionNumber, %1.ShowOnBillFlag").arg(AT));
    ASQL.Add(QStringLiteral(", %1.WareName, %2.AccountType, %2.Balance").arg(AW, AA));
    ASQL.Add(QStringLiteral(", %1.SortNumber AS Grp").arg(AG));
    ASQL.Add(QStringLiteral(", %1.SortNumber AS No").arg(AW));
}

// Runs the open cursor #TransCur into #TransferSpec and frees it.
void AddTransferCursorLoop(TStringListFX& ASQL)
{
    const QString vars = TransferVariables();
    ASQL.Add(QStringLiteral("OPEN #TransCur"));
    ASQL.Add(QStringLiteral("FETCH NEXT FROM #TransCur INTO ") + vars);
    ASQL.Add(QStringLiteral("WHILE @@FETCH_STATUS = 0 -- safe"));
    ASQL.Add(QStringLiteral("BEGIN"));
    ASQL.Add(QStringLiteral("  INSERT INTO #TransferSpec VALUES (") + vars + QStringLiteral(")"));
    ASQL.Add(QStringLiteral("  FETCH NEXT FROM #TransCur INTO ") + vars);
    ASQL.Add(QStringLiteral("END"));
    ASQL.Add(QStringLiteral("CLOSE #TransCur"));
    ASQL.Add(QStringLiteral("DEALLOCATE #TransCur"));
}

}   // namespace

const QString TTransactionFX::TransferSpecInstanceName = QStringLiteral("TTransactionFX_TransferSpec");
const QString TTransactionFX::TransferSpecReceiptInstanceName = QStringLiteral("TTransactionFX_TransferSpecReceipt");

void TTransactionFX::SelectForBillSpecTranfer(bool LReceiptSql)
{
    PrepareBillSpecAttributes();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    AddDeclares(sql, this, QStringLiteral("SelectForBillSpecTransfer"));
    sql.Add(QStringLiteral("CREATE TABLE #TransferSpec("));
    sql.Add(QStringLiteral("  DateStamp Datetime not null, Pieces Integer not null, Price Money null, VatValue Money null,"));
    sql.Add(QStringLiteral("  TextOverwrite NVarchar(250), Note NVarchar(250), GTN int not null, WareNumber int not null,"));
    sql.Add(QStringLiteral("  Transactionnumber int not null, ShowOnBillFlag bit null, WareName NVarchar(250), AccountType int not null,"));
    sql.Add(QStringLiteral("  Balance int not null, Grp int not null, No int not null)"));
    sql.Add(QStringLiteral("DECLARE @DateStamp DATETIME, @Pieces INT, @Price MONEY, @VatValue MONEY, @TextOverwrite NVARCHAR(250), "
                           "@Note NVARCHAR(250), @GTN INT, @WareNumber INT, @Transactionnumber INT, @ShowOnBillFlag BIT, "
                           "@WareName NVARCHAR(250), @AccountType INT, @Balance INT, @Grp INT, @No INT"));
    // The transfer lines of the bill; their note is that of the line they came from.
    sql.Add(QStringLiteral("DECLARE #TransCur CURSOR LOCAL FAST_FORWARD READ_ONLY FOR"));
    AddTransferCursorColumns(sql, QStringLiteral("TR"), QStringLiteral("WR"), QStringLiteral("WG"), QStringLiteral("A"),
                             QStringLiteral("(SELECT TOP 1 ISNULL(SI.Note, SF.Note) FROM dbo.TransactionTransactionXtab TTX WITH (NOLOCK) "
                                            "INNER JOIN dbo.Transactions ST WITH (NOLOCK) ON ST.TransactionNumber = TTX.FK_TransactionNumber1 "
                                            "LEFT JOIN dbo.InvoiceTransactionXtab SITX WITH (NOLOCK) ON SITX.FkTransaction = ST.TransactionNumber "
                                            "LEFT JOIN dbo.Invoice SI WITH (NOLOCK) ON SI.PkInvoice = SITX.FkInvoice "
                                            "LEFT JOIN dbo.Folios SF WITH (NOLOCK) ON SF.FolioNumber = ST.FolioNumber "
                                            "WHERE TTX.FK_TransactionNumber2 = TR.TransactionNumber"
                                            "  ORDER BY PkInvoice DESC)"));
    sql.Add(QStringLiteral("FROM dbo.Transactions TR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware WR ON WR.WareNumber = TR.WareNumber AND WR.Type = 4"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups WG ON WG.WareGroupNumber = WR.WareGroupNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Accounts A ON A.AccountNumber = TR.AccountNumber"));
    AddBillLineFilter(sql, LReceiptSql);
    sql.Add(QStringLiteral("  AND TR.MovedDeleted = 0 AND TR.ShowOnBillFlag = 1"));
    AddTransferCursorLoop(sql);
    // The other lines of those postings: the wares behind the transfers.
    sql.Add(QStringLiteral("DECLARE #TransCur CURSOR LOCAL FAST_FORWARD READ_ONLY FOR"));
    AddTransferCursorColumns(sql, QStringLiteral("DTR"), QStringLiteral("DWR"), QStringLiteral("DWG"), QStringLiteral("DA"), QStringLiteral("DTR.Note"));
    sql.Add(QStringLiteral("FROM dbo.Transactions DTR WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Ware DWR ON DWR.WareNumber = DTR.WareNumber AND DWR.Type <> 4"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.WareGroups DWG ON DWG.WareGroupNumber = DWR.WareGroupNumber"));
    sql.Add(QStringLiteral("  INNER JOIN dbo.Accounts DA ON DA.AccountNumber = DTR.AccountNumber"));
    if (LReceiptSql) {
        sql.Add(QStringLiteral("WHERE DTR.GlobalTransactionNumber IN (SELECT TS.GTN FROM #TransferSpec TS WITH (NOLOCK))"));
        // A transfer's wares are on both folios, leaving one and arriving on the other: only
        // those on the folio of the receipt's transfer line, or they cancel out.
        sql.Add(QStringLiteral("  AND DTR.FolioNumber IN (SELECT ST.FolioNumber FROM dbo.Transactions ST WITH (NOLOCK) "
                               "INNER JOIN #TransferSpec TS WITH (NOLOCK) ON TS.Transactionnumber = ST.TransactionNumber "
                               "WHERE ST.GlobalTransactionNumber = DTR.GlobalTransactionNumber)"));
    } else {
        sql.Add(QStringLiteral("WHERE (@FolioNumber IS NULL or DTR.Folionumber = @FolioNumber) AND DTR.GlobalTransactionNumber IN "
                               "(SELECT TS.GTN FROM #TransferSpec TS WITH (NOLOCK))"));
    }
    AddTransferCursorLoop(sql);
    sql.Add(QStringLiteral("SELECT * FROM #TransferSpec"));
    sql.Add(QStringLiteral("ORDER BY GTN, ShowOnBillFlag DESC, Transactionnumber"));
    sql.Add(QStringLiteral("DROP TABLE #TransferSpec"));
    sql.EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
}

void TTransactionFX::DecorateTransferSpec(TClientDataSet& VatSpecCD, bool AddAnnexInfo, bool ContentOnly)
{
    TransactionSpec::DecorateTransferRows(*Client(), VatSpecCD, AddAnnexInfo, ContentOnly);
}

void TransactionSpec::DecorateTransferRows(TDataSet& rows, TClientDataSet& VatSpecCD, bool AddAnnexInfo, bool ContentOnly)
{
    int headRecNo = 0;
    Currency headVat, headXVat, wareVat, wareXVat;
    Currency percent(-1);
    int ware = 0;
    QString note;
    // The last itemisation row takes the current ware's sums, which count for the head.
    const auto completeWare = [&] {
        VatSpecCD.Last();
        VatSpecCD.Edit();
        SetIf(VatSpecCD, QStringLiteral("PriceXVat"), Variant(wareXVat));
        SetIf(VatSpecCD, QStringLiteral("PriceVat"), Variant(wareVat));
        SetIf(VatSpecCD, QStringLiteral("Price"), Variant(wareXVat + wareVat));
        SetIf(VatSpecCD, QStringLiteral("VatPercent"), Variant(percent));
        VatSpecCD.Post();
        headVat += wareVat;
        headXVat += wareXVat;
    };
    const auto appendRow = [&](TSpecContent AContent, bool AWithGtn) {
        VatSpecCD.Append();
        SetIf(VatSpecCD, QStringLiteral("Grp"), Variant(IntOf(rows, QStringLiteral("Grp"))));
        SetIf(VatSpecCD, QStringLiteral("No"), Variant(IntOf(rows, QStringLiteral("No"))));
        if (AWithGtn)
            SetIf(VatSpecCD, QStringLiteral("GTN"), Variant(IntOf(rows, QStringLiteral("GTN"))));
        SetIf(VatSpecCD, QStringLiteral("Date"), Variant(rows.FieldByName(QStringLiteral("DateStamp"))->AsDateTime()));
        SetIf(VatSpecCD, QStringLiteral("Pcs"), Variant(IntOf(rows, QStringLiteral("Pieces"))));
        SetIf(VatSpecCD, QStringLiteral("Text"), Variant(AsVariantText(rows.FieldByName(QStringLiteral("TextOverwrite")))));
        if (AddAnnexInfo)
            SetIf(VatSpecCD, QStringLiteral("Note"), Variant(note));
        SetIf(VatSpecCD, QStringLiteral("Content"), Variant(int(AContent)));
    };
    for (rows.First(); !rows.Eof();) {
        const bool transferLine = IntOf(rows, QStringLiteral("ShowOnBillFlag")) != 0;
        if (transferLine) {
            if (AddAnnexInfo)
                note = AsVariantText(rows.FieldByName(QStringLiteral("Note")));
            appendRow(TSpecContent::Head, false);
            SetIf(VatSpecCD, QStringLiteral("Price"), Variant(-MoneyOf(rows, QStringLiteral("Price"))));
            VatSpecCD.Post();
            headRecNo = VatSpecCD.RecNo();
            headVat = headXVat = wareVat = wareXVat = Currency();
            percent = Currency(-1);
            ware = 0;
        } else {
            const int rowWare = IntOf(rows, QStringLiteral("WareNumber"));
            if (rowWare != ware) {
                if (ware != 0)
                    completeWare();
                appendRow(TSpecContent::Part, true);
                VatSpecCD.Post();
                ware = rowWare;
                wareVat = wareXVat = Currency();
            }
            const Currency price = MoneyOf(rows, QStringLiteral("Price"));
            if (IntOf(rows, QStringLiteral("AccountType")) == int(TAccountType::atVAT)) {
                wareVat += price;
            } else {
                wareXVat += price;
                const Currency vat = MoneyOf(rows, QStringLiteral("VatValue"));
                if (percent == Currency(-1))
                    percent = vat;
                else if (percent != Currency() && vat != percent)
                    percent = Currency();   // mixed percentages
            }
        }
        rows.Next();
        const bool nextIsWareLine = !rows.Eof() && IntOf(rows, QStringLiteral("ShowOnBillFlag")) == 0;
        if (nextIsWareLine)
            continue;
        // The transfer is complete: its last ware and then its head get their sums. A transfer
        // with nothing behind it keeps its own amount.
        if (ware != 0) {
            completeWare();
            if (headRecNo != 0) {
                VatSpecCD.SetRecNo(headRecNo);
                VatSpecCD.Edit();
                SetIf(VatSpecCD, QStringLiteral("PriceVat"), Variant(headVat));
                SetIf(VatSpecCD, QStringLiteral("PriceXVat"), Variant(headXVat));
                SetIf(VatSpecCD, QStringLiteral("VatPercent"), Variant(percent));
                SetIf(VatSpecCD, QStringLiteral("Price"), Variant(headVat + headXVat));
                VatSpecCD.Post();
            }
        }
        headRecNo = 0;
        ware = 0;
        VatSpecCD.Last();
    }
    if (ContentOnly) {
        TField* gtn = VatSpecCD.FindField(QStringLiteral("GTN"));
        for (VatSpecCD.First(); !VatSpecCD.Eof();)
            if (!gtn || gtn->IsNull() || gtn->AsInteger() == 0)
                VatSpecCD.Delete();
            else
                VatSpecCD.Next();
    }
}

void TTransactionFX::GetTransferSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice, bool AddAnnexInfo, bool ContentOnly)
{
    const QString* name = SpecName(AFolio, PkInvoice, TransferSpecInstanceName, TransferSpecReceiptInstanceName);
    if (!name)
        return;
    TTransactionFX& fx = SpecInstance(*name, [&](TTransactionFX& AFX) { AFX.SelectForBillSpecTranfer(PkInvoice > 0 && AFolio < 1); });
    OpenSpec(fx, AFolio, PkInvoice);
    fx.DecorateTransferSpec(VatSpecCD, AddAnnexInfo, ContentOnly);
}
