#include "Units/gui/StyleRepositoryDM.h"

#include "Platform/widgets/ImageList.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QAbstractButton>
#include <QLabel>

const std::array<const char*, 9> SalesStatusImageNames = {
    "dotAvailable", "dotOutOfOrder", "dotOutOfHouse", "dotTentative",   "dotConfirmed",
    "dotProvisional", "dotGuaranteed", "dotInhouse", "dotOutForService"};

const std::array<const char*, 9> ChosenTypeImageNames = {
    "",                  "CustomerGuest",      "CustomerCompany", "CustomerAgency",      "CustomerCompanyCorp",
    "CustomerAgencyCorp", "CustomerAgent",     "CustomerSalesChannel", "CustomerContact"};

namespace {

TDMStyleRepository* SharedRepository = nullptr;

// The colour of a selected label.
constexpr TColor SelectedLabelColor = 0x00694E44;
constexpr int SelectedLabelWidening = 4;
// Pictures of a status row: the first at this left, later ones after this gap, labels
// after their picture at that gap.
constexpr int FirstStatusLeft = 10;
constexpr int StatusGap = 15;
constexpr int LabelGap = 5;
// The disabled picture of a clean state lies this far on in imgCleanStatus.
constexpr int DisabledCleanOffset = 8;

const QStringList CustomerPictures32 = {"CustomerGuest",      "CustomerCompany", "CustomerAgency",       "CustomerCompanyCorp",
                                        "CustomerAgencyCorp", "CustomerAgent",   "CustomerSalesChannel", "CustomerContact"};
const QStringList CustomerPictures16 = {"CustomerGuest",       "CustomerCompany",    "CustomerAgency",
                                        "CustomerAgent",       "CustomerContact",    "CustomerCompanyCorp",
                                        "CustomerAgencyCorp",  "CustomerSalesChannel"};

QStringList Panel(const QStringList& AFirst, const QStringList& ALast)
{
    return AFirst + CustomerPictures32 + ALast;
}

struct TListDef {
    const char* Name;
    int Width;
    int Height;
    const char* Folder;
    QStringList Names;
};

QList<TListDef> ImageListDefs()
{
    const QStringList head = {"search", "last seen", "types", "status", "guest-data"};
    const QStringList customers16 = CustomerPictures16;
    const QStringList allocation = {"allocate-roomcriterea", "allocate-options", "allocate-roomtypes", "info_grey"};
    return {
        {"imgReception", 32, 32, ":/images/32", Panel(head, {"search in", "course production"})},
        {"imgCashier", 32, 32, ":/images/32", Panel(head + QStringList{"invoice-data", "dates", "totalamount", "payment"}, {"search in"})},
        {"imgMarketing", 32, 32, ":/images/32", Panel(head, {"search in"})},
        {"imgHotelSetup", 32, 32, ":/images/32", Panel(head, {"search in"})},
        {"imgReport", 32, 32, ":/images/32", Panel(head, {"search in"})},
        {"imgManagement", 32, 32, ":/images/32",
         Panel(head + QStringList{"packet-data", "product-data", "allotment-data", "yield filter-data", "personnel-data"},
               {"search in"})},
        {"imgDots", 16, 16, ":/images/16",
         {"dotConfirmed", "dotProvisional", "dotGuaranteed", "dotWaitingList", "dotTentative", "dotInhouse",
          "dotOutOfHouse", "dotCancelled", "dotNoshow", "dotAvailable", "dotOccupied", "dotOutForService", "dotOutOfOrder"}},
        {"imgSmallDots", 8, 8, ":/images/8", {"dotInhouseSmall"}},
        {"imgAnswers", 16, 16, ":/images/16", {"yes", "no", "maybe"}},
        {"imgCleanStatus", 16, 16, ":/images/16",
         {"csClean", "csUsed", "csPickup", "csUrgent", "csOngoing", "csEmpty", "csDeparture", "csStay", "csClean_Disabled",
          "csUsed_Diabled", "csPickup_Disabled", "csUrgent_Disabled", "csOngoing_Disabled", "csEmpty", "csEmpty", "csEmpty"}},
        {"imgSmoker", 16, 16, ":/images/16", {"dunno", "nosmoke", "smoking"}},
        {"imgCustomerReceptionSmall", 16, 16, ":/images/16", customers16},
        {"imgCustomerMarketingSmall", 16, 16, ":/images/16", customers16},
        {"imgCustomerManagementSmall", 16, 16, ":/images/16", customers16},
        {"imgCustomerReportSmall", 16, 16, ":/images/16", customers16},
        {"imgCustomerOptionsSmall", 16, 16, ":/images/16", customers16},
        {"imgCustomerCashierSmall", 16, 16, ":/images/16", customers16},
        {"imgMiscSmall", 16, 16, ":/images/16", {"AllocationLockYellow", "AllocationLockRed", "DayRoomIcon", "owner"}},
        {"imgMiscDouble", 32, 16, ":/images/16x32", {"lock_16x32"}},
        {"imgAllocationOptions", 32, 32, ":/images/32", allocation},
        {"liAllocationOptions", 32, 32, ":/images/32", allocation},
    };
}

// The styles in the repository's order, with their design-time colours and fonts.
std::vector<TcxStyle> DesignStyles()
{
    const QStringList names = {
        "MaintenanceCenterHeaderStyle0", "MaintenanceCenterHeaderStyle1", "MaintenanceCenterHeaderStyle2",
        "MaintenanceCenterHeaderStyle3", "MaintenanceCenterHeaderStyle4", "MaintenanceCenterHeaderStyle5",
        "cxStyleGroupByBox", "cxStyleHeader", "cxStyleNewItemRowInfo", "cxStyleEven", "cxStyleOdd", "cxStyleSelection",
        "styleFocusedRecord", "cxHeaderStyle", "cxGridGroupStyle", "cxFooterStyle", "cxHeaderStyleCashier",
        "cxHeaderStyleNightAudit", "cxHeaderStyleManagement", "cxFooterManagement", "cxHeaderStyleMarketing",
        "cxHeaderStyleHotelsetup", "StyleFocusedRecordManagement", "cxHeaderStyleCashierBig", "cxHeaderStyleReports",
        "cxStyle1", "cxStyle2", "cxStyle3", "cxStyle4", "cxStyle5", "cxStyle6", "cxStyle7", "cxStyle8", "cxStyle9",
        "cxStyle10", "cxStyle11", "cxContentStyle", "cxStyle13", "cxStylePrice", "cxStyleEvenBig", "cxStyleOddBig",
        "cxStyleBoldText", "cxStyleNormalText", "cxStyleDateMark", "cxStyle14", "cxStyle15", "cxStyleEvenPast",
        "cxStyleOddPast", "cxStyleEvenDisabled", "cxStyleOddDisabled", "cxStyleConfirmed", "cxStyleProvisional",
        "cxStyleGuaranteed", "cxStyleWaitinglist", "cxStyleTentative", "cxStyleOutOfOrder", "cxStyleOutForService",
        "cxStyleOccupied", "cxStyleSingleRes", "cxStyleBackground", "cxStyleButtonDefault", "cxStyleButtonPressed",
        "cxStyle16", "cxStyleSelectionBig"};
    std::vector<TcxStyle> styles;
    for (const QString& name : names)
        styles.push_back({name});
    auto set = [&](const char* AName, TColor AColor, TColor AText, const char* AFont, int AHeight, bool ABold) {
        for (TcxStyle& s : styles)
            if (s.Name == QLatin1String(AName))
                s = {s.Name, AColor, AText, QString::fromLatin1(AFont), AHeight, ABold};
    };
    set("cxStyleHeader", 0x0000B9FF, clDefault, "MS Sans Serif", 11, true);
    set("cxStyleSelection", 0x00694E44, clWhite, "Tahoma", 11, false);
    set("cxStyleSelectionBig", 0x00694E44, clWhite, "Tahoma", 13, false);
    set("cxStyleEvenBig", clDefault, clDefault, "Tahoma", 13, false);
    set("cxStyleOddBig", 0x00E8E8E8, clDefault, "Tahoma", 13, false);
    set("cxHeaderStyleReports", clGreen, clWhite, "", 0, false);
    set("cxStyleButtonDefault", 0x00694E44, clWhite, "", 0, false);
    set("styleFocusedRecord", clYellow, clDefault, "MS Sans Serif", 11, true);
    return styles;
}

std::vector<TcxStyleSheet> DesignStyleSheets()
{
    auto sheet = [](const char* AName, const char* AHeader) {
        return TcxStyleSheet{QString::fromLatin1(AName), QStringLiteral("cxStyleEven"), QStringLiteral("cxStyleOdd"),
                             QString::fromLatin1(AHeader)};
    };
    return {sheet("cxGridTableViewStyleSheet1", "cxHeaderStyle"),
            sheet("cxReceptionGridTableViewStyleSheet", "cxHeaderStyle"),
            sheet("cxCashierGridTableViewStyleSheet", "cxHeaderStyleCashier"),
            sheet("cxNightAuditGridTableViewStyleSheet", "cxHeaderStyleNightAudit"),
            sheet("cxReceptionBandedTableViewStyleSheet", "cxHeaderStyle"),
            sheet("cxHotelSetupGridBandedTableViewStyleSheet", "cxHeaderStyleHotelsetup"),
            sheet("cxManagementGridTableViewStyleSheet", "cxHeaderStyleManagement"),
            sheet("cxMarketingTableViewStyleSheet", "cxHeaderStyleMarketing"),
            sheet("cxHotelSetupGridTableViewStyleSheet", "cxHeaderStyleHotelsetup"),
            sheet("cxManagementBandedTableViewStyleSheet", "cxHeaderStyleManagement"),
            sheet("cxReportsGridTableViewStyleSheet", "cxHeaderStyle"),
            sheet("cxHotelSetupTreeListStyleSheet", "cxHeaderStyleHotelsetup"),
            sheet("cxMultiPurposeGridTableViewStyleSheet", "cxHeaderStyle"),
            sheet("cxManageAllotmentBandedTableViewStyleSheet", "cxHeaderStyleManagement"),
            sheet("cxMultiPurposeCashierGridTableViewStyleSheet", "cxHeaderStyleCashier")};
}

void ShowPicture(QLabel* AImage, const QPixmap& APixmap)
{
    if (AImage && !APixmap.isNull())
        AImage->setPixmap(APixmap);
}

}   // namespace

