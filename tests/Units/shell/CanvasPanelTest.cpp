// The side menus' button: pressing and releasing by clicks, the look of every state under
// and away from the pointer, the plain fills of a palette screen, a picture higher than the
// button, the icon and the active indicator; and a flow panel cell's margin.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/widgets/ImageList.h"
#include "Units/shell/CanvasPanel.h"
#include "Units/shell/ControlFlowPanel.h"

#include <QAction>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPixmap Solid(const QColor& AColor, int AWidth = TCanvasPanel::DefaultWidth, int AHeight = TCanvasPanel::DefaultHeight)
{
    QPixmap pixmap(AWidth, AHeight);
    pixmap.fill(AColor);
    return pixmap;
}

// A button with a solid picture of its own colour for every look.
struct TPicturedButton {
    QPixmap Normal = Solid(Qt::red);
    QPixmap Over = Solid(Qt::green);
    QPixmap Down = Solid(Qt::blue);
    QPixmap OverDown = Solid(Qt::yellow);
    QPixmap Disabled = Solid(Qt::gray);
    TCanvasPanel Panel;

    TPicturedButton()
    {
        Panel.SetColorDepth(32);
        Panel.BitmapNormal = &Normal;
        Panel.BitmapOver = &Over;
        Panel.BitmapDown = &Down;
        Panel.BitmapOverDown = &OverDown;
        Panel.BitmapDisabled = &Disabled;
    }
    // A corner pixel of what the button shows now, away from the caption.
    QColor Corner() const { return Panel.Shown().pixelColor(Panel.width() - 1, 0); }
    void Draw() { Panel.DrawState(Panel.Down() ? TButtonState::bsDown : TButtonState::bsNormal); }
    void Enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&Panel, &event);
    }
    void Leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&Panel, &event);
    }
};

bool HasPixel(const QImage& AImage, const QRect& AArea, const QColor& AColor)
{
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            if (AImage.pixelColor(x, y) == AColor)
                return true;
    return false;
}

}   // namespace

TEST(CanvasPanel, AClickPressesAndOnlyAllowUpReleasesAgain)
{
    struct TCase {
        bool AllowUp;
        std::vector<bool> DownAfterEachClick;
    };
    const TCase cases[] = {{false, {true, true, true}}, {true, {true, false, true}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AllowUp ? "AllowUp" : "no AllowUp");
        QWidget window;
        auto* panel = new TCanvasPanel(&window);
        panel->SetAllowUp(c.AllowUp);
        window.show();
        QSignalSpy clicks(panel, &TCanvasPanel::Clicked);
        EXPECT_FALSE(panel->Down());
        for (size_t i = 0; i < c.DownAfterEachClick.size(); ++i) {
            QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(10, 10));
            EXPECT_EQ(panel->Down(), c.DownAfterEachClick[i]) << "click " << i + 1;
        }
        EXPECT_EQ(clicks.count(), int(c.DownAfterEachClick.size()));
    }
}

TEST(CanvasPanel, ADisabledButtonIgnoresClicksAndALinkedActionRunsAndFollowsIt)
{
    QAction action(QStringLiteral("Preview"));
    action.setToolTip(QStringLiteral("Show the report"));
    QSignalSpy triggered(&action, &QAction::triggered);
    TCanvasPanel panel;
    panel.SetAction(&action);
    EXPECT_EQ(panel.Caption(), QStringLiteral("Preview"));
    EXPECT_EQ(panel.toolTip(), QStringLiteral("Show the report"));
    EXPECT_EQ(ActionComponent(&action), &panel);
    panel.Click();
    EXPECT_EQ(triggered.count(), 1);

    // A caption given after the link stays until the action's caption changes.
    panel.SetCaption(QStringLiteral("Rooms Spec."));
    action.setEnabled(false);
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_EQ(panel.Caption(), QStringLiteral("Rooms Spec."));
    panel.Click();
    EXPECT_EQ(triggered.count(), 1);
    action.setText(QStringLiteral("Print"));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Print"));

    panel.SetAction(nullptr);
    EXPECT_EQ(ActionComponent(&action), nullptr);
    {
        TCanvasPanel other;
        other.SetAction(&action);
        EXPECT_EQ(ActionComponent(&action), &other);
    }
    EXPECT_EQ(ActionComponent(&action), nullptr) << "a freed button is no action's component";
}

TEST(CanvasPanel, EachStateShowsItsLookUnderAndAwayFromThePointer)
{
    TPicturedButton b;
    b.Draw();
    EXPECT_EQ(b.Corner(), QColor(Qt::red));
    b.Enter();
    EXPECT_EQ(b.Corner(), QColor(Qt::green));
    b.Panel.SetDown(true);
    b.Draw();
    EXPECT_EQ(b.Corner(), QColor(Qt::yellow)) << "pressed under the pointer";
    b.Leave();
    EXPECT_EQ(b.Corner(), QColor(Qt::blue)) << "pressed again once the pointer left";
    b.Enter();
    EXPECT_EQ(b.Corner(), QColor(Qt::yellow));

    // Disabled: its picture and white text, pressed or not, under the pointer or not.
    b.Panel.SetCaption(QStringLiteral("WWWW"));
    b.Panel.setEnabled(false);
    for (bool down : {true, false}) {
        b.Panel.SetDown(down);
        b.Draw();
        EXPECT_EQ(b.Corner(), QColor(Qt::gray));
        EXPECT_TRUE(HasPixel(b.Panel.Shown(), QRect(TCanvasPanel::CaptionLeft, 8, 30, 14), Qt::white));
    }
}

