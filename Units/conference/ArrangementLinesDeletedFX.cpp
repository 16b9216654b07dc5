#include "Units/conference/ArrangementLinesDeletedFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <functional>

namespace {

using TDeletedAccess = TArrangementLinesDeletedAccess;

// Opens the rows whose columns equal what AFilter sets, on AState; true when there is one.
bool Found(TDbState* AState, const std::function<void(TDeletedAccess&)>& AFilter)
{
    TArrangementLinesDeletedFX rows(nullptr, AState);
    AFilter(*rows.Properties);
    rows.Open();
    return !rows.IsEmpty();
}

// Deletes the rows whose columns equal what AFilter sets, on AState.
template <typename TFX, typename TAccess>
void DeleteWhere(TDbState* AState, const std::function<void(TAccess&)>& AFilter)
{
    TFX rows(nullptr, AState);
    rows.Delete();
    AFilter(*rows.Properties);
    rows.ExecSQL();
}

// Runs a move of the dates of one line's rows, the texts bound.
void MoveDate(TDbState* AState, const QString& ATable, bool AWithLine, const TArrangementLineParams& AParams, TDateTime ANewDate)
{
    TExtSQLQuery update(nullptr, AState);
    update.SQL().Add(QStringLiteral("UPDATE %1").arg(ATable));
    update.SQL().Add(QStringLiteral("SET Date = :NewDate"));
    update.SQL().Add(QStringLiteral("WHERE ReferenceNumber = %1").arg(AParams.ReferenceNumber));
    update.SQL().Add(QStringLiteral("  AND GuestNumber = %1").arg(AParams.GuestNumber));
    if (AWithLine)
        update.SQL().Add(QStringLiteral("  AND LineNumber = %1").arg(AParams.LineNumber));
    update.SQL().Add(QStringLiteral("  AND Date = :OldDate"));
    update.SQL().Add(QStringLiteral("  AND PacketItemNumber = %1").arg(AParams.PacketItemNumber));
    update.SQL().Add(QStringLiteral("  AND PacketItemTime = :PacketItemTime"));
    update.ParamByName(QStringLiteral("NewDate")).SetAsString(ReservationSQL::Date8(ANewDate));
    update.ParamByName(QStringLiteral("OldDate")).SetAsString(AParams.Date);
    update.ParamByName(QStringLiteral("PacketItemTime")).SetAsString(AParams.PacketItemTime);
    update.ExecSQL();
}

}   // namespace

bool TArrangementLinesDeletedFX::Exists(const TArrangementLineParams& AParams)
{
    return Found(AParams.State, [&](TDeletedAccess& A) {
        A.SetReferenceNumber(AParams.ReferenceNumber);
        A.SetGuestNumber(AParams.GuestNumber);
        A.SetLineNumber(AParams.LineNumber);
        A.SetDate(AParams.Date);
        A.SetPacketItemNumber(AParams.PacketItemNumber);
        A.SetPacketItemTime(AParams.PacketItemTime);
    });
}

