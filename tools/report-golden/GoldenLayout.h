#pragma once
// The layout of the golden image: one A5 page with every kind of component (label, data text
// with a format, calculated field, variable, system variable, memo, line, shape, image, check
// box, region), its events bound by name. Shared by the golden-image test and the tool that
// re-creates the image (report-golden), so it lives beside the tool, where both may use it.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Report.h"

#include <QImage>
#include <QString>

namespace goldenlayout {

// The dots per inch of the golden image.
constexpr int kDpi = 100;

// The golden image in the source tree (tests/fixtures/reporting/golden-components.png).
QString GoldenImagePath();

// A picture computed pixel by pixel, so it is the same on every machine.
inline QImage SamplePicture()
{
    QImage img(64, 40, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x * 4, y * 6, ((x / 8 + y / 8) % 2) ? 200 : 40));
    return img;
}

// The handlers the layout's events name.
inline void RegisterHandlers()
{
    // Shades the odd rows: the band's shape shows on every second record.
    TppEventRegistry::Register(QStringLiteral("GoldenShadeEveryOtherRow"), [](const TppEventSender& s) {
        if (TppComponent* shade = s.Band->FindComponent(QStringLiteral("shpShade")))
            shade->SetVisible(s.Report->DataPipeline()->RecordIndex() % 2 == 1);
    });
    // Counts the paid rows.
    TppEventRegistry::Register(QStringLiteral("GoldenCountPaid"), [](const TppEventSender& s, Variant& value) {
        if (s.Report->DataPipeline()->FieldValue(QStringLiteral("Paid")).AsBoolean())
            value = value.AsInteger() + 1;
    });
    TppEventRegistry::Register(QStringLiteral("GoldenUpperCase"), [](const TppEventSender&, QString& text) {
        text = text.toUpper();
    });
}

struct TGuest {
    const char* Name;
    double Amount;
    bool Paid;
};

inline const TGuest kGuests[] = {
    {"Anna Berg", 1250.5, true},   {"Bo Dahl", 0, false},          {"Cecilie Eng", 98765.25, true},
    {"Dan Friis", -42.75, false},  {"Eva Gram", 310, true},        {"Finn Holm", 7.05, true},
};

struct TGoldenLayout {
    TClientDataSet Guests;
    TppDBPipeline Pipeline{&Guests, QStringLiteral("plGuests")};
    TppReport Report;

