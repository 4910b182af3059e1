#include "engine/tn3270/interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/screen/fields.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/state.h"
#include "tests/engine/tn3270/host.h"

namespace vantro::test {
namespace {

class Interpreter : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::Terminal3270);
    const ScreenPlanes& planes = session.planes();
};

TEST_F(Interpreter, WritesTextAtTheBufferAddressAndRestoresTheKeyboard) {
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    session.screen().aid = aid::kEnter;
    EXPECT_EQ(Feed(session, "F5 C3 11 C1 50 'Hello' 13"), DataStreamError::None);
    EXPECT_EQ(ScreenText(session, 78, 9), "  Hello  ");
    EXPECT_EQ(session.screen().cursor, 85);
    EXPECT_EQ(session.screen().bufferAddress, 85);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);
    EXPECT_EQ(session.screen().aid, aid::kNone);
    EXPECT_EQ(Recorded().repaints, 1);
    EXPECT_EQ(Recorded().announcements, 1);
}

TEST_F(Interpreter, WriteContinuesAtTheCursor) {
    Feed(session, "F5 C3 11 40 C5 13 'AB'");
    Feed(session, "F1 C3 'CD'");
    EXPECT_EQ(ScreenText(session, 5, 4), "CD  ");
}

TEST(Addresses, DecodeTwelveAndFourteenBitForms) {
    const struct {
        const char* wire;
        int position;
    } cases[] = {{"40 40", 0},    {"00 50", 80},   {"C1 50", 80},
                 {"5D 7F", 1919}, {"7F 7F", 4095}, {"1C 1F", 7199}};
    for (const auto& c : cases) {
        const Bytes bytes = Wire(c.wire);
        ByteReader reader(bytes);
        EXPECT_EQ(Read3270Address(reader), c.position) << c.wire;
    }
    const Bytes one = Wire("40");
    ByteReader shortReader(one);
    EXPECT_EQ(Read3270Address(shortReader), std::nullopt);
    EXPECT_EQ(shortReader.remaining(), 1u);
}

TEST(Addresses, EncodeCodedBelow4096AndBinaryAbove) {
    const struct {
        int position;
        const char* wire;
    } cases[] = {{0, "40 40"},    {79, "C1 4F"},   {1919, "5D 7F"},
                 {4095, "7F 7F"}, {4096, "10 00"}, {7499, "1D 4B"}};
    for (const auto& c : cases) {
        Bytes out;
        Encode3270Address(out, c.position);
        EXPECT_EQ(Hex(out), Hex(Wire(c.wire))) << c.position;
        ByteReader reader(out);
        EXPECT_EQ(Read3270Address(reader), c.position);
    }
}

TEST_F(Interpreter, StartFieldKeepsTheMaskedAttribute) {
    const struct {
        Byte host;
        Byte stored;
    } cases[] = {{0x40, 0x80}, {0xC1, 0x81}, {0x60, 0xA0}, {0xF0, 0xB0},
                 {0x4C, 0x8C}, {0xFF, 0xBD}, {0x02, 0x80}};
    for (const auto& c : cases) {
        Feed(session, "F5 C3 'xy' 1D " + Hex(std::array{c.host}) + " 'z'");
        EXPECT_EQ(planes.fieldAttributes[2], c.stored) << int{c.host};
        EXPECT_EQ(planes.characters[2], 0);
        EXPECT_EQ(session.screen().lastAttributePosition, 2);
        EXPECT_EQ(ScreenText(session, 3, 1), "z");
    }
}

TEST_F(Interpreter, StartFieldExtendedAndSetAttributeFillThePlanes) {
    Feed(session,
         "F5 C3 29 04 C0 C1 41 F2 42 F4 C2 05 28 42 F2 28 41 F4 'AB' 28 43 F1 28 46 F1 'C' 28 00 00 'D'");
    EXPECT_EQ(planes.fieldAttributes[0], 0x81);
    EXPECT_EQ(planes.extendedAttributes[0], 0x80 | (5 << 1));
    EXPECT_EQ(planes.outlines[0], 0x05);
    EXPECT_EQ(planes.extendedAttributes[1], 0xC0 | (3 << 1));
    EXPECT_EQ(planes.extendedAttributes[2], 0xC0 | (3 << 1));
    EXPECT_EQ(planes.characterSets[3], 0x21);
    EXPECT_EQ(planes.extendedAttributes[4], 0);
    EXPECT_EQ(planes.characterSets[4], 0);
    EXPECT_TRUE(session.screen().extendedColorInUse);
}

