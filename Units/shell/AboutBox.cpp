#include "Units/shell/AboutBox.h"

#include "Platform/os/SystemInfo.h"
#include "Units/foundation/Win32CL.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

int Random(int ABelow)
{
    return ABelow > 0 ? int(QRandomGenerator::global()->bounded(ABelow)) : 0;
}

constexpr int CreditsWidth = 433;
constexpr int CreditsHeight = 385;
constexpr int CreditsFontSize = 20;
constexpr int FullTurn100 = 1256;   // the centre's path repeats after 12.56 radians
constexpr int MarginOut = 5;
constexpr int RestartAbove = 100;
const QColor CreditsBackground(128, 0, 0);
const char* const HiddenWord = "TANGRIM";

}   // namespace

// --- TLightSpeed

TLightSpeed::TLightSpeed(QWidget* AParent) : QWidget(AParent), FTimer(new QTimer(this))
{
    resize(200, 160);
    CenterX = width() / 2;
    CenterY = height() / 2;
    connect(FTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            Step();
    });
}

void TLightSpeed::SetInterval(int Value)
{
    FInterval = Value;
    if (FActive)
        FTimer->start(FInterval);
}

void TLightSpeed::SetActive(bool Value)
{
    FActive = Value;
    if (Value)
        FTimer->start(FInterval);
    else
        FTimer->stop();
}

int TLightSpeed::StarsInFlight() const
{
    return int(std::count_if(FStars.begin(), FStars.end(), [](const TStar& s) { return !s.Free; }));
}

void TLightSpeed::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    FBuffer = QImage(size(), QImage::Format_RGB888);
    FBuffer.fill(FieldColor);
    update();
}

void TLightSpeed::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, FBuffer);
}

void TLightSpeed::Step()
{
    if (FBuffer.size() != size()) {
        FBuffer = QImage(size(), QImage::Format_RGB888);
        FBuffer.fill(FieldColor);
    }
    const int lx = std::min(height() / 4, width() / 4);
    const int ly = lx;
    const int ls = int(std::lround(std::sqrt(lx * lx / 2.0)));
    if (lx <= 0 || ls <= 0)
        return;
    QPainter painter(&FBuffer);
    for (int i = 0; i < SlotCount; ++i) {
        TStar& star = FStars[std::size_t(i)];
        if (star.Free && i + 1 <= StarsCount) {
            int dx = 0, dy = 0;
            do {
                dx = Random(lx) - lx / 2;
                dy = Random(ly) - ly / 2;
            } while (dx * dx + dy * dy <= 36);
            star.Factor = (Speed + 1) / (double(dx * dx + dy * dy) / ls * 5) + 1;
            star.Dx = dx;
            star.Dy = dy;
            star.Dx2 = dx * star.Factor * 1.01;
            star.Dy2 = dy * star.Factor * 1.01;
            const int r1 = Random(64);
            const int r2 = Colored ? Random(64) : r1;
            const int r3 = Colored ? Random(64) : r1;
            star.Color = qRgb(std::min(255, Brightness + r3), std::min(255, Brightness + r2), std::min(255, Brightness + r1));
            star.Pen = 1 + (Random(20) == 0 ? 1 : 0) + (Random(20) == 0 ? 1 : 0);
            star.Free = false;
        } else if (!star.Free) {
            painter.setPen(QPen(FieldColor, star.Pen));
            painter.drawLine(QPointF(star.X + star.Dx, star.Y + star.Dy), QPointF(star.X + star.Dx2, star.Y + star.Dy2));
        }
        if (star.Free)
            continue;
        star.X = CenterX;
        star.Y = CenterY;
        star.Dx *= star.Factor;
        star.Dy *= star.Factor;
        star.Dx2 *= star.Factor;
        star.Dy2 *= star.Factor;
        if (Multiplay) {
            const auto grow = [&star](int AComponent) {
                return std::min(255, AComponent + Random(int(star.Factor)));
            };
            const int blue = grow(qBlue(star.Color));
            star.Color = Colored ? qRgb(grow(qRed(star.Color)), grow(qGreen(star.Color)), blue) : qRgb(blue, blue, blue);
        }
        painter.setPen(QPen(QColor(star.Color), star.Pen));
        painter.drawLine(QPointF(star.X + star.Dx, star.Y + star.Dy), QPointF(star.X + star.Dx2, star.Y + star.Dy2));
        const double nearX = star.X + star.Dx, nearY = star.Y + star.Dy;
        if (nearX < -MarginOut || nearY < -MarginOut || nearX > width() + MarginOut || nearY > height() + MarginOut)
            star.Free = true;
    }
    update();
}

