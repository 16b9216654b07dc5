// The reservation search of TReservationFX: one statement from the search window's criteria
// and the columns its grid shows. Optional joins and columns are built only when a criterion
// or a visible column needs them. Every text a user typed reaches the engine as a bound
// parameter; numbers are written as numbers.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/CardSMX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationCriteria.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <utility>

namespace {

// How far around a typed reservation number the AND search looks.
constexpr int ReferenceWindow = 25;
// The guest, company, agency and agent addresses of a reservation row.
constexpr int GuestAddress = 1;
constexpr int CompanyAddress = 2;
constexpr int AgencyAddress = 3;
constexpr int AgentAddress = 4;
// CONFERENCEROOMTYPES.ResourceType of the halls whose product a main row without a room
// line shows.
constexpr int HallResourceType = 16;

// The bound value of a user's pattern: "*" and "?" are the user's wildcards; a pattern
// without any matches as a prefix. Phone numbers compare without blanks.
QString PatternValue(const QString& AText, bool ARemoveBlanks)
{
    QString value = AText;
    if (ARemoveBlanks)
        value.remove(QLatin1Char(' '));
    value = Trim(value);
    value.replace(QLatin1Char('*'), QLatin1Char('%'));
    value.replace(QLatin1Char('?'), QLatin1Char('_'));
    static const QString patternChars = QStringLiteral("%[]_");
    for (const QChar c : value)
        if (patternChars.contains(c))
            return value;
    return value + QLatin1Char('%');
}

// The bound value of a literal prefix: every character LIKE would read as a wildcard or a
// class stands in brackets.
QString LiteralPrefixValue(const QString& AText)
{
    static const QString special = QStringLiteral("%-[]_");
    QString value;
    for (const QChar c : AText)
        value += special.contains(c) ? QLatin1Char('[') + c + QLatin1Char(']') : QString(c);
    return value + QLatin1Char('%');
}

// The ordinals of the types, bracketed and joined by ","; empty for the empty set.
QString TypeSetToText(const TReservationTypeSet& ASet)
{
    QStringList ordinals;
    for (int i = 0; i <= static_cast<int>(TReservationType::rtNone); ++i)
        if (ASet.Contains(static_cast<TReservationType>(i)))
            ordinals << QString::number(i);
    return ordinals.isEmpty() ? QString() : QLatin1Char('(') + ordinals.join(QLatin1Char(',')) + QLatin1Char(')');
}

// "reservation/guest" items of a reference list, bare or quoted, as whole numbers written
// back; anything else raises.
QStringList ReferencePairs(const QString& AList)
{
    QStringList pairs;
    for (const QString& raw : AList.split(QLatin1Char(','))) {
        QString item = Trim(raw);
        if (item.size() >= 2 && (item.front() == QLatin1Char('\'') || item.front() == QLatin1Char('"')) && item.back() == item.front())
            item = Trim(item.mid(1, item.size() - 2));
        const QStringList parts = item.split(QLatin1Char('/'));
        bool referenceOk = false, guestOk = false;
        const int reference = parts.size() == 2 ? Trim(parts.at(0)).toInt(&referenceOk) : 0;
        const int guest = parts.size() == 2 ? Trim(parts.at(1)).toInt(&guestOk) : 0;
        if (!referenceOk || !guestOk)
            throw EConvertError(QStringLiteral("'%1' is not a reservation and guest number").arg(Trim(raw)));
        pairs << QStringLiteral("'%1/%2'").arg(reference).arg(guest);
    }
    return pairs;
}

class TSearchStatement {
public:
    TSearchStatement(TSearchReservationCriteria& ACriteria, const QString& AVisibleFields, const QString& AClassName, TDbState* AState)
        : C(ACriteria), FVisible(AVisibleFields), FClassName(AClassName), FState(AState)
    {
    }

    void Build();

    QStringList Select;
    QStringList Where;
    QString OrderBy;
    QList<std::pair<QString, QString>> Params;
    // Which optional blocks were built; the field definitions follow them.
    bool Spec = false;
    bool Joins[AgentAddress + 1] = {};
    bool RoomJoin = false;
    bool HotelColumn = false;
    bool ConfJoin = false;
    bool CourseColumns = false;
    bool LoyaltyColumns = false;
    bool Grouping = false;

private:
    bool Visible(const QString& AColumn) const
    {
        return FVisible.isEmpty() || FVisible.contains(QLatin1Char(';') + AColumn + QLatin1Char(';'), Qt::CaseInsensitive);
    }
    bool AndBf() const { return C.BooleanFunction() != TBooleanFunction::bfOR; }
    // ":<name>" bound to AValue.
    QString Bind(const QString& AName, const QString& AValue)
    {
        const QString name = QStringLiteral("Search") + AName;
        for (const auto& p : Params)
            if (p.first == name)
                return QLatin1Char(':') + name;
        Params.append({name, AValue});
        return QLatin1Char(':') + name;
    }
    QString Pattern(const QString& AColumn, const QString& AName, const QString& AText)
    {
        return AColumn + QStringLiteral(" LIKE ") + Bind(AName, PatternValue(AText, false));
    }
    QString PhonePattern(const QString& AColumn)
    {
        return QStringLiteral("REPLACE(%1, ' ', '') LIKE ").arg(AColumn) + Bind(QStringLiteral("GuestPhone"), PatternValue(C.GuestPhone(), true));
    }

    void ReadReference();
    void DecideJoins();
    void DecideMode();
    void AddColumns(int ALimit);
    void AddHeadAndLines();
    void AddAddressJoins();
    void AddWhere();
    void AddOrBlock();
    void SetOrder();

