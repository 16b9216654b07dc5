#include "Units/reportframework/cxGridDbTableViewCL.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GroupingProxyModel.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Platform/widgets/ImageList.h"
#include "Units/gui/StyleRepositoryDM.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

const char* const StyleSheetProperty = "velkadoStyleSheet";

// A grid style as a Qt style sheet rule.
QString Rule(const QString& ASelector, const TcxStyle* AStyle)
{
    if (!AStyle)
        return {};
    QString rule = ASelector + QStringLiteral(" {");
    if (AStyle->Color != clDefault)
        rule += QStringLiteral(" background-color: %1;").arg(ColorToQColor(AStyle->Color).name());
    if (AStyle->TextColor != clDefault)
        rule += QStringLiteral(" color: %1;").arg(ColorToQColor(AStyle->TextColor).name());
    if (AStyle->Bold)
        rule += QStringLiteral(" font-weight: bold;");
    return rule + QStringLiteral(" }\n");
}

// Edits a column through a choice of a list dataset's rows, the drop-down button shown in
// every cell. Until a list is bound the choice is empty.
class TLookupDelegate : public QStyledItemDelegate {
public:
    explicit TLookupDelegate(QObject* AParent) : QStyledItemDelegate(AParent) {}
    void Bind(QString AKeyField, QString AListFields, TDataSet* ASource)
    {
        FKeyField = std::move(AKeyField);
        FListFields = std::move(AListFields);
        FSource = ASource;
    }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QStyleOptionComboBox box;
        box.rect = AOption.rect;
        box.state = AOption.state;
        box.palette = AOption.palette;
        box.currentText = AIndex.data(Qt::DisplayRole).toString();
        QStyle* style = AOption.widget ? AOption.widget->style() : QApplication::style();
        style->drawComplexControl(QStyle::CC_ComboBox, &box, APainter, AOption.widget);
        style->drawControl(QStyle::CE_ComboBoxLabel, &box, APainter, AOption.widget);
    }
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(AParent);
        TcxGridDBTableViewCL::TocxImageComboItems(FSource, FKeyField, FListFields, box, {}, {}, false);
        return box;
    }
    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        auto* box = static_cast<QComboBox*>(AEditor);
        box->setCurrentIndex(box->findData(AIndex.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
    {
        AModel->setData(AIndex, static_cast<QComboBox*>(AEditor)->currentData(), Qt::EditRole);
    }

private:
    QString FKeyField;
    QString FListFields;
    TDataSet* FSource = nullptr;
};

// Shows and edits a column's text with one horizontal alignment.
class TAlignedTextDelegate : public QStyledItemDelegate {
public:
    TAlignedTextDelegate(QObject* AParent, Qt::Alignment AAlignment) : QStyledItemDelegate(AParent), FAlignment(AAlignment) {}
    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setAlignment(FAlignment | Qt::AlignVCenter);
        return editor;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        AOption->displayAlignment = FAlignment | Qt::AlignVCenter;
    }

private:
    Qt::Alignment FAlignment;
};

// Header alignment: right for whole numbers, floats, currency and decimals.
bool RightAlignedHeader(const TField* AField)
{
    switch (AField->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return true;
    default:
        return false;
    }
}

// The display text of a column in a row as the view shows it: a group row has its value in
// the column it groups by and nothing elsewhere.
QString RowText(const TDBTableView* AView, const QModelIndex& ARow, int AColumn)
{
    if (!AView->IsGroupRow(ARow))
        return ARow.siblingAtColumn(AColumn).data(Qt::DisplayRole).toString();
    const int level = AView->RowLevel(ARow);
    if (AView->ColumnGroupIndex(AColumn) != level)
        return {};
    return AView->GroupModel()->GroupPath(ARow).value(level);
}

}   // namespace

