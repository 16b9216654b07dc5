#include "Units/reports/conference/ArrangementWareLists.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/dataclasses/WareTypeTexts.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/cxCheckComboBoxCL.h"
#include "Units/reportframework/ReportCheckLists.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/reports/ReportFormParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

const char* const KeyWareGroupsABC = "WareGroupsABC";
const char* const KeyWareGroupsNO = "WareGroupsNO";
const char* const KeyWareGroups = "WareGroups";
const char* const KeyWareGroupsSelected = "WareGroupsSelected";
const char* const KeyWareABC = "WareABC";
const char* const KeyWareNo = "WareNo";
const char* const KeyWareType = "WareType";
const char* const KeyFromTime = "FromTime";
const char* const KeyToTime = "ToTime";
const char* const TimeFormat = "HH:mm";
const char* const KeyWare = "Ware";
const char* const KeyWareSelected = "WareSelected";

// The ware-group list when no group is checked: a number no group has.
const char* const NoGroup = " -1";
const char* const GroupsByText = "ORDER BY WareGroups.Text";
const char* const GroupsBySortNumber = "ORDER BY WareGroups.SortNumber, WareGroups.Text";

// Tall enough for a few entries above the fold.
constexpr int ListMinimumHeight = 90;

// The active ware groups with an active department, without the payment groups.
void SelectActiveGroups(TWareGroupFX& AGroups)
{
    AGroups.SelectJoinWithWareGroupsDepartmentsXtab(false);
    AGroups.SelectWithActiveDepartment();
    AGroups.SelectOnlyActive();
}

}   // namespace

void TArrangementWareLists::AddListPanel(QWidget* APanel, QVBoxLayout* ALayout, TCheckListBox* AList, const char* AName,
                                         const QString& ACaption, const char* APrefix, QPushButton*& AAll, QPushButton*& ANone,
                                         QPushButton** AAbc, const char* AAbcName, QPushButton** ANo, const char* ANoName)
{
    auto* head = new QHBoxLayout;
    ALayout->addLayout(head);
    head->addWidget(new QLabel(ACaption, APanel));
    AAll = AddCriteriaButton(APanel, head, (QByteArray("btn") + APrefix + "All").constData(), QObject::tr("All"));
    ANone = AddCriteriaButton(APanel, head, (QByteArray("btn") + APrefix + "None").constData(), QObject::tr("None"));
    if (AAbc) {
        *AAbc = ReportCheckLists::SpeedButton(APanel, head, AAbcName, QObject::tr("Abc"));
        *ANo = ReportCheckLists::SpeedButton(APanel, head, ANoName, QObject::tr("No."));
    }
    AList->setParent(APanel);
    AList->setObjectName(S(AName));
    AList->setMinimumHeight(ListMinimumHeight);
    ALayout->addWidget(AList);
}

void TArrangementWareLists::AddPeriodControls(TReportCriteriaPanels& APanels, QFormLayout* APeriod, QPushButton*& AToday,
                                              QPushButton*& ATomorrow, QWidget*& ATimePanel, QTimeEdit*& AFromTime, QTimeEdit*& AToTime)
{
    QWidget* panel = APanels.PeriodPanel()->widget();
    ReportFormParts::AddDayButtons(panel, APeriod, "bbtnToday", AToday, "bbtnTomorrow", ATomorrow);
    ATimePanel = new QWidget(panel);
    ATimePanel->setObjectName(S("pnlTime"));
    auto* times = new QFormLayout(ATimePanel);
    times->setContentsMargins(0, 0, 0, 0);
    AFromTime = new QTimeEdit(ATimePanel);
    AFromTime->setObjectName(S("teFromTime"));
    AToTime = new QTimeEdit(ATimePanel);
    AToTime->setObjectName(S("teToTime"));
    for (QTimeEdit* time : {AFromTime, AToTime}) {
        time->setDisplayFormat(S("HH:mm"));
        time->setTime(QTime(0, 0));
    }
    times->addRow(QObject::tr("From time"), AFromTime);
    times->addRow(QObject::tr("To time"), AToTime);
    APanels.Contents(TUsageType::utPeriod)->addWidget(ATimePanel);
    APanels.Contents(TUsageType::utPeriod)->addStretch();
}

