#include "Units/shell/ErrorLogUnit.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ErrorLogFX.h"
#include "Units/errorlog/ErrorReportMail.h"
#include "Units/foundation/ErrorReportReader.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/VelkadoEmailerCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/ErrorLogKL.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

const QString ClassName = QStringLiteral("TfrmErrorLogView");
const QString CallStackLabel = QStringLiteral("Call Stack:");
// The details show the lines below the call stack's heading.
constexpr int LinesBelowCallStack = 30;
constexpr int LineWithoutCallStack = 29;
const QString LastMessageFormat = QStringLiteral("dd-mm-yyyy hh:mm:ss");
const QString CountDateFormat = QStringLiteral("yyyymmdd");
// The shell's show command "maximized".
constexpr int ShowMaximized = 3;
constexpr int FirstMailPort = TErrorReportMailCL::SmtpPort;
constexpr int SecondMailPort = TVelkadoEmailerCL::DefaultPort;

int GFirstMailPort = FirstMailPort;
int GSecondMailPort = SecondMailPort;

TfrmErrorLogView::TFileOpener& FileOpener()
{
    static TfrmErrorLogView::TFileOpener opener = [](const QString& AFileName) {
        TSystemCL::QXExecuteFile(AFileName, QString(), QString(), ShowMaximized, 0, false);
    };
    return opener;
}

struct TColumnDef {
    const char* Caption;
    int Width;
};
// By TfrmErrorLogView::TColumn.
constexpr TColumnDef Columns[] = {{"No", 67},          {"Date", 70}, {"Time", 35},         {"Silent", 40},
                                  {"ProgramPart", 90}, {"User", 120}, {"Description", 700}, {"SystemDate", 84},
                                  {"Mailed", 59}};
static_assert(std::size(Columns) == TfrmErrorLogView::colCount);

QString CssColor(TColor AColor)
{
    return ColorToQColor(ColorToRGB(AColor)).name();
}

// The fields in the order the search reads them, as text.
QStringList SearchTexts(const TErrorLogViewRow& ARow)
{
    return {DateToStr(ARow.Date),
            TimeToStr(TimeOf(ARow.Time)),
            ARow.Description,
            TString::StripHTMLTags(ARow.HTMLText),
            ARow.User,
            QString::number(ARow.FollowUpNumber),
            ARow.ProgramPart,
            ARow.SystemDate,
            BoolToStr(ARow.Silently, true),
            BoolToStr(ARow.Mailed, true)};
}

// The screen dump of a stored row; false when the row no longer exists.
bool ReadScreenDump(int AErrorLogNumber, QByteArray& ADump, QString* ANote = nullptr)
{
    TErrorLogFX row;
    row.Properties->SetErrorLogNumber(AErrorLogNumber);
    row.Open();
    if (row.ActiveDataset()->Eof())
        return false;
    if (const TBlobField* dump = row.Properties->ScreenDump(); dump && !dump->IsNull())
        ADump = dump->AsBytes();
    if (ANote)
        *ANote = row.Properties->Note();
    return true;
}

}   // namespace

void TfrmErrorLogView::SetFileOpener(TFileOpener AOpener)
{
    FileOpener() = std::move(AOpener);
}

void TfrmErrorLogView::SetMailPortsForTests(int AFirst, int ASecond)
{
    GFirstMailPort = AFirst > 0 ? AFirst : FirstMailPort;
    GSecondMailPort = ASecond > 0 ? ASecond : SecondMailPort;
}

