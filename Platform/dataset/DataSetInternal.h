#pragma once
// The rows behind a dataset and its clone cursors.
#include "Platform/dataset/DataSet.h"

#include <memory>
#include <vector>

struct TRow {
    std::vector<TFieldData> Cur;
    // The values as last merged, kept while the row is changed or deleted in the log.
    std::unique_ptr<std::vector<TFieldData>> Old;
    TUpdateStatus Status = TUpdateStatus::usUnmodified;
    bool Deleted = false;   // hidden from every cursor
    uint64_t Seq = 0;       // order of the row's first logged change
    int Master = -1;        // nested rows: the master's row id they belong to
    // Nested rows deleted with their master row: reverting the master's delete gives them
    // back in the state they had before.
    bool CascadeDeleted = false;
    TUpdateStatus StatusBeforeCascade = TUpdateStatus::usUnmodified;
};

struct TRecordStore {
    std::vector<std::unique_ptr<TRow>> Rows;   // by row id; ids stay valid until emptied
    std::vector<int> Natural;                  // every row id in insertion order
    int SlotCount = 0;                         // stored values per row
    uint64_t Version = 1;                      // raised by every change of rows
    uint64_t NextSeq = 1;
    bool LogChanges = true;
    int NextTempKey = -1;

    void Clear()
    {
        Rows.clear();
        Natural.clear();
        ++Version;
        NextSeq = 1;
        NextTempKey = -1;
    }
    int AddRow(std::vector<TFieldData> values)
    {
        auto row = std::make_unique<TRow>();
        row->Cur = std::move(values);
        Rows.push_back(std::move(row));
        return int(Rows.size()) - 1;
    }
};
