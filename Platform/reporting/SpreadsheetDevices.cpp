#include "Platform/reporting/SpreadsheetDevices.h"

#include "Platform/reporting/DataExport.h"
#include "Platform/reporting/FileDevices.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kMmPerChar = 1.9;   // the width of a default spreadsheet character

// A text as a number under the current format settings (thousand separators allowed).
bool ParseNumber(const QString& text, double& value)
{
    QString s = text.trimmed();
    s.remove(FormatSettings().ThousandSeparator);
    return !s.isEmpty() && TryStrToFloat(s, value);
}

// A date pattern of FormatDateTime as a spreadsheet number format: the same fields, with
// the separators and other literals as they print under the current settings.
class TExcelDateFormat {
public:
    explicit TExcelDateFormat(TDateTime value) : FHasTime(value.Value() != std::floor(value.Value())) {}
    QString Convert(const QString& pattern)
    {
        Append(pattern.isEmpty() ? QStringLiteral("C") : pattern, 0);
        return FOut;
    }
private:
    void Literal(QChar c)
    {
        FOut += QLatin1Char('\\');
        FOut += c;
    }
    void Append(const QString& fmt, int level)
    {
        if (level >= 2)
            return;
        const TFormatSettings& fs = FormatSettings();
        QChar last = QLatin1Char(' ');
        qsizetype i = 0;
        const qsizetype n = fmt.size();
        while (i < n) {
            const QChar starter = fmt.at(i);
            QChar token = starter.unicode() < 128 ? starter.toUpper() : starter;
            if (token == QLatin1Char('M') && last == QLatin1Char('H'))
                token = QLatin1Char('N');
            if (token.isLetter() && token.unicode() < 128)
                last = token;
            ++i;
            int c = 1;
            const auto run = [&] {
                while (i < n && fmt.at(i) == starter) {
                    ++c;
                    ++i;
                }
                return c;
            };
            switch (token.unicode()) {
            case 'Y':
            case 'E':
                FOut += run() <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
                break;
            case 'M':
                FOut += QString(std::min(run(), 4), QLatin1Char('m'));
                break;
            case 'D':
                run();
                if (c <= 4)
                    FOut += QString(c, QLatin1Char('d'));
                else
                    Append(c == 5 ? fs.ShortDateFormat : fs.LongDateFormat, level + 1);
                break;
            case 'H':
                FOut += run() == 1 ? QStringLiteral("h") : QStringLiteral("hh");
                break;
            case 'N':
                FOut += run() == 1 ? QStringLiteral("m") : QStringLiteral("mm");
                break;
            case 'S':
                FOut += run() == 1 ? QStringLiteral("s") : QStringLiteral("ss");
                break;
            case 'Z':
                FOut += run() == 1 ? QStringLiteral("0") : QStringLiteral("000");
                break;
            case 'T':
                Append(run() == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, level + 1);
                break;
            case 'C':
                run();
                Append(fs.ShortDateFormat, level + 1);
                if (FHasTime) {
                    Literal(QLatin1Char(' '));
                    Append(fs.LongTimeFormat, level + 1);
                }
                break;
            case 'A': {
                const qsizetype at = i - 1;
                const auto matches = [&](const char* word) {
                    return fmt.mid(at, qsizetype(strlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
                };
                if (matches("am/pm") || matches("ampm")) {
                    FOut += QStringLiteral("AM/PM");
                    i = at + (matches("am/pm") ? 5 : 4);
                } else if (matches("a/p")) {
                    FOut += QStringLiteral("A/P");
                    i = at + 3;
                } else if (matches("aaaa")) {
                    FOut += QStringLiteral("dddd");
                    i = at + 4;
                } else if (matches("aaa")) {
                    FOut += QStringLiteral("ddd");
                    i = at + 3;
                } else {
                    Literal(starter);
                }
                break;
            }
            case '/':
                if (!fs.DateSeparator.isNull())
                    Literal(fs.DateSeparator);
                break;
            case ':':
                if (!fs.TimeSeparator.isNull())
                    Literal(fs.TimeSeparator);
                break;
            case '\'':
            case '"': {
                const qsizetype end = fmt.indexOf(starter, i);
                for (QChar q : fmt.mid(i, (end < 0 ? n : end) - i))
                    Literal(q);
                i = end < 0 ? n : end + 1;
                break;
            }
            default:
                Literal(starter);
                break;
            }
        }
    }
    bool FHasTime;
    QString FOut;
};

// The spreadsheet format of a date as the run printed it, empty when the text is not the
// date in one of the forms the engine prints (a text event changed it).
QString DateFormatOf(const TppTextRun& run, const QString& displayFormat)
{
    const TDateTime d = run.Value.AsDateTime();
    QString pattern = displayFormat;
    if (pattern.isEmpty()) {
        // The date field's own text: its date, its date and time, or its time.
        const TFormatSettings& fs = FormatSettings();
        if (run.Text == DateToStr(d))
            pattern = fs.ShortDateFormat;
        else if (run.Text == DateTimeToStr(d))
            pattern = QStringLiteral("c");
        else if (run.Text == TimeToStr(d))
            pattern = fs.LongTimeFormat;
        else
            return {};
    } else if (FormatDateTime(pattern, d) != run.Text) {
        return {};
    }
    return TExcelDateFormat(d).Convert(pattern);
}

bool IsPageFrame(int band)
{
    return band == int(TppBandType::btHeader) || band == int(TppBandType::btFooter);
}

} // namespace

void TppSpreadsheetDevice::Publish(const TppPages& pages)
{
    const bool xlsName = FFileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive);
    if (FForceXlsx && xlsName)
        throw EReportError(QStringLiteral("\"%1\" names an Excel 97-2003 file, but this device writes XLSX: "
                                          "name the file .xlsx or choose the device \"XLSData\"")
                               .arg(FFileName));
    const TppSheet sheet = BuildSheet(pages);
    if (xlsName)
        ppWriteXls(sheet, FFileName);
    else
        ppWriteXlsx(sheet, FFileName);
}

