// The statistics files that two offices take by e-mail: Statistics Norway's one line of the
// month's figures and Statistics Sweden's line per day and guest country (and per open day
// without guests). Each is written whole in Windows-1252 with CR LF by the guest-data
// writer and mailed by the hotel's mail route; the Norwegian file lies in the program's
// private temporary folder, the Swedish one in the report folder.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DbUser.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/ReportMail.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/GuestDataExport.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/PurposeCodeFX.h"
#include "Units/statistics/StatisticsOpeningPeriod.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <map>

namespace {

const QString Field = QStringLiteral(";");
const QChar Quote = QLatin1Char('"');
// The Norwegian header's two constants.
const QString NOStatForm = QStringLiteral("05");
const QString NOStatVersion = QStringLiteral("1");
constexpr int NOStatSerialWidth = 9;
// The Swedish code of a guest whose country has none.
const QString SEUnknownCountry = QStringLiteral("OX");
// The purpose columns of the Swedish file; codes past the first three count in the last.
constexpr int SEPurposeColumns = 4;
const QString FileNameReplacement = QStringLiteral("_");
const char* const NOStatMailEnv = "VELKADO_NOSTAT_MAIL_ADDRESS";
const QString StatisticsSection = QStringLiteral("Statistics");
const QString NOStatMailKey = QStringLiteral("NOStatMailAddress");
constexpr int DateSize = 8;
constexpr int IsoSize = 2;

QString Day8(TDateTime ADay) { return FormatDateTime(QStringLiteral("yyyymmdd"), ADay); }

// A header field of the Norwegian line: in double quotes, a quote inside doubled.
QString Quoted(const QString& AValue)
{
    QString inner = AValue;
    inner.replace(Quote, QStringLiteral("\"\""));
    return Quote + inner + Quote;
}

// An integer field of the Swedish file: empty without a value.
QString IntText(const TDataSet& ARows, const QString& AField)
{
    const TField* f = ARows.FieldByName(AField);
    return f->IsNull() ? QString() : QString::number(f->AsInteger());
}

void AddTo(TDataSet& ARows, const QString& AField, int AValue)
{
    TField* f = ARows.FieldByName(AField);
    f->SetAsInteger((f->IsNull() ? 0 : f->AsInteger()) + AValue);
}

void SetInt(TDataSet& ARows, const char* AField, int AValue) { ARows.FieldByName(QString::fromLatin1(AField))->SetAsInteger(AValue); }

// The text of a day column, which the availability gives as "yyyymmdd" (a date also reads so).
QString DayText(const TField& AField)
{
    if (AField.DataType() == TFieldType::ftString || AField.DataType() == TFieldType::ftWideString ||
        AField.DataType() == TFieldType::ftFixedChar)
        return AField.AsString().left(DateSize);
    return Day8(DateOf(AField.AsDateTime()));
}

// The mail of a statistics file through the hotel's route; its error text, empty when it went.
QString SendStatisticsMail(const TStatestik::THotelMailData& AHotel, const QString& ATo, const QString& ASubject,
                           const QString& ABody, const QString& AFile, int AHotelCustomerNumber)
{
    QString error;
    SendMailViaSetting(error, TMailType::mltReport, AHotel.Name, AHotel.Address, ATo, QString(), ASubject, AFile, ABody,
                       AHotelCustomerNumber, true, TMailSender::SaveItemInSend, TRwMAPIBodyFormat::fmtPlainText);
    return error;
}

}   // namespace

void TStatestik::Email() { EmailStatistics(); }

QString TStatestik::EmailStatistics()
{
    if (rbNorway->isChecked())
        return MailNOStatFile();
    if (rbSweden->isChecked())
        return MailSEStatFile();
    return {};
}

QString TStatestik::NOStatMailAddress() { return TDbCredentials::Setting(NOStatMailEnv, StatisticsSection, NOStatMailKey).trimmed(); }

TStatestik::THotelMailData TStatestik::ReadHotelMailData(int AHotelNumber, int AHotelCustomerNumber)
{
    THotelMailData data;
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    if (hotels && hotels->LocateByHotelCustomerNumber(AHotelCustomerNumber)) {
        data.Name = hotels->Properties->LASTNAME();
        data.Address = TMailAddressesFX::GetMailAddress(AHotelCustomerNumber, TMailAddressType::maDefaultMail);
    }
    data.Rooms = TRoomFX::NumberOfRooms(AHotelNumber, TShowRoomOption::sroBoth);
    data.Beds = THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, AHotelCustomerNumber);
    return data;
}

// --- Norway

