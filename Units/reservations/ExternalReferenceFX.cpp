#include "Units/reservations/ExternalReferenceFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

const QString RootQualifier = QStringLiteral("ROOT");
// Rows at or below this status are booked or in house.
constexpr int LastLiveStatus = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int GuestRole = static_cast<int>(TAddressType::atGuest);

std::unique_ptr<TReservationExternalRefXtabFX> GSharedLinks;

// The recursive walk ExtRef (ID, ParentID, Value, Qualifier) from the anchor rows down
// (children of found rows) or up (parents of found rows). Each row carries the IDs of its
// path (",1,5,"), and the walk stops at a node already on it: a ParentID that loops back
// would otherwise make it run without end.
QString Walk(const QString& AAnchor, bool ADown)
{
    return QStringLiteral("WITH ExtRef (ID, ParentID, Value, Qualifier, Visited) AS (SELECT ID, ParentID, Value, Qualifier, "
                          "CAST(',' + CAST(ID AS VARCHAR(12)) + ',' AS VARCHAR(MAX)) FROM ExternalReference WITH (NOLOCK) %1 UNION ALL "
                          "SELECT E.ID, E.ParentID, E.Value, E.Qualifier, CAST(R.Visited + CAST(E.ID AS VARCHAR(12)) + ',' AS "
                          "VARCHAR(MAX)) FROM ExternalReference E WITH (NOLOCK) INNER JOIN ExtRef R ON %2 AND CHARINDEX(',' + "
                          "CAST(E.ID AS VARCHAR(12)) + ',', R.Visited) = 0) SELECT DISTINCT ID, ParentID, Value, Qualifier FROM ExtRef")
        .arg(AAnchor, ADown ? QStringLiteral("E.ParentID = R.ID") : QStringLiteral("E.ID = R.ParentID"));
}

QString Ids(const QList<int>& AIds)
{
    QStringList ids;
    for (const int id : AIds)
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

void SetStatement(TExternalReferenceFX& AFX, const QString& AComment, const QString& ASQL)
{
    TStringListFX& sql = AFX.SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TExternalReferenceFX.") + AComment + QStringLiteral("*/"));
    sql.Add(ASQL);
    sql.EndUpdate();
    AFX.WhereSQL().Clear();
}

// The IDs of the rows of an opened walk.
QStringList IdsOf(TExternalReferenceFX& AFX)
{
    QStringList ids;
    AFX.Open();
    for (AFX.First(); !AFX.Eof(); AFX.Next())
        ids << QString::number(AFX.Properties->ID());
    return ids;
}

// The IDs of the roots holding every pair.
QStringList RootsHolding(const QList<TExternalRefPair>& APairs)
{
    QStringList roots;
    for (qsizetype i = 0; i < APairs.size(); ++i) {
        TExternalReferenceFX fx;
        if (i == 0)
            fx.SelectByRef(APairs.at(i).Value, APairs.at(i).Qualifier);
        else
            fx.SelectByref(APairs.at(i).Value, APairs.at(i).Qualifier, roots.join(QLatin1Char(',')));
        roots = IdsOf(fx);
        if (roots.isEmpty())
            break;
    }
    return roots;
}

// The link rows of the roots, ordered by their keys.
QList<std::pair<int, int>> LinkedRows(const QStringList& ARoots)
{
    QList<std::pair<int, int>> rows;
    if (ARoots.isEmpty())
        return rows;
    TReservationExternalRefXtabFX links;
    links.WhereSQL().Add(QStringLiteral("AND FK_ExternalRefID IN (%1)").arg(ARoots.join(QLatin1Char(','))));
    links.SetOrderBySQL(QStringLiteral("ORDER BY FK_ReferenceNumber, FK_GuestNumber"));
    links.Open();
    for (links.First(); !links.Eof(); links.Next())
        rows.append({links.Properties->FK_ReferenceNumber(), links.Properties->FK_GuestNumber()});
    return rows;
}

}   // namespace

// --- the tree

void TExternalReferenceFX::SelectByRef(const QString& ARef, const QString& AQualifier)
{
    SetStatement(*this, QStringLiteral("SelectByRef"),
                 Walk(QStringLiteral("WHERE Value = %1 AND Qualifier = %2").arg(QuotedStr(ARef), QuotedStr(AQualifier)), false) +
                     QStringLiteral(" WHERE ParentID IS NULL"));
}

