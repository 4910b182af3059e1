/*
 * Checks the coding of saved 5250 screens and the commands that send the screen or the device type
 * to the host. The Save Screen reply carries a complete Restore Screen command, so SaveImage cuts
 * off the header and Restore sends the rest back unchanged. Between the two the tests draw
 * something else, and compare Snapshots taken before and after. An image holds its size, four
 * coded planes, the field count and entries of 16 bytes, then the cursor and other state.
 */
#include "engine/tn5250/screen_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/tn5250/state.h"
#include "tests/engine/tn5250/host.h"

namespace vantro::test {
namespace {

class ScreenImage : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::Terminal5250);
    const ScreenPlanes& planes = session.planes();

    // The Save Screen reply's data, which begins with the Restore Screen command.
    Bytes SaveImage() {
        Feed(session, kPutGet, "04 02");
        std::vector<Bytes> records = TakeSentRecords();
        EXPECT_EQ(records.size(), 1u);
        // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned,
        // so an empty list is caught here before it is indexed.
        if (records.empty()) return {};
        EXPECT_EQ(records[0][9], 4);
        return Bytes(records[0].begin() + 10, records[0].end());
    }

    void Restore(ByteView image) {
        Bytes record = Record5250(kPutGet, "");
        Append(record, image);
        // The record was built without data, so its length in the first two bytes has to be set
        // again once the image is appended.
        StoreWord(record, 0, static_cast<unsigned>(record.size()));
        Process5250Record(session, record);
    }

    // Holds copies, because the planes and the field list of the session change under a test with
    // the next record.
    struct Snapshot {
        std::array<Bytes, 5> planes;
        std::vector<FieldEntry> fields;
        int cursor, insertCursor, rows;
        KeyboardLock lock;
        Tn5250State state;
        std::array<Byte, 8> header;
    };

    Snapshot Take() {
        Snapshot shot{.cursor = session.screen().cursor,
                      .insertCursor = session.screen().insertCursor,
                      .rows = session.rows(),
                      .lock = session.screen().keyboardLock,
                      .state = State5250(session).state,
                      .header = State5250(session).formatHeader};
        // Copies only the positions of the current size; the planes themselves can be longer.
        const int size = session.screenSize();
        int index = 0;
        for (const std::span<Byte> plane :
             {planes.characters, planes.fieldAttributes, planes.extendedAttributes, planes.characterSets,
              planes.outlines}) {
            shot.planes[index++] = Bytes(plane.begin(), plane.begin() + size);
        }
        const FieldList& list = session.fields();
        shot.fields.assign(list.entries.begin(), list.entries.begin() + list.count);
        return shot;
    }

    static void ExpectSame(const Snapshot& a, const Snapshot& b) {
        for (std::size_t index = 0; index < a.planes.size(); ++index)
            EXPECT_EQ(a.planes[index], b.planes[index]) << index;
        // A different count ends the comparison here, since the loop below indexes both lists by
        // the size of the first.
        ASSERT_EQ(a.fields.size(), b.fields.size());
        for (std::size_t index = 0; index < a.fields.size(); ++index) {
            // Compares the entries as raw bytes, so no member has to be named.
            EXPECT_EQ(std::memcmp(&a.fields[index], &b.fields[index], sizeof(FieldEntry)), 0) << index;
        }
        EXPECT_EQ(a.cursor, b.cursor);
        EXPECT_EQ(a.insertCursor, b.insertCursor);
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.lock, b.lock);
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.header, b.header);
    }

    // Makes every plane of every position count, so that the image cannot be coded short.
    void FillWithNoise(int seed) {
        unsigned value = static_cast<unsigned>(seed);
        for (int position = 0; position < session.screenSize(); ++position) {
            // Unsigned arithmetic wraps, which makes this a repeatable sequence for a given seed.
            // The planes take different bytes of the value, so they do not resemble one another.
            value = value * 1103515245 + 12345;
            planes.characters[position] = static_cast<Byte>(value >> 16);
            planes.extendedAttributes[position] = static_cast<Byte>(value >> 8);
            planes.characterSets[position] = static_cast<Byte>(value >> 24);
        }
    }

    // Many small input fields in ascending order.
    void AddFields(int count) {
        FieldList& list = session.fields();
        list.count = count;
        for (int index = 0; index < count; ++index) {
            // The fields lie on the odd positions, so even 768 of them end at 1535, inside 24 by
            // 80. The index in the format word tells entries apart, and the attribute stays within
            // 0x20 to 0x3F.
            list.entries[index] = {.first = index * 2 + 1,
                                   .length = 1,
                                   .formatWord = static_cast<std::uint16_t>(0x4000 | index),
                                   .controlWord = 0x8000,
                                   .extendedAttribute = static_cast<Byte>(0x20 + index % 32)};
        }
    }
};

