#pragma once
// The table of the suite's installable files, as far as the program loads files by it: each
// row's folder, base name and kind, and the file name that the kind's extension makes of it.
#include <QString>

// The kinds of installable file; the kind gives the extension.
enum class TInstallPackageFileAttr { ipfaExe, ipfaPlg, ipfaService, ipfaZip, ipfaDll, ipfaConfig, ipfaBat, ipfaXML };

struct TInstallPackageFileRecord {
    QString Dir;    // below the installation's folder; empty for the folder itself
    QString Name;   // without extension
    TInstallPackageFileAttr Attr = TInstallPackageFileAttr::ipfaExe;
};

// The rows that the program loads libraries by.
constexpr int InstallPackCreditCardLibrary = 64;
constexpr int InstallPackFiscalUnitLibrary = 71;

// The row of that number; raises ERangeError for a row the table does not hold.
const TInstallPackageFileRecord& InstallPackageFile(int ARow);
// The extension of a kind, with its point. A library of this platform is a shared object.
QString InstallPackageFileExtension(TInstallPackageFileAttr AAttr);
// The row's base name with its kind's extension, without a folder.
QString InstallPackageFileName(int ARow);
