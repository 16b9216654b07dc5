#include "Units/automation/ReportGeneratorDataExport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ArrangementReportAsEMS.h"
#include "Units/automation/EMSExportDM.h"
#include "Units/automation/JobOutputFile.h"
#include "Units/automation/ReportGeneratorLog.h"
#include "Units/automation/ReportGeneratorOutput.h"
#include "Units/automation/StayDateExports.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/ftp/FTPCL.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/MISTableFX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace ReportGeneratorDataExport {

const QString ErrMail = QStringLiteral("TReportGenerator.DoGenerateReport(1) EMS: Unknown error send email");
const QString ErrUpload = QStringLiteral(" TReportGenerator.DoGenerateReport(2) EMS: Unknown error when upload to ftp");

namespace {

using RAKind = TReportAutomationReportType;
using RAMail = TReportAutomationMailType;
using RAExport = TReportAutomationExportType;
using ReportGeneratorLog::Log;
using ReportGeneratorLog::LogValues;

// The date formats of the kinds.
constexpr const char* DayMonthYear = "dd-mm-yyyy";
constexpr const char* YearMonthDay = "yyyy-mm-dd";
constexpr const char* Compact = "yyyymmdd";
// A local time written with a literal Z, as the partners' imports read it.
constexpr const char* IsoDateTime = "yyyy-mm-dd\"T\"hh:nn:ss\"Z\"";
constexpr const char* DayMonthYearMinutes = "dd-mm-yyyy hh:nn";
constexpr const char* YearMonthDayMinutes = "yyyy-mm-dd hh:nn";

// The separators and the quote of the defaults and of the partners' formats.
constexpr QChar DefaultThousand = QLatin1Char('.');
constexpr QChar DefaultDecimal = QLatin1Char(',');
constexpr QChar PointDecimal = QLatin1Char('.');
constexpr QChar DefaultQuote = QLatin1Char('"');

// The time stamps of the file names.
const QString StampOrderBook = QStringLiteral("yyyymmdd_hhnnss");
const QString StampStock = QStringLiteral("yyyymmdd");
const QString StampDated = QStringLiteral("ddmmyyyy");
const QString PrefixStock = QStringLiteral("LagerReg_");
const QString NameReplacement = QStringLiteral("_");
// The hotel settings of the whole database.
constexpr int AllHotels = 0;

template <typename T>
T& As(TExtQuery& AData)
{
    T* data = dynamic_cast<T*>(&AData);
    if (!data)
        throw EInvalidCast(QStringLiteral("TReportGenerator: the data object does not fit the report kind"));
    return *data;
}

// A selection followed by opening the data class's client dataset.
template <typename T>
std::function<QString(TReportGenerator&, TExtQuery&)> Selected(std::function<void(TReportGenerator&, T&)> ASelect)
{
    return [ASelect](TReportGenerator& AGenerator, TExtQuery& AData) {
        ASelect(AGenerator, As<T>(AData));
        AData.Client()->Open();
        return QString();
    };
}

using G = TReportGenerator;

const TFormatChanges DayFirstPlain{.DateFormat = DayMonthYear, .DateTimeFormat = DayMonthYear, .NoThousandSeparator = true};
const TFormatChanges Partner{.DateFormat = YearMonthDay, .DateTimeFormat = IsoDateTime, .NoThousandSeparator = true,
                             .PointDecimal = true};

const std::vector<TKindExport>& Table()
{
    static const std::vector<TKindExport> table = {
        {RAKind::rartRevenue, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G& g, TMISTableFX& d) { d.SelectRevenue(g.HotelNumberCSV(), g.FromDate(), g.ToDate()); }),
         DayFirstPlain},
        {RAKind::rartSoldRooms, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G& g, TMISTableFX& d) { d.SelectSoldRoom(g.HotelNumberCSV(), g.FromDate(), g.ToDate(), false); }),
         {}},
        {RAKind::rartOrderBookCompany, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G&, TMISTableFX& d) { d.SelectOrderBookCompany(); }), {}},
        {RAKind::rartOrderBookContact, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G&, TMISTableFX& d) { d.SelectOrderBookContact(); }), {}},
        {RAKind::rartStockExport, TDataObject::doTransaction,
         Selected<TTransactionFX>(
             [](G& g, TTransactionFX& d) { d.SelectForStockExport(g.HotelCustomerNumberCSV(), g.FromDate(), g.ToDate()); }),
         {.DateFormat = Compact, .DateTimeFormat = Compact}},
        {RAKind::rartGuestReviewPro, TDataObject::doReservation,
         Selected<TReservationFX>(
             [](G& g, TReservationFX& d) { d.SelectForGuestReviewPro(g.HotelNumberCSV(), g.FromDate(), g.ToDate()); }),
         {.DateFormat = YearMonthDay, .DateTimeFormat = YearMonthDay, .NoQuote = true}},
        {RAKind::rartMISPerDay, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G& g, TMISTableFX& d) { d.SelectMISPerDay(g.HotelCustomerNumberCSV(), g.FromDate(), g.ToDate()); }),
         DayFirstPlain},
        {RAKind::rartHQPlus, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G& g, TMISTableFX& d) { d.SelectSoldRoom(g.HotelNumberCSV(), g.FromDate(), g.ToDate(), true); }),
         {.NoThousandSeparator = true}},
        {RAKind::rartZORPBookings, TDataObject::doReservation,
         [](G& g, TExtQuery& d) {
             TZORP zorp;
             zorp.GetZORPDataSet(&d, g.HotelCustomerNumber(), g.FromDate(), g.ToDate());
             return zorp.FieldsListCSV();
         },
         Partner},
        {RAKind::rartOrderBookSale, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G&, TMISTableFX& d) { d.SelectOrderBookSale(); }), {}},
        // The partner's period starts and ends a day later than the job's.
        {RAKind::rartLoyaltyInsight, TDataObject::doReservation,
         Selected<TReservationFX>([](G& g, TReservationFX& d) {
             d.SelectForLoyaltyInsight(g.HotelNumberCSV(), IncDay(g.FromDate(), 1), IncDay(g.ToDate(), 1));
         }),
         {.DateFormat = DayMonthYear, .DateTimeFormat = DayMonthYearMinutes}},
        {RAKind::rartTavelo, TDataObject::doReservation,
         [](G& g, TExtQuery& d) {
             TTavelo tavelo;
             tavelo.GetTaveloDataSet(&d, g.HotelCustomerNumber(), g.FromDate(), g.ToDate());
             return tavelo.FieldsListCSV();
         },
         Partner},
        {RAKind::rartWareStat, TDataObject::doArrangementLine,
         Selected<TArrangementLineFX>(
             [](G& g, TArrangementLineFX& d) { d.SelectForWareStatReport(g.HotelNumberCSV(), g.FromDate(), g.ToDate()); }),
         {.DateFormat = Compact}},
        {RAKind::rartArrangementList, TDataObject::doArrangementList, nullptr, Partner},
        // Every column of the second procedure.
        {RAKind::rartTavelo2, TDataObject::doReservation,
         [](G& g, TExtQuery& d) {
             TTavelo tavelo;
             tavelo.GetTaveloDataSet2(&d, g.HotelCustomerNumber(), g.FromDate(), g.ToDate());
             return QString();
         },
         Partner},
        {RAKind::rartOTAInsight, TDataObject::doMISTable,
         Selected<TMISTableFX>([](G& g, TMISTableFX& d) {
             d.SelectForOTAInsight(g.HotelNumberCSV(), g.HotelCustomerNumberCSV(), g.FromDate(), g.ToDate());
         }),
         {.DateFormat = YearMonthDay, .DateTimeFormat = YearMonthDayMinutes, .NoThousandSeparator = true, .PointDecimal = true}},
    };
    return table;
}

