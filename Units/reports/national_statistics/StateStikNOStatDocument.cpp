// The Norwegian monthly form RA-0297 as the SERES document of its two schema variants, built
// from what the Norwegian gathering left in the window, and the master login's "Generate XML"
// button that writes it to a file of the user's choice and opens it.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/NOStatistic2020XSD.h"
#include "Units/statistics/NOStatisticXSD.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const QString DataFormatProvider = QStringLiteral("SERES");
const QString DataFormatId2020 = QStringLiteral("6400");
const QString DataFormatIdOlder = QStringLiteral("4982");
const QString DataFormatVersion2020 = QStringLiteral("45188");
const QString DataFormatVersionOlder = QStringLiteral("41094");
const QString FormNumber = QStringLiteral("RA-0297");
const QString SubRegisterNumber = QStringLiteral("0");
const QString SentFromEndUserSystem = QStringLiteral("true");
const QString UnitType = QStringLiteral("BEDR");
const QString PeriodType = QStringLiteral("MND");
const QString SurveyNumber = QStringLiteral("78");
const QString InOperation = QStringLiteral("jaDrift");
// The two prefill questions the form shows as answered "no".
const QString PrefillNo = QStringLiteral("2");
// A capacity value the hotel states itself.
const QString Changed = QStringLiteral("1");
const QString NoWheelchairRooms = QStringLiteral("0");
const QString DateFormat = QStringLiteral("yyyy-mm-dd");
const QString DayFormat = QStringLiteral("yyyymmdd");

// The test file's save dialog.
const QString TestFileSuffix = QStringLiteral("txt");
const QString TestFileFilter = QStringLiteral("Text files (*.txt *.TXT)");

// What the builder reads from the window and the database, in the form's terms.
struct TNOStatValues {
    TDateTime From = 0, To = 0;
    QString IdentNo, JournalNo, Mail, UserName, Phone, Name, Address, ZipCode, City;
    int DaysOpen = 0, Rooms = 0, Beds = 0, RoomNights = 0;
    qint64 Lodging = 0;
    int Home = 0, Abroad = 0, Nights = 0, Leisure = 0, Course = 0, Business = 0;
    // The count of each country row by its element number, in FinalList's order.
    std::vector<std::pair<int, int>> Countries;
};

QString N(qint64 AValue)
{
    return QString::number(AValue);
}

// The country elements of a variant's `land`, by element number from 1.
template <class TLand>
using TCountrySetter = std::function<void(TLand&, const QString&)>;

#define NOSTAT_COUNTRY(REGION, NAME) [](TLand& ALand, const QString& AValue) { ALand.REGION()->SetGJD_##NAME(AValue); }