bool TArrangementLinesDeletedFX::IsArrangementLineUserDeleted(const TArrangementLineParams& AParams)
{
    const TArrangementLineParams& P = AParams;
    const bool timed = !P.Time.trimmed().isEmpty();
    const bool ofGuest = P.GuestNumber > 0;
    // The checks in order; the first that finds a row answers.
    const struct {
        bool Applies;
        std::function<void(TDeletedAccess&)> Filter;
    } checks[] = {
        {timed,
         [&](TDeletedAccess& A) {
             A.SetReferenceNumber(P.ReferenceNumber);
             A.SetGuestNumber(0);
             A.SetDate(P.Date);
             A.SetPacketItemTime(P.PacketItemTime);
             A.SetPacketItemWarenumber(P.PacketItemWareNumber);
             A.SetPacketItemWareText(P.PacketItemWaretext);
             A.SetPacketItemPrice(Currency(P.PacketItemPrice));
         }},
        {timed && ofGuest,
         [&](TDeletedAccess& A) {
             A.SetReferenceNumber(P.ReferenceNumber);
             A.SetGuestNumber(0);
             A.SetDate(P.Date);
             A.SetPacketItemNumber(P.PacketItemNumber);
             A.SetPacketItemTime(P.PacketItemTime);
             A.SetTime(P.Time);
         }},
        {true,
         [&](TDeletedAccess& A) {
             A.SetReferenceNumber(P.ReferenceNumber);
             A.SetLineNumber(P.LineNumber);
             A.SetDate(P.Date);
             A.SetPacketItemNumber(P.PacketItemNumber);
             A.SetPacketItemTime(P.PacketItemTime);
         }},
        {true,
         [&](TDeletedAccess& A) {
             A.SetReferenceNumber(P.ReferenceNumber);
             A.SetLineNumber(P.LineNumber);
             A.SetDate(P.Date);
             A.SetPacketItemWarenumber(P.PacketItemWareNumber);
             A.SetPacketItemTime(P.PacketItemTime);
         }},
        {true,
         [&](TDeletedAccess& A) {
             A.SetReferenceNumber(P.ReferenceNumber);
             A.SetGuestNumber(P.GuestNumber);
             A.SetDate(P.Date);
             A.SetPacketItemNumber(P.PacketItemNumber);
             A.SetPacketItemTime(P.PacketItemTime);
         }},
        {ofGuest,
         [&](TDeletedAccess& A) {
             A.SetReferenceNumber(P.ReferenceNumber);
             A.SetGuestNumber(0);
             A.SetDate(P.Date);
             A.SetPacketItemNumber(P.PacketItemNumber);
             A.SetPacketItemTime(P.PacketItemTime);
         }},
    };
    for (const auto& check : checks)
        if (check.Applies && Found(P.State, check.Filter))
            return true;
    return false;
}

int TArrangementLinesDeletedFX::GetArrangementLineUserDeletedPieces(const TArrangementLineParams& AParams, bool AUseWareNumber)
{
    TExtSQLQuery pieces(nullptr, AParams.State);
    pieces.SQL().Add(QStringLiteral("SELECT DISTINCT Pieces, ReferenceNumber, Date, PacketItemNumber, PacketItemTime"));
    pieces.SQL().Add(QStringLiteral("FROM ArrangementLinesDeleted WITH (NOLOCK)"));
    pieces.SQL().Add(QStringLiteral("WHERE (1=1)"));
    pieces.SQL().Add(QStringLiteral("AND ReferenceNumber = %1").arg(AParams.ReferenceNumber));
    pieces.SQL().Add(QStringLiteral("AND Date = :Date"));
    if (AUseWareNumber)
        pieces.SQL().Add(QStringLiteral("AND WareNumber = %1").arg(AParams.WareNumber));
    else
        pieces.SQL().Add(QStringLiteral("AND PacketItemNumber = %1").arg(AParams.PacketItemNumber));
    pieces.SQL().Add(QStringLiteral("AND PacketItemTime = :PacketItemTime"));
    pieces.ParamByName(QStringLiteral("Date")).SetAsString(AParams.Date);
    pieces.ParamByName(QStringLiteral("PacketItemTime")).SetAsString(AParams.PacketItemTime);
    pieces.Open();
    int total = 0;
    for (pieces.First(); !pieces.Eof(); pieces.Next())
        total += pieces.Fields(0)->AsInteger();
    return total;
}

TUserDeletedPieces::TUserDeletedPieces(TDbState* AState, int AReferenceNumber)
{
    TExtSQLQuery pieces(nullptr, AState);
    pieces.SQL().Add(QStringLiteral("SELECT DISTINCT Pieces, Date, PacketItemNumber, PacketItemTime"));
    pieces.SQL().Add(QStringLiteral("FROM ArrangementLinesDeleted WITH (NOLOCK)"));
    pieces.SQL().Add(QStringLiteral("WHERE ReferenceNumber = :Ref"));
    pieces.ParamByName(QStringLiteral("Ref")).SetAsInteger(AReferenceNumber);
    pieces.Open();
    for (pieces.First(); !pieces.Eof(); pieces.Next()) {
        // A row without date, packet item or time equals no line's.
        if (pieces.Fields(1)->IsNull() || pieces.Fields(2)->IsNull() || pieces.Fields(3)->IsNull())
            continue;
        FPieces[Key(pieces.Fields(1)->AsString(), pieces.Fields(2)->AsInteger(), pieces.Fields(3)->AsString())].insert(
            pieces.Fields(0)->IsNull() ? 0 : pieces.Fields(0)->AsInteger());
    }
}

