#include "Units/ota/OTALogFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/ota/XMLClassesXE.h"

#include <QStringList>

namespace {

// What GetXML puts between two documents.
const QString XMLSeparator = QStringLiteral("\n\r\n\r");

// The first and the last moment of the period's days, as the database converts them.
QString PeriodStart(TDateTime ADate)
{
    return QStringLiteral("CONVERT(DATETIME, '%1 00:00:00.000')").arg(FormatDateTime(QStringLiteral("yyyymmdd"), ADate));
}

QString PeriodEnd(TDateTime ADate)
{
    return QStringLiteral("CONVERT(DATETIME, '%1 23:59:59.997')").arg(FormatDateTime(QStringLiteral("yyyymmdd"), ADate));
}

QString PeriodCondition(const QString& AColumn, TDateTime AFromDate, TDateTime AToDate)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(AColumn, PeriodStart(AFromDate), PeriodEnd(AToDate));
}

// The parameter that carries the hotel code of that place in the list.
QString HotelCodeParam(int AIndex)
{
    return QStringLiteral("AOTAHotelCode%1").arg(AIndex);
}

// "AColumn IN (:AOTAHotelCode0, ...)"; a condition that matches nothing for no code.
QString HotelCodeCondition(const QString& AColumn, const QStringList& ACodes)
{
    if (ACodes.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList params;
    for (int i = 0; i < ACodes.size(); ++i)
        params << QLatin1Char(':') + HotelCodeParam(i);
    return QStringLiteral("%1 IN (%2)").arg(AColumn, params.join(QStringLiteral(", ")));
}

// A set's ordinals for an IN list; "-1", which no row has, for the empty set.
QString OrdinalList(const QString& ACSV)
{
    return ACSV.isEmpty() ? QStringLiteral("-1") : ACSV;
}

}   // namespace

// --- TOTALogBaseFX

TOTALogBaseFX::TOTALogBaseFX(TObject* AOwner, TDbState* AState) : TBaseOTALogBaseFX(AOwner, AState) {}

int TOTALogBaseFX::GetPKFromEchoToken(const QString& AEchoToken)
{
    TOTALogBaseFX fx;
    fx.Properties->SetEchoToken(AEchoToken);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->OTALogId();
}

// --- TOTALogFX

TOTALogFX::TOTALogFX(TObject* AOwner, TDbState* AState) : TBaseOTALogFX(AOwner, AState) {}

int TOTALogFX::GetMaxSK(int APK, TDbState* AState)
{
    TExtSQLQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("SELECT MAX(SK) FROM OTALog WHERE PK = %1").arg(APK));
    query.Open();
    if (query.IsEmpty())
        throw Exception(QStringLiteral("TOTALogFX.GetMaxSK cannot locate PK = %1.").arg(APK));
    return query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

QString TOTALogFX::GetXML(int APK)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("SELECT XML FROM OTALog WHERE PK = %1 AND IsNull(Root, '') <> ''").arg(APK));
    query.Open();
    QString result;
    for (query.First(); !query.Eof(); query.Next()) {
        if (!result.isEmpty())
            result += XMLSeparator;
        result += query.Fields(0)->AsString();
    }
    return result;
}

bool TOTALogFX::IsVarCharMAX(TDbState* AState)
{
    TExtSQLQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH \n\rFROM INFORMATION_SCHEMA.COLUMNS WITH (NOLOCK) \n\r"
                                   "WHERE Table_Name = 'OTALog' AND COLUMN_NAME = 'XML'"));
    query.Open();
    return !query.IsEmpty() && !query.Fields(0)->IsNull() && query.Fields(0)->AsInteger() == -1;
}

TYesNo TOTALogFX::GetOTAInterfaceRunning(const QString& AOTAHotelCode)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TOTALogFX.GetOTAInterfaceRunning*/SELECT TOP 1 Status FROM OTALogBase WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE FKOTAHotelCode = :AOTAHotelCode ORDER BY OTALogId DESC"));
    query.ParamByName(QStringLiteral("AOTAHotelCode")).SetAsString(AOTAHotelCode);
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return TYesNo::ynNo;
    const int status = query.Fields(0)->AsInteger();
    return status == int(TOTACommunicationStatus::ocsSuccess) || status == int(TOTACommunicationStatus::ocsWarning)
               ? TYesNo::ynYes
               : TYesNo::ynNo;
}

