#include "Units/economy/CashBoxFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>
#include <memory>

namespace CashBoxEvents {
const std::array<QString, EventCount> EventAbb = {
    QStringLiteral("CIS"), QStringLiteral("CRS"), QStringLiteral("CRS"), QStringLiteral("CRS"), QStringLiteral("CDO"),
    QStringLiteral("PCC"), QStringLiteral("PCW"), QStringLiteral("PCP"), QStringLiteral("ZRP"), QStringLiteral("XRP"),
    QStringLiteral("ZRC"), QStringLiteral("CRC"), QStringLiteral("CRC"), QStringLiteral("PRO"), QStringLiteral("OS")};
const std::array<QString, EventCount> EventText = {
    QStringLiteral("Cash Incomplete Sales"), QStringLiteral("Cash Receipt Sales"), QStringLiteral("Cash Receipt Sales"),
    QStringLiteral("Cash Receipt Sales"),    QStringLiteral("Cash Drawer Opening"), QStringLiteral("Petty Cash Change"),
    QStringLiteral("Price Changed Ware"),    QStringLiteral("Price Changed Product"), QStringLiteral("Z-Report Print"),
    QStringLiteral("X-Report Print"),        QStringLiteral("Z-Report Copy"),      QStringLiteral("Cash Receipt Copy"),
    QStringLiteral("Cash Receipt Copy"),     QStringLiteral("Cash Proforma"),      QStringLiteral("Other Sales")};
}   // namespace CashBoxEvents

namespace {

using namespace CashBoxEvents;

// The cash-register reporting codes of the events, by number.
const std::array<int, EventCount> EventCodes = {13999, 13999, 13012, 13012, 13005, 13019, 13021, 13021,
                                                13009, 13008, 13018, 13999, 13014, 13015, 13999};
constexpr int OtherEventCode = 13999;

constexpr int PaymentCodeCash = 12001;
constexpr int PaymentCodeCard = 12003;
constexpr int PaymentCodeLedger = 12004;
constexpr int PaymentCodeGiftCertificate = 12005;
constexpr int PaymentCodeDeposit = 12008;
constexpr int PaymentCodeOther = 12999;

// What the event tests read of their argument.
constexpr int EventByteMask = 0xFF;
constexpr int EventCodeMask = 0x7F;

}   // namespace

const QString TCashBoxFX::SharedName = QStringLiteral("TCashBoxFX_Shared");
const QString TCashBoxFX::SystemName = QStringLiteral("System");

TCashBoxFX* TCashBoxFX::Shared()
{
    if (auto* shared = dynamic_cast<TCashBoxFX*>(Nexus().FindComponent(SharedName)))
        return shared;
    auto created = std::make_unique<TCashBoxFX>();
    created->SetName(SharedName);
    created->Client()->Open();
    return static_cast<TCashBoxFX*>(Nexus().InsertComponent(SharedName, std::move(created)));
}

void TCashBoxFX::Select4Edit()
{
    SelectSQL().Add(this, QStringLiteral("Select4Edit"),
                    QStringLiteral("SELECT *, CAST(NULL AS INT) AS Id FROM Cashbox") + GetTableHintSQL());
}

void TCashBoxFX::SelectForEditList()
{
    SelectSQL().Add(this, QStringLiteral("SelectForEditList"),
                    QStringLiteral("SELECT PK_CashBox, Name, Amount, CashRegisterMarking FROM Cashbox") + GetTableHintSQL());
}

void TCashBoxFX::SelectWithHotelName()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithHotelName"), QStringLiteral("SELECT CB.*, H.LastName FROM Cashbox CB ") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN Customer H WITH (NOLOCK) ON H.CustomerNumber = CB.Fk_CustomerHotel"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY H.HotelNumber, CB.Name"));
}

void TCashBoxFX::SelectSelectable()
{
    WhereSQL().Add(QStringLiteral("AND CB.Name <> 'System' AND NOT CB.CashRegisterMarking IS NULL AND CB.MArkAsDeleted IS NULL"));
}

void TCashBoxFX::ExcludeSystem()
{
    WhereSQL().Add(QStringLiteral("AND Name <> 'System'"));
}

void TCashBoxFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void TCashBoxFX::SelectForDepartment(const QString& APK_DepartmentCSV)
{
    const TIntegerList departments = TIntegerList::Parse(APK_DepartmentCSV);
    if (!departments.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND FK_Department IN (%1)").arg(departments.CSV()));
}

bool TCashBoxFX::FindById(int AValue)
{
    return ActiveDataset()->Locate(VelkadoDef->CashBox()->PK_CashBox(), Variant(AValue));
}

void TCashBoxFX::Delete()
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Active() || rows->IsEmpty())
        return;
    rows->Edit();
    rows->FieldByName(VelkadoDef->CashBox()->MarkAsDeleted())->SetAsDateTime(THotelSetupTX::SystemDateTimeGet());
    rows->Post();
}

