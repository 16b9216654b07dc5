#include "Units/gui/ProjectComboCL.h"

#include "Platform/gui/Graphics.h"
#include "Units/data/BaseX.h"
#include "Units/foundation/ColorCL.h"
#include "Units/login/ProjectCodesFX.h"

#include <QComboBox>
#include <QPainter>

namespace {

// The font size at which the login dialog's large combo box draws, with a wider margin.
constexpr int LargeItemFontSize = 15;

}   // namespace

TProjectObject* TProjectComboCL::ProjectObject(const QComboBox& aCombobox, int AIndex)
{
    return qobject_cast<TProjectObject*>(aCombobox.itemData(AIndex).value<QObject*>());
}

void TProjectComboCL::SetupProjectCombo(QComboBox* aCombobox)
{
    for (int i = 0; i < aCombobox->count(); ++i)
        delete ProjectObject(*aCombobox, i);
    aCombobox->clear();
    TProjectCodesFX fx(nullptr, TXState::GetDefaultState());
    fx.GetActiveProject(Now());
    fx.Open();
    aCombobox->addItem(TProjectCodesFX::NoProjectText());
    for (fx.First(); !fx.Eof(); fx.Next()) {
        auto* project = new TProjectObject(aCombobox);
        project->ProjectColor = fx.Properties->Color();
        project->ProjectName = fx.Properties->Name();
        project->ProjectNumberPK = fx.Properties->PK_ProjectCode();
        // The text carries the colour for the drawing; the name is drawn from the object.
        aCombobox->addItem(QString::number(project->ProjectColor), QVariant::fromValue<QObject*>(project));
    }
}

void TProjectComboCL::ProjectComboBoxDrawItem(QPainter& ACanvas, const QComboBox& Control, int Index, QRect& Rect,
                                              int FontSize)
{
    ACanvas.save();
    ACanvas.fillRect(Rect, Qt::white);
    Rect.adjust(1, 1, -1, -1);
    bool isNumber = false;
    const int colorValue = Control.itemText(Index).toInt(&isNumber);
    const TColor brush = isNumber ? TColor(colorValue) : clWhite;
    ACanvas.fillRect(Rect, ColorToQColor(brush));
    ACanvas.setPen(ColorToQColor(TColorCL::GetContrastingColor(brush)));
    QFont font = ACanvas.font();
    font.setPointSize(FontSize);
    ACanvas.setFont(font);
    const QPoint margin = FontSize == LargeItemFontSize ? QPoint(5, 5) : QPoint(2, 1);
    const QRect textRect(Rect.topLeft() + margin, Rect.bottomRight());
    const TProjectObject* project = TProjectComboCL::ProjectObject(Control, Index);
    const QString text = project ? project->ProjectName : TProjectCodesFX::NoProjectText();
    ACanvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    ACanvas.restore();
}