TfrmErrorLogView::TfrmErrorLogView(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("frmErrorLogView"));
    setWindowTitle(QStringLiteral("E Message view"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(928, 551);

    // Above the grid, at the right: the counts and the buttons.
    FOlderMessages = new QFrame(this);
    FOlderMessages->setObjectName(QStringLiteral("pnlOlderMessages"));
    FOlderMessages->setAutoFillBackground(true);
    FOlderMessages->setStyleSheet(QStringLiteral("QFrame#pnlOlderMessages { background-color: %1; } "
                                                 "QLabel { color: white; font-weight: bold; }")
                                      .arg(CssColor(clGray)));
    FCounter = new QLabel(FOlderMessages);
    FSearchButton = new QPushButton(QStringLiteral("&Search"), FOlderMessages);
    FSearchButton->setObjectName(QStringLiteral("SearchButton"));
    FDeleteButton = new QPushButton(QStringLiteral("&Delete Selection"), FOlderMessages);
    FDeleteButton->setObjectName(QStringLiteral("Button1"));
    auto* counts = new QHBoxLayout(FOlderMessages);
    counts->setContentsMargins(8, 2, 8, 2);
    counts->addWidget(FCounter);
    counts->addSpacing(16);
    counts->addWidget(FSearchButton);
    counts->addWidget(FDeleteButton);
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(FOlderMessages);
    top->addSpacing(32);

    FModel = new QStandardItemModel(0, colCount, this);
    for (int c = 0; c < colCount; ++c)
        FModel->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(Columns[c].Caption));
    FGrid = new QTableView;
    FGrid->setObjectName(QStringLiteral("cxGrid1"));
    FGrid->setModel(FModel);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
    FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < colCount; ++c)
        FGrid->setColumnWidth(c, Columns[c].Width);
    FGrid->setColumnHidden(colNo, true);
    FGrid->setMinimumWidth(200);
    FEmailAction = new QAction(QStringLiteral("Email"), FGrid);
    FEmailAction->setObjectName(QStringLiteral("MenuItem1Email"));
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FGrid->addAction(FEmailAction);

    // Right of the splitter: the whole report.
    FDetailsPanel = new QWidget;
    FDetailsPanel->setObjectName(QStringLiteral("Panel4"));
    FDetailsTitle = new QLabel(QStringLiteral("   Details"));
    FDetailsTitle->setObjectName(QStringLiteral("Panel5"));
    QFont titleFont = FDetailsTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    FDetailsTitle->setFont(titleFont);
    FDetails = new QPlainTextEdit;
    FDetails->setObjectName(QStringLiteral("memErrors"));
    FDetails->setReadOnly(true);
    FDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    FDetails->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* details = new QVBoxLayout(FDetailsPanel);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(FDetailsTitle);
    details->addWidget(FDetails);
    FDetailsPanel->installEventFilter(this);
    FDetailsTitle->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(FGrid);
    splitter->addWidget(FDetailsPanel);
    splitter->setSizes({800, 128});

    // Nothing shows this panel: the typed address and body of a report's mail.
    FSendMailPanel = new QFrame(this);
    FSendMailPanel->setObjectName(QStringLiteral("pnlSendMail"));
    FSendMailPanel->hide();
    FEmailAddress = new QLineEdit(FSendMailPanel);
    FEmailAddress->setObjectName(QStringLiteral("edEmailAddress"));
    FBody = new QPlainTextEdit(FSendMailPanel);
    FBody->setObjectName(QStringLiteral("memoBody"));
    auto* ok = new QPushButton(QStringLiteral("OK"), FSendMailPanel);
    ok->setObjectName(QStringLiteral("bbtnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), FSendMailPanel);
    cancel->setObjectName(QStringLiteral("bbtnCancel"));
    auto* send = new QVBoxLayout(FSendMailPanel);
    send->addWidget(new QLabel(QStringLiteral("To email address:")));
    send->addWidget(FEmailAddress);
    send->addWidget(new QLabel(QStringLiteral("Body:")));
    send->addWidget(FBody);
    auto* sendButtons = new QHBoxLayout;
    sendButtons->addWidget(ok);
    sendButtons->addWidget(cancel);
    send->addLayout(sendButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FSendMailPanel);
    layout->addWidget(splitter, 1);

    connect(FSearchButton, &QPushButton::clicked, this, &TfrmErrorLogView::AskAndSearch);
    connect(FDeleteButton, &QPushButton::clicked, this, &TfrmErrorLogView::DeleteSelection);
    connect(FEmailAction, &QAction::triggered, this, &TfrmErrorLogView::EmailFocused);
    connect(FGrid, &QTableView::doubleClicked, this, &TfrmErrorLogView::OpenScreenDump);
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmErrorLogView::ShowDetails);
    connect(ok, &QPushButton::clicked, this, &TfrmErrorLogView::SendTypedMail);
    connect(cancel, &QPushButton::clicked, FSendMailPanel, &QWidget::hide);

    // The header takes the repository's header style, with white text.
    if (!DMStyleRepository())
        new TDMStyleRepository(this);
    const TDMStyleRepository* repository = DMStyleRepository();
    const TcxStyle* header = repository->Style(repository->GetCxGridTableViewStyleSheet().Header);
    SetColor(header ? header->Color : clNavy);
    UpdateView();
}

