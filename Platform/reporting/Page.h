#pragma once
// The output of a report run: pages of positioned primitives in millimetres, measured from
// the paper's top-left corner. Every device draws or converts these; none lays out again.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include "Platform/rtl/Variant.h"
#include <variant>
#include <vector>

class TppComponent;

enum class TppTextAlignment { taLeftJustified, taRightJustified, taCentered };

// A font as layouts name it; the family is mapped to an installed metric-compatible one
// when it is drawn or measured (ppMapFontFamily).
struct TppFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10;   // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    bool operator==(const TppFont&) const = default;
};

// One line of text inside its box: drawn from the box's top, aligned horizontally.
struct TppTextRun {
    QRectF Box;
    QString Text;
    TppFont Font;
    TppTextAlignment Alignment = TppTextAlignment::taLeftJustified;
    // Filled by the engine for data exports: the component that printed the text (valid
    // while its report lives) and, in a detail band, the detail record's 1-based number
    // within the run (0 elsewhere).
    const TppComponent* Source = nullptr;
    int Record = 0;
    // The band that printed it (a TppBandType ordinal; -1 unknown) and, for data
    // components, the value before formatting.
    int Band = -1;
    Variant Value;
};
// Weight in points.
struct TppLineRun {
    QPointF From, To;
    double Weight = 0.75;
    QColor Color = Qt::black;
};
enum class TppShapeType { stRectangle, stRoundRect, stEllipse };
struct TppRectRun {
    QRectF Box;
    TppShapeType Shape = TppShapeType::stRectangle;
    QColor PenColor = Qt::black;   // invalid: no outline
    double PenWidth = 0.75;        // points
    QColor BrushColor;             // invalid: not filled
};
// The image is already fitted: Box is where it is drawn.
struct TppImageRun {
    QRectF Box;
    QImage Image;
};
struct TppCheckBoxRun {
    QRectF Box;
    bool Checked = false;
};

using TppPrimitive = std::variant<TppTextRun, TppLineRun, TppRectRun, TppImageRun, TppCheckBoxRun>;

// Moves a primitive by dx, dy millimetres.
void ppTranslate(TppPrimitive& p, double dx, double dy);

class TppPage {
public:
    double Width = 210;    // mm
    double Height = 297;   // mm
    int AbsolutePageNo = 0;  // 1-based over the whole run
    int PageNo = 0;          // 1-based within its page-numbering run (restarts per group when asked)
    int PageCount = 0;       // pages of that numbering run
    std::vector<TppPrimitive> Items;

    // The texts of the page's text runs, top to bottom and left to right.
    QStringList Texts() const;
    // Text runs whose text equals the given one.
    std::vector<const TppTextRun*> FindTexts(const QString& text) const;
    template <typename T>
    std::vector<const T*> ItemsOf() const
    {
        std::vector<const T*> out;
        for (const TppPrimitive& p : Items)
            if (const T* t = std::get_if<T>(&p))
                out.push_back(t);
        return out;
    }
};

using TppPages = std::vector<TppPage>;
