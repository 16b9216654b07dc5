// The Danish hotel association's monthly key figures for its Copenhagen and provincial
// knowledge banks: the accommodation and breakfast turnover per segment of the hotel's
// grouping, the segment prices, the restaurant, conference and other turnover; the
// association's semicolon file (written whole in Windows-1252 with CR LF, saved where the
// user chooses and mailed to the association's mailbox) and the printed layout
// ppReportHorestaCPH that serves both banks.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/ReportMail.h"
#include "Units/reports/GuestDataExport.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/MISTableFX.h"

#include <QDate>
#include <QFileInfo>
#include <QRadioButton>
#include <cmath>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

const QString Separator = QStringLiteral(";");
const QChar Quote = QLatin1Char('"');
const QString LogiField = QStringLiteral("LogiPrice");
const QString BreakfastField = QStringLiteral("BreakfastPrice");
const QString SortField = QStringLiteral("SortNumber");

// The sort numbers of the turnover rows: 0 the unknown segment, k (1 to 7) the segment list's
// position k - 1; 3 is Business Group, 6 and 7 its Konference and MICE sub-segments.
constexpr int UnknownSort = 0, BusinessGroupSort = 3, KonferenceSort = 6, MICESort = 7;
constexpr int BusinessGroupPosition = 2, KonferencePosition = 5, MICEPosition = 6;
// Money: 10 significant digits, no decimals.
constexpr int MoneyPrecision = 10;
// "yyyymm" of the base line.
constexpr int YearWidth = 4, MonthWidth = 2;
// Empty lines between the base data and "Data": two, Copenhagen three.
constexpr int EmptyLinesBeforeData = 2;
const char* const Subject = "Rapportering Horesta fra ";
const char* const Body = "Rapportering Horesta - ";
const char* const MailEnv = "VELKADO_HORESTA_MAIL_ADDRESS";
const QString StatisticsSection = QStringLiteral("Statistics");
const QString MailKey = QStringLiteral("HorestaMailAddress");
const QString CsvSuffix = QStringLiteral("csv");

const char* const BaseHeader =
    "Hoteltype;Hotelnavn;Adresse;Postnummer;By;Telefon;Telefax;E-mail;Kontaktperson;Tlf. på kontaktperson;Stjerner;Værelser;Senge;"
    "Restaurantkvadratmeter;Siddepladser i restauranten;Mødelokalekvadratmeter;ÅrMåned";
const char* const ProvincialHeader =
    "Hotelnavn;Solgte værelser i alt;Gennemsnitlig opnået værelsespris ekskl. moms og morgenmad;Salgspris over for gæsten for "
    "morgenmad ekskl. moms;Intern afregningspris for morgenmad ekskl. moms;Business Individuelle - solgte værelser;Leisure "
    "Individuelle - solgte værelser;Business Group - solgte værelser;Leisure Group - solgte værelser;Øvrige - solgte værelser;Ukendt "
    "- solgte værelser;Business Individuelle;Leisure Individuelle  - værelsespris ekskl. moms;Business Group  - værelsespris ekskl. "
    "moms;Leisure Group  - værelsespris ekskl. moms;Øvrige - værelsespris ekskl. moms;Ukendt - værelsespris ekskl. moms;Gæster(bed "
    "nights) i alt;Gæsteankomster (arrivals) i alt;Værelsesomsætning ekskl. moms;Omsætning fra salg af morgenmad ekskl. "
    "moms;Restaurantomsætning ekskl. moms (ekskl. morgenmad, minibar, banket- & konferenceomsætning mv.);Konference- & "
    "banketomsætning ekskl. moms;Anden hotelomsætning ekskl. moms;Omsætning i alt ekskl. moms";
const char* const CopenhagenHeaderStart =
    "Hotelnavn;Solgte værelser i alt;Gennemsnitlig opnået værelsespris ekskl. moms og morgenmad;Salgspris over for gæsten for "
    "morgenmad ekskl. moms;Intern afregningspris for morgenmad ekskl. moms;";
