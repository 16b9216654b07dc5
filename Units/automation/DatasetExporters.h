#pragma once
// The dataset exporters of report automation's data exports: each writes the rows of a
// dataset into one file of its kind (CSV, HTML, PDF, RTF, XLSX, XML), one line or row per
// record and one column per exported field, for partners' imports and for analysis. The
// export data module (EMSExportDM.h) holds one of each; the generator sets all the settings
// an export relies on before each call, since the exporters are shared by the process.
// The files' shapes: CSV a line of the fields' captions, then a line per record, fields
// separated by ";" and lines by CR LF, UTF-8; HTML one page of one table (a caption row, a
// row per record) with the five navigation links; XML version 1.0 without a schema, an
// "Export" element holding "Fields" (a "FieldDef" per field, its Name) and "Rows" (a "Row"
// per record of a "Field" per field, its Name and its value as text); XLSX the sheet
// "sheet1", a caption row and a row per record, values typed; PDF and RTF a table layout
// (DatasetTableLayout.h).
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;

enum class TEMSExportKind { ekHTML, ekPDF, ekRTF, ekXLSX, ekCSV, ekXML };

// The file extension of a kind, with its dot: ".html", ".pdf", ".rtf", ".xlsx", ".csv", ".xml".
QString EMSExportExtension(TEMSExportKind AKind);

struct TEMSExportSettings {
    // The file written; its folder must exist (a missing one raises an exception).
    QString FileName;
    // The fields exported, in this order; empty: every field of the dataset in its order.
    QStringList FieldList;

    // The formats of the CSV exporter (the other exporters take the regional settings).
    // DecimalSeparator: one character. ThousandSeparator: empty for none (numbers then
    // print as "######0.00"). Quote: put around every text value (and the captions), a
    // quote inside doubled; a null character for none, when only a value that holds the
    // field separator, a line break or a double quote is put in double quotes, so that
    // every line still reads back into its fields.
    QString DecimalSeparator = QStringLiteral(",");
    QString ThousandSeparator = QStringLiteral(".");
    QString DateFormat;       // a FormatDateTime pattern; empty: the regional short date format
    QString DateTimeFormat;   // empty: the regional short date format, a blank and the long time format
    QChar Quote = QLatin1Char('"');

    // Where the exporter's log lines go; empty: the process log.
    std::function<void(const QString&)> Log;
};

// One exporter. Export writes the file whole or not at all and raises an exception (the
// rtl's Exception) when it cannot; the dataset's current record is kept.
class TEMSDatasetExporter {
public:
    virtual ~TEMSDatasetExporter() = default;
    virtual TEMSExportKind Kind() const = 0;
    virtual void Export(TDataSet& ADataSet, const TEMSExportSettings& ASettings) = 0;
};
