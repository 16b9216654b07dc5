#pragma once
// TApplication: what the platform's application object knows that Qt leaves to the
// program: the main form (the MDI frame of the report windows, absent early at start-up),
// the application's title and its hint.
#include <QPointer>
#include <QString>
#include <QWidget>

class TApplication {
public:
    static QWidget* MainForm();
    static void SetMainForm(QWidget* AForm);
    // The title shown in the task bar; also Qt's application display name.
    static QString Title();
    static void SetTitle(const QString& ATitle);
    static QString Hint();
    static void SetHint(const QString& AHint);
};
