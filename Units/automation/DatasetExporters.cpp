#include "Units/automation/DatasetExporters.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/DataExport.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/DatasetExportFormats.h"
#include "Units/foundation/ProcessLog.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

QString EMSExportExtension(TEMSExportKind AKind)
{
    switch (AKind) {
    case TEMSExportKind::ekHTML: return QStringLiteral(".html");
    case TEMSExportKind::ekPDF: return QStringLiteral(".pdf");
    case TEMSExportKind::ekRTF: return QStringLiteral(".rtf");
    case TEMSExportKind::ekXLSX: return QStringLiteral(".xlsx");
    case TEMSExportKind::ekCSV: return QStringLiteral(".csv");
    case TEMSExportKind::ekXML: return QStringLiteral(".xml");
    }
    return {};
}

namespace emsexport {

namespace {

const QString LogCompleted = QStringLiteral("Export completed");
const QString LogCSVFile = QStringLiteral("txt File export ");
const QString LogDateFormat = QStringLiteral("DateFormat: ");
const QString LogDateTimeFormat = QStringLiteral("DateTimeFormat: ");
const QString LogHTMLFile = QStringLiteral("HTML File export ");
const QString LogXMLFile = QStringLiteral("xml File export ");

// The masks of the exporters' numbers.
const QString GroupedInteger = QStringLiteral("#,###,##0");
const QString GroupedFloat = QStringLiteral("#,###,##0.00");
const QString PlainInteger = QStringLiteral("######0");
const QString PlainFloat = QStringLiteral("######0.00");

// The CSV exporter's separators.
constexpr QChar CSVDateSeparator = QLatin1Char('-');
constexpr QChar CSVTimeSeparator = QLatin1Char(':');
const QString CSVFieldSeparator = QStringLiteral(";");
// The quote of a value that must be quoted when the export sets none.
constexpr QChar CSVDefaultQuote = QLatin1Char('"');
const QString CSVLineEnd = QStringLiteral("\r\n");

// The XML document's version and elements.
const QString XMLVersion = QStringLiteral("1.0");
const QString XMLRoot = QStringLiteral("Export");
const QString XMLFields = QStringLiteral("Fields");
const QString XMLFieldDef = QStringLiteral("FieldDef");
const QString XMLRows = QStringLiteral("Rows");
const QString XMLRow = QStringLiteral("Row");
const QString XMLField = QStringLiteral("Field");
const QString XMLName = QStringLiteral("Name");

// The HTML page's design: header and footer, and the navigation's link titles.
const QString HTMLHeader = QStringLiteral("<br>");
const QString HTMLFooter = QStringLiteral("<br>");
const QStringList HTMLNavigation = {QStringLiteral("Index"), QStringLiteral("First"), QStringLiteral("Prior"),
                                    QStringLiteral("Next"), QStringLiteral("Last")};
// The gray style: a light gray page, a dark gray caption row, rows in two grays.
const QString HTMLGrayStyle = QStringLiteral(
    "body { background-color: #E0E0E0; color: #000000; font-family: Arial, sans-serif; font-size: 10pt; }\n"
    "table { border-collapse: collapse; background-color: #FFFFFF; }\n"
    "th { background-color: #808080; color: #FFFFFF; font-weight: bold; text-align: left; padding: 2px 6px; "
    "border: 1px solid #606060; }\n"
    "td { padding: 2px 6px; border: 1px solid #A0A0A0; vertical-align: top; }\n"
    "tr.odd td { background-color: #F0F0F0; }\n"
    "tr.even td { background-color: #D8D8D8; }\n"
    "td.number { text-align: right; }\n"
    "p.navigation a { color: #404040; margin-right: 8px; }\n");

QStringList Captions(const std::vector<TField*>& AFields)
{
    QStringList captions;
    for (const TField* f : AFields)
        captions << f->DisplayLabel();
    return captions;
}

// ---- CSV ----

// How a CSV value went into the line: as written, already in its quotes, or as digits and
// a sign alone, which never need them.
enum class TWritten { wPlain, wQuoted, wDigits };

class TCSVExporter : public TEMSDatasetExporter {
public:
    TEMSExportKind Kind() const override { return TEMSExportKind::ekCSV; }
    void Export(TDataSet& ADataSet, const TEMSExportSettings& ASettings) override
    {
        const TValueWriter writer(CSVFormats(ASettings));
        LogLine(ASettings, LogCSVFile + ASettings.FileName);
        LogLine(ASettings, LogDateFormat + writer.Formats().DateFormat);
        LogLine(ASettings, LogDateTimeFormat + writer.Formats().DateTimeFormat);
        const std::vector<TField*> fields = ExportedFields(ADataSet, ASettings.FieldList);
        std::vector<TValueKind> kinds;
        for (const TField* f : fields)
            kinds.push_back(KindOf(*f));
        const bool quoteTexts = !ASettings.Quote.isNull();
        const QChar quote = quoteTexts ? ASettings.Quote : CSVDefaultQuote;
        // Each line appended to the file's text as it is made, each value written straight
        // into it: a line list per record, or a string per value, would cost more than its
        // values. A text goes in the export's quote as it is written; any other value is
        // quoted afterwards only when it would break its line into other fields.
        QString out;
        const auto appendLine = [&](const auto& AAppendValue) {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i > 0)
                    out += CSVFieldSeparator;
                const qsizetype start = out.size();
                const TWritten written = AAppendValue(i);
                if (written != TWritten::wPlain)
                    continue;
                if (ppDelimitedFieldNeedsQuotes(QStringView(out).mid(start), CSVFieldSeparator, quote)) {
                    const QString value = out.mid(start);
                    out.truncate(start);
                    ppAppendQuoted(out, value, quote);
                }
            }
            out += CSVLineEnd;
        };
        const QStringList captions = Captions(fields);
        appendLine([&](size_t i) {
            const QString& caption = captions.at(int(i));
            if (!quoteTexts) {
                out += caption;
                return TWritten::wPlain;
            }
            ppAppendQuoted(out, caption, quote);
            return TWritten::wQuoted;
        });
        const qsizetype headerSize = out.size();
        bool reserved = false;
        const bool plainIntegers = writer.PlainIntegers();
        ForEachRecord(ADataSet, [&] {
            appendLine([&](size_t i) {
                const TField& f = *fields[i];
                const TValueKind kind = kinds[i];
                if (quoteTexts && kind == TValueKind::vkText && !f.IsNull()) {
                    ppAppendQuoted(out, f.AsString(), quote);
                    return TWritten::wQuoted;
                }
                writer.AppendTo(out, f, kind);
                return kind == TValueKind::vkInteger && plainIntegers ? TWritten::wDigits : TWritten::wPlain;
            });
            // The file's text takes room once, by its first line, rather than doubling
            // (and copying) as it grows.
            if (!reserved) {
                reserved = true;
                const qsizetype line = out.size() - headerSize;
                const qsizetype records = ADataSet.RecordCount();
                if (records > 1)
                    out.reserve(out.size() + line * records + line * records / 8);
            }
        });
        WriteWhole(ASettings.FileName, out.toUtf8());
        LogLine(ASettings, LogCompleted);
    }
};

