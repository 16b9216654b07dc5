// The provision window's built-in layouts, built once per window on A4: the portrait and
// landscape lists (a group per hotel, shown with "Group by hotel", and the totals of every
// line), the two lists with a page per customer, the customer letter, and the state
// agreement's column layout whose saved texts form its invoice file. The columns name the
// text handlers the window registers, as the stored export layouts do.
#include "Units/reports/economy/ProvisionFormUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/output/TemplateFX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <cmath>
#include <tuple>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double MarginTop = 12.7, MarginBottom = 7.54, MarginSide = 7.9, StateMargin = 6.35;
constexpr double FontSize = 8;
constexpr double HeaderHeight = 28.84, LetterHeaderHeight = 95.515;
constexpr double RowHeight = 4.2, CaptionTop = 18, CaptionStep = 3.6, TotalHeight = 6;
constexpr double HotelWidth = 80, LineStep = 4.5;
const QString AmountFormat = QStringLiteral("0.00;-0.00");
const QString SummaryFormat = QStringLiteral("###,###.00");
// The values of the state agreement's invoice file are separated by semicolons.
const QString StateFileDelimiter = QStringLiteral(";");
constexpr auto Rt = TppTextAlignment::taRightJustified;

// One column of the list, customer and letter layouts: its caption lines, its share of the
// width and what it prints.
enum class TColumn { Reference, Guest, Name, Voucher, RoomType, Arrival, Days, Departure, Pax, Rate, Logi, Provision, Type, Net };
struct TColumnDef {
    TColumn Kind;
    const char* Caption;
    const char* Caption2;
    double Share;
};
// The two provision columns as wide as "Provision" in bold, "Days" and the dates whole on a
// portrait page; the names that give up the room wrap.
constexpr TColumnDef Columns[] = {{TColumn::Reference, "Ref. nr", "", 14},     {TColumn::Guest, "Guest Name", "", 18.5},
                                  {TColumn::Name, "Name", "", 18.5},           {TColumn::Voucher, "Voucher", "", 13},
                                  {TColumn::RoomType, "Room type", "", 10},    {TColumn::Arrival, "Arrival", "", 14.5},
                                  {TColumn::Days, "Days", "", 8},              {TColumn::Departure, "Departure", "", 14.5},
                                  {TColumn::Pax, "Pax", "", 6},                {TColumn::Rate, "Provision", "rate %", 13.5},
                                  {TColumn::Logi, "Charged", "logi price", 13}, {TColumn::Provision, "Provision", "amount", 13},
                                  {TColumn::Type, "Provision", "type", 13.5},  {TColumn::Net, "Net price", "", 13}};

// Which layout the column set is for.
enum class TKind { ListPortrait, ListLandscape, CustomerPortrait, CustomerLandscape, Letter };

bool Shown(TKind AKind, TColumn AColumn)
{
    if (AKind == TKind::Letter)
        return AColumn != TColumn::Name && AColumn != TColumn::RoomType;
    return true;
}

QString CaptionOf(TKind AKind, const TColumnDef& AColumn)
{
    if (AColumn.Kind == TColumn::Reference && AKind == TKind::ListPortrait)
        return S("Ref. No.");
    if (AColumn.Kind == TColumn::Voucher && AKind == TKind::Letter)
        return S("Voucher nr.");
    if (AColumn.Kind == TColumn::RoomType)
        return AKind == TKind::ListPortrait ? S("R-type") : S("Room type");
    return S(AColumn.Caption);
}

double Net(TDataSet& ARow)
{
    return ARow.FieldByName(S("TotalLogi"))->AsFloat() - ARow.FieldByName(S("TotalProvision"))->AsFloat();
}

// A net amount as a row shows it: two decimals, halves away from zero.
double AsShown(double AValue) { return std::round(AValue * 100.0) / 100.0; }

}   // namespace

struct TProvisionReportForm::TLayouts {
    std::unique_ptr<TppReport> ListPortrait, ListLandscape, CustomerPortrait, CustomerLandscape, Letter, State;
    // The portrait list's voucher column: the voucher on the transaction basis, else the project.
    TppLabel* VoucherCaption = nullptr;
    TppDBText* VoucherText = nullptr;
};

TProvisionReportForm::TProvisionReportForm(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Provision - Commission"));
    CreateControls();
    CreateDataSet();
    CreateLayouts();
}

