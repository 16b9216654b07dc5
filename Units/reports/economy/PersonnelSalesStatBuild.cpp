// The staff sales statistic's in-memory table: one row per staff member, per customer or per
// pair of staff member and group, with the twelve months and the total of each of the five
// turnover kinds, built from the sales routine's rows.
#include "Units/reports/economy/PersonnelSalesStat_W10.h"

#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/statistics/PurposeCodeFX.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>

#include <stdexcept>
#include <vector>

namespace {

constexpr int UserIdCodeSize = 20;
constexpr int GroupFieldNameSize = 50;
constexpr int Months = 12;
// The product key of a row whose room lines carry several products.
constexpr int SeveralProducts = -1;

const char* const NoName = QT_TRANSLATE_NOOP("TfrmPersonnelSalesStat", "<None>");

QString Column(const char* AName) { return QString::fromLatin1(AName); }

// The names of a shared code list by key.
QHash<int, QString> NamesOf(TDataSet& AList, const char* AKey, const char* AText)
{
    QHash<int, QString> names;
    for (AList.First(); !AList.Eof(); AList.Next())
        names.insert(AList.FieldByName(Column(AKey))->AsInteger(), AList.FieldByName(Column(AText))->AsString().trimmed());
    return names;
}

}   // namespace

QString TfrmPersonnelSalesStat::MonthField(TTurnoverKind AKind, int AMonth)
{
    return QString::fromLatin1(TurnoverFields[int(AKind)]) + QString::number(AMonth);
}

QString TfrmPersonnelSalesStat::TotalField(TTurnoverKind AKind)
{
    return QString::fromLatin1(TurnoverFields[int(AKind)]) + QStringLiteral("Total");
}

QString TfrmPersonnelSalesStat::KeyColumn(TGrouping AGrouping)
{
    switch (AGrouping) {
    case TGrouping::Staff: return {};
    case TGrouping::POSStaff:
    case TGrouping::StaffPOS: return QStringLiteral("PointOfSale");
    case TGrouping::SegmentStaff:
    case TGrouping::StaffSegment: return QStringLiteral("MarketSegment");
    case TGrouping::GuestTypeStaff:
    case TGrouping::StaffGuestType: return QStringLiteral("GuestType");
    case TGrouping::PurposeStaff:
    case TGrouping::StaffPurpose: return QStringLiteral("PurposeCode");
    case TGrouping::TypeStaff:
    case TGrouping::StaffType: return QStringLiteral("ReservationType");
    case TGrouping::StatusStaff:
    case TGrouping::StaffStatus: return QStringLiteral("Status");
    case TGrouping::ProductStaff:
    case TGrouping::StaffProduct: return QStringLiteral("ProductNumber");
    case TGrouping::CustomerStaff:
    case TGrouping::Customer:
    case TGrouping::StaffCustomer: return QStringLiteral("CustomerNumber");
    }
    return {};
}

bool TfrmPersonnelSalesStat::IsKindOn(TTurnoverKind AKind) const
{
    const QCheckBox* toggles[TurnoverKinds] = {cbTurnoverRooms, cbTurnoverDaymeeting, cbTurnoverHalls, cbTurnoverTable,
                                               cbTurnoverExtra};
    return toggles[int(AKind)]->isChecked();
}

void TfrmPersonnelSalesStat::PrepareDataSet()
{
    if (clDataSet) {
        clDataSet->EmptyDataSet();
        return;
    }
    clDataSet = std::make_unique<TClientDataSet>();
    TClientDataSet& t = *clDataSet;
    t.FieldDefs().Add(QStringLiteral("UserIdNumber"), TFieldType::ftInteger, 0);
    t.FieldDefs().Add(QStringLiteral("UserIdCode"), TFieldType::ftString, UserIdCodeSize);
    t.FieldDefs().Add(QStringLiteral("GroupField"), TFieldType::ftInteger, 0);
    t.FieldDefs().Add(QStringLiteral("GroupFieldName"), TFieldType::ftString, GroupFieldNameSize);
    for (int m = 1; m <= Months; ++m)
        for (int k = 0; k < TurnoverKinds; ++k)
            t.FieldDefs().Add(MonthField(TTurnoverKind(k), m), TFieldType::ftCurrency, 0);
    for (int k = 0; k < TurnoverKinds; ++k)
        t.FieldDefs().Add(TotalField(TTurnoverKind(k)), TFieldType::ftCurrency, 0);
    t.CreateDataSet();
    t.SetLogChanges(false);
    FPipeline->SetDataSet(&t);
}