    // The arrival range (or day): main rows by their own arrival, guest rows by their room
    // line's; APassing names the rows the condition lets through.
    QString DateCondition(const QString& APassing, const QString& AColumn) const;
    QString HeadDateCondition() const { return DateCondition(QStringLiteral("R.GuestNumber>0"), QStringLiteral("R.ArrivalDate")); }
    QString LineDateCondition() const { return DateCondition(QStringLiteral("R.GuestNumber=0"), QStringLiteral("RL.ArrivalDate")); }
    // The address type's own criteria.
    QString NameOf(int AType) const;
    QString ContactOf(int AType) const;
    bool HasCriteria(int AType) const;
    // The conditions of an address type, each an item of an AND or OR chain; an item may
    // already begin with "OR ".
    QStringList AddressItems(int AType, bool AInOrBlock);
    QString ZipCondition(const QString& AAlias, bool AInOrBlock);

    TSearchReservationCriteria& C;
    QString FVisible;
    QString FClassName;
    TDbState* FState;
    bool FListMode = false;
    int FReference = 0;
    bool FOrMode = false;
    QString FHotels;
};

void TSearchStatement::Build()
{
    ReadReference();
    DecideJoins();
    DecideMode();
    int limit = 0;
    if (FReference <= 0 && C.RoomNumber() <= 0)
        limit = THotelSetupTX::SettingInt(TSetting::hsSearchResultTopRowLimit, 0);
    AddColumns(limit);
    AddHeadAndLines();
    AddAddressJoins();
    AddWhere();
    SetOrder();
}

void TSearchStatement::ReadReference()
{
    const QString text = C.ReferenceNo();
    FListMode = text.contains(QLatin1Char(','));
    if (FListMode)
        FReference = 0;
    else if (text.contains(QLatin1Char('/')))
        FReference = StrToIntDef(Trim(text.left(text.indexOf(QLatin1Char('/')))), 0);
    else
        FReference = StrToIntDef(text, 0);
}

void TSearchStatement::DecideJoins()
{
    if (THotelChoice* hotels = C.HotelChoice())
        FHotels = TIntegerList::Parse(hotels->HotelNumbersSelected()).CSV();
    Spec = C.ReturnSpec();
    Joins[GuestAddress] = true;
    Joins[CompanyAddress] = !C.Company().isEmpty() || !C.CompanyContact().isEmpty() || C.ReturnSpec() ||
                            Visible(QStringLiteral("CompanyName")) || Visible(QStringLiteral("CompanyContact"));
    Joins[AgencyAddress] = !C.Agency().isEmpty() || !C.AgencyContact().isEmpty() || Visible(QStringLiteral("AgencyName")) ||
                           Visible(QStringLiteral("AgencyContact"));
    Joins[AgentAddress] = !C.Agent().isEmpty() || !C.AgentContact().isEmpty() || Visible(QStringLiteral("AgentName")) ||
                          Visible(QStringLiteral("AgentContact"));
    RoomJoin = C.RoomNumber() > 0 || !FHotels.isEmpty() || Visible(QStringLiteral("RoomType")) || Visible(QStringLiteral("Hotel"));
    HotelColumn = Visible(QStringLiteral("Hotel"));
    ConfJoin = C.ConfRoomNumber() > 0 || Visible(QStringLiteral("ConfRoom"));
    if (THotelChoice* hotels = C.HotelChoice())
        for (const int64_t customer : TIntegerList::Parse(hotels->HotelCustomerNumbersSelected()).Items())
            if (THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, int(customer))) {
                CourseColumns = true;
                break;
            }
    LoyaltyColumns = THotelSetupTX::SettingBool(TSetting::hsIsNorvanto, 0);
    Grouping = THotelSetupTX::SettingBool(TSetting::hsEnableGroupingOfReservations, 0);
}

void TSearchStatement::DecideMode()
{
    int groups = 0;
    groups += !C.GroupName().isEmpty();
    groups += !C.ReferenceNo().isEmpty();
    groups += C.RoomNumber() > 0;
    groups += C.ConfRoomNumber() > 0;
    groups += C.CancellationNumber() > 0;
    groups += !C.AltReferenceNo().isEmpty();
    groups += C.CustomerNo() > 0;
    groups += HasCriteria(GuestAddress);
    groups += !C.Company().isEmpty() || !C.CompanyContact().isEmpty();
    groups += !C.Agency().isEmpty() || !C.AgencyContact().isEmpty();
    groups += !C.Agent().isEmpty() || !C.AgentContact().isEmpty();
    FOrMode = !AndBf() && groups >= 2;
    // A room is searched among the guests in it, unless the user chose statuses in OR mode.
    if (C.RoomNumber() > 0 && !C.StatusSet().Contains(TReservationStatus::rsInhouse) && (!FOrMode || !C.StatusSet().IsEmpty()))
        C.SetStatusSet(C.StatusSet() + TReservationStatus::rsInhouse);
}

