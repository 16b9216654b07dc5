#include "Units/reportframework/cxGridDbTableViewCL.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Platform/widgets/ImageList.h"
#include "Units/gui/StyleRepositoryDM.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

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

// Edits a column through a choice of a list dataset's rows.
class TLookupDelegate : public QStyledItemDelegate {
public:
    TLookupDelegate(QObject* AParent, QString AKeyField, QString AListFields, TDataSet* ASource)
        : QStyledItemDelegate(AParent), FKeyField(std::move(AKeyField)), FListFields(std::move(AListFields)), FSource(ASource)
    {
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
    TDataSet* FSource;
};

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

void TcxGridDBTableViewCL::SetupVelkadoStyleSheet(TDBTableView* ATableView, TProgramPart AProgramPart)
{
    if (!ATableView)
        return;
    const QString name = StyleSheetName(AProgramPart);
    const TDMStyleRepository* styles = DMStyleRepository();
    if (!name.isEmpty() && styles) {
        if (const TcxStyleSheet* sheet = styles->StyleSheet(name)) {
            ATableView->setAlternatingRowColors(true);
            ATableView->setStyleSheet(Rule(QStringLiteral("QTableView"), styles->Style(sheet->ContentEven)) +
                                      Rule(QStringLiteral("QTableView::item:alternate"), styles->Style(sheet->ContentOdd)) +
                                      Rule(QStringLiteral("QHeaderView::section"), styles->Style(sheet->Header)));
            ATableView->setProperty(StyleSheetProperty, name);
        }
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
    QHeaderView* header = AView->horizontalHeader();
    if (AIndex >= 0)
        header->moveSection(header->visualIndex(column), AIndex);
    TDataSetModel* model = AView->DataModel();
    model->setHeaderData(column, Qt::Horizontal, ACaption, Qt::DisplayRole);
    if (AWidth > 0)
        AView->setColumnWidth(column, AWidth);
    const TField* field = model->FieldOfColumn(column);
    const int alignment = model->data(model->index(0, column), Qt::TextAlignmentRole).isValid()
                              ? model->data(model->index(0, column), Qt::TextAlignmentRole).toInt()
                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    model->setHeaderData(column, Qt::Horizontal, alignment, Qt::TextAlignmentRole);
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

int TcxGridDBTableViewCL::GetFieldIndexByName(const TDBTableView* AView, const QString& AFieldName)
{
    return AView ? AView->ColumnOfField(AFieldName) : -1;
}

int TcxGridDBTableViewCL::GetSummaryIndexByName(TDBTableView* AView, const QString& AFieldName)
{
    if (!AView)
        return -1;
    const auto& items = AView->FooterSummary();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].FieldName.compare(AFieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TcxGridDBTableViewCL::GetGridText(const TDBTableView* AView, int ARowIndex, const QString& AFieldName)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return {};
    return AView->DataModel()->data(AView->DataModel()->index(ARowIndex, column), Qt::DisplayRole).toString();
}

Variant TcxGridDBTableViewCL::GetRecordValue(const TDBTableView* AView, int ARecordIndex, const QString& AFieldName)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0 || ARecordIndex < 0 || ARecordIndex >= AView->DataModel()->rowCount())
        return Variant(0);
    TDataSet* d = AView->DataModel()->DataSet();
    d->SetRecNo(ARecordIndex + 1);
    const Variant v = d->Fields(column)->Value();
    return v.IsNull() ? Variant(0) : v;
}

bool TcxGridDBTableViewCL::MoreThanZeroSelected(const TDBTableView* AView)
{
    return AView && AView->SelectedRowCount() > 0;
}

bool TcxGridDBTableViewCL::MoreThanOneSelected(const TDBTableView* AView)
{
    return AView && AView->SelectedRowCount() > 1;
}

bool TcxGridDBTableViewCL::OneSelected(const TDBTableView* AView)
{
    return AView && AView->SelectedRowCount() == 1;
}

int TcxGridDBTableViewCL::SearchCellWithIncremental(TDBTableView* AView, const QString& AFieldName,
                                                    const QString& ASearchString)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return -1;
    TDataSetModel* model = AView->DataModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->data(model->index(row, column), Qt::DisplayRole).toString();
        if (!text.startsWith(ASearchString, Qt::CaseInsensitive))
            continue;
        AView->setCurrentIndex(model->index(row, column));
        // Only a cell that is the text exactly counts; the focus stays on a beginning.
        return text == ASearchString ? row : -1;
    }
    return -1;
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
    AView->DataModel()->setData(AView->currentIndex(), AEdit->text(), Qt::EditRole);
    return true;
}

int TcxGridDBTableViewCL::GetIndexFromPoint(const TDBTableView* AView, int X, int Y)
{
    if (!AView)
        return -1;
    const QModelIndex index = AView->indexAt(QPoint(X, Y));
    return index.isValid() ? index.row() : -1;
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
    const int row = GetIndexFromPoint(AView, X, Y);
    if (row < 0)
        return 0;
    return GetRecordValue(AView, row, ASortOrderFieldName).AsInteger();
}

bool TcxGridDBTableViewCL::IsFullExpanded(const TDBTableView*)
{
    return true;
}

int TcxGridDBTableViewCL::OneSelectedGroupCount(const TDBTableView* AView)
{
    return AView && AView->SelectedRowCount() == 1 ? 1 : 0;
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
                                          const QString& ACaption, const QString& AKeyFieldNames,
                                          const QString& AListFieldNames, TDataSet* AListSource)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0)
        return;
    ColumnSetup(AView, AFieldName, AIndex, AWidth, ACaption);
    AView->SetColumnGrouping(column, false);
    AView->DataModel()->setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    AView->setItemDelegateForColumn(column, new TLookupDelegate(AView, AKeyFieldNames, AListFieldNames, AListSource));
}

void TcxGridDBTableViewCL::FocusAndEditField(TDBTableView* AView, const QString& AFieldName)
{
    const int column = GetFieldIndexByName(AView, AFieldName);
    if (column < 0 || !AView->currentIndex().isValid())
        return;
    const QModelIndex index = AView->DataModel()->index(AView->currentIndex().row(), column);
    AView->setCurrentIndex(index);
    AView->edit(index);
}
