// The arrivals' address labels on the demo chain of two small hotels, opened through the
// reports main window's action on the offscreen platform: the statuses the from date sets,
// one label per arriving guest against a plain select in each built-in size with the label
// positions measured on the PDF, the address lines, the reference texts, the stored label
// templates of the demo and the typed reference number.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/output/TemplateFX.h"
#include "Units/reports/LabelsForArrivalsForm.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

using TKey = QPair<int, int>;   // reference and guest number

constexpr double PointsPerMillimetre = 72.0 / 25.4;

// One word of a PDF page with its left and top edges in millimetres.
struct TWord {
    int Page;
    double Left, Top;
    QString Text;
};

class TLabelsForArrivalsTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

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

    TLabelsForArrivalsForm* Open()
    {
        TLabelsForArrivalsForm* form = OpenThroughAction<TLabelsForArrivalsForm>("aLabels");
        EXPECT_NE(form, nullptr);
        if (form) {
            form->meRoomsFrom->setText(S("0"));
            for (int i = 0; i < form->rcblHotel->Count(); ++i)
                form->rcblHotel->SetChecked(i, true);
        }
        return form;
    }

    static QDate Today() { return TDemoFixture::DefaultToday(); }

    static void SetPeriod(TLabelsForArrivalsForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    static void OnlyHotel(TLabelsForArrivalsForm& AForm, int AHotel)
    {
        for (int i = 0; i < AForm.rcblHotel->Count(); ++i)
            AForm.rcblHotel->SetChecked(i, AForm.rcblHotel->Objects(i) == AHotel);
    }

    QSet<TKey> KeysOf(const QString& ASQL) const
    {
        QSet<TKey> keys;
        for (const auto& row : Query(ASQL).Rows)
            keys << TKey(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        return keys;
    }

    // The rows of the room lines arriving on the day, of the statuses given: the booking
    // (guest 0) and each named guest linked to a line, once per line.
    QString ArrivingSQL(const QDate& ADay, const char* AColumns) const
    {
        return S("SELECT %1 FROM Reservations r "
                 "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                 "JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                 "WHERE l.ArrivalDate = '%2' AND l.DepartureDate > l.ArrivalDate AND r.ReferenceNumber > 0 "
                 "AND r.Status IN (0, 1, 2, 3, 4, 5, 6)")
            .arg(S(AColumns), Ymd(ADay));
    }
    QSet<TKey> Arriving(const QDate& ADay) const { return KeysOf(ArrivingSQL(ADay, "DISTINCT r.ReferenceNumber, r.GuestNumber")); }
    int ArrivingRows(const QDate& ADay) const { return QueryInt(ArrivingSQL(ADay, "COUNT(*)")); }

    static QSet<TKey> Keys(TDataSet& ARows)
    {
        QSet<TKey> keys;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            keys << TKey(ARows.FieldByName(S("ReferenceNumber"))->AsInteger(), ARows.FieldByName(S("GuestNumber"))->AsInteger());
        return keys;
    }

    // The words of a PDF with their places, read by pdftotext -bbox.
    std::vector<TWord> PdfWords(TqxhReportMDIForm_W10& AForm, const char* AName)
    {
        PdfFile = Folder.filePath(QString::fromLatin1(AName) + QStringLiteral(".pdf"));
        QFile::remove(PdfFile);
        AForm.Save2File();
        EXPECT_TRUE(QFileInfo::exists(PdfFile));
        const QString html = externalreaders::RunReader(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), PdfFile, QStringLiteral("-")});
        std::vector<TWord> words;
        QXmlStreamReader xml(html);
        int page = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"page") {
                ++page;
            } else if (xml.name() == u"word") {
                const auto a = xml.attributes();
                TWord w{page, a.value(QStringLiteral("xMin")).toDouble() / PointsPerMillimetre, a.value(QStringLiteral("yMin")).toDouble() / PointsPerMillimetre, {}};
                w.Text = xml.readElementText();
                words.push_back(w);
            }
        }
        return words;
    }

    QStringList Shown;
    QTimer FAnswer;
};

TEST_F(TLabelsForArrivalsTest, TheFromDateSetsTheStatusesOfTheFutureTheDayOrThePast)
{
    TLabelsForArrivalsForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const struct {
        int Day;
        bool Confirmed, Tentative, InHouse, OutOfHouse, Cancelled;
    } cases[] = {
        {1, true, true, false, false, false},   // tomorrow: what is still to come
        {0, true, true, true, true, false},     // today: the defaults
        {-1, false, false, true, true, true},   // yesterday: what came or did not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        form->SetFromDate(DateTimeFromQDate(today.addDays(c.Day)));
        EXPECT_EQ(form->cbConfirmed->isChecked(), c.Confirmed);
        EXPECT_EQ(form->cbProvisional->isChecked(), c.Confirmed);
        EXPECT_EQ(form->cbGuaranteed->isChecked(), c.Confirmed);
        EXPECT_EQ(form->cbWaitingList->isChecked(), c.Tentative);
        EXPECT_EQ(form->cbTentativ->isChecked(), c.Tentative);
        EXPECT_EQ(form->cbInHouse->isChecked(), c.InHouse);
        EXPECT_EQ(form->cbOutOfHouse->isChecked(), c.OutOfHouse);
        EXPECT_EQ(form->cbXCancelled->isChecked(), c.Cancelled);
        EXPECT_EQ(form->cbNoShow->isChecked(), c.Cancelled);
    }
    EXPECT_EQ(form->windowTitle(), S("Namelist - Labels"));
    EXPECT_TRUE(form->rb42->isChecked());
    EXPECT_TRUE(form->cbShowAddress->isChecked());
    EXPECT_FALSE(form->rbCustom->isHidden());   // the demo stores label templates
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes,
                                                           form->cbCalcWithVATFactor, form->rbtn_Sort_GrpAlpha})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("labels_for_arrivals_window"));
}