TfrmErrorLogView::~TfrmErrorLogView() = default;

void TfrmErrorLogView::SetColor(TColor Value)
{
    FColor = Value;
    FGrid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: white; border: none; "
                                        "padding: 2px 4px; }")
                             .arg(CssColor(Value)));
    FDetailsTitle->setStyleSheet(QStringLiteral("color: %1;").arg(CssColor(Value == clDefault ? clBlue : Value)));
}

int TfrmErrorLogView::GetErrorLogCount(int AIndex) const
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    QString sql = QStringLiteral("/*%1.GetErrorLogCount*/ SELECT Count(*) FROM ErrorLog  WITH (NOLOCK) WHERE 1=1").arg(ClassName);
    if (AIndex > 0)
        sql += QStringLiteral(" AND CONVERT(VARCHAR(8),[date],112)=:Day");
    query.SQL().SetText(sql);
    if (AIndex > 0) {
        const TDateTime day = AIndex == 1 ? THotelSetupTX::SystemDateGet() : IncDay(THotelSetupTX::SystemDateGet(), -1);
        query.ParamByName(QStringLiteral("Day")).SetValue(FormatDateTime(CountDateFormat, day));
    }
    query.Open();
    const int count = query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
    query.Close();
    return count;
}

void TfrmErrorLogView::AddRow(const TErrorLogViewRow& ARow)
{
    QList<QStandardItem*> items;
    for (int c = 0; c < colCount; ++c)
        items << new QStandardItem;
    items[colNo]->setText(QString::number(ARow.FollowUpNumber));
    items[colDate]->setText(DateToStr(ARow.Date));
    items[colTime]->setText(FormatDateTime(QStringLiteral("hh:nn"), ARow.Time));
    items[colSilent]->setCheckState(ARow.Silently ? Qt::Checked : Qt::Unchecked);
    items[colProgramPart]->setText(ARow.ProgramPart);
    items[colUser]->setText(ARow.User);
    items[colDescription]->setText(ARow.Description);
    items[colSystemDate]->setText(ARow.SystemDate);
    items[colMailed]->setCheckState(ARow.Mailed ? Qt::Checked : Qt::Unchecked);
    for (QStandardItem* item : items)
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    FModel->appendRow(items);
}

void TfrmErrorLogView::UpdateView()
{
    FGrid->setUpdatesEnabled(false);
    FModel->removeRows(0, FModel->rowCount());
    FRows.clear();

    TErrorLogFX fx;
    fx.SelectErrorLogs(TErrorLogStateSet{TErrorLogState::eltNone, TErrorLogState::eltPending, TErrorLogState::eltSendt});
    fx.Open();
    TDataSet* ds = fx.ActiveDataset();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TErrorLogViewRow row;
        row.FollowUpNumber = fx.Properties->ErrorLogNumber();
        row.Date = DateOf(fx.Properties->Date());
        row.Time = fx.Properties->Date();
        row.HTMLText = fx.Properties->Note();
        row.Mailed = fx.Properties->State() == int(TErrorLogState::eltSendt);
        try {
            const TErrorReportFields fields = TErrorReportReader::Fields(row.HTMLText);
            row.Description = fields.Description.left(DescriptionSize);
            row.User = fields.User.left(UserSize);
            row.ProgramPart = fields.ProgramPart.left(ProgramPartSize);
            row.SystemDate = fields.SystemDate.left(SystemDateSize);
            row.Silently = fields.Silently;
        } catch (const Exception& E) {
            TDialog::MessageDLGCenter(nullptr, E.Message(), TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        }
        FRows.push_back(row);
    }
    fx.Close();
    // Newest first.
    std::stable_sort(FRows.begin(), FRows.end(), [](const TErrorLogViewRow& A, const TErrorLogViewRow& B) {
        return A.FollowUpNumber > B.FollowUpNumber;
    });
    for (const TErrorLogViewRow& row : FRows)
        AddRow(row);
    FGrid->setUpdatesEnabled(true);
    SetFocusedIndex(FRows.empty() ? -1 : 0);
    if (FRows.empty())
        FDetails->clear();
    UpdateCounter();
}

