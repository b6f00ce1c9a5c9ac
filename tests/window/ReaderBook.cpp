/*
 * Builds an eBook image in memory and runs the reader's main window on it with a recording browser
 * in place of a real one. A test hands its settings and entries to Open, which packs them into the
 * archive image and then creates the forms; the window reads its book from that image. The browser
 * is made later, by the factory installed in SetUp, so the fixture's pointer to it is null until
 * then. The reader keeps its state in globals that outlive a test, which is why SetUp resets them
 * and End clears the window pointers.
 */
#include "tests/window/ReaderBook.h"

#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"
#include "format/Marker.h"
#include "sys/Keyboard.h"
#include "tests/support/BmpBuilder.h"
#include "tools/pack/EntryWriter.h"
#include "ui/EmbeddedWB.h"
#include "window/AboutBox.h"

std::string Flags(std::map<int, char> positions, int length) {
    // Positions count from 0 and must be below length, as the write below is not checked. With {0,
    // '1'} and {3, '1'} and the default length the result is "1001" followed by 16 zeros.
    std::string flags(static_cast<std::size_t>(length), '0');
    for (const auto& [position, value] : positions)
        flags[static_cast<std::size_t>(position)] = value;
    return flags;
}

std::string Ini(const std::vector<std::pair<std::string, std::vector<std::string>>>& sections) {
    std::string text;
    for (const auto& [name, lines] : sections) {
        text += "[" + name + "]\r\n";
        for (const std::string& line : lines)
            text += line + "\r\n";
    }
    return text;
}

void UseBook(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The marker inside the program part does not begin an entry, so a reader of the image has to
    // get past it to find the real ones.
    std::string image = "MZ reader program " + format::StartMarker() + " own copy\r\n";
    for (const auto& [name, content] : entries)
        image += EncodeEntry(name, content);
    SetArchiveImage(image);
}

std::string Bitmap(int width, int height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixels.assign(static_cast<std::size_t>(width * height), 0x336699);
    return MakeBmp(spec);
}

void ReaderWindowTest::SetUp() {
    SetBrowserFactory([this](TEmbeddedWB&) {
        auto made = std::make_unique<TRecordingBrowser>();
        // The control takes ownership of the browser; the fixture keeps a plain pointer that is
        // valid as long as the window lives.
        browser = made.get();
        return made;
    });
    reader::PageList.clear();
    reader::PageIndex = 0;
    reader::PageCount = 0;
    reader::SavedBookmark.clear();
    PageBase.clear();
    ProtocolMode = 0;
}

void ReaderWindowTest::TearDown() {
    // The windows are destroyed first, while the factory and the archive image they were opened
    // with are still in place.
    End();
    SetBrowserFactory(nullptr);
    sys::SetCtrlKeyStateSource(nullptr);
    ClearArchiveImage();
}

void ReaderWindowTest::Open(const std::string& settings,
                            const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::pair<std::string, std::string>> all = entries;
    if (!settings.empty())
        all.insert(all.begin(), {"XSE1.KELC", settings});
    UseBook(all);
    app->application.CreateForm(MainWindow);
    app->application.CreateForm(AboutBox);
}

void ReaderWindowTest::End() {
    // Destroying the application destroys its forms, so the pointers below would dangle if they
    // were not cleared. A second call does no harm, which Fresh and TearDown rely on.
    app.reset();
    browser = nullptr;
    MainWindow = nullptr;
    AboutBox = nullptr;
}

TRecordingBrowser& ReaderWindowTest::Browser() {
    if (!browser)
        throw std::runtime_error("the window's browser was never made");
    return *browser;
}

std::vector<std::string> ReaderWindowTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : app->backend.messages)
        texts.push_back(message.text);
    return texts;
}
