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
#include <initializer_list>
#include <iterator>
#include <memory>
#include <variant>
#include <vector>

class TppComponent;

enum class TppTextAlignment { taLeftJustified, taRightJustified, taCentered };

// A font as layouts name it; the family is mapped to an installed metric-compatible one
// when it is drawn or measured (ppMapFontFamily). A member that changes the glyphs belongs
// in the text cache's comparison too (SameGlyphs, Devices.cpp).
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
    // Not empty: the text is this Format pattern of the page number (%0) and the page count
    // of its numbering run (%1), made again once the count is known.
    QString PageCountFormat;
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
    // Where the report may print: the paper inside its margins, and the lowest y of the page
    // body (the page footer's top, or the bottom margin without one). Empty and 0 on a page
    // made by hand: then the whole paper.
    QRectF PrintArea;
    double BodyBottom = 0;
    std::vector<TppPrimitive> Items;

    // The page's text runs (and their texts) top to bottom, then left to right.
    std::vector<const TppTextRun*> SortedTexts() const;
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

class TppPageStore;

// The pages of a run. A long run keeps its finished pages in a temporary file rather than
// in memory (PageStore.h). Devices and the preview read the pages in order or through
// Page(), which reads a page back from the file each time; operator[] keeps a page it read
// back for as long as the pages live, so that references to it stay valid (for tests and
// short reports). Copies of TppPages share the pages; one thread reads them at a time.
class TppPages {
public:
    TppPages();
    TppPages(std::initializer_list<TppPage> pages);
    // The pages a report run produced.
    explicit TppPages(std::shared_ptr<TppPageStore> store);
    ~TppPages();
    TppPages(const TppPages&);
    TppPages& operator=(const TppPages&);
    TppPages(TppPages&&) noexcept;
    TppPages& operator=(TppPages&&) noexcept;

    size_t size() const;
    bool empty() const { return size() == 0; }
    const TppPage& operator[](size_t index) const { return at(index); }
    const TppPage& at(size_t index) const;   // raises std::out_of_range
    const TppPage& front() const { return at(0); }
    const TppPage& back() const { return at(size() - 1); }
    // The page without copying it (index within size()).
    std::shared_ptr<const TppPage> Page(size_t index) const;
    void push_back(TppPage page);

    // The name the run's documents carry: a PDF's title, a print job's name.
    QString DocumentName() const { return FDocumentName; }
    void SetDocumentName(const QString& v) { FDocumentName = v; }

    // Reads the pages in order, each once.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TppPage;
        using difference_type = std::ptrdiff_t;
        using pointer = const TppPage*;
        using reference = const TppPage&;
        const_iterator(const TppPages* pages, size_t index) : FPages(pages), FIndex(index) {}
        reference operator*() const;
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++FIndex;
            FCurrent.reset();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return FIndex == o.FIndex; }
    private:
        const TppPages* FPages;
        size_t FIndex;
        mutable std::shared_ptr<const TppPage> FCurrent;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::shared_ptr<TppPageStore> FStore;   // shared by copies; written only while unshared
    QString FDocumentName;
};

// How many primitives of finished pages a run keeps in memory before it moves them to its
// temporary file. Set lower to keep less memory (0: every finished page goes to the file).
size_t ppPageMemoryLimit();
void ppSetPageMemoryLimit(size_t primitives);
