// A run of the name-list window: its criteria into a new list (or the course plan of the GWO
// course list), the course attendees merged in, the sort, the layout and its filter, and
// the WINDA course file written instead of a report.
#include "Units/reports/NameListForm.h"

#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/output/TemplateFX.h"
#include "Units/products/ProductFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reservations/ReservationMeetingXTabFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QToolButton>

#include <cmath>
#include <set>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr int ProgressMaximum = 100;

// The filters of the hall layouts.
const QString CourseLines = QStringLiteral("Product <> '' AND Pax > 0");
const QString PassedCourses = QStringLiteral("Product <> '' AND IsProductPassed = 1");
const QString WINDAFilter = QStringLiteral("Product <> '' AND IsProductPassed = 1 AND IsGWOCourse = 1");
const QString GWODelegateFilter = QStringLiteral("Product <> '' AND Pax > 0 AND IsGWOCourse = 1 AND CertificateNumber <> ''");
const QString OPITOFilter =
    QStringLiteral("Product <> '' AND IsProductPassed = 1 AND Pax > 0 AND IsOPITOCourse = 1 AND CertificateNumber <> ''");
const QString CertificateFilter = QStringLiteral("Product <> '' AND Pax > 0 AND CertificateNumber <> ''");
const QString WINDAHeader = QStringLiteral("WINDA ID,Course Code,Course Completion Date,Previous Course Valid Until Date");
// The slash is the locale's date separator.
const QString WINDADate = QStringLiteral("yyyy/mm/dd");

TNamelistReport::TQuestion& Question()
{
    static TNamelistReport::TQuestion question;
    return question;
}

TNamelistReport::TSaveDialog& SaveDialog()
{
    static TNamelistReport::TSaveDialog dialog;
    return dialog;
}

TNamelistReport::TFileOpener& FileOpener()
{
    static TNamelistReport::TFileOpener opener;
    return opener;
}


int IntOrZero(const QString& AText)
{
    bool ok = false;
    const int n = AText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Written whole or not at all; raises with the reason on failure.
void SaveLines(const QStringList& ALines, const QString& AFileName)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QObject::tr("Cannot write %1: %2").arg(AFileName, file.errorString()));
    for (const QString& line : ALines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit())
        throw Exception(QObject::tr("Cannot write %1: %2").arg(AFileName, file.errorString()));
}

// Only an order on fields the rows have: a hall list lacks some of the room list's columns.
// Otherwise the rows keep their order.
void SetIndexIfFieldsExist(TDataSet& ARows, const QString& AIndex)
{
    for (const QString& field : AIndex.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!ARows.FindField(field)) {
            ARows.SetIndexFieldNames(QString());
            return;
        }
    ARows.SetIndexFieldNames(AIndex);
}

}   // namespace

void TNamelistReport::SetQuestion(TQuestion AQuestion) { Question() = std::move(AQuestion); }
void TNamelistReport::SetSaveDialog(TSaveDialog ADialog) { SaveDialog() = std::move(ADialog); }
void TNamelistReport::SetFileOpener(TFileOpener AOpener) { FileOpener() = std::move(AOpener); }