QFont TcxStyle::Font(const QFont& ABase) const
{
    QFont font = ABase;
    if (!FontName.isEmpty())
        font.setFamily(FontName);
    if (FontHeight > 0)
        font.setPixelSize(FontHeight);
    font.setBold(Bold);
    return font;
}

TDMStyleRepository::TDMStyleRepository(QObject* AOwner)
    : QObject(AOwner), FStyles(DesignStyles()), FStyleSheets(DesignStyleSheets())
{
    setObjectName(QStringLiteral("DMStyleRepository"));
    for (const TListDef& def : ImageListDefs())
        FImageLists << new TImageList(this, QString::fromLatin1(def.Name), def.Width, def.Height, def.Names,
                                      QString::fromLatin1(def.Folder));
    DataModuleCreate();
    SharedRepository = this;
}

TDMStyleRepository::~TDMStyleRepository()
{
    if (SharedRepository == this)
        SharedRepository = nullptr;
}

void TDMStyleRepository::DataModuleCreate()
{
    // The currency editors' display format by the number of decimals of prices.
    const int decimals = THotelSetupTX::SettingInt(TSetting::hsNumberOfDecimalsInPrices, 0);
    if (decimals == 0) {
        FCurrencyDisplayFormat = QStringLiteral(",0;-,0");
    } else {
        const QString format = QStringLiteral(",0.") + QString(qMax(0, decimals), QLatin1Char('0'));
        FCurrencyDisplayFormat = format + QStringLiteral(";-") + format;
    }

    TColor background = clBtnFace;
    TColor text = clBtnText;
    TSystemCL::GetFixedColors(background, text, TProgramPart::ppReports);
    SetStyle(QStringLiteral("MaintenanceCenterHeaderStyle1"), 0x000096FF, clBlack);
    SetStyle(QStringLiteral("MaintenanceCenterHeaderStyle4"), 0x00FFD56F, clBlack);
    SetStyle(QStringLiteral("cxStyleEven"), 0x00FFFFFF, clDefault);
    SetStyle(QStringLiteral("cxStyleOdd"), 0x00E8E8E8, clDefault);
    SetStyle(QStringLiteral("cxHeaderStyle"), 0x0052B44E, clDefault);
    SetStyle(QStringLiteral("cxStyleEvenPast"), 0x00BBBBFF, clBlack);
    SetStyle(QStringLiteral("cxStyleOddPast"), 0x006565FF, clBlack);
    SetStyle(QStringLiteral("cxStyleEvenDisabled"), 0x00FFFFFF, clBlack);
    SetStyle(QStringLiteral("cxStyleOddDisabled"), 0x00D8D4CC, clBlack);
    SetStyle(QStringLiteral("cxStyleConfirmed"), 0x006FF2FF, clBlack);
    SetStyle(QStringLiteral("cxStyleProvisional"), 0x0051F9AC, clBlack);
    SetStyle(QStringLiteral("cxStyleGuaranteed"), 0x00D964CA, clWhite);
    SetStyle(QStringLiteral("cxStyleWaitinglist"), 0x00A5A5A5, clWhite);
    SetStyle(QStringLiteral("cxStyleTentative"), 0x0056A902, clWhite);
    SetStyle(QStringLiteral("cxStyleOutOfOrder"), 0x00FFD56F, clBlack);
    SetStyle(QStringLiteral("cxStyleOutForService"), 0x00800000, clWhite);
    SetStyle(QStringLiteral("cxStyleOccupied"), 0x00497696, clWhite);
    SetStyle(QStringLiteral("cxStyleSingleRes"), 0x00FFFFFF, clBlack);
    SetStyle(QStringLiteral("cxStyleBackground"), background, text);
    SetStyle(QStringLiteral("cxStyleButtonPressed"), background, text);

    // One picture per reservation status, from the status dots.
    for (int status = 0; status < int(FImageStatusArr.size()); ++status)
        FImageStatusArr.at(std::size_t(status)) = imgDots()->Pixmap(status);
}