void TArrangementWareLists::ConnectHotelsAndDepartments(QObject* AContext, TCheckListBox* AHotels, QPushButton* AHotelsAll,
                                                        QPushButton* AHotelsNone, TCheckListBox* ADepartments, QPushButton* ADepartmentsAll,
                                                        QPushButton* ADepartmentsNone, std::function<void()> AHotelsChanged,
                                                        const bool& ALoading)
{
    QObject::connect(ADepartmentsAll, &QPushButton::clicked, AContext, [ADepartments] { TCheckListBoxCL::SetAllChecked(ADepartments, true); });
    QObject::connect(ADepartmentsNone, &QPushButton::clicked, AContext,
                     [ADepartments] { TCheckListBoxCL::SetAllChecked(ADepartments, false); });
    QObject::connect(AHotelsAll, &QPushButton::clicked, AContext, [AHotels, AHotelsChanged] {
        TickAllOrLoginHotel(*AHotels, true);
        AHotelsChanged();
    });
    QObject::connect(AHotelsNone, &QPushButton::clicked, AContext, [AHotels, AHotelsChanged] {
        TickAllOrLoginHotel(*AHotels, false);
        AHotelsChanged();
    });
    AHotels->OnClickCheck = [AHotelsChanged, &ALoading](TCheckListBox&, int) {
        if (!ALoading)
            AHotelsChanged();
    };
}

void TArrangementWareLists::ConnectAllNone(QObject* AContext, QPushButton* AAll, QPushButton* ANone,
                                           std::function<QList<QCheckBox*>()> AToggles)
{
    QObject::connect(AAll, &QPushButton::clicked, AContext, [AToggles] {
        for (QCheckBox* t : AToggles())
            t->setChecked(true);
    });
    QObject::connect(ANone, &QPushButton::clicked, AContext, [AToggles] {
        for (QCheckBox* t : AToggles())
            t->setChecked(false);
    });
}

TArrangementWareLists::TArrangementWareLists(QWidget* AOwner, const TControls& AControls, std::function<QString()> ACheckedHotels,
                                             QString& AWareTypes, bool AReloadWaresOnType)
    : QObject(AOwner), FOwner(AOwner), FControls(AControls), FCheckedHotels(std::move(ACheckedHotels)), FWareTypes(AWareTypes)
{
    Connect(AReloadWaresOnType);
}

void TArrangementWareLists::Connect(bool AReloadWaresOnType)
{
    const TControls& c = FControls;
    connect(c.GroupsAll, &QPushButton::clicked, this, [this] {
        TCheckListBoxCL::SetAllChecked(FControls.WareGroups, true);
        LoadWares();
    });
    connect(c.GroupsNone, &QPushButton::clicked, this, [this] {
        TCheckListBoxCL::SetAllChecked(FControls.WareGroups, false);
        LoadWares();
    });
    connect(c.WaresAll, &QPushButton::clicked, this, [this] { TCheckListBoxCL::SetAllChecked(FControls.Wares, true); });
    connect(c.WaresNone, &QPushButton::clicked, this, [this] { TCheckListBoxCL::SetAllChecked(FControls.Wares, false); });
    c.WareGroups->OnClickCheck = [this](TCheckListBox&, int) {
        if (!FLoading)
            LoadWares();
    };
    // The order buttons of a list: one down at most.
    const auto orderPair = [this](QPushButton* AAbc, QPushButton* ANo, std::function<void()> AAbcClick, std::function<void()> ANoClick) {
        connect(AAbc, &QPushButton::clicked, this, [AAbc, ANo, AAbcClick] {
            if (AAbc->isChecked())
                ANo->setChecked(false);
            AAbcClick();
        });
        connect(ANo, &QPushButton::clicked, this, [AAbc, ANo, ANoClick] {
            if (ANo->isChecked())
                AAbc->setChecked(false);
            ANoClick();
        });
    };
    const auto reload = [this](int AOrder) {
        const ReportFormParts::TUpdatesHeld held(FOwner);
        ReloadGroups(AOrder);
    };
    orderPair(
        c.GroupsAbc, c.GroupsNo, [reload] { reload(OrderAbc); }, [reload] { reload(OrderNo); });
    orderPair(
        c.WaresAbc, c.WaresNo, [this] { FControls.Wares->sortItems(); },
        [this] {
            FControls.Wares->setSortingEnabled(false);
            LoadWares();
        });
    if (c.WareTypes) {
        TCheckListBox* list = c.WareTypes->CheckListBox();
        auto own = list->OnClickCheck;
        list->OnClickCheck = [this, own, AReloadWaresOnType](TCheckListBox& AList, int AIndex) {
            if (own)
                own(AList, AIndex);
            if (FLoading)
                return;
            LoadWareGroups(OrderNo, AIndex);
            if (AReloadWaresOnType)
                LoadWares();
        };
    }
}

