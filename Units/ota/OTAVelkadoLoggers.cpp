#include "Units/ota/OTAVelkadoLoggers.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DbLogWriter.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/numberseries/IdentityFX.h"

#include <future>
#include <utility>

namespace {

// One row's columns as the manager's dataset holds them (the nested detail field left out).
using TRowValues = QList<std::pair<QString, Variant>>;

// The notification codes whose text is also the row's error text.
bool IsErrorOrWarning(int ACode)
{
    return ACode >= XMLNotifyWarningAbort && ACode <= XMLNotifyWarningException;
}

TRowValues RowValues(TDataSet& ADataSet)
{
    TRowValues values;
    for (int i = 0; i < ADataSet.FieldCount(); ++i) {
        TField* field = ADataSet.Fields(i);
        if (field->DataType() != TFieldType::ftDataSet)
            values.append({field->FieldName(), field->AsVariant()});
    }
    return values;
}

// Inserts the row through the data class in exec mode; unset columns stay Null.
void InsertRow(TExtQuery& AFX, const TRowValues& ARow)
{
    AFX.Insert();
    for (const auto& [name, value] : ARow)
        if (!value.IsNull())
            AFX.SetValues(name, value);
    if (AFX.ExecSQL(false, true) <= 0)
        throw Exception(QStringLiteral("%1 took no row").arg(AFX.TableDef()->TableName()));
}

bool MasterExists(TDbState* AState, int AOTALogId)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = :AOTALogId"));
    query.ParamByName(QStringLiteral("AOTALogId")).SetAsInteger(AOTALogId);
    query.Open();
    return query.Fields(0)->AsInteger() > 0;
}

// The master row as it stands in memory, in place of the stored one.
void WriteMaster(TDbState* AState, int AOTALogId, const TRowValues& AMaster)
{
    TExtSQLQuery remove(nullptr, AState);
    remove.SQL().Add(QStringLiteral("DELETE FROM OTALogBase WHERE OTALogId = :AOTALogId"));
    remove.ParamByName(QStringLiteral("AOTALogId")).SetAsInteger(AOTALogId);
    remove.ExecSQL();
    TOTALogBaseFX master(nullptr, AState);
    InsertRow(master, AMaster);
}

// One detail row, with its master row when that is not stored yet. Whether the XML column is
// unbounded is asked here, for every row, on the writer's state: a bounded column takes the
// XML and the text cut to OTALogBoundedTextLength.
void WriteDetail(TDbState* AState, int AOTALogId, const TRowValues& AMaster, TRowValues ADetail)
{
    if (!TOTALogFX::IsVarCharMAX(AState)) {
        const QString xml = VelkadoDef->OTALog()->XML();
        const QString text = VelkadoDef->OTALog()->Text();
        for (auto& [name, value] : ADetail)
            if (!value.IsNull() && (name.compare(xml, Qt::CaseInsensitive) == 0 || name.compare(text, Qt::CaseInsensitive) == 0))
                value = Variant(value.AsString().left(OTALogBoundedTextLength));
    }
    if (!MasterExists(AState, AOTALogId)) {
        TOTALogBaseFX master(nullptr, AState);
        InsertRow(master, AMaster);
    }
    TOTALogFX detail(nullptr, AState);
    InsertRow(detail, ADetail);
}

}   // namespace

TVelkadoXMLLogger::TVelkadoXMLLogger()
{
    FOTALogMX = std::make_unique<TOTALogMX>(nullptr);
    FState = TXState::Get(StateName);
    FOTALogMX->SetState(FState);
    FFilteredMode = FOTALogMX->MasterFX()->SelectMode();
    // The key of a new master row is drawn on the writer, in the writer's transaction.
    FOTALogMX->SetKeyDraw([this] {
        int key = 0;
        OnWriter(true, false, [&key](TDbState* AState) { key = TIdentityFX::GetNextAutoCreate(TIdentityType::idtOTALog, -1, AState); });
        return key;
    });
}

