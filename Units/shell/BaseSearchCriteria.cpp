#include "Units/shell/BaseSearchCriteria.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Units/customers/CountryFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/BaseCriteria.h"
#include "Units/foundation/SearchKL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/search/BaseSearchMX.h"
#include "Units/search/RecentlyUsedObjectFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/BaseSearchResult.h"
#include "Units/shell/FormChildBase.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/HourGlass.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The colours of the window.
constexpr TColor ToggleCheckedColor = RGB(78, 180, 82);
constexpr int ToggleHeight = 26;
const QColor RecentEvenRowColor(242, 242, 242);
// The exclusive button group of the AND / OR / NOT buttons.
constexpr int BooleanButtonGroup = 941;
// The settings keys of the window's own section.
const QString SelectedCriteriaKey = QStringLiteral("SelectedCriteria");
const QString SelectedGroupKey = QStringLiteral("SelectedGroup");
// The recent list's labels by tag: the date, the time; other tags show texts.
constexpr int TagDate = 0;
constexpr int TagTime = 1;
constexpr int TagObjectString = 2;
constexpr int TagObjectString2 = 3;
// A toggle that "Select All" leaves alone.
constexpr int TagNeverSelectAll = -1;
const char* const TagProperty = "Tag";
// hsMySearchAutoGroupSelection: 2 or 3 switch ABC to 123 for numbers, 1 or 3 back for text.
constexpr int AutoToNumeric = 2;
constexpr int AutoToCharacter = 1;
constexpr int AutoBoth = 3;

QString Text(const TResString& AText)
{
    return TResourceStrings::Load(AText);
}

int TagOf(const QObject* AObject)
{
    return AObject->property(TagProperty).toInt();
}

QList<TformBaseSearchCriteria*>& Instances()
{
    static QList<TformBaseSearchCriteria*> instances;
    return instances;
}


QWidget* Panel(QWidget* AParent, const char* AName)
{
    auto* panel = new QWidget(AParent);
    panel->setObjectName(QString::fromLatin1(AName));
    return panel;
}

}   // namespace

// --- TBooleanPanel

TBooleanPanel::TBooleanPanel(QWidget* AOwner) : QWidget(AOwner)
{
    setFixedSize(131, 21);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->setObjectName(QString::number(BooleanButtonGroup));
    const auto button = [this, group](const char* ACaption, int ALeft) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(ACaption));
        b->setCheckable(true);
        b->setGeometry(ALeft, 0, 45, 22);
        group->addButton(b);
        connect(b, &QToolButton::clicked, this, [this] {
            if (FOnChange)
                FOnChange(this);
        });
        return b;
    };
    FsbAnd = button("AND", 0);
    FsbOr = button("OR", 44);
    FsbNot = button("NOT", 88);
    FsbOr->setChecked(true);
}

TBooleanFunction TBooleanPanel::BooleanFunction() const
{
    if (isHidden())
        return TBooleanFunction::bfOR;
    if (FsbAnd->isChecked())
        return TBooleanFunction::bfAND;
    if (FsbOr->isChecked())
        return TBooleanFunction::bfOR;
    if (FsbNot->isChecked())
        return TBooleanFunction::bfNOT;
    throw Exception(QStringLiteral("TBooleanPanel.GetBooleanFunction: No button down!?"));
}

void TBooleanPanel::SetBooleanFunction(TBooleanFunction Value)
{
    switch (Value) {
    case TBooleanFunction::bfAND:
        FsbAnd->setChecked(true);
        break;
    case TBooleanFunction::bfOR:
        FsbOr->setChecked(true);
        break;
    case TBooleanFunction::bfNOT:
        FsbNot->setChecked(true);
        break;
    default:
        throw Exception(QStringLiteral("TBooleanPanel.SetBooleanFunction: Specified boolean function value not supported!"));
    }
}

void TBooleanPanel::SetOnChange(TNotifyEvent Value)
{
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn())
        setVisible(TFormChild::UserMayChooseHotel() && TCustomerFX::SharedHotels()->Client()->RecordCount() > 1);
    FOnChange = std::move(Value);
}

// --- TformBaseSearchCriteria

TformBaseSearchCriteria::TformBaseSearchCriteria(QWidget* AOwner, bool AShowAllHotels, const QString& AReportName,
                                                 bool ASpecOwner)
    : TUIsettingMDIForm(AOwner, AReportName), FSpecOwner(ASpecOwner)
{
    // The owner keeps the window in its MDI area; the window is not its child widget.
    setParent(nullptr);
    setProperty("SearchOwner", QVariant::fromValue(static_cast<QObject*>(AOwner)));
    Instances() << this;
    BuildComponents();
    const QString separator = THotelSetupTX::Setting(TSetting::hsMySearchNameSeparator).trimmed();
    FNameSeparator = !separator.isEmpty()                                           ? separator
                     : THotelSetupTX::SettingInt(TSetting::hsSearchOrderOnCustomer) != 0 ? QStringLiteral(",")
                                                                                       : QStringLiteral("+");
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn()) {
        // The hotel list belongs to the window (component ownership of the maker).
        auto* owner = new TComponent(nullptr);
        connect(this, &QObject::destroyed, this, [owner] { delete owner; });
        FHotelBox->Controller()->SetCheckedHotels(TCustomerFX::CreateCheckedHotelDataset(
            owner, THotelControl::GetCurrentlySelectedHotelNumbers(login.HotelNumber()), AShowAllHotels));
    }
}

TformBaseSearchCriteria::~TformBaseSearchCriteria()
{
    Instances().removeAll(this);
    // The result windows work on the unit: they go first, then the unit the window owns.
    const QList<TfrmBaseSearchResult*> results = TfrmBaseSearchResult::Instances();
    for (auto it = results.crbegin(); it != results.crend(); ++it)
        if ((*it)->Owner() == this) {
            if (QMdiSubWindow* sub = (*it)->SubWindow())
                delete sub;
            else
                delete *it;
        }
    delete FXX;
}

QWidget* TformBaseSearchCriteria::OwnerForm() const
{
    auto* owner = property("SearchOwner").value<QObject*>();
    while (owner && !qobject_cast<QWidget*>(owner))
        owner = owner->parent();
    return owner ? static_cast<QWidget*>(owner)->window() : nullptr;
}