TEST_F(TLabelsForArrivalsTest, EachBuiltInSizePrintsOneLabelPerArrivingGuestInItsColumnsAndRows)
{
    TLabelsForArrivalsForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    SetPeriod(*form, today, today);
    const QSet<TKey> expected = Arriving(today);
    const int labelRows = ArrivingRows(today);
    ASSERT_GE(labelRows, 4) << "too few arrivals to fill a row of labels";
    const QString day = DateToStr(DateTimeFromQDate(today));
    const struct {
        QRadioButton* Size;
        int Geometry;
        double ArrivalLeft;   // the arrival's place on the label, from its inner left edge
        int ArrivalLine;
    } sizes[] = {{form->rb635, 0, 28, 3}, {form->rb42, 1, 0, 0}, {form->rb3780, 2, 0, 0}};
    bool previewed = false;
    for (const auto& z : sizes) {
        const TLabelsForArrivalsForm::TLabelGeometry& g = TLabelsForArrivalsForm::Geometries[z.Geometry];
        SCOPED_TRACE(g.Layout);
        z.Size->setChecked(true);
        TppReport* report = form->PrepareNew();
        ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_EQ(report->Name(), S(g.Layout));
        EXPECT_EQ(report->Columns(), g.Columns);
        EXPECT_EQ(Keys(*form->Reservations()), expected);
        EXPECT_EQ(form->Reservations()->RecordCount(), labelRows);
        // Each label's arrival date where the geometry puts it: in one of the columns, on a
        // label row, as many as there are guests.
        int labels = 0;
        QSet<int> columns;
        for (const TWord& w : PdfWords(*form, g.Layout)) {
            if (w.Text != day)
                continue;
            ++labels;
            int column = -1;
            for (int c = 0; c < g.Columns; ++c)
                if (std::abs(w.Left - (g.MarginLeft + g.ColumnLeft[c] + z.ArrivalLeft)) < 1.0)
                    column = c;
            EXPECT_GE(column, 0) << w.Left;
            columns << column;
            const double row = (w.Top - g.MarginTop - 3 - z.ArrivalLine * 4.5) / g.Height;
            EXPECT_NEAR(row, std::round(row), 1.5 / g.Height) << w.Top;
        }
        EXPECT_EQ(labels, labelRows);
        EXPECT_EQ(columns.size(), std::min<int>(g.Columns, labelRows));
        if (!previewed) {
            previewed = true;
            form->Preview();
            QTest::qWait(50);
            SaveScreenshot(MainPicture(), S("labels_for_arrivals_preview"));
        }
    }
}

TEST_F(TLabelsForArrivalsTest, TheReferenceNamesTheGuestAfterTheFirstAndAddressOffLeavesTheAddressLinesEmpty)
{
    TLabelsForArrivalsForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    SetPeriod(*form, today, today.addDays(6));
    form->rb42->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    TMemQueryTable& rows = *form->Reservations();
    // The guests' own addresses, as a plain select finds them.
    std::map<TKey, QString> addresses;
    for (const auto& row : Query(S("SELECT x.ReferenceNumber, x.GuestNumber, a.Address1, a.ZipCode FROM ReservationAddressXTab x "
                                   "JOIN ReservationAddress a ON a.AddressNumber = x.AddressNumber ORDER BY x.AddressNumber DESC"))
                               .Rows)
        addresses[TKey(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()))] = row.at(2).AsString();
    int firstGuests = 0, laterGuests = 0, withAddress = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int reference = rows.FieldByName(S("ReferenceNumber"))->AsInteger();
        const int guest = rows.FieldByName(S("GuestNumber"))->AsInteger();
        const QString text = form->ReferenceText();
        if (guest > 1) {
            ++laterGuests;
            EXPECT_EQ(text, S("%1/%2").arg(reference).arg(guest));
        } else {
            ++firstGuests;
            EXPECT_EQ(text, QString::number(reference));
        }
        const auto found = addresses.find(TKey(reference, guest));
        if (found != addresses.end() && !found->second.isEmpty()) {
            ++withAddress;
            EXPECT_FALSE(form->Address1Text().isEmpty());
        }
    }
    EXPECT_GT(firstGuests, 0);
    EXPECT_GT(laterGuests, 0);
    const QString on = PdfText(*form, "labels_address");
    form->cbShowAddress->setChecked(false);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const QString off = PdfText(*form, "labels_no_address");
    int printed = 0;
    TMemQueryTable& again = *form->Reservations();   // each run reads a new list
    for (again.First(); !again.Eof(); again.Next()) {
        EXPECT_TRUE(form->Address1Text().isEmpty());
        EXPECT_TRUE(form->ZipCodeText().isEmpty());
        const auto found = addresses.find(TKey(again.FieldByName(S("ReferenceNumber"))->AsInteger(), again.FieldByName(S("GuestNumber"))->AsInteger()));
        if (found != addresses.end() && !found->second.trimmed().isEmpty()) {
            printed += on.contains(found->second.trimmed()) ? 1 : 0;
            EXPECT_FALSE(off.contains(found->second.trimmed())) << found->second.toStdString();
        }
    }
    EXPECT_EQ(printed, withAddress);
    EXPECT_TRUE(off.contains(QRegularExpression(S("\\b\\d+/2\\b"))));
}

