#include "Units/availability/ColorFX.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TColorFX> GOnlyColors;

const TColorDef& ColorDef() { return *VelkadoDef->Color(); }
const TColorRGBDef& RGBDef() { return *VelkadoDef->ColorRGB(); }
const TColorHotelXTABDef& HotelDef() { return *VelkadoDef->ColorHotelXTAB(); }

// The colour number of a red/green/blue row of that alias.
QString ColorOfAlias(const QString& AAlias)
{
    return QStringLiteral("(256 * 256 * %1.%2) + (256 * %1.%3) + %1.%4").arg(AAlias, RGBDef().Blue(), RGBDef().Green(), RGBDef().Red());
}

// The join of the colours a hotel uses.
QString HotelColorJoin(int AHotelCustomerNumber)
{
    return QStringLiteral("INNER JOIN HotelColorXTab WITH (NOLOCK) ON HotelColorXTab.FKColorId = C.ColorId"
                          "  AND HotelColorXTab.FKHotelCustomerNumber = %1")
        .arg(AHotelCustomerNumber);
}

// Opens AFX's client dataset when it is not open.
TBasicClient& Opened(TExtQuery& AFX)
{
    TBasicClient& rows = *AFX.Client();
    if (!rows.Active())
        rows.Open();
    return rows;
}

// After an inserted row was applied: its temporary key and the database's identity to
// AFX's OnNewKey.
void ReportNewKey(TExtQuery& AFX, TDeltaRecord& ADelta, TUpdateKind AKind, const QString& AKeyField)
{
    if (AKind != TUpdateKind::ukInsert || !AFX.OnNewKey)
        return;
    const Variant tempKey = ADelta.PostedValue(AKeyField);
    Variant newKey;
    if (AFX.GetIdentity(newKey, false))
        AFX.OnNewKey(tempKey.IsNull() || tempKey.IsEmpty() ? 0 : tempKey.AsInteger(), newKey.AsInteger());
}

}   // namespace

// ---------------------------------------------------------------------------------------
void TColorFX::SelectAll()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TColorFX.SelectAll*/Select C.*,"));
    SelectSQL().Add(QStringLiteral("(256 * 256 * CRGB.BLUE) + (256 * CRGB.GREEN) + CRGB.RED as ViewColor"));
    SelectSQL().Add(QStringLiteral("FROM Color C WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ColorRGB CRGB WITH (NOLOCK) ON c.FK_ColorRGBID = CRGB.ColorRGBID"));
    SetOrderBySQL(QStringLiteral("ORDER BY SortOrder"));
}

void TColorFX::SelectAllByHotelCustomer(int AHotelCustomerNumber, int ANewColorHotelCustomerNumber)
{
    const int h = AHotelCustomerNumber;
    const QString hotelTable = HotelDef().TableName();
    const QString rgbTable = RGBDef().TableName();
    const auto ofHotel = [&](const QString& AAlias) {
        return QStringLiteral("WHERE C.%1 = %2.%3 AND %2.%4 = %5")
            .arg(ColorDef().ColorID(), AAlias, HotelDef().FK_ColorID(), HotelDef().HotelCustomerNumber())
            .arg(h);
    };
    TStringListFX& sql = SelectSQL();
    sql.Clear();
    sql.Add(QStringLiteral("/*TColorFX.SelectAllByHotelCustomer*/Select C.*,"));
    sql.Add(ColorOfAlias(QStringLiteral("CRGB1")) + QStringLiteral(" as ViewColor,"));
    sql.Add(QStringLiteral("(SELECT ") + ColorOfAlias(QStringLiteral("CRGB2")));
    sql.Add(QStringLiteral("FROM %1 CHX (NOLOCK)").arg(hotelTable));
    sql.Add(QStringLiteral("INNER JOIN %1 CRGB2 (NOLOCK) ON CHX.%2 = CRGB2.%3").arg(rgbTable, HotelDef().FK_ColorRGBID(), RGBDef().ColorRGBID()));
    sql.Add(ofHotel(QStringLiteral("CHX")) + QStringLiteral(") as ViewOnlineColor,"));
    sql.Add(QStringLiteral("ISNULL((SELECT CHX2.%1 FROM %2 CHX2 (NOLOCK)").arg(HotelDef().Description(), hotelTable));
    sql.Add(ofHotel(QStringLiteral("CHX2")) + QStringLiteral("), '') AS Description,"));
    sql.Add(QStringLiteral("ISNULL((SELECT CHX3.%1 FROM %2 CHX3 (NOLOCK)").arg(HotelDef().OnlineColor(), hotelTable));
    sql.Add(ofHotel(QStringLiteral("CHX3")) + QStringLiteral("), 0) AS OnlineColor,"));
    sql.Add(QStringLiteral("ISNULL((SELECT CHX4.%1 FROM %2 CHX4 (NOLOCK)").arg(HotelDef().FK_ColorRGBID(), hotelTable));
    sql.Add(ofHotel(QStringLiteral("CHX4")) + QStringLiteral("), 0) AS ViewOnlineColorID"));
    sql.Add(QStringLiteral("FROM %1 C (NOLOCK)").arg(ColorDef().TableName()));
    sql.Add(QStringLiteral("INNER Join %1 CRGB1 (NOLOCK) ON c.%2 = CRGB1.%3").arg(rgbTable, ColorDef().FK_ColorRGBID(), RGBDef().ColorRGBID()));
    if (ANewColorHotelCustomerNumber > 0)
        sql.Add(HotelColorJoin(ANewColorHotelCustomerNumber));
    SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(ColorDef().SortOrder()));
}

