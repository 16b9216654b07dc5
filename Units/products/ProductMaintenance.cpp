// The operations that change products and their prices: shortening, the price copies, the
// rate levels and the removal of old products. They run on the caller's state, whose
// transaction keeps their statements together.
#include "Units/products/ProductFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// The last status of a booking that still holds its product: cancelled, no-show and none do not.
constexpr int LastHoldingStatus = int(TReservationStatus::rsOutOfHouse);

void Run(TDbState* AState, const QStringList& ALines)
{
    TExtSQLQuery query(nullptr, AState);
    for (const QString& line : ALines)
        query.SQL().Add(line);
    query.ExecSQL();
}

// A copy procedure of the price rows with its product and date parameters.
void CopyPrices(TDbState* AState, const QString& AProcedure, const QList<std::pair<QString, int>>& AIntegers,
                const QList<std::pair<QString, TDateTime>>& ADates)
{
    TExtStoredProc proc(nullptr, AProcedure, AState);
    for (const auto& [name, value] : AIntegers)
        proc.ParamByName(name).SetAsInteger(value);
    for (const auto& [name, value] : ADates)
        proc.ParamByName(name).SetAsSQLTimeStamp(value);
    proc.ExecProc();
}

}   // namespace

bool TProductFX::ChangeEndDate(TDbState* AState, int aProductNumber, TDateTime AEndDate)
{
    if (aProductNumber <= 0 || DateOf(AEndDate) < DateOf(THotelSetupTX::SystemDateGet()))
        return false;
    const QString n = QString::number(aProductNumber);
    {
        TExtSQLQuery query(nullptr, AState);
        query.SQL().Add(QStringLiteral("SELECT CONVERT(DATETIME, MAX(ReservationRoomLine.DepartureDate), 112) FROM ReservationRoomLine  "
                                       "WITH (NOLOCK) INNER JOIN"));
        query.SQL().Add(QStringLiteral("ReservationRoomLineXtab  WITH (NOLOCK) ON ReservationRoomLine.LineNumber=ReservationRoomLineXtab.LineNumber "
                                       "INNER JOIN"));
        query.SQL().Add(QStringLiteral("Reservations  WITH (NOLOCK) ON Reservations.ReferenceNumber=ReservationRoomLineXtab.ReferenceNumber AND"));
        query.SQL().Add(QStringLiteral("Reservations.GuestNumber=ReservationRoomLineXtab.GuestNumber WHERE Reservations.Status<=%1 AND")
                            .arg(LastHoldingStatus));
        query.SQL().Add(QStringLiteral("(ReservationRoomLine.ProductNumber=%1 OR ReservationRoomLine.ProductNumber2=%1 OR "
                                       "ReservationRoomLine.ProductNumber3=%1 OR ReservationRoomLine.ProductNumber4=%1)")
                            .arg(n));
        query.Open();
        // A booking still needs the product up to its departure.
        if (!query.IsEmpty() && !query.Fields(0)->IsNull() && DateOf(AEndDate) <= DateOf(query.Fields(0)->AsDateTime()))
            return false;
    }
    Run(AState, {QStringLiteral("DELETE FROM ProductPrice WHERE ProductNumber=%1 AND DateStamp>=%2")
                     .arg(n, FormatDateTime(QStringLiteral("yyyymmdd"), AEndDate))});
    {
        TExtSQLQuery query(nullptr, AState);
        query.SQL().Add(QStringLiteral("DELETE FROM ProductPricePacket WHERE FK_ProductNumber = :pProductNumber AND EndDate >= :pStartDate"));
        query.ParamByName(QStringLiteral("pProductNumber")).SetAsInteger(aProductNumber);
        query.ParamByName(QStringLiteral("pStartDate")).SetAsDateTime(AEndDate);
        query.ExecSQL();
    }
    Run(AState, {QStringLiteral("UPDATE Products SET ProductEndDate=CONVERT(CHAR(8), CONVERT(DATETIME, (SELECT MAX (DateStamp) FROM "
                                "ProductPrice  WITH (NOLOCK) WHERE ProductNumber=%1), 112)+1, 112) WHERE ProductNumber=%1")
                     .arg(n)});
    return true;
}

