#include "Units/reports/ReportWindows.h"

#include "Units/reports/RoomStatusReport.h"
#include "Units/reports/TurnAwayReport.h"
#include "Units/reportsmain/ReportCatalogue.h"

#include <QString>
#include <QStringList>

namespace {

// The class names registered here, so that the end removes exactly those.
QStringList& Registered()
{
    static QStringList names;
    return names;
}

void Add(const QString& AClassName, TReportWindowRegistry::TConstructor AConstructor)
{
    TReportWindowRegistry::Register(AClassName, std::move(AConstructor));
    Registered().append(AClassName);
}

}   // namespace

namespace ReportWindows {

void TUnitController::Initialization()
{
    Add(QStringLiteral("TRoomStatusReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TRoomStatusReportForm>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TTurnAwayReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TTurnAwayReportForm>(AOwner, AKey);
    });
}

void TUnitController::Finalization()
{
    for (const QString& name : Registered())
        TReportWindowRegistry::Unregister(name);
    Registered().clear();
}

}   // namespace ReportWindows