QString TOTALogFX::GetSubVersionRevision(const QString& AHotelCode)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TOTALogFX.GetSubVersionRevision*/SELECT TOP 1 L.Text FROM OTALog L WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE L.Kind = %1 AND L.PK = (SELECT MAX(B.OTALogId) FROM OTALogBase B WITH (NOLOCK) "
                                   "WHERE B.FKOTAHotelCode = :AHotelCode)")
                        .arg(XMLNotifyRevision));
    query.SQL().Add(QStringLiteral("ORDER BY L.SK"));
    query.ParamByName(QStringLiteral("AHotelCode")).SetAsString(AHotelCode);
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

void TOTALogFX::IssueAnsiWarning(bool AEnable)
{
    ClearSQL(true);
    SelectSQL().Add(AEnable ? QStringLiteral("SET ANSI_WARNINGS ON") : QStringLiteral("SET ANSI_WARNINGS OFF"));
    ExecSQL(true);
}

QStringList TOTALogFX::HotelCodes(const QString& AOTAHotelCodeCSV)
{
    QStringList codes;
    for (const QString& item : AOTAHotelCodeCSV.split(QLatin1Char(',')))
        if (const QString code = item.trimmed(); !code.isEmpty())
            codes << code;
    return codes;
}

void TOTALogFX::Prepare(const QStringList& ALines, const QStringList& AHotelCodes,
                        const QList<std::pair<QString, QString>>& ATexts, const QString& AOrderBy)
{
    ClearSQL(true);
    SetSelectMode({TSelectMode::smCustom});
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    for (const QString& line : ALines)
        sql.Add(line);
    sql.EndUpdate();
    WhereSQL().Clear();
    if (!AOrderBy.isEmpty())
        SetOrderBySQL(AOrderBy);
    CreateSQL();
    PrepareStatement();
    for (int i = 0; i < AHotelCodes.size(); ++i)
        Params().ParamByName(HotelCodeParam(i)).SetAsString(AHotelCodes.at(i));
    for (const auto& [name, value] : ATexts)
        Params().ParamByName(name).SetAsString(value);
}

void TOTALogFX::SelectForSupport(int APK)
{
    Prepare({QStringLiteral("/*TOTALogFX.SelectForSupport*/SELECT PK, SK, Datestamp, Kind, Root, XML, UniqueID, HotelCode, "
                            "RequestorCode, State, Text, ErrorText"),
             QStringLiteral("FROM OTALog WITH (NOLOCK)"), QStringLiteral("WHERE PK = %1").arg(APK)},
            {}, {}, QStringLiteral("ORDER BY pk, sk DESC"));
}

void TOTALogFX::SelectForSupportLog(TDateTime AFromDate, TDateTime AToDate, const QString& AOTAHotelCode,
                                    const TOTACommunicationStatusSet& AStatusCSV, const QString& AOTArtCSV,
                                    int AReferenceNumber, int AGuestNumber, const QString& AEchoToken)
{
    Prepare({QStringLiteral("/*TOTALogFX.SelectForSupportLog*/EXEC OTASupportLog :AFromDate, :AToDate, :AOTAHotelCode, "
                            ":AStatusCSV, :AOTARootGroupCSV, :AReferenceNumber, :AGuestNumber, :AEchoToken")},
            {},
            {{QStringLiteral("AOTAHotelCode"), AOTAHotelCode},
             {QStringLiteral("AStatusCSV"), OTACommunicationStatusesToCSV(AStatusCSV)},
             {QStringLiteral("AOTARootGroupCSV"), AOTArtCSV},
             {QStringLiteral("AEchoToken"), AEchoToken}});
    Params().ParamByName(QStringLiteral("AFromDate")).SetAsSQLTimeStamp(AFromDate);
    Params().ParamByName(QStringLiteral("AToDate")).SetAsSQLTimeStamp(AToDate);
    Params().ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(AReferenceNumber);
    Params().ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(AGuestNumber);
}

