#include "Units/lists/HeadLines.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"

namespace {

bool IsHead(const TDataSet& AList) { return AList.FieldByName(QStringLiteral("GuestNumber"))->AsInteger() == 0; }

}   // namespace

THeadLines::THeadLines(TDataSet& AList, const QString& ADayField) : FList(AList), FDayField(ADayField)
{
    if (!FList.Active())
        return;
    for (FList.First(); !FList.Eof(); FList.Next())
        (IsHead(FList) ? FHeads : FNamed) << Key();
}

QString THeadLines::Key() const
{
    QString key = FList.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char(':') +
                  FList.FieldByName(QStringLiteral("LineNumber"))->AsString();
    if (!FDayField.isEmpty())
        key += QLatin1Char(':') + FList.FieldByName(FDayField)->AsString();
    return key;
}

bool THeadLines::CountedByHead() const { return !IsHead(FList) && FHeads.contains(Key()); }

bool THeadLines::NamedByGuests() const { return IsHead(FList) && FNamed.contains(Key()); }

int THeadLines::Counted(const QString& AField) const { return CountedByHead() ? 0 : FList.FieldByName(AField)->AsInteger(); }