const char* const CopenhagenDayRooms = "Dag %1 - Antal solgte værelser;";
const char* const CopenhagenDayPrice = "Dag %1 - Værelsespris ekskl. moms og morgenmad;";
const char* const CopenhagenHeaderTail[] = {
    "Business Individuelle - solgte værelser;Leisure Individuelle - solgte værelser;Business Group - solgte værelser;Leisure Group - "
    "solgte værelser;Øvrige - solgte værelser;",
    "Ukendt - solgte værelser;Business Individuelle;Leisure Individuelle  - værelsespris ekskl. moms;Business Group  - værelsespris "
    "ekskl. moms;Leisure Group  - værelsespris ekskl. moms;",
    "Øvrige - værelsespris ekskl. moms;Ukent - værelsespris ekskl. moms;Konference - solgte værelser (undersegment til business "
    "group);MICE - solgte værelser (undersegment til business group);",
    "Konference - værelsespris ekskl. moms (undersegment til business group);MICE - værelsespris ekskl. moms (undersegment til "
    "business group);Gæster(bed nights) i alt;",
    "Gæsteankomster (arrivals) i alt;Hverdag - Gæster;Weekend - Gæster;Danmark - Gæster;Færøerne - Gæster;Grønland - Gæster;Belgien "
    "- Gæster;Bosnien Hercegovina - Gæster;Bulgarien - Gæster;",
    "Cypern -Gæster;Estland - Gæster;Finland - Gæster;Frankrig - Gæster;Grækenland - Gæster;Holland - Gæster;Irland - Gæster;Island - "
    "Gæster;Italien - Gæster;",
    "Kroatien - Gæster;Letland - Gæster;Litauen - Gæster;Luxembourg - Gæster;Makedonien - Gæster;Malta - Gæster;Montenegro - "
    "Gæster;Norge - Gæster;Polen - Gæster;Portugal - Gæster;Rumænien  - Gæster;",
    "Rusland - Gæster;Schweiz - Gæster;Serbien - Gæster;Slovakiet - Gæster;Slovenien - Gæster;Spanien - Gæster;Storbritannien - "
    "Gæster;Sverige - Gæster;Tjekkiet - Gæster;",
    "Tyrkiet - Gæster;Tyskland - Gæster;Ukraine - Gæster;Ungarn - Gæster;Østrig - Gæster;Andre europæiske lande - Gæster;Sydafrika - "
    "Gæster;Andre afrikanske lande - Gæster;",
    "USA - Gæster;Canada - Gæster;Brasilien - Gæster;Andre syd- og centralamerikanske lande - Gæster;Kina - Gæster;Japan - "
    "Gæster;Sydkorea - Gæster;Indien - Gæster;",
    "Thailand - Gæster;Andre asiatiske lande - Gæster;Australien - Gæster;Andre oceaniske lande - Gæster;",
    "Restaurantomsætning ekskl. moms  (ekskl. morgenmad, minibar, banket- og konferenceomsætning);",
    "Omsætning fra salg af morgenmad ekskl. moms;",
    "Konference- og banketomsætning ekskl. moms;",
};

QString Count(int AValue) { return QString::number(AValue); }

int RoomsAt(const std::vector<int>& ARooms, int APosition)
{
    return APosition >= 0 && APosition < int(ARooms.size()) ? ARooms.at(std::size_t(APosition)) : 0;
}

// A turnover divided by rooms; 0 without rooms.
Currency PerRoom(Currency ATurnover, int ARooms) { return ARooms == 0 ? Currency(0) : ATurnover / Currency(ARooms); }

// The grouping of the segment turnover by hsPurposeGroups of hotel 0.
MISTableFX::TGroupByType HorestaGrouping()
{
    using enum statestikform::TPurposeGroups;
    switch (THotelSetupTX::SettingInt(TSetting::hsPurposeGroups, 0) & statestikform::PurposeGroupsMask) {
    case pgGuestTypes: return MISTableFX::TGroupByType::gbtGuestType;
    case pgSegments: return MISTableFX::TGroupByType::gbtSegments;
    case pgPointsOfSale: return MISTableFX::TGroupByType::gbtPointOfSales;
    default: return MISTableFX::TGroupByType::gbtPurpose;
    }
}

// --- the four steps of the file

void WriteHorestaBaseHeader(QStringList& ALines)
{
    ALines << QStringLiteral("Stamoplysninger") << U(BaseHeader);
}

