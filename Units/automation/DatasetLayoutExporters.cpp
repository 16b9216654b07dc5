#include "Units/automation/DatasetTableLayout.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/FileDevices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/XlsWriter.h"
#include "Platform/rtl/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace emsexport {

namespace {

const QString LogCompleted = QStringLiteral("Export completed");
const QString LogPDFFile = QStringLiteral("pdf File export ");
const QString LogRTFFile = QStringLiteral("rtf File export ");
const QString LogXLSXFile = QStringLiteral("xlsx File export ");

// The PDF page margins in inches, as the export module sets them; RTF takes the same page.
constexpr double MarginLeftInches = 1.17;
constexpr double MarginRightInches = 0.57;
constexpr double MarginTopInches = 0.78;
constexpr double MarginBottomInches = 0.78;
constexpr double MmPerInch = 25.4;

// The table's font, the gap between its columns and the room a text keeps beside its
// measured width (mm).
constexpr double TableFontSize = 8;
constexpr double ColumnGap = 2;
constexpr double TextSlack = 0.5;
// Space between the caption line and the rule under it, and between rows (mm).
constexpr double RuleGap = 0.8;
constexpr double RowGap = 0.6;
constexpr double RuleWeight = 0.5;
// The narrowest a text column is squeezed to when the page is too narrow for all (mm).
constexpr double NarrowestTextColumn = 15;

// The sheet's name, and the widths of its columns in characters: at least the caption's,
// the longest text's plus this slack, at most what the format keeps.
const QString SheetName = QStringLiteral("sheet1");
constexpr double SheetWidthSlack = 2;
constexpr double SheetMaxWidth = 255;

TppFont TableFont(bool ABold)
{
    TppFont f;
    f.Size = TableFontSize;
    f.Bold = ABold;
    return f;
}

TppTextAlignment AlignmentOf(TValueKind AKind)
{
    return IsNumber(AKind) ? TppTextAlignment::taRightJustified : TppTextAlignment::taLeftJustified;
}

// A FormatDateTime pattern as a spreadsheet's number format: minutes "n" become "m", the
// am/pm marks "AM/PM", "/" the regional date separator, quoted texts stay literal.
QString SheetDateFormat(const QString& APattern, const TFormatSettings& AFs)
{
    QString out;
    const QString p = APattern.toLower();
    for (int i = 0; i < p.size();) {
        if (p.mid(i, 4) == QLatin1String("ampm") || p.mid(i, 5) == QLatin1String("am/pm")) {
            out += QStringLiteral("AM/PM");
            i += p.mid(i, 4) == QLatin1String("ampm") ? 4 : 5;
            continue;
        }
        const QChar c = p.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int end = p.indexOf(c, i + 1);
            if (end < 0)
                end = int(p.size());
            out += QLatin1Char('"') + APattern.mid(i + 1, end - i - 1) + QLatin1Char('"');
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else if (c == QLatin1Char('/'))
            out += AFs.DateSeparator;
        else if (c != QLatin1Char('z'))
            out += c;
        ++i;
    }
    return out;
}

// Writes a file through a temporary name in its folder, renamed when complete, so that the
// file is whole or not there.
void WriteThroughTemporary(const QString& AFileName, const std::function<void(const QString&)>& AWrite)
{
    const QFileInfo info(AFileName);
    if (!info.absoluteDir().exists())
        RaiseCannotWrite(AFileName);
    const QString temporary = info.absoluteDir().filePath(
        QStringLiteral(".") + info.fileName() + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part"));
    try {
        AWrite(temporary);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(AFileName).toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        RaiseCannotWrite(AFileName);
    }
}

// ---- XLSX ----

class TXLSXExporter : public TEMSDatasetExporter {
public:
    TEMSExportKind Kind() const override { return TEMSExportKind::ekXLSX; }
    void Export(TDataSet& ADataSet, const TEMSExportSettings& ASettings) override
    {
        LogLine(ASettings, LogXLSXFile + ASettings.FileName);
        const TValueWriter writer(RegionalFormats(false));
        const TValueFormats& formats = writer.Formats();
        const std::vector<TField*> fields = ExportedFields(ADataSet, ASettings.FieldList);
        TppSheet sheet;
        sheet.Name = SheetName;
        std::vector<double> widths(fields.size(), 0);
        const TppFont caption = TableFont(true);
        for (size_t c = 0; c < fields.size(); ++c) {
            TppSheetCell cell;
            cell.Col = int(c);
            cell.Text = fields[c]->DisplayLabel();
            cell.Font = caption;
            widths[c] = cell.Text.size();
            sheet.Cells.push_back(cell);
        }
        int row = 0;
        ForEachRecord(ADataSet, [&] {
            ++row;
            for (size_t c = 0; c < fields.size(); ++c) {
                const TField& f = *fields[c];
                if (f.IsNull())
                    continue;
                TppSheetCell cell;
                cell.Row = row;
                cell.Col = int(c);
                cell.Font = TableFont(false);
                const TValueKind kind = KindOf(f);
                cell.Text = writer.Text(f, kind);
                cell.Alignment = AlignmentOf(kind);
                switch (kind) {
                case TValueKind::vkInteger:
                case TValueKind::vkFloat:
                case TValueKind::vkCurrency:
                    cell.Kind = TppCellKind::ckNumber;
                    cell.Number = kind == TValueKind::vkCurrency ? f.AsCurrency().ToDouble() : f.AsFloat();
                    cell.NumFormat = kind == TValueKind::vkInteger ? formats.IntegerFormat
                                     : kind == TValueKind::vkFloat ? formats.FloatFormat
                                                                   : formats.CurrencyFormat;
                    break;
                case TValueKind::vkDate:
                case TValueKind::vkTime:
                case TValueKind::vkDateTime:
                    cell.Kind = TppCellKind::ckDate;
                    cell.Number = f.AsDateTime().Value();
                    cell.NumFormat = SheetDateFormat(kind == TValueKind::vkDate   ? formats.DateFormat
                                                     : kind == TValueKind::vkTime ? formats.TimeFormat
                                                                                  : formats.DateTimeFormat,
                                                     formats.Settings);
                    break;
                default: break;
                }
                for (const QString& line : cell.Text.split(QLatin1Char('\n')))
                    widths[c] = std::max<double>(widths[c], line.size());
                sheet.Cells.push_back(cell);
            }
        });
        for (double w : widths)
            sheet.ColumnWidths.push_back(std::min(SheetMaxWidth, w + SheetWidthSlack));
        WriteThroughTemporary(ASettings.FileName, [&](const QString& AName) { ppWriteXlsx(sheet, AName); });
        LogLine(ASettings, LogCompleted);
    }
};

// ---- PDF and RTF ----

class TLayoutExporter : public TEMSDatasetExporter {
public:
    explicit TLayoutExporter(TEMSExportKind AKind) : FKind(AKind) {}
    TEMSExportKind Kind() const override { return FKind; }
    void Export(TDataSet& ADataSet, const TEMSExportSettings& ASettings) override
    {
        LogLine(ASettings, (FKind == TEMSExportKind::ekPDF ? LogPDFFile : LogRTFFile) + ASettings.FileName);
        TTableLayout layout(ADataSet, ExportedFields(ADataSet, ASettings.FieldList), RegionalFormats(false),
                            QFileInfo(ASettings.FileName).completeBaseName());
        layout.Generate();
        if (FKind == TEMSExportKind::ekPDF)
            TppPDFDevice(ASettings.FileName).Publish(layout.Report().Pages());
        else
            TppRTFDevice(ASettings.FileName).Publish(layout.Report().Pages());
        LogLine(ASettings, LogCompleted);
    }

private:
    TEMSExportKind FKind;
};

}   // namespace

// ---- the table layout ----

TTableLayout::TTableLayout(TDataSet& ADataSet, std::vector<TField*> AFields, const TValueFormats& AFormats, const QString& ATitle)
    : FDataSet(ADataSet), FFields(std::move(AFields)), FWriter(AFormats), FPipeline(&ADataSet, QStringLiteral("plData"))
{
    FReport.SetName(ATitle);
    FReport.SetDataPipeline(&FPipeline);
    FReport.SetMargins(MarginLeftInches * MmPerInch, MarginTopInches * MmPerInch, MarginRightInches * MmPerInch,
                       MarginBottomInches * MmPerInch);
    FReport.SetDefaultFont(TableFont(false));
    const TppFont bold = TableFont(true);
    const TppFont plain = TableFont(false);

    // Each column as wide as its caption and its longest text line.
    std::vector<double> widths(FFields.size(), 0);
    std::vector<TValueKind> kinds;
    for (size_t c = 0; c < FFields.size(); ++c) {
        kinds.push_back(KindOf(*FFields[c]));
        widths[c] = ppTextWidth(FFields[c]->DisplayLabel(), bold);
    }
    ForEachRecord(FDataSet, [&] {
        for (size_t c = 0; c < FFields.size(); ++c)
            for (const QString& line : FWriter.Text(*FFields[c], kinds[c]).split(QLatin1Char('\n')))
                widths[c] = std::max(widths[c], ppTextWidth(line, plain));
    });
    for (double& w : widths)
        w += TextSlack;
    const auto total = [&] {
        return std::accumulate(widths.begin(), widths.end(), 0.0) + ColumnGap * std::max<double>(0, double(widths.size()) - 1);
    };
    if (total() > FReport.PrintableWidth())
        FReport.SetOrientation(TppOrientation::poLandscape);
    // Still too wide: the text columns share what the others leave, their texts wrapped.
    if (total() > FReport.PrintableWidth()) {
        double fixed = ColumnGap * std::max<double>(0, double(widths.size()) - 1);
        double texts = 0;
        for (size_t c = 0; c < widths.size(); ++c)
            (kinds[c] == TValueKind::vkText ? texts : fixed) += widths[c];
        const double room = FReport.PrintableWidth() - fixed;
        if (texts > 0 && room > 0)
            for (size_t c = 0; c < widths.size(); ++c)
                if (kinds[c] == TValueKind::vkText)
                    widths[c] = std::max(NarrowestTextColumn, widths[c] * room / texts);
    }

    const double line = ppLineHeight(plain);
    const double captionLine = ppLineHeight(bold);
    TppBand& header = FReport.Header();
    TppBand& detail = FReport.Detail();
    header.SetHeight(captionLine + RuleGap + RowGap);
    detail.SetHeight(line + RowGap);
    double left = 0;
    for (size_t c = 0; c < FFields.size(); ++c) {
        const TppTextAlignment alignment = AlignmentOf(kinds[c]);
        TppLabel& caption = header.AddLabel(FFields[c]->DisplayLabel(), left, 0, widths[c], alignment);
        caption.SetName(QStringLiteral("lblCaption%1").arg(c + 1));
        caption.SetFont(bold);
        caption.SetHeight(captionLine);
        caption.SetWordWrap(true);
        TppDBText& text = detail.AddDBText(FFields[c]->FieldName(), left, 0, widths[c], alignment);
        text.SetName(QStringLiteral("txtField%1").arg(c + 1));
        text.SetFont(plain);
        text.SetHeight(line);
        text.SetWordWrap(true);
        const TField* field = FFields[c];
        text.OnGetText = [this, field](QString& AText) { AText = FWriter.Text(*field); };
        left += widths[c] + ColumnGap;
    }
    if (!FFields.empty())
        header.AddHLine(0, captionLine + RuleGap / 2, left - ColumnGap, RuleWeight).SetName(QStringLiteral("linCaption"));
}

void TTableLayout::Generate()
{
    TRecordKeeper keeper(FDataSet);
    FReport.Generate();
}

std::unique_ptr<TEMSDatasetExporter> MakeXLSXExporter() { return std::make_unique<TXLSXExporter>(); }
std::unique_ptr<TEMSDatasetExporter> MakePDFExporter() { return std::make_unique<TLayoutExporter>(TEMSExportKind::ekPDF); }
std::unique_ptr<TEMSDatasetExporter> MakeRTFExporter() { return std::make_unique<TLayoutExporter>(TEMSExportKind::ekRTF); }

}   // namespace emsexport