bool TfrmPersonnelSalesStat::OwnerReservationAccepted(int ALink, int ACustomer) const
{
    if (CheckBoxOwnerReservation1->isHidden())
        return true;
    switch (OwnerReservationState()) {
    case TReportOwnerReservation::rorIncluded: return true;
    // Owner reservations are those whose link is their own customer.
    case TReportOwnerReservation::rorExcluded: return (ALink == 0 && ACustomer == 0) || ALink != ACustomer;
    case TReportOwnerReservation::rorOnly: return ALink == ACustomer && ALink > 0;
    }
    return true;
}

// The customer's name from the booking row's first address of the type, through the address
// data class's own select, compiled once per build: each group binds its row's numbers and
// steps it, with no dataset made per group.
class TfrmPersonnelSalesStat::TAddressNames {
public:
    explicit TAddressNames(TReservationAddressFX& AAddresses)
        : FSelect(Session(AAddresses), AAddresses.SQL().Text()),
          FReference(FSelect.ParamIndex(QStringLiteral("ReferenceNumber"))),
          FGuest(FSelect.ParamIndex(QStringLiteral("GuestNumber"))),
          FType(FSelect.ParamIndex(QStringLiteral("AddressType")))
    {
    }

    // Empty when the row has no address of the type.
    QString Name(int AReference, int AGuest, int AType)
    {
        FSelect.SetInteger(FReference, AReference).SetInteger(FGuest, AGuest).SetInteger(FType, AType).Execute();
        const TDbResultSet& rows = FSelect.Result();
        if (rows.RowCount() == 0)
            return {};
        if (FFirst < 0) {
            FFirst = rows.ColumnIndex(QStringLiteral("FIRSTNAME"));
            FLast = rows.ColumnIndex(QStringLiteral("LASTNAME"));
            if (FFirst < 0 || FLast < 0)
                throw std::runtime_error("The address select gives no FIRSTNAME and LASTNAME");
        }
        // A Null name reads as empty, as the dataset's field reads it.
        const auto text = [&rows](int AColumn) {
            const TDbValue& value = rows.Value(0, AColumn);
            return value.IsNull() ? QString() : value.AsString();
        };
        const QString first = text(FFirst).trimmed();
        const QString last = text(FLast);
        return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
    }

private:
    static TDbSession& Session(TReservationAddressFX& AAddresses)
    {
        TDbState* state = AAddresses.State() ? AAddresses.State() : TXState::GetDefaultState();
        TDbSession* session = state ? state->SQLConnection() : nullptr;
        if (!session)
            throw std::runtime_error("No database session for the address select");
        return *session;
    }

    TDbStatement FSelect;
    const int FReference, FGuest, FType;
    int FFirst = -1, FLast = -1;
};

QString TfrmPersonnelSalesStat::CustomerName(const TCustomerRow& ARow, TAddressNames* AAddresses) const
{
    const int type = RoomListReportParts::CheckedCSV(ccbCustomerType).toInt();
    if (ARow.Customer <= 0 || type == 0)
        return {};
    if (!cbUseContactPerson->isChecked())
        return AAddresses ? AAddresses->Name(ARow.Reference, ARow.Guest, type) : QString();
    TCustomerFX contact;
    contact.Properties->SetCustomerNumber(ARow.Contact);
    contact.Open();
    if (contact.ActiveDataset()->IsEmpty())
        return {};
    contact.ActiveDataset()->First();
    const QString first = contact.Properties->FIRSTNAME().trimmed();
    const QString last = contact.Properties->LASTNAME();
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}