void TformBaseSearchCriteria::BuildComponents()
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);

    // Left column: the free text, the recent list and the buttons.
    auto* left = Panel(this, "LeftPanel");
    auto* leftLayout = new QVBoxLayout(left);
    auto* searchPanel = Panel(left, "SearchPanel");
    auto* searchLayout = new QVBoxLayout(searchPanel);
    FsLabel2 = new QLabel(searchPanel);
    FsLabel2->setObjectName(QStringLiteral("sLabel2"));
    searchLayout->addWidget(FsLabel2);
    auto* sPanel1 = Panel(searchPanel, "sPanel1");
    auto* freeText = new QVBoxLayout(sPanel1);
    FsLabel4 = new QLabel(Text(SearchKL::MySearch), sPanel1);
    freeText->addWidget(FsLabel4);
    auto* line = new QHBoxLayout;
    FedSearchValue = new QLineEdit(sPanel1);
    FedSearchValue->setObjectName(QStringLiteral("edSearchValue"));
    FedSearchValue->setClearButtonEnabled(true);
    FedSearchValue->setStyleSheet(QStringLiteral("background: white"));
    line->addWidget(FedSearchValue, 1);
    FsbMySearch = new QPushButton(sPanel1);
    FsbMySearch->setObjectName(QStringLiteral("sbMySearch"));
    line->addWidget(FsbMySearch);
    freeText->addLayout(line);
    auto* groups = new QHBoxLayout;
    FwlClear = new QPushButton(Text(SearchKL::Clear), sPanel1);
    FwlClear->setFlat(true);
    groups->addWidget(FwlClear);
    groups->addStretch(1);
    FGroupButtons = new QButtonGroup(this);
    FGroupButtons->setExclusive(false);
    struct TGroupDef {
        TSlideGroup Group;
        const char* Name;
        const char* Caption;
        const TResString* Hint;
    };
    const TGroupDef defs[] = {{TSlideGroup::sgCharacter, "sbCharacterFields", "ABC", &SearchKL::CharacterFields},
                              {TSlideGroup::sgNumeric, "sbNumericFields", "123", &SearchKL::NumericFields},
                              {TSlideGroup::sgMySearch1, "sbMySearch1Fields", "M1", &SearchKL::UserDefinedFields},
                              {TSlideGroup::sgMySearch2, "sbMySearch2Fields", "M2", &SearchKL::UserDefinedFields}};
    for (const TGroupDef& d : defs) {
        auto* action = new QAction(QString::fromLatin1(d.Caption), this);
        action->setToolTip(Text(*d.Hint));
        action->setCheckable(true);
        auto* b = new QToolButton(sPanel1);
        b->setObjectName(QString::fromLatin1(d.Name));
        b->setDefaultAction(action);
        FGroupButtons->addButton(b, int(d.Group));
        FGroupButtonOf.insert(int(d.Group), b);
        FGroupActions << action;
        groups->addWidget(b);
        const TSlideGroup group = d.Group;
        connect(action, &QAction::triggered, this, [this, group] { ActGroup(group); });
    }
    freeText->addLayout(groups);
    const TResString* links[] = {&SearchKL::GetStarted, &SearchKL::WhatDoesMySearchDo, &SearchKL::WatchVideo};
    for (const TResString* link : links) {
        auto* b = new QPushButton(Text(*link), sPanel1);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; color: #1a5fb4"));
        freeText->addWidget(b);
        FHelpLinks << b;
    }
    FHelpLinks[1]->setToolTip(Text(SearchKL::ClickToReadMore));
    FHelpLinks[2]->setToolTip(Text(SearchKL::ClickToWatchVideo));
    searchLayout->addWidget(sPanel1);
    leftLayout->addWidget(searchPanel);

    FRecentPanel = Panel(left, "RecentPanel");
    auto* recentLayout = new QVBoxLayout(FRecentPanel);
    FsLabel3 = new QLabel(FRecentPanel);
    FsLabel3->setObjectName(QStringLiteral("sLabel3"));
    recentLayout->addWidget(FsLabel3);
    FGridPanel1 = Panel(FRecentPanel, "GridPanel1");
    FGridPanel1->setAutoFillBackground(true);
    QPalette white = FGridPanel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    FGridPanel1->setPalette(white);
    FGridLayout = new QVBoxLayout(FGridPanel1);
    FGridLayout->setContentsMargins(0, 0, 0, 0);
    FGridLayout->setSpacing(0);
    FGridLayout->addStretch(1);
    recentLayout->addWidget(FGridPanel1, 1);
    // The template row: the labels by tag and the icon.
    FRecentObjectPanel = Panel(FRecentPanel, "RecentObjectPanel");
    FRecentObjectPanel->setFixedHeight(RecentRowHeight);
    auto* image = new QLabel(FRecentObjectPanel);
    image->setObjectName(QStringLiteral("imgRecent"));
    image->setGeometry(4, 8, 20, 20);
    const struct {
        const char* Name;
        const TResString* Caption;
        int Tag;
        int Left;
        int Width;
    } labels[] = {{"lblRecentDate", &SearchKL::RecentDate, TagDate, 28, 70},
                  {"lblRecentTime", &SearchKL::RecentTime, TagTime, 100, 45},
                  {"lblRecentNumber", &SearchKL::RecentNumber, TagObjectString, 150, 110},
                  {"lblRecentName", &SearchKL::RecentName, TagObjectString2, 262, 130}};
    for (const auto& l : labels) {
        auto* label = new QLabel(Text(*l.Caption), FRecentObjectPanel);
        label->setObjectName(QString::fromLatin1(l.Name));
        label->setProperty(TagProperty, l.Tag);
        label->setGeometry(l.Left, 9, l.Width, 18);
    }
    FRecentObjectPanel->hide();
    leftLayout->addWidget(FRecentPanel, 1);

    auto* buttonPanel = Panel(left, "ButtonPanel");
    auto* buttons = new QHBoxLayout(buttonPanel);
    auto* sbClose = new QPushButton(buttonPanel);
    FsbCopy = new QPushButton(buttonPanel);
    FsbNew = new QPushButton(buttonPanel);
    buttons->addWidget(sbClose);
    buttons->addStretch(1);
    buttons->addWidget(FsbCopy);
    buttons->addWidget(FsbNew);
    leftLayout->addWidget(buttonPanel);
    columns->addWidget(left, 1);

    FSpacingLeftPanel = Panel(this, "SpacingLeftPanel");
    FSpacingLeftPanel->setFixedWidth(8);
    columns->addWidget(FSpacingLeftPanel);
    FMiddlePanel = Panel(this, "MiddlePanel");
    auto* middle = new QVBoxLayout(FMiddlePanel);
    FFilterTopPanel = Panel(FMiddlePanel, "FilterTopPanel");
    new QVBoxLayout(FFilterTopPanel);
    middle->addWidget(new QLabel(Text(SearchKL::Filters), FMiddlePanel));
    middle->addWidget(FFilterTopPanel);
    FFilterPanel = Panel(FMiddlePanel, "FilterPanel");
    new QVBoxLayout(FFilterPanel);
    middle->addWidget(FFilterPanel, 1);
    columns->addWidget(FMiddlePanel, 1);
    FSpacingRightPanel = Panel(this, "SpacingRightPanel");
    FSpacingRightPanel->setFixedWidth(8);
    columns->addWidget(FSpacingRightPanel);

    // Right column: the criteria.
    auto* right = Panel(this, "RightPanel");
    auto* rightLayout = new QVBoxLayout(right);
    FCriteriaTopPanel = Panel(right, "CriteriaTopPanel");
    FCriteriaTopPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* top = new QHBoxLayout(FCriteriaTopPanel);
    top->addWidget(new QLabel(Text(SearchKL::Criteria), FCriteriaTopPanel));
    top->addStretch(1);
    FBooleanPanel = new TBooleanPanel(FCriteriaTopPanel);
    FBooleanPanel->setObjectName(QStringLiteral("BooleanPanel"));
    FBooleanPanel->setEnabled(false);
    top->addWidget(FBooleanPanel);
    FHotelBox = new THotelCheckedComboBox(FCriteriaTopPanel);
    FHotelBox->setObjectName(QStringLiteral("HotelBox"));
    top->addWidget(FHotelBox);
    rightLayout->addWidget(FCriteriaTopPanel);
    FCriteriaBasicPanel = Panel(right, "CriteriaBasicPanel");
    auto* basic = new QHBoxLayout(FCriteriaBasicPanel);
    basic->setContentsMargins(0, 0, 0, 0);
    FCriteriaSimplePanel = Panel(FCriteriaBasicPanel, "CriteriaSimplePanel");
    new QVBoxLayout(FCriteriaSimplePanel);
    FCriteriaMorePanel = Panel(FCriteriaBasicPanel, "CriteriaMorePanel");
    new QVBoxLayout(FCriteriaMorePanel);
    FCriteriaMorePanel->hide();
    basic->addWidget(FCriteriaSimplePanel, 1);
    basic->addWidget(FCriteriaMorePanel, 1);
    rightLayout->addWidget(FCriteriaBasicPanel, 1);
    FCriteriaClassicPanel = Panel(right, "CriteriaClassicPanel");
    new QVBoxLayout(FCriteriaClassicPanel);
    rightLayout->addWidget(FCriteriaClassicPanel, 1);
    FCriteriaBottomPanel = Panel(right, "CriteriaBottomPanel");
    auto* bottom = new QVBoxLayout(FCriteriaBottomPanel);
    FCriteriaBasicButtonPanel = Panel(FCriteriaBottomPanel, "CriteriaBasicButtonPanel");
    auto* basicButtons = new QHBoxLayout(FCriteriaBasicButtonPanel);
    FsbLessOptions = new QPushButton(FCriteriaBasicButtonPanel);
    auto* sbSelectAllSimple = new QPushButton(FCriteriaBasicButtonPanel);
    FsbClearSimpleCriteria = new QPushButton(FCriteriaBasicButtonPanel);
    auto* sbClassicSearch = new QPushButton(FCriteriaBasicButtonPanel);
    FsbMoreOptions = new QPushButton(FCriteriaBasicButtonPanel);
    for (QPushButton* b : {FsbLessOptions, sbSelectAllSimple, FsbClearSimpleCriteria, sbClassicSearch, FsbMoreOptions})
        basicButtons->addWidget(b);
    FCriteriaClassicButtonPanel = Panel(FCriteriaBottomPanel, "CriteriaClassicButtonPanel");
    auto* classicButtons = new QHBoxLayout(FCriteriaClassicButtonPanel);
    auto* sbBasicSearch = new QPushButton(FCriteriaClassicButtonPanel);
    FsbSearch = new QPushButton(FCriteriaClassicButtonPanel);
    FsbSearch->setObjectName(QStringLiteral("sbSearch"));
    FsbClearClassicCriteria = new QPushButton(FCriteriaClassicButtonPanel);
    for (QPushButton* b : {sbBasicSearch, FsbSearch, FsbClearClassicCriteria})
        classicButtons->addWidget(b);
    bottom->addWidget(FCriteriaBasicButtonPanel);
    bottom->addWidget(FCriteriaClassicButtonPanel);
    rightLayout->addWidget(FCriteriaBottomPanel);
    columns->addWidget(right, 1);

    // The pop-up panels over the window.
    FpnlMySearchHelp = Panel(this, "pnlMySearchHelp");
    FpnlMySearchHelp->setAutoFillBackground(true);
    auto* help = new QVBoxLayout(FpnlMySearchHelp);
    FHtPanel1 = new QTextBrowser(FpnlMySearchHelp);
    FHtPanel1->setObjectName(QStringLiteral("HtPanel1"));
    help->addWidget(FHtPanel1, 1);
    help->setSpacing(10);
    auto* btnCloseHelp = new QPushButton(Text(SearchKL::Close), FpnlMySearchHelp);
    help->addWidget(btnCloseHelp, 0, Qt::AlignRight);
    FpnlMySearchHelp->hide();
    FpnlInstructionalVideo = Panel(this, "pnlInstructionalVideo");
    FpnlInstructionalVideo->setAutoFillBackground(true);
    auto* video = new QVBoxLayout(FpnlInstructionalVideo);
    auto* htVideo = new QTextBrowser(FpnlInstructionalVideo);
    htVideo->setHtml(Text(SearchKL::VideoText));
    video->addWidget(htVideo, 1);
    video->setSpacing(12);
    auto* btnCloseVideo = new QPushButton(Text(SearchKL::Close), FpnlInstructionalVideo);
    video->addWidget(btnCloseVideo, 0, Qt::AlignRight);
    FpnlInstructionalVideo->hide();

    // The actions.
    const auto action = [this](const TResString& ACaption, QAbstractButton* AButton) {
        auto* a = new QAction(Text(ACaption), this);
        if (AButton) {
            AButton->setText(a->text());
            connect(AButton, &QAbstractButton::clicked, a, &QAction::trigger);
            connect(a, &QAction::changed, AButton, [a, AButton] {
                AButton->setEnabled(a->isEnabled());
                AButton->setText(a->text());
            });
        }
        return a;
    };
    FactMySearch = action(SearchKL::ActMySearch, FsbMySearch);
    FactSearch = action(SearchKL::ActSearch, FsbSearch);
    FactCopy = action(SearchKL::ActCopy, FsbCopy);
    FactNew = action(SearchKL::ActNew, FsbNew);
    FactClose = action(SearchKL::ActClose, sbClose);
    FactClearAll = action(SearchKL::ActClearAll, FsbClearSimpleCriteria);
    FactClearCriteria = action(SearchKL::ActClearAll, FsbClearClassicCriteria);
    FactSelectAll = action(SearchKL::ActSelectAll, sbSelectAllSimple);
    FactClassicSearch = action(SearchKL::ActClassicSearch, sbClassicSearch);
    FactMoreOptions = action(SearchKL::ActMoreOptions, FsbMoreOptions);
    FactLessOptions = action(SearchKL::ActLessOptions, FsbLessOptions);
    FactBasicSearch = action(SearchKL::ActBasicSearch, sbBasicSearch);

    const auto searchIn = [this](TSearchMode AMode) {
        return [this, AMode] {
            FSearchMode = AMode;
            if (SearchEvent)
                DoSearch();
        };
    };
    connect(FactMySearch, &QAction::triggered, this, searchIn(TSearchMode::smSearch));
    connect(FactSearch, &QAction::triggered, this, searchIn(TSearchMode::smSearch));
    connect(FactCopy, &QAction::triggered, this, searchIn(TSearchMode::smCopy));
    connect(FactNew, &QAction::triggered, this, [this] {
        FSearchMode = TSearchMode::smNew;
        if (FNewObjectEvent && FXX) {
            FillCriteria(FXX->MX()->Criteria());
            FNewObjectEvent(FXX->MX()->Criteria());
        }
    });
    connect(FactClose, &QAction::triggered, this, &QWidget::close);
    connect(FactClearAll, &QAction::triggered, this, [this] {
        if (FClearCriteria)
            FClearCriteria(this);
        for (TSlideToggle* toggle : FreeTextToggles())
            if (toggle->Visible())
                toggle->SetChecked(false);
        FedSearchValue->clear();
        FedSearchValue->setFocus();
        UpdateActions();
    });
    connect(FactClearCriteria, &QAction::triggered, this, [this] {
        if (FClearCriteria)
            FClearCriteria(this);
        UpdateActions();
    });
    connect(FactSelectAll, &QAction::triggered, this, [this] {
        for (TSlideToggle* toggle : FCriteriaSimplePanel->findChildren<TSlideToggle*>())
            if (toggle->Visible() && TagOf(toggle) != TagNeverSelectAll)
                toggle->SetChecked(true);
        if (FCriteriaMorePanel->isVisibleTo(this))
            for (TSlideToggle* toggle : FCriteriaMorePanel->findChildren<TSlideToggle*>())
                if (toggle->Visible() && TagOf(toggle) != TagNeverSelectAll)
                    toggle->SetChecked(true);
        UpdateActions();
    });
    connect(FactClassicSearch, &QAction::triggered, this, [this] {
        SetSelectedCriteria(2);
        AfterClassicSearch();
    });
    connect(FactMoreOptions, &QAction::triggered, this, [this] {
        SetSelectedCriteria(1);
        AfterMoreOptions();
    });
    connect(FactLessOptions, &QAction::triggered, this, [this] {
        SetSelectedCriteria(0);
        AfterLessOptions();
    });
    connect(FactBasicSearch, &QAction::triggered, this, [this] {
        SetSelectedCriteria(FCriteriaMorePanel->isVisibleTo(this) ? 1 : 0);
        AfterBasicSearch();
    });
    connect(FwlClear, &QPushButton::clicked, this, [this] {
        StoreToggleStates();
        SelectGroup(TSlideGroup::sgNone);
        FedSearchValue->clear();
        FedSearchValue->setFocus();
    });
    connect(FedSearchValue, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    connect(FHelpLinks[0], &QPushButton::clicked, this, [this] { ShowMySearchHelp(false); });
    connect(FHelpLinks[1], &QPushButton::clicked, this, [this] { ShowMySearchHelp(true); });
    connect(FHelpLinks[2], &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(VideoAddress());
        FpnlInstructionalVideo->setGeometry(rect());
        FpnlInstructionalVideo->show();
        FpnlInstructionalVideo->raise();
        UpdateActions();
    });
    connect(btnCloseHelp, &QPushButton::clicked, this, &TformBaseSearchCriteria::HidePopups);
    connect(btnCloseVideo, &QPushButton::clicked, this, &TformBaseSearchCriteria::HidePopups);

    FsbClearSimpleCriteria->hide();
    FsbClearClassicCriteria->hide();
    FsbCopy->hide();
    FsbNew->hide();
    setWindowTitle(Text(SearchKL::FindCaption));
    ActiveControl = FedSearchValue;
}