    TGoldenLayout()
    {
        Guests.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 30);
        Guests.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftFloat);
        Guests.FieldDefs().Add(QStringLiteral("Paid"), TFieldType::ftBoolean);
        Guests.CreateDataSet();
        for (const TGuest& g : kGuests)
            Guests.AppendRecord({QString::fromUtf8(g.Name), g.Amount, g.Paid});
        Guests.MergeChangeLog();
        Guests.First();
        RegisterHandlers();
        Build(Report, &Pipeline);
    }

    static void Build(TppReport& r, TppDBPipeline* pipeline)
    {
        r.SetName(QStringLiteral("GoldenComponents"));
        r.SetDataPipeline(pipeline);
        r.SetPaperSize(TppPaperSize::A5);
        r.SetMargins(10, 10, 10, 10);

        TppFont heading;
        heading.Name = QStringLiteral("Times New Roman");
        heading.Size = 14;
        heading.Bold = true;
        heading.Color = QColor(0x20, 0x30, 0x80);

        TppBand& title = r.Title();
        title.SetHeight(16);
        TppRegion& box = title.AddRegion(0, 0, 128, 13);
        box.SetName(QStringLiteral("rgnTitle"));
        box.SetPenColor(Qt::black);
        box.SetBrushColor(QColor(0xE8, 0xEE, 0xF8));
        box.AddLabel(QStringLiteral("Every component"), 2, 3, 80).SetFont(heading);
        TppSystemVariable& pages = box.AddSystemVariable(TppSysVarType::vtPageNoDesc, 84, 4.5, 42,
                                                         TppTextAlignment::taRightJustified);
        pages.SetName(QStringLiteral("svPages"));

        TppFont bold;
        bold.Bold = true;
        TppBand& columns = r.ColumnHeader();
        columns.SetDefaultFont(bold);
        columns.SetHeight(7);
        TppLabel& guest = columns.AddLabel(QStringLiteral("Guest"), 2, 1, 50);
        guest.Font().Underline = true;
        TppLabel& upper = columns.AddLabel(QStringLiteral("amount"), 55, 1, 30, TppTextAlignment::taRightJustified);
        TppEventRegistry::Bind(upper.OnGetText, QStringLiteral("GoldenUpperCase"), TppEventSender{&r, &columns, nullptr, &upper});
        columns.AddLabel(QStringLiteral("Paid"), 90, 1, 14, TppTextAlignment::taCentered);
        columns.AddHLine(0, 6, 128, 1.5);

        TppBand& detail = r.Detail();
        detail.SetHeight(6);
        TppShape& shade = detail.AddShape(0, 0, 128, 6);
        shade.SetName(QStringLiteral("shpShade"));
        shade.SetPenColor(QColor());
        shade.SetBrushColor(QColor(0xDD, 0xDD, 0xDD));
        TppEventRegistry::Bind(detail.BeforePrint, QStringLiteral("GoldenShadeEveryOtherRow"), TppEventSender{&r, &detail});
        detail.AddDBText(QStringLiteral("Name"), 2, 1, 50);
        TppDBText& amount = detail.AddDBText(QStringLiteral("Amount"), 55, 1, 30, TppTextAlignment::taRightJustified);
        amount.SetDisplayFormat(QStringLiteral("#,##0.00;-#,##0.00"));
        amount.SetBlankWhenZero(true);
        detail.AddDBCheckBox(QStringLiteral("Paid"), 95.25, 1.25, 3.5);
        detail.AddVLine(88, 0, 6, 0.5);

        TppBand& summary = r.Summary();
        summary.SetHeight(62);
        summary.AddHLine(0, 1, 128);
        summary.AddLabel(QStringLiteral("Total"), 2, 3, 30).SetFont(bold);
        TppDBCalc& total = summary.AddDBCalc(QStringLiteral("Amount"), 55, 3, 30);
        total.SetDisplayFormat(QStringLiteral("#,##0.00"));
        total.SetFont(bold);
        summary.AddLabel(QStringLiteral("Paid rows"), 2, 8, 30);
        TppVariable& paid = summary.AddVariable(55, 8, 30);
        paid.SetName(QStringLiteral("varPaid"));
        TppEventRegistry::Bind(paid.OnCalc, QStringLiteral("GoldenCountPaid"), TppEventSender{&r, &summary, nullptr, &paid});

        TppFont mono;
        mono.Name = QStringLiteral("Courier New");
        mono.Size = 9;
        TppMemo& memo = summary.AddMemo({QStringLiteral("A memo keeps"), QString(), QStringLiteral("its empty lines and wraps long ones.")},
                                        2, 15, 50, 10);
        memo.SetFont(mono);

        TppShape& ellipse = summary.AddShape(60, 15, 25, 14, TppShapeType::stEllipse);
        ellipse.SetPenColor(QColor(0xC0, 0x10, 0x10));
        ellipse.SetPenWidth(1.5);
        ellipse.SetBrushColor(QColor(0xFF, 0xE0, 0x40));
        summary.AddShape(90, 15, 36, 14, TppShapeType::stRoundRect).SetBrushColor(QColor(0xC8, 0xF0, 0xC8));

        TppImage& picture = summary.AddImage(SamplePicture(), 2, 38, 40, 20);
        picture.SetCenter(true);
        TppImage& stretched = summary.AddImage(SamplePicture(), 46, 38, 40, 20);
        stretched.SetMaintainAspectRatio(false);
        TppLine& red = summary.AddVLine(90, 38, 20, 2);
        red.SetColor(Qt::red);

        TppBand& footer = r.Footer();
        footer.SetHeight(6);
        footer.AddHLine(0, 0, 128, 0.5);
        TppSystemVariable& pageNo = footer.AddSystemVariable(TppSysVarType::vtPageNo, 98, 1.5, 30, TppTextAlignment::taRightJustified);
        pageNo.SetFont([] {
            TppFont f;
            f.Size = 8;
            f.Italic = true;
            return f;
        }());
    }
};

} // namespace goldenlayout
