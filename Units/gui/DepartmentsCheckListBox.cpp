// TDepartmentsCheckListBox: filling the list from hotels (or the user's departments) and
// reading back the hotels of the checked departments.
#include "Units/gui/DepartmentsCheckListBox.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/data/BasicClient.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"

void TDepartmentsCheckListBox::SetCheckedDepartmentsFromHotelNumber(const QString& AHotelNumbers)
{
    if (AHotelNumbers.trimmed().isEmpty())
        return;
    TDepartmentFX departments;
    if (THotelSetupTX::SettingBool(TSetting::hsSeparateEconomyByStaffDep))
        departments.SelectUserRelated(GetLoginSMX().UserIDNumber());
    else
        departments.SelectWithHotels(AHotelNumbers, false);
    TDataSet& rows = *departments.Client();
    rows.Open();
    Clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int index = AddItem(rows.FieldByName(QStringLiteral("Name"))->AsString(),
                                  rows.FieldByName(QStringLiteral("PK_Department"))->AsInteger());
        SetChecked(index, true);
    }
}

QString TDepartmentsCheckListBox::CheckedDepartmentsFromHotelNumber() const
{
    TDepartmentFX departments;
    TDataSet& rows = *departments.Client();
    rows.Open();
    QStringList hotels;
    for (int i = 0; i < Count(); ++i) {
        if (!Checked(i) || !rows.Locate(QStringLiteral("PK_Department"), Variant(Objects(i))))
            continue;
        const QString hotel = rows.FieldByName(QStringLiteral("HotelNumber"))->AsString();
        if (!hotels.contains(hotel))
            hotels << hotel;
    }
    hotels.sort();
    return hotels.join(QLatin1Char(','));
}
