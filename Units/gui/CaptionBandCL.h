#pragma once
// TCaptionBandCL: the coloured caption band of a form. The window manager owns a desktop
// window's title bar, so the caption is shown on a band at the top of the form: filled with
// a colour, the form's title written over it in the contrasting colour (TColorCL).
#include "Platform/gui/Graphics.h"
#include "Units/foundation/BaseCL.h"

class QWidget;

class TCaptionBandCL : public TBaseCL {
public:
    // The band filled with AColor and the title; repeated calls update the same band.
    static void DrawCaptionColor(QWidget* AForm, TColor AColor);
    // Height of the caption band, measured once and shared by every form.
    static int CaptionBandHeight(QWidget* AForm);
    // The form's caption band; nullptr before the first DrawCaptionColor.
    static QWidget* CaptionBand(QWidget* AForm);
    // A child of the form with this property set true (caption buttons) stays above the
    // band, which otherwise keeps itself above its siblings.
    static const char* const AboveCaptionBandProperty;
};
