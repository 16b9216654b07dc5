#pragma once
// TFormLanguageSelect: the small window in which a user who never chose an interface
// language picks one; its result is the language id, or mrCancel when he does not choose.
#include <QDialog>

class QComboBox;

class TFormLanguageSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFormLanguageSelect(QWidget* AParent = nullptr);

    QComboBox* cbLanguageSelect() const { return FLanguages; }
    // The chosen id when OK closed the window, else mrCancel (2).
    int ModalResult() const { return FModalResult; }

    // Shows the window modally over AParent and returns its result.
    static int Choose(QWidget* AParent);

private:
    void OkClick();

    QComboBox* FLanguages;
    int FModalResult;
};