TEST(CanvasPanel, APaletteScreenFillsEveryLookWithItsColour)
{
    TPicturedButton b;
    b.Panel.SetColorDepth(8);
    b.Panel.BackGroundNormal = QColor(10, 20, 30);
    b.Panel.BackGroundDown = QColor(40, 50, 60);
    b.Panel.BackGroundOver = QColor(70, 80, 90);
    b.Panel.BackGroundDisabled = QColor(100, 110, 120);
    b.Draw();
    EXPECT_EQ(b.Corner(), b.Panel.BackGroundNormal);
    b.Enter();
    EXPECT_EQ(b.Corner(), b.Panel.BackGroundOver);
    b.Leave();
    b.Panel.SetDown(true);
    b.Draw();
    EXPECT_EQ(b.Corner(), b.Panel.BackGroundDown);
    b.Panel.setEnabled(false);
    b.Draw();
    EXPECT_EQ(b.Corner(), b.Panel.BackGroundDisabled);
}

TEST(CanvasPanel, ACaptionStripKeepsItsPictureUnderThePointerInTheOverTextColour)
{
    const QPixmap caption = Solid(QColor(0, 128, 0));
    TCanvasPanel strip;
    strip.SetColorDepth(32);
    strip.BitmapNormal = &caption;
    strip.TextColorNormal = Qt::white;
    strip.TextColorDown = Qt::black;
    strip.SetCaption(QStringLiteral("WWWW"));
    strip.DrawState(TButtonState::bsNormal);
    strip.DrawState(TButtonState::bsMouseOver);
    const QImage shown = strip.Shown();
    EXPECT_EQ(shown.pixelColor(strip.width() - 1, 0), QColor(0, 128, 0));
    EXPECT_TRUE(HasPixel(shown, QRect(TCanvasPanel::CaptionLeft, 8, 30, 14), Qt::white));
}

TEST(CanvasPanel, AHigherPictureShowsItsMiddleRows)
{
    // Each row of the picture in a grey of its own number.
    QImage rows(TCanvasPanel::DefaultWidth, 40, QImage::Format_RGB32);
    for (int y = 0; y < rows.height(); ++y)
        for (int x = 0; x < rows.width(); ++x)
            rows.setPixelColor(x, y, QColor(y * 5, y * 5, y * 5));
    const QPixmap picture = QPixmap::fromImage(rows);
    TCanvasPanel panel;
    panel.SetColorDepth(32);
    panel.BitmapNormal = &picture;
    panel.DrawState(TButtonState::bsNormal);
    EXPECT_EQ(panel.OffScreen().height(), 40);
    const QImage shown = panel.Shown();
    ASSERT_EQ(shown.height(), 31);
    EXPECT_EQ(shown.pixelColor(panel.width() - 1, 0), QColor(20, 20, 20)) << "row 4 of the picture";
    EXPECT_EQ(shown.pixelColor(panel.width() - 1, 30), QColor(170, 170, 170)) << "row 34 of the picture";
}

TEST(CanvasPanel, TheIconSitsLeftAndCentredTheIndicatorBottomRight)
{
    const QPixmap normal = Solid(Qt::white);
    const QPixmap indicator = Solid(Qt::magenta, 6, 6);
    TImageList images(nullptr, QStringLiteral("images"), 16, 16);
    images.Add(QStringLiteral("cyan"), Solid(Qt::cyan, 16, 16));
    TCanvasPanel panel;
    panel.SetColorDepth(32);
    panel.BitmapNormal = &normal;
    panel.BitmapDisabled = &normal;
    panel.ActiveIndicator = &indicator;
    panel.SetImageList(&images);
    panel.SetGlyphIndex(0);
    panel.DrawState(TButtonState::bsNormal);
    QImage shown = panel.Shown();
    EXPECT_EQ(shown.pixelColor(TCanvasPanel::GlyphLeft, 7), QColor(Qt::cyan));
    EXPECT_EQ(shown.pixelColor(TCanvasPanel::GlyphLeft + 15, 22), QColor(Qt::cyan));
    EXPECT_EQ(shown.pixelColor(TCanvasPanel::GlyphLeft, 6), QColor(Qt::white));
    EXPECT_FALSE(HasPixel(shown, shown.rect(), Qt::magenta)) << "not active";

    panel.SetActive(true);
    panel.DrawState(TButtonState::bsNormal);
    shown = panel.Shown();
    // At width - 6 - 2 and height - 6 + 1.
    EXPECT_EQ(shown.pixelColor(67, 26), QColor(Qt::magenta));
    EXPECT_EQ(shown.pixelColor(72, 30), QColor(Qt::magenta));
    EXPECT_EQ(shown.pixelColor(66, 26), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(67, 25), QColor(Qt::white));

    panel.setEnabled(false);
    panel.DrawState(TButtonState::bsNormal);
    EXPECT_NE(panel.Shown().pixelColor(TCanvasPanel::GlyphLeft + 8, 15), QColor(Qt::cyan)) << "dimmed";
}

TEST(ControlFlowPanel, AChildKeepsItsMarginInsideItsCell)
{
    TControlFlowPanel panel;
    panel.resize(100, 93);
    panel.SetAutoSize(true);
    QList<QWidget*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = new TCanvasPanel(&panel);
        button->setProperty(TControlFlowPanel::AlignMarginsProperty, QVariant::fromValue(QMargins(0, 0, 0, 1)));
        buttons << button;
    }
    panel.AlignControls();
    // Cells of 31 reaching one pixel further; the button leaves out the cell's last row.
    EXPECT_EQ(buttons[0]->geometry(), QRect(0, 0, 101, 31));
    EXPECT_EQ(buttons[1]->geometry(), QRect(0, 32, 101, 30));
    EXPECT_EQ(buttons[2]->geometry(), QRect(0, 63, 101, 30));
}
