#include "Units/foundation/InstallPackTL.h"

#include "Platform/rtl/Exception.h"

#include <array>
#include <utility>

namespace {

using TRow = std::pair<int, TInstallPackageFileRecord>;

const std::array<TRow, 2>& Rows()
{
    static const std::array<TRow, 2> rows{{
        {InstallPackCreditCardLibrary, {QString(), QStringLiteral("CC_Quellion"), TInstallPackageFileAttr::ipfaDll}},
        {InstallPackFiscalUnitLibrary, {QString(), QStringLiteral("Brannvik"), TInstallPackageFileAttr::ipfaDll}},
    }};
    return rows;
}

}   // namespace

const TInstallPackageFileRecord& InstallPackageFile(int ARow)
{
    for (const TRow& row : Rows())
        if (row.first == ARow)
            return row.second;
    throw ERangeError(QStringLiteral("InstallPackageFile: no installable file %1").arg(ARow));
}

QString InstallPackageFileExtension(TInstallPackageFileAttr AAttr)
{
    switch (AAttr) {
    case TInstallPackageFileAttr::ipfaExe:
    case TInstallPackageFileAttr::ipfaService:
        return QStringLiteral(".exe");
    case TInstallPackageFileAttr::ipfaPlg:
        return QStringLiteral(".plg");
    case TInstallPackageFileAttr::ipfaZip:
        return QStringLiteral(".zip");
    case TInstallPackageFileAttr::ipfaDll:
        return QStringLiteral(".so");
    case TInstallPackageFileAttr::ipfaConfig:
        return QStringLiteral(".config");
    case TInstallPackageFileAttr::ipfaBat:
        return QStringLiteral(".bat");
    case TInstallPackageFileAttr::ipfaXML:
        return QStringLiteral(".XML");
    }
    return QString();
}

QString InstallPackageFileName(int ARow)
{
    const TInstallPackageFileRecord& row = InstallPackageFile(ARow);
    return row.Name + InstallPackageFileExtension(row.Attr);
}
