#pragma once
// TTForm: what windows do with forms and controls: placing a dialog or an MDI child over
// another form, fitting a child into the main window's MDI client area, changing a form's
// style without losing its size, focusing a control, numbering tab orders from the
// controls' positions, switching redrawing off and on around mass updates, and bringing a
// window to the front.
//
// A form's bounds (Left, Top, Width, Height) are those of its window: for an MDI child
// the QMdiSubWindow that holds it, relative to the MDI client area (the viewport of the
// QMdiArea of its frame); for any other window its screen position and size. The main form
// is TApplication::MainForm(), the MDI frame of the report windows; it may be absent early
// at start-up. Every division by 2 truncates toward zero.
#include "Units/foundation/BaseCL.h"

#include <QRect>
#include <QString>
#include <functional>

class QFont;
class QMdiArea;
class QWidget;

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

using TProcFindWinControl = std::function<void(QWidget* AControl)>;

class TTForm : public TBaseCL {
public:
    // --- the Qt side of a form
    // fsMDIChild inside a QMdiSubWindow, fsMDIForm with an MDI client area of its own,
    // fsStayOnTop with the stay-on-top flag, else fsNormal.
    static TFormStyle FormStyle(const QWidget* AForm);
    // The form's MDI client area (its QMdiArea), nullptr for a form that is no MDI frame.
    static QMdiArea* MdiClient(const QWidget* AForm);
    static QRect Bounds(const QWidget* AForm);
    static void SetBounds(QWidget* AForm, const QRect& ABounds);

    // --- placing
    // Centres CForm over PForm; nothing when either is absent.
    static void CenterOverParent(QWidget* PForm, QWidget* CForm);
    // Centres CForm over PForm's MDI client area in screen coordinates and makes PForm the
    // window that owns CForm.
    static void CenterOverMDIArea(QWidget* PForm, QWidget* CForm);
    // Centres CForm over PForm's MDI client area, shrinking it to the area when needed.
    static void CenterOverParentMDIForm(QWidget* PForm, QWidget* CForm);
    // Gives CForm the size of PForm's MDI client area.
    static void Maximize(QWidget* PForm, QWidget* CForm);
    // Remembers width and height, sets the style, sets them back. fsMDIChild puts a window
    // into the main form's MDI client area; a window leaves it for any other style.
    static void ChangeFormStyle(QWidget* AForm, TFormStyle AFormStyle);
    // True for no form; otherwise whether the main form's MDI client area is wider than
    // ChildForm's width less twice its left, and higher than its height less twice its top.
    static bool ChildFitInMainClientRect(const QWidget* ChildForm);
    // The form's window, or the main form when AForm is absent.
    static QWidget* GetFormOrAppHandle(QWidget* AForm);
    static int GetTextWidth(const QString& AText, const QFont& AFont);

    // --- focus and tab order
    // Focuses ACtrl when it can take the focus and its window is visible and enabled; with
    // AEndOfText a single-line edit gets its caret after the last character.
    static void SetControlFocus(QWidget* ACtrl, bool AEndOfText);
    // Tab orders column by column (left, then top), and row by row (top, then left), each
    // parent's children numbered on their own, recursively.
    static void SetChildTabordersLEFT(QWidget* Parent);
    static void SetChildTaborders(QWidget* Parent);
    // The child widgets in pre-order, depth first.
    static void mapParentWinControlsReq(QWidget* Parent, const TProcFindWinControl& LocatedWinControl);

    // --- drawing
    // Drawing off when BlnLockStatus, on (with a full repaint) when not.
    static void LockControlPaint(QWidget* Cntrl, bool BlnLockStatus);
    // 0 stops the drawing of the window; any other value restarts it and repaints the
    // window with all its children.
    static void LockWindowDraw(QWidget* AHandle, unsigned wParam);

    // --- bringing to the front
    // Raises and activates the window; always true. The pointer is never moved.
    static bool ForceForegroundWindow(QWidget* AHandle);
    // Raises the window to the top of the normal band.
    static void RwBringToFront(QWidget* AWindowHandle);
};
