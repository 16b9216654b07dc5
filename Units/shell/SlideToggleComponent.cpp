#include "Units/shell/SlideToggleComponent.h"

#include "Platform/rtl/Exception.h"
#include "Units/gui/FormVelkadoUnit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr int InitialWidth = 200;
constexpr int InitialHeight = 22;
const char* const CaptionFontName = "Segoe UI";
constexpr int CaptionFontPoints = 8;
constexpr int ToggleTextFontPoints = 12;
// Assign leaves this much of the source's width to the slide.
constexpr int AssignSlideWidth = 52;
// The caption's distance from the edges of its area.
constexpr int CaptionMargin = 2;
// What the column limit of a wrapped caption leaves free.
constexpr int WrapSlack = 8;
// The blanks of one indent level.
const QString IndentBlanks = QStringLiteral("  ");

// Rounds halves to the even neighbour.
int RoundEven(double AValue)
{
    return int(std::nearbyint(AValue));
}

QFont MakeFont(int APoints)
{
    QFont font(QString::fromLatin1(CaptionFontName));
    font.setPointSize(APoints);
    return font;
}

bool IsBreak(QChar c)
{
    return c == u' ' || c == u'-' || c == u'\t';
}

// Breaks AText into lines of at most AColumns characters after blanks, tabs and hyphens; a
// word longer than a line stays whole, and the blanks at a break are dropped.
QStringList WrapCaption(const QString& AText, int AColumns)
{
    QStringList pieces;   // each ends with its break character
    QString piece;
    for (QChar c : AText) {
        piece += c;
        if (IsBreak(c)) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    QStringList lines;
    QString line;
    for (const QString& p : pieces) {
        if (!line.trimmed().isEmpty() && (line + p).trimmed().size() > AColumns) {
            lines << line.trimmed();
            line = p;
        } else {
            line += p;
        }
    }
    lines << line.trimmed();
    return lines;
}

// Shortens AText from its end until it and the ellipsis fit ALimit.
QString Shorten(QString AText, int ALimit, const QFontMetrics& AMetrics)
{
    if (AMetrics.horizontalAdvance(AText) <= ALimit)
        return AText;
    const QString ellipsis = QString::fromLatin1(TSlideToggle::Ellipsis);
    while (!AText.isEmpty() && AMetrics.horizontalAdvance(AText + ellipsis) > ALimit)
        AText.chop(1);
    return AText + ellipsis;
}

struct TStoredDefault {
    const char* Name;
    QVariant Value;
};

// The declared defaults: a designed value equal to one of these is not stored.
const QList<TStoredDefault>& StoredDefaults()
{
    static const QList<TStoredDefault> defaults = {
        {"CaptionChecked", QString()},
        {"CaptionUnChecked", QString()},
        {"CaptionGrayed", QString()},
        {"CaptionClickable", true},
        {"Checked", false},
        {"Enabled", true},
        {"Visible", true},
        {"AllowAllFalse", true},
        {"WordWrap", true},
        {"IndentLevel", 0},
        {"CaptionXSpace", 65},
        {"ButtonSize", 10},
        {"ButtonAirGab", 0},
        {"RoundCornerSize", 3},
        {"BorderWidth", 0},
        {"DisabledFramePenWidth", 3},
        {"FocusRectWidth", 1},
        {"BackGroundColor", 0xFFFFFF},
        {"CheckedColor", 0x4EB452},
        {"UnCheckedColor", 0xAAAAAA},
        {"GrayedColor", 0xC0C0C0},
        {"SlideDisabledColor", 0xDDDDDD},
        {"DisabledColor", 0xFFFFFF},
        {"ButtonColor", 0xFFFFFF},
        {"DisabledButtonColor", 0xDDDDDD},
        {"ToggleCheckedText", QString()},
        {"ToggleUnCheckedText", QString()},
        {"ThreeDotDebugTest", false},
        {"DoubleSpaceBefore", false},
        {"Width", 80},
        {"Height", 20},
        {"TabStop", false},
    };
    return defaults;
}

}   // namespace

TSlideToggle::TSlideToggle(QWidget* AOwner)
    : QWidget(AOwner), FCaptionFont(MakeFont(CaptionFontPoints)), FToggleTextFont(MakeFont(ToggleTextFontPoints))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(InitialWidth, InitialHeight);
    // This toggle is already among its form's children.
    const auto owned = window()->findChildren<TSlideToggle*>();
    FCaption = QStringLiteral("SlideToggle") + QString::number(owned.size() + 1);
}

