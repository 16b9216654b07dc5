#include "Units/search/RecentlyUsedObjectFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/SystemKL.h"

#include <QSet>

const QString TRecentlyUsedObjectFX::LocateName = QStringLiteral("TRecentlyUsedObjectFX_Locate");

QString RecentObjectCaption(TRecentlyUsedObjectTypes AType)
{
    return RecentlyUsedObjectTexts.at(size_t(AType));
}

namespace {

int Ordinal(TRecentlyUsedObjectTypes AType)
{
    return int(AType);
}

const QString NewestFirst = QStringLiteral("ORDER BY RUO.RecentlyUsedObjectNumber DESC");

}   // namespace

void TRecentlyUsedObjectFX::OpenList(const QString& AFormat, const QString& AJoin, const QStringList& AWhere)
{
    Close();
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    QStringList lines{AFormat.arg(ClassName(), TableDef()->TableName(), GetTableHintSQL())};
    if (!AJoin.isEmpty())
        lines << AJoin;
    SelectSQL().SetText(lines.join(QLatin1Char('\n')));
    WhereSQL().SetText(AWhere.join(QLatin1Char('\n')));
    SetOrderBySQL(NewestFirst);
}

QString TRecentlyUsedObjectFX::TypeAndUser(TRecentlyUsedObjectTypes AType, int AUserIdNumber) const
{
    return QStringLiteral("AND RUO.ObjectTypeNumber=%1 AND RUO.UserIDNumber=%2").arg(Ordinal(AType)).arg(AUserIdNumber);
}

void TRecentlyUsedObjectFX::OpenReservations(int AUserIdNumber)
{
    OpenList(QStringLiteral("/*%1.OpenReservations*/SELECT TOP 20 RUO.*, R.Status AS ReservationStatus, R.AltResNo, "
                            "R.GroupName, R.ArrivalDate, R.DepartureDate FROM %2 RUO %3"),
             QStringLiteral("  INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber=RUO.ObjectNumber AND "
                            "R.GuestNumber=RUO.ObjectNumber2"),
             {TypeAndUser(TRecentlyUsedObjectTypes::recentReservations, AUserIdNumber)});
}

void TRecentlyUsedObjectFX::OpenCustomers(int AUserIdNumber, bool AIncludeDeletedCustomers, int ASearchType)
{
    QStringList where{TypeAndUser(TRecentlyUsedObjectTypes::recentCustomers, AUserIdNumber)};
    // 9 stands for every kind of customer.
    if (ASearchType != 9)
        where << QStringLiteral("AND ObjectString2 = '%1'").arg(ASearchType);
    OpenList(QStringLiteral("/*%1.OpenCustomers*/SELECT TOP 20 RUO.* FROM %2 RUO %3"),
             AIncludeDeletedCustomers
                 ? QString()
                 : QStringLiteral("INNER JOIN Customer  WITH (NOLOCK) ON Customer.CustomerNumber=RUO.ObjectNumber"),
             where);
}

void TRecentlyUsedObjectFX::OpenPackets(int AUserIdNumber)
{
    OpenList(QStringLiteral("/*%1.OpenPackets*/SELECT TOP 20 RUO.*, P.Description FROM %2 RUO %3"),
             QStringLiteral("  INNER JOIN Packet P WITH (NOLOCK) ON P.PacketNumber=RUO.ObjectNumber"),
             {TypeAndUser(TRecentlyUsedObjectTypes::RecentPackets, AUserIdNumber)});
}

void TRecentlyUsedObjectFX::OpenProducts(int AUserIdNumber)
{
    OpenList(QStringLiteral("/*%1.OpenProducts*/SELECT TOP 20 RUO.*, P.Description, P.ProductDate, P.ProductEndDate "
                            "FROM %2 RUO %3"),
             QStringLiteral("  INNER JOIN Products P WITH (NOLOCK) ON P.ProductNumber=RUO.ObjectNumber"),
             {TypeAndUser(TRecentlyUsedObjectTypes::recentProducts, AUserIdNumber)});
}

