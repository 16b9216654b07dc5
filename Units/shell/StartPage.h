#pragma once
// TStartPage: what a module's main window shows in its client area while no report window
// covers it. Signed-in staff see the tiles that start the suite's other modules and open
// the maker's web pages; the support login and users who chose no background picture see a
// plain page with the login text. The pictures are drawn here in the module's colour.
//
// The web addresses and the suite's program names are installation settings: section
// [WebPages] and [Modules] of VelkadoDb.ini in the program data folder.
#include "Units/foundation/SystemCL.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>

class QPushButton;

// The pages of the maker's web site that the start page and the Help menu open.
enum class TWebPage { wpManual, wpNewsletter, wpOperationInformation, wpSupport, wpVideos, wpReleaseNotes };

// The web addresses and the program names the installation sets.
class TStartPageSettings {
public:
    // The country group of a country code: "DK" (also Greenland), "SE", "NO", else "EN".
    static QString CountryGroup(const QString& ACountryCode);
    // The page's address for the country; empty when the installation names none. The
    // release notes carry the anchor "#<major>.<minor>".
    static QString Address(TWebPage APage, const QString& ACountryCode, int AMajor, int AMinor);
    // The file name of the module's program (no folder, no blanks); empty for an area
    // without a program.
    static QString ProgramName(TSelectorAreaFunctions AArea);
    // The installation file: VelkadoDb.ini in the program data folder.
    static QString FileName();
};

// A picture that acts on a click, with the hand-point cursor. Its Tag (dynamic property
// "Tag") names the module of a module tile.
class TStartTile : public QLabel {
    Q_OBJECT
public:
    TStartTile(const QString& AName, QSize ASize, QWidget* AParent);

signals:
    void Clicked(QObject* ATile);

protected:
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    // The picture as drawn: a disabled tile has its own grey picture, not the style's.
    void paintEvent(QPaintEvent* AEvent) override;
};

class TStartPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int Gap = 4;
    static constexpr int MainSize = 264;
    static constexpr int TileSize = 130;
    static constexpr int ModuleTileSize = 63;
    static constexpr int ModuleTileCount = 5;
    static constexpr int VideoHintWidth = 420;
    static constexpr int VideoHintHeight = 182;

    explicit TStartPage(QWidget* AParent = nullptr);

    // The plain page with the login text (true), or the tiles (false).
    void SetPlain(bool APlain, bool AShowAlone, const QString& ALoginText);
    bool Plain() const;
    // Draws the pictures in the module's colour.
    void SetModuleColor(const QColor& AColor);

    // Positions the tiles while the background shows.
    void ArrangeTiles();

    // The video hint below the videos tile, centred under it; hidden again by its button.
    void ShowVideoHint();
    void HideVideoHint();

    QLabel* LabelMasterText() const { return FLabelMasterText; }
    QLabel* ImageBackGround() const { return FBackGround; }
    QLabel* ImageAlone() const { return FAlone; }
    TStartTile* ImgMain() const { return FMain; }
    TStartTile* ImgModuleLogo() const { return FModuleLogo; }
    TStartTile* ImgManualOpen() const { return FManualOpen; }
    TStartTile* ImgYouTube() const { return FYouTube; }
    TStartTile* ImgSupport() const { return FSupport; }
    TStartTile* ImgNewsletter() const { return FNewsletter; }
    TStartTile* ImgOperationInformation() const { return FOperationInformation; }
    // imgModule1Open ... imgModule5Open.
    const QList<TStartTile*>& ModuleTiles() const { return FModuleTiles; }
    QWidget* VideoHint() const { return FVideoHint; }
    QPushButton* CloseVideoLinkButton() const { return FCloseVideoLink; }

signals:
    void LinkClicked(TWebPage APage);
    // A module tile: its Tag names the module.
    void ModuleClicked(QObject* ATile);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void RetranslateUi();
    void Paint();
    TStartTile* LinkTile(const QString& AName, QSize ASize, TWebPage APage);

    QColor FColor;
    QLabel* FBackGround;
    QLabel* FAlone;
    QLabel* FLabelMasterText;
    TStartTile* FMain;
    TStartTile* FModuleLogo;
    TStartTile* FManualOpen;
    TStartTile* FYouTube;
    TStartTile* FSupport;
    TStartTile* FNewsletter;
    TStartTile* FOperationInformation;
    QList<TStartTile*> FModuleTiles;
    QWidget* FVideoHint;
    QLabel* FVideoText;
    QPushButton* FCloseVideoLink;
};
