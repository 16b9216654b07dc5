#pragma once
// The banded report: a layout of bands, groups and components positioned in millimetres,
// and the engine that runs it in two passes over its pipeline into pages of primitives
// (Page.h). The first pass paginates and gathers page counts and look-ahead totals; the
// second produces the pages that devices draw.
#include "Platform/reporting/Page.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Producer.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TppReport;
class TppBand;
class TppGroup;
class TppRegion;
class TppComponent;
class TppSubReport;
class TppCrossTab;
class TppCalcComponent;
class TppContainer;
class TppFlow;
class TFloatMask;
class TDateTimeMask;
struct TppRenderContext;
struct TppCalcState;
struct TppLayoutPlan;

using TppNotifyEvent = std::function<void()>;
using TppGetTextEvent = std::function<void(QString& text)>;

enum class TppPaperSize { A4, A5, Letter };
enum class TppOrientation { poPortrait, poLandscape };
enum class TppPass { ppNone, ppFirst, ppSecond };
enum class TppCalcType { dcSum, dcCount, dcAverage, dcMinimum, dcMaximum };
// When a total starts again: at each instance of its reset group, on every page, or never.
enum class TppResetType { rtGroup, rtPage, rtNever };
enum class TppSysVarType { vtPageNo, vtPageCount, vtPageNoDesc, vtPrintDateTime, vtDate, vtTime };
enum class TppPrintHeight { phStatic, phDynamic };
enum class TppNoDataBehavior { ndBlankReport, ndMessageOnPage, ndNoPages };
// How detail bands fill the columns of a page: down each column then across, or across
// each row of columns then down.
enum class TppColumnTraversal { ctTopToBottom, ctLeftToRight };
enum class TppBandType { btTitle, btHeader, btColumnHeader, btDetail, btColumnFooter, btSummary, btFooter,
                         btGroupHeader, btGroupFooter };

class TppContainer;

// The base of everything placed on a band or in a region. Positions are relative to the
// container's top-left corner.
class TppComponent {
public:
    virtual ~TppComponent() = default;
    QString Name() const { return FName; }
    void SetName(const QString& v);
    double Left() const { return FLeft; }
    void SetLeft(double v) { FLeft = v; }
    double Top() const { return FTop; }
    void SetTop(double v) { FTop = v; }
    double Width() const { return FWidth; }
    void SetWidth(double v) { FWidth = v; }
    double Height() const { return FHeight; }
    void SetHeight(double v) { FHeight = v; }
    void SetBounds(double left, double top, double width, double height);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    // Whether a hidden component keeps its space (below it nothing moves up).
    bool KeepHeightWhenHidden() const { return FKeepHeightWhenHidden; }
    void SetKeepHeightWhenHidden(bool v) { FKeepHeightWhenHidden = v; }
    // Lines and shapes may take the final height of their container.
    bool StretchWithParent() const { return FStretchWithParent; }
    void SetStretchWithParent(bool v) { FStretchWithParent = v; }
    // --- Export to text files (TppReportTextFileDevice): whether the component's text is
    // written, its place among the saved components and its width in characters (0: as
    // printed, unpadded).
    bool Save() const { return FSave; }
    void SetSave(bool v) { FSave = v; }
    int SaveOrder() const { return FSaveOrder; }
    void SetSaveOrder(int v) { FSaveOrder = v; }
    int SaveLength() const { return FSaveLength; }
    void SetSaveLength(int v) { FSaveLength = v; }
    // --- end of export properties

    // Internal: primitives relative to the component's top-left and the height taken.
    struct TRendered {
        double Height = 0;
        std::vector<TppPrimitive> Items;
    };
    virtual TRendered Render(TppRenderContext& ctx, double height);

