// Generation after a changed room or hall line, and the recreation of a reservation's
// arrangement with the users' changes carried over (TArrangementUtilsMX).
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/conference/ArrangementGeneration.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementDatasetValues.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/conference/ArrangementRoomXTabFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/followups/FollowUpMX.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/LockWriter.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Platform/database/DbError.h"
#include "Units/data/BaseQuery.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

const QString GenerateMethod = QStringLiteral("TArrangementUtilsMX.GenerateArrangement");
const QString HallMethod = QStringLiteral("TConfRoomBookingLine.GenerateArrangement_");
const QString RecreateMethod = QStringLiteral("TArrangementUtilsMX.RecreateArrangement");
const QString LineBreak = QStringLiteral("\r\n");

bool LoggingOn()
{
    return THotelSetupTX::SettingBool(TSetting::hsEnableArrangementLineLogging);
}

void LogInfo(const QString& AMethod, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AMethod, AText);
}

void LogLines(const QString& AMethod, const QString& AStart, const QString& AEnd, TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    LogInfo(AMethod, AStart);
    TArrangementUtilsMX::LogCurrentArrangementLines(AState, AReferenceNumber, AGuestNumber);
    LogInfo(AMethod, AEnd);
}

// The main stay's day as the arrangement counts it: a time before the arrangement day
// starts belongs to the day before.
TDateTime ArrangementDay(TDateTime AValue)
{
    const TDateTime starts = TimeOf(THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
    const TDateTime day = DateOf(AValue);
    return TimeOf(AValue) < starts ? IncDay(day, -1) : day;
}

QString Bool(bool AValue)
{
    return AValue ? QStringLiteral("-1") : QStringLiteral("0");
}

QString ParameterDump(const TGenerateArrangementParams& P)
{
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("Old_ProductNumber: "), QString::number(P.Old_ProductNumber)},
        {QStringLiteral("New_ProductNumber: "), QString::number(P.New_ProductNumber)},
        {QStringLiteral("WhichDay: "), QString::number(P.WhichDay)},
        {QStringLiteral("Old_StartDate: "), DateToStr(P.Old_StartDate)},
        {QStringLiteral("New_StartDate: "), DateToStr(P.New_StartDate)},
        {QStringLiteral("Old_EndDate: "), DateToStr(P.Old_EndDate)},
        {QStringLiteral("New_EndDate: "), DateToStr(P.New_Enddate)},
        {QStringLiteral("MainResArrival: "), DateToStr(P.MainResArrival)},
        {QStringLiteral("MainResDeparture: "), DateToStr(P.MainResDeparture)},
        {QStringLiteral("Referencenumber: "), QString::number(P.Referencenumber)},
        {QStringLiteral("GuestNumber: "), QString::number(P.GuestNumber)},
        {QStringLiteral("Old_NumberOfPersons: "), QString::number(P.Old_NumberOfPersons)},
        {QStringLiteral("New_NumberOfpersons: "), QString::number(P.New_NumberOfpersons)},
        {QStringLiteral("Old_NumberOfChildren1: "), QString::number(P.Old_NumberOfChildren1)},
        {QStringLiteral("New_NumberOfChildren1: "), QString::number(P.New_NumberOfChildren1)},
        {QStringLiteral("Old_NumberOfChildren2: "), QString::number(P.Old_NumberOfChildren2)},
        {QStringLiteral("New_NumberOfChildren2: "), QString::number(P.New_NumberOfChildren2)},
        {QStringLiteral("Old_Pieces: "), QString::number(P.Old_Pieces)},
        {QStringLiteral("New_Pieces: "), QString::number(P.New_Pieces)},
        {QStringLiteral("StartProduct: "), Bool(P.StartProduct)},
        {QStringLiteral("oldStarProduct: "), Bool(P.oldStarProduct)},
        {QStringLiteral("FromNamelist: "), Bool(P.FromNamelist)},
        {QStringLiteral("FirstPersonPays: "), Bool(P.FirstPersonPays)},
        {QStringLiteral("Linenumber: "), QString::number(P.Linenumber)},
        {QStringLiteral("AHotelNumber: "), QString::number(P.HotelNumber)},
        {QStringLiteral("DisCountPercent: "), CurrToStr(P.DisCountPercent)},
        {QStringLiteral("RoomTypeNumber: "), QString::number(P.RoomTypeNumber)},
    };
    QStringList texts;
    for (const auto& pair : pairs)
        texts << pair.first + pair.second;
    return QStringLiteral("Calling GenerateArrangementFromNameList with these parameters: ") + LineBreak + texts.join(QStringLiteral(", ")) +
           LineBreak;
}

// One value of a procedure call; the statement names the procedure and its parameters in
// order, each bound.
struct TCallValue {
    QString Name;
    Variant Value;
};

void Execute(TDbState* AState, const QString& AProcedure, const QList<TCallValue>& AValues)
{
    QStringList names;
    for (const TCallValue& value : AValues)
        names << QLatin1Char(':') + value.Name;
    TExtSQLQuery call(nullptr, AState);
    call.SQL().Add(QStringLiteral("EXEC ") + AProcedure + QLatin1Char(' ') + names.join(QStringLiteral(", ")));
    for (const TCallValue& value : AValues)
        call.ParamByName(value.Name).SetValue(value.Value);
    call.ExecSQL();
}

Variant Date(TDateTime AValue)
{
    return Variant(DateOf(AValue));
}

