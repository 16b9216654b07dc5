#include "Units/shell/BaseSearchResult.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GroupingProxyModel.h"
#include "Units/foundation/SearchKL.h"
#include "Units/search/BaseSearchMX.h"
#include "Units/shell/SearchRowsModel.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"
#include "Units/gui/HotelSelect.h"
#include "Units/gui/UISetting.h"
#include "Units/gui/UIsettingMDIFormUnit.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/BaseSearchCriteria.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/HourGlass.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

const QString TfrmBaseSearchResult::ViewName = QStringLiteral("cxGridResultDBTableView1");

namespace {

// The primary keys of a data class that the grid offers only to the support login.
constexpr int MaxKeyColumns = 5;
// The gap between the hotel choice and the title's right edge.
constexpr int HotelChoiceRightGap = 16;
// The footer's height, and where its count stands in the column it counts.
constexpr int FooterHeight = 20;
constexpr int FooterIndent = 4;
constexpr int FooterMinWidth = 40;
// The layout keys of one column, under the storage name.
const QString LayoutColumnCount = QStringLiteral("ColumnCount");
const QString LayoutColumn = QStringLiteral("Column%1.%2");

// A record's cells wrap their texts in their columns' widths and the row grows to hold
// them; a group row stays one line across the grid.
class TWrappingDelegate : public QStyledItemDelegate {
public:
    explicit TWrappingDelegate(TDBTableView* AView) : QStyledItemDelegate(AView), FView(AView) {}

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        if (FView->IsGroupRow(AIndex))
            return QStyledItemDelegate::sizeHint(AOption, AIndex);
        // The style wraps only within valid bounds: the column's width, any height.
        QStyleOptionViewItem option = AOption;
        option.rect = QRect(0, 0, FView->columnWidth(AIndex.column()), QWIDGETSIZE_MAX);
        option.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(option, AIndex);
    }

private:
    TDBTableView* FView;
};

QList<TfrmBaseSearchResult*>& ResultInstances()
{
    static QList<TfrmBaseSearchResult*> instances;
    return instances;
}


}   // namespace

