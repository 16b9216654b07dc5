// The price recalculation of the product search: every future reservation priced again by
// the database, and what changed written to an ini-style log beside the program's data.
#include "Units/reportframework/ProductSearchUnit.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/IniFiles.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/VelkadoDatasetPITE.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QDir>
#include <memory>

namespace {

const QString StateName = QStringLiteral("Management_ProductSearchUnit.bbRecalcProductsClick");
const QString LogFileName = QStringLiteral("RecalcProducts.LOG");
// TheProductNumber that reprices the reservations of every product.
constexpr int AllProducts = -1;
const QString PriceFormat = QStringLiteral("#,##0.00");

// Gives the state back on every way out: rolled back unless it was committed.
class TStateHold {
public:
    explicit TStateHold(TDbState* AState) : FState(AState) {}
    ~TStateHold()
    {
        if (FState)
            TXState::Drop(FState, false);
    }
    TStateHold(const TStateHold&) = delete;
    TStateHold& operator=(const TStateHold&) = delete;
    TDbState* State() const { return FState; }
    void Drop(bool ACommit)
    {
        TDbState* state = FState;
        FState = nullptr;
        TXState::Drop(state, ACommit);
    }

private:
    TDbState* FState;
};

}   // namespace

QString TfrmSearchCriteriaProduct::RecalcLogFileName()
{
    return QDir(os::ProgramDataFolder()).filePath(LogFileName);
}

void TfrmSearchCriteriaProduct::RecalcProducts()
{
    if (TDialog::MessageDLGCenter(this,
                                  tr("Do you wish to recalculate prices for all future arriving reservations?\r\r"
                                     "You should close all active Velkado programs before choosing Yes!"),
                                  TMsgDlgType::mtConfirmation, TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
        return;
    TStateHold state(TXState::Get(StateName, nullptr, true));
    std::unique_ptr<TPublicExtQuery> query = TPublicExtQuery::CreateExt(nullptr, nullptr, state.State());
    std::unique_ptr<TVelkadoSplash> splash(TFormVelkado::Create<TVelkadoSplash>(this));
    splash->SetShowGauge(false);
    splash->SetCaption(tr("Recalculating prices..."));
    splash->show();

    // Milliseconds too: two runs within one second keep their own sections.
    const TDateTime now = Now();
    const QString stamp = FormatDateTime(QStringLiteral("ddddd hh:nn:ss.zzz"), now);
    const QString header = QStringLiteral("LogEntry ") + stamp;
    TMemIniFile log(RecalcLogFileName());
    int counter = 0;
    try {
        query->SetSQL({QStringLiteral("RecalculateResPrices :TheProductNumber")});
        query->PrepareStatement();
        query->Params().ParamByName(QStringLiteral("TheProductNumber")).SetAsInteger(AllProducts);
        TBasicClient& rows = *query->Client();
        rows.Open();
        if (!rows.IsEmpty()) {
            log.WriteString(header, QStringLiteral("Date"), FormatDateTime(QStringLiteral("ddddd"), now));
            log.WriteString(header, QStringLiteral("Time"), FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), now));
            log.WriteString(header, QStringLiteral("ProductNumber"), QStringLiteral("All (-1)"));
        }
        const auto price = [&rows](const char* AName) {
            return FormatCurr(PriceFormat, rows.FieldByName(QString::fromLatin1(AName))->AsCurrency());
        };
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString entry = QStringLiteral("Entry %1 %2").arg(counter).arg(stamp);
            log.WriteString(entry, QStringLiteral("ReferenceNumber"),
                            TString::FormatCompleteNumber(rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(),
                                                          rows.FieldByName(QStringLiteral("GuestNumber"))->AsInteger()));
            log.WriteString(entry, QStringLiteral("LineNumber"), rows.FieldByName(QStringLiteral("LineNumber"))->AsString());
            log.WriteString(entry, QStringLiteral("OldArrivalPrice"), price("OldArrivalPrice"));
            log.WriteString(entry, QStringLiteral("OldTotalPrice"), price("OldTotalPrice"));
            log.WriteString(entry, QStringLiteral("NewArrivalPrice"), price("NewArrivalPrice"));
            log.WriteString(entry, QStringLiteral("NewTotalPrice"), price("NewTotalPrice"));
            log.WriteString(entry, QStringLiteral("Description"), rows.FieldByName(QStringLiteral("Descrip"))->AsString());
            ++counter;
        }
        log.WriteString(header, QStringLiteral("Entries"), QString::number(counter));
        log.UpdateFile();
    } catch (const Exception& E) {
        query.reset();
        state.Drop(false);
        log.WriteString(header, QStringLiteral("Entries"), QString::number(counter));
        log.WriteString(QStringLiteral("EXCEPTION: ") + stamp, QStringLiteral("Errortext"), E.Message());
        log.UpdateFile();
        splash->close();
        TDialog::MessageDLGCenter(this, E.Message(), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        return;
    }
    query.reset();
    if (state.State()->InTransaction())
        state.Drop(true);
}
