#include "Units/reportframework/ProductOnlinePriority.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/UIsettingMDIFormUnit.h"
#include "Units/login/LoginSMX.h"
#include "Units/productcore/ProductExtendedFX.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// The function of management's access rights that covers products.
constexpr int ProductsFunction = 4;
constexpr int ClientWidth = 1021;
constexpr int ClientHeight = 520;
constexpr int NumberColumnWidth = 50;
constexpr int NameColumnWidth = 180;

enum TItemColumn { icName, icDescription, icNumber, icColumnCount };

QTableView* MakeGrid(QWidget* AOwner, const char* AName)
{
    auto* grid = new QTableView(AOwner);
    grid->setObjectName(QString::fromLatin1(AName));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    TUIsettingMDIForm::ApplyStylesToTableView(grid);
    return grid;
}

}   // namespace

// --- the lists' model

TformProductOnlinePriority::TItemsModel::TItemsModel(QList<TListItem>& AItems, QObject* AParent)
    : QAbstractTableModel(AParent), FItems(AItems)
{
}

int TformProductOnlinePriority::TItemsModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(FItems.size());
}

int TformProductOnlinePriority::TItemsModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : icColumnCount;
}

QVariant TformProductOnlinePriority::TItemsModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (ARole != Qt::DisplayRole || !AIndex.isValid() || AIndex.row() >= FItems.size())
        return {};
    const TListItem& item = FItems.at(AIndex.row());
    switch (AIndex.column()) {
    case icName: return item.ProductName;
    case icDescription: return item.Description;
    case icNumber: return item.ProductNumber;
    default: return {};
    }
}

QVariant TformProductOnlinePriority::TItemsModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal)
        return {};
    switch (ASection) {
    case icName: return TformProductOnlinePriority::tr("Name");
    case icDescription: return TformProductOnlinePriority::tr("Description");
    case icNumber: return TformProductOnlinePriority::tr("Number");
    default: return {};
    }
}

void TformProductOnlinePriority::TItemsModel::Changed()
{
    beginResetModel();
    endResetModel();
}

// --- the dialog

TformProductOnlinePriority::TformProductOnlinePriority(QWidget* AOwner) : TFormVelkado(AOwner)
{
    setWindowTitle(tr("Product Online Priority"));
    resize(ClientWidth, ClientHeight);
    auto* layout = new QHBoxLayout(this);
    const auto column = [this, layout](const QString& ACaption, const char* AName) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(ACaption, this));
        QTableView* grid = MakeGrid(this, AName);
        box->addWidget(grid, 1);
        layout->addLayout(box, 1);
        return grid;
    };
    cxGrid1 = column(tr("Default priority"), "cxGrid1");
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    const auto button = [this, moves](const QString& AText, const char* AName) {
        auto* b = new QPushButton(AText, this);
        b->setObjectName(QString::fromLatin1(AName));
        moves->addWidget(b);
        return b;
    };
    cxButtonAdd = button(QStringLiteral(">"), "cxButtonAdd");
    cxButtonRemove = button(QStringLiteral("<"), "cxButtonRemove");
    cxButtonUp = button(QStringLiteral("\u25B2"), "cxButtonUp");
    cxButtonDown = button(QStringLiteral("\u25BC"), "cxButtonDown");
    moves->addStretch(1);
    layout->addLayout(moves);
    cxGrid2 = column(tr("High priority"), "cxGrid2");
    auto* closing = new QVBoxLayout;
    closing->addStretch(1);
    btnSaveClose = new QPushButton(tr("S&ave/Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnClose = new QPushButton(tr("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    closing->addWidget(btnSaveClose);
    closing->addWidget(btnClose);
    layout->addLayout(closing);

    connect(cxButtonAdd, &QPushButton::clicked, this, &TformProductOnlinePriority::AddClick);
    connect(cxButtonRemove, &QPushButton::clicked, this, &TformProductOnlinePriority::RemoveClick);
    connect(cxButtonUp, &QPushButton::clicked, this, &TformProductOnlinePriority::UpClick);
    connect(cxButtonDown, &QPushButton::clicked, this, &TformProductOnlinePriority::DownClick);
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        SaveClick();
        FModalResult = mrOk;
        close();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] {
        FModalResult = mrCancel;
        close();
    });
    FormCreate();
}

TformProductOnlinePriority::~TformProductOnlinePriority() = default;

