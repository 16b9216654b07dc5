// The arrangement lines made one by one: extras of a day or a period, a ware on a hall or a
// staff resource, the extras of a product's recurring rules and a copy of an extra. A line's
// links (reservation, hall line, departments) are written only once it has its number, so a
// failed insert leaves none behind.
#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementRuleLine.h"
#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/conference/ArrangementReservationConferenceLineXTabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/conference/HallFX.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/WareDepartmentXtabFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/login/DepartmentFX.h"
#include "Units/productcore/WareMX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QSet>
#include <cmath>
#include <vector>

namespace {

const QString TimeFormat = QStringLiteral("hh:nn");

bool HasTimeOfDay(TDateTime AValue)
{
    return double(TimeOf(AValue)) > 0;
}

QString TimeText(TDateTime AValue)
{
    return FormatDateTime(TimeFormat, AValue);
}

// The new line's number after an insert; 0 when the database gave none.
int NewNumber(TArrangementLineFX& ALine)
{
    Variant identity;
    return ALine.GetIdentity(identity, false) ? identity.AsInteger() : 0;
}

void AddReservationLink(TDbState* AState, int ALine, int AReferenceNumber, int AGuestNumber, int APlusProductLine)
{
    TArrangementReservationXTabFX link(nullptr, AState);
    link.Insert();
    link.Properties->SetArrangementLineNumber(ALine);
    link.Properties->SetReferenceNumber(AReferenceNumber);
    link.Properties->SetGuestNumber(AGuestNumber);
    link.Properties->SetPlusProductLineNumber(APlusProductLine);
    link.ExecSQL();
}

// The ware's service departments become links of the line: of AHotelCSV's hotels, or of
// every hotel for an empty list.
void AddWareDepartments(TDbState* AState, int ALine, int AWareNumber, const QString& AHotelCSV)
{
    TWareDepartmentsXtabFX departments(nullptr, AState);
    departments.SelectWithHotels(AWareNumber, TDepartmentType::dtService, AHotelCSV);
    departments.Open();
    std::vector<int> keys;
    for (departments.First(); !departments.Eof(); departments.Next())
        keys.push_back(departments.Properties->FK_Department());
    departments.Close();
    for (const int key : keys)
        if (!TArrangementLineDepartmentXtabFX::Exists(AState, ALine, key))
            TArrangementLineDepartmentXtabFX::Add(AState, ALine, key);
}

// A described rule line as it stands: its columns, then, once it has its number, its
// reservation link and departments.
void AddRuleLine(TDbState* AState, const ArrangementRuleLine::TLine& ALine)
{
    TArrangementLineFX line(nullptr, AState);
    line.Insert();
    for (const auto& [column, value] : ALine.Columns)
        line.SetValues(column, value);
    line.ExecSQL();
    const int number = NewNumber(line);
    if (number < 1)
        return;
    AddReservationLink(AState, number, ALine.ReferenceNumber, ALine.GuestNumber, ALine.PlusProductLineNumber);
    for (const int key : ALine.Departments)
        if (!TArrangementLineDepartmentXtabFX::Exists(AState, number, key))
            TArrangementLineDepartmentXtabFX::Add(AState, number, key);
}

// The hotels whose departments a ware brings: the reservation's where wares have
// departments per hotel, else every hotel.
QString WareDepartmentHotels(int AReferenceNumber)
{
    if (TCentralOfficeSMX::CentralBookingType() != TCentralOfficeType::cotMPMS)
        return QString();
    return QString::number(TReservationMainFX::GetHotelNumberFromReferenceNumber(AReferenceNumber));
}

}   // namespace

