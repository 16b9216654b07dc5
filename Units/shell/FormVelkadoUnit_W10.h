#pragma once
// The report windows' criteria columns: ArrangeSlideToggles stacks the slide toggles of one
// column one under another, and TDynamicFittetColumn describes a column of the layout
// that the report-window bases keep. TFormVelkado_W10 is the variant of the base form that
// can drop the skin's style from itself and its controls; no window derives from it.
//
// The window manager draws the title bars of top-level windows, so the caption colour is
// kept and painted only where the program draws a caption itself (see TFormVelkado).
#include "Units/gui/FormVelkadoUnit.h"

#include <QString>
#include <array>

enum class TUsageType { utAll, utFilters, utStatus, utDisplay, utSortBy, utPeriod };

// One criteria column: its scroll box's name, its kind, its top, and, when it is stacked
// under another column, that column's name and its top there.
struct TDynamicFittetColumn {
    QString ComponentName;
    TUsageType UsageType;
    int Top;
    QString StackUnder;
    int StackedTop;
    int Indent;
};

// The five columns both report-window bases lay out.
extern const std::array<TDynamicFittetColumn, 5> ReportCriteriaColumns;

class TFormVelkado_W10 : public TFormVelkado {
    Q_OBJECT
public:
    // The gap between two stacked toggles, and before one that asks for a double space.
    static constexpr int ToggleGap = 4;
    static constexpr int ToggleDoubleGap = 20;

    explicit TFormVelkado_W10(QWidget* AParent = nullptr);

    // Stacks the visible slide toggles that lie directly in AScrollBox (or one level deeper,
    // but not in a group box) by their tops: the first keeps its place, each next one goes
    // under the one before at the first one's left. A column with fewer than two is left
    // alone. A QScrollArea stands for the widget it scrolls.
    static void ArrangeSlideToggles(QWidget* AForm, QWidget* AScrollBox);

    bool SkinEnabled() const { return FSkinEnabled; }
    // False removes the skin's style sheets from the form and every control under it.
    void SetSkinEnabled(bool Value);
    // A form designed without the skin: every control but the plain push buttons loses it.
    void Loaded();

private:
    void RemoveSkin(bool AKeepButtons);

    bool FSkinEnabled = true;
};