void ExecuteFromNameList(const TGenerateArrangementParams& P, int AGuestNumber)
{
    Execute(P.State, QStringLiteral("GenerateArrangementFromNameList"),
            {{QStringLiteral("Old_ProductNumber"), Variant(P.Old_ProductNumber)},
             {QStringLiteral("New_ProductNumber"), Variant(P.New_ProductNumber)},
             {QStringLiteral("WhichDay"), Variant(P.WhichDay)},
             {QStringLiteral("Old_StartDate"), Date(P.Old_StartDate)},
             {QStringLiteral("New_StartDate"), Date(P.New_StartDate)},
             {QStringLiteral("Old_EndDate"), Date(P.Old_EndDate)},
             {QStringLiteral("New_Enddate"), Date(P.New_Enddate)},
             {QStringLiteral("MainResArrival"), Variant(ArrangementDay(P.MainResArrival))},
             {QStringLiteral("MainResDeparture"), Variant(ArrangementDay(P.MainResDeparture))},
             {QStringLiteral("ReferenceNumber"), Variant(P.Referencenumber)},
             {QStringLiteral("GuestNumber"), Variant(AGuestNumber)},
             {QStringLiteral("Old_NumberOFPersons"), Variant(P.Old_NumberOfPersons)},
             {QStringLiteral("New_NumberOfPersons"), Variant(P.New_NumberOfpersons)},
             {QStringLiteral("Old_NumberOfChildren1"), Variant(P.Old_NumberOfChildren1)},
             {QStringLiteral("New_NumberOfChildren1"), Variant(P.New_NumberOfChildren1)},
             {QStringLiteral("Old_NumberOfChildren2"), Variant(P.Old_NumberOfChildren2)},
             {QStringLiteral("New_NumberOfChildren2"), Variant(P.New_NumberOfChildren2)},
             {QStringLiteral("Old_Pieces"), Variant(P.Old_Pieces)},
             {QStringLiteral("New_Pieces"), Variant(P.New_Pieces)},
             {QStringLiteral("StarProduct"), Variant(P.StartProduct ? 1 : 0)},
             {QStringLiteral("OldStarProduct"), Variant(P.oldStarProduct ? 1 : 0)},
             {QStringLiteral("FromNameList"), Variant(P.FromNamelist ? 1 : 0)},
             {QStringLiteral("LineNumber"), Variant(P.Linenumber)},
             {QStringLiteral("RoomTypeNumber"), Variant(P.RoomTypeNumber)},
             {QStringLiteral("DisCountPercent"), Variant(P.DisCountPercent)},
             {QStringLiteral("HotelNumber"), Variant(P.HotelNumber)},
             {QStringLiteral("AFromRecreate"), Variant(0)},
             {QStringLiteral("HotelCustomerNumber"), Variant(P.HotelCustomerNumber)}});
}

void ExecuteHall(const TGenerateArrangementParams& P)
{
    Execute(P.State, QStringLiteral("GenerateArrangement"),
            {{QStringLiteral("Old_ProductNumber"), Variant(P.Old_ProductNumber)},
             {QStringLiteral("New_ProductNumber"), Variant(P.New_ProductNumber)},
             {QStringLiteral("Old_PacketNumber"), Variant(P.Old_PacketNumber)},
             {QStringLiteral("New_PacketNumber"), Variant(P.New_PacketNumber)},
             {QStringLiteral("Old_StartDate"), Date(P.Old_StartDate)},
             {QStringLiteral("New_StartDate"), Date(P.New_StartDate)},
             {QStringLiteral("Old_EndDate"), Date(P.Old_EndDate)},
             {QStringLiteral("New_Enddate"), Date(P.New_Enddate)},
             {QStringLiteral("MainResArrival"), Variant(ArrangementDay(P.MainResArrival))},
             {QStringLiteral("MainResDeparture"), Variant(ArrangementDay(P.MainResDeparture))},
             {QStringLiteral("ReferenceNumber"), Variant(P.Referencenumber)},
             {QStringLiteral("GuestNumber"), Variant(P.GuestNumber)},
             {QStringLiteral("Old_NumberOFPersons"), Variant(P.Old_NumberOfPersons)},
             {QStringLiteral("New_NumberOfPersons"), Variant(P.New_NumberOfpersons)},
             {QStringLiteral("Old_NumberOfChildren"), Variant(P.Old_NumberOfChildren1)},
             {QStringLiteral("New_NumberOfChildren"), Variant(P.New_NumberOfChildren1)},
             {QStringLiteral("Old_NumberOfChildren2"), Variant(P.Old_NumberOfChildren2)},
             {QStringLiteral("New_NumberOfChildren2"), Variant(P.New_NumberOfChildren2)},
             {QStringLiteral("RoomLine"), Variant(P.RoomLine)},
             {QStringLiteral("FromProduct"), Variant(P.FromProduct)},
             {QStringLiteral("LineNumber"), Variant(P.Linenumber)},
             {QStringLiteral("Old_pieces"), Variant(P.Old_Pieces)},
             {QStringLiteral("New_Pieces"), Variant(P.New_Pieces)},
             {QStringLiteral("DisCountPercent"), Variant(P.DisCountPercent)},
             {QStringLiteral("HotelNumber"), Variant(P.HotelNumber)},
             {QStringLiteral("AFromrecreate"), Variant(0)},
             {QStringLiteral("HotelCustomerNumber"), Variant(P.HotelCustomerNumber)}});
}

void ReportSilently(const std::exception& E, const QString& AMethod)
{
    TMadExceptDebugHandler::InvokeSilently(E, AMethod);
}

