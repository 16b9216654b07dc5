#include "Units/shell/StartPage.h"

#include "Platform/os/Paths.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr int AreaCount = 7;   // module tags from 0 to 6

// The designed modules of imgModule1Open ... imgModule5Open.
constexpr TSelectorAreaFunctions DesignedModules[TStartPage::ModuleTileCount] = {
    TSelectorAreaFunctions::afExecCashier, TSelectorAreaFunctions::afExecManagement,
    TSelectorAreaFunctions::afExecMarketing, TSelectorAreaFunctions::afExecReports,
    TSelectorAreaFunctions::afExecHotelSetUp};

// The module's key in [Modules] and its default program.
struct TModuleProgram {
    const char* Key;
    const char* Default;
};
constexpr TModuleProgram ModulePrograms[AreaCount] = {
    {"Booking", "VelkadoBooking"},       {"Cashier", "VelkadoCashier"}, {"Marketing", "VelkadoMarketing"},
    {"Management", "VelkadoManagement"}, {"HotelSetup", "Options"},     {"Reports", "VelkadoReports"},
    {"NightAudit", "VelkadoNightAudit"}};

const char* PageKey(TWebPage APage)
{
    switch (APage) {
    case TWebPage::wpManual: return "Manual";
    case TWebPage::wpNewsletter: return "Newsletter";
    case TWebPage::wpOperationInformation: return "OperationInformation";
    case TWebPage::wpSupport: return "Support";
    case TWebPage::wpVideos: return "Videos";
    case TWebPage::wpReleaseNotes: return "ReleaseNotes";
    }
    return "";
}

QString ModuleCaption(int ATag)
{
    switch (TSelectorAreaFunctions(ATag)) {
    case TSelectorAreaFunctions::afExecBooking: return TStartPage::tr("Booking");
    case TSelectorAreaFunctions::afExecCashier: return TStartPage::tr("Cashier");
    case TSelectorAreaFunctions::afExecMarketing: return TStartPage::tr("Marketing");
    case TSelectorAreaFunctions::afExecManagement: return TStartPage::tr("Management");
    case TSelectorAreaFunctions::afExecHotelSetUp: return TStartPage::tr("Hotel Setup");
    case TSelectorAreaFunctions::afExecReports: return TStartPage::tr("Reports");
    case TSelectorAreaFunctions::afExecNightAudit: return TStartPage::tr("Night Audit");
    default: return QString();
    }
}

// A tile: the colour, a lighter rim and the caption centred.
QPixmap TilePicture(QSize ASize, const QColor& AColor, const QString& ACaption, int APointSize)
{
    QPixmap picture(ASize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AColor.lighter(140), 2));
    painter.setBrush(AColor);
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 6, 6);
    QFont font = painter.font();
    font.setPointSize(APointSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, ACaption);
    return picture;
}

}   // namespace

// ---------------------------------------------------------------------------------------

QString TStartPageSettings::FileName()
{
    return QDir(os::ProgramDataFolder()).filePath(QStringLiteral("VelkadoDb.ini"));
}

QString TStartPageSettings::CountryGroup(const QString& ACountryCode)
{
    const QString code = ACountryCode.trimmed().toUpper();
    if (code == u"DK" || code == u"GL")
        return QStringLiteral("DK");
    if (code == u"S" || code == u"SE")
        return QStringLiteral("SE");
    if (code == u"NO" || code == u"N")
        return QStringLiteral("NO");
    return QStringLiteral("EN");
}

QString TStartPageSettings::Address(TWebPage APage, const QString& ACountryCode, int AMajor, int AMinor)
{
    const QSettings ini(FileName(), QSettings::IniFormat);
    const QString group = CountryGroup(ACountryCode);
    const QString anchor = QStringLiteral("#%1.%2").arg(AMajor).arg(AMinor);
    if (APage == TWebPage::wpReleaseNotes) {
        // The Scandinavian notes lie in a folder per country code; the others in one file.
        if (group != u"EN") {
            const QString folder = ini.value(QStringLiteral("WebPages/ReleaseNotesFolder")).toString();
            if (folder.isEmpty())
                return QString();
            return folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                   ACountryCode.trimmed().toUpper() + QStringLiteral("/releasenotes.htm") + anchor;
        }
        const QString file = ini.value(QStringLiteral("WebPages/ReleaseNotes.EN")).toString();
        return file.isEmpty() ? QString() : file + anchor;
    }
    return ini.value(QStringLiteral("WebPages/%1.%2").arg(QLatin1String(PageKey(APage)), group)).toString();
}

QString TStartPageSettings::ProgramName(TSelectorAreaFunctions AArea)
{
    const int area = int(AArea);
    if (area < 0 || area >= AreaCount)
        return QString();
    const QSettings ini(FileName(), QSettings::IniFormat);
    const TModuleProgram& module = ModulePrograms[area];
    QString name = ini.value(QStringLiteral("Modules/") + QLatin1String(module.Key), QLatin1String(module.Default))
                       .toString();
    name.remove(u' ');
    // A program name, never a path: the program lies beside this one.
    return name.contains(u'/') ? QString() : name;
}

