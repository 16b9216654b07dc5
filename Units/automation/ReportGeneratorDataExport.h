#pragma once
// The data-export branch of the report generator: for the sixteen data-export kinds a run
// selects the rows of the job's hotels and period into the kind's data object, writes them
// with the export module's exporter of the job's file type (CSV, HTML, PDF, RTF, XLSX, XML)
// in the kind's formats, and mails, uploads or leaves the file. Installed into
// TReportGenerator at start-up by the unit controller.
//
// File names: a file job writes into its folder under the job's name, or under a name of its
// own beside a file it may not replace; the order-book, stock, ZORP and arrangement-list
// kinds write into the output folder under names of their own rules; every other delivery
// of a CSV file writes a temporary name into the job's export folder. Temporary names are
// drawn in the user's private temporary folder, so that nobody can plant one, and drawn
// again while the target folder holds the name. A mailed or uploaded file is deleted once
// delivered; one that could not be delivered stays.
#include "Platform/rtl/DateTime.h"
#include "Units/automation/DatasetExporters.h"
#include "Units/automation/ReportGenerator.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TDataSet;
class TExtQuery;

namespace ReportGeneratorDataExport {

// The error texts of the delivery.
extern const QString ErrMail;     // "TReportGenerator.DoGenerateReport(1) EMS: Unknown error send email"
extern const QString ErrUpload;   // " TReportGenerator.DoGenerateReport(2) EMS: Unknown error when upload to ftp"

// The data class that holds a kind's rows; the arrangement list has a plain dataset of the
// arrangement-line columns.
enum class TDataObject { doMISTable, doTransaction, doReservation, doArrangementLine, doArrangementList };

// What a kind changes in the formats of the CSV export; the defaults stay otherwise.
struct TFormatChanges {
    const char* DateFormat = nullptr;       // a FormatDateTime pattern; null: the default
    const char* DateTimeFormat = nullptr;
    bool NoThousandSeparator = false;
    bool PointDecimal = false;              // "." in place of ","
    bool NoQuote = false;
};

// One kind's data: its data object, its selection and its formats.
struct TKindExport {
    TReportAutomationReportType Kind;
    TDataObject DataObject;
    // Fills and opens the data object for the run's hotels and period; the field list of the
    // partner class that filled it (comma text), empty for all fields. Empty for the
    // arrangement list, which PrepareArrangementListData fills.
    std::function<QString(TReportGenerator& AGenerator, TExtQuery& AData)> Select;
    TFormatChanges Formats;
};

// The sixteen kinds.
const std::vector<TKindExport>& KindExports();
// Null for a kind that is no data export.
const TKindExport* FindKindExport(TReportAutomationReportType AKind);

// The data object of a kind; null for the arrangement list.
std::unique_ptr<TExtQuery> CreateDataObject(TDataObject AObject);
// The empty dataset of the arrangement list's columns.
std::unique_ptr<TClientDataSet> CreateArrangementDataSet();

// The formats of a CSV export before a kind changes them: the regional short date format,
// it with the long time format, "." thousands, "," decimals, the double quote, all fields.
void SetFormatDefaults(TReportGenerator& AGenerator);
// The defaults, the kind's selection into AData and its format changes (every kind but the
// arrangement list).
void PrepareDigitalExportData(TReportGenerator& AGenerator, TExtQuery& AData);
// The same for the arrangement list into its dataset.
void PrepareArrangementListData(TReportGenerator& AGenerator, TClientDataSet& AData);

// The exporter of a job's file type; false for ramtUnknown and ramtXLSData, which export
// nothing.
bool ExportKindOf(TReportAutomationMailType AMailType, TEMSExportKind& AKind);

// --- file names; AExt with its point, ANow the moment of the run.
// The job's file folder for a file job, else the hotel's report-file folder; with "/".
QString GetOutputFolder(const TReportGenerator& AGenerator);
QString GetOutputFileBase(const TReportGenerator& AGenerator, const QString& AExt);
// "Comp_", "Pers_" or "Sale_", the hotel's second name, "_" and ANow as "yyyymmdd_hhnnss".
QString GetOrderBookFileBase(const TReportGenerator& AGenerator, const QString& AExt, TDateTime ANow);
// "LagerReg_" and ANow as "yyyymmdd".
QString GetStockExportFileBase(const TReportGenerator& AGenerator, const QString& AExt, TDateTime ANow);
// The job's name, "_" and ANow as "ddmmyyyy".
QString GetDatedFileBase(const TReportGenerator& AGenerator, const QString& AExt, TDateTime ANow);

struct TExportFileNames {
    QString FileName;       // the file the exporter writes
    QString RealFileName;   // the name it is delivered under; empty for ZORP and the arrangement list
};
// The names of the run's file for the exporter AKind; the reservation file of each temporary
// name drawn is added to APlaceholders.
TExportFileNames ExportFileNames(const TReportGenerator& AGenerator, TEMSExportKind AKind, TDateTime ANow,
                                 QStringList& APlaceholders);

// Names the file (FileName, RealFileName) and writes AData with the exporter of the job's
// file type; nothing for the two types without one.
void ExportDataSet(TReportGenerator& AGenerator, TDataSet& AData, QStringList& APlaceholders);
// The written file mailed or uploaded, then deleted; a file job's stays.
void DeliverExport(TReportGenerator& AGenerator);
// The whole branch: data object, preparation, export, delivery; the data object and the
// temporary names' reservation files go however it ends.
void DigitalExport(TReportGenerator& AGenerator);

class TUnitController {
public:
    // Installs the data-export step into the report generator, keeping the other steps.
    static void Initialization();
    static void Finalization();
};

}   // namespace ReportGeneratorDataExport