// ---- XML ----

class TXMLExporter : public TEMSDatasetExporter {
public:
    TEMSExportKind Kind() const override { return TEMSExportKind::ekXML; }
    void Export(TDataSet& ADataSet, const TEMSExportSettings& ASettings) override
    {
        LogLine(ASettings, LogXMLFile + ASettings.FileName);
        const TValueWriter writer(RegionalFormats(true));
        const std::vector<TField*> fields = ExportedFields(ADataSet, ASettings.FieldList);
        QByteArray bytes;
        QXmlStreamWriter xml(&bytes);
        xml.setAutoFormatting(true);
        xml.writeStartDocument(XMLVersion);
        xml.writeStartElement(XMLRoot);
        xml.writeStartElement(XMLFields);
        for (const TField* f : fields) {
            xml.writeEmptyElement(XMLFieldDef);
            xml.writeAttribute(XMLName, f->DisplayLabel());
        }
        xml.writeEndElement();
        xml.writeStartElement(XMLRows);
        ForEachRecord(ADataSet, [&] {
            xml.writeStartElement(XMLRow);
            for (const TField* f : fields) {
                xml.writeStartElement(XMLField);
                xml.writeAttribute(XMLName, f->DisplayLabel());
                xml.writeCharacters(writer.Text(*f));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        });
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        WriteWhole(ASettings.FileName, bytes);
        LogLine(ASettings, LogCompleted);
    }
};

// ---- HTML ----

QString HtmlText(const QString& AText)
{
    QString html = AText.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

class THTMLExporter : public TEMSDatasetExporter {
public:
    TEMSExportKind Kind() const override { return TEMSExportKind::ekHTML; }
    void Export(TDataSet& ADataSet, const TEMSExportSettings& ASettings) override
    {
        LogLine(ASettings, LogHTMLFile + ASettings.FileName);
        const TValueWriter writer(RegionalFormats(false));
        const std::vector<TField*> fields = ExportedFields(ADataSet, ASettings.FieldList);
        const QFileInfo info(ASettings.FileName);
        // The export is one page: every navigation link leads to it.
        const QString self = info.fileName().toHtmlEscaped();
        QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                       + info.completeBaseName().toHtmlEscaped() + QStringLiteral("</title>\n<style>\n") + HTMLGrayStyle
                       + QStringLiteral("</style>\n</head>\n<body>\n") + HTMLHeader + QStringLiteral("\n<table>\n<thead><tr>");
        for (const QString& caption : Captions(fields))
            html += QStringLiteral("<th>") + HtmlText(caption) + QStringLiteral("</th>");
        html += QStringLiteral("</tr></thead>\n<tbody>\n");
        int row = 0;
        ForEachRecord(ADataSet, [&] {
            html += ++row % 2 ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr class=\"even\">");
            for (const TField* f : fields) {
                html += IsNumber(KindOf(*f)) ? QStringLiteral("<td class=\"number\">") : QStringLiteral("<td>");
                html += HtmlText(writer.Text(*f)) + QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>\n");
        });
        html += QStringLiteral("</tbody>\n</table>\n<p class=\"navigation\">");
        for (const QString& title : HTMLNavigation)
            html += QStringLiteral("<a href=\"") + self + QStringLiteral("\">") + title + QStringLiteral("</a>");
        html += QStringLiteral("</p>\n") + HTMLFooter + QStringLiteral("\n</body>\n</html>\n");
        WriteWhole(ASettings.FileName, html.toUtf8());
        LogLine(ASettings, LogCompleted);
    }
};

}   // namespace

// ---- what the exporters share ----

TValueKind KindOf(const TField& AField)
{
    switch (AField.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
    case TFieldType::ftLongWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte: return TValueKind::vkInteger;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftExtended:
    case TFieldType::ftSingle: return TValueKind::vkFloat;
    case TFieldType::ftCurrency: return TValueKind::vkCurrency;
    case TFieldType::ftBoolean: return TValueKind::vkBoolean;
    case TFieldType::ftDate: return TValueKind::vkDate;
    case TFieldType::ftTime: return TValueKind::vkTime;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
    case TFieldType::ftOraTimeStamp: return TValueKind::vkDateTime;
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftOraBlob: return TValueKind::vkBinary;
    default: return TValueKind::vkText;
    }
}

bool IsNumber(TValueKind AKind)
{
    return AKind == TValueKind::vkInteger || AKind == TValueKind::vkFloat || AKind == TValueKind::vkCurrency;
}

TValueFormats RegionalFormats(bool AXml)
{
    TValueFormats f;
    f.Settings = FormatSettings();
    f.IntegerFormat = AXml ? PlainInteger : GroupedInteger;
    f.FloatFormat = AXml ? PlainFloat : GroupedFloat;
    f.CurrencyFormat = f.FloatFormat;
    f.DateFormat = f.Settings.ShortDateFormat;
    f.TimeFormat = f.Settings.ShortTimeFormat;
    f.DateTimeFormat = f.Settings.ShortDateFormat + QLatin1Char(' ') + f.Settings.LongTimeFormat;
    return f;
}

TValueFormats CSVFormats(const TEMSExportSettings& ASettings)
{
    TValueFormats f = RegionalFormats(false);
    if (!ASettings.DecimalSeparator.isEmpty())
        f.Settings.DecimalSeparator = ASettings.DecimalSeparator.at(0);
    const bool grouped = !ASettings.ThousandSeparator.isEmpty();
    if (grouped)
        f.Settings.ThousandSeparator = ASettings.ThousandSeparator.at(0);
    f.Settings.DateSeparator = CSVDateSeparator;
    f.Settings.TimeSeparator = CSVTimeSeparator;
    f.IntegerFormat = PlainInteger;
    f.FloatFormat = grouped ? GroupedFloat : PlainFloat;
    f.CurrencyFormat = f.FloatFormat;
    if (!ASettings.DateFormat.isEmpty())
        f.DateFormat = ASettings.DateFormat;
    if (!ASettings.DateTimeFormat.isEmpty())
        f.DateTimeFormat = ASettings.DateTimeFormat;
    return f;
}

TValueWriter::TValueWriter(const TValueFormats& AFormats)
    : FFormats(AFormats), FPlainInteger(AFormats.IntegerFormat == PlainInteger), FInteger(AFormats.IntegerFormat),
      FFloat(AFormats.FloatFormat), FCurrency(AFormats.CurrencyFormat), FDate(AFormats.DateFormat),
      FTime(AFormats.TimeFormat), FDateTime(AFormats.DateTimeFormat)
{
}

QString TValueWriter::Text(const TField& AField) const
{
    return Text(AField, KindOf(AField));
}

QString TValueWriter::Text(const TField& AField, TValueKind AKind) const
{
    QString text;
    AppendTo(text, AField, AKind);
    return text;
}

void TValueWriter::AppendTo(QString& AOut, const TField& AField, TValueKind AKind) const
{
    if (AField.IsNull())
        return;
    const TFormatSettings& fs = FFormats.Settings;
    switch (AKind) {
    case TValueKind::vkInteger:
        // The plain integer mask writes the digits as they stand.
        if (FPlainInteger)
            AOut += IntToStr(AField.AsLargeInt());
        else
            FInteger.AppendTo(AOut, double(AField.AsLargeInt()), fs);
        return;
    case TValueKind::vkFloat: return FFloat.AppendTo(AOut, AField.AsFloat(), fs);
    case TValueKind::vkCurrency: return FCurrency.AppendTo(AOut, AField.AsCurrency(), fs);
    case TValueKind::vkBoolean:
        AOut += AField.AsBoolean() ? FFormats.TrueText : FFormats.FalseText;
        return;
    case TValueKind::vkDate: return FDate.AppendTo(AOut, AField.AsDateTime(), fs);
    case TValueKind::vkTime: return FTime.AppendTo(AOut, AField.AsDateTime(), fs);
    case TValueKind::vkDateTime: return FDateTime.AppendTo(AOut, AField.AsDateTime(), fs);
    case TValueKind::vkBinary: return;
    case TValueKind::vkText: break;
    }
    AOut += AField.AsString();
}

std::vector<TField*> ExportedFields(TDataSet& ADataSet, const QStringList& AFieldList)
{
    std::vector<TField*> fields;
    if (AFieldList.isEmpty()) {
        for (int i = 0; i < ADataSet.FieldCount(); ++i)
            fields.push_back(ADataSet.Fields(i));
        return fields;
    }
    for (const QString& name : AFieldList) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            fields.push_back(ADataSet.FieldByName(trimmed));
    }
    return fields;
}

