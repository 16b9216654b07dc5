#include "Units/ota/DKStatComponent.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

using namespace DKStatisticXSD;

namespace {

using TDefinition = IXMLIndberetningsServiceDataDefinition_Indberetningsdefinition;

const QString DateFormat = QStringLiteral("yyyy-mm-dd");
const QString PhoneDigits = QStringLiteral("0123456789");
// How many purpose entries the document has elements for.
constexpr int PurposeElements = 5;

void SetNumber(const std::shared_ptr<IXMLNode>& ANode, qint64 AValue) { ANode->SetNodeValue(AValue); }
void SetDate(const std::shared_ptr<IXMLNode>& ANode, TDateTime AValue) { ANode->SetNodeValue(FormatDateTime(DateFormat, AValue)); }

// The Guests of the country-group rows in SortNumber order; the set's order is left so.
std::vector<int> GuestsBySortNumber(TClientDataSet* ASet)
{
    std::vector<int> guests;
    if (!ASet || !ASet->Active())
        return guests;
    ASet->SetIndexFieldNames(QStringLiteral("SortNumber"));
    for (ASet->First(); !ASet->Eof(); ASet->Next())
        guests.push_back(ASet->FieldByName(QStringLiteral("Guests"))->AsInteger());
    ASet->First();
    return guests;
}

}   // namespace

// --- criteria

void TDKStateProducerCriteria::SetHotelNumber(int AValue)
{
    FHotelNumber = AValue;
    int customer = -1;
    FHotelCustomerNumber = TCustomerFX::GetCustomerNumberFromHotelNumber(AValue, customer) ? customer : -1;
}

// --- producer

const TCustomProducerXMLClass& TDKStatProducerXML::Class()
{
    static const TCustomListenerXMLClassOf<TDKStatProducerXML, TDKStatBinding, TDKStatBinding> c;
    return c;
}

std::shared_ptr<IXMLIndberetningsServiceDataDefinition> TDKStatProducerXML::Outgoing()
{
    return std::dynamic_pointer_cast<IXMLIndberetningsServiceDataDefinition>(GetOutgoing());
}

const std::vector<std::pair<QString, int>>& TDKStatProducerXML::CountryElements()
{
    // Rows 5, 16, 20, 22 and 29 stand after Thailand, where the document has the Balkan
    // elements.
    static const std::vector<std::pair<QString, int>> elements = [] {
        const char* const byRow[] = {
            "Danmark",   "Faeroerne", "Groenland", "Belgien",   "Bosnien_Hercegovina", "Bulgarien", "Cypern",   "Estland",
            "Finland",   "Frankrig",  "Graekenl",  "Holland",   "Irland",              "Island",    "Italien",  "Kroatien",
            "Letland",   "Litauen",   "Luxemborg", "FYR_Makedonien", "Malta",          "Montenegro", "Norge",   "Polen",
            "Portugal",  "Rumaenien", "Rusland",   "Schweiz",   "Serbien",             "Slovakiet", "Slovenien", "Spanien",
            "UK",        "Sverige",   "Tjekkiet",  "Tyrkiet",   "Tyskland",            "Ukraine",   "Ungarn",   "Oestrig",
            "EuropaA",   "SydAfrika", "AfrikaA",   "USA",       "Canada",              "Brasilien", "AmerikaA", "FR_Kina",
            "Japan",     "SydKorea",  "Indien",    "Thailand",  "AsienA",              "Australien", "OceanienA",
        };
        const int held[] = {16, 5, 20, 22, 29};
        const auto isHeld = [&held](int ARow) { return std::find(std::begin(held), std::end(held), ARow) != std::end(held); };
        std::vector<std::pair<QString, int>> order;
        for (int row = 1; row <= 52; ++row)
            if (!isHeld(row))
                order.emplace_back(QString::fromLatin1(byRow[row - 1]), row);
        for (int row : held)
            order.emplace_back(QString::fromLatin1(byRow[row - 1]), row);
        for (int row = 53; row <= 55; ++row)
            order.emplace_back(QString::fromLatin1(byRow[row - 1]), row);
        return order;
    }();
    return elements;
}

