#include "Units/reservations/ReservationAddressFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/DbUser.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>

using namespace ReservationSQL;

namespace {

const TReservationAddressDef& Def()
{
    return *VelkadoDef->ReservationAddress();
}

constexpr int GuestRole = static_cast<int>(TAddressType::atGuest);
constexpr int CompanyRole = static_cast<int>(TAddressType::atCompany);
constexpr int LastRole = static_cast<int>(TAddressType::atSalesChannel);

// The user parameter of a connection state whose non-zero value puts ledger checks in
// direct mode.
const QString DirectParam = QStringLiteral("Direct");

// Edits the one address on AState: AWrite sets the columns of its UPDATE.
void EditAddress(TDbState* AState, int AAddressNumber, const std::function<void(TReservationAddressAccess&)>& AWrite)
{
    TReservationAddressFX fx(nullptr, AState);
    fx.Properties->SetAddressNumber(AAddressNumber);
    fx.Edit();
    AWrite(*fx.Properties);
    fx.ExecSQL(false, true);
}

// A dataset that is absent or closed gives nothing to read.
bool Readable(TDataSet* ADataset)
{
    return ADataset && ADataset->Active();
}

// Writes a field of the active dataset's current row; a row the caller is not editing is
// edited and posted here.
void WriteCurrent(TDataSet* ADataset, const QString& AField, const Variant& AValue, bool AInsertCountsAsEdit)
{
    const TDataSetState state = ADataset->State();
    const bool editing = state == TDataSetState::dsEdit || (AInsertCountsAsEdit && state == TDataSetState::dsInsert);
    if (!editing)
        ADataset->Edit();
    ADataset->FieldByName(AField)->SetValue(AValue);
    if (!editing)
        ADataset->Post();
}

// The join of a role's address to one guest row, as the look-ups write it.
QString RoleJoin(const QString& AJoinHint, TAddressType AAddressType, int aReferenceNumber, int aGuestNumber)
{
    return QStringLiteral(" FROM dbo.ReservationAddress WITH (NOLOCK) INNER JOIN ReservationAddressXTab") + AJoinHint +
           QStringLiteral(" ON ReservationAddressXTab.AddressNumber=ReservationAddress.AddressNumber AND AddressTypeNumber=%1 AND "
                          "ReferenceNumber=%2 AND GuestNumber=%3")
               .arg(static_cast<int>(AAddressType))
               .arg(aReferenceNumber)
               .arg(aGuestNumber);
}

// The value of AField of the first address SelectAddresses gives, or 0.
int FirstAddressInteger(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType, const QString& AField)
{
    TReservationAddressFX fx;
    fx.SelectAddresses(aReferenceNumber, aGuestNumber, aAddressType);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.GetAsInteger(AField);
}

}   // namespace

TReservationAddressFX::TReservationAddressFX(TObject* AOwner, TDbState* AState) : TBaseReservationAddressFX(AOwner, AState) {}

bool TReservationAddressFX::ClientOpen()
{
    return HasClient() && Client()->Active();
}

bool TReservationAddressFX::NothingOpen()
{
    return !ClientOpen() && !Active();
}

// --- the loaded list

bool TReservationAddressFX::FindAddressByType(TAddressType AAddressType)
{
    return ClientOpen() && Client()->Locate(Def().ADDRESSTYPE(), Variant(static_cast<int>(AAddressType)));
}

bool TReservationAddressFX::FindById(int aValue)
{
    if (NothingOpen())
        return false;
    return ActiveDataset()->Locate(Def().AddressNumber(), Variant(aValue));
}

bool TReservationAddressFX::FindGuestAddressByType(TAddressType AAddressType, int aGuestNumber)
{
    if (!ClientOpen() || !Client()->FindField(QStringLiteral("GuestNumber")))
        return false;
    return Client()->Locate(QStringLiteral("GuestNumber;") + Def().ADDRESSTYPE(),
                            QList<Variant>{Variant(aGuestNumber), Variant(static_cast<int>(AAddressType))});
}

QString TReservationAddressFX::GetLastName(TAddressType AAddressType)
{
    if (!ClientOpen())
        return {};
    const int role = Properties->ADDRESSTYPE();
    if (!FindAddressByType(AAddressType))
        return {};
    const QString name = Properties->LASTNAME();
    Client()->Locate(Def().ADDRESSTYPE(), Variant(role));
    return name;
}

