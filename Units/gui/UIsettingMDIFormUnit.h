#pragma once
// TUIsettingMDIForm: the base of MDI child windows that keep a per-user setting (the
// content of a QMdiSubWindow). Its caption is always painted: in the fixed colour
// $00694E44 while hotel colours are off, otherwise in the colour the window is given; its
// buttons and grid views take the style repository's colours.
#include "Units/gui/UIsettingFormUnit.h"

class QTableView;
class TDBTableView;

class TUIsettingMDIForm : public TUIsettingForm {
    Q_OBJECT
public:
    // The caption colour of MDI children while hotel colours are off.
    static constexpr TColor FixedCaptionColor = 0x00694E44;

    using TUIsettingForm::TUIsettingForm;

    void SetCaptionColor(TColor Value) override;
    void ApplyModuleColors() override;
    // Headers without cell borders in the header style, grid lines in the button-face
    // colour, even and odd rows as the report windows' style sheet says.
    static void ApplyStylesToTableView(QTableView* AView);
    // The same for a data grid, through its drawing handlers where it has none of its own:
    // column headers (and a banded view's bands, their captions left-justified) without
    // cell borders, footer cells framed in their own background colour.
    static void ApplyStylesToTableView(TDBTableView* AView);

protected:
    void Creating() override;
};
