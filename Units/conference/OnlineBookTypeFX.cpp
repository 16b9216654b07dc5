#include "Units/conference/OnlineBookTypeFX.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <memory>

namespace {

std::unique_ptr<TOnlineBookTypeFX> GShared;

const QString CheckedField = QStringLiteral("Checked");
// The computed link columns of SelectWithLink.
constexpr int LinkColumnSize = 100;
const char* const LinkColumns[] = {"OnlineLinkTypes", "OnlineLinkTypeKeys", "OnlineLinkTypeSaveKeys"};

// The items of the comma list that are whole numbers, written back as numbers.
QString WholeNumbers(const QString& ACSV)
{
    QStringList numbers;
    for (const QString& item : ACSV.split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong number = item.trimmed().toLongLong(&ok);
        if (ok)
            numbers << QString::number(number);
    }
    return numbers.join(QLatin1Char(','));
}

QString CheckedColumn(TOnlineBookTypeFX& AFX, const QString& AColumn)
{
    TDataSet& rows = *AFX.Client();
    QStringList values;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(CheckedField)->AsBoolean())
            values << rows.FieldByName(AColumn)->AsString();
    return values.join(QLatin1Char(','));
}

}   // namespace

TOnlineBookTypeFX* TOnlineBookTypeFX::Shared()
{
    return ReservationSQL::OpenedOnce<TOnlineBookTypeFX>(GShared);
}

void TOnlineBookTypeFX::SelectForHallSetup()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT CAST(0 AS Bit) AS Selected, *"));
    SelectSQL().Add(QStringLiteral("FROM OnlineBookType WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
}

void TOnlineBookTypeFX::SelectWithCSV(const QString& ACSV)
{
    const QString keys = WholeNumbers(ACSV);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT OnlineBookType.OnlineBookTypeNumber, OnlineBookType.Name"));
    if (!keys.isEmpty())
        SelectSQL().Add(QStringLiteral(",CONVERT(BIT,CASE WHEN OnlineBookType.OnlineBookTypeNumber IN (") + keys +
                        QStringLiteral(") THEN 1 ELSE 0 END) AS Checked"));
    else
        SelectSQL().Add(QStringLiteral(",CONVERT(BIT,0) AS Checked"));
    SelectSQL().Add(QStringLiteral("FROM OnlineBookType  WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
}

void TOnlineBookTypeFX::SelectWithLink()
{
    for (const char* column : LinkColumns) {
        const int at = TableDef()->Add(QLatin1String(column), TFieldType::ftString, LinkColumnSize, false, true, false, 0, 0, {}, {}, {}, {});
        TableDef()->Items(at)->Original = false;
    }
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT OnlineBookType.*,dbo.GetOnlineBookTypeLinks(OnlineBookType.OnlineBookTypeNumber,0) AS OnlineLinkTypes,"));
    SelectSQL().Add(QStringLiteral("dbo.GetOnlineBookTypeLinks(OnlineBookType.OnlineBookTypeNumber,1) AS OnlineLinkTypeKeys, "
                                   "dbo.GetOnlineBookTypeLinks(OnlineBookType.OnlineBookTypeNumber,1) AS OnlineLinkTypeSaveKeys"));
    SelectSQL().Add(QStringLiteral("FROM OnlineBookType  WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
}

QString TOnlineBookTypeFX::GetCheckedItemKeys()
{
    return CheckedColumn(*this, VelkadoDef->OnlineBookType()->OnLineBookTypeNumber());
}

QString TOnlineBookTypeFX::GetCheckedItems()
{
    return CheckedColumn(*this, VelkadoDef->OnlineBookType()->Name());
}

namespace OnlineBookTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<TOnlineBookTypeFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace OnlineBookTypeFX
