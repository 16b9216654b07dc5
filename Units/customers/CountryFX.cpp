#include "Units/customers/CountryFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/PoolableComponent.h"
#include "Units/foundation/IntegerCL.h"

#include <functional>
#include <memory>

namespace {

const TCountriesDef& Def()
{
    return *VelkadoDef->Countries();
}

// One shared list, named "TCountryFX." and the operation: the pool's, or one made on the
// default state, ordered by its own copy of the table definition, with ASelect applied.
TCountryFX* SharedList(const char* AOperation, bool AByCode, const std::function<void(TCountryFX&)>& ASelect)
{
    TCountryFX* fx = TXE5Fix<TCountryFX>::Shared(
        QStringLiteral("TCountryFX.") + QLatin1String(AOperation), [&](TDbState* AState) {
            auto made = std::make_unique<TCountryFX>(nullptr, AState);
            if (AByCode) {
                made->TableDef()->GetItem(Def().CountryCode())->SortNumber = 1;
            } else {
                made->TableDef()->GetItem(Def().SortNumber())->SortNumber = 1;
                made->TableDef()->GetItem(Def().CountryName())->SortNumber = 2;
            }
            if (ASelect)
                ASelect(*made);
            return made;
        });
    if (!fx->HasClient() || !fx->Client()->Active())
        fx->Client()->Open();
    return fx;
}

// Reads the first row of the countries whose AField is AValue; ANone without a row.
template <typename R>
R LookUp(const QString& AField, const Variant& AValue, R ANone, const std::function<R(TCountryFX&)>& ARead)
{
    TCountryFX fx(nullptr, TXState::GetDefaultState());
    fx.SetValues(AField, AValue);
    fx.Open();
    return fx.IsEmpty() ? ANone : ARead(fx);
}

QString TextOf(const QString& AField, const Variant& AValue, const std::function<QString(TCountryFX&)>& ARead)
{
    return LookUp<QString>(AField, AValue, QString(), ARead);
}

int NumberOf(const QString& AField, const Variant& AValue)
{
    return LookUp<int>(AField, AValue, 0, [](TCountryFX& fx) { return fx.Properties->CountryNumber(); });
}

const Currency NoCurrencyRow = Currency(100);

QString FirstColumnCSV(TDbState* AState, const QString& ASQL)
{
    TBaseQuery query(nullptr, AState);
    query.SQL().SetText(ASQL);
    query.Open();
    QStringList keys;
    for (query.First(); !query.Eof(); query.Next())
        keys << query.Fields(0)->AsString();
    query.Close();
    return keys.join(QLatin1Char(','));
}

// The countries with translations of type AType for the rows of ATable.
QString TranslatedKeys(TDbState* AState, const char* ATable, const char* AKey, int AType)
{
    return FirstColumnCSV(AState, QStringLiteral("SELECT DISTINCT Countries.CountryNumber FROM Countries WITH (NOLOCK)\n"
                                                 "INNER JOIN Translation WITH (NOLOCK) ON Translation.CountryNumber = "
                                                 "Countries.CountryNumber\n"
                                                 "AND Translation.Type = %1\n"
                                                 "INNER JOIN %2 WITH (NOLOCK) ON %2.%3 = Translation.ObjectNumber\n"
                                                 "AND Countries.MarkAsDeleted = 0")
                                      .arg(AType)
                                      .arg(QLatin1String(ATable), QLatin1String(AKey)));
}

}   // namespace

// --- selects

void TCountryFX::SelectActive()
{
    SelectSQL().Add(this, QStringLiteral("SelectActive"), QStringLiteral("SELECT * FROM Countries  ") + GetTableHintSQL());
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND MarkAsDeleted = 0"));
}

void TCountryFX::SelectUsed()
{
    SelectSQL().Add(this, QStringLiteral("SelectUsedCountries"),
                    QStringLiteral("SELECT Distinct Countries.CountryCode, Countries.CountryName, Countries.CountryNumber, "
                                   "Countries.SortNumber "));
    SelectSQL().Add(QStringLiteral("FROM Countries") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral(" inner join RESERVATIONADDRESS r ") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral(" on r.CountryNumber= Countries.CountryNumber "));
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND MarkAsDeleted = 0"));
}