void TColorFX::SelectColorByHotel(int AHotelCustomerNumber)
{
    SelectSQL().Clear();
    SelectAll();
    if (AHotelCustomerNumber > 0)
        SelectSQL().Add(HotelColorJoin(AHotelCustomerNumber));
}

void TColorFX::SelectDescription()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TColorFX.SelectDescription*/SELECT * FROM Color c WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ColorHotelXTAB chx WITH (NOLOCK) ON c.ColorID = chx.FK_ColorID"));
}

void TColorFX::AddFlagConditions(const QString& AFlagColumn)
{
    WhereSQL().Add(QStringLiteral("AND %1 = 1").arg(AFlagColumn));
    WhereSQL().Add(QStringLiteral("AND %1 > 0").arg(ColorDef().ColorID()));
}

void TColorFX::SelectOnlyAutoDayColor()
{
    AddFlagConditions(ColorDef().AutoDayColor());
    SelectAll();
}

void TColorFX::SelectOnlyYieldColors()
{
    AddFlagConditions(ColorDef().YieldFilterColor());
    SelectAll();
}

void TColorFX::SelectWareGroupColor()
{
    WhereSQL().Clear();
    AddFlagConditions(ColorDef().WareGroup());
    SelectAll();
}

void TColorFX::SelectYieldAndAutoDayColor()
{
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (1=1"));
    AddFlagConditions(ColorDef().AutoDayColor());
    WhereSQL().Add(QStringLiteral(") OR (1=1"));
    AddFlagConditions(ColorDef().YieldFilterColor());
    WhereSQL().Add(QStringLiteral(")"));
    SelectAll();
}

void TColorFX::OnlyAutoDayColor()
{
    if (!Active())
        return;
    Client()->SetFilter(QStringLiteral("%1 = 1 AND %2 > -1").arg(ColorDef().AutoDayColor(), ColorDef().ColorID()));
    Client()->SetFiltered(true);
}

void TColorFX::OnlyYieldColor()
{
    if (!Active())
        return;
    Client()->SetFilter(ColorDef().YieldFilterColor() + QStringLiteral(" = 1"));
    Client()->SetFiltered(true);
}

void TColorFX::Append()
{
    TBaseColorFX::Append();
    Properties->SetSortOrder(999);
    Properties->SetSetupSortOrder(999);
}

void TColorFX::Insert()
{
    TBaseColorFX::Insert();
    Properties->SetSortOrder(999);
    Properties->SetSetupSortOrder(999);
}

void TColorFX::SetColor(int AColor, TColorKind AKind)
{
    if (!Active())
        return;
    TBasicClient& rows = *Client();
    if (rows.State() == TDataSetState::dsBrowse)
        rows.Edit();
    rows.FieldByName(AKind == TColorKind::ckColor ? ColorFields::ViewColor : ColorFields::ViewOnlineColor)->SetAsInteger(AColor);
    rows.Post();
}

int TColorFX::GetColorID() { return Active() ? Properties->ColorID() : -1; }
int TColorFX::GetColorRGBID() { return Active() ? Properties->FK_ColorRGBID() : -1; }
QString TColorFX::GetColorName() { return Active() ? Properties->ColorName() : QString(); }
QString TColorFX::GetYieldText() { return Active() ? Properties->YieldFilterText() : QString(); }

int TColorFX::GetColorIDByRGBID(int ARGBID)
{
    TColorFX fx;
    fx.WhereSQL().Add(QStringLiteral("AND %1 = %2").arg(ColorDef().FK_ColorRGBID()).arg(ARGBID));
    fx.SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(ColorDef().ColorID()));
    TBasicClient& rows = Opened(fx);
    return rows.IsEmpty() ? -1 : fx.Properties->ColorID();
}

int TColorFX::GetRGBIDByColorID(int AColorID)
{
    TColorFX fx;
    fx.WhereSQL().Add(QStringLiteral("AND %1 = %2").arg(ColorDef().ColorID()).arg(AColorID));
    TBasicClient& rows = Opened(fx);
    return rows.IsEmpty() ? -1 : fx.Properties->FK_ColorRGBID();
}

QList<int> TColorFX::GetColorIDsAsList()
{
    TColorFX fx;
    TBasicClient& rows = Opened(fx);
    QList<int> ids;
    for (rows.First(); !rows.Eof(); rows.Next())
        ids << fx.Properties->ColorID();
    return ids;
}

TColorFX* TColorFX::OnlyColors(void (TColorFX::*ASelect)())
{
    if (!GOnlyColors) {
        auto fx = std::make_unique<TColorFX>();
        (fx.get()->*ASelect)();
        Opened(*fx);
        GOnlyColors = std::move(fx);
    }
    return GOnlyColors.get();
}