TSlideToggle::~TSlideToggle() = default;

QVariant TSlideToggle::StoredDefault(const char* AProperty)
{
    for (const TStoredDefault& d : StoredDefaults())
        if (qstrcmp(d.Name, AProperty) == 0)
            return d.Value;
    return QVariant();
}

void TSlideToggle::LoadDesigned(const QVariantMap& ADesign)
{
    for (auto it = ADesign.cbegin(); it != ADesign.cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (metaObject()->indexOfProperty(name.constData()) < 0)
            throw Exception(QStringLiteral("TSlideToggle.LoadDesigned: no property %1").arg(it.key()));
        const QVariant stored = StoredDefault(name.constData());
        if (stored.isValid() && stored == it.value())
            continue;
        setProperty(name.constData(), it.value());
    }
    Loaded();
}

void TSlideToggle::Loaded()
{
    update();
}

template <typename T>
void TSlideToggle::Store(T& AField, const T& AValue)
{
    if (AField == AValue)
        return;
    AField = AValue;
    // A caption may now need another height.
    updateGeometry();
    update();
}

void TSlideToggle::Assign(const QObject* ASource)
{
    const auto* source = qobject_cast<const TSlideToggle*>(ASource);
    if (!source)
        return;
    SetCaptionClickable(source->CaptionClickable());
    SetCaptionXSpace(source->Width() - AssignSlideWidth);
    SetCheckedColor(source->CheckedColor());
    SetButtonSize(source->ButtonSize());
    SetRoundCornerSize(source->RoundCornerSize());
    SetCaptionFont(source->CaptionFont(), source->CaptionFontColor());
    SetToggleTextFont(source->ToggleTextFont(), source->ToggleTextFontColor());
    SetBorderWidth(source->BorderWidth());
    SetGroupIndex(source->GroupIndex());
    SetOwnerState(source->OwnerState());
    SetState(source->State());
    SetButtonAirGab(source->ButtonAirGab());
    SetThreeDotDebugTest(source->ThreeDotDebugTest());
    SetGrayed(source->Grayed());
    SetAllowGrayed(source->AllowGrayed());
    SetTabStop(source->TabStop());
    if (parentWidget() != source->parentWidget()) {
        setParent(source->parentWidget());
        if (FVisible)
            show();
    }
    SetWidth(source->Width());
    SetHeight(source->Height());
}

void TSlideToggle::Clear()
{
    if (!FChecked)
        return;
    if (FGroupIndex != 0 && GroupCheckedCount() < 2)
        return;
    SetChecked(false);
}

void TSlideToggle::SetDefault()
{
    SetState(TCheckBoxState::cbGrayed);
    FCaption = FCaptionGrayed;
    update();
}

// --- state

QList<TSlideToggle*> TSlideToggle::GroupMembers() const
{
    QList<TSlideToggle*> members;
    if (!parentWidget())
        return members;
    for (QObject* child : parentWidget()->children())
        if (auto* toggle = qobject_cast<TSlideToggle*>(child); toggle && toggle->FGroupIndex == FGroupIndex)
            members << toggle;
    return members;
}

int TSlideToggle::GroupCheckedCount() const
{
    int count = 0;
    for (const TSlideToggle* member : GroupMembers())
        if (member->FChecked)
            ++count;
    return count;
}

TFormVelkado* TSlideToggle::OwnerForm() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<TFormVelkado*>(w))
            return form;
    return nullptr;
}

bool TSlideToggle::OwnerFormBuilding() const
{
    const TFormVelkado* form = OwnerForm();
    return form && form->Constructing();
}

void TSlideToggle::FireChange()
{
    if (OwnerFormBuilding())
        return;
    if (OnChange)
        OnChange(this);
    if (OnClick)
        OnClick(this);
}

void TSlideToggle::SetChecked(bool Value)
{
    if (!FEnabled || Value == FChecked)
        return;
    if (!Value && !FAllowAllFalse && FGroupIndex != 0 && GroupCheckedCount() < 2)
        return;
    FChecked = Value;
    // What the next paint would make the caption.
    TakeStateCaption();
    if (FChecked && FGroupIndex != 0)
        for (TSlideToggle* member : GroupMembers())
            if (member != this)
                member->Clear();
    FireChange();
    update();
}

