// The report and list selects of TCustomerFX, the look-ups of one value of one customer, the
// look-ups of a customer by a value, and the display names.
#include "Units/customers/CustomerFX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/TranslationTL.h"

#include <memory>

namespace {

const TCustomerDef& Def()
{
    return *VelkadoDef->Customer();
}

const QString BonusPaymentName = QStringLiteral("TCustomerFX_GetBonusPaymentNumber");
// What a colour look-up gives for a customer it does not find: the system colour of active
// window captions.
constexpr TColor NoCustomerColor = clActiveCaption;
// The prefix of a member-card sibling's line.
const TResString SCustomerText = {"TCustomerFX.SCustomer", "Customer"};
// The default e-mail address (maDefaultMail).
const QString DefaultMailType = QStringLiteral("0");
// Staff of these user types are responsible for the customers of the customer report.
const QString CustomerReportUserTypes = QStringLiteral("1, 2");

// A data class of its own, on the default state or on AState.
std::unique_ptr<TCustomerFX> NewCustomerFX(TDbState* AState = nullptr)
{
    return AState ? std::make_unique<TCustomerFX>(nullptr, AState) : std::make_unique<TCustomerFX>();
}

// Opens a customer data class that AFilter gave its filter values and reads the first row;
// ANotFound when there is none.
template <typename T, typename TRead>
T FirstRow(TDbState* AState, const std::function<void(TCustomerFX&)>& AFilter, TRead ARead, T ANotFound)
{
    std::unique_ptr<TCustomerFX> fx = NewCustomerFX(AState);
    AFilter(*fx);
    fx->Open();
    if (fx->ActiveDataset()->IsEmpty())
        return ANotFound;
    fx->ActiveDataset()->First();
    return ARead(*fx);
}

// The first row of the customer with that number.
template <typename T, typename TRead>
T OfCustomer(TDbState* AState, int ACustomerNumber, TRead ARead, T ANotFound)
{
    return FirstRow<T>(AState, [ACustomerNumber](TCustomerFX& AFX) { AFX.Properties->SetCustomerNumber(ACustomerNumber); },
                       ARead, ANotFound);
}

// The number of the first customer of that kind whose column holds the text.
int NumberByValue(TDbState* AState, const QString& AColumn, const QString& AValue, const TChosenType* AKind)
{
    return FirstRow<int>(
        AState,
        [&](TCustomerFX& AFX) {
            AFX.SetAsString(AColumn, AValue);
            if (AKind)
                AFX.Properties->SetCustomerTypeNumber(static_cast<int>(*AKind));
        },
        [](TCustomerFX& AFX) { return AFX.Properties->CustomerNumber(); }, -1);
}

// A list of whole numbers that goes into a statement as text; raises otherwise.
QString NumberList(const QString& AList)
{
    return TIntegerList::Parse(AList).CSV();
}

}   // namespace

// ---------------------------------------------------------------------------------------
// Report and list selects

void TCustomerFX::SetQueryText(const QStringList& ALines)
{
    // Built once now, the data class's own text does not replace this one when it opens.
    CreateSQL();
    SQL().SetText(ALines.join(u'\n'));
}

void TCustomerFX::SelectForGDPRReport(TDateTime AFromDate, TDateTime AToDate, int AMaxNumberOfRecords,
                                      TReportSortMode AReportSortMode)
{
    const QString day = QStringLiteral("yyyymmdd");
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TCustomerFX.SelectForGDPRReport*/SELECT"));
    if (AMaxNumberOfRecords > 0)
        SelectSQL().Add(QStringLiteral("TOP %1").arg(AMaxNumberOfRecords));
    SelectSQL().Add(QStringLiteral("AnonymizeDate, CustomerNumber"));
    SelectSQL().Add(QStringLiteral("FROM Customer WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE AnonymizeDate BETWEEN CONVERT(DATETIME, ") +
                    QuotedStr(FormatDateTime(day, AFromDate) + QStringLiteral(" 00:00:00:000")) + u')');
    SelectSQL().Add(QStringLiteral("  AND CONVERT(DATETIME, ") +
                    QuotedStr(FormatDateTime(day, AToDate) + QStringLiteral(" 23:59:59:997")) + u')');
    SelectSQL().EndUpdate();
    switch (AReportSortMode) {
    case TReportSortMode::rsmCustomerNumber: SetOrderBySQL(QStringLiteral("ORDER BY CustomerNumber")); break;
    case TReportSortMode::rsmDateStamp: SetOrderBySQL(QStringLiteral("ORDER BY AnonymizeDate")); break;
    default: ClearSortOrder(); break;
    }
}