void TCountryFX::SelectDefaultCountries()
{
    SelectSQL().Add(this, QStringLiteral("SelectDefaultCountries"),
                    QStringLiteral("SELECT CountryNumber, CountryName FROM Countries  ") + GetTableHintSQL());
    WhereSQL().Add(QStringLiteral("AND MarkAsDeleted = 0"));
    WhereSQL().Add(QStringLiteral("AND CountryCode IN ('GB','D','I')"));
    SetOrderBySQL(QStringLiteral("ORDER BY CountryName"));
}

void TCountryFX::SelectAllCountries()
{
    SelectSQL().Add(this, QStringLiteral("SelectAllCountries"),
                    QStringLiteral(" Select Countryname, CountryNumber from Countries WITH (NOLOCK)"));
}

void TCountryFX::SelectWithCSV(const QString& ACountryNumberCSV)
{
    const QString countries = TIntegerList::Parse(ACountryNumberCSV).CSVOr(QStringLiteral("-1"));
    SelectSQL().Add(this, QStringLiteral("SelectWithCSV"),
                    QStringLiteral("SELECT CountryNumber, CountryName FROM Countries  ") + GetTableHintSQL());
    WhereSQL().Add(QStringLiteral("AND MarkAsDeleted=0"));
    WhereSQL().Add(QStringLiteral("AND CountryNumber IN (") + countries + QLatin1Char(')'));
    SetOrderBySQL(QStringLiteral("ORDER BY CountryName"));
}

void TCountryFX::SelectPayments()
{
    SelectSQL().Add(this, QStringLiteral("SelectPayments"), QStringLiteral("SELECT * FROM Countries") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Countries.CountryNumber=Ware.CountryNumber AND "
                                   "Ware.CountryNumber>0"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON Ware.WareGroupNumber=WareGroups.WareGroupNumber "
                                   "AND WareGroups.Payment=1/*wgtPayment*/"));
}

void TCountryFX::SelectTemplateRel()
{
    SelectSQL().Add(this, QStringLiteral("SelectTemplateRel"),
                    QStringLiteral("SELECT Countries.*, (SELECT COUNT(*) FROM Templates T WITH (NOLOCK) WHERE "
                                   "T.CountryNumber = Countries.CountryNumber) AS TemplateRelCount FROM Countries") +
                        GetTableHintSQL());
}

void TCountryFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND MarkAsDeleted = 0"));
}

void TCountryFX::SelectOnlyWithCurrencyProduct()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(CurrencyProduct, 0) > 0"));
}

void TCountryFX::SelectWithoutMemberOfEUMoney()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MemberOfEUMoney, 0) = 0"));
}

void TCountryFX::SelectOnlyWithCurrencyCode()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(CurrencyCode, '') <> ''"));
}

void TCountryFX::SelectOrderBySortNumber()
{
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumber ASC"));
}

bool TCountryFX::Find(int ACountryPk)
{
    TDataSet* rows = ActiveDataset();
    return rows && rows->Active() && rows->Locate(Def().CountryNumber(), Variant(ACountryPk));
}

QString TCountryFX::GetCSVKeys()
{
    QStringList keys;
    TBasicClient* client = Client();
    for (client->First(); !client->Eof(); client->Next())
        keys << QString::number(Properties->CountryNumber());
    return keys.join(QLatin1Char(','));
}

// --- shared lists

TCountryFX* TCountryFX::Shared()
{
    return SharedList("Shared", false, {});
}

TCountryFX* TCountryFX::SharedActive()
{
    return SharedList("SharedActive", false, [](TCountryFX& fx) { fx.SelectActive(); });
}

TCountryFX* TCountryFX::SharedUsed()
{
    return SharedList("SharedUsed", false, [](TCountryFX& fx) { fx.SelectUsed(); });
}

TCountryFX* TCountryFX::SharedByCode()
{
    return SharedList("SharedByCode", true, {});
}

// --- look-ups

QString TCountryFX::CountryName(int aCountryNumber)
{
    return TextOf(Def().CountryNumber(), Variant(aCountryNumber), [](TCountryFX& fx) { return fx.Properties->CountryName(); });
}

