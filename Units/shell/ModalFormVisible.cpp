#include "Units/shell/ModalFormVisible.h"

#include "Platform/rtl/Exception.h"

void TModalFormVisible::BeginStyle(TModalFormVisibleStyle AStyle)
{
    if (!FActive)
        return;
    FHistory.append(FStyle);
    FStyle = AStyle;
}

void TModalFormVisible::EndStyle()
{
    if (!FActive)
        return;
    if (FHistory.isEmpty())
        throw Exception(QStringLiteral("TModalFormVisible.EndStyle: Trying to end a style that wasn't started."));
    FStyle = FHistory.takeLast();
    if (FHistory.isEmpty())
        FHistory.squeeze();
}

TModalFormVisible& ModalFormVisible()
{
    static TModalFormVisible instance;
    return instance;
}