void TCustomerFX::SelectGDPRCountReport(const QString& AHotelCustomerNumberCSV)
{
    SelectSQL().Add(this, QStringLiteral("SelectGDPRReport"), QStringLiteral("EXEC GDPRReport :AHotelCustomerNumberCSV"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AHotelCustomerNumberCSV")).SetAsString(AHotelCustomerNumberCSV);
}

void TCustomerFX::SelectOwnerCustomer(const QString& ARoomNumbers, int aHotelNumber)
{
    const QString rooms = NumberList(ARoomNumbers);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Customer.*, Rooms.Number, Rooms.RoomNumber AS RoomNumberKey FROM dbo.Customer ") +
                    GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN dbo.Rooms ") + GetTableHintSQL() +
                    QStringLiteral(" ON Rooms.CustomerNumber = Customer.CustomerNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (!rooms.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Rooms.Number IN (") + rooms + u')');
    if (aHotelNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND Rooms.HotelNumber = %1").arg(aHotelNumber));
    WhereSQL().Add(QStringLiteral("AND OwnerSettlementType > 0"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Rooms.Number"));
}

void TCustomerFX::SelectForCustomerReport()
{
    QStringList lines;
    for (const char* line :
         {"/*TCustomerFX.SelectForCustomerReport*/",
          "SELECT Customer.FirstName, Customer.LastName, Customer.Address1, Customer.Address2, Customer.Address3, ",
          "  Customer.CustomerTypeNumber, Customer.CustomerNumber, Customer.PhoneNumber, Customer.CellPhoneNumber, ",
          "  Customer.WWWAddress, Customer.ZipCodeOverWrite, Customer.CityOverWrite AS City, Countries.CountryCode, ",
          "  Segments.Text AS SegmentText, PointOfSales.Text AS POSText, PurposeCodes.Text AS PurposeText, ",
          "  GuestTypes.Text AS GuesttypeText, MailAddresses.MailAddress AS EMail ",
          "FROM CUSTOMER WITH (NOLOCK) ",
          "  LEFT JOIN COUNTRIES ON CUSTOMER.CountryNumber = COUNTRIES.CountryNumber",
          "  LEFT JOIN SEGMENTS WITH (NOLOCK) ON CUSTOMER.SegmentNumber = SEGMENTS.NUMBER",
          "  LEFT JOIN POINTOFSALES WITH (NOLOCK) ON CUSTOMER.PointOfSaleNumber = POINTOFSALES.Number",
          "  LEFT JOIN PURPOSECODES WITH (NOLOCK) ON CUSTOMER.PurposeCodeNumber = PURPOSECODES.PurposeCodeNumber",
          "  LEFT JOIN GUESTTYPES WITH (NOLOCK) ON CUSTOMER.GuestTypeNumber = GUESTTYPES.TypeNumber",
          "  LEFT JOIN PERSONEL WITH (NOLOCK) ON CUSTOMER.SalesManNumber = PERSONEL.UserIDNumber",
          "  LEFT JOIN MailAddresses WITH (NOLOCK) ON MailAddresses.CustomerNumber = Customer.CustomerNumber "})
        lines << QString::fromLatin1(line);
    lines << QStringLiteral("    AND MailAddresses.MailAddressType = ") + DefaultMailType + u' ';
    lines << QStringLiteral("WHERE ISNULL(Customer.MarkAsDeleted, 0) = 0 ");
    lines << QStringLiteral("  AND UserTypeNumber IN (") + CustomerReportUserTypes + QStringLiteral(") ");
    SetQueryText(lines);
}

void TCustomerFX::SelectForFollowupBox(int aFollowupNumber, int aCustomerNumber)
{
    SelectSQL().BeginUpdate();
    for (const char* line :
         {"SELECT Customer.Customernumber, Customer.CustomerTypeNumber, RTRIM(LTRIM(ISNULL(Customer.FirstName, '') + ' '+ "
          "Customer.LastName)) AS FullName, ",
          "  Customer.PhoneNumber, Customer.Address1, Customer.Address2, Customer.Address3, ",
          "  RTRIM(LTRIM(Customer.ZipCodeOverwrite + ' '+ Customer.CityOverWrite)) AS PostBy, ",
          "  Customer.PhoneNumber, MailAddresses.MailAddress EMail ",
          "FROM Customer  WITH (NOLOCK) LEFT JOIN MailAddresses WITH (NOLOCK) ",
          " ON MailAddresses.CustomerNumber = Customer.CustomerNumber AND"})
        SelectSQL().Add(QString::fromLatin1(line));
    SelectSQL().Add(QStringLiteral("    MailAddresses.MailAddressType = ") + DefaultMailType);
    if (aFollowupNumber > 0)
        SelectSQL().Add(QStringLiteral("  JOIN CustomerXTABFollowUP WITH (NOLOCK) on Customer.Customernumber = "
                                       "CustomerXTABFollowUP.Customernumber "));
    SelectSQL().EndUpdate();
    if (aFollowupNumber > 0)
        WhereSQL().Add(QStringLiteral("AND CustomerXTABFollowUP.FollowupNumber = %1").arg(aFollowupNumber));
    else if (aCustomerNumber > 0)
        WhereSQL().Add(QStringLiteral("AND Customer.CustomerNumber = %1").arg(aCustomerNumber));
}

void TCustomerFX::SelectCustomersByPersonelCount(const QString& APersonelNumbers, bool ANegate)
{
    const QString staff = NumberList(APersonelNumbers);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("Select count(CustomerNumber) as CustomerCount from dbo.Customer ") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    if (!staff.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ") + (ANegate ? QStringLiteral("Not") : QString()) +
                       QStringLiteral(" SalesManNumber in (") + staff + u')');
}

void TCustomerFX::SelectAllActive()
{
    ClearSQL(false);
    WhereSQL().Add(QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) = 0"));
}

void TCustomerFX::SelectByCustomerType(TChosenType aCustomerType)
{
    WhereSQL().BeginUpdate();
    WhereSQL().Add(QStringLiteral("AND CustomerTypeNumber = %1").arg(static_cast<int>(aCustomerType)));
    // A customer without a mark (NULL) is live.
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
    WhereSQL().EndUpdate();
}

void TCustomerFX::SelectWithGeographic()
{
    TSelectModeSet mode = SelectMode();
    mode.Include(TSelectMode::smCustom);
    SetSelectMode(mode);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT Customer.*, dbo.CustomerGeographics(Customer.CustomerNumber) AS "
                                   "CustomerGeographics FROM dbo.Customer") +
                    GetTableHintSQL() + QStringLiteral("LEFT OUTER JOIN dbo.CustomerGeographic") + GetTableHintSQL() +
                    QStringLiteral("ON Customer.CustomerNumber=CustomerGeographic.CustomerNumber"));
    SelectSQL().EndUpdate();
}

void TCustomerFX::SelectGeographics(const QString& Geographics)
{
    WhereSQL().Add(QStringLiteral("AND GeographicNumber IN (") + NumberList(Geographics) + u')');
}

void TCustomerFX::SelectWithCountry()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithCountry"),
                    QStringLiteral("DECLARE @PkCustomer INT SET @PkCustomer = :CustomerNumber"));
    SelectSQL().Add(QStringLiteral("SELECT Customer.EfMappingRule"));
    SelectSQL().Add(QStringLiteral(", Countries.CountryCode, Countries.CountryNumber, ISNULL(Countries.LanguageCode, 'en') Language"));
    SelectSQL().Add(QStringLiteral("FROM Countries WITH (NOLOCK) JOIN Customer WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  ON Customer.CountryNumber = Countries.CountryNumber"));
    SelectSQL().Add(QStringLiteral("    AND Customer.CustomerNumber = @PkCustomer"));
    SelectSQL().EndUpdate();
    CreateSQL();
}

