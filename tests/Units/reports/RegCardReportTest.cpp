// The registration cards on a demo chain of three small hotels, opened through the reports
// main window's action on the offscreen platform: the statuses the from date sets, the
// reference and guest fields, one card per arriving guest row against a plain select with
// blank cards after them, the stored templates by hotel, a reference outside the period,
// the hall cards and the window's own design saved as a template. The PDF is read back by
// pdftotext and the spreadsheet by openpyxl.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RegCardFormUnit_W10.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>

#include <algorithm>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

using TKey = QPair<int, int>;   // reference and guest number

class TRegCardReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12, 12};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        ReservationQueryRoutines::Register();
        TReportActionTest::SetUp();
        QObject::connect(&FAnswer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Shown << box->text();
                box->accept();
            }
        });
        FAnswer.start(0);
    }

    void TearDown() override
    {
        FAnswer.stop();
        TReportActionTest::TearDown();
    }

    TRegCardForm* Open()
    {
        TRegCardForm* form = OpenThroughAction<TRegCardForm>("ARegCardReport");
        EXPECT_NE(form, nullptr);
        if (form) {
            form->edRoomsFrom->setText(S("0"));
            form->cbHallRegCard->setChecked(false);
        }
        return form;
    }

    static QDate Today() { return QDateFromDateTime(THotelSetupTX::SystemDateGet()); }

    static void SetPeriod(TRegCardForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    static void OnlyHotel(TRegCardForm& AForm, int AHotel)
    {
        for (int i = 0; i < AForm.rcblHotel->Count(); ++i)
            AForm.rcblHotel->SetChecked(i, AForm.rcblHotel->Objects(i) == AHotel);
    }

    // The guest rows of the room lines arriving on the day in the hotel, of the statuses
    // given, one card per guest: each named guest linked to a line, and the booking (guest
    // 0) on a line that names no guest arriving with it; once per line.
    QString ArrivingSQL(const QDate& ADay, int AHotel, const char* AStatuses, const char* AColumns) const
    {
        return S("SELECT %1 FROM Reservations r "
                 "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                 "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                 "JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                 "WHERE l.ArrivalDate = '%2' AND r.ReferenceNumber > 0 AND m.HotelNumber = %3 AND r.Status IN (%4) AND %5")
            .arg(S(AColumns), Ymd(ADay))
            .arg(AHotel)
            .arg(S(AStatuses), HeadOfNoNamedGuest(AStatuses));
    }

    // Not a booking row whose line names guests that arrive with it on the line's day.
    static QString HeadOfNoNamedGuest(const char* AStatuses)
    {
        return S("NOT (r.GuestNumber = 0 AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab n JOIN Reservations nr ON nr.ReferenceNumber = "
                 "n.ReferenceNumber AND nr.GuestNumber = n.GuestNumber WHERE n.LineNumber = x.LineNumber AND n.GuestNumber > 0 "
                 "AND nr.ArrivalDate = l.ArrivalDate AND nr.Status IN (%1)))")
            .arg(S(AStatuses));
    }

    QSet<TKey> KeysOf(const QString& ASQL) const
    {
        QSet<TKey> keys;
        for (const auto& row : Query(ASQL).Rows)
            keys << TKey(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        return keys;
    }

    // The guests' rows of the list (blank rows left out) and the number of blank rows.
    static QSet<TKey> Keys(TDataSet& ARows, int* ABlanks = nullptr)
    {
        QSet<TKey> keys;
        int blanks = 0;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            if (ARows.FieldByName(S("ReferenceNumber"))->IsNull())
                ++blanks;
            else
                keys << TKey(ARows.FieldByName(S("ReferenceNumber"))->AsInteger(), ARows.FieldByName(S("GuestNumber"))->AsInteger());
        }
        if (ABlanks)
            *ABlanks = blanks;
        return keys;
    }

    int FirstHotel() const { return QueryInt(S("SELECT MIN(HotelNumber) FROM ReservationMain WHERE HotelNumber > 0")); }
    int CardHotel() const
    {
        return QueryInt(S("SELECT MAX(HotelNumber) FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 10"));
    }

    QStringList Shown;
    QTimer FAnswer;
};

TEST_F(TRegCardReportTest, TheFromDateSetsTheStatusesAndTheWindowOffersItsCriteria)
{
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    const struct {
        int Day;
        bool Booked, Arrived;
    } cases[] = {
        {1, true, false},    // tomorrow: what is still to come
        {0, true, false},    // today: the "Default" button, the same
        {-1, false, true},   // yesterday: in house, gone, cancelled, no-show
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        form->SetFromDate(DateTimeFromQDate(today.addDays(c.Day)));
        for (QCheckBox* t : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ})
            EXPECT_EQ(t->isChecked(), c.Booked) << t->objectName().toStdString();
        for (QCheckBox* t : {form->cbInHouse, form->cbOutOfHouse, form->cbXCancelled, form->cbNoShow})
            EXPECT_EQ(t->isChecked(), c.Arrived) << t->objectName().toStdString();
    }
    EXPECT_EQ(form->windowTitle(), S("Namelist - Registration card"));
    EXPECT_TRUE(form->cbShowPrices->isChecked());
    // The demo stores a room card of every hotel and one of a hotel, and a hall card.
    EXPECT_TRUE(form->MultipleTemplates());
    EXPECT_FALSE(form->cbHallRegCard->isHidden());
    EXPECT_FALSE(form->cbWareLinkGroup->isHidden());
    EXPECT_GT(form->cbWareLinkGroup->count(), 1);
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes,
                                                           form->cbCalcWithVATFactor, form->rbtn_Sort_GrpAlpha, form->sbPagePerDay})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // "Hall" takes the guest field, the room size and the room names away.
    form->cbHallRegCard->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{form->maskedGuest, form->edRoomsFrom, form->cbShowRoomName})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->cbOnlyPlenum->isEnabled());
    EXPECT_TRUE(form->cbWareLinkGroup->isEnabled());
    form->cbHallRegCard->setChecked(false);
    EXPECT_TRUE(form->maskedGuest->isEnabled());
    EXPECT_FALSE(form->cbOnlyPlenum->isEnabled());
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("registration_card_window"));
    // The filter page alone: every filter in view.
    form->Criteria()->MenuButtonClick(TUsageType::utFilters);
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("registration_card_filters"));
}