    // What the data exports take from the component's texts (FileDevices.h,
    // SpreadsheetDevices.h).
    struct TExport {
        bool Data = false;       // prints a value of the data (a field or a total), not a caption
        QString Field;           // the data field it prints, empty when none
        QString DisplayFormat;
        bool Lines = false;      // prints its text over several lines (memos): the value is the whole text
    };
    virtual TExport Export() const { return {}; }

    // Internal, for the engine: adds the components whose values run over the rows
    // (calculated fields, variables), this one or those inside it.
    virtual void CollectRunning(std::vector<TppCalcComponent*>&) {}
    // Internal: the components held inside this one (regions), searched by name with
    // those of its container; else null.
    virtual const TppContainer* Contents() const { return nullptr; }
    // Internal: components whose contents flow below their place over lines, columns and
    // pages (sub-reports, cross-tabs) print through the page flow rather than Render.
    // FlowInto returns false when the flow halted and the run unwinds to its row loop.
    virtual bool Flows() const { return false; }
    [[nodiscard]] virtual bool FlowInto(TppRenderContext&, TppFlow&) { return true; }

protected:
    double FLeft = 0, FTop = 0, FWidth = 20, FHeight = 4.5;
    bool FKeepHeightWhenHidden = true;

private:
    QString FName;
    bool FVisible = true;
    bool FStretchWithParent = false;
    bool FSave = false;
    int FSaveOrder = 0;
    int FSaveLength = 0;
};

// Components that print one text: font, alignment and the OnGetText hook.
class TppTextComponent : public TppComponent {
public:
    TppFont& Font() { return FFont; }
    const TppFont& Font() const { return FFont; }
    void SetFont(const TppFont& v) { FFont = v; }
    TppTextAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TppTextAlignment v) { FAlignment = v; }
    // Text formatting: a FormatFloat mask for numbers, a FormatDateTime pattern for dates.
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& v)
    {
        FDisplayFormat = v;
        FFloatMask.reset();
        FDateMask.reset();
    }
    bool BlankWhenZero() const { return FBlankWhenZero; }
    void SetBlankWhenZero(bool v) { FBlankWhenZero = v; }
    // Cut to its box on purpose: a text wider than the box loses its end, and the layout
    // check (LayoutCheck.h) takes that for intended.
    bool ClipsText() const { return FClipsText; }
    void SetClipsText(bool v) { FClipsText = v; }
    // Word-wrapped to its width as a memo is: the text prints over as many lines as it needs
    // and the component grows with them (in a dynamic band), pushing what is below it.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v) { FWordWrap = v; }
    TppGetTextEvent OnGetText;

    // The text as it prints now (OnGetText applied).
    QString Text(TppRenderContext& ctx);
    TRendered Render(TppRenderContext& ctx, double height) override;
    TExport Export() const override;

protected:
    virtual QString RawText(TppRenderContext& ctx) = 0;
    // A value formatted with DisplayFormat and BlankWhenZero.
    QString FormatValue(const Variant& v, bool isDate) const;
    // The value behind the text, unformatted (data exports); empty for plain texts.
    virtual Variant DataValue(TppRenderContext&) { return {}; }
    // DisplayFormat read as a number mask or a date pattern: a column formats a value on
    // every row of both passes, and reading the text again each time cost more than the value.
    const TFloatMask& FloatMask() const;
    const TDateTimeMask& DateMask() const;

private:
    TppFont FFont;
    TppTextAlignment FAlignment = TppTextAlignment::taLeftJustified;
    QString FDisplayFormat;
    // Read from FDisplayFormat when first asked; none until then.
    mutable std::shared_ptr<const TFloatMask> FFloatMask;
    mutable std::shared_ptr<const TDateTimeMask> FDateMask;
    bool FBlankWhenZero = false;
    bool FClipsText = false;
    bool FWordWrap = false;
};

class TppLabel : public TppTextComponent {
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
protected:
    QString RawText(TppRenderContext&) override { return FCaption; }
private:
    QString FCaption;
};