void TArrangementUtilsMX::InsertUpdateArrangementLine(TArrangementLineParams& AParams)
{
    TArrangementLineFX line(nullptr, AParams.State);
    const bool inserting = AParams.ArrangementLineNumber < 1;
    if (inserting) {
        line.Insert();
    } else {
        line.Properties->SetArrangementLineNumber(AParams.ArrangementLineNumber);
        line.Edit();
    }
    TArrangementLinesAccess& p = *line.Properties;
    p.SetDate(AParams.Date);
    p.SetTime(AParams.Time);
    p.SetDepartureTime(AParams.DepartureTime);
    p.SetWareNumber(AParams.WareNumber);
    p.SetWareText(AParams.WareText);
    p.SetPieces(AParams.Pieces);
    p.SetPrice(Currency(AParams.Price));
    p.SetPlaceText(AParams.PlaceText);
    p.SetNote(AParams.Note);
    p.SetHallNumber(AParams.HallNumber);
    if (THotelSetupTX::SettingBool(TSetting::hsHallAddPlenumHallToArr))
        p.SetIsHallnumberPlenum(
            THallLineFX::IsHallNumberPlenum(AParams.State, AParams.HallNumber, AParams.ReferenceNumber, AParams.GuestNumber));
    p.SetPriority(AParams.Priority);
    if (AParams.FK_CurrencyCountryNumber > 0)
        p.SetFK_CurrencyCountryNumber(AParams.FK_CurrencyCountryNumber);
    p.SetFK_ExDepartment(AParams.FK_ExDepartment);
    p.SetFK_HallLineNumber(AParams.FK_HallLineNumber);
    p.SetFK_HallNumber(AParams.FK_HallNumber);
    if (THotelSetupTX::SettingBool(TSetting::hsChargePacketDepartmentEnabled))
        p.SetFK_PacketChargeDepartment(AParams.FK_PacketChargeDepartment);
    p.SetWareHasRule(AParams.WareHasRule);
    p.SetIsUserModified(AParams.IsUserModified);
    p.SetIsPiecesUserModified(AParams.IsPiecesUserModified);
    p.SetPiecesModifiedDiff(AParams.PiecesModifiedDiff);
    p.SetTimeDT(ReservationSQL::TimeOfDay(AParams.Time));
    line.ExecSQL();
    if (inserting)
        AParams.ArrangementLineNumber = NewNumber(line);
    const int number = AParams.ArrangementLineNumber;
    if (number < 1)
        return;
    if (AParams.FK_ExDepartment < 1)
        TArrangementLineFX::ClearFK_ExDepartment(AParams.State, number);
    if (AParams.HallNumber < 1)
        TArrangementLineFX::ClearFK_HallNumber(AParams.State, number);
    if (AParams.FK_PacketChargeDepartment < 1)
        TArrangementLineFX::ClearFK_ChargeDepartment(AParams.State, number);
    SaveDepartments(AParams.State, AParams.ReferenceNumber, AParams.GuestNumber, number, AParams.Departments.join(QString()),
                    AParams.HotelNumber);
    if (inserting)
        AddReservationLink(AParams.State, number, AParams.ReferenceNumber, AParams.GuestNumber, 1);
    UpdateArrLinesWithPlenumHall(AParams.State, AParams.ReferenceNumber, AParams.GuestNumber);
}