QString TcxGridDBTableViewCL::StyleSheetName(TProgramPart AProgramPart)
{
    switch (AProgramPart) {
    case TProgramPart::ppMarketing: return QStringLiteral("cxMarketingTableViewStyleSheet");
    case TProgramPart::ppReception: return QStringLiteral("cxReceptionGridTableViewStyleSheet");
    case TProgramPart::ppCashier: return QStringLiteral("cxCashierGridTableViewStyleSheet");
    case TProgramPart::ppHotelSetup: return QStringLiteral("cxHotelSetupGridTableViewStyleSheet");
    case TProgramPart::ppManagement: return QStringLiteral("cxManagementGridTableViewStyleSheet");
    case TProgramPart::ppUnknown:
    case TProgramPart::ppReports: return QStringLiteral("cxReportsGridTableViewStyleSheet");
    case TProgramPart::ppNightAudit: return QStringLiteral("cxNightAuditGridTableViewStyleSheet");
    default: return {};
    }
}

bool TcxGridDBTableViewCL::BandedStyleSheetName(TProgramPart AProgramPart, QString& AName)
{
    switch (AProgramPart) {
    case TProgramPart::ppMarketing:
    case TProgramPart::ppManagement: AName = QStringLiteral("cxManagementBandedTableViewStyleSheet"); return true;
    case TProgramPart::ppReception: AName = QStringLiteral("cxReceptionBandedTableViewStyleSheet"); return true;
    case TProgramPart::ppHotelSetup: AName = QStringLiteral("cxHotelSetupGridBandedTableViewStyleSheet"); return true;
    case TProgramPart::ppCashier:
    case TProgramPart::ppUnknown:
    case TProgramPart::ppReports:
    case TProgramPart::ppNightAudit: AName.clear(); return true;
    default: return false;
    }
}

void TcxGridDBTableViewCL::SetupVelkadoStyleSheet(TDBTableView* ATableView, TProgramPart AProgramPart)
{
    if (!ATableView)
        return;
    QString name;
    const bool known = dynamic_cast<TDBBandedTableView*>(ATableView) ? BandedStyleSheetName(AProgramPart, name)
                                                                     : !(name = StyleSheetName(AProgramPart)).isEmpty();
    const TDMStyleRepository* styles = DMStyleRepository();
    const TcxStyleSheet* sheet = styles && !name.isEmpty() ? styles->StyleSheet(name) : nullptr;
    if (sheet) {
        ATableView->setAlternatingRowColors(true);
        ATableView->setStyleSheet(Rule(QStringLiteral("QTreeView"), styles->Style(sheet->ContentEven)) +
                                  Rule(QStringLiteral("QTreeView::item:alternate"), styles->Style(sheet->ContentOdd)) +
                                  Rule(QStringLiteral("QHeaderView::section"), styles->Style(sheet->Header)));
        ATableView->setProperty(StyleSheetProperty, name);
    } else if (known && name.isEmpty()) {
        // A part without a sheet for banded views clears the one the view had.
        ATableView->setStyleSheet(QString());
        ATableView->setProperty(StyleSheetProperty, QString());
    }
    ATableView->setTabKeyNavigation(true);
}

void TcxGridDBTableViewCL::SetupCurrentProgramPartStyleSheet(TDBTableView* ATableView)
{
    SetupVelkadoStyleSheet(ATableView, TProgramPart::ppReports);
}

