#pragma once
// The values of a working dataset's row as the recreation reads them (ArrangementGeneration.cpp,
// ArrangementLineProcessing.cpp): a column the row lacks, or a null, reads as 0 or empty, as
// the selects of lines, links and deleted lines do not all carry the same columns.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/Currency.h"

#include <QString>

namespace ArrangementDatasetValues {

// A field found once for many rows; null where the dataset has no such column.
inline int Integer(const TField* AField)
{
    return AField && !AField->IsNull() ? AField->AsInteger() : 0;
}

// As stored, untrimmed: notes and departure times keep what the user typed.
inline QString RawText(const TField* AField)
{
    return AField && !AField->IsNull() ? AField->AsString() : QString();
}

// Trimmed, as the fixed-width texts of the database come padded.
inline QString Text(const TField* AField)
{
    return RawText(AField).trimmed();
}

inline Currency Money(const TField* AField)
{
    return AField && !AField->IsNull() ? AField->AsCurrency() : Currency();
}

inline int Integer(TDataSet& ADataset, const char* AName)
{
    return Integer(ADataset.FindField(QLatin1String(AName)));
}

inline QString Text(TDataSet& ADataset, const char* AName)
{
    return Text(ADataset.FindField(QLatin1String(AName)));
}

inline QString RawText(TDataSet& ADataset, const char* AName)
{
    return RawText(ADataset.FindField(QLatin1String(AName)));
}

inline Currency Money(TDataSet& ADataset, const char* AName)
{
    return Money(ADataset.FindField(QLatin1String(AName)));
}

// The rows of ASource held in memory for the rest of the run.
inline void CopyInto(TDataSet& ASource, TClientDataSet& ATarget)
{
    ATarget.CopyFrom(ASource);
    if (!ATarget.Active())
        ATarget.Open();
}

}   // namespace ArrangementDatasetValues