void TNamelistReport::SetCriteria(TMemQueryTable& AList)
{
    TListCriteria& c = AList.Criteria;
    TRoomListCriteria& r = AList.RoomCriteria;
    TNameListCriteria& n = AList.NameCriteria;
    THallListCriteria& h = AList.HallCriteria;
    QStringList hotels;
    for (int i = 0; i < clHotelList->Count(); ++i)
        if (clHotelList->Checked(i))
            hotels << QString::number(clHotelList->Objects(i));
    c.HotelNumbers = hotels.join(QLatin1Char(','));
    c.NameList = true;
    AList.Close();

    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked() ||
                     rbSignInNorway->isChecked();
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.SwitchFullName = cbNewFullName->isChecked();

    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);

    if (FReportType == TSubReportType::nlHall || (FUserSelectedNameList && rbPaperSizeA4->isChecked())) {
        c.QueryType = TQueryType::qtInHouse;
        c.BookingType = TBookingType::btHalls;
    } else {
        c.QueryType = TQueryType::qtNameList;
        n.PerDay = !cbPerDay->isHidden() && cbPerDay->isChecked();
        r.IncludeAdditionalResInfo = n.PerDay;
    }
    n.MaxRooms = IntOrZero(meRoomsTo->text());
    r.MinRooms = IntOrZero(meRoomsFrom->text());
    // Off: amounts as they are. On: the hotel's VAT factor (the list's own stands at 1).
    c.VATFactor = RoomListReportParts::ListVATFactor(cbCalcWithVATFactor->isChecked());

    c.Products = TProductFX::GetProductNumbers(edProductName->text());
    n.ShowWithOutNameList = cbOneGuestReservations->isChecked();
    if (!ReferenceNumber_Mask->text().trimmed().isEmpty())
        c.ReferenceNumberStr = ReportFormParts::WholeNumbers(ReferenceNumber_Mask->text());
    c.ShowRoomName = cbShowRoomName->isChecked();
    c.CustomerNumbers = ReportFormParts::WholeNumbers(edCustomerNumber->text());
    if (!cxcbHallRessourceType->isHidden()) {
        h.HallResourceTypeSet = RoomListReportParts::CheckedResourceTypes(*cxcbHallRessourceType);
    }
    h.IsOPITOReport = CertificateChecked() && !pnlHallReports->isHidden();
    if (!CheckBoxOwnerReservation1->isHidden())
        r.ReportOwnerReservation = ReportOwnerToggle::OwnerState(*CheckBoxOwnerReservation1);
    r.ShowPrices = true;
    // The course programme asks for a line per day as the presence list does.
    c.PagePerDay = rbSignInBrazil->isChecked() || rbCourseProgramme->isChecked();
    h.SignInBrazil = rbSignInBrazil->isChecked();
    const bool hallNames = !cbIncludeHallNameList->isHidden() && cbIncludeHallNameList->isChecked();
    n.IncludeNameAutoGenerated = !hallNames;
    if (!cbIncludeHallNameList->isHidden() && rbCourseSiteList2->isChecked())
        h.IncludeEmptyIATA = cbIncludeEmptyIATA->checkState() == Qt::Unchecked ? TCheckBoxState::cbUnchecked
                             : cbIncludeEmptyIATA->checkState() == Qt::Checked ? TCheckBoxState::cbChecked
                                                                               : TCheckBoxState::cbGrayed;
    n.GroupByHotel = rbGroupByHotel->isEnabled() && rbGroupByHotel->isChecked();
    c.ProjectCodeCSV = RoomListReportParts::CheckedCSV(clbProjectCode);
    FTotalPriceFormat = TMiscSMX::PriceDisplayFormat();
}

TDataSet* TNamelistReport::ReportDataSet() const
{
    return pplReservations->DataSet();
}