TProvisionReportForm::~TProvisionReportForm()
{
    // The pipeline lets go of the dataset before either goes.
    ppDBProvisionPipeline->SetDataSet(nullptr);
}

TppReport* TProvisionReportForm::ppListReportPotrait() const { return FLayouts->ListPortrait.get(); }
TppReport* TProvisionReportForm::ppListReportLandscape() const { return FLayouts->ListLandscape.get(); }
TppReport* TProvisionReportForm::PPcustomerPotrait() const { return FLayouts->CustomerPortrait.get(); }
TppReport* TProvisionReportForm::PPcustomerLandscape() const { return FLayouts->CustomerLandscape.get(); }
TppReport* TProvisionReportForm::ppLetterReport() const { return FLayouts->Letter.get(); }
TppReport* TProvisionReportForm::ppStatensAftale() const { return FLayouts->State.get(); }

void TProvisionReportForm::SetVoucherColumn(bool AVoucher)
{
    FLayouts->VoucherCaption->SetCaption(AVoucher ? S("Voucher") : S("Project"));
    FLayouts->VoucherText->SetDataField(AVoucher ? S("Voucher") : S("ProjectCodeNumber"));
}

void TProvisionReportForm::CreateLayouts()
{
    FLayouts = std::make_unique<TLayouts>();
    TLayouts& l = *FLayouts;
    TppDBPipeline* pipeline = ppDBProvisionPipeline.get();
    TClientDataSet* data = cd.get();

    // The page header of the lists: the criteria at the left, the hotels and the system line
    // at the right, the title centred; in a spreadsheet on the first page only unless the
    // hotel asks for it on every page.
    const auto header = [this](TppReport& r, double AHeight) {
        TppBand& h = r.Header();
        h.SetHeight(AHeight);
        const double width = r.PrintableWidth();
        ListLayoutParts::AddTextLines(h, 0, width - HotelWidth, LineStep,
                                      {{"lblProvisionTypes", [this] { return ProvisionTypesText(); }},
                                       {"lblCustomerTypes", [this] { return CustomerTypesText(); }}});
        TppLabel& hotels = h.AddLabel(QString(), width - HotelWidth, 0, HotelWidth, Rt);
        hotels.SetName(S("lblHotelName"));
        hotels.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
        TppLabel& sysInfo = h.AddLabel(QString(), width - HotelWidth, LineStep, HotelWidth, Rt);
        sysInfo.SetName(S("lblSysInfo"));
        sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
        TppLabel& title = h.AddLabel(QString(), 0, 2 * LineStep, width, TppTextAlignment::taCentered);
        title.SetName(S("lblTitle"));
        title.Font().Bold = true;
        title.Font().Size = 12;
        title.SetHeight(6);
        title.OnGetText = [this](QString& AText) { AText = TitleText(); };
        h.BeforePrint = [this, &r, AHeight] {
            const bool hidden =
                IsExcelFormat() && !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0) && r.AbsolutePageNo() >= 2;
            r.Header().SetVisible(!hidden);
            r.Header().SetHeight(hidden ? 0 : AHeight);
        };
    };

    // The column captions (in the band ACaptions at ATop) and the detail line.
    const auto columns = [this, &l](TppReport& r, TKind AKind, TppBand& ACaptions, double ATop) {
        double share = 0;
        for (const TColumnDef& c : Columns)
            if (Shown(AKind, c.Kind))
                share += c.Share;
        const double scale = r.PrintableWidth() / share;
        TppBand& d = r.Detail();
        d.SetHeight(RowHeight);
        double left = 0;
        for (const TColumnDef& c : Columns) {
            if (!Shown(AKind, c.Kind))
                continue;
            const double width = c.Share * scale;
            const bool number = c.Kind >= TColumn::Pax && c.Kind != TColumn::Type;
            const TppTextAlignment align = number ? Rt : TppTextAlignment::taLeftJustified;
            TppLabel& caption = ACaptions.AddLabel(CaptionOf(AKind, c), left, ATop, width - 1, align);
            caption.Font().Bold = true;
            // A caption of one line and two words too long for a narrow column goes on over
            // the second.
            caption.SetWordWrap(!*c.Caption2 && caption.Caption().contains(QLatin1Char(' ')));
            if (*c.Caption2)
                ACaptions.AddLabel(S(c.Caption2), left, ATop + CaptionStep, width - 1, align).Font().Bold = true;
            const auto text = [&](const char* AField, const QString& AHandler = {}) -> TppDBText& {
                TppDBText& t = d.AddDBText(S(AField), left, 0, width - 1, align);
                if (!AHandler.isEmpty())
                    TppEventRegistry::Bind(t.OnGetText, AHandler, {&r, &d, nullptr, &t});
                return t;
            };
            switch (c.Kind) {
            case TColumn::Reference: text("ReferenceNumber", ReferenceHandler); break;
            case TColumn::Guest: text("GuestName").SetWordWrap(true); break;
            case TColumn::Name: text("AgencyName").SetWordWrap(true); break;
            case TColumn::Voucher: {
                TppDBText& v = text("Voucher");
                if (AKind == TKind::ListPortrait) {
                    l.VoucherCaption = &caption;
                    l.VoucherText = &v;
                }
                break;
            }
            case TColumn::RoomType: text("RoomTypeType"); break;
            case TColumn::Arrival: text("ArrivalDate"); break;
            case TColumn::Days: text("DepartureDate", DaysHandler); break;
            case TColumn::Departure: text("DepartureDate"); break;
            case TColumn::Pax: text("Pax"); break;
            case TColumn::Rate: text("ProvisionRate").SetDisplayFormat(AmountFormat); break;
            case TColumn::Logi: text("TotalLogi").SetDisplayFormat(AmountFormat); break;
            case TColumn::Provision: text("TotalProvision").SetDisplayFormat(AmountFormat); break;
            case TColumn::Type: text("ProvisionType", ProvisionTypeHandler); break;
            case TColumn::Net: {
                TppLabel& net = d.AddLabel(QString(), left, 0, width - 1, Rt);
                net.SetName(S("lblNetPrice"));
                net.OnGetText = [this](QString& AText) { AText = FormatFloat(AmountFormat, Net(*cd)); };
                break;
            }
            }
            left += width;
        }
        return scale;
    };

    // The totals of a band: the count under the caption, the sums of lodging, provision and
    // net amounts under their columns (the net amounts as the rows show them).
    const auto totals = [data](TppReport& r, TKind AKind, TppBand& ABand, const QString& ACaption, TppGroup* AReset,
                               const QString& AFormat, bool ACount) {
        double share = 0;
        for (const TColumnDef& c : Columns)
            if (Shown(AKind, c.Kind))
                share += c.Share;
        const double scale = r.PrintableWidth() / share;
        ABand.SetHeight(TotalHeight);
        ABand.AddHLine(0, 0.3, r.PrintableWidth());
        double left = 0;
        for (const TColumnDef& c : Columns) {
            if (!Shown(AKind, c.Kind))
                continue;
            const double width = c.Share * scale;
            TppDBCalc* calc = nullptr;
            if (c.Kind == TColumn::Reference && !ACaption.isEmpty())
                ABand.AddLabel(ACaption, left, 1, 3 * width).Font().Bold = true;
            if (c.Kind == TColumn::Arrival && ACount) {
                calc = &ABand.AddDBCalc(S("ReferenceNumber"), left, 1, width - 1, TppCalcType::dcCount);
            } else if (c.Kind == TColumn::Logi) {
                calc = &ABand.AddDBCalc(S("TotalLogi"), left, 1, width - 1);
            } else if (c.Kind == TColumn::Provision) {
                calc = &ABand.AddDBCalc(S("TotalProvision"), left, 1, width - 1);
            } else if (c.Kind == TColumn::Net) {
                calc = &ABand.AddDBCalc(QString(), left, 1, width - 1);
                calc->OnGetValue = [data] { return Variant(AsShown(Net(*data))); };
            }
            if (calc) {
                calc->Font().Bold = true;
                if (calc->DBCalcType() == TppCalcType::dcSum)
                    calc->SetDisplayFormat(AFormat);
                if (AReset)
                    calc->SetResetGroup(AReset);
            }
            left += width;
        }
    };

    const auto list = [&](TKind AKind, const char* AName, TppOrientation AOrientation) {
        auto r = std::make_unique<TppReport>();
        ListLayoutParts::SetUpListReport(*r, S(AName), pipeline, MarginSide, FontSize);
        r->SetMargins(MarginSide, MarginTop, MarginSide, MarginBottom);
        r->SetOrientation(AOrientation);
        header(*r, HeaderHeight);
        columns(*r, AKind, r->Header(), CaptionTop);
        return r;
    };

    // The lists: a group per hotel, and the totals of every line.
    for (const auto& [kind, name, orientation, target] :
         {std::tuple{TKind::ListPortrait, "ppListReportPotrait", TppOrientation::poPortrait, &l.ListPortrait},
          std::tuple{TKind::ListLandscape, "ppListReportLandscape", TppOrientation::poLandscape, &l.ListLandscape}}) {
        *target = list(kind, name, orientation);
        TppReport& r = **target;
        TppGroup& hotel = r.AddGroup(S("HotelNumber"));
        hotel.SetNewPage(true);
        hotel.Header().SetHeight(RowHeight + 1);
        hotel.Header().AddDBText(S("HotelName"), 0, 0.5, r.PrintableWidth() / 2).Font().Bold = true;
        if (kind == TKind::ListPortrait)
            totals(r, kind, hotel.Footer(), S("Total for hotel: "), &hotel, S("0.00"), true);
        else
            hotel.Footer().SetHeight(0);
        totals(r, kind, r.Summary(), S("Total lines are: "), nullptr, SummaryFormat, true);
    }

    // A page per customer, page numbers from 1 for each.
    for (const auto& [kind, name, orientation, target] :
         {std::tuple{TKind::CustomerPortrait, "PPcustomerPotrait", TppOrientation::poPortrait, &l.CustomerPortrait},
          std::tuple{TKind::CustomerLandscape, "PPcustomerLandscape", TppOrientation::poLandscape, &l.CustomerLandscape}}) {
        *target = list(kind, name, orientation);
        TppReport& r = **target;
        TppGroup& customer = r.AddGroup(S("CustomerNumber"));
        customer.SetNewPage(true);
        customer.SetResetPageNo(true);
        customer.Header().SetHeight(0);
        totals(r, kind, customer.Footer(), S("Total lines are: "), &customer, AmountFormat, true);
    }

    // The letter: per customer the address block, the date and the statement's heading, the
    // lines, their sums and the greeting.
    {
        l.Letter = std::make_unique<TppReport>();
        TppReport& r = *l.Letter;
        ListLayoutParts::SetUpListReport(r, S("ppLetterReport"), pipeline, MarginSide, FontSize);
        r.SetMargins(MarginSide, MarginTop, MarginSide, MarginBottom);
        TppGroup& customer = r.AddGroup(S("CustomerNumber"));
        customer.SetNewPage(true);
        customer.SetResetPageNo(true);
        TppBand& h = customer.Header();
        h.SetHeight(LetterHeaderHeight);
        const double width = r.PrintableWidth();
        TppLabel& name = h.AddLabel(QString(), 0, 20, width / 2);
        name.SetName(S("ppLabel45"));
        TppEventRegistry::Bind(name.OnGetText, NameHandler, {&r, &h, &customer, &name});
        h.AddDBText(S("Address1"), 0, 20 + LineStep, width / 2);
        TppLabel& city = h.AddLabel(QString(), 0, 20 + 2 * LineStep, width / 2);
        city.SetName(S("ppLabel49"));
        TppEventRegistry::Bind(city.OnGetText, AddressHandler, {&r, &h, &customer, &city});
        TppLabel& date = h.AddLabel(QString(), width / 2, 20, width / 2, Rt);
        date.OnGetText = [](QString& AText) { AText = DateToStr(THotelSetupTX::SystemDateGet()); };
        TppLabel& heading = h.AddLabel(QString(), 0, 60, width, TppTextAlignment::taCentered);
        heading.SetName(S("lblStatement"));
        heading.Font().Bold = true;
        heading.Font().Size = 12;
        heading.SetHeight(6);
        heading.OnGetText = [data](QString& AText) {
            AText = S("Statement for customer no. ") + QLatin1Char(' ') + data->FieldByName(S("CustomerNumber"))->AsString();
        };
        columns(r, TKind::Letter, h, LetterHeaderHeight - 2 * CaptionStep - 1);
        TppBand& f = customer.Footer();
        totals(r, TKind::Letter, f, QString(), &customer, AmountFormat, false);
        f.SetHeight(TotalHeight + 3 * LineStep);
        TppLabel& greeting = f.AddLabel(QString(), 0, TotalHeight + LineStep, width);
        greeting.SetName(S("lblSincerly"));
        greeting.OnGetText = [this](QString& AText) { AText = S("Sincerly ") + GetHotelNameString(rcblHotel); };
    }

    // The state agreement: its columns in the order of the agreement's invoice file.
    {
        l.State = std::make_unique<TppReport>();
        TppReport& r = *l.State;
        ListLayoutParts::SetUpListReport(r, S("ppStatensAftale"), pipeline, StateMargin, 6);
        r.SetOrientation(TppOrientation::poLandscape);
        r.SetTextFileDelimiter(StateFileDelimiter);
        const double width = r.PrintableWidth();
        TppBand& t = r.Title();
        t.SetHeight(16);
        t.AddHLine(0, 0.5, width, 2);
        TppLabel& hotels = t.AddLabel(QString(), width - HotelWidth, 2, HotelWidth, Rt);
        hotels.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
        TppLabel& sysInfo = t.AddLabel(QString(), width - HotelWidth, 2 + LineStep, HotelWidth, Rt);
        sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
        TppLabel& title = t.AddLabel(S("Statens Aftale DK"), 0, 8, width, TppTextAlignment::taCentered);
        title.Font().Bold = true;
        title.Font().Size = 12;
        title.SetHeight(6);
        const struct {
            const char* Heading;
            const char* Field;   // empty: an empty column; a quoted text: that text
            const char* Format;
        } state[] = {{"LeverandørNr", "", ""},
                     {"Leverandørnavn", "HotelName", ""},
                     {"ForhandlerNr", "", ""},
                     {"Forhandlernavn", "", ""},
                     {"SKIkundenr", "EANNumber", ""},
                     {"Kundenavn", "AgencyName", ""},
                     {"VareNr", "ExternalWareNumber", ""},
                     {"Varenavn", "WareName", ""},
                     {"Varegruppe", "", ""},
                     {"Fakturanr", "InvoiceBillNumber", ""},
                     {"Fakturalinienr", "", ""},
                     {"Antal", "Pieces", ""},
                     {"Enhed", "'Stk.", ""},
                     {"Linietotal", "TotalExclVAT", "#,0.00;-#,0.00"},
                     {"Fakturatotal", "", ""},
                     {"Valuta", "'DKK", ""},
                     {"Fakturadato", "InvoiceDate", ""},
                     {"SKIRammekontrakt", "SKIRammeKontrakt", ""},
                     {"SKIRammekontraktDato", "SKIRammeKontraktDato", ""},
                     {"SKIIndrapporteringskode", "SKIIndrapporteringsKode", ""}};
        constexpr int Count = int(std::size(state));
        const double column = width / Count;
        TppBand& h = r.Header();
        h.SetHeight(RowHeight + 1);
        TppBand& d = r.Detail();
        d.SetHeight(RowHeight);
        for (int i = 0; i < Count; ++i) {
            const double left = i * column;
            TppLabel& heading = h.AddLabel(QString::fromUtf8(state[i].Heading), left, 0.5, column - 0.5);
            heading.Font().Bold = true;
            heading.SetName(QStringLiteral("lblState%1").arg(i + 1));
            heading.SetSave(true);
            heading.SetSaveOrder(i);
            const QString field = QString::fromUtf8(state[i].Field);
            TppTextComponent* value = nullptr;
            if (field.startsWith(QLatin1Char('\''))) {
                value = &d.AddLabel(field.mid(1), left, 0, column - 0.5);
            } else if (*state[i].Format) {
                // The file holds the amount as it prints, in its format: the export file
                // writes a data text's number plain.
                TppLabel& amount = d.AddLabel(QString(), left, 0, column - 0.5, TppTextAlignment::taRightJustified);
                amount.OnGetText = [this, field, format = S(state[i].Format)](QString& AText) {
                    AText = FormatFloat(format, cd->FieldByName(field)->AsFloat());
                };
                value = &amount;
            } else if (field.isEmpty()) {
                value = &d.AddLabel(QString(), left, 0, column - 0.5);
            } else {
                TppDBText& text = d.AddDBText(field, left, 0, column - 0.5);
                if (field == QLatin1String("InvoiceDate"))
                    TppEventRegistry::Bind(text.OnGetText, InvoiceDateHandler, {&r, &d, nullptr, &text});
                value = &text;
            }
            value->SetName(QStringLiteral("txtState%1").arg(i + 1));
            value->SetSave(true);
            value->SetSaveOrder(i);
        }
    }
}
