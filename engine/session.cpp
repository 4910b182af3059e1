#include "engine/session.h"

#include <algorithm>

namespace vantro {
namespace {

constexpr std::uint32_t kPlaneAreaOffset = offsetof(SessionControlBlock, planeArea);
constexpr Byte kNoAid = 0x60;
constexpr std::size_t kCaptureAndPassThroughBytes = 28;

struct ScreenShape {
    int rows;
    int columns;
};

ScreenShape AlternateShape(const Profile& profile) {
    const bool custom = profile.type == SessionType::Terminal3270 && profile.customSize;
    switch (profile.model) {
        case 3: return {32, 80};
        case 4: return {43, 80};
        case 5: return custom ? ScreenShape{profile.customRows, profile.customColumns} : ScreenShape{27, 132};
        default: return {kDefaultRows, kDefaultColumns};
    }
}

void SetDefaultScreenSize(ScbScreenState& screen) {
    screen.rows = kDefaultRows;
    screen.columns = kDefaultColumns;
    screen.size = kDefaultRows * kDefaultColumns;
}

}  // namespace

Session::Session(int number, std::unique_ptr<SharedMemory> memory)
    : profile(DefaultProfile(SessionType::Terminal3270, number)),
      number_(number),
      memory_(std::move(memory)),
      block_(*static_cast<SessionControlBlock*>(memory_->data())) {
    block_.header.planeAreaOffset = kPlaneAreaOffset;
    block_.header.mapping = memory_->handle();
    block_.header.sessionNumber = number;
    for (std::uint32_t plane = 0; plane < block_.planes.offsets.size(); ++plane) {
        block_.planes.offsets[plane] = kPlaneAreaOffset + plane * kStandardPlaneSize;
    }
    InitSessionControlBlock(*this);
}

Session::~Session() = default;

void Session::layOutPlanes() {
    const std::span<Byte> area = block_.planeArea;
    const bool large = is3270() && screen().alternateSize > kStandardPlaneSize;
    const std::size_t size = large ? kLargePlaneSize : kStandardPlaneSize;

    // Only two planes of a large screen fit into the shared block.
    privatePlanes_.assign(large ? 3 * size : 0, 0);
    const std::span<Byte> others = large ? std::span<Byte>(privatePlanes_) : area.subspan(2 * size);
    planes_ = {isVt() ? area : area.first(size), area.subspan(size, size), others.first(size),
               others.subspan(size, size), others.subspan(2 * size, size)};
}

void Session::markClosed() {
    closed_ = true;
    memory_->releaseName();
    block_.header.window = 0;
    block_.toolbar.window = 0;
    block_.paint.updatesAllowed = false;
    block_.paint.hasFocus = false;
    block_.identity.connectionNumber = 0;
}

std::size_t Session::NextStateIndex() {
    static std::size_t count = 0;
    return count++;
}

void* Session::addState(std::size_t index, std::shared_ptr<void> (*make)()) const {
    states_.resize(std::max(states_.size(), index + 1));
    states_[index] = make();
    return states_[index].get();
}

void InitSessionControlBlock(Session& session) {
    SessionControlBlock& block = session.block();
    block.header.sessionNumber = session.number();
    block.header.rawPrintJobOpen = false;
    // The capture file and the state of pass-through printing lead the print group.
    std::fill_n(block.print.begin(), kCaptureAndPassThroughBytes, 0);
    block.screen = {};
    block.screen.keyboardLock = KeyboardLock::WaitingForHost;
    block.screen.aid = kNoAid;
    block.screen.insertCursor = -1;
    SetDefaultScreenSize(block.screen);

    block.typeAhead = {};
    block.options.blockMode = false;
    block.options.capturing = false;
    block.keyboard.suppressCharacter = false;
    block.recorder.recording = false;
    block.graphics.replyPending = false;
    block.graphics.ginEnabled = false;
    block.graphics.ginCursorShown = false;
    block.graphics.skipMouseMove = false;
    block.graphics.ginX = block.graphics.ginY = 0;
    block.fonts.resizeNeeded = true;
    // The screen begins below the toolbar.
    block.windowInfo.current.live.originY = block.toolbar.height;
    block.vt.online = true;
    block.api.psReserved = false;
    block.api.escapeCharacter = '@';

    session.layOutPlanes();
    block.planeArea.fill(0);
    std::fill_n(block.planeArea.begin(), block.screen.size, ' ');
}

void ApplyTerminalModel(Session& session) {
    const Profile& profile = session.profile;
    ScbScreenState& screen = session.screen();
    screen.model = profile.model;
    screen.is3279 = profile.terminal3279;
    screen.extendedAttributes = profile.extendedAttributes;
    session.block().vt.terminalType = profile.vtTerminalType;

    const ScreenShape alternate = AlternateShape(profile);
    screen.alternateRows = alternate.rows;
    screen.alternateColumns = alternate.columns;
    screen.alternateSize = alternate.rows * alternate.columns;
    SetDefaultScreenSize(screen);
    session.layOutPlanes();
    // The host's first Erase/Write or Clear Unit still picks the size it wants.
    const bool fits = screen.alternateSize <= static_cast<int>(session.planes().characters.size());
    if (profile.openToAlternateSize && !session.isVt() && fits) {
        screen.rows = alternate.rows;
        screen.columns = alternate.columns;
        screen.size = screen.alternateSize;
    }
}

}  // namespace vantro
