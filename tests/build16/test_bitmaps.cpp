#include "tests/build16/test_bitmaps.h"

#include <cstdio>

#include "build16/bitmap_file.h"

namespace vantro::test {

void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<Byte>(value >> (8 * i));
}

Bytes BitmapFile(int width, int height, int bitCount, int colors) {
    const std::size_t table = static_cast<std::size_t>(colors) * 4;
    const std::size_t image = DibImageSize(width, height, bitCount);
    Bytes file(14 + 40 + table + image);
    file[0] = 'B';
    file[1] = 'M';
    PutLittle(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    PutLittle(file, 10, static_cast<std::uint32_t>(14 + 40 + table), 4);
    PutLittle(file, 14, 40, 4);
    PutLittle(file, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(file, 22, static_cast<std::uint32_t>(height), 4);
    PutLittle(file, 26, 1, 2);
    PutLittle(file, 28, static_cast<std::uint32_t>(bitCount), 2);
    PutLittle(file, 46, static_cast<std::uint32_t>(colors), 4);
    for (int i = 0; i < colors; ++i) {
        file[54 + i * 4] = static_cast<Byte>(i);            // blue
        file[54 + i * 4 + 2] = static_cast<Byte>(255 - i);  // red
    }
    return file;
}

Bytes CoreBitmapFile(int width, int height, int bitCount) {
    const std::size_t table = (std::size_t{1} << bitCount) * 3;
    Bytes file(14 + 12 + table + DibImageSize(width, height, bitCount));
    file[0] = 'B';
    file[1] = 'M';
    PutLittle(file, 10, static_cast<std::uint32_t>(14 + 12 + table), 4);
    PutLittle(file, 14, 12, 4);
    PutLittle(file, 18, static_cast<std::uint32_t>(width), 2);
    PutLittle(file, 20, static_cast<std::uint32_t>(height), 2);
    PutLittle(file, 22, 1, 2);
    PutLittle(file, 24, static_cast<std::uint32_t>(bitCount), 2);
    return file;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace vantro::test
