#include "Platform/widgets/GridTextExport.h"

#include "Platform/widgets/GridFindPanel.h"

#include <QHeaderView>
#include <QSaveFile>
#include <QTreeView>
#include <functional>

bool ExportGridToText(const QTreeView* AView, const QString& AFileName, QString* AError)
{
    const QAbstractItemModel* model = AView->model();
    // The shown columns in their order on screen.
    QList<int> columns;
    if (model)
        for (int visual = 0; visual < AView->header()->count(); ++visual) {
            const int logical = AView->header()->logicalIndex(visual);
            if (!AView->isColumnHidden(logical))
                columns << logical;
        }
    QString text;
    const auto line = [&text](const QStringList& ACells) {
        text += ACells.join(u'\t');
        text += u'\n';
    };
    QStringList captions;
    for (int column : columns)
        captions << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    line(captions);
    if (model) {
        const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& AParent) {
            for (int r = 0; r < model->rowCount(AParent); ++r) {
                const QModelIndex row = model->index(r, 0, AParent);
                if (model->hasChildren(row)) {
                    // A group row: its caption and value once.
                    line({GridCellText(AView, row)});
                    walk(row);
                    continue;
                }
                QStringList cells;
                for (int column : columns)
                    // One line per row: a memo's line breaks become blanks.
                    cells << GridCellText(AView, row.siblingAtColumn(column)).replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
                line(cells);
            }
        };
        walk(QModelIndex());
    }
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    return true;
}
