// The operations of TFolioFX on its open list: finding, locking, the split list, closing
// and checkout, project codes and the folio kind's document.
#include "Units/economy/FolioFX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/Variant.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/FolioCardCL.h"

namespace {

const QString FolioNumberField = QStringLiteral("FolioNumber");
const QString FkFolioField = QStringLiteral("FkFolio");
const QString OpenFolioField = QStringLiteral("OpenFolio");
const QString FkProjectCodeField = QStringLiteral("FkProjectCode");
const QString SplitCountField = QStringLiteral("SplitCount");
const QString AddressTypeField = QStringLiteral("AddressType");
const QString GuestNumberField = QStringLiteral("GuestNumber");
// The split select's switch between every folio and the open ones.
const QString OpenParamField = QStringLiteral("Open");

int IntegerOf(const TDataSet& ARows, const QString& AFieldName)
{
    const TField* field = ARows.FindField(AFieldName);
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

bool OpenOf(const TDataSet& ARows)
{
    const TField* field = ARows.FindField(OpenFolioField);
    return field && !field->IsNull() && field->AsBoolean();
}

// Walks every row of a list and puts the cursor back where it stood. The walk does not
// refresh the split list: a folio list only passes over its rows.
void ForEachRow(TDataSet& ARows, const std::function<bool(TDataSet&)>& AVisit)
{
    const TBookmark at = ARows.GetBookmark();
    ARows.DisableControls();
    try {
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            if (!AVisit(ARows))
                break;
    } catch (...) {
        ARows.GotoBookmark(at);
        ARows.EnableControls();
        throw;
    }
    ARows.GotoBookmark(at);
    ARows.EnableControls();
}

// Whether the split list is open and shows the folio or a split of it.
bool ShowsFolio(TFolioSplitFX& ASplit, int AFolioNumber)
{
    if (!ASplit.Active())
        return false;
    TDataSet& rows = *ASplit.ActiveDataset();
    return !rows.Lookup(FolioNumberField, AFolioNumber, FolioNumberField).IsNull()
           || !rows.Lookup(FkFolioField, AFolioNumber, FolioNumberField).IsNull();
}

}   // namespace

TDataSet& TFolioFX::Rows() const
{
    return *const_cast<TFolioFX*>(this)->ActiveDataset();
}

int TFolioFX::IntegerOr0(const QString& AFieldName) const
{
    return Active() ? IntegerOf(Rows(), AFieldName) : 0;
}

TBasicClient* TFolioFX::CreateClient()
{
    return new TClientFolio(this);
}

TFolioSplitFX& TFolioFX::Split()
{
    if (!FSplit)
        FSplit = std::make_unique<TFolioSplitFX>(nullptr, State());
    return *FSplit;
}

void TFolioFX::SetState(TDbState* Value)
{
    TBaseFoliosFX::SetState(Value);
    if (FSplit && !dynamic_cast<TFolioSplitFX*>(this))
        FSplit->SetState(Value);
}

int TFolioFX::FolioId()
{
    if (FSplit && FSplit->Active() && !FSplit->Rows().IsEmpty())
        return FSplit->Properties->FolioNumber();
    return Properties->FolioNumber();
}

bool TFolioFX::IsOpen()
{
    if (FSplit && FSplit->Active() && !FSplit->Rows().IsEmpty())
        return OpenOf(FSplit->Rows());
    return Active() && OpenOf(Rows());
}

bool TFolioFX::Find(int AFolioNumber)
{
    if (!Active())
        return false;
    if (Rows().Locate(FolioNumberField, AFolioNumber))
        return true;
    return FSplit && FSplit->Active() && FSplit->Rows().Locate(FolioNumberField, AFolioNumber);
}

bool TFolioFX::Find(TAddressType AddressType, int GuestNumber)
{
    if (!Active() || !Rows().FindField(AddressTypeField))
        return false;
    if (GuestNumber >= 0)
        return Rows().Locate(AddressTypeField + QLatin1Char(';') + GuestNumberField, QList<Variant>{int(AddressType), GuestNumber});
    return Rows().Locate(AddressTypeField, int(AddressType));
}

bool TFolioFX::FindIntInField(const QString& AFieldName, int AValue)
{
    return Active() && Rows().FindField(AFieldName) && Rows().Locate(AFieldName, AValue);
}

bool TFolioFX::Lookup(int AFolioNumber)
{
    if (!Active())
        return false;
    if (!Rows().Lookup(FolioNumberField, AFolioNumber, FolioNumberField).IsNull())
        return true;
    return FSplit && FSplit->Active() && !FSplit->Rows().Lookup(FolioNumberField, AFolioNumber, FolioNumberField).IsNull();
}

int TFolioFX::LookupFolioOpen(int AFolioNumber)
{
    if (!Active())
        return 0;
    int result = 0;
    ForEachRow(Rows(), [&](TDataSet& ARows) {
        if (AFolioNumber >= 1 && IntegerOf(ARows, FolioNumberField) != AFolioNumber)
            return true;
        if (OpenOf(ARows))
            result = IntegerOf(ARows, FolioNumberField);
        // The folio asked for answers at once, open or not.
        return result == 0 && AFolioNumber < 1;
    });
    return result;
}

bool TFolioFX::Lock(int AFolioNumber)
{
    Close();
    Properties->SetFolioNumber(AFolioNumber);
    if (!State()->InTransaction())
        TXState::StartTransaction(State(), ClassName() + QStringLiteral(".Lock"));
    // A lock on a folio that is not there holds nothing.
    return Open(TSQLTableHintSet{TSQLTableHint::sthRowLock}) && !IsEmpty();
}

void TFolioFX::CloseSplit()
{
    if (!FSplit)
        return;
    TFolioSplitFX& split = *FSplit;
    if (split.HasClient() && split.Client()->Active()) {
        // What the list closed or changed is written before it lets go of its rows.
        if (split.Client()->UpdatesPending())
            split.Client()->ApplyUpdates(-1);
        split.Client()->Close();
    }
    split.Close();
}

void TFolioFX::RefreshSplit(int AFolio, bool AOpenOnly)
{
    TFolioSplitFX& split = Split();
    const int at = split.Active() && !split.Rows().IsEmpty() ? split.Properties->FolioNumber() : 0;
    CloseSplit();
    if (split.TableDef()->Exist(OpenParamField) < 0) {
        split.TableDef()->Add(*split.TableDef()->GetItem(FolioNumberField), OpenParamField);
        TStringListFX& sql = split.SelectSQL();
        sql.BeginUpdate();
        sql.Add(&split, QStringLiteral("SelectSplit"), QStringLiteral("DECLARE @FolioNumber INT, @Open INT"));
        sql.Add(QStringLiteral("SET @FolioNumber = :FolioNumber SET @Open = :Open"));
        sql.Add(QStringLiteral("SELECT FolioNumber, FkFolio, OpenFolio"));
        sql.Add(QStringLiteral("FROM Folios WITH (NOLOCK)"));
        sql.Add(QStringLiteral("WHERE FolioNumber=@FolioNumber OR FkFolio=@FolioNumber"));
        sql.Add(QStringLiteral("AND (ISNULL(@Open, 0) = 0 OR OpenFolio = @Open)"));
        sql.EndUpdate();
        split.SetOrderBySQL(QStringLiteral("ORDER BY FolioNumber"));
    }
    split.Properties->SetFolioNumber(AFolio);
    split.SetAsInteger(OpenParamField, AOpenOnly ? 1 : 0);
    split.Client()->Open();
    if (at > 0)
        split.Rows().Locate(FolioNumberField, at);
}

bool TFolioFX::IsSplitFolio(int AFolioNumber)
{
    if (!dynamic_cast<TFolioSplitFX*>(this) || !Active() || Rows().IsEmpty())
        return false;
    // The main folio: the one the splits point to, or the first row when it is the main one.
    const TBookmark at = Rows().GetBookmark();
    Rows().DisableControls();
    Rows().First();
    const int fk = IntegerOf(Rows(), FkFolioField);
    const int main = fk > 0 ? fk : IntegerOf(Rows(), FolioNumberField);
    Rows().GotoBookmark(at);
    Rows().EnableControls();
    return main != AFolioNumber;
}

void TFolioFX::CloseCurrent()
{
    Rows().Edit();
    Properties->SetOpenFolio(false);
    Rows().Post();
}

void TFolioFX::SetStatus(bool AValue)
{
    if (!Active())
        return;
    const bool splitOpen = FSplit && FSplit->Active() && !FSplit->Rows().IsEmpty();
    if (!Rows().IsEmpty() && Properties->FolioNumber() == FolioId()) {
        Rows().Edit();
        Properties->SetOpenFolio(AValue);
        Rows().Post();
    }
    if (splitOpen) {
        FSplit->Rows().Edit();
        FSplit->Properties->SetOpenFolio(AValue);
        FSplit->Rows().Post();
    }
}

bool TFolioFX::CanCloseFolio(TResultCodeFolio& ResultCode)
{
    ResultCode = TResultCodeFolio::rcfNone;
    if (!Active())
        return false;
    bool anyOpen = false;
    const auto visit = [&anyOpen](TDataSet& ARows) {
        anyOpen = OpenOf(ARows);
        return !anyOpen;
    };
    ForEachRow(Rows(), visit);
    if (!anyOpen && FSplit && FSplit->Active())
        ForEachRow(FSplit->Rows(), visit);
    return !anyOpen;
}

bool TFolioFX::Checkout(bool SkipClose)
{
    if (SkipClose || !Active() || Rows().IsEmpty())
        return true;
    return CheckoutRows();
}

bool TFolioFX::CheckoutRows()
{
    const bool isSplitList = dynamic_cast<TFolioSplitFX*>(this) != nullptr;
    TDataSet& rows = Rows();
    if (!Active() || rows.IsEmpty())
        return true;
    // A split list's first row is its main folio, which the main list closes: a split list
    // starts after it, a main list where the cashier stands.
    const auto first = [&rows, isSplitList] {
        rows.First();
        if (isSplitList)
            rows.Next();
    };
    if (isSplitList) {
        first();
        if (rows.Eof()) {
            rows.First();
            return true;
        }
    }
    const int remembered = Properties->FolioNumber();
    do {
        if (!isSplitList && FSplit && FSplit->Active() && !FSplit->Rows().IsEmpty()) {
            // The splits are asked as the main folio is: through this list's handler when
            // the split list has none of its own, starting from this list's answer.
            TFolioSplitFX& split = *FSplit;
            const bool ownHandler = bool(split.OnBeforeCheckout);
            if (!ownHandler)
                split.OnBeforeCheckout = OnBeforeCheckout;
            split.SetFolioCheckoutReady(FFolioCheckoutReady);
            bool splitDone = false;
            try {
                splitDone = split.CheckoutRows();
            } catch (...) {
                if (!ownHandler)
                    split.OnBeforeCheckout = nullptr;
                throw;
            }
            if (!ownHandler)
                split.OnBeforeCheckout = nullptr;
            if (!splitDone)
                return false;
        }
        if (OnBeforeCheckout)
            OnBeforeCheckout(*this);
        if (!FFolioCheckoutReady)
            return false;
        if (OpenOf(rows)) {
            CloseCurrent();
            if (!isSplitList && FSplit && FSplit->Active() && !FSplit->Rows().IsEmpty()) {
                FSplit->Rows().First();
                if (OpenOf(FSplit->Rows()))
                    FSplit->CloseCurrent();
            }
        }
        rows.Next();
        if (rows.Eof())
            first();
    } while (Properties->FolioNumber() != remembered);
    if (isSplitList)
        rows.First();
    return true;
}

bool TFolioFX::ProjectCodeExistsOnAll()
{
    if (!Active())
        return true;
    bool all = true;
    ForEachRow(Rows(), [&all](TDataSet& ARows) {
        all = IntegerOf(ARows, FkProjectCodeField) > 0;
        return all;
    });
    return all;
}

bool TFolioFX::ReservationFolioCardCount()
{
    if (!Active())
        return false;
    const int current = IntegerOf(Rows(), FolioNumberField);
    bool all = true;
    ForEachRow(Rows(), [this, current, &all](TDataSet& ARows) {
        const int folio = IntegerOf(ARows, FolioNumberField);
        int card = 0;
        all = folio == current || TFolioCardCL::FolioCard(folio, false, card, State());
        return all;
    });
    return all;
}

void TFolioFX::SetProjectCodeOnAll(int AValue)
{
    if (!Active())
        return;
    ForEachRow(Rows(), [this, AValue](TDataSet& ARows) {
        if (IntegerOf(ARows, FkProjectCodeField) <= 0) {
            ARows.Edit();
            Properties->SetFkProjectCode(AValue);
            ARows.Post();
        }
        return true;
    });
}

bool TFolioFX::UpdateBillLayoutNeeded()
{
    if (!Active() || Rows().IsEmpty())
        return false;
    const TField* layout = Rows().FindField(QStringLiteral("BillTypeNumber"));
    return layout && layout->IsNull();
}

QString TFolioFX::GetTabCaption(bool& AOpenFolio, int AFolioNumber, const QString& AName)
{
    AOpenFolio = true;
    if (!Active())
        return QString::number(AFolioNumber);
    // A split folio is in the split list only.
    Variant open = Rows().Lookup(FolioNumberField, AFolioNumber, OpenFolioField);
    if (open.IsNull() && FSplit && FSplit->Active())
        open = FSplit->Rows().Lookup(FolioNumberField, AFolioNumber, OpenFolioField);
    if (!open.IsNull())
        AOpenFolio = open.AsBoolean();
    const bool split = FSplit && ShowsFolio(*FSplit, AFolioNumber) && FSplit->IsSplitFolio(AFolioNumber);
    const QString name = AName.trimmed();
    return QStringLiteral("%1%2 %3 %4")
        .arg(split ? QStringLiteral("Split: ") : QString())
        .arg(AFolioNumber)
        .arg(AOpenFolio ? QStringLiteral("(O)") : QStringLiteral("(C)"))
        .arg(name.isEmpty() ? QString() : QStringLiteral("- ") + name)
        .trimmed();
}

TDocumentType TFolioFX::FolioTypeToDocumentType(THallTypeResourceType RessourceType) const
{
    switch (FolioType()) {
    case TFolioType::ftSales:
        return TDocumentType::dtSale;
    case TFolioType::ftRoom:
        return TDocumentType::dtRoom;
    case TFolioType::ftTable:
        return RessourceType == THallTypeResourceType::htrtStand || RessourceType == THallTypeResourceType::htrtStandSchedule
                   ? TDocumentType::dtSlipStand
                   : TDocumentType::dtTable;
    default:
        return TDocumentType::dtInvoice;
    }
}

void TClientFolio::DoAfterScroll()
{
    TBasicClient::DoAfterScroll();
    auto* folios = dynamic_cast<TFolioFX*>(Owner());
    // A split list has no splits of its own; a walk over the rows is no scroll of the cashier.
    if (!folios || dynamic_cast<TFolioSplitFX*>(folios) || ControlsDisabled() || IsEmpty())
        return;
    const TField* splits = FindField(SplitCountField);
    if (!splits)
        return;
    const int folio = IntegerOf(*this, FolioNumberField);
    if (folios->HasSplit() && ShowsFolio(folios->Split(), folio))
        return;
    if (splits->IsNull() || splits->AsInteger() <= 0) {
        // A folio without splits: the split list of the folio before must not answer for it
        // (FolioId, Checkout). What it changed is written first.
        if (folios->HasSplit())
            folios->CloseSplit();
        return;
    }
    folios->RefreshSplit(folio, true);
}

namespace FolioFX {

void TUnitController::Initialization()
{
    FolioSplitSupport = FolioSplit::Unsettled;
}

void TUnitController::Finalization()
{
    FolioSplitSupport = FolioSplit::Unsettled;
}

}   // namespace FolioFX