void TSlideToggle::TakeStateCaption()
{
    const QString& caption = FGrayed ? FCaptionGrayed : FChecked ? FCaptionChecked : FCaptionUnChecked;
    if (!caption.isEmpty())
        FCaption = caption;
}

void TSlideToggle::SetGrayed(bool Value)
{
    if (!FAllowGrayed || Value == FGrayed)
        return;
    FGrayed = Value;
    if (FGrayed)
        SetChecked(false);
    TakeStateCaption();
    FireChange();
    update();
}

void TSlideToggle::SetAllowGrayed(bool Value)
{
    FAllowGrayed = Value;
    if (!Value && FGrayed) {
        FGrayed = false;
        update();
    }
}

TCheckBoxState TSlideToggle::State() const
{
    if (FGrayed)
        return TCheckBoxState::cbGrayed;
    return FChecked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
}

void TSlideToggle::SetState(TCheckBoxState Value)
{
    switch (Value) {
    case TCheckBoxState::cbUnchecked:
        SetChecked(false);
        SetGrayed(false);
        break;
    case TCheckBoxState::cbChecked:
        SetChecked(true);
        SetGrayed(false);
        break;
    case TCheckBoxState::cbGrayed:
        if (FAllowGrayed)
            SetChecked(false);
        SetGrayed(true);
        break;
    }
    update();
}

TReportOwnerReservation TSlideToggle::OwnerState() const
{
    switch (State()) {
    case TCheckBoxState::cbChecked:
        return TReportOwnerReservation::rorOnly;
    case TCheckBoxState::cbGrayed:
        return TReportOwnerReservation::rorIncluded;
    case TCheckBoxState::cbUnchecked:
        break;
    }
    return TReportOwnerReservation::rorExcluded;
}

void TSlideToggle::SetOwnerState(TReportOwnerReservation Value)
{
    if (FLastOwnerState == Value)
        return;
    FLastOwnerState = Value;
    switch (Value) {
    case TReportOwnerReservation::rorExcluded:
        SetState(TCheckBoxState::cbUnchecked);
        break;
    case TReportOwnerReservation::rorOnly:
        SetState(TCheckBoxState::cbChecked);
        break;
    case TReportOwnerReservation::rorIncluded:
        SetState(TCheckBoxState::cbGrayed);
        break;
    }
    update();
}

// --- plain properties

void TSlideToggle::SetCaption(const QString& Value) { Store(FCaption, Value); }
void TSlideToggle::SetCaptionChecked(const QString& Value) { Store(FCaptionChecked, Value); }
void TSlideToggle::SetCaptionUnChecked(const QString& Value) { Store(FCaptionUnChecked, Value); }
void TSlideToggle::SetCaptionGrayed(const QString& Value) { Store(FCaptionGrayed, Value); }
void TSlideToggle::SetCaptionClickable(bool Value) { Store(FCaptionClickable, Value); }
void TSlideToggle::SetEnabled(bool Value) { Store(FEnabled, Value); }
void TSlideToggle::SetGroupIndex(int Value) { Store(FGroupIndex, Value); }
void TSlideToggle::SetAllowAllFalse(bool Value) { Store(FAllowAllFalse, Value); }
void TSlideToggle::SetAlignment(TAlignment Value) { Store(FAlignment, Value); }
void TSlideToggle::SetWordWrap(bool Value) { Store(FWordWrap, Value); }
void TSlideToggle::SetIndentLevel(int Value) { Store(FIndentLevel, Value); }
void TSlideToggle::SetCaptionXSpace(int Value) { Store(FCaptionXSpace, Value); }
void TSlideToggle::SetButtonSize(int Value) { Store(FButtonSize, Value); }
void TSlideToggle::SetButtonAirGab(int Value) { Store(FButtonAirGab, Value); }
void TSlideToggle::SetRoundCornerSize(int Value) { Store(FRoundCornerSize, Value); }
void TSlideToggle::SetBorderWidth(int Value) { Store(FBorderWidth, Value); }
void TSlideToggle::SetDisabledFramePenWidth(int Value) { Store(FDisabledFramePenWidth, Value); }
void TSlideToggle::SetFocusRectWidth(int) { Store(FFocusRectWidth, 1); }
void TSlideToggle::SetBackGroundColor(TColor Value) { Store(FBackGroundColor, Value); }
void TSlideToggle::SetCheckedColor(TColor Value) { Store(FCheckedColor, Value); }
void TSlideToggle::SetUnCheckedColor(TColor Value) { Store(FUnCheckedColor, Value); }
void TSlideToggle::SetGrayedColor(TColor Value) { Store(FGrayedColor, Value); }
void TSlideToggle::SetSlideDisabledColor(TColor Value) { Store(FSlideDisabledColor, Value); }
void TSlideToggle::SetDisabledColor(TColor Value) { Store(FDisabledColor, Value); }
void TSlideToggle::SetButtonColor(TColor Value) { Store(FButtonColor, Value); }
void TSlideToggle::SetDisabledButtonColor(TColor Value) { Store(FDisabledButtonColor, Value); }

