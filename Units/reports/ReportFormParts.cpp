#include "Units/reports/ReportFormParts.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reservations/RoomTypeFX.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QWidget>

namespace ReportFormParts {

TUpdatesHeld::TUpdatesHeld(QWidget* AWidget) : FWidget(AWidget), FWas(AWidget->updatesEnabled())
{
    FWidget->setUpdatesEnabled(false);
}

TUpdatesHeld::~TUpdatesHeld()
{
    FWidget->setUpdatesEnabled(FWas);
}

void FillRoomTypesBySortNumber(TCheckListBox& AList)
{
    AList.Clear();
    TDataSet& types = *TRoomTypeFX::Shared()->ActiveDataset();
    const QString order = types.IndexFieldNames();
    types.SetIndexFieldNames(QStringLiteral("SortNumber"));
    for (types.First(); !types.Eof(); types.Next())
        AList.AddItem(types.FieldByName(QStringLiteral("Type"))->AsString(),
                      types.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger());
    types.SetIndexFieldNames(order);
    CheckAll(AList, true);
}

void FillRoomTypesOfHotels(TCheckListBox& AList, const QString& AHotelNumberCSV)
{
    AList.Clear();
    TRoomTypeFX types;
    types.SelectHotelNumberList(AHotelNumberCSV);
    types.Open();
    TDataSet& rows = *types.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        AList.AddItem(types.GetAsString(QStringLiteral("Type")), types.GetAsInteger(QStringLiteral("RoomTypeNumber")));
    CheckAll(AList, true);
}

QString ObjectsCSV(const TCheckListBox& AList, bool AChecked)
{
    QStringList numbers;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i) == AChecked)
            numbers << QString::number(AList.Objects(i));
    return numbers.join(QLatin1Char(','));
}

void CheckAllBut(TCheckListBox& AList, const QString& AUncheckedCSV)
{
    QSet<int> unchecked;
    for (const QString& n : AUncheckedCSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = n.trimmed().toInt(&ok);
        if (ok)
            unchecked << number;
    }
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, !unchecked.contains(AList.Objects(i)));
}

void CheckAll(TCheckListBox& AList, bool AChecked)
{
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, AChecked);
}

QString RoomTypeCriteriaText(const TCheckListBox& AList)
{
    const auto tr = [](const char* AText) { return QCoreApplication::translate("ReportFormParts", AText); };
    QStringList codes;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i))
            codes << AList.Items(i);
    if (codes.size() == 1)
        return tr("Room type: %1").arg(codes.first());
    return tr("Room type: %1").arg(codes.size() == AList.Count() ? tr("All") : tr("Several"));
}

THeadLines::THeadLines(TDataSet& AList, const QString& ADayField) : FList(AList), FDayField(ADayField)
{
    if (!FList.Active())
        return;
    for (FList.First(); !FList.Eof(); FList.Next())
        if (FList.FieldByName(QStringLiteral("GuestNumber"))->AsInteger() == 0)
            FKeys << Key();
}

QString THeadLines::Key() const
{
    return FList.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char(':') +
           FList.FieldByName(QStringLiteral("LineNumber"))->AsString() + QLatin1Char(':') + FList.FieldByName(FDayField)->AsString();
}

bool THeadLines::CountedByHead() const
{
    return FList.FieldByName(QStringLiteral("GuestNumber"))->AsInteger() > 0 && FKeys.contains(Key());
}

QString AskForSaveFile(QWidget* AParent, const TSaveRequest& ARequest)
{
    QFileDialog dialog(AParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ARequest.DefaultSuffix);
    dialog.setNameFilter(ARequest.Filter);
    if (!ARequest.Folder.isEmpty())
        dialog.setDirectory(ARequest.Folder);
    if (!ARequest.FileName.isEmpty())
        dialog.selectFile(ARequest.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}   // namespace ReportFormParts