int SchemePatternOf(TDbState* AState, int AHallLine)
{
    TExtSQLQuery line(nullptr, AState);
    line.SQL().Add(QStringLiteral("SELECT SchemePattern FROM ReservationConferenceLine WITH (NOLOCK) WHERE ReservationConfLineNumber = :Line"));
    line.ParamByName(QStringLiteral("Line")).SetAsInteger(AHallLine);
    line.Open();
    return line.IsEmpty() ? 0 : line.FieldByName(QStringLiteral("SchemePattern"))->AsInteger();
}

}   // namespace

bool TArrangementUtilsMX::CheckForRecreateCondition(const TGenerateArrangementParams& P)
{
    if (P.Old_ProductNumber >= 1 && P.New_ProductNumber >= 0 && P.Old_ProductNumber != P.New_ProductNumber)
        return true;
    if (P.New_ProductNumber < 0)
        return true;
    if (P.Old_NumberOfPersons != P.New_NumberOfpersons || P.Old_NumberOfChildren1 != P.New_NumberOfChildren1 ||
        P.Old_NumberOfChildren2 != P.New_NumberOfChildren2 || P.Old_Pieces != P.New_Pieces)
        return true;
    if (P.Old_StartDate != P.New_StartDate)
        return true;
    return THotelSetupTX::SettingBool(TSetting::hsArrAdjustPacketLinesFromBookingTime);
}

bool TArrangementUtilsMX::ArrangementRecreateNeeded(const TGenerateArrangementParams& AParams)
{
    return TArrangementLineFX::ArrangementRecreateNeeded(AParams.State, AParams.Referencenumber);
}

void TArrangementUtilsMX::GenerateRoomLineArrangement(TGenerateArrangementParams& AParams)
{
    try {
        const bool logging = LoggingOn();
        if (logging) {
            LogLines(GenerateMethod, QStringLiteral("BEFORE START"), QStringLiteral("BEFORE END"), AParams.State, AParams.Referencenumber,
                     AParams.GuestNumber);
            LogInfo(GenerateMethod, ParameterDump(AParams));
        }
        bool needsRecreation = false;
        // A recreation the lock kept from running still has to be made.
        const auto recreate = [&AParams, &needsRecreation]() {
            if (RecreateArrangement(AParams, false, false))
                AParams.ArrangementResult = TUpdateArrangementResult::uarRecreateCalled;
            else
                AParams.ArrangementResult = TUpdateArrangementResult::uarRecreateNotCalledShouldBeCalled;
            needsRecreation = false;
        };
        if (AParams.StartProduct) {
            needsRecreation = true;
            if (AParams.RecreateArrangement)
                recreate();
            MoveExtras(AParams);
        } else {
            needsRecreation = CheckForRecreateCondition(AParams);
            if (needsRecreation && AParams.RecreateArrangement) {
                recreate();
            } else {
                if (AParams.MainResArrival <= TDateTime(0))
                    AParams.MainResArrival = AParams.New_StartDate;
                if (AParams.MainResDeparture <= TDateTime(0))
                    AParams.MainResDeparture = AParams.New_Enddate;
                ExecuteFromNameList(AParams, AParams.GuestNumber);
                const bool periodChanged = AParams.New_StartDate != AParams.Old_StartDate || AParams.New_Enddate != AParams.Old_EndDate;
                if (AParams.GuestNumber > 0 && periodChanged && CanMoveArrangementExtras(AParams) && HasArrangementExtrasOutsidePeriod(AParams))
                    ExecuteFromNameList(AParams, 0);
            }
        }
        if (needsRecreation && !AParams.RecreateArrangement)
            AParams.ArrangementResult = TUpdateArrangementResult::uarRecreateNotCalledShouldBeCalled;
        if (logging)
            LogLines(GenerateMethod, QStringLiteral("AFTER START"), QStringLiteral("AFTER END"), AParams.State, AParams.Referencenumber,
                     AParams.GuestNumber);
    } catch (const std::exception& E) {
        ReportSilently(E, GenerateMethod);
    }
}

void TArrangementUtilsMX::GenerateHallArrangement(TGenerateArrangementParams& AParams)
{
    try {
        if (SchemePatternOf(AParams.State, AParams.Linenumber) > 0) {
            AParams.New_ProductNumber = -3;
            AParams.New_PacketNumber = 0;
        }
        bool doContinue = true;
        MoveArrangementLines(AParams, doContinue);
        if (!doContinue)
            return;
        if (CheckForRecreateCondition(AParams)) {
            // As on the room road: a recreation the lock kept from running still has to be made.
            AParams.ArrangementResult = RecreateArrangement(AParams, false, false)
                                            ? TUpdateArrangementResult::uarRecreateCalled
                                            : TUpdateArrangementResult::uarRecreateNotCalledShouldBeCalled;
            return;
        }
        ExecuteHall(AParams);
        if (LoggingOn())
            LogLines(HallMethod, QStringLiteral("AFTER START"), QStringLiteral("AFTER END"), AParams.State, AParams.Referencenumber,
                     AParams.GuestNumber);
    } catch (const std::exception& E) {
        ReportSilently(E, GenerateMethod);
    }
}

// ---------------------------------------------------------------------------------------
// Recreation

