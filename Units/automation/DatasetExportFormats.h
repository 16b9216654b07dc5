#pragma once
// What the dataset exporters (DatasetExporters.h) share: the fields an export writes, the
// walk over a dataset's records that leaves its current record as it was, a field's value
// as the export's formats write it, the log lines and the writing of a file whole.
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/automation/DatasetExporters.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TField;

namespace emsexport {

// How an exporter treats a field's values.
enum class TValueKind { vkText, vkInteger, vkFloat, vkCurrency, vkBoolean, vkDate, vkTime, vkDateTime, vkBinary };
TValueKind KindOf(const TField& AField);
bool IsNumber(TValueKind AKind);

// The texts values are written in: separators and names of the settings, FormatFloat masks
// of integers, floats and currency, FormatDateTime patterns of dates, times and date-times.
struct TValueFormats {
    TFormatSettings Settings;
    QString IntegerFormat, FloatFormat, CurrencyFormat;
    QString DateFormat, TimeFormat, DateTimeFormat;
    QString TrueText = QStringLiteral("true");
    QString FalseText = QStringLiteral("false");
};

// The formats of the HTML, PDF, RTF and XLSX exporters (AXml false) and of the XML exporter:
// the regional settings, "#,###,##0" and "#,###,##0.00" (XML "######0" and "######0.00").
TValueFormats RegionalFormats(bool AXml);
// The formats of the CSV exporter: the settings' separators and date formats, "-" and ":"
// between the parts of dates and times, "######0" for integers, "#,###,##0.00" with a
// thousand separator and "######0.00" without.
TValueFormats CSVFormats(const TEMSExportSettings& ASettings);

// Writes fields' values in an export's formats, their masks and patterns read once for all
// the values of the export.
class TValueWriter {
public:
    explicit TValueWriter(const TValueFormats& AFormats);

    const TValueFormats& Formats() const { return FFormats; }
    // The field's current value as text; empty for a null value and for binary fields.
    QString Text(const TField& AField) const;
    // The same, the field's kind known (KindOf).
    QString Text(const TField& AField, TValueKind AKind) const;
    // The same text appended to AOut.
    void AppendTo(QString& AOut, const TField& AField, TValueKind AKind) const;
    // Whether integers are written as their digits and sign alone.
    bool PlainIntegers() const { return FPlainInteger; }

private:
    TValueFormats FFormats;
    bool FPlainInteger;
    TFloatMask FInteger, FFloat, FCurrency;
    TDateTimeMask FDate, FTime, FDateTime;
};

// The fields of the list in its order (each name trimmed), or all fields when it is empty;
// a name the dataset lacks raises the dataset's error.
std::vector<TField*> ExportedFields(TDataSet& ADataSet, const QStringList& AFieldList);

// Keeps a dataset's current record and disables its controls for a walk over its records;
// both come back when it goes.
class TRecordKeeper {
public:
    explicit TRecordKeeper(TDataSet& ADataSet);
    ~TRecordKeeper();
    TRecordKeeper(const TRecordKeeper&) = delete;
    TRecordKeeper& operator=(const TRecordKeeper&) = delete;

private:
    TDataSet& FDataSet;
    TBookmark FBookmark;
};

// Calls AOnRecord on each record from the first; the current record and the controls come
// back as they were, also after an exception.
void ForEachRecord(TDataSet& ADataSet, const std::function<void()>& AOnRecord);

// A log line to the settings' log, or to the process log.
void LogLine(const TEMSExportSettings& ASettings, const QString& AText);

// The file's contents reach its name only once complete; raises Exception when the file
// cannot be written (its folder missing, say).
void WriteWhole(const QString& AFileName, const QByteArray& AData);
// The exception of a file that cannot be written.
[[noreturn]] void RaiseCannotWrite(const QString& AFileName);

std::unique_ptr<TEMSDatasetExporter> MakeCSVExporter();
std::unique_ptr<TEMSDatasetExporter> MakeHTMLExporter();
std::unique_ptr<TEMSDatasetExporter> MakeXMLExporter();
std::unique_ptr<TEMSDatasetExporter> MakeXLSXExporter();
std::unique_ptr<TEMSDatasetExporter> MakePDFExporter();
std::unique_ptr<TEMSDatasetExporter> MakeRTFExporter();

}   // namespace emsexport
