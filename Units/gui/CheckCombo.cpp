#include "Units/gui/CheckCombo.h"

#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/GuiKL.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Where an entry of the check list keeps its short description.
constexpr int ShortTextRole = Qt::UserRole + 10;
constexpr int DefaultWidth = 145;
constexpr int DefaultHeight = 21;
constexpr int ButtonWidth = 15;
constexpr int ButtonHeight = 16;
// The drop-down opens above the control when its bottom would come this close to the
// screen's bottom.
constexpr int ScreenBottomMargin = 20;

QString Quoted(const QString& AText, QChar AQuote)
{
    if (AText.isEmpty())
        return AText;
    const QString q(AQuote);
    return q + QString(AText).replace(QLatin1String(","), q + QLatin1Char(',') + q) + q;
}

void SetBase(QWidget* AWidget, TColor AColor)
{
    QPalette p = AWidget->palette();
    p.setColor(QPalette::Base, ColorToQColor(AColor));
    AWidget->setPalette(p);
}

}   // namespace

TCheckedComboBox::TCheckedComboBox(QWidget* AParent)
    : QFrame(AParent),
      FEdit(new QLineEdit(this)),
      FButton(new QToolButton(this)),
      FListBox(nullptr),
      FPopup(nullptr),
      FNotFocusColor(clWhite)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    resize(DefaultWidth, DefaultHeight);
    FCapSelAll = TResourceStrings::Load(GuiKL::SelectAll);
    FCapDeselAll = TResourceStrings::Load(GuiKL::DeselectAll);
    FEmptyValue = TResourceStrings::Load(GuiKL::NoneSelected);

    FEdit->setReadOnly(true);
    FEdit->setFrame(false);
    SetBase(FEdit, clWhite);
    FEdit->installEventFilter(this);
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->resize(ButtonWidth, ButtonHeight);
    connect(FButton, &QToolButton::clicked, this, [this] { ButtonClicked(); });

    auto* dropDown = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    dropDown->setFrameShape(QFrame::Box);
    FPrivForm = dropDown;
    FPrivForm->setObjectName(QStringLiteral("CheckComboDropDown"));
    FPrivForm->setBackgroundRole(QPalette::Base);
    FPrivForm->installEventFilter(this);
    auto* layout = new QVBoxLayout(FPrivForm);
    layout->setContentsMargins(1, 1, 1, 1);
    FListBox = new TCheckListBox(FPrivForm);
    FListBox->setFrameShape(QFrame::NoFrame);
    FListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    FListBox->installEventFilter(this);
    layout->addWidget(FListBox);
    FListBox->OnClickCheck = [this](TCheckListBox&, int AIndex) { CheckClicked(AIndex); };

    FPopup = new QMenu(FListBox);
    connect(FListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        FPopup->clear();
        FPopup->addAction(FCapSelAll, this, [this] { SetCheckedAll(); });
        FPopup->addAction(FCapDeselAll, this, [this] { SetUnCheckedAll(); });
        FPopup->popup(FListBox->viewport()->mapToGlobal(APos));
    });
    RefreshEdit();
    Arrange();
}

TCheckedComboBox::~TCheckedComboBox() = default;

QStringList TCheckedComboBox::Items() const
{
    QStringList texts;
    for (int i = 0; i < FListBox->Count(); ++i)
        texts << FListBox->Items(i);
    return texts;
}

int TCheckedComboBox::Count() const
{
    return FListBox->Count();
}

void TCheckedComboBox::SetItems(const QStringList& AItems)
{
    QList<TEntry> entries;
    for (const QString& text : AItems)
        entries.append({text, 0, QString()});
    ItemsChanged(entries);
}

int TCheckedComboBox::AddItem(const QString& AText, int AObject, const QString& AShortText)
{
    // Only the new entry is added: the others keep their checks and the result text.
    int index = FListBox->AddItem(AText, AObject);
    FListBox->item(index)->setData(ShortTextRole, AShortText);
    if (FSorted) {
        // After the entries that sort before it or alike, as a sort of the whole list puts it.
        int at = index;
        while (at > 0 && FListBox->Items(at - 1).compare(AText, Qt::CaseInsensitive) > 0)
            --at;
        if (at != index) {
            QListWidgetItem* item = FListBox->takeItem(index);
            FListBox->insertItem(at, item);
            index = at;
        }
    }
    return index;
}

QList<TCheckedComboBox::TEntry> TCheckedComboBox::Entries() const
{
    QList<TEntry> entries;
    for (int i = 0; i < Count(); ++i)
        entries.append({FListBox->Items(i), FListBox->Objects(i), ShortText(i)});
    return entries;
}

void TCheckedComboBox::ItemsChanged(QList<TEntry> AEntries)
{
    if (FSorted)
        std::stable_sort(AEntries.begin(), AEntries.end(), [](const TEntry& a, const TEntry& b) {
            return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
        });
    FListBox->Clear();
    FStrResult.clear();
    for (const TEntry& entry : std::as_const(AEntries)) {
        const int index = FListBox->AddItem(entry.Text, entry.Object);
        FListBox->item(index)->setData(ShortTextRole, entry.ShortText);
    }
    RefreshEdit();
}

