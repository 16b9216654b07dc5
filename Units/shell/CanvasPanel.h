#pragma once
// TCanvasPanel: the button of the main window's side menus (the sub-menu entries, the
// system buttons and the caption strips above them). It paints itself from a picture or a
// colour per look (normal, under the pointer, pressed, pressed under the pointer,
// disabled), with an optional icon, an indicator for the entry whose window is in front
// and a left-aligned caption. Drawing goes into an off-screen picture first, which a look
// without a picture of its own keeps from the last drawing.
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

class QAction;
class TImageList;

// The look to draw; the button itself stores only bsNormal or bsDown.
enum class TButtonState { bsNormal, bsMouseOver, bsDown, bsMouseOverDown };

class TCanvasPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 75;
    static constexpr int DefaultHeight = 31;
    // Where the caption starts, with and without an icon, and where the icon sits.
    static constexpr int CaptionLeftWithGlyph = 20;
    static constexpr int CaptionLeft = 6;
    static constexpr int GlyphLeft = 2;
    // The caption's line height the vertical placement reckons with.
    static constexpr int CaptionHeight = 14;

    explicit TCanvasPanel(QWidget* AOwner = nullptr);
    ~TCanvasPanel() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool Down() const { return FState == TButtonState::bsDown; }
    void SetDown(bool Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    // A click on a pressed button releases it.
    bool AllowUp() const { return FAllowUp; }
    void SetAllowUp(bool Value) { FAllowUp = Value; }
    const TImageList* ImageList() const { return FImageList; }
    void SetImageList(const TImageList* Value);
    int GlyphIndex() const { return FGlyphIndex; }
    void SetGlyphIndex(int Value);
    // The action the button runs; caption, hint, enabled state and visibility follow it.
    QAction* Action() const { return FAction; }
    void SetAction(QAction* Value);

    // The looks' pictures (not owned; nullptr: none).
    const QPixmap* BitmapNormal = nullptr;
    const QPixmap* BitmapOver = nullptr;
    const QPixmap* BitmapDown = nullptr;
    const QPixmap* BitmapOverDown = nullptr;
    const QPixmap* BitmapDisabled = nullptr;
    const QPixmap* ActiveIndicator = nullptr;
    // The looks' colours: text, and the fill used when pictures are not.
    QColor TextColorNormal {0, 0, 0};
    QColor BackGroundNormal;
    QColor TextColorDown {0, 0, 0};
    QColor BackGroundDown;
    QColor TextColorDisabled {255, 255, 255};
    QColor BackGroundDisabled;
    QColor BackGroundOver;
    QColor BackGroundOverDown;

    // The screen's colour depth in bits; pictures are drawn only above 8.
    int ColorDepth() const { return FColorDepth; }
    void SetColorDepth(int Value) { FColorDepth = Value; }
    // Whether the pointer is over the button (entered and not left).
    bool MouseInside() const { return FMouseInside; }

    // Draws the button in a look into the off-screen picture and shows it.
    void DrawState(TButtonState AState);
    // The off-screen picture of the last drawing.
    const QPixmap& OffScreen() const { return FOffScreen; }
    // The part of the off-screen picture the button shows.
    QImage Shown() const;

    // A click as the pointer gives it: the pressed state, then the user's click.
    void Click();

signals:
    void Clicked();
    void DoubleClicked();
    void MouseEntered();
    void MouseLeft();

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void InternalClick();
    void ActionChanged();
    void Redraw();
    void Render(TButtonState AState);

    QString FCaption;
    TButtonState FState = TButtonState::bsNormal;
    bool FActive = false;
    bool FAllowUp = false;
    bool FMouseInside = false;
    bool FPressed = false;
    bool FSkipRelease = false;
    const TImageList* FImageList = nullptr;
    int FGlyphIndex = -1;
    QPointer<QAction> FAction;
    struct TActionSnapshot {
        QString Text;
        QString Hint;
        bool Enabled;
        bool Visible;
    };
    // The action's values last passed on.
    std::optional<TActionSnapshot> FLinked;
    int FColorDepth;
    QPixmap FOffScreen;
};

// The control that ran the action last (or was last linked to it); nullptr when none.
QObject* ActionComponent(const QAction* AAction);
