#include "Units/gui/CardLibraryWindows.h"

#include "Platform/widgets/Application.h"
#include "Units/economy/CardLibraryHost.h"
#include "Units/gui/KbdReader.h"

#include <QWidget>
#include <memory>

namespace CardLibraryWindows {

namespace {

class TWindowsHost : public ICardLibraryHost {
public:
    bool KeyboardReaderEnabled() override { return GetKeyboardReader().Enabled(); }
    void SetKeyboardReaderEnabled(bool AValue, const QString& ASource) override
    {
        GetKeyboardReader().SetEnabled(AValue, ASource);
    }
    uint64_t MainWindowHandle() override
    {
        QWidget* form = TApplication::MainForm();
        return form ? uint64_t(form->winId()) : 0;
    }
};

}   // namespace

void TUnitController::Initialization()
{
    CardLibraryHost::Set(std::make_shared<TWindowsHost>());
}

void TUnitController::Finalization()
{
    CardLibraryHost::Set(nullptr);
}

}   // namespace CardLibraryWindows