namespace {

// An old line as the users left it, before the procedure replaced it.
// The values both an old and a new line are matched by.
struct TLineItem {
    int LineNumber = 0;
    int PacketItemNumber = 0;
    QString Date;
    QString Time;
    int WareNumber = 0;
    QString PacketItemTime;
};

struct TOldLine : TLineItem {
    bool IsPiecesUserModified = false;
    int PiecesModifiedDiff = 0;
    QString DepartureTime;
    QString Note;
    int FK_PacketChargeDepartment = 0;
    QString PlaceText;
    QString WareText;
    int HallNumber = 0;
    int FK_HallLineNumber = 0;
    int FK_HallNumber = 0;
};

struct TNewLine : TLineItem {
    int ArrangementLineNumber = 0;
    QString DepartureTime;
    QString WareText;
    QString PacketItemWareText;
    int PacketItemWareNumber = 0;
    double PacketItemPrice = 0;
    int GeneratedPieces = 0;   // as the procedure made the line, before any carry-over
};

using namespace ArrangementDatasetValues;

// A dataset's field by name, found once for all its rows.
TField* FieldOf(TDataSet& ADataset, const char* AName)
{
    return ADataset.FindField(QLatin1String(AName));
}

// The fields of a line's TLineItem values, found once for all rows of a dataset.
class TLineItemFields {
public:
    explicit TLineItemFields(TDataSet& ADataset)
        : FLineNumber(FieldOf(ADataset, "LineNumber")), FPacketItemNumber(FieldOf(ADataset, "PacketItemNumber")),
          FDate(FieldOf(ADataset, "Date")), FTime(FieldOf(ADataset, "Time")), FWareNumber(FieldOf(ADataset, "WareNumber")),
          FPacketItemTime(FieldOf(ADataset, "PacketItemTime"))
    {
    }
    void Read(TLineItem& ALine) const
    {
        ALine.LineNumber = Integer(FLineNumber);
        ALine.PacketItemNumber = Integer(FPacketItemNumber);
        ALine.Date = Text(FDate);
        ALine.Time = Text(FTime);
        ALine.WareNumber = Integer(FWareNumber);
        ALine.PacketItemTime = Text(FPacketItemTime);
    }

private:
    TField* const FLineNumber;
    TField* const FPacketItemNumber;
    TField* const FDate;
    TField* const FTime;
    TField* const FWareNumber;
    TField* const FPacketItemTime;
};

QList<TOldLine> ReadOldLines(TDataSet& ADataset)
{
    const TLineItemFields item(ADataset);
    TField* const isPiecesUserModified = FieldOf(ADataset, "IsPiecesUserModified");
    TField* const piecesModifiedDiff = FieldOf(ADataset, "PiecesModifiedDiff");
    TField* const departureTime = FieldOf(ADataset, "DepartureTime");
    TField* const note = FieldOf(ADataset, "Note");
    TField* const chargeDepartment = FieldOf(ADataset, "FK_PacketChargeDepartment");
    TField* const placeText = FieldOf(ADataset, "PlaceText");
    TField* const wareText = FieldOf(ADataset, "WareText");
    TField* const hallNumber = FieldOf(ADataset, "HallNumber");
    TField* const hallLineNumber = FieldOf(ADataset, "FK_HallLineNumber");
    TField* const staffNumber = FieldOf(ADataset, "FK_HallNumber");
    QList<TOldLine> lines;
    for (ADataset.First(); !ADataset.Eof(); ADataset.Next()) {
        TOldLine l;
        item.Read(l);
        l.IsPiecesUserModified = Integer(isPiecesUserModified) != 0;
        l.PiecesModifiedDiff = Integer(piecesModifiedDiff);
        l.DepartureTime = RawText(departureTime);
        l.Note = RawText(note);
        l.FK_PacketChargeDepartment = Integer(chargeDepartment);
        l.PlaceText = Text(placeText);
        l.WareText = Text(wareText);
        l.HallNumber = Integer(hallNumber);
        l.FK_HallLineNumber = Integer(hallLineNumber);
        l.FK_HallNumber = Integer(staffNumber);
        lines << l;
    }
    return lines;
}

// The old lines by the values of one of the line update's filters, each key's lines in
// the old lines' order.
template <typename TKey>
class TOldLinesBy {
public:
    TOldLinesBy(const QList<TOldLine>& AOld, TKey (*AKey)(const TOldLine&))
    {
        for (const TOldLine& old : AOld)
            FLines[AKey(old)].push_back(&old);
    }
    QList<const TOldLine*> Of(const TKey& AKey) const
    {
        const auto found = FLines.find(AKey);
        return found == FLines.end() ? QList<const TOldLine*>() : found->second;
    }

private:
    std::map<TKey, QList<const TOldLine*>> FLines;
};

TArrangementLineParams LineParamsOf(const TGenerateArrangementParams& P, const TNewLine& ALine)
{
    TArrangementLineParams params;
    params.State = P.State;
    params.ReferenceNumber = P.Referencenumber;
    params.GuestNumber = P.GuestNumber;
    params.LineNumber = ALine.LineNumber;
    params.ArrangementLineNumber = ALine.ArrangementLineNumber;
    params.Date = ALine.Date;
    params.PacketItemNumber = ALine.PacketItemNumber;
    params.Time = ALine.Time;
    params.WareNumber = ALine.WareNumber;
    params.WareText = ALine.WareText;
    params.DepartureTime = ALine.DepartureTime;
    params.PacketItemTime = ALine.PacketItemTime;
    params.PacketItemWareNumber = ALine.PacketItemWareNumber;
    params.PacketItemWaretext = ALine.PacketItemWareText;
    params.PacketItemPrice = ALine.PacketItemPrice;
    return params;
}

// What a new line takes from the old one: the columns set and their values.
struct TLineChange {
    QStringList Sets;
    QList<QPair<QString, Variant>> Values;

