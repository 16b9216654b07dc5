// Changes of customer rows: the deleted mark and three flags of one customer, the
// database's clean-ups and copies, the questions asked before a change, and the exchange
// of contact persons with the outside system of one customer firm.
#include "Units/customers/CustomerFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/StoredProcCL.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

const TCustomerDef& Def()
{
    return *VelkadoDef->Customer();
}

// The file group of a customer's signature among its attachments.
constexpr int SignatureFileGroup = 7;
// Reservation lines below this status are not checked out (confirmed to in house).
constexpr int CheckedOutStatus = 6;
// The width of Customer.PHONENUMBER.
constexpr int PhoneNumberWidth = 30;
const QString DeletedText = QStringLiteral("True");
const QString DefaultMailType = QStringLiteral("0");
const QString ContactPersonKind = QString::number(static_cast<int>(TChosenType::ctContactPerson));

// Sets one flag of a customer that no user has locked, unless it has that value already (a
// customer without a value has it off).
void AlterLockableFlag(TDbState* aState, int aCustomerNumber, const QString& AColumn, bool AValue)
{
    const QString value = AValue ? QStringLiteral("1") : QStringLiteral("0");
    TCustomerFX fx(nullptr, aState);
    fx.ClearSQL(false);
    fx.SelectSQL().BeginUpdate();
    fx.SelectSQL().Add(QStringLiteral("UPDATE Customer "));
    fx.SelectSQL().Add(QStringLiteral("SET %1 = %2").arg(AColumn, value));
    fx.SelectSQL().Add(QStringLiteral("WHERE CustomerNumber NOT IN (SELECT CustomerNumber FROM LOCKEDCUSTOMERS (NOLOCK)) "));
    fx.SelectSQL().Add(QStringLiteral("  AND CustomerNumber = %1 AND ISNULL(%2, 0) <> %3").arg(aCustomerNumber).arg(AColumn, value));
    fx.SelectSQL().EndUpdate();
    fx.ExecSQL();
}

// The point of sale of a contact person from the outside system: the one of that text, else
// with AUseDefault the hotels' default one; 0 for none.
int ContactPersonPOS(const QString& aPOS, bool AUseDefault)
{
    const int number = TPointOfSalesFX::GetNumberFromText(aPOS);
    if (number != -1)
        return number;
    if (!AUseDefault)
        return 0;
    // The setting's default (-1) names no point of sale.
    return std::max(THotelSetupTX::SettingInt(TSetting::hsDefaultPOS, 0), 0);
}

}   // namespace

// ---------------------------------------------------------------------------------------
// Changes of one customer

void TCustomerFX::AlterStatus(TDbState* aState, int aCustomerNumber, int AValue)
{
    TCustomerFX fx(nullptr, aState);
    fx.Properties->SetCustomerNumber(aCustomerNumber);
    fx.Edit();
    fx.Properties->SetMARKASDELETED(AValue);
    fx.ExecSQL(false, true);
}

void TCustomerFX::AlterAddressHidden(TDbState* aState, int aCustomerNumber, bool AValue)
{
    AlterLockableFlag(aState, aCustomerNumber, Def().AddressHidden(), AValue);
}

void TCustomerFX::AlterGDPRMailBlocked(TDbState* aState, int aCustomerNumber, bool AValue)
{
    AlterLockableFlag(aState, aCustomerNumber, Def().GDPRMailBlocked(), AValue);
}

void TCustomerFX::AlterNoMandatoryEmail(TDbState* aState, int aCustomerNumber, bool AValue)
{
    TCustomerFX fx(nullptr, aState);
    fx.ClearSQL(false);
    fx.SelectSQL().BeginUpdate();
    fx.SelectSQL().Add(QStringLiteral("UPDATE Customer "));
    fx.SelectSQL().Add(QStringLiteral("SET NoMandatoryEmail = %1").arg(AValue ? 1 : 0));
    fx.SelectSQL().Add(QStringLiteral("WHERE CustomerNumber = %1").arg(aCustomerNumber));
    fx.SelectSQL().EndUpdate();
    fx.ExecSQL();
}

// ---------------------------------------------------------------------------------------
// Clean-ups and copies

TDeleteInfo TCustomerFX::DeleteOldCustomers(TDbState* aState, TProgramPart DeletedBy)
{
    TExtStoredProc proc(nullptr, QStringLiteral("DeleteOldCustomers"), aState);
    proc.ParamByName(QStringLiteral("DeletedFrom")).SetAsInteger(static_cast<int>(DeletedBy));
    return TStoredProcCL::ReadDeleteInfo(proc);
}