TEST_F(TRegCardReportTest, TheReferenceAndGuestFieldsTakeCommaListsWhateverTheLocalesDecimalSeparator)
{
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->show();
    const QLocale before;
    for (const QLocale::Language language : {QLocale::English, QLocale::Danish}) {
        SCOPED_TRACE(int(language));
        QLocale::setDefault(QLocale(language));
        form->ReferenceNumber_Mask->clear();
        form->maskedGuest->clear();
        form->bbtnDefaultStatusClick();
        EXPECT_FALSE(form->cbShowAllFromRes->isEnabled());
        form->maskedGuest->setFocus();
        QTest::keyClicks(form->maskedGuest, S("2x"));
        EXPECT_EQ(form->maskedGuest->text(), S("2"));
        form->ReferenceNumber_Mask->setFocus();
        QTest::keyClicks(form->ReferenceNumber_Mask, S("12a"));
        EXPECT_EQ(form->ReferenceNumber_Mask->text(), S("12"));
        // A reference checks every status and offers the whole booking.
        for (QCheckBox* c : {form->cbConfirmed, form->cbInHouse, form->cbXCancelled, form->cbNoShow})
            EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_TRUE(form->cbShowAllFromRes->isEnabled());
        EXPECT_TRUE(form->maskedGuest->isEnabled());
        // Several references: the guest number would name no one.
        // The comma separates, whatever the locale's decimal separator; no other sign does.
        QTest::keyClicks(form->ReferenceNumber_Mask, S(".;"));
        EXPECT_EQ(form->ReferenceNumber_Mask->text(), S("12"));
        QTest::keyClicks(form->ReferenceNumber_Mask, S(",156"));
        QTest::keyClick(form->ReferenceNumber_Mask, Qt::Key_Backspace);
        EXPECT_EQ(form->ReferenceNumber_Mask->text(), S("12,15"));
        EXPECT_TRUE(form->maskedGuest->text().isEmpty());
        EXPECT_FALSE(form->maskedGuest->isEnabled());
        // Typing in the guest field leaves the focus there.
        form->ReferenceNumber_Mask->setText(S("12"));
        EXPECT_TRUE(form->maskedGuest->isEnabled());
        form->maskedGuest->setFocus();
        QTest::keyClicks(form->maskedGuest, S("1,3"));
        EXPECT_EQ(form->maskedGuest->text(), S("1,3"));
        EXPECT_TRUE(form->maskedGuest->hasFocus());
    }
    QLocale::setDefault(before);
    // Enter in either field runs the preview: with nothing to print it warns.
    SetPeriod(*form, Today().addDays(400), Today().addDays(400));
    for (QLineEdit* field : {form->ReferenceNumber_Mask, form->maskedGuest}) {
        SCOPED_TRACE(field->objectName().toStdString());
        Shown.clear();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Shown, QStringList{S("No Reservations arriving today!")});
    }
}

