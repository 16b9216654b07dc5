#include "Platform/dataset/DataSource.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/QueryDataSet.h"

#include <algorithm>

namespace {

template <typename T>
void Erase(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    // The linked queries lose their source; nothing points here afterwards.
    const std::vector<TDataSet*> links = FLinks;
    FLinks.clear();
    for (TDataSet* ds : links) {
        Erase(ds->FLinkSources, this);
        if (auto* q = dynamic_cast<TSQLQuery*>(ds); q && q->FDataSource == this)
            q->FDataSource = nullptr;
    }
}

void TDataSource::SetDataSet(TDataSet* Value)
{
    if (Value == FDataSet)
        return;
    if (FDataSet)
        Erase(FDataSet->FDataSources, this);
    FDataSet = Value;
    if (FDataSet)
        FDataSet->FDataSources.push_back(this);
}

void TDataSource::AddLink(TDataSet* ADataSet)
{
    if (!ADataSet || std::find(FLinks.begin(), FLinks.end(), ADataSet) != FLinks.end())
        return;
    FLinks.push_back(ADataSet);
    ADataSet->FLinkSources.push_back(this);
}

void TDataSource::RemoveLink(TDataSet* ADataSet)
{
    if (!ADataSet || std::find(FLinks.begin(), FLinks.end(), ADataSet) == FLinks.end())
        return;
    Erase(FLinks, ADataSet);
    Erase(ADataSet->FLinkSources, this);
}
