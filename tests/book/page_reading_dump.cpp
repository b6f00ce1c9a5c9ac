// How the program reads every HTML page of a site, as one line of digests per
// page: the text search's page text and titles, the plain search's title, the
// home-page title, the links and the page with every link renamed.
//   page_reading_dump SITE            prints the lines
//   page_reading_dump SITE FIXTURE    compares them with FIXTURE (exit 1 on a
//                                     difference, 77 when SITE is missing)
// A change of how HTML is read shows up as a changed line.
#include "book/FullTextSearch.h"
#include "book/PageText.h"
#include "book/TextFolding.h"
#include "tools/pack/BookContents.h"
#include "tools/pack/PageLinks.h"
#include "tools/pack/PageTitle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSkipped = 77;

// FNV-1a, 64 bits: enough to tell one reading from another.
std::string Digest(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string PageLine(const std::string& name, const std::string& html) {
    PageText text;
    ExtractPageText(html, true, kWindowsLatin1CodePage, text);
    const std::string searchTitle =
        text.title + '\n' + text.shownTitle + '\n' + (text.hasTitle ? "1" : "0");
    const std::string plainTitle = SearchHitLine(name, html, "").value_or("");
    const std::string homeTitle = PageTitle(html) + '\n' + PageTitleUtf8(html);
    const std::vector<LinkField> fields = PageLinkFields(html);
    std::string links;
    for (const std::string& link : LinksOf(fields))
        links += link + '\n';
    const std::string renamed = RewriteLinks(
        html, fields, [](const std::string& link) { return std::optional("renamed/" + link); });
    return name + " text=" + Digest(text.text) + " title=" + Digest(searchTitle) +
           " plain=" + Digest(plainTitle) + " home=" + Digest(homeTitle) +
           " links=" + Digest(links) + " renamed=" + Digest(renamed);
}

std::vector<std::string> SiteLines(const std::filesystem::path& site) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             site, std::filesystem::directory_options::follow_directory_symlink)) {
        const std::string name = entry.path().lexically_relative(site).generic_string();
        if (entry.is_regular_file() && (name.ends_with(".html") || name.ends_with(".htm")))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> lines;
    for (const std::string& name : names)
        lines.push_back(PageLine(name, ReadFile(site / name)));
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: page_reading_dump SITE [FIXTURE]\n";
        return 2;
    }
    const std::filesystem::path site = argv[1];
    if (!std::filesystem::is_directory(site)) {
        std::cout << "skipped: " << site.string()
                  << " is not installed (install the Debian package that holds it)\n";
        return kSkipped;
    }
    const std::vector<std::string> lines = SiteLines(site);
    if (argc == 2) {
        for (const std::string& line : lines)
            std::cout << line << '\n';
        return 0;
    }
    std::vector<std::string> expected;
    std::ifstream fixture(argv[2]);
    for (std::string line; std::getline(fixture, line);)
        expected.push_back(line);
    int differences = 0;
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        const std::string got = i < lines.size() ? lines[i] : "(none)";
        const std::string want = i < expected.size() ? expected[i] : "(none)";
        if (got != want && ++differences <= 20)
            std::cout << "expected: " << want << "\n     got: " << got << '\n';
    }
    std::cout << lines.size() << " pages, " << differences << " differ\n";
    return differences == 0 ? 0 : 1;
}
