#pragma once
// TformProductOnlinePriority: the order in which online availability searches list the
// products. Two lists side by side, "Default priority" (products without an online sort
// number) and "High priority" (in their order); the user moves products between them and up
// and down on the right. Saving writes each right-hand product's position as its online
// sort number and 0 for those moved back left, only where the number changes, as one batch.
// Users without read-write access to the products of management see the lists only.
#include "Platform/widgets/MessageDialog.h"
#include "Units/gui/FormVelkadoUnit.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class QEventLoop;
class QPushButton;
class QTableView;

class TformProductOnlinePriority : public TFormVelkado {
    Q_OBJECT
public:
    // One product as the dialog opened it: OnlineSortNumber is the stored number.
    struct TListItem {
        int ProductNumber = 0;
        QString ProductName;
        QString Description;
        int OnlineSortNumber = 0;
    };

    // A list shown in a grid: name, description and number.
    class TItemsModel : public QAbstractTableModel {
    public:
        TItemsModel(QList<TListItem>& AItems, QObject* AParent);
        int rowCount(const QModelIndex& AParent = {}) const override;
        int columnCount(const QModelIndex& AParent = {}) const override;
        QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
        QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
        // Tells the grid the list changed.
        void Changed();

    private:
        QList<TListItem>& FItems;
    };

    explicit TformProductOnlinePriority(QWidget* AOwner = nullptr);
    ~TformProductOnlinePriority() override;

    // Creates the dialog, shows it modally, frees it; the modal result.
    static TModalResult ShowDialog(QWidget* AOwner);
    // Shows the dialog modally until it closes: mrOk after a save, else mrCancel.
    TModalResult ShowModal();

    const QList<TListItem>& DefaultPriority() const { return FList1; }
    const QList<TListItem>& HighPriority() const { return FList2; }

    QTableView* cxGrid1;
    QTableView* cxGrid2;
    QPushButton* cxButtonAdd;
    QPushButton* cxButtonRemove;
    QPushButton* cxButtonUp;
    QPushButton* cxButtonDown;
    QPushButton* btnSaveClose;
    QPushButton* btnClose;

    void AddClick();
    void RemoveClick();
    void UpClick();
    void DownClick();
    // Writes the changed numbers; nothing when none changed.
    void SaveClick();

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void FormCreate();
    static int FocusedRow(QTableView* AGrid);
    static void FocusRow(QTableView* AGrid, int ARow);
    // Keeps the left list in name order.
    void SortDefaultList();

    QList<TListItem> FList1;
    QList<TListItem> FList2;
    TItemsModel* FSource1;
    TItemsModel* FSource2;
    TModalResult FModalResult = mrCancel;
    QEventLoop* FLoop = nullptr;
};
