// The provision dataset of the provision window: on the transaction basis the commission
// postings on the reservations' folios summed per reservation guest (or, for the state
// agreement's exports, per invoice line), on the reservation basis the address's rate on the
// lodging turnover; each row with the guest's lodging, the receiver and, for exports, the
// invoice figures. Then ordered by the chosen sort.
#include "Units/reports/economy/ProvisionFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/HotelSMX.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

using K = TTemplateTypeReport;
const Set<TWareGroupType> LodgingKinds = {TWareGroupType::wgtRooms, TWareGroupType::wgtHalls, TWareGroupType::wgtManualRooms,
                                          TWareGroupType::wgtManualHalls};
constexpr int ProvisionKind = int(TWareGroupType::wgtProvision);

// The state agreement's framework contract, as the hotel keeps it.
struct TFramework {
    QString Contract, Date, Code;
};

// The current row of a select.
struct TSelectRow {
    TDataSet& Data;
    QString Text(const char* AField) const
    {
        const TField* f = Data.FindField(S(AField));
        return f && !f->IsNull() ? f->AsString() : QString();
    }
    int Int(const char* AField) const
    {
        const TField* f = Data.FindField(S(AField));
        return f && !f->IsNull() ? int(f->AsInteger()) : 0;
    }
    double Float(const char* AField) const
    {
        const TField* f = Data.FindField(S(AField));
        return f && !f->IsNull() ? f->AsFloat() : 0;
    }
    bool Bool(const char* AField) const
    {
        const TField* f = Data.FindField(S(AField));
        return f && !f->IsNull() && f->AsBoolean();
    }
};

// The lodging turnover of the reservation guest's shown, kept postings.
double Lodging(int AReference, int AGuest)
{
    TTransactionFX folio;
    folio.SelectFolioByReferenceNumber(AReference, AGuest, TPaymentType::ptNotDefined, TYesNo::ynYes, TYesNo::ynNo);
    folio.Open();
    return folio.Total(LodgingKinds, true, false).ToDouble();
}

// The whole days between two display dates.
long long Days(const QString& AFrom, const QString& ATo)
{
    return (long long)std::floor(double(TString::ToDateTime(ATo))) - (long long)std::floor(double(TString::ToDateTime(AFrom)));
}

void Put(TDataSet& AData, const char* AField, const Variant& AValue) { AData.FieldByName(S(AField))->SetAsVariant(AValue); }
double Get(TDataSet& AData, const char* AField) { return AData.FieldByName(S(AField))->AsFloat(); }

// The fields every new row takes from its select row alike on both bases.
void CopyCommon(TDataSet& cd, const TSelectRow& r, int AGuestNumber, TDateTime ASystemDate)
{
    Put(cd, "ReferenceNumber", r.Int("ReferenceNumber"));
    Put(cd, "AltResNo", r.Text("AltResNo"));
    Put(cd, "GuestNumber", AGuestNumber);
    const QString arrival = r.Text("ArrivalDate").trimmed().left(8), departure = r.Text("DepartureDate").trimmed().left(8);
    Put(cd, "SortArrivalDate", arrival);
    Put(cd, "SortDepartureDate", departure);
    Put(cd, "ArrivalDate", TString::QualifyDate(ASystemDate, arrival, QString()));
    Put(cd, "DepartureDate", TString::QualifyDate(ASystemDate, departure, QString()));
    Put(cd, "GuestName", r.Text("GuestName"));
    Put(cd, "RoomType", r.Text("RoomType"));
    Put(cd, "RoomTypeType", r.Text("RoomTypeType"));
    QString receiver = r.Text("AgencyName");
    if (receiver.isEmpty())
        receiver = r.Text("CompanyName");
    if (receiver.isEmpty())
        receiver = r.Text("AgentName");
    Put(cd, "AgencyName", receiver);
    for (const char* field : {"Voucher", "FirstName", "LastName", "Address1", "CountryCode", "ZipCode", "City", "ProjectCodeNumber"})
        Put(cd, field, r.Text(field));
    for (const char* field : {"AddressType", "ProvisionType", "Pax", "FolioNumber", "CustomerNumber", "TransactionNumber", "HotelNumber"})
        Put(cd, field, r.Int(field));
    Put(cd, "ProvisionRate", r.Float("ProvisionRate"));
    Put(cd, "HotelName", THotelSMX::HotelName(r.Int("HotelNumber"), false));
}

}   // namespace