template <class TLand, bool AWithIsrael>
const std::vector<TCountrySetter<TLand>>& CountrySetters()
{
    static const std::vector<TCountrySetter<TLand>> setters = [] {
        std::vector<TCountrySetter<TLand>> s{
            NOSTAT_COUNTRY(norden, DANMARK), NOSTAT_COUNTRY(norden, FINLAND), NOSTAT_COUNTRY(norden, ISLAND),
            NOSTAT_COUNTRY(norden, NORGE), NOSTAT_COUNTRY(norden, SVERIGE),
            NOSTAT_COUNTRY(europa, ALBANIA), NOSTAT_COUNTRY(europa, ANDORRA), NOSTAT_COUNTRY(europa, BELGIA),
            NOSTAT_COUNTRY(europa, BOSNIAOGHERZEGOVINA), NOSTAT_COUNTRY(europa, BULGARIA), NOSTAT_COUNTRY(europa, ESTLAND),
            NOSTAT_COUNTRY(europa, FRANKRIKE), NOSTAT_COUNTRY(europa, HELLAS), NOSTAT_COUNTRY(europa, HVITERUSSLAND),
            NOSTAT_COUNTRY(europa, IRLAND), NOSTAT_COUNTRY(europa, ITALIA), NOSTAT_COUNTRY(europa, KOSOVO),
            NOSTAT_COUNTRY(europa, KROATIA), NOSTAT_COUNTRY(europa, KYPROS), NOSTAT_COUNTRY(europa, LATVIA),
            NOSTAT_COUNTRY(europa, LIECHTENSTEIN), NOSTAT_COUNTRY(europa, LITAUEN), NOSTAT_COUNTRY(europa, LUXEMBOURG),
            NOSTAT_COUNTRY(europa, MAKEDONIA), NOSTAT_COUNTRY(europa, MALTA), NOSTAT_COUNTRY(europa, MOLDOVA),
            NOSTAT_COUNTRY(europa, MONACO), NOSTAT_COUNTRY(europa, MONTNEGRO), NOSTAT_COUNTRY(europa, NEDERLAND),
            NOSTAT_COUNTRY(europa, POLEN), NOSTAT_COUNTRY(europa, PORTUGAL), NOSTAT_COUNTRY(europa, ROMANIA),
            NOSTAT_COUNTRY(europa, RUSSLAND), NOSTAT_COUNTRY(europa, SANMARINO), NOSTAT_COUNTRY(europa, SERBIA),
            NOSTAT_COUNTRY(europa, SLOVAKIA), NOSTAT_COUNTRY(europa, SLOVENIA), NOSTAT_COUNTRY(europa, SPANIA),
            NOSTAT_COUNTRY(europa, STORBRITANNIA), NOSTAT_COUNTRY(europa, SVEITS), NOSTAT_COUNTRY(europa, TSJEKKIA),
            NOSTAT_COUNTRY(europa, TYRKIA), NOSTAT_COUNTRY(europa, TYSKLAND), NOSTAT_COUNTRY(europa, UKRAINA),
            NOSTAT_COUNTRY(europa, UNGARN), NOSTAT_COUNTRY(europa, VATIKANSTATEN), NOSTAT_COUNTRY(europa, OSTERRIKE),
            NOSTAT_COUNTRY(asia, EMIRATER), NOSTAT_COUNTRY(asia, INDIA), NOSTAT_COUNTRY(asia, INDONESIA),
        };
        if constexpr (AWithIsrael)
            s.push_back(NOSTAT_COUNTRY(asia, ISRAEL));
        for (TCountrySetter<TLand> setter : {
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, JAPAN)), TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, KINA)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, MALAYSIA)), TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, QATAR)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, SINGAPORE)), TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, SOR_KOREA)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, TAIWAN)), TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, THAILAND)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(asia, ASIA_ELLERS)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(amerika, BRASIL)), TCountrySetter<TLand>(NOSTAT_COUNTRY(amerika, CANADA)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(amerika, MEXICO)), TCountrySetter<TLand>(NOSTAT_COUNTRY(amerika, USA)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(amerika, LATIN_AMERIKA_ELLERS)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(oceania, AUSTRALIA)), TCountrySetter<TLand>(NOSTAT_COUNTRY(oceania, OCEANIA_ELLERS)),
                 TCountrySetter<TLand>(NOSTAT_COUNTRY(afrika, SOR_AFRIKA)), TCountrySetter<TLand>(NOSTAT_COUNTRY(afrika, AFRIKA_ELLERS))})
            s.push_back(std::move(setter));
        return s;
    }();
    return setters;
}

#undef NOSTAT_COUNTRY