TEST_F(Interpreter, ModifyFieldChangesAnExistingAttribute) {
    Feed(session, "F5 C3 1D 60 'ab'");
    Feed(session, "F1 C3 11 40 40 2C 02 C0 C1 41 F1 2C 00");
    EXPECT_EQ(planes.fieldAttributes[0], 0x81);
    EXPECT_EQ(planes.extendedAttributes[0], 0x40);
    EXPECT_EQ(session.screen().bufferAddress, 1);
    EXPECT_EQ(ScreenText(session, 1, 2), "ab");
}

TEST_F(Interpreter, RepeatToAddressFillsUpToTheStopOrTheWholeScreen) {
    Feed(session, "F5 C3 11 40 C5 3C 40 4A 'Z'");
    EXPECT_EQ(ScreenText(session, 4, 7), " ZZZZZ ");
    EXPECT_EQ(session.screen().bufferAddress, 10);

    Feed(session, "F5 C3 11 40 C5 3C 40 C5 'Q'");
    EXPECT_EQ(std::ranges::count(planes.characters.first(1920), Ebcdic("Q")[0]), 1920);

    Feed(session, "F5 C3 3C 40 C3 08 AD 'e'");
    EXPECT_EQ(planes.characters[0], 0xAD);
    EXPECT_EQ(planes.characterSets[2], 1);
    EXPECT_EQ(planes.characterSets[3], 0);
}

TEST_F(Interpreter, GraphicEscapeCoversOneCharacter) {
    Feed(session, "F5 C3 08 AD 'B' 08 08 AE 'C'");
    EXPECT_EQ(planes.characterSets[0], 1);
    EXPECT_EQ(planes.characterSets[1], 0);
    EXPECT_EQ(planes.characterSets[2], 1);
    EXPECT_EQ(planes.characterSets[3], 0);
}

// Position 0 unprotected "ABCDEFGH", 9 protected "PROT", 14 unprotected "XY".
constexpr const char* kThreeFields = "F5 C3 1D 40 'ABCDEFGH' 1D 60 'PROT' 1D 40 'XY'";

TEST_F(Interpreter, EraseUnprotectedToAddressSparesProtectedFields) {
    Feed(session, kThreeFields);
    Feed(session, "F1 C3 11 40 C3 12 40 50");
    EXPECT_EQ(ScreenText(session, 0, 17), " AB       PROT  Y");
    EXPECT_EQ(session.screen().bufferAddress, 16);

    Feed(session, kThreeFields);
    Feed(session, "F1 C3 11 40 C3 12 40 C3");
    EXPECT_EQ(ScreenText(session, 0, 17), "          PROT   ");
}

// Position 0 protected "Label", 6 unprotected with 13 positions of "x", 20 protected.
constexpr const char* kLabelAndField = "F5 C3 1D 60 'Label' 1D 40 'xxxxxxxxxxxxx' 1D 60";

TEST_F(Interpreter, ProgramTabNullsAfterDataAndOnlyMovesAfterAnOrder) {
    Feed(session, kLabelAndField);
    Feed(session, "F1 C3 11 40 C7 'ab' 05");
    EXPECT_EQ(ScreenText(session, 7, 13), "ab           ");
    EXPECT_EQ(planes.characters[9], 0);
    EXPECT_EQ(session.screen().bufferAddress, 0);

    Feed(session, kLabelAndField);
    Feed(session, "F1 C3 11 40 40 05");
    EXPECT_EQ(session.screen().bufferAddress, 7);
    // No unprotected field follows, so the first tab goes to 0 and the second into the field.
    Feed(session, "F1 C3 11 40 C9 05 05");
    EXPECT_EQ(ScreenText(session, 7, 13), "xxxxxxxxxxxxx");
    EXPECT_EQ(session.screen().bufferAddress, 7);
}

