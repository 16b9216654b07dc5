#pragma once
// TCheckListBoxCL: class methods that read and set the check states of a check-list box:
// counts, checked texts, checked objects (the numbers kept with the entries), and texts
// built from one-character keys, the entry at index i having the key at position i+1 of
// the key text.
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <memory>

class TCheckListBox;
class TStringList;
class TStrings;

class TCheckListBoxCL : public TBaseCL {
public:
    static int GetCheckedCount(const TCheckListBox* ACheckListBox, bool AChecked);
    // True when nothing or everything is checked (nothing checked counts as "all").
    static bool GetAllChecked(const TCheckListBox* ACheckListBox);
    static bool GetAnyChecked(const TCheckListBox* ACheckListBox);
    // True for no list box and when every entry is checked (also an empty list).
    static bool IsAllItemsChecked(const TCheckListBox* ACheckListBox);
    static bool HasCheckedItems(const TCheckListBox* ACheckListBox, bool AChecked);
    // The texts of the entries in the state (only enabled entries when asked), joined by ", ".
    static QString GetCheckedString(const TCheckListBox* ACheckListBox, bool AChecked, bool AReturnOnlyEnabledItems);
    // The objects of those entries joined by ",".
    static QString GetCheckedObjects(const TCheckListBox* ACheckListBox, bool AChecked);
    // Their texts, with the objects kept as each entry's number (the caller owns the list).
    static std::unique_ptr<TStringList> GetCheckedItems(const TCheckListBox* ACheckListBox, bool AChecked);
    static void SetAllChecked(TCheckListBox* ACheckListBox, bool AChecked);
    // Every entry the opposite state, then the entries whose objects the list names get
    // AChecked; a value is a decimal number (0 when it is none) or, with ACharKey, the code
    // of its first character.
    static void SetCheckedObjects(TCheckListBox* ACheckListBox, const QString& ACheckedObjectStr, bool AChecked,
                                  bool ACharKey);
    // The checked texts, each cut to Textlen characters (-1: whole), joined by ", ".
    static QString MakeShortText(const TCheckListBox* Sender, int Textlen);
    // The key characters of the entries in the state: one line per key into AItems, or
    // one text into AValue; with AddQuote each quoted ('A','B'). True when any was found.
    static bool GetCheckedItemsCharKey(const TCheckListBox* AList, const QString& ACharKeys, TStrings& AItems,
                                       bool AChecked);
    static bool GetCheckedItemsCharKey(const TCheckListBox* AList, const QString& ACharKeys, QString& AValue,
                                       bool AChecked);
    static bool GetCheckedItemsCharKeyWithQuote(const TCheckListBox* AList, const QString& ACharKeys, TStrings& AItems,
                                                bool AddQuote, bool AChecked);
    static bool GetCheckedItemsCharKeyWithQuote(const TCheckListBox* AList, const QString& ACharKeys, QString& AValue,
                                                bool AddQuote, bool AChecked);
    // The one checked entry's text, "All" when every entry is checked, else "Several";
    // empty for no list box.
    static QString GetStatusCriteria(const TCheckListBox* AList);
    static QString GetStatusCriteriaCharKey(const TCheckListBox* AList, const QString& Keys);
};
