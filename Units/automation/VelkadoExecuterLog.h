#pragma once
// TVelkadoLog: the MDI child "Velkado Log" that shows the report executer's log rows (table
// VelkadoExecuterLog) of a period, newest first, read only, with a find panel, and exports
// them to a text file. The main window opens it from the support login's Service menu
// and reloads it for the day clicked in its calendar; the unit registers the class with
// the shell at start-up, since the shell lies below the report framework.
#include "Platform/rtl/DateTime.h"
#include "Units/shell/FormChildBase.h"

#include <QString>
#include <functional>

class QPushButton;
class QStyledItemDelegate;
class TDBGrid;
class TDataSet;
class TValidateDataSet;
class TDBTableView;
class TGridFindPanel;
class TVelkadoExecuterLogXX;

// The texts of the log types (TLogEntryType), by LogType; empty for none and for unknown.
QString LogEntryTypeName(int ALogType);

class TVelkadoLog : public TFormChild {
    Q_OBJECT
public:
    explicit TVelkadoLog(QWidget* AOwner = nullptr);

    TDateTime FromDate() const { return FFromDate; }
    TDateTime ToDate() const { return FToDate; }
    void SetFromDate(TDateTime AValue) { FFromDate = AValue; }
    void SetToDate(TDateTime AValue) { FToDate = AValue; }
    // The rows of FromDate to ToDate, both whole days, read again.
    void LoadData();
    // Binds the unit (a TVelkadoExecuterLogXX) and takes its period.
    void SetXX(TBaseXX* AValue) override;

    TDBTableView* View() const;
    TGridFindPanel* FindPanel() const { return FFindPanel; }
    QPushButton* btnExport;
    void btnExportClick();

    // The save dialog (parent, initial folder, proposed name; the chosen name, empty when
    // cancelled) and the opening of the written file; tests replace them.
    using TSaveDialog = std::function<QString(QWidget* AParent, const QString& AFolder, const QString& AFileName)>;
    using TFileOpener = std::function<void(const QString& AFileName)>;
    static void SetSaveDialog(TSaveDialog ADialog);
    static void SetFileOpener(TFileOpener AOpener);

protected:
    void RefreshChild() override;

private:
    TVelkadoExecuterLogXX* LogXX() const;
    // The columns from the fields and their set-up; the first row focused.
    void BuildGrid();
    // Whether the validation rows (or the manager's own) hold none.
    bool HandleInvalidData(TDataSet* ADataSet, TValidateDataSet* AErrorDataSet);

    TDateTime FFromDate;
    TDateTime FToDate;
    TDBGrid* FGrid;
    TGridFindPanel* FFindPanel;
    QStyledItemDelegate* FTypeDelegate;
    QStyledItemDelegate* FUserDelegate;
};

namespace VelkadoExecuterLog {
class TUnitController {
public:
    // Registers the viewer with the main window's Service menu.
    static void Initialization();
    static void Finalization();
};
}   // namespace VelkadoExecuterLog
