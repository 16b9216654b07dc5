// The upkeep of a reservation's arrangement lines while a booking is edited: deletions and the
// users' deleted departments, departments and halls cleared, the plenum hall put on and taken
// off, times moved with a hall line, a change copied to the same line of other course
// reservations, and a few questions about the lines.
#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/conference/ArrangementReservationConferenceLineXTabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/followups/FollowUpMX.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace {

const QString TimeFormat = QStringLiteral("hh:nn");
const QString LineBreak = QStringLiteral("\r\n");

// The lines of the reservation, as the statements here name them.
const QString ReservationLines = QStringLiteral("ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WITH "
                                                "(NOLOCK) WHERE ReferenceNumber = :pReferenceNumber)");

int Execute(TDbState* AState, const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams)
{
    TExtSQLQuery statement(nullptr, AState);
    statement.SQL().Add(ASQL);
    for (const auto& [name, value] : AParams)
        statement.ParamByName(name).SetValue(value);
    return statement.ExecSQL();
}

// The first column of the first row of a count; on the default state for none.
int CountOf(TDbState* AState, const QString& ASQL, int AReferenceNumber)
{
    TExtSQLQuery count(nullptr, AState);
    count.SQL().Add(ASQL);
    count.ParamByName(QStringLiteral("pReferenceNumber")).SetAsInteger(AReferenceNumber);
    count.Open();
    return count.IsEmpty() ? 0 : count.Fields(0)->AsInteger();
}

// The class name of the statements' query, for their comments.
QString QueryClass()
{
    static const QString name = TExtSQLQuery(nullptr, nullptr).ClassName();
    return name;
}

TDateTime ReservationDate(TDbState* AState, const QString& AAggregate, int AReferenceNumber)
{
    TExtSQLQuery date(nullptr, AState);
    date.SQL().Add(QStringLiteral("SELECT %1 FROM Reservations (NOLOCK)").arg(AAggregate));
    date.SQL().Add(QStringLiteral("WHERE ReferenceNumber = %1").arg(AReferenceNumber));
    date.Open();
    return date.IsEmpty() ? TDateTime() : TString::ToDateTime(date.Fields(0)->AsString());
}

}   // namespace

bool TArrangementUtilsMX::CanDeleteArrangementLine(TDbState* AState, int AArrangementLineNumber)
{
    TArrangementReservationConferenceLineXTabFX links(nullptr, AState);
    links.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    links.Open();
    std::vector<int> hallLines;
    for (links.First(); !links.Eof(); links.Next())
        hallLines.push_back(links.Properties->ReservationConfLineNumber());
    links.Close();
    for (const int hallLine : hallLines)
        if (!THallLineFX::CheckNoEconomyOnTable(AState, hallLine))
            return false;
    return true;
}

void TArrangementUtilsMX::DeleteArrangementLineForLineNumber(TDbState* AState, int ALineNumber)
{
    TArrangementLinesDeletedFX::DeleteArrangementLineForLineNumber(AState, ALineNumber);
}

void TArrangementUtilsMX::LogUserDeletedArrangementLine(TDbState* AState, int AArrangementLineNumber)
{
    TExtStoredProc procedure(nullptr, QStringLiteral("LogUserDeletedArrangementLine"), AState, false);
    procedure.ParamByName(QStringLiteral("AArrangementLineNumber")).SetAsInteger(AArrangementLineNumber);
    procedure.ExecProc();
}

