#include "Units/shell/VelkadoSplashUnit.h"

#include "Units/gui/FormCL.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int CaptionPixels = 16;
constexpr int SplashLabelPixels = 25;
const QColor SplashLabelColor(0x28, 0x2F, 0x3E);

QFont PixelFont(const QFont& ABase, int APixels, bool ABold)
{
    QFont font = ABase;
    font.setPixelSize(APixels);
    font.setBold(ABold);
    return font;
}

// The hourglass while the window shows; the cursor of before comes back when it goes.
void SetWaitCursor(bool& ASet)
{
    if (ASet)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ASet = true;
}

void RestoreWaitCursor(bool& ASet)
{
    if (!ASet)
        return;
    QApplication::restoreOverrideCursor();
    ASet = false;
}

}   // namespace

// --- TVelkadoSplash

TVelkadoSplash::TVelkadoSplash(QWidget* AOwner)
    : TFormVelkado(AOwner),
      FCaption(new QLabel(this)),
      FCurrentItem(new QLabel(this)),
      FGauge(new QProgressBar(this)),
      FCancel(new QPushButton(tr("&Cancel"), this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(320, 166);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    FCaption->setObjectName(QStringLiteral("SplashPanelCaption"));
    FCaption->setGeometry(8, 20, 304, 23);
    FCaption->setAutoFillBackground(true);
    FCaption->setFont(PixelFont(font(), CaptionPixels, true));
    FCurrentItem->setObjectName(QStringLiteral("SplashlblCurrentItem"));
    // The item keeps the window's plain colours; only the caption takes the module's.
    QPalette plain = FCurrentItem->palette();
    plain.setColor(QPalette::Window, Qt::white);
    plain.setColor(QPalette::WindowText, Qt::black);
    FCurrentItem->setPalette(plain);
    FCurrentItem->setGeometry(13, 49, 292, 40);
    FCurrentItem->setWordWrap(true);
    FGauge->setObjectName(QStringLiteral("Gauge1"));
    FGauge->setGeometry(8, 89, 304, 18);
    FGauge->setTextVisible(false);
    FGauge->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid #a0a0a0; }"
                                         "QProgressBar::chunk { background: #0000ff; }"));
    FCancel->setObjectName(QStringLiteral("SplashCancelButton"));
    FCancel->setGeometry(213, 125, 91, 25);
    FCancel->setCursor(Qt::ArrowCursor);
    connect(FCancel, &QPushButton::clicked, this, [this] {
        if (FOnCancel)
            FOnCancel(FCancel);
    });
    Clear();
}

TVelkadoSplash::~TVelkadoSplash()
{
    RestoreCursor();
}

void TVelkadoSplash::AfterConstruction()
{
    TFormVelkado::AfterConstruction();
    QPalette caption = FCaption->palette();
    caption.setColor(QPalette::Window, ColorToQColor(BackgroundColor()));
    caption.setColor(QPalette::WindowText, ColorToQColor(TextColor()));
    FCaption->setPalette(caption);
}

QString TVelkadoSplash::Caption() const
{
    return FCaption->text().trimmed();
}

void TVelkadoSplash::SetCaption(const QString& Value)
{
    FCaption->setText(QLatin1Char(' ') + Value);
    repaint();
}

QString TVelkadoSplash::CurrentItem() const
{
    return FCurrentItem->text();
}

void TVelkadoSplash::SetCurrentItem(const QString& Value)
{
    FCurrentItem->setText(Value);
    repaint();
}

int TVelkadoSplash::MaxPosition() const
{
    return FGauge->maximum();
}

void TVelkadoSplash::SetMaxPosition(int Value)
{
    if (Value <= 0)
        return;
    FGauge->setMaximum(Value);
    FGauge->setVisible(true);
}

int TVelkadoSplash::CurrentPosition() const
{
    return FGauge->value();
}

void TVelkadoSplash::SetCurrentPosition(int Value)
{
    FGauge->setValue(Value);
}

bool TVelkadoSplash::ShowGauge() const
{
    return !FGauge->isHidden();
}

void TVelkadoSplash::SetShowGauge(bool Value)
{
    FGauge->setVisible(Value);
}

void TVelkadoSplash::SetOnCancel(std::function<void(QObject*)> Value)
{
    FOnCancel = std::move(Value);
    FCancel->setVisible(bool(FOnCancel));
}

void TVelkadoSplash::Clear()
{
    FCurrentItem->clear();
    FGauge->setValue(0);
    FGauge->setVisible(true);
    SetOnCancel({});
}

void TVelkadoSplash::StepIt(int AStep)
{
    FGauge->setValue(FGauge->value() + AStep);
    repaint();
}

void TVelkadoSplash::showEvent(QShowEvent* AEvent)
{
    TFormVelkado::showEvent(AEvent);
    SetWaitCursor(FCursorSet);
    if (FCenterOver)
        TTForm::CenterOverParent(FCenterOver, this);
}

void TVelkadoSplash::closeEvent(QCloseEvent* AEvent)
{
    RestoreCursor();
    TFormVelkado::closeEvent(AEvent);
}

void TVelkadoSplash::RestoreCursor()
{
    RestoreWaitCursor(FCursorSet);
}

// --- TFormSplash

TFormSplash::TFormSplash(QWidget* AOwner) : TFormVelkado(AOwner), FLabel(new QLabel(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(500, 321);
    FLabel->setObjectName(QStringLiteral("pnlLabel"));
    FLabel->setGeometry(50, 203, 400, 41);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setFont(PixelFont(font(), SplashLabelPixels, true));
    QPalette label = FLabel->palette();
    label.setColor(QPalette::WindowText, SplashLabelColor);
    FLabel->setPalette(label);
}

TFormSplash::~TFormSplash()
{
    RestoreCursor();
}

void TFormSplash::SetSplashCaption(const QString& Value)
{
    FSplashCaption = Value;
    FLabel->setText(Value);
}

void TFormSplash::paintEvent(QPaintEvent*)
{
    // The splash picture: a white field under a band in the module's colour.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, ColorToQColor(BackgroundColor()));
    band.setColorAt(1, ColorToQColor(BackgroundColor()).lighter(140));
    painter.fillRect(QRect(0, 0, width(), 150), band);
    painter.setPen(ColorToQColor(TextColor()));
    painter.setFont(PixelFont(font(), 40, true));
    painter.drawText(QRect(0, 0, width(), 150), Qt::AlignCenter, QStringLiteral("Velkado"));
}

void TFormSplash::showEvent(QShowEvent* AEvent)
{
    TFormVelkado::showEvent(AEvent);
    SetWaitCursor(FCursorSet);
    if (FCenterOver)
        TTForm::CenterOverParent(FCenterOver, this);
}

void TFormSplash::closeEvent(QCloseEvent* AEvent)
{
    RestoreCursor();
    TFormVelkado::closeEvent(AEvent);
}

void TFormSplash::RestoreCursor()
{
    RestoreWaitCursor(FCursorSet);
}