TDeleteInfo TCustomerFX::DeleteInvalidCustomers(TDbState* aState)
{
    const QString procedure = QStringLiteral("DeleteInvalidCustomers");
    TDbState* state = aState ? aState : TXState::GetIndependent(QStringLiteral("TCustomerFX.DeleteInvalidCustomers"));
    TDeleteInfo info;
    bool completed = false;
    try {
        if (TStoredProcCL::StoredProcExists(state, procedure)) {
            TExtStoredProc proc(nullptr, procedure, state);
            info = TStoredProcCL::ReadDeleteInfo(proc);
            completed = true;
        }
    } catch (...) {
        if (!aState)
            TXState::Drop(state, false);
        throw;
    }
    if (!aState)
        TXState::Drop(state, completed);
    return info;
}

void TCustomerFX::CopyAllotments(TDbState* aState, int aBaseCustomer, int aTargetCustomer, int aHotelNumber)
{
    TExtStoredProc proc(nullptr, QStringLiteral("CopyAllotments"), aState);
    proc.ParamByName(QStringLiteral("BaseCustomer")).SetAsInteger(aBaseCustomer);
    proc.ParamByName(QStringLiteral("TargetCustomer")).SetAsInteger(aTargetCustomer);
    proc.ParamByName(QStringLiteral("HotelNumber")).SetAsInteger(aHotelNumber);
    proc.ExecProc();
}

void TCustomerFX::CopyAttachments(TDbState* aState, int aBaseCustomer, int aTargetCustomer)
{
    TExtStoredProc proc(nullptr, QStringLiteral("CopyCustomerAttachments"), aState);
    proc.ParamByName(QStringLiteral("FromCustomerNumber")).SetAsInteger(aBaseCustomer);
    proc.ParamByName(QStringLiteral("ToCustomerNumber")).SetAsInteger(aTargetCustomer);
    proc.ExecProc();
}

// ---------------------------------------------------------------------------------------
// Questions before a change

bool TCustomerFX::CustomerHasSignatureFile(int aCustomerNumber)
{
    TExtQuery query;
    query.SQL().SetText(QStringList{QStringLiteral("SELECT COUNT(*)"), QStringLiteral("FROM Attachment WITH (NOLOCK)"),
                                    QStringLiteral("INNER JOIN CustomerAttachmentXTab WITH (NOLOCK) ON Attachment.AttachmentNumber "
                                                   "= CustomerAttachmentXTab.AttachmentNumber"),
                                    QStringLiteral("WHERE CustomerAttachmentXTab.CustomerNumber = :pCustomerNumber"),
                                    QStringLiteral("  AND Attachment.FileGroup = :pFileGroup")}
                            .join(u'\n'));
    query.Params().ParamByName(QStringLiteral("pCustomerNumber")).SetAsInteger(aCustomerNumber);
    query.Params().ParamByName(QStringLiteral("pFileGroup")).SetAsInteger(SignatureFileGroup);
    query.Open();
    return query.Fields(0)->AsInteger() > 0;
}

QString TCustomerFX::GetCustomerOnAllotment(int aAllotmentNumber, int aHotelNumber)
{
    TCustomerFX fx;
    fx.SelectSQL().BeginUpdate();
    fx.SelectSQL().Clear();
    fx.SelectSQL().Add(QStringLiteral("/*TCustomerFX.GetCustomerOnAllotment*/ "));
    fx.SelectSQL().Add(QStringLiteral("SELECT Customer.CustomerNumber, Customer.LastName "));
    fx.SelectSQL().Add(QStringLiteral("FROM Customer WITH (NOLOCK) "));
    fx.SelectSQL().Add(QStringLiteral("  JOIN CustomerAllotmentsXTab WITH (NOLOCK) ON CustomerAllotmentsXTab.CustomerNumber = "
                                      "Customer.CustomerNumber "));
    fx.SelectSQL().Add(QStringLiteral("WHERE ISNULL(Customer.MarkAsDeleted, 0) = 0 "));
    fx.SelectSQL().Add(QStringLiteral("  AND CustomerAllotmentsXTab.AllotmentNumber = %1 ").arg(aAllotmentNumber));
    if (aHotelNumber >= 0)
        fx.SelectSQL().Add(QStringLiteral("  AND CustomerAllotmentsXTab.HotelNumber = %1 ").arg(aHotelNumber));
    fx.SelectSQL().EndUpdate();
    fx.Client()->Open();
    if (fx.Client()->IsEmpty())
        return QString();
    fx.Client()->First();
    return QString::number(fx.Properties->CustomerNumber()) + u' ' + fx.Properties->LASTNAME();
}