int TCheckedComboBox::Objects(int AIndex) const
{
    return FListBox->Objects(AIndex);
}

QString TCheckedComboBox::ShortText(int AIndex) const
{
    return FListBox->item(AIndex)->data(ShortTextRole).toString();
}

void TCheckedComboBox::Clear()
{
    FStrResult.clear();
    FListBox->Clear();
    RefreshEdit();
}

bool TCheckedComboBox::IsChecked(int AIndex) const
{
    return FListBox->Checked(AIndex);
}

bool TCheckedComboBox::GetChecked(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() && IsChecked(AIndex);
}

void TCheckedComboBox::SetChecked(int AIndex, bool AChecked)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    const QString text = FListBox->Items(AIndex);
    bool changed = false;
    if (AChecked && !IsChecked(AIndex))
        changed = AddResult(text);
    else if (!AChecked && IsChecked(AIndex))
        changed = RemoveResult(text);
    if (!changed)
        return;
    FListBox->SetChecked(AIndex, AChecked);
    Changed();
}

void TCheckedComboBox::SetState(int AIndex, Qt::CheckState AState)
{
    FListBox->SetState(AIndex, AState);
}

Qt::CheckState TCheckedComboBox::State(int AIndex) const
{
    return FListBox->State(AIndex);
}

int TCheckedComboBox::CheckedCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsChecked(i))
            ++count;
    return count;
}

void TCheckedComboBox::SetCheckedAll()
{
    for (int i = 0; i < Count(); ++i)
        FListBox->SetChecked(i, true);
    FStrResult = Items().join(QLatin1Char(','));
    Changed();
}

void TCheckedComboBox::SetUnCheckedAll()
{
    for (int i = 0; i < Count(); ++i)
        FListBox->SetChecked(i, false);
    FStrResult.clear();
    Changed();
}

void TCheckedComboBox::UpdateHeaderText()
{
    QStringList checked;
    for (int i = 0; i < Count(); ++i)
        if (IsChecked(i))
            checked << FListBox->Items(i);
    FStrResult = checked.join(QLatin1Char(','));
    Changed();
}

QString TCheckedComboBox::Text() const
{
    switch (FQuoteStyle) {
    case TCHBQuoteStyle::qsSingle:
        return Quoted(FStrResult, QLatin1Char('\''));
    case TCHBQuoteStyle::qsDouble:
        return Quoted(FStrResult, QLatin1Char('"'));
    default:
        return FStrResult;
    }
}

QString TCheckedComboBox::DisplayText() const
{
    return FEdit->text();
}

void TCheckedComboBox::SetEmptyValue(const QString& Value)
{
    FEmptyValueSet = true;
    if (FEmptyValue == Value)
        return;
    FEmptyValue = Value;
    RefreshEdit();
    if (isVisible() && !hasFocus())
        update();
}

void TCheckedComboBox::SetColumns(int Value)
{
    FColumns = Value;
    FListBox->SetColumns(Value);
}

void TCheckedComboBox::SetDropDownLines(int Value)
{
    if (Value >= MinDropDownLines && Value <= MaxDropDownLines)
        FDropDownLines = Value;
}

void TCheckedComboBox::SetSorted(bool Value)
{
    FSorted = Value;
    if (FSorted)
        ItemsChanged(Entries());
}

void TCheckedComboBox::SetSortDisplay(bool Value)
{
    FSortDisplay = Value;
    RefreshEdit();
}

void TCheckedComboBox::SetNotFocusColor(TColor Value)
{
    FNotFocusColor = Value;
    if (!FEdit->hasFocus())
        SetBase(FEdit, Value);
}

bool TCheckedComboBox::AddResult(const QString& AText)
{
    if (AText.size() + FStrResult.size() + 1 >= MaxResultLength + 1) {
        TDialog::MessageDLGCenter(TResourceStrings::Load(GuiKL::NoRoomForSelected));
        return false;
    }
    if (FStrResult.isEmpty()) {
        FStrResult = AText;
        return true;
    }
    if (FStrResult.split(QLatin1Char(',')).contains(AText))
        return false;
    FStrResult += QLatin1Char(',') + AText;
    return true;
}

bool TCheckedComboBox::RemoveResult(const QString& AText)
{
    if (FStrResult.isEmpty())
        return false;
    QStringList values = FStrResult.split(QLatin1Char(','));
    const int at = int(values.indexOf(AText));
    if (at < 0)
        return false;
    values.removeAt(at);
    FStrResult = values.join(QLatin1Char(','));
    return true;
}