TRecordKeeper::TRecordKeeper(TDataSet& ADataSet) : FDataSet(ADataSet), FBookmark(ADataSet.GetBookmark())
{
    FDataSet.DisableControls();
}

TRecordKeeper::~TRecordKeeper()
{
    try {
        if (FBookmark.IsValid() && FDataSet.BookmarkValid(FBookmark))
            FDataSet.GotoBookmark(FBookmark);
    } catch (...) {
        // The dataset changed under the walk; its cursor stays where the walk ended.
    }
    FDataSet.EnableControls();
}

void ForEachRecord(TDataSet& ADataSet, const std::function<void()>& AOnRecord)
{
    TRecordKeeper keeper(ADataSet);
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        AOnRecord();
}

void LogLine(const TEMSExportSettings& ASettings, const QString& AText)
{
    if (ASettings.Log) {
        ASettings.Log(AText);
        return;
    }
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AText);
}

void RaiseCannotWrite(const QString& AFileName)
{
    throw Exception(QStringLiteral("Cannot create file \"%1\"").arg(AFileName));
}

void WriteWhole(const QString& AFileName, const QByteArray& AData)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(AData) != AData.size() || !file.commit())
        RaiseCannotWrite(AFileName);
}

std::unique_ptr<TEMSDatasetExporter> MakeCSVExporter() { return std::make_unique<TCSVExporter>(); }
std::unique_ptr<TEMSDatasetExporter> MakeHTMLExporter() { return std::make_unique<THTMLExporter>(); }
std::unique_ptr<TEMSDatasetExporter> MakeXMLExporter() { return std::make_unique<TXMLExporter>(); }

}   // namespace emsexport
