#include "Units/settings/HotelSetupKL.h"

#include "Platform/os/Paths.h"
#include "Units/foundation/ReservationKL.h"

#include <QDir>
#include <QHash>
#include <QStringList>

namespace {

TSettingTable GTable;
// Lower-case member name -> ordinal.
QHash<QString, int> GByName;

// "[CardTypeText] [CardNo] ... [AccountCreditText]": the card fields of a card payment's
// transaction text, in their order.
QString CardTransactionTextSetup()
{
    static const char* const fields[] = {"CardTypeText", "CardNo", "ExpireDate", "ResearchNo",
                                         "AuthStatus", "AuthCode", "AccountCreditText"};
    QStringList parts;
    for (const char* f : fields)
        parts << QLatin1Char('[') + QLatin1String(f) + QLatin1Char(']');
    return parts.join(QLatin1Char(' '));
}

// A folder below this computer's Program Files folder.
QString ProgramFilesFolder(const QString& ARelative)
{
    return QDir(os::SpecialFolder(os::csidl::ProgramFiles)).filePath(ARelative);
}

// The ordinals of every reservation type, "0,1,...,8".
QString AllReservationTypes()
{
    QStringList ordinals;
    for (size_t i = 0; i < ReservationTypeTexts.size(); ++i)
        ordinals << QString::number(i);
    return ordinals.join(QLatin1Char(','));
}

}   // namespace

TSettingTable& SettingTable()
{
    return GTable;
}

std::recursive_mutex& HotelSetupLock()
{
    static std::recursive_mutex lock;
    return lock;
}

QString SettingName(TSetting ASetting)
{
    return QString::fromLatin1(SettingCatalogue[static_cast<size_t>(ASetting)].Name);
}

bool SettingByName(const QString& AName, TSetting& ASetting)
{
    const auto it = GByName.constFind(AName.toLower());
    if (it == GByName.constEnd())
        return false;
    ASetting = static_cast<TSetting>(*it);
    return true;
}

QString TabPageCaption(TTabPageName APage)
{
    return QString::fromUtf16(TabPageCaptions[static_cast<size_t>(APage)]);
}

void CheckSettingTable(const TSettingTable& ATable)
{
    for (size_t i = 0; i < ATable.size(); ++i)
        if (static_cast<size_t>(ATable[i].SettingType) != i)
            throw Exception(QStringLiteral("HotelSetupKL (%1) <> HotelSetupTL (%2)")
                                .arg(SettingName(ATable[i].SettingType), SettingName(static_cast<TSetting>(i))));
}

namespace HotelSetupKL {

void TUnitController::Initialization()
{
    std::lock_guard guard(HotelSetupLock());
    TSettingTable table;
    table.reserve(SettingCount);
    for (const TSettingConst& c : SettingCatalogue) {
        TSettingRecord r;
        r.Tab = c.Tab;
        r.SearchKey = QString::fromUtf16(c.SearchKey);
        r.Default = QString::fromUtf16(c.Default);
        r.SettingType = c.SettingType;
        r.Kind = c.Kind;
        r.PH = c.PH;
        r.Secret = c.Secret;
        table.push_back(std::move(r));
    }
    CheckSettingTable(table);
    QHash<QString, int> byName;
    byName.reserve(SettingCount);
    for (TSettingRecord& r : table) {
        const QString name = SettingName(r.SettingType);
        if (r.SearchKey.isEmpty())
            r.SearchKey = name.mid(2);
        r.Cached.clear();
        r.Loaded = -1;
        byName.insert(name.toLower(), static_cast<int>(r.SettingType));
    }
    auto setDefault = [&](TSetting ASetting, const QString& AValue) {
        table[static_cast<size_t>(ASetting)].Default = AValue;
    };
    setDefault(TSetting::hsCCITransactionTextSetup, CardTransactionTextSetup());
    setDefault(TSetting::hsInterface_ISP_DB_LocalFolder, ProgramFilesFolder(QStringLiteral("FirstSpot/DataSource")));
    setDefault(TSetting::hsInterface_ISP_DB_PWD_EncryptorPath, ProgramFilesFolder(QStringLiteral("FirstSpot/Dispatcher")));
    setDefault(TSetting::hsLusaCheckoutResType, AllReservationTypes());
    for (const TTranslatedDefault& t : TranslatedDefaults)
        setDefault(t.Setting, TResourceStrings::Load(t.Text));
    GTable = std::move(table);
    GByName = std::move(byName);
}

void TUnitController::Finalization()
{
    std::lock_guard guard(HotelSetupLock());
    GTable.clear();
    GByName.clear();
}

}   // namespace HotelSetupKL
