#pragma once
// TFormVelkado: the base of every window. It gives the window the fixed colours of the
// running program part (panels, labels, check boxes, title bands and slide toggles that
// keep the default colour take them), a caption colour that follows the hotel's colour
// setting, the application-title prefix, and the look-up of an open MDI child by class.
//
// The window manager owns the title bar of a top-level window, so the caption colour is
// painted on the caption band at the top of the form (TCaptionBandCL.DrawCaptionColor), whose
// height the form keeps free of its own controls; an MDI child's sub-window takes the
// colour in its title as well.
//
// Windows are made with Create<T>(...), which runs AfterConstruction once the object is
// whole (what a constructor cannot do: call the final class's virtual operations). A
// window built with new runs it when it is first polished. A window made by Create is
// polished too early when its constructor runs events (a modal question while the main
// window is built): that polish leaves AfterConstruction to Create.
#include "Platform/gui/Graphics.h"
#include "Units/gui/FormCL.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <functional>

class TFormVelkado : public QWidget {
    Q_OBJECT
public:
    explicit TFormVelkado(QWidget* AParent = nullptr);
    ~TFormVelkado() override;

    template <typename T, typename... Args>
    static T* Create(Args&&... AArgs)
    {
        // Taken by the base constructor of the form made here, before any form it makes.
        FNextMadeByCreate = true;
        T* form = nullptr;
        try {
            form = new T(std::forward<Args>(AArgs)...);
        } catch (...) {
            FNextMadeByCreate = false;
            throw;
        }
        form->RunAfterConstruction();
        return form;
    }

    // True until AfterConstruction has run: the window is still being built.
    bool Constructing() const { return !FConstructed; }

    bool CaptionColorActive() const { return FCaptionColorActive; }
    void SetCaptionColorActive(bool Value);
    TColor CaptionColor() const { return FCaptionColor; }
    virtual void SetCaptionColor(TColor Value);
    // The program part's fixed colours.
    TColor BackgroundColor() const { return FBackgroundColor; }
    TColor TextColor() const { return FTextColor; }

    virtual void ApplyModuleColors();
    // Maximizes CForm inside PForm; Refresh is not used.
    virtual void Maximize(QWidget* PForm, QWidget* CForm, bool Refresh);
    virtual void MergeSelected() {}
    // Paints the caption in the caption colour, lighter while the program is not active.
    virtual void UpdateCaptionColor();

    TFormStyle FormStyle() const { return TTForm::FormStyle(this); }
    // Sets the style and keeps the width and height.
    void ChangeFormStyle(TFormStyle AFormStyle);
    // The sub-window of an MDI child; nullptr otherwise.
    QMdiSubWindow* SubWindow() const;

    // The first MDI child of the main form that is a T and matches ACriteria (only no
    // criterion matches); restored when minimized, brought to the front when asked.
    template <typename T>
    static T* LocateMdiInstance(const void* ACriteria, bool ABringToFront)
    {
        return dynamic_cast<T*>(LocateMdiInstance(
            [](QWidget* AForm) { return dynamic_cast<T*>(AForm) != nullptr; }, ACriteria, ABringToFront));
    }
    static QWidget* LocateMdiInstance(const std::function<bool(QWidget*)>& AIsClass, const void* ACriteria,
                                      bool ABringToFront);

    // The application title adjusted by the hotel setting hsPrefixInTaskBar: 1 puts the
    // hotel name (wrapped at 20 columns) before it, 2 the database server's name; the
    // application's hint becomes the title.
    static QString PrefixApplicationTitle();

    // The class name without its "T", and "_1", "_2" ... for further open copies.
    static QString UniqueFormName(const QWidget* AForm);

protected:
    // Runs once, after the final class's constructor: the window's name and colours.
    virtual void AfterConstruction();
    // The window's texts again, after a change of the interface language.
    virtual void RetranslateUi() {}

    // Keeps the caption band's height free of the form's own controls.
    void ReserveCaptionBand();

    bool event(QEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void RunAfterConstruction();

    bool FCaptionColorActive = false;
    TColor FCaptionColor = clActiveCaption;
    TColor FBackgroundColor = clBtnFace;
    TColor FTextColor = clBtnText;
    bool FConstructed = false;
    bool FDestroying = false;
    // Made by Create, which runs AfterConstruction itself once the constructor is done.
    bool FMadeByCreate = false;
    static inline thread_local bool FNextMadeByCreate = false;
};