TppReport* TNamelistReport::PrepareNew()
{
    TppReport* result = TStandardReportModulForm_W10::PrepareNew();
    const ReportFormParts::TUpdatesHeld held(this);
    FList.reset();
    FHeadData.clear();
    FGWOCourses = rbGWOCources->isChecked();
    TVelkadoSplash* splash = Splash();
    if (FGWOCourses) {
        FCourseSearchPlanMX = std::make_unique<TCourseSearchPlanMX>();
        TCourseSearchPlanMX& plan = *FCourseSearchPlanMX;
        plan.SetArrivalDate(FromDate());
        plan.SetDepartureDate(ToDate());
        const TDateTime starts = THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts);
        plan.DateStart = TDateTime(starts.Value() - std::floor(starts.Value()));
        plan.ProductName.clear();
        plan.ReservationStatusCSV = GetStatusCSV();
        plan.ReservationTypeCSV = GetTypeCSV();
        plan.ProductNumberCSV.clear();
        plan.CountryNumberCSV.clear();
        QStringList hotels;
        for (int i = 0; i < clHotelList->Count(); ++i)
            if (clHotelList->Checked(i))
                hotels << QString::number(clHotelList->Objects(i));
        plan.HotelNumberCSV = hotels.join(QLatin1Char(','));
        plan.OnlyGWO = true;
        if (!plan.RefreshData(nullptr, {})) {
            // A failing select is the user's to see, not an empty list.
            ProcessLogError(QStringLiteral("TNamelistReport.PrepareNew: ") + plan.LastError(), QString(), {}, TParamPrintStyle::ppsBasic);
            if (splash)
                splash->close();
            TDialog::MessageDLGCenter(this, plan.LastError(), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
            return result;
        }
        if (splash)
            splash->SetMaxPosition(std::max(1, plan.GetMasterDataset()->RecordCount()));
        pplReservations->SetDataSet(plan.GetMasterDataset());
    } else {
        FHeads.reset();
        FList = std::make_unique<TMemQueryTable>();
        pplReservations->SetDataSet(FList.get());
        FList->SetFiltered(false);
    }
    if (splash) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("namelist")));
        splash->SetCurrentItem(tr("Drawing report.... Please wait"));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(ProgressMaximum);
        splash->StepIt(1);
    }
    if (!FGWOCourses) {
        TMemQueryTable& list = *FList;
        SetCriteria(list);
        if (splash)
            list.Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
        list.DoIt();
        list.Progress = {};
        if (!cbIncludeHallNameList->isHidden() && cbIncludeHallNameList->isChecked())
            MergeHallNameList();
        // A name list has one line per row and room line: the head's persons are the line's.
        if (list.Criteria.BookingType == TBookingType::btRooms && list.Active())
            FHeads = std::make_unique<THeadLines>(list, QString());
    }
    const bool showDOB = THotelSetupTX::SettingBool(TSetting::hsShowDOBInReports) || rbPhysicalHealtyList->isChecked();
    FShowDateOfBirth = showDOB;
    FShowOPITODateOfBirth = showDOB || rbOPITO->isChecked();
    FShowCourseSiteDateOfBirth = showDOB || rbCourseSiteList2->isChecked();
    ApplySortOrder();
    TDataSet* rows = ReportDataSet();
    if (rows && rows->Active())
        rows->First();
    const bool any = rows && rows->Active() && rows->RecordCount() > 0;
    if (!any) {
        ShowNoData();
        return result;
    }
    if (rbWINDA->isChecked() && ReportOutputType() == TReportOutputType::rotFile) {
        const QString text = tr("Do you want to generate text file?");
        const bool yes = Question() ? Question()(this, text)
                                    : TDialog::MessageDLGCenter(this, text, TMsgDlgType::mtConfirmation,
                                                                TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                                                                mrNo, 0) == mrYes;
        if (yes) {
            ExportWINDAFile();
            return result;
        }
    }
    GetEmailInfo()->Subject = tr("Namelist report");
    TppReport* chosen = ChooseLayout();
    if (!chosen) {
        ShowNoData();
        return result;
    }
    chosen->OnPrintDialogClose = chosen == Layout(S("ppReportCourseSiteList2")) ? CourseSiteList2PrintDialogClose
                                                                                 : TReportBuilderComponent::OnPrintDialogClose;
    PrepareLayout(*chosen);
    return chosen;
}

int TNamelistReport::PersonsOnce() const
{
    TDataSet* rows = ReportDataSet();
    if (FHeads && rows == FList.get())
        return FHeads->Counted(S("Pax"));
    TField* pax = rows ? rows->FindField(S("Pax")) : nullptr;
    return pax ? pax->AsInteger() : 0;
}

void TNamelistReport::SumPersonsOnce(TppDBCalc& ASum)
{
    ASum.OnGetValue = [this] { return Variant(PersonsOnce()); };
}