TfrmBaseSearchResult::TfrmBaseSearchResult(QObject* AOwner) : TTformBasePlan(nullptr), FOwner(AOwner)
{
    ResultInstances() << this;
    setWindowTitle(TResourceStrings::Load(SearchKL::ResultCaption));
    lblTitle()->SetTitleCaption(TResourceStrings::Load(SearchKL::ResultTitle));
    HotelBox()->show();
    FBooleanPanel = new TBooleanPanel(lblTitle());
    FBooleanPanel->setObjectName(QStringLiteral("BooleanPanel"));
    FBooleanPanel->hide();
    FBooleanPanel->SetOnChange([this](QObject*) {
        if (FSearchXX)
            FSearchXX->MX()->Criteria()->SetBooleanFunction(FBooleanPanel->BooleanFunction());
    });
    FHotelCheckedComboBox1 = new THotelCheckedComboBox(lblTitle());
    FHotelCheckedComboBox1->setObjectName(QStringLiteral("HotelCheckedComboBox1"));
    FHotelCheckedComboBox1->hide();

    FGridControl = new TDBGrid(PanelMain());
    FGridControl->setObjectName(QStringLiteral("cxGridResult"));
    FGrid = FGridControl->View();
    FGrid->setObjectName(ViewName);
    FModel = new TSearchRowsModel(FGrid);
    FGrid->SetSourceModel(FModel);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(false);
    // Long texts wrap in their cells; the rows take the height they need.
    FGrid->setUniformRowHeights(false);
    FGrid->setWordWrap(true);
    FGrid->setItemDelegate(new TWrappingDelegate(FGrid));
    connect(FGrid->header(), &QHeaderView::sectionResized, FGrid, [this] { FGrid->doItemsLayout(); });
    FGrid->header()->setStretchLastSection(true);
    TUIsettingMDIForm::ApplyStylesToTableView(FGrid);
    PanelMain()->layout()->addWidget(FGridControl);
    // The footer: the count of the rows, under the column it counts.
    auto* footer = new QWidget(PanelMain());
    footer->setObjectName(QStringLiteral("GridFooter"));
    footer->setFixedHeight(FooterHeight);
    FFooterCount = new QLabel(footer);
    FFooterCount->setObjectName(QStringLiteral("lblFooterCount"));
    FFooterCount->hide();
    PanelMain()->layout()->addWidget(footer);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TfrmBaseSearchResult::UpdateFooter);
    connect(FGrid->header(), &QHeaderView::sectionResized, this, &TfrmBaseSearchResult::UpdateFooter);
    connect(FGrid->header(), &QHeaderView::sectionMoved, this, &TfrmBaseSearchResult::UpdateFooter);
    FGrid->installEventFilter(this);
    FChooser = new QMenu(this);
    // The header's menu is the column chooser, with the view's grouping entries below.
    disconnect(FGrid->header(), &QWidget::customContextMenuRequested, FGrid, nullptr);
    connect(FGrid->header(), &QHeaderView::customContextMenuRequested, this, &TfrmBaseSearchResult::ShowChooser);
    connect(FGrid, &TDBTableView::GroupingChanged, this, &TfrmBaseSearchResult::GroupingChanged);
    // A group row opens and closes; only a record is opened.
    connect(FGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& AIndex) {
        if (!FGrid->IsGroupRow(AIndex))
            OpenSelected();
    });
    setFocusProxy(FGrid);

    FSave = [this] { OpenSelected(); };
    connect(bbInsert(), &QPushButton::clicked, this, [this] {
        if (NewObjectEvent && FSearchXX)
            NewObjectEvent(FSearchXX->MX()->Criteria());
    });
    connect(bbDelete(), &QPushButton::clicked, this, [this] {
        int key1 = 0, key2 = 0;
        if (DeleteObjectEvent && KeyValues(key1, key2))
            DeleteObjectEvent(key1, key2);
    });
}

TfrmBaseSearchResult::~TfrmBaseSearchResult()
{
    ResultInstances().removeAll(this);
    if (FSearchXX) {
        FSearchXX->MX()->SetVisibleFieldNames(QString());
        if (TBasicClient* rows = FSearchXX->MX()->MasterDataset())
            rows->Close();
    }
}

void TfrmBaseSearchResult::AfterConstruction()
{
    TTformBasePlan::AfterConstruction();
    // Take over the criteria window's mode and events.
    if (auto* criteria = qobject_cast<TformBaseSearchCriteria*>(FOwner.data())) {
        FSearchMode = criteria->SearchMode();
        OpenObjectEvent = criteria->OpenObjectEvent;
        OpenObjectExtEvent = criteria->OpenExtEvent;
        CopyObjectEvent = criteria->CopyObjectEvent();
        NewObjectEvent = criteria->NewObjectEvent();
        DeleteObjectEvent = criteria->DeleteObjectEvent;
        OpenObjectMultiSelEvent = criteria->OpenMultiSelEvent;
        QPointer<TformBaseSearchCriteria> owner = criteria;
        CloseCriteriaFormEvent = [owner](QObject* Sender) {
            if (owner)
                owner->CloseForm(Sender);
        };
    }
    bbInsert()->setVisible(bool(NewObjectEvent));
    bbInsert()->setEnabled(bool(NewObjectEvent));
    bbDelete()->setVisible(bool(DeleteObjectEvent));
    bbDelete()->setEnabled(bool(DeleteObjectEvent));
    SetChildType(TChildType::ctSearchResult);
}

QList<TfrmBaseSearchResult*> TfrmBaseSearchResult::Instances()
{
    return ResultInstances();
}