void TformBaseSearchCriteria::AfterConstruction()
{
    TUIsettingMDIForm::AfterConstruction();
    // Toggles change the search's readiness.
    // The panels of toggles list them from the top, one line each.
    for (QWidget* panel : {FCriteriaSimplePanel, FCriteriaMorePanel, FFilterPanel, FFilterTopPanel})
        if (auto* layout = qobject_cast<QVBoxLayout*>(panel->layout()))
            layout->addStretch(1);
    for (TSlideToggle* toggle : findChildren<TSlideToggle*>()) {
        toggle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        toggle->setFixedHeight(ToggleHeight);
        toggle->SetCheckedColor(int(ToggleCheckedColor));
        if (toggle->AllowGrayed())
            toggle->SetGrayedColor(int(ToggleCheckedColor));
        toggle->OnChange = [this](QObject*) { UpdateActions(); };
    }
    if (AutoArrangeCriteria()) {
        ArrangeLabelFor(FCriteriaSimplePanel);
        ArrangeLabelFor(FCriteriaClassicPanel);
    }
    if (!FDefaultsLoaded && !FPropertiesLoaded) {
        LoadDefaults();
        FCriteriaClassicPanel->hide();
    }
    if (!OwnerForm())
        throw Exception(QStringLiteral("TformBaseSearchCriteria: No owner form!"));
    SurveyToggles();
    SizeToOwner();
    installEventFilter(this);
    UpdateActions();
}