TEST_F(Interpreter, NewLineAndInsertCursor) {
    Feed(session, "F5 C3 11 40 C5 15 'N' 11 C3 40 13");
    EXPECT_EQ(ScreenText(session, 80, 1), "N");
    EXPECT_EQ(session.screen().cursor, 3 * 64);
}

TEST_F(Interpreter, AWriteOfOnlySetBufferAddressMakesReadBufferStartThere) {
    Feed(session, "F5 C3 11 C1 50 'AB'");
    EXPECT_FALSE(State3270(session).readBufferFromAddress);
    Feed(session, "F1 C3 11 C1 50");
    EXPECT_TRUE(State3270(session).readBufferFromAddress);
    Feed(session, "F2");
    EXPECT_EQ(SentRecord().substr(0, 20), "60 40 40 C1 C2 00 00");
}

TEST_F(Interpreter, WccResetsModifiedTagsAndSoundsTheAlarm) {
    Feed(session, "F5 C3 1D C1 'abc'");
    ASSERT_EQ(planes.fieldAttributes[0], 0x81);
    Feed(session, "F1 C1");
    EXPECT_EQ(planes.fieldAttributes[0], 0x80);
    EXPECT_EQ(Recorded().alarms, 0);
    Feed(session, "F1 C4");
    EXPECT_EQ(Recorded().alarms, 1);
}

TEST_F(Interpreter, EraseAllUnprotectedTakesOnlyANullWcc) {
    Feed(session, "F5 C3 1D 60 'P' 1D C1 'abc'");
    session.screen().keyboardLock = KeyboardLock::WaitingForHost;
    EXPECT_EQ(Feed(session, "6F 00"), DataStreamError::None);
    EXPECT_EQ(ScreenText(session, 0, 6), " P    ");
    EXPECT_EQ(planes.fieldAttributes[2], 0x80);
    EXPECT_EQ(session.screen().cursor, 3);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);

    EXPECT_EQ(Feed(session, "0F"), DataStreamError::None);
    EXPECT_EQ(Feed(session, "6F 00 00"), DataStreamError::BadAttribute);
}

TEST_F(Interpreter, WindowCloseBytesEndTheWrite) {
    Feed(session, "F5 C3 'A' 2B 5B 4B 'B'");
    ASSERT_EQ(Recorded().closes.size(), 1u);
    EXPECT_EQ(Recorded().closes[0], CloseReason::User);
    EXPECT_EQ(ScreenText(session, 0, 2), "A ");
}

TEST_F(Interpreter, IdentificationProbeIsAnsweredAlone) {
    Feed(session, "F1 83 2B 5B BE 'ignored'");
    const std::vector<Bytes> sent = TakeSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 62u);
    EXPECT_EQ(sent[0][0], 0xE8);
    EXPECT_EQ(FromEbcdic(ByteView(sent[0]).subspan(50, 5)), "VT100");
    EXPECT_EQ(std::ranges::count(sent[0], 0x40), 56);
    EXPECT_EQ(ScreenText(session, 0, 7), "       ");
}

TEST_F(Interpreter, FirstDataIsAnnouncedOnce) {
    Feed(session, "F5 C3 11 40 40");
    EXPECT_EQ(Recorded().announcements, 0);
    Feed(session, "F1 C3 'A'");
    Feed(session, "F1 C3 'B'");
    EXPECT_EQ(Recorded().announcements, 1);
    EXPECT_TRUE(session.screen().hostDataReceived);
}

TEST_F(Interpreter, RecordsOfOtherTypesAreIgnored) {
    EXPECT_EQ(Process3270Record(session, Wire("C4")), DataStreamError::None);
    EXPECT_EQ(Process3270Record(session, Wire("00 F5 C3 'A'")), DataStreamError::None);
    EXPECT_EQ(ScreenText(session, 0, 1), " ");
    EXPECT_EQ(Recorded().repaints, 0);
}