int TCountryFX::CountryNumber(const QString& aCountryCode)
{
    return NumberOf(Def().CountryCode(), Variant(aCountryCode));
}

QString TCountryFX::CurrencyCode(int aCountryNumber)
{
    return TextOf(Def().CountryNumber(), Variant(aCountryNumber), [](TCountryFX& fx) { return fx.Properties->CurrencyCode(); });
}

QString TCountryFX::GetCurrencyCodeById(int aCountryNumber)
{
    return CurrencyCode(aCountryNumber);
}

QString TCountryFX::GetLanguageCode(int aCountryNumber)
{
    return TextOf(Def().CountryNumber(), Variant(aCountryNumber), [](TCountryFX& fx) { return fx.Properties->LanguageCode(); });
}

QString TCountryFX::CountryCodeFromISO3(const QString& aISO3)
{
    return TextOf(Def().ISO_3166_A3(), Variant(aISO3), [](TCountryFX& fx) { return fx.Properties->CountryCode(); });
}

bool TCountryFX::IsISO2(const QString& aISO2)
{
    return LookUp<bool>(Def().ISO_3166_A2(), Variant(aISO2), false, [](TCountryFX&) { return true; });
}

QString TCountryFX::ISO2FromCountryCode(const QString& aCountry)
{
    return TextOf(Def().CountryCode(), Variant(aCountry), [](TCountryFX& fx) { return fx.Properties->ISO_3166_A2(); });
}

QString TCountryFX::ISO2FromCountryName(const QString& aCountry)
{
    return TextOf(Def().CountryName(), Variant(aCountry), [](TCountryFX& fx) { return fx.Properties->ISO_3166_A2(); });
}

QString TCountryFX::ISO2FromCountryNumber(int aCountryNumber)
{
    return TextOf(Def().CountryNumber(), Variant(aCountryNumber), [](TCountryFX& fx) { return fx.Properties->ISO_3166_A2(); });
}

QString TCountryFX::ISO3FromCountryNumber(int aCountryNumber)
{
    return TextOf(Def().CountryNumber(), Variant(aCountryNumber), [](TCountryFX& fx) { return fx.Properties->ISO_3166_A3(); });
}

int TCountryFX::CountryNumberFromISO2(const QString& aISO2)
{
    return NumberOf(Def().ISO_3166_A2(), Variant(aISO2));
}

int TCountryFX::CountryNumberFromISO3(const QString& aISO3)
{
    return NumberOf(Def().ISO_3166_A3(), Variant(aISO3));
}

int TCountryFX::CountryNumberFromContryName(const QString& aCountryName)
{
    return NumberOf(Def().CountryName(), Variant(aCountryName));
}

Currency TCountryFX::GetCurrencyLatest(int aCountryNumber)
{
    return LookUp<Currency>(Def().CountryNumber(), Variant(aCountryNumber), NoCurrencyRow,
                            [](TCountryFX& fx) { return fx.Properties->CurrencyProduct(); });
}

Currency TCountryFX::GetCurrencyFromCurrencyCode(const QString& aCurrencyCode)
{
    return LookUp<Currency>(Def().CurrencyCode(), Variant(aCurrencyCode), NoCurrencyRow,
                            [](TCountryFX& fx) { return fx.Properties->CurrencyProduct(); });
}

int TCountryFX::GetCountryIDFromCurrencyCode(const QString& aCurrencyCode)
{
    TCountryFX* countries = Shared();
    if (!countries->Client()->Locate(Def().CurrencyCode(), Variant(aCurrencyCode), {TLocateOption::loCaseInsensitive}))
        return -1;
    return countries->Properties->CountryNumber();
}

Currency TCountryFX::GetEURORate()
{
    TCountryFX* countries = Shared();
    if (!countries->Client()->Locate(Def().CountryCode(), Variant(QStringLiteral("EMU")), {TLocateOption::loCaseInsensitive}))
        return Currency(0);
    return countries->Properties->CurrencyProduct();
}

QString TCountryFX::CountryCode(int aCountryNumber)
{
    const Variant code = SharedActive()->Client()->Lookup(Def().CountryNumber(), Variant(aCountryNumber), Def().CountryCode());
    return code.IsNull() || code.IsEmpty() ? QString() : code.AsString();
}

