// The course hotel: the first hotel produces its own courses. Two safety courses, one
// marked for the GWO standard and one for OPITO, are held in the course hall, last week and
// this week: each main course reservation books the course with its places, the training
// hall and an instructor; companies' sub reservations bring the attendees, each a customer
// with a home country (and a WINDA id for the GWO course), some passed with a certificate
// and a previous certificate's expiry, the medicals delivered or not. The GWO course holds more attendees
// than its places; this week its trainer stays in a room. In three weeks a centre abroad
// holds an OPITO course: notes on the course and on its company's booking, an extra session
// in the training hall on its second day, and a trainer who, booked on a meeting link of his
// own, teaches that evening only. Written only for a course hotel, before the number series,
// so that the other demo rows keep their numbers.
#include "tools/demo/DemoBooking.h"

namespace demo {

namespace {

// After the two course certificates.
constexpr int NameTagTemplateNumber = 3;
const QByteArray NameTagLayout = R"({"Version": 1, "Name": "NameTag", "DataPipeline": "pplReservations", "PaperSize": "A5",
 "Orientation": "poLandscape", "Margins": [10, 10, 10, 10],
 "Bands": {"Detail": {"Height": 128, "PrintHeight": "phStatic", "Components": [
  {"Type": "DBText", "Name": "NameToPrint", "DataField": "NameToPrint", "Left": 0, "Top": 48, "Width": 190, "Height": 16,
   "Alignment": "taCentered", "Font": {"Name": "Arial", "Size": 32, "Bold": true}},
  {"Type": "DBText", "Name": "Company", "DataField": "Company", "Left": 0, "Top": 70, "Width": 190, "Height": 10,
   "Alignment": "taCentered", "Font": {"Name": "Arial", "Size": 18}},
  {"Type": "Label", "Name": "lblHotelName", "Left": 0, "Top": 108, "Width": 190, "Height": 7, "Alignment": "taCentered",
   "Font": {"Name": "Arial", "Size": 12}, "Events": {"OnGetText": "ppDBText16GetText"}}]}}})";

const TDbValue NoValue;

// The settings a course hotel turns on.
enum { CourseSettingRow = 9001, CourseSettingValue = 90001 };

struct TCourse {
    const char* Product;
    const char* Description;
    const char* Code;
    bool GWO;
    int Places;
};

class TCourseWriter {
public:
    explicit TCourseWriter(TDemoContext& context)
        : c(context), h(c.Hotels.first()),
          Heads(c.Writer.Table(QStringLiteral("ReservationMain"), {"REFERENCENUMBER", "HOTELNUMBER", "FkCustomerHotel", "ReservationType"})),
          Rows(c.Writer.Table(QStringLiteral("Reservations"),
                              {"ReferenceNumber", "GuestNumber", "Status", "ArrivalDate", "ArrivalTime", "DepartureDate",
                               "DepartureTime", "Adults", "GroupName"})),
          Addresses(c.Writer.Table(QStringLiteral("ReservationAddress"),
                                   {"AddressNumber", "ADDRESSTYPE", "FIRSTNAME", "LASTNAME", "COUNTRYCODE", "CountryNumber", "LINK"})),
          AddressLinks(c.Writer.Table(QStringLiteral("ReservationAddressXTab"),
                                      {"ADDRESSNUMBER", "AddressTypeNumber", "GUESTNUMBER", "REFERENCENUMBER"})),
          Lines(c.Writer.Table(QStringLiteral("ReservationConferenceLine"),
                               {"ReservationConfLineNumber", "ReferenceNumber", "GuestNo", "ConferenceRoomNumber",
                                "BookedConferenceRoomTypeNumber", "ArrivalDate", "ArrivalTime", "DepartureDate", "DepartureTime",
                                "Adults", "NumberOfRooms", "ProductNumber", "MaxPax", "Plenum", "ScreenLine", "FK_ChargeDepartment",
                                "Price"})),
          Links(c.Writer.Table(QStringLiteral("ReservationReservationXtab"), {"FK_ReferenceNumber", "FK_ReferenceNumberSub"})),
          Attendees(c.Writer.Table(QStringLiteral("ReservationMeetingXTab"),
                                   {"ReferenceNumber", "GuestNumber", "ReservationConfLineNumber", "Adults", "Children", "Children2",
                                    "IsProductPassed", "GWOExpiryDate", "IsMedicalsDelivered"})),
          Customers(c.Writer.Table(QStringLiteral("Customer"),
                                   {"CustomerNumber", "CustomerTypeNumber", "FIRSTNAME", "LASTNAME", "CountryNumber", "MARKASDELETED",
                                    "WindaId", "ESTABLISHDATE"})),
          Certificates(c.Writer.Table(QStringLiteral("ProductCertificate"),
                                      {"PK_ProductCertificateId", "CertificateNumber", "ExpireDate", "FK_TemplateProductXtabId"})),
          Issued(c.Writer.Table(QStringLiteral("ReservationTemplateProductXtab"),
                                {"ReferenceNumber", "GuestNumber", "FK_TemplateProductXtabId", "FK_ProductCertificateId",
                                 "CertificateExpiryDate"})),
          Notes(c.Writer.Table(QStringLiteral("ReservationNotes"),
                               {"ReferenceNumber", "GuestNumber", "NotePage", "FK_HotelCustomerNumber", "Text", "DateStamp"}))
    {
    }