TEST(Plane5250, RunsAreCodedAndDecodedBack) {
    // The coding starts with a two-byte length that counts itself. A run is 01, count, value, and
    // is used from two equal bytes on; other bytes stand for themselves. A single 01 must be coded
    // as a run of one, 01 01 01, or the decoder would take it for the start of a run.
    const struct {
        Bytes plane;
        const char* coded;
    } cases[] = {
        {Bytes(5, 0), "00 05 01 05 00"},
        {Wire("41 42 42 01 43"), "00 0A 41 01 02 42 01 01 01 43"},
        {Wire("41 01 01 01"), "00 06 41 01 03 01"},
        {Wire("41 42 43 43"), "00 07 41 42 01 02 43"},
    };
    for (const auto& c : cases) {
        Bytes coded;
        Encode5250Plane(c.plane, coded);
        EXPECT_EQ(Hex(coded), c.coded);
        // Filled with a value that none of the cases holds, so a position the decoder skips shows
        // up.
        Bytes decoded(c.plane.size(), 0xEE);
        EXPECT_EQ(Decode5250Plane(coded, decoded), coded.size());
        EXPECT_EQ(decoded, c.plane);
    }
    // A run holds at most 254 positions: seven of them cover 1778 and one of 142, 0x8E, the rest.
    // Eight runs of three bytes and the length make 26.
    Bytes nulls(1920, 0);
    Bytes coded;
    Encode5250Plane(nulls, coded);
    EXPECT_EQ(coded.size(), 26u);
    EXPECT_EQ(Hex(ByteView(coded).first(5)), "00 1A 01 FE 00");
    EXPECT_EQ(Hex(ByteView(coded).last(3)), "01 8E 00");
}

TEST(Plane5250, ShortOrOverlongCodingIsRefused) {
    Bytes plane(10, 0xEE);
    // The first coding claims nine bytes and has three, the second claims less than its own length
    // field, and the third breaks off inside a run.
    EXPECT_EQ(Decode5250Plane(Wire("00 09 41"), plane), std::nullopt);
    EXPECT_EQ(Decode5250Plane(Wire("00 01"), plane), std::nullopt);
    EXPECT_EQ(Decode5250Plane(Wire("00 04 41 01"), plane), std::nullopt);
    // A run of 255 is cut at the ten positions of the plane. The result 5 is the coded length, so
    // the 99 behind it is left for whatever follows.
    EXPECT_EQ(Decode5250Plane(Wire("00 05 01 FF 41 99"), plane), 5u);
    EXPECT_EQ(plane, Bytes(10, 0x41));
}

