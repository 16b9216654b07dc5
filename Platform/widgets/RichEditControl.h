#pragma once
// The rich-text editor of the data windows and its ribbon, the stand-in for the design's
// third-party rich edit control:
// - TRichEditControl, a QTextEdit whose text is kept as RTF, with the editing commands the
//   ribbon offers: character formats (grow, shrink, change case, double underline and
//   double strikethrough besides the plain ones), colours, lists with levels, indents,
//   alignment, line spacing, formatting marks, find and replace;
// - TRichEditRibbon, the "Home" tab with the command groups "Clipboard", "Font",
//   "Paragraph" and "Editing", each command an action named after it, its state following
//   the text at the cursor;
// - the paragraph dialog and the find and replace dialog.
#include <QColor>
#include <QDialog>
#include <QHash>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextListFormat>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

enum class TChangeCase { Upper, Lower, Toggle };

class TRichEditControl : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichEditControl(QWidget* AParent = nullptr);

    // The text as RTF; a text that is not RTF is taken as plain text.
    QByteArray Rtf() const;
    void SetRtf(const QString& ARtf);

    // Character commands on the selection (or the word at the cursor, as the editor does).
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleDoubleUnderline();
    void ToggleStrikeOut();
    void ToggleDoubleStrikeOut();
    void ToggleSubscript();
    void ToggleSuperscript();
    void SetFontName(const QString& AFamily);
    void SetFontSize(double APoints);
    // The next larger (smaller) of the standard sizes.
    void GrowFont();
    void ShrinkFont();
    void ChangeCase(TChangeCase ACase);
    // An invalid colour removes the highlight; for the text colour it is the automatic one.
    void SetHighlightColor(const QColor& AColor);
    void SetFontColor(const QColor& AColor);

    // Paragraph commands on the paragraphs of the selection.
    void ToggleBullets();
    void ToggleNumbering();
    // Numbers whose levels count 1, a, i as the indent grows.
    void ToggleMultiLevelList();
    void IncreaseIndent();
    void DecreaseIndent();
    void SetAlignment(Qt::Alignment AAlignment);
    // In percent of a single line.
    void SetLineSpacing(int APercent);
    bool FormattingMarks() const;
    void SetFormattingMarks(bool AShow);

    // The next match after the cursor (from the start once the end is passed); false when
    // there is none.
    bool FindNext(const QString& AText, QTextDocument::FindFlags AFlags);
    // Replaces the selection when it is a match, then finds the next.
    bool ReplaceNext(const QString& AText, const QString& AReplacement, QTextDocument::FindFlags AFlags);
    // The number of replacements, one undo step.
    int ReplaceAll(const QString& AText, const QString& AReplacement, QTextDocument::FindFlags AFlags);

    // The font sizes of the size box and of growing and shrinking.
    static const QList<int>& StandardSizes();
    // The indent step of paragraphs outside lists, in pixels.
    static constexpr int IndentStep = 48;

private:
    void MergeFormat(const QTextCharFormat& AFormat);
    QTextCharFormat CurrentFormat() const { return currentCharFormat(); }
    void ToggleList(QTextListFormat::Style AStyle, bool AMultiLevel);
    void MoveListLevel(int ADelta);
};

// The paragraph dialog: alignment, indents, spacing and line spacing of the paragraphs of
// the selection.
class TParagraphDialog : public QDialog {
    Q_OBJECT
public:
    explicit TParagraphDialog(const QTextBlockFormat& AFormat, QWidget* AParent = nullptr);
    // The dialog's values over AFormat (points in the dialog, pixels in the format).
    QTextBlockFormat Format(QTextBlockFormat AFormat) const;

    QComboBox* Alignment;
    QDoubleSpinBox *LeftIndent, *RightIndent, *FirstLine, *Before, *After, *LineValue;
    QComboBox* LineRule;
};

// Find (and replace) in a rich edit control; not modal.
class TFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    TFindReplaceDialog(TRichEditControl* AEditor, bool AReplace, QWidget* AParent = nullptr);
    void ShowReplace(bool AReplace);
    void FindNextClick();
    void ReplaceClick();
    void ReplaceAllClick();

    QLineEdit *FindWhat, *ReplaceWith;
    QCheckBox *MatchCase, *WholeWords;
    QLabel* Result;

private:
    QTextDocument::FindFlags Flags() const;
    TRichEditControl* FEditor;
    QWidget* FReplaceRow;
    QWidget* FReplaceButtons;
};

class TRichEditRibbon : public QTabWidget {
    Q_OBJECT
public:
    TRichEditRibbon(TRichEditControl* AEditor, QWidget* AParent = nullptr);

    // A command by its name ("Bold", "Paste", "LineSpacing15", ...); nullptr for none.
    QAction* Command(const QString& AName) const { return FCommands.value(AName); }
    QStringList CommandNames() const { return FCommands.keys(); }
    // A group of the Home tab by its caption.
    QWidget* Group(const QString& ACaption) const;
    QFontComboBox* FontName() const { return FFontName; }
    QComboBox* FontSize() const { return FFontSize; }
    TFindReplaceDialog* FindDialog() const { return FFind; }
    TParagraphDialog* ParagraphDialog() const { return FParagraph; }

private:
    QAction* AddCommand(const char* AName, const QString& ACaption, const QString& AText, std::function<void()> ARun,
                        bool ACheckable = false);
    QToolButton* Button(QAction* AAction, QWidget* AParent);
    QWidget* AddGroup(QWidget* APage, const QString& ACaption);
    void BuildClipboard(QWidget* APage);
    void BuildFont(QWidget* APage);
    void BuildParagraph(QWidget* APage);
    void BuildEditing(QWidget* APage);
    // The commands' states from the text at the cursor.
    void SyncState();
    void ShowFind(bool AReplace);
    void ShowParagraphDialog();

    TRichEditControl* FEditor;
    QHash<QString, QAction*> FCommands;
    QHash<QString, QWidget*> FGroups;
    QFontComboBox* FFontName = nullptr;
    QComboBox* FFontSize = nullptr;
    QColor FHighlight = Qt::yellow;
    QColor FFontColor = Qt::red;
    TFindReplaceDialog* FFind = nullptr;
    TParagraphDialog* FParagraph = nullptr;
};
