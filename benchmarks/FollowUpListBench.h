#pragma once
// What the benchmarks of the two follow-up statements (the deposits, and the to-dos of every
// category) share, so that each holds only its own select, columns and totals: the window set
// to a period of days by date, the yardstick's select of that period, its pages laid out as
// both statements lay theirs out (A4 landscape; on each page the criteria, hotel, title
// between two rules and the column heads, a line per row, "Page n of m" at the foot), and one
// run of the window against the yardstick.
#include "BenchSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/followups/FollowUpFX.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <span>
#include <sqlite3.h>
#include <stdexcept>

namespace FollowUpListBench {

// A printed column: left edge and width in millimetres from the left margin, as the
// statement's.
struct TColumn {
    double Left, Width;
    TppTextAlignment Alignment;
};
inline constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified, Rt = TppTextAlignment::taRightJustified;
struct TColumnHead {
    TColumn Column;
    const char* Head;
};

// What each page's header prints besides the column heads: the criteria, a line each.
struct THeader {
    QStringList Criteria;
    QString Hotel, Info, Title;
};

// Where a statement puts its header and lines, in millimetres below the top margin.
struct TLayout {
    double RowHeight;       // a printed line
    double HeaderHeight;    // the header, down to the first line
    double Footer;          // kept free below the last line of a page
    double CriteriaWidth;   // a criteria line's box
    double CriteriaStep;    // from one criteria line to the next; 0: the text's line height
    double FirstRule;       // above the title
    double TitleTop;        // the title's 6 mm box
    double SecondRule;      // below the title
};

// The window set to the period by date, every follow-up state, the days inclusive.
template <class TForm>
void SetDatePeriod(TForm& AForm, const BenchSupport::TPeriod& APeriod)
{
    AForm.SetStates(true);
    AForm.rbSortDate->setChecked(true);
    AForm.Period.rbDate->setChecked(true);
    AForm.Period.ShowLabels();
    AForm.SetFromDate(DateTimeFromQDate(APeriod.First));
    AForm.SetToDate(DateTimeFromQDate(APeriod.Last));
}

// Steps the yardstick's select to its end, each of its AColumns values read as the list reads
// them (texts into QStrings), and hands every row to ARow; a failed step raises.
template <class TRow>
void ForEachRow(sqlite3_stmt* AStatement, int AColumns, TRow ARow)
{
    int rc;
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        for (int c = 0; c < AColumns; ++c)
            if (sqlite3_column_type(AStatement, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(BenchSupport::ColumnText(AStatement, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(AStatement, c));
        ARow();
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the direct select failed");
}

// The yardstick's pages: a header on each page begun, the lines below it, and the pages'
// numbers once they are counted.
class TListPages {
public:
    TListPages(const THeader& AHeader, const TLayout& ALayout, std::span<const TColumnHead> AHeads)
        : FHeader(AHeader), FLayout(ALayout), FHeads(AHeads), FPages(297, 210)
    {
    }

    static constexpr double kMargin = 6.35, kLeft = kMargin, kTop = kMargin, kWidth = 297 - 2 * kMargin;
    // The statements' fonts: 8 points, the title 12.
    static BenchSupport::TListFonts StatementFonts() { return BenchSupport::ListFonts(8, 12); }

    const BenchSupport::TListFonts& Fonts() const { return FFonts; }
    TppPage& Page() { return FPages.Page(); }
    double FootTop() const { return 210 - kMargin - FLayout.Footer; }
    // True when the next line would not fit above the foot.
    bool Full() const { return FY + FLayout.RowHeight > FootTop(); }

    // Ends the page begun last, if any, and begins another under its header.
    void NewPage()
    {
        FPages.NewPage();
        TppPage& page = FPages.Page();
        const double step = FLayout.CriteriaStep > 0 ? FLayout.CriteriaStep : FFonts.Line;
        for (qsizetype i = 0; i < FHeader.Criteria.size(); ++i)
            BenchSupport::AddText(page, QRectF(kLeft, kTop + step * double(i), FLayout.CriteriaWidth, FFonts.Line),
                                  FHeader.Criteria.at(i), FFonts.Font);
        BenchSupport::AddText(page, QRectF(kLeft + kWidth - 100, kTop, 100, FFonts.Line), FHeader.Hotel, FFonts.Font, Rt);
        BenchSupport::AddText(page, QRectF(kLeft + kWidth - 100, kTop + 4.5, 100, FFonts.Line), FHeader.Info, FFonts.Font, Rt);
        BenchSupport::AddRule(page, kLeft, kTop + FLayout.FirstRule, kWidth);
        BenchSupport::AddText(page, QRectF(kLeft, kTop + FLayout.TitleTop, kWidth, 6), FHeader.Title, FFonts.Title,
                              TppTextAlignment::taCentered);
        BenchSupport::AddRule(page, kLeft, kTop + FLayout.SecondRule, kWidth);
        // The heads stand a 4 mm line and a millimetre above the first line.
        for (const TColumnHead& head : FHeads)
            BenchSupport::AddText(page, QRectF(kLeft + head.Column.Left, kTop + FLayout.HeaderHeight - 4 - 1, head.Column.Width, FFonts.Line),
                                  QString::fromLatin1(head.Head), FFonts.Bold, head.Column.Alignment);
        BenchSupport::AddRule(page, kLeft, kTop + FLayout.HeaderHeight - 0.5, kWidth);
        FY = kTop + FLayout.HeaderHeight;
    }

    // A column's text on the present line.
    void Text(const TColumn& AColumn, const QString& AText)
    {
        BenchSupport::AddText(FPages.Page(), QRectF(kLeft + AColumn.Left, FY, AColumn.Width, FFonts.Line), AText, FFonts.Font,
                              AColumn.Alignment);
    }
    void NextLine() { FY += FLayout.RowHeight; }

    // "Page n of m" in ANumberBox of every page, then every page published; the pages published.
    int Publish(TppDevice& ADevice, const QRectF& ANumberBox, TppTextAlignment AAlignment)
    {
        FPages.FinishPages([&](TppPage& APage, int ANumber, int ACount) {
            BenchSupport::AddText(APage, ANumberBox, QStringLiteral("Page %1 of %2").arg(ANumber).arg(ACount), FFonts.Font, AAlignment);
        });
        return FPages.Publish(ADevice);
    }

private:
    const BenchSupport::TListFonts FFonts = StatementFonts();
    THeader FHeader;
    TLayout FLayout;
    std::span<const TColumnHead> FHeads;
    BenchSupport::THandMadePages FPages;
    double FY = 0;
};

// What one run of a statement against its yardstick found: each side's totals and pages.
template <class TTotals>
struct TRun {
    TTotals Window, Direct;
    int Pages = 0, DirectPages = 0;
};

// Runs the window's PrepareNew, its report published as PDF and its follow-ups summed by
// AWindowTotals, against the yardstick's select of the period (the first day bound to ?1, the
// day after the last to ?2, days as the database keeps them) drawn by a TList of AHeader and
// published through a PDF device of its own (see BenchSupport::AlternateRatio); the rows and
// pages as counters. AEmpty says why a run that prepares nothing cannot be measured. The
// yardstick's PDF stays in ADir as "direct.pdf".
template <class TList, class TForm, class TTotals>
TRun<TTotals> RunRatio(benchmark::State& state, TForm& AForm, sqlite3* ADb, const QByteArray& ASql, const BenchSupport::TPeriod& APeriod,
                       const THeader& AHeader, TTotals (*AWindowTotals)(TDataSet&), const char* AEmpty,
                       const QTemporaryDir& ADir, const QString& APdfName)
{
    const double first = DateTimeFromQDate(APeriod.First), afterLast = DateTimeFromQDate(APeriod.Last.addDays(1));
    TppPDFDevice pdf(ADir.filePath(APdfName)), directPdf(ADir.filePath(QStringLiteral("direct.pdf")));
    TRun<TTotals> run;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            run.Pages = BenchSupport::PublishPrepared(AForm.PrepareNew(), pdf, AEmpty);
            run.Window = AWindowTotals(*AForm.FollowUps()->Client());
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::Prepare(ADb, ASql.constData());
            sqlite3_stmt* stmt = statement.get();
            if (sqlite3_bind_double(stmt, 1, first) != SQLITE_OK || sqlite3_bind_double(stmt, 2, afterLast) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(ADb));
            TList list(AHeader);
            run.Direct = list.Draw(stmt);
            run.DirectPages = list.Publish(directPdf);
        });
    state.counters["rows"] = run.Window.Rows;
    state.counters["direct_rows"] = run.Direct.Rows;
    state.counters["pages"] = run.Pages;
    state.counters["direct_pages"] = run.DirectPages;
    return run;
}

}   // namespace FollowUpListBench