// The values in the order of the form's table: each element is appended when it is first set,
// so the document's order is this order.
template <class TRoot, class TLand, bool AWithIsrael>
void FillDocument(TRoot& ARoot, const TNOStatValues& AValues, const QString& AFormatId, const QString& AFormatVersion)
{
    ARoot.SetdataFormatProvider(DataFormatProvider);
    ARoot.SetdataFormatId(AFormatId);
    ARoot.SetdataFormatVersion(AFormatVersion);

    const auto intern = ARoot.InternInformasjon();
    intern->SetperiodeFritekst(FormatDateTime(QStringLiteral("mmmm"), AValues.From) + QLatin1Char(' ') +
                               FormatDateTime(QStringLiteral("yyyy"), AValues.To));
    intern->rapportPeriode()->SetfomDato(FormatDateTime(DateFormat, AValues.From));
    intern->rapportPeriode()->SettomDato(FormatDateTime(DateFormat, AValues.To));
    intern->SetraNummer(FormNumber);
    intern->SetdelRegNummer(SubRegisterNumber);
    intern->SetidentnummerEnhet(AValues.IdentNo);
    intern->SetsendtFraSluttbrukersystem(SentFromEndUserSystem);
    intern->statistiskEnhet()->Setenhetsident(AValues.JournalNo);
    intern->statistiskEnhet()->Setenhetstype(UnitType);
    const auto form = intern->skjemaidentifikasjon();
    form->Setperiodenummer(FormatDateTime(QStringLiteral("mm"), AValues.From));
    form->Setperiodetype(PeriodType);
    form->SetperiodeAAr(FormatDateTime(QStringLiteral("yyyy"), AValues.From));
    form->Setundersoekelsesnummer(SurveyNumber);

    const auto contactPart = ARoot.KontaktpersonOgKommentarfelt();
    contactPart->Setkommentar(QString());
    const auto contact = contactPart->kontaktperson();
    contact->Setepostadresse(AValues.Mail);
    contact->Setnavn(AValues.UserName);
    contact->SettelefonSFU(AValues.Phone);

    const auto business = ARoot.ForetakOgVirksomhetsopplysninger()->virksomhet();
    business->SetorganisasjonsnummerVirksomhet(AValues.JournalNo);
    business->SetnavnVirksomhet(AValues.Name);
    const auto address = business->adresseVirksomhet();
    address->Setgateadresse(AValues.Address);
    address->Setpostnummer(AValues.ZipCode);
    address->Setpoststed(AValues.City);

    ARoot.StatusVirksomhetMedDriftsperiode()->SetdriftsstatusPeriode(InOperation);
    ARoot.Naeringskontrollspoersmaal()->SetvisNaeringskontrollJaNeiPrefill(PrefillNo);
    ARoot.Oppgavebyrde()->SetvisOppgavebyrdeJaNeiPrefill(PrefillNo);

    const auto data = ARoot.Skjemadata();
    const auto capacity = data->kapasitet()->kapasitetHotell();
    const auto stated = [](const auto& AElement, const QString& AValue) {
        AElement->Setendret(Changed);
        AElement->SetantallEndret(AValue);
    };
    stated(capacity->antDager(), N(AValues.DaysOpen));
    stated(capacity->antGjesterom(), N(AValues.Rooms));
    stated(capacity->antRullestol(), NoWheelchairRooms);
    stated(capacity->antFasteSengeplasser(), N(AValues.Beds));
    const auto turnover = data->omsetningHotell();
    turnover->Setromdoegn(N(AValues.RoomNights));
    turnover->Setlosjiomsetning(N(AValues.Lodging));
    const auto occupancy = data->belegg()->beleggHotell();
    occupancy->SetantGjester(N(AValues.Home + AValues.Abroad));
    occupancy->SetantNorskeGjester(N(AValues.Home));
    occupancy->SetantGjestedoegn(N(AValues.Nights));
    occupancy->SetferieFritidGjestedoegn(N(AValues.Leisure));
    occupancy->SetkursGjestedoegn(N(AValues.Course));
    occupancy->SetforretningsGjestedoegn(N(AValues.Business));

    // The countries: numbers outside the variant's table are skipped; a region is made by its
    // first country.
    const std::vector<TCountrySetter<TLand>>& setters = CountrySetters<TLand, AWithIsrael>();
    std::shared_ptr<TLand> land;
    for (const auto& [number, count] : AValues.Countries) {
        if (number < 1 || number > int(setters.size()))
            continue;
        if (!land)
            land = occupancy->land();
        setters[std::size_t(number - 1)](*land, N(count));
    }
}

// The namespace of the older variant's elements, the one the test file and the portal get
// under the prefix "seres".
const QString& SeresNamespace()
{
    static const QString ns = NOStatisticXSD::TargetNamespace.toString();
    return ns;
}

}   // namespace

int TStatestik::NOStatDaysOpen(TDateTime AFrom, TDateTime ATo, TDateTime AOpening, TDateTime AClosing)
{
    // A season that opens after the period or closes before it has no day in it.
    if (AOpening > ATo || AClosing < AFrom)
        return 0;
    const TDateTime start = std::max(AFrom, AOpening);
    const TDateTime end = std::min(ATo, AClosing);
    return std::abs(DaysBetween(start, end)) + 1;
}

