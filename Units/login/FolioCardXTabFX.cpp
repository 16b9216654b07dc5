#include "Units/login/FolioCardXTabFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/FolioCardCL.h"
#include "Units/schema/VelkadoFX.h"

namespace {

const QString FolioAlias = QStringLiteral("F");
// The statement is one text of lines each ended by a carriage return.
const QChar LineEnd = QLatin1Char('\r');

}   // namespace

TFolioCardXTabFX::TFolioCardXTabFX(TObject* AOwner, TDbState* AState) : TBaseCardXTabFX(AOwner, AState)
{
    SetTableDef(VelkadoDef->FolioCardXTab());
    Properties()->ChangePrimaryKeyNames(VelkadoDef->FolioCardXTab()->FolioNumber(), VelkadoDef->FolioCardXTab()->FK_Card());
}

bool TFolioCardXTabFX::ClearCardSQL(bool AOnlyActive)
{
    TBaseCardXTabFX::ClearCardSQL(AOnlyActive);
    const QString hint = GetTableHintSQL();
    const QStringList lines{QStringLiteral("/*") + ClassName() + QStringLiteral(".OpenByPrimaryKey*/ "),
                            QStringLiteral("SELECT FCX.*, /*F.CreditMax,*/ F.OpenFolio, Card.CardString, CT.Type "),
                            QStringLiteral("FROM Folios F ") + hint,
                            QStringLiteral("INNER JOIN FolioCardXTab FCX ") + hint,
                            QStringLiteral("  ON F.FolioNumber=FCX.FolioNumber AND "),
                            QStringLiteral("     FCX.LogNumberDelete IS NULL "),
                            QStringLiteral("INNER JOIN Card WITH (NOLOCK) "),
                            QStringLiteral("  ON FCX.FK_Card=PK_Card "),
                            QStringLiteral("INNER JOIN CardTypeXTab CTX WITH (NOLOCK) "),
                            QStringLiteral("  ON PK_Card=CTX.FK_Card "),
                            QStringLiteral("INNER JOIN CardType CT WITH (NOLOCK) "),
                            QStringLiteral("  ON CTX.FK_CardType=PK_CardType AND "),
                            QStringLiteral("     CT.Enabled = 1")};
    QString text;
    for (const QString& line : lines)
        text += line + LineEnd;
    SelectSQL().Add(text);
    if (AOnlyActive)
        WhereSQL().Add(QStringLiteral("AND F.OpenFolio = 1"));
    if (FInvoiceMode)
        WhereSQL().Add(QStringLiteral(" AND IsNULL(F.ReferenceNumber, 0) = 0 and F.ReservationAddressNumber > 0"));
    return true;
}

void TFolioCardXTabFX::OpenByPrimaryKey(TDataSet& AClientDataset)
{
    if (AClientDataset.IsEmpty())
        return;
    OpenOwners(OwnersOfRows(AClientDataset), FolioAlias);
}

void TFolioCardXTabFX::OpenByPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys)
{
    OpenOwners(APrimaryKeys, FolioAlias);
}

bool TFolioCardXTabFX::FolioCardExists(int AFolioNumber, int& FK_Card)
{
    return TFolioCardCL::FolioCard(AFolioNumber, false, FK_Card);
}

bool TFolioCardXTabFX::FolioCardExistsIncludeDeleted(int AFolioNumber, int& FK_Card)
{
    return TFolioCardCL::FolioCard(AFolioNumber, true, FK_Card);
}

void TFolioCardXTabFX::OpenLink(int AFolioNumber, int FK_Card)
{
    Properties()->SetPrimaryKey(TPrimaryKey::pkFirst, AFolioNumber);
    Properties()->SetFK_Card(FK_Card);
    Client()->Open();
}

bool TFolioCardXTabFX::LocateInForce()
{
    for (Client()->First(); !Client()->Eof(); Client()->Next())
        if (Properties()->InForce())
            return true;
    return false;
}

void TFolioCardXTabFX::FolioCardAdd(TDbState* AState, int AFolioNumber, int FK_Card, int LogNumberAdd)
{
    int first = 0;
    if (TFolioCardCL::FolioCard(AFolioNumber, true, first, AState) && first == FK_Card) {
        TFolioCardXTabFX fx(nullptr, AState);
        fx.OpenLink(AFolioNumber, FK_Card);
        if (fx.Client()->IsEmpty())
            return;
        fx.Client()->Edit();
        fx.Properties()->ClearLogNumberDelete();
        fx.Properties()->SetLogNumberCreate(LogNumberAdd);
        fx.Client()->Post();
        fx.Client()->ApplyUpdates();
        return;
    }
    TFolioCardXTabFX insert(nullptr, AState);
    insert.Insert();
    insert.Properties()->SetPrimaryKey(TPrimaryKey::pkFirst, AFolioNumber);
    insert.Properties()->SetFK_Card(FK_Card);
    insert.Properties()->SetLogNumberCreate(LogNumberAdd);
    insert.ExecSQL(false, true);
}

void TFolioCardXTabFX::FolioCardDelete(TDbState* AState, int AFolioNumber, int FK_Card, int LogNumberDelete)
{
    TFolioCardXTabFX fx(nullptr, AState);
    fx.OpenLink(AFolioNumber, FK_Card);
    if (!fx.LocateInForce())
        return;
    fx.Client()->Edit();
    fx.Properties()->SetLogNumberDelete(LogNumberDelete);
    fx.Client()->Post();
    fx.Client()->ApplyUpdates();
}