    QString Update(const QString& AWhere) const
    {
        return QStringLiteral("/*TArrangementUtilsMX.RecreateArrangement*/UPDATE ArrangementLines SET ") + Sets.join(QStringLiteral(", ")) + AWhere;
    }
};

// The new line takes what the user had changed on the old one.
TLineChange ChangeFromOld(const TNewLine& ANew, const TOldLine& AOld, bool AForce, const TUserDeletedPieces& ADeleted)
{
    const int deletedPieces = ADeleted.Of(ANew.Date, ANew.PacketItemNumber, ANew.PacketItemTime);
    const int generatedPieces = ANew.GeneratedPieces;

    TLineChange change;
    const auto set = [&](const QString& AColumn, const Variant& AValue) {
        change.Sets << AColumn + QStringLiteral(" = :") + AColumn;
        change.Values << qMakePair(AColumn, AValue);
    };
    if (!AForce && AOld.IsPiecesUserModified)
        set(QStringLiteral("Pieces"), Variant(generatedPieces + AOld.PiecesModifiedDiff - deletedPieces));
    if (AOld.Time != ANew.Time)
        set(QStringLiteral("Time"), Variant(AOld.Time));
    if (!AOld.DepartureTime.trimmed().isEmpty() && AOld.DepartureTime.trimmed() != ANew.DepartureTime)
        set(QStringLiteral("DepartureTime"), Variant(AOld.DepartureTime.trimmed()));
    set(QStringLiteral("Note"), Variant(AOld.Note));
    if (AOld.FK_PacketChargeDepartment > 0)
        set(QStringLiteral("FK_PacketChargeDepartment"), Variant(AOld.FK_PacketChargeDepartment));
    if (!AOld.PlaceText.isEmpty())
        set(QStringLiteral("PlaceText"), Variant(AOld.PlaceText));
    if (AOld.WareText != ANew.WareText)
        set(QStringLiteral("WareText"), Variant(AOld.WareText));
    if (AOld.HallNumber > 0)
        set(QStringLiteral("HallNumber"), Variant(AOld.HallNumber));
    if (AOld.FK_HallLineNumber > 0)
        set(QStringLiteral("FK_HallLineNumber"), Variant(AOld.FK_HallLineNumber));
    if (AOld.FK_HallNumber > 0)
        set(QStringLiteral("FK_HallNumber"), Variant(AOld.FK_HallNumber));
    if (!AForce) {
        if (AOld.WareNumber != ANew.WareNumber)
            set(QStringLiteral("WareNumber"), Variant(AOld.WareNumber));
        set(QStringLiteral("IsPiecesUserModified"), Variant(AOld.IsPiecesUserModified));
        set(QStringLiteral("PiecesModifiedDiff"), Variant(AOld.PiecesModifiedDiff));
    }
    return change;
}

// The updates of the new lines from the old ones, written after all lines are matched:
// lines that take the same values are updated by one statement per share of them. The
// matching reads no column these updates write and each line is updated once, so the
// lines end as line by line. A share that fails is written line by line, so that each
// failing line is reported with its filter.
class TLineChanges {
public:
    explicit TLineChanges(TDbState* AState) : FState(AState) {}

    void Add(const TLineChange& AChange, int ALine, const QString& AFilter)
    {
        QString key = AChange.Sets.join(QLatin1Char(','));
        for (const auto& value : AChange.Values) {
            const Variant& v = value.second;
            key += QChar(0x1f) + QString::number(v.VarType()) + QLatin1Char(':') +
                   (v.IsNull() ? QStringLiteral("null") : VarIsStr(v) && v.AsString().isNull() ? QStringLiteral("nulltext") : v.AsString());
        }
        auto found = FIndex.find(key);
        if (found == FIndex.end()) {
            found = FIndex.insert(key, int(FGroups.size()));
            FGroups.push_back({AChange, {}});
        }
        FGroups[size_t(*found)].Lines.push_back({ALine, AFilter});
    }

    // AReport(error, filter) for each line whose update failed.
    void Write(const std::function<void(const std::exception&, const QString&)>& AReport)
    {
        QStringList marks;
        for (size_t i = 0; i < LinesPerUpdate; ++i)
            marks << QStringLiteral(":L%1").arg(i);
        const QString where = QStringLiteral(" WHERE ArrangementLineNumber IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        for (const TGroup& group : FGroups) {
            TExtSQLQuery& shared = Of(group.Change.Update(where));
            for (const auto& value : group.Change.Values)
                shared.ParamByName(value.first).SetValue(value.second);
            for (size_t first = 0; first < group.Lines.size(); first += LinesPerUpdate) {
                const size_t last = std::min(first + LinesPerUpdate, group.Lines.size()) - 1;
                try {
                    // The last share repeats its last line.
                    for (size_t i = 0; i < LinesPerUpdate; ++i)
                        shared.ParamByName(QStringLiteral("L%1").arg(i)).SetAsInteger(group.Lines[std::min(first + i, last)].Number);
                    shared.ExecSQL();
                    continue;
                } catch (const std::exception&) {
                    // A failed statement leaves its lines as they were: each is tried alone.
                }
                TExtSQLQuery& single = Of(group.Change.Update(QStringLiteral(" WHERE ArrangementLineNumber = :ArrangementLineNumber")));
                for (const auto& value : group.Change.Values)
                    single.ParamByName(value.first).SetValue(value.second);
                for (size_t i = first; i <= last; ++i) {
                    try {
                        single.ParamByName(QStringLiteral("ArrangementLineNumber")).SetAsInteger(group.Lines[i].Number);
                        single.ExecSQL();
                    } catch (const std::exception& E) {
                        AReport(E, group.Lines[i].Filter);
                    }
                }
            }
        }
    }

private:
    static constexpr size_t LinesPerUpdate = 64;
    struct TLine {
        int Number;
        QString Filter;
    };
    struct TGroup {
        TLineChange Change;
        std::vector<TLine> Lines;
    };

