#pragma once
// TDMStyleRepository: made once at start-up and reached through DMStyleRepository(). It
// holds the named styles (colour, text colour and font) and style sheets of the grids,
// the price display format of currency editors, the look-and-feel settings, and the image
// lists that windows share, with the operations that put status dots, object pictures,
// customer-type pictures and clean-state buttons on controls.
#include "Platform/gui/Graphics.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/RoomTL.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <array>
#include <vector>

class QAbstractButton;
class QLabel;
class TImageList;

// A named style of the grids: a colour, a text colour and a font; clDefault where the
// style leaves a part to the grid.
struct TcxStyle {
    QString Name;
    TColor Color = clDefault;
    TColor TextColor = clDefault;
    QString FontName;     // empty: the grid's font
    int FontHeight = 0;   // pixels; 0: the grid's
    bool Bold = false;
    QFont Font(const QFont& ABase) const;
};

// Which style a grid view takes for its even rows, odd rows and header.
struct TcxStyleSheet {
    QString Name;
    QString ContentEven;
    QString ContentOdd;
    QString Header;
};

// The pictures of search and object panels.
enum class TObjectImage {
    oiSearch,
    oiRecent,
    oiReservationType,
    oiReservationStatus,
    oiInvoiceDates,
    oiInvoiceTotalAmount,
    oiInvoicePayment,
    oiGuestData,
    oiInvoice,
    oiAllotment,
    oiPacket,
    oiProduct,
    oiPersonnel,
    oiYieldFilter,
    oiCustomerData,
    oiSearchIn,
    oiCourseProduction
};

extern const std::array<const char*, 9> SalesStatusImageNames;   // by TSalesStatus
extern const std::array<const char*, 9> ChosenTypeImageNames;    // by TChosenType, ctDummy to ctContactPerson

class TDMStyleRepository : public QObject {
public:
    // Becomes the process-wide repository until it is destroyed; its styles and price
    // format are set from the hotel settings (DataModuleCreate).
    explicit TDMStyleRepository(QObject* AOwner = nullptr);
    ~TDMStyleRepository() override;

    // --- styles
    // The style of that name; nullptr when there is none.
    const TcxStyle* Style(const QString& AName) const;
    const std::vector<TcxStyle>& Styles() const { return FStyles; }
    const TcxStyleSheet* StyleSheet(const QString& AName) const;
    // The sheet the report windows' grids take.
    const TcxStyleSheet& GetCxGridTableViewStyleSheet() const;
    // The display format of the currency editors (",0.00;-,0.00" for two decimals).
    QString CurrencyDisplayFormat() const { return FCurrencyDisplayFormat; }
    // The look and feel of the controls.
    QString LookAndFeelKind() const { return QStringLiteral("lfStandard"); }
    bool NativeStyle() const { return false; }
    // The font and colour of the plan labels.
    QFont PlanLabelFont() const;
    TColor PlanLabelTextColor() const { return clWindowText; }

    // --- image lists
    TImageList* ImageList(const QString& AName) const;
    TImageList* imgDots() const { return ImageList(QStringLiteral("imgDots")); }
    TImageList* imgReport() const { return ImageList(QStringLiteral("imgReport")); }
    TImageList* imgCleanStatus() const { return ImageList(QStringLiteral("imgCleanStatus")); }
    TImageList* imgCustomerReportSmall() const { return ImageList(QStringLiteral("imgCustomerReportSmall")); }
    QStringList ImageListNames() const;

    // --- pictures on controls
    bool GetStatusBitmap(TReservationStatus AReservationStatus, QPixmap& ABitmap) const;
    QPixmap GetStatusBitmap(TReservationStatus AReservationStatus) const;
    bool GetStatusIcon(TReservationStatus AReservationStatus, QIcon& AIcon) const;
    bool GetCleanBitmap(TCleaningStatus ACleanStatus, QPixmap& ABitmap) const;
    bool GetCleanIcon(TCleaningStatus ACleanStatus, QIcon& AIcon) const;
    void AssignDotImage(QLabel* AImage, int AIdx) const;
    void AssignReservationStatusImage(QLabel* AImage, TReservationStatus AReservationStatus) const;
    // The picture of imgDots whose name is the status's (the last of equal names).
    void AssignSalesStatusImage(QLabel* AImage, TSalesStatus ASalesStatus) const;
    // The picture of imgReport whose name is the object's (the last of equal names).
    void AssignObjectImage(QLabel* AImage, TObjectImage AObjectImage) const;
    // The first picture of imgCustomerReportSmall (ASmall) or imgReport of the kind's
    // name; no change for a kind without a picture.
    void AssignCustomerTypeImage(QLabel* AImage, TChosenType ACustomerType, bool ASmall) const;
    // The clean state's picture, and the disabled one 8 further on.
    void AssignCleanStatusSpeedButton(QAbstractButton* ASpeedButton, TCleaningStatus ACleanStatus) const;
    // A selected label: centred, 4 pixels wider, white on $00694E44.
    void SetLabelSelected(QLabel* ALabel) const;
    // Back to the button face with the plan labels' text colour, sized to its text.
    void SetLabelUnSelected(QLabel* ALabel) const;
    // Lays out (picture, label) pairs in a row: the first visible picture at 10, each later
    // one 15 pixels after the previous label, each label 5 pixels after its picture.
    void SetLeftForStatus(const QList<QPair<QLabel*, QLabel*>>& AControlList) const;
    void SetLeftForStatusImage(QLabel* ALabelBefore, QLabel* AImage) const;
    void SetLeftForStatusLabel(QLabel* AImageBefore, QLabel* ALabel) const;

private:
    void DataModuleCreate();
    void SetStyle(const QString& AName, TColor AColor, TColor ATextColor);

    std::vector<TcxStyle> FStyles;
    std::vector<TcxStyleSheet> FStyleSheets;
    QList<TImageList*> FImageLists;
    std::array<QPixmap, 10> FImageStatusArr;
    QString FCurrencyDisplayFormat = QStringLiteral(",0.00;-,0.00");
};

// The process-wide repository; nullptr when none exists.
TDMStyleRepository* DMStyleRepository();