TppSheet TppXLSReportDevice::BuildSheet(const TppPages& pages) const
{
    // The pages stacked one below the other (the page height plays no part). The runs are
    // copied: a page read back from the run's file lives only while it is read.
    struct TItem {
        double X, Y, Right;
        TppTextRun Run;
        bool Data;
        int Row = 0;
    };
    std::vector<TItem> items;
    double offset = 0;
    for (const TppPage& page : pages) {
        for (const TppTextRun* r : page.ItemsOf<TppTextRun>()) {
            if (!FPageHeaderFooter && IsPageFrame(r->Band))
                continue;
            items.push_back({r->Box.left(), offset + r->Box.top(), r->Box.right(), *r,
                             r->Source && r->Source->Export().Data});
        }
        offset += page.Height;
    }
    std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
        return std::abs(a.Y - b.Y) > 0.5 ? a.Y < b.Y : a.X < b.X;
    });
    {
        int row = -1;
        double rowY = 0;
        for (TItem& i : items) {
            if (row < 0 || std::abs(i.Y - rowY) > 0.5) {
                ++row;
                rowY = i.Y;
            }
            i.Row = row;
        }
    }

    // Column boundaries: lefts closer than the spacing share a column, but two texts of
    // data (fields, totals) in one row never share a cell: their column is split.
    std::vector<double> lefts;
    for (const TItem& i : items)
        lefts.push_back(i.X);
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> bounds;
    const double spacing = FColumnSpacing / 1000.0;
    for (double x : lefts)
        if (bounds.empty() || x - bounds.back() >= std::max(spacing, 0.01))
            bounds.push_back(x);
    auto column = [&bounds](double x) {
        const auto it = std::upper_bound(bounds.begin(), bounds.end(), x + 0.01);
        return std::max(0, int(it - bounds.begin()) - 1);
    };
    for (bool split = true; split;) {
        split = false;
        std::map<std::pair<int, int>, double> taken;   // (row, column) -> left of its data text
        std::vector<double> more;
        for (const TItem& i : items) {
            if (!i.Data)
                continue;
            const auto [it, fresh] = taken.emplace(std::make_pair(i.Row, column(i.X)), i.X);
            if (!fresh && std::abs(it->second - i.X) > 0.01)
                more.push_back(std::max(it->second, i.X));
        }
        for (double x : more)
            if (std::none_of(bounds.begin(), bounds.end(), [x](double b) { return std::abs(b - x) <= 0.01; })) {
                bounds.insert(std::upper_bound(bounds.begin(), bounds.end(), x), x);
                split = true;
            }
    }

    TppSheet sheet;
    sheet.ColumnWidths.assign(bounds.size(), 0);
    for (size_t c = 0; c + 1 < bounds.size(); ++c)
        sheet.ColumnWidths[c] = (bounds[c + 1] - bounds[c]) / kMmPerChar;
    std::map<std::pair<int, int>, size_t> at;
    for (const TItem& i : items) {
        const int col = column(i.X);
        if (col + 1 == int(bounds.size()))
            sheet.ColumnWidths[col] = std::max(sheet.ColumnWidths[col], (i.Right - i.X) / kMmPerChar);
        auto found = at.find({i.Row, col});
        if (found != at.end()) {
            // Two texts in one cell (labels and free text): kept side by side as text.
            TppSheetCell& c = sheet.Cells[found->second];
            c.Text += QLatin1Char(' ') + i.Run.Text;
            c.Kind = TppCellKind::ckText;
            c.NumFormat.clear();
            continue;
        }
        TppSheetCell c;
        c.Row = i.Row;
        c.Col = col;
        c.Text = i.Run.Text;
        c.Font = i.Run.Font;
        c.Alignment = i.Run.Alignment;
        const QString displayFormat = i.Run.Source ? i.Run.Source->Export().DisplayFormat : QString();
        double number = 0;
        if (ppIsDate(i.Run.Value)) {
            const QString format = DateFormatOf(i.Run, displayFormat);
            if (!format.isEmpty()) {
                c.Kind = TppCellKind::ckDate;
                c.Number = i.Run.Value.AsDateTime().Value();
                c.NumFormat = format;
            }
        } else if (ParseNumber(c.Text, number)) {
            c.Kind = TppCellKind::ckNumber;
            c.Number = number;
            c.NumFormat = displayFormat;
        }
        at.emplace(std::make_pair(i.Row, col), sheet.Cells.size());
        sheet.Cells.push_back(c);
    }
    return sheet;
}