void TExternalReferenceFX::SelectByRef(int ARootID, const QString& AQualifier)
{
    SetStatement(*this, QStringLiteral("SelectByRef"),
                 Walk(QStringLiteral("WHERE ID = %1").arg(ARootID), true) + QStringLiteral(" WHERE Qualifier = %1").arg(QuotedStr(AQualifier)));
}

void TExternalReferenceFX::SelectByRef(int ARootID, const QString& ARef, const QString& AQualifier)
{
    SetStatement(*this, QStringLiteral("SelectByRef"),
                 Walk(QStringLiteral("WHERE ID = %1").arg(ARootID), true) +
                     QStringLiteral(" WHERE Value = %1 AND Qualifier = %2").arg(QuotedStr(ARef), QuotedStr(AQualifier)));
}

void TExternalReferenceFX::SelectByref(const QString& ARef, const QString& AQualifier, const QString& ARootIDs)
{
    const QString roots = NumberList(ARootIDs);
    SelectByRef(ARef, AQualifier);
    SelectSQL().Add(QStringLiteral("AND ID IN (%1)").arg(roots.isEmpty() ? QStringLiteral("NULL") : roots));
}

void TExternalReferenceFX::SelectAllFromNode(const QList<int>& ARootIDs, bool AExcludeNode)
{
    const QString ids = ARootIDs.isEmpty() ? QStringLiteral("NULL") : Ids(ARootIDs);
    SetStatement(*this, QStringLiteral("SelectAllFromNode"),
                 Walk(QStringLiteral("WHERE ID IN (%1)").arg(ids), true) +
                     (AExcludeNode ? QStringLiteral(" WHERE ID NOT IN (%1)").arg(ids) : QString()));
}

void TExternalReferenceFX::SelectForSetCRSConfLeg(int AHotelNumber, TDateTime AFromDate, TDateTime AToDate)
{
    const QString from = Date8(AFromDate), to = Date8(AToDate);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TExternalReferenceFX.SelectForSetCRSConfLeg*/SELECT DISTINCT r.ReferenceNumber, r.GuestNumber,"));
    sql.Add(QStringLiteral("CONVERT(DATETIME, CASE WHEN r.GuestNumber = 0 THEN rr.ArrivalDate ELSE r.ArrivalDate END) AS ArrivalDate, "
                           "CONVERT(DATETIME, CASE WHEN r.GuestNumber = 0 THEN rr.DepartureDate ELSE r.DepartureDate END) AS DepartureDate,"));
    sql.Add(QStringLiteral("CASE WHEN ISNULL(ra.FirstName, '') = '' THEN ra.LastName ELSE ra.LastName + ', ' + ra.FirstName END AS FullName, "
                           "r.AltResNo,"));
    sql.Add(QStringLiteral("CASE WHEN CHARINDEX('/', ISNULL(r.AltResNo, '')) > 0 THEN LEFT(r.AltResNo, CHARINDEX('/', r.AltResNo) - 1) ELSE "
                           "'' END AS CRSConf,"));
    sql.Add(QStringLiteral("CASE WHEN CHARINDEX('/', ISNULL(r.AltResNo, '')) > 0 THEN SUBSTRING(r.AltResNo, CHARINDEX('/', r.AltResNo) + 1, "
                           "2) ELSE '' END AS CRSLeg"));
    sql.Add(QStringLiteral("FROM ReservationRoomLineXTab rx WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ReservationRoomLine rr WITH (NOLOCK) ON rr.LineNumber = rx.LineNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain rm WITH (NOLOCK) ON rm.ReferenceNumber = rx.ReferenceNumber") +
            (AHotelNumber >= 0 ? QStringLiteral(" AND rm.HotelNumber = %1").arg(AHotelNumber) : QString()));
    sql.Add(QStringLiteral("INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rx.ReferenceNumber AND r.GuestNumber = rx.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddressXTab rax WITH (NOLOCK) ON rax.ReferenceNumber = r.ReferenceNumber AND "
                           "rax.GuestNumber = r.GuestNumber AND rax.AddressTypeNumber = %1")
                .arg(GuestRole));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber"));
    sql.Add(QStringLiteral("WHERE ((r.GuestNumber = 0 AND rr.DepartureDate > '%1' AND rr.ArrivalDate <= '%2') OR (r.GuestNumber > 0 AND "
                           "r.DepartureDate > '%1' AND r.ArrivalDate <= '%2'))")
                .arg(from, to));
    sql.Add(QStringLiteral("AND r.ReferenceNumber > 0 AND r.Status <= %1").arg(LastLiveStatus));
    sql.Add(QStringLiteral("AND dbo.GetReservationExternalReference(r.ReferenceNumber, r.GuestNumber, %1) = ''")
                .arg(QuotedStr(ExternalRefQualifierText(TExternalRefQualifier::erqConfirmation))));
    sql.EndUpdate();
}