TEST_F(ScreenImage, SaveAndRestoreGiveBackTheScreen) {
    Screen(session,
           "01 07 00 00 00 05 00 00 01 11 02 01 1D 40 00 80 10 24 00 05 'ab' 11 04 01 10 00 03 01 01 41 12 "
           "01 84 'q'");
    // A value that is no screen position; it has to come back as it was.
    session.screen().insertCursor = -1;
    const Snapshot before = Take();
    const Bytes image = SaveImage();
    // The restore command, then 24 rows and 80 columns.
    EXPECT_EQ(Hex(ByteView(image).first(4)), "04 12 18 50");

    Screen(session, "11 10 10 'other' 1D 40 00 20 00 09");
    Restore(image);
    ExpectSame(before, Take());
    // The snapshot does not cover these two. Both follow from the header: its fourth byte, 05, is
    // the error row counted from 1, and its last three bytes are the key mask.
    EXPECT_EQ(State5250(session).errorRow, 4);
    EXPECT_EQ(State5250(session).commandKeyMask, 1u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ScreenImage, LargeTablesAndLargeImagesComeBackWhole) {
    // The count byte can express 255 at most, so 300 and 768 test tables beyond it.
    for (const int count : {255, 300, 768}) {
        Screen(session, "");
        FillWithNoise(count);
        AddFields(count);
        const Snapshot before = Take();
        const Bytes image = SaveImage();
        if (count == 255) {
            // Within the count byte, the image keeps its plain layout: planes, 255 entries, the state.
            std::size_t planesEnd = 4;
            // Each plane opens with a length that counts itself, so adding it leads to the next
            // plane.
            for (int plane = 0; plane < 4; ++plane) planesEnd += image[planesEnd] << 8 | image[planesEnd + 1];
            EXPECT_EQ(image[planesEnd], 255);
            EXPECT_EQ(image.size(), planesEnd + 1 + 255 * 16 + 22);
        } else if (count == 768) {
            EXPECT_GT(image.size(), 15000u);
        }
        Screen(session, "");
        Restore(image);
        ExpectSame(before, Take());
        EXPECT_TRUE(Sent().empty()) << count;
    }
}

TEST_F(ScreenImage, BadImagesAreRefusedAndChangeNothing) {
    Screen(session, "11 02 01 1D 40 00 20 00 05 'good'");
    ASSERT_EQ(session.fields().count, 1);
    const Bytes image = SaveImage();
    std::size_t planesEnd = 4;
    for (int plane = 0; plane < 4; ++plane) planesEnd += image[planesEnd] << 8 | image[planesEnd + 1];
    // One byte holds the count, and the table has a single entry of 16 bytes, so the cursor
    // follows directly behind it.
    const std::size_t entry = planesEnd + 1;
    const std::size_t cursor = entry + 16;

    const auto patched = [&](std::size_t at, std::initializer_list<Byte> bytes) {
        Bytes bad = image;
        std::ranges::copy(bytes, bad.begin() + static_cast<std::ptrdiff_t>(at));
        return bad;
    };
    // 0x0780 is 1920, one past the last position. 132 columns do not go with 24 rows, and
    // attribute 0x41 is outside 0x20 to 0x3F. A length of 16 from position 81 would still end on
    // the screen, at 96, and is refused all the same.
    const struct {
        const char* what;
        Bytes image;
    } cases[] = {
        {"rows", patched(2, {0x19})},
        {"columns", patched(3, {0x84})},
        {"plane length", patched(4, {0xFF, 0xFF})},
        {"field start", patched(entry, {0x80, 0x07})},
        {"field length", patched(entry + 4, {0x00, 0x00})},
        {"field end", patched(entry + 4, {0x00, 0x10})},
        {"attribute", patched(entry + 12, {0x41})},
        {"cursor", patched(cursor, {0x07, 0x80})},
        {"insert cursor", patched(cursor + 2, {0x07, 0x80})},
        {"lock code", patched(cursor + 4, {0x00, 0x09})},
        {"cut in the table", Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(entry + 8))},
        {"cut in a plane", Bytes(image.begin(), image.begin() + 8)},
    };
    for (const auto& c : cases) {
        // Differs from the saved screen in text and field, so an image applied in part before its
        // error is found would show in the comparison.
        Screen(session, "11 03 01 1D 40 00 20 00 07 'before'");
        Sent();
        const Snapshot before = Take();
        Restore(c.image);
        EXPECT_EQ(Sent(), std::vector{NegativeResponse("10 05 01 22")}) << c.what;
        ExpectSame(before, Take());
    }
}