void TCustomerFX::SelectBonusPayment()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("Select ") + Def().BonusPaymentNumber() + QStringLiteral(" FROM ") + Def().TableName() +
                    GetTableHintSQL());
}

void TCustomerFX::SelectNorvanto(int aCustomerNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const char* line : {"/*TCustomerFX.SelectNorvanto*/ ", "SELECT Customer.*, Norvanto.*, ",
                             "  Regions.RegionAbbreviation, Regions.RegionName, ", "  Countries.CountryCode, Countries.CountryName ",
                             "FROM Customer WITH (NOLOCK) JOIN Norvanto WITH (NOLOCK) ", "  ON Norvanto.KVX_ID = Customer.Norvanto "})
        SelectSQL().Add(QString::fromLatin1(line));
    SelectSQL().Add(QStringLiteral("    AND Customer.CustomerNumber = %1").arg(aCustomerNumber));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN Regions WITH (NOLOCK)ON Regions.ID = Customer.RegionID "));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN Countries WITH (NOLOCK)ON Countries.CountryNumber = Customer.CountryNumber "));
    SelectSQL().EndUpdate();
}

void TCustomerFX::SelectNorvanto(int aReferenceNumber, int aGuestNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const char* line : {"/*TCustomerFX.SelectNorvanto*/ ", "SELECT RESERVATIONADDRESS.*, Norvanto.*, ",
                             "  Regions.RegionAbbreviation, Regions.RegionName, ", "  Countries.CountryCode, Countries.CountryName ",
                             "FROM RESERVATIONADDRESS WITH (NOLOCK) ", "       JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON ",
                             "         RESERVATIONADDRESS.ADDRESSNUMBER = RESERVATIONADDRESSXTAB.ADDRESSNUMBER AND "})
        SelectSQL().Add(QString::fromLatin1(line));
    SelectSQL().Add(QStringLiteral("         RESERVATIONADDRESSXTAB.REFERENCENUMBER = %1 AND ").arg(aReferenceNumber));
    SelectSQL().Add(QStringLiteral("         RESERVATIONADDRESSXTAB.GUESTNUMBER = %1 ").arg(aGuestNumber));
    SelectSQL().Add(QStringLiteral("       JOIN Norvanto WITH (NOLOCK) ON Norvanto.KVX_ID = RESERVATIONADDRESS.FK_Norvanto "));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN Regions WITH (NOLOCK)ON Regions.ID = RESERVATIONADDRESS.FK_RegionID "));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN Countries WITH (NOLOCK)ON Countries.CountryNumber = RESERVATIONADDRESS.CountryNumber "));
    SelectSQL().EndUpdate();
}