void TformBaseSearchCriteria::SurveyToggles()
{
    FFilters = !FFilterTopPanel->findChildren<TSlideToggle*>().isEmpty() ||
               !FFilterPanel->findChildren<TSlideToggle*>().isEmpty();
    FUseMoreOptions = !FCriteriaMorePanel->findChildren<TSlideToggle*>().isEmpty();
    FFieldGrouping = false;
    for (TSlideToggle* toggle : findChildren<TSlideToggle*>())
        if (TagOf(toggle) != 0)
            FFieldGrouping = true;
    FMiddlePanel->setVisible(FFilters);
    FSpacingRightPanel->setVisible(FFilters);
    const bool more = FCriteriaMorePanel->isVisibleTo(this);
    FsbMoreOptions->setVisible(FUseMoreOptions && !more);
    FsbLessOptions->setVisible(more);
    for (QAction* a : std::as_const(FGroupActions))
        a->setVisible(FFieldGrouping);
    for (QAbstractButton* b : FGroupButtons->buttons())
        b->setVisible(FFieldGrouping);
}

void TformBaseSearchCriteria::SizeToOwner()
{
    QWidget* owner = OwnerForm();
    QSize available = owner->size();
    if (!FSpecOwner)
        if (QMdiArea* area = TTForm::MdiClient(owner))
            available = area->viewport()->size();
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The columns stretch over the room there is; a shortfall in height comes off the top
    // padding first.
    const int shortfall = available.height() - 2 * border - minimumSizeHint().height();
    if (shortfall < 1) {
        QMargins padding = layout()->contentsMargins();
        padding.setTop(qMax(0, padding.top() + shortfall));
        layout()->setContentsMargins(padding);
    }
    const QSize size(qMax(1, available.width() - 2 * border), qMax(1, available.height() - 2 * border));
    // The window cannot change size.
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
}

TformBaseSearchCriteria* TformBaseSearchCriteria::Existing(QObject* AOwner, TRecentlyUsedObjectTypes AObjectType)
{
    for (TformBaseSearchCriteria* form : std::as_const(Instances()))
        if (form->property("SearchOwner").value<QObject*>() == AOwner && form->FXX && form->ObjectType() == AObjectType)
            return form;
    return nullptr;
}

