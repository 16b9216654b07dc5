// Placing forms over an MDI frame, the desktop and other forms, fitting children into the
// MDI client area, and numbering tab orders from positions.
#include "Platform/widgets/Application.h"
#include "Units/gui/FormCL.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An MDI frame at (100, 50) whose client area is 600 by 400 pixels.
class FormCLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Main = std::make_unique<QMainWindow>();
        Area = new QMdiArea;
        Area->setFrameShape(QFrame::NoFrame);
        Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Main->setCentralWidget(Area);
        Main->move(100, 50);
        Main->resize(600, 400);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        ASSERT_EQ(Area->viewport()->size(), QSize(600, 400));
        TApplication::SetMainForm(Main.get());
    }

    void TearDown() override { TApplication::SetMainForm(nullptr); }

    QWidget* MdiChild(int AWidth, int AHeight)
    {
        auto* form = new QWidget;
        QMdiSubWindow* sub = Area->addSubWindow(form);
        sub->show();
        sub->resize(AWidth, AHeight);
        return form;
    }

    std::unique_ptr<QWidget> Window(const QRect& ABounds, QWidget* AOwner = nullptr)
    {
        auto w = std::make_unique<QWidget>(AOwner, Qt::Window);
        w->move(ABounds.topLeft());
        w->resize(ABounds.size());
        return w;
    }

    std::unique_ptr<QMainWindow> Main;
    QMdiArea* Area = nullptr;
};

}   // namespace

TEST_F(FormCLTest, PlacesFormsAsThePartsComputeThem)
{
    struct TCase {
        const char* Name;
        std::function<QRect()> Place;   // places a form and returns its bounds
        QRect Expected;
    };
    // The client area's screen corner: the frame's position plus its border.
    const QPoint client = Area->viewport()->mapToGlobal(QPoint(0, 0));
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    const TCase cases[] = {
        {"dialog over the MDI frame: centred over the whole frame",
         [&] {
             auto dialog = Window(QRect(0, 0, 200, 100));
             TTForm::CenterOverParent(Main.get(), dialog.get());
             return TTForm::Bounds(dialog.get());
         },
         QRect(300, 200, 200, 100)},
        {"MDI child over the frame: centred in the client area",
         [&] {
             QWidget* child = MdiChild(300, 100);
             TTForm::CenterOverParent(Main.get(), child);
             return TTForm::Bounds(child);
         },
         QRect(150, 150, 300, 100)},
        {"MDI child wider than the client area: at 0 in that direction",
         [&] {
             QWidget* child = MdiChild(700, 100);
             TTForm::CenterOverParent(Main.get(), child);
             return TTForm::Bounds(child);
         },
         QRect(0, 150, 700, 100)},
        {"parent without owner: over the desktop less 6 pixels",
         [&] {
             auto parent = Window(QRect(10, 10, 300, 200));
             auto dialog = Window(QRect(0, 0, 100, 50));
             TTForm::CenterOverParent(parent.get(), dialog.get());
             return TTForm::Bounds(dialog.get());
         },
         QRect((desktop.width() - 6 - 100) / 2, (desktop.height() - 6 - 50) / 2, 100, 50)},
        {"owned parent: its position plus the MDI client's screen corner",
         [&] {
             auto parent = Window(QRect(200, 100, 300, 200), Main.get());
             auto dialog = Window(QRect(0, 0, 100, 50));
             TTForm::CenterOverParent(parent.get(), dialog.get());
             return TTForm::Bounds(dialog.get());
         },
         QRect(200 + client.x() + 100, 100 + client.y() + 75, 100, 50)},
        {"CenterOverParentMDIForm: a child taller than the client area gets its height and top 0",
         [&] {
             QWidget* child = MdiChild(200, 500);
             TTForm::CenterOverParentMDIForm(Main.get(), child);
             return TTForm::Bounds(child);
         },
         QRect(100 + 300 - 100, 0, 200, 400)},
        {"Maximize an MDI child: the client area at its origin",
         [&] {
             QWidget* child = MdiChild(200, 100);
             TTForm::Maximize(Main.get(), child);
             return TTForm::Bounds(child);
         },
         QRect(0, 0, 600, 400)},
        {"Maximize a window: the client area in screen coordinates",
         [&] {
             auto dialog = Window(QRect(0, 0, 100, 50));
             TTForm::Maximize(Main.get(), dialog.get());
             return TTForm::Bounds(dialog.get());
         },
         QRect(client, QSize(600, 400))},
        {"CenterOverMDIArea: over the client area in screen coordinates, owned by the frame",
         [&] {
             auto dialog = Window(QRect(0, 0, 100, 50));
             TTForm::CenterOverMDIArea(Main.get(), dialog.get());
             EXPECT_EQ(dialog->parentWidget(), Main.get());
             const QRect bounds = TTForm::Bounds(dialog.get());
             dialog->setParent(nullptr);
             return bounds;
         },
         QRect(client.x() + 250, client.y() + 175, 100, 50)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Place(), c.Expected);
    }
    EXPECT_TRUE(TTForm::ChildFitInMainClientRect(nullptr));
    auto dialog = Window(QRect(0, 0, 100, 50));
    TTForm::CenterOverParent(nullptr, dialog.get());
    EXPECT_EQ(TTForm::Bounds(dialog.get()), QRect(0, 0, 100, 50));
    EXPECT_EQ(TTForm::FormStyle(Main.get()), TFormStyle::fsMDIForm);
    EXPECT_EQ(TTForm::GetFormOrAppHandle(nullptr), Main.get());
}