int TProvisionReportForm::ExportKind() const
{
    if (!ExportChosen())
        return int(K::ttrUnknown);
    const QString text = cbExportType->currentText();
    for (int kind = 1; kind <= int(K::ttrReportLabelsCustom); ++kind)
        if (TemplateTypeText(kind) == text)
            return kind;
    return int(K::ttrUnknown);
}

QString TProvisionReportForm::CustomerNumberCSV() const
{
    // Anything but blanks, digits, commas and hyphens: no customer filter at all.
    static const QRegularExpression numberList(QStringLiteral("^[0-9, \\-]*$"));
    const QString text = edCustomerNo->text();
    if (!numberList.match(text).hasMatch())
        return {};
    return TTStrings::GetNumbers(text.simplified().remove(QLatin1Char(' ')), QLatin1Char(','), QLatin1Char('-'));
}

void TProvisionReportForm::InitializeRepQry()
{
    cd->SetIndexFieldNames(QString());
    cd->EmptyDataSet();
    const TDateSortOrder basis = rbArrival->isChecked()     ? TDateSortOrder::dsoArrival
                                 : rbDeparture->isChecked() ? TDateSortOrder::dsoDeparture
                                                            : TDateSortOrder::dsoNone;
    const QString hotels =
        TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS ? ReportFormParts::ObjectsCSV(*rcblHotel) : QString();
    QStringList kinds;
    for (const auto& [toggle, kind] : {std::pair{cbCompany, "2"}, std::pair{cbAgency, "3"}, std::pair{cbAgent, "4"}})
        if (toggle->isChecked())
            kinds << S(kind);
    const QString addressTypes = kinds.join(QLatin1Char(','));
    const QString provisionTypes = ReportFormParts::ObjectsCSV(*RzProvTypes);
    const QString roomTypes = ReportFormParts::ObjectsCSV(*cbRoomType);
    const QString customers = CustomerNumberCSV();
    // The selects always restrict by the provision types (the reservation select by the room
    // types too): an empty list selects nothing.
    const bool transactions = cbBasedOnTransactions->isChecked();
    if (provisionTypes.isEmpty() || (!transactions && roomTypes.isEmpty()))
        return;
    if (transactions)
        FromTransactions(basis, customers, hotels, addressTypes, provisionTypes, roomTypes);
    else
        FromReservations(basis, customers, hotels, addressTypes, provisionTypes, roomTypes);
    if (TVelkadoSplash* splash = Splash())
        splash->SetCurrentPosition(ProgressMaximum);
    QString index;
    if (rbPrvtypes->isChecked())
        index = cbPPcustomer->isChecked() ? S("CustomerNumber;ProvisionType") : S("ProvisionType");
    else if (rbSortArrival->isChecked())
        index = S("SortArrivalDate;LastName;ReferenceNumber;GuestNumber");
    else if (rbSortDeparture->isChecked())
        index = S("SortDepartureDate;LastName;ReferenceNumber;GuestNumber");
    else if (rbSortByReferenceNumber->isChecked())
        index = S("ReferenceNumber;GuestNumber");
    else if (rbSortByReferenceNumberDeparture->isChecked())
        index = S("ReferenceNumber;SortDepartureDate");
    else
        index = S("CustomerNumber;LastName;ReferenceNumber;GuestNumber");
    if (cbGroupByHotels->isChecked())
        index = S("HotelName;") + index;
    cd->SetIndexFieldNames(index);
    cd->First();
}

