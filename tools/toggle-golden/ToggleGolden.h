#pragma once
// The slide toggles of the golden image: one toggle in each state (unchecked, checked and
// grayed, enabled and disabled, hidden) in the default design and in the report windows'
// design, without captions, so that the picture is the same whatever fonts a machine has.
// Shared by the drawing test and the tool that re-creates the image (toggle-golden).
#include <QImage>
#include <QString>
#include <functional>

class TSlideToggle;

namespace togglegolden {

// The golden image in the source tree (tests/fixtures/shell/slide-toggles.png).
QString GoldenImagePath();

// The toggles stacked one under another; AChange, when given, alters each toggle after it
// is set up (the test's way to show that a small change is seen).
QImage Render(const std::function<void(TSlideToggle&)>& AChange = {});

}   // namespace togglegolden
