#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

const QString LogMethod = QStringLiteral("TArrangementUtilsMX.LogCurrentArrangementLines");

// The columns of a dumped line after the reservation and guest, as its header names them.
const char* const DumpColumns[] = {"ArrangementLinenumber", "Date", "PacketItemNumber", "Time", "Price", "Pieces", "WareText", "PlaceText",
                                   "WareNumber", "HallNumber", "Note", "DepartureTime", "Priority", "Correction", "FK_ExDepartment",
                                   "FK_PacketChargeDepartment", "FK_HallNumber", "FK_HallLineNumber", "ReadOnly", "TotalPrice"};

QString DumpValue(TField& AField, const char* AColumn)
{
    const QString column = QLatin1String(AColumn);
    if (column == QLatin1String("Price") || column == QLatin1String("TotalPrice"))
        return CurrToStr(AField.AsCurrency());
    if (column == QLatin1String("ReadOnly"))
        return AField.AsBoolean() ? QStringLiteral("-1") : QStringLiteral("0");
    switch (AField.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return QString::number(AField.AsInteger());   // an empty number reads 0
    default:
        return AField.AsString().trimmed();
    }
}

// One dump: its start line, header, a line per row of ASQL and its end line.
QStringList Dump(TDbState* AState, const QString& ASQL, bool AWithReservation, const QString& AStart, const QString& AEnd)
{
    QStringList header;
    if (AWithReservation)
        header << QStringLiteral("ReferenceNumber") << QStringLiteral("GuestNumber");
    for (const char* column : DumpColumns)
        header << QLatin1String(column);
    header << QStringLiteral("Deps");
    QStringList lines{AStart, header.join(QStringLiteral(", "))};
    TExtSQLQuery rows(nullptr, AState);
    rows.SQL().Add(ASQL);
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList values;
        if (AWithReservation)
            values << rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() << rows.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        for (const char* column : DumpColumns)
            values << DumpValue(*rows.FieldByName(QLatin1String(column)), column);
        QString codes, keys;
        TArrangementLineDepartmentXtabFX::GetDepartments(rows.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger(), codes, keys);
        values << QStringLiteral("Deps:\"%1\"").arg(codes);
        lines << values.join(QStringLiteral(", "));
    }
    lines << AEnd;
    return lines;
}

TArrangementUtilsMX::TGenerateArrangement& Generation()
{
    static TArrangementUtilsMX::TGenerateArrangement generate;
    return generate;
}

}   // namespace

void TArrangementUtilsMX::GenerateArrangement(TGenerateArrangementParams& AParams)
{
    const TGenerateArrangement& generate = Generation();
    if (!generate)
        throw Exception(QStringLiteral("TArrangementUtilsMX.GenerateArrangement is not available yet."));
    generate(AParams);
}

void TArrangementUtilsMX::SetGenerateArrangement(TGenerateArrangement AGenerate)
{
    Generation() = std::move(AGenerate);
}

void TArrangementUtilsMX::GetNewArrLinesForReservationDataset(const TGenerateArrangementParams& AParams, bool AIncludeRoomLines, bool AIncludeExtras,
                                                              TClientDataSet* ADataset)
{
    if (!ADataset)
        return;
    if (ADataset->Active()) {
        ADataset->EmptyDataSet();
        ADataset->Close();
    }
    TArrangementReservationXTabFX lines(nullptr, AParams.State);
    lines.SelectArrLinesForRefno(AParams.Referencenumber, AIncludeRoomLines, AIncludeExtras);
    lines.Open();
    ADataset->CopyFrom(lines);
    ADataset->SetIndexFieldNames(QStringLiteral("Date;Time"));
    if (!ADataset->Active())
        ADataset->Open();
}