    // A reservation with its head row and guest rows 1 .. AGuests; the head's guest is
    // AHead, the attendees are the customers given.
    // the head's address lies in the country of index ACountry (-1: the home country).
    int Reservation(int AType, int AStatus, const QDate& AFrom, const QDate& ATo, const QString& AHead, const QList<int>& AGuests,
                    const QString& AGroup, int ACountry = -1)
    {
        const int reference = h.HotelNumber * 1000000 + ++h.ReservationSeries;
        Heads.Row({reference, h.HotelNumber, h.CustomerNumber, AType});
        const TDemoCountry& home = c.Countries[ACountry < 0 ? c.Home : ACountry];
        for (int guest = 0; guest <= AGuests.size(); ++guest) {
            Rows.Row({reference, guest, AStatus, c.Date8(AFrom), QStringLiteral("08:00"), c.Date8(ATo), QStringLiteral("16:00"),
                      guest == 0 ? std::max<int>(1, int(AGuests.size())) : 1, AGroup});
            const int address = ++c.LastAddress;
            if (guest == 0) {
                Addresses.Row({address, atGuest, QStringLiteral("Kontakt"), AHead, home.Code, home.Number, NoValue});
            } else {
                const TAttendee& a = People.at(AGuests[guest - 1]);
                Addresses.Row({address, atGuest, a.First, a.Last, a.Country, a.CountryNumber, a.Customer});
            }
            AddressLinks.Row({address, atGuest, guest, reference});
        }
        return reference;
    }

    int Line(int AReference, int AHall, int AType, const QDate& AFrom, const QDate& ATo, int AAdults, TDbValue AProduct,
             TDbValue AMaxPax, bool APlenum, int AScreen, const QString& AStarts = QStringLiteral("08:00"),
             const QString& AEnds = QStringLiteral("16:00"))
    {
        const int number = ++c.LastConferenceLine;
        Lines.Row({number, AReference, 0, AHall, AType, c.Date8(AFrom), AStarts, c.Date8(ATo), AEnds, AAdults, 1, AProduct, AMaxPax,
                   APlenum, AScreen, h.Conference, c.Money(0)});
        return number;
    }

    // A reservation's note of page APage (1 to 3), for every hotel.
    void Note(int AReference, int APage, const QString& AText)
    {
        constexpr int NotesOfAllHotels = -1;
        Notes.Row({AReference, 0, c.Codes.NoteHeadlines[APage - 1], NotesOfAllHotels, AText, TDemoContext::At(c.Today.addDays(-3), 10)});
    }

    // A new attendee customer; its index among the people.
    int Person(int ANumber, bool AGWO)
    {
        static const char* const first[] = {"Mads", "Ingrid", "Ole", "Sofie", "Lars", "Kari", "Jens", "Astrid", "Henrik", "Nora"};
        static const char* const last[] = {"Vestergaard", "Nygaard", "Berg", "Holm", "Dahl", "Strand", "Lund", "Moe", "Eriksen", "Bakke"};
        const TDemoCountry& country = c.Countries[(c.Home + ANumber) % c.Countries.size()];
        TAttendee a;
        a.Customer = ++c.LastCustomer;
        a.First = QString::fromLatin1(first[ANumber % 10]);
        a.Last = QString::fromLatin1(last[(ANumber * 3) % 10]);
        a.Country = country.Code;
        a.CountryNumber = country.Number;
        Customers.Row({a.Customer, 1, a.First, a.Last, a.CountryNumber, false,
                       AGWO ? TDbValue(QStringLiteral("%1").arg(7100000 + a.Customer)) : NoValue, c.Now});
        People << a;
        return int(People.size()) - 1;
    }