void TRecentlyUsedObjectFX::OpenAllotments(int AUserIdNumber)
{
    OpenList(QStringLiteral("/*%1.OpenAllotments*/SELECT TOP 20 RUO.*, A.Description, A.ReleaseDays, A.StartDate, "
                            "A.EndDate FROM %2 RUO %3"),
             QStringLiteral("  INNER JOIN Allotments A WITH (NOLOCK) ON A.AllotmentNumber=RUO.ObjectNumber"),
             {TypeAndUser(TRecentlyUsedObjectTypes::RecentAllotments, AUserIdNumber)});
}

void TRecentlyUsedObjectFX::OpenYieldFilters(int AUserIdNumber)
{
    OpenList(QStringLiteral("/*%1.OpenYieldFilters*/SELECT TOP 20 RUO.*, Y.FilterTypeNumber FROM %2 RUO %3"),
             QStringLiteral("  INNER JOIN Yield Y WITH (NOLOCK) ON Y.YieldNumber=RUO.ObjectNumber"),
             {TypeAndUser(TRecentlyUsedObjectTypes::RecentYieldFilters, AUserIdNumber)});
}

void TRecentlyUsedObjectFX::OpenStaff(int aUserIdNumber, bool aIncludeDeleted)
{
    OpenList(QStringLiteral("/*%1.OpenStaff*/SELECT RUO.*, P.FirstName, P.LastName FROM %2 RUO %3"),
             QStringLiteral("  %1 JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = RUO.ObjectNumber")
                 .arg(aIncludeDeleted ? QStringLiteral("LEFT") : QStringLiteral("INNER")),
             {QStringLiteral(" AND RUO.ObjectTypeNumber = %1").arg(Ordinal(TRecentlyUsedObjectTypes::RecentPersonel)),
              QStringLiteral(" AND RUO.UserIDNumber = %1").arg(aUserIdNumber)});
}

void TRecentlyUsedObjectFX::OpenBetweenTypes(TRecentlyUsedObjectTypes StartType, TRecentlyUsedObjectTypes EndType,
                                             int UserIdNumber)
{
    Close();
    ClearSQL(true);
    SetSelectMode({TSelectMode::smParam});
    WhereSQL().SetText(QStringLiteral("AND UserIDNumber=%1 AND ObjectTypeNumber BETWEEN %2 AND %3")
                           .arg(UserIdNumber)
                           .arg(Ordinal(StartType))
                           .arg(Ordinal(EndType)));
    // Newest first like every other list, so that removing duplicates keeps the newest use.
    SetOrderBySQL(QStringLiteral("ORDER BY RecentlyUsedObjectNumber DESC"));
}