bool TformBaseSearchCriteria::FocusExisting(QObject* AOwner, TRecentlyUsedObjectTypes AObjectType)
{
    TformBaseSearchCriteria* form = Existing(AOwner, AObjectType);
    if (!form)
        return false;
    if (QMdiSubWindow* sub = form->SubWindow()) {
        if (sub->isMinimized())
            sub->showNormal();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else if (form->isMinimized()) {
        form->showNormal();
    }
    form->raise();
    QCoreApplication::processEvents();
    CloseSearchResult(form, AObjectType);
    QCoreApplication::processEvents();
    return true;
}

void TformBaseSearchCriteria::CloseSearchResult(QObject* AOwner, TRecentlyUsedObjectTypes AObjectType)
{
    const QList<TfrmBaseSearchResult*> results = TfrmBaseSearchResult::Instances();
    for (auto it = results.crbegin(); it != results.crend(); ++it)
        if ((*it)->Owner() == AOwner && (*it)->ObjectType() == AObjectType)
            (*it)->close();
}

QWidget* TformBaseSearchCriteria::LocateSearchWindows(const std::function<bool(QWidget*)>& AIsClass)
{
    QMdiArea* area = TTForm::MdiClient(TApplication::MainForm());
    if (!area)
        return nullptr;
    QWidget* last = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (!AIsClass(sub->widget()))
            continue;
        if (sub->isMinimized())
            sub->showNormal();
        last = sub->widget();
    }
    return last;
}

TRecentlyUsedObjectTypes TformBaseSearchCriteria::ObjectType() const
{
    return FXX ? FXX->MX()->ObjectType() : TRecentlyUsedObjectTypes::recentAll;
}

void TformBaseSearchCriteria::SetXX(TBaseSearchXX* Value)
{
    FXX = Value;
    if (!FXX)
        return;
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS &&
        FXX->MX()->ObjectType() == TRecentlyUsedObjectTypes::recentReservations &&
        THotelSetupTX::SettingBool(TSetting::hsFindReservationAllHotelsChecked) && GetLoginSMX().SignedIn())
        FHotelBox->Controller()->SetAllHotelsChecked(true);
    FXX->MX()->RecentObject();
    // The captions name the kind; the reservation variants are reservations.
    TRecentlyUsedObjectTypes captionType = FXX->MX()->ObjectType();
    if (int(captionType) >= int(TRecentlyUsedObjectTypes::RecentReservationFind) &&
        int(captionType) <= int(TRecentlyUsedObjectTypes::RecentReservationCheckin))
        captionType = TRecentlyUsedObjectTypes::recentReservations;
    FsLabel2->setText(Text(SearchKL::SearchTitle).replace(QStringLiteral("%s"), RecentObjectCaption(captionType)));
    FsLabel3->setText(Text(SearchKL::RecentTitle).replace(QStringLiteral("%s"), RecentObjectCaption(captionType)));
    ShowRecentObjects();
}

bool TformBaseSearchCriteria::CanPreview() const
{
    return FCriteriaClassicPanel->isVisibleTo(this) ? FactSearch->isEnabled() : FactMySearch->isEnabled();
}

void TformBaseSearchCriteria::Preview()
{
    if (CanPreview())
        DoSearch();
}

void TformBaseSearchCriteria::CloseForm(QObject*)
{
    close();
}

void TformBaseSearchCriteria::SetClearCriteriaEvent(TNotifyEvent Value)
{
    FClearCriteria = std::move(Value);
    FsbClearSimpleCriteria->setVisible(bool(FClearCriteria));
    FsbClearClassicCriteria->setVisible(bool(FClearCriteria));
}

void TformBaseSearchCriteria::SetCopyObjectEvent(TOpenObjectEvent Value)
{
    FCopyObjectEvent = std::move(Value);
    FsbCopy->setVisible(bool(FCopyObjectEvent));
    UpdateActions();
}

void TformBaseSearchCriteria::SetNewObjectEvent(TNewObjectEvent Value)
{
    FNewObjectEvent = std::move(Value);
    FsbNew->setVisible(bool(FNewObjectEvent));
    UpdateActions();
}

QToolButton* TformBaseSearchCriteria::GroupButton(TSlideGroup AGroup) const
{
    return FGroupButtonOf.value(int(AGroup), nullptr);
}

void TformBaseSearchCriteria::UpdateActions()
{
    const bool plain = CanSearch(false);
    const bool classic = CanSearch(true);
    FactMySearch->setEnabled(plain);
    FactSearch->setEnabled(classic);
    FactCopy->setEnabled(FCopyObjectEvent && (plain || classic));
    FactNew->setEnabled(bool(FNewObjectEvent));
}

bool TformBaseSearchCriteria::CanSearch(bool AClassic)
{
    const bool basicShown = FCriteriaBasicPanel->isVisibleTo(this);
    if (FedSearchValue->isEnabled() != basicShown) {
        FsLabel4->setEnabled(basicShown);
        for (QAction* a : std::as_const(FGroupActions))
            a->setEnabled(basicShown);
        FwlClear->setEnabled(basicShown);
        FedSearchValue->setEnabled(basicShown);
        for (QPushButton* link : std::as_const(FHelpLinks))
            link->setEnabled(basicShown);
    }
    const bool classicShown = FCriteriaClassicPanel->isVisibleTo(this);
    bool result = false;
    if (!FpnlMySearchHelp->isVisibleTo(this) && !FpnlInstructionalVideo->isVisibleTo(this)) {
        if (classicShown) {
            result = AClassic && CriteriaExistEvent && CriteriaExistEvent();
        } else if (!AClassic && !FedSearchValue->text().trimmed().isEmpty()) {
            const auto anyChecked = [](QWidget* APanel) {
                for (TSlideToggle* toggle : APanel->findChildren<TSlideToggle*>())
                    if (toggle->Checked() && toggle->Visible())
                        return true;
                return false;
            };
            result = anyChecked(FCriteriaSimplePanel) ||
                     (FCriteriaMorePanel->isVisibleTo(this) && anyChecked(FCriteriaMorePanel));
        }
    }
    if (!result && classicShown == AClassic)
        result = CanSearchOtherwise();
    return result;
}

void TformBaseSearchCriteria::DoSearch()
{
    if (!SearchEvent || !FXX)
        return;
    const int automatic = THotelSetupTX::SettingInt(TSetting::hsMySearchAutoGroupSelection);
    const QString text = FedSearchValue->text().trimmed();
    bool numeric = !text.isEmpty();
    for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('/'))
            numeric = false;
    if ((automatic == AutoToNumeric || automatic == AutoBoth) && numeric &&
        FSelectedGroup == TSlideGroup::sgCharacter) {
        StoreToggleStates();
        SelectGroup(TSlideGroup::sgNumeric);
    } else if ((automatic == AutoToCharacter || automatic == AutoBoth) && !numeric &&
               FSelectedGroup == TSlideGroup::sgNumeric) {
        StoreToggleStates();
        SelectGroup(TSlideGroup::sgCharacter);
    }
    const TDateTime started = Now();
    bool found = false;
    {
        THourGlass hourGlass;
        FillCriteria(FXX->MX()->Criteria());
        found = FXX->ReloadData();
        if (found) {
            QMdiArea* area = TTForm::MdiClient(TApplication::MainForm());
            if (area)
                area->setUpdatesEnabled(false);
            try {
                SearchEvent(this, TDateTime(Now().Value() - started.Value()));
            } catch (...) {
                if (area)
                    area->setUpdatesEnabled(true);
                throw;
            }
            if (area)
                area->setUpdatesEnabled(true);
        }
    }
    if (found)
        AfterSearch();
    else
        TDialog::MessageDLGCenter(TApplication::MainForm(), Text(SearchKL::NothingFound), TMsgDlgType::mtInformation,
                                  {TMsgDlgBtn::mbOK}, 0);
}

