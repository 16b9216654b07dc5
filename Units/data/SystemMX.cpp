#include "Units/data/SystemMX.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"

namespace {

std::function<bool()>& InstancePerDatabaseReader()
{
    static std::function<bool()> reader;
    return reader;
}

QString ModuleID(TProgramPart Module)
{
    switch (Module) {
    case TProgramPart::ppMarketing: return QStringLiteral("{CD68051F-C111-426E-9953-96A14EABFB96}");
    case TProgramPart::ppReception: return QStringLiteral("{E40A0C6B-181A-4963-8B69-F4B34B0FC004}");
    case TProgramPart::ppCashier: return QStringLiteral("{5A0CF161-D352-11D5-BF40-0050BA1269C9}");
    case TProgramPart::ppHotelSetup: return QStringLiteral("{A11CEA09-F94B-43D8-869B-529A1FA70C6D}");
    case TProgramPart::ppManagement: return QStringLiteral("{7A5DDD52-B9D2-4827-AB8F-96A47E61F564}");
    case TProgramPart::ppReports: return QStringLiteral("{EAE60E27-F27D-43EC-A7FA-B1629B4B7874}");
    case TProgramPart::ppSelector: return QStringLiteral("{B80636C3-7D31-48DD-A0DE-ACE5B105E13E}");
    case TProgramPart::ppNightAudit: return QStringLiteral("{62A1565A-1CE3-4C36-8408-4E1DD0C8E3A5}");
    default: return QString();
    }
}

}   // namespace

void TSystemMX::SetInstancePerDatabaseReader(std::function<bool()> AReader)
{
    InstancePerDatabaseReader() = std::move(AReader);
}

QString TSystemMX::GetUniqueModuleID(TProgramPart Module)
{
    QString result = ModuleID(Module);
    const auto& reader = InstancePerDatabaseReader();
    if (reader && reader()) {
        TBaseQuery q(nullptr, TXState::GetDefaultState());
        q.SetSQLText(QStringLiteral("select db_id()"));
        q.Open();
        result = QStringLiteral("__") + q.Fields(0)->AsString() + QStringLiteral("__") + result;
    }
    return result;
}