void TRecentlyUsedObjectFX::SelectInvoice()
{
    Close();
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().SetText(
        QStringList{QStringLiteral("/*%1.SelectInvoice*/SELECT RUO.* FROM %2 RUO %3")
                        .arg(ClassName(), TableDef()->TableName(), GetTableHintSQL()),
                    QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON F.FolioNumber=RUO.ObjectNumber")}
            .join(QLatin1Char('\n')));
    WhereSQL().SetText(QStringList{QStringLiteral("WHERE RUO.RecentlyUsedObjectNumber IN ("),
                                   QStringLiteral("  SELECT Max(RecentlyUsedObjectNumber) FROM RecentlyUsedObjects WITH (NOLOCK)"),
                                   QStringLiteral("  WHERE RecentlyUsedObjectNumber IN ("),
                                   QStringLiteral("    SELECT TOP 100 RecentlyUsedObjectNumber FROM RecentlyUsedObjects WITH (NOLOCK)"),
                                   QStringLiteral("    WHERE ObjectTypeNumber= :ObjectTypeNumber  AND UserIDNumber= :UserIdNumber"),
                                   QStringLiteral("    ORDER BY RecentlyUsedObjectNumber DESC"),
                                   QStringLiteral("    )"),
                                   QStringLiteral("  GROUP BY ObjectString)")}
                           .join(QLatin1Char('\n')));
    SetOrderBySQL(NewestFirst);
    PrepareStatement();
}

void TRecentlyUsedObjectFX::SelectObject()
{
    Close();
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    // Null parameters do not narrow: an object's every use, of any second number, at any time.
    SelectSQL().SetText(
        QStringList{QStringLiteral("/*%1.SelectObject*/SELECT RUO.* FROM %2 RUO %3")
                        .arg(ClassName(), TableDef()->TableName(), GetTableHintSQL())}
            .join(QLatin1Char('\n')));
    WhereSQL().SetText(QStringList{QStringLiteral("WHERE ObjectNumber = :ObjectNumber AND (ISNULL(:DateTimeStamp, 0) = 0 "
                                                  "or DateTimeStamp > :DateTimeStamp) AND ObjectTypeNumber = :ObjectTypeNumber AND"),
                                   QStringLiteral("  (ISNULL(:ObjectNumber2, 0) = 0 OR ObjectNumber2 = :ObjectNumber2)")}
                           .join(QLatin1Char('\n')));
    SetOrderBySQL(NewestFirst);
    PrepareStatement();
}

void TRecentlyUsedObjectFX::SelectRecovery()
{
    Close();
    SetSelectMode(SelectMode() + TSelectMode::smCustom);
    SelectSQL().SetText(
        QStringList{QStringLiteral("/*%1.SelectRecovery*/SELECT RUO.DateTimeStamp, RUO.ObjectString").arg(ClassName()),
                    QStringLiteral(", CASE WHEN F.ReferenceNumber > 0 THEN dbo.GetBalance(F.ReferenceNumber, F.GuestNumber) "
                                   "ELSE dbo.GetFolioBalance(F.FolioNumber) END AS Balance"),
                    QStringLiteral(", F.FolioNumber, F.ReferenceNumber, F.GuestNumber"),
                    QStringLiteral("FROM RecentlyUsedObjects RUO  WITH (NOLOCK)"),
                    QStringLiteral("  JOIN Folios F WITH (NOLOCK) ON F.FolioNumber=RUO.ObjectNumber")}
            .join(QLatin1Char('\n')));
    WhereSQL().SetText(
        QStringList{QStringLiteral("WHERE RUO.RecentlyUsedObjectNumber IN ("),
                    QStringLiteral("  SELECT Max(RecentlyUsedObjectNumber) FROM ("),
                    QStringLiteral("    SELECT TOP 100 RecentlyUsedObjectNumber, ObjectString FROM RecentlyUsedObjects WITH (NOLOCK)"),
                    QStringLiteral("    WHERE UserIDNumber = :UserIdNumber AND Status = 1"),
                    QStringLiteral("    ORDER BY ObjectString DESC) R"),
                    QStringLiteral("  GROUP BY ObjectString)"),
                    QStringLiteral("AND F.ReservationAddressNumber IS NULL AND F.ReferenceNumber IS NULL")}
            .join(QLatin1Char('\n')));
    SetOrderBySQL(QStringLiteral("ORDER BY RUO.DateTimeStamp DESC"));
    PrepareStatement();
}

void TRecentlyUsedObjectFX::DeleteDublicateObjects()
{
    TBasicClient* client = Client();
    if (!client->Active())
        return;
    // Newest first: the first row of an object is its newest use, every later one goes. The
    // rows are removed from the last up, as a removal moves the cursor.
    QSet<QString> seen;
    QList<int> older;
    for (client->First(); !client->Eof(); client->Next()) {
        const int number = client->FieldByName(QStringLiteral("ObjectNumber"))->AsInteger();
        const QString key = number < 1
                                ? QStringLiteral("S:") + client->FieldByName(QStringLiteral("ObjectString"))->AsString()
                                : QStringLiteral("N:%1").arg(number);
        if (seen.contains(key))
            older << client->RecNo();
        else
            seen.insert(key);
    }
    for (auto it = older.crbegin(); it != older.crend(); ++it) {
        client->SetRecNo(*it);
        client->Delete();
    }
    client->First();
}

void TRecentlyUsedObjectFX::DeleteDublicateObjects(TRecentlyUsedObjectTypes AObjectType, const QString& AObjectString)
{
    TBasicClient* client = Client();
    if (!client->Active())
        return;
    QList<int> matching;
    for (; !client->Eof(); client->Next())
        if (client->FieldByName(QStringLiteral("ObjectTypeNumber"))->AsInteger() == Ordinal(AObjectType) &&
            client->FieldByName(QStringLiteral("ObjectString"))->AsString() == AObjectString)
            matching << client->RecNo();
    for (auto it = matching.crbegin(); it != matching.crend(); ++it) {
        client->SetRecNo(*it);
        client->Delete();
    }
    if (!client->IsEmpty())
        client->First();
}

void TRecentlyUsedObjectFX::WriteRecentlyUsedHotel(int AHotelNumber, int AUserIdNumber)
{
    OpenBetweenTypes(TRecentlyUsedObjectTypes::RecentHotels, TRecentlyUsedObjectTypes::RecentHotels, AUserIdNumber);
    TBasicClient* client = Client();
    client->Close();
    client->Open();
    if (!client->IsEmpty()) {
        client->First();
        if (Properties->ObjectNumber() == AHotelNumber)
            return;
        client->Edit();
    } else {
        client->Append();
        Properties->SetObjectTypeNumber(Ordinal(TRecentlyUsedObjectTypes::RecentHotels));
        Properties->SetUserIDNumber(AUserIdNumber);
    }
    Properties->SetObjectNumber(AHotelNumber);
    Properties->SetDateTimeStamp(Now());
    client->Post();
    if (!client->ExtApplyUpdates())
        throw Exception(QStringLiteral("TRecentlyUsedObjectFX.WriteRecentlyUsedHotel: %1").arg(client->ReconciledError()));
}

int TRecentlyUsedObjectFX::GetRecentlyUsedHotel(int AUserIdNumber)
{
    OpenBetweenTypes(TRecentlyUsedObjectTypes::RecentHotels, TRecentlyUsedObjectTypes::RecentHotels, AUserIdNumber);
    TBasicClient* client = Client();
    client->Close();
    client->Open();
    if (client->IsEmpty())
        return -1;
    client->First();
    TField* number = client->FieldByName(QStringLiteral("ObjectNumber"));
    return number->IsNull() || number->AsInteger() == 0 ? -1 : number->AsInteger();
}

void TRecentlyUsedObjectFX::Add(TDbState* AState, TRecentlyUsedObjectTypes AType, int AUserNumber,
                                TDateTime ATimeStamp, const QString& AObjectString, int AObjectNumber,
                                const QString& AObjectString2, int AObjectNumber2)
{
    if (AObjectNumber == 0)
        throw Exception(QStringLiteral("TRecentlyUsedObjectFX.Add: No ObjectNumber specified which is a requirement!"));
    TRecentlyUsedObjectFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetDateTimeStamp(ATimeStamp);
    fx.Properties->SetUserIDNumber(AUserNumber);
    fx.Properties->SetObjectTypeNumber(Ordinal(AType));
    fx.Properties->SetObjectString(AObjectString.left(ObjectStringLength));
    fx.Properties->SetObjectString2(AObjectString2.left(ObjectString2Length));
    fx.Properties->SetObjectNumber(AObjectNumber);
    fx.Properties->SetObjectNumber2(AObjectNumber2);
    fx.ExecSQL(false, true);
}

void TRecentlyUsedObjectFX::Add(TDbState* AState, TRecentlyUsedObjectTypes AType, int AUserNumber, int AObjectNumber,
                                int AObjectNumber2, const QString& AObjectString, const QString& AObjectString2,
                                TDateTime ATimeStamp)
{
    Add(AState, AType, AUserNumber, ATimeStamp, AObjectString, AObjectNumber, AObjectString2, AObjectNumber2);
}

TRecentlyUsedObjectFX& TRecentlyUsedObjectFX::Locate(TRecentlyUsedObjectTypes AType, int AObjectNumber)
{
    auto* fx = dynamic_cast<TRecentlyUsedObjectFX*>(Nexus().FindComponent(LocateName));
    if (!fx) {
        auto made = std::make_unique<TRecentlyUsedObjectFX>(nullptr, TXState::GetDefaultState());
        made->SetName(LocateName);
        made->SelectObject();
        fx = static_cast<TRecentlyUsedObjectFX*>(Nexus().InsertComponent(LocateName, std::move(made)));
    }
    fx->Close();
    fx->Client()->Close();
    fx->ParamByName(QStringLiteral("ObjectNumber")).SetAsInteger(AObjectNumber);
    fx->ParamByName(QStringLiteral("ObjectTypeNumber")).SetAsInteger(Ordinal(AType));
    fx->ParamByName(QStringLiteral("ObjectNumber2")).Clear();
    fx->ParamByName(QStringLiteral("DateTimeStamp")).Clear();
    fx->Client()->Open();
    return *fx;
}

void TRecentlyUsedObjectFX::Update(TDbState* AState, TRecentlyUsedObjectTypes AType, int AUserNumber, int Status,
                                   int AObjectNumber, const QString& AObjectString)
{
    TRecentlyUsedObjectFX& found = Locate(AType, AObjectNumber);
    TBasicClient* rows = found.Client();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TRecentlyUsedObjectFX fx(nullptr, AState);
        fx.Edit();
        fx.Properties->SetRecentlyUsedObjectNumber(found.Properties->RecentlyUsedObjectNumber());
        fx.Properties->SetUserIDNumber(AUserNumber);
        if (!AObjectString.isEmpty())
            fx.Properties->SetObjectString(AObjectString.left(ObjectStringLength));
        fx.Properties->SetStatus(Status);
        fx.ExecSQL(false, true);
    }
}

