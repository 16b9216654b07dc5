#pragma once
// The hall occupancy window's test fixture on the small demo hotel: the window opened through
// its catalogue action, the cases' own hall type, halls and hall lines written as rows, and
// the plain select of the hall lines that a run's tables must match.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/OccupancyHall_W10.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <cmath>
#include <map>


inline QString S(const char* s) { return QString::fromUtf8(s); }

// The cases' own hall type (a hall resource) and halls, shown from 901 on.
constexpr int CaseHallType = 900;
constexpr int FirstCaseHall = 9001;
constexpr int FirstCaseShown = 901;
constexpr int CaseReference = 9100001;
constexpr int CaseLine = 9200001;
const QString CaseHallTypeCode = S("OCCT");

class OccupancyHallReportTest : public TReportActionTest {
protected:
    void SetUp() override
    {
        TReportActionTest::SetUp();
        // A text file asked for is cancelled unless a test chooses a file.
        TOccupancyHallForm::SetSaveDialog([](QWidget*, const QString&, const QString&) { return QString(); });
        TOccupancyHallForm::SetFileOpener([this](const QString& AFile) { Opened << AFile; });
    }
    void TearDown() override
    {
        TOccupancyHallForm::SetSaveDialog({});
        TOccupancyHallForm::SetFileOpener({});
        TReportActionTest::TearDown();
    }

