#include "Units/reports/economy/CreditLimitReport_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/economy/FolioFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/frontoffice_lists/ListStatusModes.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/StatisticLeadsFX.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// hsCreditMaxType: the value at which a guest without a card system is allowed no credit.
constexpr int CreditMaxTypeNone = 1;
constexpr int PaymentListHeight = 90;

// The report rows' fields with their widths; longer texts are cut to them.
struct TReportField {
    const char* Name;
    TFieldType Type;
    int Size;
};
const TReportField ClientFields[] = {
    {"DateStamp", TFieldType::ftString, 12},        {"ReferenceNumber", TFieldType::ftInteger, 0},
    {"GuestNumber", TFieldType::ftInteger, 0},      {"RoomNumber", TFieldType::ftString, 100},
    {"RoomNumberSort", TFieldType::ftInteger, 0},   {"RoomType", TFieldType::ftString, 8},
    {"BookingStatus", TFieldType::ftString, 2},     {"NameToPrint", TFieldType::ftString, 125},
    {"SortNameToPrint", TFieldType::ftString, 125}, {"Company", TFieldType::ftString, 25},
    {"CountryCode", TFieldType::ftString, 10},      {"NumberOfRooms", TFieldType::ftInteger, 0},
    {"Pax", TFieldType::ftInteger, 0},              {"Product", TFieldType::ftString, 30},
    {"FolioSaldo", TFieldType::ftCurrency, 0},      {"CreditMax", TFieldType::ftCurrency, 0},
    {"CreditDifference", TFieldType::ftCurrency, 0}, {"ReceptionNote", TFieldType::ftMemo, 0},
    {"ArrangementNote", TFieldType::ftMemo, 0},     {"SalesNote", TFieldType::ftMemo, 0},
    {"PaymentText", TFieldType::ftString, 50},      {"ArrivalDate", TFieldType::ftString, 20},
};
// The fields copied from the guest list as they stand.
const char* const CopiedFields[] = {"DateStamp",  "ReferenceNumber", "GuestNumber",   "RoomNumber", "RoomNumberSort",
                                    "RoomType",   "NameToPrint",     "SortNameToPrint", "Company",  "CountryCode",
                                    "NumberOfRooms", "Pax",          "Product",       "ReceptionNote", "ArrangementNote",
                                    "SalesNote",  "ArrivalDate"};

// A guest's row of a day in the report.
struct TGuestDay {
    QString Day;
    int Reference = 0, Guest = 0;
    bool operator==(const TGuestDay&) const = default;
};
size_t qHash(const TGuestDay& AKey, size_t ASeed = 0) { return qHashMulti(ASeed, AKey.Day, AKey.Reference, AKey.Guest); }

}   // namespace

const QString TCreditLimitReport::KeyPaymentABC = QStringLiteral("PaymentABC");
const QString TCreditLimitReport::KeyPaymentNo = QStringLiteral("PaymentNo");
const QString TCreditLimitReport::KeyPayment = QStringLiteral("Payment");

TCreditLimitReport::TCreditLimitReport(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Control - Credit limits"));
    rbtn_Sort_Alfa->setText(tr("Last name"));
    rbtn_Sort_Date->setText(tr("Date"));
    rbtn_Sort_Ref->setText(tr("Reference No."));
    rbtn_Sort_RoomNumber->setText(tr("Room Number"));
    for (QWidget* w : std::initializer_list<QWidget*>{cbCalcWithVATFactor, pnlHallCriteria, rbtn_Sort_GrpAlpha})
        w->hide();
    AddPaymentCriteria();
    FWareFX = std::make_unique<TWareFX>();
    CreateClientData();
    FList = std::make_unique<TMemQueryTable>();
    FList->Criteria.QueryType = TQueryType::qtInHouse;
    BuildLayout();
}

TCreditLimitReport::~TCreditLimitReport()
{
    if (FPipeline)
        FPipeline->SetDataSet(nullptr);
}