void TSearchStatement::AddColumns(int ALimit)
{
    const QString top = ALimit > 0 ? QStringLiteral("TOP %1 ").arg(ALimit) : QString();
    Select << QStringLiteral("/*%1.SelectSearchResult*/ SELECT %2 R.ReferenceNumber,R.GuestNumber,R.AltResNo,R.Status,R.MarketSegment,"
                             "R.PointOfSale,R.GuestType,R.PurposeCode")
                  .arg(FClassName, top);
    // A main row with a room line shows the line's value, every other row its own.
    const auto merged = [](const QString& AReservation, const QString& ALine, const QString& AName) {
        return QStringLiteral(",CASE R.GuestNumber WHEN 0 THEN CASE ISNULL(RL.LineNumber, 0) WHEN 0 THEN %1 ELSE %2 END ELSE %1 END AS %3")
            .arg(AReservation, ALine, AName);
    };
    const auto stamp = [](const QString& AAlias, const QString& AWhich) {
        return ReservationSQL::MomentColumn(AAlias + u'.' + AWhich + QStringLiteral("Date"), AAlias + u'.' + AWhich + QStringLiteral("Time"));
    };
    if (Spec) {
        Select << QStringLiteral(",RL.LineNumber,R.ArrivalDate,R.ArrivalTime,R.SideHouse,R.DepartureDate,R.DepartureTime,R.Adults,"
                                 "R.Children1,R.Children2");
        Select << QStringLiteral(",RL.RoomNumber AS SpecRoomNumberID,Rooms.Number AS SpecRoomNumber,Rooms.SideHouseNumber AS SideHouseNumber,"
                                 "RL.BookedTypeNumber");
        Select << QStringLiteral(",RL.NumberOfRooms AS SpecNumberOfRooms,RL.ArrivalDate AS SpecArrivalDate,RL.ArrivalTime AS SpecArrivalTime,"
                                 "RL.DepartureDate AS SpecDepartureDate,RL.DepartureTime AS SpecDepartureTime,RL.Adults AS SpecAdults,"
                                 "RL.Children1 AS SpecChildren1,RL.Children2 AS SpecChildren2");
    } else {
        Select << QStringLiteral(",RL.RoomNumber,RL.NumberOfRooms,RL.LineNumber");
        for (const QString& count : {QStringLiteral("Adults"), QStringLiteral("Children1"), QStringLiteral("Children2")})
            Select << merged(QStringLiteral("R.") + count, QStringLiteral("RL.") + count, count);
        Select << merged(stamp(QStringLiteral("R"), QStringLiteral("Arrival")), stamp(QStringLiteral("RL"), QStringLiteral("Arrival")),
                         QStringLiteral("Arrival"));
        Select << merged(stamp(QStringLiteral("R"), QStringLiteral("Departure")), stamp(QStringLiteral("RL"), QStringLiteral("Departure")),
                         QStringLiteral("Departure"));
        // A second product shows as "+"; otherwise a main row without a room line shows its
        // hall's product, else the reservation's.
        Select << QStringLiteral(",CASE ISNULL(CASE R.GuestNumber WHEN 0 THEN CASE ISNULL(RL.LineNumber, 0) WHEN 0 THEN R.ProductNumber2 "
                                 "ELSE RL.ProductNumber2 END ELSE R.ProductNumber2 END, 0) WHEN 0 THEN");
        Select << QStringLiteral("  CASE R.GuestNumber WHEN 0 THEN CASE ISNULL(RL.LineNumber, 0) WHEN 0 THEN CASE WHEN ISNULL(RCL.ReservationConfLineNumber, 0) > 0 "
                                 "THEN ISNULL(P3.ProductName, '') ELSE ISNULL(P1.ProductName, '') END ELSE ISNULL(P2.ProductName, '') END "
                                 "ELSE ISNULL(P1.ProductName, '') END");
        Select << QStringLiteral("  ELSE '+' END AS ProductName");
    }
    Select << QStringLiteral(",RM.AllotmentNumber,RM.CancellationNumber");
    Select << QStringLiteral(",RA1.LastName,RA1.FirstName,RA1.Phone,RA1.DoAnonymize,RA1.AddressAnonymized,RA1.AddressNumber AS GuestAddressNumber,"
                             "RA1.Link AS GuestCustomerNumber");
    const QString roles[] = {{}, {}, QStringLiteral("Company"), QStringLiteral("Agency"), QStringLiteral("Agent")};
    for (int type = CompanyAddress; type <= AgentAddress; ++type)
        if (Joins[type])
            Select << QStringLiteral(",RA%1.LastName AS %2Name,RA%1.AttentionName AS %2Contact").arg(type).arg(roles[type]);
    if (RoomJoin && HotelColumn)
        Select << QStringLiteral(",CASE ISNULL(RL.LineNumber, 0) WHEN 0 THEN RM.HotelNumber ELSE CASE ISNULL(RL.RoomNumber, 0) WHEN 0 THEN "
                                 "RT.HotelNumber ELSE Rooms.HotelNumber END END AS HotelNumber");
    if (RoomJoin)
        Select << QStringLiteral(",CASE ISNULL(RL.RoomNumber, 0) WHEN 0 THEN RL.BookedTypeNumber ELSE Rooms.RoomTypeNumber END AS RoomTypeNumber");
    if (ConfJoin)
        Select << QStringLiteral(",RCL2.ConferenceRoomNumber AS ConferenceRoomNumber");
    Select << QStringLiteral(", R.ReservationCreateDate AS CreatedDate");
    Select << QStringLiteral(",(SELECT COUNT(*) FROM dbo.LockedReservations LR WITH (NOLOCK) WHERE LR.ReferenceNumber=R.ReferenceNumber AND "
                             "LR.GuestNumber=R.GuestNumber) AS Locked");
    if (CourseColumns)
        Select << QStringLiteral(",ISNULL(RMX.IsMedicalsDelivered, 0) AS IsMedicalsDelivered");
    if (Grouping)
        Select << QStringLiteral(",ISNULL(R.GroupName, '') AS GroupName");
    if (LoyaltyColumns) {
        Select << QStringLiteral(",dbo.GetReservationExternalReference(R.ReferenceNumber, R.GuestNumber, 'CONFIRMATION') AS CRSConfirmation");
        Select << QStringLiteral(",dbo.GetReservationExternalReference(R.ReferenceNumber, R.GuestNumber, 'LEG') AS CRSLegNo");
        Select << QStringLiteral(",Norvanto.KVX_Status,Norvanto.KVX_Tier,Norvanto.KVX_Program,Norvanto.KVX_Points,Norvanto.KVX_CustomerID");
    }
    Select << QStringLiteral("FROM dbo.Reservations R  WITH (NOLOCK)");
}

QString TSearchStatement::DateCondition(const QString& APassing, const QString& AColumn) const
{
    const QString first = ReservationSQL::Date8(C.ArrivalDate());
    if (double(C.ArrivalEndDate()) > 0 && double(C.ArrivalEndDate()) != double(C.ArrivalDate()))
        return QStringLiteral("AND ((%1) OR ((/*WHERE*/%2>='%3') AND (%2<='%4')))")
            .arg(APassing, AColumn, first, ReservationSQL::Date8(C.ArrivalEndDate()));
    return QStringLiteral("AND ((%1) OR (/*WHERE*/%2='%3'))").arg(APassing, AColumn, first);
}