TEST_F(ScreenImage, AnImageEndingAfterItsPlanesRestoresThePlanesOnly) {
    Screen(session, "11 01 01 'planes'");
    Bytes image = SaveImage();
    std::size_t planesEnd = 4;
    for (int plane = 0; plane < 4; ++plane) planesEnd += image[planesEnd] << 8 | image[planesEnd + 1];
    // The image now ends exactly before the count byte. Such an end is accepted, unlike a cut
    // inside a plane or the table, and the fields now on the screen are kept.
    image.resize(planesEnd);
    Screen(session, "11 05 01 1D 40 00 20 00 07");
    ASSERT_EQ(session.fields().count, 1);
    Restore(image);
    EXPECT_EQ(ScreenText(session, 0, 6), "planes");
    EXPECT_EQ(session.fields().count, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ScreenImage, ALargerImageSwitchesToTheAlternateSize) {
    Profile profile = DefaultProfile(SessionType::Terminal5250);
    profile.model = 5;
    Session& large = StartSession(profile);
    // Saves within the same record that switched to 27 by 132 and wrote the last position.
    Feed(large, kPutGet, "04 20 00 04 11 00 08 11 1B 84 'E' 04 02");
    std::vector<Bytes> records = TakeSentRecords();
    ASSERT_EQ(records.size(), 1u);
    const Bytes image(records[0].begin() + 10, records[0].end());
    Feed(large, kPutGet, "04 40");
    ASSERT_EQ(large.rows(), 24);
    Bytes record = Record5250(kPutGet, "");
    Append(record, image);
    Process5250Record(large, record);
    EXPECT_EQ(large.rows(), 27);
    EXPECT_EQ(ScreenText(large, 27 * 132 - 1, 1), "E");
}

TEST_F(ScreenImage, ReadScreenSendsThePlanes) {
    Screen(session, "11 01 01 'AB' 12 01 84 'C' 11 02 01 12 03 82 40");
    Feed(session, kPutGet, "04 62");
    std::vector<Bytes> records = TakeSentRecords();
    ASSERT_EQ(records.size(), 1u);
    // Ten header bytes and all 1920 positions, nulls included.
    EXPECT_EQ(records[0].size(), 1930u);
    EXPECT_EQ(Hex(ByteView(records[0]).first(13)), "07 8A 12 A0 00 00 04 00 00 08 C1 C2 C3");

    Feed(session, kPutGet, "04 64");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0], "00 2C 12 A0 00 00 04 00 00 02 C1 C2 10 01 84 C3 FF 10 03 82 40 FF " + [] {
            std::string rows;
            for (int row = 2; row < 24; ++row) rows += row == 23 ? "FF" : "FF ";
            return rows;
        }());
}

TEST_F(ScreenImage, TheQueryIsAnsweredWithTheDeviceType) {
    const auto reply = [&] {
        Feed(session, kPutGet, "04 F3 00 05 D9 70 00");
        const std::vector<Bytes> records = TakeSentRecords();
        // Anything but a single record gives an empty result, which the size checks below catch
        // before the bytes are indexed.
        return records.size() == 1 ? records[0] : Bytes{};
    };
    const Bytes model2 = reply();
    ASSERT_EQ(model2.size(), 71u);
    // After cursor and key code 88 comes the field's own length, 0x3A: 58 bytes, which with the 13
    // before them make 71.
    EXPECT_EQ(Hex(ByteView(model2).subspan(10, 13)), "00 00 88 00 3A D9 70 80 06 00 02 02 00");
    EXPECT_EQ(Hex(ByteView(model2).subspan(40, 7)), "F3 F1 F7 F9 F0 F0 F2");
    EXPECT_EQ(model2[60], 0x11);

    // Changed in place, without a new session: the reply is built from the model at the time of
    // the query.
    session.screen().model = 5;
    const Bytes model5 = reply();
    ASSERT_EQ(model5.size(), 71u);
    EXPECT_EQ(Hex(ByteView(model5).subspan(40, 7)), "F3 F4 F7 F7 40 C6 C3");
    EXPECT_EQ(model5[60], 0x31);

    Feed(session, kPutGet, "04 F3 00 05 D9 70 80");
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vantro::test
