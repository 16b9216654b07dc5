// The head data of one reservation in one select: a row per address of the reservation
// guest, in ascending address type (guest, company, agency, agent), with the notes, the
// stay, the follow-ups of its creation and last two changes and the type and guest type.
#include "Units/lists/ArrangementTable.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/NumberBlocks.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <array>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The follow-up sub-types of a reservation's creation and of a change.
constexpr int CreatedSubType = 1;
constexpr int ChangedSubType = 2;
// The name rule of hotel setting hsNameAtHallPlan.
enum class TNameRule { GuestFirst = 1, CompanyFirst = 2, AgencyFirst = 3, AgentFirst = 4 };

// One party of the reservation: the guest, the company, the agency or the agent.
struct TParty {
    QString Name, Address1, Address2, Address3, Phone, Cell, Fax, EMail, Attention;
};

QString FollowUps(const QString& AWhat, const QString& AOrder, const QString& ACondition)
{
    return QStringLiteral("(SELECT TOP 1 %1 FROM ReservationFollowUpXTab fx WITH (NOLOCK) INNER JOIN FollowUp f WITH (NOLOCK) "
                          "ON f.FollowUpNumber = fx.FollowUpNumber LEFT OUTER JOIN Personel p WITH (NOLOCK) "
                          "ON p.UserIDNumber = f.CreatedBy WHERE fx.ReferenceNumber = RESERVATIONS.ReferenceNumber "
                          "AND fx.GuestNumber = 0 %2 %3)")
        .arg(AWhat, ACondition, AOrder);
}

// The newest follow-up's number, and the newest change below it.
QString Newest() { return FollowUps(S("fx.FollowUpNumber"), S("ORDER BY fx.FollowUpNumber DESC"), {}); }

QString NewestChange(const QString& AWhat)
{
    return FollowUps(AWhat, S("ORDER BY f.FollowUpNumber DESC"),
                     QStringLiteral("AND f.FollowUpNumber = %1 AND f.SubType = %2").arg(Newest()).arg(ChangedSubType));
}

QString ChangeBefore(const QString& AWhat)
{
    return FollowUps(AWhat, S("ORDER BY f.FollowUpNumber DESC"),
                     QStringLiteral("AND f.FollowUpNumber < %1 AND f.SubType = %2").arg(Newest()).arg(ChangedSubType));
}

// "yyyymmdd hh:nn" of a moment as the locale's short date and time; both empty for none.
void SplitMoment(TField* AField, QString& ADate, QString& ATime)
{
    const double moment = AField->IsNull() ? 0 : AField->AsDateTime().Value();
    if (moment > 0) {
        ADate = DateToStr(TDateTime(moment));
        ATime = TimeToStr(TDateTime(moment));
    } else {
        ADate.clear();
        ATime.clear();
    }
}

}   // namespace

QString TArrangementFirms::ReservationTypeText(int AType)
{
    const std::pair<TReservationType, TSetting> texts[] = {
        {TReservationType::rtSingle, TSetting::hsHeaderRatesOnSingleRes},
        {TReservationType::rtGroup, TSetting::hsHeaderRatesOnGroupRes},
        {TReservationType::rtWalkIn, TSetting::hsHeaderRatesOnWalkInRes},
        {TReservationType::rtConference, TSetting::hsHeaderRatesOnConferenceRes},
        {TReservationType::rtMeeting, TSetting::hsHeaderRatesOnDayMeetingRes},
        {TReservationType::rtDayRoom, TSetting::hsHeaderRatesOnDayRoomRes},
        {TReservationType::rtOther1, TSetting::hsChoseNameOfOtherProduct1},
        {TReservationType::rtOther2, TSetting::hsChoseNameOfOtherProduct2},
    };
    for (const auto& [type, setting] : texts)
        if (int(type) == AType)
            return THotelSetupTX::Setting(setting);
    return {};
}