void TProvisionReportForm::FromTransactions(TDateSortOrder ABasis, const QString& ACustomers, const QString& AHotels,
                                            const QString& AAddressTypes, const QString& AProvisionTypes, const QString& ARoomTypes)
{
    const int kind = ExportKind();
    TFramework framework;
    if (kind == int(K::ttrProvisionExportState)) {
        const int hotel = GetLoginSMX().HotelCustomerNumber();
        framework.Contract = THotelSetupTX::Setting(TSetting::hsSKIRammeKontrakt, hotel);
        framework.Date = FormatDateTime(S("dd-mm-yyyy"), THotelSetupTX::SettingDateTime(TSetting::hsSKIRammeKontraktDato, hotel));
        framework.Code = THotelSetupTX::Setting(TSetting::hsSKIIndrapporteringsKode, hotel);
    }
    TTransactionFX select;
    select.SelectForProvisionReport(FromDate(), ToDate(), ABasis, ACustomers, AHotels, AAddressTypes, AProvisionTypes, TTemplateTypeReport(kind),
                                    ARoomTypes);
    select.Open();
    const bool exporting = ExportChosen();
    const bool expedia = exporting && cbExportType->currentText() == TemplateTypeText(int(K::ttrProvisionExportExpedia));
    const int chosen = exporting ? ChosenTemplate() : NoExportTemplate;
    const bool stateTemplate = chosen > 0 && (chosen == FEconomyTemplateNumber || chosen == FEconomyTemplateNumber2);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TDataSet& rows = *select.ActiveDataset();
    TDataSet& data = *cd;
    const TSelectRow r{rows};
    int previous = -1;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int transaction = r.Int("TransactionNumber");
        // One posting on consecutive rows counts once.
        if (transaction != previous) {
            const bool provision = r.Int("Payment") == ProvisionKind;
            const bool debit = r.Bool("Debit");
            const double amount = r.Float("Priceoverwrite");
            const int reference = r.Int("ReferenceNumber");
            const int invoice = r.Int("InvoiceBillNumber");
            bool found = false;
            if (chosen == FEconomyTemplateNumber && chosen > 0)
                found = data.Locate(S("ReferenceNumber;GuestNumber;InvoiceBillNumber;Payment"),
                                    QList<Variant>{Variant(reference), Variant(r.Int("GuestNumber")), Variant(double(invoice)), Variant(r.Int("Payment"))});
            if (!found && chosen == FEconomyTemplateNumber2 && chosen > 0)
                found = data.Locate(S("ReferenceNumber;GuestNumber;InvoiceBillNumber"),
                                    QList<Variant>{Variant(reference), Variant(r.Int("GuestNumber")), Variant(double(invoice))});
            if (!found && !stateTemplate)
                found = data.Locate(S("ReferenceNumber;GuestNumber"), QList<Variant>{Variant(reference), Variant(r.Int("TransactionGuestNumber"))});
            if (found) {
                data.Edit();
                if (provision)
                    Put(data, "TotalProvision", Get(data, "TotalProvision") + (debit ? -amount : amount));
                else
                    Put(data, "TotalPrice", Get(data, "TotalPrice") + (debit ? amount : -amount));
                if (stateTemplate) {
                    Put(data, "Pieces", data.FieldByName(S("Pieces"))->AsInteger() + r.Int("Pieces"));
                    Put(data, "TotalVAT", Get(data, "TotalVAT") + r.Float("VAT"));
                    Put(data, "TotalExclVAT", Get(data, "TotalPrice") - Get(data, "TotalVAT"));
                }
                data.Post();
            } else {
                AddTransactionRow(r.Data, stateTemplate, exporting, expedia, kind, framework.Contract, framework.Date, framework.Code, today);
            }
        }
        previous = transaction;
        if (TVelkadoSplash* splash = Splash())
            splash->StepIt(1);
    }
}

