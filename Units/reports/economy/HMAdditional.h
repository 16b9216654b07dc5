#pragma once
// THotelManagerAdditional: the data window "Hotel Manager Additional", in which the hotel
// manager keeps per hotel and day a turnover and a number of work hours that the system
// holds nowhere else; the hotel manager's report adds them to its figures. The rows are
// edited in a grid and saved through the editing unit THotelManagerAdditionalXX, which the
// main window's "Hotel Manager" entry makes and binds. Who may change them is the user's
// right to the reports' statistics function; everyone else only sees them.
#include "Units/shell/FormChildBase.h"

#include <functional>

class TDBGrid;
class TDBTableView;
class TDataSet;
class THotelManagerAdditionalXX;
class TValidateDataSet;

class THotelManagerAdditional : public TFormChild {
    Q_OBJECT
public:
    static constexpr const char* ClassName = "THotelManagerAdditional";
    // SetGridEditing's flags: all grid editing (with the window's colour), or only
    // appending and inserting rows.
    static constexpr int GridEditAll = 1;
    static constexpr int GridEditAppend = 8;
    // The reports' function whose right decides whether the rows may be changed.
    static constexpr int AccessFunction = 10;

    explicit THotelManagerAdditional(QWidget* AOwner = nullptr);

    THotelManagerAdditionalXX* GetHotelManagerAdditionalXX() const;
    // The base's binding, then the unit takes HandleInvalidData.
    void SetXX(TBaseXX* AValue) override;
    // The unit has no row rules: every row is accepted.
    bool HandleInvalidData(TDataSet* ADataSet, TValidateDataSet* AErrorDataSet);
    // Turns the grid's editing on or off: GridEditAll also deleting, editing cells and the
    // window's colour; GridEditAll or GridEditAppend appending and inserting rows.
    void SetGridEditing(bool AEnable, int AFlags);
    // A new row in the grid, focused; the hourglass cursor comes back however it ends.
    void bbInsertClick();
    // The focused row deleted after the question; false when not allowed, declined or none.
    bool DeleteFocusedRow();

    TDBTableView* View() const;
    bool CanAppend() const { return FCanAppend; }
    bool CanEdit() const { return FCanEdit; }
    bool CanDelete() const { return FCanDelete; }

    // Replaces the question before a row is deleted (true: delete), so that tests answer it.
    using TConfirmDelete = std::function<bool(QWidget* AForm)>;
    static void SetConfirmDelete(TConfirmDelete AConfirm);

protected:
    // Binds the grid to the unit's rows and the hotel lookup, and the rights to the buttons.
    void RefreshChild() override;
    // A save reads the rows again: the grid is bound to them anew.
    void AfterSave() override { BuildGrid(); }
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildGrid();
    // The edit triggers and the columns' editing as CanEdit says.
    void ApplyCellEditing();

    TDBGrid* FGrid;
    bool FCanAppend = false;
    bool FCanEdit = false;
    bool FCanDelete = false;
};
