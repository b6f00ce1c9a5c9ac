#include "tools/pack/ReaderBranding.h"

#include "tools/pack/BookBuilder.h"
#include "tools/pack/PeImage.h"
#include "tools/pack/ResourceTree.h"

void SetPeChecksum(std::string& program) {
    const std::size_t at = PeChecksumOffset(program);
    PeChecksum checksum(at);
    checksum.Add(program);
    WriteU32(program, at, checksum.Value());
}

std::string BrandReader(const std::string& stub, const std::string& stubPath,
                        const std::optional<ProgramIcon>& icon, const VersionText& version) {
    const std::string where =
        "cannot set the icon and version information of the reader " + stubPath + ": ";
    try {
        PeImage image(stub);
        if (image.Directory(kCertificateDirectory).second != 0)
            throw PackError(where + "it is signed; use an unsigned reader and sign the book "
                                    "(ebook-pack sign)");
        ResourceTree tree = ReadResources(image);
        const uint32_t oldAddress = image.Directory(kResourceDirectory).first;

        const ResourceKey language = ResourceId(kVersionLanguage);
        if (icon) {
            // Explorer shows the first group icon: the book's is the only one.
            tree.erase(ResourceId(kIconResource));
            tree.erase(ResourceId(kGroupIconResource));
            for (std::size_t i = 0; i < icon->pictures.size(); ++i)
                tree[ResourceId(kIconResource)][ResourceId(static_cast<uint16_t>(i + 1))]
                    [language] = ResourceData{icon->pictures[i], 0};
            tree[ResourceId(kGroupIconResource)][ResourceId(1)][language] =
                ResourceData{icon->group, 0};
        }
        tree.erase(ResourceId(kVersionResource));
        tree[ResourceId(kVersionResource)][ResourceId(1)][language] =
            ResourceData{MakeVersionResource(version), 0};

        // The old section stays where code may expect it; its name goes to
        // the new one, which the resource directory entry now names.
        const auto& sections = image.Sections();
        for (std::size_t i = 0; i < sections.size(); ++i)
            if (sections[i].name == ".rsrc" && oldAddress >= sections[i].virtualAddress &&
                oldAddress - sections[i].virtualAddress < sections[i].virtualSize)
                image.RenameSection(i, ".rsrcold");
        uint32_t size = 0;
        const uint32_t address = image.AppendSection(".rsrc", [&](uint32_t at) {
            std::string section = WriteResourceSection(tree, at);
            size = static_cast<uint32_t>(section.size());
            return section;
        });
        image.SetDirectory(kResourceDirectory, address, size);
        std::string branded = image.TakeBytes();
        SetPeChecksum(branded);
        return branded;
    } catch (const PeFormatError& error) {
        throw PackError(where + error.what());
    } catch (const std::length_error& error) {
        throw PackError(where + error.what());
    }
}
