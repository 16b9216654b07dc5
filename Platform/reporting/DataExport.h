#pragma once
// The detail records of a run as the data exports read them (CSV, the text export, the data
// spreadsheet): per record, the texts each component printed and the value behind them.
// Data exports write values, not what the page shows: a memo's whole text rather than its
// wrapped lines, numbers as numbers rather than in their display format.
#include "Platform/reporting/Page.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

struct TppRecordText {
    QStringList Lines;   // as printed: a memo prints one run per line
    Variant Value;       // of the first run
    double Left = 0;
    TppTextAlignment Alignment = TppTextAlignment::taLeftJustified;
};

// A caption printed above the detail (page header, column header or group header).
struct TppCaption {
    QRectF Box;
    QString Text;
    int Band = -1;
};

struct TppRecords {
    std::vector<int> Order;   // record numbers in the order they printed
    std::map<int, std::map<const TppComponent*, TppRecordText>> Texts;
    std::vector<const TppComponent*> Sources;   // in order of first appearance
    // The captions of the page the first record printed on.
    std::vector<TppCaption> Captions;
    // Where each source printed in its first record (for columns by position).
    std::map<const TppComponent*, QRectF> FirstBox;
};

// Reads the pages once.
TppRecords ppCollectRecords(const TppPages& pages);

// Whether a value is a number (integers, floats, money; not Booleans).
bool ppIsNumber(const Variant& v);
bool ppIsDate(const Variant& v);

// A number as data files write it: a decimal point, no thousands separator, with the
// decimals the display format shows (a FormatFloat mask; empty: as many as the value has).
QString ppPlainNumber(double value, const QString& displayFormat);

// A field of a delimited file as it must be written to read back as one field: in quotes
// when it holds the delimiter, the quote or a line break, a quote inside doubled; any other
// text as it stands.
QString ppDelimitedField(const QString& text, const QString& delimiter, QChar quote);
// Whether ppDelimitedField quotes the text.
bool ppDelimitedFieldNeedsQuotes(QStringView text, const QString& delimiter, QChar quote);
// Appends text in quotes, a quote inside doubled: the quoted form of ppDelimitedField.
void ppAppendQuoted(QString& out, QStringView text, QChar quote);

// What a data export writes for a component's text in a record: numbers plain, a memo's
// whole text, anything else as printed.
QString ppExportText(const TppComponent& source, const TppRecordText& text);

// The caption of a data column in the layout: the caption printed over the column's box
// (column header first, then page header and group header) that covers no other column;
// empty when there is none.
QString ppColumnCaption(const TppRecords& records, const QRectF& column, const std::vector<QRectF>& others);
