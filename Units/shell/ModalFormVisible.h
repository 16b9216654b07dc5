#pragma once
// TModalFormVisible: the process's stack of window-visibility styles (above other windows,
// above every window). A modal window may push a style while it shows and pop it when it
// closes. The object stays inactive in this program, so both do nothing; it exists so that
// the windows that call it need no condition of their own.
#include "Platform/rtl/Object.h"

#include <QList>

enum class TModalFormVisibleStyle { mfvsInactive, mfvsTOP, mfvsTOPMOST };

class TModalFormVisible : public TObject {
public:
    TModalFormVisible() = default;

    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }
    TModalFormVisibleStyle Style() const { return FStyle; }

    // When active: the current style goes on the history and AStyle becomes current.
    void BeginStyle(TModalFormVisibleStyle AStyle);
    // When active: the last style of the history becomes current again; raises when no style
    // was begun.
    void EndStyle();

private:
    bool FActive = false;
    TModalFormVisibleStyle FStyle = TModalFormVisibleStyle::mfvsTOPMOST;
    QList<TModalFormVisibleStyle> FHistory;
};

// The one instance, inactive, made on first use and kept for the run.
TModalFormVisible& ModalFormVisible();