bool TCustomerFX::NotAllCheckedOut(TDbState* aState, int aCustomerNumber)
{
    TExtQuery query(nullptr, aState);
    query.SQL().SetText(
        QStringList{QStringLiteral("SELECT COUNT (*) "), QStringLiteral("FROM RESERVATIONADDRESS RA (NOLOCK) "),
                    QStringLiteral("  JOIN RESERVATIONADDRESSXTAB RAX (NOLOCK) ON RA.ADDRESSNUMBER = RAX.ADDRESSNUMBER "),
                    QStringLiteral("    AND RA.ADDRESSTYPE = 1 AND ISNULL(RA.LINK, 0) = %1").arg(aCustomerNumber),
                    QStringLiteral("  JOIN RESERVATIONS R (NOLOCK) ON RAX.REFERENCENUMBER = R.REFERENCENUMBER "),
                    QStringLiteral("    AND RAX.GUESTNUMBER = R.GUESTNUMBER AND R.STATUS < %1 ").arg(CheckedOutStatus)}
            .join(u'\n'));
    query.Open();
    return query.Fields(0)->AsInteger() > 0;
}

// ---------------------------------------------------------------------------------------
// Contact persons of the outside system

void TCustomerFX::SelectContactPersonsKardemo()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(QStringLiteral("/*TCustomerFX.SelectKardemo*/ "));
    SelectSQL().Add(QStringLiteral("SELECT C.EXTERNALID, C.FIRSTNAME, C.MIDDLENAME, C.LASTNAME, C.PHONENUMBER, M.MAILADDRESS, "
                                   "P.TEXT, "));
    SelectSQL().Add(QStringLiteral("CASE WHEN ISNULL(C.MARKASDELETED, 0) = 0 THEN 'False' ELSE 'True' END AS Deleted "));
    SelectSQL().Add(QStringLiteral("FROM CUSTOMER C (NOLOCK) LEFT JOIN MAILADDRESSES M (NOLOCK) ON M.CUSTOMERNUMBER = "
                                   "C.CUSTOMERNUMBER AND M.MAILADDRESSTYPE = ") +
                    DefaultMailType);
    SelectSQL().Add(QStringLiteral("                         LEFT JOIN POINTOFSALES P (NOLOCK) ON P.NUMBER = C.POINTOFSALENUMBER "));
    SelectSQL().Add(QStringLiteral("WHERE C.CustomerTypeNumber = ") + ContactPersonKind);
    SelectSQL().Add(QStringLiteral("  AND ISNULL(C.EXTERNALID, '') <> ''"));
    SelectSQL().EndUpdate();
}

void TCustomerFX::SetContactPerson(const QString& aFirstName, const QString& aMiddlename, const QString& aLastName,
                                   const QString& aPhoneNumber, const QString& aPOS, bool aUseDefaultPOS)
{
    Properties->SetFIRSTNAME(aFirstName);
    Properties->SetMiddleName(aMiddlename);
    Properties->SetLASTNAME(aLastName);
    Properties->SetPHONENUMBER(aPhoneNumber.left(PhoneNumberWidth));
    if (const int pos = ContactPersonPOS(aPOS, aUseDefaultPOS))
        Properties->SetPointOfSaleNumber(pos);
}

void TCustomerFX::KardemoInsert(const QString& aExternalID, const QString& aFirstName, const QString& aMiddlename,
                                const QString& aLastName, const QString& aPhoneNumber, const QString& aPOS,
                                const QString& /*aDeleted*/, bool aUseDefaultPOS)
{
    Reset();
    Insert();
    const int number = TIdentityFX::GetNext(TIdentityType::idtCustomer, 1, -1, -1, TDateTime(), nullptr);
    const QString today = FormatDateTime(QStringLiteral("yyyymmdd"), THotelSetupTX::SystemDateGet());
    Properties->SetCustomerNumber(number);
    Properties->SetESTABLISHDATE(today);
    Properties->SetArchiveDate(today);
    Properties->SetCustomerTypeNumber(static_cast<int>(TChosenType::ctContactPerson));
    Properties->SetExternalID(aExternalID);
    SetContactPerson(aFirstName, aMiddlename, aLastName, aPhoneNumber, aPOS, aUseDefaultPOS);
    ExecSQL();
}

void TCustomerFX::KardemoUpdate(const QString& aExternalID, const QString& aFirstName, const QString& aMiddlename,
                                const QString& aLastName, const QString& aPhoneNumber, const QString& aPOS,
                                const QString& aDeleted, bool aUseDefaultPOS)
{
    Reset();
    Properties->SetExternalID(aExternalID);
    Edit();
    SetContactPerson(aFirstName, aMiddlename, aLastName, aPhoneNumber, aPOS, aUseDefaultPOS);
    if (aDeleted.compare(DeletedText, Qt::CaseInsensitive) == 0)
        Properties->SetMARKASDELETED(1);
    ExecSQL();
}