TUserDeletedPieces::TKey TUserDeletedPieces::Key(const QString& ADate, int APacketItemNumber, const QString& APacketItemTime)
{
    const auto fold = [](QString AText) {
        // Trailing blanks do not count, as in the server's comparison of texts.
        while (AText.endsWith(QLatin1Char(' ')))
            AText.chop(1);
        for (QChar& c : AText)
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                c = QChar(c.unicode() + ('a' - 'A'));
        return AText;
    };
    return {fold(ADate), APacketItemNumber, fold(APacketItemTime)};
}

int TUserDeletedPieces::Of(const QString& ADate, int APacketItemNumber, const QString& APacketItemTime) const
{
    const auto found = FPieces.find(Key(ADate, APacketItemNumber, APacketItemTime));
    if (found == FPieces.end())
        return 0;
    int total = 0;
    for (int pieces : found->second)
        total += pieces;
    return total;
}

bool TArrangementLinesDeletedFX::IsArrLineLineNumberDeleted(TDbState* AState, int AReferenceNumber, int ALineNumber, const QString& ADate,
                                                            int APacketItemNumber, const QString& APacketItemTime)
{
    return Found(AState, [&](TDeletedAccess& A) {
        A.SetReferenceNumber(AReferenceNumber);
        A.SetLineNumber(ALineNumber);
        A.SetPacketItemNumber(APacketItemNumber);
        A.SetDate(ADate);
        A.SetPacketItemTime(APacketItemTime);
    });
}

bool TArrangementLinesDeletedFX::ExistsDeletedLines(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return Found(AState, [&](TDeletedAccess& A) {
        A.SetReferenceNumber(AReferenceNumber);
        A.SetGuestNumber(AGuestNumber);
    });
}

bool TArrangementLinesDeletedFX::ExistsDeletedLinesRL(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    return ReservationSQL::FirstInteger(AState,
                                        QStringLiteral("SELECT COUNT(*)\nFROM ArrangementLinesDeleted WITH (NOLOCK)\n"
                                                       "INNER JOIN RESERVATIONROOMLINEXTAB RLX WITH (NOLOCK) ON RLX.ReferenceNumber = "
                                                       "ArrangementLinesDeleted.ReferenceNumber AND RLX.GuestNumber = ArrangementLinesDeleted.GuestNumber "
                                                       "AND RLX.LINENUMBER = ArrangementLinesDeleted.LineNumber\n"
                                                       "WHERE ArrangementLinesDeleted.ReferenceNumber = %1\nAND ArrangementLinesDeleted.GuestNumber = %2")
                                            .arg(AReferenceNumber)
                                            .arg(AGuestNumber),
                                        0) > 0;
}

void TArrangementLinesDeletedFX::ClearArrangementLineUserDeleted(TDbState* AState, int AReferenceNumber, int AGuestNumber, bool AForceRecreate)
{
    DeleteWhere<TArrangementLinesDeletedFX, TDeletedAccess>(AState, [&](TDeletedAccess& A) {
        A.SetReferenceNumber(AReferenceNumber);
        if (!AForceRecreate)
            A.SetGuestNumber(AGuestNumber);
    });
}

void TArrangementLinesDeletedFX::DeleteArrangementLineForLineNumber(TDbState* AState, int ALineNumber)
{
    try {
        DeleteWhere<TArrangementLinesDeletedFX, TDeletedAccess>(AState, [&](TDeletedAccess& A) { A.SetLineNumber(ALineNumber); });
    } catch (const std::exception& E) {
        TMadExceptDebugHandler::InvokeSilently(E, QStringLiteral("TArrangementLinesDeletedFX.DeleteArrangementLineForLineNumber -%1").arg(ALineNumber));
    }
}

void TArrangementLinesDeletedFX::DeleteArrDeletedLineForRoomlines(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    ReservationSQL::Execute(AState, QStringLiteral("DELETE\nFROM ArrangementLinesDeleted\n"
                                                   "WHERE ArrangementLinesDeleted.ReferenceNumber = %1\n"
                                                   "AND ArrangementLinesDeleted.GuestNumber = %2\n"
                                                   "AND ArrangementLinesDeleted.LineNumber not in (SELECT ReservationConfLineNumber FROM "
                                                   "RESERVATIONCONFERENCELINE WITH (NOLOCK) WHERE RESERVATIONCONFERENCELINE.ReferenceNumber = %1)")
                                        .arg(AReferenceNumber)
                                        .arg(AGuestNumber));
}

