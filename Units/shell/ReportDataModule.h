#pragma once
// TDataModule1: the reports module's process-wide data module, made at start-up before the
// main window. It holds the skin: the application's style sheet, off at creation and
// switched on once the main window exists, so the login dialog and the start-up messages
// keep the plain look.
#include <QObject>
#include <QString>

class TDataModule1 : public QObject {
public:
    explicit TDataModule1(QObject* AOwner = nullptr);
    ~TDataModule1() override;

    bool SkinActive() const { return FSkinActive; }
    // Puts the skin on the application, or takes it off.
    void SetSkinActive(bool AActive);
    static QString SkinStyleSheet();

    // The process-wide module; nullptr when none exists.
    static TDataModule1* Shared();

private:
    bool FSkinActive = false;
};
