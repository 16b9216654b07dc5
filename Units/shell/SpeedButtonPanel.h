#pragma once
// TSpeedButtonPanel: a column of large coloured buttons (TColorSpeedButton) with two scroll
// buttons above (one row, one page) and two below, for touch screens: the login dialog fills
// it with the users or the departments to choose from for a quick change. The buttons form
// one radio group; the clicked one is the active button. Holding a scroll button repeats
// its scroll, first after 500 ms, then every 200 ms.
#include "Platform/gui/Graphics.h"
#include "Units/shell/ColorSpeedButton.h"

#include <QFrame>
#include <QList>
#include <QTimer>

#include <functional>

class QButtonGroup;
class QToolButton;

// The buttons of a column, in order.
class TSpeedButtonList : public QList<TColorSpeedButton*> {
public:
    TColorSpeedButton* GetSpeedButton(int AIndex) const { return at(AIndex); }
    void SetSpeedButton(int AIndex, TColorSpeedButton* AButton) { (*this)[AIndex] = AButton; }
    int Add(TColorSpeedButton* AButton)
    {
        append(AButton);
        return int(size()) - 1;
    }
};

// How the height and the number of the visible buttons are found: from the number of
// buttons, from ButtonHeight, or from ButtonCount.
enum class TButtonArrangeMode { arDynamic, arBtnSize, arBtnCount };
// scrStatic: the buttons lie on an inner panel between the scroll buttons; scrDynamic: on
// the column itself, below the upper scroll buttons; scrNone: no scroll buttons.
enum class TScrollMode { scrNone, scrStatic, scrDynamic };
// ssmPerPage disables the page buttons whenever less than a page is left to scroll.
enum class TScrollStateMode { ssmPerRecord, ssmPerPage };

class TSpeedButtonPanel : public QFrame {
    Q_OBJECT
public:
    // Inside another panel the column takes that panel's font.
    explicit TSpeedButtonPanel(QWidget* AOwner);
    ~TSpeedButtonPanel() override;

    // Sets the bounds and makes the scroll buttons and the buttons' panel.
    void Initialize(int ALeft, int ATop, int AWidth, int AHeight);
    TColorSpeedButton* AddButton(const QString& ACaption, int ATag, const QString& AHint, TColor AColor);
    void ClearButtons();
    // Releases the active button and forgets it.
    void ResetButtons();
    // Takes the height and the font when either differs from the column's.
    void UpdateBtnHeightAndFont(int LButtonHeight, const QFont& LFont);

    TButtonArrangeMode ArrangeMode() const { return FArrangeMode; }
    void SetArrangeMode(TButtonArrangeMode Value);
    TScrollMode ScrollMode() const { return FScrollMode; }
    void SetScrollMode(TScrollMode Value);
    TScrollStateMode ScrollStateMode() const { return FScrollStateMode; }
    void SetScrollStateMode(TScrollStateMode Value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value);   // arBtnSize
    int ButtonCount() const { return FButtonCount; }
    void SetButtonCount(int Value);    // arBtnCount
    bool OneRow() const { return FOneRow; }
    void SetOneRow(bool Value) { FOneRow = Value; }
    bool UseActiveButton() const { return FUseActiveButton; }
    void SetUseActiveButton(bool Value) { FUseActiveButton = Value; }
    TColorSpeedButton* ActiveButton() const { return FActiveButton; }
    TColorSpeedButton* PrevActiveButton() const { return FPrevActiveButton; }
    const TSpeedButtonList& Buttons() const { return FButtons; }
    bool ButtonHeightOrFontChanged() const { return FButtonHeightOrFontChanged; }
    void SetButtonHeightOrFontChanged(bool Value) { FButtonHeightOrFontChanged = Value; }
    bool ColorBgPaint() const { return FColorBgPaint; }
    void SetColorBgPaint(bool Value) { FColorBgPaint = Value; }
    int ScrollHeight() const { return FScrollHeight; }
    int ScrollIndex() const { return FScrollIndex; }
    bool DynamicUpdate() const { return FDynamicUpdate; }
    void SetDynamicUpdate(bool Value);

    // The clicked button.
    std::function<void(TColorSpeedButton* AButton)> ClickProc;
    std::function<void(TColorSpeedButton* AButton)> HintProc;   // kept, not called

    QToolButton* ScrollUpButton() const { return FScrollUp; }
    QToolButton* ScrollPageUpButton() const { return FScrollPageUp; }
    QToolButton* ScrollDownButton() const { return FScrollDown; }
    QToolButton* ScrollPageDownButton() const { return FScrollPageDown; }
    // The buttons' parent: the inner panel in scrStatic mode, else the column.
    QWidget* ButtonParent() const;
    bool RepeatActive() const { return FRepeat.isActive(); }
    int RepeatInterval() const { return FRepeat.interval(); }

    void ScrollUp();
    void ScrollPageUp();
    void ScrollDown();
    void ScrollPageDown();
    // Lays the buttons out again (while dynamic update is on and there are buttons).
    void ArrangeButtons();

    static constexpr int DefaultScrollHeight = 40;
    static constexpr int RepeatFirst = 500;   // ms until the first repeat
    static constexpr int RepeatNext = 200;    // ms between the following ones
    static constexpr TColor HotColor = 0x7900C0;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    QToolButton* MakeScrollButton(const QString& AName, const QString& APicture, void (TSpeedButtonPanel::*AAction)());
    void PlaceScrollButtons();
    void UpdateScrollStates();
    void PlaceButtons();
    void ButtonClick(TColorSpeedButton* AButton);
    void Scrolled();

    TButtonArrangeMode FArrangeMode = TButtonArrangeMode::arBtnCount;
    TScrollMode FScrollMode = TScrollMode::scrStatic;
    TScrollStateMode FScrollStateMode = TScrollStateMode::ssmPerRecord;
    int FButtonHeight = 0;
    int FButtonCount = 0;
    bool FOneRow = false;
    bool FUseActiveButton = true;
    TColorSpeedButton* FActiveButton = nullptr;
    TColorSpeedButton* FPrevActiveButton = nullptr;
    TSpeedButtonList FButtons;
    bool FButtonHeightOrFontChanged = false;
    bool FColorBgPaint = false;
    int FScrollHeight = DefaultScrollHeight;
    int FScrollIndex = 0;
    bool FDynamicUpdate = true;

    QWidget* FInner = nullptr;
    QToolButton* FScrollUp = nullptr;
    QToolButton* FScrollPageUp = nullptr;
    QToolButton* FScrollDown = nullptr;
    QToolButton* FScrollPageDown = nullptr;
    QButtonGroup* FGroup = nullptr;
    QTimer FRepeat;
    void (TSpeedButtonPanel::*FRepeatAction)() = nullptr;
};
