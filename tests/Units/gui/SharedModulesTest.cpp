// The style repository, the common GUI module and the title band: price formats from
// the hotel settings, named styles and pictures, the main window's placement per desktop
// size and the named values kept in the user's setting.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/ImageList.h"
#include "Units/gui/CommonGuiModuleUnit.h"
#include "Units/gui/MiscSMX.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/gui/fehTitleHeader.h"

#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

class SharedModulesTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
    }
};

bool SamePicture(const QLabel& ALabel, const QPixmap& APixmap)
{
    return ALabel.pixmap().toImage() == APixmap.toImage();
}

}   // namespace

TEST_F(SharedModulesTest, PriceFormatsFollowTheHotelSettings)
{
    struct TCase {
        const char* Decimals;
        const char* Thousands;
        const char* Currency;
        const char* Price;
    };
    const TCase cases[] = {
        {"0", "0", ",0;-,0", "###,###"},
        {"2", "0", ",0.00;-,0.00", "###,##0.00"},
        {"2", "1", ",0.00;-,0.00", "###,###"},
        {"3", "0", ",0.000;-,0.000", "###,##0.000"},
        {"-2", "1", ",0.;-,0.", "###,###"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Decimals);
        Execute("DELETE FROM HotelSetup");
        SetSetting(TSetting::hsNumberOfDecimalsInPrices, c.Decimals);
        SetSetting(TSetting::hsShowPricesInThousands, c.Thousands);
        MiscSMX::TUnitController::Initialization();
        TDMStyleRepository repository;
        EXPECT_EQ(repository.CurrencyDisplayFormat(), c.Currency);
        EXPECT_EQ(TMiscSMX::PriceDisplayFormat(), c.Price);
    }
    // Computed once per run: a later change of the setting waits for the next start.
    SetSetting(TSetting::hsNumberOfDecimalsInPrices, "1");
    EXPECT_EQ(TMiscSMX::PriceDisplayFormat(), "###,###");
}

TEST_F(SharedModulesTest, StylesAndPictures)
{
    TDMStyleRepository repository;
    EXPECT_EQ(DMStyleRepository(), &repository);
    EXPECT_EQ(repository.Styles().size(), 64u);
    EXPECT_EQ(repository.Style("cxHeaderStyle")->Color, 0x0052B44E);
    EXPECT_EQ(repository.Style("cxStyleGuaranteed")->TextColor, clWhite);
    EXPECT_EQ(repository.Style("cxStyleButtonPressed")->Color, 0x0052B44E);
    EXPECT_EQ(repository.Style("cxStyleSelection")->Font(QFont()).pixelSize(), 11);
    EXPECT_EQ(repository.GetCxGridTableViewStyleSheet().Header, "cxHeaderStyle");
    EXPECT_EQ(repository.ImageListNames().size(), 21);

    struct TList {
        const char* Name;
        int Count;
        QSize Size;
    };
    for (const TList& l : {TList{"imgReception", 15, {32, 32}}, TList{"imgCashier", 18, {32, 32}},
                           TList{"imgManagement", 19, {32, 32}}, TList{"imgDots", 13, {16, 16}},
                           TList{"imgSmallDots", 1, {8, 8}}, TList{"imgCleanStatus", 16, {16, 16}},
                           TList{"imgMiscDouble", 1, {32, 16}}}) {
        const TImageList* list = repository.ImageList(l.Name);
        ASSERT_TRUE(list) << l.Name;
        EXPECT_EQ(list->Count(), l.Count) << l.Name;
        for (int i = 0; i < list->Count(); ++i)
            EXPECT_EQ(list->Pixmap(i).size(), l.Size) << l.Name << " " << i;
    }

    QLabel picture;
    repository.AssignSalesStatusImage(&picture, TSalesStatus::ssOutForService);
    EXPECT_TRUE(SamePicture(picture, repository.imgDots()->Pixmap(11)));
    repository.AssignObjectImage(&picture, TObjectImage::oiSearchIn);
    EXPECT_TRUE(SamePicture(picture, repository.imgReport()->Pixmap(13)));
    repository.AssignCustomerTypeImage(&picture, TChosenType::ctAgent, true);
    EXPECT_TRUE(SamePicture(picture, repository.imgCustomerReportSmall()->Pixmap(3)));
    repository.AssignCustomerTypeImage(&picture, TChosenType::ctDummy, false);   // no picture has no name
    EXPECT_TRUE(SamePicture(picture, repository.imgCustomerReportSmall()->Pixmap(3)));
    EXPECT_TRUE(repository.GetStatusBitmap(TReservationStatus::rsNone).toImage() ==
                repository.imgDots()->Pixmap(9).toImage());
    QToolButton clean;
    clean.setEnabled(false);
    repository.AssignCleanStatusSpeedButton(&clean, TCleaningStatus::csPickup);
    EXPECT_EQ(clean.icon().pixmap(16, 16, QIcon::Disabled).toImage(),
              repository.imgCleanStatus()->Pixmap(10).toImage());

    // Pictures and labels in a row; a hidden picture keeps its place out of the row.
    QWidget row;
    QList<QPair<QLabel*, QLabel*>> pairs;
    for (int i = 0; i < 3; ++i) {
        auto* dot = new QLabel(&row);
        dot->resize(16, 16);
        auto* text = new QLabel(&row);
        text->resize(60, 16);
        pairs.append(qMakePair(dot, text));
    }
    pairs[1].first->hide();
    repository.SetLeftForStatus(pairs);
    EXPECT_EQ(pairs[0].first->x(), 10);
    EXPECT_EQ(pairs[0].second->x(), 10 + 16 + 5);
    EXPECT_EQ(pairs[2].first->x(), 31 + 60 + 15);
    EXPECT_EQ(pairs[2].second->x(), 106 + 16 + 5);
}

