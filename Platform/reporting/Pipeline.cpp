#include "Platform/reporting/Pipeline.h"

#include "Platform/dataset/Field.h"

void TppDBPipeline::SetMasterPipeline(TppDBPipeline* master, const QString& links)
{
    FMaster = master;
    FLinks = links;
}

TDataSet* TppDBPipeline::Require() const
{
    if (!FDataSet)
        throw EReportError(QStringLiteral("Pipeline '%1' has no dataset").arg(FName));
    if (!FDataSet->Active())
        throw EReportError(QStringLiteral("Dataset of pipeline '%1' is not open").arg(FName));
    return FDataSet;
}

void TppDBPipeline::Open()
{
    TDataSet* ds = Require();
    if (FRowSource) {
        FRows = FRowSource();
        FIndex = -1;
        return;
    }
    struct TLink {
        TField* Detail;
        Variant Value;
    };
    std::vector<TLink> links;
    if (FMaster) {
        for (const QString& pair : FLinks.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(QLatin1Char('='));
            if (parts.size() != 2)
                throw EReportError(QStringLiteral("Invalid master link '%1'").arg(pair));
            links.push_back({FieldByName(parts[0].trimmed()), FMaster->FieldValue(parts[1].trimmed())});
        }
    }
    FRows.clear();
    FIndex = -1;
    ds->CheckBrowseMode();
    const TBookmark keep = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        bool match = true;
        for (const TLink& l : links) {
            const Variant v = l.Detail->AsVariant();
            if (v.IsNull() || l.Value.IsNull() || VarToStr(v) != VarToStr(l.Value)) {
                match = false;
                break;
            }
        }
        if (match)
            FRows.push_back(ds->GetBookmark());
    }
    if (keep.IsValid() && ds->BookmarkValid(keep))
        ds->GotoBookmark(keep);
}

void TppDBPipeline::GotoRecord(int index)
{
    if (index < 0 || index >= int(FRows.size()))
        throw EReportError(QStringLiteral("Pipeline '%1' has no record %2").arg(FName).arg(index));
    if (index != FIndex || Require()->GetBookmark() != FRows[index])
        FDataSet->GotoBookmark(FRows[index]);
    FIndex = index;
}

TField* TppDBPipeline::FieldByName(const QString& name) const
{
    TDataSet* ds = Require();
    if (ds != FFieldsOf || ds->FieldsVersion() != FFieldsVersion) {
        FFields.clear();
        FFieldsOf = ds;
        FFieldsVersion = ds->FieldsVersion();
    }
    if (TField* known = FFields.value(name, nullptr))
        return known;
    TField* f = ds->FindField(name);
    if (!f)
        throw EReportError(QStringLiteral("Pipeline '%1' has no field '%2'").arg(FName, name));
    FFields.insert(name, f);
    return f;
}

Variant TppDBPipeline::FieldValue(const QString& name) const
{
    return FieldByName(name)->AsVariant();
}