void TCreditLimitReport::AddPaymentCriteria()
{
    QWidget* filters = Criteria()->FilterPanel()->widget();
    QVBoxLayout* f = FilterLayout();
    int at = std::max(0, f->count() - 1);
    auto* amountCaption = new QLabel(tr("Remain credit (0 for all)"), filters);
    f->insertWidget(at++, amountCaption);
    seAmount = new QSpinBox(filters);
    seAmount->setObjectName(S("seAmount"));
    seAmount->setRange(0, std::numeric_limits<int>::max());
    f->insertWidget(at++, seAmount);
    f->insertWidget(at++, new QLabel(tr("Payment"), filters));
    auto* buttons = new QHBoxLayout;
    f->insertLayout(at++, buttons);
    sButton1 = AddCriteriaButton(filters, buttons, "sButton1", tr("All"));
    sButton2 = AddCriteriaButton(filters, buttons, "sButton2", tr("None"));
    sbSortPaymentByName = AddCriteriaButton(filters, buttons, "sbSortPaymentByName", tr("Abc"));
    sbSortPaymentBySortNumber = AddCriteriaButton(filters, buttons, "sbSortPaymentBySortNumber", tr("No."));
    for (QPushButton* b : {sbSortPaymentByName, sbSortPaymentBySortNumber}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    sbSortPaymentBySortNumber->setChecked(true);
    chkListBoxPayments = new TCheckListBox(filters);
    chkListBoxPayments->setObjectName(S("chkListBoxPayments"));
    chkListBoxPayments->setMinimumHeight(PaymentListHeight);
    f->insertWidget(at++, chkListBoxPayments);
    cbIncludeEarlyPayout = AddCriteriaCheckBox(filters, f, "cbIncludeEarlyPayout", tr("Include early payout"));
    f->insertWidget(at++, cbIncludeEarlyPayout);
    cbMarkTodayArrAsBlank = AddCriteriaCheckBox(filters, f, "cbMarkTodayArrAsBlank", tr("Todays arr. blank"));
    cbMarkTodayArrAsBlank->setToolTip(tr("Mark todays arrival as blank"));
    f->insertWidget(at++, cbMarkTodayArrAsBlank);
    connect(sButton1, &QPushButton::clicked, this, [this] { TCheckListBoxCL::SetAllChecked(chkListBoxPayments, true); });
    connect(sButton2, &QPushButton::clicked, this, [this] { TCheckListBoxCL::SetAllChecked(chkListBoxPayments, false); });
    connect(sbSortPaymentByName, &QPushButton::clicked, this, [this] { sbSortPaymentByNameClick(); });
    connect(sbSortPaymentBySortNumber, &QPushButton::clicked, this, [this] { sbSortPaymentBySortNumberClick(); });
}

void TCreditLimitReport::CreateClientData()
{
    FClientData = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FClientData->FieldDefs();
    for (const TReportField& d : ClientFields)
        defs.Add(S(d.Name), d.Type, d.Size);
    FClientData->CreateDataSet();
    FReportFields = std::make_unique<TFieldLookup>(*FClientData);
}

void TCreditLimitReport::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    SelectPaymentWares();
    FillPayments();
    auto previous = rcblHotel->OnClickCheck;
    rcblHotel->OnClickCheck = [this, previous](TCheckListBox& ASender, int AIndex) {
        if (previous)
            previous(ASender, AIndex);
        rcblHotelClickCheck();
    };
}

void TCreditLimitReport::SelectPaymentWares()
{
    TWareFX& wares = *FWareFX;
    wares.Client()->Close();
    wares.SelectByWareGroupType(TWareGroupTypeSet{TWareGroupType::wgtpayment});
    wares.SelectWithHotels(CheckedHotelNumbers(), TBooleanFunction::bfOR);
    wares.Client()->Open();
}

// Every payment ware in the order of the select (group, then sort number), all checked;
// alphabetic with "Abc" down.
void TCreditLimitReport::FillPayments()
{
    chkListBoxPayments->setSortingEnabled(false);
    chkListBoxPayments->Clear();
    TDataSet& rows = *FWareFX->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        chkListBoxPayments->AddItem(rows.FieldByName(S("WareName"))->AsString(), rows.FieldByName(S("WareNumber"))->AsInteger());
    TCheckListBoxCL::SetAllChecked(chkListBoxPayments, true);
    if (sbSortPaymentByName->isChecked())
        chkListBoxPayments->sortItems();
}

