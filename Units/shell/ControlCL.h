#pragma once
// TControlCL: what the windows do alike with their controls: filtering and formatting edit
// fields, hiding an edit's content, the hotel box of the signed-in user, images from the
// program's resources, enabling a control with everything under it, radio-group buttons,
// tool-bar buttons that share the bar's width, and capitalised words.
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/StringCL.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;
class TImageList;
class TRadioGroup;

class TControlCL : public TBaseCL {
public:
    // The key codes HasKeyDown answers for besides letters, digits and function keys (whose
    // codes are their capital letter's, their digit's, and F1 + n).
    static constexpr int VK_LBUTTON = 0x01;
    static constexpr int VK_RBUTTON = 0x02;
    static constexpr int VK_MBUTTON = 0x04;
    static constexpr int VK_RETURN = 0x0D;
    static constexpr int VK_SHIFT = 0x10;
    static constexpr int VK_CONTROL = 0x11;
    static constexpr int VK_MENU = 0x12;
    static constexpr int VK_ESCAPE = 0x1B;
    static constexpr int VK_SPACE = 0x20;
    static constexpr int VK_F1 = 0x70;

    // Removes every character outside AValidChars; the caret goes to the end.
    static void ValidateEdit(QLineEdit* Edit, const TSysCharSet& ValidChars);
    // The amount with ADecimals places and no thousands separator, all selected.
    static void FormatCurrencyEditBoxOnEnter(QLineEdit* AnEditBox, int Decimals);
    // The amount rounded to ADecimals places (halves to even) in the currency format.
    static void FormatCurrencyEditBoxOnExit(QLineEdit* AnEditBox, int Decimals, const QString& AFormat);
    // Whether that key or mouse button is down now. Modifier keys and mouse buttons are read
    // live; other keys as the program has seen them pressed and released since the first
    // question.
    static bool HasKeyDown(int AKey);
    // Hides (read-only, shown as "*") or shows an edit's content; other controls are left
    // alone.
    static void MaskChars(QWidget* AControl, bool AHide);
    // The signed-in user's hotels (the all-hotels entry first with AShowAll), the entry of
    // AFocusHotelNumber chosen; shown only where there is a choice for a user above the
    // plain user group. The chosen index, -1 for an empty box.
    static int InitializeHotelBox(QComboBox* AComboBox, bool AShowAll, int AFocusHotelNumber);
    // Appends the program's picture resource of every name (a resource path) to the list;
    // a missing one raises.
    static void LoadImagesFromRessource(TImageList* AImageList, const QStringList& AStringList);
    static void SetCaretAtTop(QPlainTextEdit* AMemo);
    static void SetCaretAtTop(QTextEdit* AMemo);
    // Every control under AControl, at every depth, and AControl itself with ASetSelf.
    static void SetEnabled(QWidget* AControl, bool AEnabled, bool ASetSelf);
    // Enables (or disables) AControl and everything under it except windows, panels and
    // the controls in AExclude, whose children are still reached.
    static void OnOffControls(QWidget* AControl, bool ADisable, const QList<QWidget*>& AExclude = {});
    // Whether the point lies in the rectangle, its right and bottom edges included.
    static bool PtInRect(const QRect& R, const QPoint& P);
    // The button of that item; nullptr when there is none.
    static QRadioButton* RadioGroupButton(int AIdx, TRadioGroup* ARadioGroup);
    static QRadioButton* RadioGroupButton(const QString& AItemText, TRadioGroup* ARadioGroup);
    // The bar's width shared by its buttons: without captions by their width; with captions
    // by shortening the longest captions, or by widening AVisibleToolButton's caption.
    static void AutoWidthToolbarControls(QToolBar* AToolbar, QToolButton* AVisibleToolButton);
    // The width all of the bar's visible buttons take: the widest caption's.
    static int ToolbarButtonWidth(const QToolBar* AToolbar);
    // Upper-cases each word's first letter (a to z and the Nordic letters) in the selection,
    // or in the whole text when nothing is selected.
    static void CapitalizeLetters(QLineEdit* aEdit);
};