void TArrangementUtilsMX::SaveDepartments(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int AArrangementLineNumber,
                                          const QString& ADepartmentString, int AHotelNumber)
{
    if (AArrangementLineNumber < 1 || ADepartmentString.trimmed().isEmpty())
        return;
    // The departments the user takes off are remembered, so that a recreation leaves them off.
    TArrangementLineDepartmentXtabFX current(nullptr, AXState);
    current.SelectWithDepartmentSortNumber();
    current.Properties->SetFK_ArrangementLineNumber(AArrangementLineNumber);
    current.Open();
    std::vector<std::pair<int, QString>> links;
    for (current.First(); !current.Eof(); current.Next())
        links.emplace_back(current.Properties->FK_DepartmentNumber(), current.FieldByName(QStringLiteral("DepartmentNumber"))->AsString());
    current.Close();
    for (const auto& [key, code] : links)
        if (!ADepartmentString.contains(QString::number(key)))
            LogUserDeletedArrangementLineDepartment(AXState, AReferenceNumber, AGuestNumber, AArrangementLineNumber, key);
    TArrangementLineDepartmentXtabFX::DeleteRecords(AXState, AArrangementLineNumber);

    TArrangementLineFX line(nullptr, AXState);
    line.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    line.Open();
    TArrangementLineParams deleted;
    deleted.State = AXState;
    deleted.ReferenceNumber = AReferenceNumber;
    deleted.GuestNumber = AGuestNumber;
    deleted.LineNumber = AArrangementLineNumber;
    if (!line.IsEmpty()) {
        const TArrangementLinesAccess& p = *line.Properties;
        deleted.Date = p.Date();
        deleted.Time = p.Time();
        deleted.DepartureTime = p.DepartureTime();
        deleted.PacketItemNumber = p.PacketItemNumber();
        deleted.WareNumber = p.WareNumber();
        deleted.Price = double(p.Price());
        deleted.PacketItemTime = p.PacketItemTime();
    }
    line.Close();
    for (const QChar code : ADepartmentString) {
        const int key = TDepartmentFX::DepartmentNumberToPK_Department(QString(code), AHotelNumber);
        if (key <= 0)
            continue;
        if (!TArrangementLineDepartmentXtabFX::Exists(AXState, AArrangementLineNumber, key))
            TArrangementLineDepartmentXtabFX::Add(AXState, AArrangementLineNumber, key);
        TArrangementLinesDepDeletedFX::Remove(deleted, key);
    }
}

void TArrangementUtilsMX::CreateArrangementExtra(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AHotelNumber, int APieces,
                                                 int AWareNumber, const QString& AWareText, const QString& ANote, TDateTime AStartDateTime,
                                                 TDateTime AEndDateTime, Currency APrice, int AEXPKDepartment)
{
    QString time = TimeText(AStartDateTime);
    TDateTime start = AStartDateTime;
    if (!HasTimeOfDay(AStartDateTime)) {
        const TDateTime byDefault = TWareFX::GetWareDefArrTime(AState, AWareNumber);
        start = TDateTime(double(DateOf(AStartDateTime)) + double(TimeOf(byDefault)));
        time = TimeText(byDefault);
    }
    QString departure;
    if (HasTimeOfDay(AEndDateTime)) {
        departure = TimeText(AEndDateTime);
    } else if (const int minutes = TWareFX::GetWareDefaultMinutes(AWareNumber); minutes > 0) {
        departure = TimeText(IncMinute(start, minutes));
    }
    int department = AEXPKDepartment;
    if (department < 1) {
        int hotel = AHotelNumber;
        department = TDepartmentFX::GetDefaultAutoChargeDepartment(hotel);
    }

    TArrangementLineFX line(nullptr, AState);
    line.Insert();
    TArrangementLinesAccess& p = *line.Properties;
    p.SetDate(ReservationSQL::Date8(AStartDateTime));
    p.SetTime(time);
    if (!departure.isEmpty())
        p.SetDepartureTime(departure);
    p.SetWareNumber(AWareNumber);
    p.SetPieces(APieces);
    p.SetWareText(AWareText);
    p.SetPrice(APrice);
    p.SetNote(ANote);
    if (department >= 1)
        p.SetFK_ExDepartment(department);
    line.ExecSQL();
    const int number = NewNumber(line);
    if (number < 1)
        return;
    AddReservationLink(AState, number, AReferenceNumber, AGuestNumber, 1);
    AddWareDepartments(AState, number, AWareNumber, QString::number(AHotelNumber));
}

