#include "Units/reports/GuestDataExport.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/Cp1252.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QDate>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString MoneyFormat = QStringLiteral("0.00");
const QString DayFormat = QStringLiteral("dd.mm.yyyy");
const QString TimeFormat = QStringLiteral("hh:nn");
const QString IsoDayFormat = QStringLiteral("yyyy-mm-dd");
const QString IsoDayTimeFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
const QString LineEnd = QStringLiteral("\r\n");
const QString TempSuffix = QStringLiteral(".txt");
// The travel-data file's recipient books stays in Copenhagen: its arrival and departure city.
const QStringList Destination{QStringLiteral("COPENHAGEN"), QStringLiteral("CPH"), QStringLiteral("DENMARK"), QStringLiteral("DK")};
// The cancellation fee's procedure: of the row alone, at the first department, by no user.
constexpr int FeeDepartment = 1;
constexpr int FeeUser = -1;
constexpr int FeeCountry = -1;

const char* const TravelDataColumns[TGuestDataExport::TravelDataColumnCount] = {
    "COMPANYSALESCHANNEL", "COMPANYSALESPERSONINITIALS", "COMPANYSALESPERSONNAME", "COMPANYSALESPERSONPHONENUMBER",
    "COMPANYSALESPERSONEMAIL", "CUSTOMERTITLE", "CUSTOMERFIRSTNAME", "CUSTOMERLASTNAME", "CUSTOMERMIDDLENAME",
    "CUSTOMERGENDER", "CUSTOMERDATEOFBIRTH", "CUSTOMERSEGMENT", "CUSTOMEREMAIL", "CUSTOMERCELLPHONE", "CUSTOMERCOMPANY",
    "CUSTOMERZIPCODE", "CUSTOMERCITYNAME", "CUSTOMERCOUNTRY", "CUSTOMERCOUNTRYNAME", "DESTINATIONARRIVALCITYNAME",
    "DESTINATIONARRIVALCITYCODE", "DESTINATIONARRIVALCOUNTRYNAME", "DESTINATIONARRIVALCOUNTRYCODE", "DESTINATIONARRIVALDATE",
    "DESTINATIONHOTELROOMTYPE", "DESTINATIONDEPARTURECITYNAME", "DESTINATIONDEPARTURECITYCODE", "DESTINATIONDEPARTURECOUNTRYNAME",
    "DESTINATIONDEPARTURECOUNTRYCODE", "DESTINATIONDEPARTUREDATE", "SOURCE", "BOOKINGDATE", "CURRENCYCODE",
    "PAYMENTBOOKINGAMOUNT", "PAYMENTINVOICEAMOUNT", "PAYMENTBOOKINGBALANCE", "PAYMENTDEPOSITAMOUNT", "PAYMENTDEPOSITDATE",
    "PAYMENTRESTAMOUNT", "PAYMENTRESTDATE", "STORETYPE", "BOOKINGSEGMENT",
    "TRAVELLER1TYPE", "TRAVELLER1FIRSTNAME", "TRAVELLER1LASTNAME", "TRAVELLER1GENDER", "TRAVELLER1DATEOFBIRTH",
    "TRAVELLER2TYPE", "TRAVELLER2FIRSTNAME", "TRAVELLER2LASTNAME", "TRAVELLER2GENDER", "TRAVELLER2DATEOFBIRTH",
    "TRAVELLER3TYPE", "TRAVELLER3FIRSTNAME", "TRAVELLER3LASTNAME", "TRAVELLER3GENDER", "TRAVELLER3DATEOFBIRTH",
    "TRAVELLER4TYPE", "TRAVELLER4FIRSTNAME", "TRAVELLER4LASTNAME", "TRAVELLER4GENDER", "TRAVELLER4DATEOFBIRTH",
    "PRODUCTHTL", "PRODUCTINS", "PRODUCTTRS", "PRODUCTOTH"};

// Travellers of a room line that are written: the fourth group stays empty.
constexpr int FilledTravellers = 3;

TGuestDataExport::TSaveDialog& SaveDialog()
{
    static TGuestDataExport::TSaveDialog dialog;
    return dialog;
}

TGuestDataExport::TFileOpener& FileOpener()
{
    static TGuestDataExport::TFileOpener opener;
    return opener;
}

void OpenFile(const QString& AFileName)
{
    if (FileOpener())
        FileOpener()(AFileName);
    else
        TSystemCL::QXExecuteFile(AFileName, {}, {}, 0, 0, false);
}