void TformProductOnlinePriority::FormCreate()
{
    if (GetLoginSMX().HasAccess(TSelectorAreaFunctions::afExecManagement, ProductsFunction) != TAccessLevel::alReadWrite)
        for (QPushButton* b : {cxButtonAdd, cxButtonRemove, cxButtonUp, cxButtonDown, btnSaveClose})
            b->setEnabled(false);

    TProductExtendedFX products;
    products.SelectForOnlineSorting();
    products.Client()->Open();
    TBasicClient& rows = *products.Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TListItem item;
        item.ProductNumber = rows.FieldByName(QStringLiteral("ProductNumber"))->AsInteger();
        item.ProductName = rows.FieldByName(QStringLiteral("ProductName"))->AsString();
        item.Description = rows.FieldByName(QStringLiteral("Description"))->AsString();
        item.OnlineSortNumber = rows.FieldByName(QStringLiteral("OnlineProductSortNumber"))->AsInteger();
        (item.OnlineSortNumber < 1 ? FList1 : FList2).append(item);
    }
    SortDefaultList();
    std::stable_sort(FList2.begin(), FList2.end(),
                     [](const TListItem& A, const TListItem& B) { return A.OnlineSortNumber < B.OnlineSortNumber; });

    FSource1 = new TItemsModel(FList1, this);
    FSource2 = new TItemsModel(FList2, this);
    cxGrid1->setModel(FSource1);
    cxGrid2->setModel(FSource2);
    for (QTableView* grid : {cxGrid1, cxGrid2}) {
        // The number's caption is wider than its digits.
        grid->setColumnWidth(icNumber, std::max(NumberColumnWidth, grid->horizontalHeader()->sectionSizeHint(icNumber)));
        grid->setColumnWidth(icName, NameColumnWidth);
        grid->horizontalHeader()->setSectionResizeMode(icDescription, QHeaderView::Stretch);
        // No row is focused at first: a move needs the user's choice.
        grid->selectionModel()->clear();
        grid->setCurrentIndex({});
    }
}

void TformProductOnlinePriority::SortDefaultList()
{
    std::stable_sort(FList1.begin(), FList1.end(), [](const TListItem& A, const TListItem& B) {
        return A.ProductName.compare(B.ProductName, Qt::CaseInsensitive) < 0;
    });
}

int TformProductOnlinePriority::FocusedRow(QTableView* AGrid)
{
    const QModelIndex current = AGrid->currentIndex();
    return current.isValid() && AGrid->selectionModel()->isSelected(current) ? current.row() : -1;
}

void TformProductOnlinePriority::FocusRow(QTableView* AGrid, int ARow)
{
    AGrid->setFocus();
    AGrid->selectionModel()->setCurrentIndex(AGrid->model()->index(ARow, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TformProductOnlinePriority::AddClick()
{
    const int from = FocusedRow(cxGrid1);
    if (from < 0)
        return;
    const TListItem item = FList1.takeAt(from);
    const int below = FocusedRow(cxGrid2);
    const int to = below < 0 || below == FList2.size() - 1 ? int(FList2.size()) : below + 1;
    FList2.insert(to, item);
    FSource1->Changed();
    FSource2->Changed();
    FocusRow(cxGrid2, to);
}

void TformProductOnlinePriority::RemoveClick()
{
    const int from = FocusedRow(cxGrid2);
    if (from < 0)
        return;
    const TListItem item = FList2.takeAt(from);
    FList1.append(item);
    SortDefaultList();
    FSource1->Changed();
    FSource2->Changed();
    const auto at = std::find_if(FList1.cbegin(), FList1.cend(),
                                 [&item](const TListItem& A) { return A.ProductNumber == item.ProductNumber; });
    FocusRow(cxGrid1, int(at - FList1.cbegin()));
}

void TformProductOnlinePriority::UpClick()
{
    const int row = FocusedRow(cxGrid2);
    cxGrid2->setFocus();
    if (row < 1)
        return;
    FList2.swapItemsAt(row, row - 1);
    FSource2->Changed();
    FocusRow(cxGrid2, row - 1);
}

void TformProductOnlinePriority::DownClick()
{
    const int row = FocusedRow(cxGrid2);
    cxGrid2->setFocus();
    if (row < 0 || row >= FList2.size() - 1)
        return;
    FList2.swapItemsAt(row, row + 1);
    FSource2->Changed();
    FocusRow(cxGrid2, row + 1);
}

void TformProductOnlinePriority::SaveClick()
{
    TDbState* state = nullptr;
    std::unique_ptr<TProductExtendedFX> batch;
    const auto change = [&](int AProductNumber, int ASortNumber) {
        if (!batch) {
            state = TXState::Get(metaObject()->className(), nullptr, true);
            batch = std::make_unique<TProductExtendedFX>(nullptr, state);
        }
        batch->AddUpdateOnlineSortNumber(AProductNumber, ASortNumber);
    };
    for (const TListItem& item : std::as_const(FList1))
        if (item.OnlineSortNumber != 0)
            change(item.ProductNumber, 0);
    for (int k = 0; k < FList2.size(); ++k)
        if (FList2.at(k).OnlineSortNumber != k + 1)
            change(FList2.at(k).ProductNumber, k + 1);
    if (!batch)
        return;
    // A batch that fails part-way is undone whole: no order is left half-saved.
    try {
        batch->ExecSQL(true);
    } catch (...) {
        batch.reset();
        TXState::Drop(state, false);
        throw;
    }
    batch.reset();
    TXState::Drop(state, true);
}

TModalResult TformProductOnlinePriority::ShowModal()
{
    FModalResult = mrCancel;
    setWindowFlag(Qt::Window, true);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    FLoop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    FLoop = nullptr;
    return FModalResult;
}

TModalResult TformProductOnlinePriority::ShowDialog(QWidget* AOwner)
{
    std::unique_ptr<TformProductOnlinePriority> dialog(TFormVelkado::Create<TformProductOnlinePriority>(AOwner));
    return dialog->ShowModal();
}

void TformProductOnlinePriority::closeEvent(QCloseEvent* AEvent)
{
    TFormVelkado::closeEvent(AEvent);
    if (FLoop)
        FLoop->quit();
}