// Base of the components that read a field of a pipeline (the report's own by default).
class TppDBComponentBase {
public:
    QString DataField() const { return FDataField; }
    void SetDataField(const QString& v)
    {
        FDataField = v;
        FFieldOf = nullptr;
    }
    TppDBPipeline* DataPipeline() const { return FPipeline; }
    void SetDataPipeline(TppDBPipeline* v) { FPipeline = v; }
protected:
    TField* Field(TppRenderContext& ctx) const;
private:
    QString FDataField;
    TppDBPipeline* FPipeline = nullptr;
    // The field found last, kept while its dataset's fields stay: a band prints its texts
    // once per row, and the field is the same for every row of a run.
    mutable TField* FField = nullptr;
    mutable const TDataSet* FFieldOf = nullptr;
    mutable uint64_t FFieldsVersion = 0;
};

class TppDBText : public TppTextComponent, public TppDBComponentBase {
public:
    TExport Export() const override;
protected:
    QString RawText(TppRenderContext& ctx) override;
    Variant DataValue(TppRenderContext& ctx) override;
};

// A text whose value runs over the rows traversed (calculated fields and variables): it
// starts again at each instance of its reset group, on every page, or never.
class TppCalcComponent : public TppTextComponent {
public:
    TppResetType ResetType() const { return FResetType; }
    void SetResetType(TppResetType v) { FResetType = v; }
    TppGroup* ResetGroup() const { return FResetGroup; }
    // Resets at each instance of the group (ResetType becomes rtGroup).
    void SetResetGroup(TppGroup* v);

    void CollectRunning(std::vector<TppCalcComponent*>& out) override { out.push_back(this); }
    // Internal, for the engine: the state a reset span starts with, one row traversed, and
    // the value a state stands for.
    virtual TppCalcState StartState() const;
    virtual void Traverse(TppCalcState& state, TppRenderContext& ctx) = 0;
    virtual Variant ValueOf(const TppCalcState& state) const = 0;
private:
    TppResetType FResetType = TppResetType::rtNever;
    TppGroup* FResetGroup = nullptr;
};

// A total over the rows traversed: of a field, or of the value OnGetValue gives.
class TppDBCalc : public TppCalcComponent, public TppDBComponentBase {
public:
    TppCalcType DBCalcType() const { return FCalcType; }
    void SetDBCalcType(TppCalcType v) { FCalcType = v; }
    // Prints the final value of its current reset span (known from the first pass), so it
    // can stand before the rows it sums, as in a group header.
    bool LookAhead() const { return FLookAhead; }
    void SetLookAhead(bool v) { FLookAhead = v; }
    std::function<Variant()> OnGetValue;
    TExport Export() const override;
    void Traverse(TppCalcState& state, TppRenderContext& ctx) override;
    Variant ValueOf(const TppCalcState& state) const override;
protected:
    QString RawText(TppRenderContext& ctx) override;
    Variant DataValue(TppRenderContext& ctx) override;
private:
    TppCalcType FCalcType = TppCalcType::dcSum;
    bool FLookAhead = false;
};

// A value the program computes: OnCalc runs for each row traversed with the value so far;
// it resets like a calculated field.
class TppVariable : public TppCalcComponent {
public:
    std::function<void(Variant& value)> OnCalc;
    Variant InitialValue() const { return FInitial; }
    void SetInitialValue(const Variant& v) { FInitial = v; }
    // The current value (during a run).
    Variant Value(TppRenderContext& ctx) const;
    TppCalcState StartState() const override;
    void Traverse(TppCalcState& state, TppRenderContext& ctx) override;
    Variant ValueOf(const TppCalcState& state) const override;
protected:
    QString RawText(TppRenderContext& ctx) override;
    Variant DataValue(TppRenderContext& ctx) override { return Value(ctx); }
private:
    Variant FInitial = 0;
};

