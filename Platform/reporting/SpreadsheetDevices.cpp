#include "Platform/reporting/SpreadsheetDevices.h"

#include "Platform/reporting/FileDevices.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kMmPerChar = 1.9;   // the width of a default spreadsheet character

bool IsDateValue(const Variant& v) { return (v.VarType() & varTypeMask) == varDate; }

// A text as a number under the current format settings (thousand separators allowed).
bool ParseNumber(const QString& text, double& value)
{
    QString s = text.trimmed();
    s.remove(FormatSettings().ThousandSeparator);
    return !s.isEmpty() && TryStrToFloat(s, value);
}

} // namespace

void TppSpreadsheetDevice::Publish(const TppPages& pages)
{
    const TppSheet sheet = BuildSheet(pages);
    if (!FForceXlsx && FFileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        ppWriteXls(sheet, FFileName);
    else
        ppWriteXlsx(sheet, FFileName);
}

TppSheet TppXLSReportDevice::BuildSheet(const TppPages& pages) const
{
    // The pages stacked one below the other (the page height plays no part).
    struct TItem { double X, Y, Right; const TppTextRun* Run; };
    std::vector<TItem> items;
    double offset = 0;
    for (const TppPage& page : pages) {
        for (const TppTextRun* r : page.ItemsOf<TppTextRun>()) {
            if (!FPageHeaderFooter && (r->Band == int(TppBandType::btHeader) || r->Band == int(TppBandType::btFooter)))
                continue;
            items.push_back({r->Box.left(), offset + r->Box.top(), r->Box.right(), r});
        }
        offset += page.Height;
    }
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
    std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
        return std::abs(a.Y - b.Y) > 0.5 ? a.Y < b.Y : a.X < b.X;
    });

    TppSheet sheet;
    sheet.ColumnWidths.assign(bounds.size(), 0);
    for (size_t c = 0; c + 1 < bounds.size(); ++c)
        sheet.ColumnWidths[c] = (bounds[c + 1] - bounds[c]) / kMmPerChar;
    std::map<std::pair<int, int>, size_t> at;
    int row = -1;
    double rowY = 0;
    for (const TItem& i : items) {
        if (row < 0 || std::abs(i.Y - rowY) > 0.5) {
            ++row;
            rowY = i.Y;
        }
        const int col = column(i.X);
        if (col + 1 == int(bounds.size()))
            sheet.ColumnWidths[col] = std::max(sheet.ColumnWidths[col], (i.Right - i.X) / kMmPerChar);
        auto found = at.find({row, col});
        if (found != at.end()) {
            // Two texts in one cell: kept side by side as text.
            TppSheetCell& c = sheet.Cells[found->second];
            c.Text += QLatin1Char(' ') + i.Run->Text;
            c.Kind = TppCellKind::ckText;
            c.NumFormat.clear();
            continue;
        }
        TppSheetCell c;
        c.Row = row;
        c.Col = col;
        c.Text = i.Run->Text;
        c.Font = i.Run->Font;
        c.Alignment = i.Run->Alignment;
        double number = 0;
        if (ParseNumber(c.Text, number)) {
            c.Kind = TppCellKind::ckNumber;
            c.Number = number;
            if (i.Run->Source)
                c.NumFormat = i.Run->Source->Export().DisplayFormat;
        }
        at.emplace(std::make_pair(row, col), sheet.Cells.size());
        sheet.Cells.push_back(c);
    }
    return sheet;
}

TppSheet TppXLSDataDevice::BuildSheet(const TppPages& pages) const
{
    // Columns: the data components of the detail band, left to right.
    struct TColumn { const TppComponent* Source; double X; QString Caption; };
    std::vector<TColumn> columns;
    std::map<int, std::map<const TppComponent*, std::vector<const TppTextRun*>>> records;
    for (const TppPage& page : pages)
        for (const TppTextRun* r : page.ItemsOf<TppTextRun>()) {
            if (r->Record <= 0 || !r->Source)
                continue;
            const TppComponent::TExport e = r->Source->Export();
            if (!e.Data)
                continue;
            if (std::none_of(columns.begin(), columns.end(), [r](const TColumn& c) { return c.Source == r->Source; }))
                columns.push_back({r->Source, r->Box.left(), e.Field});
            records[r->Record][r->Source].push_back(r);
        }
    std::stable_sort(columns.begin(), columns.end(), [](const TColumn& a, const TColumn& b) { return a.X < b.X; });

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
    for (const auto& [record, bySource] : records) {
        ++row;
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto it = bySource.find(columns[c].Source);
            if (it == bySource.end())
                continue;
            const TppTextRun& first = *it->second.front();
            TppSheetCell cell;
            cell.Row = row;
            cell.Col = int(c);
            const Variant& v = first.Value;
            if (IsDateValue(v)) {
                cell.Kind = TppCellKind::ckDate;
                cell.Number = v.AsDateTime().Value();
            } else if (VarIsNumeric(v)) {
                cell.Kind = TppCellKind::ckNumber;
                cell.Number = v.AsDouble();
            } else {
                QStringList lines;   // a memo prints one run per line
                for (const TppTextRun* r : it->second)
                    lines << r->Text;
                cell.Text = lines.join(QLatin1Char('\n'));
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
