#include "Units/shell/DatabaseAtStart.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/gui/DialogCL.h"

#include <QTextStream>

QString TDatabaseAtStart::Problem()
{
    try {
        TXState::GetDefaultState()->SQLConnection();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

bool TDatabaseAtStart::Ready()
{
    for (;;) {
        const QString problem = Problem();
        if (problem.isEmpty())
            return true;
        QTextStream(stderr) << "VelkadoReports: " << problem << '\n';
        if (os::ApplicationTerminated())
            return false;
        const int answer = TDialog::MessageDLGCenter(nullptr, problem + QStringLiteral("\r\n\r\nRetry once the cause is mended, or close the program."),
                                                     TMsgDlgType::mtError, {TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbClose}, mrRetry, 0);
        if (answer != mrRetry || os::ApplicationTerminated())
            return false;
    }
}