void TArrangementWareLists::ReloadGroups(int AOrder)
{
    FControls.WareGroups->setSortingEnabled(false);
    LoadWareGroups(AOrder, -1);
}

void TArrangementWareLists::FillWareTypes(bool AAll)
{
    TCheckedComboBox* combo = FControls.WareTypes;
    FLoading = true;
    combo->Clear();
    const auto& names = WareTypeTexts::WareTypeNames();
    if (AAll) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (TWareTypeWare(i) != TWareTypeWare::wtPower)
                combo->AddItem(names[i], int(i));
    } else {
        for (TWareTypeWare type : {TWareTypeWare::wtWare, TWareTypeWare::wtRessource, TWareTypeWare::wtPerson})
            combo->AddItem(names[std::size_t(type)], int(type));
    }
    combo->SetChecked(0, true);
    FLoading = false;
}

void TArrangementWareLists::LoadWareGroups(int AOrder, int AToggled)
{
    TCheckedComboBox* combo = FControls.WareTypes;
    FWareTypes.clear();
    bool filter = false;
    if (combo && !combo->isHidden()) {
        if (AToggled >= 0) {
            // The combo's states are those after the toggle.
            QStringList codes;
            for (int i = 0; i < combo->Count(); ++i) {
                if (!combo->IsChecked(i))
                    continue;
                filter = true;
                const int type = WareTypeTexts::WareTypeOfName(combo->Items().value(i));
                if (type >= int(TWareTypeWare::wtWare) && type <= int(TWareTypeWare::wtPerson))
                    codes << QString::number(type);
            }
            FWareTypes = codes.join(QLatin1Char(','));
        } else {
            FWareTypes = QString::number(int(TWareTypeWare::wtWare));
            filter = true;
        }
    }
    TWareGroupFX groups;
    SelectActiveGroups(groups);
    groups.IsWareGroupInHotelList(FCheckedHotels(), TBooleanFunction::bfOR);
    if (filter)
        groups.SelectWithWareType(FWareTypes);
    groups.ExcludeWareGroupType(TWareGroupTypeSet{TWareGroupType::wgtpayment});
    groups.SetOrderBySQL(AOrder == OrderAbc ? S(GroupsByText) : S(GroupsBySortNumber));
    groups.Client()->Open();
    FLoading = true;
    ReportCheckLists::FillList(FControls.WareGroups, *groups.Client(), "WareGroupNumber", "Text");
    FLoading = false;
}

void TArrangementWareLists::LoadWares()
{
    TWareFX wares;
    wares.SelectForArrangementReportsListBox(FWareTypes, CheckedGroupsOrNone());
    wares.Client()->Open();
    ReportCheckLists::FillList(FControls.Wares, *wares.Client(), "WareNumber", "WareName");
}

void TArrangementWareLists::LoadAllWareGroups()
{
    TWareGroupFX groups;
    SelectActiveGroups(groups);
    groups.ExcludeWareGroupType(TWareGroupTypeSet{TWareGroupType::wgtpayment});
    groups.SetOrderBySQL(S(GroupsBySortNumber));
    groups.Client()->Open();
    FLoading = true;
    ReportCheckLists::FillList(FControls.WareGroups, *groups.Client(), "WareGroupNumber", "Text");
    FLoading = false;
}

void TArrangementWareLists::LoadAllWares()
{
    TWareFX wares;
    wares.SelectOnlyActive();
    wares.SetOrderBySQL(S("ORDER BY Ware.SortNumber"));
    wares.Client()->Open();
    ReportCheckLists::FillList(FControls.Wares, *wares.Client(), "WareNumber", "WareName");
}

void TArrangementWareLists::ReloadForHotels()
{
    if (FControls.GroupsAbc->isChecked())
        LoadWareGroups(OrderAbc, -1);
    else if (FControls.GroupsNo->isChecked())
        LoadWareGroups(OrderNo, -1);
    LoadWares();
}

QString TArrangementWareLists::CheckedGroupsOrNone() const
{
    const QString checked = TCheckListBoxCL::GetCheckedObjects(FControls.WareGroups, true);
    return checked.isEmpty() ? S(NoGroup) : checked;
}