void TSearchStatement::AddHeadAndLines()
{
    const bool dated = double(C.ArrivalDate()) > 0;
    if (FListMode && AndBf())
        Where << QStringLiteral("AND CAST(R.ReferenceNumber AS VARCHAR)+ '/' + CAST(R.GuestNumber AS VARCHAR) IN (%1)")
                     .arg(ReferencePairs(C.ReferenceNo()).join(QLatin1Char(',')));
    if (FOrMode)
        Where << QStringLiteral("WHERE R.ReferenceNumber>0");

    Select << QStringLiteral("INNER JOIN dbo.ReservationMain RM  WITH (NOLOCK) ON RM.ReferenceNumber=R.ReferenceNumber");
    if (!FOrMode) {
        if (FReference > 0)
            Select << QStringLiteral("AND /*WHERE*/R.ReferenceNumber between %1 AND %2 AND R.ReferenceNumber > 0")
                          .arg(FReference - ReferenceWindow)
                          .arg(FReference + ReferenceWindow);
        else
            Select << QStringLiteral("AND /*WHERE*/R.ReferenceNumber>0");
        if (C.WholeGroup())
            Select << QStringLiteral("AND /*WHERE*/R.GuestNumber=0");
        if (!C.AltReferenceNo().isEmpty())
            Select << QStringLiteral("AND /*WHERE*/") + Pattern(QStringLiteral("R.AltResNo"), QStringLiteral("AltReferenceNo"), C.AltReferenceNo());
        if (!C.GroupName().isEmpty())
            Select << QStringLiteral("AND r.GroupName LIKE ") + Bind(QStringLiteral("GroupName"), LiteralPrefixValue(C.GroupName()));
    }
    if (dated)
        Select << HeadDateCondition();
    if (!C.StatusSet().IsEmpty())
        Select << QStringLiteral("AND /*WHERE*/R.Status IN ") + StatusSetToText(C.StatusSet(), true);
    if (!C.TypeSet().IsEmpty())
        Select << QStringLiteral("AND /*WHERE*/RM.ReservationType IN ") + TypeSetToText(C.TypeSet());
    if (!FOrMode && C.CancellationNumber() > 0)
        Select << QStringLiteral("AND RM.CancellationNumber=%1").arg(C.CancellationNumber());

    const bool roomOnly = !FOrMode && C.RoomNumber() > 0;
    const QString lineJoin = roomOnly ? QStringLiteral("INNER") : QStringLiteral("LEFT OUTER");
    Select << lineJoin + QStringLiteral(" JOIN dbo.ReservationRoomLineXTab RLX  WITH (NOLOCK) ON RLX.ReferenceNumber=R.ReferenceNumber AND "
                                        "RLX.GuestNumber=R.GuestNumber");
    Select << lineJoin + QStringLiteral(" JOIN dbo.ReservationRoomLine RL  WITH (NOLOCK) ON RLX.LineNumber=RL.LineNumber");
    if (dated)
        Select << LineDateCondition();
    if (RoomJoin || Spec) {
        if (roomOnly) {
            Select << QStringLiteral("INNER JOIN dbo.Rooms WITH (NOLOCK) ON Rooms.RoomNumber=RL.RoomNumber AND Rooms.Number=%1").arg(C.RoomNumber());
            if (!FHotels.isEmpty())
                Select << QStringLiteral("AND Rooms.HotelNumber IN (%1)").arg(FHotels);
        } else {
            Select << QStringLiteral("LEFT OUTER JOIN dbo.Rooms WITH (NOLOCK) ON Rooms.RoomNumber=RL.RoomNumber");
        }
    }
    Select << QStringLiteral("LEFT OUTER JOIN dbo.ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReferenceNumber=R.ReferenceNumber AND "
                             "ISNULL(RCL.ProductNumber, 0) > 0");
    Select << QStringLiteral("AND RCL.BookedConferenceRoomTypeNumber IN (SELECT CRT.ConferenceRoomTypeNumber FROM dbo.CONFERENCEROOMTYPES CRT "
                             "WITH (NOLOCK) WHERE CRT.ResourceType = %1)")
                  .arg(HallResourceType);
    if (HotelColumn)
        Select << QStringLiteral("LEFT OUTER JOIN dbo.RoomTypes RT  WITH (NOLOCK) ON RT.RoomTypeNumber=RL.BookedTypeNumber");
    if (LoyaltyColumns) {
        Select << QStringLiteral("LEFT OUTER JOIN dbo.ReservationAddressXTab raxZt WITH (NOLOCK) ON raxZt.ReferenceNumber=R.ReferenceNumber AND "
                                 "raxZt.GuestNumber=R.GuestNumber");
        Where << QStringLiteral("AND raxZt.AddressTypeNumber = %1").arg(GuestAddress);
        Select << QStringLiteral("LEFT OUTER JOIN dbo.ReservationAddress raZt WITH (NOLOCK) ON raZt.AddressNumber=raxZt.AddressNumber");
        Select << QStringLiteral("LEFT OUTER JOIN Norvanto WITH (NOLOCK) ON Norvanto.KVX_ID = raZt.FK_Norvanto");
        if (!C.KVXTier().isEmpty())
            Where << QStringLiteral("AND Norvanto.KVX_Tier = ") + Bind(QStringLiteral("KVXTier"), C.KVXTier());
        if (!C.KVXCustomerId().isEmpty())
            Where << QStringLiteral("AND Norvanto.KVX_CustomerID = ") + Bind(QStringLiteral("KVXCustomerId"), C.KVXCustomerId());
    }
    if (RoomJoin && HotelColumn && !FHotels.isEmpty())
        Where << QStringLiteral("AND CASE ISNULL(RL.LineNumber, 0) WHEN 0 THEN RM.HotelNumber ELSE CASE ISNULL(RL.RoomNumber, 0) WHEN 0 THEN "
                                "RT.HotelNumber ELSE Rooms.HotelNumber END END IN (%1)")
                     .arg(FHotels);
    if (CourseColumns)
        Select << QStringLiteral("LEFT OUTER JOIN dbo.ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReferenceNumber=R.ReferenceNumber AND "
                                 "RMX.GuestNumber=R.GuestNumber");
    Select << QStringLiteral("LEFT OUTER JOIN dbo.Products P1 WITH (NOLOCK) ON P1.ProductNumber=R.ProductNumber");
    Select << QStringLiteral("LEFT OUTER JOIN dbo.Products P2 WITH (NOLOCK) ON P2.ProductNumber=RL.ProductNumber");
    Select << QStringLiteral("LEFT OUTER JOIN dbo.Products P3 WITH (NOLOCK) ON P3.ProductNumber=RCL.ProductNumber");
    if (ConfJoin) {
        if (!FOrMode && C.ConfRoomNumber() > 0) {
            Select << QStringLiteral("INNER JOIN dbo.ReservationConferenceLine RCL2 WITH (NOLOCK) ON RCL2.ReferenceNumber=R.ReferenceNumber AND "
                                     "R.GuestNumber=RCL2.GuestNo");
            Select << QStringLiteral("INNER JOIN dbo.ConferenceRooms CR WITH (NOLOCK) ON CR.ConferenceRoomNumber=RCL2.ConferenceRoomNumber AND "
                                     "CR.Number=%1")
                          .arg(C.ConfRoomNumber());
            if (!FHotels.isEmpty())
                Select << QStringLiteral("AND CR.HotelNumber IN (%1)").arg(FHotels);
        } else {
            Select << QStringLiteral("LEFT OUTER JOIN dbo.ReservationConferenceLine RCL2 WITH (NOLOCK) ON RCL2.ReferenceNumber=R.ReferenceNumber AND "
                                     "R.GuestNumber=RCL2.GuestNo");
            Select << QStringLiteral("LEFT OUTER JOIN dbo.ConferenceRooms CR WITH (NOLOCK) ON CR.ConferenceRoomNumber=RCL2.ConferenceRoomNumber");
        }
    }
    if (!C.CardNumber().isEmpty()) {
        QStringList cards;
        TCardLocaterSMX locater(FState);
        for (const TCardRec& card : locater.GetMatchingExistingCards(C.CardNumber()))
            cards << QString::number(card.PK_Card);
        Select << QStringLiteral("%1 JOIN ReservationCardXTab RCX WITH (NOLOCK) ON RCX.ReferenceNumber = R.ReferenceNumber AND RCX.GuestNumber = "
                                 "R.GuestNumber AND")
                      .arg(FOrMode ? QStringLiteral("LEFT OUTER") : QStringLiteral("INNER"));
        Select << QStringLiteral("RCX.LogNumberDelete IS NULL AND RCX.FK_Card IN (%1)")
                      .arg(cards.isEmpty() ? QStringLiteral("-1") : cards.join(QStringLiteral(", ")));
    }
}