// A value inside one record: each line break becomes a blank, and so does ASeparator (none
// for the quoted file, whose values are otherwise written as they are).
QString OneLineValue(QString AValue, QChar ASeparator = QChar())
{
    for (QChar& ch : AValue)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || (!ASeparator.isNull() && ch == ASeparator))
            ch = QLatin1Char(' ');
    return AValue;
}

QString JoinRecord(const QStringList& AValues, QChar ASeparator)
{
    QStringList values;
    values.reserve(AValues.size());
    for (const QString& value : AValues)
        values << OneLineValue(value, ASeparator);
    return values.join(ASeparator);
}

QString Money(Currency AValue)
{
    return FormatCurr(MoneyFormat, AValue);
}

// The eight forms of a date and time in the 74-column file: day, time, hour interval
// ("14:00-14:59"), weekday, ISO week, day, month and year.
QStringList DateForms(TDateTime AValue)
{
    const QString hour = FormatDateTime(QStringLiteral("hh"), AValue);
    return {FormatDateTime(DayFormat, AValue),
            FormatDateTime(TimeFormat, AValue),
            hour + QStringLiteral(":00-") + hour + QStringLiteral(":59"),
            FormatDateTime(QStringLiteral("dddd"), AValue),
            QString::number(WeekOfTheYear(AValue)),
            FormatDateTime(QStringLiteral("d"), AValue),
            FormatDateTime(QStringLiteral("m"), AValue),
            FormatDateTime(QStringLiteral("yyyy"), AValue)};
}

// A connection state taken for one call and given back without commit, also when the call
// fails: the fee procedure may post, and a report must change nothing.
class TUncommittedState {
public:
    explicit TUncommittedState(const QString& AName) : FState(TXState::Get(AName, nullptr, true)) {}
    ~TUncommittedState() { TXState::Drop(FState, false); }
    TUncommittedState(const TUncommittedState&) = delete;
    TUncommittedState& operator=(const TUncommittedState&) = delete;
    TDbState* Get() const { return FState; }

private:
    TDbState* FState;
};

}   // namespace

TGuestDataExport::TSettings TGuestDataExport::TSettings::Read()
{
    TLoginSMX& login = GetLoginSMX();
    const int hotel = login.SignedIn() ? login.HotelCustomerNumber() : 0;
    TSettings s;
    s.AutoStayRegistration = THotelSetupTX::SettingBool(TSetting::hsEnableTessoraAutoStayReg, hotel);
    s.GuestData = THotelSetupTX::SettingBool(TSetting::hsEnableHalbrennExport, hotel);
    s.TravelData = THotelSetupTX::SettingBool(TSetting::hsEnableMirozanExport, hotel);
    s.ExcludePersonalData = THotelSetupTX::SettingBool(TSetting::hsExportExcludeGDPRFields, hotel);
    s.Folder = THotelSetupTX::Setting(TSetting::hsExportFileLocation, hotel);
    return s;
}

void TGuestDataExport::SetSaveDialog(TSaveDialog ADialog)
{
    SaveDialog() = std::move(ADialog);
}

void TGuestDataExport::SetFileOpener(TFileOpener AOpener)
{
    FileOpener() = std::move(AOpener);
}

TGuestDataExport::TGuestDataExport(TMemQueryTable& AList, bool AShowPrices, const TSettings& ASettings, const QString& AHotelName,
                                   TPrecedence APrecedence)
    : FList(AList), FShowPrices(AShowPrices), FSettings(ASettings), FHotelName(AHotelName), FPrecedence(APrecedence)
{
}

QString TGuestDataExport::GetGuestDataHeader() const
{
    QStringList titles;
    for (const QString& title : TADIListsStandardMDIForm_W10::ExportColumns(FSettings.ExcludePersonalData))
        titles << QLatin1Char('"') + title + QLatin1Char('"');
    return titles.join(QLatin1Char(','));
}

QString TGuestDataExport::GetTravelDataHeader() const
{
    QStringList names;
    for (const char* name : TravelDataColumns)
        names << QLatin1String(name);
    return names.join(QLatin1Char('|'));
}

QString TGuestDataExport::GetGuestDataLine() const
{
    if (FSettings.AutoStayRegistration)
        return SemicolonLine();
    const QStringList values = GuestDataValues();
    QStringList quoted;
    for (int i = 0; i < values.size(); ++i)
        if (!(FSettings.ExcludePersonalData && TADIListsStandardMDIForm_W10::ExportColumnIsPersonal(i)))
            quoted << QLatin1Char('"') + OneLineValue(values.at(i)) + QLatin1Char('"');
    return quoted.join(QLatin1Char(','));
}