TEST_F(TRegCardReportTest, TheResetTakesTheHotelsSettingsAndTheChosenWareLinkGroupIsKept)
{
    SetSetting(TSetting::hsDefineGroupsInt, S("4"));
    SetSetting(TSetting::hsRoomDisabling, S("1"));
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->cbWareLinkGroup->count(), 2);
    form->ReferenceNumber_Mask->setText(S("12"));
    form->maskedGuest->setText(S("1"));
    form->edRoomsTo->setText(S("9"));
    form->cbShowPrices->setChecked(false);
    form->cbShowRoomName->setChecked(true);
    form->cbPrintBlanks->setChecked(true);
    form->spedNumberOfBlanks->setValue(5);
    form->cbOnlyPlenum->setChecked(true);
    form->cbWareLinkGroup->setCurrentIndex(2);
    const int group = form->cbWareLinkGroup->currentData().toInt();
    TPropSaveFile file;
    const QString key = S("ReportsRegistrationCard");
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadInteger(key, S("WareLinkGroup"), 0), group);

    form->SetFormComponents();
    EXPECT_TRUE(form->ReferenceNumber_Mask->text().isEmpty());
    EXPECT_TRUE(form->maskedGuest->text().isEmpty());
    EXPECT_EQ(form->edRoomsFrom->text(), S("4"));
    EXPECT_TRUE(form->edRoomsTo->text().isEmpty());
    EXPECT_TRUE(form->cbShowPrices->isChecked());
    EXPECT_FALSE(form->cbShowRoomName->isChecked());
    EXPECT_FALSE(form->cbPrintBlanks->isChecked());
    EXPECT_EQ(form->spedNumberOfBlanks->value(), 1);
    EXPECT_TRUE(form->cbHallRegCard->isChecked());   // the hotel books halls only
    EXPECT_FALSE(form->cbOnlyPlenum->isChecked());
    EXPECT_EQ(form->cbWareLinkGroup->currentIndex(), 0);

    // Reading picks the stored group again; a saving without a group stores none.
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(form->ChosenWareLinkGroup(), group);
    form->cbWareLinkGroup->setCurrentIndex(0);
    TPropSaveFile none;
    form->PropSaveMain1SaveProperties(none, key);
    EXPECT_FALSE(none.ValueExists(key, S("WareLinkGroup")));
}