// ---------------------------------------------------------------------------------------

TStartTile::TStartTile(const QString& AName, QSize ASize, QWidget* AParent) : QLabel(AParent)
{
    setObjectName(AName);
    setFixedSize(ASize);
    setCursor(Qt::PointingHandCursor);
}

void TStartTile::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QLabel::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton && isEnabled() && rect().contains(AEvent->position().toPoint()))
        emit Clicked(this);
}

void TStartTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap());
}

// ---------------------------------------------------------------------------------------

TStartPage::TStartPage(QWidget* AParent) : QWidget(AParent), FColor(QColor(0x2b, 0x57, 0x9a))
{
    setObjectName(QStringLiteral("StartPage"));
    FBackGround = new QLabel(this);
    FBackGround->setObjectName(QStringLiteral("ImageBackGround"));
    FBackGround->setScaledContents(true);
    FAlone = new QLabel(this);
    FAlone->setObjectName(QStringLiteral("imgAlone"));
    FAlone->setAlignment(Qt::AlignCenter);
    FAlone->hide();
    FLabelMasterText = new QLabel(this);
    FLabelMasterText->setObjectName(QStringLiteral("LabelMasterText"));
    FLabelMasterText->setMargin(12);
    FLabelMasterText->hide();

    const QSize tile(TileSize, TileSize);
    FMain = new TStartTile(QStringLiteral("imgMain"), QSize(MainSize, MainSize), this);
    FModuleLogo = new TStartTile(QStringLiteral("imgModuleLogo"), tile, this);
    FModuleLogo->setCursor(Qt::ArrowCursor);
    FManualOpen = LinkTile(QStringLiteral("imgManualOpen"), tile, TWebPage::wpManual);
    FYouTube = LinkTile(QStringLiteral("imgYouTube"), tile, TWebPage::wpVideos);
    FSupport = LinkTile(QStringLiteral("imgSupport"), tile, TWebPage::wpSupport);
    FNewsletter = LinkTile(QStringLiteral("imgNewsletter"), tile, TWebPage::wpNewsletter);
    FOperationInformation = LinkTile(QStringLiteral("imgOperationInformation"), tile, TWebPage::wpOperationInformation);
    FMain->setCursor(Qt::ArrowCursor);
    for (int i = 0; i < ModuleTileCount; ++i) {
        auto* module = new TStartTile(QStringLiteral("imgModule%1Open").arg(i + 1),
                                      QSize(ModuleTileSize, ModuleTileSize), this);
        module->setProperty("Tag", int(DesignedModules[i]));
        connect(module, &TStartTile::Clicked, this, &TStartPage::ModuleClicked);
        FModuleTiles.append(module);
    }

    FVideoHint = new QWidget(this);
    FVideoHint->setObjectName(QStringLiteral("pnlInstructionalVideo"));
    FVideoHint->setFixedSize(VideoHintWidth, VideoHintHeight);
    FVideoHint->setAutoFillBackground(true);
    QPalette grey = FVideoHint->palette();
    grey.setColor(QPalette::Window, QColor(204, 204, 204));
    FVideoHint->setPalette(grey);
    auto* hintLayout = new QVBoxLayout(FVideoHint);
    FVideoText = new QLabel(FVideoHint);
    FVideoText->setObjectName(QStringLiteral("HtPanelYoutube"));
    FVideoText->setTextFormat(Qt::RichText);
    FVideoText->setWordWrap(true);
    FVideoText->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    hintLayout->addWidget(FVideoText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FCloseVideoLink = new QPushButton(FVideoHint);
    FCloseVideoLink->setObjectName(QStringLiteral("btnCloseVideoLink"));
    buttons->addWidget(FCloseVideoLink);
    hintLayout->addLayout(buttons);
    connect(FCloseVideoLink, &QPushButton::clicked, this, &TStartPage::HideVideoHint);
    FVideoHint->hide();

    RetranslateUi();
    Paint();
}

TStartTile* TStartPage::LinkTile(const QString& AName, QSize ASize, TWebPage APage)
{
    auto* tile = new TStartTile(AName, ASize, this);
    connect(tile, &TStartTile::Clicked, this, [this, APage] { emit LinkClicked(APage); });
    return tile;
}

void TStartPage::RetranslateUi()
{
    FVideoText->setText(QStringLiteral("<p>%1</p><p>%2</p><p>%3</p>")
                            .arg(tr("URL for YouTube video has been copied to the clipboard").toHtmlEscaped(),
                                 tr("Leave Velkado to open your browser and paste in the URL").toHtmlEscaped(),
                                 tr("Finally press [Enter] to play the video on Youtube").toHtmlEscaped()));
    FCloseVideoLink->setText(tr("Close"));
    Paint();
}

void TStartPage::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TStartPage::SetModuleColor(const QColor& AColor)
{
    if (AColor.isValid() && AColor != FColor) {
        FColor = AColor;
        Paint();
    }
}

void TStartPage::Paint()
{
    // The background: a soft gradient of the module's colour.
    QPixmap background(QSize(640, 400));
    {
        QPainter painter(&background);
        QLinearGradient gradient(0, 0, 0, background.height());
        gradient.setColorAt(0, FColor.lighter(185));
        gradient.setColorAt(1, FColor.lighter(125));
        painter.fillRect(background.rect(), gradient);
    }
    FBackGround->setPixmap(background);
    FAlone->setPixmap(TilePicture(QSize(MainSize, MainSize), FColor, QStringLiteral("Velkado"), 22));
    FMain->setPixmap(TilePicture(FMain->size(), FColor.darker(110), QStringLiteral("Velkado"), 24));
    FModuleLogo->setPixmap(TilePicture(FModuleLogo->size(), FColor, tr("Reports"), 13));
    FManualOpen->setPixmap(TilePicture(FManualOpen->size(), FColor.lighter(115), tr("Manual"), 12));
    FYouTube->setPixmap(TilePicture(FYouTube->size(), FColor.lighter(115), tr("Videos"), 12));
    FSupport->setPixmap(TilePicture(FSupport->size(), FColor.lighter(115), tr("Support"), 12));
    FNewsletter->setPixmap(TilePicture(FNewsletter->size(), FColor.lighter(115), tr("Newsletter"), 12));
    FOperationInformation->setPixmap(
        TilePicture(FOperationInformation->size(), FColor.lighter(115), tr("Operation status"), 11));
    for (TStartTile* module : FModuleTiles)
        module->setPixmap(TilePicture(module->size(), module->isEnabled() ? FColor.darker(120) : QColor(Qt::gray),
                                      ModuleCaption(module->property("Tag").toInt()), 7));
}

void TStartPage::SetPlain(bool APlain, bool AShowAlone, const QString& ALoginText)
{
    FLabelMasterText->setText(ALoginText);
    FLabelMasterText->setVisible(APlain);
    FAlone->setVisible(APlain && AShowAlone);
    FBackGround->setVisible(!APlain);
    for (QWidget* w : {static_cast<QWidget*>(FMain), static_cast<QWidget*>(FSupport),
                       static_cast<QWidget*>(FNewsletter), static_cast<QWidget*>(FModuleLogo),
                       static_cast<QWidget*>(FManualOpen), static_cast<QWidget*>(FOperationInformation),
                       static_cast<QWidget*>(FYouTube)})
        w->setVisible(!APlain);
    for (TStartTile* module : FModuleTiles)
        module->setVisible(!APlain);
    if (APlain)
        HideVideoHint();
    Paint();
    ArrangeTiles();
}

bool TStartPage::Plain() const
{
    return FBackGround->isHidden();
}

void TStartPage::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    ArrangeTiles();
}