TEST_F(TLabelsForArrivalsTest, CustomTakesTheCheckedHotelsTemplateElseTheChainsAndOneTemplateServesEveryHotel)
{
    const int ownHotel = QueryInt(S("SELECT MAX(HotelNumber) FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 13"));
    ASSERT_GT(ownHotel, 0);
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const struct {
        bool DropOwnTemplate;
        bool OwnHotel;
        bool OwnTemplate;
        const char* Heading;
    } cases[] = {
        {false, true, true, "Hotel %1 label"},
        {false, false, false, "Chain label"},
        {true, true, false, "Chain label"},
        {true, false, false, "Chain label"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.OwnHotel);
        SCOPED_TRACE(c.DropOwnTemplate);
        if (c.DropOwnTemplate)
            Execute(S("DELETE FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 13 AND HotelNumber > 0"));
        TLabelsForArrivalsForm* form = Open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->MultipleTemplates(), !c.DropOwnTemplate);
        ASSERT_FALSE(form->rbCustom->isHidden());
        form->rbCustom->setChecked(true);
        SetPeriod(*form, today, today.addDays(2));
        int hotel = ownHotel;
        for (int i = 0; i < form->rcblHotel->Count() && !c.OwnHotel; ++i)
            if (form->rcblHotel->Objects(i) != ownHotel)
                hotel = form->rcblHotel->Objects(i);
        ASSERT_NE(hotel == ownHotel, !c.OwnHotel);
        OnlyHotel(*form, hotel);
        TppReport* report = form->PrepareNew();
        ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_EQ(form->TemplateHotelUsed(), c.OwnTemplate ? ownHotel : 0);
        const int guests = form->Reservations()->RecordCount();
        ASSERT_GT(guests, 0);
        const QString heading = c.OwnTemplate ? S(c.Heading).arg(ownHotel) : S(c.Heading);
        const QString pdf = PdfText(*form, "labels_custom");
        EXPECT_EQ(pdf.count(heading), guests) << pdf.toStdString();
        // The stored layout's handlers print the guests' references.
        TMemQueryTable& rows = *form->Reservations();
        for (rows.First(); !rows.Eof(); rows.Next())
            EXPECT_TRUE(pdf.contains(QString::number(rows.FieldByName(S("ReferenceNumber"))->AsInteger())));
    }
    // Without label templates "Custom" is not offered.
    Execute(S("DELETE FROM Templates WHERE TemplateGroup = 1 AND TemplateType = 13"));
    TLabelsForArrivalsForm* bare = Open();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->rbCustom->isHidden());
}

TEST_F(TLabelsForArrivalsTest, ATypedReferenceNumberFindsItsReservationWhateverItsDatesAndStatus)
{
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    // A booking that arrives in more than a week, cancelled.
    const int reference = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x JOIN ReservationRoomline l ON "
                                     "l.LineNumber = x.LineNumber WHERE x.ReferenceNumber > 0 AND l.ArrivalDate > '%1' AND l.DepartureDate > l.ArrivalDate")
                                       .arg(Ymd(today.addDays(7))));
    ASSERT_GT(reference, 0);
    Execute(S("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = %1").arg(reference));
    const QSet<TKey> expected = KeysOf(S("SELECT DISTINCT x.ReferenceNumber, x.GuestNumber FROM ReservationRoomLineXTab x "
                                         "WHERE x.ReferenceNumber = %1")
                                           .arg(reference));
    TLabelsForArrivalsForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, today, today);
    form->show();
    form->ReferenceNumber_Mask->setFocus();
    QTest::keyClicks(form->ReferenceNumber_Mask, S("%1x,").arg(reference));
    EXPECT_EQ(form->ReferenceNumber_Mask->text(), S("%1,").arg(reference));   // digits and commas only
    for (QCheckBox* c : {form->cbConfirmed, form->cbXCancelled, form->cbNoShow, form->cbInHouse})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(Keys(*form->Reservations()), expected);
    // Without it, the day without arrivals of those statuses says so.
    form->ReferenceNumber_Mask->clear();
    SetPeriod(*form, today.addDays(400), today.addDays(400));
    Shown.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Shown, QStringList{S("No Reservaions arriving to day !")});
}

}   // namespace
