// The editor of one reservation row's extras of one day, as a cashier or arrangement window
// shows them in a grid: every post of a master row that is an extra filled in correctly is
// written to ArrangementLines with its reservation link and the ware's service departments.
// Packet lines are shown but never written or deleted here.
#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/WareDepartmentXtabFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

const QString LineColumn = QStringLiteral("ArrangementLineNumber");
const QString NoDepartureTime = QStringLiteral("00:00");

// A master row's time column as the "hh:nn" text a line stores.
QString TimeText(TField& AField)
{
    const bool moment = AField.DataType() == TFieldType::ftDateTime || AField.DataType() == TFieldType::ftTime;
    const TDateTime time = moment ? AField.AsDateTime() : ReservationSQL::TimeOfDay(AField.AsString().trimmed());
    return FormatDateTime(QStringLiteral("hh:nn"), time);
}

bool IsPacketLine(TDataSet& ARow)
{
    return ARow.FieldByName(QStringLiteral("PacketItemNumber"))->AsInteger() > 0;
}

}   // namespace

TArrangementUtilsMX::TArrangementUtilsMX(TComponent* AOwner) : TComponent(AOwner) {}

TArrangementUtilsMX::~TArrangementUtilsMX()
{
    if (FMasterDataSet && FMasterDataSet->HasClient())
        FMasterDataSet->Client()->AfterPost = nullptr;
    DestroyComponents();
}

bool TArrangementUtilsMX::LoadData(TDbState* AXState)
{
    if (!FArrangementLineFx) {
        FArrangementLineFx = new TArrangementLineFX(this, AXState);
        FArrangementLineXTabFX = new TArrangementReservationXTabFX(this, AXState);
    } else {
        FArrangementLineFx->Client()->Close();
        FArrangementLineXTabFX->Client()->Close();
    }
    if (!FMasterDataSet) {
        FMasterDataSet = new TArrangementLineFX(this, AXState);
    } else {
        FMasterDataSet->Client()->AfterPost = nullptr;
        if (FMasterDataSet->Client()->Active())
            FMasterDataSet->Client()->EmptyDataSet();
        FMasterDataSet->Client()->Close();
        FMasterDataSet->Close();
    }
    FMasterDataSet->SelectForArrangementCashier(FReferenceNumber, FGuestNumber, FShowDate, -1);
    FMasterDataSet->Client()->Open();
    FMasterDataSet->Client()->AfterPost = [this](TDataSet& ADataSet) { AfterPost(ADataSet); };
    return true;
}

void TArrangementUtilsMX::AfterPost(TDataSet&)
{
    SaveLine(FHotelNumber);
}

void TArrangementUtilsMX::NewLine()
{
    FMasterDataSet->Client()->Insert();
}

bool TArrangementUtilsMX::LineFilledCorrectly()
{
    TDataSet& row = *FMasterDataSet->Client();
    if (row.FieldByName(QStringLiteral("WareText"))->AsString().trimmed().isEmpty())
        return false;
    const bool ware = !row.FieldByName(QStringLiteral("WareSortNumber"))->AsString().trimmed().isEmpty();
    const bool group = !row.FieldByName(QStringLiteral("GroupSortNumber"))->AsString().trimmed().isEmpty();
    return ware == group;
}