// The 17 fields of the hotel found by hotel number; nothing when it is not found. The
// hotel's name, empty then.
QString WriteHorestaBaseLine(const TStatestik& AForm, QStringList& ALines)
{
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    if (!hotels || !hotels->LocateHotel(AForm.FHotelNumber))
        return {};
    const auto& hotel = *hotels->Properties;
    const QDate from = QDateFromDateTime(AForm.GetFromDate());
    const int customer = AForm.FHotelCustomerNumber;
    const QString phone = TStatestik::HorestaField(hotel.PHONENUMBER());
    const QStringList fields{QString(),
                             TStatestik::HorestaField(hotel.LASTNAME()),
                             TStatestik::HorestaField(hotel.ADDRESS1()),
                             TStatestik::HorestaField(hotel.ZipCodeOverwrite()),
                             TStatestik::HorestaField(hotel.CityOverWrite()),
                             phone,
                             TStatestik::HorestaField(hotel.FAXNUMBER()),
                             TStatestik::HorestaField(TMailAddressesFX::GetMailAddress(customer, TMailAddressType::maDefaultMail)),
                             TStatestik::HorestaField(GetLoginSMX().UserName()),
                             phone,
                             Count(THotelSetupTX::SettingInt(TSetting::hsNoOfStars, customer)),
                             Count(AForm.FNoRooms),
                             Count(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, customer)),
                             QString(),
                             QString(),
                             QString(),
                             TString::LeftPadStr(Count(from.year()), QLatin1Char('0'), YearWidth) +
                                 TString::LeftPadStr(Count(from.month()), QLatin1Char('0'), MonthWidth)};
    ALines << fields.join(Separator);
    return hotel.LASTNAME();
}

void WriteHorestaDataHeader(const TStatestik& AForm, QStringList& ALines)
{
    ALines << QStringLiteral("Data");
    if (!AForm.rbHorestaCph->isChecked()) {
        ALines << U(ProvincialHeader);
        return;
    }
    QString header = U(CopenhagenHeaderStart);
    const int days = int(std::trunc(double(AForm.GetToDate()))) - int(std::trunc(double(AForm.GetFromDate()))) + 1;
    for (const char* piece : {CopenhagenDayRooms, CopenhagenDayPrice})
        for (int day = 1; day <= days; ++day)
            header += U(piece).arg(day);
    for (const char* piece : CopenhagenHeaderTail)
        header += U(piece);
    ALines << header;
}

void WriteHorestaDataLine(const TStatestik& AForm, const TStatestik::THorestaFigures& AFigures, const QString& AHotelName,
                          QStringList& ALines)
{
    const auto Money = &TStatestik::HorestaMoney;
    const TStatestik::THorestaPrices& p = AFigures.Prices;
    const std::vector<int>& rooms = AFigures.Rooms;
    const QString average = AFigures.HasAveragePrice ? Money(AFigures.AveragePrice) : Count(0);
    QStringList fields{TStatestik::HorestaField(AHotelName), Count(AForm.fTotalRooms), average, QString(), QString()};
    if (!AForm.rbHorestaCph->isChecked()) {
        fields << Count(RoomsAt(rooms, 0)) << Count(RoomsAt(rooms, 1)) << Count(AFigures.BusinessGroupRooms) << Count(RoomsAt(rooms, 3))
               << Count(RoomsAt(rooms, 4)) << Count(0) << Money(p.Segment[1]) << Money(p.Segment[2])
               << Money(p.BusinessGroup) << Money(p.Segment[4]) << Money(p.Segment[5]) << Money(p.Unknown)
               << Count(AForm.fTotalNights) << Count(AForm.fTotalPaxArrival) << Money(AFigures.LogiTotal)
               << Money(AFigures.BreakfastTotal) << Money(AFigures.Restaurant) << Money(AFigures.Conference)
               << Money(AFigures.Other) << Money(AFigures.Total);
        ALines << fields.join(Separator);
        return;
    }
    TClientDataSet& days = *AForm.FclDay;
    for (days.First(); !days.Eof(); days.Next())
        fields << Count(days.FieldByName(QStringLiteral("SoldRooms"))->AsInteger());
    for (days.First(); !days.Eof(); days.Next())
        fields << QString::number(days.FieldByName(QStringLiteral("LogiExclBreakfastPerRoom"))->AsCurrency().Round());
    days.First();
    fields << Count(RoomsAt(rooms, 0)) << Count(RoomsAt(rooms, 1)) << Count(AFigures.BusinessGroupRooms) << Count(RoomsAt(rooms, 3))
           << Count(RoomsAt(rooms, 4)) << Count(0) << Money(p.Segment[1]) << Money(p.Segment[2])
           << Money(p.BusinessGroup) << Money(p.Segment[4]) << Money(p.Segment[5]) << Money(p.Unknown)
           << Count(RoomsAt(rooms, KonferencePosition)) << Count(RoomsAt(rooms, MICEPosition)) << Money(p.Konference)
           << Money(p.MICE) << Count(AForm.fTotalNights) << Count(AForm.fTotalPaxArrival) << Count(AForm.FGuestWeekDay)
           << Count(AForm.FGuestWeekEnd);
    TClientDataSet& groups = *AForm.CountryGroupDataSet;
    for (groups.First(); !groups.Eof(); groups.Next())
        fields << Count(groups.FieldByName(QStringLiteral("Guests"))->AsInteger());
    groups.First();
    fields << Money(AFigures.Restaurant) << Money(AFigures.BreakfastTotal) << Money(AFigures.Conference);
    ALines << fields.join(Separator);
}

}   // namespace

