#pragma once
// TLookupComboDelegate: a grid column edited with a drop-down of a lookup dataset's rows.
// The drop-down lists their list field and writes the chosen row's key field into the
// cell; every cell draws the drop-down button, so the column reads as a choice before it
// is opened. The cell's text is the model's (which shows the list field for the key).
#include <QString>
#include <QStyledItemDelegate>

class TDataSet;

class TLookupComboDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The lookup outlives the delegate.
    TLookupComboDelegate(TDataSet* ALookup, QString AKeyField, QString AListField, QObject* AParent = nullptr);

    // The lookup's rows in its order: list text and key text.
    QList<std::pair<QString, QString>> Items() const;

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override;
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override;
    void updateEditorGeometry(QWidget* AEditor, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
    TDataSet* FLookup;
    QString FKeyField, FListField;
};
