#include "Units/conference/ArrangementReservationXTabFX.h"

#include <QStringList>

namespace {

// The line columns of the reservation's selects, in the order its readers take them.
const char* const LineColumns[] = {
    "ArrangementLineNumber", "Date", "Time", "Pieces", "WareNumber", nullptr /* WareText */, "Price", "PacketItemNumber",
    "PacketItemTime", "AttachedRoomLine", "Correction", "CurrencyRate", "DepartureTime", "FK_CurrencyCountryNumber",
    "FK_ExDepartment", "FK_HallLineNumber", "FK_HallNumber", "FK_PacketChargeDepartment", "HallNumber", "IsPiecesUserModified",
    "Note", "PiecesModifiedDiff", "PlaceText", "Priority", "ReadOnly", "TimeDT", "TotalPrice", "IsUserModified",
    "PacketItemWarenumber", "PacketItemWaretext", "PacketItemPrice", "WareHasRule"};

// The same columns as the packet lines' select names them.
const char* const RoomLinkColumns[] = {
    "ArrangementLineNumber", "AttachedRoomLine", "Correction", "CurrencyRate", "Date", "DepartureTime", "FK_CurrencyCountryNumber",
    "FK_ExDepartment", "FK_HallLineNumber", "FK_HallNumber", "FK_PacketChargeDepartment", "HallNumber", "IsPiecesUserModified", "Note",
    "PacketItemNumber", "PacketItemTime", "Pieces", "PiecesModifiedDiff", "PlaceText", "Price", "Priority", "ReadOnly", "Time",
    "TimeDT", "TotalPrice", "WareNumber", "IsUserModified", "PacketItemWarenumber", "PacketItemWaretext", "PacketItemPrice",
    nullptr /* WareText */};

const QString TrimmedWareText = QStringLiteral("LTRIM(RTRIM(ArrangementLines.WareText)) AS WareText");

template <std::size_t N>
QString Columns(const char* const (&ANames)[N], bool AWithWareRule)
{
    QStringList columns;
    for (const char* name : ANames) {
        if (!name)
            columns << TrimmedWareText;
        else if (AWithWareRule || qstrcmp(name, "WareHasRule") != 0)
            columns << QStringLiteral("ArrangementLines.") + QLatin1String(name);
    }
    return columns.join(QStringLiteral(", "));
}

QString ReservationJoins(int AReferenceNumber)
{
    return QStringLiteral("FROM ArrangementLines WITH (NOLOCK)\n"
                          "INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber\n"
                          "LEFT OUTER JOIN ArrangementRoomXtab WITH (NOLOCK) ON ArrangementRoomXtab.ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber\n"
                          "WHERE ArrangementReservationsXtab.ReferenceNumber = %1")
        .arg(AReferenceNumber);
}

}   // namespace

void TArrangementReservationXTabFX::SelectArrLinesForRefno(int AReferenceNumber, bool AIncludeRoomLines, bool AIncludeExtras)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TArrangementReservationXTabFX.SelectArrLinesForRefno*/SELECT DISTINCT ") + Columns(LineColumns, true) +
                    (AIncludeRoomLines ? QStringLiteral(", ArrangementRoomXtab.LineNumber") : QString()) +
                    QStringLiteral(",CAST(0 AS Bit) AS Modified"));
    SelectSQL().Add(ReservationJoins(AReferenceNumber));
    if (!AIncludeExtras)
        SelectSQL().Add(QStringLiteral("  AND ISNULL(ArrangementLines.PacketItemNumber, 0) > 0"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ArrangementLines.Date ASC, ArrangementLines.Time ASC"));
}

void TArrangementReservationXTabFX::SelectArrLinesRoomXtab(int AReferenceNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TArrangementReservationXTabFX.SelectArrLinesRoomXtab*/SELECT DISTINCT ArrangementRoomXtab.LineNumber, ") +
                    Columns(RoomLinkColumns, false) + QStringLiteral(",  ArrangementRoomXtab.PlusProductLineNumber"));
    SelectSQL().Add(ReservationJoins(AReferenceNumber));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(ArrangementLines.PacketItemNumber, 0) > 0"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ArrangementLines.ArrangementLineNumber ASC"));
}

void TArrangementReservationXTabFX::SelectArrLinesWithWareRule(int AReferenceNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TArrangementReservationXTabFX.SelectArrLinesWithWareRule*/SELECT DISTINCT ") + Columns(LineColumns, true) +
                    QStringLiteral(",CAST(0 AS Bit) AS Modified"));
    SelectSQL().Add(ReservationJoins(AReferenceNumber));
    SelectSQL().Add(QStringLiteral("  AND ISNULL(ArrangementLines.WareHasRule, 0) = 1"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ArrangementLines.Date ASC, ArrangementLines.Time ASC"));
}

void TArrangementReservationXTabFX::DeleteRecords(TDbState* AXState, int ALineNumber)
{
    TArrangementReservationXTabFX fx(nullptr, AXState);
    fx.Delete();
    fx.Properties->SetArrangementLineNumber(ALineNumber);
    fx.ExecSQL();
}
