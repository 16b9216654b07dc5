#include "Units/reportframework/ProductSearchUnit.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/foundation/ProductKL.h"
#include "Units/gui/HotelSelect.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/foundation/StringCL.h"
#include "Units/products/ProductMX.h"
#include "Units/reportframework/ProductOnlinePriority.h"
#include "Units/search/RecentlyUsedObjectFX.h"
#include "Units/data/BasicClient.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/SearchRowsModel.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {

using I = TSearchCriteriaProductInclude;
constexpr I IncludeOrder[] = {I::scpiVelkado, I::scpiOnline, I::scpiExpired, I::scpiEmpty};

// The toggle tag that Select All passes over.
constexpr int NeverSelectedTag = -1;
constexpr int FreeTextTag = 1;
constexpr int FilterTag = 0;

// The tags of the recent objects' labels this search fills itself.
constexpr int RecentDescriptionTag = 3;
constexpr int RecentProductDateTag = 10;
constexpr int RecentProductEndDateTag = 11;
const char* const TagProperty = "Tag";
// A recent product's row holds two lines of details.
constexpr int RecentFirstLineTop = 1;
constexpr int RecentSecondLineTop = 17;
constexpr int RecentLineHeight = 16;

// Where "Show deleted" stands: this far left of the boolean panel.
constexpr int ShowDeletedGap = 16;
// The room a date column leaves beside its text.
constexpr int DateColumnMargin = 12;

constexpr int OfferedColumnBits = 0x5FFFF;
constexpr int OfferedColumnBitsMultiHotel = 0x7FFFF;
constexpr int InitialColumnBits = 0x4000F;
constexpr int InitialColumnBitsMultiHotel = 0x6000F;

// The result's columns of stored day texts.
bool IsDateField(const QString& AFieldName)
{
    return AFieldName.compare(QLatin1String("ProductDate"), Qt::CaseInsensitive) == 0 ||
           AFieldName.compare(QLatin1String("ProductEndDate"), Qt::CaseInsensitive) == 0;
}

bool MultiHotel()
{
    return TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
}

TSlideToggle* AddToggle(QWidget* APanel, const char* AName, const QString& ACaption, int ATag)
{
    auto* toggle = new TSlideToggle(APanel);
    toggle->setObjectName(QString::fromLatin1(AName));
    toggle->SetCaption(ACaption);
    toggle->setProperty("Tag", ATag);
    APanel->layout()->addWidget(toggle);
    return toggle;
}

}   // namespace

TSearchProductXX::TSearchProductXX(TComponent* AOwner, bool AStartTransaction, const QString& PropSaverName,
                                   TRecentlyUsedObjectTypes ARecentObjectType)
    : TBaseSearchXX(AOwner, AStartTransaction, PropSaverName, ARecentObjectType)
{
    FMX = new TProductMX(this, State(), PropSaverName, ARecentObjectType, -1);
}

TProductMX* TSearchProductXX::Products() const
{
    return static_cast<TProductMX*>(FMX);
}