TVelkadoXMLLogger::~TVelkadoXMLLogger()
{
    try {
        TXState::Drop(FState, false);
    } catch (...) {
        // The manager goes also when the state could not be given back.
    }
    FOTALogMX.reset();
}

void TVelkadoXMLLogger::OnWriter(bool AInTransaction, bool AOnManager, const std::function<void(TDbState* AState)>& AWork)
{
    std::promise<std::pair<bool, QString>> outcome;
    std::future<std::pair<bool, QString>> done = outcome.get_future();
    TDbLogWriter::Shared().Post(
        StateName,
        [this, AOnManager, &AWork](TDbState* AState) {
            if (AOnManager)
                FOTALogMX->SetState(AState);
            AWork(AState);
        },
        [&outcome](bool AWritten, const QString& AError) { outcome.set_value({AWritten, AError}); }, AInTransaction);
    // The writer reports every posted step once, after its own lock wait at the latest.
    const auto [written, error] = done.get();
    if (AOnManager)
        FOTALogMX->SetState(FState);
    if (!written)
        throw Exception(error);
}

int TVelkadoXMLLogger::GetID() const
{
    return FOTALogMX->PK();
}

void TVelkadoXMLLogger::New()
{
    FOTALogMX->CloseData();
    // Opens empty; the link's fields stay.
    FOTALogMX->MasterFX()->SetSelectMode(FFilteredMode + TSelectMode::smNone);
    OnWriter(false, true, [this](TDbState*) { FOTALogMX->RefreshData(); });
    FOTALogMX->MasterDataset()->Insert();
    TOTALogBaseAccess& p = *FOTALogMX->MasterFX()->Properties;
    p.SetRootType(0);
    p.SetActivityType(0);
    p.SetFKOTAHotelCode(QString());
    p.SetPMSKey1(-1);
    p.SetPMSKey2(-1);
    p.SetPMSKey3(QString());
    p.SetCRSKey1(QString());
    p.SetCRSKey2(QString());
    p.SetCRSKey3(QString());
    FOTALogMX->MasterDataset()->Post();
}

void TVelkadoXMLLogger::NewSub()
{
    FOTALogMX->DetailDataset()->Insert();
    TOTALogAccess& p = *FOTALogMX->DetailFX()->Properties;
    p.SetDatestamp(TDateTime(-1));
    p.SetKind(-1);
    p.SetState(-1);
    FOTALogMX->DetailDataset()->Post();
}

void TVelkadoXMLLogger::Resume(int APK)
{
    FOTALogMX->CloseData();
    // New leaves the master in the empty select mode, in which no key is found: the filtered
    // mode comes back before the key is looked up.
    TOTALogBaseFX& master = *FOTALogMX->MasterFX();
    master.Close();
    master.SetSelectMode(FFilteredMode);
    master.Properties->SetOTALogId(APK);
    OnWriter(false, true, [this](TDbState*) { FOTALogMX->RefreshData(); });
    if (FOTALogMX->MasterDataset()->IsEmpty())
        throw Exception(QStringLiteral("TVelkadoXMLLogger cannot resume. PK %1 doesn' exists.").arg(APK));
    int maxSK = 0;
    OnWriter(false, false, [APK, &maxSK](TDbState* AState) { maxSK = TOTALogFX::GetMaxSK(APK, AState); });
    FOTALogMX->SetSK(maxSK + 1);
}