bool TReservationAddressFX::CheckEAN()
{
    return ClientOpen() && Properties->ADDRESSTYPE() == CompanyRole && Properties->LINK() > 0;
}

void TReservationAddressFX::UpdateEanText(const QString& AValue)
{
    if (AValue != Properties->CompanyForm())
        WriteCurrent(ActiveDataset(), Def().CompanyForm(), Variant(AValue), false);
}

// --- payments on account

bool TReservationAddressFX::CanPostLedger(bool AhsForceClientNoOnSent)
{
    return !(AhsForceClientNoOnSent && Properties->LINK() < 1);
}

bool TReservationAddressFX::CanPostLedger(TResultCodeFolioSet& ResultCodeSet, bool AhsForceClientNoOnSent, bool ASkipCityZipCheck)
{
    ResultCodeSet.Clear();
    const TStrings& params = State()->DbUser() ? State()->DbUser()->Params() : State()->Params();
    if (StrToIntDef(params.Values(DirectParam), 0) != 0) {
        if (Properties->LINK() > 0)
            return true;
        ResultCodeSet = {TResultCodeFolio::rcfPaymentLedger};
        return false;
    }
    if (!AhsForceClientNoOnSent)
        return true;
    const bool lastName = !Properties->LASTNAME().isEmpty();
    const bool address = !Properties->ADDRESS1().isEmpty();
    const bool city = !Properties->CITY().isEmpty();
    const bool zip = !Properties->ZIPCODE().isEmpty();
    if (Properties->LINK() >= 1 && lastName && address && (ASkipCityZipCheck || (city && zip)))
        return true;
    if (lastName && address && city && zip) {
        ResultCodeSet = {TResultCodeFolio::rcfPaymentLedger};
        return false;
    }
    if (!lastName)
        ResultCodeSet.Include(TResultCodeFolio::rcfPaymentLedgerLastName);
    if (!address)
        ResultCodeSet.Include(TResultCodeFolio::rcfPaymentLedgerAddress);
    if (!city)
        ResultCodeSet.Include(TResultCodeFolio::rcfPaymentLedgerCity);
    if (!zip)
        ResultCodeSet.Include(TResultCodeFolio::rcfPaymentLedgerZipCode);
    return false;
}

namespace {

// The payer's phone and/or customer number after a ware text, as the ledger and voucher
// payments name them alike.
void Decorate(QString& AWareText, bool APhone, bool ACustomer, const QString& APhoneText, int ACustomerNumber)
{
    const bool hasPhone = !APhoneText.isEmpty();
    const bool hasCustomer = ACustomerNumber > 0;
    if (APhone && ACustomer) {
        if (hasCustomer)
            AWareText += QLatin1Char(' ') + QString::number(ACustomerNumber) + (hasPhone ? QLatin1Char('/') + APhoneText : QString());
    } else if (APhone) {
        if (hasPhone)
            AWareText += QLatin1Char(' ') + APhoneText;
    } else if (ACustomer && hasCustomer) {
        AWareText += QLatin1Char(' ') + QString::number(ACustomerNumber);
    }
}

}   // namespace

void TReservationAddressFX::DecorateLedger(QString& AWareText, TLedgerPaymentInfo ALedgerPaymentInfo)
{
    if (NothingOpen())
        return;
    const bool phone =
        ALedgerPaymentInfo == TLedgerPaymentInfo::lpiPhone || ALedgerPaymentInfo == TLedgerPaymentInfo::lpiPhoneAndCustomer;
    const bool customer =
        ALedgerPaymentInfo == TLedgerPaymentInfo::lpiCustomer || ALedgerPaymentInfo == TLedgerPaymentInfo::lpiPhoneAndCustomer;
    Decorate(AWareText, phone, customer, Properties->PHONE(), Properties->LINK());
}

