#pragma once
// Filter texts of datasets: comparisons (= <> < > <= >=) of fields with quoted texts,
// numbers, dates and other fields, IS NULL / IS NOT NULL, AND / OR / NOT and parentheses.
// A text is compiled once against the dataset's fields and then evaluated per row.
#include "Platform/dataset/DataSet.h"

#include <QString>
#include <memory>

class TFilterExpr {
public:
    virtual ~TFilterExpr() = default;
    // Whether the dataset's active record passes.
    virtual bool Evaluate() const = 0;
};

// Raises EDataSetError naming the text when it does not parse or names an unknown field.
std::shared_ptr<TFilterExpr> CompileFilter(const QString& text, const TDataSet& dataSet, TFilterOptions options);