bool TExternalReferenceFX::IsNodeEmpty(int AparentID)
{
    Properties->SetParentID(AparentID);
    Open();
    const bool empty = IsEmpty();
    Close();
    ClearValues(false);
    return empty;
}

bool TExternalReferenceFX::IsParentEmpty(int AParentID)
{
    TExternalReferenceFX fx;
    return fx.IsNodeEmpty(AParentID);
}

int TExternalReferenceFX::GetID(int ARootID, const QString& AQualifier)
{
    TExternalReferenceFX fx;
    fx.SelectByRef(ARootID, AQualifier);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY ID"));
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->ID();
}

int TExternalReferenceFX::GetGroupID(int ARootID, TExternalRefGroup AGroup)
{
    return GetID(ARootID, ExternalRefGroupText(AGroup));
}

QList<int> TExternalReferenceFX::GetGroupID(int ARootID, const QList<TExternalRefGroup>& AGroups)
{
    QList<int> ids;
    for (const TExternalRefGroup group : AGroups)
        ids << GetGroupID(ARootID, group);
    return ids;
}

QString TExternalReferenceFX::GetRef(int ARootID, const QString& AQualifier)
{
    TExternalReferenceFX fx;
    fx.SelectByRef(ARootID, AQualifier);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY ID"));
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->Value();
}

QString TExternalReferenceFX::GetRootIDs(const QList<TExternalRefPair>& APairs)
{
    return RootsHolding(APairs).join(QLatin1Char(','));
}

int TExternalReferenceFX::GetRootID(const QString& AQualifier, const QString& AValue)
{
    const QStringList roots = RootsHolding({{AQualifier, AValue}});
    if (roots.isEmpty())
        return 0;
    return roots.size() > 1 ? -1 : roots.first().toInt();
}

std::unique_ptr<TExternalReferenceFX> TExternalReferenceFX::GetTree(int ARootID, const QList<TExternalRefGroup>& ARootGroup, bool AExcludeNode)
{
    auto fx = std::make_unique<TExternalReferenceFX>();
    fx->SelectAllFromNode(GetGroupID(ARootID, ARootGroup), AExcludeNode);
    fx->Open();
    return fx;
}

int TExternalReferenceFX::AddToParent(TDbState* AState, int AParentID, const QString& AQualifier, const QString& AValue)
{
    const int existing = AParentID < 0 ? -1 : GetID(AParentID, AQualifier);
    TExternalReferenceFX fx(nullptr, AState);
    if (existing > 0) {
        fx.Properties->SetID(existing);
        fx.Edit();
        fx.Properties->SetValue(AValue);
        fx.ExecSQL(false, true);
        return -1;
    }
    fx.Insert();
    if (AParentID >= 0)
        fx.Properties->SetParentID(AParentID);
    fx.Properties->SetQualifier(AQualifier);
    fx.Properties->SetValue(AValue);
    fx.ExecSQL(false, true);
    Variant identity;
    return fx.GetIdentity(identity, false) ? identity.AsInteger() : -1;
}

int TExternalReferenceFX::AddToGroup(TDbState* AState, TExternalRefGroup AGroup, int ARootID, const QString& AQualifier, const QString& AValue)
{
    int result = -1;
    int parent = -1;
    if (ARootID == -1) {
        result = AddToParent(AState, -1, RootQualifier, QString());
        parent = AGroup == TExternalRefGroup::efgRoot ? result : AddToParent(AState, result, ExternalRefGroupText(AGroup), QString());
    } else if (AGroup == TExternalRefGroup::efgRoot) {
        parent = ARootID;
    } else {
        parent = GetGroupID(ARootID, AGroup);
        if (parent < 0)
            parent = AddToParent(AState, ARootID, ExternalRefGroupText(AGroup), QString());
    }
    AddToParent(AState, parent, AQualifier, AValue);
    return result;
}

void TExternalReferenceFX::Remove(TDbState* AState, int ARootID, const QString& AQualifier, bool ACleanupTree)
{
    const int id = GetID(ARootID, AQualifier);
    if (id < 0)
        return;
    TExternalReferenceFX fx(nullptr, AState);
    const int parent = FirstInteger(fx.State(), QStringLiteral("SELECT ParentID FROM ExternalReference WHERE ID = %1").arg(id), 0);
    fx.RemoveNode(id);
    if (ACleanupTree)
        fx.RemoveEmptyNodes(parent);
}