void TCustomerFX::SelectCustomerByNorvanto(int AKVXID)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT * FROM Customer WITH (NOLOCK)"));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE Norvanto = %1").arg(AKVXID));
}

void TCustomerFX::SelectPrepared()
{
    CreateSQL();
    PrepareStatement();
}

void TCustomerFX::OrderByFlagD()
{
    SetOrderBySQL(QStringLiteral("ORDER BY FlagD"));
}

// ---------------------------------------------------------------------------------------
// One value of one customer

QString TCustomerFX::GetLastName(int aCustomerNumber)
{
    return OfCustomer<QString>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->LASTNAME(); }, QString());
}

QString TCustomerFX::GetKeyCode(int aCustomerNumber)
{
    return OfCustomer<QString>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->KeyCode(); }, QString());
}

QString TCustomerFX::GetFlagD(TDbState* aState, int aCustomerNumber)
{
    return OfCustomer<QString>(aState, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->FLAGD(); }, QString());
}

QString TCustomerFX::GetMemberCard(TDbState* aState, int aCustomerNumber)
{
    return OfCustomer<QString>(aState, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->MemberCardNumber(); },
                               QString());
}

int TCustomerFX::GetCustomerGuestTypeNumber(TDbState* aState, int aCustomerNumber)
{
    return OfCustomer<int>(aState, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->GuestTypeNumber(); }, 0);
}

int TCustomerFX::GetCustomerPurposeCodeNumber(TDbState* aState, int aCustomerNumber)
{
    return OfCustomer<int>(aState, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->PurposeCodeNumber(); }, 0);
}

TChosenType TCustomerFX::GetCustomerTypeNumber(int aCustomerNumber)
{
    return OfCustomer<TChosenType>(
        nullptr, aCustomerNumber, [](TCustomerFX& F) { return static_cast<TChosenType>(F.Properties->CustomerTypeNumber()); },
        TChosenType::ctDummy);
}

TChosenType TCustomerFX::GetChosenType(int aNumber)
{
    try {
        return GetCustomerTypeNumber(aNumber);
    } catch (const std::exception&) {
        return TChosenType::ctNotDefined;
    }
}

int TCustomerFX::GetCustomerSplitBill(int aCustomerNumber)
{
    return GetCustomerSplitBill(nullptr, aCustomerNumber);
}