namespace {

// The head data's select of the reservations ("= 5" or "IN (5,7)") and guest row, a row per
// address in ascending address type; with AByReference by reservation first. Without
// AFollowUps the creating user and the changes come empty: their sub-selects are most of its
// work.
void FullDataSelect(TExtSQLQuery& AQuery, const QString& AReferences, int AGuest, bool AByReference, bool AFollowUps = true)
{
    const bool notesPerHotel = THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel);
    TStringList& sql = AQuery.SQL();
    sql.Add(S("/*TArrangementFirms.GetFullData*/ SELECT RESERVATIONS.ReferenceNumber, RESERVATIONS.GuestNumber, RESERVATIONS.Status, "
              "RESERVATIONADDRESS.LINK, RESERVATIONADDRESS.ZIPCODE, RESERVATIONADDRESS.COUNTRYCODE, RESERVATIONADDRESS.FAX, "));
    sql.Add(S(" CASE WHEN RESERVATIONADDRESS.City = '' THEN (SELECT TOP 1 z.CityName FROM zipcodes z WITH (NOLOCK) "
              "WHERE z.CountryNumber = RESERVATIONADDRESS.CountryNumber AND z.ZipCode = RESERVATIONADDRESS.ZipCode) "
              "ELSE RESERVATIONADDRESS.City END AS City, "));
    sql.Add(S(" ReservationAddressXTab.AddressTypeNumber, RESERVATIONADDRESS.PHONE, RESERVATIONADDRESS.Cell, RESERVATIONADDRESS.ADDRESS1, "
              "RESERVATIONADDRESS.ADDRESS2, RESERVATIONADDRESS.ADDRESS3, RESERVATIONS.ArrivalDate, RESERVATIONS.ArrivalTime, "
              "RESERVATIONS.DepartureDate, RESERVATIONS.DepartureTime, RESERVATIONADDRESS.ATTENTIONNAME, RESERVATIONADDRESS.EMAIL, "
              "RESERVATIONADDRESS.FIRSTNAME, RESERVATIONADDRESS.LASTNAME, RESERVATIONNOTES_1.Text AS ReceptionNote, "
              "RESERVATIONNOTES_2.Text AS ArrangementNote, RESERVATIONNOTES_3.Text AS SalesNote, "
              "Reservations.ReservationCreateDate AS CreatedDate, "));
    if (AFollowUps) {
        sql.Add(FollowUps(S("p.UserIDCode"), {}, QStringLiteral("AND f.SubType = %1").arg(CreatedSubType)) + S(" AS CreatedBy, "));
        sql.Add(NewestChange(S("f.CreatedDate")) + S(" AS ChangedDate, ") + NewestChange(S("p.UserIDCode")) + S(" AS ChangedBy, "));
        sql.Add(ChangeBefore(S("f.CreatedDate")) + S(" AS ChangedDate1, ") + ChangeBefore(S("p.UserIDCode")) + S(" AS ChangedBy1, "));
    } else {
        sql.Add(S(" NULL AS CreatedBy, NULL AS ChangedDate, NULL AS ChangedBy, NULL AS ChangedDate1, NULL AS ChangedBy1, "));
    }
    sql.Add(S(" (SELECT MAX(DepartureDate) FROM ReservationRoomLine WITH (NOLOCK) WHERE LineNumber IN (SELECT LineNumber FROM "
              "ReservationRoomLineXTab WITH (NOLOCK) WHERE ReferenceNumber = Reservations.ReferenceNumber AND GuestNumber = "
              "Reservations.GuestNumber)) AS DepartureDate1, RESERVATIONMAIN.ReservationType, ReservationAddress.CompanyForm, "
              "Reservations.PassportNumber, GuestTypes.Text AS GuestTypeName"));
    sql.Add(S("FROM RESERVATIONADDRESS WITH (NOLOCK)"));
    sql.Add(S("INNER JOIN RESERVATIONADDRESSXTAB WITH (NOLOCK) ON RESERVATIONADDRESS.AddressNumber = RESERVATIONADDRESSXTAB.ADDRESSNUMBER"));
    sql.Add(S("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.GuestNumber = RESERVATIONADDRESSXTAB.GUESTNUMBER"));
    sql.Add(QStringLiteral("  AND RESERVATIONS.ReferenceNumber = RESERVATIONADDRESSXTAB.REFERENCENUMBER AND RESERVATIONS.ReferenceNumber %1 "
                           "AND RESERVATIONS.GuestNumber = %2")
                .arg(AReferences)
                .arg(AGuest));
    for (const int page : {2, 1, 3}) {
        QString join = QStringLiteral("LEFT OUTER JOIN RESERVATIONNOTES RESERVATIONNOTES_%1 WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = "
                                      "RESERVATIONNOTES_%1.ReferenceNumber AND RESERVATIONS.GuestNumber = RESERVATIONNOTES_%1.GuestNumber "
                                      "AND RESERVATIONNOTES_%1.NotePage = %1")
                           .arg(page);
        if (notesPerHotel)
            join += QStringLiteral(" AND RESERVATIONNOTES_%1.FK_HotelCustomerNumber = -1").arg(page);
        sql.Add(join);
    }
    sql.Add(S("INNER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.ReferenceNumber"));
    sql.Add(S("LEFT OUTER JOIN GuestTypes WITH (NOLOCK) ON GuestTypes.TypeNumber = Reservations.GuestType"));
    sql.Add(AByReference ? S("ORDER BY RESERVATIONS.ReferenceNumber, ReservationAddressXTab.AddressTypeNumber")
                         : S("ORDER BY ReservationAddressXTab.AddressTypeNumber"));
}