QString TCountryFX::GetLanguage(int aCountryNumber)
{
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(QStringLiteral("SELECT ISNULL(LanguageCode, 'en') Language FROM Countries WITH (NOLOCK) "
                                       "WHERE CountryNumber = %1")
                            .arg(aCountryNumber));
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

QString TCountryFX::GetLanguage(const QString& aCountryCode)
{
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(QStringLiteral("SELECT ISNULL(LanguageCode, 'en') Language FROM Countries WITH (NOLOCK) "
                                       "WHERE CountryCode = :CountryCode"));
    query.ParamByName(QStringLiteral("CountryCode")).SetAsString(aCountryCode);
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

bool TCountryFX::CanBeDeleted(int aCountryNumber)
{
    static const struct {
        const char* Table;
        const char* Column;
    } references[] = {
        {"ArrangementLines", "FK_CurrencyCountryNumber"}, {"Customer", "CountryNumber"},
        {"Geographic", "CountryNumber"},                 {"OnlineRoomTypesTranslated", "CountryNumber"},
        {"ProductDescription", "FK_CountryNumber"},      {"ReservationAddress", "CountryNumber"},
        {"ReservationConferenceLine", "FK_CurrencyCountryNumber"},
        {"ReservationRoomline", "FK_CurrencyCountryNumber"},
        {"Reservations", "FK_CurrencyCountryNumber"},    {"Templates", "CountryNumber"},
        {"Titles", "CountryNumber"},                     {"Translation", "CountryNumber"},
        {"Ware", "CountryNumber"},                       {"ZipCodes", "CountryNumber"},
    };
    TCountryFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectSQL().Add(QStringLiteral("SELECT * FROM COUNTRIES (NOLOCK) "));
    fx.SelectSQL().Add(QStringLiteral("WHERE CountryNumber = %1").arg(aCountryNumber));
    fx.SelectSQL().Add(QStringLiteral(" AND COUNTRYNUMBER NOT IN "));
    fx.SelectSQL().Add(QStringLiteral(" ( "));
    bool first = true;
    for (const auto& r : references) {
        fx.SelectSQL().Add(QStringLiteral("%1 SELECT ISNULL(%2, 0) FROM %3(NOLOCK) ")
                               .arg(first ? QStringLiteral("       ") : QStringLiteral("  UNION"),
                                    QLatin1String(r.Column), QLatin1String(r.Table)));
        first = false;
    }
    fx.SelectSQL().Add(QStringLiteral(" ) "));
    fx.Open();
    return !fx.IsEmpty();
}

// --- countries with translations

QString TCountryFX::GetCSVKeysForWare(TDbState* aXState, int aTransslationType, int aWareGroupNumber)
{
    QString sql = QStringLiteral("/*TBaseQuery.GetCSVKeysForWareGroup*/SELECT DISTINCT Countries.CountryNumber FROM "
                                 "Countries WITH (NOLOCK)\n"
                                 "INNER JOIN Translation WITH (NOLOCK) ON Translation.CountryNumber = Countries.CountryNumber\n"
                                 "AND Translation.Type =%1")
                      .arg(aTransslationType);
    // Without a ware group, withdrawn countries are listed too.
    if (aWareGroupNumber > 0)
        sql += QStringLiteral("\nINNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Translation.ObjectNumber AND "
                              "Ware.AllowFilterVelkadoOnline =1\n"
                              "INNER JOIN WareGroups WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber\n"
                              "AND WareGroups.WareGroupNumber = %1\n"
                              "AND Countries.MarkAsDeleted = 0")
                   .arg(aWareGroupNumber);
    return FirstColumnCSV(aXState, sql);
}

QString TCountryFX::GetCSVKeysForProducts(TDbState* aXState) { return TranslatedKeys(aXState, "Products", "ProductNumber", 2); }
QString TCountryFX::GetCSVKeysForRoomSubTypes(TDbState* aXState) { return TranslatedKeys(aXState, "RoomSubTypes", "RoomSubTypeNumber", 3); }
QString TCountryFX::GetCSVKeysForHalls(TDbState* aXState) { return TranslatedKeys(aXState, "ConferenceRooms", "ConferenceRoomNumber", 4); }
QString TCountryFX::GetCSVKeysForTableSetups(TDbState* aXState) { return TranslatedKeys(aXState, "ConferenceroomTables", "ConferenceRoomTableNumber", 5); }
QString TCountryFX::GetCSVKeysForHallTypes(TDbState* aXState) { return TranslatedKeys(aXState, "ConferenceRoomTypes", "ConferenceRoomTypeNumber", 6); }
QString TCountryFX::GetCSVKeysForProductGroup(TDbState* aXState) { return TranslatedKeys(aXState, "ProductGroup", "ProductGroupID", 9); }
QString TCountryFX::GetCSVKeysForRoomTypes(TDbState* aXState) { return TranslatedKeys(aXState, "RoomTypes", "RoomTypeNumber", 10); }
QString TCountryFX::GetCSVKeysForColors(TDbState* aXState) { return TranslatedKeys(aXState, "ColorHotelXTAB", "ColorHotelXTABID", 12); }
QString TCountryFX::GetCSVKeysForGDPR(TDbState* aXState) { return TranslatedKeys(aXState, "GDPRApprove", "Id", 13); }
QString TCountryFX::GetCSVKeysForImageSelector(TDbState* aXState) { return TranslatedKeys(aXState, "OnlineImageURL", "ID", 14); }
QString TCountryFX::GetCSVKeysForWareGroups(TDbState* aXState) { return TranslatedKeys(aXState, "Waregroups", "WareGroupNumber", 15); }
QString TCountryFX::GetCSVKeysForReceiptLayoutWaregroup(TDbState* aXState) { return TranslatedKeys(aXState, "WareGroupBillSortTypesXTab", "ItemId", 17); }
QString TCountryFX::GetCSVKeysForFacilityGroup(TDbState* aXState) { return TranslatedKeys(aXState, "FacilityGroup", "Id", 18); }
QString TCountryFX::GetCSVKeysForFacilityItem(TDbState* aXState) { return TranslatedKeys(aXState, "FacilityItem", "Id", 19); }

// --- the country of a telephone number

bool TCountryFX::PhoneMatches(const QString& APattern, const QString& ANumber)
{
    if (APattern.isEmpty())
        return false;
    // Positions from 1 as the pattern language counts them; only the first five characters
    // of the number are tested.
    const int patternLength = int(APattern.size());
    const int numberLength = int(ANumber.size());
    int i = 1;
    int j = 1;
    while (i <= patternLength && j <= 5) {
        if (j > numberLength)
            return false;
        const QChar p = APattern.at(i - 1);
        const QChar n = ANumber.at(j - 1);
        if (p == u'0') {
            if (!n.isDigit())
                return false;
            ++i;
            ++j;
        } else if (p == u'9') {
            if (n.isDigit())
                ++j;
            ++i;
        } else if (p == u'\\') {
            if (i == patternLength || APattern.at(i).toUpper() != n.toUpper())
                return false;
            i += 2;
            ++j;
        } else if (p == u'_') {
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
    return j == numberLength + 1 || j == 6;
}

TCountryData TCountryFX::PhoneToCountry(const QString& APhoneNumber)
{
    TCountryData result;
    result.PhoneNumber = APhoneNumber;
    if (APhoneNumber.isEmpty())
        return result;
    QString number;
    for (const QChar c : APhoneNumber)
        if (c == u'+' || (c >= u'0' && c <= u'9'))
            number += c;
    if (number.startsWith(QLatin1String("00")))
        number = QLatin1Char('+') + number.mid(2);
    TCountryFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectOnlyActive();
    fx.Open();
    for (fx.First(); !fx.Eof(); fx.Next()) {
        if (!PhoneMatches(fx.Properties->PhoneFormat(), number))
            continue;
        result.Found = true;
        result.CountryNumber = fx.Properties->CountryNumber();
        result.CurrencyCode = fx.Properties->CurrencyCode();
        result.CurrencyName = fx.Properties->CurrencyName();
        result.CountryCode = fx.Properties->CountryCode();
        result.CountryName = fx.Properties->CountryName();
        break;
    }
    return result;
}