void TStatestik::BuildNOStatDocument()
{
    TNOStatValues v;
    v.From = GetFromDate();
    v.To = GetToDate();
    // 1. The hotel's customer row; none leaves its elements empty.
    {
        TCustomerFX customer;
        customer.SelectHotelsOnly();
        customer.WhereSQL().Add(QStringLiteral("AND Customer.HotelNumber = %1").arg(FHotelNumber));
        customer.Open();
        if (!customer.IsEmpty()) {
            TCustomerAccess& c = *customer.Properties;
            v.Name = c.LASTNAME();
            v.Address = c.ADDRESS1();
            v.ZipCode = c.ZipCodeOverwrite();
            v.City = c.CityOverWrite();
            v.Phone = TString::ExtractNumbers(c.PHONENUMBER());
        }
    }
    // 2. and 3. The season in the month's year, and the days of it in the month.
    CalcOpeningPeriod();
    v.DaysOpen = NOStatDaysOpen(v.From, v.To, FOpeningDt, FClosingDt);
    // 4. Guest nights and the country rows by their element number.
    TClientDataSet& rows = *FinalList;
    rows.SetIndexFieldNames(QStringLiteral("NOStatXMLSortNumber"));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int count = rows.FieldByName(QStringLiteral("Row1Count"))->AsInteger();
        v.Nights += count;
        v.Countries.emplace_back(rows.FieldByName(QStringLiteral("NOStatXMLSortNumber"))->AsInteger(), count);
    }
    rows.First();
    v.IdentNo = THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber);
    v.JournalNo = THotelSetupTX::Setting(TSetting::hsJournalNo, FHotelCustomerNumber);
    v.Beds = THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber);
    v.Mail = TMailAddressesFX::GetMailAddress(FHotelCustomerNumber, TMailAddressType::maDefaultMail);
    v.UserName = GetLoginSMX().UserName();
    v.Rooms = FNoRooms;
    v.RoomNights = FNumberOfRooms;
    // The lodging turnover in whole kroner, halves to even.
    v.Lodging = TTransactionFX::GetTotalLodgingAmount(FormatDateTime(DayFormat, v.From), FormatDateTime(DayFormat, v.To),
                                                      Set<TWareGroupType>{TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms},
                                                      FHotelCustomerNumber)
                    .Round();
    v.Home = FIndland;
    v.Abroad = FUdland;
    v.Leisure = GuestType3;
    v.Course = GuestType1;
    v.Business = GuestType2;
    // 5. and 6. A new document of the chosen variant.
    if (FNOStat2020) {
        auto document = NOStatistic2020XSD::NewRA02971_M();
        FillDocument<NOStatistic2020XSD::IXMLRA02971_M, NOStatistic2020XSD::IXMLLand, true>(*document, v, DataFormatId2020,
                                                                                             DataFormatVersion2020);
        FXMLDoc2020 = std::move(document);
    } else {
        auto document = NOStatisticXSD::NewRA0757_M();
        FillDocument<NOStatisticXSD::IXMLRA0757_M, NOStatisticXSD::IXMLLand, false>(*document, v, DataFormatIdOlder,
                                                                                   DataFormatVersionOlder);
        FXMLDoc = std::move(document);
    }
}

QString TStatestik::NOStatDocumentXML() const
{
    if (FNOStat2020)
        return FXMLDoc2020 ? FXMLDoc2020->XML() : QString();
    return FXMLDoc ? FXMLDoc->XML() : QString();
}

QString TStatestik::NOStatPrefixedXML(const QString& AXML)
{
    static const QRegularExpression declaration(
        QStringLiteral("xmlns=\"%1\"").arg(QRegularExpression::escape(SeresNamespace())), QRegularExpression::CaseInsensitiveOption);
    QString text = AXML;
    const QRegularExpressionMatch m = declaration.match(text);
    if (m.hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("xmlns:seres=\"%1\"").arg(m.captured(0).mid(7).chopped(1)));
    return text;
}

void TStatestik::btnAltinnTestXMLClick()
{
    // 1. and 2.
    if (!CheckCriteria())
        return;
    FUseGroupSort2 = true;
    GatherStatistics();
    BuildNOStatDocument();
    // 3.
    const ReportFormParts::TSaveRequest request{TestFileSuffix, TestFileFilter,
                                                THotelSetupTX::Setting(TSetting::hsExportFileLocation), QString()};
    const QString fileName = AskSaveFile(this, request);
    if (fileName.isEmpty())
        return;
    // 4. and 5. Written whole or not at all, in UTF-8 without byte-order mark.
    const QByteArray text = NOStatPrefixedXML(NOStatDocumentXML()).toUtf8();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(tr("The file %1 could not be written: %2").arg(fileName, file.errorString()));
    // 6.
    OpenSavedFile(fileName);
}
