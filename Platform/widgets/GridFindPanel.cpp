#include "Platform/widgets/GridFindPanel.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <functional>

QString GridCellText(const QAbstractItemView* AView, const QModelIndex& AIndex)
{
    const QVariant value = AIndex.data(Qt::DisplayRole);
    if (const auto* delegate = qobject_cast<const QStyledItemDelegate*>(AView->itemDelegateForIndex(AIndex)))
        return delegate->displayText(value, AView->locale());
    return value.toString();
}

TGridFindExpression::TGridFindExpression(const QString& AText)
{
    int i = 0;
    const int n = int(AText.size());
    while (i < n) {
        while (i < n && AText.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QChar sign;
        if (AText.at(i) == u'+' || AText.at(i) == u'-')
            sign = AText.at(i++);
        QString term;
        if (i < n && AText.at(i) == u'"') {
            const int close = int(AText.indexOf(u'"', i + 1));
            const int end = close < 0 ? n : close;
            term = AText.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
        } else {
            const int start = i;
            while (i < n && !AText.at(i).isSpace())
                ++i;
            term = AText.mid(start, i - start);
        }
        if (term.isEmpty())
            continue;
        if (sign == u'+')
            FRequired << term;
        else if (sign == u'-')
            FExcluded << term;
        else
            FAny << term;
    }
}

bool TGridFindExpression::Matches(const QStringList& ACells) const
{
    if (IsEmpty())
        return false;
    const auto occurs = [&ACells](const QString& ATerm) {
        for (const QString& cell : ACells)
            if (cell.contains(ATerm, Qt::CaseInsensitive))
                return true;
        return false;
    };
    for (const QString& term : FRequired)
        if (!occurs(term))
            return false;
    for (const QString& term : FExcluded)
        if (occurs(term))
            return false;
    if (FAny.isEmpty())
        return !FRequired.isEmpty();
    for (const QString& term : FAny)
        if (occurs(term))
            return true;
    return false;
}

TGridFindPanel::TGridFindPanel(QTreeView* AView, QWidget* AParent) : QWidget(AParent), FView(AView)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(tr("Find:"), this));
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("FindEdit"));
    FEdit->setClearButtonEnabled(true);
    FEdit->setPlaceholderText(tr("Enter text to search..."));
    layout->addWidget(FEdit, 1);
    connect(FEdit, &QLineEdit::textChanged, this, [this] { FindFrom(FView->model() ? FView->model()->index(0, 0) : QModelIndex()); });
    connect(FEdit, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] { FindNext(); });
}

QModelIndexList TGridFindPanel::AllRows() const
{
    QModelIndexList rows;
    QAbstractItemModel* model = FView->model();
    if (!model)
        return rows;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& AParent) {
        for (int r = 0; r < model->rowCount(AParent); ++r) {
            const QModelIndex row = model->index(r, 0, AParent);
            rows << row;
            if (model->hasChildren(row))
                walk(row);
        }
    };
    walk(QModelIndex());
    return rows;
}

QStringList TGridFindPanel::RowTexts(const QModelIndex& ARow) const
{
    QStringList cells;
    const int columns = FView->model()->columnCount(ARow.parent());
    for (int c = 0; c < columns; ++c)
        if (!FView->isColumnHidden(c))
            cells << GridCellText(FView, ARow.siblingAtColumn(c));
    return cells;
}

bool TGridFindPanel::FindFrom(const QModelIndex& AFrom)
{
    const TGridFindExpression expression(FEdit->text());
    if (expression.IsEmpty())
        return false;
    const QModelIndexList rows = AllRows();
    int start = 0;
    if (AFrom.isValid()) {
        const QModelIndex from = AFrom.siblingAtColumn(0);
        start = std::max(0, int(rows.indexOf(from)));
    }
    for (int k = 0; k < rows.size(); ++k) {
        const QModelIndex row = rows.at((start + k) % rows.size());
        if (!expression.Matches(RowTexts(row)))
            continue;
        for (QModelIndex up = row.parent(); up.isValid(); up = up.parent())
            FView->expand(up);
        const int column = FView->currentIndex().isValid() ? FView->currentIndex().column() : 0;
        FView->setCurrentIndex(row.siblingAtColumn(column));
        FView->scrollTo(row);
        return true;
    }
    return false;
}

bool TGridFindPanel::FindNext()
{
    const QModelIndexList rows = AllRows();
    if (rows.isEmpty())
        return false;
    const int current = int(rows.indexOf(FView->currentIndex().siblingAtColumn(0)));
    return FindFrom(rows.at((current + 1) % rows.size()));
}