void TArrangementUtilsMX::CreateArrangementExtrasForPeriod(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AHotelNumber,
                                                           int APieces, int AWareNumber, const QString& AWareText, const QString& ANote,
                                                           TDateTime AStartDateTime, TDateTime AEndDateTime, Currency APrice)
{
    if (!(double(AEndDateTime) > 0) || !(double(AEndDateTime) > double(AStartDateTime)))
        return;
    const int days = int(std::floor(double(AEndDateTime)) - std::floor(double(AStartDateTime)));
    for (int day = 0; day <= days; ++day)
        CreateArrangementExtra(AState, AReferenceNumber, AGuestNumber, AHotelNumber, APieces, AWareNumber, AWareText, ANote,
                               TDateTime(double(AStartDateTime) + day), TDateTime(), APrice, -1);
}

void TArrangementUtilsMX::CreateNewArrangementLine(TDbState* AXState, TDateTime AStartDateTime, TDateTime AEndDateTime, int APieces,
                                                   int AHallNumber, int AWareNumber, int AReferenceNumber, int AGuestNumber,
                                                   int APK_DepartmentNumber, int AHallLineNumber, bool ASyncronizeHallandArrangementTimes)
{
    TWareFX ware(nullptr, AXState);
    ware.Properties->SetWareNumber(AWareNumber);
    ware.Open();
    const QString name = ware.IsEmpty() ? QString() : ware.Properties->WareName();
    const Currency price = ware.IsEmpty() ? Currency() : ware.Properties->Price();
    ware.Close();

    TArrangementLineFX line(nullptr, AXState);
    line.Insert();
    TArrangementLinesAccess& p = *line.Properties;
    p.SetDate(ReservationSQL::Date8(AStartDateTime));
    p.SetTime(TimeText(AStartDateTime));
    p.SetDepartureTime(TimeText(AEndDateTime));
    p.SetWareNumber(AWareNumber);
    p.SetPieces(APieces);
    p.SetWareText(name);
    p.SetPrice(price);
    if (AHallNumber > 0) {
        THallFX* halls = THallFX::Shared();
        if (halls->FindNumber(AHallNumber) && halls->Properties->IsStaff())
            p.SetFK_HallNumber(AHallNumber);
        else
            p.SetHallNumber(AHallNumber);
    }
    if (APK_DepartmentNumber > 0)
        p.SetFK_ExDepartment(APK_DepartmentNumber);
    if (ASyncronizeHallandArrangementTimes)
        p.SetFK_HallLineNumber(AHallLineNumber);
    p.SetWareHasRule(TWareMX::WareHasRecurringRule(AWareNumber));
    line.ExecSQL();
    const int number = NewNumber(line);
    if (number < 1)
        return;
    AddReservationLink(AXState, number, AReferenceNumber, AGuestNumber, 1);
    if (AHallLineNumber > 0)
        TArrangementReservationConferenceLineXTabFX::AddArrangementLineHallRelation(AXState, number, AHallLineNumber);
    AddWareDepartments(AXState, number, AWareNumber, WareDepartmentHotels(AReferenceNumber));
}

Currency TArrangementUtilsMX::AddArrangementExtrasForProductByRule(TDbState* AState, int AReferenceNumber, int AGuestNumber,
                                                                   int AProductNumber, TDateTime AArrivalDatetime,
                                                                   TDateTime ADepartureDatetime)
{
    const ArrangementRuleLine::TPlace place{TReservationMainFX::GetHotelNumberFromReferenceNumber(AReferenceNumber),
                                            TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS};
    Currency total;
    TRecurringPatternFX rows(nullptr, AState);
    rows.SelectRecurringPatternProductWare(AArrivalDatetime, ADepartureDatetime, AProductNumber, 0, 0);
    rows.Open();
    std::vector<ArrangementRuleLine::TRuleWare> wares;
    for (rows.First(); !rows.Eof(); rows.Next())
        wares.push_back({rows.FieldByName(QStringLiteral("ADatetime"))->AsDateTime(), rows.FieldByName(QStringLiteral("WareNumber"))->AsInteger(),
                         rows.FieldByName(QStringLiteral("WareName"))->AsString(), rows.FieldByName(QStringLiteral("WareNote"))->AsString(),
                         rows.FieldByName(QStringLiteral("Price"))->AsCurrency()});
    rows.Close();
    const ArrangementRuleLine::TReadIntegers read = [AState](const QString& ASQL) {
        QList<int> values;
        for (const QString& value : ReservationSQL::Column(AState, ASQL))
            values << value.toInt();
        return values;
    };
    for (const ArrangementRuleLine::TRuleWare& ware : wares) {
        total = total + ware.Price;
        AddRuleLine(AState, ArrangementRuleLine::Describe(read, ware, AReferenceNumber, AGuestNumber, place));
    }
    return total;
}