void TLightSpeed::PaintTo(QPainter& APainter)
{
    if (size() != QSize(CreditsWidth, CreditsHeight))
        resize(CreditsWidth, CreditsHeight);
    CenterX = int(std::lround(std::cos(FAngle) * std::sin(FAngle / 2) * width() / 10 + width() / 2.0));
    CenterY = int(std::lround(std::sin(FAngle) * height() / 10 + height() / 2.0));
    FAngle += 20.0 / height();
    if (FAngle * 100 >= FullTurn100)
        FAngle = 0;
    StarsCount = Random(200);
    Speed = Random(7);
    APainter.drawImage(0, 0, FBuffer);
}

// --- TFadingCredits

TFadingCredits::TFadingCredits(QWidget* AParent)
    : QWidget(AParent), FTimer(new QTimer(this)), FStars(new TLightSpeed(this))
{
    resize(300, 200);
    FStars->setAttribute(Qt::WA_TransparentForMouseEvents);
    FStars->lower();
    FStars->hide();   // drawn into the credits' own picture
    FStars->SetInterval(30);
    FStars->SetActive(true);
    connect(FTimer, &QTimer::timeout, this, &TFadingCredits::Tick);
}

void TFadingCredits::SetInterval(int Value)
{
    FInterval = Value;
    if (FTimer->isActive())
        FTimer->start(FInterval);
}

void TFadingCredits::SetActive(bool Value)
{
    FActive = Value;
    if (!Value) {
        FTimer->stop();
        return;
    }
    FOffsetY = height();
    FPicture = QImage(size(), QImage::Format_RGB888);
    FStars->FieldColor = BgColor;
    FStars->resize(size());
    FTimer->start(FInterval);
}

void TFadingCredits::Tick()
{
    --FOffsetY;
    // The stars move with the text while the field is not shown as a widget of its own.
    FStars->Step();
    DrawFrame();
    if (FOffsetY < -FTextHeight - RestartAbove)
        FOffsetY = height();
}

void TFadingCredits::DrawFrame()
{
    if (FPicture.size() != size())
        FPicture = QImage(size(), QImage::Format_RGB888);
    FPicture.fill(BgColor);
    QPainter painter(&FPicture);
    FStars->PaintTo(painter);
    painter.setFont(font());
    painter.setPen(TextColor);
    const QFontMetrics metrics(font());
    int y = FOffsetY;
    for (const QString& line : Lines) {
        if (!line.isEmpty()) {
            const int lineWidth = metrics.horizontalAdvance(line);
            const int x = CenterText ? (width() - 2 * Indent - lineWidth) / 2 : Indent;
            painter.drawText(x, y + metrics.ascent(), line);
        }
        y += metrics.height();
    }
    FTextHeight = y - FOffsetY;
    update();
}

void TFadingCredits::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (FPicture.isNull())
        painter.fillRect(rect(), BgColor);
    else
        painter.drawImage(0, 0, FPicture);
}

void TFadingCredits::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    FPicture = QImage(size(), QImage::Format_RGB888);
    FStars->resize(size());
    DrawFrame();
}

void TFadingCredits::enterEvent(QEnterEvent* AEvent)
{
    QWidget::enterEvent(AEvent);
    FPaused = true;
    FTimer->stop();
}

void TFadingCredits::leaveEvent(QEvent* AEvent)
{
    QWidget::leaveEvent(AEvent);
    FPaused = false;
    if (FActive)
        FTimer->start(FInterval);
}

// --- TAboutBox

QStringList TAboutBox::CreditLines()
{
    return {QStringLiteral("Marolind Velkado"), QString(), QStringLiteral("Reports"), QString(),
            QStringLiteral("Product management"), QStringLiteral("Hotel operations advisers"), QString(),
            QStringLiteral("Architecture"), QStringLiteral("Database engine"), QStringLiteral("Report framework"),
            QStringLiteral("Report layouts"), QStringLiteral("Output devices"), QString(),
            QStringLiteral("Front office reports"), QStringLiteral("Housekeeping reports"),
            QStringLiteral("Conference and banqueting reports"), QStringLiteral("Economy reports"),
            QStringLiteral("Statistics submissions"), QStringLiteral("Report automation"), QString(),
            QStringLiteral("User interface"), QStringLiteral("Translations"), QStringLiteral("Documentation"),
            QString(), QStringLiteral("Quality assurance"), QStringLiteral("Test hotels"), QString(),
            QStringLiteral("Support"), QStringLiteral("Training"), QString(),
            QStringLiteral("Thanks to every hotel"), QStringLiteral("that told us what it needed")};
}

