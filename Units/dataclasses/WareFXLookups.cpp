// TWareFX: the single-ware look-ups, the counts, the note and sort-number writes, the finds
// on an open instance and the set-to-text conversions.
#include "Units/dataclasses/WareFX.h"

#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QRegularExpression>

#include <QStringList>

namespace {

// Ware.Type of a ware whose row is not there.
constexpr TWareTypeWare MissingWareType = TWareTypeWare::wtWare;
// The highest payment kind a comma text may name.
constexpr int PaymentTypeHigh = static_cast<int>(TPaymentType::ptBonus);
// Group kind of the hall groups that GetWareAccountCount counts.
constexpr int HallGroupKind = static_cast<int>(TWareGroupType::wgtHalls);

// Opens the ware AWareNumber on AState; True when it exists.
bool OpenWare(TWareFX& AWare, int AWareNumber)
{
    AWare.Properties->SetWareNumber(AWareNumber);
    AWare.Open();
    return !AWare.IsEmpty();
}

template <typename TRead>
auto ReadWare(TDbState* AState, int AWareNumber, TRead ARead) -> decltype(ARead(std::declval<TWareFX&>()))
{
    TWareFX ware(nullptr, AState ? AState : TXState::GetDefaultState());
    if (!OpenWare(ware, AWareNumber))
        return {};
    return ARead(ware);
}

// A one-value statement with the ware number as parameter pWareNumber: its first column,
// empty when no row.
QString ReadText(const QString& ASql, int AWareNumber)
{
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(ASql);
    query.ParamByName(QStringLiteral("pWareNumber")).SetAsInteger(AWareNumber);
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

int ReadCount(const QString& ASql)
{
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(ASql);
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

template <typename E>
QString OrdinalsText(const Set<E>& AValue, int AHigh)
{
    QStringList items;
    for (int i = 0; i <= AHigh; ++i)
        if (AValue.Contains(static_cast<E>(i)))
            items << QString::number(i);
    return items.join(QLatin1Char(','));
}

}   // namespace

bool TWareFX::ExistsWareNumber(TDbState* AState, int AWareNumber)
{
    TWareFX ware(nullptr, AState ? AState : TXState::GetDefaultState());
    ware.Properties->SetWareNumber(AWareNumber);
    ware.Client()->Open();
    return !ware.Client()->IsEmpty();
}

QString TWareFX::GetWarename(TDbState* AState, int AWareNumber)
{
    return ReadWare(AState, AWareNumber, [](TWareFX& w) { return w.Properties->WareName(); });
}

int TWareFX::GetWareDuration(TDbState* AState, int AWareNumber)
{
    return ReadWare(AState, AWareNumber, [](TWareFX& w) { return w.Properties->BookTimeInMinutes(); });
}

TDateTime TWareFX::GetWareDefArrTime(TDbState* AState, int AWareNumber)
{
    return ReadWare(AState, AWareNumber, [](TWareFX& w) { return TimeOf(w.Properties->DefaultArrangementTime()); });
}

int TWareFX::GetWareDefaultMinutes(int AWareNumber)
{
    return GetWareDuration(nullptr, AWareNumber);
}

bool TWareFX::GetWareOnAllDays(TDbState* AState, int AWareNumber)
{
    return ReadWare(AState, AWareNumber, [](TWareFX& w) { return w.Properties->WareOnAllDays(); });
}

TWareTypeWare TWareFX::GetWareType(int AWareNumber)
{
    const int type = ReadWare(nullptr, AWareNumber, [](TWareFX& w) { return w.Properties->Type_(); });
    return type >= 0 && type <= WareTypeWareHigh ? static_cast<TWareTypeWare>(type) : MissingWareType;
}

bool TWareFX::IsPlaceTextNeeded(int AWareNumber)
{
    return ReadWare(nullptr, AWareNumber, [](TWareFX& w) { return w.Properties->IsPlaceTextNeeded(); });
}

QString TWareFX::GetPlaceTextDescription(int AWareNumber)
{
    return ReadWare(nullptr, AWareNumber, [](TWareFX& w) { return w.Properties->PlaceTextDescription(); });
}

QString TWareFX::GetNoteText(int AWareNumber)
{
    return ReadWare(nullptr, AWareNumber, [](TWareFX& w) { return w.Properties->Note(); });
}

int TWareFX::GetWareNumber(TDbState* AState, int AWareGroupNumber, int AWareSortNumber)
{
    TWareFX ware(nullptr, AState ? AState : TXState::GetDefaultState());
    ware.Properties->SetWareGroupNumber(AWareGroupNumber);
    ware.Properties->SetSortNumber(AWareSortNumber);
    ware.Open();
    return ware.IsEmpty() ? 0 : ware.Properties->WareNumber();
}

QString TWareFX::GetCarResCategoryCode(int AWareNumber)
{
    return ReadText(QStringLiteral("/*TWareFX.GetCarResCategoryCode*/SELECT CarResCategoryCode FROM Ware WITH (NOLOCK) "
                                   "WHERE WareNumber = :pWareNumber"),
                    AWareNumber);
}

QString TWareFX::GetWareNameForMIS(int AWareNumber)
{
    return ReadText(QStringLiteral("/*TWareFX.GetWareNameForMIS*/SELECT Str(WareGroups.SortNumber, 4, 0) + ' ' + "
                                   "Ware.WareName as WareName FROM Ware WITH (NOLOCK) "
                                   "INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber "
                                   "WHERE WareNumber = :pWareNumber"),
                    AWareNumber);
}

void TWareFX::SaveNote(TDbState* AXState, int AWareNumber, const QString& ANote)
{
    TWareFX ware(nullptr, AXState);
    ware.Properties->SetWareNumber(AWareNumber);
    ware.Client()->Open();
    if (ware.Client()->IsEmpty() || ware.Properties->Note() == ANote)
        return;
    ware.Client()->Edit();
    ware.Properties->SetNote(ANote);
    ware.Client()->Post();
    if (!ware.Client()->ExtApplyUpdates())
        throw EVelkadoException(QStringLiteral("TWareFX"), QStringLiteral("SaveNote"),
                                QStringLiteral("The note of ware %1 was not saved").arg(AWareNumber));
}

int TWareFX::GetNextSortNumber(int AWareGroupNumber, const QString& AHotelNumberList)
{
    Q_UNUSED(AHotelNumberList);   // sort numbers count over the whole group
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(QStringLiteral("/*TWareFX.GetNextSortNumber*/SELECT MAX (SortNumber) + 1 AS NewSortNumber FROM Ware  WITH (NOLOCK) "
                                       "WHERE WareGroupNumber = :WareGroupNumber AND ISNULL(MarkAsDeleted,0) <= 0"));
    query.ParamByName(QStringLiteral("WareGroupNumber")).SetAsInteger(AWareGroupNumber);
    query.Open();
    const int next = query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
    return next > 0 ? next : 1;
}

int TWareFX::GetWareAccountCount()
{
    return ReadCount(QStringLiteral("SELECT COUNT(*) FROM Ware WITH (NOLOCK) "
                                    "INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber "
                                    "  AND WareGroups.Payment = %1 WHERE Ware.MarkAsDeleted IS NULL")
                         .arg(HallGroupKind));
}

int TWareFX::GetWaretypeCount(TWareGroupType AWareType)
{
    return ReadCount(QStringLiteral("SELECT COUNT(*) FROM Ware WITH (NOLOCK) "
                                    "INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber "
                                    "AND WareGroups.Payment = %1 WHERE (1=1) AND ISNULL(Ware.MarkAsDeleted, 0) = 0")
                         .arg(static_cast<int>(AWareType)));
}

TPaymentTypeSet TWareFX::CSV2PaymentTypeSet(const QString& Value)
{
    TPaymentTypeSet result;
    const QStringList items = Value.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        bool ok = false;
        int kind = item.toInt(&ok);
        if (!ok)
            kind = -1;
        if (kind >= 0 && kind <= PaymentTypeHigh)
            result.Include(static_cast<TPaymentType>(kind));
    }
    return result;
}

bool TWareFX::WareUsedInPacket(int AWareNumber, QString& AListOfPackets)
{
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(QStringLiteral("/*TWareFX.WareUsedInPacket*/SELECT DISTINCT Packet.Text AS PacketName "
                                       "FROM Packet  WITH (NOLOCK) "
                                       "INNER JOIN packetItem_New WITH (NOLOCK) ON PacketItem_New.PacketNumber = Packet.PacketNumber "
                                       "AND PacketItem_New.WareNumber = :WareNumber "
                                       "WHERE ISNULL(Packet.MarkAsDeleted,0) = 0"));
    query.ParamByName(QStringLiteral("WareNumber")).SetAsInteger(AWareNumber);
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.Fields(0)->AsString();
    AListOfPackets = names.join(QLatin1Char(','));
    return !AListOfPackets.isEmpty();
}

bool TWareFX::Find(int AWareNumber)
{
    if (!Client()->Active())
        Client()->Open();
    return Client()->Locate(VelkadoDef->Ware()->WareNumber(), Variant(AWareNumber));
}

bool TWareFX::FindByBarcode(const QString& ABarcode)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(VelkadoDef->Ware()->BarcodeNumber(), Variant(ABarcode),
                            TLocateOptions{TLocateOption::loCaseInsensitive});
}