TfrmBaseSearchResult* TfrmBaseSearchResult::Existing(QObject* AOwner)
{
    for (TfrmBaseSearchResult* form : std::as_const(ResultInstances()))
        if (form->FOwner == AOwner)
            return form;
    return nullptr;
}

TRecentlyUsedObjectTypes TfrmBaseSearchResult::ObjectType() const
{
    return FSearchXX ? FSearchXX->MX()->ObjectType() : TRecentlyUsedObjectTypes::recentAll;
}

void TfrmBaseSearchResult::SetXX(TBaseSearchXX* Value)
{
    FSearchXX = Value;
    TFormChildBase::SetXX(Value);
    if (!FSearchXX)
        return;
    for (TResultColumn& column : FColumns) {
        column.Visible = false;
        column.InChooser = false;
        column.Tag = 0;
    }
    FModel->SetDataSet(FSearchXX->MX()->MasterDataset());
    FormatColumns(false);
    TBaseCriteria* criteria = FSearchXX->MX()->Criteria();
    FBooleanPanel->SetBooleanFunction(criteria->BooleanFunction());
    if (FHotelCheckedComboBox1->isVisibleTo(this) && criteria->SelectedHotels() &&
        criteria->SelectedHotels()->CheckedHotelsAssigned())
        FHotelCheckedComboBox1->Controller()->MergeCheckedHotels(criteria->SelectedHotels()->CheckedHotels());
    RefreshChild();
    UISetting()->LoadUserSetting();
    // Key columns, whatever the layout says, are for the support login only.
    if (TExtQuery* fx = FSearchXX->MX()->MasterFX()) {
        const bool support = GetLoginSMX().IsMasterLogin();
        for (int i = 0; i < MaxKeyColumns; ++i) {
            const QString key = fx->PrimaryKey(i);
            if (key.isEmpty())
                break;
            for (TResultColumn& column : FColumns)
                if (column.FieldName.compare(key, Qt::CaseInsensitive) == 0)
                    column.InChooser = support;
        }
    }
    ApplyColumns();
    AfterOpen();
}

const TfrmBaseSearchResult::TResultColumn* TfrmBaseSearchResult::Column(const QString& AName) const
{
    const int index = ColumnIndex(AName);
    return index >= 0 ? &FColumns.at(index) : nullptr;
}

int TfrmBaseSearchResult::ColumnIndex(const QString& AName) const
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).Name.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList TfrmBaseSearchResult::ChooserColumns() const
{
    QStringList names;
    for (const TResultColumn& column : FColumns)
        if (column.InChooser)
            names << column.Name;
    return names;
}

void TfrmBaseSearchResult::FormatColumn(const TColumnProperty& AColumn, bool AVisible, bool AHidden, int AIndex,
                                        bool AKeepLayout)
{
    const QString className = QString::fromLatin1(metaObject()->className());
    if (AColumn.FieldName.isEmpty())
        throw Exception(className + QStringLiteral(".FormatColumn: Developer forgot to specify FieldName in KL for column (") +
                        AColumn.Caption + QStringLiteral(")!"));
    int index = -1;
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).FieldName.compare(AColumn.FieldName, Qt::CaseInsensitive) == 0)
            index = i;
    if (AKeepLayout && index >= 0 && !FColumns.at(index).Visible) {
        FColumns[index].InChooser = AHidden;
        return;
    }
    // A lookup column replaces an ordinary column made earlier for the same field.
    if (index >= 0 && AColumn.LookUp &&
        FColumns.at(index).Name.compare(ViewName + AColumn.FieldName, Qt::CaseInsensitive) == 0) {
        FColumns.removeAt(index);
        index = -1;
    }
    if (index < 0) {
        TResultColumn column;
        column.FieldName = AColumn.FieldName;
        column.Caption = AColumn.FieldName;
        if (AColumn.LookUp) {
            if (AColumn.LookUpForreignKey.isEmpty())
                throw Exception(className +
                                QStringLiteral(".FormatColumn: Developer forgot to specify LookUpForreignKey in KL for column (") +
                                AColumn.Caption + QStringLiteral(")!"));
            column.Name = AColumn.LookUpForreignKey;
            column.Tag = LookupColumnTag;
        } else {
            column.Name = ViewName + AColumn.FieldName;
        }
        FColumns << column;
        index = int(FColumns.size()) - 1;
    }
    TResultColumn& column = FColumns[index];
    if (!AColumn.Caption.isEmpty())
        column.Caption = AColumn.Caption;
    if (!AKeepLayout || column.Tag > 0) {
        column.SortOrder = AColumn.SortOrder;
        if (AColumn.Width > 0)
            column.Width = AColumn.Width;
        column.Visible = AVisible;
        if (AIndex >= 0 && AIndex != index) {
            const TResultColumn moved = column;
            FColumns.removeAt(index);
            FColumns.insert(qMin(AIndex, int(FColumns.size())), moved);
        }
    }
    for (TResultColumn& c : FColumns)
        if (c.FieldName.compare(AColumn.FieldName, Qt::CaseInsensitive) == 0) {
            c.InChooser = AHidden;
            c.LockedWidth = AColumn.LockedWidth;
        }
}

