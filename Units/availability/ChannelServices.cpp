#include "Units/availability/ChannelServices.h"

#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

std::unique_ptr<TRateLevelRoomTypeRestrictionXTabFX> TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(
    int, TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime, int ARoomTypeNumber, const QString& AProductNumberCSV,
    int, bool)
{
    const QString products = TIntegerList::Parse(AProductNumberCSV).CSV();
    auto fx = std::make_unique<TRateLevelRoomTypeRestrictionXTabFX>();
    fx->Close();
    fx->ClearSQL(true);
    fx->SelectSQL().Add(fx.get(), QStringLiteral("RateLevelGetAllocation"),
                        QStringLiteral("SELECT P.ProductNumber, X.* FROM RateLevelRoomTypeRestrictionXtab X WITH (NOLOCK) "
                                       "INNER JOIN RateLevelRoomTypeXtab RT WITH (NOLOCK) ON RT.Id = X.FKRateLevelRoomTypeXTabId "
                                       "INNER JOIN Products P WITH (NOLOCK) ON P.FKRateLevelId = RT.FKRateLevelId "
                                       "WHERE P.ProductNumber IN (%1) AND RT.FKRoomTypeNumber = %2 "
                                       "AND X.DateStamp >= :AArrival AND X.DateStamp < :ADeparture")
                            .arg(products.isEmpty() ? QStringLiteral("NULL") : products)
                            .arg(ARoomTypeNumber));
    fx->SetOrderBySQL(QStringLiteral("ORDER BY P.ProductNumber, X.DateStamp"));
    fx->CreateSQL();
    fx->PrepareStatement();
    fx->Params().ParamByName(QStringLiteral("AArrival")).SetAsDateTime(DateOf(AArrivalDate));
    fx->Params().ParamByName(QStringLiteral("ADeparture")).SetAsDateTime(DateOf(ADepartureDate));
    fx->Client()->Open();
    return fx;
}

void TRateLevelRoomTypeRestrictionXTabFX::OTAGetRestrictionInfoForChannel(TDateTime AStartDate, TDateTime AEndDate,
                                                                         int AHotelNumber, int ARateLevelChannelId,
                                                                         const QString& ARateLevelIdCSV)
{
    Close();
    ClearSQL(true);
    SelectSQL().Add(this, QStringLiteral("OTAGetRestrictionInfoForChannel"),
                    QStringLiteral("EXEC OTAGetRestrictionInfoForChannel :AStartDate, :AEndDate, :AHotelNumber, "
                                   ":ARateLevelChannelId, :ARateLevelIdCSV"));
    CreateSQL();
    PrepareStatement();
    Params().ParamByName(QStringLiteral("AStartDate")).SetAsDateTime(AStartDate);
    Params().ParamByName(QStringLiteral("AEndDate")).SetAsDateTime(AEndDate);
    Params().ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    Params().ParamByName(QStringLiteral("ARateLevelChannelId")).SetAsInteger(ARateLevelChannelId);
    Params().ParamByName(QStringLiteral("ARateLevelIdCSV")).SetAsString(TIntegerList::Parse(ARateLevelIdCSV).CSV());
}