    // One query per text, parsed once.
    TExtSQLQuery& Of(const QString& AText)
    {
        std::unique_ptr<TExtSQLQuery>& query = FQueries[AText];
        if (!query) {
            query = std::make_unique<TExtSQLQuery>(nullptr, FState);
            query->SQL().Add(AText);
        }
        return *query;
    }

    TDbState* const FState;
    QHash<QString, int> FIndex;
    std::vector<TGroup> FGroups;
    std::map<QString, std::unique_ptr<TExtSQLQuery>> FQueries;
};

QString Condition(const QString& AColumn, const QString& AValue)
{
    return AColumn + QLatin1Char('=') + AValue;
}

QString Quoted(const QString& AValue)
{
    return QLatin1Char('\'') + AValue + QLatin1Char('\'');
}

// The line update of the new lines from the old ones, line by line.
void UpdateLines(const TGenerateArrangementParams& P, const QList<TOldLine>& AOld, bool AForce)
{
    if (AOld.isEmpty())
        return;
    TArrangementReservationXTabFX fresh(nullptr, P.State);
    fresh.SelectArrLinesForRefno(P.Referencenumber, true, false);
    fresh.Open();
    QList<TNewLine> lines;
    {
        const TLineItemFields item(fresh);
        TField* const arrangementLineNumber = FieldOf(fresh, "ArrangementLineNumber");
        TField* const departureTime = FieldOf(fresh, "DepartureTime");
        TField* const wareText = FieldOf(fresh, "WareText");
        TField* const packetItemWareText = FieldOf(fresh, "PacketItemWareText");
        TField* const packetItemWareNumber = FieldOf(fresh, "PacketItemWareNumber");
        TField* const packetItemPrice = FieldOf(fresh, "PacketItemPrice");
        TField* const pieces = FieldOf(fresh, "Pieces");
        for (fresh.First(); !fresh.Eof(); fresh.Next()) {
            TNewLine l;
            item.Read(l);
            l.ArrangementLineNumber = Integer(arrangementLineNumber);
            l.DepartureTime = Text(departureTime);
            l.WareText = Text(wareText);
            l.PacketItemWareText = Text(packetItemWareText);
            l.PacketItemWareNumber = Integer(packetItemWareNumber);
            if (packetItemPrice)
                l.PacketItemPrice = packetItemPrice->AsFloat();
            l.GeneratedPieces = Integer(pieces);
            lines << l;
        }
    }
    // The three filters of the old lines, each by its values.
    using TLineItemDay = std::tuple<int, int, QString>;
    using TLineDayWareTime = std::tuple<int, QString, int, QString>;
    using TItemDayTime = std::tuple<int, QString, QString>;
    const TOldLinesBy<TLineItemDay> byLineItemDay(
        AOld, [](const TOldLine& A) { return TLineItemDay{A.LineNumber, A.PacketItemNumber, A.Date}; });
    const TOldLinesBy<TLineDayWareTime> byLineDayWareTime(
        AOld, [](const TOldLine& A) { return TLineDayWareTime{A.LineNumber, A.Date, A.WareNumber, A.PacketItemTime}; });
    const TOldLinesBy<TItemDayTime> byItemDayTime(AOld, [](const TOldLine& A) { return TItemDayTime{A.PacketItemNumber, A.Date, A.Time}; });
    // Read once: the loop below writes lines and links, never a user deletion.
    const TUserDeletedPieces userDeleted(P.State, P.Referencenumber);
    TLineChanges changes(P.State);
    const auto report = [](const std::exception& E, const QString& AFilter) {
        EVelkadoException failure(QStringLiteral("TArrangementUtilsMX"), RecreateMethod,
                                  QStringLiteral("Exception: %1").arg(ExceptionMessage(E) + QStringLiteral("\n\rFilter=") + AFilter));
        TMadExceptDebugHandler::InvokeSilently(&failure);
    };
    for (const TNewLine& line : lines) {
        QString filter;
        try {
            filter = QStringList{Condition(QStringLiteral("Linenumber"), QString::number(line.LineNumber)),
                                 Condition(QStringLiteral("PacketItemNumber"), QString::number(line.PacketItemNumber)),
                                 Condition(QStringLiteral("Date"), line.Date)}
                         .join(QStringLiteral(" AND "));
            QList<const TOldLine*> matches = byLineItemDay.Of({line.LineNumber, line.PacketItemNumber, line.Date});
            if (matches.size() == 1) {
                changes.Add(ChangeFromOld(line, *matches.first(), AForce, userDeleted), line.ArrangementLineNumber, filter);
                continue;
            }
            if (matches.isEmpty()) {
                if (!AForce) {
                    const TArrangementLineParams deleted = LineParamsOf(P, line);
                    if (TArrangementLinesDeletedFX::IsArrangementLineUserDeleted(deleted)) {
                        if (TArrangementRoomXTabFX::GetLineCount(P.State, line.ArrangementLineNumber) == 1) {
                            TArrangementLineFX::DeleteArrangementLine(P.State, line.ArrangementLineNumber);
                        } else {
                            TArrangementRoomXTabFX::DeleteRecord(P.State, line.LineNumber, line.ArrangementLineNumber);
                            TExtSQLQuery pieces(nullptr, P.State);
                            pieces.SQL().Add(QStringLiteral("UPDATE ArrangementLines SET Pieces = :Pieces WHERE ArrangementLineNumber = :Line"));
                            pieces.ParamByName(QStringLiteral("Pieces"))
                                .SetAsInteger(TArrangementUtilsMX::GetPersonsOfLinkedLines(P.State, line.ArrangementLineNumber));
                            pieces.ParamByName(QStringLiteral("Line")).SetAsInteger(line.ArrangementLineNumber);
                            pieces.ExecSQL();
                        }
                        continue;
                    }
                }
                filter = QStringList{Condition(QStringLiteral("Linenumber"), QString::number(line.LineNumber)),
                                     Condition(QStringLiteral("Date"), line.Date),
                                     Condition(QStringLiteral("WareNumber"), QString::number(line.WareNumber)),
                                     Condition(QStringLiteral("PacketItemTime"), Quoted(line.PacketItemTime))}
                             .join(QStringLiteral(" AND "));
                matches = byLineDayWareTime.Of({line.LineNumber, line.Date, line.WareNumber, line.PacketItemTime});
            } else {
                filter = QStringList{Condition(QStringLiteral("PacketItemNumber"), QString::number(line.PacketItemNumber)),
                                     Condition(QStringLiteral("Date"), line.Date), Condition(QStringLiteral("Time"), Quoted(line.Time))}
                             .join(QStringLiteral(" AND "));
                matches = byItemDayTime.Of({line.PacketItemNumber, line.Date, line.Time});
            }
            if (matches.size() == 1)
                changes.Add(ChangeFromOld(line, *matches.first(), AForce, userDeleted), line.ArrangementLineNumber, filter);
        } catch (const std::exception& E) {
            report(E, filter);
        }
    }
    changes.Write(report);
}

QString FollowUpText(const QList<TOldLine>& AOld, bool AForce)
{
    QStringList texts;
    for (const TOldLine& l : AOld)
        texts << QStringLiteral("Date: %1 Time: %2 WareNo: %3 Note: %4").arg(l.Date, l.Time).arg(l.WareNumber).arg(l.Note);
    return QStringLiteral("Notes from Arrangement lines before recreation") +
           (AForce ? QStringLiteral(" (with Force recreate)") : QString()) + QStringLiteral(": ") + LineBreak + texts.join(LineBreak);
}

void ExecuteRecreate(const TGenerateArrangementParams& P)
{
    for (int attempt = 1; attempt <= TArrangementUtilsMX::RecreateAttempts; ++attempt) {
        try {
            Execute(P.State, QStringLiteral("RecreateArrangement"),
                    {{QStringLiteral("Refno"), Variant(P.Referencenumber)},
                     {QStringLiteral("AHotelNumber"), Variant(P.HotelNumber)},
                     {QStringLiteral("ACustomerNumber"), Variant(P.HotelCustomerNumber)}});
            return;
        } catch (const std::exception& E) {
            // A lock time-out waits before the next attempt; after the last the error goes.
            const bool locked = TBaseQuery::GetSQLErrorCode(nullptr, E) == dbeLockTimeOut;
            if (locked && attempt < TArrangementUtilsMX::RecreateAttempts)
                TArrangementUtilsMX::RetrySleep(TArrangementUtilsMX::RecreateWaitMs);
        }
    }
}

// The recreation lock: on the caller's lock state, else committed at once by the lock
// writer. A caller inside a transaction of its own holds the engine's only write lock, so
// the row goes into that transaction, where no other writer can meet it before its end.
class TRecreationLock {
public:
    explicit TRecreationLock(const TGenerateArrangementParams& P) : FParams(P), FUser(GetLoginSMX().UserIDNumber()) {}

