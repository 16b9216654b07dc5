#pragma once
// A sheet of typed cells and the two spreadsheet formats it is written in: XLSX and the
// binary Excel 97-2003 workbook (a compound document holding a BIFF8 "Workbook" stream).
#include "Platform/reporting/Page.h"

#include <QString>
#include <vector>

enum class TppCellKind { ckText, ckNumber, ckDate };

struct TppSheetCell {
    int Row = 0, Col = 0;   // 0-based
    TppCellKind Kind = TppCellKind::ckText;
    QString Text;
    double Number = 0;      // numbers; dates as day serials (days since 1899-12-30)
    TppFont Font;
    QString NumFormat;      // empty: general (dates: a date format is chosen)
    TppTextAlignment Alignment = TppTextAlignment::taLeftJustified;
};

struct TppSheet {
    QString Name = QStringLiteral("Sheet1");
    std::vector<TppSheetCell> Cells;
    std::vector<double> ColumnWidths;   // characters; missing or 0: default
};

// Both raise EReportError when the file cannot be written or the sheet exceeds the format.
void ppWriteXlsx(const TppSheet& sheet, const QString& fileName);
void ppWriteXls(const TppSheet& sheet, const QString& fileName);
// The BIFF8 workbook in its compound document, as bytes.
QByteArray ppXlsBytes(const TppSheet& sheet);