const TKindExport& KindExportOf(RAKind AKind)
{
    const TKindExport* row = FindKindExport(AKind);
    if (!row)
        throw Exception(QStringLiteral("TReportGenerator: report kind %1 is no data export").arg(int(AKind)));
    return *row;
}

void ApplyFormats(TReportGenerator& AGenerator, const TFormatChanges& AChanges, const QString& AFieldList)
{
    if (AChanges.DateFormat)
        AGenerator.SetDateFormat(QString::fromLatin1(AChanges.DateFormat));
    if (AChanges.DateTimeFormat)
        AGenerator.SetDateTimeFormat(QString::fromLatin1(AChanges.DateTimeFormat));
    if (AChanges.NoThousandSeparator)
        AGenerator.SetThousandSeperator(QChar());
    if (AChanges.PointDecimal)
        AGenerator.SetDecimalSeperator(PointDecimal);
    if (AChanges.NoQuote)
        AGenerator.SetCSVQuote(QChar());
    if (!AFieldList.isEmpty())
        AGenerator.SetFieldListCSV(AFieldList);
}

// A name part that a text of the job or the hotel brings into a file name: no folder of its own.
QString NamePart(const QString& AText)
{
    return QString(AText).replace(QLatin1Char('/'), NameReplacement);
}

// The exporter's own name in the log's "Using tmp ... file for export".
QString LogName(TEMSExportKind AKind)
{
    return AKind == TEMSExportKind::ekCSV ? QStringLiteral("csv") : EMSExportExtension(AKind).mid(1);
}