QString TGuestDataExport::SemicolonLine() const
{
    const auto s = [this](const char* AName) { return FList.FieldByName(QLatin1String(AName))->AsString(); };
    bool isNumber = false;
    const QString agentDebtor = s("AgentDebtorNumber");
    const bool agentKnown = agentDebtor.trimmed().toInt(&isNumber) >= 1 && isNumber;
    return JoinRecord({s("MemberCardNumber"),
                       s("GuestFirstName"),
                       s("GuestLastName"),
                       FormatDateTime(DayFormat, FList.FieldByName(QStringLiteral("ArrivalDateTime"))->AsDateTime()),
                       FormatDateTime(DayFormat, FList.FieldByName(QStringLiteral("DepartureDateTime"))->AsDateTime()),
                       s("Price"),
                       s("TotalPriceInclExtras"),
                       s("MethodOfPaymentText"),
                       s("Product"),
                       s("ISO2"),
                       s("MarketSegment"),
                       agentKnown ? agentDebtor : QString(),
                       s("AgentMemberCardNumber"),
                       s("HotelNumber"),
                       s("ProductSubTypeText")},
                      QLatin1Char(';'));
}

QStringList TGuestDataExport::GuestDataValues() const
{
    const auto s = [this](const char* AName) { return FList.FieldByName(QLatin1String(AName))->AsString(); };
    const auto money = [this](const char* AName) { return FList.FieldByName(QLatin1String(AName))->AsCurrency(); };
    const auto when = [this](const char* AName) { return FList.FieldByName(QLatin1String(AName))->AsDateTime(); };
    const TDateTime arrival = when("ArrivalDateTime");
    const TDateTime departure = when("DepartureDateTime");
    const Currency percent = money("CancellationPercent");
    QStringList v{s("HotelName"),    s("GuestCustomerNumber"), s("GuestTitle"),  s("GuestFirstName"), s("GuestLastName"),
                  s("GuestAddress"), s("GuestZip"),            s("GuestCity"),   s("CountryName"),    QString(),
                  s("GuestPhone"),   s("GuestCell"),           s("GuestEmail"),  s("MarketSegment"),  s("ReferenceNumber"),
                  s("RoomType"),     s("RoomNumber"),          QString(),        s("Product")};
    v << DateForms(when("ReservationCreateDate")) << DateForms(arrival) << DateForms(departure);
    v << QString::number(DaysBetween(DateTimeFromQDate(QDateFromDateTime(arrival)), DateTimeFromQDate(QDateFromDateTime(departure))));
    v << s("Adults") << s("Children1") << s("Children2") << s("AltResNo") << s("SalesPersonUserIdCode") << s("GuestType");
    v << (FList.FieldByName(QStringLiteral("GuestNumber"))->AsInteger() < 1 ? tr("No") : tr("Yes"));
    v << (percent <= Currency() ? tr("No") : tr("Yes"));
    v << Money(percent) + QLatin1Char('%');
    v << Money(CancellationFee());
    v << Money(money("TotalPriceInclExtras")) << Money(money("TotalPrice")) << Money(money("GuestRoomDiscountValue"));
    v << Money(money("TotalPriceInclExtras") - money("TotalPrice")) << QString();
    v << s("Agency") << s("AgencyCustomerNumber") << s("Agent") << s("AgentCustomerNumber") << s("RealCompany")
      << s("CompanyCustomerNumber") << s("GuestFlagA") << s("GuestFlagB") << s("GuestFlagC") << s("GuestFlagD")
      << s("InvoiceBillNumber") << s("CompanyAttentionName") << s("RoomTypeBooked") << s("BookingStatus") << s("CampaignCodeId");
    return v;
}

Currency TGuestDataExport::CancellationFee() const
{
    const TUncommittedState state(FeeStateName);
    return TTransactionFX::ChargeAndCalcCancellationFee(state.Get(), FList.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(),
                                                        false, false, false, 0, false, FeeCountry, FeeUser, FeeDepartment,
                                                        FList.FieldByName(QStringLiteral("GuestNumber"))->AsInteger());
}

Currency TGuestDataExport::PaymentTotal() const
{
    TTransactionFX postings(nullptr, TXState::GetDefaultState());
    postings.SelectFolioByReferenceNumber(FList.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(), 0,
                                          TPaymentType::ptNotDefined, TYesNo::ynYes, TYesNo::ynUndefined);
    postings.Open();
    // The lines' totals count payments down.
    return -postings.Total({TWareGroupType::wgtpayment}, false, false);
}