TfrmSearchCriteriaProduct::TfrmSearchCriteriaProduct(QWidget* AOwner, const QString& PropSaverName, bool ASpecOwner)
    : TformBaseSearchCriteria(AOwner, true, PropSaverName, ASpecOwner)
{
    cbProductName = AddToggle(CriteriaSimplePanel(), "cbProductName", tr("Product Name"), FreeTextTag);
    cbPensionType = AddToggle(CriteriaSimplePanel(), "cbPensionType", tr("Pension Type"), FreeTextTag);
    cbProductType = AddToggle(CriteriaSimplePanel(), "cbProductType", tr("Product Type"), FreeTextTag);
    cbProductSubType = AddToggle(CriteriaSimplePanel(), "cbProductSubType", tr("Product Sub Type"), FreeTextTag);
    cbPacketName = AddToggle(CriteriaSimplePanel(), "cbPacketName", tr("Packet name"), FreeTextTag);
    cbOvernightProduct = AddToggle(FilterPanel(), "cbOvernightProduct", tr("Overnight"), FilterTag);
    cbDayProduct = AddToggle(FilterPanel(), "cbDayProduct", tr("Day product"), FilterTag);
    cbIncludeVelkado = AddToggle(FilterPanel(), "cbIncludeVelkado", tr("Velkado"), FilterTag);
    cbIncludeOnline = AddToggle(FilterPanel(), "cbIncludeOnline", tr("Online"), FilterTag);
    cbIncludeExpired = AddToggle(FilterPanel(), "cbIncludeExpired", tr("Expired"), FilterTag);
    cbIncludeAll = AddToggle(FilterPanel(), "cbIncludeAll", tr("All products"), FilterTag);
    cbProductName->SetChecked(true);

    eProductName = new QLineEdit(CriteriaClassicPanel());
    eProductName->setObjectName(QStringLiteral("eProductName"));
    rgDayProduct = new TRadioGroup(CriteriaClassicPanel());
    rgDayProduct->setObjectName(QStringLiteral("rgDayProduct"));
    rgDayProduct->SetItems({tr("Overnight"), tr("Day product")});
    clIncludeProducts = new TCheckListBox(CriteriaClassicPanel());
    clIncludeProducts->setObjectName(QStringLiteral("clIncludeProducts"));
    for (const QString& item : {tr("Velkado"), tr("Online"), tr("Expired"), tr("All products")})
        clIncludeProducts->AddItem(item);
    for (QWidget* w : std::initializer_list<QWidget*>{eProductName, rgDayProduct, clIncludeProducts})
        CriteriaClassicPanel()->layout()->addWidget(w);

    sbOnlinePriority = new QPushButton(tr("Onl. Priority"), FilterPanel());
    sbOnlinePriority->setObjectName(QStringLiteral("sbOnlinePriority"));
    sbOnlinePriority->setToolTip(tr("Edit priority (sorting) of products in online availability searches"));
    sbOnlinePriority->setVisible(false);
    FilterPanel()->layout()->addWidget(sbOnlinePriority);
    connect(sbOnlinePriority, &QPushButton::clicked, this, [this] {
        if (FOnlinePriorityEvent)
            FOnlinePriorityEvent(this);
    });

    actRecalcProducts = new QAction(tr("Recalculate"), this);
    actRecalcProducts->setObjectName(QStringLiteral("actRecalcProducts"));
    connect(actRecalcProducts, &QAction::triggered, this, [this] { RecalcProducts(); });
    sbRecalcProducts = new QPushButton(actRecalcProducts->text(), FilterPanel());
    sbRecalcProducts->setObjectName(QStringLiteral("sbRecalcProducts"));
    connect(sbRecalcProducts, &QPushButton::clicked, actRecalcProducts, &QAction::trigger);
    FilterPanel()->layout()->addWidget(sbRecalcProducts);

    // The recent products' priced days on a second line under their name and description,
    // before the rows are made from the template.
    QLabel* nameLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    for (QLabel* label : RecentObjectPanel()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->objectName() == QLatin1String("imgRecent"))
            continue;
        label->setGeometry(label->x(), RecentFirstLineTop, label->width(), RecentLineHeight);
        if (label->objectName() == QLatin1String("lblRecentNumber"))
            nameLabel = label;
        else if (label->property(TagProperty).toInt() == RecentDescriptionTag)
            descriptionLabel = label;
    }
    const struct {
        const char* Name;
        QString Caption;
        int Tag;
        QLabel* Under;
    } details[] = {{"lblRecentProductDate", tr("Product Date"), RecentProductDateTag, nameLabel},
                   {"lblRecentProductEndDate", tr("End Date"), RecentProductEndDateTag, descriptionLabel}};
    for (const auto& d : details) {
        auto* label = new QLabel(d.Caption, RecentObjectPanel());
        label->setObjectName(QString::fromLatin1(d.Name));
        label->setProperty(TagProperty, d.Tag);
        if (d.Under)
            label->setGeometry(d.Under->x(), RecentSecondLineTop, d.Under->width(), RecentLineHeight);
    }

    if (!THotelSetupTX::SettingBool(TSetting::hsRoomDisabling, 0))
        cbDayProduct->setProperty("Tag", NeverSelectedTag);
    actClassicSearch()->setVisible(false);

    setWindowTitle(windowTitle().replace(QStringLiteral("%s"), ProductObjectText));
    SetXX(new TSearchProductXX(nullptr, false, PropSaverName, TRecentlyUsedObjectTypes::recentProducts));
    SetClearCriteriaEvent([this](QObject* Sender) { ClearCriteria(Sender); });
    CriteriaExistEvent = [this] { return FilledCriteriaExist(); };
    connect(eProductName, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
}

void TfrmSearchCriteriaProduct::AfterConstruction()
{
    TformBaseSearchCriteria::AfterConstruction();
    // After the base's own handler, which follows every toggle.
    for (TSlideToggle* kind : {cbOvernightProduct, cbDayProduct}) {
        const TSlideToggle::TNotifyEvent previous = kind->OnChange;
        kind->OnChange = [this, kind, previous](QObject* Sender) {
            ProductKindChange(kind);
            if (previous)
                previous(Sender);
        };
    }
}

TSlideGroupSet TfrmSearchCriteriaProduct::DefaultToggleGroups(const QString& AToggleName)
{
    if (AToggleName == cbProductName->objectName())
        return {TSlideGroup::sgNone, TSlideGroup::sgCharacter};
    return {};
}