TEST_F(FormCLTest, ChangeFormStyleKeepsTheSize)
{
    auto form = Window(QRect(20, 20, 250, 150)).release();
    TTForm::ChangeFormStyle(form, TFormStyle::fsMDIChild);
    EXPECT_EQ(TTForm::FormStyle(form), TFormStyle::fsMDIChild);
    EXPECT_EQ(TTForm::Bounds(form).size(), QSize(250, 150));
    TTForm::ChangeFormStyle(form, TFormStyle::fsStayOnTop);
    EXPECT_EQ(TTForm::FormStyle(form), TFormStyle::fsStayOnTop);
    EXPECT_EQ(TTForm::Bounds(form).size(), QSize(250, 150));
    delete form;
}

TEST(FormCLTabOrderTest, NumbersTabOrdersColumnByColumnOrRowByRow)
{
    QWidget panel;
    auto edit = [&](int ALeft, int ATop) {
        auto* e = new QLineEdit(&panel);
        e->setGeometry(ALeft, ATop, 80, 20);
        return e;
    };
    QLineEdit* lowLeft = edit(10, 50);
    QLineEdit* topLeft = edit(10, 10);
    QLineEdit* topRight = edit(200, 10);
    auto chainFrom = [](QWidget* AFirst, int ACount) {
        QList<QWidget*> chain{AFirst};
        for (QWidget* w = AFirst->nextInFocusChain(); chain.size() < ACount; w = w->nextInFocusChain())
            if (qobject_cast<QLineEdit*>(w))
                chain << w;
        return chain;
    };
    TTForm::SetChildTabordersLEFT(&panel);
    EXPECT_EQ(chainFrom(topLeft, 3), (QList<QWidget*>{topLeft, lowLeft, topRight}));
    TTForm::SetChildTaborders(&panel);
    EXPECT_EQ(chainFrom(topLeft, 3), (QList<QWidget*>{topLeft, topRight, lowLeft}));
}

TEST(FormCLPaintTest, LockingAndUnlockingLeavesTheControlDrawing)
{
    QWidget control;
    TTForm::LockControlPaint(&control, true);
    EXPECT_FALSE(control.updatesEnabled());
    TTForm::LockControlPaint(&control, false);
    EXPECT_TRUE(control.updatesEnabled());

    QLineEdit edit;
    edit.setText("abc");
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setCursorPosition(0);
    TTForm::SetControlFocus(&edit, true);
    EXPECT_EQ(edit.cursorPosition(), 3);
}