QStringList TGuestDataExport::Travellers() const
{
    TReservationFX guests(nullptr, TXState::GetDefaultState());
    guests.SelectForLineNumber(FList.FieldByName(QStringLiteral("LineNumber"))->AsInteger());
    guests.Open();
    QStringList groups;
    int filled = 0;
    for (guests.First(); !guests.Eof() && filled < FilledTravellers; guests.Next(), ++filled)
        groups << QString() << guests.FieldByName(QStringLiteral("FirstName"))->AsString()
               << guests.FieldByName(QStringLiteral("LastName"))->AsString() << QString() << QString();
    while (groups.size() < TravellerGroups * TravellerColumns)
        groups << QString();
    return groups;
}

QString TGuestDataExport::GetTravelDataLine() const
{
    Currency payments;
    if (FShowPrices) {
        payments = PaymentTotal();
        if (payments <= Currency())
            return {};
    }
    const auto s = [this](const char* AName) { return FList.FieldByName(QLatin1String(AName))->AsString(); };
    const auto when = [this](const char* AName) { return FList.FieldByName(QLatin1String(AName))->AsDateTime(); };
    QStringList v{s("PurposeText"), QString(),           s("Agent"),    s("AgentPhone"), QString(),
                  s("GuestTitle"),  s("GuestFirstName"), s("GuestLastName"), QString(), QString(),
                  QString(),        s("GuestType"),      s("GuestEmail"), s("GuestPhone"), QString(),
                  s("GuestZip"),    s("GuestCity"),      s("ISO2"),     s("CountryName")};
    v << Destination << FormatDateTime(IsoDayTimeFormat, when("ArrivalDateTime")) << s("RoomTypeText");
    v << Destination << FormatDateTime(IsoDayTimeFormat, when("DepartureDateTime"));
    v << s("ReferenceNumber") << FormatDateTime(IsoDayFormat, when("ReservationCreateDate")) << s("CurrencyCode");
    v << Money(FList.FieldByName(QStringLiteral("TotalPriceInclExtras"))->AsCurrency()) << Money(payments);
    v << QString() << QString() << QString() << QString() << QString();
    v << s("PointOfSale") << s("MarketSegment");
    v << Travellers();
    v << QStringLiteral("Y") << QString() << QString() << QString();
    return JoinRecord(v, QLatin1Char('|'));
}

QString TGuestDataExport::Header() const
{
    if (FSettings.TravelData && (FPrecedence == TPrecedence::Departure || !FSettings.GuestData))
        return GetTravelDataHeader();
    return FSettings.GuestData ? GetGuestDataHeader() : QString();
}

QStringList TGuestDataExport::Lines() const
{
    QStringList lines;
    if (const QString header = Header(); !header.isEmpty())
        lines << header;
    for (FList.First(); !FList.Eof(); FList.Next()) {
        if (FList.FieldByName(QStringLiteral("MemberCardNumber"))->AsString().isEmpty() && !FSettings.GuestData
            && !FSettings.TravelData)
            continue;
        if (FSettings.TravelData) {
            const QString line = GetTravelDataLine();
            if (!line.isEmpty())
                lines << line;
        } else {
            lines << GetGuestDataLine();
        }
    }
    return lines;
}

TGuestDataExport::TSaveRequest TGuestDataExport::SaveRequest() const
{
    TSaveRequest request;
    request.Folder = FSettings.Folder;
    if (FSettings.TravelData) {
        request.DefaultSuffix = QStringLiteral("csv");
        request.Filter = tr("CSV files (*.csv)");
        request.FileName = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') + FHotelName
                           + QStringLiteral(".csv");
    } else {
        request.DefaultSuffix = QStringLiteral("txt");
        request.Filter = tr("Text files (*.txt)");
    }
    return request;
}

void TGuestDataExport::SaveLines(const QStringList& ALines, const QString& AFileName)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(tr("Cannot write %1: %2").arg(AFileName, file.errorString()));
    for (const QString& line : ALines)
        file.write(Cp1252::Encode(line + LineEnd));
    if (!file.commit())
        throw Exception(tr("Cannot write %1: %2").arg(AFileName, file.errorString()));
}

QString TGuestDataExport::Execute(QWidget* AParent) const
{
    const QStringList lines = Lines();
    const TSaveRequest request = SaveRequest();
    QString fileName = SaveDialog() ? SaveDialog()(AParent, request) : ReportFormParts::AskForSaveFile(AParent, request);
    if (fileName.isEmpty())
        return {};
    if (QFileInfo::exists(fileName)) {
        try {
            SaveLines(lines, fileName);
        } catch (const Exception&) {
            // The file is held by another program (often the recipient's): the lines are not
            // lost but written to a file of their own.
            fileName = TFileCL::GetTmpFileName(TempSuffix, {});
            SaveLines(lines, fileName);
        }
    } else {
        SaveLines(lines, fileName);
    }
    OpenFile(fileName);
    return fileName;
}
