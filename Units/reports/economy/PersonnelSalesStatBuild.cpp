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

void TfrmPersonnelSalesStat::AddTurnover(TDataSet& ASales, int AMonth)
{
    TClientDataSet& t = *clDataSet;
    for (int k = 0; k < TurnoverKinds; ++k) {
        const TTurnoverKind kind = TTurnoverKind(k);
        if (!IsKindOn(kind))
            continue;
        const Currency amount = ASales.FieldByName(QString::fromLatin1(TurnoverFields[k]))->AsCurrency();
        for (const QString& name : {MonthField(kind, AMonth), TotalField(kind)}) {
            TField* f = t.FieldByName(name);
            f->SetAsCurrency(f->AsCurrency() + amount);
        }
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

    TClientDataSet& t = *clDataSet;
    const auto integer = [&ASales](const char* AName) { return ASales.FieldByName(QString::fromLatin1(AName))->AsInteger(); };
    for (ASales.First(); !ASales.Eof(); ASales.Next()) {
        bool any = false;
        for (const char* kind : TurnoverFields)
            any = any || ASales.FieldByName(QString::fromLatin1(kind))->AsCurrency() != Currency(0);
        if (!any)
            continue;
        if (!customers.isEmpty()) {
            const QString number = ASales.FieldByName(useContact ? QStringLiteral("ContactCustomerNumber")
                                                                 : QStringLiteral("CustomerNumber"))->AsString().trimmed();
            if (number.isEmpty() || !customers.contains(QLatin1Char(',') + number + QLatin1Char(',')))
                continue;
        }
        if (!OwnerReservationAccepted(integer("Link"), integer("CustomerNumber")))
            continue;
        const int user = integer("UserIdNumber");
        const int group = key.isEmpty() ? 0 : ASales.FieldByName(key)->AsInteger();
        const int month = integer("MonthIdx");
        bool found = false;
        if (byCustomer)
            found = t.Locate(QStringLiteral("GroupField"), Variant(group));
        else if (!key.isEmpty())
            found = t.Locate(QStringLiteral("UserIdNumber;GroupField"), QList<Variant>{Variant(user), Variant(group)});
        else
            found = t.Locate(QStringLiteral("UserIdNumber"), Variant(user));
        if (found)
            t.Edit();
        else {
            t.Append();
            if (!key.isEmpty()) {
                QString name;
                if (key == QLatin1String("CustomerNumber"))
                    name = CustomerName(ASales, *addresses).trimmed();
                else
                    name = names.value(group);
                t.FieldByName(QStringLiteral("GroupFieldName"))->SetAsString((name.trimmed().isEmpty() ? noName : name).left(GroupFieldNameSize));
                t.FieldByName(QStringLiteral("GroupField"))->SetAsInteger(group);
            }
            if (!byCustomer) {
                const QString code = ASales.FieldByName(QStringLiteral("UserIdCode"))->AsString().trimmed();
                t.FieldByName(QStringLiteral("UserIdNumber"))->SetAsInteger(user);
                t.FieldByName(QStringLiteral("UserIdCode"))->SetAsString((code.isEmpty() ? noName : code).left(UserIdCodeSize));
            }
        }
        if (month >= 1 && month <= Months)
            AddTurnover(ASales, month);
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
