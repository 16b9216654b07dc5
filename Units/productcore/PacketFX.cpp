#include "Units/productcore/PacketFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/LikePattern.h"

#include <QRegularExpression>

#include <memory>

namespace {

std::unique_ptr<TPacketFX> GShared;

const QString SearchParam = QStringLiteral("pSearchText");
const QString HotelsField = QStringLiteral("Hotels");
// The hotel condition of the packet report asks for at least one hotel of the list.
constexpr int ReportHotelFunction = int(TBooleanFunction::bfOR);

void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    AList.Clear();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

// The columns of the packet report's select that its order may name.
const QStringList SpecifiedColumns{
    "Packet.PacketNumber", "PacketNumber", "Packet.Text", "Text", "Packet.Description", "Description",
    "PacketItem_NEW.PriceOverwrite", "PriceOverwrite", "PacketItem_NEW.Time", "Time", "SortNumber_1", "SortNumber_2",
    "Ware.ResultAccountNumber", "ResultAccountNumber", "PacketItem_NEW.TextOverwrite", "TextOverwrite",
    "PacketItem_NEW.DebType", "DebType", "PacketItem_NEW.Arrangement", "Arrangement", "DepartmentServiceOverwrite",
    "TextWithPacketNumber", "WareNote", "Pris"};
const QStringList SummaryColumns{"Packet.PacketNumber", "PacketNumber", "Packet.Text", "Text", "Packet.Description",
                                 "Description", "Pris"};

// The report's order goes into the statement as given: only ORDER BY with its columns, each
// optionally ASC or DESC.
QString ReportOrder(const QString& ASortOrder, bool ASpecified)
{
    const QString order = ASortOrder.trimmed();
    if (order.isEmpty())
        return order;
    static const QRegularExpression head(QStringLiteral("^ORDER\\s+BY\\s+(.+)$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)"
                                                        "(?:\\s+(ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(order);
    bool valid = m.hasMatch();
    const QStringList& columns = ASpecified ? SpecifiedColumns : SummaryColumns;
    if (valid)
        for (const QString& part : m.captured(1).split(QLatin1Char(','))) {
            const QRegularExpressionMatch i = item.match(part);
            if (!i.hasMatch() || !columns.contains(i.captured(1), Qt::CaseInsensitive)) {
                valid = false;
                break;
            }
        }
    if (!valid)
        throw EConvertError(QStringLiteral("\"%1\" is not an ORDER BY of the packet report's columns").arg(ASortOrder));
    return order;
}

}   // namespace

void TPacketFX::AddSearch(const QString& ASearchStr, bool AAllowWildcards)
{
    FSearchPrefix.clear();
    if (ASearchStr.isEmpty())
        return;
    if (AAllowWildcards) {
        WhereSQL().Add(QStringLiteral("AND ") + TString::FormatCriteria(QStringLiteral("Text"), ASearchStr, false));
        return;
    }
    const QString text = QString(ASearchStr).remove(QLatin1Char('*'));
    if (text.isEmpty())
        return;
    FSearchPrefix = LikePattern::Prefix(text);
    WhereSQL().Add(QStringLiteral("AND Text LIKE :") + SearchParam);
}

void TPacketFX::BindSearch()
{
    if (FSearchPrefix.isEmpty())
        return;
    CreateSQL();
    ParamByName(SearchParam).SetAsString(FSearchPrefix);
}

void TPacketFX::OpenPackets(bool AShowMarkAsDeleted, const QString& ASearchStr, bool AAllowWildcards)
{
    SetLines(SelectSQL(), {QStringLiteral("/*%1.OpenPackets*/SELECT * FROM dbo.Packet").arg(ClassName()) + GetTableHintSQL()});
    WhereSQL().Clear();
    AddSearch(ASearchStr, AAllowWildcards);
    if (!AShowMarkAsDeleted)
        SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY Text"));
    BindSearch();
}

void TPacketFX::SelectWithHotels(const QString& AHotelNumberList, bool AShowMarkAsDeleted, TBooleanFunction ABooleanFunction,
                                 const QString& ASearchStr, const QString& VisibleFields, bool AAllowWildcards)
{
    // The list goes between quotes into the statement: whole numbers only.
    const QString hotels = TIntegerList::Parse(AHotelNumberList).CSV();
    QString select = QStringLiteral("/*%1.SelectWithHotels*/ SELECT *").arg(ClassName());
    if (VisibleFields.split(QLatin1Char(';')).contains(HotelsField))
        select += QStringLiteral(", dbo.GetPacketNumberHotelsStr(dbo.Packet.PacketNumber) AS Hotels");
    SetLines(SelectSQL(), {select + QStringLiteral(" FROM dbo.Packet ") + GetTableHintSQL()});
    WhereSQL().Clear();
    AddSearch(ASearchStr, AAllowWildcards);
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND dbo.PacketHotelNumber(Packet.PacketNumber,'%1',%2)=1").arg(hotels).arg(int(ABooleanFunction)));
    if (!AShowMarkAsDeleted)
        SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY Text"));
    BindSearch();
}

void TPacketFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND IsNull(Packet.MarkAsDeleted,0)=0"));
}

void TPacketFX::SelectHotelNumbers(int APacketNumber)
{
    QStringList lines{
        QStringLiteral("/*%1.SelectHotelNumbers*/ SELECT DISTINCT PacketNumber,HotelNumber FROM dbo.Departments D  WITH (NOLOCK)")
            .arg(ClassName()),
        QStringLiteral("INNER JOIN dbo.PacketItem_NewDepartmentXTab PDX  WITH (NOLOCK) ON PK_Department=FK_Department AND PDX.Type=1"),
        QStringLiteral("INNER JOIN dbo.PacketItem_New  WITH (NOLOCK) ON PacketItem_New.PacketItemNumber=PDX.PacketItemNumber")};
    if (APacketNumber > 0)
        lines << QStringLiteral("AND PacketNumber=%1").arg(APacketNumber);
    SetLines(SelectSQL(), lines);
}

void TPacketFX::SelectWithHotelsCheckedBasic(const QString& APacketCondition)
{
    SetLines(SelectSQL(),
             {QStringLiteral("/*%1.SelectWithHotelsCheckedBasic*/SELECT DISTINCT Customer.HotelNumber,Customer.LastName AS Name,"
                             "CASE WHEN Departments.HotelNumber+1 > 0 THEN 1 ELSE 0 END AS Checked FROM dbo.Customer WITH (NOLOCK)")
                  .arg(ClassName()),
              QStringLiteral("INNER JOIN dbo.PacketItem_New  WITH (NOLOCK) ON (Customer.HotelNumber>0 OR Customer.LocalHotel=1) AND "
                             "PacketItem_New.PacketNumber ") + APacketCondition,
              QStringLiteral("INNER JOIN dbo.PacketItem_NewDepartmentXTab WITH (NOLOCK) ON PacketItem_NewDepartmentXTab.PacketItemNumber = "
                             "PacketItem_New.PacketItemNumber AND PacketItem_NewDepartmentXTab.Type=1"),
              QStringLiteral("LEFT OUTER JOIN dbo.Departments  WITH (NOLOCK) ON Departments.PK_Department=PacketItem_NewDepartmentXTab.FK_Department "
                             "AND Customer.HotelNumber=Departments.HotelNumber")});
    SetLines(WhereSQL(), {QStringLiteral("AND (Customer.HotelNumber>0 OR Customer.LocalHotel=1)"),
                          QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) = 0")});
}

void TPacketFX::SelectWithHotelsChecked(int APacketNumber)
{
    SelectWithHotelsCheckedBasic(QStringLiteral("=%1").arg(APacketNumber));
}

void TPacketFX::SelectWithHotelsCheckedFromProduct(int AProductNumber)
{
    SelectWithHotelsCheckedBasic(
        QStringLiteral("IN (SELECT DISTINCT FK_PacketNumber FROM ProductPricePacket WITH (NOLOCK) INNER JOIN Packet WITH (NOLOCK) ON "
                       "ProductPricePacket.FK_PacketNumber = Packet.PacketNumber WHERE ProductPricePacket.FK_ProductNumber = %1 AND "
                       "Packet.MarkAsDeleted IS NULL)")
            .arg(AProductNumber));
}

void TPacketFX::SelectWithHotelsCheckedFromPacket(int APacketNumber)
{
    SetLines(SelectSQL(),
             {QStringLiteral("/*%1.SelectWithHotelsCheckedFromPacket*/SELECT  DISTINCT Customer.HotelNumber,Customer.LastName AS Name, "
                             "CASE WHEN DBO.PacketHotelNumber(%2, CONVERT(VARCHAR(3),Customer.HotelNumber),1) = 1 THEN 1 ELSE 0 END "
                             "AS Checked FROM dbo.Customer WITH (NOLOCK)")
                  .arg(ClassName())
                  .arg(APacketNumber)});
    SetLines(WhereSQL(), {QStringLiteral("AND (Customer.HotelNumber>0 OR Customer.LocalHotel=1)"),
                          QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) = 0")});
    SetOrderBySQL(QStringLiteral("ORDER BY Customer.LastName"));
}

void TPacketFX::SelectWithHotelsChecked(const QString& AhotelList)
{
    const QString hotels = TIntegerList::Parse(AhotelList).CSV();
    SetSelectMode(SelectMode() + TSelectMode::smCustom + TSelectMode::smNoIndex);
    QString select = QStringLiteral("/*TPacketFX.SelectWithHotelsChecked*/SELECT HotelNumber, LastName AS Name,");
    if (!hotels.isEmpty())
        select += QStringLiteral("CASE WHEN dbo.IsHotelInHotelList(HotelNumber,'%1' )=1 THEN 1 ELSE 0 END AS Checked FROM dbo.Customer "
                                 "WITH (NOLOCK)")
                      .arg(hotels);
    else
        select += QStringLiteral("0 AS Checked FROM dbo.Customer") + GetTableHintSQL();
    SetLines(SelectSQL(), {select});
    SetLines(WhereSQL(), {QStringLiteral("AND (HotelNumber>0 OR LocalHotel=1)"), QStringLiteral("AND ISNULL(Customer.MarkAsDeleted, 0) = 0")});
    SetOrderBySQL(QStringLiteral("ORDER BY Customer.LastName"));
}

void TPacketFX::SelectForPackageReport(const QString& AHotelNumberCSV, bool ASpecified, const QString& ASortOrder,
                                       bool AIncludeDeleted)
{
    const QString hotels = TIntegerList::Parse(AHotelNumberCSV).CSV();
    const QString order = ReportOrder(ASortOrder, ASpecified);
    QStringList where;
    QStringList lines;
    if (ASpecified) {
        lines << QStringLiteral("SELECT Packet.PacketNumber, Packet.Text, Packet.Description,")
              << QStringLiteral("PacketItem_NEW.PriceOverwrite, PacketItem_NEW.Time,")
              << QStringLiteral("WAREGROUPS.SortNumber AS SortNumber_1, Ware.SortNumber AS SortNumber_2,")
              << QStringLiteral("Ware.ResultAccountNumber, PacketItem_NEW.TextOverwrite,")
              << QStringLiteral("PacketItem_NEW.DebType, PacketItem_NEW.Arrangement,")
              << QStringLiteral("DBO.GetPacketItemDepartmentStr(PacketItem_NEW.PacketItemNumber, 1, 0, 0) AS DepartmentServiceOverwrite,")
              << QStringLiteral("Packet.Text + Convert(VarChar,Packet.PacketNumber) as TextWithPacketNumber,")
              << QStringLiteral("Ware.Note AS WareNote, ") << QStringLiteral("(SELECT SUM(PacketItem_NEW.PriceOverwrite)")
              << QStringLiteral("   FROM PacketItem_NEW  WITH (NOLOCK)")
              << QStringLiteral("   WHERE PacketItem_NEW.PacketNumber = Packet.PacketNumber and (DebType <> 2) and (Debtype <> 6) and "
                                "(Debtype <> 9)) AS Pris")
              << QStringLiteral("FROM Packet  WITH (NOLOCK)")
              << QStringLiteral("INNER JOIN PacketItem_NEW  WITH (NOLOCK) ON PacketItem_NEW.PacketNumber = Packet.PacketNumber")
              << QStringLiteral("INNER JOIN Ware  WITH (NOLOCK) ON PacketItem_NEW.WareNumber = Ware.WareNumber")
              << QStringLiteral("INNER JOIN WAREGROUPS  WITH (NOLOCK) ON Ware.WareGroupNumber = WAREGROUPS.WareGroupNumber");
        if (!AIncludeDeleted)
            where << QStringLiteral("AND ISNULL(Packet.MarkAsDeleted, 0) = 0");
    } else {
        lines << QStringLiteral("SELECT Packet.PacketNumber, Packet.Text, Packet.Description, ")
              << QStringLiteral("(SELECT SUM(PacketItem_NEW.PriceOverwrite)") << QStringLiteral("   FROM PacketItem_NEW  WITH (NOLOCK)")
              << QStringLiteral("   WHERE (PacketItem_NEW.PacketNumber = Packet.PacketNumber) and (DebType <> 2) and (Debtype <> 6) and "
                                "(Debtype <> 9)) AS Pris")
              << QStringLiteral("FROM Packet  WITH (NOLOCK)")
              << QStringLiteral("INNER JOIN  PacketItem_NEW  WITH (NOLOCK) ON Packet.PacketNumber = PacketItem_NEW.PacketNumber");
        if (!AIncludeDeleted)
            where << QStringLiteral("AND Packet.MarkAsDeleted is null");
    }
    if (!hotels.isEmpty())
        where << QStringLiteral("AND dbo.PacketHotelNumber(Packet.PacketNumber,'%1',%2)=1").arg(hotels).arg(ReportHotelFunction);
    if (!ASpecified) {
        // The grouping follows the conditions, or the joins when there are none (no WHERE).
        const QString groupBy = QStringLiteral("GROUP BY Packet.PacketNumber, Packet.Text, Packet.Description");
        if (where.isEmpty())
            lines << groupBy;
        else
            where << groupBy;
    }
    SetLines(SelectSQL(), lines);
    SetLines(WhereSQL(), where);
    SetOrderBySQL(order);
}

bool TPacketFX::Find(const QString& APacketName)
{
    const bool clientOpen = HasClient() && Client()->Active();
    return LocateX(VelkadoDef->Packet()->Text(), Variant(APacketName),
                   clientOpen ? TLocateOptions{TLocateOption::loCaseInsensitive} : TLocateOptions{});
}

bool TPacketFX::FindNumber(int APacketNumber)
{
    return LocateX(VelkadoDef->Packet()->PacketNumber(), Variant(APacketNumber));
}

int TPacketFX::GetPacketItemCount()
{
    const int packet = HasClient() && Client()->Active() ? Client()->FieldByName(VelkadoDef->Packet()->PacketNumber())->AsInteger()
                                                         : Properties->PacketNumber();
    TExtSQLQuery query(nullptr, State());
    query.SQL().Add(QStringLiteral("/*TPacketFX.GetPacketItemCount*/SELECT COUNT(*) AS PacketItemCount FROM PacketItem_New WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE PacketNumber=%1").arg(packet));
    query.Open();
    return query.FieldByName(QStringLiteral("PacketItemCount"))->AsInteger();
}

void TPacketFX::CopyPacket(TDbState* AXState, int ADestPacketNumber, int APacketItemIdNumber, const QString& ANewName,
                           const QString& ANewDescription)
{
    const int packet = HasClient() && Client()->Active() ? Client()->FieldByName(VelkadoDef->Packet()->PacketNumber())->AsInteger()
                                                         : Properties->PacketNumber();
    TExtStoredProc proc(nullptr, QStringLiteral("CopyPacket"), AXState);
    proc.ParamByName(QStringLiteral("OldPacketNumber")).SetAsInteger(packet);
    proc.ParamByName(QStringLiteral("NewPacketNumber")).SetAsInteger(ADestPacketNumber);
    proc.ParamByName(QStringLiteral("NewPacketName")).SetAsString(ANewName);
    proc.ParamByName(QStringLiteral("NewDescription")).SetAsString(ANewDescription);
    proc.ParamByName(QStringLiteral("APacketItemId")).SetAsInteger(APacketItemIdNumber);
    proc.ExecProc();
}

void TPacketFX::EnablePacket(TDbState* AState, int APacketNumber)
{
    TExtSQLQuery query(nullptr, AState);
    query.SQL().Add(QStringLiteral("UPDATE PACKET SET MarkAsDeleted = NULL WHERE PacketNumber = %1").arg(APacketNumber));
    query.ExecSQL();
}

bool TPacketFX::ExistsPacket(const QString& APacketName)
{
    TPacketFX fx(nullptr, TXState::GetDefaultState());
    // QString::trimmed takes blanks only; control characters go too, as the name is compared.
    QString name = APacketName;
    while (!name.isEmpty() && name.front() <= u' ')
        name.remove(0, 1);
    while (!name.isEmpty() && name.back() <= u' ')
        name.chop(1);
    fx.Properties->SetText(name);
    fx.Client()->Open();
    const bool found = !fx.Client()->IsEmpty();
    fx.Client()->Close();
    return found;
}

int TPacketFX::GetPacketNumber(const QString& APacketName)
{
    TPacketFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetText(APacketName);
    fx.Open();
    return fx.IsEmpty() ? 0 : fx.Properties->PacketNumber();
}

QString TPacketFX::GetPacketNameFromPacketNumber(int APacketNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*%1.GetPacketNameFromPacketNumber*/ SELECT Packet.Text FROM PACKET WITH (NOLOCK)").arg(query.ClassName()));
    query.SQL().Add(QStringLiteral("WHERE PacketNumber = %1").arg(APacketNumber));
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

TPacketFX* TPacketFX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TPacketFX>();
        made->Client()->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

namespace PacketFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    GShared.reset();
}

}   // namespace PacketFX
