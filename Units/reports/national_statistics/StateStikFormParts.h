#pragma once
// What the statistics offices' forms share in building their layouts: a form's default font,
// the A4 page of the Norwegian and Swedish forms (narrow margins, a "No data" page), the
// line of a country's arrivals and guest nights and a sum of a column printed in bold, so
// that each form states these once; and the split kinds of hsPurposeGroups, which the
// gathering and the HORESTA turnover read alike.
#include "Platform/reporting/Report.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include <QString>

namespace statestikform {

// hsPurposeGroups keeps the split kind in its low seven bits.
constexpr int PurposeGroupsMask = 0x7F;
enum TPurposeGroups { pgPurposeCodes = 0, pgGuestTypes = 1, pgSegments = 2, pgPointsOfSale = 3, pgPurposeCodesToo = 4 };

// Sets the report's default font to the form's size; the font, for the form's sub-reports.
inline TppFont SetFormFont(TppReport& AReport, double ASize)
{
    TppFont font;
    font.Size = ASize;
    AReport.SetDefaultFont(font);
    return font;
}

// The Norwegian and Swedish forms' page: A4 with narrow margins, a page saying so when there
// is nothing to print.
inline TppFont SetNordicFormPage(TppReport& AReport, double AFontSize)
{
    AReport.SetPaperSize(TppPaperSize::A4);
    AReport.SetMargins(10, 8, 10, 8);
    const TppFont font = SetFormFont(AReport, AFontSize);
    AReport.SetNoDataBehavior(TppNoDataBehavior::ndMessageOnPage);
    AReport.SetNoDataText(TStatestik::tr("No data"));
    return font;
}

// A named sum of the field AField, in bold.
inline TppDBCalc& BoldSum(TppBand& ABand, const char* AField, const char* AName, double ALeft, double ATop, double AWidth)
{
    TppDBCalc& sum = ABand.AddDBCalc(QString::fromLatin1(AField), ALeft, ATop, AWidth);
    sum.SetName(QString::fromLatin1(AName));
    sum.Font().Bold = true;
    return sum;
}

// The detail line of one country: its name cut to its width, its arrivals and guest nights
// right-aligned, each component named as the form names it.
struct TCountryLine {
    double NameWidth, ArrivalsLeft, NightsLeft, ValueWidth;
    const char *NameName, *ArrivalsName, *NightsName;
};
inline void AddCountryLine(TppBand& ABand, const TCountryLine& ALine)
{
    TppDBText& name = ABand.AddDBText(QStringLiteral("CountryName"), 0, 0, ALine.NameWidth);
    name.SetName(QString::fromLatin1(ALine.NameName));
    name.SetClipsText(true);
    constexpr auto right = TppTextAlignment::taRightJustified;
    ABand.AddDBText(QStringLiteral("Arrivals"), ALine.ArrivalsLeft, 0, ALine.ValueWidth, right).SetName(QString::fromLatin1(ALine.ArrivalsName));
    ABand.AddDBText(QStringLiteral("Guests"), ALine.NightsLeft, 0, ALine.ValueWidth, right).SetName(QString::fromLatin1(ALine.NightsName));
}

}   // namespace statestikform
