#include "Units/conference/FolioRestTableChairXtabFX.h"

#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

// Kept between calls of GetTableLineNumber, which the table logic makes per folio.
std::unique_ptr<TFolioRestTableChairXtabFX> GTableLines;

// A booking is not yet checked out below this status.
constexpr int CheckedOutStatus = 6;

}   // namespace

int TFolioRestTableChairXtabFX::Exists(TDbState* AState, int AFolioNumber)
{
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("SELECT count(*) as Count FROM FolioRestResTableChairsXTab  WITH (NOLOCK) WHERE FolioNumber = %1")
                                            .arg(AFolioNumber),
                                        0);
}

int TFolioRestTableChairXtabFX::GetFolioNumber(int ATableLineID)
{
    if (ATableLineID < 1)
        return 0;
    TFolioRestTableChairXtabFX links;
    links.Properties->SetRestaurantReservationNumber(ATableLineID);
    links.Open();
    return links.IsEmpty() ? 0 : links.Properties->FolioNumber();
}

int TFolioRestTableChairXtabFX::GetTableLineNumber(int AFolioNumber)
{
    if (AFolioNumber < 1)
        return 0;
    if (!GTableLines)
        GTableLines = std::make_unique<TFolioRestTableChairXtabFX>();
    TFolioRestTableChairXtabFX& links = *GTableLines;
    links.Close();
    links.Properties->SetFolioNumber(AFolioNumber);
    links.Open();
    const int line = links.IsEmpty() ? 0 : links.Properties->RestaurantReservationNumber();
    links.Close();
    return line;
}

void TFolioRestTableChairXtabFX::OpenTableWithDate(int ATableNo, int AChairNo)
{
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND TableNumber=%1 And ChairNumber=%2").arg(ATableNo).arg(AChairNo));
    if (AChairNo > 0)
        WhereSQL().Add(QStringLiteral("AND RestaurantReservationNumber IN (select RestaurantReservationNumber from RestaurantReservations WITH (NOLOCK) "
                                      "where Status < %1)")
                           .arg(CheckedOutStatus));
    else
        WhereSQL().Add(QStringLiteral("AND RestaurantReservationNumber IN (select ReservationConfLineNumber from ReservationConferenceLine WITH (NOLOCK) "
                                      "where TableStatus < %1)")
                           .arg(CheckedOutStatus));
    WhereSQL().EndUpdate();
}

namespace FolioRestTableChairXtabFX {

void TUnitController::Initialization()
{
    GTableLines.reset();
}

void TUnitController::Finalization()
{
    GTableLines.reset();
}

}   // namespace FolioRestTableChairXtabFX