// --- the turnover and the prices

std::unique_ptr<TClientDataSet> TStatestik::NewHorestaTurnoverTable()
{
    auto table = std::make_unique<TClientDataSet>();
    table->FieldDefs().Add(SortField, TFieldType::ftInteger);
    table->FieldDefs().Add(LogiField, TFieldType::ftCurrency);
    table->FieldDefs().Add(BreakfastField, TFieldType::ftCurrency);
    table->CreateDataSet();
    return table;
}

void TStatestik::AddHorestaTurnover(const QString& ATurnoverGroupCSV, const QString& AField, TClientDataSet& ATable, Currency& ALogiTotal,
                                    Currency& ABreakfastTotal)
{
    const bool logi = AField == LogiField;
    TMISTableFX mis;
    mis.SelectForHoresta(ATurnoverGroupCSV, FHotelCustomerNumber, GetFromDate(), GetToDate(), HorestaGrouping(), logi, FInclProv);
    mis.Open();
    TDataSet& rows = *mis.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Currency turnover = rows.FieldByName(QStringLiteral("Turnover"))->AsCurrency();
        // Turnover without a sort number is the unknown segment's.
        const TField* sort = rows.FieldByName(SortField);
        const int sortNumber = sort->IsNull() ? UnknownSort : sort->AsInteger();
        (logi ? ALogiTotal : ABreakfastTotal) += turnover;
        if (ATable.Locate(SortField, Variant(sortNumber))) {
            ATable.Edit();
            TField* field = ATable.FieldByName(AField);
            field->SetAsCurrency(field->AsCurrency() + turnover);
        } else {
            ATable.Append();
            ATable.FieldByName(SortField)->SetAsInteger(sortNumber);
            ATable.FieldByName(LogiField)->SetAsCurrency(Currency(0));
            ATable.FieldByName(BreakfastField)->SetAsCurrency(Currency(0));
            ATable.FieldByName(AField)->SetAsCurrency(turnover);
        }
        ATable.Post();
    }
}

int TStatestik::HorestaBusinessGroupRooms(const std::vector<int>& ARooms, bool ACopenhagen)
{
    int rooms = RoomsAt(ARooms, BusinessGroupPosition);
    if (ACopenhagen)
        rooms += RoomsAt(ARooms, KonferencePosition) + RoomsAt(ARooms, MICEPosition);
    return rooms;
}

TStatestik::THorestaPrices TStatestik::HorestaPrices(const std::vector<int>& ARooms, bool ACopenhagen, TDataSet& ATurnover)
{
    THorestaPrices prices;
    Currency businessGroup(0);
    for (ATurnover.First(); !ATurnover.Eof(); ATurnover.Next()) {
        const int sort = ATurnover.FieldByName(SortField)->AsInteger();
        const Currency turnover = ATurnover.FieldByName(LogiField)->AsCurrency();
        switch (sort) {
        case UnknownSort: prices.Unknown = turnover; break;
        case 1:
        case 2:
        case 4:
        case 5: prices.Segment.at(std::size_t(sort)) = PerRoom(turnover, RoomsAt(ARooms, sort - 1)); break;
        case BusinessGroupSort: businessGroup += turnover; break;
        case KonferenceSort:
            prices.Konference = PerRoom(turnover, RoomsAt(ARooms, KonferencePosition));
            businessGroup += turnover;
            break;
        case MICESort:
            prices.MICE = PerRoom(turnover, RoomsAt(ARooms, MICEPosition));
            businessGroup += turnover;
            break;
        default: break;
        }
    }
    prices.BusinessGroup = PerRoom(businessGroup, HorestaBusinessGroupRooms(ARooms, ACopenhagen));
    return prices;
}

