/*
 * Creates named memory blocks and checks who can see them: another program through the Win32
 * mapping calls, a second block that asks for a name in use, and one that asks after the name was
 * released.
 */
#include "shared/shared_memory.h"

#include "shared/bytes.h"

#include <windows.h>

#include <gmock/gmock.h>

#include <cstring>

namespace vantro {
namespace {

constexpr std::size_t kSize = 38680;

TEST(SharedMemory, IsNamedForOthersAndPrivateWhenTheNameIsTaken) {
    const std::unique_ptr<SharedMemory> named = CreateSharedMemory("Test-1", kSize);
    ASSERT_TRUE(named);
    EXPECT_NE(named->handle(), 0);
    std::memset(named->data(), 0x5A, kSize);

    HANDLE outside = OpenFileMapping(FILE_MAP_READ, FALSE, "VANTRO-Test-1");
    ASSERT_NE(outside, nullptr);
    // A length of 0 maps the whole block, so the last byte can be checked as well.
    const auto* view = static_cast<const Byte*>(MapViewOfFile(outside, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[kSize - 1], 0x5A);
    UnmapViewOfFile(view);
    CloseHandle(outside);

    const std::unique_ptr<SharedMemory> second = CreateSharedMemory("Test-1", kSize);
    ASSERT_TRUE(second);
    // Handle 0 marks a private block, and its zero first byte, not 0x5A, shows that it shares
    // nothing with the first.
    EXPECT_EQ(second->handle(), 0);
    EXPECT_EQ(static_cast<const Byte*>(second->data())[0], 0);
}

TEST(SharedMemory, AReleasedNameServesTheNextBlockWhileTheOldOneLasts) {
    const std::unique_ptr<SharedMemory> old = CreateSharedMemory("Test-2", kSize);
    ASSERT_TRUE(old);
    static_cast<Byte*>(old->data())[0] = 1;
    old->releaseName();
    // Giving up the name leaves the old block's memory and contents in place.
    EXPECT_EQ(static_cast<const Byte*>(old->data())[0], 1);

    const std::unique_ptr<SharedMemory> next = CreateSharedMemory("Test-2", kSize);
    ASSERT_TRUE(next);
    EXPECT_NE(next->handle(), 0);
    EXPECT_EQ(static_cast<const Byte*>(next->data())[0], 0);
}

}  // namespace
}  // namespace vantro
