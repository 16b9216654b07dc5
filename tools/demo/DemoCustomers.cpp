// The customer register: companies with their contact persons, travel agencies, and the
// private guests, who are made as bookings need them (some guests come back).
#include "tools/demo/DemoInternal.h"

namespace demo {

namespace {

// Customer kinds (Customer.CustomerTypeNumber) and the link kind of a contact person.
enum { ctGuest = 1, ctCompany = 2, ctAgency = 3, ctContactPerson = 8 };
enum { clContactPerson = 1 };
enum { maDefaultMail = 0, maInvoiceMail = 2 };

TDemoInserter& CustomerTable(TDemoContext& c)
{
    return c.Writer.Table(QStringLiteral("Customer"),
                          {"CustomerNumber", "CustomerTypeNumber", "FIRSTNAME", "LASTNAME", "TITLE", "ADDRESS1",
                           "ZipCodeOverwrite", "CityOverWrite", "CountryNumber", "PHONENUMBER", "CELLPHONENUMBER",
                           "MARKASDELETED", "CustomerLanguage", "GuestTypeNumber", "SegmentNumber", "ESTABLISHDATE",
                           "COMPANYNUMBER", "DebtorAccount", "CREDITMAX", "PaymentAfterDays", "IATANumber",
                           "CompanyLinkNumber", "WWWADDRESS", "IsSmoker", "EmailAsked", "CustomerAnonymized",
                           "MemberCardNumber"});
}

// Every third guest customer is a member of the chain's loyalty programme; the card number
// follows from the customer number, so that the guests' other data stay as they are.
enum { MemberCardEvery = 3, MemberCardBase = 40000000 };
TDbValue MemberCard(int customer, bool guest)
{
    if (!guest || customer % MemberCardEvery != 0)
        return Null;
    return QStringLiteral("NR%1").arg(MemberCardBase + customer);
}

TDemoInserter& MailTable(TDemoContext& c)
{
    return c.Writer.Table(QStringLiteral("MailAddresses"), {"CustomerNumber", "MailAddress", "MailAddressType"});
}

int PickCountry(TDemoContext& c)
{
    QList<int> weights;
    for (const TDemoCountry& country : c.Countries)
        weights << country.Weight;
    return c.Random.Weighted(weights);
}

QString PhoneNumber(TDemoContext& c, const TDemoCountry& country)
{
    return country.PhonePrefix + QLatin1Char(' ') + QString::number(c.Random.Range(20000000, 99999999));
}

// A company's country by the legal form in its name; Danish when the form says nothing.
int CountryOfCompany(const TDemoContext& c, const QString& name)
{
    const struct {
        const char* Form;
        const char* Country;
    } forms[] = {{" AB", "S"}, {" AS", "N"}, {" Oy", "FIN"}, {" GmbH", "D"}, {" Ltd", "GB"}};
    for (const auto& f : forms)
        if (name.contains(QLatin1String(f.Form) + QLatin1Char(' ')) || name.endsWith(QLatin1String(f.Form)))
            for (int i = 0; i < c.Countries.size(); ++i)
                if (c.Countries[i].Code == QLatin1String(f.Country))
                    return i;
    return c.Home;
}

TDemoPerson MakePerson(TDemoContext& c, int countryIndex)
{
    const TDemoCountry& country = c.Countries[countryIndex];
    TDemoPerson p;
    p.Country = countryIndex;
    p.Female = c.Random.Chance(0.5);
    p.FirstName = c.Random.Pick(p.Female ? country.FemaleNames : country.MaleNames);
    p.LastName = c.Random.Pick(country.LastNames);
    p.Title = p.Female ? (c.Random.Chance(0.5) ? QStringLiteral("Mrs") : QStringLiteral("Ms")) : QStringLiteral("Mr");
    const TDemoCity& city = c.Random.Pick(country.Cities);
    p.Street = c.Random.Pick(country.Streets) + QLatin1Char(' ') + QString::number(c.Random.Range(1, 140));
    p.Zip = city.Zip;
    p.City = city.Name;
    p.Email = MailName(p.FirstName, p.LastName) + QString::number(c.Random.Range(1, 99)) + QStringLiteral("@example.com");
    p.Phone = PhoneNumber(c, country);
    return p;
}

void WritePerson(TDemoContext& c, TDemoPerson& p, int type, int company)
{
    p.Customer = ++c.LastCustomer;
    const TDemoCountry& country = c.Countries[p.Country];
    const bool guest = type == ctGuest;
    CustomerTable(c).Row({p.Customer, type, p.FirstName, p.LastName, p.Title, p.Street, p.Zip, p.City, country.Number,
                          guest ? Null : TDbValue(p.Phone), p.Phone, 0,
                          country.LanguageId ? TDbValue(country.LanguageId) : Null,
                          guest ? TDbValue(c.Codes.GuestType[0]) : Null, Null,
                          c.Date8(c.First.addDays(-c.Random.Range(0, 900))), Null, Null, Null, Null, Null,
                          company ? TDbValue(company) : Null, Null, 0, true, false, MemberCard(p.Customer, guest)});
    MailTable(c).Row({p.Customer, p.Email, maDefaultMail});
}

void WriteCompanies(TDemoContext& c, const QStringList& names, int count, bool agency)
{
    TDemoInserter& links = c.Writer.Table(QStringLiteral("CustomerLinks"), {"CustomerNumber", "CustomerLinkNumber", "LinkTypeNumber"});
    for (int i = 0; i < count; ++i) {
        TDemoCompany company;
        company.Agency = agency;
        company.Name = names[i % names.size()];
        if (i >= names.size())
            company.Name += QStringLiteral(" %1").arg(i / names.size() + 1);
        company.Country = CountryOfCompany(c, company.Name);
        const TDemoCountry& country = c.Countries[company.Country];
        const TDemoCity& city = c.Random.Pick(country.Cities);
        company.Street = c.Random.Pick(country.Streets) + QLatin1Char(' ') + QString::number(c.Random.Range(1, 80));
        company.Zip = city.Zip;
        company.City = city.Name;
        const QString domain = MailName(QString(), company.Name.section(QLatin1Char(' '), 0, 0)).mid(1);
        company.Email = QStringLiteral("booking@%1.example.com").arg(domain);
        company.Phone = PhoneNumber(c, country);
        company.Customer = ++c.LastCustomer;
        const int number = company.Customer;
        CustomerTable(c).Row({number, agency ? ctAgency : ctCompany, Null, company.Name, Null, company.Street,
                              company.Zip, company.City, country.Number, company.Phone, Null, 0,
                              country.LanguageId ? TDbValue(country.LanguageId) : Null, Null,
                              agency ? Null : TDbValue(c.Codes.Segment[0]),
                              c.Date8(c.First.addDays(-c.Random.Range(200, 3000))),
                              QString::number(c.Random.Range(10000000, 99999999)),
                              QStringLiteral("D%1").arg(number, 6, 10, QLatin1Char('0')), c.Money(agency ? 100000 : 50000),
                              30, agency ? TDbValue(QString::number(c.Random.Range(10000000, 99999999))) : Null, Null,
                              QStringLiteral("www.%1.example.com").arg(domain), Null, true, false, Null});
        MailTable(c).Row({number, company.Email, maDefaultMail});
        MailTable(c).Row({number, QStringLiteral("invoice@%1.example.com").arg(domain), maInvoiceMail});

        TDemoPerson contact = MakePerson(c, company.Country);
        contact.Email = MailName(contact.FirstName, contact.LastName) + QLatin1Char('@') + domain + QStringLiteral(".example.com");
        WritePerson(c, contact, ctContactPerson, number);
        links.Row({number, contact.Customer, clContactPerson});
        company.Contact = int(c.Contacts.size());
        c.Contacts.append(contact);
        c.Companies.append(company);
    }
}

}   // namespace

int NewGuest(TDemoContext& c, int country)
{
    TDemoPerson p = MakePerson(c, country < 0 ? PickCountry(c) : country);
    WritePerson(c, p, ctGuest, 0);
    c.Guests.append(p);
    return int(c.Guests.size()) - 1;
}

TDemoPerson GuestForBooking(TDemoContext& c)
{
    if (c.Guests.size() > 20 && c.Random.Chance(0.2))
        return c.Guests[c.Random.Below(int(c.Guests.size()))];
    return c.Guests[NewGuest(c)];
}

void WriteCustomers(TDemoContext& c)
{
    int rooms = 0;
    for (const TDemoHotel& h : c.Hotels)
        rooms += h.RoomCount;
    WriteCompanies(c, CompanyNames(), std::clamp(rooms / 10, 6, 60), false);
    WriteCompanies(c, AgencyNames(), std::clamp(rooms / 40, 3, 10), true);
}

}   // namespace demo