// Page number, page count, "Page %0:s of %1:s" (DisplayFormat may replace the pattern),
// print date and time.
class TppSystemVariable : public TppTextComponent {
public:
    TppSysVarType VarType() const { return FVarType; }
    void SetVarType(TppSysVarType v) { FVarType = v; }
    TRendered Render(TppRenderContext& ctx, double height) override;
protected:
    QString RawText(TppRenderContext& ctx) override;
private:
    TppSysVarType FVarType = TppSysVarType::vtPageNo;
};

// Lines of text, word-wrapped to the width; empty lines are kept. With Stretch the memo
// grows (and pushes what is below it); otherwise it keeps its height.
class TppMemo : public TppTextComponent {
public:
    QStringList& Lines() { return FLines; }
    void SetLines(const QStringList& v) { FLines = v; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v) { FStretch = v; }
    std::function<void(QStringList& lines)> OnGetMemo;
    TRendered Render(TppRenderContext& ctx, double height) override;
    TExport Export() const override;
protected:
    QString RawText(TppRenderContext&) override { return FLines.join(QLatin1Char('\n')); }
    virtual QStringList MemoLines(TppRenderContext& ctx);
private:
    QStringList FLines;
    bool FStretch = true;
};

class TppDBMemo : public TppMemo, public TppDBComponentBase {
public:
    TExport Export() const override;
protected:
    QString RawText(TppRenderContext& ctx) override;
    QStringList MemoLines(TppRenderContext& ctx) override;
};

enum class TppLineOrientation { loHorizontal, loVertical };
class TppLine : public TppComponent {
public:
    TppLineOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TppLineOrientation v) { FOrientation = v; }
    double Weight() const { return FWeight; }   // points
    void SetWeight(double v) { FWeight = v; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& v) { FColor = v; }
    TRendered Render(TppRenderContext& ctx, double height) override;
private:
    TppLineOrientation FOrientation = TppLineOrientation::loHorizontal;
    double FWeight = 0.75;
    QColor FColor = Qt::black;
};

class TppShape : public TppComponent {
public:
    TppShapeType Shape() const { return FShape; }
    void SetShape(TppShapeType v) { FShape = v; }
    QColor PenColor() const { return FPen; }
    void SetPenColor(const QColor& v) { FPen = v; }   // invalid colour: no outline
    double PenWidth() const { return FPenWidth; }
    void SetPenWidth(double v) { FPenWidth = v; }
    QColor BrushColor() const { return FBrush; }
    void SetBrushColor(const QColor& v) { FBrush = v; }   // invalid colour: not filled
    TRendered Render(TppRenderContext& ctx, double height) override;
private:
    TppShapeType FShape = TppShapeType::stRectangle;
    QColor FPen = Qt::black;
    double FPenWidth = 0.75;
    QColor FBrush;
};

class TppImage : public TppComponent {
public:
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& v) { FPicture = v; }
    void LoadFromFile(const QString& fileName);   // raises EReportError when unreadable
    // Stretch: fill the box; with MaintainAspectRatio the image keeps its proportions
    // inside it. Without Stretch it prints at its own size (96 dpi), clipped to nothing.
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v) { FStretch = v; }
    bool MaintainAspectRatio() const { return FKeepRatio; }
    void SetMaintainAspectRatio(bool v) { FKeepRatio = v; }
    bool Center() const { return FCenter; }
    void SetCenter(bool v) { FCenter = v; }
    TRendered Render(TppRenderContext& ctx, double height) override;
protected:
    virtual QImage CurrentImage(TppRenderContext&) { return FPicture; }
private:
    QImage FPicture;
    bool FStretch = true;
    bool FKeepRatio = true;
    bool FCenter = false;
};

// An image read from a blob field.
class TppDBImage : public TppImage, public TppDBComponentBase {
protected:
    QImage CurrentImage(TppRenderContext& ctx) override;
};

class TppDBCheckBox : public TppComponent, public TppDBComponentBase {
public:
    TRendered Render(TppRenderContext& ctx, double height) override;
};

