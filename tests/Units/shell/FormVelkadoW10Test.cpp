// ArrangeSlideToggles: the visible toggles of one criteria column stacked by their tops
// under the first, a double space where a toggle asks for it, and what stays in place:
// a lone toggle, hidden toggles, toggles in a group box and those of other columns. And the
// skin taken off a form.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Units/shell/FormVelkadoUnit_W10.h"
#include "Units/shell/SlideToggleComponent.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace {

// A form with a scrolling criteria column and another column beside it.
struct TColumns {
    QWidget Form;
    QScrollArea* Column = new QScrollArea(&Form);
    QWidget* Content = new QWidget;
    QWidget* Other = new QWidget(&Form);

    TColumns() { Column->setWidget(Content); }

    TSlideToggle* Add(QWidget* AParent, int ALeft, int ATop)
    {
        auto* toggle = new TSlideToggle(AParent);
        toggle->setGeometry(ALeft, ATop, 187, 22);
        return toggle;
    }
};

QList<int> Tops(const QList<TSlideToggle*>& AToggles)
{
    QList<int> tops;
    for (const TSlideToggle* t : AToggles)
        tops << t->y();
    return tops;
}

}   // namespace

TEST(ArrangeSlideTogglesTest, StacksByTopWithDoubleSpaces)
{
    struct TCase {
        bool DoubleSpaceOnMiddle;
        QList<int> Expected;   // in the order the toggles were made: tops 50, 10, 30
    };
    for (const TCase& c : {TCase{false, {62, 10, 36}}, TCase{true, {78, 10, 52}}}) {
        TColumns form;
        const QList<TSlideToggle*> toggles = {form.Add(form.Content, 8, 50), form.Add(form.Content, 20, 10),
                                              form.Add(form.Content, 8, 30)};
        toggles.at(2)->SetDoubleSpaceBefore(c.DoubleSpaceOnMiddle);
        TFormVelkado_W10::ArrangeSlideToggles(&form.Form, form.Column);
        EXPECT_EQ(Tops(toggles), c.Expected);
        // Every toggle under the first takes its left.
        for (const TSlideToggle* t : toggles)
            EXPECT_EQ(t->x(), 20);
    }
}

TEST(ArrangeSlideTogglesTest, WhatStaysInPlace)
{
    TColumns form;
    // One level deeper counts; a group box does not.
    auto* panel = new QWidget(form.Content);
    auto* group = new QGroupBox(form.Content);
    TSlideToggle* first = form.Add(form.Content, 8, 10);
    TSlideToggle* hidden = form.Add(form.Content, 8, 20);
    hidden->SetVisible(false);
    TSlideToggle* inPanel = form.Add(panel, 8, 40);
    TSlideToggle* inGroup = form.Add(group, 8, 15);
    TSlideToggle* elsewhere = form.Add(form.Other, 8, 5);
    TFormVelkado_W10::ArrangeSlideToggles(&form.Form, form.Column);
    EXPECT_EQ(Tops({first, hidden, inPanel, inGroup, elsewhere}), (QList<int>{10, 20, 36, 15, 5}));

    // A lone toggle is left where it is.
    TColumns lone;
    TSlideToggle* only = lone.Add(lone.Content, 30, 50);
    lone.Add(lone.Content, 8, 10)->SetVisible(false);
    TFormVelkado_W10::ArrangeSlideToggles(&lone.Form, lone.Column);
    EXPECT_EQ(only->pos(), QPoint(30, 50));
}

TEST(FormVelkadoW10Test, TheSkinComesOffEveryControlOrAllButThePlainButtons)
{
    const QString skin = QStringLiteral("background: #52b44e");
    TFormVelkado_W10 form;
    auto* label = new QLabel(&form);
    auto* button = new QPushButton(&form);
    const auto skinAll = [&] {
        for (QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(label), static_cast<QWidget*>(button)})
            w->setStyleSheet(skin);
    };
    const auto sheets = [&] { return QStringList{form.styleSheet(), label->styleSheet(), button->styleSheet()}; };

    skinAll();
    form.Loaded();
    EXPECT_EQ(sheets(), (QStringList{skin, skin, skin}));
    form.SetSkinEnabled(false);
    EXPECT_EQ(sheets(), (QStringList{"", "", ""}));
    // A form designed without the skin, once loaded.
    skinAll();
    form.Loaded();
    EXPECT_EQ(sheets(), (QStringList{"", "", skin}));
}
