// The shared hotel lists, the conversions between hotel numbers and hotel customer numbers,
// and the look-ups and locates on a hotel list.
#include "Units/customers/CustomerFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <memory>
#include <mutex>

namespace {

const TCustomerDef& Def()
{
    return *VelkadoDef->Customer();
}

// The hotels of the all-hotels list as it was read, for the settings, which see no data
// class. Made when the list is made, so that reading it never moves the shared cursor.
std::mutex GHotelRowsLock;
QList<TSharedHotel> GHotelRows;

QList<TSharedHotel> ReadHotelRows(TCustomerFX& AHotels)
{
    QList<TSharedHotel> rows;
    TBasicClient* client = AHotels.Client();
    for (client->First(); !client->Eof(); client->Next())
        rows.append({AHotels.Properties->CustomerNumber(), AHotels.Properties->HotelNumber(),
                     AHotels.Properties->LocalHotel()});
    client->First();
    return rows;
}

// A shared list on the nexus: the one of that name, or AMake's, opened and named.
TCustomerFX* SharedList(const QString& AName, const std::function<void(TCustomerFX&)>& AMake)
{
    if (auto* found = dynamic_cast<TCustomerFX*>(Nexus().FindComponent(AName)))
        return found;
    auto fx = std::make_unique<TCustomerFX>(nullptr, TXState::GetDefaultState());
    fx->SetName(AName);
    AMake(*fx);
    fx->Client()->Open();
    return static_cast<TCustomerFX*>(Nexus().InsertComponent(AName, std::move(fx)));
}

// The user of SharedHotelsLogin: reading it offers the sign-in and raises when nobody is
// signed in, as the login manager's critical properties do.
int SignedInUserIdNumber()
{
    if (const std::shared_ptr<ISignedInUser> user = SettingsNeighbours::SignedInUser())
        return user->UserIDNumber();
    throw Exception(QStringLiteral("Trying to read critical property UserID number value while not logged in."));
}

// Locates the hotel in the shared list and reads one of its numbers; -1 and false when it
// is not there.
bool ReadHotel(int AHotelNumber, int& AValue, int (*ARead)(TCustomerAccess&))
{
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    const bool found = hotels->LocateHotel(AHotelNumber);
    AValue = found ? ARead(*hotels->Properties) : -1;
    return found;
}

// The settings' view of the all-hotels list.
class TSettingsHotels : public ISharedHotels {
public:
    QList<TSharedHotel> Hotels() override
    {
        TCustomerFX::SharedHotels();
        std::lock_guard guard(GHotelRowsLock);
        return GHotelRows;
    }
};

}   // namespace

const QString TCustomerFX::SharedHotelsName = QStringLiteral("TCustomerFX_SharedHotels");
const QString TCustomerFX::SharedHotelsLoginName = QStringLiteral("TCustomerFX_SharedHotelsLogin");
const QString TCustomerFX::AllItemText = QStringLiteral("<All>");

TCustomerFX* TCustomerFX::SharedHotels()
{
    bool made = false;
    TCustomerFX* hotels = SharedList(SharedHotelsName, [&made](TCustomerFX& AFX) {
        made = true;
        AFX.SelectHotelsOnly();
        switch (THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 0)) {
        case int(THotelSortOrder::hsoNumber): AFX.OrderByHotelNumber(); break;
        case int(THotelSortOrder::hsoName): AFX.OrderByLastName(); break;
        default: AFX.OrderByCustomerNumber(); break;
        }
    });
    if (made) {
        QList<TSharedHotel> rows = ReadHotelRows(*hotels);
        std::lock_guard guard(GHotelRowsLock);
        GHotelRows = std::move(rows);
    }
    return hotels;
}

TCustomerFX* TCustomerFX::SharedHotelsLogin()
{
    return SharedList(SharedHotelsLoginName, [](TCustomerFX& AFX) {
        AFX.SelectForSharedHotels();
        AFX.SelectWithPersonelHotel(SignedInUserIdNumber());
        AFX.SelectHotelsOnly();
    });
}

void TCustomerFX::ResetSharedHotels()
{
    std::unique_ptr<TObject> hotels = Nexus().RemoveComponent(SharedHotelsName);
    hotels.reset();
    std::lock_guard guard(GHotelRowsLock);
    GHotelRows.clear();
}

bool TCustomerFX::ShowAllInHotelList()
{
    const int all = SharedHotels()->Client()->RecordCount();
    return SharedHotelsLogin()->Client()->RecordCount() == all && all > 1;
}

void TCustomerFX::InsertAllItem()
{
    if (!ShowAllInHotelList() || !HasClient() || !Client()->Active())
        return;
    Client()->Insert();
    Properties->SetCustomerNumber(-1);
    Properties->SetLASTNAME(AllItemText);
    Client()->Post();
}

bool TCustomerFX::GetCustomerNumberFromHotelNumber(int aHotelNumber, int& CustomerNumber)
{
    return ReadHotel(aHotelNumber, CustomerNumber, [](TCustomerAccess& h) { return h.CustomerNumber(); });
}