QString TStatestik::NOStatFileName() const
{
    const QDate from = QDateFromDateTime(GetFromDate());
    // A longer serial number stays whole.
    const QString serial = THotelSetupTX::Setting(TSetting::hsHotelLopeNumber, FHotelCustomerNumber).rightJustified(NOStatSerialWidth, QLatin1Char('0'));
    return QStringLiteral("%1_%2_%3.txt")
        .arg(serial, QString::number(from.month()).rightJustified(2, QLatin1Char('0')),
             QString::number(from.year()).rightJustified(4, QLatin1Char('0')));
}

void TStatestik::BuildNOStatFileLine(QStringList& ALines) const
{
    const QDate from = QDateFromDateTime(GetFromDate());
    QString line;
    for (const QString& header :
         {NOStatForm, NOStatVersion, THotelSetupTX::Setting(TSetting::hsHotelLopeNumber, FHotelCustomerNumber),
          THotelSetupTX::Setting(TSetting::hsHotelName), QString::number(from.month()).rightJustified(2, QLatin1Char('0')),
          QString::number(from.year()).rightJustified(4, QLatin1Char('0'))})
        line += Quoted(header) + Field;
    const QString start = Day8(GetFromDate()), end = Day8(GetToDate());
    // Both turnovers are the window's hotel's, as the document and the layout count them.
    const Currency total = TTransactionFX::GetTotalLodgingAmount(
        start, end,
        {TWareGroupType::wgtware, TWareGroupType::wgtRooms, TWareGroupType::wgtHalls, TWareGroupType::wgtFee,
         TWareGroupType::wgtManualRooms, TWareGroupType::wgtManualHalls},
        FHotelCustomerNumber);
    const Currency lodging =
        TTransactionFX::GetTotalLodgingAmount(start, end, {TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms}, FHotelCustomerNumber);
    QStringList numbers{QString::number(from.daysInMonth()),
                        QString::number(FNoRooms),
                        QString::number(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber)),
                        QString::number(total.Round()),
                        QString::number(lodging.Round()),
                        QString::number(FIndland),
                        QString::number(FUdland)};
    int nights = 0;
    TClientDataSet& groups = *FinalList;
    for (groups.First(); !groups.Eof(); groups.Next()) {
        const int count = groups.FieldByName(QStringLiteral("Row1Count"))->AsInteger();
        numbers << QString::number(count);
        nights += count;
    }
    groups.First();
    numbers << QString::number(nights) << QString::number(FNumberOfRooms) << QString::number(GuestType1) << QString::number(GuestType2)
            << QString::number(GuestType3);
    line += numbers.join(Field) + Field;
    ALines = QStringList{line};
}

QString TStatestik::MailNOStatFile()
{
    // 1.
    FUseGroupSort2 = false;
    GatherStatistics();
    // 2. and 3. A name others can guess: the folder is this user's alone.
    const QString path = TFileCL::PrivateTempPath() + NOStatFileName();
    QStringList lines;
    BuildNOStatFileLine(lines);
    TGuestDataExport::SaveLines(lines, path);
    // 4. and 5.
    const THotelMailData hotel = ReadHotelMailData(FHotelNumber, FHotelCustomerNumber);
    return SendStatisticsMail(hotel, NOStatMailAddress(), QString(), QString(), path, FHotelCustomerNumber);
}

// --- Sweden

QString TStatestik::SEStatFileName(const QString& AHotelName) const
{
    const QString name = TString::StripInvalidFileChars(
        QStringLiteral("%1_%2_%3_%4.txt")
            .arg(THotelSetupTX::Setting(TSetting::hsJournalNo, FHotelCustomerNumber), AHotelName, Day8(GetFromDate()), Day8(GetToDate())),
        FileNameReplacement);
    QString folder = THotelSetupTX::Setting(TSetting::hsReportFileLocation).trimmed();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        // The report folder that report mails take when no setting names one.
        TEmailInfo defaults;
        defaults.Init(QString(), QString(), QString(), 0);
        folder = defaults.ReportFilePath;
    }
    if (!QDir().mkpath(folder))
        throw EInOutError(tr("Cannot create the folder \"%1\"").arg(folder));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

void TStatestik::AddPurposeRooms(int APurposeIndex)
{
    TDataSet& row = *QueryReservations;
    const int rooms = row.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger();
    const QString day = row.FieldByName(QStringLiteral("DateStamp"))->AsString().left(DateSize);
    const QString column = QStringLiteral("Purpose%1").arg(APurposeIndex >= 0 && APurposeIndex < SEPurposeColumns - 1 ? APurposeIndex + 1
                                                                                                                    : SEPurposeColumns);
    TClientDataSet& days = *FSEDayList;
    if (days.Locate(QStringLiteral("Date"), Variant(day))) {
        days.Edit();
        AddTo(days, QStringLiteral("OccupiedRooms"), rooms);
        AddTo(days, column, rooms);
    } else {
        days.Append();
        days.FieldByName(QStringLiteral("Date"))->SetAsString(day);
        days.FieldByName(QStringLiteral("OccupiedRooms"))->SetAsInteger(rooms);
        days.FieldByName(column)->SetAsInteger(rooms);
    }
    days.Post();
}