QStringList FieldNames(const TStringList* AList)
{
    QStringList names;
    if (AList)
        for (int i = 0; i < AList->Count(); ++i)
            names << AList->Strings(i);
    return names;
}

void RemoveFile(const QString& AFileName)
{
    // A file left over is of no consequence to the run's delivery.
    if (!AFileName.isEmpty() && QFileInfo::exists(AFileName))
        QFile::remove(AFileName);
}

// The reservation files of the temporary names of a run, removed however it ends.
class TPlaceholders {
public:
    TPlaceholders() = default;
    TPlaceholders(const TPlaceholders&) = delete;
    TPlaceholders& operator=(const TPlaceholders&) = delete;
    ~TPlaceholders()
    {
        for (const QString& name : Names)
            RemoveFile(name);
    }
    QStringList Names;
};

}   // namespace

const std::vector<TKindExport>& KindExports() { return Table(); }

const TKindExport* FindKindExport(TReportAutomationReportType AKind)
{
    for (const TKindExport& row : Table())
        if (row.Kind == AKind)
            return &row;
    return nullptr;
}

std::unique_ptr<TExtQuery> CreateDataObject(TDataObject AObject)
{
    switch (AObject) {
        case TDataObject::doMISTable: return std::make_unique<TMISTableFX>();
        case TDataObject::doTransaction: return std::make_unique<TTransactionFX>();
        case TDataObject::doReservation: return std::make_unique<TReservationFX>();
        case TDataObject::doArrangementLine: return std::make_unique<TArrangementLineFX>();
        case TDataObject::doArrangementList:
        default: return nullptr;
    }
}

std::unique_ptr<TClientDataSet> CreateArrangementDataSet()
{
    auto data = std::make_unique<TClientDataSet>();
    ReportFieldDefs::AddArrangementFieldDefs(data->FieldDefs());
    data->CreateDataSet();
    return data;
}

void SetFormatDefaults(TReportGenerator& AGenerator)
{
    const TFormatSettings& regional = FormatSettings();
    AGenerator.SetDateFormat(regional.ShortDateFormat);
    AGenerator.SetDateTimeFormat(regional.ShortDateFormat + QLatin1Char(' ') + regional.LongTimeFormat);
    AGenerator.SetThousandSeperator(DefaultThousand);
    AGenerator.SetDecimalSeperator(DefaultDecimal);
    AGenerator.SetCSVQuote(DefaultQuote);
    AGenerator.SetFieldListCSV(QString());
}

void PrepareDigitalExportData(TReportGenerator& AGenerator, TExtQuery& AData)
{
    const TKindExport& row = KindExportOf(AGenerator.BasedOnReport());
    if (!row.Select)
        throw Exception(QStringLiteral("TReportGenerator: report kind %1 has no data class selection").arg(int(row.Kind)));
    SetFormatDefaults(AGenerator);
    const QString fields = row.Select(AGenerator, AData);
    ApplyFormats(AGenerator, row.Formats, fields);
}

void PrepareArrangementListData(TReportGenerator& AGenerator, TClientDataSet& AData)
{
    const TKindExport& row = KindExportOf(RAKind::rartArrangementList);
    SetFormatDefaults(AGenerator);
    TArrangementReportAsEMS list;
    list.SetSubReportType(TSubReportType::artArr_Time);
    list.GetArrangementDataSet(&AData, AGenerator.HotelNumberCSV(), AGenerator.FromDate(), AGenerator.ToDate(),
                               AGenerator.FK_DSLUserIdNumber());
    ApplyFormats(AGenerator, row.Formats, list.FieldsListCSV());
}

bool ExportKindOf(TReportAutomationMailType AMailType, TEMSExportKind& AKind)
{
    switch (AMailType) {
        case RAMail::ramtHTML: AKind = TEMSExportKind::ekHTML; return true;
        case RAMail::ramtPDF: AKind = TEMSExportKind::ekPDF; return true;
        case RAMail::ramtRTF: AKind = TEMSExportKind::ekRTF; return true;
        case RAMail::ramtExcel: AKind = TEMSExportKind::ekXLSX; return true;
        case RAMail::ramtTxt: AKind = TEMSExportKind::ekCSV; return true;
        case RAMail::ramtXML: AKind = TEMSExportKind::ekXML; return true;
        case RAMail::ramtUnknown:
        case RAMail::ramtXLSData:
        default: return false;
    }
}