bool TRecentlyUsedObjectFX::CleanUp(TDbState* AState, const QString& ObjectString, TRecentlyUsedObjectTypes ObjectType)
{
    const auto exec = [AState](const QString& ASQL, const std::function<void(TExtSQLQuery&)>& AParams = {}) {
        TExtSQLQuery query(nullptr, AState);
        query.SQL().Add(ASQL);
        if (AParams)
            AParams(query);
        query.ExecSQL();
    };
    if (ObjectType != TRecentlyUsedObjectTypes::recentAll) {
        try {
            if (!ObjectString.isEmpty())
                exec(QStringLiteral("/*TRecentlyUsedObjectFX.CleanUp*/DELETE FROM RecentlyUsedObjects WHERE "
                                    "ObjectTypeNumber=%1 AND ObjectString=:ObjectString")
                         .arg(Ordinal(ObjectType)),
                     [&](TExtSQLQuery& q) { q.ParamByName(QStringLiteral("ObjectString")).SetAsString(ObjectString); });
            else
                exec(QStringLiteral("/*TRecentlyUsedObjectFX.CleanUp*/DELETE FROM RecentlyUsedObjects WHERE ObjectTypeNumber=%1 "
                                    "AND RecentlyUsedObjectNumber NOT IN (SELECT TOP %2 RecentlyUsedObjectNumber FROM "
                                    "RecentlyUsedObjects  WITH (NOLOCK) WHERE ObjectTypeNumber=%1 ORDER BY "
                                    "RecentlyUsedObjectNumber DESC)")
                         .arg(Ordinal(ObjectType))
                         .arg(KeepPerTypeAfterTypeCleanUp));
        } catch (const std::exception&) {
            // A clean-up of one type is housekeeping: a failure keeps the rows.
        }
        return true;
    }
    try {
        exec(QStringLiteral("/*TRecentlyUsedObjectFX.CleanUp*/DELETE RecentlyUsedObjects WHERE NOT UserIDNumber IN "
                            "(SELECT UserIDNumber FROM Personel  WITH (NOLOCK))"));
        exec(QStringLiteral("/*TRecentlyUsedObjectFX.CleanUp*/DELETE FROM RecentlyUsedObjects WHERE ObjectTypeNumber = %1"
                            "  AND NOT ObjectNumber IN (SELECT UserIDNumber FROM Personel  WITH (NOLOCK))")
                 .arg(Ordinal(TRecentlyUsedObjectTypes::RecentPersonel)));
        for (int type = 0; type < RecentlyUsedObjectTypeCount; ++type)
            exec(QStringLiteral("/*TRecentlyUsedObjectFX.CleanUp*/DELETE FROM RecentlyUsedObjects WHERE "
                                "ObjectTypeNumber=:ObjectTypeNumber AND NOT RecentlyUsedObjectNumber IN (SELECT TOP %1 "
                                "RecentlyUsedObjectNumber FROM RecentlyUsedObjects  WITH (NOLOCK) WHERE "
                                "ObjectTypeNumber=:ObjectTypeNumber ORDER BY RecentlyUsedObjectNumber DESC)")
                     .arg(KeepPerTypeAfterFullCleanUp),
                 [type](TExtSQLQuery& q) { q.ParamByName(QStringLiteral("ObjectTypeNumber")).SetAsInteger(type); });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