QString TSearchStatement::NameOf(int AType) const
{
    switch (AType) {
    case GuestAddress: return C.LastName();
    case CompanyAddress: return C.Company();
    case AgencyAddress: return C.Agency();
    case AgentAddress: return C.Agent();
    default: return {};
    }
}

QString TSearchStatement::ContactOf(int AType) const
{
    switch (AType) {
    case CompanyAddress: return C.CompanyContact();
    case AgencyAddress: return C.AgencyContact();
    case AgentAddress: return C.AgentContact();
    default: return {};
    }
}

bool TSearchStatement::HasCriteria(int AType) const
{
    // The address line, the country and the zip codes are asked of every joined address.
    const bool shared = !C.Address1().isEmpty() || C.CountryID() > 0 || !C.FromZipCode().isEmpty() || !C.ToZipCode().isEmpty();
    if (AType == GuestAddress)
        return shared || !C.LastName().isEmpty() || !C.FirstName().isEmpty() || !C.GuestPhone().isEmpty() ||
               !C.EMail().isEmpty();
    return shared || !NameOf(AType).isEmpty() || !ContactOf(AType).isEmpty();
}

QString TSearchStatement::ZipCondition(const QString& AAlias, bool AInOrBlock)
{
    const QString from = C.FromZipCode();
    const QString to = C.ToZipCode();
    const QString column = AAlias + QStringLiteral(".ZipCode");
    static const QString wildcards = QStringLiteral("%*?[]_");
    for (const QChar c : from)
        if (wildcards.contains(c))
            return Pattern(column, QStringLiteral("FromZipCode"), from);
    if (from.isEmpty() && to.isEmpty())
        return {};
    if (from == to)
        return column + QStringLiteral(" = ") + Bind(QStringLiteral("FromZip"), from);
    if (!from.isEmpty() && !to.isEmpty())
        return column + (AInOrBlock ? QStringLiteral(" BETWEEN ") : QStringLiteral(" between ")) + Bind(QStringLiteral("FromZip"), from) +
               QStringLiteral(" AND ") + Bind(QStringLiteral("ToZip"), to);
    if (!from.isEmpty())
        return column + QStringLiteral(" > ") + Bind(QStringLiteral("FromZip"), from);
    return column + QStringLiteral(" < ") + Bind(QStringLiteral("ToZip"), to);
}

