#pragma once
// TcxGridDBTableViewCL: what the program's windows do with their data grids, as class
// methods on the dataset grid (TDBTableView): style sheets by program part, column set-up,
// look-ups by field name, selection counts, incremental search and the star key.
#include "Platform/rtl/Variant.h"
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QString>

#include "Units/schema/DataClasses.h"

class QComboBox;
class TImageList;
class QKeyEvent;
class QLineEdit;
class TDataSet;
class TDBTableView;

class TcxGridDBTableViewCL : public TBaseCL {
public:
    // The style sheet of the program part from the style repository (ppUnknown as
    // ppReports): even and odd rows and the header; Tab moves to the next cell.
    static void SetupVelkadoStyleSheet(TDBTableView* ATableView, TProgramPart AProgramPart);
    static void SetupCurrentProgramPartStyleSheet(TDBTableView* ATableView);
    // The style sheet's name for a part; empty for a part whose grids keep their style.
    static QString StyleSheetName(TProgramPart AProgramPart);

    // The column of the field shown, moved to AIndex (0 or more), captioned, sized (above
    // 0), its header right-aligned for numbers, editable unless the field is read-only.
    // Nothing when the view has no column for the field.
    static void ColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                            const QString& ACaption);
    // The column of the field with caption and width; -1 when there is none.
    static int FormatColumn(TDBTableView* AView, const QString& AFieldName, const QString& ACaption, int AWidth);
    // With a field name: that column shown or hidden (and kept out of the chooser); with an
    // empty name every column hidden, whatever AHide says.
    static void HideColumn(TDBTableView* AView, const QString& AFieldName, bool AHide);
    static int GetFieldIndexByName(const TDBTableView* AView, const QString& AFieldName);
    static int GetSummaryIndexByName(TDBTableView* AView, const QString& AFieldName);
    static QString GetGridText(const TDBTableView* AView, int ARowIndex, const QString& AFieldName);
    // A Null value becomes 0.
    static Variant GetRecordValue(const TDBTableView* AView, int ARecordIndex, const QString& AFieldName);
    static bool MoreThanZeroSelected(const TDBTableView* AView);
    static bool MoreThanOneSelected(const TDBTableView* AView);
    static bool OneSelected(const TDBTableView* AView);
    // The row found for the text in the field's column: -1 without a column or a row that
    // begins with it; a row that only begins with the text keeps the focus but gives -1.
    static int SearchCellWithIncremental(TDBTableView* AView, const QString& AFieldName, const QString& ASearchString);
    // The star key (keypad *, or Shift with key code 191) in the field's column posts the
    // editor's text; true when it did.
    static bool StarKeyHandler(TDBTableView* AView, const QString& AFieldName, QLineEdit* AEdit, const QKeyEvent& AKey);

    // The record at a point of the view's cells; -1 off the records.
    static int GetIndexFromPoint(const TDBTableView* AView, int X, int Y);
    // For re-ordering by drag and drop: the sort number of the record under the point (0
    // without a record or dataset). A dataset without the field, or a view without its
    // column, raises the suite exception.
    static int GetDropRecSortNumberValue(TDBTableView* AView, int X, int Y, const QString& ASortOrderFieldName);
    // Without group rows every row is expanded, and a selected row is one data row.
    static bool IsFullExpanded(const TDBTableView* AView);
    static int OneSelectedGroupCount(const TDBTableView* AView);
    // The items of a choice box: a Null item when allowed, the special entries of ATypes, then
    // one item per row of the dataset: the result fields' values (";"-separated names) joined
    // by a blank, the key field's value, and the tag field's integer as the item's tag.
    static void TocxImageComboItems(TDataSet* ADataSet, const QString& AKeyFieldName,
                                    const QString& AResultFieldNames, QComboBox* AItems, const QString& ATagName,
                                    const TExtQueryAsStringsTypes& ATypes, bool AAllowNullValue);
    // One item per picture of the list: the picture, its index as text and as value.
    static void AddImagesToImageCmbBox(QComboBox* AItems, const TImageList* AImages);
    // The field's column set up as ColumnSetup does, edited through a choice of the list
    // dataset's rows: the key fields' value is stored, the list fields (";"-separated) shown.
    static void lcbColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                               const QString& ACaption, const QString& AKeyFieldNames,
                               const QString& AListFieldNames, TDataSet* AListSource);
    // Focuses the field's column in the current row and opens its editor.
    static void FocusAndEditField(TDBTableView* AView, const QString& AFieldName);
    // The role that holds an item's tag.
    static constexpr int TagRole = 0x0101;
};