void TfrmErrorLogView::UpdateCounter()
{
    QString text = TResourceStrings::Load(ErrorLogKL::ReceivedCounts).replace(QStringLiteral("%s"), QString::number(ErrorLogCountYesterday())) +
                   QString::number(ErrorLogCountToday());
    if (const TErrorLogViewRow* row = FocusedRow())
        text += TResourceStrings::Load(ErrorLogKL::LastMessage) + FormatDateTime(LastMessageFormat, row->Time);
    FCounter->setText(text);
}

const TErrorLogViewRow* TfrmErrorLogView::FocusedRow() const
{
    const int row = FocusedIndex();
    return row < 0 ? nullptr : &FRows.at(std::size_t(row));
}

int TfrmErrorLogView::FocusedIndex() const
{
    const QModelIndex current = FGrid->currentIndex();
    return current.isValid() && current.row() < int(FRows.size()) ? current.row() : -1;
}

void TfrmErrorLogView::SetFocusedIndex(int ARow)
{
    if (ARow < 0 || ARow >= int(FRows.size())) {
        FGrid->setCurrentIndex(QModelIndex());
        return;
    }
    FGrid->setCurrentIndex(FModel->index(ARow, colDate));
    FGrid->selectRow(ARow);
}

void TfrmErrorLogView::ShowDetails()
{
    const TErrorLogViewRow* row = FocusedRow();
    FDetails->setPlainText(row ? row->HTMLText : QString());
    if (!row)
        return;
    // The stack's beginning in view: the line 30 below the last "Call Stack:".
    int target = LineWithoutCallStack;
    for (QTextBlock block = FDetails->document()->lastBlock(); block.isValid(); block = block.previous())
        if (block.text().contains(CallStackLabel)) {
            target = block.blockNumber() + LinesBelowCallStack;
            break;
        }
    target = std::min(target, FDetails->document()->blockCount() - 1);
    QTextCursor cursor(FDetails->document()->findBlockByNumber(target));
    FDetails->setTextCursor(cursor);
    FDetails->ensureCursorVisible();
}

void TfrmErrorLogView::AskAndSearch()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Free text search on all fields"),
                                               QStringLiteral("What do you want to find?"), QLineEdit::Normal, QString(), &ok);
    if (ok)
        Search(text);
}

bool TfrmErrorLogView::Search(const QString& AText)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto beginsWith = [&](const QString& AField) {
        return AField.size() >= AText.size() && collator.compare(AField.left(AText.size()), AText) == 0;
    };
    for (int r = std::max(FocusedIndex(), 0); r < int(FRows.size()); ++r) {
        const QStringList fields = SearchTexts(FRows.at(std::size_t(r)));
        if (std::any_of(fields.begin(), fields.end(), beginsWith)) {
            SetFocusedIndex(r);
            return true;
        }
    }
    TDialog::MessageDLGCenter(QStringLiteral("No matching text found. Try to do your search from the top."));
    return false;
}

void TfrmErrorLogView::DeleteSelection()
{
    const QModelIndexList selected = FGrid->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    QStringList numbers;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        numbers << QString::number(FRows.at(std::size_t(it->row())).FollowUpNumber);
    TDbState* state = TXState::Get(ClassName + QStringLiteral(".Delete"), nullptr, true);
    bool deleted = false;
    try {
        TErrorLogFX fx(nullptr, state);
        fx.DeleteCsv(numbers.join(QLatin1Char(',')));
        deleted = true;
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, deleted);
    UpdateView();
}