void TfrmBaseSearchResult::SetFormComponents()
{
    FormatColumns(false);
    bool missing = false;
    for (TResultColumn& column : FColumns)
        if (column.Visible || column.GroupIndex >= 0) {
            if (FSearchXX && FSearchXX->MX()->MasterDataset() && !FieldInRows(column))
                missing = true;
            column.Tag = column.Tag == LookupColumnTag ? column.Tag : 0;
        }
    ApplyColumns();
    if (missing)
        RefreshData(false);
}

bool TfrmBaseSearchResult::FieldInRows(const TResultColumn& AColumn) const
{
    TBasicClient* rows = FSearchXX ? FSearchXX->MX()->MasterDataset() : nullptr;
    if (!rows || !rows->Active())
        return false;
    const QString field = AColumn.Tag == LookupColumnTag ? AColumn.Name : AColumn.FieldName;
    return rows->FindField(field) != nullptr;
}

void TfrmBaseSearchResult::ApplyColumns()
{
    QStringList fields, captions;
    for (const TResultColumn& column : std::as_const(FColumns)) {
        fields << column.FieldName;
        captions << column.Caption;
    }
    FModel->SetColumns(fields, captions);
    // The grouped columns in their order make the group rows; the view is regrouped (and its
    // groups collapse) only when that order changed.
    QList<int> grouped;
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns.at(i).GroupIndex >= 0)
            grouped << i;
    std::stable_sort(grouped.begin(), grouped.end(),
                     [this](int a, int b) { return FColumns.at(a).GroupIndex < FColumns.at(b).GroupIndex; });
    const std::vector<int> wanted(grouped.begin(), grouped.end());
    if (wanted != FGrid->GroupModel()->GroupColumns()) {
        FApplyingGrouping = true;
        for (int column : std::vector<int>(FGrid->GroupModel()->GroupColumns()))
            FGrid->SetColumnGroupIndex(column, -1);
        for (int column : wanted)
            FGrid->SetColumnGroupIndex(column, FGrid->GroupingCount());
        FApplyingGrouping = false;
    }
    QHeaderView* header = FGrid->header();
    for (int i = 0; i < FColumns.size(); ++i)
        FGrid->setColumnHidden(i, !FColumns.at(i).Visible || FColumns.at(i).GroupIndex >= 0);
    const int first = FirstShownColumn();
    for (int i = 0; i < FColumns.size(); ++i) {
        const TResultColumn& column = FColumns.at(i);
        if (column.Width > 0)
            FGrid->setColumnWidth(i, column.Width + (i == first ? GroupIndent() : 0));
        header->setSectionResizeMode(i, column.LockedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
    // The rows' heights follow the wrapped texts in the new widths.
    FGrid->doItemsLayout();
}

int TfrmBaseSearchResult::FirstShownColumn() const
{
    QHeaderView* header = FGrid->header();
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            return header->logicalIndex(v);
    return -1;
}

int TfrmBaseSearchResult::GroupIndent() const
{
    // The records stand one level below the innermost group rows, which stand below the root.
    return FGrid->GroupingCount() > 0 ? (FGrid->GroupingCount() + 1) * FGrid->indentation() : 0;
}

void TfrmBaseSearchResult::GroupingChanged()
{
    if (FApplyingGrouping)
        return;
    for (int i = 0; i < FColumns.size(); ++i)
        FColumns[i].GroupIndex = FGrid->ColumnGroupIndex(i);
    ApplyColumns();
}

int TfrmBaseSearchResult::RecordOf(const QModelIndex& ARow) const
{
    return ARow.isValid() ? FGrid->RecordIndex(ARow) : -1;
}

QString TfrmBaseSearchResult::VisibleFieldList()
{
    QString list = QStringLiteral(";");
    for (TResultColumn& column : FColumns)
        if (column.Visible || column.GroupIndex >= 0) {
            list += column.FieldName + QLatin1Char(';');
            if (column.Tag != LookupColumnTag)
                column.Tag = 0;
        }
    return list;
}

bool TfrmBaseSearchResult::RefreshData(bool AGotoFirst)
{
    if (!FSearchXX)
        return false;
    const TDateTime started = Now();
    bool found = false;
    {
        THourGlass hourGlass;
        FSearchXX->MX()->SetVisibleFieldNames(VisibleFieldList());
        struct TReset {
            TfrmBaseSearchResult* Form;
            bool GotoFirst;
            ~TReset()
            {
                Form->FModel->Reload();
                Form->ApplyColumns();
                const QModelIndexList rows = Form->FGrid->VisibleRows();
                if (GotoFirst && !rows.isEmpty())
                    Form->FGrid->setCurrentIndex(rows.first());
            }
        } reset{this, AGotoFirst};
        found = FSearchXX->MX()->ReloadData();
    }
    SetTimeSpent(TDateTime(Now().Value() - started.Value()));
    return found;
}

void TfrmBaseSearchResult::SetMultiSelect(bool AValue)
{
    FMultiSelect = AValue;
    FGrid->setSelectionMode(AValue ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TfrmBaseSearchResult::SetTimeSpent(TDateTime ATimeSpent)
{
    if (!GetLoginSMX().IsMasterLogin())
        return;
    if (FCaption.isEmpty())
        FCaption = windowTitle();
    setWindowTitle(FCaption + QStringLiteral(" - ") +
                   TResourceStrings::Load(SearchKL::TimeSpent).replace(QStringLiteral("%s"), FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), ATimeSpent)));
}

bool TfrmBaseSearchResult::KeyValues(int& AKey1, int& AKey2)
{
    TExtQuery* fx = FSearchXX ? FSearchXX->MX()->MasterFX() : nullptr;
    if (!fx || fx->PrimaryKey(0).isEmpty())
        return false;
    // No current row is the first record; a group row has none.
    const QModelIndex current = FGrid->currentIndex();
    if (!FModel->SyncCursor(current.isValid() ? RecordOf(current) : 0))
        return false;
    TBasicClient* rows = FSearchXX->MX()->MasterDataset();
    AKey1 = rows->FieldByName(fx->PrimaryKey(0))->AsInteger();
    const QString second = fx->PrimaryKey(1);
    AKey2 = second.isEmpty() ? 0 : rows->FieldByName(second)->AsInteger();
    return true;
}

void TfrmBaseSearchResult::OpenSelected()
{
    if (FMultiSelect && OpenObjectMultiSelEvent && FSearchXX && FSearchXX->MX()->MasterFX()) {
        // Every chosen row: the names and the keys, each list joined by ",".
        TExtQuery* fx = FSearchXX->MX()->MasterFX();
        TBasicClient* rows = FSearchXX->MX()->MasterDataset();
        QStringList names, keys;
        for (const QModelIndex& row : FGrid->selectionModel()->selectedRows())
            if (const int record = RecordOf(row); FModel->SyncCursor(record)) {
                keys << rows->FieldByName(fx->PrimaryKey(0))->AsString();
                names << FModel->data(FModel->index(record, 0)).toString();
            }
        OpenObjectMultiSelEvent(names.join(QLatin1Char(',')), keys.join(QLatin1Char(',')));
    }
    bool eventSet = false;
    switch (FSearchMode) {
    case TSearchMode::smCopy:
        eventSet = bool(CopyObjectEvent);
        break;
    case TSearchMode::smNew:
        eventSet = bool(NewObjectEvent);
        break;
    default:
        eventSet = OpenObjectEvent || OpenObjectExtEvent;
    }
    int key1 = 0, key2 = 0;
    if (eventSet && (FSearchMode == TSearchMode::smNew || KeyValues(key1, key2))) {
        if (FSearchMode == TSearchMode::smCopy)
            CopyObjectEvent(key1, key2);
        else if (FSearchMode == TSearchMode::smNew)
            NewObjectEvent(FSearchXX->MX()->Criteria());
        else if (OpenObjectEvent)
            OpenObjectEvent(key1, key2);
        else
            OpenObjectExtEvent(key1, key2, FSearchXX->MX()->Criteria());
    }
    if (THotelSetupTX::SettingBool(TSetting::hsCloseSearchResultOnDoubleClick) || FAlwaysCloseForms) {
        const TNotifyEvent closeCriteria = CloseCriteriaFormEvent;
        close();
        if (closeCriteria)
            closeCriteria(this);
    }
}

void TfrmBaseSearchResult::ShowColumn(const QString& AName, bool AVisible)
{
    const int index = ColumnIndex(AName);
    if (index < 0)
        return;
    FColumns[index].Visible = AVisible;
    ApplyColumns();
    if (AVisible && !FieldInRows(FColumns.at(index)))
        RefreshData(false);
}

void TfrmBaseSearchResult::SetColumnGroupIndex(const QString& AName, int AGroupIndex)
{
    const int index = ColumnIndex(AName);
    if (index < 0)
        return;
    FColumns[index].GroupIndex = AGroupIndex;
    ApplyColumns();
}

void TfrmBaseSearchResult::ShowChooser(const QPoint& APos)
{
    FChooser->clear();
    for (const TResultColumn& column : std::as_const(FColumns)) {
        if (!column.InChooser)
            continue;
        // A grouped column is out of the body: checking it ungroups it and shows it again.
        QAction* action = FChooser->addAction(column.Caption);
        action->setCheckable(true);
        action->setChecked(column.Visible && column.GroupIndex < 0);
        const QString name = column.Name;
        connect(action, &QAction::toggled, this, [this, name](bool AOn) {
            if (const TResultColumn* c = Column(name); AOn && c && c->GroupIndex >= 0)
                SetColumnGroupIndex(name, -1);
            ShowColumn(name, AOn);
        });
    }
    if (FGroupingMenu)
        FGroupingMenu->deleteLater();
    FGroupingMenu = FGrid->HeaderMenu(FGrid->header()->logicalIndexAt(APos));
    FGroupingMenu->setParent(FChooser, FGroupingMenu->windowFlags());
    FChooser->addSeparator();
    FChooser->addActions(FGroupingMenu->actions());
    FChooser->popup(FGrid->header()->mapToGlobal(APos));
}

QString TfrmBaseSearchResult::StorageName() const
{
    static const QRegularExpression instanceSuffix(QStringLiteral("_\\d+$"));
    QString name = objectName();
    return name.remove(instanceSuffix);
}

void TfrmBaseSearchResult::SaveProperties(TPropSaveFile& AFile, const QString& ASection)
{
    // The grid's layout: every column in order, by name.
    const QString prefix = StorageName() + QLatin1Char('.') + ViewName + QLatin1Char('/');
    AFile.WriteInteger(ASection, prefix + LayoutColumnCount, int(FColumns.size()));
    QHeaderView* header = FGrid->header();
    for (int i = 0; i < FColumns.size(); ++i) {
        const TResultColumn& c = FColumns.at(i);
        const auto key = [&](const char* AWhat) { return prefix + LayoutColumn.arg(i).arg(QLatin1String(AWhat)); };
        AFile.WriteString(ASection, key("Name"), c.Name);
        AFile.WriteString(ASection, key("FieldName"), c.FieldName);
        AFile.WriteBool(ASection, key("Visible"), c.Visible);
        AFile.WriteInteger(ASection, key("Width"),
                           FGrid->isColumnHidden(i) ? c.Width
                                                    : FGrid->columnWidth(i) - (i == FirstShownColumn() ? GroupIndent() : 0));
        AFile.WriteInteger(ASection, key("Position"), header->visualIndex(i));
        AFile.WriteInteger(ASection, key("GroupIndex"), c.GroupIndex);
        AFile.WriteInteger(ASection, key("SortOrder"), int(c.SortOrder));
    }
    // The shown columns' fields, which the manager reads.
    int count = 0;
    for (int i = 0; i < FColumns.size(); ++i) {
        const TResultColumn& c = FColumns.at(header->logicalIndex(i) < 0 ? i : header->logicalIndex(i));
        if (!c.Visible && c.GroupIndex < 0)
            continue;
        const QString section = TBaseSearchMX::VisibleColumnSection + QString::number(count++);
        AFile.WriteString(section, TBaseSearchMX::ColumnNameKey,
                          objectName() + QLatin1Char('.') + ViewName + QLatin1Char('/') + c.Name +
                              QStringLiteral(": TcxGridDBColumn"));
        AFile.WriteString(section, TBaseSearchMX::FieldNameKey, c.FieldName);
    }
    AFile.WriteInteger(ASection, TBaseSearchMX::VisibleColumnsKey, count);
}

void TfrmBaseSearchResult::ReadProperties(TPropSaveFile& AFile, const QString& ASection)
{
    if (!AFile.SectionExists(ASection))
        return;
    FGrid->setUpdatesEnabled(false);
    const QString prefix = StorageName() + QLatin1Char('.') + ViewName + QLatin1Char('/');
    const int count = AFile.ReadInteger(ASection, prefix + LayoutColumnCount, 0);
    QList<TResultColumn> restored;
    QList<int> positions;
    for (int i = 0; i < count; ++i) {
        const auto key = [&](const char* AWhat) { return prefix + LayoutColumn.arg(i).arg(QLatin1String(AWhat)); };
        const QString name = AFile.ReadString(ASection, key("Name"), QString());
        if (name.isEmpty())
            continue;
        // Columns are matched by name; a stored column the window no longer makes is made.
        TResultColumn column;
        if (const TResultColumn* known = Column(name))
            column = *known;
        column.Name = name;
        column.FieldName = AFile.ReadString(ASection, key("FieldName"), column.FieldName);
        if (column.Caption.isEmpty())
            column.Caption = column.FieldName;
        column.Visible = AFile.ReadBool(ASection, key("Visible"), false);
        column.Width = AFile.ReadInteger(ASection, key("Width"), column.Width);
        column.GroupIndex = AFile.ReadInteger(ASection, key("GroupIndex"), -1);
        column.SortOrder = TSortOrder(AFile.ReadInteger(ASection, key("SortOrder"), 0));
        restored << column;
        positions << AFile.ReadInteger(ASection, key("Position"), i);
    }
    // Columns the stored layout does not know keep their place after the stored ones.
    for (const TResultColumn& column : std::as_const(FColumns)) {
        bool stored = false;
        for (const TResultColumn& r : std::as_const(restored))
            stored = stored || r.Name.compare(column.Name, Qt::CaseInsensitive) == 0;
        if (!stored) {
            restored << column;
            positions << int(positions.size());
        }
    }
    if (!restored.isEmpty()) {
        // In their stored visual order.
        QList<int> order(restored.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return positions.at(a) < positions.at(b); });
        FColumns.clear();
        for (int i : std::as_const(order))
            FColumns << restored.at(i);
    }
    ApplyColumns();
    FGrid->setUpdatesEnabled(true);
}