bool TCustomerFX::GetHotelNumberFromCustomerNumber(int ACustomerHotelNumber, int& HotelNumber)
{
    TCustomerFX* hotels = SharedHotels();
    if (!hotels->LocateByHotelCustomerNumber(ACustomerHotelNumber)) {
        HotelNumber = -1;
        return false;
    }
    HotelNumber = hotels->Properties->HotelNumber();
    return true;
}

QString TCustomerFX::GetCustomerNumbersFromHotelNumbers(const QString& AHotelNumbers)
{
    QStringList found;
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumbers);
    for (const int64_t hotel : hotels.Items()) {
        int customer = -1;
        if (GetCustomerNumberFromHotelNumber(int(hotel), customer))
            found << QString::number(customer);
    }
    return found.join(QLatin1Char(','));
}

QString TCustomerFX::GetHotelNumbersFromCustomerNumbers(const QString& ACustomerHotelNumberCSV)
{
    QStringList found;
    const TIntegerList customers = TIntegerList::Parse(ACustomerHotelNumberCSV);
    for (const int64_t customer : customers.Items()) {
        int hotel = -1;
        if (GetHotelNumberFromCustomerNumber(int(customer), hotel))
            found << QString::number(hotel);
    }
    return found.join(QLatin1Char(','));
}

QString TCustomerFX::GetHotelNameFromHotelNumber(int aHotelNumber)
{
    const Variant name = SharedHotels()->Client()->Lookup(Def().HotelNumber(), Variant(aHotelNumber), Def().LASTNAME());
    return name.IsNull() || name.IsEmpty() ? QString() : name.AsString();
}

QString TCustomerFX::LookupHotelOrgNoByCustomerNumber(int AHcn) const
{
    const Variant number = SharedHotels()->Client()->Lookup(Def().CustomerNumber(), Variant(AHcn), Def().COMPANYNUMBER());
    return number.IsNull() || number.IsEmpty() ? QString() : number.AsString().trimmed();
}

bool TCustomerFX::GetDIBSHotelIDFromHotelNumber(int aHotelNumber, int& ADIBSHotelID)
{
    return ReadHotel(aHotelNumber, ADIBSHotelID, [](TCustomerAccess& h) { return h.DIBSHotelID(); });
}

bool TCustomerFX::GetLocalGiftTokenNumberFromHotelNumber(int aHotelNumber, int& LocalGiftTokenNumber)
{
    return ReadHotel(aHotelNumber, LocalGiftTokenNumber, [](TCustomerAccess& h) { return h.GlobalGiftTokenHotelId(); });
}

bool TCustomerFX::LocateHotel(int aHotelNumber)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(Def().HotelNumber(), Variant(aHotelNumber));
}

bool TCustomerFX::LocateByHotelCustomerNumber(int AHotelCustomerNumber)
{
    TDataSet* rows = ActiveDataset();
    if (!rows || !rows->Active())
        return false;
    return rows->Locate(Def().CustomerNumber(), Variant(AHotelCustomerNumber));
}

bool TCustomerFX::LocateById(int AValue)
{
    return LocateByHotelCustomerNumber(AValue);
}

int TCustomerFX::HotelNumberByCustomerNumber(int AHotelCustomerNumber)
{
    if (!HasClient() || !Client()->Active())
        return -1;
    const Variant hotel = Client()->Lookup(Def().CustomerNumber(), Variant(AHotelCustomerNumber), Def().HotelNumber());
    return hotel.IsNull() || hotel.IsEmpty() ? -1 : hotel.AsInteger();
}

TClientDataSet* TCustomerFX::CreateCheckedHotelDataset(TComponent* AOwner, const QString& AHotelList, bool AShowAllHotels)
{
    auto result = std::make_unique<TCheckedHotelsClientDataset>();
    TCustomerFX* hotels = AShowAllHotels ? SharedHotels() : SharedHotelsLogin();
    const QString list = QLatin1Char(',') + AHotelList + QLatin1Char(',');
    TBasicClient* client = hotels->Client();
    for (client->First(); !client->Eof(); client->Next()) {
        const int hotel = hotels->Properties->HotelNumber();
        result->Append();
        result->FieldByName(TCheckedHotelsClientDataset::HotelNumberField)->SetAsInteger(hotel);
        result->FieldByName(TCheckedHotelsClientDataset::CustomerNumberField)->SetAsInteger(hotels->Properties->CustomerNumber());
        result->FieldByName(TCheckedHotelsClientDataset::NameField)->SetAsString(hotels->Properties->LASTNAME());
        result->FieldByName(TCheckedHotelsClientDataset::CheckedField)
            ->SetAsInteger(TString::PosCSV(QString::number(hotel), list, 0, QStringLiteral(",")) > 0 ? 1 : 0);
        result->Post();
    }
    if (AOwner)
        AOwner->InsertComponent(result.get());
    return result.release();
}

namespace CustomerFX {

void TUnitController::Initialization()
{
    SettingsNeighbours::SetSharedHotels(std::make_shared<TSettingsHotels>());
}

void TUnitController::Finalization()
{
    SettingsNeighbours::SetSharedHotels(nullptr);
    std::lock_guard guard(GHotelRowsLock);
    GHotelRows.clear();
}

}   // namespace CustomerFX
