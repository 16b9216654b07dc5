// The staff sales statistic's in-memory table: one row per staff member, per customer or per
// pair of staff member and group, with the twelve months and the total of each of the five
// turnover kinds, built from the sales routine's rows.
#include "Units/reports/economy/PersonnelSalesStat_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Units/customers/CustomerFX.h"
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

void TfrmPersonnelSalesStat::AddTurnover(TField* const ASource[TurnoverKinds], TField* const AMonthFields[TurnoverKinds],
                                         TField* const ATotals[TurnoverKinds])
{
    for (int k = 0; k < TurnoverKinds; ++k) {
        if (!ATotals[k])
            continue;
        const Currency amount = ASource[k]->AsCurrency();
        for (TField* f : {AMonthFields[k], ATotals[k]})
            f->SetAsCurrency(f->AsCurrency() + amount);
    }
}

QString TfrmPersonnelSalesStat::CustomerName(TDataSet& ASales, TReservationAddressFX& AAddresses) const
{
    const int customer = ASales.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger();
    const int type = RoomListReportParts::CheckedCSV(ccbCustomerType).toInt();
    if (customer <= 0 || type == 0)
        return {};
    QString first, last;
    if (cbUseContactPerson->isChecked()) {
        TCustomerFX contact;
        contact.Properties->SetCustomerNumber(ASales.FieldByName(QStringLiteral("ContactCustomerNumber"))->AsInteger());
        contact.Open();
        if (contact.ActiveDataset()->IsEmpty())
            return {};
        contact.ActiveDataset()->First();
        first = contact.Properties->FIRSTNAME().trimmed();
        last = contact.Properties->LASTNAME();
    } else {
        AAddresses.Close();
        AAddresses.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(ASales.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger());
        AAddresses.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(ASales.FieldByName(QStringLiteral("GuestNumber"))->AsInteger());
        AAddresses.ParamByName(QStringLiteral("AddressType")).SetAsInteger(type);
        AAddresses.Open();
        TDataSet& rows = *AAddresses.ActiveDataset();
        if (rows.IsEmpty())
            return {};
        rows.First();
        first = rows.FieldByName(QStringLiteral("FIRSTNAME"))->AsString().trimmed();
        last = rows.FieldByName(QStringLiteral("LASTNAME"))->AsString();
    }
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
    std::unique_ptr<TReservationAddressFX> addresses;
    if (key == QLatin1String("CustomerNumber")) {
        addresses = std::make_unique<TReservationAddressFX>();
        addresses->SelectAddressesReferenceGuestNumberPrepared();
    }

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
    // Each row of the statistic by its staff member and group (by group alone per customer).
    QHash<qint64, TBookmark> rowsByKey;

    for (ASales.First(); !ASales.Eof(); ASales.Next()) {
        bool any = false;
        for (TField* amount : amounts)
            any = any || amount->AsCurrency() != Currency(0);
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
        const auto found = rowsByKey.constFind(rowKey);
        if (found != rowsByKey.constEnd()) {
            t.GotoBookmark(found.value());
            t.Edit();
        } else {
            t.Append();
            if (!key.isEmpty()) {
                QString name;
                if (key == QLatin1String("CustomerNumber"))
                    name = CustomerName(ASales, *addresses).trimmed();
                else
                    name = names.value(group);
                groupName->SetAsString((name.trimmed().isEmpty() ? noName : name).left(GroupFieldNameSize));
                groupTarget->SetAsInteger(group);
            }
            if (!byCustomer) {
                const QString code = codeSource->AsString().trimmed();
                userTarget->SetAsInteger(user);
                codeTarget->SetAsString((code.isEmpty() ? noName : code).left(UserIdCodeSize));
            }
        }
        if (month >= 1 && month <= Months)
            AddTurnover(amounts, monthTargets[month], totals);
        t.Post();
        if (found == rowsByKey.constEnd())
            rowsByKey.insert(rowKey, t.GetBookmark());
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