void TStartPage::ArrangeTiles()
{
    FBackGround->setGeometry(rect());
    FAlone->setGeometry(rect());
    FLabelMasterText->adjustSize();
    FLabelMasterText->raise();
    if (FBackGround->isHidden())
        return;
    const QRect back = FBackGround->geometry();
    // Vertically: the main picture and the support tile below it centred on half the height.
    const int mainTop = back.height() / 2 - (FMain->height() + FSupport->height() + Gap) / 2;
    const int supportTop = mainTop + FMain->height() + Gap;
    const int moduleTop = mainTop + FModuleLogo->height() + Gap;
    // Horizontally: the row of main picture, logo, manual and operation tile centred.
    const int rowWidth = FMain->width() + FModuleLogo->width() + FManualOpen->width() + FOperationInformation->width();
    int mainLeft = back.left() + qRound((back.width() - rowWidth - 12) / 2.0);
    if (mainLeft <= back.left() + 10)
        mainLeft = back.left() + 30;
    FMain->move(mainLeft, mainTop);
    FSupport->move(mainLeft, supportTop);
    FNewsletter->move(mainLeft + FSupport->width() + Gap, supportTop);
    FOperationInformation->move(mainLeft, supportTop + FSupport->height() + Gap);
    const int logoLeft = mainLeft + FMain->width() + Gap;
    FModuleLogo->move(logoLeft, mainTop);
    FManualOpen->move(logoLeft + FModuleLogo->width() + Gap, mainTop);
    FYouTube->move(FManualOpen->x() + FManualOpen->width() + Gap, mainTop);
    int left = logoLeft;
    for (int i = 0; i < 4; ++i) {
        FModuleTiles[i]->move(left, moduleTop);
        left += FModuleTiles[i]->width() + Gap;
    }
    FModuleTiles[4]->move(logoLeft, moduleTop + FModuleTiles[0]->height() + Gap);
    if (FVideoHint->isVisible())
        ShowVideoHint();
}

void TStartPage::ShowVideoHint()
{
    const int centre = FYouTube->x() + FYouTube->width() / 2;
    FVideoHint->move(centre - FVideoHint->width() / 2, FYouTube->y() + FYouTube->height());
    FVideoHint->show();
    FVideoHint->raise();
}

void TStartPage::HideVideoHint()
{
    FVideoHint->hide();
    FVideoHint->lower();
}