void TArrangementLinesDeletedFX::CleanupOrphantDeletedLines(TDbState* AState, int AReferenceNumber)
{
    try {
        ReservationSQL::Execute(AState, QStringLiteral("DELETE\nFROM ArrangementLinesDeleted\nWHERE (1=1)\n"
                                                       "  AND ArrangementLinesDeleted.LineNumber NOT IN (SELECT RESERVATIONROOMLINE.LineNumber FROM "
                                                       "RESERVATIONROOMLINE WITH (NOLOCK))\n"
                                                       "  AND ArrangementLinesDeleted.LineNumber NOT IN (SELECT ReservationConferenceLine.ReservationConfLineNumber "
                                                       "FROM ReservationConferenceLine WITH (NOLOCK))\n"
                                                       "  AND ArrangementLinesDeleted.ReferenceNumber = %1\n"
                                                       "  AND ArrangementLinesDeleted.GuestNumber > 0")
                                            .arg(AReferenceNumber));
    } catch (const std::exception& E) {
        TMadExceptDebugHandler::InvokeSilently(E, QStringLiteral("TArrangementLinesDeletedFX.CleanupOrphantDeletedLines -%1").arg(AReferenceNumber));
    }
}

void TArrangementLinesDeletedFX::MoveArrangementlineDeletedDate(TDbState* AState, const TArrangementLineParams& AParams, TDateTime ANewDate)
{
    MoveDate(AState, QStringLiteral("ArrangementLinesDeleted"), true, AParams, ANewDate);
}

void TArrangementLinesDeletedFX::UpdateDeletedLinesForNamelist(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ALineNumber)
{
    if (ALineNumber <= 0 || !ExistsDeletedLines(AState, AReferenceNumber, 0))
        return;
    TArrangementLinesDeletedFX rows(nullptr, AState);
    rows.Properties->SetReferenceNumber(AReferenceNumber);
    rows.Properties->SetGuestNumber(0);
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TArrangementLinesDeletedAccess& R = *rows.Properties;
        if (THallLineFX::ExistsHallLineID(AState, R.LineNumber()))
            continue;
        TArrangementLineParams copy;
        copy.State = AState;
        copy.ReferenceNumber = AReferenceNumber;
        copy.GuestNumber = AGuestNumber;
        copy.LineNumber = ALineNumber;
        copy.Date = R.Date();
        copy.PacketItemNumber = R.PacketItemNumber();
        copy.PacketItemTime = R.PacketItemTime();
        if (Exists(copy))
            continue;
        TArrangementLinesDeletedFX insert(nullptr, AState);
        insert.Insert();
        TArrangementLinesDeletedAccess& N = *insert.Properties;
        N.SetLineNumber(ALineNumber);
        N.SetReferenceNumber(AReferenceNumber);
        N.SetGuestNumber(AGuestNumber);
        N.SetAttachedRoomLine(R.AttachedRoomLine());
        N.SetCorrection(R.Correction());
        N.SetCurrencyRate(R.CurrencyRate());
        N.SetDate(R.Date());
        N.SetDepartureTime(R.DepartureTime());
        N.SetFK_CurrencyCountryNumber(R.FK_CurrencyCountryNumber());
        N.SetFK_ExDepartment(R.FK_ExDepartment());
        N.SetFK_HallLineNumber(R.FK_HallLineNumber());
        N.SetFK_HallNumber(R.FK_HallNumber());
        N.SetFK_PacketChargeDepartment(R.FK_PacketChargeDepartment());
        N.SetHallNumber(R.HallNumber());
        N.SetIsPiecesUserModified(R.IsPiecesUserModified());
        N.SetLastUpdDateStamp(R.LastUpdDateStamp());
        N.SetNote(R.Note());
        N.SetPacketItemNumber(R.PacketItemNumber());
        N.SetPacketItemTime(R.PacketItemTime());
        N.SetPieces(R.Pieces());
        N.SetPiecesModifiedDiff(R.PiecesModifiedDiff());
        N.SetPlaceText(R.PlaceText());
        N.SetPrice(R.Price());
        N.SetPriority(R.Priority());
        N.SetReadOnly(R.ReadOnly());
        N.SetTime(R.Time());
        N.SetWareNumber(R.WareNumber());
        N.SetWareText(R.WareText());
        insert.ExecSQL();
    }
}