void TfrmBaseSearchResult::resizeEvent(QResizeEvent* AEvent)
{
    TTformBasePlan::resizeEvent(AEvent);
    FHotelCheckedComboBox1->move(lblTitle()->width() - FHotelCheckedComboBox1->width() - HotelChoiceRightGap,
                                 (lblTitle()->height() - FHotelCheckedComboBox1->height()) / 2);
    FBooleanPanel->move(FHotelCheckedComboBox1->x() - FBooleanPanel->width(),
                        (lblTitle()->height() - FBooleanPanel->height()) / 2);
}

void TfrmBaseSearchResult::closeEvent(QCloseEvent* AEvent)
{
    TTformBasePlan::closeEvent(AEvent);
}

// --- the footer and typing in the grid

void TfrmBaseSearchResult::SetFooterSummaryCount(const QString& AFieldName)
{
    FFooterField = AFieldName;
    UpdateFooter();
}

void TfrmBaseSearchResult::UpdateFooter()
{
    const int column = FFooterField.isEmpty() ? -1 : int(FModel->FieldNames().indexOf(FFooterField));
    FFooterCount->setVisible(column >= 0);
    if (column < 0)
        return;
    FFooterCount->setText(QString::number(FModel->rowCount()));
    const int left = FGrid->header()->isSectionHidden(column) ? 0 : FGrid->header()->sectionViewportPosition(column);
    FFooterCount->setGeometry(std::max(0, left) + FooterIndent, 0, std::max(FooterMinWidth, FGrid->header()->sectionSize(column)),
                              FooterHeight);
}