int TCustomerFX::GetCustomerSplitBill(TDbState* aState, int aCustomerNumber)
{
    return OfCustomer<int>(aState, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->SplitBillNumber(); }, -1);
}

void TCustomerFX::GetSegmentAndPOS(int aCustomerNumber, int& ASegment, int& aPOS)
{
    ASegment = 0;
    aPOS = 0;
    OfCustomer<bool>(
        nullptr, aCustomerNumber,
        [&](TCustomerFX& F) {
            ASegment = F.Properties->SegmentNumber();
            aPOS = F.Properties->PointOfSaleNumber();
            return true;
        },
        false);
}

int TCustomerFX::GetInvoiceAutoSettingID(int aCustomerNumber)
{
    return OfCustomer<int>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->FK_InvoiceAutoSettingId(); }, 0);
}

int TCustomerFX::GetCompanyLinkNumber(int aCustomerNumber)
{
    return OfCustomer<int>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->CompanyLinkNumber(); }, 0);
}

bool TCustomerFX::GetPDFConversion(int aNumber)
{
    return OfCustomer<bool>(nullptr, aNumber, [](TCustomerFX& F) { return F.Properties->PDFConversion(); }, false);
}

bool TCustomerFX::GetNotWanted(int aCustomerNumber)
{
    return OfCustomer<bool>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->NotWanted(); }, false);
}

bool TCustomerFX::InvoiceFeeOn(int aCustomerNumber)
{
    return OfCustomer<bool>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->InvoiceFee() == 1; }, false);
}

bool TCustomerFX::Exists(int aCustomerNumber)
{
    return aCustomerNumber >= 1 && OfCustomer<bool>(nullptr, aCustomerNumber, [](TCustomerFX&) { return true; }, false);
}

bool TCustomerFX::IsCustomerMarkedAsDeleted(int aCustomerNumber)
{
    return aCustomerNumber >= 1 &&
           OfCustomer<bool>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->MARKASDELETED() == 1; }, false);
}

bool TCustomerFX::IsAnonymized(int aCustomerNumber)
{
    return aCustomerNumber >= 1 &&
           OfCustomer<bool>(nullptr, aCustomerNumber, [](TCustomerFX& F) { return F.Properties->CustomerAnonymized(); }, false);
}

void TCustomerFX::LinkInfo(int aCustomerNumber, QString& IATA, QString& Phone)
{
    IATA.clear();
    Phone.clear();
    OfCustomer<bool>(
        nullptr, aCustomerNumber,
        [&](TCustomerFX& F) {
            IATA = F.Properties->IATANumber();
            Phone = F.Properties->PHONENUMBER();
            return true;
        },
        false);
}