void TProvisionReportForm::AddTransactionRow(TDataSet& ARow, bool AStateTemplate, bool AExporting, bool AExpedia, int AKind,
                                             const QString& AContract, const QString& AContractDate, const QString& AReportingCode,
                                             TDateTime ASystemDate)
{
    const TSelectRow r{ARow};
    TDataSet& data = *cd;
    data.Append();
    const int guest = AStateTemplate ? r.Int("GuestNumber") : r.Int("TransactionGuestNumber");
    CopyCommon(data, r, guest, ASystemDate);
    Put(data, "Payment", r.Int("Payment"));
    Put(data, "TotalLogi", Lodging(r.Int("ReferenceNumber"), r.Int("TransactionGuestNumber")));
    const double amount = r.Float("Priceoverwrite");
    const bool debit = r.Bool("Debit");
    if (r.Int("Payment") == ProvisionKind)
        Put(data, "TotalProvision", debit ? -amount : amount);
    else
        Put(data, "TotalPrice", debit ? amount : -amount);
    if (AExporting) {
        const int type = r.Int("AddressType");
        Put(data, "EANNumber", r.Text(type == int(TAddressType::atAgency) ? "AgencyEAN" : type == int(TAddressType::atCompany) ? "CompanyEAN" : "AgentEAN"));
        Put(data, "InvoiceBillNumber", r.Float("InvoiceBillNumber"));
        const double price = Get(data, "TotalPrice");
        if (AStateTemplate) {
            Put(data, "TotalVAT", r.Float("VAT"));
            Put(data, "TotalExclVAT", price - r.Float("VAT"));
        } else {
            // The receipt's VAT breakdown: a line per percentage with its VAT, net and gross.
            Currency vat, net, gross;
            TTransactionFX tax;
            tax.SelectTax(r.Int("FolioNumber"), 0, r.Int("PkInvoice"));
            tax.Open();
            TDataSet& lines = *tax.ActiveDataset();
            for (lines.First(); !lines.Eof(); lines.Next()) {
                vat = vat + lines.FieldByName(S("Tax"))->AsCurrency();
                net = net + lines.FieldByName(S("PriceXTax"))->AsCurrency();
                gross = gross + lines.FieldByName(S("Price"))->AsCurrency();
            }
            Put(data, "TotalVAT", vat.ToDouble());
            Put(data, "TotalExclVAT", net.ToDouble());
            Put(data, "TotalInclVAT", gross.ToDouble());
        }
        Put(data, "HotelCVR", THotelSMX::CVRNumber(r.Int("HotelNumber")));
        if (!r.Text("DateTimeStamp").isEmpty())
            data.FieldByName(S("InvoiceDate"))->SetAsDateTime(ARow.FieldByName(S("DateTimeStamp"))->AsDateTime());
        const int pieces = r.Int("Pieces");
        const long long nights = Days(data.FieldByName(S("ArrivalDate"))->AsString(), data.FieldByName(S("DepartureDate"))->AsString());
        Put(data, "Pieces", AStateTemplate ? pieces : int(nights * pieces));
        Put(data, "NumberOfRooms", pieces);
        if (AKind == int(K::ttrProvisionExportState) || AKind == int(K::ttrProvisionExportStateHall) || AKind == int(K::ttrProvisionExportSKI)) {
            Put(data, "WareName", r.Text("WareName"));
            Put(data, "WareNumber", r.Int("WareNumber"));
            Put(data, "ExternalWareNumber", r.Text("ExternalWareNumber"));
            Put(data, "ExternalWareDesc", r.Text("ExternalWareName"));
            if (AKind == int(K::ttrProvisionExportStateHall) && r.Int("Pax") != 0)
                Put(data, "PricePerPieces", Get(data, "TotalInclVAT") / r.Int("Pax"));
            const int counted = data.FieldByName(S("Pieces"))->AsInteger();
            if (AKind != int(K::ttrProvisionExportStateHall) && counted != 0)
                Put(data, "PricePerPieces", (price - Get(data, "TotalVAT")) / counted);
        }
        if (AExpedia)
            Put(data, "AgencyName", r.Text("AgencyAttention"));
        Put(data, "CurrencyCode", r.Text("CurrencyCode"));
        Put(data, "NumberOfNights", int(Days(r.Text("ArrivalDate").left(8), r.Text("DepartureDate").left(8)) * pieces));
    }
    Put(data, "SKIRammeKontrakt", AContract);
    Put(data, "SKIRammeKontraktDato", AContractDate);
    Put(data, "SKIIndrapporteringsKode", AReportingCode);
    for (const char* field : {"TotalProvision", "TotalLogi"})
        if (data.FieldByName(S(field))->IsNull())
            Put(data, field, 0.0);
    data.Post();
}

void TProvisionReportForm::FromReservations(TDateSortOrder ABasis, const QString& ACustomers, const QString& AHotels,
                                            const QString& AAddressTypes, const QString& AProvisionTypes, const QString& ARoomTypes)
{
    TReservationFX select;
    select.SelectForProvisionReport(FromDate(), ToDate(), ABasis, ACustomers, AHotels, AAddressTypes, AProvisionTypes, ARoomTypes);
    select.Open();
    const TDateTime today = THotelSetupTX::SystemDateGet();
    TDataSet& rows = *select.ActiveDataset();
    TDataSet& data = *cd;
    const TSelectRow r{rows};
    for (rows.First(); !rows.Eof(); rows.Next()) {
        data.Append();
        CopyCommon(data, r, r.Int("GuestNumber"), today);
        const double lodging = Lodging(r.Int("ReferenceNumber"), r.Int("GuestNumber"));
        Put(data, "TotalLogi", lodging);
        Put(data, "TotalProvision", r.Float("ProvisionRate") * lodging / 100);
        Put(data, "Payment", 0);
        Put(data, "FolioNumber", -1);
        Put(data, "TransactionNumber", -1);
        data.Post();
        if (TVelkadoSplash* splash = Splash())
            splash->StepIt(1);
    }
}