bool TWareFX::LookupWare(int AWareNumber)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return !Client()->Lookup(VelkadoDef->Ware()->WareNumber(), Variant(AWareNumber), VelkadoDef->Ware()->WareNumber()).IsNull();
}

QString TWareFX::GetWareCaption(int Id, const QString& ATemplateStr)
{
    const QString key = VelkadoDef->Ware()->WareNumber();
    const Variant sortNumber = Client()->Lookup(key, Variant(Id), VelkadoDef->Ware()->SortNumber());
    if (sortNumber.IsNull() || sortNumber.IsEmpty())
        return QString();
    const Variant name = Client()->Lookup(key, Variant(Id), VelkadoDef->Ware()->WareName());
    const Variant groupSort = Client()->Lookup(key, Variant(Id), QStringLiteral("WaregroupSortNumber"));
    const Variant groupText = Client()->Lookup(key, Variant(Id), QStringLiteral("WaregroupText"));
    auto asInt = [](const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); };
    auto asText = [](const Variant& v) { return v.IsNull() ? QString() : v.AsString(); };
    return Format(ATemplateStr, {asInt(sortNumber), asText(name), asInt(groupSort), asText(groupText)});
}

QString TWareFX::FromSetOfToStr(const TPaymentTypeSet& Value)
{
    return OrdinalsText(Value, PaymentTypeHigh);
}

QString TWareFX::FromSetOf1ToStr(const TWareTypeWareSet& Value)
{
    return OrdinalsText(Value, WareTypeWareHigh);
}
