#include "Units/shell/ReportErrorUnit.h"

#include "Platform/gui/Graphics.h"
#include "Platform/widgets/Application.h"
#include "Units/foundation/ErrorReportReader.h"
#include "Units/gui/FormCL.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 714;
constexpr int ClientHeight = 675;
constexpr int ActionPanelHeight = 116;
// The message memo's lines before the window grows.
constexpr int BaseMessageLines = 2;

}   // namespace

TfrmReportError::TfrmReportError(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmReportError"));
    resize(ClientWidth, ClientHeight);

    FPanel1 = new QWidget;
    FPanel1->setObjectName(QStringLiteral("Panel1"));
    FPanel1->setAutoFillBackground(true);
    QPalette white = FPanel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    FPanel1->setPalette(white);
    auto* caption = new QLabel(QStringLiteral("Marolind Velkado has encountered a problem and needs to close. "));
    caption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto* inform = new QLabel(QStringLiteral("Please inform Marolind Staff about the following :"));
    inform->setObjectName(QStringLiteral("Label3"));
    FMessage = new QPlainTextEdit;
    FMessage->setObjectName(QStringLiteral("mmEMsg"));
    FMessage->setReadOnly(true);
    FMessage->setFrameShape(QFrame::NoFrame);
    FMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMessage->setFixedHeight(BaseMessageLines * MessageLineHeight);
    auto* copy = new QPushButton(QStringLiteral("Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("btnCopytoClipBoard"));
    auto* head = new QHBoxLayout;
    head->addWidget(caption, 1);
    head->addWidget(icon);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch();
    copyRow->addWidget(copy);
    auto* panel1 = new QVBoxLayout(FPanel1);
    panel1->addLayout(head);
    panel1->addWidget(inform);
    panel1->addWidget(FMessage);
    panel1->addLayout(copyRow);
    FPanel1BaseHeight = panel1->sizeHint().height();
    FPanel1->setFixedHeight(FPanel1BaseHeight);

    FPanel3 = new QWidget;
    FPanel3->setObjectName(QStringLiteral("Panel3"));
    FPanel3->setFixedHeight(ActionPanelHeight);
    auto* upper = new QLabel(QStringLiteral("The information you were working on might be lost.  Marolind Velkado can try to "
                                            "recover your work."));
    upper->setObjectName(QStringLiteral("lblUpper"));
    FDontRecover = new QRadioButton(QStringLiteral("Don't &Recover and close Marolind Velkado now"));
    FDontRecover->setObjectName(QStringLiteral("rbDontRecover"));
    FDontRecover->setChecked(true);
    FRecover = new QRadioButton(QStringLiteral("&Try to Recover my work and return to Marolind Velkado"));
    FRecover->setObjectName(QStringLiteral("rbRecover"));
    auto* tell = new QLabel(QStringLiteral("Please be aware that the message will be logged for support."));
    tell->setObjectName(QStringLiteral("lblTellMarolind"));
    FLabel1 = new QLabel;
    FLabel1->setObjectName(QStringLiteral("Label1"));
    FClickHere = new QLabel(QStringLiteral("click here."));
    FClickHere->setObjectName(QStringLiteral("lblClickHere"));
    FClickHere->setStyleSheet(QStringLiteral("color: blue;"));
    FClickHere->setCursor(Qt::PointingHandCursor);
    FClickHere->installEventFilter(this);
    FOK = new QPushButton(QStringLiteral("OK"));
    FOK->setObjectName(QStringLiteral("bbReport"));
    FOK->setDefault(true);
    auto* details = new QHBoxLayout;
    details->addWidget(tell);
    details->addStretch();
    details->addWidget(FLabel1);
    details->addWidget(FClickHere);
    details->addSpacing(16);
    details->addWidget(FOK);
    auto* panel3 = new QVBoxLayout(FPanel3);
    panel3->addWidget(upper);
    panel3->addWidget(FDontRecover);
    panel3->addWidget(FRecover);
    panel3->addLayout(details);

    FPanel4 = new QWidget;
    FPanel4->setObjectName(QStringLiteral("Panel4"));
    auto* detailsTitle = new QLabel(QStringLiteral("Message Details:"));
    detailsTitle->setObjectName(QStringLiteral("Label2"));
    auto* panel2 = new QWidget;
    panel2->setObjectName(QStringLiteral("Panel2"));
    FDetails = new QPlainTextEdit;
    FDetails->setObjectName(QStringLiteral("memError"));
    FDetails->setReadOnly(true);
    FDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    FDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette face = FDetails->palette();
    face.setColor(QPalette::Base, ColorToQColor(ColorToRGB(clBtnFace)));
    FDetails->setPalette(face);
    FViewer = new QTextBrowser;
    FViewer->setObjectName(QStringLiteral("HTMLViewer"));
    FViewer->setOpenLinks(false);
    FViewer->hide();
    auto* panel2Layout = new QVBoxLayout(panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    panel2Layout->addWidget(FDetails);
    panel2Layout->addWidget(FViewer);
    auto* panel4 = new QVBoxLayout(FPanel4);
    panel4->addWidget(detailsTitle);
    panel4->addWidget(panel2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPanel1);
    layout->addWidget(FPanel3);
    layout->addWidget(FPanel4, 1);

    connect(copy, &QPushButton::clicked, this, &TfrmReportError::CopyToClipboard);
    connect(FOK, &QPushButton::clicked, this, &QDialog::accept);

    // The details start hidden.
    ToggleDetails();
}

TfrmReportError::~TfrmReportError() = default;

int TfrmReportError::ShownLineCount(const QString& AText, const QFont& AFont, int AWidth)
{
    QTextDocument document;
    document.setDefaultFont(AFont);
    document.setDocumentMargin(0);
    document.setPlainText(AText);
    document.setTextWidth(AWidth);
    document.documentLayout();   // lays the blocks out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return lines;
}

void TfrmReportError::ShowMessage(const QString& AMessage)
{
    FMessage->setPlainText(AMessage);
    const int width = FMessage->viewport()->width() > 1 ? FMessage->viewport()->width() : ClientWidth - 40;
    int lines = ShownLineCount(AMessage, FMessage->font(), width - 2 * int(FMessage->document()->documentMargin()));
    FMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (lines <= BaseMessageLines) {
        FMessage->setFixedHeight(BaseMessageLines * MessageLineHeight);
        FPanel1->setFixedHeight(FPanel1BaseHeight);
        return;
    }
    if (lines >= MaxMessageLines) {
        lines = MaxMessageLines;
        FMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    FPanel1->setFixedHeight(FPanel1BaseHeight + (lines - BaseMessageLines) * MessageLineHeight);
    FMessage->setFixedHeight(lines * MessageLineHeight);
    if (FHide)
        adjustSize();
}

void TfrmReportError::SetHTMLText(const QString& Value)
{
    FHTMLText = Value;
    if (!TErrorReportReader::IsHTML(Value)) {
        FViewer->hide();
        FDetails->show();
        FDetails->setPlainText(Value);
        FHTMLLines.clear();
    } else {
        FViewer->show();
        FDetails->hide();
        // The command-line parameters never reach the viewer.
        FHTMLLines = TErrorReportReader::WithoutParameters(Value);
        FViewer->setHtml(FHTMLLines.join(QLatin1Char('\n')));
    }
    ShowMessage(TErrorReportReader::Message(Value));
}

void TfrmReportError::Recenter()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (QWidget* main = TApplication::MainForm(); main && main != this)
        TTForm::CenterOverParent(main, this);
}

void TfrmReportError::ToggleDetails()
{
    if (FHide) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        FPanel4->show();
        resize(width(), DetailsHeight);
        FLabel1->setText(QStringLiteral("To close message details,"));
    } else {
        FLabel1->setText(QStringLiteral("To view message details,"));
        FPanel4->hide();
        adjustSize();
        resize(ClientWidth, height());
    }
    Recenter();
    FHide = !FHide;
}

void TfrmReportError::CopyToClipboard()
{
    const QString selected = FMessage->textCursor().selectedText();
    // A selection's line breaks are paragraph separators.
    QApplication::clipboard()->setText(QString(selected).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TfrmReportError::done(int AResult)
{
    FTerminate = FDontRecover->isChecked();
    QDialog::done(AResult);
}

bool TfrmReportError::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FClickHere && AEvent->type() == QEvent::MouseButtonRelease) {
        ToggleDetails();
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}