void TCreditLimitReport::rcblHotelClickCheck()
{
    SelectPaymentWares();
    FillPayments();
}

void TCreditLimitReport::sbSortPaymentByNameClick()
{
    if (sbSortPaymentByName->isChecked())
        chkListBoxPayments->sortItems();
}

// Back to the select's order, each item keeping its check.
void TCreditLimitReport::sbSortPaymentBySortNumberClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    chkListBoxPayments->setUpdatesEnabled(false);
    const QString unchecked = TCheckListBoxCL::GetCheckedObjects(chkListBoxPayments, false);
    FillPayments();
    ReportFormParts::CheckAllBut(*chkListBoxPayments, unchecked);
    chkListBoxPayments->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

QString TCreditLimitReport::CheckedPaymentCSV() const { return TCheckListBoxCL::GetCheckedObjects(chkListBoxPayments, true); }

void TCreditLimitReport::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    if (!sbSortPaymentBySortNumber->isChecked()) {
        sbSortPaymentBySortNumber->setChecked(true);
        sbSortPaymentBySortNumberClick();
    }
}

void TCreditLimitReport::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteBool(AKey, KeyPaymentABC, sbSortPaymentByName->isChecked());
    AFile.WriteBool(AKey, KeyPaymentNo, sbSortPaymentBySortNumber->isChecked());
    AFile.WriteString(AKey, KeyPayment, TCheckListBoxCL::GetCheckedObjects(chkListBoxPayments, false));
}

void TCreditLimitReport::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (AFile.SectionExists(AKey))
        ReportFormParts::CheckAllBut(*chkListBoxPayments, AFile.ReadString(AKey, KeyPayment, QString()));
    for (const auto& [button, key] : {std::pair{sbSortPaymentByName, &KeyPaymentABC}, std::pair{sbSortPaymentBySortNumber, &KeyPaymentNo}}) {
        const bool down = AFile.ReadBool(AKey, *key, false);
        if (down == button->isChecked())
            continue;
        button->setChecked(down);
        if (down)
            button == sbSortPaymentByName ? sbSortPaymentByNameClick() : sbSortPaymentBySortNumberClick();
    }
}

void TCreditLimitReport::SetFromDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    lblFrom->setText(DateToStr(AValue));
    ApplyStatusMode();
}

// Every time, whatever was changed by hand: the past in house and out of house; today the
// default statuses and in house; the future every booking status and in house.
void TCreditLimitReport::ApplyStatusMode()
{
    FOverrideAttr = false;
    ListStatusModes::Apply(*this, {.LaterInHouse = true, .EarlierInHouseOnly = true}, FLastMode, FOverrideAttr);
    if (FLastMode == ListStatusModes::pmEqual) {
        cbInHouse->setChecked(true);
        for (QCheckBox* c : {cbOutOfHouse, cbXCancelled, cbNoShow})
            c->setChecked(false);
    }
}

void TCreditLimitReport::SetToDate(TDateTime AValue)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    lblTo->setText(DateToStr(AValue));
}

void TCreditLimitReport::SetHotelNumberCSV(const QString& AValue)
{
    TADIListsStandardMDIForm_W10::SetHotelNumberCSV(AValue);
    if (!AValue.isEmpty())
        rcblHotelClickCheck();
}

QString TCreditLimitReport::AmountLabelText() const
{
    return seAmount->value() > 0 ? tr("Remaining credit") + S(" > ") + QString::number(seAmount->value()) : QString();
}