    bool Take()
    {
        int holder = 0;
        TLockedByFunction holderFunction = TLockedByFunction::lbfRecreateArrangement;
        TLockStatus status = TLockStatus::ecUnlocked;
        const auto insert = [&](TDbState* AState) {
            status = TLockedReservationFX::ReservationInsert(FParams.Referencenumber, 0, TLockedByFunction::lbfRecreateArrangement, AState,
                                                             holder, holderFunction, FUser, true);
        };
        if (TDbState* state = OwnState())
            insert(state);
        else
            TLockWriter::Shared().Run(insert);
        FHeld = status == TLockStatus::ecUnlocked || status == TLockStatus::ecLockedByYourself;
        return FHeld;
    }

    ~TRecreationLock()
    {
        if (!FHeld)
            return;
        try {
            const auto remove = [this](TDbState* AState) {
                TLockedReservationFX::ReservationDelete(FParams.Referencenumber, 0, TLockedByFunction::lbfRecreateArrangement, AState, FUser);
            };
            if (TDbState* state = OwnState())
                remove(state);
            else
                TLockWriter::Shared().Run(remove);
        } catch (const std::exception& E) {
            TMadExceptDebugHandler::InvokeSilently(E, RecreateMethod);
        }
    }

private:
    TDbState* OwnState() const
    {
        if (FParams.LockState)
            return FParams.LockState;
        if (FParams.State && FParams.State->InTransaction())
            return FParams.State;
        return nullptr;
    }

    const TGenerateArrangementParams& FParams;
    const int FUser;
    bool FHeld = false;
};

}   // namespace

