#pragma once
// TppDBPipeline: the rows a report reads, taken from a dataset in the dataset's current
// index and filter. A detail pipeline linked to a master reads only the rows whose link
// fields equal the master row's values; one given a row source reads the rows it hands,
// so that a sub-report of the current row can find its rows by key instead of a pass over
// the dataset.
#include "Platform/dataset/DataSet.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class TField;

class EReportError : public Exception {
public:
    using Exception::Exception;
};

class TppDBPipeline {
public:
    TppDBPipeline() = default;
    explicit TppDBPipeline(TDataSet* dataSet, const QString& name = {}) : FDataSet(dataSet), FName(name) {}

    QString Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* v) { FDataSet = v; }

    // Master-detail: links are "DetailField=MasterField" pairs separated by ";".
    TppDBPipeline* MasterPipeline() const { return FMaster; }
    void SetMasterPipeline(TppDBPipeline* master, const QString& links);
    QString MasterLinks() const { return FLinks; }

    // The rows to traverse, in order, when Open is called; none: the dataset's rows.
    using TRowSource = std::function<std::vector<TBookmark>()>;
    void SetRowSource(TRowSource source) { FRowSource = std::move(source); }

    // Collects the rows to traverse (for a detail: those of the master's current row; with a
    // row source: those it hands).
    void Open();
    int RecordCount() const { return int(FRows.size()); }
    bool IsEmpty() const { return FRows.empty(); }
    // Moves the dataset to the index-th row collected by Open.
    void GotoRecord(int index);
    int RecordIndex() const { return FIndex; }

    TField* FieldByName(const QString& name) const;   // raises EReportError when absent
    Variant FieldValue(const QString& name) const;

private:
    TDataSet* Require() const;
    TDataSet* FDataSet = nullptr;
    // Fields found by name, kept while the dataset and its fields stay the same: group
    // breaks and totals ask by name for every row.
    mutable QHash<QString, TField*> FFields;
    mutable const TDataSet* FFieldsOf = nullptr;
    mutable uint64_t FFieldsVersion = 0;
    QString FName;
    TppDBPipeline* FMaster = nullptr;
    QString FLinks;
    TRowSource FRowSource;
    std::vector<TBookmark> FRows;
    int FIndex = -1;
};