void TcxGridDBTableViewCL::ColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                                       const QString& ACaption)
{
    const int column = AView ? AView->ColumnOfField(AFieldName) : -1;
    if (column < 0)
        return;
    AView->setColumnHidden(column, false);
    AView->SetColumnHidden(column, false);
    QHeaderView* header = AView->header();
    if (AIndex >= 0)
        header->moveSection(header->visualIndex(column), std::min(AIndex, header->count() - 1));
    TDataSetModel* model = AView->DataModel();
    model->setHeaderData(column, Qt::Horizontal, ACaption, Qt::DisplayRole);
    if (AWidth > 0)
        AView->setColumnWidth(column, AWidth);
    const TField* field = model->FieldOfColumn(column);
    model->setHeaderData(column, Qt::Horizontal,
                         int((RightAlignedHeader(field) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter),
                         Qt::TextAlignmentRole);
    AView->SetColumnEditable(column, !field->ReadOnly());
}

int TcxGridDBTableViewCL::FormatColumn(TDBTableView* AView, const QString& AFieldName, const QString& ACaption, int AWidth)
{
    const int column = AView ? AView->ColumnOfField(AFieldName) : -1;
    if (column < 0)
        return -1;
    AView->DataModel()->setHeaderData(column, Qt::Horizontal, ACaption, Qt::DisplayRole);
    AView->setColumnWidth(column, AWidth);
    return column;
}

int TcxGridDBTableViewCL::FormatColumn(TDBTableView* AView, const QString& AFieldName, const QString& ACaption, int AWidth,
                                       Qt::Alignment AAlignment)
{
    const int column = FormatColumn(AView, AFieldName, ACaption, AWidth);
    if (column >= 0)
        SetColumnDelegate(AView, column, new TAlignedTextDelegate(AView, AAlignment & Qt::AlignHorizontal_Mask));
    return column;
}

void TcxGridDBTableViewCL::SetColumnDelegate(TDBTableView* AView, int AColumn, QAbstractItemDelegate* ADelegate)
{
    QAbstractItemDelegate* old = AView->itemDelegateForColumn(AColumn);
    AView->setItemDelegateForColumn(AColumn, ADelegate);
    if (old && old != ADelegate && old->parent() == AView)
        old->deleteLater();
}

void TcxGridDBTableViewCL::HideColumn(TDBTableView* AView, const QString& AFieldName, bool AHide)
{
    if (!AView || !AView->DataModel())
        return;
    if (AFieldName.isEmpty()) {
        for (int c = 0; c < AView->DataModel()->columnCount(); ++c) {
            AView->setColumnHidden(c, true);
            AView->SetColumnHidden(c, true);
        }
        return;
    }
    const int column = AView->ColumnOfField(AFieldName);
    if (column < 0)
        return;
    AView->setColumnHidden(column, AHide);
    AView->SetColumnHidden(column, AHide);
}

void TcxGridDBTableViewCL::RemoveDataSetFields(TDBTableView* AView)
{
    if (AView)
        AView->RemoveDataSetColumns();
}

int TcxGridDBTableViewCL::GetFieldIndexByName(const TDBTableView* AView, const QString& AFieldName)
{
    return AView ? AView->ColumnOfField(AFieldName) : -1;
}

int TcxGridDBTableViewCL::GetSummaryIndexByName(const TDBTableView* AView, const QString& AFieldName)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return -1;
    const auto& items = AView->FooterSummary();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (AView->ColumnOfField(items[i].FieldName) == column)
            return int(i);
    return -1;
}

QString TcxGridDBTableViewCL::GetGridText(const TDBTableView* AView, int ARowIndex, const QString& AFieldName)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return {};
    const QModelIndexList rows = AView->VisibleRows();
    return ARowIndex >= 0 && ARowIndex < rows.size() ? RowText(AView, rows[ARowIndex], column) : QString();
}

Variant TcxGridDBTableViewCL::GetRecordValue(const TDBTableView* AView, int ARecordIndex, const QString& AFieldName)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0 || ARecordIndex < 0 || ARecordIndex >= AView->DataModel()->rowCount())
        return Variant(0);
    AView->DataModel()->DataSet()->SetRecNo(ARecordIndex + 1);
    const Variant v = AView->DataModel()->FieldOfColumn(column)->Value();
    return v.IsNull() ? Variant(0) : v;
}

bool TcxGridDBTableViewCL::MoreThanZeroSelected(const TDBTableView* AView)
{
    return AView && AView->SelectedRowCount() > 0;
}

bool TcxGridDBTableViewCL::MoreThanOneSelected(const TDBTableView* AView)
{
    return AView && (AView->SelectedRowCount() > 1 || OneSelectedGroupCount(AView) > 1);
}

bool TcxGridDBTableViewCL::OneSelected(const TDBTableView* AView)
{
    return AView && AView->SelectedRowCount() == 1 && OneSelectedGroupCount(AView) < 2;
}