void TArrangementUtilsMX::LogUserDeletedArrangementLineDepartment(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                                  int AArrangementLineNumber, int APK_DepartmentNumber)
{
    TArrangementLineFX line(nullptr, AState);
    line.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    line.Open();
    if (line.IsEmpty())
        return;
    const TArrangementLinesAccess& l = *line.Properties;
    TArrangementLinesDepDeletedFX log(nullptr, AState);
    log.Insert();
    TArrangementLinesDepDeletedAccess& p = *log.Properties;
    p.SetReferenceNumber(AReferenceNumber);
    p.SetGuestNumber(AGuestNumber);
    p.SetLineNumber(AArrangementLineNumber);
    p.SetPacketItemNumber(l.PacketItemNumber());
    p.SetPacketItemPrice(l.PacketItemPrice());
    p.SetPacketItemTime(l.PacketItemTime());
    p.SetPacketItemWarenumber(l.PacketItemWareNumber());
    p.SetPacketItemWareText(l.PacketItemWareText());
    p.SetFK_DepartmentNumber(APK_DepartmentNumber);
    p.SetDate(l.Date());
    p.SetTime(l.Time());
    p.SetDepartureTime(l.DepartureTime());
    p.SetPrice(l.Price());
    p.SetWareNumber(l.WareNumber());
    line.Close();
    log.ExecSQL();
}

void TArrangementUtilsMX::RemoveArrangementLineDepartments(TDbState* AState, int AReferenceNumber)
{
    if (THotelSetupTX::SettingBool(TSetting::hsChargePacketDepartmentEnabled))
        RemovePacketChargeDepartments(AState, AReferenceNumber);
    if (THotelSetupTX::SettingBool(TSetting::hsForceExtraDepartmentOnArrangement))
        RemoveExDepartments(AState, AReferenceNumber);
}

void TArrangementUtilsMX::RemoveExDepartments(TDbState* AState, int AReferenceNumber)
{
    Execute(AState,
            QStringLiteral("/*") + QueryClass() + QStringLiteral(".RemoveArrangementLineDepartments*/UPDATE ArrangementLines SET FK_ExDepartment = NULL WHERE ") +
                ReservationLines,
            {{QStringLiteral("pReferenceNumber"), Variant(AReferenceNumber)}});
}

void TArrangementUtilsMX::RemovePacketChargeDepartments(TDbState* AState, int AReferenceNumber)
{
    Execute(AState,
            QStringLiteral("/*") + QueryClass() +
                QStringLiteral(".RemoveArrangementLineDepartments*/UPDATE ArrangementLines SET FK_PacketChargeDepartment = NULL WHERE ") + ReservationLines,
            {{QStringLiteral("pReferenceNumber"), Variant(AReferenceNumber)}});
}

void TArrangementUtilsMX::RemoveArrangementLinesOnReservation(TDbState* AState, int AReferenceNumber)
{
    Execute(AState,
            QStringLiteral("/*") + QueryClass() +
                QStringLiteral(".RemoveArrangementLinesOnReservation*/"
                               "SELECT DISTINCT ArrangementReservationsXTab.ArrangementLineNumber INTO #TEMP FROM ArrangementReservationsXTab WITH (NOLOCK) "
                               "INNER JOIN ArrangementRoomXTab WITH (NOLOCK) ON ArrangementRoomXTab.ArrangementLineNumber = "
                               "ArrangementReservationsXTab.ArrangementLineNumber WHERE ArrangementReservationsXTab.ReferenceNumber = :pReferenceNumber;\n"
                               "DELETE FROM ArrangementReservationsXTab WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM #TEMP);\n"
                               "DELETE FROM ArrangementRoomXTab WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM #TEMP);\n"
                               "DELETE FROM ArrangementLines WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM #TEMP);\n"
                               "DROP TABLE #TEMP"),
            {{QStringLiteral("pReferenceNumber"), Variant(AReferenceNumber)}});
}

void TArrangementUtilsMX::RemoveArrLinesHallRef(TDbState* AState, int AReferenceNumber, int AHallNumber)
{
    TGenerateArrangementParams params;
    params.State = AState;
    params.Referencenumber = AReferenceNumber;
    params.GuestNumber = 0;
    TClientDataSet lines;
    GetNewArrLinesForReservationDataset(params, false, false, &lines);
    lines.SetFilter(QStringLiteral("HallNumber = %1").arg(AHallNumber));
    lines.SetFiltered(true);
    std::vector<int> numbers;
    for (lines.First(); !lines.Eof(); lines.Next())
        numbers.push_back(lines.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger());
    for (const int number : numbers)
        TArrangementLineFX::RemoveArrLineHallNumber(AState, number);
}

