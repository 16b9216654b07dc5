#include "Units/reservations/ReservationRoomLineXTabFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <functional>

namespace {

// hsRoomLineSortOrder: above 0 the room line is joined, 1 orders by its arrival date.
constexpr int SortByArrivalDate = 1;
// The status of a guest in house; the product changer takes guests up to it.
constexpr int InhouseStatus = 5;

const QString RoomLineJoin = QStringLiteral("INNER JOIN ReservationRoomline");

// A counter on the nexus: made, given its count statement and prepared on first use.
TReservationRoomLineXTabFX& Counter(const QString& AName, const std::function<void(TReservationRoomLineXTabFX&)>& ASetKeys)
{
    if (auto* found = dynamic_cast<TReservationRoomLineXTabFX*>(Nexus().FindComponent(AName))) {
        if (!found->Prepared())
            found->PrepareStatement();
        return *found;
    }
    auto fx = std::make_unique<TReservationRoomLineXTabFX>();
    fx->SetName(AName);
    ASetKeys(*fx);
    fx->SelectCount();
    fx->CreateSQL();
    fx->PrepareStatement();
    return *static_cast<TReservationRoomLineXTabFX*>(Nexus().InsertComponent(AName, std::move(fx)));
}

// The first column of the first row of the open counter, 0 when there is none; closes it.
int CountAndClose(TReservationRoomLineXTabFX& ACounter)
{
    ACounter.Open();
    const int count = ACounter.Active() && !ACounter.IsEmpty() ? ACounter.Fields(0)->AsInteger() : 0;
    ACounter.Close();
    return count;
}

}   // namespace

const QString TReservationRoomLineXTabFX::GetCountResName = QStringLiteral("TReservationRoomLineXTabFX_GetCountRes");
const QString TReservationRoomLineXTabFX::GetCountGuestName = QStringLiteral("TReservationRoomLineXTabFX_GetCountGuest");

void TReservationRoomLineXTabFX::SelectByReservationNumber(int AReferenceNumber, int AGuestNumber)
{
    const int sortOrder = THotelSetupTX::SettingInt(TSetting::hsRoomLineSortOrder);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT ReservationRoomLineXTAB.* FROM ReservationRoomLineXTAB WITH (NOLOCK)"));
    if (sortOrder > 0)
        SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomline WITH (NOLOCK) ON ReservationRoomline.LineNumber = "
                                       "ReservationRoomLineXTAB.LineNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ReferenceNumber = %1").arg(AReferenceNumber));
    if (AGuestNumber >= 0)
        SelectSQL().Add(QStringLiteral("AND GuestNumber = %1").arg(AGuestNumber));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(sortOrder == SortByArrivalDate ? QStringLiteral("ORDER BY ReservationRoomline.ArrivalDate") : QString());
}

void TReservationRoomLineXTabFX::SelectBySearchHotelNumber(int ASearchHotelNumber)
{
    if (ASearchHotelNumber < 0)
        return;
    QStringList joins;
    if (!SelectSQL().Text().contains(RoomLineJoin, Qt::CaseInsensitive))
        joins << RoomLineJoin + QStringLiteral(" WITH (NOLOCK) ON ReservationRoomline.LineNumber = ReservationRoomLineXTAB.LineNumber");
    joins << QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON RoomTypes.RoomTypeNumber = ReservationRoomline.BookedTypeNumber");
    // The joins go before the statement's WHERE, when it has one.
    int at = SelectSQL().Count();
    for (int i = 0; i < SelectSQL().Count(); ++i)
        if (SelectSQL().Strings(i).trimmed().startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive)) {
            at = i;
            break;
        }
    SelectSQL().BeginUpdate();
    for (const QString& join : joins)
        SelectSQL().Insert(at++, join);
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND RoomTypes.HotelNumber = %1").arg(ASearchHotelNumber));
}

