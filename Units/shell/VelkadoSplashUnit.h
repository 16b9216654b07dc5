#pragma once
// TVelkadoSplash: the progress window of long operations (a report collecting its data,
// automation jobs, starting another module): a caption bar, the current item, a progress
// bar and, when a cancel handler is given, a Cancel button. TFormSplash: a picture window
// with one line of text ("Loading report", "Loading other module"). Neither is modal; the
// caller repaints after each change, since the message loop does not run during the work.
// While shown they show the hourglass; closing puts back the cursor of before.
#include "Units/gui/FormVelkadoUnit.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TVelkadoSplash : public TFormVelkado {
    Q_OBJECT
public:
    explicit TVelkadoSplash(QWidget* AOwner = nullptr);
    ~TVelkadoSplash() override;

    QString Caption() const;
    void SetCaption(const QString& Value);
    QString CurrentItem() const;
    void SetCurrentItem(const QString& Value);
    int MaxPosition() const;
    // A value above 0 becomes the maximum and shows the progress bar; others are ignored.
    void SetMaxPosition(int Value);
    int CurrentPosition() const;
    void SetCurrentPosition(int Value);
    bool ShowGauge() const;
    void SetShowGauge(bool Value);
    QWidget* CenterOver() const { return FCenterOver; }
    void SetCenterOver(QWidget* Value) { FCenterOver = Value; }
    // Shows the Cancel button exactly while a handler is set.
    void SetOnCancel(std::function<void(QObject*)> Value);

    // No item, position 0, the bar shown, no Cancel.
    void Clear();
    void StepIt(int AStep);

    QPushButton* SplashCancelButton() const { return FCancel; }
    QProgressBar* Gauge() const { return FGauge; }

protected:
    // The caption bar in the module's colours, known once the window is whole.
    void AfterConstruction() override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void RestoreCursor();

    QLabel* FCaption;
    QLabel* FCurrentItem;
    QProgressBar* FGauge;
    QPushButton* FCancel;
    QWidget* FCenterOver = nullptr;
    std::function<void(QObject*)> FOnCancel;
    bool FCursorSet = false;
};

class TFormSplash : public TFormVelkado {
    Q_OBJECT
public:
    explicit TFormSplash(QWidget* AOwner = nullptr);
    ~TFormSplash() override;

    QString SplashCaption() const { return FSplashCaption; }
    void SetSplashCaption(const QString& Value);
    QWidget* CenterOver() const { return FCenterOver; }
    void SetCenterOver(QWidget* Value) { FCenterOver = Value; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void RestoreCursor();

    QLabel* FLabel;
    QString FSplashCaption;
    QWidget* FCenterOver = nullptr;
    bool FCursorSet = false;
};