TEST_F(TRegCardReportTest, TodaysArrivalsPrintOneCardPerGuestRowAndTheBlankCardsFollow)
{
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    const int hotel = FirstHotel();
    ASSERT_NE(hotel, CardHotel());   // so the card of every hotel prints
    SetPeriod(*form, today, today);
    OnlyHotel(*form, hotel);
    const QSet<TKey> expected = KeysOf(ArrivingSQL(today, hotel, "0, 1, 2, 3, 4", "DISTINCT r.ReferenceNumber, r.GuestNumber"));
    ASSERT_GE(expected.size(), 3) << "too few arrivals to fill a row of cards";
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
    int blanks = -1;
    EXPECT_EQ(Keys(*form->Reservations(), &blanks), expected);
    EXPECT_EQ(blanks, 0);
    EXPECT_EQ(form->TemplateHotelUsed(), 0);
    const int rows = form->Reservations()->RecordCount();
    const QString pdf = PdfText(*form, "registration_cards");
    EXPECT_EQ(pdf.count(S("Chain card")), rows) << pdf.toStdString();
    EXPECT_EQ(pdf.count(S("Underskrift/Signature:")), rows);
    // Each row's passport, name, address, country, room and dates, as the database holds them.
    const auto people = Query(S("SELECT DISTINCT r.PassPortNumber, a.LastName, a.Address1, co.Name, rm.Number, l.DepartureDate "
                                "FROM Reservations r "
                                "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                "JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                                "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                                "AND ax.AddressTypeNumber = 1 "
                                "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber "
                                "LEFT JOIN Countries co ON co.CountryNumber = a.CountryNumber "
                                "LEFT JOIN Rooms rm ON rm.RoomNumber = l.RoomNumber "
                                "WHERE l.ArrivalDate = '%1' AND r.ReferenceNumber > 0 AND m.HotelNumber = %2 AND r.Status IN (0, 1, 2, 3, 4) "
                                "AND %3")
                                  .arg(Ymd(today))
                                  .arg(hotel)
                                  .arg(HeadOfNoNamedGuest("0, 1, 2, 3, 4")));
    ASSERT_FALSE(people.Rows.isEmpty());
    // A guest row prints on a card for each room line it is booked on.
    QHash<QString, int> cards;
    for (const auto& row : Query(ArrivingSQL(today, hotel, "0, 1, 2, 3, 4", "r.PassPortNumber, COUNT(DISTINCT x.LineNumber)") +
                                 S(" GROUP BY r.PassPortNumber"))
                               .Rows)
        cards.insert(row.at(0).AsString(), int(row.at(1).AsInteger()));
    for (const auto& p : people.Rows) {
        const QString passport = p.at(0).AsString();
        ASSERT_FALSE(passport.isEmpty());   // the demo's arriving guests carry passports
        EXPECT_EQ(pdf.count(passport), cards.value(passport)) << passport.toStdString();
        for (int column = 1; column <= 3; ++column)
            if (!p.at(column).IsNull() && !p.at(column).AsString().trimmed().isEmpty())
                EXPECT_TRUE(pdf.contains(p.at(column).AsString().trimmed())) << p.at(column).AsString().toStdString();
        if (!p.at(4).IsNull())
            EXPECT_TRUE(pdf.contains(QRegularExpression(S("Room no\\.:\\s+%1\\b").arg(p.at(4).AsInteger()))));
        const QDate departure = QDate::fromString(p.at(5).AsString(), S("yyyyMMdd"));
        EXPECT_TRUE(pdf.contains(DateToStr(DateTimeFromQDate(departure))));
    }
    EXPECT_EQ(pdf.count(DateToStr(DateTimeFromQDate(today))), rows);
    // The rate prints where the row has one and stays blank at 0.
    int priced = 0;
    TMemQueryTable& list = *form->Reservations();
    for (list.First(); !list.Eof(); list.Next())
        priced += list.FieldByName(S("Price"))->AsFloat() != 0 ? 1 : 0;
    EXPECT_GT(priced, 0);
    EXPECT_LT(priced, rows);
    EXPECT_EQ(pdf.count(QRegularExpression(S("Rate:\\s+[0-9]"))), priced);

    // The spreadsheet: every passport read back.
    Opened.clear();
    form->rbExcelFormatNew->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = SheetText(Opened.first());
    for (const auto& p : people.Rows)
        EXPECT_TRUE(sheet.contains(p.at(0).AsString())) << p.at(0).AsString().toStdString();
    form->rbExcelFormatOld->setChecked(true);

    // Three blank cards after the guests'.
    form->cbPrintBlanks->setChecked(true);
    form->spedNumberOfBlanks->setValue(3);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(Keys(*form->Reservations(), &blanks), expected);
    EXPECT_EQ(blanks, 3);
    // In print order the guests come by name and the blank cards after them.
    QStringList order;
    TMemQueryTable& printed = *form->Reservations();
    for (printed.First(); !printed.Eof(); printed.Next())
        order << (printed.FieldByName(S("ReferenceNumber"))->IsNull() ? S("<blank>") : printed.FieldByName(S("FullName"))->AsString());
    ASSERT_EQ(order.size(), rows + 3);
    EXPECT_EQ(order.mid(rows), QStringList(3, S("<blank>"))) << order.join(S("|")).toStdString();
    const QStringList names = order.mid(0, rows);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }))
        << names.join(S("|")).toStdString();
    const QString withBlanks = PdfText(*form, "registration_cards_blank");
    EXPECT_EQ(withBlanks.count(S("Chain card")), rows + 3);
    for (const auto& p : people.Rows)
        EXPECT_EQ(withBlanks.count(p.at(0).AsString()), cards.value(p.at(0).AsString()));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("registration_card_preview"));
}