// The head data of the reservation whose rows start at the query's row, from its rows in
// ascending address type; the query is left on the first row of the next reservation.
TFullFirmData AssembleFullData(TExtSQLQuery& query, int AReferenceNumber)
{
    TFullFirmData data;
    data.Status.clear();
    const auto f = [&query](const char* AName) { return query.FieldByName(QString::fromLatin1(AName)); };
    const auto text = [&f](const char* AName) { return f(AName)->AsString(); };
    data.ReceptionNote = text("ReceptionNote").trimmed();
    data.ArrangementNote = text("ArrangementNote").trimmed();
    data.SalesNote = text("SalesNote").trimmed();
    data.ReservationTypeString = TArrangementFirms::ReservationTypeText(f("ReservationType")->AsInteger());
    data.ArrivalDate = text("ArrivalDate");
    data.ArrivalTime = text("ArrivalTime");
    data.DepartureDate = text("DepartureDate");
    if (text("DepartureDate1") > data.DepartureDate)
        data.DepartureDate = text("DepartureDate1");
    data.DepartureTime = text("DepartureTime");

    std::array<TParty, 5> parties;   // by address type
    const auto takeChanges = [&] {
        data.CreateID = text("CreatedBy");
        SplitMoment(f("CreatedDate"), data.CreateDate, data.CreateTime);
        data.Change1ID = text("ChangedBy");
        SplitMoment(f("ChangedDate"), data.Change1Date, data.Change1Time);
        data.Change2ID = text("ChangedBy1");
        SplitMoment(f("ChangedDate1"), data.Change2Date, data.Change2Time);
    };
    const auto firstOf = [](QString& ATarget, const QString& AValue) {
        if (ATarget.isEmpty())
            ATarget = AValue;
    };
    for (; !query.Eof() && f("ReferenceNumber")->AsInteger() == AReferenceNumber; query.Next()) {
        if (f("GuestNumber")->AsInteger() == 0)
            data.Status = text("Status");
        const int type = f("AddressTypeNumber")->AsInteger();
        const QString zipCity = QStringList{text("COUNTRYCODE"), text("ZIPCODE"), text("City")}.join(QLatin1Char(' ')).trimmed();
        if (type == int(TAddressType::atGuest)) {
            takeChanges();
            data.PaxInternal = StrToIntDef(text("CompanyForm").trimmed(), 0);
            data.PaxExternal = StrToIntDef(text("PassportNumber").trimmed(), 0);
            data.GuestType = text("GuestTypeName");
            TParty& g = parties[type];
            if (!text("FIRSTNAME").isEmpty())
                g.Name = text("FIRSTNAME") + QLatin1Char(' ') + text("LASTNAME");
            else if (g.Name.isEmpty())
                g.Name = text("LASTNAME");
            g.Address1 = text("ADDRESS1");
            g.Address2 = text("ADDRESS2");
            g.Address3 = zipCity;
            g.Phone = text("PHONE");
            g.Cell = text("Cell");
            g.Fax = text("FAX");
            g.EMail = text("EMAIL");
            g.Attention = text("ATTENTIONNAME");
        } else if (type >= int(TAddressType::atCompany) && type <= int(TAddressType::atAgent)) {
            takeChanges();
            TParty& p = parties[type];
            firstOf(p.Address1, text("ADDRESS1"));
            firstOf(p.Address2, text("ADDRESS2"));
            firstOf(p.Address3, type == int(TAddressType::atAgent) ? text("ADDRESS3") : zipCity);
            firstOf(p.Phone, text("PHONE"));
            firstOf(p.Cell, text("Cell"));
            firstOf(p.Fax, text("FAX"));
            firstOf(p.EMail, text("EMAIL"));
            firstOf(p.Name, text("LASTNAME"));
            p.Attention = text("ATTENTIONNAME");
        }
        if (type > int(TAddressType::atNone))
            data.EMail = text("EMAIL");
    }
    const TParty& guestParty = parties[int(TAddressType::atGuest)];
    const TParty& company = parties[int(TAddressType::atCompany)];
    const TParty& agency = parties[int(TAddressType::atAgency)];
    const TParty& agent = parties[int(TAddressType::atAgent)];
    const int rule = THotelSetupTX::SettingInt(TSetting::hsNameAtHallPlan);
    const TParty& firm = !company.Name.isEmpty() ? company : rule == int(TNameRule::AgencyFirst) ? guestParty : agency;
    data.FirmName = firm.Name;
    data.ContactName = firm.Attention;
    std::vector<const TParty*> order;
    switch (TNameRule(rule)) {
    case TNameRule::GuestFirst: order = {&guestParty, &company, &agency, &agent}; break;
    case TNameRule::CompanyFirst:
        order = {&company, &guestParty, &agency};
        data.FirmName = guestParty.Name;
        break;
    case TNameRule::AgencyFirst: order = {&agency, &company, &guestParty}; break;
    case TNameRule::AgentFirst: order = {&agent, &guestParty, &company, &agency}; break;
    }
    for (const TParty* p : order) {
        if (p->Name.isEmpty())
            continue;
        data.ShownName = p->Name;
        data.Address1 = p->Address1;
        data.Address2 = p->Address2;
        data.Address3 = p->Address3;
        data.Phone = p->Phone;
        data.Cell = p->Cell;
        data.Fax = p->Fax;
        data.EMail = p->EMail;
        break;
    }
    return data;
}