// Components that hold others: bands and regions. The Add functions create, own and
// return the component; positions and sizes are millimetres.
class TppContainer {
public:
    virtual ~TppContainer();
    int ComponentCount() const { return int(FComponents.size()); }
    TppComponent* Components(int i) const { return FComponents.at(i).get(); }
    TppComponent* FindComponent(const QString& name) const;
    template <typename T>
    T& Add(std::unique_ptr<T> c)
    {
        T& ref = *c;
        FComponents.push_back(std::move(c));
        NamesChanged();
        return ref;
    }
    // Tells every container that a component was named, added or removed somewhere, so
    // that the name indexes are made again before the next search.
    static void NamesChanged();
    // Frees a component created at run time.
    void RemoveComponent(TppComponent* c);

    TppLabel& AddLabel(const QString& caption, double left, double top, double width = 0,
                       TppTextAlignment alignment = TppTextAlignment::taLeftJustified);
    TppDBText& AddDBText(const QString& field, double left, double top, double width,
                         TppTextAlignment alignment = TppTextAlignment::taLeftJustified);
    TppDBCalc& AddDBCalc(const QString& field, double left, double top, double width,
                         TppCalcType type = TppCalcType::dcSum,
                         TppTextAlignment alignment = TppTextAlignment::taRightJustified);
    TppVariable& AddVariable(double left, double top, double width,
                             TppTextAlignment alignment = TppTextAlignment::taRightJustified);
    TppSystemVariable& AddSystemVariable(TppSysVarType type, double left, double top, double width,
                                         TppTextAlignment alignment = TppTextAlignment::taLeftJustified);
    TppMemo& AddMemo(const QStringList& lines, double left, double top, double width, double height = 4.5);
    TppDBMemo& AddDBMemo(const QString& field, double left, double top, double width, double height = 4.5);
    TppLine& AddHLine(double left, double top, double width, double weight = 0.75);
    TppLine& AddVLine(double left, double top, double height, double weight = 0.75);
    TppShape& AddShape(double left, double top, double width, double height,
                       TppShapeType shape = TppShapeType::stRectangle);
    TppImage& AddImage(const QImage& image, double left, double top, double width, double height);
    TppDBImage& AddDBImage(const QString& field, double left, double top, double width, double height);
    TppDBCheckBox& AddDBCheckBox(const QString& field, double left, double top, double size = 3.5);
    TppRegion& AddRegion(double left, double top, double width, double height);
    // Components whose contents flow below their place over as many lines, columns and
    // pages as they need (SubReport.h, CrossTab.h).
    TppSubReport& AddSubReport(double left, double top, double width);
    TppCrossTab& AddCrossTab(double left, double top, double width);

    // The font that new text components start with.
    const TppFont& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const TppFont& v) { FDefaultFont = v; }

    // Internal: lays the components out (stretching, hiding, shifting) and returns the
    // primitives relative to the container and the height taken.
    TppComponent::TRendered RenderContents(TppRenderContext& ctx, double staticHeight, bool dynamic);

protected:
    template <typename T>
    T& AddText(double left, double top, double width, TppTextAlignment alignment);
    std::vector<std::unique_ptr<TppComponent>> FComponents;
    TppFont FDefaultFont;

private:
    void IndexNames(QHash<QString, TppComponent*>& into) const;
    // The order and pushes of the components, kept while their places and sizes stay.
    std::shared_ptr<const TppLayoutPlan> FLayoutPlan;
    // The components by case-folded name, this container's and its regions', the first of
    // each name in search order; made for the names' generation it records.
    mutable QHash<QString, TppComponent*> FNames;
    // The names as asked, found once: band handlers ask by the same names for every line.
    mutable QHash<QString, TppComponent*> FAskedNames;
    mutable quint64 FNamesGeneration = 0;
};