void TArrangementUtilsMX::RemovePlenumHallFromArrLines(TDbState* AState, int AConferenceRoomNumber, int AReferenceNumber, int AGuestNumber)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsHallAddPlenumHallToArr))
        return;
    Execute(AState,
            QStringLiteral("/*TArrangementUtilsMX.RemovePlenumHallFromArrLines*/UPDATE ArrangementLines SET HallNumber = NULL, IsHallnumberPlenum = NULL "
                           "WHERE HallNumber = :pHallNumber AND IsHallnumberPlenum = 1 AND ArrangementLineNumber IN (SELECT ArrangementLineNumber "
                           "FROM ArrangementReservationsXtab WITH (NOLOCK) WHERE ReferenceNumber = :pReferenceNumber AND GuestNumber = :pGuestNumber)"),
            {{QStringLiteral("pHallNumber"), Variant(AConferenceRoomNumber)},
             {QStringLiteral("pReferenceNumber"), Variant(AReferenceNumber)},
             {QStringLiteral("pGuestNumber"), Variant(AGuestNumber)}});
}

void TArrangementUtilsMX::UpdateArrLinesWithPlenumHall(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsHallAddPlenumHallToArr))
        return;
    if (THallLineFX::GetPlenumCount(AState, AReferenceNumber) != 1)
        return;
    const int hallLine = THallLineFX::GetPlenumHallLineID(AState, AReferenceNumber);
    const int hall = hallLine > 0 ? THallLineFX::GetConferenceRoomNumber(hallLine) : 0;
    if (hallLine <= 0 || hall <= 0)
        return;
    Execute(AState,
            QStringLiteral("/*TArrangementUtilsMX.UpdateArrLinesWithPlenumHall*/UPDATE ArrangementLines SET HallNumber = :pHallNumber, "
                           "IsHallnumberPlenum = 1 WHERE ((ISNULL(HallNumber, 0) = 0 AND ISNULL(IsHallnumberPlenum, 0) = 0) OR "
                           "(ISNULL(HallNumber, 0) > 0 AND IsHallnumberPlenum = 1)) AND ArrangementLineNumber IN (SELECT ArrangementLineNumber "
                           "FROM ArrangementReservationsXtab WITH (NOLOCK) WHERE ReferenceNumber = :pReferenceNumber AND GuestNumber = :pGuestNumber)"),
            {{QStringLiteral("pHallNumber"), Variant(hall)},
             {QStringLiteral("pReferenceNumber"), Variant(AReferenceNumber)},
             {QStringLiteral("pGuestNumber"), Variant(AGuestNumber)}});
}

void TArrangementUtilsMX::UpdateArrangementTimes(TDbState* AState, int AHallLineID, TDateTime AArrivalTime, TDateTime)
{
    TExtSQLQuery lines(nullptr, AState);
    lines.SQL().Add(QStringLiteral("/*TArrangementUtilsMX.UpdateArrangementTimes*/SELECT AL.ArrangementLineNumber, AL.Time, AL.DepartureTime "
                                   "FROM ArrangementReservationConferenceLineXtab X WITH (NOLOCK) INNER JOIN ArrangementLines AL WITH (NOLOCK) "
                                   "ON AL.ArrangementLineNumber = X.ArrangementLineNumber WHERE X.ReservationConfLineNumber = :pHallLine"));
    lines.ParamByName(QStringLiteral("pHallLine")).SetAsInteger(AHallLineID);
    lines.Open();
    struct TMove {
        int Line;
        std::optional<int> Minutes;   // none for a line without end time, which keeps none
    };
    std::vector<TMove> moves;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString departure = lines.Fields(2)->AsString().trimmed();
        std::optional<int> minutes;
        if (!departure.isEmpty())
            minutes = int(MinutesBetween(ReservationSQL::TimeOfDay(lines.Fields(1)->AsString().trimmed()), ReservationSQL::TimeOfDay(departure)));
        moves.push_back({lines.Fields(0)->AsInteger(), minutes});
    }
    lines.Close();
    const QString start = FormatDateTime(TimeFormat, AArrivalTime);
    for (const TMove& move : moves)
        Execute(AState,
                QStringLiteral("/*TArrangementUtilsMX.UpdateArrangementTimes*/UPDATE ArrangementLines SET Time = :pTime, DepartureTime = :pDepartureTime "
                               "WHERE ArrangementLineNumber = :pLine"),
                {{QStringLiteral("pTime"), Variant(start)},
                 {QStringLiteral("pDepartureTime"),
                  move.Minutes ? Variant(FormatDateTime(TimeFormat, IncMinute(AArrivalTime, *move.Minutes)).trimmed()) : Variant::Null()},
                 {QStringLiteral("pLine"), Variant(move.Line)}});
}

