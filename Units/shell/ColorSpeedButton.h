#pragma once
// TColorSpeedButton: a large button of the quick-change column (TSpeedButtonPanel) that shows
// a square of its own colour at its left, so that a user or a department is recognised by
// its colour on a touch screen at a glance.
#include "Platform/gui/Graphics.h"

#include <QToolButton>

class TColorSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TColorSpeedButton(QWidget* AParent = nullptr);

    // The button's own colour; clNone draws no square.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Colours of the button face: the normal face and text, and the face and text while the
    // pointer is over the button or it is down (the active button of the column).
    void SetFaceColors(TColor ADefault, TColor ADefaultText, TColor AHot, TColor AHotText);

    // The glyph margin between the colour square and the edge.
    static constexpr int GlyphMargin = 1;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void UpdateGlyph();

    TColor FColor = clNone;
    bool FColorChanged = false;
    int FGlyphHeight = -1;   // the button height the glyph was made for
};
