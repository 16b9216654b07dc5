// The slide toggle: the group rules across parents and groups, the grayed cycle by mouse
// and key with its owner states, a disabled toggle ignoring input, the caption's
// shortening and wrapping, the stored defaults of a designed toggle, Assign, and the drawing
// of every state against a golden image.
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/ImageDifference.h"

#include "Platform/rtl/Exception.h"
#include "Units/shell/SlideToggleComponent.h"
#include "tools/toggle-golden/ToggleGolden.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A click in the slide (x beyond the caption area) or in the caption area.
void ClickSlide(TSlideToggle& AToggle)
{
    QTest::mouseClick(&AToggle, Qt::LeftButton, {}, QPoint(AToggle.width() - 10, AToggle.height() / 2));
}

void ClickCaption(TSlideToggle& AToggle)
{
    QTest::mouseClick(&AToggle, Qt::LeftButton, {}, QPoint(5, AToggle.height() / 2));
}

void PressSpace(TSlideToggle& AToggle)
{
    QTest::keyClick(&AToggle, Qt::Key_Space);
}

// Two panels: on the first, toggles a and b of group 1 and c of group 2; on the second, d of
// group 1; e has no group. a starts checked.
struct TPanels {
    QWidget Window;
    QWidget* First = new QWidget(&Window);
    QWidget* Second = new QWidget(&Window);
    TSlideToggle* A = new TSlideToggle(First);
    TSlideToggle* B = new TSlideToggle(First);
    TSlideToggle* C = new TSlideToggle(First);
    TSlideToggle* D = new TSlideToggle(Second);
    TSlideToggle* E = new TSlideToggle(First);

    explicit TPanels(bool AAllowAllFalse)
    {
        for (TSlideToggle* t : {A, B, D})
            t->SetGroupIndex(1);
        C->SetGroupIndex(2);
        for (TSlideToggle* t : {A, B, C, D, E}) {
            t->SetAllowAllFalse(AAllowAllFalse);
            t->SetChecked(true);
        }
        A->SetChecked(true);
        Window.show();
    }

    QString Checked() const
    {
        QString s;
        for (const TSlideToggle* t : {A, B, C, D, E})
            s += t->Checked() ? u'1' : u'0';
        return s;
    }
};

}   // namespace