void TArrangementUtilsMX::SaveLine(int AHotelNumber)
{
    TBasicClient& master = *FMasterDataSet->Client();
    if (!LineFilledCorrectly() || IsPacketLine(master))
        return;
    const int known = master.FieldByName(LineColumn)->AsInteger();
    TBasicClient& line = *FArrangementLineFx->Client();
    line.Close();
    FArrangementLineFx->Close();
    FArrangementLineFx->ClearValues(true);
    FArrangementLineFx->Properties->SetArrangementLineNumber(known);
    line.Open();
    const bool inserting = known < 1 || line.IsEmpty();
    if (inserting)
        line.Append();
    else
        line.Edit();
    line.FieldByName(QStringLiteral("Time"))->SetAsString(TimeText(*master.FieldByName(QStringLiteral("Time"))));
    if (THotelSetupTX::SettingBool(TSetting::hsUseDepTimeInArrangement)) {
        const QString departure = TimeText(*master.FieldByName(QStringLiteral("DepartureTime"))).trimmed();
        if (departure == NoDepartureTime || master.FieldByName(QStringLiteral("DepartureTime"))->AsString().trimmed().isEmpty())
            line.FieldByName(QStringLiteral("DepartureTime"))->Clear();
        else
            line.FieldByName(QStringLiteral("DepartureTime"))->SetAsString(departure);
    }
    for (const char* column : {"Pieces", "WareNumber", "FK_ExDepartment"}) {
        TField* source = master.FieldByName(QLatin1String(column));
        if (source->IsNull())
            line.FieldByName(QLatin1String(column))->Clear();
        else
            line.FieldByName(QLatin1String(column))->SetAsInteger(source->AsInteger());
    }
    line.FieldByName(QStringLiteral("WareText"))->SetAsString(master.FieldByName(QStringLiteral("WareText"))->AsString());
    line.FieldByName(QStringLiteral("PlaceText"))->SetAsString(master.FieldByName(QStringLiteral("PlaceText"))->AsString());
    line.FieldByName(QStringLiteral("Price"))->SetAsCurrency(master.FieldByName(QStringLiteral("Price"))->AsCurrency());
    line.FieldByName(QStringLiteral("Date"))->SetAsString(ReservationSQL::Date8(FShowDate));
    line.Post();
    line.ExtApplyUpdates();

    int number = known;
    if (inserting) {
        Variant identity;
        number = FArrangementLineFx->GetIdentity(identity, false) ? identity.AsInteger() : 0;
        if (number < 1)
            return;
        TBasicClient& link = *FArrangementLineXTabFX->Client();
        link.Close();
        FArrangementLineXTabFX->Close();
        FArrangementLineXTabFX->ClearValues(true);
        FArrangementLineXTabFX->Properties->SetArrangementLineNumber(number);
        FArrangementLineXTabFX->Properties->SetReferenceNumber(FReferenceNumber);
        FArrangementLineXTabFX->Properties->SetGuestNumber(FGuestNumber);
        FArrangementLineXTabFX->Properties->SetPlusProductLineNumber(1);
        link.Open();
        if (link.IsEmpty()) {
            link.Append();
            link.FieldByName(LineColumn)->SetAsInteger(number);
            link.FieldByName(QStringLiteral("ReferenceNumber"))->SetAsInteger(FReferenceNumber);
            link.FieldByName(QStringLiteral("GuestNumber"))->SetAsInteger(FGuestNumber);
            link.FieldByName(QStringLiteral("PlusProductLineNumber"))->SetAsInteger(1);
            link.Post();
            link.ExtApplyUpdates();
        }
        // The row keeps the new line's number, so that posting it again updates that line.
        auto event = std::move(master.AfterPost);
        master.AfterPost = nullptr;
        master.Edit();
        master.FieldByName(LineColumn)->SetAsInteger(number);
        master.Post();
        master.AfterPost = std::move(event);
    }
    QString codes, keys;
    TWareDepartmentsXtabFX::GetDepartments(TDepartmentType::dtService, master.FieldByName(QStringLiteral("WareNumber"))->AsInteger(),
                                           QString::number(AHotelNumber), codes, keys);
    TArrangementLineDepartmentXtabFX::SaveDepartments(FArrangementLineFx->State(), number, keys);
}

void TArrangementUtilsMX::DeleteLine()
{
    TBasicClient& master = *FMasterDataSet->Client();
    if (IsPacketLine(master))
        return;
    const int number = master.FieldByName(LineColumn)->AsInteger();
    if (number > 0 && TArrangementLineFX::Exists(FArrangementLineFx->State(), number)) {
        TBasicClient& links = *FArrangementLineXTabFX->Client();
        links.Close();
        FArrangementLineXTabFX->Close();
        FArrangementLineXTabFX->ClearValues(true);
        FArrangementLineXTabFX->Properties->SetArrangementLineNumber(number);
        links.Open();
        while (!links.IsEmpty())
            links.Delete();
        links.ExtApplyUpdates();
        TBasicClient& line = *FArrangementLineFx->Client();
        line.Close();
        FArrangementLineFx->Close();
        FArrangementLineFx->ClearValues(true);
        FArrangementLineFx->Properties->SetArrangementLineNumber(number);
        line.Open();
        if (!line.IsEmpty()) {
            line.Delete();
            line.ExtApplyUpdates();
        }
    }
    master.Delete();
}

void TArrangementUtilsMX::CalcPrice()
{
    TBasicClient& master = *FMasterDataSet->Client();
    auto event = std::move(master.AfterPost);
    master.AfterPost = nullptr;
    try {
        master.Edit();
        master.Post();
    } catch (...) {
        master.AfterPost = std::move(event);
        throw;
    }
    master.AfterPost = std::move(event);
}
