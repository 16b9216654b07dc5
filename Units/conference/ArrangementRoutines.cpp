#include "Units/conference/ArrangementRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"

#include <QStringList>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The lines of the reservation row from AFirst to ALast ("yyyymmdd"), by day and time;
// with a date format each led by its day.
TDbValue LinesText(TDbSession& ASession, const TDbValue& AReference, const TDbValue& AGuest, const TDbValue& AFirst, const TDbValue& ALast,
                   const QString& ADateFormat)
{
    if (AReference.IsNull() || AFirst.IsNull() || ALast.IsNull())
        return TDbValue(QString());
    const TDbResultSet lines = ASession.Query(
        QStringLiteral("SELECT al.Date, al.Time, ISNULL(NULLIF(al.WareText, ''), w.WareName) FROM ArrangementLines al WITH (NOLOCK) "
                       "INNER JOIN ArrangementReservationsXtab ax WITH (NOLOCK) ON ax.ArrangementLineNumber = al.ArrangementLineNumber "
                       "LEFT OUTER JOIN Ware w WITH (NOLOCK) ON w.WareNumber = al.WareNumber "
                       "WHERE ax.ReferenceNumber = :Ref AND ISNULL(ax.GuestNumber, 0) = :Guest AND al.Date >= :First AND al.Date <= :Last "
                       "ORDER BY al.Date, al.Time, al.ArrangementLineNumber"),
        {{QStringLiteral("Ref"), AReference},
         {QStringLiteral("Guest"), AGuest.IsNull() ? TDbValue(0) : AGuest},
         {QStringLiteral("First"), TDbValue(AFirst.AsString().trimmed())},
         {QStringLiteral("Last"), TDbValue(ALast.AsString().trimmed())}});
    QStringList texts;
    for (const auto& line : lines.Rows) {
        QString text = line.at(1).AsString().trimmed() + QLatin1Char(' ') + line.at(2).AsString().trimmed();
        if (!ADateFormat.isEmpty())
            text = FormatDateTime(ADateFormat, TString::ToDateTime(line.at(0).AsString())) + QLatin1Char(' ') + text;
        texts << text;
    }
    return TDbValue(texts.join(LineBreak));
}

TDbValue GetArrangementLineText(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    return LinesText(ASession, AArgs.at(1), AArgs.at(2), AArgs.at(0), AArgs.at(0), QString());
}

TDbValue GetArrangementLineTextArrDep(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const QString format = AArgs.at(4).IsNull() ? QString() : AArgs.at(4).AsString();
    return LinesText(ASession, AArgs.at(1), AArgs.at(2), AArgs.at(0), AArgs.at(3), format.isEmpty() ? QStringLiteral("yyyy-mm-dd") : format);
}

}   // namespace

namespace ArrangementRoutines {

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("GetArrangementLineText"), 3, {}, false, &GetArrangementLineText});
    DbRegisterScalarFunction({QStringLiteral("GetArrangementLineTextArrDep"), 5, {}, false, &GetArrangementLineTextArrDep});
}

}   // namespace ArrangementRoutines
