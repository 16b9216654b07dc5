#pragma once
// File devices beside PDF and images: RTF, HTML/XHTML, a character grid (PRN), the
// text export of flagged components, CSV of the detail rows, and the registry that
// creates devices by their names ("PDFFile", "RTFFile", ...).
#include "Platform/reporting/Devices.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// The file formats of report output by their stored ordinals, among them three that no
// device writes any more (WK1, WMF, WQ1).
enum class TExtraDevicesFormat { edfHTML, edfPDF, edfRTF, edfXLS, edfWK1, edfBMP, edfJPEG, edfTIFF, edfWMF, edfWQ1, edfPRN, edfXHTML };

// Every text device writes its file whole (or not at all) and raises EReportError when it
// cannot be written.
class TppFileDevice : public TppDevice {
public:
    explicit TppFileDevice(const QString& fileName = {}) : FFileName(fileName) {}
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
protected:
    void WriteFile(const QByteArray& data) const;
private:
    QString FFileName;
};

// Rich text: each page a section of absolutely placed frames (texts, images) and drawing
// objects (lines, shapes), separated by page breaks; fonts go into the font table. Texts
// beyond ASCII are Unicode with the character of the document's code page (1252) for
// readers without Unicode, or the nearest letter, or "?".
class TppRTFDevice : public TppFileDevice {
public:
    using TppFileDevice::TppFileDevice;
    void Publish(const TppPages& pages) override;
    static QByteArray Render(const TppPages& pages);
};

// One HTML file: a block per page, texts absolutely positioned in millimetres and cut at
// the width of their boxes, or, with TableLayout, each line of texts as a table row. Images go inline as data: URIs, or with
// ImagesInline off into files beside the document ("<base>_img<n>.png"), referred to by
// ImageBase followed by the file's name ("CID:" for the parts of a mail).
class TppHTMLDevice : public TppFileDevice {
public:
    explicit TppHTMLDevice(const QString& fileName = {}, bool xhtml = false) : TppFileDevice(fileName), FXHTML(xhtml) {}
    bool XHTML() const { return FXHTML; }
    void SetXHTML(bool v) { FXHTML = v; }
    bool ImagesInline() const { return FImagesInline; }
    void SetImagesInline(bool v) { FImagesInline = v; }
    QString ImageBase() const { return FImageBase; }
    void SetImageBase(const QString& v) { FImageBase = v; }
    bool TableLayout() const { return FTableLayout; }
    void SetTableLayout(bool v) { FTableLayout = v; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    void Publish(const TppPages& pages) override;
    // The image files written beside the document by the last Publish.
    QStringList ImageFileNames() const { return FImages; }
private:
    bool FXHTML;
    bool FImagesInline = true;
    QString FImageBase;
    bool FTableLayout = false;
    QString FTitle;
    QStringList FImages;
};

class TppXHTMLDevice : public TppHTMLDevice {
public:
    explicit TppXHTMLDevice(const QString& fileName = {}) : TppHTMLDevice(fileName, true) {}
};

// Plain text: each page a grid of characters (CharWidth by LineHeight millimetres, 10
// characters per inch and 6 lines per inch by default) with every text at the cell of its
// box; rows snap to the grid (a row a little taller than a line leaves no blank line), and
// pages end with a form feed.
class TppTextDevice : public TppFileDevice {
public:
    using TppFileDevice::TppFileDevice;
    double CharWidth() const { return FCharWidth; }
    void SetCharWidth(double v) { FCharWidth = v; }
    double LineHeight() const { return FLineHeight; }
    void SetLineHeight(double v) { FLineHeight = v; }
    void Publish(const TppPages& pages) override;
    QString Render(const TppPages& pages) const;
private:
    double FCharWidth = 25.4 / 10;
    double FLineHeight = 25.4 / 6;
};

// Export file: one line per detail record with the values of the components flagged Save,
// in SaveOrder, separated by Delimiter, after a heading line of the saved components of the
// title and page header as they first printed (none without such components); a component
// with a SaveLength is padded or cut to that many characters (numbers, right-aligned on the
// page, are padded on the left). Values are written as the data exports write them
// (DataExport.h): numbers with a decimal point and no thousands separator, a memo's whole
// text. A value that holds the delimiter, the
// quote character or a line break is put in quotes, a quote inside it doubled, so that
// every line reads back into exactly the saved fields.
class TppReportTextFileDevice : public TppFileDevice {
public:
    using TppFileDevice::TppFileDevice;
    QString Delimiter() const { return FDelimiter; }
    void SetDelimiter(const QString& v) { FDelimiter = v; }
    QChar QuoteCharacter() const { return FQuote; }
    void SetQuoteCharacter(QChar v);   // a null character keeps '"'
    void Publish(const TppPages& pages) override;
    QString Render(const TppPages& pages) const;
private:
    QString FDelimiter = QStringLiteral(",");
    QChar FQuote = QLatin1Char('"');
};

// CSV: one line per detail record, one column per data component (data field, total or
// memo) ordered by position, after a header line with the components' data field names.
// Values as the data exports write them (DataExport.h), quoted where they must be.
class TppCSVDevice : public TppFileDevice {
public:
    using TppFileDevice::TppFileDevice;
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar v) { FDelimiter = v; }
    void Publish(const TppPages& pages) override;
    QString Render(const TppPages& pages) const;
private:
    QChar FDelimiter = QLatin1Char(',');
};

using TppDeviceCreator = std::function<std::unique_ptr<TppDevice>(const QString& fileName)>;

// Devices by name (case-insensitive). Names of formats no longer written ("WK1", "WQ1",
// "WMF" and their device names) are refused with a message naming the format.
class TppDeviceRegistry {
public:
    // Adds or replaces a device.
    void Register(const QString& name, TppDeviceCreator creator);
    bool Contains(const QString& name) const;
    QStringList Names() const;
    // Raises EReportError for an unknown or refused name.
    std::unique_ptr<TppDevice> Create(const QString& name, const QString& fileName) const;
private:
    std::map<QString, std::pair<QString, TppDeviceCreator>> FDevices;   // by lower-case name
};

// "PDFFile", "RTFFile", "HTMLFile", "XHTMLFile", "GraphicFile", "PrinterFile" (text grid),
// "ReportTextFile" and "CSVFile".
TppDeviceRegistry ppStandardDevices();
