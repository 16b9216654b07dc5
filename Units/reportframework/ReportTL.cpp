#include "Units/reportframework/ReportTL.h"

namespace {

const std::array<const char*, ReportFileTypeCount> DeviceNames = {
    "LotusFile", "QuattroFile", "XLSReport", "GraphicFile", "HTMLFile", "XHTMLFile", "RTFFile", "PDFFile", "PrinterFile"};
const std::array<const char*, ReportFileTypeCount> Extensions = {"?", "?", "xls", "?", "html", "xhtml", "rtf", "pdf", "?"};

}   // namespace

QString ReportFileDeviceName(TReportFileType AType)
{
    return QString::fromLatin1(DeviceNames.at(std::size_t(AType)));
}

QString ReportFileExtension(TReportFileType AType)
{
    return QString::fromLatin1(Extensions.at(std::size_t(AType)));
}