int TCashBoxFX::GetIdByMarking(const QString& AValue)
{
    const QString pk = VelkadoDef->CashBox()->PK_CashBox();
    const Variant id = Shared()->ActiveDataset()->Lookup(VelkadoDef->CashBox()->CashRegisterMarking(), Variant(AValue), pk);
    return id.IsNull() ? 0 : id.AsInteger();
}

QString TCashBoxFX::GetNameByMarking(const QString& AValue)
{
    if (AValue == SystemName)
        return SystemName;
    const Variant name = Shared()->ActiveDataset()->Lookup(VelkadoDef->CashBox()->CashRegisterMarking(), Variant(AValue),
                                                           VelkadoDef->CashBox()->Name());
    return name.IsNull() ? QString() : name.AsString();
}

int TCashBoxFX::GetSystemId()
{
    // A Null of a missing system cash box raises its conversion error.
    return Shared()->ActiveDataset()->Lookup(VelkadoDef->CashBox()->Name(), Variant(SystemName),
                                             VelkadoDef->CashBox()->PK_CashBox()).AsInteger();
}

bool TCashBoxFX::Valid(int ACashBox)
{
    return ACashBox >= 1 && ACashBox != GetSystemId();
}

bool TCashBoxFX::LogOpenTray(TDbState* AState, int ACashBoxId)
{
    TCashBoxFX box(nullptr, AState);
    box.Properties->SetPK_CashBox(ACashBoxId);
    TBasicClient* rows = box.Client();
    rows->Open();
    if (rows->IsEmpty())
        return false;
    const int count = box.Properties->OpenCount();
    int next = 0;
    if (__builtin_add_overflow(count, 1, &next))
        throw EIntOverflow(QStringLiteral("Arithmetic overflow"));
    rows->Edit();
    box.Properties->SetOpenCount(next);
    rows->Post();
    return rows->ExtApplyUpdates();
}

bool TCashBoxFX::UpdatePettyCash(TDbState* AState, int ACashBoxPk, Currency AAmount)
{
    TCashBoxFX box(nullptr, AState);
    box.Properties->SetPK_CashBox(ACashBoxPk);
    box.Edit();
    box.Properties->SetAmount(AAmount);
    return box.ExecSQL(false, true) > 0;
}

bool TCashBoxFX::IsCashTransaction(int AValue)
{
    const int event = AValue & EventByteMask;
    return event == 2 || event == 3;
}

bool TCashBoxFX::IsEvent(int AValue)
{
    const int event = AValue & EventByteMask;
    return (event >= 4 && event <= 10) || event == 12;
}

int TCashBoxFX::Cbe2EventCodes(int AValue)
{
    const int event = AValue & EventCodeMask;
    return event < EventCount ? EventCodes[std::size_t(event)] : OtherEventCode;
}

int TCashBoxFX::PaymentTypeCodes(TPaymentType APaymentType)
{
    switch (APaymentType) {
    case TPaymentType::ptCash:
    case TPaymentType::ptCurrency:
        return PaymentCodeCash;
    case TPaymentType::ptCreditCard:
        return PaymentCodeCard;
    case TPaymentType::ptLedger:
    case TPaymentType::ptVoucher:
        return PaymentCodeLedger;
    case TPaymentType::ptGiftCertificateRedeem:
    case TPaymentType::ptGiftCertificateCancel:
    case TPaymentType::ptGiftCertificateIssue:
        return PaymentCodeGiftCertificate;
    case TPaymentType::ptCheckInDeposit:
    case TPaymentType::ptWantedDeposit:
    case TPaymentType::ptReceivedDeposit:
        return PaymentCodeDeposit;
    default:
        return PaymentCodeOther;
    }
}

QString TCashBoxFX::GetCashBoxEventAbb(const QString& AValue)
{
    bool ok = false;
    int event = AValue.trimmed().toInt(&ok);
    if (!ok)
        event = -1;
    if (event < 0)
        return AValue;
    return event < EventCount ? EventAbb[std::size_t(event)] : QString();
}

QString TCashBoxFX::GetCashBoxEventListAbbTextCR_FMT()
{
    QStringList lines;
    for (int event = 0; event < EventCount; ++event) {
        const QString line = QStringLiteral("%1 - %2").arg(EventAbb[std::size_t(event)], EventText[std::size_t(event)]);
        if (!lines.contains(line))
            lines << line;
    }
    QString result;
    for (const QString& line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}