void TDKStatProducerXML::DoOutgoing(const std::shared_ptr<IXMLNode>& ANode)
{
    TCustomProducerXML::DoOutgoing(ANode);
    const auto root = std::dynamic_pointer_cast<IXMLIndberetningsServiceDataDefinition>(ANode);
    const auto* criteria = dynamic_cast<TDKStateProducerCriteria*>(Criteria());
    if (!root || !criteria)
        throw EXML(QStringLiteral("%1.DoOutgoing has no document or no criteria of the Danish statistics.").arg(ClassName()));
    TLoginSMX& login = GetLoginSMX();

    // 1. The series and the period.
    SetNumber(root->TaellingsraekkeID(), SeriesID.toLongLong());
    SetDate(root->PeriodeStart(), criteria->StartDate());
    SetDate(root->PeriodeSlut(), criteria->EndDate());

    // 2. The hotel's customer row; its mail and phone as stored are kept for step 6.
    QString mail, phone;
    {
        TCustomerFX customer;
        customer.SelectHotelsOnly();
        customer.WhereSQL().Add(QStringLiteral("AND Customer.HotelNumber = %1").arg(criteria->HotelNumber()));
        customer.Open();
        if (!customer.IsEmpty()) {
            TCustomerAccess& c = *customer.Properties;
            mail = TMailAddressesFX::GetMailAddress(c.CustomerNumber(), TMailAddressType::maDefaultMail);
            phone = c.PHONENUMBER();
            root->CVR()->SetNodeValue(c.COMPANYNUMBER());
            root->EnhedsID()->SetNodeValue(THotelSetupTX::Setting(TSetting::hsJournalNo, criteria->HotelCustomerNumber()));
            const auto contact = root->Kontaktinformation();
            contact->SetKontaktpersonNavn(login.UserName());
            contact->SetKontaktpersonTelefon(TString::StripInvalidChars(phone, PhoneDigits, QString()));
            contact->SetKontaktpersonEmail(mail);
        }
    }

    // 3. The nights and the first five purposes.
    const std::shared_ptr<TDefinition> d = root->Indberetningsdefinition();
    SetNumber(d->Ialt(), criteria->TotalNumberOfNights());
    const std::function<std::shared_ptr<IXMLNode>()> purposes[PurposeElements] = {
        [&d] { return d->IndividForretning(); }, [&d] { return d->IndividFerie(); }, [&d] { return d->GruppeForretning(); },
        [&d] { return d->GruppeFerie(); },       [&d] { return d->Oevrige(); },
    };
    const TDKStatPurposeCounts& counts = criteria->PurposeSL();
    for (int i = 0; i < PurposeElements && i < int(counts.size()); ++i)
        SetNumber(purposes[i](), counts.at(std::size_t(i)).second);

    // 4. Rooms, beds and the opening period.
    SetNumber(d->UdlVaer(), criteria->TotalRooms());
    SetNumber(d->AntSenge(), THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, criteria->HotelCustomerNumber()));
    SetNumber(d->AntVaer(), TRoomFX::NumberOfRooms(criteria->HotelNumber(), TShowRoomOption::sroBoth));
    SetDate(d->AabnIAar(), criteria->OpeningDate());
    SetDate(d->LukIAar(), criteria->ClosingDate());

    // 5. The country elements by row position; past the last row its value repeats, and an
    // empty set gives 0 everywhere.
    const std::vector<int> guests = GuestsBySortNumber(criteria->CountryGroupSet());
    for (const auto& [element, row] : CountryElements()) {
        const int value = guests.empty() ? 0 : guests.at(std::min(std::size_t(row), guests.size()) - 1);
        SetNumber(d->ChildNode(element), value);
    }

    // 6. The signed-in user's names, with the hotel's phone and mail.
    {
        TPersonnelFX staff;
        staff.WhereSQL().Add(QStringLiteral("AND Personel.UserIDNumber = %1").arg(login.UserIDNumber()));
        staff.Open();
        if (!staff.IsEmpty()) {
            d->Kontaktpers_fornavn()->SetNodeValue(staff.Properties->FirstName());
            d->Kontaktpers_efternavn()->SetNodeValue(staff.Properties->LastName());
            d->Kontaktpers_telefon()->SetNodeValue(phone);
            d->Kontaktpers_epost()->SetNodeValue(mail);
        }
    }

    // 7. The arrivals.
    SetNumber(d->AntGaesterIalt(), criteria->ArrivalTotal());
    SetNumber(d->AntGaesterDK(), criteria->ArrivalDK());
}

// --- shipper

std::unique_ptr<TDKStatShipper> TDKStatShipper::Create(const QString& AURL)
{
    auto shipper = std::make_unique<TDKStatShipper>(AURL);
    shipper->AfterConstruction();
    return shipper;
}

std::unique_ptr<TCustomXMLDispatcher> TDKStatShipper::CreateDispatcher()
{
    return TCustomXMLDispatcher::New<TDKStatistikServiceDispatcher>(FURL);
}