TppSheet TppXLSDataDevice::BuildSheet(const TppPages& pages) const
{
    // Columns: the data components of the detail band, left to right, each under the
    // caption printed over it in the layout, else its field's name.
    const TppRecords records = ppCollectRecords(pages);
    struct TColumn {
        const TppComponent* Source;
        QRectF Box;
        QString Caption;
    };
    std::vector<TColumn> columns;
    for (const TppComponent* c : records.Sources)
        if (const TppComponent::TExport e = c->Export(); e.Data)
            columns.push_back({c, records.FirstBox.at(c), e.Field});
    std::stable_sort(columns.begin(), columns.end(),
                     [](const TColumn& a, const TColumn& b) { return a.Box.left() < b.Box.left(); });
    for (TColumn& c : columns) {
        std::vector<QRectF> others;
        for (const TColumn& o : columns)
            if (o.Source != c.Source)
                others.push_back(o.Box);
        if (const QString caption = ppColumnCaption(records, c.Box, others); !caption.isEmpty())
            c.Caption = caption;
    }

    TppSheet sheet;
    TppFont bold;
    bold.Bold = true;
    for (size_t c = 0; c < columns.size(); ++c) {
        TppSheetCell cell;
        cell.Col = int(c);
        cell.Text = columns[c].Caption;
        cell.Font = bold;
        sheet.Cells.push_back(cell);
        sheet.ColumnWidths.push_back(std::max<double>(10, columns[c].Caption.size() + 2));
    }
    int row = 0;
    for (int record : records.Order) {
        ++row;
        const auto& texts = records.Texts.at(record);
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto it = texts.find(columns[c].Source);
            if (it == texts.end())
                continue;
            TppSheetCell cell;
            cell.Row = row;
            cell.Col = int(c);
            const Variant& v = it->second.Value;
            if (ppIsDate(v)) {
                cell.Kind = TppCellKind::ckDate;
                cell.Number = v.AsDateTime().Value();
            } else if (ppIsNumber(v)) {
                cell.Kind = TppCellKind::ckNumber;
                cell.Number = v.AsDouble();
            } else {
                cell.Text = ppExportText(*columns[c].Source, it->second);
            }
            sheet.Cells.push_back(cell);
        }
    }
    return sheet;
}

void ppRegisterSpreadsheetDevices(TppDeviceRegistry& registry)
{
    registry.Register(QStringLiteral("XLSReport"),
                      [](const QString& f) { return std::make_unique<TppXLSReportDevice>(f); });
    registry.Register(QStringLiteral("XLSData"), [](const QString& f) { return std::make_unique<TppXLSDataDevice>(f); });
    registry.Register(QStringLiteral("XlsxData"), [](const QString& f) {
        auto d = std::make_unique<TppXLSDataDevice>(f);
        d->SetForceXlsx(true);
        return d;
    });
}