QStringList TSearchStatement::AddressItems(int AType, bool AInOrBlock)
{
    const QString alias = QStringLiteral("RA%1").arg(AType);
    const QString roles[] = {{}, QStringLiteral("LastName"), QStringLiteral("Company"), QStringLiteral("Agency"), QStringLiteral("Agent")};
    const QString name = NameOf(AType);
    const QString first = AType == GuestAddress ? C.FirstName() : QString();
    QStringList items;
    const QString nameCondition = name.isEmpty() ? QString() : Pattern(alias + QStringLiteral(".LastName"), roles[AType], name);
    const QString firstCondition = first.isEmpty() ? QString() : Pattern(alias + QStringLiteral(".FirstName"), QStringLiteral("FirstName"), first);
    if (!AndBf() && !name.isEmpty() && !first.isEmpty() && name.compare(first, Qt::CaseInsensitive) != 0) {
        items << QLatin1Char('(') + nameCondition + QStringLiteral(" AND ") + firstCondition + QLatin1Char(')');
    } else {
        if (!nameCondition.isEmpty())
            items << nameCondition;
        if (!firstCondition.isEmpty())
            items << firstCondition;
    }
    if (AType == GuestAddress && !C.GuestPhone().isEmpty()) {
        const QString phone = PhonePattern(alias + QStringLiteral(".Phone"));
        const QString cell = PhonePattern(alias + QStringLiteral(".Cell"));
        if (AndBf() && !AInOrBlock)
            items << QLatin1Char('(') + phone << QStringLiteral("OR ") + cell + QLatin1Char(')');
        else
            items << phone << cell;
    }
    if (AType == GuestAddress && !C.EMail().isEmpty())
        items << Pattern(alias + QStringLiteral(".EMail"), QStringLiteral("EMail"), C.EMail());
    const QString contact = ContactOf(AType);
    if (!contact.isEmpty())
        items << Pattern(alias + QStringLiteral(".AttentionName"), roles[AType] + QStringLiteral("Contact"), contact);
    if (!C.Address1().isEmpty())
        items << Pattern(alias + QStringLiteral(".Address1"), QStringLiteral("Address1"), C.Address1());
    if (C.CountryID() > 0)
        items << QStringLiteral("%1.CountryNumber = %2").arg(alias).arg(C.CountryID());
    const QString zip = ZipCondition(alias, AInOrBlock);
    if (!zip.isEmpty())
        items << zip;
    return items;
}

void TSearchStatement::AddAddressJoins()
{
    const bool anonymizedFilter = C.AddressAnonymized() != TReportOwnerReservation::rorIncluded;
    const QString anonymized = QString::number(C.AddressAnonymized() == TReportOwnerReservation::rorOnly ? 1 : 0);
    for (int type = GuestAddress; type <= AgentAddress; ++type) {
        if (!Joins[type])
            continue;
        const bool inner = !FOrMode && (HasCriteria(type) || (type == GuestAddress && anonymizedFilter));
        const QString join = inner ? QStringLiteral("INNER") : QStringLiteral("LEFT OUTER");
        Select << join + QStringLiteral(" JOIN dbo.ReservationAddressXTab RAX%1  WITH (NOLOCK) ON RAX%1.ReferenceNumber=R.ReferenceNumber AND "
                                        "RAX%1.GuestNumber=R.GuestNumber AND RAX%1.AddressTypeNumber=%1")
                                .arg(type);
        if (C.WholeGroup())
            Select << QStringLiteral("AND /*WHERE*/RAX%1.GuestNumber=0").arg(type);
        Select << join + QStringLiteral(" JOIN dbo.ReservationAddress RA%1  WITH (NOLOCK) ON RA%1.AddressNumber=RAX%1.AddressNumber").arg(type);
        if (!inner)
            continue;
        // The conditions of the address stand on its join.
        const QStringList items = AddressItems(type, false);
        const bool chained = !AndBf() && items.size() >= 2;
        for (int i = 0; i < items.size(); ++i) {
            if (chained)
                Select << (i == 0 ? QStringLiteral("AND (") : QStringLiteral("OR ")) + items.at(i) + (i == items.size() - 1 ? QStringLiteral(")") : QString());
            else
                Select << (items.at(i).startsWith(QLatin1String("OR ")) ? items.at(i) : QStringLiteral("AND ") + items.at(i));
        }
        if (type == GuestAddress && anonymizedFilter)
            Select << QStringLiteral("AND ISNULL(RA1.AddressAnonymized, 0) = ") + anonymized;
    }
}

void TSearchStatement::AddWhere()
{
    if (double(C.ArrivalDate()) > 0)
        Where << HeadDateCondition() << LineDateCondition();
    if (!FOrMode && !C.GroupName().isEmpty())
        Where << QStringLiteral("AND r.GroupName LIKE ") + Bind(QStringLiteral("GroupName"), LiteralPrefixValue(C.GroupName()));
    if (!FOrMode && C.CustomerNo() > 0) {
        Select << QStringLiteral("INNER JOIN dbo.ReservationAddressXTab RAX WITH (NOLOCK) ON R.ReferenceNumber = RAX.ReferenceNumber AND "
                                 "R.GuestNumber = RAX.GuestNumber");
        Select << QStringLiteral("INNER JOIN dbo.ReservationAddress RA WITH (NOLOCK) ON RAX.AddressNumber = RA.AddressNumber AND RA.Link = %1")
                      .arg(C.CustomerNo());
    }
    if (C.GDPRApproveType() != TGDPRApproveType::TGDPRatUnknown && C.GDPRIsGeneralApprovementSet() == TYesNo::ynNo) {
        Select << QStringLiteral("INNER JOIN ReservationAddressXTab raxGDPR WITH (NOLOCK) ON raxGDPR.ReferenceNumber = R.ReferenceNumber AND "
                                 "raxGDPR.GuestNumber = R.GuestNumber");
        Select << QStringLiteral("  AND raxGDPR.AddressTypeNumber = %1").arg(GuestAddress);
        Select << QStringLiteral("INNER JOIN ReservationAddress raGDPR WITH (NOLOCK) ON raGDPR.AddressNumber = raxGDPR.AddressNumber");
        Select << QStringLiteral("INNER JOIN GDPRApproveCustomerXTab GDPRCustXtab WITH (NOLOCK) ON GDPRCustXtab.FK_CustomerNumber = raGDPR.Link");
        Select << QStringLiteral("INNER JOIN GDPRApprove WITH (NOLOCK) ON GDPRApprove.Id = GDPRCustXtab.FK_GDPRApproveId");
        Select << QStringLiteral("  AND GDPRApprove.GDPRApprovalType = %1").arg(static_cast<int>(C.GDPRApproveType()));
        Select << QStringLiteral("  AND ISNULL(GDPRCustXtab.DateApprove, 0) > 0");
        Select << QStringLiteral("  AND GDPRCustXtab.DateApprove > ISNULL(GDPRCustXtab.DateReject, 0)");
    }
    if (FOrMode) {
        AddOrBlock();
    } else if (!Where.isEmpty() && Where.first().startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) {
        Where.first() = QStringLiteral("WHERE ") + Where.first().mid(4);
    }
}