void TOTALogFX::SelectForActivityReport(TDateTime AFromDate, TDateTime AToDate, const TOTAActivityTypeSet& AActivityTypeSet,
                                        const QString& AOTAHotelCodeCSV, const QString& AAdvanceWareNumberCSV)
{
    const QStringList codes = HotelCodes(AOTAHotelCodeCSV);
    Prepare({QStringLiteral("/*TOTALogFX.SelectForActivityReport*/SELECT DISTINCT Reservations.ReferenceNumber, "
                            "Reservations.GuestNumber, OTALogBase.CRSKey1, OTALogBase.CRSKey2,"),
             QStringLiteral("CASE WHEN IsNull(ReservationAddress.FirstName, '') <> '' THEN ReservationAddress.FirstName + ' ' + "
                            "ReservationAddress.LastName ELSE ReservationAddress.LastName END AS FullName,"),
             QStringLiteral("OTALogBase.ActivityType, dbo.GetFolioBalanceByReference(Reservations.ReferenceNumber, "
                            "Reservations.GuestNumber, :AAdvanceWareNumberCSV) AS AdvDepositAmount"),
             QStringLiteral("FROM OTALogBase WITH (NOLOCK)"),
             QStringLiteral("INNER JOIN OTALog WITH (NOLOCK) ON OTALog.PK = OTALogBase.OTALogId AND ") +
                 PeriodCondition(QStringLiteral("OTALog.Datestamp"), AFromDate, AToDate),
             QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = OTALogBase.PMSKey1 AND "
                            "Reservations.GuestNumber = OTALogBase.PMSKey2"),
             QStringLiteral("INNER JOIN ReservationAddressXTab WITH (NOLOCK) ON ReservationAddressXTab.ReferenceNumber = "
                            "Reservations.ReferenceNumber AND ReservationAddressXTab.GuestNumber = Reservations.GuestNumber AND "
                            "ReservationAddressXTab.AddressTypeNumber = 1"),
             QStringLiteral("INNER JOIN ReservationAddress WITH (NOLOCK) ON ReservationAddress.AddressNumber = "
                            "ReservationAddressXTab.AddressNumber"),
             QStringLiteral("WHERE OTALogBase.ActivityType IN (%1)").arg(OrdinalList(OTAActivityTypesToCSV(AActivityTypeSet))),
             QStringLiteral("AND ") + HotelCodeCondition(QStringLiteral("OTALogBase.FKOTAHotelCode"), codes),
             QStringLiteral("AND OTALogBase.Journey = %1").arg(int(TOTAJourney::ojOutbound))},
            codes, {{QStringLiteral("AAdvanceWareNumberCSV"), AAdvanceWareNumberCSV}});
}

