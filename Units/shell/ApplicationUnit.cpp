#include "Units/shell/ApplicationUnit.h"

#include "Units/foundation/MadExceptDebugHandler.h"

TVelkadoApplication::TVelkadoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVelkadoApplication::notify(QObject* AReceiver, QEvent* AEvent)
{
    return TMadExceptDebugHandler::Notify(AReceiver, AEvent,
                                          [this](QObject* ATarget, QEvent* AnEvent) { return QApplication::notify(ATarget, AnEvent); });
}
