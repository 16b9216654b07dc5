#pragma once
// The exchange log's fixture: a copy of the small demo with the units up to the channel
// interface started (the engine's routines before the first connection), exchanges written
// through the exchange logger itself, and the stored rows read back by plain SQL.
#include "tests/Units/ota/XMLTestMessages.h"

#include "Units/data/DbLogWriter.h"
#include "Units/ota/OTALogFX.h"
#include "Units/ota/OTAVelkadoLoggers.h"
#include "Units/startup/UnitTable.h"

#include "tests/support/DemoDatabaseTest.h"

#include <QDate>
#include <QStringList>

namespace otalogtest {

// One notification as the logger is asked to write it.
struct TNote {
    int Code = XMLNotifyInformation;
    TDateTime Time;
    QString Root;
    QString XML;
    QString Text;
};

class TOTALogTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Ota);
        SetUpDemoPool();
    }

    void TearDown() override
    {
        TDbLogWriter::Shared().Flush();
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Ota);
        TPoolTest::TearDown();
    }

    // A summary with the hotel code, status and the other fields given by the caller.
    static TLogBaseData Summary(const QString& AHotelCode, TOTACommunicationStatus AStatus,
                                TOTARootType ARootType = TOTARootType::ortOTA_PingRQ)
    {
        TLogBaseData data;
        data.FHotelCode = AHotelCode;
        data.FStatus = AStatus;
        data.FRootType = ARootType;
        data.FJourney = TOTAJourney::ojOutbound;
        data.FPMSKey1 = -1;
        data.FPMSKey2 = -1;
        return data;
    }

    // One exchange written through a logger of its own: New, the notifications, then the
    // summary; its OTALogId once the writer has written everything.
    int Log(const TLogBaseData& AData, const QList<TNote>& ANotes)
    {
        TVelkadoXMLLogger logger;
        std::unique_ptr<xmltest::TTestXML> xml = TCustomXML::New<xmltest::TTestXML>();
        logger.New();
        for (const TNote& note : ANotes)
            logger.WriteLog(*xml, note.Root, note.XML, note.Code, QString(), TXMLState::sXMLHandleOutgoing, note.Time,
                            QString(), QString(), note.Text);
        logger.ChangeLogBase(AData);
        EXPECT_TRUE(TDbLogWriter::Shared().Flush());
        return logger.GetID();
    }

    // The stored detail rows of an exchange, by SK: the columns named, cells joined by "|",
    // rows by ";", Null as "null".
    QString Details(int APK, const QString& AColumns = QStringLiteral("SK, Kind")) const
    {
        return Rows(QStringLiteral("SELECT %1 FROM OTALog WHERE PK = %2 ORDER BY SK").arg(AColumns).arg(APK));
    }

    QString Rows(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        const TDbResultSet rs = Query(ASQL, AParams);
        QStringList rows;
        for (const auto& row : rs.Rows) {
            QStringList cells;
            for (const TDbValue& v : row)
                cells << (v.IsNull() ? QStringLiteral("null") : v.AsString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char(';'));
    }

    int Count(const QString& ASQL) const { return Query(ASQL).Value(0, 0).AsInteger(); }

    // A fixed day of the tests' exchanges, at a time of day.
    static TDateTime At(int ADayOffset, int AHour = 12, int AMinute = 0, int ASecond = 0, int AMillisecond = 0)
    {
        return Day(ADayOffset) + EncodeTime(AHour, AMinute, ASecond, AMillisecond);
    }
    static TDateTime Day(int ADayOffset) { return DateTimeFromQDate(QDate(2026, 3, 15).addDays(ADayOffset)); }
};

// The values of one column of every row of a dataset, joined by ",".
inline QString Column(TDataSet& ADataSet, const QString& AField)
{
    QStringList values;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        values << ADataSet.FieldByName(AField)->AsString();
    return values.join(QLatin1Char(','));
}

}   // namespace otalogtest