void TReservationAddressFX::DecorateVoucher(QString& AWareText, TVoucherPaymentInfo AVoucherPaymentInfo)
{
    if (NothingOpen())
        return;
    const bool phone =
        AVoucherPaymentInfo == TVoucherPaymentInfo::vpiPhone || AVoucherPaymentInfo == TVoucherPaymentInfo::vpiPhoneAndCustomer;
    const bool customer =
        AVoucherPaymentInfo == TVoucherPaymentInfo::vpiCustomer || AVoucherPaymentInfo == TVoucherPaymentInfo::vpiPhoneAndCustomer;
    Decorate(AWareText, phone, customer, Properties->PHONE(), Properties->LINK());
}

void TReservationAddressFX::UpdateAddressTypeSet(TDataSet* BiDiDataset, int AGuest)
{
    FTypeSetGuest.Clear();
    FTypeSetMain.Clear();
    FTypeSetGuestFolio.Clear();
    FTypeSetMainFolio.Clear();
    TField* role = BiDiDataset->FieldByName(Def().ADDRESSTYPE());
    TField* guest = BiDiDataset->FieldByName(QStringLiteral("GuestNumber"));
    TField* folio = BiDiDataset->FieldByName(QStringLiteral("FolioNumber"));
    for (BiDiDataset->First(); !BiDiDataset->Eof(); BiDiDataset->Next()) {
        const int ordinal = role->AsInteger();
        if (ordinal < 0 || ordinal > LastRole)
            continue;
        const auto type = static_cast<TAddressType>(ordinal);
        const bool otherGuest = AGuest != 0 && guest->AsInteger() != AGuest;
        (otherGuest ? FTypeSetMain : FTypeSetGuest).Include(type);
        if (!folio->IsNull())
            (otherGuest ? FTypeSetMainFolio : FTypeSetGuestFolio).Include(type);
    }
}

QString TReservationAddressFX::GetAddressFullName(TDataSet* ADataset)
{
    if (!Readable(ADataset))
        return {};
    const QString last = ADataset->FieldByName(Def().LASTNAME())->AsString();
    const QString first = ADataset->FieldByName(Def().FIRSTNAME())->AsString();
    return first.isEmpty() ? last : QStringLiteral("%1, %2").arg(last, first);
}

QString TReservationAddressFX::FullName()
{
    return GetAddressFullName(ActiveDataset());
}

double TReservationAddressFX::DiscountRate()
{
    return NothingOpen() ? 0 : GetAsFloat(Def().DISCOUNTRATE());
}

double TReservationAddressFX::HallDiscountRate()
{
    return NothingOpen() ? 0 : GetAsFloat(Def().HallDiscountRate());
}

double TReservationAddressFX::MeetingDiscountRate()
{
    return NothingOpen() ? 0 : GetAsFloat(Def().MeetingDiscountRate());
}

QString TReservationAddressFX::MemberCardNumber()
{
    return NothingOpen() ? QString() : Properties->MemberCardNumber();
}

bool TReservationAddressFX::DataProtected()
{
    return Properties->ADDRESSTYPE() == GuestRole && Properties->AddressHidden();
}

void TReservationAddressFX::SetDataProtected(bool Value)
{
    if (Properties->ADDRESSTYPE() != GuestRole || Value == Properties->AddressHidden())
        return;
    WriteCurrent(ActiveDataset(), Def().AddressHidden(), Variant(Value), true);
}

// --- look-ups

QString TReservationAddressFX::GetAddress1Text(TDbState* aState, int aAddressNumber)
{
    TReservationAddressFX fx(nullptr, aState);
    fx.Properties->SetAddressNumber(aAddressNumber);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->ADDRESS1();
}

int TReservationAddressFX::GetContactpersonCustomerNumber(TDbState* aState, int aAddressNumber)
{
    TReservationAddressFX fx(nullptr, aState);
    fx.Properties->SetAddressNumber(aAddressNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->ContactpersonCustomerNumber();
}

QString TReservationAddressFX::GetContactpersonName(int aAddressNumber)
{
    TReservationAddressFX fx;
    fx.Properties->SetAddressNumber(aAddressNumber);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->ATTENTIONNAME();
}

int TReservationAddressFX::GetCount(int aReferenceNumber)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*") + query.ClassName() + QStringLiteral(".GetCount*/SELECT COUNT(*) FROM ReservationAddressXTab  WITH "
                                                                              "(NOLOCK) WHERE REFERENCENUMBER=%1")
                                                                   .arg(aReferenceNumber));
    query.Open();
    return query.Fields(0)->AsInteger();
}

