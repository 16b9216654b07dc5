#pragma once
// TControlFlowPanel: a panel that lays its child widgets out in a grid of equal cells, one
// page at a time. The main window's sub-menu and system columns are such panels of menu
// buttons: with AutoSize one column whose cells together fill the panel's height.
#include <QWidget>

enum class TFlowStyle {
    fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop, fsRightLeftBottomTop,
    fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft, fsBottomTopRightLeft
};

class TControlFlowPanel : public QWidget {
    Q_OBJECT
public:
    // The dynamic property (a QMargins) with which a child keeps a margin inside its cell.
    static constexpr const char* AlignMarginsProperty = "AlignMargins";

    explicit TControlFlowPanel(QWidget* AParent = nullptr);

    int ApproxWidth() const { return FApproxWidth; }
    void SetApproxWidth(int Value);
    int ApproxHeight() const { return FApproxHeight; }
    void SetApproxHeight(int Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TFlowStyle FlowStyle() const { return FFlowStyle; }
    void SetFlowStyle(TFlowStyle Value);
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    int PageCount() const { return FPageCount; }
    int Page() const { return FPage; }
    // Recomputes the pages, clamps the page and places the widgets again.
    void SetPage(int Value);

    // Frees every child widget, from the last; back to page 0 of 1.
    void ClearControls();
    // Places the widgets now (the panel does it on every resize and change of its children).
    void AlignControls();

signals:
    void Aligned();

protected:
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    QList<QWidget*> ChildWidgets() const;
    void ComputePages(int AVisible);

    int FApproxWidth = 75;
    int FApproxHeight = 32;
    bool FAutoSize = false;
    TFlowStyle FFlowStyle = TFlowStyle::fsLeftRightTopBottom;
    int FColumns = 1;
    int FRows = 1;
    int FPageCount = 1;
    int FPage = 0;
    bool FAligning = false;
};