    struct TAttendee {
        int Customer = 0;
        QString First, Last, Country;
        int CountryNumber = 0;
    };

    TDemoContext& c;
    TDemoHotel& h;
    TDemoInserter& Heads;
    TDemoInserter& Rows;
    TDemoInserter& Addresses;
    TDemoInserter& AddressLinks;
    TDemoInserter& Lines;
    TDemoInserter& Links;
    TDemoInserter& Attendees;
    TDemoInserter& Customers;
    TDemoInserter& Certificates;
    TDemoInserter& Issued;
    TDemoInserter& Notes;
    QList<TAttendee> People;
};

}   // namespace

void WriteCourseHotel(TDemoContext& c)
{
    if (c.Hotels.isEmpty())
        return;
    TCourseWriter w(c);
    const TDemoHotel& h = c.Hotels.first();

    // The first hotel produces its courses; name lists list the course attendees.
    TDemoInserter& setup = c.Writer.Table(QStringLiteral("HotelSetup"), {"HotelSetUpNumber", "SearchKey", "KeyValue", "LabelName", "UserGroup"});
    TDemoInserter& values = c.Writer.Table(QStringLiteral("HotelSetupValue"), {"PK_ValueNumber", "KeyValue"});
    TDemoInserter& links = c.Writer.Table(QStringLiteral("HotelSetupValueXTab"), {"CustomerNumber", "HotelSetupNumber", "FK_ValueNumber"});
    setup.Row({CourseSettingRow, "InternalCourseProduction", "0", Null, 2});
    values.Row({CourseSettingValue, "1"});
    links.Row({h.CustomerNumber, CourseSettingRow, CourseSettingValue});
    setup.Row({CourseSettingRow + 1, "NameListMeetingEnabled", "1", Null, 2});

    // The course hall, the training hall and an instructor.
    TDemoInserter& types = c.Writer.Table(QStringLiteral("ConferenceRoomTypes"),
                                          {"ConferenceRoomTypeNumber", "HotelNumber", "Type", "Text", "SortNumber", "DefaultPax", "MaxPax",
                                           "ResourceType", "IsPlenum", "DefaultTableBookingMinutes"});
    TDemoInserter& halls = c.Writer.Table(QStringLiteral("ConferenceRooms"),
                                          {"ConferenceRoomNumber", "Number", "Name", "HotelNumber", "ConferenceRoomTypeNumber", "Pax",
                                           "ChairNumber", "Istable", "IsVirtual", "IsStaff", "MarkAsDeleted", "CleanStatusNumber",
                                           "PauseInMinutes"});
    TDemoInserter& collects =
        c.Writer.Table(QStringLiteral("ConferenceroomsXTab"), {"ConferenceRoomNumber", "CollectsConferenceRoomNumber"});
    using Kind = THallTypeResourceType;
    const struct {
        const char* Type;
        const char* Text;
        Kind Resource;
        const char* Name;
        bool Staff;
    } kinds[] = {{"SIK", "Safety course", Kind::htrtMainReservation, "Sikkerhedskursus", false},
                 {"OVH", "Training hall", Kind::htrtHall, "Øvelseshal", false},
                 {"TRN", "Trainer", Kind::htrtInstructor, "Træner", true}};
    std::map<Kind, std::pair<int, int>> resources;
    int shown = 90;
    for (const auto& k : kinds) {
        const int type = ++c.LastHallType;
        types.Row({type, h.HotelNumber, k.Type, k.Text, 100 + shown, 2, 24, static_cast<int>(k.Resource), k.Resource == Kind::htrtHall, 90});
        const int hall = ++c.LastHall;
        halls.Row({hall, shown++, k.Name, h.HotelNumber, type, 24, 0, 0, false, k.Staff, false, 0, 0});
        collects.Row({hall, hall});
        resources[k.Resource] = {type, hall};
    }

    // The course products with their standards and the certificate each passed attendee gets.
    TDemoInserter& products = c.Writer.Table(
        QStringLiteral("Products"),
        {"ProductNumber", "ProductName", "Description", "ProductTypeNumber", "DayProduct", "FixedPrice", "MarkAsDeleted", "PriceOverWrite",
         "DefaultPax", "MaxPax", "UseMaxPax"});
    TDemoInserter& extended = c.Writer.Table(QStringLiteral("ProductExtended"),
                                             {"FK_ProductNumber", "IsGWOCourse", "IsOPITOCourse", "ProductCourseNumber"});
    TDemoInserter& templates = c.Writer.Table(QStringLiteral("Templates"), {"TemplateNumber", "Name", "TemplateGroup", "Active"});
    TDemoInserter& printed = c.Writer.Table(QStringLiteral("TemplateProductXtab"),
                                            {"PK_TemplateProductXtabId", "FK_ProductNumber", "FK_PrintTemplateNumber", "MarkAsDeleted"});
    // The name tags' stored design: the guest's name and company large, the hotel's name
    // from the name list's own text, on A5 landscape.
    c.Writer.Table(QStringLiteral("Templates"), {"TemplateNumber", "Name", "TemplateGroup", "Active", "Blob"})
        .Row({NameTagTemplateNumber, QStringLiteral("NameTag"), 0, true, TDbValue::Blob(NameTagLayout)});
    const TCourse courses[] = {{"GWO BST", "GWO Basic Safety Training", "GWO-BST-FA", true, 4},
                               {"BOSIET", "OPITO Basic Offshore Safety Induction", "OPITO-5700", false, 12}};
    TDemoInserter& roomLines = c.Writer.Table(QStringLiteral("ReservationRoomline"),
                                              {"LINENUMBER", "ArrivalDate", "ArrivalTime", "DepartureDate", "DepartureTime", "NumberOfRooms",
                                               "BookedTypeNumber", "Adults", "ProductNumber", "ScreenLine"});
    TDemoInserter& roomLinks = c.Writer.Table(QStringLiteral("ReservationRoomLineXTab"), {"LINENUMBER", "ReferenceNumber", "GuestNumber"});
    int certificate = 0, person = 0, opito = 0;
    for (int k = 0; k < 2; ++k) {
        const TCourse& course = courses[k];
        const int product = ++c.LastProduct;
        products.Row({product, course.Product, course.Description, 2, true, false, false, false, 1, course.Places, true});
        extended.Row({product, course.GWO, !course.GWO, course.Code});
        const int templ = k + 1;
        templates.Row({templ, QStringLiteral("%1 certificate").arg(QLatin1String(course.Product)), 0, true});
        printed.Row({templ, product, templ, false});

        // Last week's course is over (its attendees out of house), this week's to come.
        for (const bool past : {true, false}) {
            const QDate from = past ? c.Today.addDays(-7) : c.Today.addDays(1);
            const QDate to = from.addDays(2);
            const int status = past ? rsOutOfHouse : rsConfirmed;
            // This week's GWO trainer stays in a room booked on the main reservation.
            const bool staying = !past && course.GWO;
            QList<int> trainers;
            if (staying)
                trainers << w.Person(person++, false);
            const int main = w.Reservation(rtMeeting, status, from, to, QStringLiteral("Kursuscenter"), trainers, QLatin1String(course.Product));
            if (staying) {
                const int roomLine = ++c.LastRoomLine;
                roomLines.Row({roomLine, c.Date8(from), QStringLiteral("08:00"), c.Date8(to), QStringLiteral("16:00"), 1,
                               h.Types.first().Number, 1, c.Codes.ProductRoomOnly, 1});
                for (int guest = 0; guest <= 1; ++guest)
                    roomLinks.Row({roomLine, main, guest});
            }
            w.Line(main, resources[Kind::htrtMainReservation].second, resources[Kind::htrtMainReservation].first, from, to, 0, product,
                   course.Places, false, 1);
            w.Line(main, resources[Kind::htrtHall].second, resources[Kind::htrtHall].first, from, to, course.Places, product, NoValue, true, 2);
            const int trainer = w.Line(main, resources[Kind::htrtInstructor].second, resources[Kind::htrtInstructor].first, from, to, 1,
                                       NoValue, NoValue, false, 3);
            w.Attendees.Row({main, 0, trainer, 1, 0, 0, false, NoValue, false});
            w.Links.Row({main, main});
            // Two companies send three and two attendees.
            const struct {
                const char* Company;
                int Count;
            } companies[] = {{"Vindkraft Service", 3}, {"Nordsø Offshore", 2}};
            for (const auto& company : companies) {
                QList<int> people;
                for (int i = 0; i < company.Count; ++i)
                    people << w.Person(person++, course.GWO);
                const int sub = w.Reservation(rtSingle, status, from, to, QString::fromUtf8(company.Company), people, QLatin1String(course.Product));
                const int line = w.Line(sub, resources[Kind::htrtMainReservation].second, resources[Kind::htrtMainReservation].first, from, to,
                                        company.Count, product, NoValue, false, 1);
                for (int guest = 1; guest <= company.Count; ++guest) {
                    // Of last week's attendees all but a company's last passed; every other one
                    // had an earlier certificate, valid until last month's end.
                    const bool passed = past && guest < company.Count;
                    const TDbValue previous = guest % 2 == 1 ? TDbValue(TDemoContext::At(c.Today.addDays(-c.Today.day()), 0)) : NoValue;
                    w.Attendees.Row({sub, guest, line, 1, 0, 0, passed, previous, guest != 2});
                    if (passed) {
                        const QDate expires = to.addYears(2);
                        w.Certificates.Row({++certificate, QStringLiteral("%1-%2").arg(QLatin1String(course.Code)).arg(certificate, 4, 10, QLatin1Char('0')),
                                            TDemoContext::At(expires, 0), templ});
                        w.Issued.Row({sub, guest, templ, certificate, TDemoContext::At(expires, 0)});
                    }
                }
                w.Links.Row({main, sub});
            }
        }
        if (!course.GWO)
            opito = product;
    }

    // In three weeks: the OPITO course of a centre abroad, with its notes, an evening session
    // on its second day and that evening's trainer on a meeting link of his own.
    const QDate from = c.Today.addDays(21), to = from.addDays(2), evening = from.addDays(1);
    const QString evenFrom = QStringLiteral("17:00"), evenTo = QStringLiteral("19:00");
    const QList<int> trainer{w.Person(person++, false)};
    const int main = w.Reservation(rtMeeting, rsConfirmed, from, to, QStringLiteral("Offshore Akademi"), trainer, QStringLiteral("BOSIET"),
                                   (c.Home + 1) % int(c.Countries.size()));
    const int places = 12;
    w.Line(main, resources[Kind::htrtMainReservation].second, resources[Kind::htrtMainReservation].first, from, to, 0, opito, places,
           false, 1);
    w.Line(main, resources[Kind::htrtHall].second, resources[Kind::htrtHall].first, from, to, places, opito, NoValue, true, 2);
    w.Line(main, resources[Kind::htrtHall].second, resources[Kind::htrtHall].first, evening, evening, places, opito, NoValue, false, 3,
           evenFrom, evenTo);
    const int teaching = w.Line(main, resources[Kind::htrtInstructor].second, resources[Kind::htrtInstructor].first, evening, evening, 1,
                                NoValue, NoValue, false, 4, evenFrom, evenTo);
    w.Attendees.Row({main, 1, teaching, 1, 0, 0, false, NoValue, false});
    w.Links.Row({main, main});
    w.Note(main, 1, QStringLiteral("Survival suits from the store"));
    w.Note(main, 2, QStringLiteral("Pool booked in the afternoons"));
    QList<int> people;
    for (int i = 0; i < 2; ++i)
        people << w.Person(person++, false);
    const int sub = w.Reservation(rtSingle, rsConfirmed, from, to, QStringLiteral("Havvind Drift"), people, QStringLiteral("BOSIET"));
    const int line = w.Line(sub, resources[Kind::htrtMainReservation].second, resources[Kind::htrtMainReservation].first, from, to,
                            int(people.size()), opito, NoValue, false, 1);
    for (int guest = 1; guest <= people.size(); ++guest)
        w.Attendees.Row({sub, guest, line, 1, 0, 0, false, NoValue, true});
    w.Note(sub, 1, QStringLiteral("Invoice to the head office"));
    w.Links.Row({main, sub});
}

}   // namespace demo