TEST_F(SharedModulesTest, NamedValuesKeepTheirTypes)
{
    SignIn(Manager);
    AddSetting("TCommonGUIModule", UserId(Manager),
               "[TCommonGUIModule_Reports_Variables]\r\nFlag=11:TRUE\r\nCount=3:abc\r\nPlain=just text\r\n"
               "Rate=5:2.5\r\nEmpty=3:\r\n\r\n");
    TCommonGUIModule module;
    EXPECT_EQ(CommonGUIModule(), &module);
    EXPECT_EQ(module.GetVariable("Flag"), Variant(true));
    EXPECT_EQ(module.GetVariable("Count").AsInteger(), 0);
    EXPECT_EQ(module.GetVariable("Plain"), Variant(QStringLiteral("just text")));
    EXPECT_DOUBLE_EQ(module.GetVariable("Rate").AsDouble(), 2.5);
    EXPECT_TRUE(module.GetVariable("Empty").IsNull());
    EXPECT_TRUE(module.GetVariable("Missing").IsNull());
    module.SetVariable("Flag", Variant(true));
    EXPECT_FALSE(module.VariableModified());
    module.SetVariable("Copies", Variant(4));
    EXPECT_TRUE(module.VariableModified());
    module.SaveUi(false);
    const QString stored = SettingRows().first();
    EXPECT_TRUE(stored.contains(QString::fromLatin1(QByteArray("Copies=3:4\r\n").toHex()))) << stored.toStdString();

    TCommonGUIModule later;
    EXPECT_EQ(later.GetVariable("Copies").AsInteger(), 4);
}

TEST_F(SharedModulesTest, ThePlacementIsKeptPerDesktopSize)
{
    SignIn(Manager);
    QMainWindow main;
    main.setGeometry(40, 30, 640, 480);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TApplication::SetMainForm(&main);
    const QRect normal = main.geometry();
    main.showMinimized();
    TCommonGUIModule module;
    module.ReadUpdateUi();
    EXPECT_EQ(module.WindowState(), TWindowState::wsMaximized);   // nothing stored yet
    EXPECT_TRUE(module.Bounds().isNull());
    module.SaveUi(true);

    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    const QString section = QStringLiteral("TCommonGUIModule_Reports_%1x%2").arg(desktop.width()).arg(desktop.height());
    TPropSaveFile stored;
    QByteArray bytes;
    ASSERT_TRUE(TUISettingMX::LoadIniFile("TCommonGUIModule", UserId(Manager), bytes, TUISettingType::uistRosiIniFile));
    stored.LoadFromBytes(bytes);
    EXPECT_EQ(stored.ReadString(section, "WindowState", ""), "wsMaximized");
    EXPECT_EQ(stored.ReadInteger(section, "BoundsLeft", -1), normal.left());
    EXPECT_EQ(stored.ReadInteger(section, "BoundsWidth", -1), normal.width());
    EXPECT_EQ(stored.ReadInteger(section, "MonitorNum", -1), 0);
    EXPECT_FALSE(stored.SectionExists("TCommonGUIModule_Reports_Variables"));

    // Another desktop size keeps a placement of its own: this one is not read there.
    stored.EraseSection(section);
    stored.WriteString("TCommonGUIModule_Reports_1x1", "WindowState", "wsNormal");
    Execute("DELETE FROM UISetting");
    AddSetting("TCommonGUIModule", UserId(Manager), stored.SaveToBytes());
    TCommonGUIModule other;
    other.ReadUpdateUi();
    EXPECT_EQ(other.WindowState(), TWindowState::wsMaximized);
    TApplication::SetMainForm(nullptr);
}

TEST(TitleLabelTest, CaptionHeightAndLabelWidth)
{
    TTitleLabel title;
    title.SetTitleCaption("  Report  ");
    EXPECT_EQ(title.TitleCaption(), " Report");
    title.SetTitleCaption(title.TitleCaption());
    EXPECT_EQ(title.TitleCaption(), " Report");
    title.resize(300, 80);
    EXPECT_EQ(title.height(), TTitleLabel::PanelHeight);
    title.SetTitleLabelLeft(8);
    EXPECT_EQ(title.Label()->width(), 284);
    title.SetTitleLabelLeft(20);
    EXPECT_EQ(title.Label()->width(), 260);
    EXPECT_EQ(title.About(), "1.10");
}