void TDMStyleRepository::SetStyle(const QString& AName, TColor AColor, TColor ATextColor)
{
    for (TcxStyle& style : FStyles)
        if (style.Name == AName) {
            style.Color = AColor;
            style.TextColor = ATextColor;
        }
}

const TcxStyle* TDMStyleRepository::Style(const QString& AName) const
{
    for (const TcxStyle& style : FStyles)
        if (style.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &style;
    return nullptr;
}

const TcxStyleSheet* TDMStyleRepository::StyleSheet(const QString& AName) const
{
    for (const TcxStyleSheet& sheet : FStyleSheets)
        if (sheet.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &sheet;
    return nullptr;
}

const TcxStyleSheet& TDMStyleRepository::GetCxGridTableViewStyleSheet() const
{
    return *StyleSheet(QStringLiteral("cxReportsGridTableViewStyleSheet"));
}

QFont TDMStyleRepository::PlanLabelFont() const
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(15);
    return font;
}

TImageList* TDMStyleRepository::ImageList(const QString& AName) const
{
    for (TImageList* list : FImageLists)
        if (list->objectName() == AName)
            return list;
    return nullptr;
}

QStringList TDMStyleRepository::ImageListNames() const
{
    QStringList names;
    for (const TImageList* list : FImageLists)
        names << list->objectName();
    return names;
}

bool TDMStyleRepository::GetStatusBitmap(TReservationStatus AReservationStatus, QPixmap& ABitmap) const
{
    const QPixmap pixmap = imgDots()->Pixmap(Ord(AReservationStatus));
    if (pixmap.isNull())
        return false;
    ABitmap = pixmap;
    return true;
}

QPixmap TDMStyleRepository::GetStatusBitmap(TReservationStatus AReservationStatus) const
{
    return FImageStatusArr.at(std::size_t(Ord(AReservationStatus)));
}

bool TDMStyleRepository::GetStatusIcon(TReservationStatus AReservationStatus, QIcon& AIcon) const
{
    AIcon = imgDots()->Icon(Ord(AReservationStatus));
    return !AIcon.isNull();
}

bool TDMStyleRepository::GetCleanBitmap(TCleaningStatus ACleanStatus, QPixmap& ABitmap) const
{
    const QPixmap pixmap = imgCleanStatus()->Pixmap(Ord(ACleanStatus));
    if (pixmap.isNull())
        return false;
    ABitmap = pixmap;
    return true;
}

bool TDMStyleRepository::GetCleanIcon(TCleaningStatus ACleanStatus, QIcon& AIcon) const
{
    AIcon = imgCleanStatus()->Icon(Ord(ACleanStatus));
    return !AIcon.isNull();
}

void TDMStyleRepository::AssignDotImage(QLabel* AImage, int AIdx) const
{
    ShowPicture(AImage, imgDots()->Pixmap(AIdx));
}

void TDMStyleRepository::AssignReservationStatusImage(QLabel* AImage, TReservationStatus AReservationStatus) const
{
    AssignDotImage(AImage, Ord(AReservationStatus));
}

void TDMStyleRepository::AssignSalesStatusImage(QLabel* AImage, TSalesStatus ASalesStatus) const
{
    const QString name = QString::fromLatin1(SalesStatusImageNames.at(std::size_t(Ord(ASalesStatus))));
    ShowPicture(AImage, imgDots()->Pixmap(imgDots()->LastIndexOfName(name)));
}

void TDMStyleRepository::AssignObjectImage(QLabel* AImage, TObjectImage AObjectImage) const
{
    ShowPicture(AImage, imgReport()->Pixmap(imgReport()->LastIndexOfName(ObjectImageNames.at(std::size_t(Ord(AObjectImage))))));
}

void TDMStyleRepository::AssignCustomerTypeImage(QLabel* AImage, TChosenType ACustomerType, bool ASmall) const
{
    if (std::size_t(Ord(ACustomerType)) >= ChosenTypeImageNames.size())
        return;
    const QString name = QString::fromLatin1(ChosenTypeImageNames.at(std::size_t(Ord(ACustomerType))));
    const TImageList* list = ASmall ? imgCustomerReportSmall() : imgReport();
    ShowPicture(AImage, list->Pixmap(list->IndexOfName(name)));
}

void TDMStyleRepository::AssignCleanStatusSpeedButton(QAbstractButton* ASpeedButton, TCleaningStatus ACleanStatus) const
{
    const int index = Ord(ACleanStatus);
    QIcon icon;
    icon.addPixmap(imgCleanStatus()->Pixmap(index), QIcon::Normal);
    icon.addPixmap(imgCleanStatus()->Pixmap(index + DisabledCleanOffset), QIcon::Disabled);
    ASpeedButton->setIcon(icon);
    ASpeedButton->setIconSize(QSize(imgCleanStatus()->Width(), imgCleanStatus()->Height()));
}

void TDMStyleRepository::SetLabelSelected(QLabel* ALabel) const
{
    ALabel->setAlignment(Qt::AlignCenter);
    ALabel->resize(ALabel->width() + SelectedLabelWidening, ALabel->height());
    QPalette p = ALabel->palette();
    p.setColor(QPalette::Window, ColorToQColor(SelectedLabelColor));
    p.setColor(QPalette::WindowText, ColorToQColor(clWhite));
    ALabel->setPalette(p);
    ALabel->setAutoFillBackground(true);
}

void TDMStyleRepository::SetLabelUnSelected(QLabel* ALabel) const
{
    const int left = ALabel->x();
    QPalette p = ALabel->palette();
    p.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    p.setColor(QPalette::WindowText, ColorToQColor(PlanLabelTextColor()));
    ALabel->setPalette(p);
    ALabel->adjustSize();
    ALabel->move(left, ALabel->y());
}

void TDMStyleRepository::SetLeftForStatus(const QList<QPair<QLabel*, QLabel*>>& AControlList) const
{
    QLabel* previousLabel = nullptr;
    for (const auto& [picture, label] : AControlList) {
        if (!picture->isVisibleTo(picture->parentWidget()))
            continue;
        if (previousLabel)
            SetLeftForStatusImage(previousLabel, picture);
        else
            picture->move(FirstStatusLeft, picture->y());
        SetLeftForStatusLabel(picture, label);
        previousLabel = label;
    }
}

void TDMStyleRepository::SetLeftForStatusImage(QLabel* ALabelBefore, QLabel* AImage) const
{
    AImage->move(ALabelBefore->x() + ALabelBefore->width() + StatusGap, AImage->y());
}

void TDMStyleRepository::SetLeftForStatusLabel(QLabel* AImageBefore, QLabel* ALabel) const
{
    ALabel->move(AImageBefore->x() + AImageBefore->width() + LabelGap, ALabel->y());
}

TDMStyleRepository* DMStyleRepository()
{
    return SharedRepository;
}