TEST_F(TRegCardReportTest, AGroupsNamedGuestsGetACardEachAndTheirBookingRowNonePastTodayAndAhead)
{
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = Today();
    // The arrival day of the first hotel's group that names five guests on one room line.
    const int hotel = FirstHotel();
    const QString fiveArrive = Query(S("SELECT MIN(l.ArrivalDate) FROM ReservationRoomline l JOIN ReservationRoomLineXTab x ON x.LineNumber = "
                                       "l.LineNumber JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber WHERE x.GuestNumber > 0 "
                                       "AND m.HotelNumber = %1 GROUP BY l.LineNumber HAVING COUNT(*) = 5").arg(hotel))
                                     .Value(0, 0)
                                     .AsString();
    ASSERT_FALSE(fiveArrive.isEmpty());
    const QDate five = QDate::fromString(fiveArrive, S("yyyyMMdd"));
    const struct {
        const char* Name;
        QDate Day;
        const char* Statuses;
    } days[] = {{"past", five < today ? five : today.addDays(-3), "5, 6, 7, 8"},
                {"today", today, "0, 1, 2, 3, 4"},
                {"ahead", five >= today ? five.addDays(five == today ? 1 : 0) : today.addDays(2), "0, 1, 2, 3, 4"}};
    int namedCards = 0;
    for (const auto& d : days) {
        SCOPED_TRACE(d.Name);
        SetPeriod(*form, d.Day, d.Day);
        OnlyHotel(*form, hotel);
        const QSet<TKey> expected = KeysOf(ArrivingSQL(d.Day, hotel, d.Statuses, "DISTINCT r.ReferenceNumber, r.GuestNumber"));
        if (expected.isEmpty())
            continue;
        Shown.clear();
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_EQ(Keys(*form->Reservations()), expected);
        // One card per named guest and per booking row of a line without names, per line.
        EXPECT_EQ(form->Reservations()->RecordCount(), QueryInt(ArrivingSQL(d.Day, hotel, d.Statuses, "COUNT(*)")));
        for (const TKey& k : expected)
            namedCards += k.second > 0;
    }
    EXPECT_GE(namedCards, 5);
}

TEST_F(TRegCardReportTest, NoGuestWarnsAndPrintsNothingAndNoTemplateSaysSo)
{
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate far = Today().addDays(400);
    SetPeriod(*form, far, far);
    form->cbPrintBlanks->setChecked(true);
    form->spedNumberOfBlanks->setValue(3);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Shown, QStringList{S("No Reservations arriving today!")});

    Execute(S("DELETE FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 10"));
    SetPeriod(*form, Today(), Today());
    Shown.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Shown, QStringList{S("Registration card template does not exists")});
}