// A container whose components move together; positions inside it are relative to it.
// Hidden, it frees its height unless KeepHeightWhenHidden is set.
class TppRegion : public TppComponent, public TppContainer {
public:
    TppRegion() { FKeepHeightWhenHidden = false; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v) { FStretch = v; }
    QColor PenColor() const { return FPen; }
    void SetPenColor(const QColor& v) { FPen = v; }   // invalid colour: no frame
    QColor BrushColor() const { return FBrush; }
    void SetBrushColor(const QColor& v) { FBrush = v; }
    TRendered Render(TppRenderContext& ctx, double height) override;
    void CollectRunning(std::vector<TppCalcComponent*>& out) override;
    const TppContainer* Contents() const override { return this; }
private:
    bool FStretch = true;
    QColor FPen;
    QColor FBrush;
};

class TppBand : public TppContainer {
public:
    explicit TppBand(TppBandType type, TppReport* report) : FType(type), FReport(report) {}
    TppBandType BandType() const { return FType; }
    TppReport* Report() const { return FReport; }
    double Height() const { return FHeight; }
    void SetHeight(double v) { FHeight = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    // Dynamic bands grow with stretching components and shrink with freed regions.
    TppPrintHeight PrintHeight() const { return FPrintHeight; }
    void SetPrintHeight(TppPrintHeight v) { FPrintHeight = v; }
    TppNotifyEvent BeforePrint, AfterPrint;
private:
    TppBandType FType;
    TppReport* FReport;
    double FHeight = 0;
    bool FVisible = true;
    TppPrintHeight FPrintHeight = TppPrintHeight::phDynamic;
};

// A group breaks when the value of its field (BreakName) or of OnGetBreakValue changes.
class TppGroup {
public:
    TppGroup(TppReport* report, int level);
    ~TppGroup();
    QString BreakName() const { return FBreakName; }
    void SetBreakName(const QString& v) { FBreakName = v; }
    std::function<QString()> OnGetBreakValue;
    TppBand& Header() { return *FHeader; }
    TppBand& Footer() { return *FFooter; }
    int Level() const { return FLevel; }   // 0 = outermost
    bool NewPage() const { return FNewPage; }
    void SetNewPage(bool v) { FNewPage = v; }
    bool ResetPageNo() const { return FResetPageNo; }
    void SetResetPageNo(bool v) { FResetPageNo = v; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool v) { FKeepTogether = v; }
    bool ReprintOnSubsequentPage() const { return FReprint; }
    void SetReprintOnSubsequentPage(bool v) { FReprint = v; }
    // Each instance starts at the top of a new column (on one column: a new page; across
    // then down: at the start of a new row).
    bool NewColumn() const { return FNewColumn; }
    void SetNewColumn(bool v) { FNewColumn = v; }
    // The current break value (during a run).
    QString BreakValue() const;
    TppNotifyEvent OnGroupBreak;
private:
    TppReport* FReport;
    int FLevel;
    QString FBreakName;
    std::unique_ptr<TppBand> FHeader, FFooter;
    bool FNewPage = false, FResetPageNo = false, FKeepTogether = false, FReprint = false, FNewColumn = false;
};

class TppReport : public TppProducer {
public:
    TppReport();
    ~TppReport() override;

    QString Name() const override { return FName; }
    void SetName(const QString& v) { FName = v; }
    TppDBPipeline* DataPipeline() const { return FPipeline; }
    void SetDataPipeline(TppDBPipeline* v) { FPipeline = v; }

    // Paper and margins (mm).
    TppPaperSize PaperSize() const { return FPaper; }
    void SetPaperSize(TppPaperSize v) { FPaper = v; }
    TppOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TppOrientation v) { FOrientation = v; }
    void SetMargins(double left, double top, double right, double bottom);
    double MarginLeft() const { return FMargin[0]; }
    double MarginTop() const { return FMargin[1]; }
    double MarginRight() const { return FMargin[2]; }
    double MarginBottom() const { return FMargin[3]; }
    double PageWidth() const;    // mm, with the orientation applied
    double PageHeight() const;
    // The width between the margins.
    double PrintableWidth() const { return PageWidth() - MarginLeft() - MarginRight(); }