// ---------------------------------------------------------------------------------------
// File names

QString GetOutputFolder(const TReportGenerator& AGenerator)
{
    if (AGenerator.ExportType() == RAExport::raetFile)
        return JobOutputFile::WithDelimiter(AGenerator.ExportNameFile());
    // The report folder that report mails take when the setting names none, never the root.
    TEmailInfo folder;
    folder.Init(QString(), QString(), THotelSetupTX::Setting(TSetting::hsReportFileLocation, AllHotels).trimmed(), 0);
    return JobOutputFile::WithDelimiter(folder.ReportFilePath);
}

QString GetOutputFileBase(const TReportGenerator& AGenerator, const QString& AExt)
{
    return GetOutputFolder(AGenerator) + NamePart(AGenerator.ReportName()) + AExt;
}

QString GetOrderBookFileBase(const TReportGenerator& AGenerator, const QString& AExt, TDateTime ANow)
{
    QString prefix;
    switch (AGenerator.BasedOnReport()) {
        case RAKind::rartOrderBookCompany: prefix = QStringLiteral("Comp_"); break;
        case RAKind::rartOrderBookContact: prefix = QStringLiteral("Pers_"); break;
        case RAKind::rartOrderBookSale:
        default: prefix = QStringLiteral("Sale_"); break;
    }
    return GetOutputFolder(AGenerator) + prefix + NamePart(THotelSetupTX::Setting(TSetting::hsHotelName2, AllHotels)) +
           QLatin1Char('_') + FormatDateTime(StampOrderBook, ANow) + AExt;
}

QString GetStockExportFileBase(const TReportGenerator& AGenerator, const QString& AExt, TDateTime ANow)
{
    return GetOutputFolder(AGenerator) + PrefixStock + FormatDateTime(StampStock, ANow) + AExt;
}

QString GetDatedFileBase(const TReportGenerator& AGenerator, const QString& AExt, TDateTime ANow)
{
    return GetOutputFolder(AGenerator) + NamePart(AGenerator.ReportName()) + QLatin1Char('_') + FormatDateTime(StampDated, ANow) +
           AExt;
}

TExportFileNames ExportFileNames(const TReportGenerator& AGenerator, TEMSExportKind AKind, TDateTime ANow,
                                 QStringList& APlaceholders)
{
    const QString ext = EMSExportExtension(AKind);
    TExportFileNames names;
    switch (AGenerator.BasedOnReport()) {
        case RAKind::rartOrderBookCompany:
        case RAKind::rartOrderBookContact:
        case RAKind::rartOrderBookSale:
            names.FileName = names.RealFileName = GetOrderBookFileBase(AGenerator, ext, ANow);
            return names;
        case RAKind::rartStockExport:
            names.FileName = names.RealFileName = GetStockExportFileBase(AGenerator, ext, ANow);
            return names;
        case RAKind::rartZORPBookings:
            names.FileName = GetDatedFileBase(AGenerator, ext, ANow);
            return names;
        case RAKind::rartArrangementList:
            names.FileName = GetOutputFileBase(AGenerator, ext);
            return names;
        default: break;
    }
    const bool fileJob = AGenerator.ExportType() == RAExport::raetFile;
    if (!fileJob && AKind != TEMSExportKind::ekCSV) {
        names.FileName = names.RealFileName = GetOutputFileBase(AGenerator, ext);
        return names;
    }
    const QString folder = JobOutputFile::WithDelimiter(AGenerator.ExportNameFile());
    names.RealFileName = folder + TString::StripInvalidComponentNameChars(AGenerator.ReportName(), NameReplacement) + ext;
    if (!fileJob) {
        // A CSV file to mail or upload: a temporary name in the job's export folder.
        names.FileName = JobOutputFile::NameBeside(folder, ext, APlaceholders);
    } else if (JobOutputFile::Taken(names.RealFileName, AGenerator.AllowOverwriteExisting())) {
        names.FileName = JobOutputFile::NameBeside(folder, ext, APlaceholders);
        LogValues(QStringLiteral("Using tmp %1 file for export").arg(LogName(AKind)),
                  QStringLiteral("ARealFileName;AFileName;FAllowOverwriteExisting"),
                  TConstArray{TLogValue(names.RealFileName), TLogValue(names.FileName), TLogValue(AGenerator.AllowOverwriteExisting())});
    } else {
        names.FileName = names.RealFileName;
    }
    return names;
}