TEST_F(TRegCardReportTest, TheCheckedHotelsTemplatePrintsElseTheOneOfEveryHotel)
{
    const int own = CardHotel();
    ASSERT_GT(own, 0);
    const QDate today = Today();
    QList<int> hotels;
    for (const auto& row : Query(S("SELECT HotelNumber FROM ReservationMain WHERE HotelNumber > 0 GROUP BY HotelNumber ORDER BY 1")).Rows)
        hotels << int(row.at(0).AsInteger());
    ASSERT_EQ(hotels.size(), 3);
    // A card of the first hotel beside the demo's own card of the second: the third hotel
    // has none of its own.
    const int first = hotels.first();
    ASSERT_NE(first, own);
    const QByteArray design = Query(S("SELECT Blob FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 10 AND HotelNumber = %1").arg(own))
                                  .Value(0, 0)
                                  .AsBlob()
                                  .replace(S("Hotel %1 card").arg(own).toUtf8(), S("Hotel %1 card").arg(first).toUtf8());
    Execute(S("INSERT INTO Templates (TemplateNumber, Name, TemplateGroup, TemplateType, HotelNumber, Active, Blob) "
              "VALUES (991, 'First hotel card', 1, 10, %1, 1, :Blob)")
                .arg(first),
            {{S("Blob"), TDbValue::Blob(design)}});
    const QSet<int> withCards{own, first};
    ASSERT_FALSE(withCards.contains(hotels.last()));
    for (const int hotel : hotels) {
        SCOPED_TRACE(hotel);
        TRegCardForm* form = Open();
        ASSERT_NE(form, nullptr);
        SetPeriod(*form, today, today.addDays(2));
        OnlyHotel(*form, hotel);
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        const bool ownCard = withCards.contains(hotel);
        EXPECT_EQ(form->TemplateHotelUsed(), ownCard ? hotel : 0);
        const QString heading = ownCard ? S("Hotel %1 card").arg(hotel) : S("Chain card");
        EXPECT_EQ(PdfText(*form, "registration_cards_hotel").count(heading), form->Reservations()->RecordCount());
    }
    // With several templates a click keeps only the clicked hotel.
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, true);
    const int clicked = form->rcblHotel->Count() - 1;
    form->rcblHotel->SetChecked(clicked, false);
    form->rcblHotel->item(clicked)->setCheckState(Qt::Checked);   // as a user's click
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        EXPECT_EQ(form->rcblHotel->Checked(i), i == clicked) << i;
}

TEST_F(TRegCardReportTest, AReferenceWithAllFromSelectedResPrintsThatBookingOutsideThePeriod)
{
    const QDate today = Today();
    const int hotel = FirstHotel();
    // A booking of the first hotel that arrives in more than a week.
    const int reference = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x JOIN ReservationRoomline l ON "
                                     "l.LineNumber = x.LineNumber JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber "
                                     "WHERE x.ReferenceNumber > 0 AND m.HotelNumber = %1 AND l.ArrivalDate > '%2'")
                                       .arg(hotel)
                                       .arg(Ymd(today.addDays(7))));
    ASSERT_GT(reference, 0);
    const QSet<TKey> expected = KeysOf(S("SELECT DISTINCT x.ReferenceNumber, x.GuestNumber FROM ReservationRoomLineXTab x "
                                         "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                         "WHERE x.ReferenceNumber = %1")
                                           .arg(reference));
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, today, today);
    OnlyHotel(*form, hotel);
    form->show();
    form->ReferenceNumber_Mask->setFocus();
    QTest::keyClicks(form->ReferenceNumber_Mask, QString::number(reference));
    // Without "All from selected res." the period still holds: nothing arrives today.
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Shown, QStringList{S("No Reservations arriving today!")});
    form->cbShowAllFromRes->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(Keys(*form->Reservations()), expected);
    EXPECT_TRUE(PdfText(*form, "registration_cards_reference").contains(S("Chain card")));
}

