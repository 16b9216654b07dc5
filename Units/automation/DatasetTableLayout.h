#pragma once
// The table layout the PDF and RTF exporters print a dataset with: a page header of the
// fields' captions over a rule, one detail line per record with a column per field (numbers
// right-aligned), each column as wide as its widest text; a table too wide for the page
// turns the page, then wraps its text columns. Built in code over the dataset, printed by the
// report engine's devices, so that it is checked as every layout is.
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/automation/DatasetExportFormats.h"

#include <vector>

namespace emsexport {

class TTableLayout {
public:
    TTableLayout(TDataSet& ADataSet, std::vector<TField*> AFields, const TValueFormats& AFormats, const QString& ATitle);
    TTableLayout(const TTableLayout&) = delete;
    TTableLayout& operator=(const TTableLayout&) = delete;

    // Runs the report over the records; the dataset keeps its current record.
    void Generate();
    TppReport& Report() { return FReport; }

private:
    TDataSet& FDataSet;
    std::vector<TField*> FFields;
    TValueWriter FWriter;
    TppDBPipeline FPipeline;
    TppReport FReport;
};

}   // namespace emsexport