bool TArrangementUtilsMX::RecreateArrangement(TGenerateArrangementParams& AParams, bool ADoLog, bool AForceRecreate)
{
    const bool newProcessing = THotelSetupTX::SettingBool(TSetting::hsEnableNewArrLineProcessing);
    for (int wait = 0; wait < RecreateAttempts; ++wait) {
        if (!TLockedReservationFX::Exists(AParams.Referencenumber, 0, TLockedByFunction::lbfRecreateArrangement))
            break;
        RetrySleep(RecreateWaitMs);
    }
    if (TLockedReservationFX::Exists(AParams.Referencenumber, 0, TLockedByFunction::lbfRecreateArrangement))
        return false;
    TRecreationLock lock(AParams);
    if (!lock.Take())
        return false;

    const bool logging = LoggingOn();
    if (logging)
        LogLines(RecreateMethod, QStringLiteral("BEFORE START"), QStringLiteral("BEFORE END"), AParams.State, AParams.Referencenumber, 0);
    if (AForceRecreate) {
        TArrangementLinesDeletedFX::ClearArrangementLineUserDeleted(AParams.State, AParams.Referencenumber, AParams.GuestNumber, true);
        TArrangementLinesDepDeletedFX::ClearDeletedDeps(AParams.State, AParams.Referencenumber);
    }
    RecreateWithWorkingDatasets(AParams, ADoLog, AForceRecreate, newProcessing);
    MoveExtras(AParams);
    if (logging)
        LogLines(RecreateMethod, QStringLiteral("AFTER START"), QStringLiteral("AFTER END"), AParams.State, AParams.Referencenumber, 0);
    return true;
}

void TArrangementUtilsMX::RecreateWithWorkingDatasets(TGenerateArrangementParams& AParams, bool ADoLog, bool AForceRecreate, bool ANewProcessing)
{
    // What the users left, read before the procedure replaces it. The in-memory carry-over
    // takes its old flags from these lines too: of the lines' room links it would read only
    // the lines' own columns, the same on every link of a line.
    TClientDataSet oldDataset;
    TClientDataSet oldDepartments;
    GetNewArrLinesForReservationDataset(AParams, !ANewProcessing, false, &oldDataset);
    // Only the in-memory carry-over puts departments back; the line update reads none.
    if (ANewProcessing) {
        TArrangementLineDepartmentXtabFX departments(nullptr, AParams.State);
        departments.SelectForRecreateArrangement(AParams.Referencenumber, AParams.GuestNumber);
        departments.Open();
        CopyInto(departments, oldDepartments);
    }
    // The line update and the note read the old lines; the in-memory road needs them only
    // for the note.
    const bool noted = ADoLog || AForceRecreate;
    const QList<TOldLine> oldLines = !ANewProcessing || noted ? ReadOldLines(oldDataset) : QList<TOldLine>();
    if (noted) {
        TCreateResFollowupParams note;
        InitCreateResFollowupParams(note);
        note.AState = AParams.State;
        note.AReferenceNumber = AParams.Referencenumber;
        note.AGuestNumber = AParams.GuestNumber;
        note.AReservationAction = TReservationAction::raChange;
        note.ANote = FollowUpText(oldLines, AForceRecreate);
        note.AFollowupType = TFollowUpType::futLogReservation;
        note.AFollowupSubType = TFollowUpSubType::fustChanged;
        note.AAddDetailedLog = true;
        TFollowUpMX::CreateReservationFollowUp(note);
    }
    ExecuteRecreate(AParams);
    if (ANewProcessing)
        ProcessNewArrangementLines(oldDepartments, oldDataset, AParams, AForceRecreate);
    else
        UpdateLines(AParams, oldLines, AForceRecreate);
}

bool TArrangementUtilsMX::RecreateArrangement(TDbState* AState, int AReferenceNumber, int AGuestNumber, bool ADoLog, bool AForceRecreate)
{
    TGenerateArrangementParams params;
    InitGenerateArrangementParams(params);
    params.State = AState;
    params.Referencenumber = AReferenceNumber;
    params.GuestNumber = AGuestNumber;
    params.HotelNumber = TReservationMainFX::GetHotelNumberFromReferenceNumber(AReferenceNumber);
    params.HotelCustomerNumber = TReservationMainFX::GetHotelCustomerNumberFromReferenceNumber(AReferenceNumber);
    return RecreateArrangement(params, ADoLog, AForceRecreate);
}

void TArrangementUtilsMX::UpdateDeletedArrangementLinesForNamelist(TDbState* AState, int AReferenceNumber)
{
    TExtSQLQuery rows(nullptr, AState);
    rows.SQL().Add(QStringLiteral("SELECT LineNumber, GuestNumber FROM ReservationRoomLineXTab WITH (NOLOCK) WHERE ReferenceNumber = :Ref "
                                  "AND GuestNumber > 0"));
    rows.ParamByName(QStringLiteral("Ref")).SetAsInteger(AReferenceNumber);
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
        TArrangementLinesDeletedFX::UpdateDeletedLinesForNamelist(AState, AReferenceNumber, rows.FieldByName(QStringLiteral("GuestNumber"))->AsInteger(),
                                                                 rows.FieldByName(QStringLiteral("LineNumber"))->AsInteger());
    TArrangementLinesDeletedFX::DeleteArrDeletedLineForRoomlines(AState, AReferenceNumber, 0);
}

void ArrangementGeneration::TUnitController::Initialization()
{
    TArrangementUtilsMX::SetGenerateArrangement(&TArrangementUtilsMX::GenerateRoomLineArrangement);
}

void ArrangementGeneration::TUnitController::Finalization()
{
    TArrangementUtilsMX::SetGenerateArrangement({});
}
