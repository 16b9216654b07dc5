#pragma once
// What the tests of the pattern and FTP dialogs share: the job model's small database with
// a system date of its own (Wednesday 6 January 2027), the modal windows answered as they
// open, and a check that a window fits a 1366×768 screen with nothing cut before its
// picture is saved for a person to look at.
#include "tests/Units/automation/ReportAutomationTestSupport.h"
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/WindowPicture.h"

#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class TPatternWindowTest : public TReportAutomationDbTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        TReportAutomationDbTest::SetUp();
        Execute(QStringLiteral("INSERT INTO System (Number, SystemDate) VALUES (1, '20270106')"));
        THotelSetupTX::SystemDateReload();
    }

    void TearDown() override
    {
        // Windows released on close go before the database does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TReportAutomationDbTest::TearDown();
        THotelSetupTX::SystemDateReload();
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
    }

    static TDateTime SystemDate() { return EncodeDate(2027, 1, 6); }

};
