#pragma once
// TCaptionButton: a small lettered button in a window's caption. The window manager owns
// the title bar, so the buttons sit at the right end of the caption band that
// TCaptionBandCL.DrawCaptionColor paints at the top of the form, ordered left to right by Order;
// a button's separator width is the gap it keeps before itself.
#include "Units/foundation/TranslationTL.h"

#include <QToolButton>
#include <functional>

class TCaptionButton : public QToolButton {
    Q_OBJECT
public:
    // The sign is one letter drawn in Arial, 11 pixels high, in the button-text colour; the
    // hint is a translated text, read again when the language changes.
    TCaptionButton(QWidget* AForm, int AOrder, const QString& ASign, const TResString& AHint, int ASeparatorWidth = 0);

    int Order() const { return FOrder; }
    int SeparatorWidth() const { return FSeparatorWidth; }
    void SetSeparatorWidth(int Value);
    QString Sign() const { return text(); }

    std::function<void(TCaptionButton& Sender)> OnClick;

    // Places the form's visible caption buttons on its caption band (made in the system's
    // caption colour when the form has none yet).
    static void Arrange(QWidget* AForm);
    static QList<TCaptionButton*> Buttons(QWidget* AForm);

protected:
    void changeEvent(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    int FOrder;
    int FSeparatorWidth;
    TResString FHint;
};
