#pragma once
// TSlideToggle: the on/off switch of the report windows' criteria pages: a caption at the
// left and a rounded slide with a round knob at the right, painted by the control itself.
// Toggles of one parent that share a GroupIndex act as radio buttons; with AllowGrayed a
// third state (knob in the middle) serves the three-way owner criteria, read and written
// as OwnerState. The slide is drawn at double size and scaled down to smooth its curves.
//
// Enabled and Visible are the toggle's own flags: a disabled toggle still takes the focus
// and paints itself framed; the widget stays enabled. No change events fire while the
// form that owns the toggle is still being built.
//
// The plain properties (texts, flags, numbers, colours) also exist as Qt properties under
// their own names, so that a criteria page can be designed as a table of values (LoadDesigned): a designed value equal to the
// property's stored default is skipped, as a form file omits it, and the toggle keeps its
// initial value.
#include "Platform/gui/Graphics.h"
#include "Units/foundation/ReportTL.h"

#include <QFont>
#include <QImage>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class TFormVelkado;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TSlideToggle : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString CaptionChecked READ CaptionChecked WRITE SetCaptionChecked)
    Q_PROPERTY(QString CaptionUnChecked READ CaptionUnChecked WRITE SetCaptionUnChecked)
    Q_PROPERTY(QString CaptionGrayed READ CaptionGrayed WRITE SetCaptionGrayed)
    Q_PROPERTY(bool CaptionClickable READ CaptionClickable WRITE SetCaptionClickable)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Grayed READ Grayed WRITE SetGrayed)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool AllowAllFalse READ AllowAllFalse WRITE SetAllowAllFalse)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(int IndentLevel READ IndentLevel WRITE SetIndentLevel)
    Q_PROPERTY(int CaptionXSpace READ CaptionXSpace WRITE SetCaptionXSpace)
    Q_PROPERTY(int ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_PROPERTY(int ButtonAirGab READ ButtonAirGab WRITE SetButtonAirGab)
    Q_PROPERTY(int RoundCornerSize READ RoundCornerSize WRITE SetRoundCornerSize)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int DisabledFramePenWidth READ DisabledFramePenWidth WRITE SetDisabledFramePenWidth)
    Q_PROPERTY(int FocusRectWidth READ FocusRectWidth WRITE SetFocusRectWidth)
    Q_PROPERTY(int BackGroundColor READ BackGroundColor WRITE SetBackGroundColor)
    Q_PROPERTY(int CheckedColor READ CheckedColor WRITE SetCheckedColor)
    Q_PROPERTY(int UnCheckedColor READ UnCheckedColor WRITE SetUnCheckedColor)
    Q_PROPERTY(int GrayedColor READ GrayedColor WRITE SetGrayedColor)
    Q_PROPERTY(int SlideDisabledColor READ SlideDisabledColor WRITE SetSlideDisabledColor)
    Q_PROPERTY(int DisabledColor READ DisabledColor WRITE SetDisabledColor)
    Q_PROPERTY(int ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_PROPERTY(int DisabledButtonColor READ DisabledButtonColor WRITE SetDisabledButtonColor)
    Q_PROPERTY(QString ToggleCheckedText READ ToggleCheckedText WRITE SetToggleCheckedText)
    Q_PROPERTY(QString ToggleUnCheckedText READ ToggleUnCheckedText WRITE SetToggleUnCheckedText)
    Q_PROPERTY(bool ThreeDotDebugTest READ ThreeDotDebugTest WRITE SetThreeDotDebugTest)
    Q_PROPERTY(bool DoubleSpaceBefore READ DoubleSpaceBefore WRITE SetDoubleSpaceBefore)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    // The focus lines are drawn in this grey.
    static constexpr TColor FocusLineColor = 0x808080;
    // What a caption too wide for its area ends in.
    static constexpr const char* Ellipsis = "... ";

    explicit TSlideToggle(QWidget* AOwner);
    ~TSlideToggle() override;

    // The stored default of a property; empty for one that is always stored.
    static QVariant StoredDefault(const char* AProperty);
    // Sets the designed values of a toggle (property name to value), skipping those equal to
    // their stored default, then repaints as a loaded form does.
    void LoadDesigned(const QVariantMap& ADesign);
    // Copies another toggle's look and state (see the .cpp for what is copied); any other
    // source is ignored.
    void Assign(const QObject* ASource);
    // Unchecks the toggle, unless it is the only checked toggle of its group.
    void Clear();
    // Resets a three-way criterion: grayed, and the grayed caption (also an empty one).
    void SetDefault();
    // Repaints after the designed values were set.
    void Loaded();

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    QString CaptionChecked() const { return FCaptionChecked; }
    void SetCaptionChecked(const QString& Value);
    QString CaptionUnChecked() const { return FCaptionUnChecked; }
    void SetCaptionUnChecked(const QString& Value);
    QString CaptionGrayed() const { return FCaptionGrayed; }
    void SetCaptionGrayed(const QString& Value);
    bool CaptionClickable() const { return FCaptionClickable; }
    void SetCaptionClickable(bool Value);

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Down() const { return Checked(); }
    void SetDown(bool Value) { SetChecked(Value); }
    bool Grayed() const { return FGrayed; }
    void SetGrayed(bool Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);
    TCheckBoxState State() const;
    void SetState(TCheckBoxState Value);
    TReportOwnerReservation OwnerState() const;
    // A value equal to the one last written here is ignored, even when the state changed since.
    void SetOwnerState(TReportOwnerReservation Value);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool AllowAllFalse() const { return FAllowAllFalse; }
    void SetAllowAllFalse(bool Value);
    bool AllowAllUp() const { return AllowAllFalse(); }
    void SetAllowAllUp(bool Value) { SetAllowAllFalse(Value); }
    // The number of checked toggles of this toggle's group under its parent, itself included.
    int GroupCheckedCount() const;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    int IndentLevel() const { return FIndentLevel; }
    void SetIndentLevel(int Value);
    int CaptionXSpace() const { return FCaptionXSpace; }
    void SetCaptionXSpace(int Value);
    int ButtonSize() const { return FButtonSize; }
    void SetButtonSize(int Value);
    int ButtonAirGab() const { return FButtonAirGab; }
    void SetButtonAirGab(int Value);
    int RoundCornerSize() const { return FRoundCornerSize; }
    void SetRoundCornerSize(int Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    int DisabledFramePenWidth() const { return FDisabledFramePenWidth; }
    void SetDisabledFramePenWidth(int Value);
    // Always 1, whatever is written.
    int FocusRectWidth() const { return FFocusRectWidth; }
    void SetFocusRectWidth(int Value);

    TColor BackGroundColor() const { return FBackGroundColor; }
    void SetBackGroundColor(TColor Value);
    TColor CheckedColor() const { return FCheckedColor; }
    void SetCheckedColor(TColor Value);
    TColor UnCheckedColor() const { return FUnCheckedColor; }
    void SetUnCheckedColor(TColor Value);
    TColor GrayedColor() const { return FGrayedColor; }
    void SetGrayedColor(TColor Value);
    TColor SlideDisabledColor() const { return FSlideDisabledColor; }
    void SetSlideDisabledColor(TColor Value);
    TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor Value);
    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value);
    TColor DisabledButtonColor() const { return FDisabledButtonColor; }
    void SetDisabledButtonColor(TColor Value);

    QFont CaptionFont() const { return FCaptionFont; }
    TColor CaptionFontColor() const { return FCaptionFontColor; }
    void SetCaptionFont(const QFont& AFont, TColor AColor);
    // Kept and copied, not drawn.
    QFont ToggleTextFont() const { return FToggleTextFont; }
    TColor ToggleTextFontColor() const { return FToggleTextFontColor; }
    void SetToggleTextFont(const QFont& AFont, TColor AColor);
    QString ToggleCheckedText() const { return FToggleCheckedText; }
    void SetToggleCheckedText(const QString& Value) { FToggleCheckedText = Value; }
    QString ToggleUnCheckedText() const { return FToggleUnCheckedText; }
    void SetToggleUnCheckedText(const QString& Value) { FToggleUnCheckedText = Value; }
    // Drawn at the left of the caption area when it has a width.
    QImage BlobPicture() const { return FBlobPicture; }
    void SetBlobPicture(const QImage& Value);
    bool ThreeDotDebugTest() const { return FThreeDotDebugTest; }
    void SetThreeDotDebugTest(bool Value) { FThreeDotDebugTest = Value; }
    // An extra gap above this toggle when a criteria column is arranged.
    bool DoubleSpaceBefore() const { return FDoubleSpaceBefore; }
    void SetDoubleSpaceBefore(bool Value) { FDoubleSpaceBefore = Value; }

    int Width() const { return width(); }
    void SetWidth(int Value) { resize(Value, height()); }
    int Height() const { return height(); }
    void SetHeight(int Value) { resize(width(), Value); }
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool Value);

    // The nearest form among the toggle's parents; nullptr for none.
    TFormVelkado* OwnerForm() const;

    // The caption lines as painted, indented and shortened, top to bottom.
    QStringList DrawnCaptionLines() const;
    // In a layout the toggle is at least as high as its wrapped caption's lines.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The toggle as it paints itself.
    QImage Render() const;

    // Fired on every change of Checked or Grayed, OnChange first.
    TNotifyEvent OnChange;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // The other toggles of the parent in the same group.
    QList<TSlideToggle*> GroupMembers() const;
    bool OwnerFormBuilding() const;
    void FireChange();
    // The caption the state selects.
    void TakeStateCaption();
    void PaintSlide(QImage& ASurface) const;
    void PaintCaption(QPainter& APainter) const;
    // Stores the value and repaints when it differs.
    template <typename T>
    void Store(T& AField, const T& AValue);

    QString FCaption;
    QString FCaptionChecked;
    QString FCaptionUnChecked;
    QString FCaptionGrayed;
    bool FCaptionClickable = true;
    bool FChecked = false;
    bool FGrayed = false;
    bool FAllowGrayed = false;
    std::optional<TReportOwnerReservation> FLastOwnerState;
    bool FEnabled = true;
    bool FVisible = true;
    int FGroupIndex = 0;
    bool FAllowAllFalse = true;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FWordWrap = true;
    int FIndentLevel = 0;
    int FCaptionXSpace = 100;
    int FButtonSize = 30;
    int FButtonAirGab = 10;
    int FRoundCornerSize = 19;
    int FBorderWidth = 0;
    int FDisabledFramePenWidth = 3;
    int FFocusRectWidth = 1;
    TColor FBackGroundColor = 0xFFFFFF;
    TColor FCheckedColor = 0x4EB452;
    TColor FUnCheckedColor = 0xAAAAAA;
    TColor FGrayedColor = 0xC0C0C0;
    TColor FSlideDisabledColor = 0xDDDDDD;
    TColor FDisabledColor = 0xFFFFFF;
    TColor FButtonColor = 0xFFFFFF;
    TColor FDisabledButtonColor = 0xDDDDDD;
    QFont FCaptionFont;
    TColor FCaptionFontColor = 0x000000;
    QFont FToggleTextFont;
    TColor FToggleTextFontColor = 0xFFFFFF;
    QString FToggleCheckedText;
    QString FToggleUnCheckedText;
    QImage FBlobPicture;
    bool FThreeDotDebugTest = false;
    bool FDoubleSpaceBefore = false;
};