// ---------------------------------------------------------------------------------------
// Export and delivery

void ExportDataSet(TReportGenerator& AGenerator, TDataSet& AData, QStringList& APlaceholders)
{
    TEMSExportKind kind = TEMSExportKind::ekCSV;
    if (!ExportKindOf(AGenerator.MailType(), kind))
        return;
    const TExportFileNames names = ExportFileNames(AGenerator, kind, Now(), APlaceholders);
    AGenerator.SetFileName(names.FileName);
    AGenerator.SetRealFileName(names.RealFileName);
    const RAExport exportType = AGenerator.ExportType();
    // A file to mail or upload needs its folder; a file job's folder is the user's to make.
    if (exportType == RAExport::raetMail || exportType == RAExport::raetFTP)
        QDir().mkpath(QFileInfo(names.FileName).path());   // a folder that cannot be made fails the export

    TdmEMSExport* module = TdmEMSExport::Shared();
    if (!module)
        throw Exception(QStringLiteral("TReportGenerator: the export module is not made"));
    TEMSExportSettings settings;
    settings.FileName = names.FileName;
    settings.FieldList = FieldNames(AGenerator.FieldList());
    // The CSV formats of the kind; the other exporters take the regional settings.
    settings.DecimalSeparator = QString(AGenerator.DecimalSeperator());
    settings.ThousandSeparator = AGenerator.ThousandSeperator().isNull() ? QString() : QString(AGenerator.ThousandSeperator());
    settings.DateFormat = AGenerator.DateFormat();
    settings.DateTimeFormat = AGenerator.DateTimeFormat();
    settings.Quote = AGenerator.CSVQuote();
    settings.Log = [](const QString& AText) { Log(AText); };
    module->Export(kind, AData, settings);
}

void DeliverExport(TReportGenerator& AGenerator)
{
    const QString fileName = AGenerator.FileName();
    switch (AGenerator.ExportType()) {
        case RAExport::raetMail:
            if (TReportGeneratorOutput::SendTheMail(AGenerator, fileName))
                RemoveFile(fileName);
            else
                AGenerator.SetErrMsg(ErrMail);
            break;
        case RAExport::raetFTP: {
            Log(QStringLiteral("DoGenerateReport EMS: Upload report to FTP start"));
            AGenerator.SetErrMsg(QString());
            // An empty remote name keeps the local one.
            const QString remote = AGenerator.RealFileName().isEmpty() ? QString() : QFileInfo(AGenerator.RealFileName()).fileName();
            QString error;
            if (TFTPCL::UploadFile(fileName, AGenerator.RemoteDir(), AGenerator.Host(), AGenerator.UserName(), AGenerator.Password(),
                                   remote, AGenerator.Port(), AGenerator.PassiveMode(), AGenerator.SSLMode(), AGenerator.TLSMode(),
                                   error)) {
                AGenerator.SetErrMsg(error);
                RemoveFile(fileName);
            } else {
                AGenerator.SetErrMsg(error + ErrUpload);
            }
            Log(QStringLiteral("DoGenerateReport EMS: Upload report to FTP done."));
            break;
        }
        case RAExport::raetFile:
        case RAExport::raetPrint:
        case RAExport::raetUnknown:
        default: break;   // the file stays where it was written
    }
}

void DigitalExport(TReportGenerator& AGenerator)
{
    TPlaceholders placeholders;
    const TKindExport& row = KindExportOf(AGenerator.BasedOnReport());
    if (row.DataObject == TDataObject::doArrangementList) {
        const std::unique_ptr<TClientDataSet> data = CreateArrangementDataSet();
        PrepareArrangementListData(AGenerator, *data);
        ExportDataSet(AGenerator, *data, placeholders.Names);
    } else {
        const std::unique_ptr<TExtQuery> data = CreateDataObject(row.DataObject);
        PrepareDigitalExportData(AGenerator, *data);
        ExportDataSet(AGenerator, *data->Client(), placeholders.Names);
    }
    DeliverExport(AGenerator);
}

// ---------------------------------------------------------------------------------------

void TUnitController::Initialization()
{
    TReportGenerator::TSteps steps = TReportGenerator::Steps();
    steps.DigitalExport = &DigitalExport;
    TReportGenerator::SetSteps(std::move(steps));
}

void TUnitController::Finalization()
{
    TReportGenerator::TSteps steps = TReportGenerator::Steps();
    steps.DigitalExport = nullptr;
    TReportGenerator::SetSteps(std::move(steps));
}

}   // namespace ReportGeneratorDataExport