void TCheckedComboBox::RefreshEdit()
{
    if (FStrResult.isEmpty()) {
        FEdit->setText(FEmptyValue);
    } else if (FSortDisplay) {
        const QStringList checked = FStrResult.split(QLatin1Char(','));
        QStringList ordered;
        for (const QString& item : Items())
            if (checked.contains(item) && !ordered.contains(item))
                ordered << item;
        FEdit->setText(ordered.join(QLatin1Char(',')));
    } else {
        FEdit->setText(FStrResult);
    }
    FEdit->setCursorPosition(0);
}

void TCheckedComboBox::Changed()
{
    RefreshEdit();
    if (OnChange)
        OnChange(*this);
}

void TCheckedComboBox::CheckClicked(int AIndex)
{
    const bool checked = IsChecked(AIndex);
    if (FDontAllowUncheck && !checked) {
        FListBox->SetChecked(AIndex, true);
        return;
    }
    if (checked)
        AddResult(FListBox->Items(AIndex));
    else
        RemoveResult(FListBox->Items(AIndex));
    Changed();
}

void TCheckedComboBox::ButtonClicked()
{
    if (FButtonTag == 1) {
        FButtonTag = 0;
        return;
    }
    DropDown();
}

void TCheckedComboBox::DropDown()
{
    if (OnClick)
        OnClick(*this);
    if (FColumns > 1)
        FDropDownLines = Count() / FColumns + 1;
    FDropDownLines = std::clamp(FDropDownLines, MinDropDownLines, MaxDropDownLines);

    FPrivForm->setFont(font());
    const QPoint corner = mapToGlobal(QPoint(0, height()));
    const int width = FDropWidthOverride > 0 ? FDropWidthOverride : this->width();
    const int height = FListBox->ItemHeight() * FDropDownLines + 2;
    int left = corner.x();
    if (FDropLeft)
        left = mapToGlobal(QPoint(0, 0)).x() + FEdit->width() + FButton->width() - width + 2;
    int top = corner.y();
    const QScreen* screen = this->screen();
    if (screen && top + height > screen->geometry().bottom() + 1 - ScreenBottomMargin)
        top = mapToGlobal(QPoint(0, 0)).y() - height;
    FPrivForm->setGeometry(left, top, width, height);
    FPrivForm->show();
    FListBox->setFocus();
}

void TCheckedComboBox::CloseUp()
{
    if (FPrivForm && FPrivForm->isVisible())
        FPrivForm->hide();
}

bool TCheckedComboBox::DroppedDown() const
{
    return FPrivForm && FPrivForm->isVisible();
}

QSize TCheckedComboBox::sizeHint() const
{
    const int height = std::max(FEdit->sizeHint().height(), ButtonHeight) + 2 * frameWidth();
    return {DefaultWidth, std::max(DefaultHeight, height)};
}

QSize TCheckedComboBox::minimumSizeHint() const
{
    return {FEdit->minimumSizeHint().width() + ButtonWidth + 2 * frameWidth(), sizeHint().height()};
}

void TCheckedComboBox::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    Arrange();
}

void TCheckedComboBox::changeEvent(QEvent* AEvent)
{
    QFrame::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange) {
        FEdit->setEnabled(isEnabled());
        FButton->setEnabled(isEnabled());
    } else if (AEvent->type() == QEvent::FontChange) {
        Arrange();
    } else if (AEvent->type() == QEvent::LanguageChange) {
        RetranslateUi();
    }
}

bool TCheckedComboBox::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FEdit) {
        if (AEvent->type() == QEvent::FocusIn) {
            SetBase(FEdit, clWhite);
            if (OnEnter)
                OnEnter(*this);
        } else if (AEvent->type() == QEvent::FocusOut) {
            SetBase(FEdit, FNotFocusColor);
            if (OnExit)
                OnExit(*this);
        }
    } else if (AWatched == FPrivForm && AEvent->type() == QEvent::Hide) {
        // The click that closed the drop-down must not open it again.
        FButtonTag = FButton->rect().contains(FButton->mapFromGlobal(QCursor::pos())) ? 1 : 0;
        if (OnCloseUp)
            OnCloseUp(FPrivForm);
    } else if (AWatched == FListBox && AEvent->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape) {
        CloseUp();
        return true;
    }
    return QFrame::eventFilter(AWatched, AEvent);
}

void TCheckedComboBox::Arrange()
{
    const QRect inner = contentsRect();
    FEdit->setGeometry(inner.left(), inner.top(), qMax(0, inner.width() - ButtonWidth - 3), inner.height());
    FButton->setGeometry(width() - ButtonWidth - 2, inner.top() + (inner.height() - ButtonHeight) / 2, ButtonWidth,
                         ButtonHeight);
}

void TCheckedComboBox::RetranslateUi()
{
    if (!FCaptionsSet) {
        FCapSelAll = TResourceStrings::Load(GuiKL::SelectAll);
        FCapDeselAll = TResourceStrings::Load(GuiKL::DeselectAll);
    }
    if (!FEmptyValueSet) {
        FEmptyValue = TResourceStrings::Load(GuiKL::NoneSelected);
        RefreshEdit();
    }
}