int TReservationAddressFX::GetCountryNumber(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType)
{
    return FirstAddressInteger(aReferenceNumber, aGuestNumber, aAddressType, Def().CountryNumber());
}

int TReservationAddressFX::GetLanguageNumber(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType)
{
    return FirstAddressInteger(aReferenceNumber, aGuestNumber, aAddressType, Def().ReservationLanguage());
}

int TReservationAddressFX::GetCustomerNumber(int aReferenceNumber, int aGuestNumber, TAddressType AAddressType)
{
    const Variant link =
        FirstValue(nullptr, QStringLiteral("SELECT Link") + RoleJoin(QStringLiteral("(NOLOCK)"), AAddressType, aReferenceNumber, aGuestNumber));
    return link.IsNull() ? 0 : link.AsInteger();
}

QString TReservationAddressFX::GetLastNameFromReservation(int aReferenceNumber, int aGuestNumber, TAddressType AAddressType)
{
    const Variant name = FirstValue(nullptr, QStringLiteral("SELECT LastName") +
                                                 RoleJoin(QStringLiteral(" WITH (NOLOCK)"), AAddressType, aReferenceNumber, aGuestNumber));
    return name.IsNull() ? QString() : name.AsString();
}

QString TReservationAddressFX::GetLanguageCode(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType, int& ACountryNumber)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("SELECT ISNULL(SL.ISO_639_1, C.LanguageCode) LanguageCode, ISNULL(RA.COUNTRYNUMBER, C.CountryNumber) "
                                   "CountryNumber"));
    query.SQL().Add(QStringLiteral("FROM ReservationAddress RA WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("INNER JOIN ReservationAddressXTab X WITH (NOLOCK) ON X.AddressNumber = RA.AddressNumber AND "
                                   "X.AddressTypeNumber = %1 AND X.ReferenceNumber = %2 AND X.GuestNumber = %3")
                        .arg(static_cast<int>(aAddressType))
                        .arg(aReferenceNumber)
                        .arg(aGuestNumber));
    query.SQL().Add(QStringLiteral("LEFT OUTER JOIN SpokenLanguage SL WITH (NOLOCK) ON SL.ID = RA.ReservationLanguage"));
    query.SQL().Add(QStringLiteral("LEFT OUTER JOIN Countries C WITH (NOLOCK) ON C.CountryCode = RA.COUNTRYCODE OR C.CountryNumber = "
                                   "RA.CountryNumber"));
    query.Open();
    if (query.IsEmpty())
        return {};
    ACountryNumber = query.Fields(1)->AsInteger();
    return query.Fields(0)->AsString();
}

QString TReservationAddressFX::GetReservationEmail(int aReferenceNumber, int aGuestNumber, TAddressType AGuestType)
{
    TReservationAddressFX fx;
    fx.SelectForReservationEmail(aReferenceNumber, aGuestNumber, AGuestType);
    fx.Client()->Open();
    return fx.Client()->IsEmpty() ? QString() : fx.Client()->Fields(0)->AsString();
}

TAddressTypeSet TReservationAddressFX::CSV2AddressTypeSet(const QString& ACSVStr)
{
    TAddressTypeSet result;
    for (int ordinal = 0; ordinal <= LastRole; ++ordinal)
        if (ACSVStr.contains(QString::number(ordinal)))
            result.Include(static_cast<TAddressType>(ordinal));
    return result;
}

// --- writes

void TReservationAddressFX::DeleteAddressNumber(TDbState* AState, int AAddressNumber)
{
    TReservationAddressFX fx(nullptr, AState);
    fx.Properties->SetAddressNumber(AAddressNumber);
    fx.Delete();
    fx.ExecSQL(false, true);
}

void TReservationAddressFX::UpdateDoAnynomize(TDbState* aXState, int aAddressNumber, bool aValue)
{
    EditAddress(aXState, aAddressNumber, [aValue](TReservationAddressAccess& A) { A.SetDoAnonymize(aValue); });
}

bool TReservationAddressFX::UpdateHouseOwner(TDbState* aXState, int aAddressNumber, int AOwnerRoomNumber)
{
    EditAddress(aXState, aAddressNumber, [AOwnerRoomNumber](TReservationAddressAccess& A) { A.SetFK_RoomNumber(AOwnerRoomNumber); });
    return true;
}