void TSearchStatement::AddOrBlock()
{
    QStringList items;
    if (FReference > 0)
        items << QStringLiteral("R.ReferenceNumber=%1").arg(FReference);
    if (!C.GroupName().isEmpty())
        items << Pattern(QStringLiteral("R.GroupName"), QStringLiteral("GroupNamePattern"), C.GroupName());
    if (C.RoomNumber() > 0)
        items << (FHotels.isEmpty() ? QStringLiteral("Rooms.Number=%1").arg(C.RoomNumber())
                                    : QStringLiteral("(Rooms.Number=%1 AND Rooms.HotelNumber IN (%2))").arg(C.RoomNumber()).arg(FHotels));
    if (C.ConfRoomNumber() > 0)
        items << (FHotels.isEmpty() ? QStringLiteral("CR.Number=%1").arg(C.ConfRoomNumber())
                                    : QStringLiteral("(CR.Number=%1 AND CR.HotelNumber IN (%2))").arg(C.ConfRoomNumber()).arg(FHotels));
    if (C.CancellationNumber() > 0)
        items << QStringLiteral("RM.CancellationNumber=%1").arg(C.CancellationNumber());
    if (!C.AltReferenceNo().isEmpty())
        items << Pattern(QStringLiteral("R.AltResNo"), QStringLiteral("AltReferenceNo"), C.AltReferenceNo());
    if (C.CustomerNo() > 0)
        items << QStringLiteral("(SELECT COUNT(*) FROM dbo.ReservationAddressXTab RAX WITH (NOLOCK)\n"
                                "INNER JOIN dbo.ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = RAX.AddressNumber AND RA.Link = %1\n"
                                "WHERE RAX.ReferenceNumber = R.ReferenceNumber AND RAX.GuestNumber = R.GuestNumber) > 0")
                     .arg(C.CustomerNo());
    for (int type = GuestAddress; type <= AgentAddress; ++type)
        if (Joins[type])
            items << AddressItems(type, true);
    if (!C.CardNumber().isEmpty())
        items << QStringLiteral("RCX.LogNumberCreate IS NOT NULL");
    if (!items.isEmpty()) {
        for (int i = 0; i < items.size(); ++i)
            Where << (i == 0 ? QStringLiteral("AND (") : QStringLiteral("OR ")) + items.at(i);
        Where << QStringLiteral(")");
    }
    if (C.AddressAnonymized() != TReportOwnerReservation::rorIncluded)
        Where << QStringLiteral("AND ISNULL(RA1.AddressAnonymized, 0)=%1").arg(C.AddressAnonymized() == TReportOwnerReservation::rorOnly ? 1 : 0);
}

void TSearchStatement::SetOrder()
{
    // A stay's date and time texts sort as its date-time.
    const QString departureDesc = QStringLiteral("R.DepartureDate DESC,R.DepartureTime DESC,RL.DepartureDate DESC,RL.DepartureTime DESC");
    const QString arrivalDesc = QStringLiteral("R.ArrivalDate DESC,R.ArrivalTime DESC,RL.ArrivalDate DESC,RL.ArrivalTime DESC");
    QString order;
    if (C.RoomNumber() > 0)
        order = QStringLiteral("Rooms.Number,") + departureDesc;
    else if (!C.LastName().isEmpty() || !C.FirstName().isEmpty())
        order = arrivalDesc;
    else if (double(C.ArrivalDate()) > 0)
        order = QStringLiteral("R.ArrivalDate,R.ArrivalTime,RL.ArrivalDate,RL.ArrivalTime,RA1.LastName,RA1.FirstName");
    else if (!C.Company().isEmpty() || !C.Agency().isEmpty() || !C.Agent().isEmpty() || !C.Address1().isEmpty() ||
             !C.FromZipCode().isEmpty() || !C.ToZipCode().isEmpty() || C.CountryID() > 0)
        order = arrivalDesc;
    else
        order = QStringLiteral("R.ReferenceNumber DESC,R.GuestNumber");
    OrderBy = QStringLiteral("ORDER BY ") + order;
}