void TExternalReferenceFX::RemoveNode(int AID)
{
    Properties->SetID(AID);
    Delete();
    ExecSQL(false, true);
}

void TExternalReferenceFX::RemoveEmptyNodes(int AID)
{
    // Read on the instance's own state, which sees the deletes of the caller's transaction.
    int id = AID;
    while (id > 0 && FirstInteger(State(), QStringLiteral("SELECT COUNT(*) FROM ExternalReference WHERE ParentID = %1").arg(id), 0) == 0) {
        const int parent = FirstInteger(State(), QStringLiteral("SELECT ParentID FROM ExternalReference WHERE ID = %1").arg(id), 0);
        RemoveNode(id);
        id = parent;
    }
}

void TExternalReferenceFX::RemoveEmptyParents(TDbState* AState, int AParentID)
{
    TExternalReferenceFX fx(nullptr, AState);
    fx.RemoveEmptyNodes(AParentID);
}

// --- the reservation link

namespace {

// The link by its keys on AState.
void KeyLink(TReservationExternalRefXtabFX& AFX, int AReferenceNumber, int AGuestNumber, int AExternalRef)
{
    AFX.Properties->SetFK_ReferenceNumber(AReferenceNumber);
    AFX.Properties->SetFK_GuestNumber(AGuestNumber);
    AFX.Properties->SetFK_ExternalRefID(AExternalRef);
}

}   // namespace

bool TReservationExternalRefXtabFX::Exists(int AReferenceNumber, int AGuestNumber, int AExternalRef)
{
    TReservationExternalRefXtabFX fx;
    KeyLink(fx, AReferenceNumber, AGuestNumber, AExternalRef);
    fx.Open();
    return !fx.IsEmpty();
}

void TReservationExternalRefXtabFX::Add(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AExternalRef)
{
    const TDateTime now = THotelSetupTX::SystemDateTimeGet();
    TReservationExternalRefXtabFX fx(nullptr, AState);
    if (Exists(AReferenceNumber, AGuestNumber, AExternalRef)) {
        KeyLink(fx, AReferenceNumber, AGuestNumber, AExternalRef);
        fx.Edit();
        fx.Properties->SetUpdatedDatetime(now);
    } else {
        fx.Insert();
        KeyLink(fx, AReferenceNumber, AGuestNumber, AExternalRef);
        fx.Properties->SetCreatedDatetime(now);
        fx.Properties->SetUpdatedDatetime(now);
    }
    fx.ExecSQL(false, true);
}

void TReservationExternalRefXtabFX::Remove(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AExternalRef)
{
    if (!Exists(AReferenceNumber, AGuestNumber, AExternalRef))
        return;
    TReservationExternalRefXtabFX fx(nullptr, AState);
    KeyLink(fx, AReferenceNumber, AGuestNumber, AExternalRef);
    fx.Delete();
    fx.ExecSQL(false, true);
}

int TReservationExternalRefXtabFX::GetExternalRefID(int AReferenceNumber, int AGuestNumber)
{
    TReservationExternalRefXtabFX fx;
    fx.Properties->SetFK_ReferenceNumber(AReferenceNumber);
    fx.Properties->SetFK_GuestNumber(AGuestNumber);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->FK_ExternalRefID();
}

int TReservationExternalRefXtabFX::GetInternalReferenceNumber(int AExternalRefID)
{
    int reference = 0, guest = 0;
    return GetReferenceAndGuestNumber(AExternalRefID, reference, guest) ? reference : 0;
}

bool TReservationExternalRefXtabFX::GetReferenceAndGuestNumber(int AExternalRefID, int& AReferenceNumber, int& AGuestNumber)
{
    TReservationExternalRefXtabFX fx;
    fx.Properties->SetFK_ExternalRefID(AExternalRefID);
    fx.Open();
    AReferenceNumber = fx.IsEmpty() ? -1 : fx.Properties->FK_ReferenceNumber();
    AGuestNumber = fx.IsEmpty() ? -1 : fx.Properties->FK_GuestNumber();
    return !fx.IsEmpty();
}