void TReservationAddressFX::UpdateSendReminder(TDbState* aXState, int aAddressNumber, bool aValue)
{
    EditAddress(aXState, aAddressNumber, [aValue](TReservationAddressAccess& A) { A.SetSendReminder(aValue); });
}

void TReservationAddressFX::SetIsNameAutoGenerated(TDbState* aState, int aAddressNumber, bool AIsNameAutoGenerated)
{
    EditAddress(aState, aAddressNumber, [AIsNameAutoGenerated](TReservationAddressAccess& A) { A.SetIsNameAutoGenerated(AIsNameAutoGenerated); });
}

void TReservationAddressFX::SetGuestLink(TDbState* aState, int AAddressNumber, int ACustomerNumber)
{
    EditAddress(aState, AAddressNumber, [ACustomerNumber](TReservationAddressAccess& A) { A.SetLINK(ACustomerNumber); });
}

void TReservationAddressFX::AlterAddressHidden(TDbState* aState, int aCustomerNumber, bool aValue)
{
    const int value = aValue ? 1 : 0;
    Execute(aState, QStringLiteral("/*TReservationAddressFX.AlterAddressHidden*/UPDATE ReservationAddress SET AddressHidden = %1 WHERE "
                                   "Link = %2 AND ISNULL(AddressHidden, 0) <> %1")
                        .arg(value)
                        .arg(aCustomerNumber));
}

void TReservationAddressFX::UpdateDoAnonymize(TDbState* aState, int aCustomerNumber)
{
    const QStringList lines{QStringLiteral("UPDATE %1").arg(Def().TableName()), QStringLiteral("SET %1 = 1").arg(Def().DoAnonymize()),
                            QStringLiteral("WHERE %1 = %2").arg(Def().LINK()).arg(aCustomerNumber),
                            QStringLiteral("AND ISNULL(%1, 0) = 0").arg(Def().AddressAnonymized()),
                            QStringLiteral("AND %1 = %2").arg(Def().ADDRESSTYPE()).arg(GuestRole)};
    Execute(aState, lines.join(QLatin1Char('\n')));
}

void TReservationAddressFX::SetGuestLinkByRefGuest(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ACustomerNumber)
{
    Execute(AState, QStringLiteral("/*TReservationAddressFX.SetGuestLinkByRefGuest*/UPDATE ReservationAddress SET Link = %1 WHERE "
                                   "AddressType = %2 AND ISNULL(Link, 0) = 0 AND AddressNumber IN (SELECT AddressNumber FROM "
                                   "ReservationAddressXTab WHERE ReferenceNumber = %3 AND GuestNumber = %4)")
                        .arg(ACustomerNumber)
                        .arg(GuestRole)
                        .arg(AReferenceNumber)
                        .arg(AGuestNumber));
}

void TReservationAddressFX::SetGuestLinks(TDbState* aState, int aReferenceNumber, int aCustomerNumber)
{
    Execute(aState,
            QStringLiteral("/*TReservationAddressFX.SetGuestLinks*/UPDATE ReservationAddress SET Link = %1 WHERE ADDRESSTYPE = %2 AND "
                           "ISNULL(Link, 0) = 0 AND AddressNumber IN (SELECT AddressNumber FROM ReservationAddressXTab WHERE "
                           "ReferenceNumber = %3 AND GuestNumber > 0) AND (ISNULL(EMAIL, '') = '' OR EMAIL = (SELECT TOP 1 M.EMAIL "
                           "FROM ReservationAddress M INNER JOIN ReservationAddressXTab MX ON MX.AddressNumber = M.AddressNumber "
                           "WHERE MX.ReferenceNumber = %3 AND MX.GuestNumber = 0 AND M.ADDRESSTYPE = %2 ORDER BY M.AddressNumber))")
                .arg(aCustomerNumber)
                .arg(GuestRole)
                .arg(aReferenceNumber));
}

bool TReservationAddressFX::ReservationAddressAnonymize(TDbState* aState, int AHotelCustomerNumber, bool AMainHotel)
{
    TExtStoredProc sp(nullptr, QStringLiteral("ReservationAddressAnonymize"), aState);
    sp.ParamByName(QStringLiteral("AHotelCustomerNumber")).SetAsInteger(AHotelCustomerNumber);
    sp.ParamByName(QStringLiteral("AMainHotel")).SetAsBoolean(AMainHotel);
    sp.ExecProc();
    return true;
}

