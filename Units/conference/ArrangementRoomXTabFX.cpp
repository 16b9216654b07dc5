#include "Units/conference/ArrangementRoomXTabFX.h"

#include "Units/reservations/ReservationSQL.h"

void TArrangementRoomXTabFX::Add(TDbState* AState, int AArrangementLineNumber, int ALineNumber, int APacketItemNumber, int APlusProductLineNumber)
{
    if (Exists(AState, AArrangementLineNumber, ALineNumber, APacketItemNumber, APlusProductLineNumber))
        return;
    TArrangementRoomXTabFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    fx.Properties->SetLinenumber(ALineNumber);
    fx.Properties->SetPacketItemNumber(APacketItemNumber);
    fx.Properties->SetPlusProductLineNumber(APlusProductLineNumber);
    fx.ExecSQL();
}

bool TArrangementRoomXTabFX::Exists(TDbState* AState, int AArrangementLineNumber, int ALineNumber, int APacketItemNumber, int APlusProductLineNumber)
{
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("SELECT COUNT(*) FROM ArrangementRoomXtab WITH (NOLOCK)\n"
                                                       "WHERE ArrangementLineNumber = %1\n"
                                                       "  AND LineNumber = %2\n"
                                                       "  AND PacketItemNumber = %3\n"
                                                       "  AND PlusProductLineNumber = %4")
                                            .arg(AArrangementLineNumber)
                                            .arg(ALineNumber)
                                            .arg(APacketItemNumber)
                                            .arg(APlusProductLineNumber),
                                        0) > 0;
}

void TArrangementRoomXTabFX::AddFromLineNumber(TDbState* AState, int AOldLineNumber, int ANewLineNumber)
{
    TArrangementRoomXTabFX links(nullptr, AState);
    links.SelectByLineNumber(AOldLineNumber);
    links.Open();
    for (links.First(); !links.Eof(); links.Next())
        Add(AState, links.FieldByName(QStringLiteral("arrangementlinenumber"))->AsInteger(), ANewLineNumber,
            links.FieldByName(QStringLiteral("PacketItemNumber"))->AsInteger(), links.FieldByName(QStringLiteral("PlusProductLineNumber"))->AsInteger());
}

void TArrangementRoomXTabFX::Replace(TDbState* AState, int AOldLineNumber, int ANewLineNumber)
{
    ReservationSQL::Execute(AState, QStringLiteral("/*UpdateArrangementWithNewLineNumber*/UPDATE ArrangementRoomXtab\nSET LineNumber=%1\nWHERE linenumber=%2")
                                        .arg(ANewLineNumber)
                                        .arg(AOldLineNumber));
}

void TArrangementRoomXTabFX::DeleteRecord(TDbState* AState, int ALineNumber, int AArrangementLineNumber)
{
    TArrangementRoomXTabFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetLinenumber(ALineNumber);
    fx.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    fx.ExecSQL();
}

void TArrangementRoomXTabFX::DeleteRecords(TDbState* AXState, int ALineNumber)
{
    TArrangementRoomXTabFX fx(nullptr, AXState);
    fx.Delete();
    fx.Properties->SetArrangementLineNumber(ALineNumber);
    fx.ExecSQL();
}

int TArrangementRoomXTabFX::GetLineCount(TDbState* AState, int AArrangementLineNumber)
{
    TArrangementRoomXTabFX fx(nullptr, AState);
    fx.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    fx.Open();
    int count = 0;
    for (fx.First(); !fx.Eof(); fx.Next())
        ++count;
    return count;
}

bool TArrangementRoomXTabFX::IsPacketItemInUse(TDbState* AXState, int APacketItemNumber)
{
    TArrangementRoomXTabFX fx(nullptr, AXState);
    fx.Properties->SetPacketItemNumber(APacketItemNumber);
    fx.Open();
    return !fx.IsEmpty();
}

void TArrangementRoomXTabFX::SelectByLineNumber(int ALineNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT arrangementlinenumber,Linenumber,PlusProductLineNumber,PacketItemNumber FROM arrangementroomxtab  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE linenumber=%1").arg(ALineNumber));
    SelectSQL().EndUpdate();
}

void TArrangementRoomXTabFX::SelectForArrUpdate(int AReferenceNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT ArrangementRoomXtab.Linenumber, ArrangementLines.ArrangementLineNumber FROM Arrangementlines WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                                   "ArrangementLines.ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ArrangementRoomXtab WITH (NOLOCK) ON ArrangementRoomXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ArrangementReservationsXtab.ReferenceNumber = %1").arg(AReferenceNumber));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ArrangementRoomXtab.Linenumber ASC"));
}

void TArrangementRoomXTabFX::SelectForMove(int ALineNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("select rl.ArrivalDate, rl.DepartureDate from ArrangementRoomXtab ar (nolock)"));
    SelectSQL().Add(QStringLiteral("inner join RESERVATIONROOMLINE rl (nolock) on ar.LINENUMBER = rl.LINENUMBER"));
    SelectSQL().Add(QStringLiteral("where ar.ArrangementLineNumber = %1").arg(ALineNumber));
    SelectSQL().Add(QStringLiteral("union"));
    SelectSQL().Add(QStringLiteral("Select rc.ArrivalDate, rc.departureDate from ArrangementRoomXtab ar2 (nolock)"));
    SelectSQL().Add(QStringLiteral("inner join RESERVATIONCONFERENCELINE rc (nolock) on ar2.Linenumber = rc.ReservationConfLineNumber"));
    SelectSQL().Add(QStringLiteral("where ar2.ArrangementLineNumber = %1").arg(ALineNumber));
    SelectSQL().EndUpdate();
}