void TOTALogFX::SelectForErrorLogReport(TDateTime AFromDate, TDateTime AToDate, const QString& AOTAHotelCodeCSV,
                                        const TOTACommunicationStatusSet& AStatusSet, bool AOnlyWithXML)
{
    const QStringList codes = HotelCodes(AOTAHotelCodeCSV);
    QStringList lines{
        QStringLiteral("/*TOTALogFX.SelectForErrorLogReport*/SELECT CAST(0 AS BIT) AS Selected, OTALogBase.OTALogID, "
                       "OTALogBase.EchoToken, Reservations.ReferenceNumber, Reservations.GuestNumber, OTALogBase.RootType, "
                       "OTALogBase.CRSKey1, OTALogBase.CRSKey2,"),
        QStringLiteral("(SELECT TOP 1 D.Datestamp FROM OTALog D WITH (NOLOCK) WHERE D.PK = OTALogBase.OTALogId ORDER BY D.SK) "
                       "AS DateStamp,"),
        QStringLiteral("(SELECT TOP 1 D.ErrorText FROM OTALog D WITH (NOLOCK) WHERE D.PK = OTALogBase.OTALogId AND "
                       "IsNull(D.ErrorText, '') <> '' ORDER BY D.SK) AS ErrorText,"),
        QStringLiteral("(SELECT TOP 1 D.XML FROM OTALog D WITH (NOLOCK) WHERE D.PK = OTALogBase.OTALogId AND "
                       "IsNull(D.XML, '') <> '' ORDER BY D.SK) AS XML"),
        QStringLiteral("FROM OTALogBase WITH (NOLOCK)"),
        QStringLiteral("LEFT JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = OTALogBase.PMSKey1 AND "
                       "Reservations.GuestNumber = OTALogBase.PMSKey2"),
        QStringLiteral("WHERE OTALogBase.Status IN (%1)").arg(OrdinalList(OTACommunicationStatusesToCSV(AStatusSet))),
        QStringLiteral("AND EXISTS (SELECT 1 FROM OTALog D WITH (NOLOCK) WHERE D.PK = OTALogBase.OTALogId AND ") +
            PeriodCondition(QStringLiteral("D.Datestamp"), AFromDate, AToDate) + QLatin1Char(')'),
    };
    if (!codes.isEmpty())
        lines << QStringLiteral("AND ") + HotelCodeCondition(QStringLiteral("OTALogBase.FKOTAHotelCode"), codes);
    if (AOnlyWithXML) {
        lines << QStringLiteral("AND EXISTS (SELECT 1 FROM OTALog D WITH (NOLOCK) WHERE D.PK = OTALogBase.OTALogId AND "
                                "IsNull(D.XML, '') <> '')");
        lines << QStringLiteral("AND OTALogBase.RootType < %1").arg(OTALogFirstRootTypeWithoutXML);
    }
    Prepare(lines, codes, {});
}

// --- TOTALogMX

TOTALogMX::TOTALogMX(TComponent* AOwner)
    : TImplementedBaseMX(AOwner, nullptr, FXClass<TOTALogBaseFX>(), FXClass<TOTALogFX>())
{
    LinkFX(TImplementedBaseMX::MasterFX(), TImplementedBaseMX::DetailFX(), QStringLiteral("OTALogId"), QStringLiteral("PK"));
}

TOTALogMX::~TOTALogMX() = default;

TOTALogBaseFX* TOTALogMX::MasterFX() const
{
    return static_cast<TOTALogBaseFX*>(TImplementedBaseMX::MasterFX());
}

TOTALogFX* TOTALogMX::DetailFX() const
{
    return static_cast<TOTALogFX*>(TImplementedBaseMX::DetailFX());
}

int TOTALogMX::PK()
{
    return MasterFX()->Properties->OTALogId();
}

TBasicClient* TOTALogMX::dsOTALogView()
{
    return FOTALogFX ? FOTALogFX->Client() : nullptr;
}

bool TOTALogMX::RefreshData(TDbState* AState, TDateTime AStartDate, TDateTime AEndDate, const QString& AHotelCode,
                            const TOTACommunicationStatusSet& AStatusSet)
{
    if (FOTALogFX)
        FOTALogFX->Client()->Close();
    else
        FOTALogFX = new TOTALogFX(this, AState);
    FOTALogFX->ClearSQL(true);
    FOTALogFX->SelectForErrorLogReport(AStartDate, AEndDate, AHotelCode, AStatusSet, true);
    FOTALogFX->Client()->Open();
    return true;
}

bool TOTALogMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    return true;
}

void TOTALogMX::ObserverUpdate(TqxObserver* Sender, int Msg, void* Data)
{
    TImplementedBaseMX::ObserverUpdate(Sender, Msg, Data);
    if (Msg != ClientMsg::NewRecord || !Data)
        return;
    if (Data == static_cast<void*>(GetMasterDataset())) {
        FSK = 0;
        MasterFX()->Properties->SetOTALogId(
            FKeyDraw ? FKeyDraw() : TIdentityFX::GetNextAutoCreate(TIdentityType::idtOTALog, -1, State()));
    } else if (Data == static_cast<void*>(GetDetailDataset())) {
        DetailFX()->Properties->SetPK(PK());
        DetailFX()->Properties->SetSK(FSK);
        ++FSK;
    }
}