void TformBaseSearchCriteria::FillBaseCriteria(TBaseCriteria* ACriteria)
{
    if (TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS && FHotelBox->Controller()->CheckedHotelsAssigned()) {
        if (ACriteria->SelectedHotels()) {
            ACriteria->SelectedHotels()->Assign(FHotelBox->Controller()->CheckedHotels());
        } else {
            // The selection belongs to the criteria object.
            auto* select = new THotelSelect(ACriteria);
            auto* owner = new TComponent(nullptr);
            connect(select, &QObject::destroyed, select, [owner] { delete owner; });
            select->SetCheckedHotels(TCustomerFX::CreateCheckedHotelDataset(owner, QString(), false));
            select->MergeCheckedHotels(FHotelBox->Controller()->CheckedHotels());
            ACriteria->SetSelectedHotels(select);
        }
    }
    ACriteria->SetBooleanFunction(FBooleanPanel->BooleanFunction());
}

bool TformBaseSearchCriteria::FilledCriteriaExist()
{
    if (!FXX)
        return false;
    FillCriteria(FXX->MX()->Criteria());
    return FXX->MX()->Criteria()->Exist();
}

void TformBaseSearchCriteria::GetToggledSearchValue(TSlideToggle* AToggle, int APart, QString& AValue,
                                                    bool AReverse) const
{
    AValue = AToggle->Checked() && AToggle->Visible() ? SplitName(FedSearchValue->text().trimmed(), APart, AReverse)
                                                      : QString();
}

QString TformBaseSearchCriteria::SplitName(const QString& AText, int APart, bool AReverse) const
{
    // Hyphenated names stay whole: "-" is never searched for.
    int at = FNameSeparator != QLatin1String("-") ? AText.indexOf(FNameSeparator) : -1;
    const bool separatorFound = at >= 0;
    if (!separatorFound) {
        if (APart == 2)
            at = AReverse ? AText.lastIndexOf(QLatin1Char(' ')) : AText.indexOf(QLatin1Char(' '));
        else if (APart == 3)
            at = AReverse ? AText.indexOf(QLatin1Char(' ')) : AText.lastIndexOf(QLatin1Char(' '));
    }
    const int width = separatorFound ? int(FNameSeparator.size()) : 1;
    switch (APart) {
    case 1:
        if (separatorFound && FNameSeparator == QLatin1String(","))
            return QString(AText).replace(at, 1, QLatin1Char(' '));
        return AText;
    case 2:
        return at >= 0 ? AText.left(at).trimmed() : AText;
    case 3:
        return at >= 0 ? AText.mid(at + width).trimmed() : AText;
    default:
        return AText;
    }
}

// --- field groups

TSlideGroupSet TformBaseSearchCriteria::ParseGroups(const QString& AText)
{
    TSlideGroupSet groups;
    for (int i = 0; i < SlideGroupCount; ++i)
        if (AText.contains(QString::number(i)))
            groups += TSlideGroup(i);
    return groups;
}

QString TformBaseSearchCriteria::GroupsText(TSlideGroupSet AGroups)
{
    QStringList parts;
    for (int i = 0; i < SlideGroupCount; ++i)
        if (AGroups.Contains(TSlideGroup(i)))
            parts << QString::number(i);
    return parts.join(QLatin1Char(','));
}

QList<TSlideToggle*> TformBaseSearchCriteria::FreeTextToggles() const
{
    return FCriteriaSimplePanel->findChildren<TSlideToggle*>() + FCriteriaMorePanel->findChildren<TSlideToggle*>();
}

QList<TSlideToggle*> TformBaseSearchCriteria::OtherToggles() const
{
    QList<TSlideToggle*> others;
    const QList<TSlideToggle*> freeText = FreeTextToggles();
    for (TSlideToggle* toggle : findChildren<TSlideToggle*>())
        if (!freeText.contains(toggle))
            others << toggle;
    return others;
}

void TformBaseSearchCriteria::StoreToggleStates()
{
    for (TSlideToggle* toggle : FreeTextToggles()) {
        TSlideGroupSet& groups = FSlideToggles[toggle->objectName()];
        if (toggle->Checked())
            groups += FSelectedGroup;
        else
            groups -= FSelectedGroup;
    }
}

void TformBaseSearchCriteria::SelectGroup(TSlideGroup AGroup)
{
    FSelectedGroup = AGroup;
    for (QAbstractButton* b : FGroupButtons->buttons())
        b->setChecked(FGroupButtons->id(b) == int(AGroup));
    for (TSlideToggle* toggle : FreeTextToggles())
        toggle->SetChecked(FSlideToggles.value(toggle->objectName()).Contains(AGroup));
    UpdateActions();
}

void TformBaseSearchCriteria::InitToggleGroups()
{
    for (TSlideToggle* toggle : FreeTextToggles())
        FSlideToggles[toggle->objectName()] = DefaultToggleGroups(toggle->objectName());
}

void TformBaseSearchCriteria::ActGroup(TSlideGroup AGroup)
{
    // The button's state before the click decides: the groups act as one exclusive set
    // whose button can also be raised again.
    const bool down = GroupButton(AGroup)->isChecked();
    const TSlideGroup previous = FSelectedGroup;
    FSelectedGroup = previous;
    StoreToggleStates();
    SelectGroup(down ? AGroup : TSlideGroup::sgNone);
    FedSearchValue->setFocus();
}

// --- criteria panels

int TformBaseSearchCriteria::GetSelectedCriteria() const
{
    if (FCriteriaClassicPanel->isVisibleTo(this))
        return 2;
    return FCriteriaMorePanel->isVisibleTo(this) ? 1 : 0;
}

void TformBaseSearchCriteria::SetSelectedCriteria(int APanel)
{
    if (APanel == 2) {
        FCriteriaBasicPanel->hide();
        FCriteriaBasicButtonPanel->hide();
        FCriteriaClassicPanel->show();
        FCriteriaClassicButtonPanel->show();
        PlaceBottomPanel(true);
        FBooleanPanel->SetBooleanFunction(TBooleanFunction::bfAND);
    } else {
        FCriteriaClassicPanel->hide();
        FCriteriaClassicButtonPanel->hide();
        FCriteriaBasicButtonPanel->show();
        FCriteriaBasicPanel->show();
        FCriteriaMorePanel->setVisible(APanel == 1);
        FsbMoreOptions->setVisible(APanel != 1 && FUseMoreOptions);
        FsbLessOptions->setVisible(APanel == 1);
        PlaceBottomPanel(APanel == 1);
        FBooleanPanel->SetBooleanFunction(TBooleanFunction::bfOR);
    }
    UpdateActions();
}

