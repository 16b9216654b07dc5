#pragma once
// The find panel of a data grid: a search box over the grid that moves the focus to the
// rows matching the text and hides none. The text is read with the extended syntax: words
// and "quoted phrases" of which at least one must occur, +word that must occur, -word that
// must not; case is ignored and every shown column counts, as its cells are drawn.
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractItemView;
class QLineEdit;
class QTreeView;

// The text of a cell as the view draws it (its column's delegate's display text).
QString GridCellText(const QAbstractItemView* AView, const QModelIndex& AIndex);

class TGridFindExpression {
public:
    explicit TGridFindExpression(const QString& AText);
    bool IsEmpty() const { return FAny.isEmpty() && FRequired.isEmpty() && FExcluded.isEmpty(); }
    // Whether the texts of one row match.
    bool Matches(const QStringList& ACells) const;

private:
    QStringList FAny, FRequired, FExcluded;
};

class TGridFindPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGridFindPanel(QTreeView* AView, QWidget* AParent = nullptr);
    QLineEdit* Edit() const { return FEdit; }
    // The first matching row from AFrom (wrapping round), focused; false when none matches.
    bool FindFrom(const QModelIndex& AFrom);
    // The next match after the focused row.
    bool FindNext();

private:
    QStringList RowTexts(const QModelIndex& ARow) const;
    // The rows top to bottom, group rows and every record inside them.
    QModelIndexList AllRows() const;

    QTreeView* FView;
    QLineEdit* FEdit;
};