void TfrmBaseSearchResult::SetIncrementalSearchField(const QString& AFieldName)
{
    FIncrementalField = AFieldName;
    FIncrementalText.clear();
}

bool TfrmBaseSearchResult::FindIncremental(const QString& AText)
{
    const int column = int(FModel->FieldNames().indexOf(FIncrementalField));
    if (column < 0 || AText.isEmpty())
        return false;
    for (const QModelIndex& row : FGrid->VisibleRows()) {
        const int record = RecordOf(row);
        if (record < 0)
            continue;
        if (FModel->data(FModel->index(record, column)).toString().startsWith(AText, Qt::CaseInsensitive)) {
            FGrid->selectRow(FGrid->VisibleRowIndex(row));
            return true;
        }
    }
    return false;
}

bool TfrmBaseSearchResult::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FGrid && !FIncrementalField.isEmpty()) {
        if (AEvent->type() == QEvent::FocusOut) {
            FIncrementalText.clear();
        } else if (AEvent->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(AEvent);
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            const QString typed = key->text();
            if (key->key() == Qt::Key_Backspace && !FIncrementalText.isEmpty()) {
                FIncrementalText.chop(1);
                FindIncremental(FIncrementalText);
                return true;
            }
            if (plain && !typed.isEmpty() && typed.at(0).isPrint()) {
                if (FindIncremental(FIncrementalText + typed))
                    FIncrementalText += typed;
                else if (FindIncremental(typed))
                    FIncrementalText = typed;
                else
                    FIncrementalText.clear();
                return true;
            }
            // Moving by other keys ends the typed text.
            FIncrementalText.clear();
        }
    }
    return TTformBasePlan::eventFilter(AWatched, AEvent);
}
