// The card library's host on the windows: what the card-payment library's calls switch is the
// program's one card reader, and the handle they pass is the main form's.
#include "Units/gui/CardLibraryWindows.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/widgets/Application.h"
#include "Units/economy/CardLibraryHost.h"
#include "Units/gui/KbdReader.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(TCardLibraryWindowsTest, TheHostSwitchesTheCardReaderAndNamesTheMainForm)
{
    CardLibraryWindows::TUnitController::Initialization();
    const auto host = CardLibraryHost::Get();
    ASSERT_NE(host, nullptr);

    TKeyboardReader& reader = GetKeyboardReader();
    reader.SetEnabled(true, QStringLiteral("test"));
    EXPECT_TRUE(host->KeyboardReaderEnabled());
    host->SetKeyboardReaderEnabled(false, QStringLiteral("TCreditCardDLL.BeforeCall"));
    EXPECT_FALSE(reader.Enabled());
    EXPECT_FALSE(reader.HookInstalled());
    EXPECT_FALSE(host->KeyboardReaderEnabled());
    host->SetKeyboardReaderEnabled(true, QStringLiteral("TCreditCardDLL.AfterCall"));
    EXPECT_TRUE(reader.Enabled());
    reader.SetEnabled(false, QStringLiteral("test"));

    // Without a main form there is no handle; with one, the form's own.
    TApplication::SetMainForm(nullptr);
    EXPECT_EQ(host->MainWindowHandle(), 0u);
    auto form = std::make_unique<QWidget>();
    form->resize(200, 100);
    form->show();
    TApplication::SetMainForm(form.get());
    EXPECT_NE(host->MainWindowHandle(), 0u);
    EXPECT_EQ(host->MainWindowHandle(), uint64_t(form->winId()));
    TApplication::SetMainForm(nullptr);

    CardLibraryWindows::TUnitController::Finalization();
    EXPECT_EQ(CardLibraryHost::Get(), nullptr);
}

}   // namespace