TEST(SlideToggleTest, GroupRules)
{
    struct TCase {
        const char* Name;
        bool AllowAllFalse;
        std::function<void(TPanels&)> Act;
        const char* Expected;   // A B C D E
    };
    const TCase cases[] = {
        {"checking a group member unchecks the others of its group and parent only", true,
         [](TPanels& p) { p.B->SetChecked(true); }, "01111"},
        {"a click checks and unchecks the same way", true, [](TPanels& p) { ClickSlide(*p.B); }, "01111"},
        {"the last checked member is refused by program", false, [](TPanels& p) { p.A->SetChecked(false); }, "10111"},
        {"... by mouse", false, [](TPanels& p) { ClickSlide(*p.A); }, "10111"},
        {"... by key", false, [](TPanels& p) { PressSpace(*p.A); }, "10111"},
        {"... and by Clear", false, [](TPanels& p) { p.A->Clear(); }, "10111"},
        {"with AllowAllFalse it may go", true, [](TPanels& p) { p.A->SetChecked(false); }, "00111"},
        {"Clear never unchecks the last checked member", true, [](TPanels& p) { p.A->Clear(); }, "10111"},
        {"no group is never refused", false, [](TPanels& p) { p.E->SetChecked(false); }, "10110"},
        {"Clear unchecks a toggle of no group", false, [](TPanels& p) { p.E->Clear(); }, "10110"},
        {"a key on another member checks it", false, [](TPanels& p) { PressSpace(*p.B); }, "01111"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPanels panels(c.AllowAllFalse);
        ASSERT_EQ(panels.Checked(), "10111");
        c.Act(panels);
        EXPECT_EQ(panels.Checked(), c.Expected);
    }
}

TEST(SlideToggleTest, TheGrayedCycleAndTheOwnerState)
{
    QWidget window;
    TSlideToggle toggle(&window);
    toggle.SetAllowGrayed(true);
    toggle.SetCaptionChecked("Owner reservations only");
    toggle.SetCaptionUnChecked("No owner reservations");
    toggle.SetCaptionGrayed("Owner reservations included");
    window.show();
    QStringList events;
    toggle.OnChange = [&](QObject* s) { events << (s == &toggle ? "change" : "?"); };
    toggle.OnClick = [&](QObject*) { events << "click"; };

    const std::pair<TReportOwnerReservation, const char*> cycle[] = {
        {TReportOwnerReservation::rorIncluded, "Owner reservations included"},
        {TReportOwnerReservation::rorOnly, "Owner reservations only"},
        {TReportOwnerReservation::rorExcluded, "No owner reservations"},
    };
    for (const auto& [owner, caption] : cycle) {
        // Anywhere, the caption area too.
        ClickCaption(toggle);
        EXPECT_EQ(toggle.OwnerState(), owner);
        EXPECT_EQ(toggle.Caption(), caption);
    }
    // Each step fires for its change of Checked and of Grayed.
    EXPECT_EQ(events.count("change"), events.count("click"));
    EXPECT_GE(events.count("change"), 3);

    // The key steps the same way and fires once more after the change.
    events.clear();
    PressSpace(toggle);
    EXPECT_EQ(toggle.State(), TCheckBoxState::cbGrayed);
    EXPECT_EQ(events, (QStringList{"change", "click", "change", "click"}));

    toggle.SetOwnerState(TReportOwnerReservation::rorOnly);
    EXPECT_TRUE(toggle.Checked());
    EXPECT_EQ(toggle.OwnerState(), TReportOwnerReservation::rorOnly);
    ClickSlide(toggle);
    ASSERT_EQ(toggle.OwnerState(), TReportOwnerReservation::rorExcluded);
    // The same value again is ignored, though the user changed the state in between.
    toggle.SetOwnerState(TReportOwnerReservation::rorOnly);
    EXPECT_EQ(toggle.OwnerState(), TReportOwnerReservation::rorExcluded);

    // Without AllowGrayed the state stays and the grayed caption is taken all the same.
    toggle.SetAllowGrayed(false);
    toggle.SetChecked(true);
    toggle.SetDefault();
    EXPECT_EQ(toggle.State(), TCheckBoxState::cbChecked);
    EXPECT_EQ(toggle.Caption(), "Owner reservations included");
    toggle.SetGrayed(true);
    EXPECT_FALSE(toggle.Grayed());

    toggle.SetFocusRectWidth(5);
    EXPECT_EQ(toggle.FocusRectWidth(), 1);
}

TEST(SlideToggleTest, ADisabledToggleIgnoresInputAndACaptionThatIsNotClickableOnlyFocuses)
{
    QWidget window;
    TSlideToggle toggle(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    int events = 0;
    toggle.OnChange = [&](QObject*) { ++events; };

    toggle.SetEnabled(false);
    toggle.SetChecked(true);
    ClickSlide(toggle);
    PressSpace(toggle);
    EXPECT_FALSE(toggle.Checked());
    EXPECT_EQ(events, 0);

    toggle.SetEnabled(true);
    toggle.SetCaptionClickable(false);
    ClickCaption(toggle);
    EXPECT_FALSE(toggle.Checked());
    EXPECT_TRUE(toggle.hasFocus());
    EXPECT_EQ(events, 0);
    ClickSlide(toggle);
    EXPECT_TRUE(toggle.Checked());
    EXPECT_EQ(events, 1);
}

TEST(SlideToggleTest, CaptionsAreShortenedAndWrapped)
{
    QWidget window;
    TSlideToggle toggle(&window);
    // The form's first toggle is number 2.
    EXPECT_EQ(toggle.Caption(), "SlideToggle2");
    EXPECT_EQ(TSlideToggle(&window).Caption(), "SlideToggle3");

    const QString longCaption = QStringLiteral("Show the guests of every linked reservation as well");
    toggle.SetCaption(longCaption);
    toggle.SetWordWrap(false);
    QStringList lines = toggle.DrawnCaptionLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith("... "));
    EXPECT_TRUE(longCaption.startsWith(lines.first().chopped(4)));
    EXPECT_LE(QFontMetrics(toggle.CaptionFont()).horizontalAdvance(lines.first()), toggle.CaptionXSpace());

    toggle.SetWordWrap(true);
    lines = toggle.DrawnCaptionLines();
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(' '), longCaption);

    toggle.SetIndentLevel(1);
    toggle.SetCaption("Short");
    EXPECT_EQ(toggle.DrawnCaptionLines(), QStringList{"  Short"});

    toggle.SetCaption(QString());
    EXPECT_TRUE(toggle.DrawnCaptionLines().isEmpty());
}

