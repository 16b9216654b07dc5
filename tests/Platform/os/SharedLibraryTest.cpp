// Shared libraries loaded at run time: the loader's reasons on failure, symbols, and one owner
// that unloads exactly once.
#include "Platform/os/SharedLibrary.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// The C library's mathematics, which every installation has.
const QString MathLibrary = QStringLiteral("libm.so.6");

TEST(TSharedLibraryTest, LoadsLooksUpAndUnloads)
{
    os::TSharedLibrary library;
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(library.Unload());
    EXPECT_EQ(library.Symbol("cos"), nullptr);
    EXPECT_FALSE(library.ErrorText().isEmpty());

    ASSERT_TRUE(library.Load(MathLibrary)) << library.ErrorText().toStdString();
    auto* cosine = reinterpret_cast<double (*)(double)>(library.Symbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.Symbol("no_such_entry"), nullptr);
    EXPECT_TRUE(library.ErrorText().contains(QStringLiteral("no_such_entry"))) << library.ErrorText().toStdString();

    // Moved, the library has one owner.
    os::TSharedLibrary owner(std::move(library));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(owner.IsLoaded());
    EXPECT_NE(owner.Symbol("sin"), nullptr);
    EXPECT_TRUE(owner.Unload());
    EXPECT_FALSE(owner.IsLoaded());
}

TEST(TSharedLibraryTest, AFileThatCannotBeLoadedGivesTheLoadersReason)
{
    os::TSharedLibrary library;
    EXPECT_FALSE(library.Load(QStringLiteral("/nonexistent/folder/library.so")));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(library.ErrorText().contains(QStringLiteral("library.so"))) << library.ErrorText().toStdString();
}

}   // namespace
