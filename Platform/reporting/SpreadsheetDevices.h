#pragma once
// Spreadsheet devices: the formatted sheet ("XLSReport": the page's texts in cells by their
// positions, numbers and dates typed) and the data sheet ("XLSData", "XlsxData": one row per
// detail record under the captions of the layout's columns, values typed, memos whole).
// A file name ending in ".xls" gives the Excel 97-2003 format, any other XLSX; "XlsxData"
// writes XLSX only and refuses a name ending in ".xls".
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/XlsWriter.h"

class TppDeviceRegistry;

class TppSpreadsheetDevice : public TppDevice {
public:
    explicit TppSpreadsheetDevice(const QString& fileName = {}) : FFileName(fileName) {}
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    // Writes XLSX only: a file name ending in ".xls" is refused (EReportError).
    bool ForceXlsx() const { return FForceXlsx; }
    void SetForceXlsx(bool v) { FForceXlsx = v; }
    void Publish(const TppPages& pages) override;   // raises EReportError
    virtual TppSheet BuildSheet(const TppPages& pages) const = 0;
private:
    QString FFileName;
    bool FForceXlsx = false;
};

class TppXLSReportDevice : public TppSpreadsheetDevice {
public:
    using TppSpreadsheetDevice::TppSpreadsheetDevice;
    // Column boundaries closer than this (thousandths of a millimetre) share a column;
    // texts of data (fields, totals) that would share a cell get columns of their own.
    int ColumnSpacing() const { return FColumnSpacing; }
    void SetColumnSpacing(int v) { FColumnSpacing = v; }
    // Whether the page header and footer bands are written.
    bool PageHeaderFooter() const { return FPageHeaderFooter; }
    void SetPageHeaderFooter(bool v) { FPageHeaderFooter = v; }
    TppSheet BuildSheet(const TppPages& pages) const override;
private:
    int FColumnSpacing = 11000;
    bool FPageHeaderFooter = true;
};

class TppXLSDataDevice : public TppSpreadsheetDevice {
public:
    using TppSpreadsheetDevice::TppSpreadsheetDevice;
    TppSheet BuildSheet(const TppPages& pages) const override;
};

// "XLSReport", "XLSData" and "XlsxData" (always XLSX).
void ppRegisterSpreadsheetDevices(TppDeviceRegistry& registry);
