#include "Units/availability/SalesChannelExtraFieldsFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/schema/VelkadoFX.h"

namespace {

std::unique_ptr<TSalesChannelExtraFieldsFX> GShared;

const TSalesChannelExtraFieldsDef& Def() { return *VelkadoDef->SalesChannelExtraFields(); }

int IntegerOrZero(TField* AField) { return AField && !AField->IsNull() ? AField->AsInteger() : 0; }

}   // namespace

namespace DayColorThresholdSQL {

QString HotelLine(int AHotelCustomerNumber)
{
    return QStringLiteral("WHERE %1 = %2").arg(Def().CustomerNumber()).arg(AHotelCustomerNumber);
}

QString DecidingLine() { return QStringLiteral("AND ISNULL(%1, 0) <> 0").arg(Def().Availability()); }

QString PickLine(int AVacantRooms)
{
    // No vacant room (or an overbooked day) takes the threshold 0 alone.
    return AVacantRooms < 1 ? QStringLiteral("AND availability = 0") : QStringLiteral("AND availability <= %1").arg(AVacantRooms);
}

// Of two thresholds of one hotel with the same value, the lower colour id wins.
QString PickOrder() { return QStringLiteral("ORDER BY availability DESC, %1").arg(Def().FK_ColorID()); }

QString CountDecidingSQL(int AHotelCustomerNumber)
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 WITH (NOLOCK) %2 %3")
        .arg(Def().TableName(), HotelLine(AHotelCustomerNumber), DecidingLine());
}

QString PickColorIdSQL(int AHotelCustomerNumber, int AVacantRooms)
{
    return QStringLiteral("SELECT TOP 1 %1 FROM %2 (NOLOCK) %3 %4 %5")
        .arg(Def().FK_ColorID(), Def().TableName(), HotelLine(AHotelCustomerNumber), PickLine(AVacantRooms), PickOrder());
}

}   // namespace DayColorThresholdSQL

TSalesChannelExtraFieldsFX::TSalesChannelExtraFieldsFX(TObject* AOwner, TDbState* AState)
    : TBaseSalesChannelExtraFieldsFX(AOwner, AState)
{
}

void TSalesChannelExtraFieldsFX::SelectAllColors(int AHotelCustomerNumber)
{
    WhereSQL().Clear();
    WhereSQL().Add(DayColorThresholdSQL::HotelLine(AHotelCustomerNumber));
}

void TSalesChannelExtraFieldsFX::SelectAvailabiltyNotZero(int AHotelCustomerNumber)
{
    SelectAllColors(AHotelCustomerNumber);
    WhereSQL().Add(DayColorThresholdSQL::DecidingLine());
}

void TSalesChannelExtraFieldsFX::SelectColorByAvailability(int AHotelCustomerNumber, int AAvailability)
{
    SelectSQL().Add(this, QStringLiteral("SelectColorByAvailability"),
                    QStringLiteral("SELECT TOP 1 * from %1 (NOLOCK)").arg(Def().TableName()));
    SelectAllColors(AHotelCustomerNumber);
    WhereSQL().Add(DayColorThresholdSQL::PickLine(AAvailability));
    SetOrderBySQL(DayColorThresholdSQL::PickOrder());
}

void TSalesChannelExtraFieldsFX::SelectColorsForSetup(int AHotelCustomerNumber)
{
    const TColorDef& color = *VelkadoDef->Color();
    const TColorRGBDef& rgb = *VelkadoDef->ColorRGB();
    namespace S = SalesChannelExtraFieldsSetup;
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectColorsForSetup"),
                    QStringLiteral("SELECT %1, %2, %3, %4, ((256 * 256 * BLUE) + (256 * GREEN) + RED) As %5, 0 as %6")
                        .arg(Def().CustomerNumber(), Def().Availability(), color.ColorID(), color.ColorName(), S::Color,
                             S::AvailTo));
    SelectSQL().Add(QStringLiteral("FROM %1 C WITH (NOLOCK)").arg(color.TableName()));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 CRGB WITH (NOLOCK) ON C.%2 = CRGB.%3")
                        .arg(rgb.TableName(), color.FK_ColorRGBID(), rgb.ColorRGBID()));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN %1 S WITH (NOLOCK) ON S.%2 = C.%3 AND %4 = %5")
                        .arg(Def().TableName(), Def().FK_ColorID(), color.ColorID(), Def().CustomerNumber())
                        .arg(AHotelCustomerNumber));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND %1 = 1").arg(color.AutoDayColor()));
    SetOrderBySQL(QStringLiteral("Order by %1 desc").arg(color.SetupSortOrder()));
    FHotelCustomerNumber = AHotelCustomerNumber;
}