void TArrangementWareLists::WriteSettings(TPropSaveFile& AFile, const QString& AKey, bool ASelected) const
{
    const TControls& c = FControls;
    AFile.WriteBool(AKey, S(KeyWareGroupsABC), c.GroupsAbc->isChecked());
    AFile.WriteBool(AKey, S(KeyWareGroupsNO), c.GroupsNo->isChecked());
    AFile.WriteString(AKey, S(KeyWareGroups), TCheckListBoxCL::GetCheckedObjects(c.WareGroups, false));
    if (ASelected)
        AFile.WriteString(AKey, S(KeyWareGroupsSelected), TCheckListBoxCL::GetCheckedObjects(c.WareGroups, true));
    AFile.WriteBool(AKey, S(KeyWareABC), c.WaresAbc->isChecked());
    AFile.WriteBool(AKey, S(KeyWareNo), c.WaresNo->isChecked());
    AFile.WriteString(AKey, S(KeyWare), TCheckListBoxCL::GetCheckedObjects(c.Wares, false));
    if (ASelected)
        AFile.WriteString(AKey, S(KeyWareSelected), TCheckListBoxCL::GetCheckedObjects(c.Wares, true));
}

void TArrangementWareLists::ReadWareTypes(const QString& ANames, bool ATicksFilter)
{
    TCheckedComboBox* combo = FControls.WareTypes;
    FControls.WareGroups->Clear();
    FControls.Wares->Clear();
    FLoading = true;
    combo->SetUnCheckedAll();
    const QStringList items = combo->Items();
    for (const QString& name : ANames.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int index = int(items.indexOf(name));
        if (index >= 0)
            combo->SetChecked(index, true);
    }
    FLoading = false;
    // Any item index reads the combo's ticks as they stand.
    LoadWareGroups(OrderNo, ATicksFilter ? 0 : -1);
}

void TArrangementWareLists::ReadSettings(TPropSaveFile& AFile, const QString& AKey, bool AWareAbcDefault)
{
    const TControls& c = FControls;
    const auto order = [&](QPushButton* AButton, const char* AName, bool ADefault, const std::function<void()>& AClick) {
        const bool down = AFile.ReadBool(AKey, S(AName), ADefault);
        if (down == AButton->isChecked())
            return;
        AButton->setChecked(down);
        if (down)
            AClick();
    };
    order(c.GroupsAbc, KeyWareGroupsABC, false, [&] {
        c.GroupsNo->setChecked(false);
        ReloadGroups(OrderAbc);
    });
    order(c.GroupsNo, KeyWareGroupsNO, true, [&] {
        c.GroupsAbc->setChecked(false);
        ReloadGroups(OrderNo);
    });
    order(c.WaresAbc, KeyWareABC, AWareAbcDefault, [&] { c.WaresNo->setChecked(false); });
    order(c.WaresNo, KeyWareNo, true, [&] { c.WaresAbc->setChecked(false); });
    FLoading = true;
    TCheckListBoxCL::SetCheckedObjects(c.WareGroups, AFile.ReadString(AKey, S(KeyWareGroups), {}), false, false);
    FLoading = false;
    LoadWares();
    if (c.WaresAbc->isChecked())
        c.Wares->sortItems();
    TCheckListBoxCL::SetCheckedObjects(c.Wares, AFile.ReadString(AKey, S(KeyWare), {}), false, false);
}

void TArrangementWareLists::WriteTypesAndTimes(TPropSaveFile& AFile, const QString& AKey, const QTimeEdit& AFrom, const QTimeEdit& ATo) const
{
    AFile.WriteString(AKey, S(KeyWareType), TcxCheckComboBoxCL::GetCheckedItems(FControls.WareTypes, TcxCheckBoxState::cbsChecked, S(",")));
    AFile.WriteString(AKey, S(KeyFromTime), AFrom.text());
    AFile.WriteString(AKey, S(KeyToTime), ATo.text());
}

void TArrangementWareLists::ReadTypesAndTimes(TPropSaveFile& AFile, const QString& AKey, QTimeEdit& AFrom, QTimeEdit& ATo, bool ATicksFilter)
{
    const QString wareType = AFile.ReadString(AKey, S(KeyWareType), {});
    if (!wareType.isEmpty())
        ReadWareTypes(wareType, ATicksFilter);
    const QString from = AFile.ReadString(AKey, S(KeyFromTime), {});
    const QString to = AFile.ReadString(AKey, S(KeyToTime), {});
    if (!from.isEmpty())
        AFrom.setTime(QTime::fromString(from, S(TimeFormat)));
    if (!to.isEmpty())
        ATo.setTime(QTime::fromString(to, S(TimeFormat)));
}