void TNamelistReport::ShowNoData()
{
    if (TVelkadoSplash* splash = Splash())
        splash->close();
    TDialog::MessageDLGCenter(this,
                              tr("No groups matched the criteria.") + QLatin1Char('\r') +
                                  tr("Please remember that reservations without a namelist aren't shown."),
                              TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

void TNamelistReport::MergeHallNameList()
{
    TMemQueryTable& list = *FList;
    list.SetIndexFieldNames(S("ReferenceNumber"));
    std::set<int> references;
    for (list.First(); !list.Eof(); list.Next())
        references.insert(list.FieldByName(S("ReferenceNumber"))->AsInteger());
    const bool firstNameFirst = cbNewFullName->isChecked();
    for (const int reference : references) {
        TReservationMeetingXTabFX attendees;
        attendees.SelectCourseArrivals(reference, false, false, {});
        TDataSet& rows = *attendees.Client();
        rows.Open();
        const auto in = [&rows](const char* AName) { return rows.FieldByName(QString::fromLatin1(AName)); };
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // A course line without attendees comes as an empty row: no one to list.
            if (in("ReferenceNumber")->IsNull())
                continue;
            const auto out = [&list](const char* AName) { return list.FieldByName(QString::fromLatin1(AName)); };
            list.Append();
            for (const char* same : {"ReferenceNumber", "GuestNumber", "LastName", "FirstName", "CountryCode", "Pax"})
                out(same)->SetAsVariant(in(same)->AsVariant());
            const QString first = in("FirstName")->AsString();
            const QString last = in("LastName")->AsString();
            const QString fullName = first.isEmpty()       ? last
                                     : firstNameFirst      ? first + QLatin1Char(' ') + last
                                                           : last + QStringLiteral(", ") + first;
            out("FullName")->SetAsString(fullName);
            out("NameToPrint")->SetAsString(fullName);
            const QString arrival = in("ArrivalDate")->AsString();
            const QString departure = in("DepartureDate")->AsString();
            out("ArrivalDate")->SetAsString(arrival);
            out("DepartureDate")->SetAsString(departure);
            out("BookingStatus")->SetAsString(in("Status")->AsString());
            const QDate from = QDate::fromString(arrival, QStringLiteral("yyyyMMdd"));
            const QDate to = QDate::fromString(departure, QStringLiteral("yyyyMMdd"));
            out("Days")->SetAsInteger(from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0);
            out("MethodOfPayment")->SetAsString(in("MethodOfPaymentText")->AsString());
            out("Product")->SetAsString(in("ProductName")->AsString());
            out("TotalPrice")->SetAsCurrency(in("Price")->AsCurrency());
            out("RoomType")->SetAsString(in("Type")->AsString());
            out("RoomNumber")->SetAsString(in("HallNumber")->AsString());
            list.Post();
        }
    }
}

void TNamelistReport::ApplySortOrder()
{
    if (FGWOCourses) {
        TDataSet* plan = ReportDataSet();
        if (!plan)
            return;
        const QString index = rbtn_Sort_Product->isChecked() ? S("Description")
                              : rbtn_Sort_Date->isChecked()  ? S("ArrivalDate;ArrivalTime")
                                                             : QString();
        if (!index.isEmpty())
            SetIndexIfFieldsExist(*plan, index);
        return;
    }
    TMemQueryTable& list = *FList;
    QString index;
    const bool courseFormat = CourseFormatChecked();
    const bool physical = rbPhysicalHealtyList->isChecked() || rbPhysicalHealtyListNew->isChecked() ||
                          rbPhysicalHealtyListWithSocialSecurity->isChecked() || rbSignIn->isChecked() ||
                          rbSignInDelegate->isChecked() || rbSignInBrazil->isChecked() || rbSanctions->isChecked() ||
                          rbSanctionsExcludeText->isChecked() || rbSanctionsExcludeTextInclComp->isChecked() ||
                          rbSignInVehicle->isChecked();
    if (courseFormat && rbtn_Sort_Alfa->isChecked())
        index = S("NameToPrint;DateStamp;ArrivalDate;ReferenceNumber;GuestNumber");
    else if (courseFormat && rbSortByNameCompany->isChecked())
        index = S("Company;NameToPrint;DateStamp;ArrivalDate;ReferenceNumber;GuestNumber");
    else if (courseFormat && rbtn_Sort_Product->isChecked())
        index = S("Product;NameToPrint;GuestCustomerNumber;DateStamp;ReferenceNumber;GuestNumber");
    else if (courseFormat && rbSortExpireDate->isChecked())
        index = S("ExpireDate;Product;GuestCustomerNumber;DateStamp;ReferenceNumber;GuestNumber");
    else if (physical)
        index = S("ProductGroup;NameToPrint;ReferenceNumber;GuestNumber");
    else if (rbHallNameList2->isChecked() || rbHallNameList3->isChecked())
        index = S("ProductGroup;ReferenceNumber;GuestNumber;NameToPrint;ReferenceNumber;GuestNumber");
    else if (rbtn_Sort_Alfa->isChecked())
        index = S("ReferenceNumber;NameToPrint;GuestNumber");
    else if (rbtn_Sort_Date->isChecked())
        index = S("ReferenceNumber;ArrivalDate;GuestNumber");
    else if (rbtn_Sort_Ref->isChecked())
        index = S("ReferenceNumber;GuestNumber");
    else if (rbtn_Sort_RoomNumber->isChecked())
        index = S("ReferenceNumber;RoomNumberSort;GuestNumber");
    else if (rbtn_Sort_Product->isChecked())
        index = S("Product;ReferenceNumber;GuestNumber");
    else if (rbSortByRoomType->isChecked())
        index = S("RoomType;ReferenceNumber;GuestNumber");
    else if (rbSortBySector->isChecked())
        index = S("Sector;ReferenceNumber;GuestNumber");
    else if (rbGroupByHotel->isChecked())
        index = S("HotelNumber;UnikArrName;Company;NameToPrint;ReferenceNumber;GuestNumber");
    SetIndexIfFieldsExist(list, index);
}

TppReport* TNamelistReport::UseLayout(const char* AName, const QString& AFilter, const QString& ASubject)
{
    TMemQueryTable* list = FList.get();
    if (list && !AFilter.isEmpty()) {
        list->SetFilter(AFilter);
        list->SetFiltered(true);
        if (list->RecordCount() == 0)
            return nullptr;
        list->First();
    }
    GetEmailInfo()->Subject = ASubject;
    TppReport* report = Layout(QString::fromLatin1(AName));
    report->SetDataPipeline(pplReservations.get());
    return report;
}

TppReport* TNamelistReport::ChooseLayout()
{
    const QString standard = tr("Namelist report");
    FNewPagePerGroup = false;
    const bool pageBreak = sbPPDay->isChecked();
    switch (FReportType) {
    case TSubReportType::Standard:
        return UseLayout(rbGroupByHotel->isChecked() ? "ppReportStandardPerHotel" : "ppReportStandard", {}, standard);
    case TSubReportType::Etiket:
        return UseLayout("ppReport2", {}, standard);
    case TSubReportType::ER:
        if (FTemplateFX && !FTemplateFX->Client()->IsEmpty()) {
            // The stored name-tag design on the list's rows, loaded into a new, empty layout.
            auto loaded = std::make_unique<TppReport>();
            loaded->SetName(S("ppReportNameTag"));
            FTemplateFX->LoadReportLayout(NameTagTemplate, *loaded, {pplReservations.get()});
            // The window knows its layouts by their names, whatever the design calls itself.
            loaded->SetName(S("ppReportNameTag"));
            SetOwner(FLayouts.at(S("ppReportNameTag")).get(), nullptr);
            SetOwner(loaded.get(), this);
            FLayouts[S("ppReportNameTag")] = std::move(loaded);
            FNameTagFromTemplate = true;
            return UseLayout("ppReportNameTag", {}, standard);
        }
        if (FNameTagFromTemplate) {
            BuildNameTag();
            FNameTagFromTemplate = false;
        }
        return UseLayout(rbPaperSizeA4->isChecked() ? "ppReportBordholder" : "ppReportNameTag", {}, standard);
    case TSubReportType::nlHall: {
        if (rbGWOCources->isChecked()) {
            TReportBuilderComponent::SetExcelColSpacing(GWOCoursesColumnSpacing);
            return UseLayout("ppReportGWOCourses", {}, rbGWOCources->text());
        }
        if (rbCourseSiteList2->isChecked()) {
            return UseLayout("ppReportCourseSiteList2", PassedCourses, LayoutTitle(S("ppReportCourseSiteList2")));
        }
        if (rbGWODelegates->isChecked()) {
            TReportBuilderComponent::SetExcelColSpacing(CertificateColumnSpacing);
            return UseLayout("ppReportGWODelegate", GWODelegateFilter, rbGWODelegates->text());
        }
        if (rbOPITO->isChecked()) {
            TReportBuilderComponent::SetExcelColSpacing(CertificateColumnSpacing);
            return UseLayout("ppReportOPITO", OPITOFilter, tr("OPITO"));
        }
        if (rbCertificate->isChecked()) {
            TReportBuilderComponent::SetExcelColSpacing(CertificateColumnSpacing);
            return UseLayout("ppReportOPITO", CertificateFilter, tr("OPITO"));
        }
        if (rbCourseProgramme->isChecked()) {
            FNewPagePerGroup = pageBreak;
            return UseLayout("ppReportHallCourseProgramme", CourseLines, tr("Course programme"));
        }
        if (rbWINDA->isChecked())
            return UseLayout("ppReportWINDA", WINDAFilter, LayoutTitle(S("ppReportWINDA")));
        if (rbHallNameList->isChecked())
            return UseLayout("ppRepNamelistHall", {}, standard);
        FNewPagePerGroup = pageBreak;
        if (rbSignInBrazil->isChecked())
            return UseLayout("ppReportSigninBrazil", CourseLines, standard);
        if (rbSignIn->isChecked() || rbSignInDelegate->isChecked())
            return UseLayout("ppReportSignIn", CourseLines, standard);
        if (rbSignInVehicle->isChecked())
            return UseLayout("ppReportSignInVehicle", CourseLines, standard);
        if (rbSignInNorway->isChecked())
            return UseLayout("ppReportSigninNorway", CourseLines, standard);
        if (rbHallNameList2->isChecked() || rbHallNameList3->isChecked())
            return UseLayout("ppReportNameList2", {}, standard);
        return UseLayout("ppRepNamelistHallPhysical", CourseLines, standard);
    }
    default:
        return UseLayout("ppReport1", {}, standard);
    }
}

QStringList TNamelistReport::WINDALines()
{
    QStringList lines;
    if (!FList)
        return lines;
    TMemQueryTable& list = *FList;
    list.SetFilter(WINDAFilter);
    list.SetFiltered(true);
    lines << WINDAHeader;
    for (list.First(); !list.Eof(); list.Next()) {
        const TDateTime departure = TDateTime(double(TString::ToDateTime(list.FieldByName(S("DepartureDate"))->AsString())));
        TField* expiry = list.FieldByName(S("GWOExpiryDate"));
        const double valid = expiry->IsNull() ? 0 : expiry->AsDateTime().Value();
        lines << list.FieldByName(S("WINDAId"))->AsString() + QLatin1Char(',') + list.FieldByName(S("CourseCode"))->AsString() +
                     QLatin1Char(',') + FormatDateTime(WINDADate, departure) + QLatin1Char(',') +
                     (valid > 0 ? FormatDateTime(WINDADate, TDateTime(valid)) : QString());
    }
    return lines;
}

TNamelistReport::TSaveRequest TNamelistReport::WINDASaveRequest() const
{
    TSaveRequest request;
    request.DefaultSuffix = QStringLiteral("csv");
    request.Filter = tr("CSV files (*.csv)");
    request.Folder = THotelSetupTX::Setting(TSetting::hsExportFileLocation);
    request.FileName = FormatDateTime(QStringLiteral("yyyy-mm-dd"), THotelSetupTX::SystemDateGet()) + QLatin1Char('-') +
                       GetHotelNameString(clHotelList) + QStringLiteral(".csv");
    return request;
}

void TNamelistReport::ExportWINDAFile()
{
    const QStringList lines = WINDALines();
    if (lines.size() < 2) {
        ShowNoData();
        return;
    }
    const TSaveRequest request = WINDASaveRequest();
    QString fileName = SaveDialog() ? SaveDialog()(this, request) : ReportFormParts::AskForSaveFile(this, request);
    if (fileName.isEmpty())
        return;
    if (QFileInfo::exists(fileName)) {
        try {
            SaveLines(lines, fileName);
        } catch (const Exception&) {
            // The file is held by another program: the lines go to a file of their own.
            fileName = TFileCL::GetTmpFileName(QStringLiteral(".txt"), {});
            SaveLines(lines, fileName);
        }
    } else {
        SaveLines(lines, fileName);
    }
    if (FileOpener())
        FileOpener()(fileName);
    else
        TSystemCL::QXExecuteFile(QLatin1Char('"') + fileName + QLatin1Char('"'), {}, {}, 0, 0, false);
}