void TArrangementLinesDeletedFX::SelectForUserDeletedLines(int AReferenceNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT ReferenceNumber, LineNumber, Date, Time, WareNumber, LTRIM(RTRIM(WareText)) AS WareText, Price, "
                                   "PacketItemNumber, PacketItemTime, PacketItemWarenumber, PacketItemWaretext, PacketItemPrice"));
    SelectSQL().Add(QStringLiteral("FROM ArrangementLinesDeleted WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("WHERE ReferenceNumber = %1").arg(AReferenceNumber));
    SelectSQL().EndUpdate();
}

// --- departments taken off a line

namespace {

void DepartmentFilter(TArrangementLinesDepDeletedAccess& A, const TArrangementLineParams& P, int ADepartment, bool AWithGuest)
{
    A.SetReferenceNumber(P.ReferenceNumber);
    if (AWithGuest)
        A.SetGuestNumber(P.GuestNumber);
    A.SetDate(P.Date);
    A.SetTime(P.Time);
    A.SetDepartureTime(P.DepartureTime);
    A.SetPacketItemNumber(P.PacketItemNumber);
    A.SetWareNumber(P.WareNumber);
    A.SetPrice(Currency(P.Price));
    A.SetPacketItemTime(P.PacketItemTime);
    A.SetFK_DepartmentNumber(ADepartment);
}

}   // namespace

bool TArrangementLinesDepDeletedFX::Exists(const TArrangementLineParams& AParam, int APK_DepartmentNumber)
{
    TArrangementLinesDepDeletedFX rows(nullptr, AParam.State);
    DepartmentFilter(*rows.Properties, AParam, APK_DepartmentNumber, true);
    rows.Open();
    return !rows.IsEmpty();
}

void TArrangementLinesDepDeletedFX::Remove(const TArrangementLineParams& AParam, int APK_DepartmentNumber)
{
    DeleteWhere<TArrangementLinesDepDeletedFX, TArrangementLinesDepDeletedAccess>(AParam.State, [&](TArrangementLinesDepDeletedAccess& A) {
        DepartmentFilter(A, AParam, APK_DepartmentNumber, AParam.GuestNumber > 0);
    });
}

void TArrangementLinesDepDeletedFX::ClearDeletedDeps(TDbState* AState, int AReferenceNumber)
{
    DeleteWhere<TArrangementLinesDepDeletedFX, TArrangementLinesDepDeletedAccess>(
        AState, [&](TArrangementLinesDepDeletedAccess& A) { A.SetReferenceNumber(AReferenceNumber); });
}

std::set<int> TArrangementLinesDepDeletedFX::DepartmentsOfReservation(TDbState* AState, int AReferenceNumber)
{
    TExtSQLQuery departments(nullptr, AState);
    departments.SQL().Add(QStringLiteral("SELECT DISTINCT FK_DepartmentNumber FROM ArrangementLinesDepDeleted WITH (NOLOCK)"));
    departments.SQL().Add(QStringLiteral("WHERE ReferenceNumber = :Ref AND FK_DepartmentNumber IS NOT NULL"));
    departments.ParamByName(QStringLiteral("Ref")).SetAsInteger(AReferenceNumber);
    departments.Open();
    std::set<int> numbers;
    for (departments.First(); !departments.Eof(); departments.Next())
        numbers.insert(departments.Fields(0)->AsInteger());
    return numbers;
}

bool TArrangementLinesDepDeletedFX::AnyOfReservation(TDbState* AState, int AReferenceNumber)
{
    TExtSQLQuery rows(nullptr, AState);
    rows.SQL().Add(QStringLiteral("SELECT TOP 1 ReferenceNumber FROM ArrangementLinesDepDeleted WITH (NOLOCK) WHERE ReferenceNumber = :Ref"));
    rows.ParamByName(QStringLiteral("Ref")).SetAsInteger(AReferenceNumber);
    rows.Open();
    return !rows.IsEmpty();
}

void TArrangementLinesDepDeletedFX::MoveArrangementlineDepDeletedDate(TDbState* AState, const TArrangementLineParams& AParams, TDateTime ANewDate)
{
    MoveDate(AState, QStringLiteral("ArrangementLinesDepDeleted"), false, AParams, ANewDate);
}