void TArrangementUtilsMX::UpdateArrLineMultiReservations(const TArrangementMultiRes& AParams)
{
    if (AParams.RefNosToChangeCSV.trimmed().isEmpty())
        return;
    TArrangementLineFX source(nullptr, AParams.State);
    source.Properties->SetArrangementLineNumber(AParams.SrcArrangementLineNumber);
    source.Open();
    if (source.IsEmpty())
        return;
    struct TValue {
        const char* Column;
        const char* From;
        const char* To;
        QString Source;
    };
    std::vector<TValue> values{{"Time", "From Time: ", " to Time: ", {}},
                               {"DepartureTime", "From Dep.Time: ", " to Dep.Time: ", {}},
                               {"WareNumber", "From Warenumber: ", " to Warenumber: ", {}},
                               {"WareText", "From Waretext: ", " to Waretext: ", {}},
                               {"HallNumber", "From Hallnumber: ", " to Hallnumber: ", {}},
                               {"PlaceText", "From Place: ", " to Place: ", {}}};
    for (TValue& value : values)
        value.Source = source.FieldByName(QLatin1String(value.Column))->AsString();
    source.Close();

    TArrangementLineFX targets(nullptr, AParams.State);
    targets.SelectForArrangementMultiResChange(AParams);
    targets.Open();
    std::vector<int> lines;
    for (targets.First(); !targets.Eof(); targets.Next())
        lines.push_back(targets.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger());
    targets.Close();
    for (const int lineNumber : lines) {
        TArrangementReservationXTabFX link(nullptr, AParams.State);
        link.Properties->SetArrangementLineNumber(lineNumber);
        link.Open();
        const int reference = link.IsEmpty() ? 0 : link.Properties->ReferenceNumber();
        const int guest = link.IsEmpty() ? 0 : link.Properties->GuestNumber();
        link.Close();

        TArrangementLineFX target(nullptr, AParams.State);
        target.Properties->SetArrangementLineNumber(lineNumber);
        target.Client()->Open();
        TDataSet& row = *target.Client();
        if (row.IsEmpty())
            continue;
        row.Edit();
        QString note = QStringLiteral("Multichanged arrangementline: ") + LineBreak;
        bool changed = false;
        for (const TValue& value : values) {
            TField* field = row.FieldByName(QLatin1String(value.Column));
            const QString old = field->AsString();
            if (old == value.Source)
                continue;
            changed = true;
            if (value.Source.isEmpty())
                field->Clear();
            else
                field->SetAsString(value.Source);
            note += QLatin1String(value.From) + old + QLatin1String(value.To) + value.Source + LineBreak;
        }
        if (!changed) {
            row.Cancel();
            continue;
        }
        row.Post();
        target.Client()->ExtApplyUpdates();
        TCreateResFollowupParams followUp;
        InitCreateResFollowupParams(followUp);
        followUp.AState = AParams.State;
        followUp.AReferenceNumber = reference;
        followUp.AGuestNumber = guest;
        followUp.AReservationAction = TReservationAction::raChange;
        followUp.ANote = note;
        followUp.AFollowupType = TFollowUpType::futLogReservation;
        followUp.AFollowupSubType = TFollowUpSubType::fustChanged;
        followUp.AAddDetailedLog = true;
        TFollowUpMX::CreateReservationFollowUp(followUp);
    }
}

