#pragma once
// TCheckListBox: a list of entries with a check box each; every entry keeps an object
// (a number: a hotel, status or code) and may be disabled. Criteria windows offer
// statuses, types and hotels in it and read the choice back as numbers.
#include <QListWidget>
#include <functional>

class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* AParent = nullptr);

    int Count() const { return count(); }
    // Appends an unchecked, enabled entry; its index.
    int AddItem(const QString& AText, int AObject = 0);
    void Clear() { clear(); }
    QString Items(int AIndex) const;
    int Objects(int AIndex) const;
    void SetObjects(int AIndex, int AObject);
    // The first entry whose object is AObject; -1 when none.
    int IndexOfObject(int AObject) const;

    bool Checked(int AIndex) const;
    void SetChecked(int AIndex, bool AChecked);
    Qt::CheckState State(int AIndex) const;
    void SetState(int AIndex, Qt::CheckState AState);
    bool ItemEnabled(int AIndex) const;
    void SetItemEnabled(int AIndex, bool AEnabled);

    // Entries are laid out in that many columns; 0 or 1 is one column.
    int Columns() const { return FColumns; }
    void SetColumns(int AColumns);
    // The height of one entry in pixels.
    int ItemHeight() const;

    // Called when the user changes an entry's check box (not when the program does).
    std::function<void(TCheckListBox& Sender, int AIndex)> OnClickCheck;

signals:
    // An entry's check state changed, by the user or by the program; raised before
    // OnClickCheck, so that what mirrors the ticks is current when a handler reads it.
    void CheckStateChanged(int AIndex);

private:
    int FColumns = 0;
    bool FSettingState = false;
};
