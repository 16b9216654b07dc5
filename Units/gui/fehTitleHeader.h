#pragma once
// TTitleLabel: the coloured title band at the top of forms and set-up windows: a panel of
// fixed height (35 pixels) with one bold label inside. The base forms colour it with the
// program part's colours; report-automation windows put the job's name into it.
#include "Platform/gui/Graphics.h"

#include <QFrame>

class QLabel;

class TTitleLabel : public QFrame {
    Q_OBJECT
public:
    static constexpr int PanelHeight = 35;

    explicit TTitleLabel(QWidget* AParent = nullptr);

    TColor BackGroundColor() const { return FBackGroundColor; }
    void SetBackGroundColor(TColor Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    // The label shows a blank followed by the value trimmed of blanks and control
    // characters; reading gives that text with its leading blank.
    QString TitleCaption() const;
    void SetTitleCaption(const QString& Value);
    int TitleLabelLeft() const;
    void SetTitleLabelLeft(int Value);
    QString About() const;
    QLabel* Label() const { return FLabel; }

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void FitLabel();
    void ApplyColors();

    QLabel* FLabel;
    TColor FBackGroundColor = clBlack;
    TColor FTextColor = clWhite;
};
