#pragma once
// The pictures of the side menus' buttons (caption strip, normal, under the pointer,
// pressed, pressed under the pointer, disabled) and the indicator of the entry whose
// window is in front. They are drawn by the program under their resource names, so the
// main window looks the same on every installation.
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace ButtonStatePictures {

// The pictures' size: higher than a button, whose middle rows show.
constexpr int Width = 200;
constexpr int Height = 40;

inline const QString Caption = QStringLiteral("ButtonCaptionGreen_bmp");
inline const QString Normal = QStringLiteral("ButtonYellow_bmp");
inline const QString MouseOver = QStringLiteral("ButtonMouseOver_bmp");
inline const QString Down = QStringLiteral("ButtonViolet_bmp");
inline const QString MouseOverDown = QStringLiteral("ButtonDown_bmp");
inline const QString Disabled = QStringLiteral("ButtonDisabled_bmp");
inline const QString ActiveIndicator = QStringLiteral("ButtonActiveIndicator_bmp");
// The indicator for screens of 16 or 256 colours: plain colours only.
inline const QString ActiveIndicator16 = QStringLiteral("ButtonActiveIndicator16_bmp");

// Every name above.
QStringList Names();
// The picture of that name; a null picture for a name that is none of them.
QPixmap Picture(const QString& AName);

}   // namespace ButtonStatePictures