TStatestik::THorestaFigures TStatestik::HorestaFigures()
{
    THorestaFigures f;
    const bool copenhagen = rbHorestaCph->isChecked();
    for (const QString& code : PurposeOrder)
        f.Rooms.push_back(PurposeList.at(code));
    f.BusinessGroupRooms = HorestaBusinessGroupRooms(f.Rooms, copenhagen);
    {
        const std::unique_ptr<TClientDataSet> table = NewHorestaTurnoverTable();
        AddHorestaTurnover(ReportFormParts::ObjectsCSV(*clbTurnoverGrpAccom), LogiField, *table, f.LogiTotal, f.BreakfastTotal);
        AddHorestaTurnover(ReportFormParts::ObjectsCSV(*clbTurnoverGrpBreakfast), BreakfastField, *table, f.LogiTotal, f.BreakfastTotal);
        f.Prices = HorestaPrices(f.Rooms, copenhagen, *table);
    }
    f.HasAveragePrice = fTotalRooms >= 1;
    if (f.HasAveragePrice)
        f.AveragePrice = f.LogiTotal / Currency(fTotalRooms);
    const auto turnover = [this](const TCheckListBox& AGroups) {
        return TMISTableFX::GetTurnoverGroupTurnover(ReportFormParts::ObjectsCSV(AGroups), FHotelCustomerNumber, GetFromDate(), GetToDate(),
                                                     FInclProv);
    };
    f.Restaurant = turnover(*clbTurnoverGrpRest);
    f.Conference = turnover(*clbTurnoverGrpConf);
    if (!copenhagen)
        f.Other = turnover(*clbTurnoverGrpOther);
    f.Total = f.LogiTotal + f.BreakfastTotal + f.Restaurant + f.Conference + f.Other;
    return f;
}

QString TStatestik::HorestaMoney(Currency AValue) { return FloatToStrF(double(AValue), TFloatFormat::ffNumber, MoneyPrecision, 0); }

QString TStatestik::HorestaField(const QString& AValue)
{
    // A separator inside would shift every later field of the association's import.
    if (!AValue.contains(Separator))
        return AValue;
    QString inner = AValue;
    inner.replace(Quote, QStringLiteral("\"\""));
    return Quote + inner + Quote;
}

// --- the file, its saving and its mail

QStringList TStatestik::BuildHorestaFile(const THorestaFigures& AFigures)
{
    QStringList lines;
    WriteHorestaBaseHeader(lines);
    const QString hotelName = WriteHorestaBaseLine(*this, lines);
    const int empty = EmptyLinesBeforeData + (rbHorestaCph->isChecked() ? 1 : 0);
    for (int i = 0; i < empty; ++i)
        lines << QString();
    WriteHorestaDataHeader(*this, lines);
    WriteHorestaDataLine(*this, AFigures, hotelName, lines);
    return lines;
}

QString TStatestik::SaveHorestaFile(const QStringList& ALines)
{
    const ReportFormParts::TSaveRequest request{
        CsvSuffix, tr("CSV files (*.csv *.CSV)"), THotelSetupTX::Setting(TSetting::hsExportFileLocation, 0),
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + GetHotelNameString(rcblHotel) +
            QLatin1Char('.') + CsvSuffix};
    QString fileName = AskSaveFile(this, request);
    if (fileName.isEmpty())
        return {};
    if (QFileInfo::exists(fileName)) {
        try {
            TGuestDataExport::SaveLines(ALines, fileName);
        } catch (const std::exception&) {
            // The file is held or protected: the figures go, silently, to a file of their own in
            // this user's private temporary folder.
            fileName = TFileCL::GetTmpFileName(QLatin1Char('.') + CsvSuffix, TFileCL::PrivateTempPath());
            TGuestDataExport::SaveLines(ALines, fileName);
        }
    } else {
        TGuestDataExport::SaveLines(ALines, fileName);
    }
    return fileName;
}

QString TStatestik::HorestaMailAddress() { return TDbCredentials::Setting(MailEnv, StatisticsSection, MailKey).trimmed(); }

QString TStatestik::MailHorestaFile(const QString& AFile)
{
    const THotelMailData hotel = ReadHotelMailData(FHotelNumber, FHotelCustomerNumber);
    const QString hotelName = GetHotelNameString(rcblHotel);
    QString error;
    SendMailViaSetting(error, TMailType::mltReport, hotel.Name, hotel.Address, HorestaMailAddress(), QString(), U(Subject) + hotelName,
                       AFile, U(Body) + hotelName, FHotelCustomerNumber, true, TMailSender::SaveItemInSend,
                       TRwMAPIBodyFormat::fmtPlainText);
    return error;
}

QString TStatestik::ExportHorestaFile()
{
    const THorestaFigures figures = HorestaFigures();
    return MailHorestaFile(SaveHorestaFile(BuildHorestaFile(figures)));
}
