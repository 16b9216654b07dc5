#include "Units/lists/ListSQL.h"

#include "Platform/dataset/QueryDataSet.h"
#include "Platform/rtl/Exception.h"

namespace ListSQL {

const QString RowGuest = QStringLiteral("Reservations.GuestNumber");
const QString HeadGuest = QStringLiteral("0");
const QString DummyElement = QStringLiteral("-1");

QString DummyEnded(const QString& AList)
{
    return AList.isEmpty() ? DummyElement : AList + QLatin1Char(',') + DummyElement;
}

QString Quoted(const QString& AText)
{
    QString text = AText;
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString TBoundValues::Text(const QString& AName, const QString& AValue)
{
    for (const auto& [name, value] : std::as_const(FValues))
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("The select binds %1 twice").arg(AName));
    FValues.append({AName, AValue});
    return QLatin1Char(':') + AName;
}

QString TBoundValues::TextList(const QString& AName, const QString& ACSV)
{
    if (ACSV.isEmpty())
        return QString();
    QStringList names;
    const QStringList items = ACSV.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i)
        names << Text(AName + QString::number(i + 1), items[i].trimmed());
    return names.join(QStringLiteral(", "));
}

QString TBoundValues::Value(const QString& AName) const
{
    for (const auto& [name, value] : FValues)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return value;
    throw Exception(QStringLiteral("The select binds no %1").arg(AName));
}

void TBoundValues::BindTo(TSQLQuery& AQuery) const
{
    for (const auto& [name, value] : FValues)
        AQuery.ParamByName(name).SetAsString(value);
}

QString AddressValue(const QString& AColumn, TAddressType AType, const QString& AGuest, const QString& AAs, bool ATop)
{
    // A join from the row's links rather than "AddressNumber IN (links)": the engine would
    // build the list of links afresh for every row of the select.
    return QStringLiteral("(SELECT %1ListAddress.%2 FROM ReservationAddressXTab ListAddressLink WITH (NOLOCK) INNER JOIN "
                          "ReservationAddress ListAddress WITH (NOLOCK) ON ListAddress.AddressNumber = ListAddressLink.AddressNumber "
                          "WHERE ListAddressLink.ReferenceNumber = Reservations.ReferenceNumber AND ListAddressLink.GuestNumber = %3 "
                          "AND ListAddress.AddressType = %4) AS %5,")
        .arg(ATop ? QStringLiteral("TOP 1 ") : QString(), AColumn, AGuest)
        .arg(static_cast<int>(AType))
        .arg(AAs);
}

} // namespace ListSQL
