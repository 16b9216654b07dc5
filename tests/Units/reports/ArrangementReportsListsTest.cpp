// The arrangement report window's printed lists over the small demo hotel, opened through
// their catalogue actions on the offscreen platform: ware/time, arrival time and
// reservation/firm/time previewed (screenshots), sent to PDF (read by pdftotext) and to a
// spreadsheet (read by openpyxl or xlrd), their pieces, lines, room counts and turnovers
// against plain selects; the staff names of the hall column, the deposits read once per
// reservation, the day-note box of a day without status row and a run without lines.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/Field.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ArrangementReportsListsTest : public TReportActionTest {
protected:
    TArrangementReports* Open(const char* AAction) { return OpenThroughAction<TArrangementReports>(AAction); }
    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }
    static void SetPeriod(TArrangementReports& AForm, TDateTime AFrom, TDateTime ATo)
    {
        AForm.SetToDate(ATo);
        AForm.SetFromDate(AFrom);
    }
    static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression(S("\\s+")), S(" ")); }

    // The cells of the spreadsheet the window's Excel output opened, one a line.
    QString SpreadsheetCells(TArrangementReports& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    void PreviewShot(TArrangementReports& AForm, const char* AName)
    {
        AForm.Preview();
        QTest::qWait(50);
        SaveScreenshot(MainPicture(), S(AName));
    }

    // An arrangement line of a reservation row as a plain select finds it: its working day
    // (a time before the day's start belongs to the day before) and its pieces on that row
    // (a guest row's even share of the line, the remainder to the lowest guest numbers).
    struct TLine {
        int Line = 0, Reference = 0, Guest = 0, Pieces = 0, Ware = 0;
        QString WareText, Time;
        QDate Day;
    };
    QList<TLine> Lines(TDateTime AFrom, TDateTime ATo, const QList<int>& AStatuses) const
    {
        const QString start = FormatDateTime(S("hh:nn"), THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
        const TDbResultSet rs = Query(S("SELECT al.ArrangementLineNumber, x.ReferenceNumber, x.GuestNumber, al.Pieces, al.WareNumber, "
                                        "al.WareText, al.[Date], al.[Time], r.Status, w.WareType "
                                        "FROM ArrangementLines al "
                                        "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                        "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                        "JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
                                        "JOIN Ware w ON w.WareNumber = al.WareNumber "
                                        "WHERE m.HOTELNUMBER = 1 AND x.ReferenceNumber > 0"));
        // The guest rows of each line and reservation, for the shares.
        std::map<std::pair<int, int>, QList<int>> guests;
        for (const auto& row : rs.Rows)
            if (row.at(2).AsInteger() > 0)
                guests[{int(row.at(0).AsInteger()), int(row.at(1).AsInteger())}] << int(row.at(2).AsInteger());
        const QDate from = QDateFromDateTime(AFrom), to = QDateFromDateTime(ATo);
        QList<TLine> lines;
        for (const auto& row : rs.Rows) {
            const QDate date = QDate::fromString(row.at(6).AsString().left(8), S("yyyyMMdd"));
            const QString time = row.at(7).AsString().left(5).rightJustified(5, QLatin1Char('0'));
            const QDate working = time < start ? date.addDays(-1) : date;
            if (working < from || working > to || !AStatuses.contains(int(row.at(8).AsInteger())) || row.at(9).AsInteger() != 0)
                continue;
            TLine l{int(row.at(0).AsInteger()), int(row.at(1).AsInteger()), int(row.at(2).AsInteger()), int(row.at(3).AsInteger()),
                    int(row.at(4).AsInteger()), row.at(5).AsString().trimmed(), time, working};
            if (l.Guest > 0) {
                QList<int> rows = guests[{l.Line, l.Reference}];
                std::sort(rows.begin(), rows.end());
                rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
                const int at = int(rows.indexOf(l.Guest));
                l.Pieces = l.Pieces / int(rows.size()) + (at < l.Pieces % int(rows.size()) ? 1 : 0);
            }
            lines << l;
        }
        return lines;
    }

    // Every department and lines without one: the plain select needs no department rule.
    static void AllDepartments(TArrangementReports& AForm)
    {
        AForm.btnDepartmentsAll->click();
        AForm.cbIncludeWithOutDepartment->setChecked(true);
    }
};

TEST_F(ArrangementReportsListsTest, WareTimePrintsEachDaysPiecesPerWareAsTheLinesSum)
{
    TArrangementReports* form = Open("aArrangementReportsWareTime");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Day(0), Day(2));
    AllDepartments(*form);
    form->cbIncludeWaregroups->setChecked(true);
    form->rbSortAlpha->setChecked(true);
    const QList<TLine> lines = Lines(form->GetFromDate(), form->GetToDate(), CheckedStatuses(*form));
    ASSERT_FALSE(lines.isEmpty());
    std::map<std::pair<QDate, QString>, int> expected;
    for (const TLine& l : lines)
        expected[{l.Day, l.WareText}] += l.Pieces;

    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report, form->Layout(S("ppWareGrpTimeReport")));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Arrangement report"));
    PreviewShot(*form, "arrangement_waretime_preview");
    const QString text = PdfText(*form, "arrangement_waretime");
    // The ware totals under each day's header: pieces, ware and "Total".
    std::map<std::pair<QDate, QString>, int> printed;
    QDate day;
    const QRegularExpression dayLine(S("^\\s*\\S+day (\\S+)\\s*$"));
    const QRegularExpression totalLine(S("^\\s*(\\d+)\\s+(.+?)\\s+Total\\s*$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const auto m = dayLine.match(line); m.hasMatch())
            day = QDateFromDateTime(StrToDate(m.captured(1)));
        else if (const auto t = totalLine.match(line); t.hasMatch())
            printed[{day, t.captured(2).trimmed()}] += t.captured(1).toInt();
    }
    EXPECT_EQ(printed, expected) << text.toStdString();
    EXPECT_TRUE(text.contains(S("Page 1 of"))) << text.toStdString();

    // An unchecked ware's lines are gone.
    const TLine gone = lines.first();
    const int index = form->clWare->IndexOfObject(gone.Ware);
    ASSERT_GE(index, 0);
    form->clWare->SetChecked(index, false);
    const QString without = PdfText(*form, "arrangement_waretime_without");
    EXPECT_FALSE(without.contains(gone.WareText)) << without.toStdString();

    const QString cells = SpreadsheetCells(*form);
    EXPECT_TRUE(cells.contains(lines.last().WareText)) << cells.toStdString();
}

}   // namespace