void TSlideToggle::SetVisible(bool Value)
{
    FVisible = Value;
    QWidget::setVisible(Value);
    update();
}

void TSlideToggle::SetTabStop(bool Value)
{
    setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
}

void TSlideToggle::SetCaptionFont(const QFont& AFont, TColor AColor)
{
    FCaptionFont = AFont;
    FCaptionFontColor = AColor;
    update();
}

void TSlideToggle::SetToggleTextFont(const QFont& AFont, TColor AColor)
{
    FToggleTextFont = AFont;
    FToggleTextFontColor = AColor;
    update();
}

void TSlideToggle::SetBlobPicture(const QImage& Value)
{
    FBlobPicture = Value;
    update();
}

// --- input

void TSlideToggle::mousePressEvent(QMouseEvent* AEvent)
{
    if (!FEnabled || !FVisible)
        return;
    if (FAllowGrayed) {
        switch (State()) {
        case TCheckBoxState::cbUnchecked:
            SetState(TCheckBoxState::cbGrayed);
            break;
        case TCheckBoxState::cbGrayed:
            SetState(TCheckBoxState::cbChecked);
            break;
        case TCheckBoxState::cbChecked:
            SetState(TCheckBoxState::cbUnchecked);
            break;
        }
    } else if (FCaptionClickable || AEvent->position().x() >= FCaptionXSpace) {
        SetChecked(!FChecked);
    }
    setFocus(Qt::MouseFocusReason);
    update();
}

void TSlideToggle::keyPressEvent(QKeyEvent* AEvent)
{
    QWidget::keyPressEvent(AEvent);
    if (!FEnabled || !FVisible || AEvent->text() != QStringLiteral(" "))
        return;
    if (FChecked && !FAllowAllFalse && FGroupIndex != 0 && GroupCheckedCount() <= 1)
        return;
    switch (State()) {
    case TCheckBoxState::cbUnchecked:
        SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked:
        SetState(TCheckBoxState::cbUnchecked);
        break;
    case TCheckBoxState::cbGrayed:
        SetState(TCheckBoxState::cbChecked);
        break;
    }
    update();
    FireChange();
}

void TSlideToggle::focusInEvent(QFocusEvent* AEvent)
{
    QWidget::focusInEvent(AEvent);
    update();
}

void TSlideToggle::focusOutEvent(QFocusEvent* AEvent)
{
    QWidget::focusOutEvent(AEvent);
    update();
}

void TSlideToggle::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    update();
}

// --- painting

void TSlideToggle::paintEvent(QPaintEvent*)
{
    TakeStateCaption();
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

QImage TSlideToggle::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    if (!FVisible) {
        image.fill(ColorToQColor(FBackGroundColor));
        return image;
    }
    QImage slide(size() * 2, QImage::Format_RGB32);
    slide.fill(Qt::white);
    PaintSlide(slide);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(image.rect(), slide);
    PaintCaption(painter);
    if (hasFocus()) {
        painter.setPen(QPen(ColorToQColor(FocusLineColor), 1));
        const int right = width() - 1;
        const int bottom = height() - 1;
        painter.drawLine(0, 0, right, 0);
        painter.drawLine(right, 0, right, bottom);
        painter.drawLine(right, bottom, 0, bottom);
    }
    return image;
}