void TformBaseSearchCriteria::PlaceBottomPanel(bool ABottom)
{
    if (!FBottomAlignRemembered) {
        FBottomAlignRemembered = true;
        FBottomAlignedBottom = true;
    }
    // In the column's layout the bottom panel follows the criteria; below the simple panel
    // it stands right under the toggles.
    auto* layout = static_cast<QVBoxLayout*>(FCriteriaBottomPanel->parentWidget()->layout());
    layout->setStretchFactor(FCriteriaBasicPanel, ABottom && FBottomAlignedBottom ? 1 : 0);
}

void TformBaseSearchCriteria::ArrangeLabelFor(QWidget* AContainer)
{
    int freed = 0;
    QList<QLabel*> labels;
    for (QObject* child : AContainer->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control)
            continue;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            labels << label;
            continue;
        }
        if (control->isVisibleTo(AContainer))
            control->move(control->x(), control->y() - freed);
        else
            freed += ArrangeGap;
    }
    for (QLabel* label : std::as_const(labels)) {
        QWidget* buddy = label->buddy();
        if (!buddy || !buddy->isVisibleTo(AContainer)) {
            label->hide();
            continue;
        }
        label->move(label->x(), buddy->y() + (qobject_cast<QAbstractButton*>(buddy) ? 0 : 3));
    }
    AContainer->setMinimumHeight(qMax(0, AContainer->height() - freed));
}

// --- stored settings

void TformBaseSearchCriteria::SetFormComponents()
{
    LoadDefaults();
}

void TformBaseSearchCriteria::LoadDefaults()
{
    SetSelectedCriteria(DefaultCriteriaPanel());
    CanSearch(false);
    InitToggleGroups();
    SelectGroup(TSlideGroup(qBound(0, THotelSetupTX::SettingInt(TSetting::hsMySearchDefaultGroup), SlideGroupCount - 1)));
    for (TSlideToggle* toggle : OtherToggles())
        toggle->SetChecked(false);
    if (FInitialized && FedSearchValue->isEnabled())
        FedSearchValue->setFocus();
    FDefaultsLoaded = true;
}

void TformBaseSearchCriteria::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    for (TSlideToggle* toggle : OtherToggles())
        AFile.WriteBool(AKey, toggle->objectName(), toggle->Checked() && toggle->Visible());
    for (TSlideToggle* toggle : FreeTextToggles())
        AFile.WriteString(AKey, toggle->objectName(), GroupsText(FSlideToggles.value(toggle->objectName())));
    AFile.WriteInteger(AKey, SelectedCriteriaKey, GetSelectedCriteria());
    AFile.WriteInteger(AKey, SelectedGroupKey, int(FSelectedGroup));
}

void TformBaseSearchCriteria::BeforeCaptionButtonAction(TCaptionButton* AButton)
{
    if (AButton && AButton == CaptionButtonSave()) {
        FedSearchValue->clear();
        StoreToggleStates();
    }
}

void TformBaseSearchCriteria::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    if (!AFile.SectionExists(AKey))
        return;
    FedSearchValue->clear();
    // Settings written before field groups existed keep one Boolean per toggle.
    const bool withGroups = AFile.ValueExists(AKey, SelectedGroupKey);
    if (!withGroups)
        InitToggleGroups();
    const int group = AFile.ReadInteger(AKey, SelectedGroupKey, THotelSetupTX::SettingInt(TSetting::hsMySearchDefaultGroup));
    for (TSlideToggle* toggle : OtherToggles())
        toggle->SetChecked(AFile.ReadBool(AKey, toggle->objectName(), false));
    for (TSlideToggle* toggle : FreeTextToggles()) {
        const QString name = toggle->objectName();
        if (withGroups) {
            FSlideToggles[name] = ParseGroups(AFile.ReadString(AKey, name, QString()));
        } else {
            TSlideGroupSet groups = DefaultToggleGroups(name);
            if (AFile.ReadBool(AKey, name, false))
                groups += TSlideGroup::sgNone;
            FSlideToggles[name] = groups;
        }
    }
    SetSelectedCriteria(AFile.ReadInteger(AKey, SelectedCriteriaKey, DefaultCriteriaPanel()));
    SelectGroup(TSlideGroup(qBound(0, group, SlideGroupCount - 1)));
    FPropertiesLoaded = true;
    FDefaultsLoaded = true;
}

// --- recent objects

QList<QWidget*> TformBaseSearchCriteria::RecentRows() const
{
    QList<QWidget*> shown;
    for (QWidget* row : FRecentRows)
        if (row->isVisibleTo(FGridPanel1))
            shown << row;
    return shown;
}

QWidget* TformBaseSearchCriteria::CloneRecentRow()
{
    auto* row = new QWidget(FGridPanel1);
    row->setObjectName(QStringLiteral("RecentObjectPanel%1").arg(FRecentRows.size() + 1));
    row->setFixedHeight(RecentRowHeight);
    row->setAutoFillBackground(true);
    for (QObject* child : FRecentObjectPanel->children()) {
        auto* source = qobject_cast<QLabel*>(child);
        if (!source)
            continue;
        auto* label = new QLabel(row);
        label->setObjectName(source->objectName());
        label->setGeometry(source->geometry());
        label->setProperty(TagProperty, source->property(TagProperty));
        // The row's colour shows through: the label keeps a palette of its own, which the
        // program part's colouring leaves alone.
        QPalette palette;
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setAutoFillBackground(false);
        label->installEventFilter(this);
    }
    row->installEventFilter(this);
    FGridLayout->insertWidget(FGridLayout->count() - 1, row);
    FRecentRows << row;
    return row;
}

void TformBaseSearchCriteria::ShowRecentObjects()
{
    if (!FXX)
        return;
    TRecentlyUsedObjectFX* recent = FXX->MX()->RecentObject();
    TBasicClient* list = recent->Client();
    const int height = qMax(FGridPanel1->height(), FRecentPanel->height() - FGridPanel1->y());
    const int fit = qMax(1, height / RecentRowHeight);
    int index = 0;
    if (list->Active()) {
        for (list->First(); !list->Eof() && index < fit; list->Next(), ++index) {
            QWidget* row = index < FRecentRows.size() ? FRecentRows.at(index) : CloneRecentRow();
            FillRecentRow(row, index, recent);
            row->show();
        }
        if (!list->IsEmpty())
            list->First();
    }
    for (int i = index; i < FRecentRows.size(); ++i)
        FRecentRows.at(i)->hide();
}

void TformBaseSearchCriteria::FillRecentRow(QWidget* ARow, int AIndex, TRecentlyUsedObjectFX* ARecent)
{
    for (QObject* child : ARow->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!label)
            continue;
        if (label->objectName() == QLatin1String("imgRecent")) {
            SetRecentImage(label, ARecent);
            continue;
        }
        const TDateTime stamp = ARecent->Properties->DateTimeStamp();
        switch (TagOf(label)) {
        case TagDate:
            label->setText(FormatDateTime(QStringLiteral("ddddd"), stamp));
            break;
        case TagTime:
            label->setText(FormatDateTime(QStringLiteral("t"), stamp));
            break;
        default:
            SetRecentText(label, ARecent);
            break;
        }
    }
    QPalette palette = ARow->palette();
    palette.setColor(QPalette::Window, AIndex % 2 == 0 ? RecentEvenRowColor : QColor(Qt::white));
    ARow->setPalette(palette);
    ARow->setProperty(TagProperty, AIndex + 1);
}

