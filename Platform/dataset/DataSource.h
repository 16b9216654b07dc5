#pragma once
// TDataSource: links datasets to a master dataset. A query linked to a source reads the
// values of its parameters from the fields of the master's current row (by name) when it
// opens, and the master lists it among its detail datasets.
#include "Platform/rtl/Component.h"

#include <vector>

class TDataSet;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);

    // The datasets that read their parameters from this source.
    const std::vector<TDataSet*>& Links() const { return FLinks; }
    void AddLink(TDataSet* ADataSet);
    void RemoveLink(TDataSet* ADataSet);

private:
    TDataSet* FDataSet = nullptr;
    std::vector<TDataSet*> FLinks;
};
