#pragma once
// The module's about box: product, version, the installation's hotel, terminal, user and
// operating system. Ctrl with the letters of a hidden word turns it into a credits screen:
// TFadingCredits scrolls its lines upwards over TLightSpeed, a star field rushing out of a
// wandering centre.
#include "Units/foundation/CurrentModuleCL.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;
class QTimer;

enum class TLightSpeedSpeed { lsSlower, lsSlow, lsNormal, lsFast, lsFaster, lsLight };

class TLightSpeed : public QWidget {
    Q_OBJECT
public:
    static constexpr int SlotCount = 255;

    explicit TLightSpeed(QWidget* AParent = nullptr);

    int StarsCount = 100;
    int Brightness = 96;
    // A TLightSpeedSpeed ordinal; the credits vary it beyond the last one.
    int Speed = int(TLightSpeedSpeed::lsNormal);
    QColor FieldColor = Qt::black;
    bool Colored = true;
    bool Multiplay = true;
    int CenterX = 0, CenterY = 0;

    int Interval() const { return FInterval; }
    void SetInterval(int Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    const QImage& Buffer() const { return FBuffer; }
    // One step of every star (what the timer does).
    void Step();
    // Moves the centre on its path, varies the stars and draws the field onto APainter.
    void PaintTo(QPainter& APainter);
    // Stars in flight.
    int StarsInFlight() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    struct TStar {
        QRgb Color = 0;
        bool Free = true;
        int X = 0, Y = 0, Pen = 1;
        double Dx = 0, Dy = 0, Dx2 = 0, Dy2 = 0, Factor = 1;
    };
    std::array<TStar, SlotCount> FStars {};
    QImage FBuffer;
    QTimer* FTimer;
    int FInterval = 50;
    bool FActive = false;
    double FAngle = 0;
};

class TFadingCredits : public QWidget {
    Q_OBJECT
public:
    explicit TFadingCredits(QWidget* AParent = nullptr);

    QStringList Lines;
    QColor TextColor = Qt::white;
    QColor BgColor = Qt::black;
    int Indent = 10;
    bool CenterText = false;

    int Interval() const { return FInterval; }
    void SetInterval(int Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    int OffsetY() const { return FOffsetY; }
    TLightSpeed* Stars() const { return FStars; }
    // One frame: the text one pixel up, the field behind it (what the timer does).
    void Tick();
    bool Paused() const { return FPaused; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;

private:
    void DrawFrame();

    QImage FPicture;
    QTimer* FTimer;
    TLightSpeed* FStars;
    int FInterval = 10;
    bool FActive = false;
    bool FPaused = false;
    int FOffsetY = 0;
    int FTextHeight = 0;
};

// Who the installation belongs to: its hotel name and city from the settings of the whole
// installation, else those of the hotel signed into (its name from the register when the
// settings hold none).
struct TInstallationOwner {
    QString Name, City;
};
TInstallationOwner InstallationOwner();

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* AParent = nullptr);

    TProgramPart AreaNumber = TProgramPart::ppReports;
    QString UserName;
    QString Version;

    // The credits screen, once the hidden word was typed; nullptr before.
    TFadingCredits* Credits() const { return FCredits; }
    QLabel* VersionLabel() const { return FVersionLabel; }
    static QStringList CreditLines();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void StartCredits();

    QLabel* FVersionLabel;
    QLabel* FHotel;
    QLabel* FCity;
    QLabel* FTerminal;
    QLabel* FUser;
    QLabel* FSystem;
    TFadingCredits* FCredits = nullptr;
    QString FEgg;
    int FEggCount = 0;
};
