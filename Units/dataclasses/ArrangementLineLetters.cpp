// The arrangement lines of a reservation as its confirmation letter and its tickets print
// them: translated texts, VAT, link groups and the hotel's ticket template.
#include "Units/dataclasses/ArrangementLineFX.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

// TRANSLATION.Type of wares and of halls.
constexpr int WareTranslation = 1;
constexpr int HallTranslation = 4;
// PrinterTypes.PrinterTypeNumber of the printer that prints tickets.
constexpr int TicketPrinterType = 19;

// The select's parameters, which the caller sets after Select4Ticket.
const QString ArrivalDateParam = QStringLiteral("ArrivalDate");
const QString ReferenceNumberParam = QStringLiteral("ReferenceNumber");
const QString GuestNumberParam = QStringLiteral("GuestNumber");
const QString LocaleIdParam = QStringLiteral("LocaleId");

// A time text ("hh:nn") as a date-time.
QString TimeValue(const QString& AColumn)
{
    return QStringLiteral("CONVERT(DATETIME, %1, 108)").arg(AColumn);
}

// The translated text, or AOwn where the translation is missing or blank.
QString Translated(const QString& ATranslated, const QString& AOwn)
{
    return QStringLiteral("CASE WHEN LTRIM(ISNULL(%1, '')) = '' THEN %2 ELSE %1 END").arg(ATranslated, AOwn);
}

// A translation of the object of type AType for the country (a number or a variable).
QString TranslationJoin(const QString& AAlias, int AType, const QString& AObject, const QString& ACountry)
{
    return QStringLiteral("LEFT OUTER JOIN TRANSLATION %1 WITH (NOLOCK) ON %1.TYPE = %2 AND %1.ObjectNumber = %3 AND %1.CountryNumber = %4")
        .arg(AAlias)
        .arg(AType)
        .arg(AObject, ACountry);
}

// The share of VAT in an amount that includes it at the ware's rate.
QString VatOf(const QString& AAmount)
{
    return QStringLiteral("%1 * (1 - 1 / (1 + dbo.GetVatPercent(ACC.VATValueNumber) / 100))").arg(AAmount);
}

}   // namespace