// --- selects

void TReservationAddressFX::SelectAddresses(int ARefno, int AGuestNo, TAddressType AAddressType)
{
    Reset();
    const QString table = AGuestNo > 0 ? QStringLiteral("RA") : QStringLiteral("dbo.ReservationAddress");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectAddresses*/SELECT ") + table +
            QStringLiteral(".* FROM dbo.ReservationAddress") + (AGuestNo > 0 ? QStringLiteral(" RA") : QString()) + GetTableHintSQL());
    sql.Add(QStringLiteral("INNER JOIN dbo.ReservationAddressXTab RAX WITH (NOLOCK) ON ") + table +
            QStringLiteral(".AddressNumber=RAX.AddressNumber AND RAX.ReferenceNumber=%1").arg(ARefno));
    if (AGuestNo > 0)
        sql.Add(QStringLiteral("  AND RAX.GuestNumber IN (SELECT RLX.GuestNumber FROM dbo.ReservationRoomLineXTab RLX WITH (NOLOCK) WHERE "
                               "RLX.ReferenceNumber=%1 AND RLX.LineNumber IN (SELECT RLX2.LineNumber FROM dbo.ReservationRoomLineXTab "
                               "RLX2 WITH (NOLOCK) WHERE RLX2.ReferenceNumber=%1 AND RLX2.GuestNumber=%2))")
                    .arg(ARefno)
                    .arg(AGuestNo));
    if (AAddressType != TAddressType::atNone)
        sql.Add(QStringLiteral("AND RAX.AddressTypeNumber=%1").arg(static_cast<int>(AAddressType)));
    sql.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY AddressTypeNumber,LastName"));
}

void TReservationAddressFX::SelectAddressesReferenceGuestNumber(int ARefno, int AGuestNo, TAddressType AAddressType)
{
    SelectAddressesOfGuestRow(QString::number(ARefno), QString::number(AGuestNo),
                              AAddressType == TAddressType::atNone ? QString() : QString::number(int(AAddressType)));
}

void TReservationAddressFX::SelectAddressesReferenceGuestNumberPrepared()
{
    SelectAddressesOfGuestRow(QStringLiteral(":ReferenceNumber"), QStringLiteral(":GuestNumber"), QStringLiteral(":AddressType"));
    CreateSQL();
}

void TReservationAddressFX::SelectAddressesOfGuestRow(const QString& AReference, const QString& AGuest, const QString& ARole)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectAddressesReferenceGuestNumber"),
                    QStringLiteral("SELECT dbo.ReservationAddress.* FROM dbo.ReservationAddress") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN dbo.ReservationAddressXTab RAX WITH (NOLOCK) ON "
                                   "ReservationAddress.AddressNumber=RAX.AddressNumber"));
    SelectSQL().Add(QStringLiteral("  AND ReferenceNumber=") + AReference);
    SelectSQL().Add(QStringLiteral("  AND GuestNumber=") + AGuest);
    if (!ARole.isEmpty())
        SelectSQL().Add(QStringLiteral("AND RAX.AddressTypeNumber=") + ARole);
    SelectSQL().EndUpdate();
}

void TReservationAddressFX::SelectGuestData(TDbState* /*aState: the instance's own state serves*/, int aReferenceNumber, int aGuestNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TReservationFX.GetGuestData*/ "));
    SelectSQL().Add(QStringLiteral("SELECT * FROM RESERVATIONADDRESS RA (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("  INNER JOIN RESERVATIONADDRESSXTAB RAX (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber "));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Reservations R (NOLOCK) ON R.ReferenceNumber = RAX.ReferenceNumber AND R.GuestNumber = "
                                   "RAX.GuestNumber "));
    SelectSQL().Add(QStringLiteral("WHERE RA.ADDRESSTYPE = :ADDRESSTYPE "));
    SelectSQL().Add(QStringLiteral("  AND R.ReferenceNumber = :ReferenceNumber "));
    SelectSQL().Add(QStringLiteral("  AND R.GuestNumber = :GuestNumber "));
    SelectSQL().EndUpdate();
    CreateSQL();
    ParamByName(QStringLiteral("ADDRESSTYPE")).SetAsInteger(GuestRole);
    ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
}

void TReservationAddressFX::SelectNoCustomerNumberCount(int aReferenceNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationAddressXTab (NOLOCK) ON ReservationAddressXTab.AddressNumber = "
                                   "ReservationAddress.AddressNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ReservationAddressXTab.ReferenceNumber = %1 AND ReservationAddressXTab.GuestNumber > 0 AND "
                                   "ReservationAddressXTab.AddressTypeNumber = %2")
                        .arg(aReferenceNumber)
                        .arg(GuestRole));
    SelectSQL().Add(QStringLiteral("AND ISNULL(ReservationAddress.LINK,-1) = -1"));
    SelectSQL().EndUpdate();
}