TEST(DataStreamErrors, WhatWasWrittenStaysAndTheErrorLastsUntilTheNextRecord) {
    const struct {
        const char* wire;
        DataStreamError error;
    } cases[] = {
        {"44 C3 'AB'", DataStreamError::BadCommand},
        {"F5 C3 'AB' 11 7F 7F 'C'", DataStreamError::BadAddress},
        {"F5 C3 'AB' 12 5D 7F 3C 7F 7F 'C'", DataStreamError::BadAddress},
        {"F5 C3 'AB' 28 99 F1 'C'", DataStreamError::BadAttribute},
        {"F5 C3 'AB' 29 02 C0 40 99 00 'C'", DataStreamError::BadAttribute},
        {"F5 C3 'AB' 28 C0 40 'C'", DataStreamError::BadAttribute},
        {"F5 C3 'AB' 11 40", DataStreamError::TruncatedOrder},
        {"F5 C3 'AB' 29 02 C0 40", DataStreamError::TruncatedOrder},
        {"F5 C3 'AB' 3C 40 C5 08", DataStreamError::TruncatedOrder},
        {"F5 C3 'AB' 1D", DataStreamError::TruncatedOrder},
        {"F5 C3 'AB' 2C 01 41 F1 'C'", DataStreamError::TruncatedOrder},
        {"F3 00 05 77 00 00", DataStreamError::UnsupportedField},
        {"F3 00 05 D0 00 00", DataStreamError::UnsupportedField},
        {"F3 00 03 01", DataStreamError::BadFieldLength},
        {"F3 00 10 01 FF 02", DataStreamError::BadFieldLength},
        {"F3 00 05 01 FF 02 00 07 40 7F F1 C3 'C'", DataStreamError::BadPartition},
        {"F3 00 05 01 00 02", DataStreamError::BadPartition},
    };
    for (const auto& c : cases) {
        Session& fresh = StartSession(SessionType::Terminal3270);
        Feed(fresh, "F5 C3 'AB'");
        EXPECT_EQ(Feed(fresh, c.wire), c.error) << c.wire;
        EXPECT_EQ(fresh.screen().error, c.error) << c.wire;
        EXPECT_EQ(Recorded().alarms, 1) << c.wire;
        EXPECT_EQ(ScreenText(fresh, 0, 3), "AB ") << c.wire;
        EXPECT_EQ(Feed(fresh, "F1 C3"), DataStreamError::None);
        EXPECT_EQ(fresh.screen().error, DataStreamError::None);
    }
}

TEST(ScreenSize, EraseWriteSwitchesBetweenTheDefaultAndTheAlternateSize) {
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.model = 4;
    Session& session = StartSession(profile);
    Feed(session, "7E C3 11 D5 7F 'z'");
    EXPECT_EQ(session.rows(), 43);
    EXPECT_EQ(session.screenSize(), 43 * 80);
    EXPECT_EQ(session.fields().entries[0].length, 43 * 80);
    EXPECT_EQ(ScreenText(session, 21 * 64 + 63, 1), "z");
    EXPECT_TRUE(std::ranges::any_of(Recorded().notifications,
                                    [](ChangeBits bits) { return HasAny(bits, ChangeBits::Model); }));

    Recorded().notifications.clear();
    Feed(session, "7E C3");
    EXPECT_FALSE(std::ranges::any_of(Recorded().notifications,
                                     [](ChangeBits bits) { return HasAny(bits, ChangeBits::Model); }));
    Feed(session, "F5 C3");
    EXPECT_EQ(session.rows(), 24);
    EXPECT_EQ(session.screenSize(), 1920);

    session.profile.forceAlternateSize = true;
    Feed(session, "F5 C3");
    EXPECT_EQ(session.rows(), 43);
}

TEST(ScreenSize, CustomSizeUsesBinaryAddressesAndMustFitThePlanes) {
    Session& session = StartSession(CustomSizeProfile(60, 120));
    Feed(session, "7E C3 11 1C 1F 'z' 13");
    EXPECT_EQ(session.screenSize(), 7200);
    EXPECT_EQ(ScreenText(session, 7199, 1), "z");
    EXPECT_EQ(session.screen().cursor, 0);

    Session& tooLarge = StartSession(CustomSizeProfile(100, 100));
    Feed(tooLarge, "7E C3 11 1C 1F 'z'");
    EXPECT_EQ(tooLarge.screenSize(), 1920);
    EXPECT_EQ(tooLarge.screen().error, DataStreamError::BadAddress);
}

}  // namespace
}  // namespace vantro::test