    TppBand& Title() { return *FTitle; }
    TppBand& Header() { return *FHeader; }
    TppBand& ColumnHeader() { return *FColumnHeader; }
    TppBand& Detail() { return *FDetail; }
    TppBand& Summary() { return *FSummary; }
    TppBand& Footer() { return *FFooter; }
    // Adds the next inner group (the first is outermost).
    TppGroup& AddGroup(const QString& breakName = {});
    int GroupCount() const { return int(FGroups.size()); }
    TppGroup& Groups(int i) { return *FGroups.at(i); }

    // Columns across the page (1 to 6; others raise EReportError): detail bands and group
    // bands print in them, each column ColumnWidth wide (0: the printable width shared
    // equally); the column header prints above each column.
    int Columns() const { return FColumns; }
    void SetColumns(int v);
    double ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(double v) { FColumnWidth = v; }
    TppColumnTraversal ColumnTraversal() const { return FColumnTraversal; }
    void SetColumnTraversal(TppColumnTraversal v) { FColumnTraversal = v; }
    // The distance between the left edges of two columns.
    double ColumnPitch() const;

    // Stops the report after this many pages (0: no limit).
    int PageLimit() const { return FPageLimit; }
    void SetPageLimit(int v) { FPageLimit = v; }
    TppNoDataBehavior NoDataBehavior() const { return FNoData; }
    void SetNoDataBehavior(TppNoDataBehavior v) { FNoData = v; }
    QString NoDataText() const { return FNoDataText; }
    void SetNoDataText(const QString& v) { FNoDataText = v; }

    // The font new components take (on every band).
    void SetDefaultFont(const TppFont& font);

    TppNotifyEvent OnStartFirstPass, OnStartSecondPass, BeforePrint, AfterPrint, OnStartPage, OnEndPage;

    // Runs the first pass and, when what it printed needs one, the second, and keeps the
    // pages (Print also sends them to the device). OnStartSecondPass set asks for both.
    void Generate() override;
    const TppPages& Pages() const override { return FPages; }

    // During a run: the pass, the page being built and the page number as printed.
    TppPass CurrentPass() const { return FPass; }
    bool FirstPass() const { return FPass == TppPass::ppFirst; }
    bool SecondPass() const { return FPass == TppPass::ppSecond; }
    int AbsolutePageNo() const;
    int PageNo() const;
    // The pages of the current numbering run (known in the second pass; pages so far in the first).
    int PageCount() const;
    TDateTime PrintDateTime() const { return FPrintDateTime; }

private:
    friend class TppEngine;
    friend class TppGroup;
    friend struct TppRenderContext;
    QString FName;
    TppDBPipeline* FPipeline = nullptr;
    TppPaperSize FPaper = TppPaperSize::A4;
    TppOrientation FOrientation = TppOrientation::poPortrait;
    double FMargin[4] = {10, 10, 10, 10};
    std::unique_ptr<TppBand> FTitle, FHeader, FColumnHeader, FDetail, FSummary, FFooter;
    std::vector<std::unique_ptr<TppGroup>> FGroups;
    int FPageLimit = 0;
    int FColumns = 1;
    double FColumnWidth = 0;
    TppColumnTraversal FColumnTraversal = TppColumnTraversal::ctTopToBottom;
    TppNoDataBehavior FNoData = TppNoDataBehavior::ndBlankReport;
    QString FNoDataText = QStringLiteral("No data");
    TppPages FPages;
    TppPass FPass = TppPass::ppNone;
    TDateTime FPrintDateTime;
    class TppEngine* FEngine = nullptr;
};