QString TfrmErrorLogView::SaveScreenDump(const QByteArray& ADump)
{
    // A file of this window's own, readable by this user only; the dump is a JPEG.
    auto file = std::make_unique<QTemporaryFile>(QDir(TFileCL::TempPath()).filePath(QStringLiteral("ScreenDump-XXXXXX.jpg")));
    if (!file->open() || file->write(ADump) != ADump.size() || !file->flush())
        throw Exception(QStringLiteral("The screen dump could not be saved: %1").arg(file->errorString()));
    file->close();
    const QString name = file->fileName();
    FScreenDumps.push_back(std::move(file));
    return name;
}

void TfrmErrorLogView::OpenScreenDump()
{
    const TErrorLogViewRow* row = FocusedRow();
    if (!row)
        return;
    QByteArray dump;
    if (ReadScreenDump(row->FollowUpNumber, dump))
        FileOpener()(SaveScreenDump(dump));
}

void TfrmErrorLogView::EmailFocused()
{
    const TErrorLogViewRow* row = FocusedRow();
    if (!row)
        return;
    const TErrorReportMail mail = TErrorReportMailCL::Build(row->FollowUpNumber, row->Description, row->ProgramPart, row->Date);
    TVelkadoEmailerCL emailer;
    emailer.SetFrom(TMailAddress{mail.FromName, mail.FromAddress});
    emailer.Recipients() << TMailAddress{QString(), mail.Recipient};
    emailer.SetSubject(mail.Subject);
    emailer.SetHost(mail.Host);
    emailer.SetPort(quint16(GFirstMailPort));
    emailer.SetUseAuthentication(mail.UseAuthentication);
    emailer.SetUserName(mail.UserName);
    emailer.SetPassword(mail.Password);
    for (const TMailAttachment& attachment : mail.Attachments) {
        if (attachment.Text)
            emailer.AttachText(QString::fromUtf8(attachment.Data), attachment.FileName);
        else
            emailer.AttachStream(attachment.Data, attachment.FileName);
    }
    try {
        emailer.Send(QString(), -1);
    } catch (const std::exception&) {
        // Once more on the e-mailer's own port, without asking again.
        const quint16 port = emailer.Port();
        const bool editor = emailer.ShowEditor();
        emailer.SetPort(quint16(GSecondMailPort));
        emailer.SetShowEditor(false);
        try {
            emailer.Send(QString(), -1);
        } catch (...) {
            emailer.SetPort(port);
            emailer.SetShowEditor(editor);
            throw;
        }
        emailer.SetPort(port);
        emailer.SetShowEditor(editor);
    }
}

void TfrmErrorLogView::SendTypedMail()
{
    const TErrorLogViewRow* row = FocusedRow();
    if (!row)
        return;
    QByteArray dump;
    QString note;
    if (!ReadScreenDump(row->FollowUpNumber, dump, &note))
        return;
    const QString file = SaveScreenDump(dump);
    TMailSender sender(nullptr, this);
    sender.SetFromName(THotelSetupTX::Setting(TSetting::hsHotelName));
    sender.SetFromAddress(THotelSetupTX::Setting(TSetting::hsSupportEmail));
    sender.SetToAddress(FEmailAddress->text());
    sender.SetHost(THotelSetupTX::Setting(TSetting::hsHost));
    sender.SetUseAuthentication(THotelSetupTX::SettingBool(TSetting::hsAuthentication));
    sender.SetUserId(THotelSetupTX::Setting(TSetting::hsUserId));
    sender.SetPassword(THotelSetupTX::Setting(TSetting::hsPassword));
    sender.SetBody(FBody->toPlainText() + QStringLiteral("\r\n\r\n") + note);
    sender.SetSubject(TErrorReportMailCL::SubjectPrefix());
    sender.SetAttachmentFileName(file);
    QString error;
    sender.SendIndyEmail(error);
    if (!error.isEmpty())
        TDialog::MessageDLGCenter(error);
    FSendMailPanel->hide();
}

bool TfrmErrorLogView::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Enter && (AWatched == FDetailsPanel || AWatched == FDetailsTitle))
        FGrid->setFocus();
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmErrorLogView::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    ShowDetails();
    FGrid->setFocus();
    // An MDI child without caption or frame, filling the client area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->showMaximized();
    }
}