QString TCustomerFX::GetDebitorAccount(int ACustomerNumber)
{
    if (ACustomerNumber <= 0)
        return QString();
    TExtQuery query;
    query.SQL().SetText(QStringLiteral("/*TCustomerFX.GetDebitorAccount*/SELECT DebtorAccount FROM [Customer] WITH (NOLOCK) WHERE "
                                       "CustomerNumber=%1")
                            .arg(ACustomerNumber));
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

int TCustomerFX::GetBonusPaymentNumber(int aCustomerNumber, int /*aHotelNumber*/)
{
    auto* fx = dynamic_cast<TCustomerFX*>(Nexus().FindComponent(BonusPaymentName));
    if (!fx) {
        auto created = std::make_unique<TCustomerFX>();
        created->SetName(BonusPaymentName);
        created->SelectBonusPayment();
        created->Properties->SetCustomerNumber(aCustomerNumber);
        created->CreateSQL();
        fx = static_cast<TCustomerFX*>(Nexus().InsertComponent(BonusPaymentName, std::move(created)));
    }
    if (!fx->Prepared())
        fx->PrepareStatement();
    fx->Close();
    fx->Properties->SetCustomerNumber(aCustomerNumber);
    fx->Open();
    int result = 0;
    if (!fx->IsEmpty() && fx->FindField(Def().BonusPaymentNumber()))
        result = fx->FieldByName(Def().BonusPaymentNumber())->AsInteger();
    fx->Close();
    return result;
}

QString TCustomerFX::GetLanguage(int aCustomerNumber, int& thisCountryNumber)
{
    TCustomerFX fx;
    fx.SelectWithCountry();
    fx.Properties->SetCustomerNumber(aCustomerNumber);
    fx.Open();
    if (fx.IsEmpty())
        return QString();
    thisCountryNumber = fx.FieldByName(QStringLiteral("CountryNumber"))->AsInteger();
    return fx.FieldByName(QStringLiteral("Language"))->AsString();
}

TColor TCustomerFX::CustomerColor(int aNumber, TCustomerColorNumber aCustomerColorNumber)
{
    return FirstRow<TColor>(
        nullptr,
        [&](TCustomerFX& F) {
            if (aCustomerColorNumber == TCustomerColorNumber::ccnHotelNumber)
                F.Properties->SetHotelNumber(aNumber);
            else
                F.Properties->SetCustomerNumber(aNumber);
        },
        [](TCustomerFX& F) { return static_cast<TColor>(F.Properties->ColourSetting()); }, NoCustomerColor);
}

QString TCustomerFX::GetCustomerRoomOwnerInfo(int aCustomerNumber)
{
    return OfCustomer<QString>(
        nullptr, aCustomerNumber,
        [aCustomerNumber](TCustomerFX& F) {
            return (F.Properties->FIRSTNAME() + u' ' + F.Properties->LASTNAME() + u'(' + QString::number(aCustomerNumber) + u')')
                .trimmed();
        },
        QString());
}

bool TCustomerFX::GetCustomerFullName(int aCustomerNumber, QString& AFullName, bool AExtended)
{
    AFullName.clear();
    return OfCustomer<bool>(
        nullptr, aCustomerNumber,
        [&](TCustomerFX& F) {
            AFullName = (F.Properties->FIRSTNAME() + u' ' + F.Properties->LASTNAME()).trimmed();
            if (AExtended)
                AFullName = QString::number(aCustomerNumber) + QStringLiteral(": ") + AFullName;
            return true;
        },
        false);
}

int TCustomerFX::GetMaxCustomerNumber(TDbState* AState)
{
    TExtQuery query(nullptr, AState);
    query.SQL().SetText(QStringLiteral("/*TCustomerFX.GetMaxCustomerNumber*/ SELECT MAX(CustomerNumber) FROM Customer (NOLOCK) "));
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

// ---------------------------------------------------------------------------------------
// A customer by a value

int TCustomerFX::GetCustomerNumberFromCVRNumber(const QString& ACVRNumber, TChosenType aCustomerType)
{
    return NumberByValue(nullptr, Def().COMPANYNUMBER(), ACVRNumber.trimmed(), &aCustomerType);
}

int TCustomerFX::GetCustomerNumberFromPhoneNumber(const QString& aPhoneNumber, TChosenType aCustomerType)
{
    return NumberByValue(nullptr, Def().PHONENUMBER(), aPhoneNumber.trimmed(), &aCustomerType);
}

int TCustomerFX::GetCustomerNumberFromMemberCardNumber(const QString& aNumber, TChosenType aCustomerType)
{
    return NumberByValue(nullptr, Def().MemberCardNumber(), aNumber, &aCustomerType);
}

int TCustomerFX::GetCustomerNumberFromExternalID(const QString& aExternalID)
{
    return NumberByValue(nullptr, Def().ExternalID(), aExternalID, nullptr);
}

int TCustomerFX::GetCustomerNumberFromFlagD(TDbState* aState, const QString& aFlagD)
{
    return NumberByValue(aState, Def().FLAGD(), aFlagD, nullptr);
}

int TCustomerFX::GetCustomerNumberFromNorvanto(int AKVXID)
{
    TCustomerFX fx;
    fx.SelectCustomerByNorvanto(AKVXID);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->CustomerNumber();
}

// ---------------------------------------------------------------------------------------
// Other questions

std::unique_ptr<TStringList> TCustomerFX::GetMemberCardSiblings(int aID, const QString& aValue1, const QString& aValue2)
{
    std::unique_ptr<TStringList> list;
    TCustomerFX fx;
    auto addRows = [&](const QString& ACard) {
        fx.Close();
        fx.Properties->SetMemberCardNumber(ACard);
        fx.Open();
        for (fx.First(); !fx.Eof(); fx.Next()) {
            if (fx.Properties->CustomerNumber() == aID)
                continue;
            if (!list)
                list = std::make_unique<TStringList>();
            list->Add(TResourceStrings::Load(SCustomerText) + u' ' + QString::number(fx.Properties->CustomerNumber()) +
                      QStringLiteral(", ") + fx.Properties->FIRSTNAME().trimmed() + u' ' + fx.Properties->LASTNAME());
        }
    };
    addRows(aValue1);
    if (!aValue2.isEmpty())
        addRows(aValue2);
    fx.Close();
    return list;
}

int TCustomerFX::CustomersByPersonelCount(const QString& APersonelNumbers, bool ANegate)
{
    TCustomerFX fx;
    fx.SelectCustomersByPersonelCount(APersonelNumbers, ANegate);
    fx.Open();
    return fx.FieldByName(QStringLiteral("CustomerCount"))->AsInteger();
}

TCustomerPhoneNumbers TCustomerFX::GetReservationAddressPhoneNumber(int ReferenceNumber, int GuestNumber)
{
    TExtQuery query;
    query.SQL().SetText(
        QStringLiteral("SELECT ReservationAddress.Cell, ReservationAddress.Phone, ReservationAddress.CountryCode FROM Reservations "
                       "WITH (NOLOCK) INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON (Reservations.ReferenceNumber = "
                       "ReservationAddressXTab.ReferenceNumber) AND (Reservations.GuestNumber = ReservationAddressXTab.GuestNumber) "
                       "INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = "
                       "ReservationAddressXTab.AddressNumber WHERE (Reservations.ReferenceNumber = %1) AND "
                       "(Reservations.GuestNumber = %2) AND (ReservationAddressXTab.AddressTypeNumber = 1)")
            .arg(ReferenceNumber)
            .arg(GuestNumber));
    query.Open();
    TCustomerPhoneNumbers result;
    if (!query.IsEmpty()) {
        result.Phone = query.FieldByName(QStringLiteral("Phone"))->AsString();
        result.Cell = query.FieldByName(QStringLiteral("Cell"))->AsString();
        result.CountryCode = query.FieldByName(QStringLiteral("CountryCode"))->AsString();
    }
    return result;
}

QString TCustomerFX::GetCellOrLandlinePhoneNumber(int ReferenceNumber, int GuestNumber)
{
    const TCustomerPhoneNumbers numbers = GetReservationAddressPhoneNumber(ReferenceNumber, GuestNumber);
    return numbers.Cell.isEmpty() ? numbers.Phone : numbers.Cell;
}

QString TCustomerFX::GetFullName(int ASwitchFirstLastAttentionName)
{
    const auto kind = static_cast<TChosenType>(Properties->CustomerTypeNumber());
    const QString last = Properties->LASTNAME();
    if (kind != TChosenType::ctGuest && kind != TChosenType::ctContactPerson)
        return last;
    const QString first = Properties->FIRSTNAME();
    if (first.isEmpty()) {
        const int comma = last.indexOf(u',');
        if (ASwitchFirstLastAttentionName != 0 && comma >= 0)
            return last.mid(comma + 1).trimmed() + u' ' + last.left(comma).trimmed();
        return last;
    }
    if (ASwitchFirstLastAttentionName != 0)
        return last + QStringLiteral(", ") + first;
    return first + u' ' + last;
}

QString TCustomerFX::GetAllAsCSV(const QString& AFieldName)
{
    TDataSet* ds = ActiveDataset();
    QStringList values;
    for (ds->First(); !ds->Eof(); ds->Next())
        values << ds->FieldByName(AFieldName)->AsString();
    return values.join(u',');
}

bool TCustomerFX::CanPostLedger(bool CheckDeptorAccount)
{
    return !CheckDeptorAccount || !Properties->DebtorAccount().isEmpty();
}

bool TCustomerFX::CanPostLedger(TResultCodeFolioSet& ResultCodeSet, bool CheckDeptorAccount)
{
    ResultCodeSet.Clear();
    if (CanPostLedger(CheckDeptorAccount))
        return true;
    ResultCodeSet.Include(TResultCodeFolio::rcfPaymentLedgerDebtorAccount);
    return false;
}

TChosenTypeSet TCustomerFX::CSV2CustomerTypeSet(const QString& ACSVStr)
{
    TChosenTypeSet result;
    for (const QChar c : ACSVStr)
        if (c.isDigit() && c.digitValue() <= static_cast<int>(TChosenType::ctNotDefined))
            result.Include(static_cast<TChosenType>(c.digitValue()));
    return result;
}