void TArrangementLineFX::SelectLetterExtended(int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber, int aCountry)
{
    // Read before anything changes: a list that is not whole numbers raises here.
    const TIntegerList linkGroups = TIntegerList::Parse(THotelSetupTX::Setting(TSetting::hsLetterSumWareLinkGroup));
    const bool internalCourse = THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, aHotelCustomerNumber);
    const bool guestExtrasOnMain = THotelSetupTX::SettingBool(TSetting::hsSubResExtraOnMainRes);
    const bool excludeMandatories = THotelSetupTX::SettingBool(TSetting::hsExcludeMandatories);
    const QString dayStarts = THotelSetupTX::SettingTimeOfDay(TSetting::hsArr24HoursStarts);
    const QString dayOrder = DayOrderValue(QStringLiteral("AL.Date"), QStringLiteral("AL.Time"));
    const bool translated = aCountry >= 1;
    const QString country = QString::number(aCountry);

    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    if (aGuestNumber < 1 || internalCourse)
        sql.Add(QStringLiteral("/*TArrangementLineFX.SelectLetterExtended*/ SELECT DISTINCT ARX.ArrangementLineNumber, ARX.ReferenceNumber, "
                               "AL.Pieces,"));
    else
        sql.Add(QStringLiteral("/*TArrangementLineFX.SelectLetterExtended*/ SELECT ARX.ArrangementLineNumber, "
                               "DBO.GetArrPax(AL.ArrangementLineNumber, ARX.ReferenceNumber, ARX.GuestNumber, 0) AS Pieces,"));
    sql.Add(QStringLiteral("AL.PacketItemNumber, D.DepartmentNumber AS ExDepartment, AL.Price, AL.TotalPrice, AL.HallNumber, AL.PlaceText, "
                           "CR.Number, CONVERT(DATETIME, AL.Date, 112) AS Date, %1 AS Time, "
                           "CASE WHEN LEN(ISNULL(AL.DepartureTime, '')) < 5 THEN NULL ELSE %2 END AS DepartureTime,")
                .arg(TimeValue(QStringLiteral("AL.Time")), TimeValue(QStringLiteral("AL.DepartureTime"))));
    if (translated)
        sql.Add(QStringLiteral("%1 AS WareText, %2 AS Name, %3 AS Note,")
                    .arg(Translated(QStringLiteral("TRW.Name"), QStringLiteral("AL.WareText")),
                         Translated(QStringLiteral("TRH.Name"), QStringLiteral("CR.Name")),
                         Translated(QStringLiteral("TRW.Description1"), QStringLiteral("AL.Note"))));
    else
        sql.Add(QStringLiteral("AL.WareText, CR.Name, AL.Note,"));
    sql.Add(QStringLiteral("%1 AS VelkadoDateTimeOrder, %2 AS Vat, %3 AS VatTotal, dbo.GetVatPercent(ACC.VATValueNumber) AS VatPercent, "
                           "WG.SortNumber AS WGrpNo, W.SortNumber AS WNo,")
                .arg(dayOrder, VatOf(QStringLiteral("AL.Price")), VatOf(QStringLiteral("AL.TotalPrice"))));
    sql.Add(QStringLiteral("ISNULL((SELECT SUM(CASE WHEN TD.Technical = 1 THEN 1 ELSE 0 END) FROM ArrangementLineDepartmentXTab TX WITH (NOLOCK) "
                           "INNER JOIN Departments TD WITH (NOLOCK) ON TD.PK_Department = TX.FK_DepartmentNumber "
                           "WHERE TX.FK_ArrangementLineNumber = AL.ArrangementLineNumber), 0) AS Technical"));
    if (!linkGroups.IsEmpty())
        sql.Add(QStringLiteral(", LG.Id AS LINKGROUPID, LG.Name AS LINKGROUPNAME"));
    sql.Add(QStringLiteral("FROM ArrangementReservationsXtab ARX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementLines AL WITH (NOLOCK) ON AL.ArrangementLineNumber = ARX.ArrangementLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = AL.WareNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Accounts ACC WITH (NOLOCK) ON ACC.AccountNumber = W.ResultAccountNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = AL.FK_ExDepartment"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms CR WITH (NOLOCK) ON CR.ConferenceRoomNumber = AL.HallNumber"));
    if (translated) {
        sql.Add(TranslationJoin(QStringLiteral("TRW"), WareTranslation, QStringLiteral("AL.WareNumber"), country));
        sql.Add(TranslationJoin(QStringLiteral("TRH"), HallTranslation, QStringLiteral("AL.HallNumber"), country));
    }
    // A ware has one link group: it is the first of the list that the ware belongs to.
    if (!linkGroups.IsEmpty())
        sql.Add(QStringLiteral("LEFT OUTER JOIN WareLinkGroup LG WITH (NOLOCK) ON LG.Id = W.WareLinkNumber AND LG.Id IN (%1)").arg(linkGroups.CSV()));
    if (excludeMandatories)
        sql.Add(QStringLiteral("LEFT OUTER JOIN PacketItem_NEW PI WITH (NOLOCK) ON PI.PacketItemNumber = AL.PacketItemNumber"));
    sql.Add(QStringLiteral("WHERE ") + WithinPeriod(QStringLiteral("ARX"), QStringLiteral("AL")));
    sql.Add(QStringLiteral("AND ") + NotInternal(QStringLiteral("AL")));
    if (aReferenceNumber > 0)
        sql.Add(QStringLiteral("AND ARX.ReferenceNumber = %1").arg(aReferenceNumber));
    // The reservation's letter shows the guest rows' extras only when the hotel asks; an
    // internal course's letters never do.
    if ((aGuestNumber <= 0 && !guestExtrasOnMain) || internalCourse)
        sql.Add(QStringLiteral("AND ") + NotAGuestExtra(QStringLiteral("AL")));
    else if (aGuestNumber > 0)
        sql.Add(QStringLiteral("AND ARX.GuestNumber = %1").arg(aGuestNumber));
    if (excludeMandatories)
        sql.Add(QStringLiteral("AND ISNULL(PI.ISMANDATORY, 0) = 0"));
    sql.Add(QStringLiteral("ORDER BY Date, VelkadoDateTimeOrder, WG.SortNumber, W.SortNumber "));
    sql.EndUpdate();
    BindText(DayStartsParam, dayStarts);
}

void TArrangementLineFX::Select4Ticket()
{
    // The parameters' columns, so that the caller sets them as the data class's values; the
    // line's columns are named through its alias.
    TTableDef& def = *TableDef();
    const auto addColumn = [&def](const QString& AName, TFieldType AType, int ASize) {
        if (def.Exist(AName) < 0)
            def.Add(AName, AType, ASize, false, true, false, 0, 0, QString(), QString(), QString(), QString());
    };
    addColumn(ArrivalDateParam, TFieldType::ftDateTime, 8);
    addColumn(QStringLiteral("DepartureDate"), TFieldType::ftDateTime, 8);
    const TTableDef& links = *VelkadoDef->ArrangementReservationsXtab();
    for (const QString& name : {ReferenceNumberParam, GuestNumberParam})
        if (def.Exist(name) < 0)
            def.Add(*links.GetItem(name), QString());
    addColumn(LocaleIdParam, TFieldType::ftInteger, 4);
    def.PrefixAllAttr(QStringLiteral("AL"));
    for (const QString& name : {ReferenceNumberParam, GuestNumberParam})
        def.GetItem(name)->FieldNamePrefix = QStringLiteral("ARX");

    const QString start = QStringLiteral("CONVERT(DATETIME, AL.Date, 112) + ") + TimeValue(QStringLiteral("AL.Time"));
    const QString hint = GetTableHintSQL();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.Select4Ticket*/DECLARE @ArrivalDate DATETIME, @ReferenceNumber INT, @GuestNumber INT, "
                           "@LocaleId INT"));
    sql.Add(QStringLiteral("SET @ArrivalDate = :ArrivalDate SET @ReferenceNumber = :ReferenceNumber SET @GuestNumber = :GuestNumber "
                           "SET @LocaleId = :LocaleId"));
    // A line without an end time ends as it starts.
    sql.Add(QStringLiteral("SELECT %1 AS ArrivalDate, CONVERT(DATETIME, AL.Date, 112) + "
                           "%2 AS DepartureDate,")
                .arg(start, TimeValue(QStringLiteral("CASE WHEN LEN(ISNULL(AL.DepartureTime, '')) < 5 THEN AL.Time ELSE AL.DepartureTime END"))));
    sql.Add(QStringLiteral("WG.SortNumber AS WGS, W.SortNumber AS WS, W.BookTimeInMinutesOnExport, %1 AS WareText, AL.Note,")
                .arg(Translated(QStringLiteral("TRW.Name"), QStringLiteral("AL.WareText"))));
    // One template per line, should the hotel have linked several to the printer type.
    sql.Add(QStringLiteral("(SELECT TOP 1 T.Name FROM PrinterTypeTemplateXtab PTX WITH (NOLOCK) INNER JOIN Templates T WITH (NOLOCK) "
                           "ON T.TemplateNumber = PTX.TemplateNumber WHERE PTX.FkCustomerHotel = RM.FkCustomerHotel "
                           "AND PTX.PrinterTypeNumber = PT.PkPrinterType ORDER BY PTX.TemplateNumber) AS TemplateName,"));
    sql.Add(QStringLiteral("AL.Pieces, AL.ArrangementLineNumber AS Id, PT.CashNoOfCopies AS Kind"));
    sql.Add(QStringLiteral("FROM ArrangementLines AL") + hint);
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX") + hint +
            QStringLiteral("ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber AND ARX.ReferenceNumber = @ReferenceNumber "
                           "AND ARX.GuestNumber = @GuestNumber"));
    sql.Add(QStringLiteral("INNER JOIN Ware W") + hint + QStringLiteral("ON W.WareNumber = AL.WareNumber"));
    sql.Add(QStringLiteral("INNER JOIN PrinterTypes PT") + hint +
            QStringLiteral("ON PT.PkPrinterType = W.OutputKindFk AND PT.PrinterTypeNumber = %1").arg(TicketPrinterType));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WareGroups WG") + hint + QStringLiteral("ON WG.WareGroupNumber = W.WareGroupNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ReservationMain RM") + hint + QStringLiteral("ON RM.ReferenceNumber = ARX.ReferenceNumber"));
    sql.Add(TranslationJoin(QStringLiteral("TRW"), WareTranslation, QStringLiteral("W.WareNumber"), QStringLiteral("@LocaleId")));
    sql.Add(QStringLiteral("WHERE (@ArrivalDate IS NULL OR %1 >= @ArrivalDate)").arg(start));
    sql.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY ArrivalDate"));
    CreateSQL();
    PrepareStatement();
    // Unset, a parameter is Null: every start, and no reservation.
    for (const QString& name : {ArrivalDateParam, ReferenceNumberParam, GuestNumberParam, LocaleIdParam})
        ParamByName(name).Clear();
}

void TArrangementLineFX::CopyTicket2ReportDataset(TDataSet& ADataset)
{
    TDataSet* tickets = ActiveDataset();
    if (!tickets || !tickets->Active() || tickets->IsEmpty())
        throw Exception(QStringLiteral("TArrangementLineFX.CopyTicket2ReportDataset: no ticket line is current"));
    for (const char* name : {"ArrivalDate", "DepartureDate", "WGS", "WS", "WareText", "Note", "TemplateName", "Pieces", "Id"})
        ADataset.FieldByName(QLatin1String(name))->SetAsVariant(tickets->FieldByName(QLatin1String(name))->AsVariant());
    ADataset.FieldByName(QStringLiteral("PrintedDate"))->SetAsDateTime(Now());
}
