#pragma once
// TcxGridDBTableViewCL: what the program's windows do with their data grids, as class
// methods on the dataset grid (TDBTableView): style sheets by program part, column set-up,
// look-ups by field name, group rows, selection counts, incremental search and the star key.
#include "Platform/rtl/Variant.h"
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QString>

#include "Units/schema/DataClasses.h"

class QAbstractItemDelegate;
class QComboBox;
class TImageList;
class QKeyEvent;
class QLineEdit;
class TDataSet;
class TDBTableView;

class TcxGridDBTableViewCL : public TBaseCL {
public:
    // The style sheet of the program part from the style repository (ppUnknown as
    // ppReports): even and odd rows and the header. Banded views take the part's banded
    // sheet, and parts without one clear it. Tab moves to the next cell.
    static void SetupVelkadoStyleSheet(TDBTableView* ATableView, TProgramPart AProgramPart);
    static void SetupCurrentProgramPartStyleSheet(TDBTableView* ATableView);
    // The style sheet's name for a part; empty for a part whose grids keep their style.
    static QString StyleSheetName(TProgramPart AProgramPart);
    // The banded views' sheet of a part (empty: cleared); false for a part whose banded
    // views keep their style.
    static bool BandedStyleSheetName(TProgramPart AProgramPart, QString& AName);

    // The column of the field shown, moved to AIndex (0 or more), captioned, sized (above
    // 0), its header right-aligned for numbers, editable unless the field is read-only.
    // Nothing when the view has no column for the field.
    static void ColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                            const QString& ACaption);
    // The column of the field with caption and width; -1 when there is none.
    static int FormatColumn(TDBTableView* AView, const QString& AFieldName, const QString& ACaption, int AWidth);
    // The same, the column shown and edited with that horizontal alignment.
    static int FormatColumn(TDBTableView* AView, const QString& AFieldName, const QString& ACaption, int AWidth,
                            Qt::Alignment AAlignment);
    // With a field name: that column shown or hidden (and kept out of the chooser); with an
    // empty name every column hidden, whatever AHide says.
    static void HideColumn(TDBTableView* AView, const QString& AFieldName, bool AHide);
    // Frees the columns of nested dataset fields.
    static void RemoveDataSetFields(TDBTableView* AView);
    // Also for banded views.
    static int GetFieldIndexByName(const TDBTableView* AView, const QString& AFieldName);
    // The footer summary item of the field's column; -1 when there is none.
    static int GetSummaryIndexByName(const TDBTableView* AView, const QString& AFieldName);
    // The text in a row as the view shows rows (group rows included; a group row has its
    // value in the column it groups by).
    static QString GetGridText(const TDBTableView* AView, int ARowIndex, const QString& AFieldName);
    // The value of a record (in the dataset's order); a Null value becomes 0.
    static Variant GetRecordValue(const TDBTableView* AView, int ARecordIndex, const QString& AFieldName);
    static bool MoreThanZeroSelected(const TDBTableView* AView);
    // More than one row selected, or one group row with more than one child.
    static bool MoreThanOneSelected(const TDBTableView* AView);
    static bool OneSelected(const TDBTableView* AView);
    // The row found for the text in the column: the first record from the top (its groups
    // expanded) whose text begins with it. -1 without a column or such a record, the focus
    // where it was; a record that only begins with the text takes the focus but gives -1.
    static int SearchCellWithIncremental(TDBTableView* AView, const QString& AFieldName, const QString& ASearchString);
    static int SearchCellWithIncremental(TDBTableView* AView, int AColumn, const QString& ASearchString);
    // The star key (keypad *, or Shift with key code 191) in the field's column posts the
    // editor's text; true when it did.
    static bool StarKeyHandler(TDBTableView* AView, const QString& AFieldName, QLineEdit* AEdit, const QKeyEvent& AKey);

    // The record at a point of the view's cells; -1 off the records (group rows too).
    static int GetIndexFromPoint(const TDBTableView* AView, int X, int Y);
    // For re-ordering by drag and drop: the sort number of the record under the point (0
    // without a record or dataset). A dataset without the field, or a view without its
    // column, raises the suite exception.
    static int GetDropRecSortNumberValue(TDBTableView* AView, int X, int Y, const QString& ASortOrderFieldName);
    // Every group row in view is expanded.
    static bool IsFullExpanded(const TDBTableView* AView);
    // 0 unless exactly one row is selected; 1 for a record; for a group row its children.
    static int OneSelectedGroupCount(const TDBTableView* AView);
    // The items of a choice box: a Null item when allowed, the special entries of ATypes, then
    // one item per row of the dataset: the result fields' values (";"-separated names) joined
    // by a blank, the key field's value, and the tag field's integer as the item's tag.
    static void TocxImageComboItems(TDataSet* ADataSet, const QString& AKeyFieldName,
                                    const QString& AResultFieldNames, QComboBox* AItems, const QString& ATagName,
                                    const TExtQueryAsStringsTypes& ATypes, bool AAllowNullValue);
    // One item per picture of the list: the picture, its index as text and as value.
    static void AddImagesToImageCmbBox(QComboBox* AItems, const TImageList* AImages);
    // The field's column set up as ColumnSetup does, not to be grouped by, edited through a
    // choice box whose button shows in every cell.
    static void lcbColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                               const QString& ACaption);
    // The same, the choice offering the list dataset's rows: the key fields' value is
    // stored, the list fields (";"-separated) shown.
    static void lcbColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                               const QString& ACaption, const QString& AKeyFieldNames,
                               const QString& AListFieldNames, TDataSet* AListSource);
    // On a group row, first expands it with its groups and moves down to its first record;
    // then focuses the field's column there and opens its editor.
    static void FocusAndEditField(TDBTableView* AView, const QString& AFieldName);
    // The role that holds an item's tag.
    static constexpr int TagRole = 0x0101;

private:
    // Replaces the column's delegate, freeing one the view owned.
    static void SetColumnDelegate(TDBTableView* AView, int AColumn, QAbstractItemDelegate* ADelegate);
};
