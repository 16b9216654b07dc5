// The main window's side-menu buttons: their shared pictures, their styling and the
// marking of the button whose report window is open or in front.
#include "Units/shell/ButtonStatePictures.h"
#include "Units/shell/CanvasPanel.h"
#include "Units/shell/ControlFlowPanel.h"
#include "Units/shell/FormMainUnit.h"
#include "Units/foundation/Win32CL.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Screens with fewer bits per pixel get the indicator of plain colours.
constexpr int TrueColorDepth = 9;

}   // namespace

void TFormMain::LoadButtonPictures()
{
    namespace pictures = ButtonStatePictures;
    FImgButtonCaption = pictures::Picture(pictures::Caption);
    FImgButtonNormal = pictures::Picture(pictures::Normal);
    FImgButtonMouseOver = pictures::Picture(pictures::MouseOver);
    FImgButtonDown = pictures::Picture(pictures::Down);
    FImgButtonMouseOverDown = pictures::Picture(pictures::MouseOverDown);
    FImgButtonDisabled = pictures::Picture(pictures::Disabled);
    FImgButtonActiveIndicator = pictures::Picture(TWin32CL::GetColorDepth() < TrueColorDepth ? pictures::ActiveIndicator16
                                                                                              : pictures::ActiveIndicator);
}

void TFormMain::UpdateActionButtonState(QAction* AAction, QWidget* AWindow)
{
    auto* panel = qobject_cast<TCanvasPanel*>(ActionComponent(AAction));
    // A button that shows another entry by now is not this action's any more.
    if (!panel || panel->Action() != AAction)
        return;
    const bool down = AWindow != nullptr;
    if (panel->Down() != down)
        panel->SetDown(down);
    QMdiSubWindow* activeSub = MdiArea()->activeSubWindow();
    const bool active = activeSub && AWindow && activeSub->widget() == AWindow;
    if (panel->Active() != active)
        panel->SetActive(active);
}

void TFormMain::StyleTopBarButton(TCanvasPanel* APanel, QAction* AAction, int AGlyphIndex, const TImageList* AImageList)
{
    // One pixel between the buttons of a column.
    APanel->setProperty(TControlFlowPanel::AlignMarginsProperty, QVariant::fromValue(QMargins(0, 0, 0, 1)));
    APanel->SetAction(AAction);
    APanel->BitmapNormal = &FImgButtonNormal;
    APanel->BitmapOver = AAction ? &FImgButtonMouseOver : nullptr;
    APanel->BitmapDown = AAction ? &FImgButtonDown : nullptr;
    APanel->BitmapOverDown = AAction ? &FImgButtonMouseOverDown : nullptr;
    APanel->BitmapDisabled = &FImgButtonDisabled;
    APanel->ActiveIndicator = &FImgButtonActiveIndicator;
    APanel->SetImageList(AImageList);
    APanel->SetGlyphIndex(AGlyphIndex);
    APanel->update();
}

void TFormMain::StyleCaptionButton(TCanvasPanel* APanel, QAction* AAction, int AGlyphIndex, const TImageList* AImageList,
                                   const QColor& ABackground, const QColor& AText)
{
    StyleTopBarButton(APanel, AAction, AGlyphIndex, AImageList);
    APanel->BitmapNormal = &FImgButtonCaption;
    APanel->TextColorNormal = AText;
    APanel->BackGroundNormal = ABackground;
    if (!AAction) {
        APanel->BackGroundOver = ABackground;
        APanel->BackGroundDown = ABackground;
        APanel->BackGroundOverDown = ABackground;
    }
    QFont bold = APanel->font();
    bold.setBold(true);
    APanel->setFont(bold);
    APanel->update();
}

void TFormMain::StyleDisabledButton(TCanvasPanel* APanel, const QColor& ABackground, const QColor& AText)
{
    APanel->BitmapNormal = &FImgButtonDisabled;
    APanel->TextColorNormal = AText;
    APanel->BackGroundNormal = ABackground;
    APanel->update();
}