int TcxGridDBTableViewCL::SearchCellWithIncremental(TDBTableView* AView, const QString& AFieldName,
                                                    const QString& ASearchString)
{
    return SearchCellWithIncremental(AView, GetFieldIndexByName(AView, AFieldName), ASearchString);
}

int TcxGridDBTableViewCL::SearchCellWithIncremental(TDBTableView* AView, int AColumn, const QString& ASearchString)
{
    if (!AView || !AView->model() || AColumn < 0 || AColumn >= AView->model()->columnCount())
        return -1;
    const QModelIndex focused = AView->currentIndex();
    // Every record from the top, those inside collapsed groups as well.
    QModelIndex found;
    const auto search = [&](auto&& self, const QModelIndex& AParent) -> bool {
        for (int r = 0; r < AView->model()->rowCount(AParent); ++r) {
            const QModelIndex row = AView->model()->index(r, AColumn, AParent);
            if (AView->IsGroupRow(row) ? self(self, row.siblingAtColumn(0))
                                       : row.data(Qt::DisplayRole).toString().startsWith(ASearchString, Qt::CaseInsensitive)) {
                if (!found.isValid())
                    found = row;
                return true;
            }
        }
        return false;
    };
    if (!search(search, QModelIndex())) {
        AView->setCurrentIndex(focused);
        return -1;
    }
    for (QModelIndex group = found.parent(); group.isValid(); group = group.parent())
        AView->expand(group);
    if (found.data(Qt::DisplayRole).toString() != ASearchString) {
        // Only a cell that is the text exactly counts; the focus stays on a beginning.
        AView->setCurrentIndex(found.siblingAtColumn(focused.isValid() ? focused.column() : 0));
        return -1;
    }
    AView->setCurrentIndex(found);
    return AView->VisibleRowIndex(found);
}

bool TcxGridDBTableViewCL::StarKeyHandler(TDBTableView* AView, const QString& AFieldName, QLineEdit* AEdit,
                                          const QKeyEvent& AKey)
{
    const bool keypadStar = AKey.key() == Qt::Key_Asterisk && (AKey.modifiers() & Qt::KeypadModifier) &&
                            !(AKey.modifiers() & Qt::ShiftModifier);
    const bool shiftStar = AKey.key() == Qt::Key_Asterisk && (AKey.modifiers() & Qt::ShiftModifier);
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (!(keypadStar || shiftStar) || column < 0 || !AEdit || AView->currentIndex().column() != column)
        return false;
    return AView->model()->setData(AView->currentIndex(), AEdit->text(), Qt::EditRole);
}

int TcxGridDBTableViewCL::GetIndexFromPoint(const TDBTableView* AView, int X, int Y)
{
    return AView ? AView->RecordIndex(AView->indexAt(QPoint(X, Y))) : -1;
}

int TcxGridDBTableViewCL::GetDropRecSortNumberValue(TDBTableView* AView, int X, int Y,
                                                   const QString& ASortOrderFieldName)
{
    if (!AView || !AView->DataModel() || !AView->DataModel()->DataSet())
        return 0;
    TDataSet* d = AView->DataModel()->DataSet();
    if (!d->FindField(ASortOrderFieldName) || AView->ColumnOfField(ASortOrderFieldName) < 0)
        throw EVelkadoException(QStringLiteral("TcxGridDBTableViewCL"), QStringLiteral("MoveBySortNumber"),
                                QStringLiteral("Field/column '%1' not found (in dataset / in cxGridTableView)")
                                    .arg(ASortOrderFieldName));
    const int record = GetIndexFromPoint(AView, X, Y);
    if (record < 0)
        return 0;
    return GetRecordValue(AView, record, ASortOrderFieldName).AsInteger();
}

bool TcxGridDBTableViewCL::IsFullExpanded(const TDBTableView* AView)
{
    if (!AView)
        return true;
    const QModelIndexList rows = AView->VisibleRows();
    return std::none_of(rows.begin(), rows.end(),
                        [AView](const QModelIndex& ARow) { return AView->IsGroupRow(ARow) && !AView->isExpanded(ARow); });
}

