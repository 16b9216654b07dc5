#pragma once
// The report framework's types: which output a report window is producing, the file types
// with their device names and extensions, the layout variants of report windows, and the
// smaller choices the report windows share.
// The sort, owner-reservation and date choices and the layout variants live with the data
// classes below, the file types with the output rules; both are taken from there.
#include "Units/foundation/ReportTL.h"
#include "Units/output/OutputTL.h"

#include <QString>
#include <array>

enum class TReportOutputType { rotNone, rotPreview, rotPrint, rotFile, rotExcel, rotMail, rotExcelData };

constexpr int ReportFileTypeCount = int(TReportFileType::rftPrinter) + 1;

enum class TMenuButtonPressed {
    MenuBtn1, MenuBtn2, MenuBtn3, MenuBtn4, MenuBtn5, MenuBtn6, MenuBtn7, MenuBtn8,
    MenuBtn9, MenuBtn10, MenuBtn11, MenuBtn12, MenuBtn13, MenuBtn14, MenuBtn15, MenuBtn16
};

// The report engine's file device of each file type.
QString ReportFileDeviceName(TReportFileType AType);
// The extension (without the point) of each file type; "?" for those without one.
QString ReportFileExtension(TReportFileType AType);