TEST_F(TRegCardReportTest, HallPrintsTheHallGuestsOfTheDayOnTheHallCard)
{
    const QDate today = Today();
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbHallRegCard->isHidden());
    SetPeriod(*form, today, today);
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, true);
    form->cbHallRegCard->setChecked(true);
    form->bbtnSelectAllStatusClick(true);
    form->cbXCancelled->setChecked(false);
    form->cbNoShow->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    TMemQueryTable& list = *form->Reservations();
    QSet<int> listed;
    for (list.First(); !list.Eof(); list.Next())
        listed << list.FieldByName(S("ReferenceNumber"))->AsInteger();
    // The bookings with a hall line on the day, as a plain select finds them: hall lines,
    // not restaurant tables, of bookings neither cancelled nor no-shows.
    const auto bookings = [this, today](const char* AMore) {
        QSet<int> references;
        for (const auto& row : Query(S("SELECT DISTINCT h.ReferenceNumber FROM ReservationConferenceLine h "
                                       "JOIN Reservations r ON r.ReferenceNumber = h.ReferenceNumber AND r.GuestNumber = 0 "
                                       "WHERE h.ArrivalDate <= '%1' AND h.DepartureDate >= '%1' AND r.Status NOT IN (7, 8) "
                                       "AND ISNULL(h.TableBooking, 0) = 0 %2")
                                         .arg(Ymd(today), S(AMore)))
                                   .Rows)
            references << int(row.at(0).AsInteger());
        return references;
    };
    const QSet<int> expected = bookings("");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(PdfText(*form, "registration_cards_hall").count(S("Hall card")), list.RecordCount());

    // A ware link group chosen: the list carries the day's earliest time of that group's
    // lines on each booking, as the arrangement lines hold it.
    const auto linked = Query(S("SELECT x.ReferenceNumber, w.WareLinkNumber, MIN(al.[Time]) FROM ArrangementLines al "
                                "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                "JOIN Ware w ON w.WareNumber = al.WareNumber "
                                "WHERE al.[Date] = '%1' AND ISNULL(w.WareLinkNumber, 0) > 0 "
                                "GROUP BY x.ReferenceNumber, w.WareLinkNumber")
                                  .arg(Ymd(today)));
    int reference = 0, group = 0;
    QString time;
    for (const auto& row : linked.Rows)
        if (expected.contains(int(row.at(0).AsInteger()))) {
            reference = int(row.at(0).AsInteger());
            group = int(row.at(1).AsInteger());
            time = row.at(2).AsString().trimmed();
            break;
        }
    ASSERT_GT(reference, 0) << "the demo's hall bookings of the day have lines of a ware link group";
    const int entry = form->cbWareLinkGroup->findData(group);
    ASSERT_GT(entry, 0);
    form->cbWareLinkGroup->setCurrentIndex(entry);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    ASSERT_NE(form->WareLinkGroups(), nullptr);
    EXPECT_EQ(form->WareLinkGroups()->Count(), 1);
    EXPECT_EQ(form->WareLinkGroups()->Strings(0), QString::number(group));
    TMemQueryTable& timed = *form->Reservations();
    ASSERT_TRUE(timed.Locate(S("ReferenceNumber"), reference, {}));
    EXPECT_EQ(timed.FieldByName(S("WareLinkGroupTime"))->AsString().trimmed(), time);
    // The first entry sends no group.
    form->cbWareLinkGroup->setCurrentIndex(0);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(form->WareLinkGroups()->Count(), 0);

    // "Only plenum": the plenum lines alone, or the warning where the day has none.
    form->cbOnlyPlenum->setChecked(true);
    const QSet<int> plenum = bookings("AND h.Plenum = 1");
    Shown.clear();
    if (plenum.isEmpty()) {
        EXPECT_EQ(form->PrepareNew(), nullptr);
        EXPECT_EQ(Shown, QStringList{S("No Reservations arriving today!")});
    } else {
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        QSet<int> onlyPlenum;
        TMemQueryTable& rows = *form->Reservations();
        for (rows.First(); !rows.Eof(); rows.Next())
            onlyPlenum << rows.FieldByName(S("ReferenceNumber"))->AsInteger();
        EXPECT_EQ(onlyPlenum, plenum);
    }
}

TEST_F(TRegCardReportTest, TheWindowsOwnDesignStoredAsATemplatePrintsThreeCardsAcross)
{
    TRegCardForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QByteArray design = ppSaveLayout(*form->DefaultLayout());
    Execute(S("DELETE FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 10"));
    Execute(S("INSERT INTO Templates (TemplateNumber, Name, TemplateGroup, TemplateType, HotelNumber, Active, Blob) "
              "VALUES (990, 'Own design', 1, 10, 0, 1, :Blob)"),
            {{S("Blob"), TDbValue::Blob(design)}});
    TRegCardForm* again = Open();
    ASSERT_NE(again, nullptr);
    const QDate today = Today();
    SetPeriod(*again, today, today);
    OnlyHotel(*again, FirstHotel());
    TppReport* report = again->PrepareNew();
    ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(report->Columns(), 3);
    const QString pdf = PdfText(*again, "registration_cards_own");
    const int rows = again->Reservations()->RecordCount();
    EXPECT_EQ(pdf.count(S("Registreringskort/Registration card")), rows);
    EXPECT_EQ(pdf.count(S("Pas nr./Passport no.:")), rows);
    // Three across: the first line of titles holds three when there are three guests.
    const QString firstTitles = pdf.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(firstTitles.count(S("Registration card")), std::min(rows, 3)) << pdf.toStdString();
}

}   // namespace
