// The hotel selects of reports, automation and the hotel pickers, and the rules on hotel
// rows: the local hotel, blocked deletions, status changes and the reset of all hotels.
#include "Units/customers/CustomerFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <memory>

namespace {

const int SalesChannel = int(TChosenType::ctSalesChannel);

const TCustomerDef& Def()
{
    return *VelkadoDef->Customer();
}

// A statement of the caller's on a plain query of the default state; its first row's
// first column, or ADefault without a row.
Variant FirstValue(const QString& ASQL, const Variant& ADefault, const QString& AParamName = {},
                   const Variant& AParamValue = {})
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().SetText(ASQL);
    if (!AParamName.isEmpty())
        query.ParamByName(AParamName).SetValue(AParamValue);
    query.Open();
    const Variant result = query.IsEmpty() || query.Fields(0)->IsNull() ? ADefault : query.Fields(0)->Value();
    query.Close();
    return result;
}

}   // namespace

// --- selects

void TCustomerFX::SelectHotelsOnly()
{
    WhereSQL().Add(QStringLiteral("AND (Customer.CustomerTypeNumber=%1)").arg(SalesChannel));
    WhereSQL().Add(QStringLiteral("AND (Customer.HotelNumber>0 OR LocalHotel=1)"));
    WhereSQL().Add(QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) = 0"));
}

void TCustomerFX::SelectHotelBasics()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TCustomerFX.SelectHotelCustomerNumbers*/ "));
    SelectSQL().Add(QStringLiteral("SELECT CustomerNumber, HotelNumber, LastName FROM Customer WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("WHERE (Customer.HotelNumber > 0 OR Customer.LocalHotel = 1) AND "
                                   "ISNULL(Customer.MarkAsDeleted, 0) = 0 "));
}

void TCustomerFX::SelectHotelsExtended()
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TCustomerFX.SelectHotelsExtended*/ "));
    SelectSQL().Add(QStringLiteral("SELECT Customer.*,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.AllotmentNumber1, 0) AS AllotmentNumber1,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber1, 0) AS SingleOvernightProductNumber,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber3, 0) AS ConferenceOvernightProductNumber,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber5, 0) AS DaymeetingOvernightProductNumber,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber2, 0) AS GroupOvernightProductNumber,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber4, 0) AS WalkInOvernightProductNumber,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber7, 0) AS OtherOvernightProduct1Number,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber8, 0) AS OtherOvernightProduct2Number,"));
    SelectSQL().Add(QStringLiteral("  ISNULL(CFH.OvernightProductNumber6, 0) AS InternetOvernightProductNumber"));
    SelectSQL().Add(QStringLiteral("FROM Customer WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("LEFT JOIN CustomerFieldsPerHotel CFH WITH (NOLOCK) ON CFH.CustomerNumber = "
                                   "Customer.CustomerNumber AND CFH.HotelNumber = Customer.HotelNumber"));
    SelectSQL().Add(QStringLiteral("WHERE (Customer.HotelNumber > 0 OR Customer.LocalHotel = 1) AND "
                                   "ISNULL(Customer.MarkAsDeleted, 0) = 0 "));
}

void TCustomerFX::SelectHotelsByLocation(int ALocationID)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Customer.* FROM Customer (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("LEFT OUTER JOIN LocationCustomerXTAB (NOLOCK) ON CustomerNumber = FKCustomerNumber"));
    WhereSQL().Add(QStringLiteral("AND FKLocationID = %1").arg(ALocationID));
}

void TCustomerFX::SelectHotelsByLocationCSV(const QString& ALocationIdCSV)
{
    const QString locations = TIntegerList::Parse(ALocationIdCSV).CSVOr(QStringLiteral("-1"));
    SelectSQL().Add(this, QStringLiteral("SelectHotelsByLocationCSV"), QStringLiteral("SELECT Customer.*"));
    SelectSQL().Add(QStringLiteral("FROM Customer WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN LocationCustomerXTAB WITH (NOLOCK) ON Customer.CustomerNumber = "
                                   "LocationCustomerXTAB.FKCustomerNumber"));
    SelectSQL().Add(QStringLiteral("  AND LocationCustomerXTAB.FKLocationID IN (") + locations + QLatin1Char(')'));
    WhereSQL().Clear();
    SelectHotelsOnly();
}