// The query's definitions follow the statement: the Reservations columns it does not read
// go, and each computed column is defined, or removed when its block was not built.
void DefineSearchFields(TTableDef& fields, const TSearchStatement& AStatement)
{
    const bool ASpec = AStatement.Spec;
    const bool ARoomType = AStatement.RoomJoin;
    const bool AHotel = AStatement.RoomJoin && AStatement.HotelColumn;
    const bool AConfRoom = AStatement.ConfJoin;
    const bool ACourse = AStatement.CourseColumns;
    const bool ALoyalty = AStatement.LoyaltyColumns;
    QStringList kept{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("AltResNo"), QStringLiteral("Status"),
                     QStringLiteral("MarketSegment"),   QStringLiteral("PointOfSale"), QStringLiteral("GuestType"), QStringLiteral("PurposeCode"),
                     QStringLiteral("Adults"),          QStringLiteral("Children1"),   QStringLiteral("Children2")};
    if (ASpec)
        kept << QStringLiteral("ArrivalDate") << QStringLiteral("ArrivalTime") << QStringLiteral("SideHouse") << QStringLiteral("DepartureDate")
             << QStringLiteral("DepartureTime");
    if (AStatement.Grouping)
        kept << QStringLiteral("GroupName");
    for (int i = fields.Count() - 1; i >= 0; --i) {
        const QString name = fields.Items(i)->FieldName;
        if (!kept.contains(name, Qt::CaseInsensitive))
            fields.DeleteAttribute(name);
    }

    const auto define = [&fields](const QString& AName, TFieldType AType, int ASize, bool ABuilt) {
        if (ABuilt)
            fields.Add(AName, AType, ASize, false, true, false, 0, 0, {}, {}, {}, {});
        else if (fields.Exist(AName) >= 0)
            fields.DeleteAttribute(AName);
    };
    using enum TFieldType;
    const TTableDef& address = *VelkadoDef->ReservationAddress();
    const TTableDef& line = *VelkadoDef->ReservationRoomline();
    const auto sizeOf = [](const TTableDef& ATable, const QString& AName) { return ATable.GetItem(AName)->FieldSize; };

    define(QStringLiteral("SpecRoomNumberID"), ftInteger, 4, ASpec);
    define(QStringLiteral("SpecRoomNumber"), ftInteger, 4, ASpec);
    define(QStringLiteral("SpecNumberOfRooms"), ftSmallint, 2, ASpec);
    for (const QString& which : {QStringLiteral("Arrival"), QStringLiteral("Departure")}) {
        define(QStringLiteral("Spec%1Date").arg(which), ftString, sizeOf(line, which + QStringLiteral("Date")), ASpec);
        define(QStringLiteral("Spec%1Time").arg(which), ftString, sizeOf(line, which + QStringLiteral("Time")), ASpec);
    }
    for (const QString& count : {QStringLiteral("SpecAdults"), QStringLiteral("SpecChildren1"), QStringLiteral("SpecChildren2"),
                                 QStringLiteral("BookedTypeNumber")})
        define(count, ftInteger, 4, ASpec);
    define(QStringLiteral("ProductName"), ftString, sizeOf(*VelkadoDef->Products(), QStringLiteral("ProductName")), !ASpec);
    define(QStringLiteral("RoomNumber"), ftInteger, 4, !ASpec);
    define(QStringLiteral("NumberOfRooms"), ftSmallint, 2, !ASpec);
    define(QStringLiteral("Arrival"), ftTimeStamp, 8, !ASpec);
    define(QStringLiteral("Departure"), ftTimeStamp, 8, !ASpec);
    define(QStringLiteral("LineNumber"), ftInteger, 4, true);
    define(QStringLiteral("AllotmentNumber"), ftInteger, 4, true);
    define(QStringLiteral("CancellationNumber"), ftInteger, 4, true);
    for (const QString& name : {QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("Phone")})
        fields.Add(*address.GetItem(name), QString());
    define(QStringLiteral("DoAnonymize"), ftBoolean, 1, true);
    define(QStringLiteral("AddressAnonymized"), ftBoolean, 1, true);
    define(QStringLiteral("GuestAddressNumber"), ftInteger, 4, true);
    define(QStringLiteral("GuestCustomerNumber"), ftInteger, 4, true);
    const std::pair<QString, bool> roles[] = {{QStringLiteral("Company"), AStatement.Joins[CompanyAddress]},
                                              {QStringLiteral("Agency"), AStatement.Joins[AgencyAddress]},
                                              {QStringLiteral("Agent"), AStatement.Joins[AgentAddress]}};
    for (const auto& [role, built] : roles) {
        define(role + QStringLiteral("Name"), ftString, sizeOf(address, QStringLiteral("LastName")), built);
        define(role + QStringLiteral("Contact"), ftString, sizeOf(address, QStringLiteral("AttentionName")), built);
    }
    define(QStringLiteral("HotelNumber"), ftInteger, 4, AHotel);
    define(QStringLiteral("RoomTypeNumber"), ftInteger, 4, ARoomType);
    define(QStringLiteral("ConferenceRoomNumber"), ftInteger, 4, AConfRoom);
    define(QStringLiteral("CreatedDate"), ftTimeStamp, 8, true);
    define(QStringLiteral("Locked"), ftInteger, 4, true);
    define(QStringLiteral("IsMedicalsDelivered"), ftBoolean, 1, ACourse);
    const int referenceSize = sizeOf(*VelkadoDef->ExternalReference(), QStringLiteral("Value"));
    define(QStringLiteral("CRSConfirmation"), ftString, referenceSize, ALoyalty);
    define(QStringLiteral("CRSLegNo"), ftString, referenceSize, ALoyalty);
    define(QStringLiteral("KVX_Status"), ftInteger, 4, ALoyalty);
    define(QStringLiteral("KVX_Tier"), ftString, 50, ALoyalty);
    define(QStringLiteral("KVX_Program"), ftString, 50, ALoyalty);
    define(QStringLiteral("KVX_Points"), ftInteger, 4, ALoyalty);
    define(QStringLiteral("KVX_CustomerId"), ftString, 50, ALoyalty);
}

}   // namespace

void TReservationFX::SelectSearchResult(TSearchReservationCriteria& ACriteria, const QString& AVisibleFields)
{
    TSearchStatement statement(ACriteria, AVisibleFields, ClassName(), State());
    statement.Build();

    DefineSearchFields(*TableDef(), statement);

    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    for (const QString& line : statement.Select)
        sql.Add(line);
    sql.EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    for (const QString& line : statement.Where)
        WhereSQL().Add(line);
    WhereSQL().EndUpdate();
    SetOrderBySQL(statement.OrderBy);
    CreateSQL();
    for (const auto& [name, value] : statement.Params)
        ParamByName(name).SetAsString(value);
}
