// The login dialog's project combo box: "No project" once and the objects of the last
// filling, and each item drawn in its project's colour.
#include "tests/Units/login/ProjectCodesTestSupport.h"

#include "Units/gui/ProjectComboCL.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>

namespace {

TEST_F(TProjectCodesTest, TheComboHoldsNoProjectOnceAndTheObjectsOfItsLastFilling)
{
    QComboBox combo;
    TProjectComboCL::SetupProjectCombo(&combo);
    TProjectComboCL::SetupProjectCombo(&combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    EXPECT_EQ(items.join(QLatin1Char('|')),
              QStringLiteral("No project|%1|%2|%3").arg(clRed).arg(clLime).arg(clBlue));
    EXPECT_EQ(combo.findChildren<TProjectObject*>().size(), 3);
    EXPECT_EQ(TProjectComboCL::ProjectObject(combo, 0), nullptr);
    const TProjectObject* early = TProjectComboCL::ProjectObject(combo, 2);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->ProjectName, QStringLiteral("Early March"));
    EXPECT_EQ(early->ProjectNumberPK, FirstToTenth);
    EXPECT_EQ(early->ProjectColor, clLime);
}

TEST_F(TProjectCodesTest, AnItemIsDrawnInItsProjectsColourAndNoProjectOnWhite)
{
    QComboBox combo;
    TProjectComboCL::SetupProjectCombo(&combo);
    combo.addItem(QStringLiteral("not a colour"));
    struct Case {
        int Index;
        QColor Fill;
    };
    const Case cases[] = {
        {1, Qt::red},     // "Always", red
        {0, Qt::white},   // "No project"
        {4, Qt::white},   // an item whose text is no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        QImage image(160, 24, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QRect rect(0, 0, 160, 24);
        {
            QPainter painter(&image);
            TProjectComboCL::ProjectComboBoxDrawItem(painter, combo, c.Index, rect, 8);
        }
        EXPECT_EQ(rect, QRect(1, 1, 158, 22)) << "shrunk by the frame";
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "the frame";
        EXPECT_EQ(image.pixelColor(159, 23), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(155, 20), c.Fill) << "right of the text";
        // The text is written in the contrasting colour, near the left edge.
        int textPixels = 0;
        for (int x = 2; x < 80; ++x)
            for (int y = 2; y < 22; ++y)
                textPixels += image.pixelColor(x, y) != c.Fill;
        EXPECT_GT(textPixels, 20);
    }
}

}   // namespace