void TCustomerFX::SelectHotelsCheckedColumn(const QString& AClassMethod, const QString& AColumns, const QString& AHotelList)
{
    // The list goes into the statement as text: only as whole numbers, checked before
    // anything is set.
    const TIntegerList hotels = TIntegerList::Parse(AHotelList);
    SetSelectMode({TSelectMode::smCustom});
    SelectSQL().Clear();
    SelectSQL().Add(AClassMethod + AColumns);
    if (!hotels.IsEmpty())
        SelectSQL().Add(QStringLiteral("CASE WHEN dbo.IsHotelInHotelList(HotelNumber,'") + hotels.CSV() +
                        QStringLiteral("' )=1 THEN 1 ELSE 0 END AS Checked FROM dbo.Customer") + GetTableHintSQL());
    else
        SelectSQL().Add(QStringLiteral("0 AS Checked FROM dbo.Customer") + GetTableHintSQL());
}

void TCustomerFX::SelectWithHotelsChecked(const QString& AHotelList, int AUserIdNumber, THotelSortOrder ASortOrder)
{
    SelectHotelsCheckedColumn(QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectWithHotelsChecked*/"),
                              QStringLiteral("SELECT DISTINCT HotelNumber, CustomerNumber, LastName AS Name,"), AHotelList);
    SelectWithPersonelHotel(AUserIdNumber);
    SelectHotelsOnly();
    switch (ASortOrder) {
    case THotelSortOrder::hsoNumber: SetOrderBySQL(QStringLiteral("ORDER BY Customer.HotelNumber")); break;
    case THotelSortOrder::hsoName: SetOrderBySQL(QStringLiteral("ORDER BY Customer.LastName")); break;
    default: OrderByCustomerNumber(); break;
    }
}

void TCustomerFX::SelectWithHotelsCheckedSortedByName(const QString& AHotelList)
{
    SelectHotelsCheckedColumn(QString(), QStringLiteral("SELECT HotelNumber, CustomerNumber, LastName AS Name,"), AHotelList);
    SelectHotelsOnly();
    SetOrderBySQL(QStringLiteral("ORDER By Customer.HotelNumber"));
}

void TCustomerFX::SelectWithPersonelHotel(int AUserIdNumber)
{
    if (AUserIdNumber < 0)
        return;
    SelectSQL().Add(QStringLiteral("INNER JOIN PersonelHotelXTab WITH (NOLOCK) ON PersonelHotelXTab.FK_HotelCustomerNumber "
                                   "= Customer.CustomerNumber"));
    SelectSQL().Add(QStringLiteral("  AND PersonelHotelXTab.FK_UserIdNumber = %1").arg(AUserIdNumber));
}

void TCustomerFX::SelectForSharedHotels()
{
    SelectSQL().Add(QStringLiteral("/*TCustomerFX.SelectForSharedHotels*/SELECT Customer.* FROM Customer WITH (NOLOCK)"));
}

void TCustomerFX::SelectHotelNumberExists(int aHotelNumber)
{
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Customer.HotelNumber FROM dbo.Customer") + GetTableHintSQL());
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND IsNull(HotelNumber, -1) = %1").arg(aHotelNumber));
}

void TCustomerFX::SelectStayLocationNumber(int AHotelNumber)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT FKLocationID FROM LocationCustomerXTab (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN CUSTOMER (NOLOCK) ON FKCustomerNumber = CustomerNumber AND HotelNUMBER = %1")
                        .arg(AHotelNumber));
    SelectSQL().Add(QStringLiteral("INNER JOIN Location (NOLOCK) ON FKLocationID = ID and LocationType <> 4"));
}

void TCustomerFX::OrderByHotelNumber()
{
    SetOrderBySQL(QStringLiteral("ORDER BY HotelNumber"));
}

void TCustomerFX::OrderByCustomerNumber()
{
    // The database's order is the table's key order, whichever index finds the hotel rows.
    SetOrderBySQL(QStringLiteral("ORDER BY Customer.CustomerNumber"));
}

void TCustomerFX::OrderByLastName()
{
    SetOrderBySQL(QStringLiteral("ORDER BY LastName"));
}

// --- other hotel questions

bool TCustomerFX::HotelNumberExists(int aHotelNumber)
{
    TCustomerFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectHotelNumberExists(aHotelNumber);
    fx.Open();
    return !fx.IsEmpty();
}