QString TCreditLimitReport::TitleText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Credit limit on %1").arg(DateToStr(TString::ToDateTime(FPageDay)));
    return tr("Credit limit on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TCreditLimitReport::SubjectText() const
{
    if (sbPagePerDay->isChecked())
        return tr("Credit limit report");
    return tr("Credit limit report on %1 to %2").arg(DateToStr(FromDate()), DateToStr(ToDate()));
}

QString TCreditLimitReport::BalanceText(const QString& AText) const
{
    if (!IsZeroAmountText(AText))
        return AText;
    if (!cbMarkTodayArrAsBlank->isChecked())
        return QString();
    const QString today = FormatDateTime(S("yyyymmdd"), THotelSetupTX::SystemDateGet());
    return FClientData->FieldByName(S("ArrivalDate"))->AsString() == today ? QString() : S("0");
}

namespace {

// Whether the locale writes its numbers with the digits 0 to 9: asked of the locale once
// while it stays the same, since a system locale answers through a query each time.
bool WritesLatinDigits(const QLocale& ALocale)
{
    thread_local QLocale known;
    thread_local bool latin = known.zeroDigit() == QStringLiteral("0");
    if (!(ALocale == known)) {
        known = ALocale;
        latin = known.zeroDigit() == QStringLiteral("0");
    }
    return latin;
}

// No text shorter than this without an exponent reads as a number too small for a double.
constexpr qsizetype NoUnderflowLength = 300;

}   // namespace

bool TCreditLimitReport::IsZeroAmountText(const QString& AText)
{
    const QString t = AText.trimmed();
    if (t.isEmpty())
        return true;
    // Asked of eight columns on every row: a text without digits (a product, a payment) is
    // no number, one of plain digits (a reference, a room, a count) is zero when all its
    // digits are, and one with a digit 1 to 9 and no exponent (an amount that is not zero)
    // is not zero whether the locale reads it or not; none of them needs the locale's parse.
    bool digits = false, plain = true, zeros = true, nonZero = false, exponent = false;
    for (const QChar c : t) {
        const bool digit = c.isDigit();
        digits = digits || digit;
        plain = plain && c >= u'0' && c <= u'9';
        zeros = zeros && c == u'0';
        nonZero = nonZero || (c >= u'1' && c <= u'9');
        exponent = exponent || c == u'e' || c == u'E';
    }
    if (!digits)
        return false;
    const QLocale locale;
    const bool latin = WritesLatinDigits(locale);
    if (latin && plain)
        return zeros;
    if (latin && nonZero && !exponent && t.size() < NoUnderflowLength)
        return false;
    bool ok = false;
    const double value = locale.toDouble(t, &ok);
    return ok ? value == 0 : t == QLatin1String("0");
}

TppReport* TCreditLimitReport::PrepareNew()
{
    TppReport* result = TADIListsStandardMDIForm_W10::PrepareNew();
    ShowProgress(tr("credit limit"), tr("Drawing report.... Please wait"));
    if (TVelkadoSplash* splash = Splash())
        FList->Progress = [splash](int APercent) { splash->SetCurrentPosition(APercent); };
    FPipeline->SetDataSet(nullptr);
    SetupQuery();
    FList->DoIt();
    FList->Progress = {};
    BuildCreditRows();
    FilterAndSort();
    FDayGroup->SetNewPage(sbPagePerDay->isChecked());
    FDayGroup->SetResetPageNo(sbPagePerDay->isChecked());
    FPipeline->SetDataSet(FClientData.get());
    FClientData->First();
    if (!FClientData->Eof()) {
        FReport->Footer().SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat());
        FFirstDay = FClientData->FieldByName(S("DateStamp"))->AsString();
        GetEmailInfo()->Subject = SubjectText();
        FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
        TReportBuilderComponent::SetExcelColSpacing(ExcelColumnSpacing);
        CloseProgress();
        return FReport.get();
    }
    CloseProgress();
    TDialog::MessageDLGCenter(this, tr("No Inhouse reservations in period."), TMsgDlgType::mtInformation,
                              TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    return result;
}

void TCreditLimitReport::SetupQuery()
{
    FExtraLines->SetLines(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()));
    FSeparator->SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports));
    TMemQueryTable& list = *FList;
    TListCriteria& c = list.Criteria;
    TRoomListCriteria& r = list.RoomCriteria;
    c.HotelNumbers = CheckedHotelNumbers();
    r.IncludeDepartureOnInhouse = false;
    // Not closed: the list empties itself for a new run, and a closed list cannot be reopened.
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btRooms;
    c.FromDate = FromDate();
    c.ToDate = ToDate();
    c.SpecifyRoomNumbers.clear();
    c.CustomerNumbers.clear();
    c.Products.clear();
    ReportFormParts::TypesIntoCriteria(*this, c);
    c.IncludeNotes = cbReceptionNote->isChecked() || cbArrangementNotes->isChecked() || cbSalesNotes->isChecked();
    r.IncludeDayReservations = false;
    r.IncludeGroupSeperator = rbtn_Sort_GrpAlpha->isChecked();
    ReportFormParts::StatusIntoCriteria(*this, c);
    r.IncludeOutOfOrder = false;
    c.PagePerDay = sbPagePerDay->isChecked();
    // Nothing checked is "-1": a list that matches no payment rather than every one.
    const QString payments = CheckedPaymentCSV();
    c.PaymentTypeCSV = payments.isEmpty() ? S("-1") : payments;
    c.ShowRoomName = cbShowRoomName->isChecked();
    r.ShowPrices = true;
    // The list is read into the credit rows alone, never printed as it stands.
    r.GuestFactsOnly = true;
}

