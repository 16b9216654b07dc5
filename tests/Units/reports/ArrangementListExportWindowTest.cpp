// The arrangement-list export of report automation against the arrangement window it takes
// its criteria from: the window "Arrangement - Arr/Time" saves the user's criteria through its
// Save button, and the export for that user, hotel and period gives the window's lines, field
// for field in the exported columns, with and without the hotel's time setting.
#include "tests/Units/reports/ReportActionTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/automation/ArrangementReportAsEMS.h"
#include "Units/gui/DepartmentsCheckListBox.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/lists/ReportFieldDefs.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QTimeEdit>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class TArrangementListExportWindowTest : public TReportActionTest {
protected:
    static TDateTime Day(int AOffset) { return TDateTime(double(THotelSetupTX::SystemDateGet()) + AOffset); }

    // Each row's exported columns, "|"-joined, the rows sorted.
    static QStringList Rows(TDataSet& ARows, const QStringList& AColumns)
    {
        QStringList rows;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            QStringList values;
            for (const QString& column : AColumns)
                values << ARows.FieldByName(column)->AsString();
            rows << values.join(u'|');
        }
        rows.sort();
        return rows;
    }
};

TEST_F(TArrangementListExportWindowTest, TheExportGivesTheLinesTheWindowShowsForTheCriteriaItSaved)
{
    SetSetting(TSetting::hsVATFactor, S("80"));
    const struct {
        const char* Case;
        bool UseTime;
        int Offset;
    } cases[] = {{"a past week", false, -8}, {"this week, with times", true, -3}, {"a coming week", false, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsUseDepTimeInArrangement, c.UseTime ? S("1") : S("0"));
        auto* form = OpenThroughAction<TArrangementReports>("aArrangementReportsArrTime");
        ASSERT_NE(form, nullptr);
        form->SetToDate(Day(c.Offset + 6));
        form->SetFromDate(Day(c.Offset));
        // Criteria away from the defaults: no walk-ins, no cancelled bookings, prices with
        // the VAT factor, the first department left out but lines without one kept.
        form->cbWalkIn->setChecked(false);
        form->cbXCancelled->setChecked(false);
        form->cbCalcWithVATFactor->setChecked(true);
        form->btnDepartmentsAll->click();
        if (form->clDepartment->Count() > 1)
            form->clDepartment->SetChecked(0, false);
        form->cbIncludeWithOutDepartment->setChecked(true);
        if (c.UseTime) {
            form->teFromTime->setTime(QTime(7, 0));
            form->teToTime->setTime(QTime(0, 0));
        }
        Messages.clear();
        AnswerMessage(Messages);
        form->PrepareNew();
        QCoreApplication::processEvents();
        ASSERT_NE(form->ArrTable, nullptr);
        const QString hotels = form->CheckedHotels();
        // The window's Save button: the criteria stored for the signed-in user.
        form->SaveSettings();

        TClientDataSet set;
        ReportFieldDefs::AddArrangementFieldDefs(set.FieldDefs());
        set.CreateDataSet();
        TArrangementReportAsEMS exporter;
        exporter.SetSubReportType(TSubReportType::artArr_Time);
        exporter.GetArrangementDataSet(&set, hotels, Day(c.Offset), Day(c.Offset + 6), GetLoginSMX().UserIDNumber());
        const QStringList columns = exporter.FieldsListCSV().split(u',');
        const QStringList window = Rows(*form->ArrTable, columns);
        ASSERT_FALSE(window.isEmpty()) << Messages.join(u';').toStdString();
        EXPECT_EQ(Rows(set, columns), window);
        EXPECT_EQ(set.RecordCount(), form->ArrTable->RecordCount());
    }
}

}   // namespace