// What a reservation without rows has: the single reservation's type text and nothing else.
TFullFirmData NoFullData()
{
    TFullFirmData data;
    data.Status.clear();
    data.ReservationTypeString = TArrangementFirms::ReservationTypeText(int(TReservationType::rtSingle));
    return data;
}

}   // namespace

TFullFirmData TArrangementFirms::GetFullData(int AReferenceNumber, bool AOnlyNote, int AGuestNumber)
{
    if (AOnlyNote) {
        TFullFirmData data;
        data.Status.clear();
        TReservationNoteFX::GetAllNote(AReferenceNumber, 0, data.ReceptionNote, data.ArrangementNote, data.SalesNote, -1);
        data.ReceptionNote = data.ReceptionNote.trimmed();
        data.ArrangementNote = data.ArrangementNote.trimmed();
        data.SalesNote = data.SalesNote.trimmed();
        return data;
    }
    TExtSQLQuery query;
    FullDataSelect(query, QStringLiteral("= %1").arg(AReferenceNumber), AGuestNumber < 0 ? 0 : AGuestNumber, false);
    query.Open();
    if (query.IsEmpty())
        return NoFullData();
    query.First();
    return AssembleFullData(query, AReferenceNumber);
}

QHash<int, TFullFirmData> TArrangementFirms::GetFullData(const QList<int>& AReferenceNumbers, bool AWithFollowUps)
{
    QHash<int, TFullFirmData> result;
    for (const QString& block : NumberBlocks::Blocks(AReferenceNumbers)) {
        TExtSQLQuery query;
        FullDataSelect(query, QStringLiteral("IN (%1)").arg(block), 0, true, AWithFollowUps);
        query.Open();
        query.First();
        while (!query.Eof()) {
            const int reference = query.FieldByName(S("ReferenceNumber"))->AsInteger();
            result.insert(reference, AssembleFullData(query, reference));
        }
    }
    // A reservation without rows, as one read on its own.
    for (const int reference : AReferenceNumbers)
        if (!result.contains(reference))
            result.insert(reference, NoFullData());
    return result;
}