void TArrangementUtilsMX::LogCurrentArrangementLines(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsEnableArrangementLineLogging))
        return;
    TAbstractLogBase* log = ProcessLog();
    if (!log)
        return;
    const QString head = QStringLiteral("ReferenceNumber: %1, GuestNumber: %2\n").arg(AReferenceNumber).arg(AGuestNumber);
    const QString tag = QStringLiteral("/*") + LogMethod + QStringLiteral("*/");
    const QStringList roomLines =
        Dump(AState,
             tag + QStringLiteral("SELECT ArrangementReservationsXtab.ReferenceNumber, ArrangementReservationsXtab.GuestNumber, ArrangementLines.* "
                                  "FROM ArrangementLines WITH (NOLOCK) INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON "
                                  "ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber "
                                  "WHERE ArrangementReservationsXtab.ReferenceNumber = %1 "
                                  "order by ArrangementLines.ArrangementLineNumber, ReferenceNumber, GuestNumber ASC")
                       .arg(AReferenceNumber),
             true, QStringLiteral(" *** ROOMLINE ArrangementLines - START ***"), QStringLiteral(" *** ROOMLINE ArrangementLines - END ***"));
    log->Add(TLogEntryType::letInfo, LogMethod, head + roomLines.join(QLatin1Char('\n')));
    const QStringList hallLines =
        Dump(AState,
             tag + QStringLiteral("select ArrangementLines.* FROM RESERVATIONCONFERENCELINE WITH (NOLOCK) "
                                  "INNER JOIN ArrangementReservationConferenceLineXtab WITH (NOLOCK) ON "
                                  "ArrangementReservationConferenceLineXtab.ReservationConfLineNumber = RESERVATIONCONFERENCELINE.ReservationConfLineNumber "
                                  "INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                                  "ArrangementReservationConferenceLineXtab.ArrangementLineNumber "
                                  "WHERE RESERVATIONCONFERENCELINE.ReferenceNumber = %1 AND RESERVATIONCONFERENCELINE.GuestNo = %2")
                       .arg(AReferenceNumber)
                       .arg(AGuestNumber),
             false, QStringLiteral(" *** HALLLINES ArrangementLines - START ***"), QStringLiteral(" *** HALLINES ArrangementLines - END ***"));
    log->Add(TLogEntryType::letInfo, LogMethod, head + hallLines.join(QLatin1Char('\n')));
}

int TArrangementUtilsMX::GetPersonsOfLinkedLines(TDbState* AState, int AArrangementLineNumber)
{
    TExtSQLQuery persons(nullptr, AState);
    persons.SQL().Add(QStringLiteral("/*TArrangementUtilsMX.GetPersonsOfLinkedLines*/"
                                     "SELECT ISNULL(SUM(RL.NumberOfRooms * (RL.Adults + RL.Children1 + RL.Children2)),0) AS Persons "
                                     "FROM ArrangementRoomXtab WITH (NOLOCK) INNER JOIN RESERVATIONROOMLINE RL WITH (NOLOCK) ON RL.LINENUMBER = "
                                     "ArrangementRoomXtab.Linenumber WHERE ArrangementRoomXtab.ArrangementLineNumber = :Line"));
    persons.SQL().Add(QStringLiteral("UNION"));
    persons.SQL().Add(QStringLiteral("SELECT ISNULL(SUM(RC.NumberOfRooms * (RC.Adults + RC.Children1 + RC.Children2)),0) AS Persons "
                                     "FROM ArrangementRoomXtab WITH (NOLOCK) INNER JOIN RESERVATIONCONFERENCELINE RC WITH (NOLOCK) ON "
                                     "RC.ReservationConfLineNumber = ArrangementRoomXtab.Linenumber WHERE ArrangementRoomXtab.ArrangementLineNumber = :Line"));
    persons.ParamByName(QStringLiteral("Line")).SetAsInteger(AArrangementLineNumber);
    persons.Open();
    int total = 0;
    for (persons.First(); !persons.Eof(); persons.Next())
        total += persons.Fields(0)->AsInteger();
    return total;
}