void TfrmPersonnelSalesStat::BuildStatistic(TDataSet& ASales)
{
    const TGrouping grouping = Grouping();
    const QString key = KeyColumn(grouping);
    const bool byCustomer = grouping == TGrouping::Customer;
    const QString noName = tr(NoName);
    const bool useContact = cbUseContactPerson->isChecked();
    QString customers;
    if (!edCustomerNumber->text().trimmed().isEmpty())
        customers = QLatin1Char(',') + TTStrings::GetNumbers(edCustomerNumber->text()) + QLatin1Char(',');

    // The names of the chosen key, read once per build.
    QHash<int, QString> names;
    if (key == QLatin1String("PointOfSale"))
        names = NamesOf(*TPointOfSalesFX::Shared()->ActiveDataset(), "Number", "Text");
    else if (key == QLatin1String("MarketSegment"))
        names = NamesOf(*TSegmentFX::Shared()->ActiveDataset(), "Number", "Text");
    else if (key == QLatin1String("GuestType"))
        names = NamesOf(*TGuestTypeFX::Shared()->ActiveDataset(), "TypeNumber", "Text");
    else if (key == QLatin1String("PurposeCode"))
        names = NamesOf(*TPurposeCodeFX::Shared()->ActiveDataset(), "PurposeCodeNumber", "Text");
    else if (key == QLatin1String("ProductNumber")) {
        names = NamesOf(*TProductCoreFX::Shared()->ActiveDataset(), "ProductNumber", "ProductName");
        names.insert(SeveralProducts, tr("+Product"));
    } else if (key == QLatin1String("ReservationType")) {
        for (int i = 0; i < int(ReservationTypeTexts.size()); ++i)
            names.insert(i, ReservationTypeTexts[size_t(i)]);
    } else if (key == QLatin1String("Status")) {
        for (int i = 0; i < int(ReservationStatusTexts.size()); ++i)
            names.insert(i, ReservationStatusTexts[size_t(i)]);
    }
    const bool customerKey = key == QLatin1String("CustomerNumber");

    // Fields resolved once per build: the sales rows' and the statistic's.
    TClientDataSet& t = *clDataSet;
    const auto source = [&ASales](const QString& AName) { return ASales.FieldByName(AName); };
    TField* amounts[TurnoverKinds];
    for (int k = 0; k < TurnoverKinds; ++k)
        amounts[k] = source(QString::fromLatin1(TurnoverFields[k]));
    TField* const customerNumber = source(QStringLiteral("CustomerNumber"));
    TField* const filterNumber = useContact ? source(QStringLiteral("ContactCustomerNumber")) : customerNumber;
    TField* const link = source(QStringLiteral("Link"));
    TField* const userField = source(QStringLiteral("UserIdNumber"));
    TField* const groupSource = key.isEmpty() ? nullptr : source(key);
    TField* const monthField = source(QStringLiteral("MonthIdx"));
    TField* const codeSource = byCustomer ? nullptr : source(QStringLiteral("UserIdCode"));
    TField* const referenceField = customerKey ? source(QStringLiteral("ReferenceNumber")) : nullptr;
    TField* const guestField = customerKey ? source(QStringLiteral("GuestNumber")) : nullptr;
    TField* const contactField = customerKey && useContact ? source(QStringLiteral("ContactCustomerNumber")) : nullptr;
    TField* monthTargets[Months + 1][TurnoverKinds] = {};
    TField* totals[TurnoverKinds] = {};
    for (int k = 0; k < TurnoverKinds; ++k) {
        if (!IsKindOn(TTurnoverKind(k)))
            continue;
        totals[k] = t.FieldByName(TotalField(TTurnoverKind(k)));
        for (int m = 1; m <= Months; ++m)
            monthTargets[m][k] = t.FieldByName(MonthField(TTurnoverKind(k), m));
    }
    TField* const groupName = t.FieldByName(QStringLiteral("GroupFieldName"));
    TField* const groupTarget = t.FieldByName(QStringLiteral("GroupField"));
    TField* const userTarget = t.FieldByName(QStringLiteral("UserIdNumber"));
    TField* const codeTarget = t.FieldByName(QStringLiteral("UserIdCode"));

    // Each row of the statistic by its staff member and group (by group alone per customer),
    // summed in memory in the order the groups first appear and written once at the end. A
    // month that no row reaches stays empty, as do the kinds switched off.
    struct TGroupRow {
        int User = 0, Group = 0;
        QString Code;
        TCustomerRow Customer;   // the group's first row, whose booking names a customer group
        Currency Sums[Months + 1][TurnoverKinds] = {};
        bool Reached[Months + 1] = {};
        bool AnyMonth = false;
    };
    std::vector<TGroupRow> groups;
    QHash<qint64, int> groupOf;

    for (ASales.First(); !ASales.Eof(); ASales.Next()) {
        Currency values[TurnoverKinds];
        bool any = false;
        for (int k = 0; k < TurnoverKinds; ++k) {
            values[k] = amounts[k]->AsCurrency();
            any = any || values[k] != Currency(0);
        }
        if (!any)
            continue;
        if (!customers.isEmpty()) {
            const QString number = filterNumber->AsString().trimmed();
            if (number.isEmpty() || !customers.contains(QLatin1Char(',') + number + QLatin1Char(',')))
                continue;
        }
        if (!OwnerReservationAccepted(link->AsInteger(), customerNumber->AsInteger()))
            continue;
        const int user = userField->AsInteger();
        const int group = groupSource ? groupSource->AsInteger() : 0;
        const int month = monthField->AsInteger();
        const qint64 rowKey = byCustomer ? qint64(group) : key.isEmpty() ? qint64(user) : (qint64(user) << 32) | quint32(group);
        auto found = groupOf.constFind(rowKey);
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(rowKey, int(groups.size()));
            TGroupRow& row = groups.emplace_back();
            row.User = user;
            row.Group = group;
            if (codeSource)
                row.Code = codeSource->AsString();
            if (customerKey)
                row.Customer = {customerNumber->AsInteger(), referenceField->AsInteger(), guestField->AsInteger(),
                                contactField ? contactField->AsInteger() : 0};
        }
        if (month < 1 || month > Months)
            continue;
        TGroupRow& row = groups[size_t(found.value())];
        row.Reached[month] = true;
        row.AnyMonth = true;
        for (int k = 0; k < TurnoverKinds; ++k) {
            if (!totals[k])
                continue;
            row.Sums[month][k] += values[k];
            row.Sums[0][k] += values[k];
        }
    }

    std::unique_ptr<TReservationAddressFX> addresses;
    std::unique_ptr<TAddressNames> addressNames;
    if (customerKey && !useContact && !groups.empty()) {
        addresses = std::make_unique<TReservationAddressFX>();
        addresses->SelectAddressesReferenceGuestNumberPrepared();
        addressNames = std::make_unique<TAddressNames>(*addresses);
    }
    for (const TGroupRow& row : groups) {
        t.Append();
        if (!key.isEmpty()) {
            const QString name = customerKey ? CustomerName(row.Customer, addressNames.get()).trimmed() : names.value(row.Group);
            groupName->SetAsString((name.trimmed().isEmpty() ? noName : name).left(GroupFieldNameSize));
            groupTarget->SetAsInteger(row.Group);
        }
        if (!byCustomer) {
            const QString code = row.Code.trimmed();
            userTarget->SetAsInteger(row.User);
            codeTarget->SetAsString((code.isEmpty() ? noName : code).left(UserIdCodeSize));
        }
        for (int k = 0; k < TurnoverKinds; ++k) {
            if (!totals[k])
                continue;
            for (int m = 1; m <= Months; ++m)
                if (row.Reached[m])
                    monthTargets[m][k]->SetAsCurrency(row.Sums[m][k]);
            if (row.AnyMonth)
                totals[k]->SetAsCurrency(row.Sums[0][k]);
        }
        t.Post();
    }
}

void TfrmPersonnelSalesStat::RoundToThousands()
{
    TClientDataSet& t = *clDataSet;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        for (int k = 0; k < TurnoverKinds; ++k) {
            QStringList names{TotalField(TTurnoverKind(k))};
            for (int m = 1; m <= Months; ++m)
                names << MonthField(TTurnoverKind(k), m);
            for (const QString& name : names) {
                TField* f = t.FieldByName(name);
                if (!f->IsNull())
                    f->SetAsCurrency(ReportFormParts::InThousands(f->AsCurrency()));
            }
        }
        t.Post();
    }
}