bool TArrangementUtilsMX::HasInvalidExDepartments(int AReferenceNumber)
{
    const QString lines = QStringLiteral("FROM ArrangementLines WITH (NOLOCK) INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON "
                                         "ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber "
                                         "INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber ");
    const QString extras = QStringLiteral("WHERE ArrangementReservationsXtab.ReferenceNumber = :pReferenceNumber AND "
                                          "ISNULL(ArrangementLines.PacketItemNumber, 0) = 0 AND ISNULL(ArrangementLines.WareNumber, 0) > 0");
    if (CountOf(nullptr, QStringLiteral("SELECT COUNT(*) ") + lines + extras + QStringLiteral(" AND ISNULL(ArrangementLines.FK_ExDepartment, 0) = 0"),
                AReferenceNumber) > 0)
        return true;
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled))
        return false;
    return CountOf(nullptr,
                   QStringLiteral("/*") + QueryClass() + QStringLiteral(".HasInvalidExDepartments*/SELECT COUNT(*) ") + lines +
                       QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment ") +
                       extras + QStringLiteral(" AND ReservationMain.HotelNumber <> Departments.HotelNumber"),
                   AReferenceNumber) > 0;
}

bool TArrangementUtilsMX::HasInvalidPacketChargeDepartements(int AReferenceNumber)
{
    const QString head = QStringLiteral("/*") + QueryClass() + QStringLiteral(".HasInvalidPacketChargeDepartments*/SELECT COUNT(*) ");
    const QString lines = QStringLiteral("FROM ArrangementLines WITH (NOLOCK) INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON "
                                         "ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber "
                                         "INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber ");
    const QString packets = QStringLiteral("WHERE ArrangementReservationsXtab.ReferenceNumber = :pReferenceNumber AND ISNULL(PacketItemNumber,0) > 0");
    if (CountOf(nullptr, head + lines + packets + QStringLiteral(" AND ISNULL(ArrangementLines.FK_PacketChargeDepartment, 0) = 0"), AReferenceNumber) > 0)
        return true;
    if (THotelSetupTX::SettingBool(TSetting::hsBookMixedResourcesEnabled))
        return false;
    return CountOf(nullptr,
                   head + lines +
                       QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_PacketChargeDepartment ") +
                       packets + QStringLiteral(" AND ReservationMain.HotelNumber <> Departments.HotelNumber"),
                   AReferenceNumber) > 0;
}

TDateTime TArrangementUtilsMX::GetMaxArrangementDate(TDbState* AState, int AReferenceNumber, int)
{
    return ReservationDate(AState, QStringLiteral("MAX(DepartureDate)"), AReferenceNumber);
}

TDateTime TArrangementUtilsMX::GetMinArrangementDate(TDbState* AState, int AReferenceNumber, int)
{
    return ReservationDate(AState, QStringLiteral("MIN(ArrivalDate)"), AReferenceNumber);
}

QString TArrangementUtilsMX::GetArrangementLineText(int AReferenceNumber, int AGuestNumber, TDateTime AStartDatetime, TDateTime AEndDatetime)
{
    TArrangementLineFX lines;
    lines.SelectForTablebookingPlan(AReferenceNumber, AGuestNumber, AStartDatetime, AEndDatetime);
    lines.Open();
    QStringList texts;
    for (lines.First(); !lines.Eof(); lines.Next())
        texts << lines.Properties->Time() + QLatin1Char(' ') + lines.Properties->WareText();
    return texts.join(LineBreak);
}

QString TArrangementUtilsMX::GetArrangementAddOnsForKeyCard(int AReferenceNumber, int AGuestNumber)
{
    TArrangementLineFX addOns;
    addOns.SelectAddons(AReferenceNumber, AGuestNumber);
    addOns.Open();
    if (addOns.IsEmpty())
        return QString();
    QString text = QStringLiteral(";");
    for (addOns.First(); !addOns.Eof(); addOns.Next())
        text += addOns.FieldByName(QStringLiteral("FK_IntKeyCardAddons"))->AsString() + QLatin1Char(';');
    return text;
}