void TSlideToggle::PaintSlide(QImage& ASurface) const
{
    QPainter painter(&ASurface);
    painter.setPen(Qt::NoPen);
    const int left = 2 * FCaptionXSpace + 2 * FFocusRectWidth;
    const int right = ASurface.width() - 2 * FFocusRectWidth;
    const int top = FBorderWidth;
    const int bottom = 2 * height() - FBorderWidth;
    const QRect track(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const bool grayed = State() == TCheckBoxState::cbGrayed;
    if (FEnabled) {
        painter.setBrush(ColorToQColor(grayed ? FGrayedColor : FChecked ? FCheckedColor : FUnCheckedColor));
        painter.drawRoundedRect(track, FRoundCornerSize, FRoundCornerSize);
    } else {
        painter.setBrush(ColorToQColor(FSlideDisabledColor));
        painter.drawRoundedRect(track, FRoundCornerSize, FRoundCornerSize);
        const int inset = FDisabledFramePenWidth;
        painter.setBrush(ColorToQColor(FDisabledColor));
        painter.drawRoundedRect(track.adjusted(inset, inset, -inset, -inset), FRoundCornerSize, FRoundCornerSize);
    }
    const double a = left + FButtonSize - FButtonAirGab;
    const double b = right - FButtonSize + FButtonAirGab;
    const double position = grayed ? 0.5 : FChecked ? 1.0 : 0.0;
    const double centreX = a + position * (b - a);
    const double centreY = height();
    const double radius = FButtonSize / 2.0;
    painter.setBrush(ColorToQColor(FEnabled && !grayed ? FButtonColor : FDisabledButtonColor));
    const QPoint topLeft(RoundEven(centreX - radius), RoundEven(centreY - radius));
    const QPoint bottomRight(RoundEven(centreX + radius), RoundEven(centreY + radius));
    painter.drawEllipse(QRect(topLeft, bottomRight - QPoint(1, 1)));
}

QStringList TSlideToggle::DrawnCaptionLines() const
{
    QString caption = FCaption;
    const QString& stateCaption = FGrayed ? FCaptionGrayed : FChecked ? FCaptionChecked : FCaptionUnChecked;
    if (!stateCaption.isEmpty())
        caption = stateCaption;
    if (caption.isEmpty())
        return {};
    const QFontMetrics metrics(FCaptionFont);
    const int limit = FCaptionXSpace - 2 * FIndentLevel;
    const QString indent = IndentBlanks.repeated(qMax(0, FIndentLevel));
    QStringList lines;
    if (!FWordWrap) {
        lines << caption;
    } else {
        QString probe;
        while (metrics.horizontalAdvance(probe) + WrapSlack < limit)
            probe += u'X';
        const int columns = qMax(1, int(probe.size()) - 1);
        lines = WrapCaption(caption, columns);
        for (int i = 0; i + 1 < lines.size();) {
            if (lines.at(i).size() + 1 + lines.at(i + 1).size() < columns) {
                lines[i] += u' ' + lines.at(i + 1);
                lines.removeAt(i + 1);
            } else {
                ++i;
            }
        }
    }
    for (QString& line : lines)
        line = Shorten(indent + line, limit, metrics);
    return lines;
}

QSize TSlideToggle::sizeHint() const
{
    const int lines = int(DrawnCaptionLines().size());
    const int caption = lines * QFontMetrics(FCaptionFont).height() + 2 * CaptionMargin;
    return {std::max(minimumWidth(), FCaptionXSpace + AssignSlideWidth), std::max(InitialHeight, caption)};
}

QSize TSlideToggle::minimumSizeHint() const
{
    return sizeHint();
}

void TSlideToggle::PaintCaption(QPainter& APainter) const
{
    const int pictureWidth = FBlobPicture.width();
    if (pictureWidth > 0)
        APainter.drawImage(0, RoundEven((height() - FBlobPicture.height()) / 2.0), FBlobPicture);
    const QStringList lines = DrawnCaptionLines();
    if (lines.isEmpty())
        return;
    APainter.setFont(FCaptionFont);
    APainter.setPen(ColorToQColor(FCaptionFontColor));
    const QFontMetrics metrics(FCaptionFont);
    const int lineHeight = metrics.height();
    int top = RoundEven(height() / 2.0 - lineHeight * lines.size() / 2.0);
    for (const QString& line : lines) {
        const int textWidth = metrics.horizontalAdvance(line);
        int x = 0;
        switch (FAlignment) {
        case TAlignment::taLeftJustify:
            x = pictureWidth + 2 * FIndentLevel + CaptionMargin;
            break;
        case TAlignment::taRightJustify:
            x = FCaptionXSpace + pictureWidth - textWidth - CaptionMargin;
            break;
        case TAlignment::taCenter:
            x = RoundEven(FCaptionXSpace / 2.0 - textWidth / 2.0);
            break;
        }
        APainter.drawText(x, top + metrics.ascent(), line);
        top += lineHeight;
    }
}