void TReservationRoomLineXTabFX::SelectAnotherGuestOnSameRoomline(int ALineNumber, int AGuestNumber)
{
    WhereSQL().Add(QStringLiteral("AND LINENUMBER = %1").arg(ALineNumber));
    WhereSQL().Add(QStringLiteral("AND GuestNumber <> %1").arg(AGuestNumber));
}

void TReservationRoomLineXTabFX::SelectOthersWithSameLineNumberAndStatus(int AGuestNumber, int ALineNumber,
                                                                         const QString& AStatusCSV)
{
    const QString statuses = ReservationSQL::NumberList(AStatusCSV);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectOthersWithSameLineNumberAndStatus"),
                    QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab RLX (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Reservations R (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND "
                                   "R.GuestNumber = RLX.GuestNumber"));
    SelectSQL().Add(QStringLiteral("WHERE RLX.GuestNumber <> %1").arg(AGuestNumber));
    SelectSQL().Add(QStringLiteral("  AND RLX.LINENUMBER = %1").arg(ALineNumber));
    SelectSQL().Add(QStringLiteral("  AND R.Status IN (%1)").arg(statuses));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineXTabFX::SelectForProductChanger(int AFromProductNumber)
{
    const QString product = QString::number(AFromProductNumber);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForProductChanger"), QStringLiteral("DECLARE @SystemDate CHAR(8)"));
    SelectSQL().Add(QStringLiteral("SELECT TOP 1 @SystemDate = SystemDate FROM System (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("SELECT RLX.* FROM ReservationRoomLineXTab RLX (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN ReservationRoomLine RL (NOLOCK) ON RL.LineNumber = RLX.LineNumber"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Reservations R (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND "
                                   "R.GuestNumber = RLX.GuestNumber"));
    SelectSQL().Add(QStringLiteral("WHERE (RL.ProductNumber = %1 OR RL.ProductNumber2 = %1 OR RL.ProductNumber3 = %1 OR "
                                   "RL.ProductNumber4 = %1)")
                        .arg(product));
    SelectSQL().Add(QStringLiteral("  AND R.Status <= %1").arg(InhouseStatus));
    SelectSQL().Add(QStringLiteral("  AND RL.ArrivalDate <= @SystemDate AND RL.DepartureDate >= @SystemDate"));
    SelectSQL().Add(QStringLiteral("ORDER BY RLX.ReferenceNumber ASC"));
    SelectSQL().EndUpdate();
}

void TReservationRoomLineXTabFX::SelectLinkedExtendedInfo(int ALineNumber)
{
    SelectSQL().Add(QStringLiteral("SELECT RLX.*, R.Status FROM ReservationRoomLineXTab RLX (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Reservations R (NOLOCK) ON R.ReferenceNumber = RLX.ReferenceNumber AND "
                                   "R.GuestNumber = RLX.GuestNumber"));
    SelectSQL().Add(QStringLiteral("WHERE RLX.LINENUMBER = %1").arg(ALineNumber));
}

bool TReservationRoomLineXTabFX::ReservationFind(int AReferenceNumber, int AGuestNumber)
{
    const auto* def = VelkadoDef->ReservationRoomLineXTab();
    return Client()->Locate(def->ReferenceNumber() + QLatin1Char(';') + def->GuestNumber(),
                            QList<Variant>{Variant(AReferenceNumber), Variant(AGuestNumber)});
}

std::unique_ptr<TReservationRoomLineXTabFX> TReservationRoomLineXTabFX::Linked(int AReferenceNumber, int AGuestNumber)
{
    auto fx = std::make_unique<TReservationRoomLineXTabFX>();
    fx->SelectSQL().BeginUpdate();
    fx->SelectSQL().Add(fx.get(), QStringLiteral("Linked"),
                        QStringLiteral("SELECT DISTINCT GuestNumber FROM ReservationRoomLineXTab (NOLOCK)"));
    fx->SelectSQL().Add(QStringLiteral("WHERE LINENUMBER IN (SELECT LINENUMBER FROM ReservationRoomLineXTab (NOLOCK) "
                                       "WHERE ReferenceNumber = %1 AND GuestNumber = %2)")
                            .arg(AReferenceNumber)
                            .arg(AGuestNumber));
    fx->SelectSQL().EndUpdate();
    fx->SetOrderBySQL(QStringLiteral("ORDER BY GuestNumber"));
    fx->Client()->Open();
    return fx;
}

int TReservationRoomLineXTabFX::GetLineNumber(int AReferenceNumber, int AGuestNumber)
{
    TReservationRoomLineXTabFX fx;
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->LINENUMBER();
}

void TReservationRoomLineXTabFX::LineNumberToReferenceAndGuestNumber(int ALineNumber, int& ReferenceNumber, int& GuestNumber)
{
    TReservationRoomLineXTabFX fx;
    fx.Properties->SetLINENUMBER(ALineNumber);
    fx.Open();
    ReferenceNumber = fx.IsEmpty() ? 0 : fx.Properties->ReferenceNumber();
    GuestNumber = fx.IsEmpty() ? 0 : fx.Properties->GuestNumber();
}

int TReservationRoomLineXTabFX::GetAnotherGuestOnSameRoomLine(int ALineNumber, int AGuestNumber)
{
    TReservationRoomLineXTabFX fx;
    fx.SelectAnotherGuestOnSameRoomline(ALineNumber, AGuestNumber);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->GuestNumber();
}

bool TReservationRoomLineXTabFX::ExistsOthersWithSameLineNumberAndStatus(int AGuestNumber, int ALineNumber,
                                                                         const QString& AStatusCSV)
{
    TReservationRoomLineXTabFX fx;
    fx.SelectOthersWithSameLineNumberAndStatus(AGuestNumber, ALineNumber, AStatusCSV);
    fx.Open();
    return !fx.IsEmpty() && fx.Fields(0)->AsInteger() > 0;
}

int TReservationRoomLineXTabFX::GetCount(int AReferenceNumber)
{
    TReservationRoomLineXTabFX& counter =
        Counter(GetCountResName, [AReferenceNumber](TReservationRoomLineXTabFX& fx) {
            fx.Properties->SetReferenceNumber(AReferenceNumber);
        });
    counter.Properties->SetReferenceNumber(AReferenceNumber);
    return CountAndClose(counter);
}

int TReservationRoomLineXTabFX::GetCount(int AReferenceNumber, int AGuestNumber, bool Live)
{
    TReservationRoomLineXTabFX& counter =
        Counter(GetCountGuestName, [AReferenceNumber, AGuestNumber](TReservationRoomLineXTabFX& fx) {
            fx.Properties->SetReferenceNumber(AReferenceNumber);
            fx.Properties->SetGuestNumber(AGuestNumber);
        });
    if (!Live && counter.FCounted && counter.FCountReference == AReferenceNumber && counter.FCountGuest == AGuestNumber)
        return counter.FCount;
    counter.Properties->SetReferenceNumber(AReferenceNumber);
    counter.Properties->SetGuestNumber(AGuestNumber);
    counter.FCount = CountAndClose(counter);
    counter.FCounted = true;
    counter.FCountReference = AReferenceNumber;
    counter.FCountGuest = AGuestNumber;
    return counter.FCount;
}

bool TReservationRoomLineXTabFX::RoomlineOnResExists(int AReferenceNumber, int AGuestNumber)
{
    return GetCount(AReferenceNumber, AGuestNumber, true) > 0;
}

void TReservationRoomLineXTabFX::UpdateLineNumber(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                  int ANewLineNumber)
{
    TReservationRoomLineXTabFX fx(nullptr, AState);
    fx.Properties->SetReferenceNumber(AReferenceNumber);
    fx.Properties->SetGuestNumber(AGuestNumber);
    fx.Edit();
    fx.Properties->SetLINENUMBER(ANewLineNumber);
    fx.ExecSQL(false, true);
}
