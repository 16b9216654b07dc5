#include "Units/reportsmain/ReportCatalogue.h"

#include <QHash>
#include <QStringList>

namespace ReportCatalogue {

const TReportAction* Find(const QString& AName)
{
    for (const TReportAction& Row : Actions())
        if (AName == QLatin1String(Row.Name))
            return &Row;
    return nullptr;
}

const QStringList& EmptyActions()
{
    static const QStringList Names = {
        QStringLiteral("aNoCRSConfirmationNumber"), QStringLiteral("aCRSActivity"),
        QStringLiteral("aCRSError"), QStringLiteral("aCRSOverbooking"),
        QStringLiteral("aCRSCheckConversion"), QStringLiteral("aCRSSourceOfBusiness"),
        QStringLiteral("aAdvanceDeposit"), QStringLiteral("aHallStatus"), QStringLiteral("aXtraList")};
    return Names;
}

bool Period(TPeriodRule ARule, const QDate& ASystemDate, TDateTime& AFrom, TDateTime& ATo)
{
    const auto endOf = [](const QDate& ADay) {
        return EncodeDateTime(ADay.year(), ADay.month(), ADay.day(), 23, 59, 59, 999);
    };
    QDate first, last;
    switch (ARule) {
    case TPeriodRule::None:
        return false;
    case TPeriodRule::Year:
    case TPeriodRule::OwnYear:
        first = QDate(ASystemDate.year(), 1, 1);
        last = QDate(ASystemDate.year(), 12, 31);
        break;
    case TPeriodRule::Month:
        first = QDate(ASystemDate.year(), ASystemDate.month(), 1);
        last = first.addMonths(1).addDays(-1);
        break;
    case TPeriodRule::PreviousMonth:
        first = QDate(ASystemDate.year(), ASystemDate.month(), 1).addMonths(-1);
        last = QDate(ASystemDate.year(), ASystemDate.month(), 1).addDays(-1);
        break;
    case TPeriodRule::Week:
        first = ASystemDate.addDays(1 - ASystemDate.dayOfWeek());
        last = first.addDays(6);
        break;
    case TPeriodRule::Yesterday:
        first = last = ASystemDate.addDays(-1);
        AFrom = DateTimeFromQDate(first);
        ATo = DateTimeFromQDate(last);
        return true;
    case TPeriodRule::SevenDays:
        first = ASystemDate;
        last = ASystemDate.addDays(6);
        AFrom = DateTimeFromQDate(first);
        ATo = DateTimeFromQDate(last);
        return true;
    }
    AFrom = DateTimeFromQDate(first);
    ATo = endOf(last);
    return true;
}

}   // namespace ReportCatalogue

namespace {
QHash<QString, TReportWindowRegistry::TConstructor>& Constructors()
{
    static QHash<QString, TReportWindowRegistry::TConstructor> Map;
    return Map;
}
QHash<QString, TReportWindowRegistry::TDataWindowConstructor>& DataWindowConstructors()
{
    static QHash<QString, TReportWindowRegistry::TDataWindowConstructor> Map;
    return Map;
}
}   // namespace

void TReportWindowRegistry::Register(const QString& AClassName, TConstructor AConstructor)
{
    Constructors().insert(AClassName, std::move(AConstructor));
}

void TReportWindowRegistry::RegisterDataWindow(const QString& AClassName, TDataWindowConstructor AConstructor)
{
    DataWindowConstructors().insert(AClassName, std::move(AConstructor));
}

void TReportWindowRegistry::Unregister(const QString& AClassName)
{
    Constructors().remove(AClassName);
    DataWindowConstructors().remove(AClassName);
}

bool TReportWindowRegistry::IsRegistered(const QString& AClassName) { return Constructors().contains(AClassName); }

bool TReportWindowRegistry::IsDataWindowRegistered(const QString& AClassName)
{
    return DataWindowConstructors().contains(AClassName);
}

QWidget* TReportWindowRegistry::CreateDataWindow(const QString& AClassName, QWidget* AOwner)
{
    const auto it = DataWindowConstructors().constFind(AClassName);
    return it == DataWindowConstructors().constEnd() ? nullptr : (*it)(AOwner);
}

TqxhReportMDIForm_W10* TReportWindowRegistry::Create(const QString& AClassName, QWidget* AOwner,
                                                     const QString& ASettingsKey, TSubReportType AKind)
{
    const auto it = Constructors().constFind(AClassName);
    return it == Constructors().constEnd() ? nullptr : (*it)(AOwner, ASettingsKey, AKind);
}
