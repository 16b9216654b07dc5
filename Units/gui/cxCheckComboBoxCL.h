#pragma once
// TcxCheckComboBoxCL: class methods with which criteria windows fill check combo boxes
// from datasets, read the checked entries back as their numbers (tags) or texts, and set
// them again from the comma-separated numbers kept in their window settings.
#include "Units/foundation/BaseCL.h"
#include "Units/schema/DataClasses.h"

#include <QString>
#include <memory>

class QComboBox;
class QListWidget;
class TCheckedComboBox;
class TDataSet;
class TStringList;

enum class TcxCheckBoxState { cbsUnchecked, cbsChecked, cbsGrayed };

class TcxCheckComboBoxCL : public TBaseCL {
public:
    // A nil box reads as empty.
    static QString GetCheckedItemObjectString(const TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState,
                                              const QString& ADelimiter);
    static QString GetCheckedItems(const TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState,
                                   const QString& ADelimiter);
    static QString GetCheckedIdx(const TCheckedComboBox* ASource, TcxCheckBoxState ACheckedState);
    static std::unique_ptr<TStringList> GetCheckedItemObjectList(const TCheckedComboBox* ACheckComboBox,
                                                                 TcxCheckBoxState ACheckedState);
    static int GetCheckedCount(const TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState);
    // True when nothing or everything is checked.
    static bool GetAllChecked(const TCheckedComboBox* ACheckComboBox);
    static int IndexOfObject(const TCheckedComboBox* ACheckComboBox, int AObject);

    static void AddItem(TCheckedComboBox* ACheckComboBox, const QString& AText, const QString& AAbbr, int ATag,
                        TcxCheckBoxState ACheckedState);
    // The special entries of ATypes, then one entry per row from AResultField (with
    // ASortFieldName's text in front and AResultField2's after), tagged with AKeyField
    // unless ACharKey; nothing when the dataset is closed.
    static void AddItems(TCheckedComboBox* ACheckComboBox, TDataSet* ADataSet, const QString& AKeyField,
                         const QString& AResultField, bool FromFirst, bool ClearStrings, bool ACharKey,
                         const QString& ASortFieldName, const QString& AResultField2, TcxCheckBoxState ACheckedState,
                         TExtQueryAsStringsTypes ATypes);
    // Every entry to ACheckedState, then entry AIndexToCheck checked when it exists.
    static void SetAllCheckedStatus(TCheckedComboBox* ACheckComboBox, TcxCheckBoxState ACheckedState,
                                    int AIndexToCheck);
    // The entries tagged with the numbers of the list get ACheckedState, every other one
    // the opposite; an element that is no number raises EConvertError.
    static void SetCheckedObjects(TCheckedComboBox* ACheckComboBox, const QString& ACheckedObjectStr,
                                  TcxCheckBoxState ACheckedState);
    // The checked entries, with their tags, into a combo box or a list box; the list box
    // is laid out in columns of AItemsPerColums entries and sized to them.
    static void FillComboBoxBasedOnCheckedItems(const TCheckedComboBox* ASource, QComboBox* ADest);
    static void FillListBoxBasedOnCheckedItems(const TCheckedComboBox* ASource, QListWidget* ADest,
                                               int AItemsPerColums);
};