struct TCreditLimitReport::TRowFields {
    // The list's.
    const TField* Reference;
    const TField* Guest;
    const TField* CreditMax;
    const TField* RoomNumber;
    const TField* RoomNumberSort;
    const TField* Rooms;
    const TField* Pax;
    // The report's.
    TField* RowRoomNumber;
    TField* RowRoomNumberSort;
    TField* RowRooms;
    TField* RowPax;
    // The credit card system authorises each row's credit; else the allowed credit is the
    // list's, unless the hotel keeps none.
    bool CardSystem;
    bool NoCreditMax;
};

Currency TCreditLimitReport::CreditMaxOfRow(const TRowFields& AFields)
{
    if (AFields.CardSystem)
        return TCreditCardDLL::AutorizedAmount(AFields.Reference->AsInteger(), AFields.Guest->AsInteger());
    if (AFields.NoCreditMax)
        return Currency();
    return AFields.CreditMax->AsCurrency();
}

void TCreditLimitReport::BuildCreditRows()
{
    TClientDataSet& rows = *FClientData;
    rows.SetFiltered(false);
    rows.SetIndexFieldNames(QString());
    rows.EmptyDataSet();
    TMemQueryTable& list = *FList;
    if (!list.AnyData())
        return;
    TLoginSMX& login = GetLoginSMX();
    const TField& referenceField = *list.FieldByName(S("ReferenceNumber"));
    const TField& guestField = *list.FieldByName(S("GuestNumber"));
    const TRowFields fields{&referenceField,
                            &guestField,
                            list.FieldByName(S("CreditMax")),
                            list.FieldByName(S("RoomNumber")),
                            list.FieldByName(S("RoomNumberSort")),
                            list.FieldByName(S("NumberOfRooms")),
                            list.FieldByName(S("Pax")),
                            rows.FieldByName(S("RoomNumber")),
                            rows.FieldByName(S("RoomNumberSort")),
                            rows.FieldByName(S("NumberOfRooms")),
                            rows.FieldByName(S("Pax")),
                            TCreditCardDLL::SystemExists(login.SignedIn() ? login.HotelCustomerNumber() : 0),
                            THotelSetupTX::SettingInt(TSetting::hsCreditMaxType) == CreditMaxTypeNone};
    const TField& dayField = *list.FieldByName(S("DateStamp"));
    // The guests' balances and early payouts are read once for the whole list, not per row.
    const QHash<QPair<int, int>, Currency> balances = TFolioFX::GetBalances(list.LinesReferences());
    const QSet<QPair<int, int>> earlyPayouts = cbIncludeEarlyPayout->isChecked() ? QSet<QPair<int, int>>() : TStatisticLeadsFX::EarlyCheckouts();
    std::vector<std::pair<TField*, const TField*>> copied;
    for (const char* name : CopiedFields)
        copied.emplace_back(rows.FieldByName(S(name)), list.FieldByName(S(name)));
    TField& status = *rows.FieldByName(S("BookingStatus"));
    TField& paymentText = *rows.FieldByName(S("PaymentText"));
    TField& saldo = *rows.FieldByName(S("FolioSaldo"));
    TField& creditMax = *rows.FieldByName(S("CreditMax"));
    TField& difference = *rows.FieldByName(S("CreditDifference"));
    // The room list holds a row's status as its number in text; its integer column stays empty.
    const TField& statusNumber = *list.FieldByName(S("BookingStatus"));
    const TField& payment = *list.FieldByName(S("MethodOfPaymentText"));
    // The list gives a row per room; the report one per guest and day: a guest's further rooms
    // join its row, their rooms and persons added, its balance and credit counted once.
    QHash<TGuestDay, TBookmark> guests;
    for (list.First(); !list.Eof(); list.Next()) {
        const int reference = referenceField.AsInteger();
        const int guest = guestField.AsInteger();
        if (earlyPayouts.contains({reference, guest}))
            continue;
        const TGuestDay key{dayField.AsString(), reference, guest};
        if (const auto known = guests.constFind(key); known != guests.constEnd()) {
            rows.GotoBookmark(*known);
            AddRoomToGuestRow(rows, fields);
            continue;
        }
        rows.Append();
        for (const auto& [to, from] : copied)
            to->Assign(*from);
        status.SetAsString(RoomListReportParts::StatusLetterOfText(statusNumber.AsString()));
        paymentText.SetAsString(payment.AsString());
        const Currency balance = balances.value({reference, guest});
        const Currency allowed = CreditMaxOfRow(fields);
        saldo.SetAsCurrency(balance);
        creditMax.SetAsCurrency(allowed);
        difference.SetAsCurrency(allowed - balance);
        rows.Post();
        guests.insert(key, rows.GetBookmark());
    }
}

