#pragma once
// TDataModule1: the reports module's process-wide data module, made at start-up before the
// main window. It holds the skin: the application's style sheet, off at creation and
// switched on once the main window exists, so the login dialog and the start-up messages
// keep the plain look. It also holds the system buttons' icons.
#include <QObject>
#include <QString>

class TImageList;

class TDataModule1 : public QObject {
public:
    // The system buttons' icons (16 by 16) in cxImgLstSystem.
    enum TSystemImage { siRefresh, siPreview, siPrint, siMail, siOpen, siClose, siSpreadsheet, siHelp, siFile };
    static constexpr int SystemImageCount = 9;

    explicit TDataModule1(QObject* AOwner = nullptr);
    ~TDataModule1() override;

    bool SkinActive() const { return FSkinActive; }
    // Puts the skin on the application, or takes it off.
    void SetSkinActive(bool AActive);
    static QString SkinStyleSheet();
    const TImageList* cxImgLstSystem() const { return FSystemImages; }

    // The process-wide module; nullptr when none exists.
    static TDataModule1* Shared();

private:
    bool FSkinActive = false;
    TImageList* FSystemImages;
};