void TArrangementUtilsMX::CopyArrangementLineToDate(TDbState* AState, int AArrangementLineNumber, TDateTime ANewDate)
{
    if (AArrangementLineNumber <= 0)
        return;
    TArrangementLineFX source(nullptr, AState);
    source.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    source.Open();
    if (source.IsEmpty())
        return;
    const TArrangementLinesAccess& s = *source.Properties;
    const QString date = ReservationSQL::Date8(ANewDate);
    if (s.PacketItemNumber() >= 1 || s.Date() == date)
        return;

    TArrangementLineFX copy(nullptr, AState);
    copy.Insert();
    TArrangementLinesAccess& p = *copy.Properties;
    p.SetDate(date);
    p.SetAttachedRoomLine(s.AttachedRoomLine());
    p.SetCorrection(s.Correction());
    p.SetCurrencyRate(s.CurrencyRate());
    if (!s.DepartureTime().trimmed().isEmpty())
        p.SetDepartureTime(s.DepartureTime());
    if (s.FK_CurrencyCountryNumber() > 0)
        p.SetFK_CurrencyCountryNumber(s.FK_CurrencyCountryNumber());
    if (s.FK_ExDepartment() > 0)
        p.SetFK_ExDepartment(s.FK_ExDepartment());
    if (s.FK_HallLineNumber() > 0)
        p.SetFK_HallLineNumber(s.FK_HallLineNumber());
    if (s.FK_HallNumber() > 0)
        p.SetFK_HallNumber(s.FK_HallNumber());
    if (s.FK_PacketChargeDepartment() > 0)
        p.SetFK_PacketChargeDepartment(s.FK_PacketChargeDepartment());
    if (!source.FieldByName(QStringLiteral("HallNumber"))->IsNull())
        p.SetHallNumber(s.HallNumber());
    p.SetNote(s.Note());
    p.SetPieces(s.Pieces());
    p.SetPlaceText(s.PlaceText());
    p.SetPrice(s.Price());
    p.SetPriority(s.Priority());
    p.SetReadOnly(s.ReadOnly());
    if (!s.Time().trimmed().isEmpty())
        p.SetTime(s.Time());
    p.SetWareNumber(s.WareNumber());
    p.SetWareText(s.WareText());
    source.Close();
    copy.ExecSQL();
    const int number = NewNumber(copy);
    if (number < 1)
        return;

    TArrangementReservationXTabFX links(nullptr, AState);
    links.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    links.Open();
    if (!links.IsEmpty()) {
        const int reference = links.Properties->ReferenceNumber();
        const int guest = links.Properties->GuestNumber();
        const int plusLine = links.Properties->PlusProductLineNumber();
        links.Close();
        AddReservationLink(AState, number, reference, guest, plusLine);
    }
    TArrangementLineDepartmentXtabFX departments(nullptr, AState);
    departments.Properties->SetFK_ArrangementLineNumber(AArrangementLineNumber);
    departments.Open();
    std::vector<int> keys;
    for (departments.First(); !departments.Eof(); departments.Next())
        keys.push_back(departments.Properties->FK_DepartmentNumber());
    departments.Close();
    for (const int key : keys)
        TArrangementLineDepartmentXtabFX::Add(AState, number, key);
}
