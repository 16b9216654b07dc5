#include "Units/shell/ApplicationUnit.h"

#include "Platform/os/MaxInstance.h"
#include "Units/foundation/MadExceptDebugHandler.h"

#include <QWidget>

TVelkadoApplication::TVelkadoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVelkadoApplication::notify(QObject* AReceiver, QEvent* AEvent)
{
    return TMadExceptDebugHandler::Notify(AReceiver, AEvent,
                                          [this](QObject* ATarget, QEvent* AnEvent) { return QApplication::notify(ATarget, AnEvent); });
}

void TVelkadoApplication::EndOnRequest(QWidget* AMainForm)
{
    if (!AMainForm)
        os::ApplicationTerminate();
    QWidget* closed = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == closed)
            break;   // it would not close
        closed = modal;
        modal->close();
    }
    if (AMainForm)
        AMainForm->close();
}