int TcxGridDBTableViewCL::OneSelectedGroupCount(const TDBTableView* AView)
{
    if (!AView || AView->SelectedRowCount() != 1)
        return 0;
    const QModelIndex row = AView->selectionModel()->selectedRows().first();
    return AView->IsGroupRow(row) ? AView->model()->rowCount(row) : 1;
}

void TcxGridDBTableViewCL::TocxImageComboItems(TDataSet* ADataSet, const QString& AKeyFieldName,
                                               const QString& AResultFieldNames, QComboBox* AItems,
                                               const QString& ATagName, const TExtQueryAsStringsTypes& ATypes,
                                               bool AAllowNullValue)
{
    if (!AItems)
        return;
    AItems->clear();
    if (AAllowNullValue)
        AItems->addItem(QString(), QVariant());
    for (TExtQueryAsStringsType t : {TExtQueryAsStringsType::eqastNone, TExtQueryAsStringsType::eqastEmpty,
                                     TExtQueryAsStringsType::eqastDefault, TExtQueryAsStringsType::eqastAll})
        if (ATypes.Contains(t)) {
            AItems->addItem(ExtQueryAsStringsText(t), ExtQueryAsStringsNumber(t));
            AItems->setItemData(AItems->count() - 1, 0, TagRole);
        }
    if (!ADataSet || !ADataSet->Active())
        return;
    QStringList fields;
    for (const QString& f : AResultFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << f.trimmed();
    for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next()) {
        QStringList parts;
        for (const QString& f : fields)
            parts << ADataSet->FieldByName(f)->AsString();
        const Variant key = ADataSet->FieldByName(AKeyFieldName)->Value();
        AItems->addItem(parts.join(QLatin1Char(' ')), key.IsNull() ? QVariant() : QVariant(key.AsString()));
        if (!ATagName.isEmpty())
            AItems->setItemData(AItems->count() - 1, ADataSet->FieldByName(ATagName)->AsInteger(), TagRole);
    }
}

void TcxGridDBTableViewCL::AddImagesToImageCmbBox(QComboBox* AItems, const TImageList* AImages)
{
    if (!AItems || !AImages)
        return;
    for (int i = 0; i < AImages->Count(); ++i)
        AItems->addItem(AImages->Icon(i), QString::number(i), i);
}

void TcxGridDBTableViewCL::lcbColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                                          const QString& ACaption)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return;
    ColumnSetup(AView, AFieldName, AIndex, AWidth, ACaption);
    AView->SetColumnGrouping(column, false);
    if (!dynamic_cast<TLookupDelegate*>(AView->itemDelegateForColumn(column)))
        SetColumnDelegate(AView, column, new TLookupDelegate(AView));
}

void TcxGridDBTableViewCL::lcbColumnSetup(TDBTableView* AView, const QString& AFieldName, int AIndex, int AWidth,
                                          const QString& ACaption, const QString& AKeyFieldNames,
                                          const QString& AListFieldNames, TDataSet* AListSource)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return;
    lcbColumnSetup(AView, AFieldName, AIndex, AWidth, ACaption);
    AView->DataModel()->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    static_cast<TLookupDelegate*>(AView->itemDelegateForColumn(column))->Bind(AKeyFieldNames, AListFieldNames, AListSource);
}

void TcxGridDBTableViewCL::FocusAndEditField(TDBTableView* AView, const QString& AFieldName)
{
    if (!AView || !AView->currentIndex().isValid())
        return;
    QModelIndex row = AView->currentIndex().siblingAtColumn(0);
    if (AView->IsGroupRow(row)) {
        // Down to the group's first record: one row per grouped column below the row's level.
        AView->expandRecursively(row);
        for (int steps = AView->GroupingCount() - AView->RowLevel(row); steps > 0; --steps) {
            const QModelIndex below = AView->indexBelow(row);
            if (!below.isValid())
                break;
            row = below;
        }
        AView->setCurrentIndex(row);
    }
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return;
    const QModelIndex index = row.siblingAtColumn(column);
    AView->setCurrentIndex(index);
    AView->edit(index);
}