    // The window, the demo's meeting halls (of no kind) beside the halls, every course
    // reservation counted.
    TOccupancyHallForm* Open()
    {
        TOccupancyHallForm* form = OpenThroughAction<TOccupancyHallForm>("aOccupancyHall");
        if (form && !form->cxcbHallRessourceType->isHidden())
            RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("0,1"));
        if (form)
            form->cbCourseMainReservation->setCheckState(Qt::PartiallyChecked);
        return form;
    }

    static TDateTime Day(const QDate& ADate) { return DateTimeFromQDate(ADate); }
    static QDate Today() { return QDateFromDateTime(THotelSetupTX::SystemDateGet()); }
    static QString Date8(const QDate& ADate) { return ADate.toString(S("yyyyMMdd")); }

    // Runs the window over the period; false (the message kept) when it found nothing. A
    // run that found rows gives the report.
    bool Run(TOccupancyHallForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetToDate(Day(ATo));
        AForm.SetFromDate(Day(AFrom));
        TppReport* report = AForm.PrepareNew();
        const bool found = AForm.DayTable() && AForm.List()->AnyData();
        EXPECT_EQ(report != nullptr, found && !AForm.DayTable()->IsEmpty());
        return found;
    }

    void SetSetting(TSetting ASetting, const QString& AValue) const
    {
        const QString key = SettingRecord(ASetting).SearchKey;
        Execute(S("DELETE FROM HotelSetup WHERE SearchKey = :K"), {{S("K"), key}});
        Execute(S("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"), {{S("K"), key}, {S("V"), AValue}});
        THotelSetupTX::CacheClear(true);
    }

    // AHalls halls of the cases' type in hotel 1, keys from FirstCaseHall.
    void AddCaseHalls(int AHalls) const
    {
        Insert(S("ConferenceRoomTypes"), {{S("ConferenceRoomTypeNumber"), CaseHallType}, {S("HotelNumber"), 1}, {S("Type"), CaseHallTypeCode},
                                          {S("Text"), S("Occupancy cases")}, {S("SortNumber"), 90}, {S("MaxPax"), 20}, {S("ResourceType"), 1}});
        for (int i = 0; i < AHalls; ++i)
            Insert(S("ConferenceRooms"), {{S("ConferenceRoomNumber"), FirstCaseHall + i}, {S("Number"), FirstCaseShown + i},
                                          {S("Name"), S("Case hall %1").arg(i + 1)}, {S("HotelNumber"), 1},
                                          {S("ConferenceRoomTypeNumber"), CaseHallType}, {S("Pax"), 20}, {S("Istable"), 0}});
    }

    struct TCaseLine {
        int Hall = 0;   // index from FirstCaseHall
        QDate From, To;
        QString Start, End;
        int Rooms = 1;
        int Segment = 0;
        int PointOfSale = 0;
        int Status = 0;
    };

    // A reservation of hotel 1 with one hall line; its reference.
    int AddCaseLine(const TCaseLine& ALine)
    {
        const int reference = CaseReference + FCases;
        const int line = CaseLine + FCases++;
        Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), reference}, {S("HOTELNUMBER"), 1}, {S("FkCustomerHotel"), 1},
                                      {S("ReservationType"), 4}});
        Insert(S("Reservations"), {{S("ReferenceNumber"), reference}, {S("GuestNumber"), 0}, {S("Status"), ALine.Status},
                                   {S("ArrivalDate"), Date8(ALine.From)}, {S("ArrivalTime"), S("09:00")},
                                   {S("DepartureDate"), Date8(ALine.To)}, {S("DepartureTime"), S("17:00")},
                                   {S("MarketSegment"), ALine.Segment}, {S("PointOfSale"), ALine.PointOfSale}});
        Insert(S("ReservationConferenceLine"),
               {{S("ReservationConfLineNumber"), line}, {S("ReferenceNumber"), reference}, {S("GuestNo"), 0},
                {S("ConferenceRoomNumber"), FirstCaseHall + ALine.Hall}, {S("BookedConferenceRoomTypeNumber"), CaseHallType},
                {S("ArrivalDate"), Date8(ALine.From)}, {S("ArrivalTime"), ALine.Start}, {S("DepartureDate"), Date8(ALine.To)},
                {S("DepartureTime"), ALine.End}, {S("NumberOfRooms"), ALine.Rooms}, {S("TableBooking"), 0}, {S("ScreenLine"), 1}});
        return reference;
    }

    // The window on the cases' halls alone.
    TOccupancyHallForm* OpenForCases()
    {
        TOccupancyHallForm* form = Open();
        if (form)
            form->editHallType->setText(CaseHallTypeCode);
        return form;
    }

    static QString HallField(const char* APrefix, int AHall) { return S(APrefix) + QString::number(FirstCaseHall + AHall); }

    // A field of the day table's row of the day and count type (and point of sale); null
    // when the row or the field is missing.
    static Variant DayCell(TOccupancyHallForm& AForm, const QDate& ADay, const QString& AField, const QString& ACountType = S("External"))
    {
        TClientDataSet& t = *AForm.DayTable();
        if (!t.Locate(S("DateStamp;CountType"), {Variant(Date8(ADay)), Variant(ACountType)}) || !t.FindField(AField))
            return Variant();
        return t.FieldByName(AField)->AsVariant();
    }
    static double DayValue(TOccupancyHallForm& AForm, const QDate& ADay, const QString& AField, const QString& ACountType = S("External"))
    {
        const Variant v = DayCell(AForm, ADay, AField, ACountType);
        return v.IsNull() || v.IsEmpty() ? 0 : v.AsDouble();
    }
    static double PeriodValue(TOccupancyHallForm& AForm, int APeriod, const QString& AField)
    {
        TClientDataSet& t = *AForm.PeriodTable();
        if (!t.Locate(S("PeriodType"), Variant(APeriod)))
            return 0;
        const TField* f = t.FindField(AField);
        return f && !f->IsNull() ? f->AsFloat() : 0;
    }
    // The hall columns of the last run: the keys of the "NumberOfHours<key>" fields.
    static QStringList HallColumns(TOccupancyHallForm& AForm)
    {
        QStringList keys;
        static const QRegularExpression column(S("^NumberOfHours(\\d+)$"));
        for (int i = 0; i < AForm.DayTable()->FieldCount(); ++i) {
            const QRegularExpressionMatch m = column.match(AForm.DayTable()->Fields(i)->FieldName());
            if (m.hasMatch())
                keys << m.captured(1);
        }
        return keys;
    }

    // The minutes of a line on a day, as a plain count: from its start on its first day
    // (else midnight) to its end on its last (else midnight); none without both times.
    static int LineMinutes(const QDate& AArrival, const QString& AStart, const QDate& ADeparture, const QString& AEnd, const QDate& ADay)
    {
        if (AStart.trimmed().isEmpty() || AEnd.trimmed().isEmpty())
            return 0;
        const auto minutes = [](const QString& ATime) { return QTime::fromString(ATime.trimmed().left(5), S("hh:mm")).msecsSinceStartOfDay() / 60000; };
        const int from = ADay == AArrival ? minutes(AStart) : 0;
        const int to = ADay == ADeparture ? minutes(AEnd) : 24 * 60;
        return std::abs(to - from);
    }
    // Its started hours: a started hour whole.
    static int StartedHours(int AMinutes) { return AMinutes / 60 + (AMinutes % 60 > 0 ? 1 : 0); }

    struct TExpected {
        std::map<std::pair<QString, QDate>, int> Hours, Rooms, Minutes;
        int Lines = 0;
    };

    // The hall lines of hotel 1 that the window counts with its default criteria (statuses
    // 0 to 6, the resource types 0 and 1, no table bookings, of a booked type with a code,
    // no scheme templates), per hall key and day of the period.
    TExpected Expected(const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(S("SELECT l.ConferenceRoomNumber, l.ArrivalDate, l.ArrivalTime, l.DepartureDate, l.DepartureTime, "
                                        "COALESCE(l.NumberOfRooms, 0) "
                                        "FROM ReservationConferenceLine l "
                                        "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "WHERE COALESCE(l.TableBooking, 0) = 0 AND m.HOTELNUMBER = 1 AND COALESCE(t.Type, '') <> '' "
                                        "AND (COALESCE(l.SchemePattern, 0) = 0 OR l.LinkLineNumber IS NOT NULL) AND l.ReferenceNumber > 0 "
                                        "AND m.ReservationType BETWEEN 0 AND 7 AND r.Status BETWEEN 0 AND 6 AND t.ResourceType IN (0, 1) "
                                        "AND l.ArrivalDate <= :T AND l.DepartureDate >= :F AND l.ConferenceRoomNumber IS NOT NULL"),
                                      {{S("F"), Date8(AFrom)}, {S("T"), Date8(ATo)}});
        TExpected e;
        for (const auto& row : rs.Rows) {
            const QString hall = row.at(0).AsString();
            const QDate arrival = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(3).AsString().left(8), S("yyyyMMdd"));
            ++e.Lines;
            for (QDate d = std::max(arrival, AFrom); d <= std::min(departure, ATo); d = d.addDays(1)) {
                const int minutes = LineMinutes(arrival, row.at(2).AsString(), departure, row.at(4).AsString(), d);
                e.Hours[{hall, d}] += StartedHours(minutes);
                e.Minutes[{hall, d}] += minutes;
                e.Rooms[{hall, d}] += int(row.at(5).AsInteger());
            }
        }
        return e;
    }

    int FCases = 0;
};