TEST(SlideToggleTest, DesignedValuesEqualToTheStoredDefaultKeepTheInitialOnes)
{
    QWidget window;
    TSlideToggle toggle(&window);
    toggle.LoadDesigned({{"CaptionXSpace", 65}, {"ButtonSize", 25}, {"Width", 80}, {"Height", 22}, {"TabStop", false},
                         {"Caption", "Rooms"}});
    EXPECT_EQ(toggle.CaptionXSpace(), 100);
    EXPECT_EQ(toggle.ButtonSize(), 25);
    EXPECT_EQ(toggle.Width(), 200);
    EXPECT_EQ(toggle.Height(), 22);
    EXPECT_TRUE(toggle.TabStop());
    EXPECT_EQ(toggle.Caption(), "Rooms");
    EXPECT_THROW(toggle.LoadDesigned({{"CaptionXSpaces", 1}}), Exception);

    // Assign copies the look and the state, not the caption; the caption area leaves 52
    // pixels of the source's width to the slide.
    TSlideToggle source(&window);
    source.resize(187, 22);
    source.SetAllowGrayed(true);
    source.SetGroupIndex(3);
    source.SetChecked(true);
    TSlideToggle copy(nullptr);
    copy.Assign(&source);
    EXPECT_EQ(copy.CaptionXSpace(), 135);
    EXPECT_EQ(copy.GroupIndex(), 3);
    EXPECT_TRUE(copy.Checked());
    EXPECT_TRUE(copy.AllowGrayed());
    EXPECT_EQ(copy.parentWidget(), &window);
    EXPECT_EQ(copy.size(), QSize(187, 22));
    EXPECT_NE(copy.Caption(), source.Caption());
}

namespace {

// The slide is smoothed when it is scaled down, so a few pixels may differ between Qt builds.
constexpr int ChannelThreshold = 24;
constexpr int ToleratedPixels = 10;

}   // namespace

TEST(SlideToggleTest, EveryStateDrawsAsTheGoldenImage)
{
    const QImage golden(togglegolden::GoldenImagePath());
    ASSERT_FALSE(golden.isNull()) << "missing golden image (create it with the toggle-golden tool)";
    const QImage actual = togglegolden::Render();
    SaveScreenshot(actual, QStringLiteral("slide-toggles-golden"));
    ASSERT_EQ(actual.size(), golden.size());
    EXPECT_LE(DifferingPixels(actual, golden, ChannelThreshold), ToleratedPixels);

    // The tolerance sees small changes: the knob moved by a pixel, another track colour,
    // the disabled frame lost.
    const std::pair<const char*, std::function<void(TSlideToggle&)>> changes[] = {
        {"knob moved", [](TSlideToggle& t) { t.SetButtonAirGab(t.ButtonAirGab() + 2); }},
        {"checked colour", [](TSlideToggle& t) { t.SetCheckedColor(0x3080C0); }},
        {"no disabled frame", [](TSlideToggle& t) { t.SetDisabledFramePenWidth(0); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        EXPECT_GT(DifferingPixels(togglegolden::Render(change), golden, ChannelThreshold), ToleratedPixels);
    }
}

TEST(SlideToggleTest, Screenshot)
{
    QWidget window;
    window.resize(200, 190);
    window.setStyleSheet("background: white");
    struct TShown {
        const char* Caption;
        TCheckBoxState State;
        bool Enabled;
        bool WordWrap;
    };
    const TShown toggles[] = {
        {"Show cancelled reservations", TCheckBoxState::cbChecked, true, true},
        {"Include no-shows", TCheckBoxState::cbUnchecked, true, true},
        {"Owner reservations included", TCheckBoxState::cbGrayed, true, true},
        {"Group by segment", TCheckBoxState::cbChecked, false, true},
        {"Print the guests of every linked reservation as well", TCheckBoxState::cbUnchecked, true, false},
    };
    int top = 8;
    for (const TShown& t : toggles) {
        auto* toggle = new TSlideToggle(&window);
        toggle->setGeometry(6, top, 187, 32);
        toggle->SetCaptionXSpace(135);
        toggle->SetButtonSize(25);
        toggle->SetButtonAirGab(5);
        toggle->SetBorderWidth(4);
        toggle->SetAllowGrayed(true);
        toggle->SetState(t.State);
        toggle->SetEnabled(t.Enabled);
        toggle->SetCaption(t.Caption);
        toggle->SetWordWrap(t.WordWrap);
        top += 36;
    }
    window.show();
    const QString path = SaveScreenshot(window.grab().toImage(), QStringLiteral("slide-toggles"));
    EXPECT_TRUE(QFile::exists(path));
}