void TformBaseSearchCriteria::SetRecentText(QLabel* AControl, TRecentlyUsedObjectFX* ARecent)
{
    if (TagOf(AControl) == TagObjectString)
        AControl->setText(ARecent->Properties->ObjectString());
    else if (TagOf(AControl) == TagObjectString2)
        AControl->setText(ARecent->Properties->ObjectString2());
}

void TformBaseSearchCriteria::RecentRowClick(QWidget* ARow, bool ADouble)
{
    if (!FXX || !ARow)
        return;
    TBasicClient* list = FXX->MX()->RecentObject()->Client();
    const int record = TagOf(ARow);
    if (record < 1 || record > list->RecordCount())
        return;
    list->SetRecNo(record);
    if (ADouble)
        RecentObjectDoubleClicked();
    else
        RecentObjectClicked();
}

void TformBaseSearchCriteria::OpenRecentObject()
{
    if (!FXX || !CanOpenRecentObject())
        return;
    TRecentlyUsedObjectFX* recent = FXX->MX()->RecentObject();
    if (recent->Client()->IsEmpty())
        return;
    const int number = recent->Properties->ObjectNumber();
    const int number2 = recent->Properties->ObjectNumber2();
    if (OpenExtEvent)
        OpenExtEvent(number, number2, FXX->MX()->Criteria());
    else if (OpenObjectEvent)
        OpenObjectEvent(number, number2);
    else if (OpenEvent)
        OpenEvent(FXX->MX()->Criteria());
}

// --- help and keys

void TformBaseSearchCriteria::ShowMySearchHelp(bool AWhat)
{
    QString html = QStringLiteral("<font face=\"Segoe UI\" size=\"2\">");
    if (AWhat) {
        html += Text(SearchKL::HelpWhat);
        if (FFieldGrouping)
            html += Text(SearchKL::HelpWhatGroups);
        html += Text(SearchKL::HelpWhatTips);
    } else {
        html += Text(SearchKL::HelpStart);
        html += FFieldGrouping ? Text(SearchKL::HelpStartGroups) : Text(SearchKL::HelpStartPlain);
    }
    html += QStringLiteral("</font>");
    FHtPanel1->setHtml(html);
    FpnlMySearchHelp->setGeometry(rect());
    FpnlMySearchHelp->show();
    FpnlMySearchHelp->raise();
    UpdateActions();
}

QString TformBaseSearchCriteria::VideoAddress()
{
    const int country = THotelSetupTX::SettingInt(TSetting::hsCountryCode);
    QString code = QStringLiteral("UK");
    TCountryFX* countries = TCountryFX::Shared();
    if (countries->Client()->Locate(QStringLiteral("CountryNumber"), Variant(country)))
        code = countries->Client()->FieldByName(QStringLiteral("CountryCode"))->AsString().toUpper();
    if (code == QLatin1String("DK") || code == QLatin1String("GL"))
        return THotelSetupTX::Setting(TSetting::hsMySearchVideoDanish);
    if (code == QLatin1String("S") || code == QLatin1String("SE"))
        return THotelSetupTX::Setting(TSetting::hsMySearchVideoSwedish);
    if (code == QLatin1String("NO") || code == QLatin1String("N"))
        return THotelSetupTX::Setting(TSetting::hsMySearchVideoNorwegian);
    return THotelSetupTX::Setting(TSetting::hsMySearchVideoInternational);
}

void TformBaseSearchCriteria::HidePopups()
{
    FpnlMySearchHelp->hide();
    FpnlInstructionalVideo->hide();
    UpdateActions();
}

bool TformBaseSearchCriteria::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick) {
        auto* widget = qobject_cast<QWidget*>(AWatched);
        while (widget && !FRecentRows.contains(widget))
            widget = widget->parentWidget();
        if (widget) {
            RecentRowClick(widget, AEvent->type() == QEvent::MouseButtonDblClick);
            return true;
        }
    }
    return TUIsettingMDIForm::eventFilter(AWatched, AEvent);
}

void TformBaseSearchCriteria::keyPressEvent(QKeyEvent* AEvent)
{
    if (FpnlMySearchHelp->isVisibleTo(this) || FpnlInstructionalVideo->isVisibleTo(this)) {
        if (AEvent->key() == Qt::Key_Escape)
            HidePopups();
        return;
    }
    TBasicClient* list = FXX ? FXX->MX()->RecentObject()->Client() : nullptr;
    switch (AEvent->key()) {
    case Qt::Key_Up:
        if (list && list->Active())
            list->Prior();
        return;
    case Qt::Key_Down:
        if (list && list->Active())
            list->Next();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FsbSearch->isEnabled() && FsbSearch->isVisibleTo(this) && SearchEvent)
            FactSearch->trigger();
        else if (FsbMySearch->isEnabled() && FCriteriaBasicPanel->isVisibleTo(this) && SearchEvent)
            FactMySearch->trigger();
        else
            OpenRecentObject();
        return;
    case Qt::Key_F1:
        ShowMySearchHelp(false);
        return;
    default:
        TUIsettingMDIForm::keyPressEvent(AEvent);
    }
}

void TformBaseSearchCriteria::showEvent(QShowEvent* AEvent)
{
    TUIsettingMDIForm::showEvent(AEvent);
    // The rows that fit are known once the window is laid out.
    ShowRecentObjects();
    if (!FInitialized) {
        if (FClearCriteria)
            FClearCriteria(this);
        if (ActiveControl && ActiveControl->isEnabled())
            ActiveControl->setFocus();
        FInitialized = true;
    }
}

void TformBaseSearchCriteria::changeEvent(QEvent* AEvent)
{
    TUIsettingMDIForm::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && FXX) {
        FXX->MX()->RefreshRecent();
        ShowRecentObjects();
    }
}

void TformBaseSearchCriteria::moveEvent(QMoveEvent* AEvent)
{
    TUIsettingMDIForm::moveEvent(AEvent);
    // The window stays where its owner's area begins.
    if (QMdiSubWindow* sub = SubWindow())
        if (sub->pos().x() > 0 || sub->pos().y() > 0)
            sub->move(0, 0);
}

void TformBaseSearchCriteria::closeEvent(QCloseEvent* AEvent)
{
    // The result windows go first, from the last.
    const QList<TfrmBaseSearchResult*> results = TfrmBaseSearchResult::Instances();
    for (auto it = results.crbegin(); it != results.crend(); ++it)
        if ((*it)->Owner() == this)
            (*it)->close();
    TUIsettingMDIForm::closeEvent(AEvent);
    if (AEvent->isAccepted()) {
        if (QMdiSubWindow* sub = SubWindow())
            sub->deleteLater();
        else
            deleteLater();
    }
}
