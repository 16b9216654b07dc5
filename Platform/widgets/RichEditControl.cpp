#include "Platform/widgets/RichEditControl.h"

#include "Platform/gui/RichTextRtf.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// List formats remember the style of their first level and whether deeper levels count
// differently.
constexpr int ListBaseStyleProperty = QTextFormat::UserProperty + 0x60;
constexpr int ListMultiLevelProperty = QTextFormat::UserProperty + 0x61;

constexpr double PointsPerPixel = 0.75;
constexpr const char* RunsProperty = "RunsCommand";

// The style of a list at an indent: bullets and multi-level numbers change with the level.
QTextListFormat::Style LevelStyle(QTextListFormat::Style ABase, bool AMultiLevel, int AIndent)
{
    static const QTextListFormat::Style bullets[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                     QTextListFormat::ListSquare};
    static const QTextListFormat::Style numbers[] = {QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
                                                     QTextListFormat::ListLowerRoman};
    const int level = std::max(AIndent - 1, 0) % 3;
    if (ABase == QTextListFormat::ListDisc)
        return bullets[level];
    return AMultiLevel ? numbers[level] : ABase;
}

QTextListFormat::Style BaseStyle(const QTextListFormat& AFormat)
{
    return AFormat.hasProperty(ListBaseStyleProperty) ? QTextListFormat::Style(AFormat.intProperty(ListBaseStyleProperty))
                                                      : AFormat.style();
}

// The blocks from the selection's start to its end.
QList<QTextBlock> SelectedBlocks(const QTextCursor& ACursor)
{
    QList<QTextBlock> blocks;
    const QTextDocument* document = ACursor.document();
    const QTextBlock last = document->findBlock(ACursor.selectionEnd());
    for (QTextBlock b = document->findBlock(ACursor.selectionStart()); b.isValid(); b = b.next()) {
        blocks << b;
        if (b == last)
            break;
    }
    return blocks;
}

// The pieces of text with one format each within the selection, last first, so that
// each can be replaced without moving the ones still to come.
struct TPiece {
    int Position;
    QString Text;
    QTextCharFormat Format;
};

QList<TPiece> SelectedPieces(const QTextCursor& ACursor)
{
    QList<TPiece> pieces;
    const int start = ACursor.selectionStart();
    const int end = ACursor.selectionEnd();
    for (const QTextBlock& block : SelectedBlocks(ACursor)) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from < to)
                pieces.prepend({from, f.text().mid(from - f.position(), to - from), f.charFormat()});
        }
    }
    return pieces;
}

QString ChangedCase(const QString& AText, TChangeCase ACase)
{
    switch (ACase) {
    case TChangeCase::Upper: return AText.toUpper();
    case TChangeCase::Lower: return AText.toLower();
    case TChangeCase::Toggle: break;
    }
    QString text = AText;
    for (QChar& c : text)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return text;
}

}   // namespace

// ---- TRichEditControl ---------------------------------------------------------------------