void TSalesChannelExtraFieldsFX::Open()
{
    SetTableDef(nullptr);
    Client()->Open();
}

bool TSalesChannelExtraFieldsFX::ApplyUpdates()
{
    if (FHotelCustomerNumber < 0)
        return false;
    namespace S = SalesChannelExtraFieldsSetup;
    TBasicClient& rows = *Client();
    try {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int colorId = IntegerOrZero(rows.FieldByName(S::ColorID));
            const int availability = IntegerOrZero(rows.FieldByName(Def().Availability()));
            SQL().Clear();
            if (IntegerOrZero(rows.FieldByName(Def().CustomerNumber())) != 0) {
                SQL().Add(QStringLiteral("UPDATE %1").arg(Def().TableName()));
                SQL().Add(QStringLiteral("SET %1 = %2").arg(Def().Availability()).arg(availability));
                SQL().Add(QStringLiteral("WHERE %1 = %2 AND %3 = %4")
                              .arg(Def().CustomerNumber())
                              .arg(FHotelCustomerNumber)
                              .arg(Def().FK_ColorID())
                              .arg(colorId));
            } else {
                rows.Edit();
                rows.FieldByName(Def().CustomerNumber())->SetAsInteger(FHotelCustomerNumber);
                rows.Post();
                SQL().Add(QStringLiteral("INSERT INTO %1 (%2, %3, %4)")
                              .arg(Def().TableName(), Def().CustomerNumber(), Def().FK_ColorID(), Def().Availability()));
                SQL().Add(QStringLiteral("VALUES(%1, %2, %3)").arg(FHotelCustomerNumber).arg(colorId).arg(availability));
            }
            TBaseQuery::ExecSQL();
        }
    } catch (const Exception& E) {
        throw Exception(E.Message());
    }
    return true;
}

bool TSalesChannelExtraFieldsFX::DoesDayColorsExists(int AHotelCustomerNumber)
{
    TSalesChannelExtraFieldsFX fx;
    fx.SelectAvailabiltyNotZero(AHotelCustomerNumber);
    TBasicClient& rows = *fx.Client();
    rows.Open();
    return !rows.IsEmpty();
}

int TSalesChannelExtraFieldsFX::GetDayColorFromVacantRooms(int AHotelCustomerNumber, int AVacantRooms)
{
    if (!DoesDayColorsExists(AHotelCustomerNumber))
        return -1;
    TSalesChannelExtraFieldsFX fx;
    fx.SelectColorByAvailability(AHotelCustomerNumber, AVacantRooms);
    TBasicClient& rows = *fx.Client();
    rows.Open();
    return rows.IsEmpty() ? -1 : fx.Properties->FK_ColorID();
}

void TSalesChannelExtraFieldsFX::DeleteDayColor(TDbState* AState, int AColorID)
{
    TSalesChannelExtraFieldsFX fx(nullptr, AState);
    fx.Properties->SetFK_ColorID(AColorID);
    fx.Delete();
    fx.ExecSQL();
}

TSalesChannelExtraFieldsFX* TSalesChannelExtraFieldsFX::Shared() { return ReservationSQL::OpenedOnce(GShared); }

namespace SalesChannelExtraFieldsFX {

void TUnitController::Initialization() { GShared.reset(); }

void TUnitController::Finalization()
{
    std::unique_ptr<TSalesChannelExtraFieldsFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace SalesChannelExtraFieldsFX
