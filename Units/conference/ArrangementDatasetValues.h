#pragma once
// The values of a working dataset's row as the recreation reads them (ArrangementGeneration.cpp,
// ArrangementLineProcessing.cpp): a column the row lacks, or a null, reads as 0 or empty, as
// the selects of lines, links and deleted lines do not all carry the same columns.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/Currency.h"

#include <QString>

namespace ArrangementDatasetValues {

inline int Integer(TDataSet& ADataset, const char* AName)
{
    TField* field = ADataset.FindField(QLatin1String(AName));
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

// Trimmed, as the fixed-width texts of the database come padded.
inline QString Text(TDataSet& ADataset, const char* AName)
{
    TField* field = ADataset.FindField(QLatin1String(AName));
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

// As stored, untrimmed: notes and departure times keep what the user typed.
inline QString RawText(TDataSet& ADataset, const char* AName)
{
    TField* field = ADataset.FindField(QLatin1String(AName));
    return field && !field->IsNull() ? field->AsString() : QString();
}

inline Currency Money(TDataSet& ADataset, const char* AName)
{
    TField* field = ADataset.FindField(QLatin1String(AName));
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

// The rows of ASource held in memory for the rest of the run.
inline void CopyInto(TDataSet& ASource, TClientDataSet& ATarget)
{
    ATarget.CopyFrom(ASource);
    if (!ATarget.Active())
        ATarget.Open();
}

}   // namespace ArrangementDatasetValues
