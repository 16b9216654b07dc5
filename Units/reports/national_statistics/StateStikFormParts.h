#pragma once
// What the statistics offices' forms share in building their layouts: a form's default font,
// the A4 page of the Norwegian and Swedish forms (narrow margins, a "No data" page), and a
// sum of a column printed in bold, so that each form states these once.
#include "Platform/reporting/Report.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include <QString>

namespace statestikform {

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

}   // namespace statestikform
