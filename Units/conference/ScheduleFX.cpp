#include "Units/conference/ScheduleFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"

namespace {

const QString HallTypeField = QStringLiteral("HallType");

}   // namespace

bool TScheduleFX::GetOpenCloseTimeForHallType(TDateTime ADate, int AHallTypeId, TDateTime& AOpeningDateTime, TDateTime& ACloseDateTime)
{
    TExtStoredProc sp(nullptr, QStringLiteral("GetSchedulerExpressData"), nullptr);
    sp.ParamByName(QStringLiteral("AResourceID")).SetAsInteger(AHallTypeId);
    sp.ParamByName(QStringLiteral("ADateTime")).SetAsSQLTimeStamp(DateOf(ADate));
    sp.ExecProc();
    AOpeningDateTime = sp.ParamByName(QStringLiteral("AOpeningDateTime")).AsDateTime();
    ACloseDateTime = sp.ParamByName(QStringLiteral("ACloseDateTime")).AsDateTime();
    return sp.ParamByName(QStringLiteral("AFound")).AsBoolean();
}

void TScheduleFX::LoadHallTypeData(TDateTime AStartDateTime, TDateTime AEndDateTime, TDataSet& ALookUpDataSet1, const QString& APKDepartmentString,
                                   int AHotelNumber)
{
    (void)AStartDateTime;
    (void)AEndDateTime;
    (void)APKDepartmentString;
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("LoadHallTypeData"), QStringLiteral(" SELECT Schedule.*"));
    SelectSQL().Add(QStringLiteral("FROM Schedule") + GetTableHintSQL());
    if (AHotelNumber >= 0) {
        SelectSQL().Add(QStringLiteral("INNER JOIN ConferenceRoomTypes WITH (NOLOCK) ON Schedule.ResourceID = ConferenceRoomTypes.ConferenceRoomTypeNumber"));
        SelectSQL().Add(QStringLiteral("AND ConferenceRoomTypes.HotelNumber =") + QString::number(AHotelNumber));
    }
    SelectSQL().EndUpdate();
    if (!ALookUpDataSet1.Active())
        ALookUpDataSet1.Open();
    // The column is as wide as the hall types' code; the list without one raises here.
    const int size = ALookUpDataSet1.FieldByName(VelkadoDef->ConferenceRoomTypes()->Type_())->Size();
    TTableDef& def = *TableDef();
    TAttribute& lookup = *def.Items(def.Add(HallTypeField, TFieldType::ftString, size, false, true, false, 0, 0, VelkadoDef->Schedule()->ResourceID(),
                                            VelkadoDef->ConferenceRoomTypes()->ConferenceRoomTypeNumber(), VirtualLookupTable,
                                            VelkadoDef->ConferenceRoomTypes()->Type_()));
    lookup.BasicTab = &ALookUpDataSet1;
    lookup.Original = false;
}

void TScheduleFX::WriteRecurrence(int ACount, int ADayNumber, int APeriodicity, int AYearPeriodicity, TDateTime AStart, TDateTime AFinish,
                                  TcxDayType ADayType, TDays AOccurDays, TcxRecurrence ARecurrence)
{
    TScheduleRecurrence recurrence;
    recurrence.Count = ACount;
    recurrence.DayNumber = ADayNumber;
    recurrence.DayType = ADayType;
    recurrence.Finish = AFinish;
    recurrence.OccurDays = AOccurDays;
    recurrence.Periodicity = APeriodicity;
    recurrence.Recurrence = ARecurrence;
    recurrence.Start = AStart;
    recurrence.YearPeriodicity = AYearPeriodicity;
    TBasicClient& rows = *Client();
    rows.Edit();
    Properties->SetRecurrenceInfoTranslated(recurrence.Text());
    rows.Post();
}