namespace {

// The one column of a role's address of a guest row, under the comment of its reader.
void RoleColumnSelect(TStringListFX& ASQL, const QString& AComment, const QString& AColumn, int aReferenceNumber, int aGuestNumber,
                      TAddressType AGuestType)
{
    ASQL.BeginUpdate();
    ASQL.Clear();
    ASQL.Add(AComment);
    ASQL.Add(QStringLiteral("SELECT ReservationAddress.") + AColumn);
    ASQL.Add(QStringLiteral("FROM ReservationAddress (NOLOCK)"));
    ASQL.Add(QStringLiteral("INNER JOIN ReservationAddressXtab (NOLOCK) ON ReservationAddressXtab.AddressNumber = "
                            "ReservationAddress.AddressNumber"));
    ASQL.Add(QStringLiteral("WHERE ReservationAddressXtab.ReferenceNumber = %1 AND ReservationAddressXtab.GuestNumber = %2 AND "
                            "ReservationAddressXtab.AddressTypeNumber = %3")
                 .arg(aReferenceNumber)
                 .arg(aGuestNumber)
                 .arg(static_cast<int>(AGuestType)));
    ASQL.EndUpdate();
}

}   // namespace

void TReservationAddressFX::SelectForReservationEmail(int aReferenceNumber, int aGuestNumber, TAddressType AGuestType)
{
    RoleColumnSelect(SelectSQL(), QStringLiteral("/*TReservationAddressMX.GetEmailAddressFromReservation*/"), QStringLiteral("Email"),
                     aReferenceNumber, aGuestNumber, AGuestType);
}

void TReservationAddressFX::SelectForReservationOrderID(int aReferenceNumber, int aGuestNumber, TAddressType AGuestType)
{
    RoleColumnSelect(SelectSQL(), QStringLiteral("/*TReservationAddressMX.SelectForReservationOrderID*/"),
                     QStringLiteral("BuyersOrderID"), aReferenceNumber, aGuestNumber, AGuestType);
}

void TReservationAddressFX::SelectEmails(TAddressType /*AAddressType: guest addresses always*/,
                                         const QList<TReservationGuestKey>& AReservations)
{
    QString conditions;
    for (const TReservationGuestKey& key : AReservations) {
        conditions += QStringLiteral(" OR (RAX.ReferenceNumber=%1").arg(key.ReferenceNumber);
        if (key.GuestNumber >= 0)
            conditions += QStringLiteral(" AND RAX.GuestNumber=%1").arg(key.GuestNumber);
        conditions += QLatin1Char(')');
    }
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*") + ClassName() +
            QStringLiteral(".SelectEmails*/SELECT DISTINCT CASE ISNULL(EMail, '') WHEN '' THEN (SELECT TOP 1 MailAddress FROM "
                           "MailAddresses WITH (NOLOCK) WHERE CustomerNumber=LINK AND MailAddressType=%1) ELSE EMail END AS Email FROM "
                           "ReservationAddress RA WITH (NOLOCK)")
                .arg(static_cast<int>(TMailAddressType::maDefaultMail)));
    sql.Add(QStringLiteral("INNER JOIN ReservationAddressXTab RAX WITH (NOLOCK) ON RA.AddressNumber=RAX.AddressNumber AND "
                           "AddressTypeNumber=1 AND ((1=2)"));
    sql.Add(conditions);
    sql.Add(QStringLiteral(")"));
    sql.EndUpdate();
}
