#include "build16/windows3.h"

#include <gmock/gmock.h>

#include <vector>

namespace vantro::win3 {
namespace {

TEST(FarPointer, HoldsTheHalvesOfAnAddressAndGivesItBack) {
    void* block = AllocateGlobal(100);
    ASSERT_NE(block, nullptr);
    const FarPointer pointer = ToFarPointer(block);
    EXPECT_EQ(FromFarPointer(pointer), block);
    // An address of 0x12345678 would have the offset 0x5678.
    EXPECT_EQ(pointer.offset, reinterpret_cast<std::uintptr_t>(block) & 0xFFFF);
    FreeGlobal(block);

    const FarPointer none = ToFarPointer(nullptr);
    EXPECT_EQ(none.offset | none.segment, 0);
    if constexpr (sizeof(void*) > 4) {
        // 0x100001000 needs 33 bits, so it cannot be split into two halves and comes out like a
        // null pointer.
        const FarPointer tooHigh = ToFarPointer(reinterpret_cast<void*>(std::uintptr_t{0x1'0000'1000}));
        EXPECT_EQ(tooHigh.offset | tooHigh.segment, 0);
    }
}

TEST(GlobalBlocks, AreZeroFilledAndAllWithinReachOfAFarPointer) {
    // The blocks are all held until the end, so that no later request can be met with memory given
    // back by an earlier one.
    std::vector<Byte*> blocks;
    for (int i = 0; i < 40; ++i) {
        auto* block = static_cast<Byte*>(AllocateGlobal(64 * 1024 + i));
        ASSERT_NE(block, nullptr);
        // The end of the block is tested too, since a block that starts below 4 GB could still run
        // past it.
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(block) + 64 * 1024 + i, std::uint64_t{1} << 32);
        EXPECT_EQ(std::count(block, block + 64 * 1024 + i, Byte{0}), 64 * 1024 + i);
        blocks.push_back(block);
    }
    for (Byte* block : blocks) FreeGlobal(block);
}

TEST(VersionWords, DescribeWindows3UnderTheSystemThatRunsTheProgram) {
    const VersionWords version = GetVersionWords();
    EXPECT_EQ(version.windowsMajor, 3u);
    const bool nt = (GetWinFlags() & WF_WINNT) != 0;
    EXPECT_EQ(version.windowsMinor, nt ? 10u : 95u);
    EXPECT_NE(GetWinFlags() & WF_PMODE, 0u);
}

TEST(Spooler, FailsForAPrinterThatIsNotThereAndForJobsThatAreNotOpen) {
    EXPECT_EQ(OpenJob("No Such Printer", "Job"), kSpError);
    // Zero, a number that no call handed out and the error value itself must each be refused by
    // all four calls.
    for (const HPJOB job : {0, 7, kSpError}) {
        EXPECT_TRUE(IsSpoolError(StartSpoolPage(job)));
        EXPECT_TRUE(IsSpoolError(WriteSpool(job, AsBytes("x"))));
        EXPECT_TRUE(IsSpoolError(EndSpoolPage(job)));
        EXPECT_TRUE(IsSpoolError(CloseJob(job)));
    }
}

TEST(PreviousInstance, TheFirstCopyToAskHoldsTheName) {
    EXPECT_FALSE(HasPreviousInstance("VANTRO16-TEST"));
    // Asking again in the same process must not mistake its own hold on the name for another copy.
    EXPECT_FALSE(HasPreviousInstance("VANTRO16-TEST"));
    // Another copy sees the name taken.
    HANDLE other = CreateMutex(nullptr, FALSE, "VANTRO16-TEST-Instance");
    // CreateMutex returns a handle even when the name exists, so only the last error tells the two
    // cases apart, and it must be read before another call changes it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(other);
}

}  // namespace
}  // namespace vantro::win3