TInstallationOwner InstallationOwner()
{
    // The installation's own name and city; a database that keeps them only for its hotels
    // gives those of the hotel signed into.
    TInstallationOwner owner{THotelSetupTX::Setting(TSetting::hsHotelName, 0).trimmed(),
                             THotelSetupTX::Setting(TSetting::hsCityName, 0).trimmed()};
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return owner;
    const int hotel = login.HotelCustomerNumber();
    if (owner.Name.isEmpty())
        owner.Name = THotelSetupTX::Setting(TSetting::hsHotelName, hotel).trimmed();
    if (owner.Name.isEmpty())
        owner.Name = login.HotelName().trimmed();
    if (owner.City.isEmpty())
        owner.City = THotelSetupTX::Setting(TSetting::hsCityName, hotel).trimmed();
    return owner;
}

TAboutBox::TAboutBox(QWidget* AParent)
    : QDialog(AParent),
      FVersionLabel(new QLabel(this)),
      FHotel(new QLabel(this)),
      FCity(new QLabel(this)),
      FTerminal(new QLabel(this)),
      FUser(new QLabel(this)),
      FSystem(new QLabel(this)),
      FEgg(QString::fromLatin1(HiddenWord))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About Marolind Velkado"));
    setFixedSize(408, 336);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* picture = new QLabel(tr("\"Every guest is a story; every report tells it in numbers.\""), this);
    picture->setObjectName(QStringLiteral("PanelPicture"));
    picture->setWordWrap(true);
    picture->setAutoFillBackground(true);
    picture->setFixedHeight(73);
    picture->setMargin(8);
    QPalette red = picture->palette();
    red.setColor(QPalette::Window, QColor(180, 0, 0));
    red.setColor(QPalette::WindowText, Qt::white);
    picture->setPalette(red);
    QFont bold = picture->font();
    bold.setBold(true);
    picture->setFont(bold);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* product = new QLabel(QStringLiteral("Marolind Velkado"), this);
    product->setFont(bold);
    auto* third = new QLabel(tr("The reports module of the hotel suite"), this);
    auto* fifth = new QLabel(tr("This installation belongs to:"), this);
    for (QLabel* label : {FHotel, FCity, FTerminal, FUser, FSystem})
        label->setFont(bold);
    // A long system name wraps rather than runs out of the box.
    FSystem->setWordWrap(true);
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(product, 0, 1, 1, 2);
    grid->addWidget(FVersionLabel, 1, 1, 1, 2);
    grid->addWidget(third, 2, 1, 1, 2);
    grid->addWidget(fifth, 3, 1, 1, 2);
    grid->addWidget(FHotel, 4, 1, 1, 2);
    grid->addWidget(FCity, 5, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Terminal:"), this), 6, 1);
    grid->addWidget(FTerminal, 6, 2);
    grid->addWidget(new QLabel(tr("User:"), this), 7, 1);
    grid->addWidget(FUser, 7, 2);
    grid->addWidget(new QLabel(tr("Windows:"), this), 8, 1);
    grid->addWidget(FSystem, 8, 2);
    grid->setColumnStretch(2, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(picture);
    layout->addWidget(line);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addLayout(grid);
    body->addStretch();
    body->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addLayout(body);
}

void TAboutBox::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // The system this machine runs, by its name and release.
    FSystem->setText(os::OperatingSystemName());
    FTerminal->setText(TWin32CL::GetTerminal(QString(), true));
    const TInstallationOwner owner = InstallationOwner();
    FHotel->setText(owner.Name);
    FCity->setText(owner.City);
    FUser->setText(UserName);
    FVersionLabel->setText(tr("Version %1").arg(Version) + QStringLiteral(" - ") + os::ProgramBuildComments());
}

void TAboutBox::keyPressEvent(QKeyEvent* AEvent)
{
    // The modifier keys themselves are no letters of the word.
    const bool modifierKey = AEvent->key() == Qt::Key_Control || AEvent->key() == Qt::Key_Shift ||
                             AEvent->key() == Qt::Key_Alt || AEvent->key() == Qt::Key_Meta;
    if (AEvent->modifiers() != Qt::ControlModifier || FCredits || modifierKey) {
        QDialog::keyPressEvent(AEvent);
        return;
    }
    if (AEvent->key() == FEgg.at(FEggCount).unicode()) {
        if (++FEggCount == FEgg.size()) {
            FEggCount = 0;
            StartCredits();
        }
    } else {
        FEggCount = 0;
    }
}

void TAboutBox::StartCredits()
{
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    // The credits pause under the pointer: it moves out of the way.
    QCursor::setPos(0, 0);
    FCredits = new TFadingCredits(this);
    FCredits->setGeometry(0, 0, CreditsWidth, CreditsHeight);
    FCredits->Lines = CreditLines();
    FCredits->TextColor = Qt::yellow;
    FCredits->BgColor = CreditsBackground;
    FCredits->SetInterval(10);
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSize(CreditsFontSize);
    FCredits->setFont(font);
    FCredits->CenterText = true;
    FCredits->show();
    FCredits->SetActive(true);
}