void TCreditLimitReport::AddRoomToGuestRow(TClientDataSet& ARows, const TRowFields& AFields)
{
    ARows.Edit();
    TField& room = *AFields.RowRoomNumber;
    const QString more = AFields.RoomNumber->AsString().trimmed();
    if (!more.isEmpty()) {
        const QString rooms = room.AsString().trimmed();
        room.SetAsString((rooms.isEmpty() ? more : rooms + S(", ") + more).left(room.Size()));
    }
    TField& sort = *AFields.RowRoomNumberSort;
    sort.SetAsInteger(std::min(sort.AsInteger(), AFields.RoomNumberSort->AsInteger()));
    for (const auto& [to, from] : {std::pair{AFields.RowRooms, AFields.Rooms}, std::pair{AFields.RowPax, AFields.Pax}})
        to->SetAsInteger(to->AsInteger() + from->AsInteger());
    ARows.Post();
}

void TCreditLimitReport::FilterAndSort()
{
    TClientDataSet& rows = *FClientData;
    rows.SetFiltered(false);
    if (seAmount->value() > 0) {
        rows.SetFilter(S("CreditDifference >= ") + QString::number(seAmount->value()));
        rows.SetFiltered(true);
    }
    const QString day = sbPagePerDay->isChecked() ? S("DateStamp;") : QString();
    const std::pair<QRadioButton*, const char*> sorts[] = {{rbtn_Sort_Alfa, "SortNameToPrint;ReferenceNumber;GuestNumber"},
                                                           {rbtn_Sort_Date, "ArrivalDate;ReferenceNumber;GuestNumber"},
                                                           {rbtn_Sort_Ref, "ReferenceNumber;GuestNumber"},
                                                           {rbtn_Sort_RoomNumber, "RoomNumberSort;ReferenceNumber;GuestNumber"}};
    for (const auto& [button, fields] : sorts)
        if (button->isChecked()) {
            rows.SetIndexFieldNames(day + S(fields));
            break;
        }
}
