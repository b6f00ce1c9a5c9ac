// A PNG given as the book's icon becomes an icon file that holds it, which
// the icon reader takes; one Windows cannot show is refused with the command
// that makes an icon of it.
#include "tools/pack/PngIcon.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/IconFile.h"

#include <gtest/gtest.h>

namespace {

std::string Png(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>(value >> shift & 0xFF);
    return png + std::string("\x08\x06\0\0\0", 5) + "crc and picture data";
}

TEST(PngIcon, ASquarePngBecomesAnIconOfOnePicture) {
    for (std::uint32_t size : {16u, 48u, 256u}) {
        const std::string png = Png(size, size);
        ASSERT_TRUE(IsPngPicture(png));
        const ProgramIcon icon = ReadIconFile(IconFileOfPng(png, "book.png"));
        ASSERT_EQ(icon.pictures.size(), 1u) << size;
        EXPECT_EQ(icon.pictures[0], png);
        EXPECT_EQ(static_cast<unsigned char>(icon.group[6]), size == 256 ? 0u : size);
    }
}

TEST(PngIcon, APngWindowsCannotShowIsRefusedWithTheCommandThatConvertsIt) {
    for (const std::string& png :
         {Png(40, 20), Png(512, 512), std::string("\x89PNG\r\n\x1A\n", 8)}) {
        try {
            IconFileOfPng(png, "art/book.png");
            ADD_FAILURE() << "taken";
        } catch (const PackError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("icon art/book.png: a PNG picture", 0), 0u) << message;
            EXPECT_NE(message.find("convert art/book.png -define icon:auto-resize="),
                      std::string::npos)
                << message;
        }
    }
}

} // namespace