TReservationExternalRefXtabFX* TReservationExternalRefXtabFX::GetReferenceAndGuestNumbers(const QString& AExternalRefIDs)
{
    const QString ids = NumberList(AExternalRefIDs);
    if (!GSharedLinks)
        GSharedLinks = std::make_unique<TReservationExternalRefXtabFX>();
    TReservationExternalRefXtabFX& fx = *GSharedLinks;
    fx.Close();
    fx.WhereSQL().Clear();
    fx.WhereSQL().Add(QStringLiteral("WHERE FK_ExternalRefID IN (%1)").arg(ids.isEmpty() ? QStringLiteral("NULL") : ids));
    fx.Open();
    return &fx;
}

// --- a reservation row's references

bool TReservationExternalRefXtabMX::Exists(int AReferenceNumber, int AGuestNumber, const QString& AQualifier)
{
    const int root = TReservationExternalRefXtabFX::GetExternalRefID(AReferenceNumber, AGuestNumber);
    return root > 0 && TExternalReferenceFX::GetID(root, AQualifier) > 0;
}

void TReservationExternalRefXtabMX::Add(TDbState* AState, int AReferenceNumber, int AGuestNumber, TExternalRefGroup AGroup,
                                        const QString& AExternalRef, const QString& AQualifier)
{
    if (Exists(AReferenceNumber, AGuestNumber, AQualifier))
        return;
    const int root = TReservationExternalRefXtabFX::GetExternalRefID(AReferenceNumber, AGuestNumber);
    const int made = TExternalReferenceFX::AddToGroup(AState, AGroup, root, AQualifier, AExternalRef);
    TReservationExternalRefXtabFX::Add(AState, AReferenceNumber, AGuestNumber, root > 0 ? root : made);
}

void TReservationExternalRefXtabMX::Remove(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AQualifier)
{
    const int root = TReservationExternalRefXtabFX::GetExternalRefID(AReferenceNumber, AGuestNumber);
    if (root <= 0)
        return;
    TExternalReferenceFX::Remove(AState, root, AQualifier, true);
    // The cleanup deletes a root left empty; a root without children goes here.
    if (TExternalReferenceFX::IsParentEmpty(root)) {
        TReservationExternalRefXtabFX::Remove(AState, AReferenceNumber, AGuestNumber, root);
        TExternalReferenceFX fx(nullptr, AState);
        fx.RemoveEmptyNodes(root);
    }
}

QString TReservationExternalRefXtabMX::GetExternalRefID(int AReferenceNumber, int AGuestNumber, const QString& AQualifier)
{
    const int root = TReservationExternalRefXtabFX::GetExternalRefID(AReferenceNumber, AGuestNumber);
    return root > 0 ? TExternalReferenceFX::GetRef(root, AQualifier) : QString();
}

int TReservationExternalRefXtabMX::GetInternalReferenceNumber(const QString& AExternalRef, const QString& AQualifier)
{
    const int root = TExternalReferenceFX::GetRootID(AQualifier, AExternalRef);
    return root <= 0 ? root : TReservationExternalRefXtabFX::GetInternalReferenceNumber(root);
}

bool TReservationExternalRefXtabMX::GetReferenceAndGuestNumber(const QList<TExternalRefPair>& APairs, int& AReferenceNumber, int& AGuestNumber)
{
    const QList<std::pair<int, int>> rows = LinkedRows(RootsHolding(APairs));
    const bool one = rows.size() == 1;
    AReferenceNumber = one ? rows.first().first : 0;
    AGuestNumber = one ? rows.first().second : -1;
    return one;
}

QString TReservationExternalRefXtabMX::GetReferenceAndGuestNumbers(const QList<TExternalRefPair>& APairs)
{
    const QList<std::pair<int, int>> rows = LinkedRows(RootsHolding(APairs));
    QStringList texts;
    for (const auto& [reference, guest] : rows) {
        const QString text = QStringLiteral("%1/%2").arg(reference).arg(guest);
        texts << (rows.size() > 1 ? QuotedStr(text) : text);
    }
    return texts.join(QLatin1Char(','));
}

std::unique_ptr<TExternalReferenceFX> TReservationExternalRefXtabMX::GetTree(int AReferenceNumber, int AGuestNumber,
                                                                          const QList<TExternalRefGroup>& ARootGroup)
{
    return TExternalReferenceFX::GetTree(TReservationExternalRefXtabFX::GetExternalRefID(AReferenceNumber, AGuestNumber), ARootGroup, true);
}

namespace ReservationExternalRefXtabFX {

void TUnitController::Initialization()
{
    GSharedLinks.reset();
}

void TUnitController::Finalization()
{
    GSharedLinks.reset();
}

}   // namespace ReservationExternalRefXtabFX