void TVelkadoXMLLogger::WriteLog(TCustomXML& /*AXML*/, const QString& ARootName, const QString& ANodeXML, int ACode,
                                 const QString& AUniqueID, TXMLState AState, TDateTime ATimeStamp, const QString& AHotelCode,
                                 const QString& ARequestorCode, const QString& AText)
{
    NewSub();
    TBasicClient* detail = FOTALogMX->DetailDataset();
    detail->Edit();
    TOTALogAccess& p = *FOTALogMX->DetailFX()->Properties;
    p.SetRoot(ARootName);
    p.SetXML(ANodeXML);
    p.SetKind(ACode);
    p.SetUniqueID(AUniqueID);
    p.SetState(int(AState));
    p.SetDatestamp(ATimeStamp);
    p.SetHotelCode(AHotelCode);
    p.SetRequestorCode(ARequestorCode);
    p.SetText(AText);
    // The error text's column is bounded whatever the XML column is: a longer text would
    // make the server refuse the row.
    if (IsErrorOrWarning(ACode))
        p.SetErrorText(AText.left(OTALogBoundedTextLength));
    detail->Post();
    // Handed to the writer, not waited for: an open transaction of the caller holds the
    // write lock, and the row is written once it ends. A row the writer cannot write (the
    // lock held beyond its wait, any other failure) is lost and the exchange goes on.
    const int key = FOTALogMX->PK();
    TRowValues master = RowValues(*FOTALogMX->MasterDataset());
    TRowValues row = RowValues(*detail);
    Handed();
    TDbLogWriter::Shared().Post(
        StateName,
        [key, master = std::move(master), row = std::move(row)](TDbState* AWriterState) {
            WriteDetail(AWriterState, key, master, row);
        },
        {});
}

void TVelkadoXMLLogger::Handed()
{
    for (TBasicClient* client : {FOTALogMX->DetailDataset(), FOTALogMX->MasterDataset()})
        if (client && client->Active())
            client->MergeChangeLog();
}

void TVelkadoXMLLogger::ChangeLogBase(const TLogBaseData& AData)
{
    FOTALogMX->MasterDataset()->Edit();
    TOTALogBaseAccess& p = *FOTALogMX->MasterFX()->Properties;
    if (AData.FOnlyStatusFlag) {
        p.SetStatus(int(AData.FStatus));
    } else {
        if (!AData.FOnlyCRSKeysFlag) {
            p.SetRootType(int(AData.FRootType));
            p.SetActivityType(int(AData.FActivityType));
            p.SetPMSKey1(AData.FPMSKey1);
            p.SetPMSKey2(AData.FPMSKey2);
            p.SetPMSKey3(AData.FPMSKey3);
            p.SetJourney(int(AData.FJourney));
            p.SetEchoToken(AData.FEchoToken);
            if (!AData.FHotelCode.isEmpty())
                p.SetFKOTAHotelCode(AData.FHotelCode);
        }
        if (!AData.FOnlyPMSKeysFlag) {
            p.SetStatus(int(AData.FStatus));
            p.SetCRSKey1(AData.FCRSKey1);
            p.SetCRSKey2(AData.FCRSKey2);
            p.SetCRSKey3(AData.FCRSKey3);
        }
    }
    FOTALogMX->MasterDataset()->Post();
    const int key = FOTALogMX->PK();
    const TRowValues master = RowValues(*FOTALogMX->MasterDataset());
    OnWriter(true, false, [key, &master](TDbState* AState) { WriteMaster(AState, key, master); });
    Handed();
}

TLogBaseData TVelkadoXMLLogger::LaunchSetLogBase(TXMLProcessorKind AKind, TCustomXML* AXML,
                                                 TXMLProcessorManager* AProcessorManager, const QString& AChannelName,
                                                 bool ADoChange)
{
    TLogBaseData result;
    std::unique_ptr<TXMLProcessorManager> own;
    if (!AProcessorManager) {
        own = std::make_unique<TXMLProcessorManager>();
        AProcessorManager = own.get();
    }
    TLogBaseDataValue argument;
    TValueArray args = MakeValueArray({TValue(static_cast<TObject*>(&argument))});
    if (AProcessorManager->Launch(AKind, AXML, AChannelName, GetLogBaseDataMethod, args)) {
        auto* value = dynamic_cast<TLogBaseDataValue*>(args.at(0).AsObject());
        if (!value)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        result = value->Data;
        if (ADoChange)
            ChangeLogBase(result);
    }
    return result;
}

int TVelkadoXMLLogger::GetPKFromEchoToken(const QString& AEchoToken)
{
    return TOTALogBaseFX::GetPKFromEchoToken(AEchoToken);
}
