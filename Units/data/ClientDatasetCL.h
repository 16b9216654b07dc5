#pragma once
// Small in-memory client datasets (a look-up list from texts, a pivot table) and field
// value helpers for the data classes and report criteria.
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <QStringList>
#include <memory>

class TClientDataSet;
class TDataSet;

enum class TToggleType { ttTrue, ttFalse, ttToggle };

class TTClientDataset : public TBaseCL {
public:
    // One row per text: AKeyField the text's index from 0, ATextField the text. The text
    // field is as wide as the longest text. The caller owns the dataset.
    static std::unique_ptr<TClientDataSet> CreateLookUpDataset(const QStringList& AStringArray, const QString& AKeyField,
                                                               const QString& ATextField);
    // One row per distinct vertical value and one integer column per distinct horizontal
    // value (in order of first appearance) holding the value column; missing cells are 0.
    // nullptr when aDataset is closed.
    static std::unique_ptr<TClientDataSet> CreatePivotDataset(const QString& VerticalFieldName,
                                                              const QString& HorizontalFieldName,
                                                              const QString& ValueFieldName, TDataSet& aDataset);
    // Sets, clears or negates a Boolean field of the current row and posts.
    static void ToggleBooleanValue(TDataSet& aDataset, const QString& aFieldName, TToggleType AToggleType);
    // Copies the values of the fields both datasets have into Destination's current row,
    // which must be in edit or insert state; nothing is posted.
    static void CopyRecord(const TDataSet& Source, TDataSet& Destination);
};