TColorFX* TColorFX::GetOnlyAutoDaysColors() { return OnlyColors(&TColorFX::SelectOnlyAutoDayColor); }
TColorFX* TColorFX::GetOnlyYieldColors() { return OnlyColors(&TColorFX::SelectOnlyYieldColors); }

void TColorFX::AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind)
{
    TBaseColorFX::AfterUpdateRecord(Sender, DeltaDS, UpdateKind);
    ReportNewKey(*this, DeltaDS, UpdateKind, ColorDef().ColorID());
}

// ---------------------------------------------------------------------------------------
bool TColorRGBFX::LocateRecord(int AID)
{
    return Active() && Client()->Locate(RGBDef().ColorRGBID(), Variant(AID));
}

int TColorRGBFX::GetColor()
{
    return Active() ? ColorNumber::Of(Properties->Red(), Properties->Green(), Properties->Blue()) : 0;
}

int TColorRGBFX::ColorByID(int AID)
{
    if (!Active())
        return 0;
    Client()->SetFiltered(false);
    return LocateRecord(AID) ? GetColor() : 0;
}

void TColorRGBFX::UpdateColor(int AID, int ARed, int AGreen, int ABlue)
{
    if (!Active())
        return;
    TBasicClient& rows = *Client();
    if (LocateRecord(AID))
        rows.Edit();
    else
        rows.Append();
    Properties->SetRed(ARed);
    Properties->SetGreen(AGreen);
    Properties->SetBlue(ABlue);
    rows.Post();
}

void TColorRGBFX::DeleteColor(int AID)
{
    if (LocateRecord(AID))
        Client()->Delete();
}

void TColorRGBFX::SelectColorIDByColor(int AColor)
{
    ClearSQL(false);
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE ((256 * 256 * %1) + (256 * %2) + %3) = %4")
                       .arg(RGBDef().Blue(), RGBDef().Green(), RGBDef().Red())
                       .arg(AColor));
}

int TColorRGBFX::GetColorByID(int AID)
{
    TColorRGBFX fx;
    Opened(fx);
    return fx.ColorByID(AID);
}

int TColorRGBFX::GetIDByColor(int AColor)
{
    TColorRGBFX fx;
    fx.SelectColorIDByColor(AColor);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(RGBDef().ColorRGBID()));
    TBasicClient& rows = Opened(fx);
    return rows.IsEmpty() ? -1 : fx.Properties->ColorRGBID();
}

void TColorRGBFX::AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind)
{
    TBaseColorRGBFX::AfterUpdateRecord(Sender, DeltaDS, UpdateKind);
    ReportNewKey(*this, DeltaDS, UpdateKind, RGBDef().ColorRGBID());
}

// ---------------------------------------------------------------------------------------
bool TColorHotelXTABFX::LocateRecord(int AColorID, int AHotelCustomerNumber)
{
    return Active() && Client()->Locate(QStringLiteral("%1;%2").arg(HotelDef().FK_ColorID(), HotelDef().HotelCustomerNumber()),
                                        {Variant(AColorID), Variant(AHotelCustomerNumber)});
}

void TColorHotelXTABFX::InsertRecord(int AColorID, int AColorRGBID, int AHotelCustomerNumber)
{
    if (!Active())
        return;
    TBasicClient& rows = *Client();
    rows.Insert();
    Properties->SetOnlineColor(true);
    Properties->SetFK_ColorID(AColorID);
    Properties->SetFK_ColorRGBID(AColorRGBID);
    Properties->SetHotelCustomerNumber(AHotelCustomerNumber);
    rows.Post();
}

void TColorHotelXTABFX::DeleteRecord(int AColorID, int AHotelCustomerNumber)
{
    if (LocateRecord(AColorID, AHotelCustomerNumber))
        Client()->Delete();
}

void TColorHotelXTABFX::UpdateDescription(int AColorID, int AHotelCustomerNumber, const QString& ADescription)
{
    if (!LocateRecord(AColorID, AHotelCustomerNumber))
        return;
    Client()->Edit();
    Properties->SetDescription(ADescription);
    Client()->Post();
}

void TColorHotelXTABFX::SelectHotelCustomerNumber(int AHotelCustomerNumber)
{
    WhereSQL().Add(QStringLiteral("AND %1 = %2").arg(HotelDef().HotelCustomerNumber()).arg(AHotelCustomerNumber));
}

int TColorHotelXTABFX::GetColorIDByRGBID(int ARGBID)
{
    TColorHotelXTABFX fx;
    fx.WhereSQL().Add(QStringLiteral("AND %1 = %2").arg(HotelDef().FK_ColorRGBID()).arg(ARGBID));
    fx.SetOrderBySQL(QStringLiteral("ORDER BY %1").arg(HotelDef().ColorHotelXTABID()));
    TBasicClient& rows = Opened(fx);
    return rows.IsEmpty() ? -1 : fx.Properties->FK_ColorID();
}

namespace ColorFX {
void TUnitController::Initialization() { GOnlyColors.reset(); }
void TUnitController::Finalization() { GOnlyColors.reset(); }
}   // namespace ColorFX