QString TStatestik::MailSEStatFile()
{
    // 1.
    FUseGroupSort2 = false;
    GatherStatistics();
    const QString from = Day8(GetFromDate()), to = Day8(GetToDate());
    // 2. Rooms out of order per day.
    std::map<QString, int> outOfOrder;
    {
        TRoomBookingStatusParams params;
        params.StartDate = GetFromDate();
        params.EndDate = GetToDate();
        params.HotelNumber = FHotelNumber;
        TRoomBookingStatusFX status;
        status.OpenBetweenDates(params);
        TDataSet& rows = *status.Client();
        for (rows.First(); !rows.Eof(); rows.Next())
            outOfOrder[DayText(*rows.FieldByName(QStringLiteral("DateStamp")))] +=
                rows.FieldByName(QStringLiteral("NumberOfOutOfOrder"))->AsInteger();
    }
    // 3. The lodging turnover per day: credits are the hotel's turnover.
    std::map<QString, int> turnover;
    {
        TTransactionFX amounts;
        amounts.GetTotalLodgingAmountGrouped(from, to, {TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms}, FHotelCustomerNumber);
        amounts.Open();
        TDataSet& rows = *amounts.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next())
            turnover[DayText(*rows.FieldByName(QStringLiteral("DateStamp")))] = -rows.FieldByName(QStringLiteral("Amount"))->AsInteger();
    }
    // 4. The first four purpose codes.
    QStringList purposes;
    {
        TPurposeCodeFX codes;
        codes.Open();
        TDataSet& rows = *codes.ActiveDataset();
        for (rows.First(); !rows.Eof() && purposes.size() < SEPurposeColumns; rows.Next())
            purposes << QString::number(rows.FieldByName(QStringLiteral("PurposeCodeNumber"))->AsInteger());
    }
    // 5.
    const THotelMailData hotel = ReadHotelMailData(FHotelNumber, FHotelCustomerNumber);
    // 6.
    TClientDataSet countries;
    countries.FieldDefs().Add(QStringLiteral("Date"), TFieldType::ftString, DateSize);
    countries.FieldDefs().Add(QStringLiteral("CountryISOCode"), TFieldType::ftString, IsoSize);
    for (const char* name : {"Arrivals", "OccupiedRooms", "OccupiedBeds", "LogiTurnover", "TotalRooms", "TotalBeds", "TotalRoomsExOOO",
                             "TotalBedsExOOO"})
        countries.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
    countries.CreateDataSet();
    FSEDayList = std::make_unique<TClientDataSet>();
    struct TFreeDays {
        std::unique_ptr<TClientDataSet>& List;
        ~TFreeDays() { List.reset(); }
    } freeDays{FSEDayList};
    TClientDataSet& days = *FSEDayList;
    days.FieldDefs().Add(QStringLiteral("Date"), TFieldType::ftString, DateSize);
    for (const char* name : {"OccupiedRooms", "Purpose1", "Purpose2", "Purpose3", "Purpose4"})
        days.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
    days.CreateDataSet();
    const auto setCapacity = [&countries, &hotel, &outOfOrder](const QString& ADay) {
        SetInt(countries, "TotalRooms", hotel.Rooms);
        SetInt(countries, "TotalBeds", hotel.Beds);
        const auto ooo = outOfOrder.find(ADay);
        const int out = ooo == outOfOrder.end() ? 0 : ooo->second;
        SetInt(countries, "TotalRoomsExOOO", hotel.Rooms - out);
        SetInt(countries, "TotalBedsExOOO", hotel.Beds - out);
    };
    // 7. and 8. Each guest and night once, as the gathering counts them.
    TDataSet& list = *QueryReservations;
    const THeadLines heads(list, QStringLiteral("DateStamp"));
    for (list.First(); !list.Eof(); list.Next()) {
        if (heads.CountedByHead())
            continue;
        const QString day = list.FieldByName(QStringLiteral("DateStamp"))->AsString().left(DateSize);
        const QString iso = list.FieldByName(QStringLiteral("ISO2"))->AsString();
        const int purpose = int(purposes.indexOf(QString::number(list.FieldByName(QStringLiteral("PurposeCodeNumber"))->AsInteger())));
        const int pax = list.FieldByName(QStringLiteral("Pax"))->AsInteger();
        const bool arrival = IsArrival(day, list.FieldByName(QStringLiteral("ArrivalDate"))->AsString().left(DateSize));
        if (countries.Locate(QStringLiteral("Date;CountryISOCode"), {Variant(day), Variant(iso)})) {
            countries.Edit();
            if (arrival)
                AddTo(countries, QStringLiteral("Arrivals"), pax);
            AddPurposeRooms(purpose);
            AddTo(countries, QStringLiteral("OccupiedBeds"), pax);
        } else {
            countries.Append();
            countries.FieldByName(QStringLiteral("Date"))->SetAsString(day);
            countries.FieldByName(QStringLiteral("CountryISOCode"))->SetAsString(iso);
            if (arrival)
                SetInt(countries, "Arrivals", pax);
            SetInt(countries, "OccupiedBeds", pax);
            AddPurposeRooms(purpose);
            if (const auto amount = turnover.find(day); amount != turnover.end())
                SetInt(countries, "LogiTurnover", amount->second);
            setCapacity(day);
        }
        countries.Post();
    }
    // 9. Open days of the season without guests; a day flagged closed has none.
    TRoomBookingStatusYieldFX status;
    status.OpenBetweenDates(GetFromDate(), GetToDate(), FHotelNumber);
    TDataSet& statusRows = *status.Client();
    const TField* closedField = statusRows.FindField(QStringLiteral("IsClosed"));
    std::map<QString, bool> closed;
    if (closedField)
        for (statusRows.First(); !statusRows.Eof(); statusRows.Next())
            if (statusRows.FieldByName(QStringLiteral("IsClosed"))->AsBoolean())
                closed[DayText(*statusRows.FieldByName(QStringLiteral("DateStamp")))] = true;
    const StatisticsOpeningPeriod::TOpeningPeriod season =
        StatisticsOpeningPeriod::HotelOpeningPeriod(FHotelCustomerNumber, QDateFromDateTime(GetFromDate()).year());
    for (QDate day = QDateFromDateTime(GetFromDate()); day <= QDateFromDateTime(GetToDate()); day = day.addDays(1)) {
        const TDateTime date = DateTimeFromQDate(day);
        const QString text = Day8(date);
        if (date < season.Opening || date > season.Closing || closed.count(text) || countries.Locate(QStringLiteral("Date"), Variant(text)))
            continue;
        countries.Append();
        countries.FieldByName(QStringLiteral("Date"))->SetAsString(text);
        SetInt(countries, "TotalRooms", hotel.Rooms);
        SetInt(countries, "TotalBeds", hotel.Beds);
        SetInt(countries, "TotalRoomsExOOO", hotel.Rooms);
        SetInt(countries, "TotalBedsExOOO", hotel.Beds);
        countries.Post();
    }
    // 10.
    countries.SetIndexFieldNames(QStringLiteral("Date"));
    QStringList lines;
    for (countries.First(); !countries.Eof(); countries.Next()) {
        const QString day = countries.FieldByName(QStringLiteral("Date"))->AsString();
        const bool guests = days.Locate(QStringLiteral("Date"), Variant(day));
        QString country;
        if (guests) {
            country = countries.FieldByName(QStringLiteral("CountryISOCode"))->AsString();
            if (country.isEmpty())
                country = SEUnknownCountry;
        }
        const auto dayValue = [&](const char* AField) { return guests ? IntText(days, QString::fromLatin1(AField)) : QString(); };
        lines << QStringList{day,
                             country,
                             IntText(countries, QStringLiteral("Arrivals")),
                             dayValue("OccupiedRooms"),
                             IntText(countries, QStringLiteral("OccupiedBeds")),
                             IntText(countries, QStringLiteral("LogiTurnover")),
                             dayValue("Purpose1"),
                             dayValue("Purpose2"),
                             dayValue("Purpose3"),
                             dayValue("Purpose4"),
                             IntText(countries, QStringLiteral("TotalRooms")),
                             IntText(countries, QStringLiteral("TotalBeds")),
                             IntText(countries, QStringLiteral("TotalRoomsExOOO")),
                             IntText(countries, QStringLiteral("TotalBedsExOOO"))}
                     .join(Field);
    }
    // 11.
    const QString path = SEStatFileName(hotel.Name);
    TGuestDataExport::SaveLines(lines, path);
    const QString text = tr("Inkvarteringsstatistik");
    return SendStatisticsMail(hotel, THotelSetupTX::Setting(TSetting::hsSEBMailAddress), text, text, path, FHotelCustomerNumber);
}