int TCustomerFX::GetHotelNumberFromLastName(const QString& aLastName)
{
    return FirstValue(QStringLiteral("SELECT HotelNumber\n"
                                     "FROM Customer WITH (NOLOCK)\n"
                                     "WHERE LastName = :pLastName\n"
                                     "AND CustomerTypeNumber = %1")
                          .arg(SalesChannel),
                      Variant(0), QStringLiteral("pLastName"), Variant(aLastName))
        .AsInteger();
}

QString TCustomerFX::GetLocalHotelName()
{
    TCustomerFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetLocalHotel(true);
    fx.Open();
    if (fx.IsEmpty())
        return {};
    return (fx.Properties->FIRSTNAME() + fx.Properties->LASTNAME()).trimmed();
}

void TCustomerFX::HotelsOnlyAsStrings(TStrings& HotelList)
{
    HotelList.Clear();
    TCustomerFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectHotelsOnly();
    fx.Open();
    for (fx.First(); !fx.Eof(); fx.Next())
        HotelList.AddObject(fx.Properties->FIRSTNAME() + QStringLiteral(", ") + fx.Properties->LASTNAME(),
                            TTStrings::IntToObject(fx.Properties->HotelNumber()));
}

int TCustomerFX::GetStayLocationNumber(int AHotelNumber)
{
    TCustomerFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectStayLocationNumber(AHotelNumber);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Fields(0)->AsInteger();
}

bool TCustomerFX::AllowLocalHotelSetting(TChosenType aCustomerType)
{
    if (aCustomerType != TChosenType::ctSalesChannel)
        return false;
    // A live row's mark may be NULL as well as 0.
    return FirstValue(QStringLiteral("SELECT COUNT (*) \n"
                                     "FROM CUSTOMER WITH (NOLOCK) \n"
                                     "WHERE CUSTOMERTYPENUMBER = %1\n"
                                     "  AND LOCALHOTEL = 1 \n"
                                     "  AND ISNULL(MARKASDELETED, 0) = 0 \n"
                                     "  AND ISNULL(HOTELNUMBER, 0) >= 0 ")
                          .arg(SalesChannel),
                      Variant(0))
               .AsInteger() == 0;
}

bool TCustomerFX::BlockDeletion(int aHotelNumber)
{
    const QString systemDate = FormatDateTime(QStringLiteral("yyyymmdd"), THotelSetupTX::SystemDateGet());
    return FirstValue(QStringLiteral("SELECT COUNT (*) RESCOUNT \n"
                                     "FROM RESERVATIONMAIN (NOLOCK) JOIN RESERVATIONS (NOLOCK) \n"
                                     "  ON RESERVATIONS.REFERENCENUMBER = RESERVATIONMAIN.REFERENCENUMBER \n"
                                     "    AND RESERVATIONS.ARRIVALDATE >=  '%1'\n"
                                     "WHERE STATUS <= %2 AND ISNULL(HOTELNUMBER, -1) = %3")
                          .arg(systemDate)
                          .arg(int(TReservationStatus::rsInhouse))
                          .arg(aHotelNumber),
                      Variant(0))
               .AsInteger() > 0;
}

bool TCustomerFX::AllowChangeOfStatus(int aNumber, bool IsMasterLogin)
{
    TCustomerFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetCustomerNumber(aNumber);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    if (fx.Properties->CustomerTypeNumber() != SalesChannel)
        return true;
    return IsMasterLogin && !fx.Properties->LocalHotel() && !BlockDeletion(fx.Properties->HotelNumber());
}

void TCustomerFX::ResetAllHotels(TDbState* aState)
{
    TCustomerFX fx(nullptr, aState);
    fx.SelectHotelsOnly();
    TBasicClient* client = fx.Client();
    client->Open();
    for (client->First(); !client->Eof(); client->Next()) {
        client->Edit();
        client->FieldByName(Def().HotelNumber())->Clear();
        if (fx.Properties->LocalHotel())
            client->FieldByName(Def().LocalHotel())->Clear();
        client->Post();
    }
    client->ApplyUpdates(0);
}

bool TCustomerFX::IsUlverethSweden()
{
    // A non-local hotel's flag may be NULL as well as 0.
    return FirstValue(QStringLiteral("SELECT COUNT (*) CNT \n"
                                     "FROM CUSTOMER WITH (NOLOCK) \n"
                                     "WHERE CUSTOMERTYPENUMBER = %1\n"
                                     "  AND ISNULL(LOCALHOTEL, 0) = 0 \n"
                                     "  AND LASTNAME = 'Hotel Haldrow'")
                          .arg(SalesChannel),
                      Variant(0))
               .AsInteger() > 0;
}