bool TfrmSearchCriteriaProduct::FocusExisting(QObject* AOwner)
{
    return TformBaseSearchCriteria::FocusExisting(AOwner, TRecentlyUsedObjectTypes::recentProducts);
}

void TfrmSearchCriteriaProduct::SetOnlinePriorityEvent(TComponentEvent Value)
{
    FOnlinePriorityEvent = std::move(Value);
    sbOnlinePriority->setVisible(bool(FOnlinePriorityEvent));
}

QList<TSlideToggle*> TfrmSearchCriteriaProduct::IncludeToggles() const
{
    return {cbIncludeVelkado, cbIncludeOnline, cbIncludeExpired, cbIncludeAll};
}

TSearchCriteriaProductIncludes TfrmSearchCriteriaProduct::ProductIncludes() const
{
    TSearchCriteriaProductIncludes includes;
    const QList<TSlideToggle*> toggles = IncludeToggles();
    for (int i = 0; i < 4; ++i)
        if (Classic() ? clIncludeProducts->Checked(i) : toggles.at(i)->Checked())
            includes.Include(IncludeOrder[i]);
    return includes;
}

void TfrmSearchCriteriaProduct::SetProductIncludes(TSearchCriteriaProductIncludes Value)
{
    const QList<TSlideToggle*> toggles = IncludeToggles();
    for (int i = 0; i < 4; ++i) {
        if (Classic())
            clIncludeProducts->SetChecked(i, Value.Contains(IncludeOrder[i]));
        else
            toggles.at(i)->SetChecked(Value.Contains(IncludeOrder[i]));
    }
}

void TfrmSearchCriteriaProduct::ProductKindChange(TSlideToggle* AChanged)
{
    TSlideToggle* other = AChanged == cbDayProduct ? cbOvernightProduct : cbDayProduct;
    if (other->Checked() == AChanged->Checked())
        other->SetChecked(!AChanged->Checked());
}

QString TfrmSearchCriteriaProduct::ProductDateText(const QString& ADate)
{
    const QString date = ADate.trimmed();
    if (date.isEmpty())
        return {};
    const TDateTime day = TString::ToDateTime(date);
    return double(day) == 0 ? date : FormatDateTime(QStringLiteral("ddddd"), day);
}

void TfrmSearchCriteriaProduct::SetRecentText(QLabel* AControl, TRecentlyUsedObjectFX* ARecent)
{
    const auto column = [ARecent](const char* AName) {
        TField* field = ARecent->Client()->FindField(QString::fromLatin1(AName));
        return field ? field->AsString() : QString();
    };
    switch (AControl->property(TagProperty).toInt()) {
    case RecentDescriptionTag:
        AControl->setText(column("Description"));
        break;
    case RecentProductDateTag:
        AControl->setText(ProductDateText(column("ProductDate")));
        break;
    case RecentProductEndDateTag:
        AControl->setText(ProductDateText(column("ProductEndDate")));
        break;
    default:
        TformBaseSearchCriteria::SetRecentText(AControl, ARecent);
        break;
    }
}

void TfrmSearchCriteriaProduct::RecentObjectClicked()
{
    if (!XX())
        return;
    TRecentlyUsedObjectFX* recent = XX()->MX()->RecentObject();
    if (recent->Client()->IsEmpty())
        return;
    const QString name = recent->Properties->ObjectString();
    (Classic() ? eProductName : edSearchValue())->setText(name);
}

void TfrmSearchCriteriaProduct::ClearCriteria(QObject*)
{
    const bool dayProducts = THotelSetupTX::SettingBool(TSetting::hsRoomDisabling, 0);
    if (Classic()) {
        eProductName->clear();
        rgDayProduct->SetItemIndex(dayProducts ? 1 : 0);
    } else {
        (dayProducts ? cbDayProduct : cbOvernightProduct)->SetChecked(true);
    }
    // The includes start as Velkado and Online unless the user's stored criteria set them:
    // the defaults loaded at creation switch every toggle off, the includes too.
    if (FInitialized || !PropertiesLoaded())
        SetProductIncludes({I::scpiVelkado, I::scpiOnline});
}