TRichEditControl::TRichEditControl(QWidget* AParent) : QTextEdit(AParent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

QByteArray TRichEditControl::Rtf() const
{
    return DocumentToRtf(*document());
}

void TRichEditControl::SetRtf(const QString& ARtf)
{
    RtfToDocument(ARtf, *document());
    moveCursor(QTextCursor::Start);
}

const QList<int>& TRichEditControl::StandardSizes()
{
    static const QList<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

void TRichEditControl::MergeFormat(const QTextCharFormat& AFormat)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(AFormat);
    mergeCurrentCharFormat(AFormat);
}

void TRichEditControl::ToggleBold()
{
    QTextCharFormat f;
    f.setFontWeight(CurrentFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    MergeFormat(f);
}

void TRichEditControl::ToggleItalic()
{
    QTextCharFormat f;
    f.setFontItalic(!CurrentFormat().fontItalic());
    MergeFormat(f);
}

void TRichEditControl::ToggleUnderline()
{
    const QTextCharFormat current = CurrentFormat();
    const bool single = current.underlineStyle() != QTextCharFormat::NoUnderline &&
                        !current.boolProperty(RtfDoubleUnderlineProperty);
    QTextCharFormat f;
    f.setUnderlineStyle(single ? QTextCharFormat::NoUnderline : QTextCharFormat::SingleUnderline);
    f.setProperty(RtfDoubleUnderlineProperty, false);
    MergeFormat(f);
}

void TRichEditControl::ToggleDoubleUnderline()
{
    const bool twice = CurrentFormat().boolProperty(RtfDoubleUnderlineProperty);
    QTextCharFormat f;
    f.setUnderlineStyle(twice ? QTextCharFormat::NoUnderline : QTextCharFormat::SingleUnderline);
    f.setProperty(RtfDoubleUnderlineProperty, !twice);
    MergeFormat(f);
}

void TRichEditControl::ToggleStrikeOut()
{
    const QTextCharFormat current = CurrentFormat();
    QTextCharFormat f;
    f.setFontStrikeOut(!current.fontStrikeOut() || current.boolProperty(RtfDoubleStrikeOutProperty));
    f.setProperty(RtfDoubleStrikeOutProperty, false);
    MergeFormat(f);
}

void TRichEditControl::ToggleDoubleStrikeOut()
{
    const bool twice = CurrentFormat().boolProperty(RtfDoubleStrikeOutProperty);
    QTextCharFormat f;
    f.setFontStrikeOut(!twice);
    f.setProperty(RtfDoubleStrikeOutProperty, !twice);
    MergeFormat(f);
}

void TRichEditControl::ToggleSubscript()
{
    QTextCharFormat f;
    f.setVerticalAlignment(CurrentFormat().verticalAlignment() == QTextCharFormat::AlignSubScript
                               ? QTextCharFormat::AlignNormal
                               : QTextCharFormat::AlignSubScript);
    MergeFormat(f);
}

void TRichEditControl::ToggleSuperscript()
{
    QTextCharFormat f;
    f.setVerticalAlignment(CurrentFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript
                               ? QTextCharFormat::AlignNormal
                               : QTextCharFormat::AlignSuperScript);
    MergeFormat(f);
}

void TRichEditControl::SetFontName(const QString& AFamily)
{
    if (AFamily.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({AFamily});
    MergeFormat(f);
}

void TRichEditControl::SetFontSize(double APoints)
{
    if (APoints <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(APoints);
    MergeFormat(f);
}

void TRichEditControl::GrowFont()
{
    const double size = CurrentFormat().fontPointSize() > 0 ? CurrentFormat().fontPointSize() : document()->defaultFont().pointSizeF();
    const QList<int>& sizes = StandardSizes();
    const auto next = std::find_if(sizes.begin(), sizes.end(), [size](int s) { return s > size + 0.01; });
    SetFontSize(next != sizes.end() ? *next : sizes.back());
}

void TRichEditControl::ShrinkFont()
{
    const double size = CurrentFormat().fontPointSize() > 0 ? CurrentFormat().fontPointSize() : document()->defaultFont().pointSizeF();
    const QList<int>& sizes = StandardSizes();
    const auto next = std::find_if(sizes.rbegin(), sizes.rend(), [size](int s) { return s < size - 0.01; });
    SetFontSize(next != sizes.rend() ? *next : sizes.front());
}

void TRichEditControl::ChangeCase(TChangeCase ACase)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    int length = 0;
    cursor.beginEditBlock();
    // Piece by piece, so that each keeps its format.
    for (const TPiece& piece : SelectedPieces(cursor)) {
        const QString text = ChangedCase(piece.Text, ACase);
        QTextCursor range(document());
        range.setPosition(piece.Position);
        range.setPosition(piece.Position + int(piece.Text.size()), QTextCursor::KeepAnchor);
        range.insertText(text, piece.Format);
        length += int(text.size());
    }
    cursor.endEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TRichEditControl::SetHighlightColor(const QColor& AColor)
{
    QTextCharFormat f;
    f.setBackground(AColor.isValid() ? QBrush(AColor) : QBrush());
    MergeFormat(f);
}

void TRichEditControl::SetFontColor(const QColor& AColor)
{
    if (AColor.isValid()) {
        QTextCharFormat f;
        f.setForeground(AColor);
        MergeFormat(f);
        return;
    }
    // The automatic colour is no colour of the text's own.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.beginEditBlock();
    for (const TPiece& piece : SelectedPieces(cursor)) {
        QTextCursor range(document());
        range.setPosition(piece.Position);
        range.setPosition(piece.Position + int(piece.Text.size()), QTextCursor::KeepAnchor);
        QTextCharFormat f = piece.Format;
        f.clearForeground();
        range.setCharFormat(f);
    }
    cursor.endEditBlock();
    QTextCharFormat current = currentCharFormat();
    current.clearForeground();
    setCurrentCharFormat(current);
}

void TRichEditControl::ToggleList(QTextListFormat::Style AStyle, bool AMultiLevel)
{
    QTextCursor cursor = textCursor();
    const QTextList* list = cursor.currentList();
    const bool same = list && BaseStyle(list->format()) == AStyle &&
                      list->format().boolProperty(ListMultiLevelProperty) == AMultiLevel;
    cursor.beginEditBlock();
    if (same) {
        for (const QTextBlock& block : SelectedBlocks(cursor))
            if (QTextList* l = block.textList())
                l->remove(block);
    } else {
        const int indent = list ? list->format().indent() : 1;
        QTextListFormat f;
        f.setIndent(indent);
        f.setStyle(LevelStyle(AStyle, AMultiLevel, indent));
        f.setProperty(ListBaseStyleProperty, int(AStyle));
        f.setProperty(ListMultiLevelProperty, AMultiLevel);
        cursor.createList(f);
    }
    cursor.endEditBlock();
}

void TRichEditControl::ToggleBullets() { ToggleList(QTextListFormat::ListDisc, false); }
void TRichEditControl::ToggleNumbering() { ToggleList(QTextListFormat::ListDecimal, false); }
void TRichEditControl::ToggleMultiLevelList() { ToggleList(QTextListFormat::ListDecimal, true); }

void TRichEditControl::MoveListLevel(int ADelta)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    for (const QTextBlock& block : SelectedBlocks(cursor)) {
        QTextList* list = block.textList();
        if (!list) {
            QTextBlockFormat f = block.blockFormat();
            f.setLeftMargin(std::max(0.0, f.leftMargin() + ADelta * IndentStep));
            QTextCursor(block).setBlockFormat(f);
            continue;
        }
        QTextListFormat f = list->format();
        const int indent = f.indent() + ADelta;
        if (indent < 1) {
            list->remove(block);
            continue;
        }
        f.setIndent(indent);
        f.setStyle(LevelStyle(BaseStyle(f), f.boolProperty(ListMultiLevelProperty), indent));
        // The item joins the nearest list before it at that level, so that numbers go on.
        QTextList* join = nullptr;
        for (QTextBlock b = block.previous(); b.isValid() && b.textList() && !join; b = b.previous())
            if (b.textList()->format() == f)
                join = b.textList();
        list->remove(block);
        if (join)
            join->add(block);
        else
            QTextCursor(block).createList(f);
    }
    cursor.endEditBlock();
}

void TRichEditControl::IncreaseIndent() { MoveListLevel(1); }
void TRichEditControl::DecreaseIndent() { MoveListLevel(-1); }

void TRichEditControl::SetAlignment(Qt::Alignment AAlignment)
{
    setAlignment(AAlignment | Qt::AlignAbsolute);
}

void TRichEditControl::SetLineSpacing(int APercent)
{
    QTextBlockFormat f;
    f.setLineHeight(APercent, QTextBlockFormat::ProportionalHeight);
    textCursor().mergeBlockFormat(f);
}

bool TRichEditControl::FormattingMarks() const
{
    return document()->defaultTextOption().flags() & QTextOption::ShowLineAndParagraphSeparators;
}

void TRichEditControl::SetFormattingMarks(bool AShow)
{
    QTextOption option = document()->defaultTextOption();
    const QTextOption::Flags marks = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    option.setFlags(AShow ? option.flags() | marks : option.flags() & ~marks);
    document()->setDefaultTextOption(option);
}

bool TRichEditControl::FindNext(const QString& AText, QTextDocument::FindFlags AFlags)
{
    if (AText.isEmpty())
        return false;
    QTextCursor found = document()->find(AText, textCursor(), AFlags);
    if (found.isNull())
        found = document()->find(AText, QTextCursor(document()), AFlags);
    if (found.isNull())
        return false;
    setTextCursor(found);
    return true;
}

bool TRichEditControl::ReplaceNext(const QString& AText, const QString& AReplacement, QTextDocument::FindFlags AFlags)
{
    QTextCursor cursor = textCursor();
    const Qt::CaseSensitivity cs = AFlags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (cursor.hasSelection() && cursor.selectedText().compare(AText, cs) == 0) {
        cursor.insertText(AReplacement);
        setTextCursor(cursor);
    }
    return FindNext(AText, AFlags);
}

int TRichEditControl::ReplaceAll(const QString& AText, const QString& AReplacement, QTextDocument::FindFlags AFlags)
{
    if (AText.isEmpty())
        return 0;
    int count = 0;
    QTextCursor edit(document());
    edit.beginEditBlock();
    QTextCursor found = document()->find(AText, 0, AFlags);
    while (!found.isNull()) {
        found.insertText(AReplacement);
        ++count;
        found = document()->find(AText, found, AFlags);
    }
    edit.endEditBlock();
    return count;
}

// ---- TParagraphDialog ---------------------------------------------------------------------

namespace {

enum TLineRule { lrSingle, lrOneAndHalf, lrDouble, lrAtLeast, lrExactly, lrMultiple };

QDoubleSpinBox* PointBox(QWidget* AParent, const char* AName, double AMin, double AValue)
{
    auto* box = new QDoubleSpinBox(AParent);
    box->setObjectName(QString::fromLatin1(AName));
    box->setRange(AMin, 1584);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" pt"));
    box->setValue(AValue);
    return box;
}

}   // namespace

TParagraphDialog::TParagraphDialog(const QTextBlockFormat& AFormat, QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(tr("Paragraph"));
    auto* form = new QFormLayout(this);
    Alignment = new QComboBox(this);
    Alignment->setObjectName(QStringLiteral("Alignment"));
    Alignment->addItem(tr("Left"), int(Qt::AlignLeft));
    Alignment->addItem(tr("Centered"), int(Qt::AlignHCenter));
    Alignment->addItem(tr("Right"), int(Qt::AlignRight));
    Alignment->addItem(tr("Justified"), int(Qt::AlignJustify));
    const int align = int(AFormat.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    Alignment->setCurrentIndex(std::max(0, Alignment->findData(align)));
    form->addRow(tr("Alignment:"), Alignment);
    LeftIndent = PointBox(this, "LeftIndent", 0, AFormat.leftMargin() * PointsPerPixel);
    form->addRow(tr("Left indent:"), LeftIndent);
    RightIndent = PointBox(this, "RightIndent", 0, AFormat.rightMargin() * PointsPerPixel);
    form->addRow(tr("Right indent:"), RightIndent);
    FirstLine = PointBox(this, "FirstLine", -1584, AFormat.textIndent() * PointsPerPixel);
    FirstLine->setToolTip(tr("Negative for a hanging indent"));
    form->addRow(tr("First line:"), FirstLine);
    Before = PointBox(this, "Before", 0, AFormat.topMargin() * PointsPerPixel);
    form->addRow(tr("Spacing before:"), Before);
    After = PointBox(this, "After", 0, AFormat.bottomMargin() * PointsPerPixel);
    form->addRow(tr("Spacing after:"), After);
    LineRule = new QComboBox(this);
    LineRule->setObjectName(QStringLiteral("LineRule"));
    LineRule->addItems({tr("Single"), tr("1.5 lines"), tr("Double"), tr("At least"), tr("Exactly"), tr("Multiple")});
    LineValue = new QDoubleSpinBox(this);
    LineValue->setObjectName(QStringLiteral("LineValue"));
    LineValue->setRange(0, 1584);
    LineValue->setDecimals(1);
    const double height = AFormat.lineHeight();
    switch (AFormat.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        LineRule->setCurrentIndex(height == 150 ? lrOneAndHalf : height == 200 ? lrDouble : height == 100 ? lrSingle : lrMultiple);
        LineValue->setValue(height / 100);
        break;
    case QTextBlockFormat::MinimumHeight:
        LineRule->setCurrentIndex(lrAtLeast);
        LineValue->setValue(height * PointsPerPixel);
        break;
    case QTextBlockFormat::FixedHeight:
        LineRule->setCurrentIndex(lrExactly);
        LineValue->setValue(height * PointsPerPixel);
        break;
    default:
        LineRule->setCurrentIndex(lrSingle);
        LineValue->setValue(1);
        break;
    }
    auto* line = new QHBoxLayout;
    line->addWidget(LineRule);
    line->addWidget(LineValue);
    form->addRow(tr("Line spacing:"), line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QTextBlockFormat TParagraphDialog::Format(QTextBlockFormat AFormat) const
{
    AFormat.setAlignment(Qt::Alignment(Alignment->currentData().toInt()) | Qt::AlignAbsolute);
    AFormat.setLeftMargin(LeftIndent->value() / PointsPerPixel);
    AFormat.setRightMargin(RightIndent->value() / PointsPerPixel);
    AFormat.setTextIndent(FirstLine->value() / PointsPerPixel);
    AFormat.setTopMargin(Before->value() / PointsPerPixel);
    AFormat.setBottomMargin(After->value() / PointsPerPixel);
    switch (LineRule->currentIndex()) {
    case lrOneAndHalf: AFormat.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case lrDouble: AFormat.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    case lrAtLeast: AFormat.setLineHeight(LineValue->value() / PointsPerPixel, QTextBlockFormat::MinimumHeight); break;
    case lrExactly: AFormat.setLineHeight(LineValue->value() / PointsPerPixel, QTextBlockFormat::FixedHeight); break;
    case lrMultiple:
        AFormat.setLineHeight(std::max(0.1, LineValue->value()) * 100, QTextBlockFormat::ProportionalHeight);
        break;
    default: AFormat.setLineHeight(100, QTextBlockFormat::ProportionalHeight); break;
    }
    return AFormat;
}

// ---- TFindReplaceDialog -------------------------------------------------------------------

TFindReplaceDialog::TFindReplaceDialog(TRichEditControl* AEditor, bool AReplace, QWidget* AParent)
    : QDialog(AParent), FEditor(AEditor)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FindWhat = new QLineEdit(this);
    FindWhat->setObjectName(QStringLiteral("FindWhat"));
    form->addRow(tr("Find what:"), FindWhat);
    FReplaceRow = new QWidget(this);
    auto* replaceRow = new QHBoxLayout(FReplaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    ReplaceWith = new QLineEdit(FReplaceRow);
    ReplaceWith->setObjectName(QStringLiteral("ReplaceWith"));
    replaceRow->addWidget(ReplaceWith);
    form->addRow(tr("Replace with:"), FReplaceRow);
    layout->addLayout(form);
    MatchCase = new QCheckBox(tr("Match case"), this);
    MatchCase->setObjectName(QStringLiteral("MatchCase"));
    WholeWords = new QCheckBox(tr("Find whole words only"), this);
    WholeWords->setObjectName(QStringLiteral("WholeWords"));
    layout->addWidget(MatchCase);
    layout->addWidget(WholeWords);
    Result = new QLabel(this);
    Result->setObjectName(QStringLiteral("Result"));
    layout->addWidget(Result);
    auto* buttons = new QHBoxLayout;
    auto* findNext = new QPushButton(tr("&Find Next"), this);
    findNext->setObjectName(QStringLiteral("FindNext"));
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    FReplaceButtons = new QWidget(this);
    auto* replaceButtons = new QHBoxLayout(FReplaceButtons);
    replaceButtons->setContentsMargins(0, 0, 0, 0);
    auto* replace = new QPushButton(tr("&Replace"), FReplaceButtons);
    replace->setObjectName(QStringLiteral("Replace"));
    auto* replaceAll = new QPushButton(tr("Replace &All"), FReplaceButtons);
    replaceAll->setObjectName(QStringLiteral("ReplaceAll"));
    replaceButtons->addWidget(replace);
    replaceButtons->addWidget(replaceAll);
    buttons->addWidget(FReplaceButtons);
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(findNext, &QPushButton::clicked, this, &TFindReplaceDialog::FindNextClick);
    connect(replace, &QPushButton::clicked, this, &TFindReplaceDialog::ReplaceClick);
    connect(replaceAll, &QPushButton::clicked, this, &TFindReplaceDialog::ReplaceAllClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    ShowReplace(AReplace);
}

void TFindReplaceDialog::ShowReplace(bool AReplace)
{
    setWindowTitle(AReplace ? tr("Replace") : tr("Find"));
    FReplaceRow->setVisible(AReplace);
    if (auto* form = findChild<QFormLayout*>())
        if (QWidget* label = form->labelForField(FReplaceRow))
            label->setVisible(AReplace);
    FReplaceButtons->setVisible(AReplace);
}

QTextDocument::FindFlags TFindReplaceDialog::Flags() const
{
    QTextDocument::FindFlags flags;
    if (MatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (WholeWords->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

void TFindReplaceDialog::FindNextClick()
{
    Result->setText(FEditor->FindNext(FindWhat->text(), Flags()) ? QString() : tr("The search item was not found."));
}

void TFindReplaceDialog::ReplaceClick()
{
    Result->setText(FEditor->ReplaceNext(FindWhat->text(), ReplaceWith->text(), Flags()) ? QString()
                                                                                         : tr("The search item was not found."));
}

void TFindReplaceDialog::ReplaceAllClick()
{
    const int count = FEditor->ReplaceAll(FindWhat->text(), ReplaceWith->text(), Flags());
    Result->setText(tr("%n replacement(s) made.", nullptr, count));
}

// ---- TRichEditRibbon ----------------------------------------------------------------------

TRichEditRibbon::TRichEditRibbon(TRichEditControl* AEditor, QWidget* AParent) : QTabWidget(AParent), FEditor(AEditor)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Home"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    BuildClipboard(page);
    BuildFont(page);
    BuildParagraph(page);
    BuildEditing(page);
    layout->addStretch();
    addTab(page, tr("Home"));
    connect(FEditor, &QTextEdit::currentCharFormatChanged, this, [this] { SyncState(); });
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, [this] { SyncState(); });
    connect(FEditor, &QTextEdit::copyAvailable, this, [this] { SyncState(); });
    connect(FEditor, &QTextEdit::undoAvailable, this, [this] { SyncState(); });
    connect(FEditor, &QTextEdit::redoAvailable, this, [this] { SyncState(); });
    SyncState();
}

QAction* TRichEditRibbon::AddCommand(const char* AName, const QString& ACaption, const QString& AText,
                                     std::function<void()> ARun, bool ACheckable)
{
    auto* action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    action->setIconText(AText);
    action->setToolTip(ACaption);
    action->setCheckable(ACheckable);
    action->setProperty(RunsProperty, bool(ARun));
    if (ARun)
        connect(action, &QAction::triggered, this, [this, run = std::move(ARun)] {
            run();
            FEditor->setFocus();
            // Not every command moves the cursor or changes its format (lists, alignment).
            SyncState();
        });
    FCommands.insert(action->objectName(), action);
    return action;
}

QToolButton* TRichEditRibbon::Button(QAction* AAction, QWidget* AParent)
{
    auto* button = new QToolButton(AParent);
    button->setDefaultAction(AAction);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A command of its own beside its menu (the colours) splits the button.
    if (AAction->menu())
        button->setPopupMode(AAction->property(RunsProperty).toBool() ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    return button;
}

QWidget* TRichEditRibbon::AddGroup(QWidget* APage, const QString& ACaption)
{
    auto* group = new QFrame(APage);
    group->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(3, 2, 3, 1);
    layout->setSpacing(1);
    auto* rows = new QWidget(group);
    rows->setObjectName(QStringLiteral("Rows"));
    new QVBoxLayout(rows);
    rows->layout()->setContentsMargins(0, 0, 0, 0);
    rows->layout()->setSpacing(0);
    layout->addWidget(rows, 1);
    auto* caption = new QLabel(ACaption, group);
    caption->setAlignment(Qt::AlignHCenter);
    caption->setEnabled(false);
    layout->addWidget(caption);
    group->setObjectName(ACaption);
    static_cast<QHBoxLayout*>(APage->layout())->addWidget(group);
    FGroups.insert(ACaption, group);
    return rows;
}

QWidget* TRichEditRibbon::Group(const QString& ACaption) const
{
    return FGroups.value(ACaption);
}

namespace {

// A row of buttons and boxes in a ribbon group.
QHBoxLayout* Row(QWidget* ARows)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    static_cast<QVBoxLayout*>(ARows->layout())->addLayout(row);
    return row;
}

void Style(QAction* AAction, bool ABold, bool AItalic, bool AUnderline, bool AStrike)
{
    QFont font = AAction->font();
    font.setBold(ABold);
    font.setItalic(AItalic);
    font.setUnderline(AUnderline);
    font.setStrikeOut(AStrike);
    AAction->setFont(font);
}

}   // namespace

void TRichEditRibbon::BuildClipboard(QWidget* APage)
{
    QWidget* rows = AddGroup(APage, tr("Clipboard"));
    QHBoxLayout* row = Row(rows);
    row->addWidget(Button(AddCommand("Paste", tr("Paste"), tr("Paste"), [this] { FEditor->paste(); }), rows));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(Button(AddCommand("Cut", tr("Cut"), tr("Cut"), [this] { FEditor->cut(); }), rows));
    column->addWidget(Button(AddCommand("Copy", tr("Copy"), tr("Copy"), [this] { FEditor->copy(); }), rows));
    column->addWidget(Button(AddCommand("SelectAll", tr("Select All"), tr("Select all"), [this] { FEditor->selectAll(); }), rows));
    row->addLayout(column);
}

void TRichEditRibbon::BuildFont(QWidget* APage)
{
    QWidget* rows = AddGroup(APage, tr("Font"));
    QHBoxLayout* first = Row(rows);
    FFontName = new QFontComboBox(rows);
    FFontName->setObjectName(QStringLiteral("FontName"));
    FFontName->setToolTip(tr("Font"));
    FFontName->setMaximumWidth(150);
    connect(FFontName, &QFontComboBox::textActivated, this, [this](const QString& AFamily) {
        FEditor->SetFontName(AFamily);
        FEditor->setFocus();
    });
    first->addWidget(FFontName);
    FFontSize = new QComboBox(rows);
    FFontSize->setObjectName(QStringLiteral("FontSize"));
    FFontSize->setToolTip(tr("Font Size"));
    FFontSize->setEditable(true);
    for (int size : TRichEditControl::StandardSizes())
        FFontSize->addItem(QString::number(size));
    FFontSize->setValidator(new QDoubleValidator(1, 1638, 1, FFontSize));
    connect(FFontSize, &QComboBox::textActivated, this, [this](const QString& ASize) {
        FEditor->SetFontSize(ASize.toDouble());
        FEditor->setFocus();
    });
    first->addWidget(FFontSize);
    first->addWidget(Button(AddCommand("GrowFont", tr("Grow Font"), QStringLiteral("A\u2191"), [this] { FEditor->GrowFont(); }), rows));
    first->addWidget(Button(AddCommand("ShrinkFont", tr("Shrink Font"), QStringLiteral("A\u2193"), [this] { FEditor->ShrinkFont(); }), rows));
    QAction* changeCase = AddCommand("ChangeCase", tr("Change Case"), QStringLiteral("Aa"), {});
    auto* caseMenu = new QMenu(rows);
    caseMenu->addAction(AddCommand("UpperCase", tr("UPPERCASE"), tr("UPPERCASE"), [this] { FEditor->ChangeCase(TChangeCase::Upper); }));
    caseMenu->addAction(AddCommand("LowerCase", tr("lowercase"), tr("lowercase"), [this] { FEditor->ChangeCase(TChangeCase::Lower); }));
    caseMenu->addAction(AddCommand("ToggleCase", tr("tOGGLE cASE"), tr("tOGGLE cASE"), [this] { FEditor->ChangeCase(TChangeCase::Toggle); }));
    changeCase->setMenu(caseMenu);
    first->addWidget(Button(changeCase, rows));
    first->addStretch();

    QHBoxLayout* second = Row(rows);
    const auto add = [&](QAction* AAction) { second->addWidget(Button(AAction, rows)); };
    QAction* bold = AddCommand("Bold", tr("Bold"), QStringLiteral("B"), [this] { FEditor->ToggleBold(); }, true);
    bold->setShortcut(QKeySequence::Bold);
    Style(bold, true, false, false, false);
    add(bold);
    QAction* italic = AddCommand("Italic", tr("Italic"), QStringLiteral("I"), [this] { FEditor->ToggleItalic(); }, true);
    italic->setShortcut(QKeySequence::Italic);
    Style(italic, false, true, false, false);
    add(italic);
    QAction* underline = AddCommand("Underline", tr("Underline"), QStringLiteral("U"), [this] { FEditor->ToggleUnderline(); }, true);
    underline->setShortcut(QKeySequence::Underline);
    Style(underline, false, false, true, false);
    add(underline);
    add(AddCommand("DoubleUnderline", tr("Double Underline"), QStringLiteral("D\u0333"), [this] { FEditor->ToggleDoubleUnderline(); }, true));
    QAction* strike = AddCommand("Strikeout", tr("Strikethrough"), QStringLiteral("abc"), [this] { FEditor->ToggleStrikeOut(); }, true);
    Style(strike, false, false, false, true);
    add(strike);
    add(AddCommand("DoubleStrikeout", tr("Double Strikethrough"), QStringLiteral("a\u0336\u0336b\u0336\u0336c\u0336\u0336"),
                   [this] { FEditor->ToggleDoubleStrikeOut(); }, true));
    add(AddCommand("Subscript", tr("Subscript"), QStringLiteral("x\u2082"), [this] { FEditor->ToggleSubscript(); }, true));
    add(AddCommand("Superscript", tr("Superscript"), QStringLiteral("x\u00B2"), [this] { FEditor->ToggleSuperscript(); }, true));

    // The colour buttons apply the colour chosen last; their menus choose another.
    QAction* highlight = AddCommand("HighlightColor", tr("Text Highlight Color"), QStringLiteral("ab"),
                                    [this] { FEditor->SetHighlightColor(FHighlight); });
    auto* highlightMenu = new QMenu(rows);
    const std::pair<const char*, QColor> highlights[] = {
        {"Yellow", Qt::yellow},   {"Bright Green", Qt::green}, {"Turquoise", Qt::cyan},    {"Pink", Qt::magenta},
        {"Blue", Qt::blue},       {"Red", Qt::red},            {"Dark Blue", Qt::darkBlue}, {"Teal", Qt::darkCyan},
        {"Green", Qt::darkGreen}, {"Violet", Qt::darkMagenta}, {"Dark Red", Qt::darkRed},  {"Dark Yellow", Qt::darkYellow},
        {"Gray-50%", Qt::gray},   {"Gray-25%", Qt::lightGray}, {"Black", Qt::black}};
    for (const auto& [name, color] : highlights) {
        QPixmap swatch(12, 12);
        swatch.fill(color);
        highlightMenu->addAction(QIcon(swatch), tr(name), this, [this, color] {
            FHighlight = color;
            FEditor->SetHighlightColor(color);
        });
    }
    highlightMenu->addSeparator();
    highlightMenu->addAction(tr("No Color"), this, [this] { FEditor->SetHighlightColor(QColor()); });
    highlight->setMenu(highlightMenu);
    add(highlight);
    QAction* fontColor = AddCommand("FontColor", tr("Font Color"), QStringLiteral("A"), [this] { FEditor->SetFontColor(FFontColor); });
    auto* colorMenu = new QMenu(rows);
    colorMenu->addAction(tr("Automatic"), this, [this] { FEditor->SetFontColor(QColor()); });
    for (const QColor& color : {QColor(Qt::black), QColor(Qt::darkRed), QColor(Qt::red), QColor(255, 192, 0), QColor(Qt::yellow),
                                QColor(146, 208, 80), QColor(Qt::darkGreen), QColor(0, 176, 240), QColor(Qt::blue),
                                QColor(Qt::darkBlue), QColor(112, 48, 160), QColor(Qt::gray)}) {
        QPixmap swatch(12, 12);
        swatch.fill(color);
        colorMenu->addAction(QIcon(swatch), color.name(), this, [this, color] {
            FFontColor = color;
            FEditor->SetFontColor(color);
        });
    }
    colorMenu->addAction(tr("More Colors..."), this, [this] {
        const QColor color = QColorDialog::getColor(FFontColor, this);
        if (color.isValid()) {
            FFontColor = color;
            FEditor->SetFontColor(color);
        }
    });
    fontColor->setMenu(colorMenu);
    add(fontColor);
    second->addStretch();
}

void TRichEditRibbon::BuildParagraph(QWidget* APage)
{
    QWidget* rows = AddGroup(APage, tr("Paragraph"));
    QHBoxLayout* first = Row(rows);
    const auto addFirst = [&](QAction* AAction) { first->addWidget(Button(AAction, rows)); };
    addFirst(AddCommand("Bullets", tr("Bullets"), QStringLiteral("\u2022\u2261"), [this] { FEditor->ToggleBullets(); }, true));
    addFirst(AddCommand("Numbering", tr("Numbering"), QStringLiteral("1\u2261"), [this] { FEditor->ToggleNumbering(); }, true));
    addFirst(AddCommand("MultiLevelList", tr("Multilevel List"), QStringLiteral("1a\u2261"), [this] { FEditor->ToggleMultiLevelList(); }, true));
    addFirst(AddCommand("DecreaseIndent", tr("Decrease Indent"), QStringLiteral("\u21E4"), [this] { FEditor->DecreaseIndent(); }));
    addFirst(AddCommand("IncreaseIndent", tr("Increase Indent"), QStringLiteral("\u21E5"), [this] { FEditor->IncreaseIndent(); }));
    QAction* marks = AddCommand("ShowFormattingMarks", tr("Show/Hide \u00B6"), QStringLiteral("\u00B6"), {}, true);
    connect(marks, &QAction::toggled, this, [this](bool AOn) { FEditor->SetFormattingMarks(AOn); });
    addFirst(marks);
    first->addStretch();

    QHBoxLayout* second = Row(rows);
    auto* alignments = new QActionGroup(this);
    const std::tuple<const char*, QString, const char*, Qt::Alignment> aligns[] = {
        {"AlignLeft", tr("Align Text Left"), "\u2261\u2190", Qt::AlignLeft},
        {"AlignCenter", tr("Center"), "\u2261\u2194", Qt::AlignHCenter},
        {"AlignRight", tr("Align Text Right"), "\u2261\u2192", Qt::AlignRight},
        {"AlignJustify", tr("Justify"), "\u2261", Qt::AlignJustify}};
    for (const auto& [name, caption, text, alignment] : aligns) {
        QAction* action = AddCommand(name, caption, QString::fromUtf8(text), [this, a = alignment] { FEditor->SetAlignment(a); }, true);
        alignments->addAction(action);
        second->addWidget(Button(action, rows));
    }
    QAction* spacing = AddCommand("LineSpacing", tr("Line Spacing"), QStringLiteral("\u2195"), {});
    auto* spacingMenu = new QMenu(rows);
    spacingMenu->addAction(AddCommand("LineSpacing1", QStringLiteral("1.0"), QStringLiteral("1.0"), [this] { FEditor->SetLineSpacing(100); }));
    spacingMenu->addAction(AddCommand("LineSpacing15", QStringLiteral("1.5"), QStringLiteral("1.5"), [this] { FEditor->SetLineSpacing(150); }));
    spacingMenu->addAction(AddCommand("LineSpacing2", QStringLiteral("2.0"), QStringLiteral("2.0"), [this] { FEditor->SetLineSpacing(200); }));
    spacing->setMenu(spacingMenu);
    second->addWidget(Button(spacing, rows));
    second->addWidget(Button(AddCommand("ParagraphDialog", tr("Paragraph..."), tr("Paragraph..."), [this] { ShowParagraphDialog(); }), rows));
    second->addStretch();
}

void TRichEditRibbon::BuildEditing(QWidget* APage)
{
    QWidget* rows = AddGroup(APage, tr("Editing"));
    QHBoxLayout* first = Row(rows);
    QAction* find = AddCommand("Find", tr("Find"), tr("Find"), [this] { ShowFind(false); });
    find->setShortcut(QKeySequence::Find);
    first->addWidget(Button(find, rows));
    QAction* replace = AddCommand("Replace", tr("Replace"), tr("Replace"), [this] { ShowFind(true); });
    replace->setShortcut(QKeySequence::Replace);
    first->addWidget(Button(replace, rows));
    QHBoxLayout* second = Row(rows);
    second->addWidget(Button(AddCommand("Undo", tr("Undo"), tr("Undo"), [this] { FEditor->undo(); }), rows));
    second->addWidget(Button(AddCommand("Redo", tr("Redo"), tr("Redo"), [this] { FEditor->redo(); }), rows));
}

void TRichEditRibbon::ShowFind(bool AReplace)
{
    if (!FFind) {
        FFind = new TFindReplaceDialog(FEditor, AReplace, this);
        FFind->setObjectName(QStringLiteral("FindReplaceDialog"));
    }
    FFind->ShowReplace(AReplace);
    if (FEditor->textCursor().hasSelection())
        FFind->FindWhat->setText(FEditor->textCursor().selectedText());
    FFind->show();
    FFind->raise();
    FFind->activateWindow();
}

void TRichEditRibbon::ShowParagraphDialog()
{
    // Modal but not blocking, so that it can be driven like the rest of the window.
    delete FParagraph;
    FParagraph = new TParagraphDialog(FEditor->textCursor().blockFormat(), this);
    FParagraph->setObjectName(QStringLiteral("ParagraphDialog"));
    FParagraph->setWindowModality(Qt::WindowModal);
    connect(FParagraph, &QDialog::accepted, this, [this] {
        QTextCursor cursor = FEditor->textCursor();
        cursor.beginEditBlock();
        for (const QTextBlock& block : SelectedBlocks(cursor))
            QTextCursor(block).setBlockFormat(FParagraph->Format(block.blockFormat()));
        cursor.endEditBlock();
    });
    FParagraph->show();
}

void TRichEditRibbon::SyncState()
{
    const QTextCharFormat f = FEditor->currentCharFormat();
    const auto check = [this](const char* AName, bool AOn) {
        const QSignalBlocker block(FCommands.value(QString::fromLatin1(AName)));
        FCommands.value(QString::fromLatin1(AName))->setChecked(AOn);
    };
    const bool doubleUnderline = f.boolProperty(RtfDoubleUnderlineProperty);
    const bool doubleStrike = f.boolProperty(RtfDoubleStrikeOutProperty);
    check("Bold", f.fontWeight() >= QFont::Bold);
    check("Italic", f.fontItalic());
    check("Underline", f.underlineStyle() != QTextCharFormat::NoUnderline && !doubleUnderline);
    check("DoubleUnderline", doubleUnderline);
    check("Strikeout", f.fontStrikeOut() && !doubleStrike);
    check("DoubleStrikeout", doubleStrike);
    check("Subscript", f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    check("Superscript", f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    {
        const QSignalBlocker blockName(FFontName);
        const QSignalBlocker blockSize(FFontSize);
        const QString family = f.fontFamilies().toStringList().value(0);
        FFontName->setCurrentFont(QFont(family.isEmpty() ? FEditor->document()->defaultFont().family() : family));
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : FEditor->document()->defaultFont().pointSizeF();
        FFontSize->setEditText(QString::number(size));
    }
    const QTextCursor cursor = FEditor->textCursor();
    const Qt::Alignment align = FEditor->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    check("AlignLeft", align == Qt::AlignLeft || align == Qt::AlignLeading);
    check("AlignCenter", align == Qt::AlignHCenter);
    check("AlignRight", align == Qt::AlignRight || align == Qt::AlignTrailing);
    check("AlignJustify", align == Qt::AlignJustify);
    const QTextList* list = cursor.currentList();
    const QTextListFormat::Style base = list ? BaseStyle(list->format()) : QTextListFormat::ListStyleUndefined;
    const bool multiLevel = list && list->format().boolProperty(ListMultiLevelProperty);
    check("Bullets", base == QTextListFormat::ListDisc);
    check("Numbering", base == QTextListFormat::ListDecimal && !multiLevel);
    check("MultiLevelList", base == QTextListFormat::ListDecimal && multiLevel);
    check("ShowFormattingMarks", FEditor->FormattingMarks());
    FCommands.value(QStringLiteral("Cut"))->setEnabled(cursor.hasSelection() && !FEditor->isReadOnly());
    FCommands.value(QStringLiteral("Copy"))->setEnabled(cursor.hasSelection());
    FCommands.value(QStringLiteral("Paste"))->setEnabled(FEditor->canPaste());
    FCommands.value(QStringLiteral("Undo"))->setEnabled(FEditor->document()->isUndoAvailable());
    FCommands.value(QStringLiteral("Redo"))->setEnabled(FEditor->document()->isRedoAvailable());
}