void TProductFX::CopyMonthToPeriod(TDbState* AState, int aProductNumber, TDateTime ASourceday, TDateTime ADestStartDate,
                                   TDateTime ADestEndDate)
{
    CopyPrices(AState, QStringLiteral("CopyMonthToPeriod"), {{QStringLiteral("ProductNumber"), aProductNumber}},
               {{QStringLiteral("SourceDay"), ASourceday},
                {QStringLiteral("DestStartDate"), ADestStartDate},
                {QStringLiteral("DestEndDate"), ADestEndDate}});
}

void TProductFX::CopyWeekToPeriod(TDbState* AState, int aProductNumber, TDateTime ASourceMonday, TDateTime ADestStartDate,
                                  TDateTime ADestEndDate)
{
    CopyPrices(AState, QStringLiteral("CopyWeekToPeriod"), {{QStringLiteral("OldProductNumber"), aProductNumber}},
               {{QStringLiteral("SourceMonday"), ASourceMonday},
                {QStringLiteral("DestStartDate"), ADestStartDate},
                {QStringLiteral("DestEndDate"), ADestEndDate}});
}

void TProductFX::CopyWeekdaytoWeekdays(TDbState* AState, int aProductNumber, TDateTime ASourceDay, int ADayPattern,
                                       TDateTime ADestStartDate, TDateTime ADestEndDate)
{
    CopyPrices(AState, QStringLiteral("CopyWeekdayToWeekdays"),
               {{QStringLiteral("AProductNumber"), aProductNumber}, {QStringLiteral("ADayType"), ADayPattern}},
               {{QStringLiteral("ASourceDay"), ASourceDay},
                {QStringLiteral("ADestStartDate"), ADestStartDate},
                {QStringLiteral("ADestEndDate"), ADestEndDate}});
}

TDeleteInfo TProductFX::DeleteOldProducts(TDbState* AState, TProgramPart DeletedBy)
{
    TExtStoredProc proc(nullptr, QStringLiteral("DeleteOldProducts"), AState);
    proc.ParamByName(QStringLiteral("DeletedFrom")).SetAsInteger(static_cast<int>(DeletedBy));
    return TStoredProcCL::ReadDeleteInfo(proc);
}

void TProductFX::UpdateRateLevel(TDbState* AState, int AMasterProductNumber, int ASubProductNumber)
{
    Run(AState, {QStringLiteral("/*TProductFX.UpdateRateLevel*/UPDATE Products"), QStringLiteral("SET FKRateLevelId = ("),
                 QStringLiteral("  SELECT FKRateLevelId"), QStringLiteral("  FROM Products P (NOLOCK)"),
                 QStringLiteral("  WHERE P.ProductNumber = %1").arg(AMasterProductNumber), QStringLiteral(")"),
                 QStringLiteral("WHERE Products.ProductNumber = %1").arg(ASubProductNumber)});
}

void TProductFX::UpdateRateLevelOnDiscounted(TDbState* AState, int AMainProductNumber, int AFKRateLevelId)
{
    Run(AState, {QStringLiteral("/*TProductFX.UpdateRateLevel*/UPDATE Products"), QStringLiteral("SET FKRateLevelId = %1").arg(AFKRateLevelId),
                 QStringLiteral("WHERE Products.ProductNumber IN ("), QStringLiteral("  SELECT FK_ProductNumberDiscounted"),
                 QStringLiteral("  FROM ProductProductDiscountXTab WITH (NOLOCK)"),
                 QStringLiteral("  WHERE FK_ProductNumber = %1").arg(AMainProductNumber), QStringLiteral(")")});
}
