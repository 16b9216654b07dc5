#pragma once
// TCheckedComboBox: a control that looks like a combo box and offers many choices in
// little room: a read-only edit shows the checked entries as one comma-separated text, in
// the order in which they were checked (or EmptyValue when none is), and the button beside
// it drops down a check list of every entry, with a context menu to check or uncheck all.
// Each entry keeps a number (a hotel, status or code) and a short description; report
// windows store the checked numbers in their window settings (TcxCheckComboBoxCL).
#include "Platform/gui/Graphics.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <functional>

class QLineEdit;
class QMenu;
class QToolButton;
class TCheckListBox;

enum class TCHBQuoteStyle { qsNone, qsSingle, qsDouble };

class TCheckedComboBox : public QFrame {
    Q_OBJECT
public:
    static constexpr int MinDropDownLines = 6;
    static constexpr int MaxDropDownLines = 10;
    // The result text holds at most this many characters.
    static constexpr int MaxResultLength = 65534;

    explicit TCheckedComboBox(QWidget* AParent = nullptr);
    ~TCheckedComboBox() override;
    // A layout gives the control a combo box's height: the edit's and the frame's.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // --- entries
    // The entries live in the check list: texts, numbers and short descriptions.
    QStringList Items() const;
    // Replaces the entries (all unchecked, numbers 0); the result text is emptied.
    void SetItems(const QStringList& AItems);
    // Adds an unchecked entry at the end (in its sorted place when Sorted); the entries
    // already there keep their checks and the result text stays. Its index.
    int AddItem(const QString& AText, int AObject = 0, const QString& AShortText = QString());
    int Count() const;
    int Objects(int AIndex) const;
    QString ShortText(int AIndex) const;
    // Empties the result text, the entries and the check list.
    void Clear();
    TCheckListBox* CheckListBox() const { return FListBox; }

    // --- checking
    bool IsChecked(int AIndex) const;
    // False for an index outside the entries.
    bool GetChecked(int AIndex) const;
    // Checking adds the entry's text to the result text, unchecking removes it; only when
    // the result text changed is the entry's state set and OnChange raised.
    void SetChecked(int AIndex, bool AChecked);
    // The entry's check box as the program sets it (also grayed), leaving the result text
    // to UpdateHeaderText.
    void SetState(int AIndex, Qt::CheckState AState);
    Qt::CheckState State(int AIndex) const;
    int CheckedCount() const;
    void SetCheckedAll();
    void SetUnCheckedAll();
    // Rebuilds the result text from the check list (list order), refreshes the edit and
    // raises OnChange; for callers that changed the check list directly.
    void UpdateHeaderText();

    // --- the result
    // The result text, quoted as QuoteStyle says ('1','2'); empty stays empty.
    QString Text() const;
    // The result text as kept: the checked texts in the order they were checked.
    QString ResultText() const { return FStrResult; }
    // What the edit shows.
    QString DisplayText() const;

    // --- properties
    QString EmptyValue() const { return FEmptyValue; }
    void SetEmptyValue(const QString& Value);
    TCHBQuoteStyle QuoteStyle() const { return FQuoteStyle; }
    void SetQuoteStyle(TCHBQuoteStyle Value) { FQuoteStyle = Value; }
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    // Only a value from 6 to 10 is taken.
    int DropDownLines() const { return FDropDownLines; }
    void SetDropDownLines(int Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    bool SortDisplay() const { return FSortDisplay; }
    void SetSortDisplay(bool Value);
    TColor NotFocusColor() const { return FNotFocusColor; }
    void SetNotFocusColor(TColor Value);
    bool DropLeft() const { return FDropLeft; }
    void SetDropLeft(bool Value) { FDropLeft = Value; }
    int DropWidthOverride() const { return FDropWidthOverride; }
    void SetDropWidthOverride(int Value) { FDropWidthOverride = Value; }
    bool DontAllowUncheck() const { return FDontAllowUncheck; }
    void SetDontAllowUncheck(bool Value) { FDontAllowUncheck = Value; }
    QString CapSelectAll() const { return FCapSelAll; }
    void SetCapSelectAll(const QString& Value) { FCapSelAll = Value; FCaptionsSet = true; }
    QString CapDeSelectAll() const { return FCapDeselAll; }
    void SetCapDeSelectAll(const QString& Value) { FCapDeselAll = Value; FCaptionsSet = true; }
    QString Version() const { return QStringLiteral("1.9"); }

    // --- the drop-down
    // What the button does: opens the check list below the control (above when it would
    // come within 20 pixels of the screen's bottom).
    void DropDown();
    void CloseUp();
    bool DroppedDown() const;
    QWidget* DropDownWindow() const { return FPrivForm; }

    std::function<void(TCheckedComboBox& Sender)> OnChange;
    std::function<void(QWidget* Sender)> OnCloseUp;
    std::function<void(TCheckedComboBox& Sender)> OnEnter;
    std::function<void(TCheckedComboBox& Sender)> OnExit;
    std::function<void(TCheckedComboBox& Sender)> OnClick;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TEntry {
        QString Text;
        int Object;
        QString ShortText;
    };
    QList<TEntry> Entries() const;
    // The entries replaced (all unchecked, sorted when Sorted); the result text emptied.
    void ItemsChanged(QList<TEntry> AEntries);
    bool AddResult(const QString& AText);
    bool RemoveResult(const QString& AText);
    void RefreshEdit();
    void Changed();
    void CheckClicked(int AIndex);
    void Arrange();
    void RetranslateUi();
    void ButtonClicked();

    QLineEdit* FEdit;
    QToolButton* FButton;
    QPointer<QWidget> FPrivForm;
    TCheckListBox* FListBox;
    QMenu* FPopup;
    QString FCapSelAll;
    QString FCapDeselAll;
    QString FEmptyValue;
    QString FStrResult;
    TColor FNotFocusColor;
    TCHBQuoteStyle FQuoteStyle = TCHBQuoteStyle::qsNone;
    int FColumns = 0;
    int FDropDownLines = MinDropDownLines;
    bool FSorted = false;
    bool FSortDisplay = false;
    bool FDropLeft = false;
    int FDropWidthOverride = 0;
    bool FDontAllowUncheck = false;
    // Texts the owner gave; the others follow a change of language.
    bool FEmptyValueSet = false;
    bool FCaptionsSet = false;
    // 1 when the click that closed the drop-down was on the button.
    int FButtonTag = 0;
};