void TfrmSearchCriteriaProduct::FillCriteria(TBaseCriteria* ACriteria)
{
    if (TfrmBaseSearchResult::Existing(this))
        return;
    FillBaseCriteria(ACriteria);
    auto* criteria = static_cast<TCriteriaProduct*>(ACriteria);
    if (Classic()) {
        criteria->FProductKind = rgDayProduct->ItemIndex() == 1 ? TProductType::ptDayProduct : TProductType::ptOvernight;
        criteria->FName = eProductName->text().trimmed();
        criteria->FPensionType.clear();
        criteria->FProductType.clear();
        criteria->FProductSubType.clear();
        criteria->FPacketName.clear();
    } else {
        GetToggledSearchValue(cbProductName, 0, criteria->FName, false);
        GetToggledSearchValue(cbPensionType, 0, criteria->FPensionType, false);
        GetToggledSearchValue(cbProductType, 0, criteria->FProductType, false);
        GetToggledSearchValue(cbProductSubType, 0, criteria->FProductSubType, false);
        GetToggledSearchValue(cbPacketName, 0, criteria->FPacketName, false);
        criteria->FProductKind = cbDayProduct->Checked() ? TProductType::ptDayProduct : TProductType::ptOvernight;
    }
    criteria->FCheckedHotels = HotelBox()->Controller()->HotelNumbersSelected();
    criteria->FProductIncludes = ProductIncludes();
}

TformSearchResultProduct::TformSearchResultProduct(QObject* AOwner)
    : TfrmBaseSearchResult(AOwner), FcxShowDeleted(new QCheckBox(tr("Show deleted"), this))
{
    setWindowTitle(windowTitle().replace(QStringLiteral("%s"), ProductObjectText));
    lblTitle()->SetTitleCaption(lblTitle()->TitleCaption().replace(QStringLiteral("%s"), ProductObjectText));
    FcxShowDeleted->setObjectName(QStringLiteral("cxShowDeleted"));
    // In the title, beside the boolean panel.
    FcxShowDeleted->setParent(lblTitle());
    FcxShowDeleted->setVisible(false);
    FbtnPriority = new QPushButton(tr("Online priority"), lblTitle());
    FbtnPriority->setObjectName(QStringLiteral("btnPriority"));
    connect(FbtnPriority, &QPushButton::clicked, this, [this] { TformProductOnlinePriority::ShowDialog(this); });
    // The stored day texts read as dates, whatever the layout.
    Model()->SetTextFormat([](const QString& AFieldName, const QString& AText) {
        return IsDateField(AFieldName) ? TfrmSearchCriteriaProduct::ProductDateText(AText) : AText;
    });
    SetFooterSummaryCount(QStringLiteral("ProductName"));
    SetIncrementalSearchField(QStringLiteral("ProductName"));
    connect(FcxShowDeleted, &QCheckBox::clicked, this, [this](bool AChecked) {
        if (XX())
            static_cast<TCriteriaProduct*>(XX()->MX()->Criteria())->ProductInclude(I::scpiExpired, AChecked);
    });
}

void TformSearchResultProduct::SetXX(TBaseSearchXX* Value)
{
    TfrmBaseSearchResult::SetXX(Value);
    if (Value)
        FcxShowDeleted->setChecked(
            static_cast<TCriteriaProduct*>(Value->MX()->Criteria())->FProductIncludes.Contains(I::scpiExpired));
}

void TformSearchResultProduct::resizeEvent(QResizeEvent* AEvent)
{
    TfrmBaseSearchResult::resizeEvent(AEvent);
    FcxShowDeleted->adjustSize();
    FcxShowDeleted->move(BooleanPanel()->x() - ShowDeletedGap - FcxShowDeleted->width(), BooleanPanel()->y());
    FbtnPriority->adjustSize();
    FbtnPriority->move(FcxShowDeleted->x() - ShowDeletedGap - FbtnPriority->width(),
                       (lblTitle()->height() - FbtnPriority->height()) / 2);
}

int TformSearchResultProduct::OfferedColumns()
{
    return MultiHotel() ? OfferedColumnBitsMultiHotel : OfferedColumnBits;
}

int TformSearchResultProduct::InitialColumns()
{
    return MultiHotel() ? InitialColumnBitsMultiHotel : InitialColumnBits;
}

void TformSearchResultProduct::FormatColumns(bool AKeepLayout)
{
    const int offered = OfferedColumns();
    const int initial = InitialColumns();
    // The day columns shown as dates: wide enough for one in the display format.
    const QString widest = FormatDateTime(QStringLiteral("ddddd"), EncodeDate(2000, 12, 28));
    const int dateWidth = Grid()->fontMetrics().horizontalAdvance(widest) + DateColumnMargin;
    for (int i = 0; i < int(ProductSearchColumns.size()); ++i) {
        TColumnProperty column = ProductSearchColumns.at(std::size_t(i));
        if (IsDateField(column.FieldName))
            column.Width = std::max(column.Width, dateWidth);
        FormatColumn(column, (initial >> i) & 1, (offered >> i) & 1, i, AKeepLayout);
    }
}
